// "&Importar" on the import screens: what the clerk typed reaches the model, the model writes the
// invoice, and the screen closes; after a refusal or a failure it stays open with the clerk's data.
#include "purchases/U_ImportacaoXmlTela.h"

#include "platform/ui/Messages.h"

namespace compras {

// The waiting panel: over the middle of the screen on the NF-e 4.00 screen, at its fixed place on
// the NF-e 3.10 one; painted at once, since the save keeps the event loop busy.
void TelaImportacaoXml::LigaGravacao() {
  // The legacy save closes the screen after its commit and outcome, before the average cost.
  modelo.FechaTelaGravacao = [this] { FechaSemPergunta(); };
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
    // The legacy save names the edit its refusal is about.
    const std::string foco = modelo.Politica().legado ? modelo.FocoGravacaoV1 : std::string();
    ui::Control* edit = foco == "edt_Data"               ? static_cast<ui::Control*>(edt_Data)
                        : foco == "edt_DataEmi"          ? static_cast<ui::Control*>(edt_DataEmi)
                        : foco == "edt_CategoriaEntrada" ? static_cast<ui::Control*>(edt_CategoriaEntrada)
                                                         : nullptr;
    if (edit && edit->CanFocus()) edit->SetFocus();
    throw;
  }
  // The legacy save has closed the screen itself, once its outcome was told.
  if (!modelo.Politica().legado) FechaSemPergunta();
}

const char* const TelaImportacaoXml::kSairSemImportar =
    "Os itens mapeados nesta tela serão perdidos. Deseja sair sem importar o XML?";

void TelaImportacaoXml::FechaSemPergunta() {
  semPergunta_ = true;
  Close();
}

void TelaImportacaoXml::LigaFechamento() {
  // Any item row written after the show is the clerk's: a cell, a command, a mapping.
  auto anterior = modelo.RxMemoryData.AfterPost;
  modelo.RxMemoryData.AfterPost = [this, anterior](db::DataSet& d) {
    if (anterior) anterior(d);
    if (Visible()) trabalho_ = true;
  };
  auto mostra = OnShow;
  OnShow = [this, mostra](ui::Component* s) {
    if (mostra) mostra(s);
    trabalho_ = false;  // what the load wrote is no work of the clerk's
  };
  OnCloseQuery = [this](ui::Component*, bool& pode) {
    if (!trabalho_ || semPergunta_) return;
    pode = ui::MessageDlg(kSairSemImportar, ui::mtConfirmation, ui::mbYes | ui::mbNo) == ui::mrYes;
  };
}

}  // namespace compras
