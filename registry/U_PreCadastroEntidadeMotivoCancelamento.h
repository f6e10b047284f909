#pragma once
// TF_PreCadastroEntidadeMotivoCancelamento: the reason a client pre-registration
// is cancelled. Created for one cancellation and shown modally: OK with the
// reason in the memo (at least ten characters, blanks around them not
// counted), or Cancel with the memo cleared.
#include "foundation/C_Form5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"

class TF_PreCadastroEntidadeMotivoCancelamento : public TF_Single_Form5 {
public:
  explicit TF_PreCadastroEntidadeMotivoCancelamento(ui::Component* owner);

  ui::Label* lbMotivoCancelamento;
  ui::Memo* mmMotivoCancelamento;
  ui::SpeedButton* B_Confirmar;
  ui::MenuItem* Confirmar1;

  void FormShow(ui::Component* sender);
  void B_ConfirmarClick(ui::Component* sender);
  // Letters a to z are typed in upper case; everything else stays as typed.
  void mmMotivoCancelamentoKeyPress(ui::Component* sender, char16_t& key);
};
