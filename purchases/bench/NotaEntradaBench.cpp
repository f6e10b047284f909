// The purchase-invoice list over 20 000 invoices: the list's query, with its joins and computed
// columns (situation texts, the last manifestation event, transfers, Multi CT-e), opened by the
// search of the list, against the bare SELECT of the invoice table read through the same session.
// Every invoice is in the period and in a listed situation, so both read all of them.
// Invoice 1 also has 300 items, titles to pay, freight links, attachments and return reports: the
// header form shown on it against the bare selects of its rows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/bench/RoundTripCounters.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Novo.h"
#include "purchases/bench/SessaoDaCorrida.h"

namespace {

using compras_bench::Sessao;

constexpr int kNotas = 20000;
constexpr int kItens = 300;

std::unique_ptr<db::Connection> BaseNotas(double hoje) {
  auto c = database::NewTestDatabase();
  c->CreateUser("compras", "pw");
  c->Login("compras", "pw");
  c->Execute("INSERT INTO TALVO.CONFIG_TALVO (CODIGO_PAIS_EMPRESA, CALCULO_FATURAMENTO) VALUES (1058, 'METODO_A')");
  c->Execute("INSERT INTO TALVO_FIS.PAIS (ID_PAIS, CODIGO_PAIS, DESCRICAO) VALUES (1, 1058, 'Brasil')");
  c->Execute("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real')");
  c->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CODIGO_PAIS) VALUES"
             " (1, 'Frigorifico', '11222333000181', 'MS', 1058)");
  c->Execute("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL");
  c->Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES"
             " (1, 'Compra de insumos'), (2, 'Frete sobre compras')");
  c->Execute("INSERT INTO TALVO_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO) VALUES"
             " (1, '55', 'NF-e', 1), (2, '57', 'CT-e', 1)");
  c->StartTransaction();
  for (int i = 1; i <= 300; ++i) {
    c->ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (:i, 'Fornecedor ' || :i, 1)", {{"i", i}});
    c->ExecuteWith("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF)"
                   " VALUES (:i, :i, LPAD(:i, 14, '0'), 'Fornecedor ' || :i, 'MS')",
                   {{"i", i}});
  }
  // Open, divergent and warned invoices of the last 60 days, every third with its key and a
  // manifestation event, every tenth a freight CT-e.
  const char* situacoes[] = {"A", "D", "V"};
  for (int i = 1; i <= kNotas; ++i) {
    const std::string n = std::to_string(i);
    const std::string chave = i % 3 == 0 ? "5026" + std::string(40 - n.size(), '0') + n : std::string();
    c->ExecuteWith("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE,"
                   " ESPECIE, SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_INDICE, ORIGEM,"
                   " DATA_ENTRADA, DATA_EMISSAO, ID_MODELO_DOCUMENTO_EFD, CHAVE_ACESSO_NFE, VALOR_TOTAL)"
                   " VALUES (:i, 1, :i, '1', 'NFE', :s, :c, MOD(:i, 300) + 1, '1', 'M', :d, :d, :m, :k, 100 + :i)",
                   {{"i", i}, {"s", situacoes[i % 3]}, {"c", i % 10 == 0 ? 2 : 1},
                    db::Param{"d", db::Value(hoje - (i % 60)), true}, {"m", i % 10 == 0 ? 2 : 1},
                    {"k", chave.empty() ? db::Value() : db::Value(chave)}});
    if (!chave.empty())
      c->ExecuteWith("INSERT INTO TALVO_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO)"
                     " VALUES (:i, :k, '2')",
                     {{"i", i}, {"k", chave}});
  }
  for (int i = 1; i <= kItens; ++i)
    c->ExecuteWith("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
                   " QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (:i, 1, :i, 2, 10, 20)",
                   {{"i", i}});
  for (int i = 1; i <= 12; ++i) {
    c->ExecuteWith("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO,"
                   " SEQUENCIAL_NOTA_ENTRADA, VALOR) VALUES (:i, 1, '1-' || :i, 1, 500)",
                   {{"i", i}});
    c->ExecuteWith("INSERT INTO TALVO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO,"
                   " NOME_ARQUIVO) VALUES (:i, :i, 'Boleto', 'boleto.pdf')",
                   {{"i", i}});
  }
  for (int i = 1; i <= 20; ++i) {
    c->ExecuteWith("INSERT INTO TALVO_MAT.FRETE_NOTA_ENTRADA (SEQUENCIAL_FRETE_NOTA_ENTRADA, SEQUENCIAL_NOTA_FRETE,"
                   " SEQUENCIAL_NOTA_ENTRADA) VALUES (:i, 1, :i + 1)",
                   {{"i", i}});
    c->ExecuteWith("INSERT INTO TALVO_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO,"
                   " NOME_ARQUIVO) VALUES (:i, 1, 'Laudo', 'laudo.pdf')",
                   {{"i", i}});
    c->ExecuteWith("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO,"
                   " SEQUENCIAL_NOTA_ENTRADA) VALUES (:i, :i, 'I', 1)",
                   {{"i", i}});
  }
  c->Commit();
  c->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  return c;
}

// The run's rows, as of today.
std::unique_ptr<db::Connection> Abre() { return BaseNotas(std::floor(db::NowLocal())); }

// One base for the run.
Sessao& Base() { return compras_bench::DaCorrida<Abre>(); }

void BM_ListaNotasEntrada_Layer(benchmark::State& state) {
  Sessao& s = Base();
  ui::Application app;
  auto* lista = ui::Form::Create<TF_Nota_Entrada_Novo>(&app);
  lista->FormShow(lista);
  db::bench::RoundTripCounters idas(*s.c);
  for (auto _ : state) {
    lista->btnLocalizaClick(lista->btnLocaliza);
    if (lista->Q_Nota_Entrada.RecordCount() != kNotas) state.SkipWithError("the list lost invoices");
  }
  idas.Report(state);
  ui::Free(lista);
}
BENCHMARK(BM_ListaNotasEntrada_Layer)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ListaNotasEntrada_Raw(benchmark::State& state) {
  Sessao& s = Base();
  for (auto _ : state) {
    db::Statement st = s.c->Prepare("SELECT * FROM TALVO_MAT.NOTA_ENTRADA");
    int n = 0;
    while (st.Step()) {
      for (int i = 0; i < st.ColumnCount(); ++i) benchmark::DoNotOptimize(st.Column(i));
      ++n;
    }
    if (n != kNotas) state.SkipWithError("invoices missing");
  }
}
BENCHMARK(BM_ListaNotasEntrada_Raw)->Unit(benchmark::kMillisecond)->Iterations(1);

// The header form shown on invoice 1 (its category, freight links, attachments, reports, notes,
// the identity lock's counts), the list's row being edited as when "&Altera" opens it.
void BM_MostraNotaEntrada_Layer(benchmark::State& state) {
  Sessao& s = Base();
  ui::Application app;
  auto* lista = ui::Form::Create<TF_Nota_Entrada_Novo>(&app);
  lista->FormShow(lista);
  TF_Nota_Entrada_Detalhe_Novo& d = *lista->Detalhe;
  d.MainTable = &lista->Q_Nota_Entrada;
  if (!lista->Q_Nota_Entrada.Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1))) state.SkipWithError("no invoice 1");
  db::bench::RoundTripCounters idas(*s.c);
  for (auto _ : state) {
    lista->Q_Nota_Entrada.Edit();
    d.FormShowDetalhe(&d);
    const bool inteiro = d.Q_NotaEntradaAnexos.RecordCount() == 32 && d.Q_Frete_Nota.RecordCount() == 20;
    lista->Q_Nota_Entrada.Cancel();
    if (!inteiro) {
      state.SkipWithError("the form lost rows");
      break;
    }
  }
  idas.Report(state);
  ui::Free(lista);
}
BENCHMARK(BM_MostraNotaEntrada_Layer)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same rows read bare: the header, its items, titles, freight links, attachments of both kinds
// and reports.
void BM_MostraNotaEntrada_Raw(benchmark::State& state) {
  Sessao& s = Base();
  const char* const selects[] = {
      "SELECT * FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1",
      "SELECT * FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1",
      "SELECT * FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 1",
      "SELECT * FROM TALVO_MAT.FRETE_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_FRETE = 1",
      "SELECT * FROM TALVO_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = 1",
      "SELECT * FROM TALVO_FIN.TITULO_PAGAR_ANEXOS",
      "SELECT * FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV WHERE SEQUENCIAL_NOTA_ENTRADA = 1",
  };
  for (auto _ : state) {
    int n = 0;
    for (const char* sql : selects) {
      db::Statement st = s.c->Prepare(sql);
      while (st.Step()) {
        for (int i = 0; i < st.ColumnCount(); ++i) benchmark::DoNotOptimize(st.Column(i));
        ++n;
      }
    }
    if (n != 1 + kItens + 12 + 20 + 20 + 12 + 20) state.SkipWithError("rows missing");
  }
}
BENCHMARK(BM_MostraNotaEntrada_Raw)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
