#include "platform/db/UpdateSQL.h"

#include <cctype>

#include "platform/db/DataSet.h"

namespace db {

UpdateSQL::~UpdateSQL() {
  if (dataSet_ && dataSet_->UpdateObject() == this) dataSet_->updateObject_ = nullptr;
}

SqlText& UpdateSQL::SQL(UpdateKind kind) {
  switch (kind) {
    case UpdateKind::Modify: return ModifySQL;
    case UpdateKind::Insert: return InsertSQL;
    case UpdateKind::Delete: return DeleteSQL;
  }
  return ModifySQL;
}

namespace {
std::string Upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
bool IsBlock(const std::string& sql) {
  size_t b = sql.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return false;
  std::string head = Upper(sql.substr(b, 7));
  return head.rfind("BEGIN", 0) == 0 || head.rfind("DECLARE", 0) == 0;
}
}  // namespace

const UpdateSQL::Parsed& UpdateSQL::ParsedFor(UpdateKind kind) {
  Parsed& p = parsed_[kind == UpdateKind::Modify ? 0 : kind == UpdateKind::Insert ? 1 : 2];
  std::string text = SQL(kind).Text();
  if (text == p.text && !text.empty()) return p;
  p = Parsed{};
  p.commentOnly = IsCommentOnlySql(text);
  p.block = IsBlock(text);
  if (!p.commentOnly) {
    p.names = ParseSqlParamNames(text);
    for (const std::string& name : p.names) p.upperNames.push_back(Upper(name));
    p.serverText = ServerSqlText(text);
  }
  p.text = std::move(text);
  return p;
}

void UpdateSQL::Apply(UpdateKind kind, DataSet& ds, const std::vector<Value>& newValues,
                      const std::vector<Value>& oldValues) {
  const Parsed& parsed = ParsedFor(kind);
  if (parsed.text.find_first_not_of(" \t\r\n") == std::string::npos) throw DataSetError("No SQL statement available");
  if (parsed.commentOnly) return;
  Params params;
  params.reserve(parsed.names.size());
  for (size_t n = 0; n < parsed.names.size(); ++n) {
    const std::string& name = parsed.names[n];
    const std::string& up = parsed.upperNames[n];
    Value v;
    if (Field* f = ds.FindField(up); f && f->Index() >= 0 && f->Index() < static_cast<int>(newValues.size())) {
      v = newValues[static_cast<size_t>(f->Index())];
    } else if (up.rfind("OLD_", 0) == 0) {
      if (Field* o = ds.FindField(up.substr(4)); o && o->Index() >= 0 && o->Index() < static_cast<int>(oldValues.size()))
        v = oldValues[static_cast<size_t>(o->Index())];
    }
    params.push_back({name, std::move(v)});
  }
  Database* database = ds.GetDatabase();
  if (!database) throw DataSetError("Database not assigned");
  // A statement that finds other than one row is refused and undone first,
  // so the transaction keeps only what the caller saw succeed.
  Connection& session = database->Session();
  Connection::StatementScope statement(session);
  int rows = session.Execute(parsed.serverText, params);
  if (rows != 1 && !parsed.block) throw DataSetError("Update failed");
  statement.Release();
}

void UpdateSQL::Apply(UpdateKind kind) {
  if (!dataSet_) throw DataSetError("Update object has no dataset");
  DataSet& ds = *dataSet_;
  std::vector<Value> cur, old;
  for (int i = 0; i < ds.FieldCount(); ++i) {
    cur.push_back(ds.Fields(i).Value());
    old.push_back(ds.Fields(i).OldValue());
  }
  Apply(kind, ds, cur, old);
}

}  // namespace db
