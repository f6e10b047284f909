// The NF-e and CT-e services against the fake platform: the upload of an NF-e
// file and its tie to a load, the CT-e of a load page by page, one wire form
// for a contract two modules name differently, and the bindings.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdlib>

#include "freight/clients/NamespacesWCF.h"
#include "freight/clients/WSCTe.h"
#include "freight/clients/WSCargas.h"
#include "freight/clients/WSNFe.h"
#include "freight/tests/FakePlataforma.h"
#include "freight/tests/PlataformaDocumentos.h"

using namespace freight::clients;
using freight::testing::CargaFalsa;
using freight::testing::CTeFalso;
using freight::testing::DocumentosFalsos;
using freight::testing::FakePlataforma;

namespace {

// The fake's own certificate serves as the CA file, and ten seconds bound a call that gets no
// answer. A new client is built on each call, so two proxies share no settings; what links their
// calls is the state the fake keeps.
std::shared_ptr<net::SoapClient> Transporte(FakePlataforma& f) {
  auto t = std::make_shared<net::SoapClient>(net::SoapSettings{});
  t->settings().caFile = f.Certificado();
  t->settings().totalTimeoutMs = 10000;
  return t;
}

// The false asks for a binding without a service description: the address is used as given, and
// the service and port names stay empty, as the bindings test checks.
std::unique_ptr<WSNFe::INFe> ProxyNFe(FakePlataforma& f) {
  return WSNFe::GetINFe(false, f.Endereco() + "/SGT.WebService/NFe.svc", Transporte(f));
}
std::unique_ptr<WSCTe::ICTe> ProxyCTe(FakePlataforma& f) {
  return WSCTe::GetICTe(false, f.Endereco() + "/SGT.WebService/CTe.svc", Transporte(f));
}

// Drops a prefix, so "a:Objeto" gives "Objeto" and a name without a colon comes back whole. The
// view points into the caller's text and must not outlive the document that owns it.
std::string_view Local(const char* nome) {
  std::string_view n(nome);
  const auto p = n.find(':');
  return p == std::string_view::npos ? n : n.substr(p + 1);
}

// The element of that local name under `n` (depth first).
pugi::xml_node Busca(pugi::xml_node n, std::string_view local) {
  // The node `n` itself is not tested. A child that matches wins over its own descendants, and a
  // child's whole subtree is searched before its next sibling, so with repeated names the first in
  // document order is returned.
  for (pugi::xml_node c : n.children()) {
    if (c.type() != pugi::node_element) continue;
    if (Local(c.name()) == local) return c;
    if (pugi::xml_node x = Busca(c, local)) return x;
  }
  // A miss gives an empty node, which tests false and has no children, so lookups can be chained
  // and the failure shows in the expectation that follows.
  return {};
}

// Text and comment nodes are left out, so the sizes the tests check count elements alone. An empty
// node gives an empty list.
std::vector<pugi::xml_node> Filhos(pugi::xml_node n) {
  std::vector<pugi::xml_node> v;
  for (pugi::xml_node c : n.children())
    if (c.type() == pugi::node_element) v.push_back(c);
  return v;
}

// The namespace an element's name is in, and the default its children see.
std::string NamespaceDe(pugi::xml_node e, bool padrao = false) {
  // For "b:string" the attribute sought is "xmlns:b"; for a name without a prefix it is "xmlns".
  // With `padrao` set the prefix is ignored and the default namespace in force at the element is
  // returned instead.
  const std::string nome = e.name();
  const auto p = nome.find(':');
  const std::string atributo = (p == std::string::npos || padrao) ? "xmlns" : "xmlns:" + nome.substr(0, p);
  // The walk starts at the element itself and goes up, so the nearest declaration wins, as XML
  // scoping requires. If no ancestor declares the name, the result is an empty string.
  for (pugi::xml_node n = e; n; n = n.parent())
    if (pugi::xml_attribute a = n.attribute(atributo.c_str())) return a.value();
  return {};
}

// Raw format adds no indentation, so two subtrees can be compared as strings. Prefixes and
// declarations inside the subtree count in that comparison; declarations on an ancestor do not
// appear.
std::string Texto(pugi::xml_node n) {
  std::ostringstream s;
  n.print(s, "", pugi::format_raw);
  return s.str();
}

// The CT-e are numbered 101 to 103, each with another situation and its own first order (90002,
// 90003, 90004), so a reply that mixes up or repeats items fails a comparison. The PDF text holds
// a zero byte, hence its explicit length: without it the string would end after the first nine
// bytes.
CargaFalsa CargaDeTresCTe() {
  CargaFalsa c{.protocolo = 90001, .pedido = 90002, .ctes = {}};
  const char* situacoes[] = {"Autorizada", "Cancelada", "AnuladoGerencialmente"};
  for (int i = 0; i < 3; ++i)
    c.ctes.push_back({.chave = "3526123456789000019157001000000" + std::to_string(101 + i) + "1000000" + std::to_string(i),
                      .numero = 101 + i,
                      .serie = 1,
                      .emissao = "30/12/2026 10:0" + std::to_string(i) + ":00",
                      .situacao = situacoes[i],
                      .pedidos = {90002 + i, 91000},
                      .xml = "<cteProc versao=\"4.00\"><CTe><infCte Id=\"CTe" + std::to_string(i) + "\"/></CTe></cteProc>",
                      .pdf = std::string("%PDF-1.4\n\x00\xff\x10 CT-e ", 17) + std::to_string(101 + i)});
  return c;
}

// Covers one upload from the caller's bytes to the fake's store and back to the token, then the
// refusal of an empty one.
TEST(WSNFe, EnviarArquivoXMLNFeSendsTheBytesAsTheStreamBodyAndReadsTheToken) {
  FakePlataforma f;
  DocumentosFalsos docs;
  docs.Instala(f);
  // What the exchange sends: the stored XML as UTF-16 code units, little-endian, no byte-order mark.
  const std::u16string xml = u"<nfeProc><NFe><emit><xNome>Frigorífico Ação</xNome></emit></NFe></nfeProc>";
  net::contract::Bytes arquivo;
  // Low byte first: '<' becomes 3C 00 and 'í' becomes ED 00. The zero bytes matter to the test,
  // since a path that treated the file as C text would cut it at the second byte.
  for (char16_t c : xml) arquivo.data += {static_cast<char>(c & 0xff), static_cast<char>(c >> 8)};

  const auto r = ProxyNFe(f)->EnviarArquivoXMLNFe(arquivo);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->CodigoMensagem(), 200);
  EXPECT_EQ(r->Objeto(), "TK-NFE-1");
  ASSERT_EQ(docs.Arquivos().size(), 1u);
  // The request carries Base64, so equality here covers both directions: the client's encoding and
  // the fake's decoding give back the same bytes.
  EXPECT_EQ(docs.Arquivos()[0], arquivo.data);

  // A copy taken before the empty upload further down, which is why it holds a single request.
  const auto pedidos = f.Pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].soapAction, DocumentosFalsos::kAcaoEnviarNFe);
  EXPECT_EQ(pedidos[0].path, "/SGT.WebService/NFe.svc");
  pugi::xml_document d;
  ASSERT_TRUE(d.load_string(pedidos[0].body.c_str()));
  const pugi::xml_node op = Busca(d, "EnviarArquivoXMLNFe");
  ASSERT_TRUE(op);
  EXPECT_EQ(NamespaceDe(op), kNamespaceServico);
  const auto filhos = Filhos(op);
  ASSERT_EQ(filhos.size(), 1u);
  EXPECT_EQ(Local(filhos[0].name()), "arquivo");
  // Two different lookups on one element: the first resolves the namespace of its own name, the
  // next the default that unprefixed content inside it would take.
  EXPECT_EQ(NamespaceDe(filhos[0]), kNamespaceServico);
  EXPECT_EQ(NamespaceDe(filhos[0], true), kNamespaceMensagem);
  EXPECT_FALSE(filhos[0].attribute("xsi:nil"));
  EXPECT_EQ(std::string(filhos[0].text().get()), freight::testing::Base64(arquivo.data));

  // An empty file is the service's refusal, an ordinary reply.
  const auto vazio = ProxyNFe(f)->EnviarArquivoXMLNFe(net::contract::Bytes{});
  ASSERT_TRUE(vazio);
  EXPECT_EQ(vazio->CodigoMensagem(), 300);
  EXPECT_FALSE(vazio->Status());
  EXPECT_TRUE(vazio->Objeto().empty());
  // The refused upload is not stored, so the count stays at the one file sent before.
  EXPECT_EQ(docs.Arquivos().size(), 1u);
}

// Runs one accepted tie and three refused ones through the same proxy, then inspects what the fake
// recorded and how the accepted request looked on the wire.
TEST(WSNFe, IntegrarNotasFiscaisWritesTheProtocolsAndEveryTokenAsSet) {
  FakePlataforma f;
  DocumentosFalsos docs;
  docs.Instala(f);
  docs.Carga({.protocolo = 90001, .pedido = 90002, .ctes = {}});
  auto nfe = ProxyNFe(f);
  // Tokens are numbered in the order of the uploads. Both have to exist before the cases below,
  // which name them literally.
  ASSERT_EQ(nfe->EnviarArquivoXMLNFe({"<nfeProc/>"})->Objeto(), "TK-NFE-1");
  ASSERT_EQ(nfe->EnviarArquivoXMLNFe({"<nfeProc>2</nfeProc>"})->Objeto(), "TK-NFE-2");

  // The first row is right in every column. Each other row changes one thing, the order (777), the
  // load (5) or the second token (TK-X), so a 300 can be put down to that one value.
  struct Caso {
    int carga, pedido;
    const char* token;
    int codigo;
  } casos[] = {{90001, 90002, "TK-NFE-2", 200}, {90001, 777, "TK-NFE-2", 300}, {5, 90002, "TK-NFE-2", 300}, {90001, 90002, "TK-X", 300}};
  for (const Caso& c : casos) {
    WSNFe::Protocolos4 protocolo;
    protocolo.protocoloIntegracaoCarga(c.carga);
    protocolo.protocoloIntegracaoPedido(c.pedido);
    // The second token is given no type on purpose: that is what later shows an unset member
    // staying off the wire.
    std::vector<WSNFe::TokenNF2> tokens(2);
    tokens[0].Token("TK-NFE-1");
    tokens[0].TipoNotaFiscalIntegrada(Enumeradores::TipoNotaFiscalIntegrada::Faturamento);  // the first value
    tokens[1].Token(c.token);
    const auto r = nfe->IntegrarNotasFiscais(protocolo, tokens);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->CodigoMensagem(), c.codigo) << c.carga << " " << c.pedido << " " << c.token << ": " << r->Mensagem();
    EXPECT_EQ(r->Objeto(), c.codigo == 200);
    // Arguments stay the caller's.
    EXPECT_EQ(protocolo.protocoloIntegracaoCarga(), c.carga);
    EXPECT_EQ(tokens[1].Token(), c.token);
  }
  // Four calls, one entry: the three refused cases leave nothing behind.
  ASSERT_EQ(docs.Integracoes().size(), 1u);
  EXPECT_EQ(docs.Integracoes()[0].tokens, (std::vector<std::string>{"TK-NFE-1", "TK-NFE-2"}));
  // The empty second type stands for an element that was absent from the request, not for a value
  // sent as empty.
  EXPECT_EQ(docs.Integracoes()[0].tipos, (std::vector<std::string>{"Faturamento", ""}));

  const auto pedidos = f.Pedidos();
  pugi::xml_document d;
  // Index 2 is the first integration request, since the two uploads took 0 and 1.
  ASSERT_TRUE(d.load_string(pedidos[2].body.c_str()));
  EXPECT_EQ(pedidos[2].soapAction, DocumentosFalsos::kAcaoIntegrarNotas);
  const pugi::xml_node op = Busca(d, "IntegrarNotasFiscais");
  const auto filhos = Filhos(op);
  ASSERT_EQ(filhos.size(), 2u);
  EXPECT_EQ(Local(filhos[0].name()), "protocolo");
  EXPECT_EQ(NamespaceDe(filhos[0], true), NamespaceContrato("Dominio.ObjetosDeValor.WebService.Carga"));
  EXPECT_EQ(Local(filhos[1].name()), "TokensXMLNotasFiscais");
  EXPECT_EQ(NamespaceDe(filhos[1], true), NamespaceContrato("Dominio.ObjetosDeValor.Embarcador.NFe"));
  const auto itens = Filhos(filhos[1]);
  ASSERT_EQ(itens.size(), 2u);
  std::vector<std::string> primeiro, segundo;
  // The setters ran with Token first, yet the type is expected first: the order on the wire does
  // not follow the order of the calls.
  for (pugi::xml_node c : Filhos(itens[0])) primeiro.emplace_back(Local(c.name()));
  for (pugi::xml_node c : Filhos(itens[1])) segundo.emplace_back(Local(c.name()));
  EXPECT_EQ(Local(itens[0].name()), "TokenNF");
  EXPECT_EQ(NamespaceDe(itens[0]), NamespaceContrato("Dominio.ObjetosDeValor.Embarcador.NFe"));
  // Set, so written, although "Faturamento" is the first value; AverbacaoNF was never set.
  EXPECT_EQ(primeiro, (std::vector<std::string>{"TipoNotaFiscalIntegrada", "Token"}));
  EXPECT_EQ(segundo, (std::vector<std::string>{"Token"}));
}

TEST(WSCTe, BuscarCTesPorCargaReadsAPageOfCTeWithTheirDocuments) {
  FakePlataforma f;
  DocumentosFalsos docs;
  docs.Instala(f);
  // The same object fills the fake and later serves as the expected values, so the two cannot
  // drift apart.
  const CargaFalsa carga = CargaDeTresCTe();
  docs.Carga(carga);
  auto cte = ProxyCTe(f);

  // Start 0 and limit 2 over three CT-e give 101 and 102, while the total stays 3: it counts the
  // load, not the page.
  const auto r = cte->BuscarCTesPorCarga(90001, Enumeradores::TipoDocumentoRetorno::Todos, 0, 2);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->CodigoMensagem(), 200);
  ASSERT_TRUE(r->Objeto());
  EXPECT_EQ(r->Objeto().NumeroTotalDeRegistro(), 3);
  const std::vector<WSCTe::CTe4> itens = r->Objeto().Itens();
  // A fatal check, because itens[0] and itens[1] are indexed after the loop.
  ASSERT_EQ(itens.size(), 2u);
  for (size_t i = 0; i < itens.size(); ++i) {
    const CTeFalso& e = carga.ctes[i];
    EXPECT_EQ(itens[i].Chave(), e.chave);
    EXPECT_EQ(itens[i].Numero(), e.numero);
    EXPECT_EQ(itens[i].Serie(), 1);
    EXPECT_EQ(itens[i].DataEmissao(), e.emissao);
    EXPECT_EQ(itens[i].ProtocolosDePedidos(), e.pedidos);
    EXPECT_EQ(itens[i].XML(), e.xml);
    std::string pdf;
    // The PDF comes as Base64 text and is decoded before the comparison; the XML comes as plain
    // text and is compared directly.
    ASSERT_TRUE(freight::testing::DeBase64(itens[i].PDF(), pdf));
    EXPECT_EQ(pdf, e.pdf);
  }
  EXPECT_EQ(itens[0].SituacaoCTeSefaz(), Enumeradores::SituacaoCTeSefaz::Autorizada);
  EXPECT_EQ(itens[1].SituacaoCTeSefaz(), Enumeradores::SituacaoCTeSefaz::Cancelada);

  // The next page: the third alone, its last situation value; without documents asked, none come.
  const auto resto = cte->BuscarCTesPorCarga(90001, Enumeradores::TipoDocumentoRetorno::Nenhum, 2, 2);
  ASSERT_TRUE(resto && resto->Objeto());
  const auto terceiro = resto->Objeto().Itens();
  ASSERT_EQ(terceiro.size(), 1u);
  EXPECT_EQ(terceiro[0].Numero(), 103);
  EXPECT_EQ(terceiro[0].SituacaoCTeSefaz(), Enumeradores::SituacaoCTeSefaz::AnuladoGerencialmente);
  EXPECT_TRUE(terceiro[0].XML().empty());
  EXPECT_TRUE(terceiro[0].PDF_Specified());  // nil: read as set, empty
  EXPECT_TRUE(terceiro[0].PDF().empty());
  EXPECT_EQ(resto->Objeto().NumeroTotalDeRegistro(), 3);

  // A load the platform does not know: its refusal, no page.
  const auto desconhecida = cte->BuscarCTesPorCarga(5, Enumeradores::TipoDocumentoRetorno::Todos, 0, 10);
  // The reply itself exists even when the service refuses; the refusal is in its code, and the
  // missing page is an Objeto that tests false.
  ASSERT_TRUE(desconhecida);
  EXPECT_EQ(desconhecida->CodigoMensagem(), 300);
  EXPECT_FALSE(desconhecida->Objeto());

  // The request: wrapper in the service namespace, the plain ints untagged, the enumeration by its name.
  const auto pedidos = f.Pedidos();
  ASSERT_EQ(pedidos.size(), 3u);
  EXPECT_EQ(pedidos[0].soapAction, DocumentosFalsos::kAcaoCTesPorCarga);
  EXPECT_EQ(pedidos[0].path, "/SGT.WebService/CTe.svc");
  pugi::xml_document d;
  ASSERT_TRUE(d.load_string(pedidos[0].body.c_str()));
  std::vector<std::string> nomes, valores;
  // If the wrapper were missing, the loop would not run and the comparison of names below would
  // fail on an empty list.
  for (pugi::xml_node c : Filhos(Busca(d, "BuscarCTesPorCarga"))) {
    nomes.emplace_back(Local(c.name()));
    valores.emplace_back(c.text().get());
    EXPECT_FALSE(c.attribute("xsi:nil"));
    EXPECT_EQ(NamespaceDe(c), kNamespaceServico);
  }
  EXPECT_EQ(nomes, (std::vector<std::string>{"protocoloIntegracaoCarga", "tipoDocumentoRetorno", "inicio", "limite"}));
  EXPECT_EQ(valores, (std::vector<std::string>{"90001", "Todos", "0", "2"}));
}

// Drives both modules with canned replies, then compares the requests they sent. The replies
// matter little here, apart from the empty one.
TEST(WSDocumentos, OneContractTwoModulesNameDifferentlyGoesOnTheWireAlike) {
  FakePlataforma f;
  const std::string ok = "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto>true</a:Objeto>";
  f.Responde("http://tempuri.org/INFe/ConfirmarRecebimentoCargaAguardandoNotasFiscais",
             {.body = FakePlataforma::Envelope("ConfirmarRecebimentoCargaAguardandoNotasFiscais", ok)});
  f.Responde("http://tempuri.org/ICTe/BuscarCTes", {.body = FakePlataforma::Envelope("BuscarCTes", "")});
  f.Responde("http://tempuri.org/INFe/RemoverNotaFiscal", {.body = FakePlataforma::Envelope("RemoverNotaFiscal", ok)});
  f.Responde("http://tempuri.org/INFe/InformarDadosContabeisNotaFiscal",
             {.body = FakePlataforma::Envelope("InformarDadosContabeisNotaFiscal", ok)});

  WSNFe::Protocolos4 nfe;
  WSCTe::Protocolos2 cte;
  // The braced list needs one pointer type for both elements, so this loop compiles only while the
  // two module names denote the same type.
  for (auto* p : {&nfe, &cte}) {
    p->protocoloIntegracaoCarga(90001);
    p->protocoloIntegracaoPedido(90002);
  }
  // The order of the four calls fixes the indexes used below: 0 for the confirmation, 1 for the
  // CT-e query, 2 for the removal, 3 for the accounting data.
  ASSERT_TRUE(ProxyNFe(f)->ConfirmarRecebimentoCargaAguardandoNotasFiscais(nfe));
  const auto vazia = ProxyCTe(f)->BuscarCTes(cte, Enumeradores::TipoDocumentoRetorno::XML, 0, 10);
  ASSERT_TRUE(vazia);  // an empty result element: a reply with nothing set
  EXPECT_FALSE(vazia->CodigoMensagem_Specified());
  EXPECT_FALSE(vazia->Objeto());

  // NotaFiscal3 of the NF-e module is "NotaFiscal" of WebService.Carga; its NotaFiscal4, of Embarcador.NFe.
  WSNFe::NotaFiscal3 removida;
  removida.Chave("35261212345678000191550010000001011000000001");
  ASSERT_TRUE(ProxyNFe(f)->RemoverNotaFiscal(removida));
  std::vector<WSNFe::NotaFiscal4> contabeis(1);
  contabeis[0].Chave("35261212345678000191550010000001021000000002");
  ASSERT_TRUE(ProxyNFe(f)->InformarDadosContabeisNotaFiscal(contabeis));

  const auto pedidos = f.Pedidos();
  ASSERT_EQ(pedidos.size(), 4u);
  pugi::xml_document a, b, c, e;
  ASSERT_TRUE(a.load_string(pedidos[0].body.c_str()) && b.load_string(pedidos[1].body.c_str()) &&
              c.load_string(pedidos[2].body.c_str()) && e.load_string(pedidos[3].body.c_str()));
  const std::string deNFe = Texto(Busca(a, "protocolo")), deCTe = Texto(Busca(b, "protocolo"));
  EXPECT_EQ(deNFe, deCTe);
  // Guards the equality above: if neither request had a "protocolo", both texts would be empty and
  // still equal.
  EXPECT_NE(deNFe.find(">90001<"), std::string::npos) << deNFe;
  EXPECT_EQ(NamespaceDe(Busca(c, "notaFiscal"), true), NamespaceContrato("Dominio.ObjetosDeValor.WebService.Carga"));
  const pugi::xml_node lista = Busca(e, "notasFiscais");
  EXPECT_EQ(NamespaceDe(lista, true), NamespaceContrato("Dominio.ObjetosDeValor.Embarcador.NFe"));
  ASSERT_EQ(Filhos(lista).size(), 1u);
  EXPECT_EQ(Local(Filhos(lista)[0].name()), "NotaFiscal");
}

TEST(WSDocumentos, ASubRecordMadeByAnotherModuleFitsOnlyWhereItsContractGoes) {
  // The cargo module's Averbacao2 is the NF-e module's too: one contract.
  WSNFe::TokenNF2 token;
  WSCargas::Averbacao2 averbacao;
  averbacao.NumeroApolice("123");
  // The sub-record is moved into the token, so from here it is read through the token and not
  // through `averbacao`.
  EXPECT_NO_THROW(token.AverbacaoNF(std::move(averbacao)));
  EXPECT_EQ(token.AverbacaoNF().NumeroApolice(), "123");
  // Another contract does not fit, whatever module made it.
  WSNFe::TokenNF2 outro;
  // The member is named by a string here, so the mismatch of contracts is found at run time and
  // reported as a ContractError.
  EXPECT_THROW(outro.record().Set("AverbacaoNF", WSCargas::Pessoa2().release()), net::contract::ContractError);
  // The failed Set leaves the member unset, so the element would not be written later.
  EXPECT_FALSE(outro.AverbacaoNF_Specified());
}

TEST(WSDocumentos, BindingsOfTheNFeAndCTeServices) {
  // The variable replaces the built-in host, as the end of this test shows, so a value inherited
  // from the environment would break the rows that expect kHostPadrao.
  unsetenv("TALVO_HOST_PLATAFORMA_FRETES");
  const std::string host = WSCargas::kHostPadrao;
  auto dado = std::make_shared<net::SoapClient>(net::SoapSettings{});
  // An old address and an unusual timeout, so the rows can tell what a binding overwrites (the
  // address) from what it must keep (the timeout and the header writer).
  dado->settings().url = "https://antigo.invalid";
  dado->settings().totalTimeoutMs = 1234;
  bool cabecalho = false;
  dado->writeHeaders = [&](pugi::xml_node) { cabecalho = true; };
  // The first four fields are the input; the last four are the expected settings: url,
  // wsdlLocation, service and port. In the last row an address ending in "?wsdl" is split: calls
  // go to it without the suffix, and the description keeps the full form.
  struct Caso {
    const char* servico;
    bool wsdl;
    std::string endereco;
    std::shared_ptr<net::SoapClient> transporte;
    std::string url, local, nome, porta;
  } casos[] = {
      {"NFe", false, "", nullptr, host + "/SGT.WebService/NFe.svc", "", "", ""},
      {"NFe", true, "", nullptr, host + "/SGT.WebService/NFe.svc", host + "/SGT.WebService/NFe.svc?wsdl", "NFe", "BasicHttpBinding_INFe"},
      {"CTe", false, "", nullptr, host + "/SGT.WebService/CTe.svc", "", "", ""},
      {"CTe", true, "", nullptr, host + "/SGT.WebService/CTe.svc", host + "/SGT.WebService/CTe.svc?wsdl", "CTe", "BasicHttpBinding_ICTe"},
      {"NFe", false, "https://api.example.com.br/NFe.svc", dado, "https://api.example.com.br/NFe.svc", "", "", ""},
      {"CTe", true, "https://api.example.com.br/CTe.svc?wsdl", dado, "https://api.example.com.br/CTe.svc",
       "https://api.example.com.br/CTe.svc?wsdl", "CTe", "BasicHttpBinding_ICTe"},
  };
  for (const Caso& c : casos) {
    const bool nfe = std::string(c.servico) == "NFe";
    // One of the two pointers is null in each round, so the reference below goes through the one
    // that was made. Both are locals of the loop body and keep the proxy alive while its transport
    // is checked.
    const auto pn = nfe ? WSNFe::GetINFe(c.wsdl, c.endereco, c.transporte) : nullptr;
    const auto pc = nfe ? nullptr : WSCTe::GetICTe(c.wsdl, c.endereco, c.transporte);
    net::SoapClient& t = nfe ? pn->Transporte() : pc->Transporte();
    const std::string onde = std::string(c.servico) + (c.wsdl ? " wsdl " : " ") + c.endereco;
    EXPECT_EQ(t.settings().url, c.url) << onde;
    EXPECT_EQ(t.settings().wsdlLocation, c.local) << onde;
    EXPECT_EQ(t.settings().service, c.nome) << onde;
    EXPECT_EQ(t.settings().port, c.porta) << onde;
    if (c.transporte) {
      // Compares addresses, not contents: the binding must use the caller's own client, not a
      // copy.
      EXPECT_EQ(&t, c.transporte.get()) << onde;
      EXPECT_EQ(t.settings().totalTimeoutMs, 1234) << onde;
      ASSERT_TRUE(t.writeHeaders) << onde;
    }
  }
  // Calling the function through `dado` shows that the caller's own writer is still in place after
  // two bindings. It ignores its argument, so an empty node will do.
  dado->writeHeaders(pugi::xml_node());
  EXPECT_TRUE(cabecalho);
  // The deployment's host for the built-in address.
  setenv("TALVO_HOST_PLATAFORMA_FRETES", "https://fretes.example.com.br/", 1);
  // The variable's value ends in a slash and the path begins with one; the expected address has a
  // single slash between them.
  EXPECT_EQ(WSCTe::GetICTe()->Transporte().settings().url, "https://fretes.example.com.br/SGT.WebService/CTe.svc");
  // The environment belongs to the whole process, so the variable is removed again for the tests
  // that run after this one.
  unsetenv("TALVO_HOST_PLATAFORMA_FRETES");
}

}  // namespace
