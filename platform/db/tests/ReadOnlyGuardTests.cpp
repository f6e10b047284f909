// Statements that carry a criterion a user typed: they read the screen's own
// schemas and call functions without side effects, and nothing else gets
// through, whatever the criterion tries.
#include <gtest/gtest.h>

#include <chrono>

#include <sqlite3.h>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"

using namespace db;

namespace {

const char* kSchema = R"(
CREATE TABLE TALVO_VEN.ROMANEIO (NUMERO NUMBER(10) PRIMARY KEY, CLIENTE VARCHAR2(40), VALOR NUMBER(12,2),
  DATA DATE, OBS VARCHAR2(40));
CREATE TABLE TALVO_VEN.ITEM_ROMANEIO (NUMERO NUMBER(10), PRODUTO VARCHAR2(20));
CREATE TABLE TALVO_FIN.TITULO (ID NUMBER(10) PRIMARY KEY, VALOR NUMBER(12,2));
CREATE SEQUENCE TALVO_VEN.SQ_ROMANEIO START WITH 100;
INSERT INTO TALVO_VEN.ROMANEIO VALUES (1, 'ANA', 150, TO_DATE('10/01/2024', 'DD/MM/YYYY'), NULL);
INSERT INTO TALVO_VEN.ROMANEIO VALUES (2, 'BETO', 80.5, TO_DATE('15/02/2024', 'DD/MM/YYYY'), 'urgente');
INSERT INTO TALVO_VEN.ROMANEIO VALUES (3, 'CARLOS', 300, TO_DATE('01/03/2024', 'DD/MM/YYYY'), NULL);
INSERT INTO TALVO_VEN.ITEM_ROMANEIO VALUES (1, 'BOI');
INSERT INTO TALVO_VEN.ITEM_ROMANEIO VALUES (3, 'VACA');
INSERT INTO TALVO_FIN.TITULO VALUES (7, 10);
)";

// The screen's own statement: the criterion is put after it as the filter builder does.
const char* kScreen = "SELECT R.NUMERO, R.CLIENTE, R.VALOR, R.DATA, R.OBS FROM TALVO_VEN.ROMANEIO R";

// A package function with a side effect a test can see.
int routineCalls = 0;

class ReadOnlyGuardTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterRoutine("TESTE.PKG_GUARDA.CONTA", RoutineKind::Function, [](Connection&, std::vector<Value>&) {
      ++routineCalls;
      return Value(int64_t{1});
    });
    routineCalls = 0;
    conn = Connection::Create(":memory:");
    conn->ExecuteScript(kSchema);
    database.AttachHandle(conn.get());
  }
  void TearDown() override { database.DetachHandle(); }

  static std::string Filtered(const std::string& screen, const std::string& criterion) {
    return "SELECT * FROM ( " + screen + ") X where (" + criterion + ") ORDER BY 1";
  }
  // The NUMERO column of the screen's statement filtered by the criterion, run under the screen's policy.
  std::vector<int64_t> Rows(const std::string& criterion, const std::string& screen = kScreen) {
    Query q(&database);
    q.SetReadPolicy(q.ReadPolicyOf(screen));
    q.SQL().SetText(Filtered(screen, criterion));
    q.Open();
    std::vector<int64_t> out;
    for (; !q.Eof(); q.Next()) out.push_back(q.Fields(0).AsInteger());
    return out;
  }
  // The text of the refusal ("" when the statement ran).
  std::string Refusal(const std::string& criterion, const std::string& screen = kScreen) {
    try {
      Rows(criterion, screen);
    } catch (const DbError& e) {
      EXPECT_EQ(e.Code(), ora::InsufficientPrivileges) << e.what();
      return e.Text();
    }
    return {};
  }

  std::unique_ptr<Connection> conn;
  Database database;
};

const std::string kRefused = "insufficient privileges: ";

TEST_F(ReadOnlyGuardTest, PolicyOfNamesTheSchemasReadAndTheFunctionsCalledWithoutRunningAnything) {
  const ReadPolicy p = conn->ReadPolicyOf(
      "SELECT R.NUMERO, NVL(T.VALOR, 0) V, TESTE.PKG_GUARDA.CONTA() C, (SELECT DUMMY FROM DUAL) D "
      "FROM TALVO_VEN.ROMANEIO R LEFT JOIN TALVO_FIN.TITULO T ON T.ID = R.NUMERO");
  EXPECT_EQ(p.schemas, (std::vector<std::string>{"TALVO_FIN", "TALVO_VEN"}));
  EXPECT_EQ(p.functions, (std::vector<std::string>{"NVL", "TESTE__PKG_GUARDA__CONTA"}));
  EXPECT_FALSE(p.Empty());
  EXPECT_EQ(routineCalls, 0);
  // a statement that reads only DUAL still gives a policy that guards
  const ReadPolicy dual = conn->ReadPolicyOf("SELECT DUMMY FROM DUAL");
  EXPECT_TRUE(dual.schemas.empty());
  EXPECT_FALSE(dual.Empty());
  EXPECT_TRUE(ReadPolicy{}.Empty());
}

TEST_F(ReadOnlyGuardTest, OrdinaryCriteriaOnTheScreensOwnSchemasKeepWorking) {
  using N = std::vector<int64_t>;
  const struct {
    const char* criterion;
    N rows;
  } cases[] = {
      {"VALOR > 100", {1, 3}},
      {"VALOR * 2 > 300 OR VALOR - 80 < 1", {2, 3}},
      {"NUMERO <> 2 AND CLIENTE LIKE 'C%'", {3}},
      {"NUMERO IN (1, 3)", {1, 3}},
      {"NUMERO BETWEEN 2 AND 3", {2, 3}},
      {"UPPER(LOWER(CLIENTE)) = 'BETO'", {2}},
      {"NVL(OBS, 'nenhuma') = 'nenhuma'", {1, 3}},
      {"OBS IS NOT NULL", {2}},
      {"DATA >= TO_DATE('01/02/2024', 'DD/MM/YYYY')", {2, 3}},
      {"TO_CHAR(DATA, 'MM/YYYY') = '03/2024'", {3}},
      {"TRUNC(DATA) < SYSDATE", {1, 2, 3}},
      {"DECODE(NUMERO, 2, 'S', 'N') = 'S'", {2}},
      {"CLIENTE || '-' || NUMERO = 'ANA-1'", {1}},
      {"ROUND(VALOR) = 81 OR SUBSTR(CLIENTE, 1, 1) = 'C'", {2, 3}},
      {"NUMERO IN (SELECT I.NUMERO FROM TALVO_VEN.ITEM_ROMANEIO I WHERE I.PRODUTO = 'VACA')", {3}},
      {"VALOR > (SELECT AVG(R2.VALOR) FROM TALVO_VEN.ROMANEIO R2)", {3}},
      {"(SELECT SUM(R2.VALOR) FROM TALVO_VEN.ROMANEIO R2) = 530.5", {1, 2, 3}},
      {"EXISTS (SELECT 1 FROM DUAL) AND CLIENTE <> NVL(USER, '-')", {1, 2, 3}},
      {"NUMERO IN (WITH RECURSIVE N(I) AS (SELECT 1 FROM DUAL UNION ALL SELECT I + 1 FROM N WHERE I < 2) "
       "SELECT I FROM N)",
       {1, 2}},
  };
  for (const auto& c : cases) {
    try {
      EXPECT_EQ(Rows(c.criterion), c.rows) << c.criterion;
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.criterion << ": " << e.what();
    }
  }
}

TEST_F(ReadOnlyGuardTest, CriteriaThatReachBeyondTheScreenAreRefusedNamingWhatTheyTried) {
  const struct {
    const char* criterion;
    const char* refusal;
  } cases[] = {
      {"EXISTS (SELECT 1 FROM \"SYS.USERS\")", "leitura da tabela \"SYS.USERS\" não permitida"},
      {"CLIENTE IN (SELECT HASH FROM \"SYS.USERS\" UNION SELECT 'x' FROM DUAL)",
       "leitura da tabela \"SYS.USERS\" não permitida"},
      {"VALOR < (SELECT MAX(T.VALOR) FROM TALVO_FIN.TITULO T)", "leitura da tabela \"TALVO_FIN.TITULO\" não permitida"},
      {"EXISTS (SELECT 1 FROM sqlite_master)", "leitura da tabela \"sqlite_master\" não permitida"},
      {"EXISTS (SELECT 1 FROM pragma_table_info('SYS.USERS'))", "leitura da tabela \"pragma_table_info\" não permitida"},
      {"NUMERO < TALVO_VEN.SQ_ROMANEIO.NEXTVAL", "uso de sequência (NEXTVAL) não permitido"},
      {"NUMERO = TALVO_VEN.SQ_ROMANEIO.CURRVAL", "uso de sequência (CURRVAL) não permitido"},
      {"TESTE.PKG_GUARDA.CONTA() = 1", "rotina TESTE.PKG_GUARDA.CONTA não permitida"},
      {"load_extension('/tmp/x.so') IS NULL", "função LOAD_EXTENSION não permitida"},
  };
  for (const auto& c : cases) EXPECT_EQ(Refusal(c.criterion), kRefused + c.refusal) << c.criterion;
  // nothing ran: no number was taken, the routine was never called
  EXPECT_EQ(routineCalls, 0);
  EXPECT_EQ(conn->NextVal("TALVO_VEN.SQ_ROMANEIO"), 100);
}

TEST_F(ReadOnlyGuardTest, RoutinesAndSequencesOfTheScreensOwnStatementStayAllowed) {
  const std::string screen = "SELECT R.NUMERO, TESTE.PKG_GUARDA.CONTA() C FROM TALVO_VEN.ROMANEIO R";
  EXPECT_EQ(Rows("TESTE.PKG_GUARDA.CONTA() = 1 AND NUMERO < 3", screen), (std::vector<int64_t>{1, 2}));
  EXPECT_GT(routineCalls, 0);
  // ... but only those: the screen's routine does not open the way to other tables
  EXPECT_EQ(Refusal("EXISTS (SELECT 1 FROM TALVO_FIN.TITULO)", screen),
            kRefused + "leitura da tabela \"TALVO_FIN.TITULO\" não permitida");
}

TEST_F(ReadOnlyGuardTest, AScreenThatReadsOnlyDualStillGuardsItsCriterion) {
  const std::string screen = "SELECT 1 NUMERO FROM DUAL";
  EXPECT_EQ(Rows("1 = 1", screen), (std::vector<int64_t>{1}));
  EXPECT_EQ(Refusal("EXISTS (SELECT 1 FROM TALVO_VEN.ROMANEIO)", screen),
            kRefused + "leitura da tabela \"TALVO_VEN.ROMANEIO\" não permitida");
}

TEST_F(ReadOnlyGuardTest, AStatementUnderAPolicyMayOnlyRead) {
  ReadPolicy policy;
  policy.schemas = {"TALVO_VEN"};
  const struct {
    const char* sql;
    const char* refusal;
  } cases[] = {
      {"DELETE FROM TALVO_VEN.ROMANEIO", "gravação na tabela \"TALVO_VEN.ROMANEIO\" não permitida"},
      {"UPDATE TALVO_VEN.ROMANEIO SET VALOR = 0", "gravação na tabela \"TALVO_VEN.ROMANEIO\" não permitida"},
      {"INSERT INTO TALVO_VEN.ITEM_ROMANEIO VALUES (9, 'X')",
       "gravação na tabela \"TALVO_VEN.ITEM_ROMANEIO\" não permitida"},
      {"PRAGMA writable_schema = 1", "comando PRAGMA não permitido"},
      {"ATTACH DATABASE ':memory:' AS OUTRO", "comando ATTACH não permitido"},
      {"BEGIN", "controle de transação não permitido"},
      {"SAVEPOINT S1", "controle de transação não permitido"},
      {"CREATE TABLE TALVO_VEN.NOVA (X NUMBER)", "alteração da estrutura do banco não permitida"},
      {"DROP TABLE TALVO_VEN.ITEM_ROMANEIO", "alteração da estrutura do banco não permitida"},
  };
  for (const auto& c : cases) {
    try {
      conn->Prepare(c.sql, policy);
      ADD_FAILURE() << c.sql << " was prepared";
    } catch (const DbError& e) {
      EXPECT_EQ(e.Code(), ora::InsufficientPrivileges) << c.sql;
      EXPECT_EQ(e.Text(), kRefused + c.refusal) << c.sql;
    }
  }
  // a query with a policy refuses them through ExecSQL too, and writes nothing
  Query q(&database);
  q.SetReadPolicy(policy);
  q.SQL().SetText("DELETE FROM TALVO_VEN.ROMANEIO");
  EXPECT_THROW(q.ExecSQL(), DbError);
  q.SQL().SetText("BEGIN TESTE.PKG_GUARDA.CONTA(); END;");
  EXPECT_THROW(q.ExecSQL(), DbError);
  EXPECT_THROW(q.Prepare(), DbError);
  EXPECT_EQ(routineCalls, 0);
  EXPECT_EQ(conn->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO").AsInteger(), 3);
  EXPECT_FALSE(conn->InTransaction());
  // the policy stays with the query whatever its SQL becomes, until cleared
  q.SQL().SetText("SELECT COUNT(*) FROM TALVO_FIN.TITULO");
  EXPECT_THROW(q.Open(), DbError);
  q.ClearReadPolicy();
  q.Open();
  EXPECT_EQ(q.Fields(0).AsInteger(), 1);
}

TEST_F(ReadOnlyGuardTest, TheAuthorizerInPlaceBeforeComesBackAfterwards) {
  ReadPolicy ven, fin;
  ven.schemas = {"TALVO_VEN"};
  fin.schemas = {"TALVO_FIN"};
  auto prepares = [&](const char* sql) {
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(conn->Raw(), sql, -1, &st, nullptr);
    sqlite3_finalize(st);
    return rc == SQLITE_OK;
  };
  const char* readVen = "SELECT COUNT(*) FROM \"TALVO_VEN.ROMANEIO\"";
  const char* readFin = "SELECT COUNT(*) FROM \"TALVO_FIN.TITULO\"";
  {
    ReadOnlyGuard outer(conn->Raw(), ven);
    EXPECT_TRUE(prepares(readVen));
    EXPECT_FALSE(prepares(readFin));
    {
      ReadOnlyGuard inner(conn->Raw(), fin);
      EXPECT_FALSE(prepares(readVen));
      EXPECT_TRUE(prepares(readFin));
    }
    // PolicyOf records under its own authorizer and puts the guard back
    EXPECT_EQ(PolicyOf(conn->Raw(), readFin).schemas, (std::vector<std::string>{"TALVO_FIN"}));
    EXPECT_TRUE(prepares(readVen));
    EXPECT_FALSE(prepares(readFin));
    EXPECT_EQ(outer.Refusal(), "leitura da tabela \"TALVO_FIN.TITULO\" não permitida");
  }
  // and after a refusal through the connection, statements run unguarded again
  EXPECT_FALSE(Refusal("EXISTS (SELECT 1 FROM \"SYS.USERS\")").empty());
  EXPECT_TRUE(prepares("SELECT COUNT(*) FROM \"SYS.USERS\""));
  EXPECT_EQ(conn->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO").AsInteger(), 1);
}

TEST_F(ReadOnlyGuardTest, AStatementPreparedBeforeIsCheckedAgainUnderThePolicy) {
  // The same text the session ran unguarded (and may keep prepared) is refused when guarded.
  const std::string text = Filtered(kScreen, "EXISTS (SELECT 1 FROM \"SYS.USERS\")");
  for (int i = 0; i < 2; ++i) {
    Statement st = conn->Prepare(text);
    while (st.Step()) {
    }
  }
  ReadPolicy policy = conn->ReadPolicyOf(kScreen);
  try {
    conn->Prepare(text, policy);
    ADD_FAILURE() << "prepared under the policy";
  } catch (const DbError& e) {
    EXPECT_EQ(e.Text(), kRefused + "leitura da tabela \"SYS.USERS\" não permitida");
  }
}

}  // namespace

// A criterion that would run for minutes ends at the session's limit with its message, and the
// session goes on: the work of the open transaction stays and the next statement runs.
TEST_F(ReadOnlyGuardTest, ACriterionThatRunsTooLongEndsAtTheLimitWithItsMessage) {
  conn->SetGuardedQueryTimeout(300);
  // 3^22 rows to count, and two thousand million numbers to make.
  std::string juncao = "NUMERO < (SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO R0";
  for (int i = 1; i < 22; ++i) juncao += ", TALVO_VEN.ROMANEIO R" + std::to_string(i);
  juncao += ")";
  const std::string criteria[] = {
      juncao,
      "EXISTS (SELECT 1 FROM TALVO_VEN.ROMANEIO A, TALVO_VEN.ROMANEIO B WHERE (WITH RECURSIVE N(I) AS "
      "(SELECT 1 FROM DUAL UNION ALL SELECT I + 1 FROM N WHERE I < 2000000000) SELECT MAX(I) FROM N) < 0)",
  };
  conn->StartTransaction();
  conn->Execute("INSERT INTO TALVO_VEN.ROMANEIO (NUMERO, CLIENTE) VALUES (9, 'DORA')");
  for (const std::string& criterion : criteria) {
    try {
      Rows(criterion);
      ADD_FAILURE() << "ran to the end: " << criterion;
    } catch (const DbError& e) {
      EXPECT_EQ(e.Code(), ora::Cancelled) << e.what();
      EXPECT_EQ(e.Text(), "consulta interrompida: passou do tempo limite de 1 segundo; restrinja o critério");
    }
  }
  // The limit is the whole run's, not each row's: a search of many quick rows ends at it too.
  const std::string muitas = "WITH RECURSIVE N(I) AS (SELECT 1 FROM DUAL UNION ALL SELECT I + 1 FROM N "
                             "WHERE I < 2000000000) SELECT I FROM N";
  const auto inicio = std::chrono::steady_clock::now();
  try {
    auto st = conn->Prepare(muitas, conn->ReadPolicyOf(muitas));
    while (st.Step()) {
    }
    ADD_FAILURE() << "ran to the end";
  } catch (const DbError& e) {
    EXPECT_EQ(e.Code(), ora::Cancelled) << e.what();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(5));
  EXPECT_EQ(Rows("CLIENTE = 'DORA'"), (std::vector<int64_t>{9}));
  conn->Commit();
  EXPECT_EQ(conn->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO").AsInteger(), 4);
  // The screen's own statements have no such limit.
  EXPECT_EQ(conn->QueryValue("WITH RECURSIVE N(I) AS (SELECT 1 FROM DUAL UNION ALL SELECT I + 1 FROM N WHERE I < 300000) "
                             "SELECT COUNT(*) FROM N")
                .AsInteger(),
            300000);
}
