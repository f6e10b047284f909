#include "platform/fiscal/MDFe.h"

#include <QSettings>
#include <QString>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/Damdfe.h"
#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/MDFeConverter.h"
#include "platform/fiscal/MDFeLayout.h"
#include "platform/fiscal/Mail.h"
#include "platform/fiscal/ServiceCall.h"
#include "platform/fiscal/XmlSigner.h"
#include "platform/fiscal/XmlSupport.h"

namespace fiscal {

namespace {

const char* actionOf(const std::string& service) {
  if (service == "MDFeRecepcaoSinc") return "mdfeRecepcao";
  if (service == "MDFeConsulta") return "mdfeConsultaMDF";
  if (service == "MDFeRecepcaoEvento") return "mdfeRecepcaoEvento";
  if (service == "MDFeStatusServico") return "mdfeStatusServicoMDF";
  throw FiscalError("Serviço do MDF-e desconhecido: " + service);
}

void writeFile(const std::string& dir, const std::string& name, const std::string& text) {
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw FiscalError("Não foi possível gravar o arquivo " + path);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" << text;
}

// A file written by writeFile, as an element to embed.
std::string readElement(const std::string& path) {
  std::string s = readFile(path);
  if (s.rfind("<?xml", 0) == 0) s.erase(0, s.find("?>") + 2);
  return s;
}

std::string keyOf(xmlNode* mdfe) {
  xmlNode* inf = childElement(mdfe, "infMDFe");
  xmlChar* id = inf ? xmlGetProp(inf, BAD_CAST "Id") : nullptr;
  std::string s = id ? reinterpret_cast<char*>(id) : "";
  xmlFree(id);
  return s.rfind("MDFe", 0) == 0 ? s.substr(4) : s;
}

void refuseIfMalformed(xmlNode* root, const std::string& what) {
  const auto issues = MDFeStructure::v300().check(root);
  if (issues.empty()) return;
  std::string msg = what + " fora da estrutura do leiaute 3.00: " + issues.front().message;
  if (issues.size() > 1) msg += " (e mais " + std::to_string(issues.size() - 1) + " erro(s))";
  throw FiscalError(msg);
}

}  // namespace

MDFe::MDFe() { ensureXmlRuntime(); }
MDFe::~MDFe() = default;

void MDFe::setCaminhoCertificado(const std::string& v) {
  if (v != certPath_) cert_.reset();
  certPath_ = v;
}

void MDFe::setSenhaCertificado(const std::string& v) {
  if (v != certPassword_) cert_.reset();
  certPassword_ = v;
}

void MDFe::LoadConfig(const std::string& iniFile) {
  const auto settings = openServiceConfig(iniFile);
  QSettings& ini = *settings;
  auto text = [&](const char* key, const std::string& current) {
    const QVariant v = ini.value(QString("MDFE/") + key);
    return v.isValid() ? iniPlainText(v) : current;
  };
  cnpj_ = text("CNPJ", cnpj_);
  uf_ = text("UF", uf_);
  ambiente_ = ini.value("MDFE/Ambiente", ambiente_).toInt();
  logDir_ = text("DiretorioLog", logDir_);
  xmlDestDir_ = text("DiretorioXmlDestinatario", xmlDestDir_);
  caFile_ = text("CaminhoCA", caFile_);
  verAplic_ = text("VersaoAplicativo", verAplic_);
  qrCodeUrl_ = text("UrlQRCode", qrCodeUrl_);
  timeoutSeconds_ = ini.value("MDFE/TimeoutSegundos", static_cast<int>(timeoutSeconds_)).toInt();
  setCaminhoCertificado(text("CaminhoCertificado", certPath_));
  setSenhaCertificado(text("SenhaCertificado", certPassword_));
  const QString modo = ini.value("MDFE/ModoOperacao", "").toString().toUpper();
  if (modo == "CONTINGENCIA" || modo == "CONTINGÊNCIA") modo_ = moContingencia;
  else if (modo == "NORMAL") modo_ = moNormal;
  // Sections "<authority>_<environment>" with one address per service; every MDF-e
  // service is the SVRS's.
  forEachServiceAddress(ini, [this](const std::string&, int amb, const std::string& servico,
                                     const std::string& url) { setEnderecoServico(amb, servico, url); });
}

void MDFe::setEnderecoServico(int ambiente, const std::string& servico, const std::string& url) {
  enderecos_[std::to_string(ambiente) + "|" + servico] = url;
}

std::string MDFe::EnderecoServico(const std::string& servico) const {
  auto it = enderecos_.find(std::to_string(ambiente_) + "|" + servico);
  if (it == enderecos_.end() || it->second.empty())
    throw FiscalError("Endereço do serviço " + servico + " não configurado (ambiente " +
                      std::to_string(ambiente_) + ") no mdfeConfig.ini");
  return it->second;
}

const Certificate& MDFe::certificate() {
  if (!cert_) {
    if (certPath_.empty()) throw FiscalError("Certificado digital não configurado");
    cert_ = std::make_unique<Certificate>(certPath_, certPassword_);
  }
  return *cert_;
}

std::string MDFe::VencimentoCertificado() { return certificate().notAfterText(); }

std::string MDFe::dataHoraAtual() const { return localDateTimeWithZone(); }

// RSA-SHA1 signature of the access key, in base64: the "sign" of the QR code of a
// manifest issued in contingency.
std::string MDFe::signKey(const std::string& chave) {
  certificate();  // the usual refusal when the certificate cannot be opened
  return signWithCertificateKey(certPath_, certPassword_, chave);
}

// --- documents ----------------------------------------------------------------------

std::string MDFe::ConverterTx2ParaXml(const std::string& tx2) {
  return MDFeConverter(qrCodeUrl_).convert(tx2).xml;
}

std::string MDFe::AssinarMDFe(const std::string& xml) {
  XmlDoc doc = parseXml(xml, "MDF-e");
  xmlNode* mdfe = xmlDocGetRootElement(doc.get());
  if (!mdfe || !xmlStrEqual(mdfe->name, BAD_CAST "MDFe"))
    throw FiscalError("Nada a assinar: o XML não é um MDFe");
  // Signed before: signed again.
  for (xmlNode* c = mdfe->children; c;) {
    xmlNode* next = c->next;
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST "Signature")) {
      xmlUnlinkNode(c);
      xmlFreeNode(c);
    }
    c = next;
  }
  const std::string chave = keyOf(mdfe);
  xmlNode* ide = findElement(mdfe, "ide");
  if (textOf(ide, "tpEmis") == "2") {
    if (xmlNode* qr = findElement(mdfe, "qrCodMDFe")) {
      std::string url = elementText(qr);
      const size_t s = url.find("&sign=");
      if (s != std::string::npos) url.erase(s);
      url += "&sign=" + signKey(chave);
      xmlNodeSetContent(qr, BAD_CAST xmlEscape(url).c_str());
    }
  }
  XmlSigner(certificate()).signDocument(doc.get(), "infMDFe");
  // The layout puts the signature after the supplementary group.
  if (xmlNode* sig = childElement(mdfe, "Signature")) {
    xmlUnlinkNode(sig);
    xmlAddChild(mdfe, sig);
  }
  refuseIfMalformed(mdfe, "MDF-e " + chave);
  return docToString(doc.get());
}

// --- transport ----------------------------------------------------------------------

std::string MDFe::call(const std::string& servico, const std::string& message, bool compress) {
  SoapCall c;
  c.ns = "http://www.portalfiscal.inf.br/mdfe/wsdl/" + servico;
  const std::string cuf = codigoUF(uf_).empty() ? "43" : codigoUF(uf_);
  c.header = "<mdfeCabecMsg xmlns=\"" + c.ns + "\"><cUF>" + cuf +
             "</cUF><versaoDados>3.00</versaoDados></mdfeCabecMsg>";
  c.message = compress ? gzipBase64(message, "MDF-e") : message;
  c.url = EnderecoServico(servico);
  c.action = actionOf(servico);
  c.dataElement = "mdfeDadosMsg";
  c.servico = servico;
  // The reply sits inside the service's result element (mdfeRecepcaoResult, ...ResultMsg).
  c.resultWrapper = nullptr;
  c.clientCertP12 = certificate().path();
  c.clientCertPassword = certPassword_;
  c.caFile = caFile_;
  c.timeoutSeconds = timeoutSeconds_;
  return callSoapService(c);
}

// --- services -----------------------------------------------------------------------

std::string MDFe::contingencyReply(const std::string& chave, const std::string& mdfeXml) {
  if (!xmlDestDir_.empty()) writeFile(xmlDestDir_, chave + "-mdfe.xml", mdfeXml);
  const std::string dh = dataHoraAtual();
  const std::string motivo =
      "MDF-e REGISTRADA em contingência off-line: assinada e guardada sem transmissão; "
      "transmita-a à SEFAZ no modo normal";
  return std::string("<retMDFe xmlns=\"") + kMDFeNamespace + "\" versao=\"3.00\"><tpAmb>" +
         std::to_string(ambiente_) + "</tpAmb><cUF>" + chave.substr(0, 2) + "</cUF><verAplic>" +
         xmlEscape(verAplic_) + "</verAplic><cStat>999</cStat><xMotivo>" + motivo +
         "</xMotivo><protMDFe versao=\"3.00\"><infProt><tpAmb>" + std::to_string(ambiente_) +
         "</tpAmb><verAplic>" + xmlEscape(verAplic_) + "</verAplic><chMDFe>" + chave +
         "</chMDFe><dhRecbto>" + dh + "</dhRecbto><cStat>999</cStat><xMotivo>" + motivo +
         "</xMotivo></infProt></protMDFe></retMDFe>";
}

std::string MDFe::EnviarMDFeSincrono(const std::string& xmlAssinado) {
  XmlDoc doc = parseXml(xmlAssinado, "MDF-e");
  xmlNode* mdfe = xmlDocGetRootElement(doc.get());
  if (!mdfe || !xmlStrEqual(mdfe->name, BAD_CAST "MDFe"))
    throw FiscalError("Envio do MDF-e: o XML não é um MDFe");
  const std::string chave = keyOf(mdfe);
  if (!childElement(mdfe, "Signature")) throw FiscalError("MDF-e " + chave + " não assinado");
  refuseIfMalformed(mdfe, "MDF-e " + chave);
  const std::string text = elementXml(mdfe);
  if (modo_ == moContingencia && textOf(findElement(mdfe, "ide"), "tpEmis") != "2")
    throw FiscalError("O MDF-e " + chave +
                      " foi gerado para emissão normal (tpEmis 1) e não pode ser registrado em "
                      "contingência: gere-o no modo de contingência");
  if (!logDir_.empty()) writeFile(logDir_, chave + "-env.xml", text);
  if (modo_ == moContingencia) return contingencyReply(chave, text);
  const std::string reply = call("MDFeRecepcaoSinc", text, true);
  XmlDoc r = parseXml(reply, "Resposta da recepção do MDF-e");
  xmlNode* prot = findElement(xmlDocGetRootElement(r.get()), "protMDFe");
  const std::string cStat = textOf(prot, "cStat");
  if (prot && textOf(prot, "chMDFe") == chave && cStat == "100" && !xmlDestDir_.empty())
    writeFile(xmlDestDir_, chave + "-mdfe.xml",
              std::string("<mdfeProc xmlns=\"") + kMDFeNamespace + "\" versao=\"3.00\">" + text +
                  elementXml(prot) + "</mdfeProc>");
  return reply;
}

std::string MDFe::ConsultarMDFe(const std::string& chave) {
  if (!isValidAccessKey(chave)) throw FiscalError("Chave de acesso do MDF-e inválida: " + chave);
  const std::string msg = std::string("<consSitMDFe xmlns=\"") + kMDFeNamespace +
                          "\" versao=\"3.00\"><tpAmb>" + std::to_string(ambiente_) +
                          "</tpAmb><xServ>CONSULTAR</xServ><chMDFe>" + chave +
                          "</chMDFe></consSitMDFe>";
  XmlDoc m = parseXml(msg, "Consulta do MDF-e");
  refuseIfMalformed(xmlDocGetRootElement(m.get()), "Consulta do MDF-e");
  const std::string reply = call("MDFeConsulta", msg, false);
  if (xmlDestDir_.empty()) return reply;
  // An authorisation whose reply was lost: the manifest sent from here gets its protocol.
  XmlDoc r = parseXml(reply, "Resposta da consulta do MDF-e");
  xmlNode* root = xmlDocGetRootElement(r.get());
  xmlNode* prot = childElement(root, "protMDFe");
  const std::string file = xmlDestDir_ + "/" + chave + "-mdfe.xml";
  const std::string sentFile = logDir_.empty() ? "" : logDir_ + "/" + chave + "-env.xml";
  if (prot && textOf(prot, "cStat") == "100" && !sentFile.empty() &&
      std::filesystem::exists(sentFile) &&
      (!std::filesystem::exists(file) || readFile(file).find("<mdfeProc") == std::string::npos))
    writeFile(xmlDestDir_, chave + "-mdfe.xml",
              std::string("<mdfeProc xmlns=\"") + kMDFeNamespace + "\" versao=\"3.00\">" +
                  readElement(sentFile) + elementXml(prot) + "</mdfeProc>");
  const std::string caneve = xmlDestDir_ + "/" + chave + "-caneve.xml";
  for (xmlNode* c = root->children; c && !std::filesystem::exists(caneve); c = c->next) {
    if (c->type != XML_ELEMENT_NODE || !xmlStrEqual(c->name, BAD_CAST "procEventoMDFe")) continue;
    xmlNode* ret = findElement(c->children, "retEventoMDFe");
    if (textOf(ret, "tpEvento") == "110111" && textOf(ret, "cStat") == "135")
      writeFile(xmlDestDir_, chave + "-caneve.xml", elementXml(c));
  }
  return reply;
}

std::string MDFe::evento(const std::string& chave, const std::string& tpEvento,
                         const std::string& seq, const std::string& dataHora,
                         const std::string& detalhe) {
  if (!isValidAccessKey(chave)) throw FiscalError("Chave de acesso do MDF-e inválida: " + chave);
  const std::string n = digitsOnly(seq).empty() ? "1" : std::to_string(std::stoi(digitsOnly(seq)));
  char seq2[8];
  std::snprintf(seq2, sizeof seq2, "%02d", std::stoi(n) % 100);
  std::string cnpj = digitsOnly(cnpj_);
  if (cnpj.empty()) cnpj = chave.substr(6, 14);
  const std::string doc = cnpj.size() == 11 ? "<CPF>" + cnpj + "</CPF>" : "<CNPJ>" + cnpj + "</CNPJ>";
  std::string ev = std::string("<eventoMDFe xmlns=\"") + kMDFeNamespace +
                   "\" versao=\"3.00\"><infEvento Id=\"ID" + tpEvento + chave + seq2 +
                   "\"><cOrgao>" + chave.substr(0, 2) + "</cOrgao><tpAmb>" +
                   std::to_string(ambiente_) + "</tpAmb>" + doc + "<chMDFe>" + chave +
                   "</chMDFe><dhEvento>" + xmlEscape(dataHora) + "</dhEvento><tpEvento>" +
                   tpEvento + "</tpEvento><nSeqEvento>" + n +
                   "</nSeqEvento><detEvento versaoEvento=\"3.00\">" + detalhe +
                   "</detEvento></infEvento></eventoMDFe>";
  {
    // Refused here, before anything is signed or sent.
    XmlDoc d = parseXml(ev, "Evento do MDF-e");
    refuseIfMalformed(xmlDocGetRootElement(d.get()), "Evento " + tpEvento + " do MDF-e " + chave);
  }
  ev = XmlSigner(certificate()).sign(ev, "infEvento");
  return ev;
}

namespace {
// The event time with its offset: the one it carries, else the given one, else Brasília's.
std::string withOffset(const std::string& dh, const std::string& fuso) {
  const bool has = dh.size() >= 25 && (dh[19] == '-' || dh[19] == '+');
  return has ? dh : dh + (fuso.empty() ? "-03:00" : fuso);
}
}  // namespace

std::string MDFe::CancelarMDFe(const std::string& aChave, const std::string& aProtocolo,
                               const std::string& aJustificativa,
                               const std::string& aDataHoraEvento,
                               const std::string& aSequenciaEvento,
                               const std::string& aFusoHorario) {
  const std::string chave = digitsOnly(aChave);
  const std::string ev = evento(chave, "110111", aSequenciaEvento,
                                withOffset(aDataHoraEvento, aFusoHorario),
                                "<evCancMDFe><descEvento>Cancelamento</descEvento><nProt>" +
                                    xmlEscape(aProtocolo) + "</nProt><xJust>" +
                                    xmlEscape(aJustificativa) + "</xJust></evCancMDFe>");
  const std::string reply = call("MDFeRecepcaoEvento", ev, false);
  XmlDoc r = parseXml(reply, "Resposta do evento do MDF-e");
  xmlNode* root = xmlDocGetRootElement(r.get());
  if (textOf(root, "cStat") == "135" && textOf(root, "chMDFe") == chave && !xmlDestDir_.empty())
    writeFile(xmlDestDir_, chave + "-caneve.xml",
              std::string("<procEventoMDFe xmlns=\"") + kMDFeNamespace + "\" versao=\"3.00\">" +
                  ev + elementXml(root) + "</procEventoMDFe>");
  return reply;
}

std::string MDFe::EncerrarMDFe(const std::string& aChave, const std::string& aProtocolo,
                               const std::string& aDataHoraEvento,
                               const std::string& aSequenciaEvento,
                               const std::string& aDataEncerramento, const std::string& aCodigoUF,
                               const std::string& aCodigoMunicipio,
                               const std::string& aFusoHorario,
                               const std::string& aEncerradoPorTerceiro) {
  const std::string chave = digitsOnly(aChave);
  const std::string ev =
      evento(chave, "110112", aSequenciaEvento, withOffset(aDataHoraEvento, aFusoHorario),
             "<evEncMDFe><descEvento>Encerramento</descEvento><nProt>" + xmlEscape(aProtocolo) +
                 "</nProt><dtEnc>" + xmlEscape(aDataEncerramento) + "</dtEnc><cUF>" +
                 xmlEscape(aCodigoUF) + "</cUF><cMun>" + xmlEscape(aCodigoMunicipio) + "</cMun>" +
                 (aEncerradoPorTerceiro == "1" ? "<indEncPorTerceiro>1</indEncPorTerceiro>" : "") +
                 "</evEncMDFe>");
  return call("MDFeRecepcaoEvento", ev, false);
}

std::string MDFe::StatusDoServicoMDFe() {
  if (modo_ == moContingencia)
    // The MDF-e contingency is off-line: there is no contingency authority to ask.
    return std::string("<retConsStatServMDFe xmlns=\"") + kMDFeNamespace +
           "\" versao=\"3.00\"><tpAmb>" + std::to_string(ambiente_) + "</tpAmb><verAplic>" +
           xmlEscape(verAplic_) +
           "</verAplic><cStat>107</cStat><xMotivo>Serviço em Operação (contingência off-line do "
           "emitente: o MDF-e é assinado e registrado localmente)</xMotivo><cUF>" +
           (codigoUF(uf_).empty() ? "43" : codigoUF(uf_)) + "</cUF><dhRecbto>" + dataHoraAtual() +
           "</dhRecbto></retConsStatServMDFe>";
  const std::string msg = std::string("<consStatServMDFe xmlns=\"") + kMDFeNamespace +
                          "\" versao=\"3.00\"><tpAmb>" + std::to_string(ambiente_) +
                          "</tpAmb><xServ>STATUS</xServ></consStatServMDFe>";
  return call("MDFeStatusServico", msg, false);
}

// --- DAMDFE and mail ----------------------------------------------------------------

// The DAMDFE is painted by our own portrait layout: the template file is not read.
void MDFe::ExportarMDFe(const std::string& aXml, const std::string&, const std::string& aArquivoPdf,
                        int aFormato) {
  if (aFormato != 1)
    throw FiscalError("DAMDFE: formato de exportação não suportado (" + std::to_string(aFormato) +
                      "); use 1 (PDF)");
  DamdfeOptions o;
  o.logotipo = DAMDFESettings.LogotipoEmitente;
  exportDamdfePdf(aXml, aArquivoPdf, o);
}

void MDFe::ImprimirMDFe(const std::string& aXml, const std::string&, const std::string& aImpressora) {
  DamdfeOptions o;
  o.logotipo = DAMDFESettings.LogotipoEmitente;
  printDamdfe(aXml, aImpressora, o);
}

void MDFe::EnviaEmailXMLMDFe(const std::string& aArquivoXml, const std::string& aArquivoPdf,
                             const std::string& aDestinatario) {
  const MailMessage m = mensagemDeEmail(EmailSettings, aDestinatario, {aArquivoXml, aArquivoPdf});
  if (m.to.empty()) throw FiscalError("E-mail do MDF-e sem destinatário");
  enviarEmail(EmailSettings, m);
}

}  // namespace fiscal
