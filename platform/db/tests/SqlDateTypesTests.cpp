/*
 * Checks how SQL gets its dates typed, first as pure text rewriting and then through a live
 * in-memory connection. The text half feeds token lists through TypeDates and compares two
 * results: the rewritten statement, and the flags telling which items of the outermost select list
 * are dates. Its answers about columns come from a fixed lookup, so no database is opened there.
 * The second half builds a small table before each test and watches the same rules at work in
 * printed text, comparisons, error codes, the query plan and field types. What it prints and
 * accepts depends on the connection's NLS date format, which has to be set before the statements
 * run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/Query.h"
#include "platform/db/SqlDateTypes.h"
#include "platform/db/SqlTokenizer.h"

using namespace db;

namespace {

// The schema as the lookup sees it: DT_* and DATA are DATE columns, VALOR and
// NOME are not, MISTO is a date in one table and a number in another.
ColumnClass Schema(const std::string& column) {
  // The match is exact and case sensitive, and it gets the bare column name: R.DT_SAIDA in a
  // statement is expected to type just like DT_SAIDA.
  if (column == "DT_EMISSAO" || column == "DT_SAIDA" || column == "DATA") return ColumnClass::Date;
  if (column == "VALOR" || column == "NOME" || column == "ID") return ColumnClass::Other;
  // Unknown differs from Other in that it leaves the decision to the neighbours: MISTO alone is
  // not flagged as a date, yet NVL(MISTO, TALVO_SYSDATE()) is.
  return ColumnClass::Unknown;
}

// Both results of one pass: the statement after rewriting, and one flag per result column, in
// select list order, true for a date. The list ends early, or stays empty, where positions can't
// be known.
struct Typed {
  std::string sql;
  std::vector<bool> dateColumns;
};

// Input is written as the names pass leaves it (quoted tables, TALVO_SYSDATE()).
Typed Type(const std::string& sql, const ColumnLookup& lookup = Schema) {
  // Token texts are joined with nothing in between, so the comparisons hold only while the tokens
  // carry the blanks of the input too. TypeDates fills dateColumns through the pointer during the
  // same call.
  Typed out;
  for (const auto& t : TypeDates(TokenizeSql(sql), lookup, &out.dateColumns)) out.sql += t.text;
  return out;
}

struct Case {
  const char* sql;
  const char* expected;
};

void ExpectTyped(const std::vector<Case>& cases) {
  // EXPECT rather than ASSERT, so one wrong case doesn't hide those after it; the input is printed
  // because a table row has no line number of its own in the failure.
  for (const auto& c : cases) EXPECT_EQ(Type(c.sql).sql, c.expected) << "input: " << c.sql;
}

}  // namespace

// The tag goes around the whole date expression, not around the column inside it: TO_CHAR(DT_SAIDA
// + 1) becomes TO_CHAR(TALVO_DATE(DT_SAIDA + 1)). A date plus or minus a number is still a date,
// while a date minus a date is a number of days and gets no tag. With DT_SAIDA - :d the bind could
// be either, so that stays as written.
TEST(SqlDateTypes, DatesReadAsTextAreTaggedForTheNlsFormat) {
  ExpectTyped({
      {"SELECT TO_CHAR(DT_EMISSAO) FROM T", "SELECT TO_CHAR(TALVO_DATE(DT_EMISSAO)) FROM T"},
      {"SELECT TO_CHAR(R.DT_SAIDA + 1) FROM T R", "SELECT TO_CHAR(TALVO_DATE(R.DT_SAIDA + 1)) FROM T R"},
      {"SELECT TO_CHAR(1 + DT_SAIDA), TO_CHAR(DT_SAIDA - 0.5) FROM T",
       "SELECT TO_CHAR(TALVO_DATE(1 + DT_SAIDA)), TO_CHAR(TALVO_DATE(DT_SAIDA - 0.5)) FROM T"},
      {"SELECT TO_CHAR(NVL(DT_SAIDA, TALVO_SYSDATE())) FROM T",
       "SELECT TO_CHAR(TALVO_DATE(NVL(DT_SAIDA, TALVO_SYSDATE()))) FROM T"},
      {"SELECT TO_CHAR(MAX(\"TALVO_VEN.ROMANEIO\".DT_SAIDA)) FROM \"TALVO_VEN.ROMANEIO\"",
       "SELECT TO_CHAR(TALVO_DATE(MAX(\"TALVO_VEN.ROMANEIO\".DT_SAIDA))) FROM \"TALVO_VEN.ROMANEIO\""},
      {"SELECT TO_CHAR(TRUNC(DT_EMISSAO)), TO_CHAR(ROUND(DT_EMISSAO)) FROM T",
       "SELECT TO_CHAR(TALVO_DATE(TRUNC(DT_EMISSAO))), TO_CHAR(TALVO_DATE(ROUND(DT_EMISSAO))) FROM T"},
      {"SELECT TO_CHAR((SELECT MAX(DATA) FROM X)) FROM DUAL",
       "SELECT TO_CHAR(TALVO_DATE((SELECT MAX(DATA) FROM X))) FROM DUAL"},
      {"SELECT TO_CHAR(CASE WHEN ID = 1 THEN DT_EMISSAO ELSE NULL END) FROM T",
       "SELECT TO_CHAR(TALVO_DATE(CASE WHEN ID = 1 THEN DT_EMISSAO ELSE NULL END)) FROM T"},
      {"SELECT TO_CHAR(DECODE(ID, 1, DT_EMISSAO, DT_SAIDA)), TO_CHAR(GREATEST(DT_EMISSAO, DT_SAIDA)) FROM T",
       "SELECT TO_CHAR(TALVO_DATE(DECODE(ID, 1, DT_EMISSAO, DT_SAIDA))), "
       "TO_CHAR(TALVO_DATE(GREATEST(DT_EMISSAO, DT_SAIDA))) FROM T"},
      // ||, with Oracle's precedence: (d + 1) || '!'
      {"SELECT DT_EMISSAO || ' h', DT_SAIDA + 1 || '!' FROM T",
       "SELECT TALVO_DATE(DT_EMISSAO) || ' h', TALVO_DATE(DT_SAIDA + 1) || '!' FROM T"},
      {"SELECT NOME || ' em ' || TRUNC(DT_EMISSAO) FROM T", "SELECT NOME || ' em ' || TALVO_DATE(TRUNC(DT_EMISSAO)) FROM T"},
      {"SELECT SUBSTR(DT_EMISSAO, 1, 5) FROM T", "SELECT SUBSTR(TALVO_DATE(DT_EMISSAO), 1, 5) FROM T"},
      // already dates by tag, with a format model, or no date at all: unchanged
      {"SELECT TO_CHAR(TALVO_SYSDATE()), TO_CHAR(ADD_MONTHS(DT_EMISSAO, 1)), TO_CHAR(TRUNC(MISTO, 'MM')) FROM T",
       "SELECT TO_CHAR(TALVO_SYSDATE()), TO_CHAR(ADD_MONTHS(DT_EMISSAO, 1)), TO_CHAR(TRUNC(MISTO, 'MM')) FROM T"},
      {"SELECT TO_CHAR(DT_EMISSAO, 'DD/MM/YYYY'), TO_CHAR(VALOR), TO_CHAR(MISTO) FROM T",
       "SELECT TO_CHAR(DT_EMISSAO, 'DD/MM/YYYY'), TO_CHAR(VALOR), TO_CHAR(MISTO) FROM T"},
      {"SELECT TO_CHAR(DT_EMISSAO - DT_SAIDA), TO_CHAR(DT_SAIDA - :d), VALOR || NOME FROM T",
       "SELECT TO_CHAR(DT_EMISSAO - DT_SAIDA), TO_CHAR(DT_SAIDA - :d), VALOR || NOME FROM T"},
  });
}

// The column side must stay bare, and only operands known to be text or a bind are wrapped. Each
// BETWEEN bound and each IN item is judged by itself, so one list can mix TALVO_AS_DATE(:a) with
// an untouched 46000. In DECODE(DT_SAIDA, :d, 'S', 'N') just the search value is compared with the
// date; the results 'S' and 'N' are left alone.
TEST(SqlDateTypes, TextComparedWithADateIsReadAsADateOnTheOtherSideOnly) {
  ExpectTyped({
      {"SELECT ID FROM T WHERE DT_EMISSAO >= :data", "SELECT ID FROM T WHERE DT_EMISSAO >= TALVO_AS_DATE(:data)"},
      {"SELECT ID FROM T R WHERE '01/12/2026' < R.DT_EMISSAO",
       "SELECT ID FROM T R WHERE TALVO_AS_DATE('01/12/2026') < R.DT_EMISSAO"},
      {"WHERE TRUNC(DT_EMISSAO) = :d AND NOME = :n AND VALOR <> :v",
       "WHERE TRUNC(DT_EMISSAO) = TALVO_AS_DATE(:d) AND NOME = :n AND VALOR <> :v"},
      {"WHERE DT_EMISSAO BETWEEN :ini AND :fim", "WHERE DT_EMISSAO BETWEEN TALVO_AS_DATE(:ini) AND TALVO_AS_DATE(:fim)"},
      {"WHERE DT_EMISSAO NOT BETWEEN TRUNC(TALVO_SYSDATE()) - 30 AND :fim",
       "WHERE DT_EMISSAO NOT BETWEEN TRUNC(TALVO_SYSDATE()) - 30 AND TALVO_AS_DATE(:fim)"},
      {"WHERE DT_EMISSAO IN (:a, '01/12/2026', TALVO_SYSDATE(), 46000)",
       "WHERE DT_EMISSAO IN (TALVO_AS_DATE(:a), TALVO_AS_DATE('01/12/2026'), TALVO_SYSDATE(), 46000)"},
      {"WHERE DT_EMISSAO != TO_CHAR(TALVO_SYSDATE(), 'DD/MM/YYYY')",
       "WHERE DT_EMISSAO != TALVO_AS_DATE(TO_CHAR(TALVO_SYSDATE(), 'DD/MM/YYYY'))"},
      // inside parentheses, subqueries, CASE and joins
      {"WHERE (DT_EMISSAO >= :a OR DT_SAIDA IS NULL) AND EXISTS (SELECT 1 FROM X WHERE X.DATA <= :b)",
       "WHERE (DT_EMISSAO >= TALVO_AS_DATE(:a) OR DT_SAIDA IS NULL) AND EXISTS (SELECT 1 FROM X WHERE X.DATA <= "
       "TALVO_AS_DATE(:b))"},
      {"WHERE ID IN (SELECT ID FROM X WHERE DATA > :x)", "WHERE ID IN (SELECT ID FROM X WHERE DATA > TALVO_AS_DATE(:x))"},
      {"SELECT CASE WHEN DT_SAIDA > :d THEN 1 ELSE 0 END FROM T JOIN U ON U.DATA = :e",
       "SELECT CASE WHEN DT_SAIDA > TALVO_AS_DATE(:d) THEN 1 ELSE 0 END FROM T JOIN U ON U.DATA = TALVO_AS_DATE(:e)"},
      // Oracle converts text to the date it stands beside in an assignment, NVL and DECODE too
      {"UPDATE T SET NOME = :n, DT_SAIDA = :d WHERE ID = :id",
       "UPDATE T SET NOME = :n, DT_SAIDA = TALVO_AS_DATE(:d) WHERE ID = :id"},
      {"SELECT NVL(DT_SAIDA, '01/01/1900'), DECODE(DT_SAIDA, :d, 'S', 'N') FROM T",
       "SELECT NVL(DT_SAIDA, TALVO_AS_DATE('01/01/1900')), DECODE(DT_SAIDA, TALVO_AS_DATE(:d), 'S', 'N') FROM T"},
      // numbers are day numbers; dates against dates; unknown or non-date columns; LIKE: unchanged
      {"WHERE DT_EMISSAO = 46000 AND DT_EMISSAO = DT_SAIDA + 1 AND DT_SAIDA < TALVO_SYSDATE()",
       "WHERE DT_EMISSAO = 46000 AND DT_EMISSAO = DT_SAIDA + 1 AND DT_SAIDA < TALVO_SYSDATE()"},
      {"WHERE MISTO = :m AND VALOR = '1' AND DT_EMISSAO = MISTO AND DT_EMISSAO LIKE :x",
       "WHERE MISTO = :m AND VALOR = '1' AND DT_EMISSAO = MISTO AND DT_EMISSAO LIKE :x"},
  });
}

TEST(SqlDateTypes, OutermostSelectListMarksItsDateItems) {
  // Here the first member of Typed holds the input, not the rewritten text. The vectors are
  // compared with their length, so {} (nothing known) is not the same as {false} (one item, not a
  // date). Example with X.*: the subquery gives D and V as true, false; SUM adds false and
  // TALVO_SYSDATE() adds true, which makes {true, false, false, true}. A second source in FROM or
  // a JOIN makes the star's width unknown, so the list stops before it.
  const std::vector<Typed> cases = {
      {"SELECT ID, DT_EMISSAO, MAX(DT_SAIDA) AS ULTIMA, NVL(DT_SAIDA, TALVO_SYSDATE()) \"Data\", "
       "DT_EMISSAO - DT_SAIDA DIAS, TO_CHAR(DT_EMISSAO) FROM T GROUP BY ID, DT_EMISSAO, DT_SAIDA",
       {false, true, true, true, false, false}},
      {"SELECT DISTINCT TRUNC(DT_EMISSAO, 'MM') MES, COUNT(*) FROM T GROUP BY TRUNC(DT_EMISSAO, 'MM')", {true, false}},
      {"SELECT CASE WHEN ID = 1 THEN DT_EMISSAO END X, DECODE(ID, 1, NULL, DT_SAIDA) Y, LAST_DAY(DT_SAIDA) Z, "
       "(DT_SAIDA + 7) W, NVL2(ID, NULL, DT_SAIDA) V FROM T",
       {true, true, true, true, true}},
      {"SELECT MISTO, NVL(MISTO, TALVO_SYSDATE()), NVL(VALOR, 0), DT_SAIDA - :d, :p FROM T",
       {false, true, false, false, false}},
      // a scalar subquery has its column's type; inner select lists are not the result's
      {"SELECT (SELECT MAX(DATA) FROM X) ULT, ID FROM (SELECT DT_EMISSAO FROM T)", {true, false}},
      {"WITH U AS (SELECT MAX(DATA) M FROM X) SELECT VALOR, TALVO_SYSDATE() - 1 FROM U", {false, true}},
      {"SELECT ADD_MONTHS(DT_EMISSAO, 1) + 1 FROM T UNION ALL SELECT NULL FROM DUAL", {true}},
      // positions after a * are not known
      {"SELECT DT_EMISSAO, X.*, DT_SAIDA FROM T X", {true}},
      {"SELECT * FROM T", {}},
      // a bare * over one subquery has the subquery's items (a wrapped, sorted or filtered statement)
      {"SELECT * FROM (SELECT NVL(DT_SAIDA, DT_EMISSAO) D, ID FROM T UNION ALL SELECT NULL, 1 FROM DUAL) X "
       "ORDER BY \"D\"",
       {true, false}},
      {"SELECT * FROM (SELECT * FROM (SELECT ID, DT_SAIDA + 1 FROM T) X WHERE ID > 1) Y", {false, true}},
      // X.* first over one subquery, more items after it: the subquery's items, then those
      {"SELECT X.*, SUM(X.V) OVER () TOTAL, TALVO_SYSDATE() HOJE FROM (SELECT DISTINCT TRUNC(DT_SAIDA) D, 1 V "
       "FROM T UNION ALL SELECT DT_EMISSAO, 2 FROM T) X",
       {true, false, false, true}},
      {"SELECT X.*, DT_SAIDA FROM (SELECT ID FROM T) X, T", {}},
      {"SELECT * FROM (SELECT DT_SAIDA + 1 FROM T) A, T B", {}},
      {"SELECT * FROM (SELECT DT_SAIDA + 1 FROM T) A JOIN T B ON 1 = 1", {}},
      {"UPDATE T SET DT_SAIDA = TALVO_SYSDATE()", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Type(c.sql).dateColumns, c.dateColumns) << c.sql;
}

TEST(SqlDateTypes, WithoutTheSchemaOnlyDateFunctionsAreKnown) {
  // A default-constructed lookup stands for having no schema. Columns are then still counted in
  // the flags, as false, so positions stay aligned with the result.
  const ColumnLookup none;
  const Typed a = Type("SELECT TO_CHAR(DT_EMISSAO), DT_EMISSAO FROM T WHERE DT_EMISSAO = :d", none);
  EXPECT_EQ(a.sql, "SELECT TO_CHAR(DT_EMISSAO), DT_EMISSAO FROM T WHERE DT_EMISSAO = :d");
  EXPECT_EQ(a.dateColumns, (std::vector<bool>{false, false}));
  // TALVO_SYSDATE() is a date by itself, and TRUNC and - 1 pass that on, so the bind is wrapped
  // and the item is flagged even without a schema.
  const Typed b = Type("SELECT TRUNC(TALVO_SYSDATE()) - 1 FROM DUAL WHERE TRUNC(TALVO_SYSDATE()) = :d", none);
  EXPECT_EQ(b.sql, "SELECT TRUNC(TALVO_SYSDATE()) - 1 FROM DUAL WHERE TRUNC(TALVO_SYSDATE()) = TALVO_AS_DATE(:d)");
  EXPECT_EQ(b.dateColumns, (std::vector<bool>{true}));
}

// Covers an unclosed parenthesis, a missing operand, an unfinished CASE, a PL/SQL block, DDL, a
// lone closing parenthesis and empty input. A change that reads ahead for an operand has to cope
// with the tokens running out.
TEST(SqlDateTypes, BrokenOrUnusualStatementsPassUnchanged) {
  // The database reports what is wrong with these; the pass must neither fail nor change them.
  for (const char* sql : {"SELECT TO_CHAR(DT_EMISSAO FROM T", "SELECT ( FROM T WHERE DT_EMISSAO = ", "WHERE DT_EMISSAO =",
                          "SELECT CASE WHEN DT_EMISSAO THEN", "SELECT - FROM", "BEGIN PKG.P(:a, :b); END;",
                          "CREATE TABLE \"TALVO.T\" (D DATE DEFAULT (TALVO_SYSDATE()), N NUMBER(5))", ")", ""})
    EXPECT_EQ(Type(sql).sql, sql);
}

// --- through a real connection ------------------------------------------------

namespace {

// GoogleTest builds a new fixture object for each test, and the database lives in memory, so
// updates or a changed date format in one test can't reach another.
class DateTypesDb : public ::testing::Test {
protected:
  void SetUp() override {
    c = Connection::Create(":memory:");
    c->ExecuteScript(R"(
      CREATE TABLE TALVO_VEN.ROMANEIO (ID NUMBER(10) PRIMARY KEY, DT_EMISSAO DATE, DT_SAIDA DATE, OBS VARCHAR2(40));
      CREATE INDEX TALVO_VEN.IX_ROMANEIO_EMISSAO ON TALVO_VEN.ROMANEIO (DT_EMISSAO);
    )");
    // The expected texts and error codes below rest on this format. The rows themselves don't,
    // since their dates are bound as numbers.
    c->Nls().dateFormat = "DD/MM/YYYY";
    // 1: 30/11/2026 08:00, left 01/12/2026 14:30;  2: 01/12/2026, left 05/12/2026;  3: 15/12/2026, not left
    Row(1, EncodeDate(2026, 11, 30) + 8.0 / 24, EncodeDate(2026, 12, 1) + 14.5 / 24);
    Row(2, EncodeDate(2026, 12, 1), EncodeDate(2026, 12, 5));
    Row(3, EncodeDate(2026, 12, 15), Value());
  }

  // Dates go in as day numbers whose fraction is the time of day: 14.5 / 24 is 14:30. An empty
  // Value is stored as null, which is how row 3 gets its missing DT_SAIDA.
  void Row(int id, double emissao, const Value& saida) {
    c->ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (ID, DT_EMISSAO, DT_SAIDA) VALUES (:id, :e, :s)",
                   {{"id", id}, {"e", emissao}, {"s", saida}});
  }

  std::string Text(const std::string& sql, const Params& params = {}) { return c->QueryValue(sql, params).AsString(); }

  // Owned by the fixture, so it outlives the locals of a test body, such as statements and the
  // Database that borrows the raw pointer.
  std::unique_ptr<Connection> c;
};

}  // namespace

// Each query yields one value. The difference for row 2, from 01/12 to 05/12, must print as the
// plain number 4, and the literal in NVL makes a round trip: read as a date, then printed again in
// the same format.
TEST_F(DateTypesDb, DateExpressionsPrintInTheNlsDateFormat) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"SELECT TO_CHAR(DT_SAIDA) FROM TALVO_VEN.ROMANEIO WHERE ID = 2", "05/12/2026"},
      {"SELECT TO_CHAR(DT_SAIDA + 1) FROM TALVO_VEN.ROMANEIO WHERE ID = 2", "06/12/2026"},
      {"SELECT TO_CHAR(TRUNC(DT_SAIDA)) FROM TALVO_VEN.ROMANEIO WHERE ID = 1", "01/12/2026"},
      {"SELECT TO_CHAR(MAX(DT_EMISSAO)) FROM TALVO_VEN.ROMANEIO", "15/12/2026"},
      {"SELECT TO_CHAR(NVL(DT_SAIDA, DT_EMISSAO)) FROM TALVO_VEN.ROMANEIO WHERE ID = 3", "15/12/2026"},
      {"SELECT 'Saída ' || DT_SAIDA || ' h' FROM TALVO_VEN.ROMANEIO WHERE ID = 2", "Saída 05/12/2026 h"},
      {"SELECT TO_CHAR(DT_SAIDA - DT_EMISSAO) FROM TALVO_VEN.ROMANEIO WHERE ID = 2", "4"},
      {"SELECT TO_CHAR(NVL(DT_SAIDA, '31/12/2026')) FROM TALVO_VEN.ROMANEIO WHERE ID = 3", "31/12/2026"},
  };
  for (const auto& [sql, want] : cases) EXPECT_EQ(Text(sql), want) << sql;
  // the format is read when the statement runs, not when it is rewritten
  c->Nls().dateFormat = "YYYY-MM-DD";
  // This is the very text already run above, so a rewritten statement kept for reuse must not have
  // the old format fixed in it.
  EXPECT_EQ(Text(cases[0].first), "2026-12-05");
}

TEST_F(DateTypesDb, TextComparedWithADateColumnIsReadWithTheNlsFormat) {
  const char* count = "SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO WHERE DT_EMISSAO >= :data";
  // Rows 2 and 3 qualify; row 1, at 30/11 08:00, is too early.
  EXPECT_EQ(c->QueryValue(count, {{"data", "01/12/2026"}}).AsInteger(), 2);
  EXPECT_EQ(c->QueryValue(count, {{"data", EncodeDate(2026, 12, 2)}}).AsInteger(), 1);  // a day number as it is
  // A null bind must come through the conversion as null, not as an error: the comparison is then
  // unknown and no row counts.
  EXPECT_EQ(c->QueryValue(count, {{"data", Value()}}).AsInteger(), 0);
  // Both bounds mean midnight. Row 1 at 30/11 08:00 lies after the lower one, and row 2 at 01/12
  // 00:00 equals the upper one; a row later on 01/12 would fall outside.
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO WHERE DT_EMISSAO BETWEEN '30/11/2026' AND "
                          "'01/12/2026'")
                .AsInteger(),
            2);
  // TRUNC drops the 14:30 of row 1; without it the stored value would not equal midnight of
  // 01/12/2026.
  EXPECT_EQ(c->QueryValue("SELECT ID FROM TALVO_VEN.ROMANEIO WHERE TRUNC(DT_SAIDA) IN ('01/12/2026')").AsInteger(), 1);
  c->ExecuteWith("UPDATE TALVO_VEN.ROMANEIO SET DT_SAIDA = :d WHERE ID = 3", {{"d", "20/12/2026"}});
  // Read as a float to show that a day number was stored and not the text that was bound.
  EXPECT_DOUBLE_EQ(c->QueryValue("SELECT DT_SAIDA FROM TALVO_VEN.ROMANEIO WHERE ID = 3").AsFloat(),
                   EncodeDate(2026, 12, 20));
}

TEST_F(DateTypesDb, TextThatIsNoDateInTheNlsFormatFailsWithOraclesError) {
  const char* count = "SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO WHERE DT_EMISSAO >= :data";
  // Codes are Oracle's numbers without the sign. In order: 20 is taken as the day and 26 as the
  // month; text is left over after the format is used up; a letter stands where a digit is needed;
  // 31 is a possible day, but not in February.
  const std::vector<std::pair<std::string, int>> cases = {
      {"2026-12-01", 1843},  // read as DD/MM: month 26
      {"01/12/2026 10:00", 1830},
      {"xx/12/2026", 1858},
      {"31/02/2026", 1839},
  };
  for (const auto& [text, code] : cases) {
    try {
      c->QueryValue(count, {{"data", text}});
      // Without this a statement that doesn't throw would pass unnoticed. It records the failure
      // and lets the loop go on to the next text.
      ADD_FAILURE() << text << " was accepted";
    } catch (const DbError& e) {
      EXPECT_EQ(e.Code(), code) << text << ": " << e.what();
    }
  }
  // nothing of a refused update is written
  EXPECT_THROW(c->ExecuteWith("UPDATE TALVO_VEN.ROMANEIO SET DT_SAIDA = :d", {{"d", "20-12-2026x"}}), DbError);
  // The refused update has no WHERE, so it aims at row 3 too. That row starts with a null
  // DT_SAIDA, so a value written before the error would show here.
  EXPECT_TRUE(c->QueryValue("SELECT DT_SAIDA FROM TALVO_VEN.ROMANEIO WHERE ID = 3").IsNull());
}

// The reason for converting the text side only: SQLite can't use a plain index on a column once
// that column is wrapped in a function call. Both a bind and a literal are tried.
TEST_F(DateTypesDb, TheDateColumnKeepsItsIndex) {
  std::string plan;
  Statement st = c->Prepare(
      "EXPLAIN QUERY PLAN SELECT ID FROM TALVO_VEN.ROMANEIO WHERE DT_EMISSAO >= :a AND DT_EMISSAO < '01/01/2027'");
  while (st.Step()) plan += st.Column(3).AsString() + "\n";
  // The query asks for ID, which the index doesn't list. SQLite words a plan answered from the
  // index alone as USING COVERING INDEX, and this substring would not match that.
  EXPECT_THAT(plan, ::testing::HasSubstr("USING INDEX"));
}

// SQLite gives no declared type for an expression, so the field types of ULTIMA, SAIDA and VESPERA
// have to come from the date flags of the select list. SYSDATE is written here as an application
// would, before any rewriting.
TEST_F(DateTypesDb, ADateExpressionColumnOpensAsADateTimeField) {
  Database database;
  database.AttachHandle(c.get());
  // The query points to the database, which points to the fixture's connection; locals are
  // destroyed in reverse order, so each goes before what it uses.
  Query q(&database);
  q.SQL().Add("SELECT MAX(DT_SAIDA) ULTIMA, NVL(DT_SAIDA, SYSDATE) SAIDA, COUNT(*) QTD, DT_EMISSAO - 1 VESPERA");
  q.SQL().Add("  FROM TALVO_VEN.ROMANEIO WHERE DT_EMISSAO >= :inicio GROUP BY DT_SAIDA, DT_EMISSAO ORDER BY 4");
  q.ParamByName("inicio").SetAsString("01/12/2026");
  q.Open();
  EXPECT_EQ(q.FieldByName("ULTIMA").DataType(), FieldType::DateTime);
  EXPECT_EQ(q.FieldByName("SAIDA").DataType(), FieldType::DateTime);
  EXPECT_EQ(q.FieldByName("VESPERA").DataType(), FieldType::DateTime);
  // COUNT(*) guards against the flags shifting by a position or marking everything as a date.
  EXPECT_NE(q.FieldByName("QTD").DataType(), FieldType::DateTime);
  EXPECT_EQ(q.RecordCount(), 2);
  // Rows 2 and 3 form a group each, and ORDER BY 4 sorts on VESPERA, so the first record is row 2:
  // left on 05/12, with 01/12 - 1 = 30/11 as its eve.
  EXPECT_DOUBLE_EQ(q.FieldByName("ULTIMA").AsDateTime(), EncodeDate(2026, 12, 5));
  EXPECT_DOUBLE_EQ(q.FieldByName("VESPERA").AsDateTime(), EncodeDate(2026, 11, 30));
}
