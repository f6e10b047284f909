// The cooperative-member and livestock-adviser role forms: a new row's
// defaults, the member's payment form and ledger account, the save with its
// single role row inside the entity's transaction, inactive entities, and the
// review pictures of both forms.
#include <string>

#include "foundation/C_PesquisaGlobal2.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/U_Entidade2_AssessorPecuario.h"
#include "registry/roles/U_Entidade2_Cooperado.h"
#include "registry/tests/RegistryFixture.h"

namespace {

// Opens the two role forms over an entity detail, types into them as a clerk would, and compares
// the form fields with the rows left in the database. Cooperado and Assessor first build the
// detail in d when there is none, then create and show their own form. Digita replays typing into
// a control, while Vinculos counts the role links a save produced. Fecha ends a round by freeing
// the forms and closing the open transaction, so a test that moves to another entity calls it
// before opening again.
class PapelCoop : public RegistryTest {
protected:
  void SetUp() override {
    RegistryTest::SetUp();
    Entidade(10, "JOAO DA SILVA PRADO", "F", "529.982.247-25");
    Entidade(11, "COOPERATIVA AGRO SUL LTDA", "J", "11.222.333/0001-81");
    // The trailing 0 seeds this entity as inactive, which the read-only checks on entity 12 depend
    // on.
    Entidade(12, "PEDRO INATIVO", "F", "111.444.777-35", 0);
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'BANCO ITAU')");
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA) VALUES (1, '2100', 'COOPERADOS', 1)");
    // Naming account 1 as parent turns 2100 into an account with sub-accounts and leaves 2101 as
    // the leaf. The ledger test needs one of each.
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_CONTA_PAI)"
        " VALUES (2, '2101', 'COOPERADOS A PAGAR', 1, 1)");
    Sql("INSERT INTO TALVO_PEC.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO) VALUES (3, 'POR CABECA')");
    Sql("INSERT INTO TALVO_FIN.TIPO_FECHAMENTO_COMISSAO (ID_TIPO_FECHAMENTO_COMISSAO, DESCRICAO) VALUES (2, 'MENSAL')");
  }
  void TearDown() override {
    Fecha(false);
    RegistryTest::TearDown();
  }
  // situacao is set to "A", an existing entity, between PreparaDetalhe and DoShowing, so that
  // showing the form already sees it.
  void Detalhe(int id) {
    d = app->CreateForm<TF_Entidade2_Detalhe>();
    d->PreparaDetalhe(id, false);
    d->situacao = "A";
    d->DoShowing();
  }
  // The id matters only while d is null. With a detail open for entity 10, Cooperado(11) would
  // still open over 10, so call Fecha between entities. It also overwrites c without freeing the
  // form c pointed to.
  TF_Entidade2_Cooperado* Cooperado(int id) {
    if (!d) Detalhe(id);
    c = app->CreateForm<TF_Entidade2_Cooperado>();
    c->DoShowing();
    return c;
  }
  TF_Entidade2_AssessorPecuario* Assessor(int id) {
    if (!d) Detalhe(id);
    a = app->CreateForm<TF_Entidade2_AssessorPecuario>();
    a->DoShowing();
    return a;
  }
  // Frees the role forms before the detail they were opened over, then ends the transaction once
  // no form is using it. Nulling the pointers makes a second call harmless, which TearDown relies
  // on after a test has already closed its forms.
  void Fecha(bool confirma = true) {
    for (ui::Form** f : {reinterpret_cast<ui::Form**>(&c), reinterpret_cast<ui::Form**>(&a), reinterpret_cast<ui::Form**>(&d)}) {
      if (*f) ui::Free(*f);
      *f = nullptr;
    }
    if (module_.Database1.InTransaction()) {
      if (confirma)
        module_.Database1.Commit();
      else
        module_.Database1.Rollback();
    }
  }
  // Enter, text, modified mark and exit run in this order because the tests read looked-up fields,
  // such as the bank's name for 341, straight after this returns. The exit is the step that stands
  // for leaving the control.
  static void Digita(ui::DBEdit* e, const std::string& texto) {
    e->DoEnter();
    e->SetText(texto);
    e->SetModified(true);
    e->DoExit();
  }
  // Role links are stored under 100 plus the role number: 9, used for the member, counts rows of
  // type 109, and 6, used for the adviser, counts rows of type 106.
  int64_t Vinculos(int id, int tipo) {
    return Conta("SELECT COUNT(*) FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = " + std::to_string(id) +
                 " AND ID_TIPO_ENTIDADE = " + std::to_string(100 + tipo));
  }

  TF_Entidade2_Detalhe* d = nullptr;
  TF_Entidade2_Cooperado* c = nullptr;
  TF_Entidade2_AssessorPecuario* a = nullptr;
};

}  // namespace

TEST_F(PapelCoop, ANewMemberGetsItsDefaultsOnTheFirstChangeOnly) {
  for (auto [id, tipo] : {std::pair{10, "F"}, std::pair{11, "J"}}) {
    SCOPED_TRACE(id);
    Cooperado(id);
    EXPECT_TRUE(c->Q_Cooperado.IsEmpty());
    // Showing the form for an entity without a member row must not start an insert by itself. The
    // row begins with the first typed value, which is also what enables saving.
    EXPECT_EQ(c->Q_Cooperado.State(), db::DataSetState::Browse);
    EXPECT_FALSE(c->B_Grava->Enabled());
    EXPECT_FALSE(c->dbeBanco->isVisibleTo(c));
    Digita(c->dbeMatricula, "M-77");
    ASSERT_EQ(c->Q_Cooperado.State(), db::DataSetState::Insert);
    EXPECT_TRUE(c->B_Grava->Enabled());
    // Four defaults are joined into one string for a single comparison: "C", "C", "0" and the
    // person type give "CC0F" for entity 10 and "CC0J" for entity 11.
    EXPECT_EQ(c->C("FORMA_PAGAMENTO").AsString() + c->C("TIPO_CARRETO").AsString() +
                  c->C("FORNECEDOR_NAO_COOPERADO").AsString() + c->C("TIPO_PESSOA").AsString(),
              std::string("CC0") + tipo);
    EXPECT_EQ(c->C("CODIGO_COOPERADO").AsInteger(), id);
    Fecha(false);
  }
  // Closing a form nobody touched asks nothing and writes nothing.
  Cooperado(10);
  // No question is queued here, so the close has to succeed without asking whether to save.
  EXPECT_TRUE(c->CloseModal());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_COOP.COOPERADO"), 0);
}

TEST_F(PapelCoop, ThePaymentFormShowsOrHidesAndClearsTheBankData) {
  struct Caso {
    int item;
    bool banco;
  } casos[] = {{0, true}, {1, false}, {2, false}, {3, true}};
  Cooperado(10);
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.item);
    // Each round goes back to item 0 and types the bank data again. Without that, item 2 would
    // find the fields already emptied by item 1 and prove nothing. RegraFormaPagamento is called
    // explicitly, so the check does not depend on SetItemIndex triggering it.
    c->rgFormaPagamento->SetItemIndex(0);
    c->RegraFormaPagamento();
    Digita(c->dbeBanco, "341");
    Digita(c->dbeAgencia, "CENTRO");
    Digita(c->dbeCodigoAgencia, "0912");
    Digita(c->dbeConta, "12345-6");
    EXPECT_EQ(c->C("NOME_BANCO").AsString(), "BANCO ITAU");
    c->rgFormaPagamento->SetItemIndex(k.item);
    c->RegraFormaPagamento();
    EXPECT_EQ(c->dbeBanco->isVisibleTo(c), k.banco);
    EXPECT_EQ(c->dbeConta->isVisibleTo(c), k.banco);
    EXPECT_EQ(c->sbBanco->isVisibleTo(c), k.banco);
    EXPECT_EQ(c->C("CODIGO_BANCO").IsNull(), !k.banco);
    // For items 1 and 2 all three fields must be null. For items 0 and 3 this asks for less: at
    // least one of them still has to hold a value.
    EXPECT_EQ(c->C("AGENCIA").IsNull() && c->C("CODIGO_AGENCIA").IsNull() && c->C("CONTA_CORRENTE").IsNull(), !k.banco);
  }
}

TEST_F(PapelCoop, TheMemberSavesItsLedgerAccountOfTheLastLevelAndOneRoleLink) {
  Cooperado(10);
  // An account with sub-accounts is refused and the row stays in editing.
  Digita(c->dbeNumeroConta, "2100");
  EXPECT_EQ(c->C("DESCRICAO_CONTA_CONTABIL").AsString(), "COOPERADOS");
  messages->ExpectDlg("A conta contábil não é do último nível !", ui::mtError, ui::mbOK);
  EXPECT_THROW(c->GravaDados(), ui::EAbort);
  EXPECT_TRUE(c->Editando());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_COOP.COOPERADO"), 0);
  EXPECT_EQ(Vinculos(10, 9), 0);
  // The leaf account is stored by its code.
  Digita(c->dbeNumeroConta, "2101");
  ASSERT_TRUE(c->GravaDados());
  EXPECT_EQ(Valor("SELECT CODIGO_CONTA_CONTABIL FROM TALVO_COOP.COOPERADO WHERE ID_ENTIDADE = 10"), "2");
  // An unknown number stores none; a second save adds no second link.
  Digita(c->dbeNumeroConta, "9999");
  EXPECT_EQ(c->C("DESCRICAO_CONTA_CONTABIL").AsString(), "");
  ASSERT_TRUE(c->GravaDados());
  // NVL turns a null account code into -1, so "no account" can be told apart from the code 2
  // stored by the previous save.
  EXPECT_EQ(Valor("SELECT NVL(CODIGO_CONTA_CONTABIL, -1) FROM TALVO_COOP.COOPERADO WHERE ID_ENTIDADE = 10"), "-1");
  EXPECT_EQ(Vinculos(10, 9), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_COOP.COOPERADO"), 1);
}

TEST_F(PapelCoop, TheCloseQuestionSavesDropsOrStays) {
  Cooperado(10);
  Digita(c->dbeFavorecido, "JOAO");
  // Cancel keeps the form open with the typed text, so the same form can be asked again and
  // answered No. Answers are queued before CloseModal because the question comes up while it runs.
  messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDCANCEL);
  EXPECT_FALSE(c->CloseModal());
  EXPECT_EQ(c->C("FAVORECIDO").AsString(), "JOAO");
  messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDNO);
  EXPECT_TRUE(c->CloseModal());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_COOP.COOPERADO"), 0);
  // The form closed with No is still held in c; it is freed here before a new one takes its place
  // for the Yes case.
  Fecha(false);
  Cooperado(10);
  Digita(c->dbeFavorecido, "JOAO");
  messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDYES);
  EXPECT_TRUE(c->CloseModal());
  EXPECT_EQ(Valor("SELECT FAVORECIDO FROM TALVO_COOP.COOPERADO WHERE ID_ENTIDADE = 10"), "JOAO");
  EXPECT_EQ(Vinculos(10, 9), 1);
}

TEST_F(PapelCoop, AnInactiveEntityLeavesOnlySair) {
  Cooperado(12);
  EXPECT_TRUE(c->dbeMatricula->ReadOnly());
  EXPECT_FALSE(c->rgFormaPagamento->Enabled());
  EXPECT_FALSE(c->B_Grava->Enabled());
  EXPECT_TRUE(c->B_Sair->Enabled());
  Fecha(false);
  Assessor(12);
  EXPECT_TRUE(a->dbeTipoComissao->ReadOnly());
  EXPECT_FALSE(a->sbTipoComissao->Enabled());
  EXPECT_FALSE(a->B_Grava->Enabled());
  EXPECT_TRUE(a->B_Sair->Enabled());
  // The row the dialog put into editing is still offered for saving, and Yes stores it.
  messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDYES);
  EXPECT_TRUE(a->CloseModal());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_PEC.ASSESSOR_PECUARIO WHERE ID_ENTIDADE = 12"), 1);
}

TEST_F(PapelCoop, TheAdviserIsEditedAsShownAndSavedWithOneRoleLink) {
  Assessor(10);
  // Unlike the member form, the adviser form starts its insert as soon as it is shown. Saving
  // still stays disabled until something is typed.
  ASSERT_EQ(a->Q_Assessor.State(), db::DataSetState::Insert);
  EXPECT_FALSE(a->B_Grava->Enabled());
  EXPECT_TRUE(a->A("ID_TIPO_COMISSAO").IsNull());
  EXPECT_EQ(a->A("ID_ENTIDADE").AsInteger(), 10);
  // An unknown type shows no description and is stored as typed; a known one is described.
  Digita(a->dbeTipoComissao, "77");
  EXPECT_TRUE(a->B_Grava->Enabled());
  EXPECT_EQ(a->A("DESCRICAO_TIPO_COMISSAO").AsString(), "");
  Digita(a->dbeTipoFechamento, "2");
  EXPECT_EQ(a->A("DESCRICAO_TIPO_FECHAMENTO").AsString(), "MENSAL");
  a->B_Grava->Click();
  // Both codes are read back as one string. 77 has no row in TIPO_COMISSAO, where only 3 was
  // seeded, and is stored all the same.
  EXPECT_EQ(Valor("SELECT ID_TIPO_COMISSAO || '/' || ID_TIPO_FECHAMENTO_COMISSAO FROM TALVO_PEC.ASSESSOR_PECUARIO"
                  " WHERE ID_ENTIDADE = 10"),
            "77/2");
  EXPECT_EQ(Vinculos(10, 6), 1);
  // Only the adviser form is freed. The detail and its transaction stay open, so the second
  // Assessor(10) finds the row just saved; Fecha(false) would roll back whatever that save left
  // uncommitted.
  ui::Free(a);
  a = nullptr;
  // Shown again: the stored row is in editing, its description read; saved without a change, still one link.
  Assessor(10);
  EXPECT_EQ(a->Q_Assessor.State(), db::DataSetState::Edit);
  EXPECT_EQ(a->A("DESCRICAO_TIPO_FECHAMENTO").AsString(), "MENSAL");
  ASSERT_TRUE(a->GravaDados());
  EXPECT_EQ(Vinculos(10, 6), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_PEC.ASSESSOR_PECUARIO"), 1);
}

TEST_F(PapelCoop, ReviewShots) {
  Cooperado(11);
  Digita(c->dbeMatricula, "M-1203");
  c->rgFormaPagamento->SetItemIndex(0);
  c->RegraFormaPagamento();
  Digita(c->dbeBanco, "341");
  Digita(c->dbeNumeroConta, "2101");
  // The check asks for a non-empty result from the shot and does not compare the picture with an
  // earlier one.
  EXPECT_FALSE(ui::SaveReviewShot(c, "TF_Entidade2_Cooperado").empty());
  Fecha(false);
  Assessor(10);
  Digita(a->dbeTipoComissao, "3");
  Digita(a->dbeTipoFechamento, "2");
  EXPECT_FALSE(ui::SaveReviewShot(a, "TF_Entidade2_AssessorPecuario").empty());
}
