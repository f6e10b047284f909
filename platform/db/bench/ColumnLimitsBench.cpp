// What Oracle's column limits cost a write: 50 000 rows inserted into a
// table with NUMBER(15,2) and VARCHAR2 columns, with the limits (the table
// created through the layer) and without them (the same DDL handed to SQLite
// as it is, which is what the layer did before it had limits).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "platform/db/Connection.h"

namespace {

constexpr int kRows = 50000;

const char* kCreate =
    "CREATE TABLE TALVO_VEN.ITEM_NOTA (ID NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(60), UNIDADE VARCHAR2(6), "
    "QUANTIDADE NUMBER(12,3), VALOR_UNITARIO NUMBER(15,2), VALOR_TOTAL NUMBER(15,2), DATA DATE)";
const char* kCreateBare =
    "CREATE TABLE \"TALVO_VEN.ITEM_NOTA\" (ID NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(60), UNIDADE VARCHAR2(6), "
    "QUANTIDADE NUMBER(12,3), VALOR_UNITARIO NUMBER(15,2), VALOR_TOTAL NUMBER(15,2), DATA DATE)";

// values: 0 already at the columns' scale (the usual case: amounts the
// screens rounded), 1 with more decimals than the columns keep (every row
// is rounded after it is written).
void Insert(benchmark::State& state, bool limits) {
  const bool unrounded = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto c = db::Connection::Create(":memory:");
    if (limits) c->Execute(kCreate);
    else sqlite3_exec(c->Raw(), kCreateBare, nullptr, nullptr, nullptr);
    state.ResumeTiming();
    c->StartTransaction();
    auto st = c->Prepare(
        "INSERT INTO TALVO_VEN.ITEM_NOTA (ID, DESCRICAO, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, DATA) "
        "VALUES (:ID, :DESCRICAO, :UNIDADE, :QUANTIDADE, :VALOR_UNITARIO, :VALOR_TOTAL, :DATA)");
    for (int i = 1; i <= kRows; ++i) {
      const double quantity = (i % 1000) * 0.5;
      const double price = unrounded ? 10.0 / (i % 7 + 3) : (i % 997) * 0.25;
      st.Bind(1, db::Value(i));
      st.Bind(2, db::Value("PRODUTO " + std::to_string(i)));
      st.Bind(3, db::Value("KG"));
      st.Bind(4, db::Value(quantity));
      st.Bind(5, db::Value(price));
      st.Bind(6, db::Value(unrounded ? quantity * price : (i % 997) * 1.5));
      st.Bind(7, db::Value(45000.0 + i % 365));
      st.Step();
      st.Reset();
    }
    c->Commit();
    state.PauseTiming();
    c.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void InsertWithoutLimits(benchmark::State& state) { Insert(state, false); }
void InsertWithLimits(benchmark::State& state) { Insert(state, true); }
BENCHMARK(InsertWithoutLimits)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(InsertWithLimits)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
