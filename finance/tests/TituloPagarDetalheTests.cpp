// The payable title detail: the net value, the amount fields' rules, the
// title number clean-up, the minimum due-date term on every save, the ways it
// opens, the header exits and the origin change.
#include "finance/tests/TituloPagarFixture.h"

#include "platform/db/DbError.h"
#include "platform/ui/Screenshot.h"

using titulo_pagar_teste::TituloPagarFixture;

namespace {

// Adds nothing to the fixture; it gives these tests their own suite name. They share the helpers
// used below: D() for the detail form, Q() for its dataset, C() for one field, and Espera to
// announce a message before the call that raises it.
class DetalhePagar : public TituloPagarFixture {};

// 30/12/2026 is a Wednesday; 28/12 the Monday before, 26/12 the Saturday.
double Dia(int d, int m = 12, int a = 2026) { return db::EncodeDate(a, m, d); }

}  // namespace

// Table test: one title is opened once, and each case puts its own day and field values on it in
// edit state, then compares the calculated net value. Nothing is saved, so the cases share a
// single stored row.
TEST_F(DetalhePagar, TheNetValueFollowsDueDateChargesAndDiscounts) {
  struct Caso {
    const char* caso;
    double hoje;
    std::function<void()> prepara;
    double esperado;
  };
  // Builds the preparation step of a late title: the given issued due date, a fine of 20 and an
  // interest of 1 per day. The inner lambda copies venc because it runs long after this call has
  // returned.
  auto vencido = [this](double venc) {
    return [this, venc] {
      C("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(venc);
      C("MULTA").SetAsFloat(20);
      C("MORA_DIARIA").SetAsFloat(1);
    };
  };
  // The base is 1000. Ten days late gives 1000 + 20 + 10 x 1 = 1030. A Saturday due date paid on
  // Monday costs nothing, but on Tuesday the days count from the Saturday itself: 26 to 29 is
  // three, so 1000 + 20 + 3 = 1023. A percentage discount still holds on its limit date (950) and
  // is gone the day after (1000).
  const Caso casos[] = {
      {"ten days late on a Wednesday", Dia(30), vencido(Dia(20)), 1030},
      {"due on Saturday, the Monday after", Dia(28), vencido(Dia(26)), 1000},
      {"due on Saturday, the Tuesday after", Dia(29), vencido(Dia(26)), 1023},
      {"5 % until today", Dia(30), [this] { C("DESCONTO").SetAsFloat(5); C("DATA_DESCONTO").SetAsDateTime(Dia(30)); }, 950},
      {"5 % until yesterday", Dia(30), [this] { C("DESCONTO").SetAsFloat(5); C("DATA_DESCONTO").SetAsDateTime(Dia(29)); }, 1000},
      {"rebate takes one discount", Dia(30),
       [this] {
         // With a rebate the fixed discount is taken and the daily one is not: 1000 - 100 - 50 =
         // 850. The due date of 9 January lies ten days ahead, so the daily discount would have
         // taken a further 20.
         C("ABATIMENTO").SetAsFloat(100);
         C("DESCONTO").SetAsFloat(50);
         C("DESC_TIPO_DESCONTO").SetAsString("$");
         C("DATA_DESCONTO").SetAsDateTime(Dia(31));
         C("DESCONTO_DIARIO").SetAsFloat(2);
         C("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(Dia(9, 1, 2027));
       },
       850},
      {"both discounts without rebate", Dia(30),
       [this] {
         // The same discounts without the rebate add up: 50 fixed plus 2 for each of the ten days
         // up to 9 January, so 1000 - 50 - 20 = 930.
         C("DESCONTO").SetAsFloat(50);
         C("DESC_TIPO_DESCONTO").SetAsString("$");
         C("DATA_DESCONTO").SetAsDateTime(Dia(31));
         C("DESCONTO_DIARIO").SetAsFloat(2);
         C("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(Dia(9, 1, 2027));
       },
       930},
      {"settled", Dia(30), [this, vencido] { vencido(Dia(20))(); C("DATA_BAIXA").SetAsDateTime(Dia(29)); }, 0},
      {"no issued due date", Dia(30),
       [this] {
         // Fine, daily interest and daily discount all count from the issued due date. With that
         // date empty none of them applies and the value stays 1000, although all three fields are
         // filled.
         C("DATA_VENCIMENTO_ORIGINAL").Clear();
         C("MULTA").SetAsFloat(20);
         C("MORA_DIARIA").SetAsFloat(1);
         C("DESCONTO_DIARIO").SetAsFloat(2);
       },
       1000},
      {"slip fee and fixed interest", Dia(30), [this] { C("TAXA_BOLETO").SetAsFloat(5); C("VALOR_JUROS").SetAsFloat(10); },
       1015},
  };
  const int k = Titulo({});
  AbreDetalhe(k);
  for (const Caso& c : casos) {
    // Cancel drops the values the previous case typed and Edit starts again from the stored title.
    // Without the pair, a rebate or a settlement date would carry over into the following cases.
    Q().Cancel();
    Q().Edit();
    // A neutral start for cases that set no due date of their own: 60 days after the 30th, so no
    // lateness charge enters, and a discount read as a percentage unless the case switches it to
    // "$".
    C("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(Dia(30) + 60);
    C("DESC_TIPO_DESCONTO").SetAsString("%");
    const double dia = c.hoje;
    // The form asks this hook for the current day, which makes the results independent of the date
    // the test runs on. The day is captured by value, so the hook does not refer to the loop
    // variable after its iteration.
    D().Hoje = [dia] { return dia; };
    c.prepara();
    EXPECT_DOUBLE_EQ(D().CalculaValorLiquidoTitulo(), c.esperado) << c.caso;
  }
  // By default the net value counts from the server's day.
  D().Hoje = nullptr;
  // The floor removes the time of day from the server's timestamp, leaving a whole day number like
  // the ones the cases used.
  D().Hoje = [] { return std::floor(DataHoraServidor()); };
}

// Calls the exit handlers directly after setting the fields, which stands for a user typing and
// leaving the input. Every step works on the same unsaved title, so the order matters: the fixed
// interest can only be seen to clear the daily one because the step before it filled that field.
TEST_F(DetalhePagar, AmountFieldsDeriveAndExcludeEachOther) {
  NovoNoDetalhe();
  C("JUROS_MULTA").SetAsFloat(2);
  // The percentage is turned into an amount over the title value: 2 % of 1000 is 20. The daily
  // interest below works alike, 0.1 % of 1000 being 1.
  D().dbMultaPercExit(D().dbMultaPerc);
  EXPECT_DOUBLE_EQ(C("MULTA").AsFloat(), 20);
  C("JUROS_MORA").SetAsFloat(0.1);
  D().dbMoraPercExit(D().dbMoraPerc);
  EXPECT_DOUBLE_EQ(C("MORA_DIARIA").AsFloat(), 1);
  // A fixed interest replaces the daily one and its percentage.
  C("VALOR_JUROS").SetAsFloat(15);
  // Both the daily amount of 1 and its percentage of 0.1 were filled by the steps above, so the
  // two zeros show that this exit cleared them.
  D().DBEdit12Exit(D().DBEdit12);
  EXPECT_EQ(C("MORA_DIARIA").AsFloat(), 0);
  EXPECT_EQ(C("JUROS_MORA").AsFloat(), 0);
  // A daily discount replaces the fixed one and its date.
  C("DESCONTO").SetAsFloat(3);
  // The date is filled beforehand so that the null checked after the exit proves it was emptied
  // along with the fixed discount.
  C("DATA_DESCONTO").SetAsDateTime(hoje + 5);
  C("DESCONTO_DIARIO").SetAsFloat(1);
  D().DBEdit16Exit(D().DBEdit16);
  EXPECT_EQ(C("DESCONTO").AsFloat(), 0);
  EXPECT_TRUE(C("DATA_DESCONTO").IsNull());
  // A discount date after the due date is refused and emptied.
  C("DATA_DESCONTO").SetAsDateTime(hoje + 31);
  Espera("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!");
  // This refusal shows its message and returns normally, with the field emptied. The missing due
  // date below also shows a message but aborts, which is what the two different expectations tell
  // apart.
  D().DBEdit8Exit(D().DBEdit8);
  EXPECT_TRUE(C("DATA_DESCONTO").IsNull());
  // The due date in force cannot be left empty; an empty one takes the issued due date.
  C("DATA_VENCIMENTO").Clear();
  Espera("Atenção! Informe a data de vencimento! ");
  EXPECT_THROW(D().DBDateEdit3Exit(D().DBDateEdit3), ui::EAbort);
  Q().Cancel();
}

// Leaving the value of a title being typed: its rate and its value in the national currency are
// its emission day's (a back-dated dollar title does not take today's), and a contract title keeps
// the rate it carries.
TEST_F(DetalhePagar, LeavingTheValueOfANewTitleTakesItsEmissionDaysRate) {
  // Gives the foreign index a rate of 4 three days ago, next to the 5 that the second case expects
  // for today. The two rates must differ, or a back-dated title that wrongly took today's rate
  // would go unnoticed.
  Sql("INSERT INTO TALVO_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :d, 4)", {{"d", hoje - 3}});
  // Inputs first, then the expected fields. In the contract case the typed rate of 4.5 stays in
  // VALOR_CAMBIO, while the quotation and the title value still follow the emission day: 1000 x 4
  // = 4000. Index 1 has a rate of 1, so its value does not change.
  struct Caso {
    const char* origem;
    int indice;
    double emissao, cambioTipado;
    double cambio, cotacao, valorTitulo, valorTotal;
  } casos[] = {
      {"D", 2, hoje - 3, 0, 4, 4, 4000, 1000},
      {"D", 2, hoje, 0, 5, 5, 5000, 1000},
      {"T", 2, hoje - 3, 4.5, 4.5, 4, 4000, 1000},
      {"D", 1, hoje - 3, 0, 1, 1, 1000, 1000},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.origem) + " " + std::to_string(c.indice) + " " + std::to_string(hoje - c.emissao));
    NovoNoDetalhe();
    C("ORIGEM").SetAsString(c.origem);
    C("CODIGO_INDICE").SetAsInteger(c.indice);
    C("DATA_EMISSAO").SetAsDateTime(c.emissao);
    // Zero means that no rate was typed, and the field is then left untouched instead of being
    // given a 0.
    if (c.cambioTipado) C("VALOR_CAMBIO").SetAsFloat(c.cambioTipado);
    // Stops the test here if the radio group did not follow the ORIGEM field, since the later
    // checks assume the form shows the origin of this case.
    ASSERT_EQ(D().RG_Origem->ItemIndex(), D().ItemOrigem(c.origem));
    D().DBEdit7Exit(D().DBEdit7);
    EXPECT_DOUBLE_EQ(C("VALOR_CAMBIO").AsFloat(), c.cambio);
    EXPECT_DOUBLE_EQ(C("COTACAO_HOJE").AsFloat(), c.cotacao);
    EXPECT_DOUBLE_EQ(C("VALOR_TITULO").AsFloat(), c.valorTitulo);
    EXPECT_DOUBLE_EQ(C("VALOR_TOTAL").AsFloat(), c.valorTotal);
    // The updated value is in the national currency, 4000 for the back-dated foreign title, while
    // the open value checked next stays at the 1000 that was typed.
    EXPECT_DOUBLE_EQ(C("VALOR_ATUALIZADO").AsFloat(), c.valorTitulo);
    EXPECT_DOUBLE_EQ(C("VALOR_ABERTO").AsFloat(), 1000);
    Q().Cancel();
    // The next round starts with a new list. The shared pointer is set to null after the free so
    // that nothing reaches the destroyed form through it.
    ui::Free(lista);
    lista = nullptr;
  }
}

// One character is replaced by one character, so the length is kept. Accented vowels lose their
// accent, other symbols such as $, @, ~ and ª become a dot, while Ç, Ñ and the hyphen stay as they
// are.
TEST_F(DetalhePagar, TheTitleNumberLosesAccentsAndSymbols) {
  NovoNoDetalhe();
  for (const auto& [digitado, gravado] : {std::pair{"São$Paulo", "Sao.Paulo"}, std::pair{"Ação", "Açao"},
                                          std::pair{"NF@12~ª", "NF.12.."}, std::pair{"ÑANDÚ-Ü", "ÑANDU-U"}}) {
    C("NUMERO_TITULO").SetAsString(digitado);
    D().DBEdit1Exit(D().DBEdit1);
    EXPECT_EQ(C("NUMERO_TITULO").AsString(), gravado);
  }
  Q().Cancel();
}

// The minimum term holds on every save of an editable title, not only on a close with changes.
TEST_F(DetalhePagar, EverySaveKeepsTheMinimumDueDateTerm) {
  Sql("UPDATE TALVO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 10");
  const std::string prazo = "O prazo de vencimento deve ser maior que 10 dias!";
  // The step receives the key of the case's title and adds the rows that exempt it; grava tells
  // whether the new due date should reach the table.
  struct Caso {
    const char* caso;
    int dias;
    std::function<void(int)> prepara;
    bool grava;
  };
  // The limit is inclusive: with a minimum of 10, nine days are refused and exactly ten pass. The
  // last three cases repeat the refused nine days, so the row each one inserts is what lets the
  // save through.
  const Caso casos[] = {
      {"nine days", 9, [](int) {}, false},
      {"ten days", 10, [](int) {}, true},
      {"destination of a conversion", 9,
       [this](int t) {
         Sql("INSERT INTO TALVO_FIN.ITEM_CONVERSAO_PAGAR (ID_ITEM_CONVERSAO_PAGAR, SEQUENCIAL_CONVERSAO,"
             " SEQUENCIAL_TITULO_DESTINO) VALUES (:t, 1, :t)",
             {{"t", t}});
       },
       true},
      {"a commitment without minimum", 9,
       [this](int t) {
         // The commitment carries its own minimum of 0, which takes the place of the general 10
         // for a title whose cost row points to that commitment.
         Sql("INSERT INTO TALVO_FIN.PARAMETROS_EMPENHO (ID_PARAMETRO, CODIGO_EMPENHO, DIAS_MINIMO_VENCIMENTO) VALUES (1, 4101, 0)");
         Sql("INSERT INTO TALVO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO)"
             " VALUES (:t, :t, 4101)",
             {{"t", t}});
       },
       true},
      {"a due date released for the user", 9,
       [this](int t) {
         // The release names company, supplier, title number, database user and the exact due
         // date, hoje + 9, which is the date the case then types.
         Sql("INSERT INTO TALVO_FIN.LIBERACAO_VENCIMENTO_PAGAR (ID_LIBERACAO_VENCIMENTO, CODIGO_EMPRESA, CODIGO_FORNECEDOR,"
             " NUMERO_TITULO, USUARIO_LIBERADO, DATA_VENCIMENTO) VALUES (:t, 1, 7, :n, USER, :v)",
             {{"t", t}, {"n", "T-" + std::to_string(t)}, {"v", hoje + 9}});
       },
       true},
  };
  for (const Caso& k : casos) {
    // Starting 30 days ahead makes both outcomes visible: a refused save leaves hoje + 30 in the
    // table, an accepted one leaves hoje + 9 or hoje + 10. As every case has its own title, the
    // exemption rows of earlier cases do not reach it.
    const int t = Titulo({.vencimento = hoje + 30});
    k.prepara(t);
    AbreDetalhe(t);
    C("DATA_VENCIMENTO").SetAsDateTime(hoje + k.dias);
    if (!k.grava) Espera(prazo);
    // A refused save ends in an abort, which is swallowed here so that refused and accepted cases
    // go through the same check of the stored date.
    try {
      D().Grava();
    } catch (const ui::EAbort&) {
    }
    EXPECT_EQ(Valor("SELECT DATA_VENCIMENTO FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t", {{"t", t}}).AsFloat(),
              k.grava ? hoje + k.dias : hoje + 30)
        << k.caso;
    if (!k.grava) {
      // A refusal brings the user to the first page. The edit is still pending at this point, so
      // the row and its cached updates are both dropped before the next title is opened.
      EXPECT_EQ(D().PageControl1->ActivePage(), D().TabSheet1);
      Q().Cancel();
      Q().CancelUpdates();
    }
    // Checked inside the loop so that a message announced but not shown is tied to the case that
    // missed it.
    messages->VerifyDone();
  }
  // A title opened restricted is not held by the term.
  const int r = Titulo({.vencimento = hoje + 5});
  AbreDetalhe(r, false);
  D().AtivaOuDesativa = false;
  EXPECT_NO_THROW(D().Grava());
}

// Goes through the ways the detail form is reached, on one list: a new title, an approved one, a
// tax title, the return wizard and the purchase invoice. Configuration rows and list fields
// changed for one part are set again before a later part that depends on them.
TEST_F(DetalhePagar, TheOpeningFollowsStateApprovalAndCaller) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET APROVACAO_PAGAMENTO = 1");
  // A new title: the main data open, the issue date only within a window.
  NovoNoDetalhe();
  for (ui::Control* c : std::initializer_list<ui::Control*>{D().DBEdit20, D().DBEdit15, D().DBEdit1, D().DBEdit2,
                                                            D().DBDateEdit2, D().DBDateEdit3, D().DBEdit4, D().DBEdit7})
    EXPECT_TRUE(c->Enabled()) << c->Name();
  EXPECT_FALSE(D().DBDateEdit1->Enabled()) << "no window";
  EXPECT_EQ(D().RG_Origem->Items().size(), 7u);
  Q().Cancel();

  // An approved title: the list opens it restricted unless the company lets approved titles change.
  const int k = Titulo({.aprovacao = "A"});
  Aprovacao(k, "A");
  Lista();
  // The cost rows of the restricted opening follow the user's right to change an approved title's.
  struct Caso {
    // altera is the company's permission to change approved titles, distribuicao the employee's
    // right over cost rows. Either one opens the cost buttons: {0, 1} does so on a restricted
    // form, {1, 0} on an editable one.
    int altera, distribuicao;
    bool custos;
  } casos[] = {{0, -1, false}, {0, 0, false}, {0, 1, true}, {1, 0, true}};  // -1: the employee's right unset
  for (const Caso& c : casos) {
    Sql("UPDATE TALVO_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = :a", {{"a", c.altera}});
    // NULLIF turns -1 into NULL, so one statement covers the right being unset as well as 0 and 1.
    // Unset and 0 give the same result.
    Sql("UPDATE TALVO_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = NULLIF(:d, -1)", {{"d", c.distribuicao}});
    AbreTituloPagar(*lista, k);
    bool editando = false, numeroAberto = false, multaAberta = false, custoAberto = false, menuCusto = false;
    // The click below returns after the dialog has closed, and closing enables the inputs again.
    // The states are therefore copied into locals while the dialog is open and compared
    // afterwards.
    dialogs->On("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
      editando = Q().State() == db::DataSetState::Edit;
      numeroAberto = D().DBEdit1->Enabled();
      multaAberta = D().DBEdit8->Enabled();
      custoAberto = D().b_adiciona->Enabled() && D().b_exclui->Enabled();
      menuCusto = D().Adiciona1->Enabled;
      return ui::mrCancel;
    });
    lista->B_AlteraClick(lista->B_Altera);
    const bool altera = c.altera == 1;
    EXPECT_EQ(D().AtivaOuDesativa, altera);
    EXPECT_EQ(editando, altera) << c.altera;
    EXPECT_EQ(numeroAberto, altera) << c.altera;
    EXPECT_EQ(multaAberta, altera) << c.altera;
    // In the case {0, 1} the cost buttons are open while the matching menu line, checked next,
    // stays disabled: the employee's right reaches the buttons alone.
    EXPECT_EQ(custoAberto, c.custos) << c.altera << "/" << c.distribuicao;
    EXPECT_EQ(menuCusto, altera) << "the menu lines only on an editable opening";
    EXPECT_TRUE(D().b_adiciona->Enabled()) << "the close enables them again";
  }
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = 0");

  // The title of a tax withheld on an open invoice: its cost rows and modalities may change,
  // none be added or removed, and its occurrences and observations stay open.
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_TRIBUTACAO_ENTRADA = 5, SITUACAO_APROVACAO = 'N'"
      " WHERE SEQUENCIAL_TITULO_PAGAR = :k",
      {{"k", k}});
  // Together with the status set back to 'N', this takes the approval out of play, so the locks
  // seen below come from the tax link.
  Sql("DELETE FROM TALVO_FIN.TITULO_PAGAR_APROVACAO");
  AbreTituloPagar(*lista, k);
  // One character per control in the order of the list: 1 for enabled, 0 for disabled, then r or w
  // for the two read-only states. A single string shows the whole pattern when the comparison
  // fails.
  std::string travas;
  dialogs->On("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{D().b_modifica, D().SpeedButton2, D().b_adiciona, D().b_exclui,
                                                              D().b_parcela, D().SpeedButton3, D().b_add_ocorrencia})
      travas += c->Enabled() ? "1" : "0";
    travas += D().DBEdit7->ReadOnly() ? "r" : "w";
    travas += D().edmObservacao->ReadOnly() ? "r" : "w";
    return ui::mrCancel;
  });
  lista->B_AlteraClick(lista->B_Altera);
  EXPECT_EQ(travas, "1100011rw") << "modify, modify, add, delete, instalments, delete modality, occurrence, value, memo";
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_TRIBUTACAO_ENTRADA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = :k",
      {{"k", k}});

  // Return mode: the wizard's company, client and value.
  lista->utiliza_devolucao = 1;
  lista->v_EmpresaDevolucao = 2;
  lista->v_ClienteDevolucao = 7;
  lista->v_ValorDevolucao = 321;
  AbreTituloPagar(*lista, -1);
  // The form is shown here without the modal click, so its main table and the insert state are put
  // in place by hand before DoShowing, which fills the fields from the list's return values.
  D().MainTable = &Q();
  Q().Insert();
  D().DoShowing();
  EXPECT_EQ(C("CODIGO_EMPRESA").AsInteger(), 2);
  EXPECT_EQ(C("RAZAO_SOCIAL_FORNECEDOR").AsString(), "FRIGO SUL LTDA");
  EXPECT_DOUBLE_EQ(C("VALOR").AsFloat(), 321);
  EXPECT_FALSE(D().B_Novo->Enabled());
  Q().Cancel();
  // Ends the return mode, as the same list serves the next part and would otherwise still offer
  // the wizard's values.
  lista->utiliza_devolucao = 0;

  // The purchase invoice adding a title without its due date.
  db::Query nota(&module_.Database1);
  // Supplies the invoice's fields as constants, so the form gets a current invoice row without one
  // being stored.
  nota.SQL().SetText("SELECT 88 SEQUENCIAL_NOTA_ENTRADA, 1 CODIGO_EMPRESA, 7 CODIGO_FORNECEDOR, 100 VALOR_TOTAL,"
                     " 9 NOTA_ENTRADA, 0 SEQUENCIAL_CATEGORIA_ENTRADA, 'NF' ESPECIE, TO_NUMBER(NULL) CODIGO_CLIENTE FROM DUAL");
  nota.Open();
  NotaEntradaDetalheAtual() = [&nota] {
    TNotaEntradaTitulos n{&nota};
    n.flag = "Adiciona";
    return std::optional<TNotaEntradaTitulos>(n);
  };
  AbreTituloPagar(*lista, -1);
  D().MainTable = &Q();
  Q().Insert();
  // Both dates are filled first; finding them null after DoShowing shows that the opening emptied
  // them, not that they had no value to begin with.
  C("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(hoje + 3);
  C("DATA_VENCIMENTO").SetAsDateTime(hoje + 3);
  D().DoShowing();
  EXPECT_TRUE(C("DATA_VENCIMENTO_ORIGINAL").IsNull());
  EXPECT_TRUE(C("DATA_VENCIMENTO").IsNull());
  EXPECT_FALSE(D().B_Novo->Visible());
  EXPECT_FALSE(D().RG_Origem->Enabled());
  Q().Cancel();
}

// Checks one rule from both sides: which titles leave the local company open in edit state, and
// how the restricted opening and the integration override it. The last part repeats a closing
// situation with the method switched off.
TEST_F(DetalhePagar, UnderMethodCTheStoredTitleOpensTheLocalCompany) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = 'METODO_C'");
  // In edit state: an integrated title, one due in more than a day, a pending
  // one or one the caller marked keep the local company open; otherwise it closes.
  struct Caso {
    int dias;
    const char* situacao;
    bool integrado, marcado, aberto;
  };
  // The day limit lies between 1 and 2: an approved title due in two days stays open, one due
  // tomorrow or today closes. The last three cases keep the closing one-day term and change a
  // single condition each, so each condition is shown to open the input by itself.
  for (const Caso& c : {Caso{2, "A", false, false, true}, Caso{1, "A", false, false, false},
                        Caso{0, "V", false, false, false}, Caso{1, "N", false, false, true},
                        Caso{1, "A", false, true, true}, Caso{1, "A", true, false, true}}) {
    const int k = Titulo({.vencimento = hoje + c.dias, .aprovacao = c.situacao});
    if (c.integrado) Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET NUMERO_RECNO_DATAFLEX = 5 WHERE SEQUENCIAL_TITULO_PAGAR = :k", {{"k", k}});
    Lista()->titulo = c.marcado;
    AbreDetalhe(k);
    EXPECT_EQ(D().DBEdit13->Enabled(), c.aberto) << c.dias << c.situacao << c.integrado << c.marcado;
    EXPECT_EQ(D().B_Local->Enabled(), c.aberto) << c.dias << c.situacao;
    Q().Cancel();
  }
  lista->titulo = false;

  // The restricted opening locks the local company and the supplier; the integration opens them again.
  for (bool integrado : {false, true}) {
    const int k = Titulo({.aprovacao = "A"});
    if (integrado) Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET NUMERO_RECNO_DATAFLEX = 5 WHERE SEQUENCIAL_TITULO_PAGAR = :k", {{"k", k}});
    // Set before the opening, because the form reads the flag while it decides which inputs to
    // lock.
    D().AtivaOuDesativa = false;
    AbreDetalhe(k, false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{D().DBEdit13, D().B_Local, D().DBEdit2, D().b_Fornecedor})
      EXPECT_EQ(c->Enabled(), integrado) << c->Name();
    D().FormClose(&D(), *std::make_unique<ui::CloseAction>(ui::CloseAction::Hide));
  }

  // Without the method the due date does not matter.
  Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = NULL");
  // The restricted flag from the loop above must be lifted, or the company input would stay locked
  // whatever the method. The title used next is approved and due today, a pair that would close it
  // under the method.
  D().AtivaOuDesativa = true;
  AbreDetalhe(Titulo({.vencimento = hoje, .aprovacao = "A"}));
  EXPECT_TRUE(D().DBEdit13->Enabled());
  Q().Cancel();
}

// Builds a full history for one title of 900 and compares the grid's query row by row, then its
// totals and colours. A foreign title and one without history follow. The tables are filled in
// dependency order: bank account, movements, payments, then reversals.
TEST_F(DetalhePagar, ThePaymentHistoryListsSettlementsAndReversals) {
  const int k = Titulo({.valor = 900});
  Sql("INSERT INTO TALVO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 237, '3021')");
  Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, SEQUENCIAL_AGENCIA)"
      " VALUES (1, 237, '5500', 1)");
  // Movement 1 gets a reconciliation date and movement 2 a null, which accounts for the "*" on the
  // rows of CH-10 and the empty mark on EST-10.
  for (auto [id, doc, dia] : {std::tuple{1, "CH-10", 5}, std::tuple{2, "EST-10", 3}})
    Sql("INSERT INTO TALVO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE,"
        " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA, DATA_CONCILIACAO) VALUES (:i, 1, 'CHQ', :d, :dia, :c)",
        {{"i", id}, {"d", doc}, {"dia", hoje - dia}, {"c", id == 1 ? db::Value(hoje) : db::Value()}});
  // Paid by cheque five days ago, reversed three days ago; settled twice by invoice, once by a goods return;
  // a third invoice settlement waits for approval.
  Sql("INSERT INTO TALVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_MOVIMENTO_BANCARIO,"
      " DATA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2) VALUES (1, :k, 1, :d, 300, 310, 4, 6)",
      {{"k", k}, {"d", hoje - 5}});
  // Links the two movements: 1 is the one undone, 2 the one the reversal created. The next insert
  // ties that reversal to this title with its amounts.
  Sql("INSERT INTO TALVO_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, DATA, ID_MOVIMENTO_ESTORNADO, ID_MOVIMENTO_GERADO)"
      " VALUES (1, :d, 1, 2)", {{"d", hoje - 3}});
  Sql("INSERT INTO TALVO_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO, ID_ESTORNO_PAGAMENTO,"
      " SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 1, :k, 300, 310)", {{"k", k}});
  for (auto [id, dia] : {std::tuple{1, 2}, std::tuple{2, 1}})
    Sql("INSERT INTO TALVO_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, VALOR_LIQUIDO)"
        " VALUES (:i, :k, :d, 100, 100)", {{"i", id}, {"k", k}, {"d", hoje - dia}});
  Sql("INSERT INTO TALVO_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, NOTA_DEVOLUCAO) VALUES (4, 1, 7788)");
  // Attaches the return note to invoice settlement 2, which is why that row is listed as (DEV-NF:
  // 7788) instead of under the title's number.
  Sql("INSERT INTO TALVO_MAT.NOTA_DEVOLUCAO_ABATIMENTO (ID_NOTA_DEVOLUCAO_ABATIMENTO, ID_NOTA_DEVOLUCAO,"
      " ID_PAGAMENTO_FATURA, VALOR) VALUES (1, 4, 2, 100)");
  Sql("INSERT INTO TALVO_GER.PAGAMENTO_FATURA_WF (ID_PAGAMENTO_FATURA_WF, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR,"
      " VALOR_LIQUIDO, SITUACAO) VALUES (1, :k, :d, 50, 50, 'P')", {{"k", k}, {"d", hoje}});
  // An approved request of 70. It has no row in the expected list, whereas the request of 50 in
  // state 'P' is listed as waiting.
  Sql("INSERT INTO TALVO_GER.PAGAMENTO_FATURA_WF (ID_PAGAMENTO_FATURA_WF, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR,"
      " VALOR_LIQUIDO, SITUACAO) VALUES (2, :k, :d, 70, 70, 'A')", {{"k", k}, {"d", hoje}});
  AbreDetalhe(k, false);
  db::Query& b = D().Q_Baixa;
  struct Linha {
    std::string documento;
    int estorno;
    std::string situacao, banco, conciliado;
  };
  std::vector<Linha> linhas;
  for (b.First(); !b.Eof(); b.Next())
    linhas.push_back({b.FieldByName("DOCUMENTO").AsString(), static_cast<int>(b.FieldByName("ESTORNO").AsInteger()),
                      b.FieldByName("SITUACAO").AsString(), b.FieldByName("BANCO").AsString(),
                      b.FieldByName("CONCILIADO").AsString()});
  const std::string n = "(DUP) T-" + std::to_string(k);
  // The order is part of the check. The cheque appears twice, once as the payment and once through
  // the reversal that undid it, so five bank and invoice records plus the waiting one make six
  // rows.
  const std::vector<std::tuple<std::string, int, std::string, std::string, std::string>> esperado = {
      {"(CHQ) CH-10", 0, "Aprovado", "237", "*"},   // the payment
      {"(CHQ) CH-10", 0, "Aprovado", "237", "*"},   // the payment the reversal undid, on its movement
      {"(CHQ) EST-10", 1, "Aprovado", "237", ""},   // the reversal
      {n, 0, "Aprovado", "0", ""},
      {"(DEV-NF: 7788)", 0, "Aprovado", "0", ""},
      {"(DUP) T-" + std::to_string(k), 0, "Aguardando Aprovação", "0", ""}};
  // An assertion, not an expectation: the loop below indexes both lists with the same i and must
  // not run when their lengths differ.
  ASSERT_EQ(linhas.size(), esperado.size());
  for (size_t i = 0; i < linhas.size(); ++i) {
    EXPECT_EQ(linhas[i].documento, std::get<0>(esperado[i])) << i;
    EXPECT_EQ(linhas[i].estorno, std::get<1>(esperado[i])) << i;
    EXPECT_EQ(linhas[i].situacao, std::get<2>(esperado[i])) << i;
    EXPECT_EQ(linhas[i].banco, std::get<3>(esperado[i])) << i;
    EXPECT_EQ(linhas[i].conciliado, std::get<4>(esperado[i])) << i;
  }
  b.First();
  // The additions of the first row are its two fields summed, 4 + 6.
  EXPECT_DOUBLE_EQ(b.FieldByName("ACRESCIMOS").AsFloat(), 10);
  EXPECT_DOUBLE_EQ(b.FieldByName("VALOR_LIQUIDADO").AsFloat(), 310 + 310 + 310 + 100 + 100) << "the waiting one is not counted";
  // Gross amounts of the title's payment table count here: 900 - 300 = 600. The invoice
  // settlements of 100 each and the reversal do not change it.
  EXPECT_DOUBLE_EQ(b.FieldByName("VALOR_ABERTO").AsFloat(), 600) << "the payments of the title's own table";
  EXPECT_FALSE(D().DBEdit4->Enabled()) << "a title with history keeps its currency";
  D().PageControl1->SetActivePage(D().TabSheet3);
  D().resize(1000, 640);
  ui::Application::ProcessMessages();
  // The amounts with two decimals; the reversal red, the rest black, the focused row white.
  b.First();
  EXPECT_EQ(b.FieldByName("VALOR_LIQUIDO").DisplayText(), db::FormatFloat("##,###,##0.00", 310));
  EXPECT_EQ(b.FieldByName("VALOR_LIQUIDADO").DisplayText(), db::FormatFloat("##,###,##0.00", 1130));
  for (int i = 0; i < 6; ++i) {
    ui::CellDrawInfo c;
    c.Column = D().DBGrid1->Column(7);
    c.Record = D().DBGrid1->ViewRecord(i);
    // The drawing handler is called directly with a prepared cell, so the colour is read from the
    // result and no painting is needed. Record 2 is the reversal in the expected list above.
    D().DBGrid1->OnCustomDrawCell(D().DBGrid1, c);
    EXPECT_EQ(c.FontColor, i == 2 ? QColor(Qt::red) : QColor(Qt::black)) << i;
  }
  {
    ui::CellDrawInfo c;
    c.Record = D().DBGrid1->ViewRecord(2);
    // The reversal row is used on purpose: it would be red, so white shows that the focus takes
    // precedence.
    c.Selected = c.Focused = true;
    D().DBGrid1->OnCustomDrawCell(D().DBGrid1, c);
    EXPECT_EQ(c.FontColor, QColor(Qt::white));
  }
  EXPECT_FALSE(ui::SaveReviewShot(&D(), "TF_Titulo_Pagar_Detalhe-historico").empty());
  D().FormClose(&D(), *std::make_unique<ui::CloseAction>(ui::CloseAction::Hide));

  // A dollar title: what is open in reais at today's rate; a title without history leaves the currency free.
  const int dolar = Titulo({.valor = 200, .indice = 2});
  Sql("INSERT INTO TALVO_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, VALOR_LIQUIDO)"
      " VALUES (3, :k, :d, 40, 40)", {{"k", dolar}, {"d", hoje}});
  Sql("INSERT INTO TALVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO,"
      " VALOR_LIQUIDO) VALUES (2, :k, :d, 50, 250)", {{"k", dolar}, {"d", hoje}});
  AbreDetalhe(dolar);
  ASSERT_EQ(b.RecordCount(), 2);
  // Only the 50 paid through the payment table is deducted, and the rest is converted at today's
  // 5: 150 x 5 = 750. The invoice settlement of 40 is listed but not deducted.
  EXPECT_DOUBLE_EQ(b.FieldByName("VALOR_ABERTO").AsFloat(), (200 - 50) * 5.0);
  for (b.First(); !b.Eof(); b.Next())
    if (b.FieldByName("ESTORNO").AsInteger() == 0 && b.FieldByName("BANCO").AsInteger() == 0) {
      EXPECT_EQ(b.FieldByName("CIFRA").AsString(), "US$") << "an invoice settlement is in the title's foreign currency";
    }
  Q().Cancel();
  AbreDetalhe(Titulo({}));
  EXPECT_TRUE(D().Q_Baixa.IsEmpty());
  EXPECT_TRUE(D().DBEdit4->Enabled());
  EXPECT_FALSE(D().b_imprimir->Enabled());
  Q().Cancel();
}

// Covers two effects of the origin: the payroll one locks the inputs apart from the electronic
// payment note, and the configuration decides how many origins are offered and at which position.
TEST_F(DetalhePagar, PayrollTitlesAreLockedAndTheOriginItemsFollowTheConfiguration) {
  const int folha = Titulo({.origem = "L"});
  AbreDetalhe(folha);
  for (ui::Control* c : std::initializer_list<ui::Control*>{D().DBEdit1, D().DBEdit7, D().DBDateEdit3, D().edmObservacao,
                                                            D().RG_Origem, D().DBEdit8})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  EXPECT_TRUE(D().edmObservacaoPagEletronico->Enabled());
  Q().Cancel();
  D().FormClose(&D(), *std::make_unique<ui::CloseAction>(ui::CloseAction::Hide));
  EXPECT_TRUE(D().DBEdit7->Enabled()) << "the close opens every input again";

  for (int academico : {0, 1}) {
    Sql("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_ACADEMICO = :a", {{"a", academico}});
    // A new form is created after each change of the setting, and its items are checked without
    // opening a title.
    TF_Titulo_Pagar_Detalhe* d = ui::Form::Create<TF_Titulo_Pagar_Detalhe>(app.get());
    EXPECT_EQ(d->RG_Origem->Items().size(), academico ? 8u : 7u);
    // The academic item comes before these two and pushes each one place down: O from 5 to 6, L
    // from 6 to 7. Code that selects an origin should go through ItemOrigem and not use a fixed
    // index.
    EXPECT_EQ(d->ItemOrigem("O"), academico ? 6 : 5);
    EXPECT_EQ(d->ItemOrigem("L"), academico ? 7 : 6);
    EXPECT_FALSE(d->RG_Origem->RadioButton(d->ItemOrigem("A"))->isEnabled());
    ui::Free(d);
  }
}

// Walks through the header inputs in turn on one unsaved title. Valid codes are left behind at the
// end of each part because later ones build on them: the contract check compares with supplier 7.
TEST_F(DetalhePagar, HeaderExitsCheckTheCodesAndFillTheirNames) {
  NovoNoDetalhe();
  // A company the user may not work in.
  C("CODIGO_EMPRESA").SetAsInteger(3);
  // A forbidden company raises a runtime error, unlike the other refusals in this test, which show
  // a message and abort.
  EXPECT_THROW(D().DBEdit20Exit(D().DBEdit20), std::runtime_error);
  C("CODIGO_EMPRESA").SetAsInteger(2);
  D().DBEdit20Exit(D().DBEdit20);
  EXPECT_EQ(C("RAZAO_SOCIAL_EMPRESA").AsString(), "Talvo Filial Dourados");
  // A species the user may not use is emptied.
  Especies({"DUP"});
  C("CODIGO_ESPECIE").SetAsString("NF");
  Espera("Espécie de título não permitida para o usuário! Por favor, verifique!");
  EXPECT_THROW(D().DBEdit15Exit(D().DBEdit15), ui::EAbort);
  EXPECT_TRUE(C("CODIGO_ESPECIE").IsNull());
  C("CODIGO_ESPECIE").SetAsString("DUP");
  D().DBEdit15Exit(D().DBEdit15);
  EXPECT_EQ(C("DESCRICAO_ESPECIE_TITULO").AsString(), "DUP");
  // Suppliers: inactive (name emptied, no message), blocked, of an inactive entity.
  C("CODIGO_FORNECEDOR").SetAsInteger(8);
  // No exception is expected for the inactive supplier: the exit returns normally and the emptied
  // name is the sole sign.
  D().DBEdit2Exit(D().DBEdit2);
  EXPECT_TRUE(C("RAZAO_SOCIAL_FORNECEDOR").IsNull());
  Sql("UPDATE TALVO_MAT.FORNECEDOR SET BLOQUEADO = 1 WHERE CODIGO_FORNECEDOR = 10");
  C("CODIGO_FORNECEDOR").SetAsInteger(10);
  // ExpectBox also checks the caption of the message box, which Espera is not given.
  messages->ExpectBox("Não é possível realizar esta operação com um fornecedor bloqueado", "Fornecedor bloqueado");
  EXPECT_THROW(D().DBEdit2Exit(D().DBEdit2), ui::EAbort);
  C("CODIGO_FORNECEDOR").SetAsInteger(9);
  Espera("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
  EXPECT_THROW(D().DBEdit2Exit(D().DBEdit2), ui::EAbort);
  C("CODIGO_FORNECEDOR").SetAsInteger(7);
  D().DBEdit2Exit(D().DBEdit2);
  EXPECT_EQ(C("CGC_FORNECEDOR").AsString(), "11222333000181");
  // The favoured party: one paid through an account of the supplier's entity, or none; its
  // document shows under the configuration's mask of its person kind.
  Sql("UPDATE TALVO.CONFIG_TALVO SET MASCARA_CNPJ = '00.000.000/0000-00;0;_', MASCARA_CPF = '000.000.000-00;0;_'");
  C("CODIGO_FAVORECIDO").SetAsInteger(9);
  Espera("Favorecido inválido, ou não ativo no Sistema!");
  EXPECT_THROW(D().edtFavorecidoExit(D().edtFavorecido), ui::EAbort);
  EXPECT_TRUE(C("BANCO_FAV").IsNull());
  // Party 10 is the supplier blocked above. The block stops it as the title's supplier but not as
  // the favoured party.
  C("CODIGO_FAVORECIDO").SetAsInteger(10);
  D().edtFavorecidoExit(D().edtFavorecido);
  EXPECT_EQ(C("RAZAO_FAVORECIDO").AsString(), "BANCO FOMENTO");
  EXPECT_EQ(C("CODIGO_AGENCIA_FAV").AsString(), "3021-4");
  EXPECT_EQ(D().lblCNPJ->Caption(), "CNPJ");
  EXPECT_EQ(C("CGC_FAVORECIDO").EditMask, "00.000.000/0000-00;0;_");
  // Changes the person kind without leaving an input, so the method that picks caption and mask is
  // called by hand.
  Q().FieldByName("TIPO_PESSOA_FAVORECIDO_CCE").SetAsString("F");
  D().MostraDocumentoFavorecido();
  EXPECT_EQ(D().lblCNPJ->Caption(), "CPF");
  EXPECT_EQ(C("CGC_FAVORECIDO").EditMask, "000.000.000-00;0;_");
  // A contract is checked only on a contract title.
  Sql("INSERT INTO TALVO_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO) VALUES (1, 'FO')");
  // The contract belongs to supplier 9 while the title has supplier 7. The mismatch is already
  // there at the first exit, which passes, and is refused once the origin is a contract.
  Sql("INSERT INTO TALVO_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (32, 1, 9)");
  C("ID_CONTRATO").SetAsInteger(32);
  EXPECT_NO_THROW(D().DBEdit18Exit(D().DBEdit18));
  D().RG_Origem->SetItemIndex(D().ItemOrigem("T"));
  Espera("Este contrato não pertence a este fornecedor !");
  EXPECT_THROW(D().DBEdit18Exit(D().DBEdit18), ui::EAbort);
  Q().Cancel();
}

// Giving up the invoice origin takes the invoice's due dates away in the title's own save; a cancel keeps them.
TEST_F(DetalhePagar, AnOriginChangeRemovesTheInvoiceDueDatesOnlyWithTheSave) {
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, VALOR_TOTAL)"
      " VALUES (88, 1, 5521, 1000)");
  const int k = Titulo({.origem = "M"});
  Sql("INSERT INTO TALVO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO, SEQUENCIAL_NOTA_ENTRADA) VALUES (:k, 1000, 88)",
      {{"k", k}});
  const std::string pergunta = "As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?";
  auto vencimentos = [this, k] {
    return Conta("SELECT COUNT(*) FROM TALVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :k", {{"k", k}});
  };
  // No: the origin goes back.
  AbreDetalhe(k);
  ASSERT_FALSE(D().Q_NotaEntrada.IsEmpty());
  // Called by hand before the index changes, as entering the group with the keyboard or mouse
  // would do.
  D().RG_OrigemEnter(D().RG_Origem);
  messages->ExpectDlg(pergunta, ui::mtWarning, ui::mbYesNo, ui::mrNo);
  D().RG_Origem->SetItemIndex(D().ItemOrigem("D"));
  EXPECT_EQ(D().RG_Origem->ItemIndex(), D().ItemOrigem("M"));
  // Confirms that the first question was asked before the second one, with the same text, is
  // announced.
  messages->VerifyDone();
  // Yes, then the title cancelled: the due dates stay.
  messages->ExpectDlg(pergunta, ui::mtWarning, ui::mbYesNo, ui::mrYes);
  D().RG_Origem->SetItemIndex(D().ItemOrigem("D"));
  // The answer alone deletes nothing: the row is still there after Yes, and again after the cancel
  // and the close.
  EXPECT_EQ(vencimentos(), 1);
  Q().Cancel();
  D().FormClose(&D(), *std::make_unique<ui::CloseAction>(ui::CloseAction::Hide));
  EXPECT_EQ(vencimentos(), 1);
  // Yes, then saved: the link and the due dates go with the save.
  AbreDetalhe(k);
  D().RG_OrigemEnter(D().RG_Origem);
  messages->ExpectDlg(pergunta, ui::mtWarning, ui::mbYesNo, ui::mrYes);
  D().RG_Origem->SetItemIndex(D().ItemOrigem("D"));
  D().Grava();
  EXPECT_EQ(vencimentos(), 0);
  // Joins origin and invoice link into one text, with "-" for a null link, so "D|-" proves in one
  // comparison that both changed in the save.
  EXPECT_EQ(Texto("SELECT ORIGEM || '|' || NVL(TO_CHAR(SEQUENCIAL_NOTA_ENTRADA), '-') FROM TALVO_FIN.TITULO_PAGAR"
                  " WHERE SEQUENCIAL_TITULO_PAGAR = :k",
                  {{"k", k}}),
            "D|-");
}

// Produces the pictures of the list, the editable detail and the restricted detail from plausible
// data. An empty result from the capture counts as a failure.
TEST_F(DetalhePagar, ReviewPictures) {
  const int aberto = Titulo({.numero = "NF-7001-1", .valor = 4800});
  Titulo({.numero = "NF-7001-2", .valor = 4800, .vencimento = hoje - 5});
  Titulo({.numero = "CT-2611", .valor = 1250, .vencimento = hoje - 30, .baixa = hoje - 29});
  const int dolar = Titulo({.numero = "INV-US-5521", .valor = 12500, .indice = 2, .aprovacao = "A"});
  Aprovacao(dolar, "A");
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET MULTA = 96, MORA_DIARIA = 1.6, OBSERVACAO = 'Carcaças bovinas, lote 4410',"
      " CODIGO_FAVORECIDO = 10, ID_CONTA_CORRENTE_ENTIDADE = 55 WHERE SEQUENCIAL_TITULO_PAGAR = :t",
      {{"t", aberto}});
  Lista();
  lista->DoShowing();
  lista->CheckBox3->SetChecked(true);
  lista->B_PesquisaClick(lista->B_Pesquisa);
  // The settled title CT-2611 is the one of the four that the search leaves out.
  EXPECT_EQ(Numeros(), (std::vector<std::string>{"NF-7001-1", "NF-7001-2", "INV-US-5521"}));
  lista->resize(1100, 580);
  // Lets the pending resize and layout events run, so the picture shows the list at its new size.
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(lista, "TF_Titulo_Pagar").empty());
  AbreDetalhe(aberto);
  D().resize(1000, 640);
  EXPECT_FALSE(ui::SaveReviewShot(&D(), "TF_Titulo_Pagar_Detalhe").empty());
  Q().Cancel();
  D().FormClose(&D(), *std::make_unique<ui::CloseAction>(ui::CloseAction::Hide));
  AbreDetalhe(dolar, false);
  D().AtivaOuDesativa = false;
  // The flag is changed after the opening, so DoShowing runs again to apply the restricted state
  // before the picture is taken.
  D().DoShowing();
  D().resize(1000, 640);
  EXPECT_FALSE(ui::SaveReviewShot(&D(), "TF_Titulo_Pagar_Detalhe-restrito").empty());
}
