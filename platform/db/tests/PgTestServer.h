#pragma once
// The PostgreSQL cluster the server back-end's tests run on: scripts/test
// starts a throwaway one and names it in TALVO_PG (a libpq connection string
// of its administrator; the password is in PGPASSFILE). Those tests run in the
// server pass (TALVO_TEST_BACKEND=postgresql, the "server." tests of ctest) and
// skip in the embedded one, so none of them runs twice. Each test gets a database of its own, copied from a
// template that holds the schemas and the Oracle-compatibility support.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "platform/db/PgConnection.h"

namespace db::testing {

inline std::string ServerConninfo() {
  const char* v = std::getenv("TALVO_PG");
  return v ? v : "";
}

inline bool ServerPass() {
  const char* v = std::getenv("TALVO_TEST_BACKEND");
  return v && std::string(v) == "postgresql";
}

#define TALVO_REQUIRE_SERVER()                                                                       \
  do {                                                                                               \
    if (!db::testing::ServerPass()) GTEST_SKIP() << "a server test: it runs in the server pass";     \
    if (db::testing::ServerConninfo().empty()) GTEST_FAIL() << "the server pass needs TALVO_PG";      \
  } while (0)

struct PgTestDatabase {
  std::string name;
  std::string conninfo;  // of the administrator, on this database

  PgTestDatabase() {
    static std::atomic<int> counter{0};
    // The process number alone is not enough: numbers come round again, and a test that was
    // killed leaves its database behind.
    static const unsigned run = std::random_device{}();
    name = "talvo_t" + std::to_string(::getpid()) + "_" + std::to_string(run) + "_" + std::to_string(++counter);
    auto admin = PgConnection::Open(ServerConninfo());
    admin->QueryValue("SELECT pg_advisory_lock(20267)");
    try {
      if (admin->QueryValue("SELECT COUNT(*) FROM pg_database WHERE datname = 'talvo_template'").AsInteger() == 0) {
        admin->Execute("CREATE DATABASE talvo_template");
        try {
          PgConnection::Open(ServerConninfo() + " dbname=talvo_template")->InstallServerSupport();
        } catch (...) {
          admin->Execute("DROP DATABASE talvo_template");  // never a template the next test takes for ready
          throw;
        }
      }
      admin->Execute("CREATE DATABASE " + name + " TEMPLATE talvo_template");
    } catch (...) {
      admin->QueryValue("SELECT pg_advisory_unlock(20267)");
      throw;
    }
    admin->QueryValue("SELECT pg_advisory_unlock(20267)");
    conninfo = ServerConninfo() + " dbname=" + name;
  }
  ~PgTestDatabase() {
    try {
      PgConnection::Open(ServerConninfo())->Execute("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    } catch (const std::exception&) {
    }
  }
  std::unique_ptr<PgConnection> Admin() const { return PgConnection::Open(conninfo); }
};

}  // namespace db::testing
