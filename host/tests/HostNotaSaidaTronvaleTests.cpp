// talvo-host prints the demo's Tronvale truck (company 72, load list 8830)
// through the real billingpatch, as the issued-invoice form's print calls it:
// the short invoice on one page, the long one over two with the carried total
// and "01 / 02", each under the number it carries. The form proposes the
// preview, so pages only written to a file leave both invoices unprinted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tests/HostLinhaComando.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

class HostNotaSaidaTronvale : public HostLinhaComando {
protected:
  HostNotaSaidaTronvale() : HostLinhaComando("nota-saida-tronvale", "billingpatch") {}
};

}  // namespace

TEST_F(HostNotaSaidaTronvale, TheDemoTruckPrintsOnTheTronvaleFormUnderItsStoredNumbers) {
  const fs::path text = dir_ / "tronvale.txt";
  const Outcome r =
      Host("--company 72 --print ex_impressao_nota_saida_tronvale 881202 881201 --saida '" + text.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string saida = ReadAll(text);
  for (const char* m : {"96 linhas x 175 colunas, Oito, S20cpp, 1 página(s)",
                        "96 linhas x 175 colunas, Oito, S20cpp, 2 página(s)", "A TRANSPORTAR....", "DE TRANSPORTE....",
                        "01 / 02", "02 / 02", "072001", "072002", "Casa de Carnes Dourados Ltda",
                        "NUMERO DO LACRE..........: 553210"})
    EXPECT_NE(saida.find(m), std::string::npos) << m << "\n" << saida;
  // In stored-number order: 72001 (one page) before 72002.
  EXPECT_LT(saida.find("072001"), saida.find("072002"));
  auto db = db::Connection::OpenFile(db_);
  EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (881201, 881202)"
                           " AND SITUACAO = 'G' AND NOTA_SAIDA IN (72001, 72002)")
                .AsInteger(),
            2)
      << "a preview written to a file is not a printed invoice";
  EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (881201, 881202)"
                           " AND DATA_IMPRESSAO_NOTA IS NOT NULL")
                .AsInteger(),
            0);
  EXPECT_EQ(db->QueryValue("SELECT SEQUENCIA_NOTA FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 72").AsFloat(),
            72000);
}
