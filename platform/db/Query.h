#pragma once
// The query of the screens and routines: SQL as a list of lines with ":name"
// parameters, opened into a dataset or executed, optionally the detail of a
// master dataset whose current row fills the parameters it has not been given.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/ReadOnlyGuard.h"
#include "platform/db/SqlText.h"

namespace db {

class Query : public DataSet {
public:
  explicit Query(Database* database = nullptr);
  ~Query() override;

  // Changing the SQL closes the query and re-reads its parameters; values of
  // parameters that keep their name are kept.
  SqlText& SQL() { return sql_; }
  const SqlText& SQL() const { return sql_; }
  QueryParams& Params() { return params_; }
  const QueryParams& Params() const { return params_; }
  int ParamCount() const { return params_.Count(); }
  QueryParam& ParamByName(const std::string& name) { return params_.ParamByName(name); }
  // When false, the SQL is not scanned for parameters (the list is kept as given).
  bool ParamCheck = true;

  // Runs a statement that returns no rows (or an anonymous block, whose
  // in-out parameters are read back).
  void ExecSQL();
  // Checks the statement against the database without running it.
  void Prepare();
  void UnPrepare() { prepared_ = false; }
  bool Prepared() const { return prepared_; }
  // Rows touched by the last ExecSQL, -1 before any.
  int RowsAffected() const { return rowsAffected_; }

  // For SQL that holds text a user typed: Open, ExecSQL and Prepare prepare
  // the statement under the policy, and what it does not allow is refused
  // (ORA-01031). Kept until cleared, whatever the SQL becomes.
  void SetReadPolicy(ReadPolicy policy) { readPolicy_ = std::move(policy); }
  void ClearReadPolicy() { readPolicy_ = ReadPolicy{}; }
  const ReadPolicy& GetReadPolicy() const { return readPolicy_; }
  // The policy of a statement the screen wrote itself (the schemas it reads,
  // the functions it calls), to guard what a user adds to it.
  ReadPolicy ReadPolicyOf(const std::string& sql);

  // Master of a detail query.
  DataSource* GetDataSource() const { return masterLink_.GetDataSource(); }
  void SetDataSource(DataSource* master) { masterLink_.SetDataSource(master); }

protected:
  void InternalOpen(std::vector<Column>& columns, std::vector<std::vector<Value>>& rows) override;

private:
  class MasterLink : public DataLink {
  public:
    explicit MasterLink(Query& q) : q_(q) {}
    void OnDataEvent(DataEvent event, Field* field) override;

  private:
    Query& q_;
  };
  // The columns of a result as the dataset takes them (names, field types, origins).
  static std::vector<Column> Columns(const std::string& text, const Statement::Description& description);
  void SqlChanged();
  std::string StatementText() const;
  // Unbound parameters from the master's current row; true when any changed.
  bool ParamsFromMaster();
  void MasterChanged();

  SqlText sql_;
  QueryParams params_;
  int rowsAffected_ = -1;
  bool prepared_ = false;
  ReadPolicy readPolicy_;
  MasterLink masterLink_{*this};
  // The last opening's description and the columns built from it.
  std::shared_ptr<const Statement::Description> described_;
  std::string describedText_;
  std::vector<Column> describedColumns_;
};

}  // namespace db
