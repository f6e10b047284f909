/*
 * Describes the form as data, one set of positions for edible and one for inedible goods, and
 * leaves the printing to vessaro_avulso::Imprime.
 */
#include "printing/U_ImpressaoGuiaTransitoAvulsoVessaroQuarne.h"

#include "printing/FormaVessaroAvulsa.h"

namespace {
using namespace vessaro_avulso;

// The entries go by position: the empty ninth pair keeps the place of a field left at its default,
// and dropping it would shift the twelve after it.
constexpr Fechamento kFecha{{35, 30},  {35, 60},  {35, 80},  {35, 103}, {35, 122}, {37, 37},  {37, 106},
                            {39, 37},  {},        {39, 106}, {41, 49},  {41, 106}, {43, 36},  {43, 106},
                            {45, 49},  {45, 106}, {47, 99},  {50, 64},  {50, 101}, {50, 115}, {50, 150}};
const Forma kForma{
    .comestivel = {.primeira = 16, .capacidade = 18, .colPeso = 80, .colQuantidade = 103, .colNatureza = 122,
                   .fecha = kFecha, .consignatarioQuebra = 107},
    .naoComestivel = {.primeira = 16, .capacidade = 18, .colPeso = 80, .colQuantidade = 103, .colNatureza = 122,
                      .fecha = kFecha, .consignatarioQuebra = 107, .remetenteQuebra = 107},
    .marca = "/*PRG#8275*/",
};
}  // namespace

void ImprimeGuiaTransitoAvulsoVessaroQuarne(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) { Imprime(f, kForma); }
