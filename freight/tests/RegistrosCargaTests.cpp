// The load records on the wire: which members are written, in which order,
// the booking records' required members, one XML name in two namespaces,
// nested trailers, and a long protocol.
#include <gtest/gtest.h>

#include <fstream>

#include "freight/clients/NamespacesWCF.h"
#include "freight/clients/WSCargas.h"

using namespace freight::clients;
using namespace freight::clients::WSCargas;

namespace {

// Collects printed XML in a string. pugixml may hand over its output in several chunks, so write
// appends and never replaces.
struct Texto : pugi::xml_writer {
  std::string s;
  void write(const void* data, size_t size) override { s.append(static_cast<const char*>(data), size); }
};

// Each of these two namespaces has its own Pedido record and ArrayOfPedido array, so the lookups
// below need the namespace as well as the name.
const std::string kNsCarga = NamespaceContrato("Dominio.ObjetosDeValor.WebService.Carga");
const std::string kNsResumo = NamespaceContrato("Dominio.ObjetosDeValor.WebService.Carga.Resumo");

// Writes a record as the element `elemento` of namespace `ns` into `d`, and returns that element.
template <class H>
pugi::xml_node Escreve(pugi::xml_document& d, H registro, const char* elemento, const std::string& ns) {
  // The serializer writes a member of a record, so the top-level record is described here as if it
  // were one.
  net::contract::Member m;
  m.element = elemento;
  m.kind = net::contract::Kind::Record;
  m.record = &H::TipoXml();
  pugi::xml_node raiz = d.append_child("raiz");
  // The namespaces are declared on a wrapper element. The record below it inherits them, and its
  // own printed text stays free of these declarations.
  raiz.append_attribute("xmlns") = ns.c_str();
  raiz.append_attribute("xmlns:xsi") = net::kXsiNamespace;
  // The record gives up its value here, which is why it is taken by parameter value and callers
  // move theirs in. The node returned below is a handle into d and is valid only while d lives.
  const net::contract::Value v = registro.release();
  net::contract::WriteElement(raiz, ns, ns, m, v);
  return raiz.first_child();
}

// Names come back as written, prefix included, and in document order, so one comparison checks
// presence, order and prefix together.
std::vector<std::string> Filhos(pugi::xml_node e) {
  std::vector<std::string> v;
  for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) v.push_back(c.name());
  return v;
}

// Raw format adds no indentation or line breaks, so two trees can be compared as strings. Printing
// starts at e, so the wrapper made by Escreve is not part of the text.
std::string Xml(pugi::xml_node e) {
  Texto t;
  e.print(t, "", pugi::format_raw);
  return t.s;
}

// Covers both sides of the rule for ordinary records: a member appears once it has been assigned,
// whatever its value, and is absent otherwise.
TEST(RegistrosCarga, OnlyWhatWasAssignedIsWrittenAndDefaultsOnceSetAreWritten) {
  {
    CargaIntegracao2 c;
    c.NumeroCarga("CG-0042");
    Filial4 f;
    f.CodigoIntegracao("01");
    c.Filial(std::move(f));
    pugi::xml_document d;
    const pugi::xml_node e = Escreve(d, std::move(c), "CargaIntegracao", kNsCarga);
    // Filial was assigned second yet is expected first: the order comes from the record's
    // description, not from the calls.
    EXPECT_EQ(Filhos(e), (std::vector<std::string>{"q:Filial", "NumeroCarga"})) << Xml(e);
    EXPECT_EQ(std::string(e.child("NumeroCarga").text().get()), "CG-0042");
    // Pins the size of the contract, so a member added or lost makes the test fail even if no
    // other check touches it.
    EXPECT_EQ(CargaIntegracao2::TipoXml().members.size(), 269u);
  }
  // A vehicle's members set to their type's default are written all the same.
  struct Caso {
    const char* elemento;
    const char* texto;
  } casos[] = {{"Ativo", "false"}, {"CapacidadeKG", "0"}, {"Placa", ""}, {"TipoCarroceria", "NaoAplicavel"}};
  Veiculo4 v;
  v.Ativo(false);
  v.CapacidadeKG(0);
  v.Placa("");
  v.TipoCarroceria(Enumeradores::TipoCarroceria::NaoAplicavel);
  pugi::xml_document d;
  const pugi::xml_node e = Escreve(d, std::move(v), "Veiculo", NamespaceContrato("Dominio.ObjetosDeValor.Embarcador.Frota"));
  // The count catches an element that should not be there; the loop below then checks the expected
  // ones by name.
  EXPECT_EQ(Filhos(e).size(), std::size(casos)) << Xml(e);
  for (const Caso& c : casos) {
    // The text of a missing element also reads as "", so without this check the empty Placa would
    // pass even if it had not been written.
    ASSERT_TRUE(e.child(c.elemento)) << c.elemento << " in " << Xml(e);
    EXPECT_EQ(std::string(e.child(c.elemento).text().get()), c.texto) << c.elemento;
  }
  // Never set: none of them.
  pugi::xml_document vazio;
  EXPECT_TRUE(Filhos(Escreve(vazio, Veiculo4(), "Veiculo", kNsCarga)).empty());
}

// Booking records differ from the load record above: members never assigned are written too,
// integers as 0 and records as nil, and the order is not alphabetical, as
// ProtocolReferenceIntegration comes before ClientReference.
TEST(RegistrosCarga, BookingRecordsWriteEveryMemberInTheirOwnOrder) {
  pugi::xml_document d;
  const pugi::xml_node e = Escreve(d, Booking2(), "Booking", kNsCarga);
  EXPECT_EQ(Filhos(e), (std::vector<std::string>{"ProtocolReferenceIntegration", "ClientReference", "Reference",
                                                 "ModeOfTransport", "TypeOfTransport", "Status", "Portage", "Container"}))
      << Xml(e);
  EXPECT_EQ(std::string(e.child("ModeOfTransport").text().get()), "0");
  EXPECT_EQ(std::string(e.child("TypeOfTransport").text().get()), "0");
  for (const char* sub : {"Status", "Portage", "Container"})
    EXPECT_EQ(std::string(e.child(sub).attribute("xsi:nil").value()), "true") << sub;

  // Nested: an unassigned date-time is nil, an int 0, the order is the listed one.
  Booking2 b;
  b.Reference("REF-7");
  BookingStatus2 s;
  // An empty record is still an assigned one: StatusMaritme is written with its five members,
  // while StatusAir, never set, goes out as a nil element.
  s.StatusMaritme(BookingStatusMaritme2());
  b.Status(std::move(s));
  BookingContainer2 c;
  c.ContainerDetails(BookingContainerDetails2());
  b.Container(std::move(c));
  pugi::xml_document d2;
  const pugi::xml_node e2 = Escreve(d2, std::move(b), "Booking", kNsCarga);
  EXPECT_EQ(std::string(e2.child("Reference").text().get()), "REF-7");
  const pugi::xml_node status = e2.child("Status");
  // The order checked here is also what members[1] relies on in the next test, where StatusMaritme
  // is taken by its position.
  EXPECT_EQ(Filhos(status), (std::vector<std::string>{"ShipmentStatus", "StatusMaritme", "StatusAir"}));
  EXPECT_EQ(std::string(status.child("ShipmentStatus").text().get()), "0");
  EXPECT_EQ(Filhos(status.child("StatusMaritme")),
            (std::vector<std::string>{"StatusCode", "StatusDateTime", "UTCTimeDifference", "StatusLocation", "StatusRemarks"}));
  EXPECT_EQ(std::string(status.child("StatusMaritme").child("StatusDateTime").attribute("xsi:nil").value()), "true");
  EXPECT_EQ(std::string(status.child("StatusAir").attribute("xsi:nil").value()), "true");
  const pugi::xml_node det = e2.child("Container").child("ContainerDetails");
  EXPECT_EQ(Filhos(det), (std::vector<std::string>{"EmptyGate", "TerminalName", "ContainerAtCY", "ContainerNumber",
                                                   "SealNumber", "EmptyGateInDestination"}));
  EXPECT_EQ(std::string(det.child("EmptyGate").attribute("xsi:nil").value()), "true");

  // Read back: the members are there with their values, the order kept on a second write.
  Booking2 lido(net::contract::ReadRecord(e2, Booking2::TipoXml()));
  EXPECT_EQ(lido.Reference(), "REF-7");
  // Never assigned in b, but written as 0, so the reader finds a value. Portage went out as nil
  // and comes back as not set, while Status comes back present.
  EXPECT_EQ(lido.ModeOfTransport(), 0);
  EXPECT_TRUE(lido.Status());
  EXPECT_FALSE(lido.Portage());
}

TEST(RegistrosCarga, LongProtocolAndMisspelledNamesTravelAsTheServiceSpellsThem) {
  CargaIntegracao2 c;
  // Needs more than 32 bits, whose unsigned limit is 4294967295, so narrowing at any step of the
  // write or the read would change the digits.
  c.ProtocoloCotacao(9876543210123LL);
  c.ExecaoCab(true);
  pugi::xml_document d;
  const pugi::xml_node e = Escreve(d, std::move(c), "CargaIntegracao", kNsCarga);
  EXPECT_EQ(std::string(e.child("ProtocoloCotacao").text().get()), "9876543210123");
  CargaIntegracao2 lido(net::contract::ReadRecord(e, CargaIntegracao2::TipoXml()));
  EXPECT_EQ(lido.ProtocoloCotacao(), 9876543210123LL);
  EXPECT_TRUE(lido.ExecaoCab());

  // Each row pairs a record type with an element name that must be among its members. The odd
  // spellings are the names on the wire: correcting one in the contract would make its row fail.
  struct Caso {
    const net::contract::RecordType& tipo;
    const char* elemento;
  } casos[] = {
      {BookingPortageRoutingInformation2::TipoXml(), "PortOfoadingLocation"},
      {BookingPortageRoutingInformation2::TipoXml(), "PortOfDischargLocation"},
      {NavioViagem2::TipoXml(), "DataDeadLCarga"},
      {DadosTransporteMaritimo2::TipoXml(), "SegundaDataDeadLineDraf"},
      {Pedido7::TipoXml(), "ExecaoCap"},
      {PedidoAgrupamento2::TipoXml(), "NotasFiscal"},
      {Protocolos4::TipoXml(), "protocoloIntegracaoCarga"},
      {Protocolos4::TipoXml(), "protocoloIntegracaoPedido"},
      {FreteRota2::TipoXml(), "rotaSemFrete"},
  };
  for (const Caso& k : casos) {
    const auto& m = k.tipo.members;
    EXPECT_TRUE(std::any_of(m.begin(), m.end(), [&](const auto& x) { return x.element == k.elemento; }))
        << k.tipo.xmlName << "." << k.elemento;
  }
  // Upper-case initials sort first: the lower-case member comes last.
  EXPECT_EQ(Motorista6::TipoXml().members.back().element, "tipoMotorista");
  // The misspelling is checked on the nested record's own XML name too, not just on the member
  // that holds it.
  EXPECT_EQ(BookingStatus2::TipoXml().members[1].record->xmlName, "BookingStatusMaritme");
  const auto& sub = SubareaCliente2::TipoXml().members;
  const auto codigo = std::find_if(sub.begin(), sub.end(), [](const auto& x) { return x.element == "CodigoCliente"; });
  // Stops the test here if the member is missing, because the next line dereferences the iterator.
  ASSERT_NE(codigo, sub.end());
  EXPECT_EQ(codigo->kind, net::contract::Kind::Double);
}

// Reads two documents that look alike but differ in namespace, then checks the type lookup, then
// writes a record back. A mix-up of the two Pedido classes would show in any of the three.
TEST(RegistrosCarga, OneXmlNameInTwoNamespacesReadsIntoItsOwnClass) {
  // The order holds two arrays, CTe with two Documento items and NFSe with one. Since the items
  // share a name, only the parent element tells where each belongs.
  const std::string resumo = R"(<Objeto xmlns="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Resumo">
      <NumeroCarga>CG-9</NumeroCarga>
      <Pedidos><Pedido>
        <CTe><Documento><ChaveCTe>3526</ChaveCTe><Status>Autorizado</Status></Documento>
             <Documento><ChaveCTe>3527</ChaveCTe></Documento></CTe>
        <NFSe><Documento><Mensagem>NFS-e emitida</Mensagem></Documento></NFSe>
        <NumeroPedidoEmbarcador>PE-1</NumeroPedidoEmbarcador><Protocolo>77</Protocolo>
      </Pedido></Pedidos>
      <Protocolo>501</Protocolo><Situacao>Encerrada</Situacao></Objeto>)";
  const std::string carga = R"(<Objeto xmlns="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga">
      <NumeroCarga>CG-9</NumeroCarga>
      <Pedidos><Pedido><NumeroPedidoEmbarcador>PE-1</NumeroPedidoEmbarcador><Protocolo>77</Protocolo></Pedido></Pedidos>
      <Protocolo>501</Protocolo></Objeto>)";
  pugi::xml_document a, b;
  ASSERT_TRUE(a.load_string(resumo.c_str()));
  ASSERT_TRUE(b.load_string(carga.c_str()));
  Carga3 r(net::contract::ReadRecord(a.first_child(), Carga3::TipoXml()));
  Carga4 c(net::contract::ReadRecord(b.first_child(), Carga4::TipoXml()));
  EXPECT_EQ(r.Situacao(), "Encerrada");
  EXPECT_EQ(c.Protocolo(), 501);
  ASSERT_EQ(r.Pedidos().size(), 1u);
  ASSERT_EQ(c.Pedidos().size(), 1u);
  // The lists are kept in variables because p6 and p7 below are references into them and must
  // remain valid for the rest of the test.
  const auto p6s = r.Pedidos();
  const auto p7s = c.Pedidos();
  const Pedido6& p6 = p6s[0];
  const Pedido7& p7 = p7s[0];
  EXPECT_EQ(p6.Protocolo(), 77);
  EXPECT_EQ(p7.NumeroPedidoEmbarcador(), "PE-1");
  // Two arrays of one record, items of one name, each into its own member.
  ASSERT_EQ(p6.CTe().size(), 2u);
  ASSERT_EQ(p6.NFSe().size(), 1u);
  EXPECT_EQ(p6.CTe()[1].ChaveCTe(), "3527");
  EXPECT_EQ(p6.NFSe()[0].Mensagem(), "NFS-e emitida");
  // Compares addresses, not contents: the lookup has to return the very type object the class
  // uses.
  EXPECT_EQ(&Pedido6::TipoXml(), Tipos().FindRecord(kNsResumo, "Pedido"));
  EXPECT_EQ(&Pedido7::TipoXml(), Tipos().FindRecord(kNsCarga, "Pedido"));
  // The XML name is the same in both namespaces, so the class name is what shows that each lookup
  // found a different array type.
  EXPECT_EQ(Tipos().FindArray(kNsResumo, "ArrayOfPedido")->className, "ArrayOfPedido3");
  EXPECT_EQ(Tipos().FindArray(kNsCarga, "ArrayOfPedido")->className, "ArrayOfPedido");
  const auto ns = [](const char* n) { return NamespaceContrato(std::string("Dominio.ObjetosDeValor.Embarcador.") + n); };
  EXPECT_EQ(Tipos().FindRecord(ns("Carga.MontagemCarga"), "BlocoCarregamento")->className, "BlocoCarregamento3");
  EXPECT_EQ(Tipos().FindRecord(ns("Carga"), "BlocoCarregamento")->className, "BlocoCarregamento4");

  // Written, each carries its own namespace: the summary's orders are not the load's.
  Carga3 w;
  Pedido6 p;
  Documento2 doc;
  doc.ChaveCTe("3526");
  // Filled with push_back and a move, because an initializer list would copy its items. The same
  // pattern serves the orders below and the vehicles in the next test.
  std::vector<Documento2> cte;
  cte.push_back(std::move(doc));
  p.CTe(std::move(cte));
  std::vector<Pedido6> pedidos;
  pedidos.push_back(std::move(p));
  w.Pedidos(std::move(pedidos));
  pugi::xml_document d;
  const pugi::xml_node e = Escreve(d, std::move(w), "Carga", kNsResumo);
  // The full text is compared, so it also shows that nothing unassigned slipped in and that no
  // nested element needed a prefix or a declaration of its own.
  EXPECT_EQ(Xml(e), "<Carga><Pedidos><Pedido><CTe><Documento><ChaveCTe>3526</ChaveCTe></Documento></CTe></Pedido>"
                    "</Pedidos></Carga>");
}

// Trailers have the same type as the tractor, so the record is recursive. The test builds two
// levels, writes them, reads them back and then checks who owns a trailer.
TEST(RegistrosCarga, TrailersHoldTrailersAndAreTheTractorsOwn) {
  auto veiculo = [](const std::string& placa) {
    Veiculo4 v;
    v.Placa(placa);
    return v;
  };
  Veiculo4 cavalo = veiculo("ABC1D23");
  Veiculo4 r1 = veiculo("REB0001");
  std::vector<Veiculo4> doR1;
  doR1.push_back(veiculo("REB0003"));
  // r1 receives its own trailer before it is moved into the tractor's list; after that move r1 no
  // longer stands for the trailer.
  r1.Reboques(std::move(doR1));
  std::vector<Veiculo4> reboques;
  reboques.push_back(std::move(r1));
  reboques.push_back(veiculo("REB0002"));
  cavalo.Reboques(std::move(reboques));
  ASSERT_EQ(cavalo.Reboques().size(), 2u);
  EXPECT_EQ(cavalo.Reboques()[0].Reboques()[0].Placa(), "REB0003");

  pugi::xml_document d;
  const pugi::xml_node e = Escreve(d, std::move(cavalo), "Veiculo", NamespaceContrato("Dominio.ObjetosDeValor.Embarcador.Frota"));
  // The list is written as one Reboques element whose items are named after the record type,
  // Veiculo. A trailer without trailers has no Reboques element.
  EXPECT_EQ(Xml(e), "<Veiculo><Placa>ABC1D23</Placa><Reboques><Veiculo><Placa>REB0001</Placa><Reboques><Veiculo>"
                    "<Placa>REB0003</Placa></Veiculo></Reboques></Veiculo><Veiculo><Placa>REB0002</Placa></Veiculo>"
                    "</Reboques></Veiculo>");
  Veiculo4 lido(net::contract::ReadRecord(e, Veiculo4::TipoXml()));
  ASSERT_EQ(lido.Reboques().size(), 2u);
  EXPECT_EQ(lido.Reboques()[1].Placa(), "REB0002");
  EXPECT_EQ(lido.Reboques()[0].Reboques()[0].Placa(), "REB0003");
  // A trailer's view cannot be handed to another record: it stays the tractor's.
  Veiculo4 outro;
  std::vector<Veiculo4> roubado;
  auto vistas = lido.Reboques();
  // Moving the view into another list does not detach the trailer from lido, so the assignment
  // below must throw.
  roubado.push_back(std::move(vistas[0]));
  EXPECT_THROW(outro.Reboques(std::move(roubado)), net::contract::ContractError);
}

}  // namespace

namespace golden {

// Builds an address in which only street, city and IBGE code vary. What these golden functions set
// must agree with the fixture carga-integracao.xml, so a value changed here has to be changed
// there as well.
WSCargas::Endereco2 Endereco(const char* rua, const char* cidade, int ibge) {
  WSCargas::Endereco2 e;
  e.Bairro("Distrito Industrial");
  e.CEP("79100000");
  Localidade2 l;
  l.Descricao(cidade);
  l.IBGE(ibge);
  e.Cidade(std::move(l));
  e.InscricaoEstadual("283456789");
  e.Logradouro(rua);
  e.Numero("1200");
  return e;
}

// Sender and recipient both come from here, so they share the street and the person type and
// differ in tax number, name and city.
Pessoa2 Pessoa(const char* cnpj, const char* nome, const char* cidade, int ibge) {
  Pessoa2 p;
  p.CPFCNPJ(cnpj);
  p.RazaoSocial(nome);
  p.TipoPessoa(Enumeradores::TipoPessoa::Juridica);
  p.Endereco(Endereco("Rodovia BR-163 km 10", cidade, ibge));
  return p;
}

// Code and description are fixed for tractors and trailers alike; only the type member tells their
// models apart.
ModeloVeicular2 Modelo(Enumeradores::TipoModeloVeicularCarga t) {
  ModeloVeicular2 m;
  m.CodigoIntegracao("CARRETA");
  m.Descricao("Carreta frigorífica");
  m.TipoModeloVeicular(t);
  return m;
}

Veiculo4 Veiculo(const char* placa, Enumeradores::TipoVeiculo tipo) {
  Veiculo4 v;
  v.Ativo(true);
  v.CapacidadeKG(27000);
  // The model type follows from the vehicle type: Tracao gives a Tracao model, and every other
  // value gives Reboque.
  v.ModeloVeicular(Modelo(tipo == Enumeradores::TipoVeiculo::Tracao ? Enumeradores::TipoModeloVeicularCarga::Tracao
                                                                     : Enumeradores::TipoModeloVeicularCarga::Reboque));
  v.Placa(placa);
  v.TipoCarroceria(Enumeradores::TipoCarroceria::FechadaBau);
  v.TipoVeiculo(tipo);
  v.UF("MS");
  return v;
}

// The setters may run in any order, since the writer follows the record's own. Lists are built
// complete before they are moved into the load.
CargaIntegracao2 Carga() {
  CargaIntegracao2 c;
  c.Destinatario(Pessoa("12345678000190", "Supermercado Campo Verde Ltda", "Campo Grande", 5002704));
  Filial4 f;
  f.CodigoIntegracao("01");
  c.Filial(std::move(f));
  c.ModeloVeicular(Modelo(Enumeradores::TipoModeloVeicularCarga::Tracao));
  Motorista6 m;
  m.CPF("12345678909");
  std::vector<Motorista6> ms;
  ms.push_back(std::move(m));
  c.Motoristas(std::move(ms));
  c.NumeroCarga("62");
  // The second argument is the number of decimal places: 1250125 with 3 is 1250.125. Being a
  // scaled integer, it has no binary rounding that could alter the text compared with the fixture.
  c.PesoBruto(net::contract::Decimal::FromScaled(1250125, 3));
  c.PesoLiquido(net::contract::Decimal::FromScaled(1200005, 3));
  std::vector<Produto3> ps;
  for (int i = 0; i < 2; ++i) {
    Produto3 p;
    p.CodigoProduto(std::to_string(101 + i));
    p.DescricaoProduto(i ? "Dianteiro bovino" : "Traseiro bovino");
    // Gives 600.025 for the first product and 600.026 for the second, so a swap of the two would
    // show in the weights too.
    p.PesoUnitario(net::contract::Decimal::FromScaled(600025 + i, 3));
    p.ProdutoLotes({});
    p.Quantidade(net::contract::Decimal::FromScaled(1, 0));
    p.UnidadeMedida("KG");
    ps.push_back(std::move(p));
  }
  c.Produtos(std::move(ps));
  c.Remetente(Pessoa("98765432000110", "Frigorífico Três Lagoas Ltda", "Três Lagoas", 5008305));
  c.TipoPagamento(Enumeradores::TipoPagamento::Pago);
  c.TipoTomador(Enumeradores::TipoTomador::Remetente);
  Empresa3 e;
  e.CNPJ("11222333000181");
  e.Endereco(Endereco("Avenida dos Transportes", "Dourados", 5003702));
  e.RazaoSocial("Transportes Pantanal Ltda");
  c.TransportadoraEmitente(std::move(e));
  Veiculo4 cavalo = Veiculo("ABC1D23", Enumeradores::TipoVeiculo::Tracao);
  std::vector<Veiculo4> rs;
  rs.push_back(Veiculo("REB0A01", Enumeradores::TipoVeiculo::Reboque));
  rs.push_back(Veiculo("REB0A02", Enumeradores::TipoVeiculo::Reboque));
  cavalo.Reboques(std::move(rs));
  c.Veiculo(std::move(cavalo));
  return c;
}

}  // namespace golden

// Checks a realistic load in three steps: the written form equals the fixture, a reading keeps an
// exact decimal, and writing what was read gives the same text again.
TEST(RegistrosCarga, AFilledLoadMatchesTheGoldenRequestAndReadsBackEqual) {
  pugi::xml_document d;
  const pugi::xml_node e = Escreve(d, golden::Carga(), "cargaIntegracao", kNsCarga);
  std::ifstream in(std::string(FREIGHT_FIXTURES) + "/carga-integracao.xml");
  // Ends the test when the fixture cannot be opened, before an empty document could be taken for
  // the expected one.
  ASSERT_TRUE(in);
  pugi::xml_document g;
  ASSERT_TRUE(g.load(in));
  // pugixml drops whitespace-only text when parsing by default, so the fixture may be indented.
  // Element order, attributes and values still have to match exactly.
  EXPECT_EQ(Xml(e), Xml(g.document_element()));  // both raw, one line: canonical
  CargaIntegracao2 lido(net::contract::ReadRecord(e, CargaIntegracao2::TipoXml()));
  EXPECT_EQ(lido.PesoBruto()->text(), "1250.125");
  pugi::xml_document d2;
  // Compares the second writing with the first, so a member lost or changed in reading shows up
  // even without a check of its own. lido is moved from here and must not be used afterwards.
  EXPECT_EQ(Xml(Escreve(d2, std::move(lido), "cargaIntegracao", kNsCarga)), Xml(e));
}
