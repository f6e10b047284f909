// Merging load lists: orders and invoices of the listed load lists go into the
// lowest one, the loading order continues per situation and company, and a
// failure on the way leaves every row as it was.
#include "database/Schema.h"
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "billing/U_Faturamento_Agrupar_Romaneios.h"
#include "billing/tests/LadoFaturamentoTeste.h"
#include "foundation/U_TALVO.h"
#include "platform/db/DbError.h"

namespace ladofat {
namespace {

// Each test starts from four load lists, of which 103, 105 and 110 are listed for merging and 120
// is the control that must come through untouched. Expected values are written out as text rows,
// so one comparison covers the load list, the previous load list and the loading order of every
// order.
class AgruparRomaneios : public LadoFaturamentoTeste {
protected:
  void SetUp() override {
    LadoFaturamentoTeste::SetUp();
    for (int r : {103, 105, 110, 120})
      Sql("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO) VALUES (:r, 1, 'F')",
          {{"r", r}});
    struct Pedido {
      int pedido, romaneio;
      const char* situacao;
      int empresa, ordem;
    } pedidos[] = {
        {1, 103, "F", 1, 1}, {2, 103, "F", 1, 2}, {3, 103, "F", 2, 1},   // the target
        {4, 105, "F", 1, 1}, {5, 105, "E", 1, 2}, {6, 105, "F", 2, 3},   //
        {7, 110, "F", 1, 2}, {8, 110, "F", 1, 1},                        // listed out of loading order
        {9, 120, "F", 1, 1},                                             // not listed
    };
    // Orders go in without a previous load list. That column stays null until a merge fills it,
    // which is how the tests tell a moved order from one that stayed.
    for (const auto& p : pedidos)
      Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO, "
          "ORDEM_CARREGAMENTO) VALUES (:p, :e, :s, :r, :o)",
          {{"p", p.pedido}, {"e", p.empresa}, {"s", p.situacao}, {"r", p.romaneio}, {"o", p.ordem}});
    int nota = 0;
    // One invoice per load list: invoice 1 on 103, 2 on 105, 3 on 110 and 4 on 120.
    for (int r : {103, 105, 110, 120}) {
      ++nota;
      Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_ROMANEIO, "
          "SITUACAO) VALUES (:n, 1, :numero, :r, 'I')",
          {{"n", nota}, {"numero", 5000 + nota}, {"r", r}});
    }
    // AgrupaRomaneios takes no arguments; the load lists to merge are put into in-clause list 14.
    // It is cleared first so nothing left over joins the merge, and 105 goes in ahead of 103 so
    // that taking the first entry instead of the lowest would show.
    LimpaClausulaIn(14);
    for (int r : {105, 103, 110}) InsereClausulaIn(14, TVariant::Float(r));
  }

  // "order|load list|previous|loading order", by order.
  std::vector<std::string> Pedidos() {
    // A null previous load list shows as nothing between two bars, as in "1|103||1"; a moved order
    // reads "4|103|105|3".
    std::vector<std::string> out;
    db::Query q(&module_.Database1);
    q.SQL().SetText(
        "select sequencial_pedido || '|' || sequencial_romaneio || '|' || sequencial_romaneio_anterior || '|' || "
        "ordem_carregamento L from talvo_ven.pedido order by sequencial_pedido");
    for (q.Open(); !q.Eof(); q.Next()) out.push_back(q.FieldByName("L").AsString());
    return out;
  }
  std::vector<std::string> Notas() {
    std::vector<std::string> out;
    db::Query q(&module_.Database1);
    q.SQL().SetText(
        "select sequencial_nota_saida || '|' || sequencial_romaneio L from talvo_mat.nota_saida "
        "order by sequencial_nota_saida");
    for (q.Open(); !q.Eof(); q.Next()) out.push_back(q.FieldByName("L").AsString());
    return out;
  }
  // Fails the invoice step, after the orders were moved.
  void FalhaNasNotas() {
    char* erro = nullptr;
    // The trigger goes in through the raw SQLite handle, so it needs the embedded database. Being
    // TEMP it belongs to this connection and disappears with it. RAISE(ABORT) makes the first
    // invoice update fail with the text the tests look for.
    const int rc = sqlite3_exec(session_->Raw(),
                                "CREATE TEMP TRIGGER falha_nota BEFORE UPDATE ON \"TALVO_MAT.NOTA_SAIDA\" "
                                "BEGIN SELECT RAISE(ABORT, 'nota bloqueada'); END;",
                                nullptr, nullptr, &erro);
    ASSERT_EQ(rc, SQLITE_OK) << (erro ? erro : "");
  }
  // Builds the rows the dialog is handed. They start with 110 so that the dialog's own sorting can
  // be seen, and the order and invoice counts agree with the rows SetUp stores.
  void Lista(db::MemTable& lista) {
    CriaListaAgrupamento(lista);
    struct Linha {
      int romaneio, pedidos, notas;
      const char* placa;
    } linhas[] = {{110, 2, 1, "ABC1D23"}, {103, 3, 1, "ABC1D23"}, {105, 3, 1, "ABC1D23"}};
    for (const auto& l : linhas) {
      lista.Append();
      lista.FieldByName("SEQUENCIAL_ROMANEIO").SetAsFloat(l.romaneio);
      lista.FieldByName("CODIGO_EMPRESA").SetAsFloat(1);
      lista.FieldByName("DATA_ROMANEIO").SetAsFloat(db::EncodeDate(2026, 12, 17));
      lista.FieldByName("PEDIDOS").SetAsFloat(l.pedidos);
      lista.FieldByName("NOTAS_FISCAIS").SetAsFloat(l.notas);
      lista.FieldByName("PLACA_VEICULO").SetAsString(l.placa);
      lista.FieldByName("SEQUENCIAL_TRANSPORTADORA").SetAsFloat(7);
      lista.FieldByName("RAZAO_SOCIAL").SetAsString("TRANSPORTES RODOSUL LTDA");
      lista.Post();
    }
  }

  // What Pedidos() returns for the rows of SetUp; the failure tests compare against it to prove
  // that nothing moved.
  const std::vector<std::string> antes_ = {"1|103||1", "2|103||2", "3|103||1", "4|105||1", "5|105||2",
                                           "6|105||3", "7|110||2", "8|110||1", "9|120||1"};
};

TEST_F(AgruparRomaneios, MovesEverythingIntoTheLowestContinuingLoadingOrderPerSituationAndCompany) {
  ASSERT_EQ(Pedidos(), antes_);
  // The result is the load list that received everything, the lowest of the three.
  EXPECT_EQ(TF_Faturamento_Agrupar_Romaneios::AgrupaRomaneios(), 103);
  EXPECT_FALSE(module_.Database1.InTransaction());
  // In situation F of company 1, load list 103 ends at 2, so order 4 gets 3, then 8 gets 4 and 7
  // gets 5. Order 6 had 3 in its old load list but follows a single order of company 2, so it
  // becomes 2.
  EXPECT_EQ(Pedidos(), (std::vector<std::string>{
                           "1|103||1", "2|103||2", "3|103||1",   // stay as they were
                           "4|103|105|3",                        // after 1 and 2 (F, company 1)
                           "5|103|105|1",                        // first of its situation
                           "6|103|105|2",                        // after 3 (company 2)
                           "7|103|110|5", "8|103|110|4",         // 110 in its loading order: 8 first
                           "9|120||1"}));
  EXPECT_EQ(Notas(), (std::vector<std::string>{"1|103", "2|103", "3|103", "4|120"}));
  // The emptied load lists stay.
  EXPECT_EQ(Valor("select count(*) from talvo_ven.romaneio").AsInteger(), 4);
}

TEST_F(AgruparRomaneios, AFailureOnTheWayLeavesEveryRowAsBefore) {
  if (database::TestsOnServer()) GTEST_SKIP() << "the statement is made to fail through the embedded database's own handle";
  FalhaNasNotas();
  // The orders have already moved when the trigger stops the invoices, so finding them unchanged
  // below proves a rollback and not merely an early stop.
  EXPECT_THROW(TF_Faturamento_Agrupar_Romaneios::AgrupaRomaneios(), db::DbError);
  EXPECT_FALSE(module_.Database1.InTransaction());
  EXPECT_EQ(Pedidos(), antes_);
  EXPECT_EQ(Notas(), (std::vector<std::string>{"1|103", "2|105", "3|110", "4|120"}));
}

TEST_F(AgruparRomaneios, AnOpenTransactionOfTheCallerIsCommittedWithTheMerge) {
  // The merge runs inside a transaction that is already open and ends it. Callers with pending
  // changes must expect them to be committed along with the merge.
  module_.Database1.StartTransaction();
  Sql("UPDATE TALVO_VEN.ROMANEIO SET OBSERVACOES = 'agrupado' WHERE SEQUENCIAL_ROMANEIO = 103");
  TF_Faturamento_Agrupar_Romaneios::AgrupaRomaneios();
  EXPECT_FALSE(module_.Database1.InTransaction());
  // The pending change is still there with no transaction open, so it was committed and not rolled
  // back.
  EXPECT_EQ(Valor("select observacoes from talvo_ven.romaneio where sequencial_romaneio = 103").AsString(),
            "agrupado");
}

TEST_F(AgruparRomaneios, DialogAsksFirstAndClosesAfterTheMerge) {
  db::MemTable lista;
  Lista(lista);
  // The handler runs when ExibeAgruparRomaneios opens the dialog, after both answers below have
  // been queued. The first click therefore gets No and the second gets Yes.
  dialogs->On("TF_Faturamento_Agrupar_Romaneios", [&](ui::Form& f) {
    auto& d = dynamic_cast<TF_Faturamento_Agrupar_Romaneios&>(f);
    EXPECT_EQ(d.Caption(), "Agrupar Romaneios");
    EXPECT_FALSE(d.B_Novo->Visible());
    EXPECT_EQ(d.B_Grava->Caption(), "&Agrupar");
    EXPECT_EQ(d.B_Sair->Caption(), "&Cancelar");
    EXPECT_TRUE(d.cxGrid1DBBandedTableView1->ReadOnly());
    // Listed by load list ascending, whatever the screen's order.
    EXPECT_EQ(d.cxGrid1DBBandedTableView1->DrawInfo(0, 0).Text, "103");
    EXPECT_EQ(d.cxGrid1DBBandedTableView1->DrawInfo(2, 0).Text, "110");
    EXPECT_FALSE(Foto(&d, "TF_Faturamento_Agrupar_Romaneios").empty());

    d.B_Grava->Click();  // answered No: nothing moves, the dialog stays
    EXPECT_EQ(Pedidos(), antes_);
    // A refused question must leave the modal result unset, otherwise the dialog would close
    // without having merged.
    EXPECT_EQ(d.GetModalResult(), ui::mrNone);
    d.B_Grava->Click();
    return ui::mrNone;
  });
  messages->ExpectDlg("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.", ui::mtConfirmation,
                      ui::mbYesNo, ui::mrNo);
  messages->ExpectDlg("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.", ui::mtConfirmation,
                      ui::mbYesNo, ui::mrYes);
  ExibeAgruparRomaneios(app.get(), lista);
  EXPECT_EQ(dialogs->Count("TF_Faturamento_Agrupar_Romaneios"), 1);
  EXPECT_EQ(Notas(), (std::vector<std::string>{"1|103", "2|103", "3|103", "4|120"}));
}

TEST_F(AgruparRomaneios, AFailedMergeKeepsTheDialogOpenAndReportsTheError) {
  if (database::TestsOnServer()) GTEST_SKIP() << "the statement is made to fail through the embedded database's own handle";
  db::MemTable lista;
  Lista(lista);
  FalhaNasNotas();
  bool abertoDepois = false;
  std::string erro;
  // The click doesn't throw to the test: the error arrives at the application's exception handler,
  // where its text is kept for the check below.
  app->SetOnException([&](ui::Component*, const std::exception& e) { erro = e.what(); });
  dialogs->On("TF_Faturamento_Agrupar_Romaneios", [&](ui::Form& f) {
    auto& d = dynamic_cast<TF_Faturamento_Agrupar_Romaneios&>(f);
    d.B_Grava->Click();
    // Read right after the click, before the handler's own mrCancel ends the dialog.
    abertoDepois = d.GetModalResult() == ui::mrNone;
    return ui::mrCancel;
  });
  messages->ExpectDlg("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.", ui::mtConfirmation,
                      ui::mbYesNo, ui::mrYes);
  ExibeAgruparRomaneios(app.get(), lista);
  EXPECT_TRUE(abertoDepois);
  EXPECT_NE(erro.find("nota bloqueada"), std::string::npos) << erro;
  EXPECT_EQ(Pedidos(), antes_);
}

}  // namespace
}  // namespace ladofat
