#include "platform/db/Params.h"
#include "platform/db/SqlTokenizer.h"

#include <cctype>
#include <cmath>

#include "platform/db/FormatFloat.h"

namespace db {

namespace {
bool SameName(const std::string& a, const std::string& b) { return SameSqlName(a, b); }
}  // namespace

void QueryParam::SetDataType(FieldType t) { type_ = t; }

std::string QueryParam::AsString() const {
  if (value_.IsNull()) return {};
  switch (type_) {
    case FieldType::Date: return DateToStr(value_.AsFloat());
    case FieldType::DateTime: return DateTimeToStr(value_.AsFloat());
    case FieldType::Float:
      return FloatToStr(value_.AsFloat());
    default:
      if (value_.IsFloat()) return FloatToStr(value_.AsFloat());
      return value_.AsString();
  }
}

void QueryParam::SetAsString(const std::string& v) {
  type_ = FieldType::String;
  value_ = v;
  bound_ = true;
}
void QueryParam::SetAsInteger(int64_t v) {
  type_ = FieldType::Integer;
  value_ = v;
  bound_ = true;
}
void QueryParam::SetAsFloat(double v) {
  type_ = FieldType::Float;
  value_ = v;
  bound_ = true;
}
void QueryParam::SetAsBoolean(bool v) {
  type_ = FieldType::Boolean;
  value_ = static_cast<int64_t>(v ? 1 : 0);
  bound_ = true;
}
void QueryParam::SetAsDate(TDateTime v) {
  type_ = FieldType::Date;
  value_ = std::floor(v);
  bound_ = true;
}
void QueryParam::SetAsDateTime(TDateTime v) {
  type_ = FieldType::DateTime;
  value_ = v;
  bound_ = true;
}
void QueryParam::SetAsMemo(const std::string& v) {
  type_ = FieldType::Memo;
  value_ = v;
  bound_ = true;
}
void QueryParam::SetAsBlob(const Blob& v) {
  type_ = FieldType::Blob;
  value_ = v;
  bound_ = true;
}

void QueryParam::SetValue(const db::Value& v) {
  if (type_ == FieldType::Unknown) {
    if (v.IsInteger()) type_ = FieldType::Integer;
    else if (v.IsFloat()) type_ = FieldType::Float;
    else if (v.IsText()) type_ = FieldType::String;
    else if (v.IsBlob()) type_ = FieldType::Blob;
  }
  value_ = v;
  bound_ = true;
}

void QueryParam::Clear() {
  value_ = db::Value();
  bound_ = true;
}

void QueryParam::Assign(const QueryParam& other) {
  type_ = other.type_;
  value_ = other.value_;
  bound_ = other.bound_;
  direction_ = other.direction_;
}

db::Value QueryParam::BindValue() const {
  if (value_.IsNull()) return {};
  switch (type_) {
    case FieldType::String:
    case FieldType::Memo:
      if (value_.IsText()) return value_;
      return db::Value(value_.AsString());
    case FieldType::Integer:
      // A field typed by the whole numbers it was read with may be given a fraction
      // (a sum of decimal quantities that happened to be whole): it is written as given.
      if (value_.IsFloat() && value_.AsFloat() != std::floor(value_.AsFloat())) return value_;
      return db::Value(value_.AsInteger());
    case FieldType::Boolean:
      return db::Value(value_.AsInteger());
    case FieldType::Float:
    case FieldType::DateTime:
      return db::Value(value_.AsFloat());
    case FieldType::Date:
      return db::Value(std::floor(value_.AsFloat()));
    case FieldType::Blob:
      if (value_.IsBlob()) return value_;
      {
        std::string s = value_.AsString();
        return db::Value(Blob(s.begin(), s.end()));
      }
    case FieldType::Unknown:
      break;
  }
  return value_;
}

QueryParam* QueryParams::FindParam(const std::string& name) {
  for (auto& p : items_)
    if (SameName(p.Name(), name)) return &p;
  return nullptr;
}

const QueryParam* QueryParams::FindParam(const std::string& name) const {
  for (const auto& p : items_)
    if (SameName(p.Name(), name)) return &p;
  return nullptr;
}

QueryParam& QueryParams::ParamByName(const std::string& name) {
  if (QueryParam* p = FindParam(name)) return *p;
  throw DataSetError("Parameter '" + name + "' not found");
}

const QueryParam& QueryParams::ParamByName(const std::string& name) const {
  if (const QueryParam* p = FindParam(name)) return *p;
  throw DataSetError("Parameter '" + name + "' not found");
}

QueryParam& QueryParams::CreateParam(FieldType type, const std::string& name, ParamDirection dir) {
  items_.emplace_back(name, type, dir);
  return items_.back();
}

void QueryParams::AssignValues(const QueryParams& other) {
  for (auto& p : items_)
    if (const QueryParam* o = other.FindParam(p.Name())) {
      ParamDirection d = p.Direction();
      p.Assign(*o);
      p.SetDirection(d);
    }
}

Params QueryParams::ToBindParams() const {
  Params out;
  out.reserve(items_.size());
  for (const auto& p : items_)
    out.push_back({p.Name(), p.BindValue(), p.DataType() == FieldType::Date || p.DataType() == FieldType::DateTime});
  return out;
}

void QueryParams::ReadBack(const Params& params) {
  for (auto& p : items_) {
    if (p.Direction() == ParamDirection::Input) continue;
    for (const auto& b : params)
      if (SameName(b.name, p.Name())) {
        FieldType t = p.DataType();
        p.SetValue(b.value);
        if (t != FieldType::Unknown) p.SetDataType(t);
        break;
      }
  }
}

}  // namespace db
