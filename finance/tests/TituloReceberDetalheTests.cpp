// The title detail: which header fields the clerk may change in each
// profile, the daily interest and fine a collection species gives, the
// account number and the bank-account check of the save, with the
// correspondent bank, and the review pictures.
#include <map>

#include "finance/tests/TituloReceberFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "platform/ui/Screenshot.h"

using titulo_teste::TituloFixture;

namespace {

// Adds to the fixture a snapshot of the controls the clerk can use and a way to close the detail,
// so that one test body can open it several times in different states.
class Detalhe : public TituloFixture {
protected:
  // The header controls a profile decides, and whether the clerk may use them.
  std::string Editaveis() {
    // The table's order is the order of the words in the result, so every expected string has to
    // list its names in this same order. A control added here changes the snapshot of each profile
    // that leaves it free.
    const std::pair<const char*, ui::Control*> controles[] = {
        {"numero", D().DBEdit1},       {"cliente", D().DBEdit2},        {"conta", D().DBEdit3},
        {"banco", D().DBEdit27},       {"empresa", D().DBEdit30},       {"especie", D().DBEdit12},
        {"agente", D().DBEdit16},      {"cobranca", D().DBEdit8},       {"local", D().DBEdit11},
        {"objeto", D().DBEdit15},      {"moeda", D().DBEdit13},         {"valor", D().DBEdit4},
        {"multa", D().DBEdit5},        {"mora", D().DBEdit6},           {"desconto", D().DBEdit7},
        {"dataDesconto", D().DBDateEdit4}, {"emissao", D().DBDateEdit1}, {"vencOriginal", D().DBDateEdit2},
        {"vencimento", D().DBDateEdit3}, {"b_cliente", D().b_cliente},   {"b_empenho", D().b_empenho},
        {"b_empresa", D().b_empresa},  {"b_representante", D().b_representante}, {"b_Local", D().b_Local}};
    std::string r;
    for (const auto& [nome, c] : controles) {
      // Enabled() alone is not enough: an edit or date edit can be enabled and still read-only, so
      // for those both conditions count. Buttons pass neither cast and are judged by Enabled()
      // only.
      bool livre = c->Enabled();
      if (auto* e = dynamic_cast<ui::Edit*>(c)) livre = livre && !e->ReadOnly();
      if (auto* d = dynamic_cast<ui::DateEdit*>(c)) livre = livre && !d->ReadOnly();
      if (livre) r += std::string(r.empty() ? "" : " ") + nome;
    }
    // The origin group counts as free when the group is enabled and at least one of its buttons
    // is. Which buttons those are is checked separately in the "open" case.
    bool origem = false;
    for (int i = 0; i < static_cast<int>(D().DezeziDBRadioGroup1->Values.size()); ++i)
      origem = origem || (D().DezeziDBRadioGroup1->Enabled() && D().DezeziDBRadioGroup1->RadioButton(i)->isEnabled());
    if (origem) r += " origem";
    return r;
  }
  // Cancels a pending edit or insert before the list is freed. Setting the pointer to null makes
  // the next AbreDetalhe or NovoNoDetalhe build a fresh list, and keeps TearDown from freeing this
  // one a second time.
  void Fecha() {
    if (Q().State() != db::DataSetState::Browse) Q().Cancel();
    ui::Free(lista);
    lista = nullptr;
  }
};

}  // namespace

// Each case compares the whole snapshot, so a control that becomes free by mistake fails just like
// one that becomes locked. The names dataDesconto and emissao appear in no expected string:
// neither date may be open to the clerk in these cases.
TEST_F(Detalhe, EachProfileLeavesItsOwnFieldsToTheClerk) {
  const std::string aberto =
      "numero cliente conta banco empresa especie agente cobranca local objeto moeda valor multa mora desconto"
      " vencOriginal vencimento b_cliente b_empenho b_empresa b_representante b_Local origem";
  const std::string travado = "banco empresa especie cobranca local multa mora desconto b_empresa b_Local";
  const std::string restrito = "banco empresa especie local multa desconto b_empresa b_Local";
  // Differs from the open set only by the missing "origem": a stored title that may be altered
  // still keeps its origin.
  const std::string alteravel =
      "numero cliente conta banco empresa especie agente cobranca local objeto moeda valor multa mora desconto"
      " vencOriginal vencimento b_cliente b_empenho b_empresa b_representante b_Local";
  struct Caso {
    const char* nome;
    std::function<int()> titulo;  // 0: a new title
    std::string esperado;
    // Runs before the title is written and the detail opened, so that a hook or the employee's
    // flag is already in place when the profile is worked out.
    std::function<void()> antes = [] {};
  };
  // Neighbouring cases differ in one condition. "changeable" and "restricted" use the same default
  // title, and only ALTERAR_TITULO tells them apart; "approval lock" sets that flag too, yet
  // approval "N" still gives the locked set. With the invoice editor open, the billing title gains
  // just "valor".
  const Caso casos[] = {
      {"open", [] { return 0; }, aberto},
      {"locked (billing)", [this] { return Titulo({.origem = "F", .manual = 0}); }, travado},
      {"locked (billing) with the invoice editor open", [this] { return Titulo({.origem = "F", .manual = 0}); },
       "banco empresa especie cobranca local valor multa mora desconto b_empresa b_Local", [] { FaturamentoNotaSaidaAberta = [] { return true; }; }},
      {"forecast", [this] { return Titulo({.origem = "P", .manual = 0}); },
       "numero conta banco empresa especie agente cobranca local objeto moeda valor multa mora desconto"
       " vencOriginal vencimento b_empenho b_empresa b_representante b_Local"},
      {"changeable", [this] { return Titulo({}); }, alteravel,
       [this] { Sql("UPDATE TALVO_RH.FUNCIONARIO SET ALTERAR_TITULO = '1'"); }},
      {"restricted", [this] { return Titulo({}); }, restrito},
      {"approval lock", [this] { return Titulo({.aprovacao = "N"}); }, travado,
       [this] { Sql("UPDATE TALVO_RH.FUNCIONARIO SET ALTERAR_TITULO = '1'"); }},
      {"load list", [this] {
         // Titulo() writes 0 as the load list number, so the case has to set another number
         // afterwards. That alone shrinks the restricted set to four fields.
         const int k = Titulo({});
         Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SEQUENCIAL_ROMANEIO = 5 WHERE SEQUENCIAL_TITULO_RECEBER = :k", {{"k", k}});
         return k;
       },
       "banco especie multa desconto"},
      {"discount instruction", [this] {
         // The instruction's CAMPO_MODIFICACAO decides what is taken away. With 't' the restricted
         // set loses "desconto"; with 'L' in the next case it loses "local" and its button
         // b_Local.
         const int k = Titulo({});
         Sql("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO) VALUES (1, 'Desconto', 't')");
         Sql("INSERT INTO TALVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA)"
             " VALUES (1, :k, 1)", {{"k", k}});
         return k;
       },
       "banco empresa especie local multa b_empresa b_Local"},
      {"local-company instruction", [this] {
         // Uses key 2 because the INSTRUCAO_COBRANCA row of the previous case is still there; the
         // loop deletes only the rows that link an instruction to a title.
         const int k = Titulo({});
         Sql("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO) VALUES (2, 'Local', 'L')");
         Sql("INSERT INTO TALVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA)"
             " VALUES (2, :k, 2)", {{"k", k}});
         return k;
       },
       "banco empresa especie multa desconto b_empresa"},
  };
  for (const Caso& c : casos) {
    c.antes();
    const int k = c.titulo();
    // Key 0 stands for a title not stored yet, which has to be inserted through the detail instead
    // of opened by key.
    if (k == 0)
      NovoNoDetalhe();
    else
      AbreDetalhe(k);
    EXPECT_EQ(Editaveis(), c.esperado) << c.nome;
    if (std::string(c.nome) == "open") {
      // Only "Diversos" and "Previsões" may be chosen for a new title.
      for (int i = 0; i < static_cast<int>(D().DezeziDBRadioGroup1->Values.size()); ++i)
        EXPECT_EQ(D().DezeziDBRadioGroup1->RadioButton(i)->isEnabled(), i < 2) << i;
    }
    Fecha();
    // The hook, the employee's flag and the title's instructions outlive the closed form, so they
    // are put back by hand; otherwise a case would inherit the profile of the one before. The
    // titles themselves may stay, because each case opens its own by key.
    FaturamentoNotaSaidaAberta = nullptr;
    Sql("UPDATE TALVO_RH.FUNCIONARIO SET ALTERAR_TITULO = '0'");
    Sql("DELETE FROM TALVO_FIN.INSTRUCAO_TITULO");
  }
}

// Species 50 carries a fine of 10 and a daily interest of 2. On a value of 1000, an empty interest
// method gives 2% = 20 and METODO_C gives the plain 2; for the fine it is the other way round, an
// empty method giving the plain 10 and METODO_C 10% = 100. The third row shows that the name is
// matched in any letter case and that the two methods are chosen independently.
TEST_F(Detalhe, DailyInterestAndFineOfTheCollectionSpeciesUnderBothMethods) {
  struct Caso {
    const char* mora;
    const char* multa;
    double moraDiaria;
    double valorMulta;
  } casos[] = {{"", "", 20, 10}, {"METODO_C", "METODO_C", 2, 100}, {"metodo_c", "", 2, 10}};
  for (const Caso& c : casos) {
    // An empty text in the table becomes a null parameter, so the first row tests a configuration
    // with no method set.
    Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_MORA = :m, CALCULO_MULTA = :f",
        {{"m", *c.mora ? db::Value(c.mora) : db::Value()}, {"f", *c.multa ? db::Value(c.multa) : db::Value()}});
    NovoNoDetalhe();
    // Setting a field through the dataset moves no focus, so the exit handler is called by hand,
    // here and for the value below. The species comes first because the amounts expected after the
    // value's exit rest on its percentages.
    C("ID_ESPECIE_COBRANCA").SetAsInteger(50);
    D().DBEdit8Exit(D().DBEdit8);
    EXPECT_EQ(C("CODIGO_BANCO").AsInteger(), 237) << "the species' bank";
    EXPECT_FALSE(D().DBEdit27->Enabled());
    C("VALOR").SetAsFloat(1000);
    D().DBEdit4Exit(D().DBEdit4);
    EXPECT_EQ(C("MORA_DIARIA").AsFloat(), c.moraDiaria) << c.mora;
    EXPECT_EQ(C("MULTA").AsFloat(), c.valorMulta) << c.multa;
    // Fine and interest that come from the species are not the clerk's to change, and neither is
    // the bank.
    EXPECT_FALSE(D().DBEdit5->Enabled());
    EXPECT_FALSE(D().DBEdit6->Enabled());
    // Another species frees bank, interest and fine and forgets the percentages.
    C("ID_ESPECIE_COBRANCA").SetAsInteger(51);
    D().DBEdit8Exit(D().DBEdit8);
    EXPECT_TRUE(D().DBEdit27->Enabled());
    EXPECT_TRUE(D().DBEdit5->Enabled());
    EXPECT_EQ(D().mora, 0);
    EXPECT_EQ(D().multa, 0);
    Fecha();
  }
}

// Leaving the account field turns a typed number into the key of an account at the title's bank.
// The steps share one open title, so each also shows that the result of the step before is
// replaced.
TEST_F(Detalhe, TheAccountNumberIsResolvedWhenItIsUniqueAskedForWhenAmbiguousAndErrorsAreShown) {
  NovoNoDetalhe();
  C("CODIGO_BANCO").SetAsInteger(237);
  // The handler works together with the PesquisarConta flag, which is raised here by hand before
  // each exit. A successful search lowers it again, as checked after the first number.
  auto digita = [this](const char* numero) {
    C("NUMERO_CONTA").SetAsString(numero);
    D().PesquisarConta = true;
    D().DBEdit17Exit(D().DBEdit17);
  };
  // Only account 2 has this number at bank 237, so it is taken without a question, although it
  // belongs to company 2 and the title to company 1.
  digita("0099999");
  EXPECT_EQ(C("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 2);
  EXPECT_EQ(C("NOME_CONTA_CORRENTE").AsString(), "Bradesco Filial");
  EXPECT_FALSE(D().PesquisarConta);
  // No account has this number: the key of account 2 found before must go, or the title would keep
  // an account that does not match the number shown.
  digita("5555");
  EXPECT_TRUE(C("SEQUENCIAL_CONTA_CORRENTE").IsNull());
  digita("");
  EXPECT_TRUE(C("NOME_CONTA_CORRENTE").IsNull());

  // The same number twice at the bank: the clerk picks one, or cancels.
  Conta_(4, 237, 1, 1, "0099999", "Bradesco Segunda");
  const std::string varias =
      "Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na pesquisa a seguir!";
  // The answer has to be registered before the field is left, because the search opens inside the
  // exit handler. It lists accounts 1, 2 and 4, all those of bank 237 and not just the two with
  // the same number; Itaú's account 3 stays out.
  dialogs->On("TF_PesquisaGlobal", [](ui::Form& form) {
    auto& p = static_cast<TF_PesquisaGlobal&>(form);
    EXPECT_EQ(p.Query.RecordCount(), 3) << "every account of the bank";
    p.Query.Locate("Nome", db::Value("Bradesco Segunda"));
    p.B_OK->Click();
    return ui::mrOk;
  });
  Espera(varias);
  digita("0099999");
  messages->VerifyDone();
  EXPECT_EQ(C("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 4);
  // Cancelling must not leave account 4 from the previous choice: both the key and the typed
  // number are emptied.
  dialogs->On("TF_PesquisaGlobal", [](ui::Form& form) {
    static_cast<TF_PesquisaGlobal&>(form).B_Cancela->Click();
    return ui::mrCancel;
  });
  Espera(varias);
  digita("0099999");
  messages->VerifyDone();
  EXPECT_TRUE(C("SEQUENCIAL_CONTA_CORRENTE").IsNull());
  EXPECT_TRUE(C("NUMERO_CONTA").IsNull());

  // A failure while resolving empties the account and reaches the clerk.
  C("SEQUENCIAL_CONTA_CORRENTE").SetAsInteger(1);
  C("NUMERO_CONTA").SetAsString("0012345");
  // Dropping the agency table makes the search itself fail. The key and number are filled
  // beforehand, so finding them null afterwards proves that the handler cleared them before the
  // error went on to the caller.
  Sql("DROP TABLE TALVO_FIN.AGENCIA");
  D().PesquisarConta = true;
  EXPECT_ANY_THROW(D().DBEdit17Exit(D().DBEdit17));
  EXPECT_TRUE(C("SEQUENCIAL_CONTA_CORRENTE").IsNull());
  EXPECT_TRUE(C("NUMERO_CONTA").IsNull());
}

// An observation typed and saved straight from the tool bar (whose buttons take no focus) is stored.
TEST_F(Detalhe, AnObservationTypedAndSavedFromTheToolBarIsStored) {
  const int k = Titulo({});
  // Opened without the helper's Edit call, so the test itself does nothing to prepare the record
  // for the typed text.
  AbreDetalhe(k, false);
  D().Show();
  D().DBMemoObservacao->SetFocus();
  // This changes only the text in the widget. With the focus still in the memo, the save has to
  // carry the text into the field itself; if it relied on the memo being left, the old observation
  // would be stored.
  D().DBMemoObservacao->setPlainText(QStringLiteral("Conferido na entrega"));
  D().B_Grava->Click();
  EXPECT_EQ(Texto("SELECT OBSERVACAO FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                  std::to_string(k)),
            "Conferido na entrega");
}

TEST_F(Detalhe, TheBankAccountCheckOfTheSave) {
  // A bank working through a correspondent: the title goes to Bradesco's
  // account and keeps Itaú's as its correspondent data.
  const int k = Titulo({});
  // Needs no WHERE, since the test has a single title. The account is emptied so that the one set
  // below counts as a change.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_BANCO = 341, SEQUENCIAL_CONTA_CORRENTE = NULL");
  AbreDetalhe(k);
  // Account 3 is Itaú's and names account 1 as its correspondent. The save therefore moves 341 and
  // 3 into the correspondent columns and puts 237 and 1 in their place, which gives "237|1|341|3".
  C("SEQUENCIAL_CONTA_CORRENTE").SetAsInteger(3);
  C("NUMERO_CONTA").SetAsString("0077777");
  D().Grava();
  EXPECT_EQ(Texto("SELECT CODIGO_BANCO || '|' || SEQUENCIAL_CONTA_CORRENTE || '|' || BANCO_CORRESPONDENTE || '|' ||"
                  " SEQ_CONTA_CORRESPONDENTE FROM TALVO_FIN.TITULO_RECEBER"),
            "237|1|341|3");
  EXPECT_EQ(C("NOME_BANCO_CORRESPONDENTE").AsString(), "Itau");
  EXPECT_EQ(C("NUMERO_CONTA_CORRES").AsString(), "0077777");
  EXPECT_TRUE(D().Panel8->Visible());
  // Saved again without changes: the account is not checked again (it would
  // now fail, its agency being Itaú's).
  Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET SEQUENCIAL_AGENCIA = 3 WHERE SEQUENCIAL_CONTA_CORRENTE = 1");
  Q().Edit();
  C("VALOR").SetAsFloat(1001);
  D().Grava();
  EXPECT_EQ(Valor("SELECT VALOR FROM TALVO_FIN.TITULO_RECEBER").AsFloat(), 1001);
  // The cases below use account 1 as Bradesco's again, so its agency has to be restored first.
  Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET SEQUENCIAL_AGENCIA = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = 1");
  Fecha();

  struct Caso {
    const char* nome;
    // Runs on the opened title, already in edit state, just before the save button is pressed. An
    // empty message below means that the save must go through.
    std::function<void()> prepara;
    std::string mensagem;
  };
  const Caso casos[] = {
      {"account of another bank",
       [this] {
         // Account 3 is at bank 341 while the title is at 237 with no correspondent bank, so the
         // pair does not fit.
         C("SEQUENCIAL_CONTA_CORRENTE").SetAsInteger(3);
         C("NUMERO_CONTA").SetAsString("0077777");
       },
       "Conta corrente inválida ou não pertence ao banco informado!"},
      {"account of another company",
       [this] {
         // The detail is already open at this point, so its own member is set as well as the
         // table. Account 2 belongs to company 2 and the title to company 1.
         Sql("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_EMPRESA_LOCAL = 1");
         D().nUtilizaEmpresaLocal = 1;
         C("SEQUENCIAL_CONTA_CORRENTE").SetAsInteger(2);
         C("NUMERO_CONTA").SetAsString("0099999");
       },
       "A Conta Corrente informada pertence a outra empresa. Por favor verifique!"},
      {"an account not in use",
       [this] {
         // With a correspondent bank set and the number cleared, an account out of use is refused.
         // The next case repeats the same fields with the account in use and is saved, so ATIVA
         // alone makes the difference.
         Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET ATIVA = 'N' WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
         C("BANCO_CORRESPONDENTE").SetAsInteger(341);
         C("SEQUENCIAL_CONTA_CORRENTE").SetAsInteger(2);
         C("NUMERO_CONTA").Clear();
       },
       "Número da conta inválido! Verifique!"},
      {"an account in use",
       [this] {
         C("BANCO_CORRESPONDENTE").SetAsInteger(341);
         C("SEQUENCIAL_CONTA_CORRENTE").SetAsInteger(2);
         C("NUMERO_CONTA").Clear();
       },
       ""},
      {"settled: no check",
       [this] {
         // The settlement date is written straight to the table, so the title is opened again to
         // load it. The account is the same wrong one as in the first case, but on a settled title
         // it is accepted.
         Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET DATA_BAIXA = :d", {{"d", hoje}});
         AbreTituloReceber(*lista, static_cast<double>(C("CHAVE").AsInteger()));
         Q().Edit();
         C("SEQUENCIAL_CONTA_CORRENTE").SetAsInteger(3);
         C("NUMERO_CONTA").SetAsString("0077777");
       },
       ""},
  };
  for (const Caso& c : casos) {
    // Puts the title back to a valid state with value 1000. Each case then tries to save 2000, so
    // the stored value tells whether the save happened.
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_BANCO = 237, SEQUENCIAL_CONTA_CORRENTE = 1, BANCO_CORRESPONDENTE = NULL,"
        " SEQ_CONTA_CORRESPONDENTE = NULL, DATA_BAIXA = NULL, VALOR = 1000");
    AbreDetalhe(k);
    c.prepara();
    C("VALOR").SetAsFloat(2000);
    if (!c.mensagem.empty()) Espera(c.mensagem);
    D().B_Grava->Click();
    messages->VerifyDone();
    EXPECT_EQ(Valor("SELECT VALOR FROM TALVO_FIN.TITULO_RECEBER").AsFloat(), c.mensagem.empty() ? 2000 : 1000) << c.nome;
    if (!c.mensagem.empty()) {
      EXPECT_TRUE(C("SEQUENCIAL_CONTA_CORRENTE").IsNull()) << c.nome << ": the account is emptied";
      // The raised flag makes the next exit from the account field search again, now that the
      // account is empty.
      EXPECT_TRUE(D().PesquisarConta) << c.nome;
    }
    Fecha();
    // These settings live in tables shared by all cases, so they are reset even where a case did
    // not touch them.
    Sql("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_EMPRESA_LOCAL = 0");
    Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET ATIVA = 'S'");
  }
}

TEST_F(Detalhe, TheRefreshReadsTheTitleAgainWithoutWritingIt) {
  const int k = Titulo({});
  AbreDetalhe(k);
  // An instruction committed meanwhile changed the stored title.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET VALOR = 750, CODIGO_BANCO = 341, SEQUENCIAL_CONTA_CORRENTE = 3,"
      " DATA_BAIXA_PERDA = :d",
      {{"d", hoje - 30}});
  // From here on, any update of the title raises an error, so a refresh that wrote the row would
  // fail the test. The trigger comes after the UPDATE above, which it would otherwise stop.
  Sql("CREATE TRIGGER TALVO_FIN.TG_CONTA_GRAVACAO BEFORE UPDATE ON TALVO_FIN.TITULO_RECEBER FOR EACH ROW"
      " BEGIN RAISE_APPLICATION_ERROR(-20001, 'gravado'); END");
  // Has to bring in the changed columns and also the names that hang on them: bank 341 must show
  // as "Itau" and account 3 under its own name.
  D().AtualizaTituloReceber();
  EXPECT_EQ(C("VALOR").AsFloat(), 750);
  EXPECT_EQ(C("NOME_BANCO").AsString(), "Itau");
  EXPECT_EQ(C("NOME_CONTA_CORRENTE").AsString(), "Itau Correspondente");
  EXPECT_EQ(C("RAZAO_SOCIAL_CLIENTE").AsString(), "Mercado Central Ltda") << "columns it does not read stay";
  D().DBDateEditBaixaPerda->Refresh();
  EXPECT_DOUBLE_EQ(std::floor(D().DBDateEditBaixaPerda->Date()), hoje - 30) << "\"Data Baixa Perda\" on the document tab";
  EXPECT_EQ(Q().State(), db::DataSetState::Edit);
  // The values read again must not count as the clerk's changes, although the record stays in edit
  // state; otherwise the next save would write them back.
  EXPECT_FALSE(Q().UpdatesPending());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN"), 0);
}

TEST_F(Detalhe, ReviewPictures) {
  // Two titles for two profiles: the billing one opens locked, the default one restricted. The
  // update below has no WHERE and fills both with the same data.
  const int faturado = Titulo({.origem = "F", .manual = 0});
  const int manual = Titulo({});
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_REPRESENTANTE = 7, ID_ESPECIE_COBRANCA = 50, MULTA = 10,"
      " MORA_DIARIA = 2, OBSERVACAO = 'Venda de carcaças, pedido 880'");
  const std::pair<const char*, std::function<void()>> fotos[] = {
      {"TF_Titulo_Receber_Novo_Detalhe-aberto", [this] { NovoNoDetalhe(); }},
      {"TF_Titulo_Receber_Novo_Detalhe-travado", [&] { AbreDetalhe(faturado); }},
      {"TF_Titulo_Receber_Novo_Detalhe-restrito", [&] { AbreDetalhe(manual); }},
  };
  for (const auto& [nome, abre] : fotos) {
    abre();
    // A fixed size keeps the pictures comparable from one run to the next.
    D().resize(1008, 641);
    EXPECT_FALSE(ui::SaveReviewShot(&D(), nome).empty());
    Fecha();
  }
}

// A title the return wizard asked for is written into the return's open transaction, which
// stays open (cancelling the return undoes it); any other save commits as before.
TEST_F(Detalhe, ATitleOfAReturnIsSavedIntoTheReturnsTransactionWithoutACommit) {
  const int k = Titulo({});
  for (bool devolucao : {true, false}) {
    // The hook is a static of the detail's class, reached by reference, so assigning to it here
    // affects every detail opened afterwards.
    TF_Titulo_Receber_Novo_Detalhe::TituloDevolucao() = [devolucao] { return devolucao; };
    // Stands in for the transaction the return would hold. After the save it must still be open
    // when the hook answers true, and be closed when it answers false.
    module_.Database1.StartTransaction();
    AbreDetalhe(k);
    C("VALOR").SetAsFloat(devolucao ? 2000 : 3000);
    D().B_Grava->Click();
    messages->VerifyDone();
    EXPECT_EQ(module_.Database1.InTransaction(), devolucao);
    // Read on the same session, so the value is visible even while it is not committed. The
    // rollback below then shows that 2000 was never made permanent.
    EXPECT_EQ(Valor("SELECT VALOR FROM TALVO_FIN.TITULO_RECEBER").AsFloat(), devolucao ? 2000 : 3000);
    if (devolucao) {
      module_.Database1.Rollback();
      EXPECT_NE(Valor("SELECT VALOR FROM TALVO_FIN.TITULO_RECEBER").AsFloat(), 2000) << "the return's rollback undoes it";
    }
    Fecha();
  }
  // TearDown clears the two invoice hooks but not this one, so the test has to do it or later
  // tests would save as part of a return.
  TF_Titulo_Receber_Novo_Detalhe::TituloDevolucao() = nullptr;
}
