#pragma once
// The Oracle SQL functions the system's SQL uses, registered on a SQLite
// connection with Oracle's results (NULL and empty-string rules included).
#include <string>

struct sqlite3;

namespace db {

// The session's NLS settings that change function results. Oracle's defaults
// until TALVO.SET_NLS_PARAMETERS sets the ERP's (",." and "DD/MM/YYYY").
struct NlsSettings {
  char decimalSeparator = '.';  // D in number formats
  char groupSeparator = ',';    // G in number formats
  std::string dateFormat = "DD-MON-RR";  // TO_CHAR(date) / TO_DATE(text) without a format
};

// NVL, NVL2, DECODE, TRUNC, ROUND, TO_CHAR, TO_DATE, TO_NUMBER, LPAD, RPAD,
// INSTR, ADD_MONTHS, LAST_DAY, SUBSTR, LENGTH, TALVO_CONCAT (the || operator) ...
// nls must outlive the connection; functions read it at call time.
void RegisterOracleFunctions(sqlite3* db, const NlsSettings* nls);

}  // namespace db
