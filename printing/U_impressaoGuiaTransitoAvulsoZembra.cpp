/*
 * Prints the Zembra guide by picking one of two column layouts and passing the dialog's totals
 * block to the shared Guia as a callback; the items go out before the closing observation pieces.
 */
#include "printing/U_impressaoGuiaTransitoAvulsoZembra.h"

#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "printing/GuiaTransitoAvulso.h"

using namespace guia_avulsa;

namespace {
// Under METODO_C the form starts a line higher and five columns to the left.
constexpr Itens kItensMetodoC{{11, 12, 120}, 10, 71, 92, 108};
constexpr Itens kItens{{12, 12, 125}, 15, 76, 97, 113};
constexpr int kContinuaMetodoC[3] = {120, 120, 120};
constexpr int kContinua[3] = {125, 125, 125};

bool MetodoC() {
  const db::Value v = LeConfiguracao("calculo_faturamento");
  return !v.IsNull() && RetiraEspacos(v.AsString()) == "METODO_C";
}
}  // namespace

void ImprimeGuiaTransitoAvulsoZembra(void* formulario) {
  Dialogo& f = DialogoDoArgumento(formulario);
  const bool c = MetodoC();
  // The offset keeps the closing part in line with the items: o + 15 is 10 under METODO_C and 15
  // otherwise.
  const int o = c ? -5 : 0;
  Guia g(f, c ? kItensMetodoC : kItens, [&](const Guia&) { f.ImprimeTotaisGuiaTransitoZembra(); });
  g.ImprimeItens();
  g.TerminaTresPecas(70, o + 15, o + 125, 126, o + 15, c ? kContinuaMetodoC : kContinua);
}
