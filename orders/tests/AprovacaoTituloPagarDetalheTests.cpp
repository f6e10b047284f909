// The return details view in both modes: the title's instructions, the order's returned items with
// their amounts, reasons and kinds, the agent's account with its totals; the order shown read-only
// only in approval mode, the title read-only in the receivables screens or through the approval
// screen; empty tabs for an order without returned amounts; a picture.
#include <gtest/gtest.h>

#include "finance/U_Titulo_Receber_Novo_Detalhe.h"
#include "orders/U_AprovacaoTituloPagarDetalhe.h"
#include "orders/U_DevolucaoDigitacaoPedido.h"
#include "orders/tests/DevolucaoTestSupport.h"
#include "platform/ui/Screenshot.h"

namespace {

// Seeds one title and two orders, opens the details view over them and reads its labels and
// queries back. A test calls Abre, which hands the view its mode and its callbacks, then clicks
// buttons on view_. The forms those clicks open are met by handlers registered on dialogs, and
// clicks passed back to the opener are counted in visualizado_. TearDown frees the view before the
// base fixture closes.
class DetalhesDevolucao : public devolucao_teste::TelaDevolucao {
protected:
  void SetUp() override {
    TelaDevolucao::SetUp();
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (5, 'ACOUGUE BOI BOM LTDA')");
    Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES (390, 'CARLOS VENDAS')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, '100', 'PICANHA')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (2, '200', 'ALCATRA')");
    Sql("INSERT INTO TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO) VALUES (3, 'AVARIA')");
    // Both orders share client and agent, but the items, invoice and account entries below all
    // belong to order 10. Order 20 stays bare so that the history test can show empty tabs.
    for (int pedido : {10, 20})
      session_->ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE,"
                            " CODIGO_REPRESENTANTE, SITUACAO) VALUES (:p, 1, 5, 390, 'F')",
                            {{"p", pedido}});
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
        " QUANTIDADE_DEVOLVIDA, DESCONTO_DEVOLUCAO, CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO) VALUES (101, 10, 1, 30, 4, 15.5, 3, 'Q')");
    // No reason code here: the row must still be listed, with an empty reason. The amount 1234.5
    // also exercises the thousands separator, shown as 1.234,50.
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
        " QUANTIDADE_DEVOLVIDA, DESCONTO_DEVOLUCAO, TIPO_DEVOLUCAO) VALUES (102, 10, 2, 12, 2, 1234.5, 'R')");
    // Neither returned quantity nor discount, so this item must stay out of the returned items,
    // although it shares order 10 and product 1 with item 101.
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE)"
        " VALUES (103, 10, 1, 5)");
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO, SEQUENCIAL_PEDIDO)"
        " VALUES (900, 1, 4501, '1', 'I', 10)");
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE,"
        " CODIGO_REPRESENTANTE, VALOR) VALUES (1, 1, '4501/1', 5, 390, 500)");
    // The title row itself names no order; this row is what ties title 1 to order 10.
    Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (1, 10)");
    Sql("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (61, 61, 'ABATIMENTO')");
    Sql("INSERT INTO TALVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA,"
        " COMPLEMENTO, DATA, USUARIO_CRIACAO, OBSERVACAO) VALUES (1, 1, 61, '15,50', SYSDATE, 'DEVOLVE', 'DEVOLUCAO NF 4501')");
    const struct {
      int id;
      const char* operacao;
      // The base total is 1000 + 500 + 0 = 1.500,00. The credits give a commission of 30 + 15 =
      // 45,00, and the debit, stored already negative, is shown apart as -4,50 instead of being
      // netted to 40,50.
      double base, valor;
    } conta[] = {{1, "C", 1000, 30}, {2, "C", 500, 15}, {3, "D", 0, -4.5}};
    for (const auto& k : conta)
      session_->ExecuteWith("INSERT INTO TALVO_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_EMPRESA,"
                            " CODIGO_REPRESENTANTE, SEQUENCIAL_PEDIDO, OPERACAO, VALOR_BASE, VALOR_COMISSAO, DATA_CRIACAO)"
                            " VALUES (:i, 1, 390, 10, :o, :b, :v, SYSDATE)",
                            {{"i", k.id}, {"o", k.operacao}, {"b", k.base}, {"v", k.valor}});
  }
  void TearDown() override {
    if (view_) ui::Free(view_);
    TelaDevolucao::TearDown();
  }
  // The mode and callbacks are set before DoShowing so that they are in place when the view is
  // shown. The title is 1 in both modes. Call it once per test: a second call would overwrite
  // view_, and TearDown frees only the last one.
  TF_AprovacaoTituloPagarDetalhe* Abre(bool historico, double pedido = 10) {
    view_ = ui::Form::Create<TF_AprovacaoTituloPagarDetalhe>(app.get());
    view_->titulo_historico = historico;
    view_->Origem.TituloAtual = [] { return 1.0; };
    view_->Origem.PedidoHistorico = [pedido] { return pedido; };
    view_->Origem.VisualizaTituloReceber = [this] { ++visualizado_; };
    view_->DoShowing();
    return view_;
  }
  // Joins rows with " | " and fields with ":", in query order, so an empty reason appears as "::".
  // The discount is taken as display text, which puts its formatting under test too. The query is
  // left at its end.
  std::string Itens() {
    std::string out;
    db::Query& q = view_->Q_Comissao;
    for (q.First(); !q.Eof(); q.Next())
      out += (out.empty() ? "" : " | ") + q.FieldByName("Produto").AsString() + ":" + q.FieldByName("Desconto").DisplayText() +
             ":" + q.FieldByName("Motivo").AsString() + ":" + q.FieldByName("Tipo Devolução").AsString();
    return out;
  }
  TF_AprovacaoTituloPagarDetalhe* view_ = nullptr;
  int visualizado_ = 0;
};

TEST_F(DetalhesDevolucao, ApprovalModeShowsTheTitlesOrderAndLetsItOpenReadOnly) {
  Abre(false);
  EXPECT_EQ(view_->lblPedido->Caption(), "Pedido: 10");
  EXPECT_EQ(view_->lblNota->Caption(), "Nota Fiscal: 4501-1");
  // The agent code is padded to eight digits: 390 becomes 00000390.
  EXPECT_EQ(view_->lblAgente->Caption(), "Agente: 00000390 - CARLOS VENDAS");
  EXPECT_EQ(view_->Q_Instrucao.RecordCount(), 1);
  EXPECT_EQ(Itens(), "100 - PICANHA:15,50:AVARIA:Quebra de Peso | 200 - ALCATRA:1.234,50::Refaturamento");
  EXPECT_EQ(view_->lblTotalBase->Caption(), "Total Valor Base: 1.500,00");
  EXPECT_EQ(view_->lblComissao->Caption(), "Comissão: 45,00");
  EXPECT_EQ(view_->lblExtorno->Caption(), "Extorno Comissão: -4,50");
  EXPECT_EQ(view_->PageControl1->ActivePage(), view_->TabInstrucoes);
  EXPECT_TRUE(view_->b_imprime->Enabled());
  view_->b_detalhe->Click();
  EXPECT_EQ(visualizado_, 1) << "the approval screen shows the title";
  bool aberto = false;
  // Registered before the click that opens the form. The checks inside run only if the form
  // appears, so aberto is verified afterwards; otherwise a form that never opened would pass
  // unnoticed.
  dialogs->On("TF_DevolucaoDigitacaoPedido", [&](ui::Form& f) {
    auto& p = static_cast<TF_DevolucaoDigitacaoPedido&>(f);
    aberto = true;
    EXPECT_EQ(p.MainTable->FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 10);
    EXPECT_FALSE(p.DBEditCliente->Enabled());
    EXPECT_FALSE(p.B_Grava->Enabled());
    EXPECT_TRUE(p.B_Sair->Enabled());
    return ui::mrCancel;
  });
  view_->b_imprime->Click();
  EXPECT_TRUE(aberto);
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO"), "2") << "looking changes nothing";
}

TEST_F(DetalhesDevolucao, HistoryModeTakesTheFormsOrderAndShowsTheTitleInTheReceivablesScreens) {
  Abre(true, 20);
  EXPECT_FALSE(view_->b_imprime->Enabled()) << "no order from the history";
  EXPECT_EQ(view_->Q_Comissao.RecordCount(), 0) << "order 20 has no returned amount";
  // With no account entries for order 20 the caption ends after its label, with no 0,00.
  EXPECT_EQ(view_->lblExtorno->Caption(), "Extorno Comissão: ");
  // The instruction is still listed although order 20 has no link to the title: instructions
  // follow the title, not the order.
  EXPECT_EQ(view_->Q_Instrucao.RecordCount(), 1);
  bool aberto = false;
  dialogs->On("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
    auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
    aberto = true;
    EXPECT_TRUE(d.B_Sair->Enabled());
    EXPECT_FALSE(d.B_Grava->Enabled());
    EXPECT_FALSE(d.Grava1->Visible);
    EXPECT_FALSE(d.Novo1->Visible);
    EXPECT_FALSE(d.b_del_instrucao->Enabled());
    return ui::mrCancel;
  });
  view_->b_detalhe->Click();
  EXPECT_TRUE(aberto);
  // The callback stays unused in this mode; the details form was opened instead.
  EXPECT_EQ(visualizado_, 0);
}

TEST_F(DetalhesDevolucao, ReviewPicture) {
  Abre(false);
  view_->PageControl1->SetActivePage(view_->TabItens);
  // Lets pending interface events run after the tab change, before the picture is taken. Only a
  // non-empty result is required; the image is not compared with another.
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(view_, "TF_AprovacaoTituloPagarDetalhe").empty());
}

}  // namespace
