/*
 * Feeds the shared Imprime with this form's positions; the code itself is only data and the call.
 */
#include "printing/U_Impressao_Guia_Transito_Avulso_Quarne.h"

#include "printing/FormaVessaroAvulsa.h"

namespace {
using namespace vessaro_avulso;

constexpr Fechamento kFecha{{27, 26},  {27, 53},  {27, 80},  {27, 101}, {27, 116}, {29, 40},  {29, 104},
                            {},        {30, 40},  {30, 104}, {31, 40},  {31, 104}, {32, 40},  {32, 104},
                            {33, 40},  {33, 104}, {34, 89},  {40, 49},  {40, 99},  {40, 113}, {40, 143}};
const Forma kForma{
    .comestivel = {.primeira = 15, .capacidade = 12, .colCodigo = 7, .colDescricao = 20, .colPeso = 80,
                   .colQuantidade = 101, .colNatureza = 122, .colX = 7, .fecha = kFecha, .serieTresQuebra = 60},
    .naoComestivel = {.primeira = 15, .capacidade = 12, .colCodigo = 7, .colDescricao = 20, .colPeso = 80,
                      .colQuantidade = 101, .colNatureza = 122, .fecha = kFecha, .viasFinal = 104},
    .serieTres = true,
    .sifDigitado = false,
    .ano = "yy",
    .observacaoAposItens = true,
};
}  // namespace

void ImprimeGuiaTransitoAvulsoQuarne(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) { Imprime(f, kForma); }
