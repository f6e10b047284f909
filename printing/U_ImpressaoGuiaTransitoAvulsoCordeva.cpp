#include "printing/U_ImpressaoGuiaTransitoAvulsoCordeva.h"

#include "printing/GuiaTransitoAvulso.h"

using namespace guia_avulsa;

namespace {
// The form's columns five to the left of the common ones, given here as printed.
constexpr Itens kItens{{15, 22, 120}, 7, 93, 113, 130};
}  // namespace

void ImprimeGuiaTransitoAvulsoCordeva(void* formulario) {
  Dialogo& f = DialogoDoArgumento(formulario);
  Guia g(f, kItens, [&](const Guia&) { f.ImprimeTotaisGuiaTransitoCordeva(); });
  g.ImprimeItens();
  g.TerminaPreenchida(150, 7);
}
