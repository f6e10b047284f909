// Opening and walking a 50 000-row query through the dataset, against the
// bare statement loop of the database layer.
#include <benchmark/benchmark.h>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace {

constexpr int kRows = 50000;
const char* kSelect = "SELECT ID, NOME, VALOR, DATA FROM TALVO.ITEM ORDER BY ID";

db::Connection& Shared() {
  static std::unique_ptr<db::Connection> conn = [] {
    auto c = db::Connection::Create(":memory:");
    c->ExecuteScript("CREATE TABLE TALVO.ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), VALOR NUMBER(15,2), DATA DATE)");
    c->StartTransaction();
    auto st = c->Prepare("INSERT INTO TALVO.ITEM (ID, NOME, VALOR, DATA) VALUES (:ID, :NOME, :VALOR, :DATA)");
    for (int i = 1; i <= kRows; ++i) {
      st.Bind(1, db::Value(i));
      st.Bind(2, db::Value("ITEM " + std::to_string(i)));
      st.Bind(3, db::Value(i * 1.25));
      st.Bind(4, db::Value(45000.0 + i % 365));
      st.Step();
      st.Reset();
    }
    c->Commit();
    return c;
  }();
  return *conn;
}

void BareLayer(benchmark::State& state) {
  db::Connection& c = Shared();
  for (auto _ : state) {
    double sum = 0;
    size_t chars = 0;
    auto st = c.Prepare(kSelect);
    while (st.Step()) {
      sum += st.Column(2).AsFloat() + st.Column(3).AsFloat();
      chars += st.Column(1).AsString().size();
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BareLayer)->Unit(benchmark::kMillisecond);

void DataSetWalk(benchmark::State& state) {
  db::Database database;
  database.AttachHandle(&Shared());
  db::Query q(&database);
  q.SQL().Add(kSelect);
  for (auto _ : state) {
    double sum = 0;
    size_t chars = 0;
    q.Close();
    q.Open();
    db::Field& nome = q.FieldByName("NOME");
    db::Field& valor = q.FieldByName("VALOR");
    db::Field& data = q.FieldByName("DATA");
    for (q.First(); !q.Eof(); q.Next()) {
      sum += valor.AsFloat() + data.AsDateTime();
      chars += nome.AsString().size();
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(DataSetWalk)->Unit(benchmark::kMillisecond);

// The way screen code often reads: the field looked up by name on every row.
void DataSetWalkByName(benchmark::State& state) {
  db::Database database;
  database.AttachHandle(&Shared());
  db::Query q(&database);
  q.SQL().Add(kSelect);
  for (auto _ : state) {
    double sum = 0;
    q.Close();
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) sum += q.FieldByName("VALOR").AsFloat();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(DataSetWalkByName)->Unit(benchmark::kMillisecond);

}  // namespace
