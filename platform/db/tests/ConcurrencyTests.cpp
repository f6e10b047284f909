// Several sessions on one database file, as several workstations on one
// Oracle database: locks fail as Oracle's do, a transaction that has read
// can always write, sequence numbers are handed out once.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "platform/db/Connection.h"
#include "platform/db/tests/TempDatabase.h"

using namespace db;
using db::testing::ErrorCode;
using db::testing::TempFile;

namespace {

const char* kSchema = R"(
CREATE TABLE TALVO.ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40));
CREATE SEQUENCE TALVO.SEQ_NOTA START WITH 1 INCREMENT BY 1;
)";

struct TwoSessions {
  TempFile file;
  std::unique_ptr<Connection> a, b;
  TwoSessions() {
    a = Connection::Create(file.str());
    a->ExecuteScript(kSchema);
    b = Connection::OpenFile(file.str());
  }
};

}  // namespace

TEST(Concurrency, LocksHeldByAnotherSessionFailWithResourceBusy) {
  TwoSessions s;
  s.b->SetLockTimeout(150);
  s.a->StartTransaction();
  s.a->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (1, 'A')");
  // NOWAIT fails at once; a plain FOR UPDATE, LOCK TABLE, a transaction and a
  // busy writer wait the session's bounded time, then fail the same way.
  for (const char* sql : {"SELECT * FROM TALVO.ITEM FOR UPDATE NOWAIT", "SELECT * FROM TALVO.ITEM FOR UPDATE",
                          "SELECT * FROM TALVO.ITEM WHERE ID = 1 FOR UPDATE WAIT 0",
                          "LOCK TABLE TALVO.ITEM IN EXCLUSIVE MODE NOWAIT", "LOCK TABLE TALVO.ITEM IN EXCLUSIVE MODE",
                          "INSERT INTO TALVO.ITEM (ID, NOME) VALUES (2, 'B')"})
    EXPECT_EQ(ErrorCode([&] { s.b->Execute(sql); }), 54) << sql;
  EXPECT_EQ(ErrorCode([&] { s.b->StartTransaction(); }), 54);
  EXPECT_FALSE(s.b->InTransaction());
  // Reading goes on meanwhile, and sees only what was committed.
  EXPECT_EQ(s.b->QueryValue("SELECT COUNT(*) FROM TALVO.ITEM").AsInteger(), 0);
  s.a->Commit();
  EXPECT_EQ(ErrorCode([&] { s.b->Execute("SELECT * FROM TALVO.ITEM FOR UPDATE NOWAIT"); }), 0);
}

TEST(Concurrency, ATransactionThatHasReadCanAlwaysWrite) {
  TwoSessions s;
  s.a->SetLockTimeout(5000);
  s.b->SetLockTimeout(5000);
  s.a->StartTransaction();
  EXPECT_EQ(s.a->QueryValue("SELECT COUNT(*) FROM TALVO.ITEM").AsInteger(), 0);
  // Another session's write waits for this transaction instead of making its snapshot stale.
  std::thread other([&] { s.b->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (2, 'B')"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(ErrorCode([&] { s.a->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (1, 'A')"); }), 0);
  s.a->Commit();
  other.join();
  EXPECT_EQ(s.b->QueryValue("SELECT COUNT(*) FROM TALVO.ITEM").AsInteger(), 2);
}

TEST(Concurrency, SequenceNumbersAreNeverHandedOutTwice) {
  TwoSessions s;
  // A number taken in a transaction that rolls back is gone, for this session and the others.
  s.a->StartTransaction();
  const int64_t first = s.a->NextVal("TALVO.SEQ_NOTA");
  s.a->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (1, 'A')");
  s.a->Rollback();
  EXPECT_GT(s.a->QueryValue("SELECT TALVO.SEQ_NOTA.NEXTVAL FROM DUAL").AsInteger(), first);
  EXPECT_GT(s.b->NextVal("TALVO.SEQ_NOTA"), first + 1);
  // Taking a number commits nothing of the caller's pending work.
  s.a->StartTransaction();
  s.a->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (5, 'pendente')");
  s.a->NextVal("TALVO.SEQ_NOTA");
  s.a->Rollback();
  EXPECT_EQ(s.b->QueryValue("SELECT COUNT(*) FROM TALVO.ITEM").AsInteger(), 0);
  // Two NEXTVALs in one row are one number.
  s.a->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (TALVO.SEQ_NOTA.NEXTVAL, TALVO.SEQ_NOTA.NEXTVAL)");
  EXPECT_EQ(s.a->QueryValue("SELECT COUNT(*) FROM TALVO.ITEM WHERE ID = TO_NUMBER(NOME)").AsInteger(), 1);
  // A reopened file goes on from where the sessions stopped.
  const int64_t last = s.b->NextVal("TALVO.SEQ_NOTA");
  s.b.reset();
  s.b = Connection::OpenFile(s.file.str());
  EXPECT_EQ(s.b->NextVal("TALVO.SEQ_NOTA"), last + 1);
}

TEST(Concurrency, TwoSessionsTakingNumbersInParallelGetDistinctOnes) {
  TwoSessions s;
  std::vector<int64_t> fromA, fromB;
  auto take = [](Connection& c, std::vector<int64_t>& out) {
    for (int i = 0; i < 500; ++i) out.push_back(c.QueryValue("SELECT TALVO.SEQ_NOTA.NEXTVAL FROM DUAL").AsInteger());
  };
  std::thread ta(take, std::ref(*s.a), std::ref(fromA));
  std::thread tb(take, std::ref(*s.b), std::ref(fromB));
  ta.join();
  tb.join();
  std::set<int64_t> all(fromA.begin(), fromA.end());
  all.insert(fromB.begin(), fromB.end());
  EXPECT_EQ(all.size(), 1000u);
}

TEST(Concurrency, ADatabaseMadeAgainDoesNotInheritTheOldNumbers) {
  TempFile f;
  {
    auto c = Connection::Create(f.str());
    c->ExecuteScript(kSchema);
    for (int i = 0; i < 5; ++i) c->NextVal("TALVO.SEQ_NOTA");
  }
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(f.str() + suffix);
  auto c = Connection::Create(f.str());
  c->ExecuteScript(kSchema);
  EXPECT_EQ(c->NextVal("TALVO.SEQ_NOTA"), 1);
}
