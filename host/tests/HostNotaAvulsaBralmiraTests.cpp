// talvo-host prints the demo's stand-alone invoices on the Bralmira forms and
// the Ostrelia form through the real billingpatch, as the stand-alone invoice
// screen's print calls them: Bralmira's numbers are drawn from company 4's
// sequence at print time and stored with the renamed titles, Ostrelia's
// stored number prints; every invoice is marked printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/tests/HostLinhaComando.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

class HostBralmira : public HostLinhaComando {
protected:
  // The plant's fiscal checkpoint as the demo sets it.
  HostBralmira() : HostLinhaComando("bralmira", "billingpatch", "TALVO_POSTO_FISCAL_BRALMIRA=123-4") {}
};

}  // namespace

TEST_F(HostBralmira, TheDemoInvoicesPrintOnTheBralmiraAndOstreliaForms) {
  const struct {
    const char* args;
    std::vector<std::string> marcas;
  } casos[] = {
      // Sixteen lines over two pages under the stored number (the demo's form control is on).
      {"--company 4 --print ex_impressao_nota_avulsa_bralmira 870011",
       {"68 linhas x 80 colunas, Oito, S17cpp, 2 página(s)", "A TRANSPORTAR....", "DE TRANSPORTE .....",
        "Titulo : 1841-1", "CODIGO DO POSTO FISCAL: 123-4"}},
      // The new form's IPI rate and value.
      {"--company 4 --print ex_ImpressaoNotaAvulsaBralmiraNovo 870012",
       {"68 linhas x 80 colunas, Oito, S17cpp, 1 página(s)", "Titulo : 1842-1", " 5%  294,50"}},
      // Eighteen lines and the body note's two lines: two pages, the footer on both.
      {"--company 1 --print ex_impressao_nota_avulsa_ostrelia 870013",
       {"66 linhas x 160 colunas, Seis, S20cpp, 2 página(s)", "A TRANSPORTAR....", "DE TRANSPORTE .....",
        "004290", "Entregar na doca 2.", "Conferir a temperatura das caixas na recepção."}},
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
  const auto situacao = [&](int chave) {
    return db->QueryValue("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k", {{"k", chave}})
        .AsString();
  };
  EXPECT_EQ(situacao(870011), "G") << "under form control Bralmira writes nothing";
  EXPECT_EQ(situacao(870013), "I");
  EXPECT_EQ(db->QueryValue("SELECT NUMERO_TITULO FROM TALVO_FIN.TITULO_RECEBER T JOIN"
                           " TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER ="
                           " T.SEQUENCIAL_TITULO_RECEBER WHERE R.SEQUENCIAL_NOTA_SAIDA = 870013")
                .AsString(),
            "4290-1");

  // With the form control off, the company's next number is drawn and stored.
  db->Execute("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 0");
  db->Execute("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1850 WHERE CODIGO_EMPRESA = 4");
  db.reset();
  const fs::path text = dir_ / "avulsa.txt";
  const Outcome r = Host("--company 4 --print ex_impressao_nota_avulsa_bralmira 870011 --saida '" + text.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(ReadAll(text).find("Titulo : 1851-1"), std::string::npos) << ReadAll(text);
  db = db::Connection::OpenFile(db_);
  EXPECT_EQ(situacao(870011), "I");
  EXPECT_EQ(db->QueryValue("SELECT NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 870011").AsInteger(),
            1851);
  EXPECT_EQ(db->QueryValue("SELECT SEQUENCIA_NOTA FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 4").AsInteger(),
            1851);
}
