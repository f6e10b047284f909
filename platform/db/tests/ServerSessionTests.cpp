// A Connection opened on a server database: the calls everything above the
// database layer makes mean the same there. Registered routines run on the
// caller's server session and transaction, a block is one statement, a
// statement scope undoes only its own work, the clock moves for SYSDATE, and
// what a statement reads keeps its types.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/Routines.h"
#include "platform/db/tests/PgTestServer.h"
#include "platform/db/tests/TempDatabase.h"

using namespace db;
using db::testing::ErrorCode;
using db::testing::PgTestDatabase;

TEST(ServerSession, TargetsNamingAServerOpenOne) {
  struct Case {
    const char* target;
    bool server;
  } cases[] = {
      {"postgresql://db.example:5432/talvo", true},
      {"postgres://user@db.example/talvo", true},
      {"/var/lib/talvo/talvo.db", false},
      {"postgresql.db", false},
      {"C:\\talvo\\postgresql://x", false},
  };
  for (const Case& k : cases) EXPECT_EQ(Connection::IsServerTarget(k.target), k.server) << k.target;
  // A file target still means a file: a missing one is said so, never tried as a server.
  EXPECT_EQ(ErrorCode([] { Connection::Open("/nonexistent/talvo.db"); }), 12154);
}

namespace {

struct ServerSession {
  PgTestDatabase database;
  std::unique_ptr<Connection> c;
  ServerSession() {
    database.Admin()->ExecuteScript(
        "CREATE TABLE TALVO.LINHA (ID NUMBER(10) PRIMARY KEY, VALOR NUMBER(15,2), EMISSAO DATE);");
    c = Connection::OpenServer(database.conninfo);
  }
  int64_t Rows() { return c->QueryValue("SELECT COUNT(*) FROM TALVO.LINHA").AsInteger(); }
};

void RegisterTestRoutines() {
  // Inserts a row on the caller's session; fails after it when asked to.
  RegisterRoutine("TEST_SERVER.PKG.GRAVA", RoutineKind::Procedure, [](Connection& s, std::vector<Value>& args) {
    s.ExecuteWith("INSERT INTO TALVO.LINHA (ID, VALOR) VALUES (:id, 1)", {{"id", args.at(0)}});
    if (args.size() > 1 && args[1].AsInteger() == 1) RaiseApplicationError(20001, "recusado depois de gravar");
    args.at(0) = Value(int64_t{args[0].AsInteger() * 10});  // an OUT value back to the caller
    return Value();
  });
  RegisterRoutine("TEST_SERVER.PKG.GRAVA_E_COMITA", RoutineKind::Procedure, [](Connection& s, std::vector<Value>& args) {
    s.ExecuteWith("INSERT INTO TALVO.LINHA (ID, VALOR) VALUES (:id, 1)", {{"id", args.at(0)}});
    s.Execute("COMMIT");
    return Value();
  });
}

}  // namespace

TEST(ServerSession, ABlockRunsItsRoutinesOnTheCallersTransaction) {
  TALVO_REQUIRE_SERVER();
  RegisterTestRoutines();
  ServerSession s;
  auto other = Connection::OpenServer(s.database.conninfo);

  s.c->StartTransaction();
  Params p{{"id", Value(int64_t{1})}};
  s.c->Execute("BEGIN TEST_SERVER.PKG.GRAVA(:id); END;", p);
  EXPECT_EQ(p[0].value.AsInteger(), 10) << "the OUT argument comes back in the parameter";
  EXPECT_EQ(s.Rows(), 1);
  EXPECT_EQ(other->QueryValue("SELECT COUNT(*) FROM TALVO.LINHA").AsInteger(), 0) << "not committed yet";

  // A failing block undoes only itself: the row of the first block stays pending.
  EXPECT_EQ(ErrorCode([&] { s.c->Execute("BEGIN TEST_SERVER.PKG.GRAVA(2, 1); END;"); }), 20001);
  EXPECT_TRUE(s.c->InTransaction());
  EXPECT_EQ(s.Rows(), 1);
  s.c->Rollback();
  EXPECT_EQ(s.Rows(), 0) << "the routine's insert belonged to the rolled-back transaction";

  // Outside a transaction a block commits alone, or leaves nothing when it fails.
  s.c->Execute("BEGIN TEST_SERVER.PKG.GRAVA(3); END;");
  EXPECT_EQ(ErrorCode([&] { s.c->Execute("BEGIN TEST_SERVER.PKG.GRAVA(4, 1); END;"); }), 20001);
  EXPECT_FALSE(s.c->InTransaction());
  EXPECT_EQ(other->QueryValue("SELECT COUNT(*) FROM TALVO.LINHA").AsInteger(), 1);

  // A routine that commits halfway: its work is committed, the caller's transaction goes on.
  s.c->StartTransaction();
  s.c->Execute("BEGIN TEST_SERVER.PKG.GRAVA_E_COMITA(5); END;");
  EXPECT_TRUE(s.c->InTransaction());
  s.c->Execute("INSERT INTO TALVO.LINHA (ID) VALUES (6)");
  s.c->Rollback();
  EXPECT_EQ(other->QueryValue("SELECT COUNT(*) FROM TALVO.LINHA WHERE ID IN (5, 6)").AsInteger(), 1);

  EXPECT_EQ(ErrorCode([&] { s.c->Execute("BEGIN TEST_SERVER.PKG.NAO_EXISTE; END;"); }), 6550);
}

TEST(ServerSession, AStatementScopeUndoesOnlyItsOwnWork) {
  TALVO_REQUIRE_SERVER();
  ServerSession s;
  s.c->StartTransaction();
  s.c->Execute("INSERT INTO TALVO.LINHA (ID) VALUES (1)");
  {
    Connection::StatementScope scope(*s.c);
    s.c->Execute("INSERT INTO TALVO.LINHA (ID) VALUES (2)");
  }
  {
    Connection::StatementScope scope(*s.c);
    s.c->Execute("INSERT INTO TALVO.LINHA (ID) VALUES (3)");
    scope.Release();
  }
  s.c->Commit();
  EXPECT_EQ(s.Rows(), 2);
  EXPECT_EQ(s.c->QueryValue("SELECT COUNT(*) FROM TALVO.LINHA WHERE ID IN (1, 3)").AsInteger(), 2);

  // Outside a transaction a scope is a transaction of its own.
  {
    Connection::StatementScope scope(*s.c);
    s.c->Execute("INSERT INTO TALVO.LINHA (ID) VALUES (4)");
  }
  EXPECT_FALSE(s.c->InTransaction());
  {
    Connection::StatementScope scope(*s.c);
    s.c->Execute("INSERT INTO TALVO.LINHA (ID) VALUES (5)");
    scope.Release();
  }
  EXPECT_FALSE(s.c->InTransaction());
  EXPECT_EQ(Connection::OpenServer(s.database.conninfo)->QueryValue("SELECT COUNT(*) FROM TALVO.LINHA").AsInteger(), 3);
}

TEST(ServerSession, StatementsReadDatesAndAmountsWithTheirTypes) {
  TALVO_REQUIRE_SERVER();
  ServerSession s;
  const double day = EncodeDate(2026, 3, 5) + 0.5;
  s.c->ExecuteWith("INSERT INTO TALVO.LINHA (ID, VALOR, EMISSAO) VALUES (1, :v, :d)", {{"v", 10.25}, {"d", day}});
  EXPECT_EQ(s.c->LastRowsAffected(), 1);
  auto st = s.c->Prepare("SELECT ID, VALOR, EMISSAO, 'x' AS T FROM TALVO.LINHA");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.ColumnName(2), "EMISSAO");
  EXPECT_EQ(st.Column(0).AsInteger(), 1);
  EXPECT_DOUBLE_EQ(st.Column(1).AsFloat(), 10.25);
  EXPECT_DOUBLE_EQ(st.Column(2).AsFloat(), day);
  EXPECT_TRUE(st.ColumnIsDate(2));
  EXPECT_FALSE(st.ColumnIsDate(1));
  EXPECT_EQ(st.ColumnDeclType(1), "NUMBER");
  EXPECT_EQ(st.ColumnDeclType(3), "VARCHAR2");
  EXPECT_FALSE(st.Step());

  const auto columns = s.c->TableColumns("TALVO.LINHA");
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[0].name, "ID");
  EXPECT_TRUE(columns[0].primaryKey);
  EXPECT_EQ(columns[1].type, "NUMBER(15,2)");
  EXPECT_EQ(columns[2].type, "DATE");
  EXPECT_TRUE(s.c->TableColumns("TALVO.NAO_EXISTE").empty());
}

TEST(ServerSession, TheClockOffsetMovesSysdate) {
  TALVO_REQUIRE_SERVER();
  ServerSession s;
  const double before = s.c->QueryValue("SELECT SYSDATE FROM DUAL").AsFloat();
  s.c->SetClockOffset(3);
  const double moved = s.c->QueryValue("SELECT SYSDATE FROM DUAL").AsFloat();
  EXPECT_NEAR(moved - before, 3.0, 0.01);
  EXPECT_NEAR(moved, s.c->SysDate(), 0.01) << "the session and the server agree on the moved clock";
}

TEST(ServerSession, UserTypedSqlIsRefusedRatherThanRunUnchecked) {
  TALVO_REQUIRE_SERVER();
  ServerSession s;
  EXPECT_EQ(ErrorCode([&] { s.c->ReadPolicyOf("SELECT ID FROM TALVO.LINHA"); }), 1031);
  ReadPolicy policy;
  policy.schemas = {"TALVO"};
  EXPECT_EQ(ErrorCode([&] { s.c->Prepare("SELECT ID FROM TALVO.LINHA", policy); }), 1031);
}

TEST(ServerSession, RowTriggersRunOnTheServerWithTheStatementThatFiredThem) {
  TALVO_REQUIRE_SERVER();
  ServerSession s;
  s.c->ExecuteScript(R"(
CREATE TABLE TALVO.LOG (ID NUMBER(12) PRIMARY KEY, CHAVE VARCHAR2(60), CAMPO VARCHAR2(60), ANTES VARCHAR2(4000),
                        DEPOIS VARCHAR2(4000), OPERACAO VARCHAR2(1), USUARIO VARCHAR2(30), QUANDO DATE);
CREATE SEQUENCE TALVO.SQ_LOG START WITH 1;
CREATE OR REPLACE TRIGGER TALVO.TG_LINHA_U
AFTER UPDATE ON TALVO.LINHA
FOR EACH ROW
BEGIN
  INSERT INTO TALVO.LOG (ID, CHAVE, CAMPO, ANTES, DEPOIS, OPERACAO, USUARIO, QUANDO)
  SELECT TALVO.SQ_LOG.NEXTVAL, TO_CHAR(:NEW.ID), M.CAMPO, M.ANTES, M.DEPOIS, 'U', USER, SYSDATE
    FROM (SELECT 'VALOR' CAMPO, TO_CHAR(:OLD.VALOR) ANTES, TO_CHAR(:NEW.VALOR) DEPOIS FROM DUAL
          UNION ALL SELECT 'EMISSAO', TO_CHAR(:OLD.EMISSAO), TO_CHAR(:NEW.EMISSAO) FROM DUAL) M
   WHERE DECODE(M.ANTES, M.DEPOIS, 0, 1) = 1;
  UPDATE TALVO.LOG SET OPERACAO = CASE WHEN OPERACAO = 'U' THEN 'U' ELSE 'X' END WHERE 1 = 0;
END;
CREATE TRIGGER TALVO.TG_LINHA_BLOQUEIO BEFORE DELETE ON TALVO.LINHA FOR EACH ROW
BEGIN
  RAISE_APPLICATION_ERROR(-20042, 'linha bloqueada');
END;
)");
  s.c->Execute("INSERT INTO TALVO.LINHA (ID, VALOR) VALUES (7, 100.5)");
  s.c->Execute("UPDATE TALVO.LINHA SET VALOR = 100.5 WHERE ID = 7");  // nothing changed: nothing logged
  s.c->Execute("UPDATE TALVO.LINHA SET VALOR = 3 WHERE ID = 7");
  auto log = s.c->Prepare("SELECT CHAVE || '|' || CAMPO || '|' || ANTES || '|' || DEPOIS || '|' || USUARIO FROM TALVO.LOG");
  ASSERT_TRUE(log.Step());
  EXPECT_EQ(log.Column(0).AsString(), "7|VALOR|100.5|3|" + s.c->SessionUser());
  EXPECT_FALSE(log.Step());

  // The trigger's work goes with the transaction that fired it.
  s.c->StartTransaction();
  s.c->Execute("UPDATE TALVO.LINHA SET VALOR = 4 WHERE ID = 7");
  s.c->Rollback();
  EXPECT_EQ(s.c->QueryValue("SELECT COUNT(*) FROM TALVO.LOG").AsInteger(), 1);

  // A trigger's application error fails the statement, which leaves nothing.
  EXPECT_EQ(ErrorCode([&] { s.c->Execute("DELETE FROM TALVO.LINHA WHERE ID = 7"); }), 20042);
  EXPECT_EQ(s.Rows(), 1);

  // OR REPLACE replaces it; a trigger the server cannot take is refused whole.
  s.c->Execute("CREATE OR REPLACE TRIGGER TALVO.TG_LINHA_BLOQUEIO BEFORE DELETE ON TALVO.LINHA FOR EACH ROW "
               "BEGIN UPDATE TALVO.LOG SET OPERACAO = 'D' WHERE CHAVE = TO_CHAR(:OLD.ID); END;");
  s.c->Execute("DELETE FROM TALVO.LINHA WHERE ID = 7");
  EXPECT_EQ(s.c->QueryValue("SELECT OPERACAO FROM TALVO.LOG").AsString(), "D");
  EXPECT_NE(ErrorCode([&] {
              s.c->Execute("CREATE TRIGGER TALVO.TG_RUIM AFTER INSERT ON TALVO.LINHA FOR EACH ROW "
                           "BEGIN INSERT INTO TALVO.NAO_EXISTE (ID) VALUES (:NEW.ID); END;");
              s.c->Execute("INSERT INTO TALVO.LINHA (ID) VALUES (8)");
            }),
            0);
  EXPECT_EQ(s.Rows(), 0);
}
