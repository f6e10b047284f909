// A Connection opened on a server database: the calls everything above the
// database layer makes mean the same there. Registered routines run on the
// caller's server session and transaction, a block is one statement, a
// statement scope undoes only its own work, the clock moves for SYSDATE, and
// what a statement reads keeps its types.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/Routines.h"
#include "platform/db/tests/ManyParametersCheck.h"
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

// A scope inside a transaction waits on the server no more than its statement: its
// savepoint goes with that statement and its release with the next; a scope with no
// statement sends nothing. Undoing and releasing still mean what they did.
TEST(ServerSession, AStatementScopesSavepointsTravelWithTheStatements) {
  TALVO_REQUIRE_SERVER();
  ServerSession s;
  s.c->StartTransaction();
  const char* insert = "INSERT INTO TALVO.LINHA (ID) VALUES (:id)";
  s.c->ExecuteWith(insert, {{"id", 1}});  // prepared before the counts
  uint64_t trips = s.c->RoundTrips();
  {
    Connection::StatementScope scope(*s.c);
    s.c->ExecuteWith(insert, {{"id", 2}});
    scope.Release();
  }
  EXPECT_EQ(s.c->RoundTrips() - trips, 1u) << "the scope's savepoint went with its statement";
  {
    Connection::StatementScope scope(*s.c);
    scope.Release();
  }
  { Connection::StatementScope nothing(*s.c); }
  s.c->ExecuteWith(insert, {{"id", 3}});
  EXPECT_EQ(s.c->RoundTrips() - trips, 2u) << "the release went with the next statement; empty scopes send nothing";

  // Undone: the scope's own row only, also after earlier scopes' releases were owed.
  {
    Connection::StatementScope kept(*s.c);
    s.c->ExecuteWith(insert, {{"id", 4}});
    kept.Release();
  }
  {
    Connection::StatementScope undone(*s.c);
    s.c->ExecuteWith(insert, {{"id", 5}});
  }
  // A statement that fails inside a scope leaves the scope's savepoint to undo it.
  {
    Connection::StatementScope failing(*s.c);
    s.c->ExecuteWith(insert, {{"id", 6}});
    EXPECT_EQ(ErrorCode([&] { s.c->ExecuteWith(insert, {{"id", 6}}); }), 1);
  }
  // An outer savepoint rolled back to takes the inner scope's with it: the release owed
  // afterwards is moot, and the work after it goes on.
  s.c->Execute("SAVEPOINT EXTERNO");
  {
    Connection::StatementScope inner(*s.c);
    s.c->ExecuteWith(insert, {{"id", 7}});
    s.c->Execute("ROLLBACK TO SAVEPOINT EXTERNO");
    inner.Release();
  }
  s.c->ExecuteWith(insert, {{"id", 8}});
  s.c->Commit();
  auto other = Connection::OpenServer(s.database.conninfo);
  EXPECT_EQ(other->QueryValue("SELECT COUNT(*) FROM TALVO.LINHA").AsInteger(), 5);
  EXPECT_EQ(other->QueryValue("SELECT COUNT(*) FROM TALVO.LINHA WHERE ID IN (1, 2, 3, 4, 8)").AsInteger(), 5);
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
  EXPECT_EQ(st.ColumnDeclType(1), "NUMBER(15,2)");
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

TEST(ServerSession, TableColumnsFollowATableDroppedAndCreatedAgain) {
  TALVO_REQUIRE_SERVER();
  ServerSession s;
  EXPECT_TRUE(s.c->TableColumns("TALVO.NOVA").empty());
  s.c->ExecuteScript("CREATE TABLE TALVO.NOVA (ID NUMBER(10) PRIMARY KEY);");
  ASSERT_EQ(s.c->TableColumns("TALVO.NOVA").size(), 1u) << "a table missing before is found once created";
  s.c->Execute("DROP TABLE TALVO.NOVA");
  s.c->ExecuteScript("CREATE TABLE TALVO.NOVA (ID NUMBER(10) PRIMARY KEY, OBS VARCHAR2(20), DATA DATE);");
  const auto cols = s.c->TableColumns("TALVO.NOVA");
  ASSERT_EQ(cols.size(), 3u);
  EXPECT_EQ(cols[1].name, "OBS");
  EXPECT_EQ(cols[2].type, "DATE");
}

TEST(ServerSession, StatementsAndRoundTripsAreCountedABlocksRoutinesAsRoundTripsOnly) {
  TALVO_REQUIRE_SERVER();
  RegisterTestRoutines();
  ServerSession s;
  std::vector<std::string> sent;
  s.c->Trace = [&](std::string_view sql) { sent.emplace_back(sql); };
  s.c->QueryValue("SELECT COUNT(*) FROM TALVO.LINHA");  // its text prepared once, before the counts
  const uint64_t statements = s.c->StatementCount(), trips = s.c->RoundTrips();
  s.c->QueryValue("SELECT COUNT(*) FROM TALVO.LINHA");
  EXPECT_EQ(s.c->StatementCount() - statements, 1u);
  EXPECT_EQ(s.c->RoundTrips() - trips, 1u) << "a prepared statement with its savepoints goes in one";
  s.c->Execute("BEGIN TEST_SERVER.PKG.GRAVA(7); END;");
  EXPECT_EQ(s.c->StatementCount() - statements, 2u) << "the block is one statement";
  EXPECT_GT(s.c->RoundTrips() - trips, 2u) << "its routine's insert waits on the server too";
  EXPECT_EQ(sent.size(), 3u);
  EXPECT_EQ(s.Rows(), 1);
}

// A list of many columns opened on a fresh session asked the server for each
// column's table and name in turn.
TEST(ServerSession, TheTablesOfAStatementsColumnsComeInOneRoundTrip) {
  TALVO_REQUIRE_SERVER();
  ServerSession s;
  s.c->ExecuteScript("CREATE TABLE TALVO.CLIENTE (CODIGO NUMBER(10) NOT NULL PRIMARY KEY, NOME VARCHAR2(40));");
  auto st = s.c->Prepare("SELECT L.*, C.NOME, C.CODIGO, L.ID + 1 AS PROXIMO FROM TALVO.LINHA L, TALVO.CLIENTE C");
  ASSERT_TRUE(st.IsSelect());
  const uint64_t trips = s.c->RoundTrips();
  std::vector<std::string> names;
  for (int i = 0; i < st.ColumnCount(); ++i) {
    const Statement::Origin o = st.ColumnOrigin(i);
    names.push_back(o.table + "." + o.column + (o.notNull ? "!" : ""));
  }
  EXPECT_EQ(s.c->RoundTrips() - trips, 1u);
  EXPECT_EQ(names, (std::vector<std::string>{"TALVO.LINHA.ID!", "TALVO.LINHA.VALOR", "TALVO.LINHA.EMISSAO",
                                             "TALVO.CLIENTE.NOME", "TALVO.CLIENTE.CODIGO!", "."}));
  // Known once, for every statement of the session.
  auto again = s.c->Prepare("SELECT C.NOME FROM TALVO.CLIENTE C");
  ASSERT_TRUE(again.IsSelect());
  const uint64_t before = s.c->RoundTrips();
  EXPECT_EQ(again.ColumnOrigin(0).column, "NOME");
  EXPECT_EQ(s.c->RoundTrips(), before);
}

TEST(ServerSession, AStatementsColumnsAreKnownBeforeItsFirstRow) {
  TALVO_REQUIRE_SERVER();
  ServerSession s;
  s.c->ExecuteScript(
      "CREATE TABLE TALVO.CLIENTE (CODIGO NUMBER(10) NOT NULL PRIMARY KEY, NOME VARCHAR2(40) NOT NULL, OBS CLOB,"
      " SIGLA CHAR(2), FOTO BLOB);");
  // No rows: everything a dataset makes its fields from comes from the server's description.
  auto st = s.c->Prepare(
      "SELECT C.CODIGO, C.NOME, C.OBS, C.SIGLA, C.FOTO, L.VALOR, L.EMISSAO, NVL(L.VALOR, 0) + 1 AS CONTA, 'x' AS T "
      "  FROM TALVO.CLIENTE C, TALVO.LINHA L WHERE C.CODIGO = :c AND L.ID = C.CODIGO");
  ASSERT_TRUE(st.IsSelect());
  ASSERT_EQ(st.ColumnCount(), 9);
  struct Case {
    const char* name;
    const char* type;
    const char* table;  // "" for an expression
    bool notNull;
  } cases[] = {
      {"CODIGO", "NUMBER(10)", "TALVO.CLIENTE", true},  {"NOME", "VARCHAR2(40)", "TALVO.CLIENTE", true},
      {"OBS", "CLOB", "TALVO.CLIENTE", false},          {"SIGLA", "CHAR(2)", "TALVO.CLIENTE", false},
      {"FOTO", "BLOB", "TALVO.CLIENTE", false},         {"VALOR", "NUMBER(15,2)", "TALVO.LINHA", false},
      {"EMISSAO", "DATE", "TALVO.LINHA", false},        {"CONTA", "NUMBER", "", false},
      {"T", "VARCHAR2", "", false},
  };
  for (int i = 0; i < 9; ++i) {
    const Case& k = cases[i];
    SCOPED_TRACE(k.name);
    EXPECT_EQ(st.ColumnName(i), k.name);
    EXPECT_EQ(st.ColumnDeclType(i), k.type);
    const Statement::Origin o = st.ColumnOrigin(i);
    EXPECT_EQ(o.table, k.table);
    EXPECT_EQ(o.column, *k.table ? std::string(k.name) : std::string());
    EXPECT_EQ(o.notNull, k.notNull);
  }
  st.Bind("c", Value(int64_t{1}));
  EXPECT_FALSE(st.Step());
  EXPECT_TRUE(st.ColumnIsDate(6));

  // A statement the server cannot take fails when prepared and described, inside a transaction only itself.
  s.c->StartTransaction();
  s.c->Execute("INSERT INTO TALVO.LINHA (ID) VALUES (1)");
  EXPECT_EQ(ErrorCode([&] { s.c->Prepare("SELECT NADA FROM TALVO.LINHA").ColumnCount(); }), ora::InvalidIdentifier);
  s.c->Commit();
  EXPECT_EQ(s.Rows(), 1);
}

TEST(ServerSession, ABindVariableUsedTwiceTakesTheTypeEachPlaceNeeds) {
  TALVO_REQUIRE_SERVER();
  ServerSession s;
  s.c->ExecuteScript("CREATE TABLE TALVO.TITULO (ID NUMBER(10) PRIMARY KEY, NUMERO VARCHAR2(20));");
  // One value written to a number and to a text column, then compared with both.
  s.c->ExecuteWith("INSERT INTO TALVO.TITULO (ID, NUMERO) VALUES (:s, :s)", {{"s", 42}});
  EXPECT_EQ(s.c->QueryValue("SELECT NUMERO FROM TALVO.TITULO WHERE ID = :s AND NUMERO = :s", {{"s", 42}}).AsString(),
            "42");
  auto st = s.c->Prepare("SELECT COUNT(*) FROM TALVO.TITULO WHERE ID = :s OR NUMERO = :s");
  EXPECT_EQ(st.ParamCount(), 1);
  EXPECT_EQ(st.ParamName(1), "S");
  st.Bind(1, Value(int64_t{42}));
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Column(0).AsInteger(), 1);
}

TEST(ServerSession, ADayNumberBoundAsADateStandsWhereADateColumnStands) {
  TALVO_REQUIRE_SERVER();
  ServerSession s;
  const double day = EncodeDate(2027, 1, 20) + 0.25, other = EncodeDate(2027, 2, 1);
  s.c->ExecuteWith("INSERT INTO TALVO.LINHA (ID, EMISSAO) VALUES (1, :d)", {{"d", day, true}});
  // A CASE whose branches are the bound date and a date column; NVL of both.
  const Params dates{{"d", other, true}};
  EXPECT_DOUBLE_EQ(s.c->QueryValue("SELECT CASE WHEN ID = 2 THEN EMISSAO ELSE :d END FROM TALVO.LINHA", dates).AsFloat(),
                   other);
  EXPECT_DOUBLE_EQ(s.c->QueryValue("SELECT NVL(EMISSAO, :d) FROM TALVO.LINHA", dates).AsFloat(), day);
  EXPECT_EQ(s.c->QueryValue("SELECT COUNT(*) FROM TALVO.LINHA WHERE EMISSAO < :d", dates).AsInteger(), 1);
}

// Taking the role opens a new server session for the clerk: the package state set before (the
// company the screens read) and the moved clock go with it.
TEST(ServerSession, TheSessionsStateAndClockGoOnAfterItsRoleIsTaken) {
  TALVO_REQUIRE_SERVER();
  ServerSession s;
  std::string tag = s.database.name;
  for (char& ch : tag) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  const std::string role = "APPE_" + tag, clerk = "BALCAO_" + tag;
  s.c->CreateRole(role, "papel-estado-1");
  s.c->Server()->GrantSchemas(role);
  s.c->CreateUser(clerk, "senha-estado-1");
  s.c->GrantRole(role, clerk);
  s.c->Login(clerk, "senha-estado-1");
  s.c->SetPackageState("EMPRESA", Value(7.0));
  s.c->SetPackageState("USUARIO", Value(std::string("FRIG")));
  const double before = s.c->QueryValue("SELECT SYSDATE FROM DUAL").AsFloat();
  s.c->SetClockOffset(2);
  s.c->SetRole(role, "papel-estado-1");
  EXPECT_EQ(s.c->QueryValue("SELECT talvo_ora.package_state('empresa') FROM DUAL").AsString(), "7");
  EXPECT_EQ(s.c->QueryValue("SELECT talvo_ora.package_state('usuario') FROM DUAL").AsString(), "FRIG");
  EXPECT_NEAR(s.c->QueryValue("SELECT SYSDATE FROM DUAL").AsFloat() - before, 2, 0.01);
}

TEST(ServerSession, TheClockOffsetMovesSysdate) {
  TALVO_REQUIRE_SERVER();
  ServerSession s;
  // The server's SYSDATE is its wall clock in its own zone, the session's the desk's in the
  // desk's: in two zones they differ by the zones' distance, and the offset moves both alike.
  const double before = s.c->QueryValue("SELECT SYSDATE FROM DUAL").AsFloat(), desk = s.c->SysDate();
  s.c->SetClockOffset(3);
  const double moved = s.c->QueryValue("SELECT SYSDATE FROM DUAL").AsFloat();
  EXPECT_NEAR(moved - before, 3.0, 0.01);
  EXPECT_NEAR(s.c->SysDate() - desk, 3.0, 0.01) << "the session's clock moves with the server's";
  // A fraction of a day too, whatever the desk's language (the offset travels as text).
  s.c->SetClockOffset(-0.5);
  EXPECT_NEAR(s.c->QueryValue("SELECT SYSDATE FROM DUAL").AsFloat() - before, -0.5, 0.01);
}

TEST(ServerSession, UserTypedSqlRunsReadOnlyAndReadsOnlyTheScreensSchemas) {
  TALVO_REQUIRE_SERVER();
  ServerSession s;
  s.c->ExecuteScript(
      "CREATE TABLE TALVO_FIN.TITULO (ID NUMBER(10) PRIMARY KEY, VALOR NUMBER(12,2));"
      "CREATE SEQUENCE TALVO.SQ_LINHA START WITH 100;");
  s.c->Execute("INSERT INTO TALVO.LINHA (ID, VALOR) VALUES (1, 10)");
  s.c->Execute("INSERT INTO TALVO_FIN.TITULO (ID, VALOR) VALUES (7, 10)");
  const std::string screen = "SELECT L.ID, L.VALOR FROM TALVO.LINHA L";
  const ReadPolicy policy = s.c->ReadPolicyOf(screen);
  EXPECT_EQ(policy.schemas, (std::vector<std::string>{"TALVO"}));
  auto rows = [&](const std::string& sql) {
    auto st = s.c->Prepare(sql, policy);
    int n = 0;
    while (st.Step()) ++n;
    return n;
  };
  EXPECT_EQ(rows("SELECT * FROM (" + screen + ") X WHERE (VALOR > 5 AND ID IN (SELECT 1 FROM DUAL))"), 1);

  const std::string refused = "insufficient privileges: ";
  struct Case {
    std::string sql;
    std::string text;  // empty: any refusal of the server's
  } cases[] = {
      {"SELECT * FROM (" + screen + ") X WHERE VALOR < (SELECT MAX(T.VALOR) FROM TALVO_FIN.TITULO T)",
       refused + "leitura da tabela \"TALVO_FIN.TITULO\" não permitida"},
      {"DELETE FROM TALVO.LINHA", refused + "gravação não permitida em uma consulta"},
      {"UPDATE TALVO.LINHA SET VALOR = 0", refused + "gravação não permitida em uma consulta"},
      {"SELECT * FROM (" + screen + ") X WHERE ID < TALVO.SQ_LINHA.NEXTVAL", refused + "uso de sequência (NEXTVAL) não permitido"},
      {"COMMIT", refused + "comando não permitido em uma consulta"},
      {"CREATE TABLE TALVO.NOVA (X NUMBER)", refused + "comando não permitido em uma consulta"},
  };
  // Outside a transaction and inside one: the open transaction's work stays, and it may still write afterwards.
  for (bool inTransaction : {false, true}) {
    if (inTransaction) {
      s.c->StartTransaction();
      s.c->Execute("INSERT INTO TALVO.LINHA (ID, VALOR) VALUES (2, 20)");
    }
    for (const Case& k : cases) {
      try {
        rows(k.sql);
        ADD_FAILURE() << k.sql << " ran";
      } catch (const DbError& e) {
        EXPECT_EQ(e.Code(), ora::InsufficientPrivileges) << k.sql;
        EXPECT_EQ(e.Text(), k.text) << k.sql;
      }
    }
    EXPECT_EQ(s.c->QueryValue("SELECT COUNT(*) FROM TALVO.LINHA").AsInteger(), inTransaction ? 2 : 1);
    if (inTransaction) {
      s.c->Execute("UPDATE TALVO.LINHA SET VALOR = 21 WHERE ID = 2");
      s.c->Commit();
    }
  }
  EXPECT_EQ(s.c->QueryValue("SELECT VALOR FROM TALVO.LINHA WHERE ID = 2").AsInteger(), 21);
  EXPECT_EQ(s.c->NextVal("TALVO.SQ_LINHA"), 100) << "the refused NEXTVAL took no number";
}

// A screen that reads a view reads what the view reads: the server's plan names the tables
// behind it, of schemas the screen's text never names, and the screen's own filtered
// statement still runs; a table of those schemas named by the criterion itself stays refused.
TEST(ServerSession, AScreensViewReadsTheSchemasBehindIt) {
  TALVO_REQUIRE_SERVER();
  ServerSession s;
  s.c->ExecuteScript(
      "CREATE TABLE TALVO_FIN.TITULO (ID NUMBER(10) PRIMARY KEY, VALOR NUMBER(12,2));"
      "CREATE TABLE TALVO_PEC.OUTRA (ID NUMBER(10) PRIMARY KEY);"
      "CREATE VIEW TALVO_FIN.V_TITULO AS SELECT ID, VALOR FROM TALVO_FIN.TITULO;"
      "CREATE VIEW TALVO.V_LINHA_TITULO AS SELECT L.ID, T.VALOR FROM TALVO.LINHA L JOIN TALVO_FIN.V_TITULO T ON T.ID = L.ID;");
  s.c->Execute("INSERT INTO TALVO.LINHA (ID, VALOR) VALUES (7, 10)");
  s.c->Execute("INSERT INTO TALVO_FIN.TITULO (ID, VALOR) VALUES (7, 10)");
  const std::string screen = "SELECT V.ID, V.VALOR FROM TALVO.V_LINHA_TITULO V";
  const ReadPolicy policy = s.c->ReadPolicyOf(screen);
  EXPECT_EQ(policy.schemas, (std::vector<std::string>{"TALVO", "TALVO_FIN"}));
  auto st = s.c->Prepare("SELECT * FROM (" + screen + ") X WHERE (VALOR > 5)", policy);
  int n = 0;
  while (st.Step()) ++n;
  EXPECT_EQ(n, 1);
  try {
    auto outra = s.c->Prepare("SELECT * FROM (" + screen + ") X WHERE ID IN (SELECT ID FROM TALVO_PEC.OUTRA)", policy);
    while (outra.Step()) {
    }
    ADD_FAILURE() << "another schema's table was read";
  } catch (const DbError& e) {
    EXPECT_EQ(e.Text(), "insufficient privileges: leitura da tabela \"TALVO_PEC.OUTRA\" não permitida");
  }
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

TEST(ServerSession, ATriggersStatementConvertsTheRowsValuesOnlyWhereItsConditionHolds) {
  TALVO_REQUIRE_SERVER();
  ServerSession s;
  s.c->ExecuteScript(R"(
CREATE TABLE TALVO.NOTA (ID NUMBER(10) PRIMARY KEY, TEXTO VARCHAR2(20), CODIGO NUMBER(2));
CREATE TRIGGER TALVO.TG_NOTA_I AFTER INSERT ON TALVO.NOTA FOR EACH ROW
BEGIN
  UPDATE TALVO.NOTA SET CODIGO = TO_NUMBER(:NEW.TEXTO) WHERE ID = :NEW.ID AND :NEW.TEXTO <> 'X';
  UPDATE TALVO.NOTA SET CODIGO = :NEW.ID WHERE ID = :NEW.ID AND :NEW.ID < 100;
END;
)");
  // More rows than the server plans for particular values before it keeps a general plan.
  for (int id = 1; id <= 7; ++id) {
    s.c->ExecuteWith("INSERT INTO TALVO.NOTA (ID, TEXTO) VALUES (:id, 'X')", {{"id", id * 1000}});
    s.c->ExecuteWith("INSERT INTO TALVO.NOTA (ID, TEXTO) VALUES (:id, :t)", {{"id", id}, {"t", std::to_string(id + 10)}});
  }
  EXPECT_EQ(s.c->QueryValue("SELECT COUNT(*) FROM TALVO.NOTA WHERE CODIGO IS NULL").AsInteger(), 7);
  EXPECT_EQ(s.c->QueryValue("SELECT SUM(CODIGO) FROM TALVO.NOTA").AsInteger(), 1 + 2 + 3 + 4 + 5 + 6 + 7);
}

TEST(ServerSession, DropTriggerInTheOracleFormRemovesTheTriggerOfItsSchemaOnly) {
  TALVO_REQUIRE_SERVER();
  ServerSession s;
  // Two schemas, each with a trigger of the same name: the server names triggers per table.
  s.c->ExecuteScript(R"(
CREATE TABLE TALVO_FIN.LINHA (ID NUMBER(10) PRIMARY KEY);
CREATE TRIGGER TALVO.TG_BLOQUEIO BEFORE DELETE ON TALVO.LINHA FOR EACH ROW
BEGIN
  RAISE_APPLICATION_ERROR(-20042, 'linha bloqueada');
END;
CREATE TRIGGER TALVO_FIN.TG_BLOQUEIO BEFORE DELETE ON TALVO_FIN.LINHA FOR EACH ROW
BEGIN
  RAISE_APPLICATION_ERROR(-20043, 'linha financeira bloqueada');
END;
)");
  s.c->Execute("INSERT INTO TALVO.LINHA (ID) VALUES (1)");
  s.c->Execute("INSERT INTO TALVO_FIN.LINHA (ID) VALUES (1)");
  s.c->Execute("DROP TRIGGER TALVO.TG_BLOQUEIO");
  s.c->Execute("DELETE FROM TALVO.LINHA WHERE ID = 1");
  EXPECT_EQ(s.Rows(), 0);
  EXPECT_EQ(ErrorCode([&] { s.c->Execute("DELETE FROM TALVO_FIN.LINHA WHERE ID = 1"); }), 20043);

  struct Case {
    const char* sql;
    int code;
  } refused[] = {
      {"DROP TRIGGER TALVO.TG_BLOQUEIO", 4080},       // already gone
      {"DROP TRIGGER TALVO_VEN.TG_BLOQUEIO", 4080},   // another schema's name
      {"DROP TRIGGER TALVO.", ora::GenericSql},
  };
  for (const Case& k : refused) EXPECT_EQ(ErrorCode([&] { s.c->Execute(k.sql); }), k.code) << k.sql;

  // Inside a transaction the drop goes with it; a refused drop leaves the transaction going.
  s.c->StartTransaction();
  s.c->Execute("DROP TRIGGER TG_BLOQUEIO");  // the one trigger of that name left
  EXPECT_EQ(ErrorCode([&] { s.c->Execute("DROP TRIGGER TG_BLOQUEIO"); }), 4080);
  s.c->Rollback();
  EXPECT_EQ(ErrorCode([&] { s.c->Execute("DELETE FROM TALVO_FIN.LINHA WHERE ID = 1"); }), 20043);
  s.c->Execute("DROP TRIGGER TALVO_FIN.TG_BLOQUEIO");
  s.c->Execute("DELETE FROM TALVO_FIN.LINHA WHERE ID = 1");
  EXPECT_EQ(s.c->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.LINHA").AsInteger(), 0);
}

TEST(ServerSession, ManyParametersBindByNameAsFewDo) {
  TALVO_REQUIRE_SERVER();
  ServerSession s;
  db::testing::CheckManyParametersBindAsByComparison(*s.c);
}

// The session environment's names: the server's database and host; a file's
// own name on the embedded back-end.
TEST(ServerSession, TheEnvironmentNamesTheDatabaseAndItsHost) {
  const std::string pasta = ::testing::TempDir() + "talvo_ambiente";
  std::filesystem::create_directories(pasta);
  auto arquivo = Connection::Create(pasta + "/Filial_Norte.db");
  EXPECT_EQ(arquivo->DatabaseName(), "Filial_Norte");
  EXPECT_EQ(arquivo->ServerHost(), "localhost");
  arquivo.reset();
  std::filesystem::remove_all(pasta);
  TALVO_REQUIRE_SERVER();
  ServerSession s;
  EXPECT_EQ(s.c->DatabaseName(), s.database.name);
  EXPECT_FALSE(s.c->ServerHost().empty());
}

// A criterion that would run for minutes ends at the session's limit on the server too, inside
// a transaction and out of one, and the session goes on.
TEST(ServerSession, ACriterionThatRunsTooLongEndsAtTheLimitWithItsMessage) {
  TALVO_REQUIRE_SERVER();
  ServerSession s;
  s.c->SetGuardedQueryTimeout(300);
  s.c->Execute("INSERT INTO TALVO.LINHA (ID, VALOR) VALUES (1, 10)");
  const std::string screen = "SELECT L.ID, L.VALOR FROM TALVO.LINHA L";
  const ReadPolicy policy = s.c->ReadPolicyOf(screen);
  auto rows = [&](const std::string& criterion) {
    auto st = s.c->Prepare("SELECT * FROM (" + screen + ") X WHERE (" + criterion + ")", policy);
    int n = 0;
    while (st.Step()) ++n;
    return n;
  };
  const char* const criteria[] = {
      "ID < (WITH RECURSIVE N(I) AS (SELECT 1 FROM DUAL UNION ALL SELECT I + 1 FROM N WHERE I < 2000000000) "
      "SELECT COUNT(*) FROM N)",
      "ID IN (SELECT 1 FROM DUAL WHERE pg_sleep(600) IS NOT NULL)",
  };
  for (bool inTransaction : {false, true}) {
    if (inTransaction) {
      s.c->StartTransaction();
      s.c->Execute("INSERT INTO TALVO.LINHA (ID, VALOR) VALUES (2, 20)");
    }
    for (const char* criterion : criteria) {
      try {
        rows(criterion);
        ADD_FAILURE() << "ran to the end: " << criterion;
      } catch (const DbError& e) {
        EXPECT_EQ(e.Code(), ora::Cancelled) << e.what();
        EXPECT_EQ(e.Text(), "consulta interrompida: passou do tempo limite de 1 segundo; restrinja o critério");
      }
    }
    EXPECT_EQ(rows("VALOR > 5"), inTransaction ? 2 : 1);
    if (inTransaction) s.c->Commit();
  }
  // The limit belongs to the criterion: the session's own statements have none.
  EXPECT_EQ(s.c->QueryValue("SELECT COUNT(*) FROM TALVO.LINHA WHERE pg_sleep(0.5) IS NOT NULL").AsInteger(), 2);
}
