// Opening and walking a 50 000-row query through the dataset, against the
// bare statement loop of the database layer; opening a wide list of 20 000 rows
// against its statement stepped bare; fields looked up by name.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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

// A wide list as the screens open them: 20 000 rows of 120 columns, most of them
// expressions (no declared type on the embedded database, so typed from their values).
std::string WideSelect(int rows = 20000) {
  std::string sql = "SELECT I.*";
  for (int i = 0; i < 116; ++i)
    sql += i % 3 == 0   ? ", I.VALOR * " + std::to_string(i) + " E" + std::to_string(i)
           : i % 3 == 1 ? ", I.NOME || '" + std::to_string(i) + "' E" + std::to_string(i)
                        : ", NVL(I.ID, 0) + " + std::to_string(i) + " E" + std::to_string(i);
  return sql + " FROM TALVO.ITEM I WHERE I.ID <= " + std::to_string(rows) + " ORDER BY I.ID";
}

void BM_DataSetOpenWide_Layer(benchmark::State& state) {
  db::Database database;
  database.AttachHandle(&Shared());
  db::Query q(&database);
  q.SQL().Add(WideSelect());
  for (auto _ : state) {
    q.Close();
    q.Open();
    benchmark::DoNotOptimize(q.RecordCount());
  }
  state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_DataSetOpenWide_Layer)->Unit(benchmark::kMillisecond);

// Its statement stepped bare, each value read.
void BM_DataSetOpenWide_Statement(benchmark::State& state) {
  db::Connection& c = Shared();
  const std::string sql = WideSelect();
  for (auto _ : state) {
    auto st = c.Prepare(sql);
    while (st.Step())
      for (int i = 0; i < st.ColumnCount(); ++i) benchmark::DoNotOptimize(st.Column(i));
  }
  state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_DataSetOpenWide_Statement)->Unit(benchmark::kMillisecond);

// Fields looked up by name, as bound controls and update objects do, on a dataset of 120 fields.
void FieldsByNameWide(benchmark::State& state) {
  db::Database database;
  database.AttachHandle(&Shared());
  db::Query q(&database);
  q.SQL().Add(WideSelect(1));
  q.Open();
  std::vector<std::string> names;
  for (int i = 0; i < q.FieldCount(); ++i) names.push_back(q.Fields(i).FieldName());
  for (int i = 0; i < 20; ++i) names.push_back("OLD_E" + std::to_string(i));  // not fields: the misses
  for (auto _ : state)
    for (const std::string& n : names) benchmark::DoNotOptimize(q.FindField(n));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(FieldsByNameWide);

}  // namespace
