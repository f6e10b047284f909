// The readers of an item's tax groups as the supplier wrote them. Every value is the document's text,
// unchanged; the mapping converts the numbers. Groups and children are found, never asked for by
// name: the typed readers would add an absent element to the document, and what is stored and
// compared later is the document as received.
#include "purchases/U_ImportacaoXml.h"

#include <initializer_list>

namespace compras {

namespace {

// The text of a child element; empty when the document lacks it.
std::string Texto(const xmlbinding::IXMLNodePtr& grupo, const char* nome) {
  const xmlbinding::IXMLNodePtr f = ImportacaoXml::FilhoExistente(grupo, nome);
  return f ? f->Get_Text() : std::string();
}

// The first group of the list whose situation child (CST, or CSOSN for the Simples Nacional
// groups) has a text, with its name; none: null.
struct Grupo {
  xmlbinding::IXMLNodePtr no;
  std::string nome;
};
Grupo Presente(const xmlbinding::IXMLNodePtr& pai, std::initializer_list<const char*> nomes) {
  for (const char* nome : nomes) {
    const xmlbinding::IXMLNodePtr g = ImportacaoXml::FilhoExistente(pai, nome);
    if (!g) continue;
    const bool simples = std::string(nome).rfind("ICMSSN", 0) == 0;
    if (!Texto(g, simples ? "CSOSN" : "CST").empty()) return {g, nome};
  }
  return {};
}

}  // namespace

xmlbinding::IXMLNodePtr ImportacaoXml::FilhoExistente(const xmlbinding::IXMLNodePtr& pai, const std::string& nome) {
  if (!pai || !pai->Get_Assigned()) return nullptr;
  return pai->Get_ChildNodes()->FindNode(nome);
}

void ImportacaoXml::retornaICMSItem(const xmlbinding::IXMLNodePtr& icms) {
  // The NF-e 3.10 screen has no reduction columns: its reader leaves those two values alone.
  const bool reducao = Politica().nfe400;
  CstICMS.clear();
  for (std::string* s : {&AliquotaICMS, &AliquotaICMSST, &BaseICMS, &BaseICMSST, &ValorICMS, &ValorICMSST}) s->clear();
  if (reducao) {
    AliquotaICMSReducao.clear();
    AliquotaICMSReducaoST.clear();
  }
  Grupo g = Presente(icms, {"ICMS00", "ICMS10", "ICMS20", "ICMS30", "ICMS40", "ICMS51", "ICMS60", "ICMS70", "ICMS90",
                            "ICMSSN101", "ICMSSN102", "ICMSSN201", "ICMSSN202", "ICMSSN500"});
  if (!g.no) g = {FilhoExistente(icms, "ICMSSN900"), "ICMSSN900"};  // read without a test
  if (!g.no) return;
  const std::string& n = g.nome;
  const auto le = [&](const char* filho) { return Texto(g.no, filho); };
  CstICMS = n.rfind("ICMSSN", 0) == 0 ? le("CSOSN") : le("orig") + le("CST");

  const bool proprio = n == "ICMS00" || n == "ICMS10" || n == "ICMS20" || n == "ICMS51" || n == "ICMS70" ||
                       n == "ICMS90" || n == "ICMSSN900";
  const bool st = n == "ICMS10" || n == "ICMS30" || n == "ICMS70" || n == "ICMS90" || n == "ICMSSN900";
  if (proprio) {
    AliquotaICMS = le("pICMS");
    BaseICMS = le("vBC");
    ValorICMS = le("vICMS");
  }
  if (st) {
    AliquotaICMSST = le("pICMSST");
    BaseICMSST = le("vBCST");
    ValorICMSST = le("vICMSST");
    if (reducao) AliquotaICMSReducaoST = le("pRedBCST");
  }
  if (reducao && (n == "ICMS20" || n == "ICMS51" || n == "ICMS70" || n == "ICMS90")) AliquotaICMSReducao = le("pRedBC");
  if (n == "ICMSSN101" || n == "ICMSSN201") {
    // The Simples Nacional credit stands where rate and value stand.
    AliquotaICMS = le("pCredSN");
    ValorICMS = le("vCredICMSSN");
  }
  if (n == "ICMSSN500") {
    // ST retained earlier: base and value go to the retained-ST values, never to the item's own ICMS.
    BaseICMSST = le("vBCSTRet");
    ValorICMSST = le("vICMSSTRet");
  }
  // ICMS40's relieved ICMS (vICMSDeson) is no ICMS of the item: it is not read.
}

void ImportacaoXml::retornaICMSCTe(const xmlbinding::IXMLNodePtr& imp) {
  CstICMS.clear();
  for (std::string* s : {&AliquotaICMS, &AliquotaICMSST, &BaseICMS, &BaseICMSST, &ValorICMS, &ValorICMSST,
                         &AliquotaICMSReducao})
    s->clear();
  // ICMSOutraUF and ICMSSN are not read: such a CT-e leaves every value empty.
  const Grupo g = Presente(FilhoExistente(imp, "ICMS"), {"ICMS00", "ICMS20", "ICMS45", "ICMS60", "ICMS90"});
  if (!g.no) return;
  const auto le = [&](const char* filho) { return Texto(g.no, filho); };
  CstICMS = le("CST");
  if (g.nome == "ICMS45") {
    AliquotaICMS = BaseICMS = ValorICMS = "0";
  } else if (g.nome != "ICMS60") {
    AliquotaICMS = le("pICMS");
    BaseICMS = le("vBC");
    ValorICMS = le("vICMS");
    // ICMS90's base reduction is the reduction; its presumed credit (vCred) is no ST value.
    if (g.nome == "ICMS90") AliquotaICMSReducao = le("pRedBC");
  }
}

void ImportacaoXml::retornaIPIItem(const xmlbinding::IXMLNodePtr& ipi) {
  for (std::string* s : {&CstIPI, &AliquotaIPI, &BaseIPI, &ValorIPI}) s->clear();
  if (const Grupo nt = Presente(ipi, {"IPINT"}); nt.no) {
    CstIPI = Texto(nt.no, "CST");
    return;
  }
  if (const Grupo trib = Presente(ipi, {"IPITrib"}); trib.no) {
    // The quantity form (qUnid, vUnid) is not read.
    CstIPI = Texto(trib.no, "CST");
    AliquotaIPI = Texto(trib.no, "pIPI");
    BaseIPI = Texto(trib.no, "vBC");
    ValorIPI = Texto(trib.no, "vIPI");
  }
}

namespace {
// PIS and COFINS groups are alike: rate form, not taxed, other, quantity form, in this order.
void LePisCofins(const xmlbinding::IXMLNodePtr& grupo, const std::string& tributo, std::string& cst,
                 std::string& aliquota, std::string& base, std::string& valor) {
  for (std::string* s : {&cst, &aliquota, &base, &valor}) s->clear();
  const std::string aliq = tributo + "Aliq", nt = tributo + "NT", outr = tributo + "Outr", qtde = tributo + "Qtde";
  const Grupo g = Presente(grupo, {aliq.c_str(), nt.c_str(), outr.c_str(), qtde.c_str()});
  if (!g.no) return;
  const std::string p = "p" + tributo, v = "v" + tributo;
  cst = Texto(g.no, "CST");
  if (g.nome == nt) return;
  valor = Texto(g.no, v.c_str());
  if (g.nome == qtde) return;  // an amount per unit: neither rate nor base
  aliquota = Texto(g.no, p.c_str());
  base = Texto(g.no, "vBC");
}
}  // namespace

void ImportacaoXml::retornaPISItem(const xmlbinding::IXMLNodePtr& pis) {
  LePisCofins(pis, "PIS", CstPIS, AliquotaPIS, BasePIS, ValorPIS);
}

void ImportacaoXml::retornaCOFINSItem(const xmlbinding::IXMLNodePtr& cofins) {
  LePisCofins(cofins, "COFINS", CstCOFINS, AliquotaCOFINS, BaseCOFINS, ValorCOFINS);
}

}  // namespace compras
