#pragma once
// The package functions a statement may call inside SQL, as the server runs
// them: one list for every such function the packages register. On the
// embedded database the C++ routine itself is the SQL function; a server
// cannot call back into the workstation, so there each one is a function of
// the server written from the same rules, or, where that is not possible, it
// says why and how the statements that need it are kept working.
#include <string>
#include <vector>

#include "platform/db/Connection.h"

namespace database {

struct ServerFunction {
  const char* name;       // qualified, as registered ("TALVO.PKG_TALVO.GET_EMPRESA")
  const char* arguments;  // "empresa numeric, data timestamp" (the server's types)
  const char* returns;    // the server's type of the result
  // One of:
  const char* oracleSql = nullptr;  // a query in the Oracle form giving one value; :argument names an argument
  const char* plpgsql = nullptr;    // a PL/pgSQL body (BEGIN … END) for what one query cannot say
  const char* notOnServer = nullptr;  // why the function stays a workstation routine
  bool strict = false;              // a null argument gives null without running the body
  bool writes = false;              // changes rows (a counter): the server runs it as VOLATILE
  // A table function: returns is "TABLE(column type, ...)" and oracleSql the query of its rows.
  bool table = false;
};

const std::vector<ServerFunction>& ServerFunctions();

// Installs every function of the list on a server database (idempotent).
void InstallServerFunctions(db::Connection& conn);

}  // namespace database
