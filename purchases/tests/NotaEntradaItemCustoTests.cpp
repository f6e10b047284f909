// The item's values and its average cost: the two roundings, the line value
// with its discount refusal, an item's cost by its credits, ST and
// differential rate, and the average over a chain of price complements
// (a loop in the chain ends the walk).
#include <gtest/gtest.h>

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoCusto.h"
#include "purchases/tests/NotaEntradaFixture.h"

namespace nota_entrada_teste {
namespace {

TEST(NotaEntradaItemArredonda, TheDatabaseRoundingAndTheEvenRoundingDifferOnHalves) {
  struct Caso {
    double valor, redonda, valores, truncada;
  } casos[] = {
      {0.125, 0.13, 0.12, 0.12}, {0.135, 0.14, 0.14, 0.13}, {2.675, 2.68, 2.68, 2.67},
      {1.005, 1.01, 1.00, 1.00}, {-0.125, -0.13, -0.12, -0.12}, {10.2999, 10.30, 10.30, 10.29},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    EXPECT_DOUBLE_EQ(Redonda(c.valor, 2), c.redonda);
    EXPECT_DOUBLE_EQ(DuasCasas(c.valor), c.redonda);
    EXPECT_DOUBLE_EQ(RedondaValores(c.valor, 2), c.valores);
    EXPECT_DOUBLE_EQ(TruncaDuasCasas(c.valor), c.truncada);
  }
  EXPECT_DOUBLE_EQ(Redonda(3.00005, 4), 3.0001);
}

// 10 units at 100.00 of an invoice of 1000 with 50 of discount and 20 of
// expenses; each case changes what it tells.
CustoItemEntrada Base() {
  CustoItemEntrada i;
  i.quantidadeUnd = 10;
  i.valorMercadoria = 1000;
  i.totalProdutosNota = 1000;
  i.descontosNota = 50;
  i.despesasNota = 20;
  return i;
}

TEST(NotaEntradaItemCusto, TheCostTakesSharesCreditsSubstitutionAndTheDifferentialAsTicked) {
  struct Caso {
    const char* nome;
    void (*ajusta)(CustoItemEntrada&);
    double custo;
  } casos[] = {
      {"shares of discount and expenses", [](CustoItemEntrada&) {}, 970},
      {"half the invoice: half the shares", [](CustoItemEntrada& i) { i.totalProdutosNota = 2000; }, 985},
      {"invoice total 0: no shares", [](CustoItemEntrada& i) { i.totalProdutosNota = 0; }, 1000},
      {"freight and IPI enter", [](CustoItemEntrada& i) {
         i.valorFrete = 30;
         i.valorIpi = 100;
         i.ipi = 10;
       }, 1100},
      {"IPI credited", [](CustoItemEntrada& i) {
         i.valorIpi = 100;
         i.ipi = 10;
         i.creditaIpi = true;
       }, 970},
      {"ICMS 18 % credited on merchandise less discount", [](CustoItemEntrada& i) {
         i.icms = 18;
         i.creditaIcms = true;
       }, 970 - 171},
      {"ICMS with 33.33 % reduction", [](CustoItemEntrada& i) {
         i.icms = 18;
         i.reducaoIcms = 33.33;
         i.creditaIcms = true;
       }, 970 - 114.01},  // base 950 - 316.64 = 633.37
      {"ICMS with 100 % reduction credits nothing", [](CustoItemEntrada& i) {
         i.icms = 18;
         i.reducaoIcms = 100;
         i.creditaIcms = true;
       }, 970},
      {"ICMS not credited", [](CustoItemEntrada& i) { i.icms = 18; }, 970},
      {"PIS and COFINS credited", [](CustoItemEntrada& i) {
         i.valorPisNfe = 16.5;
         i.valorCofinsNfe = 76;
         i.creditaPis = i.creditaCofins = true;
       }, 877.5},
      {"ST added when ticked", [](CustoItemEntrada& i) {
         i.valorIcmsSt = 40;
         i.valorIcmsStRetido = 25;
         i.creditaIcmsSt = true;
       }, 1010},
      {"withheld ST only without ST", [](CustoItemEntrada& i) {
         i.valorIcmsStRetido = 25;
         i.creditaIcmsSt = true;
       }, 995},
      {"ST not ticked", [](CustoItemEntrada& i) { i.valorIcmsSt = 40; }, 970},
      {"DIF (+) ticked adds the differential", [](CustoItemEntrada& i) {
         i.valorDifal = 60;
         i.creditaDifal = true;
       }, 1030},
      {"DIF (+) unticked leaves it out", [](CustoItemEntrada& i) { i.valorDifal = 60; }, 970},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    CustoItemEntrada i = Base();
    c.ajusta(i);
    EXPECT_NEAR(CustoTotalItemEntrada(i), c.custo, 1e-9);
  }
}

TEST(NotaEntradaItemCusto, TheImportTwinTakesTheValueBeforeTheItemDiscountAndCutsTheShare) {
  CustoItemEntrada i = Base();
  i.valorMercadoria = 900;  // 1000 less 100 of the item's own discount
  i.valorDescontoItem = 100;
  i.totalProdutosNota = 3000;  // share 33.333.. %: 33.33 cut
  i.descontosNota = 300;
  i.despesasNota = 0;
  i.ipi = 10;
  i.valorIpi = 90;
  i.creditaIpi = true;
  // 1000 + 90 - 90 (IPI credit on 900) - 99.99 (300 x 33.33 %)
  EXPECT_DOUBLE_EQ(CustoTotalItemDePara(i), 900.01);
  // The screen's own cost: 900 + 90 - 90 - 90 (share 30 %)
  EXPECT_DOUBLE_EQ(CustoTotalItemEntrada(i), 810);
  EXPECT_DOUBLE_EQ(CalculaValorUnitarioDePara({i}), 90.001);
}

TEST(NotaEntradaItemCusto, TheAverageAddsCostsAndQuantitiesAndAQuantityOfNoneCountsAsOne) {
  CustoItemEntrada compra = Base(), complemento;
  complemento.valorMercadoria = 55.55;
  EXPECT_DOUBLE_EQ(CustoMedioCadeia({compra}), 97);
  EXPECT_DOUBLE_EQ(CustoMedioCadeia({compra, complemento}), (970 + 55.55) / 10);
  EXPECT_DOUBLE_EQ(CustoMedioCadeia({complemento}), 55.55);
  EXPECT_DOUBLE_EQ(CustoMedioCadeia({}), 0);
}

// Items edited as the item screen edits them: a query over the item rows of
// invoice 1, and the invoice's row.
class NotaEntradaItemValores : public NotaEntradaFixture {
protected:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    item.SetDatabase(&DataModule_Library->Database1);
    nota.SetDatabase(&DataModule_Library->Database1);
    // As the header keeps its items: edited in the cache until the invoice is saved.
    item.SetCachedUpdates(true);
    atualiza.ModifySQL.SetText("UPDATE TALVO_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = :VALOR_UNITARIO"
                               " WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA");
    item.SetUpdateObject(&atualiza);
    Insere({1});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 1000, DESCONTOS = 50, DESPESAS_ACESSORIAS = 20");
    nota.SQL().SetText("SELECT * FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :s");
    nota.ParamByName("s").SetValue(db::Value(1));
  }
  void Item(int seq, int notaEntrada, double quantidade, double mercadoria, int material = 7) {
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " QUANTIDADE_UND, VALOR_MERCADORIA) VALUES (:i, :n, :m, :q, :v)",
        {{"i", seq}, {"n", notaEntrada}, {"m", material}, {"q", quantidade}, {"v", mercadoria}});
  }
  // Opens item seq of invoice 1 for editing.
  void Edita(int seq) {
    item.SQL().SetText("SELECT * FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :i");
    item.ParamByName("i").SetValue(db::Value(seq));
    item.Open();
    item.Edit();
    nota.Open();
  }
  // Invoice seq complementing invoice `origem`'s number (series 1), of supplier 10.
  void Complemento(int seq, int origem, int totalProdutos) {
    Insere({seq});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = :o, SERIE_COMPLEMENTO = '1', TOTAL_PRODUTOS = :t"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :s",
        {{"o", origem}, {"t", totalProdutos}, {"s", seq}});
  }
  db::UpdateSQL atualiza;
  db::Query item, nota;
};

TEST_F(NotaEntradaItemValores, TheLineValueTotalAndUnitPrice) {
  struct Caso {
    const char* nome;
    double quantidade, unitario, percentual, desconto, mercadoria;  // as typed
    double mercadoriaFinal, descontoFinal, unitarioFinal;
    bool recusado;
  } casos[] = {
      {"quantity x price, rounded by the database", 3, 3.335, 0, 0, 0, 10.01, 0, 3.335, false},
      {"discount by value", 10, 100, 0, 50, 0, 950, 50, 100, false},
      {"discount by percentage", 10, 100, 12.5, 0, 0, 875, 0, 100, false},
      {"a discount above the gross value is refused and zeroed", 1, 10, 0, 11, 0, 10, 0, 10, true},
      {"no gross value: the typed merchandise stays, the price follows", 4, 0, 0, 0, 180, 180, 0, 45, false},
      {"the price from a value with a percentage", 4, 0, 10, 0, 180, 180, 0, 50, false},
      {"no quantity: the price is left empty", 0, 0, 0, 0, 180, 180, 0, 0, false},
  };
  Item(1, 1, 0, 0);
  Edita(1);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    item.FieldByName("QUANTIDADE_CONVERSAO").SetAsFloat(c.quantidade);
    item.FieldByName("VALOR_UNITARIO_ITEM").SetAsFloat(c.unitario);
    item.FieldByName("PERCENTUAL_DESCONTO_ITEM").SetAsFloat(c.percentual);
    item.FieldByName("VALOR_DESCONTO_ITEM").SetAsFloat(c.desconto);
    item.FieldByName("VALOR_MERCADORIA").SetAsFloat(c.mercadoria);
    if (c.recusado) Espera("O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços.");
    EXPECT_EQ(Valor_Total_Item(item), !c.recusado);
    Valor_Unitario_Item(item);
    EXPECT_DOUBLE_EQ(item.FieldByName("VALOR_MERCADORIA").AsFloat(), c.mercadoriaFinal);
    EXPECT_DOUBLE_EQ(item.FieldByName("VALOR_DESCONTO_ITEM").AsFloat(), c.descontoFinal);
    EXPECT_DOUBLE_EQ(item.FieldByName("VALOR_UNITARIO_ITEM").AsFloat(), c.unitarioFinal);
  }
  item.FieldByName("VALOR_MERCADORIA").SetAsFloat(100);
  item.FieldByName("VALOR_IPI").SetAsFloat(10);
  item.FieldByName("VALOR_ICMS_ST").SetAsFloat(5.5);
  Valor_Total(item);
  EXPECT_DOUBLE_EQ(item.FieldByName("VALOR_TOTAL").AsFloat(), 115.5);
}

TEST_F(NotaEntradaItemValores, TheAverageCostFollowsTheChainOfComplementsOfTheMaterial) {
  // Invoice 1: 10 units for 1000 (shares 50 and 20: cost 970). Invoice 2
  // completes its price with 55.55 for no quantity; invoice 3 completes
  // invoice 2 with a material of another code only.
  Item(1, 1, 10, 1000);
  Complemento(2, 1, 100);
  Item(2, 2, 0, 55.55);
  Complemento(3, 2, 100);
  Item(3, 3, 5, 100, 8);
  Edita(1);
  item.FieldByName("VALOR_UNITARIO").SetAsFloat(1);
  CustoMedioUnitario r = Valor_Unitario(item, nota, 0);
  EXPECT_DOUBLE_EQ(r.antes, 1);
  EXPECT_DOUBLE_EQ(r.depois, 102.555);
  EXPECT_DOUBLE_EQ(item.FieldByName("VALOR_UNITARIO").AsFloat(), 102.555);

  // The complement edited: the walk goes back to the first purchase.
  item.Cancel();
  item.Close();
  nota.Close();
  nota.ParamByName("s").SetValue(db::Value(2));
  Edita(2);
  EXPECT_DOUBLE_EQ(Valor_Unitario(item, nota, 0).depois, 102.555);

  // A chain that comes back to an invoice already met ends there.
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = 2, SERIE_COMPLEMENTO = '1'"
      " WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  EXPECT_DOUBLE_EQ(Valor_Unitario(item, nota, 0).depois, 102.555);

  // Another supplier's complement is not part of the chain; a row not being edited is left alone.
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = 11 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  EXPECT_DOUBLE_EQ(Valor_Unitario(item, nota, 0).depois, 55.55);
  item.Cancel();
  EXPECT_DOUBLE_EQ(Valor_Unitario(item, nota, 0).depois, item.FieldByName("VALOR_UNITARIO").AsFloat());
}

TEST_F(NotaEntradaItemValores, TheDifferentialRateIsRecomputedBeforeTheCostIsTaken) {
  // 10 units for 1000 (cost 970 without taxes), 5 points of differential rate over an ICMS base of
  // 1000 whose stored value is stale: the cost counts the recomputed 50 when "DIF (+)" is ticked.
  Item(1, 1, 10, 1000);
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET BASE_CALCULO_ICMS = 1000, DIFERENCIAL_ALIQUOTA = 5,"
      " VALOR_DIFERENCIAL_ALIQUOTA = 0, CREDITA_DIFERENCIAL_ALIQUOTA = 1");
  Edita(1);
  EXPECT_DOUBLE_EQ(Valor_Unitario(item, nota, 0).depois, 102);
  EXPECT_DOUBLE_EQ(item.FieldByName("VALOR_DIFERENCIAL_ALIQUOTA").AsFloat(), 50);
  // Unticked, the recomputed value is kept on the row but stays out of the cost.
  item.FieldByName("CREDITA_DIFERENCIAL_ALIQUOTA").SetAsFloat(0);
  item.FieldByName("DIFERENCIAL_ALIQUOTA").SetAsFloat(2);
  EXPECT_DOUBLE_EQ(Valor_Unitario(item, nota, 0).depois, 97);
  EXPECT_DOUBLE_EQ(item.FieldByName("VALOR_DIFERENCIAL_ALIQUOTA").AsFloat(), 20);
}

}  // namespace
}  // namespace nota_entrada_teste
