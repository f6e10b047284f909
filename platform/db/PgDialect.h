#pragma once
// The rewrite step of the PostgreSQL back-end: Oracle-form SQL as the system
// writes it becomes SQL the server runs with the same meaning. Schemas stay
// real schemas, sequences native sequences; Oracle's functions and operators
// come from orafce and from the compatibility schema PgCompat installs, so
// this pass only changes what cannot be a function or an operator.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace db {

struct PgRewrite {
  std::string sql;
  // The bind variables in the order of their $n placeholders (upper case, without ':');
  // a name used twice has two placeholders, bound to the same value.
  std::vector<std::string> params;
  bool forUpdate = false;
  int lockWaitSeconds = -1;  // FOR UPDATE NOWAIT: 0, WAIT n: n, plain FOR UPDATE: -1
};

// The server's name of a package routine: "TALVO.PKG_TALVO.GET_EMPRESA" ->
// "talvo.pkg_talvo$get_empresa" (a schema holds no packages there); a schema
// function keeps its name ("talvo.so_numero").
std::string PgRoutineName(const std::string& upperQualifiedName);

// The session-private copy of a global temporary table ("TALVO.CLAUSULA_IN" ->
// pg_temp."talvo.clausula_in"): the server's temporary tables live in no schema of ours.
std::string PgTemporaryTable(const std::string& upperQualifiedName);

// tempTables: the global temporary tables (upper-case qualified names) whose
// names become the session's own temporary table.
PgRewrite RewriteForPostgres(std::string_view oracleSql, const std::unordered_set<std::string>* tempTables = nullptr);

}  // namespace db
