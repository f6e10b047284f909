#include "platform/db/SqlTokenizer.h"

#include <cctype>
#include <unordered_set>

namespace db {

namespace {
// Characters of a name as SQLite reads them: '#' is not one of them (it
// starts a variable), '$' is.
bool IsIdentStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool IsIdentChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; }

std::string Upper(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// End of a bind variable starting at i (':', '$', '@' or '#'), as SQLite's own
// tokenizer ends it: the name, "::" inside it, and a "(...)" suffix that runs
// to the first ')' (or stops at a blank, which SQLite refuses). Anything SQLite
// reads as one token must be one token here, or a check of the tokens would see
// a quote or a parenthesis where SQLite sees none. i when there is no name.
size_t VariableEnd(std::string_view sql, size_t i) {
  const size_t n = sql.size();
  size_t j = i + 1, nameLength = 0;
  while (j < n) {
    const unsigned char c = sql[j];
    if (IsIdentChar(c)) {
      ++nameLength;
      ++j;
    } else if (c == ':' && j + 1 < n && sql[j + 1] == ':') {
      j += 2;
    } else if (c == '(' && nameLength > 0) {
      ++j;
      while (j < n && !std::isspace(static_cast<unsigned char>(sql[j])) && sql[j] != ')') ++j;
      if (j < n && sql[j] == ')') ++j;
      break;
    } else {
      break;
    }
  }
  return nameLength > 0 ? j : i;
}
}  // namespace

std::vector<SqlToken> TokenizeSql(std::string_view sql) {
  std::vector<SqlToken> out;
  const size_t n = sql.size();
  size_t i = 0;
  auto push = [&](TokenKind k, size_t start, size_t end) {
    SqlToken t{k, std::string(sql.substr(start, end - start)), {}};
    if (k == TokenKind::Word) t.upper = Upper(t.text);
    if (k == TokenKind::Param) t.upper = Upper(t.text.substr(1));
    out.push_back(std::move(t));
  };
  while (i < n) {
    const unsigned char c = sql[i];
    const size_t start = i;
    if (std::isspace(c)) {
      while (i < n && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
      push(TokenKind::Space, start, i);
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      while (i < n && sql[i] != '\n') ++i;
      push(TokenKind::Comment, start, i);
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      size_t end = sql.find("*/", i + 2);
      i = end == std::string_view::npos ? n : end + 2;
      push(TokenKind::Comment, start, i);
    } else if (c == '\'' || c == '`') {
      // '...' and SQLite's `...`: a doubled delimiter stands for itself.
      ++i;
      while (i < n) {
        if (static_cast<unsigned char>(sql[i]) == c) {
          if (i + 1 < n && static_cast<unsigned char>(sql[i + 1]) == c) { i += 2; continue; }
          ++i;
          break;
        }
        ++i;
      }
      push(c == '\'' ? TokenKind::String : TokenKind::QuotedIdent, start, i);
    } else if (c == '"' || c == '[') {
      // "..." and SQLite's [...] (which has no escape); unclosed, they run to the end.
      size_t end = sql.find(c == '"' ? '"' : ']', i + 1);
      i = end == std::string_view::npos ? n : end + 1;
      push(TokenKind::QuotedIdent, start, i);
    } else if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
      while (i < n && (std::isdigit(static_cast<unsigned char>(sql[i])) || sql[i] == '.')) ++i;
      if (i < n && (sql[i] == 'e' || sql[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (sql[j] == '+' || sql[j] == '-')) ++j;
        if (j < n && std::isdigit(static_cast<unsigned char>(sql[j]))) {
          i = j;
          while (i < n && std::isdigit(static_cast<unsigned char>(sql[i]))) ++i;
        }
      }
      push(TokenKind::Number, start, i);
    } else if ((c == ':' || c == '$' || c == '@' || c == '#') && VariableEnd(sql, i) > i) {
      // :name (and the positional :1 that some statements use); SQLite also
      // takes $name, @name and #name
      i = VariableEnd(sql, i);
      push(TokenKind::Param, start, i);
    } else if (IsIdentStart(c)) {
      while (i < n && IsIdentChar(static_cast<unsigned char>(sql[i]))) ++i;
      push(TokenKind::Word, start, i);
    } else {
      static const char* pairs[] = {"||", "<=", ">=", "<>", "!=", ":=", "=>"};
      size_t len = 1;
      for (const char* p : pairs)
        if (sql.substr(i, 2) == p) { len = 2; break; }
      i += len;
      push(TokenKind::Symbol, start, i);
    }
  }
  return out;
}

std::string FirstSqlWord(std::string_view sql) {
  const size_t n = sql.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = sql[i];
    if (std::isspace(c)) {
      ++i;
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      while (i < n && sql[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      const size_t end = sql.find("*/", i + 2);
      i = end == std::string_view::npos ? n : end + 2;
    } else {
      break;
    }
  }
  if (i >= n || !IsIdentStart(static_cast<unsigned char>(sql[i]))) return {};
  const size_t start = i;
  while (i < n && IsIdentChar(static_cast<unsigned char>(sql[i]))) ++i;
  return Upper(sql.substr(start, i - start));
}

bool IsSqlKeyword(const std::string& upperWord) {
  static const std::unordered_set<std::string> k = {
      "SELECT", "FROM",    "WHERE",  "AND",     "OR",         "NOT",     "IN",      "EXISTS",  "WHEN",
      "THEN",   "ELSE",    "END",    "ON",      "AS",         "BY",      "ORDER",   "GROUP",   "HAVING",
      "UNION",  "ALL",     "DISTINCT", "INTO",  "VALUES",     "SET",     "JOIN",    "LEFT",    "RIGHT",
      "INNER",  "OUTER",   "FULL",   "CROSS",   "USING",      "IS",      "LIKE",    "BETWEEN", "ESCAPE",
      "INSERT", "UPDATE",  "DELETE", "CREATE",  "TABLE",      "INDEX",   "VIEW",    "DROP",    "ALTER",
      "ADD",    "PRIMARY", "KEY",    "FOREIGN", "REFERENCES", "DEFAULT", "CHECK",   "UNIQUE",  "CONSTRAINT",
      "WITH",   "RETURNING", "LIMIT", "OFFSET", "ASC",        "DESC",    "NULLS",   "EXCEPT",  "INTERSECT",
      "FOR",    "OF",      "PRIOR",  "START",   "CONNECT",    "ANY",     "SOME",    "OVER",    "PARTITION"};
  return k.count(upperWord) > 0;
}

}  // namespace db
