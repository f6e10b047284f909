#include "foundation/ListagemGrid.h"

#include <utility>

#include "foundation/U_Listagem5.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Messages.h"

namespace {
ImpressaoListagem& Impressao() {
  static ImpressaoListagem impressao;
  return impressao;
}
}  // namespace

ImpressaoListagem DefineImpressaoListagem(ImpressaoListagem impressao) {
  return std::exchange(Impressao(), std::move(impressao));
}

void ImprimeListagem(ui::Form& tela, ui::ListingSource& fonte, const std::string& titulo) {
  if (!Impressao()) {
    // The listing preview of the grid; a source that is no grid has none.
    if (const auto* grade = dynamic_cast<const ui::GridView*>(&fonte)) ExibeListagemTitulada(grade, titulo);
    else ui::ShowMessage("Listagem ainda não disponível.");
    return;
  }
  Impressao()(tela, fonte, titulo);
}
