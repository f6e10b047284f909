#include "platform/db/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/db/DbError.h"
#include "platform/db/FormatFloat.h"

namespace db {

std::string PrintFloat(double v, char conversion, int precision) {
  char buf[400];
  const std::chars_format f = conversion == 'f'   ? std::chars_format::fixed
                              : conversion == 'e' ? std::chars_format::scientific
                                                  : std::chars_format::general;
  auto r = std::to_chars(buf, buf + sizeof buf, v, f, precision);
  if (r.ec != std::errc()) return conversion == 'f' ? "0" : "0";
  return std::string(buf, r.ptr);
}

bool ReadCNumber(const char* first, const char* last, double& out) {
  if (first != last && *first == '+') ++first;  // from_chars takes no '+'
  auto r = std::from_chars(first, last, out, std::chars_format::general);
  return r.ec == std::errc() && r.ptr == last;
}

std::string FormatNumber(double v) {
  if (std::isnan(v)) return "NaN";
  if (v == 0) return "0";
  // 15 significant digits round away the binary noise Oracle's decimals never have.
  std::string s = PrintFloat(v, 'g', 15);
  if (s.find('e') != std::string::npos) {
    // Expand ordinary magnitudes; keep exponents only for extreme values.
    if (std::fabs(v) < 1e20 && std::fabs(v) >= 1e-10) {
      s = PrintFloat(v, 'f', 20);
      // Trim to 15 significant digits.
      int sig = 0;
      bool seenNonZero = false;
      size_t cut = s.size();
      for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
          if (s[i] != '0') seenNonZero = true;
          if (seenNonZero && ++sig == 15) { cut = i + 1; break; }
        }
      }
      s = s.substr(0, cut);
      if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
      }
    }
  }
  // Oracle writes ".5" for 0.5.
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return s;
}

std::string Value::AsString() const {
  if (IsNull()) return {};
  if (IsInteger()) return std::to_string(std::get<int64_t>(v_));
  if (IsFloat()) {
    double d = std::get<double>(v_);
    // Datasets show 0.5 as "0.5" (Delphi FloatToStr), unlike Oracle's ".5".
    std::string s = FormatNumber(d);
    if (!s.empty() && s[0] == '.') s.insert(0, "0");
    else if (s.rfind("-.", 0) == 0) s.insert(1, "0");
    return s;
  }
  if (IsText()) return std::get<std::string>(v_);
  const Blob& b = std::get<Blob>(v_);
  return std::string(b.begin(), b.end());
}

double Value::AsFloat() const {
  if (IsNull()) return 0;
  if (IsInteger()) return static_cast<double>(std::get<int64_t>(v_));
  if (IsFloat()) return std::get<double>(v_);
  // Either decimal separator; the Brazilian screens type commas.
  double d = 0;
  if (!TryStrToFloat(AsString(), d)) throw ConversionError("'" + AsString() + "' não é um valor numérico válido");
  return d;
}

int64_t Value::AsInteger() const {
  if (IsNull()) return 0;
  if (IsInteger()) return std::get<int64_t>(v_);
  if (IsFloat()) return static_cast<int64_t>(std::llround(std::get<double>(v_)));
  std::string s = AsString();
  const char* begin = s.c_str();
  while (*begin == ' ') ++begin;
  char* end = nullptr;
  long long n = std::strtoll(begin, &end, 10);
  while (end && *end == ' ') ++end;
  if (*begin == 0 || !end || *end != 0) throw ConversionError("'" + s + "' não é um número inteiro válido");
  return n;
}

const Blob& Value::AsBlob() const {
  static const Blob empty;
  if (IsBlob()) return std::get<Blob>(v_);
  return empty;
}

}  // namespace db
