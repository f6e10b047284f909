// The order list's search over 5 000 orders of 4 items: the screen's search
// (statement built, parameters bound, dataset filled, scratch key 2, item
// query) against the bare list statement stepped on the same connection.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoSql.h"
#include "platform/ui/Application.h"

namespace {

// Times the order list's search button against the same list statement prepared, bound and stepped
// by hand. Building this struct logs in, seeds one row of each lookup table and then inserts the
// orders and items in one transaction; both benchmarks share the result. All orders are issued on
// the database's current day, which is kept here so that the bare statement can bind it as its
// period. Each pass must find all 5 000 orders, otherwise its time is rejected.
struct Empresa {
  std::unique_ptr<db::Connection> c = database::NewTestDatabase();
  double hoje = 0;
  Empresa() {
    c->CreateUser("BENCH", "pw");
    c->Login("BENCH", "pw");
    hoje = c->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat();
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
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, SEQUENCIAL_SITUACAO_CLIENTE) "
             "VALUES (1, 1, 'CLIENTE', 1)",
             "INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (1, 1)",
             "INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DESCRICAO) VALUES (1, 'T')",
             "INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (1, 'C')",
             "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (1, 'V')",
             "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'B')",
             "INSERT INTO TALVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'R')",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA) "
             "VALUES (1, '1', 'P', 'KG')"})
      c->Execute(s);
    c->StartTransaction();
    for (int p = 1; p <= 5000; ++p) {
      c->ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                     "DATA_EMISSAO, SITUACAO, FECHADO, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, "
                     "SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, "
                     "SEQUENCIAL_TABELA_PRECO) VALUES (:p, 1, :p, 1, :d, 'E', 1, 1, 1, 1, 1, 1, 1)",
                     {{"p", db::Value(p)}, {"d", db::Value(hoje)}});
      // Item keys are p * 4 + i, so the blocks of four do not overlap: order 1 takes 4 to 7, order
      // 2 takes 8 to 11, order 5000 takes 20000 to 20003.
      for (int i = 0; i < 4; ++i)
        c->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                       "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO) VALUES (:i, :p, 1, 10, 2.5)",
                       {{"i", db::Value(p * 4 + i)}, {"p", db::Value(p)}});
    }
    c->Commit();
  }
};

// Built once, at the first call, ahead of the timing loop of whichever benchmark runs first.
Empresa& Dados() {
  static Empresa e;
  return e;
}

// The form, module and connection are set up once, outside the loop; a pass measures the click
// alone.
void BM_PesquisaPedidos_Layer(benchmark::State& state) {
  Empresa& e = Dados();
  TDataModule_Library module;
  DataModule_Library = &module;
  module.Database1.AttachHandle(e.c.get());
  ui::Application app;
  auto* f = app.CreateForm<TF_DigitacaoPedido>();
  f->ComboCampo->SetItemIndex(1);
  for (auto _ : state) {
    f->B_Localiza->Click();
    if (f->MainTable.RecordCount() != 5000) state.SkipWithError("not every order listed");
  }
  // The form is freed before its connection is detached, and the global is cleared because the
  // module it points at ends with this function.
  ui::Free(f);
  module.Database1.DetachHandle();
  DataModule_Library = nullptr;
}

void BM_PesquisaPedidos_Raw(benchmark::State& state) {
  Empresa& e = Dados();
  std::string sql = pedido_sql::kListaPedidos;
  // Both ends of the period are truncated to whole days, so binding the same day twice still takes
  // in that entire day.
  const std::string data = " AND  DECODE(:TIPO_DATA, 0, TRUNC(PEDIDO.DATA_EMISSAO), TRUNC(PEDIDO.DATA_FATURAMENTO)) "
                           "BETWEEN TRUNC(:DATA) AND TRUNC(:DATA_FINAL)";
  for (size_t pos; (pos = sql.find("/*FILTRO_DATA*/")) != std::string::npos;) sql.replace(pos, 15, data);
  for (auto _ : state) {
    auto st = e.c->Prepare(sql);
    // TIPO_DATA 0 makes the DECODE above compare the issue date. The billing date is not filled in
    // by the setup, so another value would compare nulls and drop the rows.
    db::Params p = {{"TIPO_DATA", db::Value(0)},     {"DATA", db::Value(e.hoje)},     {"DATA_FINAL", db::Value(e.hoje)},
                    {"CODIGO_EMPRESA", db::Value(1)}, {"CONSULTA", db::Value(0)},      {"REGIAO_VENDA", db::Value(0)},
                    {"CODIGO_EQUIPE_VENDA", db::Value(0)}, {"SOMENTE_AGUARDANDO_LIBERACAO", db::Value(0)}};
    st.BindAll(p);
    int n = 0;
    while (st.Step()) {
      // Every column is read and handed to DoNotOptimize, so the fetch cannot be optimized away as
      // unused.
      for (int i = 0; i < st.ColumnCount(); ++i) benchmark::DoNotOptimize(st.Column(i));
      ++n;
    }
    if (n != 5000) state.SkipWithError("not every order listed");
  }
}

}  // namespace

BENCHMARK(BM_PesquisaPedidos_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PesquisaPedidos_Raw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // An existing setting wins (last argument 0), so the benchmark can still be run on a real
  // display. It must be set before QApplication is constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
