// The purchase-order routines of the purchase invoice: the items generated from an order (one
// order or every order linked to the invoice) and the order's payment terms, on both back-ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/FormatFloat.h"

namespace {

class OrdemCompraRotinas : public ::testing::Test {
protected:
  void SetUp() override {
    c = database::NewTestDatabase();
    Sql("INSERT INTO TALVO.CONFIG_TALVO (MOEDA_NACIONAL) VALUES ('1')");
    Sql("INSERT INTO TALVO_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('2026-03-10', 'YYYY-MM-DD'), 5)");
    for (int n : {60, 61})
      Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_EMISSAO) VALUES (" +
          std::to_string(n) + ", 1, TO_DATE('2026-03-10', 'YYYY-MM-DD'))");
    // 501 enters its own warehouse 11; 502's own is inactive for it, so the company's lowest active
    // one (12); 503 is stocked only by another company.
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, ATIVO, CODIGO_EMPRESA) VALUES"
        " (11, 'Central', 1, 1), (12, 'Embalagens', 1, 1), (13, 'Fechado', 0, 1), (21, 'Outra empresa', 1, 2)");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
        " CODIGO_UNIDADE_COMPRA, CODIGO_ALMOXARIFADO) VALUES (501, 'Sal grosso', 'M', 'KG', NULL, 11),"
        " (502, 'Caixa', 'M', 'UN', 'FD', 11), (503, 'Lona', 'M', 'UN', NULL, 21)");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (11, 501, 1), (11, 502, 0),"
        " (13, 502, 1), (12, 502, 1), (21, 503, 1)");
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
        " FATOR_CONVERSAO) VALUES (1, 502, 'FD', 25)");
    // Order 2026/7 is priced in index 2 (5 reais on the invoice's issue day); 2026/8 in reais; 2026/9 without an index.
    Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA,"
        " CODIGO_INDICE) VALUES (1, 1, 2026, 7, 2), (2, 1, 2026, 8, 1), (3, 1, 2026, 9, NULL)");
    // 7: 501 half received with freight and taxes; 502 received, not approved, and open in bundles.
    Sql("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL,"
        " APROVADO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO, FRETE, VALOR_IPI,"
        " VALOR_ICMS_ST) VALUES"
        " (71, 2026, 7, 501, 1, NULL, 10, 4, 2.5, 3, 1.5, 0.75),"
        " (72, 2026, 7, 502, 1, 'FD', 3, 3, 1, 0, 0, 0),"
        " (73, 2026, 7, 502, 0, 'FD', 8, 0, 1, 0, 0, 0),"
        " (74, 2026, 7, 502, 1, NULL, 4, NULL, 0.333333, NULL, NULL, NULL),"
        " (81, 2026, 8, 503, 1, NULL, 2, 0, 10, 0, 0, 0),"
        " (91, 2026, 9, 501, 1, NULL, 5, 0, 3, 0, 0, 0)");
  }
  void Sql(const std::string& s) { c->Execute(s); }
  void Gera(int nota, int ano = 0, int ordem = 0) {
    db::Params p{{"s", nota}};
    if (ano) {
      p.push_back({"a", ano});
      p.push_back({"o", ordem});
      c->Execute("BEGIN TALVO_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA(:s, :a, :o); COMMIT; END;", p);
    } else {
      c->Execute("BEGIN TALVO_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA(:s); COMMIT; END;", p);
    }
  }
  // "material warehouse unit qty qtyStock price goods freight ipi st total cost" of each item, in key order.
  std::vector<std::string> Itens(int nota) {
    auto st = c->Prepare(
        "SELECT CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_UND,"
        " VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_FRETE, VALOR_IPI, VALOR_ICMS_ST, VALOR_TOTAL, VALOR_UNITARIO"
        " FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n ORDER BY SEQUENCIAL_ITEM_ENTRADA");
    st.BindAll({{"n", nota}});
    std::vector<std::string> r;
    const char* formatos[] = {"0", "0", "", "0.00", "0.00", "0.000000", "0.00", "0.00", "0.00", "0.00", "0.00", "0.000000"};
    while (st.Step()) {
      std::string linha;
      for (int i = 0; i < 12; ++i) {
        const db::Value v = st.Column(i);
        linha += (i ? " " : "") + (v.IsNull() ? std::string("-") : *formatos[i] ? db::FormatFloat(formatos[i], v.AsFloat()) : v.AsString());
      }
      r.push_back(linha);
    }
    return r;
  }
  std::unique_ptr<db::Connection> c;
};

// One order: only its approved items not fully received, at the pending quantity and the order's
// price in reais, with the pending share of freight and taxes in cents; the stock quantity through
// the bundle's factor; a second call adds nothing.
TEST_F(OrdemCompraRotinas, ItemsOfOneOrderAtThePendingQuantityAndTheOrdersPrice) {
  Gera(60, 2026, 7);
  const std::vector<std::string> esperado = {
      "501 11 KG 6,00 6,00 12,500000 75,00 1,80 0,90 0,45 76,35 12,725000",
      "502 12 FD 4,00 100,00 1,666665 6,67 0,00 0,00 0,00 6,67 0,066700"};
  EXPECT_EQ(Itens(60), esperado);
  Gera(60, 2026, 7);
  EXPECT_EQ(Itens(60), esperado);
}

// Without an order: every order linked to the invoice, in the links' order (the same material of two
// orders gives two items); a material already on the invoice is not generated again.
TEST_F(OrdemCompraRotinas, ItemsOfEveryLinkedOrder) {
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA)"
      " VALUES (1, 3, 61), (2, 1, 61)");
  Gera(61);
  const std::vector<std::string> esperado = {
      "501 11 KG 5,00 5,00 3,000000 15,00 0,00 0,00 0,00 15,00 3,000000",
      "501 11 KG 6,00 6,00 12,500000 75,00 1,80 0,90 0,45 76,35 12,725000",
      "502 12 FD 4,00 100,00 1,666665 6,67 0,00 0,00 0,00 6,67 0,066700"};
  EXPECT_EQ(Itens(61), esperado);
  Gera(61);
  EXPECT_EQ(Itens(61), esperado);
  // An invoice without links gets nothing.
  Gera(60);
  EXPECT_TRUE(Itens(60).empty());
}

// A material without an active warehouse in the invoice's company, an unknown order or invoice:
// refused with its message and nothing written.
TEST_F(OrdemCompraRotinas, RefusalsWriteNothing) {
  Sql("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL,"
      " APROVADO, QUANTIDADE, VALOR_UNITARIO) VALUES (80, 2026, 8, 501, 1, 1, 1)");
  const struct {
    int nota, ano, ordem;
    const char* mensagem;
  } casos[] = {
      {60, 2026, 8, "O material 503 da ordem de compra 2026/8 não possui almoxarifado ativo na empresa 1."},
      {60, 2026, 5, "Ordem de compra 2026/5 não encontrada."},
      {99, 2026, 7, "Nota de entrada 99 não encontrada."},
  };
  for (const auto& k : casos) {
    try {
      Gera(k.nota, k.ano, k.ordem);
      ADD_FAILURE() << k.mensagem;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(k.mensagem), std::string::npos) << e.what();
    }
    if (c->InTransaction()) c->Rollback();
    EXPECT_TRUE(Itens(k.nota).empty()) << k.mensagem;
  }
}

// The payment terms: the days of the order's payment forms in increasing order; Null without any.
TEST_F(OrdemCompraRotinas, PaymentTermsOfAnOrder) {
  Sql("INSERT INTO TALVO_MAT.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (1, '30 dias', 30),"
      " (2, '60 dias', 60), (3, '90 dias', 90)");
  Sql("INSERT INTO TALVO_MAT.PAGAMENTO_COMPRA (ID_PAGAMENTO_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA,"
      " ID_FORMA_PAGAMENTO, PERCENTUAL) VALUES (1, 2026, 7, 2, 30), (2, 2026, 7, 1, 40), (3, 2026, 7, 3, 30),"
      " (4, 2025, 7, 1, 100)");
  const auto prazo = [&](int numero, int ano) {
    return c->QueryValue("SELECT TALVO_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(:n, :a) FROM DUAL",
                         {{"n", numero}, {"a", ano}});
  };
  EXPECT_EQ(prazo(7, 2026).AsString(), "30/60/90 DIAS");
  EXPECT_EQ(prazo(7, 2025).AsString(), "30 DIAS");
  EXPECT_TRUE(prazo(8, 2026).IsNull());
}

}  // namespace
