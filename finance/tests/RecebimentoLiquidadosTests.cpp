// The settled titles: the list of a period with its four kinds and totals,
// the details and buttons of each kind, cancellation (which opens the
// titles again), removing one title from a bank movement, the account
// change of a stored settlement, and the work rows of two sessions.
#include <filesystem>
#include <unistd.h>

#include "database/Schema.h"
#include "finance/tests/RecebimentoTituloFixture.h"
#include "platform/db/FormatFloat.h"

using namespace recebimento_teste;

namespace {

// Builds settled titles with raw SQL and checks how the screen and the database show, change and
// cancel them. In each fixture test Liquidacoes() stores the rows before the screen opens; Lista()
// then turns to the settled page, Vai() moves the list to one kind, and Detalhe() reads the detail
// rows that follow it. Aberto() asks the database itself, so a title's state does not depend on
// what the screen shows. The cancelling and changing tests also watch the session's transaction,
// which the screen shares with its caller. The last test stands apart and opens two connections on
// a file of its own.
class Liquidados : public RecebimentoFixture {
protected:
  // One settlement of each kind, written as the settlement screens write
  // them: a cash settlement (title a), a bank movement of titles b and c, a
  // cheque paying d and e, and a conversion of f into a promissory note.
  void Liquidacoes() {
    // The amounts are tied to the rows below: b + c = 500 is the bank movement, d + e = 100 the
    // cheque, and f = 500 the new title. livre gets no settlement here, so it shows what an
    // untouched title looks like.
    a = TituloCobranca({.valor = 100});
    b = TituloCobranca({.valor = 200});
    c = TituloCobranca({.valor = 300});
    d = TituloCobranca({.valor = 40});
    e = TituloCobranca({.valor = 60});
    f = TituloCobranca({.valor = 500});
    livre = TituloCobranca({.valor = 7});
    // The 100 must equal the value of a, or the row would not cover the title. The day lies inside
    // the ten days that Lista() asks for.
    Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA,"
        " VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (1, :t, :tipo, 100, 100, :d)",
        {{"t", a}, {"tipo", int(kVista)}, {"d", hoje - 2}});
    Sql("INSERT INTO TALVO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE,"
        " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA, VALOR, CODIGO_HISTORICO, ORIGEM) VALUES (70, 1, 'CRB', 'DIVERSOS',"
        " :d, 500, 20, 'R')",
        {{"d", hoje - 1}});
    // Receipt 1 pays b with 200 and receipt 2 pays c with 300, both under movement 70. The account
    // change test reads receipt 1 back and expects 200, so this pairing must stay.
    for (auto [k, valor, seq] : {std::tuple{b, 200, 1}, std::tuple{c, 300, 2}})
      Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_MOVIMENTO_BANCARIO,"
          " SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA, CONTA_ACRESCIMO1)"
          " VALUES (:s, 70, :t, :tipo, :v, :v, :d, NULL)",
          {{"s", seq}, {"t", k}, {"tipo", int(kBanco)}, {"v", valor}, {"d", hoje - 1}});
    Sql("INSERT INTO TALVO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, NUMERO_CHEQUE, VALOR, DATA, VENCIMENTO)"
        " VALUES (80, 1, 123456, 100, :d, :v)",
        {{"d", hoje}, {"v", hoje + 30}});
    // One id serves both the receipt and its link: 91 joins d to cheque 80, 92 joins e to it. 40 +
    // 60 fills the cheque's 100.
    for (auto [k, valor, id] : {std::tuple{d, 40, 91}, std::tuple{e, 60, 92}}) {
      Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER,"
          " CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (:id, :t, :tipo, :v, :v, :d)",
          {{"id", id}, {"t", k}, {"tipo", int(kCheque)}, {"v", valor}, {"d", hoje}});
      Sql("INSERT INTO TALVO_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE, ID_RECEBIMENTO_TITULO_CHEQUE,"
          " SEQUENCIAL_CHEQUE_PRE) VALUES (:id, :id, 80)",
          {{"id", id}});
    }
    nota = TituloCobranca({.valor = 500, .dias = 60});
    Sql("INSERT INTO TALVO_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) VALUES (5, :d, 1)",
        {{"d", hoje}});
    // A conversion has one item for each side: item 1 names the origin f, item 2 the destination
    // nota. No receipt for f is written here, yet the first test expects f to be settled.
    Sql("INSERT INTO TALVO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO,"
        " SEQUENCIAL_TITULO_ORIGEM) VALUES (1, 5, :t)",
        {{"t", f}});
    Sql("INSERT INTO TALVO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO,"
        " SEQUENCIAL_TITULO_DESTINO) VALUES (2, 5, :t)",
        {{"t", nota}});
  }
  // The period is set before the page changes, because the tests read the list right afterwards
  // without pressing any button. Today and the ten days before it take in all the settlement days
  // used above.
  void Lista() {
    tela->DezeziDateTimeEdit1->SetDate(hoje - 10);
    tela->DezeziDateTimeEdit2->SetDate(hoje);
    tela->PageControl1->SetActivePage(tela->TabSheet2);
    tela->PageControl1Change(tela->PageControl1);
  }
  db::Query& Baixa() { return tela->Q_Baixa; }
  // Returns false when no row has that kind and the list is then not where the caller wants it, so
  // callers assert the result before they use the current row.
  bool Vai(const char* especie) { return Baixa().Locate("ESPECIE", db::Value(std::string(especie))); }
  // Leaves the detail cursor at the end, so a caller that needs a certain row must position it
  // again. A missing or closed dataset gives the same empty set as one without rows.
  std::set<int> Detalhe() {
    std::set<int> s;
    db::DataSet* ds = tela->DS_Detalhe.GetDataSet();
    if (!ds || !ds->Active()) return s;
    for (ds->First(); !ds->Eof(); ds->Next())
      s.insert(static_cast<int>(ds->FieldByName("SEQUENCIAL_TITULO_RECEBER").AsInteger()));
    return s;
  }
  // A title is open as long as its settlement day is null.
  bool Aberto(int k) {
    return Valor("SELECT DATA_BAIXA FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :k", {{"k", k}})
        .IsNull();
  }
 public:
  // Public because the cancellation cases read these keys through a Liquidados reference, which a
  // derived test class may not do with protected members. They are 0 until Liquidacoes() fills
  // them, and change each time it runs.
  int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, livre = 0, nota = 0;
};

}  // namespace

// No screen is opened here: rows are only inserted and deleted by SQL, so every change seen in the
// titles comes from the database.
TEST_F(Liquidados, TheDatabaseSettlesATitleWhenItsRowsCoverItAndOpensItAgainWhenTheyGo) {
  Liquidacoes();
  for (int k : {a, b, c, d, e, f}) EXPECT_FALSE(Aberto(k)) << k;
  EXPECT_TRUE(Aberto(livre));
  EXPECT_TRUE(Aberto(nota)) << "the new title is open";
  // Value, type and user are joined into one text, so a single comparison covers all three.
  EXPECT_EQ(Texto("SELECT VALOR_RECEBIDO || '|' || CODIGO_TIPO_BAIXA || '|' || USUARIO_BAIXA FROM TALVO_FIN.TITULO_RECEBER"
                  " WHERE SEQUENCIAL_TITULO_RECEBER = :k",
                  {{"k", f}}),
            "500|15|" + usuario)
      << "the conversion settled its origin title with a conversion-type row";
  Sql("DELETE FROM TALVO_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :k", {{"k", b}});
  EXPECT_TRUE(Aberto(b));
  // NVL turns the missing type into a dash. The received value must go back to 0, not to null,
  // which would leave that part empty.
  EXPECT_EQ(Texto("SELECT VALOR_RECEBIDO || '|' || NVL(TO_CHAR(CODIGO_TIPO_BAIXA), '-') FROM TALVO_FIN.TITULO_RECEBER"
                  " WHERE SEQUENCIAL_TITULO_RECEBER = :k",
                  {{"k", b}}),
            "0|-");
  // A receipt kept for history (no settlement type) settles nothing.
  Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO,"
      " VALOR_LIQUIDO, DATA) VALUES (9, :k, 7, 7, :d)",
      {{"k", livre}, {"d", hoje}});
  // The receipt's 7 would cover the title's whole value, so only the missing type can be what
  // keeps it open.
  EXPECT_TRUE(Aberto(livre));
}

TEST_F(Liquidados, TheListShowsEachKindWithItsDetailsAndButtons) {
  Liquidacoes();
  Abre();
  Lista();
  // Six titles make four rows, since b and c share a movement and d and e share a cheque.
  ASSERT_EQ(Baixa().RecordCount(), 4);
  // One amount for each row: 100 in cash, 500 of the movement, 100 of the cheque and 500 of the
  // conversion, 1200 in all.
  EXPECT_EQ(tela->lbValorTotal->Caption(), db::FormatFloat("##,###,##0.00", 100 + 500 + 100 + 500));
  EXPECT_EQ(tela->lbQuantidade->Caption(), "4");
  // The day of each settlement is a date on both back-ends, shown as one.
  for (Baixa().First(); !Baixa().Eof(); Baixa().Next()) {
    db::Field& dia = Baixa().FieldByName("DATA");
    EXPECT_TRUE(dia.DataType() == db::FieldType::Date || dia.DataType() == db::FieldType::DateTime);
    // Ten characters are the length of dd/mm/yyyy, so a time shown after the day does not matter.
    EXPECT_EQ(dia.DisplayText().substr(0, 10), db::FormatDateTime("dd/mm/yyyy", dia.AsDateTime()));
  }
  Baixa().First();
  EXPECT_TRUE(tela->b_cancelar->Enabled());
  struct Caso {
    const char* especie;
    std::set<int> titulos;
    bool modifica, remove, imprime;
    std::string documento;
  };
  // The document comes from a different place for each kind: the title's own number, the
  // movement's text, the cheque number and the conversion's number. Only a bank movement lets a
  // title be removed, only a conversion can be printed, and a conversion has no accounts to
  // modify.
  const Caso casos[] = {
      {"T I T", {a}, true, false, false, "T-" + std::to_string(a)},
      {"CRB", {b, c}, true, true, false, "DIVERSOS"},
      {"P R E", {d, e}, true, false, false, "123456"},
      {"CONV.", {f}, false, false, true, "5"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.especie);
    ASSERT_TRUE(Vai(k.especie));
    EXPECT_EQ(Baixa().FieldByName("DOCUMENTO").AsString(), k.documento);
    EXPECT_EQ(Detalhe(), k.titulos);
    EXPECT_EQ(tela->b_modifica->Enabled(), k.modifica);
    EXPECT_EQ(tela->SpeedButton2->Enabled(), k.remove);
    EXPECT_EQ(tela->B_Imprime->Visible(), k.imprime);
  }

  // One type only; and a user who may not cancel.
  tela->DBLookupComboBox2->SetItemIndex(-1);
  // Looks for the bank type by its key, since its place in the list is not fixed. If it were
  // absent the selection would stay at -1, and the single row expected below would not come out.
  for (int i = 0; i < static_cast<int>(tela->DBLookupComboBox2->List().size()); ++i)
    if (tela->DBLookupComboBox2->List()[i].key == std::to_string(kBanco)) tela->DBLookupComboBox2->SetItemIndex(i);
  tela->SpeedButton1->Click();
  ASSERT_EQ(Baixa().RecordCount(), 1);
  EXPECT_EQ(tela->lbValorTotal->Caption(), db::FormatFloat("##,###,##0.00", 500));
  // The row left in the list is the bank movement, whose remove button was enabled above, so the
  // missing right is what disables it now. The list is run again for the right to take effect.
  tela->permite_cancelar = 0;
  tela->SpeedButton1->Click();
  EXPECT_FALSE(tela->b_cancelar->Enabled());
  EXPECT_FALSE(tela->SpeedButton2->Enabled());
}

// Each round rebuilds the data, answers no, answers yes, checks the result inside the open
// transaction and then undoes it.
TEST_F(Liquidados, CancellingEachKindOpensItsTitlesAgainAndLeavesTheTransactionToTheWizard) {
  struct Caso {
    const char* especie;
    // A function and not a set, because the table is built before Liquidacoes() has given the
    // titles their keys, and each round gives new ones.
    std::function<std::set<int>(Liquidados&)> titulos;
    std::string resto;  // what must be gone
  };
  const Caso casos[] = {
      {"T I T", [](Liquidados& t) { return std::set<int>{t.a}; }, "SELECT COUNT(*) FROM TALVO_FIN.RECEBIMENTO_FATURA"
                                                                   " WHERE ID_RECEBIMENTO_FATURA = 1"},
      {"CRB", [](Liquidados& t) { return std::set<int>{t.b, t.c}; },
       "SELECT COUNT(*) FROM TALVO_FIN.MOVIMENTO_BANCARIO"},
      {"P R E", [](Liquidados& t) { return std::set<int>{t.d, t.e}; },
       "SELECT (SELECT COUNT(*) FROM TALVO_FIN.CHEQUE_PRE) + (SELECT COUNT(*) FROM TALVO_FIN.LINK_RECEBIMENTO_CHEQUE)"
       " + (SELECT COUNT(*) FROM TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE) FROM DUAL"},
      {"CONV.", [](Liquidados& t) { return std::set<int>{t.f}; },
       "SELECT (SELECT COUNT(*) FROM TALVO_FIN.CONVERSAO_TITULO_RECEBER) +"
       " (SELECT COUNT(*) FROM TALVO_FIN.ITEM_CONVERSAO_RECEBER) FROM DUAL"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.especie);
    Sql("DELETE FROM TALVO_FIN.TITULO_RECEBER");
    // The rollback that ends a round brings the settlements back, and Liquidacoes() writes the
    // same fixed numbers again (1, 70, 80, 5), so the tables have to be emptied first.
    for (const char* t : {"RECEBIMENTO_FATURA", "RECEBIMENTO_TITULO", "MOVIMENTO_BANCARIO", "CHEQUE_PRE",
                          "LINK_RECEBIMENTO_CHEQUE", "RECEBIMENTO_TITULO_CHEQUE", "CONVERSAO_TITULO_RECEBER",
                          "ITEM_CONVERSAO_RECEBER"})
      Sql(std::string("DELETE FROM TALVO_FIN.") + t);
    Liquidacoes();
    Abre(0);
    Lista();
    ASSERT_TRUE(Vai(k.especie));
    // "No" changes nothing.
    messages->ExpectDlg("Deseja Realmente Cancelar a Baixa ?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
    tela->b_cancelar->Click();
    EXPECT_EQ(Baixa().RecordCount(), 4);
    messages->ExpectDlg("Deseja Realmente Cancelar a Baixa ?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    tela->b_cancelar->Click();
    EXPECT_TRUE(session->InTransaction()) << "the returns wizard ends it";
    // The count runs in the same session and so sees deletions that are not yet committed. Where
    // several tables are added up, 0 means that each of them is empty.
    EXPECT_EQ(Conta(k.resto), 0);
    for (int t : k.titulos(*this)) {
      EXPECT_TRUE(Aberto(t)) << t;
      EXPECT_TRUE(ChavesAbertas().count(t)) << "listed again: " << t;
    }
    // One row of the four went, even where it stood for two titles.
    EXPECT_EQ(Baixa().RecordCount(), 3);
    // The transaction is ended here because the screen leaves it open; otherwise the next round
    // would start inside it.
    session->Rollback();
    // The next round opens a new screen, so this one is freed and its pointer cleared to keep
    // anything from using the dead form.
    ui::Free(tela);
    tela = nullptr;
  }
}

TEST_F(Liquidados, AFailedCancellationRollsBackAndKeepsEverything) {
  Liquidacoes();
  Sql("UPDATE TALVO_FIN.CHEQUE_PRE SET DATA_BAIXA = :d", {{"d", hoje}});  // already cleared
  Abre(0);
  Lista();
  ASSERT_TRUE(Vai("P R E"));
  // The test plays the wizard and opens the transaction first, so the cancellation fails in the
  // middle of someone else's work, and the rollback takes that work with it.
  session->StartTransaction();
  Sql("INSERT INTO TALVO_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO) VALUES ('WIZ')");  // the wizard's work
  messages->ExpectDlg("Deseja Realmente Cancelar a Baixa ?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  bool recusou = false;
  try {
    // The handler is called directly, so its exception arrives at the catch below.
    tela->b_cancelarClick(tela->b_cancelar);
  } catch (const std::exception& ex) {
    // Only the refusal for a cleared cheque counts; any other exception leaves the flag false and
    // the test fails.
    recusou = std::string(ex.what()).find("já compensado") != std::string::npos;
  }
  EXPECT_TRUE(recusou);
  EXPECT_FALSE(session->InTransaction()) << "rolled back as for the other kinds";
  // The cheque is still there and d still settled, so no part of the cancellation stayed behind.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CHEQUE_PRE"), 1);
  EXPECT_FALSE(Aberto(d));
}

TEST_F(Liquidados, RemovingTitlesFromAMovementAdjustsItAndTheLastOneDeletesIt) {
  Liquidacoes();
  Abre(0);
  Lista();
  ASSERT_TRUE(Vai("CRB"));
  db::DataSet& det = *tela->DS_Detalhe.GetDataSet();
  // The remove button acts on the current detail row, so b is located first. After that c is the
  // only row left and the second click needs no positioning.
  ASSERT_TRUE(det.Locate("SEQUENCIAL_TITULO_RECEBER", db::Value(b)));
  tela->SpeedButton2->Click();
  // 500 - 200 leaves 300, the receipt of c.
  EXPECT_EQ(Texto("SELECT VALOR FROM TALVO_FIN.MOVIMENTO_BANCARIO"), "300") << "the sum of what is left";
  EXPECT_TRUE(Aberto(b));
  EXPECT_EQ(Detalhe(), std::set<int>{c});
  EXPECT_TRUE(ChavesAbertas().count(b));
  // The removed settlement is kept as cancelled, with its day, value, user and the moment.
  EXPECT_EQ(Texto("SELECT COUNT(*) || '|' || MAX(C.VALOR) || '|' || MAX(CASE WHEN C.USUARIO_CANCELAMENTO = USER"
                  " AND C.DATA_CANCELAMENTO IS NOT NULL THEN 'ok' END) FROM TALVO_FIN.V_CANCELAMENTO_TIT_RECEBER C"
                  " WHERE C.SEQUENCIAL_TITULO_RECEBER = :b",
                  {{"b", b}}),
            "1|" + Texto("SELECT TALVO_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(:b) FROM DUAL", {{"b", b}}) + "|ok");
  // The comparison above takes its expected value from the same package and would also hold if
  // both sides were 0, so the value is checked to be something else.
  EXPECT_NE(Texto("SELECT TALVO_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(:b) FROM DUAL", {{"b", b}}), "0");
  // c is still settled at this point, so the history must hold b alone.
  EXPECT_EQ(Texto("SELECT COUNT(*) FROM TALVO_FIN.V_CANCELAMENTO_TIT_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :c",
                  {{"c", c}}),
            "0");
  // Without its last title the movement is deleted, not kept with a value of 0.
  tela->SpeedButton2->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.MOVIMENTO_BANCARIO"), 0);
  EXPECT_TRUE(Aberto(c));
  EXPECT_EQ(Baixa().RecordCount(), 3) << "the list was read again";
  // Both removals are still uncommitted; whoever opened the screen decides on them.
  EXPECT_TRUE(session->InTransaction());
}

TEST_F(Liquidados, AnAccountChangeWritesTheFourCodesInTheOpenTransaction) {
  Liquidacoes();
  Abre(0);
  Lista();
  struct Caso {
    const char* especie;
    const char* consulta;
  };
  // Each query reads the first title's receipt: a, then b, then d. Two of the account codes are
  // read back together with the net value, which must not move. The conversion is left out because
  // its modify button is disabled.
  const Caso casos[] = {
      {"T I T", "SELECT CONTA_ACRESCIMO1 || '|' || CONTA_DESCONTO2 || '|' || VALOR_LIQUIDO FROM "
                "TALVO_FIN.RECEBIMENTO_FATURA WHERE ID_RECEBIMENTO_FATURA = 1"},
      {"CRB", "SELECT CONTA_ACRESCIMO1 || '|' || CONTA_DESCONTO2 || '|' || VALOR_LIQUIDO FROM "
              "TALVO_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_RECEBIMENTO = 1"},
      {"P R E", "SELECT CONTA_ACRESCIMO1 || '|' || CONTA_DESCONTO2 || '|' || VALOR_LIQUIDO FROM "
                "TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE ID_RECEBIMENTO_TITULO_CHEQUE = 91"},
  };
  session->StartTransaction();  // the returns wizard's
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.especie);
    ASSERT_TRUE(Vai(k.especie));
    // The queries look at the receipts of the first titles, so the detail has to stand on its
    // first row.
    tela->DS_Detalhe.GetDataSet()->First();
    bool somenteLeitura = false;
    // Registered before the click, since the dialog opens and closes within it.
    dialogs->On("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& form) {
      auto& dlg = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(form);
      somenteLeitura = dlg.DBEdit1->ReadOnly() && dlg.DBEdit9->ReadOnly();
      dlg.MainTable->Edit();
      dlg.MainTable->FieldByName("CONTA_CA1").SetAsString("3.1.9.02");
      dlg.MainTable->FieldByName("CONTA_CD2").SetAsString("4.1.9.01");
      dlg.B_Grava->Click();
      return ui::mrOk;
    });
    tela->b_modifica->Click();
    EXPECT_TRUE(somenteLeitura) << "only the accounts change";
    // The kind is compared as std::string, because == on two char pointers would compare
    // addresses. The amounts are those of a, b and d.
    const std::string liquido = k.especie == std::string("T I T") ? "100" : k.especie == std::string("CRB") ? "200" : "40";
    EXPECT_EQ(Texto(k.consulta), "502|503|" + liquido);
    EXPECT_TRUE(session->InTransaction()) << "nothing committed for the wizard";
  }
  session->Rollback();
  // The two accounts are null again and add nothing to the text, so only the separators and the
  // net value remain.
  EXPECT_EQ(Texto(casos[0].consulta), "||100") << "written in the wizard's transaction";
}

TEST(LiquidadosSessoes, TwoSessionsKeepTheirOwnWorkRows) {
  // The process number keeps test runs at the same time from sharing a file.
  const auto path = std::filesystem::temp_directory_path() / ("talvo-work-" + std::to_string(::getpid()) + ".db");
  // An earlier process may have had the same number, so leftovers go first, with the side files
  // that SQLite keeps next to its database. Removing a file that does not exist is no error.
  for (const char* s : {"", "-wal", "-shm", "-seq"}) std::filesystem::remove(path.string() + s);
  {
    // The inner block ends this connection before the two sessions open the file.
    auto c = database::NewTestDatabaseFile(path.string());
    c->CreateUser("caixa1", "pw");
    c->CreateUser("caixa2", "pw");
  }
  auto um = db::Connection::OpenFile(path.string());
  auto dois = db::Connection::OpenFile(path.string());
  um->Login("caixa1", "pw");
  dois->Login("caixa2", "pw");
  um->Execute("INSERT INTO TALVO_FIN.WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE,"
              " SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO) VALUES (1, 1, 10, 100)");
  // The other session's run starts by emptying the table and writes its own.
  dois->Execute("delete from talvo_fin.work_recebimento");
  // The movement and cheque numbers are those of the first session's row, so the two rows would
  // meet if the table were shared.
  dois->Execute("INSERT INTO TALVO_FIN.WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE,"
                " SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO) VALUES (1, 1, 20, 200)");
  // Without a WHERE the update reaches every row this session can see. The first session must
  // still read 10|1, not 99.
  dois->Execute("UPDATE talvo_fin.work_recebimento SET sequencial_movimento_bancario = 99");
  EXPECT_EQ(um->QueryValue("SELECT SEQUENCIAL_TITULO_RECEBER || '|' || SEQUENCIAL_MOVIMENTO_BANCARIO FROM"
                           " TALVO_FIN.WORK_RECEBIMENTO").AsString(),
            "10|1");
  // Exactly one row: its own survived, and the first session's is not visible to it.
  EXPECT_EQ(dois->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.WORK_RECEBIMENTO").AsInteger(), 1);
  // Both connections are closed before their files are deleted.
  um.reset();
  dois.reset();
  for (const char* s : {"", "-wal", "-shm", "-seq"}) std::filesystem::remove(path.string() + s);
}
