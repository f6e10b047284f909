#pragma once
// The card provider's service played on loopback over HTTPS (the freight
// platform's fake server, on the empty SOAPAction the service uses), with the
// deployment settings pointed at it while the object lives: the pairs each
// request carried, and replies made of pairs.
#include <pugixml.hpp>
#include <stdlib.h>

#include <string>
#include <utility>
#include <vector>

#include "freight/tests/FakePlataforma.h"
#include "platform/net/Soap.h"

namespace registro::testing {

inline const std::string kNamespaceCartao = "http://webservice.pamcard.jee.pamcary.com.br";

using Pares = std::vector<std::pair<std::string, std::string>>;

// What one request said: its context and its pairs, in order; arg0's namespace.
struct PedidoCartao {
  std::string context;
  Pares pares;
  std::string namespaceArg0 = "?";
};

inline PedidoCartao LePedidoCartao(const std::string& corpo) {
  PedidoCartao p;
  pugi::xml_document d;
  if (!d.load_string(corpo.c_str())) return p;
  pugi::xml_node corpoSoap = net::ChildByLocalName(d.document_element(), "Body");
  pugi::xml_node arg0 = net::ChildByLocalName(net::ChildByLocalName(corpoSoap, "execute"), "arg0");
  p.namespaceArg0 = net::NamespaceOf(arg0);
  p.context = net::ChildByLocalName(arg0, "context").text().get();
  for (pugi::xml_node c = arg0.first_child(); c; c = c.next_sibling())
    if (net::LocalName(c) == "fields")
      p.pares.emplace_back(net::ChildByLocalName(c, "key").text().get(), net::ChildByLocalName(c, "value").text().get());
  return p;
}

inline std::string RespostaCartao(const Pares& pares) {
  std::string s = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                  "<ns2:executeResponse xmlns:ns2=\"" + kNamespaceCartao + "\"><return>";
  for (const auto& [k, v] : pares) s += "<fields><key>" + k + "</key><value>" + v + "</value></fields>";
  return s + "</return></ns2:executeResponse></soap:Body></soap:Envelope>";
}

class FakeCartaoFrete {
public:
  explicit FakeCartaoFrete(bool confiaNoCertificado = true) {
    ::setenv("TALVO_ENDERECO_PAM_CARD", (srv_.Endereco() + "/sistemapamcard/services/WSTransacional").c_str(), 1);
    ::setenv("TALVO_NAMESPACE_PAM_CARD", kNamespaceCartao.c_str(), 1);
    if (confiaNoCertificado) ::setenv("TALVO_CA_PAM_CARD", srv_.Certificado().c_str(), 1);
    else ::unsetenv("TALVO_CA_PAM_CARD");
    Responde({{"codigo", "0"}});
  }
  ~FakeCartaoFrete() { Desconfigura(); }
  static void Desconfigura() {
    for (const char* v : {"TALVO_ENDERECO_PAM_CARD", "TALVO_NAMESPACE_PAM_CARD", "TALVO_CA_PAM_CARD"}) ::unsetenv(v);
  }
  void Responde(const Pares& pares) { srv_.Responde("", {200, RespostaCartao(pares)}); }
  std::vector<PedidoCartao> Pedidos() {
    std::vector<PedidoCartao> r;
    for (const auto& p : srv_.Pedidos()) r.push_back(LePedidoCartao(p.body));
    return r;
  }
  std::vector<freight::testing::PedidoRecebido> Brutos() { return srv_.Pedidos(); }

private:
  freight::testing::FakePlataforma srv_;
};

}  // namespace registro::testing
