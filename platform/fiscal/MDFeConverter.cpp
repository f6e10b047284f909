/*
 * Turns the key=value text of one MDF-e into an XML document, remembering which text line gave
 * rise to each element. MDFeConverter::convert drives a Builder: read walks the lines, checks
 * blocks against the MDFeLayout tables and hands each ordinary key to place, which grows the
 * libxml tree under infMDFe. applyAccessKey then needs the finished fields, and the QR-code group
 * needs the key it returns. Only after that is the tree sorted and checked, since the check goes
 * through children in layout order. Origins recorded by node and by key let these late refusals
 * still name a line.
 */
#include "platform/fiscal/MDFeConverter.h"

#include <libxml/tree.h>

#include <unordered_map>
#include <vector>

#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/MDFeLayout.h"
#include "platform/fiscal/TextEncoding.h"
#include "platform/fiscal/XmlSupport.h"

namespace fiscal {

namespace {

// Text position a node or key came from, kept so that a refusal found after parsing can still
// point at the user's line.
struct Origin {
  std::string key;
  int line = 0;
};

std::string upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string trim(const std::string& s) {
  // Carriage return counts as blank here, so texts with CRLF line ends read like those with LF.
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

bool startsWithNoCase(const std::string& s, const char* prefix) {
  const std::string p(prefix);
  // The text must be longer than the prefix, so a bare "incluir" without a block name is no marker
  // and is refused as a line with neither key nor marker.
  return s.size() > p.size() && upper(s.substr(0, p.size())) == upper(p);
}

bool isZeroOrEmpty(const std::string& v) {
  // An empty value passes, as do "0" and "0,00"; "0,01" does not, because of the 1.
  for (char c : v)
    if (c != '0' && c != '.' && c != ',' && c != ' ') return false;
  return true;
}

[[noreturn]] void fail(int line, const std::string& msg) {
  throw FiscalError("Texto do MDF-e, linha " + std::to_string(line) + ": " + msg);
}

std::string where(const Origin& o) {
  return "campo \"" + o.key + "\" (linha " + std::to_string(o.line) + ")";
}

// Holds the document through doc_; root_, inf_, ns_ and the nodes stored in the maps point into
// that tree and are valid only while the Builder lives.
class Builder {
 public:
  Builder() {
    doc_.reset(xmlNewDoc(BAD_CAST "1.0"));
    root_ = xmlNewDocNode(doc_.get(), nullptr, BAD_CAST "MDFe", nullptr);
    ns_ = xmlNewNs(root_, BAD_CAST kMDFeNamespace, nullptr);
    xmlSetNs(root_, ns_);
    xmlDocSetRootElement(doc_.get(), root_);
    inf_ = xmlNewChild(root_, ns_, BAD_CAST "infMDFe", nullptr);
  }

  void read(const std::string& text, ConvertedMDFe& out) {
    const MDFeLayout& layout = MDFeLayout::v300();
    struct Open {
      const MDFeBlock* block;
      int line;
    };
    // Stack of blocks opened and not yet closed; each keeps its opening line for the message about
    // a missing salvar.
    std::vector<Open> open;
    std::unordered_map<std::string, int> seen;  // once-blocks met
    bool header = false;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
      size_t nl = text.find('\n', pos);
      if (nl == std::string::npos) nl = text.size();
      const std::string line = trim(text.substr(pos, nl - pos));
      pos = nl + 1;
      ++lineNo;
      if (line.empty()) continue;
      const size_t eq = line.find('=');
      if (eq == std::string::npos) {
        if (startsWithNoCase(line, "incluir")) {
          const std::string name = line.substr(7);
          const MDFeBlock* b = layout.block(name);
          if (!b) fail(lineNo, "bloco desconhecido \"" + line + "\"");
          if (b->absent)
            fail(lineNo, "bloco \"" + line + "\": documentos em papel (" + b->name +
                             ") não existem no leiaute 3.00 do MDF-e");
          const std::string inside = open.empty() ? std::string() : open.back().block->name;
          if (inside != b->parent)
            fail(lineNo, "bloco \"" + line + "\" fora do seu grupo: deve estar " +
                             (b->parent.empty() ? std::string("no nível do documento")
                                                : "dentro de " + b->parent) +
                             (inside.empty() ? std::string() : ", está dentro de " + inside));
          if (!header && b->name != "enviMDFe")
            fail(lineNo, "bloco \"" + line + "\" antes de incluirenviMDFe");
          if (b->once && seen[b->name]++)
            fail(lineNo, "bloco \"" + line + "\" repetido: um MDF-e por texto tem um só " + b->name);
          // current_ holds only groups that already have an element, so the owning block must have
          // placed at least one key before a dependent block opens.
          if (!b->needs.empty() && !current_.count(b->needs))
            fail(lineNo, "bloco \"" + line + "\" sem o bloco " + instanceName(b->needs) +
                             " a que pertence antes dele");
          if (b->name == "enviMDFe") header = true;
          // Forgetting the previous instance makes the first key of this block create a new
          // element instead of adding to the last one. A block without keys therefore creates
          // none.
          if (!b->instance.empty()) reset(b->instance);
          open.push_back({b, lineNo});
          continue;
        }
        if (startsWithNoCase(line, "salvar")) {
          if (open.empty() || upper(open.back().block->name) != upper(line.substr(6)))
            fail(lineNo, "\"" + line + "\" sem a abertura correspondente" +
                             (open.empty() ? std::string()
                                           : " (aberto: incluir" + open.back().block->name + ")"));
          open.pop_back();
          continue;
        }
        fail(lineNo, "linha sem chave=valor nem marcador de bloco: \"" + line + "\"");
      }
      if (eq == 0) fail(lineNo, "linha sem chave: \"" + line + "\"");
      const std::string key = line.substr(0, eq);
      const std::string value = line.substr(eq + 1);
      if (upper(key) == "FORMATO") {
        if (header || !open.empty()) fail(lineNo, "\"Formato\" deve ser a primeira linha do texto");
        if (upper(trim(value)) != "TX2") fail(lineNo, "formato \"" + value + "\" não suportado (use tx2)");
        continue;
      }
      if (open.empty()) fail(lineNo, "campo \"" + key + "\" fora de um bloco (incluir...salvar)");
      const MDFeField* f = layout.field(key);
      if (!f) fail(lineNo, "chave desconhecida \"" + key + "\"");
      const MDFeBlock* in = open.back().block;
      if (upper(f->block) != upper(in->name))
        fail(lineNo, "campo \"" + key + "\" fora do seu grupo: pertence ao bloco " + f->block +
                         ", está no bloco " + in->name);
      if (f->converterOnly) {
        if (upper(key) == "VERSAO" && value != "3.00")
          fail(lineNo, "versão \"" + value + "\" do leiaute não suportada (use 3.00)");
        if (upper(key) == "IDLOTE") out.idLote = value;
        continue;
      }
      // A known key without a place in the layout is tolerated while blank or zero; a real amount
      // is refused rather than silently dropped.
      if (f->path.empty()) {
        if (!isZeroOrEmpty(value))
          fail(lineNo, "o campo \"" + key + "\" não existe no leiaute 3.00 do MDF-e");
        continue;
      }
      place(*f, Origin{key, lineNo}, value);
      if (nl == text.size()) break;
    }
    if (!open.empty())
      fail(open.back().line, "bloco incluir" + open.back().block->name + " sem salvar" +
                                 open.back().block->name);
    if (!header) throw FiscalError("Texto do MDF-e sem o bloco incluirenviMDFe");
  }

  xmlDoc* doc() { return doc_.get(); }
  xmlNode* root() { return root_; }
  xmlNode* inf() { return inf_; }
  xmlNs* ns() { return ns_; }

  // Climbs to the nearest ancestor with a recorded key. A node made by the converter itself, such
  // as a computed cDV, thus reports the key that first created its group; null means that nothing
  // up to the document has one.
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
  static std::string instanceName(const std::string& instance) {
    // "a[]/b[]" gives "b". Without a slash rfind returns npos, and npos + 1 wraps to 0, so the
    // whole name is taken.
    std::string last = instance.substr(instance.rfind('/') + 1);
    return last.substr(0, last.size() - 2);
  }

  void reset(const std::string& prefix) {
    for (auto it = current_.begin(); it != current_.end();) {
      // Nested instances go too: resetting "a[]" also drops "a[]/b[]", so that keys for a new a
      // cannot land in the b of the former one. The added slash keeps a path such as "a[]c" out.
      if (it->first == prefix || it->first.rfind(prefix + "/", 0) == 0)
        it = current_.erase(it);
      else
        ++it;
    }
  }

  void place(const MDFeField& f, const Origin& origin, const std::string& value) {
    xmlNode* node = inf_;
    std::string prefix;
    // The last step is the leaf or attribute and is handled after the loop. For "g/a[]/x" the loop
    // finds or makes g, then takes the current a under the map key "g/a[]", and x becomes a child
    // of that a.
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
    // The last occurrence of a key wins here. Attributes get no entry in origins_, so this map is
    // what locates them.
    keyOrigins_[upper(origin.key)] = origin;
    const std::string& last = f.path.back();
    if (last.front() == '@') {
      xmlSetProp(node, BAD_CAST last.c_str() + 1, BAD_CAST value.c_str());
      return;
    }
    // xmlNewTextChild escapes & and <, which xmlNewChild would take as markup. A key repeated
    // within one instance adds a second element, which the structure check then judges.
    xmlNode* leaf = xmlNewTextChild(node, ns_, BAD_CAST last.c_str(), BAD_CAST value.c_str());
    origins_[leaf] = origin;
  }

  XmlDoc doc_;
  xmlNode* root_ = nullptr;
  xmlNode* inf_ = nullptr;
  xmlNs* ns_ = nullptr;
  std::unordered_map<std::string, xmlNode*> current_;
  std::unordered_map<xmlNode*, Origin> origins_;
  std::unordered_map<std::string, Origin> keyOrigins_;
};

std::string childText(xmlNode* parent, const char* name) {
  return elementText(childElement(parent, name));
}

std::string attr(xmlNode* n, const char* name) {
  // xmlGetProp returns an allocated copy, so it is freed once copied; an absent and an empty
  // attribute both give an empty string.
  xmlChar* v = xmlGetProp(n, BAD_CAST name);
  std::string r = v ? reinterpret_cast<char*>(v) : "";
  xmlFree(v);
  return r;
}

// Computes the access key, writes Id and cDV, and refuses a given key or digit that
// contradicts the fields.
std::string applyAccessKey(Builder& b) {
  xmlNode* inf = b.inf();
  xmlNode* ide = childElement(inf, "ide");
  if (!ide) throw FiscalError("Texto do MDF-e sem os campos de identificação (cUF_5, nMDF_10 ...)");
  xmlNode* emit = childElement(inf, "emit");
  std::string cmdf = childText(ide, "cMDF");
  // The element is tested, not its text: only an absent cMDF is generated, an empty one stays as
  // given.
  if (!childElement(ide, "cMDF")) {
    cmdf = generateNumericCode(childText(ide, "nMDF"));
    xmlNewTextChild(ide, b.ns(), BAD_CAST "cMDF", BAD_CAST cmdf.c_str());
  } else if (!cmdf.empty() && cmdf.size() < 8 &&
             cmdf.find_first_not_of("0123456789") == std::string::npos) {
    // "12345" becomes "00012345", and the element is rewritten so that the tree and the key carry
    // the same eight digits.
    cmdf = std::string(8 - cmdf.size(), '0') + cmdf;
    xmlNodeSetContent(childElement(ide, "cMDF"), BAD_CAST cmdf.c_str());
  }
  const std::string dh = childText(ide, "dhEmi");
  AccessKeyParts p;
  p.cUF = childText(ide, "cUF");
  // "2024-05-10T..." gives "24" + "05" = "2405"; a date of fewer than 7 characters gives an empty
  // part.
  p.aamm = dh.size() >= 7 ? dh.substr(2, 2) + dh.substr(5, 2) : std::string();
  p.cnpj = childText(emit, "CNPJ");
  if (p.cnpj.empty()) p.cnpj = childText(emit, "CPF");
  p.mod = childText(ide, "mod");
  p.serie = childText(ide, "serie");
  p.nNF = childText(ide, "nMDF");
  p.tpEmis = childText(ide, "tpEmis");
  p.cNF = cmdf;
  std::string key;
  try {
    key = buildAccessKey(p);
  } catch (const FiscalError& e) {
    throw FiscalError(std::string("Texto do MDF-e: ") + e.what() +
                      " (campos cUF_5, dhEmi_14, CNPJ_26, mod_8, serie_9, nMDF_10, tpEmis_15, cMDF_11)");
  }
  if (xmlHasProp(inf, BAD_CAST "Id")) {
    const std::string given = attr(inf, "Id");
    const Origin* o = b.originOfKey("id_3");
    const std::string at = where(o ? *o : Origin{"id_3", 0});
    const std::string digits = given.rfind("MDFe", 0) == 0 ? given.substr(4) : given;
    // A 44-digit key whose own check digit is wrong gets the more precise message before the
    // comparison with the computed key.
    if (digits.size() == 44 && digits.find_first_not_of("0123456789") == std::string::npos &&
        !isValidAccessKey(digits))
      throw FiscalError("Dígito verificador da chave de acesso incorreto no " + at + ": informado \"" +
                        digits.substr(43) + "\", calculado \"" +
                        std::to_string(accessKeyCheckDigit(digits.substr(0, 43))) + "\"");
    if (given != "MDFe" + key)
      throw FiscalError("A chave de acesso informada no " + at + " (" + given +
                        ") difere da calculada a partir dos campos: MDFe" + key);
  }
  xmlSetProp(inf, BAD_CAST "Id", BAD_CAST("MDFe" + key).c_str());
  if (!xmlHasProp(inf, BAD_CAST "versao")) xmlSetProp(inf, BAD_CAST "versao", BAD_CAST "3.00");
  const std::string dv(1, key.back());
  if (xmlNode* cdv = childElement(ide, "cDV")) {
    if (elementText(cdv) != dv) {
      const Origin* o = b.originOfKey("cDV_12");
      throw FiscalError("Dígito verificador da chave de acesso incorreto no " +
                        where(o ? *o : Origin{"cDV_12", 0}) + ": informado \"" + elementText(cdv) +
                        "\", calculado \"" + dv + "\"");
    }
  } else {
    xmlNewTextChild(ide, b.ns(), BAD_CAST "cDV", BAD_CAST dv.c_str());
  }
  return key;
}

}  // namespace

MDFeConverter::MDFeConverter(std::string qrCodeUrl) : qrCodeUrl_(std::move(qrCodeUrl)) {
  ensureXmlRuntime();
}

ConvertedMDFe MDFeConverter::convert(const std::string& text) const {
  ConvertedMDFe out;
  Builder b;
  b.read(documentTextAsUtf8(text), out);
  out.chave = applyAccessKey(b);
  // The supplementary group: the QR code of the portal's query, by key and environment
  // (the signature of the key is added when a contingency document is signed).
  xmlNode* supl = xmlNewChild(b.root(), b.ns(), BAD_CAST "infMDFeSupl", nullptr);
  const std::string qr = qrCodeUrl_ + "?chMDFe=" + out.chave + "&tpAmb=" +
                         childText(childElement(b.inf(), "ide"), "tpAmb");
  // The URL contains '&', which the text variant escapes. checkKey later looks for these same
  // chMDFe= and tpAmb= parts.
  xmlNewTextChild(supl, b.ns(), BAD_CAST "qrCodMDFe", BAD_CAST qr.c_str());

  const MDFeStructure& structure = MDFeStructure::v300();
  // Sorting must come before the check. It moves elements without copying them, so issue nodes
  // still match the recorded origins.
  structure.sort(b.root());
  const auto issues = structure.check(b.root());
  if (!issues.empty()) {
    const MDFeStructureIssue& i = issues.front();
    const Origin* o = b.originOf(i.node);
    std::string msg = "MDF-e recusado pela estrutura do leiaute 3.00";
    if (o) msg += " no " + where(*o);
    msg += ": " + i.message;
    if (issues.size() > 1) msg += " (e mais " + std::to_string(issues.size() - 1) + " erro(s))";
    throw FiscalError(msg);
  }
  out.xml = docToString(b.doc());
  return out;
}

}  // namespace fiscal
