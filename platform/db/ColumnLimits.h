#pragma once
// Oracle refuses what does not fit a column and rounds numbers to the
// column's scale; SQLite stores anything. A table created through the layer
// gets the same limits: NUMBER(p,s) values rounded to s decimals and refused
// past p digits (ORA-01438), VARCHAR2(n) refusing longer text (ORA-12899),
// key columns refusing NULL (ORA-01400).
#include <string>
#include <vector>

struct sqlite3;

namespace db {

// The statements that create the table of a CREATE TABLE statement (already
// in SQLite's form, after the rewrite) with those limits: the table itself
// and whatever else the limits need. Other statements come back unchanged.
std::vector<std::string> TableWithColumnLimits(const std::string& createTableSql);

// The SQL functions the limits call.
void RegisterColumnLimitFunctions(sqlite3* db);

}  // namespace db
