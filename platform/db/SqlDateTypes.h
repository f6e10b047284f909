#pragma once
// Dates travel through SQLite as plain day numbers. This pass of the rewrite
// finds the expressions that are dates by Oracle's typing (DATE columns,
// SYSDATE, TO_DATE, date +/- number, NVL/MAX/TRUNC of a date ...) and makes
// them behave as dates where SQLite would treat them as numbers.
#include <vector>

#include "platform/db/SqlRewrite.h"
#include "platform/db/SqlTokenizer.h"

struct sqlite3;

namespace db {

struct NlsSettings;

// Runs on the tokens after names are rewritten (quoted table names, TALVO_SYSDATE()).
// Sets (*dateColumns)[i] for the items of the outermost select list that are dates.
std::vector<SqlToken> TypeDates(std::vector<SqlToken> tokens, const ColumnLookup& columnClass,
                                std::vector<bool>* dateColumns);

// The SQL functions the pass calls; nls must outlive the connection.
void RegisterDateTypeFunctions(sqlite3* db, const NlsSettings* nls);

}  // namespace db
