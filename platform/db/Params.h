#pragma once
// Typed parameters of a query or stored procedure, by name and by position.
// A parameter keeps its type when its value is cleared, so a parameter set
// can be copied out before an SQL rewrite and put back afterwards.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/Value.h"

namespace db {

enum class FieldType { Unknown, String, Integer, Float, Boolean, Date, DateTime, Memo, Blob };

enum class ParamDirection { Input, InputOutput, Output, Result };

// Dataset misuse (closed dataset, unknown field or parameter, wrong state),
// with the texts the screens' error dialog shows.
class DataSetError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class QueryParam {
public:
  QueryParam() = default;
  QueryParam(std::string name, FieldType type = FieldType::Unknown, ParamDirection dir = ParamDirection::Input)
      : name_(std::move(name)), type_(type), direction_(dir) {}

  const std::string& Name() const { return name_; }
  FieldType DataType() const { return type_; }
  void SetDataType(FieldType t);
  ParamDirection Direction() const { return direction_; }
  void SetDirection(ParamDirection d) { direction_ = d; }
  // Set by any assignment; a detail query takes unbound parameters from its master.
  bool Bound() const { return bound_; }
  void SetBound(bool b) { bound_ = b; }

  bool IsNull() const { return value_.IsNull(); }
  const db::Value& Value() const { return value_; }
  std::string AsString() const;
  double AsFloat() const { return value_.AsFloat(); }
  int64_t AsInteger() const { return value_.AsInteger(); }
  TDateTime AsDateTime() const { return value_.AsFloat(); }
  bool AsBoolean() const { return value_.AsInteger() != 0; }

  // Each setter also gives the parameter its type.
  void SetAsString(const std::string& v);
  void SetAsInteger(int64_t v);
  void SetAsFloat(double v);
  void SetAsCurrency(double v) { SetAsFloat(v); }
  void SetAsBoolean(bool v);
  void SetAsDate(TDateTime v);
  void SetAsDateTime(TDateTime v);
  void SetAsMemo(const std::string& v);
  void SetAsBlob(const Blob& v);
  // Takes the type from the value when the parameter has none.
  void SetValue(const db::Value& v);
  // Null, keeping the type.
  void Clear();
  void Assign(const QueryParam& other);

  // The value as the database receives it (dates as day numbers, "" as NULL).
  db::Value BindValue() const;

private:
  std::string name_;
  FieldType type_ = FieldType::Unknown;
  ParamDirection direction_ = ParamDirection::Input;
  db::Value value_;
  bool bound_ = false;
};

class QueryParams {
public:
  int Count() const { return static_cast<int>(items_.size()); }
  QueryParam& operator[](int i) { return items_.at(static_cast<size_t>(i)); }
  const QueryParam& operator[](int i) const { return items_.at(static_cast<size_t>(i)); }
  QueryParam& Items(int i) { return (*this)[i]; }
  // Case-insensitive; ParamByName raises "Parameter 'X' not found".
  QueryParam* FindParam(const std::string& name);
  const QueryParam* FindParam(const std::string& name) const;
  QueryParam& ParamByName(const std::string& name);
  const QueryParam& ParamByName(const std::string& name) const;

  QueryParam& CreateParam(FieldType type, const std::string& name, ParamDirection dir = ParamDirection::Input);
  void Clear() { items_.clear(); }
  // Takes names, types, values and directions of other (a full copy).
  void Assign(const QueryParams& other) { items_ = other.items_; }
  // Takes types and values of the parameters of other with the same names.
  void AssignValues(const QueryParams& other);

  // The name/value list the database layer binds.
  Params ToBindParams() const;
  // Writes back in-out, out and result values from the database layer's list.
  void ReadBack(const Params& params);

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

private:
  std::vector<QueryParam> items_;
};

}  // namespace db
