// talvo-host prints the demo's returns of the Abrenta forms through the real
// billingpatch, as the return screen's print calls them (its print dialog
// confirmed), and the returns are marked printed under their numbers.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "database/demo/DemoTemplate.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

// talvo-host run from the command line, without a screen, on a copy of the
// demo database in a folder of the test's own.
class HostLinhaComando : public ::testing::Test {
protected:
  HostLinhaComando(std::string pasta, std::string plugins, std::string ambiente = {})
      : pasta_(std::move(pasta)), plugins_(std::move(plugins)), ambiente_(std::move(ambiente)) {}

  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("talvo-host-" + pasta_ + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "dados");
    db_ = (dir_ / "dados" / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  struct Outcome {
    int exitCode = -1;
    std::string out;  // what the host wrote, both streams
  };
  Outcome Host(const std::string& args) {
    const std::string cmd = "cd '" + dir_.string() + "' && env " + ambiente_ + " TALVO_ROLE_PASSWORD='" +
                            kRolePassword + "' TALVO_PASSWORD='" + kPassword + "' '" + TALVO_BIN_DIR +
                            "/talvo-host' --headless --db '" + db_ + "' --plugin-dir '" + TALVO_BIN_DIR +
                            "' --plugins " + plugins_ + " " + args + " 2>&1";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }

  static std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }

  static constexpr const char* kPassword = "Senha-Da-Linha-De-Comando-6e1b";
  static constexpr const char* kRolePassword = "ROLE6L2CM9";

  std::filesystem::path dir_;
  std::string db_;

private:
  std::string pasta_, plugins_, ambiente_;
};

class HostDevolucaoAbrenta : public HostLinhaComando {
protected:
  HostDevolucaoAbrenta() : HostLinhaComando("devolucao-abrenta", "billingpatch") {}
};

}  // namespace

TEST_F(HostDevolucaoAbrenta, TheDemoReturnsPrintOnTheAbrentaForms) {
  const struct {
    const char* args;
    int devolucao;
    std::vector<std::string> marcas;
  } casos[] = {
      // Company 7 on the firm's form: two pages, the first continued, the second with the carried total.
      {"--company 7 --print ex_impressao_nota_devolucao_abrenta 880500", 880500,
       {"66 linhas x 96 colunas, Seis, S20cpp, 2 página(s)", "880500", "A TRANSPORTAR....    13.580,00",
        "Folha 01 / 02 - Continua...", "DE TRANSPORTE .....  13.580,00", "Folha 02 / 02", "ABRENTA",
        "Mercadoria entregue no centro de distribuicao"}},
      // Company 6 goes to the chemicals form.
      {"--company 6 --print ex_impressao_nota_devolucao_abrenta 880501", 880501,
       {"66 linhas x 96 colunas, Seis, S20cpp, 1 página(s)", "880501"}},
      {"--company 7 --print ex_impressao_nota_devolucao_abrentix 880502", 880502,
       {"66 linhas x 166 colunas, Seis, S20cpp, 1 página(s)", "880502", "Devolucao parcial da entrega da semana."}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.args);
    const fs::path text = dir_ / "devolucao.txt";
    fs::remove(text);
    const Outcome r = Host(std::string(c.args) + " --saida '" + text.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::string saida = ReadAll(text);
    for (const std::string& m : c.marcas) EXPECT_NE(saida.find(m), std::string::npos) << m << "\n" << saida;
    auto db = db::Connection::OpenFile(db_);
    EXPECT_EQ(db->QueryValue("SELECT SITUACAO FROM TALVO_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = :d",
                             {{"d", c.devolucao}})
                  .AsString(),
              "I");
  }
}
