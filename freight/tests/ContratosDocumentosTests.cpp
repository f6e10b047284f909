// The NF-e, CT-e and MDF-e modules' registries and interface registrations
// checked against the services' documentation, read from fixtures
// (tests/fixtures): their records member by member, and their registration
// tables (types by namespace, element classes, array members, operations and
// parameters).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "freight/clients/NamespacesWCF.h"
#include "freight/clients/Registro.h"
#include "freight/clients/WSCTe.h"
#include "freight/clients/WSMDFe.h"
#include "freight/clients/WSNFe.h"

using namespace freight::clients;
using net::contract::Kind;

namespace {

// A file that cannot be opened records a failure without stopping the test and gives an empty
// vector; the totals the tests compare then fail too.
std::vector<std::string> Linhas(const std::string& nome) {
  std::ifstream in(std::string(FREIGHT_FIXTURES) + "/" + nome);
  EXPECT_TRUE(in) << nome;
  std::vector<std::string> v;
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// Returns the texts between pairs of backquotes, in order and without them. The result is empty
// when there are none, so callers that need a name use at(0), which throws.
std::vector<std::string> Crases(const std::string& s) {
  std::vector<std::string> v;
  static const std::regex q("`([^`]*)`");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), q); it != std::sregex_iterator(); ++it) v.push_back((*it)[1]);
  return v;
}

// The same for double quotes; used for namespace headings and for the ordered value lists of
// enumerations, where the order of the result matters.
std::vector<std::string> Aspas(const std::string& s) {
  std::vector<std::string> v;
  static const std::regex q("\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), q); it != std::sregex_iterator(); ++it) v.push_back((*it)[1]);
  return v;
}

// Splits a table row into trimmed cells. The scan starts after the first character, taken to be
// the opening bar, and a cell is stored when its closing bar is met: "| a | b |" gives a and b.
// Text after the last bar is dropped, so prose without a bar gives an empty vector; callers test
// the size before they index.
std::vector<std::string> Celulas(const std::string& l) {
  std::vector<std::string> c;
  std::string x;
  for (size_t i = 1; i < l.size(); ++i) {
    if (l[i] == '|') {
      while (!x.empty() && x.back() == ' ') x.pop_back();
      // In a cell of spaces alone the trim above leaves nothing and find_first_not_of gives npos;
      // taking x.size() instead yields an empty cell where substr(npos) would throw.
      c.push_back(x.substr(x.find_first_not_of(' ') == std::string::npos ? x.size() : x.find_first_not_of(' ')));
      x.clear();
    } else {
      x += l[i];
    }
  }
  return c;
}

// Two namespaces are given in words and recognised by their opening. The others are contract names
// in backquotes; a cell of neither form throws at at(0).
std::string NsDaCelula(const std::string& c) {
  if (c.rfind("WCF arrays", 0) == 0) return kNamespaceArrays;
  if (c.rfind("WCF message", 0) == 0) return kNamespaceMensagem;
  return NamespaceContrato(Crases(c).at(0));
}

// Besides giving the kind, this map decides in the operation check whether a type is a scalar at
// all: a word left out here would be taken for a class name there.
const std::map<std::string, Kind> kPalavras = {{"string", Kind::Text},  {"int", Kind::Int},           {"boolean", Kind::Boolean},
                                               {"decimal", Kind::Decimal}, {"dateTime", Kind::DateTime}};

// One module as the table-driven tests see it. The registry and interface are held by reference,
// so Tipos() and Interface() must return objects that outlive this row.
struct Modulo {
  const char* nome;
  const net::contract::Registry& tipos;
  const net::contract::Interface& interface_;
  // Gives an operation's parameters by its name, or nullptr for a name it does not know.
  const std::vector<net::contract::Member>* (*parametros)(const std::string&);
  const char* registros;  // the records only the service declares (none: given by class tables)
  const char* tabela;     // its registration table
  // Expected totals: records, arrays, enumerations, members that are arrays, and operations.
  size_t classes, listas, enumeracoes, membrosLista, operacoes;
};

std::vector<Modulo> Modulos() {
  // For WSNFe that reads 87 records, 30 arrays, 50 enumerations, 32 array members and 34
  // operations. WSMDFe has no file of own records, hence its nullptr; its registration table
  // stands in the same file as its class tables.
  return {{"WSNFe", WSNFe::Tipos(), WSNFe::Interface(), &WSNFe::Parametros, "nfe-registros.txt", "nfe-tabela.txt", 87, 30,
           50, 32, 34},
          {"WSCTe", WSCTe::Tipos(), WSCTe::Interface(), &WSCTe::Parametros, "cte-registros.txt", "cte-tabela.txt", 119, 49,
           62, 53, 42},
          {"WSMDFe", WSMDFe::Tipos(), WSMDFe::Interface(), &WSMDFe::Parametros, nullptr, "mdfe-registros.txt", 47, 17, 32,
           21, 11}};
}

// The registry finds records by namespace and XML name, while the tables name classes, so this
// walks the records and returns the first with that class name. The pointer still belongs to the
// registry; nullptr means no such class.
const net::contract::RecordType* PorClasse(const net::contract::Registry& g, const std::string& classe) {
  for (const auto& r : g.records())
    if (r->className == classe) return r.get();
  return nullptr;
}

// For the NF-e and CT-e modules, reads the records the service declares itself and checks each
// against the registry in document order: names, twin, then members by position. Fatal checks end
// the whole test, so a missing type in the first module keeps the second from being read.
TEST(ContratosDocumentos, TheServicesOwnRecordsAreRegisteredAsDocumented) {
  static const std::regex registro(R"re(^- `(\w+)` \(XML type "(\w+)", element twin `(\w+)`\): (.*)\.$)re");
  // In this fixture arrays have no XML type clause, so class name and XML name are one. The mark
  // (cargas) says the item is named as in the cargo module.
  static const std::regex lista(R"re(^- `(\w+)`: sequence of `(\w+)`( \(cargas\))?, item element "(\w+)"\.$)re");
  static const std::regex enumeracao(R"re(^- `(\w+)`: values in order (.*)\.$)re");
  // The cargo mark is group 4 here, which puts the opt and nil flags in group 5 and the item
  // element in group 6.
  static const std::regex membro(R"re(^`(\w+)` (?:(\w+)|`(\w+)`( \(cargas\))?)((?: opt| nil)*)(?:, item element "(\w+)")?$)re");
  for (const Modulo& mod : Modulos()) {
    if (!mod.registros) continue;
    const net::contract::Registry& g = mod.tipos;
    // A type the cargo service declares is named as the cargo module names it.
    auto classeDe = [&](const net::contract::Member& x, bool daCarga) -> std::string {
      // Namespace and XML name identify the type across modules; class names do not, because the
      // numbers at their end differ from one module to another.
      const std::string ns = x.record ? x.record->ns : x.array ? x.array->ns : "";
      const std::string xml = x.record ? x.record->xmlName : x.array ? x.array->xmlName : "";
      // Without the mark the module's own class name is wanted, be it a record's or an array's.
      if (!daCarga) return x.record ? x.record->className : x.array ? x.array->className : "";
      const auto* r = x.record ? static_cast<const void*>(WSCargas::Tipos().FindRecord(ns, xml)) : nullptr;
      if (r) return WSCargas::Tipos().FindRecord(ns, xml)->className;
      // Reached when the member is no record or the cargo registry lacks it. Finding no array
      // either gives empty text, which fails against the documented name.
      const auto* a = WSCargas::Tipos().FindArray(ns, xml);
      return a ? a->className : "";
    };
    std::string ns;
    int registros = 0, listas = 0, enumeracoes = 0;
    for (const std::string& l : Linhas(mod.registros)) {
      std::smatch m;
      if (l.rfind("Namespace \"", 0) == 0) {
        // Cuts the nine characters of the path prefix by length, leaving the contract name.
        ns = NamespaceContrato(Aspas(l).at(0).substr(std::string("/2004/07/").size()));
      } else if (std::regex_match(l, m, registro)) {
        ++registros;
        // The module name goes into the messages because two modules run through the same loop and
        // may both have a class of that name.
        const std::string cls = std::string(mod.nome) + " " + m[1].str();
        const auto* t = g.FindRecord(ns, m[2].str());
        ASSERT_TRUE(t) << cls;
        EXPECT_EQ(t->className, m[1].str());
        EXPECT_EQ(t->twinClass, m[3].str()) << cls;
        std::vector<std::string> campos;
        std::string resto = m[4];
        // Pushes the parts before each "; " and leaves the last one, which the line after the loop
        // adds.
        for (size_t p; (p = resto.find("; ")) != std::string::npos; resto.erase(0, p + 2)) campos.push_back(resto.substr(0, p));
        campos.push_back(resto);
        // Must hold before the loop below, which indexes both lists with i.
        ASSERT_EQ(t->members.size(), campos.size()) << cls;
        for (size_t i = 0; i < campos.size(); ++i) {
          std::smatch c;
          ASSERT_TRUE(std::regex_match(campos[i], c, membro)) << cls << ": " << campos[i];
          const net::contract::Member& x = t->members[i];
          const std::string onde = cls + "." + c[1].str();
          EXPECT_EQ(x.element, c[1].str()) << cls << " #" << i;
          EXPECT_EQ(x.optional, c[5].str().find("opt") != std::string::npos) << onde;
          EXPECT_EQ(x.nillable, c[5].str().find("nil") != std::string::npos) << onde;
          EXPECT_EQ(x.itemElement, c[6].str()) << onde;
          if (c[2].matched) {
            EXPECT_EQ(x.kind, kPalavras.at(c[2])) << onde;
          } else if (x.enumeration) {
            // The fixture gives enumerations by XML name here, so no mapping from class names is
            // needed.
            EXPECT_EQ(x.enumeration->xmlName, c[3].str()) << onde;
          } else {
            EXPECT_EQ(classeDe(x, c[4].matched), c[3].str()) << onde;
          }
        }
      } else if (std::regex_match(l, m, lista)) {
        ++listas;
        const auto* a = g.FindArray(ns, m[1].str());
        ASSERT_TRUE(a && a->itemRecord) << mod.nome << " " << m[1];
        EXPECT_EQ(a->className, m[1].str());
        EXPECT_EQ(a->itemElement, m[4].str());
        // For a marked item the same record is looked up in the cargo registry, and its class name
        // there is compared.
        const std::string item = m[3].matched ? WSCargas::Tipos().FindRecord(a->itemRecord->ns, a->itemRecord->xmlName)->className
                                              : a->itemRecord->className;
        EXPECT_EQ(item, m[2].str()) << m[1];
      } else if (std::regex_match(l, m, enumeracao)) {
        ++enumeracoes;
        const auto* e = g.FindEnum(ns, m[1].str());
        ASSERT_TRUE(e) << mod.nome << " " << m[1];
        EXPECT_EQ(e->values, Aspas(m[2])) << m[1];
      }
    }
    // The sum is compared, not its parts: 15 + 5 + 3 = 23 for WSNFe, and 36 + 10 + 10 = 56 for
    // WSCTe, the other module that gets this far. It fails when a described type no longer matches
    // a pattern and is skipped.
    EXPECT_EQ(registros + listas + enumeracoes, std::string(mod.nome) == "WSNFe" ? 15 + 5 + 3 : 36 + 10 + 10) << mod.nome;
  }
}

// Reads each module's registration table in one pass. Up to the operation header, lines give types
// by namespace, element classes and array members; after it, operations. What is read is checked
// at once by name and also collected, so that after the loop the registry can be walked the other
// way to find types the table does not list.
TEST(ContratosDocumentos, TheRegistriesHoldWhatTheRegistrationTablesList) {
  // One array entry: class, optional XML name, and the item in brackets, in backquotes for a
  // record class and bare for a word such as string. A2 as "A" (B3) gives class A2, XML name A and
  // item B3.
  static const std::regex lista(R"re(`(\w+)`(?: as "(\w+)")? \((`?)(\w+)`?\))re");
  // The table words this in more than one way, so the names fall in groups 1 and 2 or in groups 3
  // and 4.
  static const std::regex classeDeElemento(R"re(`(\w+)`(?: \(|, )the element class of `(\w+)`|`(\w+)` \(element class of `(\w+)`)re");
  static const std::regex membroLista(R"re(`(\w+)\.(\w+)` "(\w+)")re");
  for (const Modulo& mod : Modulos()) {
    const net::contract::Registry& g = mod.tipos;
    const std::string nome = mod.nome;
    std::set<std::string> vistos;
    size_t classes = 0, listas = 0, enumeracoes = 0;
    std::map<std::string, std::string> gemeas;  // class → its element class, where not its XML name
    std::set<std::string> membros;
    bool operacoes = false;
    size_t op = 0;
    for (const std::string& l : Linhas(mod.tabela)) {
      if (l.rfind("| Operation |", 0) == 0) {
        // This switch is not turned back within a module, so the operation table has to come after
        // the other parts: a namespace row below it would be read as an operation.
        operacoes = true;
        continue;
      }
      if (operacoes) {
        // Passes over separators and prose inside the operation part.
        if (l.rfind("| `", 0) != 0) continue;
        // An operation: its place, parameters by the shared rules, its result.
        const std::vector<std::string> c = Celulas(l);
        const std::string nomeOp = Crases(c[0]).at(0);
        // Checked before op is used as an index; a table with more rows than registered operations
        // stops here.
        ASSERT_LT(op, mod.interface_.operations.size()) << nome;
        // The row order must be the registration order. op moves on by one for each row, as the
        // macro evaluates its arguments once.
        EXPECT_EQ(mod.interface_.operations[op++], nomeOp) << nome;
        const auto* ps = mod.parametros(nomeOp);
        ASSERT_TRUE(ps) << nomeOp;
        std::vector<std::pair<std::string, std::string>> esperados;  // element, type
        static const std::regex parametro(R"re(^`(\w+)` `?(\w+)`?$)re");
        std::string resto = c[1];
        // Takes the parameters off at each ", ". p is set in the body and used by the loop's step:
        // npos means the last part was taken, so the rest becomes empty and the loop ends. An
        // empty cell skips the loop, and the operation is then expected to have no parameters.
        for (size_t p; !resto.empty(); resto = p == std::string::npos ? "" : resto.substr(p + 2)) {
          p = resto.find(", ");
          const std::string parte = resto.substr(0, p);
          std::smatch x;
          ASSERT_TRUE(std::regex_match(parte, x, parametro)) << nomeOp << ": " << parte;
          esperados.push_back({x[1], x[2]});
        }
        // Equal sizes are needed before both lists are read with the same index.
        ASSERT_EQ(ps->size(), esperados.size()) << nomeOp;
        for (size_t i = 0; i < esperados.size(); ++i) {
          const net::contract::Member& p = (*ps)[i];
          const auto& [elemento, tipo] = esperados[i];
          const std::string onde = nomeOp + "." + elemento;
          EXPECT_EQ(p.element, elemento) << onde;
          // The order of these cases matters: scalar words first, then the stream type, which is
          // not a registered class, and after that whichever description the parameter points to.
          if (kPalavras.count(tipo)) {
            EXPECT_EQ(p.kind, kPalavras.at(tipo)) << onde;
            // Of the dates, only the NF-e service's delivery date is nillable.
            EXPECT_EQ(p.nillable, tipo == "string" || elemento == "dataEntregaNotaCliente") << onde;
            // A scalar carries no type namespace, whereas the cases below must repeat the
            // namespace of the type they refer to.
            EXPECT_TRUE(p.typeNamespace.empty()) << onde;
          } else if (tipo == "StreamBody") {
            // The stream body is registered as Base64 content in the message namespace, not as a
            // record.
            EXPECT_EQ(p.kind, Kind::Base64) << onde;
            EXPECT_FALSE(p.nillable) << onde;
            EXPECT_EQ(p.typeNamespace, kNamespaceMensagem) << onde;
          } else if (p.enumeration) {
            EXPECT_EQ(p.enumeration->xmlName, tipo) << onde;
            // Enumeration parameters may not be nil, unlike the record and array parameters below.
            EXPECT_FALSE(p.nillable) << onde;
            EXPECT_EQ(p.typeNamespace, p.enumeration->ns) << onde;
          } else if (p.record) {
            EXPECT_EQ(p.record->className, tipo) << onde;
            EXPECT_TRUE(p.nillable) << onde;
            EXPECT_EQ(p.typeNamespace, p.record->ns) << onde;
          } else {
            ASSERT_TRUE(p.array) << onde;
            EXPECT_EQ(p.array->className, tipo) << onde;
            EXPECT_TRUE(p.nillable) << onde;
            EXPECT_EQ(p.typeNamespace, p.array->ns) << onde;
            // The parameter repeats its array's item element, and the two have to agree.
            EXPECT_EQ(p.itemElement, p.array->itemElement) << onde;
          }
        }
        // The first name in backquotes in the third cell is the result's record class. The table
        // gives no namespace for it, hence the search by class name.
        const std::string resultado = Crases(c[2]).at(0);
        const auto* r = PorClasse(g, resultado);
        ASSERT_TRUE(r) << nomeOp << " → " << resultado;
        EXPECT_EQ(r->ns, NamespaceContrato("SGT.WebService")) << resultado;
        // Keeps operation rows away from the type parsing below.
        continue;
      }
      std::smatch m;
      // Catches both the sentence and the table forms. No continue follows this block, because a
      // namespace row can begin with the same characters and still has to be read further down.
      if (l.rfind("Element classes:", 0) == 0 || l.rfind("| `", 0) == 0) {
        // Element classes named otherwise than by the XML name.
        for (auto it = std::sregex_iterator(l.begin(), l.end(), classeDeElemento); it != std::sregex_iterator(); ++it) {
          // The key is the record class and the value its element class, whichever wording
          // matched.
          if ((*it)[1].matched) gemeas[(*it)[2]] = (*it)[1];
          else gemeas[(*it)[4]] = (*it)[3];
        }
        const std::vector<std::string> c = Celulas(l);
        // A table row of its own form: element class, record class, a namespace, then text opening
        // with "element class". In a namespace row the namespace stands in the first cell instead
        // of the third.
        if (c.size() == 4 && c[0].find('`') == 0 && c[1].find('`') == 0 && Crases(c[0]).size() == 1 &&
            Crases(c[1]).size() == 1 && c[2].find("Dominio") != std::string::npos && c[3].find("element class") == 0)
          gemeas[Crases(c[1])[0]] = Crases(c[0])[0];
      }
      if (l.rfind("Array members", 0) == 0) {
        for (auto it = std::sregex_iterator(l.begin(), l.end(), membroLista); it != std::sregex_iterator(); ++it) {
          const std::string classe = (*it)[1], campo = (*it)[2], item = (*it)[3];
          // Kept so that the walk over the registry after the loop can tell whether an array
          // member was listed.
          membros.insert(classe + "." + campo);
          const auto* r = PorClasse(g, classe);
          ASSERT_TRUE(r) << nome << " " << classe;
          const net::contract::Member& x = r->members.at(r->IndexOf(campo));
          EXPECT_EQ(x.kind, Kind::Array) << classe << "." << campo;
          EXPECT_EQ(x.itemElement, item) << classe << "." << campo;
          ASSERT_TRUE(x.array);
          // The item element is stored both in the member and in the array type, so both are
          // compared with the table.
          EXPECT_EQ(x.array->itemElement, item) << classe << "." << campo;
        }
        continue;
      }
      const std::vector<std::string> c = Celulas(l);
      // A namespace row has four cells, the first being a WCF namespace in words or a backquoted
      // name that contains Dominio or SGT. Headers, separators and prose fail this test.
      const bool linhaDeNamespace =
          c.size() == 4 && (c[0].rfind("WCF", 0) == 0 || (c[0].rfind("`", 0) == 0 && (c[0].find("Dominio") != std::string::npos ||
                                                                                      c[0].find("SGT") != std::string::npos)));
      if (!linhaDeNamespace) continue;
      const std::string ns = NsDaCelula(c[0]);
      vistos.insert(ns);
      // complexType classes: the XML name is the class name less its last digit.
      std::set<std::string> esperadas, achadas;
      for (const std::string& k : Crases(c[1])) esperadas.insert(k);
      for (const auto& r : g.records())
        if (r->ns == ns) {
          achadas.insert(r->className);
          // Empresa3 gives Empresa, and a name without a final digit stays as it is. The cast is
          // needed because isdigit is undefined for a negative char.
          std::string xml = r->className;
          if (isdigit(static_cast<unsigned char>(xml.back()))) xml.pop_back();
          EXPECT_EQ(r->xmlName, xml) << r->className;
        }
      // Comparing whole sets shows missing and surplus classes alike, in one message per
      // namespace.
      EXPECT_EQ(achadas, esperadas) << nome << " " << ns;
      classes += esperadas.size();
      // Arrays with their item classes (or words), and XML names where the name has a number.
      std::set<std::string> listasEsperadas, listasAchadas;
      for (auto it = std::sregex_iterator(c[2].begin(), c[2].end(), lista); it != std::sregex_iterator(); ++it) {
        // The XML name is the class name unless the "as" clause gives another; the lookup needs
        // the XML name, the comparison the class.
        const std::string classe = (*it)[1], xml = (*it)[2].matched ? (*it)[2].str() : classe, item = (*it)[4];
        listasEsperadas.insert(classe);
        const auto* a = g.FindArray(ns, xml);
        ASSERT_TRUE(a) << nome << " " << classe;
        EXPECT_EQ(a->className, classe);
        // Anything but these three words is taken for a record class, so a misspelt word fails on
        // the kind and on the class name.
        const Kind k = item == "string" ? Kind::Text : item == "int" ? Kind::Int : item == "bytes" ? Kind::Base64 : Kind::Record;
        EXPECT_EQ(a->itemKind, k) << classe;
        if (k == Kind::Record) {
          EXPECT_EQ(a->itemRecord ? a->itemRecord->className : "", item) << classe;
        }
      }
      for (const auto& a : g.arrays())
        if (a->ns == ns) listasAchadas.insert(a->className);
      // The loop above proves that listed arrays exist; this set comparison also finds registered
      // ones the table lacks.
      EXPECT_EQ(listasAchadas, listasEsperadas) << nome << " " << ns;
      listas += listasEsperadas.size();
      // Enumerations, by XML name ("UnidadeMedida2" as "UnidadeMedida").
      static const std::regex enumeracao(R"re(`(\w+)`(?: as "(\w+)")?)re");
      std::set<std::string> enumsEsperadas, enumsAchadas;
      for (auto it = std::sregex_iterator(c[3].begin(), c[3].end(), enumeracao); it != std::sregex_iterator(); ++it)
        enumsEsperadas.insert((*it)[2].matched ? (*it)[2].str() : (*it)[1].str());
      for (const auto& e : g.enums())
        if (e->ns == ns) enumsAchadas.insert(e->xmlName);
      EXPECT_EQ(enumsAchadas, enumsEsperadas) << nome << " " << ns;
      enumeracoes += enumsEsperadas.size();
    }
    // The totals are checked twice, here as summed from the table and below as held by the
    // registry, so neither a row that was skipped nor a type left unregistered can pass.
    EXPECT_EQ(classes, mod.classes) << nome;
    EXPECT_EQ(listas, mod.listas) << nome;
    EXPECT_EQ(enumeracoes, mod.enumeracoes) << nome;
    EXPECT_EQ(g.records().size(), mod.classes) << nome;
    EXPECT_EQ(g.arrays().size(), mod.listas) << nome;
    EXPECT_EQ(g.enums().size(), mod.enumeracoes) << nome;
    // op counts the rows read. As rows were matched by position, equal counts mean no registered
    // operation lacks a row.
    EXPECT_EQ(op, mod.operacoes) << nome;
    EXPECT_EQ(mod.interface_.operations.size(), mod.operacoes) << nome;
    // No type outside the namespaces the table gives.
    for (const auto& r : g.records()) EXPECT_TRUE(vistos.count(r->ns)) << r->className;
    // Every array member is listed, with its item element; no other.
    size_t todos = 0;
    // The reverse direction: array members found in the registry must be among those listed. With
    // both counts equal to the expected one, the two sets are the same.
    for (const auto& r : g.records())
      for (const auto& x : r->members)
        if (x.kind == Kind::Array) {
          ++todos;
          EXPECT_TRUE(membros.count(r->className + "." + x.element)) << nome << " " << r->className << "." << x.element;
        }
    EXPECT_EQ(membros.size(), mod.membrosLista) << nome;
    EXPECT_EQ(todos, mod.membrosLista) << nome;
    // Element classes: the XML name alone but where the table names another.
    ASSERT_FALSE(gemeas.empty()) << nome;
    for (const auto& r : g.records()) {
      const auto e = gemeas.find(r->className);
      // gemeas holds just the exceptions; a class absent from it must have its XML name as element
      // class.
      EXPECT_EQ(r->twinClass, e == gemeas.end() ? r->xmlName : e->second) << nome << " " << r->className;
      EXPECT_TRUE(g.HasGlobalElement(r->ns, r->xmlName)) << r->className;
    }
  }
}

// The class tables are read as a sequence: a heading selects the record t and sets i to 0, and the
// rows under it are compared with t's members one after the other. A class is closed when the next
// heading or the end is reached.
TEST(ContratosDocumentos, TheMDFeContractsAreRegisteredAsDocumented) {
  // Every contract of the MDF-e service, its own and those it shares, as its class tables give them.
  const net::contract::Registry& g = WSMDFe::Tipos();
  static const std::regex classe(R"re(^Class `(\w+)` \(element class `(\w+)`\)$)re");
  static const std::regex linha(R"re(^\| `(\w+)` \| (.*) \|$)re");
  static const std::regex lista(R"re(^`(\w+)`: sequence of (?:`(\w+)`|(\w+))$)re");
  // These tables use other words for the scalars than the record lists do, so they need their own
  // map.
  static const std::map<std::string, Kind> palavras = {{"text", Kind::Text},       {"integer", Kind::Int},
                                                       {"boolean", Kind::Boolean}, {"decimal", Kind::Decimal},
                                                       {"date-time", Kind::DateTime}};
  const net::contract::RecordType* t = nullptr;
  size_t classes = 0, i = 0;
  // Checks that the rows read for the current class reached its last member. The rows alone would
  // not show a registered member the table leaves out. Before the first heading t is null and
  // nothing is checked.
  auto fecha = [&] {
    if (t) {
      EXPECT_EQ(i, t->members.size()) << t->className;
    }
  };
  for (const std::string& l : Linhas("mdfe-registros.txt")) {
    // The rest of the file is the registration table, which the test above reads.
    if (l == "## Registration") break;
    std::smatch m;
    if (std::regex_match(l, m, classe)) {
      // Must run before i and t change, since it judges the class just finished.
      fecha();
      ++classes;
      i = 0;
      t = PorClasse(g, m[1]);
      ASSERT_TRUE(t) << m[1];
      EXPECT_EQ(t->twinClass, m[2].str()) << m[1];
    } else if (t && std::regex_match(l, m, linha) && m[1] != "Property") {
      // Stops a class with more rows than members before the index is used.
      ASSERT_LT(i, t->members.size()) << t->className << "." << m[1];
      const net::contract::Member& x = t->members[i++];
      const std::string onde = t->className + "." + m[1].str();
      std::string tipo = m[2];
      const std::string marca = " (nillable)";
      // The size comparison comes first so that the subtraction cannot wrap. "decimal (nillable)"
      // sets marcado and leaves "decimal" for the lookup below.
      const bool marcado = tipo.size() > marca.size() && tipo.compare(tipo.size() - marca.size(), marca.size(), marca) == 0;
      if (marcado) tipo.erase(tipo.size() - marca.size());
      EXPECT_EQ(x.element, m[1].str()) << onde;
      // In these contracts the members read here are all optional, so the table has no mark for
      // it.
      EXPECT_TRUE(x.optional) << onde;
      std::smatch a;
      if (palavras.count(tipo)) {
        EXPECT_EQ(x.kind, palavras.at(tipo)) << onde;
        // Text is nillable without being marked; the other scalars need the mark.
        EXPECT_EQ(x.nillable, tipo == "text" || marcado) << onde;
      } else if (std::regex_match(tipo, a, lista)) {
        // Fatal, as x.array is dereferenced below.
        ASSERT_EQ(x.kind, Kind::Array) << onde;
        EXPECT_TRUE(x.nillable) << onde;
        EXPECT_EQ(x.array->className, a[1].str()) << onde;
        // An array of text has the item element string, and one of integers int; for records the
        // class name is the starting point.
        std::string item = a[2].matched ? a[2].str() : a[3] == "text" ? "string" : "int";
        if (a[2].matched) {
          EXPECT_EQ(x.array->itemRecord ? x.array->itemRecord->className : "", item) << onde;
          // The item element is the class less its final digit, Pessoa2 giving Pessoa. The last
          // character goes without a test, so item classes must end in a digit here.
          item.pop_back();
        }
        EXPECT_EQ(x.itemElement, item) << onde;
      } else {
        const std::string nome = Crases(tipo).at(0);
        if (x.kind == Kind::Enum) {
          std::string xml = nome;
          // Here the digit is tested for, so both UnidadeMedida and a numbered enumeration class
          // give the right XML name.
          if (isdigit(static_cast<unsigned char>(xml.back()))) xml.pop_back();
          EXPECT_EQ(x.enumeration->xmlName, xml) << onde;
          // An enumeration member is nillable when marked; a record member, below, is nillable
          // without a mark.
          EXPECT_EQ(x.nillable, marcado) << onde;
        } else {
          ASSERT_EQ(x.kind, Kind::Record) << onde;
          EXPECT_EQ(x.record->className, nome) << onde;
          EXPECT_TRUE(x.nillable) << onde;
        }
      }
    }
  }
  // The loop closes a class when it meets the next heading, so the last one has to be closed here.
  fecha();
  EXPECT_EQ(classes, 47u);
  EXPECT_EQ(g.records().size(), 47u);
  // The cycle person → bank data → holder (a person): a type refers to itself through another.
  const auto* dados = PorClasse(g, "DadosBancarios2");
  ASSERT_TRUE(dados);
  // Pointers are compared: the holder must lead back to the registered Pessoa2 itself, not to a
  // second description of the same name.
  EXPECT_EQ(dados->members.at(dados->IndexOf("PortadorConta")).record, PorClasse(g, "Pessoa2"));
}

// One fixture holds two kinds of table, told apart by the number of cells: four for the counts per
// namespace, three for the enumerations. Both are compared for the three modules at once.
TEST(ContratosDocumentos, CountsPerNamespaceAndTheEnumerationsEachServiceRegisters) {
  const std::map<std::string, const net::contract::Registry*> modulos = {
      {"NF-e", &WSNFe::Tipos()}, {"CT-e", &WSCTe::Tipos()}, {"MDF-e", &WSMDFe::Tipos()}};
  // The order is that of the table's columns: module k has its counts in cell k + 1.
  const char* colunas[] = {"NF-e", "CT-e", "MDF-e"};
  std::map<std::string, std::set<std::string>> nsListados;
  std::map<std::string, size_t> enumeracoes;
  // Stays empty until the first namespace heading, which keeps three-cell rows before that from
  // being read as enumerations.
  std::string nsEnum;
  size_t linhas = 0, enums = 0;
  for (const std::string& l : Linhas("modulos-contagens.txt")) {
    if (l.rfind("Namespace `", 0) == 0) {
      nsEnum = NamespaceContrato(Crases(l).at(0));
      continue;
    }
    const std::vector<std::string> c = Celulas(l);
    // A slash in one of the last three cells marks a row of counts; rows of four cells without one
    // are passed over.
    if (c.size() == 4 && (c[1] + c[2] + c[3]).find('/') != std::string::npos) {
      // A namespace: "records/arrays/enumerations" per module, "-" where it holds nothing.
      ++linhas;
      const std::string ns = NsDaCelula(c[0]);
      for (size_t k = 0; k < 3; ++k) {
        const net::contract::Registry& g = *modulos.at(colunas[k]);
        size_t r = 0, a = 0, e = 0;
        for (const auto& x : g.records()) r += x->ns == ns;
        for (const auto& x : g.arrays()) a += x->ns == ns;
        for (const auto& x : g.enums()) e += x->ns == ns;
        std::string esperado = c[k + 1];
        // The dash is turned into zeros so that the same text comparison serves. Its namespace is
        // not put among those listed for the module, and a type found there fails again in the
        // walk at the end.
        if (esperado == "-") esperado = "0/0/0";
        else nsListados[colunas[k]].insert(ns);
        EXPECT_EQ(std::to_string(r) + "/" + std::to_string(a) + "/" + std::to_string(e), esperado) << colunas[k] << " " << ns;
      }
    } else if (c.size() == 3 && c[0].rfind("`", 0) == 0 && !nsEnum.empty()) {
      // An enumeration: the services that register it, its values.
      ++enums;
      const std::string nome = Crases(c[0]).at(0);
      for (const char* m : colunas) {
        // The added commas and space make whole entries match: "NF-e, MDF-e" becomes ", NF-e,
        // MDF-e,", in which " NF-e," and " MDF-e," are found and " CT-e," is not.
        const bool registra = (", " + c[1] + ",").find(" " + std::string(m) + ",") != std::string::npos;
        const auto* e = modulos.at(m)->FindEnum(nsEnum, nome);
        // Checks both directions: a module named in the row has the enumeration, and one not named
        // lacks it.
        EXPECT_EQ(e != nullptr, registra) << m << " " << nome;
        if (e) {
          EXPECT_EQ(e->values, Aspas(c[2])) << m << " " << nome;
        }
        // Adds 1 for a module the row names. The sums must come to 50, 62 and 32, the same totals
        // the registration tables are held to.
        enumeracoes[m] += registra;
      }
    }
  }
  EXPECT_EQ(linhas, 31u);
  EXPECT_EQ(enums, 80u);
  EXPECT_EQ(enumeracoes["NF-e"], 50u);
  EXPECT_EQ(enumeracoes["CT-e"], 62u);
  EXPECT_EQ(enumeracoes["MDF-e"], 32u);
  // No module registers anything in a namespace the table leaves out for it.
  for (const char* m : colunas) {
    const net::contract::Registry& g = *modulos.at(m);
    for (const auto& x : g.records()) EXPECT_TRUE(nsListados[m].count(x->ns)) << m << " " << x->className;
    for (const auto& x : g.arrays()) EXPECT_TRUE(nsListados[m].count(x->ns)) << m << " " << x->className;
    for (const auto& x : g.enums()) EXPECT_TRUE(nsListados[m].count(x->ns)) << m << " " << x->xmlName;
  }
  // 253 record classes in the three modules, each with its element class.
  EXPECT_EQ(WSNFe::Tipos().records().size() + WSCTe::Tipos().records().size() + WSMDFe::Tipos().records().size(), 253u);
}

// Besides the names each interface registers, this fixes which numbered class names of different
// modules stand for one C++ type. Those checks are static, so a wrong alias stops the build and
// not the run.
TEST(ContratosDocumentos, InterfacesAreRegisteredAndOnceWithTheOthers) {
  struct Caso {
    const net::contract::Interface& i;
    const char* nome;
    const char* servico;
    const char* operacao;
  } casos[] = {{WSNFe::Interface(), "INFe", "NFe", "EnviarArquivoXMLNFe"},
               {WSMDFe::Interface(), "IMDFe", "MDFe", "BuscarMDFesPorCarga"},
               {WSCTe::Interface(), "ICTe", "CTe", "BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta"}};
  for (const Caso& c : casos) {
    EXPECT_EQ(c.i.name, c.nome);
    EXPECT_EQ(c.i.serviceNamespace, kNamespaceServico);
    EXPECT_EQ(c.i.encoding, "utf-8");
    EXPECT_EQ(c.i.service, c.servico);
    EXPECT_EQ(c.i.port, std::string("BasicHttpBinding_") + c.nome);
    // Namespace and interface name are joined without a slash, so the namespace constant has to
    // end in one.
    EXPECT_EQ(c.i.SoapAction(c.operacao), std::string(kNamespaceServico) + c.nome + "/" + c.operacao);
  }
  // Nothing may be left waiting for a type in these three modules.
  EXPECT_TRUE(WSNFe::OperacoesAguardando().empty());
  EXPECT_TRUE(WSCTe::OperacoesAguardando().empty());
  EXPECT_TRUE(WSMDFe::OperacoesAguardando().empty());
  // An unknown operation gives nullptr instead of an empty list, which lets a caller tell it from
  // an operation without parameters.
  EXPECT_EQ(WSNFe::Parametros("NaoExiste"), nullptr);
  // What the plug-ins run while they load: every module's registry built, once.
  RegistraClientesPlataforma();
  // The second call shows that registration can be repeated; the address checks below it require
  // Tipos() to give one object each time.
  RegistraClientesPlataforma();
  EXPECT_EQ(&WSNFe::Tipos(), &WSNFe::Tipos());
  EXPECT_EQ(&WSCTe::Tipos(), &WSCTe::Tipos());
  EXPECT_EQ(&WSMDFe::Tipos(), &WSMDFe::Tipos());
  // A shared contract: one definition (the same C++ class) under each module's name.
  static_assert(std::is_same_v<WSNFe::Protocolos4, WSCTe::Protocolos2>);
  // The number at the end of a class name has meaning within its module alone, as Empresa3 here
  // and Empresa2 there are one type.
  static_assert(std::is_same_v<WSNFe::Empresa3, WSCTe::Empresa2>);
  static_assert(std::is_same_v<WSNFe::Motorista2, WSCTe::Motorista4>);
  static_assert(std::is_same_v<WSNFe::CentroResultado2, WSCTe::CentroResultado4>);
  // The MDF-e module's Empresa4 is the NF-e module's Empresa3, and its Empresa3 the NF-e module's Empresa4.
  static_assert(std::is_same_v<WSMDFe::Empresa4, WSNFe::Empresa3> && std::is_same_v<WSMDFe::Empresa3, WSNFe::Empresa4>);
  static_assert(std::is_same_v<WSMDFe::ValePedagio2, WSNFe::ValePedagio2>);
  // The shared unit-of-measure enumeration: the cargo and CT-e modules' UnidadeMedida2, the NF-e and MDF-e
  // modules' UnidadeMedida.
  static_assert(std::is_same_v<WSMDFe::UnidadeMedida, Enumeradores::UnidadeMedida2>);
  static_assert(std::is_same_v<WSNFe::UnidadeMedida, Enumeradores::UnidadeMedida2>);
  // decltype does not evaluate its operand, so no QuantidadeCarga2 is built; the accessor's return
  // type alone is compared.
  static_assert(std::is_same_v<decltype(WSCargas::QuantidadeCarga2().Unidade()), Enumeradores::UnidadeMedida2>);
  // The NF-e module's own ValePedagio2 is not the cargo module's.
  EXPECT_EQ(WSNFe::ValePedagio2::TipoXml().ns, NamespaceContrato("Dominio.ObjetosDeValor.MDFe"));
  EXPECT_TRUE(WSNFe::ValePedagio2::TipoXml().members.at(WSNFe::ValePedagio2::TipoXml().IndexOf("TipoCompra")).nillable);
  // The two ValePedagio2 classes lie in different contract namespaces, so a class name must not be
  // carried from one module to another without checking its namespace.
  EXPECT_EQ(WSCargas::ValePedagio2::TipoXml().ns, NamespaceContrato("Dominio.ObjetosDeValor.WebService.Carga"));
}

}  // namespace
