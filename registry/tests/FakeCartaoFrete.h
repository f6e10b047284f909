#pragma once
// The card provider's service played on loopback over HTTPS (the freight
// platform's fake server, on the empty SOAPAction the service uses), with the
// deployment settings pointed at it while the object lives: the pairs each
// request carried, and replies made of pairs.
#include <pugixml.hpp>
#include <stdlib.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "freight/tests/FakePlataforma.h"

namespace registro::testing {

inline const std::string kNamespaceCartao = "http://webservice.pamcard.jee.pamcary.com.br";

using Pares = std::vector<std::pair<std::string, std::string>>;

// What one request said: its context and its pairs, in order; arg0's namespace.
struct PedidoCartao {
  std::string context;
  Pares pares;
  std::string namespaceArg0 = "?";
};

// XML names read without the platform (the demo's fake server links only pugixml).
inline std::string_view NomeLocal(pugi::xml_node n) {
  std::string_view s = n.name();
  const auto i = s.find(':');
  return i == std::string_view::npos ? s : s.substr(i + 1);
}
inline pugi::xml_node FilhoLocal(pugi::xml_node pai, std::string_view nome) {
  for (pugi::xml_node c = pai.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && NomeLocal(c) == nome) return c;
  return {};
}
inline std::string NamespaceDe(pugi::xml_node n) {
  std::string_view s = n.name();
  const auto i = s.find(':');
  const std::string atributo = i == std::string_view::npos ? "xmlns" : "xmlns:" + std::string(s.substr(0, i));
  for (pugi::xml_node e = n; e && e.type() == pugi::node_element; e = e.parent())
    if (pugi::xml_attribute a = e.attribute(atributo.c_str())) return a.value();
  return {};
}

inline PedidoCartao LePedidoCartao(const std::string& corpo) {
  PedidoCartao p;
  pugi::xml_document d;
  if (!d.load_string(corpo.c_str())) return p;
  pugi::xml_node corpoSoap = FilhoLocal(d.document_element(), "Body");
  pugi::xml_node arg0 = FilhoLocal(FilhoLocal(corpoSoap, "execute"), "arg0");
  p.namespaceArg0 = NamespaceDe(arg0);
  p.context = FilhoLocal(arg0, "context").text().get();
  for (pugi::xml_node c = arg0.first_child(); c; c = c.next_sibling())
    if (NomeLocal(c) == "fields")
      p.pares.emplace_back(FilhoLocal(c, "key").text().get(), FilhoLocal(c, "value").text().get());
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
