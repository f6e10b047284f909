#include "platform/db/SqlRewrite.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <unordered_set>

#include "platform/db/DbError.h"
#include "platform/db/SqlDateTypes.h"
#include "platform/db/SqlTokenizer.h"

namespace db {

const std::vector<std::string>& KnownSchemas() {
  static const std::vector<std::string> schemas = {
      "TALVO",     "TALVO_VEN", "TALVO_FIN", "TALVO_MAT",  "TALVO_FIS", "TALVO_RH",
      "TALVO_NFE", "TALVO_PEC", "TALVO_GER", "TALVO_PDV",  "TALVO_FRO", "TALVO_PCP",
      "TALVO_AGR", "TALVO_COOP", "TALVO_MAN", "TALVO_ACAD"};
  return schemas;
}

bool IsKnownSchema(std::string_view upperName) {
  const auto& s = KnownSchemas();
  return std::find(s.begin(), s.end(), upperName) != s.end();
}

std::string TableIdentifier(std::string_view upperSchema, std::string_view upperName) {
  std::string out;
  out.reserve(upperSchema.size() + upperName.size() + 3);
  out += '"';
  out += upperSchema;
  out += '.';
  out += upperName;
  out += '"';
  return out;
}

std::string MangleRoutineName(std::string_view upperQualifiedName) {
  std::string out;
  for (char c : upperQualifiedName) {
    if (c == '.') out += "__";
    else out += c;
  }
  return out;
}

namespace {

using Tokens = std::vector<SqlToken>;

bool Insignificant(const SqlToken& t) { return t.kind == TokenKind::Space || t.kind == TokenKind::Comment; }

SqlToken Word(std::string text) {
  std::string upper = text;
  return SqlToken{TokenKind::Word, std::move(text), std::move(upper)};
}
SqlToken Sym(std::string text) { return SqlToken{TokenKind::Symbol, std::move(text), {}}; }
SqlToken Str(const std::string& content) { return SqlToken{TokenKind::String, "'" + content + "'", {}}; }
SqlToken Quoted(std::string text) { return SqlToken{TokenKind::QuotedIdent, std::move(text), {}}; }

size_t NextSignificant(const Tokens& t, size_t i) {
  for (size_t j = i + 1; j < t.size(); ++j)
    if (!Insignificant(t[j])) return j;
  return t.size();
}

// Index of the last significant token before i, or npos.
size_t PrevSignificant(const Tokens& t, size_t i) {
  while (i-- > 0)
    if (!Insignificant(t[i])) return i;
  return std::string::npos;
}

// --- pass 1: names, pseudo-columns and statement forms ------------------------

void PushCall(Tokens& out, const std::string& fn, const std::vector<SqlToken>& args, bool wrap) {
  if (wrap) out.push_back(Sym("("));
  out.push_back(Word(fn));
  out.push_back(Sym("("));
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) out.push_back(Sym(","));
    out.push_back(args[i]);
  }
  out.push_back(Sym(")"));
  if (wrap) out.push_back(Sym(")"));
}

// "@MASTER" after a name: the database link it names, upper case.
std::string LinkAt(const Tokens& in, size_t i) {
  if (i >= in.size() || in[i].kind != TokenKind::Param || in[i].text.size() < 2 || in[i].text[0] != '@') return {};
  std::string link = in[i].text.substr(1);
  std::transform(link.begin(), link.end(), link.begin(), [](unsigned char c) { return std::toupper(c); });
  return link;
}

// The attached database a link reaches; a link the session lacks is refused
// here, before anything runs, with what the deployment must set.
std::string LinkedDatabase(const RewriteContext& ctx, const std::string& link) {
  std::string attached = ctx.linkDatabase ? ctx.linkDatabase(link) : std::string();
  if (attached.empty())
    throw DbError(ora::DatabaseLinkNotFound,
                  "connection description for remote database not found (database link " + link +
                      " is not configured: set the deployment setting masterDatabase)");
  return attached;
}

Tokens RewriteNames(const Tokens& in, const RewriteContext& ctx) {
  const RoutineLookup& isRoutine = ctx.isRoutine;
  Tokens out;
  out.reserve(in.size() + 8);
  // SQLite takes an expression as a column default only in parentheses.
  auto afterDefault = [&]() {
    size_t p = PrevSignificant(out, out.size());
    return p != std::string::npos && IsWord(out[p], "DEFAULT");
  };
  // Where a schema.name followed by '(' names a table with its column list.
  auto tablePosition = [&]() {
    static const char* const words[] = {"INTO", "TABLE", "REFERENCES", "ON", "VIEW", "UPDATE", "FROM", "JOIN", "INDEX"};
    size_t p = PrevSignificant(out, out.size());
    if (p == std::string::npos || out[p].kind != TokenKind::Word) return false;
    for (const char* w : words)
      if (out[p].upper == w) return true;
    return false;
  };
  auto statementStart = [&]() {
    size_t p = PrevSignificant(out, out.size());
    return p == std::string::npos || IsSym(out[p], ";");
  };
  // UPDATE t x SET x.c = ... / DELETE FROM t x: SQLite names the alias after AS
  // and takes bare column names as SET targets.
  bool updating = false;   // inside an UPDATE statement
  int depth = 0;
  int setDepth = -1;       // depth of the SET list, -1 outside it
  bool setTarget = false;  // the next name is a SET target
  auto dmlTable = [&]() {
    size_t p = PrevSignificant(out, out.size());
    if (p == std::string::npos || out[p].kind != TokenKind::Word) return false;
    if (out[p].upper == "UPDATE") {
      size_t q = PrevSignificant(out, p);
      return q == std::string::npos || IsSym(out[q], ";");
    }
    if (out[p].upper != "FROM") return false;
    size_t q = PrevSignificant(out, p);
    if (q == std::string::npos || !IsWord(out[q], "DELETE")) return false;
    size_t r = PrevSignificant(out, q);
    return r == std::string::npos || IsSym(out[r], ";");
  };
  auto aliasFollows = [&](size_t last) {
    const size_t n = NextSignificant(in, last);
    return n < in.size() && in[n].kind == TokenKind::Word && !IsSqlKeyword(in[n].upper);
  };
  // CREATE TABLE schema.t (..., CONSTRAINT name ...): the constraint is named
  // within the table's schema, as Oracle reports it ("TALVO_FIN.FIN0010_0051").
  std::string tableSchema;
  std::unordered_set<std::string> nextvalSeen;  // sequences whose NEXTVAL this statement already took
  for (size_t i = 0; i < in.size(); ++i) {
    const SqlToken& t = in[i];
    if (IsSym(t, ";")) {
      nextvalSeen.clear();
      tableSchema.clear();
      updating = false;
      setDepth = -1;
      depth = 0;
    }
    if (t.kind == TokenKind::String && t.text == "''") {  // Oracle has no empty string
      out.push_back(Word("NULL"));
      setTarget = false;
      continue;
    }
    if (t.kind != TokenKind::Word) {
      if (IsSym(t, "(")) ++depth;
      if (IsSym(t, ")")) --depth;
      if (IsSym(t, ",") && depth == setDepth) setTarget = true;
      else if (t.kind != TokenKind::Space && t.kind != TokenKind::Comment) setTarget = false;
      out.push_back(t);
      continue;
    }
    if (t.upper == "UPDATE" && statementStart()) updating = true;
    if (t.upper == "SET" && updating && depth == 0) {
      out.push_back(t);
      setDepth = 0;
      setTarget = true;
      continue;
    }
    if (t.upper == "WHERE" && depth == setDepth) setDepth = -1;
    const bool target = setTarget;
    setTarget = false;
    const bool afterDot = i > 0 && IsSym(in[i - 1], ".");
    if (afterDot) {
      out.push_back(t);
      continue;
    }
    // A dotted name a.b.c, written without blanks around the dots.
    std::vector<const SqlToken*> parts{&t};
    size_t last = i;
    while (last + 2 < in.size() && IsSym(in[last + 1], ".") && in[last + 2].kind == TokenKind::Word) {
      parts.push_back(&in[last + 2]);
      last += 2;
    }
    // schema.table@LINK, schema.seq.NEXTVAL@LINK: the linked database's; inside a
    // routine called through a link every schema name is that link's.
    std::string link;
    if (parts.size() >= 2) {
      const size_t n = NextSignificant(in, last);
      link = LinkAt(in, n);
      if (!link.empty()) last = n;
      else link = ctx.currentLink;
    }
    const size_t after = NextSignificant(in, last);
    const bool callParen = after < in.size() && IsSym(in[after], "(");
    const bool dotFollows = last + 1 < in.size() && IsSym(in[last + 1], ".");

    if (parts.size() >= 2) {
      std::string qualified;
      for (size_t k = 0; k < parts.size(); ++k) qualified += (k ? "." : "") + parts[k]->upper;
      const std::string& tail = parts.back()->upper;
      if (parts.size() <= 3 && (tail == "NEXTVAL" || tail == "CURRVAL")) {
        const std::string seq = qualified.substr(0, qualified.size() - tail.size() - 1);
        const bool inDefault = afterDefault();
        std::string fn = "TALVO_CURRVAL";
        // Oracle takes one number per row however often the statement names
        // s.NEXTVAL; a column default is evaluated on its own.
        if (tail == "NEXTVAL") fn = inDefault || nextvalSeen.insert(seq).second ? "TALVO_NEXTVAL" : "TALVO_SEQ_SAME";
        if (!link.empty()) LinkedDatabase(ctx, link);
        // The linked database's sequence: the session takes it from that database's store.
        PushCall(out, fn, {Str(link.empty() ? seq : seq + "@" + link)}, inDefault);
        i = last;
        continue;
      }
      // schema.function(...) outside a table position is a call too, registered or not.
      const bool schemaCall = parts.size() == 2 && callParen && IsKnownSchema(parts[0]->upper) && !tablePosition();
      if (parts.size() <= 3 &&
          ((isRoutine && isRoutine(qualified)) || (parts.size() == 3 && callParen) || schemaCall)) {
        if (!link.empty() && link != ctx.currentLink)
          throw DbError(ora::GenericSql, "a routine of database link " + link +
                                             " is called in a block (BEGIN ...@" + link + "(...); END;), not in SQL");
        // A package function; Oracle lets a parameterless one be called without parentheses.
        out.push_back(Word(MangleRoutineName(qualified)));
        if (!callParen) {
          out.push_back(Sym("("));
          out.push_back(Sym(")"));
        }
        i = last;
        continue;
      }
      if (target && parts.size() >= 2 && after < in.size() && IsSym(in[after], "=")) {
        out.push_back(*parts.back());  // x.c = ... in a SET list: the column alone
        i = last;
        continue;
      }
      if (IsKnownSchema(parts[0]->upper)) {
        if (parts.size() == 2) {
          const size_t p = PrevSignificant(out, out.size());
          if (p != std::string::npos && IsWord(out[p], "TABLE")) tableSchema = parts[0]->upper;
        }
        const bool aliased = parts.size() == 2 && dmlTable() && aliasFollows(last);
        if (!link.empty()) {
          out.push_back(Word(LinkedDatabase(ctx, link)));
          out.push_back(Sym("."));
        }
        out.push_back(Quoted(TableIdentifier(parts[0]->upper, parts[1]->upper)));
        if (aliased) {
          out.push_back(SqlToken{TokenKind::Space, " ", {}});
          out.push_back(Word("AS"));
        }
        for (size_t k = 2; k < parts.size(); ++k) {
          out.push_back(Sym("."));
          out.push_back(*parts[k]);
        }
        i = last;
        continue;
      }
      // alias.column: unchanged.
      for (size_t k = i; k <= last; ++k) out.push_back(in[k]);
      i = last;
      continue;
    }

    if (t.upper == "SYSDATE" && !callParen && !dotFollows) {
      PushCall(out, "TALVO_SYSDATE", {}, afterDefault());
      continue;
    }
    if (t.upper == "USER" && !callParen && !dotFollows) {
      PushCall(out, "TALVO_USER", {}, afterDefault());
      continue;
    }
    // UID is reserved in Oracle, so no column can carry that name.
    if (t.upper == "UID" && !callParen && !dotFollows) {
      PushCall(out, "TALVO_UID", {}, afterDefault());
      continue;
    }
    if (t.upper == "MINUS") {
      out.push_back(Word("EXCEPT"));
      continue;
    }
    if (t.upper == "DELETE" && statementStart()) {
      out.push_back(t);
      if (after < in.size() && (in[after].kind == TokenKind::QuotedIdent ||
                                (in[after].kind == TokenKind::Word && in[after].upper != "FROM"))) {
        out.push_back(SqlToken{TokenKind::Space, " ", {}});
        out.push_back(Word("FROM"));
      }
      continue;
    }
    if (!tableSchema.empty() && !callParen && !dotFollows) {
      const size_t p = PrevSignificant(out, out.size());
      if (p != std::string::npos && IsWord(out[p], "CONSTRAINT")) {
        out.push_back(Quoted(TableIdentifier(tableSchema, t.upper)));
        continue;
      }
    }
    const bool aliased = dmlTable() && aliasFollows(i);
    out.push_back(t);
    if (aliased) {
      out.push_back(SqlToken{TokenKind::Space, " ", {}});
      out.push_back(Word("AS"));
    }
  }
  return out;
}

// --- pass 2: FOR UPDATE [OF cols] [NOWAIT | WAIT n | SKIP LOCKED] ----------------

bool RemoveForUpdate(Tokens& t, int* lockWaitSeconds) {
  bool found = false;
  for (size_t i = 0; i < t.size(); ++i) {
    if (!IsWord(t[i], "FOR")) continue;
    size_t j = NextSignificant(t, i);
    if (j >= t.size() || !IsWord(t[j], "UPDATE")) continue;
    found = true;
    size_t end = j + 1;  // one past the clause
    size_t k = NextSignificant(t, j);
    if (k < t.size() && IsWord(t[k], "OF")) {
      // column list: name[.name] {, name[.name]}
      size_t m = NextSignificant(t, k);
      while (m < t.size() && (t[m].kind == TokenKind::Word || t[m].kind == TokenKind::QuotedIdent)) {
        end = m + 1;
        while (end + 1 < t.size() && IsSym(t[end], ".") &&
               (t[end + 1].kind == TokenKind::Word || t[end + 1].kind == TokenKind::QuotedIdent))
          end += 2;
        size_t c = NextSignificant(t, end - 1);
        if (c < t.size() && IsSym(t[c], ",")) m = NextSignificant(t, c);
        else break;
      }
      k = NextSignificant(t, end - 1);
    }
    if (k < t.size() && IsWord(t[k], "NOWAIT")) {
      end = k + 1;
      *lockWaitSeconds = 0;
    } else if (k < t.size() && IsWord(t[k], "WAIT")) {
      end = k + 1;
      size_t n = NextSignificant(t, k);
      if (n < t.size() && t[n].kind == TokenKind::Number) {
        end = n + 1;
        *lockWaitSeconds = std::atoi(t[n].text.c_str());
      }
    } else if (k < t.size() && IsWord(t[k], "SKIP")) {
      size_t n = NextSignificant(t, k);
      end = n < t.size() && IsWord(t[n], "LOCKED") ? n + 1 : k + 1;
    }
    size_t begin = i;
    while (begin > 0 && t[begin - 1].kind == TokenKind::Space) --begin;
    t.erase(t.begin() + static_cast<long>(begin), t.begin() + static_cast<long>(end));
    i = begin;
  }
  return found;
}

// --- pass 3: Oracle's NULL ordering -------------------------------------------
//
// Oracle sorts NULLs last ascending and first descending, SQLite the other way
// round: every ORDER BY item that does not say gets Oracle's order spelt out.

bool EndsOrderBy(const SqlToken& t) {
  static const char* const words[] = {"LIMIT", "OFFSET", "FETCH", "ROWS", "RANGE", "GROUPS",
                                      "UNION", "INTERSECT", "EXCEPT", "MINUS", "FOR"};
  if (t.kind != TokenKind::Word) return IsSym(t, ";");
  for (const char* w : words)
    if (t.upper == w) return true;
  return false;
}

void OrderNullsAsOracle(Tokens& t) {
  for (size_t i = 0; i < t.size(); ++i) {
    if (!IsWord(t[i], "ORDER")) continue;
    const size_t by = NextSignificant(t, i);
    if (by >= t.size() || !IsWord(t[by], "BY")) continue;
    // Each item: its last significant token and whether it already says NULLS.
    std::vector<std::pair<size_t, bool>> items;
    size_t last = std::string::npos;
    bool saysNulls = false;
    int depth = 0, cases = 0;
    for (size_t k = by + 1; k < t.size(); ++k) {
      const SqlToken& x = t[k];
      if (Insignificant(x)) continue;
      if (depth == 0 && cases == 0 && (IsSym(x, ",") || IsSym(x, ")") || EndsOrderBy(x))) {
        if (last != std::string::npos) items.emplace_back(last, saysNulls);
        last = std::string::npos;
        saysNulls = false;
        if (IsSym(x, ",")) continue;
        break;
      }
      if (IsSym(x, "(")) ++depth;
      else if (IsSym(x, ")")) --depth;
      else if (IsWord(x, "CASE")) ++cases;
      else if (IsWord(x, "END") && cases > 0) --cases;
      else if (depth == 0 && cases == 0 && IsWord(x, "NULLS")) saysNulls = true;
      last = k;
    }
    if (last != std::string::npos) items.emplace_back(last, saysNulls);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (it->second) continue;
      const bool desc = IsWord(t[it->first], "DESC");
      const SqlToken add[] = {SqlToken{TokenKind::Space, " ", {}}, Word("NULLS"), SqlToken{TokenKind::Space, " ", {}},
                              Word(desc ? "FIRST" : "LAST")};
      t.insert(t.begin() + static_cast<long>(it->first) + 1, std::begin(add), std::end(add));
    }
  }
}

// --- pass 3b: OFFSET n ROWS ------------------------------------------------------
//
// Oracle's row-limiting clause without FETCH skips n rows and keeps the rest; SQLite
// spells it LIMIT -1 OFFSET n. A subquery that has one is neither flattened into the
// statement around it nor given that statement's conditions, on either back-end: the
// fence a list keeps between its own bounds and a criterion typed around it.

void OffsetRowsAsSqlite(Tokens& t) {
  for (size_t i = 0; i < t.size(); ++i) {
    if (!IsWord(t[i], "OFFSET")) continue;
    const size_t n = NextSignificant(t, i);
    if (n >= t.size() || (t[n].kind != TokenKind::Number && t[n].kind != TokenKind::Param)) continue;
    const size_t rows = NextSignificant(t, n);
    if (rows >= t.size() || !(IsWord(t[rows], "ROWS") || IsWord(t[rows], "ROW"))) continue;
    const size_t depois = NextSignificant(t, rows);
    if (depois < t.size() && IsWord(t[depois], "FETCH")) continue;  // not written by our code
    size_t begin = rows;
    while (begin > n + 1 && t[begin - 1].kind == TokenKind::Space) --begin;
    t.erase(t.begin() + static_cast<long>(begin), t.begin() + static_cast<long>(rows) + 1);
    t.insert(t.begin() + static_cast<long>(i),
             {Word("LIMIT"), SqlToken{TokenKind::Space, " ", " "}, SqlToken{TokenKind::Number, "-1", "-1"},
              SqlToken{TokenKind::Space, " ", " "}});
    i += 4;
  }
}

// --- pass 4: operators become function calls ------------------------------------
//
// a + b -> TALVO_ADD(a, b), - * / likewise (Oracle's decimal arithmetic), and
// a || b || c -> TALVO_CONCAT(a, b, c). Oracle's precedence: unary + and -
// (left native), then * and /, then + - and || at one level; each level is
// folded left to right as Oracle evaluates it.


class ExpressionRewriter {
public:
  explicit ExpressionRewriter(const Tokens& t) : t_(t) {}

  std::string Range(size_t lo, size_t hi) {
    std::string out;
    size_t i = lo;
    while (i < hi) {
      if (StartsOperand(i, hi)) {
        std::string chain;
        bool call = false;
        const size_t end = Chain(i, hi, chain, call);
        // SQLite takes an expression as a column default only in parentheses.
        const size_t before = PrevSignificant(t_, i);
        if (call && before != std::string::npos && IsWord(t_[before], "DEFAULT")) out += "(" + chain + ")";
        else out += chain;
        i = end;
      } else {
        out += t_[i].text;
        ++i;
      }
    }
    return out;
  }

private:
  const Tokens& t_;

  size_t Next(size_t i, size_t hi) const {
    for (size_t j = i; j < hi; ++j)
      if (!Insignificant(t_[j])) return j;
    return hi;
  }

  bool StartsOperand(size_t i, size_t hi) const {
    const SqlToken& x = t_[i];
    switch (x.kind) {
      case TokenKind::String:
      case TokenKind::Number:
      case TokenKind::Param:
      case TokenKind::QuotedIdent: return true;
      case TokenKind::Word:
        if (x.upper == "EXISTS") return IsSubquery(i, hi);
        return x.upper == "NULL" || x.upper == "CASE" || !IsSqlKeyword(x.upper);
      case TokenKind::Symbol:
        if (x.text == "(" || x.text == "?") return true;
        if (x.text == "-" || x.text == "+") {
          size_t n = Next(i + 1, hi);
          return n < hi && !IsSym(t_[n], "-") && !IsSym(t_[n], "+") && StartsOperand(n, hi);
        }
        return false;
      default: return false;
    }
  }

  // EXISTS (...) is one operand: the parentheses belong to it.
  bool IsSubquery(size_t i, size_t hi) const {
    const size_t p = Next(i + 1, hi);
    return p < hi && IsSym(t_[p], "(");
  }

  // Matching close of the '(' at i (or hi when unbalanced).
  size_t CloseParen(size_t i, size_t hi) const {
    int depth = 0;
    for (size_t j = i; j < hi; ++j) {
      if (IsSym(t_[j], "(")) ++depth;
      else if (IsSym(t_[j], ")") && --depth == 0) return j;
    }
    return hi;
  }

  size_t MatchingEnd(size_t i, size_t hi) const {
    int depth = 0;
    for (size_t j = i; j < hi; ++j) {
      if (IsWord(t_[j], "CASE")) ++depth;
      else if (IsWord(t_[j], "END") && --depth == 0) return j;
    }
    return hi;
  }

  // "(...)" at the '(' at p, its inside rewritten; returns one past it.
  size_t Parenthesized(size_t p, size_t hi, std::string& out) {
    const size_t c = CloseParen(p, hi);
    out += "(" + Range(p + 1, c);
    if (c < hi) out += ")";
    return c < hi ? c + 1 : hi;
  }

  // One primary starting at i; appends its rewritten text, returns one past it.
  size_t Primary(size_t i, size_t hi, std::string& out) {
    const SqlToken& x = t_[i];
    if (x.kind == TokenKind::Symbol && (x.text == "-" || x.text == "+")) {
      out += x.text;
      size_t n = Next(i + 1, hi);
      for (size_t k = i + 1; k < n; ++k) out += t_[k].text;
      return Primary(n, hi, out);
    }
    if (IsSym(x, "(")) return Parenthesized(i, hi, out);
    if (IsWord(x, "EXISTS")) {
      const size_t p = Next(i + 1, hi);
      for (size_t k = i; k < p; ++k) out += t_[k].text;
      return Parenthesized(p, hi, out);
    }
    if (IsWord(x, "CASE")) {
      size_t e = MatchingEnd(i, hi);
      out += x.text + Range(i + 1, e);
      if (e < hi) out += t_[e].text;
      return e < hi ? e + 1 : hi;
    }
    // Name, literal or bind variable, possibly dotted (a.b, "S.T".COL, a.*).
    size_t j = i;
    out += t_[j].text;
    while (j + 2 < hi && IsSym(t_[j + 1], ".") &&
           (t_[j + 2].kind == TokenKind::Word || t_[j + 2].kind == TokenKind::QuotedIdent || IsSym(t_[j + 2], "*"))) {
      out += "." + t_[j + 2].text;
      j += 2;
    }
    ++j;
    if (x.kind != TokenKind::Word && x.kind != TokenKind::QuotedIdent) return j;
    size_t n = Next(j, hi);
    if (n >= hi || !IsSym(t_[n], "(")) return j;
    // A function call, with the FILTER and OVER clauses that belong to it.
    for (size_t k = j; k < n; ++k) out += t_[k].text;
    j = Parenthesized(n, hi, out);
    for (;;) {
      const size_t w = Next(j, hi);
      if (w >= hi || !(IsWord(t_[w], "OVER") || IsWord(t_[w], "FILTER"))) return j;
      const size_t p = Next(w + 1, hi);
      const bool windowName = IsWord(t_[w], "OVER") && p < hi && t_[p].kind == TokenKind::Word;
      if (p >= hi || !(IsSym(t_[p], "(") || windowName)) return j;
      for (size_t k = j; k < p; ++k) out += t_[k].text;
      if (windowName) {
        out += t_[p].text;
        j = p + 1;
      } else {
        j = Parenthesized(p, hi, out);
      }
    }
  }

  // Blanks between an operand and an operator are dropped; comments stay.
  std::string Gap(size_t from, size_t to) const {
    std::string gap;
    bool comment = false;
    for (size_t k = from; k < to; ++k) {
      gap += t_[k].text;
      comment |= t_[k].kind == TokenKind::Comment;
    }
    return comment ? gap : std::string();
  }

  // fn(lhs, rhs) for the operator at op between the operand ending at lhsEnd
  // and the one starting at rhsStart.
  std::string Call(const char* fn, const std::string& lhs, size_t lhsEnd, size_t op, size_t rhsStart,
                   const std::string& rhs) const {
    const std::string after = Gap(op + 1, rhsStart);
    return std::string(fn) + "(" + lhs + Gap(lhsEnd, op) + "," + (after.empty() ? " " : after) + rhs + ")";
  }

  // primary {(* | /) primary}
  size_t Term(size_t i, size_t hi, std::string& out, bool& call) {
    std::string acc;
    size_t j = Primary(i, hi, acc);
    for (;;) {
      const size_t op = Next(j, hi);
      if (op >= hi || !(IsSym(t_[op], "*") || IsSym(t_[op], "/"))) break;
      const size_t n = Next(op + 1, hi);
      if (n >= hi || !StartsOperand(n, hi)) break;
      std::string rhs;
      const size_t e = Primary(n, hi, rhs);
      acc = Call(IsSym(t_[op], "*") ? "TALVO_MUL" : "TALVO_DIV", acc, j, op, n, rhs);
      call = true;
      j = e;
    }
    out += acc;
    return j;
  }

  // term {(+ | - | ||) term}; appends the rewritten chain, returns one past it.
  size_t Chain(size_t i, size_t hi, std::string& out, bool& call) {
    std::string acc;
    size_t j = Term(i, hi, acc, call);
    // Runs of || become one TALVO_CONCAT over the value so far.
    std::vector<std::string> concat;
    auto flush = [&]() {
      if (concat.empty()) return;
      std::string c = "TALVO_CONCAT(" + acc;
      for (const auto& a : concat) c += ", " + a;
      acc = c + ")";
      concat.clear();
      call = true;
    };
    for (;;) {
      const size_t op = Next(j, hi);
      if (op >= hi || !(IsSym(t_[op], "||") || IsSym(t_[op], "+") || IsSym(t_[op], "-"))) break;
      const size_t n = Next(op + 1, hi);
      if (n >= hi || !StartsOperand(n, hi)) break;
      std::string rhs;
      bool unused = false;
      const size_t e = Term(n, hi, rhs, unused);
      if (IsSym(t_[op], "||")) {
        concat.push_back(std::move(rhs));
      } else {
        flush();
        acc = Call(IsSym(t_[op], "+") ? "TALVO_ADD" : "TALVO_SUB", acc, j, op, n, rhs);
        call = true;
      }
      j = e;
    }
    flush();
    out += acc;
    return j;
  }
};

bool HasOperator(const Tokens& t) {
  for (const auto& x : t)
    if (x.kind == TokenKind::Symbol &&
        (x.text == "||" || x.text == "+" || x.text == "-" || x.text == "*" || x.text == "/"))
      return true;
  return false;
}

}  // namespace

std::vector<SqlToken> SplitDatabaseLinks(std::vector<SqlToken> tokens) {
  for (size_t i = 1; i < tokens.size(); ++i) {
    SqlToken& t = tokens[i];
    if (t.kind != TokenKind::Param || t.text.size() < 2 || t.text[0] != '@' || tokens[i - 1].kind != TokenKind::Word)
      continue;
    const size_t paren = t.text.find('(');
    if (paren == std::string::npos) continue;
    std::vector<SqlToken> rest = TokenizeSql(t.text.substr(paren));
    t.text.resize(paren);
    t.upper = t.text.substr(1);
    std::transform(t.upper.begin(), t.upper.end(), t.upper.begin(), [](unsigned char c) { return std::toupper(c); });
    tokens.insert(tokens.begin() + static_cast<long>(i) + 1, rest.begin(), rest.end());
  }
  return tokens;
}

std::vector<SqlToken> UnwrapTableCalls(std::vector<SqlToken> tokens) {
  auto next = [&](size_t from) {
    while (from < tokens.size() && Insignificant(tokens[from])) ++from;
    return from;
  };
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (!IsWord(tokens[i], "TABLE")) continue;
    size_t p = i;
    while (p > 0 && Insignificant(tokens[p - 1])) --p;
    if (p == 0) continue;
    const SqlToken& before = tokens[p - 1];
    if (!(IsWord(before, "FROM") || IsWord(before, "JOIN") || IsSym(before, ","))) continue;
    const size_t open = next(i + 1);
    if (open >= tokens.size() || !IsSym(tokens[open], "(")) continue;
    const size_t name = next(open + 1);
    if (name >= tokens.size() || tokens[name].kind != TokenKind::Word) continue;
    // Only the wrapper of a call: TABLE(name ... (args)) with nothing after the call.
    int depth = 0;
    size_t close = std::string::npos;
    for (size_t k = open; k < tokens.size(); ++k) {
      if (IsSym(tokens[k], "(")) ++depth;
      if (IsSym(tokens[k], ")") && --depth == 0) {
        close = k;
        break;
      }
    }
    if (close == std::string::npos) continue;
    size_t last = close;
    while (last > open && Insignificant(tokens[last - 1])) --last;
    if (!IsSym(tokens[last - 1], ")")) continue;
    tokens.erase(tokens.begin() + static_cast<long>(close));
    tokens.erase(tokens.begin() + static_cast<long>(i), tokens.begin() + static_cast<long>(open) + 1);
  }
  return tokens;
}

RewriteResult RewriteSql(std::string_view oracleSql, const RoutineLookup& isRoutine) {
  return RewriteSql(oracleSql, RewriteContext{isRoutine, nullptr, nullptr, {}});
}

RewriteResult RewriteSql(std::string_view oracleSql, const RewriteContext& context) {
  RewriteResult r;
  Tokens toks = RewriteNames(UnwrapTableCalls(SplitDatabaseLinks(TokenizeSql(oracleSql))), context);
  toks = TypeDates(std::move(toks), context.columnClass, &r.dateColumns);
  r.forUpdate = RemoveForUpdate(toks, &r.lockWaitSeconds);
  OrderNullsAsOracle(toks);
  OffsetRowsAsSqlite(toks);
  if (HasOperator(toks)) {
    r.sql = ExpressionRewriter(toks).Range(0, toks.size());
  } else {
    for (const auto& t : toks) r.sql += t.text;
  }
  return r;
}

}  // namespace db
