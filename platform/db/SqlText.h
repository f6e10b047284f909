#pragma once
// The SQL of a query as the screens edit it: a list of lines that can be
// added, inserted, deleted, searched for marker comments ("/* Clausula WHERE */")
// and rewritten. Every change is reported to the owner, which re-reads the
// ":name" parameters.
#include <functional>
#include <string>
#include <vector>

namespace db {

class SqlText {
public:
  SqlText() = default;
  SqlText(const SqlText& o) : lines_(o.lines_) {}
  SqlText& operator=(const SqlText& o);

  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& operator[](int i) const { return lines_.at(static_cast<size_t>(i)); }
  const std::vector<std::string>& Lines() const { return lines_; }

  void Add(const std::string& line);
  void Insert(int index, const std::string& line);
  void Delete(int index);
  void Clear();
  void SetLine(int index, const std::string& line);
  // Lines joined with "\n", ending in a line break as a string list's text does.
  std::string Text() const;
  // Splits at "\r\n", "\n" or "\r".
  void SetText(const std::string& text);
  void SetLines(std::vector<std::string> lines);

  // Index of the first / last line that contains text, -1 when none.
  int IndexOfFirst(const std::string& text) const;
  int IndexOfLast(const std::string& text) const;
  // Replaces every occurrence of oldText in every line; returns how many.
  int Replace(const std::string& oldText, const std::string& newText);

  // Groups several changes into one notification.
  void BeginUpdate() { ++updating_; }
  void EndUpdate();

  // Called after every change (not copied with the text).
  std::function<void()> OnChange;

private:
  void Changed();
  std::vector<std::string> lines_;
  int updating_ = 0;
  bool pending_ = false;
};

// Parameter names of an SQL text, in order of first appearance, without ':'.
// Text in comments, quotes and double quotes is skipped; "::" is a literal
// colon and ":=" an assignment, neither is a parameter.
std::vector<std::string> ParseSqlParamNames(const std::string& sql);

// The text sent to the database: "::" outside comments and literals becomes ":".
std::string ServerSqlText(const std::string& sql);

// True when the text holds nothing but blanks and comments.
bool IsCommentOnlySql(const std::string& sql);

}  // namespace db
