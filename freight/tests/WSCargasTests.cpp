// The cargo service's first operations against the fake platform.
#include <gtest/gtest.h>

#include "freight/clients/NamespacesWCF.h"
#include "freight/clients/WSCargas.h"
#include "freight/tests/FakePlataforma.h"
#include "freight/tests/RespostasCargas.h"
#include "platform/net/Http.h"

#include <algorithm>
#include <cstdlib>

using namespace freight::clients;
using freight::testing::FakePlataforma;

namespace {

// Builds a proxy wired to one fake platform. The certificate and the limit of 10000 ms (10 s) are
// set on the client before it is handed over, and the address is given explicitly, so the host
// variable tested further down has no say here. The fake is held by reference, so it must outlive
// the calls made through the proxy.
std::unique_ptr<WSCargas::ICargas> Proxy(FakePlataforma& f) {
  auto t = std::make_shared<net::SoapClient>(net::SoapSettings{});
  t->settings().caFile = f.Certificado();
  t->settings().totalTimeoutMs = 10000;
  return WSCargas::GetICargas(false, f.Endereco() + "/SGT.WebService/Cargas.svc", t);
}

// The same constant registers the canned reply and is compared with the soapAction that arrived,
// so a call under another action finds no reply and the test fails.
const std::string kAcaoFechar = "http://tempuri.org/ICargas/FecharCarga";
const std::string kAcaoRecibo = "http://tempuri.org/ICargas/BuscarReciboValePedagio";

TEST(WSCargas, FecharCargaSendsTheProtocolAndReadsTheReply) {
  FakePlataforma f;
  // The reply carries a line break between two elements and an element, Novo, that none of the
  // assertions know. Both have to be passed over: if reading stopped at Novo, the Objeto and
  // Status that follow it would not come back true.
  f.Responde(kAcaoFechar, {.body = FakePlataforma::Envelope(
                               "FecharCarga", "<a:CodigoMensagem>200</a:CodigoMensagem>\r\n<a:DataRetorno>29/12/2026 "
                                              "09:40:00</a:DataRetorno><a:Mensagem>Carga fechada com sucesso.</a:Mensagem>"
                                              "<a:Novo>ignorado</a:Novo><a:Objeto>true</a:Objeto><a:Status>true</a:Status>")});
  auto proxy = Proxy(f);
  const auto r = proxy->FecharCarga(123456);
  // A null result is a legal outcome of this call, as the nil and absent replies of the next test
  // show. The assertion therefore ends the test here, before the lines below dereference the
  // pointer.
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
  // Matching from the opening Body tag to its closing one pins the whole payload: one parameter,
  // in the service's namespace, and nothing beside it. The envelope's own declarations stay
  // outside the match. The body is streamed so that a failure shows what was really sent.
  EXPECT_NE(pedidos[0].body.find("<SOAP-ENV:Body><FecharCarga xmlns=\"http://tempuri.org/\"><protocoloIntegracaoCarga>"
                                 "123456</protocoloIntegracaoCarga></FecharCarga></SOAP-ENV:Body>"),
            std::string::npos)
      << pedidos[0].body;
}

// Goes through reply shapes that must be accepted, then two that give a null result, then one that
// must throw. All of them use one proxy, so a call that yields null or an odd reply must leave it
// usable for the next.
TEST(WSCargas, RepliesAsServersVaryThem) {
  FakePlataforma f;
  auto proxy = Proxy(f);
  struct Caso {
    const char* nome;
    std::string resultado;
    bool temObjeto;
    // Serves as the expected value of both Objeto_Specified() and Objeto(). That works because the
    // row that sends the element sends true, while the row that leaves it out expects the unset
    // default, false. A row sending an explicit false would need a second column.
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
    // Registering a reply again under the same action has to replace the earlier one; the loop and
    // the checks after it count on the next call getting the latest reply.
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
  // The code is the digit 2 followed by two capital letters O. Reading must refuse the whole text
  // instead of stopping at the leading 2. FAIL() returns from the test and does not throw, so the
  // handler below cannot swallow it.
  try {
    proxy->FecharCarga(1);
    FAIL() << "sem erro";
  } catch (const net::contract::ContractError& e) {
    EXPECT_STREQ(e.what(), "O elemento FecharCargaResponse/FecharCargaResult/CodigoMensagem da resposta traz um "
                           "número inválido: \"2OO\".");
  }
}

// Covers a text result and two failures a caller must tell apart by exception type: an HTTP error
// whose body is not SOAP, and a SOAP fault.
TEST(WSCargas, BuscarReciboValePedagioReadsTextAndErrorsReachTheCaller) {
  FakePlataforma f;
  auto proxy = Proxy(f);
  f.Responde(kAcaoRecibo, {.body = FakePlataforma::Envelope(
                               "BuscarReciboValePedagio",
                               "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto>JVBERi0xLjQKJcOkw7zDtsOf</a:Objeto>")});
  const auto r = proxy->BuscarReciboValePedagio(42);
  ASSERT_TRUE(r);
  // The text must come back character for character as it was sent; nothing on the way decodes it.
  EXPECT_EQ(r->Objeto(), "JVBERi0xLjQKJcOkw7zDtsOf");
  // This operation names its parameter protocoloCarga, whereas FecharCarga sends
  // protocoloIntegracaoCarga. The element names belong to each operation and cannot be shared
  // between them.
  EXPECT_NE(f.Pedidos().back().body.find("<protocoloCarga>42</protocoloCarga>"), std::string::npos);

  // The error page is HTML, not an envelope. The call must report the HTTP status line and the
  // readable text of the page, here the heading's, and not fail as an unreadable SOAP reply.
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
    // This test registers a reply for kAcaoRecibo alone, so the fake answers FecharCarga with a
    // fault. Registering kAcaoFechar earlier in the test would take this case away.
    proxy->FecharCarga(1);
    FAIL() << "sem falha";
  } catch (const net::SoapFault& e) {
    EXPECT_STREQ(e.what(), ("Ação desconhecida: " + kAcaoFechar).c_str());
  }
}

// Checks how the address is chosen, without sending a request: explicit address first, then the
// environment variable, then the built-in host. The variable belongs to the whole process, so it
// is cleared at the start, in case the surrounding environment sets it, and again at the end, so
// that later tests do not inherit it.
TEST(WSCargas, BindingTakesTheBuiltInEndpointWhenNoAddressIsGiven) {
  unsetenv("TALVO_HOST_PLATAFORMA_FRETES");
  EXPECT_EQ(WSCargas::GetICargas()->Transporte().settings().url,
            std::string(WSCargas::kHostPadrao) + "/SGT.WebService/Cargas.svc");
  // The flag does not change the address: true and the default lead to the same endpoint.
  EXPECT_EQ(WSCargas::GetICargas(true)->Transporte().settings().url,
            std::string(WSCargas::kHostPadrao) + "/SGT.WebService/Cargas.svc");
  // The deployment's host, when it has one; a given address wins over it.
  setenv("TALVO_HOST_PLATAFORMA_FRETES", "https://fretes.example.com.br/", 1);
  // The host is given with a trailing slash and the service path begins with one, yet the expected
  // address has a single slash between them. The temporary proxy lives until the end of the full
  // expression, so reading its settings inside the macro is valid.
  EXPECT_EQ(WSCargas::GetICargas()->Transporte().settings().url, "https://fretes.example.com.br/SGT.WebService/Cargas.svc");
  // A given address is used whole. The service path is not appended to it, so a caller must pass
  // the complete address, as Proxy() does.
  EXPECT_EQ(WSCargas::GetICargas(false, "https://127.0.0.1:1/Cargas.svc")->Transporte().settings().url,
            "https://127.0.0.1:1/Cargas.svc");
  unsetenv("TALVO_HOST_PLATAFORMA_FRETES");
  EXPECT_TRUE(WSCargas::Tipos().HasGlobalElement(NamespaceContrato("SGT.WebService"), "RetornoOfboolean"));
  // Compares addresses, not contents: two calls must return a reference to the same description
  // object, so code may hold on to it or compare types by address.
  EXPECT_EQ(&WSCargas::RetornoOfboolean2::TipoXml(), &WSCargas::RetornoOfboolean2::TipoXml());
}

const std::string kAcaoCancelar = "http://tempuri.org/ICargas/SolicitarCancelamentoDaCarga";

// Runs three reply shapes through one proxy with both transport hooks installed, then looks at the
// request that arrived, and ends with a value name that cannot be read.
TEST(WSCargas, SolicitarCancelamentoDaCargaReadsItsEnumerationAndTheBeforeSendRewriteIsWhatArrives) {
  FakePlataforma f;
  auto proxy = Proxy(f);
  std::string visto;
  // The search includes the angle brackets, so it matches an element whose whole text is ANA and
  // not a longer name containing it. When nothing matches, as in the last call with an empty user,
  // the request goes out unchanged.
  proxy->Transporte().beforeSend = [](std::string& pedido) {
    const size_t p = pedido.find(">ANA<");
    if (p != std::string::npos) pedido.replace(p, 5, ">BIA<");
  };
  // Captures visto by reference, so the variable must be alive during every call made through this
  // proxy. The raw reply reaches the hook, which is why the loop can look for the result element's
  // name in it.
  proxy->Transporte().afterReceive = [&](const std::string& resposta) { visto = resposta; };
  struct Caso {
    const char* nome;
    std::string resultado;
    bool informado;
    // In the refused row the element is missing and the getter still gives Cancelada, the value of
    // an unset field. Code that reads Objeto() without asking Objeto_Specified() would take that
    // refusal for a finished cancellation.
    Enumeradores::RetornoSolicitacaoCancelamento valor;
  } casos[] = {
      {"accepted", "<a:CodigoMensagem>200</a:CodigoMensagem><a:Mensagem>Solicitação de cancelamento recebida."
                   "</a:Mensagem><a:Objeto>EmCancelamento</a:Objeto><a:Status>true</a:Status>",
       true, Enumeradores::RetornoSolicitacaoCancelamento::EmCancelamento},
      {"redeclared default namespace, value with blanks around it",
       "<CodigoMensagem xmlns=\"http://schemas.datacontract.org/2004/07/SGT.WebService\">200</CodigoMensagem>"
       "<Objeto xmlns=\"http://schemas.datacontract.org/2004/07/SGT.WebService\">\r\n AguardandoAprovacao </Objeto>",
       true, Enumeradores::RetornoSolicitacaoCancelamento::AguardandoAprovacao},
      {"refused without Objeto", "<a:CodigoMensagem>300</a:CodigoMensagem><a:Mensagem>Carga já cancelada.</a:Mensagem>",
       false, Enumeradores::RetornoSolicitacaoCancelamento::Cancelada},
  };
  for (const Caso& c : casos) {
    // The second row surrounds the value with a line break and blanks, and declares the namespace
    // as the default one in place of the prefix. The name must be trimmed before it is looked up,
    // and elements must be matched by namespace, not by prefix.
    f.Responde(kAcaoCancelar, {.body = FakePlataforma::Envelope("SolicitarCancelamentoDaCarga", c.resultado)});
    const auto r = proxy->SolicitarCancelamentoDaCarga(77, "Pedido em duplicidade", "ANA");
    ASSERT_TRUE(r) << c.nome;
    EXPECT_EQ(r->Objeto_Specified(), c.informado) << c.nome;
    EXPECT_EQ(r->Objeto(), c.valor) << c.nome;
    EXPECT_NE(visto.find("SolicitarCancelamentoDaCargaResult"), std::string::npos) << c.nome;
  }
  // The three calls send the same arguments, so the last request stands for them all. Finding BIA
  // where the caller passed ANA proves that the hook's edit reaches the wire.
  const auto pedido = f.Pedidos().back();
  EXPECT_EQ(pedido.soapAction, kAcaoCancelar);
  EXPECT_NE(pedido.body.find("<SolicitarCancelamentoDaCarga xmlns=\"http://tempuri.org/\"><protocoloIntegracaoCarga>77"
                             "</protocoloIntegracaoCarga><motivoDoCancelamento>Pedido em duplicidade</motivoDoCancelamento>"
                             "<usuarioERPSolicitouCancelamento>BIA</usuarioERPSolicitouCancelamento>"
                             "</SolicitarCancelamentoDaCarga>"),
            std::string::npos)
      << pedido.body;

  // A value name the enumeration does not have fails the call naming the element.
  f.Responde(kAcaoCancelar, {.body = FakePlataforma::Envelope("SolicitarCancelamentoDaCarga", "<a:Objeto>Pendente</a:Objeto>")});
  // The exception comes from reading the reply, so the request has already been sent when it is
  // thrown. A caller catching it cannot conclude that the cancellation was not asked for.
  try {
    proxy->SolicitarCancelamentoDaCarga(77, "", "");
    FAIL() << "sem erro";
  } catch (const net::contract::ContractError& e) {
    EXPECT_STREQ(e.what(), "O elemento SolicitarCancelamentoDaCargaResponse/SolicitarCancelamentoDaCargaResult/Objeto da "
                           "resposta traz um valor desconhecido de RetornoSolicitacaoCancelamento: \"Pendente\".");
  }
}

// Follows records, enumerations, decimals and arrays out to the wire, and checks that the call
// takes nothing away from the argument passed to it. Ownership moves in the setters, through
// std::move, and not in the proxy's methods.
TEST(WSCargas, RecordAndArrayParametersStayTheCallersAndGoInTheirNamespaces) {
  FakePlataforma f;
  auto proxy = Proxy(f);
  f.Responde("http://tempuri.org/ICargas/AlterarPedido",
             {.body = FakePlataforma::Envelope("AlterarPedido", "<a:Objeto>true</a:Objeto>")});
  f.Responde("http://tempuri.org/ICargas/AgruparCargas",
             {.body = FakePlataforma::Envelope("AgruparCargas", "<a:Objeto>9000000</a:Objeto>")});

  WSCargas::AlteracaoPedido2 alteracao;
  alteracao.ProtocoloIntegracaoPedido(31);
  // The double nearest to 1.005 lies slightly below it, so the number of places matters: three
  // places give the text 1.005 expected in the request.
  alteracao.PesoBrutoTotal(net::contract::Decimal::FromValue(1.005, 3));
  WSCargas::Pessoa2 remetente;
  remetente.RazaoSocial("Frigorífico Três Lagoas");
  remetente.TipoPessoa(Enumeradores::TipoPessoa::Juridica);
  WSCargas::DadosBancarios2 banco;
  banco.TipoContaBanco(Enumeradores::TipoContaBanco::Poupança);
  remetente.DadosBancarios(std::move(banco));
  EXPECT_FALSE(banco);  // taken over by the setter
  alteracao.Remetente(std::move(remetente));
  // Setting null differs from not setting. This field goes out as an element marked nil, while the
  // fields never touched do not appear in the request at all.
  alteracao.Destinatario(nullptr);
  ASSERT_TRUE(proxy->AlterarPedido(alteracao));
  const std::string pedidos = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Pedido";
  const std::string pessoas = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas";
  // Fields go out in alphabetical order, not in the order of the setters: the protocol was set
  // first and comes third. A nested record's element stays in its owner's namespace through the q
  // prefix, while the default namespace switches to that of its own type for the fields inside.
  EXPECT_NE(f.Pedidos().back().body.find(
                "<AlterarPedido xmlns=\"http://tempuri.org/\"><q:alteracaoPedido xmlns:q=\"http://tempuri.org/\" xmlns=\"" +
                pedidos + "\"><Destinatario xsi:nil=\"true\"/>"
                          "<PesoBrutoTotal>1.005</PesoBrutoTotal><ProtocoloIntegracaoPedido>31</ProtocoloIntegracaoPedido>"
                          "<q:Remetente xmlns:q=\"" + pedidos + "\" xmlns=\"" + pessoas +
                "\"><DadosBancarios><TipoContaBanco>Poupança</TipoContaBanco></DadosBancarios><RazaoSocial>Frigorífico "
                "Três Lagoas</RazaoSocial><TipoPessoa>Juridica</TipoPessoa></q:Remetente></q:alteracaoPedido>"
                "</AlterarPedido>"),
            std::string::npos)
      << f.Pedidos().back().body;
  // The argument is still the caller's, whole.
  ASSERT_TRUE(alteracao.Remetente());
  EXPECT_EQ(alteracao.Remetente().RazaoSocial(), "Frigorífico Três Lagoas");
  EXPECT_EQ(alteracao.Remetente().DadosBancarios().TipoContaBanco(), Enumeradores::TipoContaBanco::Poupança);
  // A view belongs to its record: it cannot be put in another.
  WSCargas::AlteracaoPedido2 outra;
  // Remetente() on a record gives a view of the part held inside it, unlike the free-standing
  // remetente that was moved in above. Accepting the view would leave one part with two owners, so
  // the setter throws.
  EXPECT_THROW(outra.Remetente(alteracao.Remetente()), net::contract::ContractError);

  // The enumeration parameter is a plain element carrying its value name; an exact decimal beside it.
  f.Responde("http://tempuri.org/ICargas/AverbarCarga", {.body = FakePlataforma::Envelope("AverbarCarga", "")});
  // The reply has no fields, yet the result must not be null: an empty result is still an object,
  // unlike a nil one. In the request 0 is sent as 0, an empty string as an empty element, and
  // 1999990 scaled by 2 as 19999.90, with its last zero kept.
  ASSERT_TRUE(proxy->AverbarCarga(12, 0, "", 3, "OS-3", Enumeradores::FormaAverbacaoCTE::Provisoria,
                                  net::contract::Decimal::FromScaled(1999990, 2)));
  EXPECT_NE(f.Pedidos().back().body.find(
                "<protocoloIntegracaoCarga>12</protocoloIntegracaoCarga><codigoBooking>0</codigoBooking><numeroBooking/>"
                "<codigoOrdemServico>3</codigoOrdemServico><numeroOrgemServico>OS-3</numeroOrgemServico>"
                "<forma>Provisoria</forma><novoValorMercadoria>19999.90</novoValorMercadoria></AverbarCarga>"),
            std::string::npos)
      << f.Pedidos().back().body;

  // The last item is the largest 32-bit signed integer, so the list is written without loss at the
  // upper edge. The items go as int elements in the serialization arrays namespace, not in the
  // service's own.
  const auto r = proxy->AgruparCargas({5, 6, 2147483647});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Objeto(), 9000000);
  EXPECT_NE(f.Pedidos().back().body.find(
                "<q:ProtocoloCargas xmlns:q=\"http://tempuri.org/\" xmlns=\"http://schemas.microsoft.com/2003/10/"
                "Serialization/Arrays\"><int>5</int><int>6</int><int>2147483647</int></q:ProtocoloCargas>"),
            std::string::npos)
      << f.Pedidos().back().body;
}

TEST(WSCargas, PagesAndListsOfRecordsReadIntoTheirOwnClasses) {
  FakePlataforma f;
  auto proxy = Proxy(f);
  const std::string pedido = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Pedido";
  // The two items bind different prefixes, b and x, to the same namespace, and the second carries
  // an unknown element, Futuro. Both must land in the same list, in the order received.
  f.Responde("http://tempuri.org/ICargas/ConsultarAlteracoesPedidosFinalizadas",
             {.body = FakePlataforma::Envelope(
                  "ConsultarAlteracoesPedidosFinalizadas",
                  "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto><a:Itens xmlns:b=\"" + pedido +
                      "\"><b:RetornoAlteracaoPedido><b:MotivoRejeicao>Peso acima do permitido</b:MotivoRejeicao>"
                      "<b:ProtocoloIntegracaoPedido>11</b:ProtocoloIntegracaoPedido><b:Situacao>Reprovada</b:Situacao>"
                      "</b:RetornoAlteracaoPedido><x:RetornoAlteracaoPedido xmlns:x=\"" + pedido +
                      "\"><x:ProtocoloIntegracaoPedido>12</x:ProtocoloIntegracaoPedido><x:Situacao>Aprovada</x:Situacao>"
                      "<x:Futuro>sim</x:Futuro></x:RetornoAlteracaoPedido></a:Itens><a:NumeroTotalDeRegistro>40"
                      "</a:NumeroTotalDeRegistro></a:Objeto>")});
  // Declared outside the block so that it outlives the proxy so. Everything read from here on must
  // be held by the result itself, with nothing borrowed from the proxy or its transport.
  std::unique_ptr<WSCargas::RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2> r;
  {
    auto so = Proxy(f);
    r = so->ConsultarAlteracoesPedidosFinalizadas(0, 2);
  }  // the proxy is gone; the result is the caller's
  ASSERT_TRUE(r);
  const auto pagina = r->Objeto();
  ASSERT_TRUE(pagina);
  // The total comes from its own element and is not the number of items received: here it is 40
  // while the page brings 2. Code that pages through results must not use one for the other.
  EXPECT_EQ(pagina.NumeroTotalDeRegistro(), 40);
  const auto itens = pagina.Itens();
  ASSERT_EQ(itens.size(), 2u);
  EXPECT_EQ(itens[0].MotivoRejeicao(), "Peso acima do permitido");
  EXPECT_EQ(itens[0].Situacao(), WSCargas::SituacaoAlteracaoPedido::Reprovada);
  EXPECT_EQ(itens[1].ProtocoloIntegracaoPedido(), 12);
  EXPECT_FALSE(itens[1].MotivoRejeicao_Specified());
  EXPECT_EQ(itens[1].Situacao(), WSCargas::SituacaoAlteracaoPedido::Aprovada);

  const std::string cancelamento =
      "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CargaCancelamento";
  f.Responde("http://tempuri.org/ICargas/BuscarCargasCanceladasPorTransportador",
             {.body = FakePlataforma::Envelope(
                  "BuscarCargasCanceladasPorTransportador",
                  "<a:Objeto xmlns:c=\"" + cancelamento + "\"><c:CargaCancelamento><c:DataCancelamento>"
                  "2026-12-29T17:05:00-04:00</c:DataCancelamento><c:MotivoCancelamento>Veículo quebrado"
                  "</c:MotivoCancelamento><c:ProtocoloCarga>555</c:ProtocoloCarga></c:CargaCancelamento>"
                  "<c:CargaCancelamento><c:DataCancelamento i:nil=\"true\"/></c:CargaCancelamento></a:Objeto>")});
  const auto c = proxy->BuscarCargasCanceladasPorTransportador();
  ASSERT_TRUE(c);
  const auto cargas = c->Objeto();
  ASSERT_EQ(cargas.size(), 2u);
  // The date getter gives something that may be empty, so it is tested before being dereferenced.
  // Its text keeps the offset -04:00 as it travelled, without conversion to another zone.
  ASSERT_TRUE(cargas[0].DataCancelamento());
  EXPECT_EQ(cargas[0].DataCancelamento()->text(), "2026-12-29T17:05:00-04:00");
  EXPECT_EQ(cargas[0].MotivoCancelamento(), "Veículo quebrado");
  EXPECT_EQ(cargas[0].ProtocoloCarga(), 555);
  // A nil element counts as specified but has no value, whereas an element left out is not
  // specified, as with MotivoRejeicao above. Testing the flag alone does not make the date
  // readable.
  EXPECT_TRUE(cargas[1].DataCancelamento_Specified());
  EXPECT_FALSE(cargas[1].DataCancelamento());

  // Capitalised parameter names go as the interface spells them.
  f.Responde("http://tempuri.org/ICargas/EncerrarCarga", {.body = FakePlataforma::Envelope("EncerrarCarga", "")});
  proxy->EncerrarCarga(9, "");
  EXPECT_NE(f.Pedidos().back().body.find("<protocoloIntegracaoCarga>9</protocoloIntegracaoCarga><ObservacaoEncerramento/>"),
            std::string::npos)
      << f.Pedidos().back().body;
}

// A transport document holding drivers, orders with stages, a branch and a
// vehicle whose trailer has a trailer: what the proxy sends reads back whole.
TEST(WSCargas, ADeepTransportDocumentGoesOutAndReadsBackAsItWas) {
  FakePlataforma f;
  auto proxy = Proxy(f);
  f.Responde("http://tempuri.org/ICargas/SalvarDocumentoTransporte",
             {.body = FakePlataforma::Envelope("SalvarDocumentoTransporte", "<a:Objeto>4401</a:Objeto>")});
  WSCargas::DocumentoTransporte2 dt;
  dt.NumeroCarga("DT-7781");
  dt.DocumentoGlobalizado(false);
  // The second seal is an empty string on purpose: it has to survive as an item of its own and not
  // vanish from the list, so the list read back must have two entries.
  dt.Lacres({"L-1", ""});
  std::vector<WSCargas::Motorista4> motoristas;
  for (const char* cpf : {"11122233344", "55566677788"}) {
    WSCargas::Motorista4 m;
    m.CPF(cpf);
    motoristas.push_back(std::move(m));
  }
  dt.Motoristas(std::move(motoristas));
  std::vector<WSCargas::Pedido5> pedidos;
  // Each order is built from the inside out: the client goes into the stage, the stage into a
  // list, the list into the order. The setters take ownership, so a part must be complete before
  // it is moved and is not used afterwards.
  for (int i = 1; i <= 3; ++i) {
    WSCargas::Pedido5 p;
    p.ProtocoloPedido("P" + std::to_string(i));
    WSCargas::Stage2 st;
    // 12345 scaled by 1 is 1234.5, the text expected when the document is read back.
    st.Distancia(net::contract::Decimal::FromScaled(12345, 1));
    st.TipoModal(Enumeradores::TipoModal::Rodoviario);
    st.TipoPercurso(WSCargas::Vazio::Volta);
    st.OrdemEntrega(i);
    WSCargas::Cliente2 exp;
    // This value needs 14 significant digits, and it is compared below with exact equality.
    // Writing doubles with fewer digits would lose the final half and break the round trip.
    exp.Codigo(9007199254740.5);
    exp.Latitude(-20.4697);
    // Items of mixed type carry their type name next to their text. Both must return unchanged, so
    // 5002704 stays an int and does not become a string.
    exp.Cidades({{.type = "int", .text = "5002704"}, {.type = "string", .text = "Campo Grande"}});
    st.Expedidor(std::move(exp));
    std::vector<WSCargas::Stage2> stages;
    stages.push_back(std::move(st));
    p.Stage(std::move(stages));
    pedidos.push_back(std::move(p));
  }
  dt.Pedido(std::move(pedidos));
  WSCargas::Filial3 filial;
  filial.Codigo(0);
  dt.Filial(std::move(filial));
  // The chain is closed from its far end: REB0A02 goes into the list of REB0A01, which then goes
  // into that of ABC1D23. Moving reboque before giving it its own list would leave the inner
  // trailer out.
  WSCargas::Veiculo3 cavalo, reboque, segundo;
  cavalo.Placa("ABC1D23");
  reboque.Placa("REB0A01");
  segundo.Placa("REB0A02");
  std::vector<WSCargas::Veiculo3> r2;
  r2.push_back(std::move(segundo));
  reboque.Reboques(std::move(r2));
  std::vector<WSCargas::Veiculo3> r1;
  r1.push_back(std::move(reboque));
  cavalo.Reboques(std::move(r1));
  dt.Veiculo(std::move(cavalo));

  const auto r = proxy->SalvarDocumentoTransporte(dt);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Objeto(), 4401);

  const std::string corpo = f.Pedidos().back().body;
  EXPECT_NE(corpo.find("<Reboques><Veiculo><Placa>REB0A01</Placa><Reboques><Veiculo><Placa>REB0A02</Placa></Veiculo>"
                       "</Reboques></Veiculo></Reboques>"),
            std::string::npos)
      << corpo;
  pugi::xml_document d;
  ASSERT_TRUE(d.load_string(corpo.c_str()));
  // Walks down by local name because the parameter's element may carry a prefix, as the q elements
  // in the earlier test do. The steps are envelope, Body, operation, parameter.
  pugi::xml_node e = net::ChildByLocalName(
      net::ChildByLocalName(net::ChildByLocalName(d.first_child(), "Body"), "SalvarDocumentoTransporte"),
      "documentoTransporte");
  // Reads the sent element with the type description of the same record class, so a field lost or
  // misnamed in writing shows up as a difference from what was set above.
  WSCargas::DocumentoTransporte2 lido(net::contract::ReadRecord(e, WSCargas::DocumentoTransporte2::TipoXml()));
  ASSERT_TRUE(lido);
  EXPECT_EQ(lido.NumeroCarga(), "DT-7781");
  // False was set explicitly, so it must be sent and come back as specified. The Filial code 0
  // further down checks the same for a number: a default value that was set is not the same as a
  // field left alone.
  EXPECT_TRUE(lido.DocumentoGlobalizado_Specified());
  EXPECT_FALSE(lido.ExternalID1_Specified());
  EXPECT_EQ(lido.Lacres(), (std::vector<std::string>{"L-1", ""}));
  ASSERT_EQ(lido.Motoristas().size(), 2u);
  EXPECT_EQ(lido.Motoristas()[1].CPF(), "55566677788");
  const auto lidos = lido.Pedido();
  ASSERT_EQ(lidos.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lidos[i].ProtocoloPedido(), "P" + std::to_string(i + 1));
    const auto st = lidos[i].Stage();
    ASSERT_EQ(st.size(), 1u);
    EXPECT_EQ(st[0].Distancia()->text(), "1234.5");
    EXPECT_EQ(st[0].TipoModal(), Enumeradores::TipoModal::Rodoviario);
    EXPECT_EQ(st[0].TipoPercurso(), WSCargas::Vazio::Volta);
    EXPECT_EQ(st[0].OrdemEntrega(), i + 1);
    EXPECT_EQ(st[0].Expedidor().Codigo(), 9007199254740.5);
    EXPECT_EQ(st[0].Expedidor().Latitude(), -20.4697);
    EXPECT_EQ(st[0].Expedidor().Cidades(),
              (std::vector<net::contract::AnyValue>{{"int", "5002704"}, {"string", "Campo Grande"}}));
    EXPECT_FALSE(st[0].Recebedor_Specified());
  }
  EXPECT_TRUE(lido.Filial().Codigo_Specified());
  const auto reboques = lido.Veiculo().Reboques();
  ASSERT_EQ(reboques.size(), 1u);
  ASSERT_EQ(reboques[0].Reboques().size(), 1u);
  EXPECT_EQ(reboques[0].Reboques()[0].Placa(), "REB0A02");
  // The argument is still whole after the call.
  EXPECT_EQ(dt.Veiculo().Reboques()[0].Reboques()[0].Placa(), "REB0A02");
}

namespace rp = freight::testing::respostas;

// Sends the same load to an accepting and to a refusing service. A refusal is a normal result with
// Status false, not an exception, so the caller has to look at the status and the code.
TEST(WSCargas, AdicionarCargaSendsTheLoadAndReadsItsProtocolsOrTheRefusal) {
  FakePlataforma f;
  auto proxy = Proxy(f);
  struct Caso {
    const char* nome;
    std::string resposta;
    bool status;
    int codigo;
    std::string mensagem;
    int protocoloCarga, protocoloPedido;  // 0: no protocols
  } casos[] = {
      {"accepted", rp::AdicionarCargaAceita(90001, 90002), true, 200, "Carga integrada com sucesso.", 90001, 90002},
      {"refused", rp::AdicionarCargaRecusada(300, "Filial não cadastrada na plataforma (código 01)."), false, 300,
       "Filial não cadastrada na plataforma (código 01).", 0, 0},
  };
  for (const Caso& c : casos) {
    f.Responde(rp::kAcaoAdicionarCarga, {.body = c.resposta});
    WSCargas::CargaIntegracao2 carga;
    WSCargas::Filial4 filial;
    filial.CodigoIntegracao("01");
    carga.Filial(std::move(filial));
    carga.NumeroCarga("62");
    const auto r = proxy->AdicionarCarga(carga);
    ASSERT_TRUE(r) << c.nome;
    EXPECT_EQ(r->Status(), c.status) << c.nome;
    EXPECT_EQ(r->CodigoMensagem(), c.codigo) << c.nome;
    EXPECT_EQ(r->Mensagem(), c.mensagem) << c.nome;
    EXPECT_EQ(static_cast<bool>(r->Objeto()), c.protocoloCarga != 0) << c.nome;
    // A protocol of 0 in the table marks the refused row, whose Objeto is nil. The protocols are
    // read only when an object is expected. In the accepted reply Remetente is nil too, and must
    // test as empty.
    if (c.protocoloCarga) {
      EXPECT_EQ(r->Objeto().protocoloIntegracaoCarga(), c.protocoloCarga);
      EXPECT_EQ(r->Objeto().protocoloIntegracaoPedido(), c.protocoloPedido);
      EXPECT_FALSE(r->Objeto().Remetente());
    }
    // The load stays the caller's.
    EXPECT_EQ(carga.NumeroCarga(), "62");
  }
  const auto pedidos = f.Pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].soapAction, rp::kAcaoAdicionarCarga);
  // Filial is a type from another contract namespace than the load, so its content changes the
  // default namespace, and NumeroCarga after it falls back to the load's own.
  EXPECT_NE(pedidos[0].body.find("<AdicionarCarga xmlns=\"http://tempuri.org/\"><q:cargaIntegracao xmlns:q=\"http://tempuri.org/\" xmlns=\"" +
                                 std::string(rp::kNsCarga) + "\"><q:Filial xmlns:q=\"" + rp::kNsCarga + "\" xmlns=\"" +
                                 NamespaceContrato("Dominio.ObjetosDeValor.Embarcador.Filial") +
                                 "\"><CodigoIntegracao>01</CodigoIntegracao></q:Filial><NumeroCarga>62</NumeroCarga>"
                                 "</q:cargaIntegracao></AdicionarCarga>"),
            std::string::npos)
      << pedidos[0].body;
}

TEST(WSCargas, BuscarSituacaoCargaSendsTheProtocolAloneAndReadsTheSituations) {
  FakePlataforma f;
  f.Responde(rp::kAcaoSituacaoCarga, {.body = rp::SituacoesCarga({{90001, "62", "AgNFe", "Aguardando as notas fiscais."},
                                                                   {90003, "63", "PendeciaDocumentos", ""}})});
  auto proxy = Proxy(f);
  // One field is set and the other left alone. The request checked below closes the parameter
  // right after the load's protocol, which proves that the unset one is not sent as 0 or as nil.
  WSCargas::Protocolos4 p;
  p.protocoloIntegracaoCarga(90001);
  const auto r = proxy->BuscarSituacaoCarga(p);
  ASSERT_TRUE(r);
  const auto lista = r->Objeto();
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0].SituacaoCarga(), WSCargas::SituacaoCarga::AgNFe);
  EXPECT_EQ(lista[0].ProtocoloCarga(), 90001);
  EXPECT_EQ(lista[0].NumeroCarga(), "62");
  EXPECT_EQ(lista[0].Mensagem(), "Aguardando as notas fiscais.");
  EXPECT_EQ(lista[1].SituacaoCarga(), WSCargas::SituacaoCarga::PendeciaDocumentos);
  // Pins the numeric value besides the name, so reordering the enumeration fails here even if the
  // names still read correctly.
  EXPECT_EQ(static_cast<int>(lista[1].SituacaoCarga()), 5);
  const std::string corpo = f.Pedidos().at(0).body;
  EXPECT_NE(corpo.find("<q:protocolo xmlns:q=\"http://tempuri.org/\" xmlns=\"" + std::string(rp::kNsCarga) +
                       "\"><protocoloIntegracaoCarga>90001</protocoloIntegracaoCarga></q:protocolo>"),
            std::string::npos)
      << corpo;
}

// Covers the two steps of a cancellation: the request, whose answer tells whether it was taken,
// and the later query, which tells where it stands. The expected enumeration is the same type in
// both.
TEST(WSCargas, CancellationRequestAndItsDetails) {
  FakePlataforma f;
  auto proxy = Proxy(f);
  using Enumeradores::RetornoSolicitacaoCancelamento;
  struct Pedido {
    std::string resposta;
    bool status;
    int codigo;
    std::string mensagem;
    RetornoSolicitacaoCancelamento objeto;
  } pedidos[] = {
      {rp::CancelamentoSolicitado(200, "Solicitação de cancelamento registrada.", true, "EmCancelamento"), true, 200,
       "Solicitação de cancelamento registrada.", RetornoSolicitacaoCancelamento::EmCancelamento},
      {rp::CancelamentoSolicitado(301, "A carga já está encerrada e não pode ser cancelada.", false,
                                  "CancelamentoRejeitado"),
       false, 301, "A carga já está encerrada e não pode ser cancelada.", RetornoSolicitacaoCancelamento::CancelamentoRejeitado},
  };
  // The refused reply also carries an Objeto, CancelamentoRejeitado, unlike the earlier test's
  // refusal without one. Status, code and Objeto are checked separately because none of them
  // implies the others.
  for (const Pedido& c : pedidos) {
    f.Responde(rp::kAcaoSolicitarCancelamento, {.body = c.resposta});
    const auto r = proxy->SolicitarCancelamentoDaCarga(90001, "Carga duplicada", "FATURISTA");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Status(), c.status) << c.mensagem;
    EXPECT_EQ(r->CodigoMensagem(), c.codigo);
    EXPECT_EQ(r->Mensagem(), c.mensagem);
    EXPECT_EQ(r->Objeto(), c.objeto);
  }
  EXPECT_NE(f.Pedidos().at(0).body.find("<protocoloIntegracaoCarga>90001</protocoloIntegracaoCarga><motivoDoCancelamento>"
                                        "Carga duplicada</motivoDoCancelamento><usuarioERPSolicitouCancelamento>FATURISTA"
                                        "</usuarioERPSolicitouCancelamento>"),
            std::string::npos)
      << f.Pedidos().at(0).body;

  struct Detalhe {
    const char* situacao;
    RetornoSolicitacaoCancelamento esperada;
    // An empty reason makes the reply builder write the element as nil, and the getter must then
    // return an empty string. That lets one comparison serve both the rejected row and the three
    // without a reason.
    std::string motivoRejeicao;
  } detalhes[] = {
      {"Cancelada", RetornoSolicitacaoCancelamento::Cancelada, ""},
      {"AguardandoAprovacao", RetornoSolicitacaoCancelamento::AguardandoAprovacao, ""},
      {"EmCancelamento", RetornoSolicitacaoCancelamento::EmCancelamento, ""},
      {"CancelamentoRejeitado", RetornoSolicitacaoCancelamento::CancelamentoRejeitado,
       "CT-e já autorizado pela SEFAZ; cancele o CT-e antes."},
  };
  for (const Detalhe& d : detalhes) {
    f.Responde(rp::kAcaoDetalhesCancelamento, {.body = rp::DetalhesCancelamento(d.situacao, d.motivoRejeicao)});
    const auto r = proxy->ConsultarDetalhesCancelamentoDaCarga(90001);
    // The pointer is tested first, so a null result stops the test with the situation's name and
    // is not dereferenced by the second half of the condition.
    ASSERT_TRUE(r && r->Objeto()) << d.situacao;
    const auto c = r->Objeto();
    EXPECT_EQ(c.SituacaoCancelamento(), d.esperada) << d.situacao;
    EXPECT_EQ(c.MotivoRejeicaoCancelamento(), d.motivoRejeicao) << d.situacao;
    // This text comes from the default argument of the reply builder, which the loop does not
    // override. Changing that default breaks this line.
    EXPECT_EQ(c.MotivoCancelamento(), "Carga duplicada");
    EXPECT_EQ(c.UsuarioERP(), "FATURISTA");
    // Here the date is plain text and compares as a string, day first, unlike the date with an
    // offset read from the list of cancelled loads.
    EXPECT_EQ(c.DataCancelamento(), "30/12/2026 10:05:00");
  }
}

}  // namespace
