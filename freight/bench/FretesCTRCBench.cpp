// The freight-bill list over 20 000 bills: the list's query (parties, towns, nature, carrier,
// driver, vehicle and the invoice carried, wrapped in its outer select) opened by the state
// boxes and the period, every bill and the pending ones only, against the bare SELECT of the
// bill table read through the same session.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "freight/U_Fretes_CTRC.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/bench/RoundTripCounters.h"
#include "platform/ui/Application.h"

namespace {

// Both the size of the inserted set and the count the benchmarks expect; the pending share is
// kFretes / 3, which integer division makes 6666, exactly the multiples of 3 from 1 to 20000.
constexpr int kFretes = 20000;

std::unique_ptr<db::Connection> BaseFretes(double hoje) {
  auto c = database::NewTestDatabase();
  c->CreateUser("faturista", "pw");
  c->Login("faturista", "pw");
  c->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF) VALUES (1, 'Frigorifico', "
             "'Campo Grande', 'MS')");
  // USER is evaluated in this session, so the row ties company 1 to the user logged in above; run
  // before Login, it would not name that user.
  c->Execute("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL");
  c->Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (1, 1, 'Frete')");
  c->Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, FORNECEDOR_FRETE, UTILIZA_CTE) VALUES (1, 1, 0)");
  for (int i = 1; i <= 4; ++i)
    c->ExecuteWith("INSERT INTO TALVO_PEC.NATUREZA_CARGA (ID_NATUREZA_CARGA, DESCRICAO) VALUES (:i, 'Natureza ' || :i)",
                   {{"i", i}});
  for (int i = 1; i <= 50; ++i)
    c->ExecuteWith("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (:i, 'Cidade ' || :i, 'MS')", {{"i", i}});
  for (int i = 1; i <= 300; ++i)
    c->ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ENDERECO, NUMERO, CIDADE, UF)"
                   " VALUES (:i, 'Entidade ' || :i, '0741236500' || :i, 'Rua A', '10', 'Cidade', 'MS')",
                   {{"i", i}});
  // A third of the bills pending, a third printed, a third cancelled, over 200 days.
  c->StartTransaction();
  // The remainders keep each key inside the rows inserted above: recipients run from 2 to 300,
  // never the sender 1, delivery towns from 1 to 50 and natures from 1 to 4. Bill 300 gets
  // recipient 3, town 1, nature 1, a date 100 days back and situation P.
  for (int i = 1; i <= kFretes; ++i)
    c->ExecuteWith("INSERT INTO TALVO_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE, DATA_EMISSAO,"
                   " SITUACAO, SITUACAO_CTE, LIBERADO, QUEMPAGA, ID_ENTIDADE_REMETENTE, ID_ENTIDADE_DESTINATARIO,"
                   " ID_CIDADE_COLETA, ID_CIDADE_ENTREGA, ID_NATUREZA_CARGA, PESO_FRETE, VALOR_SUBTOTAL, VALOR_TOTAL,"
                   " BASE_CALCULO, OBSERVACAO) VALUES (:i, 1, :i, 'U', :d, :s, 'D', 0, MOD(:i, 2), 1,"
                   " MOD(:i, 299) + 2, 1, MOD(:i, 50) + 1, MOD(:i, 4) + 1, 1000 + MOD(:i, 9000), 500 + :i * 0.01,"
                   " 500 + :i * 0.01, 500 + :i * 0.01, 'MERCADORIA REFRIGERADA')",
                   {{"i", i}, {"d", hoje - (i % 200)}, {"s", i % 3 == 0 ? "P" : i % 3 == 1 ? "I" : "C"}});
  c->Commit();
  return c;
}

// Ties the connection to the global data module through which the form finds its database. The
// connection is declared before the module, so it is destroyed after it, and the destructor
// detaches the handle before either goes.
struct Sessao {
  explicit Sessao(double hoje) : c(BaseFretes(hoje)) {
    DataModule_Library = &module;
    module.Database1.AttachHandle(c.get());
  }
  ~Sessao() {
    module.Database1.DetachHandle();
    DataModule_Library = nullptr;
  }
  std::unique_ptr<db::Connection> c;
  TDataModule_Library module;
};

// One base for the run, never freed (it would outlive the application).
Sessao& Base() {
  // Built on the first call only, so the 20000 inserts are paid once, outside the timed loops,
  // whichever benchmark runs first.
  static auto* base = new Sessao(std::floor(db::NowLocal()));
  // Set again on each call, so the global points to this module even if it was changed since the
  // first call.
  DataModule_Library = &base->module;
  return *base;
}

// The list of company 1 over the whole period with the boxes given.
TF_Fretes_CTRC* Lista(ui::Application& app, bool todas) {
  auto* l = app.CreateForm<TF_Fretes_CTRC>();
  l->cbEmpresa->SetItems({"(01) Frigorifico"});
  l->cbEmpresa->SetItemObject(0, 1);
  l->cbEmpresa->SetItemIndex(0);
  const double hoje = std::floor(db::NowLocal());
  // The bills go back at most 199 days, so this period leaves none out and the boxes alone decide
  // the count.
  l->edtDataInicial->SetDate(hoje - 365);
  l->edtDataFinal->SetDate(hoje);
  l->cbPendentes->SetChecked(true);
  l->cbImpressos->SetChecked(todas);
  l->cbCancelados->SetChecked(todas);
  l->LeParametros();
  return l;
}

// Reads every column of every row, since stepping alone would leave the values unread;
// DoNotOptimize keeps the compiler from dropping the reads. Too many rows fail the run as well as
// too few.
void Percorre(db::Statement& st, int esperadas, benchmark::State& state) {
  int n = 0;
  while (st.Step()) {
    for (int i = 0; i < st.ColumnCount(); ++i) benchmark::DoNotOptimize(st.Column(i));
    ++n;
  }
  if (n != esperadas) state.SkipWithError("bills missing");
}

void BM_ListaFretes_Layer(benchmark::State& state) {
  Sessao& s = Base();
  ui::Application app;
  TF_Fretes_CTRC* l = Lista(app, true);
  // Created after the form is built and its parameters are read, so the counters start with the
  // list's own queries.
  db::bench::RoundTripCounters idas(*s.c);
  for (auto _ : state) {
    l->FiltrarTipo();
    if (l->Q_Fretes.RecordCount() != kFretes) state.SkipWithError("the list lost bills");
  }
  idas.Report(state);
  // The form is freed while app, declared before it, is still alive.
  ui::Free(l);
}
BENCHMARK(BM_ListaFretes_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListaFretes_Raw(benchmark::State& state) {
  Sessao& s = Base();
  for (auto _ : state) {
    // Prepared inside the loop, so each pass pays for preparing, running and reading the
    // statement.
    db::Statement st = s.c->Prepare("SELECT * FROM TALVO_PEC.FRETE_CTRC");
    Percorre(st, kFretes, state);
  }
}
BENCHMARK(BM_ListaFretes_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

// The clerk's usual view: the pending bills only.
void BM_ListaFretesPendentes_Layer(benchmark::State& state) {
  Sessao& s = Base();
  ui::Application app;
  TF_Fretes_CTRC* l = Lista(app, false);
  db::bench::RoundTripCounters idas(*s.c);
  for (auto _ : state) {
    l->FiltrarTipo();
    // With todas false only situation P passes: 6666 bills, the same number the bare SELECT below
    // must return.
    if (l->Q_Fretes.RecordCount() != kFretes / 3) state.SkipWithError("the list lost bills");
  }
  idas.Report(state);
  ui::Free(l);
}
BENCHMARK(BM_ListaFretesPendentes_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListaFretesPendentes_Raw(benchmark::State& state) {
  Sessao& s = Base();
  for (auto _ : state) {
    db::Statement st = s.c->Prepare("SELECT * FROM TALVO_PEC.FRETE_CTRC WHERE SITUACAO = :s");
    st.Bind("s", db::Value("P"));
    Percorre(st, kFretes / 3, state);
  }
}
BENCHMARK(BM_ListaFretesPendentes_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
