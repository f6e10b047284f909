// A 500-item sanitary certificate of an invoice through the Vessaro layout of
// the certificate and guide dialog (the report rows of the invoice, the
// layout's page, its item lines, fillers, observation and closing blocks; the
// job kept instead of printed), reached by its routine name as the export
// reaches it, against the same texts on the bare page printer.
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bench/PaginasCapturadas.h"
#include "database/Schema.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/print/ImpressoraMatricial.h"
#include "printing/FormaVessaroAvulsa.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

// Imagem builds the database once and keeps it as bytes; each layer iteration opens its own
// connection from them and points the global DataModule_Library at its own module while it prints.
// The first good run leaves its job in Trabalhos, and the raw benchmark replays the texts and
// geometry found there, so the layer benchmark has to run first. Set-up, checks and teardown of
// the layer run stay outside the clock.
constexpr int kItens = 500;
constexpr const char* kRotina = "ImprimeCertificadoAvulsoVessaro";
constexpr const char* kExportacao = "ex_impressao_certificado_sanitario_vessaro";

// The lambda runs on the first call alone, so the 1000 inserts of the loop are paid for once;
// later calls return the same bytes.
const std::vector<unsigned char>& Imagem() {
  static const std::vector<unsigned char> imagem = [] {
    auto c = database::NewTestDatabase();
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF)"
             " VALUES (1, 'FRIGORIFICO VESSARO', 'MS', 'CAMPO GRANDE', '1234')",
             "INSERT INTO TALVO.CONFIG_TALVO (CALCULO_FATURAMENTO) VALUES ('METODO_A')",
             "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_DADOS_CERTIFICADO) VALUES (1, 0)",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF, ENDERECO, NUMERO)"
             " VALUES (7, 'ACOUGUE CENTRAL', 'SAO PAULO', 'SP', 'RUA A', '10')",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO,"
             " CODIGO_CLIENTE, DATA_EMISSAO) VALUES (500, 1, 4711, 'I', 7, 46000)",
         })
      c->Execute(s);
    c->StartTransaction();
    for (int i = 1; i <= kItens; ++i) {
      // Product and item are paired by code: both inserts use 1000 + i, so item 1 carries 1001 and
      // item 500 carries 1500. Change the expression in both or the items lose their products.
      c->ExecuteWith("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ESPECIE_VOLUMES,"
                     " COMESTIVEL) VALUES (:i, :c, :d, 'CAIXAS', 1)",
                     {{"i", i}, {"c", std::to_string(1000 + i)}, {"d", "CORTE BOVINO RESFRIADO " + std::to_string(i)}});
      c->ExecuteWith("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,"
                     " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO)"
                     " VALUES (:i, 500, :c, :d, 'KG', 12, 250.5)",
                     {{"i", i}, {"c", std::to_string(1000 + i)}, {"d", "CORTE BOVINO RESFRIADO " + std::to_string(i)}});
    }
    c->Commit();
    return c->Image();
  }();
  return imagem;
}

void Exporta(void* a) { ImprimeLayout(kRotina, TipoImpressao::CertificadoSanitario, a); }
const ExportacaoImpressao kExportacoes[] = {
    {kExportacao, TipoImpressao::CertificadoSanitario, kRotina, &Exporta, nullptr}};

std::vector<print::Trabalho>& Trabalhos() {
  static std::vector<print::Trabalho> t;
  return t;
}

void BM_CertificadoAvulsoVessaro500_Layer(benchmark::State& state) {
  RegistraLayoutsCertificadoGuiaVessaroAvulso();
  RegistraExportacoesImpressao(kExportacoes, std::size(kExportacoes));
  for (auto _ : state) {
    state.PauseTiming();
    auto c = db::Connection::FromImage(Imagem());
    TDataModule_Library modulo;
    // The module lives on the stack, so the former pointer is kept and put back before the module
    // goes out of scope.
    TDataModule_Library* moduloAnterior = DataModule_Library;
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(c.get());
    std::string erro;
    {
      // The inner block destroys the form and the capture while the connection is still attached
      // to the module.
      std::unique_ptr<TF_Rel_Nota_Avulsa_Certificado_Inspecao> f(ui::Form::Create<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(
          nullptr, DocumentoCertificado{1, 500, "CAMPO GRANDE - MS", "FRIGORIFICO VESSARO"}));
      f->FormShow(nullptr);
      // Set after FormShow, so nothing that handler does to the memo can replace the text.
      f->Memo1->SetText("MANTER REFRIGERADO A 4 GRAUS");
      auto captura = std::make_unique<print::Captura>();
      state.ResumeTiming();
      try {
        // The callback passes the address of the global F_Rel_Nota_Avulsa_Certificado_Inspecao,
        // not the local f. An exception is only noted here, so that the teardown below still runs
        // before the benchmark is skipped.
        f->ImprimeLayoutNomeado(1, kExportacao, false, [] {
          Exporta(&F_Rel_Nota_Avulsa_Certificado_Inspecao);
          return true;
        });
      } catch (const std::exception& e) {
        erro = e.what();
      }
      state.PauseTiming();
      if (erro.empty() && captura->Trabalhos().size() != 1u) erro = "no job";
      // Kept from the first good run only; the static outlives captura, which ends with this
      // block.
      if (erro.empty() && Trabalhos().empty()) Trabalhos() = captura->Trabalhos();
    }
    modulo.Database1.DetachHandle();
    DataModule_Library = moduloAnterior;
    if (!erro.empty()) {
      state.SkipWithError(erro.c_str());
      break;
    }
    // The next round opens with PauseTiming, which needs a running timer.
    state.ResumeTiming();
  }
  // Reached after a break too, so a failed run also takes its export out of the registry.
  RemoveExportacaoImpressao(kExportacao);
  state.counters["itens"] = kItens;
}
// Benchmarks run in the order they are registered, so this one must stay above the raw one that
// reads its pages.
BENCHMARK(BM_CertificadoAvulsoVessaro500_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same texts and fonts at the same places, page by page, in one job.
void BM_CertificadoAvulsoVessaro500_Raw(benchmark::State& state) {
  if (Trabalhos().empty()) {
    state.SkipWithError("skipped: the layout's run gave no pages");
    return;
  }
  const auto paginas = bench::TextosDasPaginas(Trabalhos()[0]);
  // Line count, columns, pitch and font come from the captured job, so the raw printer follows the
  // layout if its page changes.
  const print::Geometria& g = Trabalhos()[0].geometria;
  print::Captura captura;
  print::ImpressoraMatricial rd;
  rd.TamanhoQteLinhas = g.linhas;
  rd.TamanhoQteColunas = g.colunas;
  rd.TamanhoQteLPP = g.lpp;
  rd.FonteTamanhoPadrao = g.padrao;
  for (auto _ : state) bench::ImprimePaginas(rd, paginas);
  state.counters["itens"] = kItens;
}
BENCHMARK(BM_CertificadoAvulsoVessaro500_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
