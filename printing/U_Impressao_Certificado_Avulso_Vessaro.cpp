/*
 * Holds the Vessaro positions as constant data, which Imprime turns into the printed certificate.
 */
#include "printing/U_Impressao_Certificado_Avulso_Vessaro.h"

#include "printing/FormaVessaroAvulsa.h"

namespace {
using namespace vessaro_avulso;

const Forma kForma{
    .comestivel = {.primeira = 16, .capacidade = 18, .colPeso = 80, .colQuantidade = 103, .colNatureza = 122,
                   .fecha = kVessaroComestivel},
    .naoComestivel = {.primeira = 19, .capacidade = 14, .colPeso = 78, .colQuantidade = 100, .colNatureza = 119,
                      .fecha = kVessaroNaoComestivel},
};
}  // namespace

void ImprimeCertificadoAvulsoVessaro(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) { Imprime(f, kForma); }
