#include "platform/db/SqlTrigger.h"

#include <cstdlib>

#include "platform/db/DbError.h"
#include "platform/db/SqlTokenizer.h"

namespace db {

namespace {

std::vector<const SqlToken*> Words(const std::vector<SqlToken>& toks) {
  std::vector<const SqlToken*> out;
  for (const auto& t : toks)
    if (t.kind != TokenKind::Space && t.kind != TokenKind::Comment) out.push_back(&t);
  return out;
}

[[noreturn]] void Refuse(const std::string& what) {
  throw DbError(ora::GenericSql, "unsupported trigger: " + what);
}

}  // namespace

std::vector<std::string> SplitSqlScript(std::string_view script) {
  std::vector<std::string> out;
  std::string stmt;
  auto flush = [&]() {
    const size_t first = stmt.find_first_not_of(" \t\r\n");
    if (first != std::string::npos) {
      const size_t last = stmt.find_last_not_of(" \t\r\n");
      out.push_back(stmt.substr(first, last - first + 1));
    }
    stmt.clear();
  };
  std::vector<std::string> head;  // the statement's first words
  int triggerState = 0;           // 0 not a trigger, 1 before its BEGIN, 2 in its body, 3 after its END
  int caseDepth = 0;
  for (const auto& t : TokenizeSql(script)) {
    if (t.kind == TokenKind::Comment) continue;
    if (IsSym(t, ";") && (triggerState == 0 || triggerState == 3)) {
      flush();
      head.clear();
      triggerState = 0;
      continue;
    }
    stmt += t.text;
    if (t.kind != TokenKind::Word) continue;
    if (head.size() < 4) {
      head.push_back(t.upper);
      if ((head.size() == 2 && head[0] == "CREATE" && head[1] == "TRIGGER") ||
          (head.size() == 4 && head[0] == "CREATE" && head[1] == "OR" && head[2] == "REPLACE" && head[3] == "TRIGGER")) {
        triggerState = 1;
        caseDepth = 0;
      }
    }
    if (triggerState == 1 && t.upper == "BEGIN") triggerState = 2;
    else if (triggerState == 2 && t.upper == "CASE") ++caseDepth;
    else if (triggerState == 2 && t.upper == "END") {
      if (caseDepth > 0) --caseDepth;
      else triggerState = 3;
    }
  }
  flush();
  return out;
}

bool IsCreateTrigger(std::string_view sql) {
  const auto toks = TokenizeSql(sql.substr(0, std::min<size_t>(sql.size(), 200)));
  const auto w = Words(toks);
  if (w.size() < 2 || w[0]->upper != "CREATE") return false;
  if (w[1]->upper == "TRIGGER") return true;
  return w.size() >= 4 && w[1]->upper == "OR" && w[2]->upper == "REPLACE" && w[3]->upper == "TRIGGER";
}

RowTrigger ParseRowTrigger(std::string_view sql) {
  const auto toks = TokenizeSql(sql);
  const auto w = Words(toks);
  RowTrigger t;
  size_t i = 0;
  auto word = [&](size_t k) { return k < w.size() ? (w[k]->upper.empty() ? w[k]->text : w[k]->upper) : std::string(); };
  auto expect = [&](const char* what) {
    if (word(i) != what) Refuse(std::string("expected ") + what + (i < w.size() ? " at " + w[i]->text : ""));
    ++i;
  };
  // [schema.]name
  auto qualified = [&](std::string& schema, std::string& name) {
    if (i >= w.size() || w[i]->kind != TokenKind::Word) Refuse("a name is missing");
    name = w[i++]->upper;
    if (i + 1 < w.size() && w[i]->text == "." && w[i + 1]->kind == TokenKind::Word) {
      schema = name;
      name = w[i + 1]->upper;
      i += 2;
    }
  };
  expect("CREATE");
  if (word(i) == "OR") {
    ++i;
    expect("REPLACE");
    t.orReplace = true;
  }
  expect("TRIGGER");
  qualified(t.schema, t.name);
  t.timing = word(i);
  if (t.timing == "INSTEAD" && word(i + 1) == "OF") {
    t.timing = "INSTEAD OF";
    ++i;
  } else if (t.timing != "BEFORE" && t.timing != "AFTER") {
    Refuse("only BEFORE, AFTER and INSTEAD OF row triggers");
  }
  ++i;
  t.event = word(i);
  if (t.event != "INSERT" && t.event != "UPDATE" && t.event != "DELETE") Refuse("unknown event " + t.event);
  ++i;
  if (t.event == "UPDATE" && word(i) == "OF") {
    ++i;
    for (;;) {
      if (i >= w.size() || w[i]->kind != TokenKind::Word) Refuse("a column is missing after OF");
      t.ofColumns.push_back(w[i++]->upper);
      if (i >= w.size() || !IsSym(*w[i], ",")) break;
      ++i;
    }
  }
  if (t.timing == "INSTEAD OF" && !t.ofColumns.empty()) Refuse("INSTEAD OF UPDATE takes no column list");
  if (word(i) == "OR") Refuse("one event per trigger");
  expect("ON");
  qualified(t.tableSchema, t.table);
  expect("FOR");
  expect("EACH");
  expect("ROW");
  if (word(i) == "WHEN") Refuse("WHEN clauses");
  if (word(i) == "DECLARE") Refuse("declarations");
  expect("BEGIN");

  // The body: statements up to the END that closes the block, each kept as
  // written. A nested BEGIN, IF or LOOP is PL/SQL the database does not run.
  std::string text;
  size_t end = std::string::npos;
  const size_t bodyStart = i;
  for (; i < w.size(); ++i) {
    const SqlToken& tok = *w[i];
    if (tok.kind == TokenKind::Word && (tok.upper == "IF" || tok.upper == "LOOP" || tok.upper == "BEGIN" ||
                                        tok.upper == "FOR" || tok.upper == "WHILE"))
      Refuse("PL/SQL statements in the body (" + tok.text + ")");
    if (tok.kind == TokenKind::Word && tok.upper == "END" && text.empty()) {
      end = i;
      break;
    }
    if (IsSym(tok, ";")) {
      t.body.push_back(RowTrigger::Step{text, 0, {}});
      text.clear();
      continue;
    }
    // The blanks and comments before this token belong to the statement too.
    const size_t from = i == bodyStart ? static_cast<size_t>(w[i] - toks.data())
                                       : static_cast<size_t>(w[i - 1] - toks.data()) + 1;
    for (size_t k = from; k < static_cast<size_t>(w[i] - toks.data()); ++k)
      if (!text.empty()) text += toks[k].kind == TokenKind::Comment ? " " : toks[k].text;
    // :NEW.x / :OLD.x become NEW.x / OLD.x, the row's pseudo-records.
    text += tok.kind == TokenKind::Param && (tok.upper == "NEW" || tok.upper == "OLD") ? tok.upper : tok.text;
  }
  if (end == std::string::npos) Refuse("the body has no END");
  if (!text.empty()) Refuse("the last statement of the body has no ';'");
  i = end + 1;
  if (i < w.size() && w[i]->kind == TokenKind::Word && w[i]->upper == t.name) ++i;  // END name;
  while (i < w.size() && IsSym(*w[i], ";")) ++i;
  if (i != w.size()) Refuse("text after END");
  if (t.body.empty()) Refuse("an empty body");
  for (auto& step : t.body) {
    const auto toks2 = TokenizeSql(step.sql);
    const auto sw = Words(toks2);
    const std::string verb = sw.empty() ? std::string() : sw[0]->upper;
    if (verb == "RAISE_APPLICATION_ERROR") {
      // RAISE_APPLICATION_ERROR ( - 20nnn , 'text' )
      if (sw.size() != 7 || !IsSym(*sw[1], "(") || !IsSym(*sw[2], "-") || sw[3]->kind != TokenKind::Number ||
          !IsSym(*sw[4], ",") || sw[5]->kind != TokenKind::String || !IsSym(*sw[6], ")"))
        Refuse("RAISE_APPLICATION_ERROR takes a literal code and a literal text");
      step.errorCode = std::atoi(sw[3]->text.c_str());
      if (step.errorCode < 20000 || step.errorCode > 20999) Refuse("error codes run from -20000 to -20999");
      const std::string& q = sw[5]->text;
      for (size_t k = 1; k + 1 < q.size(); ++k) {
        step.errorText += q[k];
        if (q[k] == '\'' ) ++k;  // '' inside the literal
      }
      continue;
    }
    if (verb != "INSERT" && verb != "UPDATE" && verb != "DELETE")
      Refuse("only INSERT, UPDATE, DELETE and RAISE_APPLICATION_ERROR in the body");
  }
  return t;
}

}  // namespace db
