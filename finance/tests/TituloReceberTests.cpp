// The title record: defaults of a new title, the columns a change writes,
// the checks before a title is written (each stops with its message and
// writes nothing) and the work after it.
#include "finance/tests/TituloReceberFixture.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "platform/db/FormatFloat.h"

using titulo_teste::TituloFixture;

namespace {

// These tests drive the title form as a clerk would: they open the list and its detail, set fields
// on the shared query, save, and read the stored row back with SQL. Expected messages and dialog
// handlers are registered before the click that raises them, and VerifyDone afterwards checks that
// they came. Tests that loop over cases reuse the title number AV-1, so a pass ends by leaving
// edit state, deleting the row and, where the detail is opened again, freeing the list.
class Registro : public TituloFixture {};

}  // namespace

TEST_F(Registro, ANewTitleTakesItsDefaultsAndTheCompanyOfTheBox) {
  // "<Todas>" in the box: the session's company (here the branch).
  Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(2); END;");
  Lista();
  EXPECT_EQ(lista->EmpresaSelecionada(), 0);
  AbreTituloReceber(*lista, -1);
  // Reading NEXTVAL uses up one number itself, so the key drawn by the Insert below must be
  // exactly one higher. The read has to come before the Insert and nothing else may draw from the
  // sequence in between.
  const int64_t antes = Valor("SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL").AsInteger();
  Q().Insert();
  EXPECT_EQ(C("CHAVE").AsInteger(), antes + 1);
  EXPECT_EQ(C("CODIGO_EMPRESA").AsInteger(), 2);
  EXPECT_EQ(C("CODIGO_EMPRESA_LOCAL").AsInteger(), 2);
  EXPECT_EQ(C("RAZAO_SOCIAL_EMPRESA_ORIGEM").AsString(), "Talvo Filial Dourados") << "the local company's exit ran";
  EXPECT_EQ(C("ORIGEM").AsString(), "D");
  EXPECT_EQ(C("MANUAL").AsInteger(), 1);
  EXPECT_EQ(C("SITUACAO_APROVACAO").AsString(), "P");
  EXPECT_EQ(C("DESCRICAO_SITUACAO_APROVACAO").AsString(), "Pendente");
  EXPECT_EQ(C("CODIGO_INDICE").AsInteger(), 1);
  EXPECT_EQ(C("DATA_EMISSAO").AsDateTime(), hoje) << "the server's day";
  EXPECT_EQ(C("CODIGO_ESPECIE").AsString(), "NP") << "the greatest species code";
  EXPECT_EQ(C("DESCRICAO_ESPECIE_TITULO").AsString(), "Nota Promissória");
  EXPECT_EQ(C("VALOR_FECHAMENTO_CAMBIO").AsFloat(), 0);
  EXPECT_EQ(C("CIFRA_MOEDA_NACIONAL").AsString(), "R$");
  EXPECT_EQ(C("NUMERO_TITULO_BANCO").AsString(), ".");
  // Drops the unsaved record so that the second Insert runs the defaults again instead of keeping
  // the values checked above.
  Q().Cancel();

  // A company chosen in the box wins over the session's.
  lista->SelecionaEmpresa(1);
  // The session is still on company 2 here, so getting 1 can come only from the box.
  Q().Insert();
  EXPECT_EQ(C("CODIGO_EMPRESA").AsInteger(), 1);
  EXPECT_EQ(C("RAZAO_SOCIAL_EMPRESA_ORIGEM").AsString(), "Frigorifico Talvo Ltda");
  Q().Cancel();
}

TEST_F(Registro, TheManualFlagFollowsTheOriginAndAChangeLeavesTheInsertOnlyColumns) {
  for (const auto& [origem, manual] : {std::pair{"D", 1}, std::pair{"P", 0}}) {
    NovoNoDetalhe();
    C("ORIGEM").SetAsString(origem);
    // 7 is neither valid outcome. The stored flag must be 1 for origin D and 0 for origin P, which
    // shows that it is derived from the origin at save time and not copied from the field.
    C("MANUAL").SetAsInteger(7);  // whatever the record holds
    D().Grava();
    EXPECT_EQ(Texto("SELECT MANUAL || '|' || ORIGEM || '|' || SITUACAO_APROVACAO || '|' || SEQUENCIAL_ESPECIE_TITULO"
                    " FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'AV-1'"),
              std::to_string(manual) + "|" + origem + "|P|2");
    Sql("DELETE FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'AV-1'");
  }

  const int k = Titulo({});
  AbreDetalhe(k);
  // Five fields are changed but just VALOR may reach the table. The row read back keeps 5, 1, 77
  // and 0 in the other four columns, so a change that wrote them would show up as 99, 0, 1 or 3.
  C("VALOR").SetAsFloat(1234.5);
  C("ABATIMENTO").SetAsFloat(99);
  C("MANUAL").SetAsInteger(0);
  C("ID_CONTRATO").SetAsInteger(1);
  C("SEQUENCIAL_ROMANEIO").SetAsInteger(3);
  D().Grava();
  EXPECT_EQ(Texto("SELECT VALOR || '|' || ABATIMENTO || '|' || MANUAL || '|' || ID_CONTRATO || '|' || SEQUENCIAL_ROMANEIO"
                  " FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :k",
                  {{"k", k}}),
            "1234.5|5|1|77|0");
}

TEST_F(Registro, EachSaveRuleStopsWithItsMessageAndWritesNothing) {
  // Sets up advance 1 of 1000 on payable 900, of which 200 is already offset. With the other title
  // of 300 attached, a further title may take at most 1000 - 200 - 300 = 500.
  Sql("INSERT INTO TALVO_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR,"
      " VALOR_ADIANTAMENTO, DATA_CRIACAO) VALUES (1, 900, 1000, :d)",
      {{"d", db::EncodeDate(2026, 11, 3)}});
  Sql("INSERT INTO TALVO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (900, 200)");
  const int outro = Titulo({.valor = 300});
  Sql("INSERT INTO TALVO_FIN.ADIANTAMENTO_RESARCIMENTO VALUES (1, :t)", {{"t", outro}});
  // The 800.01 is the sum of both titles, 300 + 500.01, without the offset, which the message
  // names separately. The amounts go through FormatFloat so the text uses the same decimal
  // separator as the form.
  const std::string adiantamento =
      "Este título pertence a um Adiantamento de Fornecedores do dia 03/11/2026.A somatória dos ressarcimentos: " +
      db::FormatFloat("####0.00", 800.01) + " com valor compensado :" + db::FormatFloat("####0.00", 200) +
      ", ultrapassa o valor do adiantamento:" + db::FormatFloat("####0.00", 1000) + ". Por Favor, verifique!";
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    std::string mensagem;  // empty: saved
    bool caixaSimples = false;
  };
  // The preparations are lambdas because C() needs the open record: they run after NovoNoDetalhe
  // has started a new title, not when this table is built.
  const Caso casos[] = {
      {"billing origin", [&] { C("ORIGEM").SetAsString("F"); }, "Não é possível incluir títulos com a Origem Faturamento!"},
      {"billing origin from the invoice editor",
       [&] {
         // Origin F is refused unless this hook reports the invoice editor as open. It is global
         // state, so the loop sets it back to null after the case; otherwise later cases would run
         // as if the editor were still there.
         FaturamentoNotaSaidaAberta = [] { return true; };
         C("ORIGEM").SetAsString("F");
       },
       ""},
      {"expense account", [&] { C("CODIGO_EMPENHO").SetAsInteger(4101); },
       "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"},
      {"non-operating account", [&] { C("CODIGO_EMPENHO").SetAsInteger(3201); }, ""},
      {"inactive customer",
       [&] {
         C("CODIGO_CLIENTE").SetAsInteger(2);
         C("RAZAO_SOCIAL_CLIENTE").SetAsString("Acougue Fechado ME");
       },
       "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
      {"inactive issuer",
       [&] {
         C("CODIGO_CLIENTE_EMITENTE").SetAsInteger(2);
         C("EMITENTE").SetAsString("Acougue Fechado ME");
       },
       "Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
      {"inactive agent",
       [&] {
         C("CODIGO_REPRESENTANTE").SetAsInteger(8);
         C("RAZAO_SOCIAL_REPRESENTANTE").SetAsString("Agente Inativo");
       },
       "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
      {"customer code 0", [&] { C("CODIGO_CLIENTE").SetAsInteger(0); }, ""},
  };
  for (const Caso& c : casos) {
    NovoNoDetalhe();
    c.prepara();
    if (!c.mensagem.empty()) Espera(c.mensagem);
    D().B_Grava->Click();
    messages->VerifyDone();
    // An empty message means the title must be stored once; any other case must leave no row at
    // all.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'AV-1'"), c.mensagem.empty() ? 1 : 0)
        << c.nome;
    if (!c.mensagem.empty()) { EXPECT_EQ(Q().State(), db::DataSetState::Insert) << c.nome << ": the clerk corrects and saves again"; }
    // A refused save leaves the record in Insert state, so it is cancelled before the list that
    // holds it is freed.
    if (Q().State() != db::DataSetState::Browse) Q().Cancel();
    Sql("DELETE FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'AV-1'");
    FaturamentoNotaSaidaAberta = nullptr;
    ui::Free(lista);
    lista = nullptr;
  }

  // The advance: the other title (300) and the offset (200) leave 500.
  const int k = Titulo({.valor = 100});
  // Attaches the title to the advance before the detail opens, so the check meets a title that
  // already counts towards it.
  Sql("INSERT INTO TALVO_FIN.ADIANTAMENTO_RESARCIMENTO VALUES (1, :t)", {{"t", k}});
  AbreDetalhe(k);
  // 300 + 500.01 + 200 = 1000.01, one cent above the advance of 1000.
  C("VALOR").SetAsFloat(500.01);
  messages->ExpectShowMessage(adiantamento);
  D().B_Grava->Click();
  messages->VerifyDone();
  EXPECT_EQ(Valor("SELECT VALOR FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :k", {{"k", k}}).AsFloat(), 100);
  // The refused save left the record in edit state, so the value can be corrected without another
  // Edit. 300 + 500 + 200 equals the advance exactly, and equality passes.
  C("VALOR").SetAsFloat(500);
  D().Grava();
  EXPECT_EQ(Valor("SELECT VALOR FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :k", {{"k", k}}).AsFloat(), 500);
  EXPECT_EQ(lista->id_adiantamento_fornecedor, 0) << "cleared after the post";
  // The comparison rounds half to even: 1000.125 counts as 1000.12.
  Sql("UPDATE TALVO_FIN.ADIANTAMENTO_FORNECEDOR SET VALOR_ADIANTAMENTO = 1000.12");
  Q().Edit();
  // 300 + 500.125 + 200 = 1000.125, which binary floating point holds exactly, so this is a true
  // tie. Half to even gives 1000.12 and passes; rounding half up would give 1000.13 and refuse the
  // title.
  C("VALOR").SetAsFloat(500.125);
  D().Grava();
  EXPECT_EQ(Q().State(), db::DataSetState::Browse) << "saved";
}

TEST_F(Registro, TheUnifiedChartChecksTheAccountAndItsCostObject) {
  // Both switches matter: the first selects the unified chart of accounts, the second makes a
  // missing cost object an error.
  Sql("UPDATE TALVO.CONFIG_TALVO SET PLANO_CONTAS_UNIFICADO = 1");
  Sql("UPDATE TALVO_FIN.PARAMETROS SET OBRIGATORIO_OBJETO_CUSTO = 1");
  Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (1, 'Abate', 1)");
  Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (2, 'Desossa', 1)");
  Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (3, 'Antigo', 0)");
  // 3101 and 3201 of the head office (the branch uses them), 3000 their parent.
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO)"
      " VALUES (30, 1, 3000, 0)");
  // Account 3101 has a cost centre and 3201 has none. That flag decides whether a cost object is
  // demanded, as in the first case below, or dropped, as in the last.
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO,"
      " CODIGO_CONTA_PAI) VALUES (31, 1, 3101, 1, 30)");
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO,"
      " CODIGO_CONTA_PAI) VALUES (32, 1, 3201, 0, 30)");
  // Object 3 is linked to the account as well, so its refusal below comes from being inactive,
  // while object 9 is refused because it does not exist.
  for (int o : {1, 2, 3})
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (31, :o)", {{"o", o}});
  struct Caso {
    int empenho;
    int objeto;  // 0: none
    std::string mensagem;
    int empresa = 1;
  } casos[] = {
      {3101, 0, "Objeto de Custo Obrigatório"},
      {3101, 9, "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "},
      {3101, 3, "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "},
      {3101, 2, ""},
      {3101, 2, "", 2},  // the branch takes the head office's accounts
      {3000, 0,
       "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
       "configurá-la no cadastro de Plano de Contas! "},
      {3201, 1, ""},  // no cost centre: the cost object is dropped
  };
  for (const Caso& c : casos) {
    NovoNoDetalhe();
    C("CODIGO_EMPRESA").SetAsInteger(c.empresa);
    C("CODIGO_EMPRESA_LOCAL").SetAsInteger(c.empresa);
    C("CODIGO_EMPENHO").SetAsInteger(c.empenho);
    if (c.objeto) C("CODIGO_OBJETO_CUSTO").SetAsInteger(c.objeto);
    if (!c.mensagem.empty()) Espera(c.mensagem);
    D().B_Grava->Click();
    messages->VerifyDone();
    // The three outcomes stay distinct: a number is a stored cost object, "-" is a stored title
    // without one, and "<null>" means no row was found.
    const std::string gravado = Texto("SELECT NVL(TO_CHAR(CODIGO_OBJETO_CUSTO), '-') FROM TALVO_FIN.TITULO_RECEBER"
                                      " WHERE NUMERO_TITULO = 'AV-1'");
    if (c.mensagem.empty())
      EXPECT_EQ(gravado, c.empenho == 3201 ? "-" : std::to_string(c.objeto)) << c.empenho << "/" << c.objeto;
    else
      EXPECT_EQ(gravado, "<null>") << c.mensagem;
    if (Q().State() != db::DataSetState::Browse) Q().Cancel();
    Sql("DELETE FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'AV-1'");
    ui::Free(lista);
    lista = nullptr;
  }
  // The cost-object lookup offers the account's active objects (not another active one), and the choice lands.
  Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (4, 'Graxaria', 1)");
  NovoNoDetalhe();
  C("CODIGO_EMPENHO").SetAsInteger(3101);
  std::vector<std::string> oferecidos;
  // The handler stands in for the user when the lookup opens. It first walks all rows to record
  // what is offered, which leaves the cursor at the end, so Locate must then move it to the row to
  // be chosen before mrOk.
  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& f) {
    db::Query& q = static_cast<TF_PesquisaGlobal5&>(f).Query;
    for (q.First(); !q.Eof(); q.Next()) oferecidos.push_back(q.FieldByName("Código").AsString());
    return q.Locate("Código", db::Value(int64_t{2})) ? ui::mrOk : ui::mrCancel;
  });
  D().b_objeto_custo->Click();
  EXPECT_EQ(oferecidos, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(C("CODIGO_OBJETO_CUSTO").AsInteger(), 2);
  EXPECT_EQ(C("DESCRICAO_OBJETO_CUSTO").AsString(), "Desossa");
  if (Q().State() != db::DataSetState::Browse) Q().Cancel();
}

TEST_F(Registro, TheIssueDateOfAManualTitleStaysWithinTheServerWindow) {
  const auto janela = [this](double dia) { return db::DateToStr(dia); };
  // Without the parameter any day passes.
  NovoNoDetalhe();
  C("DATA_EMISSAO").SetAsDateTime(hoje - 400);
  D().Grava();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'AV-1'"), 1);
  Sql("DELETE FROM TALVO_FIN.TITULO_RECEBER");
  ui::Free(lista);
  lista = nullptr;

  Sql("INSERT INTO TALVO_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 3)");
  // The window runs from three days ago to today, both included, and the message contains a
  // carriage return that has to match as well.
  const std::string recusa = "Data de Emissão não permitida!\r Informe uma data entre " + janela(hoje - 3) + " e " +
                             janela(hoje);
  // Tests both edges from either side: -4 and 1 are refused, -3 and 0 are saved.
  for (const auto& [dias, aceita] : {std::pair{-4, false}, std::pair{-3, true}, std::pair{0, true}, std::pair{1, false}}) {
    NovoNoDetalhe();
    C("DATA_EMISSAO").SetAsDateTime(hoje + dias);
    if (!aceita) messages->ExpectBox(recusa, "Atenção");
    D().B_Grava->Click();
    messages->VerifyDone();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'AV-1'"), aceita ? 1 : 0) << dias;
    if (Q().State() != db::DataSetState::Browse) Q().Cancel();
    Sql("DELETE FROM TALVO_FIN.TITULO_RECEBER");
    ui::Free(lista);
    lista = nullptr;
  }
  // A forecast is not a manual title: no window.
  NovoNoDetalhe();
  C("ORIGEM").SetAsString("P");
  // Thirty days back is far outside the three-day window still in force, so the save succeeds only
  // because the origin is P.
  C("DATA_EMISSAO").SetAsDateTime(hoje - 30);
  EXPECT_FALSE(lista->habilitarDataEmissao(Q()));
  D().Grava();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER"), 1);
}

TEST_F(Registro, ADueDateOnAHolidayMovesToTheNextBusinessDayAndTheRulesRunTwice) {
  // The next Saturday from today, and the Monday after it a holiday.
  double sabado = hoje + 1;
  while (static_cast<int64_t>(sabado) % 7 != 0) sabado += 1;
  Sql("INSERT INTO TALVO_FIN.FERIADO (DATA, DESCRICAO) VALUES (:d, 'Feriado')", {{"d", sabado + 2}});
  NovoNoDetalhe();
  int regras = 0;
  auto original = Q().BeforePost;
  // Wraps the form's own handler to count its runs. It must still call the original, or the rules
  // that move the due date would not be applied.
  Q().BeforePost = [&](db::DataSet& ds) {
    ++regras;
    original(ds);
  };
  C("DATA_VENCIMENTO").SetAsDateTime(sabado);
  D().Grava();
  // Saturday, Sunday and the Monday holiday are skipped, so the due date lands on Tuesday, sabado
  // + 3. Moving it makes the rules run a second time; the Wednesday below needs no move and gives
  // one run.
  EXPECT_EQ(regras, 2);
  EXPECT_EQ(Valor("SELECT DATA_VENCIMENTO FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'AV-1'").AsFloat(), sabado + 3);
  // A business day stays.
  regras = 0;
  Q().Edit();
  C("DATA_VENCIMENTO").SetAsDateTime(sabado + 4);
  D().Grava();
  EXPECT_EQ(regras, 1);
  EXPECT_EQ(Valor("SELECT DATA_VENCIMENTO FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'AV-1'").AsFloat(), sabado + 4);
}

TEST_F(Registro, ASavedTitleIsRelatedToTheIssuedInvoiceWhileItsFormExists) {
  // The first number is stored as the order and the second as the invoice, as the row read back
  // shows.
  NotaFaturadaAtual = [] { return std::optional<TNotaFaturadaAtual>(TNotaFaturadaAtual{880, 1520}); };
  // Needed for the save itself, since origin F is refused while the invoice editor is not open.
  FaturamentoNotaSaidaAberta = [] { return true; };
  NovoNoDetalhe();
  C("ORIGEM").SetAsString("F");
  D().Grava();
  const std::string k = Texto("SELECT SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'AV-1'");
  EXPECT_EQ(Texto("SELECT SEQUENCIAL_PEDIDO || '|' || SEQUENCIAL_NOTA_SAIDA FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER"
                  " WHERE SEQUENCIAL_TITULO_RECEBER = " + k),
            "880|1520");
  // Saved again for another order of the same invoice: the link is updated, not doubled.
  NotaFaturadaAtual = [] { return std::optional<TNotaFaturadaAtual>(TNotaFaturadaAtual{881, 1520}); };
  Q().Edit();
  C("VALOR").SetAsFloat(999);
  D().Grava();
  EXPECT_EQ(Texto("SELECT COUNT(*) || '|' || MAX(SEQUENCIAL_PEDIDO) FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER"
                  " WHERE SEQUENCIAL_TITULO_RECEBER = " + k),
            "1|881");
  // A title of its own (avulsa) is left unrelated.
  lista->avulsa = 1;
  Q().Edit();
  C("VALOR").SetAsFloat(998);
  // The hook now offers a different order and invoice, so a link made in spite of avulsa could add
  // a second row; the count must stay at 1.
  NotaFaturadaAtual = [] { return std::optional<TNotaFaturadaAtual>(TNotaFaturadaAtual{882, 1521}); };
  D().Grava();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER"), 1);
}

TEST_F(Registro, TheListsNewAndChangeShowTheDetailOverItsQuery) {
  Lista();
  AbreTituloReceber(*lista, -1);
  // The handler runs inside the B_Novo click further down, while the detail is shown, so all the
  // clerk's work on the new title happens here.
  dialogs->On("TF_Titulo_Receber_Novo_Detalhe", [this](ui::Form& form) {
    auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(form);
    EXPECT_TRUE(d.b_parcela->Enabled());
    EXPECT_EQ(Q().State(), db::DataSetState::Insert);
    // Instalments need a value first.
    Espera("Valor deve ser digitado !");
    d.b_parcela->Click();
    messages->VerifyDone();
    C("NUMERO_TITULO").SetAsString("AV-7");
    C("CODIGO_CLIENTE").SetAsInteger(1);
    C("CODIGO_EMPENHO").SetAsInteger(3101);
    C("VALOR").SetAsFloat(450);
    C("DATA_VENCIMENTO").SetAsDateTime(hoje + 15);
    d.B_Grava->Click();
    return ui::mrOk;
  });
  lista->B_Novo->Click();
  EXPECT_EQ(Texto("SELECT VALOR || '|' || ORIGEM || '|' || MANUAL FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'AV-7'"),
            "450|D|1");
  const int k = static_cast<int>(Valor("SELECT SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.TITULO_RECEBER").AsInteger());
  AbreTituloReceber(*lista, k);
  // Registered again because the same form now opens for a change: the query must be in Edit
  // rather than Insert, and the instalment button disabled.
  dialogs->On("TF_Titulo_Receber_Novo_Detalhe", [this](ui::Form& form) {
    auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(form);
    EXPECT_FALSE(d.b_parcela->Enabled());
    EXPECT_EQ(Q().State(), db::DataSetState::Edit);
    C("OBSERVACAO").SetAsString("Cliente pediu prorrogação");
    // Closing with a change asks first; "No" leaves the title as stored.
    messages->ExpectDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation,
                        ui::mbYes | ui::mbNo | ui::mbCancel, ui::mrNo);
    d.B_Sair->Click();
    return ui::mrCancel;
  });
  lista->B_Altera->Click();
  messages->VerifyDone();
  // NVL turns an empty note into "-", so the check shows that the text typed in the dialog was not
  // stored.
  EXPECT_EQ(Texto("SELECT NVL(OBSERVACAO, '-') FROM TALVO_FIN.TITULO_RECEBER"), "-");
}
