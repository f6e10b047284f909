// talvo-host prints the demo's lot-controlled Pastrilo return through the
// real billingpatch, as the return screen's print calls it: eighteen rows over
// two pages with the lots under their rows and the referred invoices, the
// stored entry number under the demo's form control, the return marked
// printed and its lots' stock-account entries stamped with that number.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tests/HostLinhaComando.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

class HostDevolucaoPastrilo : public HostLinhaComando {
protected:
  HostDevolucaoPastrilo() : HostLinhaComando("devolucao-pastrilo", "billingpatch") {}
};

}  // namespace

TEST_F(HostDevolucaoPastrilo, TheLotControlledReturnPrintsOverTwoPagesAndStampsItsLots) {
  const fs::path text = dir_ / "pastrilo.txt";
  const Outcome r = Host("--company 11 --print ex_impressao_nota_devolucao_pastrilo 872401 --saida '" + text.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string saida = ReadAll(text);
  for (const char* m : {"66 linhas x 140 colunas, Seis, S12cpp, 2 página(s)", "A TRANSPORTAR....    ",
                        "DE TRANSPORTE .....  ", "Lotes: PT2401, PT2402", "Lotes: PT2411, PT2412",
                        "DEVOLUCAO REFERENTE NF(s): 11371/11372/11373", "Reg. MA-MT 07.316-4", "011390"})
    EXPECT_NE(saida.find(m), std::string::npos) << m << "\n" << saida;
  auto db = db::Connection::OpenFile(db_);
  EXPECT_EQ(db->QueryValue("SELECT SITUACAO FROM TALVO_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = 872401").AsString(),
            "I");
  EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.CONTA_CORRENTE_PRODUTO"
                           " WHERE SEQ_CONTA_CORRENTE BETWEEN 872430 AND 872441 AND DOCUMENTO = 11390")
                .AsInteger(),
            12);
  EXPECT_EQ(db->QueryValue("SELECT SEQUENCIA_NOTA FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 11").AsFloat(),
            11400)
      << "under form control no number is drawn";
}
