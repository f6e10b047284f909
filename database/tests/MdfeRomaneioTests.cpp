// The cargo manifest a billed load list gets, on both back-ends: its value and weight are the sums
// of the load list's invoices that are not cancelled, the weight being their gross weight.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "database/Schema.h"
#include "platform/db/Connection.h"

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
