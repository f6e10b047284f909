// Price releases on the demo company: picanha added to order 5001 at its minimum price is released
// 7 % below the table from the order detail, within the demo user's bands, and the order's price
// list then takes the released price; the list shows the release for the order's client and the
// spreadsheet the demo's default products at their minimum prices; the review pictures.
#include <gtest/gtest.h>

#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/tests/DemoSessionTest.h"
#include "orders/ServicosPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_LiberacaoPreco.h"
#include "orders/U_LiberacaoPrecoDetalhe.h"
#include "orders/U_LiberacaoPrecoProduto.h"
#include "platform/ui/Screenshot.h"

namespace {

// The release factory is global state, so the fixture swaps it for the length of one test. It
// keeps the previous factory in fabrica_ and puts it back in TearDown, so the replacement does not
// reach later tests.
class LiberacaoPrecoDemo : public DemoSessionTest {
protected:
  void SetUp() override {
    // The base goes first because the lines below already use session_.
    DemoSessionTest::SetUp();
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    fabrica_ = FabricaLiberacaoPreco();
    FabricaLiberacaoPreco() = [] { return std::make_unique<LiberacaoPrecoPedido>(); };
  }
  void TearDown() override {
    // f is still null when a test stops before creating the form. The form is freed before the
    // base TearDown runs.
    if (f) ui::Free(f);
    F_DigitacaoPedidoDetalhe = nullptr;
    FabricaLiberacaoPreco() = fabrica_;
    DemoSessionTest::TearDown();
  }
  // Held by the fixture, not the test body, because a failing ASSERT returns at once and TearDown
  // must still free the form.
  TF_DigitacaoPedido* f = nullptr;
  FabricaLiberacao fabrica_;
};

}  // namespace

// The dialogs nest: both handlers are registered first, then the click on B_Altera opens the order
// detail, whose handler presses the release button, which opens the release detail. The checks
// after that click read what the inner handler captured and saved.
TEST_F(LiberacaoPrecoDemo, AnOrderItemsPriceReleasedFromTheOrderReachesTheOrderAndTheList) {
  // Picanha on order 5001 at its minimum of 38,50 (the table's 39,90).
  session_->Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                    "QUANTIDADE, QUANTIDADE_ORIGINAL, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) "
                    "VALUES (59990, 5001, 5001, 20, 20, 38.50, 'P', 0)");
  f = app->CreateForm<TF_DigitacaoPedido>();
  f->Show();
  f->ComboCampo->SetItemIndex(0);
  f->ComboOperador->SetText("=");
  f->Word_Search->SetText("5001");
  f->B_Localiza->Click();
  // Altering needs a current order, so the test ends here if the search for 5001 found none.
  ASSERT_FALSE(f->MainTable.IsEmpty());
  std::string visto;
  dialogs->On("TF_LiberacaoPrecoDetalhe", [&](ui::Form& form) {
    auto& d = static_cast<TF_LiberacaoPrecoDetalhe&>(form);
    db::Query& t = *d.MainTable;
    // Captured before the price is changed, so it shows the values handed over by the order: 39,9
    // from the table and 38,5 from the item.
    visto = t.FieldByName("Cliente").AsString() + "/" + t.FieldByName("Representante").AsString() + "/" +
            t.FieldByName("Número Tabela").AsString() + "/" + t.FieldByName("Preço Anterior").AsString() + "/" +
            t.FieldByName("Preço Liberado").AsString();
    // (39.90 - 37.11) / 39.90 = 2.79 / 39.90, about 0.0699.
    t.FieldByName("Preço Liberado").SetAsFloat(37.11);  // 6,99 % below the table
    // Setting the field in code moves no focus, so the exit handler is called by hand.
    d.DBEdit4Exit(d.DBEdit4);
    d.resize(660, 420);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_LiberacaoPrecoDetalhe").empty());
    d.B_Grava->Click();
    EXPECT_EQ(t.FieldByName("SEQUENCIAL_TABELA_PRECO").AsFloat(), 501) << "the order's table kept through the save";
    return ui::mrOk;
  });
  dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) {
    auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(form);
    EXPECT_TRUE(d.LiberacaoPreco) << "the hidden list made with the detail";
    // Puts the detail's query on the inserted item before the release button is pressed, so that
    // the release is for 59990.
    EXPECT_TRUE(d.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(59990)));
    d.btnLiberarPrecoVendaClick(d.btnLiberarPrecoVenda);
    // The order detail is cancelled, yet the release stays, since the inner dialog has already
    // saved it.
    return ui::mrCancel;
  });
  f->B_Altera->Click();
  // Expectations inside a handler that never ran cannot fail, so the count proves that the release
  // detail opened exactly once.
  ASSERT_EQ(dialogs->Count("TF_LiberacaoPrecoDetalhe"), 1);
  const std::string cliente =
      Valor("SELECT E.FANTASIA FROM TALVO_FIN.CLIENTE C JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE "
            "WHERE C.CODIGO_CLIENTE = 1")
          .AsString();
  // The 1 is the table's number, while the save check above compares its key, 501.
  EXPECT_EQ(visto, cliente + "/Carlos Vendas/1/39,9/38,5") << "the order's client, agent and table; the table price";
  // The previous price must be the table's 39.9, not the item's 38.50, and the zero flag means
  // that the user's bands held the reduction.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_ITEM_PEDIDO = 59990 "
                  "AND PRECO_LIBERADO = 37.11 AND PRECO_ANTERIOR = 39.9 AND CODIGO_CLIENTE = 1 "
                  "AND LIBERADO_PRECO_FORA_ALCADA = 0 AND USUARIO = 'DEMO'")
                .AsInteger(),
            1);
  // The order's price list takes the released price as the item's floor.
  const db::Value emissao = Valor("SELECT DATA_EMISSAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001");
  EXPECT_NEAR(session_
                  ->QueryValue("SELECT PRECO_MINIMO FROM TABLE(TALVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(501, 5001, 1, "
                               "1, 501, :d, 511, NULL, 390, 501, NULL, 0, 0, 59990, NULL))",
                               {{"d", emissao, true}})
                  .AsFloat(),
              37.11, 1e-9);
  // The list of the order's company finds it again; the spreadsheet lists the default products.
  auto* lista = app->CreateForm<TF_LiberacaoPreco>();
  // The list is a local, unlike f, so this guard frees it on every way out, including the early
  // return of the ASSERT below.
  struct Libera {
    ui::Component* c;
    ~Libera() { ui::Free(c); }
  } libera{lista};
  lista->Show();
  ASSERT_TRUE(lista->MainTable.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(59990)));
  EXPECT_EQ(lista->MainTable.FieldByName("Cliente").AsString(), cliente);
  lista->resize(820, 460);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(lista, "TF_LiberacaoPreco").empty());
  std::string padrao;
  dialogs->On("TF_LiberacaoPrecoProduto", [&](ui::Form& form) {
    auto& p = static_cast<TF_LiberacaoPrecoProduto&>(form);
    // The edit takes the entity code, which is a different number from CODIGO_CLIENTE, hence the
    // query for client 1.
    p.NumEdit2->SetValue(Valor("SELECT E.CODIGO_ENTIDADE FROM TALVO_FIN.CLIENTE C JOIN TALVO_VEN.ENTIDADE E "
                               "ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE C.CODIGO_CLIENTE = 1")
                             .AsFloat());
    p.NumEdit2Exit(p.NumEdit2);
    // Joins the rows as code:price separated by spaces, in the query's order, so the final
    // comparison checks order as well as content.
    for (p.Q_Produtos.First(); !p.Q_Produtos.Eof(); p.Q_Produtos.Next())
      padrao += (padrao.empty() ? "" : " ") + p.Q_Produtos.FieldByName("CODIGO_PRODUTO").AsString() + ":" +
                p.Q_Produtos.FieldByName("PRECO_ANTERIOR").AsString();
    p.resize(900, 520);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&p, "TF_LiberacaoPrecoProduto").empty());
    // "Produtos Padrão" lists the demo's default products.
    std::string listados;
    // Registered before the click on b_produtos that opens this dialog. It writes to listados, a
    // local of the outer handler, so it must run before that handler returns.
    dialogs->On("TF_LiberacaoPrecoProdutoPadrao", [&](ui::Form& dialogo) {
      auto& d = static_cast<TF_LiberacaoPrecoProdutoPadrao&>(dialogo);
      d.FormShow(&d);
      for (d.Q_ProdutosPadrao.First(); !d.Q_ProdutosPadrao.Eof(); d.Q_ProdutosPadrao.Next())
        listados += (listados.empty() ? "" : " ") + d.Q_ProdutosPadrao.FieldByName("CODIGO_PRODUTO").AsString();
      d.resize(520, 360);
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_LiberacaoPrecoProdutoPadrao").empty());
      return ui::mrOk;
    });
    p.b_produtos->Click();
    EXPECT_EQ(listados, "50001 50002");
    return ui::mrOk;
  });
  lista->SpeedButton1->Click();
  // padrao stays empty if the spreadsheet never opened, so this comparison also catches a button
  // that does nothing.
  EXPECT_EQ(padrao, "50001:38,5 50002:31") << "the default products at their minimum prices";
  messages->VerifyDone();
}
