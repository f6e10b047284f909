// The PostgreSQL back-end: its rewrite of the system's Oracle-form SQL, and
// on a real cluster (scripts/test starts one) what several workstations
// sharing a server rely on: sequences that never repeat, row locks, a killed
// session leaving nothing, Oracle's codes for the server's refusals, dates and
// decimals at the boundary, and a login that reads nothing without the role.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "platform/db/DelphiDate.h"
#include "platform/db/PgConnection.h"
#include "platform/db/SqlTrigger.h"
#include "platform/db/PgDialect.h"
#include "platform/db/tests/PgTestServer.h"
#include "platform/db/tests/TempDatabase.h"

using namespace db;
using db::testing::ErrorCode;
using db::testing::PgTestDatabase;

TEST(PgDialect, RewritesWhatCannotBeAFunctionOrOperator) {
  struct Case {
    const char* oracle;
    const char* server;
  } cases[] = {
      {"SELECT TALVO.SEQ_NOTA.NEXTVAL FROM DUAL", "SELECT nextval('TALVO.SEQ_NOTA') FROM DUAL"},
      // One number per row, however often the row names NEXTVAL.
      {"INSERT INTO T (A, B) VALUES (SEQ.NEXTVAL, SEQ.NEXTVAL)", "INSERT INTO T (A, B) VALUES (nextval('SEQ'), currval('SEQ'))"},
      {"SELECT SEQ.CURRVAL FROM DUAL", "SELECT currval('SEQ') FROM DUAL"},
      {"SELECT SYSDATE, USER FROM DUAL", "SELECT talvo_ora.sysdate(), talvo_ora.login_user() FROM DUAL"},
      {"SELECT T.USER, T.SYSDATE FROM T", "SELECT T.USER, T.SYSDATE FROM T"},
      {"DELETE TALVO.PAI WHERE ID = 1", "DELETE FROM TALVO.PAI WHERE ID = 1"},
      {"DELETE FROM TALVO.PAI", "DELETE FROM TALVO.PAI"},
      {"UPDATE T SET A = '' WHERE B = 'x'", "UPDATE T SET A = NULL WHERE B = 'x'"},
      {"SELECT * FROM T WHERE A = :a OR B = :B OR C = :a", "SELECT * FROM T WHERE A = $1 OR B = $2 OR C = $3"},
      {"SELECT \"TALVO_VEN\".\"ROMANEIO\".\"Id\" FROM X", "SELECT \"talvo_ven\".\"romaneio\".\"Id\" FROM X"},
      {"SELECT A FROM T MINUS SELECT A FROM U;", "SELECT A FROM T EXCEPT SELECT A FROM U"},
      {"SELECT * FROM T WHERE ID = 1 FOR UPDATE NOWAIT", "SELECT * FROM T WHERE ID = 1 FOR UPDATE NOWAIT"},
      {"SELECT * FROM T FOR UPDATE OF A, T.B WAIT 3", "SELECT * FROM T FOR UPDATE"},
      {"SELECT * FROM T FOR UPDATE WAIT 0", "SELECT * FROM T FOR UPDATE NOWAIT"},
      {"LOCK TABLE T IN EXCLUSIVE MODE WAIT 5", "LOCK TABLE T IN EXCLUSIVE MODE"},
      {"CREATE TABLE TALVO.NOTA (ID NUMBER(10) PRIMARY KEY, V NUMBER(15,2), Q NUMBER, NOME VARCHAR2(40 BYTE), "
       "EMISSAO DATE DEFAULT SYSDATE, OBS CLOB, PDF BLOB)",
       "CREATE TABLE TALVO.NOTA (ID NUMERIC(10) PRIMARY KEY, V NUMERIC(15,2), Q NUMERIC, NOME VARCHAR(40), "
       "EMISSAO TIMESTAMP(0) DEFAULT talvo_ora.sysdate(), OBS TEXT, PDF BYTEA)"},
      {"CREATE SEQUENCE TALVO.SQ START WITH 1 INCREMENT BY 1 NOCACHE NOCYCLE MAXVALUE 9999999999999999999999999999",
       "CREATE SEQUENCE TALVO.SQ START WITH 1 INCREMENT BY 1  NO CYCLE NO MAXVALUE"},
      {"CREATE UNIQUE INDEX TALVO_VEN.UK_PRODUTO ON TALVO_VEN.PRODUTO (CODIGO)",
       "CREATE UNIQUE INDEX UK_PRODUTO ON TALVO_VEN.PRODUTO (CODIGO)"},
      // A DATE in a query is no column type: left alone.
      {"SELECT DATE FROM T", "SELECT DATE FROM T"},
      // A subquery in FROM gets a name when it has none; a named one keeps its name.
      {"SELECT * FROM (SELECT A FROM T) WHERE A = 1 ORDER BY 1",
       "SELECT * FROM (SELECT A FROM T) talvo_q1 WHERE A = 1 ORDER BY 1"},
      {"SELECT * FROM (SELECT A FROM T) X, (SELECT 1 FROM DUAL) AS Y", "SELECT * FROM (SELECT A FROM T) X, (SELECT 1 FROM DUAL) AS Y"},
      {"SELECT * FROM T JOIN (SELECT B FROM U) ON 1 = 1 WHERE A IN (SELECT A FROM (SELECT A FROM V))",
       "SELECT * FROM T JOIN (SELECT B FROM U) talvo_q1 ON 1 = 1 WHERE A IN (SELECT A FROM (SELECT A FROM V) talvo_q2)"},
      // A package function is SCHEMA.PACKAGE$FUNCTION; a column named with its schema and table is left alone.
      {"SELECT TALVO.PKG_X.CALCULA(1), TALVO_VEN.ROMANEIO.NUMERO FROM TALVO_VEN.ROMANEIO",
       "SELECT talvo.pkg_x$calcula(1), TALVO_VEN.ROMANEIO.NUMERO FROM TALVO_VEN.ROMANEIO"},
      // A row's address and the user's number.
      {"SELECT ROWID, N.ROWID FROM T N WHERE UID > 0 ORDER BY ROWID",
       "SELECT ctid AS rowid, N.ctid AS rowid FROM T N WHERE talvo_ora.login_uid() > 0 ORDER BY ctid"},
      {"SELECT N.ROWID || 'x' FROM T N WHERE N.ROWID = :r ORDER BY A, ROWID, B",
       "SELECT N.ctid || 'x' FROM T N WHERE N.ctid = $1 ORDER BY A, ctid, B"},
      // DECODE: the CASE it means, nulls matching (the server's takes eight arguments of one type).
      {"SELECT DECODE(A, 1, 'a', 2, 'b', 3, 'c', :x, 'd', NVL(B, 0)) FROM T WHERE C = :y",
       "SELECT CASE WHEN (A) IS NOT DISTINCT FROM ( 1) THEN ( 'a') WHEN (A) IS NOT DISTINCT FROM ( 2) THEN ( 'b') "
       "WHEN (A) IS NOT DISTINCT FROM ( 3) THEN ( 'c') WHEN (A) IS NOT DISTINCT FROM ( $1) THEN ( 'd') ELSE ( NVL(B, 0))"
       " END FROM T WHERE C = $2"},
      {"SELECT DECODE(A, 1, 'a', 'b') FROM T", "SELECT CASE WHEN (A) IS NOT DISTINCT FROM ( 1) THEN ( 'a') ELSE ( 'b') END FROM T"},
      {"SELECT DECODE(:n, NULL, NULL, :n || 'x') FROM T",
       "SELECT CASE WHEN (CAST($1 AS text)) IS NULL THEN ( NULL) ELSE ( $2 || 'x') END FROM T"},
      // A bound value tested for NULL alone: its text, whatever its type.
      {"SELECT A FROM T WHERE :a IS NULL OR A = :a OR :b IS NOT NULL",
       "SELECT A FROM T WHERE CAST($1 AS text) IS NULL OR A = $2 OR CAST($3 AS text) IS NOT NULL"},
      // An alias written against the closing parenthesis stays apart from the END.
      {"SELECT DECODE(A, 0, B, A)KM FROM T", "SELECT CASE WHEN (A) IS NOT DISTINCT FROM ( 0) THEN ( B) ELSE ( A) END KM FROM T"},
  };
  for (const Case& k : cases) EXPECT_EQ(RewriteForPostgres(k.oracle).sql, k.server) << k.oracle;

  const PgRewrite wait = RewriteForPostgres("SELECT * FROM T FOR UPDATE WAIT 3");
  EXPECT_TRUE(wait.forUpdate);
  EXPECT_EQ(wait.lockWaitSeconds, 3);
  EXPECT_EQ(RewriteForPostgres("SELECT * FROM T FOR UPDATE NOWAIT").lockWaitSeconds, 0);
  EXPECT_EQ(RewriteForPostgres("SELECT * FROM T WHERE A = :a OR B = :b OR C = :A").params,
            (std::vector<std::string>{"A", "B", "A"}));
}

namespace {

const char* kSchema = R"(
CREATE TABLE TALVO.ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), VALOR NUMBER(15,2), EMISSAO DATE);
CREATE SEQUENCE TALVO.SEQ_NOTA START WITH 1 INCREMENT BY 1;
)";

struct Server {
  PgTestDatabase database;
  std::unique_ptr<PgConnection> a, b;
  Server() {
    a = database.Admin();
    a->ExecuteScript(kSchema);
    b = database.Admin();
  }
};

}  // namespace

TEST(PgConcurrency, TwoSessionsTakingNumbersTogetherNeverGetTheSameOne) {
  TALVO_REQUIRE_SERVER();
  Server s;
  std::vector<int64_t> fromA, fromB;
  auto take = [](PgConnection& c, std::vector<int64_t>& out) {
    for (int i = 0; i < 1000; ++i) out.push_back(c.NextVal("TALVO.SEQ_NOTA"));
  };
  std::thread ta(take, std::ref(*s.a), std::ref(fromA));
  std::thread tb(take, std::ref(*s.b), std::ref(fromB));
  ta.join();
  tb.join();
  std::set<int64_t> all(fromA.begin(), fromA.end());
  all.insert(fromB.begin(), fromB.end());
  EXPECT_EQ(all.size(), 2000u);
  // A number taken in a transaction that rolls back is never handed out again.
  s.a->StartTransaction();
  const int64_t lost = s.a->NextVal("TALVO.SEQ_NOTA");
  s.a->Rollback();
  EXPECT_GT(s.a->NextVal("TALVO.SEQ_NOTA"), lost);
  EXPECT_EQ(s.a->CurrVal("TALVO.SEQ_NOTA"), lost + 1);
  EXPECT_EQ(ErrorCode([&] { s.b->NextVal("TALVO.SEM_SEQUENCIA"); }), 2289);
}

TEST(PgConcurrency, RowLocksTakeOnlyTheirRowsAndNowaitFailsAtOnce) {
  TALVO_REQUIRE_SERVER();
  Server s;
  s.a->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (1, 'A')");
  s.a->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (2, 'B')");
  s.b->SetLockTimeout(100);
  s.a->StartTransaction();
  s.a->Execute("SELECT * FROM TALVO.ITEM WHERE ID = 1 FOR UPDATE NOWAIT");
  s.b->StartTransaction();
  // Another row of the same table: taken without waiting.
  EXPECT_EQ(ErrorCode([&] { s.b->Execute("SELECT * FROM TALVO.ITEM WHERE ID = 2 FOR UPDATE NOWAIT"); }), 0);
  // The same row: NOWAIT, WAIT n and a plain lock or update after the session's wait all fail as Oracle's do.
  for (const char* sql : {"SELECT * FROM TALVO.ITEM WHERE ID = 1 FOR UPDATE NOWAIT",
                          "SELECT * FROM TALVO.ITEM WHERE ID = 1 FOR UPDATE WAIT 1",
                          "SELECT * FROM TALVO.ITEM WHERE ID = 1 FOR UPDATE",
                          "UPDATE TALVO.ITEM SET NOME = 'X' WHERE ID = 1",
                          "LOCK TABLE TALVO.ITEM IN EXCLUSIVE MODE NOWAIT",
                          "LOCK TABLE TALVO.ITEM IN EXCLUSIVE MODE WAIT 1"})
    EXPECT_EQ(ErrorCode([&] { s.b->Execute(sql); }), 54) << sql;
  // A third session, outside any transaction: its table lock is a probe that fails the same way.
  auto c = s.database.Admin();
  c->SetLockTimeout(100);
  EXPECT_EQ(ErrorCode([&] { c->Execute("LOCK TABLE TALVO.ITEM IN EXCLUSIVE MODE"); }), 54);
  EXPECT_FALSE(c->InTransaction());
  // The failures undid only themselves: b's own lock and transaction go on.
  s.b->Execute("UPDATE TALVO.ITEM SET NOME = 'B2' WHERE ID = 2");
  s.b->Commit();
  s.a->Commit();
  EXPECT_EQ(s.a->QueryValue("SELECT NOME FROM TALVO.ITEM WHERE ID = 2").AsString(), "B2");
  EXPECT_EQ(ErrorCode([&] { s.b->Execute("SELECT * FROM TALVO.ITEM WHERE ID = 1 FOR UPDATE NOWAIT"); }), 0);
}

TEST(PgConcurrency, ASessionKilledMidTransactionLeavesNothing) {
  TALVO_REQUIRE_SERVER();
  Server s;
  s.a->StartTransaction();
  for (int i = 1; i <= 10; ++i) s.a->ExecuteWith("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (:i, 'x')", {{"i", i}});
  s.b->QueryValue("SELECT pg_terminate_backend(:pid, 5000)", {{"pid", s.a->BackendPid()}});
  EXPECT_EQ(ErrorCode([&] { s.a->ExecuteWith("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (:i, 'x')", {{"i", 11}}); }),
            3113);
  EXPECT_FALSE(s.a->InTransaction());
  EXPECT_EQ(ErrorCode([&] { s.a->Rollback(); }), 0);
  EXPECT_EQ(s.b->QueryValue("SELECT COUNT(*) FROM TALVO.ITEM").AsInteger(), 0);
}

TEST(PgConnection, AFailedStatementUndoesOnlyItselfAndSaysSoInOracleTerms) {
  TALVO_REQUIRE_SERVER();
  Server s;
  s.a->ExecuteScript(R"(
CREATE TABLE TALVO.PAI (ID NUMBER(10) PRIMARY KEY);
CREATE TABLE TALVO.FILHO (ID NUMBER(10) PRIMARY KEY, ID_PAI NUMBER(10) NOT NULL REFERENCES TALVO.PAI (ID));
)");
  s.a->StartTransaction();
  s.a->Execute("INSERT INTO TALVO.PAI (ID) VALUES (1)");
  s.a->Execute("INSERT INTO TALVO.FILHO (ID, ID_PAI) VALUES (1, 1)");
  const struct {
    const char* sql;
    int code;
  } refusals[] = {
      {"INSERT INTO TALVO.PAI (ID) VALUES (1)", 1},
      {"DELETE TALVO.PAI WHERE ID = 1", 2292},
      {"INSERT INTO TALVO.FILHO (ID, ID_PAI) VALUES (2, 99)", 2291},
      {"INSERT INTO TALVO.FILHO (ID) VALUES (3)", 1400},
      {"INSERT INTO TALVO.ITEM (ID, NOME) VALUES (1, RPAD('x', 41, 'x'))", 12899},
      {"INSERT INTO TALVO.ITEM (ID, VALOR) VALUES (1, 1e15)", 1438},
      {"SELECT * FROM TALVO.NAO_EXISTE", 942},
      {"SELECT NAO_EXISTE FROM TALVO.ITEM", 904},
      {"SELECT 1/0 FROM DUAL", 1476},
      {"SELECT TO_NUMBER('abc') FROM DUAL", 1722},
  };
  // Twice: the second time a statement runs prepared, its savepoint sent with it.
  for (int round = 0; round < 2; ++round)
    for (const auto& r : refusals) EXPECT_EQ(ErrorCode([&] { s.a->Execute(r.sql); }), r.code) << r.sql;
  // The transaction's earlier work survived every refusal and commits whole.
  s.a->Commit();
  EXPECT_EQ(s.b->QueryValue("SELECT COUNT(*) FROM TALVO.FILHO WHERE ID_PAI = 1").AsInteger(), 1);
}

// COMMIT and ROLLBACK sent as SQL end the work so far and the caller's
// transaction goes on, as on the embedded back-end; a savepoint undoes back to
// itself; a block is refused whole rather than half run.
TEST(PgConnection, TransactionControlSentAsSqlKeepsTheCallersTransaction) {
  TALVO_REQUIRE_SERVER();
  Server s;
  s.a->StartTransaction();
  s.a->Execute("INSERT INTO TALVO.ITEM (ID) VALUES (1)");
  s.a->Execute("ROLLBACK");
  EXPECT_TRUE(s.a->InTransaction());
  s.a->Execute("INSERT INTO TALVO.ITEM (ID) VALUES (2)");
  s.a->Execute("COMMIT WORK");
  EXPECT_TRUE(s.a->InTransaction());
  EXPECT_EQ(s.b->QueryValue("SELECT SUM(ID) FROM TALVO.ITEM").AsInteger(), 2);
  s.a->Execute("INSERT INTO TALVO.ITEM (ID) VALUES (3)");
  s.a->Execute("SAVEPOINT ANTES");
  s.a->Execute("INSERT INTO TALVO.ITEM (ID) VALUES (4)");
  s.a->Execute("ROLLBACK TO SAVEPOINT ANTES");
  EXPECT_EQ(ErrorCode([&] { s.a->Execute("RELEASE SAVEPOINT NUNCA"); }), 1086);
  EXPECT_EQ(ErrorCode([&] { s.a->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;"); }), 6550);
  // A row trigger made inside the transaction is part of it (it touches no row here).
  EXPECT_EQ(ErrorCode([&] {
              s.a->Execute("CREATE OR REPLACE TRIGGER TALVO.TG_ITEM BEFORE INSERT ON TALVO.ITEM FOR EACH ROW "
                           "BEGIN UPDATE TALVO.ITEM SET NOME = 'x' WHERE ID = 0; END;");
            }),
            0);
  s.a->Commit();
  EXPECT_EQ(s.b->QueryValue("SELECT SUM(ID) FROM TALVO.ITEM").AsInteger(), 5);
  // A SAVEPOINT outside a transaction opens one; releasing it commits.
  s.a->Execute("SAVEPOINT S");
  s.a->Execute("INSERT INTO TALVO.ITEM (ID) VALUES (6)");
  EXPECT_EQ(s.b->QueryValue("SELECT COUNT(*) FROM TALVO.ITEM WHERE ID = 6").AsInteger(), 0);
  s.a->Execute("RELEASE SAVEPOINT S");
  EXPECT_FALSE(s.a->InTransaction());
  EXPECT_EQ(s.b->QueryValue("SELECT COUNT(*) FROM TALVO.ITEM WHERE ID = 6").AsInteger(), 1);
  // A transaction the server ended after an error (here one sent past the layer) never
  // commits in silence: the server would answer ROLLBACK, the caller hears ORA-02091.
  s.a->StartTransaction();
  s.a->Execute("INSERT INTO TALVO.ITEM (ID) VALUES (7)");
  PQclear(PQexec(s.a->Raw(), "SELECT 1/0"));
  EXPECT_EQ(ErrorCode([&] { s.a->Commit(); }), 2091);
  EXPECT_FALSE(s.a->InTransaction());
  EXPECT_EQ(s.b->QueryValue("SELECT COUNT(*) FROM TALVO.ITEM WHERE ID = 7").AsInteger(), 0);
}

TEST(PgConnection, DatesAndAmountsCrossTheBoundaryUnchanged) {
  TALVO_REQUIRE_SERVER();
  Server s;
  const double emissao = EncodeDateTime({2026, 3, 5, 14, 30, 15, 0});
  s.a->ExecuteWith("INSERT INTO TALVO.ITEM (ID, VALOR, EMISSAO, NOME) VALUES (:id, :v, :d, :n)",
                   {{"id", 1}, {"v", 1234567890123.45}, {"d", emissao}, {"n", ""}});
  auto st = s.a->Prepare("SELECT VALOR, EMISSAO, NOME, EMISSAO + 1, TRUNC(EMISSAO), EMISSAO - TRUNC(EMISSAO) "
                         "FROM TALVO.ITEM WHERE EMISSAO = :d AND EMISSAO > :antes");
  st.BindAll({{"d", emissao}, {"antes", emissao - 1.0 / 86400}});
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.ColumnName(1), "EMISSAO");
  // Names as Oracle gives them: an unquoted one upper case, the accented letters too; a lookup's
  // quoted heading as written, so that a statement wrapping this one can name it again.
  auto cab = s.a->Prepare("SELECT NOME \"Descrição\", ID codigo_ção, ID \"CNPJ\" FROM TALVO.ITEM");
  EXPECT_EQ(cab.ColumnName(0), "Descrição");
  EXPECT_EQ(cab.ColumnName(1), "CODIGO_ÇÃO");
  EXPECT_EQ(cab.ColumnName(2), "CNPJ");
  auto envolta = s.a->Prepare("SELECT T.* FROM (SELECT NOME \"Descrição\" FROM TALVO.ITEM) T WHERE \"" +
                              cab.ColumnName(0) + "\" IS NULL");
  EXPECT_EQ(envolta.ColumnName(0), "Descrição");
  EXPECT_EQ(st.Column(0).AsFloat(), 1234567890123.45);
  EXPECT_EQ(st.Column(1).AsFloat(), emissao);
  EXPECT_TRUE(st.Column(2).IsNull());  // "" is NULL, as in Oracle
  EXPECT_EQ(st.Column(3).AsFloat(), emissao + 1);
  EXPECT_EQ(st.Column(4).AsFloat(), EncodeDate(2026, 3, 5));
  EXPECT_NEAR(st.Column(5).AsFloat(), (14 * 3600 + 30 * 60 + 15) / 86400.0, 1e-12);
  // Text written to a date and read with the session's format.
  s.a->Nls().dateFormat = "DD/MM/YYYY";
  s.a->Execute("UPDATE TALVO.ITEM SET EMISSAO = '28/02/2026'");
  EXPECT_EQ(s.a->QueryValue("SELECT TO_CHAR(ADD_MONTHS(EMISSAO, 1)) || ' ' || NULL FROM TALVO.ITEM").AsString(),
            "31/03/2026 ");  // the last day of a month gives the last day of the next
  EXPECT_EQ(s.a->QueryValue("SELECT TO_CHAR(LAST_DAY(EMISSAO), 'DD/MM/YYYY') FROM TALVO.ITEM").AsString(), "28/02/2026");
}

// A list's statement with many computed columns ran for seconds compiling
// them before the first row when the server's JIT was on.
TEST(PgConnection, TheSessionRunsWithoutJitCompiling) {
  TALVO_REQUIRE_SERVER();
  Server s;
  EXPECT_EQ(s.a->QueryValue("SELECT current_setting('jit') FROM DUAL").AsString(), "off");
}

TEST(PgConnection, AQueryOpeningWithACommentIsKnownAsOneBeforeItRuns) {
  TALVO_REQUIRE_SERVER();
  Server s;
  s.a->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (1, 'um')");
  for (const char* sql : {"/*PRG# 4405*/\nSELECT ID, NOME FROM TALVO.ITEM WHERE ID = :id",
                          "-- the screen's query\n  /* two */ SELECT ID, NOME FROM TALVO.ITEM WHERE ID = :id"}) {
    auto st = s.a->Prepare(sql);
    st.BindAll({{"id", 1}});
    EXPECT_TRUE(st.IsSelect()) << sql;
    EXPECT_EQ(st.ColumnCount(), 2) << sql;
    ASSERT_TRUE(st.Step()) << sql;
    EXPECT_EQ(st.Column(1).AsString(), "um");
  }
}

namespace {
// What a clerk's login reaches typed into any client of the server (psql): the statement's
// outcome, "ok" or the server's error code (SQLSTATE).
std::string AsClient(const std::string& conninfo, const std::string& user, const std::string& password,
                     const std::vector<std::string>& statements) {
  const std::string login = [&] {
    std::string l = user;
    for (char& ch : l) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return l;
  }();
  const char* keys[] = {"dbname", "user", "password", nullptr};
  const char* values[] = {conninfo.c_str(), login.c_str(), password.c_str(), nullptr};
  PGconn* c = PQconnectdbParams(keys, values, 1);
  std::string out;
  if (PQstatus(c) != CONNECTION_OK) {
    out = "no login";
  } else {
    for (const std::string& sql : statements) {
      PGresult* r = PQexec(c, sql.c_str());
      const auto st = PQresultStatus(r);
      out = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK ? "ok" : PQresultErrorField(r, PG_DIAG_SQLSTATE);
      PQclear(r);
    }
  }
  PQfinish(c);
  return out;
}
}  // namespace

// A copied database gets passwords of its own: the login's and the program login's.
TEST(PgSecurity, ANewPasswordAndRoleSecretReplaceTheOldOnes) {
  TALVO_REQUIRE_SERVER();
  Server s;
  s.a->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (1, 'segredo')");
  std::string tag = s.database.name;
  for (char& ch : tag) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  const std::string role = "APPN_" + tag, vendedor = "VENDN_" + tag;
  s.a->CreateRole(role, "papel-velho-1");
  s.a->GrantSchemas(role);
  s.a->CreateUser(vendedor, "senha-velha-1");
  s.a->GrantRole(role, vendedor);
  s.a->SetPassword(vendedor, "senha-nova-2");
  s.a->SetRolePassword(role, "papel-novo-2");
  EXPECT_EQ(AsClient(s.database.conninfo, vendedor, "senha-velha-1", {"SELECT 1"}), "no login");
  EXPECT_EQ(AsClient(s.database.conninfo, s.a->ProgramLogin(role), "papel-velho-1", {"SELECT 1"}), "no login");
  auto v = PgConnection::Open(s.database.conninfo, vendedor, "senha-nova-2");
  EXPECT_EQ(ErrorCode([&] { v->SetRole(role, "papel-velho-1"); }), 1979);
  v->SetRole(role, "papel-novo-2");
  EXPECT_EQ(v->QueryValue("SELECT NOME FROM TALVO.ITEM").AsString(), "segredo");
  EXPECT_EQ(ErrorCode([&] { s.a->SetPassword("NINGUEM_" + tag, "x"); }), 1918);
  EXPECT_EQ(ErrorCode([&] { s.a->SetRolePassword("NENHUM_" + tag, "x"); }), 1919);
}

TEST(PgSecurity, ALoginWithoutTheApplicationRoleReadsNothingAndPasswordsStayOut) {
  TALVO_REQUIRE_SERVER();
  Server s;
  s.a->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (1, 'segredo')");
  std::string tag = s.database.name;
  for (char& ch : tag) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  const std::string role = "APP_" + tag, vendedor = "VEND_" + tag, intruso = "INTR_" + tag;
  const std::string password = "Senha-Vendedor-7781", other = "Senha-Intruso-3302", secret = "Senha-Papel-5512";
  std::vector<std::string> trace;
  s.a->Trace = [&](std::string_view sql) { trace.emplace_back(sql); };
  // Log every statement of this session: the server's own log must not get the passwords either.
  s.a->Execute("SET log_statement = 'all'");
  s.a->CreateRole(role, secret);
  s.a->GrantSchemas(role);
  s.a->CreateUser(vendedor, password);
  s.a->CreateUser(intruso, other);
  s.a->GrantRole(role, vendedor);
  s.a->Execute("ALTER ROLE " + vendedor + " SET log_statement = 'all'");
  s.a->Execute("ALTER ROLE " + intruso + " SET log_statement = 'all'");
  s.a->Execute("ALTER ROLE " + s.a->ProgramLogin(role) + " SET log_statement = 'all'");

  // The clerk's own login in another client reads and writes nothing, with or without
  // SET ROLE to the role it was granted or to the program's login.
  const std::string app = s.a->ProgramLogin(role);
  struct Case {
    std::vector<std::string> statements;
    const char* outcome;
  } cases[] = {
      {{"SELECT nome FROM talvo.item"}, "42501"},
      {{"UPDATE talvo.item SET nome = 'x'"}, "42501"},
      {{"SET ROLE " + role, "SELECT nome FROM talvo.item"}, "42501"},
      {{"SET ROLE " + role, "INSERT INTO talvo.item (id) VALUES (9)"}, "42501"},
      {{"SET ROLE " + app}, "42501"},
      {{"SET SESSION AUTHORIZATION " + app}, "42501"},
      {{"SET talvo.clerk = '" + app + "'", "DELETE FROM talvo.item"}, "42501"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AsClient(s.database.conninfo, vendedor, password, c.statements), c.outcome) << c.statements.back();
    EXPECT_EQ(AsClient(s.database.conninfo, intruso, other, c.statements), c.outcome) << c.statements.back();
  }
  // The role's secret is the program's login's password: the clerk's own is not.
  EXPECT_EQ(AsClient(s.database.conninfo, app, password, {"SELECT 1"}), "no login");

  auto v = PgConnection::Open(s.database.conninfo, vendedor, password);
  EXPECT_EQ(v->SessionUser(), vendedor);
  // Logged in, the role not yet enabled: nothing to read.
  EXPECT_EQ(ErrorCode([&] { v->QueryValue("SELECT NOME FROM TALVO.ITEM"); }), 1031);
  // The role without its password, or with another's, gives nothing either.
  EXPECT_EQ(ErrorCode([&] { v->SetRole(role, ""); }), 1979);
  EXPECT_EQ(ErrorCode([&] { v->SetRole(role, password); }), 1979);
  EXPECT_EQ(ErrorCode([&] { v->QueryValue("SELECT NOME FROM TALVO.ITEM"); }), 1031);
  // The after-connect step's form: the role's password is neither sent as SQL nor traced.
  v->Trace = [&](std::string_view sql) { trace.emplace_back(sql); };
  v->Nls().dateFormat = "DD/MM/YYYY";
  v->SetLockTimeout(1234);
  v->QueryValue("SELECT 1 FROM DUAL");
  v->Execute("SET ROLE " + role + " IDENTIFIED BY \"" + secret + "\"");
  EXPECT_EQ(trace.back(), "SET ROLE " + role + " IDENTIFIED BY ****");
  EXPECT_EQ(v->QueryValue("SELECT NOME FROM TALVO.ITEM").AsString(), "segredo");
  EXPECT_EQ(v->Execute("UPDATE TALVO.ITEM SET VALOR = 1"), 1);
  EXPECT_EQ(v->QueryValue("SELECT USER FROM DUAL").AsString(), vendedor);  // the clerk, not the program's login
  EXPECT_EQ(v->SessionUser(), vendedor);
  EXPECT_EQ(v->QueryValue("SELECT UID FROM DUAL").AsInteger(),
            s.a->QueryValue("SELECT CAST(oid AS bigint) FROM pg_roles WHERE rolname = :r",
                            {{"r", std::string(s.a->ServerName(vendedor))}})
                .AsInteger());
  // The session's settings went with it.
  EXPECT_EQ(v->QueryValue("SELECT TO_CHAR(DATE '2026-03-05') FROM DUAL").AsString(), "05/03/2026");
  EXPECT_EQ(v->QueryValue("SELECT current_setting('lock_timeout') FROM DUAL").AsString(), "1234ms");

  auto i = PgConnection::Open(s.database.conninfo, intruso, other);
  EXPECT_EQ(ErrorCode([&] { i->QueryValue("SELECT NOME FROM TALVO.ITEM"); }), 1031);
  // Not granted the role, the login is refused it even with the right password.
  EXPECT_EQ(ErrorCode([&] { i->SetRole(role, secret); }), 1924);
  EXPECT_EQ(ErrorCode([&] { i->Execute("SET ROLE " + role + " IDENTIFIED BY \"" + secret + "\""); }), 1924);
  EXPECT_EQ(ErrorCode([&] { i->QueryValue("SELECT NOME FROM TALVO.ITEM"); }), 1031);

  try {
    PgConnection::Open(s.database.conninfo, vendedor, password + "x");
    ADD_FAILURE() << "a wrong password logged in";
  } catch (const DbError& e) {
    EXPECT_EQ(e.Code(), 1017);
    EXPECT_EQ(std::string(e.what()).find("Senha"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ErrorCode([&] { PgConnection::Open(s.database.conninfo, "NINGUEM_" + tag, password); }), 1017);
  EXPECT_EQ(ErrorCode([&] { PgConnection::Open(s.database.conninfo + "_nao_existe", vendedor, password); }), 12514);
  for (const std::string& line : trace) EXPECT_EQ(line.find("Senha"), std::string::npos) << line;
  const std::string log = s.a->QueryValue(
      "SELECT pg_read_file(current_setting('data_directory') || '/../server.log') FROM DUAL").AsString();
  EXPECT_NE(log.find("CREATE ROLE"), std::string::npos);  // the statements were logged ...
  EXPECT_EQ(log.find("Senha"), std::string::npos);        // ... with no password in them
}

// Every desk runs as the same program login: one desk's session may neither end nor
// cancel another's, nor read what another runs.
TEST(PgSecurity, OneDesksSessionCannotSignalOrWatchAnothersUnderTheSameProgramLogin) {
  TALVO_REQUIRE_SERVER();
  Server s;
  std::string tag = s.database.name;
  for (char& ch : tag) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  const std::string role = "APPS_" + tag, clerk = "CAIXA_" + tag;
  s.a->CreateRole(role, "papel-sinal-1");
  s.a->GrantSchemas(role);
  s.a->CreateUser(clerk, "senha-sinal-1");
  s.a->GrantRole(role, clerk);
  auto desk = [&] {
    auto c = PgConnection::Open(s.database.conninfo, clerk, "senha-sinal-1");
    c->SetRole(role, "papel-sinal-1");
    return c;
  };
  auto one = desk(), other = desk();
  other->StartTransaction();
  other->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (1, 'em andamento')");
  const std::string pid = std::to_string(other->BackendPid());
  for (const std::string& sql : std::vector<std::string>{"SELECT pg_terminate_backend(" + pid + ")", "SELECT pg_cancel_backend(" + pid + ")",
                                 "SELECT pg_stat_get_backend_activity(1)", "SELECT pg_stat_get_backend_pid(1)",
                                 "SELECT COUNT(*) FROM pg_stat_get_activity(" + pid + ")",
                                 "SELECT COUNT(*) FROM pg_stat_activity", "SELECT COUNT(*) FROM pg_locks"})
    EXPECT_EQ(ErrorCode([&] { one->QueryValue(sql); }), 1031) << sql;
  // the colleague's transaction went on untouched
  other->Execute("INSERT INTO TALVO.ITEM (ID, NOME) VALUES (2, 'em andamento')");
  other->Commit();
  EXPECT_EQ(s.a->QueryValue("SELECT COUNT(*) FROM TALVO.ITEM").AsInteger(), 2);
}

TEST(PgConnection, TheSslmodeSettingDecidesWhetherTlsIsRequired) {
  TALVO_REQUIRE_SERVER();
  PgTestDatabase database;
  // The test cluster offers no TLS: "require" refuses it, "prefer" (the default) goes on in clear.
  ::setenv("TALVO_SSLMODE", "require", 1);
  const int required = ErrorCode([&] { PgConnection::Open(database.conninfo); });
  ::unsetenv("TALVO_SSLMODE");
  EXPECT_EQ(required, 12541);
  EXPECT_EQ(ErrorCode([&] { PgConnection::Open(database.conninfo); }), 0);
  // A connection string naming sslmode itself wins over the setting.
  ::setenv("TALVO_SSLMODE", "require", 1);
  const int named = ErrorCode([&] { PgConnection::Open(database.conninfo + " sslmode=disable"); });
  ::unsetenv("TALVO_SSLMODE");
  EXPECT_EQ(named, 0);
}

// The system's own DDL, the one source both back-ends load: every schema
// file runs on the server as written, TALVO first as the layer loads it.
TEST(PgSchema, TheSystemsSchemaLoadsAndTemporaryTablesStayPrivateToASession) {
  TALVO_REQUIRE_SERVER();
  PgTestDatabase database;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(std::string(TALVO_SOURCE_DIR) + "/database/schema"))
    files.push_back(e.path());
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    const bool ta = a.stem() == "TALVO", tb = b.stem() == "TALVO";
    return ta != tb ? ta : a < b;
  });
  ASSERT_GE(files.size(), 10u);
  auto admin = database.Admin();
  // Views after every table, as the schema loader runs them: a view may read a later file's tables;
  // the INSTEAD OF triggers that write a view after the views.
  std::vector<std::string> views, viewTriggers;
  for (const auto& f : files) {
    std::ifstream in(f);
    std::stringstream ddl;
    ddl << in.rdbuf();
    for (const std::string& statement : SplitSqlScript(ddl.str())) {
      if (statement.rfind("CREATE VIEW", 0) == 0 || statement.rfind("CREATE OR REPLACE VIEW", 0) == 0)
        views.push_back(statement);
      else if (IsCreateTrigger(statement) && ParseRowTrigger(statement).timing == "INSTEAD OF")
        viewTriggers.push_back(statement);
      else
        EXPECT_EQ(ErrorCode([&] { admin->Execute(statement); }), 0) << f << ": " << statement.substr(0, 120);
    }
  }
  for (const std::string& statement : views)
    EXPECT_EQ(ErrorCode([&] { admin->Execute(statement); }), 0) << statement.substr(0, 120);
  for (const std::string& statement : viewTriggers)
    EXPECT_EQ(ErrorCode([&] { admin->Execute(statement); }), 0) << statement.substr(0, 120);
  // A global temporary table: one definition, rows private to each session.
  auto a = database.Admin(), b = database.Admin();
  a->Execute("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 10)");
  b->Execute("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 20)");
  b->Execute("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 30)");
  EXPECT_EQ(a->QueryValue("SELECT SUM(NUMERO) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1").AsInteger(), 10);
  EXPECT_EQ(b->QueryValue("SELECT SUM(NUMERO) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1").AsInteger(), 50);
  // ON COMMIT DELETE ROWS, Oracle's default: the rows last as long as the transaction.
  admin->Execute("CREATE GLOBAL TEMPORARY TABLE TALVO.RASCUNHO (ID NUMBER(5))");
  admin->StartTransaction();
  admin->Execute("INSERT INTO TALVO.RASCUNHO (ID) VALUES (1)");
  EXPECT_EQ(admin->QueryValue("SELECT COUNT(*) FROM TALVO.RASCUNHO").AsInteger(), 1);
  admin->Commit();
  EXPECT_EQ(admin->QueryValue("SELECT COUNT(*) FROM TALVO.RASCUNHO").AsInteger(), 0);
}
