#include "platform/db/SqlDateTypes.h"

namespace db {

std::vector<SqlToken> TypeDates(std::vector<SqlToken> tokens, const ColumnLookup&, std::vector<bool>*) {
  return tokens;
}

void RegisterDateTypeFunctions(sqlite3*, const NlsSettings*) {}

}  // namespace db
