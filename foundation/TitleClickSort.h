#pragma once
// Title-click sorting of query-backed grids: the SQL text of the grid's query
// is rewritten and the query reopened, so the database does the sort. The
// marker line "/* Clausula ORDER BY */" separates the statement from the sort
// clause the program appends; the field is always written as a quoted
// identifier, so no column name can change the statement.
#include <functional>
#include <string>

#include "platform/db/Query.h"
#include "platform/db/SqlText.h"

inline constexpr const char* kClausulaWhere = "/* Clausula WHERE */";
inline constexpr const char* kClausulaOrderBy = "/* Clausula ORDER BY */";

// "NOME" -> "\"NOME\"", a double quote inside doubled.
std::string QuotedFieldName(const std::string& field);

// Where the line-marker variants append "/* Clausula WHERE */".
enum class WhereMarker {
  // when no line after the first holds the ORDER BY marker (nothing was cut)
  WhenNothingCut,
  // when nothing was cut and no line holds the WHERE marker yet
  WhenNothingCutAndMissing,
};

// The line-marker variant: the lines from the last one holding the ORDER BY
// marker to the end are deleted (a marker on the very first line counts as
// none); then the marker line and "ORDER BY " + quoted field (+ " " +
// direction when one is given, "ASC" or "DESC").
void SortByMarkerLine(db::SqlText& sql, const std::string& field,
                      WhereMarker where = WhereMarker::WhenNothingCut,
                      const std::string& direction = {});

// The text-marker variant: the text is cut just before the marker's first
// occurrence; without a marker the whole text is wrapped as
// "SELECT * FROM (" + text + ") X". Then the marker line and "ORDER BY " +
// quoted field.
void SortByMarkerText(db::SqlText& sql, const std::string& field);

// As SortByMarkerText, but toggling: DESC when the text already sorts by
// the field ascending, else ASC; the direction is marked in a comment.
void SortByMarkerTextToggle(db::SqlText& sql, const std::string& field);

// Runs a rewrite of the query's SQL under the hour-glass cursor and opens the
// query again. A failing open leaves the query closed with the rewritten SQL
// and reaches the caller; the cursor is restored either way.
void ResortQuery(db::Query& query, const std::function<void(db::SqlText&)>& rewrite);
