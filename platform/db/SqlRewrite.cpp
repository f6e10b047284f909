#include "platform/db/SqlRewrite.h"

#include <algorithm>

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
  return "\"" + std::string(upperSchema) + "." + std::string(upperName) + "\"";
}

std::string MangleRoutineName(std::string_view upperQualifiedName) {
  std::string out;
  for (char c : upperQualifiedName) {
    if (c == '.') out += "__";
    else out += c;
  }
  return out;
}

RewriteResult RewriteSql(std::string_view oracleSql, const RoutineLookup& isRoutine) {
  auto toks = TokenizeSql(oracleSql);
  RewriteResult r;
  auto nextSig = [&](size_t i) {
    for (size_t j = i + 1; j < toks.size(); ++j)
      if (toks[j].kind != TokenKind::Space && toks[j].kind != TokenKind::Comment) return j;
    return toks.size();
  };
  for (size_t i = 0; i < toks.size(); ++i) {
    const auto& t = toks[i];
    if (t.kind != TokenKind::Word) { r.sql += t.text; continue; }
    // Collect a dotted name a.b.c (no blanks around the dots).
    std::vector<std::string> parts{t.upper};
    size_t j = i;
    while (j + 2 < toks.size() && toks[j + 1].text == "." && toks[j + 2].kind == TokenKind::Word) {
      parts.push_back(toks[j + 2].upper);
      j += 2;
    }
    const bool prevDot = i > 0 && toks[i - 1].text == ".";
    if (prevDot) { r.sql += t.text; continue; }
    std::string qualified;
    for (size_t k = 0; k < parts.size(); ++k) qualified += (k ? "." : "") + parts[k];
    const size_t after = nextSig(j);
    const bool callParen = after < toks.size() && toks[after].text == "(";
    if (parts.size() >= 2 && (parts.back() == "NEXTVAL" || parts.back() == "CURRVAL")) {
      std::string seq = qualified.substr(0, qualified.size() - parts.back().size() - 1);
      r.sql += (parts.back() == "NEXTVAL" ? "TALVO_NEXTVAL('" : "TALVO_CURRVAL('") + seq + "')";
      i = j;
      continue;
    }
    if (parts.size() >= 2 && isRoutine && isRoutine(qualified)) {
      r.sql += MangleRoutineName(qualified);
      if (!callParen) r.sql += "()";
      i = j;
      continue;
    }
    if (parts.size() == 3 && callParen) {
      r.sql += MangleRoutineName(qualified);
      if (!callParen) r.sql += "()";
      i = j;
      continue;
    }
    if (parts.size() >= 2 && IsKnownSchema(parts[0])) {
      r.sql += TableIdentifier(parts[0], parts[1]);
      for (size_t k = 2; k < parts.size(); ++k) r.sql += "." + parts[k];
      i = j;
      continue;
    }
    if (parts.size() == 1 && !callParen) {
      if (t.upper == "SYSDATE") { r.sql += "TALVO_SYSDATE()"; continue; }
      if (t.upper == "USER") { r.sql += "TALVO_USER()"; continue; }
    }
    if (t.upper == "DELETE") {
      r.sql += t.text;
      size_t k = nextSig(i);
      if (k < toks.size() && !(toks[k].kind == TokenKind::Word && toks[k].upper == "FROM")) r.sql += " FROM";
      continue;
    }
    r.sql += t.text;
  }
  return r;
}

}  // namespace db
