#include "platform/fiscal/ServiceCall.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/NFe.h"
#include "platform/fiscal/XmlSupport.h"
#include "platform/net/Http.h"

namespace fiscal {

std::string callSoapService(const SoapCall& call) {
  std::string envelope =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
      "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">";
  if (!call.header.empty()) envelope += "<soap12:Header>" + call.header + "</soap12:Header>";
  envelope += "<soap12:Body><" + call.dataElement + " xmlns=\"" + call.ns + "\">" + call.message +
              "</" + call.dataElement + "></soap12:Body></soap12:Envelope>";
  // The documents and the client certificate never travel in clear.
  if (call.url.rfind("https://", 0) != 0)
    throw FiscalError("Endereço de serviço recusado (somente https): " + call.url);
  net::HttpRequest req;
  req.method = "POST";
  req.url = call.url;
  req.body = envelope;
  req.headers = {{"Content-Type", "application/soap+xml; charset=utf-8; action=\"" + call.ns + "/" + call.action + "\""}};
  req.clientCertP12 = call.clientCertP12;
  req.clientCertPassword = call.clientCertPassword;
  req.caFile = call.caFile;
  req.connectTimeoutMs = 20000;
  req.totalTimeoutMs = call.timeoutSeconds * 1000;
  // A SOAP fault comes with an error status: the envelope is read below.
  req.raiseOnHttpError = false;
  net::HttpResponse resp;
  try {
    resp = net::Send(req);
  } catch (const net::HttpError& e) {
    throw FiscalError(e.what());
  }

  const std::string& servico = call.servico;
  XmlDoc doc;
  try {
    doc = parseXml(resp.body, "Resposta de " + servico);
  } catch (const FiscalError&) {
    throw FiscalError("Resposta inválida de " + servico + " (HTTP " + std::to_string(resp.status) + ")");
  }
  xmlNode* body = findElement(xmlDocGetRootElement(doc.get()), "Body");
  xmlNode* content = body ? body->children : nullptr;
  while (content && content->type != XML_ELEMENT_NODE) content = content->next;
  if (!content)
    throw FiscalError("Resposta de " + servico + " sem conteúdo (HTTP " + std::to_string(resp.status) + ")");
  if (xmlStrEqual(content->name, BAD_CAST "Fault")) {
    const std::string reason = textOf(content, "Text");
    throw FiscalError("A SEFAZ recusou a chamada de " + servico + ": " +
                      (reason.empty() ? elementText(content) : reason));
  }
  const std::string name = reinterpret_cast<const char*>(content->name);
  const bool wrapped = call.resultWrapper ? name == call.resultWrapper
                                          : name.find("Result") != std::string::npos;
  if (wrapped) {
    xmlNode* inner = content->children;
    while (inner && inner->type != XML_ELEMENT_NODE) inner = inner->next;
    if (inner) content = inner;
    else if (!call.resultWrapper)
      throw FiscalError("Resposta de " + servico + " sem conteúdo (HTTP " + std::to_string(resp.status) + ")");
  }
  return elementXml(content);
}

std::string gzipBase64(const std::string& text, const std::string& documento) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw FiscalError("Falha ao compactar a mensagem do " + documento);
  std::string out(deflateBound(&z, static_cast<uLong>(text.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw FiscalError("Falha ao compactar a mensagem do " + documento);
  std::string b64(4 * ((z.total_out + 2) / 3), '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()),
                                reinterpret_cast<const unsigned char*>(out.data()),
                                static_cast<int>(z.total_out));
  b64.resize(static_cast<size_t>(n));
  return b64;
}

std::string localDateTimeWithZone() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[40];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  const int off = static_cast<int>(tm.tm_gmtoff / 60) % (24 * 60);
  char zone[16];
  std::snprintf(zone, sizeof zone, "%c%02d:%02d", off < 0 ? '-' : '+', std::abs(off) / 60,
                std::abs(off) % 60);
  return std::string(buf) + zone;
}

std::unique_ptr<QSettings> openServiceConfig(const std::string& iniFile) {
  if (!QFileInfo::exists(QString::fromStdString(iniFile)))
    throw FiscalError("Arquivo de configuração não encontrado: " + iniFile);
  auto ini = std::make_unique<QSettings>(QString::fromStdString(iniFile), QSettings::IniFormat);
  if (ini->status() != QSettings::NoError)
    throw FiscalError("Arquivo de configuração inválido: " + iniFile);
  return ini;
}

std::string iniPlainText(const QVariant& v) {
  return v.typeId() == QMetaType::QStringList ? v.toStringList().join(",").toStdString()
                                              : v.toString().toStdString();
}

void forEachServiceAddress(
    QSettings& ini,
    const std::function<void(const std::string&, int, const std::string&, const std::string&)>& each) {
  for (const QString& group : ini.childGroups()) {
    const int us = group.lastIndexOf('_');
    if (us <= 0) continue;
    bool ok = false;
    const int amb = group.mid(us + 1).toInt(&ok);
    if (!ok) continue;
    ini.beginGroup(group);
    for (const QString& k : ini.childKeys())
      each(group.left(us).toStdString(), amb, k.toStdString(), iniPlainText(ini.value(k)));
    ini.endGroup();
  }
}

MailMessage mensagemDeEmail(const NFeEmailSettings& e, const std::string& destinatarios,
                            const std::vector<std::string>& anexos) {
  MailMessage m;
  m.from = e.EmailRemetente;
  m.to = splitAddresses(destinatarios);
  m.cc = splitAddresses(e.CC);
  m.bcc = splitAddresses(e.CCo);
  m.subject = e.Assunto;
  m.body = e.Mensagem;
  for (const auto& f : anexos)
    if (!f.empty()) m.attachments.push_back(f);
  return m;
}

void enviarEmail(const NFeEmailSettings& e, const MailMessage& m) {
  MailServer s;
  s.host = e.ServidorSmtp;
  s.port = e.Porta;
  s.user = e.Usuario;
  s.password = e.Senha;
  sendMail(s, m);
}

std::string digitsOnly(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

std::string xmlEscape(const std::string& s) {
  std::string r;
  for (char c : s) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      default: r += c;
    }
  }
  return r;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace fiscal
