// The PostgreSQL back-end on the cluster scripts/bench starts (TALVO_PG):
// the layer against bare libpq on the same statements (a point lookup and a
// 10 000-row scan), one workload on SQLite and on the server, and eight
// sessions writing with a sequence at once. Without a cluster they are skipped.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/PgConnection.h"

namespace {

constexpr int kRows = 10000;
const char* kTable =
    "CREATE TABLE TALVO_VEN.ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(60), PESO NUMBER(12,3), DATA DATE);\n"
    "CREATE TABLE TALVO_VEN.NOTA (ID NUMBER(10) PRIMARY KEY, ITEM NUMBER(10), VALOR NUMBER(15,2));\n"
    "CREATE SEQUENCE TALVO_VEN.SQ_NOTA START WITH 1;\n";

// The bench database, made once per run: the server's support, the table and its rows.
const std::string& BenchConninfo() {
  static const std::string conninfo = []() -> std::string {
    const char* admin = std::getenv("TALVO_PG");
    if (!admin || !*admin) return {};
    auto c = db::PgConnection::Open(admin);
    c->Execute("DROP DATABASE IF EXISTS talvo_bench WITH (FORCE)");
    c->Execute("CREATE DATABASE talvo_bench");
    const std::string info = std::string(admin) + " dbname=talvo_bench";
    auto b = db::PgConnection::Open(info);
    b->InstallServerSupport();
    b->ExecuteScript(kTable);
    b->StartTransaction();
    auto ins = b->Prepare("INSERT INTO TALVO_VEN.ITEM (ID, NOME, PESO, DATA) VALUES (:id, :nome, :peso, :data)");
    for (int i = 1; i <= kRows; ++i) {
      ins.Bind("id", i);
      ins.Bind("nome", "Produto " + std::to_string(i));
      ins.Bind("peso", i * 1.25);
      ins.Bind("data", 46000.0 + i % 365);
      ins.Reset();
      ins.Step();
    }
    b->Commit();
    b->Execute("ANALYZE TALVO_VEN.ITEM");
    return info;
  }();
  return conninfo;
}

std::unique_ptr<db::PgConnection> Session(benchmark::State& state) {
  if (BenchConninfo().empty()) {
    state.SkipWithError("TALVO_PG is not set");
    return nullptr;
  }
  return db::PgConnection::Open(BenchConninfo());
}

const char* kLookupOracle = "SELECT NOME, PESO FROM TALVO_VEN.ITEM WHERE ID = :id";
const char* kLookupRaw = "SELECT nome, peso FROM talvo_ven.item WHERE id = $1";
const char* kScanOracle = "SELECT ID, NOME, PESO, DATA FROM TALVO_VEN.ITEM ORDER BY ID";
const char* kScanRaw = "SELECT id, nome, peso, data FROM talvo_ven.item ORDER BY id";

void BM_PgPointLookup_Layer(benchmark::State& state) {
  auto c = Session(state);
  if (!c) return;
  int id = 1;
  for (auto _ : state) {
    auto st = c->Prepare(kLookupOracle);
    st.Bind("id", id++ % kRows + 1);
    st.Step();
    benchmark::DoNotOptimize(st.Column(0));
    benchmark::DoNotOptimize(st.Column(1));
  }
}
BENCHMARK(BM_PgPointLookup_Layer);

// Bare libpq at its best: prepared once, one round trip per lookup with the
// parameter as text, the values read as text and converted.
void BM_PgPointLookup_Raw(benchmark::State& state) {
  auto c = Session(state);
  if (!c) return;
  PGconn* raw = c->Raw();
  PQclear(PQprepare(raw, "lookup", kLookupRaw, 1, nullptr));
  int id = 1;
  for (auto _ : state) {
    const std::string v = std::to_string(id++ % kRows + 1);
    const char* values[] = {v.c_str()};
    PGresult* r = PQexecPrepared(raw, "lookup", 1, values, nullptr, nullptr, 0);
    benchmark::DoNotOptimize(std::string(PQgetvalue(r, 0, 0)));
    benchmark::DoNotOptimize(std::strtod(PQgetvalue(r, 0, 1), nullptr));
    PQclear(r);
  }
}
BENCHMARK(BM_PgPointLookup_Raw);

void BM_PgScan10k_Layer(benchmark::State& state) {
  auto c = Session(state);
  if (!c) return;
  for (auto _ : state) {
    auto st = c->Prepare(kScanOracle);
    while (st.Step()) {
      benchmark::DoNotOptimize(st.Column(0));
      benchmark::DoNotOptimize(st.Column(1));
      benchmark::DoNotOptimize(st.Column(2));
      benchmark::DoNotOptimize(st.Column(3));
    }
  }
}
BENCHMARK(BM_PgScan10k_Layer)->Unit(benchmark::kMillisecond);

void BM_PgScan10k_Raw(benchmark::State& state) {
  auto c = Session(state);
  if (!c) return;
  PGconn* raw = c->Raw();
  for (auto _ : state) {
    PGresult* r = PQexecParams(raw, kScanRaw, 0, nullptr, nullptr, nullptr, nullptr, 0);
    const int n = PQntuples(r);
    for (int i = 0; i < n; ++i) {
      benchmark::DoNotOptimize(std::strtoll(PQgetvalue(r, i, 0), nullptr, 10));
      benchmark::DoNotOptimize(std::string(PQgetvalue(r, i, 1)));
      benchmark::DoNotOptimize(std::strtod(PQgetvalue(r, i, 2), nullptr));
      benchmark::DoNotOptimize(std::string(PQgetvalue(r, i, 3)));
    }
    PQclear(r);
  }
}
BENCHMARK(BM_PgScan10k_Raw)->Unit(benchmark::kMillisecond);

// One billing step on either back-end: a transaction that numbers ten notes
// from a sequence, writes them and reads each item back.
template <class Session>
void Workload(Session& c, int& next) {
  c.StartTransaction();
  for (int i = 0; i < 10; ++i) {
    const int item = next++ % kRows + 1;
    c.ExecuteWith("INSERT INTO TALVO_VEN.NOTA (ID, ITEM, VALOR) VALUES (TALVO_VEN.SQ_NOTA.NEXTVAL, :item, :valor)",
                  {{"item", item}, {"valor", 10.25}});
    benchmark::DoNotOptimize(c.QueryValue("SELECT PESO FROM TALVO_VEN.ITEM WHERE ID = :id", {{"id", item}}));
  }
  c.Commit();
}

void BM_Workload_Sqlite(benchmark::State& state) {
  auto c = db::Connection::Create(":memory:");
  c->ExecuteScript(kTable);
  c->StartTransaction();
  for (int i = 1; i <= kRows; ++i)
    c->ExecuteWith("INSERT INTO TALVO_VEN.ITEM (ID, NOME, PESO, DATA) VALUES (:id, :nome, :peso, :data)",
                   {{"id", i}, {"nome", "Produto " + std::to_string(i)}, {"peso", i * 1.25}, {"data", 46000.0 + i % 365}});
  c->Commit();
  int next = 0;
  for (auto _ : state) Workload(*c, next);
}
BENCHMARK(BM_Workload_Sqlite);

void BM_Workload_Postgres(benchmark::State& state) {
  auto c = Session(state);
  if (!c) return;
  int next = 0;
  for (auto _ : state) Workload(*c, next);
}
BENCHMARK(BM_Workload_Postgres);

// Eight workstations at once, each writing 1 000 rows numbered by one sequence, in its own transaction.
void BM_PgEightWriters(benchmark::State& state) {
  if (BenchConninfo().empty()) {
    state.SkipWithError("TALVO_PG is not set");
    return;
  }
  std::vector<std::unique_ptr<db::PgConnection>> sessions;
  for (int s = 0; s < 8; ++s) sessions.push_back(db::PgConnection::Open(BenchConninfo()));
  std::atomic<int> failures{0};
  int64_t rows = 0;
  for (auto _ : state) {
    std::vector<std::thread> writers;
    for (auto& s : sessions) {
      writers.emplace_back([&c = *s, &failures] {
        try {
          c.StartTransaction();
          auto ins = c.Prepare(
              "INSERT INTO TALVO_VEN.NOTA (ID, ITEM, VALOR) VALUES (TALVO_VEN.SQ_NOTA.NEXTVAL, :item, 1.5)");
          for (int i = 0; i < 1000; ++i) {
            ins.Bind("item", i % kRows + 1);
            ins.Reset();
            ins.Step();
          }
          c.Commit();
        } catch (const std::exception&) {
          ++failures;
          c.Rollback();
        }
      });
    }
    for (auto& w : writers) w.join();
    rows += 8000;
  }
  state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
  state.counters["failures"] = failures.load();
}
BENCHMARK(BM_PgEightWriters)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
