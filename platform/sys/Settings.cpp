#include "platform/sys/Settings.h"

#include <QSettings>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace sys {

std::string HostExecutableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path().string();
  return exe.parent_path().string();
}

std::string FiscalSettingsDir() {
  const std::string pasta = DeploymentSetting("pastaConfiguracaoEdoc");
  return pasta.empty() ? HostExecutableDir() : pasta;
}

std::string DeploymentSettingsFile() { return (std::filesystem::path(HostExecutableDir()) / "talvo.ini").string(); }

std::string DeploymentSetting(const std::string& key) {
  std::string env = "TALVO_";
  for (char c : key) {
    // rolePassword -> ROLE_PASSWORD
    if (std::isupper(static_cast<unsigned char>(c)) && env.size() > 6) env += '_';
    env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (const char* v = std::getenv(env.c_str())) return v;
  const std::string file = DeploymentSettingsFile();
  if (!std::filesystem::exists(file)) return {};
  QSettings ini(QString::fromStdString(file), QSettings::IniFormat);
  return ini.value(QString::fromStdString("deployment/" + key)).toString().toStdString();
}

}  // namespace sys
