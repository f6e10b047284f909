// What Oracle's decimal arithmetic and NULL ordering cost a query over
// 10 000 rows: through the layer (operators as decimal functions, SUM and AVG
// with the decimal accumulator, NULLS LAST spelt out) against the same rows
// and SQL run by SQLite as it is (binary doubles, its own SUM and AVG), which
// is what the layer did before.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "platform/db/Connection.h"

namespace {

constexpr int kRows = 10000;

const char* kCreate =
    "CREATE TABLE \"TALVO.LANCAMENTO\" (ID NUMBER(10) PRIMARY KEY, VALOR NUMBER(15,2), QTD NUMBER(12,3), "
    "DESCONTO NUMBER(15,2), PARCELAS NUMBER(3))";

void Fill(sqlite3* db) {
  sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO \"TALVO.LANCAMENTO\" VALUES (?, ?, ?, ?, ?)", -1, &st, nullptr);
  for (int i = 1; i <= kRows; ++i) {
    sqlite3_bind_int(st, 1, i);
    sqlite3_bind_double(st, 2, (i % 9973) / 100.0 + 0.01);  // amounts with cents
    sqlite3_bind_double(st, 3, (i % 17) + 0.125);
    if (i % 10) sqlite3_bind_double(st, 4, (i % 7) / 10.0);
    else sqlite3_bind_null(st, 4);
    sqlite3_bind_int(st, 5, i % 12 + 1);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

db::Connection& Layer() {
  static std::unique_ptr<db::Connection> c = [] {
    auto conn = db::Connection::Create(":memory:");
    Fill(conn->Raw());
    return conn;
  }();
  return *c;
}

sqlite3* Raw() {
  static sqlite3* db = [] {
    sqlite3* d = nullptr;
    sqlite3_open(":memory:", &d);
    Fill(d);
    return d;
  }();
  return db;
}

// Runs the statement to its end, reading every column as a double.
void Walk(benchmark::State& state, const char* sql, bool layer) {
  for (auto _ : state) {
    double acc = 0;
    if (layer) {
      auto st = Layer().Prepare(sql);
      const int n = st.ColumnCount();
      while (st.Step())
        for (int i = 0; i < n; ++i) acc += st.Column(i).AsFloat();
    } else {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(Raw(), sql, -1, &st, nullptr);
      const int n = sqlite3_column_count(st);
      while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < n; ++i) acc += sqlite3_column_double(st, i);
      sqlite3_finalize(st);
    }
    benchmark::DoNotOptimize(acc);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

const char* kSums =
    "SELECT SUM(VALOR), AVG(VALOR), SUM(DESCONTO), COUNT(*) FROM \"TALVO.LANCAMENTO\"";
const char* kArithmetic =
    "SELECT VALOR * QTD - DESCONTO, VALOR / PARCELAS, ID + 1 FROM \"TALVO.LANCAMENTO\"";
const char* kSumOfArithmetic =
    "SELECT SUM(VALOR * QTD - DESCONTO), SUM(VALOR / PARCELAS) FROM \"TALVO.LANCAMENTO\"";
const char* kOrdered = "SELECT ID, VALOR FROM \"TALVO.LANCAMENTO\" ORDER BY ID";

void BM_Sums_Layer(benchmark::State& s) { Walk(s, kSums, true); }
void BM_Sums_Raw(benchmark::State& s) { Walk(s, kSums, false); }
void BM_Arithmetic_Layer(benchmark::State& s) { Walk(s, kArithmetic, true); }
void BM_Arithmetic_Raw(benchmark::State& s) { Walk(s, kArithmetic, false); }
void BM_SumOfArithmetic_Layer(benchmark::State& s) { Walk(s, kSumOfArithmetic, true); }
void BM_SumOfArithmetic_Raw(benchmark::State& s) { Walk(s, kSumOfArithmetic, false); }
void BM_OrderedByKey_Layer(benchmark::State& s) { Walk(s, kOrdered, true); }
void BM_OrderedByKey_Raw(benchmark::State& s) { Walk(s, kOrdered, false); }

BENCHMARK(BM_Sums_Layer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sums_Raw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Arithmetic_Layer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Arithmetic_Raw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SumOfArithmetic_Layer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SumOfArithmetic_Raw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrderedByKey_Layer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrderedByKey_Raw)->Unit(benchmark::kMicrosecond);

}  // namespace
