// talvo-host: opens the database, logs in, loads the plug-ins, hands them the
// session and opens their screens. --headless runs scripted calls for tests.
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "database/Schema.h"
#include "host/Host.h"
#include "host/HostWindow.h"
#include "host/Impressao.h"
#include "host/RespostasHeadless.h"
#include "host/Startup.h"
#include "platform/print/JanelaPaginas.h"
#include "platform/sys/BrokenPipe.h"
#include "platform/sys/PrivateFiles.h"
#include "platform/sys/Settings.h"

namespace {

std::string dbPathForMessages;  // for a database failure that reaches main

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
  const std::string hostDir = sys::HostExecutableDir();
  host::Options o = host::ParseOptions(argc, argv, hostDir);
  dbPathForMessages = o.db;
  if (o.help) {
    std::cout << host::HelpText(hostDir);
    return 0;
  }
  if (o.headless) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::string why;
  if (!o.headless && !host::DisplayAvailable(why)) throw host::HostError(host::exitcode::Usage, why);
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    // Qt wants a private runtime folder; headless machines often lack one.
    // Inside the user's own folder: one another user made first is refused, never used.
    const std::string dir = sys::PrivateUserFolder() + "/runtime";
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
      throw host::HostError(host::exitcode::Usage, "Não foi possível criar a pasta " + dir + ".");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir));
  }
  sys::IgnoreBrokenPipe();  // a peer that hangs up fails its call, not the program
  database::RegisterPackages();  // the database's own routines, as the server has them
  QApplication app(argc, argv);
  std::string password;
  if (const char* env = std::getenv("TALVO_PASSWORD")) password = env;

  if (!o.headless) {
    auto host = host::StartGraphical(o, password);
    if (!host) return 0;  // the clerk cancelled the login
    for (const auto& c : o.calls) RunCall(c, host->plugins, *host->session);
    if (!o.printExport.empty()) host->window->Print({o.printExport, o.printKeys, o.printRuralProperty});
    return app.exec();
  }

  // The database is checked before the password, as in the graphical start.
  host::HostSession session(o.db);
  if (password.empty()) throw host::HostError(host::exitcode::Login, "Sem senha: defina TALVO_PASSWORD.");
  session.Login(o.user, password);
  session.EnterCompany(o.company, o.language);
  if (o.rowsGiven) session.SetRowsOverride(o.rows);
  std::vector<std::unique_ptr<host::Plugin>> plugins;
  for (const auto& name : o.plugins) plugins.push_back(std::make_unique<host::Plugin>(o.pluginDir, name));
  // A print is checked before the libraries get the session: a request that
  // cannot run leaves the database as it was.
  host::FoundPrint print;
  std::vector<double> keys;
  if (!o.printExport.empty()) print = host::CheckPrint(session, plugins, {o.printExport, o.printKeys}, keys);
  for (auto& p : plugins) {
    p->Sync(session);
    std::cout << "carregado: " << p->Name() << "\n";
  }
  {
    // Nobody sees a window here: what a call shows (a message, an input box, a
    // modal window, a document's pages) is answered by its default on the error output.
    auto janelas = std::make_shared<host::JanelasHeadless>(std::cerr);
    ui::ScopedMessageService mensagens(std::make_shared<host::RespostasHeadless>(std::vector<std::string>{}, std::cerr));
    ui::ScopedModalRunner modais(janelas);
    const ui::ExecucaoDialogo dialogos =
        ui::DefineExecucaoDialogo([](ui::CommonDialog& d) { return host::DialogoSemTela(d, std::cerr); });
    const print::SemTelaFn paginas =
        print::DefineSemTela([janelas](const std::string& titulo) { janelas->Paginas(titulo); });
    for (const auto& c : o.calls) RunCall(c, plugins, session);
    print::DefineSemTela(paginas);
    ui::DefineExecucaoDialogo(dialogos);
  }
  if (print.plugin) {
    std::vector<print::Trabalho> jobs;
    host::RunPrint(session, print, keys, [&jobs](const print::Trabalho& t, print::ImpressoraMatricial&) { jobs.push_back(t); },
                   true, o.printRuralProperty, o.printAnswers);
    // A run that printed nothing says so: a script must not take it for pages written.
    if (jobs.empty())
      std::cerr << "talvo-host: " << o.printExport
                << " não imprimiu nenhuma página (nada a imprimir para as chaves pedidas).\n";
    if (o.printOutput.empty()) {
      for (const auto& t : jobs) std::cout << print::TextoGolden(t);
    } else {
      host::WriteJobs(jobs, o.printOutput);
      std::cout << o.printExport << ": " << jobs.size() << " trabalho(s) gravado(s) em " << o.printOutput << "\n";
    }
  }
  // LibExit before unloading, in reverse order of loading.
  while (!plugins.empty()) plugins.pop_back();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const host::HostError& e) {
    std::cerr << "talvo-host: " << e.what() << "\n";
    return e.ExitCode();
  } catch (const db::DbError& e) {
    std::cerr << "talvo-host: " << host::DatabaseOpenReason(dbPathForMessages, e) << "\n";
    return host::exitcode::Database;
  } catch (const std::exception& e) {
    std::cerr << "talvo-host: " << e.what() << "\n";
    return 1;
  }
}
