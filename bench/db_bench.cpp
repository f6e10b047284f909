// Overhead of the database layer (rewrite, bind, step, values) against raw
// SQLite on the same statements: a point lookup and a 10 000-row scan.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>

#include "platform/db/Connection.h"

namespace {

constexpr int kRows = 10000;

std::unique_ptr<db::Connection> Fixture() {
  auto c = db::Connection::Create(":memory:");
  c->ExecuteScript(
      "CREATE TABLE TALVO_VEN.ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(60), PESO NUMBER(12,3), DATA DATE);");
  c->StartTransaction();
  auto ins = c->Prepare("INSERT INTO TALVO_VEN.ITEM (ID, NOME, PESO, DATA) VALUES (:id, :nome, :peso, :data)");
  for (int i = 1; i <= kRows; ++i) {
    ins.Reset();
    ins.Bind("id", i);
    ins.Bind("nome", "Produto " + std::to_string(i));
    ins.Bind("peso", i * 1.25);
    ins.Bind("data", 46000.0 + i % 365);
    ins.Step();
  }
  c->Commit();
  return c;
}

const char* kLookupOracle = "SELECT NOME, PESO FROM TALVO_VEN.ITEM WHERE ID = :id";
const char* kLookupRaw = "SELECT NOME, PESO FROM \"TALVO_VEN.ITEM\" WHERE ID = :id";
const char* kScanOracle = "SELECT ID, NOME, PESO, DATA FROM TALVO_VEN.ITEM ORDER BY ID";
const char* kScanRaw = "SELECT ID, NOME, PESO, DATA FROM \"TALVO_VEN.ITEM\" ORDER BY ID";

// Each iteration asks for the statement, as a dataset's Open does: the layer
// takes it from the session's statement cache, the raw loop prepares it.
void BM_PointLookup_Layer(benchmark::State& state) {
  auto c = Fixture();
  int id = 1;
  for (auto _ : state) {
    auto st = c->Prepare(kLookupOracle);
    st.Bind("id", id++ % kRows + 1);
    st.Step();
    benchmark::DoNotOptimize(st.Column(0));
    benchmark::DoNotOptimize(st.Column(1));
  }
}
BENCHMARK(BM_PointLookup_Layer);

void BM_PointLookup_Raw(benchmark::State& state) {
  auto c = Fixture();
  sqlite3* raw = c->Raw();
  int id = 1;
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, kLookupRaw, -1, &st, nullptr);
    sqlite3_bind_int64(st, sqlite3_bind_parameter_index(st, ":id"), id++ % kRows + 1);
    sqlite3_step(st);
    benchmark::DoNotOptimize(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    benchmark::DoNotOptimize(sqlite3_column_double(st, 1));
    sqlite3_finalize(st);
  }
}
BENCHMARK(BM_PointLookup_Raw);

void BM_Scan10k_Layer(benchmark::State& state) {
  auto c = Fixture();
  for (auto _ : state) {
    auto st = c->Prepare(kScanOracle);
    int n = 0;
    while (st.Step()) {
      for (int i = 0; i < 4; ++i) benchmark::DoNotOptimize(st.Column(i));
      ++n;
    }
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_Scan10k_Layer)->Unit(benchmark::kMillisecond);

void BM_Scan10k_Raw(benchmark::State& state) {
  auto c = Fixture();
  sqlite3* raw = c->Raw();
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, kScanRaw, -1, &st, nullptr);
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
      benchmark::DoNotOptimize(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
      benchmark::DoNotOptimize(sqlite3_column_double(st, 2));
      benchmark::DoNotOptimize(sqlite3_column_double(st, 3));
      ++n;
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_Scan10k_Raw)->Unit(benchmark::kMillisecond);

// Resident memory of the process, in MiB.
double ResidentMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A session that runs 200 000 different statement texts (literals instead
// of bind variables, as some screens build them): what it keeps grows
// without bound unless the rewrite and statement caches are bounded.
void BM_DistinctStatements200k(benchmark::State& state) {
  auto c = Fixture();
  for (auto _ : state) {
    const double before = ResidentMiB();
    for (int i = 0; i < 200000; ++i) {
      auto st = c->Prepare("SELECT NOME, PESO FROM TALVO_VEN.ITEM WHERE ID = " + std::to_string(i % kRows + 1) +
                           " AND NOME <> 'x" + std::to_string(i) + "'");
      st.Step();
    }
    state.counters["rss_growth_MiB"] = ResidentMiB() - before;
  }
}
BENCHMARK(BM_DistinctStatements200k)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
