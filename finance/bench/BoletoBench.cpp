// 1 000 titles through the slip run (query, nosso número, fill, PDF, stored
// row, digitable line) against 1 000 bare engine PDFs of the same titles:
// the ratio is what the run adds to the engine.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cmath>

#include "database/Schema.h"
#include "finance/U_eDocImpressaoBoleto.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Application.h"

namespace {

// Two benchmarks handle the same thousand titles, one through the form and a database, the other
// by setting the slip engine's fields directly. Base seeds the bank, account and client that all
// the titles share, and the form is given its titles through a scratch key. The raw loop repeats
// those values as literals, so a change on one side must be made on the other or the ratio stops
// comparing like with like. Both point the engine's static output folder at a temporary directory
// and reset it before that directory is removed.
constexpr int kTitulos = 1000;

std::unique_ptr<db::Connection> Base(double hoje) {
  auto c = database::NewTestDatabase();
  c->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ) VALUES (1, 'Frigorifico Exemplo Ltda', "
             "'11222333000181')");
  c->Execute("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, TIPO_NUMERACAO_BOLETO) "
             "VALUES (237, 'Bradesco', 1, 'C')");
  c->Execute("INSERT INTO TALVO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA) "
             "VALUES (1, 237, '1234', '5')");
  // NUMERO_BOLETO starts at 1000, the base from which the raw loop counts its own slip numbers,
  // 1001 to 2000.
  c->Execute("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_EMPRESA, NUMERO_CONTA, "
             "DIGITO, NOME, SEQUENCIAL_AGENCIA, CODIGO_CEDENTE, DIGITO_CEDENTE, NUMERO_BOLETO) VALUES (1, 237, 1, "
             "'0012345', '6', 'Cobrança', 1, '12345', '6', 1000)");
  c->Execute("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, CODIGO_BANCO, CODIGO_CARTEIRA) "
             "VALUES (1, 'CO', 237, '09')");
  c->Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, ENDERECO, NUMERO, CIDADE, "
             "UF, CEP) VALUES (1, 'F', '11144477735', 'Cliente Exemplo', 'Rua das Flores', '100', 'Campo Grande', 'MS', "
             "'79000000')");
  // Title 1 falls due in 31 days and is worth 1003.17. Title 60 has remainder 0, so it falls due
  // in 30 days, and is worth 1190.20. The raw loop uses the same two formulas.
  for (int i = 1; i <= kTitulos; ++i)
    c->ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                   "CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, CODIGO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR) "
                   "VALUES (:i, 1, 'NF' || :i || '-1', 1, 1, 237, :h, :h + 30 + MOD(:i, 60), 1000 + :i * 3.17)",
                   {{"i", i}, {"h", hoje}});
  return c;
}

void BM_BoletoRun_Layer(benchmark::State& state) {
  QTemporaryDir dir;
  slip::Titulo::DefinePastaSaida(dir.path());
  const double hoje = std::floor(db::NowLocal());
  for (auto _ : state) {
    // Seeding and form creation stay off the clock, which restarts just before GerarBoleto. Each
    // pass has its own database, so slips stored by one pass cannot affect another.
    state.PauseTiming();
    auto c = Base(hoje);
    TDataModule_Library module;
    DataModule_Library = &module;
    module.Database1.AttachHandle(c.get());
    ui::Application app;
    auto* f = app.CreateForm<TF_eDocImpressaoBoleto>();
    DefineAcabouFaixaNN([](const db::Value&, const db::Value&) { return false; });
    // GerarBoleto takes no list of titles; they are passed through key 10, emptied first so that
    // no earlier id joins the run.
    LimpaClausulaIn(10);
    for (int i = 1; i <= kTitulos; ++i) InsereClausulaIn(10, TVariant::Int(i));
    f->Faturamento = 1;
    state.ResumeTiming();
    benchmark::DoNotOptimize(f->GerarBoleto("M", "I", 0, hoje, "", false, false, false));
    state.PauseTiming();
    // The form goes first, while the connection it works on is still attached. The global pointer
    // is cleared last, because module is local to this pass.
    ui::Free(f);
    module.Database1.DetachHandle();
    DataModule_Library = nullptr;
    state.ResumeTiming();
  }
  slip::Titulo::DefinePastaSaida(QString());
}
BENCHMARK(BM_BoletoRun_Layer)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BoletoRun_Raw(benchmark::State& state) {
  QTemporaryDir dir;
  slip::Titulo::DefinePastaSaida(dir.path());
  const QDate hoje = QDate::currentDate();
  slip::Titulo t;
  // One Titulo serves every slip, so each field that varies must be set again on each turn.
  for (auto _ : state) {
    for (int i = 1; i <= kTitulos; ++i) {
      t.Cedente.ContaBancaria.Banco.Codigo = QStringLiteral("237");
      t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
      t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
      t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("0012345");
      t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("6");
      t.Cedente.CodigoCedente = QStringLiteral("000012345");
      t.Cedente.Nome = QStringLiteral("Cobrança");
      t.Carteira = QStringLiteral("09");
      t.NossoNumero = QString::number(1000 + i);
      t.NumeroDocumento = QStringLiteral("NF%1-1").arg(i);
      t.DataDocumento = hoje;
      t.DataVencimento = hoje.addDays(30 + i % 60);
      t.ValorDocumento = 1000.0 + i * 3.17;
      t.Sacado.Nome = QStringLiteral("Cliente Exemplo");
      t.Sacado.NumeroCPFCGC = QStringLiteral("11144477735");
      t.Sacado.Endereco.Rua = QStringLiteral("Rua das Flores, 100");
      t.Sacado.Endereco.Cidade = QStringLiteral("Campo Grande");
      t.Sacado.Endereco.Estado = QStringLiteral("MS");
      t.Sacado.Endereco.CEP = QStringLiteral("79000000");
      benchmark::DoNotOptimize(t.CodigoBarra());
      benchmark::DoNotOptimize(t.GerarPdf(QLatin1Char('X'), QStringLiteral("M")));
    }
  }
  slip::Titulo::DefinePastaSaida(QString());
}
BENCHMARK(BM_BoletoRun_Raw)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // Qt chooses its platform plugin while QApplication is being built, so this must come first. The
  // offscreen plugin needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
