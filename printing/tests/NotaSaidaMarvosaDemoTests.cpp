// The demo's Marvosa truck (load list 8831, company 71) printed from the
// issued-invoice form and then from the preview: two jobs on the sales
// billing type's port under the stored numbers, the long invoice over two
// pages, both marked printed in the company's own series.
#include <gtest/gtest.h>

#include <vector>

#include "billing/U_Nota_Faturada.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/db/Connection.h"
#include "platform/print/ImpressoraMatricial.h"
#include "printing/U_ImpressaoNotaSaidaMarvosa.h"

namespace {

class NotaSaidaMarvosaDemo : public DemoSessionTest {
 protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(71); END;");
  }
  void TearDown() override {
    if (form_) ui::Free(form_);
    F_Nota_Faturada = nullptr;
    DemoSessionTest::TearDown();
  }
  TF_Nota_Faturada* form_ = nullptr;
};

TEST_F(NotaSaidaMarvosaDemo, TheTruckPrintsUnderItsStoredNumbersInTheCompanysSeries) {
  form_ = app->CreateForm<TF_Nota_Faturada>();
  F_Nota_Faturada = form_;
  form_->MostraRomaneio(8831);
  LimpaClausulaIn(0);
  for (int k : {881211, 881212}) InsereClausulaIn(0, TVariant::Float(k));
  print::Captura captura;  // the clerk prints each invoice from its preview
  ImprimeNotaSaidaMarvosa(&F_Nota_Faturada);

  const auto& t = captura.Trabalhos();
  ASSERT_EQ(t.size(), 2u);
  ASSERT_EQ(t[0].paginas.size(), 1u);
  ASSERT_EQ(t[1].paginas.size(), 2u);
  EXPECT_EQ(t[0].paginas[0].Texto(6).substr(69, 6), "071001");
  EXPECT_EQ(t[1].paginas[0].Texto(65).substr(12), "Folha 01 / 02 - Continua...");
  EXPECT_EQ(t[1].paginas[1].Texto(65).substr(12), "Folha 02 / 02");
  EXPECT_NE(t[1].paginas[0].Texto(22).find("/"), std::string::npos) << "the fourth title on the second row";
  EXPECT_NE(t[1].paginas[1].Texto(27).find("NUMERO DO LACRE..........: 661420"), std::string::npos);
  EXPECT_EQ(form_->RDprint.PortaComunicacao, "LPT1");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (881211, 881212)"
                  " AND SITUACAO = 'I' AND SERIE = '3' AND NOTA_SAIDA IN (71001, 71002)")
                .AsInteger(),
            2);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (881211, 881212)"
                  " AND DATA_IMPRESSAO_NOTA IS NOT NULL")
                .AsInteger(),
            2);
}

}  // namespace
