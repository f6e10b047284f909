// The demo's Gualtero truck (load list 8806, company 41) printed from the
// issued-invoice form: three pages in one job under the company's next
// numbers, the titles renamed after them.
#include <gtest/gtest.h>

#include <vector>

#include "billing/U_Nota_Faturada.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/db/Connection.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Dialogs.h"
#include "printing/U_ImpressaoNotaSaidaGualtero.h"

namespace {

// Runs one Gualtero print end to end on the demo data and checks both the job handed to the
// printer and the rows it left in the database. The fixture switches the session to company 41
// before the test and frees the form after it. The test opens the load list, puts three keys in
// the scratch list and prints with dialog and delivery replaced by local handlers, so no clerk or
// printer is needed.
class NotaSaidaGualteroDemo : public DemoSessionTest {
 protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(41); END;");
  }
  void TearDown() override {
    // Guarded because a test can stop before it creates the form. The global is cleared afterwards
    // so that it does not go on pointing at a freed form.
    if (form_) ui::Free(form_);
    F_Nota_Faturada = nullptr;
    DemoSessionTest::TearDown();
  }
  TF_Nota_Faturada* form_ = nullptr;
};

TEST_F(NotaSaidaGualteroDemo, TheTruckPrintsInOneJobUnderTheCompanysNextNumbers) {
  form_ = app->CreateForm<TF_Nota_Faturada>();
  F_Nota_Faturada = form_;
  form_->MostraRomaneio(8806);
  form_->controla_formulario = 0;  // the firm numbers from its sequence, not from the pre-printed form
  LimpaClausulaIn(0);
  for (int k : {880601, 880602, 880603}) InsereClausulaIn(0, TVariant::Float(k));
  std::vector<print::Trabalho> trabalhos;
  // The handler stores a copy of the job in the vector, which is declared first because the lambda
  // refers to it for as long as the delivery stays defined.
  const print::EntregaDefinida entrega(
      [&](const print::Trabalho& t, print::ImpressoraMatricial&) { trabalhos.push_back(t); });
  ui::ExecucaoDialogoDefinida dialogo([](ui::CommonDialog&) { return true; });
  ImprimeNotaSaidaGualtero(&F_Nota_Faturada);
  dialogo.Devolve();

  ASSERT_EQ(trabalhos.size(), 1u);
  ASSERT_EQ(trabalhos[0].paginas.size(), 3u);
  const char* numeros[] = {"000101", "000102", "000103"};
  for (size_t p = 0; p < 3; ++p) {
    // Offset 87 is print column 88.
    EXPECT_EQ(trabalhos[0].paginas[p].Texto(2).substr(87, 6), numeros[p]);
    EXPECT_NE(trabalhos[0].paginas[p].Texto(10).find("Supermercado Brilhante Ltda"), std::string::npos);
  }
  EXPECT_NE(trabalhos[0].paginas[0].Texto(54).find("ICMS Frete:"), std::string::npos) << "the first goes with freight";
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (880601, 880602, 880603)"
                  " AND SITUACAO = 'I' AND NOTA_SAIDA BETWEEN 101 AND 103")
                .AsInteger(),
            3);
  // Invoice 880603 prints third and takes 103, and its title keeps the suffix "-1" behind the new
  // number.
  EXPECT_EQ(Valor("SELECT NUMERO_TITULO FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 880603").AsString(),
            "103-1");
  EXPECT_EQ(Valor("SELECT SEQUENCIA_NOTA FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 41").AsFloat(), 103);
}

}  // namespace
