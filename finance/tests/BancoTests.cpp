// The bank registry: a new bank's defaults and save, the homologated bank's lock, the cheque
// positions, the bar-code types with their field rows and their copy to another bank, the
// statement texts with their bank histories, and the financial products a bank offers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <string>
#include <vector>

#include "finance/U_Banco.h"
#include "finance/tests/TituloPagarFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "platform/ui/Events.h"
#include "platform/ui/Screenshot.h"

namespace titulo_pagar_teste {
namespace {

// Exercises the bank registry's list and dialogs against stored rows, checking fields, messages
// and tables. The list form owns the bank query and the detail dialog, so B() and D() work on the
// same bank row. A test puts that row in insert or edit, sets MainTable and runs FormShow before
// it uses the dialog. Answers to dialogs and messages are registered before the action that raises
// them, because the action itself asks for them. Conta and Um then read the tables rather than the
// form's buffers. CadastroBancoTipos adds bar-code types to the same set-up.
class CadastroBanco : public TituloPagarFixture {
protected:
  // The base set-up comes first, then bank 341, then the list that shows it. Bank 237 is also used
  // by the tests but is not inserted here, so it has to exist already.
  void SetUp() override {
    TituloPagarFixture::SetUp();
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, HOME_PAGE) VALUES (341, 'ITAU', 'www.itau.com.br')");
    lista_ = ui::Form::Create<TF_Banco>(nullptr);
    // The show handler is called directly, so the list is prepared without its window being shown.
    lista_->FormShow(lista_);
  }
  // Tests may end with a row still in insert or edit, as Altera leaves the bank row. Open edits
  // are cancelled first, the detail queries before the bank they belong to. All four queries are
  // reached through lista_, so this has to happen before the form is freed.
  void TearDown() override {
    for (db::Query* q : {&D().Q_TipoCodBar, &D().Q_ProdutoFinanceiro, &D().Q_HistConcBanco, &B()})
      if (q->Active() && q->State() != db::DataSetState::Browse) q->Cancel();
    ui::Free(lista_);
    TituloPagarFixture::TearDown();
  }
  // This and D() return references into lista_, valid only between its creation in SetUp and its
  // release in TearDown.
  db::Query& B() { return lista_->Q_Banco; }
  TF_Banco_Detalhe& D() { return *lista_->F_Banco_Detalhe; }
  // A null becomes the text "<null>", so an expectation can tell a cleared field from one that
  // holds an empty string.
  std::string T(db::DataSet& q, const char* c) { return q.FieldByName(c).IsNull() ? "<null>" : q.FieldByName(c).AsString(); }
  // Runs the statement on a query of its own and returns the first field of the first row. It does
  // not check that a row came back, so the statement should be one that yields a row, such as a
  // COUNT(*).
  db::Value Um(const std::string& sql, db::Params p = {}) {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(sql);
    for (const db::Param& x : p) q.ParamByName(x.name).SetValue(x.value);
    q.Open();
    return q.Fields(0).Value();
  }
  // The dialog over the list's bank 'codigo' being changed.
  TF_Banco_Detalhe& Altera(int codigo) {
    // Reopening makes the list see banks inserted after SetUp opened it, such as bank 1 in the
    // homologation test. A caller that opens several banks in turn cancels the edit before the
    // next call.
    B().Close();
    B().Open();
    EXPECT_TRUE(B().Locate("CODIGO_BANCO", db::Value(codigo)));
    // The row is already in edit when FormShow runs, matching the insert tests, which also set the
    // state before showing the dialog.
    B().Edit();
    D().MainTable = &B();
    D().FormShow(&D());
    return D();
  }
  // Serves for any single whole number, not just counts: one test reads the id of the default type
  // through it, and another a history code.
  int64_t Conta(const std::string& sql) { return Um(sql).AsInteger(); }
  // Created in SetUp and freed in TearDown; the detail dialog and the queries used by the tests
  // are reached through it.
  TF_Banco* lista_ = nullptr;
};

TEST_F(CadastroBanco, ANewBankStartsWithItsDefaultsAndTakesAStoredBanksNameFromItsCode) {
  B().Insert();
  D().MainTable = &B();
  D().FormShow(&D());
  // Eight defaults are joined with bars so that one failure shows them all. The space at the end
  // of "BOM PARA " belongs to the default.
  EXPECT_EQ(T(B(), "LEIAUTE_PAGFOR") + "|" + T(B(), "NUMERO_INICIAL_REMESSA_PAGFOR") + "|" + T(B(), "DESCRICAO_VENCIMENTO") +
                "|" + T(B(), "ANO_QUANTIDADE_CASAS") + "|" + T(B(), "LINHA_VALOR") + "|" + T(B(), "COLUNA_ANO_CHEQUE3") +
                "|" + T(B(), "TIPO_NUMERACAO_BOLETO") + "|" + T(B(), "BANCO_CORRESPONDENTE"),
            "CNAB 240|1|BOM PARA |4|0|0|B|0");
  EXPECT_FALSE(D().DBEdit1->ReadOnly()) << "a new bank is editable";
  // A stored code fills name and page; a new one clears them.
  B().FieldByName("CODIGO_BANCO").SetAsInteger(341);
  // The look-up by code sits in the field's exit handler; calling it directly needs no visible
  // window or change of focus.
  D().DBEdit1Exit(D().DBEdit1);
  EXPECT_EQ(T(B(), "NOME") + "|" + T(B(), "HOME_PAGE"), "ITAU|www.itau.com.br");
  // Code 756 is not stored yet. The name and page just filled from 341 must go, or the new bank
  // would be saved under ITAU's name.
  B().FieldByName("CODIGO_BANCO").SetAsInteger(756);
  D().DBEdit1Exit(D().DBEdit1);
  EXPECT_EQ(T(B(), "NOME") + "|" + T(B(), "HOME_PAGE"), "<null>|<null>");
  B().FieldByName("NOME").SetAsString("SICOOB");
  // Zero is entered on purpose: the saved row is expected to hold 1, so a first remittance number
  // of 0 does not reach the table.
  B().FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR").SetAsInteger(0);
  // Written and compared as text to keep the leading zero; as a number it would come back as
  // 2038232.
  B().FieldByName("CODIGO_ISPB").SetAsString("02038232");
  D().Grava();
  EXPECT_EQ(Um("SELECT NUMERO_INICIAL_REMESSA_PAGFOR || '|' || CODIGO_ISPB || '|' || LEIAUTE_PAGFOR || '|' ||"
               " DESCRICAO_VENCIMENTO FROM TALVO_FIN.BANCO WHERE CODIGO_BANCO = 756").AsString(),
            "1|02038232|CNAB 240|BOM PARA ");

  // The ISPB code takes digits only, eight at most.
  std::u16string aceitas;
  // The key handler takes the character by reference and sets it to zero to refuse it, so each key
  // is passed in a copy. Of 0, a, 1, -, 9 and backspace, the letter and the dash are dropped.
  // Backspace has to pass, or a typing mistake could not be corrected.
  for (char16_t k : std::u16string(u"0a1-9\b")) {
    char16_t c = k;
    D().edtCodigoISPB->OnKeyPress(D().edtCodigoISPB, c);
    if (c) aceitas += c;
  }
  EXPECT_EQ(aceitas, u"019\b");
  EXPECT_EQ(D().edtCodigoISPB->MaxLength(), 8);
}

TEST_F(CadastroBanco, AHomologatedBankKeepsItsCodeNameAndCorrespondentFlag) {
  // Bank 237 homologated through its own account; 341 through the account its account is the
  // correspondent of; 1 has an account but no homologation.
  Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')");
  // Each pair is an agency id and its bank code; the accounts below refer to these agencies.
  const int agencias[][2] = {{10, 237}, {11, 341}, {12, 1}};
  for (const auto& a : agencias)
    Sql("INSERT INTO TALVO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (:s, :b, '0001')",
        {{"s", a[0]}, {"b", a[1]}});
  Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, SEQUENCIAL_AGENCIA)"
      " VALUES (100, 237, '1', 10)");
  Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, SEQUENCIAL_AGENCIA)"
      " VALUES (101, 341, '2', 11)");
  // Account 102 of bank 1 names account 101 of bank 341 as its correspondent, so 101 is inserted
  // before it. One homologation row for 102 therefore counts for both banks.
  Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, SEQUENCIAL_AGENCIA,"
      " SEQ_CONTA_CORRESPONDENTE) VALUES (102, 1, '3', 12, 101)");
  // A second account of bank 1 with no homologation of its own; it remains after the delete below
  // and must not make the bank count as homologated.
  Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, SEQUENCIAL_AGENCIA)"
      " VALUES (103, 1, '4', 12)");
  Sql("INSERT INTO TALVO_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 100)");
  Sql("INSERT INTO TALVO_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 102)");
  EXPECT_TRUE(BancoHomologado(db::Value(237)));
  EXPECT_TRUE(BancoHomologado(db::Value(341))) << "its account is the correspondent of a homologated one";
  EXPECT_TRUE(BancoHomologado(db::Value(1)));
  // Removing this one row takes the homologation from bank 1 directly and from bank 341 through
  // the correspondent link, while 237 keeps its own.
  Sql("DELETE FROM TALVO_FIN.HOMOLOGACAO_BOLETO WHERE SEQUENCIAL_CONTA_CORRENTE = 102");
  EXPECT_FALSE(BancoHomologado(db::Value(1)));
  EXPECT_FALSE(BancoHomologado(db::Value(341)));
  // By now 237 is homologated and 1 is not, so the loop sees the fields both locked and open. The
  // locked bank goes first, which also shows that the lock is lifted when another bank is opened
  // in the same dialog.
  for (const auto& [banco, homologado] : {std::pair{237, true}, std::pair{1, false}}) {
    TF_Banco_Detalhe& d = Altera(banco);
    EXPECT_EQ(d.DBEdit1->ReadOnly(), homologado) << banco;
    EXPECT_EQ(d.DBEdit2->ReadOnly(), homologado) << banco;
    EXPECT_EQ(d.DBCheckBox1->Enabled(), !homologado) << banco;
    // Ends the edit before the next round, where Altera closes and reopens the query.
    B().Cancel();
  }
}

// Review pictures of the seven cheque-position dialogs, each opened from its place on the cheque.
TEST_F(CadastroBanco, ReviewPicturesOfTheCheckPositions) {
  B().Insert();
  D().MainTable = &B();
  D().FormShow(&D());
  const std::pair<const char*, const char*> casos[] = {
      {"b_valor", "TF_Detalhe_Banco_Cheque_Valores"},   {"b_extenso1", "TF_Detalhe_Banco_Cheque_Extenso"},
      {"b_extenso2", "TF_Detalhe_Banco_Cheque_Extenso2"}, {"b_nominal", "TF_Detalhe_Banco_Cheque_Nominal"},
      {"b_cidade", "TF_Detalhe_Banco_Cheque_Data"},      {"b_ano", "TF_Detalhe_Banco_Cheque_Ano"},
      {"btVencimento", "TF_Detalhe_Banco_Cheque_Vencimento"}};
  for (const auto& [botao, classe] : casos) {
    // Set only inside the handler. Without this flag, a button that opened nothing would skip the
    // checks in the handler and the case would pass.
    bool abriu = false;
    // The class name is captured as a string of its own because, before C++20, a lambda cannot
    // capture a structured binding directly.
    dialogs->On(classe, [&, classe = std::string(classe)](ui::Form& f) {
      abriu = true;
      f.Show();
      // Pending events are handled after Show so that the form has been laid out and painted when
      // the picture is taken.
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&f, classe).empty()) << classe;
      return ui::mrCancel;
    });
    D().Find<ui::SpeedButton>(botao)->Click();
    EXPECT_TRUE(abriu) << classe;
  }
  B().Cancel();
}

TEST_F(CadastroBanco, ACheckPositionTypedAndLeftWithSairStaysInTheBankRow) {
  B().Insert();
  D().MainTable = &B();
  D().FormShow(&D());
  struct Caso {
    const char* botao;
    const char* classe;
    const char* coluna;
  };
  const Caso casos[] = {{"b_valor", "TF_Detalhe_Banco_Cheque_Valores", "LINHA_VALOR"},
                        {"b_ano", "TF_Detalhe_Banco_Cheque_Ano", "LINHA_ANO"},
                        {"btVencimento", "TF_Detalhe_Banco_Cheque_Vencimento", "LINHA_VENCIMENTO"}};
  // Counts 3, 4, 5 over the three cases, so each column expects a different number and none can
  // pass on its default of 0.
  int linha = 3;
  for (const Caso& c : casos) {
    bool abriu = false;
    dialogs->On(c.classe, [&](ui::Form& f) {
      // The cast relies on the handler being registered under the names of classes derived from
      // TF_Detalhe_Banco_Cheque; the dynamic casts below then pick out the checks of a single
      // dialog.
      auto& p = static_cast<TF_Detalhe_Banco_Cheque&>(f);
      abriu = true;
      EXPECT_EQ(p.DezeziDBSpinEdit1->Text(), "0") << c.classe;
      if (auto* ano = dynamic_cast<TF_Detalhe_Banco_Cheque_Ano*>(&p)) {
        EXPECT_EQ(ano->DBLookupComboBox1->KeyValue(), "4");
        EXPECT_EQ(ano->DBLookupComboBox1->Text(), "4 - AAAA");
      }
      if (auto* v = dynamic_cast<TF_Detalhe_Banco_Cheque_Vencimento*>(&p)) { EXPECT_EQ(v->dbeDescricao->Text(), "BOM PARA "); }
      p.Show();
      // The edit takes the focus and its "0" is selected, so the typed digit replaces it;
      // otherwise typing 3 could leave 30 or 03.
      p.DezeziDBSpinEdit1->SetFocus();
      // Typed, still in the edit.
      static_cast<QLineEdit*>(p.DezeziDBSpinEdit1)->selectAll();
      for (QChar ch : QString::number(linha)) {
        // The key code is counted up from Qt::Key_0, so the digit 3 gives Qt::Key_3. sendEvent
        // delivers the event before it returns, which is why it can live on the stack.
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_0 + ch.digitValue(), Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(p.DezeziDBSpinEdit1, &tecla);
      }
      // Leaves with the digit typed but the edit not yet left by the clerk. The value must still
      // reach the bank row, and the mrCancel returned below must not undo it.
      p.B_Sair->Click();
      return ui::mrCancel;
    });
    D().Find<ui::SpeedButton>(c.botao)->Click();
    EXPECT_TRUE(abriu) << c.classe;
    EXPECT_EQ(T(B(), c.coluna), std::to_string(linha)) << c.classe;
    ++linha;
  }
}

// Bar-code types of bank 237 with their field rows.
class CadastroBancoTipos : public CadastroBanco {
protected:
  // Type 5 is the bank's default and has field rows; type 6 is neither, which gives the deletion
  // test a type without rows.
  void SetUp() override {
    CadastroBanco::SetUp();
    Sql("INSERT INTO TALVO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"
        " VALUES (5, 237, 'Cobrança Bradesco', 1)");
    Sql("INSERT INTO TALVO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"
        " VALUES (6, 237, 'Outra', 0)");
    // The columns are id, TIPO, ORDEM and POSICAO. TIPO 0 is the bar code, with orders 1 and 2,
    // and TIPO 1 the typed line, with order 1 only.
    const int campos[][4] = {{101, 0, 1, 1}, {102, 0, 2, 10}, {103, 1, 1, 1}};
    for (const auto& c : campos)
      Sql("INSERT INTO TALVO_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, DESCRICAO,"
          " POSICAO, TAMANHO) VALUES (:s, 5, :t, :o, 'CODIGO_BANCO', 'Banco', :p, 3)",
          {{"s", c[0]}, {"t", c[1]}, {"o", c[2]}, {"p", c[3]}});
    // Comes last so that the dialog opens with the types and fields already stored; it leaves bank
    // 237 in edit for the tests.
    Altera(237);
  }
};

TEST_F(CadastroBancoTipos, OneDefaultTypePerBankAndTheFieldNamesAreTheModalitysColumns) {
  db::Query& t = D().Q_TipoCodBar;
  ASSERT_EQ(t.RecordCount(), 2);
  ASSERT_TRUE(t.Locate("ID_TIPO_CODBAR", db::Value(6)));
  t.Edit();
  t.FieldByName("CODIGO_BARRA_PADRAO").SetAsInteger(1);
  // Queued before Post because the box is raised while Post runs. The abort leaves the row in
  // edit, hence the Cancel that follows.
  messages->ExpectBox("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco.",
                      ".:: Informação ::.");
  EXPECT_THROW(t.Post(), ui::EAbort);
  messages->VerifyDone();
  t.Cancel();
  // Unticked on the first and ticked on the second, in that order, passes.
  for (const auto& [tipo, padrao] : {std::pair{5, 0}, std::pair{6, 1}}) {
    t.Locate("ID_TIPO_CODBAR", db::Value(tipo));
    t.Edit();
    t.FieldByName("CODIGO_BARRA_PADRAO").SetAsInteger(padrao);
    t.Post();
    // Post alone leaves the change in the query's cache. It is written out for each row before the
    // next one is touched, and the check after the loop reads the table.
    t.ApplyUpdates();
    t.CommitUpdates();
  }
  EXPECT_EQ(Conta("SELECT ID_TIPO_CODBAR FROM TALVO_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 237 AND CODIGO_BARRA_PADRAO = 1"), 6);

  // A new field row of type 5 comes after its bar-code rows 1 and 2, also when then put on the line.
  t.Locate("ID_TIPO_CODBAR", db::Value(5));
  TF_TipoCodBar& tipo = *D().F_TipoCodBar;
  // The fields are opened for the type the main query stands on, so the query is placed on type 5
  // and handed over before AbreCampos.
  tipo.MainTable = &t;
  tipo.AbreCampos();
  db::Query& c = tipo.Q_Config_Boleto;
  EXPECT_EQ(c.RecordCount(), 3);
  EXPECT_EQ(T(c, "DESCRICAO_TIPO"), "Código Barra");
  // The grid groups the rows by bar code and typed line.
  ASSERT_TRUE(tipo.grdCfgBoleto->Grouped());
  int grupos = 0;
  // Adds one for each heading row. The five visible rows are two headings plus three fields; a
  // closed group would hide its fields and lower the total.
  for (int i = 0; i < tipo.grdCfgBoleto->ViewRowCount(); ++i) grupos += tipo.grdCfgBoleto->IsGroupRow(i);
  EXPECT_EQ(grupos, 2);
  EXPECT_EQ(tipo.grdCfgBoleto->ViewRowCount(), 5) << "both groups open";
  c.Append();
  EXPECT_EQ(T(c, "ORDEM") + "|" + T(c, "TIPO") + "|" + T(c, "ID_TIPO_CODBAR"), "3|0|5");
  c.FieldByName("TIPO").SetAsInteger(1);
  // Switching to the typed line does not number the row again: that line has only order 1, so a
  // fresh count would give 2 instead of 3.
  EXPECT_EQ(T(c, "ORDEM"), "3");
  // The field names are checked against the modality's columns, on either database.
  c.FieldByName("NOME_CAMPO").SetAsString("VALR");
  messages->ExpectDlg("Nome de Campo Inválido!", ui::mtError, ui::mbOK);
  EXPECT_THROW(c.Post(), ui::EAbort);
  messages->VerifyDone();
  // The refused Post left the same new row open, so its name is corrected in place and the
  // remaining fields are filled before it is posted again.
  c.FieldByName("NOME_CAMPO").SetAsString("VALOR");
  TF_Config_Boleto& campo = *tipo.F_Config_Boleto;
  campo.MainTable = &c;
  campo.DBEdit2Exit(campo.DBEdit2);
  EXPECT_EQ(T(c, "DESCRICAO"), "VALOR") << "a new row's empty description takes the name";
  c.FieldByName("POSICAO").SetAsInteger(10);
  c.FieldByName("TAMANHO").SetAsInteger(10);
  EXPECT_NO_THROW(c.Post());
  tipo.Show();
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(&tipo, "TF_TipoCodBar").empty());
  tipo.Hide();
  campo.Show();
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(&campo, "TF_Config_Boleto").empty());
  campo.Hide();
  // The new field was posted but never applied, so dropping the cached change keeps it out of the
  // table.
  c.CancelUpdates();
}

TEST_F(CadastroBancoTipos, DeletingATypeAsksBothQuestionsFirstAndCancellingKeepsItsRows) {
  db::Query& t = D().Q_TipoCodBar;
  ASSERT_TRUE(t.Locate("ID_TIPO_CODBAR", db::Value(5)));
  // Contains the line break of the message, since it stands for the full text the box is expected
  // to show.
  const std::string campos = "Existem registros de campos para esse tipo de CodBar.\nDeseja excluir eles para poder continuar?";
  // No to the rows, then yes to the rows and no to the type: nothing is deleted.
  messages->ExpectBox(campos, ".:: Confirmação ::.", ui::IDNO);
  // Only one question is queued here: No to the field rows has to abort before the question about
  // the type. The handler is called directly so that the abort reaches EXPECT_THROW.
  EXPECT_THROW(D().bt_ExcluirTpCodBarClick(D().bt_ExcluirTpCodBar), ui::EAbort);
  messages->ExpectBox(campos, ".:: Confirmação ::.", ui::IDYES);
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrNo);
  EXPECT_THROW(D().bt_ExcluirTpCodBarClick(D().bt_ExcluirTpCodBar), ui::EAbort);
  messages->VerifyDone();
  // All three rows are still there although the first question was answered Yes: nothing may be
  // deleted until the second answer is in.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 5"), 3);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = 5"), 1);
  // Yes to both: the rows and the type go together.
  messages->ExpectBox(campos, ".:: Confirmação ::.", ui::IDYES);
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  D().bt_ExcluirTpCodBar->Click();
  messages->VerifyDone();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 5"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = 5"), 0);
  // What is left is type 6, which has no field rows. Once it is deleted too, the button has
  // nothing to delete and shows a warning instead of a question.
  EXPECT_EQ(t.RecordCount(), 1);
  // A type without rows asks only its own question.
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  D().bt_ExcluirTpCodBar->Click();
  messages->VerifyDone();
  messages->ExpectBox("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!", ".:: Advertência ::.");
  EXPECT_THROW(D().bt_ExcluirTpCodBarClick(D().bt_ExcluirTpCodBar), ui::EAbort);
}

TEST_F(CadastroBancoTipos, ATypeIsCopiedWithItsRowsToAnExistingBankOnly) {
  ASSERT_TRUE(D().Q_TipoCodBar.Locate("ID_TIPO_CODBAR", db::Value(5)));
  // Runs one copy from the button to the dialog's answer. With recusado set, it expects the bank
  // to be refused and closes the dialog without copying.
  auto copia = [&](const std::string& destino, bool recusado) {
    // The two parameters are captured by value, so the handler does not depend on them outliving
    // this call.
    dialogs->On("TF_Copia_Config_Boleto", [&, destino, recusado](ui::Form& f) {
      auto& c = static_cast<TF_Copia_Config_Boleto&>(f);
      EXPECT_EQ(c.L_BancoOrigem->Caption(), "237 - Bradesco");
      EXPECT_EQ(c.L_TipoCodBarOrigem->Caption(), "5 - Cobrança Bradesco");
      c.edtBanco->SetText(destino);
      // Leaving the field looks up the bank's name for the label. An unknown code raises no
      // message here; the refusal comes with OK.
      c.edtBancoExit(c.edtBanco);
      if (recusado) {
        messages->ExpectBox("Banco Destino informado (" + destino + ") não encontrado !\nInforme um Banco válido!",
                            ".:: Advertência ::.");
        EXPECT_THROW(c.B_OKClick(c.B_OK), ui::EAbort);
        messages->VerifyDone();
        return ui::mrCancel;
      }
      EXPECT_EQ(c.Label36->Caption(), destino == "341" ? "ITAU" : "Bradesco");
      if (destino == "341") {
        c.Show();
        ui::Application::ProcessMessages();
        EXPECT_FALSE(ui::SaveReviewShot(&c, "TF_Copia_Config_Boleto").empty());
      }
      c.B_OKClick(c.B_OK);
      return ui::mrOk;
    });
    D().b_copiaTpCodBar->Click();
  };
  copia("999", true);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TIPO_CODBAR"), 2);
  copia("341", false);
  // The source type is the default of its bank, yet the copy arrives with the flag at 0. This
  // keeps to one default per bank, also when the copy goes to bank 237 itself.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 341 AND DESCRICAO = 'Cobrança Bradesco'"
                  " AND CODIGO_BARRA_PADRAO = 0"),
            1);
  // The copied rows must carry the destination's bank code as well as hang on the new type; the
  // rows seeded for type 5 were inserted without a bank code.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CONFIG_BOLETO C JOIN TALVO_FIN.TIPO_CODBAR T"
                  " ON T.ID_TIPO_CODBAR = C.ID_TIPO_CODBAR WHERE T.CODIGO_BANCO = 341 AND C.CODIGO_BANCO = 341"),
            3);
  // To its own bank: a second type of the same name, the list back on the type copied.
  copia("237", false);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 237 AND DESCRICAO = 'Cobrança Bradesco'"), 2);
  // Types 5 and 6 plus the new copy. The current row is checked too, because the list has to
  // return to the source and not stay on the copy.
  EXPECT_EQ(D().Q_TipoCodBar.RecordCount(), 3);
  EXPECT_EQ(T(D().Q_TipoCodBar, "ID_TIPO_CODBAR"), "5");
  ui::Application::ProcessMessages();
  D().PageControl1->SetActivePage(D().tabTipoCodBar);
  D().Show();
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(&D(), "TF_Banco_Detalhe").empty());
}

// A statement text maps the bank's statement line to a credit and a debit history of their kinds.
TEST_F(CadastroBanco, AStatementTextTakesACreditAndADebitHistoryOfTheirKinds) {
  Sql("INSERT INTO TALVO_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES ('DEP', 'Depósito', 'C')");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES ('TAR', 'Tarifa', 'D')");
  Sql("INSERT INTO TALVO_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO)"
      " VALUES (10, 'DEPOSITO EM CONTA', 'DEP')");
  Sql("INSERT INTO TALVO_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO)"
      " VALUES (20, 'TARIFA BANCARIA', 'TAR')");
  TF_Banco_Detalhe& d = Altera(341);
  TF_Banco_Detalhe_Extrato_Bancario& e = *d.F_Banco_Detalhe_Extrato_Bancario;
  db::Query& h = d.Q_HistConcBanco;
  // The rules on a new row, the dialog hidden.
  h.Append();
  // The row is appended before the dialog gets the query, so the bank code and the defaults
  // checked next are there without the dialog being shown.
  e.MainTable = &h;
  EXPECT_EQ(T(h, "CODIGO_BANCO"), "341");
  EXPECT_EQ(T(h, "ATUALIZA_EXTRATO") + "|" + T(h, "FORMA_BUSCA_HIST_BANCARIO"), "1|0");
  // Each history must exist and be of its field's kind.
  struct Caso {
    bool credito;
    int codigo;
    const char* recusa;  // nullptr: accepted
  };
  const Caso casos[] = {{true, 20, "Histórico Bancário não é do tipo 'Crédito'."},
                        {false, 10, "Histórico Bancário não é do tipo 'Débito'."},
                        {true, 99, "Histórico Bancário Inexistente."},
                        {true, 10, nullptr},
                        {false, 20, nullptr}};
  // The three refusals are a debit history in the credit field, a credit history in the debit
  // field, and a code that does not exist. The two accepted cases come last, leaving 10 and 20 in
  // the row for the descriptions checked after the loop.
  for (const Caso& c : casos) {
    h.FieldByName(c.credito ? "CODIGO_HISTORICO_BANCARIO" : "CODIGO_HISTORICO_BANCARIO_DEB").SetAsInteger(c.codigo);
    if (c.recusa) {
      messages->ExpectDlg(c.recusa, ui::mtInformation, ui::mbOK);
      EXPECT_THROW(e.SaidaHistorico(c.credito), ui::EAbort) << c.codigo;
      // The clerk stays in the field until it holds a history of its kind.
      h.FieldByName(c.credito ? "CODIGO_HISTORICO_BANCARIO" : "CODIGO_HISTORICO_BANCARIO_DEB").Clear();
    } else {
      EXPECT_NO_THROW(e.SaidaHistorico(c.credito)) << c.codigo;
    }
    messages->VerifyDone();
  }
  EXPECT_EQ(T(h, "DESC_HIST_CRE") + "|" + T(h, "DESC_HIST_DEB"), "DEPOSITO EM CONTA|TARIFA BANCARIA");
  // A text needs its description.
  messages->ExpectDlg("Campo descrição precisa ser preenchido.", ui::mtInformation, ui::mbOK);
  // Both histories are valid at this point, so the missing description is the only reason left for
  // the refusal.
  EXPECT_THROW(h.Post(), ui::EAbort);
  messages->VerifyDone();
  h.Cancel();
  // Through "&Adiciona": the dialog stores the row.
  bool abriu = false;
  // The handler only fills fields: the button itself has to have put the query on a new row, and
  // Grava has to write it to the table.
  dialogs->On("TF_Banco_Detalhe_Extrato_Bancario", [&](ui::Form&) {
    abriu = true;
    h.FieldByName("HISTORICO_CORRESPONDENTE").SetAsString("DEP DINHEIRO");
    h.FieldByName("CODIGO_HISTORICO_BANCARIO").SetAsInteger(10);
    h.FieldByName("CODIGO_HISTORICO_BANCARIO_DEB").SetAsInteger(20);
    e.SaidaHistorico(true);
    e.SaidaHistorico(false);
    EXPECT_FALSE(ui::SaveReviewShot(&e, "TF_Banco_Detalhe_Extrato_Bancario").empty());
    e.Grava();
    return ui::mrOk;
  });
  d.b_adiciona->Click();
  EXPECT_TRUE(abriu);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE CODIGO_BANCO = 341"
                  " AND HISTORICO_CORRESPONDENTE = 'DEP DINHEIRO' AND CODIGO_HISTORICO_BANCARIO = 10"
                  " AND CODIGO_HISTORICO_BANCARIO_DEB = 20 AND ATUALIZA_EXTRATO = 1"),
            1);
  // An empty code clears its description.
  abriu = false;
  dialogs->On("TF_Banco_Detalhe_Extrato_Bancario", [&](ui::Form&) {
    abriu = true;
    h.FieldByName("CODIGO_HISTORICO_BANCARIO_DEB").Clear();
    e.SaidaHistorico(false);
    EXPECT_EQ(T(h, "DESC_HIST_DEB"), "<null>");
    // Leaving with the change asks; "No" drops it.
    messages->ExpectDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation,
                        ui::mbYes | ui::mbNo | ui::mbCancel, ui::mrNo);
    e.B_Sair->Click();
    return ui::mrCancel;
  });
  // The menu's items click their buttons, and only while these are enabled.
  ui::MenuItem* modifica = d.Find<ui::MenuItem>("Modifica4");
  ASSERT_NE(modifica, nullptr);
  // The flag was reset before the handler was registered, so it stays false only if the menu item
  // opens nothing while its button is disabled.
  d.b_modifica->SetEnabled(false);
  modifica->OnClick(modifica);
  EXPECT_FALSE(abriu);
  d.b_modifica->SetEnabled(true);
  modifica->OnClick(modifica);
  EXPECT_TRUE(abriu);
  EXPECT_EQ(Conta("SELECT CODIGO_HISTORICO_BANCARIO_DEB FROM TALVO_FIN.HISTORICO_CONCILIACAO_EXTRATO"
                  " WHERE CODIGO_BANCO = 341"),
            20)
      << "cancelled, the row keeps its debit history";
  EXPECT_EQ(d.Find<ui::MenuItem>("Adiciona4")->GetShortCut(), ui::TextToShortCut("Ins"));
  EXPECT_EQ(d.Find<ui::MenuItem>("Exclui3")->GetShortCut(), ui::TextToShortCut("Ctrl+Del"));
  d.PageControl1->SetActivePage(d.tabExtratoBancario);
  d.Show();
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_Banco_Detalhe-ExtratoBancario").empty());
  d.Hide();
}

TEST_F(CadastroBanco, AProductAlreadyLinkedToTheBankIsNotOfferedAgain) {
  for (const auto& [id, nome] : {std::pair{1, "Desconto de Duplicatas"}, std::pair{2, "Conta Garantida"}})
    Sql("INSERT INTO TALVO_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO) VALUES (:i, :n)", {{"i", id}, {"n", nome}});
  Altera(341);
  std::vector<std::vector<std::string>> oferecidos;
  // One handler serves all three clicks. It records the codes offered each time, then takes the
  // first one or cancels when the list is empty.
  dialogs->On("TF_PesquisaGlobal", [&](ui::Form& f) {
    auto& p = static_cast<TF_PesquisaGlobal&>(f);
    std::vector<std::string> ids;
    for (p.Query.First(); !p.Query.Eof(); p.Query.Next()) ids.push_back(p.Query.FieldByName("Código").AsString());
    oferecidos.push_back(ids);
    if (ids.empty()) return ui::mrCancel;
    // The loop above ran to the end of the query, so it goes back to the first row, the one OK is
    // meant to pick.
    p.Query.First();
    p.B_OK->Click();
    return ui::mrOk;
  });
  // The first click is offered 1 and 2 and links 1, the second is offered only 2 and links it, and
  // the third finds nothing to offer.
  D().SpeedButton2->Click();
  D().SpeedButton2->Click();
  D().SpeedButton2->Click();
  // An ASSERT, because the lines below index the three entries and would read past the end if a
  // click had opened no dialog.
  ASSERT_EQ(oferecidos.size(), 3u);
  EXPECT_EQ(oferecidos[0], (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(oferecidos[1], (std::vector<std::string>{"2"}));
  EXPECT_TRUE(oferecidos[2].empty());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 341"), 2)
      << "each link is stored at once";
  messages->ExpectDlg("Deseja excluir o registro ?", ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  D().SpeedButton4->Click();
  messages->VerifyDone();
  // Two links were stored, and confirming the question removes just one of them.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 341"), 1);
}

}  // namespace
}  // namespace titulo_pagar_teste
