// talvo-host prints the demo's stand-alone invoices of the Pastrilo family
// and of the Ostreva form through the real billingpatch, as the stand-alone
// invoice screen's print calls them: the plants' invoices go from the
// Pastrilo export to their own forms, the numbers drawn at print time are
// stored and the invoices marked printed; Ostreva's previews.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/demo/DemoTemplate.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Da-Pastrilo-7d2e";
constexpr const char* kRolePassword = "ROLE9P3QW5";

std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class HostPastrilo : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("talvo-host-pastrilo-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "dados");
    db_ = (dir_ / "dados" / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
  }
  void TearDown() override { fs::remove_all(dir_); }

  struct Outcome {
    int exitCode = -1;
    std::string out;
  };
  Outcome Host(const std::string& args) {
    const std::string cmd = "cd '" + dir_.string() + "' && env TALVO_ROLE_PASSWORD='" + kRolePassword +
                            "' TALVO_PASSWORD='" + kPassword + "' '" + TALVO_BIN_DIR + "/talvo-host' --headless --db '" +
                            db_ + "' --plugin-dir '" + TALVO_BIN_DIR + "' --plugins billingpatch " + args + " 2>&1";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }

  fs::path dir_;
  std::string db_;
};

}  // namespace

TEST_F(HostPastrilo, TheDemoInvoicesPrintOnThePastriloFamilyAndOstrevaForms) {
  const struct {
    const char* args;
    std::vector<std::string> marcas;
  } casos[] = {
      // Two pages under the number drawn from company 11's sequence; the
      // herbicide's lot under its line and the packaging declaration.
      {"--company 11 --print ex_impressao_nota_avulsa_pastrilo 870151",
       {"66 linhas x 166 colunas, Seis, S12cpp, 2 página(s)", "A TRANSPORTAR....", "DE TRANSPORTE .....",
        "011401", "11401-1", "Lote 2026-118, validade 03/2028", "Declaramos que o(s) produto(s)"}},
      // Company 3 goes to the Vorsina form, company 7 to the Grumeda form.
      {"--company 3 --print ex_impressao_nota_avulsa_pastrilo 870152",
       {"RETENCAO CONFORME LEI 10833/2003", "PIS/COFINS  9,25%", "Carregamento e paletização da carga"}},
      {"--company 7 --print ex_impressao_nota_avulsa_pastrilo 870153", {"66 linhas x 166 colunas", "Contrafile bovino"}},
      // The freight service on Ostreva's page of 72 x 170.
      {"--company 60 --print ex_impressao_nota_avulsa_ostreva 870154",
       {"72 linhas x 170 colunas", "060301", "BASE DE CALCULO    R$              120,00",
        "ICMS A SER RETIDO  R$               14,40", "Pedido No. -"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.args);
    const fs::path text = dir_ / "avulsa.txt";
    fs::remove(text);
    const Outcome r = Host(std::string(c.args) + " --saida '" + text.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::string saida = ReadAll(text);
    for (const std::string& m : c.marcas) EXPECT_NE(saida.find(m), std::string::npos) << m << "\n" << saida;
  }
  auto db = db::Connection::OpenFile(db_);
  EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA BETWEEN 870151 AND"
                           " 870153 AND SITUACAO = 'I'")
                .AsInteger(),
            3);
  // Ostreva's form goes to the preview: a job only previewed writes nothing.
  EXPECT_EQ(db->QueryValue("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 870154").AsString(),
            "G");
  EXPECT_EQ(db->QueryValue("SELECT NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 870151").AsInteger(),
            11401);
  EXPECT_EQ(db->QueryValue("SELECT SEQUENCIA_NOTA FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 7")
                .AsInteger(),
            db->QueryValue("SELECT NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 870153").AsInteger())
      << "Grumeda's invoice took company 7's next number";
}
