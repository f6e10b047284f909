#include "platform/ui/GridSort.h"

#include "platform/ui/Application.h"

namespace ui {

std::string QuoteFieldName(const std::string& field) {
  std::string q = "\"";
  for (char c : field) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + "\"";
}

std::vector<std::string> TitleSortSql(const db::SqlText& sql, const std::string& field, TitleSort how, SortOrder order) {
  const std::string quoted = QuoteFieldName(field);
  db::SqlText out(sql);
  switch (how) {
    case TitleSort::LineMarker:
    case TitleSort::LineMarkerKeepWhere:
    case TitleSort::LineMarkerDirected: {
      const int last = out.IndexOfLast(kOrderByMarker);
      if (last >= 1)
        while (out.Count() > last) out.Delete(out.Count() - 1);
      const bool addWhere = how == TitleSort::LineMarker ? last < 1 : out.IndexOfFirst(kWhereMarker) < 0;
      if (addWhere) out.Add(kWhereMarker);
      out.Add(kOrderByMarker);
      std::string clause = "ORDER BY " + quoted;
      if (how == TitleSort::LineMarkerDirected) clause += order == SortOrder::Ascending ? " ASC" : " DESC";
      out.Add(clause);
      break;
    }
    case TitleSort::Wrap:
    case TitleSort::WrapToggle: {
      std::string text = sql.Text();
      const std::string ascending = "ORDER BY " + quoted + " ASC /* ORDER ASC */";
      const bool wasAscending = text.find(ascending) != std::string::npos;
      const size_t cut = text.find(kOrderByMarker);
      if (cut != std::string::npos) text = text.substr(0, cut);
      else text = "SELECT * FROM (" + text + ") X";
      out.SetText(text);
      out.Add(kOrderByMarker);
      if (how == TitleSort::Wrap) out.Add("ORDER BY " + quoted);
      else out.Add(wasAscending ? "ORDER BY " + quoted + " DESC /* ORDER DESC */" : ascending);
      break;
    }
  }
  return out.Lines();
}

void SortQueryByTitle(db::Query& q, const std::string& field, TitleSort how, SortOrder order) {
  WaitCursor wait;
  auto lines = TitleSortSql(q.SQL(), field, how, order);
  q.Close();
  q.SQL().SetLines(std::move(lines));
  q.Open();
}

}  // namespace ui
