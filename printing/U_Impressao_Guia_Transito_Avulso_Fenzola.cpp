/*
 * Hands the shared Imprime one set of positions that serves both kinds of product, so this unit
 * holds only data and the call.
 */
#include "printing/U_Impressao_Guia_Transito_Avulso_Fenzola.h"

#include "printing/FormaVessaroAvulsa.h"

namespace {
using namespace vessaro_avulso;

constexpr Fechamento kFecha{{33, 25},  {33, 48},  {33, 75},  {33, 93},  {33, 122}, {36, 29},  {36, 90},
                            {38, 29},  {},        {38, 90},  {40, 39},  {40, 90},  {42, 32},  {42, 90},
                            {44, 49},  {44, 90},  {46, 88},  {49, 40},  {49, 80},  {49, 90},  {49, 130}};
constexpr Variante kVariante{
    .primeira = 17, .capacidade = 14, .colPeso = 75, .colQuantidade = 93, .colNatureza = 115, .fecha = kFecha};
const Forma kForma{
    .comestivel = kVariante, .naoComestivel = kVariante, .firma = "REZERADAROZ", .largura = 131, .linhasPagina = 49};
}  // namespace

void ImprimeGuiaTransitoAvulsoFenzola(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) { Imprime(f, kForma); }
