// The demo's Ostreva truck (load list 8820, company 60) printed from the
// issued-invoice form: three pages in one job, the invoice printed before
// under its own number and untouched, the others under the company's next
// numbers with their titles renamed after them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "billing/U_Nota_Faturada.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/db/Connection.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Dialogs.h"
#include "printing/U_ImpressaoNotaSaidaOstreva.h"

namespace {

class NotaSaidaOstrevaDemo : public DemoSessionTest {
 protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(60); END;");
  }
  void TearDown() override {
    if (form_) ui::Free(form_);
    F_Nota_Faturada = nullptr;
    DemoSessionTest::TearDown();
  }
  TF_Nota_Faturada* form_ = nullptr;
};

TEST_F(NotaSaidaOstrevaDemo, TheTruckPrintsInOneJobAndTheReprintKeepsItsNumber) {
  form_ = app->CreateForm<TF_Nota_Faturada>();
  F_Nota_Faturada = form_;
  form_->MostraRomaneio(8820);
  form_->controla_formulario = 0;  // numbered from the company's sequence, not from the pre-printed form
  LimpaClausulaIn(0);
  for (int k : {881101, 881102, 881103}) InsereClausulaIn(0, TVariant::Float(k));
  std::vector<print::Trabalho> trabalhos;
  const print::EntregaDefinida entrega(
      [&](const print::Trabalho& t, print::ImpressoraMatricial&) { trabalhos.push_back(t); });
  ui::ExecucaoDialogoDefinida dialogo([](ui::CommonDialog&) { return true; });
  ImprimeNotaSaidaOstreva(&F_Nota_Faturada);
  dialogo.Devolve();

  ASSERT_EQ(trabalhos.size(), 1u);
  const auto& paginas = trabalhos[0].paginas;
  ASSERT_EQ(paginas.size(), 3u);
  // In stored-number order: 881103 (printed as 60290), 881101, 881102.
  const char* numeros[] = {"060290", "060301", "060302"};
  for (size_t p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(paginas[p].Texto(7).substr(147, 6), numeros[p]);
    EXPECT_NE(paginas[p].Texto(17).find("Casa de Carnes Paulista Ltda"), std::string::npos);
    EXPECT_EQ(paginas[p].Texto(28).substr(59, 8), "02013000");
    EXPECT_NE(paginas[p].Texto(69).find("Pedido No. - 8811"), std::string::npos) << "company 60's order line";
  }
  EXPECT_NE(paginas[1].Texto(35).find("SUBTOTAL.........:"), std::string::npos) << "881101's discount";
  EXPECT_NE(paginas[1].Texto(30).find("02062990"), std::string::npos) << paginas[1].Texto(30);
  EXPECT_NE(paginas[2].Texto(57).find("SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"), std::string::npos);
  EXPECT_NE(paginas[2].Texto(59).find("BASE DE CALCULO    R$               21,60"), std::string::npos)
      << paginas[2].Texto(59);
  // At the 12 % the invoice states; its carrier's own 17 % would give 3,67.
  EXPECT_NE(paginas[2].Texto(60).find("ICMS A SER RETIDO  R$                2,59"), std::string::npos)
      << paginas[2].Texto(60);

  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (881101, 881102)"
                  " AND SITUACAO = 'I' AND NOTA_SAIDA IN (60301, 60302)")
                .AsInteger(),
            2);
  EXPECT_EQ(Valor("SELECT NUMERO_TITULO FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 881102").AsString(),
            "60302-1");
  EXPECT_EQ(Valor("SELECT NUMERO_TITULO FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 881103").AsString(),
            "60290-1")
      << "the reprint renames nothing";
  EXPECT_TRUE(Valor("SELECT DATA_IMPRESSAO_NOTA FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 881103").IsNull());
  EXPECT_EQ(Valor("SELECT SEQUENCIA_NOTA FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 60").AsFloat(), 60302);
}


// Printing to a file in the print dialog (a desk without a printer has only that) writes the job to
// the PDF chosen and marks the invoice printed, instead of looking for a default printer.
TEST_F(NotaSaidaOstrevaDemo, APdfFileChosenInThePrintDialogReceivesTheJob) {
  form_ = app->CreateForm<TF_Nota_Faturada>();
  F_Nota_Faturada = form_;
  form_->MostraRomaneio(8820);
  form_->controla_formulario = 0;
  LimpaClausulaIn(0);
  InsereClausulaIn(0, TVariant::Float(881102));
  const std::string pdf = (std::filesystem::temp_directory_path() / "ostreva-881102.pdf").string();
  std::filesystem::remove(pdf);
  form_->RDprint.Impressora = "IMPRESSORA-INEXISTENTE";
  ui::ExecucaoDialogoDefinida dialogo([&](ui::CommonDialog& d) {
    if (auto* p = dynamic_cast<ui::PrintDialog*>(&d)) p->FileName = pdf;
    return true;
  });
  ImprimeNotaSaidaOstreva(&F_Nota_Faturada);
  dialogo.Devolve();

  ASSERT_TRUE(std::filesystem::exists(pdf));
  std::ifstream arquivo(pdf, std::ios::binary);
  std::string inicio(5, '\0');
  arquivo.read(inicio.data(), 5);
  EXPECT_EQ(inicio, "%PDF-");
  EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 881102").AsString(), "I");
  std::filesystem::remove(pdf);
}

}  // namespace
