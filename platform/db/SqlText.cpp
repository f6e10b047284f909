#include "platform/db/SqlText.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace db {

SqlText& SqlText::operator=(const SqlText& o) {
  if (this != &o) {
    lines_ = o.lines_;
    Changed();
  }
  return *this;
}

void SqlText::Changed() {
  if (updating_ > 0) {
    pending_ = true;
    return;
  }
  pending_ = false;
  if (OnChange) OnChange();
}

void SqlText::EndUpdate() {
  if (updating_ > 0 && --updating_ == 0 && pending_) Changed();
}

void SqlText::Add(const std::string& line) {
  lines_.push_back(line);
  Changed();
}

void SqlText::Insert(int index, const std::string& line) {
  if (index < 0 || index > Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  lines_.insert(lines_.begin() + index, line);
  Changed();
}

void SqlText::Delete(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  lines_.erase(lines_.begin() + index);
  Changed();
}

void SqlText::Clear() {
  lines_.clear();
  Changed();
}

void SqlText::SetLine(int index, const std::string& line) {
  if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  lines_[static_cast<size_t>(index)] = line;
  Changed();
}

std::string SqlText::Text() const {
  std::string out;
  for (const auto& l : lines_) {
    out += l;
    out += '\n';
  }
  return out;
}

void SqlText::SetText(const std::string& text) {
  lines_.clear();
  std::string cur;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines_.push_back(cur);
      cur.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) lines_.push_back(cur);
  Changed();
}

void SqlText::SetLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  Changed();
}

int SqlText::IndexOfFirst(const std::string& text) const {
  for (int i = 0; i < Count(); ++i)
    if (lines_[static_cast<size_t>(i)].find(text) != std::string::npos) return i;
  return -1;
}

int SqlText::IndexOfLast(const std::string& text) const {
  for (int i = Count() - 1; i >= 0; --i)
    if (lines_[static_cast<size_t>(i)].find(text) != std::string::npos) return i;
  return -1;
}

int SqlText::Replace(const std::string& oldText, const std::string& newText) {
  if (oldText.empty()) return 0;
  int n = 0;
  for (auto& l : lines_) {
    size_t pos = 0;
    while ((pos = l.find(oldText, pos)) != std::string::npos) {
      l.replace(pos, oldText.size(), newText);
      pos += newText.size();
      ++n;
    }
  }
  if (n) Changed();
  return n;
}

namespace {

bool IsNameStart(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }
bool IsNameChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80; }

// Walks the text, calling onCode for every character outside comments and
// literals, and skipping the rest. Returns the index after the skipped part.
template <typename Code, typename Other>
void Scan(const std::string& s, Code onCode, Other onOther) {
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    char c = s[i];
    size_t start = i;
    if (c == '-' && i + 1 < n && s[i + 1] == '-') {
      while (i < n && s[i] != '\n') ++i;
      onOther(start, i);
    } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      size_t end = s.find("*/", i + 2);
      i = end == std::string::npos ? n : end + 2;
      onOther(start, i);
    } else if (c == '\'' || c == '"') {
      ++i;
      while (i < n) {
        if (s[i] == c) {
          if (c == '\'' && i + 1 < n && s[i + 1] == '\'') {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      onOther(start, i);
    } else {
      i = onCode(i);
    }
  }
}

}  // namespace

std::vector<std::string> ParseSqlParamNames(const std::string& sql) {
  std::vector<std::string> names;
  auto seen = [&](const std::string& name) {
    for (const auto& n : names)
      if (n.size() == name.size() &&
          std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b)); }))
        return true;
    return false;
  };
  Scan(
      sql,
      [&](size_t i) -> size_t {
        if (sql[i] != ':') return i + 1;
        if (i + 1 < sql.size() && sql[i + 1] == ':') return i + 2;  // literal colon
        size_t j = i + 1;
        if (j < sql.size() && sql[j] == '"') {
          size_t end = sql.find('"', j + 1);
          if (end == std::string::npos) return sql.size();
          std::string name = sql.substr(j + 1, end - j - 1);
          if (!seen(name)) names.push_back(name);
          return end + 1;
        }
        if (j >= sql.size() || !IsNameStart(static_cast<unsigned char>(sql[j]))) return j;
        while (j < sql.size() && IsNameChar(static_cast<unsigned char>(sql[j]))) ++j;
        std::string name = sql.substr(i + 1, j - i - 1);
        if (!seen(name)) names.push_back(name);
        return j;
      },
      [](size_t, size_t) {});
  return names;
}

std::string ServerSqlText(const std::string& sql) {
  if (sql.find("::") == std::string::npos) return sql;
  std::string out;
  out.reserve(sql.size());
  Scan(
      sql,
      [&](size_t i) -> size_t {
        if (sql[i] == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
          out += ':';
          return i + 2;
        }
        out += sql[i];
        return i + 1;
      },
      [&](size_t a, size_t b) { out.append(sql, a, b - a); });
  return out;
}

bool IsCommentOnlySql(const std::string& sql) {
  bool code = false;
  Scan(
      sql,
      [&](size_t i) -> size_t {
        if (!std::isspace(static_cast<unsigned char>(sql[i])) && sql[i] != ';') code = true;
        return i + 1;
      },
      [&](size_t a, size_t) {
        if (sql[a] == '\'' || sql[a] == '"') code = true;
      });
  return !code;
}

}  // namespace db
