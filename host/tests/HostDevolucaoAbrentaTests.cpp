// talvo-host prints the demo's returns of the Abrenta forms through the real
// billingpatch, as the return screen's print calls them (its print dialog
// confirmed), and the returns are marked printed under their numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/tests/HostLinhaComando.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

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
