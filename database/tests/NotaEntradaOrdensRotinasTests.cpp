// What the XML import's save leaves on the orders an invoice delivered: the purchase orders'
// delivered state and the boxes a branch entered against a transfer order, on both back-ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "database/Schema.h"
#include "platform/db/Connection.h"

namespace {

class NotaEntradaOrdensRotinas : public ::testing::Test {
protected:
  void SetUp() override { c = database::NewTestDatabase(); }
  void Sql(const std::string& s) { c->Execute(s); }
  std::string Texto(const std::string& s) {
    const db::Value v = c->QueryValue(s);
    return v.IsNull() ? "-" : v.AsString();
  }
  std::unique_ptr<db::Connection> c;
};

// Order 1 (10 approved, 4 not) is delivered in two invoices, one cancelled; order 2 by 61 alone;
// order 3 was closed by hand; order 4 is another invoice's.
TEST_F(NotaEntradaOrdensRotinas, OrdersTheInvoiceDeliveredAreDeliveredOnceTheirApprovedItemsAreIn) {
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, SITUACAO) VALUES"
      " (60, 1, 'D'), (61, 1, 'D'), (62, 1, 'C'), (63, 1, 'F')");
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA,"
      " SITUACAO, DATA_BAIXA) VALUES (1, 1, 2026, 1, 'A', NULL), (2, 1, 2026, 2, 'A', NULL),"
      " (3, 1, 2026, 3, 'A', TO_DATE('2026-03-01', 'YYYY-MM-DD')), (4, 1, 2026, 4, 'A', NULL)");
  Sql("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL,"
      " APROVADO, QUANTIDADE) VALUES (11, 2026, 1, 501, 1, 6), (12, 2026, 1, 502, 1, 4), (13, 2026, 1, 503, 0, 4),"
      " (21, 2026, 2, 501, 1, 5), (31, 2026, 3, 501, 1, 5), (41, 2026, 4, 501, 1, 1)");
  // Order 1: 60 brings 7, the cancelled 62 brought 3; order 2: 61 brings everything.
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA,"
      " SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE) VALUES (1, 1, 60, 7), (2, 1, 62, 3), (3, 2, 61, 5), (4, 3, 60, 1),"
      " (5, 4, 63, 1)");
  const auto situacoes = [this] {
    std::string r;
    for (int o = 1; o <= 4; ++o)
      r += Texto("SELECT SITUACAO FROM TALVO_MAT.ORDEM_COMPRA WHERE ID_ORDEM_COMPRA = " + std::to_string(o));
    return r;
  };
  c->ExecuteWith("BEGIN TALVO_MAT.PKG_NOTA_ENTRADA.AtualizaOrdemCompra(:n); END;", {{"n", 60}});
  EXPECT_EQ(situacoes(), "PAAA");  // 7 of 10 approved: partly; the closed order and the others stay
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, SITUACAO) VALUES (64, 1, 'D')");
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA,"
      " SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE) VALUES (6, 1, 64, 3)");
  c->ExecuteWith("BEGIN talvo_mat.pkg_nota_entrada.atualizaordemcompra(:n); END;", {{"n", 64}});
  c->ExecuteWith("BEGIN TALVO_MAT.PKG_NOTA_ENTRADA.AtualizaOrdemCompra(:n); END;", {{"n", 61}});
  EXPECT_EQ(situacoes(), "EEAA");
}

// Transfer order 1 generated sales order 500, billed in outgoing invoices 70 and 71; purchase
// invoice 80 entered 70 and 81 entered 71; the cancelled 82 entered 71 too. Order 2 is not entered.
TEST_F(NotaEntradaOrdensRotinas, TransferOrdersTakeTheBoxesEveryEntryOfTheirInvoicesBrought) {
  Sql("INSERT INTO TALVO_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_SEQUENCIAL_PEDIDO) VALUES"
      " (1, 500), (2, 501)");
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) VALUES"
      " (70, 1, 500), (71, 1, 500), (72, 1, 501)");
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, SITUACAO) VALUES"
      " (80, 1, 'D'), (81, 1, 'D'), (82, 1, 'C')");
  Sql("INSERT INTO TALVO_MAT.ENTRADA_TRANSFERENCIA (ID_ENTRADA_TRANSFERENCIA, SEQUENCIAL_NOTA_ENTRADA,"
      " SEQUENCIAL_NOTA_SAIDA) VALUES (1, 80, 70), (2, 81, 71), (3, 82, 71)");
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
      " QUANTIDADE_CAIXA) VALUES (1, 80, 501, 12), (2, 80, 502, NULL), (3, 81, 501, 8.5), (4, 82, 501, 100)");
  const auto caixas = [this](int o) {
    return Texto("SELECT QTDE_CX_NOTA_ENTRADA FROM TALVO_PCP.ORDEM_TRANSFERENCIA WHERE ID_ORDEM_TRANSFERENCIA = " +
                 std::to_string(o));
  };
  c->ExecuteWith("BEGIN TALVO_PCP.PKG_ORDEM_TRANSFERENCIA.ATUALIZA_QTDE_CX_NOTA_ENTRADA(:n); END;", {{"n", 80}});
  EXPECT_EQ(c->QueryValue("SELECT QTDE_CX_NOTA_ENTRADA FROM TALVO_PCP.ORDEM_TRANSFERENCIA"
                          " WHERE ID_ORDEM_TRANSFERENCIA = 1").AsFloat(), 20.5);
  EXPECT_EQ(caixas(2), "-");
  // A second call (the other branch invoice's save) gives the same sum.
  c->ExecuteWith("BEGIN talvo_pcp.pkg_ordem_transferencia.atualiza_qtde_cx_nota_entrada(:n); END;", {{"n", 81}});
  EXPECT_EQ(c->QueryValue("SELECT QTDE_CX_NOTA_ENTRADA FROM TALVO_PCP.ORDEM_TRANSFERENCIA"
                          " WHERE ID_ORDEM_TRANSFERENCIA = 1").AsFloat(), 20.5);
}

// The two routines of the XML import's save that landed before it, called the way the save calls
// them: a title's cost rows with no due date, the conversion factor of a supplier's unit.
TEST_F(NotaEntradaOrdensRotinas, TheSavesOtherRoutinesAnswerItsCallForms) {
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, SITUACAO) VALUES (90, 1, 'D')");
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO,"
      " CODIGO_OBJETO_CUSTO, VALOR) VALUES (1, 90, 4101, 5, 60), (2, 90, 4102, 5, 40)");
  Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR)"
      " VALUES (91, 1, '6375/1', 50.01)");
  c->ExecuteWith("BEGIN TALVO_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:n, :t); END;", {{"n", 90}, {"t", 91}});
  std::string custos;
  auto st = c->Prepare("SELECT CODIGO_EMPENHO, VALOR FROM TALVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 91"
                       " ORDER BY CODIGO_EMPENHO");
  while (st.Step()) custos += st.Column(0).AsString() + "=" + std::to_string(std::llround(st.Column(1).AsFloat() * 100)) + " ";
  EXPECT_EQ(custos, "4101=3001 4102=2000 ");  // 60 % and the residue, in cents

  Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (501, 'Caixa', 'UN')");
  Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
      " FATOR_CONVERSAO) VALUES (1, 501, 'FD', 25)");
  for (auto [unidade, fator] : {std::pair{"FD", 25.0}, std::pair{"UN", 1.0}, std::pair{"CX", 1.0}})
    EXPECT_EQ(c->QueryValue("SELECT TALVO_MAT.F_FATOR_CONVERSAO_COMPRA(:m, :u) FROM DUAL", {{"m", 501}, {"u", unidade}})
                  .AsFloat(),
              fator)
        << unidade;
}

}  // namespace
