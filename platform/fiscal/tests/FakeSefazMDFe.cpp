// The MDF-e services of the fake authority: synchronous reception, query, events
// (cancellation, closing) and status, with the published status codes. Every message
// passes the layout's structure checks (MDFeLayout.h) and the signature check first.
#include <libxml/tree.h>

#include <map>
#include <memory>
#include <vector>

#include "FakeSefaz.h"
#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/MDFeLayout.h"
#include "platform/fiscal/XmlSigner.h"
#include "platform/fiscal/XmlSupport.h"

namespace fiscal::test {

namespace {

struct Manifest {
  std::string nProt, dhRecbto;
  bool cancelled = false, closed = false;
  std::vector<std::string> procEventos;
};

struct MDFeState {
  std::map<std::string, Manifest> byKey;
};

std::string ns() { return kMDFeNamespace; }

// The first structure problem of a message, empty when there is none.
std::string structureProblem(xmlDoc* d) {
  const auto issues = MDFeStructure::v300().check(xmlDocGetRootElement(d));
  return issues.empty() ? std::string() : issues.front().message;
}

std::string motivo(const std::string& base, const std::string& detail) {
  std::string m = base + (detail.empty() ? "" : " [" + detail + "]");
  for (auto& c : m)
    if (c == '<' || c == '>' || c == '&') c = ' ';
  return m.size() > 250 ? m.substr(0, 250) : m;
}

std::string recepcao(FakeSefaz& s, MDFeState& st, const std::string& msg) {
  auto ret = [](const std::string& cStat, const std::string& xMotivo, const std::string& extra) {
    return "<retMDFe xmlns=\"" + ns() + "\" versao=\"3.00\"><tpAmb>2</tpAmb><cUF>43</cUF>"
           "<verAplic>FAKE</verAplic><cStat>" + cStat + "</cStat><xMotivo>" + xMotivo +
           "</xMotivo>" + extra + "</retMDFe>";
  };
  XmlDoc d;
  try {
    d = parseXml(msg, "MDFe");
  } catch (const std::exception& e) {
    return ret("215", motivo("Rejeição: Falha no Schema XML do MDF-e", e.what()), "");
  }
  const std::string problem = structureProblem(d.get());
  if (!problem.empty()) return ret("215", motivo("Rejeição: Falha no Schema XML do MDF-e", problem), "");
  std::string why;
  if (!verifySignatures(msg, "infMDFe", &why, s.caPem()))
    return ret("297", "Rejeição: Assinatura difere do calculado", "");
  xmlNode* inf = findElement(xmlDocGetRootElement(d.get()), "infMDFe");
  xmlChar* id = xmlGetProp(inf, BAD_CAST "Id");
  const std::string chave = std::string(reinterpret_cast<char*>(id)).substr(4);
  xmlFree(id);
  if (st.byKey.count(chave)) return ret("204", "Rejeição: Duplicidade de MDF-e", "");
  Manifest m;
  m.nProt = s.nextProtocol();
  m.dhRecbto = FakeSefaz::now();
  st.byKey[chave] = m;
  s.note("mdfe-autorizado");
  return ret("100", "Autorizado o uso do MDF-e",
             "<protMDFe versao=\"3.00\"><infProt Id=\"MDFe" + m.nProt +
                 "\"><tpAmb>2</tpAmb><verAplic>FAKE</verAplic><chMDFe>" + chave +
                 "</chMDFe><dhRecbto>" + m.dhRecbto + "</dhRecbto><nProt>" + m.nProt +
                 "</nProt><digVal>AAAA</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do "
                 "MDF-e</xMotivo></infProt></protMDFe>");
}

std::string consulta(MDFeState& st, const std::string& msg) {
  XmlDoc d = parseXml(msg, "consSitMDFe");
  auto ret = [](const std::string& body) {
    return "<retConsSitMDFe xmlns=\"" + ns() +
           "\" versao=\"3.00\"><tpAmb>2</tpAmb><verAplic>FAKE</verAplic>" + body +
           "</retConsSitMDFe>";
  };
  const std::string problem = structureProblem(d.get());
  if (!problem.empty())
    return ret("<cStat>215</cStat><xMotivo>" + motivo("Rejeição: Falha no Schema XML", problem) +
               "</xMotivo><cUF>43</cUF>");
  const std::string chave = textOf(xmlDocGetRootElement(d.get()), "chMDFe");
  auto it = st.byKey.find(chave);
  if (it == st.byKey.end())
    return ret("<cStat>217</cStat><xMotivo>Rejeição: MDF-e não consta na base de dados da "
               "SEFAZ</xMotivo><cUF>43</cUF>");
  const Manifest& m = it->second;
  const std::string cStat = m.cancelled ? "101" : m.closed ? "132" : "100";
  const std::string xMotivo = m.cancelled ? "Cancelamento de MDF-e homologado"
                              : m.closed  ? "Encerramento de MDF-e homologado"
                                          : "Autorizado o uso do MDF-e";
  std::string eventos;
  for (const auto& p : m.procEventos) eventos += p;
  return ret("<cStat>" + cStat + "</cStat><xMotivo>" + xMotivo + "</xMotivo><cUF>43</cUF>" +
             "<protMDFe versao=\"3.00\"><infProt Id=\"MDFe" + m.nProt +
             "\"><tpAmb>2</tpAmb><verAplic>FAKE</verAplic><chMDFe>" + chave + "</chMDFe><dhRecbto>" +
             m.dhRecbto + "</dhRecbto><nProt>" + m.nProt +
             "</nProt><digVal>AAAA</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do "
             "MDF-e</xMotivo></infProt></protMDFe>" + eventos);
}

std::string evento(FakeSefaz& s, MDFeState& st, const std::string& msg) {
  XmlDoc d = parseXml(msg, "eventoMDFe");
  xmlNode* inf = findElement(xmlDocGetRootElement(d.get()), "infEvento");
  const std::string chave = textOf(inf, "chMDFe");
  const std::string tp = textOf(inf, "tpEvento");
  const std::string xEvento = tp == "110112" ? "Encerramento" : "Cancelamento";
  auto ret = [&](const std::string& cStat, const std::string& xMotivo, const std::string& nProt) {
    return "<retEventoMDFe xmlns=\"" + ns() + "\" versao=\"3.00\"><infEvento" +
           (nProt.empty() ? std::string() : " Id=\"ID" + nProt + "\"") +
           "><tpAmb>2</tpAmb><verAplic>FAKE</verAplic><cOrgao>43</cOrgao><cStat>" + cStat +
           "</cStat><xMotivo>" + xMotivo + "</xMotivo><chMDFe>" + chave + "</chMDFe><tpEvento>" +
           tp + "</tpEvento><xEvento>" + xEvento + "</xEvento><nSeqEvento>" +
           textOf(inf, "nSeqEvento") + "</nSeqEvento><dhRegEvento>" + FakeSefaz::now() +
           "</dhRegEvento>" + (nProt.empty() ? std::string() : "<nProt>" + nProt + "</nProt>") +
           "</infEvento></retEventoMDFe>";
  };
  const std::string problem = structureProblem(d.get());
  if (!problem.empty()) return ret("215", motivo("Rejeição: Falha no Schema XML", problem), "");
  std::string why;
  if (!verifySignatures(msg, "infEvento", &why, s.caPem()))
    return ret("297", "Rejeição: Assinatura difere do calculado", "");
  auto it = st.byKey.find(chave);
  if (it == st.byKey.end()) return ret("217", "Rejeição: MDF-e não consta na base de dados da SEFAZ", "");
  Manifest& m = it->second;
  if (textOf(inf, "nProt") != m.nProt)
    return ret("222", "Rejeição: Protocolo de Autorização de Uso difere do cadastrado", "");
  if (m.cancelled) return ret("218", "Rejeição: MDF-e já está cancelado na base de dados da SEFAZ", "");
  if (m.closed) return ret("609", "Rejeição: MDF-e já encerrado", "");
  const std::string nProt = s.nextProtocol();
  const std::string reply = ret("135", "Evento registrado e vinculado a MDF-e", nProt);
  if (tp == "110111") m.cancelled = true;
  else m.closed = true;
  s.note(tp == "110111" ? "mdfe-cancelado" : "mdfe-encerrado");
  XmlDoc r = parseXml(reply, "retEventoMDFe");
  m.procEventos.push_back("<procEventoMDFe versao=\"3.00\">" + elementXml(xmlDocGetRootElement(d.get())) +
                          elementXml(xmlDocGetRootElement(r.get())) + "</procEventoMDFe>");
  return reply;
}

std::string status(FakeSefaz& s, const std::string& msg) {
  XmlDoc d = parseXml(msg, "consStatServMDFe");
  const std::string problem = structureProblem(d.get());
  if (!problem.empty()) throw std::runtime_error("consStatServMDFe fora do leiaute: " + problem);
  const bool down = s.statusDown();
  return "<retConsStatServMDFe xmlns=\"" + ns() +
         "\" versao=\"3.00\"><tpAmb>2</tpAmb><verAplic>FAKE</verAplic><cStat>" +
         (down ? "108" : "107") + "</cStat><xMotivo>" +
         (down ? "Serviço Paralisado Momentaneamente (curto prazo)" : "Serviço em Operação") +
         "</xMotivo><cUF>43</cUF><dhRecbto>" + FakeSefaz::now() +
         "</dhRecbto><tMed>1</tMed></retConsStatServMDFe>";
}

}  // namespace

void installMDFeServices(FakeSefaz& s) {
  auto st = std::make_shared<MDFeState>();
  s.addService("MDFeRecepcaoSinc", [&s, st](const std::string& m) { return recepcao(s, *st, m); });
  s.addService("MDFeConsulta", [st](const std::string& m) { return consulta(*st, m); });
  s.addService("MDFeRecepcaoEvento", [&s, st](const std::string& m) { return evento(s, *st, m); });
  s.addService("MDFeStatusServico", [&s](const std::string& m) { return status(s, m); });
}

}  // namespace fiscal::test
