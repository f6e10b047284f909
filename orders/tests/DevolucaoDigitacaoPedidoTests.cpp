// The re-invoicing order of a return over a small company: the new header's key from the
// company's sequence (a bad or unknown name refused) and its occurrence row, the header save
// checks as a table, the returned items taken over once with their boxes and prices, the item
// limit and price rules, closing without items or with a zero price, and the load list "&Grava"
// makes with the returned load's plate, seal and carrier; a review picture.
#include <gtest/gtest.h>

#include <functional>

#include "orders/U_AprovacaoTituloPagarDetalhe.h"
#include "orders/U_DevolucaoDigitacaoPedido.h"
#include "orders/U_DevolucaoMercadoria.h"
#include "orders/U_DevolucaoMercadoriaAssistente.h"
#include "orders/tests/DevolucaoTestSupport.h"
#include "platform/ui/Screenshot.h"

namespace {

// Fixture with the return of invoice 4501 opened through three real forms: the return screen, its
// assistant and the order form. The order form works on the assistant's Q_Pedido, so the tests
// type into that dataset through C(), call the form's handlers or buttons, and check either the
// dataset or, through Linhas, the stored rows.
class PedidoDevolucao : public devolucao_teste::TelaDevolucao {
protected:
  void SetUp() override {
    TelaDevolucao::SetUp();
    // With 0 a new header writes no row in OCORRENCIA_PEDIDO; the test of the order key switches
    // it to 1 to see one.
    Sql("INSERT INTO TALVO.CONFIG_TALVO (CONTROLA_NUMERACAO_PEDIDO) VALUES (0)");
    Sql("INSERT INTO TALVO_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_SITUACAO, DESCRICAO) VALUES (1, 10, 'LIBERADO')");
    // the client is entity 5005, its agent 390 entity 3900 (the header types the entity codes)
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CODIGO_ENTIDADE) VALUES (50, 'ACOUGUE BOI BOM LTDA',"
        " 'BOI BOM', 5005)");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CODIGO_ENTIDADE) VALUES (39, 'JOAO VENDAS ME',"
        " 'JOAO', 3900)");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, SEQUENCIAL_SITUACAO_CLIENTE,"
        " SEQUENCIAL_REGIAO_VENDA, ID_ENTIDADE) VALUES (5, 'ACOUGUE BOI BOM LTDA', '11222333000181', 1, 4, 50)");
    // This row and the ones below link agent 390 to the client, a category, a price table and a
    // kind of charge, and the client's situation to a payment condition. The header save checks
    // these links, so the header Novo types is accepted as it stands, and a refusal case only has
    // to change one of them.
    Sql("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (5, 390)");
    Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, VENDA_PADRAO, ID_ENTIDADE) VALUES (390, 'VI', 39)");
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (8, 'VENDA')");
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (ID_CATEGORIA_PEDIDO_REPRESENT, CODIGO_REPRESENTANTE,"
        " SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (1, 390, 8)");
    Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, TIPO_PRECO) VALUES (7, 70, 'ATACADO', 'UN')");
    Sql("INSERT INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE VALUES (1, 7, 390)");
    Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO VALUES (3, '30D', '30 DIAS')");
    Sql("INSERT INTO TALVO_FIN.CONDICAO_SITUACAO (ID_CONDICAO_SITUACAO, SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO)"
        " VALUES (1, 1, 3)");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA_REPRES, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA) VALUES (TALVO_FIN.SQ_ESPECIE_COBRANCA_REPRES.NEXTVAL, 390, 2)");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, PESO_BRUTO)"
        " VALUES (1, '100', 'PICANHA', 1, 1)");
    // The net weight of 20 matters for the footers: three boxes weigh 3 x 20 = 60 kg, and a price
    // for this product is multiplied by those kilos, not by the boxes.
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, PESO_BRUTO)"
        " VALUES (2, '200', 'CAIXA DE COSTELA', 20, 21)");
    // Both products get the same list price of 40 and a minimum with three decimals. The minimum
    // is compared and shown with two, so 38.456 counts as 38,46 in the price test.
    for (int p : {1, 2})
      session_->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO,"
                            " SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO) VALUES (:p, 7, 3, :p, 40, 38.456)",
                            {{"p", p}});
    // the returned order 10 (yesterday), product 1 by weight, product 2 by the unit (3 boxes)
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
        " SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA,"
        " DATA_EMISSAO, SITUACAO) VALUES (10, 1, 5, 390, 7, 3, 2, 4, TRUNC(SYSDATE) - 1, 'F')");
    // Its table price of 39.5 differs from the list's 40 on purpose: it shows which of the two the
    // new order's item carries.
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
        " VALOR_UNITARIO, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA, UNIDADE_MEDIDA_FATURAMENTO) VALUES (101, 10, 1, 30, 41, 39.5, 'P', 'KG')");
    // Quantity 60 but 3 shipped: the new order must take the 3. The row has no billing unit, so
    // its price of 15 is not taken over and the new item starts at zero, which the tests of
    // closing and of "&Grava" build on.
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
        " QUANTIDADE_EXPEDIDO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (102, 10, 2, 60, 3, 15, 'U')");
    // Ties invoice 4501, typed in Tela, to order 10, and gives carrier 3, which the load list must
    // show later.
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_PEDIDO,"
        " CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA) VALUES (900, 1, 4501, 'I', 10, 5, 3)");
    TF_DevolucaoMercadoria::AbreAssistente() = nullptr;
    Tela(1);
  }
  // The innermost form goes first, since each was created from the one freed after it. The
  // pointers are tested because an ASSERT in Tela leaves that method early, and then the later
  // forms were not made.
  void TearDown() override {
    if (form_) ui::Free(form_);
    if (assistente_) ui::Free(assistente_);
    if (tela_) ui::Free(tela_);
    TelaDevolucao::TearDown();
  }
  // Walks the return screen as far as the order form: invoice, both items, kind of return, plate
  // and seal, then the two forms behind it. SetUp passes 1, the kind the tests treat as a
  // re-invoicing.
  void Tela(int tipo) {
    tela_ = app->CreateForm<TF_DevolucaoMercadoria>();
    tela_->Edit_Nota->SetText("4501");
    // Setting the text does not move the focus, so the exit handler is called by hand. It has to
    // run before the Locate calls below, which need the invoice's items in Q_ItemPedido.
    tela_->Edit_NotaExit(tela_->Edit_Nota);
    for (int item : {101, 102}) {
      // The items are added in the order 101, 102, which is also the order in which the new order
      // receives them; the test of the failed add counts sequence values on that.
      ASSERT_TRUE(tela_->Q_ItemPedido.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item)));
      tela_->b_adiciona->Click();
    }
    tela_->DezeziRadioGroup1->SetItemIndex(tipo);
    tela_->Edit_Placa->SetText("ABC1D23");
    tela_->Edit_Lacre->SetText("L-77");
    // Plate, seal and return key are also set in the screen's own members. The key 55 is the one
    // that the rows of DEVOLUCAO_PEDIDO_REFATURADO carry.
    tela_->PlacaVeiculoDevolucao = "ABC1D23";
    tela_->NumeroLacreDevolucao = "L-77";
    tela_->IdDevolucaoPedido = 55;
    assistente_ = ui::Form::Create<TF_DevolucaoMercadoriaAssistente>(tela_);
    // The parameter has to be set before Open. The dataset then stands on the returned order 10,
    // and a test's Insert starts the new header in the same dataset.
    assistente_->Q_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(10);
    assistente_->Q_Pedido.Open();
    form_ = ui::Form::Create<TF_DevolucaoDigitacaoPedido>(assistente_);
    form_->MainTable = &assistente_->Q_Pedido;
  }
  db::Query& Q() { return assistente_->Q_Pedido; }
  db::Field& C(const char* c) { return Q().FieldByName(c); }
  // A new header typed as a clerk would, before the save.
  void Novo() {
    Q().Insert();
    // Runs the opening logic without putting the form on the screen. It comes after Insert because
    // the opening works on the new record, for instance by filling in the clerk's own agent in
    // team mode.
    form_->DoShowing();
    // The columns are set directly, so no exit handler runs. Internal code and entity code must
    // therefore be typed as matching pairs, 5 with 5005 and 390 with 3900, or the save refuses the
    // client.
    C("CODIGO_CLIENTE").SetAsInteger(5);
    C("CODIGO_ENTIDADE_CLIENTE").SetAsInteger(5005);
    C("CODIGO_REPRESENTANTE").SetAsInteger(390);
    C("CODIGO_ENTIDADE_REPRESENTANTE").SetAsInteger(3900);
    C("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsInteger(8);
    // Table and condition are typed as the clerk knows them, 70 and "30D". Their keys, 7 and 3,
    // are left to the save.
    C("NUMERO_TABELA").SetAsInteger(70);
    C("CODIGO_CONDICAO_PAGAMENTO").SetAsString("30D");
    C("ID_ESPECIE_COBRANCA").SetAsInteger(2);
  }
  // Saves the header and adds the returned items.
  void ComItens() {
    Novo();
    form_->b_adiciona->Click();
  }
  // Reads the stored rows of the order whose key the assistant holds, not the grid's dataset. An
  // empty price reads as 0 here, so "2:3:0:U:0" means product 2, quantity 3, no price, by unit, no
  // table price.
  std::string Itens() {
    return Linhas("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, NVL(VALOR_UNITARIO, 0), TIPO_UNIDADE_MEDIDA,"
                  " NVL(VALOR_UNITARIO_TABELA, 0) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                  db::FormatNumber(assistente_->pedido) + " ORDER BY SEQUENCIAL_PRODUTO");
  }
  TF_DevolucaoMercadoria* tela_ = nullptr;
  TF_DevolucaoMercadoriaAssistente* assistente_ = nullptr;
  TF_DevolucaoDigitacaoPedido* form_ = nullptr;
};

TEST_F(PedidoDevolucao, TheNewOrdersKeyComesFromTheCompanysSequenceWhoseNameIsChecked) {
  // An empty name is stored as NULL and stands for the default sequence. A null erro marks a name
  // that must be accepted.
  const struct {
    const char* nome;
    const char* erro;
  } casos[] = {{"", nullptr},
               {"TALVO_VEN.SQ_ROMANEIO", nullptr},
               {"TALVO_VEN.SQ_PEDIDO FROM DUAL; DELETE TALVO_VEN.PEDIDO --",
                "Nome de sequência inválido: TALVO_VEN.SQ_PEDIDO FROM DUAL; DELETE TALVO_VEN.PEDIDO --"},
               {"TALVO_VEN.SQ_INEXISTENTE", "Sequence TALVO_VEN.SQ_INEXISTENTE não existe!"}};
  Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
  for (const auto& k : casos) {
    session_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET SQ_PEDIDO = :n", {{"n", *k.nome ? db::Value(k.nome) : db::Value()}});
    // Draws a value from the sequence the insert is going to use, so the insert must get the next
    // one: if 41 is drawn here, the new key is 42. It is worked out anew for each case because a
    // cancelled insert does not give its number back.
    const double esperado =
        session_->QueryValue(std::string("SELECT ") + (*k.nome && !k.erro ? k.nome : "TALVO_VEN.SQ_PEDIDO") + ".NEXTVAL FROM DUAL")
            .AsFloat() + 1;
    if (k.erro) {
      try {
        Q().Insert();
        ADD_FAILURE() << k.nome;
      } catch (const std::exception& e) {
        // The whole text is compared: a name that is not a plain sequence name is refused as
        // invalid, and a well-formed one that does not exist gets a different message.
        EXPECT_STREQ(e.what(), k.erro);
      }
      // The key is made while the record is being inserted, so the exception may leave the dataset
      // in insert state. Without the Cancel the next case would begin on that half-made record.
      if (Q().State() == db::DataSetState::Insert) Q().Cancel();
      continue;
    }
    Q().Insert();
    EXPECT_EQ(C("SEQUENCIAL_PEDIDO").AsFloat(), esperado) << k.nome;
    EXPECT_EQ(C("NUMERO_PEDIDO").AsFloat(), esperado);
    EXPECT_EQ(assistente_->pedido, esperado);
    // Three defaults read as one string: situation "A", market "I" and company 1.
    EXPECT_EQ(C("SITUACAO").AsString() + C("MERCADO").AsString() + C("CODIGO_EMPRESA").AsString(), "AI1");
    Q().Cancel();
  }
  // The one order left is the returned order 10. The DELETE written behind the third name did not
  // run, and the cancelled inserts stored nothing.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO"), "1") << "nothing ran of the bad name";
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.OCORRENCIA_PEDIDO"), "0");
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_NUMERACAO_PEDIDO = 1");
  Sql("UPDATE TALVO_VEN.PARAMETROS SET SQ_PEDIDO = NULL");
  Q().Insert();
  // The row is there while the header is still unsaved, so it is written at Insert and not at
  // Post.
  EXPECT_EQ(Linhas("SELECT SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, STATUS_PEDIDO, STATUS_FATURAMENTO FROM TALVO_VEN.OCORRENCIA_PEDIDO"),
            db::FormatNumber(assistente_->pedido) + ":1:0:0");
  Q().Cancel();
}

TEST_F(PedidoDevolucao, TheHeaderSaveChecksAsTheRulesSay) {
  const char* const kRegiao =
      " Este cliente não tem uma região de venda cadastrada.\n Cadastre uma região para o cliente ou informe uma"
      " região \n na tela de seleção de pedidos.";
  // prepara changes the data that one rule looks at. A null mensagem means that the save must go
  // through without a dialog, and tipo then plays no part.
  const struct {
    const char* caso;
    std::function<void(PedidoDevolucao&)> prepara;
    const char* mensagem;
    ui::MsgDlgType tipo;
  } casos[] = {
      {"blocked client",
       [](PedidoDevolucao& t) {
         // The latest entry of the history decides. Unblocked two days ago and blocked yesterday
         // means blocked; the next case swaps the two letters and must pass.
         t.Sql("INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE)"
               " VALUES (1, SYSDATE - 2, 'D', 5)");
         t.Sql("INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE)"
               " VALUES (2, SYSDATE - 1, 'B', 5)");
       },
       "Não é possível realizar esta operação com um Cliente Bloqueado!", ui::mtError},
      {"unblocked again",
       [](PedidoDevolucao& t) {
         t.Sql("INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE)"
               " VALUES (1, SYSDATE - 2, 'B', 5)");
         t.Sql("INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE)"
               " VALUES (2, SYSDATE - 1, 'D', 5)");
       },
       nullptr, ui::mtError},
      {"not the agent's client",
       [](PedidoDevolucao& t) { t.Sql("UPDATE TALVO_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = SYSDATE"); },
       "Esse Cliente não é desse Representante!", ui::mtError},
      {"no region anywhere", [](PedidoDevolucao& t) { t.Sql("UPDATE TALVO_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 4 - 4"); },
       kRegiao, ui::mtInformation},
      {"a table of another agent", [](PedidoDevolucao& t) { t.Sql("UPDATE TALVO_VEN.TABELA_PRECO_REPRESENTANTE SET CODIGO_REPRESENTANTE = 391"); },
       "Essa Tabela de Preço não pertence a este Representante!", ui::mtError},
      {"a condition outside the client's situation", [](PedidoDevolucao& t) { t.Sql("DELETE FROM TALVO_FIN.CONDICAO_SITUACAO"); },
       "Esta Condição de Pagamento não é autorizada para este Cliente!", ui::mtError},
      {"a kind of charge of another agent", [](PedidoDevolucao& t) { t.Sql("UPDATE TALVO_FIN.ESPECIE_COBRANCA_REPRES SET ID_ESPECIE_COBRANCA = 9"); },
       "Essa Espécie de Pagamento não é desse Representante!", ui::mtError},
      {"the client's own kinds of charge",
       [](PedidoDevolucao& t) {
         // Once the client has kinds of charge of its own, the typed kind 2 is checked against
         // those. The agent still has kind 2, yet the save is refused, and with a different
         // message.
         t.Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (5, 8)");
       },
       "Essa Espécie de Pagamento não é autorizada para este Cliente!", ui::mtError},
  };
  for (const auto& k : casos) {
    // Each case changes shared rows, so it runs between a savepoint and a rollback to it. Without
    // that a blocked client from the first case would refuse all the later ones.
    session_->Execute("SAVEPOINT CASO");
    k.prepara(*this);
    Novo();
    // The expected dialog has to be queued before Post, because the message is shown and answered
    // inside that call.
    if (k.mensagem) messages->ExpectDlg(k.mensagem, k.tipo, ui::mbOK);
    bool gravou = true;
    try {
      // A refusal arrives as ui::EAbort after its dialog. No other exception is caught, so a
      // database error fails the test and does not pass for a refusal.
      Q().Post();
    } catch (const ui::EAbort&) {
      gravou = false;
    }
    messages->VerifyDone();
    EXPECT_EQ(gravou, k.mensagem == nullptr) << k.caso;
    if (gravou) {
      // None of these four was typed by Novo. The region comes from the client, the keys 7 and 3
      // from the typed table and condition, and "VI" from the agent.
      EXPECT_EQ(C("SEQUENCIAL_REGIAO_VENDA").AsInteger(), 4) << "the client's region";
      EXPECT_EQ(C("SEQUENCIAL_TABELA_PRECO").AsInteger(), 7);
      EXPECT_EQ(C("SEQUENCIAL_CONDICAO_PAGAMENTO").AsInteger(), 3);
      EXPECT_EQ(C("FORMA_PEDIDO").AsString(), "VI");
      // After a successful Post the row waits in the dataset's cache, and CancelUpdates drops it.
      // After a refusal the record is still being inserted, and Cancel is enough.
      Q().CancelUpdates();
    } else {
      Q().Cancel();
    }
    session_->Execute("ROLLBACK TO SAVEPOINT CASO");
  }
}

// Another order of the client issued today at noon: compared by day, the question comes.
TEST_F(PedidoDevolucao, AnotherOrderOfTheClientTheSameDayIsAskedAbout) {
  // Half a day after midnight, so a comparison of the full date and time with today's date would
  // not find it. The returned order 10 is dated yesterday and raises no question in the other
  // tests.
  Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO, SITUACAO)"
      " VALUES (11, 1, 5, TRUNC(SYSDATE) + 0.5, 'A')");
  // The same header is saved twice, answered No and then Yes. Only the answer differs, so it alone
  // decides whether the save goes on.
  for (int resposta : {ui::mrNo, ui::mrYes}) {
    Novo();
    messages->ExpectDlg("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?", ui::mtConfirmation,
                        ui::mbYes | ui::mbNo, resposta);
    bool gravou = true;
    try {
      Q().Post();
    } catch (const ui::EAbort&) {
      gravou = false;
    }
    messages->VerifyDone();
    EXPECT_EQ(gravou, resposta == ui::mrYes);
    if (gravou) Q().CancelUpdates(); else Q().Cancel();
  }
}

TEST_F(PedidoDevolucao, TheReturnedItemsAreTakenOverOnceWithTheirBoxesAndPrices) {
  ComItens();
  // product 1 by weight with its price and the return's table price (re-invoicing); product 2: 3 boxes,
  // no billing unit so no price
  EXPECT_EQ(Itens(), "1:30:41:P:39.5 2:3:0:U:0");
  // The add also links the new order to return 55.
  EXPECT_EQ(Linhas("SELECT ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO FROM TALVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO"),
            "55:" + db::FormatNumber(assistente_->pedido));
  // With nothing left to take over the button goes off. Taking out product 2 brings it back, and
  // the next click adds that product without doubling product 1.
  EXPECT_FALSE(form_->b_adiciona->Enabled());
  ASSERT_TRUE(form_->Q_Item_Pedido.Locate("SEQUENCIAL_PRODUTO", db::Value(2)));
  form_->SpeedButton4->Click();
  EXPECT_TRUE(form_->b_adiciona->Enabled());
  form_->b_adiciona->Click();
  EXPECT_EQ(Itens(), "1:30:41:P:39.5 2:3:0:U:0") << "added again only what was taken out";
  // The second add finds the order already linked and must not write a second link.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO"), "1");
}

// The add is one step inside the return's open transaction: an item that cannot be inserted (its
// key already taken) undoes the items before it and the link; the transaction stays open and a
// second add, once the way is clear, takes everything over.
TEST_F(PedidoDevolucao, AFailedItemUndoesTheWholeAdd) {
  Novo();
  module_.Database1.StartTransaction();
  // This query itself uses up a value. If it gives 7, the two returned items get 8 and 9, so
  // blocking 7 + 2 lets the first item in and stops the second.
  const std::string proxima = Linhas("SELECT TALVO_VEN.SQ_ITEM_PEDIDO.NEXTVAL FROM DUAL");
  const int64_t segunda = std::stoll(proxima) + 2;  // the key the second returned item gets
  // The blocking row belongs to order 10, so Itens(), which reads the new order, does not show it.
  session_->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)"
                        " VALUES (:k, 10, 1)",
                        {{"k", db::Value(segunda)}});
  // The handler is called directly so that the exception reaches the test; through Click() it
  // would end in a message.
  EXPECT_ANY_THROW(form_->b_adicionaClick(form_->b_adiciona));  // the click shows the database's refusal
  EXPECT_TRUE(module_.Database1.InTransaction());
  EXPECT_EQ(Itens(), "") << "the first item is undone with the failed one";
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO"), "0");
  // The button must stay on after the failure, or the clerk could not try again. The second try
  // below succeeds because the DELETE has freed the key.
  EXPECT_TRUE(form_->b_adiciona->Enabled());
  session_->ExecuteWith("DELETE FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :k", {{"k", db::Value(segunda)}});
  form_->b_adiciona->Click();
  EXPECT_EQ(Itens(), "1:30:41:P:39.5 2:3:0:U:0");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO"), "1");
  // The transaction was opened by the test, so the test also ends it. The add must leave that to
  // its caller.
  module_.Database1.Rollback();
}

TEST_F(PedidoDevolucao, AnItemSaveChecksTheLimitTheTableAndThePrice) {
  ComItens();
  db::Query& i = form_->Q_Item_Pedido;
  // Finds the item, changes its price and posts it. On a refusal the edit is cancelled, which puts
  // the old price back and leaves the dataset ready for the next call. The result tells whether
  // the price was saved.
  const auto grava = [&](int produto, double valor) {
    EXPECT_TRUE(i.Locate("SEQUENCIAL_PRODUTO", db::Value(produto)));
    i.Edit();
    i.FieldByName("VALOR_UNITARIO").SetAsFloat(valor);
    try {
      i.Post();
      return true;
    } catch (const ui::EAbort&) {
      i.Cancel();
      return false;
    }
  };
  // two items and a limit of two: allowed (the old rule refused the count equal to the limit)
  form_->LimiteItensPedido = 2;
  EXPECT_TRUE(grava(1, 42));
  // The order now has two items against a limit of one, and even changing an existing item is
  // refused.
  form_->LimiteItensPedido = 1;
  messages->ExpectDlg("Quantidade de itens maior que a quantidade permitida.", ui::mtWarning, ui::mbOK);
  EXPECT_FALSE(grava(1, 43));
  messages->VerifyDone();
  // Zero turns the limit off, so the price checks that follow are not stopped by it.
  form_->LimiteItensPedido = 0;
  // the table's minimum, with two decimals
  Sql("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_TABELA_PRECO = '1'");
  // 38.456 is rounded to 38.46 before the comparison, so 38.45 is refused and 38.46 passes. The
  // raw minimum would have given the same two answers, but the message has to show 38,46.
  messages->ExpectDlg("Valor unitário não pode ser menor que 38,46 !", ui::mtWarning, ui::mbOK);
  EXPECT_FALSE(grava(2, 38.45));
  messages->VerifyDone();
  EXPECT_TRUE(grava(2, 38.46));
  // Product 1 still carries the return's 39.5 although the price list says 40, so saving the item
  // did not replace the table price.
  EXPECT_EQ(Itens(), "1:30:42:P:39.5 2:3:38.46:U:0") << "a re-invoicing keeps the return's table price";
  // Without its price row the product is no longer part of the table. That is refused for any
  // price: 50 is well above the former minimum.
  Sql("DELETE FROM TALVO_VEN.ITEM_PRECO WHERE SEQUENCIAL_PRODUTO = 1");
  messages->ExpectDlg("Este produto não pertence à esta tabela! ", ui::mtError, ui::mbOK);
  EXPECT_FALSE(grava(1, 50));
  messages->VerifyDone();
}

TEST_F(PedidoDevolucao, ClosingDropsAnOrderWithoutItemsAndAsksAboutAZeroPrice) {
  // without items: the order and its link go
  Novo();
  // Post only puts the header in the cache. ApplyUpdates writes it to the database and
  // CommitUpdates marks it as written, so closing finds a stored order to remove.
  Q().Post();
  Q().ApplyUpdates();
  Q().CommitUpdates();
  // The link is normally written when the items are added. This order has none, so the test writes
  // it by hand to see that closing removes it too.
  Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO) SELECT 55, " +
      db::FormatNumber(assistente_->pedido) + " FROM DUAL");
  form_->Close();
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO"), "1");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO"), "0");
  // a zero price: No keeps the form, Yes drops the order
  ComItens();
  Q().Post();
  const std::string pergunta =
      "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. Deseja continuar?";
  messages->ExpectDlg(pergunta, ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrNo);
  ui::CloseAction acao = ui::CloseAction::Hide;
  // FormClose is called directly, so the test can read what it did to the close action. It is set
  // to Hide beforehand, and None afterwards means that the form stays open.
  form_->FormClose(form_, acao);
  EXPECT_EQ(acao, ui::CloseAction::None);
  EXPECT_EQ(Itens(), "1:30:41:P:39.5 2:3:0:U:0");
  messages->ExpectDlg(pergunta, ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  acao = ui::CloseAction::Hide;
  form_->FormClose(form_, acao);
  messages->VerifyDone();
  // After Yes the items and the new order are gone, and order 10 is the one order left.
  EXPECT_EQ(Itens(), "");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO"), "1");
}

TEST_F(PedidoDevolucao, GravaPutsTheOrderIntoANewLoadListOfTheReturnedLoad) {
  Sql("DELETE FROM TALVO.CLAUSULA_IN");
  ComItens();
  // Gives product 2 a price directly in the database, so that no zero price stands in the way when
  // the order goes onto a load list.
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 15 WHERE VALOR_UNITARIO = 0");
  form_->MemoObsRomaneio->SetText("REFATURAMENTO DA NF 4501");
  form_->B_Grava->Click();
  EXPECT_TRUE(form_->efetivado);
  // The join gives one row, because the returned order 10 is on no load list. Plate and seal are
  // the return's, carrier 3 is the invoice's, the notes come from the memo and region 4 is the
  // client's; the last column is the loading position, 0.
  EXPECT_EQ(Linhas("SELECT R.CODIGO_EMPRESA, R.PLACA_VEICULO, R.NUMERO_LACRE, R.SEQUENCIAL_TRANSPORTADORA, R.LIBERADO,"
                   " R.OBSERVACOES, R.SEQUENCIAL_REGIAO_VENDA, P.ORDEM_CARREGAMENTO FROM TALVO_VEN.ROMANEIO R"
                   " JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"),
            "1:ABC1D23:L-77:3:1:REFATURAMENTO DA NF 4501:4:0");
}

// Saves the header, true when the save went through (the row is then given back unsaved).
bool GravaCabecalho(db::Query& q) {
  try {
    q.Post();
  } catch (const ui::EAbort&) {
    q.Cancel();
    return false;
  }
  return true;
}

TEST_F(PedidoDevolucao, TheTeamCategoryRegionClientAndSectionChecksOfTheSave) {
  // The two team messages begin with the user logged in, so they cannot stand whole in the table
  // of cases.
  const std::string usuario = "O usuário \"DEVOLVE\"";
  Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
  Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA VALUES (1, 11, 'EQUIPE NORTE')");
  Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA VALUES (2, 12, 'EQUIPE SUL')");
  // Category 9 is linked to the client alone, and category 8 to the agent alone. One number is
  // thus enough to tell the filters apart: 0 accepts the agent's, 1 the client's, 2 takes either,
  // and 3 refuses 9 once the client's link is deleted.
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (9, 'BONIFICACAO')");
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE (ID_CATEGORIA_PEDIDO_CLIENTE, CODIGO_CLIENTE,"
      " SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (1, 5, 9)");
  Sql("INSERT INTO TALVO_VEN.SECAO_COMERCIAL VALUES (20, 'ACOUGUE')");
  Sql("INSERT INTO TALVO_VEN.SECAO_COMERCIAL VALUES (21, 'PADARIA')");
  // A mensagem that begins with the character 1 is not the text itself but a key, "nenhuma" or
  // "várias", for one of the two messages built with the user's name. depois is read for accepted
  // cases only, so it is null in the others.
  const struct {
    const char* caso;
    const char* ajuste;  // statements run before the save, separated by ';'
    int categoria;
    int secao;
    const char* mensagem;
    ui::MsgDlgType tipo;
    const char* depois;  // "ID_EQUIPE_VENDA:ID_SECAO_COMERCIAL" after a save
  } casos[] = {
      {"outside team mode the team is emptied", "UPDATE TALVO_VEN.PEDIDO SET ID_EQUIPE_VENDA = 1 WHERE 1 = 0", 8, 0, nullptr,
       ui::mtInformation, ":"},
      {"team mode, the clerk in no team", "UPDATE TALVO_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E'", 8, 0,
       "\x01nenhuma", ui::mtInformation, nullptr},
      {"team mode, the clerk's one team taken",
       "UPDATE TALVO_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E';"
       "INSERT INTO TALVO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (2, 'DEVOLVE')",
       8, 0, nullptr, ui::mtInformation, "2:"},
      {"team mode, two teams",
       "UPDATE TALVO_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E';"
       "INSERT INTO TALVO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, 'DEVOLVE');"
       "INSERT INTO TALVO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (2, 'DEVOLVE')",
       8, 0, "\x01várias", ui::mtInformation, nullptr},
      {"category filter 0: a category of the client only", "", 9, 0,
       "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!", ui::mtInformation,
       nullptr},
      {"category filter 1: the client's", "UPDATE TALVO_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 1", 9, 0, nullptr,
       ui::mtInformation, ":"},
      {"category filter 1: the agent's is not the client's", "UPDATE TALVO_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 1",
       8, 0, "Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!",
       ui::mtInformation, nullptr},
      {"category filter 2: either", "UPDATE TALVO_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 2", 9, 0, nullptr,
       ui::mtInformation, ":"},
      {"category filter 3: neither",
       "UPDATE TALVO_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 3;DELETE FROM TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE", 9, 0,
       "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!",
       ui::mtInformation, nullptr},
      {"a category closed to the order's company", "UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET PERMISSAO_EMPRESA = 1", 8, 0,
       "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!", ui::mtInformation,
       nullptr},
      {"... open to it",
       "UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET PERMISSAO_EMPRESA = 1;"
       "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_EMPRESA (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_EMPRESA) VALUES (8, 1)",
       8, 0, nullptr, ui::mtInformation, ":"},
      {"region mode, the agent outside the region", "UPDATE TALVO_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R'", 8, 0,
       "Este não é um agente válido! ", ui::mtInformation, nullptr},
      {"region mode, the agent's region but not the clerk's",
       "UPDATE TALVO_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R';"
       "INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE VALUES (1, 4, 390)",
       8, 0, "Este não é um agente válido! ", ui::mtInformation, nullptr},
      {"region mode, the clerk sees every order",
       "UPDATE TALVO_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R';"
       "INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE VALUES (1, 4, 390);"
       "INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, VISUALIZAR_PEDIDOS) VALUES (1, 'DEVOLVE', 1)",
       8, 0, nullptr, ui::mtInformation, ":"},
      {"region mode, the clerk's region",
       "UPDATE TALVO_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R';"
       "INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE VALUES (1, 4, 390);"
       "INSERT INTO TALVO_FIN.REGIAO_USUARIO VALUES (4, 'DEVOLVE')",
       8, 0, nullptr, ui::mtInformation, ":"},
      {"the client typed is another entity", "UPDATE TALVO_VEN.ENTIDADE SET CODIGO_ENTIDADE = 5006 WHERE ID_ENTIDADE = 50", 8,
       0, "Este Cliente não pertence ao Agente informado! ", ui::mtInformation, nullptr},
      {"a section of a client without sections is emptied", "", 8, 20, nullptr, ui::mtInformation, ":"},
      {"the client's section kept", "INSERT INTO TALVO_VEN.SECAO_COMERCIAL_CLIENTE VALUES (1, 20, 5, 7)", 8, 20, nullptr,
       ui::mtInformation, ":20"},
      {"a section not the client's", "INSERT INTO TALVO_VEN.SECAO_COMERCIAL_CLIENTE VALUES (1, 20, 5, 7)", 8, 21,
       "Seção inválida para o cliente informado !", ui::mtError, nullptr},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    session_->Execute("SAVEPOINT CASO");
    std::string ajuste = k.ajuste;
    // Cuts one statement off the front at a time and runs it. "A;B" runs A and then B, a text
    // without ';' runs whole, and an empty one runs nothing. A ';' inside a quoted value would be
    // cut as well, so the cases use none there.
    for (size_t a = 0; !ajuste.empty(); a = 0) {
      const size_t fim = ajuste.find(';');
      Sql(ajuste.substr(a, fim));
      ajuste = fim == std::string::npos ? std::string() : ajuste.substr(fim + 1);
    }
    Novo();
    C("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsInteger(k.categoria);
    // 0 means that no section is typed.
    if (k.secao) C("ID_SECAO_COMERCIAL").SetAsInteger(k.secao);
    if (k.mensagem && k.mensagem[0] == '\x01')
      messages->ExpectDlg(std::string(k.mensagem + 1) == "nenhuma"
                              ? usuario + " não possui permissão de cadastro de pedidos\nem nenhuma Equipe de Venda."
                                          " Complemente o cadastro de Equipe de Vendas por usuários."
                              : usuario + " possui permissão de cadastro de pedidos \nem várias Equipes de Vendas."
                                          " Informe a Equipe de Vendas para continuar.",
                          k.tipo, ui::mbOK);
    else if (k.mensagem)
      messages->ExpectDlg(k.mensagem, k.tipo, ui::mbOK);
    const bool gravou = GravaCabecalho(Q());
    messages->VerifyDone();
    EXPECT_EQ(gravou, k.mensagem == nullptr);
    if (gravou) {
      // Team and section after the save, with nothing for an empty one: "2:" is team 2 without a
      // section, ":20" is section 20 without a team.
      EXPECT_EQ(Q().FieldByName("ID_EQUIPE_VENDA").AsString() + ":" + Q().FieldByName("ID_SECAO_COMERCIAL").AsString(),
                k.depois);
      Q().CancelUpdates();
    }
    session_->Execute("ROLLBACK TO SAVEPOINT CASO");
  }
  // a team code that is not one of the clerk's
  Sql("UPDATE TALVO_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E'");
  // The clerk belongs to team 2, whose code is 12, and types 11. That team exists, but it is not
  // one of the clerk's, so the save must refuse it and not replace it with the clerk's own.
  Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (2, 'DEVOLVE')");
  Novo();
  C("CODIGO_EQUIPE_VENDA").SetAsInteger(11);
  messages->ExpectDlg(usuario + " não possui permissão de cadastro de pedidos\nna Equipe de Venda informada ou a equipe"
                                " de venda não existe.\n\nInforme uma Equipe de Venda válida!",
                      ui::mtInformation, ui::mbOK);
  EXPECT_FALSE(GravaCabecalho(Q()));
  messages->VerifyDone();
}

// The client typed as an entity code: its code, trade name, its own table (then locked), the single
// condition of its situation and its single default kind of charge filled in; refusals stop.
TEST_F(PedidoDevolucao, TheClientsExitFillsItsTableConditionAndKindOfCharge) {
  // The client gets a price table of its own, and below one default kind of charge. With the
  // single condition of its situation, there is exactly one value to take for each of the three
  // fields.
  Sql("UPDATE TALVO_FIN.CLIENTE SET SEQUENCIAL_TABELA_PRECO = 7");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (4, 'CA', 'CARTEIRA')");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) VALUES (5, 4, 1)");
  Q().Insert();
  form_->DoShowing();
  C("CODIGO_ENTIDADE_REPRESENTANTE").SetAsInteger(3900);
  // Entity code 3900 alone was typed; the exit finds agent 390, with trade name and order form.
  form_->SaiCampo(TF_DevolucaoDigitacaoPedido::Campo::Representante);
  EXPECT_EQ(C("CODIGO_REPRESENTANTE").AsInteger(), 390);
  EXPECT_EQ(C("NOME_FANTASIA_REPRESENTANTE").AsString() + C("FORMA_PEDIDO").AsString(), "JOAOVI");
  C("CODIGO_ENTIDADE_CLIENTE").SetAsInteger(5005);
  form_->SaiCampo(TF_DevolucaoDigitacaoPedido::Campo::Cliente);
  EXPECT_EQ(C("CODIGO_CLIENTE").AsInteger(), 5);
  EXPECT_EQ(C("NOME_FANTASIA_CLIENTE").AsString(), "BOI BOM");
  EXPECT_EQ(C("NUMERO_TABELA").AsString() + " " + C("DESCRICAO_TABELA_PRECO").AsString(), "70 ATACADO");
  EXPECT_FALSE(form_->DBEditTabela->Enabled()) << "the client's own table cannot be changed";
  // Situation 1 allows just one payment condition so far, so it can be filled in without asking.
  EXPECT_EQ(C("CODIGO_CONDICAO_PAGAMENTO").AsString() + " " + C("DESCRICAO_CONDICAO_PAGAMENTO").AsString(), "30D 30 DIAS");
  // Kind 4 is the client's default and is preferred to kind 2, which the agent has.
  EXPECT_EQ(C("ID_ESPECIE_COBRANCA").AsString() + " " + C("DESCRICAO_ESPECIE_COBRANCA").AsString(), "4 CARTEIRA");
  EXPECT_EQ(form_->especie_pagamento_cliente, 1);
  EXPECT_FALSE(form_->pnlSecao->Visible());
  Q().Cancel();

  // a client with sections gets no table; a second condition leaves the condition to the clerk
  Sql("INSERT INTO TALVO_VEN.SECAO_COMERCIAL VALUES (20, 'ACOUGUE')");
  // Section 20 of client 5 points to price table 7. The client's exit must now leave the table
  // empty, and the section's exit must bring table 70.
  Sql("INSERT INTO TALVO_VEN.SECAO_COMERCIAL_CLIENTE VALUES (1, 20, 5, 7)");
  Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO VALUES (4, '60D', '60 DIAS')");
  Sql("INSERT INTO TALVO_FIN.CONDICAO_SITUACAO (ID_CONDICAO_SITUACAO, SEQUENCIAL_SITUACAO_CLIENTE,"
      " SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (2, 1, 4)");
  // A second default kind of charge, next to the second condition above: with two to choose from,
  // the exit must leave both fields empty.
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) VALUES (5, 2, 1)");
  Q().Insert();
  form_->DoShowing();
  C("CODIGO_ENTIDADE_REPRESENTANTE").SetAsInteger(3900);
  C("CODIGO_ENTIDADE_CLIENTE").SetAsInteger(5005);
  form_->SaiCampo(TF_DevolucaoDigitacaoPedido::Campo::Cliente);
  EXPECT_TRUE(form_->pnlSecao->Visible());
  EXPECT_FALSE(form_->DBEditTabela->Enabled()) << "a client with sections takes the section's table";
  EXPECT_EQ(C("NUMERO_TABELA").AsString() + "|" + C("CODIGO_CONDICAO_PAGAMENTO").AsString() + "|" +
                C("ID_ESPECIE_COBRANCA").AsString(),
            "||") << "nothing single to take";
  C("ID_SECAO_COMERCIAL").SetAsInteger(20);
  // The section's exit fills in its description and the table that belongs to this client's
  // section.
  form_->SaiCampo(TF_DevolucaoDigitacaoPedido::Campo::Secao);
  EXPECT_EQ(C("DESCRICAO_SECAO_COMERCIAL").AsString() + " " + C("NUMERO_TABELA").AsString(), "ACOUGUE 70");
  Q().Cancel();

  // refusals: blocked, another agent's client, another order today (No stops)
  const struct {
    const char* ajuste;
    const char* mensagem;
    ui::MsgDlgType tipo;
  } recusas[] = {
      {"INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE)"
       " VALUES (1, SYSDATE - 1, 'B', 5)",
       "Não é possível realizar esta operação com um Cliente Bloqueado!", ui::mtError},
      {"UPDATE TALVO_FIN.CLIENTE_REPRESENTANTE SET CODIGO_REPRESENTANTE = 391", "Esse Cliente não é desse Representante!",
       ui::mtError},
      {"INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO, SITUACAO)"
       " VALUES (11, 1, 5, TRUNC(SYSDATE) + 0.5, 'A')",
       "Já existe pedido para este Cliente nesta mesma data! Deseja continuar?", ui::mtConfirmation},
  };
  for (const auto& r : recusas) {
    session_->Execute("SAVEPOINT CASO");
    Sql(r.ajuste);
    Q().Insert();
    C("CODIGO_ENTIDADE_REPRESENTANTE").SetAsInteger(3900);
    C("CODIGO_ENTIDADE_CLIENTE").SetAsInteger(5005);
    // The question about another order today is answered No, and this must stop the exit just as
    // the plain refusals do.
    if (r.tipo == ui::mtConfirmation)
      messages->ExpectDlg(r.mensagem, r.tipo, ui::mbYes | ui::mbNo, ui::mrNo);
    else
      messages->ExpectDlg(r.mensagem, r.tipo, ui::mbOK);
    EXPECT_THROW(form_->SaiCampo(TF_DevolucaoDigitacaoPedido::Campo::Cliente), ui::EAbort) << r.mensagem;
    messages->VerifyDone();
    // The checks come before the client's data is copied, so the typed entity code has left no
    // client code behind.
    EXPECT_TRUE(C("CODIGO_CLIENTE").IsNull()) << "nothing taken of a refused client";
    Q().Cancel();
    session_->Execute("ROLLBACK TO SAVEPOINT CASO");
  }
}

TEST_F(PedidoDevolucao, TheOtherFieldExitsCheckWhatWasTypedAndFillTheDescriptions) {
  using Campo = TF_DevolucaoDigitacaoPedido::Campo;
  Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (2, 'CO', 'BANCO')");
  Sql("INSERT INTO TALVO_FIN.REGIAO_VENDA VALUES (4, 'CENTRO-OESTE', NULL)");
  Sql("INSERT INTO TALVO_FIN.REGIAO_VENDA VALUES (6, 'SUL', NULL)");
  // The clerk has region 4 but not 6. In the cases below both are accepted without a message, yet
  // only region 4 gets its name filled in.
  Sql("INSERT INTO TALVO_FIN.REGIAO_USUARIO VALUES (4, 'DEVOLVE')");
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO) VALUES (9, 90, 'VAREJO')");
  Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO VALUES (4, '60D', '60 DIAS')");
  // One header serves all the cases, so they run on the same record one after another.
  Novo();
  // For an accepted value, descricao names the column the exit must fill and resultado its text.
  // For a refused one both are null, and the exit must throw after its message.
  const struct {
    Campo campo;
    const char* coluna;
    const char* valor;
    const char* mensagem;  // null: accepted
    ui::MsgDlgType tipo;
    const char* descricao;
    const char* resultado;
  } casos[] = {
      {Campo::Empresa, "CODIGO_EMPRESA", "1", nullptr, ui::mtError, "RAZAO_SOCIAL", "FRIGORIFICO TALVO"},
      {Campo::Categoria, "SEQUENCIAL_CATEGORIA_PEDIDO", "8", nullptr, ui::mtError, "DESCRICAO_CATEGORIA", "VENDA"},
      {Campo::Categoria, "SEQUENCIAL_CATEGORIA_PEDIDO", "9", "Essa Categoria não pertence a este Cliente ou Representante!",
       ui::mtWarning, nullptr, nullptr},
      {Campo::Tabela, "NUMERO_TABELA", "70", nullptr, ui::mtError, "DESCRICAO_TABELA_PRECO", "ATACADO"},
      {Campo::Tabela, "NUMERO_TABELA", "90", "Essa Tabela de Preço não pertence a este Representante!", ui::mtError, nullptr,
       nullptr},
      {Campo::Condicao, "CODIGO_CONDICAO_PAGAMENTO", "30D", nullptr, ui::mtError, "DESCRICAO_CONDICAO_PAGAMENTO", "30 DIAS"},
      {Campo::Condicao, "CODIGO_CONDICAO_PAGAMENTO", "60D", "Esta Condição de Pagamento não é autorizada para este Cliente!",
       ui::mtError, nullptr, nullptr},
      {Campo::Especie, "ID_ESPECIE_COBRANCA", "2", nullptr, ui::mtError, "DESCRICAO_ESPECIE_COBRANCA", "BANCO"},
      {Campo::Especie, "ID_ESPECIE_COBRANCA", "3", "Essa Espécie de Pagamento não é desse Representante!", ui::mtError,
       nullptr, nullptr},
      {Campo::Regiao, "SEQUENCIAL_REGIAO_VENDA", "4", nullptr, ui::mtError, "REGIAO_VENDA", "CENTRO-OESTE"},
      {Campo::Regiao, "SEQUENCIAL_REGIAO_VENDA", "6", nullptr, ui::mtError, "REGIAO_VENDA", ""},  // not the clerk's
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.coluna) + " " + k.valor);
    C(k.coluna).SetAsString(k.valor);
    if (k.mensagem) {
      messages->ExpectDlg(k.mensagem, k.tipo, ui::mbOK);
      EXPECT_THROW(form_->SaiCampo(k.campo), ui::EAbort);
      // Removes the refused value, so that it does not stay in the shared record for the cases
      // that follow.
      C(k.coluna).Clear();  // the clerk types it again
    } else {
      form_->SaiCampo(k.campo);
      EXPECT_EQ(C(k.descricao).AsString(), k.resultado);
    }
    messages->VerifyDone();
  }
  // a team of the clerk gives its id and description, another clears them
  Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA VALUES (1, 11, 'EQUIPE NORTE')");
  Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA VALUES (2, 12, 'EQUIPE SUL')");
  Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, 'DEVOLVE')");
  C("CODIGO_EQUIPE_VENDA").SetAsInteger(11);
  form_->SaiCampo(Campo::Equipe);
  EXPECT_EQ(C("ID_EQUIPE_VENDA").AsString() + " " + C("DESCRICAO_EQUIPE_VENDA").AsString(), "1 EQUIPE NORTE");
  // Team 12 exists, but the clerk is not in it. The exit raises no message here; it empties the id
  // and the description that team 11 had left.
  C("CODIGO_EQUIPE_VENDA").SetAsInteger(12);
  form_->SaiCampo(Campo::Equipe);
  EXPECT_TRUE(C("ID_EQUIPE_VENDA").IsNull() && C("DESCRICAO_EQUIPE_VENDA").IsNull());
  // team mode: the agent must be a member of the clerk's team
  form_->vFiltro_digitacao_pedido = "E";
  C("CODIGO_EQUIPE_VENDA").SetAsInteger(11);
  // Team 11 has no members yet, so agent 390 is refused although client, table and category all
  // belong to him.
  messages->ExpectDlg("Este representante não existe ou não está relacionado\ncom a Equipe de Venda informada !",
                      ui::mtWarning, ui::mbOK);
  EXPECT_THROW(form_->SaiCampo(Campo::Representante), ui::EAbort);
  messages->VerifyDone();
  Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA_MEMBRO VALUES (1, 390)");
  // The code is emptied before the second try, so the 390 found afterwards was put there by the
  // exit, from the entity code 3900 that Novo typed.
  C("CODIGO_REPRESENTANTE").Clear();
  form_->SaiCampo(Campo::Representante);
  EXPECT_EQ(C("CODIGO_REPRESENTANTE").AsInteger(), 390);
  Q().Cancel();
}

// Each lookup runs on the database and lists what the field may take; the filter values are the record's numbers.
TEST_F(PedidoDevolucao, TheLookupsListWhatEachFieldMayTake) {
  using Campo = TF_DevolucaoDigitacaoPedido::Campo;
  Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA VALUES (1, 11, 'EQUIPE NORTE')");
  // Several lookups get a row that must not be listed next to one that must: a team and a region
  // the clerk is not in, a cancelled price table and a company without access.
  Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA VALUES (2, 12, 'EQUIPE SUL')");
  Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, 'DEVOLVE')");
  Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA_MEMBRO VALUES (1, 390)");
  Sql("INSERT INTO TALVO_FIN.REGIAO_VENDA VALUES (4, 'CENTRO-OESTE', NULL)");
  Sql("INSERT INTO TALVO_FIN.REGIAO_VENDA VALUES (6, 'SUL', NULL)");
  Sql("INSERT INTO TALVO_FIN.REGIAO_USUARIO VALUES (4, 'DEVOLVE')");
  Sql("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE VALUES (1, 4, 390)");
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CANCELADO) VALUES (9, 90, 'VELHA', 1)");
  // The cancelled table 90 is linked to the agent, so being cancelled is what keeps it out of the
  // list.
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE VALUES (2, 9, 390)");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (2, 'CH', 'CHEQUES')");
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (9, 'BONIFICACAO')");
  // Category 9 is the client's default. This gives it the mark 1 in the list and puts it ahead of
  // category 8 under filter 3.
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE (ID_CATEGORIA_PEDIDO_CLIENTE, CODIGO_CLIENTE,"
      " SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") VALUES (1, 5, 9, 1)");
  Sql("INSERT INTO TALVO_VEN.SECAO_COMERCIAL VALUES (20, 'ACOUGUE')");
  Sql("INSERT INTO TALVO_VEN.SECAO_COMERCIAL_CLIENTE VALUES (1, 20, 5, 7)");
  Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FILIAL SEM ACESSO')");
  Novo();
  // The lookups filter by what the record holds, so the region is added to the header that Novo
  // typed.
  C("SEQUENCIAL_REGIAO_VENDA").SetAsInteger(4);
  // modo sets the form's filter mode before the statement is built; null leaves the mode as reset.
  // linhas is the full list in order, so an extra row or another order fails as well.
  const struct {
    Campo campo;
    std::function<void(TF_DevolucaoDigitacaoPedido&)> modo;
    const char* linhas;
  } casos[] = {
      {Campo::Empresa, nullptr, "1:(01) FRIGORIFICO TALVO"},
      {Campo::Representante, nullptr, "3900:JOAO"},
      {Campo::Representante, [](TF_DevolucaoDigitacaoPedido& f) { f.vFiltro_digitacao_pedido = "R"; }, "3900:JOAO"},
      {Campo::Cliente, nullptr, "5005:BOI BOM:ACOUGUE BOI BOM LTDA"},
      {Campo::Equipe, nullptr, "11:EQUIPE NORTE"},
      {Campo::Regiao, nullptr, "4:CENTRO-OESTE"},
      {Campo::Categoria, nullptr, "8:VENDA:R:0"},
      {Campo::Categoria, [](TF_DevolucaoDigitacaoPedido& f) { f.vFiltroCategoriaVenda = 2; }, "8:VENDA:R:0 9:BONIFICACAO:C:1"},
      {Campo::Categoria, [](TF_DevolucaoDigitacaoPedido& f) { f.vFiltroCategoriaVenda = 3; }, "9:BONIFICACAO:C:1 8:VENDA:R:0"},
      {Campo::Tabela, nullptr, "70:ATACADO"},
      {Campo::Condicao, nullptr, "30D:30 DIAS"},
      {Campo::Especie, nullptr, "2:CHEQUES:Cheque-Pré"},
      {Campo::Secao, nullptr, "20:ACOUGUE"},
  };
  for (const auto& k : casos) {
    // Both filters go back to their start before each case, or the "R" set for the agent lookup
    // would still be on for the ones after it.
    form_->vFiltro_digitacao_pedido.clear();
    form_->vFiltroCategoriaVenda = 0;
    if (k.modo) k.modo(*form_);
    // The form only builds the statement. Running it here shows that the database accepts it, and
    // a failure prints it.
    const std::string sql = form_->SqlPesquisa(k.campo);
    EXPECT_EQ(Linhas(sql), k.linhas) << sql;
  }
  Q().Cancel();
}

TEST_F(PedidoDevolucao, UnitKeysInTheUnitColumnNovoAndTheReturnDetails) {
  ComItens();
  db::Query& i = form_->Q_Item_Pedido;
  ASSERT_TRUE(i.Locate("SEQUENCIAL_PRODUTO", db::Value(1)));
  // The key changes the unit in the current record, so the record has to be in edit first.
  i.Edit();
  // Puts the focus on a column, sends a key straight to the grid's handler and returns the unit
  // the record then has. Each call goes on from the unit the call before it left.
  const auto tecla = [&](int coluna, char16_t k) {
    form_->DBGrid1->SetFocusedColumnIndex(coluna);
    form_->DBGrid1->OnKeyPress(form_->DBGrid1, k);
    return i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
  };
  EXPECT_EQ(tecla(3, u'n'), "UN");
  EXPECT_EQ(tecla(3, u'x'), "UN") << "another key does nothing";
  EXPECT_EQ(tecla(3, u'G'), "KG");
  EXPECT_EQ(tecla(3, u'U'), "UN");
  EXPECT_EQ(tecla(3, u'k'), "KG");
  // In column 2 a 'u' must do nothing. The unit was left at "KG", so a handler that ignored the
  // column would turn it into "UN" here.
  EXPECT_EQ(tecla(2, u'u'), "KG") << "only the unit column";
  i.Cancel();

  // "&Novo": the header saved, a new one with the next key and the items to add again
  const double primeiro = assistente_->pedido;
  // Puts the header back in edit, so that "&Novo" has an open record to save before it starts the
  // next.
  Q().Edit();
  form_->B_Novo->Click();
  EXPECT_EQ(Q().State(), db::DataSetState::Insert);
  EXPECT_GT(assistente_->pedido, primeiro);
  EXPECT_TRUE(form_->b_adiciona->Enabled());
  // The first order is stored: "&Novo" saved it and did not throw it away.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + db::FormatNumber(primeiro)), "1");
  Q().Cancel();

  // "&Devolução" in the history use: the return details of the order and the history's title
  form_->Historico_Pedido = true;
  // In the history use the title comes through this callback. 777 is a value the test can
  // recognise once it has gone through to the details form.
  form_->TituloHistorico = [] { return 777.0; };
  // A new parameter value takes effect when the query is opened again, so the dataset is closed
  // first. The history then stands on order 10, the number the details form must report.
  Q().Close();
  Q().ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(10);
  Q().Open();
  form_->DoShowing();
  EXPECT_TRUE(form_->b_devolucao->Visible());
  double titulo = 0, pedido = 0;
  bool historico = false;
  // Runs when the button opens the details form. The values are copied out here, since the form is
  // at hand only during this call, and they are checked after the click.
  dialogs->On("TF_AprovacaoTituloPagarDetalhe", [&](ui::Form& f) {
    auto& d = dynamic_cast<TF_AprovacaoTituloPagarDetalhe&>(f);
    historico = d.titulo_historico;
    titulo = d.Origem.TituloAtual();
    pedido = d.Origem.PedidoHistorico();
    return ui::mrCancel;
  });
  form_->b_devolucao->Click();
  EXPECT_EQ(dialogs->Count("TF_AprovacaoTituloPagarDetalhe"), 1);
  EXPECT_TRUE(historico);
  EXPECT_EQ(titulo, 777);
  EXPECT_EQ(pedido, 10);
}

TEST_F(PedidoDevolucao, TheOpeningFollowsTheCompanysOrderEntrySettings) {
  // Team mode with the billing criterion off. The panels and columns are decided when the form
  // opens, so the test shows it once for these settings and once again for changed ones.
  Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, FILTRO_DIGITACAO_PEDIDO, HABILITA_CRITERIO_FATURAMENTO)"
      " VALUES (1, 'E', 0)");
  // the clerk is agent 390, of type "V": the agent comes and cannot be changed
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, ID_ENTIDADE) VALUES (1, 'DEVOLVE', 39)");
  Sql("UPDATE TALVO_FIN.REPRESENTANTE SET TIPO_AGENTE = 'V'");
  // Counts the visible grid columns whose field name contains "FATURAMENTO": none with the
  // criterion off and three with it on.
  const auto faturamentoVisivel = [this] {
    int visiveis = 0;
    for (int c = 0; c < form_->DBGrid1->ColumnCount(); ++c)
      if (form_->DBGrid1->Column(c)->FieldName().find("FATURAMENTO") != std::string::npos && form_->DBGrid1->Column(c)->Visible())
        ++visiveis;
    return visiveis;
  };
  Q().Insert();
  form_->DoShowing();
  EXPECT_TRUE(form_->pnlEquipe->Visible());
  EXPECT_FALSE(form_->pnlRegiao->Visible());
  EXPECT_FALSE(form_->pnlSecao->Visible());
  EXPECT_FALSE(form_->b_devolucao->Visible());
  EXPECT_EQ(faturamentoVisivel(), 0);
  // The clerk's employee record and agent 390 both point to entity 39. From that the opening fills
  // in entity code 3900, agent code 390 and the trade name.
  EXPECT_EQ(C("CODIGO_ENTIDADE_REPRESENTANTE").AsString() + ":" + C("CODIGO_REPRESENTANTE").AsString() + ":" +
                C("NOME_FANTASIA_REPRESENTANTE").AsString(),
            "3900:390:JOAO");
  EXPECT_TRUE(form_->DBEditRepresentante->ReadOnly());
  Q().Cancel();
  // a supervisor chooses; by region the region panel; the billing unit columns shown
  Sql("UPDATE TALVO_FIN.REPRESENTANTE SET TIPO_AGENTE = 'S'");
  // Switches to region mode and turns the billing criterion on. Together with the supervisor type
  // set above, this leaves the agent empty and open for typing.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R', HABILITA_CRITERIO_FATURAMENTO = 1");
  Q().Insert();
  form_->DoShowing();
  EXPECT_FALSE(form_->pnlEquipe->Visible());
  EXPECT_TRUE(form_->pnlRegiao->Visible());
  EXPECT_EQ(faturamentoVisivel(), 3);
  EXPECT_TRUE(C("CODIGO_ENTIDADE_REPRESENTANTE").IsNull()) << "outside team mode the agent is typed";
  EXPECT_FALSE(form_->DBEditRepresentante->ReadOnly());
  Q().Cancel();
}

// The discounts shown are those the agent may give (the special one also needs the client's leave); the
// others are zero, and without any the tab goes.
TEST_F(PedidoDevolucao, TheDiscountTabShowsWhatTheAgentMayGive) {
  // The first three numbers are the agent's leave for the promotional, the financial and the
  // special discount, the fourth the client's leave for the special one. In visiveis the digits
  // follow the same order, with the tab last.
  const struct {
    int promocional, concedido, especial, clientePermite;
    const char* visiveis;  // promotional, financial, special, tab
    const char* valores;   // the three discounts after the agent's exit (each typed as 5)
  } casos[] = {
      {0, 0, 0, 1, "0000", "0:0:0"}, {1, 0, 0, 0, "1001", "5:0:0"}, {0, 1, 0, 0, "0101", "0:5:0"},
      {0, 0, 1, 0, "0000", "0:0:0"}, {0, 0, 1, 1, "0011", "0:0:5"}, {1, 1, 1, 1, "1111", "5:5:5"},
  };
  for (const auto& k : casos) {
    // There is one agent and one client in the data, so neither update needs a WHERE.
    session_->ExecuteWith("UPDATE TALVO_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = :p, DESCONTO_CONCEDIDO = :c,"
                          " DESCONTO_ESPECIAL = :e",
                          {{"p", k.promocional}, {"c", k.concedido}, {"e", k.especial}});
    session_->ExecuteWith("UPDATE TALVO_FIN.CLIENTE SET PERMITIR_DESCONTO_ESPECIAL = :x", {{"x", k.clientePermite}});
    Novo();
    EXPECT_FALSE(form_->TabDescontos->TabVisible()) << "a new order starts without the tab";
    // All three discounts start at 5, so a 0 afterwards was put there by the agent's exit. With
    // the special leave of the agent but not of the client the result is "0:0:0"; with both it is
    // "0:0:5".
    for (const char* c : {"DESCONTO_PROMOCIONAL", "DESCONTO_DUPLICATA", "DESCONTO_ESPECIAL"}) C(c).SetAsFloat(5);
    form_->SaiCampo(TF_DevolucaoDigitacaoPedido::Campo::Representante);
    const std::string visiveis = std::string(form_->DBEditDescontoPromocional->Visible() ? "1" : "0") +
                                 (form_->DBEditDescontoDuplicata->Visible() ? "1" : "0") +
                                 (form_->DBEditDescontoEspecial->Visible() ? "1" : "0") +
                                 (form_->TabDescontos->TabVisible() ? "1" : "0");
    EXPECT_EQ(visiveis, k.visiveis) << k.valores;
    EXPECT_EQ(C("DESCONTO_PROMOCIONAL").AsString() + ":" + C("DESCONTO_DUPLICATA").AsString() + ":" +
                  C("DESCONTO_ESPECIAL").AsString(),
              k.valores);
    Q().Cancel();
  }
}

// The credit situation: limit, open titles and post-dated cheques, the order limit, pending orders and the
// balance; the footers: the order's value and weight, unit items by their net weight.
TEST_F(PedidoDevolucao, TheCreditSituationAndTheFootersOfTheOrder) {
  Sql("UPDATE TALVO_FIN.CLIENTE SET LIMITE_CREDITO = 10000, LIMITE_PEDIDO = 3000");
  // An open title of 1500 and the cheque of 500 below make the debit of 2.000,00. The second
  // cheque, of 700, has already been settled and must not count.
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE, VALOR)"
      " VALUES (1, 1, '4501/1', 5, 1500)");
  Sql("INSERT INTO TALVO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, VALOR, VENCIMENTO) VALUES (1, 5, 500, SYSDATE + 10)");
  Sql("INSERT INTO TALVO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, VALOR, VENCIMENTO, DATA_BAIXA)"
      " VALUES (2, 5, 700, SYSDATE - 10, SYSDATE - 1)");
  // another open order of the client: 10 kg at 20,00
  Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO, SITUACAO)"
      " VALUES (12, 1, 5, TRUNC(SYSDATE) - 3, 'A')");
  // 10 kg at 20,00 give the 200,00 of pending orders, and the balance is 10.000 - 2.000 - 200 =
  // 7.800,00. The order is three days old, so the question about another order on the same day
  // does not come up.
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
      " VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (121, 12, 1, 10, 20, 'P')");
  Novo();
  // The code is emptied so that the exit has to take the client anew from the entity code, and
  // with it the credit figures.
  C("CODIGO_CLIENTE").Clear();
  form_->SaiCampo(TF_DevolucaoDigitacaoPedido::Campo::Cliente);
  EXPECT_EQ(form_->lblLimiteCredito->Caption() + "|" + form_->lblLimiteDebito->Caption() + "|" +
                form_->lblLimitePedido->Caption() + "|" + form_->lblSituacaoCliente->Caption() + "|" +
                form_->lblPedidosPendentes->Caption() + "|" + form_->lblSaldo->Caption(),
            "10.000,00|2.000,00|3.000,00|LIBERADO|200,00|7.800,00");
  Q().Cancel();
  // the returned items: 30 kg at 41,00 and 3 boxes of 20 kg net (no price yet)
  ComItens();
  // 30 kg x 41,00 = 1.230,00. The weight is 30 kg plus 3 boxes x 20 kg = 90,0; the boxes add
  // weight but no value as long as they have no price.
  EXPECT_EQ(form_->lblValorTotalPedido->Caption() + " " + form_->lblPesoTotalPedido->Caption(), "1.230,00 90,0");
  ASSERT_TRUE(form_->Q_Item_Pedido.Locate("SEQUENCIAL_PRODUTO", db::Value(2)));
  form_->Q_Item_Pedido.Edit();
  form_->Q_Item_Pedido.FieldByName("VALOR_UNITARIO").SetAsFloat(15.5);
  // Posting the item is enough to bring the footer up to date: 3 x 20 x 15,50 = 930, and 1.230 +
  // 930 = 2.160,00.
  form_->Q_Item_Pedido.Post();
  EXPECT_EQ(form_->lblValorTotalPedido->Caption(), "2.160,00") << "3 boxes x 20 kg x 15,50 more";
  // Takes out the current item, product 2, so both footers fall back to product 1 alone.
  form_->SpeedButton4->Click();
  EXPECT_EQ(form_->lblValorTotalPedido->Caption() + " " + form_->lblPesoTotalPedido->Caption(), "1.230,00 30,0");
}

// The delivery date is typed only with its box ticked; unticking clears it. An order shown again
// has the box ticked when it has a date.
TEST_F(PedidoDevolucao, TheDeliveryDateGoesWithItsBox) {
  // A new order starts with the box unticked and the date field locked.
  Novo();
  EXPECT_FALSE(form_->CheckBoxEntrega->Checked());
  EXPECT_FALSE(form_->DBDateEditEntrega->Enabled());
  form_->CheckBoxEntrega->SetChecked(true);
  EXPECT_TRUE(form_->DBDateEditEntrega->Enabled());
  C("DATA_ENTREGA").SetAsDateTime(C("DATA_EMISSAO").AsDateTime() + 2);
  form_->CheckBoxEntrega->SetChecked(false);
  EXPECT_FALSE(form_->DBDateEditEntrega->Enabled());
  EXPECT_TRUE(C("DATA_ENTREGA").IsNull()) << "unticked: no delivery date";
  // Ticking again does not bring back the date that was cleared, so it is set once more before the
  // header is saved.
  form_->CheckBoxEntrega->SetChecked(true);
  C("DATA_ENTREGA").SetAsDateTime(C("DATA_EMISSAO").AsDateTime() + 2);
  Q().Post();
  Q().ApplyUpdates();
  Q().CommitUpdates();
  const double pedido = assistente_->pedido;
  // Unticked after the save, so that a tick seen later can come only from DoShowing reading the
  // stored order. The date is checked on the reopened record, which shows that this last untick
  // did not reach the database.
  form_->CheckBoxEntrega->SetChecked(false);
  Q().Close();
  Q().ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
  Q().Open();
  Q().Edit();
  form_->DoShowing();
  EXPECT_TRUE(form_->CheckBoxEntrega->Checked()) << "the saved order has its date";
  EXPECT_TRUE(form_->DBDateEditEntrega->Enabled());
  EXPECT_FALSE(C("DATA_ENTREGA").IsNull());
  Q().Cancel();
}

TEST_F(PedidoDevolucao, ReviewPicture) {
  Sql("UPDATE TALVO_FIN.CLIENTE SET LIMITE_CREDITO = 10000, LIMITE_PEDIDO = 3000");
  ComItens();
  // The limits set above show in the picture only once the credit labels are worked out.
  form_->AtualizaCredito();
  // Lets the waiting paint messages run, so that the picture is taken of a form that has finished
  // drawing.
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(form_, "TF_DevolucaoDigitacaoPedido").empty());
}

}  // namespace
