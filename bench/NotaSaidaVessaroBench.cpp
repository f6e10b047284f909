// 500 selected invoices printed through the Vessaro outgoing-invoice layout
// (print query, items, titles, observations, totals, numbering under the lock
// and the write-back of each invoice, jobs kept instead of printed) against
// placing the same texts, page by page, on the bare page printer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "bench/PaginasCapturadas.h"
#include "billing/U_Nota_Faturada.h"
#include "database/Schema.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Application.h"
#include "printing/U_ImpressaoNotaSaidaVessaro.h"

namespace {

// Prints 500 seeded invoices through the form-driven layout, each run on a new connection opened
// from one shared database image, and checks that every invoice gave a job and was marked as
// printed. The layout reaches its data through globals (data module, application, invoice form and
// clause list 0), so the setup has to fill them before the timed call and the teardown has to put
// them back. The jobs of the first run stay in Trabalhos(), from which the bare benchmark takes
// its texts, so it depends on the layer benchmark having run.
constexpr int kNotas = 500;

// The lambda runs once, on the first Copia, and that falls in paused time. The bytes are then
// reused, because printing changes the invoices and each run needs them back in state 'G'.
const std::vector<unsigned char>& Imagem() {
  static const std::vector<unsigned char> imagem = [] {
    auto c = database::NewTestDatabase();
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CODIGO_PAIS, UF, SIF)"
             " VALUES (1, 'FRIGORIFICO TALVO LTDA', 'FRIG', 55, 'MS', '1234')",
             "INSERT INTO TALVO.CONFIG_TALVO (CONTROLA_FORMULARIO, IMPRIME_NOTA_SAIDA, FORMA_FATURAMENTO)"
             " VALUES (0, 'ex_impressao_nota_saida_vessaro', 'R')",
             "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IMPRIME_FRETE_NOTA, PERCENTUAL_BASE)"
             " VALUES (1, 0, 1, 0)",
             "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, OPERACAO)"
             " VALUES (1, 'VENDA', '1', 'NF', 'V')",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, CGC, ENDERECO, CIDADE, UF)"
             " VALUES (100, 'ACOUGUE CENTRAL LTDA', 'J', '12345678000190', 'RUA DAS FLORES', 'SAO PAULO', 'SP')",
             "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, NUMERO_LACRE) VALUES (1, 1, '778899')",
             "INSERT INTO TALVO_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, OBSERVACAO) VALUES (1, 'ICMS DIFERIDO')",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
             " SEQUENCIAL_GRUPO_ICMS) VALUES (1, '1010', 'PICANHA BOVINA', 'KG', 1)",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
             " SEQUENCIAL_GRUPO_ICMS) VALUES (2, '2020', 'FIGADO BOVINO', 'KG', 1)",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 1000)",
         })
      c->Execute(s);
    // Six rows per invoice, 3000 in all, go in under a single transaction.
    c->StartTransaction();
    for (int i = 1; i <= kNotas; ++i) {
      c->ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
                     " SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO) VALUES (:p, 1, :p, 100, 1, 1)",
                     {{"p", i}});
      // The amounts fit together: products 2250 plus freight 50 make the total 2300, which is also
      // the value of the title inserted below.
      c->ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE,"
                     " ESPECIE, SITUACAO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE,"
                     " SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_FRETE, VALOR_TOTAL)"
                     " VALUES (:p, 1, :p, '1', 'NF', 'G', 1, :p, 100, 1, 46000, 2250, 50, 2300)",
                     {{"p", i}});
      // Each item uses its own product (item 1 is product 1, item 2 is product 2), so an invoice
      // has two different lines. Each line is weight 90 times 12.5 = 1125, and 12 percent of that
      // is the 135 of tax. Ids follow i * 10 + item, so invoice 3 has 31 and 32.
      for (int item = 1; item <= 2; ++item)
        c->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
                       " SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, ALIQUOTA_ICMS,"
                       " VALOR_ICMS, BASE_CALCULO_ICMS) VALUES (:id, :p, :prod, 'P', 4, 90, 12.5, 12, 135, 1125)",
                       {{"id", i * 10 + item}, {"p", i}, {"prod", item}});
      // Title numbers are text built from the invoice key: "1-1" up to "500-1".
      c->ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
                     " VALOR, DATA_VENCIMENTO) VALUES (:p, 1, :t, 2300, 46030)",
                     {{"p", i}, {"t", std::to_string(i) + "-1"}});
      // Ties the title to both the order and the invoice; the three share the key i.
      c->ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
                     " SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (:p, :p, :p)",
                     {{"p", i}});
    }
    c->Commit();
    return c->Image();
  }();
  return imagem;
}

// Points the global data module at a private database for the life of the object and puts the
// former pointer back at the end. The module borrows the connection that c owns.
struct Copia {
  std::unique_ptr<db::Connection> c;
  TDataModule_Library modulo;
  TDataModule_Library* moduloAnterior = DataModule_Library;
  Copia() {
    c = db::Connection::FromImage(Imagem());
    // Run on each new connection, since the one that builds the image does not make this call.
    // Company 1 is the company of all the seeded rows, and it is set before the module gets the
    // handle.
    c->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(c.get());
  }
  ~Copia() {
    // The handle is released first, while the connection is still open; the members are destroyed
    // after this body.
    modulo.Database1.DetachHandle();
    DataModule_Library = moduloAnterior;
  }
};

// The jobs of one run through the layout, kept for the bare side.
std::vector<print::Trabalho>& Trabalhos() {
  static std::vector<print::Trabalho> t;
  return t;
}

void BM_NotaSaidaVessaro500_Layer(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto copia = std::make_unique<Copia>();
    ui::Application* anterior = Application;
    auto app = std::make_unique<ui::Application>();
    Application = app.get();
    // Create returns a plain pointer, so this function has to free the form itself.
    auto* tela = ui::Form::Create<TF_Nota_Faturada>(app.get());
    // The layout is given the address of this global pointer, not the form, so the global has to
    // be set before the call.
    F_Nota_Faturada = tela;
    // 1 is the load list that all the seeded orders and invoices belong to.
    tela->MostraRomaneio(1);
    // Emptied first, so that the selection is exactly invoices 1 to 500 with no repeats.
    LimpaClausulaIn(0);
    for (int i = 1; i <= kNotas; ++i) InsereClausulaIn(0, TVariant::Float(i));
    // Takes the jobs for as long as it exists, so it is created before the timed call and read
    // before its reset.
    auto captura = std::make_unique<print::Captura>();
    std::string erro;
    state.ResumeTiming();
    // A std::exception becomes an error text here, which lets the cleanup below restore the
    // globals before the failure is reported.
    try {
      ImprimeNotaSaidaVessaro(&F_Nota_Faturada);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    state.PauseTiming();
    // One job per invoice is expected, so 500 jobs; their page counts are not checked.
    if (erro.empty() && captura->Trabalhos().size() != static_cast<size_t>(kNotas)) erro = "not every invoice printed";
    // All invoices were seeded as 'G', so a count of 500 at 'I' shows that each was written back
    // in this run.
    if (erro.empty() &&
        copia->c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SITUACAO = 'I'").AsInteger() != kNotas)
      erro = "not every invoice written back";
    if (Trabalhos().empty()) Trabalhos() = captura->Trabalhos();
    captura.reset();
    // The form is freed while its application and database still exist, and the global is cleared
    // so that it does not point at freed memory.
    ui::Free(tela);
    F_Nota_Faturada = nullptr;
    app.reset();
    Application = anterior;
    copia.reset();
    // The break is needed because SkipWithError marks the run as failed but lets the loop go on.
    if (!erro.empty()) {
      state.SkipWithError(erro.c_str());
      break;
    }
    state.ResumeTiming();
  }
  state.counters["notas"] = kNotas;
}
// Three fixed iterations: the long setup is paused time, which the library's own choice of a count
// would not see.
BENCHMARK(BM_NotaSaidaVessaro500_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same texts and fonts at the same places, one job per invoice.
void BM_NotaSaidaVessaro500_Raw(benchmark::State& state) {
  // Without the layer's jobs there is nothing to replay, for example when a filter picks this
  // benchmark alone.
  if (Trabalhos().empty()) {
    state.SkipWithError("the layer's run gave no pages");
    return;
  }
  // One job per invoice: the first page of each.
  std::vector<std::vector<bench::TextoCapturado>> porTrabalho;
  // at(0) throws if a job has no page; any further pages of a job are left out of the replay.
  for (const auto& t : Trabalhos()) porTrabalho.push_back(bench::TextosDaPagina(t.paginas.at(0)));
  print::Captura captura;
  print::ImpressoraMatricial rd;
  rd.TamanhoQteLinhas = 86;
  rd.TamanhoQteColunas = 160;
  rd.TamanhoQteLPP = print::TamanhoLPP::Oito;
  rd.FonteTamanhoPadrao = print::FonteTamanho::S20cpp;
  for (auto _ : state) {
    for (const auto& textos : porTrabalho) {
      // The job is opened and closed for each invoice, 500 times per iteration, to match the
      // layer's job count. ImprimePaginas would put them all in one job.
      rd.Abrir();
      bench::ImprimeTextos(rd, textos);
      rd.Fechar();
    }
  }
  state.counters["notas"] = kNotas;
}
BENCHMARK(BM_NotaSaidaVessaro500_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
