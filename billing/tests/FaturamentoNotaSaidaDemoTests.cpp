// The demo's load list 66 in the outgoing-invoice editor: its invoices keep
// the totals the editor computes, their weighed items match their weighings,
// the SUFRAMA discount keeps its kind and the first invoice has its titles.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_Faturamento_Nota_Saida_Item.h"
#include "billing/U_Nota_Faturada.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

class FaturamentoNotaSaidaDemo : public DemoSessionTest {
protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    // The company is set on the session before a test creates its forms, so their queries run for
    // company 1.
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  }
  // The editor goes first: it was created with the list as its owner, and its MainTable points to
  // a query that lives inside the list.
  void TearDown() override {
    if (e_) ui::Free(e_);
    F_Faturamento_Nota_Saida = nullptr;
    if (l_) ui::Free(l_);
    DemoSessionTest::TearDown();
  }

  TF_Nota_Faturada* l_ = nullptr;
  TF_Faturamento_Nota_Saida* e_ = nullptr;
};

TEST_F(FaturamentoNotaSaidaDemo, TheEditorsInvoicesAddUpAndTheirWeighingsMatch) {
  l_ = app->CreateForm<TF_Nota_Faturada>();
  l_->MostraRomaneio(66);
  db::Query& n = l_->Q_Nota_Fiscal;
  ASSERT_EQ(n.RecordCount(), 2);
  e_ = ui::Form::Create<TF_Faturamento_Nota_Saida>(l_);
  F_Faturamento_Nota_Saida = e_;
  // The editor works on the list's own query, not a copy, so moving through n below also changes
  // the invoice being edited.
  e_->MainTable = &n;
  TF_Faturamento_Nota_Saida_Item* d = e_->F_Faturamento_Nota_Saida_Item;
  d->MainTable = &e_->Q_Item_Saida;
  int titulos = 0;
  std::string tipos;
  for (n.First(); !n.Eof(); n.Next()) {
    SCOPED_TRACE(n.FieldByName("NOTA_SAIDA").AsString());
    // Read before Atualiza_Totais, which may write the same field; afterwards there would be no
    // stored figure to compare with.
    const double gravado = n.FieldByName("VALOR_TOTAL").AsFloat();
    e_->AbreDetalhes();
    e_->Atualiza_Totais();
    EXPECT_DOUBLE_EQ(n.FieldByName("VALOR_TOTAL").AsFloat(), gravado);
    // Drops the recalculated values, so stepping to the next invoice does not post them.
    n.Cancel();
    for (e_->Q_Item_Saida.First(); !e_->Q_Item_Saida.Eof(); e_->Q_Item_Saida.Next()) {
      d->DezeziDBRadioGroup1->Refresh();
      EXPECT_NO_THROW(d->Verifica_Pesagens());
    }
    // There is no First here: the loop starts where AbreDetalhes left the query. The names
    // accumulate over both invoices, which is why one string is expected at the end.
    for (db::Query& q = e_->Q_Desconto_Nota; !q.Eof(); q.Next()) tipos += q.FieldByName("DESCRICAO_TIPO").AsString() + " ";
    titulos += e_->Q_Titulos.RecordCount();
  }
  EXPECT_EQ(tipos, "Promocional Suframa Especial ");
  EXPECT_EQ(titulos, 2);
  // The five weighings are counted over both invoices together.
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO_LOTE L, TALVO_VEN.ITEM_SAIDA_PRODUTO I"
                                 " WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO AND I.SEQUENCIAL_NOTA_SAIDA"
                                 " IN (2081, 2082)")
                .AsInteger(),
            5);
}

}  // namespace
