// A list whose column calls a replacement routine per row, the routine reading
// the row's own table again (as the title list's open and received values
// do), against the same read written as a subquery of the list: what the
// layer adds to each statement a routine sends.
#include <benchmark/benchmark.h>

#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace {

constexpr int kRows = 20000;

// A text of the length the routines' statements have: the layer looks its
// rewrite and its prepared statement up by text.
const char* kLeitura =
    "SELECT NVL(SUM(CASE WHEN P.VALOR > 0 THEN P.VALOR ELSE 0 END), 0)"
    "     + NVL((SELECT MAX(Q.VALOR) FROM TALVO.ROTINA_ITEM Q WHERE Q.ID = P.ID AND Q.VALOR IS NOT NULL), 0) * 0"
    "     + NVL((SELECT MIN(R.VALOR) FROM TALVO.ROTINA_ITEM R WHERE R.ID = P.ID AND R.NOME IS NOT NULL), 0) * 0"
    "  FROM TALVO.ROTINA_ITEM P WHERE P.ID = :id";

db::Connection& Shared() {
  static std::unique_ptr<db::Connection> conn = [] {
    auto c = db::Connection::Create(":memory:");
    c->ExecuteScript("CREATE TABLE TALVO.ROTINA_ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), VALOR NUMBER(15,2))");
    c->StartTransaction();
    auto st = c->Prepare("INSERT INTO TALVO.ROTINA_ITEM (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)");
    for (int i = 1; i <= kRows; ++i) {
      st.Bind(1, db::Value(i));
      st.Bind(2, db::Value("ITEM " + std::to_string(i)));
      st.Bind(3, db::Value(i * 1.25));
      st.Step();
      st.Reset();
    }
    c->Commit();
    db::RegisterRoutine("TALVO.PKG_ROTINA_BENCH.VALOR", db::RoutineKind::Function,
                        [](db::Connection& s, std::vector<db::Value>& a) {
                          return s.QueryValue(kLeitura, {{"id", a.empty() ? db::Value() : a[0]}});
                        });
    return c;
  }();
  return *conn;
}

void Lista(benchmark::State& state, const std::string& sql) {
  db::Connection& c = Shared();
  for (auto _ : state) {
    double soma = 0;
    auto st = c.Prepare(sql);
    while (st.Step()) soma += st.Column(1).AsFloat();
    benchmark::DoNotOptimize(soma);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RotinaPorLinha_Layer(benchmark::State& state) {
  Lista(state, "SELECT T.ID, TALVO.PKG_ROTINA_BENCH.VALOR(T.ID) FROM TALVO.ROTINA_ITEM T");
}
BENCHMARK(BM_RotinaPorLinha_Layer)->Unit(benchmark::kMillisecond);

void BM_RotinaPorLinha_Raw(benchmark::State& state) {
  std::string leitura = kLeitura;
  leitura.replace(leitura.find(":id"), 3, "T.ID");
  Lista(state, "SELECT T.ID, (" + leitura + ") FROM TALVO.ROTINA_ITEM T");
}
BENCHMARK(BM_RotinaPorLinha_Raw)->Unit(benchmark::kMillisecond);

}  // namespace
