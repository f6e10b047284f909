#pragma once
// The database object of a library's data module (Database1, "Data_Base"):
// a parameter list of NAME=value lines, the host's session handle attached
// to it, transactions on that session, and the datasets that work through it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Connection.h"

namespace db {

// Anything that must be closed when the database object is closed or re-attached
// (the datasets of every screen). Registered by the dataset itself.
class DataSetLink {
public:
  virtual ~DataSetLink() = default;
  virtual void CloseDataSet() = 0;
};

class Database {
public:
  explicit Database(std::string name = "Data_Base") : name_(std::move(name)) {}
  ~Database();

  const std::string& DatabaseName() const { return name_; }

  // Connection parameters, one "NAME=value" line each.
  std::vector<std::string>& Params() { return params_; }
  const std::vector<std::string>& Params() const { return params_; }
  void SetParams(std::vector<std::string> lines) { params_ = std::move(lines); }
  // The value of NAME in the parameter list, "" when missing (names match ignoring case).
  std::string ParamValue(const std::string& name) const;

  // The host's session. Attaching never runs the after-connect steps and the
  // database object never closes an attached handle.
  void AttachHandle(Connection* handle);
  void DetachHandle();
  Connection* Handle() const { return handle_; }
  bool Connected() const { return handle_ != nullptr; }

  // The session datasets work on. Without an attached handle the object opens
  // a connection of its own from its parameters ("SERVER NAME" = database file,
  // "USER NAME", "PASSWORD") and runs AfterConnect on it.
  Connection& Session();
  // Closes every registered dataset and drops a connection the object opened itself.
  void Close();
  void CloseDataSets();

  std::function<void(Database&)> AfterConnect;

  bool InTransaction() const { return handle_ && handle_->InTransaction(); }
  void StartTransaction() { Session().StartTransaction(); }
  void Commit() { Session().Commit(); }
  void Rollback() { Session().Rollback(); }

  void RegisterDataSet(DataSetLink* ds);
  void UnregisterDataSet(DataSetLink* ds);

private:
  std::string name_;
  std::vector<std::string> params_;
  Connection* handle_ = nullptr;
  std::unique_ptr<Connection> own_;
  std::vector<DataSetLink*> datasets_;
};

}  // namespace db
