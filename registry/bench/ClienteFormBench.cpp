// Opening the client role form of a demo client (its tabs, look-ups and the
// commercial data read on show), as the registry's detail opens it: the time
// and the statements the session sends per opening, on either back-end
// (TALVO_TEST_BACKEND=postgresql runs it on the server of TALVO_PG).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/bench/RoundTripCounters.h"
#include "registry/bench/DemoBench.h"
#include "registry/U_Entidade2_Cliente.h"

namespace {

struct Demo : registry_bench::DemoBench {

  Demo() : DemoBench("cliente") {
    AbreAplicacao();
  }
};

std::unique_ptr<Demo> demo;

void BM_AbreFormularioCliente(benchmark::State& state) {
  Demo& d = *demo;
  db::bench::RoundTripCounters idas(*d.c);
  for (auto _ : state) {
    auto* detalhe = d.app->CreateForm<TF_Entidade2_Detalhe>();
    detalhe->PreparaDetalhe(1, false);
    detalhe->situacao = "A";
    auto* cliente = d.app->CreateForm<TF_Entidade2_Cliente>();
    cliente->DoShowing();
    ui::Free(cliente);
    ui::Free(detalhe);
    if (d.c->InTransaction()) d.c->Rollback();
  }
  idas.Report(state);
}
BENCHMARK(BM_AbreFormularioCliente)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return registry_bench::RodaBenchmarks(
      argc, argv, [] { demo = std::make_unique<Demo>(); }, [] { demo.reset(); });
}
