// Saving 200 items of an order through the order detail's item save (the
// checks, the price list of TALVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO, the
// write and its refreshes) against the same statements the save sends, run
// bare (prepared once, bound, stepped), and against bare inserts of the same
// rows; each run in a transaction that is rolled back.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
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
             "INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES (1, 1, 30)",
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
  // the client row, the credit-request permission and the pending orders; 9
  // before it kept the credit figures of an order that is not pending).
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
    if (d->Q_Item_Pedido.RecordCount() != kItens) {
      state.SkipWithError("the items were not saved");
      break;
    }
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

// The statements one item's save sends, in their order, as its trace shows
// them (so they follow the save's code), and the texts the price-list routine
// runs inside the save's product statement, which the bare run leaves to that
// statement. A text the save sends that neither list knows stops the benchmark:
// the save changed and the list below must follow it.
const char* const kInstrucoesGravacao[] = {
    "SELECT talvo_ven.SQ_ITEM_PEDIDO.NEXTVAL",       // the item's key
    "SELECT /*PRG#270*/ P.sequencial_produto",      // product, agent's line, order situation, price list
    "SELECT /*PRG#270*/ E.ID_ENTIDADE",             // the client row the credit checks read fresh
    "SELECT /*PRG#270*/ X.*, X.VALOR_CREDITO_TOTAL",  // the credit figures the limits are checked over
    "INSERT INTO TALVO_VEN.ITEM_PEDIDO",            // the write
    "SELECT /*PRG#270*/ NVL(SUM(CASE WHEN NVL(IP.EXPEDIDO",  // the order's weights, shown
    // (the credit figures are not read again after the write: the order is typed, not pending)
};
const char* const kDentroDaRotina[] = {
    "SELECT FATOR FROM TALVO_VEN.ITEM_TABELA_PRECO",
    "SELECT CASE WHEN NVL(IP.BLOQUEADO, 0) = 0",
};

bool Comeca(const std::string& texto, const char* inicio) { return texto.rfind(inicio, 0) == 0; }

void BM_GravaItens_Statements(benchmark::State& state) {
  Pedido& p = Dados();
  // One item saved through the screen, its statements' texts traced.
  std::vector<std::string> textos;
  {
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
    module.Database1.StartTransaction();
    NovoItem(*d);
    d->Q_Item_Pedido.Post();  // the first item opens what later ones keep open
    p.c->Trace = [&](std::string_view sql) { textos.emplace_back(sql); };
    NovoItem(*d);
    d->Q_Item_Pedido.Post();
    p.c->Trace = nullptr;
    module.Database1.Rollback();
    d->ReabreItens();
    f->MainTable.Cancel();
    ui::Free(d);
    ui::Free(f);
    module.Database1.DetachHandle();
    DataModule_Library = nullptr;
  }
  std::vector<std::string> instrucoes;
  for (const std::string& t : textos) {
    bool rotina = false;
    for (const char* r : kDentroDaRotina) rotina = rotina || Comeca(t, r);
    if (!rotina) instrucoes.push_back(t);
  }
  bool iguais = instrucoes.size() == std::size(kInstrucoesGravacao);
  for (size_t i = 0; iguais && i < instrucoes.size(); ++i) iguais = Comeca(instrucoes[i], kInstrucoesGravacao[i]);
  if (!iguais) {
    for (const std::string& t : instrucoes) fprintf(stderr, "  %s\n", t.substr(0, t.find('\n')).c_str());
    state.SkipWithError("the item save sends other statements than this benchmark lists");
    return;
  }
  // The values the save binds for the benchmark's item (order 1 of client 1, product 1 in table 1).
  const double hoje = std::floor(p.c->SysDate());
  std::map<std::string, db::Value> valores = {
      {"CODIGO_REPRESENTANTE", 1}, {"PEDIDO", 1}, {"CODIGO", "1"}, {"EMPRESA_PARAMETRO", 1},
      {"REPRESENTANTE_COMISSAO", 1}, {"PRODUTO_TABELA", 1}, {"TABELA_VERIFICACAO", 1}, {"SEQ_TABELA_PRECO", 1},
      {"SEQ_PRODUTO", 1}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 1}, {"SEQ_CONDICAO_PAGAMENTO", 1},
      {"DATA", hoje}, {"SEQUENCIAL_LINHA", 1}, {"SEQUENCIAL_REGIAO_VENDA", 1}, {"SEQ_ESPECIE_COBRANCA", 1},
      {"PESO", 10}, {"FATOR_TABELA", 1}, {"FATOR_PRODUTO", 1}, {"FATOR_QUANTIDADE", 1}, {"CODIGO_ENTIDADE", 1},
      {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"VENCIMENTOS", "30"}, {"SEQUENCIAL_PRODUTO", 1},
      {"SEQUENCIAL_PEDIDO", 1}, {"QUANTIDADE", 10}, {"VALOR_UNITARIO", 2.5}, {"VALOR_UNITARIO_TABELA", 2.5},
      {"VALOR_UNITARIO_MINIMO", 2}, {"DESCONTO", 0}, {"TIPO_UNIDADE_MEDIDA", "P"}, {"MODO_EMBARQUE", "B"},
      {"PRECO_CUSTO", 0}, {"PERMITE_CARREGAR_PRODUCAO_DIA", 0}, {"EXPEDIDO_ITEM", 1}, {"DESATIVAR_CONTRATO", 0},
      {"QUANTIDADE_EXPEDIDO", 0}, {"QUANTIDADE_PESO", 0}, {"SEQUENCIAL_TABELA_PRECO", db::Value()},
  };
  for (auto _ : state) {
    p.c->StartTransaction();
    std::vector<db::Statement> preparadas;
    for (const std::string& t : instrucoes) preparadas.push_back(p.c->Prepare(t));
    for (int i = 0; i < kItens; ++i) {
      for (size_t k = 0; k < preparadas.size(); ++k) {
        db::Statement& st = preparadas[k];
        st.Reset();
        for (int n = 1; n <= st.ParamCount(); ++n) {
          std::string nome = st.ParamName(n);
          for (char& ch : nome) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
          const auto v = valores.find(nome);
          st.Bind(n, v == valores.end() ? db::Value() : v->second);
        }
        while (st.Step())
          for (int c = 0; c < st.ColumnCount(); ++c) benchmark::DoNotOptimize(st.Column(c));
        // The key the first statement took is the new row's.
        if (k == 0) valores["SEQUENCIAL_ITEM_PEDIDO"] = db::Value(2000000 + i);
      }
    }
    preparadas.clear();
    p.c->Rollback();
  }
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
BENCHMARK(BM_GravaItens_Statements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GravaItens_Raw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
