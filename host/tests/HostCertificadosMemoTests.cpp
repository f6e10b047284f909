// talvo-host prints the demo's load list 32 on the memo-line certificates and
// transit guides (Abrenta, Abrenta Para, Marvosa, Lusterna, Bralmira) and the
// ZembraPomarelo guide through the real orderpatch, as the certificate
// screen's print button calls them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/HostLinhaComando.h"


namespace fs = std::filesystem;

namespace {

class HostCertificadosMemo : public HostLinhaComando {
protected:
  HostCertificadosMemo() : HostLinhaComando("certificados-memo", "orderpatch") {}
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
