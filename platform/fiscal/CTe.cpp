/*
 * Takes a CT-e from its source text through checking, signing and sending, and also handles
 * queries, events, the DACTE and mail. LoadConfig or the setters come first, because uf_,
 * ambiente_ and modo_ choose the authority and, through enderecos_, the address of each call. The
 * usual path is GerarXMLporTX2, AssinarCT, then EnviarCTSincrono, which branches by modo_ to a
 * local FS-DA reply, an EPEC registration or the reception service. Events are built as text,
 * signed and sent through the same call(). Refusals made here are thrown as FiscalError, whereas
 * an authority's refusal comes back as reply text.
 */
#include "platform/fiscal/CTe.h"

#include <QSettings>
#include <QString>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/CTeConverter.h"
#include "platform/fiscal/CTeLayout.h"
#include "platform/fiscal/Dacte.h"
#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/Mail.h"
#include "platform/fiscal/ServiceCall.h"
#include "platform/fiscal/XmlSigner.h"
#include "platform/fiscal/XmlSupport.h"

namespace fiscal {

namespace {

// Pairs each service name with its SOAP action. The name is also part of the enderecos_ key and
// ends the namespace built in call(), so a new service needs a row here or actionOf throws before
// anything is sent.
const char* const kServices[][2] = {{"CTeRecepcaoSincV4", "cteRecepcao"},
                                    {"CTeConsultaV4", "cteConsultaCT"},
                                    {"CTeRecepcaoEventoV4", "cteRecepcaoEvento"},
                                    {"CTeStatusServicoV4", "cteStatusServicoCT"}};

const char* actionOf(const std::string& service) {
  for (const auto& s : kServices)
    if (service == s[0]) return s[1];
  throw FiscalError("Serviço de CT-e desconhecido: " + service);
}

// States with an authority of their own for CT-e; the others are served by SVRS.
const std::map<std::string, std::string>& ownAuthorities() {
  // Built once, on the first call. Returning a reference to this one map is what lets autorizador
  // compare find() from one call with end() from another.
  static const std::map<std::string, std::string> m = {
      {"MG", "MG"}, {"MS", "MS"}, {"MT", "MT"}, {"PR", "PR"}, {"SP", "SP"}};
  return m;
}

// States whose contingency is SVC-SP; the others go to SVC-RS.
bool svcSpState(const std::string& uf) {
  for (const char* s : {"AP", "PE", "RR", "SP", "PR", "MG"})
    if (uf == s) return true;
  return false;
}

// Reads the key from the Id attribute of infCte: three letters and 44 digits make 47 characters,
// and the first three are dropped. An Id of another length comes back unchanged, and a missing
// infCte or Id gives an empty string, so the result is not a validated key.
std::string keyOf(xmlNode* cte) {
  xmlNode* inf = childElement(cte, "infCte");
  xmlChar* id = inf ? xmlGetProp(inf, BAD_CAST "Id") : nullptr;
  std::string k = id ? reinterpret_cast<char*>(id) : "";
  // xmlGetProp hands over a copy that the caller must free; k already holds its own text by now.
  xmlFree(id);
  return k.size() == 47 ? k.substr(3) : k;
}

// Each <CTe> of a text holding one or several side by side.
std::vector<std::string> documents(const std::string& xml) {
  // XML allows a single root element, so CT-e standing side by side can only be parsed once
  // wrapped. The root's children are then the documents themselves.
  XmlDoc d = parseXml(wrapFragment(xml), "CT-e");
  std::vector<std::string> out;
  for (xmlNode* n = xmlDocGetRootElement(d.get())->children; n; n = n->next) {
    // Skips text nodes, so line breaks between two documents do no harm; a foreign element, by
    // contrast, is an error.
    if (n->type != XML_ELEMENT_NODE) continue;
    if (!xmlStrEqual(n->name, BAD_CAST "CTe"))
      throw FiscalError("XML com o elemento " + std::string(reinterpret_cast<const char*>(n->name)) +
                        " onde se espera CTe");
    out.push_back(elementXml(n));
  }
  if (out.empty()) throw FiscalError("XML sem CT-e");
  return out;
}

// Gives the tpEmis a document must carry in each contingency mode. For the other modes it returns
// nullptr, which checkStructure takes as "no constraint".
const char* expectedTpEmis(CTe::ModoOperacao m) {
  switch (m) {
    case CTe::moFSDA: return "5";
    case CTe::moEPEC: return "4";
    case CTe::moSVCRS: return "7";
    case CTe::moSVCSP: return "8";
    default: return nullptr;
  }
}

const char* modeName(CTe::ModoOperacao m) {
  switch (m) {
    case CTe::moFSDA: return "FS-DA";
    case CTe::moEPEC: return "EPEC";
    case CTe::moSVCRS: return "SVC-RS";
    case CTe::moSVCSP: return "SVC-SP";
    case CTe::moNFF: return "NFF";
    default: return "Normal";
  }
}

}  // namespace

CTe::CTe() { ensureXmlRuntime(); }
CTe::~CTe() = default;

void CTe::setCaminhoCertificado(const std::string& v) {
  // The loaded certificate belongs to one pair of path and password. A changed value drops it, and
  // certificate() loads the new one on next use; setting the same value again keeps it.
  if (v != certPath_) cert_.reset();
  certPath_ = v;
}

void CTe::setSenhaCertificado(const std::string& v) {
  if (v != certPassword_) cert_.reset();
  certPassword_ = v;
}

void CTe::LoadConfig(const std::string& iniFile) {
  const auto settings = openServiceConfig(iniFile);
  QSettings& ini = *settings;
  // A key absent from the file keeps the member's current value, so settings made earlier survive
  // a partial file. A key that is present but empty does replace it.
  auto text = [&](const char* key, const std::string& current) {
    const QVariant v = ini.value(QString("CTE/") + key);
    return v.isValid() ? iniPlainText(v) : current;
  };
  cnpj_ = text("CNPJ", cnpj_);
  uf_ = text("UF", uf_);
  // A missing key keeps the current number, but toInt() turns text that is not a number into 0.
  ambiente_ = ini.value("CTE/Ambiente", ambiente_).toInt();
  xmlDir_ = text("DiretorioXmlTomadorServico", xmlDir_);
  logDir_ = text("DiretorioLog", logDir_);
  caFile_ = text("CaminhoCA", caFile_);
  qrCodeUrl_ = text("UrlQRCode", qrCodeUrl_);
  verAplic_ = text("VersaoAplicativo", verAplic_);
  DacteSettings.LogotipoEmitente = text("LogotipoEmitente", DacteSettings.LogotipoEmitente);
  timeoutSeconds_ = ini.value("CTE/TimeoutSegundos", static_cast<int>(timeoutSeconds_)).toInt();
  // Goes through the setters rather than the members, so that a changed path or password also
  // discards the cached certificate.
  setCaminhoCertificado(text("CaminhoCertificado", certPath_));
  setSenhaCertificado(text("SenhaCertificado", certPassword_));
  // Compared in upper case, with or without the hyphen. An absent or unknown name matches no
  // branch and leaves modo_ as it was.
  const QString modo = ini.value("CTE/ModoOperacao", "").toString().toUpper();
  if (modo == "FS-DA" || modo == "FSDA") modo_ = moFSDA;
  else if (modo == "SVC-RS" || modo == "SVCRS") modo_ = moSVCRS;
  else if (modo == "SVC-SP" || modo == "SVCSP") modo_ = moSVCSP;
  else if (modo == "EPEC") modo_ = moEPEC;
  else if (modo == "NFF") modo_ = moNFF;
  else if (modo == "NORMAL") modo_ = moNormal;
  ini.beginGroup("Autorizadores");
  // Entries are merged into the map: a state listed again is overwritten, one not listed keeps its
  // earlier authority. Keys and values are stored in upper case, so uf_ must be in upper case to
  // match.
  for (const QString& k : ini.childKeys())
    autorizadores_[k.toUpper().toStdString()] = ini.value(k).toString().toUpper().toStdString();
  // While the group is open, QSettings resolves each key inside it, so it has to be closed before
  // the service addresses are read.
  ini.endGroup();
  forEachServiceAddress(ini, [this](const std::string& autorizador, int amb, const std::string& servico,
                                     const std::string& url) {
    setEnderecoServico(autorizador, amb, servico, url);
  });
}

void CTe::setEnderecoServico(const std::string& autorizador, int ambiente,
                             const std::string& servico, const std::string& url) {
  // Only the authority's name is put in upper case; the service name must be spelled exactly as in
  // kServices. The key for SVRS, environment 2 and the status service is
  // "SVRS|2|CTeStatusServicoV4". Setting the same combination again replaces the address.
  std::string a = autorizador;
  for (auto& c : a) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  enderecos_[a + "|" + std::to_string(ambiente) + "|" + servico] = url;
}

std::string CTe::autorizador(bool contingencia) const {
  // Contingency is decided first, so neither the configured authorities nor the built-in table can
  // redirect it. A mode that names SVC-RS or SVC-SP wins over the state's usual contingency, even
  // when the caller passes false.
  if (contingencia || modo_ == moSVCRS || modo_ == moSVCSP) {
    if (modo_ == moSVCRS) return "SVCRS";
    if (modo_ == moSVCSP) return "SVCSP";
    return svcSpState(uf_) ? "SVCSP" : "SVCRS";
  }
  // A configured authority takes precedence over the built-in table, and SVRS is the last resort.
  // With no entry configured, "MG" gives "MG" and a state missing from both maps gives "SVRS".
  auto own = autorizadores_.find(uf_);
  if (own != autorizadores_.end()) return own->second;
  auto def = ownAuthorities().find(uf_);
  return def != ownAuthorities().end() ? def->second : "SVRS";
}

std::string CTe::EnderecoServico(const std::string& servico) const {
  // Only EPEC asks for contingency explicitly; the SVC modes are already resolved inside
  // autorizador.
  const std::string a = autorizador(modo_ == moEPEC);
  auto it = enderecos_.find(a + "|" + std::to_string(ambiente_) + "|" + servico);
  // An address configured as empty text counts as not configured, so the error names the service,
  // authority and environment to fill in.
  if (it == enderecos_.end() || it->second.empty())
    throw FiscalError("Endereço do serviço " + servico + " não configurado para " + a +
                      " (ambiente " + std::to_string(ambiente_) + ") no cteConfig.ini");
  return it->second;
}

const Certificate& CTe::certificate() {
  // Loaded on first use, so work that needs no certificate runs without one configured. The
  // reference returned is valid only until a setter changes the path or password, because that
  // destroys the object.
  if (!cert_) {
    if (certPath_.empty()) throw FiscalError("Certificado digital do CT-e não configurado");
    cert_ = std::make_unique<Certificate>(certPath_, certPassword_);
  }
  return *cert_;
}

std::string CTe::VencimentoCertificado() { return certificate().notAfterText(); }

std::string CTe::dataHoraAtual() const { return localDateTimeWithZone(); }

void CTe::writeXml(const std::string& name, const std::string& xml) const {
  // An empty directory setting turns storage off: the method returns without an error and the
  // callers carry on.
  if (xmlDir_.empty()) return;
  std::filesystem::create_directories(xmlDir_);
  const std::string path = xmlDir_ + "/" + name;
  // The text goes to a temporary name first, so a write that fails midway never leaves a truncated
  // file under the final name. The inner block closes the stream before the rename.
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw FiscalError("Não foi possível gravar o arquivo " + path);
    // The declaration is added here, so callers must pass XML without one; a second declaration
    // would make the file malformed.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" << xml;
    if (!out.flush()) throw FiscalError("Não foi possível gravar o arquivo " + path);
  }
  // Replaces a file of the same name, so storing the same document again keeps only the latest
  // text.
  std::filesystem::rename(tmp, path);
}

// --- documents ----------------------------------------------------------------------

std::string CTe::GerarXMLporTX2(const std::string& tx2) {
  const std::string url =
      qrCodeUrl_.empty() ? std::string("https://dfe-portal.svrs.rs.gov.br/cte/qrCode") : qrCodeUrl_;
  const auto docs = CTeConverter(url).convert(tx2);
  // Cleared only after the conversion has succeeded: if convert throws, the keys of the previous
  // run remain. The keys are then kept in the same order as the documents in the returned text.
  lastKeys_.clear();
  std::string xml;
  for (const auto& d : docs) {
    xml += d.xml;
    lastKeys_.push_back(d.chave);
  }
  return xml;
}

void CTe::checkStructure(const std::string& xml, bool signedDoc) const {
  // Checks the documents one by one and throws at the first that fails, so a caller that gets past
  // this call knows that all of them passed.
  for (const std::string& one : documents(xml)) {
    XmlDoc d = parseXml(one, "CT-e");
    xmlNode* root = xmlDocGetRootElement(d.get());
    xmlNode* inf = childElement(root, "infCte");
    xmlChar* v = inf ? xmlGetProp(inf, BAD_CAST "versao") : nullptr;
    const std::string versao = v ? reinterpret_cast<char*>(v) : "";
    xmlFree(v);
    const CTeLayout* layout = CTeLayout::forVersion(versao);
    if (!layout) throw FiscalError("CT-e com versão de leiaute \"" + versao + "\" não suportada");
    // The layout may report several issues, but only the first one reaches the message.
    const auto issues = layout->check(root);
    if (!issues.empty())
      throw FiscalError("CT-e " + keyOf(root) + " recusado pelo leiaute " + versao + ": " +
                        issues.front().message);
    // Tests only that a Signature element is present; the signature itself is not verified here.
    if (signedDoc && !childElement(root, "Signature"))
      throw FiscalError("CT-e " + keyOf(root) + " não assinado");
    const char* tp = expectedTpEmis(modo_);
    const std::string tpEmis = textOf(childElement(inf, "ide"), "tpEmis");
    // Keeps the document and the mode in step: in EPEC mode a CT-e with tpEmis 1 is refused,
    // because "4" is expected. In normal and NFF mode tp is null and any value passes.
    if (tp && tpEmis != tp)
      throw FiscalError("CT-e " + keyOf(root) + " com tipo de emissão " + tpEmis +
                        " não pode ser emitido no modo " + modeName(modo_) + " (tpEmis " + tp + ")");
  }
}

std::string CTe::AssinarCT(const std::string& xml) {
  // Passes false because the documents are not expected to be signed yet. A document whose tpEmis
  // does not suit the mode is refused before the certificate is even loaded.
  checkStructure(xml, false);
  std::string out;
  const XmlSigner signer(certificate());
  for (const std::string& one : documents(xml)) {
    XmlDoc d = parseXml(one, "CT-e");
    // Issued in FS-DA or EPEC: the QR code carries the key signed with the certificate.
    const std::string tpEmis = textOf(findElement(xmlDocGetRootElement(d.get()), "ide"), "tpEmis");
    if (tpEmis == "4" || tpEmis == "5") {
      if (xmlNode* qr = findElement(xmlDocGetRootElement(d.get()), "qrCodCTe")) {
        std::string url = elementText(qr);
        const size_t at = url.find("&sign=");
        // Cuts everything from an earlier "&sign=" to the end, so signing a second time replaces
        // the parameter instead of adding another.
        if (at != std::string::npos) url.erase(at);
        url += "&sign=" + signWithCertificateKey(certPath_, certPassword_,
                                                 keyOf(xmlDocGetRootElement(d.get())));
        // xmlNodeSetContent expects escaped text: a raw "&" between the URL's parameters would be
        // read as the start of an entity.
        xmlNodeSetContent(qr, BAD_CAST xmlEscape(url).c_str());
      }
    }
    // Signed before: signed again.
    for (xmlNode* c = xmlDocGetRootElement(d.get())->children; c;) {
      // The next sibling is read first, because the current node may be freed below and its links
      // would be gone.
      xmlNode* next = c->next;
      if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST "Signature")) {
        xmlUnlinkNode(c);
        xmlFreeNode(c);
      }
      c = next;
    }
    signer.signDocument(d.get(), "infCte");
    // The signature closes the CT-e: the supplementary group stands before it.
    xmlNode* root = xmlDocGetRootElement(d.get());
    xmlNode* supl = childElement(root, "infCTeSupl");
    xmlNode* sig = childElement(root, "Signature");
    // signDocument has just added the Signature, so the group can be placed relative to it only
    // now. Unlinking and reinserting moves the same node without copying it.
    if (supl && sig) {
      xmlUnlinkNode(supl);
      xmlAddPrevSibling(sig, supl);
    }
    out += docToString(d.get());
  }
  return out;
}

// --- transport ----------------------------------------------------------------------

std::string CTe::call(const std::string& servico, const std::string& autorizador,
                      const std::string& message, bool compress) {
  // The authority comes from the caller rather than from modo_, since an event or a query may go
  // elsewhere than the current mode suggests. A missing address throws before the certificate is
  // loaded.
  auto it = enderecos_.find(autorizador + "|" + std::to_string(ambiente_) + "|" + servico);
  if (it == enderecos_.end() || it->second.empty())
    throw FiscalError("Endereço do serviço " + servico + " não configurado para " + autorizador +
                      " (ambiente " + std::to_string(ambiente_) + ") no cteConfig.ini");
  SoapCall c;
  c.url = it->second;
  c.ns = std::string("http://www.portalfiscal.inf.br/cte/wsdl/") + servico;
  c.action = actionOf(servico);
  c.dataElement = "cteDadosMsg";
  // Only the reception of a CT-e asks for compression; queries and events travel as plain XML.
  c.message = compress ? gzipBase64(message, "CT-e") : message;
  c.servico = servico;
  c.resultWrapper = "cteResultMsg";
  // Calling certificate() here also loads it, so a missing certificate stops the call before
  // callSoapService is reached.
  c.clientCertP12 = certificate().path();
  c.clientCertPassword = certPassword_;
  c.caFile = caFile_;
  c.timeoutSeconds = timeoutSeconds_;
  return callSoapService(c);
}

std::string CTe::localReply(const std::string& chave, const std::string& cStat,
                            const std::string& xMotivo, const std::string& nProt) const {
  // Builds a reply of the same retCTe shape a caller gets from the reception service, for outcomes
  // decided here. The status and reason appear twice, in the outer element and inside infProt, so
  // either place can be read. An empty nProt leaves its element out. The free texts are escaped;
  // chave, cStat and nProt are inserted as they are.
  return std::string("<retCTe xmlns=\"") + kCTeNamespace + "\" versao=\"4.00\"><tpAmb>" +
         std::to_string(ambiente_) + "</tpAmb><cUF>" + chave.substr(0, 2) + "</cUF><verAplic>" +
         xmlEscape(verAplic_) + "</verAplic><cStat>" + cStat + "</cStat><xMotivo>" +
         xmlEscape(xMotivo) + "</xMotivo><protCTe versao=\"4.00\"><infProt><tpAmb>" +
         std::to_string(ambiente_) + "</tpAmb><verAplic>" + xmlEscape(verAplic_) +
         "</verAplic><chCTe>" + chave + "</chCTe><dhRecbto>" + dataHoraAtual() + "</dhRecbto>" +
         (nProt.empty() ? "" : "<nProt>" + nProt + "</nProt>") + "<cStat>" + cStat +
         "</cStat><xMotivo>" + xmlEscape(xMotivo) + "</xMotivo></infProt></protCTe></retCTe>";
}

std::string CTe::EnviarCTSincrono(const std::string& xml) {
  checkStructure(xml, true);
  const auto docs = documents(xml);
  // documents() accepts several CT-e in one text, but this service takes one, and everything below
  // uses a single key.
  if (docs.size() != 1) throw FiscalError("O envio síncrono leva um CT-e por vez");
  const std::string cte = docs.front();
  XmlDoc d = parseXml(cte, "CT-e");
  const std::string chave = keyOf(xmlDocGetRootElement(d.get()));
  // Written before the mode is looked at, so the document sent is on disk whatever the outcome is.
  // An empty logDir_ turns this off.
  if (!logDir_.empty()) {
    std::filesystem::create_directories(logDir_);
    std::ofstream(logDir_ + "/" + chave + "-env.xml", std::ios::binary | std::ios::trunc) << cte;
  }
  if (modo_ == moFSDA) {
    // Printed on the security form and sent once the authority is back: nothing leaves.
    writeXml(chave + "-cte.xml", cte);
    // Status 999 is set here and does not come from an authority. The empty protocol leaves nProt
    // out of the reply, and the stored file is the bare CT-e without a cteProc around it.
    return localReply(chave, "999",
                      "CT-e emitido em contingência FS-DA: REGISTRADA localmente, transmitir ao "
                      "fim da contingência",
                      "");
  }
  if (modo_ == moEPEC) return registrarEPEC(chave, cte);
  const std::string reply = call("CTeRecepcaoSincV4", autorizador(false), cte, true);
  XmlDoc r = parseXml(reply, "Resposta da recepção do CT-e");
  xmlNode* prot = findElement(xmlDocGetRootElement(r.get()), "protCTe");
  // Read from inside protCTe, not from the outer reply: the outer status may speak of the request,
  // while this one speaks of the document. Without a protocol it stays empty and nothing is
  // stored.
  const std::string cStat = prot ? textOf(prot, "cStat") : "";
  // The cteProc is stored only for status 100 or 150 and only if the protocol names this very key.
  // In any other case the caller still receives the reply and has to read the status from it.
  if (prot && (cStat == "100" || cStat == "150") && textOf(prot, "chCTe") == chave) {
    xmlChar* v = xmlGetProp(childElement(xmlDocGetRootElement(d.get()), "infCte"), BAD_CAST "versao");
    const std::string versao = v ? reinterpret_cast<char*>(v) : "4.00";
    xmlFree(v);
    writeXml(chave + "-cte.xml", std::string("<cteProc xmlns=\"") + kCTeNamespace + "\" versao=\"" +
                                     versao + "\">" + cte + elementXml(prot) + "</cteProc>");
  }
  return reply;
}

// Prior registration of the CT-e at the contingency authority (event 110113).
std::string CTe::registrarEPEC(const std::string& chave, const std::string& cteXml) {
  XmlDoc d = parseXml(cteXml, "CT-e");
  xmlNode* inf = findElement(xmlDocGetRootElement(d.get()), "infCte");
  xmlNode* ide = childElement(inf, "ide");
  xmlNode* emitente = childElement(inf, "emit");
  // The toma code sits in toma3 when the taker is one of the parties already named in the CT-e,
  // otherwise in toma4.
  const std::string toma = textOf(childElement(ide, "toma3") ? childElement(ide, "toma3")
                                                               : childElement(ide, "toma4"),
                                  "toma");
  const char* roles[] = {"rem", "exped", "receb", "dest"};
  // Codes 0 to 3 index roles, so "1" gives exped and "3" gives dest. Any other text, including an
  // empty one, falls back to toma4, which carries the taker's own data.
  xmlNode* taker = toma.size() == 1 && toma[0] >= '0' && toma[0] <= '3'
                       ? childElement(inf, roles[toma[0] - '0'])
                       : childElement(ide, "toma4");
  if (!taker) throw FiscalError("EPEC: CT-e " + chave + " sem o tomador do serviço");
  std::string tomaDoc;
  // CNPJ is tried before CPF and the first one found is used. With neither, tomaDoc stays empty
  // and the event carries no document number for the taker.
  for (const char* k : {"CNPJ", "CPF"})
    if (xmlNode* n = childElement(taker, k)) {
      tomaDoc = std::string("<") + k + ">" + elementText(n) + "</" + k + ">";
      break;
    }
  std::string tomaUF;
  // The address element has a different name for each role, so it is recognised by the prefix
  // "ender" that these names share.
  for (xmlNode* c = taker->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrncmp(c->name, BAD_CAST "ender", 5) == 0)
      tomaUF = textOf(c, "UF");
  const std::string tomaIE = textOf(taker, "IE");
  // The reason given in the CT-e is preferred; the fixed sentence fills in only when xJust is
  // empty.
  const std::string just = textOf(ide, "xJust").empty() ? std::string("Falha de comunicacao com a SEFAZ autorizadora")
                                                        : textOf(ide, "xJust");
  std::string vICMS = textOf(childElement(inf, "imp"), "vICMS");
  if (vICMS.empty()) vICMS = "0.00";
  // Joins the event type, the key and the sequence in three digits. It must agree with tpEvento,
  // chCTe and nSeqEvento in the text below.
  const std::string id = "ID110113" + chave + "001";
  std::string cnpj = textOf(emitente, "CNPJ");
  std::string evento =
      std::string("<eventoCTe xmlns=\"") + kCTeNamespace + "\" versao=\"4.00\"><infEvento Id=\"" + id +
      "\"><cOrgao>" + chave.substr(0, 2) + "</cOrgao><tpAmb>" + std::to_string(ambiente_) +
      "</tpAmb><CNPJ>" + cnpj + "</CNPJ><chCTe>" + chave + "</chCTe><dhEvento>" + dataHoraAtual() +
      "</dhEvento><tpEvento>110113</tpEvento><nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"4.00\">"
      "<evEPECCTe><descEvento>EPEC</descEvento><xJust>" + xmlEscape(just) + "</xJust><vICMS>" + vICMS +
      "</vICMS><vTPrest>" + textOf(childElement(inf, "vPrest"), "vTPrest") + "</vTPrest><vCarga>" +
      textOf(findElement(inf, "infCarga"), "vCarga") + "</vCarga><toma4><toma>" + toma + "</toma><UF>" +
      tomaUF + "</UF>" + tomaDoc + (tomaIE.empty() ? "" : "<IE>" + tomaIE + "</IE>") +
      "</toma4><modal>" + textOf(ide, "modal") + "</modal><UFIni>" + textOf(ide, "UFIni") +
      "</UFIni><UFFim>" + textOf(ide, "UFFim") + "</UFFim><tpCTe>" + textOf(ide, "tpCTe") +
      "</tpCTe><dhEmi>" + textOf(ide, "dhEmi") + "</dhEmi></evEPECCTe></detEvento></infEvento></eventoCTe>";
  // Signing comes last: any later change inside infEvento would no longer match the signature.
  evento = XmlSigner(certificate()).sign(evento, "infEvento");
  const std::string reply = call("CTeRecepcaoEventoV4", autorizador(true), evento, false);
  XmlDoc r = parseXml(reply, "Resposta do EPEC");
  xmlNode* root = xmlDocGetRootElement(r.get());
  std::string cStat = textOf(root, "cStat");
  std::string xMotivo = textOf(root, "xMotivo");
  const std::string nProt = textOf(root, "nProt");
  // The CT-e is stored only once its registration is accepted with one of these codes. The caller
  // then gets status 124 with the event's protocol, in the same shape as a reception reply.
  if (cStat == "135" || cStat == "136") {
    writeXml(chave + "-cte.xml", cteXml);
    return localReply(chave, "124", "EPEC RECEBIDO pelo sistema de contingência: " + xMotivo, nProt);
  }
  // On a refusal the authority's own status and reason are passed on, without a protocol, and the
  // CT-e is not stored.
  return localReply(chave, cStat, xMotivo, "");
}

std::string CTe::ConsultarCT(const std::string& chave) {
  // The key is taken as given, so one written with spaces or dots is refused here, unlike in the
  // event methods, which strip such characters first. The check digit catches most typing errors
  // without a call.
  if (!isValidAccessKey(chave)) throw FiscalError("Chave de acesso inválida: " + chave);
  const std::string msg = std::string("<consSitCTe xmlns=\"") + kCTeNamespace +
                          "\" versao=\"4.00\"><tpAmb>" + std::to_string(ambiente_) +
                          "</tpAmb><xServ>CONSULTAR</xServ><chCTe>" + chave + "</chCTe></consSitCTe>";
  return call("CTeConsultaV4", autorizador(false), msg, false);
}

std::string CTe::CancelarCTEvento(const std::string& aChave, const std::string& aProtocolo,
                                  const std::string& aSequencia, const std::string& aDataHoraEvento,
                                  const std::string& aJustificativa) {
  // Punctuation and spaces are dropped before the check, but the error message quotes the text as
  // the caller gave it.
  const std::string chave = digitsOnly(aChave);
  if (!isValidAccessKey(chave)) throw FiscalError("Chave de acesso inválida: " + aChave);
  const std::string prot = digitsOnly(aProtocolo);
  if (prot.size() != 15)
    throw FiscalError("Protocolo de autorização inválido para o cancelamento: \"" + aProtocolo + "\"");
  std::string just = aJustificativa;
  while (!just.empty() && std::isspace(static_cast<unsigned char>(just.back()))) just.pop_back();
  // Measured after trailing blanks are removed, so padding with spaces cannot reach the minimum of
  // 15.
  if (just.size() < 15 || just.size() > 255)
    throw FiscalError("A justificativa do cancelamento deve ter de 15 a 255 caracteres");
  int seq = std::atoi(aSequencia.c_str());
  // atoi gives 0 for empty or non-numeric text, so such input, like anything outside 1 to 99,
  // becomes sequence 1 without an error.
  if (seq < 1 || seq > 99) seq = 1;
  char seqText[8];
  // The Id takes the sequence in three digits while nSeqEvento takes it plain: "7" gives "007" in
  // the Id and 7 in the element.
  std::snprintf(seqText, sizeof seqText, "%03d", seq);
  std::string cnpj = digitsOnly(cnpj_);
  // Positions 6 to 19 of the key hold the issuer's number, the same slice that splitAccessKey puts
  // in cnpj.
  if (cnpj.empty()) cnpj = chave.substr(6, 14);
  const std::string dh = aDataHoraEvento.empty() ? dataHoraAtual() : aDataHoraEvento;
  std::string evento =
      std::string("<eventoCTe xmlns=\"") + kCTeNamespace + "\" versao=\"4.00\"><infEvento Id=\"ID110111" +
      chave + seqText + "\"><cOrgao>" + chave.substr(0, 2) + "</cOrgao><tpAmb>" +
      std::to_string(ambiente_) + "</tpAmb><CNPJ>" + cnpj + "</CNPJ><chCTe>" + chave +
      "</chCTe><dhEvento>" + xmlEscape(dh) + "</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>" +
      std::to_string(seq) + "</nSeqEvento><detEvento versaoEvento=\"4.00\"><evCancCTe><descEvento>"
      "Cancelamento</descEvento><nProt>" + prot + "</nProt><xJust>" + xmlEscape(just) +
      "</xJust></evCancCTe></detEvento></infEvento></eventoCTe>";
  // Replaces the text with its signed form, so the event that is sent and the one stored below are
  // identical.
  evento = XmlSigner(certificate()).sign(evento, "infEvento");
  const std::string reply = call("CTeRecepcaoEventoV4", autorizador(false), evento, false);
  XmlDoc r = parseXml(reply, "Resposta do evento");
  const std::string cStat = textOf(xmlDocGetRootElement(r.get()), "cStat");
  // The stored file pairs the signed event with the authority's reply. With another status nothing
  // is written, and the caller learns the reason from the reply.
  if (cStat == "135" || cStat == "155")
    writeXml(chave + "-caneve.xml", std::string("<procEventoCTe xmlns=\"") + kCTeNamespace +
                                        "\" versao=\"4.00\">" + evento +
                                        elementXml(xmlDocGetRootElement(r.get())) + "</procEventoCTe>");
  return reply;
}

std::string CTe::RegistrarDesacordo(const std::string& aChave, const std::string& aObservacao) {
  const std::string chave = digitsOnly(aChave);
  if (!isValidAccessKey(chave)) throw FiscalError("Chave de acesso inválida: " + aChave);
  std::string obs = aObservacao;
  while (!obs.empty() && std::isspace(static_cast<unsigned char>(obs.back()))) obs.pop_back();
  while (!obs.empty() && std::isspace(static_cast<unsigned char>(obs.front()))) obs.erase(0, 1);
  // Both ends were trimmed above, so only the remaining text counts towards the limits.
  if (obs.size() < 15 || obs.size() > 255)
    throw FiscalError("A observação do desacordo deve ter de 15 a 255 caracteres");
  const std::string cnpj = digitsOnly(cnpj_);
  // The taker files this event, and the key holds only the issuer's number, so there is no
  // fallback as there is in CancelarCTEvento.
  if (cnpj.empty()) throw FiscalError("CNPJ do tomador não configurado");
  std::string evento =
      std::string("<eventoCTe xmlns=\"") + kCTeNamespace + "\" versao=\"4.00\"><infEvento Id=\"ID610110" +
      chave + "001\"><cOrgao>" + chave.substr(0, 2) + "</cOrgao><tpAmb>" + std::to_string(ambiente_) +
      "</tpAmb><CNPJ>" + cnpj + "</CNPJ><chCTe>" + chave + "</chCTe><dhEvento>" + xmlEscape(dataHoraAtual()) +
      "</dhEvento><tpEvento>610110</tpEvento><nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"4.00\">"
      "<evPrestDesacordo><descEvento>Prestação do Serviço em Desacordo</descEvento>"
      "<indDesacordoOper>1</indDesacordoOper><xObs>" + xmlEscape(obs) +
      "</xObs></evPrestDesacordo></detEvento></infEvento></eventoCTe>";
  evento = XmlSigner(certificate()).sign(evento, "infEvento");
  // The sequence is fixed at 1 in both the Id and nSeqEvento. The reply goes straight back to the
  // caller, unparsed and not stored.
  return call("CTeRecepcaoEventoV4", autorizador(false), evento, false);
}

std::string CTe::StatusDoServico() {
  const std::string msg = std::string("<consStatServCTe xmlns=\"") + kCTeNamespace +
                          "\" versao=\"4.00\"><tpAmb>" + std::to_string(ambiente_) +
                          "</tpAmb><cUF>" + codigoUF(uf_) + "</cUF><xServ>STATUS</xServ></consStatServCTe>";
  // An empty code means the state could not be resolved. The message above is already built by
  // then, but this test stops it from being sent.
  if (codigoUF(uf_).empty()) throw FiscalError("UF do emitente do CT-e não configurada");
  // FS-DA and EPEC ask the authority that will receive them: the own one (FS-DA, sent
  // later) and the contingency one (EPEC).
  return call("CTeStatusServicoV4", autorizador(modo_ == moEPEC), msg, false);
}

// --- DACTE and mail -----------------------------------------------------------------

void CTe::ExportarDACTEParaPDF(const std::string& aXML, const std::string&,
                               const std::string& aFileName, int aFormataExportacao) {
  // Checked before any rendering, so an unsupported format leaves no file behind. The unnamed
  // second parameter has no effect on the result.
  if (aFormataExportacao != 1)
    throw FiscalError("DACTE: formato de exportação não suportado (" +
                      std::to_string(aFormataExportacao) + "); use 1 (PDF)");
  DacteOptions o;
  o.logotipo = DacteSettings.LogotipoEmitente;
  exportDactePdf(aXML, aFileName, o);
}

void CTe::ImprimirDACTE(const std::string& aXML, const std::string&, const std::string& aImpressora) {
  DacteOptions o;
  // The same logo setting serves print and PDF, so a change to DacteSettings affects both.
  o.logotipo = DacteSettings.LogotipoEmitente;
  printDacte(aXML, aImpressora, o);
}

std::string CTe::EnviarConhecimentoTomadorAnexos(const std::string& arquivoXml,
                                                 const std::string& arquivoPdf) {
  const MailMessage m =
      mensagemDeEmail(EmailSettings, EmailSettings.EmailDestinatario, {arquivoXml, arquivoPdf});
  // Tests the composed message rather than the setting, so it covers whatever recipient
  // mensagemDeEmail settled on. The success text is returned only when enviarEmail comes back
  // without throwing.
  if (m.to.empty()) throw FiscalError("E-mail do CT-e sem destinatário");
  enviarEmail(EmailSettings, m);
  return "Email enviado com sucesso";
}

}  // namespace fiscal
