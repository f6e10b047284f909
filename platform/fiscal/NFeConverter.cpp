#include "platform/fiscal/NFeConverter.h"
#include "platform/fiscal/SchemaMessages.h"

#include <libxml/tree.h>

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/NFeLayout.h"
#include "platform/fiscal/NFeRules.h"
#include "platform/fiscal/TextEncoding.h"
#include "platform/fiscal/Tx2.h"
#include "platform/fiscal/XmlSupport.h"

namespace fiscal {

namespace {

struct Origin {
  std::string key;
  int line = 0;
};

const std::map<std::string, std::string> kPartParent = {
    {"Nref", "nfe"},   {"AUTXML", "nfe"},      {"YA", "nfe"},      {"YB", "nfe"},
    {"DI", "item"},    {"I05G", "item"},       {"detExport", "item"}, {"LA18", "item"},
    {"ADI", "DI"},     {"ExportInd", "detExport"}};

const std::map<std::string, std::string> kPartInstance = {
    {"Nref", "ide/NFref[]"},
    {"AUTXML", "autXML[]"},
    {"YA", "pag/detPag[]"},
    {"YB", "infIntermed"},
    {"DI", "det[]/prod/DI[]"},
    {"ADI", "det[]/prod/DI[]/adi[]"},
    {"I05G", "det[]/prod/gCred[]"},
    {"detExport", "det[]/prod/detExport[]"},
    {"ExportInd", "det[]/prod/detExport[]/exportInd[]"},
    {"LA18", "det[]/prod/comb/origComb[]"}};

std::string groupName(const std::string& g) {
  if (g == "nfe") return "o documento";
  if (g == "item") return "um item (INCLUIRITEM)";
  if (g == "cobr") return "a cobrança (INCLUIRCOBRANCA)";
  return "a parte " + g;
}

std::string where(const std::string& key, int line) {
  return "campo \"" + key + "\" (linha " + std::to_string(line) + ")";
}

bool isZeroOrEmpty(const std::string& v) {
  for (char c : v)
    if (c != '0' && c != '.' && c != ',' && c != ' ') return false;
  return true;
}

std::string icmsGroup(const std::string& cst, bool csosn) {
  static const std::map<std::string, std::string> byCst = {
      {"00", "ICMS00"}, {"02", "ICMS02"}, {"10", "ICMS10"}, {"15", "ICMS15"},
      {"20", "ICMS20"}, {"30", "ICMS30"}, {"40", "ICMS40"}, {"41", "ICMS40"},
      {"50", "ICMS40"}, {"51", "ICMS51"}, {"53", "ICMS53"}, {"60", "ICMS60"},
      {"61", "ICMS61"}, {"70", "ICMS70"}, {"90", "ICMS90"}};
  static const std::map<std::string, std::string> byCsosn = {
      {"101", "ICMSSN101"}, {"102", "ICMSSN102"}, {"103", "ICMSSN102"}, {"300", "ICMSSN102"},
      {"400", "ICMSSN102"}, {"201", "ICMSSN201"}, {"202", "ICMSSN202"}, {"203", "ICMSSN202"},
      {"500", "ICMSSN500"}, {"900", "ICMSSN900"}};
  const auto& m = csosn ? byCsosn : byCst;
  auto it = m.find(cst);
  return it == m.end() ? std::string() : it->second;
}

std::string ipiGroup(const std::string& cst) {
  if (cst == "00" || cst == "49" || cst == "50" || cst == "99") return "IPITrib";
  static const char* nt[] = {"01", "02", "03", "04", "05", "51", "52", "53", "54", "55"};
  for (auto c : nt)
    if (cst == c) return "IPINT";
  return {};
}

std::string pisGroup(const std::string& cst, const std::string& prefix) {
  if (cst.size() != 2) return {};
  if (cst == "01" || cst == "02") return prefix + "Aliq";
  if (cst == "03") return prefix + "Qtde";
  if (cst >= "04" && cst <= "09") return prefix + "NT";
  return prefix + "Outr";
}

std::string upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

class Builder {
 public:
  Builder() {
    doc_.reset(xmlNewDoc(BAD_CAST "1.0"));
    xmlNode* root = xmlNewDocNode(doc_.get(), nullptr, BAD_CAST "NFe", nullptr);
    ns_ = xmlNewNs(root, BAD_CAST kNFeNamespace, nullptr);
    xmlSetNs(root, ns_);
    xmlDocSetRootElement(doc_.get(), root);
    infNFe_ = xmlNewChild(root, ns_, BAD_CAST "infNFe", nullptr);
  }

  void build(const Tx2Document& d, ConvertedNFe& out) {
    const NFeLayout& layout = NFeLayout::v400();
    std::vector<std::string> groups{"nfe"};
    for (size_t i = 0; i < d.events.size(); ++i) {
      const Tx2Event& e = d.events[i];
      switch (e.kind) {
        case Tx2Event::OpenItem:
          groups.push_back("item");
          reset("det[]");
          chooseTaxGroups(d, i);
          break;
        case Tx2Event::OpenCobranca:
          groups.push_back("cobr");
          reset("cobr/dup[]");
          break;
        case Tx2Event::OpenPart: {
          auto parent = kPartParent.find(e.key);
          if (parent == kPartParent.end())
            throw FiscalError("Parte desconhecida \"" + e.key + "\" na linha " +
                              std::to_string(e.line));
          if (groups.back() != parent->second)
            throw FiscalError("Parte \"" + e.key + "\" fora do seu grupo na linha " +
                              std::to_string(e.line) + ": deve estar dentro de " +
                              groupName(parent->second) + ", está dentro de " +
                              groupName(groups.back()));
          groups.push_back(e.key);
          reset(kPartInstance.at(e.key));
          break;
        }
        case Tx2Event::CloseItem:
        case Tx2Event::CloseCobranca:
        case Tx2Event::ClosePart:
          groups.pop_back();
          break;
        case Tx2Event::Field: {
          const LayoutField* f = layout.find(e.key);
          if (!f) {
            if (NFeLayout::isConverterKey(e.key)) {
              out.extras.emplace_back(e.key, e.value);
              break;
            }
            throw FiscalError("Chave desconhecida \"" + e.key + "\" na linha " +
                              std::to_string(e.line) + " do texto do documento");
          }
          if (groups.back() == "item" && skipsZeroStDest(e)) break;
          if (std::find(f->groups.begin(), f->groups.end(), groups.back()) == f->groups.end())
            throw FiscalError("Campo \"" + e.key + "\" fora do seu grupo na linha " +
                              std::to_string(e.line) + ": pertence a " +
                              groupName(f->groups.front()) + ", está em " +
                              groupName(groups.back()));
          place(*f, e);
          break;
        }
      }
    }
  }

  xmlDoc* doc() { return doc_.get(); }
  xmlNode* infNFe() { return infNFe_; }
  xmlNs* ns() { return ns_; }

  const Origin* originOf(xmlNode* n) const {
    for (; n; n = n->parent) {
      auto it = origins_.find(n);
      if (it != origins_.end()) return &it->second;
    }
    return nullptr;
  }
  // The line that wrote this very node; none for a node the converter added.
  const Origin* originOfNode(xmlNode* n) const {
    auto it = origins_.find(n);
    return it == origins_.end() ? nullptr : &it->second;
  }
  const Origin* originOfKey(const std::string& upperKey) const {
    auto it = keyOrigins_.find(upperKey);
    return it == keyOrigins_.end() ? nullptr : &it->second;
  }
  xmlNode* leaf(const std::string& upperKey) const {
    auto it = keyNodes_.find(upperKey);
    return it == keyNodes_.end() ? nullptr : it->second;
  }

 private:
  void reset(const std::string& prefix) {
    for (auto it = current_.begin(); it != current_.end();) {
      if (it->first == prefix || it->first.rfind(prefix + "/", 0) == 0)
        it = current_.erase(it);
      else
        ++it;
    }
  }

  // The tax groups of an item follow from its situation codes, wherever they stand.
  void chooseTaxGroups(const Tx2Document& d, size_t open) {
    variants_.clear();
    bool stDest = false;
    int depth = 0;
    for (size_t i = open + 1; i < d.events.size(); ++i) {
      const Tx2Event& e = d.events[i];
      if (e.kind == Tx2Event::OpenPart) ++depth;
      if (e.kind == Tx2Event::ClosePart) --depth;
      if (e.kind == Tx2Event::CloseItem) break;
      if (e.kind != Tx2Event::Field || depth) continue;
      const std::string k = upper(e.key);
      auto take = [&](const char* var, const std::string& group) {
        variants_[var] = group;
        if (group.empty())
          throw FiscalError("Código de situação tributária inválido no " + where(e.key, e.line) +
                            ": \"" + e.value + "\"");
      };
      if (k == "CSOSN_N12A") take("{ICMS}", icmsGroup(e.value, true));
      else if (k == "CST_N12" && !variants_.count("{ICMS}")) take("{ICMS}", icmsGroup(e.value, false));
      else if (k == "CST_O09") take("{IPI}", ipiGroup(e.value));
      else if (k == "CST_Q06") take("{PIS}", pisGroup(e.value, "PIS"));
      else if (k == "CST_S06") take("{COFINS}", pisGroup(e.value, "COFINS"));
      else if (isStDestKey(k) && !isZeroOrEmpty(e.value)) stDest = true;
    }
    // ST retained before and repassed to the destination state: the layout's
    // ICMSST group, which alone has the destination's pair.
    auto icms = variants_.find("{ICMS}");
    if (stDest && icms != variants_.end() && icms->second == "ICMS60") icms->second = "ICMSST";
  }

 public:
  // A zero destination pair of a CST-60 item tells of no repasse: the ICMS60
  // group has no place for it and it says nothing, so it is not written.
  bool skipsZeroStDest(const Tx2Event& e) const {
    auto icms = variants_.find("{ICMS}");
    return icms != variants_.end() && icms->second == "ICMS60" && isStDestKey(upper(e.key)) &&
           isZeroOrEmpty(e.value);
  }

 private:
  static bool isStDestKey(const std::string& upperKey) {
    return upperKey == "VBCSTDEST_N31" || upperKey == "VICMSSTDEST_N32";
  }

  xmlNode* newElement(xmlNode* parent, const std::string& name) {
    return xmlNewChild(parent, ns_, BAD_CAST name.c_str(), nullptr);
  }

  void place(const LayoutField& f, const Tx2Event& e) {
    xmlNode* node = infNFe_;
    std::string prefix;
    const Origin origin{e.key, e.line};
    for (size_t s = 0; s + 1 < f.path.size(); ++s) {
      std::string step = f.path[s];
      if (!prefix.empty()) prefix += '/';
      prefix += step;
      if (step.front() == '{') {
        auto v = variants_.find(step);
        if (v == variants_.end())
          throw FiscalError("O " + where(e.key, e.line) +
                            " precisa do código de situação tributária do seu grupo no item");
        step = v->second;
      }
      if (step.size() > 2 && step.compare(step.size() - 2, 2, "[]") == 0) {
        auto cur = current_.find(prefix);
        if (cur != current_.end()) {
          node = cur->second;
        } else {
          node = newElement(node, step.substr(0, step.size() - 2));
          origins_.emplace(node, origin);
          current_[prefix] = node;
        }
        continue;
      }
      xmlNode* child = childElement(node, step.c_str());
      if (!child) {
        child = newElement(node, step);
        origins_.emplace(child, origin);
      }
      node = child;
    }
    const std::string& last = f.path.back();
    const std::string k = upper(e.key);
    keyOrigins_[k] = origin;
    if (last.front() == '@') {
      xmlSetProp(node, BAD_CAST last.c_str() + 1, BAD_CAST e.value.c_str());
      return;
    }
    xmlNode* leaf = xmlNewTextChild(node, ns_, BAD_CAST last.c_str(), BAD_CAST e.value.c_str());
    origins_[leaf] = origin;
    keyNodes_[k] = leaf;
  }

  XmlDoc doc_;
  xmlNs* ns_ = nullptr;
  xmlNode* infNFe_ = nullptr;
  std::unordered_map<std::string, xmlNode*> current_;
  std::map<std::string, std::string> variants_;
  std::unordered_map<xmlNode*, Origin> origins_;
  std::unordered_map<std::string, Origin> keyOrigins_;
  std::unordered_map<std::string, xmlNode*> keyNodes_;
};

std::string childText(xmlNode* parent, const char* path1, const char* path2 = nullptr) {
  xmlNode* n = childElement(parent, path1);
  if (path2) n = childElement(n, path2);
  return elementText(n);
}

void setChildText(xmlNode* parent, const char* name, const std::string& v) {
  xmlNode* n = childElement(parent, name);
  if (n) xmlNodeSetContent(n, BAD_CAST v.c_str());
}

// Computes the access key and writes Id and cDV, refusing values that contradict it.
std::string applyAccessKey(Builder& b) {
  xmlNode* inf = b.infNFe();
  xmlNode* ide = childElement(inf, "ide");
  if (!ide) throw FiscalError("Documento sem os campos de identificação (grupo B)");
  xmlNode* emit = childElement(inf, "emit");
  std::string cnf = childText(ide, "cNF");
  if (!childElement(ide, "cNF")) {
    // No code in the text: the one of a given key, else a fresh one.
    xmlChar* id = xmlGetProp(inf, BAD_CAST "Id");
    const std::string given = id ? reinterpret_cast<char*>(id) : "";
    xmlFree(id);
    cnf = given.size() == 47 && given.rfind("NFe", 0) == 0
              ? given.substr(3 + 35, 8)
              : generateNumericCode(childText(ide, "nNF"));
    xmlNewTextChild(ide, b.ns(), BAD_CAST "cNF", BAD_CAST cnf.c_str());
  }
  if (!cnf.empty() && cnf.size() < 8 &&
      cnf.find_first_not_of("0123456789") == std::string::npos) {
    cnf = std::string(8 - cnf.size(), '0') + cnf;
    setChildText(ide, "cNF", cnf);
  }
  std::string dh = childText(ide, "dhEmi");
  AccessKeyParts p;
  p.cUF = childText(ide, "cUF");
  p.aamm = dh.size() >= 7 ? dh.substr(2, 2) + dh.substr(5, 2) : std::string();
  p.cnpj = childText(emit, "CNPJ");
  if (p.cnpj.empty()) p.cnpj = childText(emit, "CPF");
  p.mod = childText(ide, "mod");
  p.serie = childText(ide, "serie");
  p.nNF = childText(ide, "nNF");
  p.tpEmis = childText(ide, "tpEmis");
  p.cNF = cnf;
  const std::string key = buildAccessKey(p);

  xmlChar* id = xmlGetProp(inf, BAD_CAST "Id");
  if (id) {
    std::string given(reinterpret_cast<char*>(id));
    xmlFree(id);
    // The prefix is taken in any letter case: a coupon's text names its kind in capitals ("NFE").
    const bool prefixo = given.size() > 3 && (given[0] == 'N' || given[0] == 'n') &&
                         (given[1] == 'F' || given[1] == 'f') && (given[2] == 'E' || given[2] == 'e');
    if (!prefixo || given.substr(3) != key) {
      const Origin* o = b.originOfKey("ID_A03");
      throw FiscalError("A chave de acesso informada no " +
                        where(o ? o->key : "Id_A03", o ? o->line : 0) + " (" + given +
                        ") difere da calculada a partir dos campos: NFe" + key);
    }
  }
  xmlSetProp(inf, BAD_CAST "Id", BAD_CAST("NFe" + key).c_str());
  if (!xmlHasProp(inf, BAD_CAST "versao")) xmlSetProp(inf, BAD_CAST "versao", BAD_CAST "4.00");
  {
    // The authority takes layout 4.00 only: an older text is refused by name, not by a schema error.
    xmlChar* v = xmlGetProp(inf, BAD_CAST "versao");
    const std::string versao = v ? reinterpret_cast<char*>(v) : "";
    xmlFree(v);
    if (versao != "4.00") {
      const Origin* o = b.originOfKey("VERSAO_A02");
      throw FiscalError("Leiaute " + versao + " da NF-e não é aceito no " +
                        where(o ? o->key : "versao_A02", o ? o->line : 0) + ": a SEFAZ recebe somente a versão 4.00");
    }
  }

  const std::string dv(1, key.back());
  if (xmlNode* cdv = childElement(ide, "cDV")) {
    if (elementText(cdv) != dv) {
      const Origin* o = b.originOfKey("CDV_B23");
      throw FiscalError("Dígito verificador da chave de acesso incorreto no " +
                        where(o ? o->key : "cDV_B23", o ? o->line : 0) + ": informado \"" +
                        elementText(cdv) + "\", calculado \"" + dv + "\"");
    }
  } else {
    xmlNewTextChild(ide, b.ns(), BAD_CAST "cDV", BAD_CAST dv.c_str());
  }
  return key;
}

// A recipient without document comes as an empty CNPJ (abroad, with idEstrangeiro
// beside it). Layout 4.00 has no empty CNPJ: the document is the foreign id, empty when
// there is none.
void normalizeRecipient(Builder& b) {
  xmlNode* dest = childElement(b.infNFe(), "dest");
  xmlNode* cnpj = childElement(dest, "CNPJ");
  if (!cnpj || !elementText(cnpj).empty()) return;
  if (childElement(dest, "CPF") || childElement(dest, "idEstrangeiro")) {
    xmlUnlinkNode(cnpj);
    xmlFreeNode(cnpj);
  } else {
    xmlNodeSetName(cnpj, BAD_CAST "idEstrangeiro");
  }
}

}  // namespace

NFeConverter::NFeConverter(std::string schemaDir) : schemaDir_(std::move(schemaDir)) {
  ensureXmlRuntime();
}

std::vector<ConvertedNFe> NFeConverter::convert(const std::string& batchText) const {
  const SchemaOrder& order = SchemaOrder::forFolder(schemaDir_);
  std::vector<ConvertedNFe> result;
  for (const Tx2Document& d : parseTx2(documentTextAsUtf8(batchText))) {
    ConvertedNFe out;
    out.firstLine = d.firstLine;
    Builder b;
    b.build(d, out);
    out.chave = applyAccessKey(b);
    normalizeRecipient(b);
    order.sort(b.infNFe(), [&](xmlNode* n) {
      // A key the chosen group does not have: harmless when it carries nothing.
      if (isZeroOrEmpty(elementText(n))) return true;
      const Origin* o = b.originOf(n);
      throw FiscalError("O " + where(o ? o->key : reinterpret_cast<const char*>(n->name),
                                     o ? o->line : 0) +
                        " não pertence ao grupo " +
                        reinterpret_cast<const char*>(n->parent->name) + " do leiaute 4.00");
      return false;
    });
    auto issues = validateAgainst(b.doc(), schemaDir_ + "/nfe_v4.00.xsd",
                                  [](const SchemaIssue& i) {
                                    // the signature comes later (AssinarNota)
                                    return i.node && xmlStrEqual(i.node->name, BAD_CAST "NFe") &&
                                           i.message.find("Signature") != std::string::npos;
                                  });
    if (!issues.empty()) {
      const SchemaIssue& i = issues.front();
      const Origin* o = b.originOf(i.node);
      std::string msg = "Documento da linha " + std::to_string(d.firstLine) +
                        " recusado pelo esquema NF-e 4.00";
      if (o) msg += " no " + where(o->key, o->line);
      msg += ": " + SchemaMessageInPortuguese(i.message);
      if (issues.size() > 1) msg += " (e mais " + std::to_string(issues.size() - 1) + " erro(s))";
      throw FiscalError(msg, i.message);
    }
    try {
      checkAuthorityRules(b.infNFe(), [&](xmlNode* n) {
        const Origin* o = b.originOfNode(n);
        return o ? where(o->key, o->line)
                 : "campo \"" + std::string(reinterpret_cast<const char*>(n->name)) + "\"";
      });
    } catch (const FiscalError& e) {
      throw FiscalError("Documento da linha " + std::to_string(d.firstLine) + " recusado: " +
                        e.what());
    }
    out.xml = docToString(b.doc());
    result.push_back(std::move(out));
  }
  return result;
}

}  // namespace fiscal
