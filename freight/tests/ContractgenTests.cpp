// The generator's checks of a description: what it refuses, with the line
// it names, and an operation that waits for a type still to be described.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct Saida {
  int status;
  std::string texto;  // standard output and error
};

Saida Gera(const std::string& descricao) {
  const auto dir = std::filesystem::temp_directory_path() / ("contractgen_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "Teste.contracts") << descricao;
  const std::string cmd = std::string(CONTRACTGEN) + " " + (dir / "Teste.contracts").string() + " " +
                          (dir / "Teste_gen.h").string() + " " + (dir / "Teste_gen.cpp").string() +
                          " freight/clients/Teste_gen.h 2>&1";
  Saida s{0, {}};
  FILE* p = popen(cmd.c_str(), "r");
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) s.texto.append(buf, n);
  s.status = pclose(p);
  return s;
}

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
    EXPECT_NE(s.status, 0) << c.nome;
    EXPECT_NE(s.texto.find(c.mensagem), std::string::npos) << c.nome << ": " << s.texto;
  }
}

TEST(Contractgen, AnOperationWaitsWhileItsParameterTypeIsAwaited) {
  const Saida s = Gera(kBase +
                       "awaits record Conta2 Conta twin Conta\n"
                       "ns SGT.WebService\nrecord RetornoOfboolean2 RetornoOfboolean twin RetornoOfboolean\n"
                       "  Objeto boolean opt\n"
                       "interface ITeste action ITeste/\n"
                       "op Abre RetornoOfboolean2\n  conta Conta2 nil in Embarcador.Pessoas\n"
                       "op Salva RetornoOfboolean2\n  banco Banco2 nil in Embarcador.Pessoas\n");
  ASSERT_EQ(s.status, 0) << s.texto;
  EXPECT_EQ(s.texto, "Teste: 1 operations wait for records not yet described: Abre\n");
  const std::string h = Le("Teste_gen.h"), cpp = Le("Teste_gen.cpp");
  EXPECT_NE(h.find(" Salva(const ::freight::clients::Teste::Banco2& banco);"), std::string::npos) << h;
  EXPECT_EQ(h.find(" Abre("), std::string::npos);
  EXPECT_NE(cpp.find("static const std::vector<std::string> v = {\"Abre\"};"), std::string::npos);
  EXPECT_NE(cpp.find(".operations = {\"Abre\", \"Salva\"}"), std::string::npos);
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("contractgen_" + std::to_string(::getpid())));
}

}  // namespace
