#pragma once
// The host's main window: a menu of the screens the loaded plug-ins export.
#include <QMainWindow>
#include <memory>
#include <vector>

#include "host/Host.h"

namespace host {

class HostWindow : public QMainWindow {
  Q_OBJECT
public:
  HostWindow(HostSession& session, std::vector<std::unique_ptr<Plugin>>& plugins);

private:
  void Open(Plugin& plugin, const char* exportName);
  HostSession& session_;
};

// Asks for user and password; false when the user cancels.
bool AskLogin(std::string& user, std::string& password);

}  // namespace host
