// The trip page: which CT-e its two lists hold (a trip's own CT-e and the CT-e of a load
// list's trips) with the issuer's endorsement number and state, a paper freight bill that
// leaves only print and preview, "Desfazer Manifestação" (each CT-e in its own block, the
// one the database refuses left whole) and "Averbar Seguro" through the insurer's loopback
// service with what each reply leaves on the list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "edoc/U_eDoc_Frame_Sql.h"
#include "edoc/tests/CTeEnvioTestSupport.h"
#include "edoc/tests/FakeAverbacaoSeguro.h"

namespace edoc::test {
namespace {

// Rows go straight into the database through the helpers, the page is opened by NaViagem, and the
// callback given to it acts on the form while it is open. What the page did is then checked in the
// tables, in log_ and in strings that Linhas built inside the callback. CT-e have to be written
// before the page is opened, and anything read from the form's query has to be read inside the
// callback.
class CTeViagem : public CTeEnvioTeste {
protected:
  // The base set-up runs first, because the statements after it need its session and tables. Two
  // trips share issuer 40, so a CT-e put on trip 51 differs from one on trip 50 by its trip alone.
  void SetUp() override {
    CTeEnvioTeste::SetUp();
    Sql("DELETE FROM TALVO.CLAUSULA_IN");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (40, 'Frigorífico Teste', "
        "'11222333000181')");
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, ID_EMITENTE) VALUES (50, 1, 40), "
        "(51, 1, 40)");
    // Trip 50 is the only one selected, under key 14. Trip 51 exists but is left out, which is how
    // the tests prove that the list filters by trip.
    Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 50)");
    // The employee row is tied to the connected database user through USER and carries the right
    // to undo. Without CTE_PERMITIR_FATURAR = 1 the undo button answers with the permission
    // warning instead of its question.
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, CTE_PERMITIR_FATURAR) "
        "SELECT 1, 'Faturista', USER, 1 FROM DUAL");
  }
  // A closed CT-e of trip 50 through its own trip order row.
  void CTeDaViagem(int id, int numero, const std::string& situacao = "D", int viagem = 50) {
    // The CT-e has to exist before the last UPDATE below, which would otherwise match no row and
    // leave it without a trip.
    CTeEnviavel(id, numero, situacao);
    Sql("DELETE FROM TALVO.CLAUSULA_IN WHERE CHAVE = 15");
    // The trip order row takes the CT-e's own id as its key, so a test can address the row of CT-e
    // 11 as ID_CTE_VIAGEM_PEDIDO = 11. Its ID_CTE stays NULL: here the link runs from the CT-e to
    // the row, the first of the two ways a list can find it.
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM) VALUES (:id, :v)",
        {{"id", id}, {"v", viagem}});
    Sql("UPDATE TALVO_FIS.CTE SET ID_EMITENTE = 40, ID_CTE_VIAGEM_PEDIDO = :id WHERE ID_CTE = :id", {{"id", id}});
  }
  // A null situacao or numero is stored as NULL, which stands for an endorsement not yet asked
  // for. The insurer is fixed at 1, the id that CTeViagemAverbacao registers; responsavel 4 is the
  // issuer.
  void Seguro(int id, int cte, int responsavel, const char* situacao, const char* numero) {
    Sql("INSERT INTO TALVO_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, ID_SEGURADORA, RESPONSAVEL_SEGURO, "
        "SITUACAO_AVERBACAO, NUMERO_AVERBACAO) VALUES (:id, :c, 1, :r, :s, :n)",
        {{"id", id}, {"c", cte}, {"r", responsavel}, {"s", situacao ? db::Value(std::string(situacao)) : db::Value()},
         {"n", numero ? db::Value(std::string(numero)) : db::Value()}});
  }
  // A receivable title of the CT-e, with a stored slip; `recebido` a receipt on it.
  void Titulo(int seq, int cte, const std::string& numero, double recebido = 0) {
    // One number, seq, is the key of the title, of its link to the CT-e and of its receipt, so
    // title 90 has receipt 90. The title is worth 1500 whatever the receipt says.
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR) "
        "VALUES (:s, 1, :n, 1500)",
        {{"s", seq}, {"n", numero}});
    Sql("INSERT INTO TALVO_FIS.CTE_TITULO_RECEBER (ID_CTE_TITULO_RECEBER, ID_CTE, SEQUENCIAL_TITULO_RECEBER) "
        "VALUES (:s, :c, :s)",
        {{"s", seq}, {"c", cte}});
    // With the default of 0 no receipt row is written at all, and that absence is what lets a CT-e
    // be undone.
    if (recebido > 0)
      Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, DATA, "
          "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (:s, :s, SYSDATE - 1, :v, :v)",
          {{"s", seq}, {"v", recebido}});
  }
  std::string Valor(const std::string& sql) { return session->QueryValue(sql).AsString(); }
  // The trip page opened on trip 50, `acao` run on it.
  void NaViagem(TF_eDoc_Frame* f, const std::function<void()>& acao) {
    // The handler is registered before gerenciarViagem opens the page, since it runs during that
    // call. It holds acao by reference, so it must not outlive this method. The log is copied
    // while the form is still open and replaces the previous visit's text, so log_ describes only
    // the latest visit.
    dialogs->On(f->ClassName(), [&](ui::Form&) {
      acao();
      log_.clear();
      for (const std::string& l : f->RichProgresso->Lines()) log_ += l + "\n";
      return ui::mrCancel;
    });
    f->gerenciarViagem();
  }
  // The trip list's rows as "id:endorsement/state".
  static std::string Linhas(db::DataSet& q) {
    // Walking the query moves its current row, so it is put back on the first one at the end; a
    // caller that had located another row loses it. Empty columns leave their separators: CT-e 12
    // with no endorsement reads "12:/".
    std::string s;
    for (q.First(); !q.Eof(); q.Next())
      s += (s.empty() ? "" : " ") + q.FieldByName("ID_CTE").AsString() + ":" +
           q.FieldByName("NUMERO_AVERBACAO").AsString() + "/" + q.FieldByName("SITUACAO_AVERBACAO").AsString();
    q.First();
    return s;
  }
};

// Three CT-e cover the ways in: 11 by its own row, 12 by a row that names it, and 13 named by trip
// 50 while its own row says trip 51. The own row wins, so 13 must be missing from both lists.
TEST_F(CTeViagem, BothListsTakeATripsCTeByItsOwnRowOrTheRowNamingItWithTheIssuersEndorsement) {
  CTeDaViagem(11, 301);
  CTeDaViagem(12, 302);
  CTeDaViagem(13, 303, "D", 51);
  // 12's own row is gone: a row of trip 50 names it. 13 is named by a row of trip 50 too, but
  // its own row belongs to trip 51.
  Sql("DELETE FROM TALVO_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE_VIAGEM_PEDIDO = 12");
  // These rows link the other way, through ID_CTE. Row 60 brings in 12, which has lost its own
  // row; row 61 must not bring in 13.
  Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE) VALUES (60, 50, 12), "
      "(61, 50, 13)");
  // The first row of the issuer (responsible 4) is the one shown, whatever the others say.
  Seguro(5, 11, 2, "A", "REMETENTE");
  // Row 5 has a lower id but belongs to responsible 2, so it is passed over. Of the issuer's rows
  // 7 and 9 the lower id counts: 0601 in state P is shown, although 9 is already endorsed.
  Seguro(7, 11, 4, "P", "0601");
  Seguro(9, 11, 4, "A", "0602");
  Seguro(8, 12, 4, "C", "0700");
  auto* f = NativoCTe();
  NaViagem(f, [&] {
    // The list shows states as short words: P becomes Proc and C becomes Canc. An A would read
    // Aut, as the endorsement tests below expect.
    EXPECT_EQ(Linhas(f->Q_Viagem), "11:0601/Proc 12:0700/Canc");
    for (const char* c : {"MODO", "NUMERO_AVERBACAO", "SITUACAO_AVERBACAO", "DESTINATARIO_RAZAO_SOCIAL"})
      EXPECT_NE(f->cxGridDBTViagem->ColumnByFieldName(c), nullptr) << c;
    EXPECT_EQ(f->Q_Viagem.FieldByName("MODO").AsString(), "Normal");
    EXPECT_EQ(f->cxGridDBTViagem->ColumnByFieldName("SITUACAO_AVERBACAO")->Caption(), "Sit");
  });

  // The load list's form: the same two ways, through a trip order row carrying one of its invoices.
  Romaneio(10);
  Nota(101, 10, 5001, "A");
  Nota(102, 10, 5002, "A");
  Sql("UPDATE TALVO_FIS.CTE_VIAGEM_PEDIDO SET SEQUENCIAL_NOTA_SAIDA = 101 WHERE ID_CTE_VIAGEM_PEDIDO = 11");
  // Rows 60 and 61 share invoice 102, so the load list reaches 13 as well and has to drop it by
  // the same rule as the trip page.
  Sql("UPDATE TALVO_FIS.CTE_VIAGEM_PEDIDO SET SEQUENCIAL_NOTA_SAIDA = 102 WHERE ID_CTE_VIAGEM_PEDIDO IN (60, 61)");
  db::Query romaneio(&module.Database1);
  // The load list's statement is run on its own, without a form, and must give exactly the string
  // that the trip page gave.
  romaneio.SQL().SetText(edoc_sql::kViagemCteNfe);
  romaneio.ParamByName("SEQUENCIAL_ROMANEIO").SetAsInteger(10);
  romaneio.Open();
  EXPECT_EQ(Linhas(romaneio), "11:0601/Proc 12:0700/Canc");
}

// Opened from a load list whose invoices its trip carries, a CT-e goes only once its invoice is authorised.
TEST_F(CTeViagem, FromALoadListATripsCTeWaitsForItsInvoicesAuthorisation) {
  // The CT-e itself is ready to be sent; only its invoice 5001, still in state P, holds it back.
  CTeDaViagem(11, 301);
  Romaneio(10);
  Nota(101, 10, 5001, "P");
  Sql("UPDATE TALVO_FIS.CTE_VIAGEM_PEDIDO SET SEQUENCIAL_NOTA_SAIDA = 101 WHERE ID_CTE_VIAGEM_PEDIDO = 11");
  // This removes the selection of trip 50 made in SetUp, so the CT-e can reach the page only
  // through the load list's invoice.
  Sql("DELETE FROM TALVO.CLAUSULA_IN");
  Lista(10);
  auto* f = NativoCTe();
  // NaViagem cannot be used here because it opens the page by trip, so the handler is registered
  // by hand for the form that gerenciarRomaneio shows.
  dialogs->On("TF_eDoc_Nativo", [&](ui::Form&) {
    EXPECT_TRUE(f->TabSheetViagem->TabVisible());
    // The trip tab is brought to the front before the click, so that the send button is pressed
    // with the trip's list showing.
    f->PageControl1->setCurrentWidget(f->TabSheetViagem);
    EXPECT_EQ(f->Q_Viagem.RecordCount(), 1);
    messages->ExpectDlg("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\rVerifique: \rCTe 301 - "
                        "NFe 5001",
                        ui::mtWarning, ui::mbOK);
    f->btnEnvia->Click();
    // The check is made before the page closes, so the warning has to come from the click and not
    // from something later.
    messages->VerifyDone();
    return ui::mrCancel;
  });
  f->gerenciarRomaneio();
  EXPECT_EQ(Coluna(11, "SITUACAO"), "D") << "nothing sent";
  EXPECT_EQ(montagens_, 0);
}

// ESPECIE 'CT' is what marks the paper bill. Both rows start ticked, so one of them has to be
// unticked to leave the paper bill as the whole selection.
TEST_F(CTeViagem, APaperFreightBillTickedOnTheTripGridLeavesOnlyPrintAndPreview) {
  CTeDaViagem(11, 301);
  CTeDaViagem(12, 302);
  Sql("UPDATE TALVO_FIS.CTE SET ESPECIE = 'CT' WHERE ID_CTE = 12");
  auto* f = NativoCTe();
  NaViagem(f, [&] {
    auto* grade = f->cxGridDBTViagem;
    ui::GridColumn* sel = grade->ColumnByFieldName("SEL");
    // An ASSERT inside the callback leaves only the callback, and the page still closes normally.
    // It protects the toggle below from a null column. Grid rows count from 0, so row 1 is CT-e
    // 11.
    ASSERT_NE(sel, nullptr);
    // By kind first: the paper one (12) is the first row. 11 off: 12 is the selection.
    grade->ToggleCheckBox(1, sel);
    EXPECT_EQ(Chave(1), "12");
    EXPECT_TRUE(f->btnImprime->Enabled());
    EXPECT_TRUE(f->btnPreview->Enabled());
    // The caption is added to each failure, because the loop would otherwise not tell which of the
    // eight buttons was still enabled.
    for (ui::Button* b : {f->btnEnvia, f->btnResolve, f->btnCancela, f->btnEncerra, f->btnReenvia, f->btnExporta,
                          f->btnInutiliza, f->btnDocumentos})
      EXPECT_FALSE(b->Enabled()) << b->Caption();
    EXPECT_FALSE(f->btnTermoCompromisso->isVisible());
  });
}

// CT-e 11 has one title with a slip and no receipt, so all of it can be removed. CT-e 12 has two
// titles and a receipt on only one of them, which is enough to keep both titles and the CT-e
// closed.
TEST_F(CTeViagem, UndoingTwoCTeWhereTheSecondIsRefusedLeavesTheFirstUndoneAndTheSecondWhole) {
  CTeDaViagem(11, 301);
  CTeDaViagem(12, 302);
  Titulo(80, 11, "CT-301-1");
  // The slip hangs on title 80, so the undo has to remove it along with the title.
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER) VALUES (1, 80)");
  Titulo(90, 12, "CT-302-1", 500);
  Titulo(91, 12, "CT-302-2");
  auto* f = NativoCTe();
  std::string marcas;
  NaViagem(f, [&] {
    // These are two marks of 1, one for each row, and not the id 11: the page opens with both CT-e
    // ticked and the test adds no tick of its own.
    EXPECT_EQ(Marcas(f->Q_Viagem), "11");
    messages->ExpectDlg("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?", ui::mtConfirmation,
                        ui::mbYesNo, ui::mrYes);
    // The refusal names the CT-e and the title that has the receipt. No completion message is
    // expected in this run; it is expected further down, where nothing is refused.
    messages->Expect({ui::MessageKind::MessageBox,
                      "O CTe 302 possui o título CT-302-1 com recebimento: o faturamento não pode ser desfeito."});
    f->btnDesfazerFaturamentoCTe->Click();
    // The rows are read after the click without reopening the page, so this also shows that the
    // button refreshes the list itself.
    marcas = Linhas(f->Q_Viagem);
    EXPECT_TRUE(f->btnEnvia->Enabled());
  });
  // 11 is open again without its titles; 12 keeps everything, and stays on the list.
  EXPECT_EQ(Coluna(11, "FECHADO"), "0");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 80"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIS.CTE_TITULO_RECEBER WHERE ID_CTE = 11"), 0);
  EXPECT_EQ(Coluna(12, "FECHADO"), "1");
  // Both links survive, including that of title 91, which has no receipt: a refused CT-e is never
  // undone in part.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIS.CTE_TITULO_RECEBER WHERE ID_CTE = 12"), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (90, 91)"), 2);
  // CT-e 11 has left the list. CT-e 12 has no insurance row, hence nothing on either side of the
  // slash.
  EXPECT_EQ(marcas, "12:/");
  // The refused block must not leave a transaction open, or the statements that follow would run
  // inside it.
  EXPECT_FALSE(session->InTransaction());

  // With the receipt gone the second one goes too.
  Sql("DELETE FROM TALVO_FIN.RECEBIMENTO_TITULO");
  // A new page is opened on the changed data. Only 12 is left to undo, so a successful run has to
  // empty the list.
  auto* g = NativoCTe();
  NaViagem(g, [&] {
    messages->ExpectDlg("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?", ui::mtConfirmation,
                        ui::mbYesNo, ui::mrYes);
    messages->ExpectDlg("Processamento Concluído!", ui::mtInformation, ui::mbOK);
    g->btnDesfazerFaturamentoCTe->Click();
    EXPECT_TRUE(g->Q_Viagem.IsEmpty());
  });
  EXPECT_EQ(Coluna(12, "FECHADO"), "0");
  // The count covers the whole table: title 80 went in the first run, 90 and 91 in this one.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER"), 0);
}

// Every case ends with both CT-e still closed, so the same two rows serve all four cases without
// being rebuilt.
TEST_F(CTeViagem, TheUndoRefusesWithoutTheRightOutsideTypingAndOnNo) {
  CTeDaViagem(11, 301);
  CTeDaViagem(12, 302, "A");
  // Each case runs one statement before the page opens. Setting SITUACAO to itself changes nothing
  // and only fills the place for cases that differ by their ticks or by the answer.
  const struct {
    const char* caso;
    const char* sql;
    const char* aviso;  // null: asked, answered No
  } casos[] = {
      {"without the CT-e right", "UPDATE TALVO_RH.FUNCIONARIO SET CTE_PERMITIR_FATURAR = 0",
       "O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba \"Permissões\" sub-aba "
       "\"CTe\". Por Favor Verifique!"},
      {"an authorised CT-e ticked", "UPDATE TALVO_FIS.CTE SET SITUACAO = SITUACAO",
       "Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!"},
      {"nothing ticked", "UPDATE TALVO_FIS.CTE SET SITUACAO = SITUACAO", "Selecione um CTe para prosseguir!"},
      {"answered No", "UPDATE TALVO_FIS.CTE SET SITUACAO = SITUACAO", nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The right is given back first, because the first case takes it away and the database is
    // shared by the whole loop. The case's own statement has to come after this one.
    Sql("UPDATE TALVO_RH.FUNCIONARIO SET CTE_PERMITIR_FATURAR = 1");
    Sql(c.sql);
    auto* f = NativoCTe();
    NaViagem(f, [&] {
      // The name is copied into a string so that the comparisons below compare text and not
      // pointers.
      const std::string caso = c.caso;
      for (f->Q_Viagem.First(); !f->Q_Viagem.Eof(); f->Q_Viagem.Next()) {
        const bool autorizado = f->Q_Viagem.FieldByName("ID_CTE").AsInteger() == 12;
        // The ticks are written by hand instead of relying on those the page opens with. Both CT-e
        // are ticked in the first two cases, neither in "nothing ticked", and only 11 in "answered
        // No": with the authorised 12 ticked as well, the warning about typing would come instead
        // of the question.
        f->Q_Viagem.Edit();
        int marca = 1;
        if (caso == "nothing ticked") marca = 0;
        if (caso == "answered No" && autorizado) marca = 0;
        f->Q_Viagem.FieldByName("SEL").SetAsInteger(marca);
        f->Q_Viagem.Post();
      }
      if (c.aviso)
        messages->ExpectDlg(c.aviso, ui::mtWarning, ui::mbOK);
      else
        messages->ExpectDlg("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?", ui::mtConfirmation,
                            ui::mbYesNo, ui::mrNo);
      f->btnDesfazerFaturamentoCTe->Click();
    });
    // The count is 2 only if neither CT-e was reopened, and it is checked after each case.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIS.CTE WHERE FECHADO = 1"), 2);
  }
}

// The package routines are called directly, so these checks hold even when no page has filtered
// the CT-e beforehand.
TEST_F(CTeViagem, TheDatabaseUndoChecksTheCTeItsTripAndItsLoadList) {
  CTeDaViagem(11, 301);
  CTeDaViagem(12, 302, "P");
  Romaneio(10);
  Nota(101, 10, 5001, "A");
  Sql("UPDATE TALVO_FIS.CTE_VIAGEM_PEDIDO SET SEQUENCIAL_NOTA_SAIDA = 101 WHERE ID_CTE_VIAGEM_PEDIDO = 11");
  // The first argument is the trip or the load list that the CT-e must belong to. CT-e 11 is on
  // trip 50 and, through invoice 101, on load list 10, so 51 and 11 are refused. A 0 asks for no
  // such check and the undo goes through.
  const struct {
    const char* bloco;
    int cte;
    const char* erro;  // null: undone
  } casos[] = {
      {"DESFATURAR_CTE(50, :c)", 99, "CTe não encontrado!"},
      {"DESFATURAR_CTE(50, :c)", 12, "O CTe 302 não está em digitação"},
      {"DESFATURAR_CTE(51, :c)", 11, "O CTe 301 não pertence à viagem 51!"},
      {"DESFATURAR_CTE_ROMANEIO(11, :c)", 11, "O CTe 301 não pertence ao romaneio 11!"},
      {"DESFATURAR_CTE_ROMANEIO(10, :c)", 11, nullptr},
      {"DESFATURAR_CTE_ROMANEIO(0, :c)", 11, nullptr},
      {"DESFATURAR_CTE(50, :c)", 11, nullptr},
      {"DESFATURAR_CTE(0, :c)", 11, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.bloco);
    // Each case has its own transaction, rolled back at the end. Four cases reopen CT-e 11, and
    // each of them needs to find it closed again.
    session->StartTransaction();
    std::string erro;
    try {
      Sql(std::string("BEGIN TALVO_FIS.PKG_CTE.") + c.bloco + "; END;", {{"c", c.cte}});
    } catch (const std::exception& e) {
      erro = e.what();
    }
    if (c.erro)
      EXPECT_NE(erro.find(c.erro), std::string::npos) << erro;
    else
      EXPECT_EQ(erro, "");
    // This has to be read before the rollback, which would hide the effect. For the cases aimed at
    // 99 and 12 it shows that CT-e 11 was not touched either.
    EXPECT_EQ(Coluna(11, "FECHADO"), c.erro ? "1" : "0");
    session->Rollback();
  }
}

// "Averbar Seguro" of the trip page through the insurer's loopback service: what each reply
// leaves in the list's endorsement columns.
class CTeViagemAverbacao : public CTeViagem {
protected:
  // The fake service is a member, so it already exists when its host is put in the environment,
  // and the page is opened only later. Insurer 1 is the one that Seguro writes on its rows.
  void SetUp() override {
    CTeViagem::SetUp();
    setenv("TALVO_HOST_AVERBACAO_SEGURO", seguradora_.Host().c_str(), 1);
    Sql("INSERT INTO TALVO_FIS.SEGURADORA (ID_SEGURADORA, NOME, UTILIZA_WEB_SERVICE, CODIGO_ATM, USUARIO_WEB_SERVICE, "
        "SENHA_WEB_SERVICE) VALUES (1, 'UM', 1, 'ATM', 'u', 'segredo-da-seguradora')");
  }
  void TearDown() override {
    // The variable belongs to the whole process, so it is removed here; otherwise later tests
    // would be pointed at a service that no longer exists.
    unsetenv("TALVO_HOST_AVERBACAO_SEGURO");
    CTeViagem::TearDown();
  }
  // A new fixture object is made for each test, so the list of requests starts empty and the
  // totals checked below belong to one test.
  FakeAverbacao seguradora_;
};

// Each case starts from one authorised CT-e with an empty insurance row and follows one reply to
// four places: the list, the log, the stored date and the number of requests.
TEST_F(CTeViagemAverbacao, EachReplyOfTheServiceOnTheTripList) {
  const std::string protocolo = "<PROTOCOLO><DATA>19/12/2026</DATA><HORA>09:00:00</HORA>"
                                "<PROTOCOLONUMERO>0601</PROTOCOLONUMERO></PROTOCOLO>";
  // The reply is a std::string because some are joined with protocolo. Code 001 counts as success,
  // since it carries the earlier protocol. A test reply counts only in environment 2; in
  // production its number is logged but not stored.
  const struct {
    const char* caso;
    int ambiente;
    std::string resposta;
    const char* lista;  // the row afterwards
    const char* linha;  // in the log
    const char* data;   // DATA_AVERBACAO, "hoje" for the server's day
  } casos[] = {
      {"endorsed", 1, "<Response><AVERBADO><NUMDOC>301</NUMDOC>" + protocolo + "</AVERBADO></Response>", "11:0601/Aut",
       "Averbação Seguro. CTe 301 Averbado com Sucesso! Protocolo Averbação: 0601", "19/12/2026 09:00:00"},
      {"refused", 1,
       "<Response><ERRO><NUMDOC>301</NUMDOC><ERRODETALHE><CODIGO>905</CODIGO><DESCCOMPLETA>Valor acima do limite"
       "</DESCCOMPLETA></ERRODETALHE></ERRO></Response>",
       "11:/Proc", "Averbação Seguro. CTe 301. Erro: 905 | Valor acima do limite", nullptr},
      {"endorsed before (001)", 1,
       "<Response><ERRO><NUMDOC>301</NUMDOC><ERRODETALHE><CODIGO>001</CODIGO><DESCCOMPLETA>Ja averbado</DESCCOMPLETA>" +
           protocolo + "</ERRODETALHE></ERRO></Response>",
       "11:0601/Aut", "Averbação Seguro. CTe 301 Averbado com Sucesso! Protocolo Averbação: 0601", "19/12/2026 09:00:00"},
      {"test reply in homologation, no date", 2,
       "<Response><TESTE><NUMDOC>301</NUMDOC><PROTOCOLO><PROTOCOLONUMERO>T-1</PROTOCOLONUMERO></PROTOCOLO></TESTE>"
       "</Response>",
       "11:T-1/Aut", "Averbação Seguro. CTe 301 Averbado com Sucesso! Protocolo Averbação: T-1", "hoje"},
      {"test reply in production", 1,
       "<Response><TESTE><NUMDOC>301</NUMDOC><PROTOCOLO><PROTOCOLONUMERO>T-2</PROTOCOLONUMERO></PROTOCOLO></TESTE>"
       "</Response>",
       "11:/Proc", "a averbação não foi registrada e fica pendente. Protocolo de teste: T-2", nullptr},
      {"incomplete reply", 1, "<Response><AVERBADO><NUMDOC>301</NUMDOC></AVERBADO></Response>", "11:/Proc",
       "O retorno do serviço de averbação está incompleto", nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Everything is cleared so that CT-e 11 and insurance row 111 can be inserted again with the
    // same ids in the next case.
    Sql("DELETE FROM TALVO_FIS.CTE_SEGURO");
    Sql("DELETE FROM TALVO_FIS.CTE_VIAGEM_PEDIDO");
    Sql("DELETE FROM TALVO_FIS.CTE");
    CTeDaViagem(11, 301, "A");
    // No WHERE is needed, as only one CT-e exists at this point. The environment decides what a
    // TESTE reply is worth.
    Sql("UPDATE TALVO_FIS.CTE SET TIPO_CTE = 0, TIPO_AMBIENTE = :a", {{"a", c.ambiente}});
    Seguro(111, 11, 4, nullptr, nullptr);
    // The reply has to be in place before the click, because the request is made during it.
    seguradora_.Responde(c.resposta);
    auto* f = NativoCTe();
    std::string lista;
    NaViagem(f, [&] {
      // The tick is posted before the click, so that the button finds it in the row and not in a
      // pending edit.
      f->Q_Viagem.Edit();
      f->Q_Viagem.FieldByName("SEL").SetAsInteger(1);
      f->Q_Viagem.Post();
      f->btnAverbarSeguro->Click();
      // Reading the list here, before the page closes, shows that the button itself brought the
      // new number and state to the screen.
      lista = Linhas(f->Q_Viagem);
    });
    EXPECT_EQ(lista, c.lista);
    EXPECT_TRUE(NoLog(c.linha)) << log_;
    // The insurer's password must not reach the log, whichever reply came back.
    EXPECT_EQ(log_.find("segredo-da-seguradora"), std::string::npos);
    // A NULL date is turned into "-", so a case that must store no date is compared with a
    // definite text.
    const std::string data = Valor("SELECT NVL(TO_CHAR(DATA_AVERBACAO, 'DD/MM/YYYY HH24:MI:SS'), '-') "
                                   "FROM TALVO_FIS.CTE_SEGURO WHERE ID_CTE_SEGURO = 111");
    if (!c.data)
      EXPECT_EQ(data, "-");
    else if (std::string(c.data) == "hoje")
      EXPECT_EQ(data.substr(0, 10), Valor("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL"));
    else
      EXPECT_EQ(data, c.data);
  }
  // Six cases make six requests: a refusal or an incomplete reply is not sent again by itself.
  EXPECT_EQ(seguradora_.Pedidos().size(), 6u);
}

// Through the service: the manifest carrying the CT-e gets the number once however often it is
// endorsed and loses it with the cancellation; a pending cancellation is retried within the
// insurer's days and left alone after them.
TEST_F(CTeViagemAverbacao, TheManifestsRowFollowsTheEndorsementAndOnlyARecentPendingCancellationIsRetried) {
  // The insurer accepts pending items for 5 days. The two cancelled CT-e below stand on either
  // side of that limit, one issued 6 days ago and the other 2.
  Sql("UPDATE TALVO_FIS.SEGURADORA SET BO_ENVIAR_AVERBACAO_PENDENTE = 1, NUMERO_DIA_ENVIO = 5");
  CTeDaViagem(11, 301, "A");
  // CT-e 20 and 21 are on trip 51, so they never appear on the page opened for trip 50. A request
  // for either can come only from the retry of pending items.
  CTeDaViagem(20, 320, "C", 51);  // cancelled six days ago, outside the insurer's days
  CTeDaViagem(21, 321, "C", 51);  // cancelled, two days ago
  // All three CT-e get a cancellation document, even 11, which is still authorised. It must not
  // matter for 11 until its own state changes to C.
  Sql("UPDATE TALVO_FIS.CTE SET TIPO_CTE = 0, TIPO_AMBIENTE = 2, XML_CANCELAMENTO = '<procEventoCTe/>'");
  Sql("UPDATE TALVO_FIS.CTE SET DATA_EMISSAO = TRUNC(SYSDATE) - 6 WHERE ID_CTE = 20");
  Sql("UPDATE TALVO_FIS.CTE SET DATA_EMISSAO = TRUNC(SYSDATE) - 2 WHERE ID_CTE = 21");
  Seguro(111, 11, 4, nullptr, nullptr);
  // P marks both rows as pending, and the stored reply added just below is the same for both, so
  // the issue date is what separates them.
  Seguro(201, 20, 4, "P", nullptr);
  Seguro(211, 21, 4, "P", nullptr);
  Sql("UPDATE TALVO_FIS.CTE_SEGURO SET XML_RETORNO_AVERBACAO = '<Response/>' WHERE ID_CTE IN (20, 21)");
  Sql("INSERT INTO TALVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA) VALUES (1, 1)");
  Sql("INSERT INTO TALVO_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE) VALUES (101, 1)");
  // This row is what makes manifest 1 carry CT-e 11, and so what leads the endorsement to its
  // insurance row 101.
  Sql("INSERT INTO TALVO_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_CTE) VALUES (1, 1, 11)");
  // The reply is set once and not changed, so the cancellations further down are answered with it
  // too.
  seguradora_.Responde("<Response><AVERBADO><NUMDOC>301</NUMDOC><PROTOCOLO><DATA>19/12/2026</DATA><HORA>09:00:00</HORA>"
                       "<PROTOCOLONUMERO>0601</PROTOCOLONUMERO></PROTOCOLO></AVERBADO></Response>");
  // Every call opens a new page and so reads the list again. Ticking the first row is enough,
  // because trip 50 holds only CT-e 11.
  auto averba = [&] {
    auto* f = NativoCTe();
    NaViagem(f, [&] {
      f->Q_Viagem.First();
      f->Q_Viagem.Edit();
      f->Q_Viagem.FieldByName("SEL").SetAsInteger(1);
      f->Q_Viagem.Post();
      f->btnAverbarSeguro->Click();
    });
  };
  // The manifest's endorsements are counted and not just looked up, so that a number stored twice
  // would show.
  auto averbacoesMDFe = [&] {
    return Count("SELECT COUNT(*) FROM TALVO_FIS.MDFE_SEGURO_AVERBACAO WHERE ID_MDFE_SEGURO = 101 AND "
                 "NUMERO_AVERBACAO = '0601'");
  };
  averba();
  // 11 endorsed and 21's cancellation retried; 20 is not sent.
  EXPECT_EQ(seguradora_.Pedidos().size(), 2u);
  EXPECT_EQ(Valor("SELECT SITUACAO_AVERBACAO FROM TALVO_FIS.CTE_SEGURO WHERE ID_CTE_SEGURO = 211"), "C");
  EXPECT_EQ(Valor("SELECT SITUACAO_AVERBACAO FROM TALVO_FIS.CTE_SEGURO WHERE ID_CTE_SEGURO = 201"), "P");
  EXPECT_EQ(averbacoesMDFe(), 1);
  averba();
  // The second run adds one request, for CT-e 11 again: 2 + 1 = 3. The retry of 21 ended with
  // state C, so it is not repeated.
  EXPECT_EQ(seguradora_.Pedidos().size(), 3u);  // 21 is done
  EXPECT_EQ(averbacoesMDFe(), 1);
  // The CT-e cancelled: its endorsement is cancelled and the manifest's row goes.
  Sql("UPDATE TALVO_FIS.CTE SET SITUACAO = 'C' WHERE ID_CTE = 11");
  averba();
  // The test stops here if the total is wrong, since the next line looks at the last request and
  // would be reading another one.
  ASSERT_EQ(seguradora_.Pedidos().size(), 4u);
  // The presence of the cancellation document shows that this request was a cancellation and not a
  // fourth endorsement.
  EXPECT_NE(seguradora_.Pedidos().back().body.find("procEventoCTe"), std::string::npos);
  EXPECT_EQ(Valor("SELECT SITUACAO_AVERBACAO FROM TALVO_FIS.CTE_SEGURO WHERE ID_CTE_SEGURO = 111"), "C");
  EXPECT_EQ(averbacoesMDFe(), 0);
}

}  // namespace
}  // namespace edoc::test
