// The MDF-e service against the fake platform: a load's MDF-e page by page,
// its other operations, what a reply leaves unset, the manual and waterway
// MDF-e requests against their golden XML, and the binding.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "freight/clients/NamespacesWCF.h"
#include "freight/clients/WSCargas.h"
#include "freight/clients/WSMDFe.h"
#include "freight/tests/FakePlataforma.h"
#include "freight/tests/PlataformaDocumentos.h"

using namespace freight::clients;
using freight::testing::CargaFalsa;
using freight::testing::DocumentosFalsos;
using freight::testing::FakePlataforma;
using freight::testing::MDFeFalso;

namespace {

// Each call makes a proxy with a transport of its own. The helpers here sit in an unnamed
// namespace, so their names do not clash with those of the other test source when both are linked
// together.
std::unique_ptr<WSMDFe::IMDFe> Proxy(FakePlataforma& f) {
  auto t = std::make_shared<net::SoapClient>(net::SoapSettings{});
  t->settings().caFile = f.Certificado();
  t->settings().totalTimeoutMs = 10000;
  return WSMDFe::GetIMDFe(false, f.Endereco() + "/SGT.WebService/MDFe.svc", t);
}

std::string_view Local(const char* nome) {
  std::string_view n(nome);
  const auto p = n.find(':');
  return p == std::string_view::npos ? n : n.substr(p + 1);
}

// Searches depth first below `n` and returns the first match in document order, or an empty node
// that tests false.
pugi::xml_node Busca(pugi::xml_node n, std::string_view local) {
  for (pugi::xml_node c : n.children()) {
    if (c.type() != pugi::node_element) continue;
    if (Local(c.name()) == local) return c;
    if (pugi::xml_node x = Busca(c, local)) return x;
  }
  return {};
}

// A record written as the element `elemento` of its own namespace, as text.
std::string Escreve(const net::contract::Handle& h, const std::string& elemento) {
  // The type is taken from the record, so one function writes any contract, and the namespace of
  // the element comes from that type.
  const net::contract::RecordType& t = h.get()->type();
  pugi::xml_document d;
  // WriteElement works from a member description, so one is built by hand for a record that is not
  // a member of anything: element name, kind and record type.
  net::contract::Member m;
  m.element = elemento;
  m.kind = net::contract::Kind::Record;
  m.record = &t;
  // A named local, so that the value handed to WriteElement stays alive for the whole call.
  const net::contract::Lent v(h);
  net::contract::WriteElement(d, "", t.ns, m, v.value);
  std::ostringstream s;
  // Two spaces of indentation and no XML declaration: the golden files are compared with this text
  // exactly, so a change of format here means changing them too.
  d.save(s, "  ", pugi::format_indent | pugi::format_no_declaration);
  return s.str();
}

// The first element of `xml` read as a record of `tipo`.
std::unique_ptr<net::contract::Record> Le(const std::string& xml, const net::contract::RecordType& tipo) {
  pugi::xml_document d;
  // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used in a
  // function that returns one. The text is printed to show what failed to parse.
  EXPECT_TRUE(d.load_string(xml.c_str())) << xml;
  // The type passed in decides how the element is read, not the element's name: the reply
  // contracts below are read from a root called "R".
  return net::contract::ReadRecord(d.first_child(), tipo);
}

std::string Fixture(const char* nome) {
  // FREIGHT_FIXTURES is a macro that has to come from the build. A file that cannot be opened
  // gives an empty string, so the golden comparison then fails with an empty expected side.
  std::ifstream in(std::string(FREIGHT_FIXTURES) + "/" + nome);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string kMDFe = NamespaceContrato("Dominio.ObjetosDeValor.WebService.MDFe");

TEST(WSMDFe, BuscarMDFesPorCargaReadsTheLoadsMDFeWithTheirPDF) {
  FakePlataforma f;
  DocumentosFalsos docs;
  docs.Instala(f);
  CargaFalsa carga{.protocolo = 90001, .pedido = 90002, .ctes = {}, .mdfes = {}};
  // Gives 301 the status "Autorizado" and 302 "Encerrado", with authorization times one second
  // apart, so the two items cannot be taken for each other.
  for (int i = 0; i < 2; ++i)
    carga.mdfes.push_back({.chave = "3526129876543200019958001000000" + std::to_string(301 + i) + "1000003" + std::to_string(i),
                           .numero = 301 + i,
                           .serie = 2,
                           .emissao = "30/12/2026",
                           .autorizacao = "2026-12-30T10:05:0" + std::to_string(i),
                           .status = i ? "Encerrado" : "Autorizado",
                           .cnpjEmitente = "98765432000199",
                           .emitente = "Transportes Águia Ltda",
                           .xml = "<mdfeProc/>",
                           .pdf = std::string("%PDF-1.4\n\x00\xfe MDF-e ", 16) + std::to_string(301 + i)});
  docs.Carga(carga);

  // The limit of 3 is above the two MDF-e of the load: the page comes back short, and the total is
  // 2.
  const auto r = Proxy(f)->BuscarMDFesPorCarga(90001, Enumeradores::TipoDocumentoRetorno::PDF, 0, 3);
  ASSERT_TRUE(r && r->Objeto());
  EXPECT_EQ(r->CodigoMensagem(), 200);
  EXPECT_EQ(r->Objeto().NumeroTotalDeRegistro(), 2);
  const auto itens = r->Objeto().Itens();
  ASSERT_EQ(itens.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const MDFeFalso& e = carga.mdfes[i];
    EXPECT_EQ(itens[i].Chave(), e.chave);
    EXPECT_EQ(itens[i].Numero(), e.numero);
    EXPECT_EQ(itens[i].Serie(), 2);
    EXPECT_EQ(itens[i].DataEmissao(), "30/12/2026");  // a date as text, not parsed
    // The authorization is a date-time that may be missing, so it is tested before its text is
    // read. The text must equal what the fake sent, with no zone or fraction added.
    ASSERT_TRUE(itens[i].DataAutorizacao());
    EXPECT_EQ(itens[i].DataAutorizacao()->text(), e.autorizacao);
    std::string pdf;
    ASSERT_TRUE(freight::testing::DeBase64(itens[i].PDF(), pdf));
    EXPECT_EQ(pdf, e.pdf);
    // Not asked for means absent, so the flag is clear. An element sent as nil would read as empty
    // too, but with its flag set.
    EXPECT_FALSE(itens[i].XML_Specified());  // only the PDF asked
    ASSERT_TRUE(itens[i].TransportadoraEmitente());
    EXPECT_EQ(itens[i].TransportadoraEmitente().CNPJ(), "98765432000199");
    EXPECT_EQ(itens[i].TransportadoraEmitente().RazaoSocial(), "Transportes Águia Ltda");
  }
  EXPECT_EQ(itens[0].StatusMDFe(), Enumeradores::StatusMDFe::Autorizado);
  EXPECT_EQ(itens[1].StatusMDFe(), Enumeradores::StatusMDFe::Encerrado);

  const auto pedidos = f.Pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].soapAction, "http://tempuri.org/IMDFe/BuscarMDFesPorCarga");
  EXPECT_EQ(pedidos[0].path, "/SGT.WebService/MDFe.svc");
  pugi::xml_document d;
  ASSERT_TRUE(d.load_string(pedidos[0].body.c_str()));
  std::vector<std::string> nomes, valores;
  // Goes over all child nodes, not just elements, so stray text inside the wrapper would show up
  // as an extra empty name in the comparison below.
  for (pugi::xml_node c : Busca(d, "BuscarMDFesPorCarga").children()) {
    nomes.emplace_back(Local(c.name()));
    valores.emplace_back(c.text().get());
    EXPECT_FALSE(c.attribute("xsi:nil"));
  }
  EXPECT_EQ(nomes, (std::vector<std::string>{"protocoloIntegracaoCarga", "tipoDocumentoRetorno", "inicio", "limite"}));
  EXPECT_EQ(valores, (std::vector<std::string>{"90001", "PDF", "0", "3"}));
}

// An absent, a nil and an empty list must all read as an empty vector. The total is read by
// itself: the first row has 7 with no items at all.
TEST(WSMDFe, APageWithoutItemsAndTheCountReadOnItsOwn) {
  FakePlataforma f;
  const std::string acao = "http://tempuri.org/IMDFe/BuscarMDFesPorCarga";
  struct Caso {
    const char* nome;
    std::string objeto;
    int total;
  } casos[] = {
      {"no Itens", "<a:Objeto><a:NumeroTotalDeRegistro>7</a:NumeroTotalDeRegistro></a:Objeto>", 7},
      {"nil Itens", "<a:Objeto><a:Itens i:nil=\"true\"/><a:NumeroTotalDeRegistro>4</a:NumeroTotalDeRegistro></a:Objeto>", 4},
      {"empty Itens", "<a:Objeto><a:Itens/><a:NumeroTotalDeRegistro>0</a:NumeroTotalDeRegistro></a:Objeto>", 0},
  };
  for (const Caso& c : casos) {
    // The same action is answered anew in each round, so the latest reply has to be the one in
    // force; the expected totals 7, 4 and 0 would reveal an earlier one.
    f.Responde(acao, {.body = FakePlataforma::Envelope("BuscarMDFesPorCarga", "<a:CodigoMensagem>200</a:CodigoMensagem>" + c.objeto)});
    const auto r = Proxy(f)->BuscarMDFesPorCarga(90001, Enumeradores::TipoDocumentoRetorno::PDF, 0, 3);
    ASSERT_TRUE(r && r->Objeto()) << c.nome;
    EXPECT_TRUE(r->Objeto().Itens().empty()) << c.nome;
    EXPECT_EQ(r->Objeto().NumeroTotalDeRegistro(), c.total) << c.nome;
  }
}

TEST(WSMDFe, TheOtherOperationsGoOutUnderTheirOwnActionAndReadTheirReplies) {
  FakePlataforma f;
  DocumentosFalsos docs;
  docs.Instala(f);
  // One proxy, and so one transport, carries all ten calls. Their order matters, since the
  // requests are picked by index afterwards.
  auto m = Proxy(f);
  using Enumeradores::TipoDocumentoRetorno;
  EXPECT_EQ(m->BuscarMDFes(1, TipoDocumentoRetorno::Todos, 0, 10)->CodigoMensagem(), 200);
  EXPECT_EQ(m->BuscarMDFesPorPeriodo("01/12/2026", "30/12/2026", TipoDocumentoRetorno::XML, 0, 10)->CodigoMensagem(), 200);
  const auto porProtocolo = m->BuscarMDFePorProtocolo(5, TipoDocumentoRetorno::Nenhum);
  EXPECT_EQ(porProtocolo->CodigoMensagem(), 200);
  EXPECT_FALSE(porProtocolo->Objeto());  // nil: no object
  EXPECT_TRUE(m->SolicitarEncerramentoMDFePorChaveCTe("3526")->Objeto());
  EXPECT_EQ(m->EnviarArquivoXMLMDFe(net::contract::Bytes{"<mdfeProc/>"})->Objeto(), "TK-MDFE-1");
  // The status comes back as Objeto itself, an enumeration value and not a record.
  EXPECT_EQ(m->ConsultaStatusMDFePorChaveCTe("3526")->Objeto(), Enumeradores::StatusMDFe::Encerrado);
  // An empty contract is enough, as what is checked is the record in the reply and its protocol,
  // 70001.
  const auto emissao = m->SolicitarEmissaoMDFe(WSMDFe::MDFeManual2());
  ASSERT_TRUE(emissao->Objeto());
  EXPECT_EQ(emissao->Objeto().protocoloMDFeManual(), 70001);
  EXPECT_EQ(m->BuscarMDFesPorMDFeManual(70001, TipoDocumentoRetorno::PDF, 0, 1)->CodigoMensagem(), 200);
  EXPECT_TRUE(m->EnviarMDFeAquaviario(WSMDFe::MDFeAquaviario2())->Objeto());
  // Parse gives a result that may be empty and is dereferenced unchecked, which holds because the
  // literal is a complete date-time.
  const net::contract::DateTime quando = *net::contract::DateTime::Parse("2026-12-30T11:00:00");
  EXPECT_TRUE(m->AtualizarSituacaoMDFeAquaviario("3526", Enumeradores::StatusMDFe::Cancelado, "135", quando, "", "Cancelado")
                  ->Objeto());

  const auto pedidos = f.Pedidos();
  // One request for each call above. Index 3 is the closing of an MDF-e by CT-e key, the fourth
  // call, and index 9 the waterway update, the last.
  ASSERT_EQ(pedidos.size(), 10u);
  EXPECT_EQ(pedidos[3].soapAction, "http://tempuri.org/IMDFe/SolicitarEncerramentoMDFePorChaveCTe");
  // The event's date-time: a plain element, never nil; the status with its value name.
  pugi::xml_document d;
  ASSERT_TRUE(d.load_string(pedidos[9].body.c_str()));
  const pugi::xml_node op = Busca(d, "AtualizarSituacaoMDFeAquaviario");
  // The empty return message is among the expected names: a text argument passed as "" still gets
  // its element.
  std::vector<std::string> nomes;
  for (pugi::xml_node c : op.children()) nomes.emplace_back(Local(c.name()));
  EXPECT_EQ(nomes, (std::vector<std::string>{"chaveMDFe", "statusMDFe", "protocolo", "dataEvento", "mensagemRetornoSefaz", "motivo"}));
  EXPECT_EQ(std::string(Busca(op, "dataEvento").text().get()), "2026-12-30T11:00:00");
  EXPECT_FALSE(Busca(op, "dataEvento").attribute("xsi:nil"));
  EXPECT_EQ(std::string(Busca(op, "statusMDFe").text().get()), "Cancelado");
}

// Set and unset are told apart by a flag, not by the value. The first part checks this for
// writing, the rest for reading.
TEST(WSMDFe, WhatIsWrittenOnceSetAndWhatAReplyLeavesUnset) {
  const std::string ns = " xmlns=\"" + kMDFe + "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"";
  // Written: a contract only created has no children; a text set to "" is an empty element.
  {
    WSMDFe::CIOT2 ciot;
    const std::string vazio = Escreve(ciot, "CIOT");
    // The search text has no closing bracket, so it would catch the element with content as well
    // as the empty form.
    EXPECT_EQ(vazio.find("<Numero"), std::string::npos) << vazio;
    ciot.Numero("");
    const std::string texto = Escreve(ciot, "CIOT");
    EXPECT_NE(texto.find("<Numero />"), std::string::npos) << texto;
    // Setting one member does not bring out the others: the responsible party was never set and
    // stays off the wire.
    EXPECT_EQ(texto.find("CNPJCPFResponsavel"), std::string::npos) << texto;
  }
  // Read: an element the reply lacks keeps its initial value, its flag clear.
  struct Caso {
    const char* nome;
    std::string xml;
    std::function<void(const WSMDFe::MDFe2&)> confere;
  } casos[] = {
      {"no StatusMDFe, no Numero", "<MDFe" + ns + "><Chave>1</Chave></MDFe>",
       [](const WSMDFe::MDFe2& m) {
         EXPECT_EQ(m.StatusMDFe(), Enumeradores::StatusMDFe::Todos);
         EXPECT_FALSE(m.StatusMDFe_Specified());
         EXPECT_EQ(m.Numero(), 0);
         EXPECT_FALSE(m.Numero_Specified());
         EXPECT_TRUE(m.ChavesDeCTe().empty());
         EXPECT_FALSE(m.DataAutorizacao());
       }},
      {"nil carrier", "<MDFe" + ns + "><TransportadoraEmitente i:nil=\"true\"/></MDFe>",
       [](const WSMDFe::MDFe2& m) {
         // Nil differs from absent: there is no carrier object, yet the member counts as
         // specified.
         EXPECT_FALSE(m.TransportadoraEmitente());
         EXPECT_TRUE(m.TransportadoraEmitente_Specified());
       }},
      {"the CT-e it covers", "<MDFe" + ns + " xmlns:b=\"" + kNamespaceArrays +
           "\"><ChavesDeCTe><b:string>A</b:string><b:string>B</b:string></ChavesDeCTe><ProtocolosDeCTe><b:int>7</b:int>"
           "</ProtocolosDeCTe></MDFe>",
       [](const WSMDFe::MDFe2& m) {
         // The items are in the arrays namespace under the prefix b, while the lists around them
         // are in the contract's own; both have to be resolved for the items to be found.
         EXPECT_EQ(m.ChavesDeCTe(), (std::vector<std::string>{"A", "B"}));
         EXPECT_EQ(m.ProtocolosDeCTe(), (std::vector<int>{7}));
       }},
  };
  for (const Caso& c : casos) {
    // Adds the row's name to any failure inside `confere`, whose own lines do not say which row is
    // running.
    SCOPED_TRACE(c.nome);
    c.confere(WSMDFe::MDFe2(Le(c.xml, WSMDFe::MDFe2::TipoXml())));
  }
  const std::string sgt = " xmlns=\"" + NamespaceContrato("SGT.WebService") + "\"";
  const WSMDFe::RetornoOfboolean2 b(Le("<R" + sgt + "><CodigoMensagem>200</CodigoMensagem></R>", WSMDFe::RetornoOfboolean2::TipoXml()));
  // False could also be an answer the service gave; the flag below shows that no answer was there.
  EXPECT_FALSE(b.Objeto());
  EXPECT_FALSE(b.Objeto_Specified());
  // An element with no children still reads as a reply: the status has its initial value and its
  // flag is clear.
  const WSMDFe::RetornoOfStatusMDFeCgwIm_SdB2 s(Le("<R" + sgt + "/>", WSMDFe::RetornoOfStatusMDFeCgwIm_SdB2::TipoXml()));
  EXPECT_EQ(s.Objeto(), Enumeradores::StatusMDFe::Todos);
  EXPECT_FALSE(s.Objeto_Specified());
}

// Builds a trailer with one piece of equipment whose number derives from the plate: "REB1A11"
// gives "EQ-REB1A11". Equipment is a type of the cargo module, so the nested contract crosses
// modules.
WSMDFe::Veiculo2 Reboque(const std::string& placa, const std::string& equipamento) {
  WSMDFe::Veiculo2 v;
  v.Placa(placa);
  v.TipoVeiculo(Enumeradores::TipoVeiculo::Reboque);
  std::vector<WSCargas::Equipamento2> e(1);
  e[0].Descricao(equipamento);
  e[0].Numero("EQ-" + placa);
  v.Equipamentos(std::move(e));
  return v;
}

// Fills lists, nested records, a decimal, an enumeration and accented text, so that one golden
// file covers how each is written.
TEST(WSMDFe, AFilledManualRequestMatchesItsGoldenXmlAndReadsBackEqual) {
  WSMDFe::MDFeManual2 m;
  std::vector<WSMDFe::CIOT2> ciots(1);
  ciots[0].Numero("123456789012");
  ciots[0].CNPJCPFResponsavel("98765432000199");
  m.ListaCIOT(std::move(ciots));
  std::vector<WSMDFe::ValePedagio2> vales(1);
  vales[0].CNPJFornecedor("11222333000181");
  vales[0].NumeroComprovante("VP-77");
  vales[0].TipoCompra(Enumeradores::TipoCompraValePedagio::Tag);
  // Parsed from text, not from a floating-point number; the same "123.45" is expected after
  // reading back.
  vales[0].ValorValePedagio(*net::contract::Decimal::Parse("123.45"));
  m.ListaValePedagio(std::move(vales));
  std::vector<WSMDFe::Motorista2> motoristas(2);
  motoristas[0].CPF("11122233344");
  motoristas[0].Nome("José da Silva");
  motoristas[1].CPF("55566677788");
  motoristas[1].Nome("Maria Conceição");
  m.Motoristas(std::move(motoristas));
  m.ProtocolosDasCargas({90001, 90003});
  WSMDFe::Veiculo2 cavalo;
  cavalo.Placa("ABC1D23");
  cavalo.TipoVeiculo(Enumeradores::TipoVeiculo::Tracao);
  std::vector<WSMDFe::Veiculo2> reboques;
  reboques.push_back(Reboque("REB1A11", "Tanque isotérmico"));
  reboques.push_back(Reboque("REB2B22", "Baú frigorífico"));
  // Built from the inside out: the trailers go into the tractor and the tractor into the request.
  // Each object is complete before it is moved, because it is not touched again afterwards.
  cavalo.Reboques(std::move(reboques));
  m.Veiculo(std::move(cavalo));

  const std::string xml = Escreve(m, "MDFeManual");
  // An exact comparison of text, so the order of elements, the namespaces and the indentation all
  // count.
  EXPECT_EQ(xml, Fixture("mdfe-manual.xml"));
  // Read back, it writes the same again.
  const WSMDFe::MDFeManual2 lido(Le(xml, WSMDFe::MDFeManual2::TipoXml()));
  // Equality of the records is judged by their written form: a member lost or altered in reading
  // would change the second text.
  EXPECT_EQ(Escreve(lido, "MDFeManual"), xml);
  ASSERT_EQ(lido.Veiculo().Reboques().size(), 2u);
  // Reaches through request, tractor, second trailer and its equipment, so accented text is
  // checked at the deepest level of nesting.
  EXPECT_EQ(lido.Veiculo().Reboques()[1].Equipamentos()[0].Descricao(), "Baú frigorífico");
  EXPECT_EQ(lido.ListaValePedagio()[0].ValorValePedagio()->text(), "123.45");
}

// The waterway request draws on records of both the MDF-e and the cargo modules, and on a company
// type of its own for the carrier.
TEST(WSMDFe, AFilledWaterwayMDFeMatchesItsGoldenXmlAndReadsBackEqual) {
  WSMDFe::MDFeAquaviario2 a;
  WSMDFe::MDFe2 mdfe;
  mdfe.Chave("35261298765432000199580010000003011000003");
  mdfe.Numero(301);
  mdfe.StatusMDFe(Enumeradores::StatusMDFe::Todos);  // the first value, set: written
  a.MDFe(std::move(mdfe));
  WSCargas::Localidade2 origem;
  origem.Descricao("Santos");
  a.Origem(std::move(origem));
  WSCargas::Porto2 porto;
  porto.Descricao("Porto de Santos");
  a.PortoEmbarque(std::move(porto));
  std::vector<WSCargas::TerminalPorto2> origens(1), destinos(2);
  origens[0].Descricao("Terminal 1");
  destinos[0].Descricao("Terminal Norte");
  destinos[1].Descricao("Terminal Sul");
  a.TerminaisOrigem(std::move(origens));
  a.TerminaisDestino(std::move(destinos));
  a.TipoModalMDFe(Enumeradores::TipoModalMDFe::Aquaviario);
  WSMDFe::Empresa3 emitente;  // the company of Dominio.ObjetosDeValor
  emitente.CNPJ("98765432000199");
  a.TransportadoraEmitente(std::move(emitente));
  // False is also what an untouched flag could be taken for; setting it makes the member
  // specified, so it is written and survives the reading back.
  a.UsarDadosCTe(false);
  WSCargas::Viagem2 viagem;
  viagem.Descricao("Viagem 12N");
  a.Viagem(std::move(viagem));

  const std::string xml = Escreve(a, "MDFeAquaviario");
  EXPECT_EQ(xml, Fixture("mdfe-aquaviario.xml"));
  const WSMDFe::MDFeAquaviario2 lido(Le(xml, WSMDFe::MDFeAquaviario2::TipoXml()));
  EXPECT_EQ(Escreve(lido, "MDFeAquaviario"), xml);
  EXPECT_EQ(lido.TerminaisDestino().size(), 2u);
  EXPECT_TRUE(lido.UsarDadosCTe_Specified());
  // This flag was never set above, so it is absent from the text and still unspecified after
  // reading, in contrast with the one before it.
  EXPECT_FALSE(lido.UsarSeguroCTe_Specified());
}

// Three bindings: the defaults, the default address with its description, and a given address on
// the caller's own transport.
TEST(WSMDFe, BindingKeepsAGivenTransportAndRecordsTheDescription) {
  // Removed first, because an inherited value would take the place of the built-in host in the two
  // checks that follow.
  unsetenv("TALVO_HOST_PLATAFORMA_FRETES");
  const std::string host = WSCargas::kHostPadrao;
  {
    const auto p = WSMDFe::GetIMDFe();
    EXPECT_EQ(p->Transporte().settings().url, host + "/SGT.WebService/MDFe.svc");
    EXPECT_TRUE(p->Transporte().settings().service.empty());
  }
  {
    const auto p = WSMDFe::GetIMDFe(true);
    EXPECT_EQ(p->Transporte().settings().wsdlLocation, host + "/SGT.WebService/MDFe.svc?wsdl");
    EXPECT_EQ(p->Transporte().settings().service, "MDFe");
    EXPECT_EQ(p->Transporte().settings().port, "BasicHttpBinding_IMDFe");
  }
  auto t = std::make_shared<net::SoapClient>(net::SoapSettings{});
  // No operation is called on this proxy; the path is just a value that must still be there after
  // the binding.
  t->settings().caFile = "/tmp/ac.pem";
  int chamadas = 0;
  t->writeHeaders = [&](pugi::xml_node) { ++chamadas; };
  const auto p = WSMDFe::GetIMDFe(false, "https://api.example.com.br/MDFe.svc", t);
  // The same object, not an equal one, so settings the caller changes on `t` later also reach the
  // proxy.
  EXPECT_EQ(&p->Transporte(), t.get());
  EXPECT_EQ(t->settings().url, "https://api.example.com.br/MDFe.svc");
  EXPECT_EQ(t->settings().caFile, "/tmp/ac.pem");
  ASSERT_TRUE(t->writeHeaders);
  t->writeHeaders(pugi::xml_node());
  // Exactly one: the binding did not call the writer itself, and the call just made reached the
  // caller's function.
  EXPECT_EQ(chamadas, 1);
}

}  // namespace
