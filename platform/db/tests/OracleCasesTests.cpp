// Oracle's documented results for the SQL the system relies on, one table:
// each case is a statement and the value (or the ORA error) Oracle gives.
// The sources are the Oracle Database SQL Language Reference (SQL RF) and
// the Error Messages reference (ERR).
#include <gtest/gtest.h>

#include <variant>

#include "platform/db/Connection.h"
#include "platform/db/PgConnection.h"
#include "platform/db/tests/PgTestServer.h"

using namespace db;

namespace {

const char* kSchema = R"(
CREATE TABLE TALVO.VALOR (ID NUMBER(10) PRIMARY KEY, V NUMBER(15,2), N NUMBER(5));
CREATE TABLE TALVO.CURTO (CODIGO VARCHAR2(2), DIGITO NUMBER(1));
CREATE TABLE TALVO.PAI (ID NUMBER(10) PRIMARY KEY);
CREATE TABLE TALVO.FILHO (ID NUMBER(10) PRIMARY KEY, ID_PAI NUMBER(10) REFERENCES TALVO.PAI (ID));
CREATE TABLE TALVO.NOTA (ID NUMBER(10) PRIMARY KEY, EMISSAO DATE);
)";

struct Oracle {
  const char* source;  // where Oracle documents the result
  const char* setup;   // statements run first ("" for none), ';'-separated
  const char* sql;
  std::variant<double, const char*, int> expected;  // a number, a text, or an ORA code (int)
};

std::unique_ptr<Connection> Session() {
  auto c = Connection::Create(":memory:");
  c->ExecuteScript(kSchema);
  c->Nls().dateFormat = "DD/MM/YYYY";  // what TALVO.SET_NLS_PARAMETERS sets
  c->Nls().decimalSeparator = ',';
  c->Nls().groupSeparator = '.';
  // 1 000 amounts of 0.10 and a few rows with NULLs for the ordering cases.
  c->StartTransaction();
  for (int i = 1; i <= 1000; ++i) c->ExecuteWith("INSERT INTO TALVO.VALOR (ID, V) VALUES (:i, 0.10)", {{"i", i}});
  c->Execute("INSERT INTO TALVO.VALOR (ID, V, N) VALUES (1001, NULL, 2)");
  c->Execute("INSERT INTO TALVO.VALOR (ID, V, N) VALUES (1002, NULL, 1)");
  c->Commit();
  return c;
}

const Oracle kCases[] = {
    // Arithmetic
    {"SQL RF, Arithmetic Operators: / is division of NUMBER", "", "SELECT 7/2 FROM DUAL", 3.5},
    {"SQL RF, ROUND (number)", "", "SELECT ROUND(100/3, 2) FROM DUAL", 33.33},
    {"SQL RF, ROUND (number): half away from zero", "", "SELECT ROUND(-2.5) FROM DUAL", -3.0},
    {"SQL RF, Datetime/Interval Arithmetic: date - 1/24 is one hour earlier", "",
     "SELECT TO_CHAR(TO_DATE('17/12/2026 10:00', 'DD/MM/YYYY HH24:MI') - 1/24, 'DD/MM/YYYY HH24:MI') FROM DUAL",
     "17/12/2026 09:00"},
    {"SQL RF, Numeric Literals: NUMBER is decimal", "", "SELECT 0.1 + 0.2 - 0.3 FROM DUAL", 0.0},
    {"ERR, ORA-01476: divisor is equal to zero", "", "SELECT 1/0 FROM DUAL", 1476},
    // Aggregates
    {"SQL RF, SUM: 1 000 x 0.10 - 100", "", "SELECT SUM(V) - 100 FROM TALVO.VALOR", 0.0},
    {"SQL RF, SUM: the balance check", "", "SELECT CASE WHEN SUM(V) = 100 THEN 'zero' ELSE 'diferente' END FROM TALVO.VALOR",
     "zero"},
    {"SQL RF, AVG", "", "SELECT AVG(V) FROM TALVO.VALOR WHERE V IS NOT NULL", 0.1},
    // Column limits
    {"SQL RF, NUMBER(p,s): rounded to the scale", "INSERT INTO TALVO.VALOR (ID, V) VALUES (2000, 1.005)",
     "SELECT V FROM TALVO.VALOR WHERE ID = 2000", 1.01},
    {"ERR, ORA-12899: value too large for column", "", "INSERT INTO TALVO.CURTO (CODIGO) VALUES ('ABC')", 12899},
    {"ERR, ORA-01438: value larger than specified precision", "", "INSERT INTO TALVO.CURTO (DIGITO) VALUES (12)", 1438},
    {"ERR, ORA-01400: cannot insert NULL", "", "INSERT INTO TALVO.VALOR (ID, V) VALUES (NULL, 1)", 1400},
    // Ordering: NULLS LAST is the default for ascending order, NULLS FIRST for descending
    {"SQL RF, SELECT, order_by_clause: NULLS LAST default for ASC", "",
     "SELECT NVL(TO_CHAR(N), 'nulo') FROM TALVO.VALOR ORDER BY N", "1"},
    {"SQL RF, SELECT, order_by_clause: NULLS FIRST default for DESC", "",
     "SELECT NVL(TO_CHAR(N), 'nulo') FROM TALVO.VALOR ORDER BY N DESC", "nulo"},
    {"SQL RF, SELECT, order_by_clause: explicit NULLS FIRST", "",
     "SELECT NVL(TO_CHAR(N), 'nulo') FROM TALVO.VALOR ORDER BY N ASC NULLS FIRST", "nulo"},
    // Integrity
    {"ERR, ORA-02292: integrity constraint violated - child record found",
     "INSERT INTO TALVO.PAI (ID) VALUES (1); INSERT INTO TALVO.FILHO (ID, ID_PAI) VALUES (1, 1)",
     "DELETE TALVO.PAI WHERE ID = 1", 2292},
    {"ERR, ORA-02291: integrity constraint violated - parent key not found", "",
     "INSERT INTO TALVO.FILHO (ID, ID_PAI) VALUES (2, 77)", 2291},
    // Dates
    {"SQL RF, TO_CHAR (datetime): NLS_DATE_FORMAT when no format is given",
     "INSERT INTO TALVO.NOTA (ID, EMISSAO) VALUES (1, TO_DATE('05/03/2026', 'DD/MM/YYYY'))",
     "SELECT TO_CHAR(MAX(EMISSAO) + 1) FROM TALVO.NOTA", "06/03/2026"},
    {"SQL RF, Implicit Data Conversion: text compared with a DATE uses NLS_DATE_FORMAT",
     "INSERT INTO TALVO.NOTA (ID, EMISSAO) VALUES (1, TO_DATE('05/03/2026', 'DD/MM/YYYY'))",
     "SELECT COUNT(*) FROM TALVO.NOTA WHERE EMISSAO >= '01/03/2026'", 1.0},
    {"SQL RF, Implicit Data Conversion: text written to a DATE column",
     "INSERT INTO TALVO.NOTA (ID, EMISSAO) VALUES (1, '05/03/2026'); UPDATE TALVO.NOTA SET EMISSAO = EMISSAO + 1",
     "SELECT TO_CHAR(EMISSAO, 'DD/MM/YYYY') FROM TALVO.NOTA", "06/03/2026"},
    {"ERR, ORA-01843: not a valid month (writing a DATE column)", "",
     "INSERT INTO TALVO.NOTA (ID, EMISSAO) VALUES (1, '05/13/2026')", 1843},
    {"ERR, ORA-01843: not a valid month", "INSERT INTO TALVO.NOTA (ID, EMISSAO) VALUES (1, SYSDATE)", "SELECT COUNT(*) FROM TALVO.NOTA WHERE EMISSAO = '05/13/2026'", 1843},
};

// Values bound as the screens bind them: a null the server cannot type, a whole
// number, a day number, text where a number is written.
struct Bound {
  Oracle oracle;  // its expected value is what then reads, when given
  Params params;
  const char* then = nullptr;
};

const double kDia = 46086;  // 05/03/2026

const Bound kBoundCases[] = {
    {{"SQL RF, NVL: a null gives the second, a number", "", "SELECT NVL(:x, 0) + 1 FROM DUAL", 1.0}, {{"x", Value()}}},
    {{"SQL RF, NVL: a null gives the second, a decimal", "", "SELECT NVL(:x, 0.5) * 2 FROM DUAL", 1.0}, {{"x", Value()}}},
    {{"SQL RF, NVL: the second converted to the first's type, text", "INSERT INTO TALVO.NOTA (ID) VALUES (1)",
      "SELECT NVL(CODIGO, -1) || '|' FROM TALVO.CURTO RIGHT JOIN TALVO.NOTA ON 1 = 1", "-1|"},
     {}},
    {{"SQL RF, NVL: text compared with a number converts to a number", "INSERT INTO TALVO.NOTA (ID) VALUES (2)",
      "SELECT COUNT(*) FROM TALVO.NOTA LEFT JOIN TALVO.CURTO ON 1 = 1 WHERE ID <> NVL(CODIGO, -1)", 1.0},
     {}},
    {{"SQL RF, NVL: a day number bound beside a date", "", "SELECT TO_CHAR(NVL(:d, SYSDATE), 'DD/MM/YYYY') FROM DUAL",
      "05/03/2026"},
     {{"d", kDia + 0.5}}},
    {{"SQL RF, TRUNC (date): of nothing bound is null", "", "SELECT NVL(TO_CHAR(TRUNC(:d)), 'nulo') FROM DUAL", "nulo"},
     {{"d", Value()}}},
    {{"SQL RF, TRUNC (date): of a whole day number", "", "SELECT TO_CHAR(TRUNC(:d), 'DD/MM/YYYY HH24:MI') FROM DUAL",
      "05/03/2026 00:00"},
     {{"d", static_cast<int64_t>(kDia)}}},
    {{"SQL RF, TRUNC (date): written to a DATE column, nothing bound",
      "INSERT INTO TALVO.NOTA (ID, EMISSAO) VALUES (3, SYSDATE)",
      "UPDATE TALVO.NOTA SET EMISSAO = TRUNC(:d) WHERE ID = 3 AND EMISSAO IS NOT NULL", 1.0},
     {{"d", Value()}},
     "SELECT COUNT(*) FROM TALVO.NOTA WHERE ID = 3 AND EMISSAO IS NULL"},
    {{"SQL RF, Datetime Arithmetic: a whole day number written to a DATE column", "INSERT INTO TALVO.NOTA (ID) VALUES (4)",
      "UPDATE TALVO.NOTA SET EMISSAO = :d WHERE ID = 4", "05/03/2026"},
     {{"d", static_cast<int64_t>(kDia)}},
     "SELECT TO_CHAR(EMISSAO, 'DD/MM/YYYY') FROM TALVO.NOTA WHERE ID = 4"},
    {{"SQL RF, Datetime Arithmetic: a DATE compared with a whole day number",
      "INSERT INTO TALVO.NOTA (ID, EMISSAO) VALUES (5, TO_DATE('05/03/2026', 'DD/MM/YYYY'))",
      "SELECT COUNT(*) FROM TALVO.NOTA WHERE EMISSAO = :d", 1.0},
     {{"d", static_cast<int64_t>(kDia)}}},
    {{"SQL RF, Nulls in Conditions: nothing bound IS NULL", "",
      "SELECT CASE WHEN :x IS NULL AND :y IS NOT NULL THEN 'nulo' ELSE 'valor' END FROM DUAL", "nulo"},
     {{"x", Value()}, {"y", 1.5}}},
    {{"SQL RF, DECODE: nothing bound matches NULL", "", "SELECT DECODE(:x, NULL, 'nulo', 'valor')FROM DUAL", "nulo"},
     {{"x", Value()}}},
    {{"SQL RF, Implicit Data Conversion: text written to a NUMBER column", "INSERT INTO TALVO.VALOR (ID) VALUES (3000)",
      "UPDATE TALVO.VALOR SET V = DECODE(:v, 0, NULL, :v) WHERE ID = 3000", 125.0},
     {{"v", "125"}},
     "SELECT V FROM TALVO.VALOR WHERE ID = 3000"},
    {{"ERR, ORA-01722: invalid number (text written to a NUMBER column)", "INSERT INTO TALVO.VALOR (ID) VALUES (3001)",
      "UPDATE TALVO.VALOR SET V = DECODE(:v, 0, NULL, :v) WHERE ID = 3001", 1722},
     {{"v", "doze"}}},
};

// Runs one case and checks its result; the same on every back-end.
template <class Session>
void Check(Session& c, const Oracle& k, const Params& params = {}, const char* then = nullptr) {
  int code = 0;
  Value got;
  try {
    auto st = c.Prepare(k.sql);
    st.BindAll(params);
    if (st.Step() && st.IsSelect()) got = st.Column(0);
    if (then) got = c.QueryValue(then);
  } catch (const DbError& e) {
    code = e.Code();
    got = std::string(e.what());
  }
  if (const int* ora = std::get_if<int>(&k.expected)) {
    EXPECT_EQ(code, *ora) << got.AsString();
  } else if (const double* number = std::get_if<double>(&k.expected)) {
    ASSERT_EQ(code, 0) << got.AsString();
    ASSERT_TRUE(got.IsNumber()) << got.AsString();
    EXPECT_EQ(got.AsFloat(), *number);  // exactly: the decimal result, not a binary neighbour
  } else {
    ASSERT_EQ(code, 0) << got.AsString();
    EXPECT_EQ(got.AsString(), std::get<const char*>(k.expected));
  }
}

}  // namespace

TEST(OracleCases, TheLayerGivesWhatOracleDocuments) {
  for (const Oracle& k : kCases) {
    SCOPED_TRACE(std::string(k.source) + "\n  " + k.sql);
    auto c = Session();
    if (*k.setup) c->ExecuteScript(k.setup);
    Check(*c, k);
  }
  for (const Bound& b : kBoundCases) {
    SCOPED_TRACE(std::string(b.oracle.source) + "\n  " + b.oracle.sql);
    auto c = Session();
    if (*b.oracle.setup) c->ExecuteScript(b.oracle.setup);
    Check(*c, b.oracle, b.params, b.then);
  }
}

// The same table on the server: one database with the rows, each case in a
// transaction rolled back after it.
TEST(OracleCases, TheServerGivesWhatOracleDocuments) {
  TALVO_REQUIRE_SERVER();
  db::testing::PgTestDatabase database;
  auto c = database.Admin();
  c->ExecuteScript(kSchema);
  c->Nls().dateFormat = "DD/MM/YYYY";
  c->StartTransaction();
  for (int i = 1; i <= 1000; ++i) c->ExecuteWith("INSERT INTO TALVO.VALOR (ID, V) VALUES (:i, 0.10)", {{"i", i}});
  c->Execute("INSERT INTO TALVO.VALOR (ID, V, N) VALUES (1001, NULL, 2)");
  c->Execute("INSERT INTO TALVO.VALOR (ID, V, N) VALUES (1002, NULL, 1)");
  c->Commit();
  for (const Oracle& k : kCases) {
    SCOPED_TRACE(std::string(k.source) + "\n  " + k.sql);
    c->StartTransaction();
    if (*k.setup) c->ExecuteScript(k.setup);
    Check(*c, k);
    c->Rollback();
  }
  for (const Bound& b : kBoundCases) {
    SCOPED_TRACE(std::string(b.oracle.source) + "\n  " + b.oracle.sql);
    c->StartTransaction();
    if (*b.oracle.setup) c->ExecuteScript(b.oracle.setup);
    Check(*c, b.oracle, b.params, b.then);
    c->Rollback();
  }
}

namespace {

// A list of company 1's rows, bounded by a semi-join as the lists bound theirs, and a
// criterion around it that fails on any row of company 2: behind OFFSET 0 ROWS the
// criterion sees only the list's rows, so it never fails, and the list's rows come back.
const char* const kCercaEsquema =
    "CREATE TABLE TALVO_MAT.LINHA_CERCA (ID NUMBER(10) PRIMARY KEY, EMPRESA NUMBER(5) NOT NULL);\n"
    "CREATE TABLE TALVO.EMPRESA_CERCA (EMPRESA NUMBER(5) PRIMARY KEY);\n";
const char* const kLista =
    "SELECT L.ID, L.EMPRESA FROM TALVO_MAT.LINHA_CERCA L"
    " WHERE L.EMPRESA IN (SELECT E.EMPRESA FROM TALVO.EMPRESA_CERCA E) ORDER BY L.ID";
const char* const kCriterio = " WHERE TO_NUMBER(DECODE(X.EMPRESA, 2, 'z' || X.ID, '0')) = 0";

template <class Session>
void PreencheCerca(Session& c) {
  c.ExecuteScript(kCercaEsquema);
  c.StartTransaction();
  for (int i = 1; i <= 3000; ++i)
    c.ExecuteWith("INSERT INTO TALVO_MAT.LINHA_CERCA (ID, EMPRESA) VALUES (:i, :e)", {{"i", i}, {"e", i % 3 ? 2 : 1}});
  c.Execute("INSERT INTO TALVO.EMPRESA_CERCA (EMPRESA) VALUES (1)");
  c.Commit();
}

template <class Session>
void ConfereCerca(Session& c) {
  const std::string cercada = std::string("SELECT COUNT(*), MIN(X.ID) FROM (") + kLista + " OFFSET 0 ROWS) X" + kCriterio;
  auto st = c.Prepare(cercada);
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Column(0).AsInteger(), 1000);
  EXPECT_EQ(st.Column(1).AsInteger(), 3);
}

}  // namespace

TEST(OracleCases, ACriterionAroundAFencedListSeesOnlyTheListsRows) {
  auto c = Connection::Create(":memory:");
  PreencheCerca(*c);
  ConfereCerca(*c);
  // the rewrite keeps what the list asks: its order, its rows from the first
  EXPECT_EQ(c->QueryValue(std::string("SELECT MIN(ID) FROM (") + kLista + " OFFSET 0 ROWS)").AsInteger(), 3);
}

TEST(OracleCases, OnTheServerACriterionAroundAFencedListSeesOnlyTheListsRows) {
  TALVO_REQUIRE_SERVER();
  db::testing::PgTestDatabase database;
  auto c = database.Admin();
  PreencheCerca(*c);
  c->Execute("ANALYZE");
  ConfereCerca(*c);
  // Without the fence the server's planner takes the criterion into the scan, before the
  // semi-join, and a row of company 2 fails it: what the fence is there for.
  EXPECT_THROW(c->QueryValue(std::string("SELECT COUNT(*) FROM (") + kLista + ") X" + kCriterio), DbError);
}
