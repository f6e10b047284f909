// talvo-host prints the demo's load list 32 on the memo-line certificates and
// transit guides (Abrenta, Abrenta Para, Marvosa, Lusterna, Bralmira) and the
// ZembraPomarelo guide through the real orderpatch, as the certificate
// screen's print button calls them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "database/demo/DemoTemplate.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Dos-Certificados-93d2";
constexpr const char* kRolePassword = "ROLE7M3QC8";

std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class HostCertificadosMemo : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("talvo-host-certificados-memo-" + std::to_string(::getpid()));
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
                            db_ + "' --plugin-dir '" + TALVO_BIN_DIR + "' --plugins orderpatch " + args + " 2>&1";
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

TEST_F(HostCertificadosMemo, TheDemoLoadListPrintsOnEveryMemoLineForm) {
  const struct {
    const char* exportacao;
    const char* geometria;  // the job's page as the host opened it or the layout set it
    const char* texto;      // something of the demo's order on the form
    bool duasPaginas;       // eleven products on a ten-line form
  } casos[] = {
      {"ex_impressao_certificado_sanitario_abrenta", "44 linhas x 136 colunas", "CONTINUA...", true},
      {"ex_impressao_certificado_sanitario_abrenta_para", "50 linhas x 136 colunas", "Temp.: 0 GRAUS", false},
      {"ex_impressao_certificado_sanitario_marvosa", "44 linhas x 94 colunas", "MARVOSA - SIF", true},
      {"ex_impressao_guia_transito_abrenta", "50 linhas x 136 colunas", "OBS:", true},
      {"ex_impressao_guia_transito_abrenta_para", "50 linhas x 136 colunas", "OBS:", false},
      {"ex_impressao_guia_transito_lusterna", "50 linhas x 136 colunas", "LUSTERNA - S.I.F.: 2468", true},
      {"ex_impressao_guia_transito_bralmira", "68 linhas x 136 colunas, Oito", "S.I.F.: 1357", false},
      {"ex_impressao_guia_transito_zembra_pomarelo", "44 linhas x 136 colunas", "bovino resfriado", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.exportacao);
    const fs::path saida = dir_ / (std::string(c.exportacao) + ".txt");
    const Outcome r = Host(std::string("--print ") + c.exportacao + " 2440 --saida '" + saida.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::string texto = ReadAll(saida);
    EXPECT_NE(texto.find(c.geometria), std::string::npos) << texto.substr(0, 300);
    EXPECT_NE(texto.find(c.texto), std::string::npos) << texto;
    EXPECT_NE(texto.find("bovino resfriado"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("=== página 2 ===") != std::string::npos, c.duasPaginas) << texto;
    EXPECT_EQ(texto.find("não está disponível"), std::string::npos) << texto;
  }
}
