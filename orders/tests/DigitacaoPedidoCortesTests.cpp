// Product cuts on the demo database: the cut of an item and its record, the discard, the
// recovery into an order of the same client as far as the stock covers it, the limit refusal
// that changes nothing; the cut dialog and the cut list through the order detail's buttons.
#include <gtest/gtest.h>

#include <string>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/tests/DemoSessionTest.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoCorteProduto.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoListaCortesProdutos.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Screenshot.h"
#include "orders/tests/LinhasSql.h"

namespace {

class Cortes : public DemoSessionTest {
protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    Sql("DELETE FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 58001");  // the demo's own cut
  }
  void Sql(const std::string& s) { session_->Execute(s); }
  std::string Linhas(const std::string& sql) {
    return pedido_teste::LinhasSql(*session_, sql);
  }
  db::Database& Banco() { return DataModule_Library->Database1; }
};

}  // namespace

// The whole remainder leaves 0 and the shipped flag; a cut above the quantity but within the original
// also leaves 0; a second cut adds and resets the taken-back quantity; the replication mode is off after.
TEST_F(Cortes, ACutLowersTheItemAndRecordsItsCut) {
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE = 10, QUANTIDADE_ORIGINAL = 12, QUANTIDADE_CORTE = 0, "
      "QUANTIDADE_RESGATADA = 3 WHERE SEQUENCIAL_ITEM_PEDIDO = 50001");
  corte::CortaItem(Banco(), 50001, 4, "Falta na produção");
  EXPECT_EQ(Linhas("SELECT QUANTIDADE, QUANTIDADE_CORTE, QUANTIDADE_RESGATADA, EXPEDIDO, USUARIO_CORTE, "
                   "JUSTIFICATIVA_CORTE FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 50001"),
            "6:4:0:0:DEMO:Falta na produção");
  corte::CortaItem(Banco(), 50001, 8, "Sem estoque");
  EXPECT_EQ(Linhas("SELECT QUANTIDADE, QUANTIDADE_CORTE, EXPEDIDO, JUSTIFICATIVA_CORTE FROM TALVO_VEN.ITEM_PEDIDO "
                   "WHERE SEQUENCIAL_ITEM_PEDIDO = 50001"),
            "0:12:1:Sem estoque");
  EXPECT_EQ(session_->QueryValue("SELECT TALVO.PKG_RPL.REPLICATION_MODE FROM DUAL").AsFloat(), 0);
  EXPECT_FALSE(Banco().InTransaction());
}

// Recovery: into an item of the product the order has (in that item's unit) and into a new item;
// partial stock adds only the part taken back and the cut stays pending; a row without stock takes
// no part; a discard hides the cut for good.
TEST_F(Cortes, ARecoveryTakesBackWhatTheStockCoversAndADiscardHidesTheCut) {
  // Order 5001 (client 1) is the target; the cut items are on other orders of client 1.
  Sql("UPDATE TALVO_VEN.PEDIDO SET CODIGO_CLIENTE = 1 WHERE SEQUENCIAL_PEDIDO IN (5002, 5003, 5004)");
  // 50001 on order 5001: product 5001 by kilos, 25.5 kg.
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
      "QUANTIDADE_ORIGINAL, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, MODO_EMBARQUE, TIPO_UNIDADE_MEDIDA, "
      "PESO_MEDIO_ESTOQUE, QUANTIDADE_CORTE, DATA_CORTE) VALUES "
      "(60001, 5002, 5001, 0, 6, 40, 41, 'B', 'U', 1.5, 6, SYSDATE)");  // 6 units of 1.5 kg of picanha
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
      "QUANTIDADE_ORIGINAL, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, MODO_EMBARQUE, TIPO_UNIDADE_MEDIDA, "
      "PESO_MEDIO_ESTOQUE, QUANTIDADE_CORTE, DATA_CORTE) VALUES "
      "(60002, 5003, 5003, 0, 15, 300, 310, 'L', 'U', 20, 15, SYSDATE)");  // 15 boxes of costela
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
      "QUANTIDADE_ORIGINAL, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, QUANTIDADE_CORTE, DATA_CORTE) VALUES "
      "(60003, 5004, 5004, 0, 3, 50, 'P', 3, SYSDATE)");  // alcatra without stock
  // The demo's stock for sale: 6 boxes of picanha, 12 of costela, no alcatra.

  const corte::Resgate p1 = corte::PlanoResgate(Banco().Session(), 60001);
  EXPECT_TRUE(p1.comEstoque);
  EXPECT_EQ(p1.unidades, 6);
  EXPECT_DOUBLE_EQ(p1.quilos, 9);
  EXPECT_DOUBLE_EQ(p1.valor, 360) << "a kilo product is worth its kilos";
  const corte::Resgate p2 = corte::PlanoResgate(Banco().Session(), 60002);
  EXPECT_EQ(p2.unidades, 12) << "12 of the 15 boxes";
  EXPECT_EQ(p2.quantidadeCorte, 12);
  EXPECT_FALSE(corte::PlanoResgate(Banco().Session(), 60003).comEstoque);

  LimpaClausulaIn(19);
  for (double item : {60001.0, 60002.0}) InsereClausulaIn(19, TVariant::Float(item));
  corte::RecuperaCortes(Banco(), 5001);
  // The kilo item of order 5001 got 9 kg (6 units of 1.5); costela came as a new item of 2 boxes.
  EXPECT_EQ(Linhas("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, MODO_EMBARQUE "
                   "FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001 ORDER BY SEQUENCIAL_PRODUTO"),
            "5001:34.5:P:42.9:- 5003:12:U:300:L");
  EXPECT_EQ(Linhas("SELECT SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_CORTE, QUANTIDADE_RESGATADA FROM TALVO_VEN.ITEM_PEDIDO "
                   "WHERE SEQUENCIAL_ITEM_PEDIDO IN (60001, 60002, 60003) ORDER BY 1"),
            "60001:6:6 60002:15:12 60003:3:-");
  EXPECT_EQ(session_->QueryValue("SELECT TALVO.PKG_RPL.REPLICATION_MODE FROM DUAL").AsFloat(), 0);

  // The costela cut stays pending for its 3 boxes: a second recovery takes only those.
  EXPECT_EQ(corte::PlanoResgate(Banco().Session(), 60002).unidades, 3);
  EXPECT_EQ(corte::PlanoResgate(Banco().Session(), 60001).unidades, 0) << "fully taken back";
  LimpaClausulaIn(19);
  InsereClausulaIn(19, TVariant::Float(60003));
  corte::DescartaCortes(Banco());
  EXPECT_EQ(Linhas("SELECT USUARIO_DESCARTE FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 60003"), "DEMO");
}

// The cut list of the order detail: pending rows and their selection, a limit refusal that changes
// nothing; the review pictures of the cut dialog and the list.
TEST_F(Cortes, TheCutScreensOfTheOrderDetail) {
  Sql("UPDATE TALVO_VEN.PEDIDO SET CODIGO_CLIENTE = 1 WHERE SEQUENCIAL_PEDIDO = 5002");
  // 19 of the item's 25.5 kg were cut before: 6.5 are left to cut.
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_CORTE = 19 WHERE SEQUENCIAL_ITEM_PEDIDO = 50001");
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
      "QUANTIDADE_ORIGINAL, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, PESO_MEDIO_ESTOQUE, QUANTIDADE_CORTE, DATA_CORTE, "
      "USUARIO_CORTE, JUSTIFICATIVA_CORTE) VALUES (60001, 5002, 5001, 0, 6, 40, 'U', 1.5, 6, SYSDATE, 'DEMO', "
      "'Falta na desossa')");
  auto* f = app->CreateForm<TF_DigitacaoPedido>();
  f->Show();
  f->ComboCampo->SetItemIndex(0);
  f->ComboOperador->SetText("=");
  f->Word_Search->SetText("5001");
  f->B_Localiza->Click();
  dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) {
    auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(form);
    d.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(50001.0));
    dialogs->On("TF_DigitacaoPedidoCorteProduto", [&](ui::Form& c) {
      auto& t = static_cast<TF_DigitacaoPedidoCorteProduto&>(c);
      messages->ExpectDlg("A quantidade à cortar deve ser maior que zero!", ui::mtInformation, ui::mbOK);
      t.btnCortarProduto->Click();
      t.nedtQtdeCortar->SetValue(7);
      messages->ExpectDlg("A Justificativa deve ser preenchida!", ui::mtInformation, ui::mbOK);
      t.btnCortarProduto->Click();
      t.mmJustificativa->SetText("Cliente reduziu o pedido");
      messages->ExpectDlg("Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade Original "
                          "do item do pedido!",
                          ui::mtWarning, ui::mbOK);
      t.btnCortarProduto->Click();
      t.nedtQtdeCortar->SetValue(5.5);
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&t, "TF_DigitacaoPedidoCorteProduto").empty());
      t.btnCortarProduto->Click();
      return ui::mrOk;
    });
    d.btnCortarProdutoPedido->SetEnabled(true);
    d.btnCortarProdutoPedido->Click();
    messages->VerifyDone();
    dialogs->On("TF_DigitacaoPedidoListaCortesProdutos", [&](ui::Form& c) {
      auto& l = static_cast<TF_DigitacaoPedidoListaCortesProdutos&>(c);
      EXPECT_EQ(l.Q_Pendentes.RecordCount(), 2) << "the cut of this order and the one of order 5002";
      EXPECT_TRUE(l.btnRecuperar->Enabled());
      l.MarcaSelecao(1);
      l.Q_Pendentes.First();
      EXPECT_EQ(l.Q_Pendentes.FieldByName("FLAG").AsFloat(), 1);
      l.MarcaSelecao(-1);
      EXPECT_EQ(l.Q_Pendentes.FieldByName("FLAG").AsFloat(), 0);
      messages->ExpectDlg("Não há itens selecionados para recuperar!", ui::mtWarning, ui::mbOK);
      l.btnRecuperar->Click();
      // The order limit of 100 is passed by the 360 of the picanha cut: nothing changes.
      Sql("UPDATE TALVO_FIN.CLIENTE SET LIMITE_PEDIDO = 100, TIPO_LIMITE_PEDIDO = NULL WHERE CODIGO_CLIENTE = 1");
      l.Q_Pendentes.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(60001.0));
      l.Q_Pendentes.Edit();
      l.Q_Pendentes.FieldByName("FLAG").SetAsFloat(1);
      l.Q_Pendentes.Post();
      messages->ExpectBox("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !", ".:: Advertência ::.");
      l.btnRecuperar->Click();
      messages->VerifyDone();
      EXPECT_EQ(Linhas("SELECT NVL(QUANTIDADE_RESGATADA, 0) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 60001"),
                "0");
      Sql("UPDATE TALVO_FIN.CLIENTE SET LIMITE_PEDIDO = NULL WHERE CODIGO_CLIENTE = 1");
      l.rdgTipoFiltro->SetItemIndex(1);
      ui::Application::ProcessMessages();
      EXPECT_EQ(l.Q_Pendentes.RecordCount(), 1) << "only the cuts of the order being edited";
      l.rdgTipoFiltro->SetItemIndex(0);
      ui::Application::ProcessMessages();
      l.resize(1000, 460);
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&l, "TF_DigitacaoPedidoListaCortesProdutos").empty());
      return ui::mrCancel;
    });
    d.btnListaCortesProdutos->SetEnabled(true);
    d.btnListaCortesProdutos->Click();
    messages->VerifyDone();
    if (d.MainTable->State() != db::DataSetState::Browse) d.MainTable->Cancel();
    return ui::mrCancel;
  });
  f->B_Altera->Click();
  EXPECT_EQ(Linhas("SELECT QUANTIDADE, QUANTIDADE_CORTE, JUSTIFICATIVA_CORTE FROM TALVO_VEN.ITEM_PEDIDO "
                   "WHERE SEQUENCIAL_ITEM_PEDIDO = 50001"),
            "20:24.5:Cliente reduziu o pedido");
  ui::Free(f);
  F_DigitacaoPedidoDetalhe = nullptr;
}
