// The follow-up tabs of the title detail (negotiation, conversion, credit
// bureau, gain or loss, commission, cancelled settlements), the exchange
// summary and the currency captions of a dollar title, and the approval of
// manual titles.
#include "finance/tests/TituloReceberFixture.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"

using titulo_teste::TituloFixture;

namespace {

// Helpers shared by the tab tests. The class leaves the fixture's own set-up as it is, so the
// approval parameter keeps the fixture's value here; Aprovacao adds that switch on top.
class Abas : public TituloFixture {
protected:
  // Selects a tab and then runs the page-change handler by hand, so the checks that follow do not
  // depend on SetActivePage raising the event itself.
  void Entra(ui::TabSheet* aba) {
    D().PageControl1->SetActivePage(aba);
    D().PageControl1Change(D().PageControl1);
  }
  // Ends one opening of the detail so that a loop can open the next title. A pending edit or
  // insert is cancelled first, which means whatever a test typed through C() and did not save is
  // dropped. The pointer is cleared after the free so that it does not dangle.
  void Fecha() {
    if (Q().State() != db::DataSetState::Browse) Q().Cancel();
    ui::Free(lista);
    lista = nullptr;
  }
  // A closed (or open) credit-bureau batch with one "B" item for the title.
  void ItemSerasa(int titulo, bool fechado) {
    // The closing date and the closing user are filled together or left null together; that pair
    // is what makes the batch closed or open. The keys are fixed (batch 1, item 9), so a test
    // calls this once.
    Sql("INSERT INTO TALVO_FIN.SERASA_PEFIN (ID_SERASA_PEFIN, CODIGO_EMPRESA, NUMERO_REMESSA, DATA_FECHAMENTO,"
        " USUARIO_FECHAMENTO) VALUES (1, 1, 4471, :d, :u)",
        {{"d", fechado ? db::Value(hoje) : db::Value()}, {"u", fechado ? db::Value("ANA") : db::Value()}});
    // These values come back in the slip test: item 9, company 1, today as base date, number
    // PEFIN-9 and value 1234.5. Change them here and there together.
    Sql("INSERT INTO TALVO_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, INDICADOR_TIPO_COMUNICADO,"
        " CODIGO_EMPRESA, DATA_EMISSAO, DATA_VENCIMENTO, DATA_BASE, VALOR_BOLETO, ID_ESPECIE_COBRANCA, NUMERO_TITULO)"
        " VALUES (9, 1, 'B', 1, :h, :v, :h, 1234.5, 50, 'PEFIN-9')",
        {{"h", hoje}, {"v", hoje + 15}});
    // Ties the item to the title under test; the item row itself holds no title key.
    Sql("INSERT INTO TALVO_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER)"
        " VALUES (9, :t)", {{"t", titulo}});
  }
};

class Aprovacao : public Abas {
protected:
  // The base set-up has to come first, because the UPDATE needs the database and the parameter row
  // it prepares.
  void SetUp() override {
    Abas::SetUp();
    Sql("UPDATE TALVO_FIN.PARAMETROS SET OBRIG_APROV_RECEBER_MANUAIS = 1");
  }
};

}  // namespace

// Covers two things: the rate chosen while a new title is being typed, and the arithmetic of the
// summary query run on its own with fixed parameters.
TEST_F(Abas, TheExchangeSummaryOfANewTitleTakesTheBillingRateOfABilledTitle) {
  struct Caso {
    const char* origem;
    db::Value faturamento;
    // Expected rate. The billing rate wins when the origin is F and a rate is present: F with
    // 5.4321 gives 5.4321. F without a rate falls back to today's 5, and D ignores its 6.1 and
    // also gives 5.
    double cambio;
  } casos[] = {{"D", db::Value(), 5}, {"F", db::Value(5.4321), 5.4321}, {"F", db::Value(), 5}, {"D", db::Value(6.1), 5}};
  for (const Caso& c : casos) {
    NovoNoDetalhe();
    C("ORIGEM").SetAsString(c.origem);
    C("CODIGO_INDICE").SetAsInteger(2);
    C("VALOR_CAMBIO_FATURAMENTO").SetValue(c.faturamento);
    C("VALOR").SetAsFloat(200);
    // The exit handler is called directly, after currency, rate and value are set, because the
    // summary checked below is worked out from those fields.
    D().DBEdit4Exit(D().DBEdit4);
    EXPECT_EQ(C("CIFRA").AsString(), "US$") << "the foreign part's caption follows the currency typed";
    EXPECT_DOUBLE_EQ(C("VALOR_CAMBIO").AsFloat(), c.cambio) << c.origem;
    // Today's rate stays 5 in all four cases, even where the title itself uses the billing rate.
    EXPECT_DOUBLE_EQ(C("COTACAO_HOJE").AsFloat(), 5) << c.origem;
    Fecha();
  }
  // The summary of a title received through exchange contracts.
  const int k = Titulo({.valor = 1000});
  // The two movements add up to 300 + 150.25 = 450.25 in foreign currency. Their conversion rates,
  // 5.1 and 5.2, play no part in the figures expected below.
  Sql("INSERT INTO TALVO_FIN.MOVIMENTO_CONTRATO_CAMBIO (ID_MOVIMENTO_CONTRATO_CAMBIO, VALOR, TAXA_CONVERSAO) VALUES (1, 300, 5.1)");
  Sql("INSERT INTO TALVO_FIN.MOVIMENTO_CONTRATO_CAMBIO (ID_MOVIMENTO_CONTRATO_CAMBIO, VALOR, TAXA_CONVERSAO) VALUES (2, 150.25, 5.2)");
  // The net value of 1 on both receipts is deliberately unlike the movement values: a sum over
  // receipts would give 2 instead of 450.25.
  for (int m : {1, 2})
    Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER,"
        " ID_MOVIMENTO_CONTRATO_CAMBIO, VALOR_LIQUIDO) VALUES (:m, :k, :m, 1)", {{"m", m}, {"k", k}});
  AbreDetalhe(k);
  db::Query& q = D().Q_Cotacao;
  // The query is closed and given its own parameters, so the expected figures rest on the numbers
  // bound here and not on what the form passed when it opened.
  q.Close();
  q.ParamByName("HOJE").SetAsDate(hoje);
  q.ParamByName("ORIGEM").SetAsString("D");
  q.ParamByName("VALOR_CAMBIO_FATURAMENTO").Clear();
  q.ParamByName("CODIGO_INDICE").SetAsInteger(2);
  q.ParamByName("COTACAO_HOJE").SetAsFloat(5);
  q.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsInteger(k);
  q.ParamByName("VALOR_LIQUIDO_E1").SetAsFloat(10.01);
  q.ParamByName("VALOR_LIQUIDO_E2").SetAsFloat(0);
  q.ParamByName("VALOR_TOTAL").SetAsFloat(1000);
  q.Open();
  // Settled is the sum of the contract movements, 450.25, and open is the total less that: 1000 -
  // 450.25 = 549.75.
  EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_LIQUIDADO_CONVERSAO").AsFloat(), 450.25);
  EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_ABERTO_CONVERSAO").AsFloat(), 549.75);
  // Despite the field's name, the figure is the open part at today's rate: 549.75 x 5 = 2748.75.
  EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_LIQUIDADO").AsFloat(), 2748.75);
  // The first foreign currency's settled amount at today's rate: 10.01 x 5 = 50.05.
  EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_LIQE1_CONVERSAO").AsFloat(), 50.05);
  EXPECT_EQ(q.FieldByName("VALOR_LIQUIDADO").DisplayText(), "2.748,75");
  // Without today's rate the day before's is taken.
  Sql("UPDATE TALVO_FIN.COTACAO_INDICE SET DATA = :d", {{"d", hoje - 1}});
  q.Close();
  q.Open();
  EXPECT_DOUBLE_EQ(q.FieldByName("COTACAO_HOJE").AsFloat(), 5);
}

// The settled totals: national, the configured foreign currency (dollars,
// code 2) and the title's own currency.
TEST_F(Abas, TheSettledTotalsPerCurrency) {
  // The euro has to exist as code 3 before titles can be moved to it; the configured foreign
  // currency stays the dollar, code 2.
  Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (3, 'Euro', 'EUR')");
  // Worth 80 in foreign currency and 80 x 5.1 = 408 in national currency. Both numbers appear in
  // the contract cases.
  Sql("INSERT INTO TALVO_FIN.MOVIMENTO_CONTRATO_CAMBIO (ID_MOVIMENTO_CONTRATO_CAMBIO, VALOR, TAXA_CONVERSAO) VALUES (1, 80, 5.1)");
  struct Caso {
    const char* nome;
    int moeda;
    db::Value contrato;  // the exchange-contract movement of the invoice settlement
    // Expected national, first foreign and dollar totals for a receipt of 500 at a rate of 5. By
    // invoice, the foreign titles show 500 / 5 = 100 dollars, while the real title shows 500
    // undivided. Through the contract, national is 408; the dollar total is then 80 for the euro
    // title and 0 for the dollar one.
    double n, e1, dolar;
  } casos[] = {
      {"a dollar title settled by invoice", 2, db::Value(), 0, 500, 100},
      {"a dollar title settled through a contract", 2, db::Value(1), 408, 500, 0},
      {"a euro title settled by invoice", 3, db::Value(), 500, 0, 100},
      {"a euro title settled through a contract", 3, db::Value(1), 408, 0, 80},
      {"a real title settled by invoice", 1, db::Value(), 500, 0, 500},
  };
  // Titles and receipts pile up across the cases, so the totals must be limited to the title that
  // is open. Both contract cases share movement 1.
  for (const Caso& c : casos) {
    const int k = Titulo({.valor = 1000});
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_INDICE = :m WHERE SEQUENCIAL_TITULO_RECEBER = :k",
        {{"m", c.moeda}, {"k", k}});
    // The title key doubles as the receipt key, which keeps it unique from case to case. A null
    // movement means a settlement by invoice alone.
    Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER,"
        " ID_MOVIMENTO_CONTRATO_CAMBIO, VALOR, VALOR_LIQUIDO, VALOR_COTACAO) VALUES (:k, :k, :m, 500, 500, 5)",
        {{"k", k}, {"m", c.contrato}});
    AbreDetalhe(k);
    db::Query& r = D().Q_Resumo;
    EXPECT_DOUBLE_EQ(r.FieldByName("VALOR_LIQUIDO_N").AsFloat(), c.n) << c.nome;
    EXPECT_DOUBLE_EQ(r.FieldByName("VALOR_LIQUIDO_E1").AsFloat(), c.e1) << c.nome;
    EXPECT_DOUBLE_EQ(r.FieldByName("VALOR_LIQUIDO_DOLAR").AsFloat(), c.dolar) << c.nome;
    Fecha();
  }
  // A cheque receipt carries no currency of its own: national, never the absent foreign currency 2.
  Sql("UPDATE TALVO.CONFIG_TALVO SET MOEDA_ESTRANGEIRA2 = NULL");
  const int k = Titulo({.valor = 530});
  Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, DATA,"
      " VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, :k, :d, 530, 530)",
      {{"k", k}, {"d", hoje}});
  AbreDetalhe(k);
  // The cheque row has no currency and the second foreign currency is now null as well. A match
  // that took null as equal to null would move the 530 out of the national total and into E2.
  EXPECT_DOUBLE_EQ(D().Q_Resumo.FieldByName("VALOR_LIQUIDO_N").AsFloat(), 530);
  EXPECT_DOUBLE_EQ(D().Q_Resumo.FieldByName("VALOR_LIQUIDO_E1").AsFloat(), 0);
  EXPECT_DOUBLE_EQ(D().Q_Resumo.FieldByName("VALOR_LIQUIDO_E2").AsFloat(), 0);
  Fecha();
}

// The captions of the totals follow the configured currencies or, when the first one is not
// configured, the currencies of the receipts. The foreign panels follow the title's own currency
// instead.
TEST_F(Abas, TheCurrencyCaptionsOfTheReceiptTotals) {
  struct Caso {
    const char* nome;
    int moeda;
    // Runs with the title's key once the title exists and before the detail opens, since the
    // captions are checked straight after opening.
    std::function<void(int)> prepara;
    // The trailing blank belongs to the caption. Empty brackets mean that the line is visible but
    // has no currency symbol to show.
    std::string nacional, e1, e2;  // "-": hidden
    bool estrangeira;
    double liquidadoE1 = -1, liquidadoE2 = -1;  // -1: not looked at
  };
  const Caso casos[] = {
      {"a real title", 1, [](int) {}, "Moeda Nacional (R$) ", "Liquidado (US$) ", "Liquidado () ", false},
      {"a dollar title", 2, [](int) {}, "Moeda Nacional (R$) ", "Liquidado (US$) ", "Liquidado () ", true},
      {"no foreign currency", 1, [this](int) { Sql("UPDATE TALVO.CONFIG_TALVO SET MOEDA_ESTRANGEIRA1 = NULL"); },
       "Moeda Nacional (R$) ", "-", "-", false},
      {"received in euros and dollars", 1,
       [this](int k) {
         // With no configured first currency the receipts decide: receipt 1 in dollars takes the
         // first line and receipt 2 in euros the second.
         Sql("UPDATE TALVO.CONFIG_TALVO SET MOEDA_ESTRANGEIRA1 = NULL");
         // Both receipt cases insert currency 3 themselves, so the clean-up at the end of the loop
         // must remove it or the second insert would meet an existing row.
         Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (3, 'Euro', 'EUR')");
         for (auto [r, m] : {std::pair{1, 2}, std::pair{2, 3}})
           Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, DATA,"
               " VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_RECEBIMENTO) VALUES (:r, :k, :d, 10, 10, :m)",
               {{"r", r}, {"k", k}, {"d", hoje}, {"m", m}});
       },
       "Moeda Nacional (R$) ", "Liquidado (US$) ", "Liquidado (EUR) ", false},
      {"received in euros, then twice in dollars", 1,
       [this](int k) {
         Sql("UPDATE TALVO.CONFIG_TALVO SET MOEDA_ESTRANGEIRA1 = NULL");
         Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (3, 'Euro', 'EUR')");
         // The euro comes first by receipt number and by bank movement (5 before 9 and 11), so it
         // takes the first line although its code is the higher one. The two dollar receipts must
         // share one line: E1 is 10 and E2 is 10 + 10 = 20.
         for (auto [r, m, movimento] : {std::tuple{1, 3, 5}, std::tuple{2, 2, 9}, std::tuple{3, 2, 11}})
           Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, DATA,"
               " VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_RECEBIMENTO, SEQUENCIAL_MOVIMENTO_BANCARIO)"
               " VALUES (:r, :k, :d, 10, 10, :m, :mv)",
               {{"r", r}, {"k", k}, {"d", hoje}, {"m", m}, {"mv", movimento}});
       },
       "Moeda Nacional (R$) ", "Liquidado (EUR) ", "Liquidado (US$) ", false, 10, 20},
  };
  for (const Caso& c : casos) {
    const int k = Titulo({});
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_INDICE = :m WHERE SEQUENCIAL_TITULO_RECEBER = :k",
        {{"m", c.moeda}, {"k", k}});
    c.prepara(k);
    AbreDetalhe(k);
    EXPECT_EQ(D().lblMoedaNacional->Caption(), c.nacional) << c.nome;
    // A hidden label is compared as "-", so one expected string covers both visibility and text.
    EXPECT_EQ(D().lblLiquidadoE1->Visible() ? D().lblLiquidadoE1->Caption() : "-", c.e1) << c.nome;
    EXPECT_EQ(D().lblLiquidadoE2->Visible() ? D().lblLiquidadoE2->Caption() : "-", c.e2) << c.nome;
    // Both panels depend on the title's currency alone: a title in reais that was received in
    // euros and dollars still keeps them hidden.
    EXPECT_EQ(D().pnlMoedaEstrangeira->Visible(), c.estrangeira) << c.nome;
    EXPECT_EQ(D().pnlCotacao->Visible(), c.estrangeira) << c.nome;
    if (c.liquidadoE1 >= 0) {
      EXPECT_DOUBLE_EQ(D().Q_Resumo.FieldByName("VALOR_LIQUIDO_E1").AsFloat(), c.liquidadoE1) << c.nome;
      EXPECT_DOUBLE_EQ(D().Q_Resumo.FieldByName("VALOR_LIQUIDO_E2").AsFloat(), c.liquidadoE2) << c.nome;
    }
    if (c.estrangeira) {
      EXPECT_EQ(static_cast<ui::DBText*>(D().FindComponent("DBTextCifraTitulo"))->Caption(), "US$") << c.nome;
    }
    // Closing gives the captions back.
    ui::CloseAction a = ui::CloseAction::Hide;
    // The close handler is run directly and the form stays alive, so its captions can still be
    // read. They must be back to the plain words without a symbol before Fecha frees anything.
    D().FormClose(&D(), a);
    EXPECT_EQ(D().lblMoedaNacional->Caption(), "Moeda Nacional");
    EXPECT_EQ(D().lblLiquidadoE1->Caption(), "Liquidado");
    Fecha();
    // Puts back what a case may have changed. Without this the missing currency and the foreign
    // receipts would leak into the next case; the titles may stay, as a new one is opened each
    // time.
    Sql("UPDATE TALVO.CONFIG_TALVO SET MOEDA_ESTRANGEIRA1 = '2'");
    Sql("DELETE FROM TALVO_FIN.RECEBIMENTO_TITULO");
    Sql("DELETE FROM TALVO_FIN.INDICE WHERE CODIGO_INDICE = 3");
  }
}

// The button is enabled even for an open batch. The refusal comes at the click, as a message, and
// before any temporary title is written or the slip run is called.
TEST_F(Abas, TheCreditBureauSlipIsRefusedForAnOpenBatch) {
  const int k = Titulo({});
  ItemSerasa(k, false);
  AbreDetalhe(k);
  Entra(D().TabSerasa);
  ASSERT_TRUE(D().btnVisualizaBoletoSerasa->Enabled());
  EXPECT_EQ(D().Q_OrigemSerasa.RecordCount(), 1);
  bool chamado = false;
  // The slip run is a replaceable static function shared by all forms, so the former one is kept
  // and put back before the test ends.
  auto anterior = TF_Titulo_Receber_Novo_Detalhe::GeraBoletoSerasa;
  TF_Titulo_Receber_Novo_Detalhe::GeraBoletoSerasa = [&](double, double, double) { chamado = true; };
  // The message is announced before the click, and VerifyDone afterwards checks that it really
  // appeared.
  Espera("Atenção! Não é possivel visualizar o boleto pois a remessa 4471 ainda não foi fechada. Por favor, verifique!");
  D().btnVisualizaBoletoSerasa->Click();
  messages->VerifyDone();
  TF_Titulo_Receber_Novo_Detalhe::GeraBoletoSerasa = anterior;
  EXPECT_FALSE(chamado);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER"), 1) << "no temporary title";
}

// The click creates a temporary title, links it to the item, calls the slip run and removes the
// title again. On success the file name stays on the item; on failure nothing of the run may
// remain.
TEST_F(Abas, TheCreditBureauSlipIsStoredOnTheItemAndTheTemporaryTitleIsGoneOrNothingIsKept) {
  const int k = Titulo({});
  ItemSerasa(k, true);
  auto anterior = TF_Titulo_Receber_Novo_Detalhe::GeraBoletoSerasa;
  struct Caso {
    const char* nome;
    bool falha;
  } casos[] = {{"the slip is made", false}, {"the slip run fails", true}};
  for (const Caso& c : casos) {
    // Clears the name left by the successful case; otherwise the failing case could not show that
    // its own write was undone.
    Sql("UPDATE TALVO_FIN.SERASA_PEFIN_ITEM SET NOME_ARQUIVO = NULL");
    AbreDetalhe(k);
    Entra(D().TabSerasa);
    double temporario = 0;
    // Stands in for the slip run and looks at the database in the middle of the operation, while
    // the temporary title still exists. It holds references to this iteration's variables, so it
    // must not be called after the iteration ends.
    TF_Titulo_Receber_Novo_Detalhe::GeraBoletoSerasa = [&](double item, double empresa, double base) {
      EXPECT_EQ(item, 9);
      EXPECT_EQ(empresa, 1);
      EXPECT_EQ(base, hoje);
      // The slip run reads the temporary title through scratch key 10.
      temporario = Valor("SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 10").AsFloat();
      // Number and value are those of item 9. Bank 237 and account 1 are not part of the item's
      // row, so the form must have filled them in from elsewhere.
      EXPECT_EQ(Texto("SELECT NUMERO_TITULO || '|' || VALOR || '|' || CODIGO_BANCO || '|' || SEQUENCIAL_CONTA_CORRENTE"
                      " FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t", {{"t", temporario}}),
                "PEFIN-9|1234.5|237|1");
      // During the run the item points at the temporary title; after it the link must be null
      // again, as checked below.
      EXPECT_EQ(Valor("SELECT SEQUENCIAL_TITULO_GERADO FROM TALVO_FIN.SERASA_PEFIN_ITEM").AsFloat(), temporario);
      // Writes the file name as the result of the run, and does so before the failure, so that the
      // failing case has a change to roll back.
      Sql("UPDATE TALVO_FIN.SERASA_PEFIN_ITEM SET NOME_ARQUIVO = 'pefin-9.pdf' WHERE ID_SERASA_PEFIN_ITEM = :i",
          {{"i", item}});
      if (c.falha) throw std::runtime_error("impressora indisponível");
    };
    // In the failing case the handler is called directly, so that the exception reaches
    // EXPECT_THROW without passing through the button.
    if (c.falha)
      EXPECT_THROW(D().btnVisualizaBoletoSerasaClick(D().btnVisualizaBoletoSerasa), std::runtime_error);
    else
      D().btnVisualizaBoletoSerasa->Click();
    EXPECT_NE(temporario, 0) << c.nome;
    EXPECT_FALSE(module_.Database1.InTransaction()) << c.nome;
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER"), 1) << c.nome << ": the temporary title is gone";
    EXPECT_TRUE(Valor("SELECT SEQUENCIAL_TITULO_GERADO FROM TALVO_FIN.SERASA_PEFIN_ITEM").IsNull()) << c.nome;
    EXPECT_EQ(Texto("SELECT NOME_ARQUIVO FROM TALVO_FIN.SERASA_PEFIN_ITEM"), c.falha ? "<null>" : "pefin-9.pdf")
        << c.nome;
    // The form's own query must show the outcome too, not just the table. A null name reads as
    // "<null>" through Texto but as an empty string through the field.
    EXPECT_EQ(D().Q_BoletoSerasa.FieldByName("NOME_ARQUIVO").AsString(), c.falha ? "" : "pefin-9.pdf") << c.nome;
    Fecha();
  }
  TF_Titulo_Receber_Novo_Detalhe::GeraBoletoSerasa = anterior;
}

TEST_F(Abas, NegotiationConversionCommissionCancellationAndGainOrLoss) {
  // Two titles of 1000 and 500 are converted into two of 700 and 800, so both sides total 1500.
  const int k = Titulo({.valor = 1000});
  const int origem2 = Titulo({.valor = 500});
  const int novo1 = Titulo({.valor = 700});
  const int novo2 = Titulo({.valor = 800});
  Sql("INSERT INTO TALVO_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_EMPRESA, CODIGO_BANCO, DATA, VALOR_BRUTO, VALOR_LIQUIDO)"
      " VALUES (31, 1, 237, :d, 1000, 982.4)", {{"d", hoje}});
  // Links the title to bordereau 31, marks it as returned from collection and gives it settlement
  // type 5. The type matters later: once it is cleared, the moved-commission panel stays
  // collapsed.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SEQUENCIAL_BORDERO = 31, RETORNADO_CARTEIRA_COBRANCA = 1,"
      " CODIGO_TIPO_BAIXA = 5 WHERE SEQUENCIAL_TITULO_RECEBER = :k", {{"k", k}});
  Sql("INSERT INTO TALVO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, GERAR_ESTORNO_COMISSAO) VALUES (5, 'Conversão', 'C', 2)");
  Sql("INSERT INTO TALVO_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA) VALUES (40, :d)", {{"d", hoje}});
  int item = 1;
  // Pairs of origin and destination, where 0 is stored as null. An item fills one side only, so
  // the four items give two origins and two destinations.
  for (auto [o, d] : {std::pair{k, 0}, std::pair{origem2, 0}, std::pair{0, novo1}, std::pair{0, novo2}})
    Sql("INSERT INTO TALVO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO,"
        " SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO) VALUES (:i, 40, :o, :d)",
        {{"i", item++}, {"o", o ? db::Value(o) : db::Value()}, {"d", d ? db::Value(d) : db::Value()}});
  Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_EMPRESA, SEQUENCIAL_TITULO_RECEBER,"
      " CODIGO_REPRESENTANTE, VALOR_BASE, ALIQUOTA, VALOR_COMISSAO, STATUS) VALUES (1, 1, :k, 7, 1000, 3, 30, 'Liberada')",
      {{"k", k}});
  // A cancelled receipt, with date and user of the cancellation; it is the single row expected in
  // the history on TabSheet9.
  Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO,"
      " VALOR_LIQUIDO, CANCELADO, DATA_CANCELAMENTO, USUARIO_CANCELAMENTO, MOEDA_RECEBIMENTO)"
      " VALUES (1, :k, :d, 250, 250, 1, :c, 'ANA', 1)", {{"k", k}, {"d", hoje - 3}, {"c", hoje - 1}});
  AbreDetalhe(k);
  EXPECT_TRUE(D().rbBanco->Checked());
  Entra(D().TabSheet4);
  EXPECT_TRUE(D().dbckbTitRetornaCartCobranca->Checked());
  Entra(D().TabConversao);
  EXPECT_EQ(D().Q_Origem.RecordCount(), 2);
  EXPECT_EQ(D().Q_Destino.RecordCount(), 2);
  EXPECT_EQ(D().Q_Destino.FieldByName("NUMERO_TITULO").AsString(), "T-" + std::to_string(novo1));
  Entra(D().TabSheet8);
  EXPECT_EQ(D().Q_Comissao.RecordCount(), 1);
  EXPECT_EQ(D().Q_Comissao.FieldByName("RAZAO_SOCIAL").AsString(), "Joao Representante");
  // One line for each destination title, with number and key, in the order of the conversion
  // items. Lines are divided by a carriage return, and the last one ends with it too. A title with
  // key 3 reads "T-3, chave 3".
  EXPECT_EQ(D().lblComissaoTransferida->Caption(),
            "Comissão transferida para o(s) Título(s)\rT-" + std::to_string(novo1) + ", chave " + std::to_string(novo1) +
                "\rT-" + std::to_string(novo2) + ", chave " + std::to_string(novo2) + "\r");
  EXPECT_EQ(D().pnlComissaoTransferida->Widget()->geometry(), D().TabSheet8->Widget()->contentsRect())
      << "the panel fills the tab";
  Entra(D().TabSheet9);
  EXPECT_EQ(D().pnlComissaoTransferida->Height(), 0) << "collapsed on leaving the tab";
  // Asserted, not just expected, because the lines below read fields of this row.
  ASSERT_EQ(D().Q_HistCancelamentoBaixa.RecordCount(), 1);
  EXPECT_EQ(D().Q_HistCancelamentoBaixa.FieldByName("USUARIO_CANCELAMENTO").AsString(), "ANA");
  EXPECT_EQ(D().Q_HistCancelamentoBaixa.FieldByName("VALOR").DisplayText(), "250,00");
  // Gain or loss in dollars: the open value times the rate at the due date.
  Sql("INSERT INTO TALVO_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :d, 5.25)", {{"d", hoje + 10}});
  Entra(D().TabSheet7);
  C("CODIGO_INDICE_LUCRO_PERDA").SetAsInteger(2);
  // 1000 x 5.25 = 5250. Today's rate of 5 would give 5000, so the result shows which date the rate
  // was taken from.
  D().DBLookupIndiceLucroPerdaExit(D().DBLookupIndiceLucroPerda);
  EXPECT_DOUBLE_EQ(C("VALOR_LUCRO_PERDA").AsFloat(), 5250);
  Fecha();

  // An affiliated company's bordereau checks neither; a title without moved
  // commission keeps the panel collapsed.
  Sql("UPDATE TALVO_FIN.BORDERO SET CODIGO_EMPRESA_COLIGADA = 2");
  AbreDetalhe(origem2);
  // origem2 was never put in a bordereau, so its negotiation tab is hidden.
  EXPECT_FALSE(D().TabSheet4->TabVisible());
  Fecha();
  // There is no WHERE: all titles now belong to bordereau 31 and have no settlement type. The
  // conversion items remain, so the collapsed panel checked below is due to the missing type.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SEQUENCIAL_BORDERO = 31, CODIGO_TIPO_BAIXA = NULL");
  AbreDetalhe(k);
  EXPECT_FALSE(D().rbBanco->Checked());
  EXPECT_FALSE(D().rbFactoring->Checked());
  Entra(D().TabSheet8);
  EXPECT_EQ(D().pnlComissaoTransferida->Height(), 0);
  Fecha();
}

// Button and panel need all three: the parameter on, origin D and the manual flag. The last three
// cases each take one of them away.
TEST_F(Aprovacao, TheButtonAndThePanelShowOnlyForManualTitlesUnderTheParameter) {
  struct Caso {
    const char* nome;
    int parametro;
    std::string origem;
    int manual;
    std::string aprovacao;
    bool visivel;
    // Only state P offers sending. N, A, R and even an empty state offer the return to editing.
    std::string legenda;
  } casos[] = {
      {"pending", 1, "D", 1, "P", true, "Enviar Aprovação"},
      {"awaiting", 1, "D", 1, "N", true, "Retornar Edição"},
      {"approved", 1, "D", 1, "A", true, "Retornar Edição"},
      {"rejected", 1, "D", 1, "R", true, "Retornar Edição"},
      {"no state", 1, "D", 1, "", true, "Retornar Edição"},
      {"parameter off", 0, "D", 1, "P", false, ""},
      {"not manual", 1, "D", 0, "P", false, ""},
      {"billing", 1, "F", 1, "P", false, ""},
  };
  for (const Caso& c : casos) {
    Sql("UPDATE TALVO_FIN.PARAMETROS SET OBRIG_APROV_RECEBER_MANUAIS = :p", {{"p", c.parametro}});
    AbreDetalhe(Titulo({.origem = c.origem, .aprovacao = c.aprovacao, .manual = c.manual}));
    EXPECT_EQ(D().B_EnviarAprovacao->Visible(), c.visivel) << c.nome;
    EXPECT_EQ(D().pnlSituacaoAprovacao->Visible(), c.visivel) << c.nome;
    if (c.visivel) { EXPECT_EQ(D().B_EnviarAprovacao->Caption(), c.legenda) << c.nome; }
    if (std::string(c.nome) == "pending") {
      // Another origin chosen in the radio hides them.
      C("ORIGEM").SetAsString("P");
      D().DezeziDBRadioGroup1Change(D().DezeziDBRadioGroup1);
      EXPECT_FALSE(D().B_EnviarAprovacao->Visible());
    }
    Fecha();
  }
}

// An empty state is painted and labelled like a pending one, although the button treats the two
// differently. The label changes its word for a rejected title alone.
TEST_F(Aprovacao, ColoursOfEachState) {
  struct Caso {
    std::string aprovacao;
    QColor fundo;
    QColor texto;
    std::string rotulo;
  } casos[] = {{"P", QColor(43, 120, 228), Qt::white, "Aprovação"},
               {"", QColor(43, 120, 228), Qt::white, "Aprovação"},
               {"N", QColor(Qt::yellow), Qt::black, "Aprovação"},
               {"A", QColor(0, 158, 15), Qt::white, "Aprovação"},
               {"R", QColor(Qt::red), Qt::white, "Reprovação"}};
  for (const Caso& c : casos) {
    AbreDetalhe(Titulo({.aprovacao = c.aprovacao}));
    EXPECT_EQ(D().DBText_DESCRICAO_SITUACAO->Color(), c.fundo) << c.aprovacao;
    EXPECT_EQ(D().DBText_DESCRICAO_SITUACAO->palette().color(QPalette::WindowText), c.texto) << c.aprovacao;
    EXPECT_EQ(D().Label36->Caption(), c.rotulo) << c.aprovacao;
    if (c.aprovacao == "N" || c.aprovacao == "R") {
      // A fixed size keeps the pictures comparable, and the pending events are processed first so
      // that the new layout is in place when the picture is taken.
      D().resize(1008, 641);
      ui::Application::ProcessMessages();
      ui::SaveReviewShot(&D(), c.aprovacao == "N" ? "TF_Titulo_Receber_Novo_Detalhe-aguardando-aprovacao"
                                                  : "TF_Titulo_Receber_Novo_Detalhe-reprovado");
    }
    Fecha();
  }
}

// Walks one title through its states: declined, sent, refused while waiting, approved and taken
// back, settled. It is the only title in the table, so the queries need no WHERE.
TEST_F(Aprovacao, SendStoresTheStateWithTheReportAndReturnTakesItBack) {
  const int k = Titulo({});
  AbreDetalhe(k);
  // "No" changes nothing.
  messages->ExpectDlg("Deseja Enviar para Aprovação o Título à Receber?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  D().B_EnviarAprovacao->Click();
  messages->VerifyDone();
  EXPECT_EQ(Texto("SELECT SITUACAO_APROVACAO FROM TALVO_FIN.TITULO_RECEBER"), "P");
  // Unsaved changes are saved first, then the title is sent with its report.
  C("OBSERVACAO").SetAsString("Sebo vendido a granel");
  messages->ExpectDlg("Deseja Enviar para Aprovação o Título à Receber?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  D().B_EnviarAprovacao->Click();
  messages->VerifyDone();
  // One click must store both the typed note and the new state N, and the next line expects
  // exactly one report attached.
  EXPECT_EQ(Texto("SELECT OBSERVACAO || '|' || SITUACAO_APROVACAO FROM TALVO_FIN.TITULO_RECEBER"), "Sebo vendido a granel|N");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_ANEXO WHERE RELATORIO_APROVACAO IS NOT NULL"), 1);
  EXPECT_FALSE(module_.Database1.InTransaction());
  EXPECT_EQ(D().B_EnviarAprovacao->Caption(), "Retornar Edição");
  EXPECT_EQ(D().B_EnviarAprovacao->Hint(), "Retornar Enviar Título Edição");
  EXPECT_EQ(C("DESCRICAO_SITUACAO_APROVACAO").AsString(), "Aguardando Aprovação");
  EXPECT_FALSE(DadosAlterados(&Q())) << "the stored state leaves nothing to save on leaving";
  EXPECT_TRUE(D().DBEdit1->ReadOnly()) << "the header is locked";
  Fecha();
  // Reopened: locked, and the button refuses while it awaits approval.
  AbreDetalhe(k);
  // The lock must come from the stored state and not just from the click that sent the title,
  // hence the check on a fresh opening.
  EXPECT_TRUE(D().DBEdit1->ReadOnly());
  Espera("Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo de Aprovação "
         "para Reabrir e realizar novas alterações!.");
  D().B_EnviarAprovacao->Click();
  messages->VerifyDone();
  Fecha();
  // Approved outside: taking it back removes the approval.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'A', DATA_APROVACAO = :d, USUARIO_APROVACAO = 'GERENTE'",
      {{"d", hoje}});
  AbreDetalhe(k);
  // The approval was written straight to the table, so the title had to be reopened for the form
  // to see state A and ask this question instead of refusing.
  messages->ExpectDlg("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?", ui::mtConfirmation,
                      ui::mbYesNo, ui::mrYes);
  D().B_EnviarAprovacao->Click();
  messages->VerifyDone();
  // NVL turns the cleared date and user into "-", so all three columns can be compared in one
  // string: back to P, with no trace of the approval.
  EXPECT_EQ(Texto("SELECT SITUACAO_APROVACAO || '|' || NVL(TO_CHAR(DATA_APROVACAO), '-') || '|' ||"
                  " NVL(USUARIO_APROVACAO, '-') FROM TALVO_FIN.TITULO_RECEBER"),
            "P|-|-");
  EXPECT_EQ(D().B_EnviarAprovacao->Caption(), "Enviar Aprovação");
  EXPECT_EQ(C("DESCRICAO_SITUACAO_APROVACAO").AsString(), "Pendente");
  EXPECT_FALSE(DadosAlterados(&Q()));
  Fecha();
  // A settled title cannot change state.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET DATA_BAIXA = :d", {{"d", hoje}});
  AbreDetalhe(k);
  Espera("Operação não permitida! O Título já foi baixado.");
  D().B_EnviarAprovacao->Click();
  messages->VerifyDone();
  // The settled title is in state P, which would otherwise allow sending; the settlement is
  // checked first and the state stays put.
  EXPECT_EQ(Texto("SELECT SITUACAO_APROVACAO FROM TALVO_FIN.TITULO_RECEBER"), "P");
  Fecha();
}

// State and report are stored together or not at all. A trigger makes the report's insert fail,
// and the state must then be P in the table, in the open record and on the button.
TEST_F(Aprovacao, AReportThatCannotBeStoredLeavesTheStateAsItWas) {
  const int k = Titulo({});
  Sql("CREATE TRIGGER TALVO_FIN.TG_ANEXO_RECUSA BEFORE INSERT ON TALVO_FIN.TITULO_RECEBER_ANEXO FOR EACH ROW"
      " BEGIN RAISE_APPLICATION_ERROR(-20001, 'anexo recusado'); END");
  AbreDetalhe(k);
  messages->ExpectDlg("Deseja Enviar para Aprovação o Título à Receber?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  // Two messages are expected in this order: the question answered with yes, then the failure
  // carrying the database's own error text.
  ui::testing::ScriptedMessages::Expectation e;
  e.kind = ui::MessageKind::MessageDlg;
  e.text = "Falha ao enviar o Título à Receber para Aprovação. Erro: ORA-20001: anexo recusado";
  messages->Expect(e);
  D().B_EnviarAprovacao->Click();
  messages->VerifyDone();
  EXPECT_EQ(Texto("SELECT SITUACAO_APROVACAO FROM TALVO_FIN.TITULO_RECEBER"), "P");
  EXPECT_FALSE(module_.Database1.InTransaction());
  EXPECT_EQ(D().B_EnviarAprovacao->Caption(), "Enviar Aprovação");
  // The record in memory has to return to P as well; a leftover N would disagree with the table
  // after the rollback.
  EXPECT_EQ(C("SITUACAO_APROVACAO").AsString(), "P");
  Fecha();
}

// Fills every tab pictured with at least one row and then takes one picture per tab.
TEST_F(Abas, ReviewPictures) {
  const int k = Titulo({.valor = 1000});
  const int novo = Titulo({.valor = 1000});
  // A dollar title, so that the foreign currency panels appear in the pictures too.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_RECEBER = :k", {{"k", k}});
  Sql("INSERT INTO TALVO_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_EMPRESA, CODIGO_BANCO, DATA, TAXA, VALOR_BRUTO,"
      " VALOR_JUROS, VALOR_TARIFA, VALOR_LIQUIDO, SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA)"
      " VALUES (31, 1, 237, :d, 1.85, 1000, 12.3, 5.3, 982.4, 1, 1)", {{"d", hoje}});
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SEQUENCIAL_BORDERO = 31 WHERE SEQUENCIAL_TITULO_RECEBER = :k", {{"k", k}});
  Sql("INSERT INTO TALVO_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA) VALUES (40, :d)", {{"d", hoje}});
  Sql("INSERT INTO TALVO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM)"
      " VALUES (1, 40, :k)", {{"k", k}});
  Sql("INSERT INTO TALVO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_DESTINO)"
      " VALUES (2, 40, :k)", {{"k", novo}});
  ItemSerasa(k, true);
  Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_EMPRESA, SEQUENCIAL_TITULO_RECEBER,"
      " CODIGO_REPRESENTANTE, DATA_CRIACAO, VALOR_BASE, ALIQUOTA, VALOR_COMISSAO, STATUS, DOCUMENTO)"
      " VALUES (1, 1, :k, 7, :d, 1000, 3, 30, 'Liberada', 'NF 8812')", {{"k", k}, {"d", hoje}});
  Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO,"
      " VALOR_LIQUIDO, CANCELADO, DATA_CANCELAMENTO, USUARIO_CANCELAMENTO, MOEDA_RECEBIMENTO)"
      " VALUES (1, :k, :d, 250, 250, 1, :c, 'ANA', 2)", {{"k", k}, {"d", hoje - 3}, {"c", hoje - 1}});
  // A valid receipt beside the cancelled one, so the title has both kinds to show.
  Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO,"
      " VALOR_LIQUIDO, MOEDA_RECEBIMENTO, VALOR_COTACAO, USUARIO) VALUES (2, :k, :d, 300, 300, 2, 5.1, 'ANA')",
      {{"k", k}, {"d", hoje - 2}});
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_LUCRO_PERDA = '1'");
  Sql("UPDATE TALVO_FIN.PARAMETROS SET OBRIG_APROV_RECEBER_MANUAIS = 1");
  // Pointers to members name the tabs without needing a form. They are resolved with D() after
  // each opening, because the detail is opened anew for every picture.
  const std::pair<const char*, ui::TabSheet* TF_Titulo_Receber_Novo_Detalhe::*> fotos[] = {
      {"TF_Titulo_Receber_Novo_Detalhe-historico", &TF_Titulo_Receber_Novo_Detalhe::TabSheet2},
      {"TF_Titulo_Receber_Novo_Detalhe-negociacao", &TF_Titulo_Receber_Novo_Detalhe::TabSheet4},
      {"TF_Titulo_Receber_Novo_Detalhe-conversao", &TF_Titulo_Receber_Novo_Detalhe::TabConversao},
      {"TF_Titulo_Receber_Novo_Detalhe-serasa", &TF_Titulo_Receber_Novo_Detalhe::TabSerasa},
      {"TF_Titulo_Receber_Novo_Detalhe-lucros-perdas", &TF_Titulo_Receber_Novo_Detalhe::TabSheet7},
      {"TF_Titulo_Receber_Novo_Detalhe-comissao", &TF_Titulo_Receber_Novo_Detalhe::TabSheet8},
      {"TF_Titulo_Receber_Novo_Detalhe-cancelamentos", &TF_Titulo_Receber_Novo_Detalhe::TabSheet9},
  };
  for (const auto& [nome, aba] : fotos) {
    AbreDetalhe(k);
    Entra(D().*aba);
    D().resize(1008, 641);
    ui::Application::ProcessMessages();
    // An empty result means that no picture was saved, which fails the test.
    EXPECT_FALSE(ui::SaveReviewShot(&D(), nome).empty());
    Fecha();
  }
}
