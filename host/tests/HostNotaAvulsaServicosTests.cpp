// talvo-host prints the demo's goods-and-services stand-alone invoices as a
// clerk prints them from the stand-alone screen: the Velbrio form in its
// preview (also reached through the Lindavar head for company 3) and the
// Quendar printer file, whose bytes go to the port the deployment names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/tests/HostLinhaComando.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

class HostNotaAvulsaServicos : public HostLinhaComando {
protected:
  HostNotaAvulsaServicos() : HostLinhaComando("avulsa-servicos", "billingpatch") {}
  std::string Situacao(int chave) {
    auto c = db::Connection::OpenFile(db_);
    return c->QueryValue("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k", {{"k", chave}})
        .AsString();
  }

};

TEST_F(HostNotaAvulsaServicos, VelbrioInvoicesPreviewOnTheirForm) {
  const struct {
    const char* args;
    std::vector<std::string> marcas;
  } casos[] = {
      {"--company 3 --print ex_impressao_nota_avulsa_velbrio 870201",
       {"100 linhas x 165 colunas", "003122", "3122-1", "3122-2", "Imposto de Renda Retido na Fonte ",
        "32,40", "Abate e desossa de 12 bovinos"}},
      {"--company 3 --print ex_impressao_nota_avulsa_velbrio 870202",
       {"2 página(s)", "A TRANSPORTAR....", "DE TRANSPORTE ..... ", "003123"}},
      // The Lindavar head hands company 3 to the Velbrio form.
      {"--company 3 --print ex_impressao_nota_avulsa_lindavar 870006", {"100 linhas x 165 colunas", "003121"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.args);
    const fs::path texto = dir_ / "velbrio.txt";
    fs::remove(texto);
    const Outcome r = Host(std::string(c.args) + " --saida '" + texto.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::string paginas = ReadAll(texto);
    for (const std::string& m : c.marcas) EXPECT_NE(paginas.find(m), std::string::npos) << m << "\n" << paginas;
  }
  // The form opens in the preview, which writes nothing back.
  for (int chave : {870201, 870202, 870006}) EXPECT_EQ(Situacao(chave), "G") << chave;
}

// The Quendar file: Nota.txt in the host's folder and the same bytes on the
// deployment's port; a port that cannot be written leaves the invoice unmarked.
TEST_F(HostNotaAvulsaServicos, QuendarSendsItsPrinterFileToTheDeploymentsPort) {
  const fs::path porta = dir_ / "sem-pasta" / "lpt";
  Outcome r = Host("--company 19 --print ex_impressao_nota_avulsa_quendar 870203",
                     "TALVO_PORTA_NOTA_QUENDAR='" + porta.string() + "'");
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("Não foi possível abrir a porta da impressora"), std::string::npos) << r.out;
  EXPECT_EQ(Situacao(870203), "G");

  const fs::path arquivo = dir_ / "lpt1.prn";
  r = Host("--company 19 --print ex_impressao_nota_avulsa_quendar 870203",
           "TALVO_PORTA_NOTA_QUENDAR='" + arquivo.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string bytes = ReadAll(arquivo);
  EXPECT_EQ(bytes, ReadAll(dir_ / "Nota.txt"));
  EXPECT_EQ(bytes.substr(0, 4), "\x1b" "0\r\n");
  EXPECT_NE(bytes.find("DESCONTO PROMOCIONAL (  2,00% )"), std::string::npos);
  EXPECT_NE(bytes.find("VENCIMENTO(s):"), std::string::npos);
  size_t linhas = 0;
  for (size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 1)) ++linhas;
  EXPECT_EQ(linhas, 36u);
  EXPECT_EQ(Situacao(870203), "I");
}

}  // namespace
