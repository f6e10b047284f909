// Inbound-item tax calculation: discount and expense shares with the rounding
// remainder on the largest item whatever the save order, ICMS base and value
// by taxation type, list price, Paraguay's tax-inside-price and deferral.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "foundation/U_TALVO_Fiscal.h"
#include "foundation/tests/TestSession.h"

namespace {

// The routine's 24 arguments with the values most cases share.
struct Item {
  double aliquota = 0, reducao = 0, base = 0;
  double descontoNota = 0, mercadoria = 0, totalNota = 0, despesasNota = 0, frete = 0, ipi = 0;
  int tipo = 1, rateia = 0;
  // These start at -1, which no case expects as a result, so an output the routine failed to set
  // is noticed.
  double descontoItem = -1, despesasItem = -1, valor = -1;
  int recalcula = 0, calculaValor = 1;
  double nota = 1, item = 1;
  int descontoForaBase = 0, mantemBase = 0;
  double diferimento = 0;
  // Null by default, meaning the item has no discount of its own.
  db::Value descontoProprio;
  int modalidade = 0;
  double pauta = 0;
  // Receives the key of another item that must be recalculated, or 0 when there is none.
  double desatualizado = -1;
};

// Results come back in the same structure: rate, reduction, base, both shares and the value are
// overwritten. A structure that is reused therefore carries the previous results into the next
// call.
void Calcula(Item& i) {
  CalculaImpostosItemEntrada(i.aliquota, i.reducao, i.base, i.descontoNota, i.mercadoria, i.totalNota,
                             i.despesasNota, i.frete, i.ipi, i.tipo, i.rateia, i.descontoItem, i.despesasItem,
                             i.valor, i.recalcula, i.calculaValor, i.nota, i.item, i.descontoForaBase, i.mantemBase,
                             i.diferimento, i.descontoProprio, i.modalidade, i.pauta, &i.desatualizado);
}

class FiscalDb : public BaseDadosTeste {
protected:
  void SetUp() override {
    BaseDadosTeste::SetUp();
    // The national currency '1' equals the currency index of invoice 1 below, which makes that
    // invoice a national one.
    Sql("INSERT INTO TALVO.CONFIG_TALVO (CODIGO_PAIS_EMPRESA, MOEDA_NACIONAL) VALUES (1058, '1')");
    // The total, discount and expenses here are the same 1000, 10 and 20 that the save helper
    // passes, so the stored invoice and the arguments agree.
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, TOTAL_PRODUTOS, VALOR_SERVICO, DESCONTOS, "
        "DESPESAS_ACESSORIAS, CODIGO_INDICE) VALUES (1, 1000, 0, 10, 20, '1')");
  }

  // What the item screen does on save: compute, write the item's row, and
  // recompute an item the routine reports as lacking the remainder.
  void Salva(double chave, double valor) {
    Item i;
    i.item = chave;
    i.mercadoria = valor;
    i.totalNota = 1000;
    i.descontoNota = 10;
    i.despesasNota = 20;
    i.rateia = 1;
    i.recalcula = 1;
    Calcula(i);
    // Deleting first lets the same key be saved again, which the recursion below relies on.
    Sql("DELETE FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :k", {{"k", chave}});
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR_MERCADORIA, "
        "VALOR_TOTAL, DESCONTO_NOTA, DESPESAS_ACESSORIAS) VALUES (:k, 1, :v, :v, :d, :e)",
        {{"k", chave}, {"v", valor}, {"d", i.descontoItem}, {"e", i.despesasItem}});
    // This item's row is already written, so the recalculation of the other item sees its shares.
    // The other item's total is read back from its row because only its key is known here. The
    // recursion ends when the routine reports 0.
    if (i.desatualizado != 0) {
      const double outro = i.desatualizado;
      Salva(outro, session_->QueryValue("SELECT VALOR_TOTAL FROM TALVO_MAT.ITEM_ENTRADA "
                                        "WHERE SEQUENCIAL_ITEM_ENTRADA = :k",
                                        {{"k", outro}})
                       .AsFloat());
    }
  }
  // Maps each item key to its discount share first and its expense share second.
  std::map<int, std::pair<double, double>> Partes() {
    std::map<int, std::pair<double, double>> out;
    db::Statement q = session_->Prepare(
        "SELECT SEQUENCIAL_ITEM_ENTRADA, DESCONTO_NOTA, DESPESAS_ACESSORIAS FROM TALVO_MAT.ITEM_ENTRADA");
    while (q.Step())
      out[static_cast<int>(q.Column(0).AsInteger())] = {q.Column(1).AsFloat(), q.Column(2).AsFloat()};
    return out;
  }
};

}  // namespace

TEST_F(FiscalDb, RemainderLandsOnTheLargestItemWhateverTheSaveOrder) {
  // 333.34 is the largest; 10 of discount gives 3.33 each by proportion (0.01 left),
  // 20 of expenses 6.67 each (0.01 too much).
  const std::map<int, double> valores{{1, 333.33}, {2, 333.34}, {3, 333.33}};
  // Must start sorted, because next_permutation stops after the last ordering; from here it goes
  // through all six. When item 2 is not saved last, its cent is known only later and is written by
  // the recursion in the save helper.
  std::vector<int> ordem{1, 2, 3};
  do {
    SCOPED_TRACE(::testing::PrintToString(ordem));
    Sql("DELETE FROM TALVO_MAT.ITEM_ENTRADA");
    for (int k : ordem) Salva(k, valores.at(k));
    const auto partes = Partes();
    EXPECT_DOUBLE_EQ(partes.at(1).first, 3.33);
    EXPECT_DOUBLE_EQ(partes.at(2).first, 3.34);
    EXPECT_DOUBLE_EQ(partes.at(3).first, 3.33);
    EXPECT_DOUBLE_EQ(partes.at(1).second, 6.67);
    EXPECT_DOUBLE_EQ(partes.at(2).second, 6.66);
    EXPECT_DOUBLE_EQ(partes.at(3).second, 6.67);
  } while (std::next_permutation(ordem.begin(), ordem.end()));
}

TEST_F(FiscalDb, AnIncompleteInvoiceGivesPlainSharesAndTiesGoToTheSmallestKey) {
  // No other item is stored yet. The share is 3.3334, rounded to 3.33, and the 6.67 still
  // undistributed belongs to items not entered, so it must not be added here.
  Item maior;
  maior.item = 2;
  maior.mercadoria = 333.34;
  maior.totalNota = 1000;
  maior.descontoNota = 10;
  maior.rateia = 1;
  Calcula(maior);
  EXPECT_DOUBLE_EQ(maior.descontoItem, 3.33) << "the rest of the invoice is not a rounding remainder";
  EXPECT_EQ(maior.desatualizado, 0);

  // Two items of 500 and 500 with 0.03 to share: 0.015 rounds to 0.02 each (halves
  // to even), 0.01 too much; the smaller key takes it back.
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL, "
      "DESCONTO_NOTA) VALUES (7, 1, 500, 0.02)");
  Item segundo;
  segundo.item = 9;
  segundo.mercadoria = 500;
  segundo.totalNota = 1000;
  segundo.descontoNota = 0.03;
  segundo.rateia = 1;
  Calcula(segundo);
  EXPECT_DOUBLE_EQ(segundo.descontoItem, 0.02);
  EXPECT_EQ(segundo.desatualizado, 7) << "item 7 must be recalculated to take the remainder";
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL, "
      "DESCONTO_NOTA) VALUES (9, 1, 500, 0.02)");
  // Copies the invoice figures and changes only the key. With 0.02 already stored for item 9, item
  // 7 is left with 0.03 - 0.02 = 0.01.
  Item primeiro = segundo;
  primeiro.item = 7;
  Calcula(primeiro);
  EXPECT_DOUBLE_EQ(primeiro.descontoItem, 0.01);
}

TEST_F(FiscalDb, TaxationTypesAndFlags) {
  struct Caso {
    const char* nome;
    Item entrada;
    double aliquota, reducao, base, valor;
  };
  // Each case starts from a gross of 1000, a rate of 12 and a reduction of 10, and the function
  // passed in changes only what the case is about. With a discount of 10 in the base: 990 less 10
  // % is 891, and 12 % of that is 106.92.
  auto item = [](auto ajusta) {
    Item i;
    i.mercadoria = 1000;
    i.totalNota = 1000;
    i.aliquota = 12;
    i.reducao = 10;
    ajusta(i);
    return i;
  };
  const Caso casos[] = {
      {"taxed, discount in the base", item([](Item& i) { i.descontoNota = 10; }), 12, 10, 891, 106.92},
      {"taxed, discount not in the base", item([](Item& i) {
         i.descontoNota = 10;
         i.descontoForaBase = 1;
       }),
       12, 10, 900, 108},
      {"expenses, freight and IPI enter the base", item([](Item& i) {
         // 1000 + 50 + 30 + 20 = 1100, and 12 % of it is 132.
         i.reducao = 0;
         i.despesasNota = 50;
         i.frete = 30;
         i.ipi = 20;
       }),
       12, 0, 1100, 132},
      {"list price 500 for a gross of 800", item([](Item& i) {
         // The list price replaces the gross as the base, even though it is lower.
         i.mercadoria = 800;
         i.totalNota = 800;
         i.reducao = 0;
         i.modalidade = 1;
         i.pauta = 500;
       }),
       12, 0, 500, 60},
      {"given base kept without recompute flag", item([](Item& i) { i.base = 200; }), 12, 10, 200, 24},
      {"given base recomputed with the flag", item([](Item& i) {
         // Without the flag the given 200 is used as it stands, with no reduction applied; with it
         // the base is rebuilt from the gross as 1000 less 10 %.
         i.base = 200;
         i.recalcula = 1;
       }),
       12, 10, 900, 108},
      {"own item discount joins the gross", item([](Item& i) {
         // The gross is restored to 900 + 100 before the tax is taken.
         i.mercadoria = 900;
         i.descontoProprio = 100;
         i.reducao = 0;
       }),
       12, 0, 1000, 120},
      {"not taxed: rate and reduction cleared, base still computed", item([](Item& i) { i.tipo = 2; }), 0, 0, 1000,
       0},
      {"not taxed, gross 0: base computed all the same", item([](Item& i) {
         i.tipo = 2;
         i.mercadoria = 0;
         i.frete = 40;
       }),
       0, 0, 40, 0},
      {"not taxed keeping the given base", item([](Item& i) {
         // Keeping the base wins over the recompute flag and also preserves the rate and the
         // reduction that this type otherwise clears. The reduction is not applied again: 12 % of
         // 100 is 12.
         i.tipo = 2;
         i.mantemBase = 1;
         i.base = 100;
         i.recalcula = 1;
       }),
       12, 10, 100, 12},
      {"deferral of 100 %", item([](Item& i) {
         i.reducao = 0;
         i.diferimento = 100;
       }),
       12, 0, 1000, 0},
      {"deferral of 33.33 %: operation 180.00, deferred 59.99, due 120.01", item([](Item& i) {
         i.reducao = 0;
         i.aliquota = 18;
         i.diferimento = 33.33;
       }),
       18, 0, 1000, 120.01},
      {"deferral on a kept base: the due value in cents too", item([](Item& i) {
         // The tax is 12.00 and the deferred part 3.9996, so the value due must come out as 8 and
         // not 8.0004.
         i.tipo = 2;
         i.mantemBase = 1;
         i.base = 100;
         i.aliquota = 12;
         i.diferimento = 33.33;
       }),
       12, 10, 100, 8},
      {"halves go to the even cent", item([](Item& i) {
         // 10 % of 1.25 is 0.125, exactly halfway; rounding halves up would give 0.13.
         i.reducao = 0;
         i.aliquota = 10;
         i.mercadoria = 1.25;
         i.totalNota = 1.25;
       }),
       10, 0, 1.25, 0.12},
  };
  // Taken by copy because the calculation writes its results into the case's input.
  for (auto c : casos) {
    SCOPED_TRACE(c.nome);
    Calcula(c.entrada);
    EXPECT_DOUBLE_EQ(c.entrada.aliquota, c.aliquota);
    EXPECT_DOUBLE_EQ(c.entrada.reducao, c.reducao);
    EXPECT_DOUBLE_EQ(c.entrada.base, c.base);
    EXPECT_DOUBLE_EQ(c.entrada.valor, c.valor);
  }
}

// The base is 1000 - 10 + 20 = 1010. The value keeps the 99 it came with, and the deferral of 50 %
// must not touch it either.
TEST_F(FiscalDb, WithoutTheValueFlagSharesAndBaseAreComputedAndTheValueKept) {
  Item i;
  i.mercadoria = 1000;
  i.totalNota = 1000;
  i.descontoNota = 10;
  i.despesasNota = 20;
  i.aliquota = 12;
  i.calculaValor = 0;
  i.valor = 99;
  i.diferimento = 50;
  Calcula(i);
  EXPECT_DOUBLE_EQ(i.descontoItem, 10);
  EXPECT_DOUBLE_EQ(i.despesasItem, 20);
  EXPECT_DOUBLE_EQ(i.base, 1010);
  EXPECT_DOUBLE_EQ(i.valor, 99);
}

TEST_F(FiscalDb, ParaguayTakesTheTaxOutOfThePrice) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 5860");
  // Index '3' differs from the national currency, so this invoice follows the two-decimal rule.
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_INDICE) VALUES (2, '3')");
  struct Caso {
    double nota, base, aliquota, baseFinal, valor;
  } casos[] = {
      {1, 1100, 10, 1000, 100},        // national currency: whole units
      {1, 1100.4, 10, 1000, 100},      // the base is rounded to units first
      {2, 1100.55, 10, 1000.50, 100.05},  // foreign currency keeps two decimals
      {1, 1100, 0, 1100, 0},
  };
  for (const auto& c : casos) {
    Item i;
    i.nota = c.nota;
    i.base = c.base;
    i.aliquota = c.aliquota;
    // The given base is not zero and the recompute flag is off, so this 5000 must not enter the
    // result. The tax is contained in the price: 1100 / 1.10 = 1000, leaving 100 of tax.
    i.mercadoria = 5000;
    i.totalNota = 5000;
    Calcula(i);
    EXPECT_DOUBLE_EQ(i.valor, c.valor) << c.base;
    EXPECT_NEAR(i.base, c.baseFinal, 1e-9) << c.base;
  }
}

TEST_F(FiscalDb, OperacaoStDiefBindsTheTypeList) {
  Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, OPERACAO_ST_DIEF, "
      "OPERACAO_ST_DIEF_SEM) VALUES ('1102', 'FE', '11', '12')");
  db::Value r;
  // The third argument chooses the column: 5 gives the first code, 11, and 0 gives the other, 12.
  OperacaoStDief("'FE', 'DE'", r, 5, "1102");
  EXPECT_EQ(r.AsString(), "11");
  OperacaoStDief("'FE'", r, 0, "1102");
  EXPECT_EQ(r.AsString(), "12");
  // The stored type is FE, which this list does not contain. The variable still holds 12 from the
  // previous call, so the check also shows that it is reset to null when nothing matches.
  OperacaoStDief("'DE'", r, 0, "1102");
  EXPECT_TRUE(r.IsNull());
  // If this text were pasted into the statement its condition would hold for the row and 12 would
  // come back; bound as a value, it matches no type.
  OperacaoStDief("'FE') or ('1'='1", r, 0, "1102");
  EXPECT_TRUE(r.IsNull()) << "the list is data, never SQL";
}
