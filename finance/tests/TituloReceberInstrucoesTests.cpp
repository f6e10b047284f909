// The instruction, observation and comment tabs of the title detail, the
// instruction dialog, the database rules of title-updating instructions and
// the instalments.
#include <gtest/gtest.h>

#include <algorithm>

#include "finance/U_Acompanhamento_Titulo_Receber.h"
#include "foundation/C_PesquisaGlobal.h"
#include "finance/U_GerarParcelasContasReceber.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "finance/tests/TituloReceberFixture.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Screenshot.h"

namespace titulo_teste {
namespace {

// Seeds ten collection instructions with keys 1 to 10 and codes 10 to 19, so a code is its key
// plus nine. The tests use both numbers: Instrucao takes the key, while the dialog takes the code
// a user would type. Key 7 and code 16 are therefore the same instruction, the one that changes
// the title's value.
class InstrucoesDetalhe : public TituloFixture {
protected:
  void SetUp() override {
    TituloFixture::SetUp();
    // id, code, description, kind, takes a complement, updates the title, field
    Sql("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, DESCRICAO,"
        " TIPO_COMPLEMENTO, COMPLEMENTO, ATUALIZA_TITULO, CAMPO_MODIFICACAO) VALUES"
        " (1, 10, 'PRORROGAR VENCIMENTO PARA', 'D', 1, 1, 'D')");
    // The last letter picks the title column that an updating instruction changes: D the due date,
    // A ABATIMENTO, V VALOR, T DESCONTO and L CODIGO_EMPRESA_LOCAL. Code 14 carries a letter too
    // but has ATUALIZA_TITULO 0. Adding or renumbering a row also affects the lookup test, which
    // lists the codes it expects.
    for (const char* v : {"(2, 11, 'PROTESTAR', 'V', 1, 0, NULL)", "(3, 12, 'CONCEDER ABATIMENTO DE', 'N', 1, 1, 'A')",
                          "(4, 13, 'RECADO AO BANCO', 'C', 1, 0, NULL)", "(5, 14, 'ALTERAR ESPECIE', 'C', 1, 0, 'I')",
                          "(6, 15, 'RESTRITA A OUTRO', NULL, 0, 0, NULL)", "(7, 16, 'ALTERAR VALOR PARA', 'N', 1, 1, 'V')",
                          "(8, 17, 'NAO BAIXAR', NULL, 0, 0, NULL)", "(9, 18, 'DESCONTO DE', 'N', 1, 1, 'T')",
                          "(10, 19, 'EMPRESA LOCAL', 'N', 1, 1, 'L')"})
      Sql(std::string("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA,"
                      " DESCRICAO, TIPO_COMPLEMENTO, COMPLEMENTO, ATUALIZA_TITULO, CAMPO_MODIFICACAO) VALUES ") + v);
    // Code 15 is the one instruction with a user row, and that row names somebody else. The other
    // codes have no row at all, which leaves them open to the test's user.
    Sql("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USERNAME) VALUES (15, 'OUTRO')");
  }
  // An instruction written as the database holds it; returns its key.
  int Instrucao(int titulo, int id, const std::string& complemento, double criacao, const std::string& extra = "") {
    // The key is drawn before the insert so that the same number can serve the insert, the
    // optional update and the caller, who needs it to delete the row later.
    const int k = static_cast<int>(Valor("SELECT TALVO_FIN.SQ_INSTRUCAO_TITULO.NEXTVAL FROM DUAL").AsInteger());
    // This goes past the dialog and its checks, so what happens to the title afterwards is the
    // database's work alone. DATA and DATA_CRIACAO get the same day, and an empty complement is
    // bound as null. Callers pass "." for an instruction that has no complement of its own.
    Sql("INSERT INTO TALVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA,"
        " COMPLEMENTO, DATA, DATA_CRIACAO) VALUES (:k, :t, :i, :c, :d, :d)",
        {{"k", k}, {"t", titulo}, {"i", id}, {"c", complemento.empty() ? db::Value() : db::Value(complemento)},
         {"d", criacao}});
    // The extra text is a ready SET list joined into the statement, for example
    // "SEQUENCIAL_REMESSA = 1". It runs as a second statement, after the row exists.
    if (!extra.empty())
      Sql("UPDATE TALVO_FIN.INSTRUCAO_TITULO SET " + extra + " WHERE ID_INSTRUCAO_TITULO = :k", {{"k", k}});
    return k;
  }
  TF_Titulo_Receber_Novo_Detalhe_Instrucao& Dlg() { return *F_Titulo_Receber_Novo_Detalhe_Instrucao; }
  db::Query& I() { return D().Q_Instrucao; }
  // Reads the stored column, not the detail's dataset, so a test can tell what the database did
  // from what the screen shows. The column name is joined into the text because a bind variable
  // cannot stand for a column.
  double Titulo_(const char* coluna, int t) {
    return Valor(std::string("SELECT ") + coluna + " FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t",
                 {{"t", t}})
        .AsFloat();
  }
};

// Each complement kind sets the complement edit up its own way.
TEST_F(InstrucoesDetalhe, TheComplementFollowsTheInstructionsKind) {
  const int t = Titulo({});
  AbreDetalhe(t);
  struct Caso {
    int codigo;
    std::string mascara;
    std::string complemento;  // "<null>" when empty
    bool somenteLeitura;
    bool editavel;
  } casos[] = {{10, "99/99/0000", "<null>", false, true},  // a date
               {13, "", "<null>", false, true},            // free text
               {16, "", "<null>", false, true},            // a number
               {11, "", ".", true, true},                  // none of its own
               {17, "", ".", false, false}};               // no complement
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    // The handler plays the user while the dialog is open. It is registered again on each pass,
    // before the click that opens the dialog, and it may hold c by reference because the click
    // returns within the same pass.
    dialogs->On("TF_Titulo_Receber_Novo_Detalhe_Instrucao", [&](ui::Form&) {
      I().FieldByName("CODIGO_INSTRUCAO_COBRANCA").SetAsInteger(c.codigo);
      // Setting the field from code moves no focus, so the exit handler is called by hand. It is
      // what looks the code up, fills DESCRICAO and prepares the complement.
      Dlg().DBEdit1Exit(Dlg().DBEdit1);
      EXPECT_EQ(Dlg().DBEdit2->EditMask(), c.mascara);
      db::Field& comp = I().FieldByName("COMPLEMENTO");
      EXPECT_EQ(comp.IsNull() ? "<null>" : comp.AsString(), c.complemento);
      // Read-only field and disabled edit are two separate locks. Code 11 leaves the edit enabled
      // but makes the field read-only with "." in it, whereas code 17 disables the edit and leaves
      // the field writable.
      EXPECT_EQ(comp.ReadOnly, c.somenteLeitura);
      EXPECT_EQ(Dlg().DBEdit2->Enabled(), c.editavel);
      EXPECT_EQ(I().FieldByName("DESCRICAO").IsNull(), false);
      if (c.codigo == 10) ui::SaveReviewShot(&Dlg(), "TF_Titulo_Receber_Novo_Detalhe_Instrucao");
      // Clearing the code clears the complement.
      I().FieldByName("CODIGO_INSTRUCAO_COBRANCA").Clear();
      // This has to work after code 11 as well, where the field was just made read-only and holds
      // ".". The exit handler must therefore be able to empty a complement that the user could not
      // edit.
      Dlg().DBEdit1Exit(Dlg().DBEdit1);
      EXPECT_TRUE(I().FieldByName("COMPLEMENTO").IsNull());
      // Drops the appended row, so that nothing is stored and the next pass can add a new one.
      I().Cancel();
      return ui::mrCancel;
    });
    D().b_add_instrucao->Click();
  }
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.INSTRUCAO_TITULO"), 0);

  // A code that does not exist, and one the user may not give.
  dialogs->On("TF_Titulo_Receber_Novo_Detalhe_Instrucao", [&](ui::Form&) {
    // The seeded codes end at 19, so 99 finds nothing. The expected message is announced before
    // the exit handler is called, because the handler shows it and then aborts. The row stays in
    // edit after the abort, which lets the next code be tried on it.
    I().FieldByName("CODIGO_INSTRUCAO_COBRANCA").SetAsInteger(99);
    Espera("A instrução de cobrança informada não é válida.");
    EXPECT_THROW(Dlg().DBEdit1Exit(Dlg().DBEdit1), ui::EAbort);
    I().FieldByName("CODIGO_INSTRUCAO_COBRANCA").SetAsInteger(15);
    Espera("Operação não permitida! Usuário: \"" + usuario +
           "\", não tem permissão na instrução de cobrança: \"RESTRITA A OUTRO\".  Por favor, verifique");
    EXPECT_THROW(Dlg().DBEdit1Exit(Dlg().DBEdit1), ui::EAbort);
    I().Cancel();
    return ui::mrCancel;
  });
  D().b_add_instrucao->Click();
}

// A new instruction is dated by the server and the date cannot change; a
// title being entered gives today's date.
TEST_F(InstrucoesDetalhe, TheInstructionIsDatedTodayAndLocked) {
  const int t = Titulo({});
  AbreDetalhe(t);
  D().Q_Instrucao.Close();
  D().AbreInstrucoes();
  // Stands in for the detail's answer that the title is still being entered. DoShowing is then
  // called directly, so the dating and locking are tested without opening the dialog.
  Dlg().TituloInserindo = [] { return true; };
  Dlg().MainTable = &I();
  I().Append();
  Dlg().DoShowing();
  EXPECT_DOUBLE_EQ(I().FieldByName("DATA").AsFloat(), hoje);
  EXPECT_FALSE(Dlg().DezeziDBDateTimeEdit1->Enabled());
  EXPECT_TRUE(Dlg().DBEdit1->Enabled());
  I().Cancel();
  // The pending title is cancelled before the list is freed, and the pointer is then cleared so
  // that nothing later in the test takes the freed form for a live one.
  Q().Cancel();
  ui::Free(lista);
  lista = nullptr;

  // Through "Adiciona" on a title being entered: the title is stored, the
  // instruction dated today, the date fixed.
  NovoNoDetalhe();
  // Without this flag the test would pass even if the dialog never opened, since the expectations
  // inside the handler would simply not run.
  bool visto = false;
  dialogs->On("TF_Titulo_Receber_Novo_Detalhe_Instrucao", [&](ui::Form&) {
    visto = true;
    Dlg().DoShowing();
    EXPECT_DOUBLE_EQ(I().FieldByName("DATA").AsFloat(), hoje);
    EXPECT_FALSE(Dlg().DezeziDBDateTimeEdit1->Enabled());
    // Two titles: the one from the first half of the test and the new one. The new title is thus
    // already stored while the dialog is still open, so the instruction has a title to refer to.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER"), 2);
    I().Cancel();
    return ui::mrCancel;
  });
  D().b_add_instrucao->Click();
  EXPECT_TRUE(visto);
}

// Giving an instruction that updates the title: the title shows what the
// database did; title-updating instructions leave in reverse order.
TEST_F(InstrucoesDetalhe, TitleUpdatingInstructionsChangeTheTitleAndLeaveLastInFirstOut) {
  const int t = Titulo({});
  AbreDetalhe(t);
  dialogs->On("TF_Titulo_Receber_Novo_Detalhe_Instrucao", [&](ui::Form&) {
    I().FieldByName("CODIGO_INSTRUCAO_COBRANCA").SetAsInteger(16);
    Dlg().DBEdit1Exit(Dlg().DBEdit1);
    // The complement is text even for a numeric instruction and is written with a decimal point.
    // The title starts at 1000, and saving this takes it to 1250.40 in the database and on the
    // detail.
    I().FieldByName("COMPLEMENTO").SetAsString("1250.40");
    Dlg().B_Grava->Click();
    return ui::mrOk;
  });
  D().b_add_instrucao->Click();
  EXPECT_DOUBLE_EQ(Titulo_("VALOR", t), 1250.40);
  EXPECT_DOUBLE_EQ(C("VALOR").AsFloat(), 1250.40) << "the detail shows the database's change";
  ASSERT_EQ(I().RecordCount(), 1);
  EXPECT_EQ(I().FieldByName("USERNAME").AsString(), usuario);

  // A number written with a comma is refused before anything is written.
  dialogs->On("TF_Titulo_Receber_Novo_Detalhe_Instrucao", [&](ui::Form&) {
    I().FieldByName("CODIGO_INSTRUCAO_COBRANCA").SetAsInteger(16);
    Dlg().DBEdit1Exit(Dlg().DBEdit1);
    I().FieldByName("COMPLEMENTO").SetAsString("1.250,40");
    Espera("Valor inválido. Informe o número com ponto decimal (ex.: 1234.56)!");
    Dlg().B_Grava->Click();
    I().Cancel();
    return ui::mrCancel;
  });
  D().b_add_instrucao->Click();
  // Still the one instruction from before: the refused number left no row behind.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.INSTRUCAO_TITULO"), 1);

  // A second one, newer: the older may not leave first.
  Sql("UPDATE TALVO_FIN.INSTRUCAO_TITULO SET DATA_CRIACAO = DATA_CRIACAO - 1");
  const double novoVencimento = hoje + 40;
  // The first instruction has just been moved back a day, so this one is clearly the newer and the
  // order of deletion is not in doubt. As it is written behind the detail's back, the detail has
  // to be reopened to show it and the new due date.
  Instrucao(t, 1, db::FormatDateTime("dd/mm/yyyy", novoVencimento), hoje);
  if (Q().State() != db::DataSetState::Browse) Q().Cancel();
  AbreDetalhe(t);
  ASSERT_EQ(I().RecordCount(), 2);
  EXPECT_DOUBLE_EQ(C("DATA_VENCIMENTO").AsFloat(), novoVencimento);
  I().First();
  // Two messages are queued in the order they appear: the question, answered yes, and then the
  // refusal. The order check therefore runs after the user confirms, and both rows must survive
  // it.
  messages->Expect({ui::MessageKind::MessageDlg, "Deseja excluir registro?", {}, {}, {}, ui::mrYes});
  Espera("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser "
         "excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser excluída.");
  D().b_del_instrucao->Click();
  messages->VerifyDone();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.INSTRUCAO_TITULO"), 2);
  // The newest instruction may go, and deleting it puts the due date back from 40 to 10 days
  // ahead. The older one is then the last that remains, so it can go too and the value returns
  // from 1250.40 to 1000.
  I().Last();
  messages->Expect({ui::MessageKind::MessageDlg, "Deseja excluir registro?", {}, {}, {}, ui::mrYes});
  D().b_del_instrucao->Click();
  messages->VerifyDone();
  EXPECT_DOUBLE_EQ(Titulo_("DATA_VENCIMENTO", t), hoje + 10);
  EXPECT_DOUBLE_EQ(C("DATA_VENCIMENTO").AsFloat(), hoje + 10);
  I().First();
  messages->Expect({ui::MessageKind::MessageDlg, "Deseja excluir registro?", {}, {}, {}, ui::mrYes});
  D().b_del_instrucao->Click();
  EXPECT_DOUBLE_EQ(Titulo_("VALOR", t), 1000);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.INSTRUCAO_TITULO"), 0);
}

// The database's rules, field by field, and an undo out of order.
TEST_F(InstrucoesDetalhe, TheDatabaseAppliesAndUndoesEachField) {
  const int t = Titulo({});
  // The starting figures are not zero, so an undo that merely cleared the column would be noticed.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET ABATIMENTO = 5, DESCONTO = 2 WHERE SEQUENCIAL_TITULO_RECEBER = :t", {{"t", t}});
  // Expected column before and after each instruction. ABATIMENTO is added to: 5 and 12.5 give
  // 17.5. DESCONTO is replaced: 2 becomes 3.25. The value, due date and local company are replaced
  // as well, and key 2 does not update the title, so its VALOR stays at 1000.
  struct Caso {
    int id;
    std::string complemento;
    const char* coluna;
    double antes, depois;
  } casos[] = {{7, "800.10", "VALOR", 1000, 800.10},       {3, "12.5", "ABATIMENTO", 5, 17.5},
               {9, "3.25", "DESCONTO", 2, 3.25},           {10, "2", "CODIGO_EMPRESA_LOCAL", 1, 2},
               {1, db::FormatDateTime("dd/mm/yyyy", hoje + 45), "DATA_VENCIMENTO", hoje + 10, hoje + 45},
               {2, ".", "VALOR", 1000, 1000}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.coluna);
    const int k = Instrucao(t, c.id, c.complemento, hoje);
    EXPECT_DOUBLE_EQ(Titulo_(c.coluna, t), c.depois);
    // Deleting the row is what triggers the undo. It also returns the title to its starting
    // figures, so each case begins from the same state.
    Sql("DELETE FROM TALVO_FIN.INSTRUCAO_TITULO WHERE ID_INSTRUCAO_TITULO = :k", {{"k", k}});
    EXPECT_DOUBLE_EQ(Titulo_(c.coluna, t), c.antes);
  }
  // Two value changes deleted oldest first still give the title its value back.
  const int a = Instrucao(t, 7, "900", hoje);
  const int b = Instrucao(t, 7, "700", hoje);
  EXPECT_DOUBLE_EQ(Titulo_("VALOR", t), 700);
  // The title went from 1000 to 900 and then to 700. Deleting the older change must leave 700,
  // because the newer one still holds.
  Sql("DELETE FROM TALVO_FIN.INSTRUCAO_TITULO WHERE ID_INSTRUCAO_TITULO = :k", {{"k", a}});
  EXPECT_DOUBLE_EQ(Titulo_("VALOR", t), 700);
  // The value must come back as 1000, not as the 900 that the title held when this instruction was
  // given, since the instruction behind the 900 is already gone.
  Sql("DELETE FROM TALVO_FIN.INSTRUCAO_TITULO WHERE ID_INSTRUCAO_TITULO = :k", {{"k", b}});
  EXPECT_DOUBLE_EQ(Titulo_("VALOR", t), 1000);
}

// Who may delete which instruction, and when "Modifica" is open.
TEST_F(InstrucoesDetalhe, DeletionAndChangeRights) {
  const int t = Titulo({});
  Sql("INSERT INTO TALVO_FIN.REMESSA (SEQUENCIAL_REMESSA, NUMERO_REMESSA, DATA) VALUES (1, 501, :d)", {{"d", hoje}});
  Sql("INSERT INTO TALVO_FIN.RETORNO (SEQUENCIAL_RETORNO, DATA) VALUES (1, :d)", {{"d", hoje}});
  // The four creation days run from three days ago to today. That fixes the order of the rows,
  // which the exclui array below relies on.
  Instrucao(t, 2, ".", hoje - 3, "SEQUENCIAL_REMESSA = 1");
  Instrucao(t, 2, ".", hoje - 2, "SEQUENCIAL_RETORNO = 1");
  Instrucao(t, 4, "LIGAR ANTES", hoje - 1);
  Instrucao(t, 4, "DEVOLUCAO", hoje, "ID_BOLETIM_OCORRENCIA_DEV = 77, SITUACAO_APROVACAO = 'A'");
  Sql("UPDATE TALVO_FIN.INSTRUCAO_COBRANCA SET NECESSITA_APROVACAO = 1 WHERE ID_INSTRUCAO_COBRANCA = 4");
  AbreDetalhe(t);
  ASSERT_EQ(I().RecordCount(), 4);
  // One entry per row in list order. The rows tied to a remittance or to a bank return may not be
  // deleted; the two plain instructions of key 4 may, as far as the button is concerned.
  const bool exclui[] = {false, false, true, true};
  I().First();
  for (bool e : exclui) {
    // No call refreshes the buttons here, so this also checks that they follow the cursor as it
    // moves from row to row.
    EXPECT_EQ(D().b_del_instrucao->Enabled(), e) << I().RecNo();
    EXPECT_TRUE(D().b_mod_Instrucao->Enabled());
    I().Next();
  }
  // With the payment approval on, an approved instruction that needs it stays as it is.
  Sql("UPDATE TALVO.CONFIG_TALVO SET APROVACAO_PAGAMENTO = 1");
  I().Last();
  // Changing the configuration does not move the cursor, so the buttons are refreshed by hand. The
  // last row has SITUACAO_APROVACAO 'A' and gets locked; the row before it is of the same kind but
  // was not marked approved, and stays open to change.
  D().HabilitaBotoesInstrucao();
  EXPECT_FALSE(D().b_mod_Instrucao->Enabled());
  I().Prior();
  D().HabilitaBotoesInstrucao();
  EXPECT_TRUE(D().b_mod_Instrucao->Enabled());

  // An instruction of a financial return is kept by the returns screens.
  I().Last();
  // The button is enabled for this row, yet the deletion is refused after the question is
  // answered. The rule thus sits in the click, not in the button's state.
  messages->Expect({ui::MessageKind::MessageDlg, "Deseja excluir registro?", {}, {}, {}, ui::mrYes});
  Espera("Esta instrução foi gerada através da uma devolução financeira, utilize este programa (Devolução "
         "Financeira) para efetuar a manutenção da instrução.");
  D().b_del_instrucao->Click();
  messages->VerifyDone();
  // Nor may it be changed here.
  Sql("UPDATE TALVO.CONFIG_TALVO SET APROVACAO_PAGAMENTO = 0");
  // Approval is switched off again because it would keep the change button disabled, and the
  // refusal on saving could not be reached.
  D().HabilitaBotoesInstrucao();
  ASSERT_TRUE(D().b_mod_Instrucao->Enabled());
  dialogs->On("TF_Titulo_Receber_Novo_Detalhe_Instrucao", [&](ui::Form&) {
    EXPECT_FALSE(Dlg().DBEdit1->Enabled()) << "only the observation of a given instruction changes";
    I().FieldByName("OBSERVACAO").SetAsString("alterada");
    Espera("Esta instrução foi gerada através da uma devolução financeira, utilize este programa (Devolução "
           "Financeira) para efetuar a manutenção da instrução.");
    Dlg().B_Grava->Click();
    I().Cancel();
    return ui::mrCancel;
  });
  D().b_mod_Instrucao->Click();
  messages->VerifyDone();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.INSTRUCAO_TITULO WHERE OBSERVACAO = 'alterada'"), 0);
  // The employee's right, and a user without an employee row.
  ASSERT_TRUE(I().Locate("COMPLEMENTO", db::Value("LIGAR ANTES")));
  ASSERT_TRUE(D().b_del_instrucao->Enabled());
  // The permission is checked before the question: only the refusal is expected, with no
  // confirmation in front of it. Removing the employee row further down must give the same answer,
  // so a user without a row counts as one without the right.
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 0");
  Espera("Usuário não possui permissão para excluir a Instrução !");
  D().b_del_instrucao->Click();
  Sql("DELETE FROM TALVO_RH.FUNCIONARIO");
  Espera("Usuário não possui permissão para excluir a Instrução !");
  D().b_del_instrucao->Click();
  messages->VerifyDone();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.INSTRUCAO_TITULO"), 4);

  // An instruction that changes the collection species is given elsewhere.
  dialogs->On("TF_Titulo_Receber_Novo_Detalhe_Instrucao", [&](ui::Form&) {
    // Code 14 passes the exit check like any other; it is the save that turns it away, so the
    // count must still be four.
    I().FieldByName("CODIGO_INSTRUCAO_COBRANCA").SetAsInteger(14);
    Dlg().DBEdit1Exit(Dlg().DBEdit1);
    I().FieldByName("COMPLEMENTO").SetAsString("CO");
    messages->ExpectBox("ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a partir "
                        "do programa específico para inclusão de instruções -> \"Cadastro de Instruções\"",
                        ".:: Atenção ::.");
    Dlg().B_Grava->Click();
    I().Cancel();
    return ui::mrCancel;
  });
  D().b_add_instrucao->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.INSTRUCAO_TITULO"), 4);
  D().PageControl1->SetActivePage(D().TabSheet5);
  D().AbreInstrucoes();
  ui::Application::ProcessMessages();
  ui::SaveReviewShot(&D(), "TF_Titulo_Receber_Novo_Detalhe-instrucoes");
}

// The instruction lookup offers the instructions of titles to receive that
// the user may give; the chosen one is checked as if typed. A title click
// sorts the instructions.
TEST_F(InstrucoesDetalhe, TheInstructionLookupAndTheSortOfTheList) {
  // The flag is set on all instructions and then removed from code 17. The lookup is left with two
  // separate reasons to omit one: 17 is not visible and 15 belongs to another user.
  Sql("UPDATE TALVO_FIN.INSTRUCAO_COBRANCA SET VISIVEL_TITULO_RECEBER = 1");
  Sql("UPDATE TALVO_FIN.INSTRUCAO_COBRANCA SET VISIVEL_TITULO_RECEBER = 0 WHERE CODIGO_INSTRUCAO_COBRANCA = 17");
  const int t = Titulo({});
  Instrucao(t, 4, "B", hoje - 2);
  Instrucao(t, 2, ".", hoje - 1);
  AbreDetalhe(t);
  dialogs->On("TF_PesquisaGlobal", [](ui::Form& f) {
    auto& p = static_cast<TF_PesquisaGlobal&>(f);
    std::vector<std::string> codigos;
    for (p.Query.First(); !p.Query.Eof(); p.Query.Next()) codigos.push_back(p.Query.FieldByName("Código").AsString());
    // The lookup's own order is not under test, so the codes are sorted before they are compared.
    std::sort(codigos.begin(), codigos.end());
    EXPECT_EQ(codigos, (std::vector<std::string>{"10", "11", "12", "13", "14", "16", "18", "19"}))
        << "15 is another user's, 17 not for titles to receive";
    p.Query.Locate("Código", db::Value(10));
    p.B_OK->Click();
    return ui::mrOk;
  });
  // The lookup opens from inside this dialog, so both handlers must be registered before the add
  // button is clicked.
  dialogs->On("TF_Titulo_Receber_Novo_Detalhe_Instrucao", [&](ui::Form&) {
    Dlg().b_instrucao->Click();
    EXPECT_EQ(I().FieldByName("CODIGO_INSTRUCAO_COBRANCA").AsInteger(), 10);
    EXPECT_EQ(I().FieldByName("DESCRICAO").AsString(), "PRORROGAR VENCIMENTO PARA");
    EXPECT_EQ(Dlg().DBEdit2->EditMask(), "99/99/0000") << "the exit check ran";
    I().Cancel();
    return ui::mrCancel;
  });
  D().b_add_instrucao->Click();
  // Walks the dataset to its end and collects the codes in their present order. Keys 4 and 2 were
  // given in that order, hence 13 and 11; the title click sorts them to 11 and 13.
  auto codigos = [&] {
    std::vector<int64_t> r;
    for (I().First(); !I().Eof(); I().Next()) r.push_back(I().FieldByName("CODIGO_INSTRUCAO_COBRANCA").AsInteger());
    return r;
  };
  EXPECT_EQ(codigos(), (std::vector<int64_t>{13, 11})) << "in the order they were given";
  D().DBGrid2->OnTitleClick(D().DBGrid2, D().DBGrid2->ColumnByFieldName("CODIGO_INSTRUCAO_COBRANCA"));
  EXPECT_EQ(codigos(), (std::vector<int64_t>{11, 13}));
}

// The observation viewer scrolls only a long observation.
TEST_F(InstrucoesDetalhe, TheObservationViewerScrollsLongTexts) {
  const int t = Titulo({});
  // The two lengths sit on either side of the limit: 500 characters show no scroll bar, 501 do.
  Instrucao(t, 4, "X", hoje - 1, "OBSERVACAO = RPAD('a', 500, 'a')");
  Instrucao(t, 4, "Y", hoje, "OBSERVACAO = RPAD('b', 501, 'b')");
  AbreDetalhe(t);
  Qt::ScrollBarPolicy politicas[2];
  // Counts the openings and is the index into politicas, which has room for exactly the two
  // double-clicks below.
  int i = 0;
  dialogs->On("TF_Titulo_Receber_Novo_Observacao_Instrucao", [&](ui::Form& f) {
    auto& o = static_cast<TF_Titulo_Receber_Novo_Observacao_Instrucao&>(f);
    EXPECT_TRUE(o.DBMemo1->ReadOnly());
    EXPECT_EQ(o.B_OK->Caption(), "&Sair");
    politicas[i++] = o.DBMemo1->verticalScrollBarPolicy();
    if (i == 2) ui::SaveReviewShot(&o, "TF_Titulo_Receber_Novo_Observacao_Instrucao");
    return ui::mrOk;
  });
  I().First();
  D().DBGrid2->OnDblClick(D().DBGrid2);
  I().Next();
  D().DBGrid2->OnDblClick(D().DBGrid2);
  EXPECT_EQ(politicas[0], Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(politicas[1], Qt::ScrollBarAlwaysOn);
}

// Observation lines without day or value vanish; the others are saved with the title.
TEST_F(InstrucoesDetalhe, ObservationLinesNeedDayAndValue) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_COOPERATIVA = 3");
  const int t = Titulo({});
  AbreDetalhe(t);
  EXPECT_TRUE(D().TabSheet3->TabVisible());
  db::Query& o = D().Q_Observacao;
  D().b_add_pagar->Click();
  // Only OBSERVACAO2 is filled. Without OBSERVACAO1 and OBSERVACAO4, the day and the value, the
  // line is dropped when it is posted.
  o.FieldByName("OBSERVACAO2").SetAsString("1520");
  o.Post();
  EXPECT_EQ(o.RecordCount(), 0) << "no day nor value";
  D().b_add_pagar->Click();
  o.FieldByName("OBSERVACAO1").SetAsString("12");
  o.FieldByName("OBSERVACAO2").SetAsString("1521");
  o.FieldByName("OBSERVACAO4").SetAsFloat(350.25);
  // The line has not been posted yet, so saving has to include the one still being edited.
  D().GravaObservacoes();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_OBSERVACAO WHERE VALOR = 350.25"), 1);
  EXPECT_EQ(o.FieldByName("OBSERVACAO4").DisplayText(), "350,25");
  D().PageControl1->SetActivePage(D().TabSheet3);
  D().resize(1008, 641);
  ui::Application::ProcessMessages();
  ui::SaveReviewShot(&D(), "TF_Titulo_Receber_Novo_Detalhe-observacoes");
  D().b_exclui_pagar->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_OBSERVACAO"), 0) << "deleted at once";
}

// Comments: the author changes his own; deletion by the sales parameters.
TEST_F(InstrucoesDetalhe, CommentRights) {
  const int t = Titulo({});
  Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
  // The first comment is another user's, from yesterday; the null author becomes the session's
  // user through NVL, dated today. The list shows the newest first, so First is the user's own and
  // Last the other's. The element type is spelled out because a string and nullptr give the loop
  // no common type to deduce.
  for (const char* autor : std::initializer_list<const char*>{"OUTRO", nullptr})
    Sql("INSERT INTO TALVO_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER,"
        " DATA_OCORRENCIA, COMENTARIO, USUARIO) VALUES (TALVO_FIN.SQ_COMENTARIO_TITULO_RECEBER.NEXTVAL, :t, :d,"
        " 'Cliente prometeu pagar', NVL(:u, USER))",
        {{"t", t}, {"d", autor ? hoje - 1 : hoje}, {"u", autor ? db::Value(autor) : db::Value()}});
  AbreDetalhe(t);
  D().PageControl1->SetActivePage(D().TabSheet6);
  D().PageControl1Change(D().PageControl1);
  db::Query& c = D().Q_Comentario;
  ASSERT_EQ(c.RecordCount(), 2);
  c.Last();  // the other user's, older
  messages->ExpectBox("Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!",
                      "Mensagem do Sistema");
  D().b_Mod_Comentario->Click();
  messages->VerifyDone();

  const std::string recusa =
      "Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e Cobrança\" nos "
      "Parâmetros de Vendas!";
  // The first flag alone lets users delete their own comments. The second counts only for a user
  // listed in PARAMETROS_USUARIO_COBRANCA, and then covers own and others' alike: 0, 1 and listed
  // allows both, while 0, 1 and not listed allows neither.
  struct Caso {
    int proprio, outros;
    bool listado;
    bool excluiProprio, excluiOutro;
  } casos[] = {{0, 0, false, false, false}, {1, 0, false, true, false}, {0, 1, true, true, true},
               {0, 1, false, false, false}, {1, 1, true, true, true}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::to_string(k.proprio) + std::to_string(k.outros) + std::to_string(k.listado));
    Sql("UPDATE TALVO_VEN.PARAMETROS SET BO_PERMITE_USUARIO_EXCLUIR = :p, BO_PERMITE_OUTROS_EXCLUIR = :o",
        {{"p", k.proprio}, {"o", k.outros}});
    // Emptied for every case, so a listing made for one case does not carry over into the next.
    Sql("DELETE FROM TALVO_VEN.PARAMETROS_USUARIO_COBRANCA");
    if (k.listado) Sql("INSERT INTO TALVO_VEN.PARAMETROS_USUARIO_COBRANCA (CODIGO_EMPRESA, USUARIO) SELECT 1, USER FROM DUAL");
    for (bool proprio : {true, false}) {
      c.First();
      if (!proprio) c.Last();
      const bool permite = proprio ? k.excluiProprio : k.excluiOutro;
      // A permitted deletion is recognised by its question, which is answered no so that both
      // comments remain for the cases that follow.
      if (permite)
        messages->Expect({ui::MessageKind::MessageDlg, "Deseja excluir registro?", {}, {}, {}, ui::mrNo});
      else
        messages->ExpectBox(recusa, "Mensagem do Sistema");
      D().b_Del_comentarioClick(D().b_Del_comentario);
      messages->VerifyDone();
    }
  }
  // The author changes his own; the follow-up day is kept when the box is unchecked.
  c.First();
  dialogs->On("TF_Acompanhamento_Titulo_Receber", [&](ui::Form& f) {
    auto& a = static_cast<TF_Acompanhamento_Titulo_Receber&>(f);
    EXPECT_FALSE(a.cbProxAcompanhamento->Checked());
    EXPECT_FALSE(a.DBEDATA_PROX_OCORRENCIA->Enabled());
    a.cbProxAcompanhamento->SetChecked(true);
    EXPECT_TRUE(a.DBEDATA_PROX_OCORRENCIA->Enabled());
    c.FieldByName("DATA_PROX_OCORRENCIA").SetAsDateTime(hoje + 7);
    // Unchecking locks the date edit but must not clear the field. The date set seven days ahead
    // is therefore still there to be saved, as the count after the dialog confirms.
    a.cbProxAcompanhamento->SetChecked(false);
    EXPECT_FALSE(a.DBEDATA_PROX_OCORRENCIA->Enabled());
    EXPECT_DOUBLE_EQ(c.FieldByName("DATA_PROX_OCORRENCIA").AsFloat(), hoje + 7);
    ui::SaveReviewShot(&a, "TF_Acompanhamento_Titulo_Receber");
    a.B_Grava->Click();
    return ui::mrOk;
  });
  D().b_Mod_Comentario->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.COMENTARIO_TITULO_RECEBER WHERE DATA_PROX_OCORRENCIA IS NOT NULL"), 1);
  ui::Application::ProcessMessages();
  ui::SaveReviewShot(&D(), "TF_Titulo_Receber_Novo_Detalhe-comentarios");
}

// A comment given while the title is being entered is stored with the title.
TEST_F(InstrucoesDetalhe, ACommentOnANewTitleSavesTheTitleFirst) {
  NovoNoDetalhe();
  // Taken while the title is still unsaved. The final query looks the title up by this key, so it
  // also proves that storing the title did not give it another one.
  const double chave = C("CHAVE").AsFloat();
  dialogs->On("TF_Acompanhamento_Titulo_Receber", [&](ui::Form& f) {
    auto& a = static_cast<TF_Acompanhamento_Titulo_Receber&>(f);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER"), 1) << "the title is stored before";
    D().Q_Comentario.FieldByName("COMENTARIO").SetAsString("Cliente novo, cobrar na entrega");
    a.B_Grava->Click();
    return ui::mrOk;
  });
  D().b_add_adiciona->Click();
  EXPECT_EQ(Texto("SELECT COUNT(*) || '|' || MIN(C.USUARIO) FROM TALVO_FIN.COMENTARIO_TITULO_RECEBER C"
                  " JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = C.SEQUENCIAL_TITULO_RECEBER"
                  " WHERE T.SEQUENCIAL_TITULO_RECEBER = :k",
                  {{"k", chave}}),
            "1|" + usuario);
}

// Adds nothing to the fixture; it only gives the instalment tests a suite name of their own.
class Parcelas : public InstrucoesDetalhe {};

TEST_F(Parcelas, InstalmentsAreOpenTitlesWithTheirOwnNumberAndDueDate) {
  Sql("UPDATE TALVO_FIN.PARAMETROS SET SEPARADOR_SUFIXO_PARCELA = '-'");
  const double dezJan = db::EncodeDate(2025, 1, 10);
  // The title is settled on purpose, and the update below adds a bank number and a settling user.
  // These are the values the instalments must not inherit.
  const int t = Titulo({.vencimento = dezJan, .baixa = hoje});
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = '123-1', NUMERO_TITULO_BANCO = '000777',"
      " USUARIO_BAIXA = USER WHERE SEQUENCIAL_TITULO_RECEBER = :t",
      {{"t", t}});
  AbreDetalhe(t, false);
  messages->Expect({ui::MessageKind::MessageDlg, "Confirma a criação das parcelas?", {}, {}, {}, ui::mrYes});
  Espera("Parcelas geradas com sucesso !");
  ui::Form* visto = nullptr;
  dialogs->On("TF_GerarParcelasContasReceber", [&](ui::Form& f) {
    auto& p = static_cast<TF_GerarParcelasContasReceber&>(f);
    visto = &f;
    EXPECT_EQ(p.Label3->Caption(), "10/01/2025");
    EXPECT_EQ(p.Edit1->Text(), "1");
    EXPECT_EQ(p.DezeziRadioGroup1->ItemIndex(), 1);
    p.Edit1->SetText("3");
    ui::SaveReviewShot(&p, "TF_GerarParcelasContasReceber");
    p.B_OK->Click();
    return ui::mrOk;
  });
  D().b_parcela->Click();
  ASSERT_NE(visto, nullptr);
  EXPECT_EQ(D().gerou_parcela, 1);
  // Due dates advance by 30 days, not by calendar months: 10 January 2025 plus 30, 60 and 90 days
  // gives 9 February, 11 March and 10 April. The numbering goes on from the title's own suffix, so
  // 123-1 is followed by 123-2.
  struct Esperada {
    const char* numero;
    int mes, dia;
  } esperadas[] = {{"123-2", 2, 9}, {"123-3", 3, 11}, {"123-4", 4, 10}};
  for (const Esperada& e : esperadas) {
    SCOPED_TRACE(e.numero);
    db::Statement s = session->Prepare(
        "SELECT DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, DATA_BAIXA, VALOR_RECEBIDO, USUARIO_BAIXA,"
        " NUMERO_TITULO_BANCO, MANUAL, SITUACAO_APROVACAO FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :n");
    s.BindAll({{"n", db::Value(std::string(e.numero))}});
    ASSERT_TRUE(s.Step());
    EXPECT_DOUBLE_EQ(s.Column(0).AsFloat(), db::EncodeDate(2025, e.mes, e.dia));
    EXPECT_DOUBLE_EQ(s.Column(1).AsFloat(), db::EncodeDate(2025, e.mes, e.dia));
    EXPECT_DOUBLE_EQ(s.Column(2).AsFloat(), 1000) << "the full amount";
    EXPECT_TRUE(s.Column(3).IsNull());
    EXPECT_TRUE(s.Column(4).IsNull());
    EXPECT_TRUE(s.Column(5).IsNull());
    EXPECT_EQ(s.Column(6).AsString(), ".");
    EXPECT_EQ(s.Column(7).AsInteger(), 1);
    EXPECT_EQ(s.Column(8).AsString(), "P");
    s.Reset();
  }
  // One row for each instalment generated.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 33"), 3);
  EXPECT_EQ(C("NUMERO_TITULO").AsString(), "123-4") << "the detail shows the last instalment";

  // Again: the first number exists, nothing is written.
  if (Q().State() != db::DataSetState::Browse) Q().Cancel();
  // The original 123-1 is opened again, so the series would start once more at 123-2, which now
  // exists. The total of four at the end is the original and its first three instalments.
  AbreDetalhe(t, false);
  messages->Expect({ui::MessageKind::MessageDlg, "Confirma a criação das parcelas?", {}, {}, {}, ui::mrYes});
  Espera("Operação não permitida! Já existe um título a receber com este mesmo número, cliente, data emissão, espécie "
         "e empresa!");
  dialogs->On("TF_GerarParcelasContasReceber", [&](ui::Form& f) {
    auto& p = static_cast<TF_GerarParcelasContasReceber&>(f);
    p.Edit1->SetText("5");
    p.B_OK->Click();
    EXPECT_EQ(p.v_new_sequencial, 0);
    return ui::mrOk;
  });
  D().b_parcela->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER"), 4);
}

// Every number is checked before anything is written: a duplicate third
// instalment leaves no first or second one behind. A number without separator
// goes on as a whole number.
TEST_F(Parcelas, ADuplicateAnywhereInTheSeriesWritesNothing) {
  const int t = Titulo({});
  const int outro = Titulo({});
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = '500' WHERE SEQUENCIAL_TITULO_RECEBER = :t", {{"t", t}});
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = '503' WHERE SEQUENCIAL_TITULO_RECEBER = :t", {{"t", outro}});
  // Runs one generation from title 500 and checks how it ended. v_new_sequencial stays 0 when
  // nothing was generated. The list is tested first because it does not exist yet on the first
  // call.
  auto gera = [&](int n, bool duplicado) {
    if (lista && Q().State() != db::DataSetState::Browse) Q().Cancel();
    AbreDetalhe(t, false);
    messages->Expect({ui::MessageKind::MessageDlg, "Confirma a criação das parcelas?", {}, {}, {}, ui::mrYes});
    Espera(duplicado ? "Operação não permitida! Já existe um título a receber com este mesmo número, cliente, data "
                       "emissão, espécie e empresa!"
                     : "Parcelas geradas com sucesso !");
    dialogs->On("TF_GerarParcelasContasReceber", [&](ui::Form& f) {
      auto& p = static_cast<TF_GerarParcelasContasReceber&>(f);
      p.Edit1->SetText(std::to_string(n));
      p.B_OK->Click();
      EXPECT_EQ(p.v_new_sequencial == 0, duplicado);
      return ui::mrOk;
    });
    D().b_parcela->Click();
    messages->VerifyDone();
  };
  // Asks for 501, 502 and 503, of which only the last is taken. The checks that follow make sure
  // that no title, no CLAUSULA_IN row and no open transaction is left.
  gera(3, true);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER"), 2) << "neither 501 nor 502";
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 33"), 0);
  EXPECT_FALSE(module_.Database1.InTransaction());
  // Another client's 503 is no duplicate.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 2 WHERE SEQUENCIAL_TITULO_RECEBER = :t", {{"t", outro}});
  gera(3, false);
  // The client filter leaves out the other 503 and the key leaves out title 500, so count, lowest
  // and highest number describe the new instalments alone.
  EXPECT_EQ(Texto("SELECT COUNT(*) || '|' || MIN(NUMERO_TITULO) || '|' || MAX(NUMERO_TITULO) FROM TALVO_FIN.TITULO_RECEBER"
                  " WHERE CODIGO_CLIENTE = 1 AND SEQUENCIAL_TITULO_RECEBER <> :t",
                  {{"t", t}}),
            "3|501|503");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 33"), 3);
}

TEST_F(Parcelas, TheNumberIsSplitAtTheCompanysSeparator) {
  // With "123/1" the slash splits the number although the separator given is "-". A number with no
  // separator is counted on whole, without a prefix: 123 gives 124. When what follows the
  // separator is no number, as in "AB-X", the prefix is empty and counting starts at 1. In
  // "77-1-B" the 1 counts and the rest is dropped, giving 77 and 2.
  struct Caso {
    const char* numero;
    const char* separador;
    const char* prefixo;
    int proxima;
  } casos[] = {{"123-1", "-", "123", 2}, {"123/1", "-", "123", 2}, {"NF55.3", ".", "NF55", 4},
               {"123", "-", "", 124},    {"AB-X", "-", "", 1},     {"77-1-B", "-", "77", 2}};
  for (const Caso& c : casos) {
    const auto r = TF_GerarParcelasContasReceber::DivideNumero(c.numero, c.separador);
    EXPECT_EQ(r.prefixo, c.prefixo) << c.numero;
    EXPECT_EQ(r.proxima, c.proxima) << c.numero;
  }
}

}  // namespace
}  // namespace titulo_teste
