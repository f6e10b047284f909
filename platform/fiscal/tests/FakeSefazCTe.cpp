// CT-e services of the fake authority: synchronous reception (gzip message), query,
// events (cancellation 110111, EPEC 110113) and status, with the published status codes:
// 100 authorised, 204 duplicate, 215 structure, 297 signature, 217 unknown key,
// 135/136 events, 222 protocol differs, 631 duplicate event, 107/108 status.
#include <libxml/tree.h>

#include <map>
#include <memory>

#include "FakeSefaz.h"
#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/CTeLayout.h"
#include "platform/fiscal/XmlSigner.h"
#include "platform/fiscal/XmlSupport.h"

namespace fiscal::test {

namespace {

// What is kept of a CT-e this authority authorised. `nProt` is the protocol handed out at
// reception, which a cancellation must quote. `cancelado` and `procEvento` are set together by an
// accepted cancellation, so a cancelled record has its event XML at hand.
struct Conhecimento {
  std::string nProt, dhRecbto, versao;
  bool cancelado = false;
  std::string procEvento;
};

// One instance is shared by the reception, query and event handlers. It has no lock of its own and
// relies on handlers running one at a time.
struct CTeState {
  std::map<std::string, Conhecimento> ctes;  // by key
};

// A null node and a missing attribute both read as an empty string, so callers need no null check.
// libxml2 returns an allocated copy, which is freed here once its text is in `s`.
std::string attr(xmlNode* n, const char* a) {
  xmlChar* v = n ? xmlGetProp(n, BAD_CAST a) : nullptr;
  std::string s = v ? reinterpret_cast<char*>(v) : "";
  xmlFree(v);
  return s;
}

// `prot` goes in as ready XML, unescaped. It stays empty when the message itself is refused;
// otherwise it carries the verdict on the document.
std::string retCTe(const std::string& cStat, const std::string& xMotivo, const std::string& prot) {
  return std::string("<retCTe xmlns=\"") + kCTeNamespace +
         "\" versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>FAKE</verAplic><cStat>" + cStat +
         "</cStat><xMotivo>" + xMotivo + "</xMotivo>" + prot + "</retCTe>";
}

// An empty `nProt` leaves the whole element out, as a refused document has no protocol.
std::string protCTe(const std::string& chave, const std::string& cStat, const std::string& xMotivo,
                    const std::string& nProt) {
  return std::string("<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>FAKE</verAplic><chCTe>") +
         chave + "</chCTe><dhRecbto>" + FakeSefaz::now() + "</dhRecbto>" +
         (nProt.empty() ? "" : "<nProt>" + nProt + "</nProt>") + "<digVal>AAAA</digVal><cStat>" + cStat +
         "</cStat><xMotivo>" + xMotivo + "</xMotivo></infProt></protCTe>";
}

}  // namespace

// The handlers hold the state through a shared_ptr, so it lives on after this function returns.
// The authority is captured as a raw pointer, since the handlers are stored in that same object.
void installCTeServices(FakeSefaz& sefaz) {
  auto st = std::make_shared<CTeState>();
  FakeSefaz* f = &sefaz;

  // The first failing check decides the answer: structure, signature, key, then duplicate. Nothing
  // is stored and no protocol is drawn until all have passed.
  sefaz.addService("CTeRecepcaoSincV4", [st, f](const std::string& msg) {
    XmlDoc d = parseXml(msg, "CTe");
    xmlNode* cte = xmlDocGetRootElement(d.get());
    xmlNode* inf = childElement(cte, "infCte");
    const std::string versao = attr(inf, "versao");
    const std::string id = attr(inf, "Id");
    // An Id of 47 characters loses its 3-character prefix, leaving the 44 of the key. Any other
    // length is kept whole for the checks below to judge.
    const std::string chave = id.size() == 47 ? id.substr(3) : id;
    const CTeLayout* layout = CTeLayout::forVersion(versao);
    // The null test must come first, as a version without a layout has nothing to call `check` on.
    if (!layout || !layout->check(cte).empty())
      return retCTe("215", "Rejeição: Falha no schema XML", "");
    std::string why;
    if (!verifySignatures(msg, "infCte", &why, f->caPem()))
      return retCTe("297", "Rejeição: Assinatura difere do calculado", "");
    if (!isValidAccessKey(chave)) return retCTe("502", "Rejeição: Erro na Chave de Acesso", "");
    // A repeated key gets 104 for the message and 204 for the document inside it. The first record
    // and its protocol stay as they were, so the original can still be cancelled.
    if (st->ctes.count(chave))
      return retCTe("104", "Lote processado", protCTe(chave, "204", "Rejeição: Duplicidade de CT-e", ""));
    const std::string nProt = f->nextProtocol();
    // The protocol stored must be the one sent in the reply, because the event handler compares
    // against it.
    st->ctes[chave] = Conhecimento{nProt, FakeSefaz::now(), versao, false, {}};
    return retCTe("104", "Lote processado", protCTe(chave, "100", "Autorizado o uso do CT-e", nProt));
  });

  sefaz.addService("CTeConsultaV4", [st, f](const std::string& msg) {
    XmlDoc d = parseXml(msg, "consSitCTe");
    const std::string chave = textOf(xmlDocGetRootElement(d.get()), "chCTe");
    std::string body;
    auto it = st->ctes.find(chave);
    const auto outro = f->knownCTe().find(chave);
    // This authority's own record wins over one listed as another issuer's. For the latter only
    // the cancelled flag is known, so the answer has a situation but no protocol: a flag of true
    // gives 101, false gives 100.
    if (it == st->ctes.end() && outro != f->knownCTe().end()) {
      body = std::string("<cStat>") + (outro->second ? "101" : "100") + "</cStat><xMotivo>" +
             (outro->second ? "Cancelamento de CT-e homologado" : "Autorizado o uso do CT-e") + "</xMotivo><cUF>35</cUF>";
    } else if (it == st->ctes.end()) {
      body = "<cStat>217</cStat><xMotivo>Rejeição: CT-e não consta na base de dados da SEFAZ</xMotivo><cUF>35</cUF>";
    } else {
      const Conhecimento& c = it->second;
      // For a cancelled CT-e the outer status is 101 while the protocol inside still says 100,
      // followed by the stored cancellation event.
      body = std::string("<cStat>") + (c.cancelado ? "101" : "100") + "</cStat><xMotivo>" +
             (c.cancelado ? "Cancelamento de CT-e homologado" : "Autorizado o uso do CT-e") +
             "</xMotivo><cUF>35</cUF>" + protCTe(chave, "100", "Autorizado o uso do CT-e", c.nProt) +
             (c.cancelado ? c.procEvento : "");
    }
    return std::string("<retConsSitCTe xmlns=\"") + kCTeNamespace +
           "\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>FAKE</verAplic>" + body + "</retConsSitCTe>";
  });

  sefaz.addService("CTeRecepcaoEventoV4", [st, f](const std::string& msg) {
    XmlDoc d = parseXml(msg, "eventoCTe");
    xmlNode* inf = findElement(xmlDocGetRootElement(d.get()), "infEvento");
    const std::string chave = textOf(inf, "chCTe");
    const std::string tpEvento = textOf(inf, "tpEvento");
    // Shared by every outcome of this handler, so refusals also echo the key and event type.
    // `cOrgao` is the key's first two characters; an empty key yields an empty element, since
    // `substr(0, 2)` does not throw there.
    auto ret = [&](const std::string& cStat, const std::string& xMotivo, const std::string& nProt) {
      return std::string("<retEventoCTe xmlns=\"") + kCTeNamespace +
             "\" versao=\"4.00\"><infEvento><tpAmb>2</tpAmb><verAplic>FAKE</verAplic><cOrgao>" +
             chave.substr(0, 2) + "</cOrgao><cStat>" + cStat + "</cStat><xMotivo>" + xMotivo +
             "</xMotivo><chCTe>" + chave + "</chCTe><tpEvento>" + tpEvento + "</tpEvento><xEvento>" +
             (tpEvento == "110113" ? "EPEC" : tpEvento == "610110" ? "Prestação do Serviço em Desacordo" : "Cancelamento") +
             "</xEvento><nSeqEvento>" +
             textOf(inf, "nSeqEvento") + "</nSeqEvento><dhRegEvento>" + FakeSefaz::now() +
             "</dhRegEvento>" + (nProt.empty() ? "" : "<nProt>" + nProt + "</nProt>") +
             "</infEvento></retEventoCTe>";
    };
    std::string why;
    if (!verifySignatures(msg, "infEvento", &why, f->caPem()))
      return ret("297", "Rejeição: Assinatura difere do calculado", "");
    if (!isValidAccessKey(chave)) return ret("236", "Rejeição: Chave de Acesso inválida", "");
    // Answered before any lookup, so the key need not be known. No record is made under it, and a
    // later reception of the same key is still authorised with 100.
    if (tpEvento == "110113") {
      f->note("epec-cte");
      return ret("136", "Evento registrado, mas não vinculado a CT-e", f->nextProtocol());
    }
    if (tpEvento == "610110") {
      // The taker's disagreement: once per CT-e, never on a cancelled one.
      const auto outro = f->knownCTe().find(chave);
      const auto proprio = st->ctes.find(chave);
      // The CT-e may be in either map, so both are checked for a cancellation.
      if ((outro != f->knownCTe().end() && outro->second) || (proprio != st->ctes.end() && proprio->second.cancelado))
        return ret("650", "Rejeição: Evento de desacordo para CT-e cancelado", "");
      // The type is compared as well as the key, because the list holds recipients' events of
      // several types.
      for (const FakeSefaz::RecipientEvent& e : f->recordedRecipientEvents())
        if (e.chave == chave && e.tpEvento == tpEvento) return ret("631", "Rejeição: Duplicidade de evento", "");
      const std::string nProt = f->nextProtocol();
      // Recording comes after the scan above; it is what makes a second such event for this key
      // answer 631.
      f->recordRecipientEvent({chave, tpEvento, textOf(inf, "CNPJ"), textOf(inf, "xObs"), nProt});
      return ret("135", "Evento registrado e vinculado a CT-e", nProt);
    }
    if (tpEvento != "110111") return ret("490", "Rejeição: Tipo de evento não suportado", "");
    auto it = st->ctes.find(chave);
    if (it == st->ctes.end()) return ret("217", "Rejeição: CT-e não consta na base de dados da SEFAZ", "");
    // Tested before the protocol, so a repeated cancellation answers 631 even if it quotes a wrong
    // one.
    if (it->second.cancelado) return ret("631", "Rejeição: Duplicidade de evento", "");
    if (it->second.nProt != textOf(inf, "nProt"))
      return ret("222", "Rejeição: Protocolo de Autorização de Uso difere do cadastrado", "");
    const std::string nProt = f->nextProtocol();
    // Built once and used twice: the sender and later queries get the same reply, with the same
    // protocol and registration time.
    const std::string r = ret("135", "Evento registrado e vinculado a CT-e", nProt);
    it->second.cancelado = true;
    it->second.procEvento = "<procEventoCTe versao=\"4.00\">" + elementXml(xmlDocGetRootElement(d.get())) +
                            r + "</procEventoCTe>";
    return r;
  });

  // The request is not read. The flag is looked up on each call, so `setStatusDown(true)` turns
  // the next answer from 107 to 108.
  sefaz.addService("CTeStatusServicoV4", [f](const std::string&) {
    return std::string("<retConsStatServCTe xmlns=\"") + kCTeNamespace +
           "\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>FAKE</verAplic><cStat>" +
           (f->statusDown() ? "108" : "107") + "</cStat><xMotivo>" +
           (f->statusDown() ? "Serviço Paralisado Momentaneamente (curto prazo)" : "Serviço em Operação") +
           "</xMotivo><cUF>35</cUF><dhRecbto>" + FakeSefaz::now() + "</dhRecbto><tMed>1</tMed></retConsStatServCTe>";
  });
}

}  // namespace fiscal::test
