// The entity detail: the checks before the entity is written, the copy into
// its role rows (together or not at all), document rules, roles, phones and
// activation by a confirming user.
#include <QRadioButton>
#include <functional>

#include "foundation/U_Login_Confirmacao.h"
#include "platform/ui/Screenshot.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/tests/RegistryFixture.h"

namespace {

// Drives the entity detail dialog over seeded entities, setting dataset fields directly and
// clicking its buttons, then checks the messages, the modal result and the stored rows. Abre puts
// the open dialog in f, which C and Edita work on, so a test that opens a second dialog first
// frees f and sets it to null. Expected messages are queued before the action that raises them,
// and VerifyDone confirms that they were used up. Further down, scripted taxpayer and postal-code
// services take the place of the real ones through their factories, which are put back afterwards.
class Detalhe : public RegistryTest {
protected:
  void SetUp() override {
    RegistryTest::SetUp();
    Entidade(1, "SUPERMERCADO BOA COMPRA LTDA", "J", "22.333.444/0001-81");
    // Entity 1 gets roles 1 and 3, client and supplier, so one save has two role tables to reach.
    // Entity 2 is a client without the supplier role, and entity 3 has no role at all.
    Papel(1, 1);
    Papel(1, 3);
    Entidade(2, "ACOUGUE DOIS IRMAOS", "J", "33.444.555/0001-81");
    Papel(2, 1);
    Entidade(3, "JOAO DA SILVA", "F", "529.982.247-25");
  }
  // Covers tests that end with the dialog still open, including those stopped early by a failed
  // ASSERT. The form goes first, then the transaction it worked in is rolled back.
  void TearDown() override {
    if (f) ui::Free(f);
    if (module_.Database1.InTransaction()) module_.Database1.Rollback();
    RegistryTest::TearDown();
  }
  // situacao tells the dialog whether it holds a new entity ("N") or an existing one ("A"). It is
  // assigned after PreparaDetalhe and before DoShowing, so it is in place when the form is shown.
  TF_Entidade2_Detalhe* Abre(int id, bool novo) {
    f = app->CreateForm<TF_Entidade2_Detalhe>();
    f->PreparaDetalhe(id, novo);
    f->situacao = novo ? "N" : "A";
    f->DoShowing();
    return f;
  }
  // The reference points into the dataset of the dialog in f, so it must not be kept after f is
  // freed.
  db::Field& C(const char* nome) { return f->qryEntidade.FieldByName(nome); }
  // Edit is called from Browse alone, which leaves a row that is already in Edit or Insert, such
  // as that of a new entity, as it is.
  void Edita() {
    if (f->qryEntidade.State() == db::DataSetState::Browse) f->qryEntidade.Edit();
  }
  TF_Entidade2_Detalhe* f = nullptr;
};

}  // namespace

TEST_F(Detalhe, EachCheckBeforePostStopsWithItsMessageAndWritesNothing) {
  // Each case spoils one field of the otherwise valid entity 1, so the message can be tied to that
  // field. "a. 1" has four characters but only two, a and 1, once dots and spaces are left out;
  // the fax is long enough yet repeats one digit; the document ends in 82 where the check digits
  // require 81.
  struct Caso {
    const char* campo;
    const char* valor;  // nullptr: Null
    const char* mensagem;
    bool caixa;  // a message box (title "Mensagem") rather than a dialog
  } casos[] = {
      // the name's own words, as when its field is left empty
      {"NOME", "", "O campo Nome deve ser preenchido! ", false},
      {"FONE", "1234567", "Campo Telefone, obrigatório ter no mínimo 8 dígitos!", false},
      {"FAX", "33333333", "Número de FAX Inválido!", false},
      {"CEP", "79999-999", "CEP não encontrado!", false},  // the save's own postal-code check comes first
      {"ENDERECO", "a. 1", "O campo endereço deve conter mais que três caracteres, diferentes de pontos e espaços! ", false},
      {"NUMERO", nullptr, "O Campo Número não pode ser nulo! ", false},
      {"BAIRRO", "", "O Campo Bairro não pode ser nulo! ", false},
      {"CIDADE", nullptr, "O Campo Cidade não pode ser nulo! ", false},
      {"CPF_CNPJ", "22.333.444/0001-82", "CNPJ inválido! ", false},
      {"RG_INSCRICAO", "123", "A Inscrição Estadual não é válida !", false},
      {"E_MAIL", "joao@frigo", "Atenção! Este email é inválido! Por favor verifique!", false},
  };
  for (const auto& c : casos) {
    Abre(1, false);
    Edita();
    // An empty string and Null are different inputs here: "" is assigned as text, while nullptr
    // clears the field.
    if (c.valor)
      C(c.campo).SetAsString(c.valor);
    else
      C(c.campo).Clear();
    if (c.caixa)
      messages->ExpectBox(c.mensagem, "Mensagem");
    else
      Espera(c.mensagem);
    f->B_Grava->Click();
    messages->VerifyDone();
    // A refused save leaves the row in Edit, so what was typed is still there to be corrected.
    EXPECT_EQ(f->qryEntidade.State(), db::DataSetState::Edit) << c.campo;
    // Four columns are joined and compared at once with the seeded values, so a partial write to
    // one of them shows up as well.
    EXPECT_EQ(Valor("SELECT NOME || '|' || CPF_CNPJ || '|' || RG_INSCRICAO || '|' || ENDERECO FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = 1"),
              "SUPERMERCADO BOA COMPRA LTDA|22.333.444/0001-81|ISENTO|Rua 14 de Julho")
        << c.campo;
    // The edit still pending after the refusal is cancelled before the form is freed, and the
    // rollback then gives the next case an untouched entity.
    f->qryEntidade.Cancel();
    ui::Free(f);
    f = nullptr;
    module_.Database1.Rollback();
  }
  // A postal code without digits that the postal-code table knows is saved: only a null or
  // empty one is refused before the post.
  Sql("INSERT INTO TALVO_FIN.CEP (CEP, CODIGO_CIDADE) SELECT '     -   ', CODIGO_CIDADE FROM TALVO_FIN.CEP"
      " WHERE CEP = '79800-000'");
  Abre(1, false);
  Edita();
  C("CEP").SetAsString("     -   ");
  f->B_Grava->Click();
  messages->VerifyDone();
  EXPECT_EQ(f->GetModalResult(), ui::mrOk);
  // The code is stored exactly as set: five spaces, a dash and three spaces.
  EXPECT_EQ(Valor("SELECT CEP FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = 1"), "     -   ");
  ui::Free(f);
  f = nullptr;
  module_.Database1.Rollback();

  // A person needs an RG; a company does not.
  Abre(3, false);
  Edita();
  // Two spaces count as no RG. Entity 3 is a person, so the save is refused, and mrNone means the
  // dialog stays open.
  C("NUMERO_RG").SetAsString("  ");
  Espera("Para Pessoa Física, é necessário preencher o campo RG! Por favor, verifique! ");
  f->B_Grava->Click();
  EXPECT_EQ(f->GetModalResult(), ui::mrNone);
}

TEST_F(Detalhe, AGoodSaveWritesEntityAndRoleRowsAndAFailingRoleWriteLeavesNeither) {
  Abre(1, false);
  Edita();
  C("NOME").SetAsString("SUPERMERCADO BOA COMPRA S/A");
  C("CEP").SetAsString("79800-000");
  f->B_Grava->Click();
  EXPECT_EQ(f->GetModalResult(), ui::mrOk);
  // Committing makes this state the baseline for the second half, where a failed save has to leave
  // the S/A name in place.
  module_.Database1.Commit();
  EXPECT_EQ(Valor("SELECT NOME FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = 1"), "SUPERMERCADO BOA COMPRA S/A");
  // The client's copy is read as one string: name, document, postal code and city code, so a code
  // saved with the wrong city would fail here.
  EXPECT_EQ(Valor("SELECT RAZAO_SOCIAL || '|' || CGC || '|' || CEP || '|' || CODIGO_CIDADE FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = 1"),
            "SUPERMERCADO BOA COMPRA S/A|22.333.444/0001-81|79800-000|2");
  EXPECT_EQ(Valor("SELECT RAZAO_SOCIAL FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = 1"), "SUPERMERCADO BOA COMPRA S/A");
  ui::Free(f);
  f = nullptr;

  // The trigger fails the supplier update from within the database, after the dialog's own checks
  // have passed. That is the only way here to stop a save midway through its writes.
  Sql("CREATE TRIGGER TALVO_MAT.TG_FORNECEDOR_FALHA BEFORE UPDATE ON TALVO_MAT.FORNECEDOR FOR EACH ROW"
      " BEGIN RAISE_APPLICATION_ERROR(-20001, 'fornecedor bloqueado'); END;");
  Abre(1, false);
  Edita();
  C("NOME").SetAsString("OUTRO NOME");
  Espera("Erro durante a gravação dos dados.\nORA-20001: fornecedor bloqueado");
  f->B_Grava->Click();
  EXPECT_EQ(f->GetModalResult(), ui::mrNone);
  EXPECT_EQ(f->qryEntidade.State(), db::DataSetState::Edit) << "the change stays to be corrected";
  EXPECT_EQ(Valor("SELECT NOME FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = 1"), "SUPERMERCADO BOA COMPRA S/A");
  // The supplier write is the one that fails, but the client row is checked too: a copy already
  // made there must not survive on its own.
  EXPECT_EQ(Valor("SELECT RAZAO_SOCIAL FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = 1"), "SUPERMERCADO BOA COMPRA S/A");
}

TEST_F(Detalhe, DuplicateDocuments) {
  Abre(2, false);
  Edita();
  C("NOME").SetAsString("ACOUGUE DOIS IRMAOS ME");
  // The search for a holder of the same document has to leave out the entity being saved,
  // otherwise no existing entity could be saved again.
  f->B_Grava->Click();
  EXPECT_EQ(f->GetModalResult(), ui::mrOk) << "its own unchanged document passes";
  ui::Free(f);
  f = nullptr;
  module_.Database1.Rollback();
  Abre(2, false);
  Edita();
  C("CPF_CNPJ").SetAsString("22.333.444/0001-81");
  // Leaving the document tells first; the save itself refuses too, naming the holder.
  Espera("Este Documento já existe! ");
  f->B_Grava->Click();
  EXPECT_EQ(f->GetModalResult(), ui::mrNone);
  // The text names the holder, its code and the document as the control displays it, which is why
  // the expected message is built from dbeCPF_CNPJ.
  messages->ExpectBox("A entidade \"SUPERMERCADO BOA COMPRA LTDA\" (código 1) já possui o CPF/CNPJ \"" +
                          f->dbeCPF_CNPJ->Text() + "\".",
                      "Mensagem");
  // The click above was stopped by the first message, so the save's own duplicate check is called
  // directly to be tested as well.
  EXPECT_THROW(f->VerificaCpfCnpjDuplicado(), ui::EAbort);
  // Held by an inactive entity: its own message.
  Sql("UPDATE TALVO_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1");
  Espera("Este CNPJ/CPF já está cadastrado e a Entidade encontra-se Inativa, por favor verifique! ");
  // The typed document has not changed since; only the holder's state in the database has, and the
  // exit handler has to choose its message from that state.
  EXPECT_THROW(f->dbeCPF_CNPJExit(f->dbeCPF_CNPJ), ui::EAbort);
  // An older entity's number stored without the mask's literals is the same number.
  Sql("UPDATE TALVO_VEN.ENTIDADE SET ATIVA = 1, CPF_CNPJ = '22333444000181' WHERE ID_ENTIDADE = 1");
  Espera("Este Documento já existe! ");
  // The holder now has 22333444000181 and the dialog 22.333.444/0001-81. Both checks must compare
  // the fourteen digits and ignore the punctuation.
  EXPECT_THROW(f->dbeCPF_CNPJExit(f->dbeCPF_CNPJ), ui::EAbort);
  messages->ExpectBox("A entidade \"SUPERMERCADO BOA COMPRA LTDA\" (código 1) já possui o CPF/CNPJ \"" +
                          f->dbeCPF_CNPJ->Text() + "\".",
                      "Mensagem");
  EXPECT_THROW(f->VerificaCpfCnpjDuplicado(), ui::EAbort);
}

// An entity saved without touching its document is not stopped because an
// older entity holds the same one; typing that document again, or another
// entity's, still is.
TEST_F(Detalhe, AnUnchangedDocumentAnotherEntityAlsoHoldsDoesNotStopTheSave) {
  // The duplicate is written straight to the table, past the dialog's checks, so it exists before
  // the dialog opens.
  Sql("UPDATE TALVO_VEN.ENTIDADE SET CPF_CNPJ = (SELECT E.CPF_CNPJ FROM TALVO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = 1)"
      " WHERE ID_ENTIDADE = 2");
  Abre(2, false);
  Edita();
  // the clerk typed the name: the name's field is the one left
  f->SetActiveControl(f->dbeRazaoSocial);
  C("NOME").SetAsString("ACOUGUE DOIS IRMAOS ME");
  // The name is the only field changed, so neither the exit check nor the save's duplicate check
  // may stop this. No message is queued, unlike in the previous test, where the document itself
  // was edited.
  f->B_Grava->Click();
  EXPECT_EQ(f->GetModalResult(), ui::mrOk) << "the document it already had";
  messages->VerifyDone();
  module_.Database1.Commit();
  EXPECT_EQ(Valor("SELECT NOME FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = 2"), "ACOUGUE DOIS IRMAOS ME");
}

TEST_F(Detalhe, DocumentRules) {
  // For 529.982.247 the weighted sum is 295, remainder 9 by 11, giving 2; the second sum, 347,
  // leaves 6 and gives 5, hence 25. So 35 breaks the first check digit and 26 the second. In the
  // same way 22.333.444/0001 requires 81, which 91 and 82 break in turn. 111.111.111-11 satisfies
  // the arithmetic, so a separate rule has to refuse it.
  struct Caso {
    const char* tipo;
    const char* documento;
    int temporario;  // UTILIZA_CONTROLE_CNPJ_TEMP
    bool valido;
    const char* mensagem;  // nullptr: none
    int marca;             // DOCUMENTO_TEMPORARIO afterwards
  } casos[] = {
      {"F", "529.982.247-25", 0, true, nullptr, 0},
      {"F", "52998224725", 0, true, nullptr, 0},
      {"F", "529.982.247-35", 0, false, "CPF inválido !", 0},
      {"F", "529.982.247-26", 0, false, "CPF inválido !", 0},
      {"F", "529.982.247-26", 1, true, "CPF inválido !", 1},
      {"F", "111.111.111-11", 0, false, "CPF inválido !", 0},  // refused every time without temporary documents
      {"F", "111.111.111-11", 1, false, "CPF inválido !", 1},  // then passes as a temporary document
      {"J", "22.333.444/0001-81", 0, true, nullptr, 0},
      {"J", "22333444000181", 0, true, nullptr, 0},
      {"J", "22.333.444/0001-91", 0, false, "CNPJ inválido! ", 0},
      {"J", "22.333.444/0001-82", 0, false, "CNPJ inválido! ", 0},
      {"J", "99.999.999/9999-99", 0, false, "CNPJ inválido! ", 0},
      {"J", "22.333.444/0001-82", 1, true, "CNPJ inválido! ", 1},
  };
  for (const auto& c : casos) {
    // The setting is written before the dialog opens, so each case runs under its own value of
    // temporary-document control.
    Sql("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_CONTROLE_CNPJ_TEMP = " + std::to_string(c.temporario));
    Abre(3, false);
    Edita();
    // Entity 3 is a person; changing its kind in the dataset lets one entity serve both the CPF
    // and the CNPJ cases.
    C("TIPO_ENTIDADE").SetAsString(c.tipo);
    C("CPF_CNPJ").SetAsString(c.documento);
    // The message is expected even when temporary control lets the document through:
    // 529.982.247-26 with control on warns, returns true and sets the mark to 1.
    if (c.mensagem) Espera(c.mensagem);
    EXPECT_EQ(f->ValidaCpfCnpj(), c.valido) << c.documento << " temp " << c.temporario;
    EXPECT_EQ(C("DOCUMENTO_TEMPORARIO").AsInteger(), c.marca) << c.documento;
    messages->VerifyDone();
    // The first attempt returned false but left the mark at 1. The second returns true with no
    // message queued, so it has to pass silently.
    if (std::string(c.documento) == "111.111.111-11" && c.temporario == 1) {
      EXPECT_TRUE(f->ValidaCpfCnpj()) << "the second attempt passes as a temporary document";
    }
    // With control off the mark stays 0, so a repeated attempt meets the same message and the same
    // refusal.
    if (std::string(c.documento) == "111.111.111-11" && c.temporario == 0) {
      Espera("CPF inválido !");
      EXPECT_FALSE(f->ValidaCpfCnpj()) << "and again";
    }
    f->qryEntidade.Cancel();
    ui::Free(f);
    f = nullptr;
    module_.Database1.Rollback();
  }
}

TEST_F(Detalhe, RolesFollowTheUsersSetupAndTheEntity) {
  Sql("DELETE FROM TALVO_VEN.ITEM_SETUP_ENTIDADE");
  Permite(1, 1);  // client only
  Permite(3, 0);  // supplier listed but without the register right
  Abre(1, false);
  EXPECT_TRUE(f->rb(teCliente)->isEnabled());
  // Entity 1 is a supplier, as TemTipo confirms below, yet its button is disabled. The button
  // follows the user's right to register that role, while TemTipo follows what the entity has.
  EXPECT_FALSE(f->rb(teFornecedor)->isEnabled());
  EXPECT_FALSE(f->rb(teTransportadora)->isEnabled());
  EXPECT_TRUE(f->TemTipo(teCliente));
  EXPECT_TRUE(f->TemTipo(teFornecedor));
  f->SelecionaTipo(teCliente);
  EXPECT_TRUE(f->bbEditTipoEntidade->Enabled());
  EXPECT_TRUE(f->bbDelTipoEntidade->Enabled());
  ui::Free(f);
  f = nullptr;
  module_.Database1.Rollback();

  // A client that came from elsewhere cannot be removed.
  Sql("UPDATE TALVO_FIN.CLIENTE SET ORIGEM = 'I' WHERE ID_ENTIDADE = 1");
  // The same user with the same rights could remove this role a moment ago; the client row's
  // ORIGEM of 'I' is what disables removal now.
  Abre(1, false);
  f->SelecionaTipo(teCliente);
  EXPECT_FALSE(f->bbDelTipoEntidade->Enabled());
  ui::Free(f);
  f = nullptr;
  module_.Database1.Rollback();

  // Inactive: only the roles it has can be selected, and none removed.
  Sql("DELETE FROM TALVO_VEN.ITEM_SETUP_ENTIDADE");
  // Rights are granted for 1, 3 and 4 so that a disabled supplier button can only come from the
  // entity being inactive without that role, and not from a missing right.
  for (int c : {1, 3, 4}) Permite(c, 1);
  Sql("UPDATE TALVO_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 2");
  Abre(2, false);
  EXPECT_TRUE(f->rb(teCliente)->isEnabled());
  EXPECT_FALSE(f->rb(teFornecedor)->isEnabled());
  f->SelecionaTipo(teCliente);
  EXPECT_FALSE(f->bbDelTipoEntidade->Enabled());
  EXPECT_TRUE(f->pnlInativa->Visible());
  // The button offers the opposite of the current state, so an inactive entity shows the
  // activating caption.
  EXPECT_EQ(f->B_Bloquear->Caption(), "&Ativar");
  EXPECT_TRUE(f->dbeRazaoSocial->ReadOnly());
}

TEST_F(Detalhe, RemovingARoleDeletesItsRowsInTheDialogsTransaction) {
  Abre(1, false);
  f->SelecionaTipo(teFornecedor);
  messages->ExpectBox("Deseja excluir os dados de fornecedor?", "Mensagem", ui::IDYES);
  f->bbDelTipoEntidade->Click();
  EXPECT_FALSE(f->TemTipo(teFornecedor));
  EXPECT_TRUE(f->TemTipo(teCliente));
  // No save was clicked: the rows are already gone within the dialog's open transaction, which
  // TearDown rolls back.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = 1"), 0);
  // Entity 1 started with two links, so exactly the client's remains.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 1"), 1);
}

TEST_F(Detalhe, ASavedNewEntityWithoutARoleCannotBeClosed) {
  Abre(3, false);  // saved, no role ticked
  // Switching the state to "N" after opening imitates a new entity that has just been saved,
  // without going through the whole registration.
  f->situacao = "N";
  Espera("É necessario relacionar o novo registro a um Tipo de Entidade!");
  // The action starts as Free, so finding None afterwards shows that FormClose changed it to
  // refuse the close.
  ui::CloseAction acao = ui::CloseAction::Free;
  f->FormClose(nullptr, acao);
  messages->VerifyDone();
  EXPECT_EQ(acao, ui::CloseAction::None) << "the dialog stays open";
}

TEST_F(Detalhe, PhoneLengthAndRepeatedDigits) {
  // The type letter selects the wording: T for telephone, C for mobile, F for fax. 1234567 has
  // seven digits and fails the minimum of eight; 99999999 is long enough but repeats one digit;
  // (67) 9999-9999 passes because the area code breaks the repetition.
  struct Caso {
    const char* numero;
    const char* tipo;
    const char* mensagem;
  } casos[] = {
      {"1234567", "T", "Campo Telefone, obrigatório ter no mínimo 8 dígitos!"},
      {"1234567", "C", "Campo Celular, obrigatório ter no mínimo 8 dígitos!"},
      {"1234567", "F", "Campo FAX, obrigatório ter no mínimo 8 dígitos!"},
      {"12345678", "T", nullptr},
      {"99999999", "C", "Número de Celular Inválido!"},
      {"(67) 9999-9999", "T", nullptr},
  };
  Abre(1, false);
  for (const auto& c : casos) {
    if (c.mensagem) messages->ExpectDlg(c.mensagem, ui::mtWarning, ui::mbOK);
    // Refused numbers end in EAbort and accepted ones return normally. Recording which happened
    // lets one comparison cover both kinds, with a message in the table meaning a stop is
    // expected.
    bool parou = false;
    try {
      f->ValidaTelefone(0, c.numero, c.tipo);
    } catch (const ui::EAbort&) {
      parou = true;
    }
    EXPECT_EQ(parou, c.mensagem != nullptr) << c.numero;
    messages->VerifyDone();
  }
  // The phone grid (mode 1) tests repeated digits only with telemarketing.
  EXPECT_NO_THROW(f->ValidaTelefone(1, "99999999", "T"));
}

TEST_F(Detalhe, BillingEmailRequiredForClientsRegisteredFromTheConfiguredDate) {
  // The start date is put ten days back. Entity 1, as seeded, falls after it, while entity 2 is
  // later moved to thirty days back and so falls outside the rule.
  Sql("UPDATE TALVO.CONFIG_TALVO SET ENTIDADE_INICIO_VALIDA_EMAIL = SYSDATE - 10");
  Abre(1, false);
  Espera("É necessário informar ao menos um Email do tipo Faturamento na Aba Email para esta Entidade!");
  f->B_Sair->Click();
  EXPECT_EQ(f->GetModalResult(), ui::mrNone);
  // The address is inserted while the dialog is open, so the check on leaving has to notice a row
  // that was not there when the dialog was shown. 'FA' is the billing type the message asks for.
  Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (1, 1, 'FA', 'nf@boacompra.com.br')");
  f->B_Sair->Click();
  // Leaving ends with mrCancel, as opposed to the mrNone of the refused attempt.
  EXPECT_EQ(f->GetModalResult(), ui::mrCancel);
  ui::Free(f);
  f = nullptr;
  module_.Database1.Rollback();
  Sql("UPDATE TALVO_VEN.ENTIDADE SET DATA_CADASTRO = SYSDATE - 30 WHERE ID_ENTIDADE = 2");
  Abre(2, false);
  f->B_Sair->Click();
  EXPECT_EQ(f->GetModalResult(), ui::mrCancel) << "registered before the date";
}

// The e-mail grid names each type by its description and offers the types to choose.
TEST_F(Detalhe, EmailTypesShowTheirDescription) {
  Sql("INSERT INTO TALVO_VEN.TIPO_EMAIL (CODIGO, DESCRICAO) VALUES ('FA', 'Faturamento')");
  Sql("INSERT INTO TALVO_VEN.TIPO_EMAIL (CODIGO, DESCRICAO) VALUES ('CO', 'Cobrança')");
  Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (1, 1, 'CO', "
      "'cobranca@boacompra.com.br')");
  Abre(1, false);
  ui::GridColumn* tipo = f->Find<ui::GridColumn>("gridEmailsTIPO_MAIL");
  ASSERT_TRUE(f->Q_Email.Active());
  ASSERT_EQ(tipo->PickItems.size(), 2u);
  // The row holds 'CO', and the grid shows the matching description from TIPO_EMAIL. The field
  // itself must keep the code, which is checked next.
  EXPECT_EQ(tipo->CellText(ui::GridRecord(&f->Q_Email, 0)), "Cobrança");
  EXPECT_EQ(f->Q_Email.FieldByName("TIPO_MAIL").AsString(), "CO") << "the code is what is stored";
}

// The confirming user's permission decides; the connected user is recorded with the change.
TEST_F(Detalhe, ActivationNeedsTheConfirmingUsersPermissionAndRecordsTheConnectedUser) {
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, PERMITE_BLOQUEAR_ENTIDADE) VALUES (2, 'Gerente', 'GERENTE', 1)");
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, PERMITE_BLOQUEAR_ENTIDADE) VALUES (3, 'Vendedor', 'VENDEDOR', 0)");
  auto confirma = [this](const std::string& usuario) {
    dialogs->On("TF_Login_Confirmacao", [usuario](ui::Form& form) {
      auto& l = static_cast<TF_Login_Confirmacao&>(form);
      l.conectou = true;
      l.current_user = usuario;
      return ui::mrOk;
    });
  };
  Abre(2, false);
  confirma("VENDEDOR");
  Espera("Atenção! Usuário sem permissão para Inativar Entidade! Verifique! ");
  // VENDEDOR has the blocking permission at 0, so a successful login is not enough and the entity
  // stays active.
  f->B_Bloquear->Click();
  EXPECT_EQ(Valor("SELECT ATIVA FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = 2"), "1");

  confirma("GERENTE");
  Espera("Entidade Inativada com Sucesso!");
  f->B_Bloquear->Click();
  // GERENTE confirmed the change, but the recorded user is the one connected to the database, so
  // the expected value is built from USER.
  EXPECT_EQ(Valor("SELECT ATIVA || '|' || USUARIO_BLOQUEIO_DESBLOQUEIO FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = 2"),
            "0|" + Valor("SELECT TRIM(USER) FROM DUAL"));
  EXPECT_EQ(f->B_Bloquear->Caption(), "&Ativar");
  EXPECT_TRUE(f->pnlInativa->Visible());
  EXPECT_TRUE(f->B_Sair->Enabled());
  EXPECT_TRUE(f->B_Historico->Enabled());

  // The gerente may not activate.
  Espera("Atenção! Usuário sem permissão para Ativar Entidade! Verifique! ");
  // The entity is now inactive, so the same button tries to activate it. GERENTE was given just
  // the blocking permission, which does not cover activation.
  f->B_Bloquear->Click();
  // A cancelled confirmation changes nothing.
  dialogs->On("TF_Login_Confirmacao", [](ui::Form&) { return ui::mrCancel; });
  // No message is queued for this click: a cancelled confirmation has to end quietly, with ATIVA
  // still at 0.
  f->B_Bloquear->Click();
  EXPECT_EQ(Valor("SELECT ATIVA FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = 2"), "0");
}

TEST_F(Detalhe, LayoutByKindAndReviewPictures) {
  Entidade(4, "PARAGUAY CARNES SA", "E", "4", 1);
  Sql("UPDATE TALVO_VEN.ENTIDADE SET ID_PAIS = 2, COMPLEMENTO_ENDERECO = 'Edificio Central' WHERE ID_ENTIDADE = 4");
  // One entity of each kind: company, person and foreign. The kind decides the captions for
  // document and name, and only the person shows the RG field.
  struct Caso {
    int id;
    const char* foto;
    const char* documento;
    const char* nome;
    bool rg;
  } casos[] = {
      {1, "TF_Entidade2_Detalhe-J", "CNPJ", "Razão Social", false},
      {3, "TF_Entidade2_Detalhe-F", "CPF", "Nome", true},
      {4, "TF_Entidade2_Detalhe-E", "NºDocumento", "Nome", false},
  };
  for (const auto& c : casos) {
    Abre(c.id, false);
    EXPECT_EQ(f->lbCPF_CNPJ->Caption(), c.documento);
    EXPECT_EQ(f->lbRazaoSocial->Caption(), c.nome);
    EXPECT_EQ(f->DBERG->Visible(), c.rg);
    EXPECT_FALSE(f->dbrgFormaJuridica->Enabled()) << "an existing entity keeps its kind";
    EXPECT_TRUE(f->dbeEntidade->ReadOnly());
    // A fixed size keeps the pictures comparable from one run to the next.
    f->resize(745, 640);
    EXPECT_FALSE(ui::SaveReviewShot(f, c.foto).empty());
    ui::Free(f);
    f = nullptr;
    module_.Database1.Rollback();
  }
  Sql("UPDATE TALVO_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 2");
  Abre(2, false);
  f->resize(745, 640);
  EXPECT_FALSE(ui::SaveReviewShot(f, "TF_Entidade2_Detalhe-inativa").empty());
  ui::Free(f);
  f = nullptr;
  module_.Database1.Rollback();

  // A new company of a Brazilian firm: country 55, no document yet, no RG row.
  Abre(0, true);
  EXPECT_EQ(C("CODIGO_PAIS").AsInteger(), 55);
  EXPECT_EQ(C("TIPO_ENTIDADE").AsString(), "J");
  EXPECT_TRUE(C("CPF_CNPJ").IsNull());
  EXPECT_FALSE(f->DBERG->Visible());
  // A new entity starts with its code equal to its internal id, and the code can still be edited.
  // For existing entities the same control was read-only in the loop above.
  EXPECT_EQ(C("ID_ENTIDADE").AsInteger(), C("CODIGO_ENTIDADE").AsInteger());
  EXPECT_FALSE(f->dbeEntidade->ReadOnly());
}

namespace {
// A taxpayer lookup that answers from a script.
class SefazFalso : public IConsultaSefaz {
public:
  explicit SefazFalso(int resultado, std::string situacao) : resultado_(resultado), situacao_(std::move(situacao)) {}
  // Clears the previous answer, echoes the requested document and returns the scripted result.
  // Just the document, the XML and the registration status are filled, so a caller finds no name
  // or address.
  int ConsultaCNPJ(const std::string& documento, const std::string&, double) override {
    XMLCadastro = {};
    XMLCadastro.CNPJ = documento;
    XMLCadastro.XML = "<retConsCad/>";
    XMLCadastro.SituacaoCadastro = situacao_;
    return resultado_;
  }
  // Goes through the virtual ConsultaCNPJ, so both entry points give the same scripted answer,
  // also in a derived class that overrides it.
  int ConsultaNovoCNPJ(const std::string& d, double e) override { return ConsultaCNPJ(d, "", e); }

private:
  int resultado_;
  std::string situacao_;
};
}  // namespace

TEST_F(Detalhe, ClientCheckAtTheTaxAuthorityWritesOnlyForAnAnswer) {
  // Result 0 with status "1" records an occurrence and no block. Result 1 with status "0" records
  // both. Result -1 stands for no answer and must record neither, but tells the user.
  struct Caso {
    int resultado;
    const char* situacao;
    int ocorrencias;
    int bloqueios;
    const char* mensagem;
  } casos[] = {
      {0, "1", 1, 0, nullptr},
      {1, "0", 1, 1, nullptr},  // found but not enabled: the client is blocked
      {-1, "", 0, 0, "A consulta na SEFAZ não obteve resposta; nada foi registrado. Tente novamente."},
  };
  // The factory is shared by the whole program, so it is kept here and put back at the end to keep
  // the scripted service out of other tests.
  const FabricaSefaz antes = FabricaConsultaSefaz();
  for (const auto& c : casos) {
    Sql("DELETE FROM TALVO_FIN.OCORRENCIA_CLIENTE");
    Sql("DELETE FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE");
    // The case is captured by value and the factory is replaced before the dialog opens, so a
    // lookup made from then on gets this round's answer.
    FabricaConsultaSefaz() = [c] { return std::make_unique<SefazFalso>(c.resultado, c.situacao); };
    Abre(1, false);
    if (c.mensagem) Espera(c.mensagem);
    f->ConsultarDadosSefaz("22.333.444/0001-81", "MS", 1, 1, TTipoConsulta::Consulta);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 1 AND TIPO_CONSULTA = 'Z'"),
              c.ocorrencias)
        << c.resultado;
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = 1"
                    " AND MOTIVO = 'NEGATIVADO - INATIVO NA SEFAZ' AND TIPO_MOTIVO = 7"),
              c.bloqueios)
        << c.resultado;
    ui::Free(f);
    f = nullptr;
    module_.Database1.Rollback();
  }
  FabricaConsultaSefaz() = antes;
}

// "Obter dados na SEFAZ e atualizar" shows its wait panel in front while the lookup runs and takes it
// away after; the contact memo takes no more than its column holds.
TEST_F(Detalhe, TheTaxpayerLookupShowsItsWaitPanelWhileItRuns) {
  class SefazEspia : public SefazFalso {
  public:
    explicit SefazEspia(std::function<void()> durante) : SefazFalso(0, "1"), durante_(std::move(durante)) {}
    int ConsultaCNPJ(const std::string& d, const std::string& u, double e) override {
      // The callback runs before the answer is given, which is the moment when the wait panel has
      // to be on screen.
      durante_();
      return SefazFalso::ConsultaCNPJ(d, u, e);
    }
    int ConsultaNovoCNPJ(const std::string& d, double e) override { return ConsultaCNPJ(d, "", e); }

  private:
    std::function<void()> durante_;
  };
  const FabricaSefaz antes = FabricaConsultaSefaz();
  std::vector<std::string> visto;
  // The lambdas hold references to visto and to the fixture and read f when the lookup runs, not
  // when they are created. The factory must be put back before visto goes out of scope.
  FabricaConsultaSefaz() = [&] {
    return std::make_unique<SefazEspia>([&] {
      visto.push_back((f->pnlConsultaSefaz->Visible() ? "visível: " : "oculto: ") + f->pnlConsultaSefaz->Caption());
    });
  };
  Abre(1, false);
  EXPECT_FALSE(f->pnlConsultaSefaz->Visible());
  // The lookup reports success, but its answer carries no address or name, so the dialog is
  // expected to ask for manual entry.
  Espera("A consulta não retonou os dados, favor inserir manualmente!");
  f->SpeedButton1->Click();
  messages->VerifyDone();
  // Comparing with a one-element list also proves that a single lookup was made.
  EXPECT_EQ(visto, std::vector<std::string>{"visível: Realizando consulta na SEFAZ, por favor aguarde!"});
  EXPECT_FALSE(f->pnlConsultaSefaz->Visible());
  FabricaConsultaSefaz() = antes;
  // The contact memo holds what its column holds: a longer text is cut at 150.
  f->DBContato->SetText(std::string(160, 'a'));
  EXPECT_EQ(f->DBContato->Text().size(), 150u);
}

// The detail's "Histórico" and "Cadastrar Cep" open their screens modally, and
// the list's "Pré Cadastros" opens the queue.
TEST_F(Detalhe, HistoryAndPostalCodeButtonsOpenTheirScreens) {
  Abre(1, false);
  // Both screens are answered by handlers set before the clicks, and the counts confirm that each
  // opened exactly once.
  dialogs->On("TF_Historico_Entidade", [](ui::Form&) { return ui::mrCancel; });
  dialogs->On("TF_CepCadastro", [](ui::Form&) { return ui::mrCancel; });
  f->B_Historico->Click();
  f->sbCadastroCep->Click();
  EXPECT_EQ(dialogs->Count("TF_Historico_Entidade"), 1);
  EXPECT_EQ(dialogs->Count("TF_CepCadastro"), 1);
}

namespace {

// The postal-code service with a scripted answer, recording what it was asked.
struct CepRoteiro : IConsultaCEP {
  // The factory creates a new service object on demand, so the script and the record of requests
  // are static to outlive a single object. SetUp resets them for the next test.
  static inline int resposta = 0;
  static inline TDadosCEP dados;
  static inline std::vector<std::string> pedidos;
  int Consulta(const std::string& cep) override {
    pedidos.push_back(cep);
    // Address data is handed over on answer 0 alone. Any other answer leaves Dados empty, so a
    // caller cannot pick up an address from a failed lookup.
    Dados = resposta == 0 ? dados : TDadosCEP{};
    return resposta;
  }
  int Pesquisa() override {
    pedidos.push_back("pesquisa");
    // -2 means the search was closed without a choice. Otherwise the search ends as a lookup of
    // the scripted code and leaves two entries, "pesquisa" and that code.
    return resposta == -2 ? -2 : Consulta(dados.CEP);
  }
};

class DetalheCepServico : public Detalhe {
protected:
  void SetUp() override {
    Detalhe::SetUp();
    anterior_ = FabricaConsultaCep();
    FabricaConsultaCep() = [] { return std::unique_ptr<IConsultaCEP>(new CepRoteiro()); };
    CepRoteiro::resposta = 0;
    CepRoteiro::pedidos.clear();
    CepRoteiro::dados = {2, "5003702", "79800-000", "Rua Marcelino Pires", "MS", "Dourados", "Jardim Caramuru"};
    // Turns the service on in the settings before a dialog is opened; the base fixture's tests run
    // without this step.
    Sql("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_WEBSERVICE_CEP = 1");
  }
  void TearDown() override {
    FabricaConsultaCep() = anterior_;
    Detalhe::TearDown();
  }
  std::string Endereco() {
    return C("CEP").AsString() + "|" + C("ENDERECO").AsString() + "|" + C("BAIRRO").AsString() + "|" +
           C("CIDADE").AsString() + "/" + C("UF").AsString();
  }
  FabricaCep anterior_;
};

}  // namespace

// With the service on, the save asks it for the typed code and writes only on its answer 0.
TEST_F(DetalheCepServico, TheSaveWritesOnlyWhenTheServiceKnowsTheCode) {
  // -1 stands for an unknown code and 9 for a failed call. In both cases the old 79002-000 has to
  // remain.
  const struct {
    int resposta;
    ui::ModalResult resultado;
    const char* gravado;
  } casos[] = {{0, ui::mrOk, "79800-000"}, {-1, ui::mrNone, "79002-000"}, {9, ui::mrNone, "79002-000"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.resposta);
    CepRoteiro::resposta = c.resposta;
    // Clearing the record makes the first entry belong to this round's save.
    CepRoteiro::pedidos.clear();
    Abre(1, false);
    Edita();
    C("CEP").SetAsString("79800-000");
    f->B_Grava->Click();
    messages->VerifyDone();
    EXPECT_EQ(f->GetModalResult(), c.resultado);
    ASSERT_FALSE(CepRoteiro::pedidos.empty());
    EXPECT_EQ(CepRoteiro::pedidos.front(), "79800-000");
    // The commit runs after refused saves too. If a refused save had written the new code, it
    // would now be permanent and the next check would find it.
    if (module_.Database1.InTransaction()) module_.Database1.Commit();
    EXPECT_EQ(Valor("SELECT CEP FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = 1"), c.gravado);
    // The successful first round left 79800-000 behind; going back to 79002-000 lets the refused
    // rounds show that nothing changed.
    Sql("UPDATE TALVO_VEN.ENTIDADE SET CEP = '79002-000' WHERE ID_ENTIDADE = 1");
    ui::Free(f);
    f = nullptr;
  }
}

// Leaving the code and the address search fill the address from the service; an unknown code and
// a failed call stop with their message; an address already typed is replaced only on Yes.
TEST_F(DetalheCepServico, TheCodesExitAndTheSearchFillTheAddressFromTheService) {
  Abre(1, false);
  Edita();
  C("CEP").SetAsString("79800-000");
  // With the street empty, leaving the code fills the address without a question. Once a street
  // has been typed, the same exit has to ask first.
  C("ENDERECO").Clear();
  f->dbeCEPExit(f->dbeCEP);
  EXPECT_EQ(Endereco(), "79800-000|Rua Marcelino Pires|Jardim Caramuru|Dourados/MS");

  C("ENDERECO").SetAsString("Rua Digitada");
  messages->ExpectDlg("Atualizar o campos?\nEndereço: Rua Marcelino Pires\nBairro: Jardim Caramuru\nCidade: Dourados-MS",
                      ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  f->dbeCEPExit(f->dbeCEP);
  EXPECT_EQ(C("ENDERECO").AsString(), "Rua Digitada");

  const struct {
    int resposta;
    const char* mensagem;
  } falhas[] = {{-1, "CEP não encontrado!"}, {9, "Falha na Comunicação!"}};
  // The scripted search passes -1 and 9 on through the same lookup, so the code's exit and the
  // search button must both stop with the same message. It is queued once for each.
  for (const auto& c : falhas) {
    SCOPED_TRACE(c.resposta);
    CepRoteiro::resposta = c.resposta;
    Espera(c.mensagem);
    EXPECT_THROW(f->dbeCEPExit(f->dbeCEP), ui::EAbort);
    Espera(c.mensagem);
    EXPECT_THROW(f->sbPesquisaCEPClick(f->sbPesquisaCEP), ui::EAbort);
    messages->VerifyDone();
    EXPECT_EQ(C("ENDERECO").AsString(), "Rua Digitada");
  }

  // The search closed without a choice changes nothing; a choice takes the chosen code's address.
  CepRoteiro::resposta = -2;
  // Nothing is queued and no exception is expected, so closing the search has to pass without a
  // message.
  f->sbPesquisaCEPClick(f->sbPesquisaCEP);
  EXPECT_EQ(C("ENDERECO").AsString(), "Rua Digitada");
  CepRoteiro::resposta = 0;
  CepRoteiro::dados = {1, "5002704", "79002-000", "Rua 14 de Julho", "MS", "Campo Grande", "Centro"};
  // The code is set to a different one first, so the final 79002-000 can only have come from the
  // search.
  C("CEP").SetAsString("79800-000");
  // the focus leaving the code asks the service again, over the address the search just wrote
  messages->ExpectDlg("Atualizar o campos?\nEndereço: Rua 14 de Julho\nBairro: Centro\nCidade: Campo Grande-MS",
                      ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  f->sbPesquisaCEPClick(f->sbPesquisaCEP);
  EXPECT_EQ(Endereco(), "79002-000|Rua 14 de Julho|Centro|Campo Grande/MS");
  messages->VerifyDone();
}
