// 500 trip expenses of a supplier imported as cost lines of a purchase item through the expense
// list (the balance read, each line inserted with its key, the links applied in one transaction),
// against bare inserts and link updates of the same rows in one transaction.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/bench/RoundTripCounters.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Novo.h"
#include "purchases/bench/MensagensContadas.h"
#include "purchases/bench/EmpresaDoBench.h"
#include "purchases/bench/SessaoDaCorrida.h"

namespace {

using compras_bench::Sessao;

// Times how long 500 expenses take to become cost lines of invoice 1's single item, once through
// the screen's forms and once with plain statements. Abre builds the supplier, stock and invoice
// rows, and both benchmarks reach that base through Base. An import leaves lines and links behind,
// so Limpa runs before each iteration with the timer paused. The layer benchmark opens the list,
// detail, item and expense forms in that order, clicks the save, and then checks in the table that
// the expenses carry their link.
constexpr int kDespesas = 500;

// The bench's rows on a test database of its own.
std::unique_ptr<db::Connection> Abre() {
  auto c = database::NewTestDatabase();
  // The time of day is cut off, and the one bound :d below serves as both entry and issue date of
  // the invoice.
  const double hoje = std::floor(db::NowLocal());
  compras_bench::EmpresaComIndice(*c);
  c->Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, ESTOQUE,"
             " OBJETO_CUSTO_ITEM_NOTA_ENTRADA) VALUES (1, 'Combustível da frota', 1, 1, 1)");
  c->Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (1, 'Posto', 1)");
  c->Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF, SITUACAO)"
             " VALUES (1, 1, '04252011000110', 'Posto', 'MS', 'A')");
  c->Execute("INSERT INTO TALVO_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO)"
             " VALUES (1, '01', 'Nota fiscal', 0)");
  c->Execute("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('LT', 'Litro')");
  c->Execute("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA)"
             " VALUES (501, 'Tanque da frota', 'P', 1, 1)");
  c->Execute("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (501, 1, 1)");
  c->Execute("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA)"
             " VALUES (1, 'Diesel', 'Diesel', 'M', 'LT')");
  c->Execute("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, CODIGO_EMPRESA)"
             " VALUES (1, '3.1.01', 'Combustíveis', 1)");
  c->Execute("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_CONTA_CONTABIL) VALUES (1, 'Combustíveis', 1)");
  c->ExecuteWith("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE,"
                 " ESPECIE, SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_INDICE, ORIGEM,"
                 " DATA_ENTRADA, DATA_EMISSAO, ID_MODELO_DOCUMENTO_EFD, TOTAL_PRODUTOS, DESCONTOS, DESPESAS_ACESSORIAS)"
                 " VALUES (1, 1, 1, '1', 'NF', 'A', 1, 1, '1', 'M', :d, :d, 1, 50000, 0, 0)",
                 {db::Param{"d", db::Value(hoje), true}});
  // The item is worth 50000, the invoice's TOTAL_PRODUTOS, while the expenses of Limpa come to 500
  // x 10 = 5000, so the whole batch fits in the item's value. More than 5000 expenses of 10 would
  // not.
  c->Execute("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
             " CODIGO_ALMOXARIFADO, CODIGO_UNIDADE_MEDIDA, UNIDADE_ENTRADA, QUANTIDADE_CONVERSAO, QUANTIDADE_UND,"
             " VALOR_MERCADORIA, VALOR_TOTAL, UTILIZACAO) VALUES (1, 1, 1, 501, 'LT', 'LT', 1, 1, 50000, 50000, 'C')");
  c->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  return c;
}

Sessao& Base() { return compras_bench::DaCorrida<Abre>(); }

// The expenses free again and the item without lines.
void Limpa(Sessao& s) {
  // No WHERE is needed in these deletes: Abre inserts nothing into the two tables, so nothing of
  // its set-up is lost.
  s.c->Execute("DELETE FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA");
  s.c->Execute("DELETE FROM TALVO_FIS.CTE_VIAGEM_DESPESA");
  s.c->StartTransaction();
  // The link column is left out of the insert, so the expenses come back unlinked, with the same
  // ids 1 to 500 each time; the raw benchmark's update finds them by those ids.
  auto st = s.c->Prepare("INSERT INTO TALVO_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM,"
                         " CODIGO_FORNECEDOR, CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO, QUANTIDADE, DESPESA_VALOR)"
                         " VALUES (:i, 1, 1, 1, NULL, 10, 10)");
  for (int i = 1; i <= kDespesas; ++i) {
    st.BindAll({{"i", i}});
    st.Step();
    st.Reset();
  }
  s.c->Commit();
}

using compras_bench::Mensagens;

void BM_ImportaDespesasViagem_Layer(benchmark::State& state) {
  Sessao& s = Base();
  ui::Application app;
  // Installed before the first form is created, so a message raised while the forms open is
  // counted too and fails the run at the end.
  auto mensagens = std::make_shared<Mensagens>();
  ui::ScopedMessageService servico(mensagens);
  auto* lista = ui::Form::Create<TF_Nota_Entrada_Novo>(&app);
  F_Nota_Entrada_Novo = lista;
  lista->FormShow(lista);
  TF_Nota_Entrada_Detalhe_Novo& d = *lista->Detalhe;
  // The detail form works on the list's own dataset, which is why the list is placed on invoice 1
  // and put in edit before the form is shown.
  d.MainTable = &lista->Q_Nota_Entrada;
  if (!lista->Q_Nota_Entrada.Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1))) state.SkipWithError("no invoice 1");
  lista->Q_Nota_Entrada.Edit();
  d.FormShowDetalhe(&d);
  d.AbreItens();
  // This global pointer is dereferenced at once, so it has to be set by the time AbreItens
  // returns.
  TF_Nota_Entrada_Detalhe_Item_Novo& item = *F_Nota_Entrada_Detalhe_Item_Novo;
  item.MainTable = &d.Q_Item_Entrada;
  db::bench::RoundTripCounters idas(*s.c);
  for (auto _ : state) {
    state.PauseTiming();
    Limpa(s);
    // Each iteration gets a new expense form, opened and marked with the timer paused, so timing
    // starts at the save click. The form is destroyed at the end of the loop body, with the timer
    // running again, so that cost is measured too.
    TF_Nota_Entrada_Detalhe_Item_Despesa_Novo despesas(&app, &item);
    despesas.Abre(db::Value(1), db::Value(1));
    despesas.Marca(1);
    state.ResumeTiming();
    // An exception leaving the function would end the whole benchmark program; here it becomes a
    // skipped run. SkipWithError does not leave the loop by itself, hence the break.
    try {
      despesas.btnGravarClick(despesas.btnGravar);
    } catch (const std::exception& e) {
      state.SkipWithError((std::string(e.what()) + " " + mensagens->ultima).c_str());
      break;
    }
  }
  // Reported before the check below, whose query is not part of the import.
  idas.Report(state);
  if (mensagens->quantas > 0) state.SkipWithError(("a message was shown: " + mensagens->ultima).c_str());
  // Sees the last iteration only, since Limpa recreates the expenses each time. With 499 of them
  // linked the run would already be rejected.
  if (s.c->QueryValue("SELECT COUNT(*) FROM TALVO_FIS.CTE_VIAGEM_DESPESA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA IS NOT NULL")
          .AsInteger() != kDespesas)
    state.SkipWithError("expenses not linked");
  ui::Free(lista);
}
BENCHMARK(BM_ImportaDespesasViagem_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportaDespesasViagem_Raw(benchmark::State& state) {
  Sessao& s = Base();
  for (auto _ : state) {
    state.PauseTiming();
    Limpa(s);
    state.ResumeTiming();
    s.c->StartTransaction();
    // Preparing the two statements is timed along with the rows and the commit. Each expense then
    // costs two executions, 1000 in all.
    auto linha = s.c->Prepare("INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA,"
                              " SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO,"
                              " QUANTIDADE_COMBUSTIVEL) VALUES (:i, 1, 1, 10, 1, 501, 10)");
    auto vinculo = s.c->Prepare("UPDATE TALVO_FIS.CTE_VIAGEM_DESPESA SET ID_OBJETO_CUSTO_ITEM_ENTRADA = :i"
                                " WHERE ID_CTE_VIAGEM_DESPESA = :i");
    for (int i = 1; i <= kDespesas; ++i) {
      linha.BindAll({{"i", 100000 + i}});
      linha.Step();
      linha.Reset();
      vinculo.BindAll({{"i", i}});
      vinculo.Step();
      vinculo.Reset();
    }
    s.c->Commit();
  }
}
BENCHMARK(BM_ImportaDespesasViagem_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
