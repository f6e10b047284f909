// 500 open titles of 50 invoices printed through the Bradesco dot-matrix
// slip layout as the bank-slip dialog hands them over (its titles statement
// over scratch key 0, the dialog's printer object, the numbers written back
// once the job went out, jobs kept instead of printed) against placing the
// same texts, page by page, on the bare page printer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "billing/U_Nota_Faturada_Detalhe_Impressao.h"
#include "bench/PaginasCapturadas.h"
#include "database/Schema.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Application.h"
#include "printing/U_ImprimeBoletosNotaSaida.h"

namespace {

// Compares a full slip run with the bare printing of the pages it produced. The layer benchmark
// restores a seeded database from an image for each iteration, prints through ImprimeLayout into a
// capture, and checks both the pages and the titles written back. Its first captured jobs stay in
// Trabalhos(), from which the raw benchmark takes its texts, so the layer has to run first. Only
// the printing is timed; copying, checking and teardown happen with the clock paused.
constexpr int kNotas = 50;
constexpr int kTitulosPorNota = 10;
constexpr int kTitulos = kNotas * kTitulosPorNota;

// Seeds a database once and keeps only its bytes; the connection that made them is gone when the
// lambda returns. A run changes the titles it prints, so each iteration needs a fresh copy of this
// state.
const std::vector<unsigned char>& Imagem() {
  static const std::vector<unsigned char> imagem = [] {
    auto c = database::NewTestDatabase();
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CNPJ)"
             " VALUES (1, 'FRIGORIFICO TALVO', 'FRIG', '11222333000181')",
             "INSERT INTO TALVO.CONFIG_TALVO (CONTROLA_FORMULARIO) VALUES (0)",
             "INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'BRADESCO')",
             "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, CODIGO_BANCO, DESCRICAO,"
             " PERCENTUAL_MORA_DIARIA, VALOR_MINIMO, TAXA_ADICIONAL) VALUES (1, 'CO', 237, 'COBRANCA', 0.2, 0, 2.5)",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, CGC, ENDERECO, NUMERO, BAIRRO,"
             " CEP, CIDADE, UF) VALUES (100, 'ACOUGUE CENTRAL LTDA', 'J', '12345678000195', 'RUA DAS FLORES', '10',"
             " 'CENTRO', '79002000', 'CAMPO GRANDE', 'MS')",
             "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (1, 1)",
         })
      c->Execute(s);
    c->StartTransaction();
    for (int n = 1; n <= kNotas; ++n) {
      c->ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
                     " SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE) VALUES (:n, 1, :n, 100, 1, 1, 7)",
                     {{"n", n}});
      // The order and the invoice share the key n, and the total of 10000 is the sum of the
      // invoice's ten titles of 1000.
      c->ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO,"
                     " SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, VALOR_TOTAL, DATA_EMISSAO)"
                     " VALUES (:n, 1, :n, 'I', 1, :n, 100, 10000, 46000)",
                     {{"n", n}});
      for (int p = 1; p <= kTitulosPorNota; ++p) {
        // Title keys leave two digits for the instalment: invoice 1 takes 101 to 110 and invoice
        // 50 ends at 5010. Due dates step by 30 days, from 46030 to 46300.
        const int t = n * 100 + p;
        c->ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
                       " CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, ID_ESPECIE_COBRANCA, CODIGO_BANCO, DATA_EMISSAO,"
                       " DATA_VENCIMENTO, VALOR, DESCONTO, MORA_DIARIA, SITUACAO)"
                       " VALUES (:t, 1, :num, 100, :n, 1, 237, 46000, 46000 + 30 * :p, 1000, 2, 0.67, 'G')",
                       {{"t", t}, {"num", std::to_string(n) + "-" + std::to_string(p)}, {"n", n}, {"p", p}});
        c->ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
                       " SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (:t, :n, :n)",
                       {{"t", t}, {"n", n}});
      }
    }
    c->Commit();
    return c->Image();
  }();
  return imagem;
}

// A private database for one iteration, installed as the global data module while it lives.
struct Copia {
  std::unique_ptr<db::Connection> c;
  TDataModule_Library modulo;
  // Member initializers run before the constructor body, so this holds the earlier module before
  // the global is overwritten; the destructor puts it back.
  TDataModule_Library* moduloAnterior = DataModule_Library;
  Copia() {
    c = db::Connection::FromImage(Imagem());
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(c.get());
  }
  ~Copia() {
    modulo.Database1.DetachHandle();
    DataModule_Library = moduloAnterior;
  }
};

// Carries the captured jobs from the layer benchmark to the raw one. It stays empty when the layer
// has not run.
std::vector<print::Trabalho>& Trabalhos() {
  static std::vector<print::Trabalho> t;
  return t;
}

void BM_BoletosBradesco500_Layer(benchmark::State& state) {
  RegistraLayoutsBoletosNotaSaida();
  for (auto _ : state) {
    state.PauseTiming();
    auto copia = std::make_unique<Copia>();
    ui::Application* anterior = Application;
    auto app = std::make_unique<ui::Application>();
    Application = app.get();
    // These helpers take no connection, so they are called only after the copy is in place. Key 0
    // then lists invoices 1 to 50, which the titles statement picks up.
    LimpaClausulaIn(0);
    for (int n = 1; n <= kNotas; ++n) InsereClausulaIn(0, TVariant::Float(n));
    auto captura = std::make_unique<print::Captura>();
    db::Query q(&copia->modulo.Database1);
    q.SQL().SetText(TF_Nota_Faturada_Detalhe_Impressao::SqlImpressaoBoleto());
    q.ParamByName("numero_primeiro_boleto").SetAsFloat(10000000000.0);
    q.ParamByName("banco").SetAsFloat(237);
    q.ParamByName("data_base").Clear();
    print::ImpressoraMatricial rd;
    rd.TamanhoQteLinhas = 24;
    rd.TamanhoQteColunas = 82;
    // ImprimeLayout takes the addresses of pointers to the query and the printer, hence these two
    // locals.
    db::Query* qVar = &q;
    print::ImpressoraMatricial* rdVar = &rd;
    // An exception is kept as text so that the global pointers and the copy are still put back
    // before the run is reported as failed.
    std::string erro;
    state.ResumeTiming();
    try {
      // The timed part. The query goes in unopened, so fetching the titles is measured along with
      // printing them and writing their numbers back.
      ImprimeLayout("ImprimeBoletosNotaSaidaBradesco", TipoImpressao::BoletosBanco, &qVar, &rdVar);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    state.PauseTiming();
    // Expects a single job with one page per title, 500 in all. Each check runs only if nothing
    // failed before, so the first cause is the one reported.
    if (erro.empty() && (captura->Trabalhos().size() != 1u ||
                         captura->Trabalhos()[0].paginas.size() != static_cast<size_t>(kTitulos)))
      erro = "not every title printed";
    // The seed leaves every title at 'G', so the ones at 'I' are those this run wrote back.
    if (erro.empty() &&
        copia->c->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE SITUACAO = 'I'").AsInteger() != kTitulos)
      erro = "not every title numbered";
    // The jobs are copied out before the capture goes, and later iterations leave the first set
    // alone.
    if (Trabalhos().empty()) Trabalhos() = captura->Trabalhos();
    captura.reset();
    // The query is closed while the copy's connection still exists, and the copy is released last.
    q.Close();
    app.reset();
    Application = anterior;
    copia.reset();
    if (!erro.empty()) {
      state.SkipWithError(erro.c_str());
      break;
    }
    state.ResumeTiming();
  }
  state.counters["titulos"] = kTitulos;
}
BENCHMARK(BM_BoletosBradesco500_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same texts and fonts at the same places, one page per title in one job.
void BM_BoletosBradesco500_Raw(benchmark::State& state) {
  // Reached, for instance, when a filter selects this benchmark alone.
  if (Trabalhos().empty()) {
    state.SkipWithError("the layer's run gave no pages");
    return;
  }
  // The texts are taken out of the job before the loop, so only placing them on the pages is
  // timed.
  const auto porPagina = bench::TextosDasPaginas(Trabalhos()[0]);
  // Has to exist while the pages are printed, so that the jobs are kept instead of sent to a
  // printer.
  print::Captura captura;
  print::ImpressoraMatricial rd;
  rd.TamanhoQteLinhas = 24;
  rd.TamanhoQteColunas = 82;
  rd.FonteTamanhoPadrao = print::FonteTamanho::S12cpp;
  for (auto _ : state) bench::ImprimePaginas(rd, porPagina);
  state.counters["titulos"] = kTitulos;
}
// Registered after the layer benchmark because benchmarks run in order of registration and this
// one needs its pages.
BENCHMARK(BM_BoletosBradesco500_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
