/*
 * Describes the two Ternilo forms as constant data and leaves all printing to the Vessaro routine
 * Imprime.
 */
#include "printing/U_Impressao_Certificado_Avulso_Ternilo.h"

#include "printing/FormaVessaroAvulsa.h"

namespace {
using namespace vessaro_avulso;

// Works on a copy, so the shared Vessaro edible block keeps its own positions.
constexpr Fechamento Comestivel() {
  Fechamento f = kVessaroComestivel;
  // place and date one line higher; with the offset at 57, 96, 112 and 146
  f.cidade = {49, 53};
  f.dia = {49, 92};
  f.mes = {49, 108};
  f.ano = {49, 142};
  return f;
}
const Forma kForma{
    .comestivel = {.primeira = 18, .capacidade = 16, .colPeso = 80, .colQuantidade = 103, .colNatureza = 122,
                   .deslocamento = 4, .fecha = Comestivel()},
    .naoComestivel = {.primeira = 18, .capacidade = 14, .colPeso = 78, .colQuantidade = 100, .colNatureza = 119,
                      .fecha = kVessaroNaoComestivel},
    .marca = "/*PRG#8156*/",
};
}  // namespace

void ImprimeCertificadoAvulsoTernilo(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) { Imprime(f, kForma); }
