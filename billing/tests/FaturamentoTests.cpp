// The billing screen: showing and the refresh timer, the load-list situation
// rules, periods on a moved server clock, the billing-date control and the
// status panel, selections, the company list and the review pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "billing/U_DocumentosInconsistentes.h"
#include "billing/U_Faturamento_Impressao_Parametros.h"
#include "billing/tests/FaturamentoTeste.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/U_TALVO_Texto.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"

namespace fat {
namespace {

using Faturamento = FaturamentoTeste;

// --- show and timer ---------------------------------------------------------------------

TEST_F(Faturamento, ShowSearchesOnceUnlessTheCompanyAsksForTheTimer) {
  // buscaAoExibir tells whether the query is open right after Show, timer whether the refresh is
  // running. In the three cases exactly one of them holds.
  struct Caso {
    const char* nome;
    db::Value automatica;
    bool buscaAoExibir;
    bool timer;
  } casos[] = {
      {"parameter 1: no search, the timer brings the first one", db::Value(1), false, true},
      {"parameter 0: one search, no timer", db::Value(0), true, false},
      {"parameter empty: one search, no timer", db::Value(), true, false},
  };
  // The load list is inserted once; the passes below differ in the parameter row alone.
  Cria({.seq = 10, .placa = "ABC1D23", .uf = "MS", .lacre = "L1"});
  Pedido(101, 10, "A");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Parametros only inserts, so without this the second pass would leave two rows for company 1.
    Sql("DELETE FROM TALVO_VEN.PARAMETROS");
    Parametros(1, c.automatica);
    Abre();
    EXPECT_EQ(f->Q_Romaneio.Active(), c.buscaAoExibir);
    EXPECT_EQ(f->Timer1->Enabled(), c.timer);
    // One minute in milliseconds, set even when the timer is off.
    EXPECT_EQ(f->Timer1->Interval(), 60000);
    EXPECT_EQ(f->pgcPrincipal->ActivePage(), f->tbsFaturamento);
    // Each pass needs a new screen, since the parameter takes effect on show. Clearing f keeps
    // TearDown from freeing it again.
    ui::Free(f);
    f = nullptr;
  }
}

TEST_F(Faturamento, TimerSearchesOnlyForFrigAndSoapAndNotWhileDocumentsAreShown) {
  // Both companies ask for the timer, so a difference between them comes from their branch and not
  // from the parameter.
  Parametros(1, db::Value(1));
  Parametros(3, db::Value(1));
  Cria({.seq = 10, .placa = "ABC1D23", .uf = "MS", .lacre = "L1"});
  Pedido(101, 10, "A");
  Cria({.seq = 30, .empresa = 3, .placa = "ABC1D23", .uf = "MS", .lacre = "L1"});
  Pedido(301, 30, "A", 3);
  // Built without Abre, because the boxes have to be ticked between creation and Show.
  f = app->CreateForm<TF_Faturamento>();
  MarcaSituacoes(true, true, true, true);  // before show: no search runs yet
  f->Show();
  ASSERT_FALSE(f->Q_Romaneio.Active());

  // While this flag is 1, a tick leaves the load lists alone but still sets the billing date.
  f->SetexibindoNotasPaineis(1);
  f->Timer1->Tick();
  EXPECT_FALSE(f->Q_Romaneio.Active()) << "the documents the dialog put on screen stay";
  EXPECT_DOUBLE_EQ(f->DezeziDateTimeEdit3->Date(), hoje) << "the billing date is still refreshed";

  f->SetexibindoNotasPaineis(0);
  // With the flag back at 0 the same tick searches. Load list 30 is absent because it belongs to
  // company 3, while company 1 is selected.
  f->Timer1->Tick();
  EXPECT_EQ(Listados(), std::vector<int>{10});

  // Company 3 is of branch "PEC": the tick does not search.
  f->combo_empresas->SetItemIndex(3);
  // The handler is called directly to stand for the user closing the list. Index 3 is company 3,
  // since index 0 is "<Todas>".
  f->combo_empresasCloseUp(f->combo_empresas);
  ASSERT_EQ(f->EmpresaCombo(), 3);
  EXPECT_TRUE(f->Timer1->Enabled());
  // Closed by hand after the company change, so a query found open after the tick could only have
  // been opened by the tick.
  f->Q_Romaneio.Close();
  f->Timer1->Tick();
  EXPECT_FALSE(f->Q_Romaneio.Active());
}

// Choosing "<Todas>" widens the list but not the working company: the company number and branch
// stay those of company 1.
TEST_F(Faturamento, AllCompaniesWorkOnTheCurrentCompanyAndListEveryCompany) {
  Parametros(1, db::Value(0));
  Cria({.seq = 10});
  Pedido(101, 10, "A");
  Cria({.seq = 20, .empresa = 2});
  Pedido(201, 20, "A", 2);
  Nota(2010, 201, "G", "D", 1, 0, 2);  // with an invoice the first row leaves the working company alone
  Abre();
  EXPECT_EQ(f->combo_empresas->Text(), "( 01) Frigorífico Serra Azul");
  EXPECT_EQ(Listados(), std::vector<int>{10});

  f->combo_empresas->SetItemIndex(0);
  f->combo_empresasCloseUp(f->combo_empresas);
  EXPECT_EQ(f->combo_empresas->Text(), "<Todas>");
  EXPECT_DOUBLE_EQ(f->empresa, 1);
  EXPECT_EQ(f->vRamoAtividade, "FRIG");
  // Load lists of the same day come with the higher number first.
  EXPECT_EQ(Listados(), (std::vector<int>{20, 10}));
}

TEST_F(Faturamento, CompanyListShowsTheCodeAndOnlyAllowedCompanies) {
  // Company 7 is written without the access row that Empresa adds, so it must be missing from the
  // list below.
  Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (7, 'Sem Acesso', 'FRIG')");
  Parametros(1, db::Value(1));
  Abre();
  // Codes are padded to two digits: 1 becomes "( 01)", while 100 needs no padding and becomes "(
  // 100)".
  EXPECT_EQ(f->combo_empresas->Items(),
            (std::vector<std::string>{"<Todas>", "( 01) Frigorífico Serra Azul", "( 02) Agro Campo Verde",
                                      "( 03) Pecuária Boa Vista", "( 100) Filial Cem"}));
  // Each company with its own country; "<Todas>" and a company without one are Brazil's.
  ui::Free(f);
  f = nullptr;
  // One foreign country and one empty column: company 2 must keep 595 and company 3 must fall back
  // to 55. The changes are made with no screen open, so the next one reads them.
  Sql("UPDATE TALVO_FIS.EMPRESA SET CODIGO_PAIS = 595 WHERE CODIGO_EMPRESA = 2");
  Sql("UPDATE TALVO_FIS.EMPRESA SET CODIGO_PAIS = NULL WHERE CODIGO_EMPRESA = 3");
  Abre();
  std::vector<std::string> paises;
  for (f->Q_Empresa.First(); !f->Q_Empresa.Eof(); f->Q_Empresa.Next())
    paises.push_back(f->Q_Empresa.FieldByName("CODIGO_EMPRESA").AsString() + ":" +
                     f->Q_Empresa.FieldByName("CODIGO_PAIS").AsString());
  // Code 0 is the "<Todas>" row, which is part of the query itself.
  EXPECT_EQ(paises, (std::vector<std::string>{"0:55", "1:55", "2:595", "3:55", "100:55"}));
}

// The load list's CT-e counts: a carrier that issues its own transport documents counts the CT-e of the
// load list's invoices (and of those the authorised ones); any other carrier counts none.
TEST_F(Faturamento, TheLoadListCountsTheCTeOfItsInvoicesForACarrierThatIssuesThem) {
  Parametros(1, db::Value(0));
  Cria({.seq = 10});
  Pedido(101, 10, "A");
  Nota(1010, 101, "G");
  Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, GERAR_CONHECIMENTO_TRANSPORTE) "
      "VALUES (5, 'Transportes Rápidos', 1)");
  Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 5 WHERE SEQUENCIAL_ROMANEIO = 10");
  // Two CT-e on invoice 1010, one authorised ('A') and one not, so that the total (2) and the
  // authorised count (1) differ.
  for (const auto& [cte, situacao] : {std::pair{1, "A"}, std::pair{2, "D"}}) {
    Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, SITUACAO) VALUES (:c, :s)", {{"c", cte}, {"s", situacao}});
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (:c, 1, :c, 101, 1010)",
        {{"c", cte}});
  }
  // Another load list's CT-e is not counted.
  Cria({.seq = 20});
  Pedido(201, 20, "A");
  Nota(2010, 201, "G");
  // Authorised and tied to load list 20; counts not restricted to the load list would give 3 and 2
  // instead of 2 and 1.
  Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, SITUACAO) VALUES (3, 'A')");
  Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE, SEQUENCIAL_PEDIDO, "
      "SEQUENCIAL_NOTA_SAIDA) VALUES (3, 1, 3, 201, 2010)");
  for (int gera : {1, 0}) {
    SCOPED_TRACE(gera);
    // There is a single carrier, so no condition is needed. With 0 the same CT-e rows stay in
    // place and both counts must drop to 0.
    Sql("UPDATE TALVO_VEN.TRANSPORTADORA SET GERAR_CONHECIMENTO_TRANSPORTE = :g", {{"g", gera}});
    Abre();
    // Both load lists are shown, so the cursor has to be put on 10 before its counts are read; if
    // it is not found, the test stops here.
    ASSERT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(10)));
    EXPECT_EQ(f->Q_Romaneio.FieldByName("QTD_CTE").AsInteger(), gera ? 2 : 0);
    EXPECT_EQ(f->Q_Romaneio.FieldByName("QTD_CTE_AUTORIZADOS").AsInteger(), gera ? 1 : 0);
    ui::Free(f);
    f = nullptr;
  }
}

// The guard stops the timer when constructed and decides on its destruction whether to start it
// again. The decision follows the company parameter, not the state it found.
TEST_F(Faturamento, TimerGuardRearmsOnEveryWayOutByTheParameter) {
  for (int automatica : {0, 1}) {
    SCOPED_TRACE(automatica);
    Sql("DELETE FROM TALVO_VEN.PARAMETROS");
    Parametros(1, db::Value(automatica));
    Abre();
    // Switched on by hand in both passes: with parameter 0 the timer was running before the guard
    // and must still end up off.
    f->Timer1->SetEnabled(true);
    try {
      TF_Faturamento::TimerDesligado guarda(*f);
      EXPECT_FALSE(f->Timer1->Enabled());
      // Leaves the block by exception. Unwinding destroys guarda before the handler is entered, so
      // the timer's final state is already set at the check below.
      ui::Abort();
    } catch (const ui::EAbort&) {
    }
    EXPECT_EQ(f->Timer1->Enabled(), automatica == 1);
    ui::Free(f);
    f = nullptr;
  }
}

// The delivery order runs with the automatic refresh off and leaves it on
// again, also when the user cancels the parameters or the range is empty.
TEST_F(Faturamento, DeliveryOrderTurnsTheRefreshOffAndOnAgain) {
  Parametros(1, db::Value(1));
  Abre();
  ASSERT_TRUE(f->Timer1->Enabled());
  // Starts as true so that the check fails if the dialog never opens.
  bool ligadoDurante = true;
  // The timer can only be observed from inside the dialog, so the scripted answer records its
  // state before cancelling.
  dialogs->On("TF_Faturamento_Impressao_Parametros", [&](ui::Form&) {
    ligadoDurante = f->Timer1->Enabled();
    return ui::mrCancel;
  });
  f->b_ordem_entrega->Click();
  EXPECT_FALSE(ligadoDurante);
  EXPECT_TRUE(f->Timer1->Enabled());
  // Second way out: the parameters are confirmed, but no load list was inserted, so the range 900
  // to 901 finds nothing.
  dialogs->On("TF_Faturamento_Impressao_Parametros", [](ui::Form& form) {
    auto& p = static_cast<TF_Faturamento_Impressao_Parametros&>(form);
    p.Romaneio_Inicial->SetValue(900);
    p.Romaneio_Final->SetValue(901);
    return ui::mrOk;
  });
  // Registered before the click, because the message appears while the click is being handled.
  messages->ExpectDlg("Não há ordens de entrega a serem impressas !", ui::mtInformation, ui::mbOK);
  f->b_ordem_entrega->Click();
  EXPECT_TRUE(f->Timer1->Enabled());
}

TEST_F(Faturamento, SimplifiedExpeditionStartsOnExpeditionWithTheTimerOff) {
  // The automatic search is asked for as well (second argument), which shows that the simplified
  // expedition takes precedence: neither timer nor search starts.
  Parametros(1, db::Value(1), 0, 1);
  Abre();
  EXPECT_EQ(f->pgcPrincipal->ActivePage(), f->tbsExpedicao);
  EXPECT_TRUE(f->tbsExpedicao->TabVisible());
  EXPECT_TRUE(f->tbsRomaneio->TabVisible());
  EXPECT_FALSE(f->Timer1->Enabled());
  EXPECT_FALSE(f->Q_Romaneio.Active());
}

// --- situations ---------------------------------------------------------------------------

TEST_F(Faturamento, LoadListSituationFollowsTheFirstRuleThatHolds) {
  Parametros(1, db::Value(1));
  // The number in regra is the rule expected to decide. Load list 3 has no plate, yet modality 9
  // with a seal makes it "A". Load list 5 is released by a user, but its invoice rules that out,
  // so it falls to "P". Load list 6 stays "F" because one of its invoices is still "G", whereas
  // "I" and "C" together give load list 7 "I".
  struct Caso {
    const char* regra;
    Romaneio romaneio;
    std::vector<std::string> pedidos;        // order situations
    std::vector<std::string> notas;          // invoice situations of the first order
    const char* esperado;
  } casos[] = {
      {"1: plate, state and seal with orders to bill", {.seq = 1, .placa = "AAA1A11", .uf = "MS", .lacre = "L"},
       {"A", "F"}, {"I"}, "A"},
      {"1: released by a user, no invoice yet", {.seq = 2, .liberadoPor = "SUPERVISOR"}, {"A"}, {}, "A"},
      {"2: modality 9 needs the seal only", {.seq = 3, .lacre = "L", .modalidade = db::Value(9)}, {"A"}, {}, "A"},
      {"3: orders to bill without plate", {.seq = 4, .uf = "MS", .lacre = "L"}, {"A"}, {}, "P"},
      {"3: released by a user but already invoiced", {.seq = 5, .liberadoPor = "SUPERVISOR"}, {"A", "F"}, {"G"}, "P"},
      {"4: billed, an invoice not yet issued", {.seq = 6}, {"F"}, {"I", "G"}, "F"},
      {"5: billed, every invoice issued", {.seq = 7}, {"F"}, {"I", "C"}, "I"},
      {"6: billed without invoices", {.seq = 8}, {"F", "C"}, {}, "F"},
  };
  // Shared by the cases and raised before use, so numbers stay unique: the first order is 101, the
  // first invoice 1001.
  int pedido = 100, nota = 1000;
  for (const auto& c : casos) {
    Cria(c.romaneio);
    bool primeiro = true;
    for (const auto& s : c.pedidos) {
      Pedido(++pedido, c.romaneio.seq, s);
      if (primeiro)
        for (const auto& n : c.notas) Nota(++nota, pedido, n);
      primeiro = false;
    }
  }
  Abre();
  MarcaSituacoes(true, true, true, true);
  // With parameter 1, showing the screen does not search, so the search is started here.
  f->b_executaClick(f);
  std::map<int, std::string> obtido;
  for (f->Q_Romaneio.First(); !f->Q_Romaneio.Eof(); f->Q_Romaneio.Next())
    obtido[static_cast<int>(f->Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger())] =
        f->Q_Romaneio.FieldByName("TIPO_ROMANEIO").AsString();
  // A load list missing from the result reads as an empty string from the map and fails the
  // comparison instead of being skipped.
  for (const auto& c : casos) EXPECT_EQ(obtido[c.romaneio.seq], c.esperado) << c.regra;

  // Each box lets exactly its situation through.
  struct Filtro { bool p, a, fat, i; std::vector<int> esperados; } filtros[] = {
      {true, false, false, false, {5, 4}},
      {false, true, false, false, {3, 2, 1}},
      {false, false, true, false, {8, 6}},
      {false, false, false, true, {7}},
      {false, false, false, false, {}},
  };
  // The four single-box results share out the eight load lists without overlap, and with no box
  // ticked nothing is listed.
  for (const auto& fl : filtros) {
    MarcaSituacoes(fl.p, fl.a, fl.fat, fl.i);
    // No search is started by hand here; ticking the boxes is enough to renew the list.
    EXPECT_EQ(Listados(), fl.esperados);
  }
}

TEST_F(Faturamento, ChildCountsUnderItsMasterAndAReturnHidesTheLoadList) {
  Parametros(1, db::Value(1));
  Cria({.seq = 10, .placa = "AAA1A11", .uf = "MS", .lacre = "L"});
  Pedido(101, 10, "A");
  // Child of load list 10: it gets no row of its own, and its orders are counted in the master's
  // row.
  Cria({.seq = 11, .placa = "AAA1A11", .uf = "MS", .lacre = "L", .mestre = db::Value(10)});
  Pedido(111, 11, "A");
  // In situation "C", therefore left out of the count: 101 and 111 make the 2 expected below.
  Pedido(112, 11, "C");
  Cria({.seq = 12});
  Pedido(121, 12, "F");
  Nota(1210, 121, "I");
  // Without this return, load list 12 would be listed as billed with its invoice issued.
  Sql("INSERT INTO TALVO_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA) VALUES (1, 1210, 1)");
  Cria({.seq = 13});  // an order without anything to bill does not count
  // The last argument sets the quantity to bill to 0. Being its sole order, it leaves load list 13
  // out of the result.
  Pedido(131, 13, "A", 1, 0);
  Abre();
  MarcaSituacoes(true, true, true, true);
  EXPECT_EQ(Listados(), std::vector<int>{10});
  // Listados has run to the end of the query; with a single row, its values can still be read
  // there.
  EXPECT_EQ(f->Q_Romaneio.FieldByName("PEDIDOS").AsInteger(), 2);
  EXPECT_EQ(f->Q_Romaneio.FieldByName("RM").AsInteger(), 1);
}

TEST_F(Faturamento, CompositionListOffersPendingAndReadyLoadListsByItsOwnRules) {
  Parametros(1, db::Value(1));
  Cria({.seq = 1, .placa = "AAA1A11", .uf = "MS", .lacre = "L"});   // A
  Pedido(101, 1, "A");
  // Forty days old and still offered, so the composition list is not bound to the period chosen on
  // the screen.
  Cria({.seq = 2, .dias = 40, .liberadoPor = "SUPERVISOR"});     // no release rule here: P
  Pedido(102, 2, "A");
  Cria({.seq = 3, .lacre = "L", .modalidade = db::Value(9)});      // no modality-9 rule here: P
  Pedido(103, 3, "A");
  Cria({.seq = 4, .placa = "AAA1A11", .uf = "MS", .lacre = "L"});   // billed: F, not offered
  Pedido(104, 4, "F");
  Nota(1040, 104, "G");
  Abre();
  // Called directly; the situation boxes are left untouched because this list does not depend on
  // the test ticking them.
  f->AbreRomaneiosNaoFaturados();
  // "Novo" comes first, then the load lists by date and number, both descending: 3 and 1 are of
  // today, 2 is older. Load list 4 is billed and left out.
  EXPECT_EQ(f->ComboRomaneio->Items(), (std::vector<std::string>{"Novo", "3", "1", "2"}));
}

// --- periods ----------------------------------------------------------------------------

double Dia(int a, int m, int d) { return db::EncodeDate(a, m, d); }

// Needs no fixture: the calculation is static and takes the server moment as an argument, so the
// edges of weeks, months and years can be tested with fixed dates.
TEST(PeriodoFaturamento, NamedPeriodsFromTheServerDay) {
  // de and ate are both inclusive. Weeks begin on Monday: for Thursday 17 December 2026, "Esta
  // Semana" runs from the 14th to the 17th, ending on the day itself and not on the coming Sunday.
  struct Caso {
    const char* periodo;
    double dia, de, ate;
  } casos[] = {
      {"Hoje", Dia(2026, 12, 17), Dia(2026, 12, 17), Dia(2026, 12, 17)},
      {"Ontem", Dia(2026, 12, 17), Dia(2026, 12, 16), Dia(2026, 12, 16)},
      {"Esta Semana", Dia(2026, 12, 17), Dia(2026, 12, 14), Dia(2026, 12, 17)},
      {"Esta Semana", Dia(2026, 12, 20), Dia(2026, 12, 14), Dia(2026, 12, 20)},  // Sunday ends the week
      {"Semana Passada", Dia(2026, 12, 14), Dia(2026, 12, 7), Dia(2026, 12, 13)},  // a Monday
      {"Semana Passada", Dia(2026, 12, 17), Dia(2026, 12, 7), Dia(2026, 12, 13)},
      {"Este Mês", Dia(2026, 12, 17), Dia(2026, 12, 1), Dia(2026, 12, 17)},
      {"Mês Passado", Dia(2027, 1, 10), Dia(2026, 12, 1), Dia(2026, 12, 31)},  // January
      {"Mês Passado", Dia(2024, 3, 31), Dia(2024, 2, 1), Dia(2024, 2, 29)},
  };
  for (const auto& c : casos) {
    double de = 0, ate = 0;
    // The 0.7 adds a time of day, which must not show in the results: both ends are whole days.
    TF_Faturamento::DatasPeriodo(c.periodo, c.dia + 0.7, de, ate);
    EXPECT_DOUBLE_EQ(de, c.de) << c.periodo << " " << db::FormatDateTime("dd/mm/yyyy", c.dia);
    // The day is part of the failure text because several cases share the same period name.
    EXPECT_DOUBLE_EQ(ate, c.ate) << c.periodo << " " << db::FormatDateTime("dd/mm/yyyy", c.dia);
  }
}

TEST_F(Faturamento, PeriodsFollowTheServerClock) {
  Parametros(1, db::Value(1));
  struct Caso {
    double dia;
    const char* periodo;
    double de, ate;
  } casos[] = {
      {Dia(2026, 12, 14), "Semana Passada", Dia(2026, 12, 7), Dia(2026, 12, 13)},
      {Dia(2027, 1, 20), "Mês Passado", Dia(2026, 12, 1), Dia(2026, 12, 31)},
  };
  // The screen is opened before the clock moves, so the dates checked below must come from the
  // server when the period is chosen, not when the screen was shown.
  Abre();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.periodo);
    // The offset is cleared first so that SysDate gives the unmoved clock; the next statement then
    // works out the distance from there to noon of the wanted day.
    session_->SetClockOffset(0);
    session_->SetClockOffset(c.dia + 0.5 - session_->SysDate());
    // The load list of the previous pass would otherwise remain in the table and could appear in
    // the next period.
    Sql("DELETE FROM TALVO_VEN.ROMANEIO");
    // Cria subtracts dias from hoje, so hoje - c.de cancels out and the load list lands at noon of
    // c.de, even if that day lies after hoje. The day number doubles as its key: 7 December 2026
    // is 46363 in Delphi's date count.
    Cria({.seq = static_cast<int>(c.de) % 100000, .dias = hoje - c.de});
    Pedido(static_cast<int>(c.de) % 100000, static_cast<int>(c.de) % 100000, "A");
    f->ComboPeriodo->SetText(c.periodo);
    // Setting the text does not stand for a user's choice by itself, so the select handler is
    // called too.
    f->ComboPeriodoSelect(f->ComboPeriodo);
    EXPECT_DOUBLE_EQ(f->DataInicial->Date(), c.de);
    EXPECT_DOUBLE_EQ(f->DataFinal->Date(), c.ate);
    // The date fields hold the calculated days but are hidden for a named period.
    EXPECT_FALSE(f->DataInicial->Visible());
    EXPECT_EQ(Listados(), std::vector<int>{static_cast<int>(c.de) % 100000});
  }
}

TEST_F(Faturamento, CustomPeriodErrorsCloseTheQuery) {
  // Parameter 0 makes the screen search on show. The query has to be open at the start, or its
  // closing could not be seen.
  Parametros(1, db::Value(0));
  Abre();
  ASSERT_TRUE(f->Q_Romaneio.Active());
  // The custom period is the one that shows the date fields for typing.
  f->ComboPeriodo->SetText("Periodo Personalizado");
  f->ComboPeriodoSelect(f->ComboPeriodo);
  EXPECT_TRUE(f->DataInicial->Visible());

  f->DataInicial->Clear();
  messages->ExpectDlg("Data Inicial e Data Final não podem ser nulas !", ui::mtWarning, ui::mbOK);
  ui::Dispatch(f, [this] { f->b_executaClick(f); });
  EXPECT_FALSE(f->Q_Romaneio.Active());

  f->DataInicial->SetDate(hoje);
  f->DataFinal->SetDate(hoje - 1);
  // Reopened by hand, because the first error closed it and the second one must be seen to close
  // it again.
  f->Q_Romaneio.Open();
  messages->ExpectDlg("Data inicial não pode ser maior que a final !", ui::mtWarning, ui::mbOK);
  ui::Dispatch(f, [this] { f->b_executaClick(f); });
  EXPECT_FALSE(f->Q_Romaneio.Active());

  // Start and end on the same day are accepted; the check rejects only a start later than the end.
  f->DataFinal->SetDate(hoje);
  f->b_executaClick(f);
  EXPECT_TRUE(f->Q_Romaneio.Active());
}

// --- billing-date control and status panel ---------------------------------------------

TEST_F(Faturamento, BillingDateStateSetsLabelAndButtons) {
  Parametros(1, db::Value(1), 1);
  // A null situacao stands for a day without a control row, which must look the same as "P": no
  // label, opening allowed, closing not. A closed day ("F") can be opened again.
  struct Caso {
    const char* situacao;
    bool etiqueta;
    const char* texto;
    QColor cor;
    bool abrir, fechar;
  } casos[] = {
      {"P", false, "", {}, true, false},
      {"A", true, "ABERTO", QColor(0, 128, 0), false, true},
      {"F", true, "FECHADO", QColor(128, 128, 128), true, false},
      {nullptr, false, "", {}, true, false},
  };
  Abre();
  EXPECT_TRUE(f->pnl_DataFaturamento->Visible());
  EXPECT_FALSE(f->pnl_dataFaturamentoOriginal->Visible());
  EXPECT_EQ(f->pnlCabecalho->Height(), 130);
  for (const auto& c : casos) {
    // The trace needs a text, and the last case has none.
    SCOPED_TRACE(c.situacao ? c.situacao : "no row");
    Sql("DELETE FROM TALVO_FIS.CONTROLE_DATA_FATURAMENTO");
    if (c.situacao)
      Sql("INSERT INTO TALVO_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
          "DATA_FATURAMENTO, SITUACAO, USUARIO_ABERTURA, DATA_ABERTURA) VALUES (1, 1, :d, :s, 'ANA', :a)",
          {{"d", hoje}, {"s", c.situacao}, {"a", hoje + 0.25}});
    // The row was changed behind the screen's back, so the panel is refreshed explicitly.
    f->AtualizaSituacaoDataFaturamento();
    EXPECT_EQ(f->pnl_EtiquetaSituacaoFat->Visible(), c.etiqueta);
    // Without a label, text and colour are not compared; those cases leave the colour unset.
    if (c.etiqueta) {
      EXPECT_EQ(f->pnl_EtiquetaSituacaoFat->Caption(), c.texto);
      EXPECT_EQ(f->pnl_EtiquetaSituacaoFat->palette().color(QPalette::WindowText), c.cor);
    }
    EXPECT_EQ(f->btn_abrir->isEnabled(), c.abrir);
    EXPECT_EQ(f->btn_Fechar->isEnabled(), c.fechar);
    if (c.situacao) {
      // The opening moment was stored as hoje + 0.25, a quarter of a day, hence 06:00:00.
      EXPECT_EQ(f->DBTXT_UsuarioAbertura->Caption(),
                "Abertura: ANA " + db::FormatDateTime("dd/mm/yyyy", hoje) + " 06:00:00");
    }
  }
}

// Counterpart of the test above: with the control at 0 the old date field replaces the panel and
// the header shrinks from 130 to 68.
TEST_F(Faturamento, BillingDateControlOffShowsTheOldField) {
  Parametros(1, db::Value(1), 0);
  Abre();
  EXPECT_FALSE(f->pnl_DataFaturamento->Visible());
  EXPECT_TRUE(f->pnl_dataFaturamentoOriginal->Visible());
  EXPECT_EQ(f->pnlCabecalho->Height(), 68);
  EXPECT_DOUBLE_EQ(f->DezeziDateTimeEdit3->Date(), hoje);
}

// Invoices of company 1 for the tiles: each tile's condition once, plus rows
// that no tile counts.
void NotasDosPaineis(FaturamentoTeste& t) {
  t.Cria({.seq = 1});
  int pedido = 100;
  // Gives each invoice an order of its own, from 101 on. The invoice situation is "G" throughout,
  // so the tiles are told apart by order situation, NF-e situation, issue form and date.
  auto nota = [&](int seq, const char* sitPedido, const char* sitNFe, int forma, double dias) {
    t.Pedido(++pedido, 1, sitPedido);
    t.Nota(seq, pedido, "G", sitNFe, forma, dias);
  };
  nota(1, "F", "A", 1, 0);  // Faturadas and Autorizadas
  nota(2, "A", "A", 1, 0);  // Autorizadas
  nota(3, "A", "D", 1, 0);  // Digitação
  nota(4, "A", "P", 1, 0);  // Processamento
  nota(5, "A", "P", 2, 0);  // Contingências
  nota(6, "A", "P", 4, 3);  // Anteriores
  nota(7, "A", "G", 1, 0);  // Denegadas
  nota(8, "A", "C", 1, 0);  // Canceladas
  nota(9, "F", "A", 1, 1);  // another day: none
  // Changes the origin written by Nota. Invoice 2 is authorised and of today, yet the tiles must
  // pass over it.
  t.Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET ORIGEM = 'M' WHERE SEQUENCIAL_NOTA_SAIDA = 2");
}

TEST_F(Faturamento, TilesCountTheDaysInvoices) {
  Parametros(1, db::Value(1), 1);
  NotasDosPaineis(*this);
  Abre();
  std::map<std::string, std::string> contagem;
  // Keyed by caption, so the comparison below also fails on an unexpected or missing tile.
  for (const auto& t : f->tiles) contagem[t.titulo->Caption()] = t.contador->Caption();
  EXPECT_EQ(contagem, (std::map<std::string, std::string>{{"Faturadas", "1"},
                                                          {"Autorizadas", "1"},  // the typed-in invoice is not billing's
                                                          {"Digitação", "1"},
                                                          {"Processamento", "1"},
                                                          {"Contingências", "1"},
                                                          {"Anteriores", "1"},
                                                          {"Denegadas", "1"},
                                                          {"Canceladas", "1"}}));
  // Every counter reads 1 here, so the difference in colour comes from the tile and not from its
  // number. Red marks typing, processing and both contingency tiles.
  for (const auto& t : f->tiles) {
    const bool vermelho = t.codigo == "DI" || t.codigo == "P" || t.codigo == "CO" || t.codigo == "COA";
    EXPECT_EQ(t.contador->palette().color(QPalette::WindowText), vermelho ? QColor(Qt::red) : QColor(Qt::black))
        << t.codigo;
  }
}

TEST(BlocosPainel, EachTileSwitchesExactlyItsBlocks) {
  using V = std::vector<std::string>;
  // The blocks are compared in order. "CO" and "COA" differ in the first one alone, which swaps
  // the day's date criterion for the earlier days. An unknown code such as "X" switches nothing
  // on.
  struct Caso {
    const char* codigo;
    V blocos;
  } casos[] = {
      {"F", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL"}},
      {"A", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-AUTORIZADO"}},
      {"DI", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-DIGITACAO"}},
      {"P", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-PROCESSAMENTO"}},
      {"CO", {"CRITERIO-DATA-SAIDA", "CRITERIO-CONTINGENCIA", "CRITERIO-EMISSAO-CONTINGENCIA", "CRITERIO-PROCESSAMENTO"}},
      {"COA", {"CRITERIO-CONTINGENCIA-ANTERIORES", "CRITERIO-CONTINGENCIA", "CRITERIO-EMISSAO-CONTINGENCIA",
               "CRITERIO-PROCESSAMENTO"}},
      {"D", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-DENEGADO"}},
      {"C", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-CANCELADA"}},
      {"X", {}},
  };
  for (const auto& c : casos) EXPECT_EQ(BlocosDocumentosPainel(c.codigo), c.blocos) << c.codigo;
}

TEST_F(Faturamento, TileWithoutDocumentsSaysSoAndOneWithDocumentsOpensTheList) {
  Parametros(1, db::Value(1), 1);
  NotasDosPaineis(*this);
  // Removes the NF-e of invoice 7, the one behind the "Denegadas" tile, which leaves that tile
  // without documents.
  Sql("DELETE FROM TALVO_NFE.NOTA_FISCAL WHERE SITUACAO = 'G'");
  Abre();
  messages->ExpectDlg("Sem dados para exibir!", ui::mtInformation, ui::mbOK);
  ui::Dispatch(f, [this] { f->ExibeDocumentosPainel("D"); });
  // The message replaces the dialog; it must not open with an empty list.
  EXPECT_EQ(dialogs->Count("TF_DocumentosInconsistentes"), 0);
  std::map<std::string, int> linhas;
  std::string codigo;
  // Registered once for all the tiles. It captures codigo by reference, so the loop has to set it
  // before each call for the count to land under the right tile.
  dialogs->On("TF_DocumentosInconsistentes", [&](ui::Form& form) {
    linhas[codigo] = static_cast<TF_DocumentosInconsistentes&>(form).Q_DocumentosInconsistentes->RecordCount();
    return ui::mrCancel;
  });
  for (const char* c : {"F", "A", "DI", "P", "CO", "COA", "C"}) {
    codigo = c;
    ui::Dispatch(f, [this, c] { f->ExibeDocumentosPainel(c); });
  }
  // "F" lists 4 although its tile counts 1, because its blocks ask just for the day and normal
  // issue: invoices 1, 3, 4 and 8 meet that. Invoice 2 has another origin, 5 and 6 another issue
  // form, 7 lost its NF-e and 9 is of yesterday.
  EXPECT_EQ(linhas, (std::map<std::string, int>{
                        {"F", 4}, {"A", 1}, {"DI", 1}, {"P", 1}, {"CO", 1}, {"COA", 1}, {"C", 1}}));
}

// "Exibir Notas" carries the documents' load lists back: the four load-list
// situations ticked and the search run over the documents' dates.
TEST_F(Faturamento, ExibirNotasTicksTheSituationsAndSearchesTheDocumentsLoadLists) {
  Parametros(1, db::Value(1), 1);
  NotasDosPaineis(*this);
  // Nota leaves this column empty, so the documents are tied to their load list here for the
  // dialog to carry it back.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 1");
  const double dataRomaneio = Valor("SELECT DATA FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1").AsFloat();
  Abre();
  // Cleared first, so that finding them ticked afterwards proves the dialog's answer did it.
  for (ui::CheckBox* c : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados}) c->SetChecked(false);
  // Presses the button inside the dialog, as a user would, before closing it with OK.
  dialogs->On("TF_DocumentosInconsistentes", [](ui::Form& form) {
    static_cast<TF_DocumentosInconsistentes&>(form).b_ExibirNotas->Click();
    return ui::mrOk;
  });
  ui::Dispatch(f, [this] { f->ExibeDocumentosPainel("A"); });
  for (ui::CheckBox* c : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
    EXPECT_TRUE(c->Checked()) << c->Name();
  // The same flag that keeps the timer from searching, so the documents' load lists stay on
  // screen.
  EXPECT_EQ(f->exibindoNotasPaineis(), 1);
  // The "A" tile has one document, invoice 1, and therefore one load list to pass on.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 99").AsInteger(), 1);
  // Both ends fall on the day of the single load list; its date is stored at noon, so the fraction
  // is cut off for the comparison.
  EXPECT_DOUBLE_EQ(f->DataInicial->Date(), std::floor(dataRomaneio));
  EXPECT_DOUBLE_EQ(f->DataFinal->Date(), std::floor(dataRomaneio));
}

// --- grids, selection, buttons -------------------------------------------------------

TEST_F(Faturamento, SelectionRoutinesAndCountsOverTheLoadLists) {
  Parametros(1, db::Value(1));
  for (int seq : {1, 2, 3}) {
    Cria({.seq = seq, .placa = "AAA1A11", .uf = "MS", .lacre = "L"});
    Pedido(100 + seq, seq, "A");
  }
  Abre();
  MarcaSituacoes(true, true, true, true);
  f->b_SelecionarTodos->Click();
  EXPECT_EQ(f->QuantidadeRomaneiosSelecionados(), 3);
  // Takes the mark off load list 2 so that the selection is mixed. Inverting then clears 1 and 3
  // and marks 2, which gives the count of 1.
  f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(2));
  f->Q_Romaneio.Edit();
  f->Q_Romaneio.FieldByName("SELECAO_EDOC").SetAsInteger(0);
  f->Q_Romaneio.Post();
  f->b_InverterSelecao->Click();
  EXPECT_EQ(f->QuantidadeRomaneiosSelecionados(), 1);
  EXPECT_EQ(f->Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger(), 2) << "invert keeps the position";
  f->b_DesmarcarTodos->Click();
  EXPECT_EQ(f->QuantidadeRomaneiosSelecionados(), 0);
}

TEST_F(Faturamento, DistributeShowsForPendingMerchantLoadListsOfFrig) {
  Parametros(1, db::Value(1));
  Cria({.seq = 1});
  Pedido(101, 1, "A");
  // Load lists 1 and 2 are alike except for this column, so it alone accounts for the button
  // showing on 1 and not on 2.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 1");
  Cria({.seq = 2});
  Pedido(102, 2, "A");
  Abre();
  MarcaSituacoes(true, true, true, true);
  f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(1));
  // Moving the cursor is followed by an explicit refresh, so the check does not depend on when the
  // grid reacts.
  f->AtualizaBotoesRomaneio();
  EXPECT_TRUE(f->b_distribuir->Visible());
  EXPECT_FALSE(f->b_frete->Visible());
  EXPECT_EQ(f->b_faturar->Caption(), "&Faturar");
  f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(2));
  f->AtualizaBotoesRomaneio();
  EXPECT_FALSE(f->b_distribuir->Visible());
}

TEST_F(Faturamento, LoadOrderMovesOnePlace) {
  Parametros(1, db::Value(1));
  Abre();
  // The rows are put straight into the screen's working dataset; no load list or order is needed
  // in the database.
  auto& q = f->Q_Pedido_RomaneioTMP;
  q.Open();
  for (int i = 1; i <= 3; ++i) {
    q.Append();
    q.FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(100 + i);
    q.FieldByName("ORDEM_CARREGAMENTO").SetAsInteger(i);
    q.Post();
  }
  // Reads the order as a map from order number to place. It leaves the cursor at the end, which is
  // why a Locate comes before the clicks that follow it.
  auto ordem = [&] {
    std::map<int, int> m;
    for (q.First(); !q.Eof(); q.Next())
      m[static_cast<int>(q.FieldByName("SEQUENCIAL_PEDIDO").AsInteger())] =
          static_cast<int>(q.FieldByName("ORDEM_CARREGAMENTO").AsInteger());
    return m;
  };
  q.Locate("SEQUENCIAL_PEDIDO", db::Value(102));
  // Moving up swaps places with the neighbour: 102 goes from 2 to 1 and 101 from 1 to 2, while the
  // cursor stays on 102.
  f->btnSobe->Click();
  EXPECT_EQ(q.FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 102);
  EXPECT_EQ(ordem(), (std::map<int, int>{{101, 2}, {102, 1}, {103, 3}}));
  q.Locate("SEQUENCIAL_PEDIDO", db::Value(102));
  f->btnSobe->Click();  // already first
  q.Locate("SEQUENCIAL_PEDIDO", db::Value(103));
  f->btnDesce->Click();  // already last
  // Clicks at either end change nothing: no place 0 or 4 appears and no two orders share a place.
  EXPECT_EQ(ordem(), (std::map<int, int>{{101, 2}, {102, 1}, {103, 3}}));
  q.Locate("SEQUENCIAL_PEDIDO", db::Value(101));
  // 101 stands second after the earlier swap, so it changes places with 103.
  f->btnDesce->Click();
  EXPECT_EQ(ordem(), (std::map<int, int>{{101, 3}, {102, 1}, {103, 2}}));
}

TEST_F(Faturamento, ConsultListsTheTickedSituationsOfOneCompany) {
  Parametros(1, db::Value(1));
  Cria({.seq = 1});
  Pedido(101, 1, "F");
  Nota(11, 101, "I");
  Pedido(102, 1, "F");
  Nota(12, 101, "C", "C");
  Pedido(103, 1, "F");
  Nota(13, 101, "R", "G");
  Abre();
  f->pgcPrincipal->SetActivePage(f->tbsConsulta);
  f->pgcPrincipalChange(f->pgcPrincipal);
  EXPECT_EQ(f->Q_ConsultaNFe.RecordCount(), 0) << "no box ticked";
  // Ticking is enough to renew the list, as with the load lists.
  f->chkAutorizadas->SetChecked(true);
  f->chkDenegadas->SetChecked(true);
  std::vector<std::string> docs;
  for (f->Q_ConsultaNFe.First(); !f->Q_ConsultaNFe.Eof(); f->Q_ConsultaNFe.Next())
    docs.push_back(f->Q_ConsultaNFe.FieldByName("DOCUMENTO").AsString() + " " +
                   f->Q_ConsultaNFe.FieldByName("SITUACAO").AsString());
  // The higher number comes first. Invoice 12 is cancelled and its box is not ticked, so it stays
  // out.
  EXPECT_EQ(docs, (std::vector<std::string>{"13 Denegada", "11 Autorizada"}));
  f->b_SelecionarTodosConsulta->Click();
  EXPECT_EQ(f->QuantidadeNotasSelecionadas(), 2);

  f->combo_empresas->SetItemIndex(0);
  f->combo_empresasCloseUp(f->combo_empresas);
  f->pgcPrincipal->SetActivePage(f->tbsConsulta);
  f->pgcPrincipalChange(f->pgcPrincipal);
  // The two boxes are still ticked, so the empty result comes from the company choice.
  EXPECT_EQ(f->Q_ConsultaNFe.RecordCount(), 0) << "<Todas> finds nothing here";
}

TEST_F(Faturamento, ManifestListByManifestSituation) {
  Parametros(1, db::Value(1));
  Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) VALUES (1, 'Transportes Rota')");
  for (int seq : {1, 2, 3}) {
    Cria({.seq = seq, .placa = "AAA1A11", .uf = "MS", .lacre = "L"});
    // Without a condition this touches every load list inserted so far; they all share the one
    // carrier.
    Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 1");
    Pedido(100 + seq, seq, "F");
    Nota(10 + seq, 100 + seq, seq == 3 ? "G" : "I");  // load list 3 is not authorised yet
  }
  // The manifest belongs to load list 2. That leaves 1 as the load list with issued invoices and
  // no manifest, which is what the tab shows at first.
  Sql("INSERT INTO TALVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SERIE, "
      "SITUACAO_MDFE, CHAVE_ACESSO, EMITENTE_CNPJ) VALUES (1, 1, 2, 55, '1', 'A', '5026', '11222333000181')");
  // Load list 2's truck, for the manifest's vehicle block.
  Sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, RENAVAM, ID_PROPRIETARIO) "
      "VALUES (9, 'Truck', 'AAA1A11', '00123456789', 77)");
  Sql("UPDATE TALVO_VEN.ROMANEIO SET CODIGO_VEICULO = 9 WHERE SEQUENCIAL_ROMANEIO = 2");
  // The manifest's trip draws two trailers: vehicles 2 and 3; no fourth.
  Sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, RENAVAM, ID_PROPRIETARIO) "
      "VALUES (10, 'Carreta', 'BBB2B22', '00987654321', 78)");
  Sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, RENAVAM, ID_PROPRIETARIO) "
      "VALUES (11, 'Dolly', 'CCC3C33', '00111222333', 79)");
  Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, CODIGO_VEICULO, CODIGO_VEICULO2, "
      "CODIGO_VEICULO3) VALUES (5, 1, 9, 10, 11)");
  // Ties the manifest to the trip, through which the trailers in the second and third place are
  // found.
  Sql("UPDATE TALVO_FIS.MDFE SET ID_CTE_VIAGEM = 5 WHERE ID_MDFE = 1");
  Abre();
  f->pgcPrincipal->SetActivePage(f->tbsMDFe);
  f->pgcPrincipalChange(f->pgcPrincipal);
  ASSERT_EQ(f->Q_MDFe.RecordCount(), 1);
  EXPECT_EQ(f->Q_MDFe.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger(), 1);
  // Swaps the filter from load lists without a manifest to those with an issued one, so the single
  // row changes from load list 1 to 2.
  f->chkSemMDFe->SetChecked(false);
  f->chkEmitidos->SetChecked(true);
  ASSERT_EQ(f->Q_MDFe.RecordCount(), 1);
  EXPECT_EQ(f->Q_MDFe.FieldByName("SITUACAO_DESCRICAO").AsString(), "Emitido");
  EXPECT_EQ(f->Q_MDFe.FieldByName("ESPECIE").AsString(), "MDF");
  // The manifest's header, issuer and vehicle travel with the row for the document hand-overs.
  EXPECT_EQ(f->Q_MDFe.FieldByName("CHAVE_ACESSO").AsString(), "5026");
  EXPECT_EQ(f->Q_MDFe.FieldByName("EMITENTE_CNPJ").AsString(), "11222333000181");
  EXPECT_EQ(f->Q_MDFe.FieldByName("RENAVAM_VEICULO_1").AsString(), "00123456789");
  EXPECT_EQ(f->Q_MDFe.FieldByName("PROPRIETARIO_VEICULO_1").AsInteger(), 77);
  // The manifest was inserted without a carrier type; the query gives "SC" for that and leaves the
  // description null.
  EXPECT_EQ(f->Q_MDFe.FieldByName("TIPO_TRANSPORTADOR").AsString(), "SC");
  EXPECT_TRUE(f->Q_MDFe.FieldByName("DESCRICAO_TIPO_TRANSPORTADOR").IsNull());
  // n is the suffix of the field names, so 2 reads CODIGO_VEICULO_2 and its companions. The
  // description joins name and plate, "Carreta - BBB2B22"; for the absent fourth vehicle it must
  // be empty, without a stray separator.
  const struct {
    int n;
    const char *codigo, *descricao, *placa, *renavam, *proprietario;
  } veiculos[] = {{2, "10", "Carreta - BBB2B22", "BBB2B22", "00987654321", "78"},
                  {3, "11", "Dolly - CCC3C33", "CCC3C33", "00111222333", "79"},
                  {4, "", "", "", "", ""}};
  for (const auto& v : veiculos) {
    SCOPED_TRACE(v.n);
    const std::string n = std::to_string(v.n);
    // Codes and owners are read as text, so a missing vehicle compares as "" and not as 0.
    EXPECT_EQ(f->Q_MDFe.FieldByName("CODIGO_VEICULO_" + n).AsString(), v.codigo);
    EXPECT_EQ(f->Q_MDFe.FieldByName("DESCRICAO_VEICULO_" + n).AsString(), v.descricao);
    EXPECT_EQ(f->Q_MDFe.FieldByName("PLACA_VEICULO_" + n).AsString(), v.placa);
    EXPECT_EQ(f->Q_MDFe.FieldByName("RENAVAM_VEICULO_" + n).AsString(), v.renavam);
    EXPECT_EQ(f->Q_MDFe.FieldByName("PROPRIETARIO_VEICULO_" + n).AsString(), v.proprietario);
  }
  // The carrier type's text, by the manifest's code.
  const std::pair<const char*, const char*> tipos[] = {
      {"NS", "Não selecionado"}, {"ETC", "ETC"}, {"TAC", "TAC"}, {"CTC", "CTC"}};
  for (const auto& [tipo, texto] : tipos) {
    Sql("UPDATE TALVO_FIS.MDFE SET TIPO_TRANSPORTADOR = :t WHERE ID_MDFE = 1", {{"t", tipo}});
    // Closed and opened again so that the changed type is read from the database.
    f->Q_MDFe.Close();
    f->Q_MDFe.Open();
    EXPECT_EQ(f->Q_MDFe.FieldByName("TIPO_TRANSPORTADOR").AsString(), tipo);
    EXPECT_EQ(f->Q_MDFe.FieldByName("DESCRICAO_TIPO_TRANSPORTADOR").AsString(), texto);
  }
  f->b_SelecionarTodosMDFe->Click();
  EXPECT_EQ(f->QuantidadeMDFeSelecionados(), 1);
}

TEST_F(Faturamento, LaterActionsSayTheyAreNotAvailableYet) {
  // No load list is inserted, so both actions end at their own warning about the missing
  // selection.
  Parametros(1, db::Value(1));
  Abre();
  // "&eDoc" hands load lists to the document manager now: nothing selected here.
  messages->ExpectDlg("Selecione um romaneio para continuar.", ui::mtWarning, ui::mbOK);
  f->b_edoc->Click();
  // The menu entry clicks the billing button, which now bills (nothing selected here).
  messages->ExpectDlg("Não foi selecionado um romaneio para gerar as notas fiscais.", ui::mtWarning, ui::mbOK);
  f->Faturar1->Click();
}

// --- routines -------------------------------------------------------------------------

TEST_F(Faturamento, FreightChargedToTheClientWhenAnOrderSaysSo) {
  Cria({.seq = 1});
  Pedido(101, 1, "A");
  Pedido(102, 1, "A");
  Abre();
  EXPECT_FALSE(f->cobrarFreteCliente(1));
  Sql("UPDATE TALVO_VEN.PEDIDO SET COBRAR_FRETE_VENDA = 1 WHERE SEQUENCIAL_PEDIDO = 102");
  EXPECT_TRUE(f->cobrarFreteCliente(1));
}

// --- review pictures -------------------------------------------------------------------

TEST_F(Faturamento, ReviewPicturesOfTheListTabs) {
  // Parameter 0 keeps the timer from running while the pictures are taken; the last argument
  // brings the billing-date panel into them.
  Parametros(1, db::Value(0), 1);
  Sql("INSERT INTO TALVO_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, DATA_FATURAMENTO, "
      "SITUACAO, USUARIO_ABERTURA, DATA_ABERTURA) VALUES (1, 1, :d, 'A', 'ANA', :a)",
      {{"d", hoje}, {"a", hoje + 0.3}});
  Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) VALUES (1, 'Transportes Rota')");
  NotasDosPaineis(*this);
  // Has to run before the other load lists exist: it has no condition and would otherwise give
  // them this plate and seal too.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 1, PLACA_VEICULO = 'QAZ2E45', UF_PLACA = 'MS', "
      "NUMERO_LACRE = '000123', MOTORISTA_NOME = 'JOSÉ DA SILVA'");
  // Without plate and seal it shows as pending, next to load list 3, which has both and is ready
  // to bill.
  Cria({.seq = 2, .uf = "MS"});
  Pedido(201, 2, "A");
  Cria({.seq = 3, .placa = "BRA2E19", .uf = "MS", .lacre = "000124"});
  Pedido(301, 3, "A");
  Pedido(302, 3, "A");
  for (int seq : {4, 5}) {  // authorised: one with its manifest, one still without
    Cria({.seq = seq, .placa = "QAZ2E45", .uf = "MS", .lacre = "00013" + std::to_string(seq)});
    Pedido(seq * 100 + 1, seq, "F");
    // Order and invoice share one number, 401 and 501, clear of those used by the other load
    // lists.
    Nota(seq * 100 + 1, seq * 100 + 1, "I", "A", 1, 0);
  }
  Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 1 WHERE SEQUENCIAL_ROMANEIO IN (4, 5)");
  Sql("INSERT INTO TALVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SERIE, SITUACAO_MDFE, "
      "FORMA_EMISSAO, DATA_EMISSAO, EMITENTE, TOTAL_VALOR_MERCADORIA_TRANSP, TOTAL_PESO_BRUTO_CARGA) VALUES (1, 1, 4, 312, '1', 'A', 1, :d, "
      "'Frigorífico Serra Azul', 1000, 10)",
      {{"d", hoje - 0.5}});
  Abre();
  f->showNormal();
  // A fixed size keeps the pictures comparable from run to run; the messages are processed next so
  // that the new layout is in place.
  f->resize(1280, 720);
  ui::Application::ProcessMessages();
  MarcaSituacoes(true, true, true, true);
  // Checks the content before the picture is taken, so a wrong list fails here and not just in the
  // image.
  EXPECT_EQ(Listados(), (std::vector<int>{5, 4, 3, 2, 1}));
  ui::Application::ProcessMessages();
  EXPECT_FALSE(Foto(f, "F_Faturamento").empty());
  f->pgcPrincipal->SetActivePage(f->tbsMDFe);
  // The box for load lists without a manifest is left as it was, so both kinds are shown: 4 with
  // its manifest and 5 without. Load list 1 stays out, since its invoices are not issued.
  f->chkEmitidos->SetChecked(true);
  f->pgcPrincipalChange(f->pgcPrincipal);
  EXPECT_EQ(f->Q_MDFe.RecordCount(), 2);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(Foto(f, "F_Faturamento-MDFe").empty());
  f->pgcPrincipal->SetActivePage(f->tbsConsulta);
  f->chkAutorizadas->SetChecked(true);
  f->chkCanceladas->SetChecked(true);
  f->pgcPrincipalChange(f->pgcPrincipal);
  EXPECT_GT(f->Q_ConsultaNFe.RecordCount(), 0);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(Foto(f, "F_Faturamento-Consulta").empty());
}

}  // namespace
}  // namespace fat
