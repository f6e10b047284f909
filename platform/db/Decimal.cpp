#include "platform/db/Decimal.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "platform/db/OracleFunctions.h"

namespace db {

namespace {

// ---------------------------------------------------------------------------
// A decimal number: coef * 10^exp, exact as long as the coefficient has at
// most kCoefDigits digits. Oracle's NUMBER keeps 38 significant digits; 37
// leave room for the carry of a sum inside 128 bits. Past them the lowest
// digits are rounded away, as Oracle rounds past its 38.

using i128 = __int128;
using u128 = unsigned __int128;

constexpr int kCoefDigits = 37;
constexpr int kResultDigits = 15;  // what a double gives back exactly

constexpr std::array<u128, 39> kPow10 = [] {
  std::array<u128, 39> p{};
  p[0] = 1;
  for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

struct Dec {
  i128 coef = 0;
  int exp = 0;
};

u128 Magnitude(i128 v) { return v < 0 ? u128(0) - u128(v) : u128(v); }

int DigitCount(u128 v) {
  const uint64_t hi = static_cast<uint64_t>(v >> 64), lo = static_cast<uint64_t>(v);
  const int bits = hi ? 128 - __builtin_clzll(hi) : lo ? 64 - __builtin_clzll(lo) : 0;
  const int t = (bits * 1233) >> 12;  // log10(2) ~ 1233 / 4096: the count or one less
  return t + (v >= kPow10[static_cast<size_t>(t)] ? 1 : 0);
}

// v / 10^k, rounded half away from zero.
i128 DropDigits(i128 v, int k) {
  if (k <= 0) return v;
  if (k > 38) return 0;
  const u128 a = Magnitude(v), p = kPow10[static_cast<size_t>(k)];
  u128 q, r;
  if ((a >> 64) == 0 && k <= 19) {  // 64-bit division is many times faster
    q = static_cast<uint64_t>(a) / static_cast<uint64_t>(p);
    r = static_cast<uint64_t>(a) % static_cast<uint64_t>(p);
  } else {
    q = a / p;
    r = a % p;
  }
  if (r >= p - r) ++q;
  return v < 0 ? -i128(q) : i128(q);
}

Dec Fit(Dec d, int digits) {
  for (int n = DigitCount(Magnitude(d.coef)); n > digits; n = DigitCount(Magnitude(d.coef))) {
    d.coef = DropDigits(d.coef, n - digits);
    d.exp += n - digits;
  }
  return d;
}

Dec Negate(Dec d) { return {-d.coef, d.exp}; }

Dec Add(Dec a, Dec b) {
  if (b.coef == 0) return a;
  if (a.coef == 0) return b;
  if (a.exp != b.exp) {
    Dec& hi = a.exp > b.exp ? a : b;
    Dec& lo = a.exp > b.exp ? b : a;
    const int gap = hi.exp - lo.exp;
    const int room = kCoefDigits - DigitCount(Magnitude(hi.coef));
    if (gap <= room) {
      hi.coef *= i128(kPow10[static_cast<size_t>(gap)]);
      hi.exp = lo.exp;
    } else {
      hi.coef *= i128(kPow10[static_cast<size_t>(room)]);
      hi.exp -= room;
      lo.coef = DropDigits(lo.coef, hi.exp - lo.exp);
      lo.exp = hi.exp;
    }
  }
  const Dec sum{a.coef + b.coef, a.exp};
  return Magnitude(sum.coef) < kPow10[kCoefDigits] ? sum : Fit(sum, kCoefDigits);
}

Dec Multiply(Dec a, Dec b) {
  if (a.coef == 0 || b.coef == 0) return {};
  // Keep the product inside 38 digits (it fits 128 bits), dropping from the longer factor.
  for (;;) {
    const int da = DigitCount(Magnitude(a.coef)), db = DigitCount(Magnitude(b.coef));
    if (da + db <= 38) break;
    Dec& longer = da >= db ? a : b;
    const int cut = std::min(da + db - 38, std::max(da, db) - 1);
    longer.coef = DropDigits(longer.coef, cut);
    longer.exp += cut;
  }
  return Fit({a.coef * b.coef, a.exp + b.exp}, kCoefDigits);
}

// a / b (b not zero) with at least 18 significant digits, the rest cut off:
// enough for a rounding to 15 digits half away from zero.
Dec Divide(Dec a, Dec b) {
  if (a.coef == 0) return {};
  b = Fit(b, 18);
  // The dividend gets 18 digits more than the divisor has (37 at most).
  const int da = DigitCount(Magnitude(a.coef)), db = DigitCount(Magnitude(b.coef));
  const int up = std::max(0, std::min(kCoefDigits, db + 18) - da);
  const u128 num = Magnitude(a.coef) * kPow10[static_cast<size_t>(up)], den = Magnitude(b.coef);
  const u128 q = (num >> 64) == 0 ? u128(static_cast<uint64_t>(num) / static_cast<uint64_t>(den)) : num / den;
  return {(a.coef < 0) != (b.coef < 0) ? -i128(q) : i128(q), a.exp - up - b.exp};
}

constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The double nearest the decimal.
double ToDouble(Dec d) {
  if (d.coef == 0) return 0.0;
  const u128 a = Magnitude(d.coef);
  double r;
  if (a <= (u128(1) << 53) && d.exp >= -22 && d.exp <= 22) {
    // Both factors are exact doubles, so the one operation rounds correctly.
    const double m = static_cast<double>(static_cast<uint64_t>(a));
    r = d.exp >= 0 ? m * kExactPow10[d.exp] : m / kExactPow10[-d.exp];
  } else {
    char buf[64];
    char* p = buf + 40;
    char* const end = p;
    for (u128 v = a; v; v /= 10) *--p = static_cast<char>('0' + static_cast<int>(v % 10));
    const int n = std::snprintf(end, 20, "e%d", d.exp);
    auto res = std::from_chars(p, end + n, r);
    // Out of a double's range: too large is infinite, too small zero; decided
    // from the exponent, not by a locale-dependent strtod.
    if (res.ec != std::errc()) r = d.exp > 0 ? HUGE_VAL : 0.0;
  }
  return d.coef < 0 ? -r : r;
}

// A finite double at its shortest round-trip decimal (0.1 is 1e-1, not 0.1000000000000000055...).
Dec FromDouble(double v) {
  if (v == 0) return {};
  // Amounts have few decimals: the first scale k at which v * 10^k is a whole
  // m below 10^15 with m / 10^k == v. Below 15 digits no other decimal of k
  // places reads back as v, so m * 10^-k is the shortest round-trip decimal.
  if (std::fabs(v) < 1e15) {
    for (int k = 0; k <= 9; ++k) {
      const double m = std::nearbyint(v * kExactPow10[k]);
      if (std::fabs(m) >= 1e15) break;
      if (m / kExactPow10[k] == v) return {static_cast<int64_t>(m), -k};
    }
  }
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  // [-]d[.ddd]e(+|-)xx
  const char* p = buf;
  const bool neg = *p == '-';
  if (neg) ++p;
  int64_t coef = 0;
  int fraction = 0;
  bool point = false;
  for (; p < res.ptr && *p != 'e'; ++p) {
    if (*p == '.') {
      point = true;
      continue;
    }
    coef = coef * 10 + (*p - '0');
    if (point) ++fraction;
  }
  int exp = 0;
  if (p < res.ptr) std::from_chars(p + 1 + (p[1] == '+'), res.ptr, exp);  // to_chars writes no terminating NUL
  return {neg ? -i128(coef) : i128(coef), exp - fraction};
}

// ---------------------------------------------------------------------------
// Operands

struct OraFail {
  int code;
  const char* text;
};

[[noreturn]] void InvalidNumber() { throw OraFail{1722, "invalid number"}; }

void ResultError(sqlite3_context* ctx, const OraFail& f) {
  char msg[160];
  std::snprintf(msg, sizeof msg, "ORA-%05d: %s", f.code, f.text);
  sqlite3_result_error(ctx, msg, -1);
}

struct Operand {
  enum Kind { Null, Int, Real } kind = Null;
  int64_t i = 0;
  double d = 0;       // Real read as a double
  bool exact = false; // Real read from text: dec holds it exactly
  Dec dec;
  bool date = false;

  bool Finite() const { return kind != Real || exact || std::isfinite(d); }
  bool IsZero() const { return kind == Int ? i == 0 : exact ? dec.coef == 0 : d == 0; }
  Dec AsDec() const {
    if (kind == Int) return {i, 0};
    return exact ? dec : FromDouble(d);
  }
  double AsDouble() const {
    if (kind == Int) return static_cast<double>(i);
    return exact ? ToDouble(dec) : d;
  }
};

// Text as Oracle's TO_NUMBER reads it: blanks around, a sign, digits with '.'
// or the session's decimal character, an exponent. Whole numbers that fit
// 64 bits are integers.
bool ParseText(std::string_view s, char decimalChar, Operand& out) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  size_t i = b;
  bool neg = false;
  if (i < e && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  i128 coef = 0;
  int kept = 0, scale = 0;
  bool digits = false, point = false, roundUp = false, dropped = false;
  for (; i < e; ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      digits = true;
      if (kept == 0 && c == '0') {
        if (point) --scale;
      } else if (kept < kCoefDigits) {
        coef = coef * 10 + (c - '0');
        ++kept;
        if (point) --scale;
      } else {
        if (!dropped) roundUp = c >= '5';
        dropped = true;
        if (!point) ++scale;
      }
    } else if ((c == '.' || c == decimalChar) && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  bool exponent = false;
  if (i < e && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    bool expNeg = false;
    if (j < e && (s[j] == '+' || s[j] == '-')) expNeg = s[j++] == '-';
    if (j >= e || !std::isdigit(static_cast<unsigned char>(s[j]))) return false;
    int x = 0;
    for (; j < e && std::isdigit(static_cast<unsigned char>(s[j])); ++j) x = std::min(x * 10 + (s[j] - '0'), 100000);
    scale += expNeg ? -x : x;
    exponent = true;
    i = j;
  }
  if (i != e) return false;
  if (roundUp) ++coef;
  if (neg) coef = -coef;
  if (!point && !exponent && scale == 0 && coef >= std::numeric_limits<int64_t>::min() &&
      coef <= std::numeric_limits<int64_t>::max()) {
    out.kind = Operand::Int;
    out.i = static_cast<int64_t>(coef);
  } else {
    out.kind = Operand::Real;
    out.exact = true;
    out.dec = Fit({coef, scale}, kCoefDigits);
  }
  return true;
}

// Oracle's implicit conversion to a number; text that is none raises ORA-01722.
Operand Read(sqlite3_value* v, const NlsSettings& nls) {
  Operand o;
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: break;
    case SQLITE_INTEGER:
      o.kind = Operand::Int;
      o.i = sqlite3_value_int64(v);
      break;
    case SQLITE_FLOAT:
      o.kind = Operand::Real;
      o.d = sqlite3_value_double(v);
      o.date = sqlite3_value_subtype(v) == kDateSubtype;
      break;
    default: {
      const int n = sqlite3_value_bytes(v);
      if (n == 0) break;  // Oracle has no empty text: it is NULL
      const char* p = static_cast<const char*>(sqlite3_value_blob(v));
      if (!ParseText(std::string_view(p, static_cast<size_t>(n)), nls.decimalSeparator, o)) InvalidNumber();
    }
  }
  return o;
}

void ResultDouble(sqlite3_context* ctx, double v, bool date) {
  if (v == 0) v = 0.0;  // no negative zero
  if (date) ResultDate(ctx, v);
  else sqlite3_result_double(ctx, v);
}

void ResultDecimal(sqlite3_context* ctx, Dec d, bool date) {
  ResultDouble(ctx, ToDouble(Fit(d, kResultDigits)), date);
}

// ---------------------------------------------------------------------------
// The operators

enum class Op { Add, Sub, Mul, Div };

template <Op op>
void Arithmetic(sqlite3_context* ctx, int, sqlite3_value** argv) {
  static const NlsSettings defaults;
  const auto* nlsp = static_cast<const NlsSettings*>(sqlite3_user_data(ctx));
  const NlsSettings& nls = nlsp ? *nlsp : defaults;
  try {
    const Operand a = Read(argv[0], nls), b = Read(argv[1], nls);
    if (a.kind == Operand::Null || b.kind == Operand::Null) return sqlite3_result_null(ctx);
    bool date = false;  // the result is a date: date + n, n + date, date - n
    if constexpr (op == Op::Add) {
      if (a.date && b.date) throw OraFail{975, "date + date not allowed"};
      date = a.date || b.date;
    } else if constexpr (op == Op::Sub) {
      if (b.date && !a.date) throw OraFail{932, "inconsistent datatypes: expected NUMBER got DATE"};
      date = a.date && !b.date;
    } else {
      if (a.date || b.date) throw OraFail{932, "inconsistent datatypes: expected NUMBER got DATE"};
    }
    if constexpr (op == Op::Div) {
      if (b.IsZero()) throw OraFail{1476, "divisor is equal to zero"};
    }
    if (a.kind == Operand::Int && b.kind == Operand::Int && !date) {
      int64_t r;
      bool overflow;
      if constexpr (op == Op::Add) overflow = __builtin_add_overflow(a.i, b.i, &r);
      else if constexpr (op == Op::Sub) overflow = __builtin_sub_overflow(a.i, b.i, &r);
      else if constexpr (op == Op::Mul) overflow = __builtin_mul_overflow(a.i, b.i, &r);
      else {
        overflow = (a.i == std::numeric_limits<int64_t>::min() && b.i == -1) || a.i % b.i != 0;
        if (!overflow) r = a.i / b.i;
      }
      if (!overflow) return sqlite3_result_int64(ctx, r);
    }
    if (!a.Finite() || !b.Finite()) {
      const double x = a.AsDouble(), y = b.AsDouble();
      double r;
      if constexpr (op == Op::Add) r = x + y;
      else if constexpr (op == Op::Sub) r = x - y;
      else if constexpr (op == Op::Mul) r = x * y;
      else r = x / y;
      if (std::isnan(r)) return sqlite3_result_null(ctx);
      return ResultDouble(ctx, r, date);
    }
    const Dec x = a.AsDec(), y = b.AsDec();
    if constexpr (op == Op::Add) ResultDecimal(ctx, Add(x, y), date);
    else if constexpr (op == Op::Sub) ResultDecimal(ctx, Add(x, Negate(y)), date);
    else if constexpr (op == Op::Mul) ResultDecimal(ctx, Multiply(x, y), date);
    else ResultDecimal(ctx, Divide(x, y), date);
  } catch (const OraFail& f) {
    ResultError(ctx, f);
  }
}

// ---------------------------------------------------------------------------
// SUM and AVG. The state lives in SQLite's aggregate context, which starts
// zero-filled: an all-zero state is an empty sum.

struct SumState {
  Dec total;
  int64_t count;  // values in the sum (NULLs skipped)
  int64_t reals;  // of them, values that are not whole numbers by type
  int64_t posInf, negInf;
};

// SQLite aligns the aggregate context to 8 bytes; the 128-bit total needs 16.
SumState* State(sqlite3_context* ctx, bool create) {
  void* raw = sqlite3_aggregate_context(ctx, create ? static_cast<int>(sizeof(SumState) + alignof(SumState)) : 0);
  if (!raw) return nullptr;
  const auto at = reinterpret_cast<uintptr_t>(raw);
  return reinterpret_cast<SumState*>((at + alignof(SumState) - 1) & ~(uintptr_t(alignof(SumState)) - 1));
}

template <int sign>
void SumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
  static const NlsSettings defaults;
  const auto* nlsp = static_cast<const NlsSettings*>(sqlite3_user_data(ctx));
  try {
    const Operand x = Read(argv[0], nlsp ? *nlsp : defaults);
    if (x.kind == Operand::Null) return;
    SumState* s = State(ctx, true);
    if (!s) return sqlite3_result_error_nomem(ctx);
    s->count += sign;
    if (x.kind == Operand::Int) {
      s->total = Add(s->total, {i128(x.i) * sign, 0});
      return;
    }
    s->reals += sign;
    if (!x.Finite()) {
      (x.d > 0 ? s->posInf : s->negInf) += sign;
      return;
    }
    const Dec d = x.AsDec();
    s->total = Add(s->total, sign > 0 ? d : Negate(d));
  } catch (const OraFail& f) {
    ResultError(ctx, f);
  }
}

// Infinite inputs: their sum, or false when there is none.
bool InfiniteResult(sqlite3_context* ctx, const SumState& s) {
  if (!s.posInf && !s.negInf) return false;
  if (s.posInf && s.negInf) sqlite3_result_null(ctx);
  else sqlite3_result_double(ctx, s.posInf ? HUGE_VAL : -HUGE_VAL);
  return true;
}

void SumResult(sqlite3_context* ctx) {
  const SumState* s = State(ctx, false);
  if (!s || s->count == 0) return sqlite3_result_null(ctx);
  if (InfiniteResult(ctx, *s)) return;
  if (s->reals == 0) {
    // Whole numbers only: an exact integer while it fits 64 bits.
    Dec t = s->total;
    if (t.exp < 0) t = {DropDigits(t.coef, -t.exp), 0};
    if (t.exp < 19 && DigitCount(Magnitude(t.coef)) + t.exp <= 19) {
      const i128 v = t.coef * i128(kPow10[static_cast<size_t>(t.exp)]);
      if (v >= std::numeric_limits<int64_t>::min() && v <= std::numeric_limits<int64_t>::max())
        return sqlite3_result_int64(ctx, static_cast<int64_t>(v));
    }
  }
  ResultDouble(ctx, ToDouble(s->total), false);
}

void AvgResult(sqlite3_context* ctx) {
  const SumState* s = State(ctx, false);
  if (!s || s->count == 0) return sqlite3_result_null(ctx);
  if (InfiniteResult(ctx, *s)) return;
  ResultDouble(ctx, ToDouble(Fit(Divide(s->total, {s->count, 0}), kResultDigits)), false);
}

}  // namespace

double RoundSignificant(double v, int digits) {
  if (!std::isfinite(v) || v == 0 || digits < 1 || digits > 17) return v;
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
  double r = v;
  std::from_chars(buf, res.ptr, r);
  return r;
}

void RegisterDecimalFunctions(sqlite3* db, const NlsSettings* nls) {
  void* data = const_cast<NlsSettings*>(nls);
  // Deterministic and harmless, so SQLite folds constants, keeps indexes usable
  // on the other side of a comparison and lets CHECK and DEFAULT use them.
  const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  const int scalar = pure | SQLITE_SUBTYPE | OracleDateResultFlags();
  sqlite3_create_function_v2(db, "TALVO_ADD", 2, scalar, data, Arithmetic<Op::Add>, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "TALVO_SUB", 2, scalar, data, Arithmetic<Op::Sub>, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "TALVO_MUL", 2, scalar, data, Arithmetic<Op::Mul>, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "TALVO_DIV", 2, scalar, data, Arithmetic<Op::Div>, nullptr, nullptr, nullptr);
  // Same name and argument count as SQLite's built-ins: the application's win.
  sqlite3_create_window_function(db, "SUM", 1, pure, data, SumStep<1>, SumResult, SumResult, SumStep<-1>, nullptr);
  sqlite3_create_window_function(db, "AVG", 1, pure, data, SumStep<1>, AvgResult, AvgResult, SumStep<-1>, nullptr);
}

}  // namespace db
