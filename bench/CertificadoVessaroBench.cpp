// A 500-row sanitary certificate through the Vessaro full-certificate layout
// (variant query, each row's batch write-back, item lines, fillers,
// observation and a closing block per page, the job kept instead of printed)
// against placing the same texts, page by page, on the bare page printer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Application.h"
#include "printing/TelaCertificadoInspecao.h"
#include "printing/U_Impressao_Certificado_Sanitario_Vessaro.h"

namespace {

// The layer benchmark restores a prepared database for each iteration, fills the form's queries by
// hand, runs the layout between Abrir and Fechar, and then checks both the captured job and the
// batches written. Its first good job stays in Trabalhos, from which the raw benchmark takes
// texts, positions and fonts before its clock starts. The raw run therefore depends on the layer
// run, and both must use the same page geometry.
constexpr int kLinhas = 500;

// Built on the first call and kept for the whole process. Since each iteration starts from these
// bytes, the batch numbers written by one run are never there for the next.
const std::vector<unsigned char>& Imagem() {
  static const std::vector<unsigned char> imagem = [] {
    auto c = database::NewTestDatabase();
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF)"
             " VALUES (1, 'FRIGORIFICO VESSARO', 'MS', 'CAMPO GRANDE', '1234')",
             "INSERT INTO TALVO.CONFIG_TALVO (CALCULO_FATURAMENTO) VALUES ('METODO_A')",
             "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_DADOS_CERTIFICADO) VALUES (1, 0)",
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (10, 1)",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, NOTA_SAIDA,"
             " DATA_EMISSAO) VALUES (500, 1, 10, 4711, 46000)",
         })
      c->Execute(s);
    c->StartTransaction();
    for (int i = 1; i <= kLinhas; ++i) {
      // The loop builds one chain per i, with the same number as key in each table: product i,
      // invoice item i, order item i, its lot i and the entry batch i. The invoice names order 10,
      // which owns the order items, so a batch can be reached from a report row through its order
      // and product. Leave out one link and the check on written batches fails.
      c->ExecuteWith("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, COMESTIVEL)"
                     " VALUES (:i, :c, :d, 1)",
                     {{"i", i}, {"c", std::to_string(1000 + i)}, {"d", "CORTE BOVINO RESFRIADO " + std::to_string(i)}});
      c->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
                     " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (:i, 500, :i, 12, 250.5)",
                     {{"i", i}});
      c->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)"
                     " VALUES (:i, 10, :i)",
                     {{"i", i}});
      c->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO)"
                     " VALUES (:i, :i)",
                     {{"i", i}});
      // NUMERO_DOCUMENTO is not given here; the run has to fill it, and the check after printing
      // counts on that.
      c->ExecuteWith("INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF)"
                     " VALUES (:i, :i, '1234')",
                     {{"i", i}});
    }
    c->Commit();
    return c->Image();
  }();
  return imagem;
}

// One row per invoice item, with the columns the layout reads.
const char* kSqlRelatorio =
    "SELECT P.DESCRICAO, I.PESO, I.QUANTIDADE, 'CX' NATUREZA_VOLUME, 'ACOUGUE CENTRAL' CONSIGNATARIO,"
    " 'SAO PAULO - SP' DESTINO, '4711' NOTAS, 'CAMPO GRANDE - MS' PONTO_EMBARQUE, E.RAZAO_SOCIAL REMETENTE,"
    " E.RAZAO_SOCIAL EMBARCADOR, 'VESSARO' MARCA, '' ESTABELECIMENTO_ORIGEM, E.SIF, 'ABC1234' PLACAS,"
    " 'L-1' NUMERO_LACRE, 'MANTER REFRIGERADO' OBSERVACAO_CERTIFICADO, N.DATA_EMISSAO, N.SEQUENCIAL_PEDIDO,"
    " I.SEQUENCIAL_PRODUTO"
    "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
    "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
    "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
    " ORDER BY I.ID_ITEM_SAIDA_PRODUTO";

std::vector<print::Trabalho>& Trabalhos() {
  static std::vector<print::Trabalho> t;
  return t;
}

// Each iteration works on a fresh connection and module, as the layout writes to the database and
// a second run over the same rows would prove nothing.
void BM_CertificadoVessaro500_Layer(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto c = db::Connection::FromImage(Imagem());
    TDataModule_Library modulo;
    // Remembered so that the global never points at this stack module once the iteration is over.
    TDataModule_Library* moduloAnterior = DataModule_Library;
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(c.get());
    std::string erro;
    {
      auto tela = std::make_unique<TF_CertificadoInspecao>(nullptr, &modulo.Database1);
      // The company query is replaced by a single constant row, so its text does not depend on the
      // tables.
      tela->Q_Empresa.SQL().SetText("SELECT 'CAMPO GRANDE - MS' CIDADE, 'FRIGORIFICO VESSARO' NOME_EMPRESA FROM DUAL");
      tela->Q_Empresa.Open();
      tela->Q_Verifica_Imprime_Dados.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
      tela->Q_Verifica_Imprime_Dados.Open();
      // The report is opened before the clock starts, so opening this query is not part of the
      // layout's time.
      tela->Q_Relatorio.SQL().SetText(kSqlRelatorio);
      tela->Q_Relatorio.Open();
      // The check below looks for this same 99 in the batches; change both together.
      tela->NumeroDocumento = 99;
      // The layout is called directly, so the page is set by hand: 57 lines of 155 columns. The
      // raw benchmark repeats these four settings and has to be kept equal to them.
      tela->RDprint1.TamanhoQteLinhas = 57;
      tela->RDprint1.TamanhoQteColunas = 155;
      tela->RDprint1.TamanhoQteLPP = print::TamanhoLPP::Oito;
      tela->RDprint1.FonteTamanhoPadrao = print::FonteTamanho::S20cpp;
      auto captura = std::make_unique<print::Captura>();
      state.ResumeTiming();
      try {
        // Opening and closing the job are timed here because the raw loop times them too. If the
        // layout throws, Fechar is skipped and the error is reported after teardown.
        tela->RDprint1.Abrir();
        ImprimeCertificadoSanitarioVessaro(*tela);
        tela->RDprint1.Fechar();
      } catch (const std::exception& e) {
        erro = e.what();
      }
      state.PauseTiming();
      if (erro.empty() && captura->Trabalhos().size() != 1u) erro = "no job";
      // One job is not enough: all 500 batches must carry document 99. A run that wrote 499 would
      // print its pages and still be refused, since its time would leave out part of the work.
      if (erro.empty() &&
          c->QueryValue("SELECT COUNT(*) FROM TALVO_PCP.LOTE_ENTRADA WHERE NUMERO_DOCUMENTO = 99").AsInteger() != kLinhas)
        erro = "not every batch written";
      // Only the first good run is kept, in a static that outlives the capture.
      if (erro.empty() && Trabalhos().empty()) Trabalhos() = captura->Trabalhos();
    }
    // The form is already gone at this point, so none of its queries outlives the handle. The
    // connection itself is released last, when c goes out of scope at the end of the iteration.
    modulo.Database1.DetachHandle();
    DataModule_Library = moduloAnterior;
    if (!erro.empty()) {
      state.SkipWithError(erro.c_str());
      break;
    }
    state.ResumeTiming();
  }
  state.counters["linhas"] = kLinhas;
}
BENCHMARK(BM_CertificadoVessaro500_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same texts and fonts at the same places, page by page, in one job.
void BM_CertificadoVessaro500_Raw(benchmark::State& state) {
  // Happens when a benchmark filter picks this one alone, or when the layer run failed before
  // keeping its job.
  if (Trabalhos().empty()) {
    state.SkipWithError("the layer's run gave no pages");
    return;
  }
  struct Texto {
    int linha, coluna;
    std::string texto;
    print::Fontes fontes;
  };
  std::vector<std::vector<Texto>> porPagina;
  for (const auto& p : Trabalhos()[0].paginas) {
    std::vector<Texto> textos;
    // Lines count from 1 and the end column of a stretch is included.
    for (int l = 1; l <= p.QteLinhas(); ++l)
      for (const print::Trecho& tr : p.Trechos(l)) {
        std::u32string s;
        // A cell with no character becomes a space, which keeps later characters in their columns.
        // A stretch from 10 to 14 holding C, X, nothing, 1, 2 gives "CX 12", placed at column 10.
        // UTF-32 holds one character per cell; the conversion to UTF-8 comes after.
        for (int c = tr.inicio; c <= tr.fim; ++c) s += p.CelulaEm(l, c)->ch ? p.CelulaEm(l, c)->ch : U' ';
        textos.push_back({l, tr.inicio, print::ParaUtf8(s), tr.fontes});
      }
    porPagina.push_back(std::move(textos));
  }
  print::Captura captura;
  print::ImpressoraMatricial rd;
  rd.TamanhoQteLinhas = 57;
  rd.TamanhoQteColunas = 155;
  rd.TamanhoQteLPP = print::TamanhoLPP::Oito;
  rd.FonteTamanhoPadrao = print::FonteTamanho::S20cpp;
  for (auto _ : state) {
    rd.Abrir();
    bool primeira = true;
    for (const auto& textos : porPagina) {
      // The page break goes before each page but the first, so three pages take two breaks and the
      // job does not end on an empty page.
      if (!primeira) rd.Novapagina();
      primeira = false;
      for (const Texto& t : textos) rd.ImpF(t.linha, t.coluna, t.texto, t.fontes);
    }
    rd.Fechar();
  }
  state.counters["linhas"] = kLinhas;
}
BENCHMARK(BM_CertificadoVessaro500_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
