// The list of titles to pay over 20 000 titles: the list's query, with its
// joins and derived columns (rates, updated, settled and open values,
// approvals, electronic payments, modalities), opened by the list's search,
// against its own statement stepped bare and against the bare SELECT of the
// title table read through the same session (titles of TitulosPagarBase.h).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "database/Schema.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/bench/TitulosPagarBase.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/bench/RoundTripCounters.h"
#include "platform/ui/Application.h"

namespace {

constexpr int kTitulos = 20000;

struct Base {
  Base() : c(database::NewTestDatabase()) {
    c->CreateUser("caixa", "pw");
    c->Login("caixa", "pw");
    titulos_pagar_bench::InsereTitulos(*c, std::floor(db::NowLocal()), kTitulos);
    DataModule_Library = &module;
    module.Database1.AttachHandle(c.get());
  }
  std::unique_ptr<db::Connection> c;
  TDataModule_Library module;
};

Base& Titulos() {
  static Base* base = new Base;  // kept for the run: it would outlive the application
  DataModule_Library = &base->module;
  return *base;
}

void BM_ListaTitulosPagar_Layer(benchmark::State& state) {
  Titulos();
  ui::Application app;
  TF_Titulo_Pagar* lista = CriaTitulosPagar(&app);
  for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) c->SetChecked(true);
  db::bench::RoundTripCounters idas(*Titulos().c);
  for (auto _ : state) {
    lista->B_Pesquisa->Click();
    if (lista->Q_TituloPagar.RecordCount() != kTitulos) state.SkipWithError("the list lost titles");
  }
  idas.Report(state);
  ui::Free(lista);
}
BENCHMARK(BM_ListaTitulosPagar_Layer)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ListaTitulosPagar_Raw(benchmark::State& state) {
  Base& b = Titulos();
  for (auto _ : state) {
    db::Statement st = b.c->Prepare("SELECT * FROM TALVO_FIN.TITULO_PAGAR");
    int n = 0;
    while (st.Step()) {
      for (int i = 0; i < st.ColumnCount(); ++i) benchmark::DoNotOptimize(st.Column(i));
      ++n;
    }
    if (n != kTitulos) state.SkipWithError("titles missing");
  }
}
BENCHMARK(BM_ListaTitulosPagar_Raw)->Unit(benchmark::kMillisecond);

// The list's own statement, as the search leaves it (blocks and parameters),
// stepped on the bare session: what the database spends, without the dataset.
void BM_ListaTitulosPagar_Statement(benchmark::State& state) {
  Base& b = Titulos();
  ui::Application app;
  TF_Titulo_Pagar* lista = CriaTitulosPagar(&app);
  for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) c->SetChecked(true);
  lista->B_Pesquisa->Click();
  const std::string sql = lista->Q_TituloPagar.SQL().Text();
  const db::Params params = lista->Q_TituloPagar.Params().ToBindParams();
  ui::Free(lista);
  // TALVO_BENCH_EXPLAIN=1: the server's plan of the statement with its times, once, on stderr.
  static bool explicado = false;
  if (getenv("TALVO_BENCH_EXPLAIN") && b.c->Server() && !explicado) {
    explicado = true;
    db::Statement plano = b.c->Prepare("EXPLAIN ANALYZE " + sql);
    plano.BindAll(params);
    while (plano.Step()) fprintf(stderr, "%s\n", plano.Column(0).AsString().c_str());
  }
  // On the embedded database, its query plan (no times: SQLite has none to give).
  if (getenv("TALVO_BENCH_EXPLAIN") && !b.c->Server() && !explicado) {
    explicado = true;
    db::Statement plano = b.c->Prepare("EXPLAIN QUERY PLAN " + sql);
    plano.BindAll(params);
    while (plano.Step())
      fprintf(stderr, "%s %s %s\n", plano.Column(0).AsString().c_str(), plano.Column(1).AsString().c_str(),
              plano.Column(3).AsString().c_str());
  }
  for (auto _ : state) {
    db::Statement st = b.c->Prepare(sql);
    st.BindAll(params);
    int n = 0;
    while (st.Step()) {
      for (int i = 0; i < st.ColumnCount(); ++i) benchmark::DoNotOptimize(st.Column(i));
      ++n;
    }
    if (n != kTitulos) state.SkipWithError("titles missing");
  }
}
BENCHMARK(BM_ListaTitulosPagar_Statement)->Unit(benchmark::kMillisecond);

}  // namespace
