/*
 * Lets the clerk choose a file and describe it. The button, or F3 in the name field, opens the
 * file dialog; the bare file name goes into the row, while the full path stays in arquivoAnexado
 * for whoever writes the bytes later. Each showing starts by clearing that path.
 */
#include "purchases/U_Nota_Entrada_Detalhe_Anexos_Novo.h"

#include <QFileInfo>

#include "platform/ui/FieldDataLink.h"

TF_Nota_Entrada_Detalhe_Anexos_Novo* F_Nota_Entrada_Detalhe_Anexos_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Anexos_Novo::TF_Nota_Entrada_Detalhe_Anexos_Novo(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_Nota_Entrada_Detalhe_Anexos_Novo") {
  SetCaption("Detalhes Anexos");
  SetClientSize(520, 200);
  auto* painel = new ui::Panel(this, "Panel1", this);
  painel->SetAlign(ui::Align::Client);
  auto* lArq = new ui::Label(this, "lblArquivo", painel);
  lArq->SetCaption("Arquivo");
  lArq->SetBounds(8, 8, 120, 14);
  edtArquivo = new ui::DBEdit(this, "edtArquivo", painel);
  edtArquivo->SetBounds(8, 24, 470, 22);
  edtArquivo->SetReadOnly(true);
  B_Anexo = new ui::SpeedButton(this, "B_Anexo", painel);
  B_Anexo->SetCaption("...");
  B_Anexo->SetHint("Escolher o arquivo");
  B_Anexo->SetBounds(482, 24, 26, 22);
  auto* lDesc = new ui::Label(this, "lblDescricao", painel);
  lDesc->SetCaption("Descrição");
  lDesc->SetBounds(8, 54, 120, 14);
  edtDescricao = new ui::DBMemo(this, "edtDescricao", painel);
  edtDescricao->SetBounds(8, 70, 500, 80);
  edtDescricao->SetMaxLength(250);
  OpenDialogAnexo = new ui::OpenDialog(this, "OpenDialogAnexo");
  OpenDialogAnexo->Filter = "Todos (*.*)|*.*";
  FirstTabField = edtArquivo;
  B_Anexo->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Anexos_Novo::B_AnexoClick);
  edtArquivo->OnKeyDown = [this](ui::Component* s, int& key, int shift) { edtArquivoKeyDown(s, key, shift); };
  OnShow = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Anexos_Novo::FormShowAnexo);
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::Liga(db::DataSource* fonte) {
  edtArquivo->SetField(ui::BindField(fonte, "NOME_ARQUIVO"));
  edtDescricao->SetField(ui::BindField(fonte, "DESCRICAO"));
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::FormShowAnexo(ui::Component* sender) {
  // A path left from an earlier showing would make a row whose file was not touched look as if a
  // new one had been chosen.
  arquivoAnexado.clear();
  TF_DetailGrid5::FormShow(sender);
  if (edtArquivo->CanFocus()) edtArquivo->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::B_AnexoClick(ui::Component*) {
  // Cancelling the dialog leaves both the row and an earlier choice of this showing as they were.
  if (!MainTable || !OpenDialogAnexo->Execute() || OpenDialogAnexo->FileName.empty()) return;
  arquivoAnexado = OpenDialogAnexo->FileName;
  if (MainTable->State() != db::DataSetState::Edit && MainTable->State() != db::DataSetState::Insert)
    MainTable->Edit();
  // Only the name is stored, without the workstation's folder: "C:/docs/nota.pdf" gives
  // "nota.pdf".
  MainTable->FieldByName("NOME_ARQUIVO").SetAsString(QFileInfo(QString::fromStdString(arquivoAnexado)).fileName().toStdString());
  edtArquivo->Refresh();
  if (edtDescricao->CanFocus()) edtDescricao->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::edtArquivoKeyDown(ui::Component*, int& key, int) {
  // The name field is read-only, so F3 is its way to choose a file from the keyboard.
  if (key == Qt::Key_F3) B_Anexo->Click();
}
