#pragma once
// A database value as the datasets and routines see it: null, integer, float,
// text or blob. Dates are floats in the Delphi convention (see DelphiDate.h).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace db {

using Blob = std::vector<unsigned char>;

class Value {
public:
  Value() = default;
  Value(std::nullptr_t) {}
  Value(int v) : v_(static_cast<int64_t>(v)) {}
  Value(int64_t v) : v_(v) {}
  Value(double v) : v_(v) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(Blob b) : v_(std::move(b)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
  bool IsInteger() const { return std::holds_alternative<int64_t>(v_); }
  bool IsFloat() const { return std::holds_alternative<double>(v_); }
  bool IsNumber() const { return IsInteger() || IsFloat(); }
  bool IsText() const { return std::holds_alternative<std::string>(v_); }
  bool IsBlob() const { return std::holds_alternative<Blob>(v_); }

  // Conversions follow the datasets' AsXxx rules: null gives 0 or "",
  // text that is not a number raises ConversionError.
  std::string AsString() const;
  double AsFloat() const;
  int64_t AsInteger() const;
  const Blob& AsBlob() const;

  // In place, without a temporary: the datasets turn whole numbers read from
  // NUMBER and DATE columns into floats once per value they open.
  void SetFloat(double d) { v_.emplace<double>(d); }

  bool operator==(const Value& o) const { return v_ == o.v_; }

  const auto& raw() const { return v_; }

private:
  std::variant<std::monostate, int64_t, double, std::string, Blob> v_;
};

// Formats a float the way Oracle's TO_CHAR(n) does without a format: no
// trailing zeros, no exponent for ordinary magnitudes ("2", "1.5", "-0.25").
std::string FormatNumber(double v);

// printf's "%.<precision>f", "%.<precision>e" or "%.<precision>g" (conversion
// 'f', 'e', 'g') as in the C locale, whatever locale the process runs under:
// a Qt program takes LC_NUMERIC from the workstation, where printf writes "1,5".
std::string PrintFloat(double v, char conversion, int precision);
// Reads a plain number with '.' as decimal point (sign, exponent, "inf",
// "nan" as the server writes them), never through the process locale; false
// unless the whole text is read.
bool ReadCNumber(const char* first, const char* last, double& out);

}  // namespace db
