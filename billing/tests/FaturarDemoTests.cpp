// The demo company is ready for the billing run: its master load list and
// child bill on the open date, and its authorised invoices keep their XML.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "database/demo/DemoTemplate.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

TEST(FaturarDemo, MasterAndChildBillOnTheOpenDateAndAuthorisedInvoicesKeepTheirXml) {
  const fs::path dir = fs::temp_directory_path() / ("talvo-faturar-demo-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  database::DemoCredentials cred;
  cred.password = "demo";
  cred.rolePassword = "papel";
  const std::string arquivo = (dir / "demo.db").string();
  database::CopyDemoDatabase(arquivo, cred);
  auto c = db::Connection::OpenFile(arquivo);
  c->Login("DEMO", "demo");
  auto conta = [&](const std::string& sql) { return c->QueryValue(sql).AsInteger(); };

  // the billing area's authorised invoices (of its load lists); company 4 prints paper forms, no NF-e
  EXPECT_EQ(conta("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL NF JOIN TALVO_MAT.NOTA_SAIDA NS "
                  "ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL WHERE NF.SITUACAO = 'A' AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL "
                  "AND NF.XML_NFE IS NULL AND NF.CODIGO_EMPRESA <> 4"),
            0);
  EXPECT_GT(conta("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL WHERE SITUACAO = 'A' AND XML_NFE LIKE '%<chNFe>' || "
                  "CHAVE_ACESSO || '</chNFe>%'"),
            0);

  const int antes = static_cast<int>(conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA"));
  c->StartTransaction();
  const db::Value data = c->QueryValue("SELECT TALVO_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(1) FROM DUAL");
  for (int romaneio : {6, 7})
    c->ExecuteWith("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:r, :d); END;", {{"r", romaneio}, {"d", data}});
  EXPECT_EQ(conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA") - antes, 2);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO IN (6, 7) AND SITUACAO = 'F'"), 2);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER T JOIN TALVO_MAT.NOTA_SAIDA NS "
                  "ON NS.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA WHERE NS.SEQUENCIAL_ROMANEIO IN (6, 7)"),
            4);
  c->Rollback();
  c.reset();
  fs::remove_all(dir);
}

}  // namespace
