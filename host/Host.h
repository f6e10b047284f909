#pragma once
// The host side of the plug-in contract: load a library, write the session
// rows, call DBSync, call exports by name, call LibExit, unload.
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/Connection.h"

namespace host {

// A failure the host reports with a clear message and an exit code.
class HostError : public std::runtime_error {
public:
  HostError(int exitCode, const std::string& message) : std::runtime_error(message), exitCode_(exitCode) {}
  int ExitCode() const { return exitCode_; }

private:
  int exitCode_;
};

namespace exitcode {
constexpr int Usage = 2;
constexpr int Database = 3;
constexpr int Login = 4;
constexpr int Plugin = 5;
constexpr int Export = 6;
constexpr int Document = 7;  // a document asked for that the database does not have
}  // namespace exitcode

struct SessionRow {
  std::string name;  // with the "*BDE*" prefix
  double order;
  std::string value;
};

// The host's session: the open database and what it sets for the plug-ins.
// Opening, logging in and entering the company are separate steps, so a
// database that cannot be used is reported before the password is asked.
class HostSession {
public:
  // Checks and opens the file; raises HostError(Database) with the reason.
  explicit HostSession(const std::string& dbPath);
  // Raises HostError(Login) for an unknown user or a wrong password (one
  // message for both, as the database gives).
  void Login(const std::string& user, const std::string& password);
  // Checks that the company exists and the user may work in it (HostError(Usage)
  // otherwise), then sets NLS, company and rights on the session.
  void EnterCompany(int company, int language);
  // Before each screen: the current company and the rights of the menu entry.
  void PrepareScreen();

  db::Connection& Connection() { return *conn_; }
  const std::string& DbPath() const { return dbPath_; }
  const std::string& User() const { return user_; }
  int Company() const { return company_; }
  const std::string& CompanyName() const { return companyName_; }
  int Language() const { return language_; }

  // The rows written before each DBSync; tests may replace them.
  std::vector<SessionRow> DefaultRows() const;
  void SetRowsOverride(std::vector<SessionRow> rows) { override_ = std::move(rows); overridden_ = true; }
  // Writes the rows inside the host's own open transaction.
  void WriteSessionRows();

private:
  std::unique_ptr<db::Connection> conn_;
  std::string dbPath_, user_, password_, companyName_;
  std::string serverTarget_;  // a server database's connection string (may hold a password: never shown)
  int company_ = 0, language_ = 1;
  std::vector<SessionRow> override_;
  bool overridden_ = false;
};

// Form exports the host knows how to call, per library: (void*, bool modal).
struct FormExport {
  const char* library;
  const char* name;
  const char* caption;
};

class Plugin {
public:
  // dlopen of <dir>/lib<name>.so; raises HostError when it or its frame exports are missing.
  Plugin(const std::string& dir, const std::string& name);
  ~Plugin();  // calls LibExit (once) and unloads
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  const std::string& Name() const { return name_; }
  void* Find(const std::string& exportName) const;
  // Writes the session rows and calls DBSync in the host's transaction, then
  // commits; on failure rolls back (so no password row can survive) and raises.
  void Sync(HostSession& session, bool writeRows = true);
  void Exit();

  // Calls an export by name with the arguments the host gives that kind of export;
  // a screen of the library's menu entry opens through that entry.
  std::string Call(const std::string& exportName, const std::string& argument);

  // The screens the library's menu entry (TalvoTelasMenu) opens, read at load;
  // the menu shows them beside the form exports, under their captions.
  const std::vector<FormExport>& MenuScreens() const { return menuScreens_; }

private:
  std::string name_;
  std::deque<std::string> menuTexts_;  // what menuScreens_ points into
  std::vector<FormExport> menuScreens_;
  void* handle_ = nullptr;
  bool exited_ = false;
  db::Connection* synced_ = nullptr;
};

const std::vector<FormExport>& KnownFormExports();

// A known form export that a loaded library actually exports, or a screen of
// its menu entry, in the order of the libraries.
struct FoundExport {
  Plugin* plugin;
  const FormExport* form;
};
std::vector<FoundExport> FindFormExports(const std::vector<std::unique_ptr<Plugin>>& plugins);

// Why the menu of screens is empty, in Portuguese; empty when it is not.
std::string NoScreensReason(const std::vector<std::unique_ptr<Plugin>>& plugins);

}  // namespace host
