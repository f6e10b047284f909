/*
 * Holds a query's result or an in-memory table as rows in memory, with a cursor, an edit buffer
 * and a record of changes not yet written. Opening asks InternalOpen for columns and raw rows,
 * binds the columns to Field objects, then normalizes and calculates row by row. Edits go into
 * buf_, and Post moves them to the row; the change is either written at once through the update
 * object or, with cached updates on, kept until ApplyUpdates. CommitUpdates must follow a
 * successful ApplyUpdates, or the same changes would be sent again. Data sources hear of changes
 * through Notify, which DisableControls holds back.
 */
#include "platform/db/DataSet.h"
#include "platform/db/SqlTokenizer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/db/DbError.h"
#include "platform/db/UpdateSQL.h"

namespace db {

// Shared by all datasets, so each opening gets a number of its own. A bookmark carries that number
// and can tell whether its row id still belongs to the rows in memory.
uint64_t DataSet::generationCounter_ = 0;

namespace {

std::string Upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Field names are looked up for every value a screen reads: no call per letter.
bool SameText(std::string_view a, std::string_view b) { return SameSqlName(a, b); }

// "ID; NOME" -> {"ID", "NOME"}: blanks around a name go, a blank inside one
// ("Razão Social", an alias in quotes) stays.
std::vector<std::string> SplitNames(const std::string& names) {
  std::vector<std::string> out;
  std::string cur;
  auto push = [&]() {
    const size_t a = cur.find_first_not_of(' ');
    out.push_back(a == std::string::npos ? std::string() : cur.substr(a, cur.find_last_not_of(' ') - a + 1));
    cur.clear();
  };
  for (char c : names) {
    if (c == ';' || c == ',') push();
    else cur += c;
  }
  // A trailing separator adds no name: "ID;" gives one. An empty list still gives one empty name,
  // and "A;;B" keeps the empty one in the middle, so a field lookup over the result sees the gap.
  if (cur.find_first_not_of(' ') != std::string::npos || out.empty()) push();
  return out;
}

// Brings a value read from the database into the field type's storage form.
Value Normalize(FieldType t, Value v) {
  if (v.IsNull()) return v;
  switch (t) {
    case FieldType::Float:
    case FieldType::Date:
    case FieldType::DateTime:
      if (v.IsInteger()) return Value(static_cast<double>(v.AsInteger()));
      if (v.IsText()) {
        // Text that does not convert is kept as it came, so one odd value does not stop the whole
        // opening.
        try {
          return Value(v.AsFloat());
        } catch (const ConversionError&) {
          return v;
        }
      }
      return v;
    case FieldType::Integer:
    case FieldType::Boolean:
      if (v.IsFloat()) {
        double d = v.AsFloat();
        // Only whole numbers change form: 3.0 becomes 3, while 2.5 stays a float rather than lose
        // its fraction.
        if (d == std::floor(d)) return Value(static_cast<int64_t>(d));
      }
      return v;
    case FieldType::String:
    case FieldType::Memo:
      if (v.IsNumber()) return Value(v.AsString());
      if (v.IsBlob()) return Value(v.AsString());
      // Empty text becomes null, as Oracle treats it; the Required check and Matches then see one
      // kind of blank.
      if (v.IsText() && std::get<std::string>(v.raw()).empty()) return Value();
      return v;
    default:
      return v;
  }
}

}  // namespace

int SizeFromDeclared(const std::string& declType) {
  // VARCHAR2(40) -> 40; NUMBER(15,2) and types without a length -> 0.
  if (FieldTypeFromDeclared(declType) != FieldType::String) return 0;
  auto open = declType.find('(');
  if (open == std::string::npos) return 0;
  // atoi stops at the first character that is no digit, so "VARCHAR2(40 CHAR)" gives 40 as well.
  return std::atoi(declType.c_str() + open + 1);
}

// Tests for parts of the name, and the first hit wins, so the order matters. LONG is compared
// whole: "LONG RAW" passes it by and becomes a Blob. Precision is not looked at, so NUMBER(5) is a
// Float like NUMBER(15,2). Unknown makes BindFields judge the column by its values.
FieldType FieldTypeFromDeclared(const std::string& declType) {
  const std::string t = Upper(declType);
  if (t.empty()) return FieldType::Unknown;
  if (t.find("CLOB") != std::string::npos || t == "LONG" || t.find("TEXT") != std::string::npos) return FieldType::Memo;
  if (t.find("BLOB") != std::string::npos || t.find("RAW") != std::string::npos) return FieldType::Blob;
  if (t.find("CHAR") != std::string::npos) return FieldType::String;
  if (t.rfind("DATE", 0) == 0 || t.rfind("TIMESTAMP", 0) == 0) return FieldType::DateTime;
  if (t.find("INT") != std::string::npos) return FieldType::Integer;
  if (t.find("NUMBER") != std::string::npos || t.find("NUMERIC") != std::string::npos || t.find("FLOAT") != std::string::npos ||
      t.find("DECIMAL") != std::string::npos || t.find("REAL") != std::string::npos || t.find("DOUBLE") != std::string::npos)
    return FieldType::Float;
  if (t.find("BOOL") != std::string::npos) return FieldType::Boolean;
  return FieldType::Unknown;
}

// ---------------------------------------------------------------------------

namespace {
// The messages a clerk may meet name the field by its caption.
std::string NaoPodeSerAlterado(const Field& f) { return "O campo \"" + f.DisplayLabel() + "\" não pode ser alterado."; }
}  // namespace

DataSet::DataSet(Database* database) { SetDatabase(database); }

// Takes this dataset out of everything that points to it, so that none is left with a dangling
// pointer. The update object is unhooked only if it still points here, as it may have been given
// to another dataset since. No close events run.
DataSet::~DataSet() {
  if (database_) database_->UnregisterDataSet(this);
  if (updateObject_ && updateObject_->dataSet_ == this) updateObject_->dataSet_ = nullptr;
  for (DataSource* s : sources_) s->dataSet_ = nullptr;
}

void DataSet::SetDatabase(Database* database) {
  if (database_ == database) return;
  // Closes while the former database is still assigned, since the close handlers may need it. When
  // the new one is null, DatabaseName keeps its last value.
  if (Active()) Close();
  if (database_) database_->UnregisterDataSet(this);
  database_ = database;
  if (database_) {
    database_->RegisterDataSet(this);
    DatabaseName = database_->DatabaseName();
  }
}

Connection& DataSet::Session() {
  if (!database_) throw DataSetError(Prefix() + "Database not assigned");
  return database_->Session();
}

void DataSet::CheckActive() const {
  if (!Active()) throw DataSetError(Prefix() + "Cannot perform this operation on a closed dataset");
}

// Ends an edit in progress before the cursor moves or the rows are used. Post may raise from here,
// and the caller's move then does not happen.
void DataSet::CheckBrowse() {
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) CheckBrowseMode();
}

// Sends StateChanged only on a real change. Open, Close and Delete set state_ directly, because
// they send a wider event of their own.
void DataSet::SetState(DataSetState s) {
  if (state_ == s) return;
  state_ = s;
  Notify(DataEvent::StateChanged);
}

void DataSet::Notify(DataEvent event, Field* field) {
  // While controls are disabled the kind of event is lost: however many arrive, EnableControls
  // sends a single DataSetChanged.
  if (disableCount_ > 0) {
    pendingChange_ = true;
    return;
  }
  // A dataset shown by one source (the usual case) notifies it without a
  // copy: a routine walking the records sends several events per record.
  if (sources_.size() == 1) {
    sources_.front()->Notify(event, field);
    return;
  }
  // A handler may add or remove sources while it runs. The loop walks a copy, and a source that
  // has left the real list meanwhile is skipped without its pointer being followed.
  auto copy = sources_;
  for (DataSource* s : copy)
    if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) s->Notify(event, field);
}

void DataSet::AddDataSource(DataSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void DataSet::RemoveDataSource(DataSource* s) { std::erase(sources_, s); }

void DataSet::DisableControls() { ++disableCount_; }

void DataSet::EnableControls() {
  // Calls nest, and only the one that brings the count to zero sends the held event. A surplus
  // call is ignored, so the count cannot wrap below zero.
  if (disableCount_ == 0) return;
  if (--disableCount_ == 0 && pendingChange_) {
    pendingChange_ = false;
    Notify(DataEvent::DataSetChanged);
  }
}

// --- open / close -------------------------------------------------------------

void DataSet::Open() {
  if (Active()) return;
  if (BeforeOpen) BeforeOpen(*this);
  std::vector<Column> columns;
  std::vector<std::vector<Value>> raw;
  InternalOpen(columns, raw);
  // Binding comes before the row pass, since NormalizeRow and CalcFields work by the bound fields'
  // types and positions.
  BindFields(columns, raw);
  rows_.clear();
  rows_.reserve(raw.size());
  // One pass over the rows: storage form, record, calculated fields.
  for (auto& r : raw) {
    NormalizeRow(r);
    Row row;
    row.cur = std::move(r);
    row.id = nextRowId_++;
    // The dataset is still inactive here and the row is not in rows_ yet. The handler can read it
    // all the same, because CalcFields points field access at the values themselves.
    CalcFields(row.cur);
    rows_.push_back(std::move(row));
  }
  deleted_.clear();
  // From here on, bookmarks of earlier openings are matched by key values and no longer by row id.
  generation_ = ++generationCounter_;
  cur_ = rows_.empty() ? -1 : 0;
  // Both ends can hold at once: an empty result is at its beginning and its end, so a loop until
  // the end does not run at all.
  bof_ = true;
  eof_ = rows_.empty();
  modified_ = false;
  state_ = DataSetState::Browse;
  Notify(DataEvent::ActiveChanged);
  if (AfterOpen) AfterOpen(*this);
  if (AfterScroll) AfterScroll(*this);
}

// Drops an unfinished edit and the cached changes without posting or applying them. The bound
// fields stay, so a reopening with the same columns can take the short path in BindFields.
void DataSet::Close() {
  if (!Active()) return;
  if (BeforeClose) BeforeClose(*this);
  InternalClose();
  rows_.clear();
  deleted_.clear();
  buf_.clear();
  bufChanged_.clear();
  cur_ = -1;
  bof_ = eof_ = true;
  modified_ = false;
  state_ = DataSetState::Inactive;
  Notify(DataEvent::ActiveChanged);
  if (AfterClose) AfterClose(*this);
}

void DataSet::BindFields(std::vector<Column>& columns, std::vector<std::vector<Value>>& rows) {
  // Types the database did not declare come from the values: one pass over
  // the rows in their order for all such columns (a pass per column would
  // visit every row once for each).
  std::vector<size_t> undeclared;
  for (size_t c = 0; c < columns.size(); ++c)
    if (columns[c].type == FieldType::Unknown) undeclared.push_back(c);
  if (!undeclared.empty()) {
    // One bit for each kind of value seen in a column; a null sets none.
    enum : unsigned char { kFloat = 1, kInt = 2, kText = 4, kBlob = 8 };
    std::vector<unsigned char> seen(undeclared.size(), 0);
    for (const auto& r : rows)
      for (size_t k = 0; k < undeclared.size(); ++k) {
        const Value& v = r[undeclared[k]];
        seen[k] |= v.IsFloat() ? kFloat : v.IsInteger() ? kInt : v.IsText() ? kText : v.IsBlob() ? kBlob : 0;
      }
    // The widest kind wins. Values 1 and 2.5 set the bits 2 and 1, which gives Float; one text
    // among them makes the column a String. A column with nothing but nulls, or with no rows, is a
    // String too.
    for (size_t k = 0; k < undeclared.size(); ++k)
      columns[undeclared[k]].type = seen[k] & kText    ? FieldType::String
                                    : seen[k] & kFloat ? FieldType::Float
                                    : seen[k] & kInt   ? FieldType::Integer
                                    : seen[k] & kBlob  ? FieldType::Blob
                                                       : FieldType::String;
  }
  if (SameColumnsAsBound(columns)) {
    // The fields of the last opening, by position: only what a reopening may change.
    for (size_t c = 0; c < columns.size(); ++c) {
      Field* f = fields_[c];
      // Persistent fields keep the type and size the program gave them, and NormalizeRow brings
      // the values to that type. The other fields follow the database.
      if (!f->persistent_) {
        f->type_ = columns[c].type;
        f->size_ = columns[c].size;
      }
      if (f->Origin.empty()) f->Origin = columns[c].origin;
    }
    return;
  }
  std::vector<Field*> bound;
  std::vector<std::string> names;
  for (auto& col : columns) {
    const std::string& name = col.name;
    // A repeated column name gets a suffix, as the database components did.
    std::string unique = name;
    // With three columns named ID the fields are ID, ID_1 and ID_2: each candidate is checked
    // against the names already taken.
    for (int n = 1; std::find(names.begin(), names.end(), unique) != names.end(); ++n) unique = name + "_" + std::to_string(n);
    names.push_back(unique);
    Field* f = nullptr;
    // A field made by an earlier opening is used again, so that pointers to it and the settings
    // made on it outlive a change of columns. Calculated fields are left out: they do not stand
    // for a column.
    for (auto& owned : ownedFields_)
      if (owned->kind_ == FieldKind::Data && SameText(owned->name_, unique)) f = owned.get();
    if (f && !f->persistent_) {
      f->type_ = col.type;
      f->size_ = col.size;
    }
    if (!f) {
      ownedFields_.push_back(std::make_unique<Field>(this, unique, col.type, col.size));
      f = ownedFields_.back().get();
      // NOT NULL sets Required only when the field is created; a reused field keeps what was set
      // on it since.
      f->Required = col.notNull;
    }
    if (f->Origin.empty()) f->Origin = col.origin;
    bound.push_back(f);
  }
  // A data field the program declared must have its column. This is checked before fields_ is
  // replaced, so a failure leaves the former binding in place.
  for (auto& owned : ownedFields_)
    if (owned->persistent_ && owned->kind_ == FieldKind::Data &&
        std::find(bound.begin(), bound.end(), owned.get()) == bound.end())
      throw DataSetError(Prefix() + "Field '" + owned->name_ + "' not found");
  const size_t dataCount = bound.size();
  // Calculated fields go after the data fields. Positions 0 to dataCount_ - 1 therefore match the
  // columns of a raw row, and NormalizeRow can simply lengthen the row for the rest.
  for (auto& owned : ownedFields_)
    if (owned->kind_ == FieldKind::Calculated) bound.push_back(owned.get());
  // Fields of former openings that have no column now end with -1: reading them gives null and
  // writing them is refused.
  for (auto& owned : ownedFields_) owned->index_ = -1;
  for (size_t i = 0; i < bound.size(); ++i) bound[i]->index_ = static_cast<int>(i);
  fields_ = std::move(bound);
  IndexFields();
  dataCount_ = dataCount;
  boundColumnNames_.clear();
  for (const auto& col : columns) boundColumnNames_.push_back(col.name);
  // Remembered so that a field added later shows as a different count and forces the full binding.
  boundOwnedCount_ = ownedFields_.size();
}

// Names must agree exactly and in order. A changed type does not count, because the short path
// takes over the new types and sizes.
bool DataSet::SameColumnsAsBound(const std::vector<Column>& columns) const {
  // Fields added since (persistent or calculated) need the whole binding.
  if (ownedFields_.size() != boundOwnedCount_ || columns.size() != dataCount_ || columns.size() != boundColumnNames_.size())
    return false;
  for (size_t c = 0; c < columns.size(); ++c)
    if (columns[c].name != boundColumnNames_[c]) return false;
  return true;
}

void DataSet::NormalizeRow(std::vector<Value>& r) const {
  for (size_t i = 0; i < dataCount_ && i < r.size(); ++i) {
    const FieldType t = fields_[i]->type_;
    Value& v = r[i];
    const bool floating = t == FieldType::Float || t == FieldType::DateTime || t == FieldType::Date;
    // Fast paths: most values already have their storage form, or are whole
    // numbers of a NUMBER or DATE column (SQLite keeps those as integers).
    if ((floating && v.IsFloat()) || (t == FieldType::Integer && v.IsInteger()) ||
        (t == FieldType::String && v.IsText() && !std::get<std::string>(v.raw()).empty()) || v.IsNull())
      continue;
    if (floating && v.IsInteger()) {
      v.SetFloat(static_cast<double>(std::get<int64_t>(v.raw())));
      continue;
    }
    v = Normalize(t, std::move(v));
  }
  // Adds a null slot for each calculated field, so that every row is as long as fields_. Code that
  // indexes a row by a field's position relies on this.
  r.resize(fields_.size());
}

// The field joins fields_ only at the next binding. It is indexed now, so FindField finds it at
// once and a second field of the same name is refused.
Field& DataSet::AddField(const std::string& name, FieldType type, int size) {
  if (FindField(name)) throw DataSetError(Prefix() + "Duplicate field name '" + name + "'");
  ownedFields_.push_back(std::make_unique<Field>(this, Upper(name), type, size));
  ownedFields_.back()->persistent_ = true;
  IndexFields();
  return *ownedFields_.back();
}

// The field is persistent like any added one, but its kind keeps BindFields from asking for a
// column of that name.
Field& DataSet::AddCalculatedField(const std::string& name, FieldType type, int size) {
  Field& f = AddField(name, type, size);
  f.kind_ = FieldKind::Calculated;
  return f;
}

// While calcTarget_ is set, field reads and writes go to the given values instead of the current
// record. That lets the handler work on a row that is not current or not stored yet.
void DataSet::CalcFields(std::vector<Value>& values) {
  if (!OnCalcFields) return;
  bool any = false;
  for (Field* f : fields_) any |= f->kind_ == FieldKind::Calculated;
  if (!any) return;
  calcTarget_ = &values;
  try {
    OnCalcFields(*this);
  } catch (...) {
    // Cleared on failure too, or later field access would go on using a vector that may be gone.
    calcTarget_ = nullptr;
    throw;
  }
  calcTarget_ = nullptr;
}

// --- fields --------------------------------------------------------------------

Field& DataSet::Fields(int index) {
  if (index < 0 || index >= FieldCount()) throw DataSetError(Prefix() + "List index out of bounds (" + std::to_string(index) + ")");
  return *fields_[static_cast<size_t>(index)];
}

namespace {
// FNV-1a over the name as SqlNameKey spells it, so names SameSqlName holds
// equal hash alike.
uint64_t NameHash(std::string_view a) {
  uint64_t h = 14695981039346656037ull;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(a[i]);
    if (c >= 'a' && c <= 'z') {
      c = static_cast<unsigned char>(c - 'a' + 'A');
    } else if (c == 0xC3 && i + 1 < a.size()) {
      // 0xC3 leads two-byte UTF-8 letters such as "ã". The lead byte is hashed here and the second
      // byte goes on in its upper-case form, so "ã" and "Ã" give the same hash.
      h = (h ^ c) * 1099511628211ull;
      c = UpperLatin1Tail(static_cast<unsigned char>(a[++i]));
    }
    h = (h ^ c) * 1099511628211ull;
  }
  // Its low bits pick the slot: mix the high ones in (FNV's low bits hang on the letters' low bits alone).
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}
}  // namespace

void DataSet::IndexFields() {
  // The size is a power of two so that a mask picks the slot, and at least twice the fields
  // counted, so free slots always remain and a search ends. For 3 bound and 3 owned fields, 12
  // slots are needed and 16 are taken.
  size_t size = 8;
  while (size < (fields_.size() + ownedFields_.size()) * 2) size *= 2;
  fieldIndex_.assign(size, FieldSlot{});
  const size_t mask = size - 1;
  auto add = [&](Field* f) {
    const uint64_t h = NameHash(f->name_);
    size_t i = h & mask;
    // A taken slot sends the field on to the next one, wrapping at the end. FindField walks the
    // same way and gives up at the first free slot.
    for (; fieldIndex_[i].field; i = (i + 1) & mask)
      if (fieldIndex_[i].hash == h && SameText(fieldIndex_[i].field->name_, f->name_)) return;  // the first one stays
    fieldIndex_[i] = {h, f};
  };
  // The bound fields in their order, then the persistent ones the binding left out.
  for (Field* f : fields_) add(f);
  for (const auto& f : ownedFields_)
    if (f->persistent_) add(f.get());
}

Field* DataSet::FindField(std::string_view name) const {
  if (!fieldIndex_.empty()) {
    const uint64_t h = NameHash(name);
    const size_t mask = fieldIndex_.size() - 1;
    for (size_t i = h & mask; fieldIndex_[i].field; i = (i + 1) & mask)
      if (fieldIndex_[i].hash == h && SameText(fieldIndex_[i].field->name_, name)) return fieldIndex_[i].field;
    return nullptr;
  }
  // No index exists before the first binding or AddField. This search keeps the index's order:
  // bound fields first, then persistent ones.
  for (Field* f : fields_)
    if (SameText(f->name_, name)) return f;
  for (const auto& f : ownedFields_)
    if (f->persistent_ && SameText(f->name_, name)) return f.get();
  return nullptr;
}

Field& DataSet::FieldByName(std::string_view name) const {
  if (Field* f = FindField(name)) return *f;
  throw DataSetError(Prefix() + "Field '" + std::string(name) + "' not found");
}

std::vector<Field*> DataSet::GetFieldList(const std::string& names) const {
  std::vector<Field*> out;
  for (const auto& n : SplitNames(names)) out.push_back(&FieldByName(n));
  return out;
}

// In Edit and Insert the record is the buffer, so screens see values not yet posted. Null means
// there is no record: closed, or no rows.
const std::vector<Value>* DataSet::CurrentValues() const {
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return &buf_;
  if (state_ == DataSetState::Browse && cur_ >= 0 && cur_ < static_cast<int>(rows_.size())) return &rows_[static_cast<size_t>(cur_)].cur;
  return nullptr;
}

// The pointer holds only until rows_ grows, shrinks or is refilled.
DataSet::Row* DataSet::CurrentRow() {
  if (cur_ >= 0 && cur_ < static_cast<int>(rows_.size())) return &rows_[static_cast<size_t>(cur_)];
  return nullptr;
}

const DataSet::Row* DataSet::CurrentRow() const {
  if (cur_ >= 0 && cur_ < static_cast<int>(rows_.size())) return &rows_[static_cast<size_t>(cur_)];
  return nullptr;
}

const Value& DataSet::GetFieldValueSlow(const Field& f) const {
  // One shared null, so that a reference can be returned even when there is no value.
  static const Value null;
  const int i = f.index_;
  if (calcTarget_) return i >= 0 && i < static_cast<int>(calcTarget_->size()) ? (*calcTarget_)[static_cast<size_t>(i)] : null;
  const auto* vals = CurrentValues();
  if (!vals || i < 0 || i >= static_cast<int>(vals->size())) return null;
  return (*vals)[static_cast<size_t>(i)];
}

Value DataSet::GetOldFieldValue(const Field& f) const {
  const int i = f.index_;
  if (state_ == DataSetState::Insert || i < 0) return {};
  const Row* r = CurrentRow();
  if (!r || r->status == UpdateStatus::Inserted) return {};
  // old is filled only when a cached change is first posted. While it is empty, cur still holds
  // what the database had.
  const auto& vals = r->old.empty() ? r->cur : r->old;
  return i < static_cast<int>(vals.size()) ? vals[static_cast<size_t>(i)] : Value();
}

bool DataSet::FieldModified(const Field& f) const {
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return false;
  return f.index_ >= 0 && f.index_ < static_cast<int>(bufChanged_.size()) && bufChanged_[static_cast<size_t>(f.index_)];
}

void DataSet::SetFieldValue(Field& f, const Value& v) {
  const int i = f.index_;
  if (calcTarget_) {
    // During calculation only calculated fields can be written; outside it they are refused below,
    // so their values come from the handler alone.
    if (f.kind_ != FieldKind::Calculated) throw DataSetError(NaoPodeSerAlterado(f));
    if (i >= 0 && i < static_cast<int>(calcTarget_->size())) (*calcTarget_)[static_cast<size_t>(i)] = v;
    return;
  }
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
    throw DataSetError(Prefix() + "Dataset not in edit or insert mode");
  if (f.ReadOnly || f.kind_ == FieldKind::Calculated) throw DataSetError(NaoPodeSerAlterado(f));
  if (i < 0 || i >= static_cast<int>(buf_.size())) throw DataSetError(Prefix() + "Field '" + f.name_ + "' not found");
  // OnValidate runs with the new value already in the buffer, so the handler reads it through the
  // field. If it raises, the old value returns and neither the change marks nor the events follow.
  Value previous = buf_[static_cast<size_t>(i)];
  buf_[static_cast<size_t>(i)] = v;
  if (f.OnValidate) {
    try {
      f.OnValidate(f);
    } catch (...) {
      buf_[static_cast<size_t>(i)] = std::move(previous);
      throw;
    }
  }
  // Marked even when the new value equals the old one. RecordChanged is the one that compares
  // contents.
  bufChanged_[static_cast<size_t>(i)] = true;
  modified_ = true;
  Notify(DataEvent::RecordChanged, &f);
  if (f.OnChange) f.OnChange(f);
}

// --- navigation ------------------------------------------------------------------

bool DataSet::IsEmpty() const {
  if (!Active()) return true;
  // A record being inserted counts as content, although it is not in rows_ yet.
  return rows_.empty() && state_ != DataSetState::Insert;
}

int DataSet::RecordCount() const {
  CheckActive();
  return static_cast<int>(rows_.size());
}

// Counts from 1, and 0 means no record. A new record shows the place it will take: appending to 5
// rows gives 6.
int DataSet::RecNo() const {
  if (state_ == DataSetState::Insert) return insertPos_ + 1;
  return cur_ < 0 ? 0 : cur_ + 1;
}

// Keeps one order for the moves that use it: the handler before, the move, the sources, the
// handler after. An error in BeforeScroll therefore stops the move.
void DataSet::DoScroll(const std::function<void()>& move) {
  if (BeforeScroll) BeforeScroll(*this);
  move();
  Notify(DataEvent::Scrolled);
  if (AfterScroll) AfterScroll(*this);
}

void DataSet::First() {
  CheckActive();
  CheckBrowse();
  DoScroll([&] {
    cur_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
  });
}

void DataSet::Last() {
  CheckActive();
  CheckBrowse();
  DoScroll([&] {
    cur_ = static_cast<int>(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
  });
}

// Returns the signed number of rows really moved. With 5 rows and the cursor at index 3, MoveBy(4)
// aims at 7, stops at index 4, sets eof_ and returns 1. Landing exactly on the last row leaves
// eof_ false, as only a move past an end sets its flag.
int DataSet::MoveBy(int distance) {
  CheckActive();
  CheckBrowse();
  if (distance == 0 || (distance > 0 && eof_) || (distance < 0 && bof_)) return 0;
  int moved = 0;
  DoScroll([&] {
    const int n = static_cast<int>(rows_.size());
    int target = cur_ + distance;
    if (target >= n) {
      moved = n - 1 - cur_;
      cur_ = n - 1;
      eof_ = true;
      bof_ = false;
    } else if (target < 0) {
      moved = -cur_;
      cur_ = n ? 0 : -1;
      bof_ = true;
      eof_ = false;
    } else {
      moved = distance;
      cur_ = target;
      bof_ = eof_ = false;
    }
    if (n == 0) bof_ = eof_ = true;
  });
  return moved;
}

void DataSet::Next() {
  // The common loop step, kept free of the general MoveBy bookkeeping.
  CheckActive();
  CheckBrowse();
  if (eof_) return;
  if (BeforeScroll) BeforeScroll(*this);
  // On the last row the cursor stays and only eof_ turns true. With 3 rows the third call does
  // that, so a loop until the end visits each row once.
  if (cur_ + 1 < static_cast<int>(rows_.size())) {
    ++cur_;
    bof_ = false;
  } else {
    eof_ = true;
  }
  if (disableCount_ == 0 && !sources_.empty()) Notify(DataEvent::Scrolled);
  else if (disableCount_ > 0) pendingChange_ = true;
  if (AfterScroll) AfterScroll(*this);
}

void DataSet::Prior() { MoveBy(-1); }

void DataSet::SetRecNo(int recNo) {
  CheckActive();
  CheckBrowse();
  if (rows_.empty()) return;
  DoScroll([&] {
    // Out-of-range numbers go to the nearest row: 0 gives the first, and 99 among 5 rows the
    // fifth.
    cur_ = std::clamp(recNo - 1, 0, static_cast<int>(rows_.size()) - 1);
    bof_ = eof_ = false;
  });
}

// --- editing ------------------------------------------------------------------------

// As with the database components: a query changes only through an update object.
bool DataSet::CanModify() const { return !ReadOnly && (updateObject_ || InMemory()); }

void DataSet::Edit() {
  CheckActive();
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return;
  // With no rows there is nothing to edit, so a new record is begun instead.
  if (rows_.empty()) {
    Insert();
    return;
  }
  if (!CanModify()) throw DataSetError(Prefix() + "Estes dados são somente para consulta e não podem ser alterados.");
  if (BeforeEdit) BeforeEdit(*this);
  // The row itself stays untouched until Post; Cancel only has to throw the buffer away.
  buf_ = CurrentRow()->cur;
  bufChanged_.assign(buf_.size(), false);
  modified_ = false;
  SetState(DataSetState::Edit);
  if (AfterEdit) AfterEdit(*this);
}

void DataSet::Insert() { BeginInsert(false); }

void DataSet::Append() { BeginInsert(true); }

// The position is taken after the Before* events, which may move or change
// the rows.
void DataSet::BeginInsert(bool atEnd) {
  CheckActive();
  CheckBrowse();
  if (!CanModify()) throw DataSetError(Prefix() + "Estes dados são somente para consulta e não podem ser alterados.");
  if (BeforeInsert) BeforeInsert(*this);
  if (BeforeScroll) BeforeScroll(*this);
  // Insert places the record before the current one, Append after the last. cur_ stays as it is,
  // so that Cancel comes back to the former record.
  insertPos_ = atEnd ? static_cast<int>(rows_.size()) : (cur_ < 0 ? 0 : cur_);
  buf_.assign(fields_.size(), Value());
  bufChanged_.assign(fields_.size(), false);
  SetState(DataSetState::Insert);
  if (OnNewRecord) OnNewRecord(*this);
  // Values set by OnNewRecord do not count as changes. A new record nobody touched is then
  // cancelled, not posted, when the cursor moves on.
  modified_ = false;
  Notify(DataEvent::DataSetChanged);
  if (AfterInsert) AfterInsert(*this);
  if (AfterScroll) AfterScroll(*this);
  // Taken after all handlers, so that RecordChanged does not count their default values as typed.
  // A handler may have posted or cancelled the record already, hence the check.
  if (state_ == DataSetState::Insert) insertStart_ = buf_;
}

namespace {
// Two values a clerk would call the same: numbers by value, an empty text as null.
bool MesmoValor(const Value& a, const Value& b) {
  auto vazio = [](const Value& v) { return v.IsNull() || (v.IsText() && v.AsString().empty()); };
  if (vazio(a) || vazio(b)) return vazio(a) && vazio(b);
  if (a.IsNumber() && b.IsNumber()) return a.AsFloat() == b.AsFloat();
  return a == b;
}
}  // namespace

// Compares contents, unlike modified_. A value typed and then put back gives false here, while
// modified_ stays true. Calculated fields are ignored.
bool DataSet::RecordChanged() const {
  const std::vector<Value>* inicio = nullptr;
  if (state_ == DataSetState::Edit && CurrentRow()) inicio = &CurrentRow()->cur;
  else if (state_ == DataSetState::Insert) inicio = &insertStart_;
  if (!inicio) return false;
  const Value nada;
  for (const Field* f : fields_) {
    if (f->kind_ != FieldKind::Data) continue;
    const auto i = static_cast<size_t>(f->index_);
    if (!MesmoValor(i < buf_.size() ? buf_[i] : nada, i < inicio->size() ? (*inicio)[i] : nada)) return true;
  }
  return false;
}

void DataSet::UpdateRecord() {
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
  Notify(DataEvent::UpdateRecord);
}

void DataSet::CheckBrowseMode() {
  CheckActive();
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
  // Comes before the look at modified_, because sources answering the event may still set fields.
  UpdateRecord();
  if (modified_) Post();
  else Cancel();
}

std::vector<Value> DataSet::OldValuesOf(const Row& r) const {
  if (r.status == UpdateStatus::Inserted) return std::vector<Value>(r.cur.size());
  return r.old.empty() ? r.cur : r.old;
}

void DataSet::Post() {
  CheckActive();
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
  UpdateRecord();
  if (BeforePost) BeforePost(*this);
  // Text of length zero counts as not filled in. Raising here leaves the state and the buffer as
  // they are, so the record can be corrected and posted again.
  for (Field* f : fields_)
    if (f->Required && f->kind_ == FieldKind::Data &&
        (buf_[static_cast<size_t>(f->index_)].IsNull() ||
         (buf_[static_cast<size_t>(f->index_)].IsText() && buf_[static_cast<size_t>(f->index_)].AsString().empty())))
      throw DataSetError("O campo \"" + f->DisplayLabel() + "\" precisa ser preenchido.");
  const bool inserting = state_ == DataSetState::Insert;
  if (inserting) {
    Row row;
    row.cur = buf_;
    row.id = nextRowId_++;
    if (cachedUpdates_) {
      row.status = UpdateStatus::Inserted;
    } else {
      // The write comes before any change to rows_. If it raises, the dataset is still in Insert
      // with its buffer whole.
      WriteRow(UpdateKind::Insert, buf_, std::vector<Value>(buf_.size()));
    }
    CalcFields(row.cur);
    // Handlers run since the insert began may have changed the number of rows, so the position is
    // held within them.
    const int pos = std::clamp(insertPos_, 0, static_cast<int>(rows_.size()));
    rows_.insert(rows_.begin() + pos, std::move(row));
    cur_ = pos;
  } else {
    Row& row = *CurrentRow();
    if (cachedUpdates_) {
      // Only the first cached change saves the old values, so that after several posts old still
      // holds what the database has. A row that is itself new stays Inserted, as there is nothing
      // in the database to modify.
      if (row.cur != buf_ && row.status == UpdateStatus::Unmodified) {
        row.old = row.cur;
        row.status = UpdateStatus::Modified;
      }
    } else if (row.cur != buf_) {
      WriteRow(UpdateKind::Modify, buf_, row.cur);
    }
    row.cur = buf_;
    CalcFields(row.cur);
  }
  buf_.clear();
  bufChanged_.clear();
  modified_ = false;
  bof_ = eof_ = false;
  SetState(DataSetState::Browse);
  Notify(DataEvent::DataSetChanged);
  if (AfterPost) AfterPost(*this);
}

void DataSet::Cancel() {
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
  const bool inserting = state_ == DataSetState::Insert;
  if (BeforeCancel) BeforeCancel(*this);
  buf_.clear();
  bufChanged_.clear();
  modified_ = false;
  SetState(DataSetState::Browse);
  // BeginInsert leaves the end flags alone, but handlers may have changed the rows; with none left
  // both flags must hold.
  if (rows_.empty()) bof_ = eof_ = true;
  Notify(DataEvent::DataSetChanged);
  if (AfterCancel) AfterCancel(*this);
  // Leaving an insert shows another record again, which counts as a scroll. Leaving an edit stays
  // on the same one.
  if (inserting && AfterScroll) AfterScroll(*this);
}

void DataSet::Delete() {
  CheckActive();
  // A record not yet posted exists only in the buffer, so deleting it means cancelling it.
  if (state_ == DataSetState::Insert) {
    Cancel();
    return;
  }
  if (rows_.empty()) throw DataSetError(Prefix() + "Não há registro para esta operação.");
  if (!CanModify()) throw DataSetError(Prefix() + "Estes dados são somente para consulta e não podem ser alterados.");
  if (BeforeDelete) BeforeDelete(*this);
  if (BeforeScroll) BeforeScroll(*this);
  Row& row = *CurrentRow();
  if (cachedUpdates_) {
    // A row inserted under cached updates and never applied just disappears. Any other is kept
    // with its position and its database values, which both ApplyUpdates and CancelUpdates need.
    if (row.status != UpdateStatus::Inserted) {
      DeletedRow d{row, cur_};
      if (d.row.old.empty()) d.row.old = d.row.cur;
      d.row.status = UpdateStatus::Deleted;
      deleted_.push_back(std::move(d));
    }
  } else {
    // Written before the row leaves rows_, so a refused delete keeps it on the screen.
    WriteRow(UpdateKind::Delete, row.cur, row.cur);
  }
  rows_.erase(rows_.begin() + cur_);
  buf_.clear();
  bufChanged_.clear();
  modified_ = false;
  state_ = DataSetState::Browse;
  // The row after the deleted one moves up and becomes current. If the last of 3 rows goes, index
  // 2 becomes 1; with no rows left it becomes -1.
  if (cur_ >= static_cast<int>(rows_.size())) cur_ = static_cast<int>(rows_.size()) - 1;
  bof_ = eof_ = rows_.empty();
  Notify(DataEvent::DataSetChanged);
  if (AfterDelete) AfterDelete(*this);
  if (AfterScroll) AfterScroll(*this);
}

void DataSet::WriteRow(UpdateKind kind, const std::vector<Value>& newValues, const std::vector<Value>& oldValues) {
  ApplyRow(kind, newValues, oldValues);
}

void DataSet::ApplyRow(UpdateKind kind, const std::vector<Value>& newValues, const std::vector<Value>& oldValues) {
  // An in-memory table without an update object keeps its changes to itself, and that is no error;
  // a query must have somewhere to write them.
  if (!updateObject_) {
    if (InMemory()) return;
    throw DataSetError(Prefix() + "No update object to write the changes");
  }
  updateObject_->Apply(kind, *this, newValues, oldValues);
}

// For bulk loading: no Before or After events, no notification and no write to the update object.
// Values are coerced to their fields and calculated fields are worked out. The caller tells the
// screen when it is done.
void DataSet::AppendRawRow(std::vector<Value> values) {
  values.resize(fields_.size());
  for (size_t i = 0; i < fields_.size(); ++i) values[i] = fields_[i]->Coerce(values[i]);
  Row row;
  row.cur = std::move(values);
  row.id = nextRowId_++;
  CalcFields(row.cur);
  rows_.push_back(std::move(row));
  if (cur_ < 0) cur_ = 0;
  eof_ = bof_ = false;
}

// --- cached updates --------------------------------------------------------------------

void DataSet::SetCachedUpdates(bool on) {
  if (on == cachedUpdates_) return;
  // Turning the mode off drops the pending changes; it does not write them.
  if (!on && Active() && UpdatesPending()) CancelUpdates();
  cachedUpdates_ = on;
}

void DataSet::SetUpdateObject(UpdateSQL* u) {
  if (updateObject_ && updateObject_->dataSet_ == this) updateObject_->dataSet_ = nullptr;
  updateObject_ = u;
  if (u) u->dataSet_ = this;
}

bool DataSet::UpdatesPending() const {
  if (!deleted_.empty()) return true;
  for (const auto& r : rows_)
    if (r.status != UpdateStatus::Unmodified) return true;
  return false;
}

// Deletes go first, so that a new row may take the key of a deleted one. The marks on the rows are
// left alone: the caller decides with CommitUpdates or CancelUpdates, once it knows how its
// transaction ended.
void DataSet::ApplyUpdates() {
  CheckActive();
  CheckBrowse();
  if (!cachedUpdates_) throw DataSetError(Prefix() + "Cached updates not enabled");
  for (const auto& d : deleted_) ApplyRow(UpdateKind::Delete, d.row.old, d.row.old);
  for (const auto& r : rows_) {
    if (r.status == UpdateStatus::Modified) ApplyRow(UpdateKind::Modify, r.cur, r.old);
    else if (r.status == UpdateStatus::Inserted) ApplyRow(UpdateKind::Insert, r.cur, std::vector<Value>(r.cur.size()));
  }
}

// Touches memory only. The present values become the ones later changes are compared with; nothing
// is committed in the database.
void DataSet::CommitUpdates() {
  for (auto& r : rows_) {
    r.status = UpdateStatus::Unmodified;
    r.old.clear();
  }
  deleted_.clear();
}

void DataSet::ApplyOrCancelUpdates() {
  try {
    ApplyUpdates();
  } catch (...) {
    // Restores the rows in memory and passes the error on. What earlier rows already wrote is for
    // the caller's transaction to undo.
    CancelUpdates();
    throw;
  }
  CommitUpdates();
}

void DataSet::CancelUpdates() {
  if (!Active()) return;
  Cancel();
  const uint64_t currentId = CurrentRow() ? CurrentRow()->id : 0;
  // Last deleted, first restored, because each position was taken in the list as it stood then.
  // From A, B, C, deleting A and then B records 0 twice. Backwards, B returns at 0 and then A at
  // 0, which gives A, B, C; forwards would give B, A, C.
  for (auto it = deleted_.rbegin(); it != deleted_.rend(); ++it) {
    Row row = std::move(it->row);
    row.cur = row.old;
    row.old.clear();
    row.status = UpdateStatus::Unmodified;
    const int pos = std::clamp(it->position, 0, static_cast<int>(rows_.size()));
    rows_.insert(rows_.begin() + pos, std::move(row));
  }
  deleted_.clear();
  // Inserted rows go only now, since the positions above were counted with them in the list.
  std::erase_if(rows_, [](const Row& r) { return r.status == UpdateStatus::Inserted; });
  for (auto& r : rows_) {
    if (r.status == UpdateStatus::Modified) {
      r.cur = std::move(r.old);
      r.old.clear();
      r.status = UpdateStatus::Unmodified;
      CalcFields(r.cur);
    }
  }
  // Looks for the same row by its id, as its index may have changed. If it was an inserted row and
  // is gone, the first row becomes current.
  cur_ = rows_.empty() ? -1 : 0;
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].id == currentId) cur_ = static_cast<int>(i);
  bof_ = eof_ = rows_.empty();
  Notify(DataEvent::DataSetChanged);
}

// Undoes the current record alone; other changed rows and the deleted ones keep their pending
// state.
void DataSet::RevertRecord() {
  CheckActive();
  Cancel();
  Row* r = CurrentRow();
  if (!r) return;
  if (r->status == UpdateStatus::Inserted) {
    rows_.erase(rows_.begin() + cur_);
    if (cur_ >= static_cast<int>(rows_.size())) cur_ = static_cast<int>(rows_.size()) - 1;
    bof_ = eof_ = rows_.empty();
  } else if (r->status == UpdateStatus::Modified) {
    r->cur = std::move(r->old);
    r->old.clear();
    r->status = UpdateStatus::Unmodified;
  }
  Notify(DataEvent::DataSetChanged);
}

void DataSet::RefreshRecord(const std::vector<Value>& values) {
  CheckActive();
  CheckBrowse();
  Row* r = CurrentRow();
  if (!r) throw DataSetError(Prefix() + "Não há registro para esta operação.");
  // Works on a copy, so a value that does not convert or a failing handler leaves the row as it
  // was.
  std::vector<Value> cur = r->cur;
  size_t next = 0;
  // The values come in the order of the data fields, and calculated fields use none up. If there
  // are fewer values than fields, the remaining fields keep what they had.
  for (size_t i = 0; i < fields_.size() && next < values.size(); ++i) {
    if (fields_[i]->kind_ != FieldKind::Data) continue;
    cur[i] = fields_[i]->Coerce(values[next++]);
  }
  CalcFields(cur);
  r->cur = std::move(cur);
  r->old.clear();
  // The new values count as the database's own, so a cached change to this row is forgotten.
  r->status = UpdateStatus::Unmodified;
  Notify(DataEvent::DataSetChanged);
}

UpdateStatus DataSet::GetUpdateStatus() const {
  if (state_ == DataSetState::Insert) return UpdateStatus::Inserted;
  const Row* r = CurrentRow();
  return r ? r->status : UpdateStatus::Unmodified;
}

// --- search and bookmarks ------------------------------------------------------------------

namespace {
bool Matches(const Field& f, const Value& have, const Value& want, LocateOptions o) {
  bool wantNull = want.IsNull() || (want.IsText() && std::get<std::string>(want.raw()).empty());
  // A blank criterion finds only null values, even with PartialKey, where an empty prefix would
  // otherwise match every text.
  if (wantNull) return have.IsNull();
  if (have.IsNull()) return false;
  if (f.DataType() == FieldType::String || f.DataType() == FieldType::Memo || f.DataType() == FieldType::Unknown) {
    std::string a = have.AsString();
    std::string b = want.IsFloat() ? Value(want.AsFloat()).AsString() : want.AsString();
    if (o.CaseInsensitive) {
      a = Upper(a);
      b = Upper(b);
    }
    // PartialKey compares the beginning only: "MAR" finds "MARIA", but "MARIA" does not find
    // "MAR".
    return o.PartialKey ? a.compare(0, b.size(), b) == 0 : a == b;
  }
  if (f.DataType() == FieldType::Blob) return have == want;
  Value w;
  try {
    w = f.Coerce(want);
  } catch (const ConversionError&) {
    // A criterion that cannot be turned into the field's type matches nothing; it does not stop
    // the search with an error.
    return false;
  }
  if (w.IsNull()) return false;
  return have.AsFloat() == w.AsFloat();
}
}  // namespace

// Goes through the rows from the top and returns the first match or -1. A field without a column
// matches no row.
int DataSet::FindRow(const std::vector<Field*>& keys, const std::vector<Value>& values, LocateOptions o) const {
  if (keys.size() != values.size()) throw DataSetError(Prefix() + "Locate: the number of values differs from the number of fields");
  for (size_t r = 0; r < rows_.size(); ++r) {
    bool all = true;
    for (size_t k = 0; k < keys.size() && all; ++k) {
      const int i = keys[k]->index_;
      all = i >= 0 && Matches(*keys[k], rows_[r].cur[static_cast<size_t>(i)], values[k], o);
    }
    if (all) return static_cast<int>(r);
  }
  return -1;
}

bool DataSet::Locate(const std::string& keyFields, const std::vector<Value>& values, LocateOptions options) {
  CheckActive();
  CheckBrowse();
  const int idx = FindRow(GetFieldList(keyFields), values, options);
  // When nothing matches, the cursor stays and no scroll events run, though an edit in progress
  // has already been posted or cancelled.
  if (idx < 0) return false;
  DoScroll([&] {
    cur_ = idx;
    bof_ = eof_ = false;
  });
  return true;
}

bool DataSet::Locate(const std::string& keyField, const Value& value, LocateOptions options) {
  return Locate(keyField, std::vector<Value>{value}, options);
}

// Searches the stored rows without moving the cursor or ending an edit, so values still in the
// buffer are not seen. No match gives null.
Value DataSet::Lookup(const std::string& keyFields, const std::vector<Value>& values, const std::string& resultField) {
  CheckActive();
  const int idx = FindRow(GetFieldList(keyFields), values, {});
  if (idx < 0) return {};
  const Field& f = FieldByName(resultField);
  return rows_[static_cast<size_t>(idx)].cur[static_cast<size_t>(f.index_)];
}

Bookmark DataSet::BookmarkOf(int i) const {
  Bookmark b;
  const Row& r = rows_[static_cast<size_t>(i)];
  b.rowId = r.id;
  b.generation = generation_;
  b.recNo = i;
  bool anyKey = false;
  // With fields flagged as key, only those are kept. Without any, all data fields except blobs
  // identify the row.
  for (Field* f : fields_) anyKey |= (f->Flags & pfInKey) != 0;
  for (Field* f : fields_) {
    if (f->kind_ != FieldKind::Data) continue;
    if (anyKey ? (f->Flags & pfInKey) != 0 : !f->IsBlob()) {
      b.keyNames.push_back(f->name_);
      b.keyValues.push_back(r.cur[static_cast<size_t>(f->index_)]);
    }
  }
  return b;
}

Bookmark DataSet::GetBookmark() const {
  if (!Active() || !CurrentRow() || state_ == DataSetState::Insert) return {};
  return BookmarkOf(cur_);
}

namespace {
int FindBookmarkRow(const std::vector<Field*>& fields, const Bookmark& b, size_t count,
                    const std::function<const std::vector<Value>&(size_t)>& rowAt,
                    const std::function<uint64_t(size_t)>& idAt, uint64_t generation) {
  if (b.IsEmpty()) return -1;
  if (b.generation == generation) {
    // The row is usually where it was, so that place is tried before the whole list. Within one
    // opening the id decides: a deleted row is reported as gone, not replaced by one with equal
    // keys.
    if (static_cast<size_t>(b.recNo) < count && idAt(static_cast<size_t>(b.recNo)) == b.rowId) return b.recNo;
    for (size_t i = 0; i < count; ++i)
      if (idAt(i) == b.rowId) return static_cast<int>(i);
    return -1;
  }
  // Another opening: find the row by its key values, nearest to where it was.
  std::vector<int> idx;
  for (const auto& name : b.keyNames) {
    int found = -1;
    for (Field* f : fields)
      if (SameText(f->FieldName(), name)) found = f->Index();
    if (found < 0) return -1;
    idx.push_back(found);
  }
  int best = -1;
  for (size_t i = 0; i < count; ++i) {
    const auto& row = rowAt(i);
    bool all = true;
    for (size_t k = 0; k < idx.size() && all; ++k) all = row[static_cast<size_t>(idx[k])] == b.keyValues[k];
    // Several rows may share the key values. With matches at 2 and 9 and a former place of 7, the
    // distances are 5 and 2, so 9 is taken; on a tie the earlier row stays.
    if (all && (best < 0 || std::abs(static_cast<int>(i) - b.recNo) < std::abs(best - b.recNo))) best = static_cast<int>(i);
  }
  return best;
}
}  // namespace

bool DataSet::BookmarkValid(const Bookmark& b) const {
  if (!Active()) return false;
  return FindBookmarkRow(
             fields_, b, rows_.size(), [&](size_t i) -> const std::vector<Value>& { return rows_[i].cur; },
             [&](size_t i) { return rows_[i].id; }, generation_) >= 0;
}

void DataSet::GotoBookmark(const Bookmark& b) {
  CheckActive();
  CheckBrowse();
  const int idx = FindBookmarkRow(
      fields_, b, rows_.size(), [&](size_t i) -> const std::vector<Value>& { return rows_[i].cur; },
      [&](size_t i) { return rows_[i].id; }, generation_);
  if (idx < 0) throw DataSetError(Prefix() + "Record not found");
  DoScroll([&] {
    cur_ = idx;
    bof_ = eof_ = false;
  });
}

void DataSet::RefreshKeepingPosition() {
  // Taken before Close, which clears the rows it is built from. Close also drops an edit in
  // progress, so anything to be kept must be posted first.
  Bookmark b = GetBookmark();
  // Sources hear nothing of the closed state in between, only one DataSetChanged at the end. Both
  // ways out enable the controls again to keep the count balanced.
  DisableControls();
  try {
    Close();
    Open();
    // If the record no longer exists, the cursor stays on the first row, where Open put it.
    if (!IsEmpty() && BookmarkValid(b)) GotoBookmark(b);
  } catch (...) {
    EnableControls();
    throw;
  }
  EnableControls();
}

// ---------------------------------------------------------------------------
// MemTable

void MemTable::AddFieldDef(const std::string& name, FieldType type, int size) {
  defs_.push_back({Upper(name), type, size, {}, false});
}

void MemTable::InternalOpen(std::vector<Column>& columns, std::vector<std::vector<Value>>&) {
  if (defs_.empty()) {
    // Persistent fields stand for the structure when no definitions were given.
    for (auto& f : ownedFields_)
      if (f->kind_ == FieldKind::Data) defs_.push_back({f->name_, f->type_, f->size_, {}, false});
  }
  // Only the columns are filled in, so the table is empty after each opening.
  columns = defs_;
}

void MemTable::EmptyTable() {
  if (!Active()) return;
  // Reopening is what empties the table. The open and close events run, and bookmarks taken before
  // belong to another opening.
  Close();
  Open();
}

void MemTable::LoadFromDataSet(DataSet& source) {
  if (!source.Active()) throw DataSetError(Prefix() + "Cannot perform this operation on a closed dataset");
  // The source's structure is taken only when this table has none of its own; otherwise the
  // existing fields decide what is copied.
  if (defs_.empty()) {
    for (int i = 0; i < source.FieldCount(); ++i)
      if (source.Fields(i).Kind() == FieldKind::Data)
        AddFieldDef(source.Fields(i).FieldName(), source.Fields(i).DataType(), source.Fields(i).Size());
  }
  if (!Active()) Open();
  // Map this table's fields to the source's by name.
  std::vector<int> map;
  for (Field* f : fields_) {
    Field* s = source.FindField(f->FieldName());
    // -1 marks a field the source does not have; it stays null in the copied rows.
    map.push_back(s ? s->Index() : -1);
  }
  DisableControls();
  // Adds to the rows already present. EmptyTable comes first when the copy is to replace them.
  for (int r = 0; r < RawRowCount(source); ++r) {
    const auto& src = RawRow(source, r);
    std::vector<Value> values(fields_.size());
    for (size_t i = 0; i < map.size(); ++i)
      if (map[i] >= 0 && static_cast<size_t>(map[i]) < src.size()) values[i] = src[static_cast<size_t>(map[i])];
    AppendRawRow(std::move(values));
  }
  EnableControls();
  First();
}

// Pairs fields by index, whatever their names, up to the shorter list. A calculated target is
// skipped but still uses up its position, so the following fields stay aligned.
void CopyFieldsByPosition(const DataSet& from, DataSet& to) {
  const int n = std::min(from.FieldCount(), to.FieldCount());
  auto& src = const_cast<DataSet&>(from);
  for (int i = 0; i < n; ++i) {
    Field& t = to.Fields(i);
    if (t.Kind() != FieldKind::Data) continue;
    t.SetValue(src.Fields(i).Value());
  }
}

}  // namespace db
