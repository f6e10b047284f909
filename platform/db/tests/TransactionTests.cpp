// Transactions as Oracle keeps them: a transaction the database ended by
// itself is never mistaken for an open one, a failing statement undoes only
// itself, savepoints never open a transaction behind the session's back.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/tests/TempDatabase.h"

using namespace db;
using db::testing::ErrorCode;
using db::testing::TempFile;

namespace {

const char* kSchema = R"(
CREATE TABLE TALVO.ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(2000));
CREATE TABLE TALVO.PAI (ID NUMBER(10) PRIMARY KEY);
CREATE TABLE TALVO.FILHO (ID NUMBER(10) PRIMARY KEY, ID_PAI NUMBER(10) REFERENCES TALVO.PAI (ID));
)";

std::unique_ptr<Connection> Fresh() {
  auto c = Connection::Create(":memory:");
  c->ExecuteScript(kSchema);
  return c;
}

int64_t Count(Connection& c, const std::string& sql) { return c.QueryValue(sql).AsInteger(); }

}  // namespace

TEST(Transactions, DiskFullEndsTheTransactionAndTheSessionSaysSoUntilRolledBack) {
  TempFile f;
  auto c = Connection::Create(f.str());
  c->ExecuteScript(kSchema);
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (1, 'antes')");
  // A tiny page cache and a page limit: the transaction spills to the file and the file cannot grow.
  sqlite3* raw = c->Raw();
  // A table without checks or triggers: a single-row insert then runs without a statement
  // journal, and SQLite answers a full disk by rolling the whole transaction back.
  ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE \"TALVO.BRUTO\"(ID INTEGER, NOME TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw, "PRAGMA cache_size = 2", nullptr, nullptr, nullptr), SQLITE_OK);
  const int64_t pages = c->QueryValue("SELECT page_count FROM pragma_page_count").AsInteger();
  ASSERT_EQ(sqlite3_exec(raw, ("PRAGMA max_page_count = " + std::to_string(pages + 3)).c_str(), nullptr, nullptr, nullptr),
            SQLITE_OK);

  c->StartTransaction();
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (2, 'pendente')");
  const std::string big(1900, 'x');
  int failedWith = 0;
  for (int id = 100; id < 400 && !failedWith; ++id)
    failedWith = ErrorCode([&] { c->ExecuteWith("INSERT INTO TALVO.BRUTO (ID, NOME) VALUES (:id, :n)", {{"id", id}, {"n", big}}); });
  ASSERT_EQ(failedWith, 1653) << "the page limit never stopped the inserts";

  ASSERT_TRUE(c->TransactionFailed()) << "SQLite kept the transaction: the test does not show the fault";
  // Every statement is refused, with a message that says what to do; Commit too.
  EXPECT_EQ(ErrorCode([&] { c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (3, 'sozinho')"); }), 2091);
  EXPECT_EQ(ErrorCode([&] { c->QueryValue("SELECT COUNT(*) FROM TALVO.ITEM"); }), 2091);
  EXPECT_EQ(ErrorCode([&] { c->Commit(); }), 2091);
  EXPECT_TRUE(c->InTransaction());
  c->Rollback();
  EXPECT_FALSE(c->InTransaction());
  EXPECT_FALSE(c->TransactionFailed());
  sqlite3_exec(raw, "PRAGMA max_page_count = 1000000", nullptr, nullptr, nullptr);
  // Nothing of the transaction was committed, neither before nor after the failure.
  EXPECT_EQ(Count(*c, "SELECT COUNT(*) FROM TALVO.ITEM"), 1);
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (4, 'depois')");
  EXPECT_EQ(Count(*c, "SELECT COUNT(*) FROM TALVO.ITEM"), 2);
}

TEST(Transactions, AStatementThatEndsTheTransactionLeavesTheSessionRefusingWork) {
  // ON CONFLICT ROLLBACK makes SQLite roll the whole transaction back, as it does on some I/O errors.
  auto c = Fresh();
  c->StartTransaction();
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (1, 'pendente')");
  EXPECT_EQ(ErrorCode([&] { c->Execute("INSERT OR ROLLBACK INTO TALVO.ITEM (ID, NOME) VALUES (1, 'repetido')"); }), 1);
  EXPECT_TRUE(c->TransactionFailed());
  EXPECT_EQ(ErrorCode([&] { c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (2, 'sozinho')"); }), 2091);
  // Nothing may start a transaction of its own behind the failed one, nor end it but a rollback.
  static bool blockRan;  // the registry outlives the test
  blockRan = false;
  RegisterRoutine("TEST.PKG.MARCA", RoutineKind::Procedure, [](Connection&, std::vector<Value>&) {
    blockRan = true;
    return Value();
  });
  for (const char* sql : {"COMMIT", "COMMIT WORK", "SAVEPOINT S", "ROLLBACK TO SAVEPOINT S", "RELEASE SAVEPOINT S",
                          "LOCK TABLE TALVO.ITEM IN EXCLUSIVE MODE", "SELECT ID FROM TALVO.ITEM FOR UPDATE",
                          "BEGIN TEST.PKG.MARCA; END;", "CREATE TABLE TALVO.OUTRA (ID NUMBER(10))"})
    EXPECT_EQ(ErrorCode([&] { c->Execute(sql); }), 2091) << sql;
  EXPECT_FALSE(blockRan);
  EXPECT_THROW(c->StartTransaction(), std::logic_error) << "the failed transaction is still the session's";
  EXPECT_TRUE(c->TransactionFailed());
  c->Execute("ROLLBACK");  // as SQL: allowed, and the caller's transaction goes on
  EXPECT_TRUE(c->InTransaction());
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (5, 'nova')");
  c->Commit();
  EXPECT_EQ(Count(*c, "SELECT COUNT(*) FROM TALVO.ITEM"), 1);
}

// A routine that swallows the error which ended the transaction cannot commit its way past it.
TEST(Transactions, ARoutineCommittingAfterTheDatabaseEndedTheTransactionIsRefused) {
  RegisterRoutine("TEST.PKG.ENGOLE_E_COMITA", RoutineKind::Procedure, [](Connection& s, std::vector<Value>&) {
    try {
      s.Execute("INSERT OR ROLLBACK INTO TALVO.ITEM (ID, NOME) VALUES (1, 'repetido')");
    } catch (const DbError&) {
    }
    s.CommitWork();  // as a routine that logs the error and commits would
    return Value();
  });
  auto c = Fresh();
  c->StartTransaction();
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (1, 'pendente')");
  EXPECT_EQ(ErrorCode([&] { c->Execute("BEGIN TEST.PKG.ENGOLE_E_COMITA; END;"); }), 2091);
  EXPECT_TRUE(c->TransactionFailed());
  c->Rollback();
  EXPECT_EQ(Count(*c, "SELECT COUNT(*) FROM TALVO.ITEM"), 0);
}

// ROLLBACK sent as SQL undoes the work; the caller's transaction stays open until the
// caller ends it with Commit or Rollback.
TEST(Transactions, ARollbackSentAsSqlUndoesTheWorkAndTheTransactionGoesOn) {
  for (const char* rollback : {"ROLLBACK", "rollback work", "ROLLBACK;"}) {
    auto c = Fresh();
    c->StartTransaction();
    c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (1, 'desfeito')");
    c->Execute(rollback);
    EXPECT_TRUE(c->InTransaction()) << rollback;
    EXPECT_EQ(Count(*c, "SELECT COUNT(*) FROM TALVO.ITEM"), 0) << rollback;
    // The next statement belongs to the transaction: the session's Rollback takes it back too.
    c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (2, 'na mesma')");
    c->Rollback();
    EXPECT_EQ(Count(*c, "SELECT COUNT(*) FROM TALVO.ITEM"), 0) << rollback;
  }

  auto c = Fresh();
  // Outside a transaction there is nothing to undo, and none is opened.
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (3, 'gravado')");
  c->Execute("ROLLBACK");
  EXPECT_FALSE(c->InTransaction());
  // A transaction that a SAVEPOINT opened ends with it, as in SQLite.
  c->Execute("SAVEPOINT S");
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (4, 'desfeito')");
  c->Execute("ROLLBACK");
  EXPECT_FALSE(c->InTransaction());
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (5, 'gravado')");
  c->Rollback();
  EXPECT_EQ(Count(*c, "SELECT ID FROM TALVO.ITEM WHERE ID <> 3"), 5);
  EXPECT_EQ(Count(*c, "SELECT COUNT(*) FROM TALVO.ITEM"), 2);
}

// COMMIT or ROLLBACK sent as SQL ends the database's transaction and begins the next at once;
// another session can take the write lock in between. The session then says so until rolled back.
TEST(Transactions, WhenTheNextTransactionCannotBeginTheSessionRefusesWorkUntilRolledBack) {
  const struct {
    const char* sql;
    int64_t kept;  // rows of the transaction that stay
  } cases[] = {{"ROLLBACK", 0}, {"COMMIT", 1}};
  for (const auto& k : cases) {
    // The other session begins its write exactly when this one starts its next transaction.
    struct Race {
      sqlite3* other = nullptr;
      bool armed = false;
    } race;  // outlives the sessions that call it
    TempFile f;
    auto a = Connection::Create(f.str());
    a->ExecuteScript(kSchema);
    auto b = Connection::OpenFile(f.str());
    race.other = b->Raw();
    a->SetLockTimeout(0);
    sqlite3_trace_v2(
        a->Raw(), SQLITE_TRACE_STMT,
        [](unsigned, void* ctx, void* stmt, void*) {
          auto* r = static_cast<Race*>(ctx);
          if (r->armed && std::string(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt))) == "BEGIN IMMEDIATE") {
            r->armed = false;
            sqlite3_exec(r->other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
          }
          return 0;
        },
        &race);

    a->StartTransaction();
    a->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (1, 'pendente')");
    race.armed = true;
    EXPECT_EQ(ErrorCode([&] { a->Execute(k.sql); }), 54) << k.sql;
    ASSERT_FALSE(sqlite3_get_autocommit(b->Raw())) << "the other session never took the lock: " << k.sql;
    EXPECT_TRUE(a->InTransaction()) << k.sql;
    EXPECT_TRUE(a->TransactionFailed()) << k.sql;
    EXPECT_EQ(ErrorCode([&] { a->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (2, 'sozinho')"); }), 2091) << k.sql;
    EXPECT_EQ(ErrorCode([&] { a->Commit(); }), 2091) << k.sql;
    sqlite3_exec(b->Raw(), "ROLLBACK", nullptr, nullptr, nullptr);
    a->Rollback();
    EXPECT_FALSE(a->TransactionFailed()) << k.sql;
    EXPECT_EQ(Count(*a, "SELECT COUNT(*) FROM TALVO.ITEM"), k.kept) << k.sql;
    a->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (3, 'depois')");
    EXPECT_EQ(Count(*b, "SELECT COUNT(*) FROM TALVO.ITEM"), k.kept + 1) << k.sql;
  }
}

TEST(Transactions, AFailingStatementUndoesOnlyItself) {
  auto c = Fresh();
  c->Execute("INSERT INTO TALVO.PAI (ID) VALUES (1)");
  RegisterRoutine("TEST.PKG.DOIS_E_FALHA", RoutineKind::Procedure, [](Connection& s, std::vector<Value>&) -> Value {
    s.Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (20, 'do bloco')");
    s.Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (21, 'do bloco')");
    RaiseApplicationError(20001, "recusado");
  });

  c->StartTransaction();
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (1, 'primeiro')");
  // A plain insert, a block dispatched to a routine, a child without parent: each fails alone.
  EXPECT_EQ(ErrorCode([&] { c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) SELECT ID, 'x' FROM TALVO.PAI UNION ALL SELECT 1, 'y' FROM DUAL"); }), 1);
  EXPECT_EQ(ErrorCode([&] { c->Execute("BEGIN TEST.PKG.DOIS_E_FALHA; END;"); }), 20001);
  EXPECT_EQ(ErrorCode([&] { c->Execute("INSERT INTO TALVO.FILHO (ID, ID_PAI) VALUES (1, 99)"); }), 2291);
  EXPECT_FALSE(c->TransactionFailed());
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (2, 'segundo')");
  c->Commit();
  EXPECT_EQ(Count(*c, "SELECT COUNT(*) FROM TALVO.ITEM"), 2);
  EXPECT_EQ(Count(*c, "SELECT COUNT(*) FROM TALVO.ITEM WHERE ID IN (20, 21)"), 0);

  // Outside a transaction a failing block leaves nothing behind either.
  EXPECT_EQ(ErrorCode([&] { c->Execute("BEGIN TEST.PKG.DOIS_E_FALHA; END;"); }), 20001);
  EXPECT_EQ(Count(*c, "SELECT COUNT(*) FROM TALVO.ITEM WHERE ID IN (20, 21)"), 0);
  EXPECT_FALSE(c->InTransaction());
}

TEST(Transactions, AnUpdateObjectThatHitsTheWrongNumberOfRowsUndoesItsStatement) {
  auto c = Fresh();
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (1, 'a')");
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (2, 'a')");
  Database database;
  database.AttachHandle(c.get());
  Query q(&database);
  q.SQL().Add("SELECT ID, NOME FROM TALVO.ITEM WHERE ID = 1");
  UpdateSQL upd;
  // A careless modify statement that touches every row with the old name.
  upd.ModifySQL.Add("UPDATE TALVO.ITEM SET NOME = :NOME WHERE NOME = :OLD_NOME");
  q.SetUpdateObject(&upd);
  q.SetCachedUpdates(true);
  q.Open();
  database.StartTransaction();
  q.Edit();
  q.FieldByName("NOME").SetAsString("b");
  q.Post();
  EXPECT_THROW(q.ApplyUpdates(), std::exception);
  EXPECT_FALSE(c->TransactionFailed());
  database.Commit();
  EXPECT_EQ(Count(*c, "SELECT COUNT(*) FROM TALVO.ITEM WHERE NOME = 'a'"), 2);
}

TEST(Transactions, SavepointsNeverOpenATransactionTheSessionDoesNotKnow) {
  auto c = Fresh();
  // A savepoint outside a transaction starts the session's transaction: Commit keeps the work.
  c->Execute("SAVEPOINT ANTES");
  EXPECT_TRUE(c->InTransaction());
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (1, 'guardado')");
  c->Commit();
  EXPECT_FALSE(c->InTransaction());
  EXPECT_EQ(Count(*c, "SELECT COUNT(*) FROM TALVO.ITEM"), 1);

  // ... releasing the savepoint that opened it commits, as SQLite does.
  c->Execute("SAVEPOINT LOG");
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (2, 'log')");
  c->Execute("RELEASE SAVEPOINT LOG");
  EXPECT_FALSE(c->InTransaction());

  // ... and StartTransaction takes over the transaction it opened.
  c->Execute("SAVEPOINT X");
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (3, 'tomado')");
  c->StartTransaction();
  c->Rollback();
  EXPECT_EQ(Count(*c, "SELECT COUNT(*) FROM TALVO.ITEM"), 2);

  // Inside a transaction: ROLLBACK TO undoes back to the savepoint only.
  c->StartTransaction();
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (4, 'fica')");
  c->Execute("SAVEPOINT MEIO");
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (5, 'sai')");
  c->Execute("ROLLBACK TO SAVEPOINT MEIO");
  c->Commit();
  EXPECT_EQ(Count(*c, "SELECT COUNT(*) FROM TALVO.ITEM WHERE ID IN (4, 5)"), 1);
  EXPECT_EQ(ErrorCode([&] { c->Execute("ROLLBACK TO SAVEPOINT NENHUM"); }), 1086);
}

TEST(Transactions, DeletingAParentWithChildrenIsChildRecordFound) {
  auto c = Fresh();
  c->Execute("INSERT INTO TALVO.PAI (ID) VALUES (1)");
  c->Execute("INSERT INTO TALVO.FILHO (ID, ID_PAI) VALUES (1, 1)");
  EXPECT_EQ(ErrorCode([&] { c->Execute("DELETE TALVO.PAI WHERE ID = 1"); }), 2292);
  EXPECT_EQ(ErrorCode([&] { c->Execute("INSERT INTO TALVO.FILHO (ID, ID_PAI) VALUES (2, 7)"); }), 2291);
}

TEST(Transactions, SecretsStayOutOfTraceAndMessages) {
  auto c = Fresh();
  c->CreateUser("clerk", "pw");
  c->Login("clerk", "pw");
  c->CreateRole("TALVO_USER", "senha com espaco");
  c->GrantRole("TALVO_USER", "clerk");
  std::vector<std::string> traced;
  c->Trace = [&](std::string_view sql) { traced.emplace_back(sql); };
  c->Execute("SET ROLE TALVO_USER IDENTIFIED BY \"senha com espaco\"");
  ASSERT_EQ(traced.size(), 1u);
  EXPECT_EQ(traced[0].find("senha"), std::string::npos) << traced[0];
  EXPECT_EQ(traced[0].find("espaco"), std::string::npos) << traced[0];

  // A block that does not parse is refused without its text.
  for (const char* block : {"DECLARE x VARCHAR2(10) := 'segredo1'; BEGIN NULL; END;",
                            "BEGIN TALVO.PKG_TALVO.SET_EMPRESA('segredo1' +); END;"}) {
    try {
      c->Execute(block);
      ADD_FAILURE() << "accepted: " << block;
    } catch (const DbError& e) {
      EXPECT_EQ(std::string(e.what()).find("segredo1"), std::string::npos) << e.what();
    }
  }
  // A wrong password and an unknown user give the same refusal.
  EXPECT_EQ(ErrorCode([&] { c->Login("clerk", "errada"); }), 1017);
  EXPECT_EQ(ErrorCode([&] { c->Login("ninguem", "pw"); }), 1017);
}

TEST(Transactions, PasswordsHashedAtTheEarlierCostStillLogInAndAreRehashed) {
  auto c = Fresh();
  c->CreateUser("antigo", "outra");
  // What the earlier layer stored: PBKDF2-HMAC-SHA256 at 20 000 rounds, bare salt.
  unsigned char out[32];
  PKCS5_PBKDF2_HMAC("pw", 2, reinterpret_cast<const unsigned char*>("abc"), 3, 20000, EVP_sha256(), sizeof out, out);
  std::string hex;
  for (unsigned char b : out) {
    static const char* d = "0123456789abcdef";
    hex += d[b >> 4];
    hex += d[b & 15];
  }
  c->ExecuteWith("UPDATE \"SYS.USERS\" SET SALT = 'abc', HASH = :h WHERE USERNAME = 'ANTIGO'", {{"h", hex}});
  EXPECT_EQ(ErrorCode([&] { c->Login("antigo", "errada"); }), 1017);
  EXPECT_EQ(ErrorCode([&] { c->Login("antigo", "pw"); }), 0);
  EXPECT_EQ(c->QueryValue("SELECT SALT FROM \"SYS.USERS\" WHERE USERNAME = 'ANTIGO'").AsString().rfind("pbkdf2-sha256$600000$", 0), 0u);
  EXPECT_EQ(ErrorCode([&] { c->Login("antigo", "pw"); }), 0);
}
