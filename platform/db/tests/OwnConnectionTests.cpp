// Work committed on a connection of its own beside the host's session: on an
// embedded database it waits, in order, for the host's write transaction to
// end and outlives its rollback; on the server it commits at once, seen by
// other sessions while the host's transaction is still open.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/db/OwnConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"
#include "platform/db/tests/PgTestServer.h"
#include "platform/db/tests/TempDatabase.h"

using namespace db;
using db::testing::ErrorCode;
using db::testing::PgTestDatabase;
using db::testing::TempFile;

namespace {

const char* kSchema = "CREATE TABLE TALVO.LINHA (ID NUMBER(10) PRIMARY KEY, ORIGEM VARCHAR2(20));";

int64_t Count(Connection& c, const std::string& where = "1 = 1") {
  return c.QueryValue("SELECT COUNT(*) FROM TALVO.LINHA WHERE " + where).AsInteger();
}

// Writes the next id after the highest, so the ids tell the order the work ran in.
std::function<void(Connection&)> Next(const std::string& origem) {
  return [origem](Connection& c) {
    c.ExecuteWith("INSERT INTO TALVO.LINHA (ID, ORIGEM) SELECT NVL(MAX(ID), 0) + 1, :o FROM TALVO.LINHA",
                  {{"o", origem}});
  };
}

std::string Origins(Connection& c) {
  std::string r;
  Statement s = c.Prepare("SELECT ORIGEM FROM TALVO.LINHA ORDER BY ID");
  while (s.Step()) r += (r.empty() ? "" : " ") + s.Column(0).AsString();
  return r;
}

struct FileDesk {
  TempFile file;
  std::unique_ptr<Connection> host;
  FileDesk() {
    host = Connection::Create(file.str());
    host->ExecuteScript(kSchema);
  }
};

}  // namespace

TEST(OwnConnection, OnAFileTheWorkWaitsInOrderForTheHostsTransactionAndOutlivesItsRollback) {
  FileDesk d;
  std::vector<std::string> failures;
  OwnConnectionSetup setup;
  setup.onDeferredFailure = [&](const std::string& m) { failures.push_back(m); };
  OwnConnection own(*d.host, setup);

  d.host->StartTransaction();
  Next("host")(*d.host);
  EXPECT_TRUE(own.WouldWait());
  own.Run(Next("log1"));
  own.Run([](Connection& c) {
    Next("falha")(c);
    throw std::runtime_error("recusado");
  });
  own.Run(Next("log2"));
  // Nothing written yet: the host's transaction holds the write lock.
  EXPECT_EQ(d.host->PendingAfterTransaction(), 3u);
  EXPECT_EQ(Origins(*d.host), "host");
  d.host->Rollback();
  // The host's row is gone; the work ran after it, in order, the failed one undone and told.
  EXPECT_EQ(Origins(*d.host), "log1 log2");
  EXPECT_EQ(failures, std::vector<std::string>{"recusado"});
  EXPECT_FALSE(d.host->InTransaction());

  // After a commit too, and at once without a transaction; a failure at once reaches the caller.
  d.host->StartTransaction();
  own.Run(Next("log3"));
  Next("host2")(*d.host);
  d.host->Commit();
  EXPECT_EQ(Origins(*d.host), "log1 log2 host2 log3");
  EXPECT_FALSE(own.WouldWait());
  own.Run(Next("log4"));
  EXPECT_EQ(Count(*d.host, "ORIGEM = 'log4'"), 1);
  EXPECT_THROW(own.Run([](Connection& c) {
                 Next("x")(c);
                 throw std::runtime_error("de novo");
               }),
               std::runtime_error);
  EXPECT_EQ(Count(*d.host, "ORIGEM = 'x'"), 0);
  EXPECT_EQ(failures.size(), 1u);
}

TEST(OwnConnection, WorkQueuedByAnObjectThatWentRunsWhenTheHostClosesWithItsTransactionOpen) {
  TempFile file;
  {
    auto host = Connection::Create(file.str());
    host->ExecuteScript(kSchema);
    host->StartTransaction();
    Next("host")(*host);
    {
      OwnConnection own(*host, {});
      own.Run(Next("log"));
    }
  }
  auto again = Connection::OpenFile(file.str());
  EXPECT_EQ(Origins(*again), "log");
}

TEST(OwnConnection, TheSecondSessionLogsInWithTheParametersTakesTheRoleAndRunsTheSteps) {
  FileDesk d;
  d.host->CreateUser("caixa", "s3nha");
  d.host->CreateRole("TALVO_USER", "papel-do-app");
  d.host->GrantRole("TALVO_USER", "CAIXA");
  RegisterRoutine("TEST_OWN.PKG.MARCA", RoutineKind::Procedure, [](Connection& s, std::vector<Value>& args) {
    s.SetPackageState("TEST_OWN.MARCA", Value(s.PackageState("TEST_OWN.MARCA").AsString() + args.at(0).AsString()));
    return Value();
  });
  ::setenv("TALVO_ROLE_PASSWORD", "papel-do-app", 1);
  d.host->SetClockOffset(2);

  OwnConnectionSetup setup;
  setup.user = "caixa";
  setup.password = "s3nha";
  setup.role = "TALVO_USER";
  setup.steps = {{"BEGIN TEST_OWN.PKG.MARCA(:v); END;", {{"v", "a"}}},
                 {"BEGIN TEST_OWN.PKG.MARCA(:v); END;", {{"v", "b"}}}};
  OwnConnection own(*d.host, setup);
  Connection& s = own.Session();
  EXPECT_NE(&s, d.host.get());
  EXPECT_EQ(s.SessionUser(), "CAIXA");
  EXPECT_EQ(s.ActiveRoles(), std::vector<std::string>{"TALVO_USER"});
  EXPECT_EQ(s.PackageState("TEST_OWN.MARCA").AsString(), "ab");
  EXPECT_NEAR(s.SysDate(), d.host->SysDate(), 0.001);  // the host's clock

  // A wrong role password (a deployment setting) or login refuses the session; the text names neither.
  ::setenv("TALVO_ROLE_PASSWORD", "outro", 1);
  OwnConnection wrongRole(*d.host, setup);
  EXPECT_NE(ErrorCode([&] { wrongRole.Session(); }), 0);
  ::unsetenv("TALVO_ROLE_PASSWORD");
  setup.password = "errada";
  setup.role.clear();
  OwnConnection wrongLogin(*d.host, setup);
  try {
    wrongLogin.Run(Next("x"));
    FAIL() << "a wrong password logged in";
  } catch (const DbError& e) {
    EXPECT_EQ(e.Code(), 1017);
    EXPECT_EQ(std::string(e.what()).find("errada"), std::string::npos);
  }
  EXPECT_EQ(Count(*d.host), 0);
}

TEST(OwnConnection, AnInMemoryDatabaseRunsTheWorkOnTheHostsSessionAfterItsTransaction) {
  auto host = Connection::Create(":memory:");
  host->ExecuteScript(kSchema);
  EXPECT_FALSE(host->CanOpenAnother());
  EXPECT_EQ(ErrorCode([&] { host->OpenAnother("", ""); }), 12154);
  OwnConnection own(*host, {});
  EXPECT_EQ(&own.Session(), host.get());
  host->StartTransaction();
  Next("host")(*host);
  own.Run(Next("log1"));
  own.Run(Next("log2"));
  EXPECT_EQ(Origins(*host), "host");
  host->Rollback();
  EXPECT_EQ(Origins(*host), "log1 log2");
  own.Run(Next("log3"));
  EXPECT_EQ(Origins(*host), "log1 log2 log3");
}

TEST(OwnConnection, OnTheServerTheWorkCommitsAtOnceWhileTheHostsTransactionIsOpen) {
  TALVO_REQUIRE_SERVER();
  PgTestDatabase database;
  database.Admin()->ExecuteScript(kSchema);
  auto host = Connection::OpenServer(database.conninfo);
  auto other = Connection::OpenServer(database.conninfo);
  host->SetClockOffset(-1);
  OwnConnection own(*host, {});
  EXPECT_NE(&own.Session(), host.get());
  EXPECT_NEAR(own.Session().SysDate(), host->SysDate(), 0.001);

  host->StartTransaction();
  host->Execute("INSERT INTO TALVO.LINHA (ID, ORIGEM) VALUES (100, 'host')");
  EXPECT_FALSE(own.WouldWait());
  own.Run(Next("log1"));
  EXPECT_EQ(Origins(*other), "log1");  // committed already, the host's row not
  EXPECT_THROW(own.Run([](Connection& c) {
                 Next("falha")(c);
                 throw std::runtime_error("recusado");
               }),
               std::runtime_error);
  host->Rollback();
  EXPECT_EQ(Origins(*other), "log1");
  EXPECT_EQ(host->PendingAfterTransaction(), 0u);
}
