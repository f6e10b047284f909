// The payable detail's "Modalidade Pagamento" tab of a title with 1 000
// payments (a tenth of them tied to one of its 100 modality rows, every
// twentieth reversed): the rows, their totals and the remainder, which sums
// the payments outside the modalities through the history query, against the
// bare history query of the same title opened once.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "database/Schema.h"
#include "finance/U_Titulo_PagarSql.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"

namespace {

// Measures how long the detail form takes to reload its modality rows, next to one opening of the
// payment history through a query object. Both runs share a database seeded once with a single
// title, its modalities and its payments. The layer run opens the list and the detail before the
// loop, so only AbreModalidades and the count check are timed. The raw run builds its query again
// in every pass, so setting the text and binding are part of its time.
constexpr int kPagamentos = 1000;
// Used as the title's key in the seed rows, in the call that opens the detail and in the raw
// query's parameter, so the three always mean the same title.
constexpr int kTitulo = 1;

struct BaseModalidades {
  BaseModalidades() : c(database::NewTestDatabase()) {
    const double hoje = std::floor(db::NowLocal());
    c->CreateUser("caixa", "pw");
    c->Login("caixa", "pw");
    c->Execute("INSERT INTO TALVO.CONFIG_TALVO (MOEDA_NACIONAL) VALUES ('1')");
    c->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorifico', 1)");
    c->Execute("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL");
    c->Execute("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, ID_PARAMETRO) VALUES (1, 1)");
    c->Execute("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')");
    c->Execute("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata')");
    c->Execute("INSERT INTO TALVO_FIN.ESPECIE_TITULO_USUARIO (SEQUENCIAL_ESPECIE_TITULO, USUARIO) SELECT 1, USER FROM DUAL");
    c->Execute("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_PAGAR) VALUES (1, USER, 1)");
    c->Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO) VALUES (7, 'Fornecedor', 'A')");
    c->Execute("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)"
               " VALUES (341, 'Itaú', 1, 'SISPAG')");
    c->StartTransaction();
    // The title is worth 5000000, while the modalities come to 100 * 1000 = 100000 and the
    // payments to 1000 * 100 = 100000, so a large part stays open.
    c->ExecuteWith(
        "INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,"
        " CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO,"
        " DATA_VENCIMENTO_ORIGINAL, VALOR, USUARIO_CRIACAO, NUMERO_TITULO_BANCO, TIPO_DESCONTO, VALOR_CARTEIRA)"
        " VALUES (:k, 1, 1, 'NF-1', 7, 1, 'D', 1, :h, :v, :v, 5000000, USER, '.', 'P', 0)",
        {{"k", kTitulo}, {"h", hoje - 30}, {"v", hoje + 30}});
    // The 100 here is also the row count the layer run expects and the highest key that the
    // payments below refer to; change them together.
    for (int m = 1; m <= 100; ++m)
      c->ExecuteWith("INSERT INTO TALVO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,"
                     " VALOR, MODALIDADE_PAGAMENTO, CODIGO_BANCO_MODALIDADE) VALUES (:m, :k, 1000, '01', 341)",
                     {{"m", m}, {"k", kTitulo}});
    // Every tenth payment is tied to a modality: payment 10 to row 1, payment 1000 to row 100. The
    // other 900 get a null there. The day runs from hoje - 30, the issue date, to hoje - 1;
    // payment 1000 has 1000 % 30 = 10 and falls on hoje - 20.
    for (int i = 1; i <= kPagamentos; ++i)
      c->ExecuteWith("INSERT INTO TALVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA,"
                     " CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, CODIGO_INDICE, VALOR_COTACAO,"
                     " ID_TITULO_PAGAR_MODALIDADE) VALUES (:i, :k, :d, 1, 100, 100, 1, 1, :m)",
                     {{"i", i}, {"k", kTitulo}, {"d", hoje - 30 + i % 30},
                      {"m", i % 10 == 0 ? db::Value(i / 10) : db::Value()}});
    c->Commit();
    // The module borrows the connection that c owns. Both live in this object, which is never
    // deleted.
    DataModule_Library = &module;
    module.Database1.AttachHandle(c.get());
  }
  std::unique_ptr<db::Connection> c;
  TDataModule_Library module;
};

// The base is built once, but the global is set again on each call, since other benchmarks of this
// directory change it. The raw run reaches the database only through that global.
BaseModalidades& Base() {
  static BaseModalidades* base = new BaseModalidades;  // kept for the run: it would outlive the application
  DataModule_Library = &base->module;
  return *base;
}

void BM_AbaModalidade_Layer(benchmark::State& state) {
  Base();
  ui::Application app;
  TF_Titulo_Pagar* lista = CriaTitulosPagar(&app);
  AbreTituloPagar(*lista, kTitulo);
  TF_Titulo_Pagar_Detalhe& d = *lista->Detalhe;
  // Set before DoShowing so that the form's start-up code already finds the list's query there.
  d.MainTable = &lista->Q_TituloPagar;
  d.DoShowing();
  for (auto _ : state) {
    d.AbreModalidades();
    // One row per modality is expected, however many payments are tied to it.
    if (d.Q_Titulo_Modalidade.RecordCount() != 100) state.SkipWithError("rows missing");
  }
  // Drops any edit still open on the list's query before the form is freed, so nothing of it is
  // saved.
  lista->Q_TituloPagar.Cancel();
  ui::Free(lista);
}
BENCHMARK(BM_AbaModalidade_Layer)->Unit(benchmark::kMillisecond);

void BM_AbaModalidade_Raw(benchmark::State& state) {
  Base();
  for (auto _ : state) {
    db::Query q(&DataModule_Library->Database1);
    // The text goes in first because the parameters are then looked up by name in it.
    q.SQL().SetText(titulo_pagar_sql::kBaixa);
    q.ParamByName("sequencial").SetValue(db::Value(kTitulo));
    // Only the date part is passed, in line with the whole days used in the seed rows.
    q.ParamByName("HOJE").SetAsDate(std::floor(db::NowLocal()));
    q.Open();
    // A lower limit: the history must hold at least the 1000 payments, and further rows are
    // accepted.
    if (q.RecordCount() < kPagamentos) state.SkipWithError("payments missing");
  }
}
BENCHMARK(BM_AbaModalidade_Raw)->Unit(benchmark::kMillisecond);

}  // namespace
