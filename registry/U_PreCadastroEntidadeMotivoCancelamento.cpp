/*
 * Asks for a cancellation reason and ends with a modal result that tells the caller whether to go
 * on. The button and the menu item share B_ConfirmarClick, which checks the text, asks for
 * confirmation and sets the result. A refused text returns without a result, so the dialog stays
 * open for correction.
 */
#include "registry/U_PreCadastroEntidadeMotivoCancelamento.h"

#include <QString>

#include "foundation/BaseFormParts.h"
#include "platform/ui/Messages.h"

TF_PreCadastroEntidadeMotivoCancelamento::TF_PreCadastroEntidadeMotivoCancelamento(ui::Component* owner)
    : TF_Single_Form5(owner, "F_PreCadastroEntidadeMotivoCancelamento") {
  SetCaption("Motivo Cancelamento Pré Cadastro de Cliente");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(520, 250);
  B_Confirmar = AddToolButton(*this, ToolBar1, "B_Confirmar", "Confirmar", "Confirma Motivo Cancelamento", true);
  PlaceBefore(B_Confirmar, B_Sair);
  Confirmar1 = AddMenuItem(*this, PopupMenu3, "Confirmar1", "Confirmar");

  auto* corpo = new ui::Panel(this, "pnlMotivo", this);
  corpo->SetAlign(ui::Align::Client);
  lbMotivoCancelamento = new ui::Label(this, "lbMotivoCancelamento", corpo);
  lbMotivoCancelamento->SetCaption("Motivo Cancelamento");
  lbMotivoCancelamento->SetBounds(8, 8, 200, 16);
  mmMotivoCancelamento = new ui::Memo(this, "mmMotivoCancelamento", corpo);
  mmMotivoCancelamento->SetBounds(8, 28, 504, 150);

  OnShow = ui::Handler(this, &TF_PreCadastroEntidadeMotivoCancelamento::FormShow);
  B_Confirmar->OnClick = ui::Handler(this, &TF_PreCadastroEntidadeMotivoCancelamento::B_ConfirmarClick);
  Confirmar1->OnClick = ui::Handler(this, &TF_PreCadastroEntidadeMotivoCancelamento::B_ConfirmarClick);
  mmMotivoCancelamento->OnKeyPress =
      ui::KeyHandler(this, &TF_PreCadastroEntidadeMotivoCancelamento::mmMotivoCancelamentoKeyPress);
}

void TF_PreCadastroEntidadeMotivoCancelamento::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  // A reason left from an earlier show is removed, so it cannot be confirmed by mistake.
  mmMotivoCancelamento->Clear();
}

void TF_PreCadastroEntidadeMotivoCancelamento::mmMotivoCancelamentoKeyPress(ui::Component*, char16_t& key) {
  // The distance from 'a' is kept: 'c' is two places on and becomes 'C'.
  if (key >= u'a' && key <= u'z') key = static_cast<char16_t>(key - u'a' + u'A');
}

void TF_PreCadastroEntidadeMotivoCancelamento::B_ConfirmarClick(ui::Component*) {
  // Length in characters, not bytes: accented letters count once.
  const QString motivo = QString::fromStdString(mmMotivoCancelamento->Text()).trimmed();
  if (motivo.isEmpty()) {
    ui::MessageDlg("ATENÇÃO! O Motivo de Cancelamento deve ser preenchido. Por favor verifique.", ui::mtError, ui::mbOK);
    return;
  }
  // Nine characters with blanks around them are still nine and are refused; ten pass.
  if (motivo.size() < 10) {
    ui::MessageDlg("ATENÇÃO! O Motivo de Cancelamento deve conter no mínimo 10 (dez) caracteres. Por favor verifique.",
                   ui::mtError, ui::mbOK);
    return;
  }
  // Declining the question does not go back to the text: the reason is dropped and the dialog ends
  // as cancelled.
  if (ui::MessageDlg("Deseja Confirmar o cancelamento do Pré Cadastro de Cliente?", ui::mtConfirmation,
                     ui::mbOKCancel) == ui::mrOk) {
    SetModalResult(ui::mrOk);
  } else {
    mmMotivoCancelamento->Clear();
    SetModalResult(ui::mrCancel);
  }
}
