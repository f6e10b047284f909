#pragma once
// The update object of a cached dataset: the modify, insert and delete
// statements that write one row. In them ":FIELD" is the row's new value and
// ":OLD_FIELD" the value it was read with. A statement made only of comments
// writes nothing (rows of in-memory datasets are changed in the cache only).
#include <string>
#include <vector>

#include "platform/db/SqlText.h"
#include "platform/db/Value.h"

namespace db {

class DataSet;
enum class UpdateKind;

class UpdateSQL {
public:
  UpdateSQL() = default;
  UpdateSQL(const UpdateSQL&) = delete;
  UpdateSQL& operator=(const UpdateSQL&) = delete;
  ~UpdateSQL();

  std::string Name;
  SqlText ModifySQL;
  SqlText InsertSQL;
  SqlText DeleteSQL;
  SqlText& SQL(UpdateKind kind);

  // The dataset whose update object this is (set by DataSet::SetUpdateObject).
  DataSet* GetDataSet() const { return dataSet_; }

  // Writes one row on the dataset's database. Raises "No SQL statement
  // available" for an empty statement and "Update failed" when the statement
  // does not touch exactly one row (the row changed or vanished meanwhile).
  void Apply(UpdateKind kind, DataSet& ds, const std::vector<Value>& newValues, const std::vector<Value>& oldValues);
  // Writes the current record of the dataset.
  void Apply(UpdateKind kind);

private:
  friend class DataSet;
  DataSet* dataSet_ = nullptr;
  // What a statement's text gives, kept per kind while the text stays the same:
  // a cached dataset writes its rows one after another with the same statement.
  struct Parsed {
    std::string text;
    bool commentOnly = false;
    bool block = false;
    std::vector<std::string> names;  // the parameters as written, each with its upper-case form
    std::vector<std::string> upperNames;
    std::string serverText;
  };
  Parsed parsed_[3];
  const Parsed& ParsedFor(UpdateKind kind);
};

}  // namespace db
