// 500 selected customer returns printed through the Lindavar return form
// (the main query with the property, items with the discount rows, returned
// invoices and the write-back of each return once the job went out, the job
// kept instead of printed) against placing the same texts, page by page, on
// the bare page printer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/PaginasCapturadas.h"
#include "database/Schema.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Application.h"
#include "printing/TelaDevolucaoNotaSaida.h"
#include "printing/U_ImpressaoNotaDevolucao.h"

namespace {

// Seeds a database once as a byte image, and before each timed run opens a new connection from
// that image, so all runs start from the same 500 unprinted returns. Copia puts the connection
// behind the global data module, and the layer benchmark prints through it, checks the pages and
// the written-back rows, then tears everything down off the clock. The captured job is kept in
// Trabalhos(), which the bare benchmark reads, so the layer benchmark has to run first. The bare
// one replays the same texts with no database or form.
constexpr int kDevolucoes = 500;

// Built on the first call, which comes from Copia's constructor while the timer is paused, so
// seeding is not measured. Later calls return the same bytes. Working from an image matters
// because each run changes the rows it prints: a shared connection would hand the second run
// returns already marked 'I'.
const std::vector<unsigned char>& Imagem() {
  static const std::vector<unsigned char> imagem = [] {
    auto c = database::NewTestDatabase();
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CODIGO_PAIS, UF)"
             " VALUES (1, 'FRIGORIFICO LINDAVAR', 'FRIG', 55, 'MS')",
             "INSERT INTO TALVO.CONFIG_TALVO (CONTROLA_FORMULARIO) VALUES (0)",
             "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE)"
             " VALUES (1, 'VENDA', '1', 'NF')",
             "INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) VALUES ('1.202', 'DEVOLUCAO')",
             "INSERT INTO TALVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'SAO PAULO', 2)",
             "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, UF)"
             " VALUES (1, 100, 'ACOUGUE CENTRAL LTDA', 'SP')",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA, CGC, ENDERECO, NUMERO,"
             " CIDADE, UF) VALUES (100, 1, 'ACOUGUE CENTRAL LTDA', 'J', '12345678000190', 'RUA DAS FLORES', '120',"
             " 'SAO PAULO', 'SP')",
             "INSERT INTO TALVO_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO) VALUES (1, 'CARNES')",
             "INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO,"
             " CODIGO_REGIAO_UF, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS) VALUES (1, 1, 1, 2, '000', 12)",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
             " SEQUENCIAL_GRUPO_ICMS) VALUES (1, '1010', 'PICANHA BOVINA', 'KG', 1)",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 1000)",
         })
      c->Execute(s);
    // One transaction covers all the rows below: eight per return, 4000 in total.
    c->StartTransaction();
    // The same number i keys the returned invoice, the entry note, its tax row, the return, its
    // link and its discount, so the rows of one return can be found from a single value.
    for (int i = 1; i <= kDevolucoes; ++i) {
      c->ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO,"
                     " CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO) VALUES (:p, 1, :p, 'I', 100, 1, 46000)",
                     {{"p", i}});
      // Entry numbers start after 1000 (i = 1 gives 1001, i = 500 gives 1500), which keeps them
      // apart from the returned invoices numbered 1 to 500. The total of 2250 is the two items
      // below at weight 90 times price 12.5, or 1125 each; the quantity of 4 plays no part in it.
      c->ExecuteWith("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO,"
                     " CODIGO_CLIENTE, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, TIPO_FRETE, OBSERVACOES)"
                     " VALUES (:p, 1, :n, 'G', 100, 46010, 46011, 2250, 2250, 'C', 'AVARIA NO TRANSPORTE')",
                     {{"p", i}, {"n", 1000 + i}});
      // The tax agrees with the total: 12 percent of 2250 is 270.
      c->ExecuteWith("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
                     " CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO)"
                     " VALUES (:p, :p, 1, '1.202', 2250, 12, 270)",
                     {{"p", i}});
      // Starts at 'G', so the count of 'I' after a run can come just from that run's write-back.
      c->ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, SITUACAO)"
                     " VALUES (:p, :p, 'G')",
                     {{"p", i}});
      c->ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE,"
                     " SEQUENCIAL_NOTA_SAIDA) VALUES (:p, :p, :p)",
                     {{"p", i}});
      c->ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, VALOR,"
                     " TIPO_DESCONTO, PERCENTUAL) VALUES (:p, :p, 20, 'CO', 1)",
                     {{"p", i}});
      // Item ids are i * 10 + item: return 1 gets 11 and 12, return 2 gets 21 and 22. They stay
      // unique while a return has fewer than ten items.
      for (int item = 1; item <= 2; ++item)
        c->ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
                       " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (:id, :p, 1, 4, 90, 12.5)",
                       {{"id", i * 10 + item}, {"p", i}});
    }
    // The image is taken after the commit, with no transaction left open.
    c->Commit();
    return c->Image();
  }();
  return imagem;
}

// Lends a private database to the global data module for one run. The previous module pointer is
// saved by the member initializer, which runs before the constructor body replaces the global. The
// connection stays owned by c; the module gets a plain pointer to it.
struct Copia {
  std::unique_ptr<db::Connection> c;
  TDataModule_Library modulo;
  TDataModule_Library* moduloAnterior = DataModule_Library;
  Copia() {
    c = db::Connection::FromImage(Imagem());
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(c.get());
  }
  // Detaches before the members are destroyed, so the module no longer holds the handle when c
  // closes the connection, and the global does not keep pointing at a dead module.
  ~Copia() {
    modulo.Database1.DetachHandle();
    DataModule_Library = moduloAnterior;
  }
};

std::vector<print::Trabalho>& Trabalhos() {
  static std::vector<print::Trabalho> t;
  return t;
}

void BM_NotaDevolucaoLindavar500_Layer(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto copia = std::make_unique<Copia>();
    ui::Application* anterior = Application;
    auto app = std::make_unique<ui::Application>();
    Application = app.get();
    // Cleared before filling, so list 0 holds ids 1 to 500 once each, whatever an earlier run left
    // there.
    LimpaClausulaIn(0);
    for (int i = 1; i <= kDevolucoes; ++i) InsereClausulaIn(0, TVariant::Float(i));
    auto tela = std::make_unique<TF_Devolucao_Nota_Saida>(app.get(), &copia->modulo.Database1);
    // Not passed to the printer: it takes the jobs by being alive, so it has to exist before
    // printing starts.
    auto captura = std::make_unique<print::Captura>();
    print::ImpressoraMatricial rd;
    std::string erro;
    state.ResumeTiming();
    // The exception is turned into text so that the teardown below still runs and the globals are
    // restored.
    try {
      ImprimeNotaDevolucaoLindavar(static_cast<ui::Component*>(tela.get()), &rd);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    state.PauseTiming();
    // The form prints all returns as one job with one page each, so 1 job and 500 pages are
    // expected.
    if (erro.empty() && (captura->Trabalhos().size() != 1u ||
                         captura->Trabalhos()[0].paginas.size() != static_cast<size_t>(kDevolucoes)))
      erro = "not every return printed";
    if (erro.empty() &&
        copia->c->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.DEVOLUCAO_CLIENTE WHERE SITUACAO = 'I'").AsInteger() !=
            kDevolucoes)
      erro = "not every return written back";
    // Copied before the capture is destroyed; later iterations leave the first copy in place.
    if (Trabalhos().empty()) Trabalhos() = captura->Trabalhos();
    // Torn down in reverse order of creation: the form goes before the application and the
    // connection it was built on.
    captura.reset();
    tela.reset();
    app.reset();
    Application = anterior;
    copia.reset();
    // Reported after the teardown. SkipWithError does not leave the loop by itself, hence the
    // break.
    if (!erro.empty()) {
      state.SkipWithError(erro.c_str());
      break;
    }
    // The timer has to be running again here, because the next iteration begins by pausing it.
    state.ResumeTiming();
  }
  state.counters["devolucoes"] = kDevolucoes;
}
// The count is fixed because the library picks iterations by measured time, which would ignore the
// costly paused setup.
BENCHMARK(BM_NotaDevolucaoLindavar500_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same texts and fonts at the same places, one page per return in one job.
void BM_NotaDevolucaoLindavar500_Raw(benchmark::State& state) {
  // Happens when a filter selects this benchmark alone, since nothing has filled the jobs then.
  if (Trabalhos().empty()) {
    state.SkipWithError("the layer's run gave no pages");
    return;
  }
  // Texts are extracted outside the loop, so just the placing is timed.
  const auto porPagina = bench::TextosDasPaginas(Trabalhos()[0]);
  print::Captura captura;
  print::ImpressoraMatricial rd;
  rd.TamanhoQteLinhas = 86;
  rd.TamanhoQteColunas = 160;
  rd.TamanhoQteLPP = print::TamanhoLPP::Oito;
  rd.FonteTamanhoPadrao = print::FonteTamanho::S20cpp;
  // One job per iteration, with 499 page breaks for 500 pages.
  for (auto _ : state) bench::ImprimePaginas(rd, porPagina);
  state.counters["devolucoes"] = kDevolucoes;
}
BENCHMARK(BM_NotaDevolucaoLindavar500_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
