/*
 * Gives Imprime a single set of positions for both kinds of certificate.
 */
#include "printing/U_Impressao_Certificado_Avulso_Vessaro_Morvilo.h"

#include "printing/FormaVessaroAvulsa.h"

namespace {
using namespace vessaro_avulso;

// Pairs of line and column, matched to the members of Fechamento by order alone; the empty pair
// holds a place so that the later ones keep theirs.
constexpr Fechamento kFecha{{38, 30},  {38, 60},  {38, 77},  {38, 100}, {38, 130}, {40, 37},  {40, 115},
                            {42, 37},  {},        {42, 115}, {44, 40},  {44, 115}, {46, 34},  {46, 115},
                            {48, 49},  {48, 115}, {50, 90},  {53, 62},  {53, 101}, {53, 117}, {53, 150}};
constexpr Variante kVariante{
    .primeira = 20, .capacidade = 16, .colPeso = 77, .colQuantidade = 100, .colNatureza = 130, .fecha = kFecha};
const Forma kForma{.comestivel = kVariante, .naoComestivel = kVariante, .horaXs = true, .ano = "yy"};
}  // namespace

void ImprimeCertificadoAvulsoVessaroMorvilo(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) { Imprime(f, kForma); }
