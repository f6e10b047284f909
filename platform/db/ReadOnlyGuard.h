#pragma once
// Statements that carry text a user typed (the free criterion of a filter,
// the conditions of a lookup) run under an authorizer: they may read the
// tables of the screen's own schemas and call functions without side
// effects, nothing else.
#include <string>
#include <vector>

struct sqlite3;

namespace db {

// What a guarded statement may do. schemas: upper-case schema names whose
// tables may be read ("TALVO_VEN"); functions: upper-case SQL function names
// allowed beyond the functions known to be free of side effects.
struct ReadPolicy {
  std::vector<std::string> schemas;
  std::vector<std::string> functions;
  bool Empty() const { return schemas.empty() && functions.empty(); }
};

// Installs the authorizer on db for the object's lifetime. Prepare the
// statement meanwhile; when SQLite refuses it, Refusal() says why (in the
// words shown to the user).
class ReadOnlyGuard {
public:
  ReadOnlyGuard(sqlite3* db, const ReadPolicy& policy);
  ~ReadOnlyGuard();
  ReadOnlyGuard(const ReadOnlyGuard&) = delete;
  ReadOnlyGuard& operator=(const ReadOnlyGuard&) = delete;
  const std::string& Refusal() const { return refusal_; }

private:
  sqlite3* db_;
  const ReadPolicy& policy_;
  std::string refusal_;
  friend struct ReadOnlyGuardAccess;
};

// The policy a statement (in SQLite's form) needs: the schemas of the tables
// it reads and the functions it calls. Prepares it under a recording authorizer.
ReadPolicy PolicyOf(sqlite3* db, const std::string& sqliteSql);

}  // namespace db
