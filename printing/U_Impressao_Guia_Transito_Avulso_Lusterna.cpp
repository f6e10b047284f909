#include "printing/U_Impressao_Guia_Transito_Avulso_Lusterna.h"

#include "printing/GuiaTransitoAvulso.h"

using namespace guia_avulsa;

namespace {
// The form's columns three to the left of the common ones, given here as printed.
constexpr Itens kItens{{14, 10, 122}, 5, 70, 86, 110};
constexpr int kContinuaPeca[3] = {97, 87, 87};
}  // namespace

void ImprimeGuiaTransitoAvulsoLusterna(void* formulario) {
  Dialogo& f = DialogoDoArgumento(formulario);
  Guia g(f, kItens, [&](const Guia&) { f.ImprimeTotaisGuiaTransitoLusterna(); });
  g.ImprimeItens();
  g.TerminaTresPecas(74, 5, 60, 119, 12, kContinuaPeca);
}
