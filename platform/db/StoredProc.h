#pragma once
// A stored-procedure call on the routine registry: the caller declares the
// parameters (in, in-out, out, and a result for functions) and ExecProc runs
// "BEGIN name(:p1, :p2, ...); END;" on the database's session, reading the
// in-out and out values back into the parameters.
#include <string>

#include "platform/db/Database.h"
#include "platform/db/Params.h"

namespace db {

class StoredProc : public DataSetLink {
public:
  explicit StoredProc(Database* database = nullptr);
  StoredProc(const StoredProc&) = delete;
  StoredProc& operator=(const StoredProc&) = delete;
  ~StoredProc() override;

  std::string Name;
  std::string DatabaseName = "Data_Base";
  Database* GetDatabase() const { return database_; }
  void SetDatabase(Database* database);

  // Qualified name, as "TALVO_VEN.ATUALIZA_HIST_CREDITO_CLIENTE".
  std::string StoredProcName;
  QueryParams& Params() { return params_; }
  const QueryParams& Params() const { return params_; }
  int ParamCount() const { return params_.Count(); }
  QueryParam& ParamByName(const std::string& name) { return params_.ParamByName(name); }

  // Checks that the routine exists.
  void Prepare();
  void UnPrepare() { prepared_ = false; }
  bool Prepared() const { return prepared_; }
  void ExecProc();

  void CloseDataSet() override { prepared_ = false; }

  // The block ExecProc runs, arguments in declaration order.
  std::string CallText() const;

private:
  Database* database_ = nullptr;
  QueryParams params_;
  bool prepared_ = false;
};

}  // namespace db
