/*
 * Builds the justification dialog around one memo and turns the clerk's answer into the modal
 * result. The OK and Cancel buttons come from the base form and get their handlers here; the
 * menu's Esc item shares the Cancel handler. Nothing copies the text, which stays in Memo1.
 */
#include "purchases/U_Consulta_Divergencia_Baixar.h"

#include <QString>

#include "platform/ui/Messages.h"

TF_Consulta_Divergencia_Baixar* F_Consulta_Divergencia_Baixar = nullptr;

TF_Consulta_Divergencia_Baixar::TF_Consulta_Divergencia_Baixar(ui::Component* owner)
    : TFilter(owner, "F_Consulta_Divergencia_Baixar") {
  SetCaption("Informe uma Justificativa...");
  SetClientSize(420, 170);
  Memo1 = new ui::Memo(this, "Memo1", this);
  Memo1->SetAlign(ui::Align::Client);
  Memo1->SetMaxLength(250);
  Memo1->SetWordWrap(true);
  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  Cancela1 = new ui::MenuItem(this, "Cancela1");
  Cancela1->SetCaption("Cancela");
  Cancela1->SetShortCut("Esc");
  Cancela1->OnClick = ui::Handler(this, &TF_Consulta_Divergencia_Baixar::B_CancelaClick);
  PopupMenu1->Add(Cancela1);
  SetPopupMenu(PopupMenu1);
  B_OK->OnClick = ui::Handler(this, &TF_Consulta_Divergencia_Baixar::B_OKClick);
  B_Cancela->OnClick = ui::Handler(this, &TF_Consulta_Divergencia_Baixar::B_CancelaClick);
}

void TF_Consulta_Divergencia_Baixar::B_OKClick(ui::Component*) {
  // Blanks, tabs and line breaks alone count as empty. The test trims a copy, so an accepted text
  // keeps its own surrounding blanks.
  if (QString::fromStdString(Memo1->Text()).trimmed().isEmpty()) {
    ui::MessageDlg("Justificativa inválida !", ui::mtError, ui::mbOK);
    if (Memo1->CanFocus()) Memo1->SetFocus();
    return;
  }
  SetModalResult(ui::mrOk);
}

void TF_Consulta_Divergencia_Baixar::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
