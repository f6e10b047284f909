#include "platform/db/SqlDateTypes.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/db/DbError.h"
#include "platform/db/OracleFunctions.h"

namespace db {

namespace {

// The two functions the pass wraps expressions in.
//   TALVO_DATE(x)     x is a date: tags the day number so that TO_CHAR and ||
//                     print it in the NLS date format (text passes unchanged).
//   TALVO_AS_DATE(x)  the other side of a comparison with a date: text is read
//                     with the NLS date format, numbers are day numbers already.
constexpr const char* kTagDate = "TALVO_DATE";
constexpr const char* kTextToDate = "TALVO_AS_DATE";

using Tokens = std::vector<SqlToken>;

bool Insignificant(const SqlToken& t) { return t.kind == TokenKind::Space || t.kind == TokenKind::Comment; }


// What an expression is, as far as the tokens tell.
enum class Ty {
  Unknown,  // could be anything (a column of mixed or unknown type, a package function)
  Null,     // the NULL literal
  Date,
  Number,
  Text,
  Other,    // a column that is never a date
  Param     // a bind variable: its type comes with the value
};

struct Expr {
  size_t first = 0;  // its first and last significant tokens
  size_t last = 0;
  size_t next = 0;   // one past it
  Ty type = Ty::Unknown;
  bool tagged = false;  // already reaches the next function with the date tag
};

bool Texty(const Expr& e) { return e.type == Ty::Text || e.type == Ty::Param; }

// Functions whose result always carries the date tag (see OracleFunctions).
bool TagsItsResult(const std::string& fn) {
  return fn == "TALVO_SYSDATE" || fn == "TO_DATE" || fn == "ADD_MONTHS" || fn == "LAST_DAY";
}

// Functions that read their first argument as text: a date there is printed
// in the NLS date format, as Oracle converts it.
bool ReadsTextArgument(const std::string& fn) {
  static const std::unordered_set<std::string> f = {"SUBSTR", "LPAD",  "RPAD",    "UPPER",     "LOWER",
                                                    "TRIM",   "LTRIM", "RTRIM",   "REPLACE",   "TRANSLATE",
                                                    "INSTR",  "LENGTH", "INITCAP"};
  return f.count(fn) != 0;
}

Ty ResultOfKnownFunction(const std::string& fn) {
  static const std::unordered_map<std::string, Ty> f = {
      {"TO_CHAR", Ty::Text},   {"SUBSTR", Ty::Text},   {"LPAD", Ty::Text},       {"RPAD", Ty::Text},
      {"UPPER", Ty::Text},     {"LOWER", Ty::Text},    {"TRIM", Ty::Text},       {"LTRIM", Ty::Text},
      {"RTRIM", Ty::Text},     {"REPLACE", Ty::Text},  {"TRANSLATE", Ty::Text},  {"CHR", Ty::Text},
      {"INITCAP", Ty::Text},   {"COUNT", Ty::Number},  {"SUM", Ty::Number},      {"AVG", Ty::Number},
      {"TO_NUMBER", Ty::Number}, {"LENGTH", Ty::Number}, {"INSTR", Ty::Number},  {"MOD", Ty::Number},
      {"ABS", Ty::Number},     {"CEIL", Ty::Number},   {"FLOOR", Ty::Number},    {"POWER", Ty::Number},
      {"SIGN", Ty::Number},    {"MONTHS_BETWEEN", Ty::Number}, {"ASCII", Ty::Number},
      {"TALVO_SYSDATE", Ty::Date}, {"TO_DATE", Ty::Date}, {"ADD_MONTHS", Ty::Date}, {"LAST_DAY", Ty::Date},
      {"NEXT_DAY", Ty::Date}};
  auto it = f.find(fn);
  return it == f.end() ? Ty::Unknown : it->second;
}

// date + n, n + date
Ty AddType(Ty a, Ty b) {
  if (a == Ty::Date && b != Ty::Date) return Ty::Date;
  if (b == Ty::Date && a != Ty::Date) return Ty::Date;
  if (a == Ty::Number && b == Ty::Number) return Ty::Number;
  return Ty::Unknown;
}

// date - n is a date, date - date a number of days. A bind variable or an
// unknown column on the right could be either, so the result stays unknown.
Ty SubtractType(Ty a, Ty b) {
  if (a == Ty::Date) {
    if (b == Ty::Date) return Ty::Number;
    if (b == Ty::Number || b == Ty::Other || b == Ty::Null) return Ty::Date;
    return Ty::Unknown;
  }
  if (a == Ty::Number && b == Ty::Number) return Ty::Number;
  return Ty::Unknown;
}

class DateTyper {
public:
  DateTyper(const Tokens& t, const ColumnLookup& columnClass) : t_(t), columnClass_(columnClass), n_(t.size()) {
    close_.assign(n_, n_);
    std::vector<size_t> open;
    for (size_t i = 0; i < n_; ++i) {
      if (IsSym(t_[i], "(")) {
        open.push_back(i);
      } else if (IsSym(t_[i], ")") && !open.empty()) {
        close_[open.back()] = i;
        open.pop_back();
      }
    }
  }

  // Types the whole statement; returns the types of the outermost select list.
  std::vector<Ty> Run() {
    std::vector<Ty> items;
    Sequence(0, n_, &items);
    return items;
  }

  bool Changed() const { return !wraps_.empty(); }

  Tokens Apply() const {
    std::vector<std::vector<const Wrap*>> opens(n_);
    std::vector<int> closes(n_, 0);
    for (const auto& w : wraps_) {
      opens[w.first].push_back(&w);
      ++closes[w.last];
    }
    Tokens out;
    out.reserve(n_ + wraps_.size() * 3);
    for (size_t k = 0; k < n_; ++k) {
      auto& o = opens[k];
      // The outer wrap (the longer range) opens first.
      std::stable_sort(o.begin(), o.end(), [](const Wrap* a, const Wrap* b) { return a->last > b->last; });
      for (const Wrap* w : o) {
        out.push_back(SqlToken{TokenKind::Word, w->fn, w->fn});
        out.push_back(SqlToken{TokenKind::Symbol, "(", {}});
      }
      out.push_back(t_[k]);
      for (int c = 0; c < closes[k]; ++c) out.push_back(SqlToken{TokenKind::Symbol, ")", {}});
    }
    return out;
  }

private:
  struct Wrap {
    size_t first, last;
    std::string fn;
  };

  const Tokens& t_;
  const ColumnLookup& columnClass_;
  const size_t n_;
  std::vector<size_t> close_;  // matching ')' of each '(' (n_ when unbalanced)
  std::vector<Wrap> wraps_;

  size_t Next(size_t i, size_t hi) const {
    for (size_t j = i; j < hi; ++j)
      if (!Insignificant(t_[j])) return j;
    return hi;
  }

  size_t Close(size_t open, size_t hi) const { return std::min(close_[open], hi); }

  // The END of the CASE at i (or hi).
  size_t CaseEnd(size_t i, size_t hi) const {
    for (size_t j = i + 1; j < hi; ++j) {
      if (IsSym(t_[j], "(")) j = Close(j, hi);
      else if (IsWord(t_[j], "CASE")) j = CaseEnd(j, hi);
      else if (IsWord(t_[j], "END")) return j;
    }
    return hi;
  }

  // The first of the words at this level (outside parentheses and inner CASEs), or hi.
  size_t FindWord(size_t lo, size_t hi, std::initializer_list<const char*> words) const {
    for (size_t j = lo; j < hi; ++j) {
      if (IsSym(t_[j], "(")) {
        j = Close(j, hi);
      } else if (IsWord(t_[j], "CASE")) {
        j = CaseEnd(j, hi);
      } else if (t_[j].kind == TokenKind::Word) {
        for (const char* w : words)
          if (t_[j].upper == w) return j;
      }
    }
    return hi;
  }

  bool StartsOperand(size_t i, size_t hi) const {
    if (i >= hi) return false;
    const SqlToken& x = t_[i];
    switch (x.kind) {
      case TokenKind::String:
      case TokenKind::Number:
      case TokenKind::Param:
      case TokenKind::QuotedIdent: return true;
      case TokenKind::Word: return x.upper == "NULL" || x.upper == "CASE" || !IsSqlKeyword(x.upper);
      case TokenKind::Symbol:
        if (x.text == "(") return true;
        if (x.text == "-" || x.text == "+") return StartsOperand(Next(i + 1, hi), hi);
        return false;
      default: return false;
    }
  }

  void AddWrap(const Expr& e, const char* fn) {
    for (const auto& w : wraps_)
      if (w.first == e.first && w.last == e.last) return;
    wraps_.push_back(Wrap{e.first, e.last, fn});
  }

  // A date about to be read as text.
  void Tag(Expr& e) {
    if (e.type != Ty::Date || e.tagged) return;
    AddWrap(e, kTagDate);
    e.tagged = true;
  }

  // Text compared with (or standing in for) a date becomes a date.
  void ToDate(Expr& e) {
    if (!Texty(e)) return;
    AddWrap(e, kTextToDate);
    e.type = Ty::Date;
    e.tagged = true;
  }

  // Operands of one comparison: when one is a date, text and bind variables
  // among the others are read as dates. The date side itself stays as it is,
  // so an index on a date column still serves the comparison.
  void Relate(std::initializer_list<Expr*> operands) {
    bool anyDate = false;
    for (Expr* e : operands) anyDate |= e->type == Ty::Date;
    if (!anyDate) return;
    for (Expr* e : operands) ToDate(*e);
  }

  // The type of NVL, DECODE, CASE ... from their result arguments: Oracle
  // takes the first one that is not NULL and converts the others to it.
  Ty Results(std::vector<Expr*> results) {
    Ty leader = Ty::Null;
    for (Expr* e : results)
      if (e->type != Ty::Null) {
        leader = e->type;
        break;
      }
    if (leader == Ty::Date) {
      for (Expr* e : results) ToDate(*e);
      return Ty::Date;
    }
    bool anyDate = false, anyKnownOther = false;
    for (Expr* e : results) {
      anyDate |= e->type == Ty::Date;
      anyKnownOther |= e->type == Ty::Number || e->type == Ty::Text || e->type == Ty::Other;
    }
    if (leader == Ty::Unknown || leader == Ty::Param) return anyDate && !anyKnownOther ? Ty::Date : Ty::Unknown;
    for (Expr* e : results)
      if (e->type != Ty::Null && e->type != leader) return Ty::Unknown;
    return leader;
  }

  // --- statements --------------------------------------------------------------

  // Any run of tokens: clauses, conditions, column lists. Every expression in
  // it is typed; the first select list met at this level goes to *items.
  void Sequence(size_t lo, size_t hi, std::vector<Ty>* items) {
    size_t i = Next(lo, hi);
    while (i < hi) {
      if (IsWord(t_[i], "SELECT")) {
        const size_t first = Next(i + 1, hi);
        // "SELECT X.*, more FROM (subquery) X": the subquery's items, then the others.
        const size_t afterStar = LeadingStar(first, hi);
        if (items && afterStar < hi && IsSym(t_[afterStar], ",")) {
          std::vector<Ty> tail;
          i = SelectList(Next(afterStar + 1, hi), hi, &tail);
          const size_t c = SoleSubquery(i, hi);
          if (c < hi) {
            Sequence(Next(i + 1, hi) + 1, c, items);
            items->insert(items->end(), tail.begin(), tail.end());
            i = Next(c + 1, hi);
          }
          items = nullptr;
          continue;
        }
        i = SelectList(first, hi, items);
        // "SELECT * FROM (subquery) alias": the items are the subquery's.
        if (items && first < hi && IsSym(t_[first], "*") && Next(first + 1, hi) == i) {
          const size_t c = SoleSubquery(i, hi);
          if (c < hi) {
            Sequence(Next(i + 1, hi) + 1, c, items);
            i = Next(c + 1, hi);
          }
        }
        items = nullptr;
      } else if (StartsOperand(i, hi)) {
        Expr e = Condition(i, hi);
        i = Next(std::max(e.next, i + 1), hi);
      } else {
        i = Next(i + 1, hi);
      }
    }
  }

  // A select list that opens with "*" or "alias.*": the position after it, else hi.
  size_t LeadingStar(size_t i, size_t hi) const {
    if (i >= hi) return hi;
    if (IsSym(t_[i], "*")) return Next(i + 1, hi);
    size_t k = i;
    while (k + 2 < hi && IsName(t_[k]) && IsSym(t_[k + 1], ".") && IsName(t_[k + 2])) k += 2;
    if (k + 2 < hi && IsName(t_[k]) && IsSym(t_[k + 1], ".") && IsSym(t_[k + 2], "*")) return Next(k + 3, hi);
    return hi;
  }

  // With FROM at i followed by one parenthesized subquery (and an optional
  // alias) as the only source: the subquery's closing parenthesis, else hi.
  size_t SoleSubquery(size_t i, size_t hi) const {
    if (i >= hi || !IsWord(t_[i], "FROM")) return hi;
    const size_t p = Next(i + 1, hi);
    if (p >= hi || !IsSym(t_[p], "(")) return hi;
    const size_t c = Close(p, hi);
    const size_t k = Next(p + 1, c);
    if (c >= hi || k >= c || !(IsWord(t_[k], "SELECT") || IsWord(t_[k], "WITH"))) return hi;
    size_t a = Next(c + 1, hi);
    if (a < hi && IsWord(t_[a], "AS")) a = Next(a + 1, hi);
    if (a < hi && (t_[a].kind == TokenKind::QuotedIdent ||
                   (t_[a].kind == TokenKind::Word && !IsSqlKeyword(t_[a].upper))))
      a = Next(a + 1, hi);
    if (a < hi && (IsSym(t_[a], ",") || IsWord(t_[a], "JOIN") || IsWord(t_[a], "LEFT") || IsWord(t_[a], "RIGHT") ||
                   IsWord(t_[a], "INNER") || IsWord(t_[a], "CROSS") || IsWord(t_[a], "FULL") ||
                   IsWord(t_[a], "NATURAL")))
      return hi;
    return c;
  }

  // The items of a select list, up to FROM (or INTO); returns where it stopped.
  size_t SelectList(size_t i, size_t hi, std::vector<Ty>* items) {
    while (i < hi && (IsWord(t_[i], "DISTINCT") || IsWord(t_[i], "ALL") || IsWord(t_[i], "UNIQUE")))
      i = Next(i + 1, hi);
    for (;;) {
      if (i >= hi) return hi;
      // * or alias.*: the positions of the items after it are not known.
      size_t star = i;
      while (star + 2 < hi && IsName(t_[star]) && IsSym(t_[star + 1], ".") && IsName(t_[star + 2])) star += 2;
      if (IsSym(t_[star], "*") || (star + 2 < hi && IsName(t_[star]) && IsSym(t_[star + 1], ".") &&
                                   IsSym(t_[star + 2], "*"))) {
        items = nullptr;
        i = Next((IsSym(t_[star], "*") ? star : star + 2) + 1, hi);
      } else if (StartsOperand(i, hi)) {
        Expr e = Condition(i, hi);
        if (items) items->push_back(e.type);
        i = Next(e.next, hi);
        if (i < hi && IsWord(t_[i], "AS")) {
          i = Next(i + 1, hi);
          if (i < hi && IsName(t_[i])) i = Next(i + 1, hi);
        } else if (i < hi && (t_[i].kind == TokenKind::QuotedIdent ||
                              (t_[i].kind == TokenKind::Word && !IsSqlKeyword(t_[i].upper)))) {
          i = Next(i + 1, hi);
        }
      } else {
        return i;
      }
      if (i < hi && IsSym(t_[i], ",")) {
        i = Next(i + 1, hi);
        continue;
      }
      return i;
    }
  }

  // --- expressions ---------------------------------------------------------------

  // An expression with what may follow it in a condition: a comparison,
  // [NOT] BETWEEN, [NOT] IN (...), [NOT] LIKE, IS [NOT] NULL.
  Expr Condition(size_t i, size_t hi) {
    Expr lhs = Additive(i, hi);
    size_t j = Next(lhs.next, hi);
    if (j >= hi) return lhs;
    const SqlToken& op = t_[j];
    Expr whole = lhs;
    whole.type = Ty::Unknown;
    whole.tagged = false;
    static const char* const comparisons[] = {"=", "<>", "!=", "<", "<=", ">", ">="};
    for (const char* c : comparisons) {
      if (!IsSym(op, c)) continue;
      size_t k = Next(j + 1, hi);
      if (k < hi && (IsWord(t_[k], "ANY") || IsWord(t_[k], "SOME") || IsWord(t_[k], "ALL"))) {
        size_t p = Next(k + 1, hi);
        if (p < hi && IsSym(t_[p], "(")) Sequence(p + 1, Close(p, hi), nullptr);
        whole.next = p < hi ? std::min(Close(p, hi) + 1, hi) : hi;
        return whole;
      }
      if (!StartsOperand(k, hi)) {
        whole.next = j + 1;
        return whole;
      }
      Expr rhs = Additive(k, hi);
      Relate({&lhs, &rhs});
      whole.last = rhs.last;
      whole.next = rhs.next;
      return whole;
    }
    if (IsWord(op, "NOT")) {
      size_t k = Next(j + 1, hi);
      if (k < hi && (IsWord(t_[k], "BETWEEN") || IsWord(t_[k], "IN") || IsWord(t_[k], "LIKE"))) j = k;
      else return lhs;
    }
    const SqlToken& word = t_[j];
    if (IsWord(word, "BETWEEN")) {
      size_t k = Next(j + 1, hi);
      if (!StartsOperand(k, hi)) return lhs;
      Expr low = Additive(k, hi);
      size_t a = Next(low.next, hi);
      if (a >= hi || !IsWord(t_[a], "AND") || !StartsOperand(Next(a + 1, hi), hi)) {
        whole.next = low.next;
        return whole;
      }
      Expr high = Additive(Next(a + 1, hi), hi);
      Relate({&lhs, &low, &high});
      whole.last = high.last;
      whole.next = high.next;
      return whole;
    }
    if (IsWord(word, "IN")) {
      size_t p = Next(j + 1, hi);
      if (p >= hi || !IsSym(t_[p], "(")) return lhs;
      const size_t c = Close(p, hi);
      const size_t first = Next(p + 1, c);
      if (first < c && (IsWord(t_[first], "SELECT") || IsWord(t_[first], "WITH"))) {
        Sequence(p + 1, c, nullptr);
      } else {
        std::vector<Expr> list = List(p + 1, c);
        bool anyDate = lhs.type == Ty::Date;
        for (const auto& e : list) anyDate |= e.type == Ty::Date;
        if (anyDate) {
          ToDate(lhs);
          for (auto& e : list) ToDate(e);
        }
      }
      whole.last = c < hi ? c : hi - 1;
      whole.next = c < hi ? c + 1 : hi;
      return whole;
    }
    if (IsWord(word, "LIKE")) {
      size_t k = Next(j + 1, hi);
      if (!StartsOperand(k, hi)) return lhs;
      Expr pattern = Additive(k, hi);
      whole.last = pattern.last;
      whole.next = pattern.next;
      size_t e = Next(pattern.next, hi);
      if (e < hi && IsWord(t_[e], "ESCAPE") && StartsOperand(Next(e + 1, hi), hi)) {
        Expr esc = Additive(Next(e + 1, hi), hi);
        whole.last = esc.last;
        whole.next = esc.next;
      }
      return whole;
    }
    if (IsWord(word, "IS")) {
      size_t k = Next(j + 1, hi);
      if (k < hi && IsWord(t_[k], "NOT")) k = Next(k + 1, hi);
      if (k < hi && IsWord(t_[k], "NULL")) {
        whole.last = k;
        whole.next = k + 1;
        return whole;
      }
    }
    return lhs;
  }

  // term {(+ | - | ||) term}, left to right: || has the precedence of + and -.
  Expr Additive(size_t i, size_t hi) {
    Expr acc = Term(i, hi);
    for (;;) {
      size_t op = Next(acc.next, hi);
      if (op >= hi) break;
      const bool plus = IsSym(t_[op], "+"), minus = IsSym(t_[op], "-"), concat = IsSym(t_[op], "||");
      if (!plus && !minus && !concat) break;
      size_t k = Next(op + 1, hi);
      if (!StartsOperand(k, hi)) break;
      Expr rhs = Term(k, hi);
      Ty type;
      if (concat) {
        Tag(acc);
        Tag(rhs);
        type = Ty::Text;
      } else {
        type = plus ? AddType(acc.type, rhs.type) : SubtractType(acc.type, rhs.type);
      }
      acc = Expr{acc.first, rhs.last, rhs.next, type, false};
    }
    return acc;
  }

  // unary {(* | /) unary}: a number whatever its operands.
  Expr Term(size_t i, size_t hi) {
    Expr acc = Unary(i, hi);
    for (;;) {
      size_t op = Next(acc.next, hi);
      if (op >= hi || !(IsSym(t_[op], "*") || IsSym(t_[op], "/"))) break;
      size_t k = Next(op + 1, hi);
      if (!StartsOperand(k, hi)) break;
      Expr rhs = Unary(k, hi);
      acc = Expr{acc.first, rhs.last, rhs.next, Ty::Number, false};
    }
    return acc;
  }

  Expr Unary(size_t i, size_t hi) {
    if (IsSym(t_[i], "-") || IsSym(t_[i], "+")) {
      const size_t k = Next(i + 1, hi);
      if (k >= hi) return Expr{i, i, i + 1, Ty::Unknown, false};
      Expr inner = Unary(k, hi);
      return Expr{i, inner.last, inner.next, inner.type == Ty::Date ? Ty::Unknown : Ty::Number, false};
    }
    return Primary(i, hi);
  }

  Expr Primary(size_t i, size_t hi) {
    const SqlToken& x = t_[i];
    Expr e{i, i, i + 1, Ty::Unknown, false};
    switch (x.kind) {
      case TokenKind::String: e.type = Ty::Text; return e;
      case TokenKind::Number: e.type = Ty::Number; return e;
      case TokenKind::Param: e.type = Ty::Param; return e;
      case TokenKind::Symbol: return IsSym(x, "(") ? Parenthesized(i, hi) : e;
      case TokenKind::Word:
        if (x.upper == "NULL") {
          e.type = Ty::Null;
          return e;
        }
        if (x.upper == "CASE") return Case(i, hi);
        return NameOrCall(i, hi);
      case TokenKind::QuotedIdent: return NameOrCall(i, hi);
      default: return e;
    }
  }

  Expr Parenthesized(size_t i, size_t hi) {
    const size_t c = Close(i, hi);
    Expr e{i, c < hi ? c : hi - 1, c < hi ? c + 1 : hi, Ty::Unknown, false};
    const size_t k = Next(i + 1, c);
    if (k >= c) return e;
    if (IsWord(t_[k], "SELECT") || IsWord(t_[k], "WITH")) {
      // A scalar subquery has the type of its one column.
      std::vector<Ty> items;
      Sequence(i + 1, c, &items);
      if (items.size() == 1) e.type = items[0];
      return e;
    }
    if (!StartsOperand(k, c)) {
      Sequence(k, c, nullptr);
      return e;
    }
    Expr inner = Condition(k, c);
    if (Next(inner.next, c) < c) {
      Sequence(inner.next, c, nullptr);  // a list or a compound condition
      return e;
    }
    e.type = inner.type;
    e.tagged = inner.tagged;
    return e;
  }

  Expr Case(size_t i, size_t hi) {
    const size_t end = CaseEnd(i, hi);
    Expr e{i, end < hi ? end : hi - 1, end < hi ? end + 1 : hi, Ty::Unknown, false};
    std::vector<Expr> results;
    size_t k = Next(i + 1, end);
    while (k < end) {
      if (IsWord(t_[k], "THEN") || IsWord(t_[k], "ELSE")) {
        const size_t stop = FindWord(k + 1, end, {"WHEN", "ELSE"});
        results.push_back(Single(Next(k + 1, stop), stop));
        k = stop;
      } else {
        // the operand of a simple CASE, or a WHEN condition
        const size_t stop = FindWord(IsWord(t_[k], "WHEN") ? k + 1 : k, end, {"THEN", "WHEN"});
        Sequence(IsWord(t_[k], "WHEN") ? k + 1 : k, stop, nullptr);
        k = stop;
      }
    }
    std::vector<Expr*> r;
    for (auto& x : results) r.push_back(&x);
    e.type = Results(r);
    return e;
  }

  // One expression filling [i, hi); anything else there is typed on its own
  // and the whole counts as unknown.
  Expr Single(size_t i, size_t hi) {
    if (!StartsOperand(i, hi)) {
      if (i < hi) Sequence(i, hi, nullptr);
      return Expr{i, i, hi, Ty::Unknown, false};
    }
    Expr e = Condition(i, hi);
    if (Next(e.next, hi) < hi) {
      Sequence(e.next, hi, nullptr);
      e.type = Ty::Unknown;
      e.tagged = false;
    }
    return e;
  }

  // Comma-separated expressions in [lo, hi) (function arguments, IN lists).
  std::vector<Expr> List(size_t lo, size_t hi) {
    std::vector<Expr> out;
    size_t start = lo;
    for (size_t j = lo; j <= hi; ++j) {
      if (j < hi && IsSym(t_[j], "(")) {
        j = Close(j, hi);
        continue;
      }
      if (j < hi && !IsSym(t_[j], ",")) continue;
      size_t a = Next(start, j);
      if (a < j && (IsWord(t_[a], "DISTINCT") || IsWord(t_[a], "ALL"))) a = Next(a + 1, j);
      if (a < j || j < hi) out.push_back(Single(a, j));
      start = j + 1;
    }
    return out;
  }

  Ty ColumnType(const SqlToken& name) const {
    if (!columnClass_) return Ty::Unknown;
    std::string upper = name.upper;
    if (name.kind == TokenKind::QuotedIdent) {
      upper = name.text.substr(1, name.text.size() >= 2 ? name.text.size() - 2 : 0);
      for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    switch (columnClass_(upper)) {
      case ColumnClass::Date: return Ty::Date;
      case ColumnClass::Other: return Ty::Other;
      default: return Ty::Unknown;
    }
  }

  // A column (name, alias.name, "SCHEMA.TABLE".name) or a function call.
  Expr NameOrCall(size_t i, size_t hi) {
    size_t j = i;
    while (j + 2 < hi && IsSym(t_[j + 1], ".") && IsName(t_[j + 2])) j += 2;
    if (j + 2 < hi && IsSym(t_[j + 1], ".") && IsSym(t_[j + 2], "*")) return Expr{i, j + 2, j + 3, Ty::Unknown, false};
    const size_t p = Next(j + 1, hi);
    if (p < hi && IsSym(t_[p], "(")) return Call(i, j, p, hi);
    return Expr{i, j, j + 1, ColumnType(t_[j]), false};
  }

  Expr Call(size_t i, size_t nameAt, size_t paren, size_t hi) {
    const size_t c = Close(paren, hi);
    Expr e{i, c < hi ? c : hi - 1, c < hi ? c + 1 : hi, Ty::Unknown, false};
    std::vector<Expr> args = List(paren + 1, c);
    const std::string fn = i == nameAt && t_[i].kind == TokenKind::Word ? t_[i].upper : std::string();
    const size_t n = args.size();
    if (fn == "TRUNC" || fn == "ROUND") {
      // TRUNC(d), TRUNC(x, 'MM'): a date; TRUNC(n, 2): a number.
      const bool dateModel = n == 2 && args[1].type == Ty::Text && args[1].first == args[1].last &&
                             t_[args[1].first].kind == TokenKind::String;
      if (n >= 1 && (args[0].type == Ty::Date || dateModel)) {
        e.type = Ty::Date;
        e.tagged = dateModel || args[0].tagged;  // they tag what they return as a date
      } else if (n >= 1 && args[0].type == Ty::Number) e.type = Ty::Number;
    } else if (fn == "MAX" || fn == "MIN") {
      if (n == 1) e.type = args[0].type == Ty::Param ? Ty::Unknown : args[0].type;
    } else if (fn == "NVL" && n == 2) {
      e.type = Results({&args[0], &args[1]});
    } else if (fn == "NVL2" && n == 3) {
      e.type = Results({&args[1], &args[2]});
    } else if (fn == "COALESCE" || fn == "GREATEST" || fn == "LEAST") {
      std::vector<Expr*> r;
      for (auto& a : args) r.push_back(&a);
      e.type = Results(r);
    } else if (fn == "DECODE" && n >= 3) {
      // DECODE(x, search, result [, search, result] [, default])
      std::vector<Expr*> r;
      for (size_t k = 1; k + 1 < n; k += 2) {
        if (args[0].type == Ty::Date) ToDate(args[k]);
        r.push_back(&args[k + 1]);
      }
      if (n % 2 == 0) r.push_back(&args[n - 1]);
      e.type = Results(r);
    } else {
      e.type = ResultOfKnownFunction(fn);
      e.tagged = TagsItsResult(fn);
      if ((fn == "TO_CHAR" && n == 1) || (ReadsTextArgument(fn) && n >= 1)) Tag(args[0]);
    }
    // analytic functions: MAX(d) OVER (PARTITION BY ...)
    size_t over = Next(e.next, hi);
    if (over < hi && IsWord(t_[over], "OVER")) {
      size_t p = Next(over + 1, hi);
      if (p < hi && IsSym(t_[p], "(")) {
        const size_t pc = Close(p, hi);
        Sequence(p + 1, pc, nullptr);
        e.last = pc < hi ? pc : hi - 1;
        e.next = pc < hi ? pc + 1 : hi;
      }
    }
    return e;
  }
};

const NlsSettings& Nls(sqlite3_context* ctx) {
  static const NlsSettings defaults;
  auto* nls = static_cast<const NlsSettings*>(sqlite3_user_data(ctx));
  return nls ? *nls : defaults;
}

void TagDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: ResultDate(ctx, sqlite3_value_double(argv[0])); break;
    default: sqlite3_result_value(ctx, argv[0]);
  }
}

void TextToDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: ResultDate(ctx, sqlite3_value_double(argv[0])); return;
    default: break;
  }
  const char* p = static_cast<const char*>(sqlite3_value_blob(argv[0]));
  const int size = sqlite3_value_bytes(argv[0]);
  if (size == 0) {  // Oracle has no empty text
    sqlite3_result_null(ctx);
    return;
  }
  try {
    ResultDate(ctx, ParseDateText(std::string(p, static_cast<size_t>(size)), Nls(ctx).dateFormat));
  } catch (const DbError& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(ctx);
  }
}

}  // namespace

std::vector<SqlToken> TypeDates(std::vector<SqlToken> tokens, const ColumnLookup& columnClass,
                                std::vector<bool>* dateColumns) {
  DateTyper typer(tokens, columnClass);
  const std::vector<Ty> items = typer.Run();
  if (dateColumns) {
    dateColumns->clear();
    for (Ty t : items) dateColumns->push_back(t == Ty::Date);
  }
  if (!typer.Changed()) return tokens;
  return typer.Apply();
}

void RegisterDateTypeFunctions(sqlite3* db, const NlsSettings* nls) {
  sqlite3_create_function_v2(db, kTagDate, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | OracleDateResultFlags(), nullptr,
                             TagDate, nullptr, nullptr, nullptr);
  // Not deterministic: the NLS date format is read at each call. Harmless
  // (it changes nothing), so the tables' triggers may call it.
  sqlite3_create_function_v2(db, kTextToDate, 1, SQLITE_UTF8 | SQLITE_INNOCUOUS | OracleDateResultFlags(), const_cast<NlsSettings*>(nls),
                             TextToDate, nullptr, nullptr, nullptr);
}

}  // namespace db
