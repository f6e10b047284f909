#include "platform/db/DbError.h"

#include <cstdio>

namespace db {

namespace {
std::string OraText(int code, const std::string& text) {
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
  return prefix + text;
}
}  // namespace

DbError::DbError(int code, const std::string& text)
    : std::runtime_error(OraText(code, text)), code_(code), text_(text) {}

}  // namespace db
