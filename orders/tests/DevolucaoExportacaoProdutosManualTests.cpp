// The manual transfer of returned products: it opens on the re-invoicing order listed under
// scratch-list key 0 (or on none), the typed shipped quantity is also the quantity to invoice,
// each row is written into the open transaction at once, and no row can be added; a picture.
#include <gtest/gtest.h>

#include "orders/U_DevolucaoExportacaoProdutosManual.h"
#include "orders/tests/DevolucaoTestSupport.h"
#include "platform/ui/Screenshot.h"

namespace {

// Drives the transfer form against a seeded order 77 with two items and reads the rows back
// through SQL. A test puts its scratch-list row in first and calls Abre after that, because the
// form picks its order while showing. The form works on the shared module's database, so a
// transaction the test starts is the one its posts land in. Each test gets a fresh form, freed
// before the base fixture is torn down.
class TransferenciaManual : public devolucao_teste::TelaDevolucao {
protected:
  void SetUp() override {
    TelaDevolucao::SetUp();
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (5, 'ACOUGUE BOI BOM LTDA')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, '200', 'ALCATRA')");
    // Codes run against the ids on purpose: product 2 has code 100 and product 1 code 200, so a
    // list sorted by id would start with 200 and fail the order check below.
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (2, '100', 'PICANHA')");
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (77, 1, 5)");
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
        " QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_FATURAR) VALUES (771, 77, 1, 12, 0, 0, 12)");
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
        " QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_FATURAR) VALUES (772, 77, 2, 30, 0, 0, 30)");
    // Leaves the scratch list empty, so the row a test inserts is the single candidate.
    Sql("DELETE FROM TALVO.CLAUSULA_IN");
  }
  void TearDown() override {
    if (form_) ui::Free(form_);
    TelaDevolucao::TearDown();
  }
  TF_DevolucaoExportacaoProdutosManual* Abre() {
    form_ = ui::Form::Create<TF_DevolucaoExportacaoProdutosManual>(app.get());
    form_->DoShowing();
    return form_;
  }
  TF_DevolucaoExportacaoProdutosManual* form_ = nullptr;
};

TEST_F(TransferenciaManual, WithoutAnOrderListedItOpensOnNone) {
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 99)");  // no such order
  Abre();
  EXPECT_EQ(form_->EditPedido->Value(), 0);
  EXPECT_FALSE(form_->Q_Item_Pedido.Active());
  form_->EditPedido->SetValue(77);
  // SetValue does not stand for leaving the field, so the exit handler is called by hand; it loads
  // the client and the items.
  form_->EditPedidoExit(form_->EditPedido);
  EXPECT_EQ(form_->lblCliente->Caption(), "ACOUGUE BOI BOM LTDA");
  EXPECT_EQ(form_->Q_Item_Pedido.RecordCount(), 2);
}

TEST_F(TransferenciaManual, TheShippedQuantityTypedIsAlsoWhatIsInvoicedWrittenAtOnce) {
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 77)");
  Abre();
  EXPECT_EQ(form_->EditPedido->Value(), 77);
  db::Query& q = form_->Q_Item_Pedido;
  EXPECT_EQ(q.FieldByName("CODIGO_PRODUTO").AsString(), "100") << "by product code";
  module_.Database1.StartTransaction();
  q.Edit();
  // Item 772 was seeded with 30 to invoice and the test does not touch that field, so the 28 read
  // back there must come from this one.
  q.FieldByName("QUANTIDADE_EXPEDIDO").SetAsFloat(28);
  q.FieldByName("QUANTIDADE_PESO").SetAsFloat(27.35);
  q.Post();
  q.Next();
  q.Edit();
  // No Post follows here; item 771 would keep 0 shipped if closing dropped the pending edit.
  q.FieldByName("QUANTIDADE_EXPEDIDO").SetAsFloat(11);
  ui::CloseAction acao = ui::CloseAction::Hide;
  form_->FormClose(form_, acao);  // closing posts the row being typed
  EXPECT_EQ(Linhas("SELECT SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_FATURAR, QUANTIDADE"
                   " FROM TALVO_VEN.ITEM_PEDIDO ORDER BY 1"),
            "771:11:0:11:12 772:28:27.35:28:30");
  EXPECT_TRUE(module_.Database1.InTransaction()) << "written into the return's transaction, not committed";
  module_.Database1.Rollback();
  // Both rows are back at the seeded 0, which shows that closing the form had not committed them.
  EXPECT_EQ(Linhas("SELECT SUM(QUANTIDADE_EXPEDIDO) FROM TALVO_VEN.ITEM_PEDIDO"), "0");
  EXPECT_THROW(q.Append(), ui::EAbort) << "no new row in the grid";
}

TEST_F(TransferenciaManual, ReviewPicture) {
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 77)");
  Abre();
  // Lets pending paint messages run before the picture is taken.
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(form_, "TF_DevolucaoExportacaoProdutosManual").empty());
}

}  // namespace
