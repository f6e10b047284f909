// The merchant load lists of the demo: each of the three meat companies has a
// pending one whose "Dis&tribuir" opens the screen of the company's mode, by
// quantity (company 1), by weight (company 17) or the manual invoices
// (company 16), with the merchant's clients, the blocked one refused.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "billing/U_DistribuicaoMarchant.h"
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_Gera_Nota_Saida.h"
#include "billing/U_Gera_Nota_Saida_Produto.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Messages.h"

namespace {

class DistribuicaoMarchantDemo : public DemoSessionTest {
protected:
  void TearDown() override {
    if (f) ui::Free(f);
    F_Faturamento = nullptr;
    DemoSessionTest::TearDown();
  }

  void AbreFaturamento(int empresa, int romaneio) {
    session_->ExecuteWith("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(:e); END;", {{"e", empresa}});
    f = app->CreateForm<TF_Faturamento>();
    F_Faturamento = f;
    f->Show();
    f->SelecionaEmpresa(empresa);
    for (ui::CheckBox* c : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados}) c->SetChecked(true);
    f->b_executaClick(f);
    ASSERT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(romaneio)));
    f->AtualizaBotoesRomaneio();
  }

  static std::string Lista(db::Query& q, const char* coluna) {
    std::string s;
    for (q.First(); !q.Eof(); q.Next())
      s += (s.empty() ? "" : " ") + q.FieldByName("CODIGO_PRODUTO").AsString() + ":" +
           db::FormatFloat("0.###", q.FieldByName(coluna).AsFloat());
    q.First();
    return s;
  }

  TF_Faturamento* f = nullptr;
};

TEST_F(DistribuicaoMarchantDemo, EachMeatCompanyDistributesItsMerchantLoadListByItsMode) {
  struct Caso {
    int empresa, romaneio, marchant;
    const char* tela;
    std::string adistribuir, peso, precos;
  } casos[] = {
      // Company 1's hind quarters come from the kit and loose, at the loose ones' dearer price.
      {1, 8701, 8721, "TF_DistribuicaoMarchant", "1001:4 1002:4 1003:2 8702:2 8703:3", "",
       "1001:21,9 1002:26,4 1003:23,5 8702:9,8 8703:14,2"},
      {17, 8702, 8731, "TF_DistribuicaoMarchantPeso", "1001:4 8701:2 8702:2 8703:3",
       "1001:436 8701:216,7 8702:0 8703:18,4", "1001:21,9 8701:23,5 8702:9,8 8703:14,2"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tela);
    if (f) ui::Free(f);
    AbreFaturamento(c.empresa, c.romaneio);
    EXPECT_TRUE(f->b_distribuir->Visible()) << "a pending load list with a merchant order";
    std::string visto, peso, precos;
    bool bloqueado = false, aceito = false;
    dialogs->On(c.tela, [&](ui::Form& d) {
      auto& t = static_cast<TF_DistribuicaoMarchant&>(d);
      visto = Lista(t.Q_Produto, "QUANTIDADE");
      precos = Lista(t.Q_Produto, "VALOR_UNITARIO");
      if (t.PorPeso()) peso = Lista(t.Q_Produto, "PESO_A_DISTRIBUIR");
      // The merchant's third client is blocked by its latest history row; the first is not.
      if (t.PorPeso())
        messages->ExpectShowMessage("Cliente bloqueado!");
      else
        messages->ExpectDlg("Cliente bloqueado ou não pertence a este Agente!", ui::mtError, ui::mbOK);
      t.Edit_Cliente->SetText(std::to_string(c.marchant + 3));
      try {
        t.Edit_ClienteExit(t.Edit_Cliente);
      } catch (const ui::EAbort&) {
        bloqueado = true;
      }
      t.Edit_Cliente->SetText(std::to_string(c.marchant + 1));
      t.Edit_ClienteExit(t.Edit_Cliente);
      aceito = !t.Label_Cliente->Caption().empty();
      return static_cast<int>(ui::mrCancel);
    });
    f->b_distribuirClick(f);
    messages->VerifyDone();
    EXPECT_EQ(dialogs->Count(c.tela), 1);
    EXPECT_EQ(visto, c.adistribuir);
    EXPECT_EQ(peso, c.peso);
    EXPECT_EQ(precos, c.precos);
    EXPECT_TRUE(bloqueado);
    EXPECT_TRUE(aceito);
  }
  // Fenzolas (no merchant mode) builds the merchant's invoices by hand.
  if (f) ui::Free(f);
  AbreFaturamento(16, 8703);
  EXPECT_TRUE(f->b_distribuir->Visible());
  dialogs->On("TF_Gera_Nota_Saida", [](ui::Form&) { return static_cast<int>(ui::mrCancel); });
  messages->ExpectBox("Deseja Sair?", "Confirmação", ui::IDYES);
  f->b_distribuirClick(f);
  EXPECT_EQ(dialogs->Count("TF_Gera_Nota_Saida"), 1);
}

// Fenzolas' merchant load list builds its invoice by hand: the merchant's
// first client, the carcass weighed lot by lot, the kit from its components'
// lots and the offal, whose lots weigh nothing, from its substitute's.
TEST_F(DistribuicaoMarchantDemo, FenzolasBuildsTheMerchantsInvoiceByHand) {
  AbreFaturamento(16, 8703);
  std::vector<std::pair<std::string, double>> itens{{"1001", 2}, {"8701", 1}, {"8702", 1}};
  size_t proximo = 0;
  std::string recusa;
  dialogs->On("TF_Gera_Nota_Saida_Produto", [&](ui::Form& d) {
    auto& p = static_cast<TF_Gera_Nota_Saida_Produto&>(d);
    if (proximo < itens.size()) {
      p.MainTable->FieldByName("CODIGO_PRODUTO").SetAsString(itens[proximo].first);
      p.DBEdit1->Refresh();
      p.DBEdit1Exit(p.DBEdit1);
      p.MainTable->FieldByName("QUANTIDADE").SetAsFloat(itens[proximo].second);
      p.DBEdit2->Refresh();
      ++proximo;
      try {
        p.Grava();
      } catch (const ui::EAbort&) {
        recusa = itens[proximo - 1].first;
        p.MainTable->Cancel();
      }
    } else {
      p.MainTable->Cancel();
    }
    return static_cast<int>(ui::mrCancel);
  });
  dialogs->On("TF_Gera_Nota_Saida", [&](ui::Form& g) {
    auto& t = static_cast<TF_Gera_Nota_Saida&>(g);
    EXPECT_EQ(t.Edit2->Text(), "8741") << "the merchant itself, the order's client";
    t.Edit2->SetText("8742");
    t.Edit2Exit(t.Edit2);
    EXPECT_EQ(t.LabelCliente->Caption(), "Mercearia Lagoa Azul");
    EXPECT_EQ(t.LabelCategoria->Caption(), "Venda a marchant (notas manuais)");
    t.b_executa->Click();
    while (proximo < itens.size()) t.SpeedButton1->Click();
    EXPECT_EQ(t.Q_Item_Saida.RecordCount(), 3);
    messages->ExpectBox("Deseja Sair?", "Confirmação", ui::IDYES);
    t.Close();
    return static_cast<int>(ui::mrCancel);
  });
  f->b_distribuirClick(f);
  messages->VerifyDone();
  EXPECT_EQ(recusa, "");
  auto valor = [&](const std::string& sql) { return session_->QueryValue(sql).AsString(); };
  EXPECT_EQ(valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 8703 AND CODIGO_CLIENTE = 8742"),
            "1");
  EXPECT_EQ(valor("SELECT MIN(I.CODIGO_SITUACAO_TRIBUTARIA || '/' || I.CODIGO_NATUREZA_OPERACAO) || ' ' || COUNT(*) "
                  "FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I JOIN TALVO_MAT.NOTA_SAIDA N "
                  "ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA WHERE N.SEQUENCIAL_ROMANEIO = 8703"),
            "000/5101 3");
  // Lots: the carcass's first two, one hind and one front quarter of the kit, one of the offal's own
  // (weighing nothing) and one liver for it.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_PEDIDO = 8703 AND DISTRIBUIDO = 1"),
            "6");
  EXPECT_NEAR(session_->QueryValue("SELECT PESO_BRUTO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 8703")
                  .AsFloat(),
              108.4 + 112.6 + 56.3 + 52.1 + 6.4, 1e-6);
}

}  // namespace

// The merchant load list's freight was closed when the truck was loaded: once distributed, the clerk
// opens "Fechamento", types the seal and closes it, as any load list ready to bill (without the closed
// freight the close asked for a freight closing that a load list without a carrier cannot make).
TEST_F(DistribuicaoMarchantDemo, TheMerchantLoadListClosesWithItsSeal) {
  AbreFaturamento(1, 8701);
  f->grava_romaneio = false;
  f->Q_Romaneio.Edit();
  f->Q_Romaneio.FieldByName("SELECAO_EDOC").SetAsInteger(1);
  f->Q_Romaneio.Post();
  f->grava_romaneio = true;
  dialogs->On("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form& tela) {
    auto& d = static_cast<TF_Faturamento_Detalhe_Romaneio&>(tela);
    f->Q_Romaneio.FieldByName("NUMERO_LACRE").SetAsString("L8701");
    messages->ExpectDlg("Deseja fechar o Romaneio? ", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    d.btnEncerrarClick(&d);
    return static_cast<int>(ui::mrCancel);
  });
  f->b_fechamentoClick(f);
  messages->VerifyDone();
  EXPECT_EQ(dialogs->Count("TF_Faturamento_Detalhe_Romaneio"), 1);
  EXPECT_FALSE(Valor("SELECT DATA_LIBERACAO_FATURAMENTO FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 8701")
                   .IsNull());
}
