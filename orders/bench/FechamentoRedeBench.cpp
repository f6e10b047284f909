// Closing a store-network order of 200 items over 50 stores (the database's
// validation, the closed mark and the generation of the 50 store orders in one
// transaction) against the bare inserts of the same 50 orders and 10 000
// items on the same connection. Each run is rolled back.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "database/Schema.h"
#include "platform/db/Connection.h"

namespace {

// Compares the database package that closes a network order and splits it among the stores with
// direct inserts of the same number of orders and items. Both runs share one fixture, reached
// through Base, and roll back each pass, so the network order is open again and the fixed keys are
// free. The rollback falls within the timing of both.
constexpr int kItens = 200;
constexpr int kLojas = 50;

struct Rede {
  std::unique_ptr<db::Connection> c = database::NewTestDatabase();
  Rede() {
    c->CreateUser("BENCH", "pw");
    c->Login("BENCH", "pw");
    c->Execute("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, '1', 'P')");
    c->Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (1, 'MATRIZ', '1')");
    // Stores get the codes 101 to 150 and are tied to the head client by CGC_MATRIZ, which equals
    // its CGC '1'.
    for (int l = 1; l <= kLojas; ++l)
      c->ExecuteWith("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC_MATRIZ) VALUES (:c, 'LOJA', '1')",
                     {{"c", db::Value(100 + l)}});
    c->Execute("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
               "SITUACAO, FECHADO, DISTRIBUICAO_REDE) VALUES (900000, 1, 900000, 1, 'A', 0, 1)");
    // Builds the column and value lists in step, one pair per store: ", CODIGO_CLIENTE_1,
    // QUANTIDADE_1" goes with ", 101, 1". The leading commas continue the fixed part of the
    // insert.
    std::string colunas, valores;
    for (int l = 1; l <= kLojas; ++l) {
      colunas += ", CODIGO_CLIENTE_" + std::to_string(l) + ", QUANTIDADE_" + std::to_string(l);
      valores += ", " + std::to_string(100 + l) + ", 1";
    }
    c->StartTransaction();
    for (int i = 1; i <= kItens; ++i) {
      // The quantity 50 is one unit for each of the 50 stores, so it has to follow kLojas.
      c->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                     "QUANTIDADE, VALOR_UNITARIO, VALOR_UNITARIO_MINIMO) VALUES (:i, 900000, 1, 50, 10, 0)",
                     {{"i", db::Value(800000 + i)}});
      c->ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO" +
                         colunas + ") VALUES (TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, :i, 900000" + valores + ")",
                     {{"i", db::Value(800000 + i)}});
    }
    c->Commit();
  }
};

Rede& Base() {
  static Rede r;
  return r;
}

void BM_FechaPedidoRede(benchmark::State& state) {
  db::Connection& c = *Base().c;
  for (auto _ : state) {
    c.StartTransaction();
    db::Params p{{"SEQUENCIAL_PEDIDO", db::Value(900000)}, {"V_ERRO", db::Value()}};
    // Validation, closed mark and generation run in this order on the one order 900000; V_ERRO
    // takes the function's answer.
    c.Execute("BEGIN :V_ERRO := TALVO_VEN.PKG_PEDIDO.VALIDAR_PEDIDO(:SEQUENCIAL_PEDIDO); END;", p);
    c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET FECHADO = 1, REVALIDAR_PEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = :p",
                  {{"p", db::Value(900000)}});
    c.ExecuteWith("BEGIN TALVO_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(:p); END;", {{"p", db::Value(900000)}});
    c.Rollback();
  }
  state.SetItemsProcessed(state.iterations() * kItens * kLojas);
}

void BM_InsercoesDiretas(benchmark::State& state) {
  db::Connection& c = *Base().c;
  for (auto _ : state) {
    c.StartTransaction();
    for (int l = 1; l <= kLojas; ++l) {
      // One parameter fills both the key and the number; 700001 to 700050 stay clear of the
      // network order's 900000.
      c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                    "SITUACAO, FECHADO, SEQUENCIAL_PEDIDO_ORIGEM) VALUES (:s, 1, :s, :c, 'A', 1, 900000)",
                    {{"s", db::Value(700000 + l)}, {"c", db::Value(100 + l)}});
      // Each store has a block of 1 000 item keys: store 1 ends at 1200 and store 2 starts at
      // 2001. Blocks would overlap with more than 1 000 items, and the highest key, 50200, is
      // below the fixture's 800001.
      for (int i = 1; i <= kItens; ++i)
        c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                      "QUANTIDADE, QUANTIDADE_ORIGINAL, VALOR_UNITARIO) VALUES (:i, :s, 1, 1, 1, 10)",
                      {{"i", db::Value(l * 1000 + i)}, {"s", db::Value(700000 + l)}});
    }
    c.Rollback();
  }
  state.SetItemsProcessed(state.iterations() * kItens * kLojas);
}

// Fixes three passes for both runs instead of letting the library choose, as each pass writes some
// 10 000 items.
BENCHMARK(BM_FechaPedidoRede)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InsercoesDiretas)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
