// talvo-host: opens the database, logs in, loads the plug-ins, hands them the
// session and opens their screens. --headless runs scripted calls for tests.
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "database/Schema.h"
#include "host/Host.h"
#include "host/HostWindow.h"
#include "platform/sys/Settings.h"

namespace {

const char* kUsage =
    "usage: talvo-host [--db FILE] [--user NAME] [--company N] [--language N]\n"
    "                  [--plugin-dir DIR] [--plugins a,b] [--headless]\n"
    "                  [--session-row 'NAME|ORDER|VALUE']... [--call [LIB:]EXPORT[=ARG]]...\n"
    "The password comes from TALVO_PASSWORD, or the login dialog.\n";

struct Options {
  std::string db, user = "DEMO", pluginDir;
  int company = 1, language = 1;
  std::vector<std::string> plugins = {"billingpatch", "orderpatch"};
  bool headless = false;
  std::vector<host::SessionRow> rows;
  bool rowsGiven = false;
  std::vector<std::string> calls;
};

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, sep);) out.push_back(part);
  return out;
}

int ToInt(const std::string& s, const char* what) {
  try {
    size_t used = 0;
    int v = std::stoi(s, &used);
    if (used == s.size()) return v;
  } catch (const std::exception&) {
  }
  throw host::HostError(host::exitcode::Usage, std::string("valor inválido para ") + what + ": " + s);
}

Options Parse(int argc, char** argv) {
  Options o;
  o.pluginDir = sys::HostExecutableDir();
  o.db = (std::filesystem::path(o.pluginDir) / ".." / "demo" / "talvo-demo.db").lexically_normal().string();
  if (const char* env = std::getenv("TALVO_DB")) o.db = env;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) throw host::HostError(host::exitcode::Usage, "falta o valor de " + a + "\n" + kUsage);
      return argv[++i];
    };
    if (a == "--db") o.db = next();
    else if (a == "--user") o.user = next();
    else if (a == "--company") o.company = ToInt(next(), "--company");
    else if (a == "--language") o.language = ToInt(next(), "--language");
    else if (a == "--plugin-dir") o.pluginDir = next();
    else if (a == "--plugins") o.plugins = Split(next(), ',');
    else if (a == "--headless") o.headless = true;
    else if (a == "--session-row") {
      auto parts = Split(next(), '|');
      if (parts.size() < 2) throw host::HostError(host::exitcode::Usage, "--session-row espera NAME|ORDER|VALUE");
      o.rows.push_back({parts[0], static_cast<double>(ToInt(parts[1], "--session-row")), parts.size() > 2 ? parts[2] : ""});
      o.rowsGiven = true;
    } else if (a == "--call") o.calls.push_back(next());
    else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else throw host::HostError(host::exitcode::Usage, "opção desconhecida: " + a + "\n" + kUsage);
  }
  return o;
}

// [LIB:]EXPORT[=ARG] on every loaded library that has the export (or the named one).
void RunCall(const std::string& spec, std::vector<std::unique_ptr<host::Plugin>>& plugins, host::HostSession& session) {
  std::string lib, name = spec, arg;
  if (auto colon = name.find(':'); colon != std::string::npos) {
    lib = name.substr(0, colon);
    name = name.substr(colon + 1);
  }
  if (auto eq = name.find('='); eq != std::string::npos) {
    arg = name.substr(eq + 1);
    name = name.substr(0, eq);
  }
  bool any = false;
  for (auto& p : plugins) {
    if (!lib.empty() && p->Name() != lib) continue;
    any = true;
    if (name == "DBSync") p->Sync(session, true);
    else if (name == "DBSync-sem-linhas") p->Sync(session, false);
    else {
      std::cout << p->Name() << " " << name << ":\n" << p->Call(name, arg);
      continue;
    }
    std::cout << p->Name() << " " << name << ": ok\n";
  }
  if (!any) throw host::HostError(host::exitcode::Usage, "nenhuma biblioteca carregada para " + spec);
}

int Run(int argc, char** argv) {
  Options o = Parse(argc, argv);
  if (o.headless) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    // Qt wants a private runtime folder; headless machines often lack one.
    auto dir = std::filesystem::temp_directory_path() / ("talvo-runtime-" + std::to_string(::getuid()));
    std::filesystem::create_directories(dir);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir.string()));
  }
  database::RegisterPackages();  // the database's own routines, as the server has them
  QApplication app(argc, argv);
  std::string password;
  if (const char* env = std::getenv("TALVO_PASSWORD")) password = env;
  if (password.empty()) {
    if (o.headless) throw host::HostError(host::exitcode::Login, "Sem senha: defina TALVO_PASSWORD.");
    if (!host::AskLogin(o.user, password)) return 0;
  }
  host::HostSession session(o.db, o.user, password, o.company, o.language);
  if (o.rowsGiven) session.SetRowsOverride(o.rows);
  std::vector<std::unique_ptr<host::Plugin>> plugins;
  for (const auto& name : o.plugins) {
    plugins.push_back(std::make_unique<host::Plugin>(o.pluginDir, name));
    plugins.back()->Sync(session);
    std::cout << "carregado: " << name << "\n";
  }
  for (const auto& c : o.calls) RunCall(c, plugins, session);
  if (o.headless) {
    // LibExit before unloading, in reverse order of loading.
    while (!plugins.empty()) plugins.pop_back();
    return 0;
  }
  host::HostWindow window(session, plugins);
  window.show();
  int rc = app.exec();
  while (!plugins.empty()) plugins.pop_back();
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const host::HostError& e) {
    std::cerr << "talvo-host: " << e.what() << "\n";
    return e.ExitCode();
  } catch (const std::exception& e) {
    std::cerr << "talvo-host: " << e.what() << "\n";
    return 1;
  }
}
