#pragma once
// The answers of a print run without a screen: nobody can see a window, so
// every message a layout shows is written to the error output with the answer
// taken (the dialog's default button), every input box takes the next value
// given on the command line (--resposta), or its default when none is left,
// and says which, and a modal window the layout opens is answered "Cancelar".
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalRunner.h"

namespace host {

class RespostasHeadless : public ui::MessageService {
public:
  RespostasHeadless(std::vector<std::string> respostas, std::ostream& saida)
      : respostas_(std::move(respostas)), saida_(saida) {}
  ui::MessageReply Show(const ui::MessageRequest& r) override;

private:
  std::vector<std::string> respostas_;
  size_t proxima_ = 0;
  std::ostream& saida_;
};

// Modal windows answered without showing them.
class JanelasHeadless : public ui::ModalRunner {
public:
  explicit JanelasHeadless(std::ostream& saida) : saida_(saida) {}
  int Run(ui::Form& form) override;
  // A page window (a document's preview) that cannot be shown: said, and closed.
  void Paginas(const std::string& titulo);

private:
  std::ostream& saida_;
};

// A common dialog without a screen: the printer dialog answers "print" (the run's pages go to
// the printer the run names); a file or folder dialog is said on the error output and answered
// "Cancelar".
bool DialogoSemTela(ui::CommonDialog& dialogo, std::ostream& saida);

// The button a message shows as its default: of MessageDlg "OK", else "Sim",
// else its first button; of a MessageBox the one its MB_DEFBUTTON flag names.
// Returns the answer (modal result or IDxxx) and its caption.
std::pair<int, std::string> RespostaPadrao(const ui::MessageRequest& r);

}  // namespace host
