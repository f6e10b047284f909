#pragma once
// The error dialog: every exception that escapes a screen's handler ends here.
// The user sees the database's translation of the message; the raw text is
// kept as technical information that can be copied. A failure of the online
// accounting integration ("CTB_ONLINE" in the message) opens the list of
// accounting inconsistencies instead.
#include <exception>
#include <functional>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

class TF_Erro : public ui::Form {
public:
  explicit TF_Erro(ui::Component* owner);

  ui::Image* Image1;  // background
  ui::Image* Image2;  // icon
  ui::Memo* Memo1;
  ui::SpeedButton* SpeedButton1;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Copiarinformaestcnicas1;
  ui::MenuItem* Fechar1;

  // The raw message of the last exception shown.
  std::string sMensagemTecnica;

  // The application's handler of unhandled exceptions.
  void Translate(ui::Component* sender, const std::exception& e);

  void SpeedButton1Click(ui::Component* sender);
  void Copiarinformaestcnicas1Click(ui::Component* sender);

  // Shows the recorded accounting inconsistencies (the list screen); tests
  // may put a stand-in here.
  static std::function<void()> ExibeInconsistenciasContabeis;
};

extern TF_Erro* F_Erro;
