#include "database/Schema.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>

#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/db/DbError.h"
#include "platform/db/PgCompat.h"
#include "platform/db/PgConnection.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/SqlTrigger.h"

#include "database/ChangeLog.h"
#include "database/TestCache.h"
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
  // that when the view is made); the INSTEAD OF triggers that write a view after it.
  std::vector<std::string> views, viewTriggers;
  for (const SchemaFile* f : files)
    for (std::string& statement : db::SplitSqlScript(f->ddl)) {
      if (IsCreateView(statement)) views.push_back(std::move(statement));
      else if (db::IsCreateTrigger(statement) && db::ParseRowTrigger(statement).timing == "INSTEAD OF")
        viewTriggers.push_back(std::move(statement));
      else RunSchemaStatement(conn, statement);
    }
  for (const std::string& statement : views) RunSchemaStatement(conn, statement);
  for (const std::string& statement : viewTriggers) RunSchemaStatement(conn, statement);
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

// Makes the template database `templateName` once per cluster: the whole schema, then
// whatever `fill` adds, with its logins named by the template's own prefix. Test programs
// run side by side, so the making is serialised by an advisory lock and done under another
// name, renamed when whole: none is ever half made.
void EnsureServerTemplate(db::PgConnection& a, const std::string& admin, const std::string& templateName,
                          const std::function<void(db::Connection&)>& fill) {
  auto exists = [&] {
    return a.QueryValue("SELECT COUNT(*) FROM pg_database WHERE datname = :d", {{"d", templateName}}).AsInteger() > 0;
  };
  if (exists()) return;
  // One lock per template: tests of other templates do not wait for this one's making. The
  // making takes longer than a clerk's lock wait on a busy machine: the wait for it has its own
  // bound, so a test never fails only because another was still making the template.
  const int clerksWait = a.LockTimeout();
  a.SetLockTimeout(600000);
  try {
    a.QueryValue("SELECT pg_advisory_lock(20268, hashtext(:d))", {{"d", templateName}});
  } catch (...) {
    a.SetLockTimeout(clerksWait);
    throw;
  }
  a.SetLockTimeout(clerksWait);
  try {
    if (!exists()) {
      const std::string building = templateName + "_building";
      a.Execute("DROP DATABASE IF EXISTS " + building + " WITH (FORCE)");
      PQclear(PQexec(a.Raw(), DropRolesSql(templateName).c_str()));
      a.Execute("CREATE DATABASE " + building);
      a.Execute("ALTER DATABASE " + building + " SET talvo.login_prefix = '" + LoginPrefixOf(templateName) + "'");
      a.Execute("ALTER DATABASE " + building + " SET talvo.login_attributes = 'SUPERUSER'");
      {
        auto c = db::Connection::OpenServer(admin + " dbname=" + building);
        c->Server()->InstallServerSupport();
        LoadSchema(*c);
        // As on the embedded back-end, which has no privileges, a login the tests make reads
        // and writes every table; real deployments grant the application role instead.
        PGresult* r = PQexec(c->Server()->Raw(),
            "DO $$ DECLARE s text; BEGIN FOR s IN SELECT nspname FROM pg_namespace WHERE nspname LIKE 'talvo%' LOOP "
            "EXECUTE format('GRANT USAGE ON SCHEMA %I TO PUBLIC', s); "
            "EXECUTE format('GRANT ALL ON ALL TABLES IN SCHEMA %I TO PUBLIC', s); "
            "EXECUTE format('GRANT ALL ON ALL SEQUENCES IN SCHEMA %I TO PUBLIC', s); END LOOP; END $$");
        const bool granted = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!granted) throw std::runtime_error("could not grant the test database's tables to every login");
        if (fill) fill(*c);
      }
      a.Execute("ALTER DATABASE " + building + " RESET ALL");
      a.Execute("ALTER DATABASE " + building + " RENAME TO " + templateName);
    }
  } catch (...) {
    a.QueryValue("SELECT pg_advisory_unlock(20268, hashtext(:d))", {{"d", templateName}});
    throw;
  }
  a.QueryValue("SELECT pg_advisory_unlock(20268, hashtext(:d))", {{"d", templateName}});
}

// The logins and roles a template was made with, made again under the copy's prefix (same
// attributes, password verifiers and memberships): logins are the cluster's, so each copy has
// its own and a test may change them without touching another's.
void CopyTemplateLogins(db::PgConnection& a, const std::string& templateName, const std::string& name) {
  const std::string from = LoginPrefixOf(templateName);
  const std::string to = LoginPrefixOf(name);
  // A DO block: the names are taken from the catalog and quoted by format(), never spliced.
  const std::string sql =
      "DO $$ DECLARE r record; BEGIN "
      "FOR r IN SELECT rolname, rolcanlogin, rolsuper, rolinherit, rolpassword FROM pg_authid "
      "WHERE starts_with(rolname, " + std::string("'") + from + "') LOOP "
      "EXECUTE format('CREATE ROLE %I %s %s %s', '" + to + "' || substr(r.rolname, " + std::to_string(from.size() + 1) +
      "), CASE WHEN r.rolcanlogin THEN 'LOGIN' ELSE 'NOLOGIN' END, CASE WHEN r.rolsuper THEN 'SUPERUSER' ELSE '' END, "
      "CASE WHEN r.rolinherit THEN 'INHERIT' ELSE 'NOINHERIT' END); "
      "IF r.rolpassword IS NOT NULL THEN EXECUTE format('ALTER ROLE %I PASSWORD %L', '" + to +
      "' || substr(r.rolname, " + std::to_string(from.size() + 1) + "), r.rolpassword); END IF; "
      "END LOOP; "
      "FOR r IN SELECT g.rolname AS role, u.rolname AS member FROM pg_auth_members m "
      "JOIN pg_roles g ON g.oid = m.roleid JOIN pg_roles u ON u.oid = m.member "
      "WHERE starts_with(g.rolname, '" + from + "') AND starts_with(u.rolname, '" + from + "') LOOP "
      "EXECUTE format('GRANT %I TO %I', '" + to + "' || substr(r.role, " + std::to_string(from.size() + 1) + "), '" +
      to + "' || substr(r.member, " + std::to_string(from.size() + 1) + ")); "
      "END LOOP; END $$";
  // Sent as it stands: the block is the server's own text, with nothing of Oracle's to rewrite.
  PGresult* r = PQexec(a.Raw(), sql.c_str());
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
  const std::string why = ok ? "" : PQresultErrorMessage(r);
  PQclear(r);
  if (!ok) throw std::runtime_error("could not make the test database's logins: " + why);
}

// A name for a template that tells its contents apart: a cluster that outlives a build
// (a developer's) never hands out a template of an older schema.
std::string TemplateName(const std::string& kind, const std::string& contents) {
  uint64_t h = 1469598103934665603ULL;
  auto mix = [&h](const char* text) {
    for (const char* c = text; c && *c; ++c) h = (h ^ static_cast<unsigned char>(*c)) * 1099511628211ULL;
  };
  for (const SchemaFile& f : EmbeddedSchema()) mix(f.ddl);
  // And what the server is given in Oracle's place (DUAL, the catalog views, operators).
  mix(db::PgCompatSql());
  // The template holds the server's functions too: a changed function is a new template.
  for (const ServerFunction& f : ServerFunctions()) {
    mix(f.name);
    mix(f.arguments);
    mix(f.returns);
    mix(f.oracleSql);
    mix(f.plpgsql);
  }
  for (unsigned char c : contents) h = (h ^ c) * 1099511628211ULL;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return "talvo_" + kind + "_" + hex;
}

// A fresh server database copied from a template made once per cluster (see EnsureServerTemplate).
std::unique_ptr<db::Connection> NewServerTestDatabase(const std::string& admin, const std::string& templateName,
                                                      const std::function<void(db::Connection&)>& fill) {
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
  // The process number alone is not enough: numbers come round again, and a test that was
  // killed leaves its database behind.
  static const std::string run = [] {
    std::random_device rd;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", rd());
    return std::string(hex);
  }();
  const std::string name = "talvo_s" + std::to_string(::getpid()) + "_" + run + "_" + std::to_string(++counter);
  RegisterPackages();
  EnsureServerTemplate(*a, admin, templateName, fill);
  // Copies of one template may be made side by side: only the template's own making is serialised.
  // A file copy, not the copy through the write-ahead log: the whole schema is copied for every
  // test, and with the test cluster's fsync off the checkpoints it takes cost little.
  a->Execute("CREATE DATABASE " + name + " TEMPLATE " + templateName + " STRATEGY FILE_COPY");
  made.names.push_back(name);
  a->Execute("ALTER DATABASE " + name + " SET talvo.login_prefix = '" + LoginPrefixOf(name) + "'");
  // As on the embedded back-end, which has no privileges, a login a test makes may do what the
  // test asks of it (make users, grant roles, drop a table); the tests of the server's
  // privileges use databases of their own.
  a->Execute("ALTER DATABASE " + name + " SET talvo.login_attributes = 'SUPERUSER'");
  CopyTemplateLogins(*a, templateName, name);
  auto c = db::Connection::OpenServer(admin + " dbname=" + name);
  HoldTestDay(*c);
  return c;
}

const char* ServerAdmin() {
  const char* admin = std::getenv("TALVO_PG");
  if (!admin || !*admin) throw std::runtime_error("TALVO_TEST_BACKEND=postgresql needs TALVO_PG");
  return admin;
}

std::vector<unsigned char> BuildSchemaImage() {
  auto conn = db::Connection::Create(":memory:");
  LoadSchema(*conn);
  return conn->Image();
}

// The schema on an empty embedded database: built once per build of this library and kept
// in the tests' shared folder (ctest runs every test in a process of its own, and building it
// costs seconds), read once per process.
const std::vector<unsigned char>& SchemaImage() {
  static std::once_flag once;
  static std::vector<unsigned char> image;
  std::call_once(once, [] {
    namespace fs = std::filesystem;
    const fs::path folder = testcache::Folder("schema");
    const std::string key = testcache::BuildKey();
    const fs::path file = folder / (key + ".db");
    testcache::FileLock lock((folder / "lock").string());
    if (!fs::exists(file)) {
      for (const auto& entry : fs::directory_iterator(folder))  // an older build's image
        if (entry.path().filename() != "lock") fs::remove(entry.path());
      image = BuildSchemaImage();
      const fs::path part = folder / (key + ".part");
      {
        std::ofstream out(part, std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        if (!out) throw std::runtime_error("could not write " + part.string());
      }
      fs::rename(part, file);
      return;
    }
    std::ifstream in(file, std::ios::binary);
    image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (image.empty()) throw std::runtime_error("could not read " + file.string());
  });
  return image;
}

}  // namespace

std::unique_ptr<db::Connection> NewServerSessionOn(db::Connection& session) {
  const std::string name = session.QueryValue("SELECT CURRENT_DATABASE() FROM DUAL").AsString();
  if (name.rfind("talvo_", 0) != 0) throw std::runtime_error("not a test database: " + name);
  return db::Connection::OpenServer(std::string(ServerAdmin()) + " dbname=" + name);
}

void HoldTestDay(db::Connection& session) {
  const double agora = session.SysDate(), limite = std::floor(agora) + 1 - 10.0 / 1440;
  // Moved from where the session's clock already is: a session held once and held again (a
  // test database the test holds itself) keeps its day.
  if (agora > limite) session.SetClockOffset(session.ClockOffset() + limite - agora);
}

bool TestsOnServer() {
  const char* backend = std::getenv("TALVO_TEST_BACKEND");
  return backend && std::string(backend) == "postgresql";
}

std::unique_ptr<db::Connection> NewTestDatabase() {
  // TALVO_TEST_BACKEND=postgresql: the tests run on the server named by TALVO_PG (its administrator).
  if (TestsOnServer()) {
    return NewServerTestDatabase(ServerAdmin(), TemplateName("schema", ""), {});
  }
  RegisterPackages();
  auto c = db::Connection::FromImage(SchemaImage());
  HoldTestDay(*c);
  return c;
}

std::unique_ptr<db::Connection> NewTestDatabaseFile(const std::string& path) {
  if (std::filesystem::exists(path)) throw std::runtime_error("the file already exists: " + path);
  const std::vector<unsigned char>& image = SchemaImage();
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    if (!out) throw std::runtime_error("could not write " + path);
  }
  // A database file made by Create is in WAL mode, so a second connection reads while the
  // first writes: the copy of the memory image is put in the same mode.
  sqlite3* raw = nullptr;
  const bool wal = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                   sqlite3_exec(raw, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(raw);
  if (!wal) throw std::runtime_error("could not open " + path);
  RegisterPackages();
  auto c = db::Connection::OpenFile(path);
  HoldTestDay(*c);
  return c;
}

std::unique_ptr<db::Connection> NewServerTestDatabaseFrom(const std::string& kind, const std::string& contents,
                                                          const std::function<void(db::Connection&)>& fill) {
  return NewServerTestDatabase(ServerAdmin(), TemplateName(kind, contents), fill);
}

}  // namespace database
