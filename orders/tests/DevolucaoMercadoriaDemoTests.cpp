// Returns of goods on the demo company: invoice 7170 gives the butcher's order
// 71700 (client also a supplier, items shipped in boxes, two open titles),
// invoice 7171 the store's order inside the network's distribution; a return
// through the wizard on the demo proposes the classification instruction of a weight
// loss for both open titles and leaves every table as it was when it is cancelled after the order
// update, and a concluded one stays with the reason and the weight-loss letter.
#include <gtest/gtest.h>

#include "finance/U_Instrucao_Titulo.h"
#include "foundation/tests/DemoSessionTest.h"
#include "orders/U_DevolucaoMercadoria.h"
#include "orders/U_DevolucaoMercadoriaAssistente.h"
#include "orders/tests/LinhasSql.h"

namespace {

const char* const kConfirma = "Confirma atualização do pedido? ";
const char* const kCancela = "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ";

class DevolucaoMercadoriaDemo : public DemoSessionTest {
protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    RegistraAssistenteDevolucao();
  }
  void TearDown() override {
    if (tela_) ui::Free(tela_);
    TF_DevolucaoMercadoria::AbreAssistente() = nullptr;
    DemoSessionTest::TearDown();
  }
  void Tela(const char* nota) {
    if (tela_) ui::Free(tela_);
    tela_ = app->CreateForm<TF_DevolucaoMercadoria>();
    tela_->Show();
    tela_->Edit_Nota->SetText(nota);
    tela_->Edit_NotaExit(tela_->Edit_Nota);
  }
  std::string Linhas(const std::string& sql) { return pedido_teste::LinhasSql(*session_, sql); }
  // What a return writes: the order's items, the return records, the titles' instructions.
  std::string Estado() {
    return Linhas("SELECT SEQUENCIAL_ITEM_PEDIDO, NVL(QUANTIDADE_DEVOLVIDA, 0), NVL(TIPO_DEVOLUCAO, '-'),"
                  " NVL(CODIGO_MOTIVO_DEVOLUCAO, 0) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 71700"
                  " ORDER BY 1") +
           " | " + Linhas("SELECT COUNT(*) FROM TALVO_VEN.DEVOLUCAO_PEDIDO") + " | " +
           Linhas("SELECT COUNT(*) FROM TALVO_FIN.INSTRUCAO_TITULO");
  }
  TF_DevolucaoMercadoria* tela_ = nullptr;
};

}  // namespace

TEST_F(DevolucaoMercadoriaDemo, TheInvoicesGiveTheButchersOrderAndTheStoresOrderOfTheNetwork) {
  Tela("7170");
  EXPECT_EQ(tela_->PedidoDevolucao, 71700);
  EXPECT_EQ(tela_->ClienteDevolucao, 7170);
  EXPECT_EQ(tela_->FornecedorDevolucao, 7170) << "the client is also a supplier";
  EXPECT_GT(tela_->TransportadoraDevolucao, 0);
  EXPECT_EQ(tela_->PedidoAgrupado, 0);
  EXPECT_EQ(tela_->Q_ItemPedido.RecordCount(), 3);
  ASSERT_TRUE(tela_->Q_ItemPedido.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(717001)));
  EXPECT_EQ(tela_->Q_ItemPedido.FieldByName("QUANTIDADE_CAIXAS").AsFloat(), 24) << "shipped in boxes";

  Tela("7171");
  EXPECT_EQ(tela_->PedidoDevolucao, 71702) << "the store's order inside the distribution";
  EXPECT_EQ(tela_->PedidoAgrupado, 1);
  EXPECT_EQ(tela_->Q_ItemPedido.RecordCount(), 1);
}

// A clerk of companies 1 and 2 is offered those two alone, and another company's invoice
// cannot be read through the screen.
TEST_F(DevolucaoMercadoriaDemo, TheCompanyBoxListsOnlyTheClerksCompanies) {
  session_->Execute("DELETE FROM TALVO.EMPRESA_USUARIO WHERE USERNAME = USER AND CODIGO_EMPRESA NOT IN (1, 2)");
  Tela("7170");
  std::vector<std::string> chaves;
  for (const auto& e : tela_->DBLookupComboBox1->List()) chaves.push_back(e.key);
  EXPECT_EQ(chaves, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(tela_->PedidoDevolucao, 71700) << "company 1's invoice as before";
  tela_->Q_Nota.Close();
  tela_->Q_Nota.ParamByName("EMPRESA").SetAsInteger(72);
  tela_->Q_Nota.ParamByName("NOTA").SetAsFloat(72001);
  tela_->Q_Nota.Open();
  EXPECT_TRUE(tela_->Q_Nota.IsEmpty()) << "company 72's invoice 72001";
}

// Two items of the invoiced order returned by weight loss (reason 2): cancelled after the order
// update nothing stays; concluded, the items carry the return, its reason and the letter Q.
TEST_F(DevolucaoMercadoriaDemo, AReturnCancelledAfterTheUpdateLeavesTheTablesAsTheyWereAndAConcludedOneStays) {
  const std::string antes = Estado();
  EXPECT_EQ(antes.substr(0, antes.rfind('|')), "717001:0:-:0 717002:0:-:0 717003:0:-:0 | 0 ");
  for (bool conclui : {false, true}) {
    Tela("7170");
    for (int item : {717001, 717002}) {
      ASSERT_TRUE(tela_->Q_ItemPedido.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item)));
      tela_->b_adiciona->Click();
    }
    tela_->DezeziRadioGroup1->SetItemIndex(0);  // Devolução
    tela_->DezeziRadioGroup2->SetItemIndex(0);  // partial
    tela_->CheckBox1->SetChecked(true);         // weight loss
    std::string instrucao;
    int titulos = -1;
    dialogs->On("TF_Instrucao_Titulo", [&](ui::Form& f) {
      auto& t = static_cast<TF_Instrucao_Titulo&>(f);
      instrucao = t.Edit_Instrucao->Text();
      titulos = t.Q_Titulo.RecordCount();
      return ui::mrCancel;
    });
    dialogs->On("TF_DevolucaoMercadoriaAssistente", [&](ui::Form& f) {
      auto& a = static_cast<TF_DevolucaoMercadoriaAssistente&>(f);
      a.DoShowing();
      a.CurrencyEdit1->SetValue(2);
      a.CurrencyEdit1Exit(a.CurrencyEdit1);
      a.B_Avancar[6]->Click();
      EXPECT_EQ(a.PaginaAtual(), 0);
      messages->ExpectDlg(kConfirma, ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
      messages->ExpectDlg("Processamento Concluído!", ui::mtInformation, ui::mbOK);
      a.B_GerarPedido->Click();
      a.B_Avancar[0]->Click();
      EXPECT_EQ(a.PaginaAtual(), 1);
      a.B_Instrucao->Click();
      if (conclui) {
        messages->ExpectDlg("Devolução concluída!", ui::mtInformation, ui::mbOK);
        a.B_Avancar[1]->Click();
      } else {
        messages->ExpectDlg(kCancela, ui::mtWarning, ui::mbYes | ui::mbNo, ui::mrYes);
        a.B_Cancelar[1]->Click();
      }
      return f.GetModalResult();
    });
    tela_->b_assistente->Click();
    messages->VerifyDone();
    EXPECT_EQ(instrucao, "91") << "a weight loss takes the demo's classification instruction";
    EXPECT_EQ(titulos, 2) << "both open titles of the order";
    EXPECT_FALSE(module_.Database1.InTransaction());
    if (!conclui) {
      EXPECT_EQ(Estado(), antes);
    }
  }
  EXPECT_EQ(Linhas("SELECT SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_DEVOLVIDA, TIPO_DEVOLUCAO, CODIGO_MOTIVO_DEVOLUCAO"
                   " FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 71700 AND QUANTIDADE_DEVOLVIDA > 0 ORDER BY 1"),
            "717001:24:Q:2 717002:18:Q:2");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.DEVOLUCAO_PEDIDO"), "1");
}
