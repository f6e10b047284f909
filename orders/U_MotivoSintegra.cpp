/*
 * Asks for the reason in a memo and reports through ok whether the user confirmed it. Both buttons
 * set ok and then call Close, whose query handler may refuse the closing.
 */
#include "orders/U_MotivoSintegra.h"

#include "foundation/BaseFormParts.h"
#include "platform/ui/Messages.h"

TF_MotivoSintegra* F_MotivoSintegra = nullptr;

TF_MotivoSintegra::TF_MotivoSintegra(ui::Component* owner) : TF_Single_Form5(owner, "F_MotivoSintegra") {
  SetCaption("Motivo para Liberação do Pedido");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(460, 220);
  B_Sair->SetCaption("&Ok");
  B_Sair->SetHint("Ok e Fechar a tela");
  B_Cancelar = AddToolButton(*this, ToolBar1, "B_Cancelar", "&Cancelar", "Cancelar", true);
  auto* corpo = new ui::Panel(this, "pnlMotivo", this);
  corpo->SetAlign(ui::Align::Client);
  corpo->SetBevelOuter(ui::BevelKind::None);
  Memo1 = new ui::Memo(this, "Memo1", corpo);
  Memo1->SetBounds(8, 8, 444, 160);
  OnShow = ui::Handler(this, &TF_MotivoSintegra::FormShow);
  OnCloseQuery = [this](ui::Component* s, bool& pode) { FormCloseQuery(s, pode); };
  B_Sair->OnClick = ui::Handler(this, &TF_MotivoSintegra::B_SairClick);
  B_Cancelar->OnClick = ui::Handler(this, &TF_MotivoSintegra::B_CancelarClick);
}

void TF_MotivoSintegra::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  // Cleared at each showing, so closing by the window frame counts as not confirmed.
  ok = false;
}

void TF_MotivoSintegra::B_SairClick(ui::Component*) {
  // Set before Close, because FormCloseQuery reads it to decide whether the memo must be filled.
  ok = true;
  Close();
}

void TF_MotivoSintegra::B_CancelarClick(ui::Component*) {
  ok = false;
  Close();
}

void TF_MotivoSintegra::FormCloseQuery(ui::Component*, bool& podeFechar) {
  if (!ok) return;
  // Blanks count as a reason; only an empty memo is refused.
  if (Memo1->Text().empty()) {
    ui::MessageDlg("Informe um Motivo!", ui::mtWarning, ui::mbOK);
    // Taken back with the refusal; otherwise a later close by the window frame would still count
    // as confirmed.
    ok = false;
    podeFechar = false;
  }
}
