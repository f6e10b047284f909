#pragma once
// The record set the screens and routines work on: rows held in memory,
// fields by name and position, a current record, browse/edit/insert states
// with their events, bookmarks and Locate, and cached updates written through
// an update object. Query, MemTable and the in-memory "where 1 = 0" datasets
// all build on it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"

namespace db {

class UpdateSQL;

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum class UpdateKind { Modify, Insert, Delete };

struct LocateOptions {
  bool CaseInsensitive = false;
  bool PartialKey = false;
};

// A remembered record. Within one opening it names the very row; after the
// dataset was reopened it finds the row again by its key fields (pfInKey),
// or by all its values when no field is a key.
struct Bookmark {
  uint64_t rowId = 0;
  uint64_t generation = 0;
  int recNo = -1;
  std::vector<std::string> keyNames;
  std::vector<Value> keyValues;
  bool IsEmpty() const { return recNo < 0; }
};

class DataSet : public DataSetLink {
public:
  explicit DataSet(Database* database = nullptr);
  DataSet(const DataSet&) = delete;
  DataSet& operator=(const DataSet&) = delete;
  ~DataSet() override;

  // Component name, used in messages ("Q_Romaneio: Field 'X' not found").
  std::string Name;
  // Kept as data: the platform never looks a database up by name.
  std::string DatabaseName = "Data_Base";
  Database* GetDatabase() const { return database_; }
  void SetDatabase(Database* database);

  // --- open / close -----------------------------------------------------------
  void Open();
  void Close();
  bool Active() const { return state_ != DataSetState::Inactive; }
  void SetActive(bool a) { a ? Open() : Close(); }
  DataSetState State() const { return state_; }
  void CloseDataSet() override { Close(); }

  // --- fields -----------------------------------------------------------------
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  Field& Fields(int index);
  // By view: a name written in the code (FieldByName("SEQUENCIAL_PRODUTO")) makes no string.
  Field* FindField(std::string_view name) const;
  Field& FieldByName(std::string_view name) const;
  // Fields named in "A;B;C".
  std::vector<Field*> GetFieldList(const std::string& names) const;
  // A persistent field: declared before opening, it keeps its type, formats
  // and events across openings. Opening fails when the result lacks it.
  Field& AddField(const std::string& name, FieldType type, int size = 0);
  // A calculated field, filled by OnCalcFields.
  Field& AddCalculatedField(const std::string& name, FieldType type, int size = 0);

  // --- navigation -------------------------------------------------------------
  void First();
  void Last();
  void Next();
  void Prior();
  int MoveBy(int distance);
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty() const;
  int RecordCount() const;
  // 1-based number of the current record, 0 when none.
  int RecNo() const;
  void SetRecNo(int recNo);

  // --- editing ----------------------------------------------------------------
  void Edit();
  void Insert();
  void Append();
  void Post();
  void Cancel();
  void Delete();
  // Posts an edit that changed something, cancels one that did not.
  void CheckBrowseMode();
  // Lets bound controls write their pending text into the fields.
  void UpdateRecord();
  bool Modified() const { return modified_; }
  // Whether the record in edit or insert holds other data than it began with: an edit the
  // stored row, an insert the new record as its insert events left it (their defaults are no
  // change). Numbers compare by value and an empty text as null; a field written again with
  // what it held is no change (Modified() counts every write). False in any other state.
  bool RecordChanged() const;
  bool CanModify() const;
  bool ReadOnly = false;

  // --- search -----------------------------------------------------------------
  // Exact match on the fields named in "A;B" (numbers compare as numbers,
  // null matches null); moves to the first match and returns true.
  bool Locate(const std::string& keyFields, const std::vector<Value>& values, LocateOptions options = {});
  bool Locate(const std::string& keyField, const Value& value, LocateOptions options = {});
  // The result field of the first match, null when none; the position stays.
  Value Lookup(const std::string& keyFields, const std::vector<Value>& values, const std::string& resultField);

  // --- bookmarks --------------------------------------------------------------
  Bookmark GetBookmark() const;
  bool BookmarkValid(const Bookmark& b) const;
  void GotoBookmark(const Bookmark& b);
  void FreeBookmark(Bookmark& b) { b = Bookmark(); }
  // Close and open again, back on the record that was current when it is still there.
  void RefreshKeepingPosition();

  // --- controls -----------------------------------------------------------------
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return disableCount_ > 0; }

  // --- cached updates ------------------------------------------------------------
  bool CachedUpdates() const { return cachedUpdates_; }
  void SetCachedUpdates(bool on);
  UpdateSQL* UpdateObject() const { return updateObject_; }
  void SetUpdateObject(UpdateSQL* u);
  bool UpdatesPending() const;
  // Writes every cached change through the update object (deletions first,
  // then changes and new rows in row order). The cache stays as it is until
  // CommitUpdates, so a failed apply can be rolled back and tried again.
  void ApplyUpdates();
  // Marks the cached changes as written.
  void CommitUpdates();
  // Drops every cached change: changed rows get their read values back,
  // new rows go away and deleted rows return.
  void CancelUpdates();
  // ApplyUpdates then CommitUpdates; a failed apply drops the cached changes
  // (the row the user removed comes back) before the error goes on.
  void ApplyOrCancelUpdates();
  // Drops the cached change of the current row.
  void RevertRecord();
  // Gives the current row the values just read from the database (by
  // position over the data fields) and marks that row as written; the
  // cached changes of other rows stay pending. Browse state only.
  void RefreshRecord(const std::vector<Value>& values);
  UpdateStatus GetUpdateStatus() const;

  // --- events -------------------------------------------------------------------
  using Event = std::function<void(DataSet&)>;
  Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
  Event BeforePost, AfterPost, BeforeCancel, AfterCancel;
  Event BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
  Event OnNewRecord, OnCalcFields;

  // --- for data sources, fields and descendants ----------------------------------
  const Value& GetFieldValue(const Field& f) const {
    // The common case inline: a browsed row, no calculation running.
    if (!calcTarget_ && state_ == DataSetState::Browse && cur_ >= 0 && static_cast<size_t>(cur_) < rows_.size()) {
      const auto& vals = rows_[static_cast<size_t>(cur_)].cur;
      const int i = f.Index();
      if (i >= 0 && static_cast<size_t>(i) < vals.size()) return vals[static_cast<size_t>(i)];
    }
    return GetFieldValueSlow(f);
  }
  Value GetOldFieldValue(const Field& f) const;
  bool FieldModified(const Field& f) const;
  void SetFieldValue(Field& f, const Value& v);
  void AddDataSource(DataSource* s);
  void RemoveDataSource(DataSource* s);

  // Runs the update object's statement for one row (used by ApplyUpdates and
  // by posts without cached updates).
  void ApplyRow(UpdateKind kind, const std::vector<Value>& newValues, const std::vector<Value>& oldValues);

protected:
  struct Column {
    std::string name;  // upper-case
    FieldType type;
    int size = 0;
    std::string origin;  // "TABLE.COLUMN" of a plain table column
    bool notNull = false;
  };
  struct Row {
    std::vector<Value> cur;
    std::vector<Value> old;  // empty while unchanged
    UpdateStatus status = UpdateStatus::Unmodified;
    uint64_t id = 0;
  };

  // Fills the columns and rows of a new opening.
  virtual void InternalOpen(std::vector<Column>& columns, std::vector<std::vector<Value>>& rows) = 0;
  virtual void InternalClose() {}
  // Whether posts without an update object stay in memory (memory tables).
  virtual bool InMemory() const { return false; }
  // Database work for a post or delete without cached updates.
  virtual void WriteRow(UpdateKind kind, const std::vector<Value>& newValues, const std::vector<Value>& oldValues);

  void Notify(DataEvent event, Field* field = nullptr);
  Connection& Session();
  // Raw access for copying between datasets without moving their cursors.
  static int RawRowCount(const DataSet& ds) { return static_cast<int>(ds.rows_.size()); }
  static const std::vector<Value>& RawRow(const DataSet& ds, int i) { return ds.rows_.at(static_cast<size_t>(i)).cur; }
  void AppendRawRow(std::vector<Value> values);
  std::string Prefix() const { return Name.empty() ? std::string() : Name + ": "; }

  // Keeps Field objects alive for callers that hold pointers across openings.
  std::vector<std::unique_ptr<Field>> ownedFields_;
  std::vector<Field*> fields_;

private:
  void CheckActive() const;
  void CheckBrowse();
  void BeginInsert(bool atEnd);
  void BindFields(std::vector<Column>& columns, std::vector<std::vector<Value>>& rows);
  // A row of a new opening in the bound fields' storage form.
  void NormalizeRow(std::vector<Value>& row) const;
  // The bound fields by name, for FindField: open addressing on a hash of the
  // name in SqlNameKey's spelling (no copy of the name), the first field of
  // each name; built when the fields are bound.
  struct FieldSlot {
    uint64_t hash = 0;
    Field* field = nullptr;
  };
  std::vector<FieldSlot> fieldIndex_;
  void IndexFields();
  size_t dataCount_ = 0;  // data fields of the opening (calculated ones follow)
  // The column names the fields were last bound to, and how many fields the dataset owned then.
  std::vector<std::string> boundColumnNames_;
  size_t boundOwnedCount_ = static_cast<size_t>(-1);
  bool SameColumnsAsBound(const std::vector<Column>& columns) const;
  Row* CurrentRow();
  const Row* CurrentRow() const;
  const std::vector<Value>* CurrentValues() const;
  const Value& GetFieldValueSlow(const Field& f) const;
  void DoScroll(const std::function<void()>& move);
  int FindRow(const std::vector<Field*>& keys, const std::vector<Value>& values, LocateOptions o) const;
  void CalcFields(std::vector<Value>& values);
  void SetState(DataSetState s);
  std::vector<Value> OldValuesOf(const Row& r) const;
  Bookmark BookmarkOf(int rowIndex) const;

  Database* database_ = nullptr;
  DataSetState state_ = DataSetState::Inactive;
  std::vector<Row> rows_;
  struct DeletedRow {
    Row row;
    int position;
  };
  std::vector<DeletedRow> deleted_;
  int cur_ = -1;
  bool bof_ = true;
  bool eof_ = true;
  std::vector<Value> buf_;         // record being edited or inserted
  std::vector<bool> bufChanged_;
  std::vector<Value> insertStart_;  // the new record as the insert events left it
  int insertPos_ = -1;
  bool modified_ = false;
  bool cachedUpdates_ = false;
  UpdateSQL* updateObject_ = nullptr;
  uint64_t nextRowId_ = 1;
  uint64_t generation_ = 0;
  static uint64_t generationCounter_;
  std::vector<Value>* calcTarget_ = nullptr;
  int disableCount_ = 0;
  bool pendingChange_ = false;
  bool registered_ = false;
  std::vector<DataSource*> sources_;
  friend class UpdateSQL;
};

// A memory table with the columns it is given (FieldDefs), editable in memory.
class MemTable : public DataSet {
public:
  MemTable() : DataSet(nullptr) {}
  void AddFieldDef(const std::string& name, FieldType type, int size = 0);
  void ClearFieldDefs() { defs_.clear(); }
  // Empties the table, keeping it open.
  void EmptyTable();
  // Takes the structure (when it has none) and the rows of another dataset, by field name.
  void LoadFromDataSet(DataSet& source);

protected:
  void InternalOpen(std::vector<Column>& columns, std::vector<std::vector<Value>>& rows) override;
  bool InMemory() const override { return true; }

private:
  std::vector<Column> defs_;
};

// Copies the current record of from into the current record of to, field by
// position (as far as both have fields); to must be in edit or insert.
void CopyFieldsByPosition(const DataSet& from, DataSet& to);

// Oracle's declared column type to the field type: NUMBER -> Float,
// INTEGER -> Integer, VARCHAR2 -> String, DATE -> DateTime, CLOB -> Memo, BLOB -> Blob.
FieldType FieldTypeFromDeclared(const std::string& declType);
// The length of a text column ("VARCHAR2(40)" -> 40), 0 otherwise.
int SizeFromDeclared(const std::string& declType);

}  // namespace db
