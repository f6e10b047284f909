#pragma once
// Oracle refuses what does not fit a column and rounds numbers to the
// column's scale; SQLite stores anything. A table created through the layer
// gets the same limits: NUMBER(p,s) values rounded to s decimals and refused
// past p digits (ORA-01438), text in a number column refused (ORA-01722),
// VARCHAR2(n) refusing longer text (ORA-12899), key columns refusing NULL
// (ORA-01400).
//
// How: each limited column gets a CHECK constraint calling one of the
// functions below, which raises the Oracle error itself; key columns get NOT
// NULL; a table with NUMBER(p,s) columns gets two AFTER INSERT / AFTER UPDATE
// triggers that set the row's numbers to their rounded value, and only run
// when a value written is not rounded already. The declared types stay as
// written: the datasets type their fields from them.
//
// Not covered: an INTEGER PRIMARY KEY column is SQLite's row id, which
// takes a new number for NULL instead of refusing it; columns added later by
// ALTER TABLE have no limits.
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
