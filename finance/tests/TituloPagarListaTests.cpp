// The list of titles to pay: the state boxes, PagFor, a caller's key, whose
// titles a user sees, the one-field search (operator, case, bound text), the
// values each row derives, and the grid's colours.
#include "finance/tests/TituloPagarFixture.h"

#include <cmath>
#include <map>
#include <utility>

#include "finance/bench/TitulosPagarBase.h"
#include "finance/tests/ValoresListaPagar.h"

#include "finance/U_Titulo_PagarSql.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DbError.h"

using titulo_pagar_teste::TituloPagarFixture;

namespace {

class ListaPagar : public TituloPagarFixture {
protected:
  // Open and not due (A), open and overdue (B), settled and not due (C), settled and overdue (D).
  void Quatro() {
    // The letters are the expected values of the tests. A and C are due in ten days by default; B
    // and D were due three days ago.
    Titulo({.numero = "A"});
    Titulo({.numero = "B", .vencimento = hoje - 3});
    Titulo({.numero = "C", .baixa = hoje - 1});
    Titulo({.numero = "D", .vencimento = hoje - 3, .baixa = hoje - 1});
  }
  // Reopens the query with the boxes' values as parameters, without going through the search
  // button. EMPRESA 0 still returns the titles of company 1, so it sets no limit by company. A key
  // other than 0 asks for one title.
  void Abre(const char* aberto, const char* liquidado, const char* vencido, double chave = 0) {
    Q().Close();
    Q().ParamByName("EMPRESA").SetAsFloat(0);
    Q().ParamByName("CHAVE").SetAsFloat(chave);
    Q().ParamByName("ABERTO").SetAsString(aberto);
    Q().ParamByName("LIQUIDADO").SetAsString(liquidado);
    Q().ParamByName("VENCIDO").SetAsString(vencido);
    Q().Open();
  }
  // Searches the way a user does. The field's change handler must run before the operator is set,
  // because it fills the operator box again and would replace a text set earlier. Without a radio
  // button given the upper-case choice applies, and the three state boxes are ticked so that the
  // search alone limits the result.
  void Pesquisa(int campo, const std::string& operador, const std::string& texto, ui::RadioButton* caixa = nullptr) {
    lista->ComboBox1->SetItemIndex(campo);
    lista->ComboBox1Change(lista->ComboBox1);
    lista->ComboBox2->SetText(operador);
    lista->Word_Search->SetText(texto);
    (caixa ? caixa : lista->RadioMaiuscula)->SetChecked(true);
    for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) c->SetChecked(true);
    lista->B_PesquisaClick(lista->B_Pesquisa);
  }
};

}  // namespace

TEST_F(ListaPagar, TheStateBoxesChooseTheTitles) {
  Quatro();
  Lista();
  struct Caso {
    const char *aberto, *liquidado, *vencido;
    std::vector<std::string> titulos;
  };
  // The boxes do not simply add up. Settled with overdue gives B and D and drops C, which is
  // settled but not due. Settled alone keeps D, and overdue alone gives just B, the one still
  // open. With no box ticked, or with empty texts, the state sets no limit.
  const Caso casos[] = {
      {"S", "N", "N", {"A"}},           {"S", "S", "N", {"A", "C", "D"}},      {"S", "N", "S", {"A", "B"}},
      {"N", "S", "N", {"C", "D"}},      {"N", "S", "S", {"B", "D"}},      {"N", "N", "S", {"B"}},
      {"S", "S", "S", {"A", "B", "C", "D"}}, {"N", "N", "N", {"A", "B", "C", "D"}}, {"", "", "", {"A", "B", "C", "D"}},
  };
  for (const Caso& k : casos) {
    Abre(k.aberto, k.liquidado, k.vencido);
    EXPECT_EQ(Numeros(), k.titulos) << k.aberto << k.liquidado << k.vencido;
  }
  // A caller's key alone decides, whatever the boxes say.
  const int d = static_cast<int>(Valor("SELECT SEQUENCIAL_TITULO_PAGAR FROM TALVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'D'").AsInteger());
  // D is settled and overdue, so these boxes would hide it; the key brings it up all the same.
  Abre("S", "N", "N", d);
  EXPECT_EQ(Numeros(), std::vector<std::string>{"D"});
  // An unknown key gives an empty list and does not fall back to the boxes.
  Abre("S", "S", "S", 999999);
  EXPECT_EQ(Numeros(), std::vector<std::string>{});
}

TEST_F(ListaPagar, PagForTicksOpenAndOverdueAndListsTitlesWaitingForTheBank) {
  Quatro();
  const int e = Titulo({.numero = "E"});
  const int f = Titulo({.numero = "F"});
  // This item has no answer from the bank, so E is still waiting. F's item has one, which takes it
  // off the PagFor list; A and B have no item at all.
  Sql("INSERT INTO TALVO_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, SEQUENCIAL_TITULO_PAGAR) VALUES (1, :t)",
      {{"t", e}});
  Sql("INSERT INTO TALVO_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, SEQUENCIAL_TITULO_PAGAR, RETORNO)"
      " VALUES (2, :t, 'O')",
      {{"t", f}});
  Lista();
  // Ticked on purpose beforehand, so that the PagFor click has something to untick.
  lista->CheckBox2->SetChecked(true);
  lista->CheckBox4->SetChecked(true);
  lista->CheckBox4Click(lista->CheckBox4);
  EXPECT_TRUE(lista->CheckBox1->Checked());
  EXPECT_FALSE(lista->CheckBox2->Checked());
  EXPECT_TRUE(lista->CheckBox3->Checked());
  lista->B_PesquisaClick(lista->B_Pesquisa);
  // A and B are open as well, so the boxes alone would not have left them out.
  EXPECT_EQ(Numeros(), std::vector<std::string>{"E"});
  EXPECT_EQ(C("RETORNO").AsInteger(), 1);
  ui::CellDrawInfo marca;
  // Column 10 is the one that carries the marker for the electronic payment.
  marca.Column = lista->DBGrid1->Column(10);
  marca.Record = lista->DBGrid1->ViewRecord(0);
  lista->DBGrid1DrawColumnCell(lista->DBGrid1, marca);
  EXPECT_EQ(marca.Image, lista->Image2) << "waiting for the bank: the second marker";
  // The exclusion works the other way too: ticking the settled box clears PagFor.
  lista->CheckBox2->SetChecked(true);
  lista->CheckBox2Click(lista->CheckBox2);
  EXPECT_FALSE(lista->CheckBox4->Checked());
}

TEST_F(ListaPagar, AUserSeesTheTitlesOfHisSpeciesAndOthersTitlesOnlyWithTheRight) {
  // The first and the third title belong to the session user, the second to someone else. The
  // species are 1, 1 and 3.
  Titulo({.numero = "MEU"});
  Titulo({.numero = "DELE", .usuario = "OUTRO"});
  Titulo({.numero = "NF", .especie = 3});
  Lista();
  struct Caso {
    const char* direito;  // the employee row: null none, else VISUALIZAR_TITULO_PAGAR
    std::vector<std::string> especies;
    std::vector<std::string> titulos;
  };
  // The right and the species are two separate limits. No employee row counts like a right of 0.
  // In the last case the right shows the other user's title, but NF drops out because its species
  // is not allowed.
  const Caso casos[] = {{"1", {"DUP", "TIT", "NF"}, {"MEU", "DELE", "NF"}},
                        {"0", {"DUP", "TIT", "NF"}, {"MEU", "NF"}},
                        {nullptr, {"DUP", "TIT", "NF"}, {"MEU", "NF"}},
                        {"1", {"DUP"}, {"MEU", "DELE"}}};
  for (const Caso& k : casos) {
    // The fixture gives the user an employee row with the right, so it has to go before each case
    // sets its own.
    Sql("DELETE FROM TALVO_RH.FUNCIONARIO");
    if (k.direito)
      Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_PAGAR) VALUES (1, USER, :d)",
          {{"d", std::stoi(k.direito)}});
    Especies(k.especies);
    // Reopening the same form is enough: the right and the species are read again by the query.
    Abre("S", "S", "S");
    EXPECT_EQ(Numeros(), k.titulos) << (k.direito ? k.direito : "no row") << " " << k.especies.size();
  }
}

TEST_F(ListaPagar, TheSearchBindsTheTypedTextWithTheChosenOperatorAndCase) {
  Titulo({.numero = "X-1", .valor = 50});
  Titulo({.numero = "X-2", .valor = 150});
  // The quote in this number would end a text literal if the typed text were joined into the
  // statement. As a bound value it must match this one title and no other.
  Titulo({.numero = "Y'1 OR 1=1", .valor = 100.5, .fornecedor = 10});
  Lista();
  struct Caso {
    int campo;
    const char* operador;
    std::string texto;
    ui::RadioButton* caixa;
    std::vector<std::string> titulos;
  };
  // Fields 9, 4, 0 and 7 are the value, the supplier's name, the title's number and the due date.
  // The value is typed with a decimal comma, so 100,5 must include the title of 100.5. The
  // supplier's name is stored in capitals, which is why frigo is found after folding to upper case
  // and not as typed.
  const Caso casos[] = {
      {9, ">", "100", nullptr, {"X-2", "Y'1 OR 1=1"}},
      {9, "<=", "100,5", nullptr, {"X-1", "Y'1 OR 1=1"}},
      {4, "Contendo", "frigo", lista->RadioMaiuscula, {"X-1", "X-2"}},
      {4, "Contendo", "frigo", lista->RadioIdentico, {}},
      // the choice folds the typed text only: a name stored in capitals is not found in lower case
      {4, "Contendo", "FRIGO", lista->RadioMinuscula, {}},
      {4, "Iniciado", "banco", lista->RadioMaiuscula, {"Y'1 OR 1=1"}},
      {0, "Finalizado", "-2", nullptr, {"X-2"}},
      {0, "=", "Y'1 OR 1=1", lista->RadioIdentico, {"Y'1 OR 1=1"}},
      {7, "=", db::DateToStr(hoje + 10), nullptr, {"X-1", "X-2", "Y'1 OR 1=1"}},
      {0, "Contendo", "   ", nullptr, {"X-1", "X-2", "Y'1 OR 1=1"}},  // empty text: no search condition
  };
  for (const Caso& k : casos) {
    // The cases run on one form, so each search must also clear the condition of the one before.
    Pesquisa(k.campo, k.operador, k.texto, k.caixa);
    EXPECT_EQ(Numeros(), k.titulos) << k.campo << " " << k.operador << " " << k.texto;
  }
  // The operator list of number and date fields holds comparisons only.
  lista->ComboBox1->SetItemIndex(6);
  lista->ComboBox1Change(lista->ComboBox1);
  EXPECT_EQ(lista->ComboBox2->Items(), (std::vector<std::string>{"=", "<", "<=", ">", ">=", "<>"}));
  EXPECT_EQ(lista->ComboBox2->Text(), "=");
  // A date that does not read stops the search; the list is not reopened.
  Q().Close();
  // The change handler is not called here; the operator stays at the equals sign from the field
  // before, which fits a date too.
  lista->ComboBox1->SetItemIndex(7);
  lista->Word_Search->SetText("31/02/2026");
  EXPECT_ANY_THROW(lista->B_PesquisaClick(lista->B_Pesquisa));
  EXPECT_FALSE(Q().Active());
}

TEST_F(ListaPagar, EachRowCarriesItsDerivedValues) {
  const int real = Titulo({.numero = "R", .vencimento = hoje - 10});
  // The charges make the updated value differ from the open one. The favoured supplier and account
  // 55 fill the columns with the bank and the account number.
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET MULTA = 20, MORA_DIARIA = 1, DATA_VENCIMENTO_ORIGINAL = :v,"
      " CODIGO_FAVORECIDO = 10, ID_CONTA_CORRENTE_ENTIDADE = 55 WHERE SEQUENCIAL_TITULO_PAGAR = :t",
      {{"v", hoje - 10}, {"t", real}});
  // 200 at today's rate of 5 is 1000 in reais. The approval state is set here, while the two
  // approval rows below feed the flags and the approver's name.
  const int dolar = Titulo({.numero = "US", .valor = 200, .indice = 2, .aprovacao = "A"});
  // A third currency, neither the national nor the configured foreign one, at its own rate.
  Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (3, 'Euro', 'EUR')");
  Sql("INSERT INTO TALVO_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (3, :d, 6)", {{"d", hoje}});
  // 100 at the rate of 6 makes 600. At the dollar's rate it would be 500, so a mix-up would show.
  Titulo({.numero = "EU", .valor = 100, .indice = 3});
  Aprovacao(dolar, "V");
  Aprovacao(dolar, "A");
  // Gross 50 and net 250 are the same payment on both sides of the rate 5. It leaves 150 dollars,
  // or 750 reais.
  Sql("INSERT INTO TALVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO, VALOR_LIQUIDO)"
      " VALUES (1, :t, :d, 50, 250)",
      {{"t", dolar}, {"d", hoje - 1}});
  Lista();
  Abre("S", "S", "S");
  // Stops on the row with this number, or at the end when there is none. That is why the number is
  // checked again after each call.
  auto vai = [this](const std::string& numero) {
    for (Q().First(); !Q().Eof() && C("NUMERO_TITULO").AsString() != numero;) Q().Next();
  };
  vai("R");
  EXPECT_EQ(C("NUMERO_TITULO").AsString(), "R");
  EXPECT_EQ(C("SITUACAO").AsString(), "Pendente");
  EXPECT_EQ(C("RAZAO_FAVORECIDO").AsString(), "BANCO FOMENTO");
  EXPECT_EQ(C("BANCO_FAV").AsString(), "237-Bradesco");
  EXPECT_EQ(C("CONTA_CORRENTE_FAV").AsString(), "88120-9");
  EXPECT_DOUBLE_EQ(C("VALOR_TITULO").AsFloat(), 1000);
  // The open value leaves out the fine and the daily interest, which belong to the updated value.
  EXPECT_DOUBLE_EQ(C("VALOR_ABERTO").AsFloat(), 1000);
  // The expected value is asked from the package because the charges depend on whether the due
  // date fell on a weekend, and that changes with the day the test runs.
  EXPECT_DOUBLE_EQ(C("VALOR_LIQUIDO").AsFloat(),
                   Valor("SELECT TALVO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(:t, TRUNC(SYSDATE)) FROM DUAL", {{"t", real}}).AsFloat());
  EXPECT_EQ(C("DESC_TIPO_DESCONTO").AsString(), "%");
  EXPECT_DOUBLE_EQ(C("VALOR_ATUALIZADO_DOLAR").AsFloat(), C("VALOR_LIQUIDO").AsFloat() / 5) << "at the dollar's rate";
  vai("EU");
  EXPECT_EQ(C("NUMERO_TITULO").AsString(), "EU");
  EXPECT_DOUBLE_EQ(C("COTACAO_HOJE").AsFloat(), 6) << "the title's own currency, not the dollar";
  EXPECT_DOUBLE_EQ(C("VALOR_TITULO").AsFloat(), 600);
  EXPECT_DOUBLE_EQ(C("VALOR_ATUALIZADO").AsFloat(), 600);
  vai("US");
  EXPECT_EQ(C("NUMERO_TITULO").AsString(), "US");
  EXPECT_EQ(C("SITUACAO").AsString(), "Aprovado");
  EXPECT_EQ(C("EXISTE_APROVACAO").AsInteger(), 1);
  EXPECT_EQ(C("EXISTE_VISTO").AsInteger(), 1);
  EXPECT_EQ(C("USUARIO_APROVACAO").AsString(), "CHEFE");
  EXPECT_DOUBLE_EQ(C("COTACAO_HOJE").AsFloat(), 5);
  EXPECT_DOUBLE_EQ(C("VALOR_TITULO").AsFloat(), 1000) << "200 dollars at 5";
  EXPECT_DOUBLE_EQ(C("VALOR_ATUALIZADO_DOLAR").AsFloat(), 150) << "less the 50 settled";
  EXPECT_DOUBLE_EQ(C("VALOR_ATUALIZADO").AsFloat(), 750);
  EXPECT_DOUBLE_EQ(C("VALOR_LIQUIDO_DOLAR").AsFloat(), 50);
  // The database formats the expected rate, because the D in the mask prints the decimal mark of
  // the session.
  EXPECT_EQ(C("COTACAO_DIA").AsString(), db::DateToStr(hoje) + " - " + Texto("SELECT TO_CHAR(5, 'FM9990D000') FROM DUAL"));
  // The title's value is shown in its own currency, without the rate.
  EXPECT_EQ(C("VALOR").DisplayText(), db::FormatFloat(",0.00", 200));
}

TEST_F(ListaPagar, TheGridColoursOpenTitlesBlueAndOverdueOnesRed) {
  Titulo({.numero = "A"});
  Titulo({.numero = "B", .vencimento = hoje - 3});
  Titulo({.numero = "C", .vencimento = hoje - 3, .baixa = hoje - 1});
  Lista();
  Abre("S", "S", "S");
  struct Caso {
    double dia;  // the workstation's today
    std::vector<QColor> cores;
  };
  const QColor padrao;  // the grid's own
  // A is due in ten days and B was due three days ago. Five days back neither is overdue, so both
  // are blue; eleven days ahead both are, so both are red. The settled C keeps the grid's colour
  // on each day.
  const Caso casos[] = {{hoje, {Qt::blue, Qt::red, padrao}}, {hoje - 5, {Qt::blue, Qt::blue, padrao}},
                        {hoje + 11, {Qt::red, Qt::red, padrao}}};
  for (const Caso& k : casos) {
    // The grid asks this function for the current day, so the test can move the day without
    // touching the data.
    lista->DataCores = [&k] { return k.dia; };
    for (int i = 0; i < 3; ++i) {
      ui::CellDrawInfo c;
      c.Column = lista->DBGrid1->Column(10);
      c.Record = lista->DBGrid1->ViewRecord(i);
      // The letter gives the index, A 0, B 1 and C 2, so the check holds in whatever order the
      // grid lists the rows.
      const int titulo = c.Record.Value("NUMERO_TITULO").AsString()[0] - 'A';
      lista->DBGrid1DrawColumnCell(lista->DBGrid1, c);
      EXPECT_EQ(c.FontColor, k.cores[titulo]) << titulo << " at " << db::DateToStr(k.dia);
      // No pending electronic payment: the first marker, 14 pixels right and 2 down.
      EXPECT_EQ(c.Image, lista->Image1);
      EXPECT_EQ(c.ImageOffset, QPoint(14, 2));
    }
  }
  EXPECT_NE(lista->Image1, lista->Image2);
  // A column dragged to another width: releasing the mouse over the grid sets PagFor back to 40.
  lista->DBGrid1->Column(10)->SetWidth(90);
  lista->DBGrid1->OnMouseUp(lista->DBGrid1);
  EXPECT_EQ(lista->DBGrid1->Column(10)->Width(), 40);
  ui::CellDrawInfo selecionada;
  selecionada.Column = lista->DBGrid1->Column(0);
  selecionada.Record = lista->DBGrid1->ViewRecord(1);
  // The selected row drops its state colour and is written in white.
  selecionada.Selected = selecionada.Focused = true;
  lista->DBGrid1DrawColumnCell(lista->DBGrid1, selecionada);
  EXPECT_EQ(selecionada.FontColor, QColor(Qt::white));
}

// The record holds the whole observation: a save writes back every character another process stored.
TEST_F(ListaPagar, ALongObservationSurvivesASave) {
  const int k = Titulo({});
  // A thousand characters in two different letters, so that a cut or a lost second part changes
  // the text.
  const std::string longa = std::string(600, 'a') + std::string(400, 'b');
  // Written directly to the table before the detail opens, as another process would do it.
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET OBSERVACAO = :o WHERE SEQUENCIAL_TITULO_PAGAR = :k", {{"o", longa}, {"k", k}});
  AbreDetalhe(k);
  // A change to some other field makes the save write the record.
  C("VALOR").SetAsFloat(1200);
  D().Grava();
  EXPECT_EQ(Texto("SELECT OBSERVACAO FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :k", {{"k", k}}), longa);
  // Proves that the save reached the table; otherwise the observation would be intact simply
  // because nothing was written.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR WHERE VALOR = 1200"), 1);
}

// The list computes each title's rates and its updated, settled and open value
// in its statement: on any day they are what the package routines give, for
// charges after the due date (a weekend one counted from the Monday), the
// discounts and rebate, payments before and after the day, a settlement
// without payments, a title without issued due date and one in dollars.
TEST_F(ListaPagar, TheListValuesAreThoseOfTheTitleRoutinesOnAnyDay) {
  // 28/12/2026 is a Monday, and the other days are counted from it. Fixed days keep the weekend
  // cases the same whenever the test runs.
  const double segunda = db::EncodeDate(2026, 12, 28), sabado = segunda - 2, domingo = segunda - 1;
  // A rate is added only where none exists, since the fixture's row for today may fall on one of
  // these days. The fourth day checked below, segunda + 12, is given no rate here, so list and
  // routine must also agree on that.
  for (double d : {domingo, segunda, segunda + 2})
    Sql("INSERT INTO TALVO_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) SELECT 2, :d, 4.8 FROM DUAL"
        " WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = 2 AND DATA = :d)",
        {{"d", d}});
  struct Caso {
    const char* numero;
    double vencimento;
    const char* ajuste;  // what else the title holds
  };
  // The order matters: the payments below pick PARCIAL and DOLAR by their positions 8 and 9. The
  // discount date is forty days after the issue, which is ten days after the Monday, so the
  // discounts still apply then.
  const Caso casos[] = {
      {"ATRASADO", segunda - 10, "MULTA = 20, MORA_DIARIA = 1.5"},
      {"SABADO", sabado, "MULTA = 20, MORA_DIARIA = 1"},
      {"DOMINGO", domingo, "MULTA = 20, MORA_DIARIA = 1"},
      {"DESCONTOS", segunda + 9, "DESCONTO = 5, TIPO_DESCONTO = 'P', DESCONTO_DIARIO = 2, DATA_DESCONTO = DATA_EMISSAO + 40"},
      {"ABATIDO", segunda + 9, "ABATIMENTO = 30, DESCONTO_DIARIO = 2, TAXA_BOLETO = 3.5, VALOR_JUROS = 7"},
      {"ABATIDO_FIXO", segunda + 9, "ABATIMENTO = 30, DESCONTO = 15, TIPO_DESCONTO = 'V', DESCONTO_DIARIO = 2,"
                                    " DATA_DESCONTO = DATA_EMISSAO + 40"},
      {"SEM_VENCIMENTO", segunda - 5, "DATA_VENCIMENTO_ORIGINAL = NULL, MULTA = 20, MORA_DIARIA = 1, DESCONTO_DIARIO = 1"},
      {"LIQUIDADO", segunda - 5, "DATA_BAIXA = DATA_VENCIMENTO, VALOR_PAGO = 640"},
      {"PARCIAL", segunda + 3, "VALOR_PAGO = 0"},
      {"DOLAR", segunda + 3, "CODIGO_INDICE = 2"},
  };
  std::vector<int> chaves;
  for (const Caso& c : casos) {
    const int k = Titulo({.numero = c.numero, .valor = 700, .vencimento = c.vencimento, .emissao = segunda - 30});
    // The adjustment is a piece of a SET clause and is joined in as it stands, after Titulo has
    // filled the default columns.
    Sql(std::string("UPDATE TALVO_FIN.TITULO_PAGAR SET ") + c.ajuste + " WHERE SEQUENCIAL_TITULO_PAGAR = :k", {{"k", k}});
    chaves.push_back(k);
  }
  // Part of PARCIAL and DOLAR paid before the Monday, more of PARCIAL after it.
  int pagamento = 0;
  // On the Monday the 100 of the Sunday has been paid and the 50 of the Tuesday has not, so a list
  // that ignored the payment's date would differ from the routine.
  for (auto [titulo, dia, valor] : {std::tuple{chaves[8], segunda - 1, 100.0}, std::tuple{chaves[8], segunda + 1, 50.0},
                                    std::tuple{chaves[9], segunda - 3, 120.0}})
    Sql("INSERT INTO TALVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO,"
        " VALOR_LIQUIDO) VALUES (:i, :t, :d, :v, :v)",
        {{"i", ++pagamento}, {"t", titulo}, {"d", dia}, {"v", valor}});

  // The list's own statement runs on a separate query here, because the test has to choose the day
  // that the statement calls HOJE.
  db::Query q(&module_.Database1);
  q.SQL().SetLines(titulo_pagar_sql::ListaTitulos());
  AlternaBlocosSql(q, titulo_pagar_sql::BlocosCriterio(), false);
  for (double dia : {domingo, segunda, segunda + 2, segunda + 12}) {
    q.Close();
    q.ParamByName("HOJE").SetAsDate(dia);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(p).SetAsString("S");
    for (const char* p : {"EMPRESA", "CHAVE", "RETORNO_PAGFOR"}) q.ParamByName(p).SetAsFloat(0);
    q.ParamByName("USUARIO").SetAsString(usuario);
    q.Open();
    // Without this check an empty result would skip the loop and pass without comparing anything.
    ASSERT_EQ(q.RecordCount(), static_cast<int>(std::size(casos)));
    for (q.First(); !q.Eof(); q.Next()) {
      const db::Params a = {{"t", q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}, {"d", dia}};
      const std::string onde = q.FieldByName("NUMERO_TITULO").AsString() + " on " + db::DateToStr(dia);
      // Each column is paired with the routine that gives the same figure for one title. The rate
      // has no routine by title, so the title's currency is looked up first.
      for (auto [coluna, rotina] :
           {std::pair{"VALOR_LIQUIDO", "TALVO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(:t, :d)"},
            std::pair{"VALOR_ABERTO", "TALVO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(:t, :d)"},
            std::pair{"VALOR_LIQUIDO_DOLAR", "ROUND(TALVO_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(:t, :d, 1), 2)"},
            std::pair{"COTACAO_HOJE", "NVL(TALVO_FIN.VALOR_INDICE((SELECT CODIGO_INDICE FROM TALVO_FIN.TITULO_PAGAR"
                                      " WHERE SEQUENCIAL_TITULO_PAGAR = :t), :d), 0)"}}) {
        const double esperado = Valor(std::string("SELECT ") + rotina + " FROM DUAL", a).AsFloat();
        // The sums are made in different orders on the two sides, so they are compared with a tiny
        // tolerance.
        EXPECT_NEAR(q.FieldByName(coluna).AsFloat(), esperado, 1e-9) << coluna << " of " << onde;
      }
    }
  }
  // The figures that tell the rules apart.
  q.Close();
  // Only the day changes; the other parameters stay as the loop above set them.
  q.ParamByName("HOJE").SetAsDate(segunda);
  q.Open();
  std::map<std::string, double> atualizado;
  for (q.First(); !q.Eof(); q.Next()) atualizado[q.FieldByName("NUMERO_TITULO").AsString()] = q.FieldByName("VALOR_LIQUIDO").AsFloat();
  // Ten days before the Monday was a Friday, so the count starts at the due date itself: 700 + 20
  // + 15 = 735.
  EXPECT_DOUBLE_EQ(atualizado["ATRASADO"], 700 + 20 + 10 * 1.5);
  EXPECT_DOUBLE_EQ(atualizado["SABADO"], 700) << "a Saturday due date is paid on the Monday without charges";
  EXPECT_DOUBLE_EQ(atualizado["DOMINGO"], 700);
  // 5 percent of 700 is 35, and nine days early at 2 a day make 18, which leaves 647.
  EXPECT_DOUBLE_EQ(atualizado["DESCONTOS"], 700 - 35 - 9 * 2);
  // The rebate and the daily discount come off, the interest and the slip's fee are added: 700 -
  // 30 + 7 - 18 + 3.5 = 662.5.
  EXPECT_DOUBLE_EQ(atualizado["ABATIDO"], 700 - 30 + 7 - 9 * 2 + 3.5);
  EXPECT_DOUBLE_EQ(atualizado["ABATIDO_FIXO"], 700 - 30 - 15) << "with a rebate, the fixed discount only";
  // Without an original due date neither the fine and interest nor the daily discount apply.
  EXPECT_DOUBLE_EQ(atualizado["SEM_VENCIMENTO"], 700);
  // Nothing is left to pay after the settlement, although 640 was paid for 700.
  EXPECT_DOUBLE_EQ(atualizado["LIQUIDADO"], 0);
}

// The sales orders behind a title (through its purchase invoice or the invoice
// whose due dates it covers) are listed all, each once, in order, at most 100
// characters; the search by order finds the title through any of them.
TEST_F(ListaPagar, EverySalesOrderOfTheTitleIsListedOnce) {
  const int pela_nota = Titulo({.numero = "NOTA"});
  const int pelo_vencimento = Titulo({.numero = "VENC"});
  const int sem = Titulo({.numero = "SEM"});
  // The first way to an order: the title itself names invoice 50. The insert below is the second
  // way, a due-date row that names invoice 60.
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 50 WHERE SEQUENCIAL_TITULO_PAGAR = :k", {{"k", pela_nota}});
  Sql("INSERT INTO TALVO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_NOTA_ENTRADA) VALUES (:k, 60)",
      {{"k", pelo_vencimento}});
  // Invoice 50 covers orders 30, 10 and 20 (30 through two invoices); invoice 60 ten long references.
  int id = 0;
  // Adds a sales order, its invoice and the link to the purchase invoice, all under one new id. A
  // call with a number used before therefore makes a second order row with the same number.
  auto ordem = [&](int nota, int numero, const std::string& referencia) {
    ++id;
    Sql("INSERT INTO TALVO_VEN.ORDEM_VENDA (SEQUENCIAL_ORDEM_VENDA, NUMERO_ORDEM_VENDA, NUMERO_REFERENCIA_FRIGORIFICO)"
        " VALUES (:i, :n, :r)", {{"i", id}, {"n", numero}, {"r", referencia}});
    Sql("INSERT INTO TALVO_VEN.INVOICE (ID_INVOICE, SEQUENCIAL_ORDEM_VENDA) VALUES (:i, :i)", {{"i", id}});
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_INVOICE (SEQUENCIAL_NOTA_ENTRADA, ID_INVOICE) VALUES (:n, :i)",
        {{"n", nota}, {"i", id}});
  };
  ordem(50, 30, "FR-3");
  ordem(50, 10, "FR-1");
  ordem(50, 20, "FR-2");
  // Number and reference repeat under another id, so the list has to remove doubles by their text
  // and not by their key.
  ordem(50, 30, "FR-3");
  // Ten references of 18 characters with nine separators come to 198 characters, well beyond the
  // limit of 100. The ten numbers need only 48 and stay complete.
  for (int i = 0; i < 10; ++i) ordem(60, 100 + i, "REFERENCIA-LONGA-" + std::to_string(i));
  Lista();
  Abre("S", "S", "S");
  std::map<std::string, std::pair<std::string, std::string>> ordens;
  for (Q().First(); !Q().Eof(); Q().Next())
    ordens[C("NUMERO_TITULO").AsString()] = {C("NUMERO_ORDEM_VENDA").AsString(), C("NUMERO_REFERENCIA_FRIGORIFICO").AsString()};
  // The orders went in as 30, 10, 20 and 30, so the ascending order is the list's doing.
  EXPECT_EQ(ordens["NOTA"].first, "10, 20, 30");
  EXPECT_EQ(ordens["NOTA"].second, "FR-1, FR-2, FR-3");
  EXPECT_EQ(ordens["VENC"].first, "100, 101, 102, 103, 104, 105, 106, 107, 108, 109");
  std::string longa;
  for (int i = 0; i < 10; ++i) longa += (i ? ", " : "") + std::string("REFERENCIA-LONGA-") + std::to_string(i);
  // The cut falls at the hundredth character, even in the middle of a reference.
  EXPECT_EQ(ordens["VENC"].second, longa.substr(0, 100));
  EXPECT_EQ(ordens["SEM"].first, "");
  (void)sem;

  // The column shows 10, 20, 30, yet an exact search for 20 finds the title. The search compares
  // single orders and not the joined text.
  Pesquisa(11, "=", "20");
  EXPECT_EQ(Numeros(), std::vector<std::string>{"NOTA"});
  Pesquisa(11, "=", "107");
  EXPECT_EQ(Numeros(), std::vector<std::string>{"VENC"});
}

// The list's values over the benchmark's titles (dollars, settlements with
// and without payment rows, charges after due dates on every weekday) equal the
// title routines', today and on the next Monday; its columns of the titles'
// other tables are those one title's read gives.
TEST(ListaPagarBench, TheBenchmarksTitlesHaveTheRoutinesValues) {
  auto c = database::NewTestDatabase();
  c->CreateUser("caixa", "pw");
  c->Login("caixa", "pw");
  const double hoje = std::floor(c->SysDate());
  // The titles must exist before the statements below, because one of them updates payment rows of
  // titles 10 and 20.
  titulos_pagar_bench::InsereTitulos(*c, hoje, 700);
  // Besides: payments through bank movements (title 10 paid from two accounts of two banks,
  // 20 from one), modalities (two kinds for 3, one for 6), an exchange contract for 30, and
  // endorsements and a second approval of 14.
  for (const char* s : {
           "INSERT INTO TALVO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 237, '1234')",
           "INSERT INTO TALVO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (2, 1, '0001')",
           "INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, SEQUENCIAL_AGENCIA)"
           " VALUES (1, 237, '5555-1', 1)",
           "INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, SEQUENCIAL_AGENCIA)"
           " VALUES (2, 1, '7777-2', 2)",
           "INSERT INTO TALVO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE,"
           " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO) VALUES (1, 1, 'CH', '100')",
           "INSERT INTO TALVO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE,"
           " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO) VALUES (2, 2, 'TED', '200')",
           "UPDATE TALVO_FIN.PAGAMENTO_TITULO SET SEQUENCIAL_MOVIMENTO_BANCARIO = 1 WHERE SEQUENCIAL_TITULO_PAGAR IN (10, 20)",
           "INSERT INTO TALVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO,"
           " VALOR_LIQUIDO, SEQUENCIAL_MOVIMENTO_BANCARIO) VALUES (100010, 10, TRUNC(SYSDATE) - 3, 1, 1, 2)",
           "INSERT INTO TALVO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,"
           " DESCRICAO_MODALIDADE) VALUES (1, 3, 'Boleto')",
           "INSERT INTO TALVO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,"
           " DESCRICAO_MODALIDADE) VALUES (2, 3, 'TED')",
           "INSERT INTO TALVO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,"
           " DESCRICAO_MODALIDADE) VALUES (3, 6, 'PIX')",
           "INSERT INTO TALVO_FIN.CONTRATO_CAMBIO (ID_CONTRATO_CAMBIO, SEQUENCIAL_TITULO_PAGAR, VALOR_CAMBIO) VALUES (1, 30, 5.2)",
           "INSERT INTO TALVO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO,"
           " DATA) VALUES (100014, 14, 'V', 'VISTADOR', TRUNC(SYSDATE) - 5)",
           "INSERT INTO TALVO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO,"
           " DATA) VALUES (100015, 14, 'V', 'OUTRO', TRUNC(SYSDATE) - 6)",
           "INSERT INTO TALVO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO,"
           " DATA) VALUES (200014, 14, 'A', 'DIRETOR', TRUNC(SYSDATE) - 1)",
       })
    c->Execute(s);
  // This test has no fixture, so it puts its own module into the global and keeps the previous one
  // to restore at the end.
  TDataModule_Library module;
  TDataModule_Library* anterior = std::exchange(DataModule_Library, &module);
  module.Database1.AttachHandle(c.get());
  const std::string usuario = c->QueryValue("SELECT USER FROM DUAL").AsString();
  // The result lies one to seven days ahead. On a Monday the remainder is 0 and gives the Monday a
  // week later; on a Sunday it is 6 and gives the next day.
  const double segunda = hoje + 7 - std::fmod(hoje + 5, 7);  // TDateTime day 2 was a Monday
  // The number of titles compared has to come back as 700, so that a list with missing rows cannot
  // pass. EXPECT rather than ASSERT lets a failure go on to the lines that detach the handle and
  // restore the module.
  for (double dia : {hoje, segunda}) EXPECT_EQ(titulo_pagar_teste::ConfereValoresComRotinas(module.Database1, dia, usuario), 700);
  module.Database1.DetachHandle();
  DataModule_Library = anterior;
}
