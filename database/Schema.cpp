#include "database/Schema.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "database/ChangeLog.h"

namespace database {

void LoadSchema(db::Connection& conn) {
  RegisterPackages();
  std::vector<const SchemaFile*> files;
  for (const auto& f : EmbeddedSchema()) files.push_back(&f);
  // TALVO first: other schemas may refer to its tables.
  std::stable_sort(files.begin(), files.end(), [](const SchemaFile* a, const SchemaFile* b) {
    return std::strcmp(a->schema, "TALVO") == 0 && std::strcmp(b->schema, "TALVO") != 0;
  });
  for (const SchemaFile* f : files) conn.ExecuteScript(f->ddl);
  InstallChangeLogTriggers(conn);
}

std::unique_ptr<db::Connection> NewTestDatabase() {
  static std::once_flag once;
  static std::vector<unsigned char> image;
  std::call_once(once, [] {
    auto conn = db::Connection::Create(":memory:");
    LoadSchema(*conn);
    image = conn->Image();
  });
  RegisterPackages();
  return db::Connection::FromImage(image);
}

}  // namespace database
