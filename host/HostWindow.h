#pragma once
// The host's graphical side: the login dialog, the failure boxes, and the main
// window with the menu of the screens the loaded plug-ins export and the menu
// of their print exports.
#include <QMainWindow>
#include <memory>
#include <vector>

#include "host/Host.h"
#include "host/Impressao.h"
#include "host/Startup.h"

class QLabel;
class QMenu;

namespace host {

class HostWindow : public QMainWindow {
  Q_OBJECT
public:
  HostWindow(HostSession& session, std::vector<std::unique_ptr<Plugin>>& plugins);
  QMenu* ModulesMenu() const { return modules_; }
  // "Imprimir": the print exports found, one submenu per kind. An entry asks
  // for the company's invoices and prints them with the preview.
  QMenu* PrintMenu() const { return print_; }
  // Runs a print export with the preview; a failure is shown in a message box
  // and the window goes on.
  void Print(const PrintRequest& request);
  QString CentralText() const;
  QString StatusText() const;

private:
  void Open(Plugin& plugin, const char* exportName);
  void PrintFromMenu(const FoundPrint& found);
  // The company's invoices to choose from (dialog "TalvoNotas"); empty when cancelled.
  // Stand-alone invoices also get the rural property chosen (0: none).
  std::vector<std::string> ChooseInvoices(const std::string& exportName, double& ruralProperty);
  // The stand-in customer-return screen (dialog "TalvoDevolucoes"): the
  // company's returns and the rural property of the print; empty when cancelled.
  std::vector<std::string> ChooseReturns(const std::string& exportName, double& ruralProperty);
  HostSession& session_;
  std::vector<std::unique_ptr<Plugin>>& plugins_;
  std::vector<FoundPrint> prints_;
  QMenu* modules_ = nullptr;
  QMenu* print_ = nullptr;
  QLabel* central_ = nullptr;
  QLabel* status_ = nullptr;
};

// Asks for user and password (object name "TalvoLogin"); false when the user cancels.
bool AskLogin(std::string& user, std::string& password);

// Shows a failure of the start in a message box (object name "TalvoFalha").
void ShowFailure(const std::string& message);

// The tries a clerk gets at the password before the host gives up.
constexpr int kLoginTries = 3;

// A graphical start: database, login (up to kLoginTries, each failure in a
// message box), company, plug-ins, then the main window, shown. Every failure
// is shown in a message box before it is raised as HostError; a cancelled
// login gives nullptr.
struct GraphicalHost {
  std::unique_ptr<HostSession> session;
  std::vector<std::unique_ptr<Plugin>> plugins;
  std::unique_ptr<HostWindow> window;
  ~GraphicalHost();
};
std::unique_ptr<GraphicalHost> StartGraphical(const Options& options, std::string password);

}  // namespace host
