/*
 * Holds one database session and the libraries that work on it, and reports refused logins,
 * companies and libraries as HostError with an exit code. The session moves through fixed steps:
 * construction opens a file or only notes a server address, Login makes the connection usable, and
 * EnterCompany sets the company that PrepareScreen and the session rows then carry. A Plugin loads
 * one library, Sync hands it the session's connection, Call runs its screens and Exit ends it. The
 * lists of found screens point into the plugins and a static table, so they hold only while the
 * plugins live.
 */
#include "host/Host.h"

#include <dlfcn.h>

#include <filesystem>

#include "host/Startup.h"
#include "platform/sys/Settings.h"

namespace host {

namespace {
using DBSyncFn = void (*)(void*, db::Connection*, void*);
using LibExitFn = void (*)();
using FormExportFn = void (*)(void*, bool);
using DiagnosticFn = const char* (*)(const char*);
using MenuScreensFn = const char* (*)(const char*, bool);
}  // namespace

// For a server target conn_ stays null until Login, so Connection() must not be used before it.
HostSession::HostSession(const std::string& dbPath) : dbPath_(dbPath) {
  if (db::Connection::IsServerTarget(dbPath)) {
    // A server database: the session opens at the login, as that server login.
    // Messages name it without the user and password the address may carry.
    serverTarget_ = dbPath;
    const size_t scheme = dbPath.find("://") + 3;
    const size_t at = dbPath.find('@', scheme);
    const size_t slash = dbPath.find('/', scheme);
    // An '@' after the first '/' belongs to the path or the query, not to a user part, and cuts
    // nothing.
    if (at != std::string::npos && (slash == std::string::npos || at < slash))
      dbPath_ = dbPath.substr(0, scheme) + dbPath.substr(at + 1);
    const size_t query = dbPath_.find('?');
    if (query != std::string::npos) dbPath_.resize(query);
    return;
  }
  CheckDatabaseFile(dbPath);
  try {
    conn_ = db::Connection::OpenFile(dbPath);
    // Damage the open did not reach (a page in the middle of a table) shows here.
    const std::string check = conn_->QueryValue("PRAGMA quick_check(1)").AsString();
    if (check != "ok") throw db::DbError(1578, "quick_check: " + check);
  } catch (const db::DbError& e) {
    conn_.reset();
    throw HostError(exitcode::Database, DatabaseOpenReason(dbPath, e));
  }
}

// A file's connection already exists and only logs in; a server attempt opens a new one from the
// full address.
void HostSession::Login(const std::string& user, const std::string& password) {
  try {
    if (!serverTarget_.empty()) {
      conn_ = db::Connection::OpenServer(serverTarget_, user, password);
      // A server login reads nothing of its own: the host reads the companies with the
      // application role, as the libraries do after they connect.
      conn_->SetRole("TALVO_USER", sys::DeploymentSetting("rolePassword"));
    } else {
      conn_->Login(user, password);
    }
  } catch (const db::DbError& e) {
    // Only a refused logon gets the Login code, which StartGraphical answers by asking again; the
    // Database code ends the start at once.
    if (e.Code() != db::ora::LogonDenied) throw HostError(exitcode::Database, DatabaseOpenReason(dbPath_, e));
    throw HostError(exitcode::Login, "Usuário ou senha inválidos (ORA-01017).");
  }
  // As the application names it (a server login's database prefix left out).
  user_ = conn_->SessionUser().empty() ? user : conn_->SessionUser();
  // Kept because DefaultRows passes it on to the libraries.
  password_ = password;
}

void HostSession::EnterCompany(int company, int language) {
  const db::Value name =
      conn_->QueryValue("SELECT NVL(NOME_FANTASIA, RAZAO_SOCIAL) FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :e",
                        {{"e", company}});
  // NVL falls back to RAZAO_SOCIAL, so a null means no such company or one with neither name; both
  // are refused.
  if (name.IsNull()) throw HostError(exitcode::Usage, "A empresa " + std::to_string(company) + " não existe.");
  db::Value allowed;
  try {
    allowed = conn_->QueryValue("SELECT COUNT(*) FROM TALVO.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :e",
                                {{"e", company}});
  } catch (const db::DbError& e) {
    if (e.Code() != db::ora::TableNotFound) throw HostError(exitcode::Database, DatabaseOpenReason(dbPath_, e));
    throw HostError(exitcode::Database,
                    "O banco de dados " + dbPath_ +
                        " não tem a lista de empresas permitidas aos usuários (TALVO.EMPRESAS_PERMITIDAS): foi criado "
                        "por uma versão anterior. Crie-o de novo (scripts/demo recria o banco de demonstração apagado).");
  }
  if (allowed.AsInteger() == 0)
    throw HostError(exitcode::Usage, "O usuário " + conn_->SessionUser() + " não tem permissão para a empresa " +
                                         std::to_string(company) + ".");
  // Set only after both checks, so a refused company leaves the old one in place, and before
  // PrepareScreen, which reads company_.
  company_ = company;
  companyName_ = name.AsString();
  language_ = language;
  // The session the plug-ins get has the application role, the ERP's NLS
  // settings, the current company and the rights of the menu entry.
  conn_->Execute("BEGIN TALVO.SET_NLS_PARAMETERS; END;");
  PrepareScreen();
}

void HostSession::PrepareScreen() {
  db::Params p{{"empresa", company_}};
  conn_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(:empresa); END;", p);
  conn_->Execute("BEGIN TALVO.PKG_TALVO.SET_DIREITOS(0, 0, 0); END;");
}

std::vector<SessionRow> HostSession::DefaultRows() const {
  return {
      {"*BDE*SERVER NAME", 1, dbPath_},
      {"*BDE*USER NAME", 2, user_},
      {"*BDE*PASSWORD", 3, password_},
      {"*BDE*DEFAULT COMPANY", 4, std::to_string(company_)},
      {"*BDE*LANGUAGE", 5, std::to_string(language_)},
  };
}

// Never commits: Sync commits or rolls back these rows together with the work of DBSync.
void HostSession::WriteSessionRows() {
  if (!conn_->InTransaction()) conn_->StartTransaction();
  // The flag decides, not the size: an override with no rows writes none instead of the defaults.
  for (const auto& r : overridden_ ? override_ : DefaultRows())
    conn_->ExecuteWith("INSERT INTO TALVO.TALVO_SESSION (NAME, N_VALUE, C_VALUE) VALUES (:n, :o, :v)",
                       {{"n", r.name}, {"o", r.order}, {"v", r.value}});
}

Plugin::Plugin(const std::string& dir, const std::string& name) : name_(name) {
  const std::string path = (std::filesystem::path(dir) / ("lib" + name + ".so")).string();
  if (!std::filesystem::exists(path)) throw HostError(exitcode::Plugin, "Biblioteca não encontrada: " + path);
  // RTLD_NOW makes an unresolved function fail here and not in the middle of a call; RTLD_LOCAL
  // keeps apart the equal names, such as DBSync, that each library exports.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) throw HostError(exitcode::Plugin, "Não foi possível carregar " + path + ": " + dlerror());
  // Sync and Exit call these two without testing for null. The handle is closed by hand because a
  // constructor that throws never reaches its destructor.
  for (const char* required : {"DBSync", "LibExit"}) {
    if (!Find(required)) {
      dlclose(handle_);
      handle_ = nullptr;
      throw HostError(exitcode::Plugin, std::string("A biblioteca ") + name + " não exporta " + required + ".");
    }
  }
  // One "name<TAB>caption" line per screen the ERP's own menu opens.
  if (auto list = reinterpret_cast<MenuScreensFn>(Find("TalvoTelasMenu"))) {
    std::string lines;
    try {
      lines = list("", false);
    } catch (const std::exception& e) {
      dlclose(handle_);
      handle_ = nullptr;
      throw HostError(exitcode::Plugin, "A biblioteca " + name + " não listou suas telas: " + e.what());
    }
    // The last line needs no newline. For "x<TAB>X<newline>", 4 characters, end is 3 and start
    // becomes 4, which ends the loop. Lines without a tab or with no name before it are skipped.
    for (size_t start = 0; start < lines.size();) {
      size_t end = lines.find('\n', start);
      if (end == std::string::npos) end = lines.size();
      const std::string line = lines.substr(start, end - start);
      start = end + 1;
      const size_t tab = line.find('\t');
      if (tab == std::string::npos || tab == 0) continue;
      // The deque matters: push_back leaves its existing strings where they are, so the pointers
      // in menuScreens_ stay good as more lines arrive.
      menuTexts_.push_back(line.substr(0, tab));
      const char* screen = menuTexts_.back().c_str();
      menuTexts_.push_back(line.substr(tab + 1));
      menuScreens_.push_back({name_.c_str(), screen, menuTexts_.back().c_str()});
    }
  }
}

// LibExit is code of the library, so it runs before dlclose; an exception must not leave a
// destructor, or the program would terminate.
Plugin::~Plugin() {
  try {
    Exit();
  } catch (...) {
  }
  if (handle_) dlclose(handle_);
}

void* Plugin::Find(const std::string& exportName) const { return handle_ ? dlsym(handle_, exportName.c_str()) : nullptr; }

// DBSync runs on the same connection and transaction as the rows, so it can read them before the
// commit.
void Plugin::Sync(HostSession& session, bool writeRows) {
  db::Connection& conn = session.Connection();
  try {
    if (writeRows) session.WriteSessionRows();
    reinterpret_cast<DBSyncFn>(Find("DBSync"))(nullptr, &conn, nullptr);
    conn.Commit();
    synced_ = &conn;
  } catch (const std::exception& e) {
    conn.Rollback();
    throw HostError(exitcode::Export, name_ + ": DBSync falhou: " + e.what());
  }
}

void Plugin::Exit() {
  if (exited_ || !handle_) return;
  // Set before the call, so a LibExit that throws is not called again by the destructor.
  exited_ = true;
  reinterpret_cast<LibExitFn>(Find("LibExit"))();
}

std::string Plugin::Call(const std::string& exportName, const std::string& argument) {
  // Menu screens come first because their names are arguments to TalvoTelasMenu and need no
  // exported symbol of their own.
  for (const auto& screen : menuScreens_) {
    if (exportName != screen.name) continue;
    try {
      reinterpret_cast<MenuScreensFn>(Find("TalvoTelasMenu"))(screen.name, argument == "modal");
      return "ok\n";
    } catch (const std::exception& e) {
      throw HostError(exitcode::Export, name_ + ": " + exportName + ": " + e.what());
    }
  }
  void* fn = Find(exportName);
  if (!fn) throw HostError(exitcode::Export, "A biblioteca " + name_ + " não exporta " + exportName + ".");
  try {
    if (exportName == "TalvoDiagnostico") return reinterpret_cast<DiagnosticFn>(fn)(argument.c_str());
    // The name tells the signature. An export that exists but is in no list is refused below,
    // since calling it through a wrong function type is undefined.
    for (const auto& f : KnownFormExports()) {
      if (exportName == f.name) {
        // Scripted runs open screens non-modally: nothing waits for a click.
        reinterpret_cast<FormExportFn>(fn)(nullptr, argument == "modal");
        return "ok\n";
      }
    }
  } catch (const std::exception& e) {
    throw HostError(exitcode::Export, name_ + ": " + exportName + ": " + e.what());
  }
  throw HostError(exitcode::Export, "O host não sabe chamar " + exportName + ".");
}

const std::vector<FormExport>& KnownFormExports() {
  static const std::vector<FormExport> list = {
      {"billingpatch", "executa_faturamento", "Faturamento"},
      {"billingpatch", "ex_entidade2", "Cadastro de entidades"},
      {"orderpatch", "Ex_F_DigitacaoPedido", "Digitação de pedidos"},
  };
  return list;
}

std::vector<FoundExport> FindFormExports(const std::vector<std::unique_ptr<Plugin>>& plugins) {
  std::vector<FoundExport> found;
  for (const auto& plugin : plugins) {
    // Each library is tried for every known name, whatever library the table gives, so an export
    // that two libraries share is found twice.
    for (const auto& f : KnownFormExports())
      if (plugin->Find(f.name)) found.push_back({plugin.get(), &f});
    for (const auto& f : plugin->MenuScreens()) found.push_back({plugin.get(), &f});
  }
  return found;
}

// Tells two cases apart: no library loaded, or libraries loaded without a screen, which it lists
// with the export names looked for.
std::string NoScreensReason(const std::vector<std::unique_ptr<Plugin>>& plugins) {
  if (!FindFormExports(plugins).empty()) return "";
  if (plugins.empty()) return "Nenhuma tela disponível: nenhuma biblioteca foi carregada.";
  std::string libs, names;
  for (const auto& p : plugins) libs += (libs.empty() ? "" : ", ") + p->Name();
  for (const auto& f : KnownFormExports()) names += (names.empty() ? "" : ", ") + std::string(f.name);
  return "Nenhuma tela disponível: as bibliotecas carregadas (" + libs + ") ainda não exportam nenhuma tela (" +
         names + ").";
}

}  // namespace host
