/*
 * Pins the exact text the db layer gives and takes: numbers written through masks and read back as
 * typed, dates, edit masks, SQL parameter names and editable SQL lines. Calls without settings use
 * the Brazilian form, a comma for decimals and a point for thousands. The tests on number reading
 * and writing run their bodies through UnderEachLocale, since LC_NUMERIC must not change a result.
 * Larger sets of cases sit in tables, and each check prints its input on failure because the rows
 * have no names.
 */
#include <gtest/gtest.h>

#include "platform/db/DbError.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "platform/db/tests/NumericLocale.h"

using namespace db;

namespace {

struct FloatCase {
  const char* mask;
  double value;
  const char* expected;
};

}  // namespace

// In a mask the comma asks for grouping and the point places the decimals, whatever separators
// come out. Rounding precedes the choice of sign and section: -0.001 under "0.00" becomes zero and
// loses its minus, and 0.001 under the three-section mask rounds to zero and so takes the third
// section. Digits fill from the right around literals, so 12345 in "000-00" gives "123-45".
TEST(FormatFloat, BrazilianSeparatorsOverTheScreensMasks) {
  const FloatCase cases[] = {
      {"##,##0", 1234567, "1.234.567"},
      {"##,##0", 0, "0"},
      {"##,##0", 12, "12"},
      {"##,##0.0000", 1234.5, "1.234,5000"},
      {",0.00", 1234567.891, "1.234.567,89"},
      {",0.00", 0.5, "0,50"},
      {",0.00", -1234.5, "-1.234,50"},
      {",0.000", 0.0005, "0,001"},
      {"0.00", 1.005, "1,01"},  // the decimal text decides, not the binary value
      {"0.00", 2.675, "2,68"},
      {"0.00", -0.001, "0,00"},
      {"0", 12.5, "13"},
      {"0", -12.5, "-13"},
      {"#0.00", 7, "7,00"},
      {"#,###,###,##0.00", 9876543.21, "9.876.543,21"},
      {"#,###,###,##0.0000", 0, "0,0000"},
      {"0.000", 123.4567, "123,457"},
      {"#.##", 5, "5"},
      {"#.##", 5.1, "5,1"},
      {"#.## Kb", 1536.0 / 1024, "1,5 Kb"},
      {"#", 0, ""},
      {"000000", 42, "000042"},
      {"000-00", 12345, "123-45"},
      {"0.00;(0.00)", -3.5, "(3,50)"},
      {"0.00;;\"zero\"", 0.001, "zero"},
      {"0.00;;\"zero\"", 1, "1,00"},
      {"'R$ ',0.00", 1500, "R$ 1.500,00"},
      {"0.00E+00", 12345, "1,23E+04"},
      {"", 1.5, "1,5"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected) << c.mask << " / " << c.value;
}

TEST(FormatFloat, FollowsTheConfiguredSeparators) {
  FormatSettings us;
  // Only the output characters change here; the mask below is still written with a comma for
  // grouping and a point for decimals.
  us.DecimalSeparator = '.';
  us.ThousandSeparator = ',';
  EXPECT_EQ(FormatFloat(",0.00", 1234.5, us), "1,234.50");
  EXPECT_EQ(FloatToStr(0.25, us), "0.25");
  EXPECT_EQ(FloatToStr(0.25), "0,25");
  EXPECT_EQ(FloatToStr(100), "100");
  // The double sum is 0.30000000000000004, so the text must be cut to fewer significant digits
  // than a double can print.
  EXPECT_EQ(FloatToStr(0.1 + 0.2), "0,3");
}

// With no grouping argument a point and a comma both mark decimals, and outer spaces are ignored.
// Empty text throws instead of reading as zero.
TEST(FormatFloat, StrToFloatReadsEitherSeparatorAndRefusesText) {
  EXPECT_DOUBLE_EQ(StrToFloat("1,5"), 1.5);
  EXPECT_DOUBLE_EQ(StrToFloat(" 1.5 "), 1.5);
  EXPECT_THROW(StrToFloat("abc"), ConversionError);
  EXPECT_THROW(StrToFloat(""), ConversionError);
}

// None takes a single separator of either kind as the decimal mark. Settings takes points as
// thousands only where the groups fit: "1.500" is 1500, but "12.50" is 12.5 because two digits
// make no group, and "1234.567,8" is refused for its four leading digits. Either tries that form
// first and then the C form, so "1.500" stays 1500 while "1,234.56" is accepted.
TEST(FormatFloat, NumbersReadTheSameUnderEveryLocale) {
  struct Case {
    const char* text;
    NumberGrouping grouping;
    bool ok;
    double value;
  } cases[] = {
      {"12,50", NumberGrouping::None, true, 12.5},
      {"12.50", NumberGrouping::None, true, 12.5},
      {" -0,5 ", NumberGrouping::None, true, -0.5},
      {"+3", NumberGrouping::None, true, 3},
      {",5", NumberGrouping::None, true, 0.5},
      {"1e3", NumberGrouping::None, true, 1000},
      {"2,5E-1", NumberGrouping::None, true, 0.25},
      {"1.234,56", NumberGrouping::None, false, 0},
      {"1.234,56", NumberGrouping::Settings, true, 1234.56},
      {"1.234.567", NumberGrouping::Settings, true, 1234567},
      {"1.500", NumberGrouping::Settings, true, 1500},
      {"12.50", NumberGrouping::Settings, true, 12.5},
      {"12,50", NumberGrouping::Settings, true, 12.5},
      {"-1.234,5", NumberGrouping::Settings, true, -1234.5},
      {"1,234.56", NumberGrouping::Settings, false, 0},
      {"1.23,4", NumberGrouping::Settings, false, 0},
      {"1234.567,8", NumberGrouping::Settings, false, 0},
      {"1,234.56", NumberGrouping::Either, true, 1234.56},
      {"1.234,56", NumberGrouping::Either, true, 1234.56},
      {"1.2.3", NumberGrouping::Either, false, 0},
      {"abc", NumberGrouping::None, false, 0},
      {"abc", NumberGrouping::Settings, false, 0},
      {"12a", NumberGrouping::None, false, 0},
      {"", NumberGrouping::None, false, 0},
      {"-", NumberGrouping::None, false, 0},
      {",", NumberGrouping::None, false, 0},
      {"1,2,3", NumberGrouping::None, false, 0},
      {"nan", NumberGrouping::None, false, 0},
      {"inf", NumberGrouping::None, false, 0},
      {"0x10", NumberGrouping::None, false, 0},
      {"1e", NumberGrouping::None, false, 0},
      {"1e999", NumberGrouping::None, false, 0},
      {"R$ 10,00", NumberGrouping::Settings, false, 0},
      // A clerk's typed text (Either): the form the fields show, and the C form where it is not that form.
      {"1.234,56", NumberGrouping::Either, true, 1234.56},
      {"1234,56", NumberGrouping::Either, true, 1234.56},
      {"12,5", NumberGrouping::Either, true, 12.5},
      {"0,125", NumberGrouping::Either, true, 0.125},
      {"1.234,567", NumberGrouping::Either, true, 1234.567},
      {"1.500", NumberGrouping::Either, true, 1500},
      {"1.234.567,8", NumberGrouping::Either, true, 1234567.8},
      {"1234.56", NumberGrouping::Either, true, 1234.56},
      {"12.5", NumberGrouping::Either, true, 12.5},
      {"1,234.56", NumberGrouping::Either, true, 1234.56},
      {"-1.234,5", NumberGrouping::Either, true, -1234.5},
      {"1.23,4", NumberGrouping::Either, false, 0},
      {"1,234,567.8", NumberGrouping::Either, true, 1234567.8},
      {"1,2,3", NumberGrouping::Either, false, 0},
      {"12,5 kg", NumberGrouping::Either, false, 0},
      {"", NumberGrouping::Either, false, 0},
  };
  testlocale::UnderEachLocale([&] {
    for (const auto& c : cases) {
      // No row expects -99, so the second check also proves that a refused text leaves the
      // caller's variable untouched.
      double v = -99;
      EXPECT_EQ(TryStrToFloat(c.text, v, c.grouping), c.ok) << c.text;
      EXPECT_DOUBLE_EQ(v, c.ok ? c.value : -99) << c.text;
    }
    EXPECT_DOUBLE_EQ(StrToFloat("12,50"), 12.5);
    EXPECT_DOUBLE_EQ(StrToFloat("1.234,56", NumberGrouping::Settings), 1234.56);
    EXPECT_THROW(StrToFloat("abc", NumberGrouping::Settings), ConversionError);
    long long n = 0;
    EXPECT_TRUE(TryStrToInt(" 42 ", n));
    EXPECT_EQ(n, 42);
    EXPECT_TRUE(TryStrToInt("1.500", n, NumberGrouping::Settings));
    EXPECT_EQ(n, 1500);
    // A fraction is refused, not cut down to 12.
    EXPECT_FALSE(TryStrToInt("12,5", n));
    EXPECT_FALSE(TryStrToInt("abc", n));
  });
}

// The texts the fields' formats write read back, typed, as the number shown.
TEST(FormatFloat, WhatAFieldShowsItsTypedReadingReadsBack) {
  const double values[] = {1234.56, 12.5, 0.125, 1500, 1234.567, -98765.4321, 1234567.8};
  const char* masks[] = {"###,##0.0000", ",0.000", "#,###,###,##0.00", "###,###0.000", "0.####", ""};
  testlocale::UnderEachLocale([&] {
    for (const char* mask : masks)
      for (double v : values) {
        const std::string text = FormatFloat(mask, v);
        double back = 0;
        // A failure here returns from the lambda, so the remaining pairs under that locale are not
        // tried.
        ASSERT_TRUE(TryStrToFloat(text, back, NumberGrouping::Either)) << text;
        // Compares texts, not values: the mask may have dropped digits, but formatting the reading
        // again must change nothing.
        EXPECT_EQ(FormatFloat(mask, back), text) << "read back as the number shown";
        // The coarsest mask keeps two decimals: 0.125 shows as "0,13", which is 0.005 away, and
        // the extra 0.0001 absorbs binary error.
        EXPECT_NEAR(back, v, 0.0051) << text;  // rounded to the mask's decimals at most
      }
  });
}

// Display functions write a comma, while FormatNumber, Value::AsString and PrintFloat write a
// point. FormatNumber also drops the leading zero and uses no exponent for 1e-7.
TEST(FormatFloat, NumbersWriteTheSameUnderEveryLocale) {
  testlocale::UnderEachLocale([] {
    EXPECT_EQ(FormatFloat(",0.00", 1234.5), "1.234,50");
    EXPECT_EQ(FloatToStr(12.5), "12,5");
    EXPECT_EQ(FloatToStr(1e-4), "0,0001");
    EXPECT_EQ(FormatNumber(12.5), "12.5");
    EXPECT_EQ(FormatNumber(1e-7), ".0000001");
    EXPECT_EQ(Value(12.5).AsString(), "12.5");
    EXPECT_DOUBLE_EQ(Value(std::string("12,50")).AsFloat(), 12.5);
    EXPECT_DOUBLE_EQ(Value(std::string("12.50")).AsFloat(), 12.5);
    EXPECT_EQ(PrintFloat(2.5, 'f', 2), "2.50");
    // 1234.5 is exact in binary, so this is a true tie and goes to the even digit, unlike the
    // masks, which round halves away from zero.
    EXPECT_EQ(PrintFloat(1234.5, 'e', 3), "1.234e+03");
    EXPECT_EQ(PrintFloat(0.1, 'g', 15), "0.1");
    double v = 0;
    EXPECT_TRUE(ReadCNumber("12.50", "12.50" + 5, v));
    EXPECT_DOUBLE_EQ(v, 12.5);
    EXPECT_FALSE(ReadCNumber("12,50", "12,50" + 5, v));
  });
}

TEST(FormatDateTime, MasksAndDefaultTexts) {
  DateParts p;
  p.year = 2024;
  p.month = 3;
  p.day = 7;
  p.hour = 14;
  p.minute = 5;
  p.second = 9;
  const TDateTime t = EncodeDateTime(p);
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", t), "07/03/2024");
  EXPECT_EQ(FormatDateTime("d/m/yy hh:nn:ss", t), "7/3/24 14:05:09");
  EXPECT_EQ(FormatDateTime("hh:mm", t), "14:05");  // m after an hour is minutes
  EXPECT_EQ(FormatDateTime("mmmm 'de' yyyy", t), "março de 2024");
  EXPECT_EQ(DateTimeToStr(t), "07/03/2024 14:05:09");
  // A time of midnight is left out of the default text.
  EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 7)), "07/03/2024");
  EXPECT_DOUBLE_EQ(StrToDateTime("07/03/2024 14:05:09"), t);
  // A day the month lacks is refused, not carried over into March.
  EXPECT_THROW(StrToDateTime("31/02/2024"), ConversionError);
}

// The mask's second field decides: 0 means the text holds bare characters and the literals are put
// in, 1 means it already carries them and comes back unchanged. The third field may be left out.
TEST(FormatMaskText, InsertsLiteralsOnlyWhenTheyAreNotSaved) {
  EXPECT_EQ(FormatMaskText("00.000.000/0000-00;0;_", "12345678000199"), "12.345.678/0001-99");
  EXPECT_EQ(FormatMaskText("0000000 0;0", "12345678"), "1234567 8");
  EXPECT_EQ(FormatMaskText("lll 9a99;1;_", "ABC 1D23"), "ABC 1D23");
}

// A repeated name is listed once. Quoted identifiers are skipped like literals unless a colon
// stands right before the quote, := is an assignment, and a doubled colon is an escape that names
// no parameter.
TEST(SqlParams, NamesOutsideCommentsAndLiteralsInOrderOfFirstUse) {
  struct Case {
    const char* sql;
    std::vector<std::string> names;
  } cases[] = {
      {"SELECT * FROM T WHERE A = :A AND B = :b AND C = :A", {"A", "b"}},
      {"SELECT ':X' FROM T WHERE /* :Y */ A = :Z -- :W\n AND D = :\"Quoted Name\"", {"Z", "Quoted Name"}},
      {"/*BLOCO(R) AND X = ::P BLOCO(R)*/ SELECT 1 FROM DUAL WHERE Y = ::Q", {}},
      {"BEGIN :R := F(:P_1, :P$2); END;", {"R", "P_1", "P$2"}},
      {"SELECT TO_CHAR(D, 'HH24:MI:SS') FROM T WHERE \"A:B\" = 1", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSqlParamNames(c.sql), c.names) << c.sql;
  // The doubled colon shrinks to one only in live SQL; inside literals and comments it stays.
  EXPECT_EQ(ServerSqlText("SELECT ::A, '::' FROM T /* ::C */"), "SELECT :A, '::' FROM T /* ::C */");
}

TEST(SqlParams, CommentOnlyStatements) {
  EXPECT_TRUE(IsCommentOnlySql("/* inserido para permitir alterar */"));
  EXPECT_TRUE(IsCommentOnlySql("  -- nada\n/* x */ ;"));
  EXPECT_FALSE(IsCommentOnlySql("/* x */ UPDATE T SET A = 1"));
  // A string literal counts as statement text, unlike spaces and a lone semicolon.
  EXPECT_FALSE(IsCommentOnlySql("'texto'"));
}

TEST(SqlText, LinesAndMarkers) {
  SqlText s;
  int changes = 0;
  s.OnChange = [&] { ++changes; };
  // Both line endings split lines, and Text() later ends every line with a plain newline.
  s.SetText("SELECT *\r\nFROM T\n/* Clausula WHERE */\nWHERE A = 1\n/* Clausula WHERE */");
  ASSERT_EQ(s.Count(), 5);
  EXPECT_EQ(s.IndexOfFirst("/* Clausula WHERE */"), 2);
  EXPECT_EQ(s.IndexOfLast("/* Clausula WHERE */"), 4);
  EXPECT_EQ(s.IndexOfLast("ORDER BY"), -1);
  s.Delete(4);
  s.Insert(0, "/* topo */");
  s.Add("ORDER BY A");
  // The match is case-sensitive: the small letters in "Clausula" stay as they are.
  EXPECT_EQ(s.Replace("A", "B"), 2);
  EXPECT_EQ(s.Text(), "/* topo */\nSELECT *\nFROM T\n/* Clausula WHERE */\nWHERE B = 1\nORDER BY B\n");
  // One notice each for SetText, Delete, Insert, Add and Replace.
  EXPECT_EQ(changes, 5);
  // Edits between BeginUpdate and EndUpdate are held back and reported as a single change, taking
  // the count from 5 to 6.
  s.BeginUpdate();
  s.Clear();
  s.Add("SELECT 1 FROM DUAL");
  s.EndUpdate();
  EXPECT_EQ(changes, 6);
  EXPECT_THROW(s.Delete(3), std::out_of_range);
}
