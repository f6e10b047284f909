// 120 instalments of a title to pay with 5 cost rows each, made by the
// instalment dialog over the title detail (numbers checked first, every
// instalment and its rows written in one transaction), against the bare
// inserts of the same 120 titles and 600 cost rows in one transaction.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "database/Schema.h"
#include "finance/U_GerarParcelasContasPagar.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalRunner.h"

namespace {

// Times one click on the instalment button and, beside it, a loop of plain inserts, both on one
// database that Dados() builds on first use. In the layer run, message boxes and the dialog are
// answered by scripted objects, so no pass waits for a user. Each of its passes adds a fresh
// title, opens it in the detail and counts the cost rows before and after the click, with that
// preparation kept out of the timer. The raw run writes to the same tables under its own number
// series.
constexpr int kParcelas = 120;
// Base creates one EMPENHO per row, and both runs write rows of 1200 against a title of 6000. With
// 6 here the rows would add up to 7200 and no longer match the title.
constexpr int kLinhas = 5;

class SempreSim : public ui::MessageService {
public:
  // A box that offers only OK gets mrOk, and every other set of buttons gets mrYes.
  ui::MessageReply Show(const ui::MessageRequest& r) override {
    ui::MessageReply out;
    out.result = r.buttons == ui::mbOK ? ui::mrOk : ui::mrYes;
    return out;
  }
};

// The clerk's answers to the instalment dialog: 120 instalments every 30 days.
class Parcelador : public ui::ModalRunner {
public:
  // A form other than the instalment dialog is answered with mrCancel. For the dialog the result
  // is mrOk whatever the click on B_OK did, so a refusal inside the form shows only in the row
  // count checked by the benchmark.
  int Run(ui::Form& form) override {
    auto* p = dynamic_cast<TF_GerarParcelasContasPagar*>(&form);
    if (!p) return ui::mrCancel;
    form.DoShowing();
    p->Edit1->SetText(std::to_string(kParcelas));
    p->DezeziRadioGroup1->SetItemIndex(2);
    // The handler is called directly once the index is set, so its work is done before Edit2
    // receives the interval.
    p->DezeziRadioGroup1Click(p->DezeziRadioGroup1);
    p->Edit2->SetText("30");
    p->B_OK->Click();
    return ui::mrOk;
  }
};

struct Base {
  Base() : c(database::NewTestDatabase()) {
    // Dates are day counts with the time as the fraction, so floor leaves today at midnight and
    // hoje + 30 is thirty whole days later.
    hoje = std::floor(db::NowLocal());
    c->CreateUser("caixa", "pw");
    c->Login("caixa", "pw");
    c->Execute("INSERT INTO TALVO.CONFIG_TALVO (MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1) VALUES ('1', '2')");
    c->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorifico', 1)");
    // USER is the user of the session, so this row and the later ones that use USER depend on the
    // login made above.
    c->Execute("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL");
    c->Execute("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, ID_PARAMETRO) VALUES (1, 1)");
    c->Execute("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')");
    c->Execute("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata')");
    c->Execute("INSERT INTO TALVO_FIN.ESPECIE_TITULO_USUARIO (SEQUENCIAL_ESPECIE_TITULO, USUARIO) SELECT 1, USER FROM DUAL");
    c->Execute("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_PAGAR) VALUES (1, USER, 1)");
    c->Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (7, 7, 'Frigo Sul', 1)");
    c->Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, SITUACAO) VALUES (7, 7, 'FRIGO SUL', 'A')");
    c->Execute("INSERT INTO TALVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Despesas', 'D')");
    // Creates codes 4101 to 4105, the same 4100 + e that both runs put in their cost rows.
    for (int e = 1; e <= kLinhas; ++e)
      c->ExecuteWith("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (:e, 'Despesa ' || :e, 1)",
                     {{"e", 4100 + e}});
    // The module gets a plain pointer while c keeps ownership, so the connection must outlive all
    // use through Database1.
    DataModule_Library = &module;
    module.Database1.AttachHandle(c.get());
  }
  // A title of 6 000 with its 5 cost rows, numbered for this run.
  int Titulo(int rodada) {
    // The key is read before the insert because the cost rows carry it too and the caller opens
    // the title by it.
    const int k = static_cast<int>(c->QueryValue("SELECT TALVO_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL").AsInteger());
    // Round 1 is numbered R1-1 and round 2 R2-1. The raw run starts its numbers with B, so the two
    // series do not meet in the shared table.
    c->ExecuteWith(
        "INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,"
        " CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO,"
        " DATA_VENCIMENTO_ORIGINAL, VALOR, USUARIO_CRIACAO, NUMERO_TITULO_BANCO, TIPO_DESCONTO)"
        " VALUES (:k, 1, 1, :n, 7, 1, 'D', 1, :h, :v, :v, 6000, USER, '.', 'P')",
        {{"k", k}, {"n", "R" + std::to_string(rodada) + "-1"}, {"h", hoje}, {"v", hoje + 30}});
    for (int e = 1; e <= kLinhas; ++e)
      c->ExecuteWith("INSERT INTO TALVO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,"
                     " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, ORIGEM, VALOR) VALUES (TALVO_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL,"
                     " :k, :e, NULL, 'M', 1200)",
                     {{"k", k}, {"e", 4100 + e}});
    return k;
  }
  std::unique_ptr<db::Connection> c;
  TDataModule_Library module;
  double hoje = 0;
  // The titles' numbers go on across repetitions: the base is kept for the run.
  int rodadas_layer = 0;
  // Held in the base because the library may call the raw function several times while it looks
  // for an iteration count; a local counter would start again at B1-1 on the same tables.
  int rodadas_raw = 0;
};

// The global is set on each call, not just the first, because the other benchmarks of this
// directory point it at modules of their own.
Base& Dados() {
  static Base* base = new Base;  // kept for the run: it would outlive the application
  DataModule_Library = &base->module;
  return *base;
}

void BM_ParcelasPagar_Layer(benchmark::State& state) {
  Base& b = Dados();
  // The application and the two scoped services are declared before the list and outlast it, as
  // the list is freed by hand at the end of the function.
  ui::Application app;
  ui::ScopedMessageService sim(std::make_shared<SempreSim>());
  ui::ScopedModalRunner parcelador(std::make_shared<Parcelador>());
  TF_Titulo_Pagar* lista = CriaTitulosPagar(&app);
  for (auto _ : state) {
    state.PauseTiming();
    const int titulo = b.Titulo(++b.rodadas_layer);
    AbreTituloPagar(*lista, titulo);
    TF_Titulo_Pagar_Detalhe& d = *lista->Detalhe;
    d.MainTable = &lista->Q_TituloPagar;
    d.DoShowing();
    // Counted after Titulo() has added the title's own 5 rows, so these stay out of the
    // difference. A full pass raises the count by 120 * 5 = 600.
    const int64_t antes = b.c->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.CUSTO_TITULO_PAGAR").AsInteger();
    state.ResumeTiming();
    d.b_parcela->Click();
    state.PauseTiming();
    const int64_t depois = b.c->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.CUSTO_TITULO_PAGAR").AsInteger();
    // A pass that leaves the list's query in an edit state is cancelled here, so the next one
    // starts from Browse. It comes before the check so that the failing path is covered too.
    if (lista->Q_TituloPagar.State() != db::DataSetState::Browse) lista->Q_TituloPagar.Cancel();
    if (depois - antes != kParcelas * kLinhas) {
      state.SkipWithError("instalments or cost rows missing");
      // SkipWithError does not leave the loop by itself; the break does, and the list is still
      // freed below.
      break;
    }
    state.ResumeTiming();
  }
  ui::Free(lista);
}
// A fixed count stops the library from choosing its own, so one run of the function goes through
// three rounds at most.
BENCHMARK(BM_ParcelasPagar_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ParcelasPagar_Raw(benchmark::State& state) {
  Base& b = Dados();
  for (auto _ : state) {
    const int rodada = ++b.rodadas_raw;
    b.c->StartTransaction();
    // Instalment i falls due 30 * i days from today: the first after 30 days, the last after 3600.
    for (int i = 1; i <= kParcelas; ++i) {
      const int k = static_cast<int>(b.c->QueryValue("SELECT TALVO_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL").AsInteger());
      b.c->ExecuteWith(
          "INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,"
          " CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO,"
          " DATA_VENCIMENTO_ORIGINAL, VALOR, USUARIO_CRIACAO) VALUES (:k, 1, 1, :n, 7, 1, 'D', 1, :h, :v, :v, 6000, USER)",
          {{"k", k}, {"n", "B" + std::to_string(rodada) + "-" + std::to_string(i)}, {"h", b.hoje},
           {"v", b.hoje + 30.0 * i}});
      for (int e = 1; e <= kLinhas; ++e)
        b.c->ExecuteWith("INSERT INTO TALVO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,"
                         " CODIGO_EMPENHO, ORIGEM, VALOR) VALUES (TALVO_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :k, :e, 'M', 1200)",
                         {{"k", k}, {"e", 4100 + e}});
    }
    b.c->Commit();
  }
}
BENCHMARK(BM_ParcelasPagar_Raw)->Unit(benchmark::kMillisecond);

}  // namespace
