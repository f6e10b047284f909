// The cargo service's registry and interface registration checked against
// the service's own documentation of its records and enumerations, read from
// fixtures (tests/fixtures) by a parser of their own.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "freight/clients/Enumeradores_gen.h"
#include "freight/clients/InvoiceCareServices1_gen.h"
#include "freight/clients/NamespacesWCF.h"
#include "freight/clients/WSCargas.h"

using namespace freight::clients;
using net::contract::Kind;

namespace {

// A fixture that cannot be opened records a non-fatal failure and gives an empty vector, so the
// calling test runs on and its exact totals fail as well. The stream is evaluated as a bool right
// after opening, before a line is read.
std::vector<std::string> Linhas(const char* nome) {
  std::ifstream in(std::string(FREIGHT_FIXTURES) + "/" + nome);
  EXPECT_TRUE(in) << nome;
  std::vector<std::string> v;
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// Returns the texts between double quotes, in order and without the quotes: "A", "B" gives A and
// B, and a pair of quotes with nothing between gives an empty entry. Text without quotes gives an
// empty vector, so the callers' at(0) throws there instead of reading past the end.
std::vector<std::string> Aspas(const std::string& s) {
  std::vector<std::string> v;
  static const std::regex q("\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), q); it != std::sregex_iterator(); ++it) v.push_back((*it)[1]);
  return v;
}

std::string NsDe(const std::string& caminho) {  // "/2004/07/X" → the contract namespace of X
  // The prefix is dropped by its length, nine characters, and is not compared; a shorter path
  // makes substr throw.
  return NamespaceContrato(caminho.substr(std::string("/2004/07/").size()));
}

// Words the fixture uses for scalar members. They are looked up with at(), so a word missing here
// throws instead of passing unchecked.
const std::map<std::string, Kind> kPalavras = {
    {"string", Kind::Text},     {"int", Kind::Int},         {"long", Kind::Long},         {"boolean", Kind::Boolean},
    {"double", Kind::Double},   {"decimal", Kind::Decimal}, {"dateTime", Kind::DateTime}, {"anyType", Kind::AnyType}};

// Reads the fixture twice: first to map enumeration classes to XML names, then to look up each
// described type in the registry under the namespace heading last seen. Lines matching none of the
// patterns are skipped silently; the exact totals at the end catch a description whose wording the
// patterns no longer recognise.
TEST(ContratosCargas, EveryRecordArrayAndEnumerationIsRegisteredAsDocumented) {
  const net::contract::Registry& g = WSCargas::Tipos();
  // Groups: class, XML name, twin class, and the member list up to the closing full stop.
  static const std::regex registro(R"re(^- `(\w+)` \(XML type "(\w+)", element twin `(\w+)`\): (.*)\.$)re");
  // The XML type clause is optional, and the word "values" after the item name marks an array of
  // enumeration values instead of records.
  static const std::regex lista(R"re(^- `(\w+)`(?: \(XML type "(\w+)"\))?: sequence of `(\w+)`( values)?, item element "(\w+)"\.$)re");
  static const std::regex enumeracao(R"re(^- `(\w+)`(?: \(XML type "(\w+)"\))?: values in order (.*)\.$)re");
  // Group 2 is a bare word, a scalar; group 3 is a name in backquotes, a class. One of the two
  // matches, which picks the check made below. Group 4 gathers the opt and nil flags, group 5 the
  // item element.
  static const std::regex membro(R"re(^`(\w+)` (?:(\w+)|`(\w+)`)((?: opt| nil)*)(?:, item element "(\w+)")?$)re");
  const std::vector<std::string> linhas = Linhas("cargas-registros.txt");
  // The documentation names an enumeration by its class; the registry by its XML name.
  std::map<std::string, std::string> xmlDaEnumeracao;
  // This needs a pass of its own because a member may name an enumeration that is described
  // further down. Without an XML type clause the class name is the XML name.
  for (const std::string& l : linhas) {
    std::smatch m;
    if (std::regex_match(l, m, enumeracao)) xmlDaEnumeracao[m[1]] = m[2].matched ? m[2].str() : m[1].str();
  }
  std::string ns;
  int registros = 0, listas = 0, enumeracoes = 0;
  std::set<std::pair<std::string, std::string>> enumeracoesDistintas;
  for (const std::string& l : linhas) {
    std::smatch m;
    // rfind with position 0 is a prefix test. The namespace holds for the lines below it until the
    // next heading.
    if (l.rfind("Namespace \"", 0) == 0) {
      ns = NsDe(Aspas(l).at(0));
    } else if (std::regex_match(l, m, registro)) {
      ++registros;
      const std::string cls = m[1];
      const auto* t = g.FindRecord(ns, m[2].str());
      // A fatal check, since t is dereferenced next; it ends the whole test, totals included.
      ASSERT_TRUE(t) << cls;
      EXPECT_EQ(t->className, cls);
      EXPECT_EQ(t->twinClass, m[3].str()) << cls;
      EXPECT_TRUE(g.HasGlobalElement(ns, m[2].str())) << cls;
      std::vector<std::string> campos;
      std::string resto = m[4];
      // Splits on "; ": from "a; b; c" the loop pushes a and b, cutting each off the front, and
      // leaves c for the push after it.
      for (size_t p; (p = resto.find("; ")) != std::string::npos; resto.erase(0, p + 2)) campos.push_back(resto.substr(0, p));
      campos.push_back(resto);
      // Sizes must agree before the loop, which uses one index for both lists. Comparing by
      // position also means two swapped members fail.
      ASSERT_EQ(t->members.size(), campos.size()) << cls;
      for (size_t i = 0; i < campos.size(); ++i) {
        std::smatch c;
        ASSERT_TRUE(std::regex_match(campos[i], c, membro)) << cls << ": " << campos[i];
        const net::contract::Member& x = t->members[i];
        const std::string onde = cls + "." + c[1].str();
        EXPECT_EQ(x.element, c[1].str()) << cls << " #" << i;
        EXPECT_EQ(x.optional, c[4].str().find("opt") != std::string::npos) << onde;
        EXPECT_EQ(x.nillable, c[4].str().find("nil") != std::string::npos) << onde;
        // An unmatched group reads as empty text, so a member documented without an item element
        // must have none registered.
        EXPECT_EQ(x.itemElement, c[5].str()) << onde;
        if (c[2].matched) {
          EXPECT_EQ(x.kind, kPalavras.at(c[2])) << onde;
        } else if (x.enumeration) {
          // The fixture gives the enumeration's class, the registry its XML name; the map from the
          // first pass joins them.
          const auto e = xmlDaEnumeracao.find(c[3]);
          ASSERT_NE(e, xmlDaEnumeracao.end()) << onde;
          EXPECT_EQ(x.enumeration->xmlName, e->second) << onde;
        } else {
          // A member with neither record nor array leaves this empty, which fails, because group 3
          // holds at least one character here.
          const std::string achado = x.record ? x.record->className : x.array ? x.array->className : "";
          EXPECT_EQ(achado, c[3].str()) << onde;
        }
      }
    } else if (std::regex_match(l, m, lista)) {
      ++listas;
      const std::string xml = m[2].matched ? m[2].str() : m[1].str();
      const auto* a = g.FindArray(ns, xml);
      ASSERT_TRUE(a) << m[1];
      EXPECT_EQ(a->className, m[1].str());
      EXPECT_EQ(a->itemElement, m[5].str());
      if (m[4].matched) {
        ASSERT_TRUE(a->itemEnum) << m[1];
        // The fixture's item name is compared with the XML name directly, without the class map
        // used for members.
        EXPECT_EQ(a->itemEnum->xmlName, m[3].str());
      } else {
        ASSERT_TRUE(a->itemRecord) << m[1];
        EXPECT_EQ(a->itemRecord->className, m[3].str());
      }
    } else if (std::regex_match(l, m, enumeracao)) {
      ++enumeracoes;
      const std::string xml = m[2].matched ? m[2].str() : m[1].str();
      // The set drops repeats of a namespace and XML name. With 91 lines and 91 distinct pairs, no
      // enumeration is described twice.
      enumeracoesDistintas.insert({ns, xml});
      const auto* e = g.FindEnum(ns, xml);
      ASSERT_TRUE(e) << m[1];
      EXPECT_EQ(e->values, Aspas(m[3])) << m[1];
    }
  }
  EXPECT_EQ(registros, 234);
  EXPECT_EQ(listas, 86);
  EXPECT_EQ(enumeracoes, 91);
  // An enumeration given by two contract groups is one definition.
  EXPECT_EQ(enumeracoesDistintas.size(), 91u);
  EXPECT_EQ(g.records().size(), 234u);
  // The registry holds 89 arrays against 86 described, so at least three are not checked by name
  // here. The counts per namespace in the next test take them in.
  EXPECT_EQ(g.arrays().size(), 89u);
  EXPECT_EQ(g.enums().size(), 91u);
}

TEST(ContratosCargas, CountsPerNamespace) {
  const net::contract::Registry& g = WSCargas::Tipos();
  int linhas = 0;
  std::set<std::string> listados;
  for (const std::string& l : Linhas("cargas-contagens.txt")) {
    // Passes over lines that are not table rows for a namespace, such as prose; the total of 36
    // below guards this filter.
    if (l.rfind("| \"", 0) != 0 && l.rfind("| the", 0) != 0) continue;
    ++linhas;
    std::vector<std::string> c;
    // The row starts with a bar, so c[0] is empty, c[1] is the namespace and c[2] to c[4] are the
    // records, arrays and enumerations.
    std::stringstream in(l);
    for (std::string x; std::getline(in, x, '|');) c.push_back(x);
    // A cell without quotes describes the arrays namespace in words instead of giving a path.
    const std::string ns = c[1].find('"') != std::string::npos ? NamespaceContrato(Aspas(c[1]).at(0)) : kNamespaceArrays;
    // A cell with no digit counts as 0, since stoi would throw on it; leading spaces do no harm,
    // so " 12 " gives 12.
    auto n = [](const std::string& s) { return s.find_first_of("0123456789") == std::string::npos ? 0 : std::stoi(s); };
    listados.insert(ns);
    int registros = 0, listas = 0, enumeracoes = 0;
    for (const auto& r : g.records()) registros += r->ns == ns;
    for (const auto& a : g.arrays()) listas += a->ns == ns;
    for (const auto& e : g.enums()) enumeracoes += e->ns == ns;
    EXPECT_EQ(registros, n(c[2])) << ns;
    EXPECT_EQ(listas, n(c[3])) << ns;
    EXPECT_EQ(enumeracoes, n(c[4])) << ns;
  }
  EXPECT_EQ(linhas, 36);
  // No type stands in a namespace the table leaves out.
  for (const auto& r : g.records()) EXPECT_TRUE(listados.count(r->ns)) << r->className;
  for (const auto& a : g.arrays()) EXPECT_TRUE(listados.count(a->ns)) << a->className;
  for (const auto& e : g.enums()) EXPECT_TRUE(listados.count(e->ns)) << e->xmlName;
}

TEST(ContratosCargas, TheSharedEnumerationsInOrderAndOneDefinitionEach) {
  const auto& enums = Enumeradores::Tipos().enums();
  static const std::regex linha(R"re(^\| `(\w+)` \| [^|]+ \| (.*) \|$)re");
  std::string ns;
  size_t i = 0;
  for (const std::string& l : Linhas("enumeracoes.txt")) {
    std::smatch m;
    if (l.rfind("Namespace `", 0) == 0) {
      // Eleven is the length of the heading's opening up to and including the backquote; the name
      // runs to the next backquote.
      ns = NamespaceContrato(l.substr(11, l.find('`', 11) - 11));
    } else if (std::regex_match(l, m, linha)) {
      ASSERT_LT(i, enums.size());
      // Rows are matched by position and not looked up, so the registry must keep the table's
      // order across namespaces as well as within one.
      EXPECT_EQ(enums[i]->ns, ns) << m[1];
      EXPECT_EQ(enums[i]->xmlName, m[1].str());
      EXPECT_EQ(enums[i]->values, Aspas(m[2])) << m[1];
      // The cargo registry holds the same definition wherever it uses one.
      if (const auto* c = WSCargas::Tipos().FindEnum(ns, m[1].str())) { EXPECT_EQ(c->values, enums[i]->values) << m[1]; }
      ++i;
    }
  }
  // i counts matched rows. Together with the registry's size it shows that neither side has an
  // entry left over.
  EXPECT_EQ(i, 80u);
  EXPECT_EQ(enums.size(), 80u);
  // Value names are C++ names too, accents included, and keep their position.
  EXPECT_EQ(static_cast<int>(Enumeradores::TipoContaBanco::Poupança), 2);
  EXPECT_EQ(static_cast<int>(Enumeradores::TipoEmbarcacao::LançamentoDeLinhas), 50);
}

TEST(ContratosCargas, InterfaceRegistrations) {
  const net::contract::Interface& i = WSCargas::Interface();
  EXPECT_EQ(i.name, "ICargas");
  EXPECT_EQ(i.serviceNamespace, kNamespaceServico);
  EXPECT_EQ(i.encoding, "utf-8");
  EXPECT_EQ(i.service, "Cargas");
  EXPECT_EQ(i.port, "BasicHttpBinding_ICargas");
  EXPECT_EQ(i.SoapAction("AdicionarCarga"), "http://tempuri.org/ICargas/AdicionarCarga");
  // Fatal, because the first, the 48th and the last operation are read next; those three places
  // pin the order of the list.
  ASSERT_EQ(i.operations.size(), 101u);
  EXPECT_EQ(i.operations.front(), "GerarEncaixeRetira");
  EXPECT_EQ(i.operations[47], "FecharCarga");
  EXPECT_EQ(i.operations.back(), "AtualizarPrevisaoEntrega");

  // Every operation has its method: no type is awaited any more.
  EXPECT_TRUE(WSCargas::OperacoesAguardando().empty());
  EXPECT_TRUE(WSCargas::TiposAguardando().empty());

  // Registered and never called: its action has no interface name in it.
  const net::contract::Interface& nfe = InvoiceCareServices1::Interface();
  EXPECT_EQ(nfe.name, "InvoiceCareServicesSoap");
  EXPECT_EQ(nfe.SoapAction("ObterDadosNFe"), "http://tempuri.org/ObterDadosNFe");
  EXPECT_TRUE(nfe.operations.empty());
  EXPECT_EQ(nfe.textTypes, (std::vector<std::string>{"ObterDadosNFeResult", "ObterListagemNFeResult"}));
  // Built once: the same registry every time.
  EXPECT_EQ(&WSCargas::Tipos(), &WSCargas::Tipos());
  // Addresses are compared: the class's own description is the very object the registry finds
  // under the XML name Pessoa, not an equal copy.
  EXPECT_EQ(&WSCargas::Pessoa2::TipoXml(), WSCargas::Tipos().FindRecord(NamespaceContrato("Dominio.ObjetosDeValor.Embarcador.Pessoas"), "Pessoa"));
}

TEST(ContratosCargas, OneXmlNameInSeveralNamespacesIsToldApartByNamespace) {
  const auto& g = WSCargas::Tipos();
  struct Caso {
    const char* xml;
    const char* ns;
    const char* classe;
  } casos[] = {
      {"Motorista", "Dominio.ObjetosDeValor.WebService.Rest", "Motorista4"},
      {"Motorista", "Dominio.ObjetosDeValor", "Motorista5"},
      {"Pedido", "Dominio.ObjetosDeValor.WebService.Rest.Unilever", "Pedido5"},
      {"Pedido", "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Pedido8"},
      {"Empresa", "Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa3"},
      {"Empresa", "Dominio.ObjetosDeValor", "Empresa4"},
      {"CargaCancelamento", "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "CargaCancelamento3"},
  };
  // Motorista, Pedido and Empresa each appear twice with different classes, so a lookup by XML
  // name alone would fail one row of each pair.
  for (const Caso& c : casos) {
    const auto* t = g.FindRecord(NamespaceContrato(c.ns), c.xml);
    ASSERT_TRUE(t) << c.classe;
    EXPECT_EQ(t->className, c.classe);
  }
  // Same item name, different records.
  const auto* a = g.FindRecord(NamespaceContrato("SGT.WebService"), "PaginacaoOfProtocolosVQbIXuKl");
  const auto* b = g.FindRecord(NamespaceContrato("SGT.WebService"), "PaginacaoOfProtocolosoGuvdyq5");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->members[0].array->itemRecord->className, "Protocolos4");
  EXPECT_EQ(b->members[0].array->itemRecord->className, "Protocolos3");
  // The item element is the same in both, so the record type must be taken from the array's
  // description and not from the element name.
  EXPECT_EQ(a->members[0].itemElement, b->members[0].itemElement);
}

}  // namespace
