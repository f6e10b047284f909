// talvo-host prints the demo's Ostreva truck (load list 8820, company 60)
// through the real billingpatch, as the issued-invoice form's print calls the
// layout: one job of three pages on the form's page; with the pre-printed
// forms under control the first invoice's number is the form's, the
// invoice printed before keeps its own and is left as it was, and the others
// are written back with their titles.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tests/HostLinhaComando.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

class HostNotaSaidaOstreva : public HostLinhaComando {
protected:
  HostNotaSaidaOstreva() : HostLinhaComando("nota-saida-ostreva", "billingpatch") {}
};

}  // namespace

TEST_F(HostNotaSaidaOstreva, TheDemoTruckPrintsOnTheOstrevaFormInOneJob) {
  const fs::path text = dir_ / "ostreva.txt";
  const Outcome r =
      Host("--company 60 --print ex_impressao_nota_saida_ostreva 881101 881102 881103 --saida '" + text.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string saida = ReadAll(text);
  for (const char* m : {"72 linhas x 170 colunas, Seis, S20cpp, 3 página(s)", "NCM", "02013000", "02062990",
                        "SUBTOTAL.........:", "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)",
                        "BASE DE CALCULO    R$               21,60", "Pedido No. - 881101", "060290", "060311",
                        "060312"})
    EXPECT_NE(saida.find(m), std::string::npos) << m << "\n" << saida;
  // In stored-number order: the reprint (60290) first.
  EXPECT_LT(saida.find("060290"), saida.find("060311"));
  EXPECT_LT(saida.find("060311"), saida.find("060312"));
  auto db = db::Connection::OpenFile(db_);
  EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SITUACAO = 'I' AND"
                           " ((SEQUENCIAL_NOTA_SAIDA = 881101 AND NOTA_SAIDA = 60311) OR"
                           "  (SEQUENCIAL_NOTA_SAIDA = 881102 AND NOTA_SAIDA = 60312) OR"
                           "  (SEQUENCIAL_NOTA_SAIDA = 881103 AND NOTA_SAIDA = 60290))")
                .AsInteger(),
            3);
  EXPECT_EQ(db->QueryValue("SELECT NUMERO_TITULO FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 881102")
                .AsString(),
            "60312-1");
  EXPECT_TRUE(
      db->QueryValue("SELECT DATA_IMPRESSAO_NOTA FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 881103").IsNull())
      << "the reprint writes nothing";
  EXPECT_FALSE(
      db->QueryValue("SELECT DATA_IMPRESSAO_NOTA FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 881101").IsNull());
  EXPECT_EQ(db->QueryValue("SELECT SEQUENCIA_NOTA FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 60")
                .AsFloat(),
            60312);
}
