// The cargo manifest a billed load list gets, on both back-ends: its value and weight are the sums
// of the load list's invoices that are not cancelled, the weight being their gross weight.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/tests/OutraMesa.h"

namespace {

std::string Manifesto(db::Connection& c) {
  auto st = c.Prepare("SELECT COUNT(*), SUM(TOTAL_VALOR_MERCADORIA_TRANSP), SUM(TOTAL_PESO_BRUTO_CARGA) FROM TALVO_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 1");
  if (!st.Step()) return "";
  char r[96];
  std::snprintf(r, sizeof r, "%lld %.2f %.3f", static_cast<long long>(st.Column(0).AsInteger()), st.Column(1).AsFloat(),
                st.Column(2).AsFloat());
  return r;
}

}  // namespace

TEST(MdfeRomaneio, TheManifestCarriesTheValueAndGrossWeightOfTheInvoicesNotCancelled) {
  auto c = database::NewTestDatabase();
  c->Execute("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (1, 1), (2, 1)");
  c->Execute("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) VALUES"
             " (11, 1, 1), (12, 1, 1), (13, 1, 1), (14, 1, 2)");
  // 101 issued, 102 without a state (still counted), 103 cancelled, 104 on another load list; the
  // gross weights differ from the net ones.
  c->Execute("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, SITUACAO,"
             " VALOR_TOTAL, PESO_BRUTO, PESO_LIQUIDO) VALUES (101, 1, 11, 'E', 1000, 520.5, 500),"
             " (102, 1, 12, NULL, 250.25, 130.125, 120), (103, 1, 13, 'C', 999, 999, 990), (104, 1, 14, 'E', 77, 77, 70)");
  c->Execute("BEGIN TALVO_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(1, 1); END;");
  // 1 000 + 250,25; 520,5 + 130,125.
  EXPECT_EQ(Manifesto(*c), "1 1250.25 650.625");
  EXPECT_EQ(c->QueryValue("SELECT SITUACAO_MDFE || '/' || MODELO_CODIGO_DOCUMENTO FROM TALVO_FIS.MDFE").AsString(), "D/58");
  // Billed again after 102 is cancelled: the manifest in typing is updated, not doubled.
  c->Execute("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
  c->Execute("BEGIN TALVO_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(1, 1); END;");
  EXPECT_EQ(Manifesto(*c), "1 1000.00 520.500");
}

// Two desks billing two load lists of one company at once: the second waits for the first's
// manifest and takes the next number, never the same one.
TEST(MdfeRomaneio, TwoDesksBillingManifestsAtOnceNeverShareANumber) {
  const char* backend = std::getenv("TALVO_TEST_BACKEND");
  if (!backend || std::string(backend) != "postgresql") GTEST_SKIP() << "a second session needs the server";
  auto c = database::NewTestDatabase();
  auto outra = db::testing::OutraSessaoNoServidor(*c);
  c->Execute("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (1, 1), (2, 1)");
  c->Execute("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) VALUES"
             " (11, 1, 1), (12, 1, 2)");
  c->Execute("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, SITUACAO,"
             " VALOR_TOTAL, PESO_BRUTO) VALUES (101, 1, 11, 'E', 100, 10), (102, 1, 12, 'E', 200, 20)");
  c->Execute("INSERT INTO TALVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SERIE,"
             " MODELO_CODIGO_DOCUMENTO, SITUACAO_MDFE) VALUES (900, 1, NULL, 41, '1', '58', 'A')");
  const auto fatura = [](int romaneio) {
    return [romaneio](db::Connection& m) {
      m.ExecuteWith("BEGIN TALVO_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(:r, 1); END;", {{"r", romaneio}});
    };
  };
  db::testing::OutraMesa primeira(*outra, fatura(1));
  EXPECT_EQ(db::testing::NaMesa(*c, fatura(2)), "");
  EXPECT_EQ(primeira.Termina(), "");
  EXPECT_EQ(c->QueryValue("SELECT MIN(NUMERO_MDFE) || '|' || MAX(NUMERO_MDFE) || '|' || COUNT(*)"
                          " FROM TALVO_FIS.MDFE WHERE ID_MDFE <> 900")
                .AsString(),
            "42|43|2");
}
