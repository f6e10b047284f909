#pragma once
// Statements that carry text a user typed (the free criterion of a filter,
// the conditions of a lookup) run under an authorizer: they may read the
// tables of the screen's own schemas and call functions without side
// effects, nothing else.
#include <string>
#include <unordered_set>
#include <vector>

struct sqlite3;

namespace db {

// What a guarded statement may do. schemas: upper-case schema names whose
// tables may be read ("TALVO_VEN"); functions: upper-case SQL function names
// allowed beyond the functions known to be free of side effects.
struct ReadPolicy {
  std::vector<std::string> schemas;
  std::vector<std::string> functions;
  // Set by PolicyOf: the policy guards even when it grants nothing (a
  // statement that reads only DUAL), so what is added to that statement
  // reads nothing either.
  bool restricts = false;
  // An empty policy guards nothing: the statement runs as any other.
  bool Empty() const { return !restricts && schemas.empty() && functions.empty(); }
};

// Installs the authorizer on db for the object's lifetime. Prepare the
// statement meanwhile; when SQLite refuses it, Refusal() says why (in the
// words shown to the user). SQLite asks the authorizer only while it
// prepares: a statement prepared outside the guard is not checked.
// Guards nest; the authorizer that was in place comes back afterwards.
class ReadOnlyGuard {
public:
  ReadOnlyGuard(sqlite3* db, const ReadPolicy& policy);
  ~ReadOnlyGuard();
  ReadOnlyGuard(const ReadOnlyGuard&) = delete;
  ReadOnlyGuard& operator=(const ReadOnlyGuard&) = delete;
  const std::string& Refusal() const { return refusal_; }

  // An authorizer as SQLite takes it, with its argument.
  using Authorizer = int (*)(void*, int, const char*, const char*, const char*, const char*);
  struct Hook {
    Authorizer fn = nullptr;
    void* arg = nullptr;
  };

private:
  static int Authorize(void* self, int action, const char* a1, const char* a2, const char* db, const char* view);
  int Deny(std::string reason);
  bool Readable(const std::string& table) const;
  bool Allowed(const std::string& upperFunction) const;
  bool Granted(const std::string& upperFunction) const;

  sqlite3* db_;
  const ReadPolicy& policy_;
  std::string refusal_;
  // Upper-case names of the functions SQLite knows to be free of side effects.
  std::unordered_set<std::string> sideEffectFree_;
  Hook previous_;
};

// The longest a guarded statement runs by default (the deployment setting
// "guardedQueryTimeoutMs", else 30 s), and the refusal (ORA-01013) of one that ran longer.
int DefaultGuardedQueryTimeoutMs();
[[noreturn]] void RaiseGuardedQueryTimedOut(int ms);

// The policy a statement (in SQLite's form) needs: the schemas of the tables
// it reads and the functions it calls. Prepares it under a recording authorizer.
ReadPolicy PolicyOf(sqlite3* db, const std::string& sqliteSql);

}  // namespace db
