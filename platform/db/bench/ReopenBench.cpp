// What the dataset adds to each opening of a statement a screen runs over and
// over: a parametrized query closed, given its parameter and opened again, and
// a parametrized update run through ExecSQL, against the same statements run
// bare through the database layer. On the embedded file by default, on the
// server of TALVO_PG with TALVO_TEST_BACKEND=postgresql.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/PgConnection.h"
#include "platform/db/Query.h"
#include "platform/db/bench/RoundTripCounters.h"

namespace {

constexpr int kRows = 1000;
constexpr int kOpens = 100;  // openings per iteration
const char* kTable =
    "CREATE TABLE TALVO_VEN.REABRE (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40) NOT NULL, VALOR NUMBER(15,2), "
    "DATA DATE, QUANTIDADE NUMBER(12,3), SITUACAO VARCHAR2(1), OBSERVACAO VARCHAR2(200), CODIGO INTEGER)";
const char* kSelect =
    "SELECT ID, NOME, VALOR, DATA, QUANTIDADE, SITUACAO, OBSERVACAO, CODIGO FROM TALVO_VEN.REABRE WHERE ID = :ID";
const char* kUpdate = "UPDATE TALVO_VEN.REABRE SET QUANTIDADE = :QUANTIDADE WHERE ID = :ID";

bool OnServer() {
  const char* b = std::getenv("TALVO_TEST_BACKEND");
  return b && std::string(b) == "postgresql";
}

void Fill(db::Connection& c) {
  c.ExecuteScript(kTable);
  c.StartTransaction();
  for (int i = 1; i <= kRows; ++i)
    c.ExecuteWith(
        "INSERT INTO TALVO_VEN.REABRE (ID, NOME, VALOR, DATA, QUANTIDADE, SITUACAO, OBSERVACAO, CODIGO) "
        "VALUES (:id, :nome, :valor, :data, :qt, 'A', NULL, :codigo)",
        {{"id", i}, {"nome", "ITEM " + std::to_string(i)}, {"valor", i * 1.25}, {"data", 46000.0 + i % 365},
         {"qt", i * 0.5}, {"codigo", i * 7}});
  c.Commit();
}

// The session of the whole run, made once: an in-memory file, or a database of its own on the server.
db::Connection* Shared(benchmark::State& state) {
  static std::unique_ptr<db::Connection> conn = []() -> std::unique_ptr<db::Connection> {
    if (!OnServer()) {
      auto c = db::Connection::Create(":memory:");
      Fill(*c);
      return c;
    }
    const char* admin = std::getenv("TALVO_PG");
    if (!admin || !*admin) return nullptr;
    {
      auto a = db::PgConnection::Open(admin);
      a->Execute("DROP DATABASE IF EXISTS talvo_bench_reopen WITH (FORCE)");
      a->Execute("CREATE DATABASE talvo_bench_reopen");
    }
    const std::string info = std::string(admin) + " dbname=talvo_bench_reopen";
    db::PgConnection::Open(info)->InstallServerSupport();
    auto c = db::Connection::OpenServer(info);
    Fill(*c);
    return c;
  }();
  if (!conn) state.SkipWithError("TALVO_TEST_BACKEND=postgresql needs TALVO_PG");
  return conn.get();
}

void BM_ReopenQuery_Layer(benchmark::State& state) {
  db::Connection* c = Shared(state);
  if (!c) return;
  db::Database database;
  database.AttachHandle(c);
  db::Query q(&database);
  q.SQL().Add(kSelect);
  int id = 0;
  db::bench::RoundTripCounters counters(*c);
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < kOpens; ++i) {
      q.Close();
      q.ParamByName("ID").SetAsInteger(id++ % kRows + 1);
      q.Open();
      sum += q.FieldByName("VALOR").AsFloat() + q.FieldByName("DATA").AsDateTime();
      benchmark::DoNotOptimize(q.FieldByName("NOME").AsString());
    }
    benchmark::DoNotOptimize(sum);
  }
  counters.Report(state);
  state.SetItemsProcessed(state.iterations() * kOpens);
}
BENCHMARK(BM_ReopenQuery_Layer);

void BM_ReopenQuery_Raw(benchmark::State& state) {
  db::Connection* c = Shared(state);
  if (!c) return;
  int id = 0;
  db::bench::RoundTripCounters counters(*c);
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < kOpens; ++i) {
      auto st = c->Prepare(kSelect);
      st.BindAll({{"ID", id++ % kRows + 1}});
      if (st.Step()) {
        sum += st.Column(2).AsFloat() + st.Column(3).AsFloat();
        benchmark::DoNotOptimize(st.Column(1).AsString());
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  counters.Report(state);
  state.SetItemsProcessed(state.iterations() * kOpens);
}
BENCHMARK(BM_ReopenQuery_Raw);

// Each iteration's updates run in a transaction rolled back, so every run sees the same rows.
void BM_ExecSQL_Layer(benchmark::State& state) {
  db::Connection* c = Shared(state);
  if (!c) return;
  db::Database database;
  database.AttachHandle(c);
  db::Query q(&database);
  q.SQL().Add(kUpdate);
  int id = 0;
  db::bench::RoundTripCounters counters(*c);
  for (auto _ : state) {
    c->StartTransaction();
    for (int i = 0; i < kOpens; ++i) {
      q.ParamByName("QUANTIDADE").SetAsFloat(i * 0.25);
      q.ParamByName("ID").SetAsInteger(id++ % kRows + 1);
      q.ExecSQL();
    }
    c->Rollback();
  }
  counters.Report(state);
  state.SetItemsProcessed(state.iterations() * kOpens);
}
BENCHMARK(BM_ExecSQL_Layer);

void BM_ExecSQL_Raw(benchmark::State& state) {
  db::Connection* c = Shared(state);
  if (!c) return;
  int id = 0;
  db::bench::RoundTripCounters counters(*c);
  for (auto _ : state) {
    c->StartTransaction();
    for (int i = 0; i < kOpens; ++i) c->ExecuteWith(kUpdate, {{"QUANTIDADE", i * 0.25}, {"ID", id++ % kRows + 1}});
    c->Rollback();
  }
  counters.Report(state);
  state.SetItemsProcessed(state.iterations() * kOpens);
}
BENCHMARK(BM_ExecSQL_Raw);

}  // namespace
