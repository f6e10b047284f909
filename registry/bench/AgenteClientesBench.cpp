// The agent screen's bulk add "Todos": 10 000 unblocked clients of a demo agent's region linked
// in one transaction as "Adiciona Cliente" writes them (the candidates read in one statement, one
// insert and a progress step per link), against one bare INSERT ... SELECT of the same links; on either
// back-end (TALVO_TEST_BACKEND=postgresql runs it on the server of TALVO_PG).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/bench/RoundTripCounters.h"
#include "registry/bench/DemoBench.h"
#include "registry/roles/U_Entidade2_Representante.h"
#include "registry/roles/U_Entidade2_Representante_Adiciona_Cliente.h"

namespace {

constexpr int kClientes = 10000;

struct Demo : registry_bench::DemoBench {
  TF_Entidade2_Representante* agente = nullptr;
  db::Value limite;  // links above this key are the benchmark's

  Demo() : DemoBench("agente") {
    // A region of Carlos Vendas (390) with 10 000 clients.
    c->StartTransaction();
    c->Execute("INSERT INTO TALVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME, SEQUENCIAL_SETOR_VENDA) VALUES (590, 'BENCH', 501)");
    c->Execute("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT, SEQUENCIAL_REGIAO_VENDA,"
               " CODIGO_REPRESENTANTE) VALUES (59000, 590, 390)");
    for (int i = 1; i <= kClientes; ++i)
      c->ExecuteWith("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, SEQUENCIAL_REGIAO_VENDA) VALUES (:c, :n, 590)",
                     {{"c", 900000 + i}, {"n", "CLIENTE " + std::to_string(i)}});
    c->Commit();
    limite = c->QueryValue("SELECT NVL(MAX(ID_CLIENTE_REPRESENTANTE), 0) FROM TALVO_FIN.CLIENTE_REPRESENTANTE");
    AbreAplicacao();
    agente = AbrePapel<TF_Entidade2_Representante>(390);
  }
  void Limpa() {
    c->ExecuteWith("DELETE FROM TALVO_FIN.CLIENTE_REPRESENTANTE WHERE ID_CLIENTE_REPRESENTANTE > :l", {{"l", limite}});
  }
};

std::unique_ptr<Demo> demo;

void BM_AdicionaTodos_Layer(benchmark::State& state) {
  Demo& d = *demo;
  db::bench::RoundTripCounters idas(*d.c);
  for (auto _ : state) {
    state.PauseTiming();
    d.Limpa();
    auto* f = d.app->CreateForm<TF_Entidade2_Representante_Adiciona_Cliente>();
    f->DoShowing();
    state.ResumeTiming();
    f->B_OKClick(f->B_OK);
    state.PauseTiming();
    const bool todos = f->Incluidos() >= kClientes;
    ui::Free(f);
    if (!todos) {
      state.SkipWithError("not every client was linked");
      break;
    }
    state.ResumeTiming();
  }
  idas.Report(state);
}
BENCHMARK(BM_AdicionaTodos_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AdicionaTodos_Raw(benchmark::State& state) {
  Demo& d = *demo;
  for (auto _ : state) {
    state.PauseTiming();
    d.Limpa();
    state.ResumeTiming();
    d.c->StartTransaction();
    d.c->Execute("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE)"
                 " SELECT TALVO_FIN.SQ_CLIENTE_REPRESENTANTE.NEXTVAL, C.CODIGO_CLIENTE, 390 FROM TALVO_FIN.CLIENTE C"
                 " WHERE C.SEQUENCIAL_REGIAO_VENDA = 590");
    d.c->Commit();
  }
}
BENCHMARK(BM_AdicionaTodos_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return registry_bench::RodaBenchmarks(
      argc, argv, [] { demo = std::make_unique<Demo>(); }, [] { demo.reset(); });
}
