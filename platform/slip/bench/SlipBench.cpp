// Slips per second written to PDF over a 1 000-title run, one title object
// filled title by title as the generation run does.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "platform/slip/Titulo.h"

namespace {

void Preenche(slip::Titulo& t, int i) {
  t.Cedente.ContaBancaria.Banco.Codigo = QStringLiteral("237");
  t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
  t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
  t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("0012345");
  t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("6");
  t.Cedente.Nome = QStringLiteral("Frigorífico Exemplo Ltda");
  t.Cedente.NumeroCPFCGC = QStringLiteral("012345678000195");
  t.Cedente.TipoInscricao = slip::tiPessoaJuridica;
  t.Carteira = QStringLiteral("09");
  t.NossoNumero = QString::number(1000 + i);
  t.NumeroDocumento = QStringLiteral("NF%1-1").arg(i);
  t.DataDocumento = QDate(2025, 3, 10);
  t.DataVencimento = QDate(2025, 4, 10).addDays(i % 60);
  t.ValorDocumento = 1000.0 + i * 3.17;
  t.Sacado.Nome = QStringLiteral("Cliente %1").arg(i);
  t.Sacado.NumeroCPFCGC = QStringLiteral("11144477735");
  t.Sacado.Endereco.Rua = QStringLiteral("Rua das Flores, 100");
  t.Sacado.Endereco.Cidade = QStringLiteral("Campo Grande");
  t.Sacado.Endereco.Estado = QStringLiteral("MS");
  t.Sacado.Endereco.CEP = QStringLiteral("79000000");
  t.Instrucoes << QStringLiteral("Apos o vencimento cobrar 2%")
               << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento");
}

void BM_RunDeMilBoletos(benchmark::State& state) {
  QTemporaryDir dir;
  slip::Titulo::DefinePastaSaida(dir.path());
  slip::Titulo gbBoleto;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      Preenche(gbBoleto, i);
      benchmark::DoNotOptimize(gbBoleto.GerarPdf(QLatin1Char('X'), QStringLiteral("A")));
    }
  }
  state.counters["slips_per_s"] =
      benchmark::Counter(1000.0 * state.iterations(), benchmark::Counter::kIsRate);
  slip::Titulo::DefinePastaSaida(QString());
}
BENCHMARK(BM_RunDeMilBoletos)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
