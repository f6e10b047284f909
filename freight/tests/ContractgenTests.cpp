// The generator's checks of a description: what it refuses, with the line
// it names, and an operation that waits for a type still to be described.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// `status` is the raw value from `pclose`, not the exit code: on Linux an exit code of 1 arrives
// as 256. Compare it with zero and nothing else.
struct Saida {
  int status;
  std::string texto;  // standard output and error
};

// `outra`: the description of a unit Base beside it (none: no such file).
// `unidades`: how many units of code the module is spread over.
Saida Gera(const std::string& descricao, const std::string& outra = {}, int unidades = 1) {
  // The process id keeps test processes running side by side out of each other's files. Calls
  // within one process share the directory, so a later run overwrites the earlier output; read it
  // with `Le` before calling `Gera` again.
  const auto dir = std::filesystem::temp_directory_path() / ("contractgen_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // generator starts.
  std::ofstream(dir / "Teste.contracts") << descricao;
  if (!outra.empty()) std::ofstream(dir / "Base.contracts") << outra;
  // `CONTRACTGEN` is a macro the build must define as a string holding the generator's path. The
  // arguments are the description, the header and source to write, the include path for the
  // header, and the number of units. `2>&1` brings error messages into the pipe, where the tests
  // look for them.
  const std::string cmd = std::string(CONTRACTGEN) + " " + (dir / "Teste.contracts").string() + " " +
                          (dir / "Teste_gen.h").string() + " " + (dir / "Teste_gen.cpp").string() +
                          " freight/clients/Teste_gen.h " + std::to_string(unidades) + " 2>&1";
  Saida s{0, {}};
  FILE* p = popen(cmd.c_str(), "r");
  // The buffer is not null-terminated; the text is appended by the byte count read. Reading goes
  // on to the end of the output before `pclose` waits, so the generator cannot stall on a full
  // pipe.
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) s.texto.append(buf, n);
  s.status = pclose(p);
  return s;
}

// A missing file gives an empty string rather than an error. A check that some text is absent
// would then pass, so pair it with a check that other text is present in the same file.
std::string Le(const char* nome) {
  std::ifstream in(std::filesystem::temp_directory_path() / ("contractgen_" + std::to_string(::getpid())) / nome);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

const std::string kBase =
    "unit Teste\n"
    "ns Dominio.ObjetosDeValor.Embarcador.Pessoas\n"
    "record Banco2 Banco twin Banco\n"
    "  CodigoBanco string opt nil\n"
    "  NomeBanco string opt nil\n";

TEST(Contractgen, RefusesADescriptionThatDoesNotHold) {
  struct Caso {
    const char* nome;
    std::string descricao;
    std::string mensagem;
  } casos[] = {
      {"members out of ordinal order", kBase + "record Conta2 Conta twin Conta\n  Numero string opt\n  Agencia string opt\n",
       "Teste.contracts:8: Agencia stands out of order in Conta2"},
      {"a type nobody describes", kBase + "record Conta2 Conta twin Conta\n  Banco Nada2 opt nil\n",
       "Teste.contracts:7: type Nada2 is not described"},
      {"an array member without its item element",
       kBase + "array ArrayOfBanco ArrayOfBanco of Banco2 item Banco\nrecord Conta2 Conta twin Conta\n"
               "  Bancos ArrayOfBanco opt nil\n",
       "Teste.contracts:8: array member Bancos needs its item"},
      {"a parameter in another namespace than its type's",
       kBase + "ns SGT.WebService\nrecord RetornoOfboolean2 RetornoOfboolean twin RetornoOfboolean\n  Objeto boolean opt\n"
               "interface ITeste action ITeste/\nop Salva RetornoOfboolean2\n  banco Banco2 nil in WebService.Carga\n",
       "Teste.contracts:11: banco: Banco2 is of Dominio.ObjetosDeValor.Embarcador.Pessoas, not WebService.Carga"},
  };
  for (const Caso& c : casos) {
    const Saida s = Gera(c.descricao);
    // `EXPECT` rather than `ASSERT` lets the remaining cases run after a failure, and `nome` tells
    // which one failed.
    EXPECT_NE(s.status, 0) << c.nome;
    EXPECT_NE(s.texto.find(c.mensagem), std::string::npos) << c.nome << ": " << s.texto;
  }
}

// A module spread over several units holds each record once: registered once, in
// the description's order, and its methods defined in exactly one unit.
TEST(Contractgen, AModuleSpreadOverUnitsHoldsEachRecordOnce) {
  std::string d = "unit Teste\nns Dominio.ObjetosDeValor.Embarcador.Pessoas\n";
  const int registros = 7;
  // Record i has i + 1 members, from one in R0 to seven in R6, so the records differ in size when
  // they are shared out. The letters rise from CampoA to CampoG, which keeps the members in the
  // ordinal order the generator demands.
  for (int i = 0; i < registros; ++i) {
    const std::string n = "R" + std::to_string(i);
    d += "record " + n + "2 " + n + " twin " + n + "\n";
    for (int m = 0; m <= i; ++m) d += "  Campo" + std::string(1, char('A' + m)) + " string opt nil\n";
  }
  const Saida s = Gera(d, {}, 3);
  ASSERT_EQ(s.status, 0) << s.texto;
  // Unit 0 keeps the name given on the command line; the others get `_1` and `_2` before the
  // extension.
  const std::string unidades[] = {Le("Teste_gen.cpp"), Le("Teste_gen_1.cpp"), Le("Teste_gen_2.cpp")};
  const std::string todas = unidades[0] + unidades[1] + unidades[2];
  // Counts occurrences over the joined units, so a record emitted in two units shows up as 2 and
  // one left out as 0.
  const auto conta = [](const std::string& em, const std::string& o) {
    int n = 0;
    for (size_t p = em.find(o); p != std::string::npos; p = em.find(o, p + 1)) ++n;
    return n;
  };
  size_t anterior = 0;
  for (int i = 0; i < registros; ++i) {
    const std::string n = "R" + std::to_string(i) + "2";
    EXPECT_EQ(conta(todas, ".className = \"" + n + "\""), 1) << n;
    // The leading newline ties the match to a definition at the start of a line. A definition
    // repeated in two units would break the link of the module.
    EXPECT_EQ(conta(todas, "\n" + n + "::" + n + "() : Handle(TipoXml()) {}"), 1) << n;
  }
  // Unit 0 adds every unit's records, in order, before resolving them.
  for (int p = 0; p < 3; ++p) {
    // The argument `(g);` matches the call and not the definition, which has the parameter type in
    // that place. `anterior` holds the position of the previous call, so each one must come later
    // in the text than the one before.
    const size_t at = unidades[0].find("    RegistrosParte" + std::to_string(p) + "(g);");
    ASSERT_NE(at, std::string::npos) << p;
    EXPECT_GT(at, anterior);
    anterior = at;
    EXPECT_NE(unidades[p].find("void RegistrosParte" + std::to_string(p) + "(net::contract::Registry* g) {"),
              std::string::npos) << p;
  }
  // `anterior` is now the position of the last call, so resolving comes after all three parts have
  // been added.
  EXPECT_GT(unidades[0].find("g->Resolve();"), anterior);
  // Every unit gets a share: none is left empty while another holds them all.
  for (const std::string& u : unidades) EXPECT_NE(u.find(".className = "), std::string::npos);
  // Reached only when no `ASSERT` has failed, so after such a failure the files stay on disk.
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("contractgen_" + std::to_string(::getpid())));
}

TEST(Contractgen, AnOperationWaitsWhileItsParameterTypeIsAwaited) {
  // `awaits` announces Conta2 without its members. That is not an error: Abre, which takes it, is
  // held back, while Salva is generated as usual. The short `Embarcador.Pessoas` is accepted for
  // the full namespace in which `kBase` declares Banco2.
  const Saida s = Gera(kBase +
                       "awaits record Conta2 Conta twin Conta\n"
                       "ns SGT.WebService\nrecord RetornoOfboolean2 RetornoOfboolean twin RetornoOfboolean\n"
                       "  Objeto boolean opt\n"
                       "interface ITeste action ITeste/\n"
                       "op Abre RetornoOfboolean2\n  conta Conta2 nil in Embarcador.Pessoas\n"
                       "op Salva RetornoOfboolean2\n  banco Banco2 nil in Embarcador.Pessoas\n");
  ASSERT_EQ(s.status, 0) << s.texto;
  // Compares the whole output, so any further message, even a harmless one, fails the test.
  EXPECT_EQ(s.texto, "Teste: 1 operations wait for records not yet described: Abre\n");
  const std::string h = Le("Teste_gen.h"), cpp = Le("Teste_gen.cpp");
  // A record parameter is passed by const reference under its fully qualified name. This match
  // also shows that the header was written, which gives the absence check on Abre its meaning.
  EXPECT_NE(h.find(" Salva(const ::freight::clients::Teste::Banco2& banco);"), std::string::npos) << h;
  EXPECT_EQ(h.find(" Abre("), std::string::npos);
  EXPECT_NE(cpp.find("static const std::vector<std::string> v = {\"Abre\"};"), std::string::npos);
  // The waiting operation keeps its place in the registered list, in the description's order,
  // although the header has no method for it.
  EXPECT_NE(cpp.find(".operations = {\"Abre\", \"Salva\"}"), std::string::npos);
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("contractgen_" + std::to_string(::getpid())));
}

TEST(Contractgen, ATypeOfAnotherModuleGoesByThisModulesNameAndIsNotDescribedTwice) {
  std::string base = kBase;
  // The 10 is the length of "unit Teste". The same Banco2 thus becomes a type of the unit Base,
  // written beside the description for `uses Base` to find.
  base.replace(base.find("unit Teste"), 10, "unit Base");
  const std::string uso = "unit Teste\nuses Base\n";
  struct Caso {
    const char* nome;
    std::string descricao;
    std::string mensagem;
  } casos[] = {
      {"an alias of a type nobody describes", uso + "alias Banco3 Base.Nada2\n", "Teste.contracts:3: alias of Base.Nada2, which nobody describes"},
      {"an alias named as a class of its own",
       uso + "alias Conta2 Base.Banco2\nns SGT.WebService\nrecord Conta2 Conta twin Conta\n  Numero string opt\n",
       "Teste.contracts:3: Conta2 is a class of this unit already"},
      {"a contract the used module describes, described again",
       uso + "ns Dominio.ObjetosDeValor.Embarcador.Pessoas\nrecord Banco5 Banco twin Banco\n  CodigoBanco string opt nil\n",
       "Teste.contracts:4: Banco of Dominio.ObjetosDeValor.Embarcador.Pessoas is described by Base already (Banco2)"},
  };
  // In the third case the class name Banco5 is new, yet it is refused: a duplicate is judged by
  // contract name and namespace, here Banco, and not by class name.
  for (const Caso& c : casos) {
    const Saida s = Gera(c.descricao, base);
    EXPECT_NE(s.status, 0) << c.nome;
    EXPECT_NE(s.texto.find(c.mensagem), std::string::npos) << c.nome << ": " << s.texto;
  }
  // The valid counterpart of the refused cases: an alias with a twin of its own, used as a
  // member's type.
  const Saida s = Gera(uso + "alias Banco3 Base.Banco2 twin Banco9\nns SGT.WebService\nrecord Conta2 Conta twin Conta\n"
                             "  Banco Banco3 opt nil\n",
                       base);
  ASSERT_EQ(s.status, 0) << s.texto;
  const std::string h = Le("Teste_gen.h"), cpp = Le("Teste_gen.cpp");
  EXPECT_NE(h.find("using Banco3 = ::freight::clients::Base::Banco2;"), std::string::npos) << h;
  // The accessor returns the type of the module that describes it, so values pass between the two
  // modules without conversion.
  EXPECT_NE(h.find("::freight::clients::Base::Banco2 Banco() const;"), std::string::npos) << h;
  // Held in this module's registry under its name here, with the twin the alias gives.
  EXPECT_NE(cpp.find(".xmlName = \"Banco\", .className = \"Banco3\", .twinClass = \"Banco9\""), std::string::npos) << cpp;
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("contractgen_" + std::to_string(::getpid())));
}

}  // namespace

// A module outside freight: its own C++ namespace, a derived record whose base
// of another namespace gives its members first (each registered in the base's
// namespace; the order check is per level), 16- and 8-bit integers, a
// parameter of a namespace no default expands, and an operation with a text
// result, registered without a method.
TEST(Contractgen, DerivedRecordsSmallIntegersAndAModuleOfItsOwnNamespace) {
  // TransacaoOk belongs to the base and AnoSMP to the derived record. In one flat list T before A
  // would break the ordinal order, so this description holds only if each level is checked by
  // itself.
  const std::string d =
      "unit Teste\n"
      "namespace services::exemplo\n"
      "ns Exemplo.Modelo.Retorno\n"
      "record RetornoModelo2 RetornoModelo twin RetornoModelo\n"
      "  TransacaoOk boolean opt\n"
      "ns Exemplo.Integracao.Retorno\n"
      "record RetornoInsere2 RetornoInsere twin RetornoInsere base RetornoModelo2\n"
      "  AnoSMP short opt\n"
      "  IdTipo unsignedByte opt\n"
      "ns Exemplo.Integracao.Chamada\n"
      "record Busca2 Busca twin Busca\n"
      "  AnoSMP short opt\n"
      "interface IExemplo service S port P action IExemplo/\n"
      "op Insere RetornoInsere2\n"
      "  token int\n"
      "  busca Busca2 nil in Exemplo.Integracao.Chamada\n"
      "op Texto string\n"
      "  chave string\n";
  const Saida s = Gera(d);
  ASSERT_EQ(s.status, 0) << s.texto;
  const std::string h = Le("Teste_gen.h"), cpp = Le("Teste_gen.cpp");
  EXPECT_NE(h.find("namespace services::exemplo::Teste {"), std::string::npos);
  EXPECT_NE(h.find("bool TransacaoOk() const;"), std::string::npos) << "the base's member on the derived class";
  EXPECT_NE(h.find("std::int16_t AnoSMP() const;"), std::string::npos);
  EXPECT_NE(h.find("std::uint8_t IdTipo() const;"), std::string::npos);
  // A simple `int` goes by value and a record by const reference, in the order the description
  // lists them.
  EXPECT_NE(h.find("Insere(int token, const ::services::exemplo::Teste::Busca2& busca);"), std::string::npos) << h;
  EXPECT_EQ(h.find(" Texto("), std::string::npos) << "a text result gets no method";
  // The two entries are matched as one text, which proves that the inherited member comes directly
  // before the first of the record's own. It also keeps the namespace of the base,
  // Exemplo.Modelo.Retorno, though the derived record lives in Exemplo.Integracao.Retorno.
  EXPECT_NE(cpp.find("{.element = \"TransacaoOk\", .kind = net::contract::Kind::Boolean, .optional = true, .nillable = false, "
                     ".ns = NamespaceContrato(\"Exemplo.Modelo.Retorno\")},\n"
                     "        {.element = \"AnoSMP\", .kind = net::contract::Kind::Short"),
            std::string::npos)
      << cpp;
  // Texto is registered even though the header gives it no method.
  EXPECT_NE(cpp.find(".operations = {\"Insere\", \"Texto\"}"), std::string::npos);
  EXPECT_NE(cpp.find(".typeNamespace = NamespaceContrato(\"Exemplo.Integracao.Chamada\")"), std::string::npos);

  // A member the base has already, or a base that is its own, is refused.
  EXPECT_NE(Gera(d + "record Outro2 Outro twin Outro base RetornoModelo2\n  TransacaoOk boolean opt\n").texto.find(
                "TransacaoOk is a member of the base already"),
            std::string::npos);
  // X2 and Y2 name each other as base. The generator has to detect the circle and end with a
  // message instead of following the bases forever. X2 also names Y2 before its description, so
  // the check cannot depend on declaration order.
  EXPECT_NE(Gera("unit Teste\nns A\nrecord X2 X twin X base Y2\nrecord Y2 Y twin Y base X2\n").texto.find("is its own base"),
            std::string::npos);
}

// A service of its own namespace (an absolute URI, for the interface and its
// records, as an ASMX service has): the SOAPAction behind it, list and empty
// results registered without a method, and a port whose operations are only
// registered, with an empty SOAPAction.
TEST(Contractgen, AServiceOfItsOwnNamespaceWithMethodlessOperationsAndPorts) {
  const std::string ns = "http://exemplo.com.br/servico/Service.asmx";
  // The same URI serves the records and the interface. The three operations cover a record result,
  // a list result and `none`; of these, Importa is the one that gets a method.
  const std::string d = "unit Teste\nnamespace services::exemplo\nns " + ns +
                        "\nrecord Retorno Retorno twin Retorno listed\n  Id int\n  Mensagem string opt\n"
                        "array ArrayOfRetorno ArrayOfRetorno of Retorno item Retorno\n"
                        "interface IExemplo service S port P ns " + ns + " action /\n"
                        "op Importa Retorno\n  Login string\n"
                        "op Lista ArrayOfRetorno\n  Login string\n"
                        "op Grava none\n  Texto string\n";
  Saida s = Gera(d);
  ASSERT_EQ(s.status, 0) << s.texto;
  std::string h = Le("Teste_gen.h"), cpp = Le("Teste_gen.cpp");
  EXPECT_NE(h.find(" Importa(const std::string& Login);"), std::string::npos) << h;
  EXPECT_EQ(h.find(" Lista("), std::string::npos) << "a list result gets no method";
  EXPECT_EQ(h.find(" Grava("), std::string::npos) << "no result, no method";
  // `action /` is appended to the service namespace, so the prefix is that URI followed by a
  // slash.
  EXPECT_NE(cpp.find(".serviceNamespace = \"" + ns + "\", .encoding = \"utf-8\", .soapActionPrefix = std::string(\"" + ns +
                     "\") + \"/\""),
            std::string::npos)
      << cpp;
  EXPECT_NE(cpp.find(".operations = {\"Importa\", \"Lista\", \"Grava\"}"), std::string::npos);
  // An absolute URI is written as it stands, whereas the dotted namespaces of the previous test go
  // through `NamespaceContrato`.
  EXPECT_NE(cpp.find("g->AddRecord({.ns = \"" + ns + "\", .xmlName = \"Retorno\""), std::string::npos) << cpp;

  // Overwrites the files of the first run, so `cpp` has to be read again below. `methods none` and
  // `action empty` describe a port that is registered without methods or an action prefix.
  s = Gera("unit Teste\nnamespace services::exemplo\ninterface IPorta ns " + ns + " methods none action empty\n"
           "op Importa string\n  Login string\n");
  ASSERT_EQ(s.status, 0) << s.texto;
  cpp = Le("Teste_gen.cpp");
  // The comma after the empty string is part of the match: it rules out a prefix with something
  // still added to it.
  EXPECT_NE(cpp.find(".soapActionPrefix = std::string(), "), std::string::npos) << cpp;
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("contractgen_" + std::to_string(::getpid())));
}
