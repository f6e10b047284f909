#include "platform/sys/Shell.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace sys {

namespace {

class DesktopShell : public Shell {
public:
  bool Open(const std::string& target) override {
    return QProcess::startDetached("xdg-open", {QString::fromStdString(target)});
  }
  bool Print(const std::string& file, const std::string& printer) override {
    QStringList args;
    if (!printer.empty()) args << "-d" << QString::fromStdString(printer);
    args << "--" << QString::fromStdString(file);
    return QProcess::startDetached("lp", args);
  }
};

std::shared_ptr<Shell>& Atual() {
  static std::shared_ptr<Shell> shell = std::make_shared<DesktopShell>();
  return shell;
}

}  // namespace

Shell& CurrentShell() { return *Atual(); }

std::shared_ptr<Shell> SetShell(std::shared_ptr<Shell> shell) {
  auto anterior = Atual();
  Atual() = shell ? std::move(shell) : std::make_shared<DesktopShell>();
  return anterior;
}

}  // namespace sys
