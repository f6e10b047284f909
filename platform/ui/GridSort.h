#pragma once
// Title-click sorting of query-backed grids: the database sorts. The
// statement is cut at its sort marker (or wrapped) and a sort clause on the
// clicked column's field is appended; the query is then reopened with its
// parameters. The variants differ in how they cut and in the direction.
#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "platform/ui/Grid.h"

namespace ui {

inline constexpr const char* kOrderByMarker = "/* Clausula ORDER BY */";
inline constexpr const char* kWhereMarker = "/* Clausula WHERE */";

// A field name as a double-quoted identifier, inner double quotes doubled.
std::string QuoteFieldName(const std::string& field);

enum class TitleSort {
  // Lines from the last one (after the first) holding the sort marker are
  // dropped; without such a line the WHERE marker line is appended. Ascending.
  LineMarker,
  // As LineMarker, but the WHERE marker line is appended only when the
  // statement has none yet (its filter markers stay in place). Ascending.
  LineMarkerKeepWhere,
  // As LineMarkerKeepWhere, with " ASC" or " DESC" from the column's own sort order.
  LineMarkerDirected,
  // The text is cut just before the first sort marker; without one the
  // statement is wrapped as "SELECT * FROM (...) X". Ascending.
  Wrap,
  // As Wrap, with "ASC /* ORDER ASC */", or "DESC /* ORDER DESC */" when the
  // statement is already sorted ascending on the same field.
  WrapToggle,
};

// The statement's lines after a title-click sort on field.
std::vector<std::string> TitleSortSql(const db::SqlText& sql, const std::string& field, TitleSort how,
                                      SortOrder order = SortOrder::Ascending);

// Rewrites the query's statement and reopens it; the hour-glass shows
// meanwhile. A failing reopen reaches the caller (the statement stays rewritten).
void SortQueryByTitle(db::Query& q, const std::string& field, TitleSort how, SortOrder order = SortOrder::Ascending);

}  // namespace ui
