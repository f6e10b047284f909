#pragma once
// The common dialogs screens place as components: the open-file, save-file,
// folder and printer dialogs. Execute shows the system's dialog; tests and the
// host's runner answer through DefineExecucaoDialogo instead.
#include <functional>
#include <string>
#include <string_view>

#include "platform/sys/GanchoDefinido.h"
#include "platform/ui/Component.h"

namespace ui {

class CommonDialog : public Component {
public:
  using Component::Component;
  // True when the user confirmed; the dialog's properties then hold the choice.
  bool Execute();

protected:
  virtual bool ExecuteSystem() = 0;
};

class SaveDialog : public CommonDialog {
public:
  using CommonDialog::CommonDialog;
  std::string FileName;
  std::string DefaultExt;  // without the dot; added to a name typed without extension
  std::string Filter;      // "Excel (*.xlsx)|*.xlsx|Todos (*.*)|*.*"
  std::string Title;
  bool OverwritePrompt = true;  // the system dialog asks before an existing file is chosen
  // The chosen name with DefaultExt added when the name has no extension.
  std::string WithDefaultExt(const std::string& name) const;

protected:
  bool ExecuteSystem() override;
};

// Asks for an existing file to read; FileName holds the chosen one after a
// confirmation. An empty Filter offers every file. Without InitialDir (or one that
// is gone) it opens in the folder of the file last taken in this program, else in
// the user's home folder.
class OpenDialog : public CommonDialog {
public:
  using CommonDialog::CommonDialog;
  std::string FileName;
  std::string InitialDir;
  std::string Filter;  // "Texto (*.txt)|*.txt|Todos (*.*)|*.*"
  std::string Title;
  // Where the chooser opens.
  std::string PastaInicial() const;
  // The folder of the file last taken in any open dialog of the process.
  static std::string& UltimaPasta();

protected:
  bool ExecuteSystem() override;
};

// Asks for a folder (Qt's folder chooser, object name "TalvoPasta"); Directory
// holds the starting folder and, after a confirmation, the chosen one. Without
// a starting folder (or one that is gone) it starts in the last folder chosen
// in this program, else in the user's home folder.
class FolderDialog : public CommonDialog {
public:
  using CommonDialog::CommonDialog;
  std::string Directory;
  std::string Title;  // "Selecione a pasta" when empty
  // Where the chooser opens.
  std::string PastaInicial() const;
  // The folder last chosen in any folder dialog of the process.
  static std::string& UltimaPasta();

protected:
  bool ExecuteSystem() override;
};

class PrintDialog : public CommonDialog {
public:
  using CommonDialog::CommonDialog;
  bool AllowPageNumbers = false;
  int FromPage = 0, ToPage = 0, MinPage = 1, MaxPage = 1;
  int Copies = 1;
  std::string PrinterName;  // empty: the default printer
  // The PDF file chosen when the clerk prints to a file instead of a
  // printer (empty for a printer).
  std::string FileName;

protected:
  bool ExecuteSystem() override;
};

// Replaces the showing of every common dialog (the function fills the
// dialog's properties and returns the answer); returns the one it replaces.
// An empty function restores the system dialogs.
using ExecucaoDialogo = std::function<bool(CommonDialog&)>;
ExecucaoDialogo DefineExecucaoDialogo(ExecucaoDialogo fn);

// The hook above for as long as this lives (sys::GanchoDefinido).
using ExecucaoDialogoDefinida = sys::GanchoDefinido<ExecucaoDialogo, DefineExecucaoDialogo>;

}  // namespace ui
