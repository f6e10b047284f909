// The demo's clock: the hours of the day the demo is made are drawn into the part of it already
// gone, so nothing of the demo's "today" is dated after its making, at any hour.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "database/demo/DemoRelogio.h"
#include "database/demo/DemoTemplate.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"

namespace fs = std::filesystem;

namespace {

constexpr double kSegundo = 1.0 / 86400;

// Moves the session's clock to `horas` o'clock of today (past 24: of tomorrow).
void Acerta(db::Connection& c, double horas) {
  const double agora = db::NowLocal();
  c.SetClockOffset(std::floor(agora) + horas / 24 - agora);
}

std::unique_ptr<db::Connection> SessaoAs(double horas) {
  auto c = database::NewTestDatabase();
  Acerta(*c, horas);
  return c;
}

TEST(RelogioDemo, TodaysHoursStayBeforeTheMakingInTheirOrder) {
  for (const double horas : {0.0 + 30.0 / 3600, 7 + 59.5 / 60, 12.0, 23 + 59.5 / 60}) {
    SCOPED_TRACE("made at " + std::to_string(horas) + " h");
    auto c = SessaoAs(horas);
    database::demo::MomentoDemo momento(*c);
    const double agora = database::demo::Agora(*c), hoje = database::demo::Hoje(*c);
    ASSERT_NEAR(agora, hoje + horas / 24, 2 * kSegundo);
    double antes = hoje;
    for (const double h : {0.0, 5.0, 7.2, 8.0, 9.6, 19.5, 23.99}) {
      const double t = database::demo::NaHora(*c, hoje, h);
      EXPECT_LE(t, agora) << h << " h";
      EXPECT_GE(t, antes) << h << " h: the day's order is kept";
      // Whole seconds: a server's date column keeps no more, and rounding up could pass the moment.
      EXPECT_NEAR(std::round((t - hoje) * 86400), (t - hoje) * 86400, 1e-3) << h << " h";
      antes = t;
    }
    // What follows a document of today by hours follows it within the day gone too.
    const double emitida = database::demo::NaHora(*c, hoje, 8);
    EXPECT_LE(emitida + database::demo::NoDiaDeHoje(*c, 0.6), agora);
    EXPECT_GE(database::demo::NoDiaDeHoje(*c, 0.6), database::demo::NoDiaDeHoje(*c, 0.4));
    // Other days keep their hours.
    EXPECT_DOUBLE_EQ(database::demo::NaHora(*c, hoje - 1, 8), hoje - 1 + 8.0 / 24);
  }
}

TEST(RelogioDemo, OneMomentForTheWholeMakingAndTheDatabaseClockOutsideIt) {
  auto c = SessaoAs(23 + 59.0 / 60);
  double primeiro = 0;
  {
    database::demo::MomentoDemo momento(*c);
    primeiro = database::demo::Agora(*c);
    // A making that crosses midnight still makes one day.
    Acerta(*c, 24 + 1.0 / 60);
    {
      database::demo::MomentoDemo dentro(*c);  // a nested one keeps the outer moment
      EXPECT_DOUBLE_EQ(database::demo::Agora(*c), primeiro);
    }
    EXPECT_DOUBLE_EQ(database::demo::Agora(*c), primeiro);
    EXPECT_DOUBLE_EQ(database::demo::Hoje(*c), std::floor(primeiro));
  }
  EXPECT_GT(database::demo::Agora(*c), std::floor(primeiro) + 1) << "outside a making, the database's clock";
}

// A session held in the last minutes of the day and held again (the demo tests hold the copy
// they are given) stays held: the second hold counts from where the first put its clock.
TEST(RelogioDemo, ASessionHeldTwiceNearMidnightKeepsItsDay) {
  auto c = SessaoAs(23 + 59.5 / 60);
  const double limite = std::floor(c->SysDate()) + 1 - 10.0 / 1440;
  database::HoldTestDay(*c);
  ::usleep(20000);
  database::HoldTestDay(*c);
  EXPECT_NEAR(c->SysDate(), limite, 5 * kSegundo);
  EXPECT_NEAR(c->QueryValue("SELECT SYSDATE FROM DUAL").AsFloat(), limite, 5 * kSegundo) << "the database's clock too";
}

// Every date column of the demo, on both back-ends: nothing of today after now (the demo's
// template is of today, made before this test started).
TEST(RelogioDemo, NothingOfTheDemosTodayIsDatedAfterNow) {
  database::DemoCredentials cred;
  cred.password = "demo";
  cred.rolePassword = "papel";
  const fs::path dir = fs::temp_directory_path() / ("talvo-relogio-demo-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::unique_ptr<db::Connection> c;
  if (database::TestsOnServer()) {
    c = database::NewServerDemoDatabase(cred);
  } else {
    database::CopyDemoDatabase((dir / "demo.db").string(), cred);
    c = db::Connection::OpenFile((dir / "demo.db").string());
  }
  c->Login("DEMO", "demo");
  // Against the database's own clock: a test database near midnight comes with its clock held back.
  c->SetClockOffset(0);
  std::vector<std::string> colunas;
  {
    auto st = c->Prepare(
        "SELECT OWNER || '.' || TABLE_NAME, COLUMN_NAME FROM ALL_TAB_COLUMNS WHERE DATA_TYPE IN ('DATE', "
        "'TIMESTAMP WITHOUT TIME ZONE', 'TIMESTAMP') ORDER BY 1, 2");
    while (st.Step()) colunas.push_back(st.Column(0).AsString() + "|" + st.Column(1).AsString());
  }
  ASSERT_GT(colunas.size(), 100u) << "the catalogue lists the schema's date columns";
  std::vector<std::string> adiante;
  for (const std::string& tc : colunas) {
    const std::string tabela = tc.substr(0, tc.find('|')), coluna = tc.substr(tc.find('|') + 1);
    const int64_t n = c->QueryValue("SELECT COUNT(*) FROM " + tabela + " WHERE " + coluna + " > SYSDATE AND " +
                                    coluna + " < TRUNC(SYSDATE) + 1")
                          .AsInteger();
    if (n) adiante.push_back(tabela + "." + coluna + " (" + std::to_string(n) + ")");
  }
  std::string lista;
  for (const std::string& a : adiante) lista += "\n  " + a;
  EXPECT_TRUE(adiante.empty()) << "dated later today than now:" << lista;
  c.reset();
  fs::remove_all(dir);
}

}  // namespace
