// talvo-host prints the demo's returns on the continued Ostrelia, Talpeda and
// Morvilo forms through the real billingpatch, as the return screen's print
// calls them, and each return is marked printed under its entry invoice's number.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/tests/HostLinhaComando.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

class HostDevolucaoOstreliaVessaro : public HostLinhaComando {
protected:
  HostDevolucaoOstreliaVessaro() : HostLinhaComando("devolucao-ostrelia-vessaro", "billingpatch") {}
};

}  // namespace

TEST_F(HostDevolucaoOstreliaVessaro, TheDemoReturnsPrintOnTheirContinuedForms) {
  const struct {
    const char* args;
    int devolucao;
    double numero;
    std::vector<std::string> marcas;
  } casos[] = {
      // Twenty items: seventeen on the first page, the carrier's number in the company mask.
      {"--company 1 --print ex_impressao_nota_devolucao_ostrelia 872001", 872001, 4260,
       {"66 linhas x 96 colunas, Seis, S20cpp, 2 página(s)", " 36|                           A TRANSPORTAR....    16.490,00",
        "Folha 01 / 02 - Continua...", " 19|         DE TRANSPORTE .....  16.490,00", "Folha 02 / 02",
        "12.308.841/0001-40", "Cliente: 1 - Supermercado Boa Compra Ltda", "004260"}},
      // Twenty-seven items: 24 on the first page, the observation under the last row.
      {"--company 2 --print ex_impressao_nota_devolucao_vessaro_talpeda 872002", 872002, 2120,
       {"88 linhas x 165 colunas, Oito, S20cpp, 2 página(s)", " 52|         A TRANSPORTAR....           23.280,00",
        " 28|         DE TRANSPORTE....           23.280,00", " 32|         Mercadoria recusada pelo cliente"}},
      {"--company 2 --print ex_impressao_nota_devolucao_vessaro_morvilo 872003", 872003, 2121,
       {"88 linhas x 165 colunas, Oito, S20cpp, 2 página(s)", " 27|         DE TRANSPORTE....           24.250,00"}},
      // Company 4's return goes to the Selbra form.
      {"--company 4 --print ex_impressao_nota_devolucao_vessaro_talpeda 872004", 872004, 1840,
       {"96 linhas x 150 colunas, Oito, S20cpp, 1 página(s)"}},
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
    EXPECT_EQ(db->QueryValue("SELECT NUMERO_NOTA_ENTRADA FROM TALVO_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = :d",
                             {{"d", c.devolucao}})
                  .AsFloat(),
              c.numero);
  }
}
