// The box-weight import of 20 orders × 500 boxes (10 000 lots): the files
// read, cut and checked and the lots written through ImportaPesosCaixa,
// against the same 10 000 lot inserts on the bare connection.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include "billing/ImportacaoPesosCaixa.h"
#include "database/Schema.h"
#include "platform/db/Connection.h"

namespace {

constexpr int kPedidos = 20;
constexpr int kCaixas = 500;

// Both benchmarks work on one instance of this. Order p gets item p as well, so a single number
// serves as key for the order, its item and the name of its weight file.
struct Base {
  std::unique_ptr<db::Connection> c;
  QTemporaryDir pasta;
  std::vector<double> pedidos;
  double hoje = 0;

  Base() {
    c = database::NewTestDatabase();
    hoje = std::floor(c->SysDate());
    c->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico')");
    c->Execute("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, TIPO_UNIDADE_MEDIDA)"
               " VALUES (1, '1001', 'Carcaça', 'P')");
    c->StartTransaction();
    for (int p = 1; p <= kPedidos; ++p) {
      c->ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO)"
                     " VALUES (:p, 1, 'A', 1)",
                     {{"p", p}});
      c->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)"
                     " VALUES (:p, :p, 1)",
                     {{"p", p}});
      pedidos.push_back(p);
      // Binary mode keeps the "\r\n" of each line as written on every platform.
      std::ofstream o(ArquivoPesosPedido(pasta.path().toStdString(), p), std::ios::binary);
      for (int b = 0; b < kCaixas; ++b) {
        char linha[128];
        // With p = 3 and b = 25 the line carries 000003, 00000003, box 025 and weight 0015,025. A
        // line takes 77 characters with its line end, so it fits the 128 of the buffer.
        std::snprintf(linha, sizeof linha, "%06d %08d %03d%9s%-4s%6s%04d,%03d %-7s %03d%4s20261215 0830\r\n", p, p,
                      b % 1000, "", "1001", "", 10 + b % 20, b % 1000, "000,500", 1, "");
        o << linha;
      }
    }
    c->Commit();
  }
  void Limpa() { c->Execute("DELETE FROM TALVO_VEN.ITEM_PEDIDO_LOTE"); }
};

Base& Dados() {
  // Built on the first call, which both benchmarks make before their timed loop, so the set-up
  // isn't measured and isn't repeated.
  static Base b;
  return b;
}

void BM_ImportaPesos_Layer(benchmark::State& state) {
  Base& b = Dados();
  for (auto _ : state) {
    // Emptying the lot table stays off the clock, and each iteration starts from no lots.
    state.PauseTiming();
    b.Limpa();
    state.ResumeTiming();
    const TResultadoImportacaoPesos r = ImportaPesosCaixa(*b.c, b.pedidos, b.pasta.path().toStdString(), b.hoje);
    benchmark::DoNotOptimize(r.importadas);
  }
  // 20 × 500 = 10 000 lots per iteration, so the two benchmarks report comparable items per
  // second.
  state.SetItemsProcessed(state.iterations() * kPedidos * kCaixas);
}
BENCHMARK(BM_ImportaPesos_Layer)->Unit(benchmark::kMillisecond);

void BM_ImportaPesos_Raw(benchmark::State& state) {
  Base& b = Dados();
  for (auto _ : state) {
    state.PauseTiming();
    b.Limpa();
    state.ResumeTiming();
    b.c->StartTransaction();
    // Prepared once per iteration, inside the measured time, and then rebound for each box. The
    // one :item value fills both the item and the order column, which works because Base numbers
    // them alike.
    auto ins = b.c->Prepare(
        "INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, ID_LOTE,"
        " PESO, NUMERO_CAIXA, QUANTIDADE) VALUES (:id, :item, :item, :lote, :peso, :caixa, 1)");
    // Ids restart at 1 in each iteration, which relies on Limpa having removed the previous lots.
    int id = 0;
    for (double p : b.pedidos)
      for (int x = 0; x < kCaixas; ++x) {
        ins.Reset();
        ins.BindAll({{"id", ++id}, {"item", p}, {"lote", std::to_string(id)}, {"peso", 10.5}, {"caixa", "C"}});
        ins.Step();
      }
    b.c->Commit();
  }
  state.SetItemsProcessed(state.iterations() * kPedidos * kCaixas);
}
BENCHMARK(BM_ImportaPesos_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
