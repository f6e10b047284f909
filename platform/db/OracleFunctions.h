#pragma once
// The Oracle SQL functions the system's SQL uses, registered on a SQLite
// connection with Oracle's results (NULL and empty-string rules included).
struct sqlite3;

namespace db {

// NVL, NVL2, DECODE, TRUNC, ROUND, TO_CHAR, TO_DATE, TO_NUMBER, LPAD, RPAD,
// INSTR, ADD_MONTHS, LAST_DAY, SUBSTR, LENGTH, TALVO_CONCAT (the || operator) ...
void RegisterOracleFunctions(sqlite3* db);

}  // namespace db
