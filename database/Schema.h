#pragma once
// The ERP's schemas as DDL in the Oracle form, embedded in the library, and
// the fresh databases built from them.
#include <functional>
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

// The same on a database file at `path` (which must not exist), for tests whose screens open a
// second connection to it: the file is written from the schema built once per process.
std::unique_ptr<db::Connection> NewTestDatabaseFile(const std::string& path);

// A test's session keeps one day to its end: in the last ten minutes before midnight its clock
// (SYSDATE, the session's SysDate) is held back to 23:50 and runs on from there, so the rows a
// test makes "today" and the screens' "today" are of one day whenever the test ran. The test
// databases below come held; a test that opens its own session on a copy holds it itself.
void HoldTestDay(db::Connection& session);

// True when the tests run on the server back-end (TALVO_TEST_BACKEND=postgresql):
// a test that cannot run there skips with its reason (GTEST_SKIP() << "…").
bool TestsOnServer();

// On the server back-end, another session on the database of `session` (a test database of
// NewTestDatabase or NewServerTestDatabaseFrom), as a second desk of the same firm opens it.
std::unique_ptr<db::Connection> NewServerSessionOn(db::Connection& session);

// On the server back-end: a fresh database copied from a template database made once per
// cluster with the schema and then `fill` (on a connection of the cluster's administrator,
// whose logins are the template's). `kind` and `contents` name the template: the same pair
// gives the same template. The copy has logins of its own, made after the template's.
std::unique_ptr<db::Connection> NewServerTestDatabaseFrom(const std::string& kind, const std::string& contents,
                                                          const std::function<void(db::Connection&)>& fill);

}  // namespace database
