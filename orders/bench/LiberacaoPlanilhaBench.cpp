// The release spreadsheet over 1 000 default products: the screen's reload (the three-part product
// query with the table's minimum price of each row, dataset filled) against the bare product
// statement stepped on the same connection.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "orders/U_LiberacaoPrecoProduto.h"
#include "platform/ui/Application.h"

namespace {

// Times the screen's product list and a plain join over the same rows, so the gap between the two
// figures is what the screen adds. Both benchmarks share one database, built on first use, and the
// loops here only read from it. Each pass checks the row count, because a short list would give a
// time that compares nothing.
constexpr int kProdutos = 1000;

struct Empresa {
  std::unique_ptr<db::Connection> c = database::NewTestDatabase();
  Empresa() {
    c->CreateUser("BENCH", "pw");
    c->Login("BENCH", "pw");
    for (const char* s : {"BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;",
                          "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO')",
                          "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
                          "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'CLIENTE')",
                          "INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, TIPO_PRECO, "
                          "CODIGO_EMPRESA) VALUES (1, 1, 'UN', 1)"})
      c->Execute(s);
    // One transaction holds all 3 000 inserts (three per product), so the setup pays for a single
    // commit.
    c->StartTransaction();
    for (int p = 1; p <= kProdutos; ++p) {
      c->ExecuteWith("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) "
                     "VALUES (:p, :c, 'PRODUTO')",
                     {{"p", db::Value(p)}, {"c", db::Value("P-" + std::to_string(p))}});
      // The one bound :p fills both the row key and the product key. Every product gets a price in
      // table 1, the table the screen is pointed at below.
      c->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, "
                     "SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO) VALUES (:p, 1, 1, :p, 20, 19)",
                     {{"p", db::Value(p)}});
      c->ExecuteWith("INSERT INTO TALVO_VEN.LIBERACAO_PRECO_PRODUTO (ID_LIBERACAO_PRECO_PRODUTO, SEQUENCIAL_PRODUTO) "
                     "VALUES (:p, :p)",
                     {{"p", db::Value(p)}});
    }
    c->Commit();
  }
};

// The static is built at the first call, which both benchmarks make before their timing loop, so
// the inserts are not measured.
Empresa& Dados() {
  static Empresa e;
  return e;
}

void BM_PlanilhaLiberacao_Layer(benchmark::State& state) {
  Empresa& e = Dados();
  TDataModule_Library module;
  DataModule_Library = &module;
  module.Database1.AttachHandle(e.c.get());
  ui::Application app;
  auto* f = app.CreateForm<TF_LiberacaoPrecoProduto>();
  f->dblEmpresa->SetList({{"1", "(1) FRIGORIFICO"}});
  f->dblEmpresa->SetItemIndex(0);
  f->v_codigo_cliente = 1;
  f->v_codigo_representante = 1;
  f->v_sequencial_tabela_preco = 1;
  // The day comes from the database clock, the same one the SQL sees, not from the machine running
  // the benchmark.
  const double hoje = e.c->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat();
  f->DezeziDateTimeEdit1->SetDate(hoje);
  f->DezeziDateTimeEdit2->SetDate(hoje);
  for (auto _ : state) {
    f->b_executeClick(f->b_execute);
    if (f->Q_Produtos.RecordCount() != kProdutos) state.SkipWithError("not every product listed");
  }
  // The form goes while the module and its connection still exist. The global is cleared because
  // it points at a local of this function and would dangle after the return.
  ui::Free(f);
  module.Database1.DetachHandle();
  DataModule_Library = nullptr;
}

void BM_PlanilhaLiberacao_Raw(benchmark::State& state) {
  Empresa& e = Dados();
  for (auto _ : state) {
    // Preparing inside the loop counts the statement's preparation in each pass. The codes sort as
    // text: P-1, P-10, P-100, P-1000, P-101.
    auto st = e.c->Prepare(
        "SELECT P.CODIGO_PRODUTO, P.DESCRICAO, P.SEQUENCIAL_PRODUTO FROM TALVO_VEN.LIBERACAO_PRECO_PRODUTO D "
        "JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = D.SEQUENCIAL_PRODUTO ORDER BY P.CODIGO_PRODUTO");
    int n = 0;
    while (st.Step()) {
      for (int i = 0; i < st.ColumnCount(); ++i) benchmark::DoNotOptimize(st.Column(i));
      ++n;
    }
    if (n != kProdutos) state.SkipWithError("not every product listed");
  }
}

}  // namespace

BENCHMARK(BM_PlanilhaLiberacao_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanilhaLiberacao_Raw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The last argument 0 keeps a platform already set in the environment. This has to come before
  // QApplication, which picks its platform plugin when constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
