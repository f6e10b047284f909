#pragma once
// A column of a dataset: typed access to the current record, the value the
// row had when it was read (OldValue), display and edit formatting, and the
// per-field events the screens hang their checks on.
#include <functional>
#include <string>

#include "platform/db/Params.h"
#include "platform/db/Value.h"

namespace db {

class DataSet;

// Which statements a field takes part in when updates are generated.
enum ProviderFlag : unsigned {
  pfInUpdate = 1,
  pfInWhere = 2,
  pfInKey = 4,
  pfHidden = 8,
};
using ProviderFlags = unsigned;

enum class FieldKind { Data, Calculated };

class Field {
public:
  Field(DataSet* owner, std::string name, FieldType type, int size = 0);
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  const std::string& FieldName() const { return name_; }
  FieldType DataType() const { return type_; }
  int Size() const { return size_; }
  // Position in the dataset's Fields, -1 when not part of the open dataset.
  int Index() const { return index_; }
  DataSet& GetDataSet() const { return *owner_; }
  FieldKind Kind() const { return kind_; }
  bool IsNumeric() const { return type_ == FieldType::Integer || type_ == FieldType::Float; }
  bool IsBlob() const { return type_ == FieldType::Memo || type_ == FieldType::Blob; }

  // --- the current record ---------------------------------------------------
  db::Value Value() const;
  void SetValue(const db::Value& v);
  bool IsNull() const;
  std::string AsString() const;
  void SetAsString(const std::string& v);
  double AsFloat() const;
  void SetAsFloat(double v);
  double AsCurrency() const { return AsFloat(); }
  void SetAsCurrency(double v) { SetAsFloat(v); }
  int64_t AsInteger() const;
  void SetAsInteger(int64_t v);
  TDateTime AsDateTime() const;
  void SetAsDateTime(TDateTime v);
  bool AsBoolean() const;
  void SetAsBoolean(bool v);
  Blob AsBlob() const;
  void SetAsBlob(const Blob& v);
  void Clear() { SetValue(db::Value()); }
  // The value as the row was read (or last committed); null for a new row.
  db::Value OldValue() const;
  // Changed since the record went into edit or insert.
  bool Modified() const;

  // The text shown in grids (DisplayFormat / edit mask applied) and the text
  // an editor shows and writes back.
  std::string DisplayText() const;
  std::string Text() const;
  void SetText(const std::string& text);

  // --- properties -----------------------------------------------------------
  std::string DisplayLabel() const { return displayLabel_.empty() ? name_ : displayLabel_; }
  void SetDisplayLabel(const std::string& s) { displayLabel_ = s; }
  std::string DisplayFormat;  // FormatFloat / FormatDateTime mask
  std::string EditFormat;
  std::string EditMask;       // "mask;save-literals;blank"
  int DisplayWidth = 0;
  bool Required = false;
  bool ReadOnly = false;
  bool Visible = true;
  ProviderFlags Flags = pfInUpdate | pfInWhere;
  std::string Origin;         // "TABLE.COLUMN" when known

  // --- events -----------------------------------------------------------------
  // OnValidate sees the new value and may refuse it by throwing; the value then stays as it was.
  std::function<void(Field&)> OnValidate;
  std::function<void(Field&)> OnChange;
  std::function<void(Field&, std::string& text, bool displayText)> OnGetText;
  std::function<void(Field&, const std::string& text)> OnSetText;

  // Converts a value to this field's storage form (raises ConversionError).
  db::Value Coerce(const db::Value& v) const;
  // Text of a stored value by this field's type, without display format.
  std::string FormatValue(const db::Value& v) const;

private:
  friend class DataSet;
  friend class MemTable;
  DataSet* owner_;
  std::string name_;
  FieldType type_;
  int size_;
  int index_ = -1;
  FieldKind kind_ = FieldKind::Data;
  bool persistent_ = false;
  std::string displayLabel_;
};

// "Field 'X' not found", "Field 'X' must have a value" …
std::string FieldTypeName(FieldType t);

}  // namespace db
