// The billing screen's list on the demo company: company 2's billed load list
// 986 (the document-manager service's example) is listed on the screen's first
// period, "Hoje", billed and its note not sent yet.
#include <gtest/gtest.h>

#include "billing/U_Faturamento.h"
#include "billing/U_Nota_Faturada.h"
#include "foundation/tests/DemoSessionTest.h"

namespace {

class FaturamentoListaDemo : public DemoSessionTest {
protected:
  void TearDown() override {
    if (f) ui::Free(f);
    F_Faturamento = nullptr;
    DemoSessionTest::TearDown();
  }
  TF_Faturamento* f = nullptr;
};

TEST_F(FaturamentoListaDemo, CompanyTwosBilledLoadList986IsListed) {
  session_->ExecuteWith("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(:e); END;", {{"e", 2}});
  f = app->CreateForm<TF_Faturamento>();
  F_Faturamento = f;
  f->Show();
  f->SelecionaEmpresa(2);
  f->pgcPrincipal->SetActivePage(f->tbsFaturamento);  // the company opens on its expedition tab
  EXPECT_EQ(f->ComboPeriodo->Text(), "Hoje");
  for (ui::CheckBox* c : {f->chkPendentes, f->chkAptos, f->chkFaturados, f->chkAutorizados}) c->SetChecked(true);
  f->b_executaClick(f);
  ASSERT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(986)));
  EXPECT_EQ(f->Q_Romaneio.FieldByName("TIPO_ROMANEIO").AsString(), "F") << "billed, its note not sent yet";
}

}  // namespace
