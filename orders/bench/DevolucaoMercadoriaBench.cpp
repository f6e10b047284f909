// A return of 300 items re-invoiced: the wizard's update of the returned order
// (the return record, then each item through
// TALVO_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO) and the re-invoicing order's
// header save and "&Adiciona Itens" (each item priced through
// TALVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO and checked by the item save),
// against bare inserts and updates of the same rows; each run in a transaction
// that is rolled back. The marking of the items on the returns screen is not timed.
// TALVO_BENCH_MSG=1 prints the messages the screens show (a failed step shows its error there).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "database/Schema.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "orders/U_DevolucaoDigitacaoPedido.h"
#include "orders/U_DevolucaoMercadoria.h"
#include "orders/U_DevolucaoMercadoriaAssistente.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

namespace {

// Times a whole return with re-invoicing by driving the real screens, and the same volume of rows
// written by plain SQL. The Layer run marks the items and walks the wizard to its last step with
// the clock paused, then times the generation and the filling of the new order. It counts the
// resulting rows before it rolls back, so a run that silently lost items is not reported as a
// result. Both runs leave the fixture as they found it, and depend on that for the next pass.
constexpr int kItens = 300;

// The returned order of yesterday (keys clear of the sequences the return draws from), invoice 4501, with 300 products sold by weight on table 70.
struct Devolucao {
  std::unique_ptr<db::Connection> c = database::NewTestDatabase();
  Devolucao() {
    c->CreateUser("BENCH", "pw");
    c->Login("BENCH", "pw");
    // These rows agree with one another so that the new order's choices fit together: client 5 is
    // tied to representative 390, who has category 8, price table 7 and billing kind 2, and
    // payment condition 3 is allowed for the client's situation 1. The Layer run enters the same
    // combination, so a change here has to be carried over there.
    for (const char* s : {
             "BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;",
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO')",
             "INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) VALUES ('BENCH', 1)",
             "INSERT INTO TALVO.CONFIG_TALVO (CONTROLA_NUMERACAO_PEDIDO) VALUES (0)",
             "INSERT INTO TALVO_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_SITUACAO, DESCRICAO)"
             " VALUES (1, 10, 'LIBERADO')",
             "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CODIGO_ENTIDADE) VALUES (50, 'ACOUGUE', 'BOI', 5005)",
             "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CODIGO_ENTIDADE) VALUES (39, 'VENDAS', 'JOAO', 3900)",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, SEQUENCIAL_SITUACAO_CLIENTE,"
             " SEQUENCIAL_REGIAO_VENDA, ID_ENTIDADE) VALUES (5, 'ACOUGUE', '11222333000181', 1, 4, 50)",
             "INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (5, 390)",
             "INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, VENDA_PADRAO, ID_ENTIDADE) VALUES (390, 'VI', 39)",
             "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (8, 'VENDA')",
             "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (ID_CATEGORIA_PEDIDO_REPRESENT, CODIGO_REPRESENTANTE,"
             " SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (1, 390, 8)",
             "INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, TIPO_PRECO)"
             " VALUES (7, 70, 'ATACADO', 'UN')",
             "INSERT INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE VALUES (1, 7, 390)",
             "INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO VALUES (3, '30D', '30 DIAS')",
             "INSERT INTO TALVO_FIN.CONDICAO_SITUACAO (ID_CONDICAO_SITUACAO, SEQUENCIAL_SITUACAO_CLIENTE,"
             " SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 1, 3)",
             "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA_REPRES, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA) VALUES (TALVO_FIN.SQ_ESPECIE_COBRANCA_REPRES.NEXTVAL, 390, 2)",
             "INSERT INTO TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO) VALUES (3, 'AVARIA')",
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
             " SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA,"
             " SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, SITUACAO) VALUES (7000010, 1, 5, 390, 7, 3, 2, 4, 8,"
             " TRUNC(SYSDATE) - 1, 'F')",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO,"
             " SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA) VALUES (7000900, 1, 4501, 'I', 7000010, 5, 3)"})
      c->Execute(s);
    // Three inserts for each of the 300 products, 900 in all, under one commit.
    c->StartTransaction();
    for (int p = 1; p <= kItens; ++p) {
      // Keys run from 1 to 300 and the codes from 1001 to 1300, so a code can't be mistaken for a
      // key.
      c->ExecuteWith("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO,"
                     " PESO_BRUTO) VALUES (:p, :codigo, 'CORTE', 1, 1)",
                     {{"p", p}, {"codigo", std::to_string(1000 + p)}});
      // The price is filed under table 7 and condition 3, the pair the new order selects as 70 and
      // "30D". It is 40, while the returned item below was sold at 41 with a table price of 39.5.
      c->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,"
                     " SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO) VALUES (:p, 7, 3, :p, 40, 38)",
                     {{"p", p}});
      // Item keys are 7000001 to 7000300, which lets the Raw run address them as 7000000 + p. The
      // quantity 30 is what the check after the run expects to find returned.
      c->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                     " QUANTIDADE, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA, UNIDADE_MEDIDA_FATURAMENTO)"
                     " VALUES (:i, 7000010, :p, 30, 41, 39.5, 'P', 'KG')",
                     {{"i", 7000000 + p}, {"p", p}});
    }
    c->Commit();
  }
};

// One database for both benchmarks, built on first use; rolling back every pass is what makes
// sharing it possible.
Devolucao& Dados() {
  static Devolucao d;
  return d;
}

// The clerk says Yes to every question.
class Sim : public ui::MessageService {
public:
  // Answers at once, so no dialog waits for a person in the middle of a run. The text goes to
  // stderr only if the variable is present, whatever its value.
  ui::MessageReply Show(const ui::MessageRequest& m) override {
    if (getenv("TALVO_BENCH_MSG")) fprintf(stderr, "message: %s\n", m.text.c_str());
    ui::MessageReply r;
    r.result = ui::IDYES;
    return r;
  }
};

void BM_DevolucaoRefaturada_Layer(benchmark::State& state) {
  Devolucao& d = Dados();
  TDataModule_Library module;
  DataModule_Library = &module;
  module.Database1.AttachHandle(d.c.get());
  // Replaces the message service for this scope only; the screens created below get their answers
  // from Sim.
  ui::ScopedMessageService mensagens(std::make_shared<Sim>());
  ui::Application app;
  // Points the program's global at a local object, so it has to be reset before this function
  // returns.
  Application = &app;
  // Cleared because the benchmark creates the wizard itself further down.
  TF_DevolucaoMercadoria::AbreAssistente() = nullptr;
  // The statements and round trips of the timed part alone, per return.
  uint64_t instrucoes = 0, idas = 0;
  for (auto _ : state) {
    // The clock stays stopped through the whole preparation: finding the invoice, marking 300
    // items and bringing the wizard to its generate button.
    state.PauseTiming();
    // Opened before any screen works, so the rollback at the end of the pass undoes the marking as
    // well as the return and the new order.
    module.Database1.StartTransaction();
    auto* tela = app.CreateForm<TF_DevolucaoMercadoria>();
    tela->Edit_Nota->SetText("4501");
    // Setting text from code moves no focus, so the exit handler is called by hand. It is what
    // looks up invoice 4501, issued for order 7000010.
    tela->Edit_NotaExit(tela->Edit_Nota);
    // Moves through the order's items and presses the add button once on each, as a clerk would do
    // line by line.
    for (tela->Q_ItemPedido.First(); !tela->Q_ItemPedido.Eof(); tela->Q_ItemPedido.Next()) tela->b_adiciona->Click();
    tela->DezeziRadioGroup1->SetItemIndex(1);  // re-invoicing
    tela->DezeziRadioGroup2->SetItemIndex(1);  // integral
    auto* assistente = ui::Form::Create<TF_DevolucaoMercadoriaAssistente>(tela);
    assistente->DoShowing();
    assistente->CurrencyEdit1->SetValue(3);
    // Again the exit handler is called directly, as no focus leaves the field.
    assistente->CurrencyEdit1Exit(assistente->CurrencyEdit1);
    assistente->B_Avancar[6]->Click();
    // The totals reached by the preparation. Only the growth beyond them is added up: 1 000 before
    // and 4 000 after would count as 3 000.
    const uint64_t instrucoes0 = d.c->StatementCount(), idas0 = d.c->RoundTrips();
    state.ResumeTiming();

    assistente->B_GerarPedido->Click();
    // Reopens the wizard's query on the returned order; the Insert below then starts the new order
    // on that same query.
    assistente->Q_Pedido.Close();
    assistente->Q_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(7000010);
    assistente->Q_Pedido.Open();
    auto* pedido = ui::Form::Create<TF_DevolucaoDigitacaoPedido>(assistente);
    // The screen edits the wizard's query, so the pointer is set and the new record begun before
    // DoShowing runs.
    pedido->MainTable = &assistente->Q_Pedido;
    db::Query& q = assistente->Q_Pedido;
    q.Insert();
    pedido->DoShowing();
    // The client and the representative are given both as key and as entity code (5 with 5005, 390
    // with 3900). The price table and the payment condition are given only by their visible codes,
    // 70 and "30D", which stand for keys 7 and 3 in the fixture.
    q.FieldByName("CODIGO_CLIENTE").SetAsInteger(5);
    q.FieldByName("CODIGO_ENTIDADE_CLIENTE").SetAsInteger(5005);
    q.FieldByName("CODIGO_REPRESENTANTE").SetAsInteger(390);
    q.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").SetAsInteger(3900);
    q.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsInteger(8);
    q.FieldByName("NUMERO_TABELA").SetAsInteger(70);
    q.FieldByName("CODIGO_CONDICAO_PAGAMENTO").SetAsString("30D");
    q.FieldByName("ID_ESPECIE_COBRANCA").SetAsInteger(2);
    pedido->b_adiciona->Click();

    state.PauseTiming();
    // Read before the checking queries below, which would otherwise be counted as part of the
    // return.
    instrucoes += d.c->StatementCount() - instrucoes0;
    idas += d.c->RoundTrips() - idas0;
    // Both counts must be taken before the rollback, which removes the rows they look at.
    const int64_t devolvidos = d.c->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 7000010"
                                               " AND QUANTIDADE_DEVOLVIDA = 30").AsInteger();
    // The new order's key is drawn during the run, so it is read from the wizard while that still
    // exists.
    const int64_t refaturados = d.c->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :p"
                                                " AND VALOR_UNITARIO > 0",
                                                {{"p", db::Value(assistente->pedido)}})
                                    .AsInteger();
    const int marcados = tela->Q_WorkItemPedido.RecordCount();
    module.Database1.Rollback();
    // Freed from the inside out: the order screen belongs to the wizard, and the wizard to the
    // returns screen.
    ui::Free(pedido);
    ui::Free(assistente);
    ui::Free(tela);
    // Each item must be both returned and priced. The printed figures tell where items were lost:
    // 300 marked, 300 returned and 0 priced points to the new order.
    if (devolvidos != kItens || refaturados != kItens) {
      fprintf(stderr, "%d items marked, %lld returned, %lld priced on the new order\n", marcados,
              static_cast<long long>(devolvidos), static_cast<long long>(refaturados));
      state.SkipWithError("the return did not carry every item");
      break;
    }
    state.ResumeTiming();
  }
  // At least 1, so that a run without a completed iteration doesn't divide by zero.
  const double vezes = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["statements"] = static_cast<double>(instrucoes) / vezes;
  state.counters["round_trips"] = static_cast<double>(idas) / vezes;
  state.SetItemsProcessed(state.iterations() * kItens);
  // The globals are cleared while the objects they point to still exist; app and module are
  // destroyed on return.
  TF_DevolucaoMercadoria::AbreAssistente() = nullptr;
  Application = nullptr;
  module.Database1.DetachHandle();
  DataModule_Library = nullptr;
}

// The same rows written bare: the return and its items, the returned quantities, the new order
// header, its link to the return and its items at their table price.
void BM_DevolucaoRefaturada_Raw(benchmark::State& state) {
  Devolucao& d = Dados();
  db::Connection& c = *d.c;
  for (auto _ : state) {
    c.StartTransaction();
    c.Execute("INSERT INTO TALVO_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA,"
              " CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO) VALUES (8000000, 7000010, 7000900, 3, 'R')");
    // Two statements for each item, 600 in all: the return line and the returned quantity on the
    // original item.
    for (int p = 1; p <= kItens; ++p) {
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_ITEM_PEDIDO,"
                    " QUANTIDADE_DEVOLVIDA, DESCONTO) VALUES (8000000, :i, 30, 0)",
                    {{"i", 7000000 + p}});
      c.ExecuteWith("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = 30, TIPO_DEVOLUCAO = 'R',"
                    " CODIGO_MOTIVO_DEVOLUCAO = 3 WHERE SEQUENCIAL_ITEM_PEDIDO = :i",
                    {{"i", 7000000 + p}});
    }
    c.Execute("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
              " SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA,"
              " SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, SITUACAO) VALUES (8000000, 1, 5, 390, 7, 3, 2, 4, 8,"
              " TRUNC(SYSDATE), 'A')");
    // Comes after the return and the new order, because it refers to both by key.
    c.Execute("INSERT INTO TALVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO (ID_DEVOLUCAO_PEDIDO_REFATURADO, ID_DEVOLUCAO_PEDIDO,"
              " SEQUENCIAL_PEDIDO) VALUES (8000000, 8000000, 8000000)");
    // New item keys run from 8000001 to 8000300, clear of the original 7000001 to 7000300.
    for (int p = 1; p <= kItens; ++p)
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                    " QUANTIDADE, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA, UNIDADE_MEDIDA_FATURAMENTO)"
                    " VALUES (:i, 8000000, :p, 30, 41, 39.5, 'P', 'KG')",
                    {{"i", 8000000 + p}, {"p", p}});
    // Frees the fixed 8000000 keys, so the next pass can insert them again.
    c.Rollback();
  }
  // Counts 300 items per pass, as the Layer run does, so the items per second of the two can be
  // compared.
  state.SetItemsProcessed(state.iterations() * kItens);
}

}  // namespace

BENCHMARK(BM_DevolucaoRefaturada_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DevolucaoRefaturada_Raw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Lets the screens run without a display unless the caller has already chosen a platform;
  // QApplication reads the choice when constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
