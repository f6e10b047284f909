#include "platform/db/Field.h"

#include <cmath>

#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/FormatFloat.h"

namespace db {

std::string FieldTypeName(FieldType t) {
  switch (t) {
    case FieldType::Unknown: return "Unknown";
    case FieldType::String: return "String";
    case FieldType::Integer: return "Integer";
    case FieldType::Float: return "Float";
    case FieldType::Boolean: return "Boolean";
    case FieldType::Date: return "Date";
    case FieldType::DateTime: return "DateTime";
    case FieldType::Memo: return "Memo";
    case FieldType::Blob: return "Blob";
  }
  return "Unknown";
}

Field::Field(DataSet* owner, std::string name, FieldType type, int size)
    : owner_(owner), name_(std::move(name)), type_(type), size_(size) {}

db::Value Field::Value() const { return owner_->GetFieldValue(*this); }

bool Field::IsNull() const { return owner_->GetFieldValue(*this).IsNull(); }

db::Value Field::OldValue() const { return owner_->GetOldFieldValue(*this); }

bool Field::Modified() const { return owner_->FieldModified(*this); }

void Field::SetValue(const db::Value& v) {
  // A computed column (no table column behind it) typed Integer only because the
  // values read were whole, like a sum of decimal quantities, keeps a fraction given
  // to it: it becomes a Float field rather than round what the user typed.
  if (type_ == FieldType::Integer && Origin.empty() && kind_ == FieldKind::Data && v.IsFloat() &&
      v.AsFloat() != std::floor(v.AsFloat()))
    type_ = FieldType::Float;
  owner_->SetFieldValue(*this, Coerce(v));
}

db::Value Field::Coerce(const db::Value& v) const {
  if (v.IsNull()) return v;
  switch (type_) {
    case FieldType::String:
    case FieldType::Memo: {
      std::string s = v.IsFloat() ? FloatToStr(v.AsFloat()) : v.AsString();
      if (s.empty()) return {};
      return db::Value(std::move(s));
    }
    case FieldType::Integer:
      if (v.IsText()) {
        const std::string& s = std::get<std::string>(v.raw());
        if (s.find_first_not_of(' ') == std::string::npos) return {};
        return db::Value(v.AsInteger());
      }
      if (v.IsFloat()) return db::Value(static_cast<int64_t>(std::llround(v.AsFloat())));
      return db::Value(v.AsInteger());
    case FieldType::Float:
      if (v.IsText()) {
        const std::string& s = std::get<std::string>(v.raw());
        if (s.find_first_not_of(' ') == std::string::npos) return {};
        return db::Value(StrToFloat(s));
      }
      return db::Value(v.AsFloat());
    case FieldType::Date:
    case FieldType::DateTime: {
      if (v.IsText()) {
        const std::string& s = std::get<std::string>(v.raw());
        if (s.find_first_not_of(' ') == std::string::npos) return {};
        // Day numbers pass through; everything else is read as a date text.
        try {
          return db::Value(StrToDateTime(s));
        } catch (const ConversionError&) {
          return db::Value(v.AsFloat());
        }
      }
      double d = v.AsFloat();
      return db::Value(type_ == FieldType::Date ? std::floor(d) : d);
    }
    case FieldType::Boolean: {
      if (v.IsText()) {
        std::string s = v.AsString();
        for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (s.empty()) return {};
        if (s == "TRUE" || s == "T" || s == "1" || s == "S" || s == "Y") return db::Value(int64_t{1});
        if (s == "FALSE" || s == "F" || s == "0" || s == "N") return db::Value(int64_t{0});
        throw ConversionError("'" + v.AsString() + "' não é um valor lógico válido");
      }
      return db::Value(static_cast<int64_t>(v.AsFloat() != 0 ? 1 : 0));
    }
    case FieldType::Blob:
      if (v.IsBlob()) return v;
      {
        std::string s = v.AsString();
        if (s.empty()) return {};
        return db::Value(Blob(s.begin(), s.end()));
      }
    case FieldType::Unknown:
      break;
  }
  return v;
}

std::string Field::FormatValue(const db::Value& v) const {
  if (v.IsNull()) return {};
  switch (type_) {
    case FieldType::Integer: return std::to_string(v.AsInteger());
    case FieldType::Float: return FloatToStr(v.AsFloat());
    case FieldType::Date: return DateToStr(v.AsFloat());
    case FieldType::DateTime: return DateTimeToStr(v.AsFloat());
    case FieldType::Boolean: return v.AsInteger() != 0 ? "True" : "False";
    default:
      if (v.IsFloat()) return FloatToStr(v.AsFloat());
      return v.AsString();
  }
}

std::string Field::AsString() const { return FormatValue(owner_->GetFieldValue(*this)); }
void Field::SetAsString(const std::string& v) { SetValue(db::Value(v)); }

double Field::AsFloat() const {
  const db::Value& v = owner_->GetFieldValue(*this);
  if (v.IsText()) return v.IsNull() ? 0 : StrToFloat(v.AsString());
  return v.AsFloat();
}
void Field::SetAsFloat(double v) { SetValue(db::Value(v)); }

int64_t Field::AsInteger() const { return owner_->GetFieldValue(*this).AsInteger(); }
void Field::SetAsInteger(int64_t v) { SetValue(db::Value(v)); }

TDateTime Field::AsDateTime() const {
  const db::Value& v = owner_->GetFieldValue(*this);
  if (v.IsNull()) return 0;
  if (v.IsText()) return StrToDateTime(v.AsString());
  return v.AsFloat();
}
void Field::SetAsDateTime(TDateTime v) { SetValue(db::Value(v)); }

bool Field::AsBoolean() const {
  db::Value v = Value();
  if (v.IsNull()) return false;
  if (v.IsText()) return Coerce(v).AsInteger() != 0;
  return v.AsFloat() != 0;
}
void Field::SetAsBoolean(bool v) { SetValue(db::Value(static_cast<int64_t>(v ? 1 : 0))); }

Blob Field::AsBlob() const {
  db::Value v = Value();
  if (v.IsBlob()) return v.AsBlob();
  std::string s = v.AsString();
  return Blob(s.begin(), s.end());
}
void Field::SetAsBlob(const Blob& v) { SetValue(db::Value(v)); }

std::string Field::DisplayText() const {
  db::Value v = Value();
  std::string text;
  if (v.IsNull()) text = "";
  else if (IsNumeric() && !DisplayFormat.empty()) text = FormatFloat(DisplayFormat, v.AsFloat());
  else if ((type_ == FieldType::Date || type_ == FieldType::DateTime) && !DisplayFormat.empty())
    text = FormatDateTime(DisplayFormat, v.AsFloat());
  else if (type_ == FieldType::String && !EditMask.empty()) text = FormatMaskText(EditMask, v.AsString());
  else text = FormatValue(v);
  if (OnGetText) OnGetText(const_cast<Field&>(*this), text, true);
  return text;
}

std::string Field::Text() const {
  db::Value v = Value();
  std::string text;
  if (!v.IsNull() && IsNumeric() && !EditFormat.empty()) text = FormatFloat(EditFormat, v.AsFloat());
  else text = FormatValue(v);
  if (OnGetText) OnGetText(const_cast<Field&>(*this), text, false);
  return text;
}

void Field::SetText(const std::string& text) {
  if (OnSetText) {
    OnSetText(*this, text);
    return;
  }
  // What an editor wrote: the clerk's text and the field's caption, in Portuguese.
  auto recusa = [&] {
    const std::string what = IsNumeric()                                              ? "um número válido"
                             : type_ == FieldType::Date || type_ == FieldType::DateTime ? "uma data válida"
                                                                                      : "um valor válido";
    return ConversionError("\"" + text + "\" não é " + what + " para o campo \"" + DisplayLabel() + "\".");
  };
  // A number as the clerk types it (and as the field shows it): "1.234,56", "12,5", "1234.56".
  if (IsNumeric() && text.find_first_not_of(' ') != std::string::npos) {
    double v = 0;
    long long n = 0;
    if (type_ == FieldType::Integer ? !TryStrToInt(text, n, NumberGrouping::Either)
                                    : !TryStrToFloat(text, v, NumberGrouping::Either))
      throw recusa();
    SetValue(type_ == FieldType::Integer ? db::Value(static_cast<int64_t>(n)) : db::Value(v));
    return;
  }
  try {
    SetAsString(text);
  } catch (const ConversionError&) {
    throw recusa();
  }
}

}  // namespace db
