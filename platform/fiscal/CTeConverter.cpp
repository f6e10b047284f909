/*
 * Turns CT-e document text into unsigned XML in a fixed sequence. split() cuts the text into
 * documents and checks that blocks open and close in order; Builder writes the fields into a
 * libxml2 tree, following the layout that the document's version key selects. complete() and
 * applyAccessKey() add what can be derived, the QR-code group follows, and the layout sorts and
 * checks the tree before it is serialised. Builder remembers which text line produced an element,
 * so a refusal can point back to it. The first failure throws, and then no document of that text
 * is returned.
 */
#include "platform/fiscal/CTeConverter.h"

#include <libxml/tree.h>

#include <map>
#include <unordered_map>

#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/CTeLayout.h"
#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/TextEncoding.h"
#include "platform/fiscal/XmlSupport.h"

namespace fiscal {

namespace {

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::string lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

[[noreturn]] void fail(int line, const std::string& msg) {
  throw FiscalError("Texto do CT-e, linha " + std::to_string(line) + ": " + msg);
}

struct Line {
  enum Kind { Open, Close, Field } kind;
  std::string name;  // block (Open/Close: "CTe" for the main group) or key
  std::string value;
  int no = 0;
};

// Lines stay in text order: Open CTe, the main fields, Close CTe, then the other blocks, possibly
// nested. Builder relies on that balance.
struct Document {
  int firstLine = 0;
  std::vector<Line> lines;
};

// Splits the text into CT-e documents and checks the framing.
std::vector<Document> split(const std::string& text) {
  std::vector<Document> docs;
  std::vector<std::string> open;  // "CTe" or block names
  // Set by salvarCTe and cleared by the next incluirCTe. Other blocks are accepted only while it
  // is true, so they follow the main group instead of nesting in it.
  bool mainClosed = false;
  int no = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) nl = text.size();
    const std::string line = trim(text.substr(pos, nl - pos));
    pos = nl + 1;
    ++no;
    if (line.empty()) continue;
    const std::string low = lower(line);
    if (low.rfind("formato=", 0) == 0) {
      if (lower(trim(line.substr(8))) != "tx2") fail(no, "formato \"" + line.substr(8) + "\" não é tx2");
      if (!docs.empty()) fail(no, "\"Formato\" só pode abrir o texto");
      continue;
    }
    // A line containing '=' is a field even when its key starts with incluir or salvar.
    const bool incl = low.rfind("incluir", 0) == 0 && line.find('=') == std::string::npos;
    const bool salv = low.rfind("salvar", 0) == 0 && line.find('=') == std::string::npos;
    if (incl) {
      const std::string block = line.substr(7);
      if (block.empty()) fail(no, "\"incluir\" sem o nome do bloco");
      if (lower(block) == "cte") {
        if (!open.empty()) fail(no, "incluirCTe com o bloco \"" + open.back() + "\" aberto");
        docs.push_back({no, {}});
        open.push_back("CTe");
        mainClosed = false;
        docs.back().lines.push_back({Line::Open, "CTe", {}, no});
        continue;
      }
      if (docs.empty()) fail(no, "bloco " + block + " fora de um CT-e (falta incluirCTe)");
      if (!mainClosed) fail(no, "bloco " + block + " dentro do grupo principal (falta salvarCTe)");
      open.push_back(block);
      docs.back().lines.push_back({Line::Open, block, {}, no});
      continue;
    }
    if (salv) {
      const std::string block = line.substr(6);
      // Only the main group's name ignores case; other names must repeat the incluir spelling
      // exactly. Comparing with the innermost open block enforces reverse closing order: after
      // incluirA and incluirB, salvarA is refused.
      const std::string name = lower(block) == "cte" ? "CTe" : block;
      if (open.empty() || open.back() != name)
        fail(no, "\"" + line + "\" sem o \"incluir" + block + "\" correspondente");
      open.pop_back();
      if (name == "CTe") mainClosed = true;
      docs.back().lines.push_back({Line::Close, name, {}, no});
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) fail(no, "linha sem chave=valor: \"" + line + "\"");
    if (docs.empty()) fail(no, "campo fora de um CT-e (falta incluirCTe)");
    if (open.empty()) fail(no, "campo \"" + trim(line.substr(0, eq)) + "\" fora de um bloco");
    // The key is trimmed but the value keeps its leading blanks: "k = v" gives "k" and " v".
    // CTeLayout::check() later reports a leaf element that begins with one.
    docs.back().lines.push_back({Line::Field, trim(line.substr(0, eq)), line.substr(eq + 1), no});
  }
  if (!open.empty()) fail(no, "bloco \"" + open.back() + "\" sem salvar ao fim do texto");
  if (docs.empty()) throw FiscalError("Texto do CT-e vazio: nenhum incluirCTe encontrado");
  return docs;
}

struct Origin {
  std::string key;
  int line = 0;
};

// Builds one document's tree and is used for one document only, as nothing empties the tree. doc_
// owns the nodes, so the raw pointers handed out are valid only while the Builder lives.
class Builder {
 public:
  explicit Builder(const CTeLayout& layout) : layout_(layout) {
    doc_.reset(xmlNewDoc(BAD_CAST "1.0"));
    root_ = xmlNewDocNode(doc_.get(), nullptr, BAD_CAST "CTe", nullptr);
    // The namespace is declared on the root itself, so the root must exist first and is assigned
    // to it afterwards.
    ns_ = xmlNewNs(root_, BAD_CAST kCTeNamespace, nullptr);
    xmlSetNs(root_, ns_);
    xmlDocSetRootElement(doc_.get(), root_);
    inf_ = xmlNewChild(root_, ns_, BAD_CAST "infCte", nullptr);
  }

  void build(const Document& d) {
    // Stack of open blocks. split() has already balanced the lines, so the unguarded back() and
    // pop_back() below do not meet an empty stack.
    std::vector<std::string> blocks;
    for (const Line& l : d.lines) {
      if (l.kind == Line::Open) {
        if (l.name != "CTe") {
          const std::string inst = layout_.blockInstance(l.name);
          if (inst.empty()) {
            // The other layouts are consulted only to word the message: a block of another version
            // is told apart from an unknown name.
            bool other = false;
            for (const char* v : {"2.00", "3.00", "4.00"})
              if (!CTeLayout::forVersion(v)->blockInstance(l.name).empty()) other = true;
            fail(l.no, other ? "o bloco \"" + l.name + "\" não existe no leiaute " + layout_.version()
                             : "bloco desconhecido \"" + l.name + "\"");
          }
          const std::string parent = layout_.blockParent(l.name);
          const std::string here = blocks.empty() ? "CTe" : blocks.back();
          if (parent != here && !(parent == "CTe" && blocks.empty()))
            fail(l.no, "bloco \"" + l.name + "\" fora do seu grupo: deve estar dentro de " +
                           parent + ", está em " + here);
          // Forgets the previous instance, so the next field of this block starts a new element.
          // Nothing is created here: a block without any non-empty value, nested ones included,
          // leaves no element.
          reset(inst);
        }
        blocks.push_back(l.name == "CTe" ? std::string("CTe") : l.name);
        continue;
      }
      if (l.kind == Line::Close) {
        blocks.pop_back();
        continue;
      }
      const std::string block = blocks.back();
      const CTeField* f = layout_.find(l.name, block);
      if (!f) {
        const auto elsewhere = layout_.blocksOf(l.name);
        if (!elsewhere.empty())
          fail(l.no, "campo \"" + l.name + "\" fora do seu grupo: pertence a " + elsewhere.front() +
                         ", está em " + block);
        fail(l.no, "chave desconhecida \"" + l.name + "\" no leiaute " + layout_.version());
      }
      // The lookup comes before this test, so an unknown or misplaced key is refused even when its
      // value is empty. An empty path comes from "-" in the field table.
      if (l.value.empty() || f->path.empty()) continue;  // nothing to carry
      place(*f, l);
    }
  }

  xmlDoc* doc() { return doc_.get(); }
  xmlNode* root() { return root_; }
  xmlNode* inf() { return inf_; }
  xmlNs* ns() { return ns_; }

  // Climbs to the nearest ancestor with a recorded line, which covers elements added after
  // build(). Returns nullptr when there is none, as for infCte itself.
  const Origin* originOf(xmlNode* n) const {
    for (; n; n = n->parent) {
      auto it = origins_.find(n);
      if (it != origins_.end()) return &it->second;
    }
    return nullptr;
  }
  const Origin* originOfKey(const std::string& key) const {
    auto it = keyOrigins_.find(upper(key));
    return it == keyOrigins_.end() ? nullptr : &it->second;
  }

 private:
  // Drops the current element at prefix and those nested below it. The added slash keeps "a/b"
  // from also matching "a/bc[]".
  void reset(const std::string& prefix) {
    for (auto it = current_.begin(); it != current_.end();) {
      if (it->first == prefix || it->first.rfind(prefix + "/", 0) == 0)
        it = current_.erase(it);
      else
        ++it;
    }
  }

  // Walks the field's path below infCte, creating missing groups, and writes the value at the last
  // step. A plain step reuses an existing child; a step ending in [] reuses only the instance held
  // in current_. With path a/b[]/c, fields of one block share a b; reopening the block makes
  // reset() drop "a/b[]", and the next field adds a second b under the same a.
  void place(const CTeField& f, const Line& l) {
    xmlNode* node = inf_;
    std::string prefix;
    const Origin origin{l.name, l.no};
    for (size_t s = 0; s + 1 < f.path.size(); ++s) {
      const std::string& step = f.path[s];
      if (!prefix.empty()) prefix += '/';
      prefix += step;
      if (step.size() > 2 && step.compare(step.size() - 2, 2, "[]") == 0) {
        auto cur = current_.find(prefix);
        if (cur != current_.end()) {
          node = cur->second;
        } else {
          node = xmlNewChild(node, ns_, BAD_CAST step.substr(0, step.size() - 2).c_str(), nullptr);
          origins_.emplace(node, origin);
          current_[prefix] = node;
        }
        continue;
      }
      xmlNode* child = childElement(node, step.c_str());
      if (!child) {
        child = xmlNewChild(node, ns_, BAD_CAST step.c_str(), nullptr);
        origins_.emplace(child, origin);
      }
      node = child;
    }
    keyOrigins_[upper(l.name)] = origin;
    const std::string& last = f.path.back();
    // An attribute set twice keeps the last value, unlike the leaf elements below.
    if (last.front() == '@') {
      xmlSetProp(node, BAD_CAST last.c_str() + 1, BAD_CAST l.value.c_str());
      return;
    }
    // xmlNewTextChild escapes & and < in the value, where xmlNewChild would expect them already
    // escaped. A leaf is added every time, so a key repeated in one group yields two elements for
    // the layout check to count.
    xmlNode* leaf = xmlNewTextChild(node, ns_, BAD_CAST last.c_str(), BAD_CAST l.value.c_str());
    origins_[leaf] = origin;
  }

  const CTeLayout& layout_;
  XmlDoc doc_;
  xmlNode* root_ = nullptr;
  xmlNode* inf_ = nullptr;
  xmlNs* ns_ = nullptr;
  std::unordered_map<std::string, xmlNode*> current_;
  std::unordered_map<xmlNode*, Origin> origins_;
  std::unordered_map<std::string, Origin> keyOrigins_;
};

std::string where(const Origin* o, const std::string& fallback) {
  return o ? "campo \"" + o->key + "\" (linha " + std::to_string(o->line) + ")" : fallback;
}

// An existing child is returned with its text untouched; the text argument serves only a new one.
xmlNode* ensureChild(xmlNode* parent, xmlNs* ns, const char* name, const std::string& text,
                     xmlNode* before = nullptr) {
  if (xmlNode* c = childElement(parent, name)) return c;
  xmlNode* c = xmlNewDocNode(parent->doc, ns, BAD_CAST name, BAD_CAST text.c_str());
  if (before) xmlAddPrevSibling(before, c);
  else xmlAddChild(parent, c);
  return c;
}

// What the layout asks and the text leaves to the converter.
void complete(Builder& b, const CTeLayout& layout) {
  xmlNode* icms = findElement(childElement(b.inf(), "imp"), "ICMS");
  // A CST is supplied only when the text gave none: 90 for ICMSSN, 45 for ICMS45.
  for (const char* g : {"ICMSSN", "ICMS45"}) {
    xmlNode* grp = icms ? childElement(icms, g) : nullptr;
    if (grp && !childElement(grp, "CST"))
      xmlAddPrevSibling(grp->children, xmlNewDocNode(grp->doc, b.ns(), BAD_CAST "CST",
                                                     BAD_CAST(std::string(g) == "ICMSSN" ? "90" : "45")));
  }
  // 2.00: the complemented value is the sum of its components.
  if (layout.version() == "2.00") {
    for (xmlNode* c = b.inf()->children; c; c = c->next) {
      if (c->type != XML_ELEMENT_NODE || !xmlStrEqual(c->name, BAD_CAST "infCteComp")) continue;
      xmlNode* pres = childElement(c, "vPresComp");
      if (!pres || childElement(pres, "vTPrest")) continue;
      // Summed in whole cents to keep binary rounding out. "12.5" gives 12 * 100 plus "500" cut to
      // "50", so 1250; adding "0.75" makes 1325, printed as 13.25. Decimals past the second are
      // cut, not rounded.
      long long cents = 0;
      for (xmlNode* k = pres->children; k; k = k->next)
        if (k->type == XML_ELEMENT_NODE) {
          const std::string v = textOf(k, "vComp");
          const size_t dot = v.find('.');
          cents += std::stoll(v.substr(0, dot)) * 100 +
                   (dot == std::string::npos ? 0 : std::stoll((v.substr(dot + 1) + "00").substr(0, 2)));
        }
      char buf[32];
      std::snprintf(buf, sizeof buf, "%lld.%02lld", cents / 100, cents % 100);
      xmlAddPrevSibling(pres->children, xmlNewDocNode(pres->doc, b.ns(), BAD_CAST "vTPrest", BAD_CAST buf));
    }
  }
}

// Forms the key from the document's own fields, then stores it as Id and its last digit as cDV. An
// Id or cDV supplied by the text must agree with the computed value, otherwise the document is
// refused.
std::string applyAccessKey(Builder& b) {
  xmlNode* inf = b.inf();
  xmlNode* ide = childElement(inf, "ide");
  if (!ide) throw FiscalError("CT-e sem o grupo de identificação (ide)");
  xmlNode* emit = childElement(inf, "emit");
  xmlChar* idp = xmlGetProp(inf, BAD_CAST "Id");
  const std::string given = idp ? reinterpret_cast<char*>(idp) : "";
  xmlFree(idp);
  const Origin* idOrigin = b.originOfKey("id_3");
  if (!given.empty()) {
    const std::string k = given.size() == 47 && given.rfind("CTe", 0) == 0 ? given.substr(3) : "";
    if (k.empty() || k.find_first_not_of("0123456789") != std::string::npos)
      throw FiscalError("Chave de acesso inválida no " + where(idOrigin, "Id") + ": \"" + given +
                        "\" (esperado \"CTe\" seguido de 44 dígitos)");
    if (!isValidAccessKey(k))
      throw FiscalError("Dígito verificador da chave de acesso incorreto no " +
                        where(idOrigin, "Id") + ": " + k + " (dígito correto " +
                        std::to_string(accessKeyCheckDigit(k.substr(0, 43))) + ")");
  }
  std::string cct = elementText(childElement(ide, "cCT"));
  if (cct.empty() && given.size() == 47) {
    // 35 digits precede the numeric code in the key: 2 state, 4 year and month, 14 issuer, 2
    // model, 3 series, 9 number and 1 emission type. The extra 3 skips the "CTe" prefix.
    cct = given.substr(3 + 35, 8);
    ensureChild(ide, b.ns(), "cCT", cct);
  }
  AccessKeyParts p;
  p.cUF = elementText(childElement(ide, "cUF"));
  const std::string dh = elementText(childElement(ide, "dhEmi"));
  // Takes yymm out of yyyy-mm-dd. The length test keeps substr from throwing on a short or missing
  // date; the part is then left empty for buildAccessKey() to judge.
  p.aamm = dh.size() >= 7 ? dh.substr(2, 2) + dh.substr(5, 2) : std::string();
  p.cnpj = elementText(childElement(emit, "CNPJ"));
  if (p.cnpj.empty()) p.cnpj = elementText(childElement(emit, "CPF"));
  p.mod = elementText(childElement(ide, "mod"));
  p.serie = elementText(childElement(ide, "serie"));
  p.nNF = elementText(childElement(ide, "nCT"));
  p.tpEmis = elementText(childElement(ide, "tpEmis"));
  p.cNF = cct;
  std::string key;
  try {
    key = buildAccessKey(p);
  } catch (const FiscalError& e) {
    throw FiscalError(std::string("Campos da chave de acesso do CT-e incompletos: ") + e.what());
  }
  if (!given.empty() && given != "CTe" + key)
    throw FiscalError("A chave de acesso do " + where(idOrigin, "Id") + " (" + given.substr(3) +
                      ") difere da formada pelos campos do CT-e: " + key);
  xmlSetProp(inf, BAD_CAST "Id", BAD_CAST("CTe" + key).c_str());
  const std::string dv(1, key.back());
  if (xmlNode* cdv = childElement(ide, "cDV")) {
    if (elementText(cdv) != dv)
      throw FiscalError("Dígito verificador da chave de acesso incorreto no " +
                        where(b.originOfKey("cDV_16"), "cDV") + ": informado \"" +
                        elementText(cdv) + "\", calculado \"" + dv + "\"");
  } else {
    ensureChild(ide, b.ns(), "cDV", dv);
  }
  return key;
}

}  // namespace

CTeConverter::CTeConverter(std::string qrCodeUrl) : qrCodeUrl_(std::move(qrCodeUrl)) {
  ensureXmlRuntime();
}

std::vector<ConvertedCTe> CTeConverter::convert(const std::string& text) const {
  std::vector<ConvertedCTe> out;
  for (const Document& d : split(documentTextAsUtf8(text))) {
    std::string versao;
    // The version must be known before the other keys can be looked up, so this pass reads the
    // main group first. If versao_2 is repeated, the last one counts.
    for (const Line& l : d.lines) {
      if (l.kind == Line::Close && l.name == "CTe") break;
      if (l.kind == Line::Field && upper(l.name) == "VERSAO_2") versao = trim(l.value);
    }
    if (versao.empty()) fail(d.firstLine, "CT-e sem a versão do leiaute (versao_2)");
    const CTeLayout* layout = CTeLayout::forVersion(versao);
    if (!layout) fail(d.firstLine, "versão do leiaute \"" + versao + "\" não suportada (2.00, 3.00 ou 4.00)");
    Builder b(*layout);
    b.build(d);
    // The order of steps matters: the key needs the fields in place, the QR code needs the key,
    // and sort() must follow the last insertion because check() treats a wrong order as an error.
    complete(b, *layout);
    ConvertedCTe c;
    c.firstLine = d.firstLine;
    c.versao = versao;
    c.chave = applyAccessKey(b);
    if (layout->hasQrCode()) {
      const std::string tpAmb = textOf(childElement(b.inf(), "ide"), "tpAmb");
      xmlNode* supl = xmlNewChild(b.root(), b.ns(), BAD_CAST "infCTeSupl", nullptr);
      const std::string url = qrCodeUrl_ + "?chCTe=" + c.chave + "&tpAmb=" + tpAmb;
      xmlNewTextChild(supl, b.ns(), BAD_CAST "qrCodCTe", BAD_CAST url.c_str());
    }
    layout->sort(b.root());
    const auto issues = layout->check(b.root());
    // Only the first issue is worded in full; with three issues the message ends in "e mais 2
    // erro(s)". Its node belongs to b's tree, so the origin is looked up while b is alive.
    if (!issues.empty()) {
      const CTeStructureIssue& i = issues.front();
      const Origin* o = b.originOf(i.node);
      std::string msg = "CT-e da linha " + std::to_string(d.firstLine) + " recusado pelo leiaute " +
                        versao + ": " + i.message;
      if (o) msg += " (" + where(o, "") + ")";
      if (issues.size() > 1) msg += " e mais " + std::to_string(issues.size() - 1) + " erro(s)";
      throw FiscalError(msg);
    }
    c.xml = docToString(b.doc());
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace fiscal
