// "&Importar" on the import screens: what the clerk typed reaches the model, the model writes the
// invoice, and the screen closes; after a refusal or a failure it stays open with the clerk's data.
#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

// The waiting panel: over the middle of the screen on the NF-e 4.00 screen, at its fixed place on
// the NF-e 3.10 one; painted at once, since the save keeps the event loop busy.
void TelaImportacaoXml::LigaGravacao() {
  modelo.MostraAguarde = [this](bool mostra) {
    if (mostra) {
      if (modelo.GeracaoTela() == ImportacaoXml::Geracao::V3)
        pnlGerandoNota->SetBounds(ClientWidth() / 2 - pnlGerandoNota->Width() / 2,
                                  ClientHeight() / 2 - pnlGerandoNota->Height() / 2, pnlGerandoNota->Width(),
                                  pnlGerandoNota->Height());
      else
        pnlGerandoNota->SetBounds(400, 264, pnlGerandoNota->Width(), pnlGerandoNota->Height());
      pnlGerandoNota->Widget()->raise();
    }
    pnlGerandoNota->SetVisible(mostra);
    pnlGerandoNota->Widget()->repaint();
  };
}

void TelaImportacaoXml::B_GravaClick(ui::Component*) {
  LeControles();
  try {
    modelo.GravaNota();
  } catch (...) {
    // The model's tables as the attempt left them; the error reaches the clerk's error dialog.
    MostraModelo();
    throw;
  }
  Close();
}

}  // namespace compras
