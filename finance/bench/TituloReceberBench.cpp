// The title list over 20 000 and over 100 000 titles (a firm's scale): the list's query, with its joins and
// computed columns (rates, open and updated values, slip state), opened by
// the search of the list form, against the bare SELECT of the title table
// read through the same session. The titles have stored slips and receipts
// beside them, so a lookup without its index shows here.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "database/Schema.h"
#include "finance/U_Titulo_Receber_Novo.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/bench/RoundTripCounters.h"
#include "platform/db/bench/SizeFactors.h"
#include "platform/ui/Application.h"

namespace {

// The growth runs: 5 000 titles times each factor of TALVO_BENCH_SIZES,
// besides the two sizes the list is measured at.
constexpr int kTitulosPorFator = 5000;

void Tamanhos(benchmark::internal::Benchmark* b) {
  std::vector<int64_t> n = {20000, 100000};
  for (int f : db::bench::SizeFactors()) n.push_back(static_cast<int64_t>(kTitulosPorFator) * f);
  std::sort(n.begin(), n.end());
  n.erase(std::unique(n.begin(), n.end()), n.end());
  for (int64_t t : n) b->Arg(t);
}

void Fator(benchmark::State& state) {
  state.counters["size_factor"] = static_cast<double>(state.range(0)) / kTitulosPorFator;
}

std::unique_ptr<db::Connection> BaseTitulos(double hoje, int kTitulos) {
  auto c = database::NewTestDatabase();
  c->CreateUser("caixa", "pw");
  c->Login("caixa", "pw");
  c->Execute("INSERT INTO TALVO.CONFIG_TALVO (MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1) VALUES ('1', '2')");
  c->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorifico', 1)");
  c->Execute("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL");
  c->Execute("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')");
  c->Execute("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')");
  c->Execute("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (3, 'Euro', 'EUR')");
  for (int d = -120; d <= 1; ++d)
    for (int i : {2, 3})
      c->ExecuteWith("INSERT INTO TALVO_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (:i, :d, :v)",
                     {{"i", i}, {"d", hoje + d}, {"v", i == 2 ? 5.1 : 5.9}});
  c->Execute("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DM', 'Duplicata')");
  c->Execute("INSERT INTO TALVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, TIPO) VALUES (1, 'R')");
  c->Execute("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (3101, 'Vendas', 1)");
  c->Execute("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_RECEBER) VALUES (1, USER, 1)");
  c->Execute("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')");
  for (int i = 1; i <= 200; ++i)
    c->ExecuteWith("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE) VALUES (:i, 'Cliente ' || :i, 'Campo Grande')",
                   {{"i", i}});
  // Every tenth title in dollars or euros, every fifth settled.
  for (int i = 1; i <= kTitulos; ++i)
    c->ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
                   " NUMERO_TITULO, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, ORIGEM, CODIGO_INDICE,"
                   " CODIGO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, DATA_BAIXA, VALOR_RECEBIDO)"
                   " VALUES (:i, 1, 1, 'NF' || :i, MOD(:i, 200) + 1, 1, 3101, 'F', :moeda, 237, :h - MOD(:i, 90),"
                   " :h + MOD(:i, 60) - 20, :h + MOD(:i, 60) - 20, 1000 + :i * 0.37, :baixa, :recebido)",
                   {{"i", i}, {"h", hoje}, {"moeda", i % 10 == 0 ? 2 : i % 10 == 5 ? 3 : 1},
                    {"baixa", i % 5 == 0 ? db::Value(hoje - 1) : db::Value()},
                    {"recebido", i % 5 == 0 ? db::Value(1000 + i * 0.37) : db::Value()}});
  // What a working company keeps beside its titles: a stored slip for every
  // other title, a failed generation for one in fifty, and receipts by bank,
  // by cheque and by invoice settlement for some of the settled ones.
  c->StartTransaction();
  for (int i = 1; i <= kTitulos; ++i) {
    if (i % 2 == 0)
      c->ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER,"
                     " NOME_ARQUIVO, DATA_CRIACAO, VALOR_BOLETO) VALUES (:i, :i, 'boleto.pdf', :h, 1000)",
                     {{"i", i}, {"h", hoje - 5}});
    if (i % 50 == 0)
      c->ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA,"
                     " SEQUENCIAL_TITULO_RECEBER, MENSAGEM) VALUES (:i, :i, 'CEP inválido')",
                     {{"i", i}});
    const char* tabela = i % 15 == 0   ? "TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO"
                         : i % 15 == 5 ? "TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE"
                         : i % 15 == 10 ? "TALVO_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA"
                                        : nullptr;
    if (tabela)
      c->ExecuteWith(std::string("INSERT INTO ") + tabela +
                         ", SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_LIQUIDO) VALUES (:i, :i, :d, :v)",
                     {{"i", i}, {"d", hoje - 1}, {"v", 1000 + i * 0.37}});
  }
  c->Commit();
  // The server plans with the statistics its autovacuum keeps of a working base.
  if (c->Server()) c->Execute("ANALYZE");
  return c;
}

struct Sessao {
  Sessao(double hoje, int titulos) : c(BaseTitulos(hoje, titulos)) {
    DataModule_Library = &module;
    module.Database1.AttachHandle(c.get());
  }
  ~Sessao() {
    module.Database1.DetachHandle();
    DataModule_Library = nullptr;
  }
  std::unique_ptr<db::Connection> c;
  TDataModule_Library module;
};

// One base per size, made on first use and kept for the run (never freed:
// it would outlive the application): the list and its bare query read the
// same titles.
Sessao& Base(int titulos) {
  static auto* bases = new std::map<int, std::unique_ptr<Sessao>>;
  std::unique_ptr<Sessao>& b = (*bases)[titulos];
  if (!b) b = std::make_unique<Sessao>(std::floor(db::NowLocal()), titulos);
  DataModule_Library = &b->module;
  return *b;
}

void BM_ListaTitulos_Layer(benchmark::State& state) {
  const int kTitulos = static_cast<int>(state.range(0));
  Sessao& s = Base(kTitulos);
  ui::Application app;
  TF_Titulo_Receber_Novo* lista = CriaTitulosReceber(&app);
  for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) c->SetChecked(true);
  db::bench::RoundTripCounters idas(*s.c);
  for (auto _ : state) {
    lista->B_Pesquisa->Click();
    if (lista->Q_Titulo_Receber.RecordCount() != kTitulos) state.SkipWithError("the list lost titles");
  }
  idas.Report(state);
  Fator(state);
  ui::Free(lista);
}
BENCHMARK(BM_ListaTitulos_Layer)->Apply(Tamanhos)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ListaTitulos_Raw(benchmark::State& state) {
  const int kTitulos = static_cast<int>(state.range(0));
  Sessao& s = Base(kTitulos);
  for (auto _ : state) {
    db::Statement st = s.c->Prepare("SELECT * FROM TALVO_FIN.TITULO_RECEBER");
    int n = 0;
    while (st.Step()) {
      for (int i = 0; i < st.ColumnCount(); ++i) benchmark::DoNotOptimize(st.Column(i));
      ++n;
    }
    if (n != kTitulos) state.SkipWithError("titles missing");
  }
  Fator(state);
}
BENCHMARK(BM_ListaTitulos_Raw)->Apply(Tamanhos)->Unit(benchmark::kMillisecond)->Iterations(1);

// The clerk's usual search: one client's titles (every situation) out of
// 20 000, against the bare SELECT of that client's titles.
void BM_ListaTitulosCliente_Layer(benchmark::State& state) {
  Sessao& s = Base(20000);
  ui::Application app;
  TF_Titulo_Receber_Novo* lista = CriaTitulosReceber(&app);
  for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) c->SetChecked(true);
  lista->ComboBox1->SetItemIndex(15);
  lista->ComboBox2->SetItemIndex(3);  // "="
  lista->Word_Search->SetText("7");
  db::bench::RoundTripCounters idas(*s.c);
  for (auto _ : state) {
    lista->B_Pesquisa->Click();
    if (lista->Q_Titulo_Receber.RecordCount() != 100) state.SkipWithError("the search lost titles");
  }
  idas.Report(state);
  ui::Free(lista);
}
BENCHMARK(BM_ListaTitulosCliente_Layer)->Unit(benchmark::kMillisecond);

void BM_ListaTitulosCliente_Raw(benchmark::State& state) {
  Sessao& s = Base(20000);
  for (auto _ : state) {
    db::Statement st = s.c->Prepare("SELECT * FROM TALVO_FIN.TITULO_RECEBER WHERE CODIGO_CLIENTE = :c");
    st.Bind("c", db::Value(7));
    int n = 0;
    while (st.Step()) {
      for (int i = 0; i < st.ColumnCount(); ++i) benchmark::DoNotOptimize(st.Column(i));
      ++n;
    }
    if (n != 100) state.SkipWithError("titles missing");
  }
}
BENCHMARK(BM_ListaTitulosCliente_Raw)->Unit(benchmark::kMillisecond);

// The list's own statement, as the search leaves it (blocks and parameters),
// stepped on the bare session: what the database spends on the joins and the
// routines of the computed columns, without the dataset.
void BM_ListaTitulos_Statement(benchmark::State& state) {
  const int kTitulos = static_cast<int>(state.range(0));
  Sessao& s = Base(kTitulos);
  ui::Application app;
  TF_Titulo_Receber_Novo* lista = CriaTitulosReceber(&app);
  for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) c->SetChecked(true);
  lista->B_Pesquisa->Click();
  const std::string sql = lista->Q_Titulo_Receber.SQL().Text();
  const db::Params params = lista->Q_Titulo_Receber.Params().ToBindParams();
  ui::Free(lista);
  // TALVO_BENCH_EXPLAIN=1: the server's plan of the statement with its times, once per size, on stderr.
  static std::map<int, bool> explicado;
  if (getenv("TALVO_BENCH_EXPLAIN") && s.c->Server() && !explicado[kTitulos]) {
    explicado[kTitulos] = true;
    db::Statement plano = s.c->Prepare("EXPLAIN ANALYZE " + sql);
    plano.BindAll(params);
    while (plano.Step()) fprintf(stderr, "%s\n", plano.Column(0).AsString().c_str());
  }
  for (auto _ : state) {
    db::Statement st = s.c->Prepare(sql);
    st.BindAll(params);
    int n = 0;
    while (st.Step()) {
      for (int i = 0; i < st.ColumnCount(); ++i) benchmark::DoNotOptimize(st.Column(i));
      ++n;
    }
    if (n != kTitulos) state.SkipWithError("titles missing");
  }
  Fator(state);
}
BENCHMARK(BM_ListaTitulos_Statement)->Apply(Tamanhos)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
