// The demo's road to bill again the goods of a cancelled note: order 984101's note 9841 is
// cancelled for "Novo Faturamento" after its six boxes went to the free order 984102, and the
// open load list 985 bills them under a new number, with its titles.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "database/demo/DemoTemplate.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

TEST(NovoFaturamentoDemo, TheFreeOrderBillsTheBoxesOfTheCancelledNoteUnderANewNumber) {
  const fs::path dir = fs::temp_directory_path() / ("talvo-novo-faturamento-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  database::DemoCredentials cred;
  cred.password = "demo";
  cred.rolePassword = "papel";
  const std::string arquivo = (dir / "demo.db").string();
  database::CopyDemoDatabase(arquivo, cred);
  auto c = db::Connection::OpenFile(arquivo);
  c->Login("DEMO", "demo");
  auto valor = [&](const std::string& sql) {
    const db::Value v = c->QueryValue(sql);
    return v.IsNull() ? std::string("(nulo)") : v.AsString();
  };
  const std::string maiorNumero = valor("SELECT MAX(NOTA_SAIDA) FROM TALVO_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 1");
  // The boxes as the transfer window leaves them: each on the free order's item of its product.
  c->Execute("UPDATE TALVO_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_PEDIDO = 984102, SEQUENCIAL_ITEM_PEDIDO = "
             "SEQUENCIAL_ITEM_PEDIDO + 10 WHERE SEQUENCIAL_PEDIDO = 984101");
  for (int item : {9841021, 9841022})
    c->ExecuteWith("BEGIN TALVO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(:i); END;", {{"i", item}});
  c->Execute("BEGIN TALVO_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(984401, 0, 'Mercadoria faturada para outro cliente', "
             "SYSDATE, 'N', NULL, 984102); END;");
  EXPECT_EQ(valor("SELECT SITUACAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 984101"), "C");
  EXPECT_EQ(valor("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 984401"), "C");

  const db::Value data = c->QueryValue("SELECT TALVO_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(1) FROM DUAL");
  c->ExecuteWith("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(985, :d); END;", {{"d", data}});
  EXPECT_EQ(valor("SELECT SITUACAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 984102"), "F");
  const std::string nota = valor("SELECT MAX(SEQUENCIAL_NOTA_SAIDA) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 984102");
  ASSERT_NE(nota, "(nulo)");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE NOTA_SAIDA > " + maiorNumero +
                  " AND SEQUENCIAL_NOTA_SAIDA = " + nota),
            "1");
  // The six boxes go with it, at the order's prices; its titles add up to it.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE L JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO I "
                  "ON I.ID_ITEM_SAIDA_PRODUTO = L.ID_ITEM_SAIDA_PRODUTO WHERE L.DISTRIBUIDO = 1 "
                  "AND I.SEQUENCIAL_NOTA_SAIDA = " + nota),
            "6");
  EXPECT_EQ(valor("SELECT SUM(PESO) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = " + nota),
            valor("SELECT SUM(PESO) FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_PEDIDO = 984102"));
  const std::string total = valor("SELECT VALOR_TOTAL FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + nota);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE VALOR_TOTAL > 0 AND SEQUENCIAL_NOTA_SAIDA = " + nota),
            "1");
  EXPECT_EQ(valor("SELECT SUM(VALOR) FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = " + nota), total);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL NF JOIN TALVO_MAT.NOTA_SAIDA NS "
                  "ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL WHERE NF.SITUACAO = 'D' AND NS.SEQUENCIAL_NOTA_SAIDA = " + nota),
            "1");
  c.reset();
  fs::remove_all(dir);
}

}  // namespace
