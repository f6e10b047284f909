// The returns screen over a small company: the returned invoice gives its
// order, client (also a supplier) and carrier, and a store-network
// distribution order the client's store order; items marked once per product
// with what is left to return, taken back; the refusals before the wizard;
// the transaction around the wizard committed only when it concludes.
#include <gtest/gtest.h>

#include "orders/U_DevolucaoMercadoria.h"
#include "orders/tests/DevolucaoTestSupport.h"
#include "platform/ui/Screenshot.h"

namespace {

// Fixture for the returns screen. The rows written in SetUp are the base for the numbers expected
// below, so changing a quantity, price or code there means recalculating them. tela_ holds the
// screen under test and TearDown frees it; a test that opens several screens frees each one itself
// and sets tela_ back to null, or the last would be freed twice.
class DevolucaoMercadoria : public devolucao_teste::TelaDevolucao {
protected:
  void SetUp() override {
    TelaDevolucao::SetUp();
    // Client 5 and supplier 77 share CGC and name but not the code, so an expected supplier of 77
    // cannot be the client code passed through. Client 6 has no supplier row and must give 0.
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (5, 'ACOUGUE BOI BOM LTDA', '11222333000181')");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (6, 'MERCADO REDE SUL', '99888777000100')");
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC) VALUES (77, 'ACOUGUE BOI BOM LTDA', '11222333000181')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, '100', 'PICANHA')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (2, '200', 'ALCATRA')");
    // order 10 of client 5, invoice 4501; distribution order 20 billed by invoice 4600 for the store order 21 of client 6
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (10, 1, 5)");
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (20, 1, 6)");
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (21, 1, 6)");
    Sql("INSERT INTO TALVO_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 20)");
    // No column list here: the three values follow the table's column order, 21 being the store
    // order.
    Sql("INSERT INTO TALVO_VEN.ITEM_DISTRIBUICAO_PEDIDO VALUES (1, 21, 1)");
    // 30 ordered less 5 already returned leaves 25 to return, at 40 each.
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
        " QUANTIDADE_DEVOLVIDA, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (101, 10, 1, 30, 5, 40, 'P')");
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
        " VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (102, 10, 2, 12, 32.5, 'P')");
    // The only item of the distribution case hangs on store order 21. Order 20 has none, so a
    // screen that stayed on the billed order would show an empty list.
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
        " VALOR_UNITARIO) VALUES (211, 21, 2, 8, 30)");
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_PEDIDO,"
        " CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA) VALUES (900, 1, 4501, 'I', 10, 5, 3)");
    // Points at the same order 10 as invoice 4501, so what sets it apart is SITUACAO, not a
    // missing order.
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_PEDIDO,"
        " CODIGO_CLIENTE) VALUES (901, 1, 4502, 'C', 10, 5)");
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_PEDIDO,"
        " CODIGO_CLIENTE) VALUES (910, 1, 4600, 'I', 20, 6)");
    // The hook is reached through a static call and outlives any one screen, so each test starts
    // with it empty.
    TF_DevolucaoMercadoria::AbreAssistente() = nullptr;
  }
  void TearDown() override {
    // Hooks set by the tests capture their locals by reference; they must not remain once the test
    // body has ended.
    TF_DevolucaoMercadoria::AbreAssistente() = nullptr;
    // Freed before the base TearDown, which detaches the session the screen's queries work on.
    if (tela_) ui::Free(tela_);
    TelaDevolucao::TearDown();
  }
  // Opens a new screen and runs the invoice field's exit handler by hand, as if the clerk had
  // typed the number and left the field. The pointer in tela_ is overwritten without being freed,
  // so a caller opening a second screen must free the first.
  TF_DevolucaoMercadoria* Tela(const std::string& nota) {
    tela_ = app->CreateForm<TF_DevolucaoMercadoria>();
    tela_->Show();
    tela_->Edit_Nota->SetText(nota);
    tela_->Edit_NotaExit(tela_->Edit_Nota);
    return tela_;
  }
  void Marca(int item) {
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with the item
    // unmarked.
    ASSERT_TRUE(tela_->Q_ItemPedido.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item)));
    tela_->b_adiciona->Click();
  }
  // Gives the marked items as product:quantity:unit price separated by blanks, or an empty string
  // when nothing is marked. The walk moves the table's cursor to the end, so a test that needs a
  // current row must locate it again afterwards.
  std::string Devolvidos() {
    std::string out;
    db::MemTable& w = tela_->Q_WorkItemPedido;
    for (w.First(); !w.Eof(); w.Next())
      out += (out.empty() ? "" : " ") + w.FieldByName("SEQUENCIAL_PRODUTO").AsString() + ":" +
             db::FormatNumber(w.FieldByName("QUANTIDADE").AsFloat()) + ":" +
             db::FormatNumber(w.FieldByName("valor_unitario").AsFloat());
    return out;
  }
  TF_DevolucaoMercadoria* tela_ = nullptr;
};

TEST_F(DevolucaoMercadoria, TheInvoiceGivesTheReturnedOrderItsClientAsSupplierAndCarrier) {
  const struct {
    const char* nota;
    double pedido, notaSaida, cliente, fornecedor, transportadora;
    int agrupado;
    int itens;
  } casos[] = {{"4501", 10, 900, 5, 77, 3, 0, 2},
               {"4600", 21, 910, 6, 0, 0, 1, 1}};  // the store's order of the distribution
  for (const auto& k : casos) {
    Tela(k.nota);
    EXPECT_EQ(tela_->PedidoDevolucao, k.pedido) << k.nota;
    EXPECT_EQ(tela_->NotaSaidaDevolucao, k.notaSaida) << k.nota;
    EXPECT_EQ(tela_->ClienteDevolucao, k.cliente) << k.nota;
    EXPECT_EQ(tela_->FornecedorDevolucao, k.fornecedor) << k.nota;
    EXPECT_EQ(tela_->TransportadoraDevolucao, k.transportadora) << k.nota;
    EXPECT_EQ(tela_->PedidoAgrupado, k.agrupado) << k.nota;
    EXPECT_EQ(tela_->Q_ItemPedido.RecordCount(), k.itens) << k.nota;
    EXPECT_EQ(tela_->Empresa(), 1);
    ui::Free(tela_);
    tela_ = nullptr;
  }
}

TEST_F(DevolucaoMercadoria, ACancelledOrUnknownInvoiceIsRefused) {
  for (const char* nota : {"4502", "9999", "12x"}) {
    // Wrapped in std::string because == on two char pointers would compare addresses, not text.
    messages->ExpectDlg(std::string(nota) == "12x" ? "Número de nota fiscal inválido!"
                                                   : "Nota fiscal não encontrada na empresa!",
                        ui::mtWarning, ui::mbOK);
    tela_ = app->CreateForm<TF_DevolucaoMercadoria>();
    tela_->Edit_Nota->SetText(nota);
    ui::Dispatch(tela_, [this] { tela_->Edit_NotaExit(tela_->Edit_Nota); });
    messages->VerifyDone();
    EXPECT_EQ(tela_->PedidoDevolucao, 0) << nota;
    ui::Free(tela_);
    tela_ = nullptr;
  }
}

TEST_F(DevolucaoMercadoria, AProductIsMarkedOnceWithWhatIsLeftToReturnAndTakenBack) {
  Tela("4501");
  Marca(101);
  Marca(102);
  Marca(101);
  // Three marks give two rows: the second mark of item 101 neither adds a row nor raises its
  // quantity.
  EXPECT_EQ(Devolvidos(), "1:25:40 2:12:32.5") << "the 5 returned before are left out";
  // 25 x 40 = 1000 plus 12 x 32.5 = 390.
  EXPECT_EQ(tela_->ValorDevolucao, 1390);
  // Devolvidos left the cursor past the last row; the button needs product 1 as the current one.
  ASSERT_TRUE(tela_->Q_WorkItemPedido.Locate("SEQUENCIAL_PRODUTO", db::Value(1)));
  tela_->SpeedButton4->Click();
  EXPECT_EQ(Devolvidos(), "2:12:32.5");
  EXPECT_EQ(tela_->ValorDevolucao, 390);
}

// A quantity of -1 marks nothing. The cases move one check further each time: no invoice, no item,
// 26 against the 25 left, and finally exactly 25, which passes the quantity check and stops only
// because no wizard is hooked in.
TEST_F(DevolucaoMercadoria, TheWizardOpensOnlyOnAReturnItCanCarry) {
  const struct {
    const char* nota;
    double quantidade;
    const char* mensagem;
  } casos[] = {{"", -1, "Informe a nota fiscal da devolução!"},
               {"4501", -1, "Nenhum item marcado para devolução!"},
               {"4501", 26, "A quantidade devolvida do produto PICANHA é maior que a quantidade a devolver do pedido!"},
               {"4501", 25, "O assistente de devolução não está disponível."}};
  for (const auto& k : casos) {
    Tela(k.nota);
    if (k.quantidade >= 0) {
      Marca(101);
      tela_->Q_WorkItemPedido.Edit();
      tela_->Q_WorkItemPedido.FieldByName("QUANTIDADE").SetAsFloat(k.quantidade);
      tela_->Q_WorkItemPedido.Post();
    }
    messages->ExpectDlg(k.mensagem, ui::mtWarning, ui::mbOK);
    tela_->b_assistente->Click();
    messages->VerifyDone();
    EXPECT_FALSE(module_.Database1.InTransaction()) << k.mensagem;
    ui::Free(tela_);
    tela_ = nullptr;
  }
}

// What the wizard writes stays only when it concludes.
TEST_F(DevolucaoMercadoria, TheWizardRunsInOneTransactionCommittedOnlyWhenConcluded) {
  // The order matters: the unconcluded pass must leave item 102 at 0, so that the second pass
  // again finds all 12 to return.
  for (bool concluida : {false, true}) {
    Tela("4501");
    Marca(102);
    // Stands in for the wizard: it writes one row, then reports through DevolucaoConcluida whether
    // the screen is to keep it.
    TF_DevolucaoMercadoria::AbreAssistente() = [&](TF_DevolucaoMercadoria& t) {
      EXPECT_TRUE(module_.Database1.InTransaction());
      EXPECT_EQ(t.Q_Parametros.Active(), true);
      session_->Execute("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = 12 WHERE SEQUENCIAL_ITEM_PEDIDO = 102");
      t.AssistenteAberto = 1;
      t.DevolucaoConcluida = concluida;
    };
    if (concluida) messages->ExpectDlg("Devolução concluída!", ui::mtInformation, ui::mbOK);
    tela_->b_assistente->Click();
    messages->VerifyDone();
    // The row below is read on the same session, which would also see uncommitted work; the closed
    // transaction is what makes that reading final.
    EXPECT_FALSE(module_.Database1.InTransaction());
    EXPECT_EQ(Linhas("SELECT NVL(QUANTIDADE_DEVOLVIDA, 0) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 102"),
              concluida ? "12" : "0");
    EXPECT_EQ(tela_->AssistenteAberto, 0);
    EXPECT_EQ(Devolvidos(), "") << "the screen starts over on the invoice";
    ui::Free(tela_);
    tela_ = nullptr;
  }
}

TEST_F(DevolucaoMercadoria, AFailingWizardLeavesNothing) {
  Tela("4501");
  Marca(102);
  TF_DevolucaoMercadoria::AbreAssistente() = [&](TF_DevolucaoMercadoria&) {
    session_->Execute("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = 12 WHERE SEQUENCIAL_ITEM_PEDIDO = 102");
    throw std::runtime_error("falhou");
  };
  // The handler is called directly, not through Click, so that the exception comes straight back
  // to EXPECT_THROW.
  EXPECT_THROW(tela_->b_assistenteClick(tela_->b_assistente), std::runtime_error);
  EXPECT_FALSE(module_.Database1.InTransaction());
  EXPECT_EQ(Linhas("SELECT NVL(QUANTIDADE_DEVOLVIDA, 0) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 102"), "0");
}

// The statement the bulk instructions take: the order's open titles only.
TEST_F(DevolucaoMercadoria, TheTitlesToInstructAreTheOrdersOpenOnes) {
  // Of three titles one may come back: 1 is open and on order 10, 2 is on that order but settled,
  // 3 is open but belongs to order 20.
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE,"
      " VALOR, VALOR_BAIXADO) VALUES (1, 1, '4501/1', 5, 500, 0)");
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE,"
      " VALOR, VALOR_BAIXADO, DATA_BAIXA) VALUES (2, 1, '4501/2', 5, 500, 500, SYSDATE)");
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE,"
      " VALOR, VALOR_BAIXADO) VALUES (3, 1, '9000/1', 6, 70, 0)");
  for (int t : {1, 2})
    session_->ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
                          " SEQUENCIAL_PEDIDO) VALUES (:t, 10)",
                          {{"t", t}});
  Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (3, 20)");
  Tela("4501");
  db::Query& q = tela_->Q_InstrucaoTitulo;
  q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(10);
  q.Open();
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.FieldByName("Numero").AsString(), "4501/1");
  // Nothing has been paid on title 1, so its whole 500 is open.
  EXPECT_EQ(q.FieldByName("VALOR_ABERTO").AsFloat(), 500);
}

TEST_F(DevolucaoMercadoria, ReviewPicture) {
  Tela("4501");
  Marca(101);
  Marca(102);
  // Lets pending screen events run before the picture is taken.
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(tela_, "TF_DevolucaoMercadoria").empty());
}

}  // namespace
