/*
 * Gives the shared Imprime two sets of closing positions, one for each kind of product, with the
 * same item columns.
 */
#include "printing/U_Impressao_Guia_Transito_Avulso_Vessaro.h"

#include "printing/FormaVessaroAvulsa.h"

namespace {
using namespace vessaro_avulso;

constexpr Fechamento kComestivel{{36, 30},  {36, 60},  {36, 80},  {36, 103}, {36, 122}, {38, 37},  {38, 107},
                                 {40, 37},  {},        {40, 107}, {42, 49},  {42, 107}, {44, 37},  {44, 107},
                                 {46, 49},  {46, 107}, {49, 104}, {51, 64},  {51, 101}, {51, 115}, {51, 150}};
// Not simply the edible table moved up: rows 42, 44 and 46 stay where they are and the others rise
// by one line.
constexpr Fechamento kNaoComestivel{{35, 30},  {35, 60},  {35, 80},  {35, 103}, {35, 122}, {37, 37},  {37, 107},
                                    {39, 37},  {},        {39, 107}, {42, 49},  {42, 107}, {44, 36},  {44, 107},
                                    {46, 49},  {46, 107}, {48, 104}, {50, 64},  {50, 101}, {50, 115}, {50, 150}};
const Forma kForma{
    .comestivel = {.primeira = 17, .capacidade = 18, .colPeso = 80, .colQuantidade = 103, .colNatureza = 122,
                   .fecha = kComestivel},
    .naoComestivel = {.primeira = 17, .capacidade = 17, .colPeso = 80, .colQuantidade = 103, .colNatureza = 122,
                      .fecha = kNaoComestivel},
    .serieTres = true,
};
}  // namespace

void ImprimeGuiaTransitoAvulsoVessaro(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) { Imprime(f, kForma); }
