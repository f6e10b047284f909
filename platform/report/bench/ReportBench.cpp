// A 100-page master-detail report (a client per page, orders with items and
// memo notes) laid out, and laid out and written to PDF.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "platform/report/Gerador.h"
#include "platform/report/Pintura.h"
#include "platform/report/tests/Exemplo.h"

namespace {

constexpr int kPaginas = 100;

void BM_Layout(benchmark::State& state) {
  report_exemplo::Pedidos dados(kPaginas, 4, 8);
  const report::Modelo m = report::Modelo::DeJson(report_exemplo::kModeloPedidos);
  for (auto _ : state) {
    report::Dados d;
    dados.Liga(d);
    benchmark::DoNotOptimize(report::Gera(m, d));
  }
  state.counters["paginas/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPaginas, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMillisecond);

void BM_Pdf(benchmark::State& state) {
  report_exemplo::Pedidos dados(kPaginas, 4, 8);
  const report::Modelo m = report::Modelo::DeJson(report_exemplo::kModeloPedidos);
  QTemporaryDir dir;
  const std::string arquivo = dir.filePath("bench.pdf").toStdString();
  for (auto _ : state) {
    report::Dados d;
    dados.Liga(d);
    const report::Documento doc = report::Gera(m, d);
    if (doc.QtePaginas() != kPaginas) {
      state.SkipWithError("wrong page count");
      break;
    }
    report::GravaPdf(doc, arquivo);
  }
  state.counters["paginas/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPaginas, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Pdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  report_exemplo::GaranteApp();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
