// 500 selected stand-alone invoices printed through the Selbra form (header
// query, items, titles, ICMS notes, breakdown, classifications, the lower
// item list and the write-back of each invoice once the job went out, jobs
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
#include "printing/U_ImpressaoNotaAvulsa.h"

namespace {

// Invoices seeded, selected and printed, and the number of pages the job must have.
constexpr int kNotas = 500;

// Seeds the database once and keeps it as a byte image. Printing changes the invoices, so each
// iteration needs an untouched copy, and restoring one avoids repeating the inserts.
const std::vector<unsigned char>& Imagem() {
  static const std::vector<unsigned char> imagem = [] {
    auto c = database::NewTestDatabase();
    // Rows are listed with the referenced ones first, for example the entity before its client and
    // the ICMS group before its item and the product.
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CODIGO_PAIS, UF, SIF)"
             " VALUES (4, 'FRIGORIFICO SELBRA', 'FRIG', 55, 'GO', '4444')",
             "INSERT INTO TALVO.CONFIG_TALVO (CONTROLA_FORMULARIO) VALUES (0)",
             "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE)"
             " VALUES (1, 'VENDA AVULSA', '1', 'NF')",
             "INSERT INTO TALVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'SAO PAULO', 2)",
             "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ENDERECO, NUMERO, CIDADE, UF)"
             " VALUES (1, 100, 'ACOUGUE CENTRAL LTDA', 'RUA DAS FLORES', '120', 'SAO PAULO', 'SP')",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA, CGC, UF)"
             " VALUES (100, 1, 'ACOUGUE CENTRAL LTDA', 'J', '12345678000190', 'SP')",
             "INSERT INTO TALVO_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO) VALUES (1, 'CARNES')",
             "INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO,"
             " CODIGO_REGIAO_UF, CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO) VALUES (1, 1, 1, 2, '000', 'ICMS DIFERIDO')",
             "INSERT INTO TALVO_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CLASSIFICACAO)"
             " VALUES (1, '02013000', 'A')",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
             " ID_CLASSIFICACAO_FISCAL, SEQUENCIAL_GRUPO_ICMS) VALUES (1, '1010', 'PICANHA BOVINA', 'KG', 1, 1)",
             "INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)"
             " VALUES (1, 'DM', 'DUPLICATA')",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (4, 1000)",
         })
      c->Execute(s);
    // Groups the 2,500 inserts of the loop (500 invoices, 1,000 items, 500 titles and 500 links)
    // into one transaction.
    c->StartTransaction();
    for (int i = 1; i <= kNotas; ++i) {
      c->ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO,"
                     " ORIGEM, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, TIPO_FRETE, CODIGO_NATUREZA_OPERACAO,"
                     " DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_FRETE, VALOR_TOTAL, OBSERVACOES_CORPO)"
                     " VALUES (:p, 4, :p, 'G', 'M', 100, 1, 'C', '5101', 46000, 2250, 50, 2300, 'ENTREGAR NA DOCA 3')",
                     {{"p", i}});
      // Ids are the invoice times ten plus 1 or 2, so invoice 3 has items 31 and 32.
      for (int item = 1; item <= 2; ++item)
        c->ExecuteWith("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,"
                       " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL,"
                       " CODIGO_SITUACAO_TRIBUTARIA, ICMS) VALUES (:id, :p, '1010', 'PICANHA BOVINA RESFRIADA', 'KG', 4,"
                       " 90, 12.5, 1125, '000', 12)",
                       {{"id", i * 10 + item}, {"p", i}});
      c->ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
                     " VALOR, DATA_VENCIMENTO, SEQUENCIAL_ESPECIE_TITULO) VALUES (:p, 4, :t, 2300, 46030, 1)",
                     {{"p", i}, {"t", std::to_string(i) + "-1"}});
      // Ties the title to its invoice; both carry the same number here.
      c->ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
                     " SEQUENCIAL_NOTA_SAIDA) VALUES (:p, :p)",
                     {{"p", i}});
    }
    c->Commit();
    // Taken after the commit so that the image holds the finished rows.
    return c->Image();
  }();
  return imagem;
}

// A private database for one iteration, made current through the global module pointer for as long
// as the object lives.
struct Copia {
  std::unique_ptr<db::Connection> c;
  TDataModule_Library modulo;
  // The initialiser runs before the constructor's body, so it saves the old pointer before the
  // body overwrites it.
  TDataModule_Library* moduloAnterior = DataModule_Library;
  Copia() {
    c = db::Connection::FromImage(Imagem());
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(c.get());
  }
  // Undoes the constructor: the connection is detached while still alive, then the earlier module
  // becomes current again.
  ~Copia() {
    modulo.Database1.DetachHandle();
    DataModule_Library = moduloAnterior;
  }
};

// The job of one run through the layout, kept for the bare side.
std::vector<print::Trabalho>& Trabalhos() {
  static std::vector<print::Trabalho> t;
  return t;
}

void BM_NotaAvulsaSelbra500_Layer(benchmark::State& state) {
  for (auto _ : state) {
    // Restoring the database, creating the application and filling the selection are kept out of
    // the measured time.
    state.PauseTiming();
    auto copia = std::make_unique<Copia>();
    ui::Application* anterior = Application;
    auto app = std::make_unique<ui::Application>();
    Application = app.get();
    // List 0 carries the selected invoices to the print routine, which receives no keys as
    // arguments. It is emptied first because the previous iteration filled it too.
    LimpaClausulaIn(0);
    for (int i = 1; i <= kNotas; ++i) InsereClausulaIn(0, TVariant::Float(i));
    // Has to exist before printing starts, since it collects the jobs that would otherwise go to a
    // printer.
    auto captura = std::make_unique<print::Captura>();
    print::ImpressoraMatricial rd;
    // Failures are noted here and reported at the end, so the teardown below runs in either case.
    std::string erro;
    state.ResumeTiming();
    try {
      ImprimeNotaAvulsaVessaroSelbra(app.get(), &rd);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    state.PauseTiming();
    // The selection must come out as a single job with one page per invoice, 500 in all.
    if (erro.empty() && (captura->Trabalhos().size() != 1u ||
                         captura->Trabalhos()[0].paginas.size() != static_cast<size_t>(kNotas)))
      erro = "not every invoice printed";
    // Reads the database itself to confirm that every invoice moved from G to I.
    if (erro.empty() &&
        copia->c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SITUACAO = 'I'").AsInteger() != kNotas)
      erro = "not every invoice written back";
    // Only the first captured run is kept, and it is copied before the capture is destroyed.
    if (Trabalhos().empty()) Trabalhos() = captura->Trabalhos();
    // The objects are held by pointers so that they can be released here, while the clock is
    // stopped. The globals are put back on the way, ready for the next iteration.
    captura.reset();
    app.reset();
    Application = anterior;
    copia.reset();
    if (!erro.empty()) {
      state.SkipWithError(erro.c_str());
      break;
    }
    state.ResumeTiming();
  }
  state.counters["notas"] = kNotas;
}
BENCHMARK(BM_NotaAvulsaSelbra500_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same texts and fonts at the same places, one page per invoice in one job.
void BM_NotaAvulsaSelbra500_Raw(benchmark::State& state) {
  // The pages come from the layer's benchmark, so this one cannot run alone.
  if (Trabalhos().empty()) {
    state.SkipWithError("the layer's run gave no pages");
    return;
  }
  // The texts are extracted once, before timing, so the loop measures only their placement and
  // printing.
  const auto porPagina = bench::TextosDasPaginas(Trabalhos()[0]);
  print::Captura captura;
  print::ImpressoraMatricial rd;
  // No layout is involved on this side, so the page size, line spacing and default font are set by
  // hand, once for all iterations.
  rd.TamanhoQteLinhas = 96;
  rd.TamanhoQteColunas = 150;
  rd.TamanhoQteLPP = print::TamanhoLPP::Oito;
  rd.FonteTamanhoPadrao = print::FonteTamanho::S20cpp;
  for (auto _ : state) bench::ImprimePaginas(rd, porPagina);
  state.counters["notas"] = kNotas;
}
// Stays after the layer's registration, because benchmarks run in that order and the captured job
// must already be there.
BENCHMARK(BM_NotaAvulsaSelbra500_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
