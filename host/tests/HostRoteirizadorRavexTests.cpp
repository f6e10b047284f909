// A billing clerk in talvo-host brings Ravex's planned routes in through the loaded plug-in:
// on company 134 (layout X) "Faturamento" → load list 13400 ticked → "Monitoramento" →
// "Processa Retorno" logs in to the route planner's fake, takes route 134001 as a new load
// list with orders 134021 and 134022 on it, and back in "Faturamento" that load list is
// listed. Runs on the embedded database and on the server, on a virtual X display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "database/demo/DemoTemplate.h"
#include "host/HostWindow.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/DemoDoTeste.h"
#include "host/tests/VirtualDisplay.h"
#include "platform/db/Connection.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "services/tests/FakeRavexRoteirizador.h"
#include "services/tests/FakeServicos.h"

namespace fs = std::filesystem;
using namespace host_test;

namespace {

constexpr const char* kPassword = "Senha-Do-Roteirizador-134";
constexpr const char* kRolePassword = "ROLE8ROT1RX";

// Returns the log as it stands at the moment of the call, so waiting code has to call it again;
// the form must have a memoRetorno, as the result of Find is used unchecked.
std::vector<std::string> Linhas(ui::Form& f) { return f.Find<ui::RichLog>("memoRetorno")->Lines(); }

class HostMonitoramentoRoteirizador : public ::testing::Test {
protected:
  void SetUp() override {
    if (!VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-roteirizador-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // options_ is handed over together with the directory, and the fixture sets no database in it
    // itself. The connection that comes back serves the set-up below and the later checks.
    admin_ = AbreDemoDoTeste(dir_, {"DEMO", kPassword, kRolePassword}, options_);
    // The routes are planned from the present time, not from a date written into the test.
    ravex_.PlanejaDemo(std::time(nullptr));
    // The fake's address is known only at run time, so it is written into the integration's row
    // before the host starts. The "/ravex" path must match the one ravex_ is built with.
    admin_->ExecuteWith("UPDATE TALVO_MAT.INTEGRACAO_API SET URL = :u WHERE ID_INTEGRACAO_API = 134",
                        {{"u", fake_.Endereco() + "/ravex"}});
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    // setenv copies the text, so the temporary string may go away after the call.
    setenv("TALVO_CA_MONITORAMENTO", fake_.Certificado().c_str(), 1);
    options_.pluginDir = TALVO_BIN_DIR;
  }
  void TearDown() override {
    // The host ends before the connection and the directory it works with. The certificate
    // variable is removed so that later tests in this process do not inherit it.
    host_.reset();
    unsetenv("TALVO_CA_MONITORAMENTO");
    admin_.reset();
    fs::remove_all(dir_);
  }
  std::string Texto(const std::string& sql) {
    // NULL becomes a visible marker, so that it differs from an empty text in comparisons and in
    // failure messages.
    const db::Value v = admin_->QueryValue(sql);
    return v.IsNull() ? "<null>" : v.AsString();
  }

  fs::path dir_;
  host::Options options_;
  // Declared ahead of ravex_, which is constructed on it: members are built in this order and
  // destroyed in reverse.
  services::testing::FakeServicos fake_;
  services::testing::FakeRavexRoteirizador ravex_{fake_, "/ravex", "", ""};
  std::unique_ptr<db::Connection> admin_;
  std::unique_ptr<host::GraphicalHost> host_;
};

}  // namespace

TEST_F(HostMonitoramentoRoteirizador, APlannedRouteBecomesALoadListListedInBilling) {
  // The company has to be in the options before StartGraphical receives them.
  options_.company = 134;
  host_ = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host_, nullptr);
  Desk desk;
  std::string titulo, novo;
  std::vector<std::string> linhas;
  bool listado = false, botaoVisivel = false;
  desk.On("F_Faturamento", [&](QWidget* w) {
    auto* billing = dynamic_cast<ui::Form*>(w);
    billing->resize(1180, 720);
    WaitFor([&] { return billing->isActiveWindow(); });
    // A click toggles the box, so it is clicked only when it is not ticked yet.
    if (auto* c = billing->Find<ui::CheckBox>("cbAutorizados"); c && !c->Checked()) Click(c->Widget());
    Click(billing->Find<ui::SpeedButton>("B_Localiza")->Widget());
    auto* grid = billing->Find<ui::GridView>("viewRomaneios");
    // Gives the row's position in the view, as CellRect needs it, or -1. The grid is flushed on
    // each call, so a repeated call sees newly loaded rows.
    const auto linhaDe = [&](int64_t romaneio) {
      grid->Flush();
      for (int r = 0; r < grid->ViewRowCount(); ++r)
        if (grid->RecordOfViewRow(r).Value("SEQUENCIAL_ROMANEIO").AsInteger() == romaneio) return r;
      return -1;
    };
    int linha = -1;
    WaitFor([&] { return (linha = linhaDe(13400)) >= 0; });
    // Billing is closed before returning, so that the menu choice which opened it can come to an
    // end.
    if (linha < 0) {
      ADD_FAILURE() << "load list 13400 is not listed";
      billing->Close();
      return;
    }
    Click(grid, grid->CellRect(linha, grid->ColumnByFieldName("SELECAO_EDOC")).center());
    EXPECT_TRUE(WaitFor([&] { return grid->RecordOfViewRow(linha).Value("SELECAO_EDOC").AsInteger() == 1; }, 3000));
    Click(billing->Find<ui::Button>("b_monitoramento"));
    // Back from the form the list is searched again: the route's load list is there.
    WaitFor([&] { return OnTop(billing) && !novo.empty(); });
    // novo was filled in by the monitoring form's handler. The check for empty also guards stoll,
    // which throws on text without a number.
    if (!novo.empty()) listado = WaitFor([&] { return linhaDe(std::stoll(novo)) >= 0; });
    billing->Close();
  });
  desk.On("F_IntegracaoMonitoramentoViagens", [&](QWidget* w) {
    auto& f = *dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return f.isActiveWindow(); });
    titulo = f.windowTitle().toStdString();
    auto* processa = f.Find<ui::Button>("btnProcessaRetorno");
    botaoVisivel = processa->Visible();
    Click(processa);
    // Waits for the closing line of the log. The check for empty comes first because back() needs
    // at least one line; if the line never comes, the log is still copied and the comparison at
    // the end shows how far it got.
    WaitFor([&] { return !Linhas(f).empty() && Linhas(f).back() == "Roteirização id: 134001 concluída..."; });
    linhas = Linhas(f);
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-monitoramento-roteirizador")));
    // Looked up before the form closes, so that the billing handler finds the number ready when it
    // is on top again.
    novo = Texto("SELECT SEQUENCIAL_ROMANEIO FROM TALVO_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = 134001");
    if (novo == "<null>") novo.clear();
    f.windowHandle()->close();
  });
  ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Faturamento"));

  EXPECT_EQ(desk.Messages(), std::vector<std::string>{});
  EXPECT_EQ(titulo, "Integração Monioramento de Viagem - Ravex");
  EXPECT_TRUE(botaoVisivel);
  std::string todas;
  for (const std::string& l : linhas) todas += l + "\n";
  // Compared as one text, so a missing, extra, repeated or misplaced line fails.
  EXPECT_EQ(todas,
            "Executando Autenticação\nLocalizando Rotas\nRotas Localizadas\nIniciando Roteirização\n"
            "Localizando Ítens Rotas...\nRoteirização id: 134001 concluída...\n");
  // Fatal, because the number is put into the SQL of the next queries.
  ASSERT_FALSE(novo.empty());
  EXPECT_TRUE(listado) << "load list " << novo << " is not listed in billing";
  // The count is 2 only if both orders were moved to the new load list.
  EXPECT_EQ(Texto("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = " + novo +
                  " AND NUMERO_PEDIDO IN (134021, 134022)"),
            "2");
  // Four columns are joined with spaces, so one comparison covers vehicle, transport type, release
  // and route distance.
  EXPECT_EQ(Texto("SELECT CODIGO_VEICULO || ' ' || TIPO_TRANSPORTE || ' ' || LIBERADO || ' ' || KM_TOTAL_VIAGEM_ROTEIRIZACAO"
                  " FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + novo),
            "13401 PR 1 48.25");
  EXPECT_EQ(Texto("SELECT TOKEN FROM TALVO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 134"),
            services::testing::FakeRavexRoteirizador::kToken);
}
