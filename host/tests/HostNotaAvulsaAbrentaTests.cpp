// talvo-host prints the demo's stand-alone invoices of the Abrenta forms and
// of the Calvestra form through the real billingpatch, as the stand-alone
// invoice screen's print calls them, and the invoices are marked printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/tests/HostLinhaComando.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

class HostAbrenta : public HostLinhaComando {
protected:
  HostAbrenta() : HostLinhaComando("abrenta", "billingpatch") {}
};

}  // namespace

TEST_F(HostAbrenta, TheDemoInvoicesPrintOnTheAbrentaAndCalvestraForms) {
  const struct {
    const char* args;
    std::vector<std::string> marcas;
  } casos[] = {
      // Company 7 on the firm's form: two pages, the second opening with the carried total.
      {"--company 7 --print ex_impressao_nota_avulsa_abrenta 870101",
       {"66 linhas x 166 colunas, Seis, S20cpp, 2 página(s)", "007101", "A TRANSPORTAR....", "DE TRANSPORTE .....",
        "Mercadoria transportada sob refrigeracao"}},
      // Company 6 goes to the chemicals form, which lists the due dates.
      {"--company 6 --print ex_impressao_nota_avulsa_abrenta 870102", {"000941", "Data Vencimento:  / "}},
      {"--company 7 --print ex_impressao_nota_avulsa_abrentix 870103",
       {"66 linhas x 166 colunas, Seis, S20cpp, 2 página(s)", "007102", "A TRANSPORTAR...."}},
      {"--company 8 --print ex_impressao_nota_avulsa_calvestra 870104",
       {"66 linhas x 140 colunas", "8201", "AV104-1", "AV104-3", "Entregar na doca 2"}},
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
  EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA BETWEEN 870101 AND"
                           " 870104 AND SITUACAO = 'I'")
                .AsInteger(),
            4);
  EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE '941-%'").AsInteger(),
            2)
      << "the chemicals form's write-back renames the titles";
}
