/*
 * Edits one attachment row, its file name and description, in one of two modes chosen by
 * `devolucao`. With the flag off, saving and closing are handed to the base classes; with it on,
 * B_GravaClick posts the row itself and FormClose settles whatever is still pending. LigaDados
 * supplies the data source that both modes and the file picker work on. B_AnexoClick puts only the
 * bare name in the row and leaves the full path in `arquivoAnexado`.
 */
#include "finance/U_Titulo_Pagar_Detalhe_Anexos.h"

#include <QFileInfo>
#include <QString>

#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos = nullptr;

namespace {
constexpr int kF3 = Qt::Key_F3;
void Foca(ui::Control* c) {
  if (c->CanFocus()) c->SetFocus();
}
}  // namespace

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_Titulo_Pagar_Detalhe_Anexos") {
  SetCaption("Título Pagar Detalhe Anexos");
  SetClientSize(520, 150);
  auto* corpo = new ui::Panel(this, "Panel1", this);
  corpo->SetAlign(ui::Align::Client);
  corpo->SetBevelOuter(ui::BevelKind::None);
  auto* l1 = new ui::Label(this, "Label1", corpo);
  l1->SetCaption("Arquivo");
  l1->SetBounds(12, 12, 100, 14);
  edtArquivo = new ui::DBEdit(this, "edtArquivo", corpo);
  edtArquivo->SetBounds(12, 28, 464, 21);
  // Typing is blocked because a name entered by hand would have no matching path in
  // `arquivoAnexado`; the button or F3 fills both together.
  edtArquivo->SetReadOnly(true);
  B_Anexo = new ui::SpeedButton(this, "B_Anexo", corpo);
  B_Anexo->SetCaption("...");
  B_Anexo->SetHint("Escolhe o arquivo");
  B_Anexo->SetBounds(478, 28, 26, 21);
  auto* l2 = new ui::Label(this, "Label2", corpo);
  l2->SetCaption("Descrição");
  l2->SetBounds(12, 58, 100, 14);
  edtDescricao = new ui::DBEdit(this, "edtDescricao", corpo);
  edtDescricao->SetBounds(12, 74, 492, 21);
  edtDescricao->SetMaxLength(250);
  OpenDialogAnexo = new ui::OpenDialog(this, "OpenDialogAnexo");
  OpenDialogAnexo->Filter = "Todos (*.*)|*.*";

  OnShow = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Anexos::FormShow);
  B_Novo->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick);
  B_Grava->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Anexos::B_GravaClick);
  Grava1->OnClick = [this](ui::Component*) { B_Grava->Click(); };
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  Novo1->OnClick = [this](ui::Component*) { B_Novo->Click(); };
  B_Anexo->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick);
  edtArquivo->OnKeyDown = [this](ui::Component*, int& k, int) {
    if (k == kF3) B_Anexo->Click();
  };
  F_Titulo_Pagar_Detalhe_Anexos = this;
}

TF_Titulo_Pagar_Detalhe_Anexos::~TF_Titulo_Pagar_Detalhe_Anexos() {
  // Cleared only while it still points here, so destroying an older instance does not drop a newer
  // one that has taken over the global.
  if (F_Titulo_Pagar_Detalhe_Anexos == this) F_Titulo_Pagar_Detalhe_Anexos = nullptr;
}

void TF_Titulo_Pagar_Detalhe_Anexos::LigaDados(db::DataSource* anexos) {
  fonte_ = anexos;
  edtArquivo->SetField(ui::BindField(anexos, "NOME_ARQUIVO"));
  edtDescricao->SetField(ui::BindField(anexos, "DESCRICAO"));
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow(ui::Component* sender) {
  // A path chosen in an earlier showing must not be taken for this row's file.
  arquivoAnexado.clear();
  FirstTabField = edtArquivo;
  TF_DetailGrid5::FormShow(sender);
  B_Novo->SetEnabled(!devolucao);
  Novo1->Enabled = !devolucao;
  Foca(edtArquivo);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_GravaClick(ui::Component* sender) {
  if (!devolucao) {
    TF_DetailGrid5::B_GravaClick(sender);
    return;
  }
  ExecutaOnExit();
  db::DataSet* ds = fonte_ ? fonte_->GetDataSet() : nullptr;
  // A row already in browse state has nothing to post, and the dialog just closes. If Post throws,
  // Close is not reached and the dialog stays open.
  if (ds && (ds->State() == db::DataSetState::Insert || ds->State() == db::DataSetState::Edit)) ds->Post();
  Close();
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormClose(ui::Component* sender, ui::CloseAction& action) {
  if (!devolucao) {
    TDetailGridBase::FormClose(sender, action);
    return;
  }
  db::DataSet* ds = fonte_ ? fonte_->GetDataSet() : nullptr;
  if (!ds || (ds->State() != db::DataSetState::Insert && ds->State() != db::DataSetState::Edit)) return;
  // Changed data with a Yes is posted; a No, or a row with no changes, falls through to Cancel,
  // which also drops a row still being inserted.
  if (DadosAlterados(ds) &&
      ui::MessageDlg(TextoDadosAlterados(), ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
    try {
      ds->Post();
    } catch (...) {
      // refused: the dialog stays open with what was typed
      action = ui::CloseAction::None;
      // Reported here and not rethrown, so the `None` set above gets back to the caller through
      // `action`.
      ui::HandleException(this, std::current_exception());
    }
    return;
  }
  ds->Cancel();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick(ui::Component* sender) {
  Foca(edtArquivo);
  TF_DetailGrid5::B_NovoClick(sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick(ui::Component*) {
  db::DataSet* ds = fonte_ ? fonte_->GetDataSet() : nullptr;
  // Dismissing the picker leaves both the row and the previously chosen path as they were.
  if (!ds || !OpenDialogAnexo->Execute()) return;
  const QFileInfo arquivo(QString::fromStdString(OpenDialogAnexo->FileName));
  // A row already in insert or edit keeps its state; only a browsed one has to be opened for the
  // name to be written.
  if (ds->State() == db::DataSetState::Browse) ds->Edit();
  // Choosing C:/docs/boleto.pdf keeps that whole path here, while NOME_ARQUIVO receives
  // boleto.pdf.
  arquivoAnexado = arquivo.absoluteFilePath().toStdString();
  // Only the name is stored; the folder is the workstation's.
  ds->FieldByName("NOME_ARQUIVO").SetAsString(arquivo.fileName().toStdString());
  Foca(edtDescricao);
}
