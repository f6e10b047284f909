// The invoice's cost rows on "Fin&anceiro": a new row proposes the balance, nothing left refuses a
// new one, the balance at exactly 0 releases the payable buttons from the cost-system date on; rows
// from the items are locked; the user's and the approval rights; the row save checks in both charts
// of accounts; the amount of an ICMS transfer; the fill from an apportionment table and a freight
// bill's rows from the invoices it carries.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_Nota_Entrada_Detalhe_Custo_Novo.h"

namespace nota_entrada_teste {
namespace {

using Custo = TF_Nota_Entrada_Detalhe_Custo_Novo;

// Every scenario runs on the same seeded company and on invoice 1 of value 100. A test changes the
// settings it is about, calls Abre to load them into the detail form, drives the form's handlers
// directly and then compares stored rows, displayed balance and enabled buttons. Settings have to
// be written before Abre, since the form is shown there.
class NotaEntradaCusto : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    // The cost system starts 30 days before today, so an invoice entered today falls under it and
    // the cost group is in force unless a test moves the date. Both other switches start off:
    // separate charts of accounts and no payment approval.
    Sql("UPDATE TALVO.CONFIG_TALVO SET DATA_SISTEMA_CUSTO_NE = :d, PLANO_CONTAS_UNIFICADO = 0, APROVACAO_PAGAMENTO = 0",
        {db::Param{"d", db::Value(hoje - 30), true}});
    // The group's type is what the save check looks at: a commitment of the 'R' group is refused
    // on a cost row.
    Sql("INSERT INTO TALVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Despesas', 'D'),"
        " (2, 'Receitas', 'R')");
    // Two commitments are there to be refused: 3101 belongs to the revenue group, and 4104 has no
    // account of its own number in CONTA_CONTABIL.
    Sql("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO)"
        " VALUES (4101, 'Material de consumo', 1, 1, 1), (4102, 'Fretes sobre compras', 1, 1, 1),"
        " (3101, 'Venda de subprodutos', 2, 1, 1), (4104, 'Despesa sem conta', 1, 1, 1),"
        " (4105, 'Manutenção industrial', 1, 1, 1)");
    // 41 is a synthetic account; 4101 has a cost centre and one cost object (10), 4105 two (10, 30);
    // 4102 has no cost centre.
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_CONTA_PAI,"
        " CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO, CLASSIFICACAO) VALUES"
        " (4100, '41', 'Despesas operacionais', 1, NULL, 1, 0, '4.1'),"
        " (41010, '4101', 'Material de consumo', 1, 4100, 1, 1, '4.1.01'),"
        " (41020, '4102', 'Fretes sobre compras', 1, 4100, 1, 0, '4.1.02'),"
        " (41050, '4105', 'Manutenção industrial', 1, 4100, 1, 1, '4.1.05')");
    // Cost object 20 is linked to no account on purpose: under the unified chart it is the object
    // that 4105 must refuse.
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (41010, 10),"
        " (41050, 10), (41050, 30)");
    // Object 30 is inactive but is still granted to the employee and linked to account 4105, so a
    // test can tell a refusal for inactivity from a refusal for a missing link.
    Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (10, 'Abate', 1),"
        " (20, 'Desossa', 1), (30, 'Graxaria antiga', 0)");
    // The employee is tied to the session by USERNAME, so the row has to carry UsuarioAtual(). The
    // rights start as: may change and delete cost rows, may not touch those of approved titles.
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_EXCLUIR_DISTRIB_FIN,"
        " ALTERAR_DISTRIBUICAO) VALUES (1, 1, 'Clerk', :u, 1, 0)",
        {{"u", db::Value(UsuarioAtual())}});
    Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO_FUNCIONARIO (SEQUENCIAL_OBJETO_FUNCIONARIO, CODIGO_OBJETO_CUSTO,"
        " CODIGO_FUNCIONARIO) VALUES (1, 10, 1), (2, 20, 1), (3, 30, 1)");
    // With separate charts these links decide which pairs of commitment and cost object are
    // allowed and which account is proposed. So 4102 with 20 proposes 41020, while 4101 with 20
    // has no link and is refused.
    Sql("INSERT INTO TALVO_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL)"
        " VALUES (4101, 1, 10, 41010), (4102, 1, 20, 41020), (4104, 1, 10, NULL)");
    Insere({.seq = 1, .situacao = "A", .chave = Chave(1, 1, hoje)});  // value 100
    if (!F_PesquisaGlobal) F_PesquisaGlobal = app->CreateForm<TF_PesquisaGlobal>();
  }
  void TearDown() override {
    // The cost dialog is a global form that outlives the handler which opened it, so it is
    // released before the base fixture takes down what it was working on.
    if (F_Nota_Entrada_Detalhe_Custo_Novo) ui::Free(F_Nota_Entrada_Detalhe_Custo_Novo);
    NotaEntradaFixture::TearDown();
  }
  // Opens invoice seq the way the list does: the detail form is pointed at the list's query, the
  // query is moved to the invoice and put in Edit, and then the show handler runs. Showing earlier
  // would load another row or a header not being edited. The ASSERT leaves this helper but not the
  // calling test, which carries on after a failed Locate.
  void Abre(int seq = 1) {
    Lista();
    D().MainTable = &Q();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(seq)));
    Q().Edit();
    D().FormShowDetalhe(&D());
  }
  // This is the detail form's own dataset, the one the dialog edits. A value set through it is
  // pending until the row is saved, and it has no invoice to work on before Abre.
  db::Query& Linha() { return D().Q_DistribuicaoCusto; }
  static void Poe(db::DataSet& d, const char* campo, const db::Value& v) { d.FieldByName(campo).SetValue(v); }
  // "Adiciona registro ", the dialog's handler run on the new row; false when the dialog did not open.
  bool Adiciona(const std::function<void(Custo&)>& acao) {
    bool aberto = false;
    // The callback plays the part of the user while the dialog is open. Closing with mrCancel
    // means that nothing is stored unless the action itself called Grava, so each test decides
    // whether the row is saved.
    dialogs->On("TF_Nota_Entrada_Detalhe_Custo_Novo", [&](ui::Form& f) {
      aberto = true;
      acao(static_cast<Custo&>(f));
      return ui::mrCancel;
    });
    // A refusal ends in EAbort before the dialog is reached, which leaves aberto false. An abort
    // after the dialog has opened is swallowed too, but the result is then true.
    try {
      D().b_AdicionaCustoClick(D().b_AdicionaCusto);
    } catch (const ui::EAbort&) {
    }
    return aberto;
  }
  // Works like Adiciona but on the row the cost dataset stands on, so with several rows the caller
  // has to Locate the wanted one first.
  bool Modifica(const std::function<void(Custo&)>& acao) {
    bool aberto = false;
    dialogs->On("TF_Nota_Entrada_Detalhe_Custo_Novo", [&](ui::Form& f) {
      aberto = true;
      acao(static_cast<Custo&>(f));
      return ui::mrCancel;
    });
    try {
      D().b_ModificaCustoClick(D().b_ModificaCusto);
    } catch (const ui::EAbort&) {
    }
    return aberto;
  }
  // Saves the row; false when a check refused it (its message expected by the caller).
  static bool Grava(Custo& c) {
    // EAbort is the way a check stops a save after giving its message. Another type of exception
    // is not caught here and fails the test.
    try {
      c.Grava();
      return true;
    } catch (const ui::EAbort&) {
      return false;
    }
  }
  // Reads the table through the session and not through the form's dataset, so it shows what was
  // really stored and no pending edit. The fields are commitment, cost object, account id, value
  // and origin; a null leaves its place empty, as in "4102|||40,00|M".
  std::string Linhas(int seq = 1) {
    std::string r;
    auto st = session->Prepare("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM"
                               "  FROM TALVO_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = :n"
                               " ORDER BY ID_NOTA_ENTRADA_CUSTO");
    st.BindAll({{"n", seq}});
    while (st.Step())
      r += st.Column(0).AsString() + "|" + st.Column(1).AsString() + "|" + st.Column(2).AsString() + "|" +
           db::FormatFloat("0.00", st.Column(3).AsFloat()) + "|" + st.Column(4).AsString() + "\n";
    return r;
  }
  // Compares the text the user sees, with a decimal comma, so the field's formatting is checked
  // along with the amount.
  std::string Saldo() { return D().Q_Total_Custo.FieldByName("A_DISTRIBUIR").DisplayText(); }
  // The three buttons and the menu item have to agree. A difference is reported as a failure here,
  // and the add button's state is the answer.
  bool TitulosLiberados() {
    const bool b = D().b_add_vencimento->Enabled();
    EXPECT_EQ(b, D().b_modifica_vencimento->Enabled());
    EXPECT_EQ(b, D().b_exclui_vencimento->Enabled());
    EXPECT_EQ(b, D().Adiciona2->Enabled);
    return b;
  }
  // Stores a row on invoice 1 without cost object or account, which is why those two fields come
  // out empty in Linhas. Origin "A" marks a row from the items and "M" one entered by hand. Call
  // it before Abre, so that the form loads the row.
  void LinhaGravada(int id, int empenho, const char* origem, double valor) {
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO,"
        " VALOR, ORIGEM) VALUES (:i, 1, :e, :v, :o)",
        {{"i", id}, {"e", empenho}, {"v", valor}, {"o", origem}});
  }
};

// The balance is proposed and may be overrun; nothing left refuses a new row; the payable buttons
// wait for a balance of exactly 0.
TEST_F(NotaEntradaCusto, ANewRowProposesTheBalanceAndOnlyZeroReleasesThePayables) {
  Abre();
  EXPECT_TRUE(D().GrCusto->Visible());
  EXPECT_EQ(Saldo(), "100,00");
  EXPECT_FALSE(TitulosLiberados());
  EXPECT_TRUE(Adiciona([&](Custo& c) {
    // The proposal is already in the row when the dialog opens: 100 with no rows yet, and 100 - 60
    // = 40 for the second one.
    EXPECT_EQ(Linha().FieldByName("VALOR").AsFloat(), 100);
    EXPECT_EQ(Linha().FieldByName("ORIGEM").AsString(), "M");
    Poe(Linha(), "VALOR", db::Value(60.0));
    Poe(Linha(), "CODIGO_EMPENHO", db::Value(4101));
    Poe(Linha(), "CODIGO_OBJETO_CUSTO", db::Value(10));
    EXPECT_TRUE(Grava(c));
  }));
  EXPECT_EQ(Saldo(), "40,00");
  EXPECT_FALSE(TitulosLiberados());
  EXPECT_TRUE(Adiciona([&](Custo& c) {
    EXPECT_EQ(Linha().FieldByName("VALOR").AsFloat(), 40);
    Poe(Linha(), "VALOR", db::Value(50.0));  // above the balance: accepted
    Poe(Linha(), "CODIGO_EMPENHO", db::Value(4102));
    EXPECT_TRUE(Grava(c));
  }));
  // 100 - 60 - 50 = -10. An overrun is stored but keeps the payables locked just as a remainder
  // does.
  EXPECT_EQ(Saldo(), "-10,00");
  EXPECT_FALSE(TitulosLiberados());
  // The change works on the current row, so the dataset is first moved to the 4102 row.
  ASSERT_TRUE(Linha().Locate("CODIGO_EMPENHO", db::Value(4102)));
  EXPECT_TRUE(Modifica([&](Custo& c) {
    Poe(Linha(), "VALOR", db::Value(39.99));
    EXPECT_TRUE(Grava(c));
  }));
  // 100 - 60 - 39.99 leaves 0.01, the smallest amount that must still lock the buttons; a check
  // that rounded to whole units would let it pass.
  EXPECT_EQ(Saldo(), "0,01");
  EXPECT_FALSE(TitulosLiberados()) << "a cent left still locks them";
  ASSERT_TRUE(Linha().Locate("CODIGO_EMPENHO", db::Value(4102)));
  EXPECT_TRUE(Modifica([&](Custo& c) {
    Poe(Linha(), "VALOR", db::Value(40.0));
    EXPECT_TRUE(Grava(c));
  }));
  EXPECT_EQ(Saldo(), "0,00");
  EXPECT_TRUE(TitulosLiberados());
  // The account is empty in both rows because the fields are set directly: no account was entered,
  // and the exit handler that proposes one did not run.
  EXPECT_EQ(Linhas(), "4101|10||60,00|M\n4102|||40,00|M\n");
  // The expected message is announced before the call that raises it. With the balance at 0 and
  // rows present the add is refused before the dialog, so Adiciona returns false.
  Espera("Não há mais Saldo a ser Distribuído!!!");
  EXPECT_FALSE(Adiciona([](Custo&) {}));
}

// The amount to apportion: the total, or for an ICMS transfer of value 0 its credited ICMS; an
// invoice of value 0 without rows may still take one.
TEST_F(NotaEntradaCusto, AnIcmsTransferOfValueZeroApportionsItsCreditedIcms) {
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 0");
  // Of these five rows two count: 18.25 + 1.75 = 20.00. The 7 is of another tax type, while the 5
  // and the -3 carry taxation types 2 and 3. The 1.75 shows that a row with no taxation type is
  // still included, which a plain SQL comparison on that column would drop.
  Sql("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_TIPO_IMPOSTO, IMPOSTO_CREDITADO, CODIGO_TIPO_TRIBUTACAO) VALUES (1, 1, 1, 18.25, 1), (2, 1, 1, 5, 2),"
      " (3, 1, 2, 7, 1), (4, 1, 1, -3, 3), (5, 1, 1, 1.75, NULL)");
  const struct {
    int transferencia;
    const char* saldo;
  } casos[] = {{0, "0,00"}, {1, "20,00"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.transferencia);
    Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_TRANSFERENCIA_ICMS = :t", {{"t", k.transferencia}});
    Abre();
    EXPECT_EQ(Saldo(), k.saldo);
    // In the first case the balance is 0 just as on a fully distributed invoice, and the add is
    // still allowed because there are no rows. Cancel drops the new row, so the next case also
    // starts without any.
    EXPECT_TRUE(Adiciona([&](Custo&) { Linha().Cancel(); })) << "no rows yet: a row may be added";
    // The list is freed and its pointer cleared at the end of each round, so the next Abre does
    // not go on with a list opened under the previous settings.
    ui::Free(lista);
    lista = nullptr;
  }
}

// The cost-system date: before it the group is hidden and adding is refused; without it nothing
// is gated.
TEST_F(NotaEntradaCusto, TheCostSystemDateDecidesTheGroupAndTheGate) {
  // The last case fixes the boundary: a start date equal to the entry date already counts as
  // inside the cost system. A missing date hides the group as a later date does, but it does not
  // refuse the add.
  const struct {
    const char* caso;
    double desde;  // 0: empty
    bool grupo, recusa;
  } casos[] = {{"no date", 0, false, false}, {"date after the entry", hoje + 1, false, true},
               {"date on the entry", hoje, true, false}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    // A 0 in the table is written as a null date, not as day zero, which would count as a very
    // early start date.
    Sql("UPDATE TALVO.CONFIG_TALVO SET DATA_SISTEMA_CUSTO_NE = :d",
        {db::Param{"d", k.desde ? db::Value(k.desde) : db::Value(), true}});
    Abre();
    EXPECT_EQ(D().GrCusto->Visible(), k.grupo);
    // Runs for the "no date" case alone. The balance there is still the full 100, so enabled
    // buttons show that the balance is not being looked at.
    if (!k.grupo && !k.recusa) { EXPECT_TRUE(D().b_add_vencimento->Enabled()) << "nothing gates without the date"; }
    if (k.grupo) { EXPECT_FALSE(TitulosLiberados()); }
    if (k.recusa) Espera("Data de Entrada menor que a Data do Sistema de Custo!!!");
    // The dialog opens exactly when no refusal is expected; the cancelled row leaves nothing
    // behind for the next case.
    EXPECT_EQ(Adiciona([&](Custo&) { Linha().Cancel(); }), !k.recusa);
    ui::Free(lista);
    lista = nullptr;
  }
}

// Rows from the items cannot be changed here, nor deleted.
TEST_F(NotaEntradaCusto, RowsFromTheItemsAreLocked) {
  // Row 901 is locked by its own origin "A". Row 902 has origin "M" and is blocked from change by
  // the item distribution inserted below for the same commitment and value.
  LinhaGravada(901, 4101, "A", 30);
  LinhaGravada(902, 4102, "M", 20);
  Sql("INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_EMPENHO, VALOR) VALUES (1, 1, 4102, 20)");
  Abre();
  ASSERT_TRUE(Linha().Locate("ID_NOTA_ENTRADA_CUSTO", db::Value(901)));
  // The button and its menu item follow the current row, so they are read after the Locate.
  EXPECT_FALSE(D().b_ExcluiCusto->Enabled());
  EXPECT_FALSE(D().MenuItem5->Enabled);
  Espera("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do item.\r"
         "Caso deseje alterá-lo, verifique as configurações de Conta Contábil e Objeto de Custo do Material!");
  EXPECT_FALSE(Modifica([](Custo&) {}));
  ASSERT_TRUE(Linha().Locate("ID_NOTA_ENTRADA_CUSTO", db::Value(902)));
  // The two locks differ here: a row of origin "M" matched by an item distribution cannot be
  // changed, but its delete button stays enabled.
  EXPECT_TRUE(D().b_ExcluiCusto->Enabled());
  Espera("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do item. "
         "Por favor, altere a distribuição pelo item !");
  EXPECT_FALSE(Modifica([](Custo&) {}));
}

// Changing and deleting by the user's rights and, under payment approval, the invoice's approved or
// visaed titles (forecasts pass).
TEST_F(NotaEntradaCusto, TheUsersRightsAndTheApprovedTitlesGuardChangeAndDelete) {
  // No item distribution is stored in this test, so nothing but the user's rights and the titles
  // can stop the change.
  LinhaGravada(902, 4102, "M", 20);
  const char* semDireito = "Usuário não possui permissão para alterar a Distribuição Financeira !";
  const char* aprovados = "Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados "
                          "ou Vistados !";
  const char* semExcluir = "Usuário não possui permissão para excluir a Distribuição Financeira !";
  const char* excluirAprovados = "Usuário não possui permissão para excluir a Distribuição Financeira de Títulos "
                                 "Aprovados ou Vistados !";
  // Each case sets the two rights, the approval switch and the second title. "not allowed" shows
  // that ALTERAR_DISTRIBUICAO alone gives no right, and "may change approved" that it lifts the
  // block on approved titles once the basic right is there. With approval off, an approved title
  // does not matter.
  const struct {
    const char* caso;
    bool funcionario;
    int permite, altera, aprovacao;
    const char* situacao;
    const char* origem;
    const char* altera_msg;  // null: the dialog opens
    const char* exclui_msg;  // null: the question
  } casos[] = {
      {"no employee row", false, 0, 0, 0, "A", "N", semDireito, semExcluir},
      {"not allowed", true, 0, 1, 0, "A", "N", semDireito, semExcluir},
      {"approval off", true, 1, 0, 0, "A", "N", nullptr, nullptr},
      {"approved title", true, 1, 0, 1, "A", "N", aprovados, excluirAprovados},
      {"visaed title", true, 1, 0, 1, "V", "N", aprovados, excluirAprovados},
      {"approved forecast", true, 1, 0, 1, "A", "P", nullptr, nullptr},
      {"pending title", true, 1, 0, 1, "P", "N", nullptr, nullptr},
      {"may change approved", true, 1, 1, 1, "A", "N", nullptr, nullptr},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    // The employee seeded by SetUp is removed first, so that "no employee row" really has none and
    // the other cases insert exactly the rights they name.
    Sql("DELETE FROM TALVO_RH.FUNCIONARIO");
    if (k.funcionario)
      Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_EXCLUIR_DISTRIB_FIN,"
          " ALTERAR_DISTRIBUICAO) VALUES (1, 1, 'Clerk', :u, :p, :a)",
          {{"u", db::Value(UsuarioAtual())}, {"p", k.permite}, {"a", k.altera}});
    Sql("UPDATE TALVO.CONFIG_TALVO SET APROVACAO_PAGAMENTO = :a", {{"a", k.aprovacao}});
    Sql("DELETE FROM TALVO_FIN.TITULO_PAGAR");
    // The first title is pending in every case and the second one carries the case's values. A
    // check that looked at the first title and stopped there would miss the approved one.
    Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_FORNECEDOR,"
        " SEQUENCIAL_NOTA_ENTRADA, VALOR, DATA_VENCIMENTO, SITUACAO_APROVACAO, ORIGEM)"
        " VALUES (1, 1, '1/1', 10, 1, 50, :d, 'P', 'N'), (2, 1, '1/2', 10, 1, 50, :d, :s, :o)",
        {db::Param{"d", db::Value(hoje + 30), true}, {"s", k.situacao}, {"o", k.origem}});
    Abre();
    if (k.altera_msg) Espera(k.altera_msg);
    // Where the change is allowed the row is cancelled in the dialog, so the delete that follows
    // meets it unchanged.
    EXPECT_EQ(Modifica([&](Custo&) { Linha().Cancel(); }), k.altera_msg == nullptr);
    // The delete reads the current title; the change walked the list to its last one.
    D().Q_Titulo_Pagar.Last();
    // An allowed delete gets as far as the question and is answered No, so the row survives in
    // every case and the count below is 1 whether the delete was refused or declined.
    Espera(k.exclui_msg ? k.exclui_msg : "Deseja excluir registro?", k.exclui_msg ? ui::mrOk : ui::mrNo);
    try {
      D().b_ExcluiCustoClick(D().b_ExcluiCusto);
    } catch (const ui::EAbort&) {
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_CUSTO"), 1);
    ui::Free(lista);
    lista = nullptr;
  }
  // Allowed and answered Yes, the row goes.
  Sql("UPDATE TALVO.CONFIG_TALVO SET APROVACAO_PAGAMENTO = 0");
  // The employee row left by the last case has both rights, so nothing stands between the click
  // and the question.
  Abre();
  Espera("Deseja excluir registro?", ui::mrYes);
  D().b_ExcluiCustoClick(D().b_ExcluiCusto);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_CUSTO"), 0);
  // The balance is back at the full 100 without reopening the form, so the delete also refreshes
  // the total.
  EXPECT_EQ(Saldo(), "100,00");
}

// The save checks of a stored row changed in each chart of accounts; a refused change leaves the
// row as it was.
TEST_F(NotaEntradaCusto, TheRowSaveChecksFollowTheChartOfAccounts) {
  // The row as it is inserted before each case. A refused save has to leave exactly this in the
  // table.
  const char* antes = "4101|10|41010|100,00|M\n";
  // The first five cases run with separate charts, where the link in EMPENHO_CONTA decides: 4101
  // with 20 has none, 4102 with 20 has one. The "unified" cases go by the account instead: 4105 is
  // linked to 10 and 30 and so refuses 20, 4102 has no cost centre, and 4104 has no account. 4105
  // with 10 is saved although EMPENHO_CONTA holds nothing for 4105.
  const struct {
    const char* caso;
    int plano;
    int empenho, objeto;  // 0: empty
    const char* conta;
    const char* erro;  // null: saved
    const char* fica;
  } casos[] = {
      {"pair not granted", 0, 4101, 20, "", "Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!",
       antes},
      {"revenue group", 0, 3101, 0, "",
       "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !", antes},
      {"unknown account", 0, 4101, 10, "9999", "Conta Contábil inválida !", antes},
      {"synthetic account", 0, 4101, 10, "41", "Conta Contábil não é do último nível !", antes},
      {"granted pair", 0, 4102, 20, "4102", nullptr, "4102|20|41020|100,00|M\n"},
      {"unified: object not linked", 1, 4105, 20, "",
       "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", antes},
      {"unified: no cost centre", 1, 4102, 20, "",
       "Objeto de Custo não Permitido! A Conta Contábil 4102 não requer Objeto de Custo! Verifique o Cadastro de "
       "Plano de Contas !",
       antes},
      {"unified: no account", 1, 4104, 0, "",
       "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
       "configurá-la no cadastro de Plano de Contas! ",
       antes},
      {"unified: linked object", 1, 4105, 10, "4105", nullptr, "4105|10|41050|100,00|M\n"},
  };
  // The stored row is deleted and inserted again in each round, because the accepted cases
  // overwrite it.
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Sql("DELETE FROM TALVO_MAT.NOTA_ENTRADA_CUSTO");
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO,"
        " CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM) VALUES (901, 1, 4101, 10, 41010, 100, 'M')");
    Sql("UPDATE TALVO.CONFIG_TALVO SET PLANO_CONTAS_UNIFICADO = :p", {{"p", k.plano}});
    Abre();
    EXPECT_TRUE(Modifica([&](Custo& c) {
      // A 0 in the table becomes a null field, as if the user had left it empty, and not a code 0
      // to be looked up.
      Poe(Linha(), "CODIGO_EMPENHO", k.empenho ? db::Value(k.empenho) : db::Value());
      Poe(Linha(), "CODIGO_OBJETO_CUSTO", k.objeto ? db::Value(k.objeto) : db::Value());
      Poe(Linha(), "CONTA", *k.conta ? db::Value(std::string(k.conta)) : db::Value());
      if (k.erro) Espera(k.erro);
      EXPECT_EQ(Grava(c), k.erro == nullptr);
      if (k.erro) {
        // A refused save must not post or drop the edit, otherwise the user would lose what was
        // typed. The test then discards the change itself, with Cancel just for the case that the
        // dataset is still not back in Browse.
        EXPECT_EQ(Linha().State(), db::DataSetState::Edit) << "the row stays in the dialog";
        Linha().CancelUpdates();
        if (Linha().State() != db::DataSetState::Browse) Linha().Cancel();
      }
    }));
    // Read from the table after the dialog has closed, so a refused change that had slipped
    // through would show here.
    EXPECT_EQ(Linhas(), k.fica);
    ui::Free(lista);
    lista = nullptr;
  }
}

// The dialog's exits: in the unified chart an account with one cost object fills and locks it and
// one without cost centre clears and locks it; otherwise the account is proposed from the
// commitment's link for the cost object, and a commitment or cost object not granted is refused.
TEST_F(NotaEntradaCusto, TheDialogsExitsFillLockAndRefuse) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET PLANO_CONTAS_UNIFICADO = 1");
  Abre();
  // Setting a field does not run the edit's exit handler, so each step sets the code and then
  // calls the handler as leaving the edit would.
  EXPECT_TRUE(Adiciona([&](Custo& c) {
    EXPECT_EQ(c.lblEmpenho->Caption(), "Conta Contábil");
    EXPECT_FALSE(c.pnlConta->Visible());
    Poe(Linha(), "CODIGO_EMPENHO", db::Value(4101));
    c.DBEdit2Exit(c.DBEdit2);
    EXPECT_EQ(Linha().FieldByName("CODIGO_OBJETO_CUSTO").AsInteger(), 10);
    EXPECT_EQ(Linha().FieldByName("DESCRICAO_OBJETO_CUSTO").AsString(), "Abate");
    EXPECT_TRUE(c.DBEdit1->ReadOnly());
    EXPECT_FALSE(c.b_ObjetoCusto->Enabled());
    // The row still holds cost object 10 from the step before, so the null checked below proves
    // that the handler clears it and does not merely leave it empty.
    Poe(Linha(), "CODIGO_EMPENHO", db::Value(4102));
    c.DBEdit2Exit(c.DBEdit2);
    EXPECT_TRUE(Linha().FieldByName("CODIGO_OBJETO_CUSTO").IsNull());
    EXPECT_TRUE(c.DBEdit1->ReadOnly());
    // 3101 exists as a commitment but has no account of that number, and under the unified chart
    // the account is what counts, so the exit is refused.
    Poe(Linha(), "CODIGO_EMPENHO", db::Value(3101));
    c.DBEdit1->SetReadOnly(false);
    Espera("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível "
           "para o módulo financeiro! Verifique o cadastro de Conta Contábil!");
    EXPECT_THROW(c.DBEdit2Exit(c.DBEdit2), ui::EAbort);
    Linha().Cancel();
  }));
  ui::Free(lista);
  lista = nullptr;

  Sql("UPDATE TALVO.CONFIG_TALVO SET PLANO_CONTAS_UNIFICADO = 0");
  Abre();
  EXPECT_TRUE(Adiciona([&](Custo& c) {
    EXPECT_EQ(c.lblEmpenho->Caption(), "Empenho");
    EXPECT_TRUE(c.pnlConta->Visible());
    Poe(Linha(), "CODIGO_EMPENHO", db::Value(4102));
    // The cost object has to be in the row before the commitment's exit runs: the account is
    // looked up by the pair, and 4102 with 20 leads to account 41020.
    Poe(Linha(), "CODIGO_OBJETO_CUSTO", db::Value(20));
    c.DBEdit2Exit(c.DBEdit2);
    EXPECT_EQ(Linha().FieldByName("DESCRICAO_EMPENHO").AsString(), "Fretes sobre compras");
    EXPECT_EQ(Linha().FieldByName("CONTA").AsString(), "4102");
    EXPECT_EQ(Linha().FieldByName("CODIGO_CONTA_CONTABIL").AsInteger(), 41020);
    // The employee is granted both objects, yet neither is linked to commitment 4102. Object 30 is
    // inactive as well but gets the same message, so the link is checked before the activity.
    const struct {
      int objeto;
      const char* aviso;
    } objetos[] = {{10, "Objeto Custo não cadastrado ou não permitido para o usuário!"},
                   {30, "Objeto Custo não cadastrado ou não permitido para o usuário!"}};
    for (const auto& o : objetos) {
      Poe(Linha(), "CODIGO_OBJETO_CUSTO", db::Value(o.objeto));
      Espera(o.aviso);
      EXPECT_THROW(c.DBEdit1Exit(c.DBEdit1), ui::EAbort);
    }
    // With the link in place object 30 passes the first check and reaches the second one, which
    // refuses it for being inactive.
    Sql("INSERT INTO TALVO_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (4102, 1, 30)");
    Espera("Objeto de Custo não esta Ativo!!");
    EXPECT_THROW(c.DBEdit1Exit(c.DBEdit1), ui::EAbort);
    Poe(Linha(), "CODIGO_OBJETO_CUSTO", db::Value(20));
    c.DBEdit1Exit(c.DBEdit1);
    EXPECT_EQ(Linha().FieldByName("DESCRICAO_OBJETO_CUSTO").AsString(), "Desossa");
    // Unknown, or a synthetic account (41 holds 4101, 4102 and 4105): refused; a last-level one taken.
    for (const char* conta : {"7777", "41"}) {
      Poe(Linha(), "CONTA", db::Value(std::string(conta)));
      Espera("Conta contábil não cadastrada ou inativa!");
      EXPECT_THROW(c.DBEdit3Exit(c.DBEdit3), ui::EAbort) << conta;
    }
    Poe(Linha(), "CONTA", db::Value(std::string("4102")));
    c.DBEdit3Exit(c.DBEdit3);
    Poe(Linha(), "CODIGO_EMPENHO", db::Value(4101));
    Poe(Linha(), "CODIGO_OBJETO_CUSTO", db::Value(20));
    Espera("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não "
           "ser um empenho financeiro! Verifique no cadastro de empenho!");
    // Without any link left, commitment 4101 is no longer granted at all, which is a different
    // refusal from a cost object that does not match.
    Sql("DELETE FROM TALVO_GER.EMPENHO_CONTA WHERE CODIGO_EMPENHO = 4101");
    EXPECT_THROW(c.DBEdit2Exit(c.DBEdit2), ui::EAbort);
    Linha().Cancel();
  }));
}

// An apportionment table fills the rows in cents, the residue on the last, beside the rows from the
// items; a freight bill takes the split of the invoices it carries once.
TEST_F(NotaEntradaCusto, ATableAndTheCarriedInvoicesFillTheRowsInCents) {
  Sql("INSERT INTO TALVO_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (5, 'Rateio abate e desossa')");
  // Item row 901 keeps its 10, so the table shares out 100 - 10 = 90. 33.33% of 90 is 29.997,
  // rounded to 30.00, twice; the last row takes what is left, 90 - 60 = 30.00, and not its own
  // 33.34%, which would be 30.006. Items 1 and 3 name the same pair and still give two separate
  // rows.
  Sql("INSERT INTO TALVO_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO,"
      " CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (1, 5, 4101, 10, 33.33), (2, 5, 4102, 20, 33.33), (3, 5, 4101, 10, 33.34)");
  LinhaGravada(901, 4101, "A", 10);
  LinhaGravada(902, 4102, "M", 25);  // replaced by the table
  Abre();
  D().Edit2->SetText("5");
  // The exit handler looks up the table by the typed number and puts its description in the label.
  // It has to run before the button, whose question quotes that description.
  D().Edit2Exit(D().Edit2);
  EXPECT_EQ(D().Label39->Caption(), "Rateio abate e desossa");
  Espera("Deseja incluir a Distribuição Financeira com base na Tabela Rateio abate e desossa?", ui::mrYes);
  D().SpeedButton3Click(D().SpeedButton3);
  EXPECT_EQ(Linhas(), "4101|10|41010|30,00|M\n4102|20|41020|30,00|M\n4101|10|41010|30,00|M\n4101|||10,00|A\n");
  // Three times 30 plus the item row's 10 makes 100, so the fill leaves nothing to distribute.
  EXPECT_EQ(Saldo(), "0,00");
  ui::Free(lista);
  lista = nullptr;

  // Freight bill 2 (value 10) carries invoices 1 and 3.
  Insere({.seq = 3, .numero = 3, .chave = Chave(3, 1, hoje)});
  // Bill 2 carries invoice 1, with the split just made above, and invoice 3, whose single row puts
  // its 100 on 4102 with object 20.
  Insere({.seq = 2, .numero = 2, .chave = Chave(2, 1, hoje)});
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 10 WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO,"
      " CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM) VALUES (950, 3, 4102, 20, 41020, 100, 'M')");
  Sql("INSERT INTO TALVO_MAT.FRETE_NOTA_ENTRADA (SEQUENCIAL_FRETE_NOTA_ENTRADA, SEQUENCIAL_NOTA_FRETE,"
      " SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 2, 1), (2, 2, 3)");
  Abre(2);
  // The fill happens on entering the cost tab. Entering it a second time must not add the rows
  // again, which is why the step runs twice.
  for (int vez = 0; vez < 2; ++vez) {
    D().PageControl1->SetActivePage(D().TabSheetCusto);
    D().PageControl1Change(D().PageControl1);
  }
  // Of the carried 200: 4101/10 60, 4102/20 130 and the item row's 10, the last taking the residue.
  EXPECT_EQ(Linhas(2), "4101|10|41010|3,00|M\n4102|20|41020|6,50|M\n4101|||0,50|M\n");
  // Rows of the same commitment and cost object are summed over the carried invoices: 30 + 30 = 60
  // and 30 + 100 = 130. On a bill of 10 out of 200 that gives 3.00 and 6.50, and the last row
  // takes the remaining 0.50. The dataset must show the same three rows as the table.
  EXPECT_EQ(D().Q_DistribuicaoCusto.RecordCount(), 3);
  EXPECT_EQ(Saldo(), "0,00");
}

// The invoice's referenced notes narrow the accounts: an invoice referring to purchase invoices
// takes the accounts of their cost rows, one referring to outgoing invoices the stock-expense
// accounts of its items' material groups; the check, the commitment lookup and the account lookup
// agree.
TEST_F(NotaEntradaCusto, TheReferencedNotesNarrowTheAccounts) {
  Insere({.seq = 7, .numero = 7, .chave = Chave(7, 1, hoje)});
  // This row is what a reference of type "E" leads to: account 4101 is accepted because invoice 7
  // was distributed to it.
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO,"
      " CODIGO_CONTA_CONTABIL, VALOR, ORIGEM) VALUES (970, 7, 4101, 41010, 100, 'M')");
  Sql("INSERT INTO TALVO_MAT.FAMILIA (CODIGO_FAMILIA, NOME) VALUES (5, 'Fretes')");
  Sql("INSERT INTO TALVO_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME) VALUES (5, 1, 'Fretes de compra')");
  Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, TIPO_MATERIAL, CODIGO_FAMILIA, CODIGO_GRUPO)"
      " VALUES (8, 'Frete', 'Frete', 'S', 5, 1)");
  // This is what a reference of type "S" leads to: the item of invoice 1 is material 8 of family
  // 5, group 1, whose stock-expense account is 41020, that is 4102.
  Sql("INSERT INTO TALVO_MAT.GRUPO_CONTA_CONTABIL (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPRESA, CONTA_DESPESA_ESTOQUE)"
      " VALUES (5, 1, 1, 41020)");
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL)"
      " VALUES (1, 1, 8)");
  Sql("UPDATE TALVO.CONFIG_TALVO SET PLANO_CONTAS_UNIFICADO = 1");
  // Both kinds of reference point at the same note 7, so the type alone decides between 4101 and
  // 4102. With no reference every last-level account of the company is offered; the synthetic 41
  // is missing from that list.
  const struct {
    const char* caso;
    const char* tipo;
    int aceita, recusa;
    const char* contas;  // what the account lookup offers
  } casos[] = {{"purchase invoices referred", "E", 4101, 4102, "4101|"},
               {"outgoing invoices referred", "S", 4102, 4101, "4102|"},
               {"nothing referred", nullptr, 4101, 0, "4101|4102|4105|"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Sql("DELETE FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS");
    if (k.tipo)
      Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO,"
          " NOTA_ENTRADA_RELACIONADA) VALUES (1, 1, :t, 7)",
          {{"t", k.tipo}});
    Abre();
    EXPECT_TRUE(Adiciona([&](Custo& c) {
      // Runs a lookup's own SQL with the dialog's own parameters, adding a "%" where the search
      // text goes so that the text narrows nothing. The result is then the full list the user
      // could pick from.
      const auto oferecidos = [&](const std::string& sql) {
        auto st = session->Prepare(sql);
        db::Params p = c.Parametros();
        p.push_back({"wordsearch", db::Value(std::string("%"))});
        st.BindAll(p);
        std::string r;
        while (st.Step()) r += st.Column(0).AsString() + "|";
        return r;
      };
      EXPECT_EQ(oferecidos(c.SqlContaPesquisa()), k.contas);
      Poe(Linha(), "CODIGO_EMPENHO", db::Value(k.aceita));
      c.DBEdit2Exit(c.DBEdit2);
      // A filled description is the sign that the exit found the commitment and accepted it.
      EXPECT_FALSE(Linha().FieldByName("DESCRICAO_EMPENHO").IsNull());
      // The case without a reference has no account to refuse and skips this step.
      if (k.recusa) {
        Poe(Linha(), "CODIGO_EMPENHO", db::Value(k.recusa));
        Espera("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível "
               "para o módulo financeiro! Verifique o cadastro de Conta Contábil!");
        EXPECT_THROW(c.DBEdit2Exit(c.DBEdit2), ui::EAbort);
      }
      // For the commitment lookup it is only checked that it runs with these parameters and offers
      // something.
      EXPECT_NE(oferecidos(c.SqlEmpenho(true, true)), "");
      Linha().Cancel();
    }));
    ui::Free(lista);
    lista = nullptr;
  }
}

// The header's commitment and cost object: inactive or non-financial commitments warned in each
// chart's words, an inactive or unknown cost object refused, and in the unified chart the account's
// one cost object filled and locked, an account without cost centre clearing it.
TEST_F(NotaEntradaCusto, TheHeadersCommitmentAndCostObjectAreChecked) {
  // 4190 is inactive but financial, 4191 active but not financial, so each one fails exactly one
  // of the two checks.
  Sql("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO)"
      " VALUES (4190, 'Desativado', 1, 0, 1), (4191, 'Só contábil', 1, 1, 0)");
  // The same two commitments run under both charts, since the chart changes the wording and not
  // the rule. An unknown code such as 9999 gives no message on the header.
  const struct {
    int plano, empenho;
    const char* aviso;
  } casos[] = {{0, 4190, "Empenho Desativado!!"},
               {0, 4191, "Empenho não ativado para Financeiro!!"},
               {1, 4190, "Conta Contábil Desativada!!"},
               {1, 4191, "Conta Contábil não ativada para Financeiro!!"},
               {0, 9999, nullptr},
               {0, 4102, nullptr}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.empenho);
    Sql("UPDATE TALVO.CONFIG_TALVO SET PLANO_CONTAS_UNIFICADO = :p", {{"p", k.plano}});
    Abre();
    C("CODIGO_EMPENHO").SetValue(db::Value(k.empenho));
    if (k.aviso) {
      Espera(k.aviso);
      EXPECT_THROW(D().DBEdit23Exit(D().DBEdit23), ui::EAbort);
    } else {
      D().DBEdit23Exit(D().DBEdit23);
    }
    // The description is filled even for the commitments that are refused; it stays empty for the
    // unknown 9999 alone.
    EXPECT_EQ(C("DESCRICAO_EMPENHO").IsNull(), k.empenho == 9999);
    // Abre left the header in Edit and the case changed it, so the edit is dropped before the list
    // is freed.
    Q().Cancel();
    ui::Free(lista);
    lista = nullptr;
  }
  Abre();
  // 30 exists but is inactive and 99 does not exist; both get the same message.
  for (int objeto : {30, 99}) {
    C("CODIGO_OBJETO_CUSTO").SetValue(db::Value(objeto));
    Espera("Objeto de Custo não esta Ativo!!");
    EXPECT_THROW(D().DBEdit24Exit(D().DBEdit24), ui::EAbort);
  }
  C("CODIGO_OBJETO_CUSTO").SetValue(db::Value(20));
  D().DBEdit24Exit(D().DBEdit24);
  EXPECT_EQ(C("DESCRICAO_OBJETO_CUSTO").AsString(), "Desossa");
  Q().Cancel();
  ui::Free(lista);
  lista = nullptr;

  Sql("UPDATE TALVO.CONFIG_TALVO SET PLANO_CONTAS_UNIFICADO = 1");
  Abre();
  C("CODIGO_EMPENHO").SetValue(db::Value(4101));
  D().DBEdit23Exit(D().DBEdit23);
  EXPECT_EQ(C("CODIGO_OBJETO_CUSTO").AsInteger(), 10);
  EXPECT_EQ(C("DESCRICAO_OBJETO_CUSTO").AsString(), "Abate");
  EXPECT_TRUE(D().DBEdit24->ReadOnly());
  EXPECT_FALSE(D().b_objeto_custo->Enabled());
  // 4105 is linked to 10 and 30. The inactive 30 still counts as a second object, so nothing is
  // locked and the lock left by 4101 is taken off again.
  C("CODIGO_EMPENHO").SetValue(db::Value(4105));
  D().DBEdit23Exit(D().DBEdit23);
  EXPECT_FALSE(D().DBEdit24->ReadOnly()) << "two cost objects: the clerk chooses";
  EXPECT_TRUE(D().b_objeto_custo->Enabled());
  C("CODIGO_EMPENHO").SetValue(db::Value(4102));
  D().DBEdit23Exit(D().DBEdit23);
  EXPECT_TRUE(C("CODIGO_OBJETO_CUSTO").IsNull());
  EXPECT_TRUE(D().DBEdit24->ReadOnly());
  Q().Cancel();
}

// A header that cannot be saved loses its pending change, and the row still opens.
TEST_F(NotaEntradaCusto, AHeaderThatCannotBeSavedStillLetsTheRowBeChanged) {
  LinhaGravada(902, 4102, "M", 20);
  Abre();
  // Emptying the access key makes the header invalid. The change handler tries to save the header
  // before it opens the row, and that is where the message comes from.
  C("CHAVE_ACESSO_NFE").SetValue(db::Value());
  Espera("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!");
  EXPECT_TRUE(Modifica([&](Custo&) { Linha().Cancel(); }));
  // The header must be back in Edit with the stored key, so the user can go on working on the
  // invoice after the row is done.
  EXPECT_EQ(Q().State(), db::DataSetState::Edit);
  EXPECT_EQ(C("CHAVE_ACESSO_NFE").AsString(), Chave(1, 1, hoje));
}

// A closed invoice's rows are only viewed: adding and deleting are off, the dialog opens read-only.
TEST_F(NotaEntradaCusto, AClosedInvoicesRowsAreOnlyViewed) {
  // The row uses up the whole 100, so the balance is 0 and would release the payable buttons. That
  // they stay off below is then due to the closed state alone.
  LinhaGravada(902, 4102, "M", 100);
  Abre();
  // The state is set on the header in memory and not in the table, so the form has to be told to
  // apply it through ativaDesativaTela.
  C("SITUACAO").SetValue(db::Value(std::string("F")));
  D().ativaDesativaTela(false);
  EXPECT_FALSE(D().b_AdicionaCusto->Enabled());
  EXPECT_FALSE(D().b_ExcluiCusto->Enabled());
  EXPECT_TRUE(D().b_ModificaCusto->Enabled());
  EXPECT_FALSE(D().b_add_vencimento->Enabled()) << "closed: no new title, whatever the balance";
  EXPECT_TRUE(Modifica([&](Custo& c) {
    EXPECT_FALSE(c.GroupBox1->Enabled());
    EXPECT_FALSE(c.pnlValor->Enabled());
    EXPECT_FALSE(c.B_Grava->Enabled());
    EXPECT_FALSE(c.B_Novo->Enabled());
    // Opening the dialog puts no change in the table, as the comparison below confirms.
    Linha().Cancel();
  }));
  EXPECT_EQ(Linhas(), "4102|||100,00|M\n");
  Q().Cancel();
}

// The financial tab's cost group and the cost dialog, for review.
TEST_F(NotaEntradaCusto, ReviewShots) {
  LinhaGravada(901, 4101, "A", 35.5);
  // The UPDATE has no WHERE because 901 is the one cost row in the table at this point.
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA_CUSTO SET CODIGO_OBJETO_CUSTO = 10, CODIGO_CONTA_CONTABIL = 41010");
  Abre();
  D().resize(1100, 720);
  D().PageControl1->SetActivePage(D().TabSheetCusto);
  D().PageControl1Change(D().PageControl1);
  // Lets the queued layout and paint events run first, so that the picture shows the tab as filled
  // and not half drawn.
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(&D(), "TF_Nota_Entrada_Detalhe_Novo-custo").empty());
  EXPECT_TRUE(Adiciona([&](Custo& c) {
    Poe(Linha(), "CODIGO_EMPENHO", db::Value(4102));
    Poe(Linha(), "CODIGO_OBJETO_CUSTO", db::Value(20));
    c.DBEdit2Exit(c.DBEdit2);
    // Written directly because only the commitment's exit is run here; the cost object's own exit
    // is the one that looks up this description.
    Poe(Linha(), "DESCRICAO_OBJETO_CUSTO", db::Value(std::string("Desossa")));
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&c, "TF_Nota_Entrada_Detalhe_Custo_Novo").empty());
    // The row was needed for the picture and is dropped without being stored.
    Linha().Cancel();
  }));
}

}  // namespace
}  // namespace nota_entrada_teste
