/*
 * Builds, signs and sends the XML messages of the Brazilian electronic invoice (NF-e) services and
 * files the results on disk. A batch normally passes through ConverterLoteParaXml, AssinarNota and
 * EnviarNF, then ConsultarRecibo with the receipt number. Messages leave through call(), which
 * checks them against a schema, finds the address and hands over the client certificate. EnviarNF
 * keeps the signed notes by access key, so later queries can join them to their protocols. The
 * operation mode diverts calls to a contingency authority or to EPEC, unless the last converted
 * batch asked to ignore it.
 */
#include "platform/fiscal/NFe.h"
#include "platform/fiscal/SchemaMessages.h"

#include <QSettings>
#include <QString>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/Danfe.h"
#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/Mail.h"
#include "platform/fiscal/NFeConverter.h"
#include "platform/fiscal/ServiceCall.h"
#include "platform/fiscal/XmlSigner.h"
#include "platform/fiscal/XmlSupport.h"

namespace fiscal {

namespace {

// Maps a state's two letters to the two digits that open an access key. "AN", the national
// environment, is listed with 91, the cOrgao written into the events sent there.
const std::map<std::string, std::string>& ufCodes() {
  static const std::map<std::string, std::string> m = {
      {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"},
      {"TO", "17"}, {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"},
      {"PE", "26"}, {"AL", "27"}, {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"},
      {"RJ", "33"}, {"SP", "35"}, {"PR", "41"}, {"SC", "42"}, {"RS", "43"}, {"MS", "50"},
      {"MT", "51"}, {"GO", "52"}, {"DF", "53"}, {"AN", "91"}};
  return m;
}

// States that run their own authority; the others are served by a shared one.
const std::map<std::string, std::string>& defaultAuthorities() {
  // Consulted by autorizador() after the [Autorizadores] section of the ini file, so an entry
  // there overrides this table. A state missing from both, such as "RJ", ends at "SVRS".
  static const std::map<std::string, std::string> m = {
      {"AM", "AM"},   {"BA", "BA"},   {"GO", "GO"},   {"MG", "MG"},   {"MS", "MS"},
      {"MT", "MT"},   {"PE", "PE"},   {"PR", "PR"},   {"RS", "RS"},   {"SP", "SP"},
      {"MA", "SVAN"}, {"PA", "SVAN"}};
  return m;
}

// Pairs a service with its SOAP operation. The name must match exactly, case included, since it is
// also the last part of the configured address key and of the WSDL namespace.
struct ServiceInfo {
  const char* name;
  const char* action;
};
const ServiceInfo kServices[] = {
    {"NFeAutorizacao4", "nfeAutorizacaoLote"},   {"NFeRetAutorizacao4", "nfeRetAutorizacaoLote"},
    {"NFeConsultaProtocolo4", "nfeConsultaNF"},  {"NFeStatusServico4", "nfeStatusServicoNF"},
    {"NFeInutilizacao4", "nfeInutilizacaoNF"},   {"NFeRecepcaoEvento4", "nfeRecepcaoEvento"},
    {"CadConsultaCadastro4", "consultaCadastro"}};

// A new service has to be added to kServices before call() can use it, even if its address is
// already configured.
const char* actionOf(const std::string& service) {
  for (const auto& s : kServices)
    if (service == s.name) return s.action;
  throw FiscalError("Serviço desconhecido: " + service);
}

// Binary mode keeps the bytes as given, with no line end translation that would alter signed XML.
// An existing file is replaced. The directory must already exist, which is why callers run
// create_directories first.
void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw FiscalError("Não foi possível gravar o arquivo " + path);
  out << text;
}

}  // namespace

// Returns an empty string for an unknown state, which StatusDoServico and InutilizarNF test before
// building their messages. The lookup is case sensitive: "SP" gives "35", "sp" gives nothing.
std::string codigoUF(const std::string& uf) {
  auto it = ufCodes().find(uf);
  return it == ufCodes().end() ? std::string() : it->second;
}

// Searches the same table by value, which gives one answer because no code appears twice: "35"
// gives "SP". An unknown code gives an empty string.
std::string siglaUF(const std::string& codigo) {
  for (const auto& [uf, code] : ufCodes())
    if (code == codigo) return uf;
  return {};
}

// Runs in the constructor so that the XML runtime is set up before a method of this object parses
// or signs.
NFe::NFe() { ensureXmlRuntime(); }
NFe::~NFe() = default;

// A changed path drops the loaded certificate, and certificate() opens the new one at its next
// use. References obtained from certificate() before that are then dangling. Setting the same path
// again keeps the loaded one.
void NFe::setCaminhoCertificado(const std::string& v) {
  if (v != certPath_) cert_.reset();
  certPath_ = v;
}

// The password takes part in opening the certificate, so a new one forces a reload just as a new
// path does.
void NFe::setSenhaCertificado(const std::string& v) {
  if (v != certPassword_) cert_.reset();
  certPassword_ = v;
}

// Settings missing from the file keep their current values, so loading a second file overlays the
// first rather than resetting the object.
void NFe::LoadConfig(const std::string& iniFile) {
  const auto settings = openServiceConfig(iniFile);
  QSettings& ini = *settings;
  // An absent key yields an invalid QVariant and leaves the current value; a present key replaces
  // it.
  auto text = [&](const char* key, const std::string& current) {
    const QVariant v = ini.value(QString("NFE/") + key);
    return v.isValid() ? iniPlainText(v) : current;
  };
  cnpj_ = text("CNPJ", cnpj_);
  uf_ = text("UF", uf_);
  ambiente_ = ini.value("NFE/Ambiente", ambiente_).toInt();
  schemaDir_ = text("DiretorioEsquemas", schemaDir_);
  templatesDir_ = text("DiretorioTemplates", templatesDir_);
  logDir_ = text("DiretorioLog", logDir_);
  xmlDestDir_ = text("DiretorioXmlDestinatario", xmlDestDir_);
  caFile_ = text("CaminhoCA", caFile_);
  verAplic_ = text("VersaoAplicativo", verAplic_);
  timeoutSeconds_ = ini.value("NFE/TimeoutSegundos", static_cast<int>(timeoutSeconds_)).toInt();
  // Goes through the setters instead of assigning the fields, so that a certificate already loaded
  // is dropped when its path or password differs.
  setCaminhoCertificado(text("CaminhoCertificado", certPath_));
  setSenhaCertificado(text("SenhaCertificado", certPassword_));
  // Both spellings, "SVCAN" and "SVC-AN", are accepted in upper or lower case. An absent or
  // unrecognised value leaves modo_ as it was.
  const QString modo = ini.value("NFE/ModoOperacao", "").toString().toUpper();
  if (modo == "SVCAN" || modo == "SVC-AN") modo_ = moSVCAN;
  else if (modo == "SVCRS" || modo == "SVC-RS") modo_ = moSVCRS;
  else if (modo == "EPEC") modo_ = moEPEC;
  else if (modo == "NORMAL") modo_ = moNormal;

  // Until endGroup() keys are read relative to this section. Entries such as "rj=svrs" are stored
  // in upper case as RJ and SVRS, to match the state letters and the address keys, and are merged
  // over those already held.
  ini.beginGroup("Autorizadores");
  for (const QString& k : ini.childKeys())
    autorizadores_[k.toUpper().toStdString()] = ini.value(k).toString().toUpper().toStdString();
  // Must come before the addresses are read, because ini is handed on and would otherwise still be
  // positioned inside this group.
  ini.endGroup();
  // Sections "<authority>_<environment>" with one address per service.
  forEachServiceAddress(ini, [this](const std::string& autorizador, int amb, const std::string& servico,
                                     const std::string& url) {
    setEnderecoServico(autorizador, amb, servico, url);
  });
}

// Stores the address under a composed key: "svrs", 2 and "NFeStatusServico4" become
// "SVRS|2|NFeStatusServico4". EnderecoServico composes the same key, so the two must change
// together. Only the authority is upper-cased, and a repeated key replaces the earlier address.
void NFe::setEnderecoServico(const std::string& autorizador, int ambiente,
                             const std::string& servico, const std::string& url) {
  std::string a = autorizador;
  for (auto& c : a) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  enderecos_[a + "|" + std::to_string(ambiente) + "|" + servico] = url;
}

// The order of the tests is the order of precedence: national environment, contingency, ini file,
// built-in table, then SVRS. "AN" has to come first, or a contingency mode would divert events
// meant for the national environment. With SVCAN active, a status query for "SP" goes to SVCAN
// while voiding stays at "SP".
std::string NFe::autorizador(const std::string& uf, const std::string& servico) const {
  // The national environment receives the EPEC registrations.
  if (uf == "AN") return "AN";
  // Contingency authorities serve everything but voiding and the registry query, which
  // stay with the state.
  const bool svcService = servico != "NFeInutilizacao4" && servico != "CadConsultaCadastro4";
  // ignorarModo_ comes from the last call to ConverterLoteParaXml and stays in force for later
  // calls, queries included, until another batch is converted. EPEC mode diverts nothing here;
  // EnviarNF handles it.
  if (modo_ == moSVCAN && svcService && !ignorarModo_) return "SVCAN";
  if (modo_ == moSVCRS && svcService && !ignorarModo_) return "SVCRS";
  auto own = autorizadores_.find(uf);
  if (own != autorizadores_.end()) return own->second;
  auto def = defaultAuthorities().find(uf);
  return def != defaultAuthorities().end() ? def->second : "SVRS";
}

// The environment is part of the key, so an address configured for one environment never serves
// another. An empty address counts as not configured, which gives a clear error before a
// connection is tried.
std::string NFe::EnderecoServico(const std::string& servico, const std::string& uf) const {
  const std::string a = autorizador(uf, servico);
  auto it = enderecos_.find(a + "|" + std::to_string(ambiente_) + "|" + servico);
  if (it == enderecos_.end() || it->second.empty())
    throw FiscalError("Endereço do serviço " + servico + " não configurado para " + a +
                      " (ambiente " + std::to_string(ambiente_) + ") no nfeConfig.ini");
  return it->second;
}

// Opens the certificate at first use and keeps it until a setter drops it. Methods that need no
// certificate therefore work without one configured.
const Certificate& NFe::certificate() {
  if (!cert_) {
    if (certPath_.empty()) throw FiscalError("Certificado digital não configurado");
    cert_ = std::make_unique<Certificate>(certPath_, certPassword_);
  }
  return *cert_;
}

// Loads the certificate if needed, so it throws like certificate() when no path is set.
std::string NFe::VencimentoCertificado() { return certificate().notAfterText(); }

// --- documents ----------------------------------------------------------------------

std::string NFe::ConverterLoteParaXml(const std::string& lote, LayoutKind, SchemaVersion, bool) {
  // The converter depends on the schema directory, whereas call() merely skips validation when it
  // is empty.
  if (schemaDir_.empty()) throw FiscalError("Diretório de esquemas não configurado");
  const auto docs = NFeConverter(schemaDir_).convert(lote);
  std::string xml;
  // Reset only after convert() has returned: if conversion throws, the keys, extras and ignore
  // flag of the previous batch remain.
  lastKeys_.clear();
  lastExtras_.clear();
  ignorarModo_ = false;
  for (const auto& d : docs) {
    // The notes are joined one after another with no common root; EnviarNF adds one with
    // wrapFragment before parsing.
    xml += d.xml;
    lastKeys_.push_back(d.chave);
    for (const auto& e : d.extras) {
      lastExtras_.push_back(e);
      std::string k = e.first;
      for (auto& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // One note asking for this sets the flag for the whole batch. The name is matched without
      // regard to case but the value is not: "IgnorarModo" with "1" or "true" counts, "True" does
      // not.
      if (k == "ignorarmodo" && (e.second == "true" || e.second == "1")) ignorarModo_ = true;
    }
  }
  return xml;
}

// Signs the infNFe element. EnviarNF refuses a note that has no Signature child, so this step
// comes before it.
std::string NFe::AssinarNota(const std::string& xml) {
  return XmlSigner(certificate()).sign(xml, "infNFe");
}

// --- transport ----------------------------------------------------------------------

std::string NFe::call(const std::string& servico, const std::string& uf,
                      const std::string& message, const char* schemaFile) {
  // Validation is skipped when no schema is named or no schema directory is configured. Checking
  // here reports a malformed message locally, before it goes out.
  if (schemaFile && !schemaDir_.empty()) {
    XmlDoc doc = parseXml(message, servico);
    auto issues = validateAgainst(doc.get(), schemaDir_ + "/" + schemaFile);
    // The first issue alone is reported: translated in the main message, and in its original
    // wording as the second argument.
    if (!issues.empty())
      throw FiscalError("Mensagem de " + servico + " recusada pelo esquema " + schemaFile + ": " +
                            SchemaMessageInPortuguese(issues.front().message),
                        issues.front().message);
  }
  SoapCall c;
  c.url = EnderecoServico(servico, uf);
  // The namespace ends in the service name and the action comes from kServices, so the service
  // name decides both.
  c.ns = std::string("http://www.portalfiscal.inf.br/nfe/wsdl/") + servico;
  c.action = actionOf(servico);
  c.dataElement = "nfeDadosMsg";
  c.message = message;
  c.servico = servico;
  c.resultWrapper = "nfeResultMsg";
  // The transport gets the certificate as a path and password, not as the loaded object. Going
  // through certificate() still makes a missing configuration fail here, before the call is made.
  c.clientCertP12 = certificate().path();
  c.clientCertPassword = certPassword_;
  c.caFile = caFile_;
  c.timeoutSeconds = timeoutSeconds_;
  return callSoapService(c);
}

// Keeps the signed text in memory and, when a log directory is set, on disk, so that sentNFe can
// find it after a restart. Sending the same key again replaces both copies.
void NFe::rememberSent(const std::string& chave, const std::string& nfeXml) {
  sent_[chave] = nfeXml;
  if (!logDir_.empty()) {
    std::filesystem::create_directories(logDir_);
    writeFile(logDir_ + "/" + chave + "-env.xml", nfeXml);
  }
}

// Memory comes first, then the "-env.xml" file written by rememberSent. An empty result means the
// note is in neither place.
std::string NFe::sentNFe(const std::string& chave) const {
  auto it = sent_.find(chave);
  if (it != sent_.end()) return it->second;
  if (!logDir_.empty()) {
    const std::string f = logDir_ + "/" + chave + "-env.xml";
    if (std::filesystem::exists(f)) return readFile(f);
  }
  return {};
}

// Joins the note and its protocol into one nfeProc document. Both are inserted as text, without
// parsing the note again, so the signed content stays as it was sent. An empty destination
// directory turns this off.
void NFe::writeNFeProc(const std::string& chave, const std::string& protNFeXml) {
  if (xmlDestDir_.empty()) return;
  const std::string nfe = sentNFe(chave);
  if (nfe.empty()) return;  // sent by another installation: nothing to join the protocol to
  std::filesystem::create_directories(xmlDestDir_);
  writeFile(xmlDestDir_ + "/" + chave + "-nfe.xml",
            std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                "<nfeProc xmlns=\"" + kNFeNamespace + "\" versao=\"4.00\">" + nfe + protNFeXml +
                "</nfeProc>");
}

namespace {

// Selects the statuses whose protocol is filed with the note by ConsultarRecibo and ConsultarNF.
// The 124 that registrarEPEC reports is not among them, so an EPEC registration alone does not
// produce an nfeProc file.
bool authorisedStatus(const std::string& cStat) {
  return cStat == "100" || cStat == "150" || cStat == "110" || cStat == "301" ||
         cStat == "302";
}

// Each protNFe of a reply with its key and status, as standalone text.
std::vector<std::tuple<std::string, std::string, std::string>> protocols(const std::string& reply) {
  // Each tuple holds key, status and XML, in that order, which callers unpack by position. Only
  // direct children of the reply's root are examined; a reply without protNFe gives an empty list.
  std::vector<std::tuple<std::string, std::string, std::string>> out;
  XmlDoc doc = parseXml(reply, "Resposta");
  for (xmlNode* c = xmlDocGetRootElement(doc.get())->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE || !xmlStrEqual(c->name, BAD_CAST "protNFe")) continue;
    out.emplace_back(textOf(c, "chNFe"), textOf(c, "cStat"), elementXml(c));
  }
  return out;
}

}  // namespace

std::string NFe::EnviarNF(const std::string& numeroLote, const std::string& xml, bool) {
  // A batch number without digits falls back to "1", so idLote is not left empty.
  const std::string lote = digitsOnly(numeroLote).empty() ? "1" : digitsOnly(numeroLote);
  // Keep each signed note, to join it to its protocol once authorised.
  XmlDoc doc = parseXml(wrapFragment(xml), "Lote de NF-e");
  std::string notes;
  std::vector<std::pair<std::string, std::string>> batch;
  std::string uf = uf_;
  for (xmlNode* n = xmlDocGetRootElement(doc.get())->children; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    // One foreign element rejects the batch, since nothing is sent until the loop has finished.
    if (!xmlStrEqual(n->name, BAD_CAST "NFe")) throw FiscalError("Lote com elemento que não é NFe");
    xmlNode* inf = childElement(n, "infNFe");
    xmlChar* id = inf ? xmlGetProp(inf, BAD_CAST "Id") : nullptr;
    // The Id is the access key behind a three-letter prefix, so "NFe35..." becomes "35...".
    const std::string chave = id ? std::string(reinterpret_cast<char*>(id)).substr(3) : "";
    // xmlGetProp returns an allocated copy that the caller must free; chave already holds its own
    // text by now.
    xmlFree(id);
    if (!childElement(n, "Signature")) throw FiscalError("NF-e " + chave + " não assinada");
    const std::string text = elementXml(n);
    // Done before sending, so the note can still be joined to its protocol if the reply is lost.
    rememberSent(chave, text);
    // Without a configured state, the first note's key decides where the whole batch goes: a key
    // starting with "35" selects "SP".
    if (uf.empty()) uf = siglaUF(chave.substr(0, 2));
    notes += text;
    batch.emplace_back(chave, text);
  }
  if (notes.empty()) throw FiscalError("Lote de NF-e vazio");
  // Placed after the loop so that notes registered through EPEC have also been checked for a
  // signature and remembered.
  if (modo_ == moEPEC && !ignorarModo_) return registrarEPEC(batch);
  // With indSinc 0 the batch is processed asynchronously: the authority answers with a receipt
  // number, and ConsultarRecibo fetches the outcome.
  const std::string msg = std::string("<enviNFe xmlns=\"") + kNFeNamespace +
                          "\" versao=\"4.00\"><idLote>" + lote +
                          "</idLote><indSinc>0</indSinc>" + notes + "</enviNFe>";
  return call("NFeAutorizacao4", uf, msg, "enviNFe_v4.00.xsd");
}

// Receipts issued by registrarEPEC are answered from memory in the same form as an authority's
// reply, so the caller's polling code is the same in both modes. The entry is not removed, and
// asking again gives the same protocols.
std::string NFe::ConsultarRecibo(const std::string& recibo) {
  auto epec = epecReceipts_.find(recibo);
  if (epec != epecReceipts_.end())
    return std::string("<retConsReciNFe xmlns=\"") + kNFeNamespace + "\" versao=\"4.00\"><tpAmb>" +
           std::to_string(ambiente_) + "</tpAmb><verAplic>" + xmlEscape(verAplic_) +
           "</verAplic><nRec>" + recibo +
           "</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>" + codigoUF(uf_) +
           "</cUF><dhRecbto>" + dataHoraAtual() + "</dhRecbto>" + epec->second +
           "</retConsReciNFe>";
  const std::string msg = std::string("<consReciNFe xmlns=\"") + kNFeNamespace +
                          "\" versao=\"4.00\"><tpAmb>" + std::to_string(ambiente_) +
                          "</tpAmb><nRec>" + xmlEscape(recibo) + "</nRec></consReciNFe>";
  const std::string reply = call("NFeRetAutorizacao4", uf_, msg, "consReciNFe_v4.00.xsd");
  // Files each accepted note of the batch; rejected ones are visible only in the returned reply.
  for (const auto& [chave, cStat, prot] : protocols(reply))
    if (authorisedStatus(cStat)) writeNFeProc(chave, prot);
  return reply;
}

std::string NFe::dataHoraAtual() const { return localDateTimeWithZone(); }

// Prior registration of each note at the national environment (event 110140).
std::string NFe::registrarEPEC(const std::vector<std::pair<std::string, std::string>>& notas) {
  std::string prots;
  // Each note travels as its own event. A refusal does not stop the loop: its status goes into
  // that note's protNFe and the next note follows.
  for (const auto& [chave, nfeXml] : notas) {
    XmlDoc d = parseXml(nfeXml, "NF-e");
    xmlNode* inf = findElement(xmlDocGetRootElement(d.get()), "infNFe");
    xmlNode* ide = childElement(inf, "ide");
    xmlNode* emitente = childElement(inf, "emit");
    xmlNode* dest = childElement(inf, "dest");
    xmlNode* tot = findElement(childElement(inf, "total"), "ICMSTot");
    if (!dest) throw FiscalError("EPEC: NF-e " + chave + " sem destinatário");
    std::string destDoc;
    // Takes the first identification present, in this order, and keeps its element name. With none
    // of them destDoc stays empty and no such element is written.
    for (const char* k : {"CNPJ", "CPF", "idEstrangeiro"})
      if (xmlNode* n = childElement(dest, k)) {
        destDoc = std::string("<") + k + ">" + xmlEscape(elementText(n)) + "</" + k + ">";
        break;
      }
    const std::string destIE = textOf(dest, "IE");
    // The Id is built from the event type, the key and a two-digit sequence, so it must agree with
    // the tpEvento 110140 and nSeqEvento 1 written below.
    const std::string id = "ID110140" + chave + "01";
    std::string cnpj = textOf(emitente, "CNPJ");
    const std::string emitDoc = cnpj.empty() ? "<CPF>" + textOf(emitente, "CPF") + "</CPF>"
                                             : "<CNPJ>" + cnpj + "</CNPJ>";
    std::string evento =
        std::string("<evento xmlns=\"") + kNFeNamespace + "\" versao=\"1.00\"><infEvento Id=\"" + id +
        "\"><cOrgao>91</cOrgao><tpAmb>" + std::to_string(ambiente_) + "</tpAmb>" + emitDoc +
        "<chNFe>" + chave + "</chNFe><dhEvento>" + dataHoraAtual() +
        "</dhEvento><tpEvento>110140</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento>"
        "<detEvento versao=\"1.00\"><descEvento>EPEC</descEvento><cOrgaoAutor>" +
        textOf(ide, "cUF") + "</cOrgaoAutor><tpAutor>1</tpAutor><verAplic>" + xmlEscape(verAplic_) +
        "</verAplic><dhEmi>" + textOf(ide, "dhEmi") + "</dhEmi><tpNF>" + textOf(ide, "tpNF") +
        "</tpNF><IE>" + textOf(emitente, "IE") + "</IE><dest><UF>" + textOf(dest, "UF") + "</UF>" +
        destDoc + (destIE.empty() ? "" : "<IE>" + destIE + "</IE>") + "<vNF>" +
        textOf(tot, "vNF") + "</vNF><vICMS>" + textOf(tot, "vICMS") + "</vICMS><vST>" +
        textOf(tot, "vST") + "</vST></dest></detEvento></infEvento></evento>";
    // The signature covers infEvento, so its content must be complete by now. Afterwards the event
    // is only wrapped in the envelope.
    evento = XmlSigner(certificate()).sign(evento, "infEvento");
    const std::string msg = std::string("<envEvento xmlns=\"") + kNFeNamespace +
                            "\" versao=\"1.00\"><idLote>1</idLote>" + evento + "</envEvento>";
    // Passing "AN" makes autorizador() choose the national environment whatever the operation
    // mode.
    const std::string reply = call("NFeRecepcaoEvento4", "AN", msg, "envEPEC_v1.00.xsd");
    XmlDoc r = parseXml(reply, "Resposta do EPEC");
    xmlNode* ret = findElement(xmlDocGetRootElement(r.get()), "retEvento");
    // A reply that refuses the whole envelope has no retEvento; the status is then taken from the
    // root, so the reason still reaches the caller.
    std::string cStat = textOf(ret ? ret : xmlDocGetRootElement(r.get()), "cStat");
    std::string xMotivo = textOf(ret ? ret : xmlDocGetRootElement(r.get()), "xMotivo");
    const std::string nProt = ret ? textOf(ret, "nProt") : "";
    // A registered event is reported as 124 with the service's own reason kept after the new text.
    // Other statuses pass through unchanged.
    if (cStat == "136" || cStat == "135") {
      xMotivo = "124 - EPEC recebido pelo Sistema de Contingência Eletrônica: " + xMotivo;
      cStat = "124";
    }
    // Written without a namespace of its own because ConsultarRecibo places it inside
    // retConsReciNFe, whose default namespace it inherits. nProt is left out when the service gave
    // none.
    prots += std::string("<protNFe versao=\"4.00\"><infProt><tpAmb>") + std::to_string(ambiente_) +
             "</tpAmb><verAplic>" + xmlEscape(verAplic_) + "</verAplic><chNFe>" + chave +
             "</chNFe><dhRecbto>" + dataHoraAtual() + "</dhRecbto>" +
             (nProt.empty() ? "" : "<nProt>" + nProt + "</nProt>") + "<cStat>" + cStat +
             "</cStat><xMotivo>" + xmlEscape(xMotivo) + "</xMotivo></infProt></protNFe>";
  }
  char rec[24];
  // Makes a 15-digit receipt: a 9 followed by 14 zero-padded digits. The remainder is taken before
  // the addition, so sequence 3 at time 1712345678 gives 12345678 + 3, hence "900000012345681".
  std::snprintf(rec, sizeof rec, "9%014lld", ++epecSequence_ + std::time(nullptr) % 100000000);
  // Must be stored under the same number that the reply below carries, since ConsultarRecibo looks
  // it up by that text.
  epecReceipts_[rec] = prots;
  return std::string("<retEnviNFe xmlns=\"") + kNFeNamespace + "\" versao=\"4.00\"><tpAmb>" +
         std::to_string(ambiente_) + "</tpAmb><verAplic>" + xmlEscape(verAplic_) +
         "</verAplic><cStat>103</cStat><xMotivo>Lote recebido com sucesso (EPEC)</xMotivo><cUF>" +
         codigoUF(uf_) + "</cUF><dhRecbto>" + dataHoraAtual() + "</dhRecbto><infRec><nRec>" +
         rec + "</nRec><tMed>0</tMed></infRec></retEnviNFe>";
}

// The authority is chosen from the state code inside the key, not from uf_, so notes issued in
// other states can be queried too.
std::string NFe::ConsultarNF(const std::string& chave) {
  if (!isValidAccessKey(chave)) throw FiscalError("Chave de acesso inválida: " + chave);
  const std::string msg = std::string("<consSitNFe xmlns=\"") + kNFeNamespace +
                          "\" versao=\"4.00\"><tpAmb>" + std::to_string(ambiente_) +
                          "</tpAmb><xServ>CONSULTAR</xServ><chNFe>" + chave +
                          "</chNFe></consSitNFe>";
  const std::string reply =
      call("NFeConsultaProtocolo4", siglaUF(chave.substr(0, 2)), msg, "consSitNFe_v4.00.xsd");
  // Comparing the key keeps a protocol for some other note from being written under this one's
  // name.
  for (const auto& [key, cStat, prot] : protocols(reply))
    if (authorisedStatus(cStat) && key == chave) writeNFeProc(chave, prot);
  // A cancellation registered earlier (its reply lost, say) is kept as well.
  const std::string caneve = xmlDestDir_ + "/" + chave + "-caneve.xml";
  // A cancellation file that already exists is left alone, such as the one CancelarNFeEvento wrote
  // when it received the reply.
  if (!xmlDestDir_.empty() && !std::filesystem::exists(caneve)) {
    XmlDoc r = parseXml(reply, "Resposta da consulta");
    for (xmlNode* c = xmlDocGetRootElement(r.get())->children; c; c = c->next) {
      if (c->type != XML_ELEMENT_NODE || !xmlStrEqual(c->name, BAD_CAST "procEventoNFe")) continue;
      xmlNode* ret = findElement(c->children, "retEvento");
      const std::string st = textOf(ret, "cStat");
      // Applies the same event type and statuses that CancelarNFeEvento uses, so both ways of
      // learning of a cancellation agree on what counts as registered.
      if (textOf(ret, "tpEvento") == "110111" && (st == "135" || st == "155")) {
        std::filesystem::create_directories(xmlDestDir_);
        // The reply already carries a complete procEventoNFe, so it is written as it stands;
        // CancelarNFeEvento has to build that wrapper itself.
        writeFile(caneve, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + elementXml(c));
        break;
      }
    }
  }
  return reply;
}

std::string NFe::CancelarNFeEvento(const std::string& aNotaID, const std::string& aNumProtocolo,
                                   const std::string& aJustificativa,
                                   const std::string& aDataHoraEvento, int aSequenciaEvento,
                                   const std::string& aFusoHorario, const std::string& aIdLote) {
  // Punctuation or a prefix around the key is dropped before validation; the error message shows
  // the text as received.
  const std::string chave = digitsOnly(aNotaID);
  if (!isValidAccessKey(chave)) throw FiscalError("Chave de acesso inválida: " + aNotaID);
  char seq[8];
  // The Id needs the sequence in two digits, "01" for 1, while nSeqEvento below carries the plain
  // number.
  std::snprintf(seq, sizeof seq, "%02d", aSequenciaEvento);
  const std::string id = "ID110111" + chave + seq;
  // The event time carries its time zone; Brasília's when the state has none set.
  const std::string dh = aDataHoraEvento + (aFusoHorario.empty() ? "-03:00" : aFusoHorario);
  std::string cnpj = digitsOnly(cnpj_);
  // Without a configured document the issuer's is read from the key, where 14 digits follow the
  // state code (2) and the year and month (4).
  if (cnpj.empty()) cnpj = chave.substr(6, 14);
  // The length decides the element: 11 digits are a CPF, other lengths are written as CNPJ.
  const std::string doc = cnpj.size() == 11 ? "<CPF>" + cnpj + "</CPF>" : "<CNPJ>" + cnpj + "</CNPJ>";
  const std::string lote = digitsOnly(aIdLote).empty() ? "1" : digitsOnly(aIdLote);
  std::string evento = std::string("<evento xmlns=\"") + kNFeNamespace +
                       "\" versao=\"1.00\"><infEvento Id=\"" + id + "\"><cOrgao>" +
                       chave.substr(0, 2) + "</cOrgao><tpAmb>" + std::to_string(ambiente_) +
                       "</tpAmb>" + doc + "<chNFe>" + chave + "</chNFe><dhEvento>" +
                       xmlEscape(dh) + "</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>" +
                       std::to_string(aSequenciaEvento) +
                       "</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
                       "<descEvento>Cancelamento</descEvento><nProt>" +
                       xmlEscape(aNumProtocolo) + "</nProt><xJust>" + xmlEscape(aJustificativa) +
                       "</xJust></detEvento></infEvento></evento>";
  // From here on evento is the signed text, used both in the message and in the stored file, so
  // the file holds exactly what was sent.
  evento = XmlSigner(certificate()).sign(evento, "infEvento");
  // The envelope declares the namespace; the event inside keeps its own declaration.
  const std::string msg = std::string("<envEvento xmlns=\"") + kNFeNamespace +
                          "\" versao=\"1.00\"><idLote>" + lote + "</idLote>" + evento +
                          "</envEvento>";
  const std::string reply =
      call("NFeRecepcaoEvento4", siglaUF(chave.substr(0, 2)), msg, "envEventoCancNFe_v1.00.xsd");

  // A registered cancellation is kept as procEventoNFe beside the note.
  XmlDoc r = parseXml(reply, "Resposta do evento");
  for (xmlNode* c = xmlDocGetRootElement(r.get())->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE || !xmlStrEqual(c->name, BAD_CAST "retEvento")) continue;
    const std::string cStat = textOf(c, "cStat");
    // The envelope can be accepted while the event is refused, so the status is read from
    // retEvento. The file is written only for a registered event that names this key.
    if ((cStat == "135" || cStat == "155") && textOf(c, "chNFe") == chave &&
        !xmlDestDir_.empty()) {
      std::filesystem::create_directories(xmlDestDir_);
      writeFile(xmlDestDir_ + "/" + chave + "-caneve.xml",
                std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                    "<procEventoNFe xmlns=\"" + kNFeNamespace + "\" versao=\"1.00\">" + evento +
                    elementXml(c) + "</procEventoNFe>");
    }
  }
  return reply;
}

std::string NFe::ManifestarDestinatario(const std::string& aChave, const std::string& aTpEvento,
                                       const std::string& aJustificativa, int aSequenciaEvento) {
  // Serves as the list of accepted event types as well as the source of descEvento; a code missing
  // here is refused before anything is signed.
  static const std::map<std::string, std::string> descricoes = {
      {"210200", "Confirmacao da Operacao"}, {"210210", "Ciencia da Operacao"},
      {"210220", "Desconhecimento da Operacao"}, {"210240", "Operacao nao Realizada"}};
  const std::string chave = digitsOnly(aChave);
  if (!isValidAccessKey(chave)) throw FiscalError("Chave de acesso inválida: " + aChave);
  const auto desc = descricoes.find(aTpEvento);
  if (desc == descricoes.end())
    throw FiscalError("Evento de manifestação do destinatário desconhecido: " + aTpEvento);
  std::string just = aJustificativa;
  while (!just.empty() && std::isspace(static_cast<unsigned char>(just.back()))) just.pop_back();
  while (!just.empty() && std::isspace(static_cast<unsigned char>(just.front()))) just.erase(0, 1);
  // These two types may carry a justification; for the others the text is discarded without an
  // error.
  const bool comJustificativa = aTpEvento == "210220" || aTpEvento == "210240";
  if (!comJustificativa) just.clear();
  // 210240 requires a justification, while 210220 may omit it but must respect the length when one
  // is given. "Not delivered", 13 characters, is refused for both; an empty text passes for
  // 210220.
  if ((aTpEvento == "210240" || !just.empty()) && (just.size() < 15 || just.size() > 255))
    throw FiscalError("A justificativa da manifestação deve ter de 15 a 255 caracteres");
  // A sequence outside 1 to 20 becomes 1 rather than an error: 0 and 21 both give 1, 20 stays 20.
  const int seq = aSequenciaEvento < 1 || aSequenciaEvento > 20 ? 1 : aSequenciaEvento;
  char seqText[8];
  std::snprintf(seqText, sizeof seqText, "%02d", seq);
  const std::string cnpj = digitsOnly(cnpj_);
  // There is no fallback to the key as in CancelarNFeEvento: the key holds the issuer's document,
  // and this event is signed by the recipient.
  if (cnpj.empty()) throw FiscalError("CNPJ do destinatário não configurado");
  const std::string doc = cnpj.size() == 11 ? "<CPF>" + cnpj + "</CPF>" : "<CNPJ>" + cnpj + "</CNPJ>";
  std::string evento = std::string("<evento xmlns=\"") + kNFeNamespace +
                       "\" versao=\"1.00\"><infEvento Id=\"ID" + aTpEvento + chave + seqText +
                       "\"><cOrgao>91</cOrgao><tpAmb>" + std::to_string(ambiente_) + "</tpAmb>" + doc +
                       "<chNFe>" + chave + "</chNFe><dhEvento>" + dataHoraAtual() + "</dhEvento><tpEvento>" +
                       aTpEvento + "</tpEvento><nSeqEvento>" + std::to_string(seq) +
                       "</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>" +
                       desc->second + "</descEvento>" +
                       (just.empty() ? "" : "<xJust>" + xmlEscape(just) + "</xJust>") +
                       "</detEvento></infEvento></evento>";
  evento = XmlSigner(certificate()).sign(evento, "infEvento");
  const std::string msg = std::string("<envEvento xmlns=\"") + kNFeNamespace +
                          "\" versao=\"1.00\"><idLote>1</idLote>" + evento + "</envEvento>";
  // The event goes to the national environment, in agreement with the cOrgao 91 written above,
  // whichever state issued the note.
  return call("NFeRecepcaoEvento4", "AN", msg, "envConfRecebto_v1.00.xsd");
}

std::string NFe::InutilizarNF(const std::string&, const std::string& aAno,
                              const std::string& aCNPJCPF, const std::string& aModelo,
                              const std::string& aSerie, const std::string& aNFIni,
                              const std::string& aNFFin, const std::string& aJustificativa) {
  const std::string cuf = codigoUF(uf_);
  if (cuf.empty()) throw FiscalError("UF do emitente não configurada");
  const std::string cnpj = digitsOnly(aCNPJCPF);
  // Accepts digits only and pads them to a fixed width: "7" with width 3 gives "007", while "",
  // "1234" and "7a" throw. Comparing d with v rejects text from which characters had to be
  // dropped.
  auto num = [](const std::string& v, int width, const char* what) {
    const std::string d = digitsOnly(v);
    if (d.empty() || static_cast<int>(d.size()) > width || d != v)
      throw FiscalError(std::string("Inutilização: ") + what + " inválido (\"" + v + "\")");
    return std::string(width - d.size(), '0') + d;
  };
  const std::string ano = num(aAno, 2, "ano"), mod = num(aModelo, 2, "modelo");
  const std::string serie = num(aSerie, 3, "série");
  const std::string ini = num(aNFIni, 9, "número inicial"), fin = num(aNFFin, 9, "número final");
  // Comparing as text is correct because both numbers are padded to nine digits: "000000009" sorts
  // before "000000010", whereas "9" would sort after "10".
  if (ini > fin) throw FiscalError("Inutilização: número inicial maior que o final");
  // Undoes the padding for the element values: "007" gives "7", and "000" gives "0" instead of an
  // empty text.
  auto plain = [](const std::string& v) {
    const size_t nz = v.find_first_not_of('0');
    return nz == std::string::npos ? std::string("0") : v.substr(nz);
  };
  // The Id takes the padded forms so that its parts have fixed positions; serie, nNFIni and nNFFin
  // below carry the plain numbers.
  const std::string id = "ID" + cuf + ano + cnpj + mod + serie + ini + fin;
  std::string inut = std::string("<inutNFe xmlns=\"") + kNFeNamespace +
                     "\" versao=\"4.00\"><infInut Id=\"" + id + "\"><tpAmb>" +
                     std::to_string(ambiente_) + "</tpAmb><xServ>INUTILIZAR</xServ><cUF>" + cuf +
                     "</cUF><ano>" + ano + "</ano>" +
                     (cnpj.size() == 11 ? "<CPF>" + cnpj + "</CPF>" : "<CNPJ>" + cnpj + "</CNPJ>") +
                     "<mod>" + mod + "</mod><serie>" + plain(serie) + "</serie><nNFIni>" +
                     plain(ini) + "</nNFIni><nNFFin>" + plain(fin) + "</nNFFin><xJust>" +
                     xmlEscape(aJustificativa) + "</xJust></infInut></inutNFe>";
  // The signed inutNFe is itself the message; unlike the events it gets no envelope or batch
  // number.
  inut = XmlSigner(certificate()).sign(inut, "infInut");
  return call("NFeInutilizacao4", uf_, inut, "inutNFe_v4.00.xsd");
}

// In a contingency mode this asks the contingency authority, the one notes would be sent to, while
// cUF still names the issuer's state.
std::string NFe::StatusDoServico() {
  const std::string cuf = codigoUF(uf_);
  if (cuf.empty()) throw FiscalError("UF do emitente não configurada");
  const std::string msg = std::string("<consStatServ xmlns=\"") + kNFeNamespace +
                          "\" versao=\"4.00\"><tpAmb>" + std::to_string(ambiente_) +
                          "</tpAmb><cUF>" + cuf + "</cUF><xServ>STATUS</xServ></consStatServ>";
  return call("NFeStatusServico4", uf_, msg, "consStatServ_v4.00.xsd");
}

// --- mail ---------------------------------------------------------------------------

void NFe::EnviarNotaDestinatarioAnexos(const std::string& arquivoPdf,
                                       const std::string& arquivoXml,
                                       const std::vector<std::string>& outrosAnexos) {
  // The PDF and the XML come first, followed by the other attachments in the caller's order.
  // Server and recipient are both taken from EmailSettings, which must be filled in beforehand.
  std::vector<std::string> anexos = {arquivoPdf, arquivoXml};
  anexos.insert(anexos.end(), outrosAnexos.begin(), outrosAnexos.end());
  enviarEmail(EmailSettings, mensagemDeEmail(EmailSettings, EmailSettings.EmailDestinatario, anexos));
}

// --- DANFE --------------------------------------------------------------------------

// The DANFE is painted by our own portrait layout: the template file the callers name
// (the component's "retrato" design) is not read, and the batch number plays no part.

void NFe::ExportarDanfe(const std::string&, const std::string& aLoteNotas, const std::string&,
                        int aFormato, const std::string& aExportarParaArquivo, bool) {
  // Refuses other formats before anything is drawn, so a caller asking for one does not receive a
  // PDF in its place.
  if (aFormato != 1)
    throw FiscalError("DANFE: formato de exportação não suportado (" + std::to_string(aFormato) +
                      "); use 1 (PDF)");
  DanfeOptions o;
  o.logotipo = DanfeSettings.LogotipoEmitente;
  exportDanfePdf(aLoteNotas, aExportarParaArquivo, o);
}

void NFe::ImprimirDanfe(const std::string&, const std::string& aLoteNotas, const std::string&,
                        const std::string& aImpressora) {
  // The logo is read from DanfeSettings at each call, as in ExportarDanfe, so a change there
  // applies to the next document.
  DanfeOptions o;
  o.logotipo = DanfeSettings.LogotipoEmitente;
  printDanfe(aLoteNotas, aImpressora, o);
}

}  // namespace fiscal
