#include "foundation/TitleClickSort.h"

#include "platform/ui/Application.h"

std::string QuotedFieldName(const std::string& field) {
  std::string out = "\"";
  for (char c : field) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

void SortByMarkerLine(db::SqlText& sql, const std::string& field, WhereMarker where,
                      const std::string& direction) {
  sql.BeginUpdate();
  try {
    const int last = sql.IndexOfLast(kClausulaOrderBy);
    if (last > 0) {
      while (sql.Count() > last) sql.Delete(sql.Count() - 1);
    } else if (where == WhereMarker::WhenNothingCut || sql.IndexOfFirst(kClausulaWhere) < 0) {
      sql.Add(kClausulaWhere);
    }
    sql.Add(kClausulaOrderBy);
    std::string order = "ORDER BY " + QuotedFieldName(field);
    if (!direction.empty()) order += " " + direction;
    sql.Add(order);
  } catch (...) {
    sql.EndUpdate();
    throw;
  }
  sql.EndUpdate();
}

namespace {

void ReplaceSortText(db::SqlText& sql, const std::string& orderLine) {
  std::string text = sql.Text();
  const size_t at = text.find(kClausulaOrderBy);
  if (at != std::string::npos)
    text.erase(at);
  else
    text = "SELECT * FROM (" + text + ") X";
  sql.BeginUpdate();
  sql.SetText(text);
  sql.Add(kClausulaOrderBy);
  sql.Add(orderLine);
  sql.EndUpdate();
}

}  // namespace

void SortByMarkerText(db::SqlText& sql, const std::string& field) {
  ReplaceSortText(sql, "ORDER BY " + QuotedFieldName(field));
}

void SortByMarkerTextToggle(db::SqlText& sql, const std::string& field) {
  const std::string order = "ORDER BY " + QuotedFieldName(field);
  const bool ascending = sql.Text().find(order + " ASC /* ORDER ASC */") != std::string::npos;
  ReplaceSortText(sql, order + (ascending ? " DESC /* ORDER DESC */" : " ASC /* ORDER ASC */"));
}

void ResortQuery(db::Query& query, const std::function<void(db::SqlText&)>& rewrite) {
  ui::WaitCursor wait;
  query.Close();
  rewrite(query.SQL());
  query.Open();
}
