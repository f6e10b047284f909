#include "platform/db/StoredProc.h"

#include "platform/db/DbError.h"
#include "platform/db/Routines.h"

namespace db {

StoredProc::StoredProc(Database* database) { SetDatabase(database); }

StoredProc::~StoredProc() {
  if (database_) database_->UnregisterDataSet(this);
}

void StoredProc::SetDatabase(Database* database) {
  if (database_ == database) return;
  if (database_) database_->UnregisterDataSet(this);
  database_ = database;
  prepared_ = false;
  if (database_) {
    database_->RegisterDataSet(this);
    DatabaseName = database_->DatabaseName();
  }
}

std::string StoredProc::CallText() const {
  std::string call;
  std::string result;
  bool first = true;
  for (const auto& p : params_) {
    if (p.Direction() == ParamDirection::Result) {
      result = ":" + p.Name() + " := ";
      continue;
    }
    call += first ? "" : ", ";
    call += ":" + p.Name();
    first = false;
  }
  return "BEGIN " + result + StoredProcName + (first ? std::string() : "(" + call + ")") + "; END;";
}

void StoredProc::Prepare() {
  if (StoredProcName.empty()) throw DataSetError("StoredProcName not set");
  if (!FindRoutine(StoredProcName))
    throw DbError(ora::RoutineNotFound, "PLS-00201: identifier '" + StoredProcName + "' must be declared");
  prepared_ = true;
}

void StoredProc::ExecProc() {
  if (!database_) throw DataSetError((Name.empty() ? std::string() : Name + ": ") + "Database not assigned");
  if (!prepared_) Prepare();
  ::db::Params bind = params_.ToBindParams();
  database_->Session().Execute(CallText(), bind);
  params_.ReadBack(bind);
}

}  // namespace db
