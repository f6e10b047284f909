#include "platform/db/Database.h"

#include <algorithm>

#include "platform/db/DataSet.h"
#include "platform/db/StoredProc.h"

namespace db {

namespace {
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}
}  // namespace

// A screen made once may outlive the data module it was made on: its datasets are closed and let
// go here (bound again later, or failing with "Database not assigned"), instead of keeping a
// pointer to this object that they would unregister from once it is freed.
Database::~Database() {
  const std::vector<DataSetLink*> restantes = datasets_;
  for (DataSetLink* ds : restantes) {
    if (auto* d = dynamic_cast<DataSet*>(ds)) d->SetDatabase(nullptr);
    else if (auto* p = dynamic_cast<StoredProc*>(ds)) p->SetDatabase(nullptr);
  }
  datasets_.clear();
}

std::string Database::ParamValue(const std::string& name) const {
  const std::string want = Upper(name);
  for (const auto& line : params_) {
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (Upper(line.substr(0, eq)) == want) return line.substr(eq + 1);
  }
  return {};
}

void Database::AttachHandle(Connection* handle) {
  own_.reset();
  handle_ = handle;
}

void Database::DetachHandle() { handle_ = nullptr; }

Connection& Database::Session() {
  if (handle_) return *handle_;
  // A connection of our own, from the parameters: only before the host hands
  // over its session, or when the parameters name a server.
  const std::string target = ParamValue("SERVER NAME");
  std::unique_ptr<Connection> conn;
  if (Connection::IsServerTarget(target)) {
    conn = Connection::OpenServer(target, ParamValue("USER NAME"), ParamValue("PASSWORD"));
  } else {
    conn = Connection::OpenFile(target);
    conn->Login(ParamValue("USER NAME"), ParamValue("PASSWORD"));
  }
  own_ = std::move(conn);
  handle_ = own_.get();
  try {
    if (AfterConnect) AfterConnect(*this);
  } catch (...) {
    handle_ = nullptr;
    own_.reset();
    throw;
  }
  return *handle_;
}

void Database::CloseDataSets() {
  // Copy: closing a dataset may unregister others.
  auto copy = datasets_;
  for (DataSetLink* ds : copy)
    if (std::find(datasets_.begin(), datasets_.end(), ds) != datasets_.end()) ds->CloseDataSet();
}

void Database::Close() {
  CloseDataSets();
  if (own_) {
    handle_ = nullptr;
    own_.reset();
  }
}

void Database::RegisterDataSet(DataSetLink* ds) {
  if (std::find(datasets_.begin(), datasets_.end(), ds) == datasets_.end()) datasets_.push_back(ds);
}

void Database::UnregisterDataSet(DataSetLink* ds) { std::erase(datasets_, ds); }

}  // namespace db
