// The re-invoicing order of a return over a small company: the new header's key from the
// company's sequence (a bad or unknown name refused) and its occurrence row, the header save
// checks as a table, the returned items taken over once with their boxes and prices, the item
// limit and price rules, closing without items or with a zero price, and the load list "&Grava"
// makes with the returned load's plate, seal and carrier; a review picture.
#include <gtest/gtest.h>

#include <functional>

#include "orders/U_DevolucaoDigitacaoPedido.h"
#include "orders/U_DevolucaoMercadoria.h"
#include "orders/U_DevolucaoMercadoriaAssistente.h"
#include "orders/tests/DevolucaoTestSupport.h"
#include "platform/ui/Screenshot.h"

namespace {

class PedidoDevolucao : public devolucao_teste::TelaDevolucao {
protected:
  void SetUp() override {
    TelaDevolucao::SetUp();
    Sql("INSERT INTO TALVO.CONFIG_TALVO (CONTROLA_NUMERACAO_PEDIDO) VALUES (0)");
    Sql("INSERT INTO TALVO_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_SITUACAO, DESCRICAO) VALUES (1, 10, 'LIBERADO')");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, SEQUENCIAL_SITUACAO_CLIENTE,"
        " SEQUENCIAL_REGIAO_VENDA) VALUES (5, 'ACOUGUE BOI BOM LTDA', '11222333000181', 1, 4)");
    Sql("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (5, 390)");
    Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, VENDA_PADRAO) VALUES (390, 'VI')");
    Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, TIPO_PRECO) VALUES (7, 70, 'ATACADO', 'UN')");
    Sql("INSERT INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE VALUES (1, 7, 390)");
    Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO VALUES (3, '30D', '30 DIAS')");
    Sql("INSERT INTO TALVO_FIN.CONDICAO_SITUACAO (ID_CONDICAO_SITUACAO, SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO)"
        " VALUES (1, 1, 3)");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA) VALUES (390, 2)");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, PESO_BRUTO)"
        " VALUES (1, '100', 'PICANHA', 1, 1)");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, PESO_BRUTO)"
        " VALUES (2, '200', 'CAIXA DE COSTELA', 20, 21)");
    for (int p : {1, 2})
      session_->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO,"
                            " SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO) VALUES (:p, 7, 3, :p, 40, 38.456)",
                            {{"p", p}});
    // the returned order 10 (yesterday), product 1 by weight, product 2 by the unit (3 boxes)
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
        " SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA,"
        " DATA_EMISSAO, SITUACAO) VALUES (10, 1, 5, 390, 7, 3, 2, 4, TRUNC(SYSDATE) - 1, 'F')");
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
        " VALOR_UNITARIO, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA, UNIDADE_MEDIDA_FATURAMENTO) VALUES (101, 10, 1, 30, 41, 39.5, 'P', 'KG')");
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
        " QUANTIDADE_EXPEDIDO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (102, 10, 2, 60, 3, 15, 'U')");
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_PEDIDO,"
        " CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA) VALUES (900, 1, 4501, 'I', 10, 5, 3)");
    TF_DevolucaoMercadoria::AbreAssistente() = nullptr;
    Tela(1);
  }
  void TearDown() override {
    if (form_) ui::Free(form_);
    if (assistente_) ui::Free(assistente_);
    if (tela_) ui::Free(tela_);
    TelaDevolucao::TearDown();
  }
  void Tela(int tipo) {
    tela_ = app->CreateForm<TF_DevolucaoMercadoria>();
    tela_->Edit_Nota->SetText("4501");
    tela_->Edit_NotaExit(tela_->Edit_Nota);
    for (int item : {101, 102}) {
      ASSERT_TRUE(tela_->Q_ItemPedido.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item)));
      tela_->b_adiciona->Click();
    }
    tela_->DezeziRadioGroup1->SetItemIndex(tipo);
    tela_->Edit_Placa->SetText("ABC1D23");
    tela_->Edit_Lacre->SetText("L-77");
    tela_->PlacaVeiculoDevolucao = "ABC1D23";
    tela_->NumeroLacreDevolucao = "L-77";
    tela_->IdDevolucaoPedido = 55;
    assistente_ = ui::Form::Create<TF_DevolucaoMercadoriaAssistente>(tela_);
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
    form_->DoShowing();
    C("CODIGO_CLIENTE").SetAsInteger(5);
    C("CODIGO_REPRESENTANTE").SetAsInteger(390);
    C("NUMERO_TABELA").SetAsInteger(70);
    C("CODIGO_CONDICAO_PAGAMENTO").SetAsString("30D");
    C("ID_ESPECIE_COBRANCA").SetAsInteger(2);
  }
  // Saves the header and adds the returned items.
  void ComItens() {
    Novo();
    form_->b_adiciona->Click();
  }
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
    const double esperado =
        session_->QueryValue(std::string("SELECT ") + (*k.nome && !k.erro ? k.nome : "TALVO_VEN.SQ_PEDIDO") + ".NEXTVAL FROM DUAL")
            .AsFloat() + 1;
    if (k.erro) {
      try {
        Q().Insert();
        ADD_FAILURE() << k.nome;
      } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), k.erro);
      }
      if (Q().State() == db::DataSetState::Insert) Q().Cancel();
      continue;
    }
    Q().Insert();
    EXPECT_EQ(C("SEQUENCIAL_PEDIDO").AsFloat(), esperado) << k.nome;
    EXPECT_EQ(C("NUMERO_PEDIDO").AsFloat(), esperado);
    EXPECT_EQ(assistente_->pedido, esperado);
    EXPECT_EQ(C("SITUACAO").AsString() + C("MERCADO").AsString() + C("CODIGO_EMPRESA").AsString(), "AI1");
    Q().Cancel();
  }
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO"), "1") << "nothing ran of the bad name";
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.OCORRENCIA_PEDIDO"), "0");
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_NUMERACAO_PEDIDO = 1");
  Sql("UPDATE TALVO_VEN.PARAMETROS SET SQ_PEDIDO = NULL");
  Q().Insert();
  EXPECT_EQ(Linhas("SELECT SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, STATUS_PEDIDO, STATUS_FATURAMENTO FROM TALVO_VEN.OCORRENCIA_PEDIDO"),
            db::FormatNumber(assistente_->pedido) + ":1:0:0");
  Q().Cancel();
}

TEST_F(PedidoDevolucao, TheHeaderSaveChecksAsTheRulesSay) {
  const char* const kRegiao =
      " Este cliente não tem uma região de venda cadastrada.\n Cadastre uma região para o cliente ou informe uma"
      " região \n na tela de seleção de pedidos.";
  const struct {
    const char* caso;
    std::function<void(PedidoDevolucao&)> prepara;
    const char* mensagem;
    ui::MsgDlgType tipo;
  } casos[] = {
      {"blocked client",
       [](PedidoDevolucao& t) {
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
         t.Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (5, 8)");
       },
       "Essa Espécie de Pagamento não é autorizada para este Cliente!", ui::mtError},
  };
  for (const auto& k : casos) {
    session_->Execute("SAVEPOINT CASO");
    k.prepara(*this);
    Novo();
    if (k.mensagem) messages->ExpectDlg(k.mensagem, k.tipo, ui::mbOK);
    bool gravou = true;
    try {
      Q().Post();
    } catch (const ui::EAbort&) {
      gravou = false;
    }
    messages->VerifyDone();
    EXPECT_EQ(gravou, k.mensagem == nullptr) << k.caso;
    if (gravou) {
      EXPECT_EQ(C("SEQUENCIAL_REGIAO_VENDA").AsInteger(), 4) << "the client's region";
      EXPECT_EQ(C("SEQUENCIAL_TABELA_PRECO").AsInteger(), 7);
      EXPECT_EQ(C("SEQUENCIAL_CONDICAO_PAGAMENTO").AsInteger(), 3);
      EXPECT_EQ(C("FORMA_PEDIDO").AsString(), "VI");
      Q().CancelUpdates();
    } else {
      Q().Cancel();
    }
    session_->Execute("ROLLBACK TO SAVEPOINT CASO");
  }
}

// Another order of the client issued today at noon: compared by day, the question comes.
TEST_F(PedidoDevolucao, AnotherOrderOfTheClientTheSameDayIsAskedAbout) {
  Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO, SITUACAO)"
      " VALUES (11, 1, 5, TRUNC(SYSDATE) + 0.5, 'A')");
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
  EXPECT_EQ(Linhas("SELECT ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO FROM TALVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO"),
            "55:" + db::FormatNumber(assistente_->pedido));
  EXPECT_FALSE(form_->b_adiciona->Enabled());
  ASSERT_TRUE(form_->Q_Item_Pedido.Locate("SEQUENCIAL_PRODUTO", db::Value(2)));
  form_->SpeedButton4->Click();
  EXPECT_TRUE(form_->b_adiciona->Enabled());
  form_->b_adiciona->Click();
  EXPECT_EQ(Itens(), "1:30:41:P:39.5 2:3:0:U:0") << "added again only what was taken out";
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO"), "1");
}

TEST_F(PedidoDevolucao, AnItemSaveChecksTheLimitTheTableAndThePrice) {
  ComItens();
  db::Query& i = form_->Q_Item_Pedido;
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
  form_->LimiteItensPedido = 1;
  messages->ExpectDlg("Quantidade de itens maior que a quantidade permitida.", ui::mtWarning, ui::mbOK);
  EXPECT_FALSE(grava(1, 43));
  messages->VerifyDone();
  form_->LimiteItensPedido = 0;
  // the table's minimum, with two decimals
  Sql("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_TABELA_PRECO = '1'");
  messages->ExpectDlg("Valor unitário não pode ser menor que 38,46 !", ui::mtWarning, ui::mbOK);
  EXPECT_FALSE(grava(2, 38.45));
  messages->VerifyDone();
  EXPECT_TRUE(grava(2, 38.46));
  EXPECT_EQ(Itens(), "1:30:42:P:39.5 2:3:38.46:U:0") << "a re-invoicing keeps the return's table price";
  Sql("DELETE FROM TALVO_VEN.ITEM_PRECO WHERE SEQUENCIAL_PRODUTO = 1");
  messages->ExpectDlg("Este produto não pertence à esta tabela! ", ui::mtError, ui::mbOK);
  EXPECT_FALSE(grava(1, 50));
  messages->VerifyDone();
}

TEST_F(PedidoDevolucao, ClosingDropsAnOrderWithoutItemsAndAsksAboutAZeroPrice) {
  // without items: the order and its link go
  Novo();
  Q().Post();
  Q().ApplyUpdates();
  Q().CommitUpdates();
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
  form_->FormClose(form_, acao);
  EXPECT_EQ(acao, ui::CloseAction::None);
  EXPECT_EQ(Itens(), "1:30:41:P:39.5 2:3:0:U:0");
  messages->ExpectDlg(pergunta, ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  acao = ui::CloseAction::Hide;
  form_->FormClose(form_, acao);
  messages->VerifyDone();
  EXPECT_EQ(Itens(), "");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO"), "1");
}

TEST_F(PedidoDevolucao, GravaPutsTheOrderIntoANewLoadListOfTheReturnedLoad) {
  Sql("DELETE FROM TALVO.CLAUSULA_IN");
  ComItens();
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 15 WHERE VALOR_UNITARIO = 0");
  form_->MemoObsRomaneio->SetText("REFATURAMENTO DA NF 4501");
  form_->B_Grava->Click();
  EXPECT_TRUE(form_->efetivado);
  EXPECT_EQ(Linhas("SELECT R.CODIGO_EMPRESA, R.PLACA_VEICULO, R.NUMERO_LACRE, R.SEQUENCIAL_TRANSPORTADORA, R.LIBERADO,"
                   " R.OBSERVACOES, R.SEQUENCIAL_REGIAO_VENDA, P.ORDEM_CARREGAMENTO FROM TALVO_VEN.ROMANEIO R"
                   " JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"),
            "1:ABC1D23:L-77:3:1:REFATURAMENTO DA NF 4501:4:0");
}

TEST_F(PedidoDevolucao, ReviewPicture) {
  ComItens();
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(form_, "TF_DevolucaoDigitacaoPedido").empty());
}

}  // namespace
