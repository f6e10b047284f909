/*
 * Speaks SOAP over HTTP to the insurance endorsement service. GetATMWebSvrPortType builds a client
 * for the given or configured address; its averbaCTe20 wraps the arguments with
 * EnvelopeAverbaCTe20, posts them and passes the body to RespostaSoapATM, which returns the inner
 * reply text. The request is converted from UTF-8 to Latin-1 on the way out, and the reply text
 * comes back as UTF-8. An HttpError, an HTTP error status and a SOAP fault each reach the caller
 * as EAverbacaoSeguro.
 */
#include "edoc/U_AverbacaoSeguroATM.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/net/Http.h"
#include "platform/sys/Settings.h"

namespace {

const char* const kNamespace = "urn:ATMWebSvr";

std::string Minusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Apara(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// UTF-8 text as ISO-8859-1 XML character data: markup characters as entities, code points
// above 255 as character references, bytes of a broken sequence as "?".
std::string TextoLatin1(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    unsigned cp = 0;
    size_t n = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F, n = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F, n = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07, n = 4;
    } else {
      r += '?';
      ++i;
      continue;
    }
    bool inteiro = i + n <= s.size();
    for (size_t k = 1; inteiro && k < n; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) inteiro = false;
      // Each continuation byte adds six bits: C3 A7 gives (3 << 6) | 0x27 = 231, below 256, so the
      // single byte E7 is written; E2 80 93 gives 8211, which is written as a character reference.
      cp = (cp << 6) | (d & 0x3F);
    }
    // Only the first byte is consumed, so what follows is examined afresh: C3 followed by the
    // letter A comes out as "?A" and the A is not lost.
    if (!inteiro) {
      r += '?';
      ++i;
      continue;
    }
    i += n;
    switch (cp) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      default:
        if (cp < 0x100) r += static_cast<char>(cp);
        else r += "&#" + std::to_string(cp) + ";";
    }
  }
  return r;
}

// The value is escaped because xmlCTe is itself an XML document, which has to travel as plain text
// inside the element; nome is written as it stands and must be a valid element name.
std::string Parametro(const char* nome, const std::string& valor) {
  return std::string("<") + nome + " xsi:type=\"xsd:string\">" + TextoLatin1(valor) + "</" + nome + ">";
}

class ClienteATM : public ATMWebSvrPortType {
public:
  explicit ClienteATM(std::string url) : url_(std::move(url)) {}

  std::string averbaCTe20(const std::string& usuario, const std::string& senha, const std::string& codatm,
                          const std::string& xmlCTe) override {
    net::HttpRequest req;
    req.method = "POST";
    req.url = url_;
    req.headers = {{"Content-Type", "text/xml; charset=ISO-8859-1"},
                   {"SOAPAction", std::string("\"") + kNamespace + "#averbaCTe20\""}};
    req.body = EnvelopeAverbaCTe20(usuario, senha, codatm, xmlCTe);
    // A fault comes with status 500 and its own envelope: read it rather than the status.
    req.raiseOnHttpError = false;
    req.totalTimeoutMs = 120000;
    net::HttpResponse resp;
    try {
      resp = net::Send(req);
    } catch (const net::HttpError& e) {
      throw EAverbacaoSeguro(std::string("O serviço de averbação não respondeu: ") + e.what());
    }
    // An error page without a SOAP fault stops here with its status line; a body mentioning Fault
    // goes on to RespostaSoapATM, which raises the service's own message.
    if (resp.status >= 400 && resp.body.find("Fault") == std::string::npos)
      throw EAverbacaoSeguro("O serviço de averbação respondeu " + resp.statusLine + ".");
    return RespostaSoapATM(resp.body, resp.Header("Content-Type"));
  }

private:
  std::string url_;
};

}  // namespace

std::string EnderecoServicoAverbacao(const std::string& host) {
  std::string h = Apara(host);
  if (h.empty())
    throw EAverbacaoSeguro(std::string("O endereço do serviço de averbação de seguro não está configurado (") +
                           kSettingHostAverbacaoSeguro + ").");
  while (!h.empty() && h.back() == '/') h.pop_back();
  if (h.find("://") == std::string::npos) h = "http://" + h;
  return h + "/index.soap";
}

// The setting is read only when endereco is empty; a given address is used exactly as it stands,
// without adding a scheme or /index.soap.
std::unique_ptr<ATMWebSvrPortType> GetATMWebSvrPortType(const std::string& endereco) {
  const std::string url =
      endereco.empty() ? EnderecoServicoAverbacao(sys::DeploymentSetting(kSettingHostAverbacaoSeguro)) : endereco;
  return std::make_unique<ClienteATM>(url);
}

// The declared encoding has to agree with the Content-Type header sent by averbaCTe20 and with the
// bytes Parametro writes; changing one of the three alone would garble accented letters.
std::string EnvelopeAverbaCTe20(const std::string& usuario, const std::string& senha, const std::string& codatm,
                                const std::string& xmlCTe) {
  return std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                     "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
                     " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
                     " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                     " xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                     "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                     "<NS1:averbaCTe20 xmlns:NS1=\"") +
         kNamespace + "\">" + Parametro("usuario", usuario) + Parametro("senha", senha) +
         Parametro("codatm", codatm) + Parametro("xmlCTe", xmlCTe) +
         "</NS1:averbaCTe20></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

std::string RespostaSoapATM(const std::string& corpo, const std::string& contentType) {
  // pugixml reads UTF-8 by itself; Latin-1 must be asked for, by the header or the declaration.
  const std::string cabeca = Minusculas(contentType + " " + corpo.substr(0, std::min<size_t>(corpo.size(), 100)));
  const bool latin1 = cabeca.find("iso-8859-1") != std::string::npos || cabeca.find("latin1") != std::string::npos;
  pugi::xml_document doc;
  if (!doc.load_buffer(corpo.data(), corpo.size(), pugi::parse_default, latin1 ? pugi::encoding_latin1 : pugi::encoding_auto))
    throw EAverbacaoSeguro("O serviço de averbação respondeu um texto que não é XML.");
  // Names are compared without their prefix, since the sender chooses it: SOAP-ENV:Body and
  // soap:Body both give Body.
  auto local = [](const pugi::xml_node& n) {
    const std::string nome = n.name();
    const size_t p = nome.find(':');
    return p == std::string::npos ? nome : nome.substr(p + 1);
  };
  pugi::xml_node env = doc.document_element();
  if (local(env) != "Envelope") throw EAverbacaoSeguro("O serviço de averbação não respondeu um envelope SOAP.");
  // Stays a null node when the envelope has no Body; its children are then an empty range, and the
  // check after the next loop raises the error.
  pugi::xml_node body;
  for (auto n : env.children())
    if (n.type() == pugi::node_element && local(n) == "Body") body = n;
  pugi::xml_node resposta;
  for (auto n : body.children())
    if (n.type() == pugi::node_element) {
      resposta = n;
      break;
    }
  if (!resposta) throw EAverbacaoSeguro("O serviço de averbação respondeu um envelope sem resposta.");
  if (local(resposta) == "Fault") {
    std::string texto;
    for (auto n : resposta.children())
      if (local(n) == "faultstring") texto = n.text().get();
    throw EAverbacaoSeguro("O serviço de averbação recusou a chamada: " + (texto.empty() ? std::string("falha SOAP") : texto));
  }
  // The first element child decides the result. Whitespace between nested elements is dropped by
  // parse_default, so indentation does not make n.text() true. Text is returned with its entities
  // resolved, which turns the escaped reply back into XML for LeRetornoAverbacao.
  for (auto n : resposta.children())
    if (n.type() == pugi::node_element) {
      // The reply comes as escaped text; a service that nests it as elements is read too.
      if (n.text()) return n.text().get();
      std::ostringstream xml;
      for (auto filho : n.children()) filho.print(xml, "", pugi::format_raw);
      return xml.str();
    }
  // Reached only when the response element has no element child; a child that is present but empty
  // returns an empty string instead.
  throw EAverbacaoSeguro("O serviço de averbação respondeu " + local(resposta) + " sem conteúdo.");
}
