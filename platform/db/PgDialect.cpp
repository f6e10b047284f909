#include "platform/db/PgDialect.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <unordered_set>

#include "platform/db/DbError.h"
#include "platform/db/Routines.h"
#include "platform/db/SqlRewrite.h"
#include "platform/db/SqlTokenizer.h"

namespace db {

namespace {

bool Significant(const SqlToken& t) { return t.kind != TokenKind::Space && t.kind != TokenKind::Comment; }

// A quoted name Oracle would also accept unquoted ("TALVO_VEN"): the server
// folds unquoted names to lower case, so the quoted form must match that.
bool FoldsToLower(const std::string& quoted) {
  if (quoted.size() < 3) return false;
  for (size_t i = 1; i + 1 < quoted.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(quoted[i]);
    if (!(std::isupper(c) || std::isdigit(c) || c == '_' || c == '$' || c == '#')) return false;
  }
  return true;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Oracle column types in DDL and what the server declares for them.
const char* DdlType(const std::string& upper) {
  if (upper == "NUMBER") return "NUMERIC";
  if (upper == "VARCHAR2" || upper == "NVARCHAR2") return "VARCHAR";
  if (upper == "DATE") return "TIMESTAMP(0)";  // Oracle's DATE carries the time of day, to the second
  if (upper == "CLOB" || upper == "NCLOB" || upper == "LONG") return "TEXT";
  if (upper == "BLOB") return "BYTEA";
  return nullptr;
}

}  // namespace

std::string PgRoutineName(const std::string& upperQualifiedName) {
  std::string out = Lower(upperQualifiedName);
  const size_t first = out.find('.');
  const size_t second = first == std::string::npos ? first : out.find('.', first + 1);
  if (second != std::string::npos) out[second] = '$';
  return out;
}

std::string PgTemporaryTable(const std::string& upperQualifiedName) {
  return "pg_temp.\"" + Lower(upperQualifiedName) + "\"";
}

namespace {

// firstParam: how many placeholders the text this is part of has before it.
PgRewrite Rewrite(std::string_view oracleSql, const std::unordered_set<std::string>* tempTables, size_t firstParam) {
  const std::vector<SqlToken> toks = UnwrapTableCalls(TokenizeSql(oracleSql));
  std::vector<size_t> sig;  // indexes of the significant tokens
  for (size_t i = 0; i < toks.size(); ++i)
    if (Significant(toks[i])) sig.push_back(i);
  // Without the trailing ';' the system's texts sometimes carry.
  while (!sig.empty() && IsSym(toks[sig.back()], ";")) sig.pop_back();
  const size_t end = sig.empty() ? 0 : sig.back() + 1;

  auto at = [&](size_t k) -> const SqlToken* { return k < sig.size() ? &toks[sig[k]] : nullptr; };
  auto word = [&](size_t k) { const SqlToken* t = at(k); return t && t->kind == TokenKind::Word ? t->upper : std::string(); };
  const std::string first = word(0);
  const bool ddl = (first == "CREATE" || first == "ALTER") && (word(1) == "TABLE" || word(2) == "TABLE");
  // CREATE [UNIQUE] INDEX schema.name ON ...: an index lives in its table's schema.
  size_t indexSchemaAt = 0;
  if (first == "CREATE" && (word(1) == "INDEX" || (word(1) == "UNIQUE" && word(2) == "INDEX"))) {
    const size_t nameAt = word(1) == "INDEX" ? 2 : 3;
    if (at(nameAt + 1) && IsSym(*at(nameAt + 1), ".")) indexSchemaAt = nameAt;
  }
  const bool sequenceDdl = (first == "CREATE" || first == "ALTER") && word(1) == "SEQUENCE";

  PgRewrite out;
  std::string& sql = out.sql;
  sql.reserve(oracleSql.size() + 16);
  std::unordered_set<std::string> nextvalSeen;
  // A subquery in FROM needs a name on the server: the depth of each one open, to name it when it closes.
  std::vector<int> subqueryDepths;
  std::vector<int> selectLists;  // the depth of each SELECT whose list is being written
  int depth = 0, subqueries = 0;
  size_t k = 0;  // position in sig of the token being written
  size_t i = 0;
  while (i < end) {
    const SqlToken& t = toks[i];
    if (!Significant(t)) {
      sql += t.text;
      ++i;
      continue;
    }
    while (k < sig.size() && sig[k] < i) ++k;
    const SqlToken* prev = k > 0 ? at(k - 1) : nullptr;
    const SqlToken* next = at(k + 1);
    const bool afterDot = prev && IsSym(*prev, ".");
    const bool bare = !afterDot && !(next && (IsSym(*next, "(") || IsSym(*next, ".")));

    if (t.kind == TokenKind::Word && t.upper == "DECODE" && !afterDot && next && IsSym(*next, "(")) {
      // The CASE it means (a null matches a null, as in Oracle): the server's DECODE takes
      // at most eight arguments, all of one type.
      std::vector<std::pair<size_t, size_t>> args;  // token ranges [from, to)
      size_t j = k + 2, from = sig[k + 1] + 1;
      int level = 0;
      for (; j < sig.size(); ++j) {
        const SqlToken& u = toks[sig[j]];
        if (IsSym(u, "(")) ++level;
        else if (IsSym(u, ")") && level-- == 0) break;
        else if (IsSym(u, ",") && level == 0) {
          args.emplace_back(from, sig[j]);
          from = sig[j] + 1;
        }
      }
      if (j < sig.size() && args.size() + 1 >= 3) {
        args.emplace_back(from, sig[j]);
        std::vector<std::string> parts;
        for (const auto& [a, b] : args) {
          std::string text;
          for (size_t x = a; x < b; ++x) text += toks[x].text;
          PgRewrite part = Rewrite(text, tempTables, firstParam + out.params.size());
          out.params.insert(out.params.end(), part.params.begin(), part.params.end());
          parts.push_back("(" + part.sql + ")");
        }
        sql += "CASE";
        for (size_t x = 1; x + 1 < parts.size(); x += 2) {
          // A NULL searched for is IS NULL: nothing there to type a bound value by.
          std::string searched = parts[x];
          searched.erase(std::remove_if(searched.begin(), searched.end(), [](unsigned char ch) { return std::isspace(ch); }),
                         searched.end());
          const bool null = searched == "(NULL)" || searched == "(null)";
          // A bound value tested alone for NULL says nothing of its type: any type's text is as null.
          std::string inner = parts[0].substr(1, parts[0].size() - 2);
          inner.erase(std::remove_if(inner.begin(), inner.end(), [](unsigned char ch) { return std::isspace(ch); }),
                      inner.end());
          const bool lone = inner.size() > 1 && inner[0] == '$' && inner.find_first_not_of("0123456789", 1) == std::string::npos;
          const std::string tested = null && lone ? "(CAST(" + inner + " AS text))" : parts[0];
          sql += " WHEN " + tested + (null ? " IS NULL" : " IS NOT DISTINCT FROM " + parts[x]) + " THEN " + parts[x + 1];
        }
        if (parts.size() % 2 == 0) sql += " ELSE " + parts.back();
        sql += " END";
        i = sig[j] + 1;
        // DECODE(…)ALIAS: the alias must not join the END.
        if (i < toks.size() && (toks[i].kind == TokenKind::Word || toks[i].kind == TokenKind::QuotedIdent ||
                                toks[i].kind == TokenKind::Number || toks[i].kind == TokenKind::Param))
          sql += ' ';
        continue;
      }
    }
    if (t.kind == TokenKind::Word && t.upper == "SELECT") selectLists.push_back(depth);
    if (t.kind == TokenKind::Word && t.upper == "FROM" && !selectLists.empty() && selectLists.back() == depth)
      selectLists.pop_back();
    if (IsSym(t, "(")) {
      ++depth;
      const std::string before = k > 0 ? word(k - 1) : std::string();
      if ((before == "FROM" || before == "JOIN") && (word(k + 1) == "SELECT" || word(k + 1) == "WITH"))
        subqueryDepths.push_back(depth);
    } else if (IsSym(t, ")")) {
      if (!subqueryDepths.empty() && subqueryDepths.back() == depth) {
        subqueryDepths.pop_back();
        static const std::unordered_set<std::string> kNotAnAlias = {
            "WHERE", "ORDER", "GROUP", "HAVING", "UNION", "MINUS", "INTERSECT", "EXCEPT", "JOIN", "INNER", "LEFT",
            "RIGHT", "FULL", "CROSS", "ON", "CONNECT", "START", "FOR", "LIMIT", "OFFSET", "FETCH", "WINDOW", "NATURAL"};
        const SqlToken* after = next;
        const bool named = after && (after->kind == TokenKind::QuotedIdent ||
                                     (after->kind == TokenKind::Word && !kNotAnAlias.count(after->upper)));
        --depth;
        while (!selectLists.empty() && selectLists.back() > depth) selectLists.pop_back();
        sql += ")";
        if (!named) sql += " talvo_q" + std::to_string(++subqueries);
        ++i;
        continue;
      }
      --depth;
      while (!selectLists.empty() && selectLists.back() > depth) selectLists.pop_back();
    }
    if (indexSchemaAt && k == indexSchemaAt) {
      i = sig[k + 1] + 1;  // the schema and its dot
      continue;
    }
    if (tempTables && t.kind == TokenKind::Word && !afterDot && next && IsSym(*next, ".") && at(k + 2) &&
        at(k + 2)->kind == TokenKind::Word) {
      const std::string qualified = t.upper + "." + at(k + 2)->upper;
      if (tempTables->count(qualified)) {
        sql += PgTemporaryTable(qualified);
        i = sig[k + 2] + 1;
        continue;
      }
    }
    if (t.kind == TokenKind::Word && !afterDot && next && IsSym(*next, ".") && at(k + 2) &&
        at(k + 2)->kind == TokenKind::Word && at(k + 3) && IsSym(*at(k + 3), ".") && at(k + 4) &&
        at(k + 4)->kind == TokenKind::Word && at(k + 4)->upper != "NEXTVAL" && at(k + 4)->upper != "CURRVAL") {
      // SCHEMA.PACKAGE.FUNCTION: the server names no package, its function is SCHEMA.PACKAGE$FUNCTION.
      // Oracle lets a parameterless one be called without parentheses.
      const bool call = at(k + 5) && IsSym(*at(k + 5), "(");
      const std::string qualified = t.upper + "." + at(k + 2)->upper + "." + at(k + 4)->upper;
      const Routine* routine = call ? nullptr : FindRoutine(qualified);
      if (call || (routine && routine->kind == RoutineKind::Function)) {
        sql += PgRoutineName(qualified);
        if (!call) sql += "()";
        i = sig[k + 4] + 1;
        continue;
      }
    }
    if (t.kind == TokenKind::Word && !afterDot) {
      // seq.NEXTVAL, schema.seq.CURRVAL: native sequence calls. Oracle gives
      // one number per row however often the row names NEXTVAL.
      size_t j = k;
      std::string name = t.upper;
      while (at(j + 1) && IsSym(*at(j + 1), ".") && at(j + 2) && at(j + 2)->kind == TokenKind::Word) {
        const std::string part = at(j + 2)->upper;
        if (part == "NEXTVAL" || part == "CURRVAL") {
          const bool repeat = part == "NEXTVAL" && !nextvalSeen.insert(name).second;
          sql += (part == "NEXTVAL" && !repeat ? "nextval('" : "currval('") + name + "')";
          i = sig[j + 2] + 1;
          break;
        }
        name += "." + part;
        j += 2;
      }
      if (i > sig[k]) continue;
    }
    if (t.kind == TokenKind::Word) {
      if (bare && t.upper == "SYSDATE") { sql += "talvo_ora.sysdate()"; ++i; continue; }
      if (bare && t.upper == "USER") { sql += "talvo_ora.login_user()"; ++i; continue; }
      if (bare && t.upper == "UID") { sql += "talvo_ora.login_uid()"; ++i; continue; }
      // A row's address: the server's is its tuple id (what ORDER BY ROWID and WHERE ROWID = :r need).
      if (t.upper == "ROWID" && !(next && IsSym(*next, "("))) {
        // Named as Oracle names the column when it stands alone in the select list.
        const bool listed = !selectLists.empty() && selectLists.back() == depth &&
                            (!next || IsSym(*next, ",") || (next->kind == TokenKind::Word && next->upper == "FROM"));
        sql += listed ? "ctid AS rowid" : "ctid";
        ++i;
        continue;
      }
      if (t.upper == "MINUS" && !afterDot) { sql += "EXCEPT"; ++i; continue; }
      if (t.upper == "DELETE" && k == 0 && next && !(next->kind == TokenKind::Word && next->upper == "FROM")) {
        sql += "DELETE FROM";
        ++i;
        continue;
      }
      if (ddl && !afterDot) {
        if (const char* type = DdlType(t.upper)) {
          // DATE(…) never occurs; the others keep their (p,s) / (n).
          sql += type;
          ++i;
          continue;
        }
        if ((t.upper == "BYTE" || t.upper == "CHAR") && next && IsSym(*next, ")") && prev &&
            prev->kind == TokenKind::Number) {
          // VARCHAR2(40 BYTE): the server counts characters.
          while (!sql.empty() && std::isspace(static_cast<unsigned char>(sql.back()))) sql.pop_back();
          ++i;
          continue;
        }
      }
      if (sequenceDdl) {
        if (t.upper == "NOCACHE" || t.upper == "NOORDER" || t.upper == "ORDER") { ++i; continue; }
        if (t.upper == "NOCYCLE") { sql += "NO CYCLE"; ++i; continue; }
        if (t.upper == "NOMAXVALUE") { sql += "NO MAXVALUE"; ++i; continue; }
        if (t.upper == "NOMINVALUE") { sql += "NO MINVALUE"; ++i; continue; }
        if (t.upper == "MAXVALUE" && next && next->kind == TokenKind::Number && next->text.size() > 18) {
          // Oracle's 28-digit ceiling is past the server's 64-bit sequences: their own ceiling is the same rule.
          sql += "NO MAXVALUE";
          i = sig[k + 1] + 1;
          continue;
        }
      }
      if (first == "LOCK" && t.upper == "WAIT" && at(k + 1) && at(k + 1)->kind == TokenKind::Number && k + 2 == sig.size()) {
        // LOCK TABLE … WAIT n: the session's lock timeout is set to n for this statement.
        out.lockWaitSeconds = std::atoi(at(k + 1)->text.c_str());
        if (out.lockWaitSeconds == 0) sql += "NOWAIT";
        while (!sql.empty() && out.lockWaitSeconds > 0 && std::isspace(static_cast<unsigned char>(sql.back()))) sql.pop_back();
        break;
      }
      if (t.upper == "FOR" && word(k + 1) == "UPDATE") {
        out.forUpdate = true;
        sql += "FOR UPDATE";
        size_t j = k + 2;
        // Oracle's OF names columns, the server's names tables: the lock covers the rows either way.
        if (word(j) == "OF") {
          ++j;
          while (at(j) && (at(j)->kind == TokenKind::Word || at(j)->kind == TokenKind::QuotedIdent ||
                           IsSym(*at(j), ".") || IsSym(*at(j), ",")) &&
                 word(j) != "NOWAIT" && word(j) != "WAIT" && word(j) != "SKIP")
            ++j;
        }
        if (word(j) == "NOWAIT") {
          out.lockWaitSeconds = 0;
          sql += " NOWAIT";
          ++j;
        } else if (word(j) == "WAIT" && at(j + 1) && at(j + 1)->kind == TokenKind::Number) {
          // WAIT n has no counterpart: the session's lock timeout is set to n for this statement.
          out.lockWaitSeconds = std::atoi(at(j + 1)->text.c_str());
          if (out.lockWaitSeconds == 0) sql += " NOWAIT";
          j += 2;
        } else if (word(j) == "SKIP" && word(j + 1) == "LOCKED") {
          sql += " SKIP LOCKED";
          j += 2;
        }
        i = j < sig.size() ? sig[j] : end;
        if (i < end) sql += ' ';
        continue;
      }
    }
    if (t.kind == TokenKind::QuotedIdent && FoldsToLower(t.text)) {
      sql += Lower(t.text);
      ++i;
      continue;
    }
    if (t.kind == TokenKind::String && t.text == "''") {
      sql += "NULL";  // Oracle has no empty string
      ++i;
      continue;
    }
    if (t.kind == TokenKind::Param && t.text.size() > 1 && t.text[0] == '@') {
      // A database link (t@MASTER): a server database holds every site's rows itself.
      throw DbError(ora::DatabaseLinkNotFound, "connection description for remote database not found (database link " +
                                                   t.text.substr(1) + " is not available on a server database)");
    }
    if (t.kind == TokenKind::Param) {
      std::string name = t.upper;
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
      // Each occurrence its own placeholder, bound to the same value: Oracle converts a value
      // to what each place needs (a number written to a number and to a text column).
      out.params.push_back(name);
      const std::string placeholder = "$" + std::to_string(firstParam + out.params.size());
      // :x IS [NOT] NULL alone says nothing of the value's type: any type's text is as null.
      const bool nullTest = word(k + 1) == "IS" && (word(k + 2) == "NULL" || (word(k + 2) == "NOT" && word(k + 3) == "NULL"));
      sql += nullTest ? "CAST(" + placeholder + " AS text)" : placeholder;
      ++i;
      continue;
    }
    sql += t.text;
    ++i;
  }
  while (!sql.empty() && std::isspace(static_cast<unsigned char>(sql.back()))) sql.pop_back();
  return out;
}

}  // namespace

PgRewrite RewriteForPostgres(std::string_view oracleSql, const std::unordered_set<std::string>* tempTables) {
  return Rewrite(oracleSql, tempTables, 0);
}

}  // namespace db
