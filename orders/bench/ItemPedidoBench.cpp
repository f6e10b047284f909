// Saving 200 items of an order through the order detail's item save (the
// checks, the price list of TALVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO, the
// write and its refreshes) against bare inserts of the same rows, each run in a
// transaction that is rolled back.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/bench/RoundTripCounters.h"
#include "platform/ui/Application.h"

namespace {

constexpr int kItens = 200;

struct Pedido {
  std::unique_ptr<db::Connection> c = database::NewTestDatabase();
  Pedido() {
    c->CreateUser("BENCH", "pw");
    c->Login("BENCH", "pw");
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
             "LIMITE_CREDITO, LIMITE_PEDIDO) VALUES (1, 1, 'CLIENTE', 1, 100000000, 100000000)",
             "INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (1, 1)",
             "INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, TIPO_PRECO) "
             "VALUES (1, 1, 'T', 'UN')",
             "INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
             "DESCRICAO) VALUES (1, '30', 'C')",
             "INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, DIAS) VALUES (1, 1, 30)",
             "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (1, 'V')",
             "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'B')",
             "INSERT INTO TALVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'R')",
             "INSERT INTO TALVO_VEN.LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO) VALUES (1, 1, 'L')",
             "INSERT INTO TALVO_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA_REPRESENTANTE, CODIGO_REPRESENTANTE, SEQUENCIAL_LINHA) "
             "VALUES (1, 1, 1)",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, "
             "PESO_LIQUIDO, SEQUENCIAL_LINHA) VALUES (1, '1', 'P', 'KG', 1, 1)",
             "INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
             "SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO, PRECO_MAXIMO) VALUES (1, 1, 1, 1, 2.5, 2, 3)",
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
             "DATA_EMISSAO, SITUACAO, FECHADO, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, "
             "SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_TABELA_PRECO) "
             "VALUES (1, 1, 1, 1, TRUNC(SYSDATE), 'E', 0, 1, 1, 1, 1, 1, 1)"})
      c->Execute(s);
  }
};

Pedido& Dados() {
  static Pedido p;
  return p;
}

// One item as the item detail leaves it before its save.
void NovoItem(TF_DigitacaoPedidoDetalhe& d) {
  db::Query& q = d.Q_Item_Pedido;
  q.Append();
  q.FieldByName("CODIGO_PRODUTO").SetAsString("1");
  q.FieldByName("NOME").SetAsString("P");
  q.FieldByName("SEQUENCIAL_PRODUTO").SetAsFloat(1);
  q.FieldByName("QUANTIDADE").SetAsFloat(10);
  q.FieldByName("VALOR_UNITARIO").SetAsFloat(2.5);
  q.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("P");
  q.FieldByName("MODO_EMBARQUE").SetAsString("B");
  q.FieldByName("VALOR_TOTAL").SetAsFloat(25);
}

// TALVO_BENCH_TRACE=N: the statements of a saved item (its new row, then its
// save) on stderr, the first line of each with the time until the next one
// began (the statement and the screen's work after it) and the round trips
// until then (the statement's own and the layer's), averaged over N items
// saved one after another (1 when N is no number), to see where a save's
// statements and time go.
void MostraItens(TF_DigitacaoPedidoDetalhe& d, db::Connection& c, int itens) {
  using Relogio = std::chrono::steady_clock;
  d.Q_Item_Pedido.GetDatabase()->StartTransaction();
  NovoItem(d);  // the first item also opens what the later ones keep open
  d.Q_Item_Pedido.Post();
  struct Passo {
    std::string linha;
    double ms = 0;
    uint64_t idas = 0;  // the round trips until the next statement, summed
  };
  std::vector<Passo> passos;  // per statement of a save
  size_t n = 0;
  Relogio::time_point desde = Relogio::now();
  uint64_t idasDesde = c.RoundTrips();
  auto mostra = [&] {
    const Relogio::time_point agora = Relogio::now();
    if (n > 0) {
      passos[n - 1].ms += std::chrono::duration<double, std::milli>(agora - desde).count();
      passos[n - 1].idas += c.RoundTrips() - idasDesde;
    }
    desde = agora;
    idasDesde = c.RoundTrips();
  };
  c.Trace = [&](std::string_view sql) {
    mostra();
    if (++n > passos.size()) passos.push_back({std::string(sql.substr(0, std::min<size_t>(sql.find('\n'), 130)))});
  };
  const Relogio::time_point inicio = Relogio::now();
  for (int i = 0; i < itens; ++i) {
    n = 0;
    desde = Relogio::now();
    idasDesde = c.RoundTrips();
    NovoItem(d);
    d.Q_Item_Pedido.Post();
    mostra();
  }
  c.Trace = nullptr;
  const double total = std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count();
  fprintf(stderr, "a saved item's statements, mean of %d items:\n", itens);
  for (size_t i = 0; i < passos.size(); ++i)
    fprintf(stderr, "  %3zu %6.3f ms %4.1f  %s\n", i + 1, passos[i].ms / itens,
            static_cast<double>(passos[i].idas) / itens, passos[i].linha.c_str());
  fprintf(stderr, "%zu statements per saved item, %.3f ms\n", passos.size(), total / itens);
  d.Q_Item_Pedido.GetDatabase()->Rollback();
  d.ReabreItens();
}

void BM_GravaItens_Layer(benchmark::State& state) {
  Pedido& p = Dados();
  TDataModule_Library module;
  DataModule_Library = &module;
  module.Database1.AttachHandle(p.c.get());
  ui::Application app;
  auto* f = app.CreateForm<TF_DigitacaoPedido>();
  f->B_Localiza->Click();
  auto* d = ui::Form::Create<TF_DigitacaoPedidoDetalhe>(f);
  d->MainTable = &f->MainTable;
  f->MainTable.Edit();
  d->FormShow(d);
  static bool mostrado = false;  // once, not for every run the library makes
  if (getenv("TALVO_BENCH_TRACE") && !mostrado) {
    mostrado = true;
    MostraItens(*d, *p.c, std::max(1, atoi(getenv("TALVO_BENCH_TRACE"))));
  }
  db::bench::RoundTripCounters idas(*p.c);
  // Statements and round trips of the items' new rows and saves alone, without
  // the refresh after each run: the cost per saved item
  // (57 statements on the embedded database before the save stopped re-reading
  // the client row, the credit-request permission and the pending orders).
  uint64_t instrucoes = 0, idasItens = 0;
  for (auto _ : state) {
    module.Database1.StartTransaction();
    const uint64_t instrucoes0 = p.c->StatementCount(), idas0 = p.c->RoundTrips();
    for (int i = 0; i < kItens; ++i) {
      NovoItem(*d);
      d->Q_Item_Pedido.Post();
    }
    instrucoes += p.c->StatementCount() - instrucoes0;
    idasItens += p.c->RoundTrips() - idas0;
    module.Database1.Rollback();
    if (d->Q_Item_Pedido.RecordCount() != kItens) state.SkipWithError("the items were not saved");
    d->ReabreItens();
  }
  idas.Report(state);  // per 200 items, with the refresh after each run
  const double itens = static_cast<double>(state.iterations()) * kItens;
  state.counters["statements_per_item"] = static_cast<double>(instrucoes) / itens;
  state.counters["round_trips_per_item"] = static_cast<double>(idasItens) / itens;
  f->MainTable.Cancel();
  ui::Free(d);
  ui::Free(f);
  module.Database1.DetachHandle();
  DataModule_Library = nullptr;
}

void BM_GravaItens_Raw(benchmark::State& state) {
  Pedido& p = Dados();
  for (auto _ : state) {
    p.c->StartTransaction();
    for (int i = 1; i <= kItens; ++i)
      p.c->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                       "QUANTIDADE, QUANTIDADE_ORIGINAL, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE) "
                       "VALUES (:i, 1, 1, 10, 10, 2.5, 'P', 'B')",
                       {{"i", db::Value(1000000 + i)}});
    p.c->Rollback();
  }
}

}  // namespace

BENCHMARK(BM_GravaItens_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GravaItens_Raw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
