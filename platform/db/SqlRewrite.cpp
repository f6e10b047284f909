#include "platform/db/SqlRewrite.h"

#include <algorithm>
#include <unordered_set>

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
bool IsSym(const SqlToken& t, const char* s) { return t.kind == TokenKind::Symbol && t.text == s; }
bool IsWord(const SqlToken& t, const char* upper) { return t.kind == TokenKind::Word && t.upper == upper; }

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

Tokens RewriteNames(const Tokens& in, const RoutineLookup& isRoutine) {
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
  for (size_t i = 0; i < in.size(); ++i) {
    const SqlToken& t = in[i];
    if (t.kind == TokenKind::String && t.text == "''") {  // Oracle has no empty string
      out.push_back(Word("NULL"));
      continue;
    }
    if (t.kind != TokenKind::Word) {
      out.push_back(t);
      continue;
    }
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
    const size_t after = NextSignificant(in, last);
    const bool callParen = after < in.size() && IsSym(in[after], "(");
    const bool dotFollows = last + 1 < in.size() && IsSym(in[last + 1], ".");

    if (parts.size() >= 2) {
      std::string qualified;
      for (size_t k = 0; k < parts.size(); ++k) qualified += (k ? "." : "") + parts[k]->upper;
      const std::string& tail = parts.back()->upper;
      if (parts.size() <= 3 && (tail == "NEXTVAL" || tail == "CURRVAL")) {
        const std::string seq = qualified.substr(0, qualified.size() - tail.size() - 1);
        PushCall(out, tail == "NEXTVAL" ? "TALVO_NEXTVAL" : "TALVO_CURRVAL", {Str(seq)}, afterDefault());
        i = last;
        continue;
      }
      // schema.function(...) outside a table position is a call too, registered or not.
      const bool schemaCall = parts.size() == 2 && callParen && IsKnownSchema(parts[0]->upper) && !tablePosition();
      if (parts.size() <= 3 &&
          ((isRoutine && isRoutine(qualified)) || (parts.size() == 3 && callParen) || schemaCall)) {
        // A package function; Oracle lets a parameterless one be called without parentheses.
        out.push_back(Word(MangleRoutineName(qualified)));
        if (!callParen) {
          out.push_back(Sym("("));
          out.push_back(Sym(")"));
        }
        i = last;
        continue;
      }
      if (IsKnownSchema(parts[0]->upper)) {
        out.push_back(Quoted(TableIdentifier(parts[0]->upper, parts[1]->upper)));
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
    out.push_back(t);
  }
  return out;
}

// --- pass 2: FOR UPDATE [OF cols] [NOWAIT | WAIT n | SKIP LOCKED] ----------------

bool RemoveForUpdate(Tokens& t) {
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
    } else if (k < t.size() && IsWord(t[k], "WAIT")) {
      end = k + 1;
      size_t n = NextSignificant(t, k);
      if (n < t.size() && t[n].kind == TokenKind::Number) end = n + 1;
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

// --- pass 3: a || b || c -> TALVO_CONCAT(a, b, c) --------------------------------
//
// Oracle gives || the precedence of binary + and -, below * and /. Operands
// are therefore terms (primaries joined by * or /); a chain mixing + or - with
// || is folded left to right as Oracle evaluates it.

// Words that never start an operand nor name a function before '('.
const std::unordered_set<std::string>& Keywords() {
  static const std::unordered_set<std::string> k = {
      "SELECT", "FROM",   "WHERE",   "AND",     "OR",        "NOT",       "IN",       "EXISTS",  "WHEN",
      "THEN",   "ELSE",   "END",     "ON",      "AS",        "BY",        "ORDER",    "GROUP",   "HAVING",
      "UNION",  "ALL",    "DISTINCT", "INTO",   "VALUES",    "SET",       "JOIN",     "LEFT",    "RIGHT",
      "INNER",  "OUTER",  "FULL",    "CROSS",   "USING",     "IS",        "LIKE",     "BETWEEN", "ESCAPE",
      "INSERT", "UPDATE", "DELETE",  "CREATE",  "TABLE",     "INDEX",     "VIEW",     "DROP",    "ALTER",
      "ADD",    "PRIMARY", "KEY",    "FOREIGN", "REFERENCES", "DEFAULT",  "CHECK",    "UNIQUE",  "CONSTRAINT",
      "WITH",   "RETURNING", "LIMIT", "OFFSET", "ASC",       "DESC",      "NULLS",    "EXCEPT",  "INTERSECT",
      "FOR",    "OF",     "PRIOR",   "START",   "CONNECT",   "ANY",       "SOME"};
  return k;
}

class ConcatRewriter {
public:
  explicit ConcatRewriter(const Tokens& t) : t_(t) {}

  std::string Range(size_t lo, size_t hi) {
    std::string out;
    size_t i = lo;
    while (i < hi) {
      if (StartsOperand(i, hi)) {
        i = Chain(i, hi, out);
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
      case TokenKind::Word: return x.upper == "NULL" || x.upper == "CASE" || !Keywords().count(x.upper);
      case TokenKind::Symbol:
        if (x.text == "(") return true;
        if (x.text == "-" || x.text == "+") {
          size_t n = Next(i + 1, hi);
          return n < hi && !IsSym(t_[n], "-") && !IsSym(t_[n], "+") && StartsOperand(n, hi);
        }
        return false;
      default: return false;
    }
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

  // One primary starting at i; appends its rewritten text, returns one past it.
  size_t Primary(size_t i, size_t hi, std::string& out) {
    const SqlToken& x = t_[i];
    if (x.kind == TokenKind::Symbol && (x.text == "-" || x.text == "+")) {
      out += x.text;
      size_t n = Next(i + 1, hi);
      for (size_t k = i + 1; k < n; ++k) out += t_[k].text;
      return Primary(n, hi, out);
    }
    if (IsSym(x, "(")) {
      size_t c = CloseParen(i, hi);
      out += "(" + Range(i + 1, c);
      if (c < hi) out += ")";
      return c < hi ? c + 1 : hi;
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
    if (x.kind == TokenKind::Word || x.kind == TokenKind::QuotedIdent) {
      size_t n = Next(j, hi);
      if (n < hi && IsSym(t_[n], "(")) {  // function call
        for (size_t k = j; k < n; ++k) out += t_[k].text;
        size_t c = CloseParen(n, hi);
        out += "(" + Range(n + 1, c);
        if (c < hi) out += ")";
        return c < hi ? c + 1 : hi;
      }
    }
    return j;
  }

  // primary {(* | /) primary}
  size_t Term(size_t i, size_t hi, std::string& out) {
    size_t j = Primary(i, hi, out);
    for (;;) {
      size_t op = Next(j, hi);
      if (op >= hi || !(IsSym(t_[op], "*") || IsSym(t_[op], "/"))) return j;
      size_t n = Next(op + 1, hi);
      if (n >= hi || !StartsOperand(n, hi)) return j;
      for (size_t k = j; k < n; ++k) out += t_[k].text;
      j = Primary(n, hi, out);
    }
  }

  // term {(+ | - | ||) term}; appends the rewritten chain, returns one past it.
  size_t Chain(size_t i, size_t hi, std::string& out) {
    struct Piece {
      std::string op;     // operator before the term ("" for the first)
      std::string gap;    // original text between the previous term and this one
      std::string text;   // the rewritten term
    };
    std::vector<Piece> pieces(1);
    size_t j = Term(i, hi, pieces[0].text);
    bool anyConcat = false;
    for (;;) {
      size_t op = Next(j, hi);
      if (op >= hi || !(IsSym(t_[op], "||") || IsSym(t_[op], "+") || IsSym(t_[op], "-"))) break;
      size_t n = Next(op + 1, hi);
      if (n >= hi || !StartsOperand(n, hi)) break;
      Piece p;
      p.op = t_[op].text;
      for (size_t k = j; k < n; ++k) p.gap += t_[k].text;
      j = Term(n, hi, p.text);
      anyConcat |= p.op == "||";
      pieces.push_back(std::move(p));
    }
    if (!anyConcat) {
      for (const auto& p : pieces) out += p.gap + p.text;
      return j;
    }
    // Left to right: runs of || become one TALVO_CONCAT over the value so far.
    std::string acc = pieces[0].text;
    std::vector<std::string> args;
    auto flush = [&]() {
      if (args.empty()) return;
      std::string call = "TALVO_CONCAT(" + acc;
      for (const auto& a : args) call += ", " + a;
      acc = call + ")";
      args.clear();
    };
    for (size_t k = 1; k < pieces.size(); ++k) {
      if (pieces[k].op == "||") {
        args.push_back(pieces[k].text);
      } else {
        flush();
        acc += pieces[k].gap + pieces[k].text;
      }
    }
    flush();
    out += acc;
    return j;
  }
};

}  // namespace

RewriteResult RewriteSql(std::string_view oracleSql, const RoutineLookup& isRoutine) {
  return RewriteSql(oracleSql, RewriteContext{isRoutine, nullptr});
}

RewriteResult RewriteSql(std::string_view oracleSql, const RewriteContext& context) {
  RewriteResult r;
  Tokens toks = RewriteNames(TokenizeSql(oracleSql), context.isRoutine);
  toks = TypeDates(std::move(toks), context.columnClass, &r.dateColumns);
  r.forUpdate = RemoveForUpdate(toks);
  bool hasConcat = false;
  for (const auto& t : toks)
    if (IsSym(t, "||")) hasConcat = true;
  if (hasConcat) {
    r.sql = ConcatRewriter(toks).Range(0, toks.size());
  } else {
    for (const auto& t : toks) r.sql += t.text;
  }
  return r;
}

}  // namespace db
