// 1 000 dot-matrix pages (66 x 136, mixed fonts) into the page grid, and the
// same job to ESC/P commands and to PDF.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/print/EscP.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/print/Pintura.h"

namespace {

constexpr int kPaginas = 1000;

void ImprimePaginas(print::ImpressoraMatricial& rd) {
  using namespace print;
  char linha[160];
  for (int p = 1; p <= kPaginas; ++p) {
    if (p > 1) rd.Novapagina();
    rd.ImpF(2, 3, "FRIGORIFICO EXEMPLO LTDA", {negrito});
    rd.Imp(2, 120, std::to_string(p));
    for (int l = 10; l <= 60; ++l) {
      std::snprintf(linha, sizeof linha,
                    "%04d  PRODUTO %-30d KG %12.3f %10.2f %14.2f", l, p * 100 + l, l * 1.5,
                    l * 2.25, l * 3.375);
      rd.ImpF(l, 3, linha, {comp17});
      rd.Imp(l, 120, "R$");
    }
    rd.ImpF(64, 90, "TOTAL DA PAGINA", {expandido});
  }
}

print::Trabalho Trabalho() {
  print::Captura cap;
  print::ImpressoraMatricial rd;
  rd.TamanhoQteLinhas = 66;
  rd.TamanhoQteColunas = 136;
  rd.FonteTamanhoPadrao = print::FonteTamanho::S12cpp;
  rd.Abrir();
  ImprimePaginas(rd);
  rd.Fechar();
  return cap.Trabalhos().at(0);
}

void BM_Captura(benchmark::State& state) {
  print::Captura cap;
  for (auto _ : state) {
    print::ImpressoraMatricial rd;
    rd.TamanhoQteLinhas = 66;
    rd.TamanhoQteColunas = 136;
    rd.FonteTamanhoPadrao = print::FonteTamanho::S12cpp;
    rd.Abrir();
    ImprimePaginas(rd);
    rd.Fechar();
    benchmark::DoNotOptimize(rd.UltimoTrabalho());
  }
  state.counters["paginas/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPaginas,
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Captura)->Unit(benchmark::kMillisecond);

void BM_EscP(benchmark::State& state) {
  const print::Trabalho t = Trabalho();
  for (auto _ : state) benchmark::DoNotOptimize(print::ComandosEscP(t));
  state.counters["paginas/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPaginas,
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EscP)->Unit(benchmark::kMillisecond);

void BM_Pdf(benchmark::State& state) {
  const print::Trabalho t = Trabalho();
  QTemporaryDir dir;
  const std::string arquivo = dir.filePath("bench.pdf").toStdString();
  for (auto _ : state) print::GravaPdf(t, arquivo);
  state.counters["paginas/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPaginas,
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Pdf)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                   : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
