// The purchase orders on the import screens: the order group's buttons of the NF-e 4.00 screen and
// the buttons beside the order memo of the NF-e 3.10 screen.
#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

void TelaImportacaoXml::LigaOrdens() {
  if (gbOrdemCompra) {
    auto* barra = new ui::Panel(this, "pnBotoesOrdem", gbOrdemCompra->Widget());
    barra->SetAlign(ui::Align::Bottom);
    barra->SetHeight(28);
    const auto botao = [this, barra](const char* nome, const char* texto, const char* dica, int x) {
      auto* b = new ui::SpeedButton(this, nome, barra->Widget());
      b->SetCaption(texto);
      b->SetHint(dica);
      b->SetBounds(x, 2, 24, 24);
      return b;
    };
    b_add_ordem = botao("b_add_ordem", "+", "Adiciona registro ", 4);
    b_exclui_ordem = botao("b_exclui_ordem", "-", "Exclui registro ", 30);
    // The entry date gives the lookup's index factor.
    b_add_ordem->OnClick = [this](ui::Component*) {
      LeControles();
      modelo.AdicionaOrdemCompra();
      MostraModelo();
    };
    b_exclui_ordem->OnClick = [this](ui::Component*) {
      modelo.ExcluiOrdemCompra();
      MostraModelo();
    };
  }
  if (B_OrdemCompra) {
    // The memo is filled by the two buttons only.
    Memo_OrdemCompra->SetEnabled(false);
    B_OrdemCompra->OnClick = [this](ui::Component*) {
      LeControles();
      modelo.AdicionaOrdemCompra();
      MostraModelo();
    };
    B_LimpaOC->SetHint("Limpar");
    B_LimpaOC->OnClick = [this](ui::Component*) {
      LeControles();
      modelo.LimpaOrdemCompra();
      MostraModelo();
    };
  }
}

// The order grid follows its dataset and MostraModelo rewrites the 3.10 memo: nothing more to show.
void TelaImportacaoXml::MostraOrdens() {}

}  // namespace compras
