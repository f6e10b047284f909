#include "database/Schema.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>

#include <libpq-fe.h>
#include <unistd.h>

#include "platform/db/DbError.h"
#include "platform/db/PgConnection.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/SqlTrigger.h"

#include "database/ChangeLog.h"
#include "database/packages/ServerFunctions.h"

namespace database {

namespace {

bool IsCreateView(const std::string& statement) {
  std::vector<std::string> words;
  for (const auto& t : db::TokenizeSql(statement.substr(0, 60))) {
    if (t.kind == db::TokenKind::Word) words.push_back(t.upper);
    if (words.size() == 4) break;
  }
  if (words.size() < 2 || words[0] != "CREATE") return false;
  if (words[1] == "VIEW") return true;
  return words.size() >= 4 && words[1] == "OR" && words[2] == "REPLACE" && words[3] == "VIEW";
}

void RunSchemaStatement(db::Connection& conn, const std::string& statement) {
  try {
    conn.Execute(statement);
  } catch (const db::DbError& e) {
    throw db::DbError(e.Code(), e.Text() + " in: " + statement.substr(0, 200));
  }
}

}  // namespace

void LoadSchema(db::Connection& conn) {
  RegisterPackages();
  std::vector<const SchemaFile*> files;
  for (const auto& f : EmbeddedSchema()) files.push_back(&f);
  // TALVO first: other schemas may refer to its tables.
  std::stable_sort(files.begin(), files.end(), [](const SchemaFile* a, const SchemaFile* b) {
    return std::strcmp(a->schema, "TALVO") == 0 && std::strcmp(b->schema, "TALVO") != 0;
  });
  // Views last: a view may read tables a later file creates (a server checks
  // that when the view is made).
  std::vector<std::string> views;
  for (const SchemaFile* f : files)
    for (std::string& statement : db::SplitSqlScript(f->ddl)) {
      if (IsCreateView(statement)) views.push_back(std::move(statement));
      else RunSchemaStatement(conn, statement);
    }
  for (const std::string& statement : views) RunSchemaStatement(conn, statement);
  InstallServerFunctions(conn);
  InstallChangeLogTriggers(conn);
}

namespace {

// Logins are the cluster's: each test database gives its own a prefix of its name,
// so tests side by side may each make a user "clerk".
std::string LoginPrefixOf(const std::string& database) { return database + "$"; }

// The block that drops the logins and roles made for a test database.
std::string DropRolesSql(const std::string& name) {
  return "DO $$ DECLARE r text; BEGIN FOR r IN SELECT rolname FROM pg_roles WHERE starts_with(rolname, '" +
         LoginPrefixOf(name) + "') LOOP EXECUTE format('DROP ROLE %I', r); END LOOP; END $$";
}

// Drops a test database and the logins and roles made for it.
void DropServerTestDatabase(db::PgConnection& admin, const std::string& name) {
  admin.Execute("DROP DATABASE IF EXISTS " + name);
  // Best effort: a role left over takes no name another database's tests use.
  PQclear(PQexec(admin.Raw(), DropRolesSql(name).c_str()));
}

// The databases this process made on the server: one no session uses any more
// is dropped when the next is made, the rest when the process ends.
struct ServerTestDatabases {
  std::string admin;
  std::vector<std::string> names;
  // Runs at exit, when statics the database layer made after this one (settings, statement
  // caches) are already destroyed: plain libpq only, best effort.
  ~ServerTestDatabases() {
    if (names.empty()) return;
    PGconn* a = PQconnectdb(admin.c_str());
    if (PQstatus(a) == CONNECTION_OK)
      for (const auto& name : names) {
        PQclear(PQexec(a, ("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)").c_str()));
        PQclear(PQexec(a, DropRolesSql(name).c_str()));
      }
    PQfinish(a);
  }
};

// A fresh server database with the schema, copied from a template made once
// per cluster (under a lock: test programs run side by side). The template is
// built under another name and renamed when whole, so none is ever half made.
std::unique_ptr<db::Connection> NewServerTestDatabase(const std::string& admin) {
  auto a = db::PgConnection::Open(admin);
  // Made after the first connection: its clean-up then runs before the TLS library's at exit.
  static ServerTestDatabases made{admin, {}};
  static int counter = 0;
  for (auto it = made.names.begin(); it != made.names.end();) {
    // One a session still uses stays for a later turn (the server would wait for it before refusing).
    if (a->QueryValue("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = :d", {{"d", *it}}).AsInteger() > 0) {
      ++it;
      continue;
    }
    try {
      DropServerTestDatabase(*a, *it);
      it = made.names.erase(it);
    } catch (const db::DbError&) {
      ++it;  // still in use
    }
  }
  const std::string name = "talvo_s" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
  a->QueryValue("SELECT pg_advisory_lock(20268)");
  try {
    if (a->QueryValue("SELECT COUNT(*) FROM pg_database WHERE datname = 'talvo_schema_template'").AsInteger() == 0) {
      a->Execute("DROP DATABASE IF EXISTS talvo_schema_building WITH (FORCE)");
      a->Execute("CREATE DATABASE talvo_schema_building");
      {
        auto building = db::Connection::OpenServer(admin + " dbname=talvo_schema_building");
        building->Server()->InstallServerSupport();
        LoadSchema(*building);
        // As on the embedded back-end, which has no privileges, a login the tests make reads
        // and writes every table; real deployments grant the application role instead.
        PGresult* r = PQexec(building->Server()->Raw(),
            "DO $$ DECLARE s text; BEGIN FOR s IN SELECT nspname FROM pg_namespace WHERE nspname LIKE 'talvo%' LOOP "
            "EXECUTE format('GRANT USAGE ON SCHEMA %I TO PUBLIC', s); "
            "EXECUTE format('GRANT ALL ON ALL TABLES IN SCHEMA %I TO PUBLIC', s); "
            "EXECUTE format('GRANT ALL ON ALL SEQUENCES IN SCHEMA %I TO PUBLIC', s); END LOOP; END $$");
        const bool granted = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!granted) throw std::runtime_error("could not grant the test database's tables to every login");
      }
      a->Execute("ALTER DATABASE talvo_schema_building RENAME TO talvo_schema_template");
    }
    a->Execute("CREATE DATABASE " + name + " TEMPLATE talvo_schema_template");
    a->Execute("ALTER DATABASE " + name + " SET talvo.login_prefix = '" + LoginPrefixOf(name) + "'");
    // As on the embedded back-end, which has no privileges, a login a test makes may do what the
    // test asks of it (make users, grant roles, drop a table); the tests of the server's
    // privileges use databases of their own.
    a->Execute("ALTER DATABASE " + name + " SET talvo.login_attributes = 'SUPERUSER'");
  } catch (...) {
    a->QueryValue("SELECT pg_advisory_unlock(20268)");
    throw;
  }
  a->QueryValue("SELECT pg_advisory_unlock(20268)");
  made.names.push_back(name);
  RegisterPackages();
  return db::Connection::OpenServer(admin + " dbname=" + name);
}

}  // namespace

std::unique_ptr<db::Connection> NewTestDatabase() {
  // TALVO_TEST_BACKEND=postgresql: the tests run on the server named by TALVO_PG (its administrator).
  const char* backend = std::getenv("TALVO_TEST_BACKEND");
  if (backend && std::string(backend) == "postgresql") {
    const char* admin = std::getenv("TALVO_PG");
    if (!admin || !*admin) throw std::runtime_error("TALVO_TEST_BACKEND=postgresql needs TALVO_PG");
    return NewServerTestDatabase(admin);
  }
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
