// talvo-host prints the demo's Zapella stand-alone invoices (company 73) on
// their goods-and-services form, in its preview, as a clerk prints them from
// the stand-alone screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/tests/HostLinhaComando.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

// Prints three invoices in separate host runs, checks the text each run saves, and afterwards
// reads each invoice's status from the database. The status helper opens its own connection per
// call, so it reads what the finished runs left stored. Page checks come first, and a failed run
// ends the test before any status is read.
class HostNotaAvulsaZapella : public HostLinhaComando {
protected:
  HostNotaAvulsaZapella() : HostLinhaComando("avulsa-zapella", "billingpatch") {}
  std::string Situacao(int chave) {
    auto c = db::Connection::OpenFile(db_);
    return c->QueryValue("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k", {{"k", chave}})
        .AsString();
  }
};

TEST_F(HostNotaAvulsaZapella, InvoicesPreviewOnTheirForm) {
  const struct {
    const char* args;
    // Each mark may be a fragment: "ISS recolhido ao munic" matches whatever follows it on the
    // page.
    std::vector<std::string> marcas;
  } casos[] = {
      {"--company 73 --print ex_impressao_nota_avulsa_zapella 871101",
       {"88 linhas x 166 colunas", "073001", "12.316.760/0001-91", "DESCONTO PROMOCIONAL", "Desossa de 8 bovinos",
        "ISS recolhido ao munic", "Mercadoria e servi"}},
      {"--company 73 --print ex_impressao_nota_avulsa_zapella 871102",
       {"2 página(s)", "A TRANSPORTAR....", "DE TRANSPORTE ..... ", "Serviços de armazenagem da quinzena."}},
      {"--company 73 --print ex_impressao_nota_avulsa_zapella 871103",
       {"2 página(s)", "A TRANSPORTAR....", "073003"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.args);
    const fs::path texto = dir_ / "zapella.txt";
    // The three runs reuse this name, so an old file must not stand in for a missing one.
    fs::remove(texto);
    const Outcome r = Host(std::string(c.args) + " --saida '" + texto.string() + "'");
    // A nonzero exit stops the test here, while a missing mark below is reported and the remaining
    // marks are still checked.
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::string paginas = ReadAll(texto);
    for (const std::string& m : c.marcas) EXPECT_NE(paginas.find(m), std::string::npos) << m << "\n" << paginas;
  }
  // The form opens in the preview, which writes nothing back.
  for (int chave : {871101, 871102, 871103}) EXPECT_EQ(Situacao(chave), "G") << chave;
}

}  // namespace
