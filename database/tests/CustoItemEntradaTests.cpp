// The cost side of a purchase item, on both back-ends: the cost of an invoice's items of a
// material (what it adds and the taxes it credits), a discount or expense change spread over the
// item's cost lines in cents, and an apportionment table's lines over the item's whole value.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"

namespace {

// Invoice 1 with one item of material 7 in warehouse 501 worth 1 000,00.
void Prepara(db::Connection& c) {
  c.Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, TOTAL_PRODUTOS, DESCONTOS)"
            " VALUES (1, 1, 1000, 0)");
  c.Execute("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
            " CODIGO_ALMOXARIFADO, QUANTIDADE_UND, VALOR_MERCADORIA, VALOR_TOTAL) VALUES (1, 1, 7, 501, 10, 1000, 1000)");
}

// The item's cost lines as "id value;" in key order, the value with two places.
std::string Linhas(db::Connection& c) {
  auto st = c.Prepare(
      "SELECT ID_OBJETO_CUSTO_ITEM_ENTRADA, VALOR FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
      " ORDER BY ID_OBJETO_CUSTO_ITEM_ENTRADA");
  std::string r;
  while (st.Step()) {
    char linha[64];
    std::snprintf(linha, sizeof linha, "%lld %.2f;", static_cast<long long>(st.Column(0).AsInteger()),
                  st.Column(1).AsFloat());
    r += linha;
  }
  return r;
}

}  // namespace

// The item's cost: its total, less its invoice-discount share, plus expenses, freight and the ST
// withheld before (only when the item carries no ST of its own), less each tax it credits.
TEST(CustoItemEntrada, TheUnitCostAddsWithheldStOnlyWithoutStAndLessesTheCreditedTaxes) {
  const struct {
    const char* nome;
    const char* campos;  // the item's columns set for the case
    double descontoNota;
    double custo;
  } casos[] = {
      {"nothing more", "", 0, 1000.00},
      {"withheld ST, no ST of its own", "VALOR_ICMS_ST_RETIDO = 30", 0, 1030.00},
      {"withheld ST, an ST of 0", "VALOR_ICMS_ST_RETIDO = 30, VALOR_ICMS_ST = 0", 0, 1030.00},
      {"withheld ST beside an ST of its own", "VALOR_ICMS_ST_RETIDO = 30, VALOR_ICMS_ST = 45", 0, 1000.00},
      {"IPI not credited", "VALOR_IPI = 50, CREDITA_IPI = 0", 0, 1000.00},
      {"IPI credited", "VALOR_IPI = 50, CREDITA_IPI = 1", 0, 950.00},
      {"discount share, expenses and freight", "DESCONTO_NOTA = 10, DESPESAS_ACESSORIAS = 20, VALOR_FRETE = 30", 10,
       1040.00},
      {"discount share without an invoice discount", "DESCONTO_NOTA = 10", 0, 1000.00},
      // 1 000 - 120 - 50 - 16,50 - 76 - 45
      {"every tax credited",
       "VALOR_ICMS_NFE = 120, CREDITA_ICMS = 1, VALOR_IPI = 50, CREDITA_IPI = 1, VALOR_PIS_NFE = 16.5,"
       " CREDITA_PIS = 1, VALOR_COFINS_NFE = 76, CREDITA_COFINS = 1, VALOR_ICMS_ST = 45, CREDITA_ICMS_ST = 1,"
       " VALOR_ICMS_ST_RETIDO = 30",
       0, 692.50},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    auto c = database::NewTestDatabase();
    Prepara(*c);
    if (*k.campos) c->Execute(std::string("UPDATE TALVO_MAT.ITEM_ENTRADA SET ") + k.campos);
    EXPECT_NEAR(c->QueryValue("SELECT TALVO_MAT.CALCULA_VALOR_UNITARIO(1, 7, :d, 1000) FROM DUAL",
                              {{"d", k.descontoNota}})
                    .AsFloat(),
                k.custo, 0.001);
  }
}

// A change of the item's discount or expenses reaches its cost lines in proportion to their
// values, in cents, the last line taking what the rounding left; another item's line stays.
TEST(CustoItemEntrada, ADiscountOrExpenseChangeIsSpreadOverTheCostLinesTheLastTakingTheRest) {
  const struct {
    const char* nome;
    double valores[3];
    double descontoAntigo, despesasAntigas, descontoNovo, despesasNovas;
    const char* linhas;
  } casos[] = {
      // +1,00 over three equal lines: 0,33 + 0,33 + 0,34
      {"expenses up by 1,00", {100, 100, 100}, 0, 0, 0, 1, "1 100.33;2 100.33;3 100.34;9 50.00;"},
      // -1,00: -0,33 - 0,33 - 0,34
      {"discount up by 1,00", {100, 100, 100}, 5, 0, 6, 0, "1 99.67;2 99.67;3 99.66;9 50.00;"},
      // (2,00 - 0) - (1,00 - 0) = +1,00 over 200/100/100: 0,50 + 0,25 + 0,25
      {"both changed", {200, 100, 100}, 0, 0, 1, 2, "1 200.50;2 100.25;3 100.25;9 50.00;"},
      // lines adding up to 0 share it equally: 0,33 + 0,33 + 0,34
      {"lines of 0", {0, 0, 0}, 0, 0, 0, 1, "1 0.33;2 0.33;3 0.34;9 50.00;"},
      {"no change", {100, 100, 100}, 3, 4, 3, 4, "1 100.00;2 100.00;3 100.00;9 50.00;"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    auto c = database::NewTestDatabase();
    Prepara(*c);
    c->Execute("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
               " CODIGO_ALMOXARIFADO, VALOR_TOTAL) VALUES (2, 1, 7, 502, 50)");
    for (int i = 0; i < 3; ++i)
      c->ExecuteWith("INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA,"
                     " SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR)"
                     " VALUES (:id, 1, 7, 501, 300, :v)",
                     {{"id", i + 1}, {"v", k.valores[i]}});
    c->Execute("INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
               " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR) VALUES (9, 1, 7, 502, 300, 50)");
    c->ExecuteWith("BEGIN TALVO_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC(1, :da, :ea, :dn, :en); END;",
                   {{"da", k.descontoAntigo}, {"ea", k.despesasAntigas}, {"dn", k.descontoNovo}, {"en", k.despesasNovas}});
    EXPECT_EQ(Linhas(*c), k.linhas);
  }
}

// An apportionment table splits the item's whole value: total, expenses and freight.
TEST(CustoItemEntrada, TheApportionmentTableSplitsTheItemsValueWithItsFreight) {
  auto c = database::NewTestDatabase();
  Prepara(*c);
  c->Execute("UPDATE TALVO_MAT.ITEM_ENTRADA SET DESPESAS_ACESSORIAS = 20, VALOR_FRETE = 80");
  c->Execute("INSERT INTO TALVO_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (1, 'Frota e abate')");
  c->Execute("INSERT INTO TALVO_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO,"
             " CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (1, 1, 300, 10, 60), (2, 1, 300, 20, 40)");
  c->Execute("BEGIN TALVO_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_ENTRADA(1, 501, 7, 1); END;");
  // 1 000 + 20 + 80 = 1 100: 60 % is 660,00 and 40 % is 440,00.
  auto st = c->Prepare("SELECT CODIGO_OBJETO_CUSTO, VALOR FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
                       " ORDER BY CODIGO_OBJETO_CUSTO");
  std::string r;
  while (st.Step()) r += st.Column(0).AsString() + "|" + std::to_string(st.Column(1).AsFloat()).substr(0, 6) + ";";
  EXPECT_EQ(r, "10|660.00;20|440.00;");
}
