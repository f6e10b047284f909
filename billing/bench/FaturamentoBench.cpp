// The load-list search of the billing screen over 2 000 load lists of 5
// orders each: through the screen's b_executaClick (the dataset, its fields
// and the grid) against the same statement stepped on the bare connection.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <memory>

#include "billing/U_Faturamento.h"
#include "database/Schema.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/db/bench/RoundTripCounters.h"
#include "platform/ui/Application.h"

namespace {

constexpr int kRomaneios = 2000;
constexpr int kPedidos = 5;

struct Base {
  std::unique_ptr<db::Connection> c;
  TDataModule_Library modulo;
  std::unique_ptr<ui::Application> app;
  TF_Faturamento* tela = nullptr;

  Base() {
    c = database::NewTestDatabase();
    c->CreateUser("faturista", "pw");
    c->Login("faturista", "pw");
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(c.get());
    app = std::make_unique<ui::Application>();
    Application = app.get();
    const double hoje = std::floor(c->SysDate());
    c->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (1, 'Frigorífico', 'FRIG')");
    c->Execute("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL");
    c->Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO) VALUES (1, 1)");
    c->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    c->StartTransaction();
    for (int r = 1; r <= kRomaneios; ++r) {
      c->ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO) "
                     "VALUES (:r, 1, :d, 'A')",
                     {{"r", r}, {"d", hoje + 0.4}});
      for (int p = 0; p < kPedidos; ++p) {
        const int seq = r * 10 + p;
        c->ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO) "
                       "VALUES (:s, 1, 'A', :r)",
                       {{"s", seq}, {"r", r}});
        c->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                       "QUANTIDADE_FATURAR) VALUES (:s, :s, 1, 10)",
                       {{"s", seq}});
      }
    }
    c->Commit();
    // A working server keeps its planner statistics current (autovacuum); a
    // base just loaded has none, and the first search would be timed on them.
    if (c->Server()) c->Execute("ANALYZE");
    tela = app->CreateForm<TF_Faturamento>();
    tela->Show();  // the company asks for the timer: no search yet
    tela->pgcPrincipal->SetActivePage(tela->tbsFaturamento);
  }
};

// Made on first use and freed before main returns: the screens must go while Qt still runs.
std::unique_ptr<Base> base;
Base& Dados() {
  if (!base) base = std::make_unique<Base>();
  return *base;
}

void BM_PesquisaRomaneios_Layer(benchmark::State& state) {
  Base& b = Dados();
  for (auto _ : state) {
    b.tela->b_executaClick(b.tela);
    benchmark::DoNotOptimize(b.tela->Q_Romaneio.RecordCount());
  }
  state.counters["linhas"] = b.tela->Q_Romaneio.RecordCount();
}
BENCHMARK(BM_PesquisaRomaneios_Layer)->Unit(benchmark::kMillisecond);

void BM_PesquisaRomaneios_Raw(benchmark::State& state) {
  Base& b = Dados();
  b.tela->b_executaClick(b.tela);  // the parameters as the screen sets them
  const std::string sql = b.tela->Q_Romaneio.SQL().Text();
  db::Params params;
  for (const char* nome : {"DATA_INICIAL", "DATA_FINAL", "CODIGO_EMPRESA", "PENDENTES", "APTOS", "FATURADOS", "AURORIZADOS"})
    params.push_back({nome, b.tela->Q_Romaneio.ParamByName(nome).Value()});
  int linhas = 0;
  for (auto _ : state) {
    auto st = b.c->Prepare(sql);
    st.BindAll(params);
    linhas = 0;
    while (st.Step()) {
      for (int i = 0; i < st.ColumnCount(); ++i) benchmark::DoNotOptimize(st.Column(i));
      ++linhas;
    }
  }
  state.counters["linhas"] = linhas;
}
BENCHMARK(BM_PesquisaRomaneios_Raw)->Unit(benchmark::kMillisecond);

// Opening the billing screen (its data sets, look-ups and settings), with
// the statements and round trips it costs.
void BM_AbreFaturamento(benchmark::State& state) {
  Base& b = Dados();
  db::bench::RoundTripCounters idas(*b.c);
  for (auto _ : state) {
    auto* t = b.app->CreateForm<TF_Faturamento>();
    t->Show();
    ui::Free(t);
  }
  idas.Report(state);
}
BENCHMARK(BM_AbreFaturamento)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  base.reset();
  return 0;
}
