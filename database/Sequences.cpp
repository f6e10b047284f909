/*
 * Derives from the embedded DDL which table columns each sequence fills, and uses those pairs to
 * push the sequences past the values already stored. Tables turns a schema's text into tables with
 * their NUMBER columns; SequenceColumns matches these with the CREATE SEQUENCE names once per
 * process and keeps the list; RaiseSequencesAboveRows reads each column's maximum and raises each
 * sequence once. Matching stays inside one schema file, and the parser depends on the DDL having
 * one column per line.
 */
#include "database/Sequences.h"

#include <map>
#include <regex>
#include <set>

#include "database/Schema.h"

namespace database {

namespace {

struct Table {
  std::string name;                  // "TALVO_MAT.NOTA_SAIDA"
  std::string key;                   // its numeric primary key column, or ""
  std::set<std::string> numbers;     // its numeric columns
};

// The tables of the DDL, read from its CREATE TABLE blocks (a column per line).
std::vector<Table> Tables(const std::string& ddl) {
  static const std::regex create(R"(^CREATE TABLE ([A-Z0-9_]+\.[A-Z0-9_$#]+) \()");
  // The word boundary accepts NUMBER and NUMBER(10) alike; the rest of the line is kept as group 2
  // for the PRIMARY KEY test.
  static const std::regex column(R"(^\s+([A-Z0-9_$#]+)\s+NUMBER\b(.*)$)");
  std::vector<Table> tables;
  bool inside = false;
  size_t start = 0;
  while (start < ddl.size()) {
    size_t end = ddl.find('\n', start);
    if (end == std::string::npos) end = ddl.size();
    const std::string line = ddl.substr(start, end - start);
    start = end + 1;
    std::smatch m;
    if (std::regex_search(line, m, create)) {
      tables.push_back({m[1], "", {}});
      inside = true;
    } else if (inside && line.rfind(");", 0) == 0) {
      inside = false;
    } else if (inside && std::regex_search(line, m, column)) {
      tables.back().numbers.insert(m[1]);
      if (m[2].str().find("PRIMARY KEY") != std::string::npos) tables.back().key = m[1];
    }
  }
  return tables;
}

}  // namespace

const std::vector<SequenceColumn>& SequenceColumns() {
  static const std::vector<SequenceColumn> pairs = [] {
    std::vector<SequenceColumn> out;
    static const std::regex sequence(R"(CREATE SEQUENCE ([A-Z0-9_]+)\.SQ_([A-Z0-9_$#]+))");
    for (const SchemaFile& file : EmbeddedSchema()) {
      const std::string ddl = file.ddl;
      const std::vector<Table> tables = Tables(ddl);
      for (std::sregex_iterator it(ddl.begin(), ddl.end(), sequence), done; it != done; ++it) {
        const std::string schema = (*it)[1], stem = (*it)[2], name = schema + ".SQ_" + stem;
        for (const Table& t : tables) {
          // A set, because the primary key may also be the SEQUENCIAL_ or ID_ column; the pair
          // then goes out once.
          std::set<std::string> columns;
          for (const std::string& c : {"SEQUENCIAL_" + stem, "ID_" + stem})
            if (t.numbers.count(c)) columns.insert(c);
          if (t.name == schema + "." + stem && !t.key.empty()) columns.insert(t.key);
          for (const std::string& c : columns) out.push_back({name, t.name, c});
        }
      }
    }
    return out;
  }();
  return pairs;
}

void RaiseSequencesAboveRows(db::Connection& c) {
  std::map<std::string, int64_t> highest;
  for (const SequenceColumn& p : SequenceColumns()) {
    const db::Value v = c.QueryValue("SELECT MAX(" + p.column + ") FROM " + p.table);
    // MAX of an empty table is null, so such a table leaves its sequence alone.
    if (v.IsNull()) continue;
    int64_t& h = highest[p.sequence];
    h = std::max(h, v.AsInteger());
  }
  for (const auto& [sequence, value] : highest) c.RaiseSequence(sequence, value);
}

}  // namespace database
