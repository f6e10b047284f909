/*
 * Asks the XML store over SOAP for the documents addressed to a company and turns the reply into
 * plain records. GetIPLV settles the address and the transport and hands back the client;
 * ConsultaNotasDestinadas then writes the parameters, makes the call and reads one record per
 * element of the returned array. The endpoint lives in the settings of the transport, which may be
 * shared with the caller.
 */
#include "purchases/WS_MDE.h"

#include <stdexcept>

#include "platform/db/FormatFloat.h"
#include "platform/sys/Settings.h"

namespace ws_mde {

namespace {

// Slashes are cut only at the end, because the fixed paths begin with one: "host:80/ " becomes
// "host:80".
std::string Apara(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '/')) s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

// A whole number of the reply (0 when it is none).
int Inteiro(pugi::xml_node n) {
  double v = 0;
  // Parsed as a floating number and then cut to its whole part.
  return db::TryStrToFloat(n.text().as_string(), v) ? static_cast<int>(v) : 0;
}

// Children are found by local name, so a namespace prefix in the reply does not matter. Empty
// elements give an empty text, or 0 for the three numbers.
NFeStruct LeRegistro(pugi::xml_node item) {
  NFeStruct r;
  const auto t = [&](const char* nome) { return std::string(net::ChildByLocalName(item, nome).text().as_string()); };
  r.chave = t("chave");
  r.situacao = t("situacao");
  r.serie = t("serie");
  r.dtautorizacao = t("dtautorizacao");
  r.dtemissao = t("dtemissao");
  r.dtcancelamento = t("dtcancelamento");
  r.docdestinatario = t("docdestinatario");
  r.nomedestinatario = t("nomedestinatario");
  r.cnpj = t("cnpj");
  r.nnf = Inteiro(net::ChildByLocalName(item, "nnf"));
  r.codnf = Inteiro(net::ChildByLocalName(item, "codnf"));
  r.xmldestinatario = t("xmldestinatario");
  r.eventos = Inteiro(net::ChildByLocalName(item, "eventos"));
  r.email = t("email");
  return r;
}

}  // namespace

std::string AcaoSoap(const std::string& operacao) {
  std::string acao = kAcaoModelo;
  const std::string marca = "%operationName%";
  // Relies on the template containing the mark; without it, find returns npos and replace throws.
  acao.replace(acao.find(marca), marca.size(), operacao);
  return acao;
}

NFeStructArray IPLV::ConsultaNotasDestinadas(const std::string& grupo, const std::string& cnpj,
                                             const std::string& datainicial, const std::string& datafinal, int limit,
                                             const std::string& customwhere) {
  net::SoapOperation op;
  op.serviceNamespace = kNamespace;
  op.name = "ConsultaNotasDestinadas";
  op.soapAction = AcaoSoap(op.name);
  // Captures the arguments by reference, so it may only run while this method is still active.
  op.writeParameters = [&](pugi::xml_node o) {
    // Rpc style: the parameters are not in the interface's namespace.
    const auto p = [&](const char* nome, const std::string& valor, const char* tipo) {
      pugi::xml_node e = o.append_child(nome);
      // Cancels the default namespace that the parameter would otherwise inherit from the
      // operation element.
      e.append_attribute("xmlns") = "";
      e.append_attribute("xsi:type") = tipo;
      e.text() = valor.c_str();
    };
    p("grupo", grupo, "xsd:string");
    p("cnpj", cnpj, "xsd:string");
    p("datainicial", datainicial, "xsd:string");
    p("datafinal", datafinal, "xsd:string");
    p("limit", std::to_string(limit), "xsd:int");
    p("customwhere", customwhere, "xsd:string");
  };
  const net::SoapReply reply = transporte_->Call(op);
  // The rpc reply carries the array as the response's first child element ("return").
  pugi::xml_node resposta = reply.result;
  // Falls back to walking the envelope itself, skipping white space and comments up to the first
  // element. If nothing is found, the null node has no children and the result is an empty array.
  if (!resposta) {
    pugi::xml_node corpo = net::ChildByLocalName(reply.document->document_element(), "Body");
    resposta = net::ChildByLocalName(corpo, "ConsultaNotasDestinadasResponse").first_child();
    while (resposta && resposta.type() != pugi::node_element) resposta = resposta.next_sibling();
  }
  NFeStructArray r;
  for (pugi::xml_node item : resposta.children())
    if (item.type() == pugi::node_element) r.push_back(LeRegistro(item));
  return r;
}

// An address passed in is used exactly as given; only the configured one is trimmed and gets a
// path appended.
std::unique_ptr<IPLV> GetIPLV(bool useWsdl, std::string addr, std::shared_ptr<net::SoapClient> transporte) {
  if (addr.empty()) {
    const std::string base = Apara(sys::DeploymentSetting(kSettingEndereco));
    if (base.empty())
      throw std::runtime_error("O endereço do serviço de XML armazenados (" + std::string(kSettingEndereco) +
                               ") não está configurado.");
    addr = base + (useWsdl ? kCaminhoWsdl : kCaminhoSoap);
  }
  if (!transporte) {
    net::SoapSettings padrao;
    padrao.connectTimeoutMs = 10000;
    padrao.totalTimeoutMs = 120000;
    transporte = std::make_shared<net::SoapClient>(padrao);
  }
  // This is a reference into the transport, so a shared one is redirected for everybody who holds
  // it.
  net::SoapSettings& s = transporte->settings();
  if (useWsdl) {
    s.wsdlLocation = addr;
    s.service = "IPLVservice";
    s.port = "IPLVPort";
    // The description is not read: the calls go to the SOAP address beside it.
    const size_t w = addr.find(kCaminhoWsdl);
    // Swaps the description path for the call path, dropping whatever follows it; an address
    // without that path is called unchanged.
    s.url = w == std::string::npos ? addr : addr.substr(0, w) + kCaminhoSoap;
  } else {
    s.url = addr;
  }
  return std::make_unique<IPLV>(std::move(transporte));
}

}  // namespace ws_mde
