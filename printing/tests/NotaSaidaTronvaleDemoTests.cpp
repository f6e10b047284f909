// The demo's Tronvale truck (load list 8830, company 72) printed from the
// issued-invoice form and then from the preview: two jobs under the stored
// numbers, the long invoice on two pages, both marked printed in the
// company's own series with their orders' print date.
#include <gtest/gtest.h>

#include <vector>

#include "billing/U_Nota_Faturada.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/db/Connection.h"
#include "platform/print/ImpressoraMatricial.h"
#include "printing/U_ImpressaoNotaSaidaTronvale.h"

namespace {

class NotaSaidaTronvaleDemo : public DemoSessionTest {
 protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(72); END;");
  }
  void TearDown() override {
    if (form_) ui::Free(form_);
    F_Nota_Faturada = nullptr;
    DemoSessionTest::TearDown();
  }
  TF_Nota_Faturada* form_ = nullptr;
};

TEST_F(NotaSaidaTronvaleDemo, TheTruckPrintsUnderItsStoredNumbersInTheCompanysSeries) {
  form_ = app->CreateForm<TF_Nota_Faturada>();
  F_Nota_Faturada = form_;
  form_->MostraRomaneio(8830);
  LimpaClausulaIn(0);
  for (int k : {881201, 881202}) InsereClausulaIn(0, TVariant::Float(k));
  print::Captura captura;  // the clerk prints each invoice from its preview
  ImprimeNotaSaidaTronvale(&F_Nota_Faturada);

  const auto& t = captura.Trabalhos();
  ASSERT_EQ(t.size(), 2u);
  ASSERT_EQ(t[0].paginas.size(), 1u);
  ASSERT_EQ(t[1].paginas.size(), 2u);
  EXPECT_EQ(t[0].paginas[0].Texto(4).substr(154, 6), "072001");
  EXPECT_EQ(t[1].paginas[1].Texto(89).substr(152, 7), "02 / 02");
  EXPECT_NE(t[1].paginas[0].Texto(15).find("Casa de Carnes Dourados Ltda"), std::string::npos);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (881201, 881202)"
                  " AND SITUACAO = 'I' AND SERIE = '2' AND NOTA_SAIDA IN (72001, 72002)")
                .AsInteger(),
            2);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (881201, 881202)"
                  " AND DATA_IMPRESSAO_NOTA IS NOT NULL")
                .AsInteger(),
            2);
  EXPECT_EQ(Valor("SELECT NUMERO_TITULO FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 881202"
                  " ORDER BY DATA_VENCIMENTO")
                .AsString(),
            "72002-1")
      << "titles keep their numbers";
}

}  // namespace
