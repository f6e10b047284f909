// A billing clerk of company 133, whose trips go to Ravex's SiviraFull service (layout "R"),
// sends a billed load list as a trip from the document manager through the loaded plug-in,
// against the loopback SiviraFull fake with the demo's login: "Faturamento" → load list 8890
// ticked → "e&Doc" → its notes ticked → "Monitoramento" → confirmed; the manager's log shows the
// trip accepted, the load list keeps it ("A" with the service's trip id) and the stored request
// has no password. Runs on the embedded database and on the server, on a virtual X display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QPointer>
#include <algorithm>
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
#include "services/tests/FakeServicos.h"
#include "services/tests/FakeSiviraFull.h"

namespace fs = std::filesystem;
using namespace host_test;

namespace {

constexpr const char* kPassword = "Senha-Da-Viagem-132";
constexpr const char* kRolePassword = "ROLE1SVF32";
// The fake demands this password, and the checks at the end search for the same constant, so both
// always speak of the same text.
constexpr const char* kSenhaServico = "rioTaquari-132";

// Every line gets its line break, the last one too, so a search for "a\nb\n" finds two whole lines
// that follow each other.
std::string Juntas(const std::vector<std::string>& v) {
  std::string r;
  for (const std::string& l : v) r += l + "\n";
  return r;
}

class HostSiviraFull : public ::testing::Test {
protected:
  void SetUp() override {
    if (!VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-sivirafull-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    admin_ = AbreDemoDoTeste(dir_, {"DEMO", kPassword, kRolePassword}, options_);
    sivira_.ExigeLogin("riotaquari", kSenhaServico);
    // The path here and the one in the address stored for company 133 have to be equal, or the
    // host's request would not reach this service.
    sivira_.Monta(fake_, "/sivirafull/Service.asmx");
    admin_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET WEB_SERVICE_URL = :u WHERE CODIGO_EMPRESA = 133",
                        {{"u", fake_.Endereco() + "/sivirafull/Service.asmx"}});
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    setenv("TALVO_CA_MONITORAMENTO", fake_.Certificado().c_str(), 1);
    options_.pluginDir = TALVO_BIN_DIR;
    // Must be the company whose parameters were changed above.
    options_.company = 133;
  }
  void TearDown() override {
    // The managers stay with the library's application object: freed here, while the window system is up.
    std::vector<QPointer<QWidget>> janelas;
    // Freeing one window can delete others in the list; a QPointer then turns null, where a plain
    // pointer would be left dangling.
    for (QWidget* w : QApplication::topLevelWidgets()) janelas.emplace_back(w);
    // rfind with position 0 tests for a prefix, so forms whose names continue after
    // "F_eDoc_Nativo" are freed too. Windows already gone and widgets of other kinds are passed
    // over.
    for (const QPointer<QWidget>& w : janelas)
      if (auto* f = w ? dynamic_cast<ui::Form*>(w.data()) : nullptr; f && f->Name().rfind("F_eDoc_Nativo", 0) == 0) ui::Free(f);
    host_.reset();
    unsetenv("TALVO_CA_MONITORAMENTO");
    admin_.reset();
    fs::remove_all(dir_);
  }
  std::string Texto(const std::string& sql) {
    const db::Value v = admin_->QueryValue(sql);
    return v.IsNull() ? "<null>" : v.AsString();
  }

  fs::path dir_;
  host::Options options_;
  services::testing::FakeServicos fake_;
  // Mounted on fake_, so it is declared after it and destroyed before it.
  services::testing::ServicoSiviraFullFalso sivira_;
  std::unique_ptr<db::Connection> admin_;
  std::unique_ptr<host::GraphicalHost> host_;
};

}  // namespace

TEST_F(HostSiviraFull, TheManagersMonitoringSendsTheLoadListAsAnAcceptedTrip) {
  host_ = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host_, nullptr);
  Desk desk;
  // Looks for a part of the question, so text around it does not matter; other messages get an
  // empty string.
  desk.Answers([](const std::string& texto) {
    return texto.find("Confirma o envio do XML Viagem para Monitoramento") != std::string::npos ? std::string("Sim")
                                                                                                : std::string();
  });
  std::vector<std::string> linhas;
  bool aceito = false;
  desk.On("F_Faturamento", [&](QWidget* w) {
    auto* billing = dynamic_cast<ui::Form*>(w);
    billing->resize(1180, 720);
    WaitFor([&] { return billing->isActiveWindow(); });
    if (auto* c = billing->Find<ui::CheckBox>("cbAutorizados"); c && !c->Checked()) Click(c->Widget());
    Click(billing->Find<ui::SpeedButton>("B_Localiza")->Widget());
    auto* grid = billing->Find<ui::GridView>("viewRomaneios");
    int linha = -1;
    // The rows are searched again on every try, as the list may still be filling. linha stays at
    // -1 until 8890 turns up.
    WaitFor([&] {
      grid->Flush();
      for (int r = 0; r < grid->ViewRowCount(); ++r)
        if (grid->RecordOfViewRow(r).Value("SEQUENCIAL_ROMANEIO").AsInteger() == 8890) linha = r;
      return linha >= 0;
    });
    if (linha < 0) {
      ADD_FAILURE() << "load list 8890 is not listed";
      billing->Close();
      return;
    }
    Click(grid, grid->CellRect(linha, grid->ColumnByFieldName("SELECAO_EDOC")).center());
    // The click has to arrive in the record before the document manager is opened, since the
    // ticked load list is what it is opened for.
    EXPECT_TRUE(WaitFor([&] { return grid->RecordOfViewRow(linha).Value("SELECAO_EDOC").AsInteger() == 1; }, 3000));
    Click(billing->Find<ui::Button>("b_edoc"));
    billing->Close();
  });
  desk.On("F_eDoc_Nativo", [&](QWidget* w) {
    auto& g = *dynamic_cast<ui::Form*>(w);
    g.resize(1180, 760);
    auto* notas = g.Find<ui::GridView>("DBTVRomaneio");
    // The notes may come in after the form shows; ticking waits until at least two rows are there.
    WaitFor([&] {
      notas->Flush();
      return notas->ViewRowCount() >= 2;
    });
    // A click toggles the tick, so rows already selected are left alone. Each tick is awaited
    // before the next row is clicked.
    for (int r = 0; r < notas->ViewRowCount(); ++r)
      if (notas->RecordOfViewRow(r).Value("SEL").AsInteger() != 1) {
        Click(notas, notas->CellRect(r, notas->ColumnByFieldName("SEL")).center());
        WaitFor([&] { return notas->RecordOfViewRow(r).Value("SEL").AsInteger() == 1; }, 3000);
      }
    auto* botao = g.Find<ui::Button>("BtnMonitoramento");
    EXPECT_TRUE(botao->isVisible());
    Click(botao);
    auto* rich = g.Find<ui::RichLog>("RichProgresso");
    // Searches the whole log and not just its end, since further lines may follow the acceptance.
    // The wait is given 30000 ms, against 3000 for a tick, because it covers the exchange with the
    // service.
    aceito = WaitFor([&] {
      const auto v = rich->Lines();
      return std::find(v.begin(), v.end(), "7001 - Viagem importada com sucesso.") != v.end();
    }, 30000);
    // Lets pending events through, so that lines still on their way are in the log when it is
    // copied; the copy is made before the form closes.
    QApplication::processEvents();
    linhas = rich->Lines();
    g.Close();
  });
  ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Faturamento"));

  // Stops here if the trip was not accepted, printing the log and the messages, as the checks
  // below presuppose an accepted trip.
  ASSERT_TRUE(aceito) << Juntas(linhas) << Juntas(desk.Messages());
  // The two lines must follow each other directly; other lines may stand before and after them.
  EXPECT_NE(Juntas(linhas).find("Iniciando o envio do XML da Viagem... Romaneio: 8890\nEnvio do XML Concluído!\n"),
            std::string::npos)
      << Juntas(linhas);
  // Status and trip id are read as one text; 7001 is the same number that the accepted line in the
  // log begins with.
  EXPECT_EQ(Texto("SELECT STATUS_MONITORAMENTO || ' ' || PROTOCOLO_ENVIO_MONI FROM TALVO_VEN.ROMANEIO"
                  " WHERE SEQUENCIAL_ROMANEIO = 8890"),
            "A 7001");
  const std::string guardado = Texto("SELECT XML_ENVIO_MONITORAMENTO FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 8890");
  EXPECT_NE(guardado.find("<Login>riotaquari</Login>"), std::string::npos) << guardado;
  // The stored request keeps the element but empty. The next check goes further and looks for the
  // password anywhere in the text, and the one after it does the same for the log.
  EXPECT_NE(guardado.find("<Senha />"), std::string::npos) << guardado;
  EXPECT_EQ(guardado.find(kSenhaServico), std::string::npos);
  EXPECT_EQ(Juntas(linhas).find(kSenhaServico), std::string::npos);
  // The service got the trip with the password, once.
  const auto corpos = sivira_.Corpos("ImportarViagem");
  // Fatal, so that corpos[0] is read only when exactly one request was received.
  ASSERT_EQ(corpos.size(), 1u);
  EXPECT_NE(corpos[0].find("<Identificador>8890</Identificador>"), std::string::npos);
}
