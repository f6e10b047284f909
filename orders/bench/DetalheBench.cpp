// Opening a 200-item order in the order detail (show, items, credit figures)
// against the bare statements the opening reads, stepped on the same
// connection.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheSql.h"
#include "platform/db/bench/RoundTripCounters.h"
#include "platform/ui/Application.h"

namespace {

// Times how long the order detail takes to open on an order of 200 items, beside the plain
// statements for the same data. This fixture fills one database with a single order and is built
// once through Dados; the timed loops leave it unchanged, so every run can share it. The Layer run
// puts the list's current order in edit mode, calls the detail's show handler and cancels again.
// The Raw run steps four statements and one single-value query through Passo. Nearly all keys are
// 1, which is why the Raw parameters are plain ones.
struct Pedido {
  std::unique_ptr<db::Connection> c = database::NewTestDatabase();
  double hoje = 0;
  Pedido() {
    c->CreateUser("BENCH", "pw");
    c->Login("BENCH", "pw");
    hoje = c->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat();
    // Master data first, since the order inserted afterwards refers to it by key. The user BENCH
    // is tied to company 1 and to an employee row with VISUALIZAR_PEDIDOS set.
    for (const char* s : {
             "BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;",
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO')",
             "INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) VALUES ('BENCH', 1)",
             "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE) VALUES (1, 'R')",
             "INSERT INTO TALVO.CONFIG_TALVO (CODIGO_PAIS_EMPRESA) VALUES (1058)",
             "INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, VISUALIZAR_PEDIDOS) VALUES (1, 'BENCH', 1)",
             "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE) VALUES (1, 'CLIENTE', 1)",
             "INSERT INTO TALVO_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_SITUACAO, DESCRICAO) "
             "VALUES (1, 1, 'LIBERADO')",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, SEQUENCIAL_SITUACAO_CLIENTE, "
             "LIMITE_CREDITO, LIMITE_PEDIDO) VALUES (1, 1, 'CLIENTE', 1, 100000, 50000)",
             "INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (1, 1)",
             "INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO) VALUES (1, 1, 'T')",
             "INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
             "DESCRICAO) VALUES (1, '30', 'C')",
             "INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES (1, 1, 30)",
             "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (1, 'V')",
             "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'B')",
             "INSERT INTO TALVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'R')",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, "
             "PESO_LIQUIDO) VALUES (1, '1', 'P', 'KG', 1)"})
      c->Execute(s);
    c->StartTransaction();
    c->ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                   "DATA_EMISSAO, SITUACAO, FECHADO, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, "
                   "SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, "
                   "SEQUENCIAL_TABELA_PRECO) VALUES (1, 1, 1, 1, :d, 'E', 0, 1, 1, 1, 1, 1, 1)",
                   {{"d", db::Value(hoje)}});
    // All 200 items share product 1 and differ only in their key. The Layer run checks for the
    // same literal 200, so the two must change together.
    for (int i = 1; i <= 200; ++i)
      c->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                     "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (:i, 1, 1, 10, 2.5, 'P')",
                     {{"i", db::Value(i)}});
    c->Commit();
  }
};

// A function-local static, so the first benchmark to run pays for the set-up before its timed
// loop, and later calls reuse the same order.
Pedido& Dados() {
  static Pedido p;
  return p;
}

// TALVO_BENCH_TRACE=1: the statements of one opening on stderr, grouped by
// their first line with how often each ran and the time until the next
// statement began (the statement and the screen's work after it), to see
// which ones run per item and where the opening's time goes.
void MostraUmaAbertura(TF_DigitacaoPedido& f, TF_DigitacaoPedidoDetalhe& d, db::Connection& c) {
  using Relogio = std::chrono::steady_clock;
  // Keyed by a statement's first line; the pair holds how often it ran and its summed
  // milliseconds.
  std::map<std::string, std::pair<int, double>> vezes;
  // Empty until the first statement arrives, so the time before it gathers under the empty key,
  // with a count of 0.
  std::string anterior;
  Relogio::time_point desde = Relogio::now();
  const Relogio::time_point inicio = desde;
  int n = 0;
  // Charges the time since the last mark to the statement that was running, then moves the mark.
  // If A begins at 0 ms and B at 3 ms, the call made when B begins adds 3 ms to A.
  auto fecha = [&](Relogio::time_point agora) {
    vezes[anterior].second += std::chrono::duration<double, std::milli>(agora - desde).count();
    desde = agora;
  };
  c.Trace = [&](std::string_view sql) {
    ++n;
    // Must run before anterior is replaced, or the elapsed time would go to the statement just
    // starting.
    fecha(Relogio::now());
    // For a one-line statement find returns npos, and the minimum then caps the key at 120
    // characters. Statements with the same first line are counted as one.
    anterior = std::string(sql.substr(0, std::min<size_t>(sql.find('\n'), 120)));
    ++vezes[anterior].first;
  };
  f.MainTable.Edit();
  d.FormShow(&d);
  f.MainTable.Cancel();
  // The hook captures this function's locals by reference, so it has to be removed before they go
  // out of scope. The call after it books the remaining time on the last statement.
  c.Trace = nullptr;
  fecha(Relogio::now());
  for (const auto& [linha, k] : vezes)
    fprintf(stderr, "  %4d x %7.2f ms  %s\n", k.first, k.second, linha.empty() ? "(before the first)" : linha.c_str());
  fprintf(stderr, "%d statements for one opening, %.2f ms\n", n,
          std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count());
}

void BM_AbreDetalhePedido_Layer(benchmark::State& state) {
  Pedido& p = Dados();
  TDataModule_Library module;
  // The global is set before the forms are created and reset only after they are freed, because
  // module is a local of this function.
  DataModule_Library = &module;
  module.Database1.AttachHandle(p.c.get());
  ui::Application app;
  auto* f = app.CreateForm<TF_DigitacaoPedido>();
  // Runs the list's search, so that MainTable has the order as its current row for the Edit calls
  // below.
  f->B_Localiza->Click();
  auto* d = ui::Form::Create<TF_DigitacaoPedidoDetalhe>(f);
  // The detail works on the list's own query and does not own it; f must therefore outlive d.
  d->MainTable = &f->MainTable;
  static bool mostrado = false;  // once, not for every run the library makes
  // Only the presence of the variable is tested, so any value switches the trace on. The traced
  // opening runs before the counters are created.
  if (getenv("TALVO_BENCH_TRACE") && !mostrado) {
    mostrado = true;
    MostraUmaAbertura(*f, *d, *p.c);
  }
  db::bench::RoundTripCounters idas(*p.c);
  for (auto _ : state) {
    // Edit and Cancel frame each opening: the cancel takes the query out of edit mode without
    // saving, so the next pass starts from the same state.
    f->MainTable.Edit();
    d->FormShow(d);
    // Taken before the cancel, while the detail still shows the order. It proves that both the
    // items and the credit query were really opened.
    const bool inteiro = d->Q_Item_Pedido.RecordCount() == 200 && d->Q_Credito_Cliente.Active();
    f->MainTable.Cancel();
    if (!inteiro) {
      state.SkipWithError("the order did not open whole");
      break;
    }
  }
  idas.Report(state);
  // The detail goes first, as the list form is its owner, and both go before the connection is
  // detached.
  ui::Free(d);
  ui::Free(f);
  module.Database1.DetachHandle();
  DataModule_Library = nullptr;
}

// Runs one statement to its last row and touches every column, so that the fetch cost is counted
// in full.
void Passo(db::Connection& c, const char* sql, const db::Params& p) {
  auto st = c.Prepare(sql);
  st.BindAll(p);
  while (st.Step())
    for (int i = 0; i < st.ColumnCount(); ++i) benchmark::DoNotOptimize(st.Column(i));
}

void BM_AbreDetalhePedido_Raw(benchmark::State& state) {
  Pedido& p = Dados();
  const db::Params pedido = {{"SEQUENCIAL_PEDIDO", db::Value(1)}, {"V_INDICE_DOLAR", db::Value()}};
  const db::Params cliente = {{"CODIGO_ENTIDADE", db::Value(1)}, {"CODIGO_EMPRESA", db::Value(1)}};
  const db::Params vencimentos = {{"data_entrega", db::Value()},
                                  {"sequencial_condicao_pagamento", db::Value(1)},
                                  {"codigo_empresa", db::Value(1)}};
  // Not const like the other sets: every pass adds the due dates to it and takes them off again.
  db::Params credito = {{"CODIGO_CLIENTE", db::Value(1)}, {"sequencial_categoria_pedido", db::Value(1)}};
  for (auto _ : state) {
    Passo(*p.c, pedido_detalhe_sql::kCliente, cliente);
    // The due dates come from a query of their own and are an input of the credit statement, which
    // is why it runs first.
    credito.push_back({"vencimentos", p.c->QueryValue(pedido_detalhe_sql::kVencimentos, vencimentos)});
    Passo(*p.c, pedido_detalhe_sql::kCreditoCliente, credito);
    // Without this the second pass would carry two entries named vencimentos, and the list would
    // grow with every pass.
    credito.pop_back();
    Passo(*p.c, pedido_detalhe_sql::kItemPedido, pedido);
    Passo(*p.c, pedido_detalhe_sql::kPeso, pedido);
  }
}

}  // namespace

BENCHMARK(BM_AbreDetalhePedido_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbreDetalhePedido_Raw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Set before QApplication exists, since the platform is chosen in its constructor; the 0 leaves
  // a value from the environment in place.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
