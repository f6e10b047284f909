/*
 * Passes one set of positions to the shared Imprime for both kinds of product.
 */
#include "printing/U_Impressao_Guia_Transito_Avulso_Vessaro_Talpeda.h"

#include "printing/FormaVessaroAvulsa.h"

namespace {
using namespace vessaro_avulso;

constexpr Fechamento kFecha{{29, 30},  {29, 60},  {29, 85},  {29, 106}, {29, 132}, {33, 37},  {33, 107},
                            {35, 37},  {},        {35, 107}, {37, 40},  {37, 107}, {39, 34},  {39, 107},
                            {41, 49},  {41, 107}, {43, 85},  {47, 62},  {47, 101}, {47, 117}, {47, 150}};
constexpr Variante kVariante{
    .primeira = 17, .capacidade = 12, .colPeso = 85, .colQuantidade = 106, .colNatureza = 130, .fecha = kFecha};
const Forma kForma{.comestivel = kVariante, .naoComestivel = kVariante, .serieTres = true};
}  // namespace

void ImprimeGuiaTransitoAvulsoVessaroTalpeda(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) { Imprime(f, kForma); }
