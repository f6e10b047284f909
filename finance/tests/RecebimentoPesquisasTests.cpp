// The settlement screen's criteria (period of due dates, agent, client) and
// the look-ups of the screen and of its cheque and conversion dialogs: what
// each offers and where the choice lands.
#include <algorithm>

#include "finance/U_Recebimento_Titulo_Cheque.h"
#include "finance/U_Recebimento_Titulo_Conversao.h"
#include "finance/tests/RecebimentoTituloFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "platform/ui/Screenshot.h"

using namespace recebimento_teste;

namespace {

// Drives the settlement screen and its dialogs through their search criteria and look-ups, with
// real rows behind them. SetUp() puts a fresh look-up form in the global F_PesquisaGlobal and
// TearDown() restores the earlier one. A test calls Escolhe() to fix the answer of the next
// look-up, clicks the button that opens it, and then reads the fields it filled and, in
// oferecidos, what was on offer. Dialogs answer from handlers that run inside the click, so each
// handler has to be registered before the click that needs it.
class Pesquisas : public RecebimentoFixture {
protected:
  void SetUp() override {
    // The base class goes first, because the form below is created from its application object.
    RecebimentoFixture::SetUp();
    anterior_ = F_PesquisaGlobal;
    F_PesquisaGlobal = app->CreateForm<TF_PesquisaGlobal>();
  }
  void TearDown() override {
    // Restored before the base class tears down, so the global does not go on pointing at this
    // test's form.
    F_PesquisaGlobal = anterior_;
    RecebimentoFixture::TearDown();
  }
  // The screen opened on its own (not by the returns wizard), shown.
  TF_Recebimento_Titulo& AbreLivre() {
    tela = ui::Form::Create<TF_Recebimento_Titulo>(app.get());
    F_Recebimento_Titulo = tela;
    tela->DoShowing();
    return *tela;
  }
  // The look-up answers with the row whose column holds the value (none:
  // cancelled); what it offered in that column is kept.
  void Escolhe(const std::string& coluna, const std::string& valor) {
    // Emptied at registration and filled only when the look-up opens, so a caller that needs an
    // earlier offer must copy it before calling this again.
    oferecidos.clear();
    // Column and value are captured by copy, since the handler runs after this method has
    // returned.
    dialogs->On("TF_PesquisaGlobal", [this, coluna, valor](ui::Form& f) {
      db::Query& q = static_cast<TF_PesquisaGlobal&>(f).Query;
      for (q.First(); !q.Eof(); q.Next()) oferecidos.push_back(q.FieldByName(coluna).AsString());
      // An empty value cancels without searching. A value that is not found cancels too, so a
      // missing row shows up in the tests as a field that did not change.
      return !valor.empty() && q.Locate(coluna, db::Value(valor)) ? ui::mrOk : ui::mrCancel;
    });
  }

  std::vector<std::string> oferecidos;

private:
  TF_PesquisaGlobal* anterior_ = nullptr;
};

}  // namespace

// The three titles fall due in 5 days, in 40 days and 10 days ago, so that client, agent and
// period each pick a different set.
TEST_F(Pesquisas, EachCriterionSelectsItsOpenTitles) {
  const int a = TituloCobranca({.valor = 100, .dias = 5, .cliente = 1});
  const int b = TituloCobranca({.valor = 200, .dias = 40, .cliente = 2});
  const int c = TituloCobranca({.valor = 300, .dias = -10, .cliente = 1});
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_REPRESENTANTE = 7 WHERE SEQUENCIAL_TITULO_RECEBER = :k", {{"k", a}});
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_REPRESENTANTE = 8 WHERE SEQUENCIAL_TITULO_RECEBER = :k", {{"k", b}});
  AbreLivre();
  // The screen starts with the client as its criterion; 1 is the agent and 0 the period.
  EXPECT_EQ(tela->ComboBox1->ItemIndex(), 2);
  EXPECT_EQ(ChavesAbertas(), (std::set<int>{a, b, c})) << "no client: every open title";
  struct Caso {
    const char* nome;
    int criterio;
    std::string codigo;           // client or agent
    double inicio = 0, fim = 0;   // period, days from today (both 0: empty)
    std::set<int> esperado;
  };
  // Both ends of a period count: from -10 to 40 takes c, due exactly on the first day, and b, due
  // on the last, while 0 to 10 takes only a. An empty code or period filters nothing.
  const Caso casos[] = {
      {"client 1", 2, "1", 0, 0, {a, c}},
      {"client 2", 2, "2", 0, 0, {b}},
      {"agent 7", 1, "7", 0, 0, {a}},
      {"agent 8", 1, "8", 0, 0, {b}},
      {"no agent", 1, "", 0, 0, {a, b, c}},
      {"due in the next ten days", 0, "", 0, 10, {a}},
      {"due from ten days ago to forty days ahead", 0, "", -10, 40, {a, b, c}},
      {"an empty period", 0, "", 0, 0, {a, b, c}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    tela->ComboBox1->SetItemIndex(k.criterio);
    // The handler is called by hand after the index is set, as the checks below need its effect.
    tela->ComboBox1Change(tela->ComboBox1);
    EXPECT_FALSE(Abertos().Active()) << "a new criterion closes the list";
    // Each criterion shows only its own inputs, and Edit_Mes stays visible for all but the period.
    EXPECT_EQ(tela->Edit2->Visible(), k.criterio == 2);
    EXPECT_EQ(tela->edtAgente->Visible(), k.criterio == 1);
    EXPECT_EQ(tela->edtVencimentoInicial->Visible(), k.criterio == 0);
    EXPECT_EQ(tela->Edit_Mes->Visible(), k.criterio != 0);
    (k.criterio == 1 ? tela->edtAgente : tela->Edit2)->SetText(k.codigo);
    // Two zeros stand for no period, so this table cannot express a period of today alone.
    if (k.inicio == 0 && k.fim == 0) {
      tela->edtVencimentoInicial->Clear();
      tela->edtVencimentoFinal->Clear();
    } else {
      tela->edtVencimentoInicial->SetDate(hoje + k.inicio);
      tela->edtVencimentoFinal->SetDate(hoje + k.fim);
    }
    tela->b_executa->Click();
    EXPECT_EQ(ChavesAbertas(), k.esperado);
  }

  // The last case left the period as the criterion, so these dates apply without choosing it
  // again.
  tela->edtVencimentoInicial->SetDate(hoje);
  tela->edtVencimentoFinal->SetDate(hoje + 10);
  tela->b_executa->Click();
  tela->resize(980, 600);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(tela, "TF_Recebimento_Titulo-periodo").empty());

  // Half a period, or one that ends before it starts, is refused.
  for (double fim : {-1.0, -20.0}) {
    tela->edtVencimentoInicial->SetDate(hoje);
    // -1 is a marker for a missing end date, not yesterday. The other value, -20, is a real end
    // that lies before the start.
    if (fim == -1.0)
      tela->edtVencimentoFinal->Clear();
    else
      tela->edtVencimentoFinal->SetDate(hoje + fim);
    messages->ExpectDlg("Informe um período de vencimento válido (data inicial e data final).", ui::mtWarning,
                        ui::mbOK);
    tela->b_executa->Click();
  }
}

TEST_F(Pesquisas, TheOpenTitlesSortByATitleClickAndMarkedOnesShowInWhite) {
  const int a = TituloCobranca({.valor = 300});
  const int b = TituloCobranca({.valor = 100});
  const int c = TituloCobranca({.valor = 200});
  AbreLivre();
  ui::DBGrid* g = tela->DBGrid3;
  // Clicking the title sorts upwards: 100, 200, 300, which is b, c, a.
  g->ClickTitle(g->ColumnByFieldName("VALOR"));
  std::vector<int> ordem;
  for (Abertos().First(); !Abertos().Eof(); Abertos().Next())
    ordem.push_back(static_cast<int>(Abertos().FieldByName("SEQUENCIAL_TITULO_RECEBER").AsInteger()));
  EXPECT_EQ(ordem, (std::vector<int>{b, c, a}));
  // Multiple selection is switched on before a row is marked.
  g->SetMultiSelect(true);
  Abertos().First();
  g->SetCurrentRowSelected(true);
  // Moves the current row to the end. The first row is then marked without being current, so its
  // white text can only come from the mark, and the second row is neither.
  Abertos().Last();
  EXPECT_EQ(g->DrawInfo(0, 0).FontColor, QColor(Qt::white)) << "marked (the grid draws marked rows so)";
  EXPECT_NE(g->DrawInfo(1, 0).FontColor, QColor(Qt::white)) << "neither marked nor current";
}

TEST_F(Pesquisas, TheClientAndAgentLookUpsFillTheirCodeAndName) {
  AbreLivre();
  Escolhe("Razão Social", "Acougue Fechado ME");
  tela->b_cliente->Click();
  // The comparison includes the order, so the look-up must list the clients by name and offer no
  // others.
  EXPECT_EQ(oferecidos, (std::vector<std::string>{"Acougue Fechado ME", "Mercado Central Ltda"}));
  EXPECT_EQ(tela->Edit2->Text(), "2");
  EXPECT_EQ(tela->Label2->Caption(), "Acougue Fechado ME");
  // A cancelled look-up keeps what was there.
  Escolhe("Razão Social", "");
  tela->b_cliente->Click();
  EXPECT_EQ(tela->Edit2->Text(), "2");

  // The agent's look-up belongs to the agent criterion, so the screen is switched to it first.
  tela->ComboBox1->SetItemIndex(1);
  tela->ComboBox1Change(tela->ComboBox1);
  Escolhe("Razão Social", "Joao Representante");
  tela->b_representante->Click();
  EXPECT_EQ(tela->edtAgente->Text(), "7");
  EXPECT_EQ(tela->lbNomeAgente->Caption(), "Joao Representante");

  // Codes typed that name no one are refused and cleared.
  struct Caso {
    ui::Edit* edit;
    // The exit handler as a pointer to member, so one loop can run both fields through the same
    // checks.
    void (TF_Recebimento_Titulo::*saida)(ui::Component*);
    ui::Label* nome;
    const char* mensagem;
  } casos[] = {
      {tela->Edit2, &TF_Recebimento_Titulo::Edit2Exit, tela->Label2, "Cliente não encontrado. Por favor, verifique!"},
      {tela->edtAgente, &TF_Recebimento_Titulo::edtAgenteExit, tela->lbNomeAgente,
       "Agente não encontrado. Por favor, verifique!"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.mensagem);
    k.edit->SetText("99");
    messages->ExpectDlg(k.mensagem, ui::mtError, ui::mbOK);
    // The handler shows its message and then throws EAbort, which stops whatever the exit was part
    // of.
    EXPECT_THROW((tela->*k.saida)(k.edit), ui::EAbort);
    EXPECT_EQ(k.edit->Text(), "");
    // The look-ups above had put a name here, so an empty caption shows that it was cleared along
    // with the code.
    EXPECT_EQ(k.nome->Caption(), "");
  }
}

// The look-ups sit two dialogs deep, so the results are copied to local variables while the
// dialogs are open and checked after the settlement button returns.
TEST_F(Pesquisas, TheChequeDialogsLookUpAccountBankAndSpecies) {
  Sql("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)"
      " VALUES (9, 'CHQ', 'Cheque pré-datado')");
  // Accounts of the local company only: company 2's account is not offered.
  Sql("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_EMPRESA_LOCAL = 1");
  const int a = TituloCobranca({.valor = 80});
  Abre();
  std::string banco, nomeBanco, especie, descricaoEspecie, conta, contaNome;
  std::vector<std::string> contas;
  dialogs->On("TF_Recebimento_Titulo_Cheque", [&](ui::Form& f) {
    auto& cheque = static_cast<TF_Recebimento_Titulo_Cheque&>(f);
    EXPECT_TRUE(cheque.b_conta->Enabled()) << "the type lets the account change";
    // Emptied first, so the number read afterwards can only come from the look-up.
    cheque.Edit3->SetText("");
    Escolhe("Conta", "0012345");
    cheque.b_conta->Click();
    // Copied at once, because the next Escolhe() clears the list.
    contas = oferecidos;
    conta = cheque.Edit3->Text();
    contaNome = cheque.Label12->Caption();
    // Registered inside the outer dialog's handler, before SpeedButton1 opens the detail.
    dialogs->On("TF_Recebimento_Titulo_Cheque_Detalhe", [&](ui::Form& form) {
      auto& dlg = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(form);
      Escolhe("Banco", "Bradesco");
      dlg.b_banco->Click();
      Escolhe("Descrição", "Cheque pré-datado");
      dlg.B_Especie->Click();
      banco = dlg.MainTable->FieldByName("CODIGO_BANCO").AsString();
      nomeBanco = dlg.MainTable->FieldByName("BANCO").AsString();
      especie = dlg.MainTable->FieldByName("CODIGO_ESPECIE").AsString();
      descricaoEspecie = dlg.MainTable->FieldByName("DESCRICAO_ESPECIE").AsString();
      // Drops the row being edited before the dialog is left, as this test only looks at what the
      // choices filled in.
      dlg.MainTable->Cancel();
      return ui::mrCancel;
    });
    cheque.SpeedButton1->Click();
    cheque.B_Cancela->Click();
    return ui::mrCancel;
  });
  // The settlement type decides which dialog the button opens, so it is chosen before the click.
  Tipo(kCheque);
  ASSERT_TRUE(Posiciona(a));
  tela->b_baixar->Click();
  EXPECT_EQ(banco, "237");
  EXPECT_EQ(nomeBanco, "Bradesco");
  EXPECT_EQ(especie, "CHQ");
  EXPECT_EQ(descricaoEspecie, "Cheque pré-datado");
  // Only the presence of one account and the absence of the other are checked, so further accounts
  // in the test data do no harm.
  EXPECT_NE(std::find(contas.begin(), contas.end(), "0012345"), contas.end());
  EXPECT_EQ(std::find(contas.begin(), contas.end(), "0099999"), contas.end()) << "another company's account";
  EXPECT_EQ(conta, "0012345");
  EXPECT_EQ(contaNome, "Cobranca Bradesco");
}

TEST_F(Pesquisas, EveryLookUpOfTheNewTitleStoresItsChoice) {
  Sql("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)"
      " VALUES (9, 'NPR', 'Nota promissória de conversão')");
  // Index 2 may already exist under another description, so it is inserted only when missing and
  // its description is read back below instead of being assumed.
  Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO) SELECT 2, 'Dólar' FROM DUAL"
      " WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.INDICE WHERE CODIGO_INDICE = 2)");
  const int a = TituloCobranca({.valor = 500});
  Abre();
  struct Caso {
    const char* botao;
    const char* coluna;  // of the look-up
    std::string valor;   // chosen row
    const char* campo;   // of the new title
    std::string esperado;
    const char* nome;    // the name column the exit fills ("" none)
  };
  const std::string dolar = Valor("SELECT DESCRICAO FROM TALVO_FIN.INDICE WHERE CODIGO_INDICE = 2").AsString();
  const std::string empresa1 = Valor("SELECT RAZAO_SOCIAL FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").AsString();
  // Each row goes from a button to the field that must hold the code. For example, choosing
  // Bradesco under Nome must store 237 in CODIGO_BANCO.
  const Caso casos[] = {
      {"B_Especie", "Descrição", "Nota promissória de conversão", "CODIGO_ESPECIE", "NPR", "DESCRICAO_ESPECIE_TITULO"},
      {"b_representante", "Razão Social", "Joao Representante", "CODIGO_REPRESENTANTE", "7",
       "RAZAO_SOCIAL_REPRESENTANTE"},
      {"b_Especie_Cobranca", "Descrição", "Carteira", "ID_ESPECIE_COBRANCA", "51", "DESCRICAO_ESPECIE_COBRANCA"},
      {"b_banco", "Nome", "Bradesco", "CODIGO_BANCO", "237", ""},
      {"b_indice", "Descricao", dolar, "CODIGO_INDICE", "2", "DESCRICAO_INDICE"},
      {"b_Local", "Empresa", empresa1, "CODIGO_EMPRESA_LOCAL", "1", "RAZAO_SOCIAL_EMPRESA_ORIGEM"},
      {"b_empresa", "Empresa", empresa1, "CODIGO_EMPRESA", "1", ""},
  };
  std::vector<std::string> obtidos, nomes;
  std::string banco;
  dialogs->On("TF_Recebimento_Titulo_Conversao", [&](ui::Form& f) {
    auto& conv = static_cast<TF_Recebimento_Titulo_Conversao&>(f);
    dialogs->On("TF_Recebimento_Titulo_Conversao_Detalhe", [&](ui::Form& form) {
      auto& dlg = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(form);
      db::DataSet& t = *dlg.MainTable;
      for (const Caso& k : casos) {
        Escolhe(k.coluna, k.valor);
        // The button is found by its component name, which must belong to a SpeedButton of this
        // dialog, as the cast gives null for anything else.
        dynamic_cast<ui::SpeedButton*>(dlg.FindComponent(k.botao))->Click();
        obtidos.push_back(t.FieldByName(k.campo).AsString());
        // An empty text is added where there is no name column, so that both lists keep the same
        // positions as the cases.
        nomes.push_back(*k.nome ? t.FieldByName(k.nome).AsString() : std::string());
      }
      // The bank's name is shown in a label and not in a field, so it is read apart from the
      // table, before the row is cancelled.
      banco = dlg.Label36->Caption();
      t.Cancel();
      return ui::mrCancel;
    });
    conv.b_adiciona->Click();
    conv.B_Cancela->Click();
    return ui::mrCancel;
  });
  Tipo(kConversao);
  ASSERT_TRUE(Posiciona(a));
  tela->b_baixar->Click();
  // Ends the test if the dialogs never ran, since the loop below indexes both lists by case.
  ASSERT_EQ(obtidos.size(), std::size(casos));
  for (size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(casos[i].botao);
    EXPECT_EQ(obtidos[i], casos[i].esperado);
    // The look-up column holds the name, so the name field must repeat the value that was chosen.
    if (*casos[i].nome) { EXPECT_EQ(nomes[i], casos[i].valor); }
  }
  EXPECT_EQ(banco, "Bradesco");
}
