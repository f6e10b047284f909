// docs/limits.md says what a clerk is told is not there and which neighbours the plug-ins leave
// empty: its two tables are read here and each line is checked against what the host and its
// plug-ins carry, so the list cannot go stale. A thing the list calls missing that is now there, a
// quoted answer no code of the system says any more, a line this test cannot check, or an empty
// neighbour the list does not name fails.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/demo/DemoTemplate.h"
#include "frame/tests/Ganchos.h"
#include "host/Impressao.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Dos-Limites-5e27";
constexpr const char* kRolePassword = "ROLE4L9MT2";

std::string Le(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Apara(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The rows of the table of docs/limits.md whose header line is `cabecalho`, each as its cells.
std::vector<std::vector<std::string>> Tabela(const std::string& texto, const std::string& cabecalho) {
  std::vector<std::vector<std::string>> linhas;
  std::istringstream in(texto);
  std::string linha;
  bool dentro = false;
  while (std::getline(in, linha)) {
    if (linha == cabecalho) {
      dentro = true;
      continue;
    }
    if (!dentro) continue;
    if (linha.rfind("|", 0) != 0) break;
    if (linha.rfind("|---", 0) == 0) continue;
    std::vector<std::string> celulas;
    size_t inicio = 1;
    for (size_t fim; (fim = linha.find(" |", inicio)) != std::string::npos; inicio = fim + 2)
      celulas.push_back(Apara(linha.substr(inicio, fim - inicio)));
    linhas.push_back(celulas);
  }
  return linhas;
}

// `nome` -> nome; "texto" -> texto (only the outer marks go).
std::string SemMarcas(const std::string& celula, char marca) {
  if (celula.size() >= 2 && celula.front() == marca && celula.back() == marca) return celula.substr(1, celula.size() - 2);
  return celula;
}

const std::string& Limites() {
  static const std::string texto = Le(fs::path(TALVO_SOURCE_DIR) / "docs" / "limits.md");
  return texto;
}

using frame_tests::Ganchos;

class HostLimites : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("talvo-host-limites-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  std::string db_;
};

// Whether a product source of the system (tests and benches aside) says the text.
bool CodigoDiz(const std::string& texto) {
  static const std::vector<std::string> fontes = [] {
    std::vector<std::string> r;
    const fs::path raiz = TALVO_SOURCE_DIR;
    for (const char* pasta : {"billing", "edoc", "finance", "foundation", "frame", "freight", "orders", "printing",
                              "purchases", "registry", "services", "host", "platform"}) {
      if (!fs::is_directory(raiz / pasta)) continue;
      for (const auto& e : fs::recursive_directory_iterator(raiz / pasta)) {
        const std::string caminho = e.path().generic_string();
        if (!e.is_regular_file() || e.path().extension() != ".cpp" || caminho.find("/tests/") != std::string::npos ||
            caminho.find("/bench/") != std::string::npos)
          continue;
        r.push_back(Le(e.path()));
      }
    }
    return r;
  }();
  for (const std::string& f : fontes)
    if (f.find(texto) != std::string::npos) return true;
  return false;
}

// The quoted texts of a cell ("…"), each as the code would write it.
std::vector<std::string> Citacoes(const std::string& celula) {
  std::vector<std::string> r;
  for (size_t a = celula.find('"'); a != std::string::npos; a = celula.find('"', a)) {
    const size_t b = celula.find('"', a + 1);
    if (b == std::string::npos) break;
    r.push_back(celula.substr(a + 1, b - a - 1));
    a = b + 1;
  }
  return r;
}

// Each line of the first table: whether the thing it names is still missing from the plug-ins.
const std::map<std::string, std::function<bool()>>& AindaFaltam() {
  static const std::map<std::string, std::function<bool()>> provas = {
      // No print export of the purchase-invoice kind in the list both plug-ins export from.
      {"imprime_nota_entrada",
       [] {
         for (const host::PrintExport& e : host::KnownPrintExports())
           if (e.kind == TipoImpressao::NotaEntrada) return false;
         return true;
       }},
  };
  return provas;
}

}  // namespace

TEST(Limites, EveryMissingThingTheListNamesIsStillMissingAndAnswersAsItSays) {
  const auto linhas = Tabela(Limites(), "| Missing | Where | Answer |");
  ASSERT_FALSE(linhas.empty()) << "docs/limits.md has its table of what is not available";
  std::set<std::string> nomeados;
  for (const auto& celulas : linhas) {
    ASSERT_EQ(celulas.size(), 3u) << "a row of three cells";
    const std::string falta = SemMarcas(celulas[0], '`');
    nomeados.insert(falta);
    const auto prova = AindaFaltam().find(falta);
    if (prova == AindaFaltam().end()) {
      ADD_FAILURE() << "docs/limits.md names " << falta << " as missing, and this test cannot check it";
      continue;
    }
    EXPECT_TRUE(prova->second()) << falta << " is there now: docs/limits.md still calls it missing";
    const std::string resposta = SemMarcas(celulas[2], '"');
    EXPECT_TRUE(CodigoDiz(resposta)) << falta << ": no code of the system answers \"" << resposta << "\" any more";
  }
  for (const auto& [falta, _] : AindaFaltam())
    EXPECT_TRUE(nomeados.count(falta)) << falta << " is gone from docs/limits.md";
}

TEST_F(HostLimites, TheEmptyNeighboursAreTheOnesTheListNamesWithTheirReason) {
  const auto linhas = Tabela(Limites(), "| Library | Neighbour | Why |");
  ASSERT_FALSE(linhas.empty()) << "docs/limits.md has its table of empty neighbours";
  const std::string cmd = "env TALVO_PASSWORD='" + std::string(kPassword) + "' TALVO_ROLE_PASSWORD='" + kRolePassword +
                          "' '" + TALVO_BIN_DIR + "/talvo-host' --headless --db '" + db_ + "' --plugin-dir '" +
                          TALVO_BIN_DIR + "' --call TalvoDiagnostico=ganchos 2>&1";
  std::string saida;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) saida.append(buf.data(), n);
  const int status = pclose(p);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << saida;
  const std::map<std::string, std::map<std::string, std::string>> ganchos = {
      {"billingpatch", Ganchos(saida, "billingpatch")}, {"orderpatch", Ganchos(saida, "orderpatch")}};
  std::map<std::string, std::set<std::string>> nomeados;
  for (const auto& celulas : linhas) {
    ASSERT_EQ(celulas.size(), 3u) << "a row of three cells";
    const std::string biblioteca = celulas[0], vizinho = SemMarcas(celulas[1], '`');
    EXPECT_FALSE(celulas[2].empty()) << vizinho << ": the list says why it stays empty";
    for (const std::string& texto : Citacoes(celulas[2]))
      EXPECT_TRUE(CodigoDiz(texto)) << vizinho << ": no code of the system says \"" << texto << "\" any more";
    ASSERT_TRUE(ganchos.count(biblioteca)) << biblioteca;
    const auto& estados = ganchos.at(biblioteca);
    ASSERT_TRUE(estados.count(vizinho)) << biblioteca << " does not report " << vizinho << ":\n" << saida;
    EXPECT_EQ(estados.at(vizinho), "vazio") << biblioteca << " fills " << vizinho << ": docs/limits.md still lists it";
    nomeados[biblioteca].insert(vizinho);
  }
  // billingpatch carries every screen that opens these neighbours: each one it leaves empty is listed.
  ASSERT_GE(ganchos.at("billingpatch").size(), 30u) << saida;
  for (const auto& [vizinho, estado] : ganchos.at("billingpatch"))
    if (estado == "vazio")
      EXPECT_TRUE(nomeados["billingpatch"].count(vizinho))
          << "billingpatch leaves " << vizinho << " empty and docs/limits.md does not say why";
}
