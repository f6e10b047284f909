#pragma once
// The field-level change log of the registry tables, TALVO.PARAMETRO_LOG:
// row triggers on each logged table write one log row per column a statement
// changed (operation "U"), and one per filled column of a row inserted ("I")
// or deleted ("D"), with the session's user and the server's date. The row
// key is the client code where the table has one (so a client's history finds
// the changes of its child rows too), else the table's primary key.
#include <string>
#include <vector>

#include "platform/db/Connection.h"

namespace database {

// The logged tables, in the order the history screen lists them.
const std::vector<std::string>& TabelasComRegistroDeAlteracoes();

// The Oracle DDL of the three triggers of one table (empty when the table has no columns to log).
std::string ChangeLogTriggerDdl(const std::string& table, const std::vector<db::Connection::TableColumn>& columns);

// Creates or replaces the triggers of every logged table the schema has.
void InstallChangeLogTriggers(db::Connection& conn);

}  // namespace database
