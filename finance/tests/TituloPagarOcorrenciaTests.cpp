// The occurrences and attachments of a title to pay: how a type shapes the
// complement, the checks before an occurrence is stored or deleted, the
// instructions that change the title (and give it back when deleted, newest
// first), the reload of the title without writing, the observation viewer,
// files stored with a title and opened from a folder of their own, and the
// invoice tab's files.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>

#include "platform/sys/PrivateFiles.h"
#include "finance/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "finance/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "finance/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "finance/U_Titulo_Pagar_Ocorrencia.h"
#include "finance/tests/TituloPagarFixture.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screenshot.h"

using titulo_pagar_teste::TituloPagarFixture;

namespace {

// Types: 1 a plain note ("." complement), 2 a due-date instruction, 3 a new
// title number, 4 a new bank number, 5 a rebate, 6 a type of another user
// only, 7 a text type without complement, 8 a type of kind "V".
class OcorrenciaPagar : public TituloPagarFixture {
protected:
  // The base fixture comes first, because the inserts below go through its helpers. Each test then
  // starts with the same eight types and with the right to delete occurrences granted.
  void SetUp() override {
    TituloPagarFixture::SetUp();
    struct Tipo {
      int id;
      const char* descricao;
      int complemento;
      const char* tipo;
      const char* campo;
      const char* modificacao;
      int atualiza;
    };
    // Only types 2 to 5 have ATUALIZA_TITULO at 1, so these are the ones that change the title and
    // must be deleted newest first. Type 5 is the only one with a TIPO_MODIFICACAO.
    const Tipo tipos[] = {
        {1, "Contato com fornecedor", 0, nullptr, nullptr, nullptr, 0},
        {2, "Prorrogação de vencimento", 1, "D", "V", nullptr, 1},
        {3, "Troca do número", 1, "C", "U", nullptr, 1},
        {4, "Número no banco", 1, "C", "R", nullptr, 1},
        {5, "Abatimento", 1, "N", "A", "A", 1},
        {6, "Protesto", 0, nullptr, nullptr, nullptr, 0},
        {7, "Aviso geral", 1, "C", "G", nullptr, 0},
        {8, "Conferido", 1, "V", nullptr, nullptr, 0},
    };
    // A null pointer in the table is turned into an empty db::Value so that the column is stored
    // as NULL; type 1, for example, gets no TIPO_COMPLEMENTO, CAMPO_MODIFICACAO or
    // TIPO_MODIFICACAO.
    for (const Tipo& t : tipos)
      Sql("INSERT INTO TALVO_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO,"
          " CAMPO_MODIFICACAO, TIPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (:i, :d, :c, :t, :m, :x, :a)",
          {{"i", t.id}, {"d", t.descricao}, {"c", t.complemento}, {"t", t.tipo ? db::Value(t.tipo) : db::Value()},
           {"m", t.campo ? db::Value(t.campo) : db::Value()}, {"x", t.modificacao ? db::Value(t.modificacao) : db::Value()},
           {"a", t.atualiza}});
    // Type 6 is the only one with a row here, and the tests expect types without a row to be open
    // to everyone. Its refusals hold only while the session's user is not GERENTE.
    Sql("INSERT INTO TALVO_FIN.OCORRENCIA_PAGAR_USUARIO (ID_OCORRENCIA_PAGAR, USERNAME) VALUES (6, 'GERENTE')");
    // Without a WHERE, every employee row gets the right. The test of refused deletions changes it
    // again for each of its cases.
    Sql("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 1");
  }
  // The dialog hook is cleared here because the lambdas that tests install capture locals of the
  // test body by reference, and those are gone by the time this runs.
  void TearDown() override {
    ui::DefineExecucaoDialogo(nullptr);
    TituloPagarFixture::TearDown();
  }
  // This is the detail's own query, not a copy: moving its cursor chooses the row that the delete
  // button and the grid click act on.
  db::Query& H() { return D().Q_HistoricoOcorrencia; }
  // Records an occurrence through the dialog as a clerk would.
  void Registra(int tipo, const std::string& complemento, const std::string& observacao = {}) {
    // The handler is registered before the click that opens the dialog. It captures by value, so
    // it holds its own strings even if it stays registered after this method returns.
    dialogs->On("TF_Titulo_Pagar_Detalhe_Ocorrencia", [=, this](ui::Form& f) {
      auto& o = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f);
      H().FieldByName("ID_OCORRENCIA_PAGAR").SetAsInteger(tipo);
      // The exit event is called by hand once the code is in the field. It has to run before the
      // complement is typed, since it fills the editor itself: for type 3 it puts in the current
      // title number, which the next line then replaces with, say, "NF-10A".
      o.DBEdit1Exit(o.DBEdit1);
      // An empty complement means "leave what the exit event put there", not "clear the editor".
      if (!complemento.empty()) o.DezeziMaskEdit1->SetText(complemento);
      if (!observacao.empty()) H().FieldByName("OBSERVACAO").SetAsString(observacao);
      o.B_Grava->Click();
      return ui::mrOk;
    });
    D().b_add_ocorrencia->Click();
  }
  // Stores an occurrence straight in the table (its triggers run), created at `criacao`.
  int Grava(int titulo, int tipo, const std::string& complemento, double criacao, const std::string& observacao = {},
            const db::Value& nota = {}, const char* origem = nullptr) {
    // The id is drawn from the sequence before the insert so that it can be returned, and the test
    // can find this very row again later.
    const int id = static_cast<int>(Valor("SELECT TALVO_FIN.SQ_HISTORICO_OCORRENCIA.NEXTVAL FROM DUAL").AsInteger());
    // DATA holds only the day, so rows written in one test share it. DATA_CRIACAO takes the
    // caller's moment, which lets a test fix the creation order without waiting between inserts.
    Sql("INSERT INTO TALVO_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR,"
        " SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO, SEQUENCIAL_NOTA_ENTRADA, ORIGEM)"
        " VALUES (:i, :o, :t, TRUNC(SYSDATE), USER, :c, :obs, :dc, :n, :origem)",
        {{"i", id}, {"o", tipo}, {"t", titulo}, {"c", complemento},
         {"obs", observacao.empty() ? db::Value() : db::Value(observacao)}, {"dc", criacao}, {"n", nota},
         {"origem", origem ? db::Value(origem) : db::Value()}});
    return id;
  }
  // Leaves the cursor on the wanted row, scanning from the first. The list must already show the
  // row, so tests that write to the table meanwhile call ReabreOcorrencias before this.
  void VaiPara(int id) {
    for (H().First(); !H().Eof(); H().Next())
      if (H().FieldByName("ID_HISTORICO_OCORRENCIA").AsInteger() == id) return;
    // The failure does not stop the test: the caller goes on with the cursor past the last row, so
    // later failures in the same step may only follow from this one.
    ADD_FAILURE() << "occurrence " << id << " not listed";
  }
  // Counts stored rows, not those of the open list. It also sees rows not yet committed, which the
  // goods return test depends on.
  int64_t Ocorrencias(int titulo) {
    return Conta("SELECT COUNT(*) FROM TALVO_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = :t", {{"t", titulo}});
  }
  // The column text is spliced into the SELECT, so an expression such as TO_CHAR(ABATIMENTO) works
  // as well as a plain name. Callers pass literals of the tests; only the title goes in as a
  // parameter.
  std::string Coluna(int titulo, const std::string& coluna) {
    return Texto("SELECT " + coluna + " FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t", {{"t", titulo}});
  }
};

// What each kind of type does to the complement editor and to the row.
TEST_F(OcorrenciaPagar, TheTypeShapesTheComplement) {
  // The title needs both a number and a bank number, because types 3 and 4 are expected to offer
  // the current value. With blank ones, their cases could not be told from type 5, which starts
  // empty.
  const int t = Titulo({.numero = "NF-88"});
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET NUMERO_TITULO_BANCO = 'BX-7' WHERE SEQUENCIAL_TITULO_PAGAR = :t", {{"t", t}});
  AbreDetalhe(t);
  // Read a row across: type 2 leaves the editor enabled with a date mask, no text and a null
  // COMPLEMENTO, while type 3 shows "NF-88" and has already copied it to the row. Type 6 is
  // missing because its exit event aborts; it is checked after the loop.
  struct Caso {
    int tipo;
    bool editavel;
    const char* mascara;
    const char* texto;
    const char* complemento;  // nullptr: none yet
  } casos[] = {
      {1, false, "", "", "."},   {2, true, "!99/99/0000;0;", "", nullptr}, {3, true, "", "NF-88", "NF-88"},
      {4, true, "", "BX-7", "BX-7"}, {5, true, "", "", nullptr},            {7, false, "", "", "."},
      {8, false, "", "", "."},
  };
  // The expectations live inside the handler, so a dialog that never opened would let them all be
  // skipped unnoticed. This flag turns that into a failure.
  bool visto = false;
  dialogs->On("TF_Titulo_Pagar_Detalhe_Ocorrencia", [&](ui::Form& f) {
    visto = true;
    auto& o = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f);
    EXPECT_FALSE(o.DezeziDBDateTimeEdit1->Enabled());
    EXPECT_DOUBLE_EQ(H().FieldByName("DATA").AsDateTime(), hoje);
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.tipo);
      // Mask, text and enabled state are put back before each type, so that what is checked comes
      // from this type's exit event and not from the case before it. The date mask of type 2 would
      // otherwise be there when type 3 begins.
      o.DezeziMaskEdit1->SetEditMask("");
      o.DezeziMaskEdit1->SetText("");
      o.DezeziMaskEdit1->SetEnabled(true);
      H().FieldByName("ID_OCORRENCIA_PAGAR").SetAsInteger(c.tipo);
      o.DBEdit1Exit(o.DBEdit1);
      EXPECT_EQ(o.DezeziMaskEdit1->Enabled(), c.editavel);
      EXPECT_EQ(o.DezeziMaskEdit1->EditMask(), c.mascara);
      EXPECT_EQ(o.DezeziMaskEdit1->Text(), c.texto);
      if (c.complemento) EXPECT_EQ(H().FieldByName("COMPLEMENTO").AsString(), c.complemento);
      else EXPECT_TRUE(H().FieldByName("COMPLEMENTO").IsNull());
      EXPECT_FALSE(H().FieldByName("DESCRICAO_OCORRENCIA").IsNull());
    }
    // A date type keeps only the digits of the day typed.
    H().FieldByName("ID_OCORRENCIA_PAGAR").SetAsInteger(2);
    // The exit event sets the date mask and so must precede the typing. The 0 in the mask's second
    // part keeps the slashes out of the value: 15/03/2031 on screen is "15032031" in COMPLEMENTO.
    o.DBEdit1Exit(o.DBEdit1);
    o.DezeziMaskEdit1->SetText("15032031");
    EXPECT_EQ(H().FieldByName("COMPLEMENTO").AsString(), "15032031");
    ui::SaveReviewShot(&o, "TF_Titulo_Pagar_Detalhe_Ocorrencia");
    // A type of another user is refused at once; an unknown code describes nothing.
    H().FieldByName("ID_OCORRENCIA_PAGAR").SetAsInteger(6);
    // The message is queued before the call that shows it. The exit event is expected to show it
    // and then abort, so the exception has to be caught here or it would leave the handler.
    Espera(TextoOcorrenciaNaoPermitida("Protesto"));
    EXPECT_THROW(o.DBEdit1Exit(o.DBEdit1), ui::EAbort);
    messages->VerifyDone();
    // Code 99 is not among the seeded types. No message is expected for it; the description is
    // simply emptied, even though earlier types had filled it.
    H().FieldByName("ID_OCORRENCIA_PAGAR").SetAsInteger(99);
    o.DBEdit1Exit(o.DBEdit1);
    EXPECT_TRUE(H().FieldByName("DESCRICAO_OCORRENCIA").IsNull());
    // Drops the row the button had begun, so closing with mrOk leaves nothing to store and the
    // count after the click stays at zero.
    H().Cancel();
    return ui::mrOk;
  });
  D().b_add_ocorrencia->Click();
  EXPECT_TRUE(visto);
  EXPECT_EQ(Ocorrencias(t), 0);
}

// The checks before a row is stored, first refusal first; nothing is written.
TEST_F(OcorrenciaPagar, TheChecksBeforeAnOccurrenceIsStored) {
  const int t = Titulo({});
  AbreDetalhe(t);
  // An empty mensagem marks a row that must be accepted. The date cases sit on both sides of the
  // limit: February 2031 has 28 days, so 28022031 passes and 31022031 does not, while "1502" is
  // too short to be a full date. Two blanks count as no complement.
  struct Caso {
    int tipo;
    const char* complemento;
    std::string mensagem;
  } casos[] = {
      {6, ".", TextoOcorrenciaNaoPermitida("Protesto")},
      {3, "", "Por Favor informe o Complemento!"},
      {3, "  ", "Por Favor informe o Complemento!"},
      {2, "31022031", "Por Favor informe uma data válida no Complemento!"},
      {2, "1502", "Por Favor informe uma data válida no Complemento!"},
      {2, "28022031", ""},
      {1, ".", ""},
  };
  // No dialog takes part here: the rows are inserted in the query directly, which shows that the
  // checks belong to Post and do not depend on the dialog's buttons.
  H().Open();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem + c.complemento);
    H().Insert();
    H().FieldByName("ID_OCORRENCIA_PAGAR").SetAsInteger(c.tipo);
    H().FieldByName("COMPLEMENTO").SetAsString(c.complemento);
    if (c.mensagem.empty()) {
      // An accepted Post stays among the query's pending updates, so it passes the checks without
      // reaching the table.
      EXPECT_NO_THROW(H().Post());
    } else {
      Espera(c.mensagem);
      EXPECT_THROW(H().Post(), ui::EAbort);
    }
    messages->VerifyDone();
    // A refused Post leaves the row still being inserted and it has to be cancelled first; an
    // accepted one is already in Browse. CancelUpdates then throws away what was posted, so each
    // case starts with an empty list.
    if (H().State() != db::DataSetState::Browse) H().Cancel();
    H().CancelUpdates();
  }
  EXPECT_EQ(Ocorrencias(t), 0);
}

// An instruction changes the title as it is recorded; the detail shows the
// stored title with nothing pending and its main fields locked; deleting the
// instruction gives the title back what it had.
TEST_F(OcorrenciaPagar, InstructionsChangeTheTitleAndDeletingGivesItBack) {
  const int t = Titulo({.numero = "NF-10", .valor = 500, .vencimento = hoje + 20});
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET NUMERO_TITULO_BANCO = 'B-1' WHERE SEQUENCIAL_TITULO_PAGAR = :t", {{"t", t}});
  // The due date is read back from the table as text, because it is counted from the current day
  // and cannot be written as a constant.
  const std::string antes = Coluna(t, "TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY')");
  // Each case names the column its type changes, the value expected after recording and the one
  // expected after deleting. For type 5, ABATIMENTO goes from 0 to 12.5 and back to "0".
  struct Caso {
    int tipo;
    const char* complemento;
    const char* coluna;
    std::string depois;
    std::string restaurado;
  } casos[] = {
      {2, "15032031", "TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY')", "15/03/2031", antes},
      {3, "NF-10A", "NUMERO_TITULO", "NF-10A", "NF-10"},
      {4, "BB-778", "NUMERO_TITULO_BANCO", "BB-778", "B-1"},
      {5, "12.5", "TO_CHAR(ABATIMENTO)", "12.5", "0"},
  };
  AbreDetalhe(t);
  // Only the difference matters: the count is taken once the detail is open and compared after all
  // the reloads, so rows that were already there do no harm.
  const int64_t escolhas = Conta("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.coluna);
    Registra(c.tipo, c.complemento);
    messages->VerifyDone();
    // Stops the test here if nothing was stored, since the deletion further down needs exactly
    // this one row.
    ASSERT_EQ(Ocorrencias(t), 1);
    EXPECT_EQ(Coluna(t, c.coluna), c.depois);
    EXPECT_FALSE(Q().UpdatesPending()) << "the record equals the stored row";
    // After the reload the title must be open for editing again and yet have nothing pending. A
    // leftover change could later be stored over the value the instruction has just set.
    EXPECT_EQ(Q().State(), db::DataSetState::Edit);
    EXPECT_FALSE(D().DBDateEdit3->Enabled());
    EXPECT_FALSE(D().DBEdit7->Enabled());
    EXPECT_EQ(H().RecordCount(), 1);
    if (c.tipo == 2) {
      EXPECT_EQ(db::FormatDateTime("dd/mm/yyyy", C("DATA_VENCIMENTO").AsDateTime()), "15/03/2031")
          << "the detail shows the new due date";
      // The page has to be shown, sized and its events processed before the picture is taken, or
      // the picture may not show the tab laid out.
      D().PageControl1->SetActivePage(D().TabSheet5);
      D().resize(1000, 600);
      ui::Application::ProcessMessages();
      ui::SaveReviewShot(&D(), "TF_Titulo_Pagar_Detalhe-ocorrencias");
    }
    messages->Expect({ui::MessageKind::MessageDlg, "Deseja excluir registro?", {}, {}, {}, ui::mrYes});
    D().b_del_ocorrencia->Click();
    messages->VerifyDone();
    EXPECT_EQ(Ocorrencias(t), 0);
    // Each round removes its own instruction, so the next case starts again from the original
    // title and the cases do not build on one another.
    EXPECT_EQ(Coluna(t, c.coluna), c.restaurado);
    EXPECT_FALSE(Q().UpdatesPending());
  }
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN"), escolhas) << "reloading writes nothing";
}

// Of instructions A, B, C only the newest goes; the title ends as it was,
// whatever the undo passed through.
TEST_F(OcorrenciaPagar, TitleUpdatingInstructionsAreDeletedNewestFirst) {
  const int t = Titulo({.vencimento = hoje + 20});
  const std::string antes = Coluna(t, "TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY')");
  // Dates are counted in days, so 1.0 / 1440 is one minute. The rows are created three, two, one
  // and a half and one minutes ago, which puts the plain note between B and C and leaves no ties
  // in the order.
  const double agora = DataHoraServidor();
  const int a = Grava(t, 2, "10042031", agora - 3.0 / 1440);
  const int b = Grava(t, 2, "20042031", agora - 2.0 / 1440);
  const int nota = Grava(t, 1, ".", agora - 1.5 / 1440);
  const int c = Grava(t, 2, "30042031", agora - 1.0 / 1440);
  // The inserts have already changed the title, and the last one, C, decides the due date before
  // the detail is even opened.
  EXPECT_EQ(Coluna(t, "TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY')"), "30/04/2031");
  AbreDetalhe(t);
  const std::string ordem =
      "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser excluídas "
      "de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser excluída.";
  // The steps build on each other. A and B are refused while C exists; the note goes although C is
  // newer, as its type does not change the title. Deleting C brings back 20/04, B's date; A is
  // still refused because of B; deleting B brings back 10/04, and deleting A the original date.
  struct Passo {
    int id;
    bool passa;
    // For the last step this points into the string `antes`, which must therefore outlive the
    // array.
    const char* vencimento;
  } passos[] = {{a, false, "30/04/2031"}, {b, false, "30/04/2031"}, {nota, true, "30/04/2031"},
                {c, true, "20/04/2031"},  {a, false, "20/04/2031"}, {b, true, "10/04/2031"},
                {a, true, antes.c_str()}};
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.id);
    D().ReabreOcorrencias();
    VaiPara(p.id);
    // The question is expected in the refused steps too: the check of the order comes only after
    // the user has confirmed.
    messages->Expect({ui::MessageKind::MessageDlg, "Deseja excluir registro?", {}, {}, {}, ui::mrYes});
    if (!p.passa) Espera(ordem);
    D().b_del_ocorrencia->Click();
    messages->VerifyDone();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA = :i",
                    {{"i", p.id}}),
              p.passa ? 0 : 1);
    EXPECT_EQ(Coluna(t, "TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY')"), p.vencimento);
  }
}

// Occurrences another screen wrote, and clerks without the right, are refused.
TEST_F(OcorrenciaPagar, DeletingIsRefusedToClerksAndForRowsOfOtherScreens) {
  const int t = Titulo({});
  const double agora = DataHoraServidor();
  const int logistica = Grava(t, 1, ".", agora);
  // The link to row 71 is what makes this occurrence belong to the other screen, and the same
  // number must appear in the refusal.
  Sql("INSERT INTO TALVO_FIN.OCORRENCIA_LOGISTICA (ID_OCORRENCIA_LOGISTICA, ID_HISTORICO_OCORRENCIA) VALUES (71, :h)",
      {{"h", logistica}});
  // Besides its note, this row has an invoice and an origin, which the other three leave null.
  const int cvf = Grava(t, 1, ".", agora, "(CVF) Vencimento em dias fixos", db::Value(900), "A");
  // Written straight to the table, because the dialog would not let this user record type 6 at
  // all.
  const int protesto = Grava(t, 6, ".", agora);
  // Nothing about this row stands in the way of deleting it, so in its two cases the refusal can
  // only come from the employee's row.
  const int livre = Grava(t, 1, ".", agora);
  const std::string usuarioTexto = "Operação não permitida! Usuário: \"" + UsuarioAtual() +
                                   "\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!";
  // The order of the checks shows in `confirma`: the employee's right, the type's user and the
  // logistics link refuse before any question, whereas the row made by the due-date rule is
  // refused only after the user has said yes.
  struct Caso {
    const char* funcionario;  // the employee row's update
    int id;
    std::string mensagem;
    bool confirma;
  } casos[] = {
      {"PERMITE_EXCLUIR_OCORRENCIA = 0", livre, "Usuário não possui permissão para excluir a Ocorrência !", false},
      {"USERNAME = 'OUTRO'", livre, "Usuário não possui permissão para excluir a Ocorrência !", false},
      {"PERMITE_EXCLUIR_OCORRENCIA = 1", protesto, usuarioTexto, false},
      {"PERMITE_EXCLUIR_OCORRENCIA = 1", logistica,
       "Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (71). Por favor, efetue a exclusão "
       "pela tela de Ocorrência de Logística.",
       false},
      {"PERMITE_EXCLUIR_OCORRENCIA = 1", cvf,
       "Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias Fixo. Por "
       "favor verifique.",
       true},
  };
  AbreDetalhe(t);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    // Both columns are reset before the case's own update. Otherwise USERNAME = 'OUTRO' from the
    // second case would remain, and the later ones would be refused for lack of an employee row
    // instead of their own reason.
    Sql("UPDATE TALVO_RH.FUNCIONARIO SET USERNAME = USER, PERMITE_EXCLUIR_OCORRENCIA = 1");
    Sql(std::string("UPDATE TALVO_RH.FUNCIONARIO SET ") + c.funcionario);
    D().ReabreOcorrencias();
    VaiPara(c.id);
    if (c.confirma) messages->Expect({ui::MessageKind::MessageDlg, "Deseja excluir registro?", {}, {}, {}, ui::mrYes});
    Espera(c.mensagem);
    D().b_del_ocorrencia->Click();
    messages->VerifyDone();
  }
  EXPECT_EQ(Ocorrencias(t), 4);
}

// A click on the description of an occurrence with a note shows the whole note.
TEST_F(OcorrenciaPagar, TheDescriptionCellShowsTheNote) {
  const int t = Titulo({});
  // The note has 347 characters: 43 at the start, 300 of filler and " fim". The cut at 250 falls
  // inside the filler, so the grid's short form and the whole note cannot be confused, and the
  // ending proves that the viewer cuts nothing.
  const std::string nota = "Fornecedor pediu prorrogação por telefone; " + std::string(300, 'x') + " fim";
  const int com = Grava(t, 1, ".", DataHoraServidor(), nota);
  const int sem = Grava(t, 1, ".", DataHoraServidor());
  AbreDetalhe(t);
  int vistos = 0;
  std::string mostrado;
  dialogs->On("TF_Titulo_Pagar_Ocorrencia", [&](ui::Form& f) {
    ++vistos;
    auto& v = static_cast<TF_Titulo_Pagar_Ocorrencia&>(f);
    mostrado = v.mObservacao->Text();
    EXPECT_TRUE(v.mObservacao->ReadOnly());
    ui::SaveReviewShot(&v, "TF_Titulo_Pagar_Ocorrencia");
    return ui::mrOk;
  });
  auto* descricao = D().DBGrid4->ColumnByFieldName("DESCRICAO_OCORRENCIA");
  auto* usuario = D().DBGrid4->ColumnByFieldName("USUARIO");
  // Two clicks that must open nothing: the description of a row without a note, then another
  // column of the row that has one. Only the description of that second row opens the viewer.
  VaiPara(sem);
  D().DBGrid4CellClick(descricao);
  VaiPara(com);
  D().DBGrid4CellClick(usuario);
  EXPECT_EQ(vistos, 0);
  D().DBGrid4CellClick(descricao);
  EXPECT_EQ(vistos, 1);
  EXPECT_EQ(mostrado, nota);
  // The cut counts characters, not bytes. The first 43 contain "ç" and "ã", which take two bytes
  // each in UTF-8, so cutting at 250 bytes would give a shorter text.
  EXPECT_EQ(H().FieldByName("OBSERVACAO_MOSTRAR").AsString(), QString::fromStdString(nota).left(250).toStdString())
      << "the grid shows the first 250 characters";
}

// A file is stored with its title (name and bytes), changed without losing
// its bytes, and opened from a folder of its own under its name part only.
TEST_F(OcorrenciaPagar, AttachmentsAreStoredAndOpenedFromAPrivateFolder) {
  QTemporaryDir origem;
  const QString arquivo = origem.filePath("boleto fornecedor.pdf");
  {
    // The inner block closes the file before the dialog reads it, so all the bytes are on disk by
    // then.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is given because of the zero byte in the middle: 17 characters, the zero and 7
    // more make 25. Taken as a plain C string, the content would end after 17.
    f.write(QByteArray("%PDF-1.4 conteudo\0binario", 25));
  }
  std::string escolhido = arquivo.toStdString();
  // Stands in for the system's file chooser. Only an open dialog receives the name; an empty
  // `escolhido` would act as the user cancelling.
  ui::DefineExecucaoDialogo([&escolhido](ui::CommonDialog& d) {
    if (auto* o = dynamic_cast<ui::OpenDialog*>(&d)) o->FileName = escolhido;
    return !escolhido.empty();
  });
  std::vector<std::string> abertos;
  InterfaceArquivos i;
  // Records the verb and the path instead of handing the file to the desktop, so no viewer is
  // started; returning true reports success to the caller.
  i.desktop = [&abertos](const std::string& verbo, const std::string& caminho) {
    abertos.push_back(verbo + " " + caminho);
    return true;
  };
  const InterfaceArquivos anterior = DefineInterfaceArquivos(i);
  // Puts the previous interface back when the test ends, also when an ASSERT leaves it early. It
  // is declared after `abertos`, so it is destroyed first and the hook never refers to a list that
  // is gone.
  struct Restaura {
    InterfaceArquivos a;
    ~Restaura() { DefineInterfaceArquivos(a); }
  } restaura{anterior};

  const int t = Titulo({});
  AbreDetalhe(t);
  D().PageControl1->SetActivePage(D().tabAnexos);
  // The change handler is called by hand, so the test does not depend on whether setting the page
  // from code raises it.
  D().PageControl1Change(D().PageControl1);
  EXPECT_TRUE(D().B_AdicionaAnexos->Enabled());
  EXPECT_FALSE(D().B_ModificaAnexos->Enabled()) << "nothing to change yet";
  auto& A = D().Q_TituloPagarAnexos;
  // Without a file, then without a description: refused, the dialog stays.
  dialogs->On("TF_Titulo_Pagar_Detalhe_Anexos", [&](ui::Form& f) {
    auto& d = static_cast<TF_Titulo_Pagar_Detalhe_Anexos&>(f);
    Espera("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
    d.B_Grava->Click();
    messages->VerifyDone();
    // The chooser yields the full path, which stays in `arquivoAnexado` for reading the bytes,
    // while the row gets only the file name.
    d.B_Anexo->Click();
    EXPECT_EQ(A.FieldByName("NOME_ARQUIVO").AsString(), "boleto fornecedor.pdf");
    EXPECT_EQ(d.arquivoAnexado, QFileInfo(arquivo).absoluteFilePath().toStdString());
    Espera("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.");
    d.B_Grava->Click();
    messages->VerifyDone();
    A.FieldByName("DESCRICAO").SetAsString("Boleto do fornecedor");
    ui::SaveReviewShot(&d, "TF_Titulo_Pagar_Detalhe_Anexos");
    d.B_Grava->Click();
    return ui::mrOk;
  });
  D().B_AdicionaAnexos->Click();
  messages->VerifyDone();
  // A length of 25 shows that the content was not cut at its zero byte.
  EXPECT_EQ(Texto("SELECT NOME_ARQUIVO || '|' || DESCRICAO || '|' || LENGTH(ARQUIVO) FROM TALVO_FIN.TITULO_PAGAR_ANEXOS"
                  " WHERE SEQUENCIAL_TITULO_PAGAR = :t",
                  {{"t", t}}),
            "boleto fornecedor.pdf|Boleto do fornecedor|25");
  EXPECT_TRUE(D().B_ModificaAnexos->Enabled());
  EXPECT_EQ(A.RecordCount(), 1);

  // A new description without a new file keeps the bytes.
  dialogs->On("TF_Titulo_Pagar_Detalhe_Anexos", [&](ui::Form& f) {
    auto& d = static_cast<TF_Titulo_Pagar_Detalhe_Anexos&>(f);
    // An empty path means that no new file was picked, and in that case saving must leave the
    // stored ARQUIVO alone.
    EXPECT_TRUE(d.arquivoAnexado.empty());
    A.FieldByName("DESCRICAO").SetAsString("Boleto de março");
    d.B_Grava->Click();
    return ui::mrOk;
  });
  D().B_ModificaAnexosClick(nullptr);
  EXPECT_EQ(Texto("SELECT DESCRICAO || '|' || LENGTH(ARQUIVO) FROM TALVO_FIN.TITULO_PAGAR_ANEXOS"), "Boleto de março|25");

  // Opened twice: two private folders, the file's bytes, never executable.
  A.First();
  D().AbreAnexo();
  D().AbreAnexo();
  ASSERT_EQ(abertos.size(), 2u);
  std::vector<std::string> pastas;
  for (const std::string& a : abertos) {
    // Each entry is the verb, a blank and the path, so the path starts at position 5.
    ASSERT_EQ(a.rfind("open ", 0), 0u) << a;
    const QFileInfo aberto(QString::fromStdString(a.substr(5)));
    EXPECT_EQ(aberto.fileName(), "boleto fornecedor.pdf");
    EXPECT_FALSE(aberto.isExecutable());
    EXPECT_TRUE(aberto.absolutePath().startsWith(QDir::tempPath()));
    QFile f(aberto.absoluteFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4 conteudo\0binario", 25));
    pastas.push_back(aberto.absolutePath().toStdString());
  }
  // Had both openings shared a folder, the second would have written over a file that the first
  // viewer might still have open.
  EXPECT_NE(pastas[0], pastas[1]);

  // A stored name with folders in it gives its name part only.
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR_ANEXOS SET NOME_ARQUIVO = '../../bin/run.sh'");
  // The list is emptied so that entry 0 is the new opening. The test does not reopen the query
  // after the UPDATE, so AbreAnexo has to pick up the stored name by itself.
  abertos.clear();
  D().AbreAnexo();
  ASSERT_EQ(abertos.size(), 1u);
  const QFileInfo nome(QString::fromStdString(abertos[0].substr(5)));
  EXPECT_EQ(nome.fileName(), "run.sh");
  // For "../../bin/run.sh" the folders are dropped and the file lands as run.sh in a new "anexo-"
  // folder under the private one, without the right to run.
  EXPECT_TRUE(nome.absolutePath().startsWith(QString::fromStdString(sys::PrivateFolder()) + "/anexo-"));
  EXPECT_FALSE(nome.isExecutable());

  messages->Expect({ui::MessageKind::MessageDlg, "Deseja excluir registro?", {}, {}, {}, ui::mrYes});
  D().B_ExcluiAnexos->Click();
  messages->VerifyDone();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR_ANEXOS"), 0);
  EXPECT_FALSE(D().B_ExcluiAnexos->Enabled());
}

// Serving a goods return, the title and the rows of its occurrence and
// attachment tabs are written inside the transaction the returns screen holds
// open: nothing of this screen commits it, and undoing the return undoes them.
TEST_F(OcorrenciaPagar, InReturnModeTheRowsAreWrittenInTheReturnsTransaction) {
  QTemporaryDir origem;
  const QString arquivo = origem.filePath("nota devolvida.xml");
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<nfe>devolucao</nfe>");
  }
  ui::DefineExecucaoDialogo([&arquivo](ui::CommonDialog& d) {
    if (auto* o = dynamic_cast<ui::OpenDialog*>(&d)) o->FileName = arquivo.toStdString();
    return true;
  });
  const int t = Titulo({.valor = 500});
  // This occurrence and the attachment below are written before the transaction starts, so they
  // are the state that the final rollback must bring back.
  const int anterior = Grava(t, 1, ".", hoje - 1);
  // ARQUIVO is left out and stays null, which is why this row later shows a length of 0.
  Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO,"
      " NOME_ARQUIVO) VALUES (TALVO_FIN.SQ_TITULO_PAGAR_ANEXOS.NEXTVAL, :t, 'Pedido', 'pedido.pdf')",
      {{"t", t}});
  AbreDetalhe(t);
  // This flag on the list switches the detail to return mode; the transaction itself is opened by
  // the test, in the role of the returns screen.
  lista->utiliza_devolucao = 1;
  db::Database& devolucao = module_.Database1;
  devolucao.StartTransaction();
  // Gives the rows in id order as description:name:length, for example "Pedido:pedido.pdf:0". It
  // sees the rows of the open transaction, so it can follow each step before anything is
  // committed.
  auto anexos = [&] {
    return Texto("SELECT LISTAGG(X.L, ' ') FROM (SELECT DESCRICAO || ':' || NOME_ARQUIVO || ':' ||"
                 " NVL(LENGTH(ARQUIVO), 0) L FROM TALVO_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = :t"
                 " ORDER BY ID_TITULO_PAGAR_ANEXOS) X",
                 {{"t", t}});
  };

  // An occurrence begun and left untouched (no question): the changed title is stored first,
  // without a commit.
  C("VALOR").SetAsFloat(450);
  dialogs->On("TF_Titulo_Pagar_Detalhe_Ocorrencia", [](ui::Form&) { return ui::mrCancel; });
  D().b_add_ocorrencia->Click();
  messages->VerifyDone();
  // The new value is readable only because this query runs inside the same transaction; the
  // rollback at the end takes it back to 500.
  EXPECT_EQ(Coluna(t, "VALOR"), "450");
  EXPECT_TRUE(devolucao.InTransaction());
  // Deleting an occurrence asks nothing and removes it at once.
  VaiPara(anterior);
  D().b_del_ocorrencia->Click();
  messages->VerifyDone();
  EXPECT_EQ(Ocorrencias(t), 0);

  auto& A = D().Q_TituloPagarAnexos;
  D().PageControl1->SetActivePage(D().tabAnexos);
  D().PageControl1Change(D().PageControl1);
  // A new file on the row the tab inserted: "Novo" is off, the checks hold, "Grava" stores row and bytes.
  dialogs->On("TF_Titulo_Pagar_Detalhe_Anexos", [&](ui::Form& f) {
    auto& d = static_cast<TF_Titulo_Pagar_Detalhe_Anexos&>(f);
    EXPECT_FALSE(d.B_Novo->Enabled());
    EXPECT_EQ(A.State(), db::DataSetState::Insert);
    d.B_Anexo->Click();
    Espera("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.");
    d.B_Grava->Click();
    messages->VerifyDone();
    A.FieldByName("DESCRICAO").SetAsString("XML da devolução");
    d.B_Grava->Click();
    return ui::mrOk;
  });
  D().B_AdicionaAnexos->Click();
  EXPECT_EQ(anexos(), "Pedido:pedido.pdf:0 XML da devolução:nota devolvida.xml:20");
  // Changing the first and closing: Yes stores it, No leaves it as it was.
  for (int resposta : {ui::mrNo, ui::mrYes}) {
    A.First();
    dialogs->On("TF_Titulo_Pagar_Detalhe_Anexos", [&](ui::Form&) {
      EXPECT_EQ(A.State(), db::DataSetState::Edit);
      A.FieldByName("DESCRICAO").SetAsString("Pedido assinado");
      // Queued inside the handler because the question comes only when the dialog closes, after
      // mrCancel is returned with the row still changed.
      messages->Expect({ui::MessageKind::MessageDlg, "Dados alterados. Deseja gravar o registro?", {}, {}, {}, resposta});
      return ui::mrCancel;
    });
    D().B_ModificaAnexos->Click();
    messages->VerifyDone();
    EXPECT_EQ(anexos(), std::string(resposta == ui::mrYes ? "Pedido assinado" : "Pedido") +
                            ":pedido.pdf:0 XML da devolução:nota devolvida.xml:20");
  }
  // A new row left without a save, answering No, is dropped.
  dialogs->On("TF_Titulo_Pagar_Detalhe_Anexos", [](ui::Form&) { return ui::mrCancel; });
  messages->Expect({ui::MessageKind::MessageDlg, "Dados alterados. Deseja gravar o registro?", {}, {}, {}, ui::mrNo});
  D().B_AdicionaAnexos->Click();
  messages->VerifyDone();
  EXPECT_EQ(A.RecordCount(), 2);
  // Deleting asks nothing.
  A.First();
  // The cursor is on the first row, so "Pedido assinado" goes and the XML row stays.
  D().B_ExcluiAnexos->Click();
  messages->VerifyDone();
  EXPECT_EQ(anexos(), "XML da devolução:nota devolvida.xml:20");

  // Must hold before the rollback: after a commit there would be nothing left to undo, and the
  // three checks below would fail without showing why.
  ASSERT_TRUE(devolucao.InTransaction()) << "nothing here committed the return's work";
  // One rollback undoes everything together: the attachment added, the one changed and deleted,
  // the occurrence removed and the title's new value.
  devolucao.Rollback();
  EXPECT_EQ(anexos(), "Pedido:pedido.pdf:0");
  EXPECT_EQ(Ocorrencias(t), 1);
  EXPECT_EQ(Coluna(t, "VALOR"), "500");
}

}  // namespace

namespace {

// The "Nota Entrada" tab's " &Anexos": the files of the invoice and of its
// titles, opened as the title's own are.
TEST_F(OcorrenciaPagar, TheInvoiceTabListsTheFilesOfTheInvoiceAndItsTitles) {
  std::vector<std::string> abertos;
  InterfaceArquivos i;
  i.desktop = [&abertos](const std::string&, const std::string& caminho) {
    abertos.push_back(caminho);
    return true;
  };
  const InterfaceArquivos anterior = DefineInterfaceArquivos(i);
  struct Restaura {
    InterfaceArquivos a;
    ~Restaura() { DefineInterfaceArquivos(a); }
  } restaura{anterior};
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, VALOR_TOTAL, ORIGEM)"
      " VALUES (77, 1, 4512, 300, 'M')");
  const int t1 = Titulo({.numero = "NF4512-1", .valor = 100, .vencimento = hoje + 30, .origem = "M"});
  const int t2 = Titulo({.numero = "NF4512-2", .valor = 200, .vencimento = hoje + 60, .origem = "M"});
  const int avulso = Titulo({.numero = "AV-9"});
  // Both titles belong to invoice 77. The detail is opened on the first and the file is stored
  // with the second, so finding it proves that the list covers the invoice's other titles;
  // `avulso` stays without an invoice.
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 77 WHERE SEQUENCIAL_TITULO_PAGAR IN (:a, :b)",
      {{"a", t1}, {"b", t2}});
  const std::string pdf = "%PDF-1.4 boleto";
  const db::Blob bytes(pdf.begin(), pdf.end());
  AbreDetalhe(avulso);
  EXPECT_FALSE(D().B_AnexosNotaEntrada->Enabled()) << "a title without invoice";
  // Leaves the record of the first title before another one is opened.
  Q().Cancel();

  AbreDetalhe(t1);
  ASSERT_TRUE(D().B_AnexosNotaEntrada->Enabled());
  // The button depends on the title having an invoice, not on there being files: it is enabled
  // here, and the click answers with a message.
  Espera("ATENÇÃO! A Nota Fiscal selecionada não possue anexos.");
  D().B_AnexosNotaEntrada->Click();
  messages->VerifyDone();

  db::Params nota{{"b", db::Value(bytes)}};
  session->Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO,"
                   " NOME_ARQUIVO, ARQUIVO) VALUES (1, 77, 'Pedido', 'pedido.pdf', :b)",
                   nota);
  db::Params titulo{{"t", db::Value(t2)}, {"b", db::Value(bytes)}};
  // The stored name has a folder in it, so this tab is held to the same rule as the title's own:
  // only "boleto.pdf" may reach the desktop.
  session->Execute("INSERT INTO TALVO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO,"
                   " NOME_ARQUIVO, ARQUIVO) VALUES (1, :t, 'Boleto', 'sub/boleto.pdf', :b)",
                   titulo);
  std::vector<std::string> linhas;
  dialogs->On("TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada", [&](ui::Form& f) {
    auto& a = static_cast<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada&>(f);
    db::Query& q = a.Q_NotaEntradaAnexos;
    for (q.First(); !q.Eof(); q.Next())
      linhas.push_back(q.FieldByName("ORIGEM").AsString() + "|" + q.FieldByName("DESCRICAO").AsString());
    q.First();
    ui::Application::ProcessMessages();
    ui::SaveReviewShot(&a, "TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada");
    // The last row is the title's file, as the invoice's own come first, so AbreAnexo is tried on
    // a row that comes from the titles' table.
    q.Last();
    a.AbreAnexo();
    return ui::mrOk;
  });
  D().B_AnexosNotaEntrada->Click();
  // ORIGEM tells the two sources apart, and for a title it carries the number, so the user can see
  // which instalment the file belongs to.
  EXPECT_EQ(linhas, (std::vector<std::string>{"Nota Entrada|Pedido", "Título - NF4512-2|Boleto"}));
  ASSERT_EQ(abertos.size(), 1u);
  EXPECT_EQ(QFileInfo(QString::fromStdString(abertos[0])).fileName(), "boleto.pdf");

}

}  // namespace
