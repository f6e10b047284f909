// The cargo service's first operations against the fake platform.
#include <gtest/gtest.h>

#include "freight/clients/NamespacesWCF.h"
#include "freight/clients/WSCargas.h"
#include "freight/tests/FakePlataforma.h"
#include "platform/net/Http.h"

using namespace freight::clients;
using freight::testing::FakePlataforma;

namespace {

std::unique_ptr<WSCargas::ICargas> Proxy(FakePlataforma& f) {
  auto t = std::make_shared<net::SoapClient>(net::SoapSettings{});
  t->settings().caFile = f.Certificado();
  t->settings().totalTimeoutMs = 10000;
  return WSCargas::GetICargas(false, f.Endereco() + "/SGT.WebService/Cargas.svc", t);
}

const std::string kAcaoFechar = "http://tempuri.org/ICargas/FecharCarga";
const std::string kAcaoRecibo = "http://tempuri.org/ICargas/BuscarReciboValePedagio";

TEST(WSCargas, FecharCargaSendsTheProtocolAndReadsTheReply) {
  FakePlataforma f;
  f.Responde(kAcaoFechar, {.body = FakePlataforma::Envelope(
                               "FecharCarga", "<a:CodigoMensagem>200</a:CodigoMensagem>\r\n<a:DataRetorno>29/12/2026 "
                                              "09:40:00</a:DataRetorno><a:Mensagem>Carga fechada com sucesso.</a:Mensagem>"
                                              "<a:Novo>ignorado</a:Novo><a:Objeto>true</a:Objeto><a:Status>true</a:Status>")});
  auto proxy = Proxy(f);
  const auto r = proxy->FecharCarga(123456);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->CodigoMensagem(), 200);
  EXPECT_EQ(r->Mensagem(), "Carga fechada com sucesso.");
  EXPECT_TRUE(r->Objeto());
  EXPECT_TRUE(r->Status());

  const auto pedidos = f.Pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].path, "/SGT.WebService/Cargas.svc");
  EXPECT_EQ(pedidos[0].soapAction, kAcaoFechar);
  EXPECT_EQ(pedidos[0].contentType, "text/xml; charset=utf-8");
  EXPECT_NE(pedidos[0].body.find("<SOAP-ENV:Body><FecharCarga xmlns=\"http://tempuri.org/\"><protocoloIntegracaoCarga>"
                                 "123456</protocoloIntegracaoCarga></FecharCarga></SOAP-ENV:Body>"),
            std::string::npos)
      << pedidos[0].body;
}

TEST(WSCargas, RepliesAsServersVaryThem) {
  FakePlataforma f;
  auto proxy = Proxy(f);
  struct Caso {
    const char* nome;
    std::string resultado;
    bool temObjeto;
    bool objetoInformado;
    std::string mensagem;
  } casos[] = {
      {"without Objeto: false, flag clear", "<a:CodigoMensagem>300</a:CodigoMensagem><a:Mensagem>Carga já fechada."
                                            "</a:Mensagem><a:Status>false</a:Status>",
       true, false, "Carga já fechada."},
      {"other prefix, nil message", "<b:Mensagem xmlns:b=\"http://schemas.datacontract.org/2004/07/SGT.WebService\" "
                                    "i:nil=\"true\"/><b:Objeto xmlns:b=\"http://schemas.datacontract.org/2004/07/"
                                    "SGT.WebService\">true</b:Objeto>",
       true, true, ""},
  };
  for (const Caso& c : casos) {
    f.Responde(kAcaoFechar, {.body = FakePlataforma::Envelope("FecharCarga", c.resultado)});
    const auto r = proxy->FecharCarga(1);
    ASSERT_TRUE(r) << c.nome;
    EXPECT_EQ(r->Objeto_Specified(), c.objetoInformado) << c.nome;
    EXPECT_EQ(r->Objeto(), c.objetoInformado) << c.nome;
    EXPECT_EQ(r->Mensagem(), c.mensagem) << c.nome;
  }
  // A nil result and an absent one give no object and no error.
  f.Responde(kAcaoFechar, {.body = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                                   "<FecharCargaResponse xmlns=\"http://tempuri.org/\"><FecharCargaResult "
                                   "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"/>"
                                   "</FecharCargaResponse></s:Body></s:Envelope>"});
  EXPECT_EQ(proxy->FecharCarga(1), nullptr);
  f.Responde(kAcaoFechar, {.body = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                                   "<FecharCargaResponse xmlns=\"http://tempuri.org/\"/></s:Body></s:Envelope>"});
  EXPECT_EQ(proxy->FecharCarga(1), nullptr);
  // A number that does not read fails the call naming the element.
  f.Responde(kAcaoFechar, {.body = FakePlataforma::Envelope("FecharCarga", "<a:CodigoMensagem>2OO</a:CodigoMensagem>")});
  try {
    proxy->FecharCarga(1);
    FAIL() << "sem erro";
  } catch (const net::contract::ContractError& e) {
    EXPECT_STREQ(e.what(), "O elemento FecharCargaResponse/FecharCargaResult/CodigoMensagem da resposta traz um "
                           "número inválido: \"2OO\".");
  }
}

TEST(WSCargas, BuscarReciboValePedagioReadsTextAndErrorsReachTheCaller) {
  FakePlataforma f;
  auto proxy = Proxy(f);
  f.Responde(kAcaoRecibo, {.body = FakePlataforma::Envelope(
                               "BuscarReciboValePedagio",
                               "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto>JVBERi0xLjQKJcOkw7zDtsOf</a:Objeto>")});
  const auto r = proxy->BuscarReciboValePedagio(42);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Objeto(), "JVBERi0xLjQKJcOkw7zDtsOf");
  EXPECT_NE(f.Pedidos().back().body.find("<protocoloCarga>42</protocoloCarga>"), std::string::npos);

  f.Responde(kAcaoRecibo, {.status = 500,
                           .body = "<html><body><h2>Erro interno do servidor</h2></body></html>",
                           .contentType = "text/html"});
  try {
    proxy->BuscarReciboValePedagio(42);
    FAIL() << "sem erro";
  } catch (const net::HttpError& e) {
    EXPECT_STREQ(e.what(), "HTTP/1.1 500 Internal Server Error: Erro interno do servidor");
  }
  // An action the platform does not know: its fault's text.
  try {
    proxy->FecharCarga(1);
    FAIL() << "sem falha";
  } catch (const net::SoapFault& e) {
    EXPECT_STREQ(e.what(), ("Ação desconhecida: " + kAcaoFechar).c_str());
  }
}

TEST(WSCargas, BindingTakesTheBuiltInEndpointWhenNoAddressIsGiven) {
  EXPECT_EQ(WSCargas::GetICargas()->Transporte().settings().url,
            std::string(WSCargas::kHostPadrao) + "/SGT.WebService/Cargas.svc");
  EXPECT_EQ(WSCargas::GetICargas(true)->Transporte().settings().url,
            std::string(WSCargas::kHostPadrao) + "/SGT.WebService/Cargas.svc");
  EXPECT_TRUE(WSCargas::Tipos().HasGlobalElement(NamespaceContrato("SGT.WebService"), "RetornoOfboolean"));
  EXPECT_EQ(&WSCargas::RetornoOfboolean2::Tipo(), &WSCargas::RetornoOfboolean2::Tipo());
}

}  // namespace
