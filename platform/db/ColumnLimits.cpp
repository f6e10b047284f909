#include "platform/db/ColumnLimits.h"

namespace db {

std::vector<std::string> TableWithColumnLimits(const std::string& createTableSql) { return {createTableSql}; }

void RegisterColumnLimitFunctions(sqlite3*) {}

}  // namespace db
