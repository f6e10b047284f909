#include "platform/db/FormatFloat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/db/DbError.h"
#include "platform/db/Value.h"

namespace db {

FormatSettings& DefaultFormatSettings() {
  static FormatSettings settings;
  return settings;
}

namespace {

// |v| as decimal digits rounded half away from zero at `decimals` places,
// working on 15 significant digits so binary noise never decides a rounding.
void DecimalDigits(double v, int decimals, std::string& intPart, std::string& fracPart) {
  v = std::fabs(v);
  intPart.clear();
  fracPart.assign(static_cast<size_t>(decimals), '0');
  if (v == 0 || !std::isfinite(v)) {
    intPart = "";
    return;
  }
  const std::string buf = PrintFloat(v, 'e', 14);
  std::string digits;
  const char* p = buf.c_str();
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  int exp = std::atoi(p + 1);
  // value = 0.digits * 10^(exp+1)
  int intLen = exp + 1;
  int keep = intLen + decimals;
  if (keep < 0) return;
  if (keep < static_cast<int>(digits.size())) {
    bool up = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (up) {
      int i = keep - 1;
      while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
      if (i >= 0) ++digits[static_cast<size_t>(i)];
      else {
        digits.insert(digits.begin(), '1');
        ++intLen;
      }
    }
  }
  // Spread the digits over the integer and fraction parts.
  std::string all;
  if (intLen < 0) all = std::string(static_cast<size_t>(-intLen), '0') + digits;
  else all = digits;
  int start = intLen < 0 ? 0 : intLen;
  if (static_cast<int>(all.size()) < start + decimals) all.append(static_cast<size_t>(start + decimals) - all.size(), '0');
  intPart = all.substr(0, static_cast<size_t>(start));
  fracPart = all.substr(static_cast<size_t>(start), static_cast<size_t>(decimals));
  size_t nz = intPart.find_first_not_of('0');
  intPart = nz == std::string::npos ? "" : intPart.substr(nz);
}

std::vector<std::string> SplitSections(const std::string& mask) {
  std::vector<std::string> out(1);
  char quote = 0;
  for (char c : mask) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      out.emplace_back();
      continue;
    }
    out.back() += c;
  }
  return out;
}

struct Section {
  std::string text;
  int intPlaceholders = 0;
  int intMinDigits = 0;  // placeholders from the first '0' of the integer part
  int decPlaceholders = 0;
  int decMinDigits = 0;  // up to the last '0' of the fraction
  bool thousands = false;
  bool scientific = false;
  int expDigits = 0;
  bool expSign = false;  // E+ prints '+' for positive exponents
};

Section Analyse(const std::string& text) {
  Section s;
  s.text = text;
  bool inDec = false;
  bool seenZero = false;
  char quote = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      continue;
    }
    if (s.scientific) continue;
    if ((c == 'E' || c == 'e') && i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-')) {
      s.scientific = true;
      s.expSign = text[i + 1] == '+';
      for (size_t j = i + 2; j < text.size() && text[j] == '0'; ++j) ++s.expDigits;
      continue;
    }
    if (c == '.' && !inDec) {
      inDec = true;
      continue;
    }
    if (c == ',' && !inDec) {
      s.thousands = true;
      continue;
    }
    if (c == '0' || c == '#') {
      if (inDec) {
        ++s.decPlaceholders;
        if (c == '0') s.decMinDigits = s.decPlaceholders;
      } else {
        ++s.intPlaceholders;
        if (c == '0') seenZero = true;
        if (seenZero) ++s.intMinDigits;
      }
    }
  }
  return s;
}

std::string Render(const Section& s, double value, const FormatSettings& fs) {
  double v = std::fabs(value);
  int exponent = 0;
  if (s.scientific && v != 0) {
    int intDigits = s.intPlaceholders > 0 ? s.intPlaceholders : 1;
    exponent = static_cast<int>(std::floor(std::log10(v))) - (intDigits - 1);
    v /= std::pow(10.0, exponent);
    // Rounding may carry into a new digit.
    std::string ip, fp;
    DecimalDigits(v, s.decPlaceholders, ip, fp);
    if (static_cast<int>(ip.size()) > intDigits) {
      ++exponent;
      v /= 10;
    }
  }
  std::string intDigits, frac;
  DecimalDigits(v, s.decPlaceholders, intDigits, frac);
  if (static_cast<int>(intDigits.size()) < s.intMinDigits)
    intDigits.insert(0, static_cast<size_t>(s.intMinDigits) - intDigits.size(), '0');
  int keepFrac = s.decPlaceholders;
  while (keepFrac > s.decMinDigits && frac[static_cast<size_t>(keepFrac - 1)] == '0') --keepFrac;

  const int L = static_cast<int>(intDigits.size());
  std::string out;
  auto emitDigit = [&](int idx) {
    out += intDigits[static_cast<size_t>(idx)];
    int right = L - 1 - idx;
    if (s.thousands && right > 0 && right % 3 == 0) out += fs.ThousandSeparator;
  };
  int placeholder = 0;
  int decIndex = 0;
  bool inDec = false;
  bool expDone = false;
  char quote = 0;
  const std::string& t = s.text;
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (quote) {
      if (c == quote) quote = 0;
      else out += c;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      continue;
    }
    if (s.scientific && !expDone && (c == 'E' || c == 'e') && i + 1 < t.size() && (t[i + 1] == '+' || t[i + 1] == '-')) {
      out += c;
      if (exponent < 0) out += '-';
      else if (s.expSign) out += '+';
      std::string e = std::to_string(std::abs(exponent));
      if (static_cast<int>(e.size()) < s.expDigits) e.insert(0, static_cast<size_t>(s.expDigits) - e.size(), '0');
      out += e;
      i += 1;
      while (i + 1 < t.size() && t[i + 1] == '0') ++i;
      expDone = true;
      continue;
    }
    if (c == '.' && !inDec) {
      inDec = true;
      if (keepFrac > 0) out += fs.DecimalSeparator;
      continue;
    }
    if (c == ',' && !inDec) continue;
    if (c == '0' || c == '#') {
      if (!inDec) {
        int idx = L - s.intPlaceholders + placeholder;
        if (placeholder == 0)
          for (int k = 0; k <= idx; ++k) emitDigit(k);
        else if (idx >= 0)
          emitDigit(idx);
        ++placeholder;
      } else {
        if (decIndex < keepFrac) out += frac[static_cast<size_t>(decIndex)];
        ++decIndex;
      }
      continue;
    }
    out += c;
  }
  // A mask without integer placeholders still shows the integer digits.
  if (s.intPlaceholders == 0 && L > 0 && !intDigits.empty()) {
    std::string digits;
    for (int k = 0; k < L; ++k) {
      digits += intDigits[static_cast<size_t>(k)];
      int right = L - 1 - k;
      if (s.thousands && right > 0 && right % 3 == 0) digits += fs.ThousandSeparator;
    }
    out = digits + out;
  }
  return out;
}

bool RoundsToZero(const Section& s, double value) {
  std::string ip, fp;
  DecimalDigits(value, s.scientific ? 15 : s.decPlaceholders, ip, fp);
  return ip.empty() && fp.find_first_not_of('0') == std::string::npos;
}

}  // namespace

std::string FloatToStr(double value, const FormatSettings& fs) {
  if (value == 0) return "0";
  std::string s = PrintFloat(value, 'g', 15);
  if (s.find('e') != std::string::npos && std::fabs(value) < 1e15 && std::fabs(value) >= 1e-5) {
    s = PrintFloat(value, 'f', 15);
    // Keep 15 significant digits.
    int sig = 0;
    bool nonzero = false;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] < '0' || s[i] > '9') continue;
      if (s[i] != '0') nonzero = true;
      if (nonzero && ++sig > 15) s[i] = '0';
    }
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  for (auto& c : s)
    if (c == '.') c = fs.DecimalSeparator;
  return s;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with group marks between them ("1.234.567"): the first group of one
// to three digits, each later one of exactly three. Appends the digits.
bool UngroupedDigits(std::string_view s, char mark, std::string& digits) {
  size_t group = 0;
  bool first = true;
  for (char c : s) {
    if (c == mark) {
      if (group == 0 || (first && group > 3) || (!first && group != 3)) return false;
      first = false;
      group = 0;
    } else if (IsDigit(c)) {
      digits += c;
      ++group;
    } else {
      return false;
    }
  }
  return group > 0 && (first || group == 3);
}

// Whether s (digits and marks only) is a valid grouping with at least one mark.
bool GroupsOfThree(std::string_view s, char mark) {
  std::string ignored;
  return s.find(mark) != std::string_view::npos && UngroupedDigits(s, mark, ignored);
}

}  // namespace

bool TryStrToFloat(std::string_view text, double& out, NumberGrouping grouping, const FormatSettings& fs) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::string_view t = text;
  std::string normal;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    if (t.front() == '-') normal += '-';
    t.remove_prefix(1);
  }
  // The exponent, if any, is plain digits after the mantissa.
  std::string_view exponent;
  const size_t e = t.find_first_of("eE");
  if (e != std::string_view::npos) {
    exponent = t.substr(e + 1);
    t = t.substr(0, e);
    std::string_view d = exponent;
    if (!d.empty() && (d.front() == '+' || d.front() == '-')) d.remove_prefix(1);
    if (d.empty() || d.find_first_not_of("0123456789") != std::string_view::npos) return false;
  }
  // The mantissa: find its decimal mark, the rest are group marks (when allowed).
  const char dec = fs.DecimalSeparator;
  const char sep = fs.ThousandSeparator;
  char decimalMark = 0, groupMark = 0;
  const bool hasDec = t.find(dec) != std::string_view::npos;
  const bool hasDot = t.find('.') != std::string_view::npos;
  const bool hasComma = t.find(',') != std::string_view::npos;
  switch (grouping) {
    case NumberGrouping::None:
      // Either decimal mark, once.
      if (hasDec) decimalMark = dec;
      else if (hasDot) decimalMark = '.';
      else if (hasComma) decimalMark = ',';
      break;
    case NumberGrouping::Settings:
      if (hasDec) {
        decimalMark = dec;
        groupMark = sep;
      } else if (sep != '.' && hasDot) {
        decimalMark = '.';
        groupMark = sep;
      } else if (GroupsOfThree(t, sep)) {
        groupMark = sep;  // "1.500": thousands, as the screen writes them
      } else if (hasDot) {
        decimalMark = '.';
      }
      break;
    case NumberGrouping::Either:
      if (hasDot && hasComma) {
        decimalMark = t.rfind('.') > t.rfind(',') ? '.' : ',';
        groupMark = decimalMark == '.' ? ',' : '.';
      } else if (hasComma) {
        decimalMark = ',';
      } else if (GroupsOfThree(t, '.')) {
        groupMark = '.';
      } else if (hasDot) {
        decimalMark = '.';
      }
      break;
  }
  std::string_view whole = t, fraction;
  bool point = false;
  if (decimalMark) {
    const size_t p = t.find(decimalMark);
    if (t.find(decimalMark, p + 1) != std::string_view::npos) return false;
    whole = t.substr(0, p);
    fraction = t.substr(p + 1);
    point = true;
  }
  if (fraction.find_first_not_of("0123456789") != std::string_view::npos) return false;
  if (groupMark && whole.find(groupMark) != std::string_view::npos) {
    if (!UngroupedDigits(whole, groupMark, normal)) return false;
  } else {
    if (whole.find_first_not_of("0123456789") != std::string_view::npos) return false;
    normal += whole;
  }
  if (whole.empty() && fraction.empty()) return false;
  if (point) normal.append(".").append(fraction);
  if (!exponent.empty() || e != std::string_view::npos) normal.append("e").append(exponent);
  double v = 0;
  const char* first = normal.data();
  const char* last = normal.data() + normal.size();
  auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
  if (ec != std::errc() || ptr != last || !std::isfinite(v)) return false;
  out = v;
  return true;
}

double StrToFloat(const std::string& text, NumberGrouping grouping, const FormatSettings& fs) {
  double v = 0;
  if (!TryStrToFloat(text, v, grouping, fs)) throw ConversionError("'" + text + "' não é um valor numérico válido");
  return v;
}

double StrToFloat(const std::string& text, const FormatSettings& fs) { return StrToFloat(text, NumberGrouping::None, fs); }

bool TryStrToInt(std::string_view text, long long& out, NumberGrouping grouping, const FormatSettings& fs) {
  double v = 0;
  if (!TryStrToFloat(text, v, grouping, fs)) return false;
  if (v != std::floor(v) || std::fabs(v) > 9007199254740992.0) return false;
  out = static_cast<long long>(v);
  return true;
}

std::string FormatFloat(const std::string& mask, double value, const FormatSettings& fs) {
  if (mask.empty()) return FloatToStr(value, fs);
  auto sections = SplitSections(mask);
  Section pos = Analyse(sections[0]);
  if (RoundsToZero(pos, value) && sections.size() >= 3 && !sections[2].empty()) return Render(Analyse(sections[2]), 0, fs);
  if (value < 0) {
    if (sections.size() >= 2 && !sections[1].empty()) return Render(Analyse(sections[1]), value, fs);
    std::string body = Render(pos, value, fs);
    if (RoundsToZero(pos, value)) return body;
    return "-" + body;
  }
  return Render(pos, value, fs);
}

std::string FormatDateTime(const std::string& mask, TDateTime value, const FormatSettings& fs) {
  DateParts p = DecodeDateTime(value);
  static const char* shortDays[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
  static const char* longDays[] = {"domingo", "segunda-feira", "terça-feira", "quarta-feira", "quinta-feira", "sexta-feira", "sábado"};
  static const char* shortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
  static const char* longMonths[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                     "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
  auto two = [](int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", n);
    return std::string(b);
  };
  // Day of week: 1899-12-30 was a Saturday.
  long day = static_cast<long>(std::floor(value));
  int dow = static_cast<int>(((day % 7) + 7 + 6) % 7);
  std::string out;
  bool afterHour = false;
  auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  for (size_t i = 0; i < mask.size();) {
    char c = mask[i];
    char lc = lower(c);
    size_t run = 1;
    while (i + run < mask.size() && lower(mask[i + run]) == lc) ++run;
    if (c == '"' || c == '\'') {
      size_t end = mask.find(c, i + 1);
      if (end == std::string::npos) end = mask.size();
      out += mask.substr(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    if (lc == 'a' && (mask.compare(i, 5, "am/pm") == 0 || mask.compare(i, 5, "AM/PM") == 0)) {
      out += p.hour < 12 ? "AM" : "PM";
      i += 5;
      continue;
    }
    switch (lc) {
      case 'd':
        if (run == 1) out += std::to_string(p.day);
        else if (run == 2) out += two(p.day);
        else if (run == 3) out += shortDays[dow];
        else out += longDays[dow];
        break;
      case 'm':
        if (afterHour && run <= 2) {
          out += run == 1 ? std::to_string(p.minute) : two(p.minute);
        } else if (run == 1) out += std::to_string(p.month);
        else if (run == 2) out += two(p.month);
        else if (run == 3) out += shortMonths[p.month - 1];
        else out += longMonths[p.month - 1];
        break;
      case 'y':
        if (run <= 2) out += two(p.year % 100);
        else out += std::to_string(p.year);
        break;
      case 'h':
        out += run == 1 ? std::to_string(p.hour) : two(p.hour);
        afterHour = true;
        i += run;
        continue;
      case 'n':
        out += run == 1 ? std::to_string(p.minute) : two(p.minute);
        break;
      case 's':
        out += run == 1 ? std::to_string(p.second) : two(p.second);
        break;
      case 'z': {
        char b[16];
        std::snprintf(b, sizeof b, run >= 3 ? "%03d" : "%d", p.msec);
        out += b;
        break;
      }
      case '/':
        out.append(run, fs.DateSeparator);
        break;
      case ':':
        out.append(run, fs.TimeSeparator);
        break;
      default:
        out.append(run, c);
    }
    if (lc != ' ' && lc != ':') afterHour = false;
    i += run;
  }
  return out;
}

std::string DateToStr(TDateTime value, const FormatSettings& fs) { return FormatDateTime(fs.ShortDateFormat, value, fs); }

std::string DateTimeToStr(TDateTime value, const FormatSettings& fs) {
  std::string s = DateToStr(value, fs);
  DateParts p = DecodeDateTime(value);
  if (p.hour || p.minute || p.second) s += " " + FormatDateTime(fs.LongTimeFormat, value, fs);
  return s;
}

TDateTime StrToDateTime(const std::string& text, const FormatSettings& fs) {
  int d = 0, m = 0, y = 0, hh = 0, nn = 0, ss = 0;
  std::string norm = text;
  for (auto& c : norm) {
    if (c == fs.DateSeparator) c = '/';
    else if (c == fs.TimeSeparator) c = ':';
  }
  int n = std::sscanf(norm.c_str(), " %d/%d/%d %d:%d:%d", &d, &m, &y, &hh, &nn, &ss);
  if (n < 3 || (n > 3 && n < 5)) throw ConversionError("'" + text + "' não é uma data válida");
  if (y < 100) y += y < 50 ? 2000 : 1900;
  if (!IsValidDate(y, m, d) || hh > 23 || nn > 59 || ss > 59) throw ConversionError("'" + text + "' não é uma data válida");
  DateParts p;
  p.year = y;
  p.month = m;
  p.day = d;
  p.hour = hh;
  p.minute = nn;
  p.second = ss;
  return EncodeDateTime(p);
}

std::string FormatMaskText(const std::string& editMask, const std::string& value) {
  // "mask;save-literals;blank"
  std::string mask = editMask;
  bool saveLiterals = true;
  char blank = ' ';
  auto semi = editMask.find(';');
  if (semi != std::string::npos) {
    mask = editMask.substr(0, semi);
    std::string rest = editMask.substr(semi + 1);
    saveLiterals = rest.empty() || rest[0] != '0';
    auto semi2 = rest.find(';');
    if (semi2 != std::string::npos && semi2 + 1 < rest.size()) blank = rest[semi2 + 1];
  }
  if (saveLiterals) return value;
  std::string out;
  size_t vi = 0;
  for (size_t i = 0; i < mask.size(); ++i) {
    char c = mask[i];
    switch (c) {
      case '>':
      case '<':
      case '!':
        break;
      case '\\':
        if (i + 1 < mask.size()) out += mask[++i];
        break;
      case '0': case '9': case '#': case 'L': case 'l': case 'A': case 'a': case 'C': case 'c':
        out += vi < value.size() ? value[vi++] : blank;
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace db
