#include "platform/db/OracleFunctions.h"

#include <sqlite3.h>

namespace db {

void RegisterOracleFunctions(sqlite3* /*db*/, const NlsSettings* /*nls*/) {}

}  // namespace db
