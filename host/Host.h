#pragma once
// The host side of the plug-in contract: load a library, write the session
// rows, call DBSync, call exports by name, call LibExit, unload.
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
}  // namespace exitcode

struct SessionRow {
  std::string name;  // with the "*BDE*" prefix
  double order;
  std::string value;
};

// The host's session: the open database and what it sets for the plug-ins.
class HostSession {
public:
  // Opens the file and logs the user in; sets role, NLS and company.
  HostSession(const std::string& dbPath, const std::string& user, const std::string& password, int company,
              int language);
  db::Connection& Connection() { return *conn_; }
  const std::string& DbPath() const { return dbPath_; }
  int Company() const { return company_; }

  // The rows written before each DBSync; tests may replace them.
  std::vector<SessionRow> DefaultRows() const;
  void SetRowsOverride(std::vector<SessionRow> rows) { override_ = std::move(rows); overridden_ = true; }
  // Writes the rows inside the host's own open transaction.
  void WriteSessionRows();

private:
  std::unique_ptr<db::Connection> conn_;
  std::string dbPath_, user_, password_;
  int company_, language_;
  std::vector<SessionRow> override_;
  bool overridden_ = false;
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

  // Calls an export by name with the arguments the host gives that kind of export.
  std::string Call(const std::string& exportName, const std::string& argument);

private:
  std::string name_;
  void* handle_ = nullptr;
  bool exited_ = false;
  db::Connection* synced_ = nullptr;
};

// Form exports the host's menu knows, per library.
struct FormExport {
  const char* library;
  const char* name;
  const char* caption;
};
const std::vector<FormExport>& KnownFormExports();

}  // namespace host
