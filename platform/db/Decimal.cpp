#include "platform/db/Decimal.h"

namespace db {

double RoundSignificant(double v, int) { return v; }

void RegisterDecimalFunctions(sqlite3*) {}

}  // namespace db
