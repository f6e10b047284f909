// Oracle's NUMBER arithmetic in SQL: decimal results, '/' always decimal,
// SUM and AVG exact to the cent, and Oracle's errors. Every case runs the
// whole path: the rewrite, then SQLite with the registered functions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/tests/NumericLocale.h"

using namespace db;

namespace {

// Renders a value for failure messages. The real and integer tags tell 2 from 2.0, and %.17g gives
// enough digits that two doubles differing only in the last bit print differently. NULL and text
// are handled first because the last branch reads whatever remains as an integer.
std::string Show(const Value& v) {
  if (v.IsNull()) return "NULL";
  if (v.IsText()) return "'" + v.AsString() + "'";
  char buf[40];
  if (v.IsFloat()) std::snprintf(buf, sizeof buf, "%.17g (real)", v.AsFloat());
  else std::snprintf(buf, sizeof buf, "%lld (integer)", static_cast<long long>(v.AsInteger()));
  return buf;
}

// want: NULL, an integer (the result must be an integer), a double (the
// result must be a real, equal to the last bit) or a text.
struct Case {
  std::string sql;
  Value want;
};

// An exception is recorded as a failure of that one statement and the loop goes on, so a single
// bad case does not hide the results of those after it.
void ExpectValues(Connection& c, const std::vector<Case>& cases) {
  for (const auto& k : cases) {
    Value got;
    try {
      got = c.QueryValue(k.sql);
    } catch (const std::exception& e) {
      ADD_FAILURE() << k.sql << " raised " << e.what();
      continue;
    }
    // The comparison takes no tolerance: a result one bit away from the wanted double fails.
    EXPECT_TRUE(got == k.want) << k.sql << "\n  gave " << Show(got) << "\n  want " << Show(k.want);
  }
}

// The code is the number after "ORA-". The text is compared in full with DbError::Text(), while
// what() only goes into the failure message.
struct ErrorCase {
  std::string sql;
  int code;
  std::string text;
};

// Passes only when the statement throws a DbError with the wanted code and text. Another exception
// type is not caught here, so it leaves the helper and ends the whole test.
void ExpectErrors(Connection& c, const std::vector<ErrorCase>& cases) {
  for (const auto& k : cases) {
    try {
      const Value v = c.QueryValue(k.sql);
      ADD_FAILURE() << k.sql << " gave " << Show(v) << ", want ORA-" << k.code;
    } catch (const DbError& e) {
      EXPECT_EQ(e.Code(), k.code) << k.sql << ": " << e.what();
      EXPECT_EQ(e.Text(), k.text) << k.sql;
    }
  }
}

std::string Dual(const std::string& expr) { return "SELECT " + expr + " FROM DUAL"; }

// GoogleTest builds a new fixture object for each test, so each one starts with its own empty
// in-memory database. Tables and NLS settings left behind by one test cannot reach the next.
class DecimalTest : public testing::Test {
protected:
  std::unique_ptr<Connection> c = Connection::Create(":memory:");
};

}  // namespace

// The type of the result counts as well as its value: 6/3 is exact and gives the integer 2, while
// 10/4*4 passes through the real 2.5 and so gives the real 10.0. Quotients that do not end are
// rounded to 15 significant digits. NULL / 0 must give NULL, so a NULL operand takes precedence
// over the zero divisor.
TEST_F(DecimalTest, DivisionIsAlwaysDecimal) {
  ExpectValues(*c, {
                       {Dual("7/2"), 3.5},
                       {Dual("-7/2"), -3.5},
                       {Dual("6/3"), Value(2)},  // exact: stays an integer
                       {Dual("1/3"), 0.333333333333333},
                       {Dual("2/3"), 0.666666666666667},
                       {Dual("ROUND(100/3, 2)"), 33.33},
                       {Dual("(10 - 4) / 4"), 1.5},
                       {Dual("10 / 4 * 4"), 10.0},
                       {Dual("'7' / 2"), 3.5},
                       {Dual("NULL / 0"), Value()},
                       {Dual("0 / NULL"), Value()},
                       {Dual("TO_CHAR(TO_DATE('01/02/2024 10:00', 'DD/MM/YYYY HH24:MI') - 1/24, 'HH24:MI')"), "09:00"},
                   });
  c->Execute("CREATE TABLE TALVO.PARCELA (TOTAL NUMBER(15,2), PARCELAS NUMBER(3))");
  // 100 has no cents and could be stored as a plain integer, where SQLite's own division would
  // give 33 instead of 33.33.
  c->Execute("INSERT INTO TALVO.PARCELA VALUES (100, 3)");
  // Whether TOTAL has cents no longer decides the result.
  ExpectValues(*c, {{"SELECT ROUND(TOTAL/PARCELAS, 2) FROM TALVO.PARCELA", 33.33}});
}

// The divisor is zero as an integer, a real, a text and a computed value. Each form must raise the
// same error, where SQLite's own '/' would return NULL.
TEST_F(DecimalTest, DivisionByZeroIsRefused) {
  const std::string zero = "divisor is equal to zero";
  ExpectErrors(*c, {
                       {Dual("1/0"), ora::DivisorIsZero, zero},
                       {Dual("1.5/0.0"), ora::DivisorIsZero, zero},
                       {Dual("1/'0'"), ora::DivisorIsZero, zero},
                       {Dual("1/(2 - 2)"), ora::DivisorIsZero, zero},
                   });
  // In the middle of a table too: the statement fails, it does not give NULL for the row.
  c->Execute("CREATE TABLE TALVO.RATEIO (A NUMBER, B NUMBER)");
  c->Execute("INSERT INTO TALVO.RATEIO VALUES (1, 2)");
  // This row divides by zero beside one that gives 0.5. If its quotient were NULL, SUM would skip
  // it and return 0.5 as if nothing had happened.
  c->Execute("INSERT INTO TALVO.RATEIO VALUES (1, 0)");
  ExpectErrors(*c, {{"SELECT SUM(A / B) FROM TALVO.RATEIO", ora::DivisorIsZero, zero}});
}

TEST_F(DecimalTest, AmountsAreComputedInDecimal) {
  ExpectValues(*c, {
                       {Dual("0.1 + 0.2 - 0.3"), 0.0},
                       {Dual("CASE WHEN 0.1 + 0.2 = 0.3 THEN 'igual' END"), "igual"},
                       {Dual("100.1 - 100"), 0.1},  // no cancellation noise
                       {Dual("1.1 * 1.1"), 1.21},
                       {Dual("2.675 * 100"), 267.5},
                       {Dual("0.07 * 100"), 7.0},
                       {Dual("1.15 * 3"), 3.45},
                       {Dual("ROUND(1.005 * 1000) / 1000"), 1.005},
                       // two integers stay integers
                       {Dual("2 + 3"), Value(5)},
                       {Dual("2 - 5"), Value(-3)},
                       {Dual("-4 * 3"), Value(-12)},
                       // past 64 bits the result becomes a real instead of failing or wrapping
                       {Dual("9223372036854775807 + 1"), 9.22337203685478e18},
                       {Dual("-9223372036854775807 - 10"), -9.22337203685478e18},
                       {Dual("4294967296 * 4294967296"), 1.84467440737096e19},
                       {Dual("(-9223372036854775807 - 1) / -1"), 9.22337203685478e18},
                       // NULL and Oracle's empty text
                       {Dual("NULL + 1"), Value()},
                       {Dual("1 - ''"), Value()},
                   });
}

// A decimal result becomes a double the same way whatever the workstation's number locale,
// also where it has more digits than a double holds or lies outside a double's range.
TEST_F(DecimalTest, ResultsBecomeTheNearestDoubleUnderEveryLocale) {
  // The first product is exactly 1524157877488.187881, which becomes 1524157877488.19 at 15
  // digits. Results beyond a double's range become infinity with the right sign, and those too
  // small for it become 0.0. The locale matters because C number parsing and printing follow its
  // decimal character.
  testlocale::UnderEachLocale([&] {
    ExpectValues(*c, {
                         // 19 digits, kept to the 15 a double holds
                         {Dual("1234567.891 * 1234567.891"), 1524157877488.19},
                         {Dual("0.000001234567891 * 1234567891"), 1524.15787748819},
                         {Dual("1e200 * 1e200"), HUGE_VAL},
                         {Dual("-1e200 * 1e200"), -HUGE_VAL},
                         {Dual("1e-200 * 1e-200"), 0.0},
                     });
  });
}

// Blanks around the number are ignored, but a blank inside it is an error. Text holding a whole
// number takes part as an integer, so ' 12 ' + 1 gives the integer 13, while '1e3' * 1 gives a
// real.
TEST_F(DecimalTest, TextOperandsConvertAsToNumberDoes) {
  ExpectValues(*c, {
                       {Dual("'1.5' + 1"), 2.5},
                       {Dual("' 12 ' + 1"), Value(13)},
                       {Dual("'-0.5' * 2"), -1.0},
                       {Dual("'1e3' * 1"), 1000.0},
                       {Dual("'0.1' + '0.2'"), 0.3},
                   });
  const std::string invalid = "invalid number";
  ExpectErrors(*c, {
                       {Dual("'abc' + 1"), ora::InvalidNumber, invalid},
                       {Dual("1 * '1,5'"), ora::InvalidNumber, invalid},  // ',' is not the decimal character here
                       {Dual("'1.5.1' - 1"), ora::InvalidNumber, invalid},
                       {Dual("'12 34' / 2"), ora::InvalidNumber, invalid},
                   });
  // The separators change on the open connection and apply to the statements that follow. '1.5'
  // must still read as 1.5 and give 2.5, although '.' is now the group separator; dropping it as a
  // grouping mark would give 16.
  c->Nls().decimalSeparator = ',';
  c->Nls().groupSeparator = '.';
  ExpectValues(*c, {{Dual("'1,5' + 1"), 2.5}, {Dual("'1.5' + 1"), 2.5}});
}

// A date has to stay a date through + and -, or TO_CHAR without a format would print a bare
// number. 2024 is a leap year, so 30 days before 15 March is 14 February. 7/24 does not end in
// decimal, yet the time must still print as 07:00 and not slip to 06:59.
TEST_F(DecimalTest, DateArithmeticKeepsTheDate) {
  const std::string d = "TO_DATE('15/03/2024', 'DD/MM/YYYY')";
  ExpectValues(*c, {
                       // TO_CHAR without a format prints a date only when the value is one
                       {Dual("TO_CHAR(" + d + " - 30)"), "14-FEB-24"},
                       {Dual("TO_CHAR(1 + " + d + ")"), "16-MAR-24"},
                       {Dual("TO_CHAR(" + d + " + 0.5, 'DD/MM/YYYY HH24:MI')"), "15/03/2024 12:00"},
                       {Dual("TO_CHAR(" + d + " + 7/24, 'DD/MM/YYYY HH24:MI')"), "15/03/2024 07:00"},
                       // date - date is a number of days
                       {Dual("TO_CHAR(" + d + " - TO_DATE('01/03/2024', 'DD/MM/YYYY'))"), "14"},
                       {Dual("TO_DATE('15/03/2024 18:00', 'DD/MM/YYYY HH24:MI') - " + d), 0.75},
                   });
  // The order of the operands matters: 1 + date is allowed above, but 1 - date is refused. Adding
  // two dates has its own code, 975, while the other mismatches share 932.
  const std::string datatypes = "inconsistent datatypes: expected NUMBER got DATE";
  ExpectErrors(*c, {
                       {Dual(d + " + " + d), 975, "date + date not allowed"},
                       {Dual(d + " * 2"), 932, datatypes},
                       {Dual("1 - " + d), 932, datatypes},
                   });
}

TEST_F(DecimalTest, DefaultsAndChecksComputeInTheTable) {
  // These expressions become part of the table definition and are evaluated on each insert, so the
  // arithmetic has to work there as well as in a query. The check divides: 19.9 / 2 is 9.95 and
  // passes, while 20 / 2 is exactly 10 and fails the strict comparison.
  c->ExecuteScript(
      "CREATE TABLE TALVO.REGRA (ID NUMBER(5), A NUMBER DEFAULT 1 + 1, B NUMBER(10,2) CHECK (B / 2 < 10));\n");
  c->Execute("INSERT INTO TALVO.REGRA (ID, B) VALUES (1, 19.9)");
  ExpectValues(*c, {{"SELECT A FROM TALVO.REGRA WHERE ID = 1", Value(2)}});
  EXPECT_THROW(c->Execute("INSERT INTO TALVO.REGRA (ID, B) VALUES (2, 20)"), DbError);
}

// ---------------------------------------------------------------------------
// SUM and AVG

class DecimalSumTest : public DecimalTest {
protected:
  void SetUp() override {
    c->ExecuteScript(
        "CREATE TABLE TALVO.LANC (ID NUMBER(10), GRUPO NUMBER(2), VALOR NUMBER(15,2), QTD NUMBER(10), TEXTO VARCHAR2(20));\n");
    // One transaction around all the inserts spares a separate commit for each of the thousand
    // rows.
    c->StartTransaction();
    // :ID appears twice but is a single parameter, so Bind(1) fills both ID and QTD. That makes
    // SUM(QTD) for group 1 equal 1000 * 1001 / 2 = 500500.
    auto st = c->Prepare("INSERT INTO TALVO.LANC (ID, GRUPO, VALOR, QTD) VALUES (:ID, 1, 0.1, :ID)");
    for (int i = 1; i <= 1000; ++i) {
      st.Bind(1, Value(i));
      st.Step();
      // SQLite does not accept new bindings on a statement that has been stepped until it is
      // reset, so the next round depends on this call.
      st.Reset();
    }
    // Group 2: a few values, a NULL, text
    c->Execute("INSERT INTO TALVO.LANC (ID, GRUPO, VALOR, TEXTO) VALUES (1001, 2, 0.1, '1.5')");
    c->Execute("INSERT INTO TALVO.LANC (ID, GRUPO, VALOR, TEXTO) VALUES (1002, 2, 0.2, ' 2 ')");
    c->Execute("INSERT INTO TALVO.LANC (ID, GRUPO, VALOR, TEXTO) VALUES (1003, 2, 0.4, NULL)");
    // This row serves two purposes: its NULL amount must be skipped by the sums, and its 'x' must
    // make SUM(TEXTO) fail. Cases that need numeric text stop at ID 1003 to leave it out.
    c->Execute("INSERT INTO TALVO.LANC (ID, GRUPO, VALOR, TEXTO) VALUES (1004, 2, NULL, 'x')");
    c->Execute("INSERT INTO TALVO.LANC (ID, GRUPO, VALOR, TEXTO) VALUES (1005, 2, 0.2, NULL)");
    c->Commit();
  }
};

// Adding 0.1 a thousand times in plain doubles ends slightly below 100, which the subtraction and
// the HAVING test would expose. In group 2 the average is 0.9 over the four amounts that are not
// NULL, so 0.225 and not 0.18. In SUM(ID * 10000000000000000) the products themselves pass 64 bits
// from ID 923 on, so the sum meets both integers and reals.
TEST_F(DecimalSumTest, SumsOfMoneyAreExact) {
  const std::string g1 = " FROM TALVO.LANC WHERE GRUPO = 1";
  const std::string g2 = " FROM TALVO.LANC WHERE GRUPO = 2";
  ExpectValues(*c, {
                       {"SELECT SUM(VALOR) - 100" + g1, 0.0},
                       {"SELECT SUM(VALOR)" + g1, 100.0},
                       {"SELECT COUNT(*)" + g1 + " HAVING SUM(VALOR) = 100", Value(1000)},
                       {"SELECT AVG(VALOR)" + g1, 0.1},
                       {"SELECT SUM(VALOR * 3)" + g1, 300.0},
                       // whole numbers stay an exact integer
                       {"SELECT SUM(QTD)" + g1, Value(500500)},
                       {"SELECT SUM(ID * 10000000000000000)" + g1, 5.005e21},  // past 64 bits: a real, not an error
                       // NULLs skipped; no rows give NULL; DISTINCT
                       {"SELECT SUM(VALOR)" + g2, 0.9},
                       {"SELECT AVG(VALOR)" + g2, 0.225},
                       {"SELECT AVG(VALOR)" + g2 + " AND ID <= 1003", 0.233333333333333},
                       {"SELECT SUM(DISTINCT VALOR)" + g2, 0.7},
                       {"SELECT COUNT(DISTINCT VALOR)" + g2, Value(3)},
                       {"SELECT SUM(VALOR) FROM TALVO.LANC WHERE GRUPO = 3", Value()},
                       {"SELECT AVG(VALOR) FROM TALVO.LANC WHERE GRUPO = 3", Value()},
                       {"SELECT SUM(VALOR) FROM TALVO.LANC WHERE ID = 1004", Value()},
                       {"SELECT AVG(QTD) FROM TALVO.LANC WHERE ID IN (1, 2)", 1.5},
                       // numeric text converts
                       {"SELECT SUM(TEXTO)" + g2 + " AND ID <= 1003", 3.5},
                       // per group
                       {"SELECT SUM(S) FROM (SELECT GRUPO, SUM(VALOR) S FROM TALVO.LANC GROUP BY GRUPO)", 100.9},
                   });
  ExpectErrors(*c, {{"SELECT SUM(TEXTO)" + g2, ora::InvalidNumber, "invalid number"},
                    {"SELECT AVG(TEXTO)" + g2, ora::InvalidNumber, "invalid number"}});
  // C++ reads the sum as the double it is.
  EXPECT_EQ(c->QueryValue("SELECT SUM(VALOR)" + g1).AsFloat(), 100.0);
}

TEST_F(DecimalSumTest, WindowSumsAreExactAsRowsEnterAndLeave) {
  // Running and sliding sums over 0.1, 0.2, 0.4, NULL, 0.2 (group 2, by ID).
  auto column = [&](const std::string& expr) {
    std::vector<Value> out;
    // The outer ORDER BY fixes the order of the returned rows; the one inside OVER only orders the
    // window and does not promise output order.
    auto st = c->Prepare("SELECT " + expr + " FROM TALVO.LANC WHERE GRUPO = 2 ORDER BY ID");
    while (st.Step()) out.push_back(st.Column(0));
    return out;
  };
  EXPECT_EQ(column("SUM(VALOR) OVER (ORDER BY ID)"), (std::vector<Value>{0.1, 0.3, 0.7, 0.7, 0.9}));
  // Sliding frames also have to remove values: the third row adds 0.4 and drops 0.1, giving 0.6
  // with no rounding residue. The fourth frame holds 0.4 and NULL, giving 0.4, and the fifth holds
  // NULL and 0.2, giving 0.2.
  EXPECT_EQ(column("SUM(VALOR) OVER (ORDER BY ID ROWS BETWEEN 1 PRECEDING AND CURRENT ROW)"),
            (std::vector<Value>{0.1, 0.3, 0.6, 0.4, 0.2}));
  // A frame that holds only NULLs or no row at all is NULL.
  EXPECT_EQ(column("SUM(VALOR) OVER (ORDER BY ID ROWS BETWEEN CURRENT ROW AND CURRENT ROW)"),
            (std::vector<Value>{0.1, 0.2, 0.4, Value(), 0.2}));
  // The frame starts after the current row: the first row averages 0.2 and 0.4, and the last row
  // has nothing after it, so its result is NULL.
  EXPECT_EQ(column("AVG(VALOR) OVER (ORDER BY ID ROWS BETWEEN 1 FOLLOWING AND 2 FOLLOWING)"),
            (std::vector<Value>{0.3, 0.4, 0.2, 0.2, Value()}));
  // QTD was not set for group 2, so all five rows see a window of NULLs.
  EXPECT_EQ(column("SUM(QTD) OVER (PARTITION BY GRUPO)"), (std::vector<Value>(5, Value())));
  // The running total of group 1 reaches 100 exactly, passing 0.3 on the way.
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM (SELECT SUM(VALOR) OVER (ORDER BY ID) S FROM TALVO.LANC "
                          "WHERE GRUPO = 1) WHERE S IN (0.3, 100)").AsInteger(),
            2);
}

// Many amounts with up to 15 digits: each operator and SUM must give the
// double nearest the exact decimal result, whatever the operands' scales.
TEST_F(DecimalSumTest, RandomAmountsComputeExactly) {
  // Gives the expected double independently of the code under test by writing the exact decimal as
  // text and letting strtod pick the nearest double: -12345 with scale 2 becomes "-12345e-2",
  // which is -123.45. The digits.empty() test makes zero produce one digit. The text has no
  // decimal point, so the number locale does not affect it.
  auto decimal = [](__int128 mantissa, int scale) {
    std::string digits;
    const bool neg = mantissa < 0;
    for (unsigned __int128 v = neg ? -mantissa : mantissa; v || digits.empty(); v /= 10)
      digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    return std::strtod(((neg ? "-" : "") + digits + "e-" + std::to_string(scale)).c_str(), nullptr);
  };
  auto pow10 = [](int k) {
    __int128 p = 1;
    while (k-- > 0) p *= 10;
    return p;
  };
  // The fixed seed draws the same amounts on each run, so a failure can be repeated.
  std::mt19937_64 rng(20240315);
  auto draw = [&](int64_t& mantissa, int& scale) {
    mantissa = static_cast<int64_t>(rng() % 20000000) - 10000000;  // up to 7 digits
    scale = static_cast<int>(rng() % 9);                            // 0 to 8 decimals
  };
  c->Execute("CREATE TABLE TALVO.AMOSTRA (V NUMBER)");
  auto insert = c->Prepare("INSERT INTO TALVO.AMOSTRA (V) VALUES (:V)");
  // The operands are bound by name below, because each one is used three times in the statement.
  auto st = c->Prepare("SELECT :A + :B, :A - :B, :A * :B FROM DUAL");
  __int128 total = 0;  // in units of 1e-8
  int mismatches = 0;
  // Stops after five mismatches so that a broken operator does not flood the log.
  for (int i = 0; i < 2000 && mismatches < 5; ++i) {
    int64_t ma, mb;
    int ka, kb;
    draw(ma, ka);
    draw(mb, kb);
    const double a = decimal(ma, ka), b = decimal(mb, kb);
    // Both operands are brought to units of 1e-8, so adding and subtracting are exact integer
    // steps: 15 with scale 1 (1.5) becomes 150000000. The scale is at most 8, so the exponent is
    // never negative.
    const __int128 a8 = ma * pow10(8 - ka), b8 = mb * pow10(8 - kb);
    // A product needs no common scale, since the mantissas multiply and the scales add: 1.5 * 0.25
    // is 15 * 25 with scale 1 + 2, or 0.375.
    const double want[] = {decimal(a8 + b8, 8), decimal(a8 - b8, 8), decimal(__int128(ma) * mb, ka + kb)};
    st.Bind("A", Value(a));
    st.Bind("B", Value(b));
    ASSERT_TRUE(st.Step());
    for (int k = 0; k < 3; ++k) {
      const double got = st.Column(k).AsFloat();
      if (got != want[k]) {
        ++mismatches;
        ADD_FAILURE() << "operator " << "+-*"[k] << " of " << a << " and " << b << " gave " << Show(st.Column(k));
      }
    }
    st.Reset();
    insert.Bind(1, Value(a));
    insert.Step();
    insert.Reset();
    // The total grows with each inserted row, so the final SUM check still compares the same rows
    // when the loop stops early.
    total += a8;
  }
  EXPECT_EQ(c->QueryValue("SELECT SUM(V) FROM TALVO.AMOSTRA").AsFloat(), decimal(total, 8));
}

// The second argument sets how many significant digits remain, counted from the first nonzero
// digit and not from the decimal point: 123456.789 at 4 digits is 123500. Without it the result
// has 15. Zero has no first significant digit and must come back as 0.0.
TEST(RoundSignificant, KeepsFifteenDigits) {
  EXPECT_EQ(RoundSignificant(0.1 + 0.2), 0.3);
  EXPECT_EQ(RoundSignificant(1.0 / 3.0), 0.333333333333333);
  EXPECT_EQ(RoundSignificant(-2.675 * 100), -267.5);
  EXPECT_EQ(RoundSignificant(123456.789, 4), 123500.0);
  EXPECT_EQ(RoundSignificant(0.0), 0.0);
}

// ---------------------------------------------------------------------------
// NULL ordering

TEST_F(DecimalTest, NullsSortAsInOracle) {
  c->ExecuteScript("CREATE TABLE TALVO.ORD (ID NUMBER(3), V NUMBER(3));\n");
  c->Execute("INSERT INTO TALVO.ORD VALUES (1, 2)");
  c->Execute("INSERT INTO TALVO.ORD VALUES (2, NULL)");
  c->Execute("INSERT INTO TALVO.ORD VALUES (3, 1)");
  auto ids = [&](const std::string& sql) {
    std::vector<int64_t> out;
    auto st = c->Prepare(sql);
    while (st.Step()) out.push_back(st.Column(0).AsInteger());
    return out;
  };
  using Ids = std::vector<int64_t>;
  EXPECT_EQ(ids("SELECT ID FROM TALVO.ORD ORDER BY V"), (Ids{3, 1, 2}));
  EXPECT_EQ(ids("SELECT ID FROM TALVO.ORD ORDER BY V ASC"), (Ids{3, 1, 2}));
  EXPECT_EQ(ids("SELECT ID FROM TALVO.ORD ORDER BY V DESC"), (Ids{2, 1, 3}));
  EXPECT_EQ(ids("SELECT ID, V FROM TALVO.ORD ORDER BY 2 DESC"), (Ids{2, 1, 3}));
  EXPECT_EQ(ids("SELECT ID FROM TALVO.ORD ORDER BY V NULLS FIRST"), (Ids{2, 3, 1}));
  // Here the NULL order decides which row survives the LIMIT and not just how rows are arranged:
  // with NULL first in descending order, ID 2 is kept.
  EXPECT_EQ(ids("SELECT ID FROM (SELECT ID FROM TALVO.ORD ORDER BY V DESC LIMIT 1)"), (Ids{2}));
  // The rule must hold inside a window too. Listed by ID, the row numbers are 2 for V = 2, 3 for
  // the NULL and 1 for V = 1.
  EXPECT_EQ(ids("SELECT ROW_NUMBER() OVER (ORDER BY V) FROM TALVO.ORD ORDER BY ID"), (Ids{2, 3, 1}));
}
