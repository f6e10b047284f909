/*
 * Prints the certificate by handing the form to the shared Imprime routine with one constant
 * layout, in which the edible and non-edible variants are the same kVariante.
 */
#include "printing/U_ImpressaoCertificadoAvulsoVessaroQuarne.h"

#include "printing/FormaVessaroAvulsa.h"

namespace {
using namespace vessaro_avulso;

constexpr Variante kVariante{.primeira = 16, .capacidade = 18, .colPeso = 80, .colQuantidade = 103,
                             .colNatureza = 122, .fecha = kVessaroComestivel};
const Forma kForma{.comestivel = kVariante, .naoComestivel = kVariante, .marca = "/*PRG#8276*/"};
}  // namespace

void ImprimeCertificadoAvulsoVessaroQuarne(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) { Imprime(f, kForma); }
