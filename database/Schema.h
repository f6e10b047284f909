#pragma once
// The ERP's schemas as DDL in the Oracle form, embedded in the library, and
// the fresh databases built from them.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Connection.h"

namespace database {

struct SchemaFile {
  const char* schema;  // "TALVO_VEN"
  const char* ddl;
};

const std::vector<SchemaFile>& EmbeddedSchema();

// Registers the replacement packages with the database layer (idempotent).
void RegisterPackages();

// Runs every schema's DDL on an empty database, TALVO first.
void LoadSchema(db::Connection& conn);

// A new in-memory database with the whole schema and no rows. The schema is
// built once per process and copied, so each test starts from the same state.
std::unique_ptr<db::Connection> NewTestDatabase();

}  // namespace database
