/*
 * Gives Imprime one compact set of positions, used for both kinds of certificate.
 */
#include "printing/U_Impressao_Certificado_Avulso_Vessaro_Talpeda.h"

#include "printing/FormaVessaroAvulsa.h"

namespace {
using namespace vessaro_avulso;

// Line and column pairs in the order of Fechamento's members; dropping the empty pair would shift
// every later one.
constexpr Fechamento kFecha{{29, 30},  {29, 60},  {29, 85},  {29, 106}, {29, 132}, {33, 37},  {33, 106},
                            {35, 37},  {},        {35, 106}, {37, 40},  {37, 106}, {39, 34},  {39, 106},
                            {41, 49},  {41, 106}, {43, 85},  {47, 62},  {47, 101}, {47, 117}, {47, 150}};
constexpr Variante kVariante{
    .primeira = 17, .capacidade = 12, .colPeso = 85, .colQuantidade = 106, .colNatureza = 130, .fecha = kFecha};
const Forma kForma{.comestivel = kVariante, .naoComestivel = kVariante};
}  // namespace

void ImprimeCertificadoAvulsoVessaroTalpeda(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) { Imprime(f, kForma); }
