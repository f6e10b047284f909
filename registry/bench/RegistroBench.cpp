// The registry list's role-filtered search over 100 000 entities: through the
// dataset (rewrite, bind, fields), the same statement on raw SQLite, and the
// bare SELECT of the active entities without the role condition.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "registry/U_Entidade2.h"

namespace {

constexpr int kEntidades = 100000;

// 100 000 entities, a third clients, a fifth suppliers, a tenth employees,
// the rest without a role; one in twenty inactive.
db::Connection& Base() {
  static std::unique_ptr<db::Connection> c = [] {
    auto s = database::NewTestDatabase();
    s->StartTransaction();
    for (int t : {1, 2, 3, 4, 5, 6, 7, 9, 10})
      s->Execute("INSERT INTO TALVO_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, ATIVADO) VALUES (" +
                 std::to_string(t) + ", " + std::to_string(t) + ", 1)");
    auto ent = s->Prepare("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ,"
                          " CIDADE, UF, ATIVA) VALUES (:i, :i, :n, 'J', :d, 'Campo Grande', 'MS', :a)");
    auto rel = s->Prepare("INSERT INTO TALVO_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE,"
                          " ID_TIPO_ENTIDADE) VALUES (:r, :i, :t)");
    int r = 1;
    for (int i = 1; i <= kEntidades; ++i) {
      ent.Reset();
      ent.Bind("i", i);
      ent.Bind("n", "Entidade " + std::to_string(i));
      ent.Bind("d", std::to_string(10000000000000LL + i));
      ent.Bind("a", i % 20 == 0 ? 0 : 1);
      ent.Step();
      for (auto [passo, tipo] : {std::pair{3, 1}, std::pair{5, 3}, std::pair{10, 7}})
        if (i % passo == 0) {
          rel.Reset();
          rel.Bind("r", r++);
          rel.Bind("i", i);
          rel.Bind("t", tipo);
          rel.Step();
        }
    }
    s->Commit();
    return s;
  }();
  return *c;
}

std::string Sql() {
  std::string sql;
  for (const auto& l : SqlListaEntidades()) sql += l + "\n";
  return sql;
}

// The list's search for "Cliente": the client id, 0 for the other roles.
void BM_BuscaPorPapel_Layer(benchmark::State& state) {
  db::Database base;
  base.AttachHandle(&Base());
  db::Query q(&base);
  q.SQL().SetText(Sql());
  int64_t linhas = 0;
  for (auto _ : state) {
    q.Close();
    for (int i = 1; i <= 9; ++i) q.ParamByName("tipo" + std::to_string(i)).SetAsInteger(i == 2 ? 1 : 0);
    q.ParamByName("ativa").SetAsInteger(1);
    q.ParamByName("sem_papel").SetAsInteger(0);
    q.Open();
    linhas = q.RecordCount();
  }
  state.counters["linhas"] = static_cast<double>(linhas);
  base.DetachHandle();
}
BENCHMARK(BM_BuscaPorPapel_Layer)->Unit(benchmark::kMillisecond);

void BM_BuscaPorPapel_Raw(benchmark::State& state) {
  // The statement as the layer hands it to SQLite, stepped and read by hand.
  sqlite3* raw = Base().Raw();
  const std::string nativo = Base().Rewritten(Sql());
  int64_t linhas = 0;
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, nativo.c_str(), -1, &st, nullptr);
    for (int i = 1; i <= 9; ++i)
      sqlite3_bind_int64(st, sqlite3_bind_parameter_index(st, (":tipo" + std::to_string(i)).c_str()), i == 2 ? 1 : 0);
    sqlite3_bind_int64(st, sqlite3_bind_parameter_index(st, ":ativa"), 1);
    linhas = 0;
    const int colunas = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < colunas; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
      ++linhas;
    }
    sqlite3_finalize(st);
  }
  state.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(BM_BuscaPorPapel_Raw)->Unit(benchmark::kMillisecond);

// The bare SELECT of the same columns of the active entities, no role condition.
void BM_SelectSimples_Layer(benchmark::State& state) {
  db::Database base;
  base.AttachHandle(&Base());
  db::Query q(&base);
  std::string sql;
  for (const auto& l : SqlListaEntidades()) {
    if (l.find(" WHERE (EXISTS") != std::string::npos) break;
    sql += l + "\n";
  }
  q.SQL().SetText(sql + " WHERE e.ativa = :ativa");
  int64_t linhas = 0;
  for (auto _ : state) {
    q.Close();
    q.ParamByName("ativa").SetAsInteger(1);
    q.Open();
    linhas = q.RecordCount();
  }
  state.counters["linhas"] = static_cast<double>(linhas);
  base.DetachHandle();
}
BENCHMARK(BM_SelectSimples_Layer)->Unit(benchmark::kMillisecond);

}  // namespace
