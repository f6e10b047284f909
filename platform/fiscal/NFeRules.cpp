#include "platform/fiscal/NFeRules.h"

#include <cstdlib>
#include <vector>

#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/XmlSupport.h"

namespace fiscal {

namespace {

using Fixed = __int128;  // amounts scaled to an integer: no binary rounding in the sums

// "1234.5" at scale 2 -> 123450. Values passed the schema already; anything else is 0.
Fixed scaled(const std::string& s, int scale) {
  Fixed v = 0;
  bool neg = false, point = false;
  int decimals = 0;
  for (char c : s) {
    if (c == '-') neg = true;
    else if (c == '.') point = true;
    else if (c >= '0' && c <= '9') {
      if (point && decimals == scale) continue;  // finer than the scale: not in amounts
      v = v * 10 + (c - '0');
      if (point) ++decimals;
    }
  }
  for (; decimals < scale; ++decimals) v *= 10;
  return neg ? -v : v;
}

std::string money(Fixed cents) {
  const bool neg = cents < 0;
  if (neg) cents = -cents;
  const long long units = static_cast<long long>(cents / 100);
  const int frac = static_cast<int>(cents % 100);
  return (neg ? "-" : "") + std::to_string(units) + "." + (frac < 10 ? "0" : "") +
         std::to_string(frac);
}

std::vector<xmlNode*> children(xmlNode* parent, const char* name) {
  std::vector<xmlNode*> out;
  for (xmlNode* c = parent ? parent->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST name)) out.push_back(c);
  return out;
}

// The one tax group under ICMS (ICMS00, ICMS20, ICMSSN101 ...).
xmlNode* icmsGroup(xmlNode* det) {
  xmlNode* icms = childElement(childElement(det, "imposto"), "ICMS");
  for (xmlNode* c = icms ? icms->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) return c;
  return nullptr;
}

[[noreturn]] void reject(int code, const std::string& text, const std::string& detail) {
  throw FiscalError("Rejeição " + std::to_string(code) + ": " + text + " (" + detail +
                    "). A NF-e não foi assinada: a SEFAZ a recusaria.");
}

struct ItemSum {
  int code;
  const char* text;
  const char* total;                        // element of ICMSTot
  std::function<xmlNode*(xmlNode* det)> of;  // the item's value, or nullptr
};

}  // namespace

void checkAuthorityRules(xmlNode* inf, const std::function<std::string(xmlNode*)>& where) {
  xmlNode* ide = childElement(inf, "ide");
  const std::vector<xmlNode*> dets = children(inf, "det");

  // 897: the numeric code is there to make the key unguessable; equal to the number it
  // does not.
  if (xmlNode* cnf = childElement(ide, "cNF")) {
    const std::string nNF = elementText(childElement(ide, "nNF"));
    if (!nNF.empty() && scaled(elementText(cnf), 0) == scaled(nNF, 0))
      reject(897, "Código numérico em formato inválido",
             "o " + where(cnf) + " \"" + elementText(cnf) + "\" é igual ao número da nota " + nNF +
                 "; informe outro código numérico");
  }

  // 719: an NF-e (model 55) names its recipient by CNPJ, CPF or foreign id, which only a
  // recipient abroad may leave empty; the schema leaves the group optional for the coupon.
  if (elementText(childElement(ide, "mod")) == "55") {
    xmlNode* dest = childElement(inf, "dest");
    const bool identificado = dest && (!elementText(childElement(dest, "CNPJ")).empty() ||
                                       !elementText(childElement(dest, "CPF")).empty() ||
                                       !elementText(childElement(dest, "idEstrangeiro")).empty() ||
                                       elementText(childElement(childElement(dest, "enderDest"), "UF")) == "EX");
    if (!identificado) {
      const std::string nome = elementText(childElement(dest, "xNome"));
      reject(719, "NF-e sem a identificação do destinatário",
             "nota " + elementText(childElement(ide, "nNF")) + " série " + elementText(childElement(ide, "serie")) +
                 ", destinatário " + (nome.empty() ? std::string("não informado") : "\"" + nome + "\"") +
                 ": sem CNPJ, CPF nem identificação de estrangeiro; informe o documento no cadastro do cliente");
    }
  }

  // 528: only normal notes with an ICMS fully or partly charged on a base and rate.
  if (elementText(childElement(ide, "finNFe")) == "1") {
    for (xmlNode* det : dets) {
      xmlNode* g = icmsGroup(det);
      if (!g) continue;
      const std::string name = reinterpret_cast<const char*>(g->name);
      if (name != "ICMS00" && name != "ICMS10" && name != "ICMS20" && name != "ICMS70") continue;
      xmlNode* vBC = childElement(g, "vBC");
      xmlNode* pICMS = childElement(g, "pICMS");
      xmlNode* vICMS = childElement(g, "vICMS");
      if (!vBC || !pICMS || !vICMS) continue;
      // vICMS*1e6 against vBC(cents) * pICMS(1e-4): exact, the tolerance is one cent.
      const Fixed product = scaled(elementText(vBC), 2) * scaled(elementText(pICMS), 4);
      Fixed diff = scaled(elementText(vICMS), 2) * 1000000 - product;
      if (diff < 0) diff = -diff;
      if (diff > 1000000) {
        const Fixed expected = (product + 500000) / 1000000;
        xmlChar* nItem = xmlGetProp(det, BAD_CAST "nItem");
        const std::string item = nItem ? reinterpret_cast<char*>(nItem) : "?";
        xmlFree(nItem);
        reject(528, "Valor do ICMS difere do produto BC e Alíquota [nItem:" + item + "]",
               where(vICMS) + ": " + elementText(vICMS) + "; " + elementText(vBC) + " × " +
                   elementText(pICMS) + "% = " + money(expected) + ", tolerância 0.01");
      }
    }
  }

  xmlNode* tot = childElement(childElement(inf, "total"), "ICMSTot");
  if (!tot) return;
  auto prod = [](const char* name) {
    return [name](xmlNode* det) { return childElement(childElement(det, "prod"), name); };
  };
  auto icms = [](const char* name) {
    return [name](xmlNode* det) { return childElement(icmsGroup(det), name); };
  };
  const ItemSum sums[] = {
      {531, "Total da BC ICMS difere do somatório dos itens", "vBC", icms("vBC")},
      {532, "Total do ICMS difere do somatório dos itens", "vICMS", icms("vICMS")},
      {533, "Total da BC ICMS-ST difere do somatório dos itens", "vBCST", icms("vBCST")},
      {534, "Total do ICMS-ST difere do somatório dos itens", "vST", icms("vICMSST")},
      {564, "Total do Produto / Serviço difere do somatório dos itens", "vProd",
       [](xmlNode* det) -> xmlNode* {
         // Services under ISSQN are totalled in vServ, not here.
         if (childElement(childElement(det, "imposto"), "ISSQN")) return nullptr;
         xmlNode* p = childElement(det, "prod");
         return elementText(childElement(p, "indTot")) == "1" ? childElement(p, "vProd") : nullptr;
       }},
      {535, "Total do Frete difere do somatório dos itens", "vFrete", prod("vFrete")},
      {536, "Total do Seguro difere do somatório dos itens", "vSeg", prod("vSeg")},
      {537, "Total do Desconto difere do somatório dos itens", "vDesc", prod("vDesc")},
      {604, "Total do vOutro difere do somatório dos itens", "vOutro", prod("vOutro")},
      {601, "Total do II difere do somatório dos itens", "vII",
       [](xmlNode* det) { return childElement(childElement(childElement(det, "imposto"), "II"), "vII"); }},
      {538, "Total do IPI difere do somatório dos itens", "vIPI",
       [](xmlNode* det) {
         xmlNode* ipi = childElement(childElement(det, "imposto"), "IPI");
         return childElement(childElement(ipi, "IPITrib"), "vIPI");
       }},
  };
  for (const ItemSum& s : sums) {
    xmlNode* total = childElement(tot, s.total);
    if (!total) continue;
    Fixed sum = 0;
    for (xmlNode* det : dets)
      if (xmlNode* v = s.of(det)) sum += scaled(elementText(v), 2);
    if (sum != scaled(elementText(total), 2))
      reject(s.code, s.text,
             where(total) + ": " + elementText(total) + "; soma dos itens: " + money(sum));
  }

  // 610: vNF from the totals it is made of. The exempted ICMS is deducted only for the
  // items that say so (indDeduzDeson 1).
  xmlNode* vNF = childElement(tot, "vNF");
  if (!vNF) return;
  auto t = [&](const char* name) { return scaled(elementText(childElement(tot, name)), 2); };
  Fixed deson = 0;
  for (xmlNode* det : dets) {
    xmlNode* g = icmsGroup(det);
    if (elementText(childElement(g, "indDeduzDeson")) == "1")
      deson += scaled(elementText(childElement(g, "vICMSDeson")), 2);
  }
  const Fixed vServ =
      scaled(elementText(childElement(childElement(childElement(inf, "total"), "ISSQNtot"), "vServ")), 2);
  const Fixed expected = t("vProd") - t("vDesc") - deson + t("vST") + t("vFCPST") + t("vFrete") +
                         t("vSeg") + t("vOutro") + t("vII") + t("vIPI") + t("vIPIDevol") + vServ;
  if (expected != scaled(elementText(vNF), 2))
    reject(610, "Total da NF difere do somatório dos Valores compõe o valor Total da NF",
           where(vNF) + ": " + elementText(vNF) + "; vProd - vDesc - vICMSDeson deduzido + vST + "
           "vFCPST + vFrete + vSeg + vOutro + vII + vIPI + vIPIDevol + vServ = " + money(expected));
}

}  // namespace fiscal
