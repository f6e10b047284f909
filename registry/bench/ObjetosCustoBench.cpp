// The employee screen's "Selecionar Todos" over 5 000 cost objects: each permitted one stored and
// committed at once, as the "Objetos de Custo" tab does, against one bare INSERT ... SELECT of the
// same rows; on either back-end (TALVO_TEST_BACKEND=postgresql runs it on the server of TALVO_PG).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/bench/RoundTripCounters.h"
#include "registry/bench/DemoBench.h"
#include "registry/roles/U_Entidade2_Funcionario.h"

namespace {

constexpr int kObjetos = 5000;

struct Demo : registry_bench::DemoBench {
  TF_Entidade2_Funcionario* funcionario = nullptr;

  // Seeds the cost objects 700001 to 705000 in one transaction and commits them before the screen
  // opens, so the form finds them already stored.
  Demo() : DemoBench("objetos") {
    c->StartTransaction();
    for (int i = 1; i <= kObjetos; ++i)
      c->ExecuteWith("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, CLASSIFICACAO, ATIVO)"
                     " VALUES (:c, :d, :k, 1)",
                     {{"c", 700000 + i}, {"d", "CENTRO " + std::to_string(i)}, {"k", "9." + std::to_string(i)}});
    c->Commit();
    AbreAplicacao();
    funcionario = AbrePapel<TF_Entidade2_Funcionario>(22);
    // Narrows the grid to the seeded objects, so that the button works on these 5 000 and leaves
    // the demo's own cost objects out of the measurement.
    funcionario->cxGrid1->SetFilter(
        [](const ui::GridRecord& r) { return r.Value("CODIGO_OBJETO_CUSTO").AsInteger() > 700000; });
  }
  // Uses the same limit of 700000 as the grid filter and the count check; the three have to change
  // together.
  void Limpa() {
    c->Execute("DELETE FROM TALVO_GER.OBJETO_CUSTO_FUNCIONARIO WHERE CODIGO_OBJETO_CUSTO > 700000");
  }
};

std::unique_ptr<Demo> demo;

void BM_SelecionaTodos_Layer(benchmark::State& state) {
  Demo& d = *demo;
  db::bench::RoundTripCounters idas(*d.c);
  for (auto _ : state) {
    state.PauseTiming();
    d.Limpa();
    // Reopens the screen's data after the cleanup, which went straight to the connection and not
    // through the form, and then puts the employee record in edit mode before the click.
    d.funcionario->AbreQuery(22, 0, 0);
    d.funcionario->qryFuncionario.Edit();
    state.ResumeTiming();
    d.funcionario->b_SelecionarTodos->Click();
    // The count is a check and not part of the work measured, so the clock stops for it. It asks
    // the database itself, not the grid.
    state.PauseTiming();
    if (d.c->QueryValue("SELECT COUNT(*) FROM TALVO_GER.OBJETO_CUSTO_FUNCIONARIO WHERE CODIGO_OBJETO_CUSTO > 700000")
            .AsInteger() != kObjetos) {
      state.SkipWithError("not every cost object was permitted");
      // SkipWithError does not leave a range-based loop by itself, hence the break.
      break;
    }
    state.ResumeTiming();
  }
  idas.Report(state);
}
BENCHMARK(BM_SelecionaTodos_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline does in one statement and one commit what the button does object by object.
void BM_SelecionaTodos_Raw(benchmark::State& state) {
  Demo& d = *demo;
  for (auto _ : state) {
    state.PauseTiming();
    d.Limpa();
    state.ResumeTiming();
    d.c->StartTransaction();
    // There is no join condition between the tables: each seeded object is paired with each row
    // the employee filter lets through, so one such row gives 5 000 links.
    d.c->Execute(
        "INSERT INTO TALVO_GER.OBJETO_CUSTO_FUNCIONARIO (SEQUENCIAL_OBJETO_FUNCIONARIO, CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO)"
        " SELECT TALVO_GER.SQ_OBJETO_FUNCIONARIO.NEXTVAL, O.CODIGO_OBJETO_CUSTO, F.CODIGO_FUNCIONARIO"
        " FROM TALVO_GER.OBJETO_CUSTO O, TALVO_RH.FUNCIONARIO F WHERE O.CODIGO_OBJETO_CUSTO > 700000"
        " AND F.ID_ENTIDADE = 22 AND F.TIPO = 'PR'");
    d.c->Commit();
  }
}
BENCHMARK(BM_SelecionaTodos_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return registry_bench::RodaBenchmarks(
      argc, argv, [] { demo = std::make_unique<Demo>(); }, [] { demo.reset(); });
}
