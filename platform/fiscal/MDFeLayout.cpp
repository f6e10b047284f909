/*
 * Loads the MDF-e 3.00 text tables into lookup structures and uses them to place keys, order
 * elements and validate messages. MDFeLayout tells which block and path a key belongs to.
 * MDFeStructure holds an Impl, whose rules describe the children of an element and whose values
 * describe leaf texts; sort uses the positions in the rules, and check runs a Checker over the
 * tree before comparing the access key or event Id with the fields. Each v300() builds its
 * instance on the first call, so a table fault surfaces there as an exception. A tree built out of
 * order must be sorted before it is checked.
 */
#include "platform/fiscal/MDFeLayout.h"

#include <algorithm>
#include <climits>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/XmlSupport.h"

namespace fiscal {

// extern is needed: a const object at namespace scope is otherwise local to its source file, and
// the tables are defined elsewhere.
extern const char* const kMDFeBlocks300;
extern const char* const kMDFeFields300;
extern const char* const kMDFeRules300;
extern const char* const kMDFeValues300;
extern const char* const kMDFePatterns300;

namespace {

std::string upper(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep))
    if (!part.empty()) out.push_back(part);
  return out;
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::string nameOf(const xmlNode* n) { return reinterpret_cast<const char*>(n->name); }

std::string attrOf(xmlNode* n, const char* name) {
  xmlChar* v = xmlGetProp(n, BAD_CAST name);
  std::string r = v ? reinterpret_cast<char*>(v) : "";
  xmlFree(v);
  return r;
}

std::vector<xmlNode*> elementChildren(xmlNode* n) {
  std::vector<xmlNode*> out;
  for (xmlNode* c = n->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) out.push_back(c);
  return out;
}

// Code points of a UTF-8 text; false when it is not valid UTF-8.
bool codePoints(const std::string& s, std::vector<unsigned>& out) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (!len || i + len > s.size()) return false;
    // Keeps the payload bits of the lead byte. For the bytes 0xC3 0xA9, len is 2, 0xC3 & 0x1F is
    // 3, and the loop gives (3 << 6) | 0x29 = 0xE9.
    unsigned cp = len == 1 ? c : c & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d >> 6) != 2) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    out.push_back(cp);
    i += len;
  }
  return true;
}

}  // namespace

// --- keys and blocks ----------------------------------------------------------------

MDFeLayout::MDFeLayout() {
  std::istringstream blocks(kMDFeBlocks300);
  for (std::string line; std::getline(blocks, line);) {
    auto w = words(line);
    // Lines without exactly five columns are skipped, which lets the table hold blank lines. The
    // initialiser below is positional, so the columns must follow the member order of MDFeBlock.
    if (w.size() != 5) continue;
    auto dash = [](const std::string& v) { return v == "-" ? std::string() : v; };
    blocks_.push_back({w[0], dash(w[1]), dash(w[2]), dash(w[3]), w[4] == "once", w[4] == "absent"});
  }
  std::istringstream fields(kMDFeFields300);
  for (std::string line; std::getline(fields, line);) {
    auto w = words(line);
    if (w.size() != 3) continue;
    MDFeField f;
    f.key = w[0];
    f.block = w[2];
    // "#" marks a key that the converter uses itself; "-" leaves the path empty, meaning a known
    // key with no place in the layout.
    if (w[1] == "#") f.converterOnly = true;
    else if (w[1] != "-") f.path = split(w[1], '/');
    // Needs blocks_ complete, which is why the blocks table is read first.
    if (!block(f.block)) throw std::logic_error("MDF-e: bloco desconhecido na tabela: " + f.block);
    fields_.push_back(std::move(f));
  }
  for (size_t i = 0; i < fields_.size(); ++i) byKey_.emplace(upper(fields_[i].key), i);
}

// Built once, and const afterwards; initialisation of a local static is thread-safe. Pointers
// returned by field and block point into this instance.
const MDFeLayout& MDFeLayout::v300() {
  static const MDFeLayout layout;
  return layout;
}

const MDFeField* MDFeLayout::field(std::string_view key) const {
  auto it = byKey_.find(upper(key));
  return it == byKey_.end() ? nullptr : &fields_[it->second];
}

const MDFeBlock* MDFeLayout::block(std::string_view name) const {
  const std::string k = upper(name);
  for (const auto& b : blocks_)
    if (upper(b.name) == k) return &b;
  return nullptr;
}

// --- structure ----------------------------------------------------------------------

namespace {

// One position in an element's content. "(a b|c)?" gives the alternatives {a, b} and {c} with min
// 0 and max 1.
struct Particle {
  std::vector<std::vector<std::string>> alternatives;  // each a sequence of element names
  int min = 1, max = 1;                                // max -1: unbounded
};

// attributes and attributeText run in parallel, index for index: the second keeps the pattern's
// source for messages, which std::regex does not give back.
struct Rule {
  std::vector<std::pair<std::string, std::regex>> attributes;
  std::vector<std::pair<std::string, std::string>> attributeText;
  std::vector<Particle> particles;
  std::unordered_map<std::string, int> order;  // child name -> position in the layout
};

struct ValueRule {
  bool text = false;  // "$min,max"
  int min = 0, max = 0;
  std::regex pattern;
  std::string shown;
};

std::string alternativesText(const Particle& p) {
  std::string r;
  for (const auto& alt : p.alternatives) {
    if (!r.empty()) r += " ou ";
    r += alt.front();
  }
  return r;
}

}  // namespace

struct MDFeStructure::Impl {
  std::unordered_map<std::string, Rule> rules;
  std::unordered_map<std::string, ValueRule> values;  // "element" or "parent.element"

  void load() {
    std::unordered_map<std::string, std::string> named;
    {
      std::istringstream in(kMDFePatterns300);
      for (std::string line; std::getline(in, line);) {
        auto w = words(line);
        // Named patterns must be free of blanks, since a line with more than two words is skipped.
        // The stored name includes its leading '%', as the lookup uses it.
        if (w.size() == 2) named[w[0]] = w[1];
      }
    }
    std::istringstream rules(kMDFeRules300);
    for (std::string line; std::getline(rules, line);) {
      const size_t colon = line.find(" : ");
      if (colon == std::string::npos) continue;
      auto head = words(line.substr(0, colon));
      Rule r;
      for (size_t i = 1; i < head.size(); ++i) {
        // "@a=x+" gives the name "a" and the pattern "x+"; further '=' signs belong to the
        // pattern.
        const size_t eq = head[i].find('=');
        r.attributes.emplace_back(head[i].substr(1, eq - 1), std::regex(head[i].substr(eq + 1)));
        r.attributeText.emplace_back(head[i].substr(1, eq - 1), head[i].substr(eq + 1));
      }
      const std::string body = line.substr(colon + 3);
      // Reads one particle per turn. "a (b|c d)? e*" gives a once, then b or the pair c d at most
      // once, then e any number of times; their positions are a 0, b 100, c 100, d 101, e 200.
      for (size_t i = 0; i < body.size();) {
        if (body[i] == ' ') { ++i; continue; }
        Particle p;
        size_t end;
        if (body[i] == '(') {
          end = body.find(')', i);
          for (const auto& alt : split(body.substr(i + 1, end - i - 1), '|')) p.alternatives.push_back(words(alt));
          ++end;
        } else {
          end = body.find_first_of(" ?*+", i);
          if (end == std::string::npos) end = body.size();
          p.alternatives.push_back({body.substr(i, end - i)});
        }
        // A quantifier counts only directly behind the name or bracket. Without one, min and max
        // stay 1; '+' leaves min at 1 and lifts the limit.
        if (end < body.size() && body[end] != ' ') {
          const char q = body[end++];
          if (q == '?') p.min = 0;
          if (q == '*') { p.min = 0; p.max = -1; }
          if (q == '+') p.max = -1;
        }
        // Steps of 100 leave room for the members of a sequence, which must stay within that
        // number to sort ahead of the next particle. Alternatives share their start, as they fill
        // the same place.
        const int position = static_cast<int>(r.particles.size()) * 100;
        for (const auto& alt : p.alternatives)
          for (size_t k = 0; k < alt.size(); ++k) r.order.emplace(alt[k], position + static_cast<int>(k));
        r.particles.push_back(std::move(p));
        i = end;
      }
      this->rules[head[0]] = std::move(r);
    }
    std::istringstream vals(kMDFeValues300);
    for (std::string line; std::getline(vals, line);) {
      std::istringstream ls(line);
      std::string name;
      if (!(ls >> name)) continue;
      std::string pattern;
      std::getline(ls, pattern);
      pattern.erase(0, pattern.find_first_not_of(' '));
      ValueRule v;
      if (pattern.rfind('$', 0) == 0) {
        v.text = true;
        const size_t comma = pattern.find(',');
        // "$1,60" gives min 1, max 60 and the text "texto de 1 a 60 caracteres".
        v.min = std::stoi(pattern.substr(1, comma - 1));
        v.max = std::stoi(pattern.substr(comma + 1));
        v.shown = "texto de " + std::to_string(v.min) + " a " + std::to_string(v.max) + " caracteres";
      } else {
        if (pattern.rfind('%', 0) == 0) pattern = named.at(pattern);
        v.pattern = std::regex(pattern);
        v.shown = pattern;
      }
      values[name] = std::move(v);
    }
    // Every value element of the rules has its value rule.
    for (const auto& [name, rule] : this->rules)
      for (const auto& p : rule.particles)
        for (const auto& alt : p.alternatives)
          for (const auto& child : alt)
            if (!this->rules.count(child) && child != "Signature" && !values.count(name + "." + child) &&
                !values.count(child))
              throw std::logic_error("MDF-e: elemento sem regra de valor: " + name + "/" + child);
  }

  // A rule for "parent.element" takes precedence over one for the bare name, which lets the same
  // name have different values in different groups.
  const ValueRule* valueRule(const std::string& parent, const std::string& name) const {
    auto it = values.find(parent + "." + name);
    if (it != values.end()) return &it->second;
    it = values.find(name);
    return it == values.end() ? nullptr : &it->second;
  }
};

const MDFeStructure& MDFeStructure::v300() {
  static const MDFeStructure s = [] {
    auto impl = std::make_shared<Impl>();
    impl->load();
    MDFeStructure r;
    r.impl_ = impl;
    return r;
  }();
  return s;
}

void MDFeStructure::sort(xmlNode* node) const {
  auto it = impl_->rules.find(nameOf(node));
  if (it == impl_->rules.end()) return;
  std::vector<std::pair<int, xmlNode*>> kids;
  for (xmlNode* c : elementChildren(node)) {
    auto o = it->second.order.find(nameOf(c));
    // Unknown children go last, where check meets them after the known ones and reports them.
    kids.emplace_back(o == it->second.order.end() ? INT_MAX : o->second, c);
    sort(c);
  }
  // Stability keeps repeated elements in the order of the text.
  std::stable_sort(kids.begin(), kids.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Each node is unlinked and appended in turn, so after the loop the elements stand in sorted
  // order; nodes of other kinds are not moved and end up before them.
  for (auto& k : kids) {
    xmlUnlinkNode(k.second);
    xmlAddChild(node, k.second);
  }
}

namespace {

class Checker {
 public:
  explicit Checker(const MDFeStructure::Impl& im) : im_(im) {}
  std::vector<MDFeStructureIssue> issues;

  void element(xmlNode* n, const std::string& parent) {
    const std::string name = nameOf(n);
    if (name == "Signature") return;  // the signature check's business
    if (!n->ns || !xmlStrEqual(n->ns->href, BAD_CAST kMDFeNamespace))
      add(n, "elemento " + name + " fora do namespace do MDF-e (" + kMDFeNamespace + ")");
    auto rule = im_.rules.find(name);
    if (rule == im_.rules.end()) {
      value(n, parent);
      return;
    }
    for (size_t i = 0; i < rule->second.attributes.size(); ++i) {
      const auto& [attr, re] = rule->second.attributes[i];
      if (!xmlHasProp(n, BAD_CAST attr.c_str())) {
        add(n, "atributo " + attr + " ausente em " + name);
        continue;
      }
      const std::string v = attrOf(n, attr.c_str());
      if (!std::regex_match(v, re))
        add(n, "atributo " + attr + "=\"" + v + "\" inválido em " + name + " (esperado: " +
                   rule->second.attributeText[i].second + ")");
    }
    const auto kids = elementChildren(n);
    // i is the first child not yet matched; particles consume children from left to right and do
    // not go back.
    size_t i = 0;
    for (const Particle& p : rule->second.particles) {
      int count = 0;
      while ((p.max < 0 || count < p.max) && i < kids.size()) {
        const std::vector<std::string>* alt = nullptr;
        // Only the first name picks the alternative, so alternatives of one particle must start
        // differently.
        for (const auto& a : p.alternatives)
          if (a.front() == nameOf(kids[i])) alt = &a;
        if (!alt) break;
        ++i;
        // A missing follower does not advance i: for the sequence a b c with children a and c, b
        // is reported and c is still matched.
        for (size_t k = 1; k < alt->size(); ++k) {
          if (i < kids.size() && nameOf(kids[i]) == (*alt)[k]) {
            ++i;
          } else {
            add(n, "elemento obrigatório " + (*alt)[k] + " ausente em " + name + " (depois de " +
                       (*alt)[k - 1] + ")");
          }
        }
        ++count;
      }
      if (count < p.min)
        add(n, "elemento obrigatório " + alternativesText(p) + " ausente em " + name);
    }
    // Only the first leftover child is reported, so one misplaced element does not set off a chain
    // of messages.
    if (i < kids.size())
      add(kids[i], "elemento " + nameOf(kids[i]) + " não esperado nesta posição em " + name +
                       " (fora de ordem, repetido ou de outro grupo)");
    for (xmlNode* c : kids) element(c, name);
  }

 private:
  void add(xmlNode* n, std::string msg) { issues.push_back({n, std::move(msg)}); }

  void value(xmlNode* n, const std::string& parent) {
    const std::string name = nameOf(n);
    if (!elementChildren(n).empty()) {
      add(n, "elemento " + name + " não pode conter outros elementos em " + parent);
      return;
    }
    const ValueRule* v = im_.valueRule(parent, name);
    if (!v) {
      add(n, "elemento " + name + " desconhecido em " + parent);
      return;
    }
    const std::string text = elementText(n);
    bool ok;
    if (v->text) {
      std::vector<unsigned> cps;
      // Length is counted in code points, not bytes: "São" is 3, though it takes 4 bytes.
      ok = codePoints(text, cps) && static_cast<int>(cps.size()) >= v->min &&
           static_cast<int>(cps.size()) <= v->max;
      for (unsigned cp : cps)
        if (cp < 0x20 || cp > 0xFF) ok = false;
      // An empty text has no front or back, hence the test; it is valid when min is 0.
      if (ok && !cps.empty() && (cps.front() == ' ' || cps.back() == ' ')) ok = false;
    } else {
      ok = std::regex_match(text, v->pattern);
    }
    if (!ok)
      add(n, "valor \"" + text + "\" inválido em " + parent + "/" + name + " (esperado: " +
                 v->shown + ")");
  }

  const MDFeStructure::Impl& im_;
};

// "7" at width 3 gives "007"; a longer value is returned whole, so it shows up as a mismatch in
// the key comparison.
std::string zeroPad(const std::string& v, size_t width) {
  return v.size() >= width ? v : std::string(width - v.size(), '0') + v;
}

// The access key of an MDF-e against the fields it is made of, and its QR code.
void checkKey(xmlNode* mdfe, std::vector<MDFeStructureIssue>& issues) {
  xmlNode* inf = childElement(mdfe, "infMDFe");
  const std::string id = inf ? attrOf(inf, "Id") : "";
  if (id.size() != 48) return;  // the pattern check has said so
  const std::string key = id.substr(4);
  if (!isValidAccessKey(key)) {
    issues.push_back({inf, "chave de acesso " + key + " com dígito verificador inválido (calculado: " +
                               std::to_string(accessKeyCheckDigit(key.substr(0, 43))) + ")"});
    return;
  }
  xmlNode* ide = childElement(inf, "ide");
  xmlNode* emit = childElement(inf, "emit");
  const std::string dh = textOf(ide, "dhEmi");
  std::string doc = textOf(emit, "CNPJ");
  if (doc.empty()) doc = textOf(emit, "CPF");
  // node is where an issue is pinned, and a null node skips the comparison; at and len cut the
  // part out of the key.
  struct Part {
    const char* what;
    xmlNode* node;
    std::string value;
    size_t at, len;
  };
  // The parts cover the key without a gap: 2 + 4 + 14 + 2 + 3 + 9 + 1 + 8 + 1 = 44. An 11-digit
  // CPF is padded to 14 with three zeros in front.
  const Part parts[] = {
      {"cUF", childElement(ide, "cUF"), textOf(ide, "cUF"), 0, 2},
      {"dhEmi (ano e mês)", childElement(ide, "dhEmi"),
       dh.size() >= 7 ? dh.substr(2, 2) + dh.substr(5, 2) : dh, 2, 4},
      {"CNPJ/CPF do emitente", emit, zeroPad(doc, 14), 6, 14},
      {"mod", childElement(ide, "mod"), textOf(ide, "mod"), 20, 2},
      {"serie", childElement(ide, "serie"), zeroPad(textOf(ide, "serie"), 3), 22, 3},
      {"nMDF", childElement(ide, "nMDF"), zeroPad(textOf(ide, "nMDF"), 9), 25, 9},
      {"tpEmis", childElement(ide, "tpEmis"), textOf(ide, "tpEmis"), 34, 1},
      {"cMDF", childElement(ide, "cMDF"), textOf(ide, "cMDF"), 35, 8},
      {"cDV", childElement(ide, "cDV"), textOf(ide, "cDV"), 43, 1}};
  for (const Part& p : parts)
    if (p.node && p.value != key.substr(p.at, p.len))
      issues.push_back({p.node, std::string(p.what) + " \"" + p.value +
                                    "\" difere da chave de acesso " + key});
  xmlNode* qr = findElement(childElement(mdfe, "infMDFeSupl"), "qrCodMDFe");
  if (!qr) return;
  const std::string url = elementText(qr);
  if (url.find("chMDFe=" + key) == std::string::npos)
    issues.push_back({qr, "o QR Code não traz a chave de acesso " + key});
  if (url.find("tpAmb=" + textOf(ide, "tpAmb")) == std::string::npos)
    issues.push_back({qr, "o QR Code não traz o ambiente tpAmb=" + textOf(ide, "tpAmb")});
  // Issued in contingency, the signed document carries the signature of its key.
  if (textOf(ide, "tpEmis") == "2" && childElement(mdfe, "Signature") &&
      url.find("&sign=") == std::string::npos)
    issues.push_back({qr, "MDF-e em contingência sem a assinatura da chave (sign) no QR Code"});
}

void checkEvent(xmlNode* evento, std::vector<MDFeStructureIssue>& issues) {
  xmlNode* inf = childElement(evento, "infEvento");
  if (!inf) return;
  const std::string chave = textOf(inf, "chMDFe");
  if (chave.size() == 44 && !isValidAccessKey(chave))
    issues.push_back({childElement(inf, "chMDFe"),
                      "chave de acesso " + chave + " com dígito verificador inválido"});
  const std::string seq = zeroPad(textOf(inf, "nSeqEvento"), 2);
  const std::string tp = textOf(inf, "tpEvento");
  // For type 110111 and sequence 1 the expected Id is "ID" + "110111" + the 44-digit key + "01",
  // 54 characters.
  const std::string expected = "ID" + tp + chave + seq;
  if (attrOf(inf, "Id") != expected)
    issues.push_back({inf, "Id \"" + attrOf(inf, "Id") + "\" difere de " + expected});
  xmlNode* det = childElement(inf, "detEvento");
  const bool cancel = findElement(det ? det->children : nullptr, "evCancMDFe") != nullptr;
  const bool close = findElement(det ? det->children : nullptr, "evEncMDFe") != nullptr;
  // Only these two types are tied to a content element; other event types pass this test.
  if ((tp == "110111" && !cancel) || (tp == "110112" && !close))
    issues.push_back({det ? det : inf, "detEvento não corresponde ao tpEvento " + tp});
}

}  // namespace

std::vector<MDFeStructureIssue> MDFeStructure::check(xmlNode* root) const {
  Checker c(*impl_);
  if (!root) return {{nullptr, "mensagem vazia"}};
  if (!impl_->rules.count(nameOf(root)))
    return {{root, "elemento raiz " + nameOf(root) + " não é uma mensagem do MDF-e"}};
  // Structural issues are added first, so the converter, which quotes the front one, names a
  // structural error before a key mismatch.
  c.element(root, "");
  const std::string name = nameOf(root);
  if (name == "MDFe") checkKey(root, c.issues);
  if (name == "eventoMDFe") checkEvent(root, c.issues);
  if (name == "consSitMDFe") {
    const std::string chave = textOf(root, "chMDFe");
    if (chave.size() == 44 && !isValidAccessKey(chave))
      c.issues.push_back({childElement(root, "chMDFe"),
                          "chave de acesso " + chave + " com dígito verificador inválido"});
  }
  return c.issues;
}

}  // namespace fiscal
