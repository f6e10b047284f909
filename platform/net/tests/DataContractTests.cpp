// The table-driven writer and reader of data-contract records on a small
// description of their own: records of two namespaces, an array of records in
// a third, arrays of text, enumerations with underscores, accents and values
// that differ only in letter case, and a record of required members.
#include <gtest/gtest.h>

#include <functional>

#include "platform/net/DataContract.h"
#include "platform/net/Soap.h"

using namespace net::contract;

namespace {

const std::string kRaiz = "http://schemas.datacontract.org/2004/07/";
const std::string kEnum = kRaiz + "Dominio.Enumeradores";
const std::string kEnumEmb = kRaiz + "Dominio.ObjetosDeValor.Embarcador.Enumeradores";
const std::string kPessoas = kRaiz + "Dominio.ObjetosDeValor.Embarcador.Pessoas";
const std::string kCarga = kRaiz + "Dominio.ObjetosDeValor.WebService.Carga";
const std::string kSgt = kRaiz + "SGT.WebService";
const std::string kArrays = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";

Registry& Tipos() {
  static Registry* r = [] {
    auto* g = new Registry;
    g->AddEnum({kEnum, "TipoPagamento", {"Pago", "A_Pagar", "Outros"}});
    g->AddEnum({kEnum, "UnidadeMedida", {"M3", "KG", "TON", "UN", "LT", "MMBTU", "M3_ST"}});
    g->AddEnum({kEnum, "OpcaoSimNao", {"Nao", "Sim", "Todos"}});
    g->AddEnum({kEnumEmb, "TipoContaBanco", {"Nenhum", "Corrente", "Poupança", "Salario"}});
    g->AddEnum({kEnumEmb, "ParametroRateioFormula", {"todos", "peso", "distancia"}});
    g->AddArray({.ns = kArrays, .xmlName = "ArrayOfstring", .className = "ArrayOfstring", .itemKind = Kind::Text,
                 .itemElement = "string"});
    g->AddArray({.ns = kPessoas, .xmlName = "ArrayOfPessoa", .className = "ArrayOfPessoa", .itemKind = Kind::Record,
                 .itemTypeNamespace = kPessoas, .itemTypeName = "Pessoa", .itemElement = "Pessoa"});
    g->AddRecord({.ns = kPessoas, .xmlName = "Endereco", .className = "Endereco2", .twinClass = "Endereco",
                  .members = {{.element = "Bairro"}, {.element = "Numero", .kind = Kind::Int}}});
    g->AddRecord({.ns = kPessoas,
                  .xmlName = "Pessoa",
                  .className = "Pessoa2",
                  .twinClass = "Pessoa",
                  .members = {
                      {.element = "Ativo", .kind = Kind::Boolean},
                      {.element = "Codigo", .kind = Kind::Long},
                      {.element = "Conta", .kind = Kind::Enum, .typeNamespace = kEnumEmb, .typeName = "TipoContaBanco"},
                      {.element = "Endereco", .kind = Kind::Record, .nillable = true, .typeNamespace = kPessoas,
                       .typeName = "Endereco"},
                      {.element = "Nome", .nillable = true},
                      {.element = "Opcao", .kind = Kind::Enum, .typeNamespace = kEnum, .typeName = "OpcaoSimNao"},
                      {.element = "Pagamento", .kind = Kind::Enum, .typeNamespace = kEnum, .typeName = "TipoPagamento"},
                      {.element = "Rateio", .kind = Kind::Enum, .typeNamespace = kEnumEmb,
                       .typeName = "ParametroRateioFormula"},
                      {.element = "Telefones", .kind = Kind::Array, .nillable = true, .typeNamespace = kArrays,
                       .typeName = "ArrayOfstring", .itemElement = "string"},
                      {.element = "Unidade", .kind = Kind::Enum, .typeNamespace = kEnum, .typeName = "UnidadeMedida"},
                      {.element = "Valor", .kind = Kind::Decimal, .nillable = true},
                  }});
    g->AddRecord({.ns = kCarga,
                  .xmlName = "Carga",
                  .className = "Carga3",
                  .twinClass = "Carga2",
                  .members = {{.element = "Numero"},
                              {.element = "Pessoas", .kind = Kind::Array, .nillable = true, .typeNamespace = kPessoas,
                               .typeName = "ArrayOfPessoa", .itemElement = "Pessoa"},
                              {.element = "Remetente", .kind = Kind::Record, .nillable = true, .typeNamespace = kPessoas,
                               .typeName = "Pessoa"}}});
    // Members without flags, written whether assigned or not.
    g->AddRecord({.ns = kCarga,
                  .xmlName = "Booking",
                  .className = "Booking2",
                  .members = {{.element = "Navio", .optional = false},
                              {.element = "Quantidade", .kind = Kind::Int, .optional = false},
                              {.element = "Chegada", .kind = Kind::DateTime, .optional = false, .nillable = true},
                              {.element = "Porto", .kind = Kind::Record, .optional = false, .nillable = true,
                               .typeNamespace = kPessoas, .typeName = "Endereco"}}});
    g->AddRecord({.ns = kSgt,
                  .xmlName = "RetornoOfboolean",
                  .className = "RetornoOfboolean2",
                  .twinClass = "RetornoOfboolean",
                  .members = {{.element = "CodigoMensagem", .kind = Kind::Int},
                              {.element = "DataRetorno"},
                              {.element = "Mensagem"},
                              {.element = "Objeto", .kind = Kind::Boolean},
                              {.element = "Status", .kind = Kind::Boolean}}});
    g->Resolve();
    return g;
  }();
  return *r;
}

const RecordType& Tipo(const std::string& ns, const char* nome) { return *Tipos().FindRecord(ns, nome); }

struct Escritor : pugi::xml_writer {
  std::string texto;
  void write(const void* data, size_t size) override { texto.append(static_cast<const char*>(data), size); }
};

std::string Texto(pugi::xml_node n) {
  Escritor w;
  n.print(w, "", pugi::format_raw);
  return w.texto;
}

// The record written as the element "r" of a parent that declares the
// instance namespace and has the record's namespace as its default.
std::string Escreve(const Record& r) {
  pugi::xml_document d;
  pugi::xml_node p = d.append_child("p");
  p.append_attribute("xmlns:xsi") = net::kXsiNamespace;
  const Member m{.element = "r", .kind = Kind::Record, .record = &r.type()};
  // The writer takes a value; lend it the caller's record and take it back.
  Value dono = std::unique_ptr<Record>(const_cast<Record*>(&r));
  try {
    WriteElement(p, r.type().ns, r.type().ns, m, dono);
  } catch (...) {
    std::get<std::unique_ptr<Record>>(dono).release();
    throw;
  }
  std::get<std::unique_ptr<Record>>(dono).release();
  return Texto(p.first_child());
}

std::unique_ptr<Record> Pessoa() { return std::make_unique<Record>(Tipo(kPessoas, "Pessoa")); }
EnumValue Enum(const std::string& ns, const char* tipo, const char* valor) {
  const int i = Tipos().FindEnum(ns, tipo)->Find(valor);
  EXPECT_GE(i, 0) << valor;
  return EnumValue{i};
}

TEST(DataContract, WriterTable) {
  struct Caso {
    const char* nome;
    std::function<std::unique_ptr<Record>()> registro;
    std::string xml;
  } casos[] = {
      {"never assigned: no children, though the fields hold 0, false and empty text", [] { return Pessoa(); }, "<r/>"},
      {"empty text assigned: empty element; 0 and false assigned: written",
       [] {
         auto p = Pessoa();
         p->Set("Nome", std::string());
         p->Set("Ativo", false);
         p->Set("Codigo", std::int64_t{0});
         return p;
       },
       "<r><Ativo>false</Ativo><Codigo>0</Codigo><Nome/></r>"},
      {"empty sub-record and empty decimal: nil",
       [] {
         auto p = Pessoa();
         p->Set("Endereco", std::unique_ptr<Record>());
         p->Set("Valor", Value{});
         return p;
       },
       "<r><Endereco xsi:nil=\"true\"/><Valor xsi:nil=\"true\"/></r>"},
      {"a long past 32 bits, decimal 1.005, int 0 in a sub-record",
       [] {
         auto p = Pessoa();
         p->Set("Codigo", std::int64_t{9007199254740993});
         p->Set("Valor", Decimal::FromValue(1.005, 3));
         auto e = std::make_unique<Record>(Tipo(kPessoas, "Endereco"));
         e->Set("Numero", std::int32_t{0});
         p->Set("Endereco", std::move(e));
         return p;
       },
       "<r><Codigo>9007199254740993</Codigo><Endereco><Numero>0</Numero></Endereco><Valor>1.005</Valor></r>"},
      {"enumerations by value name: underscores, accents, letter case",
       [] {
         auto p = Pessoa();
         p->Set("Conta", Enum(kEnumEmb, "TipoContaBanco", "Poupança"));
         p->Set("Opcao", Enum(kEnum, "OpcaoSimNao", "Todos"));
         p->Set("Pagamento", Enum(kEnum, "TipoPagamento", "A_Pagar"));
         p->Set("Rateio", Enum(kEnumEmb, "ParametroRateioFormula", "todos"));
         p->Set("Unidade", Enum(kEnum, "UnidadeMedida", "M3_ST"));
         return p;
       },
       "<r><Conta>Poupança</Conta><Opcao>Todos</Opcao><Pagamento>A_Pagar</Pagamento><Rateio>todos</Rateio>"
       "<Unidade>M3_ST</Unidade></r>"},
      {"text array: items in the arrays namespace; an assigned empty array: empty element",
       [] {
         auto p = Pessoa();
         auto a = std::make_unique<Array>();
         a->items.emplace_back(std::string("67 3333-0001"));
         a->items.emplace_back(std::string());
         p->Set("Telefones", std::move(a));
         return p;
       },
       "<r><q:Telefones xmlns:q=\"" + kPessoas + "\" xmlns=\"" + kArrays +
           "\"><string>67 3333-0001</string><string/></q:Telefones></r>"},
      {"required members written unassigned",
       [] { return std::make_unique<Record>(Tipo(kCarga, "Booking")); },
       "<r><Navio/><Quantidade>0</Quantidade><Chegada xsi:nil=\"true\"/><Porto xsi:nil=\"true\"/></r>"},
  };
  for (const Caso& c : casos) {
    auto r = c.registro();
    EXPECT_EQ(Escreve(*r), c.xml) << c.nome;
  }

  // Three items by their item name in the array type's namespace, their
  // members there too; the record's own members stay in its namespace.
  Record carga(Tipo(kCarga, "Carga"));
  carga.Set("Numero", std::string("C-1"));
  auto pessoas = std::make_unique<Array>();
  for (const char* n : {"Ana", "Bia", "Caio"}) {
    auto p = Pessoa();
    p->Set("Nome", std::string(n));
    pessoas->items.emplace_back(std::move(p));
  }
  carga.Set("Pessoas", std::move(pessoas));
  carga.Set("Remetente", std::unique_ptr<Record>());
  EXPECT_EQ(Escreve(carga), "<r><Numero>C-1</Numero><q:Pessoas xmlns:q=\"" + kCarga + "\" xmlns=\"" + kPessoas +
                                "\"><Pessoa><Nome>Ana</Nome></Pessoa><Pessoa><Nome>Bia</Nome></Pessoa><Pessoa><Nome>Caio"
                                "</Nome></Pessoa></q:Pessoas><Remetente xsi:nil=\"true\"/></r>");
}

TEST(DataContract, DecimalsAreExactAndNeverGoThroughABinaryExpansion) {
  EXPECT_EQ(Decimal::FromValue(1.005, 3).text(), "1.005");
  EXPECT_EQ(Decimal::FromValue(2.675, 2).text(), "2.68");
  EXPECT_EQ(Decimal::FromValue(0.1, 2).text(), "0.10");
  EXPECT_EQ(Decimal::FromScaled(1005, 3).text(), "1.005");
  EXPECT_EQ(Decimal::FromScaled(-5, 3).text(), "-0.005");
  EXPECT_EQ(Decimal::FromScaled(INT64_MIN, 2).text(), "-92233720368547758.08");
  EXPECT_EQ(Decimal::Parse("12345678901234567890.123456789")->text(), "12345678901234567890.123456789");
  for (const char* mau : {"", "1,5", "1.2.3", "1e3", "-", ".", "NaN", "12a"}) EXPECT_FALSE(Decimal::Parse(mau)) << mau;
  for (const char* bom : {"+3", ".5", "-0.0", " 7 "}) EXPECT_TRUE(Decimal::Parse(bom)) << bom;
}

// A reply record as servers send it: other prefixes, the default namespace
// declared again, CR LF between elements, accents.
std::string Resposta(const std::string& corpo) {
  return "<Res xmlns:a=\"" + kPessoas + "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n" + corpo +
         "\r\n</Res>";
}

std::unique_ptr<Record> LePessoa(const std::string& corpo) {
  pugi::xml_document d;
  EXPECT_TRUE(d.load_string(Resposta(corpo).c_str())) << corpo;
  return ReadRecord(d.document_element(), Tipo(kPessoas, "Pessoa"));
}

TEST(DataContract, ReaderTable) {
  // Absent optional members leave their flags clear; present ones are set.
  auto p = LePessoa("<a:Codigo>4294967296123</a:Codigo>\r\n<a:Nome>José Açaí</a:Nome>");
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->Specified("Codigo"));
  EXPECT_EQ(std::get<std::int64_t>(p->Get("Codigo")), 4294967296123);
  EXPECT_EQ(std::get<std::string>(p->Get("Nome")), "José Açaí");
  EXPECT_FALSE(p->Specified("Ativo"));
  EXPECT_FALSE(p->Specified("Endereco"));

  // A nil sub-record gives no object; unknown elements are ignored; items are
  // found whatever their prefix; enumerations and decimals read back exactly.
  p = LePessoa("<a:Endereco i:nil=\"true\"/><a:Novidade><a:Nome>x</a:Nome></a:Novidade>"
               "<a:Conta>Poupança</a:Conta><a:Rateio>todos</a:Rateio><a:Opcao>Todos</a:Opcao>"
               "<a:Telefones xmlns:b=\"" + kArrays + "\"><b:string>1</b:string><string xmlns=\"" + kArrays +
               "\">2</string><c:string xmlns:c=\"urn:outro\">3</c:string><b:int>4</b:int></a:Telefones>"
               "<a:Valor> 1.005 </a:Valor><Pagamento xmlns=\"" + kPessoas + "\">A_Pagar</Pagamento>");
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->Specified("Endereco"));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(p->Get("Endereco")));
  EXPECT_FALSE(p->Specified("Nome"));  // only the unknown element's child is called so
  EXPECT_EQ(std::get<EnumValue>(p->Get("Conta")).index, 2);
  EXPECT_EQ(std::get<EnumValue>(p->Get("Rateio")).index, 0);
  EXPECT_EQ(std::get<EnumValue>(p->Get("Opcao")).index, 2);
  EXPECT_EQ(std::get<EnumValue>(p->Get("Pagamento")).index, 1);
  EXPECT_EQ(std::get<Decimal>(p->Get("Valor")).text(), "1.005");
  const auto& tel = std::get<std::unique_ptr<Array>>(p->Get("Telefones"))->items;
  ASSERT_EQ(tel.size(), 3u);
  EXPECT_EQ(std::get<std::string>(tel[2]), "3");

  // A nil or absent result gives no object and no error.
  pugi::xml_document d;
  ASSERT_TRUE(d.load_string("<R xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"/>"));
  EXPECT_EQ(ReadRecord(d.document_element(), Tipo(kSgt, "RetornoOfboolean")), nullptr);
  EXPECT_EQ(ReadRecord(pugi::xml_node(), Tipo(kSgt, "RetornoOfboolean")), nullptr);

  // A reply without Objeto: the flag stays clear, and nothing reads as true.
  ASSERT_TRUE(d.load_string(("<R xmlns:a=\"" + kSgt + "\"><a:CodigoMensagem>200</a:CodigoMensagem>"
                             "<a:Mensagem>Carga fechada.</a:Mensagem><a:Status>true</a:Status></R>")
                                .c_str()));
  auto ret = ReadRecord(d.document_element(), Tipo(kSgt, "RetornoOfboolean"));
  ASSERT_TRUE(ret);
  EXPECT_FALSE(ret->Specified("Objeto"));
  EXPECT_FALSE(std::holds_alternative<bool>(ret->Get("Objeto")));
  EXPECT_EQ(std::get<std::int32_t>(ret->Get("CodigoMensagem")), 200);
}

TEST(DataContract, AValueThatDoesNotReadFailsNamingTheElement) {
  struct Caso {
    std::string corpo;
    std::string mensagem;
  } casos[] = {
      {"<a:Codigo>12x</a:Codigo>", "O elemento Res/Codigo da resposta traz um número inválido: \"12x\"."},
      {"<a:Codigo>99999999999999999999</a:Codigo>",
       "O elemento Res/Codigo da resposta traz um número inválido: \"99999999999999999999\"."},
      {"<a:Endereco><a:Numero>3,5</a:Numero></a:Endereco>",
       "O elemento Res/Endereco/Numero da resposta traz um número inválido: \"3,5\"."},
      {"<a:Conta>Poupanca</a:Conta>",
       "O elemento Res/Conta da resposta traz um valor desconhecido de TipoContaBanco: \"Poupanca\"."},
      {"<a:Rateio>Todos</a:Rateio>",
       "O elemento Res/Rateio da resposta traz um valor desconhecido de ParametroRateioFormula: \"Todos\"."},
      {"<a:Valor>1.005e0</a:Valor>", "O elemento Res/Valor da resposta traz um número decimal inválido: \"1.005e0\"."},
      {"<a:Ativo>sim</a:Ativo>", "O elemento Res/Ativo da resposta traz um valor lógico inválido: \"sim\"."},
  };
  for (const Caso& c : casos) {
    try {
      LePessoa(c.corpo);
      ADD_FAILURE() << c.corpo;
    } catch (const ContractError& e) {
      EXPECT_EQ(std::string(e.what()), c.mensagem);
    }
  }
}

TEST(DataContract, WrittenRecordsReadBackAsTheyWere) {
  auto p = Pessoa();
  p->Set("Codigo", std::int64_t{-9223372036854775807 - 1});
  p->Set("Conta", Enum(kEnumEmb, "TipoContaBanco", "Poupança"));
  p->Set("Unidade", Enum(kEnum, "UnidadeMedida", "M3_ST"));
  p->Set("Pagamento", Enum(kEnum, "TipoPagamento", "A_Pagar"));
  p->Set("Valor", Decimal::FromScaled(1005, 3));
  p->Set("Nome", std::string("Frigorífico São João"));
  pugi::xml_document d;
  ASSERT_TRUE(d.load_string(Escreve(*p).c_str()));
  auto q = ReadRecord(d.document_element(), p->type());
  ASSERT_TRUE(q);
  for (size_t i = 0; i < p->type().members.size(); ++i) {
    EXPECT_EQ(p->Specified(i), q->Specified(i)) << p->type().members[i].element;
    if (p->type().members[i].kind != Kind::Record && p->type().members[i].kind != Kind::Array) {
      EXPECT_TRUE(p->Get(i) == q->Get(i)) << p->type().members[i].element;
    }
  }
}

TEST(DataContract, ParametersAreWrittenUnderTheWrapperAndDescriptionsResolve) {
  const std::string servico = "http://tempuri.org/";
  Member protocolo{.element = "protocoloIntegracaoCarga", .kind = Kind::Int};
  Member motivo{.element = "motivoDoCancelamento", .nillable = true};
  Member remetente{.element = "remetente", .kind = Kind::Record, .nillable = true, .typeNamespace = kPessoas,
                   .typeName = "Pessoa"};
  Tipos().Resolve(remetente);
  const Value v1 = std::int32_t{77}, v2 = std::string("Pedido em duplicidade"), v3 = Pessoa();
  net::SoapClient c(net::SoapSettings{});
  net::SoapOperation op{servico, "SolicitarCancelamentoDaCarga", servico + "ICargas/SolicitarCancelamentoDaCarga",
                        [&](pugi::xml_node o) {
                          WriteParameters(o, servico, {{protocolo, &v1}, {motivo, &v2}, {remetente, &v3}});
                        }};
  const std::string texto = c.BuildRequest(op);
  EXPECT_NE(texto.find("<SOAP-ENV:Body><SolicitarCancelamentoDaCarga xmlns=\"http://tempuri.org/\">"
                       "<protocoloIntegracaoCarga>77</protocoloIntegracaoCarga><motivoDoCancelamento>Pedido em "
                       "duplicidade</motivoDoCancelamento><q:remetente xmlns:q=\"http://tempuri.org/\" xmlns=\"" +
                       kPessoas + "\"/></SolicitarCancelamentoDaCarga></SOAP-ENV:Body>"),
            std::string::npos)
      << texto;

  Registry r;
  r.AddRecord({.ns = kCarga, .xmlName = "X", .members = {{.element = "Y", .kind = Kind::Record,
                                                           .typeNamespace = kCarga, .typeName = "Z"}}});
  try {
    r.Resolve();
    FAIL() << "sem erro";
  } catch (const ContractError& e) {
    EXPECT_EQ(std::string(e.what()), "O registro Z de " + kCarga + " (elemento Y) não está registrado.");
  }
  EXPECT_TRUE(Tipos().HasGlobalElement(kPessoas, "Pessoa"));
  EXPECT_FALSE(Tipos().HasGlobalElement(kCarga, "Pessoa"));
  EXPECT_THROW(Pessoa()->Set("Nome", std::int32_t{1}), ContractError);
  EXPECT_THROW(Pessoa()->Set("Inexistente", std::string()), ContractError);
}

}  // namespace

namespace {

// A service whose schema leaves its elements unqualified, with a list written
// as repeated elements.
TEST(DataContract, UnqualifiedMembersAndItemsRepeatedWithoutAWrapper) {
  const std::string ns = "http://servico.exemplo/";
  Registry r;
  r.AddRecord({.ns = ns, .xmlName = "par", .members = {{.element = "key"}, {.element = "value"}}, .unqualified = true});
  r.AddArray({.ns = ns, .xmlName = "pares", .itemKind = Kind::Record, .itemTypeNamespace = ns, .itemTypeName = "par",
              .itemElement = "item"});
  r.AddRecord({.ns = ns,
               .xmlName = "pedido",
               .members = {{.element = "context"},
                           {.element = "fields", .kind = Kind::Array, .nillable = true, .typeNamespace = ns,
                            .typeName = "pares", .repeated = true}},
               .unqualified = true});
  r.Resolve();
  auto pedido = std::make_unique<Record>(*r.FindRecord(ns, "pedido"));
  pedido->Set("context", std::string("Busca"));
  auto lista = std::make_unique<Array>();
  for (const char* k : {"a", "b"}) {
    auto p = std::make_unique<Record>(*r.FindRecord(ns, "par"));
    p->Set("key", std::string(k));
    p->Set("value", std::string("v") + k);
    lista->items.emplace_back(std::move(p));
  }
  pedido->Set("fields", std::move(lista));
  Member arg0{.element = "arg0", .kind = Kind::Record, .typeNamespace = ns, .typeName = "pedido"};
  r.Resolve(arg0);
  const Value v = std::move(pedido);
  net::SoapClient c(net::SoapSettings{});
  net::SoapOperation op{ns, "execute", "", [&](pugi::xml_node o) { WriteElement(o, ns, {}, arg0, v); }};
  const std::string texto = c.BuildRequest(op);
  EXPECT_NE(texto.find("<execute xmlns=\"" + ns + "\"><arg0 xmlns=\"\"><context>Busca</context><fields><key>a</key><value>va</value></fields>"
                       "<fields><key>b</key><value>vb</value></fields></arg0></execute>"),
            std::string::npos)
      << texto;

  // The reply's repeated elements read back as one list, in their order; an empty reply as no list.
  pugi::xml_document d;
  d.load_string(("<ns2:executeResponse xmlns:ns2=\"" + ns + "\"><return><fields><key>x</key><value>1</value></fields>"
                 "<outro/><fields><key>y</key><value/></fields></return></ns2:executeResponse>")
                    .c_str());
  auto lido = ReadRecord(net::ChildByLocalName(d.first_child(), "return"), *r.FindRecord(ns, "pedido"));
  ASSERT_TRUE(lido);
  const Array* itens = GetArray(*lido, 1);
  ASSERT_TRUE(itens);
  ASSERT_EQ(itens->items.size(), 2u);
  const auto& segundo = *std::get<std::unique_ptr<Record>>(itens->items[1]);
  EXPECT_EQ(GetText(segundo, 0), "y");
  EXPECT_EQ(GetText(segundo, 1), "");
  pugi::xml_document vazio;
  vazio.load_string("<return/>");
  EXPECT_EQ(GetArray(*ReadRecord(vazio.first_child(), *r.FindRecord(ns, "pedido")), 1), nullptr);
}

}  // namespace

// A derived contract of another namespace: its base's members come first, each
// in the base's namespace, its own in its own; 16-bit and 8-bit integers keep
// to their ranges when set and when read.
TEST(DataContract, BaseMembersInTheirNamespaceAndSmallIntegersInRange) {
  const std::string base = kRaiz + "Modelo.Retorno", derivado = kRaiz + "Integracao.Modelo.Retorno";
  Registry r;
  r.AddArray({.ns = base, .xmlName = "ArrayOfMensagem", .itemKind = Kind::Record, .itemTypeNamespace = base,
              .itemTypeName = "Mensagem", .itemElement = "Mensagem"});
  r.AddRecord({.ns = base, .xmlName = "Mensagem", .members = {{.element = "Codigo", .kind = Kind::Int}}});
  r.AddRecord({.ns = derivado,
               .xmlName = "RetornoInsere",
               .members = {{.element = "Erros", .kind = Kind::Array, .nillable = true, .typeNamespace = base,
                            .typeName = "ArrayOfMensagem", .itemElement = "Mensagem", .ns = base},
                           {.element = "Ok", .kind = Kind::Boolean, .ns = base},
                           {.element = "Ano", .kind = Kind::Short},
                           {.element = "Tipo", .kind = Kind::UnsignedByte}}});
  r.Resolve();
  Record ret(*r.FindRecord(derivado, "RetornoInsere"));
  ret.Set("Ok", true);
  ret.Set("Ano", std::int32_t{2026});
  ret.Set("Tipo", std::int32_t{255});
  auto erros = std::make_unique<Array>();
  auto m = std::make_unique<Record>(*r.FindRecord(base, "Mensagem"));
  m->Set("Codigo", std::int32_t{7});
  erros->items.emplace_back(std::move(m));
  ret.Set("Erros", std::move(erros));
  EXPECT_EQ(Escreve(ret), "<r><Erros xmlns=\"" + base + "\"><Mensagem><Codigo>7</Codigo></Mensagem></Erros><Ok xmlns=\"" + base +
                              "\">true</Ok><Ano>2026</Ano><Tipo>255</Tipo></r>");

  struct Fora {
    const char* membro;
    std::int32_t valor;
  } fora[] = {{"Ano", 32768}, {"Ano", -32769}, {"Tipo", 256}, {"Tipo", -1}};
  for (const Fora& f : fora) EXPECT_THROW(ret.Set(f.membro, f.valor), ContractError) << f.membro << " " << f.valor;
  EXPECT_EQ(GetShort(ret, 2), 2026);
  EXPECT_EQ(GetUnsignedByte(ret, 3), 255);

  const auto le = [&](const std::string& corpo) {
    pugi::xml_document d;
    d.load_string(("<Res xmlns:a=\"" + derivado + "\">" + corpo + "</Res>").c_str());
    return ReadRecord(d.first_child(), *r.FindRecord(derivado, "RetornoInsere"));
  };
  const auto lido = le("<a:Ano>-32768</a:Ano><a:Tipo>0</a:Tipo>");
  EXPECT_EQ(GetShort(*lido, 2), -32768);
  EXPECT_TRUE(lido->Specified(3));
  for (const char* corpo : {"<a:Ano>40000</a:Ano>", "<a:Tipo>300</a:Tipo>", "<a:Tipo>-1</a:Tipo>"})
    EXPECT_THROW(le(corpo), ContractError) << corpo;
}
