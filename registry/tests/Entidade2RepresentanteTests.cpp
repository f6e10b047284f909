// The sales-agent role form: its row (code, defaults, save checks, the
// commission-type stamp), closing with its checks, read-only openings, the
// surcharge right, the commission tab and payment criteria, the clients tab
// with its bulk add, the team and substitutes, and review pictures.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_TALVO_Checks.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "registry/ServicosRegistro.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/U_CriterioPagamentoComissao.h"
#include "registry/roles/U_Entidade2_Representante.h"
#include "registry/roles/U_Entidade2_RepresentanteCateg.h"
#include "registry/roles/U_Entidade2_Representante_Adiciona_Cliente.h"
#include "registry/roles/U_Entidade2_Representante_Detalhe_Especie_Cobranca.h"
#include "registry/roles/U_Entidade2_Representante_Detalhe_Linha.h"
#include "registry/roles/U_Entidade2_Representante_Detalhe_Regiao.h"
#include "registry/roles/U_Entidade2_Representante_Detalhe_Suplente.h"
#include "registry/tests/RegistryFixture.h"

namespace {

// Tests of the agent form share this fixture. d is the entity detail that holds the transaction, r
// the agent form opened over it. Digita plays the clerk at an edit, Responde answers a lookup in
// advance, and Conta and Valor then read the tables to see what was really written.
class Agente : public RegistryTest {
protected:
  // The base class comes first, since it provides app and the database used below. The lookups are
  // replaced next, then the tables are filled, and the two entities are created last.
  void SetUp() override {
    RegistryTest::SetUp();
    // The lookups are global pointers used from outside this fixture too, so the previous ones are
    // kept and put back in TearDown.
    pesquisa2_ = F_PesquisaGlobal2;
    pesquisa5_ = F_PesquisaGlobal5;
    pesquisa_ = F_PesquisaGlobal;
    F_PesquisaGlobal = app->CreateForm<TF_PesquisaGlobal>();
    F_PesquisaGlobal2 = app->CreateForm<TF_PesquisaGlobal2>();
    F_PesquisaGlobal5 = app->CreateForm<TF_PesquisaGlobal5>();
    // Base data the tests count on. The current company is 1, with both sales parameters at 0, so
    // the closing checks are off until a test turns them on. Commission type 1 has composition S
    // and type 2 has M. Account 2 is a child of account 1, and account 3 is inactive. Region 10
    // lies in sector 1, regions 11 and 12 in sector 2.
    const char* sql[] = {
        "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (1, 'FRIGORIFICO', 'AGRI')",
        "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (2, 'CURTUME', 'FRIG')",
        "BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;",
        "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, REGIAO_VENDA_AGENTE, AGRUPAMENTO_AGENTE) VALUES (1, 0, 0)",
        "INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO, COMISSAO_FIXA, COMISSAO_VARIAVEL,"
        " FATURAMENTO, LIQUIDACAO) VALUES (1, 'PADRAO', 'S', 60, 40, 50, 50)",
        "INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (2, 'MARGEM', 'M')",
        "INSERT INTO TALVO_FIN.TIPO_COMISSAO_VARIAVEL (ID_TIPO_COMISSAO_VARIAVEL, ID_TIPO_COMISSAO, TIPO, DESCRICAO,"
        " FAIXA_INICIAL, FAIXA_FINAL, PREMIO) VALUES (1, 1, 'META', 'ATE A META', 0, 100, 1)",
        "INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA) VALUES (1, '3100', 'COMISSOES', 1)",
        "INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_CONTA_PAI)"
        " VALUES (2, '3101', 'COMISSOES A PAGAR', 1, 1)",
        "INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA) VALUES (3, '3900', 'ANTIGA', 0)",
        "INSERT INTO TALVO_FIN.SETOR_VENDA (SEQUENCIAL_SETOR_VENDA, NOME) VALUES (1, 'NORTE')",
        "INSERT INTO TALVO_FIN.SETOR_VENDA (SEQUENCIAL_SETOR_VENDA, NOME) VALUES (2, 'SUL')",
        "INSERT INTO TALVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME, SEQUENCIAL_SETOR_VENDA) VALUES (10, 'CAPITAL', 1)",
        "INSERT INTO TALVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME, SEQUENCIAL_SETOR_VENDA) VALUES (11, 'INTERIOR', 2)",
        "INSERT INTO TALVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME, SEQUENCIAL_SETOR_VENDA) VALUES (12, 'FRONTEIRA', 2)",
        "INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DM', 'DUPLICATA')"};
    // Run in the order written: companies before the call that selects one, sectors before their
    // regions, the parent account before its child.
    for (const char* s : sql) Sql(s);
    // Entity 20 is the agent of nearly all tests. The final 0 on entity 21 makes it inactive,
    // which the read-only test relies on.
    Entidade(20, "CARLOS VENDAS LTDA", "J", "11.222.333/0001-81");
    Entidade(21, "PAULO INATIVO", "F", "529.982.247-25", 0);
  }
  // Rolls back and frees the forms while the replaced lookups are still in place, then restores
  // the pointers, and leaves the rest to the base class.
  void TearDown() override {
    Fecha(false);
    F_PesquisaGlobal2 = pesquisa2_;
    F_PesquisaGlobal5 = pesquisa5_;
    F_PesquisaGlobal = pesquisa_;
    RegistryTest::TearDown();
  }
  // Creates the detail only when none is open, so the id is ignored on a second call without
  // Fecha. That is useful to show the agent form again inside the same transaction, once the old
  // form has been freed.
  TF_Entidade2_Representante* Abre(int id, bool somenteLeitura = false) {
    if (!d) {
      d = app->CreateForm<TF_Entidade2_Detalhe>();
      d->PreparaDetalhe(id, false);
      d->situacao = "A";
      d->DoShowing();
    }
    r = app->CreateForm<TF_Entidade2_Representante>();
    // Has to be set before the form is shown, as it decides how the controls come up.
    r->SomenteLeitura = somenteLeitura;
    r->DoShowing();
    return r;
  }
  // Frees the agent form before the detail, then commits, or rolls back when false is given. Tests
  // that reopen the form to see stored data use the default; the ones that check that nothing was
  // committed pass false.
  void Fecha(bool confirma = true) {
    if (r) ui::Free(r);
    r = nullptr;
    if (d) ui::Free(d);
    d = nullptr;
    if (module_.Database1.InTransaction()) {
      if (confirma)
        module_.Database1.Commit();
      else
        module_.Database1.Rollback();
    }
  }
  // A stored agent of the entity (its code the entity's), with a type.
  void AgenteGravado(int id, const std::string& tipo, const std::string& extra = "") {
    // Builds one INSERT whose code and entity id are the same number. extra is a single
    // COLUMN=value text cut at its first equals sign: VENDA_BALCAO=1 adds ", VENDA_BALCAO" to the
    // columns and ", 1" to the values. An empty extra adds nothing to either list.
    Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, TIPO_AGENTE,"
        " VENDA_PADRAO, RECEBE_COMISSAO_EQUIPE" + std::string(extra.empty() ? "" : ", ") + extra.substr(0, extra.find('=')) +
        ") VALUES (" + std::to_string(id) + ", " + std::to_string(id) + ", 'AGENTE " + std::to_string(id) + "', 'AG" +
        std::to_string(id) + "', '" + tipo + "', 'BA', 0" + (extra.empty() ? "" : ", " + extra.substr(extra.find('=') + 1)) +
        ")");
  }
  // Gives the new agent an entity of its own first. These entities share one document number, as
  // the tests tell them apart by id.
  void OutroAgente(int id, const std::string& tipo) {
    Entidade(id, "AGENTE " + std::to_string(id), "F", "111.444.777-35");
    AgenteGravado(id, tipo);
  }
  // Repeats what happens when a clerk types: enter, new text, modified flag, leave. The flag is
  // set after the text so that it is still on when DoExit runs the field's check. A refusal raised
  // there passes through this call, which is why some tests wrap Digita itself in EXPECT_THROW.
  static void Digita(ui::DBEdit* e, const std::string& texto) {
    e->DoEnter();
    e->SetText(texto);
    e->SetModified(true);
    e->DoExit();
  }
  // The next lookup of that kind answers with the row whose column holds the value (cancels when
  // none), giving the offered column's values.
  void Responde(const std::string& classe, const std::string& coluna, const std::string& valor,
                std::vector<std::string>* oferecidos = nullptr) {
    // Everything is captured by value because the handler runs later, when the lookup opens.
    // oferecidos is a copied pointer, so the caller's vector has to live until then. The handler
    // stays installed, and a later call for the same class replaces it.
    dialogs->On(classe, [=](ui::Form& form) {
      db::Query* q = nullptr;
      // Three lookup classes with a Query of their own; a cast that does not fit gives null and
      // leaves q to the one that does.
      if (auto* p2 = dynamic_cast<TF_PesquisaGlobal2*>(&form)) q = &p2->Query;
      if (auto* p5 = dynamic_cast<TF_PesquisaGlobal5*>(&form)) q = &p5->Query;
      if (auto* p1 = dynamic_cast<TF_PesquisaGlobal*>(&form)) q = &p1->Query;
      if (oferecidos) oferecidos->clear();
      bool achou = false;
      // Goes on to the end even after a match, so that the list of offered values is complete.
      for (q->First(); !q->Eof(); q->Next()) {
        if (oferecidos) oferecidos->push_back(q->FieldByName(coluna).AsString());
        achou = achou || q->FieldByName(coluna).AsString() == valor;
      }
      if (!achou) return static_cast<int>(ui::mrCancel);
      // The loop left the cursor past the last row. The row has to be current again before mrOk,
      // because that is the one the caller takes.
      q->Locate(coluna, db::Value(valor));
      return static_cast<int>(ui::mrOk);
    });
  }
  // Field of the agent row now in the form; needs an open r.
  db::Field& R(const char* c) { return r->qryRepresentante.FieldByName(c); }
  int64_t Agentes() { return Conta("SELECT COUNT(*) FROM TALVO_FIN.REPRESENTANTE"); }
  // Role links of the agent type, 102, for one entity. The tests expect 0 before the first save
  // and 1 after it, however often the agent is saved.
  int64_t Vinculos(int id) {
    return Conta("SELECT COUNT(*) FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = " + std::to_string(id) +
                 " AND ID_TIPO_ENTIDADE = 102");
  }

  TF_Entidade2_Detalhe* d = nullptr;
  TF_Entidade2_Representante* r = nullptr;

private:
  TF_PesquisaGlobal2* pesquisa2_ = nullptr;
  TF_PesquisaGlobal5* pesquisa5_ = nullptr;
  TF_PesquisaGlobal* pesquisa_ = nullptr;
};

}  // namespace

// --- the agent row -------------------------------------------------------------------------------------

TEST_F(Agente, ANewRoleClosedUntouchedWritesNothingAndNoDiscardsAChange) {
  // Showing the form for an entity without an agent does not start a row: the query is empty and
  // "Grava" is off, so closing has nothing to ask and writes neither agent nor link.
  Abre(20);
  EXPECT_TRUE(r->qryRepresentante.IsEmpty());
  EXPECT_FALSE(r->B_Grava->Enabled());
  EXPECT_TRUE(r->CloseModal());
  EXPECT_EQ(Agentes(), 0);
  EXPECT_EQ(Vinculos(20), 0);
  // Only the agent form is freed. The detail stays open, and the next Abre reuses it.
  ui::Free(r);
  r = nullptr;
  // A change asks; Cancel keeps it, No drops it.
  Abre(20);
  // The first change is what begins the new row, and the defaults come in with it.
  r->cbCampanha->SetChecked(true);
  ASSERT_EQ(r->qryRepresentante.State(), db::DataSetState::Insert);
  // Three defaults read as one text: type "R", sale base "BA" and supervisor base "C" make "RBAC".
  EXPECT_EQ(R("TIPO_AGENTE").AsString() + R("VENDA_PADRAO").AsString() + R("BASE_COMISSAO_SUPERVISOR").AsString(), "RBAC");
  EXPECT_EQ(R("PERCENTUAL_LIMITE_PEDIDO").AsInteger(), 20);
  // The sum is 2 when the automatic block and the credit limit check both start at 1.
  EXPECT_EQ(R("BLOQUEIO_AUTOMATICO").AsInteger() + R("VERIFICA_LIMITE_CREDITO").AsInteger(), 2);
  EXPECT_TRUE(r->B_Grava->Enabled());
  // Cancel has to leave the form open with the change still in the row, here the campaign flag at
  // 1. The second question is then answered with No, and the form closes without writing.
  messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDCANCEL);
  EXPECT_FALSE(r->CloseModal());
  EXPECT_EQ(R("PARTICIPA_CAMPANHA_VENDA").AsInteger(), 1);
  messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDNO);
  EXPECT_TRUE(r->CloseModal());
  EXPECT_EQ(Agentes(), 0);
}

TEST_F(Agente, TheSaveTakesTheEntityCodeAndDataAndStampsOnlyAChangedCommissionType) {
  // Follows one agent through three saves: a new row, a change that keeps the commission type, and
  // a change of the type. The user and date stamp must appear in the first and third and stay
  // empty in the second.
  Abre(20);
  // Leaving the edit looks the type up. The description goes into the agent row, and the type's
  // own row and its variable ranges are loaded beside it: 60 percent fixed and one range.
  Digita(r->DBEdit1, "1");
  EXPECT_EQ(R("DESCRICAO_TIPO_COMISSAO").AsString(), "PADRAO");
  EXPECT_EQ(r->Q_Tipo_Comissao.FieldByName("COMISSAO_FIXA").AsInteger(), 60);
  EXPECT_EQ(r->Q_Tipo_Comissao_Variavel.RecordCount(), 1);
  // Entering the edit is what turns the mask on, before a character is typed.
  r->dbeSenhaPocket->DoEnter();
  EXPECT_EQ(r->dbeSenhaPocket->PasswordChar(), u'*');
  Digita(r->dbeSenhaPocket, "4471");
  ASSERT_TRUE(r->GravaRepresentante());
  // The code 20 was not typed: it comes from the entity, like the name and the person kind.
  EXPECT_EQ(Valor("SELECT CODIGO_REPRESENTANTE || '/' || RAZAO_SOCIAL || '/' || TIPO_PESSOA || '/' || SENHA_POCKET"
                  " FROM TALVO_FIN.REPRESENTANTE WHERE ID_ENTIDADE = 20"),
            "20/CARLOS VENDAS LTDA/J/4471");
  EXPECT_EQ(Valor("SELECT USUARIO_ALTERA_TIPO_COMISSAO FROM TALVO_FIN.REPRESENTANTE WHERE ID_ENTIDADE = 20"), usuario_);
  EXPECT_EQ(Vinculos(20), 1);
  // The parameter log must not hold the pocket password as a plain value.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO.PARAMETRO_LOG WHERE VALOR_ATUAL = '4471'"), 0);
  // Commits, so the stamps can be cleared in the stored row and the form opened again on it.
  Fecha();
  // Shown again with type 1: a save that keeps it stamps nothing; a save with type 2 does.
  Sql("UPDATE TALVO_FIN.REPRESENTANTE SET DATA_ALTERACAO_TIPO_COMISSAO = NULL, USUARIO_ALTERA_TIPO_COMISSAO = NULL");
  Abre(20);
  // Changes a field unrelated to the commission, so that there is something to save while type 1
  // stays.
  r->cbCampanha->SetChecked(true);
  ASSERT_TRUE(r->GravaRepresentante());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.REPRESENTANTE WHERE USUARIO_ALTERA_TIPO_COMISSAO IS NOT NULL"), 0);
  // The save left the row in Browse, so it has to be put into editing before the type is typed.
  r->qryRepresentante.Edit();
  Digita(r->DBEdit1, "2");
  ASSERT_TRUE(r->GravaRepresentante());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.REPRESENTANTE WHERE USUARIO_ALTERA_TIPO_COMISSAO IS NOT NULL"
                  " AND DATA_ALTERACAO_TIPO_COMISSAO IS NOT NULL AND ID_TIPO_COMISSAO = 2"),
            1);
  // Still one role link after three saves.
  EXPECT_EQ(Vinculos(20), 1);
}

TEST_F(Agente, TheEntityCodeHeldByAnotherAgentIsKept) {
  // Entity 20 would normally give its agent the code 20, but that code belongs to the agent of
  // entity 22. The agent already stored under 5020 must go through the save with its code
  // unchanged.
  Entidade(22, "OUTRO", "F", "111.444.777-35");
  Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (20, 22, 'OUTRO')");
  Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (5020, 20, 'ANTES')");
  Abre(20);
  r->cbCampanha->SetChecked(true);
  ASSERT_TRUE(r->GravaRepresentante());
  EXPECT_EQ(Valor("SELECT CODIGO_REPRESENTANTE FROM TALVO_FIN.REPRESENTANTE WHERE ID_ENTIDADE = 20"), "5020");
}

// The account is typed by number and stored by code: 3101 is stored as 2. 3100 is refused because
// 3101 hangs under it, 3900 because it is inactive, and 7777 because it does not exist. An empty
// account is allowed and stored as null, which NVL shows as -1.
TEST_F(Agente, TheLedgerAccountMustBeActiveAndOfTheLastLevel) {
  struct Caso {
    const char* conta;
    const char* mensagem;  // empty: saved with the code
    const char* codigo;
  } casos[] = {{"3100", "A conta contábil não é do último nível !", ""},
               {"3900", "Conta Contábil informada está desativada!", ""},
               {"7777", "Conta Contábil não cadastrada!", ""},
               {"3101", "", "2"},
               {"", "", "-1"}};
  Abre(20);
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.conta);
    // A refused case leaves the row in editing and a saved one does not, so Edit is called only
    // when needed.
    if (!r->Editando()) r->qryRepresentante.Edit();
    Digita(r->DBEdit19, k.conta);
    if (*k.mensagem) {
      messages->ExpectDlg(k.mensagem, ui::mtError, ui::mbOK);
      // The message is followed by EAbort, which stops the save. The row stays open, so the clerk
      // can correct the account.
      EXPECT_THROW(r->GravaRepresentante(), ui::EAbort);
      EXPECT_TRUE(r->Editando());
    } else {
      ASSERT_TRUE(r->GravaRepresentante());
      EXPECT_EQ(Valor("SELECT NVL(CODIGO_CONTA_CONTABIL, -1) FROM TALVO_FIN.REPRESENTANTE WHERE ID_ENTIDADE = 20"), k.codigo);
    }
  }
}

// With the matching parameter on, an agent lacking a region or a grouping keeps the form open.
// Answering Yes does not get past the check, and answering No does not either, once something was
// changed.
TEST_F(Agente, TheClosingChecksFollowTheSalesParametersAlsoAfterYes) {
  const std::string regiao = "É necessário o Agente possuir um Setor/Região de Venda!!!";
  const std::string grupo = "É necessário definir o Tipo do Agente (Atacado ou Varejo)!!!";
  // The first two numbers switch the parameters on, the two flags say which links the agent has,
  // and resposta answers the question about saving. An expected message means the form must stay
  // open.
  struct Caso {
    int parametroRegiao, parametroGrupo;
    bool temRegiao, temGrupo;
    int resposta;
    std::string mensagem;  // empty: closes
  } casos[] = {
      {0, 0, false, false, ui::IDNO, ""},       {1, 0, false, false, ui::IDNO, regiao},
      {1, 0, false, false, ui::IDYES, regiao},  {1, 0, true, false, ui::IDYES, ""},
      {0, 1, false, false, ui::IDYES, grupo},   {0, 1, false, true, ui::IDNO, ""},
      {1, 1, true, true, ui::IDYES, ""},
  };
  // Stored once for all cases, so each pass opens an existing agent and differs only in parameters
  // and links.
  AgenteGravado(20, "R");
  int n = 0;
  for (const Caso& k : casos) {
    SCOPED_TRACE(++n);
    Sql("UPDATE TALVO_VEN.PARAMETROS SET REGIAO_VENDA_AGENTE = " + std::to_string(k.parametroRegiao) +
        ", AGRUPAMENTO_AGENTE = " + std::to_string(k.parametroGrupo));
    // Links of the previous pass go first: the inserts below use the fixed key 1 each time, and a
    // leftover would also meet the requirement by itself.
    Sql("DELETE FROM TALVO_FIN.REGIAO_REPRESENTANTE");
    Sql("DELETE FROM TALVO_VEN.AGRUPAMENTO_AGENTE");
    if (k.temRegiao)
      Sql("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT, SEQUENCIAL_REGIAO_VENDA,"
          " CODIGO_REPRESENTANTE) VALUES (1, 10, 20)");
    if (k.temGrupo)
      Sql("INSERT INTO TALVO_VEN.AGRUPAMENTO_AGENTE (ID_AGRUPAMENTO_AGENTE, CODIGO_REPRESENTANTE, TIPO_AGRUPAMENTO) VALUES (1, 20, 1)");
    Abre(20);
    // Flips the stored value instead of setting a fixed one, because passes answered with Yes
    // commit and the flag may already be on.
    r->cbCampanha->SetChecked(!r->cbCampanha->Checked());
    messages->ExpectBox("Deseja gravar os dados?", "Mensagem", k.resposta);
    if (!k.mensagem.empty()) messages->ExpectBox(k.mensagem, "Mensagem");
    // The form closes exactly when no rule message was expected.
    EXPECT_EQ(r->CloseModal(), k.mensagem.empty());
    Fecha(k.resposta == ui::IDYES);
  }
  // Unchanged, the sales rules are not asked; removing a region in the showing lifts them.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET REGIAO_VENDA_AGENTE = 1, AGRUPAMENTO_AGENTE = 0");
  Sql("DELETE FROM TALVO_FIN.REGIAO_REPRESENTANTE");
  Abre(20);
  // Region required, none present, and still no message, because nothing was changed in this
  // showing.
  EXPECT_TRUE(r->CloseModal());
  Fecha();
  Abre(20);
  r->cbCampanha->SetChecked(!r->cbCampanha->Checked());
  // Set by hand here; in use, the delete button of the regions sets it, as the sales regions test
  // shows. With it on, the same change that was refused above now closes.
  r->Excluiu_Regiao_Representante = true;
  messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDNO);
  EXPECT_TRUE(r->CloseModal());
}

// The radio group writes by itself, without "Grava". Index 0 is shown for an agent with no stored
// grouping, and showing it creates no row.
TEST_F(Agente, TheGroupingIsShownAsStoredAndWrittenByUpdateElseInsert) {
  AgenteGravado(20, "R");
  Abre(20);
  EXPECT_EQ(r->rgTipoAgente->ItemIndex(), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.AGRUPAMENTO_AGENTE"), 0);
  // No row exists, so this click inserts one. The next click finds it and updates it, which is why
  // the count stays at 1 while the value goes from 1 to 0.
  r->rgTipoAgente->SetItemIndex(1);
  EXPECT_EQ(Valor("SELECT TIPO_AGRUPAMENTO FROM TALVO_VEN.AGRUPAMENTO_AGENTE WHERE CODIGO_REPRESENTANTE = 20"), "1");
  r->rgTipoAgente->SetItemIndex(0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.AGRUPAMENTO_AGENTE"), 1);
  EXPECT_EQ(Valor("SELECT TIPO_AGRUPAMENTO FROM TALVO_VEN.AGRUPAMENTO_AGENTE WHERE CODIGO_REPRESENTANTE = 20"), "0");
  // The click ends its own write and leaves no transaction open for the form's save or cancel to
  // decide on.
  EXPECT_FALSE(module_.Database1.InTransaction());
}

// Two ways into the same locked form: entity 21 is inactive, and entity 20 is active but opened
// with SomenteLeitura. Both have a stored agent, so there is data to show.
TEST_F(Agente, InactiveEntityAndTheClientFormsOpeningLeaveOnlySair) {
  AgenteGravado(21, "R");
  AgenteGravado(20, "R");
  for (auto [id, somenteLeitura] : {std::pair{21, false}, std::pair{20, true}}) {
    SCOPED_TRACE(id);
    Abre(id, somenteLeitura);
    for (ui::TabSheet* aba : {r->Preferencias, r->TbsCliente, r->tsComissoes}) {
      // The locks are checked again after each page change, as the change handler works on the
      // controls of the page and could switch some back on. It is called directly, so the check
      // does not depend on the page control raising the event.
      r->PageControl1->SetActivePage(aba);
      r->PageControl1Change(r->PageControl1);
      EXPECT_TRUE(r->DBEdit1->ReadOnly());
      EXPECT_TRUE(r->dbeSenhaPocket->ReadOnly());
      EXPECT_FALSE(r->dbrgTipoAgente->Enabled());
      EXPECT_FALSE(r->rgTipoAgente->Enabled());
      EXPECT_FALSE(r->b_add_cliente->Enabled());
      EXPECT_FALSE(r->b_AdicionaCriterio->Enabled());
      EXPECT_FALSE(r->B_Grava->Enabled());
      EXPECT_TRUE(r->B_Sair->Enabled());
    }
    // A locked form has no change to ask about, so it closes at once.
    EXPECT_TRUE(r->CloseModal());
    Fecha(false);
  }
}

// The right sits in the employee record and is read when the form is shown, so each value needs a
// new opening. Without the right the accounting group is 575 wide, with it 325: it gives up 250
// when the surcharge group is visible.
TEST_F(Agente, TheSurchargeLimitIsShownOnlyWithTheRight) {
  for (int direito : {0, 1}) {
    SCOPED_TRACE(direito);
    // No WHERE: every employee gets the value, the session's user among them.
    Sql("UPDATE TALVO_RH.FUNCIONARIO SET VISUALIZA_PERC_LIMITE_PEDIDO = " + std::to_string(direito));
    Abre(20);
    EXPECT_EQ(!r->gbAcrescimo->isHidden(), direito == 1);
    EXPECT_EQ(r->gbContabilidade->width(), direito == 1 ? 325 : 575);
    Fecha(false);
  }
}

TEST_F(Agente, TheEntityDetailOpensTheAgentOnlyWithThePermission) {
  d = app->CreateForm<TF_Entidade2_Detalhe>();
  d->PreparaDetalhe(20, false);
  d->situacao = "A";
  d->DoShowing();
  // Asked twice on the same open detail. The second answer changes after the UPDATE, so the
  // permission is read again at the call and not remembered from the opening.
  EXPECT_TRUE(d->Verifica_Permissao_Manutencao_Agente());
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_INCLUIR_AGENTE = 0");
  messages->ExpectBox(
      "Usuário sem Permissão para efetuar manutenção dos Agentes de Vendas! Verificar com o Administrador do Sistema as "
      "permissões no cadastro de Funcionário!",
      "Atenção");
  EXPECT_FALSE(d->Verifica_Permissao_Manutencao_Agente());
}

// --- commission ------------------------------------------------------------------------------------------

TEST_F(Agente, AnUnknownCommissionTypeIsRefusedWhenLeft) {
  // Starts from a valid type to show that the refusal also clears what was there: after 99 the
  // field is null and not back at 1. The row can then be saved without a type, shown as -1 by NVL.
  Abre(20);
  Digita(r->DBEdit1, "1");
  messages->ExpectDlg("Tipo de Comissão não Cadastrado !", ui::mtError, ui::mbOK);
  // The message and the abort come from leaving the edit, before a save is tried.
  EXPECT_THROW(Digita(r->DBEdit1, "99"), ui::EAbort);
  EXPECT_TRUE(R("ID_TIPO_COMISSAO").IsNull());
  ASSERT_TRUE(r->GravaRepresentante());
  EXPECT_EQ(Valor("SELECT NVL(ID_TIPO_COMISSAO, -1) FROM TALVO_FIN.REPRESENTANTE"), "-1");
}

TEST_F(Agente, TheTeamCommissionRulesOfTheAgentType) {
  // Type G may receive team commission, which makes the group visible and its type edit usable
  // once the flag is on.
  AgenteGravado(20, "G");
  Sql("UPDATE TALVO_FIN.REPRESENTANTE SET RECEBE_COMISSAO_EQUIPE = 1, ID_TIPO_COMISSAO_EQUIPE = 1");
  Abre(20);
  EXPECT_FALSE(r->gbComissaoEquipe->isHidden());
  EXPECT_TRUE(r->DBEdit7->Enabled());
  // "Vendedor" is refused while the team commission is on.
  r->qryRepresentante.Edit();
  messages->ExpectDlg(
      "Não é Permitido alterar o Tipo do Agente quando o Parâmetro \"Recebe Comissão por Equipe\" estiver marcado. !",
      ui::mtWarning, ui::mbOK);
  r->dbrgTipoAgente->SetItemIndex(2);
  EXPECT_EQ(R("TIPO_AGENTE").AsString(), "G");
  // Unchecking clears the team type and locks its edit.
  r->adrRecebe_comissao_equipe->SetChecked(false);
  EXPECT_TRUE(R("ID_TIPO_COMISSAO_EQUIPE").IsNull());
  EXPECT_FALSE(r->DBEdit7->Enabled());
  EXPECT_FALSE(r->btnTipoComissaoEquipe->Enabled());
  // On again with a type that is no standard one: refused at the save.
  r->adrRecebe_comissao_equipe->SetChecked(true);
  // Type 2 has composition M where type 1 has S. Leaving the edit accepts it, as the type exists;
  // the rule on its composition is applied when saving.
  Digita(r->DBEdit7, "2");
  messages->ExpectDlg("O Tipo Comissão por Equipe informado não é do Tipo Método Apuração Padrão! Informe outro Tipo "
                      "Comissão que seja do Tipo Método Apuração Padrão.",
                      ui::mtWarning, ui::mbOK);
  EXPECT_THROW(r->GravaRepresentante(), ui::EAbort);
}

TEST_F(Agente, PaymentCriteriaOfACompanyMustAddUpToAHundred) {
  // Entity 30 has role 3 and is accepted as the supplier. Entity 31 exists without that role, so
  // it tests the role and not just the presence of the entity.
  Entidade(30, "FORNECEDOR COMISSAO", "J", "22.333.444/0001-81");
  Papel(30, 3);
  Entidade(31, "SEM FORNECEDOR", "F", "111.444.777-35");
  AgenteGravado(20, "R");
  Abre(20);
  // Adds one criterion through the dialog. entidade, percentual and aceito are copied into the
  // handler, and the refusal message is queued before the click that opens the dialog. aceito says
  // whether the row must end posted or still in editing.
  auto criterio = [&](int entidade, const char* percentual, bool aceito) {
    dialogs->On("TF_CriterioPagamentoComissao", [&, entidade, percentual, aceito](ui::Form& form) {
      auto& c = dynamic_cast<TF_CriterioPagamentoComissao&>(form);
      Digita(c.dbeEspecie, "DM");
      Digita(c.dbePercentual, percentual);
      Digita(c.dbeEntidade, std::to_string(entidade));
      Digita(c.dbeEmpresa, "1");
      // The company's name appears once its edit is left, before the save.
      EXPECT_EQ(c.dbeNomeEmpresa->Text(), "FRIGORIFICO");
      c.B_Grava->Click();
      db::Query& q = r->Q_PagamentoComissao;
      EXPECT_EQ(q.State() == db::DataSetState::Browse, aceito);
      // A refused row is cancelled together with its cached change, so the next criterion starts
      // from an empty one.
      if (q.State() == db::DataSetState::Browse) return static_cast<int>(ui::mrOk);
      q.Cancel();
      q.CancelUpdates();
      return static_cast<int>(ui::mrCancel);
    });
    if (!aceito) messages->ExpectDlg("Entidade não cadastrada como Fornecedor!", ui::mtInformation, ui::mbOK);
    r->CriterioClick(r->b_AdicionaCriterio);
  };
  criterio(31, "60", false);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CRITERIO_PAGAMENTO_COMISSAO"), 0);
  criterio(30, "60", true);
  // The label shows the total with two decimals and a comma.
  EXPECT_EQ(r->lblPercentualTotal->Caption(), "60,00");
  // Closing compares the total with 100 in both directions: 60 is too little, 60 + 50 = 110 too
  // much.
  messages->ExpectDlg("O Percentual Pagamento não pode ser menor que 100%", ui::mtInformation, ui::mbOK);
  EXPECT_FALSE(r->CloseModal());
  criterio(30, "50", true);
  messages->ExpectDlg("O Percentual Pagamento não pode ser maior que 100%", ui::mtInformation, ui::mbOK);
  EXPECT_FALSE(r->CloseModal());
  // Changes 50 to 40 in the table behind the open form. Closing now passes with 60 + 40 = 100, so
  // the total is taken from the stored rows at that moment.
  Sql("UPDATE TALVO_FIN.CRITERIO_PAGAMENTO_COMISSAO SET PERCENTUAL_PAGAMENTO = 40 WHERE PERCENTUAL_PAGAMENTO = 50");
  EXPECT_TRUE(r->CloseModal());
}

// --- clients ---------------------------------------------------------------------------------------------

namespace {
// Clients 101..106 in region 10, 107 in region 11, 108 outside the agent's regions; 103 blocked
// (its latest entry), 104 unblocked after a block; 105 linked, 106 removed.
void Clientes(db::Connection& s) {
  // The region follows from the code: up to 106 it is 10, for 107 it is 11, and for 108 it is 12,
  // which agent 20 does not have.
  for (int c = 101; c <= 108; ++c)
    s.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, SEQUENCIAL_REGIAO_VENDA, CODIGO_CIDADE) VALUES (" +
              std::to_string(c) + ", 'CLIENTE " + std::to_string(c) + "', " + (c <= 106 ? "10" : c == 107 ? "11" : "12") +
              ", 1)");
  s.Execute("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE VALUES (1, 10, 20)");
  s.Execute("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE VALUES (2, 11, 20)");
  // The entry with the higher id decides. Client 103 goes from D to B and is blocked, 104 from B
  // to D and is free. Both have a B in their history, so a test for just any block would wrongly
  // leave 104 out.
  s.Execute("INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, TIPO, CODIGO_CLIENTE) VALUES (1, 'D', 103)");
  s.Execute("INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, TIPO, CODIGO_CLIENTE) VALUES (2, 'B', 103)");
  s.Execute("INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, TIPO, CODIGO_CLIENTE) VALUES (3, 'B', 104)");
  s.Execute("INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, TIPO, CODIGO_CLIENTE) VALUES (4, 'D', 104)");
  s.Execute("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE)"
            " VALUES (TALVO_FIN.SQ_CLIENTE_REPRESENTANTE.NEXTVAL, 105, 20)");
  // A removed link keeps its row with a date and a user. That still counts as a link for the bulk
  // add, which must not bring client 106 back.
  s.Execute("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
            " DATA_EXCLUSAO, USUARIO_EXCLUSAO) VALUES (TALVO_FIN.SQ_CLIENTE_REPRESENTANTE.NEXTVAL, 106, 20, SYSDATE - 3, 'X')");
}
}  // namespace

TEST_F(Agente, TheBulkAddTakesUnblockedUnlinkedClientsOfTheAgentsRegions) {
  // Checks the selection first by calling ClientesParaAgente directly for each option, then the
  // same rules through the dialog, where the links are really written.
  AgenteGravado(20, "R");
  Clientes(*session_);
  using registro::OpcaoCliente;
  // Joins the chosen client codes with commas, in the order the service returns them; nothing
  // chosen gives an empty text.
  auto codigos = [&](OpcaoCliente o, int valor) {
    std::string s;
    for (const db::Value& v : registro::ClientesParaAgente(*session_, db::Value(20), o, db::Value(valor)))
      s += (s.empty() ? "" : ",") + v.AsString();
    return s;
  };
  // Of eight clients, 103 is blocked, 105 is linked, 106 was removed and 108 lies outside the
  // regions. That leaves 101, 102, 104 and 107.
  EXPECT_EQ(codigos(OpcaoCliente::Todos, 0), "101,102,104,107");
  EXPECT_EQ(codigos(OpcaoCliente::Regiao, 11), "107");
  // Sector 1 contains region 10, so 107, which lies in region 11 of sector 2, drops out.
  EXPECT_EQ(codigos(OpcaoCliente::Setor, 1), "101,102,104");
  // The one client chosen by hand: linked, removed or outside the regions gives nothing; a blocked one is taken.
  for (int c : {105, 106, 108}) EXPECT_EQ(codigos(OpcaoCliente::Cliente, c), "") << c;
  EXPECT_EQ(codigos(OpcaoCliente::Cliente, 102), "102");
  EXPECT_EQ(codigos(OpcaoCliente::Cliente, 103), "103");
  // Another agent's clients of this agent's regions.
  OutroAgente(40, "V");
  Sql("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE)"
      " VALUES (900, 102, 40)");
  Sql("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE)"
      " VALUES (901, 108, 40)");
  // Agent 40 has 102 and 108, and 108 lies in region 12, outside this agent's regions. Taking over
  // another agent's clients does not widen the regions.
  EXPECT_EQ(codigos(OpcaoCliente::Agente, 40), "102");

  // Through the dialog: "Todos" twice links nothing the second time.
  Abre(20);
  // The list shows active links, so it starts with 105 alone.
  EXPECT_EQ(r->Q_Cliente_Representante.RecordCount(), 1);
  int incluidos = -1;
  // Used for both clicks. The dialog opens on its "all" option, and the number of links made is
  // read before it closes.
  dialogs->On("TF_Entidade2_Representante_Adiciona_Cliente", [&](ui::Form& form) {
    auto& a = dynamic_cast<TF_Entidade2_Representante_Adiciona_Cliente&>(form);
    a.B_OKClick(a.B_OK);
    incluidos = a.Incluidos();
    return static_cast<int>(ui::mrOk);
  });
  r->b_add_cliente->Click();
  // The four clients found above; with 105 the list grows to 5.
  EXPECT_EQ(incluidos, 4);
  EXPECT_EQ(r->Q_Cliente_Representante.RecordCount(), 5);
  r->b_add_cliente->Click();
  EXPECT_EQ(incluidos, 0);
  // Five active links and the removed one of 106, after two runs.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"), 6);
  // Adding clients leaves no transaction open.
  EXPECT_FALSE(module_.Database1.InTransaction());
}

TEST_F(Agente, TheAddDialogsChecksOfItsOptions) {
  AgenteGravado(20, "R");
  Clientes(*session_);
  Abre(20);
  // Created and shown directly instead of through a handler, so that several refusals can be tried
  // on one open dialog. The test frees it at the end, while the agent form is still there.
  auto* a = app->CreateForm<TF_Entidade2_Representante_Adiciona_Cliente>();
  a->DoShowing();
  EXPECT_FALSE(a->NumEdit1->Enabled());
  // Choosing an option enables its own edit and leaves the client's edit disabled.
  a->RadioButton1->SetChecked(true);
  EXPECT_TRUE(a->NumEdit1->Enabled());
  EXPECT_FALSE(a->NumEdit4->Enabled());
  // With the edit still empty, OK reports the missing region and adds nothing.
  messages->ExpectDlg("Região de Venda não Informada!", ui::mtInformation, ui::mbOK);
  a->B_OKClick(a->B_OK);
  EXPECT_EQ(a->Incluidos(), 0);
  // Region 12 exists, but the agent does not have it. Leaving the edit refuses it and aborts.
  a->NumEdit1->SetValue(12);
  messages->ExpectDlg("Região de Venda Inválida!", ui::mtInformation, ui::mbOK);
  EXPECT_THROW(a->EditExit(a->NumEdit1), ui::EAbort);
  a->NumEdit1->SetValue(10);
  a->EditExit(a->NumEdit1);
  EXPECT_EQ(a->lb1->Caption(), "CAPITAL");
  // "Cliente": an already linked client is refused (no second link of one client and agent).
  a->RadioButton5->SetChecked(true);
  a->NumEdit4->SetValue(105);
  a->EditExit(a->NumEdit4);
  messages->ExpectDlg("Cliente já vinculado ao agente ou fora das regiões de venda do agente!", ui::mtInformation,
                      ui::mbOK);
  a->B_OKClick(a->B_OK);
  // Client 105 keeps the single link it had before.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 105"), 1);
  ui::Free(a);
}

TEST_F(Agente, RemovingAndReactivatingSelectedClientsAndTheSelection) {
  // Goes once around: mark, remove, look at the removed ones, bring them back. A removal only
  // fills the date and user columns, so the link rows stay and can be reactivated.
  AgenteGravado(20, "R");
  Clientes(*session_);
  Sql("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE)"
      " VALUES (500, 101, 20)");
  Sql("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE)"
      " VALUES (501, 102, 20)");
  Abre(20);
  db::Query& q = r->Q_Cliente_Representante;
  ASSERT_EQ(q.RecordCount(), 3);
  // Reads the selection marks as one text, one digit per row. It leaves the cursor at the end of
  // the list, so callers have to Locate before they edit.
  auto marcados = [&] {
    std::string s;
    for (q.First(); !q.Eof(); q.Next()) s += q.FieldByName("SELECAO").AsString();
    return s;
  };
  ASSERT_TRUE(q.Locate("CODIGO_CLIENTE", db::Value(105)));
  q.Edit();
  q.FieldByName("SELECAO").SetAsInteger(1);
  q.Post();
  const std::string antes = marcados();
  // Mode 2 inverts the marks, so two calls give back the first state. The text is compared with
  // itself, not with a fixed value, because the place of 105 in the list is not assumed.
  r->MarcaClientes(2);
  EXPECT_NE(marcados(), antes);
  r->MarcaClientes(2);
  EXPECT_EQ(marcados(), antes);
  // Mode 1 marks every row: three rows give "111".
  r->MarcaClientes(1);
  EXPECT_EQ(marcados(), "111");
  // Two selected are removed with the server time and the session user.
  ASSERT_TRUE(q.Locate("CODIGO_CLIENTE", db::Value(105)));
  // Client 105 is unmarked again, so the removal has to take the two marked rows and leave this
  // one.
  q.Edit();
  q.FieldByName("SELECAO").SetAsInteger(0);
  q.Post();
  messages->ExpectDlg("Todos os clientes selecionados serão excluídos. Confirma?", ui::mtConfirmation, ui::mbYesNo,
                      ui::mrYes);
  r->b_del_cliente->Click();
  EXPECT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE IN (101, 102)"
                  " AND DATA_EXCLUSAO IS NOT NULL AND USUARIO_EXCLUSAO = '" + usuario_ + "'"),
            2);
  // The removed form lists them with 106; "Ativa" brings the two back with both columns empty.
  r->rbExcluido->SetChecked(true);
  // The two just removed and 106, which was removed from the start. Adding is off in this view and
  // reactivating is on.
  EXPECT_EQ(q.RecordCount(), 3);
  EXPECT_TRUE(r->b_Ativa->Enabled());
  EXPECT_FALSE(r->b_add_cliente->Enabled());
  // Marks 101 and 102 only, so 106 must still be removed afterwards.
  for (int c : {101, 102}) {
    ASSERT_TRUE(q.Locate("CODIGO_CLIENTE", db::Value(c)));
    q.Edit();
    q.FieldByName("SELECAO").SetAsInteger(1);
    q.Post();
  }
  messages->ExpectDlg("Todos os clientes selecionados serão ativados novamente. Confirma?", ui::mtConfirmation,
                      ui::mbYesNo, ui::mrYes);
  r->b_Ativa->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE IN (101, 102)"
                  " AND DATA_EXCLUSAO IS NULL AND USUARIO_EXCLUSAO IS NULL"),
            2);
  r->rbAtivo->SetChecked(true);
  // Clients 101, 102 and 105 again.
  EXPECT_EQ(q.RecordCount(), 3);
  // With no removed link, "Ativa" is off after the radio click.
  Sql("UPDATE TALVO_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = NULL");
  r->rbExcluido->SetChecked(true);
  EXPECT_FALSE(r->b_Ativa->Enabled());
}

// --- team and substitutes ----------------------------------------------------------------------------------

TEST_F(Agente, TheManagerTeamAndSubstituteLookupsAndTheirChecks) {
  // The types decide the offers below: agent 20 is G and 41 is S, so both can manage; 42 is V; 43
  // and 44 are P, the type used for substitutes.
  AgenteGravado(20, "G");
  OutroAgente(41, "S");
  OutroAgente(42, "V");
  OutroAgente(43, "P");
  OutroAgente(44, "P");
  Abre(20);
  EXPECT_TRUE(r->TabSheet3->TabVisible());
  // The manager lookup offers supervisors and managers only; a seller typed is refused at the save.
  std::vector<std::string> oferecidos;
  // Answers with 41 and records the whole offer. Agent 20 is in it as well, since its own type
  // qualifies.
  Responde("TF_PesquisaGlobal2", "Código", "41", &oferecidos);
  r->B_gerente->Click();
  EXPECT_EQ(oferecidos, (std::vector<std::string>{"20", "41"}));
  EXPECT_EQ(r->lblGerente->Caption(), "AGENTE 41");
  // A typed code that does not qualify only empties the name shown. The refusal waits until the
  // save.
  Digita(r->dbdtCODIGO_GERENTE, "42");
  EXPECT_EQ(r->lblGerente->Caption(), "");
  messages->ExpectDlg("ATENÇÃO: O Gerente deve ser um Agente do Tipo \"Supervisor\" ou \"Gerente\"", ui::mtWarning, ui::mbOK);
  EXPECT_THROW(r->GravaRepresentante(), ui::EAbort);
  // The manager is optional; emptying it removes the refused code before the next steps.
  Digita(r->dbdtCODIGO_GERENTE, "");
  // The team lookup offers every agent not yet a member, the agent itself included (in no set order).
  const auto emOrdem = [&oferecidos] {
    std::vector<std::string> v = oferecidos;
    std::sort(v.begin(), v.end());
    return v;
  };
  Responde("TF_PesquisaGlobal2", "Código", "42", &oferecidos);
  r->b_AdicionaEquipe->Click();
  EXPECT_EQ(emOrdem(), (std::vector<std::string>{"20", "41", "42", "43", "44"}));
  // No row has this code, so the lookup is read and cancelled. It shows that 42, a member since
  // the first pass, is no longer offered.
  Responde("TF_PesquisaGlobal2", "Código", "none", &oferecidos);
  r->b_AdicionaEquipe->Click();
  EXPECT_EQ(emOrdem(), (std::vector<std::string>{"20", "41", "43", "44"}));
  EXPECT_EQ(r->Q_AgenteVendedor.RecordCount(), 1);
  // Substitutes: type "P" not yet substituting, by the word search; the period is the clerk's
  // (one reversed, one empty are both stored).
  struct Caso {
    int suplente;
    const char* inicio;
    const char* fim;
    std::vector<std::string> oferecidos;
  } casos[] = {{43, "10/01/2027", "05/01/2027", {"43", "44"}}, {44, "", "", {"44"}}};
  // The first pass makes 43 a substitute, so the second is offered only 44.
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.suplente);
    Responde("TF_PesquisaGlobal", "Código", std::to_string(k.suplente), &oferecidos);
    // Two levels: the button opens this dialog, and inside it the search button opens the lookup
    // answered above. Both handlers have to be installed before the outer click.
    dialogs->On("TF_Entidade2_Representante_Detalhe_Suplente", [&](ui::Form& form) {
      auto& s = dynamic_cast<TF_Entidade2_Representante_Detalhe_Suplente&>(form);
      s.sbSuplente->Click();
      EXPECT_EQ(s.dbeRazaoSocial->Text(), "AGENTE " + std::to_string(k.suplente));
      // The period goes straight into the fields. Neither a reversed nor an empty one stops the
      // save, as the Browse state after "Grava" confirms.
      s.dbeDataInicial->Field()->SetText(k.inicio);
      s.dbeDataFinal->Field()->SetText(k.fim);
      s.B_Grava->Click();
      EXPECT_EQ(r->Q_Suplente.State(), db::DataSetState::Browse);
      return static_cast<int>(ui::mrOk);
    });
    r->b_AdicionaSuplente->Click();
    EXPECT_EQ(oferecidos, k.oferecidos);
  }
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.SUPLENTE WHERE CODIGO_REPRESENTANTE = 20"), 2);
  // With 43 and 44 both substituting, nobody is left to offer. The new row is cancelled by hand
  // because the dialog ends without saving.
  Responde("TF_PesquisaGlobal", "Código", "none", &oferecidos);
  dialogs->On("TF_Entidade2_Representante_Detalhe_Suplente", [&](ui::Form& form) {
    dynamic_cast<TF_Entidade2_Representante_Detalhe_Suplente&>(form).sbSuplente->Click();
    r->Q_Suplente.Cancel();
    return static_cast<int>(ui::mrCancel);
  });
  r->b_AdicionaSuplente->Click();
  EXPECT_EQ(oferecidos, (std::vector<std::string>{}));
}

// --- pictures ------------------------------------------------------------------------------------------------

TEST_F(Agente, ReviewShots) {
  // Gives the agent data for the pages, so that the pictures show filled lists. One picture is
  // made per page, then one for each dialog.
  Entidade(30, "FORNECEDOR COMISSAO", "J", "22.333.444/0001-81");
  Papel(30, 3);
  AgenteGravado(20, "G");
  Sql("UPDATE TALVO_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 1, RECEBE_COMISSAO_EQUIPE = 1, ID_TIPO_COMISSAO_EQUIPE = 1,"
      " CODIGO_CONTA_CONTABIL = 2, VENDA_BALCAO = 1, VENDA_VISITA = 1, SENHA_POCKET = '4471'");
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET VISUALIZA_PERC_LIMITE_PEDIDO = 1");
  Clientes(*session_);
  OutroAgente(43, "P");
  // These inserts name no columns, so their values follow the column order of the table; a column
  // added to it means changing them too.
  Sql("INSERT INTO TALVO_FIN.SUPLENTE VALUES (1, 20, 43, TO_DATE('05/01/2027', 'DD/MM/YYYY'), TO_DATE('20/01/2027', 'DD/MM/YYYY'))");
  Sql("INSERT INTO TALVO_FIN.AGENTE_VENDEDOR VALUES (1, 20, 43)");
  Sql("INSERT INTO TALVO_FIN.CRITERIO_PAGAMENTO_COMISSAO VALUES (1, 20, 1, 100, 30, 1)");
  Sql("INSERT INTO TALVO_FIN.HIST_BLOQUEIO_REPRESENTANTE VALUES (1, 20, 'B', SYSDATE - 10, 'METAS NAO ATINGIDAS', 'GERENTE')");
  Abre(20);
  const std::pair<ui::TabSheet*, const char*> abas[] = {
      {r->tsComissoes, "Comissoes"}, {r->TbsCliente, "Clientes"}, {r->TbsHistoricoBloqueio, "HistoricoBloqueio"},
      {r->Preferencias, "Preferencias"}, {r->TabSheet3, "EquipeVendas"}, {r->TabSheet4, "Suplente"}};
  // Pending messages are processed after each page change, or the picture could show the page
  // before it was painted.
  for (auto [aba, nome] : abas) {
    r->PageControl1->SetActivePage(aba);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(r, std::string("TF_Entidade2_Representante-") + nome).empty()) << nome;
  }
  // The inner page is chosen before the outer one, so the criteria page is in front when the
  // commission page comes up.
  r->pcComissao->SetActivePage(r->tsCriterioPagamento);
  r->PageControl1->SetActivePage(r->tsComissoes);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(r, "TF_Entidade2_Representante-CriterioPagamento").empty());
  // This dialog is shown without a modal loop, so the test can fill it, draw it and free it in
  // sequence.
  auto* a = app->CreateForm<TF_Entidade2_Representante_Adiciona_Cliente>();
  a->DoShowing();
  a->RadioButton1->SetChecked(true);
  a->NumEdit1->SetValue(10);
  a->EditExit(a->NumEdit1);
  EXPECT_FALSE(ui::SaveReviewShot(a, "TF_Entidade2_Representante_Adiciona_Cliente").empty());
  ui::Free(a);
  // Draws the dialog on the stored criterion, then cancels the edit begun by the modify button,
  // leaving the row as it was.
  dialogs->On("TF_CriterioPagamentoComissao", [this](ui::Form& form) {
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_CriterioPagamentoComissao").empty());
    r->Q_PagamentoComissao.Cancel();
    return static_cast<int>(ui::mrCancel);
  });
  r->CriterioClick(r->b_ModificaCriterio);
  dialogs->On("TF_Entidade2_Representante_Detalhe_Suplente", [this](ui::Form& form) {
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Entidade2_Representante_Detalhe_Suplente").empty());
    r->Q_Suplente.Cancel();
    return static_cast<int>(ui::mrCancel);
  });
  r->b_ModificaSuplente->Click();
}

// --- scope lists -------------------------------------------------------------------------------------------

TEST_F(Agente, AddAllTakesOnlyWhatTheLookupsOfferAndNothingTheSecondTime) {
  // Two lists with different exclusions. Category 3 is inactive. Price table 2 is cancelled, while
  // table 3 has no value in CANCELADO and must count as not cancelled.
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (1, 'VENDA', 1)");
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (2, 'BONIFICACAO', 1)");
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (3, 'ANTIGA', 0)");
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CANCELADO) VALUES (1, 1, 'MS', 0)");
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CANCELADO) VALUES (2, 2, 'SP', 1)");
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO) VALUES (3, 3, 'VAREJO')");
  AgenteGravado(20, "R");
  Abre(20);
  // The category "Exclui" on an empty list says so.
  messages->ExpectBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.");
  r->b_ExcluiCategoria->Click();
  // One category through the dialog's lookup, which offers the active ones only.
  std::vector<std::string> oferecidos;
  // The answer for the inner lookup is installed while the dialog is already open, just before its
  // search button is clicked.
  dialogs->On("TF_Entidade2_RepresentanteCateg", [&](ui::Form& form) {
    auto& g = dynamic_cast<TF_Entidade2_RepresentanteCateg&>(form);
    Responde("TF_PesquisaGlobal5", "Código", "2", &oferecidos);
    g.psqCategoria->Click();
    g.B_Grava->Click();
    return static_cast<int>(ui::mrOk);
  });
  r->b_AdicionaCategoria->Click();
  EXPECT_EQ(oferecidos, (std::vector<std::string>{"1", "2"}));
  // Category 2 is linked before the first pass, so that pass has to add category 1 alone. The
  // second pass asks for confirmation again and must leave both lists as they are.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    messages->ExpectDlg("Confirma a inclusão de todas as categorias?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    r->b_TodasCategorias->Click();
    messages->ExpectDlg("Confirma a inclusão de todas as tabelas de preço?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    r->b_TodasTabelas->Click();
    // The inner SELECT sorts the rows so that the joined text can be compared: "1,2" for the
    // categories and "1,3" for the price tables.
    EXPECT_EQ(Valor("SELECT LISTAGG(TO_CHAR(SEQUENCIAL_CATEGORIA_PEDIDO), ',') FROM (SELECT SEQUENCIAL_CATEGORIA_PEDIDO"
                    " FROM TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"
                    " ORDER BY SEQUENCIAL_CATEGORIA_PEDIDO)"),
              "1,2");
    EXPECT_EQ(Valor("SELECT LISTAGG(TO_CHAR(SEQUENCIAL_TABELA_PRECO), ',') FROM (SELECT SEQUENCIAL_TABELA_PRECO"
                    " FROM TALVO_VEN.TABELA_PRECO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"
                    " ORDER BY SEQUENCIAL_TABELA_PRECO)"),
              "1,3");
  }
  EXPECT_EQ(r->Q_Tabela_Preco.RecordCount(), 2);
  // Deleting a table removes its link only.
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  r->b_ExcluiTabela->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.TABELA_PRECO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"), 1);
  // The three price tables themselves are still there.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.TABELA_PRECO"), 3);
}

// Regions are listed and written through the regions view: the dialog's lookups offer what the agent
// lacks, a region twice or outside its sector is refused, the rows join the session's transaction.
TEST_F(Agente, SalesRegionsByTheirSectorThroughTheDialogDeleteAndAddAll) {
  // Two sectors for the edges of the sector lookup: 0 must not be offered, and 3 must be, though
  // it has no regions.
  Sql("INSERT INTO TALVO_FIN.SETOR_VENDA (SEQUENCIAL_SETOR_VENDA, NOME) VALUES (0, 'GERAL')");
  Sql("INSERT INTO TALVO_FIN.SETOR_VENDA (SEQUENCIAL_SETOR_VENDA, NOME) VALUES (3, 'SEM REGIOES')");
  AgenteGravado(20, "R");
  OutroAgente(41, "V");
  // Region 11 belongs to the agent under test and region 10 to agent 41. The second link shows
  // that another agent's region does not count as taken.
  Sql("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE VALUES (900, 11, 20)");
  Sql("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE VALUES (901, 10, 41)");
  Abre(20);
  // Region codes of one agent in ascending order, joined by commas, read from the table and not
  // from the form's lists.
  auto regioes = [&](int agente) {
    return Valor("SELECT LISTAGG(TO_CHAR(SEQUENCIAL_REGIAO_VENDA), ',') FROM (SELECT SEQUENCIAL_REGIAO_VENDA"
                 " FROM TALVO_FIN.REGIAO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = " + std::to_string(agente) +
                 " ORDER BY SEQUENCIAL_REGIAO_VENDA)");
  };
  // One sector is listed, SUL, with its one linked region.
  EXPECT_EQ(r->Q_Setor.RecordCount(), 1);
  EXPECT_EQ(r->Q_Regiao_Venda.FieldByName("NOME_REGIAO").AsString(), "INTERIOR");

  // Add: sectors above 0 with a region the agent lacks or with none; the sector's regions the agent lacks.
  std::vector<std::string> setores, regioesOferecidas;
  // The four cases in order: a region the agent has, a region that belongs to another sector, no
  // region, and a free region of the right sector. Only the last one is saved, so the stored list
  // stays "11" until then.
  struct Caso {
    const char* setor;
    const char* regiao;
    const char* mensagem;  // empty: saved
  } casos[] = {{"2", "11", "Região de venda já cadastrada!"},
               {"1", "12", "Região de venda não cadastrada no setor informado!"},
               {"2", "", "Região de venda não cadastrada no setor informado!"},
               {"2", "12", ""}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.setor) + "/" + k.regiao);
    dialogs->On("TF_Entidade2_Representante_Detalhe_Regiao", [&](ui::Form& form) {
      auto& g = dynamic_cast<TF_Entidade2_Representante_Detalhe_Regiao&>(form);
      // The sector is chosen through its lookup. The region lookup is only read and cancelled, and
      // the region is then typed, so that codes the lookup does not offer can be tried as well.
      Responde("TF_PesquisaGlobal", "Código", k.setor, &setores);
      g.sbSetor->Click();
      Responde("TF_PesquisaGlobal", "Código", "none", &regioesOferecidas);
      g.sbRegiao->Click();
      Digita(g.dbeRegiao, k.regiao);
      if (*k.mensagem) {
        messages->ExpectDlg(k.mensagem, ui::mtInformation, ui::mbOK);
        // Grava is called directly so that the abort can be caught here. The new row is still in
        // Insert afterwards and has to be cancelled before the dialog ends.
        EXPECT_THROW(g.Grava(), ui::EAbort);
        EXPECT_EQ(r->Q_Regiao_Venda.State(), db::DataSetState::Insert);
        r->Q_Regiao_Venda.Cancel();
        return static_cast<int>(ui::mrCancel);
      }
      EXPECT_EQ(g.dbeNomeSetor->Text(), "SUL");
      EXPECT_EQ(g.dbeNomeRegiao->Text(), "FRONTEIRA");
      g.B_Grava->Click();
      return static_cast<int>(ui::mrOk);
    });
    r->b_AdicionaRegiao->Click();
    EXPECT_EQ(setores, (std::vector<std::string>{"1", "3", "2"}));  // NORTE, SEM REGIOES, SUL; not GERAL
    // Sector 2 offers 12, since 11 is linked already. Sector 1 offers 10, although agent 41 has
    // it.
    EXPECT_EQ(regioesOferecidas, k.setor == std::string("2") ? std::vector<std::string>{"12"}
                                                              : std::vector<std::string>{"10"});
    EXPECT_EQ(regioes(20), *k.mensagem ? "11" : "11,12");
  }
  EXPECT_EQ(r->Q_Regiao_Venda.RecordCount(), 2);
  // Adding a region does not set the flag; it stands for a deletion.
  EXPECT_FALSE(r->Excluiu_Regiao_Representante);

  // Delete the current region (FRONTEIRA, by name first): its link only, and the closing check is lifted.
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  r->b_ExcluiRegiao->Click();
  EXPECT_EQ(regioes(20), "11");
  EXPECT_TRUE(r->Excluiu_Regiao_Representante);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.REGIAO_VENDA"), 3);

  // Add all, twice: every region once, the other agent's link untouched.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    messages->ExpectDlg("Confirma a inclusão de todas as regiões de venda?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    r->b_TodasRegioes->Click();
    EXPECT_EQ(regioes(20), "10,11,12");
  }
  EXPECT_EQ(regioes(41), "10");
  // Both sectors are listed now, with NORTE first by name. The region list follows the current
  // sector, so it shows only region 10.
  EXPECT_EQ(r->Q_Setor.RecordCount(), 2);
  EXPECT_EQ(r->Q_Setor.FieldByName("NOME_SETOR").AsString(), "NORTE");
  EXPECT_EQ(r->Q_Regiao_Venda.RecordCount(), 1);
  // Nothing was committed: the entity detail's transaction held it all.
  Fecha(false);
  // The rollback takes back the added and deleted regions and leaves the link inserted before the
  // form was opened.
  EXPECT_EQ(regioes(20), "11");
}

TEST_F(Agente, RegionReviewShots) {
  // Two regions of one sector fill the lists for the picture of the page and of its dialog.
  AgenteGravado(20, "R");
  Sql("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE VALUES (900, 11, 20)");
  Sql("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE VALUES (901, 12, 20)");
  Abre(20);
  r->PageControl1->SetActivePage(r->Preferencias);
  r->PageControl2->SetActivePage(r->tsRegioes);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(r, "TF_Entidade2_Representante-Regioes").empty());
  dialogs->On("TF_Entidade2_Representante_Detalhe_Regiao", [this](ui::Form& form) {
    auto& g = dynamic_cast<TF_Entidade2_Representante_Detalhe_Regiao&>(form);
    // Sector before region, since a region is checked against the sector in the row.
    Digita(g.dbeSetor, "1");
    Digita(g.dbeRegiao, "10");
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Entidade2_Representante_Detalhe_Regiao").empty());
    r->Q_Regiao_Venda.Cancel();
    return static_cast<int>(ui::mrCancel);
  });
  r->b_AdicionaRegiao->Click();
  // The cancelled dialog wrote nothing: the two links from the start.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.REGIAO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"), 2);
}

TEST_F(Agente, PaymentConditionsOneByLookupAllOnceAndTheirInstalments) {
  // Instalments differ on purpose: condition 1 has one, condition 2 has two, and condition 3 has
  // none.
  Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO VALUES (1, '030', '30 DIAS')");
  Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO VALUES (2, '3060', '30/60 DIAS')");
  Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO VALUES (3, 'AV', 'A VISTA')");
  Sql("INSERT INTO TALVO_VEN.PARCELA_CONDICAO VALUES (1, 1, 30)");
  Sql("INSERT INTO TALVO_VEN.PARCELA_CONDICAO VALUES (2, 1, 30)");
  Sql("INSERT INTO TALVO_VEN.PARCELA_CONDICAO VALUES (2, 2, 60)");
  AgenteGravado(20, "R");
  Abre(20);
  std::vector<std::string> oferecidos;
  // The lookup finds a condition by its own code, such as 3060, and not by its key.
  Responde("TF_PesquisaGlobal5", "Código", "3060", &oferecidos);
  r->b_AdicionaCondicao->Click();
  EXPECT_EQ(oferecidos, (std::vector<std::string>{"030", "3060", "AV"}));
  EXPECT_EQ(r->Q_Condicao_Pagamento.RecordCount(), 1);
  // Two instalment rows are counted into one list row and do not show the condition twice.
  EXPECT_EQ(r->Q_Condicao_Pagamento.FieldByName("QTD_PARCELAS").AsInteger(), 2);
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    messages->ExpectDlg("Confirma a inclusão de todas as condições de pagamento?", ui::mtConfirmation, ui::mbYesNo,
                        ui::mrYes);
    r->b_TodasCondicoes->Click();
    // One condition was linked before, two are added in the first pass and none in the second.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.CONDICAO_PAGAMENTO_REPRES WHERE CODIGO_REPRESENTANTE = 20"), 3);
  }
  // One row per condition; "A VISTA" without instalments counts 1.
  std::string parcelas;
  for (r->Q_Condicao_Pagamento.First(); !r->Q_Condicao_Pagamento.Eof(); r->Q_Condicao_Pagamento.Next())
    parcelas += r->Q_Condicao_Pagamento.FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsString() + "=" +
                r->Q_Condicao_Pagamento.FieldByName("QTD_PARCELAS").AsString() + " ";
  EXPECT_EQ(parcelas, "030=1 3060=2 AV=1 ");
  // Once everything is linked the lookup opens empty.
  Responde("TF_PesquisaGlobal5", "Código", "none", &oferecidos);
  r->b_AdicionaCondicao->Click();
  EXPECT_TRUE(oferecidos.empty());
  r->Q_Condicao_Pagamento.First();
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  r->b_ExcluiCondicao->Click();
  // The link of the first condition is gone, while the three conditions themselves stay.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.CONDICAO_PAGAMENTO_REPRES WHERE CODIGO_REPRESENTANTE = 20"), 2);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.CONDICAO_PAGAMENTO"), 3);
}

// Lines through their dialog: the lookup and the typed code offer lines the agent lacks (the row being
// changed keeps its own), "Principal" unchecked is stored as null, add all gives "Não", 0 and 0 to the
// new lines only, and the current budget is the largest one.
TEST_F(Agente, LinesThroughTheDialogModifiedDeletedAndAllAtOnce) {
  // Keys 1, 2, 3 and codes 10, 20, 30 are kept different, so a mix-up between the typed code and
  // the stored key would show.
  Sql("INSERT INTO TALVO_VEN.LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO, SIGLA) VALUES (1, 10, 'BOVINOS', 'BOV')");
  Sql("INSERT INTO TALVO_VEN.LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO, SIGLA) VALUES (2, 20, 'SUINOS', 'SUI')");
  Sql("INSERT INTO TALVO_VEN.LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO, SIGLA) VALUES (3, 30, 'AVES', 'AVE')");
  // Two budgets for the same line: the list must show 250.5, the larger one, and neither their sum
  // nor two rows.
  Sql("INSERT INTO TALVO_VEN.VERBA_LINHA VALUES (1, 20, 1, 100)");
  Sql("INSERT INTO TALVO_VEN.VERBA_LINHA VALUES (2, 20, 1, 250.5)");
  AgenteGravado(20, "R");
  OutroAgente(41, "V");
  Sql("INSERT INTO TALVO_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA_REPRESENTANTE, CODIGO_REPRESENTANTE, SEQUENCIAL_LINHA)"
      " VALUES (1, 41, 1)");
  Abre(20);
  auto linhas = [&] {
    return Valor("SELECT LISTAGG(SEQUENCIAL_LINHA || ':' || NVL(TO_CHAR(PRINCIPAL), '-') || ':' || TO_CHAR(DESCONTO)"
                 " || ':' || TO_CHAR(ACRESCIMO), ' ') FROM (SELECT * FROM TALVO_VEN.LINHA_REPRESENTANTE"
                 " WHERE CODIGO_REPRESENTANTE = 20 ORDER BY SEQUENCIAL_LINHA)");
  };
  std::vector<std::string> oferecidas;
  // The third case depends on the second: code 10 is free when it is chosen in the lookup and
  // refused once the agent has it.
  struct Caso {
    const char* nome;
    const char* codigo;      // typed; empty: chosen in the lookup (10)
    const char* mensagem;    // the exit's refusal; empty: saved
  } casos[] = {{"unknown code", "99", "Linha não cadastrada ou já vinculada ao agente!"},
               {"through the lookup", "", ""},
               {"a line the agent has", "10", "Linha não cadastrada ou já vinculada ao agente!"}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    dialogs->On("TF_Entidade2_Representante_Detalhe_Linha", [&](ui::Form& form) {
      auto& g = dynamic_cast<TF_Entidade2_Representante_Detalhe_Linha&>(form);
      if (*k.codigo) {
        // Two refusals are expected one after the other. Leaving the edit reports an error and
        // clears the code; saving the row without a line then reports the same text as information
        // and aborts.
        messages->ExpectDlg(k.mensagem, ui::mtError, ui::mbOK);
        Digita(g.dbeCodigoLinha, k.codigo);
        EXPECT_EQ(g.dbeCodigoLinha->Text(), "");  // cleared with its line
        messages->ExpectDlg(k.mensagem, ui::mtInformation, ui::mbOK);
        EXPECT_THROW(g.Grava(), ui::EAbort);
        r->Q_Linha.Cancel();
        return static_cast<int>(ui::mrCancel);
      }
      Responde("TF_PesquisaGlobal5", "Código", "10", &oferecidas);
      g.sbLinha->Click();
      EXPECT_EQ(g.dbeDescricaoLinha->Text(), "BOVINOS");
      Digita(g.dbeDesconto, "5");
      Digita(g.dbeAcrescimo, "2");
      g.cbPrincipal->SetChecked(true);
      g.B_Grava->Click();
      return static_cast<int>(ui::mrOk);
    });
    r->b_AdicionaLinha->Click();
  }
  // Sorted by description, AVES, BOVINOS, SUINOS, so the codes come as 30, 10, 20.
  EXPECT_EQ(oferecidas, (std::vector<std::string>{"30", "10", "20"}));  // by description; line 1 of agent 41 too
  EXPECT_EQ(linhas(), "1:1:5:2");
  ASSERT_EQ(r->Q_Linha.RecordCount(), 1);
  EXPECT_EQ(r->Q_Linha.FieldByName("AGENTE_PRINCIPAL").AsString(), "Sim");
  EXPECT_EQ(r->Q_Linha.FieldByName("VALOR").AsFloat(), 250.5);

  // Modify: its own line typed again is kept; "Principal" unchecked is null.
  dialogs->On("TF_Entidade2_Representante_Detalhe_Linha", [&](ui::Form& form) {
    auto& g = dynamic_cast<TF_Entidade2_Representante_Detalhe_Linha&>(form);
    // The line is already linked to this agent, but by the very row being changed, so typing its
    // code again must not be refused.
    Digita(g.dbeCodigoLinha, "10");
    Digita(g.dbeDesconto, "7.5");
    g.cbPrincipal->SetChecked(false);
    g.B_Grava->Click();
    return static_cast<int>(ui::mrOk);
  });
  r->b_ModificaLinha->Click();
  // The discount moves from 5 to 7.5, the surcharge of 2 is untouched, and the principal mark is
  // null rather than 0.
  EXPECT_EQ(linhas(), "1:-:7.5:2");
  EXPECT_EQ(r->Q_Linha.FieldByName("AGENTE_PRINCIPAL").AsString(), "Não");

  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    messages->ExpectDlg("Confirma a inclusão de todas as linhas?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    r->b_TodasLinhas->Click();
    // The line that was there keeps its values; the two new ones get null, 0 and 0. The second
    // pass changes nothing.
    EXPECT_EQ(linhas(), "1:-:7.5:2 2:-:0:0 3:-:0:0");
  }
  EXPECT_EQ(r->Q_Linha.RecordCount(), 3);
  r->Q_Linha.First();  // AVES
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  r->b_ExcluiLinha->Click();
  // The first row by description was AVES, with key 3, so that is the one missing.
  EXPECT_EQ(linhas(), "1:-:7.5:2 2:-:0:0");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.LINHA_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 41"), 1);
  // Nothing was committed.
  Fecha(false);
  // Everything above was written in the transaction of the detail, so the rollback leaves the
  // agent without lines.
  EXPECT_EQ(linhas(), "");
}

// Collection species through their dialog: an unknown code and a species the agent has are refused,
// the minimum order is changed, add all gives the others a minimum order of 1.
TEST_F(Agente, CollectionSpeciesThroughTheDialogAndAllAtOnce) {
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (1, 'CO', 'BOLETO')");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (2, 'CA', 'CARTEIRA')");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (3, 'AV', 'DINHEIRO')");
  AgenteGravado(20, "R");
  Abre(20);
  // Writes each species as key:minimum order, so "2:150" is species 2 with a minimum of 150.
  auto especies = [&] {
    return Valor("SELECT LISTAGG(ID_ESPECIE_COBRANCA || ':' || TO_CHAR(PEDIDO_MINIMO), ' ') FROM (SELECT *"
                 " FROM TALVO_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = 20 ORDER BY ID_ESPECIE_COBRANCA)");
  };
  std::vector<std::string> oferecidas;
  // The two refusals come at different moments. An unknown code is reported when the edit is left
  // and again at the save, as an error both times. A species the agent already has exists as such,
  // so leaving the edit is silent, and only the save refuses it, as information.
  struct Caso {
    const char* nome;
    const char* codigo;    // empty: chosen in the lookup (2)
    const char* saida;     // the exit's error, if any
    const char* recusa;    // the save's refusal, if any
  } casos[] = {{"unknown code", "9", "Espécie Cobrança não Cadastrada !", "Espécie Cobrança não Cadastrada !"},
               {"through the lookup", "", "", ""},
               {"a species the agent has", "2", "", "Espécie pagamento já cadastrada!"}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    dialogs->On("TF_Entidade2_Representante_Detalhe_Especie_Cobranca", [&](ui::Form& form) {
      auto& g = dynamic_cast<TF_Entidade2_Representante_Detalhe_Especie_Cobranca&>(form);
      if (*k.codigo) {
        if (*k.saida) messages->ExpectDlg(k.saida, ui::mtError, ui::mbOK);
        Digita(g.dbeEspecie, k.codigo);
        messages->ExpectDlg(k.recusa, *k.saida ? ui::mtError : ui::mtInformation, ui::mbOK);
        // The save is called directly to catch its abort; the row is then cancelled, so it does
        // not reach the next case.
        EXPECT_THROW(g.Grava(), ui::EAbort);
        r->Q_Especie_Pagamento.Cancel();
        return static_cast<int>(ui::mrCancel);
      }
      Responde("TF_PesquisaGlobal5", "Código", "2", &oferecidas);
      g.sbEspecie->Click();
      EXPECT_EQ(g.dbeDescricaoEspecie->Text(), "CARTEIRA");
      Digita(g.dbePedidoMinimo, "150");
      g.B_Grava->Click();
      return static_cast<int>(ui::mrOk);
    });
    r->b_AdicionaEspecie->Click();
  }
  EXPECT_EQ(oferecidas, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(especies(), "2:150");
  ASSERT_EQ(r->Q_Especie_Pagamento.RecordCount(), 1);
  // The list shows a text for the stored type CA and not the code.
  EXPECT_EQ(r->Q_Especie_Pagamento.FieldByName("TIPO").AsString(), "CARTEIRA");

  // Opens on the species just added and changes only the minimum order, without touching the
  // species code.
  dialogs->On("TF_Entidade2_Representante_Detalhe_Especie_Cobranca", [&](ui::Form& form) {
    auto& g = dynamic_cast<TF_Entidade2_Representante_Detalhe_Especie_Cobranca&>(form);
    Digita(g.dbePedidoMinimo, "200");
    g.B_Grava->Click();
    return static_cast<int>(ui::mrOk);
  });
  r->b_ModificaEspecie->Click();
  EXPECT_EQ(especies(), "2:200");

  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    messages->ExpectDlg("Confirma a inclusão de todas as espécies de pagamento?", ui::mtConfirmation, ui::mbYesNo,
                        ui::mrYes);
    r->b_TodasEspecies->Click();
    // Species 2 keeps its 200, and the two others come in with 1, unchanged by the second pass.
    EXPECT_EQ(especies(), "1:1 2:200 3:1");
  }
  std::string tipos;
  for (r->Q_Especie_Pagamento.First(); !r->Q_Especie_Pagamento.Eof(); r->Q_Especie_Pagamento.Next())
    tipos += r->Q_Especie_Pagamento.FieldByName("TIPO").AsString() + ";";
  // Rows are sorted by description (BOLETO, CARTEIRA, DINHEIRO), while the text shown comes from
  // the type: CO, CA and AV.
  EXPECT_EQ(tipos, "COBRANÇA;CARTEIRA;A VISTA;");
  // First by description is BOLETO, key 1, which is why 2 and 3 remain after the delete.
  r->Q_Especie_Pagamento.First();
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  r->b_ExcluiEspecie->Click();
  EXPECT_EQ(especies(), "2:200 3:1");
}

// Categories through their dialog: the code must be an active category, "Categoria Padrão" shows
// "Sim"; the dialog's save and delete commit.
TEST_F(Agente, CategoriesThroughTheDialogOnlyActiveOnesAndTheDefault) {
  // One active and one inactive category; code 9 in the cases stands for none at all.
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (1, 'VENDA', 1)");
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (3, 'ANTIGA', 0)");
  AgenteGravado(20, "R");
  Abre(20);
  std::vector<std::string> avisos;
  const auto caixa = CaixaMensagemChecagens;
  // Category warnings go through this global hook and not through the usual messages object, so
  // the test collects them itself as title and text.
  CaixaMensagemChecagens = [&](const std::string& texto, const std::string& titulo, TIconeMensagem) {
    avisos.push_back(titulo + ": " + texto);
  };
  // Puts the hook back on every way out, a failed ASSERT included. It is declared after avisos and
  // so destroyed before it, which means the hook never points at a vector that is gone.
  struct Restaura {
    decltype(CaixaMensagemChecagens) caixa;
    ~Restaura() { CaixaMensagemChecagens = caixa; }
  } restaura{caixa};
  struct Caso {
    const char* codigo;
    const char* mensagem;  // empty: saved
  } casos[] = {{"9", "Categoria não cadastrada!"}, {"3", "Atenção! Esta categoria está desativada!"}, {"1", ""}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.codigo);
    dialogs->On("TF_Entidade2_RepresentanteCateg", [&](ui::Form& form) {
      auto& g = dynamic_cast<TF_Entidade2_RepresentanteCateg&>(form);
      Digita(g.dbSequencialCateg, k.codigo);
      g.cbPadrao->SetChecked(true);
      if (*k.mensagem) {
        // The inactive category is treated like a missing one here: its description is not shown
        // either.
        EXPECT_EQ(g.dbeDescricaoCategoria->Text(), "");
        // Leaving the edit may already have warned. Clearing the list makes the check below count
        // only what the save reports.
        avisos.clear();
        EXPECT_THROW(g.Grava(), ui::EAbort);
        EXPECT_EQ(avisos, std::vector<std::string>{std::string("Atenção: ") + k.mensagem});
        r->Q_Categoria_Pedido.Cancel();
        return static_cast<int>(ui::mrCancel);
      }
      EXPECT_EQ(g.dbeDescricaoCategoria->Text(), "VENDA");
      g.B_Grava->Click();
      return static_cast<int>(ui::mrOk);
    });
    r->b_AdicionaCategoria->Click();
  }
  ASSERT_EQ(r->Q_Categoria_Pedido.RecordCount(), 1);
  EXPECT_EQ(r->Q_Categoria_Pedido.FieldByName("DESCRICAO_DEFAULT").AsString(), "Sim");
  // The dialog's save ended its own transaction, so the category does not wait for the agent form.
  EXPECT_FALSE(module_.Database1.InTransaction());
  // DEFAULT is a reserved word in Oracle, so the column name has to be quoted. "1:1" is category 1
  // with the default mark on.
  EXPECT_EQ(Valor("SELECT SEQUENCIAL_CATEGORIA_PEDIDO || ':' || \"DEFAULT\" FROM TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE"
                  " WHERE CODIGO_REPRESENTANTE = 20"),
            "1:1");
  dialogs->On("TF_Entidade2_RepresentanteCateg", [&](ui::Form& form) {
    auto& g = dynamic_cast<TF_Entidade2_RepresentanteCateg&>(form);
    g.cbPadrao->SetChecked(false);
    g.B_Grava->Click();
    return static_cast<int>(ui::mrOk);
  });
  r->b_ModificaCategoria->Click();
  // Without the mark the column is empty, unlike the lines list, which shows a word for no.
  EXPECT_EQ(r->Q_Categoria_Pedido.FieldByName("DESCRICAO_DEFAULT").AsString(), "");
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  r->b_ExcluiCategoria->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE"), 0);
  EXPECT_FALSE(module_.Database1.InTransaction());
}

// The order numbering: one row, added while there is none, written when its field is left, deleted.
TEST_F(Agente, TheOrderNumberingRowIsAddedWrittenAndDeletedInPlace) {
  // There is no dialog for this list: the row is typed in the page itself, and leaving an edit
  // writes it.
  AgenteGravado(20, "R");
  Abre(20);
  EXPECT_TRUE(r->b_AdicionaNumeracao->Enabled());
  r->b_AdicionaNumeracao->Click();
  EXPECT_EQ(r->Q_Numeracao_Pedidos.State(), db::DataSetState::Insert);
  Digita(r->dbeLote, "3");
  // Leaving the first edit has already stored the row, and with a row present "Adiciona" is off.
  EXPECT_FALSE(r->b_AdicionaNumeracao->Enabled());
  Digita(r->dbeValorLimite, "5000");
  Digita(r->dbeUltimoPedido, "120");
  // All three values are in the table without a click on "Grava".
  EXPECT_EQ(Valor("SELECT SEQUENCIAL_GRUPO || ':' || TO_CHAR(VALOR_LIMITE) || ':' || ULTIMO_PEDIDO"
                  " FROM TALVO_VEN.PEDIDO_CONTROLE_NUMERO WHERE CODIGO_REPRESENTANTE = 20"),
            "3:5000:120");
  r->b_AdicionaNumeracao->Click();  // disabled: still one row
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO_CONTROLE_NUMERO"), 1);
  // Shown again with its row, "Adiciona" stays off.
  Fecha(true);
  // Opened on the committed row, so the button's state comes from what is stored and not from the
  // earlier click.
  Abre(20);
  EXPECT_FALSE(r->b_AdicionaNumeracao->Enabled());
  EXPECT_EQ(r->dbeLote->Text(), "3");
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  r->b_ExcluiNumeracao->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO_CONTROLE_NUMERO"), 0);
  // Once the only row is deleted, a new one may be added again.
  EXPECT_TRUE(r->b_AdicionaNumeracao->Enabled());
}

// Quotas: their page only where the company's branch is "OUTR"; one through the lookup, all once.
TEST_F(Agente, QuotasOnlyForTheOtherBranchOneByLookupAndAllOnce) {
  // One quota by quantity without the general mark and one by value with it, so the list has
  // different texts to show.
  Sql("INSERT INTO TALVO_VEN.COTA_VENDA VALUES (1, 'Q1', 'COTA NORTE', 'QT', 0)");
  Sql("INSERT INTO TALVO_VEN.COTA_VENDA VALUES (2, 'V1', 'COTA GERAL', 'VL', 1)");
  AgenteGravado(20, "R");
  Abre(20);
  // Company 1 starts with another branch, so the page is hidden. The branch is read when the form
  // is shown, which is why the form is closed before the update and opened again after it.
  EXPECT_FALSE(r->tsCotas->TabVisible());
  Fecha(false);
  Sql("UPDATE TALVO_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 1");
  Abre(20);
  EXPECT_TRUE(r->tsCotas->TabVisible());
  // The same branch that brings in the quotas hides the team page.
  EXPECT_FALSE(r->TabSheet3->TabVisible());
  std::vector<std::string> oferecidas;
  Responde("TF_PesquisaGlobal5", "Código", "V1", &oferecidas);
  r->b_AdicionaCota->Click();
  EXPECT_EQ(oferecidas, (std::vector<std::string>{"Q1", "V1"}));
  ASSERT_EQ(r->Q_Cota.RecordCount(), 1);
  // The list turns the stored VL and 1 of quota V1 into texts.
  EXPECT_EQ(r->Q_Cota.FieldByName("DESCRICAO_ESPECIE").AsString(), "Valor Vendido");
  EXPECT_EQ(r->Q_Cota.FieldByName("DESCRICAO_VOLUME_GERAL").AsString(), "Sim");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    messages->ExpectDlg("Confirma a inclusão de todas as cotas?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    r->b_TodasCotas->Click();
    // One quota was linked before, one is added in the first pass and none in the second.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.COTA_VENDA_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"), 2);
  }
  r->Q_Cota.First();
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  r->b_ExcluiCota->Click();
  // Q1 comes first in the list and was deleted, so the link left is that of quota 2.
  EXPECT_EQ(Valor("SELECT ID_COTA_VENDA FROM TALVO_VEN.COTA_VENDA_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"), "2");
}

TEST_F(Agente, ScopeReviewShots) {
  // Set before the form opens, since the quotas page pictured below is hidden for other branches.
  Sql("UPDATE TALVO_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 1");
  Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO VALUES (1, '030', '30 DIAS')");
  Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO VALUES (2, '3060', '30/60 DIAS')");
  Sql("INSERT INTO TALVO_VEN.PARCELA_CONDICAO VALUES (2, 1, 30)");
  Sql("INSERT INTO TALVO_VEN.PARCELA_CONDICAO VALUES (2, 2, 60)");
  // The links name agent 20 before the agent itself is stored further down; what matters is that
  // all of it is in place before Abre.
  Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO_REPRES VALUES (1, 20, 1)");
  Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO_REPRES VALUES (2, 20, 2)");
  Sql("INSERT INTO TALVO_VEN.LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO, SIGLA) VALUES (1, 10, 'BOVINOS', 'BOV')");
  Sql("INSERT INTO TALVO_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA_REPRESENTANTE, CODIGO_REPRESENTANTE, SEQUENCIAL_LINHA,"
      " DESCONTO, ACRESCIMO, PRINCIPAL) VALUES (1, 20, 1, 5, 2, 1)");
  Sql("INSERT INTO TALVO_VEN.VERBA_LINHA VALUES (1, 20, 1, 1500)");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (1, 'CO', 'BOLETO')");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_REPRES VALUES (1, 20, 1, 300)");
  Sql("INSERT INTO TALVO_VEN.COTA_VENDA VALUES (1, 'Q1', 'COTA NORTE', 'QT', 0)");
  Sql("INSERT INTO TALVO_VEN.COTA_VENDA_REPRESENTANTE VALUES (1, 20, 1)");
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (1, 'VENDA', 1)");
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE VALUES (1, 20, 1, 1)");
  Sql("INSERT INTO TALVO_VEN.PEDIDO_CONTROLE_NUMERO VALUES (1, 20, 3, 5000, 120)");
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO) VALUES (1, 501, 'ATACADO MS')");
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE VALUES (1, 1, 20)");
  AgenteGravado(20, "R");
  Abre(20);
  r->PageControl1->SetActivePage(r->Preferencias);
  const std::pair<ui::GridTableView*, const char*> paginas[] = {
      {r->DBGrid7, "Linhas"}, {r->DBGrid9, "Tabelas"}, {r->DBGrid10, "Condicoes"}, {r->DBGrid13, "Especies"}, {r->DBGrid4, "Cotas"}};
  for (auto [grade, nome] : paginas) {
    // The page is found from its grid, so the list above needs only grids. This works as long as
    // each grid sits directly on its page: with another widget between them the cast would give
    // null.
    r->PageControl2->SetActivePage(dynamic_cast<ui::TabSheet*>(grade->parentWidget()));
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(r, std::string("TF_Entidade2_Representante-") + nome).empty()) << nome;
  }
  // Installs a handler that draws the dialog and then cancels the edit the modify button began.
  // The name serves both as dialog class and as picture name. The handler keeps the pointer and
  // the query reference after this lambda returns; both stay valid, as the names are literals and
  // the queries belong to the open form.
  auto foto = [this](const char* classe, db::Query& lista) {
    dialogs->On(classe, [&lista, classe](ui::Form& form) {
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&form, classe).empty());
      lista.Cancel();
      return static_cast<int>(ui::mrCancel);
    });
  };
  foto("TF_Entidade2_Representante_Detalhe_Linha", r->Q_Linha);
  r->b_ModificaLinha->Click();
  foto("TF_Entidade2_Representante_Detalhe_Especie_Cobranca", r->Q_Especie_Pagamento);
  r->b_ModificaEspecie->Click();
  foto("TF_Entidade2_RepresentanteCateg", r->Q_Categoria_Pedido);
  r->b_ModificaCategoria->Click();
}
