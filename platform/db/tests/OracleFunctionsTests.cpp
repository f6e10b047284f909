/*
 * Tests the Oracle SQL functions and statement syntax that the connection offers on top of SQLite.
 * Nearly all cases are tables of expressions, each turned into a SELECT ... FROM DUAL and run on
 * an in-memory connection, so a failure can come from the SQL rewriting as well as from the
 * function itself. One helper compares values, a second expects an ORA- code in the raised error.
 * Two tests skip SQL and call the decimal rounding directly, checking the rounded number and then
 * its printed text against each other. Session separators and the date format are set on the
 * connection before the queries that depend on them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/OracleFunctions.h"

using namespace db;

namespace {

// One row of a result table. The kind of the expected value matters as much as its content: 1
// demands a number and "1" a text, so a function that returns the right digits in the wrong kind
// fails.
struct Case {
  // Placed unquoted between SELECT and FROM DUAL, so it may bring its own FROM clause if it ends
  // in "--", which comments out the appended one.
  std::string expr;  // an expression selected FROM DUAL
  Value expected;    // null, a number or a text
};

// Text gets quotes so that a failure message tells the text '12' from the number 12, and an absent
// value from the text 'NULL'.
std::string Show(const Value& v) {
  if (v.IsNull()) return "NULL";
  if (v.IsText()) return "'" + v.AsString() + "'";
  return v.AsString();
}

// Runs every expression through the whole path (rewrite, then SQLite with the
// registered functions) and compares with Oracle's result.
void ExpectResults(Connection& c, const std::vector<Case>& cases) {
  // A failed case does not stop the loop, so one run reports each wrong row of the table.
  for (const auto& k : cases) {
    Value got;
    try {
      got = c.QueryValue("SELECT " + k.expr + " FROM DUAL");
    } catch (const std::exception& e) {
      // An exception counts as a failure of this row, and the rows after it still run.
      ADD_FAILURE() << k.expr << " raised " << e.what();
      continue;
    }
    const Value& want = k.expected;
    // The null check has to come first: a null is neither text nor number, and would otherwise be
    // compared as a number in the last branch.
    if (want.IsNull()) {
      EXPECT_TRUE(got.IsNull()) << k.expr << " gave " << Show(got);
    } else if (want.IsText()) {
      // Text must match byte for byte, including the leading blanks that number formats produce.
      EXPECT_TRUE(got.IsText() && got.AsString() == want.AsString())
          << k.expr << " gave " << Show(got) << ", want " << Show(want);
    } else {
      // The tolerance lets 3.78 match whichever neighbouring double the function returns. It also
      // means this table cannot show the last bits of a rounding; the DecimalRound tests compare
      // exactly for that.
      EXPECT_TRUE(got.IsNumber() && std::fabs(got.AsFloat() - want.AsFloat()) < 1e-9)
          << k.expr << " gave " << Show(got) << ", want " << Show(want);
    }
  }
}

// One row of an error table: the expression must raise, and the message must contain the code.
struct ErrorCase {
  std::string expr;
  std::string oraCode;  // "ORA-01722"
};

// Counterpart of ExpectResults for expressions that must fail. It catches DbError alone, so an
// exception of an unrelated type leaves the loop and ends the test instead of passing as an Oracle
// error.
void ExpectErrors(Connection& c, const std::vector<ErrorCase>& cases) {
  for (const auto& k : cases) {
    try {
      Value v = c.QueryValue("SELECT " + k.expr + " FROM DUAL");
      // Reached when nothing was raised; the returned value goes into the message, since it shows
      // how the bad input was read.
      ADD_FAILURE() << k.expr << " gave " << Show(v) << ", want " << k.oraCode;
    } catch (const DbError& e) {
      // A substring match, so the text around the code may change without breaking the table.
      EXPECT_THAT(e.what(), testing::HasSubstr(k.oraCode)) << k.expr;
    }
  }
}

// Googletest builds a new fixture object for each TEST_F, so each test starts with an empty
// database and default session settings, and tables created in one test are not seen by another.
class OracleFunctions : public testing::Test {
protected:
  // The name :memory: gives SQLite a private database that vanishes with the connection.
  std::unique_ptr<Connection> c = Connection::Create(":memory:");
  // The ERP's session settings.
  void UseBrazilianNls() {
    // Written through the reference that Nls() returns. Call this before running any expression
    // that depends on separators or on the default date format.
    c->Nls().decimalSeparator = ',';
    c->Nls().groupSeparator = '.';
    c->Nls().dateFormat = "DD/MM/YYYY";
  }
};

// SQL text, not a value: it is spliced into larger expressions. The parts are chosen to differ, so
// swapping day 5 and month 3 shows, and 14:07 lies after noon, which makes ROUND go up to the next
// day and HH print 02 with PM.
const std::string kDate = "TO_DATE('05/03/2024 14:07:09','DD/MM/YYYY HH24:MI:SS')";  // a Tuesday

}  // namespace

// Oracle treats an empty text as NULL, while SQLite keeps the two apart, so both a literal '' and
// an empty text computed at run time by CHAR() are tried. Zero is a real value: NVL(0, 1) stays 0.
TEST_F(OracleFunctions, NullHandling) {
  ExpectResults(*c, {
                        {"NVL(NULL, 1)", 1},
                        {"NVL(0, 1)", 0},
                        {"NVL('a', 'b')", "a"},
                        {"NVL('', 'x')", "x"},
                        {"NVL(CHAR(), 'x')", "x"},  // a stored empty text counts as NULL
                        {"NVL(NULL, '')", nullptr},
                        {"NVL(NULL, NULL)", nullptr},
                        {"NVL2(NULL, 'a', 'b')", "b"},
                        {"NVL2(0, 'a', 'b')", "a"},
                        {"NVL2(CHAR(), 'a', 'b')", "b"},
                    });
}

// After the first argument come pairs of search and result, and an odd one left over is the
// default; without it an unmatched value gives NULL. Unlike with =, NULL matches NULL here. '03'
// equals 3 because the comparison is numeric. In the last row NVL gives 0, which matches the
// search value 0 and returns 0, so the sum is 0.
TEST_F(OracleFunctions, Decode) {
  ExpectResults(*c, {
                        {"DECODE(1, 1, 'um', 2, 'dois', 'outro')", "um"},
                        {"DECODE(2, 1, 'um', 2, 'dois', 'outro')", "dois"},
                        {"DECODE(3, 1, 'um', 2, 'dois', 'outro')", "outro"},
                        {"DECODE(3, 1, 'um', 2, 'dois')", nullptr},
                        {"DECODE(NULL, NULL, 'nulo', 'x')", "nulo"},
                        {"DECODE(NULL, 0, 'zero')", nullptr},
                        {"DECODE(0, NULL, 'nulo', 'x')", "x"},
                        {"DECODE('A', 'A', 1, 0)", 1},
                        {"DECODE(2.0, 2, 'ok')", "ok"},
                        {"DECODE('03', 3, 'ok', 'no')", "ok"},
                        {"SUM(DECODE(NVL(NULL,0),0,0,1))", 0},
                    });
}

// Rounding has to work on the decimal value a user sees, not on the binary one. 1.005 is stored
// slightly below 1.005, so plain binary rounding to 2 places would give 1.00 where Oracle gives
// 1.01. Halves go away from zero (-2.5 becomes -3), TRUNC cuts toward zero, and negative digit
// counts work left of the point (1250 at -2 is 1300). MOD takes the sign of its first argument,
// and a zero divisor returns that argument.
TEST_F(OracleFunctions, TruncAndRoundNumbers) {
  ExpectResults(*c, {
                        {"TRUNC(3.789)", 3},
                        {"TRUNC(-3.789)", -3},
                        {"TRUNC(3.789, 2)", 3.78},
                        {"TRUNC(-3.789, 1)", -3.7},
                        {"TRUNC(1234.5, -2)", 1200},
                        {"TRUNC(1234, -2)", 1200},
                        {"TRUNC(2.3 * 100)", 230},  // 229.99999999999997 in binary
                        {"TRUNC(5102.1 - TRUNC(5102.1), 1)", 0.1},
                        {"TRUNC(NULL)", nullptr},
                        {"TRUNC(1.5, NULL)", nullptr},
                        {"ROUND(1.005, 2)", 1.01},
                        {"ROUND(2.675, 2)", 2.68},
                        {"ROUND(0.285, 2)", 0.29},
                        {"ROUND(1.45, 1)", 1.5},
                        {"ROUND(2.5)", 3},
                        {"ROUND(-2.5)", -3},
                        {"ROUND(0.4)", 0},
                        {"ROUND(9.995, 2)", 10},
                        {"ROUND(1234.5678, -2)", 1200},
                        {"ROUND(1250, -2)", 1300},
                        {"ROUND(-1250, -2)", -1300},
                        {"ROUND(5, 2)", 5},
                        {"ROUND(3 * (10.15 - 10.15 * 0 / 100), 2)", 30.45},
                        {"ROUND(NULL, 2)", nullptr},
                        {"ROUND(1.5, NULL)", nullptr},
                        {"ROUND('2.5')", 3},
                        {"MOD(7, 3)", 1},
                        {"MOD(-7, 3)", -1},
                        {"MOD(7, 0)", 7},
                        {"MOD(7.5, 2)", 1.5},
                        {"CEIL(1.2)", 2},
                        {"CEIL(-1.2)", -1},
                        {"FLOOR(-1.2)", -2},
                        {"FLOOR(NULL)", nullptr},
                    });
}

// The decimal rounding under ROUND, TRUNC and the value formatters, at its edges: a carry
// through every kept digit or out of none kept, magnitudes it leaves alone, truncation.
TEST(DecimalRound, CarriesThroughEveryDigitAndLeavesWhatItCannotRound) {
  // Negative digits round left of the decimal point: 55.5 at -1 keeps tens and gives 60, while 4.4
  // at -1 keeps nothing and gives 0. In 0.005 at 2 places no kept digit is nonzero, yet the carry
  // must still create 0.01.
  const struct {
    double v;
    int digits;
    bool truncate;
    double expected;
  } casos[] = {
      {0.005, 2, false, 0.01},       {0.0049, 2, false, 0},       {-0.005, 2, false, -0.01},
      {999.995, 2, false, 1000},     {9.5, 0, false, 10},         {99999.5, 0, false, 100000},
      {0.000000005, 8, false, 1e-8}, {64.9, 10, false, 64.9},     {1e-20, 2, false, 0},
      {1e300, 2, false, 1e300},      {123456789012345.6, 2, false, 123456789012345.6},
      {1.999, 2, true, 1.99},        {-1.999, 2, true, -1.99},    {0.009, 2, true, 0},
      {55.5, -1, false, 60},         {4.4, -1, false, 0},         {0, 2, false, 0},
  };
  // EXPECT_EQ compares doubles exactly, so each result must be the very double nearest to the
  // decimal literal. It does not tell -0.0 from 0.0; the text test below covers the sign of zero.
  for (const auto& k : casos)
    EXPECT_EQ(DecimalRound(k.v, k.digits, k.truncate), k.expected)
        << k.v << " at " << k.digits << (k.truncate ? " truncated" : "");
  // NaN is unequal to itself, so it needs isnan instead of EXPECT_EQ.
  EXPECT_TRUE(std::isnan(DecimalRound(std::nan(""), 2)));
  // HUGE_VAL is infinity on IEEE platforms; infinite input must pass through with its sign.
  EXPECT_EQ(DecimalRound(-HUGE_VAL, 2), -HUGE_VAL);
}

// The rounded value written from its digits is the text the rounded double prints, sign, zeros
// and carries included, across magnitudes and every decimal count the formatters use.
TEST(DecimalRound, ItsTextIsTheTextOfTheRoundedValue) {
  // Mixes halves that binary stores inexactly, both signs, values that round to nothing, long
  // carries such as 99999.5, and magnitudes so large that no decimals are left to round.
  const double valores[] = {0.005, -0.005, 0.0049, 1.005, 2.675, 9.995, 999.995, 99999.5, -0.5, 0.5, 7.6, 64.9,
                            1234.5, 81.13, 1e-20, 123456789012345.6, 1e15, 1e300, -3.5, 0.1 + 0.2, 1.0 / 3};
  // Runs each value at 0 to 10 decimals, so the same number is tried both where it must round and
  // where it only gains trailing zeros.
  for (int casas = 0; casas <= 10; ++casas)
    for (const double v : valores) {
      // Two routes to one text: round to a double and print it, or write the digits directly. They
      // must agree, so a change to one routine has to keep the other in step.
      const double r = DecimalRound(v, casas);
      // A small negative number can round to -0.0, which would print with a minus sign. Replacing
      // any zero by 0.0 makes the reference text "0.00", as DecimalRoundText is expected to write
      // it.
      EXPECT_EQ(DecimalRoundText(v, casas), PrintFloat(r == 0 ? 0.0 : r, 'f', casas)) << v << " at " << casas;
    }
  // A spread of amounts as the coupon items carry them.
  uint64_t x = 88172645463325252ULL;
  // The sequence starts from a fixed nonzero seed, so each run tests the same 20000 values and a
  // failure can be repeated.
  for (int i = 0; i < 20000; ++i) {
    // One xorshift step. A state of zero would stay zero forever, so the seed must not be changed
    // to 0.
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    // The remainder lies in 0 to 2000000000, which after the subtraction and division gives
    // amounts from -1000000.000 to 1000000.000 in steps of 0.001. The cast to a signed type must
    // come before the subtraction, or small remainders would wrap around to huge unsigned numbers.
    const double v = static_cast<double>(static_cast<int64_t>(x % 2000000001) - 1000000000) / 1000.0;
    // Gives 0 to 10 decimals, the same range as the loop above.
    const int casas = static_cast<int>(x % 11);
    const double r = DecimalRound(v, casas);
    // ASSERT stops the test at the first mismatch; EXPECT could print thousands of similar
    // failures here.
    ASSERT_EQ(DecimalRoundText(v, casas), PrintFloat(r == 0 ? 0.0 : r, 'f', casas)) << v << " at " << casas;
  }
  // Both rows fix the text itself instead of comparing two routines: no minus sign on a zero
  // result, and no decimal point when no decimals are asked for.
  EXPECT_EQ(DecimalRoundText(-0.001, 2), "0.00");
  EXPECT_EQ(DecimalRoundText(0.0, 0), "0");
}

// Results go back through TO_CHAR with the time included, so a leftover hour would show. ROUND
// without a unit turns at noon, by month at day 16, and by year at 1 July: 16/07/2024 becomes
// 01/08/2024 and 01/07/2024 becomes 01/01/2025. Units are accepted in either case. 'D' goes back
// to Sunday and 'IW' to Monday, hence 3 and 4 March.
TEST_F(OracleFunctions, TruncAndRoundDates) {
  // Closes the TO_CHAR call that each row opens; the comma before it is part of the row.
  const std::string f = "'DD/MM/YYYY HH24:MI:SS')";
  ExpectResults(*c, {
                        {"TO_CHAR(TRUNC(" + kDate + "), " + f, "05/03/2024 00:00:00"},
                        {"TO_CHAR(TRUNC(" + kDate + ", 'DD'), " + f, "05/03/2024 00:00:00"},
                        {"TO_CHAR(TRUNC(" + kDate + ", 'MM'), " + f, "01/03/2024 00:00:00"},
                        {"TO_CHAR(TRUNC(" + kDate + ", 'mon'), " + f, "01/03/2024 00:00:00"},
                        {"TO_CHAR(TRUNC(" + kDate + ", 'YYYY'), " + f, "01/01/2024 00:00:00"},
                        {"TO_CHAR(TRUNC(" + kDate + ", 'Q'), " + f, "01/01/2024 00:00:00"},
                        {"TO_CHAR(TRUNC(" + kDate + ", 'HH24'), " + f, "05/03/2024 14:00:00"},
                        {"TO_CHAR(TRUNC(" + kDate + ", 'MI'), " + f, "05/03/2024 14:07:00"},
                        {"TO_CHAR(TRUNC(" + kDate + ", 'D'), " + f, "03/03/2024 00:00:00"},   // Sunday
                        {"TO_CHAR(TRUNC(" + kDate + ", 'IW'), " + f, "04/03/2024 00:00:00"},  // Monday
                        {"TO_CHAR(ROUND(" + kDate + "), " + f, "06/03/2024 00:00:00"},
                        {"TO_CHAR(ROUND(" + kDate + ", 'MM'), " + f, "01/03/2024 00:00:00"},
                        {"TO_CHAR(ROUND(TO_DATE('16/07/2024','DD/MM/YYYY'), 'MM'), 'DD/MM/YYYY')", "01/08/2024"},
                        {"TO_CHAR(ROUND(TO_DATE('01/07/2024','DD/MM/YYYY'), 'YYYY'), 'DD/MM/YYYY')", "01/01/2025"},
                        {"TRUNC(NULL, 'MM')", nullptr},
                        // date arithmetic stays plain day numbers
                        {"TO_DATE('01/03/2024','DD/MM/YYYY') - TO_DATE('01/02/2024','DD/MM/YYYY')", 29},
                        {"TO_CHAR(TO_DATE('31/12/2023','DD/MM/YYYY') + 1, 'DD/MM/YYYY')", "01/01/2024"},
                    });
}

// Without FM the text has a fixed width, with one place reserved for the sign: 1234 under seven 9s
// takes eight characters. A 0 forces a digit and a 9 leaves a blank, so 0.5 under 999.99 prints
// .50 but under 990.00 would keep its zero. A number with too many integer digits fills the width
// with #, as 123 under 09 gives ###. FM drops the padding and trailing zeros, yet keeps the point
// ("12."). The sign is decided after rounding, so -0.001 prints without a minus.
TEST_F(OracleFunctions, ToCharOfNumbers) {
  ExpectResults(*c, {
                        {"TO_CHAR(1, '09')", " 01"},
                        {"TO_CHAR(-1, '09')", "-01"},
                        {"TO_CHAR(7, 'FM09')", "07"},
                        {"TO_CHAR(123, '09')", "###"},
                        {"TO_CHAR(12, 'FM9999')", "12"},
                        {"TO_CHAR(0, 'FM9999')", "0"},
                        {"TO_CHAR(0, '9999')", "    0"},
                        {"TO_CHAR(1234, '9999999')", "    1234"},
                        {"TO_CHAR(12.34, 'FM9999.9')", "12.3"},
                        {"TO_CHAR(12.35, 'FM9999.9')", "12.4"},
                        {"TO_CHAR(12, 'FM9999.9')", "12."},
                        {"TO_CHAR(0.5, 'FM9999.9')", ".5"},
                        {"TO_CHAR(12, '9999.9')", "   12.0"},
                        {"TO_CHAR(5.5, '990.00')", "   5.50"},
                        {"TO_CHAR(0.5, '999.99')", "    .50"},
                        {"TO_CHAR(0, '99.99')", "   .00"},
                        {"TO_CHAR(-0.2, '99.99')", "  -.20"},
                        {"TO_CHAR(0, '90.99')", "  0.00"},
                        {"TO_CHAR(-123.456, '999.999')", "-123.456"},
                        {"TO_CHAR(123, 'FM999.009')", "123.00"},
                        {"TO_CHAR(123.45, 'FM999.009')", "123.45"},
                        {"TO_CHAR(1234567890, '9999999999S')", "1234567890+"},
                        {"TO_CHAR(0, 'FM99.99')", "0."},
                        {"TO_CHAR(-0.5, '990D00')", "  -0.50"},
                        {"TO_CHAR(-0.001, '990D00')", "   0.00"},
                        {"TO_CHAR(1234567.5, '999G999G999D999')", "   1,234,567.500"},
                        {"TO_CHAR(1234.5, '999G999G999D999')", "       1,234.500"},
                        {"TO_CHAR(-1234.5, '999G999G999D999')", "      -1,234.500"},
                        {"TO_CHAR(12.5, '999999D999')", "     12.500"},
                        {"TO_CHAR(0.5, 'FM990D00')", "0.50"},
                        {"TO_CHAR(-1234.5, 'FM999G990D00')", "-1,234.50"},
                        {"TO_CHAR(123, 'FM00000000')", "00000123"},
                        {"TO_CHAR(5.123456, 'FM9999D00000')", "5.12346"},
                        {"TO_CHAR(12, 'S99')", "+12"},
                        {"TO_CHAR(-12, 'S999')", " -12"},
                        {"TO_CHAR(-12, '99MI')", "12-"},
                        {"TO_CHAR(12, '99MI')", "12 "},
                        {"TO_CHAR(-12, '99PR')", "<12>"},
                        {"TO_CHAR('12.5', 'FM99D00')", "12.50"},
                        {"TO_CHAR(NULL, '09')", nullptr},
                        {"TO_CHAR(1, NULL)", nullptr},
                        // without a format: Oracle's plain number text
                        {"TO_CHAR(2.0)", "2"},
                        {"TO_CHAR(0.5)", ".5"},
                        {"TO_CHAR(-0.25)", "-.25"},
                        {"TO_CHAR(42)", "42"},
                        {"TO_CHAR('abc')", "abc"},
                        {"TO_CHAR(NULL)", nullptr},
                    });
}

// G and D in a format follow the session, as do numbers turned into text without a format and text
// read by TO_NUMBER. A literal point in the format does not, which is why FM990.00 and FM990D00
// differ here.
TEST_F(OracleFunctions, NumberFormatsFollowTheSessionSeparators) {
  UseBrazilianNls();
  ExpectResults(*c, {
                        {"TO_CHAR(1234567.5, '999G999G999D999')", "   1.234.567,500"},
                        {"TO_CHAR(12.5, '999999D999')", "     12,500"},
                        {"TO_CHAR(0.5, 'FM990D00')", "0,50"},
                        {"TO_CHAR(12.5, 'FM990.00')", "12.50"},  // '.' is always a point
                        {"TO_CHAR(1.5)", "1,5"},
                        {"'x' || 1.5", "x1,5"},
                        {"TO_NUMBER('1,5')", 1.5},
                        {"TO_NUMBER('1.234,50', '9G999D99')", 1234.5},
                    });
}

// Month and day names copy the letter case of the format element and are padded to nine characters
// unless FM is given: 'DAY' prints "TUESDAY" and two blanks. FM also drops leading zeros, giving
// 5/3. Text in double quotes is copied as it stands, so the first Q in the quarter row is literal
// and the second is the quarter. DDD counts 31 + 29 + 5 = 65. The parameter :nada is left unbound,
// which SQLite reads as NULL.
TEST_F(OracleFunctions, ToCharOfDates) {
  ExpectResults(*c, {
                        {"TO_CHAR(" + kDate + ", 'DD/MM/YYYY')", "05/03/2024"},
                        {"TO_CHAR(" + kDate + ", 'DD/MM/YYYY HH24:MI:SS')", "05/03/2024 14:07:09"},
                        {"TO_CHAR(" + kDate + ", 'dd/mm/yyyy hh24:mi:ss')", "05/03/2024 14:07:09"},
                        {"TO_CHAR(" + kDate + ", 'HH24:MI:SS')", "14:07:09"},
                        {"TO_CHAR(" + kDate + ", 'HH24:MI')", "14:07"},
                        {"TO_CHAR(" + kDate + ", 'DDMMYYYY')", "05032024"},
                        {"TO_CHAR(" + kDate + ", 'YY')", "24"},
                        {"TO_CHAR(" + kDate + ", 'MM')", "03"},
                        {"TO_CHAR(" + kDate + ", 'HH:MI AM')", "02:07 PM"},
                        {"TO_CHAR(" + kDate + ", 'DD-MON-YYYY')", "05-MAR-2024"},
                        {"TO_CHAR(" + kDate + ", 'Month')", "March    "},
                        {"TO_CHAR(" + kDate + ", 'FMMonth')", "March"},
                        {"TO_CHAR(" + kDate + ", 'FMDD/MM')", "5/3"},
                        {"TO_CHAR(" + kDate + ", 'D')", "3"},
                        {"TO_CHAR(" + kDate + ", 'DAY')", "TUESDAY  "},
                        {"TO_CHAR(" + kDate + ", 'dy')", "tue"},
                        {"TO_CHAR(" + kDate + ", 'DDD')", "065"},
                        {"TO_CHAR(" + kDate + ", 'YYYY\"-Q\"Q')", "2024-Q1"},
                        {"TO_CHAR(" + kDate + ", 'J')", "2460375"},
                        {"TO_CHAR(:nada, 'DD/MM/YYYY')", nullptr},
                    });
}

// Most rows parse a text and print it again with the time, so fields missing from the input show
// up as zeros. RR completes a two-digit year to a nearby century (99 becomes 1999) but takes a
// four-digit year as written. The last row reads the raw number: 30/12/1899 is day 0, so
// 02/01/1900 is 3.
TEST_F(OracleFunctions, ToDate) {
  // Unlike the suffix in TruncAndRoundDates, this one brings its own leading comma, so rows end
  // right after the inner TO_DATE call.
  const std::string f = ", 'DD/MM/YYYY HH24:MI:SS')";
  ExpectResults(*c, {
                        {"TO_CHAR(TO_DATE('05032024', 'DDMMYYYY')" + f, "05/03/2024 00:00:00"},
                        {"TO_CHAR(TO_DATE('14:07:09', 'HH24:MI:SS'), 'HH24:MI:SS')", "14:07:09"},
                        // any punctuation stands for any other, short numbers and early ends are taken
                        {"TO_CHAR(TO_DATE('01/02/2024', 'DD-MM-YYYY')" + f, "01/02/2024 00:00:00"},
                        {"TO_CHAR(TO_DATE('1/2/2024', 'DD/MM/YYYY')" + f, "01/02/2024 00:00:00"},
                        {"TO_CHAR(TO_DATE('01/02/2024', 'DD/MM/YYYY HH24:MI:SS')" + f, "01/02/2024 00:00:00"},
                        {"TO_CHAR(TO_DATE('05/03/2024 14:07:09','dd/MM/YYYY HH24:MI:ss')" + f, "05/03/2024 14:07:09"},
                        {"TO_CHAR(TO_DATE('05/03/2024 02:07 pm','DD/MM/YYYY HH:MI AM')" + f, "05/03/2024 14:07:00"},
                        {"TO_CHAR(TO_DATE('15-JAN-24')" + f, "15/01/2024 00:00:00"},  // default DD-MON-RR
                        {"TO_CHAR(TO_DATE('10-01-99', 'DD-MM-RR'), 'YYYY')", "1999"},
                        {"TO_CHAR(TO_DATE('10-01-2099', 'DD-MM-RR'), 'YYYY')", "2099"},
                        {"TO_CHAR(TO_DATE('29/02/2024', 'DD/MM/YYYY'), 'DD/MM/YYYY')", "29/02/2024"},
                        {"TO_DATE(NULL, 'DD/MM/YYYY')", nullptr},
                        {"TO_DATE('', 'DD/MM/YYYY')", nullptr},
                        {"TO_DATE(:nada, 'DD/MM/YYYY')", nullptr},
                        {"TO_DATE('01/01/2024', NULL)", nullptr},
                        {"TO_DATE('02/01/1900', 'DD/MM/YYYY')", 3},  // day numbers count from 30/12/1899
                    });
}

// Outer blanks, leading zeros and a missing integer part are accepted. With a format, group
// separators are skipped and a trailing minus is read through MI, so '12-' is -12.
TEST_F(OracleFunctions, ToNumber) {
  ExpectResults(*c, {
                        {"TO_NUMBER('12')", 12},
                        {"TO_NUMBER('0012')", 12},
                        {"TO_NUMBER(' 12.5 ')", 12.5},
                        {"TO_NUMBER('-5')", -5},
                        {"TO_NUMBER('.5')", 0.5},
                        {"TO_NUMBER(7)", 7},
                        {"TO_NUMBER(NULL)", nullptr},
                        {"TO_NUMBER('')", nullptr},
                        {"TO_NUMBER('1,234.50', '9G999D99')", 1234.5},
                        {"TO_NUMBER('1234', '9999')", 1234},
                        {"TO_NUMBER('-12.5', 'FM990D0')", -12.5},
                        {"TO_NUMBER('12-', '99MI')", -12},
                    });
}

// Each kind of bad input has its own code, and the date rows keep neighbouring ones apart: day 32
// is out of range for any month (01847), while 31 February is a valid day number that the month
// lacks (01839). Letters where digits belong, text left after the format ends and an unknown
// format element are told apart too.
TEST_F(OracleFunctions, OracleErrors) {
  ExpectErrors(*c, {
                       {"TO_NUMBER('abc')", "ORA-01722"},
                       {"TO_NUMBER('12a')", "ORA-01722"},
                       {"TO_NUMBER('12345', '999')", "ORA-01722"},
                       {"TO_NUMBER('1.5.1')", "ORA-01722"},
                       {"TO_CHAR('abc', '999')", "ORA-01722"},
                       {"ROUND('x')", "ORA-01722"},
                       {"TO_CHAR(1, 'X99')", "ORA-01481"},
                       {"TO_DATE('31/02/2024', 'DD/MM/YYYY')", "ORA-01839"},
                       {"TO_DATE('32/01/2024', 'DD/MM/YYYY')", "ORA-01847"},
                       {"TO_DATE('01/13/2024', 'DD/MM/YYYY')", "ORA-01843"},
                       {"TO_DATE('ab/01/2024', 'DD/MM/YYYY')", "ORA-01858"},
                       {"TO_DATE('01/01/2024 25:00', 'DD/MM/YYYY HH24:MI')", "ORA-01850"},
                       {"TO_DATE('01/01/2024 10:61', 'DD/MM/YYYY HH24:MI')", "ORA-01851"},
                       {"TO_DATE('01/01/2024 xyz', 'DD/MM/YYYY')", "ORA-01830"},
                       {"TO_DATE('01/01/2024', 'DD/QQ/YYYY')", "ORA-01821"},
                       {"TO_DATE('01/01/0000', 'DD/MM/YYYY')", "ORA-01841"},
                       {"TRUNC(SYSDATE, 'XX')", "ORA-01821"},
                       {"INSTR('abc', 'b', 1, 0)", "ORA-01428"},
                   });
  // ParseOracleError splits a message into a numeric code, without the leading zero, and the text
  // after the colon and blank.
  int code = 0;
  std::string text;
  EXPECT_TRUE(ParseOracleError("ORA-01722: invalid number", &code, &text));
  EXPECT_EQ(code, 1722);
  EXPECT_EQ(text, "invalid number");
  // A plain SQLite message has no ORA- prefix and must be refused, so callers can tell the two
  // kinds apart.
  EXPECT_FALSE(ParseOracleError("no such function: X", &code, &text));
}

// Positions and lengths count characters, not bytes: the dash in 'ação-x' is fifth, though in
// UTF-8 it is the seventh byte. A negative INSTR start counts from the end and searches backward,
// so -3 in 'abcabc' starts at position 4 and finds the b at 2. Matches may overlap, as 'aa' in
// 'aaa' shows. SUBSTR cuts fractions from its arguments (2.9 and 1.9 act as 2 and 1). Results that
// would be empty are NULL, and numbers are measured by their Oracle text, so 0.5 has length 2.
TEST_F(OracleFunctions, PaddingAndSearching) {
  ExpectResults(*c, {
                        {"LPAD('7', 3, '0')", "007"},
                        {"LPAD(5, 3, '0')", "005"},
                        {"LPAD('abcdef', 3)", "abc"},
                        {"LPAD('x', 4, 'ab')", "abax"},
                        {"LPAD(' ', 30, ' ')", std::string(30, ' ')},
                        {"LPAD('x', 0)", nullptr},
                        {"LPAD('x', -1)", nullptr},
                        {"LPAD(NULL, 3)", nullptr},
                        {"LPAD('x', 3, NULL)", nullptr},
                        {"LPAD('x', NULL)", nullptr},
                        {"RPAD('ab', 5)", "ab   "},
                        {"RPAD('abcdef', 3)", "abc"},
                        {"RPAD('é', 3, '*')", "é**"},
                        {"RPAD(:nada, 3)", nullptr},
                        {"INSTR('abcabc', 'b')", 2},
                        {"INSTR('abcabc', 'b', 3)", 5},
                        {"INSTR('abcabc', 'b', 1, 2)", 5},
                        {"INSTR('abcabc', 'b', -1)", 5},
                        {"INSTR('abcabc', 'b', -3)", 2},
                        {"INSTR('abcabc', 'b', -1, 2)", 2},
                        {"INSTR('aaa', 'aa', 1, 2)", 2},
                        {"INSTR('abc', 'z')", 0},
                        {"INSTR('abc', 'b', 0)", 0},
                        {"INSTR('ação-x', '-')", 5},
                        {"INSTR(NULL, 'a')", nullptr},
                        {"INSTR('abc', NULL)", nullptr},
                        {"SUBSTR('abcdef', 2, 3)", "bcd"},
                        {"SUBSTR('abcdef', 0, 2)", "ab"},
                        {"SUBSTR('abcdef', -2)", "ef"},
                        {"SUBSTR('abcdef', -3, 2)", "de"},
                        {"SUBSTR('abcdef', 2.9, 1.9)", "b"},
                        {"SUBSTR('abc', 5)", nullptr},
                        {"SUBSTR('abc', 2, 0)", nullptr},
                        {"SUBSTR('abc', -5)", nullptr},
                        {"SUBSTR('ação', 2, 2)", "çã"},
                        {"SUBSTR(12345, 2, 2)", "23"},
                        {"SUBSTR(NULL, 1)", nullptr},
                        {"LENGTH('ação')", 4},
                        {"LENGTH(12.5)", 4},
                        {"LENGTH(0.5)", 2},
                        {"LENGTH(NULL)", nullptr},
                        {"LENGTH(CHAR())", nullptr},
                        {"REPLACE('abc', 'b')", "ac"},
                        {"REPLACE('abc', 'b', 'xy')", "axyc"},
                        {"REPLACE('abc', NULL, 'x')", "abc"},
                        {"REPLACE('aa', 'a')", nullptr},
                        {"TRANSLATE('12.345.678/0001-90','0123456789.-/','0123456789')", "12345678000190"},
                        {"CHR(65)", "A"},
                        {"CHR(13)", "\r"},
                        {"ASCII('A')", 65},
                    });
}

// Case mapping must reach accented letters, which SQLite's built-in UPPER and LOWER leave alone.
// INITCAP starts a new word after a hyphen or an apostrophe. Trimming everything away gives NULL,
// not an empty text. LEAST takes its kind from the first argument: '10' is read as a number beside
// 2, where a text comparison would have picked '10'.
TEST_F(OracleFunctions, CaseAndTrimming) {
  ExpectResults(*c, {
                        {"UPPER('ação')", "AÇÃO"},
                        {"LOWER('ÁGUA Ç')", "água ç"},
                        {"UPPER(NULL)", nullptr},
                        {"INITCAP('SÃO JOSÉ DO RIO-PRETO d''oeste')", "São José Do Rio-Preto D'Oeste"},
                        {"INITCAP(NULL)", nullptr},
                        {"UPPER(CHAR())", nullptr},
                        {"TRIM('  a b  ')", "a b"},
                        {"TRIM('   ')", nullptr},
                        {"LTRIM('  a ')", "a "},
                        {"RTRIM('  a ')", "  a"},
                        {"LTRIM('0012', '0')", "12"},
                        {"RTRIM('xxaxx', 'x')", "xxa"},
                        {"RTRIM('xx', 'x')", nullptr},
                        {"GREATEST(1, 3, 2)", 3},
                        {"LEAST(1, 3, 2)", 1},
                        {"GREATEST(1, NULL)", nullptr},
                        {"GREATEST('a', 'b')", "b"},
                        {"LEAST(2, '10')", 2},
                        {"GREATEST(2.5, 1)", 2.5},
                    });
}

// The last day of a month maps to the last day of the target month, in both directions of length:
// 28/02/2023 plus one month is 31/03/2023, and 31/01/2024 plus one is 29/02/2024. Fractions of a
// month are cut, so 1.9 adds one, and the time of day is kept.
TEST_F(OracleFunctions, AddMonthsAndLastDay) {
  // Builds the TO_DATE call around a literal; the text must contain hours and minutes, as the
  // format names them.
  auto d = [](const std::string& text) { return "TO_DATE('" + text + "','DD/MM/YYYY HH24:MI')"; };
  const std::string f = ", 'DD/MM/YYYY HH24:MI')";
  ExpectResults(*c, {
                        {"TO_CHAR(ADD_MONTHS(" + d("31/01/2024 00:00") + ", 1)" + f, "29/02/2024 00:00"},
                        {"TO_CHAR(ADD_MONTHS(" + d("29/02/2024 00:00") + ", 12)" + f, "28/02/2025 00:00"},
                        {"TO_CHAR(ADD_MONTHS(" + d("28/02/2023 00:00") + ", 1)" + f, "31/03/2023 00:00"},
                        {"TO_CHAR(ADD_MONTHS(" + d("30/04/2024 00:00") + ", 1)" + f, "31/05/2024 00:00"},
                        {"TO_CHAR(ADD_MONTHS(" + d("15/01/2024 10:30") + ", -2)" + f, "15/11/2023 10:30"},
                        {"TO_CHAR(ADD_MONTHS(" + d("15/01/2024 10:30") + ", 1.9)" + f, "15/02/2024 10:30"},
                        {"ADD_MONTHS(NULL, 1)", nullptr},
                        {"ADD_MONTHS(" + d("15/01/2024 10:30") + ", NULL)", nullptr},
                        {"TO_CHAR(LAST_DAY(" + d("10/02/2024 08:00") + ")" + f, "29/02/2024 08:00"},
                        {"TO_CHAR(LAST_DAY(" + d("10/02/2023 00:00") + ")" + f, "28/02/2023 00:00"},
                        {"TO_CHAR(LAST_DAY(" + d("10/12/2023 00:00") + ")" + f, "31/12/2023 00:00"},
                        {"LAST_DAY(NULL)", nullptr},
                    });
}

// In Oracle NULL adds nothing to a concatenation, while SQLite's own || would return NULL. SQLite
// also binds || tighter than *, so 'q' || 2 * 3 needs the product grouped first to give q6. In the
// last row '990D00' has six characters, so LPAD turns 12,50 into six with one blank, which TRIM
// removes again.
TEST_F(OracleFunctions, Concatenation) {
  // Needed for the decimal commas and for the date rows, which print without a format and so use
  // the session's DD/MM/YYYY.
  UseBrazilianNls();
  ExpectResults(*c, {
                        {"'a' || NULL || 'b'", "ab"},
                        {"NULL || NULL", nullptr},
                        {"'a' || ''", "a"},
                        {"'' || ''", nullptr},
                        {"1 || 2", "12"},
                        {"'x' || 2.0", "x2"},
                        {"'x' || -0.5", "x-,5"},
                        {"'(' || TO_CHAR(1, '09') || ') ' || 'EMPRESA'", "( 01) EMPRESA"},
                        {"'n' || -1", "n-1"},
                        {"'q' || 2 * 3", "q6"},
                        // a date from a function keeps its kind into || and TO_CHAR
                        {"TRUNC(" + kDate + ") || ' - R$ '", "05/03/2024 - R$ "},
                        {"TO_CHAR(ADD_MONTHS(" + kDate + ", 1))", "05/04/2024"},
                        {"TRIM(LPAD(TO_CHAR(12.5,'FM'||'990D00'),LENGTH(TO_CHAR('990D00'))))", "12,50"},
                    });
}

// Covers syntax around the functions: schema prefixes, Oracle column types, DEFAULT SYSDATE,
// MINUS, FOR UPDATE and DELETE without FROM.
TEST_F(OracleFunctions, StatementsRunWithTheirOracleText) {
  c->ExecuteScript(R"(
    CREATE TABLE TALVO.ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), DATA DATE, VALOR NUMBER);
    CREATE TABLE TALVO.OUTRO (ID NUMBER(10), CRIADO DATE DEFAULT SYSDATE);
  )");
  // The schema and table are in lower case here and must reach the same table as the upper-case
  // statements. The empty NOME has to be found later by IS NULL, and 10.005 must round to 10.01.
  c->Execute("INSERT INTO talvo.item (ID, NOME, DATA, VALOR) VALUES (1, '', TO_DATE('05/03/2024','DD/MM/YYYY'), 10.005)");
  c->Execute("INSERT INTO TALVO.ITEM (ID, NOME, DATA, VALOR) VALUES (2, 'b', TO_DATE('06/03/2024','DD/MM/YYYY'), NULL)");
  // CRIADO is left out on purpose so that its default fills it; ID 2 is the row that MINUS later
  // removes, leaving ID 1.
  c->Execute("INSERT INTO TALVO.OUTRO (ID) VALUES (2)");
  // Each row ends in "--" to cut off the FROM DUAL that the helper appends. These counts and sums
  // rely on both ITEM rows, so they must run before the DELETE below.
  ExpectResults(*c, {
                        {"COUNT(*) FROM TALVO.ITEM WHERE NOME IS NULL --", 1},
                        {"SUM(ROUND(NVL(VALOR, 0), 2)) FROM TALVO.ITEM --", 10.01},
                        {"MAX(TO_CHAR(I.DATA, 'DD/MM/YYYY') || ':' || I.ID) FROM TALVO.ITEM I --", "06/03/2024:2"},
                        {"COUNT(*) FROM (SELECT ID FROM TALVO.ITEM MINUS SELECT ID FROM TALVO.OUTRO) --", 1},
                        {"NOME FROM TALVO.ITEM WHERE ID = 2 FOR UPDATE --", "b"},
                        {"COUNT(*) FROM TALVO.ITEM WHERE NOME LIKE 'B%' --", 0},  // LIKE is case-sensitive
                    });
  // Day 45000 falls in March 2023, so a date stored as a day number passes, while a NULL or a bare
  // year does not.
  EXPECT_GT(c->QueryValue("SELECT CRIADO FROM TALVO.OUTRO").AsFloat(), 45000);  // the default ran
  c->Execute("DELETE TALVO.ITEM WHERE ID = 1");
  // Two rows were inserted and one was deleted, which also shows that the WHERE clause survived
  // the rewriting.
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO.ITEM").AsInteger(), 1);
}
