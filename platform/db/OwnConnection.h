#pragma once
// A connection of its own beside the host's session: work that must commit
// whatever the host's transaction does (an exchange log kept past the
// caller's rollback, a notice queued while the caller's work is undone).
//
// The second session logs in with the session parameters (the host's user and
// password), takes the application role with its password from the
// deployment settings and runs the after-connect steps its user lists (NLS,
// company). On the server its work runs at once, in a transaction of its own.
// An embedded database has one writer at a time: while the host's session
// holds its write transaction the work waits, in the order it came, and runs
// when that transaction ends, committed or rolled back; with no transaction
// open it runs at once. An in-memory database can have no second session: the
// work then runs on the host's session itself, after its transaction ends,
// without the steps (the host's session has taken them already).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Connection.h"

namespace db {

class Connection;
class Database;

struct OwnConnectionSetup {
  std::string user;      // empty: the login of the host's connection string
  std::string password;  // never traced nor kept in a message
  // The role taken after the login, with the deployment setting rolePassword
  // (only when a user is named: the host's own login already has it).
  std::string role;
  // Blocks run after the role, in order (e.g. the NLS settings, the company).
  std::vector<std::pair<std::string, Params>> steps;
  // Where the failure of work that ran after its caller had gone is told (the
  // caller could not be); by default the process's error output.
  std::function<void(const std::string&)> onDeferredFailure;
};

// The login of a library's database object's parameters ("USER NAME",
// "PASSWORD") with the role `role`.
OwnConnectionSetup OwnConnectionSetupFrom(const Database& database, const std::string& role);

class OwnConnection {
public:
  OwnConnection(Connection& host, OwnConnectionSetup setup);
  ~OwnConnection();
  OwnConnection(const OwnConnection&) = delete;
  OwnConnection& operator=(const OwnConnection&) = delete;

  // The second session, opened at first use, for what is read there; on an
  // in-memory database the host's.
  Connection& Session();
  // Runs work committed by itself: in one transaction of the second session,
  // rolled back when work raises. Run at once, the failure is raised to the
  // caller; waiting for the host's transaction, it goes to onDeferredFailure.
  void Run(std::function<void(Connection&)> work);
  // True when Run would wait now (embedded database, host's transaction open).
  bool WouldWait() const;

private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace db
