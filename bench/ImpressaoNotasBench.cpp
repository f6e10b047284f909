// Printing 500 selected invoices through the issued-invoice list's
// "&Nota Fiscal" (selection into the scratch list, the first-number dialog,
// the layout export looked up by name and kind, and a layout that writes each
// invoice back through Q_Atualiza_NotaC, each in its own short transaction
// with the number check) against the same 500 write-backs run as bare
// statements on the connection, each on a fresh copy of the same database.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "billing/U_Nota_Faturada.h"
#include "billing/U_Numero_Nota.h"
#include "database/Schema.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/Application.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Testing.h"

namespace {

// Times the invoice list's print path and a plain SQL counterpart. Imagem fills one database and
// keeps its bytes, and Copia opens a new connection from them, so a round starts with no invoice
// printed. In the layer benchmark the print button leads through the registered export,
// ExportaNota, to the registered layout, EscreveCadaNota, which writes the rows back. Both
// benchmarks then ask TodasImpressas, with the clock stopped, whether the work was really done.
constexpr int kNotas = 500;

const std::vector<unsigned char>& Imagem() {
  // The lambda runs once, on the first call, and its connection closes when it returns; the bytes
  // of the committed database are what stays. That first call comes from a Copia made while the
  // clock is paused.
  static const std::vector<unsigned char> imagem = [] {
    auto c = database::NewTestDatabase();
    // IMPRIME_NOTA_SAIDA holds the export name that kExportacao registers, and the two strings
    // must stay equal for the print to find its layout.
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CODIGO_PAIS)"
             " VALUES (1, 'FRIGORIFICO', 'FRIG', 55)",
             "INSERT INTO TALVO.CONFIG_TALVO (CONTROLA_FORMULARIO, IMPRIME_NOTA_SAIDA, FORMA_FATURAMENTO)"
             " VALUES (1, 'ex_impressao_nota_saida_kalumbo', 'R')",
             "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE) VALUES (1, 0, 1)",
             "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, OPERACAO)"
             " VALUES (1, 'VENDA', '1', 'NF', 'V')",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, UF)"
             " VALUES (100, 'ACOUGUE CENTRAL LTDA', 'ACOUGUE CENTRAL', 'SP')",
             "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (1, 1)",
         })
      c->Execute(s);
    c->StartTransaction();
    for (int i = 1; i <= kNotas; ++i) {
      c->ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
                     " SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO) VALUES (:p, 1, :p, 100, 1, 1)",
                     {{"p", i}});
      // Invoices start in G and without a number, so TodasImpressas counts none of them yet. i
      // serves as the id of order, invoice and title alike.
      c->ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE,"
                     " ESPECIE, SITUACAO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE,"
                     " SEQUENCIAL_CATEGORIA_PEDIDO, VALOR_TOTAL) VALUES (:p, 1, NULL, '1', 'NF', 'G', 1, :p, 100, 1, 100)",
                     {{"p", i}});
      c->ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
                     " VALOR) VALUES (:p, 1, :t, 100)",
                     {{"p", i}, {"t", std::to_string(i) + "-1"}});
      c->ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
                     " SEQUENCIAL_PEDIDO) VALUES (:p, :p)",
                     {{"p", i}});
    }
    c->Commit();
    return c->Image();
  }();
  return imagem;
}

struct Copia {
  std::unique_ptr<db::Connection> c;
  TDataModule_Library modulo;
  // Member initialisers run before the constructor's body, so this keeps the old pointer before
  // the body overwrites the global.
  TDataModule_Library* moduloAnterior = DataModule_Library;
  Copia() {
    c = db::Connection::FromImage(Imagem());
    c->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(c.get());
  }
  // Detached while c still exists. The global then goes back to its former value, so it is not
  // left pointing at a destroyed module.
  ~Copia() {
    modulo.Database1.DetachHandle();
    DataModule_Library = moduloAnterior;
  }
  bool TodasImpressas() const {
    return c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SITUACAO = 'I' AND NOTA_SAIDA IS NOT NULL")
               .AsInteger() == kNotas;
  }
};

// Passes the pointer on untouched. ImprimeLayout looks the layout up by name and kind, so the name
// here must match the one registered in the layer benchmark.
void ExportaNota(void* p) { ImprimeLayout("ImprimeNotaSaidaKalumbo", TipoImpressao::NotaSaida, p); }
const ExportacaoImpressao kExportacao[] = {
    {"ex_impressao_nota_saida_kalumbo", TipoImpressao::NotaSaida, "ImprimeNotaSaidaKalumbo", &ExportaNota, nullptr}};

// The customer layout's part that matters here: each invoice of scratch key 0
// written back with its number, series and species.
void EscreveCadaNota(void* p) {
  // p is the address of a form pointer, not of the form itself, hence the double dereference.
  TF_Nota_Faturada& f = **static_cast<TF_Nota_Faturada**>(p);
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.SEQUENCIAL_PEDIDO FROM TALVO_MAT.NOTA_SAIDA N"
      " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)"
      " ORDER BY N.SEQUENCIAL_NOTA_SAIDA");
  q.Open();
  // Numbers are handed out in the query's order: starting from 1, the seventh row gets 7. That
  // makes the ORDER BY part of the result.
  for (double numero = f.numero_nota_inicial; !q.Eof(); q.Next(), ++numero) {
    f.Q_Atualiza_NotaC.ParamByName("serie").SetAsString("1");
    f.Q_Atualiza_NotaC.ParamByName("especie").SetAsString("NF");
    f.Q_Atualiza_NotaC.ParamByName("nota").SetAsFloat(numero);
    f.Q_Atualiza_NotaC.ParamByName("sequencial_nota_saida").SetAsFloat(q.Fields(0).AsFloat());
    f.Q_Atualiza_NotaC.ParamByName("sequencial_pedido").SetAsFloat(q.Fields(1).AsFloat());
    f.Q_Atualiza_NotaC.ParamByName("empresa").SetAsFloat(1);
    f.Q_Atualiza_NotaC.ExecSQL();
  }
}

void BM_ImprimeNotas500_Layer(benchmark::State& state) {
  RegistraExportacoesImpressao(kExportacao, 1);
  RegistraLayoutImpressao("ImprimeNotaSaidaKalumbo", TipoImpressao::NotaSaida, &EscreveCadaNota);
  auto dialogos = std::make_shared<ui::testing::ScriptedDialogs>();
  // The print asks for the first number in this dialog, and the script accepts it as it opens,
  // without typing one.
  dialogos->On("TF_Numero_Nota", [](ui::Form& f) {
    dynamic_cast<TF_Numero_Nota&>(f).B_OK->Click();
    return ui::mrNone;
  });
  auto anteriorDialogos = ui::SetModalRunner(dialogos);
  for (auto _ : state) {
    state.PauseTiming();
    auto copia = std::make_unique<Copia>();
    ui::Application* anterior = Application;
    auto app = std::make_unique<ui::Application>();
    Application = app.get();
    auto* tela = ui::Form::Create<TF_Nota_Faturada>(app.get());
    F_Nota_Faturada = tela;
    tela->MostraRomaneio(1);
    tela->b_SelecionarClick(tela);
    std::string erro;
    // A failed selection is remembered and not acted on here, so the cleanup further down still
    // runs.
    if (tela->DBGrid1->SelectedCount() != kNotas) erro = "not every invoice selected";
    state.ResumeTiming();
    try {
      if (erro.empty()) tela->b_imprime_notaClick(tela->b_imprime_nota);
    } catch (const std::exception& e) {
      // The exception becomes a message, so the form, the application and the copy are still taken
      // down below.
      erro = e.what();
    }
    state.PauseTiming();
    if (erro.empty() && !copia->TodasImpressas()) erro = "not every invoice written back";
    // The form goes before the application it was created under, and the copy goes last, because
    // the form works on its connection.
    ui::Free(tela);
    F_Nota_Faturada = nullptr;
    app.reset();
    Application = anterior;
    copia.reset();
    if (!erro.empty()) {
      state.SkipWithError(erro.c_str());
      break;
    }
    state.ResumeTiming();
  }
  ui::SetModalRunner(anteriorDialogos);
  RemoveLayoutImpressao("ImprimeNotaSaidaKalumbo");
  state.counters["notas"] = kNotas;
}
BENCHMARK(BM_ImprimeNotas500_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same writes, one short transaction per invoice, as bare statements.
void BM_ImprimeNotas500_Raw(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto copia = std::make_unique<Copia>();
    db::Connection& c = *copia->c;
    state.ResumeTiming();
    for (int i = 1; i <= kNotas; ++i) {
      const double numero = i;
      c.StartTransaction();
      // Looks for another invoice of the same company, series and species that already holds the
      // number. The row itself is left out by :k, and rows still in G do not count. At invoice 2,
      // invoice 1 holds number 1, so the count is 0 and 2 is free.
      const bool livre = c.QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 1"
                                      " AND SERIE = '1' AND ESPECIE = 'NF' AND NOTA_SAIDA = :n"
                                      " AND SEQUENCIAL_NOTA_SAIDA <> :k AND SITUACAO <> 'G'",
                                      {{"n", numero}, {"k", i}})
                             .AsInteger() == 0;
      if (livre) {
        c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = '1', ESPECIE = 'NF', NOTA_SAIDA = :n"
                      " WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                      {{"n", numero}, {"k", i}});
        c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE WHERE SEQUENCIAL_PEDIDO = :k",
                      {{"k", i}});
        // The title was seeded with this same text, such as 7-1, so its value does not change, but
        // the write is still made and timed.
        c.ExecuteWith("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = :t WHERE SEQUENCIAL_TITULO_RECEBER = :k",
                      {{"t", std::to_string(i) + "-1"}, {"k", i}});
        c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :n WHERE CODIGO_EMPRESA = 1",
                      {{"n", numero}});
      }
      // Commits whether or not the number was free, so the transaction is closed before the next
      // invoice opens its own.
      c.Commit();
    }
    state.PauseTiming();
    // Asked before the copy is thrown away, since the answer lies in its database.
    const bool todas = copia->TodasImpressas();
    copia.reset();
    if (!todas) {
      state.SkipWithError("not every invoice written");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["notas"] = kNotas;
}
BENCHMARK(BM_ImprimeNotas500_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
