#include "foundation/ListagemGrid.h"

#include <utility>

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
    ui::ShowMessage("Listagem ainda não disponível.");
    return;
  }
  Impressao()(tela, fonte, titulo);
}
