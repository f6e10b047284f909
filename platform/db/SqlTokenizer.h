#pragma once
// Splits Oracle-form SQL into tokens without losing any text: joining the
// tokens' text gives the input back. The rewrite step and the anonymous-block
// parser both work on these tokens.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace db {

enum class TokenKind {
  Space,        // blanks and line breaks
  Comment,      // -- to end of line, or /* ... */
  Word,         // identifier or keyword, unquoted
  QuotedIdent,  // "..."
  String,       // '...' with '' inside
  Number,       // 12, 1.5, .5, 1e3
  Param,        // :name (bind variable)
  Symbol        // operators and punctuation; "||", "<=", ">=", "<>", "!=", ":=" are one token
};

struct SqlToken {
  TokenKind kind;
  std::string text;
  // Upper-case text for Word tokens, the name without ':' for Param tokens.
  std::string upper;
};

std::vector<SqlToken> TokenizeSql(std::string_view sql);

// The first word of a statement in upper case, past blanks and comments; empty
// when the statement starts with anything else. Cheaper than TokenizeSql for a
// look at the statement's kind.
std::string FirstSqlWord(std::string_view sql);

// The upper case of the second byte of a UTF-8 Latin-1 letter (after 0xC3): the accented
// letters Portuguese uses (á -> Á, ç -> Ç), as the names' upper case is taken elsewhere.
inline unsigned char UpperLatin1Tail(unsigned char d) {
  return d >= 0xA0 && d <= 0xBE && d != 0xB7 ? static_cast<unsigned char>(d - 0x20) : d;
}

// Whether two names are the same to SQL (letters in either case, the accented ones
// too: "Código" is "CÓDIGO"), with no copy: binding by name compares every parameter
// with every argument.
inline bool SameSqlName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x == 0xC3 && y == 0xC3 && i + 1 < a.size()) {
      if (UpperLatin1Tail(static_cast<unsigned char>(a[i + 1])) != UpperLatin1Tail(static_cast<unsigned char>(b[i + 1])))
        return false;
      ++i;
      continue;
    }
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// A name in the one spelling SameSqlName treats as equal to it (letters upper-cased).
inline std::string SqlNameKey(std::string_view a) {
  std::string k(a);
  for (size_t i = 0; i < k.size(); ++i) {
    char& c = k[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    else if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < k.size()) {
      k[i + 1] = static_cast<char>(UpperLatin1Tail(static_cast<unsigned char>(k[i + 1])));
      ++i;
    }
  }
  return k;
}

// Binding by name compares every parameter with every argument; past this many
// comparisons (a list inserted with one statement of a thousand parameters) the
// arguments are looked up by name instead.
inline constexpr size_t kBindByComparison = 4096;

// Where each name first stands in a list of named arguments, by SqlNameKey: the
// argument a search from the front would find.
template <class Arguments, class NameOf>
std::unordered_map<std::string, size_t> FirstByName(const Arguments& args, NameOf nameOf) {
  std::unordered_map<std::string, size_t> index;
  index.reserve(args.size());
  for (size_t i = 0; i < args.size(); ++i) index.emplace(SqlNameKey(nameOf(args[i])), i);
  return index;
}

// Token tests the SQL passes share.
inline bool IsSym(const SqlToken& t, const char* s) { return t.kind == TokenKind::Symbol && t.text == s; }
inline bool IsWord(const SqlToken& t, const char* upper) { return t.kind == TokenKind::Word && t.upper == upper; }
inline bool IsName(const SqlToken& t) { return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdent; }

// Words that never start an operand nor name a function before '(' (upper case).
bool IsSqlKeyword(const std::string& upperWord);

}  // namespace db
