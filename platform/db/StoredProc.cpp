#include "platform/db/StoredProc.h"

#include "platform/db/DbError.h"
#include "platform/db/Routines.h"

#include <cctype>

namespace db {

namespace {
std::string UpperName(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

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
  const Routine* routine = FindRoutine(StoredProcName);
  if (routine && routine->kind == RoutineKind::Table) {
    // A table function called as a procedure: the inputs in order, the outputs
    // take the first row's columns of their names (null without a row).
    std::string sql = "SELECT * FROM TABLE(" + StoredProcName + "(";
    ::db::Params bind;
    for (const auto& p : params_) {
      if (p.Direction() != ParamDirection::Input && p.Direction() != ParamDirection::InputOutput) continue;
      sql += std::string(bind.empty() ? "" : ", ") + ":" + p.Name();
      bind.push_back(Param{p.Name(), p.BindValue(), p.DataType() == FieldType::DateTime || p.DataType() == FieldType::Date});
    }
    sql += "))";
    Statement st = database_->Session().Prepare(sql);
    st.BindAll(bind);
    const bool row = st.Step();
    for (auto& p : params_) {
      if (p.Direction() == ParamDirection::Input) continue;
      Value v;
      if (row)
        for (int i = 0; i < st.ColumnCount(); ++i)
          if (UpperName(st.ColumnName(i)) == UpperName(p.Name())) v = st.Column(i);
      p.SetValue(v);
    }
    return;
  }
  ::db::Params bind = params_.ToBindParams();
  database_->Session().Execute(CallText(), bind);
  params_.ReadBack(bind);
}

}  // namespace db
