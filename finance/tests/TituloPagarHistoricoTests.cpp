// The read-only tabs of a title to pay: what was settled in each currency and
// what stays open, which histories show, and the printed payment history.
#include <functional>

#include "finance/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "finance/tests/TituloPagarFixture.h"
#include "foundation/U_Preview.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"

using namespace titulo_pagar_teste;

namespace {

class HistoricoPagar : public TituloPagarFixture {
protected:
  // The euro can be added only after the base SetUp has opened the connection. It gets no rate and
  // is not in the configuration, so it stands for a currency the screen must name from the index
  // table.
  void SetUp() override {
    TituloPagarFixture::SetUp();
    Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (3, 'Euro', 'EUR')");
  }
  // The one amount goes into both the gross and the net column, dated yesterday. A movimento of 0
  // is stored as null, which means a payment without a bank movement. The title's own row is not
  // touched.
  void Pagamento(int titulo, double liquido, int moeda, int movimento = 0) {
    Sql("INSERT INTO TALVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
        " SEQUENCIAL_MOVIMENTO_BANCARIO, DATA, VALOR_BRUTO, VALOR_LIQUIDO, CODIGO_INDICE, USUARIO)"
        " VALUES (TALVO_FIN.SQ_PAGAMENTO_TITULO.NEXTVAL, :t, :m, :d, :v, :v, :i, 'CAIXA')",
        {{"t", titulo}, {"m", movimento ? db::Value(movimento) : db::Value()}, {"d", hoje - 1}, {"v", liquido},
         {"i", moeda}});
  }
  // An invoice payment has no currency column here; the tests expect it to count with the payments
  // in reais.
  void Fatura(int titulo, double liquido) {
    Sql("INSERT INTO TALVO_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR,"
        " VALOR_LIQUIDO) VALUES (TALVO_FIN.SQ_PAGAMENTO_FATURA.NEXTVAL, :t, :d, :v, :v)",
        {{"t", titulo}, {"d", hoje}, {"v", liquido}});
  }
};

TEST_F(HistoricoPagar, SettledByCurrencyAndTheForeignLines) {
  // The configuration names the dollar (2) as its foreign currency; a title in
  // reais paid in part in reais, by invoice, and in a foreign currency.
  struct Caso {
    // Both values of this setting must give the same figures for a euro payment, as the last two
    // cases show.
    int conta;        // CONTA_MOEDA_INTERNACIONAL
    int moeda;        // the foreign currency of the payment
    double esperado;  // the first foreign "Liquidado"
    const char* rotulo;
  };
  for (const Caso& c : {Caso{0, 2, 50, "Liquidado (US$) "}, Caso{0, 3, 50, "Liquidado (EUR) "},
                        Caso{1, 3, 50, "Liquidado (EUR) "}}) {
    SCOPED_TRACE(testing::Message() << "conta " << c.conta << " moeda " << c.moeda);
    Sql("UPDATE TALVO.CONFIG_TALVO SET CONTA_MOEDA_INTERNACIONAL = :c", {{"c", c.conta}});
    // A new title in each pass keeps the payments of the pass before out of the sums.
    const int k = Titulo({.valor = 900});
    Pagamento(k, 300, 1, 1);
    Pagamento(k, 50, c.moeda, 2);
    Fatura(k, 100);
    AbreDetalhe(k, false);
    db::Query& r = D().Q_Resumo;
    // 300 paid in reais and 100 by invoice make the 400; the 50 in foreign currency stays out of
    // it.
    EXPECT_DOUBLE_EQ(r.FieldByName("VALOR_LIQUIDADO_N").AsFloat(), 400) << "payments in reais and the invoice";
    EXPECT_DOUBLE_EQ(r.FieldByName("VALOR_LIQUIDADO1_E").AsFloat(), c.esperado);
    // With one foreign currency among the payments the second line stays at zero and hidden. A
    // euro payment takes the first line, although the configuration names the dollar.
    EXPECT_DOUBLE_EQ(r.FieldByName("VALOR_LIQUIDADO2_E").AsFloat(), 0);
    EXPECT_EQ(D().lbMoedaNacional->Caption(), "Moeda Nacional (R$) ");
    EXPECT_EQ(D().LbEstrangeira1->Caption(), c.rotulo);
    EXPECT_FALSE(D().LbEstrangeira1->Widget()->isHidden());
    EXPECT_TRUE(D().LbEstrangeira2->Widget()->isHidden());
    EXPECT_EQ(D().DBText11->Caption(), D().Q_Baixa.FieldByName("VALOR_ABERTO").DisplayText())
        << "the history's open value";
    EXPECT_TRUE(D().pnlCotacao->Widget()->isHidden()) << "a title in reais";
    // Closes the record without saving, so that the next AbreDetalhe starts from a clean state.
    Q().Cancel();
  }
  // Paid in two foreign currencies: both lines; none: "Em Aberto" moves up, and
  // without history it shows the title's updated value.
  const int dois = Titulo({.valor = 900, .indice = 2});
  // 10 dollars and 20 euros: the dollar takes the first line and the euro, with its 20, the
  // second.
  Pagamento(dois, 10, 2, 1);
  Pagamento(dois, 20, 3, 2);
  AbreDetalhe(dois, false);
  EXPECT_DOUBLE_EQ(D().Q_Resumo.FieldByName("VALOR_LIQUIDADO2_E").AsFloat(), 20);
  EXPECT_FALSE(D().LbEstrangeira2->Widget()->isHidden());
  // The open value sits at 94 below two foreign lines and at 68 when there are none. The two
  // positions, checked in one test, show that the layout is set again on each opening of the same
  // form.
  EXPECT_EQ(D().lbEmAberto->Top(), 94);
  EXPECT_FALSE(D().pnlMoedaEstrangeira->Widget()->isHidden()) << "a dollar title shows its currency's panels";
  EXPECT_EQ(D().lbMoedaEstrangeira->Caption(), "US$");
  // The national panel is 409 wide when the foreign panel stands beside it, and 608 when it has
  // the row to itself.
  EXPECT_EQ(D().pnlMoedaNacional->Width(), 409);
  Q().Cancel();
  // A title without payments empties Q_Baixa, which hides the foreign lines, turns the print
  // button off and makes DBText11 fall back to the title's own value.
  AbreDetalhe(Titulo({.valor = 700}), false);
  EXPECT_TRUE(D().Q_Baixa.IsEmpty());
  EXPECT_TRUE(D().LbEstrangeira1->Widget()->isHidden());
  EXPECT_EQ(D().lbEmAberto->Top(), 68);
  EXPECT_EQ(D().pnlMoedaNacional->Height(), 83);
  EXPECT_EQ(D().pnlMoedaNacional->Width(), 608);
  EXPECT_EQ(D().DBText11->Caption(), C("VALOR_ATUALIZADO").DisplayText());
  EXPECT_FALSE(D().b_imprimir->Enabled());
  Q().Cancel();
}

TEST_F(HistoricoPagar, EachSideTabShowsOnlyWithWhatItLists) {
  // The first title receives every kind of history below; the second serves as the origin of the
  // conversion and must not gain a conversion tab from it.
  const int k = Titulo({.valor = 500});
  const int outro = Titulo({.valor = 250});
  // Opens the title afresh and returns one digit for each tab, 1 when visible, in the order
  // electronic payment, conversion, advances, approval. The last digit is the one the loop at the
  // end takes with substr(3).
  auto abas = [&](int titulo) {
    AbreDetalhe(titulo, false);
    std::string s;
    for (ui::TabSheet* t : {D().TabSheet7, D().tbs_Conversao, D().tabTitulosAdiantamento, D().tbsHistoricoAprovacao})
      s += t->TabVisible() ? "1" : "0";
    Q().Cancel();
    return s;
  };
  // The company's number of approval levels is still unset here, so even the approval tab is
  // hidden.
  EXPECT_EQ(abas(k), "0000");
  // A cancelled electronic payment, an advance that paid the title, two
  // approval levels, and a conversion that made it out of another title.
  Sql("INSERT INTO TALVO_FIN.PAGAMENTO_ELETRONICO (ID_PAGAMENTO_ELETRONICO, NUMERO_PAGAMENTO, DATA_PAGAMENTO)"
      " VALUES (1, 77, :d)", {{"d", hoje - 2}});
  // The R row is three days old and the E row one day old, so the newest comes first although it
  // was inserted last with the higher id.
  for (auto [id, retorno, dia] : {std::tuple{1, "R", 3}, std::tuple{2, "E", 1}})
    Sql("INSERT INTO TALVO_FIN.HISTORICO_CANCELAMENTO_PAGFOR (ID_HISTORICO_CANCELAMENTO_PAGF, SEQUENCIAL_TITULO_PAGAR,"
        " ID_PAGAMENTO_ELETRONICO, RETORNO, USUARIO_CANCELAMENTO, DATA_CANCELAMENTO) VALUES (:i, :k, 1, :r, 'CAIXA', :d)",
        {{"i", id}, {"k", k}, {"r", retorno}, {"d", hoje - dia}});
  // The advance is settled, and the row that follows says that 120 of it paid the first title.
  // That row must bring up the advances tab on the title that was paid, not on the advance.
  const int adiantamento = Titulo({.numero = "AD-9", .valor = 300, .baixa = hoje - 5, .origem = "A"});
  Sql("INSERT INTO TALVO_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (ID_PAGAMENTO_TIT_COM_ADIANT,"
      " SEQUENCIAL_TITULO_ADIANTAMENTO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_PAGO) VALUES (1, :a, :k, :d, 120)",
      {{"a", adiantamento}, {"k", k}, {"d", hoje}});
  // Two levels bring up the approval tab for each title of company 1, also for those without an
  // approval row.
  Sql("UPDATE TALVO_FIN.PARAMETROS SET QTDE_APROVACAO_FINANCEIRA = 2 WHERE CODIGO_EMPRESA = 1");
  Aprovacao(k, "V");
  Aprovacao(k, "A");
  // One conversion with two item rows: the first names the second title as origin with 250, the
  // other names the first title as destination.
  Sql("INSERT INTO TALVO_FIN.CONVERSAO_TITULO_PAGAR (SEQUENCIAL_CONVERSAO, DATA) VALUES (4, :d)", {{"d", hoje}});
  Sql("INSERT INTO TALVO_FIN.ITEM_CONVERSAO_PAGAR (ID_ITEM_CONVERSAO_PAGAR, SEQUENCIAL_CONVERSAO,"
      " SEQUENCIAL_TITULO_ORIGEM, VALOR) VALUES (1, 4, :o, 250)", {{"o", outro}});
  Sql("INSERT INTO TALVO_FIN.ITEM_CONVERSAO_PAGAR (ID_ITEM_CONVERSAO_PAGAR, SEQUENCIAL_CONVERSAO,"
      " SEQUENCIAL_TITULO_DESTINO) VALUES (2, 4, :k)", {{"k", k}});
  EXPECT_EQ(abas(k), "1111");
  EXPECT_EQ(abas(outro), "0001") << "a title that was only an origin of the conversion";
  EXPECT_EQ(abas(adiantamento), "0001") << "the approval levels are the company's";

  AbreDetalhe(k, false);
  db::Query& p = D().Q_HistoricoCancelamentoPagFor;
  // The query stands on its first row after opening, so this reads the newest row before Last
  // moves to the oldest.
  EXPECT_EQ(p.FieldByName("RETORNO").AsString(), "Enviado") << "newest cancellation first";
  p.Last();
  EXPECT_EQ(p.FieldByName("RETORNO").AsString(), "Rejeitado");
  std::vector<std::string> eventos;
  for (db::Query& a = D().Q_HistoricoAprovacao; !a.Eof(); a.Next()) eventos.push_back(a.FieldByName("TIPO_DESCRICAO").AsString());
  // The two approval rows follow an entry for the creation of the title, for which this test added
  // no approval row.
  EXPECT_EQ(eventos, (std::vector<std::string>{"Criação", "Visto", "Aprovação"}));
  EXPECT_EQ(D().Q_TitulosAdiantamento.FieldByName("NUMERO_TITULO").AsString(), "AD-9");
  EXPECT_EQ(D().Q_TitulosAdiantamento.FieldByName("TOTAL_PAGO").DisplayText(), "120,00");
  EXPECT_EQ(D().Q_ConversaoOrigem.FieldByName("VALOR").AsFloat(), 250);
  EXPECT_EQ(D().Q_ConversaoDestino.FieldByName("CHAVE").AsInteger(), k);
  // The conversion grids paint the title's own rows navy and bold.
  D().PageControl1->SetActivePage(D().tbs_Conversao);
  ui::Application::ProcessMessages();
  // The destination row is the open title itself, so it is painted; the origin row is the other
  // title and keeps black, normal type.
  for (auto [grade, proprio] : {std::pair{D().dbg_Destino, true}, std::pair{D().dbg_Origem, false}}) {
    ui::CellDrawInfo c;
    c.Record = grade->ViewRecord(0);
    grade->OnCustomDrawCell(grade, c);
    EXPECT_EQ(c.FontColor, proprio ? QColor(0, 0, 128) : QColor(Qt::black));
    EXPECT_EQ(c.Bold, proprio);
  }
  Q().Cancel();
  // The approval history follows the company's levels: 1 or none hides it.
  for (const char* niveis : {"1", "NULL"}) {
    // The level is joined into the statement as text because NULL has to arrive there as a
    // keyword. Only the approval digit is compared, since the other tabs keep their rows.
    Sql(std::string("UPDATE TALVO_FIN.PARAMETROS SET QTDE_APROVACAO_FINANCEIRA = ") + niveis);
    EXPECT_EQ(abas(k).substr(3), "0") << niveis;
  }
}

TEST_F(HistoricoPagar, ThePrintedHistoryListsTheRowsAndTheSummaryOfTheScreen) {
  // The three rows below cover three sources: a payment, an invoice payment and a workflow row of
  // 50, which is looked for on the page as 50,00.
  const int k = Titulo({.numero = "NF-880-1", .valor = 900});
  Pagamento(k, 300, 1);
  Fatura(k, 100);
  Sql("INSERT INTO TALVO_GER.PAGAMENTO_FATURA_WF (ID_PAGAMENTO_FATURA_WF, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR,"
      " VALOR_LIQUIDO, SITUACAO) VALUES (1, :k, :d, 50, 50, 'P')", {{"k", k}, {"d", hoje}});
  AbreDetalhe(k, false);
  int previews = 0;
  // Runs in place of the user when the preview opens: it counts the call, takes the picture at a
  // fixed size and closes the form with mrCancel. The count proves later that the preview did or
  // did not open.
  dialogs->On("TF_Preview", [&](ui::Form& form) {
    ++previews;
    form.resize(1000, 760);
    ui::Application::ProcessMessages();
    // With the environment variable set the picture replaces the one in the documentation folder;
    // otherwise it goes to the review path.
    const std::string path = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                 ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/TF_Titulo_Pagar_Detalhe-historico-relatorio.png"
                                 : ui::ReviewShotPath("TF_Titulo_Pagar_Detalhe-historico-relatorio");
    EXPECT_TRUE(ui::GrabToPng(&form, path));
    return ui::mrCancel;
  });
  D().b_imprimirClick(D().b_imprimir);
  ASSERT_EQ(previews, 1);
  // The pages are read from the report after the preview has closed, so the check does not depend
  // on what the preview drew.
  const report::Documento& doc = D().RB_Relatorio.Paginas();
  ASSERT_EQ(doc.QtePaginas(), 1);
  for (const char* t : {"Histórico Pagamento", "Frigorifico Talvo Ltda", "N° Título:", "NF-880-1", "FRIGO SUL LTDA",
                        "Conc.", "Acréscimos", "Usuário", "300,00", "50,00", "Original", "900,00", "Atualizado",
                        "Em Aberto", "Emissão :", "Página 1"})
    EXPECT_TRUE(doc.PaginaContem(0, t)) << t << "\n" << testing::PrintToString(doc.Textos(0));
  // Without foreign lines on screen the report's national line carries the screen's caption.
  EXPECT_TRUE(doc.PaginaContem(0, "Moeda Nacional (R$) Liquidado"));
  // The payments here are all in reais, so no dollar line may appear on the paper either.
  EXPECT_FALSE(doc.PaginaContem(0, "(US$)"));
  // The expected text is formatted from the first row of the query behind the screen, so paper and
  // screen are compared with each other and not with a fixed number.
  D().Q_Baixa.First();
  EXPECT_TRUE(doc.PaginaContem(0, db::FormatFloat("#,0.00", D().Q_Baixa.FieldByName("VALOR_ABERTO").AsFloat())));
  Q().Cancel();

  // A title without history prints nothing.
  AbreDetalhe(Titulo({}), false);
  messages->ExpectDlg("Não há Dados para Imprimir! ", ui::mtInformation, ui::mbOK);
  // The handler is called directly because the button is off for such a title. The message must
  // come and the preview count must stay at 1.
  D().b_imprimirClick(D().b_imprimir);
  EXPECT_EQ(previews, 1);
  Q().Cancel();
}

// "&Vencimentos" lists every title of the invoice under the cursor: its own titles
// without due-date rows and those of its due-date rows, by issue and due date.
TEST_F(HistoricoPagar, TheInvoiceDueDatesListEveryTitleOfTheInvoice) {
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, VALOR_TOTAL)"
      " VALUES (77, 1, 4512, 1500)");
  // The dates are chosen to fix the order of the result: this title is issued today and due last,
  // the next one was issued two days earlier, and the advance is issued today and due in ten days.
  const int propria = Titulo({.numero = "NF4512-1", .valor = 500, .vencimento = hoje + 30, .origem = "M"});
  const int vencimento = Titulo({.numero = "NF4512-2", .valor = 600, .vencimento = hoje + 5, .emissao = hoje - 2});
  const int adiantamento = Titulo({.numero = "AD-9", .valor = 400, .baixa = hoje - 3, .origem = "A"});
  const int coberta = Titulo({.numero = "NF4512-X", .valor = 100, .origem = "M"});
  const int alheia = Titulo({.numero = "OUTRA", .valor = 900, .origem = "M"});
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 77 WHERE SEQUENCIAL_TITULO_PAGAR IN (:a, :b)",
      {{"a", propria}, {"b", coberta}});
  // Belongs to another invoice and must stay out of the list.
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 78 WHERE SEQUENCIAL_TITULO_PAGAR = :k",
      {{"k", alheia}});
  // The covered title is the invoice's but its due-date row is another invoice's: it is that one's.
  // (Linking it wrote its row for 77; it is taken away so that only 79's remains.)
  Sql("DELETE FROM TALVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :k", {{"k", coberta}});
  // The first two titles reach invoice 77 through these rows alone. The covered one points to 77
  // on its own record, but its row here names 79, and the row wins.
  for (auto [titulo, nota] : {std::pair{vencimento, 77}, std::pair{adiantamento, 77}, std::pair{coberta, 79}})
    Sql("INSERT INTO TALVO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO, SEQUENCIAL_NOTA_ENTRADA)"
        " VALUES (:t, 100, :n)", {{"t", titulo}, {"n", nota}});
  // A part payment, so that the title shows 350 open and 150 settled out of 500.
  Sql("INSERT INTO TALVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO,"
      " VALOR_LIQUIDO) VALUES (TALVO_FIN.SQ_PAGAMENTO_TITULO.NEXTVAL, :t, :d, 150, 150)", {{"t", propria}, {"d", hoje}});
  // The title of a due-date row shows the invoice on its invoice tab.
  AbreDetalhe(vencimento, false);
  // The button works on the invoice under the cursor, so without a row here the rest would prove
  // nothing.
  ASSERT_FALSE(D().Q_NotaEntrada.IsEmpty());
  std::vector<std::string> linhas;
  // The handler collects the lines while the form is open; they are compared after the click has
  // returned.
  dialogs->On("TF_Titulo_Pagar_Vencimentos_Notas_Entrada", [&](ui::Form& f) {
    auto& v = static_cast<TF_Titulo_Pagar_Vencimentos_Notas_Entrada&>(f);
    EXPECT_EQ(v.Caption(), "Vencimentos da Nota de Entrada");
    f.resize(900, 200);
    ui::Application::ProcessMessages();
    ui::SaveReviewShot(&f, "TF_Titulo_Pagar_Vencimentos_Notas_Entrada");
    for (db::Query& q = v.Q_Vencimentos; !q.Eof(); q.Next())
      linhas.push_back(q.FieldByName("NUMERO_TITULO").AsString() + " " + q.FieldByName("ORIGEM").AsString() + " " +
                       q.FieldByName("ABERTO").DisplayText() + " " + q.FieldByName("LIQUIDADO").DisplayText());
    return ui::mrOk;
  });
  D().SpeedButton6Click(D().SpeedButton6);
  // Issue date comes first, which puts NF4512-2 ahead; the other two share today's and are split
  // by due date. The advance has no payment row, yet its settlement makes it 0 open and 400
  // settled.
  EXPECT_EQ(linhas, (std::vector<std::string>{"NF4512-2 Outras Despesas 600,00 0,00", "AD-9 Adiantamentos 0,00 400,00",
                                              "NF4512-1 Notas de Entradas 350,00 150,00"}));
  Q().Cancel();
}

// The "Compensação" tab of an advance: what invoices' due dates, titles paid with it, the company's
// advance occurrence and the titles that reimburse it took of it, step by step; only an advance on a
// commitment that is no trip's has the totals.
TEST_F(HistoricoPagar, TheAdvanceTotalsAddWhatUsedAndReimbursedIt) {
  // This occurrence number is the one the last step writes in the title's history.
  Sql("UPDATE TALVO_FIN.PARAMETROS SET OCORRENCIA_ADIANTAMENTO = 9 WHERE CODIGO_EMPRESA = 1");
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, VALOR_TOTAL)"
      " VALUES (77, 1, 4512, 1500)");
  const int adiantamento = Titulo({.numero = "AD-1", .valor = 1000, .origem = "A"});
  const int pago = Titulo({.numero = "NF-9", .valor = 200, .origem = "M"});
  // Ties a title to commitment 5 through a cost row. The 100 on it plays no part in the expected
  // totals.
  const auto empenho = [&](int titulo) {
    Sql("INSERT INTO TALVO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR)"
        " VALUES (TALVO_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :t, 5, 100)", {{"t", titulo}});
  };
  empenho(adiantamento);
  // The steps build on each other: nothing is undone between them unless a step does so itself, so
  // their order matters and the expected figures are cumulative. In each one the balance is the
  // advance less what was compensated and reimbursed, such as 1000 - 500 - 100 = 400.
  struct Passo {
    const char* nome;
    std::function<void()> faz;
    double compensado, ressarcido, saldo;
  } passos[] = {
      {"nothing yet", [] {}, 0, 0, 1000},
      {"an invoice's due date used 300",
       [&] {
         Sql("INSERT INTO TALVO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO, SEQUENCIAL_NOTA_ENTRADA)"
             " VALUES (:t, 300, 77)", {{"t", adiantamento}});
       },
       300, 0, 700},
      {"it paid a title with 200",
       [&] {
         Sql("INSERT INTO TALVO_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (ID_PAGAMENTO_TIT_COM_ADIANT,"
             " SEQUENCIAL_TITULO_ADIANTAMENTO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_PAGO) VALUES (1, :a, :p, :d, 200)",
             {{"a", adiantamento}, {"p", pago}, {"d", hoje}});
       },
       500, 0, 500},
      {"a title to receive of 150 reimburses it, 100 received",
       [&] {
         // Three rows make the link: the advance's own record, the title to receive, and the row
         // that joins them. Of the 150 only the 100 received count as reimbursed.
         Sql("INSERT INTO TALVO_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR,"
             " VALOR_ADIANTAMENTO) VALUES (1, :a, 1000)", {{"a", adiantamento}});
         Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR,"
             " VALOR_BAIXADO, DATA_EMISSAO, DATA_VENCIMENTO) VALUES (501, 1, 'RS-1', 150, 100, :d, :d)", {{"d", hoje}});
         Sql("INSERT INTO TALVO_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_RECEBER)"
             " VALUES (1, 501)");
       },
       500, 100, 400},
      {"the company's advance occurrence closes what the due dates left",
       [&] {
         // The payment of 200 is removed first, which leaves the 300 of the due date. The
         // occurrence then closes the other 700, so 1000 counts as compensated and the 100 already
         // reimbursed takes the balance to -100.
         Sql("DELETE FROM TALVO_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO");
         Sql("INSERT INTO TALVO_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR,"
             " SEQUENCIAL_TITULO_PAGAR, DATA) VALUES (1, 9, :a, :d)", {{"a", adiantamento}, {"d", hoje}});
       },
       1000, 100, -100},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    p.faz();
    AbreDetalhe(adiantamento, false);
    db::Query& t = D().Q_Total;
    // Stops here when the totals are missing, since the fields below would have no row to read.
    ASSERT_FALSE(t.IsEmpty());
    EXPECT_DOUBLE_EQ(t.FieldByName("VALOR_ADIANTAMENTO").AsFloat(), 1000);
    EXPECT_DOUBLE_EQ(t.FieldByName("T_COMPENSADO").AsFloat(), p.compensado);
    EXPECT_DOUBLE_EQ(t.FieldByName("T_RESARCIDO").AsFloat(), p.ressarcido);
    EXPECT_DOUBLE_EQ(t.FieldByName("SALDO").AsFloat(), p.saldo);
    EXPECT_EQ(t.FieldByName("SALDO").DisplayFormat, "##,###,##0.00");
    EXPECT_EQ(D().TabSheet6->Caption(), "Compensação");
    EXPECT_TRUE(D().p_Total->Visible());
    EXPECT_TRUE(D().gbTipoBaixa->Visible());
    EXPECT_EQ(D().gbNotaEntrada->Height(), 132);
    // True for the fourth step alone, where each figure is filled and the balance is still
    // positive.
    if (p.ressarcido && p.compensado == 500) {
      D().PageControl1->SetActivePage(D().TabSheet6);
      D().resize(1000, 640);
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&D(), "TF_Titulo_Pagar_Detalhe-compensacao").empty());
    }
    Q().Cancel();
  }
  // Without a commitment, or as a trip's advance, the advance has no totals.
  const int semEmpenho = Titulo({.numero = "AD-2", .valor = 400, .origem = "A"});
  AbreDetalhe(semEmpenho, false);
  EXPECT_TRUE(D().Q_Total.IsEmpty());
  Q().Cancel();
  // The first advance keeps its commitment, so this row alone must be what takes the totals away.
  Sql("INSERT INTO TALVO_VEN.ADIANTAMENTO_VIAGEM (ID_ADIANTAMENTO_VIAGEM, SEQUENCIAL_TITULO_PAGAR) VALUES (1, :a)",
      {{"a", adiantamento}});
  AbreDetalhe(adiantamento, false);
  EXPECT_TRUE(D().Q_Total.IsEmpty());
  Q().Cancel();
}

// The invoice tab: the category, the advance each invoice used, the orders delivered on it, and the
// invoices of the cattle settlement a title pays (with its order and day), not the title's own.
TEST_F(HistoricoPagar, TheInvoiceTabShowsCategoryAdvanceAndOrders) {
  Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES (4, 'Insumos')");
  // Invoice 77 belongs to the trade title, 80 to the cattle settlement, and 81 is the one the
  // settlement's title points to itself.
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, VALOR_TOTAL,"
      " SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (77, 1, 4512, 1500, 4), (80, 1, 9001, 32000, 4), (81, 1, 9002, 800, 4)");
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA)"
      " VALUES (1, 1, 12, 2026), (2, 1, 3, 2026)");
  // Order 1 is delivered twice on invoice 77 and must appear once. The result puts 3/2026 before
  // 12/2026, so the orders are sorted by number and not as text.
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA)"
      " VALUES (1, 1, 77), (2, 2, 77), (3, 1, 77)");
  const int duplicata = Titulo({.numero = "NF4512-1", .valor = 1200, .origem = "M"});
  const int adiantamento = Titulo({.numero = "AD-1", .valor = 1000, .origem = "A"});
  // Both titles lie on invoice 77: the first gives the amount paid, the second the advance used.
  for (auto [titulo, valor] : {std::pair{duplicata, 1200}, std::pair{adiantamento, 300}})
    Sql("INSERT INTO TALVO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO, SEQUENCIAL_NOTA_ENTRADA)"
        " VALUES (:t, :v, 77)", {{"t", titulo}, {"v", valor}});
  const int acerto = Titulo({.numero = "ACERTO-55", .valor = 30000, .origem = "M"});
  // The title points to invoice 81, yet the expected lines show 9001 and not 9002: the
  // settlement's invoices take its place.
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 81 WHERE SEQUENCIAL_TITULO_PAGAR = :t",
      {{"t", acerto}});
  Sql("DELETE FROM TALVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :t", {{"t", acerto}});
  // Order 55 and the settlement's day make up the text in the order column, and the 2000 here
  // fills the advance column.
  Sql("INSERT INTO TALVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, DATA_ACERTO, VALOR_ADIANTAMENTO)"
      " VALUES (1, 55, 1, :d, 2000)", {{"d", db::EncodeDate(2026, 12, 28)}});
  Sql("INSERT INTO TALVO_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO)"
      " VALUES (1, 1, 80, 'F')");
  // This row is what leads from the title to the settlement and from there to invoice 80.
  Sql("INSERT INTO TALVO_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, SEQUENCIAL_TITULO_PAGAR)"
      " VALUES (1, 1, :t)", {{"t", acerto}});
  const auto linhas = [&](int titulo) {
    AbreDetalhe(titulo, false);
    std::vector<std::string> l;
    for (db::Query& q = D().Q_NotaEntrada; !q.Eof(); q.Next())
      l.push_back(q.FieldByName("NOTA_ENTRADA").AsString() + " | " + q.FieldByName("DESC_CATEGORIA").AsString() + " | " +
                  q.FieldByName("VALOR_PAGO").DisplayText() + " | " + q.FieldByName("ADIANTAMENTO").DisplayText() +
                  " | " + q.FieldByName("ORDEM_COMPRA").AsString());
    // Not an advance: no totals, no payments made with it, the invoices fill the tab.
    EXPECT_EQ(D().TabSheet6->Caption(), "Nota Entrada");
    EXPECT_FALSE(D().p_Total->Visible());
    EXPECT_FALSE(D().gbTipoBaixa->Visible());
    Q().Cancel();
    return l;
  };
  // The 300 comes from the other title on the same invoice, while the amount paid is this title's
  // own 1200.
  EXPECT_EQ(linhas(duplicata), (std::vector<std::string>{"4512 | 4 - Insumos | 1.200,00 | 300,00 | 3/2026, 12/2026"}));
  EXPECT_EQ(linhas(acerto), (std::vector<std::string>{"9001 | 4 - Insumos | 32.000,00 | 2.000,00 | 55 - 28/12/2026"}));
}

}  // namespace
