// The cost side of a purchase item: the cost CALCULA_VALOR_UNITARIO gives the invoice's items of a
// material (the total, the invoice discount's share when one is given, expenses, freight, the ST
// withheld earlier only without ST of its own, less each tax credited), and the item's cost lines
// taking a change of discount or expenses in proportion, the last line the rest.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "platform/db/Connection.h"

namespace {

// Invoice 70 with one item of material 7 in warehouse 501: total 1 000,00 (goods 900, IPI 50, ST 50),
// expenses 10,00, freight 20,00, its share of the invoice discount 30,00, ST withheld earlier 7,00,
// ICMS 108,00, PIS 9,00, COFINS 41,00, nothing credited.
std::unique_ptr<db::Connection> Base() {
  auto c = database::NewTestDatabase();
  c->Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (70, 1)");
  c->Execute("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
             " CODIGO_ALMOXARIFADO, VALOR_MERCADORIA, VALOR_TOTAL, DESPESAS_ACESSORIAS, VALOR_FRETE, DESCONTO_NOTA,"
             " VALOR_ICMS_ST, VALOR_ICMS_ST_RETIDO, VALOR_ICMS_NFE, VALOR_IPI, VALOR_PIS_NFE, VALOR_COFINS_NFE,"
             " CREDITA_ICMS, CREDITA_IPI, CREDITA_PIS, CREDITA_COFINS, CREDITA_ICMS_ST)"
             " VALUES (701, 70, 7, 501, 900, 1000, 10, 20, 30, 50, 7, 108, 50, 9, 41, 0, 0, 0, 0, 0)");
  return c;
}

double Custo(db::Connection& c, double descontoNota, double totalProdutos) {
  return c.QueryValue("SELECT TALVO_MAT.CALCULA_VALOR_UNITARIO(70, 7, :d, :t) FROM DUAL",
                      {{"d", descontoNota}, {"t", totalProdutos}})
      .AsFloat();
}

TEST(ItemEntradaCusto, TheCostCountsDiscountExpensesFreightWithheldStAndTheCreditsByTheirFlags) {
  struct Caso {
    const char* nome;
    const char* muda;  // nullptr: the item as stored
    double desconto;   // the invoice discount given
    double custo;
  } casos[] = {
      // 1 000 - 30 + 10 + 20; the item has ST of its own, so the withheld 7 does not count.
      {"nothing credited", nullptr, 30, 1000},
      {"no invoice discount given", nullptr, 0, 1030},
      {"no ST of its own: the ST withheld earlier counts", "VALOR_ICMS_ST = 0", 30, 1007},
      {"a negative ST is none", "VALOR_ICMS_ST = -1", 30, 1007},
      {"IPI credited", "CREDITA_IPI = 1", 30, 950},
      {"ICMS credited", "CREDITA_ICMS = 1", 30, 892},
      {"PIS and COFINS credited", "CREDITA_PIS = 1, CREDITA_COFINS = 1", 30, 950},
      {"ST credited", "CREDITA_ICMS_ST = 1", 30, 950},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    auto c = Base();
    if (k.muda) c->Execute(std::string("UPDATE TALVO_MAT.ITEM_ENTRADA SET ") + k.muda);
    EXPECT_DOUBLE_EQ(Custo(*c, k.desconto, 900), k.custo);
  }
  // Without a products total the discount is not taken either.
  auto c = Base();
  EXPECT_DOUBLE_EQ(Custo(*c, 30, 0), 1030);
}

// A change of the item's discount or expenses spreads over its cost lines by their values, in cents,
// the last line (highest key) taking what the others' rounding left.
TEST(ItemEntradaCusto, ADiscountOrExpenseChangeSpreadsOverTheCostLinesTheLastTakingTheRest) {
  struct Caso {
    const char* nome;
    std::vector<double> linhas;
    double descontoAntigo, despesasAntigas, descontoNovo, despesasNovas;
    std::vector<double> esperadas;
  } casos[] = {
      // -10,00 in three equal thirds: -3,33, -3,33 and the rest -3,34.
      {"a discount over three equal lines", {100, 100, 100}, 0, 0, 10, 0, {96.67, 96.67, 96.66}},
      // +5,00 on 60 and 40: +3,00 and +2,00.
      {"expenses in proportion", {60, 40}, 0, 0, 0, 5, {63, 42}},
      // +1,00 and the discount -1,00 cancel: nothing changes.
      {"a change that cancels out", {60, 40}, 0, 0, 1, 1, {60, 40}},
      // Lines adding up to 0 share +0,10 equally: 0,03, 0,03 and the rest 0,04.
      {"lines of nothing share equally", {0, 0, 0}, 0, 0, 0, 0.10, {0.03, 0.03, 0.04}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    auto c = Base();
    for (size_t i = 0; i < k.linhas.size(); ++i)
      c->ExecuteWith("INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA,"
                     " SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR) VALUES (:i, 70, 7, 501, :v)",
                     {{"i", static_cast<int>(i) + 1}, {"v", k.linhas[i]}});
    db::Params p{{"item", 701},
                 {"da", k.descontoAntigo},
                 {"ea", k.despesasAntigas},
                 {"dn", k.descontoNovo},
                 {"en", k.despesasNovas}};
    c->Execute("BEGIN TALVO_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC(:item, :da, :ea, :dn, :en); END;", p);
    std::vector<double> valores;
    auto st = c->Prepare("SELECT VALOR FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA ORDER BY ID_OBJETO_CUSTO_ITEM_ENTRADA");
    while (st.Step()) valores.push_back(st.Column(0).AsFloat());
    ASSERT_EQ(valores.size(), k.esperadas.size());
    for (size_t i = 0; i < valores.size(); ++i) EXPECT_NEAR(valores[i], k.esperadas[i], 1e-9) << i;
  }
}

}  // namespace
