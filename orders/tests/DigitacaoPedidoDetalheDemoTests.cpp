// The order detail on the demo company: a demo order opens with its items,
// the network's credit and its pages, and saves; a new order typed with the
// demo's codes is stored; the review picture.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/tests/DemoSessionTest.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "platform/ui/Screenshot.h"

namespace {

class DigitacaoPedidoDetalheDemo : public DemoSessionTest {
protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    f = app->CreateForm<TF_DigitacaoPedido>();
    f->Show();
  }
  void TearDown() override {
    if (f) ui::Free(f);
    F_DigitacaoPedidoDetalhe = nullptr;
    DemoSessionTest::TearDown();
  }
  void Localiza(int pedido) {
    f->ComboCampo->SetItemIndex(0);
    f->ComboOperador->SetText("=");
    f->Word_Search->SetText(std::to_string(pedido));
    f->B_Localiza->Click();
    ASSERT_FALSE(f->MainTable.IsEmpty()) << pedido;
  }
  static void Digita(ui::DBEdit* e, const std::string& texto) {
    e->SetText(texto);
    e->SetModified(true);  // as typed by the user
    e->DoExit();
  }

  TF_DigitacaoPedido* f = nullptr;
};

TEST_F(DigitacaoPedidoDetalheDemo, ADemoOrderOpensWithItsItemsAndNetworkCreditAndSaves) {
  Localiza(5006);
  dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) {
    auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(form);
    EXPECT_EQ(d.Q_Item_Pedido.RecordCount(), 2);
    EXPECT_TRUE(d.Q_Credito_Cliente.Active());
    EXPECT_TRUE(d.dbLimitePedidoR->Visible()) << "a store of a head office: the network column";
    EXPECT_EQ(d.Q_Credito_Cliente.FieldByName("VALOR_LIMITE_PEDIDO_REDE").AsFloat(), 60000);
    EXPECT_EQ(d.Label20->Caption(), "Limite p/ Dia");
    EXPECT_FALSE(d.Q_Credito_Cliente.FieldByName("VENCIMENTOS").AsString().empty());
    d.resize(1120, 700);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_DigitacaoPedidoDetalhe").empty());
    d.B_Grava->Click();
    return d.GetModalResult();
  });
  f->B_Altera->Click();
  EXPECT_EQ(dialogs->Count("TF_DigitacaoPedidoDetalhe"), 1);
  EXPECT_EQ(session_->QueryValue("SELECT PEDIDO_CLIENTE FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5006").AsString(),
            "S/N")
      << "stored through the list's header checks";
  messages->VerifyDone();
}

// The demo's delivery place, re-delivery history and store distribution, with their review pictures.
TEST_F(DigitacaoPedidoDetalheDemo, DeliveryPlaceHistoryAndDistributionPagesOfDemoOrders) {
  struct Caso {
    int pedido;
    const char* figura;
    std::function<void(TF_DigitacaoPedidoDetalhe&)> confere;
  } casos[] = {
      {5001, "TF_DigitacaoPedidoDetalhe-entrega",
       [](TF_DigitacaoPedidoDetalhe& d) {
         EXPECT_TRUE(d.check_outro->Checked());
         EXPECT_EQ(d.DBLookupComboBox2->KeyValue(), "5901");
         EXPECT_EQ(d.lb_bairro_local_entrega->Caption(), "Bairro: Vila Industrial");
         EXPECT_TRUE(d.chkCobrarFrete->Visible()) << "the demo user sees the freight";
         d.PageControl1->SetActivePage(d.Tab_LocalEntrega);
       }},
      {5007, "TF_DigitacaoPedidoDetalhe-reentrega",
       [](TF_DigitacaoPedidoDetalhe& d) {
         EXPECT_TRUE(d.TbS_HistoricoReentrega->TabVisible());
         EXPECT_EQ(d.Q_HistoricoReentrega.FieldByName("MOTIVO").AsString(), "501 - Estabelecimento fechado");
         d.PageControl1->SetActivePage(d.Tab_LocalEntrega);
         d.PgC_LocalEntrega->SetActivePage(d.TbS_HistoricoReentrega);
       }},
      {5005, "TF_DigitacaoPedidoDetalhe-rede",
       [](TF_DigitacaoPedidoDetalhe& d) {
         EXPECT_TRUE(d.tabDistribuicaoRede->TabVisible());
         EXPECT_TRUE(d.Find<ui::GridColumn>("cxGridDistribuicaoRedeDBBTVQUANTIDADE_1")->Visible());
         EXPECT_TRUE(d.Find<ui::GridColumn>("cxGridDistribuicaoRedeDBBTVQUANTIDADE_2")->Visible());
         EXPECT_FALSE(d.Find<ui::GridColumn>("cxGridDistribuicaoRedeDBBTVQUANTIDADE_3")->Visible());
         d.PageControl1->SetActivePage(d.tabDistribuicaoRede);
       }},
  };
  for (const Caso& c : casos) {
    Localiza(c.pedido);
    dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) {
      auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(form);
      c.confere(d);
      d.resize(1120, 700);
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&d, c.figura).empty());
      return ui::mrCancel;
    });
    f->B_Altera->Click();
    messages->VerifyDone();
  }
}

TEST_F(DigitacaoPedidoDetalheDemo, ANewOrderTypedWithTheDemoCodesIsStored) {
  f->B_Localiza->Click();
  const double antes = session_->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO").AsFloat();
  dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) {
    auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(form);
    // The client brings its region and category; it buys through sections, so the
    // section brings the price table; condition and kind are typed.
    Digita(d.DBEdit1, "390");
    Digita(d.DBEdit4, "1");
    EXPECT_TRUE(d.Panel_Secao->Visible());
    EXPECT_EQ(d.MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsInteger(), 1);
    Digita(d.DBEdit9, "1");
    EXPECT_EQ(d.MainTable->FieldByName("NUMERO_TABELA").AsInteger(), 91);
    EXPECT_TRUE(d.TabSheet1->TabVisible()) << "the representative's discounts and the client's agreement";
    EXPECT_EQ(d.MainTable->FieldByName("DESCONTO_PROMOCIONAL").AsFloat(), 1.5);
    EXPECT_EQ(d.promocional_ate, 5);
    // The item detail's stand-in records its opening: the last part typed completes the header.
    // The clerk moves to each edit, so the one left runs its exit as well.
    int itens = 0;
    d.B_Adiciona->OnClick = [&](ui::Component*) { ++itens; };
    d.DBEdit6->SetFocus();
    Digita(d.DBEdit6, "28");
    EXPECT_EQ(itens, 0);
    d.DBEdit11->SetFocus();
    Digita(d.DBEdit11, "501");
    EXPECT_EQ(itens, 1) << "the item entry opens by itself";
    EXPECT_EQ(d.MainTable->FieldByName("ID_ESPECIE_COBRANCA").AsInteger(), 501);
    d.resize(1120, 700);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_DigitacaoPedidoDetalhe-cabecalho").empty());
    messages->ExpectDlg("Fechar o pedido?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
    d.B_Grava->Click();
    return d.GetModalResult();
  });
  f->B_Novo->Click();
  messages->VerifyDone();
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO").AsFloat(), antes + 1);
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO P JOIN TALVO_VEN.OCORRENCIA_PEDIDO O "
                                 "ON O.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO WHERE P.CODIGO_CLIENTE = 1 "
                                 "AND P.CODIGO_REPRESENTANTE = 390")
                .AsInteger(),
            1);
}

// The store network's head office (client 5) buys through the butcher's section: its order takes
// that section's price table, on which no FIFO campaign of the picanha waits, and saves.
TEST_F(DigitacaoPedidoDetalheDemo, ANetworkHeadOfficesOrderTakesItsSectionsTable) {
  f->B_Localiza->Click();
  const double antes = session_->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE CODIGO_CLIENTE = 5").AsFloat();
  dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) {
    auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(form);
    d.B_Adiciona->OnClick = [](ui::Component*) {};
    Digita(d.DBEdit1, "390");
    Digita(d.DBEdit4, "5");
    EXPECT_TRUE(d.Panel_Secao->Visible());
    Digita(d.DBEdit9, "1");
    EXPECT_EQ(d.MainTable->FieldByName("NUMERO_TABELA").AsInteger(), 91);
    EXPECT_EQ(session_
                  ->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.CAMPANHA_FIFO_TABELA_PRECO T JOIN TALVO_VEN.TABELA_PRECO P "
                               "ON P.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO WHERE P.NUMERO_TABELA = 91")
                  .AsInteger(),
              0);
    d.DBEdit6->SetFocus();
    Digita(d.DBEdit6, "28");
    d.DBEdit11->SetFocus();
    Digita(d.DBEdit11, "501");
    messages->ExpectDlg("Fechar o pedido?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
    d.B_Grava->Click();
    return d.GetModalResult();
  });
  f->B_Novo->Click();
  messages->VerifyDone();
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE CODIGO_CLIENTE = 5").AsFloat(), antes + 1);
}

// Tab walks the header as it reads: representative, client, the section the client buys through,
// category, price table, payment condition and species, each next one the Tab reaches.
TEST_F(DigitacaoPedidoDetalheDemo, TabWalksTheHeaderInTheOrderItReads) {
  f->B_Localiza->Click();
  dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) {
    auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(form);
    d.B_Adiciona->OnClick = [](ui::Component*) {};
    Digita(d.DBEdit1, "390");
    Digita(d.DBEdit4, "1");
    EXPECT_TRUE(d.Panel_Secao->Visible());
    auto proximo = [&](QWidget* w) {
      for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if (n->isVisibleTo(&d) && n->isEnabled() && (n->focusPolicy() & Qt::TabFocus)) return n;
      return static_cast<QWidget*>(nullptr);
    };
    std::vector<QWidget*> campos;
    for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit1, d.DBEdit4, d.DBEdit9, d.DBEdit3, d.DBEdit5, d.DBEdit6,
                                                      d.DBEdit11})
      if (w->isEnabled()) campos.push_back(w);
    EXPECT_GE(campos.size(), 5u);
    for (size_t i = 0; i + 1 < campos.size(); ++i)
      EXPECT_EQ(proximo(campos[i]), campos[i + 1]) << campos[i]->objectName().toStdString();
    d.MainTable->Cancel();
    return ui::mrCancel;
  });
  f->B_Novo->Click();
  messages->VerifyDone();
}

// The demo's other roads of a new order: a foreign client's export order with its port, a sale
// shipped on the buyer's behalf with its shipment client, and a sale that bills the products
// missing from the client's open return invoice.
TEST_F(DigitacaoPedidoDetalheDemo, ExportShipmentAndReturnInvoiceOfNewOrders) {
  f->B_Localiza->Click();
  int rodada = 0;
  dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) {
    auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(form);
    d.B_Adiciona->OnClick = [](ui::Component*) {};  // the item detail is not what this test looks at
    auto campo = [&](const char* c) { return d.MainTable->FieldByName(c).AsString(); };
    Digita(d.DBEdit1, "390");
    if (rodada++ == 0) {
      Digita(d.DBEdit4, "29");
      EXPECT_EQ(d.v_UF_Cliente, "EX");
      Digita(d.DBEdit3, "2");
      EXPECT_TRUE(d.Tab_Exp->TabVisible()) << "the export category";
      Digita(d.DBEdit14, "502");
      EXPECT_EQ(campo("DESCRICAO_PORTO"), "Porto de Paranaguá");
      Digita(d.DBEdit3, "501");
      EXPECT_FALSE(d.Tab_Exp->TabVisible()) << "a new order: the category alone decides";
      EXPECT_TRUE(d.MainTable->FieldByName("SEQUENCIAL_PORTO").IsNull()) << "and the port goes";
      EXPECT_TRUE(d.tabRemessaContaOrdem->TabVisible());
      Digita(d.DBEdit15, "1");
      EXPECT_FALSE(campo("RAZAO_CLIENTE_REMESSA").empty()) << "one of the representative's clients";
    } else {
      Digita(d.DBEdit4, "1");
      Digita(d.DBEdit3, "502");
      EXPECT_TRUE(d.pnlNotaDevolucao->Visible());
      EXPECT_FALSE(d.NotaDevolucao_Ok) << "no item entry before the return invoice";
      Digita(d.DBNotaDevolucao, "5951");
      EXPECT_EQ(campo("DESC_ENTRADA_DEV"), "Nota: 7710 Série: 1");
      EXPECT_TRUE(d.NotaDevolucao_Ok);
    }
    d.MainTable->Cancel();
    return ui::mrCancel;
  });
  f->B_Novo->Click();
  f->B_Novo->Click();
  EXPECT_EQ(rodada, 2);
  messages->VerifyDone();
}

}  // namespace

// The network of the head office (client 5) is its own store and stores 6 and 7: its order offers
// all three for the distribution, the two the demo distributes to already chosen; a store's order
// reads the head office's per-day limit.
TEST_F(DigitacaoPedidoDetalheDemo, TheHeadOfficesOrderOffersItsNetworksStores) {
  auto* lojas = ui::Form::Create<TF_DigitacaoPedidoDetalhesRedeLojas>(nullptr);
  lojas->pedido = 5005;
  lojas->FormShow(lojas);
  EXPECT_EQ(lojas->Q_RedesLojas.RecordCount(), 3);
  for (const auto& [loja, escolhida] : {std::pair{5, 0}, std::pair{6, 1}, std::pair{7, 1}}) {
    ASSERT_TRUE(lojas->Q_RedesLojas.Locate("CODIGO_CLIENTE", db::Value(loja))) << loja;
    EXPECT_EQ(lojas->Q_RedesLojas.FieldByName("SELECIONADO").AsInteger(), escolhida) << loja;
  }
  EXPECT_EQ(lojas->qtdeAdicionada, 2);
  ui::Free(lojas);
  EXPECT_EQ(session_
                ->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE C JOIN TALVO_FIN.CLIENTE M ON M.CGC = C.CGC_MATRIZ"
                             " WHERE M.CODIGO_CLIENTE = 5")
                .AsInteger(),
            3);
}

// A new order left as the screen opened it (its company, dates and defaults only) closes without
// asking to save what the clerk never typed.
TEST_F(DigitacaoPedidoDetalheDemo, ANewUntouchedOrderClosesWithoutTheSaveQuestion) {
  f->B_Localiza->Click();
  bool aberta = false;
  dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) {
    auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(form);
    aberta = d.MainTable && d.MainTable->State() == db::DataSetState::Insert;
    d.B_Sair->Click();
    return ui::mrNone;
  });
  f->B_Novo->Click();
  EXPECT_TRUE(aberta);
  messages->VerifyDone();
}
