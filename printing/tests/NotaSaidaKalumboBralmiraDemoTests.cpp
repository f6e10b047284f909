// The demo's load list 70 through the Kalumbo and Bralmira layouts: its
// invoices preview on each form without writing anything.
#include <gtest/gtest.h>

#include "billing/U_Nota_Faturada.h"
#include "foundation/U_TALVO.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/db/Connection.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Dialogs.h"
#include "printing/U_ImpressaoNotaSaidaKalumboBralmira.h"

namespace {

// Previews demo invoices on the Kalumbo and Bralmira forms and checks that the pages carry the
// expected texts while the invoices stay in state "G". Each test sets the session's company, opens
// a load list, turns on the preview of the printer component its layout uses, and prints into a
// capture. The layouts take their selection from different places, the scratch list or the form's
// key list, so each call is preceded by filling the one it reads.
class NotaSaidaKalumboBralmiraDemo : public DemoSessionTest {
protected:
  void TearDown() override {
    if (form_) ui::Free(form_);
    F_Nota_Faturada = nullptr;
    DemoSessionTest::TearDown();
  }
  TF_Nota_Faturada* form_ = nullptr;
};

// Searches line by line, so a text that is split over two printed lines is not found. Lines count
// from 1.
bool Contem(const print::Trabalho& t, const std::string& texto) {
  for (const auto& p : t.paginas)
    for (int l = 1; l <= p.QteLinhas(); ++l)
      if (p.Texto(l).find(texto) != std::string::npos) return true;
  return false;
}

TEST_F(NotaSaidaKalumboBralmiraDemo, TheLoadListsInvoicesPreviewOnTheKalumboAndBralmiraNovoForms) {
  session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  form_ = app->CreateForm<TF_Nota_Faturada>();
  F_Nota_Faturada = form_;
  form_->MostraRomaneio(70);
  form_->controla_formulario = 0;
  // Kalumbo prints through RDprint4 and Bralmira through RDprint1, so both need the preview
  // option; a job sent without it would be written back.
  form_->RDprint4.OpcoesPreview.Preview = true;
  form_->RDprint1.OpcoesPreview.Preview = true;
  print::Captura captura;
  // Kalumbo asks through the print dialog, which this handler confirms.
  ui::ExecucaoDialogoDefinida dialogo([](ui::CommonDialog&) { return true; });

  LimpaClausulaIn(0);
  InsereClausulaIn(0, TVariant::Float(2701));
  ImprimeNotaSaidaKalumbo(&F_Nota_Faturada);
  // The Bralmira layouts read this key list, not the scratch list that was filled for Kalumbo.
  form_->clausula_in = "2702";
  ImprimeNotaSaidaBralmiraNovo(&F_Nota_Faturada);
  dialogo.Devolve();

  ASSERT_EQ(captura.Trabalhos().size(), 2u);
  const print::Trabalho& kalumbo = captura.Trabalhos()[0];
  const print::Trabalho& bralmira = captura.Trabalhos()[1];
  EXPECT_EQ(kalumbo.paginas.size(), 1u);
  EXPECT_TRUE(Contem(kalumbo, "Entregar na doca 2. Conferir"));
  EXPECT_TRUE(Contem(kalumbo, "009842")) << "the next number of company 1, after its last printed 9841";
  EXPECT_EQ(bralmira.paginas.size(), 2u) << "24 lines run over a continued page";
  EXPECT_TRUE(Contem(bralmira, "DE TRANSPORTE"));
  EXPECT_TRUE(Contem(bralmira, "CARGA PROPRIA"));
  EXPECT_TRUE(Contem(bralmira, "33.444.555/0002-62")) << "the rural property's registration";
  for (const auto* t : {&kalumbo, &bralmira}) {
    // A preview must not offer a print button, since the numbers on it were never stored.
    EXPECT_TRUE(t->preview);
    EXPECT_FALSE(t->botaoImprimir);
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (2701, 2702)"
                  " AND SITUACAO = 'G'")
                .AsInteger(),
            2);
}

// The Bralmira truck's invoice to a company abroad: the tax box shows the
// mask without digits, the state box stays empty, nothing is written back.
TEST_F(NotaSaidaKalumboBralmiraDemo, TheInvoiceToACompanyAbroadPrintsTheBareMaskOnTheBralmiraForm) {
  session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(4); END;");
  form_ = app->CreateForm<TF_Nota_Faturada>();
  F_Nota_Faturada = form_;
  form_->MostraRomaneio(72);
  form_->controla_formulario = 0;
  form_->RDprint1.OpcoesPreview.Preview = true;
  print::Captura captura;
  form_->clausula_in = "2705";
  ImprimeNotaSaidaBralmira(&F_Nota_Faturada);
  ASSERT_EQ(captura.Trabalhos().size(), 1u);
  const print::Pagina& p = captura.Trabalhos()[0].paginas.at(0);
  // The padding keeps the fixed-column reads below within the string even if the line ends early;
  // substr throws when its start lies past the end.
  const std::string cliente = p.Texto(11) + std::string(140, ' ');
  EXPECT_NE(cliente.find("9067- Carnes del Plata S.A."), std::string::npos) << cliente;
  // The mask is 18 characters wide, and the two blanks after it show that nothing follows.
  EXPECT_EQ(cliente.substr(100, 20), "  .   .   /    -    ") << "the mask, no digit of the stored CNPJ";
  EXPECT_EQ((p.Texto(15) + std::string(140, ' ')).substr(91, 2), "  ") << "no state";
  EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 2705").AsString(), "G");
}

}  // namespace
