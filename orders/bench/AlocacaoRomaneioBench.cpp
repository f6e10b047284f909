// Building a load list over 2 000 closed orders of 5 items: the allocation screen's order list
// (values, minimum order, marchant count and weight of every order) against the bare statement of
// the same orders and their items' sum; tying 500 of them to a new load list, numbered, in one
// transaction, against the bare updates.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <vector>

#include "database/Schema.h"
#include "orders/AlocacaoRomaneio.h"
#include "platform/db/Query.h"

namespace {

// Times two pairs of runs over one shared test database: listing the open orders, and tying a
// batch of them to a new load list. In each pair the Layer run goes through the program's own code
// and the Raw run steps plain SQL on the same connection. The list runs only read, while the tying
// runs commit, so Solta has to undo their work before the next pass. The list runs count on
// finding all the orders untied.
constexpr int kPedidos = 2000;
constexpr int kItens = 5;
// Orders 1 to kLote are the ones tied, so this must not exceed kPedidos.
constexpr int kLote = 500;

struct Empresa {
  std::unique_ptr<db::Connection> c = database::NewTestDatabase();
  double hoje = 0;
  Empresa() {
    c->CreateUser("BENCH", "pw");
    c->Login("BENCH", "pw");
    // Rows go in before the rows that name them: entities 1 and 90 come before the client and the
    // representative that carry their ID_ENTIDADE. The orders below reuse these keys.
    for (const char* s :
         {"BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;",
          "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO')",
          "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_ORDEM_ENTREGA) VALUES (1, 0)",
          "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE) VALUES (1, 'CLIENTE', 1)",
          "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE) VALUES (90, 'VENDEDOR', 90)",
          "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (1, 1, 'CLIENTE')",
          "INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (90, 90, 'V')",
          "INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO) VALUES (1, 1, 'T')",
          "INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
          "DESCRICAO) VALUES (1, '30', '30')",
          "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (1, 'VENDA')",
          "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'B', 'CO')",
          "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_BRUTO) "
          "VALUES (1, '1', 'P', 2)"})
      c->Execute(s);
    // Midnight of the current day, read once. The orders are issued on this value and the list is
    // filtered by it, so a run that passes midnight still finds them.
    hoje = c->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat();
    // One transaction spans all 12 000 inserts (2 000 orders and 10 000 items), which leaves a
    // single commit.
    c->StartTransaction();
    for (int p = 1; p <= kPedidos; ++p) {
      c->ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                     "DATA_EMISSAO, SITUACAO, FECHADO, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, "
                     "SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, "
                     "SEQUENCIAL_TABELA_PRECO, SITUACAO_SINTEGRA) VALUES (:p, 1, :p, 1, :d, 'A', 1, 1, 1, 1, 90, 1, 1, 'H')",
                     {{"p", db::Value(p)}, {"d", db::Value(hoje)}});
      // The key p * kItens + i stays unique because i is below kItens: order 1 takes 5 to 9, order
      // 2 takes 10 to 14. Each item is worth 10 x 5 = 50, so an order totals 250.
      for (int i = 0; i < kItens; ++i)
        c->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                       "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (:i, :p, 1, 10, 5, 'P')",
                       {{"i", db::Value(p * kItens + i)}, {"p", db::Value(p)}});
    }
    c->Commit();
  }
  // Returns the database to the state the constructor left: first no order points to a load list,
  // then the load lists go. Neither statement has a condition, so it also clears what the other
  // tying run wrote.
  void Solta() {
    c->Execute("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, ORDEM_CARREGAMENTO = 0");
    c->Execute("DELETE FROM TALVO_VEN.ROMANEIO");
  }
};

// Built on the first call and then kept. The library calls a benchmark function several times
// while it settles the iteration count, and the 12 000 inserts must not be repeated for each call.
Empresa& Dados() {
  static Empresa e;
  return e;
}

void BM_AlocacaoListaPedidos_Layer(benchmark::State& state) {
  Empresa& e = Dados();
  db::Database base;
  // The fixture's unique_ptr stays the owner; base only borrows the connection and gives it back
  // with DetachHandle before it goes out of scope.
  base.AttachHandle(e.c.get());
  db::Query q(&base);
  q.SQL().SetText(alocacao_romaneio::SqlPedidos(false, true, false));
  for (auto _ : state) {
    // Closed first, so that each pass runs the statement again with its parameters instead of
    // keeping the rows of the pass before.
    q.Close();
    q.ParamByName("SEQUENCIAL_REGIAO_VENDA").SetAsFloat(0);
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(1);
    // Both ends of the period are the day on which every order was issued, so the date filter is
    // exercised without dropping an order.
    q.ParamByName("DATA").SetAsDateTime(e.hoje);
    q.ParamByName("DATA_FINAL").SetAsDateTime(e.hoje);
    q.ParamByName("FILTRAR_DATA").SetAsFloat(1);
    q.ParamByName("VISUALIZA_PEDIDOS_USUARIO").SetAsFloat(0);
    q.Open();
    if (q.RecordCount() != kPedidos) state.SkipWithError("not every order listed");
  }
  q.Close();
  base.DetachHandle();
}

void BM_AlocacaoListaPedidos_Raw(benchmark::State& state) {
  Empresa& e = Dados();
  for (auto _ : state) {
    auto st = e.c->Prepare(
        "SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.DATA_EMISSAO, P.CODIGO_CLIENTE,"
        "       (SELECT SUM(ROUND(I.QUANTIDADE * I.VALOR_UNITARIO, 2)) FROM TALVO_VEN.ITEM_PEDIDO I"
        "         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) VALOR_TOTAL"
        "  FROM TALVO_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO IS NULL AND P.FECHADO = 1 AND P.CODIGO_EMPRESA = 1"
        " ORDER BY P.SEQUENCIAL_PEDIDO");
    int n = 0;
    while (st.Step()) {
      // Reading every column into DoNotOptimize keeps the compiler from discarding the fetch.
      for (int i = 0; i < st.ColumnCount(); ++i) benchmark::DoNotOptimize(st.Column(i));
      ++n;
    }
    if (n != kPedidos) state.SkipWithError("not every order listed");
  }
}

void BM_AlocacaoInclui500_Layer(benchmark::State& state) {
  Empresa& e = Dados();
  std::vector<alocacao_romaneio::PedidoIncluido> lote;
  for (int p = 1; p <= kLote; ++p) lote.push_back({static_cast<double>(p), "BENCH", e.hoje});
  alocacao_romaneio::NovoRomaneio novo;
  novo.empresa = 1;
  novo.usuario = "BENCH";
  for (auto _ : state) {
    const auto r = alocacao_romaneio::IncluiPedidos(*e.c, 0, &novo, lote, alocacao_romaneio::Numeracao::Posicao, false);
    if (r.incluidos != kLote) {
      state.SkipWithError("not every order tied");
      break;
    }
    // Untying is not part of the measured work, yet the next pass needs it: it ties the same 500
    // orders again.
    state.PauseTiming();
    e.Solta();
    state.ResumeTiming();
  }
}

void BM_AlocacaoInclui500_Raw(benchmark::State& state) {
  Empresa& e = Dados();
  for (auto _ : state) {
    e.c->StartTransaction();
    // The fixed key 1 can be inserted on every pass only because Solta deletes the load lists in
    // between.
    e.c->Execute("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (1, 1)");
    for (int p = 1; p <= kLote; ++p)
      e.c->ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 1, ORDEM_CARREGAMENTO = :p "
                       "WHERE SEQUENCIAL_PEDIDO = :p",
                       {{"p", db::Value(p)}});
    e.c->Commit();
    state.PauseTiming();
    e.Solta();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_AlocacaoListaPedidos_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlocacaoListaPedidos_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlocacaoInclui500_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlocacaoInclui500_Raw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The last argument 0 keeps a platform the caller has already set. It must come before
  // QApplication, which picks its platform plugin when constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
