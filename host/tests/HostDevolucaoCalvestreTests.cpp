// talvo-host prints the demo's Calvestre returns through the real
// billingpatch, as the return screen's print calls them: the long return
// over three pages with its carried totals and ICMS notes, the short one with
// four of its five returned invoices, and both marked printed with no number
// written and company 23's sequence untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tests/HostLinhaComando.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

class HostDevolucaoCalvestre : public HostLinhaComando {
protected:
  HostDevolucaoCalvestre() : HostLinhaComando("devolucao-calvestre", "billingpatch") {}
};

}  // namespace

TEST_F(HostDevolucaoCalvestre, TheDemoReturnsPrintOnTheCalvestreFormAndAreMarkedOnly) {
  const fs::path text = dir_ / "calvestre.txt";
  const Outcome r =
      Host("--company 23 --print ex_impressao_nota_devolucao_calvestre 880551 880550 --saida '" + text.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string saida = ReadAll(text);
  for (const char* m : {"66 linhas x 140 colunas, Seis, S12cpp, 4 página(s)", "A TRANSPORTAR....    436,50",
                        "DE TRANSPORTE .....  436,50", "A TRANSPORTAR....    824,50", "ICMS DIFERIDO CONFORME ART. 8",
                        "NOTA FISCAL Nro. 880557 EMITIDA EM:"})
    EXPECT_NE(saida.find(m), std::string::npos) << m << "\n" << saida;
  EXPECT_EQ(saida.find("NOTA FISCAL Nro. 880558"), std::string::npos) << "the fifth returned invoice is not listed";
  // In entry-number order: the long return's three pages come first.
  EXPECT_LT(saida.find("880550"), saida.find("880551"));
  auto db = db::Connection::OpenFile(db_);
  EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE IN (880550, 880551)"
                           " AND SITUACAO = 'I' AND NUMERO_NOTA_ENTRADA IS NULL")
                .AsInteger(),
            2);
  EXPECT_TRUE(db->QueryValue("SELECT SEQUENCIA_NOTA FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 23").IsNull());
}
