// talvo-host prints the demo's Marvosa truck (company 71, load list 8831)
// through the real billingpatch, as the issued-invoice form's print calls it:
// the short invoice on one page, the long one over two with the carried total
// and "Folha 01 / 02", each under the number it carries. The form proposes
// the preview, so pages only written to a file leave both invoices unprinted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tests/HostLinhaComando.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

class HostNotaSaidaMarvosa : public HostLinhaComando {
protected:
  HostNotaSaidaMarvosa() : HostLinhaComando("nota-saida-marvosa", "billingpatch") {}
};

}  // namespace

TEST_F(HostNotaSaidaMarvosa, TheDemoTruckPrintsOnTheMarvosaFormUnderItsStoredNumbers) {
  const fs::path text = dir_ / "marvosa.txt";
  const Outcome r =
      Host("--company 71 --print ex_impressao_nota_saida_marvosa 881212 881211 --saida '" + text.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string saida = ReadAll(text);
  for (const char* m : {"72 linhas x 83 colunas, Seis, S10cpp, 1 página(s)", "72 linhas x 83 colunas, Seis, S10cpp, 2 página(s)",
                        "A TRANSPORTAR....", "DE TRANSPORTE....", "Folha 01 / 02 - Continua...", "Folha 02 / 02",
                        "071001", "071002", "Empório Campo Grande Ltda", "NUMERO DO LACRE..........: 661420",
                        "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"})
    EXPECT_NE(saida.find(m), std::string::npos) << m << "\n" << saida;
  EXPECT_LT(saida.find("071001"), saida.find("071002"));
  auto db = db::Connection::OpenFile(db_);
  EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (881211, 881212)"
                           " AND SITUACAO = 'G' AND NOTA_SAIDA IN (71001, 71002)")
                .AsInteger(),
            2)
      << "a preview written to a file is not a printed invoice";
  EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (881211, 881212)"
                           " AND DATA_IMPRESSAO_NOTA IS NOT NULL")
                .AsInteger(),
            0);
}
