// The billing screen's list on the demo company: company 2's billed load list
// 986 (the document-manager service's example) is listed on the screen's first
// period, "Hoje", billed and its note not sent yet.
#include <gtest/gtest.h>

#include <cmath>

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
  for (ui::CheckBox* c : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados}) c->SetChecked(true);
  f->b_executaClick(f);
  ASSERT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(986)));
  EXPECT_EQ(f->Q_Romaneio.FieldByName("TIPO_ROMANEIO").AsString(), "F") << "billed, its note not sent yet";
}

// What the billing grid's "Notas" and "Autorizadas" columns count and the issued-invoice list shows
// for the demo's notes: an authorised note is an issued invoice, listed "Impressa" and counted among
// the load list's authorised ones, as are the printed, cancelled and denied ones; a generated one is not.
TEST_F(FaturamentoListaDemo, TheGridCountsAuthorisedPrintedAndCancelledNotesAndTheListNamesThem) {
  session_->ExecuteWith("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(:e); END;", {{"e", 1}});
  f = app->CreateForm<TF_Faturamento>();
  F_Faturamento = f;
  f->Show();
  f->SelecionaEmpresa(1);
  f->pgcPrincipal->SetActivePage(f->tbsFaturamento);
  for (ui::CheckBox* c : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados}) c->SetChecked(true);
  f->ComboPeriodo->SetText("Periodo Personalizado");
  const double hoje = std::floor(session_->SysDate());
  f->DataInicial->SetDate(hoje - 10);
  f->DataFinal->SetDate(hoje);
  f->b_executaClick(f);
  const struct {
    int romaneio, notas, autorizadas;
    const char* situacoes;  // in "Notas Faturadas", by invoice number
  } casos[] = {
      {984, 1, 1, "Impressa "},                                           // authorised note 9841
      {61, 6, 3, "Impressa Cancelada Denegada Gerada Gerada Gerada "},    // printed, cancelled, denied, generated
  };
  auto* lista = app->CreateForm<TF_Nota_Faturada>();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.romaneio);
    ASSERT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(c.romaneio)));
    EXPECT_EQ(f->Q_Romaneio.FieldByName("NOTAS_FISCAIS").AsInteger(), c.notas);
    EXPECT_EQ(f->Q_Romaneio.FieldByName("NOTAS_IMPRESSAS").AsInteger(), c.autorizadas);
    lista->MostraRomaneio(c.romaneio);
    std::string situacoes;
    for (lista->Q_Nota_Fiscal.First(); !lista->Q_Nota_Fiscal.Eof(); lista->Q_Nota_Fiscal.Next())
      situacoes += lista->Q_Nota_Fiscal.FieldByName("DESCRICAO_SITUACAO").AsString() + " ";
    EXPECT_EQ(situacoes, c.situacoes);
  }
  ui::Free(lista);
  // Every note the demo keeps as authorised is such an issued invoice.
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL NF JOIN TALVO_MAT.NOTA_SAIDA NS "
                                 "ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA "
                                 "WHERE NF.SITUACAO = 'A' AND NVL(NS.SITUACAO, 'G') <> 'I'")
                .AsInteger(),
            0);
}

}  // namespace
