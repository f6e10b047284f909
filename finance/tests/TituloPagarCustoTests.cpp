// The cost apportionment of a title to pay: defaults and totals, the delete
// warnings, the permission to change rows, the locked rows, the total check,
// the rows of a purchase invoice's title and of an apportionment table, and
// the checks of a row before it is stored.
#include "finance/U_Titulo_Pagar_Detalhe_Custo.h"
#include "finance/tests/TituloPagarFixture.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/Screenshot.h"

using titulo_pagar_teste::TituloPagarFixture;

namespace {

// Commitments 4101 (expense, linked in company 1 to the clerk's cost object 5),
// 4102 (expense, linked to object 6 the clerk does not have), 4103 (revenue,
// linked to object 5) and 4104 (expense, no links); cost objects 5 and 6.
class CustoPagar : public TituloPagarFixture {
protected:
  void SetUp() override {
    TituloPagarFixture::SetUp();
    Sql("INSERT INTO TALVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Despesas', 'D')");
    Sql("INSERT INTO TALVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (2, 'Receitas', 'R')");
    for (auto [e, g, d] : {std::tuple{4101, 1, "Manutenção"}, std::tuple{4102, 1, "Fretes"},
                           std::tuple{4103, 2, "Vendas"}, std::tuple{4104, 1, "Energia"}})
      Sql("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (:e, :d, :g)",
          {{"e", e}, {"d", d}, {"g", g}});
    for (auto [o, d] : {std::pair{5, "Abate"}, std::pair{6, "Desossa"}})
      Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (:o, :d)", {{"o", o}, {"d", d}});
    // Employee 1 is the clerk the screens run as; leaving out object 6 is what makes 4102
    // unusable.
    Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (5, 1)");
    for (auto [e, o] : {std::pair{4101, 5}, std::pair{4102, 6}, std::pair{4103, 5}})
      Sql("INSERT INTO TALVO_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO)"
          " VALUES (:e, 1, :o)",
          {{"e", e}, {"o", o}});
    // Default for the tests: the clerk may change rows, but not those of approved titles.
    // ThePermissionToChangeRows overwrites both flags.
    Sql("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1, ALTERAR_DISTRIBUICAO = 0");
  }
  // Writes straight to the table, past the checks of the screen, so it has to run before the
  // detail is opened for the rows to be read. The cost object is fixed at 5.
  void Linha(int titulo, double valor, int empenho = 4101, const char* origem = "M") {
    Sql("INSERT INTO TALVO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO,"
        " CODIGO_OBJETO_CUSTO, ORIGEM, VALOR) VALUES (TALVO_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :t, :e, 5, :o, :v)",
        {{"t", titulo}, {"e", empenho}, {"o", origem}, {"v", valor}});
  }
  // Reads the stored rows, not the screen's cache, in the order of their ids: "4101/5=40.00
  // 4101/5=60.00". A missing cost object shows as "-", and the comma a locale may give becomes a
  // point, so the expected texts hold under either.
  std::string Linhas(int titulo) {
    std::string r;
    db::Statement s = session->Prepare(
        "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR FROM TALVO_FIN.CUSTO_TITULO_PAGAR"
        " WHERE SEQUENCIAL_TITULO_PAGAR = :t ORDER BY ID_CUSTO_TITULO_PAGAR");
    s.BindAll({{"t", db::Value(titulo)}});
    while (s.Step())
      r += (r.empty() ? "" : " ") + s.Column(0).AsString() + "/" +
           (s.Column(1).IsNull() ? std::string("-") : s.Column(1).AsString()) + "=" +
           QString::fromStdString(db::FormatFloat("0.00", s.Column(2).AsFloat())).replace(',', '.').toStdString();
    return r;
  }
  db::Query& K() { return D().Q_Custo_Titulo_Pagar; }
  // Fills the cost row dialog as a clerk would and saves it.
  void NoDialogo(const std::function<void(TF_Titulo_Pagar_Detalhe_Custo&)>& f) {
    // The handler runs later, inside the click that opens the dialog, so f is copied; a reference
    // to the parameter could be dead by then. f has to save or cancel the row itself.
    dialogs->On("TF_Titulo_Pagar_Detalhe_Custo", [f](ui::Form& form) {
      auto& c = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(form);
      f(c);
      return ui::mrOk;
    });
  }
  // Posts a row straight to the detail's cost rows: refused with the message,
  // or (no message) stored in the cache, which is then dropped.
  void Posta(int empenho, const db::Value& objeto, const std::string& mensagem) {
    // An edit left from an earlier step is dropped first, so Insert starts from a browsing dataset
    // and the outcome belongs to this row alone.
    if (K().State() != db::DataSetState::Browse) K().Cancel();
    K().Insert();
    K().FieldByName("CODIGO_EMPENHO").SetAsInteger(empenho);
    K().FieldByName("CODIGO_OBJETO_CUSTO").SetValue(objeto);
    K().FieldByName("VALOR").SetAsFloat(10);
    if (mensagem.empty()) {
      EXPECT_NO_THROW(K().Post());
    } else {
      Espera(mensagem);
      EXPECT_THROW(K().Post(), ui::EAbort);
    }
    messages->VerifyDone();
    // After a refused Post the row is still in insert state and is cancelled; an accepted one sits
    // in the cache, where CancelUpdates drops it before it reaches the table.
    if (K().State() != db::DataSetState::Browse) K().Cancel();
    K().CancelUpdates();
  }
};

TEST_F(CustoPagar, NewRowsTakeWhatIsLeftAndDeletesWarnOfIt) {
  const int t = Titulo({.valor = 100});
  AbreDetalhe(t);
  EXPECT_EQ(D().DBText12->Caption(), "100,00") << "a title without rows has its whole value to distribute";
  NoDialogo([&](TF_Titulo_Pagar_Detalhe_Custo& c) {
    EXPECT_DOUBLE_EQ(K().FieldByName("VALOR").AsFloat(), 100);
    K().FieldByName("VALOR").SetAsFloat(40);
    K().FieldByName("CODIGO_EMPENHO").SetAsInteger(4101);
    // No focus moves in the test, so the exit handlers that check a code and fetch its description
    // are called by hand, commitment first: the cost object is checked against it.
    c.DBEdit3Exit(c.DBEdit3);
    K().FieldByName("CODIGO_OBJETO_CUSTO").SetAsInteger(5);
    c.DBEdit2Exit(c.DBEdit2);
    EXPECT_EQ(K().FieldByName("DESCRICAO_OBJETO_CUSTO").AsString(), "Abate");
    c.B_Grava->Click();
  });
  D().b_adiciona->Click();
  EXPECT_EQ(Linhas(t), "4101/5=40.00");
  EXPECT_EQ(D().DBText12->Caption(), "60,00");
  NoDialogo([&](TF_Titulo_Pagar_Detalhe_Custo& c) {
    // 100 less the stored 40: the proposal is the value still to distribute, the same as the
    // caption shows.
    EXPECT_DOUBLE_EQ(K().FieldByName("VALOR").AsFloat(), 60);
    K().FieldByName("CODIGO_EMPENHO").SetAsInteger(4101);
    c.DBEdit3Exit(c.DBEdit3);
    EXPECT_EQ(K().FieldByName("DESCRICAO_EMPENHO").AsString(), "(4101) Manutenção");
    K().FieldByName("CODIGO_OBJETO_CUSTO").SetAsInteger(5);
    c.DBEdit2Exit(c.DBEdit2);
    ui::SaveReviewShot(&c, "TF_Titulo_Pagar_Detalhe_Custo");
    c.B_Grava->Click();
  });
  D().b_adiciona->Click();
  EXPECT_EQ(Linhas(t), "4101/5=40.00 4101/5=60.00");
  EXPECT_EQ(K().RecordCount(), 2) << "the tab lists both";
  D().PageControl1->SetActivePage(D().TabSheet2);
  D().resize(1000, 640);
  // Lets the resize and the page change take effect before the grid is asked how many rows it
  // shows.
  ui::Application::ProcessMessages();
  EXPECT_EQ(D().DBGrid2->ViewRecordCount(), 2);
  ui::SaveReviewShot(&D(), "TF_Titulo_Pagar_Detalhe-distribuicao");

  // Deleting the 60 leaves 60 to distribute; the last row, the whole value.
  for (K().First(); !K().Eof() && K().FieldByName("VALOR").AsFloat() != 60; K().Next()) {
  }
  messages->Expect({ui::MessageKind::MessageDlg, "Deseja excluir registro?", {}, {}, {}, ui::mrYes});
  // The messages are queued in the order they appear: the question first, then the warning. With
  // the 60 gone the rows add up to 40, so 100 - 40 = 60 are missing.
  Espera("Atenção! Faltam 60 a serem distribuídos na apuração dos custos!!!");
  D().b_exclui->Click();
  messages->Expect({ui::MessageKind::MessageDlg, "Deseja excluir registro?", {}, {}, {}, ui::mrYes});
  Espera("Atenção! Faltam 100 a serem distribuídos na apuração dos custos!!!");
  D().b_exclui->Click();
  messages->VerifyDone();
  EXPECT_EQ(Linhas(t), "");
}

// Leaving the commitment or the cost object checks it against what the
// clerk may choose; the focus stays and nothing is described.
TEST_F(CustoPagar, TheDialogsExitsRefuseCodesTheClerkMayNotUse) {
  const int t = Titulo({.valor = 100});
  AbreDetalhe(t);
  struct Caso {
    // An objeto of 0 marks a case that fails at the commitment already. In the third one 4101
    // passes without a message and object 6 is refused, being neither linked to 4101 nor the
    // clerk's.
    int empenho, objeto;
    const char* mensagem;
  } casos[] = {
      {4102, 0, "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou "
                "não ser um empenho financeiro! Verifique no cadastro de empenho!"},
      {4103, 0, "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou "
                "não ser um empenho financeiro! Verifique no cadastro de empenho!"},
      {4101, 6, "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não estar "
                "ativo ou não pertencer a este empenho! Verifique no cadastro de empenho!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    NoDialogo([&](TF_Titulo_Pagar_Detalhe_Custo& d) {
      K().FieldByName("CODIGO_EMPENHO").SetAsInteger(c.empenho);
      Espera(c.mensagem);
      if (c.objeto == 0) {
        EXPECT_THROW(d.DBEdit3Exit(d.DBEdit3), ui::EAbort);
        EXPECT_TRUE(K().FieldByName("DESCRICAO_EMPENHO").IsNull());
      } else {
        d.DBEdit3Exit(d.DBEdit3);
        K().FieldByName("CODIGO_OBJETO_CUSTO").SetAsInteger(c.objeto);
        EXPECT_THROW(d.DBEdit2Exit(d.DBEdit2), ui::EAbort);
      }
      messages->VerifyDone();
      // Drops the row being added, so that leaving the dialog with mrOk stores nothing and the
      // final check finds the title without rows.
      K().Cancel();
    });
    D().b_adiciona->Click();
  }
  EXPECT_EQ(Linhas(t), "");
}

TEST_F(CustoPagar, DeletingARowThatLeavesNothingToDistributeGivesNoWarning) {
  const int t = Titulo({.valor = 100});
  Linha(t, 100);
  // A row of value 0 is the one to delete: what remains still adds up to 100, so 100 - 100 leaves
  // nothing to warn of.
  Linha(t, 0);
  AbreDetalhe(t);
  for (K().First(); !K().Eof() && K().FieldByName("VALOR").AsFloat() != 0; K().Next()) {
  }
  messages->Expect({ui::MessageKind::MessageDlg, "Deseja excluir registro?", {}, {}, {}, ui::mrYes});
  D().b_exclui->Click();
  messages->VerifyDone();
  EXPECT_EQ(Linhas(t), "4101/5=100.00");
}

// The clerk's permission governs the three actions; an approved or endorsed
// title also needs the permission to change approved apportionments, unless
// it is a forecast.
TEST_F(CustoPagar, ThePermissionToChangeRows) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET APROVACAO_PAGAMENTO = 1");
  struct Caso {
    // permite is the general permission and comes first: without it even alteraAprovado = 1 on a
    // title with status N is refused. Status A or V then needs alteraAprovado as well, except with
    // origin P, the forecast.
    int permite, alteraAprovado;
    const char* situacao;
    const char* origem;
    bool passa;
  } casos[] = {
      {0, 1, "N", "D", false}, {1, 0, "N", "D", true}, {1, 0, "A", "D", false},
      {1, 0, "V", "D", false}, {1, 0, "A", "P", true}, {1, 1, "V", "D", true},
  };
  const int t = Titulo({.valor = 100});
  AbreDetalhe(t);
  for (const Caso& c : casos) {
    // The permissions change after the detail was opened, so the check has to read them at the
    // moment of the call, not once at opening.
    Sql("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = :p, ALTERAR_DISTRIBUICAO = :a",
        {{"p", c.permite}, {"a", c.alteraAprovado}});
    C("SITUACAO_APROVACAO").SetAsString(c.situacao);
    C("ORIGEM").SetAsString(c.origem);
    for (int acao : {0, 1, 2}) {
      SCOPED_TRACE(std::to_string(acao) + c.situacao + c.origem + std::to_string(c.permite));
      // The action number picks the verb of the message: 0 adds, 1 changes, 2 deletes. The ending
      // tells the two refusals apart: a bare "!" for the general permission, the approved titles
      // named for the other.
      const char* verbo = acao == 0 ? "adicionar" : acao == 1 ? "alterar" : "excluir";
      if (!c.passa)
        Espera(std::string("Usuário não possui permissão para ") + verbo + " a Distribuição Financeira " +
               (c.permite ? "de Títulos Aprovados ou Vistados !" : "!"));
      // A refusal is not a false result: the method shows the message and raises EAbort, so the
      // code after the call does not run.
      if (c.passa) EXPECT_TRUE(D().VerificaPermissaoDistribuicao(acao));
      else EXPECT_THROW(D().VerificaPermissaoDistribuicao(acao), ui::EAbort);
      messages->VerifyDone();
    }
  }
}

TEST_F(CustoPagar, ARowOfOriginALocksItsDestination) {
  const int t = Titulo({.valor = 100});
  // Origin A is the one the invoice split gives its rows, whose destination must follow the
  // invoice.
  Linha(t, 100, 4101, "A");
  AbreDetalhe(t);
  // The checks stand inside the handler, so visto proves that the dialog opened and they were run.
  bool visto = false;
  NoDialogo([&](TF_Titulo_Pagar_Detalhe_Custo& c) {
    visto = true;
    EXPECT_FALSE(c.DBEdit3->Enabled());
    EXPECT_FALSE(c.DBEdit2->Enabled());
    EXPECT_FALSE(c.b_empenho->Enabled());
    EXPECT_FALSE(c.b_objeto->Enabled());
    EXPECT_TRUE(c.DBEdit1->Enabled()) << "the value stays open";
  });
  D().b_modifica->Click();
  EXPECT_TRUE(visto);
}

// Only a species of mandatory apportionment asks the rows to add up to the
// title's value, to the cent; a title of value 0 passes.
TEST_F(CustoPagar, TheTotalCheckCountsTheCent) {
  // One cent decides: 60 + 39.99 = 99.99 is refused against 100, while 100.01 against 100.01
  // passes. No rows count as 0 and are refused too. With value 0 the single row of 5 does not
  // matter.
  struct Caso {
    int obrigatorio;
    double valor;
    std::vector<double> linhas;
    bool passa;
  } casos[] = {
      {1, 100, {60, 40}, true},    {1, 100, {60, 39.99}, false}, {0, 100, {60, 39.99}, true},
      {1, 0, {5}, true},           {1, 100, {}, false},          {1, 100.01, {100.01}, true},
  };
  int k = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(++k);
    Sql("UPDATE TALVO_FIN.ESPECIE_TITULO SET OBRIGATORIO_RATEIO_CUSTO_PAGAR = :o", {{"o", c.obrigatorio}});
    const int t = Titulo({.valor = c.valor});
    for (double v : c.linhas) Linha(t, v);
    // The detail of the previous case may have left an edit open; it is cancelled before the next
    // title is opened. lista is tested first, so a null one is not followed.
    if (lista && Q().State() != db::DataSetState::Browse) Q().Cancel();
    AbreDetalhe(t);
    if (!c.passa) {
      double soma = 0;
      for (double v : c.linhas) soma += v;
      Espera("O total do rateio custo ( " + db::FormatFloat("##,###,###,##0.00", soma) + " ) não confere com o \n" +
             "valor do título ( " + db::FormatFloat("##,###,###,##0.00", c.valor) + " ) !");
    }
    EXPECT_EQ(D().Verifica_Rateio(), c.passa);
    messages->VerifyDone();
  }
}

// A purchase invoice's title issued from the cut-over date on takes the
// invoice's split scaled to its value (the residue on the last row); one
// issued before keeps the rows typed.
TEST_F(CustoPagar, AnInvoiceTitleFollowsTheInvoiceSplitFromTheCutOver) {
  // The cut-over day counts as after it: the title issued five days ago follows the invoice, the
  // one issued six days ago keeps its typed row.
  Sql("UPDATE TALVO.CONFIG_TALVO SET DATA_SISTEMA_CUSTO_NE = :d", {{"d", hoje - 5}});
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, VALOR_TOTAL, ORIGEM, DATA_ENTRADA)"
      " VALUES (77, 1, 300, 'M', :d)",
      {{"d", hoje}});
  // Three equal rows make the residue visible: 100 over 300 gives 33.33 each, and the last takes
  // 100 - 66.66 = 33.34. The last one goes to 4102, which tells it from the others.
  for (int i = 0; i < 3; ++i)
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO,"
        " CODIGO_OBJETO_CUSTO, VALOR) VALUES (:i, 77, :e, 5, 100)",
        {{"i", i + 1}, {"e", i == 2 ? 4102 : 4101}});
  struct Caso {
    double emissao;
    const char* esperado;
  } casos[] = {{hoje - 5, "4101/5=33.33 4101/5=33.33 4102/5=33.34"}, {hoje - 6, "4104/5=100.00"}};
  for (const Caso& c : casos) {
    const int t = Titulo({.valor = 100, .emissao = c.emissao, .origem = "M"});
    Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 77 WHERE SEQUENCIAL_TITULO_PAGAR = :t", {{"t", t}});
    Linha(t, 100, 4104);
    if (lista && Q().State() != db::DataSetState::Browse) Q().Cancel();
    AbreDetalhe(t);
    C("VALOR").SetAsFloat(100);  // as read: nothing changed yet
    D().GeraCustoTituloPagar();
    if (c.emissao == hoje - 5) {
      EXPECT_EQ(Linhas(t), "4104/5=100.00") << "the value did not change and the title has rows";
      // A changed value makes the split run again: 90 / 300 of each 100 is 30, and the typed row
      // on 4104 is replaced.
      C("VALOR").SetAsFloat(90);
      D().GeraCustoTituloPagar();
      EXPECT_EQ(Linhas(t), "4101/5=30.00 4101/5=30.00 4102/5=30.00");
      EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t"
                      " AND ORIGEM = 'A'",
                      {{"t", t}}),
                3);
      EXPECT_FALSE(module_.Database1.InTransaction());
      // After the cut-over the rows keep their destination: the value may change, the commitment not.
      K().First();
      K().Edit();
      K().FieldByName("VALOR").SetAsFloat(31);
      K().Post();
      // 4104 gets a link to object 5, so the refusal below cannot come from a missing link, only
      // from the rule that these rows keep their commitment.
      Sql("INSERT INTO TALVO_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (4104, 1, 5)");
      K().Edit();
      K().FieldByName("CODIGO_EMPENHO").SetAsInteger(4104);
      Espera("Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de "
             "Entrada, é necessário ajustar a Distribuição Financeira da Nota!");
      EXPECT_THROW(K().Post(), ui::EAbort);
      K().Cancel();
      messages->VerifyDone();
    } else {
      C("VALOR").SetAsFloat(90);
      D().GeraCustoTituloPagar();
      EXPECT_EQ(Linhas(t), c.esperado) << "issued before the cut-over";
    }
  }
  // The package on its own: 100 over three equal shares.
  const int t = Titulo({.valor = 100});
  Sql("BEGIN TALVO_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(77, :t, SYSDATE); END;", {{"t", t}});
  EXPECT_EQ(Linhas(t), "4101/5=33.33 4101/5=33.33 4102/5=33.34");
}

TEST_F(CustoPagar, AnApportionmentTableReplacesTheRows) {
  Sql("INSERT INTO TALVO_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (3, 'Administrativo')");
  // Of 250, 33.3333 % is 83.33325 and 33.3334 % is 83.3335; both round to 83.33, which adds up to
  // 249.99. The last row therefore takes the remainder, 250 - 166.66 = 83.34.
  for (auto [i, e, pct] : {std::tuple{1, 4101, 33.3333}, std::tuple{2, 4101, 33.3333}, std::tuple{3, 4102, 33.3334}})
    Sql("INSERT INTO TALVO_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO,"
        " CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (:i, 3, :e, 5, :p)",
        {{"i", i}, {"e", e}, {"p", pct}});
  const int t = Titulo({.valor = 250});
  Linha(t, 250, 4104);
  AbreDetalhe(t);
  D().Edit2->SetText("3");
  D().Edit2Exit(D().Edit2);
  EXPECT_EQ(D().Label44->Caption(), "Administrativo");
  messages->Expect({ui::MessageKind::MessageDlg, "Deseja incluir a Distribuição Financeira com base na Tabela "
                                                 "Administrativo?",
                    {}, {}, {}, ui::mrYes});
  D().SpeedButton5->Click();
  messages->VerifyDone();
  EXPECT_EQ(Linhas(t), "4101/5=83.33 4101/5=83.33 4102/5=83.34");
  EXPECT_EQ(K().RecordCount(), 3);
  EXPECT_FALSE(module_.Database1.InTransaction());
}

// The checks before a row is stored, first refusal first.
TEST_F(CustoPagar, TheChecksBeforeARowIsStored) {
  const db::Value nenhum;
  // 4102 with object 6 appears twice: ordinarily the commitment is refused, under METODO_C the
  // cost object, so the setting changes which check answers first.
  struct Caso {
    const char* nome;
    // Runs after the title is stored and before its detail opens. The updates carry no key, which
    // works because the loop keeps a single title in the table.
    std::function<void()> prepara;
    int empenho;
    db::Value objeto;
    std::string mensagem;
  } casos[] = {
      {"allowed", [] {}, 4101, db::Value(5), ""},
      {"commitment not the clerk's", [] {}, 4102, db::Value(6), "Empenho Inexistente ou não permitido para o usuário!"},
      {"no cost object", [] {}, 4101, nenhum, "Empenho não cadastrado ou não permitido para o objeto de custo!"},
      {"METODO_C without the link", [this] { Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = 'METODO_C'"); },
       4104, db::Value(5), "Empenho não cadastrado ou não permitido para o objeto de custo!"},
      {"METODO_C, the object not the clerk's",
       [this] { Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = 'METODO_C'"); }, 4102, db::Value(6),
       "Objeto Custo não cadastrado ou não permitido para o usuário!"},
      {"revenue commitment", [] {}, 4103, db::Value(5),
       "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"},
      {"minimum term", [this] { Sql("UPDATE TALVO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 30"); }, 4101,
       db::Value(5), "O prazo de vencimento deve ser maior que 30 dias!"},
      {"minimum term, due date released",
       [this] {
         Sql("UPDATE TALVO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 30");
         // The release is copied from the title itself, so number and due date match it; with the
         // due date released, the 19 days pass under a minimum of 30.
         Sql("INSERT INTO TALVO_FIN.LIBERACAO_VENCIMENTO_PAGAR (ID_LIBERACAO_VENCIMENTO, CODIGO_EMPRESA,"
             " CODIGO_FORNECEDOR, NUMERO_TITULO, USUARIO_LIBERADO, DATA_VENCIMENTO)"
             " SELECT 1, 1, 7, NUMERO_TITULO, USER, DATA_VENCIMENTO FROM TALVO_FIN.TITULO_PAGAR");
       },
       4101, db::Value(5), ""},
      {"commitment minimum 0", [this] {
         Sql("UPDATE TALVO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 30");
         // The commitment's own minimum replaces the company's 30 days: 0 lets the title with its
         // 19 days pass.
         Sql("INSERT INTO TALVO_FIN.PARAMETROS_EMPENHO (ID_PARAMETRO, CODIGO_EMPENHO, DIAS_MINIMO_VENCIMENTO)"
             " VALUES (1, 4101, 0)");
       },
       4101, db::Value(5), ""},
      {"settled, the commitment's own minimum", [this] {
         // A settled title is still held to the commitment's minimum: 19 days are fewer than 25.
         // The last case shows that the company's 30 days no longer apply to it.
         Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET DATA_BAIXA = DATA_EMISSAO");
         Sql("INSERT INTO TALVO_FIN.PARAMETROS_EMPENHO (ID_PARAMETRO, CODIGO_EMPENHO, DIAS_MINIMO_VENCIMENTO)"
             " VALUES (1, 4101, 25)");
       },
       4101, db::Value(5), "O prazo de vencimento deve ser maior que 25 dias!"},
      {"settled, company minimum only", [this] {
         Sql("UPDATE TALVO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 30");
         Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET DATA_BAIXA = DATA_EMISSAO");
       },
       4101, db::Value(5), ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // What a case changes stays in the database, so each setting is put back to neutral before the
    // next one; a minimum left at 30 would refuse a row that should pass.
    Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = NULL");
    Sql("UPDATE TALVO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = NULL");
    Sql("DELETE FROM TALVO_FIN.PARAMETROS_EMPENHO");
    Sql("DELETE FROM TALVO_FIN.LIBERACAO_VENCIMENTO_PAGAR");
    if (lista && Q().State() != db::DataSetState::Browse) Q().Cancel();
    Sql("DELETE FROM TALVO_FIN.TITULO_PAGAR");
    // Issued on the 1st, due on the 20th.
    const int t = Titulo({.numero = "C-1", .valor = 100, .vencimento = hoje + 19, .emissao = hoje});
    c.prepara();
    AbreDetalhe(t);
    Posta(c.empenho, c.objeto, c.mensagem);
  }
}

// Under the unified chart of accounts the commitment is a leaf account of
// the company: an account with one linked cost object takes it, whatever the
// clerk's objects; a non-leaf account is refused.
TEST_F(CustoPagar, UnderTheUnifiedChartTheAccountDecides) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET PLANO_CONTAS_UNIFICADO = 1");
  // The number typed as commitment is matched with CONTA, here '4102', not with the key 900.
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, CODIGO_EMPRESA,"
      " POSSUI_CENTRO_CUSTO) VALUES (900, '4102', 'Fretes sobre compras', 1, 1)");
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (900, 6)");
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, CODIGO_EMPRESA,"
      " POSSUI_CENTRO_CUSTO) VALUES (901, '4104', 'Energia', 1, 1)");
  // Account 902 names 901 as its parent, so 4104 is no longer a leaf and must be refused below.
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, CODIGO_CONTA_PAI)"
      " VALUES (902, '41041', 1, 901)");
  const int t = Titulo({.valor = 100});
  AbreDetalhe(t);
  K().Insert();
  K().FieldByName("CODIGO_EMPENHO").SetAsInteger(4102);
  K().FieldByName("VALOR").SetAsFloat(10);
  // No cost object is given: Post fills in 6, the one linked to account 900, although the clerk
  // has just object 5.
  K().Post();
  EXPECT_EQ(K().FieldByName("CODIGO_OBJETO_CUSTO").AsInteger(), 6);
  K().CancelUpdates();
  Posta(4104, db::Value(),
        "Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de "
        "Contas! ");
}

}  // namespace
