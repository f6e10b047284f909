/*
 * Gives an SQLite connection Oracle's SQL functions, with empty text treated as NULL, Oracle's
 * format models and its ORA- error numbers. RegisterOracleFunctions hands the entries of
 * kFunctions to SQLite; a call from SQL then reaches Trampoline, which wraps the arguments in a
 * Call and runs the implementation. Implementations read arguments through Call's conversions,
 * while the date and number helpers work on plain doubles and strings. A date is a double counting
 * days from 1899-12-30, told apart from a number by an SQLite subtype. Failures travel as OraFail
 * and become an SQLite error in Trampoline or a DbError in ParseDateText.
 */
#include "platform/db/OracleFunctions.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/DbError.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/Value.h"

namespace db {

namespace {

// ---------------------------------------------------------------------------
// Errors

struct OraFail {
  // The Oracle error number without its prefix; OraMessage pads it to five digits.
  int code;
  std::string text;
};

// Trampoline and ParseDateText catch what this throws. Being noreturn, it lets DateTruncRound end
// in a call to it with no return value after it.
[[noreturn]] void Fail(int code, std::string text) { throw OraFail{code, std::move(text)}; }
[[noreturn]] void InvalidNumber() { Fail(1722, "invalid number"); }

// Code 1722 becomes "ORA-01722: invalid number". The five-digit padding matters because
// ParseOracleError expects the colon at index 9.
std::string OraMessage(const OraFail& f) {
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", f.code);
  return prefix + f.text;
}

// ---------------------------------------------------------------------------
// Text helpers (UTF-8, character semantics as Oracle's AL32UTF8 database)

std::vector<size_t> CharStarts(const std::string& s) {
  // A UTF-8 continuation byte has the bits 10xxxxxx, so a byte without them starts a character:
  // "joão" has 5 bytes and gives 0, 1, 2, 4. Index 0 counts whatever its byte, so malformed text
  // still has its first bytes inside a character. Empty text gives an empty vector.
  std::vector<size_t> starts;
  starts.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i)
    if (i == 0 || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  return starts;
}

// Joined in order, the pieces give s back byte for byte, so callers can cut, pad and compare by
// character without re-encoding.
std::vector<std::string> Chars(const std::string& s) {
  std::vector<std::string> out;
  auto starts = CharStarts(s);
  for (size_t k = 0; k < starts.size(); ++k) {
    size_t end = k + 1 < starts.size() ? starts[k + 1] : s.size();
    out.push_back(s.substr(starts[k], end - starts[k]));
  }
  return out;
}

std::string Trimmed(std::string_view s) {
  // The casts to unsigned char are needed because isspace is undefined for negative values, which
  // UTF-8 bytes above 127 are where char is signed.
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

// ---------------------------------------------------------------------------
// Numbers

}  // namespace

// Converts ASCII and the accented letters whose UTF-8 lead byte is 0xC3; other bytes are copied.
// The result has as many bytes as the input, which ParseDate relies on when it upper-cases a piece
// of text and then advances by the matched length.
std::string ChangeCase(const std::string& s, bool upper) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
    } else if (c == 0xC3 && i + 1 < s.size()) {
      // U+00C0..U+00DE <-> U+00E0..U+00FE, except the multiplication and division signs
      unsigned char d = static_cast<unsigned char>(s[i + 1]);
      // The two cases differ by 0x20 in the second byte: "ç" is C3 A7 and "Ç" is C3 87. "ß" (C3
      // 9F) and "ÿ" (C3 BF) lie outside the ranges and stay as they are, having no upper-case form
      // in this block.
      if (upper && d >= 0xA0 && d <= 0xBE && d != 0xB7) d = static_cast<unsigned char>(d - 0x20);
      else if (!upper && d >= 0x80 && d <= 0x9E && d != 0x97) d = static_cast<unsigned char>(d + 0x20);
      out += static_cast<char>(c);
      out += static_cast<char>(d);
      // Steps over the second byte of the pair, which has already been written; the loop's own
      // increment covers the lead byte.
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

namespace {

// The rounding of DecimalRound as digits: |v| rounds to K * 10^-digits, K the n digits left in
// `kept` (n is 0 when it rounds to zero). False when v has no digit there to round (at most 15
// significant digits reach that place). Stack buffers only: ROUND and the value formatters call
// this per row and per column.
bool RoundedDigits(double v, int digits, bool truncate, char (&kept)[32], size_t& n) {
  char buf[40];
  // Printing 15 digits first absorbs the binary error of the double: 1.005 is stored slightly
  // below that value but prints as 1.00500000000000, so at 2 decimals it rounds to 1.01.
  const auto printed = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  // buf = d.dddddddddddddde[+-]xx: 15 significant digits
  char mant[15];
  // Skips the '.' at buf[1], so mant is one run of digits and the exponent alone holds the place
  // of the point.
  mant[0] = buf[0];
  std::memcpy(mant + 1, buf + 2, 14);
  const char* e = static_cast<const char*>(std::memchr(buf, 'e', static_cast<size_t>(printed.ptr - buf)));
  int exp10 = 0;
  // from_chars does not accept a leading '+', so it is stepped over; a '-' is left for it to read.
  std::from_chars(e[1] == '+' ? e + 2 : e + 1, printed.ptr, exp10);
  // For 1234.565 and digits 2, exp10 is 3 and keep is 6: 123456 stays and the seventh digit, 5,
  // decides the rounding to 123457.
  const long keep = static_cast<long>(exp10) + digits + 1;  // significant digits kept
  // With 15 or more digits kept there is no mant[n] left to decide by, and reading it would run
  // past the array.
  if (keep >= 15) return false;
  n = 0;
  // The first digit lies beyond the deciding place, so it cannot round up: 0.04 at 0 digits is
  // zero. A keep of 0 goes on, since the first digit then decides: 0.5 becomes 1.
  if (keep < 0) return true;
  n = static_cast<size_t>(keep);
  std::memcpy(kept, mant, n);
  if (!truncate && mant[n] >= '5') {  // one more digit when rounding carries out of the first
    long k = static_cast<long>(n) - 1;
    while (k >= 0 && kept[k] == '9') kept[k--] = '0';
    if (k >= 0) {
      kept[k]++;
    } else {
      // All kept digits were 9 and are now 0. For 9.995 at 2 decimals 999 became 000, and the
      // carry makes it 1000, standing for 1000 * 10^-2.
      std::memmove(kept + 1, kept, n);
      kept[0] = '1';
      ++n;
    }
  }
  return true;
}

}  // namespace

// Rounds halves away from zero on the decimal digits, or cuts them off when truncate is set.
// Negative digits work left of the point: 1250 with -2 gives 1300. NaN, infinities and zero come
// back unchanged, as does a value with no digit at that place. The sign is put back at the end
// because RoundedDigits works on |v|.
double DecimalRound(double v, int digits, bool truncate) {
  if (!std::isfinite(v) || v == 0) return v;
  char kept[32];
  size_t n = 0;
  if (!RoundedDigits(v, digits, truncate, kept, n)) return v;
  if (n == 0) return 0.0;
  kept[n++] = 'e';
  // Completes a text such as "123457e-2" and reads it back, so the result comes straight from the
  // decimal digits and not from a multiplication by an inexact power of ten.
  const auto scaled = std::to_chars(kept + n, kept + sizeof kept, -digits);
  double r = 0;
  ReadCNumber(kept, scaled.ptr, r);
  return r == 0 ? 0.0 : (v < 0 ? -r : r);
}

// Lays out the digits from RoundedDigits with a fixed number of decimals and '.' as the mark,
// without going through a double when those digits are available.
std::string DecimalRoundText(double v, int decimals) {
  char kept[32];
  size_t n = 0;
  if (decimals < 0 || !std::isfinite(v) || v == 0 || !RoundedDigits(v, decimals, false, kept, n)) {
    // Cases with no digit run to lay out are rounded and printed as a double. Testing r == 0
    // replaces a negative zero, which could otherwise print a minus.
    const double r = DecimalRound(v, decimals);
    return PrintFloat(r == 0 ? 0.0 : r, 'f', decimals < 0 ? 0 : decimals);
  }
  // K * 10^-decimals written out: at most 15 digits, so the text is the one the nearest double prints.
  const size_t casas = static_cast<size_t>(decimals);
  std::string out;
  out.reserve(n + casas + 3);
  // n is 0 when the value rounded away, so -0.001 at 2 decimals gives "0.00" without a minus.
  if (n > 0 && v < 0) out += '-';
  if (n > casas) out.append(kept, n - casas);
  else out += '0';
  if (casas > 0) {
    out += '.';
    // Fills the places between the point and the first kept digit: 0.05 at 2 decimals keeps the
    // single digit 5 and needs one zero before it.
    if (n < casas) out.append(casas - n, '0');
    out.append(kept + (n > casas ? n - casas : 0), n > casas ? casas : n);
  }
  return out;
}

namespace {

// Number text as Oracle's TO_CHAR(n) writes it, with the session's decimal character.
std::string NumberText(double v, const NlsSettings& nls) {
  // FormatNumber's text is changed in its '.' alone; no grouping is added, so ParseNumber can read
  // the result back with the same decimal character.
  std::string s = FormatNumber(v);
  if (nls.decimalSeparator != '.')
    for (auto& c : s)
      if (c == '.') c = nls.decimalSeparator;
  return s;
}

// Text to number: blanks around, optional sign, digits with '.' or the
// session's decimal character, optional exponent.
bool ParseNumber(std::string_view in, char decimalChar, double& out) {
  std::string s = Trimmed(in);
  if (s.empty()) return false;
  size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  bool digits = false, point = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (std::isdigit(static_cast<unsigned char>(c))) digits = true;
    else if ((c == '.' || c == decimalChar) && !point) {
      // The mark is rewritten to '.' for ReadCNumber. A second mark ends the scan with text left
      // over, so "1.234,5" is refused: grouping is not accepted here.
      point = true;
      s[i] = '.';
    } else break;
  }
  // Stops a lone sign or decimal mark, which has no digit on either side.
  if (!digits) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    // An exponent letter needs digits after it: "1e" and "1e+" are refused rather than read as 1.
    if (j >= s.size() || !std::isdigit(static_cast<unsigned char>(s[j]))) return false;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
    i = j;
  }
  // Anything after the number, such as a unit or an inner blank, refuses the whole text. The
  // refusals up to here leave out unwritten.
  if (i != s.size()) return false;
  return ReadCNumber(s.data(), s.data() + s.size(), out);
}

// ---------------------------------------------------------------------------
// Dates

const char* const kMonths[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                               "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Index 0 is Sunday, so FormatDate subtracts 1 from DayOfWeek. The names are English in both
// reading and writing, whatever the session settings.
const char* const kDays[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};

int DayOfWeek(double day) {  // 1 = Sunday
  // floor drops the time of day and keeps days before 1899-12-30 on the right date. The second
  // modulo lifts a negative remainder into 0..6. Day 0 gives 6 + 1 = 7, Saturday, and so does day
  // -7.
  long d = static_cast<long>(std::floor(day));
  // 1899-12-30 was a Saturday
  long r = ((d + 6) % 7 + 7) % 7;
  return static_cast<int>(r) + 1;
}

// Counts days from 1 January, which is 1; EncodeDate takes care of the leap day.
int DayOfYear(const DateParts& p) {
  return static_cast<int>(EncodeDate(p.year, p.month, p.day) - EncodeDate(p.year, 1, 1)) + 1;
}

// An ISO week belongs to the year that holds its Thursday. Friday 2021-01-01 has wd 4, its
// Thursday is 2020-12-31, 365 days after 1 January, and 365 / 7 + 1 gives week 53.
int IsoWeek(const DateParts& p) {
  double d = EncodeDate(p.year, p.month, p.day);
  int wd = (DayOfWeek(d) + 5) % 7;  // 0 = Monday
  double thursday = d - wd + 3;
  DateParts t = DecodeDateTime(thursday);
  return static_cast<int>((thursday - EncodeDate(t.year, 1, 1)) / 7) + 1;
}

// Date format model elements, longest first.
const char* const kDateElements[] = {"SYYYY", "SSSSS", "MONTH", "YYYY", "RRRR", "HH24", "HH12", "A.M.", "P.M.",
                                     "YYY",   "MON",   "DDD",   "DAY",  "YY",   "RR",   "MM",   "DD",   "DY",
                                     "HH",    "MI",    "SS",    "AM",   "PM",   "IW",   "WW",   "CC",   "FM",
                                     "FX",    "Y",     "D",     "J",    "Q",    "W"};

// One step of a date format, shared by writing and reading.
struct DateElement {
  std::string name;     // upper-case element, or empty for literal text
  std::string literal;  // the literal text, or the element as written (for its case)
};

// Splits a format from left to right, taking the first entry of kDateElements that matches in
// either letter case. The order of that table therefore matters: were "HH" tried before "HH24",
// the "24" left behind would match nothing and raise 1821. An empty format gives no elements.
std::vector<DateElement> ParseDateFormat(std::string_view fmt) {
  std::vector<DateElement> out;
  size_t i = 0;
  while (i < fmt.size()) {
    char c = fmt[i];
    if (c == '"') {
      size_t end = fmt.find('"', i + 1);
      // A quote with no partner makes the format invalid; it is not taken as a literal character.
      if (end == std::string_view::npos) Fail(1821, "date format not recognized");
      out.push_back({"", std::string(fmt.substr(i + 1, end - i - 1))});
      i = end + 1;
      continue;
    }
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      out.push_back({"", std::string(1, c)});
      ++i;
      continue;
    }
    bool found = false;
    for (const char* e : kDateElements) {
      size_t n = std::strlen(e);
      if (i + n > fmt.size()) continue;
      bool match = true;
      for (size_t k = 0; k < n && match; ++k)
        match = std::toupper(static_cast<unsigned char>(fmt[i + k])) == e[k];
      if (!match) continue;
      // The canonical name selects the element, and the spelling found in the format is kept
      // beside it because CaseLike reads the wanted case from it.
      out.push_back({e, std::string(fmt.substr(i, n))});
      i += n;
      found = true;
      break;
    }
    // A letter or digit that starts no element is an error. Words meant as plain text need quotes.
    if (!found) Fail(1821, "date format not recognized");
  }
  return out;
}

// "MONTH" written "Month" gives "January", "month" gives "january".
std::string CaseLike(const std::string& upperWord, const std::string& asWritten) {
  // The first two characters of the spelling decide. A '.' in second place, as in "A.M.", is not
  // lower case, so the word then stays in upper case.
  if (asWritten.empty() || std::islower(static_cast<unsigned char>(asWritten[0]))) return ChangeCase(upperWord, false);
  if (asWritten.size() > 1 && std::islower(static_cast<unsigned char>(asWritten[1]))) {
    std::string s = ChangeCase(upperWord, false);
    s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
  }
  return upperWord;
}

// The width counts digits and leaves out the sign. Longer numbers are not cut.
std::string Padded(long v, int width, bool fill) {
  std::string s = std::to_string(std::labs(v));
  if (fill)
    while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
  return v < 0 ? "-" + s : s;
}

// Decodes the day once and appends the text of each element in format order. FX has no effect on
// output, and the year elements keep their zeros even under FM.
std::string FormatDate(double day, std::string_view fmt) {
  DateParts p = DecodeDateTime(day);
  std::string out;
  bool fm = false;
  for (const auto& e : ParseDateFormat(fmt)) {
    const std::string& n = e.name;
    // Taken anew for each element because FM switches the filling off and on again: for 5 March,
    // "FMDD/MM" gives "5/3" and "FMDD/FMMM" gives "5/03".
    const bool fill = !fm;
    if (n.empty()) out += e.literal;
    else if (n == "FM") fm = !fm;
    else if (n == "FX") {
    } else if (n == "YYYY" || n == "RRRR" || n == "SYYYY") out += Padded(p.year, 4, true);
    else if (n == "YYY") out += Padded(p.year % 1000, 3, true);
    else if (n == "YY" || n == "RR") out += Padded(p.year % 100, 2, true);
    else if (n == "Y") out += Padded(p.year % 10, 1, true);
    else if (n == "CC") out += Padded((p.year + 99) / 100, 2, fill);
    else if (n == "Q") out += std::to_string((p.month - 1) / 3 + 1);
    else if (n == "MM") out += Padded(p.month, 2, fill);
    else if (n == "MON") out += CaseLike(std::string(kMonths[p.month - 1]).substr(0, 3), e.literal);
    else if (n == "MONTH") {
      std::string m = CaseLike(kMonths[p.month - 1], e.literal);
      // Nine is the length of SEPTEMBER, so month names fill equal columns: MAY is followed by six
      // blanks unless FM is in force.
      if (fill) m.resize(9, ' ');
      out += m;
    } else if (n == "DD") out += Padded(p.day, 2, fill);
    else if (n == "DDD") out += Padded(DayOfYear(p), 3, fill);
    else if (n == "D") out += std::to_string(DayOfWeek(day));
    else if (n == "DY") out += CaseLike(std::string(kDays[DayOfWeek(day) - 1]).substr(0, 3), e.literal);
    else if (n == "DAY") {
      std::string d = CaseLike(kDays[DayOfWeek(day) - 1], e.literal);
      // Nine is also the length of WEDNESDAY, the longest day name.
      if (fill) d.resize(9, ' ');
      out += d;
    } else if (n == "J") out += std::to_string(static_cast<long>(std::floor(day)) + 2415019);
    else if (n == "WW") out += Padded((DayOfYear(p) - 1) / 7 + 1, 2, fill);
    else if (n == "IW") out += Padded(IsoWeek(p), 2, fill);
    else if (n == "W") out += std::to_string((p.day - 1) / 7 + 1);
    else if (n == "HH24") out += Padded(p.hour, 2, fill);
    else if (n == "HH" || n == "HH12") out += Padded(p.hour % 12 == 0 ? 12 : p.hour % 12, 2, fill);
    else if (n == "MI") out += Padded(p.minute, 2, fill);
    else if (n == "SS") out += Padded(p.second, 2, fill);
    else if (n == "SSSSS") out += Padded(p.hour * 3600 + p.minute * 60 + p.second, 5, fill);
    else if (n == "AM" || n == "PM") out += CaseLike(p.hour < 12 ? "AM" : "PM", e.literal);
    else if (n == "A.M." || n == "P.M.") out += CaseLike(p.hour < 12 ? "A.M." : "P.M.", e.literal);
  }
  return out;
}

// TO_DATE: as lenient as Oracle. Any punctuation in the format matches any
// punctuation in the text, numbers may have fewer digits than the element,
// and the text may end early (the rest defaults: day 1, time 00:00:00,
// current year and month).
double ParseDate(const std::string& text, std::string_view fmt) {
  // The elements drive the reading and i is the one cursor into text, moved by the lambdas below.
  // Values are collected first and combined after the loop, since elements may come in any order
  // and some override others.
  const auto elements = ParseDateFormat(fmt);
  DateParts now = DecodeDateTime(NowLocal());
  int year = now.year, month = now.month, day = 1, hour = 0, minute = 0, second = 0;
  // -1 marks a value the text did not supply, so the code after the loop can tell a missing
  // 12-hour value, day mark, Julian day or day of year from a real one.
  int hour12 = -1;
  int pm = -1;
  long julian = -1;
  int dayOfYear = -1;
  size_t i = 0;
  const size_t n = text.size();
  auto skipBlanks = [&]() {
    while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  };
  // The digit limit splits text that has no separators: "20241231" under "YYYYMMDD" reads 2024, 12
  // and 31. Fewer digits are accepted, but at least one is needed.
  auto readNumber = [&](size_t maxDigits) -> long {
    skipBlanks();
    size_t start = i;
    while (i < n && i - start < maxDigits && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == start) Fail(1858, "a non-numeric character was found where a numeric was expected");
    return std::strtol(text.substr(start, i - start).c_str(), nullptr, 10);
  };
  auto readName = [&](const char* const* names, int count, size_t abbrev) -> int {
    skipBlanks();
    for (int k = 0; k < count; ++k) {
      const std::string full = names[k];
      // The full name is tried before the abbreviation. The other way round, "JANUARY" would match
      // "JAN" and leave "UARY" to break the next element.
      for (size_t len : {full.size(), abbrev}) {
        if (i + len > n) continue;
        bool match = true;
        for (size_t c = 0; c < len && match; ++c)
          match = std::toupper(static_cast<unsigned char>(text[i + c])) == full[c];
        if (match) {
          i += len;
          return k;
        }
      }
    }
    return -1;
  };
  for (const auto& e : elements) {
    const std::string& name = e.name;
    if (name == "FM" || name == "FX") continue;
    // "31/12" under "DD/MM/YYYY" stops here, and the year stays the current one.
    if (i >= n) break;  // the text ended early
    if (name.empty()) {
      // A literal: match it when present, else skip the punctuation standing in for it.
      bool alpha = false;
      for (char c : e.literal) alpha |= std::isalnum(static_cast<unsigned char>(c)) != 0;
      // A literal with letters or digits has to appear as written, case included. Pure punctuation
      // is loose: it takes any run of other characters, or none.
      if (alpha) {
        skipBlanks();
        if (text.compare(i, e.literal.size(), e.literal) == 0) i += e.literal.size();
        else Fail(1861, "literal does not match format string");
      } else {
        while (i < n && !std::isalnum(static_cast<unsigned char>(text[i]))) ++i;
      }
      continue;
    }
    if (name == "YYYY" || name == "SYYYY" || name == "RRRR") {
      year = static_cast<int>(readNumber(4));
    } else if (name == "YYY" || name == "YY" || name == "Y" || name == "RR") {
      // YY and RR also take a four-digit year as it stands.
      const bool twoDigit = name == "YY" || name == "RR";
      size_t start = i;
      long v = readNumber(twoDigit ? 4 : name.size());
      size_t digits = i - start;
      if (twoDigit && digits > 2) {
        year = static_cast<int>(v);
      } else if (name == "RR") {
        // With 2024 as the current year, RR reads 30 as 2030 and 99 as 1999. From the 50th year of
        // a century on, low values move to the next one: in 2060, 30 means 2130.
        int century = now.year / 100 * 100, cur = now.year % 100;
        long y = century + v;
        if (cur < 50 && v >= 50) y -= 100;
        else if (cur >= 50 && v < 50) y += 100;
        year = static_cast<int>(y);
      } else {
        // Integer division keeps the leading digits of the current year: in 2024, YY with 99 gives
        // 2099 and Y with 7 gives 2027.
        long mod = name == "Y" ? 10 : name == "YY" ? 100 : 1000;
        year = static_cast<int>(now.year / mod * mod + v);
      }
    } else if (name == "MM") {
      month = static_cast<int>(readNumber(2));
      if (month < 1 || month > 12) Fail(1843, "not a valid month");
    } else if (name == "MON" || name == "MONTH") {
      int m = readName(kMonths, 12, 3);
      if (m < 0) Fail(1843, "not a valid month");
      month = m + 1;
    } else if (name == "DD") {
      day = static_cast<int>(readNumber(2));
      // A first check with the widest range, because the month may still follow in the text.
      // IsValidDate settles the length of the month after the loop.
      if (day < 1 || day > 31) Fail(1847, "day of month must be between 1 and last day of month");
    } else if (name == "DDD") {
      dayOfYear = static_cast<int>(readNumber(3));
      // 366 is accepted here because the year may not have been read yet; the leap year is checked
      // after the loop.
      if (dayOfYear < 1 || dayOfYear > 366) Fail(1848, "day of year must be between 1 and 365 (366 for leap year)");
    } else if (name == "DY" || name == "DAY") {
      // The weekday must be a known name, but it is not compared with the date, and neither is the
      // number read for D below.
      if (readName(kDays, 7, 3) < 0) Fail(1846, "not a valid day of the week");
    } else if (name == "D") {
      long d = readNumber(1);
      if (d < 1 || d > 7) Fail(1846, "not a valid day of the week");
    } else if (name == "J") {
      julian = readNumber(7);
    } else if (name == "HH24") {
      hour = static_cast<int>(readNumber(2));
      if (hour > 23) Fail(1850, "hour must be between 0 and 23");
    } else if (name == "HH" || name == "HH12") {
      hour12 = static_cast<int>(readNumber(2));
      if (hour12 < 1 || hour12 > 12) Fail(1849, "hour must be between 1 and 12");
    } else if (name == "MI") {
      minute = static_cast<int>(readNumber(2));
      if (minute > 59) Fail(1851, "minutes must be between 0 and 59");
    } else if (name == "SS") {
      second = static_cast<int>(readNumber(2));
      if (second > 59) Fail(1852, "seconds must be between 0 and 59");
    } else if (name == "SSSSS") {
      long s = readNumber(5);
      if (s > 86399) Fail(1853, "seconds in day must be between 0 and 86399");
      // Splits the seconds since midnight: 7265 gives hour 2, minute 1 and second 5.
      hour = static_cast<int>(s / 3600);
      minute = static_cast<int>(s / 60 % 60);
      second = static_cast<int>(s % 60);
    } else if (name == "AM" || name == "PM" || name == "A.M." || name == "P.M.") {
      skipBlanks();
      // Four characters are enough for the dotted forms, and substr gives fewer near the end of
      // the text. Both marks are accepted whichever of them the format names.
      std::string rest = ChangeCase(text.substr(i, 4), true);
      if (rest.rfind("A.M.", 0) == 0 || rest.rfind("P.M.", 0) == 0) {
        pm = rest[0] == 'P';
        i += 4;
      } else if (rest.rfind("AM", 0) == 0 || rest.rfind("PM", 0) == 0) {
        pm = rest[0] == 'P';
        i += 2;
      } else {
        Fail(1855, "AM/A.M. or PM/P.M. required");
      }
    } else {
      // Elements that FormatDate can write but that do not fix a date, such as Q, WW and IW, end
      // here.
      Fail(1821, "date format not recognized");
    }
  }
  while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  // Text beyond the last element is an error and is not ignored; trailing blanks were skipped just
  // above.
  if (i < n) Fail(1830, "date format picture ends before converting entire input string");
  // Done after the loop because the day mark may stand before or after the hour. 12 AM gives 0, 12
  // PM gives 12 and 3 PM gives 15; without a mark the hour counts as morning.
  if (hour12 >= 0) hour = hour12 % 12 + (pm == 1 ? 12 : 0);
  double time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
  // A Julian day replaces year, month and day, and skips their checks. 2415019 is the Julian day
  // of 1899-12-30, the day 0 of these doubles; FormatDate adds the same number.
  if (julian >= 0) return static_cast<double>(julian - 2415019) + time;
  if (year < 1 || year > 9999) Fail(1841, "(full) year must be between -4713 and +9999, and not be 0");
  if (dayOfYear > 0) {
    bool leap = DaysInMonth(year, 2) == 29;
    if (dayOfYear > (leap ? 366 : 365)) Fail(1848, "day of year must be between 1 and 365 (366 for leap year)");
    // The day of the year overrides month and day: 60 in 2024 is 1 January plus 59 days, 29
    // February.
    return EncodeDate(year, 1, 1) + dayOfYear - 1 + time;
  }
  if (!IsValidDate(year, month, day)) Fail(1839, "date not valid for month specified");
  return EncodeDate(year, month, day) + time;
}

// TRUNC(d, fmt) / ROUND(d, fmt)
double DateTruncRound(double day, const std::string& fmtIn, bool round) {
  // The whole text has to name one unit; this is not a format model, so "MM/YYYY" ends in error
  // 1821.
  std::string f = ChangeCase(Trimmed(fmtIn), true);
  DateParts p = DecodeDateTime(day);
  auto dayOnly = [&]() { return EncodeDate(p.year, p.month, p.day); };
  if (f == "DD" || f == "DDD" || f == "J") {
    // Rounding goes by the hour, so noon already moves to the next day.
    return dayOnly() + (round && p.hour >= 12 ? 1 : 0);
  }
  if (f == "MM" || f == "MON" || f == "MONTH" || f == "RM") {
    // The 16th is the turning point whatever the length of the month.
    if (round && p.day >= 16) {
      return p.month == 12 ? EncodeDate(p.year + 1, 1, 1) : EncodeDate(p.year, p.month + 1, 1);
    }
    return EncodeDate(p.year, p.month, 1);
  }
  if (f == "YYYY" || f == "SYYYY" || f == "YYY" || f == "YY" || f == "Y" || f == "YEAR" || f == "SYEAR" ||
      f == "RRRR" || f == "RR") {
    // Rounds up from 1 July.
    return EncodeDate(p.year + (round && p.month >= 7 ? 1 : 0), 1, 1);
  }
  if (f == "Q") {
    // For a date in May first is 4. Rounding moves on from the 16th of the quarter's second month,
    // so 15 May gives 1 April and 16 May gives 1 July.
    int first = (p.month - 1) / 3 * 3 + 1;
    if (round && (p.month > first + 1 || (p.month == first + 1 && p.day >= 16))) {
      int next = first + 3;
      return next > 12 ? EncodeDate(p.year + 1, 1, 1) : EncodeDate(p.year, next, 1);
    }
    return EncodeDate(p.year, first, 1);
  }
  if (f == "HH" || f == "HH12" || f == "HH24") {
    // 23:30 rounds to hour 24, and 24 / 24.0 adds a whole day, so the step to the next midnight
    // needs no carry.
    return dayOnly() + (p.hour + (round && p.minute >= 30 ? 1 : 0)) / 24.0;
  }
  if (f == "MI") {
    return dayOnly() + (p.hour * 60 + p.minute + (round && p.second >= 30 ? 1 : 0)) / 1440.0;
  }
  if (f == "D" || f == "DY" || f == "DAY" || f == "IW") {
    double d = dayOnly();
    // IW counts from Monday and the other units from Sunday. A Sunday has offset 6 under IW and 0
    // under D.
    int offset = f == "IW" ? (DayOfWeek(d) + 5) % 7 : DayOfWeek(d) - 1;  // days since the week began
    double start = d - offset;
    // Half a week is 3.5 days, measured with the time of day: the change comes at noon of the
    // fourth day.
    if (round && (day - start) >= 3.5) start += 7;
    return start;
  }
  if (f == "CC" || f == "SCC") {
    // Centuries begin in years ending in 01: 2024 gives 2001, while 2000 still gives 1901.
    int first = (p.year - 1) / 100 * 100 + 1;
    if (round && p.year % 100 > 50) first += 100;
    return EncodeDate(first, 1, 1);
  }
  Fail(1821, "date format not recognized");
}

// ---------------------------------------------------------------------------
// Number format models: 9 0 , . G D FM S MI PR $

struct NumberModel {
  // The sign flags record how a negative value is shown. With signLead, signTrail, mi and pr all
  // unset, FormatNumberModel puts a minus before the first digit.
  bool fm = false, signLead = false, signTrail = false, mi = false, pr = false, dollar = false;
  std::string intSpec;  // '9', '0' or the group character
  // Runs parallel to intSpec, one kind per character, so a place is recognised as digit or group
  // whatever character the session uses for groups.
  std::string intKinds; // 'd' digit, 'g' group
  bool hasDecimal = false;
  char decimalChar = '.';
  std::string fracSpec; // '9' or '0'
  int width = 0;        // characters the model stands for (without FM)
};

// Tells TO_CHAR which kind of format it has. The date elements contain no 9 or 0, since HH24 and
// HH12 hold just 1, 2 and 4, and ParseNumberModel refuses a number model without either.
bool IsNumberModel(std::string_view fmt) {
  return fmt.find('9') != std::string_view::npos || fmt.find('0') != std::string_view::npos;
}

// Used both for writing and for reading, so TO_CHAR and TO_NUMBER accept the same models. The
// model is upper-cased first and read in one pass, anyDigit and hasDecimal telling which part the
// scan is in.
NumberModel ParseNumberModel(std::string_view fmtIn, const NlsSettings& nls) {
  std::string f = ChangeCase(std::string(fmtIn), true);
  NumberModel m;
  size_t i = 0;
  auto bad = []() { Fail(1481, "invalid number format model"); };
  bool anyDigit = false;
  while (i < f.size()) {
    char c = f[i];
    // Leaves width alone, as FM stands for no character of the output.
    if (f.compare(i, 2, "FM") == 0) {
      m.fm = true;
      i += 2;
      continue;
    }
    if (c == 'S') {
      // S leads when it comes before the digits, as in "S999", and trails when it is the last
      // character, as in "999S". Both at once are refused.
      if (!anyDigit && !m.hasDecimal && !m.signLead) m.signLead = true;
      else if (i == f.size() - 1 && !m.signLead) m.signTrail = true;
      else bad();
      ++i;
      ++m.width;
      continue;
    }
    // MI and PR count just at the end of the model; elsewhere their first letter reaches bad().
    if (f.compare(i, 2, "MI") == 0 && i + 2 == f.size()) {
      m.mi = true;
      i += 2;
      ++m.width;
      continue;
    }
    if (f.compare(i, 2, "PR") == 0 && i + 2 == f.size()) {
      m.pr = true;
      i += 2;
      m.width += 2;
      continue;
    }
    if (c == '$' && !anyDigit) {
      m.dollar = true;
      ++i;
      ++m.width;
      continue;
    }
    if (c == '9' || c == '0') {
      anyDigit = true;
      if (m.hasDecimal) m.fracSpec += c;
      else {
        m.intSpec += c;
        m.intKinds += 'd';
      }
    } else if (c == ',' || c == 'G') {
      if (m.hasDecimal || !anyDigit) bad();
      // ',' stands for itself while G takes the session's separator. '.' and D differ in the same
      // way.
      m.intSpec += c == 'G' ? nls.groupSeparator : ',';
      m.intKinds += 'g';
    } else if (c == '.' || c == 'D') {
      if (m.hasDecimal) bad();
      m.hasDecimal = true;
      m.decimalChar = c == 'D' ? nls.decimalSeparator : '.';
    } else {
      bad();
    }
    ++i;
    ++m.width;
  }
  if (!anyDigit) bad();
  return m;
}

std::string FormatNumberModel(double v, std::string_view fmt, const NlsSettings& nls) {
  const NumberModel m = ParseNumberModel(fmt, nls);
  const int fracDigits = static_cast<int>(m.fracSpec.size());
  // Rounding comes before the sign and the digits are looked at, so -0.001 with two decimals
  // carries no minus and the carry of 9.995 reaches the integer part.
  double r = DecimalRound(v, fracDigits, false);
  const bool neg = r < 0;
  std::string digits = PrintFloat(std::fabs(r), 'f', fracDigits);
  std::string intDigits = digits.substr(0, digits.find('.'));
  std::string fracOut = fracDigits ? digits.substr(digits.find('.') + 1) : "";
  // A zero integer part leaves its places blank: 0.5 under "999.99" shows as ".50" after blanks. A
  // '0' in the model, or the case without decimals below, puts a zero back.
  if (intDigits == "0") intDigits.clear();

  // Without a sign element one column is reserved in front for the minus, and positive values
  // leave it blank.
  const bool plainSign = !m.signLead && !m.signTrail && !m.mi && !m.pr;
  const int totalWidth = m.width + (plainSign ? 1 : 0);
  int positions = 0;
  for (char k : m.intKinds) positions += k == 'd';
  // A value too large for its places fills the whole width, sign column included: 12345 under
  // "999" gives "####".
  if (static_cast<int>(intDigits.size()) > positions) return std::string(static_cast<size_t>(totalWidth), '#');

  // Integer part, right to left; '0' forces digits from its place rightwards.
  size_t firstZero = m.intSpec.size();
  // 5 under "0999" gives "0005" because the first '0' makes the places to its right show a digit.
  for (size_t k = 0; k < m.intSpec.size(); ++k)
    if (m.intKinds[k] == 'd' && m.intSpec[k] == '0') {
      firstZero = k;
      break;
    }
  std::string intOut(m.intSpec.size(), ' ');
  size_t di = intDigits.size();
  // Goes from right to left so the units meet the last digit place. Group places are skipped here
  // and settled below, once it is known which digits show.
  for (size_t k = m.intSpec.size(); k-- > 0;) {
    if (m.intKinds[k] != 'd') continue;
    if (di > 0) intOut[k] = intDigits[--di];
    else if (k >= firstZero) intOut[k] = '0';
  }
  bool anyInt = intOut.find_first_not_of(' ') != std::string::npos;
  if (!anyInt && fracDigits == 0) {
    // zero with no decimals shows one 0
    for (size_t k = m.intSpec.size(); k-- > 0;)
      if (m.intKinds[k] == 'd') {
        intOut[k] = '0';
        break;
      }
  }
  for (size_t k = 0; k < m.intSpec.size(); ++k) {
    if (m.intKinds[k] != 'g') continue;
    bool digitLeft = false;
    // A group mark needs a visible digit to its left: under "9,999", 1234 gives "1,234" while 12
    // has a blank in place of the comma.
    for (size_t j = 0; j < k; ++j) digitLeft |= m.intKinds[j] == 'd' && intOut[j] != ' ';
    intOut[k] = digitLeft ? m.intSpec[k] : ' ';
  }
  if (m.fm) {
    // fill mode drops trailing zeros standing on 9s
    size_t k = fracOut.size();
    while (k > 0 && m.fracSpec[k - 1] == '9' && fracOut[k - 1] == '0') --k;
    // Under "FM990.99", 1.5 gives "1.5" and 1 gives "1.", as the decimal mark stays. Zeros
    // standing on a '0' of the model are kept.
    fracOut.resize(k);
  }
  std::string body = intOut;
  if (m.hasDecimal) body += m.decimalChar;
  body += fracOut;
  // Zero under "FM999.99" has lost its digits by now; a 0 goes in ahead of the decimal mark,
  // giving "0.".
  if (m.fm && body.find_first_of("0123456789") == std::string::npos) {
    size_t at = m.hasDecimal ? body.size() - 1 : body.size();
    body.insert(at, "0");
  }
  auto insertBeforeFirst = [](std::string& s, const std::string& what, bool replaceBlank) {
    size_t p = s.find_first_not_of(' ');
    if (p == std::string::npos) p = s.size();
    // Taking over a blank keeps the width. The callers that ask for this first put a blank in
    // front of the body, so there is one to replace: -5 under "999" gives "  -5", four wide.
    if (replaceBlank && p > 0) s.replace(p - 1, 1, what);
    else s.insert(p, what);
  };
  // Inserted and not put over a blank, because the width counts the '$' while intOut has no place
  // for it.
  if (m.dollar) insertBeforeFirst(body, "$", false);
  std::string out;
  if (plainSign) {
    out = " " + body;
    if (neg) insertBeforeFirst(out, "-", true);
  } else if (m.signLead) {
    out = " " + body;
    insertBeforeFirst(out, neg ? "-" : "+", true);
  } else if (m.signTrail) {
    out = body + (neg ? "-" : "+");
  } else if (m.mi) {
    out = body + (neg ? "-" : " ");
  } else {  // PR
    // Both branches add two characters, so columns stay aligned: under "999PR", -5 gives "  <5>"
    // and 5 has blanks where the brackets would be.
    if (neg) {
      out = " " + body;
      insertBeforeFirst(out, "<", true);
      out += ">";
    } else {
      out = " " + body + " ";
    }
  }
  if (m.fm) out = Trimmed(out);
  return out;
}

// TO_NUMBER(text, fmt)
double ParseNumberModelText(const std::string& textIn, std::string_view fmt, const NlsSettings& nls) {
  // Strips the sign before the currency mark, so "-$5" is accepted under "$9". What is left must
  // consist of digits, group marks and one decimal mark.
  const NumberModel m = ParseNumberModel(fmt, nls);
  std::string s = Trimmed(textIn);
  bool neg = false;
  if (m.pr && s.size() >= 2 && s.front() == '<' && s.back() == '>') {
    neg = true;
    s = Trimmed(s.substr(1, s.size() - 2));
  }
  if (!s.empty() && (s.back() == '-' || s.back() == '+') && (m.mi || m.signTrail)) {
    neg = s.back() == '-';
    s.pop_back();
  }
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    neg = s.front() == '-';
    s.erase(0, 1);
  }
  if (m.dollar && !s.empty() && s.front() == '$') s.erase(0, 1);
  std::string intPart, fracPart;
  bool seenDecimal = false;
  for (char c : s) {
    // Group marks are dropped without checking where they stand. With '.' for groups and ',' for
    // decimals, "1.234,50" under "9G999D99" leaves "1234" and "50".
    if (std::isdigit(static_cast<unsigned char>(c))) (seenDecimal ? fracPart : intPart) += c;
    else if (m.hasDecimal && c == m.decimalChar && !seenDecimal) seenDecimal = true;
    else if (!seenDecimal && m.intSpec.find(c) != std::string::npos && c != '9' && c != '0') continue;  // group
    else InvalidNumber();
  }
  int positions = 0;
  for (char k : m.intKinds) positions += k == 'd';
  while (intPart.size() > 1 && intPart[0] == '0') intPart.erase(0, 1);
  if (intPart.empty() && fracPart.empty()) InvalidNumber();
  // Leading zeros went first, so "0005" fits the model "9". A lone "0" passes even when the model
  // has no integer place, as with "0.5" under ".99".
  if (static_cast<int>(intPart.size()) > positions && !(intPart == "0")) InvalidNumber();
  // More decimals than the model has places are refused, not rounded.
  if (fracPart.size() > m.fracSpec.size()) InvalidNumber();
  // Puts a digit on both sides of the point for ReadCNumber, whichever part was missing.
  const std::string plain = (intPart.empty() ? "0" : intPart) + "." + (fracPart.empty() ? "0" : fracPart);
  double v = 0;
  ReadCNumber(plain.data(), plain.data() + plain.size(), v);
  return neg ? -v : v;
}

// ---------------------------------------------------------------------------
// SQLite glue

struct Call {
  sqlite3_context* ctx;
  int argc;
  sqlite3_value** argv;
  // Borrowed for the length of the call, from FunctionData or from Trampoline's defaults.
  const NlsSettings& nls;

  sqlite3_value* operator[](int i) const { return argv[i]; }
  int Type(int i) const { return sqlite3_value_type(argv[i]); }
  // NULL, or text of no characters (which Oracle does not have).
  bool IsNull(int i) const {
    int t = Type(i);
    return t == SQLITE_NULL || (t == SQLITE_TEXT && sqlite3_value_bytes(argv[i]) == 0);
  }
  // SQLite carries a subtype from one function to the next but does not store it in tables, so a
  // date kept in an ordinary column is read as a plain number.
  bool IsDate(int i) const { return sqlite3_value_subtype(argv[i]) == kDateSubtype; }
  bool IsNumeric(int i) const { return Type(i) == SQLITE_INTEGER || Type(i) == SQLITE_FLOAT; }

  // Oracle's implicit conversion to text.
  std::optional<std::string> Text(int i) const {
    switch (Type(i)) {
      case SQLITE_NULL: return std::nullopt;
      case SQLITE_INTEGER: return std::to_string(sqlite3_value_int64(argv[i]));
      case SQLITE_FLOAT:
        // A date is a FLOAT like other numbers and would print as a day count without this test.
        if (IsDate(i)) return FormatDate(sqlite3_value_double(argv[i]), nls.dateFormat);
        return NumberText(sqlite3_value_double(argv[i]), nls);
      default: {
        // The pointer is fetched before the byte count, the order SQLite recommends. The bytes
        // need not end in a zero, so the length goes into the string.
        const char* p = static_cast<const char*>(sqlite3_value_blob(argv[i]));
        int n = sqlite3_value_bytes(argv[i]);
        if (n == 0) return std::nullopt;
        return std::string(p, static_cast<size_t>(n));
      }
    }
  }
  // Oracle's implicit conversion to a number; text that is no number raises ORA-01722.
  std::optional<double> Number(int i) const {
    switch (Type(i)) {
      case SQLITE_NULL: return std::nullopt;
      case SQLITE_INTEGER: return static_cast<double>(sqlite3_value_int64(argv[i]));
      case SQLITE_FLOAT: return sqlite3_value_double(argv[i]);
      default: {
        auto t = Text(i);
        if (!t) return std::nullopt;
        double d;
        if (!ParseNumber(*t, nls.decimalSeparator, d)) InvalidNumber();
        return d;
      }
    }
  }
  // Integer arguments (lengths, positions) are truncated as Oracle does.
  std::optional<long long> Int(int i) const {
    // Read directly because Number returns a double, which cannot hold every integer above 2^53.
    if (Type(i) == SQLITE_INTEGER) return sqlite3_value_int64(argv[i]);
    auto d = Number(i);
    if (!d) return std::nullopt;
    return static_cast<long long>(std::trunc(*d));
  }

  void Null() const { sqlite3_result_null(ctx); }
  void Text(const std::string& s) const {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, needed because callers pass local strings that
    // end with the call.
    if (s.empty()) sqlite3_result_null(ctx);
    else sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  // A negative zero also equals 0, so it leaves here as plain 0.0.
  void Number(double d) const { sqlite3_result_double(ctx, d == 0 ? 0.0 : d); }
  void Integer(long long v) const { sqlite3_result_int64(ctx, v); }
  void Date(double d) const { ResultDate(ctx, d); }
  // Passes an argument through; text of no characters becomes NULL.
  void Value(int i) const {
    if (IsNull(i)) sqlite3_result_null(ctx);
    else sqlite3_result_value(ctx, argv[i]);
  }
};

using Impl = void (*)(const Call&);

// One is allocated for each name and argument count. SQLite owns it and frees it through the
// destructor passed at registration.
struct FunctionData {
  Impl impl;
  // Borrowed and read at each call, so the settings must outlive the registered functions. Null
  // selects the default settings.
  const NlsSettings* nls;
};

// The C entry point shared by the entries of kFunctions; the user data tells which one was called.
// C++ exceptions must not unwind through SQLite's C frames, so they end here as error results.
void Trampoline(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  auto* fd = static_cast<FunctionData*>(sqlite3_user_data(ctx));
  static const NlsSettings defaults;
  Call call{ctx, argc, argv, fd->nls ? *fd->nls : defaults};
  try {
    fd->impl(call);
  } catch (const OraFail& f) {
    // OraFail does not derive from std::exception and needs its own handler. SQLite copies the
    // message, so the temporary string may end here.
    sqlite3_result_error(ctx, OraMessage(f).c_str(), -1);
  } catch (const std::bad_alloc&) {
    // Has to stand before the general handler, since bad_alloc is itself a std::exception.
    sqlite3_result_error_nomem(ctx);
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

// ---------------------------------------------------------------------------
// The functions

void Nvl(const Call& c) { c.IsNull(0) ? c.Value(1) : c.Value(0); }
void Nvl2(const Call& c) { c.IsNull(0) ? c.Value(2) : c.Value(1); }

bool DecodeMatches(const Call& c, int a, int b) {
  // Two NULLs match each other, unlike in an SQL '='.
  if (c.IsNull(a) || c.IsNull(b)) return c.IsNull(a) && c.IsNull(b);
  if (c.IsNumeric(a) && c.IsNumeric(b)) return sqlite3_value_double(c[a]) == sqlite3_value_double(c[b]);
  if (c.IsNumeric(a) || c.IsNumeric(b)) {
    // Oracle compares as numbers; text that is no number never matches.
    double x, y;
    // The number is written with the session's decimal character and read back with the same one,
    // so 10 matches the texts "10" and " 10 ".
    auto tx = c.Text(a), ty = c.Text(b);
    if (ParseNumber(*tx, c.nls.decimalSeparator, x) && ParseNumber(*ty, c.nls.decimalSeparator, y)) return x == y;
    return false;
  }
  return *c.Text(a) == *c.Text(b);
}

void Decode(const Call& c) {
  // Checked here because the function is registered for any number of arguments.
  if (c.argc < 3) Fail(938, "not enough arguments for function");
  int i = 1;
  for (; i + 1 < c.argc; i += 2)
    if (DecodeMatches(c, 0, i)) return c.Value(i + 1);
  // DECODE(x, 1, 'A', 2, 'B', 'C') has six arguments: the pairs at 1 and 3 are tried, i stops at
  // 5, and that unpaired argument is the default.
  if (i < c.argc) return c.Value(i);  // default
  c.Null();
}

// TRUNC / ROUND of a number or (text second argument) of a date.
void TruncRound(const Call& c, bool round) {
  if (c.IsNull(0)) return c.Null();
  if (c.argc == 2) {
    if (c.IsNull(1)) return c.Null();
    double asNumber;
    // Text that is no number names a date unit, whatever the subtype of the first argument, so
    // TRUNC(d, 'MM') also works on a date that arrives as a plain number. The text '2' remains a
    // digit count.
    if (c.Type(1) == SQLITE_TEXT && !ParseNumber(*c.Text(1), c.nls.decimalSeparator, asNumber)) {
      auto d = c.Number(0);
      return c.Date(DateTruncRound(*d, *c.Text(1), round));
    }
  }
  // Without a unit a date goes to its day, and a digit count given with a date is not used.
  if (c.IsDate(0)) {
    double d = *c.Number(0);
    return c.Date(DateTruncRound(d, "DD", round));
  }
  long long digits = c.argc == 2 ? *c.Int(1) : 0;
  // Integers stay in integer arithmetic, which is exact above 2^53 too. ROUND(1250, -2) has p 100,
  // q 12 and rem 50; twice 50 reaches 100, so q becomes 13 and the result 1300. -1250 gives -1300.
  if (c.Type(0) == SQLITE_INTEGER) {
    long long v = sqlite3_value_int64(c[0]);
    if (digits >= 0) return c.Integer(v);
    // Powers from 10^19 up do not fit a long long, so the loop below must not be entered for them.
    if (digits < -18) return c.Integer(0);
    long long p = 1;
    for (long long k = 0; k < -digits; ++k) p *= 10;
    long long q = v / p, rem = v % p;
    if (round && std::llabs(rem) * 2 >= p) q += v < 0 ? -1 : 1;
    return c.Integer(q * p);
  }
  double v = *c.Number(0);
  // Limits the count before it is narrowed to int and used as a decimal exponent.
  if (digits > 300) digits = 300;
  if (digits < -300) digits = -300;
  c.Number(DecimalRound(v, static_cast<int>(digits), !round));
}
void Trunc(const Call& c) { TruncRound(c, false); }
void Round(const Call& c) { TruncRound(c, true); }

void ToChar(const Call& c) {
  if (c.IsNull(0)) return c.Null();
  if (c.argc == 1) return c.Text(*c.Text(0));
  if (c.IsNull(1)) return c.Null();
  const std::string fmt = *c.Text(1);
  if (IsNumberModel(fmt)) {
    auto v = c.Number(0);
    return c.Text(FormatNumberModel(*v, fmt, c.nls));
  }
  // Text is not read as a date on its own; it needs TO_DATE first. A plain number is accepted as a
  // day count.
  if (!c.IsNumeric(0)) InvalidNumber();
  c.Text(FormatDate(sqlite3_value_double(c[0]), fmt));
}

void ToDate(const Call& c) {
  if (c.IsNull(0)) return c.Null();
  if (c.argc == 2 && c.IsNull(1)) return c.Null();
  // The number already is a day count and just gains the date subtype.
  if (c.IsNumeric(0) && c.argc == 1) return c.Date(sqlite3_value_double(c[0]));
  const std::string fmt = c.argc == 2 ? *c.Text(1) : c.nls.dateFormat;
  c.Date(ParseDate(*c.Text(0), fmt));
}

void ToNumber(const Call& c) {
  if (c.IsNull(0)) return c.Null();
  if (c.argc == 2 && c.IsNull(1)) return c.Null();
  if (c.IsNumeric(0)) return c.Value(0);
  const std::string text = *c.Text(0);
  double v;
  if (c.argc == 2) {
    v = ParseNumberModelText(text, *c.Text(1), c.nls);
  } else if (!ParseNumber(text, c.nls.decimalSeparator, v)) {
    InvalidNumber();
  }
  // Below 9e15 whole doubles are exact, 2^53 being about 9.007e15, so the value can be returned as
  // an INTEGER without loss.
  if (std::trunc(v) == v && std::fabs(v) < 9e15) return c.Integer(static_cast<long long>(v));
  c.Number(v);
}

void Pad(const Call& c, bool left) {
  if (c.IsNull(0) || c.IsNull(1)) return c.Null();
  const std::string s = *c.Text(0);
  long long len = *c.Int(1);
  std::string pad = " ";
  if (c.argc == 3) {
    if (c.IsNull(2)) return c.Null();
    pad = *c.Text(2);
  }
  if (len <= 0) return c.Null();
  auto chars = Chars(s);
  // Text that is long enough is cut on the right by both functions: LPAD('12345', 3) gives '123'.
  if (static_cast<long long>(chars.size()) >= len) {
    std::string out;
    for (long long k = 0; k < len; ++k) out += chars[static_cast<size_t>(k)];
    return c.Text(out);
  }
  // The pad text repeats and may stop midway: LPAD('x', 6, 'ab') needs five characters and gives
  // 'ababax'.
  auto padChars = Chars(pad);
  std::string fill;
  for (long long k = 0, need = len - static_cast<long long>(chars.size()); k < need; ++k)
    fill += padChars[static_cast<size_t>(k) % padChars.size()];
  c.Text(left ? fill + s : s + fill);
}
void Lpad(const Call& c) { Pad(c, true); }
void Rpad(const Call& c) { Pad(c, false); }

void Instr(const Call& c) {
  for (int i = 0; i < c.argc; ++i)
    if (c.IsNull(i)) return c.Null();
  const std::string s = *c.Text(0), sub = *c.Text(1);
  long long pos = c.argc >= 3 ? *c.Int(2) : 1;
  long long occ = c.argc >= 4 ? *c.Int(3) : 1;
  if (occ < 1) Fail(1428, "argument '" + std::to_string(occ) + "' is out of range");
  if (pos == 0) return c.Integer(0);
  auto starts = CharStarts(s);
  const long long nChars = static_cast<long long>(starts.size());
  // Compares bytes from the start of character ci, so matches begin on a character and the
  // position returned counts characters.
  auto matchAt = [&](long long ci) { return s.compare(starts[static_cast<size_t>(ci)], sub.size(), sub) == 0; };
  if (pos > 0) {
    // The order of the && matters: occ is lowered just when there is a match.
    for (long long ci = pos - 1; ci < nChars; ++ci)
      if (matchAt(ci) && --occ == 0) return c.Integer(ci + 1);
  } else {
    // A negative position counts from the end and searches backwards: INSTR('banana', 'a', -1, 2)
    // meets the matches at 6 and 4 and returns 4.
    for (long long ci = nChars + pos; ci >= 0; --ci)
      if (ci < nChars && matchAt(ci) && --occ == 0) return c.Integer(ci + 1);
  }
  c.Integer(0);
}

void Substr(const Call& c) {
  for (int i = 0; i < c.argc; ++i)
    if (c.IsNull(i)) return c.Null();
  auto chars = Chars(*c.Text(0));
  const long long n = static_cast<long long>(chars.size());
  long long pos = *c.Int(1);
  if (pos == 0) pos = 1;
  // SUBSTR('ABCDE', -3, 2) starts at index 2 and gives 'CD'. A position of -6 lies before the text
  // and gives NULL.
  long long start = pos > 0 ? pos - 1 : n + pos;
  if (start < 0 || start >= n) return c.Null();
  long long len = c.argc == 3 ? *c.Int(2) : n - start;
  if (len < 1) return c.Null();
  std::string out;
  for (long long k = start; k < n && k < start + len; ++k) out += chars[static_cast<size_t>(k)];
  c.Text(out);
}

void Length(const Call& c) {
  if (c.IsNull(0)) return c.Null();
  c.Integer(static_cast<long long>(CharStarts(*c.Text(0)).size()));
}

void Upper(const Call& c) {
  if (c.IsNull(0)) return c.Null();
  c.Text(ChangeCase(*c.Text(0), true));
}
void Lower(const Call& c) {
  if (c.IsNull(0)) return c.Null();
  c.Text(ChangeCase(*c.Text(0), false));
}
// The first letter of every word in upper case, the others in lower case;
// words are runs of letters and digits.
void Initcap(const Call& c) {
  if (c.IsNull(0)) return c.Null();
  const std::string s = *c.Text(0);
  const auto starts = CharStarts(s);
  std::string r;
  bool inicio = true;
  for (size_t i = 0; i < starts.size(); ++i) {
    const size_t fim = i + 1 < starts.size() ? starts[i + 1] : s.size();
    const std::string ch = s.substr(starts[i], fim - starts[i]);
    // A character of several bytes counts as part of a word, so accented letters do not split it:
    // "joão da-silva" gives "João Da-Silva".
    const bool palavra = ch.size() > 1 || std::isalnum(static_cast<unsigned char>(ch[0]));
    r += palavra ? ChangeCase(ch, inicio) : ch;
    inicio = !palavra;
  }
  c.Text(r);
}

void TrimSides(const Call& c, bool leading, bool trailing) {
  for (int i = 0; i < c.argc; ++i)
    if (c.IsNull(i)) return c.Null();
  auto chars = Chars(*c.Text(0));
  // The second argument is a set of single characters, not a prefix or suffix: LTRIM('xyxabc',
  // 'xy') gives 'abc'.
  auto set = c.argc == 2 ? Chars(*c.Text(1)) : std::vector<std::string>{" "};
  auto inSet = [&](const std::string& ch) {
    for (const auto& x : set)
      if (x == ch) return true;
    return false;
  };
  size_t b = 0, e = chars.size();
  if (leading)
    while (b < e && inSet(chars[b])) ++b;
  if (trailing)
    while (e > b && inSet(chars[e - 1])) --e;
  std::string out;
  for (size_t k = b; k < e; ++k) out += chars[k];
  // If every character was trimmed, the empty text is returned as NULL.
  c.Text(out);
}
void Trim(const Call& c) { TrimSides(c, true, true); }
void Ltrim(const Call& c) { TrimSides(c, true, false); }
void Rtrim(const Call& c) { TrimSides(c, false, true); }

void Replace(const Call& c) {
  if (c.IsNull(0)) return c.Null();
  std::string s = *c.Text(0);
  if (c.IsNull(1)) return c.Text(s);
  const std::string from = *c.Text(1);
  // A missing or NULL replacement deletes the matches.
  const std::string to = c.argc == 3 && !c.IsNull(2) ? *c.Text(2) : std::string();
  std::string out;
  size_t p = 0;
  // p moves past each match, so inserted text is not searched again: REPLACE('aaa', 'aa', 'b')
  // gives 'ba'. The loop advances because empty search text was turned away above.
  for (size_t q; (q = s.find(from, p)) != std::string::npos; p = q + from.size()) out += s.substr(p, q - p) + to;
  out += s.substr(p);
  c.Text(out);
}

void Translate(const Call& c) {
  for (int i = 0; i < 3; ++i)
    if (c.IsNull(i)) return c.Null();
  auto from = Chars(*c.Text(1)), to = Chars(*c.Text(2));
  std::string out;
  for (const auto& ch : Chars(*c.Text(0))) {
    // The first occurrence in from counts when a character is repeated there. A character with no
    // partner in to is dropped: TRANSLATE('1-2', '12-', '12') gives '12'.
    size_t k = 0;
    while (k < from.size() && from[k] != ch) ++k;
    if (k == from.size()) out += ch;
    else if (k < to.size()) out += to[k];
  }
  c.Text(out);
}

void Chr(const Call& c) {
  if (c.IsNull(0)) return c.Null();
  long long n = *c.Int(0);
  std::string out;
  // Oracle takes the code as the character's bytes in the database character set.
  for (int shift = 24; shift >= 0; shift -= 8) {
    unsigned char b = static_cast<unsigned char>((n >> shift) & 0xFF);
    // Leading zero bytes are skipped: 50087 is 0xC3A7 and gives the two bytes of "ç". The last
    // byte is written even when it is zero, so CHR(0) gives one zero byte and not NULL.
    if (b || !out.empty() || shift == 0) out += static_cast<char>(b);
  }
  sqlite3_result_text(c.ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

void Ascii(const Call& c) {
  if (c.IsNull(0)) return c.Null();
  auto chars = Chars(*c.Text(0));
  long long v = 0;
  // The reverse of Chr: the bytes of the first character form one number, most significant first,
  // so "ç" gives 195 * 256 + 167 = 50087.
  for (unsigned char b : chars[0]) v = v * 256 + b;
  c.Integer(v);
}

void Mod(const Call& c) {
  if (c.IsNull(0) || c.IsNull(1)) return c.Null();
  if (c.Type(0) == SQLITE_INTEGER && c.Type(1) == SQLITE_INTEGER) {
    long long a = sqlite3_value_int64(c[0]), b = sqlite3_value_int64(c[1]);
    if (b == 0) return c.Integer(a);
    // Dividing the smallest 64-bit integer by -1 overflows; the remainder is 0 for any value.
    if (b == -1) return c.Integer(0);
    return c.Integer(a % b);
  }
  double a = *c.Number(0), b = *c.Number(1);
  if (b == 0) return c.Number(a);
  // Binary noise would otherwise cost a whole step: 0.3 / 0.1 comes out just below 3 and would be
  // cut to 2, leaving 0.1. Rounded first it is 3, and the tiny rest of the subtraction is rounded
  // to 0. The result takes the sign of a.
  c.Number(DecimalRound(a - b * std::trunc(DecimalRound(a / b, 12, true)), 12, false));
}

void Ceil(const Call& c) {
  if (c.IsNull(0)) return c.Null();
  if (c.Type(0) == SQLITE_INTEGER) return c.Value(0);
  // Cutting after 12 decimals keeps noise from adding a unit: 3.0000000000000004 gives 3, not 4.
  c.Number(std::ceil(DecimalRound(*c.Number(0), 12, true)));
}
void Floor(const Call& c) {
  if (c.IsNull(0)) return c.Null();
  if (c.Type(0) == SQLITE_INTEGER) return c.Value(0);
  double v = *c.Number(0);
  // 2.9999999999999996 prints as 3 at 15 digits, so the result is 3 and not 2.
  c.Number(std::floor(v < 0 ? -DecimalRound(-v, 12, true) : DecimalRound(v, 12, true)));
}
void Power(const Call& c) {
  if (c.IsNull(0) || c.IsNull(1)) return c.Null();
  c.Number(std::pow(*c.Number(0), *c.Number(1)));
}

void AddMonths(const Call& c) {
  if (c.IsNull(0) || c.IsNull(1)) return c.Null();
  double d = *c.Number(0);
  long long months = *c.Int(1);
  DateParts p = DecodeDateTime(d);
  // Noted before the month changes, since the last day of a month must lead to the last day of the
  // target month: 30 April plus 1 gives 31 May.
  const bool lastDay = p.day == DaysInMonth(p.year, p.month);
  // Counts months from zero so that division and remainder carry the year: January 2024 minus 1 is
  // 24287, which gives 2023 and remainder 11, December.
  long long total = static_cast<long long>(p.year) * 12 + (p.month - 1) + months;
  int year = static_cast<int>(total / 12), month = static_cast<int>(total % 12) + 1;
  if (year < 1 || year > 9999) Fail(1841, "(full) year must be between -4713 and +9999, and not be 0");
  int dim = DaysInMonth(year, month);
  p.year = year;
  p.month = month;
  // A day that the target month lacks becomes its last one: 30 January 2024 plus 1 month gives 29
  // February. The time of day is kept.
  p.day = lastDay || p.day > dim ? dim : p.day;
  c.Date(EncodeDateTime(p));
}

void LastDay(const Call& c) {
  if (c.IsNull(0)) return c.Null();
  DateParts p = DecodeDateTime(*c.Number(0));
  // Changes just the day, so the time of day stays in the result.
  p.day = DaysInMonth(p.year, p.month);
  c.Date(EncodeDateTime(p));
}

void GreatestLeast(const Call& c, bool greatest) {
  for (int i = 0; i < c.argc; ++i)
    if (c.IsNull(i)) return c.Null();
  int best = 0;
  // The first argument decides how all are compared: as numbers, where text that is no number
  // raises 1722, or as text, byte by byte.
  if (c.IsNumeric(0)) {
    double bv = *c.Number(0);
    for (int i = 1; i < c.argc; ++i) {
      double v = *c.Number(i);
      // The strict comparison keeps the earliest of equal values.
      if (greatest ? v > bv : v < bv) {
        bv = v;
        best = i;
      }
    }
    if (c.IsNumeric(best)) {
      if (c.IsDate(0)) return c.Date(bv);
      return c.Value(best);
    }
    // The winner was given as text, so its converted number is returned and the result stays
    // numeric like the first argument.
    return c.Number(bv);
  }
  std::string bv = *c.Text(0);
  for (int i = 1; i < c.argc; ++i) {
    std::string v = *c.Text(i);
    if (greatest ? v > bv : v < bv) {
      bv = v;
      best = i;
    }
  }
  c.Text(bv);
}
void Greatest(const Call& c) { GreatestLeast(c, true); }
void Least(const Call& c) { GreatestLeast(c, false); }

// a || b || c: NULL operands are skipped; all NULL gives NULL.
void Concat(const Call& c) {
  std::string out;
  for (int i = 0; i < c.argc; ++i)
    if (auto t = c.Text(i)) out += *t;
  c.Text(out);
}

// One row of the table that RegisterOracleFunctions walks through.
struct Registration {
  const char* name;
  int minArgs, maxArgs;  // maxArgs -1: any number
  Impl impl;
  // Adds SQLITE_SUBTYPE at registration, the flag by which a function tells SQLite that it may
  // look at the subtypes of its arguments.
  bool readsSubtype;
  // Adds the flags of OracleDateResultFlags, for functions that may return through ResultDate.
  bool returnsDate;
};

const Registration kFunctions[] = {
    {"NVL", 2, 2, Nvl, true, false},
    {"NVL2", 3, 3, Nvl2, true, false},
    {"DECODE", 3, -1, Decode, true, false},
    {"TRUNC", 1, 2, Trunc, true, true},
    {"ROUND", 1, 2, Round, true, true},
    {"TO_CHAR", 1, 3, ToChar, true, false},
    {"TO_DATE", 1, 3, ToDate, false, true},
    {"TO_NUMBER", 1, 3, ToNumber, false, false},
    {"LPAD", 2, 3, Lpad, true, false},
    {"RPAD", 2, 3, Rpad, true, false},
    {"INSTR", 2, 4, Instr, true, false},
    {"SUBSTR", 2, 3, Substr, true, false},
    {"LENGTH", 1, 1, Length, true, false},
    {"UPPER", 1, 1, Upper, true, false},
    {"LOWER", 1, 1, Lower, true, false},
    {"INITCAP", 1, 1, Initcap, true, false},
    {"TRIM", 1, 2, Trim, true, false},
    {"LTRIM", 1, 2, Ltrim, true, false},
    {"RTRIM", 1, 2, Rtrim, true, false},
    {"REPLACE", 2, 3, Replace, true, false},
    {"TRANSLATE", 3, 3, Translate, true, false},
    {"CHR", 1, 1, Chr, false, false},
    {"ASCII", 1, 1, Ascii, true, false},
    {"MOD", 2, 2, Mod, false, false},
    {"CEIL", 1, 1, Ceil, false, false},
    {"FLOOR", 1, 1, Floor, false, false},
    {"POWER", 2, 2, Power, false, false},
    {"ADD_MONTHS", 2, 2, AddMonths, false, true},
    {"LAST_DAY", 1, 1, LastDay, false, true},
    {"GREATEST", 1, -1, Greatest, true, true},
    {"LEAST", 1, -1, Least, true, true},
    {"TALVO_CONCAT", 1, -1, Concat, true, false},
};

}  // namespace

void ResultDate(sqlite3_context* ctx, double day) {
  // The subtype comes second because setting a result value clears the subtype set before it.
  sqlite3_result_double(ctx, day);
  sqlite3_result_subtype(ctx, kDateSubtype);
}

// SQLite headers that lack this flag do not need it, and 0 then leaves the registration flags
// unchanged.
int OracleDateResultFlags() {
#ifdef SQLITE_RESULT_SUBTYPE
  return SQLITE_RESULT_SUBTYPE;
#else
  return 0;
#endif
}

// OraFail is local to the anonymous namespace and callers cannot catch it, so it is turned into a
// DbError with the same code and text.
double ParseDateText(const std::string& text, std::string_view format) {
  try {
    return ParseDate(text, format);
  } catch (const OraFail& f) {
    throw DbError(f.code, f.text);
  }
}

bool ParseOracleError(std::string_view message, int* code, std::string* text) {
  // Testing the length first keeps both substr calls within the message. The layout is "ORA-",
  // five digits at 4 to 8, ": " at 9 and the text from 11 on.
  if (message.size() < 11 || message.substr(0, 4) != "ORA-" || message.substr(9, 2) != ": ") return false;
  int v = 0;
  for (size_t i = 4; i < 9; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(message[i]))) return false;
    v = v * 10 + (message[i] - '0');
  }
  // Both outputs are optional and are written just on success.
  if (code) *code = v;
  if (text) *text = std::string(message.substr(11));
  return true;
}

namespace {

// LISTAGG(value, separator): the non-null values of the group in the order
// they come, joined by the separator (Null for none), as orafce's aggregate of
// the same name on a server. The order is the one of the rows fed to it: a
// caller that wants them sorted or distinct gives it a sorted, distinct subquery.
void ListaggStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // SQLite hands out zeroed raw memory per group and runs no constructors on it, so it holds a
  // pointer to a heap string. Null means that no value has come yet, which is also the state of a
  // group with nothing but NULLs.
  auto** acumulado = static_cast<std::string**>(sqlite3_aggregate_context(ctx, sizeof(std::string*)));
  if (!acumulado || sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
  const auto* valor = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  // Read from the current row and placed before its value, so the separator given with the first
  // value does not appear.
  const auto* separador = argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL
                              ? reinterpret_cast<const char*>(sqlite3_value_text(argv[1]))
                              : "";
  if (!*acumulado) {
    *acumulado = new std::string(valor ? valor : "");
    return;
  }
  (*acumulado)->append(separador).append(valor ? valor : "");
}

void ListaggFinal(sqlite3_context* ctx) {
  // Asking for 0 bytes allocates nothing: a group without rows gives a null pointer here and so a
  // NULL result.
  auto** acumulado = static_cast<std::string**>(sqlite3_aggregate_context(ctx, 0));
  if (!acumulado || !*acumulado) {
    sqlite3_result_null(ctx);
    return;
  }
  sqlite3_result_text(ctx, (*acumulado)->c_str(), static_cast<int>((*acumulado)->size()), SQLITE_TRANSIENT);
  // SQLite frees the memory holding the pointer but not the string behind it. The result was
  // copied, so the string can go.
  delete *acumulado;
  *acumulado = nullptr;
}

}  // namespace

void RegisterOracleFunctions(sqlite3* db, const NlsSettings* nls) {
  // Registered apart from the table because an aggregate needs a step and a final function in
  // place of Trampoline.
  for (int n : {1, 2})
    sqlite3_create_function_v2(db, "LISTAGG", n, SQLITE_UTF8, nullptr, nullptr, ListaggStep, ListaggFinal, nullptr);
  for (const auto& r : kFunctions) {
    int flags = SQLITE_UTF8;
    if (r.impl != ToDate) flags |= SQLITE_DETERMINISTIC;  // TO_DATE defaults to the current month
    if (r.readsSubtype) flags |= SQLITE_SUBTYPE;
    if (r.returnsDate) flags |= OracleDateResultFlags();
    // Register each argument count: an exact count takes precedence over SQLite's
    // built-in of the same name (SUBSTR, ROUND, TRIM ...).
    auto reg = [&](int nArg) {
      // A new object for each registration, since SQLite calls the destructor once for each; a
      // shared one would be freed twice.
      auto* data = new FunctionData{r.impl, nls};
      sqlite3_create_function_v2(db, r.name, nArg, flags, data, Trampoline, nullptr, nullptr,
                                 [](void* p) { delete static_cast<FunctionData*>(p); });
    };
    // -1 is SQLite's mark for any number of arguments; the minimum in the table is not passed on
    // in that case.
    if (r.maxArgs < 0) reg(-1);
    else
      for (int n = r.minArgs; n <= r.maxArgs; ++n) reg(n);
  }
}

}  // namespace db
