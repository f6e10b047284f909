// A bank settlement of 1 000 titles through the settlement screen (the work
// rows with their proposals, the bank screen's confirmation: one movement
// and one settlement row per title) against the bare inserts of the same
// movement and rows in one transaction on the same session.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <memory>

#include "database/Schema.h"
#include "finance/U_Recebimento_Titulo.h"
#include "finance/U_Recebimento_Titulo_Banco.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/Application.h"
#include "platform/ui/Testing.h"

namespace {

// Compares a click on the settlement button, including the bank screen it opens, with hand-written
// inserts of the same size. Base() builds a new database for every pass of either run, because a
// pass settles all the titles and could not be repeated on the same rows. The layer run swaps a
// local data module into the global pointer, fills in the screen with the timer paused, times the
// click, then checks the row count and puts everything back. The raw run can use fixed keys
// because its tables start empty.
constexpr int kTitulos = 1000;

// The caller owns the connection and must keep it alive while a module is attached to it. The
// codes given here (type 13, account 1, history 20, species CRB) are repeated literally in the raw
// run, and 13 is typed into the screen, so they change together.
std::unique_ptr<db::Connection> Base() {
  auto c = database::NewTestDatabase();
  c->CreateUser("caixa", "pw");
  c->Login("caixa", "pw");
  c->Execute("INSERT INTO TALVO.CONFIG_TALVO (MOEDA_NACIONAL) VALUES ('1')");
  c->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorifico', 1)");
  c->Execute("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL");
  c->Execute("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
  c->Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'Mercado Central')");
  c->Execute("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')");
  c->Execute("INSERT INTO TALVO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (1, 237, '1', 'A')");
  c->Execute("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_EMPRESA, NUMERO_CONTA,"
             " NOME, SEQUENCIAL_AGENCIA) VALUES (1, 237, 1, '123', 'Movimento', 1)");
  c->Execute("INSERT INTO TALVO_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, TIPO) VALUES ('CRB', 'C')");
  c->Execute("INSERT INTO TALVO_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO)"
             " VALUES (20, 'Recebimento', 'CRB')");
  c->Execute("INSERT INTO TALVO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, SEQUENCIAL_CONTA_CORRENTE,"
             " CODIGO_HISTORICO_BANCARIO) VALUES (13, 'Banco', 'B', 1, 1, 20)");
  const double hoje = std::floor(c->SysDate());
  // One transaction around the 1000 inserts means one commit for the whole load.
  c->StartTransaction();
  // Title i is worth 100 + i * 0.01, from 100.01 for the first to 110.00 for the last. The raw run
  // computes the same amounts from i without reading the titles.
  for (int i = 1; i <= kTitulos; ++i)
    c->ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
                   " NUMERO_TITULO, CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR) VALUES (:i, 1, 1, 'T' || :i, 1,"
                   " :h, :h + 10, 100 + :i * 0.01)",
                   {{"i", i}, {"h", hoje}});
  c->Commit();
  // Runs on the session itself, so it is repeated for each new connection. The 1 is the company
  // code of the rows above.
  c->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  return c;
}

// A second QApplication in one process is not allowed, hence the early return. The platform
// variable must be set before the constructor reads it; offscreen lets the forms run without a
// display.
void GaranteQt() {
  // QApplication keeps a reference to argc and the argv pointers for its whole life, so these are
  // static and not locals of the call.
  static int argc = 1;
  static char nome[] = "talvo_finance_bench";
  static char* argv[] = {nome, nullptr};
  if (QCoreApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  new QApplication(argc, argv);  // lives until the process ends
}

void BM_LiquidacaoBanco_Layer(benchmark::State& state) {
  GaranteQt();
  ui::Application app;
  auto dialogos = std::make_shared<ui::testing::ScriptedDialogs>();
  // The script is found by the form's class name, which is what makes the static_cast valid. It
  // returns the result that the click left on the form.
  dialogos->On("TF_Recebimento_Titulo_Banco", [](ui::Form& f) {
    auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
    b.B_OK->Click();
    return b.GetModalResult();
  });
  ui::ScopedModalRunner runner(dialogos);
  for (auto _ : state) {
    state.PauseTiming();
    auto c = Base();
    TDataModule_Library modulo;
    // modulo dies with the pass, so the previous pointer is saved here and put back before the
    // scope ends.
    TDataModule_Library* anterior = DataModule_Library;
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(c.get());
    auto* tela = ui::Form::Create<TF_Recebimento_Titulo>(&app);
    tela->PreparaDevolucao(1, false);
    tela->DoShowing();
    tela->Edit3->SetText("13");
    // Called by hand because setting the text in code does not move the focus out of the field;
    // the type is entered before the rows are selected.
    tela->Edit3Exit(tela->Edit3);
    tela->DBGrid3->SelectAll();
    state.ResumeTiming();
    tela->b_baixar->Click();
    state.PauseTiming();
    // Read while the connection is still attached, but tested only after the clean-up, so a failed
    // pass also frees the screen and restores the global.
    const bool todas = c->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.RECEBIMENTO_TITULO").AsInteger() == kTitulos;
    // The screen goes first, then the handle, then the global, so the form is destroyed while its
    // module and connection still exist.
    ui::Free(tela);
    modulo.Database1.DetachHandle();
    DataModule_Library = anterior;
    if (!todas) {
      state.SkipWithError("the settlement did not write every row");
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LiquidacaoBanco_Layer)->Unit(benchmark::kMillisecond);

void BM_LiquidacaoBanco_Raw(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto c = Base();
    const double hoje = std::floor(c->SysDate());
    state.ResumeTiming();
    c->StartTransaction();
    // The movement has key 1 and is written first, as every settlement row below refers to it.
    c->ExecuteWith("INSERT INTO TALVO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE,"
                   " DATA, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, ORIGEM, VALOR, CODIGO_EMPRESA)"
                   " VALUES (1, 1, :h, 20, 'CRB', 'DIVERSOS', 'R', 0, 1)",
                   {{"h", hoje}});
    // Row i settles title i with equal gross and net amounts; title 250 gives 102.50 for both.
    for (int i = 1; i <= kTitulos; ++i)
      c->ExecuteWith("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_MOVIMENTO_BANCARIO,"
                     " SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2,"
                     " DESCONTO1, DESCONTO2, DATA) VALUES (:i, 1, :i, 13, 100 + :i * 0.01, 100 + :i * 0.01, 0, 0, 0, 0, :h)",
                     {{"i", i}, {"h", hoje}});
    c->Commit();
  }
}
BENCHMARK(BM_LiquidacaoBanco_Raw)->Unit(benchmark::kMillisecond);

}  // namespace
