// The return wizard over a small company: where it starts and where each kind
// goes, the reason page, the update of the returned order (the kind letters,
// each item once, the store-network invoice, a failure undone so a retry
// applies once), cancelling, the instruction codes and the steps that open the
// bulk instructions and the settlement in return mode, and the whole return
// through the returns screen committed or undone; review pictures.
#include <gtest/gtest.h>

#include "edoc/U_ExportacaoProdutosExpedidos.h"
#include "finance/U_Instrucao_Titulo.h"
#include "finance/U_Recebimento_Titulo.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "orders/U_DevolucaoMercadoria.h"
#include "orders/U_DevolucaoMercadoriaAssistente.h"
#include "orders/tests/DevolucaoTestSupport.h"
#include "platform/ui/Screenshot.h"

namespace {

// Runs the wizard on top of a real returns screen, clicking its buttons and checking page numbers,
// button states and the rows left in the database. Tela prepares the screen with two marked items,
// Mostra puts a wizard on it without a modal loop, and AtePagina0 and Atualiza carry it through
// the reason and the order update. The steps after that depend on the update having run, since it
// creates the return they refer to. Expected messages and handlers for child screens are set
// before the click that brings them up. Both windows share the work items and the return's id,
// which live on the returns screen.
const char* const kConfirma = "Confirma atualização do pedido? ";
const char* const kCancela = "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ";

// Holds one returns screen and one wizard at a time. The wizard is created on the screen, so it
// has to be freed first, both here and when a helper replaces the pair.
class Assistente : public devolucao_teste::TelaDevolucao {
protected:
  void SetUp() override {
    TelaDevolucao::SetUp();
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (5, 'ACOUGUE BOI BOM LTDA', '11222333000181')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, '100', 'PICANHA')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (2, '200', 'ALCATRA')");
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO) VALUES (1, 'VENDA', 'V')");
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO) VALUES (2, 'BONIFICACAO', 'B')");
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
        " SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (10, 1, 5, 390, 1)");
    // Order 10 has 30 of product 1 (item 101) and 12 of product 2 (item 102); the expected strings
    // below are built from these quantities.
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
        " VALOR_UNITARIO) VALUES (101, 10, 1, 30, 40)");
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
        " VALOR_UNITARIO) VALUES (102, 10, 2, 12, 32.5)");
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_PEDIDO,"
        " CODIGO_CLIENTE) VALUES (900, 1, 4501, 'I', 10, 5)");
    Sql("INSERT INTO TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO) VALUES (3, 'AVARIA')");
    // The five instruction codes all differ, so a test can tell from the number which parameter
    // was picked.
    Sql("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL,"
        " CODIGO_BONIFICACAO, CLASSIFICACAO_SEM_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO) VALUES (1, 61, 71, 81, 91, 95)");
    // The opener sits behind a static accessor and would outlive the fixture, so it is cleared
    // before and after each test to keep one test's registration out of the next.
    TF_DevolucaoMercadoria::AbreAssistente() = nullptr;
  }
  void TearDown() override {
    if (assistente_) ui::Free(assistente_);
    if (tela_) ui::Free(tela_);
    TF_DevolucaoMercadoria::AbreAssistente() = nullptr;
    TelaDevolucao::TearDown();
  }
  // The returns screen on invoice 4501 with both items marked, kind, scope and weight loss chosen.
  void Tela(int tipo, bool integral = false, bool quebra = false) {
    // Freeing the previous pair lets a test call this repeatedly in a loop, with a new screen and
    // new work items each time. Pointers a test took from the old screen are no longer valid
    // afterwards.
    if (assistente_) ui::Free(assistente_);
    if (tela_) ui::Free(tela_);
    assistente_ = nullptr;
    tela_ = app->CreateForm<TF_DevolucaoMercadoria>();
    tela_->Edit_Nota->SetText("4501");
    tela_->Edit_NotaExit(tela_->Edit_Nota);
    for (int item : {101, 102}) {
      // A failed ASSERT leaves just this helper, not the calling test, which would then go on with
      // a half-prepared screen.
      ASSERT_TRUE(tela_->Q_ItemPedido.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item)));
      tela_->b_adiciona->Click();
    }
    // Only the first work row is changed, to 4 units with a 15.5 discount. The second keeps its
    // full 12 and no discount, which gives 101:4:15.5 and 102:12:0 after an update.
    tela_->Q_WorkItemPedido.First();
    tela_->Q_WorkItemPedido.Edit();
    tela_->Q_WorkItemPedido.FieldByName("QUANTIDADE").SetAsFloat(4);
    tela_->Q_WorkItemPedido.FieldByName("DESCONTO").SetAsFloat(15.5);
    tela_->Q_WorkItemPedido.Post();
    tela_->DezeziRadioGroup1->SetItemIndex(tipo);
    tela_->DezeziRadioGroup2->SetItemIndex(integral ? 1 : 0);
    tela_->CheckBox1->SetChecked(quebra);
    // Opened by hand for company 1, so the parameter row is already there when Mostra creates the
    // wizard directly.
    tela_->Q_Parametros.ParamByName("EMPRESA").SetAsInteger(1);
    tela_->Q_Parametros.Open();
  }
  // Creates and shows the wizard without running it modally, so control returns to the test and it
  // can click through the pages itself.
  TF_DevolucaoMercadoriaAssistente* Mostra(int tipo, bool integral = false, bool quebra = false) {
    Tela(tipo, integral, quebra);
    assistente_ = ui::Form::Create<TF_DevolucaoMercadoriaAssistente>(tela_);
    assistente_->DoShowing();
    return assistente_;
  }
  // Setting the value does not run the check that leaving the field does, so the exit handler is
  // called explicitly.
  void Motivo(double codigo) {
    assistente_->CurrencyEdit1->SetValue(codigo);
    assistente_->CurrencyEdit1Exit(assistente_->CurrencyEdit1);
  }
  // Reason 3, forward to page 0 (through page 10 with order 10 for kind 8) and the order updated.
  void AtePagina0(int tipo) {
    Motivo(3);
    assistente_->B_Avancar[6]->Click();
    if (tipo == 8) {
      // The title and its link to order 10 go in before that order is typed on page 10, where the
      // assert then expects forward to be open. The title has the fixed id 1, so a test that seeds
      // its own title 1 should not also come through here with kind 8.
      Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
          " CODIGO_CLIENTE, VALOR) VALUES (1, 1, '4501/1', 5, 500)");
      Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (1, 10)");
      assistente_->CurrencyEdit2->SetValue(10);
      assistente_->CurrencyEdit2Exit(assistente_->CurrencyEdit2);
      ASSERT_TRUE(assistente_->B_Avancar[10]->Enabled());
      assistente_->B_Avancar[10]->Click();
    }
    ASSERT_EQ(assistente_->PaginaAtual(), 0);
    Atualiza();
  }
  // Both dialogs come up inside the click, so they are queued beforehand in the order they appear.
  // This serves a successful update only; a failing one shows a different second message and needs
  // its own expectations.
  void Atualiza() {
    messages->ExpectDlg(kConfirma, ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
    messages->ExpectDlg("Processamento Concluído!", ui::mtInformation, ui::mbOK);
    assistente_->B_GerarPedido->Click();
    messages->VerifyDone();
  }
  // One entry per item as id:quantity:discount:letter, separated by blanks. NVL turns untouched
  // columns into fixed marks, so 101:0:0:- means that item 101 carries no return at all.
  std::string ItensPedido() {
    return Linhas("SELECT SEQUENCIAL_ITEM_PEDIDO, NVL(QUANTIDADE_DEVOLVIDA, 0), NVL(DESCONTO_DEVOLUCAO, 0),"
                  " NVL(TIPO_DEVOLUCAO, '-') FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 10"
                  " ORDER BY SEQUENCIAL_ITEM_PEDIDO");
  }
  TF_DevolucaoMercadoria* tela_ = nullptr;
  TF_DevolucaoMercadoriaAssistente* assistente_ = nullptr;
};

TEST_F(Assistente, StartsOnTheReasonPageOrOnTheInstructionForKind2) {
  for (int tipo = 0; tipo <= 8; ++tipo) {
    Mostra(tipo);
    // Kind 2 skips the reason and has a single page: no way back, and its forward button already
    // reads as the closing one.
    EXPECT_EQ(assistente_->PaginaAtual(), tipo == 2 ? 5 : 6) << tipo;
    const int p = assistente_->PaginaAtual();
    EXPECT_FALSE(assistente_->B_Avancar[p]->Enabled()) << tipo;
    if (tipo == 2) {
      EXPECT_FALSE(assistente_->B_Voltar[5]->Enabled());
      EXPECT_EQ(assistente_->B_Avancar[5]->Caption(), "&Concluir");
    }
    EXPECT_EQ(tela_->AssistenteAberto, 1);
  }
}

TEST_F(Assistente, AReasonIsRequiredAnUnknownCodeIsAcceptedAndTheKindChoosesTheNextPage) {
  Mostra(0);
  messages->ExpectDlg("É necessário informar o motivo da Devolução! ", ui::mtWarning, ui::mbOK);
  // Zero counts as no reason: it warns and keeps forward closed.
  Motivo(0);
  messages->VerifyDone();
  EXPECT_FALSE(assistente_->B_Avancar[6]->Enabled());
  // Code 77 is not in the reason table; forward opens all the same and only the description stays
  // blank.
  Motivo(77);
  EXPECT_TRUE(assistente_->B_Avancar[6]->Enabled());
  EXPECT_EQ(assistente_->Label16->Caption(), "");
  Motivo(3);
  EXPECT_EQ(assistente_->Label16->Caption(), "AVARIA");
  // Kind 2 is left out because it does not start on the reason page. Kind 5 stays on page 6 after
  // the click, and kind 8 has to name an order on page 10 before it can reach the update.
  const struct {
    int tipo, pagina;
  } casos[] = {{0, 0}, {1, 0}, {3, 0}, {4, 0}, {5, 6}, {6, 0}, {7, 0}, {8, 10}};
  for (const auto& k : casos) {
    Mostra(k.tipo);
    Motivo(3);
    assistente_->B_Avancar[6]->Click();
    EXPECT_EQ(assistente_->PaginaAtual(), k.pagina) << k.tipo;
    if (k.pagina == 0) {
      EXPECT_TRUE(assistente_->B_Voltar[0]->Enabled()) << k.tipo;
      EXPECT_FALSE(assistente_->B_Avancar[0]->Enabled()) << "forward only after the update, kind " << k.tipo;
    }
  }
}

TEST_F(Assistente, AfterTheUpdateEachKindGoesToItsStep) {
  // A null caption means that the button of the target page is not checked. Kind 5 is expected to
  // remain on page 0 even though its forward button is enabled after the update. Kind 7 is missing
  // because its forward click opens the payables, which a later test covers.
  const struct {
    int tipo;
    int pagina;  // -1: the wizard concluded
    const char* ultimo;
  } casos[] = {{0, 1, "&Concluir"}, {3, 1, "&Concluir"}, {1, 4, "&Avançar >"}, {4, 1, "&Avançar >"},
               {6, 9, nullptr},     {8, 5, "&Concluir"}, {5, 0, nullptr}};
  for (const auto& k : casos) {
    Mostra(k.tipo);
    if (k.tipo == 5) {  // page 6 does not move for kind 5: the update is reached from page 0 itself
      Motivo(3);
      assistente_->MostraPagina(0);
      Atualiza();
    } else {
      AtePagina0(k.tipo);
    }
    EXPECT_FALSE(assistente_->B_GerarPedido->Enabled()) << k.tipo;
    // The click that follows would prove nothing on a disabled button, so the update must have
    // opened it first.
    ASSERT_TRUE(assistente_->B_Avancar[0]->Enabled()) << k.tipo;
    assistente_->B_Avancar[0]->Click();
    EXPECT_EQ(assistente_->PaginaAtual(), k.pagina) << k.tipo;
    if (k.ultimo) {
      EXPECT_EQ(assistente_->B_Avancar[k.pagina]->Caption(), k.ultimo) << k.tipo;
      EXPECT_FALSE(assistente_->B_Avancar[k.pagina]->Enabled()) << k.tipo;
    }
    EXPECT_FALSE(tela_->DevolucaoConcluida) << k.tipo;
  }
  // kind 4 on a bonus order ends right after the update
  Sql("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2 WHERE SEQUENCIAL_PEDIDO = 10");
  // Category 2 carries operation B. With it, kind 4 concludes on the forward click instead of
  // going on to page 1 as it did in the table above.
  Mostra(4);
  AtePagina0(4);
  assistente_->B_Avancar[0]->Click();
  EXPECT_TRUE(tela_->DevolucaoConcluida);
}

// The kind letter stored on the return and on its items, and the invoice of a store-network order.
TEST_F(Assistente, TheUpdateWritesTheReturnWithItsKindLetterAndEachItemOnce) {
  // Order 20 is the distribution order behind returned order 10. It has invoice 950 from the start
  // but no title until the end of the test, and that title is what switches the returned invoice
  // from 900 to 950.
  Sql("INSERT INTO TALVO_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 20)");
  Sql("INSERT INTO TALVO_VEN.ITEM_DISTRIBUICAO_PEDIDO VALUES (1, 10, 1)");
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_PEDIDO)"
      " VALUES (950, 1, 4700, 'I', 20)");
  // The weight-loss flag turns kinds 0 and 8 into Q. Without it kind 0 gives D, kinds 3 and 4 give
  // B, kind 1 gives R, and kinds 6 and 7 give D.
  const struct {
    int tipo;
    bool quebra;
    int agrupado;
    const char* letra;
    int nota;
  } casos[] = {{0, false, 0, "D", 900}, {0, true, 0, "Q", 900}, {3, false, 0, "B", 900}, {4, false, 0, "B", 900},
               {1, false, 0, "R", 900}, {8, true, 0, "Q", 900}, {6, false, 0, "D", 900},
               // no distribution order with titles: the returned order's own invoice
               {7, false, 1, "D", 900}};
  for (const auto& k : casos) {
    // All cases return the same order 10, so the item columns are cleared to make sure that what
    // is read below was written by this case.
    Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = NULL, DESCONTO_DEVOLUCAO = NULL, TIPO_DEVOLUCAO = NULL");
    Mostra(k.tipo, false, k.quebra);
    // Has to follow Mostra, which builds a new screen and would discard a value set earlier.
    tela_->PedidoAgrupado = k.agrupado;
    Motivo(3);
    // Jumps straight to the update page rather than using AtePagina0, which would insert a title
    // for kind 8 and disturb the case without titles.
    assistente_->MostraPagina(0);
    Atualiza();
    EXPECT_EQ(assistente_->tipo_devolucao, k.letra) << k.tipo << k.quebra;
    // The update leaves the new return's id on the returns screen; looking the row up by it keeps
    // the returns of earlier cases out of the result.
    EXPECT_EQ(Linhas("SELECT TIPO_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, CODIGO_MOTIVO_DEVOLUCAO FROM TALVO_VEN.DEVOLUCAO_PEDIDO"
                     " WHERE ID_DEVOLUCAO_PEDIDO = " + db::FormatNumber(tela_->IdDevolucaoPedido)),
              std::string(k.letra) + ":" + std::to_string(k.nota) + ":3")
        << k.tipo;
    EXPECT_EQ(ItensPedido(), std::string("101:4:15.5:") + k.letra + " 102:12:0:" + k.letra) << k.tipo;
  }
  // with a distribution order that has titles, its invoice is the returned one
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE,"
      " VALOR) VALUES (7, 1, '4700/1', 5, 900)");
  // Linking title 7 to order 20 completes the condition: the same grouped order now gives invoice
  // 950, where the last case of the table gave 900.
  Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (7, 20)");
  Mostra(0);
  tela_->PedidoAgrupado = 1;
  Motivo(3);
  assistente_->MostraPagina(0);
  Atualiza();
  EXPECT_EQ(Linhas("SELECT SEQUENCIAL_NOTA_SAIDA FROM TALVO_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = " +
                   db::FormatNumber(tela_->IdDevolucaoPedido)),
            "950");
  EXPECT_EQ(assistente_->PedidoInstrucao(), 20) << "the instructions go to the distribution order's titles";
}

// A product the order no longer has makes the update fail: the clerk is told, nothing of the
// update stays, and once the item is taken out the retry applies every item once.
TEST_F(Assistente, AFailedUpdateIsShownAndUndoneSoARetryAppliesEachItemOnce) {
  Mostra(0);
  Motivo(3);
  assistente_->B_Avancar[6]->Click();
  // Item 102 now points to product 9, while the work row still asks for product 2. Item 101 is
  // processed before the failure, so there is a partial update to take back.
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 9 WHERE SEQUENCIAL_ITEM_PEDIDO = 102");
  messages->ExpectDlg(kConfirma, ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  messages->ExpectDlg("Não foi possível atualizar o pedido devolvido:\nORA-20001: O pedido 10 não possui item do produto 2.",
                      ui::mtError, ui::mbOK);
  assistente_->B_GerarPedido->Click();
  messages->VerifyDone();
  // After the failure the page is as it was before the click: forward closed, back and update
  // open, so the clerk can correct the items and try again.
  EXPECT_FALSE(assistente_->atualiza_item);
  EXPECT_FALSE(assistente_->B_Avancar[0]->Enabled());
  EXPECT_TRUE(assistente_->B_Voltar[0]->Enabled());
  EXPECT_TRUE(assistente_->B_GerarPedido->Enabled());
  EXPECT_EQ(ItensPedido(), "101:0:0:- 102:0:0:-") << "the first item's update was undone";
  // The return's own row must go as well, or a retry would leave two of them.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.DEVOLUCAO_PEDIDO"), "0");
  // The remove button works on the current work row, so the cursor is placed on product 2 first.
  ASSERT_TRUE(tela_->Q_WorkItemPedido.Locate("SEQUENCIAL_PRODUTO", db::Value(2)));
  tela_->SpeedButton4->Click();
  Atualiza();
  EXPECT_TRUE(assistente_->atualiza_item);
  // Item 101 shows 4 and not 8: the failed attempt left nothing for the retry to add to. Item 102
  // was taken out and stays untouched.
  EXPECT_EQ(ItensPedido(), "101:4:15.5:D 102:0:0:-");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.DEVOLUCAO_PEDIDO"), "1");
}

TEST_F(Assistente, CancellingAsksExceptOnTheReasonPageAndTakesTheItemsBack) {
  Mostra(0);
  dialogs->On("TF_DevolucaoMercadoriaAssistente", [](ui::Form&) { return ui::mrCancel; });
  AtePagina0(0);
  messages->ExpectDlg(kCancela, ui::mtWarning, ui::mbYes | ui::mbNo, ui::mrNo);
  assistente_->B_Cancelar[0]->Click();
  messages->VerifyDone();
  EXPECT_EQ(tela_->Q_WorkItemPedido.RecordCount(), 2) << "No keeps the wizard as it was";
  messages->ExpectDlg(kCancela, ui::mtWarning, ui::mbYes | ui::mbNo, ui::mrYes);
  assistente_->B_Cancelar[0]->Click();
  messages->VerifyDone();
  // Yes empties the work items on the returns screen, and the return is not marked as concluded.
  EXPECT_EQ(tela_->Q_WorkItemPedido.RecordCount(), 0);
  EXPECT_FALSE(tela_->DevolucaoConcluida);
  // A new pair is built, so two items are marked again and the count of 0 below comes from this
  // cancel, not from the earlier one.
  Mostra(1);
  assistente_->B_Cancelar[6]->Click();  // no question on the reason page
  messages->VerifyDone();
  EXPECT_EQ(tela_->Q_WorkItemPedido.RecordCount(), 0);
}

TEST_F(Assistente, TheKindProposesTheInstructionCode) {
  // Here codigo is the answer of CodigoInstrucao(false) and integralSomente that of
  // CodigoInstrucao(true). For kind 0, partial, with weight loss, they differ: 91 against 61. Kind
  // 1 ignores the weight loss and gives 61 for both. Kinds 3, 4, 6 and 8 have a code of their own,
  // whatever the scope, and give null when asked with true.
  const struct {
    int tipo;
    bool integral, quebra;
    int codigo, integralSomente;  // 0: none
  } casos[] = {{0, false, false, 61, 61}, {0, true, false, 71, 71}, {0, false, true, 91, 61},
               {1, false, false, 61, 61}, {1, true, false, 71, 71}, {1, false, true, 61, 61},
               {3, false, false, 81, 0},  {4, true, false, 81, 0},  {6, false, false, 91, 0},
               {8, false, false, 95, 0},  {2, false, false, 0, 0},  {5, false, false, 0, 0},
               {7, false, false, 0, 0}};
  for (const auto& k : casos) {
    Mostra(k.tipo, k.integral, k.quebra);
    const db::Value v = assistente_->CodigoInstrucao(false), w = assistente_->CodigoInstrucao(true);
    // A null code is turned into 0 to match the table, since no parameter row here uses 0 as a
    // code.
    EXPECT_EQ(v.IsNull() ? 0 : v.AsInteger(), k.codigo) << k.tipo << k.integral << k.quebra;
    EXPECT_EQ(w.IsNull() ? 0 : w.AsInteger(), k.integralSomente) << k.tipo << k.integral << k.quebra;
  }
}

TEST_F(Assistente, TheInstructionAndSettlementStepsOpenTheirScreensInReturnMode) {
  // Code 61 is the partial instruction of the parameters, the one a partial return of kind 0
  // proposes, so the screen has a matching record.
  Sql("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, DESCRICAO)"
      " VALUES (61, 61, 'ABATIMENTO')");
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE,"
      " VALOR, VALOR_BAIXADO) VALUES (1, 1, '4501/1', 5, 500, 0)");
  Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (1, 10)");
  Mostra(0);
  AtePagina0(0);
  assistente_->B_Avancar[0]->Click();
  ASSERT_EQ(assistente_->PaginaAtual(), 1);
  bool aberta = false;
  // The handler runs in place of the modal screen and inspects it as the wizard set it up. The
  // flag proves that it was opened at all; without it the checks inside could be skipped
  // unnoticed.
  dialogs->On("TF_Instrucao_Titulo", [&](ui::Form& f) {
    auto& t = static_cast<TF_Instrucao_Titulo&>(f);
    aberta = true;
    EXPECT_TRUE(t.devolucao);
    EXPECT_EQ(t.Edit_Instrucao->Text(), "61");
    EXPECT_EQ(t.Q_Titulo.RecordCount(), 1);
    EXPECT_EQ(t.Devolucao.id_devolucao, tela_->IdDevolucaoPedido);
    // The total is the 15.5 of the first item alone, as the second has no discount.
    EXPECT_EQ(t.Devolucao.total_desconto, 15.5);
    EXPECT_FALSE(t.b_seleciona->Enabled()) << "the return's titles are added one by one";
    return ui::mrCancel;
  });
  assistente_->B_Instrucao->Click();
  EXPECT_TRUE(aberta);
  // Forward opens although the handler answered with cancel: having opened the instruction screen
  // is enough, and from then on the way back is closed.
  EXPECT_TRUE(assistente_->B_Avancar[1]->Enabled()) << "usable once the instruction ran";
  EXPECT_FALSE(assistente_->B_Voltar[1]->Enabled());

  for (bool integral : {false, true}) {
    bool liquidacao = false;
    Mostra(0, integral);
    // Registered again on each pass because the lambda refers to variables that live for one pass
    // only.
    dialogs->On("TF_Recebimento_Titulo", [&](ui::Form& f) {
      auto& r = static_cast<TF_Recebimento_Titulo&>(f);
      liquidacao = true;
      EXPECT_TRUE(r.devolucao);
      EXPECT_EQ(r.devolucao_integral, integral);
      EXPECT_EQ(r.Edit2->Text(), "5");
      return ui::mrCancel;
    });
    // Page 3 is reached by a jump, without an order update, since this part checks only what the
    // settlement screen receives: return mode, the scope and client 5.
    assistente_->MostraPagina(3);
    assistente_->B_BaixaTitulo->Click();
    EXPECT_TRUE(liquidacao);
    EXPECT_TRUE(assistente_->B_Avancar[3]->Enabled());
  }
}

// A return with a title to pay: the payables open in return mode for the client's supplier and the
// return's value; only a title that was saved is linked to the return, and the step is then done.
TEST_F(Assistente, TheTitleToPayIsLinkedToTheReturnOnlyWhenSaved) {
  // Kind 7 opens the payables from the forward button of page 0; kind 6 first moves on to page 9
  // and opens them from a button there.
  const struct {
    int tipo;
    int pagina;  // where the step's button is
  } casos[] = {{7, 0}, {6, 9}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.tipo);
    // Both kinds save a title with id 70, so each case runs inside a savepoint and is rolled back
    // before the next one starts.
    session_->Execute("SAVEPOINT CASO");
    Mostra(k.tipo);
    // Supplier and value are put on the returns screen by hand and must arrive unchanged in the
    // payables.
    tela_->FornecedorDevolucao = 5;
    tela_->ValorDevolucao = 62;
    AtePagina0(k.tipo);
    if (k.pagina == 9) {
      assistente_->B_Avancar[0]->Click();
      ASSERT_EQ(assistente_->PaginaAtual(), 9);
    }
    // The unsaved pass comes first: it must leave no link and keep the step usable, so that the
    // second pass can open the same screen again and save.
    for (bool grava : {false, true}) {
      bool aberto = false;
      dialogs->On("TF_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        aberto = true;
        EXPECT_EQ(F_Titulo_Pagar->utiliza_devolucao, 1);
        EXPECT_EQ(F_Titulo_Pagar->v_EmpresaDevolucao, 1);
        EXPECT_EQ(F_Titulo_Pagar->v_ClienteDevolucao, 5);
        EXPECT_EQ(F_Titulo_Pagar->v_ValorDevolucao, 62);
        db::Query& q = *d.MainTable;
        EXPECT_EQ(q.State(), db::DataSetState::Insert);
        if (!grava) {
          // The record is still being inserted when the screen closes, so it asks whether to save.
          // The expectation is queued before the cancel is returned, and the answer No drops the
          // title.
          messages->ExpectDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation, ui::mbYes | ui::mbNo,
                              ui::mrNo);
          return ui::mrCancel;
        }
        // the payables' own save rules are tested with them: here the title is written as a save leaves it
        const auto regras = q.BeforePost;
        // The handler is lifted just for this direct write and put back before the screen goes on,
        // so the screen continues with its own rules in place.
        q.BeforePost = nullptr;
        q.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(70);
        q.FieldByName("CODIGO_EMPRESA").SetAsInteger(1);
        q.FieldByName("NUMERO_TITULO").SetAsString("DEV-4501");
        q.FieldByName("VALOR").SetAsFloat(62);
        q.Post();
        // Post leaves the row in the query's cache; applying the updates sends it to the database
        // and committing them clears the cache. Without this, title 70 would not be in the table
        // when the wizard links it.
        q.ApplyUpdates();
        q.CommitUpdates();
        q.BeforePost = regras;
        return ui::mrOk;
      });
      if (k.pagina == 0)
        assistente_->B_Avancar[0]->Click();
      else
        assistente_->SpeedButton37->Click();
      EXPECT_TRUE(aberto);
      EXPECT_EQ(Linhas("SELECT ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_TITULO_PAGAR FROM TALVO_VEN.DEVOLUCAO_PEDIDO_PAGAR"),
                grava ? db::FormatNumber(tela_->IdDevolucaoPedido) + ":70" : "")
          << grava;
      // The wizard keeps the saved title's id, and 0 means that none was saved.
      EXPECT_EQ(assistente_->gerou_titulo, grava ? 70 : 0);
      if (k.pagina == 0) {
        EXPECT_EQ(assistente_->B_Avancar[0]->Caption(), grava ? "&Concluir" : "&Avançar");
        EXPECT_EQ(assistente_->B_Voltar[0]->Enabled(), !grava) << "no way back over a saved title";
      } else {
        // Finishing stays possible with or without a title; only a saved title closes the way back.
        EXPECT_TRUE(assistente_->B_Avancar[9]->Enabled());
        EXPECT_EQ(assistente_->B_Avancar[9]->Caption(), "&Concluir");
        EXPECT_EQ(assistente_->B_Voltar[9]->Enabled(), !grava);
      }
    }
    // The handler refers to locals of the finished loop, so it must not stay registered.
    dialogs->Remove("TF_Titulo_Pagar_Detalhe");
    ui::Free(assistente_);
    // Cleared because the next Mostra and the teardown free whatever this pointer still holds.
    assistente_ = nullptr;
    session_->Execute("ROLLBACK TO SAVEPOINT CASO");
  }
}

// Re-invoicing: an integral return moves every box of the returned order to the new one after asking,
// without showing the transfer; a partial one shows the transfer on both orders.
TEST_F(Assistente, TheBoxTransferOfAReInvoicingReturn) {
  // Order 20 has the same two products as order 10 under its own items, 201 and 202. A moved box
  // must change both its order and its item: C1 and C2 go from 101 to 201, C3 from 102 to 202.
  Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO)"
      " VALUES (20, 1, 5, 'A', 1)");
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (201, 20, 1)");
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (202, 20, 2)");
  Sql("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 10");
  const struct {
    int id, item, produto;
    const char* caixa;
  } caixas[] = {{1, 101, 1, "C1"}, {2, 101, 1, "C2"}, {3, 102, 2, "C3"}};
  for (const auto& c : caixas)
    session_->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO,"
                          " SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, NUMERO_CAIXA, PESO, QUANTIDADE) VALUES (:id, :item, 10,"
                          " :produto, :caixa, 12.5, 1)",
                          {{"id", c.id}, {"item", c.item}, {"produto", c.produto}, {"caixa", c.caixa}});
  const auto onde = [this] {
    return Linhas("SELECT NUMERO_CAIXA, SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO_LOTE"
                  " ORDER BY NUMERO_CAIXA");
  };
  const std::string pergunta = "Deseja exportar todas as caixas do pedido origem (10) para o pedido destino (20) gerado?";
  // integral: No leaves the boxes, Yes moves them all, no screen shown
  Mostra(1, true);
  // Stands for the order number the wizard would hold at this step; it is the destination named in
  // the question.
  assistente_->pedido = 20;
  messages->ExpectDlg(pergunta, ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrNo);
  assistente_->SpeedButton22->Click();
  messages->VerifyDone();
  EXPECT_EQ(onde(), "C1:10:101 C2:10:101 C3:10:102");
  messages->ExpectDlg(pergunta, ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  assistente_->SpeedButton22->Click();
  messages->VerifyDone();
  EXPECT_EQ(onde(), "C1:20:201 C2:20:201 C3:20:202") << "the returned order is billed, a return moves its boxes anyway";
  EXPECT_EQ(dialogs->Count("TF_ExportacaoProdutosExpedidos"), 0);
  // partial: the transfer is shown with both orders
  Mostra(1, false);
  assistente_->pedido = 20;
  dialogs->On("TF_ExportacaoProdutosExpedidos", [](ui::Form& f) {
    auto& t = static_cast<TF_ExportacaoProdutosExpedidos&>(f);
    EXPECT_TRUE(t.executandoDevolucao);
    EXPECT_EQ(t.nedtPedOrigem->Value(), 10);
    EXPECT_EQ(t.nedtPedDestino->Value(), 20);
    return ui::mrOk;
  });
  assistente_->SpeedButton22->Click();
  EXPECT_EQ(dialogs->Count("TF_ExportacaoProdutosExpedidos"), 1);
}

// The whole return from the returns screen: concluded it stays, cancelled after the update nothing does.
TEST_F(Assistente, TheReturnStaysOnlyWhenTheWizardConcludes) {
  // Makes the wizard available to the returns screen's own button, which the other tests bypass by
  // creating it themselves.
  RegistraAssistenteDevolucao();
  // The cancelled round goes first: if it left anything behind, the second round would count more
  // than one return.
  for (bool conclui : {false, true}) {
    Tela(3);
    dialogs->On("TF_DevolucaoMercadoriaAssistente", [&](ui::Form& f) {
      // Borrowed so that the helpers can work on the wizard the returns screen opened. It is reset
      // before the handler returns, because the fixture would otherwise free a form it did not
      // create.
      assistente_ = static_cast<TF_DevolucaoMercadoriaAssistente*>(&f);
      assistente_->DoShowing();
      AtePagina0(3);
      if (conclui) {
        assistente_->B_Avancar[0]->Click();
        // Page 1 normally opens forward through the instruction screen; enabling it by hand skips
        // that step, which has its own test.
        assistente_->B_Avancar[1]->SetEnabled(true);
        assistente_->B_Avancar[1]->Click();
        // Queued after the last wizard click because the message appears once the wizard has
        // closed and the returns screen carries on.
        messages->ExpectDlg("Devolução concluída!", ui::mtInformation, ui::mbOK);
      } else {
        messages->ExpectDlg(kCancela, ui::mtWarning, ui::mbYes | ui::mbNo, ui::mrYes);
        assistente_->B_Cancelar[0]->Click();
      }
      assistente_ = nullptr;
      // Hands back the result the wizard set for itself, so the returns screen ends the return by
      // the wizard's real outcome and not by one made up in the test.
      return f.GetModalResult();
    });
    tela_->b_assistente->Click();
    messages->VerifyDone();
    // Checked on both rounds: concluded or cancelled, the transaction must be closed by the time
    // the button's click returns.
    EXPECT_FALSE(module_.Database1.InTransaction());
    EXPECT_EQ(ItensPedido(), conclui ? "101:4:15.5:B 102:12:0:B" : "101:0:0:- 102:0:0:-") << conclui;
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.DEVOLUCAO_PEDIDO"), conclui ? "1" : "0");
  }
}

TEST_F(Assistente, ReviewPictures) {
  Mostra(1);
  Motivo(3);
  const struct {
    int pagina;
    const char* nome;
  } paginas[] = {{6, "TF_DevolucaoMercadoriaAssistente_Motivo"},
                 {0, "TF_DevolucaoMercadoriaAssistente_Pedido"},
                 {11, "TF_DevolucaoMercadoriaAssistente_Refaturamento"}};
  for (const auto& p : paginas) {
    // Jumps to each page directly, so page 11 can be pictured without an update, and lets the
    // paint messages run before each shot.
    assistente_->MostraPagina(p.pagina);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(assistente_, p.nome).empty());
  }
}

}  // namespace
