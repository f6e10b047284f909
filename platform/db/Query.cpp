/*
 * Runs SQL text held as editable lines, either opened into a dataset's rows or executed for its
 * effect. Editing the text closes the dataset and rebuilds the parameter list. Opening and
 * executing both go through StatementText, then fill unbound parameters from the master's current
 * row, then bind. Master events come in through the link and reopen an open detail only when a
 * parameter really changed.
 */
#include "platform/db/Query.h"

#include <algorithm>
#include <cctype>

#include "platform/db/SqlTokenizer.h"

namespace db {

namespace {
std::string Upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

Query::Query(Database* database) : DataSet(database) {
  sql_.OnChange = [this] { SqlChanged(); };
}

Query::~Query() { masterLink_.SetDataSource(nullptr); }

// Prepared state is dropped even when ParamCheck is off. The new list holds just the names found
// in the new text, so a parameter that disappears from the SQL loses its value.
void Query::SqlChanged() {
  if (Active()) Close();
  prepared_ = false;
  if (!ParamCheck) return;
  QueryParams fresh;
  for (const auto& name : ParseSqlParamNames(sql_.Text())) fresh.CreateParam(FieldType::Unknown, name);
  fresh.AssignValues(params_);
  params_ = std::move(fresh);
}

std::string Query::StatementText() const {
  std::string text = sql_.Text();
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) throw DataSetError(Prefix() + "No SQL statement available");
  return ServerSqlText(text);
}

bool Query::ParamsFromMaster() {
  DataSet* master = masterLink_.GetDataSet();
  if (!master || !master->Active()) return false;
  bool changed = false;
  for (auto& p : params_) {
    if (p.Bound()) continue;
    Field* f = master->FindField(p.Name());
    if (!f) continue;
    Value v = f->Value();
    // A type change counts even when the values compare equal, since the statement would be bound
    // differently.
    if (!(v == p.Value()) || p.DataType() != f->DataType()) changed = true;
    p.SetDataType(f->DataType());
    p.SetValue(v);
    // The value came from the master, not the caller. Left marked as bound, it would be skipped
    // above and the detail would stay on this row's value.
    p.SetBound(false);
  }
  return changed;
}

void Query::MasterChanged() {
  if (!Active()) return;
  if (!ParamsFromMaster()) return;
  DisableControls();
  try {
    Close();
    Open();
  } catch (...) {
    EnableControls();
    throw;
  }
  EnableControls();
}

void Query::MasterLink::OnDataEvent(DataEvent event, Field* field) {
  switch (event) {
    case DataEvent::ActiveChanged:
      // Active here is the link's state, so a master that closes leaves the detail's rows as they
      // are.
      if (Active()) q_.MasterChanged();
      break;
    case DataEvent::Scrolled:
    case DataEvent::DataSetChanged:
      q_.MasterChanged();
      break;
    case DataEvent::RecordChanged:
      // A null field means the record as a whole changed; an edit to a single field does not
      // requery the detail.
      if (!field) q_.MasterChanged();
      break;
    default:
      break;
  }
}

void Query::InternalOpen(std::vector<Column>& columns, std::vector<std::vector<Value>>& rows) {
  const std::string text = StatementText();
  ParamsFromMaster();
  Statement st = Session().Prepare(text, readPolicy_);
  st.BindAll(params_.ToBindParams());
  if (!st.IsSelect()) throw DataSetError(Prefix() + "Error creating cursor handle");
  const int n = st.ColumnCount();
  // The fields' description is built once per statement description: a query
  // reopened with other parameters (the usual case) takes it as it was.
  std::shared_ptr<const Statement::Description> description = st.Describe();
  // Comparing pointers is enough because described_ keeps the old description alive, so its
  // address cannot be reused. The text is compared too, since Columns takes the case of quoted
  // aliases from it.
  if (description != described_ || text != describedText_) {
    describedColumns_ = Columns(text, *description);
    described_ = std::move(description);
    describedText_ = text;
  }
  columns = describedColumns_;
  while (st.Step()) {
    std::vector<Value> row;
    row.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) row.push_back(st.Column(i));
    rows.push_back(std::move(row));
  }
}

std::vector<DataSet::Column> Query::Columns(const std::string& text, const Statement::Description& description) {
  std::vector<Column> columns;
  columns.reserve(description.size());
  // Oracle reports names in upper case, except aliases written in double quotes.
  std::vector<std::string> quoted;
  if (text.find('"') != std::string::npos)
    for (const auto& t : TokenizeSql(text))
      if (t.kind == TokenKind::QuotedIdent && t.text.size() > 2) quoted.push_back(t.text.substr(1, t.text.size() - 2));
  for (const Statement::ColumnInfo& c : description) {
    std::string name = c.name;
    // With AS "Total" in the text, a column reported as Total keeps its case, while one reported
    // as total becomes TOTAL.
    if (std::find(quoted.begin(), quoted.end(), name) == quoted.end()) name = Upper(name);
    // Like the old components, a NOT NULL column makes its field required.
    const FieldType type = c.declType.empty() && c.isDate ? FieldType::DateTime : FieldTypeFromDeclared(c.declType);
    columns.push_back({name, type, SizeFromDeclared(c.declType),
                       c.origin.table.empty() ? std::string() : c.origin.table + "." + c.origin.column,
                       c.origin.notNull});
  }
  return columns;
}

void Query::ExecSQL() {
  const std::string text = StatementText();
  ParamsFromMaster();
  ::db::Params bind = params_.ToBindParams();
  if (!readPolicy_.Empty()) {
    // Guarded: nothing but a plain statement (no block, no session command), and it writes nothing.
    Statement st = Session().Prepare(text, readPolicy_);
    st.BindAll(bind);
    // Stepping to the end runs the statement; its rows are discarded.
    while (st.Step()) {
    }
    rowsAffected_ = 0;
    return;
  }
  rowsAffected_ = Session().Execute(text, bind);
  // Execute may have changed the values in bind, and this copies them back to the parameters.
  params_.ReadBack(bind);
}

void Query::Prepare() {
  const std::string text = StatementText();
  // Anonymous blocks are dispatched when run; there is nothing to check beforehand.
  const std::string head = Upper(text.substr(text.find_first_not_of(" \t\r\n"), 7));
  // Seven characters are enough to recognise DECLARE, the longer keyword. Under a read policy a
  // block is prepared as well, so the policy is applied to it here too.
  if (!readPolicy_.Empty() || (head.rfind("BEGIN", 0) != 0 && head.rfind("DECLARE", 0) != 0))
    Statement st = Session().Prepare(text, readPolicy_);
  prepared_ = true;
}

ReadPolicy Query::ReadPolicyOf(const std::string& sql) { return Session().ReadPolicyOf(ServerSqlText(sql)); }

}  // namespace db
