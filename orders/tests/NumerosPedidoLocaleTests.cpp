// Numbers the order screens read from text — a code typed in the list's search, a quantity
// or price typed in the item detail, kilos with decimals saved on a new order — read
// the same on a Brazilian workstation (LC_NUMERIC pt_BR) as in the C locale: "12,50" as
// "12.50" (their edits show no thousands separators); text that is no number is refused
// naming the field, never read as 0.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/tests/DemoSessionTest.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/tests/LinhasSql.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/tests/NumericLocale.h"

namespace {

using Tela = TF_DigitacaoPedidoDetalheProduto;
using Detalhe = TF_DigitacaoPedidoDetalhe;

class NumerosPedido : public DemoSessionTest {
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
  void Pesquisa(int coluna, const std::string& operador, const std::string& texto) {
    // The column is chosen with the box empty: a choice looks the box's text up as its code.
    f->Word_Search->SetText("");
    f->ComboCampo->SetItemIndex(coluna);
    f->ComboOperador->SetText(operador);
    f->Word_Search->SetText(texto);
    f->B_Localiza->Click();
  }
  static void Digita(ui::DBEdit* e, const std::string& texto) {
    e->SetText(texto);
    e->SetModified(true);
    e->DoExit();
  }
  // Opens order 5001 in the detail and its item detail for a new item, and runs `acao` there.
  void NoItemNovo(const std::function<void(Tela&)>& acao) {
    Pesquisa(0, "=", "5001");
    ASSERT_FALSE(f->MainTable.IsEmpty());
    dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) {
      auto& d = static_cast<Detalhe&>(form);
      dialogs->On("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& item) {
        acao(static_cast<Tela&>(item));
        return ui::mrCancel;
      });
      d.B_Adiciona->Click();
      if (d.MainTable->State() != db::DataSetState::Browse) d.MainTable->Cancel();
      return ui::mrCancel;
    });
    f->B_Altera->Click();
  }

  TF_DigitacaoPedido* f = nullptr;
};

}  // namespace

// The list's search by load list: the number finds its orders; "abc" is refused naming the
// column, and the list shown before stays.
TEST_F(NumerosPedido, TheListsSearchReadsALoadListNumberAndRefusesText) {
  // A load list of an order the list shows.
  Pesquisa(0, "=", "");
  int64_t romaneio = 0;
  for (f->MainTable.First(); !f->MainTable.Eof() && romaneio == 0; f->MainTable.Next())
    romaneio = f->MainTable.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger();
  ASSERT_GT(romaneio, 0) << "the demo lists an order on a load list";
  testlocale::UnderEachLocale([&] {
    Pesquisa(2, "=", " " + std::to_string(romaneio) + " ");
    ASSERT_FALSE(f->MainTable.IsEmpty());
    for (f->MainTable.First(); !f->MainTable.Eof(); f->MainTable.Next())
      EXPECT_EQ(f->MainTable.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger(), romaneio);
    const int achados = f->MainTable.RecordCount();
    // The search text is typed in capitals.
    for (auto [coluna, titulo] :
         {std::pair{2, "Romaneio"}, {3, "Cliente"}, {5, "Equipe de Venda"}, {6, "Região de Venda"}}) {
      messages->ExpectDlg("\"ABC\" não é um número válido para o campo \"" + std::string(titulo) + "\".",
                          ui::mtWarning, ui::mbOK);
      Pesquisa(coluna, "=", "abc");
      messages->VerifyDone();
      EXPECT_TRUE(f->MainTable.Active());
      EXPECT_EQ(f->MainTable.RecordCount(), achados) << "the refused search leaves the list as it was";
    }
  });
}

// The item detail's quantity and price edits.
TEST_F(NumerosPedido, TheItemDetailReadsTypedQuantitiesAndPricesAndRefusesText) {
  testlocale::UnderEachLocale([&] {
    NoItemNovo([&](Tela& t) {
      db::DataSet& item = t.Detalhe()->Q_Item_Pedido;
      Digita(t.Codigo_Produto, "50001");
      // The edits show their numbers without thousands separators: either decimal mark reads.
      const struct {
        const char* texto;
        double valor;
      } casos[] = {{"12,50", 12.5},         {"12.50", 12.5},   {"1234,567", 1234.567}, {"1.234,567", 1234.567},
                   {"1,234.567", 1234.567}, {"0,125", 0.125}, {"3", 3}};
      for (const auto& c : casos) {
        Digita(t.DBEdit2, c.texto);
        EXPECT_DOUBLE_EQ(item.FieldByName("QUANTIDADE").AsFloat(), c.valor) << c.texto;
      }
      t.DBEdit3->SetText("1234,56");
      t.DBEdit3->SetModified(true);
      t.DBEdit3->UpdateRecord();
      EXPECT_DOUBLE_EQ(item.FieldByName("VALOR_UNITARIO").AsFloat(), 1234.56);
      // What the price field shows is a text it takes back as the same price.
      const std::string mostrado = item.FieldByName("VALOR_UNITARIO").DisplayText();
      EXPECT_EQ(mostrado, "1.234,5600");
      for (const char* texto : {mostrado.c_str(), "1.234,56", "1234.56", "1,234.56"}) {
        item.FieldByName("VALOR_UNITARIO").SetAsFloat(0);
        t.DBEdit3->SetText(texto);
        t.DBEdit3->SetModified(true);
        t.DBEdit3->UpdateRecord();
        EXPECT_DOUBLE_EQ(item.FieldByName("VALOR_UNITARIO").AsFloat(), 1234.56) << texto;
        EXPECT_EQ(item.FieldByName("VALOR_UNITARIO").DisplayText(), mostrado) << texto;
      }
      messages->Expect({ui::MessageKind::MessageBox, "\"abc\" não é um número válido para o campo \"Quantidade\"."});
      Digita(t.DBEdit2, "abc");
      messages->VerifyDone();
      EXPECT_DOUBLE_EQ(item.FieldByName("QUANTIDADE").AsFloat(), 3) << "the refused text changes nothing";
    });
  });
}

// A new order's items in kilos with decimals, typed as a clerk writes them, are stored with the
// quantity exactly as typed (the item query of an order without items knows its numbers too);
// more decimals than the quantity keeps are refused naming the field, and nothing is stored.
TEST_F(NumerosPedido, KilosWithDecimalsOfANewOrderAreStoredAsTyped) {
  const struct {
    const char* texto;
    double quilos;
  } casos[] = {{"12,5", 12.5}, {"0,125", 0.125}, {"1.234,567", 1234.567}, {"2.5", 2.5}};
  // Credit for a ton and more of picanha: what this test looks at is the quantity.
  session_->Execute("UPDATE TALVO_FIN.CLIENTE SET LIMITE_CREDITO = 10000000, LIMITE_PEDIDO = 10000000 "
                    "WHERE CODIGO_CLIENTE = 1");
  testlocale::UnderEachLocale([&] {
    f->B_Localiza->Click();
    double pedido = 0;
    dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) {
      auto& d = static_cast<Detalhe&>(form);
      const auto abre = d.B_Adiciona->OnClick;
      d.B_Adiciona->OnClick = [](ui::Component*) {};  // the header first
      Digita(d.DBEdit1, "390");
      Digita(d.DBEdit4, "1");
      Digita(d.DBEdit9, "1");
      d.DBEdit6->SetFocus();
      Digita(d.DBEdit6, "28");
      d.DBEdit11->SetFocus();
      Digita(d.DBEdit11, "501");
      d.B_Adiciona->OnClick = abre;
      EXPECT_TRUE(d.Q_Item_Pedido.IsEmpty()) << "a new order: no item row tells the columns' types";
      for (const auto& c : casos) {
        dialogs->On("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& item) {
          auto& t = static_cast<Tela&>(item);
          Digita(t.Codigo_Produto, "50001");
          Digita(t.DBEdit2, c.texto);
          if (c.quilos > 1000)  // more than the demo's stock: the rest goes to the cut, the item keeps its quantity
            messages->ExpectDlg("Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de "
                                "pedidos!",
                                ui::mtInformation, ui::mbOK);
          t.B_Grava->Click();
          return t.GetModalResult();
        });
        d.B_Adiciona->Click();
        messages->VerifyDone();
      }
      // One decimal too many: refused where it is typed, naming the field; the edit keeps the text.
      dialogs->On("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& item) {
        auto& t = static_cast<Tela&>(item);
        Digita(t.Codigo_Produto, "50001");
        messages->Expect({ui::MessageKind::MessageBox,
                          "\"1,2345\" tem mais casas decimais do que o campo \"Quantidade\" aceita: no máximo 3."});
        Digita(t.DBEdit2, "1,2345");
        messages->VerifyDone();
        EXPECT_EQ(t.DBEdit2->Text(), "1,2345");
        t.Detalhe()->Q_Item_Pedido.Cancel();
        return ui::mrCancel;
      });
      d.B_Adiciona->Click();
      messages->VerifyDone();
      pedido = d.Q_Item_Pedido.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
      d.MainTable->Cancel();
      return ui::mrCancel;
    });
    f->B_Novo->Click();
    ASSERT_GT(pedido, 0);
    std::string esperado;
    for (const auto& c : casos) esperado += (esperado.empty() ? "" : " ") + db::FormatNumber(c.quilos);
    EXPECT_EQ(pedido_teste::LinhasSql(*session_, "SELECT QUANTIDADE FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                                                     db::FormatNumber(pedido) + " ORDER BY SEQUENCIAL_ITEM_PEDIDO"),
              esperado);
  });
}
