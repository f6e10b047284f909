// The registry list: role and active filters, the bound text search, the
// title sort, deletion and the review picture.
#include <QRadioButton>

#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "registry/U_Entidade2.h"
#include "registry/tests/RegistryFixture.h"

namespace {

// Runs the registry list form against rows in the test database and judges it by the entity codes
// its query holds afterwards. SetUp stores the entities before it creates and shows the form, so
// the first listing already includes them. The tests then set the controls, trigger a search, sort
// or deletion, and read the outcome through Codigos, a count or the query's own SQL text. Dialog
// answers are registered before the click that needs them, and TearDown frees the form before the
// base fixture goes down.
class Lista : public RegistryTest {
protected:
  void SetUp() override {
    RegistryTest::SetUp();
    Entidade(1, "SUPERMERCADO BOA COMPRA LTDA", "J", "22.333.444/0001-81");
    // The second argument is a role code, not a box index: box 1 finds role 1, box 2 finds role 3
    // and box 3 finds role 7.
    Papel(1, 1);
    Entidade(2, "FRIGOBRAS 100% CARNES", "J", "33.444.555/0001-81");
    Papel(2, 3);
    Entidade(3, "ACOUGUE D'OESTE", "J", "44.555.666/0001-81");  // no role
    Entidade(4, "JOAO DA SILVA", "F", "529.982.247-25");
    Papel(4, 7);
    // The trailing 0 makes this entity inactive, so it appears only when the "Inativas" item is
    // chosen.
    Entidade(5, "ANTIGO CLIENTE LTDA", "J", "55.666.777/0001-81", 0);
    Papel(5, 1);
    f = app->CreateForm<TF_Entidade2>();
    f->DoShowing();
  }
  void TearDown() override {
    ui::Free(f);
    RegistryTest::TearDown();
  }
  // Walks the query from its first row and leaves the cursor at the end, so locate again before
  // acting on a row. The codes are sorted, so a comparison says nothing about the order on screen.
  std::vector<int> Codigos() {
    std::vector<int> r;
    auto& q = f->qryEntidades;
    for (q.First(); !q.Eof(); q.Next()) r.push_back(static_cast<int>(q.FieldByName("CODIGO_ENTIDADE").AsInteger()));
    std::sort(r.begin(), r.end());
    return r;
  }
  TF_Entidade2* f = nullptr;
};

}  // namespace

TEST_F(Lista, RoleAndActiveFilters) {
  struct Caso {
    const char* nome;
    std::vector<int> caixas;  // ticked role boxes (0-based, parameter order)
    int ativas;               // 0 Ativas, 1 Inativas
    std::vector<int> esperado;
    bool todas;
  } casos[] = {
      {"Todas", {}, 0, {1, 2, 3, 4}, true},
      // A role box lists that role's entities only; one without any role is listed under "Todas".
      {"Cliente alone", {1}, 0, {1}, false},
      {"Cliente and Fornecedor", {1, 2}, 0, {1, 2}, false},
      {"Funcionário", {3}, 0, {4}, false},
      {"Inativas, Cliente", {1}, 1, {5}, false},
  };
  for (const auto& c : casos) {
    // The same form serves each case, so the boxes of the case before must be cleared first.
    for (int i = 0; i < 9; ++i) f->Caixa(i)->SetChecked(false);
    for (int i : c.caixas) f->Caixa(i)->SetChecked(true);
    f->cxRGAtivas->SetItemIndex(c.ativas);
    f->Atualiza_Grid();
    EXPECT_EQ(Codigos(), c.esperado) << c.nome;
    EXPECT_EQ(f->ckTodas->Checked(), c.todas) << c.nome;
  }
  // Unticking the last role box ticks "Todas" again.
  f->cxRGAtivas->SetItemIndex(0);
  f->CheckBox2->SetChecked(true);
  f->Atualiza_Grid();
  EXPECT_FALSE(f->ckTodas->Checked());
  f->CheckBox2->SetChecked(false);
  // Atualiza_Grid is not called after this untick, so the full list has to come back through the
  // click handling itself.
  f->TipoClick(f->CheckBox2);
  EXPECT_TRUE(f->ckTodas->Checked());
  EXPECT_EQ(Codigos(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Lista, SearchTextIsBoundAndFoundLiterally) {
  struct Caso {
    const char* campo;
    const char* operador;
    const char* texto;
    int caixa;  // 0 upper, 1 lower, 2 as typed
    std::vector<int> esperado;
  } casos[] = {
      {"Razão Social", "Contendo", "d'oeste", 0, {3}},
      {"Razão Social", "Contendo", "100%", 0, {2}},
      {"Razão Social", "Contendo", "%", 0, {2}},  // only the name holding a "%" itself
      {"Razão Social", "Iniciado", "super", 0, {1}},
      {"Razão Social", "Finalizado", "ltda", 0, {1}},
      {"Razão Social", "Contendo", "x' OR '1'='1", 0, {}},
      {"CPF / CNPJ", "=", "529.982.247-25", 2, {4}},
      {"Código", ">=", "3", 2, {3, 4}},
      {"Código", ">=", "3", 0, {3, 4}},  // a number has no case
  };
  for (const auto& c : casos) {
    // The active filter still applies to a search: "ltda" at the end matches entities 1 and 5, but
    // 5 is inactive, so only 1 is expected.
    f->ComboBox1->SetText(c.campo);
    f->ComboBox2->SetText(c.operador);
    f->Word_Search->SetText(c.texto);
    f->rgCaixa->SetItemIndex(c.caixa);
    f->B_Pesquisa->Click();
    EXPECT_EQ(Codigos(), c.esperado) << c.campo << " " << c.operador << " " << c.texto;
  }
  // An empty text reapplies the filters only and drops a title sort.
  f->ListaEntidadesTitleClick(f->ListaEntidades->Column(1));
  EXPECT_NE(f->qryEntidades.SQL().Text().find("ORDER BY \"NOME\""), std::string::npos);
  // The order has to be read from the query, because Codigos sorts. ACOUGUE D'OESTE comes first by
  // name, hence code 3.
  f->qryEntidades.First();
  EXPECT_EQ(f->qryEntidades.FieldByName("CODIGO_ENTIDADE").AsInteger(), 3);
  f->Word_Search->SetText("");
  f->B_Pesquisa->Click();
  // The search includes the opening quote, so it matches only a sort on a quoted column, as the
  // title click writes it.
  EXPECT_EQ(f->qryEntidades.SQL().Text().find("ORDER BY \""), std::string::npos);
  EXPECT_EQ(Codigos(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Lista, HiddenRolesCloseUpAndThePreRegistrationButtonFollowsTheRight) {
  // Both updates must precede the creation of the second form; the one from SetUp keeps what it
  // read earlier.
  Sql("UPDATE TALVO_VEN.TIPO_ENTIDADE SET ATIVADO = 0 WHERE CODIGO_TIPO_ENTIDADE IN (6, 9)");
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_EFETIVAR_PRE_CAD_ENTID = 0");
  auto* g = app->CreateForm<TF_Entidade2>();
  g->DoShowing();
  EXPECT_FALSE(g->CheckBox1->Visible()) << "Assessor Pecuário";
  EXPECT_FALSE(g->CheckBox8->Visible()) << "Cooperado";
  EXPECT_EQ(g->CheckBox2->Left(), 76) << "Cliente moves into the first place";
  for (int i = 2; i < 9; ++i)
    if (g->Caixa(i)->Visible() && i != 7) {
      // Hidden boxes leave no gap, so the left neighbour is the nearest visible one. With Cliente
      // at 76 and, say, 60 wide, the next box starts at 140.
      int anterior = i - 1;
      while (!g->Caixa(anterior)->Visible()) --anterior;
      EXPECT_EQ(g->Caixa(i)->Left(), g->Caixa(anterior)->Left() + g->Caixa(anterior)->Width() + 4) << i;
  EXPECT_EQ(g->Caixa(2)->Left(), g->CheckBox2->Left() + g->CheckBox2->Width() + 4) << "Fornecedor right after Cliente";
    }
  EXPECT_FALSE(g->B_PreCadastro->Visible());
  EXPECT_TRUE(f->B_PreCadastro->Visible()) << "the first screen was opened with the right";
  ui::Free(g);
}

TEST_F(Lista, DeleteAsksAndExplainsARefusal) {
  // The deletion acts on the current row, so the cursor is placed first.
  f->qryEntidades.Locate("CODIGO_ENTIDADE", db::Value(3));
  messages->ExpectBox("Deseja excluir a entidade \"ACOUGUE D'OESTE\" (código 3)?", "Mensagem", ui::IDYES);
  f->B_Exclui->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = 3"), 0);
  EXPECT_EQ(Codigos(), (std::vector<int>{1, 2, 4}));

  // A row elsewhere that refers to the entity.
  Sql("CREATE TABLE TALVO_VEN.ENTIDADE_REFERIDA (ID_ENTIDADE NUMBER(10) REFERENCES TALVO_VEN.ENTIDADE (ID_ENTIDADE))");
  // This reference blocks the deletion of entity 1: the user confirms, the database refuses, and a
  // second box explains it while the row stays.
  Sql("INSERT INTO TALVO_VEN.ENTIDADE_REFERIDA (ID_ENTIDADE) VALUES (1)");
  f->qryEntidades.Locate("CODIGO_ENTIDADE", db::Value(1));
  messages->ExpectBox("Deseja excluir a entidade \"SUPERMERCADO BOA COMPRA LTDA\" (código 1)?", "Mensagem", ui::IDYES);
  messages->ExpectBox("A entidade \"SUPERMERCADO BOA COMPRA LTDA\" não pode ser excluída porque está relacionada a outras "
                      "informações no sistema.",
                      "Mensagem");
  f->B_Exclui->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = 1"), 1);
}

TEST_F(Lista, PreRegistrationButtonOpensTheQueue) {
  // The dialog is answered with cancel, so the test checks only that it opened once.
  dialogs->On("TF_ConsultaPreCadastroEntidade", [](ui::Form&) { return ui::mrCancel; });
  f->B_PreCadastro->Click();
  EXPECT_EQ(dialogs->Count("TF_ConsultaPreCadastroEntidade"), 1);
}
