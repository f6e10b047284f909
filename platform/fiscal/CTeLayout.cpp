/*
 * Holds the rules of the CT-e layouts as data and applies them to an XML tree. The constructor
 * parses text tables into field paths, block definitions and child rules, and forVersion() hands
 * out one constant layout per supported version. The lookups serve the code that builds a tree;
 * sort() puts children in rule order, and check() walks the tree, then compares the access key and
 * QR code with the fields. A tree built in another order must be sorted first, since check()
 * reports misplaced elements without moving them.
 */
#include "platform/fiscal/CTeLayout.h"

#include <libxml/tree.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <sstream>

#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/XmlSupport.h"

namespace fiscal {

namespace {

std::string upper(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  std::string s;
  while (in >> s) w.push_back(s);
  return w;
}

// The local name only: prefix and namespace play no part in the comparisons below.
std::string name(xmlNode* n) { return reinterpret_cast<const char*>(n->name); }

bool isElement(xmlNode* n) { return n && n->type == XML_ELEMENT_NODE; }

bool hasElementChildren(xmlNode* n) {
  for (xmlNode* c = n->children; c; c = c->next)
    if (isElement(c)) return true;
  return false;
}

// xmlGetProp returns an allocated copy that must be freed here. A missing attribute and an empty
// one both give an empty string.
std::string attr(xmlNode* n, const char* a) {
  xmlChar* v = xmlGetProp(n, BAD_CAST a);
  std::string s = v ? reinterpret_cast<char*>(v) : "";
  xmlFree(v);
  return s;
}

struct CompiledPatterns {
  std::map<std::string, std::regex> byName;
};

// Compiled once, on first use, because std::regex is costly to construct. words() splits at
// blanks, so a pattern containing one would be cut short. The key is the bare element name,
// whatever its parent.
const CompiledPatterns& patterns() {
  static const CompiledPatterns p = [] {
    CompiledPatterns c;
    std::istringstream in(kCTePatterns);
    std::string line;
    while (std::getline(in, line)) {
      auto w = words(line);
      if (w.size() < 2) continue;
      c.byName.emplace(w[0], std::regex(w[1], std::regex::optimize));
    }
    return c;
  }();
  return p;
}

}  // namespace

CTeLayout::CTeLayout(std::string version, const char* fields, const char* structure,
                     const char* /*patterns*/)
    : version_(std::move(version)) {
  std::istringstream in(fields);
  std::string line;
  while (std::getline(in, line)) {
    auto w = words(line);
    if (w.empty()) continue;
    if (w[0] == "#block" && w.size() == 4) {
      // Holds the block's instance path and its parent. This line must precede the block's fields,
      // since at() below throws for a block not yet known.
      blocks_[w[1]] = {w[2], w[3]};
      continue;
    }
    if (w.size() != 3) continue;
    CTeField f;
    f.key = w[0];
    f.block = w[1];
    // "-" keeps the key known but without a path. Otherwise the block's instance path goes in
    // front: instance a/b[] and path c/d become a, b[], c, d.
    if (w[2] != "-") {
      std::string path = w[2];
      if (f.block != "CTe") path = blocks_.at(f.block).first + "/" + path;
      f.path = split(path, '/');
    }
    // Stores a position, not a pointer, because fields_ is still growing and may move. Keys are
    // upper-cased here and in the lookups, so their case does not matter.
    index_.emplace(upper(f.key), fields_.size());
    fields_.push_back(std::move(f));
  }
  std::istringstream st(structure);
  while (std::getline(st, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::vector<CTeChildRule> rules;
    // Each token is one child rule: "a|b*" becomes names {a, b} with min 0 and max -1, where -1
    // means no limit. Without a suffix the CTeChildRule defaults stand, and a leading @ stays in
    // the name to mark an attribute.
    for (std::string tok : words(line.substr(colon + 1))) {
      CTeChildRule r;
      const char last = tok.back();
      if (last == '?') r.min = 0;
      if (last == '*') { r.min = 0; r.max = -1; }
      if (last == '+') r.max = -1;
      if (last == '?' || last == '*' || last == '+') tok.pop_back();
      r.names = split(tok, '|');
      rules.push_back(std::move(r));
    }
    rules_[line.substr(0, colon)] = std::move(rules);  // a later line replaces a shared one
  }
}

// All three layouts are built at the first call and live until the program ends, so the returned
// pointer can be kept. The match is exact: "4.0" gives nullptr.
const CTeLayout* CTeLayout::forVersion(std::string_view versao) {
  static const CTeLayout v200("2.00", kCTeFields200, kCTeStructure200, kCTePatterns);
  static const CTeLayout v300("3.00", kCTeFields300, kCTeStructure300, kCTePatterns);
  static const CTeLayout v400("4.00", kCTeFields400, kCTeStructure400, kCTePatterns);
  if (versao == "2.00") return &v200;
  if (versao == "3.00") return &v300;
  if (versao == "4.00") return &v400;
  return nullptr;
}

const CTeField* CTeLayout::find(std::string_view key, std::string_view block) const {
  auto range = index_.equal_range(upper(key));
  for (auto it = range.first; it != range.second; ++it)
    if (fields_[it->second].block == block) return &fields_[it->second];
  return nullptr;
}

std::vector<std::string> CTeLayout::blocksOf(std::string_view key) const {
  std::vector<std::string> out;
  auto range = index_.equal_range(upper(key));
  for (auto it = range.first; it != range.second; ++it) out.push_back(fields_[it->second].block);
  return out;
}

std::string CTeLayout::blockInstance(std::string_view block) const {
  auto it = blocks_.find(std::string(block));
  return it == blocks_.end() ? std::string() : it->second.first;
}

std::string CTeLayout::blockParent(std::string_view block) const {
  auto it = blocks_.find(std::string(block));
  return it == blocks_.end() ? std::string() : it->second.second;
}

const std::vector<CTeChildRule>* CTeLayout::rulesOf(const std::string& element) const {
  auto it = rules_.find(element);
  return it == rules_.end() ? nullptr : &it->second;
}

// Reorders child elements recursively. They are collected first because relinking changes the next
// pointers. An element without rules keeps its order, but its children are still visited.
void CTeLayout::sort(xmlNode* parent) const {
  const auto* rules = rulesOf(name(parent));
  std::vector<xmlNode*> kids;
  for (xmlNode* c = parent->children; c; c = c->next)
    if (isElement(c)) kids.push_back(c);
  if (rules) {
    auto rank = [&](xmlNode* n) {
      const std::string nm = name(n);
      for (size_t i = 0; i < rules->size(); ++i)
        for (const auto& alt : (*rules)[i].names)
          if (alt == nm) return i;
      // Names without a rule rank last and stay in the tree, so check() can report them. The
      // stable sort below keeps repeated elements in their original sequence.
      return rules->size();
    };
    std::stable_sort(kids.begin(), kids.end(),
                     [&](xmlNode* a, xmlNode* b) { return rank(a) < rank(b); });
    for (xmlNode* k : kids) {
      xmlUnlinkNode(k);
      xmlAddChild(parent, k);
    }
  }
  for (xmlNode* k : kids) sort(k);
}

// Gathers issues instead of stopping at the first. Those from the walk come ahead of those about
// the key and QR code, which decides the one CTeConverter shows.
std::vector<CTeStructureIssue> CTeLayout::check(xmlNode* cte) const {
  std::vector<CTeStructureIssue> issues;
  const auto& pats = patterns();
  // The node attached to the next issue. add() reads it by reference, so walk() has to restore it
  // after visiting a child.
  xmlNode* current = cte;
  auto add = [&](const std::string& path, std::string msg) {
    issues.push_back({path, std::move(msg), current});
  };
  // Layout 2.00 takes the time without a UTC offset, as in T10:20:30; the others demand one, as in
  // T10:20:30-03:00.
  const std::regex dh2("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}");
  const std::regex dh3("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[-+][0-9]{2}:[0-9]{2}");

  std::function<void(xmlNode*, const std::string&)> walk = [&](xmlNode* n, const std::string& path) {
    const std::string nm = name(n);
    const auto* rules = rulesOf(nm);
    current = n;
    if (nm == "Signature") return;  // checked by the signature verification
    if (!rules) {
      if (hasElementChildren(n)) return;  // a group the layout leaves open
      const std::string v = elementText(n);
      if (v.empty()) {
        add(path, "Elemento " + path + " vazio");
        return;
      }
      if (std::isspace(static_cast<unsigned char>(v.front())) ||
          std::isspace(static_cast<unsigned char>(v.back())))
        add(path, "Elemento " + path + " com espaços nas pontas: \"" + v + "\"");
      if (nm == "dhEmi" || nm == "dhCont") {
        if (!std::regex_match(v, version_ == "2.00" ? dh2 : dh3))
          add(path, "Elemento " + path + " com data e hora inválida: \"" + v + "\"");
        return;
      }
      auto p = pats.byName.find(nm);
      if (p != pats.byName.end() && !std::regex_match(v, p->second))
        add(path, "Elemento " + path + " com valor fora do padrão do leiaute " + version_ + ": \"" +
                      v + "\"");
      return;
    }
    std::vector<int> counts(rules->size(), 0);
    // Index of the last rule matched; it only moves forward. With rules a, b?, c, the children a,
    // c pass because b has min 0. An a after c finds no rule from here on but does from 0, so it
    // is out of order rather than unknown.
    size_t at = 0;
    // An @ rule is tested here whatever its min. The element loops skip it, because its count
    // stays 0.
    for (const auto& r : *rules)
      if (r.names.size() == 1 && r.names[0][0] == '@' &&
          !xmlHasProp(n, BAD_CAST(r.names[0].c_str() + 1)))
        add(path, "Atributo obrigatório " + r.names[0].substr(1) + " ausente em " + path);
    auto ruleOf = [&](const std::string& child, size_t from) -> size_t {
      for (size_t i = from; i < rules->size(); ++i)
        for (const auto& alt : (*rules)[i].names)
          if (alt == child) return i;
      return rules->size();
    };
    for (xmlNode* c = n->children; c; c = c->next) {
      if (!isElement(c)) continue;
      const std::string cn = name(c);
      const std::string cpath = path + "/" + cn;
      const size_t i = ruleOf(cn, at);
      if (i == rules->size()) {
        current = c;
        if (ruleOf(cn, 0) < rules->size())
          add(cpath, "Elemento " + cn + " fora de ordem em " + path);
        else
          add(cpath, "Elemento " + cn + " não previsto em " + path + " no leiaute " + version_);
        current = n;
        continue;
      }
      // Rules jumped over on the way to this child can no longer be met, so their minimum is
      // settled now.
      for (size_t j = at; j < i; ++j)
        if (counts[j] < (*rules)[j].min && (*rules)[j].names[0][0] != '@')
          add(path, "Elemento obrigatório " + (*rules)[j].names[0] + " ausente em " + path);
      at = i;
      // Alternatives of one rule share this count, so an a and a b under "a|b" add up against the
      // same max.
      ++counts[i];
      if ((*rules)[i].max >= 0 && counts[i] > (*rules)[i].max)
        add(cpath, "Elemento " + cn + " repetido em " + path);
      walk(c, cpath);
      current = n;
    }
    for (size_t j = at; j < rules->size(); ++j)
      if (counts[j] < (*rules)[j].min && (*rules)[j].names[0][0] != '@') {
        std::string alts;
        for (const auto& a : (*rules)[j].names) alts += (alts.empty() ? "" : " ou ") + a;
        add(path, "Elemento obrigatório " + alts + " ausente em " + path);
      }
  };
  if (!cte || name(cte) != "CTe") {
    add("CTe", "Documento sem o elemento CTe");
    return issues;
  }
  walk(cte, "CTe");

  // The access key: pattern, check digit and agreement with the fields it is made of.
  xmlNode* inf = childElement(cte, "infCte");
  if (!inf) return issues;
  current = inf;
  if (attr(inf, "versao") != version_)
    add("CTe/infCte/@versao", "Versão do leiaute \"" + attr(inf, "versao") + "\" difere de " + version_);
  const std::string id = attr(inf, "Id");
  const std::string key = id.size() == 47 && id.rfind("CTe", 0) == 0 ? id.substr(3) : "";
  if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos) {
    add("CTe/infCte/@Id", "Identificador \"" + id + "\" não é \"CTe\" seguido da chave de 44 dígitos");
    // The remaining comparisons, the QR code's included, need a well-formed key.
    return issues;
  }
  if (!isValidAccessKey(key))
    add("CTe/infCte/@Id", "Dígito verificador da chave de acesso " + key + " incorreto");
  xmlNode* ide = childElement(inf, "ide");
  xmlNode* emit = childElement(inf, "emit");
  if (ide) {
    AccessKeyParts p;
    p.cUF = elementText(childElement(ide, "cUF"));
    const std::string dh = elementText(childElement(ide, "dhEmi"));
    p.aamm = dh.size() >= 7 ? dh.substr(2, 2) + dh.substr(5, 2) : "";
    p.cnpj = elementText(childElement(emit, "CNPJ"));
    if (p.cnpj.empty()) p.cnpj = elementText(childElement(emit, "CPF"));
    p.mod = elementText(childElement(ide, "mod"));
    p.serie = elementText(childElement(ide, "serie"));
    p.nNF = elementText(childElement(ide, "nCT"));
    p.tpEmis = elementText(childElement(ide, "tpEmis"));
    p.cNF = elementText(childElement(ide, "cCT"));
    try {
      const std::string expected = buildAccessKey(p);
      // The check digit is left out because it was tested above; a wrong last digit is thus not
      // reported as a field mismatch too.
      if (expected.substr(0, 43) != key.substr(0, 43))
        add("CTe/infCte/@Id", "Chave de acesso " + key + " difere da formada pelos campos: " + expected);
      const std::string cdv = elementText(childElement(ide, "cDV"));
      if (!cdv.empty() && cdv != key.substr(43))
        add("CTe/infCte/ide/cDV", "cDV " + cdv + " difere do dígito da chave " + key.substr(43));
    } catch (const std::exception&) {
      // the patterns above already name the field that cannot make a key
    }
  }
  if (hasQrCode()) {
    const std::string qr = textOf(childElement(cte, "infCTeSupl"), "qrCodCTe");
    const std::string tpAmb = ide ? elementText(childElement(ide, "tpAmb")) : "";
    // An empty QR text is passed over here; a given one must contain both the full key and the
    // environment.
    if (!qr.empty() && (qr.find("chCTe=" + key) == std::string::npos ||
                        qr.find("tpAmb=" + tpAmb) == std::string::npos))
      add("CTe/infCTeSupl/qrCodCTe", "QR Code não corresponde à chave e ao ambiente do CT-e");
  }
  return issues;
}

}  // namespace fiscal
