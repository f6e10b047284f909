#include "platform/db/ReadOnlyGuard.h"

namespace db {

ReadOnlyGuard::ReadOnlyGuard(sqlite3* db, const ReadPolicy& policy) : db_(db), policy_(policy) {}
ReadOnlyGuard::~ReadOnlyGuard() = default;

ReadPolicy PolicyOf(sqlite3*, const std::string&) { return {}; }

}  // namespace db
