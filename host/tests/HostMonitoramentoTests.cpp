// A billing clerk in talvo-host sends a billed load list to trip monitoring through the loaded
// plug-in, against the loopback fake scripted as the demo's services: on company 81 (Trafegus)
// "Faturamento" → load list 8181 ticked → "Monitoramento" → "Envia" finds the truck, driver and
// carrier, inserts the trip and moves it to its first status; on company 82 (Pathfind) the same
// road for load list 8281 confirms the loading and asks the release, "Resolve" reads it done and
// "Cancela" reverts it; on company 131 (ApisulLog) load list 8870 becomes an SMP of the
// risk-management service and is cancelled there; on company 132 (Ravex) "Envia Carga" registers
// load list 8970's truck and "Envia" sends its billed trip, whose ids come back on the load list,
// orders, NF-e and items. Runs on the embedded database and on the server, on a virtual X display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
#include "services/tests/FakeApisul.h"
#include "services/tests/FakeRavex.h"
#include "services/tests/FakeServicos.h"

namespace fs = std::filesystem;
using namespace host_test;

namespace {

// Used twice with the same value: SetUp gives it to the demo database as the login's password, and
// Inicia starts the host with it. The role password below likewise goes both into the database and
// into TALVO_ROLE_PASSWORD, so each pair has to stay equal.
constexpr const char* kPassword = "Senha-Do-Monitoramento-81";
constexpr const char* kRolePassword = "ROLE8MON1TV";

// Reads the form's log afresh on each call, so a wait condition that calls it sees lines added
// since the last poll. The result of Find is dereferenced unchecked, so the form has to own a
// memoRetorno.
std::vector<std::string> Linhas(ui::Form& f) { return f.Find<ui::RichLog>("memoRetorno")->Lines(); }
// Ends each line with a newline, the last one included: the lines "a" and "b" give "a\nb\n", and
// an empty log gives an empty string. Expected texts therefore end in "\n" too.
std::string Juntas(const std::vector<std::string>& v) {
  std::string r;
  for (const std::string& l : v) r += l + "\n";
  return r;
}

// Each test runs the real host in this process against services faked in the same process. SetUp
// prepares the database and the fakes but does not start the host, because the company differs per
// test and has to be in options_ first; each test does that through Inicia. The results are then
// read from three sides: the form's log, the tables through admin_, and the requests the fakes
// received.
class HostMonitoramento : public ::testing::Test {
protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp at once and the test body is not run, but TearDown still is,
    // with host_ and admin_ null and dir_ empty.
    if (!VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    // The process id keeps test processes running side by side out of each other's directory.
    // Tests within one process share the name, which is why the directory is wiped before it is
    // created.
    dir_ = fs::temp_directory_path() / ("talvo-host-monitoramento-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    admin_ = AbreDemoDoTeste(dir_, {"DEMO", kPassword, kRolePassword}, options_);
    fake_.RespondeMonitoramentoDemo();
    // The service addresses come from the running fake, so they can only be written here, after it
    // exists and before Inicia starts the host. This row's value ends in a slash and the other
    // three do not; the trip is still expected at exactly "/trafegus/viagem" further down.
    admin_->ExecuteWith("UPDATE TALVO_MAT.INTEGRACAO_API SET URL = :u WHERE ID_INTEGRACAO_API = 8101",
                        {{"u", fake_.Endereco() + "/trafegus/"}});
    admin_->ExecuteWith("UPDATE TALVO_MAT.INTEGRACAO_API SET URL = :u WHERE ID_INTEGRACAO_API = 8201",
                        {{"u", fake_.Endereco() + "/pathfind"}});
    smp_.ExigeToken(48213);
    // The service is mounted below "/apisul" with its full endpoint name, while the table gets
    // only the "/apisul" prefix. The calling side has to add the rest, so a change to one of the
    // two paths needs the other checked.
    smp_.Monta(fake_, "/apisul/ApisulLog.Integracao.SMP.svc");
    admin_->ExecuteWith("UPDATE TALVO_MAT.INTEGRACAO_API SET URL = :u WHERE ID_INTEGRACAO_API = 131",
                        {{"u", fake_.Endereco() + "/apisul"}});
    ravex_.Monta(fake_, "/ravex");
    admin_->ExecuteWith("UPDATE TALVO_MAT.INTEGRACAO_API SET URL = :u WHERE ID_INTEGRACAO_API = 132",
                        {{"u", fake_.Endereco() + "/ravex"}});
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    // The host runs in this process and so sees these variables. They are set before Inicia, and
    // the certificate is the one of the fake that answers the calls.
    setenv("TALVO_CA_MONITORAMENTO", fake_.Certificado().c_str(), 1);
    setenv("TALVO_APP_TRAFEGUS", "8100", 1);
    options_.pluginDir = TALVO_BIN_DIR;
  }
  // The host goes first, so that nothing of it is still running when the connection is closed and
  // the directory is deleted.
  void TearDown() override {
    host_.reset();
    unsetenv("TALVO_CA_MONITORAMENTO");
    unsetenv("TALVO_APP_TRAFEGUS");
    admin_.reset();
    fs::remove_all(dir_);
  }
  // The ASSERT here returns only from Inicia, not from the test. Callers therefore wrap the call
  // in ASSERT_NO_FATAL_FAILURE, otherwise they would go on and dereference a null host_.
  void Inicia(int empresa) {
    options_.company = empresa;
    host_ = host::StartGraphical(options_, kPassword);
    ASSERT_NE(host_, nullptr);
  }
  // Queries through the test's own connection, not through the screens, so a check sees what is
  // stored rather than what a form displays. NULL becomes "<null>", which keeps it apart from an
  // empty string in comparisons.
  std::string Texto(const std::string& sql) {
    const db::Value v = admin_->QueryValue(sql);
    return v.IsNull() ? "<null>" : v.AsString();
  }
  // The billing screen with "Autorizados" listed: the load list ticked, "Monitoramento"
  // clicked; then the grid's monitoring column of the load list once the form is closed.
  Desk::Screen MonitoraNoFaturamento(int romaneio, std::string& monitoramento) {
    return [romaneio, &monitoramento](QWidget* w) {
      auto* billing = dynamic_cast<ui::Form*>(w);
      billing->resize(1180, 720);
      WaitFor([&] { return billing->isActiveWindow(); });
      // A click toggles the box, so it is clicked only when not yet ticked; clicking a ticked one
      // would take the billed lists out of the search.
      if (auto* c = billing->Find<ui::CheckBox>("cbAutorizados"); c && !c->Checked()) Click(c->Widget());
      Click(billing->Find<ui::SpeedButton>("B_Localiza")->Widget());
      auto* grid = billing->Find<ui::GridView>("viewRomaneios");
      // Flushes the grid before scanning, then returns the view row of the load list or -1. View
      // rows are positions on the screen and can shift with each search, so the row is looked up
      // again after one instead of being kept.
      const auto linhaDe = [&] {
        grid->Flush();
        for (int r = 0; r < grid->ViewRowCount(); ++r)
          if (grid->RecordOfViewRow(r).Value("SEQUENCIAL_ROMANEIO").AsInteger() == romaneio) return r;
        return -1;
      };
      int linha = -1;
      WaitFor([&] { return (linha = linhaDe()) >= 0; });
      // The failure is recorded here because the test body would otherwise only see an empty
      // monitoramento without the reason. The form is closed on this way out as well as at the
      // normal end.
      if (linha < 0) {
        ADD_FAILURE() << "load list " << romaneio << " is not listed";
        billing->Close();
        return;
      }
      Click(grid, grid->CellRect(linha, grid->ColumnByFieldName("SELECAO_EDOC")).center());
      // Waits for the record's value, not just for the click, because the button below acts on the
      // ticked lists and must not be pressed before the tick has reached the data.
      EXPECT_TRUE(WaitFor([&] { return grid->RecordOfViewRow(linha).Value("SELECAO_EDOC").AsInteger() == 1; }, 3000));
      // Created before the click so that the form's whole visit, opening and closing, falls within
      // its lifetime.
      Shown integracao("F_IntegracaoMonitoramentoViagens");
      Click(billing->Find<ui::Button>("b_monitoramento"));
      // Back from the form the list is searched again.
      ASSERT_TRUE(WaitFor([&] { return integracao.CameAndWent() && OnTop(billing) && (linha = linhaDe()) >= 0; }));
      if (linha >= 0) monitoramento = grid->RecordOfViewRow(linha).Value("MONITORAMENTO").AsString();
      billing->Close();
    };
  }

  fs::path dir_;
  // Shared by SetUp, which sets the plug-in directory, and by Inicia, which adds the company and
  // hands the whole to the host.
  host::Options options_;
  services::testing::FakeServicos fake_;
  services::testing::ServicoSMPFalso smp_;
  services::testing::FakeRavex ravex_{"maracaju", "demo-ravex"};
  std::unique_ptr<db::Connection> admin_;
  // Declared last, so that it is also destroyed before the connection and the fakes it works with.
  std::unique_ptr<host::GraphicalHost> host_;
};

}  // namespace

TEST_F(HostMonitoramento, ATrafegusCompanysBilledLoadListBecomesAnEffectedTrip) {
  ASSERT_NO_FATAL_FAILURE(Inicia(81));
  Desk desk;
  std::string monitoramento, titulo;
  std::vector<std::string> linhas;
  // Both screen functions have to be registered before the menu choice that starts everything.
  // Billing's function clicks "Monitoramento" and then waits; the second function works the form
  // during that wait and closes it, which lets the first one finish.
  desk.On("F_Faturamento", MonitoraNoFaturamento(8181, monitoramento));
  desk.On("F_IntegracaoMonitoramentoViagens", [&](QWidget* w) {
    auto& f = *dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return f.isActiveWindow(); });
    titulo = f.windowTitle().toStdString();
    Click(f.Find<ui::Button>("btn_Envia"));
    // The empty check has to come first, since back() on an empty vector is undefined. The result
    // of the wait is not tested here: if the line does not come, the comparison of the whole log
    // below fails and shows how far it got.
    WaitFor([&] { return !Linhas(f).empty() && Linhas(f).back() == "Viagem Efetivada com sucesso!"; });
    linhas = Linhas(f);
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-monitoramento-trafegus")));
    f.windowHandle()->close();
  });
  ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Faturamento"));

  EXPECT_EQ(desk.Messages(), std::vector<std::string>{});
  EXPECT_EQ(titulo, "Integração Monioramento de Viagem - Trafegus");
  // Comparing the whole text checks the order of the steps and that no extra line appeared, which
  // a search for single lines would not.
  EXPECT_EQ(Juntas(linhas),
            "Executando Autenticação\nBuscando veículo\nVeículo encontrado, iniciando atualização do veículo\n"
            "Buscando motorista\nMotorista encontrado, iniciando atualização do motorista\n"
            "Buscando Transportador\nTransportador encontrado\nEnviando Viagem\nViagem enviado com sucesso!\n"
            "Efetivando Viagem\nViagem Efetivada com sucesso!\n");
  // Status and trip id are joined into one value: status 2 and id 818100 give "2 818100". The
  // grid's text for this same status is checked next as "Efetivada".
  EXPECT_EQ(Texto("SELECT STATUS_MONITORAMENTO || ' ' || ID_VIAGEM_TRAFEGUS FROM TALVO_VEN.ROMANEIO"
                  " WHERE SEQUENCIAL_ROMANEIO = 8181"),
            "2 818100");
  EXPECT_EQ(monitoramento, "Efetivada");
  EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_TRAFEGUS FROM TALVO_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 8181"), "81811");
  // The trip as the fake took it: the load list's number, both notes' total, the application code.
  const auto pedidos = fake_.Pedidos();
  const auto viagem = std::find_if(pedidos.begin(), pedidos.end(), [](const services::testing::PedidoRecebido& p) {
    return p.path == "/trafegus/viagem" && p.method == "POST";
  });
  // Fatal on purpose, because the following lines dereference the iterator.
  ASSERT_NE(viagem, pedidos.end());
  // With false as the last argument a malformed body gives a discarded value instead of an
  // exception. contains() is then false, and the next check fails with the body printed.
  const nlohmann::json corpo = nlohmann::json::parse(viagem->body, nullptr, false);
  // The order matters: corpo is const, and operator[] on a const object must not be used with an
  // absent key, nor [0] on an empty array. Each condition permits the next.
  ASSERT_TRUE(corpo.contains("viagem") && corpo["viagem"].is_array() && !corpo["viagem"].empty()) << viagem->body;
  // An absent field yields the default "" and fails as an ordinary comparison. A field sent as a
  // number would throw instead, so these checks also require strings, the amount included.
  EXPECT_EQ(corpo["viagem"][0].value("viag_codigo_externo", ""), "8181");
  EXPECT_EQ(corpo["viagem"][0].value("viag_valor_carga", ""), "63227.05");
  EXPECT_EQ(corpo["viagem"][0].value("documento_transportador", ""), "61234567000117");
  EXPECT_EQ(viagem->appTrafegus, "8100");
  // A log row per exchange, each concluded.
  EXPECT_EQ(Texto("SELECT COUNT(*) || ' ' || MIN(L.SITUACAO) || ' ' || MAX(L.SITUACAO) FROM TALVO_MAT.INTEGRACAO_LOG L"
                  " JOIN TALVO_MAT.INTEGRACAO_RECURSO R ON R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO"
                  " WHERE R.ID_INTEGRACAO_API = 8101"),
            "5 Integração Concluida Integração Concluida");
}

TEST_F(HostMonitoramento, APathfindCompanysLoadListIsReleasedAndRevertedFromTheForm) {
  ASSERT_NO_FATAL_FAILURE(Inicia(82));
  Desk desk;
  // Matches the full question, so any other box gets no "Sim". The check on desk.Messages() below
  // also requires that this question was the only message in the run.
  desk.Answers([](const std::string& texto) {
    return texto == "Atenção! Confirma o cancelamento?!" ? std::string("Sim") : std::string();
  });
  std::string monitoramento, titulo, motorista, aposEnvio, aposResolve;
  std::vector<std::string> linhas;
  desk.On("F_Faturamento", MonitoraNoFaturamento(8281, monitoramento));
  desk.On("F_IntegracaoMonitoramentoViagens", [&](QWidget* w) {
    auto& f = *dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return f.isActiveWindow(); });
    titulo = f.windowTitle().toStdString();
    motorista = f.Find<ui::Label>("id_entidade_motorista")->Caption();
    // Requires the form to be active as well as the last line to match, so that the next click
    // does not go out while a message box is in front. The callers here drop the result; a step
    // that did not finish shows up in the statuses compared at the end.
    const auto ultima = [&](const std::string& l) {
      return WaitFor([&] { return f.isActiveWindow() && !Linhas(f).empty() && Linhas(f).back() == l; });
    };
    Click(f.Find<ui::Button>("btn_Envia"));
    ultima("Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi Liberada pelo "
           "sistema de monitoramento");
    // Read between the clicks because each operation overwrites the column: it is 2 after the
    // send, 3 after the resolve and 0 after the cancel. Reading only at the end would show just
    // the 0.
    aposEnvio = Texto("SELECT STATUS_MONITORAMENTO FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 8281");
    Click(f.Find<ui::Button>("btnCorrige"));
    ultima("Processo de Liberação de Viagem Concluído");
    aposResolve = Texto("SELECT STATUS_MONITORAMENTO FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 8281");
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-monitoramento-pathfind")));
    Click(f.Find<ui::Button>("btnCancela"));
    ultima("Liberação de Viagem Cancelada");
    linhas = Linhas(f);
    f.windowHandle()->close();
  });
  ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Faturamento"));

  EXPECT_EQ(desk.Messages(), std::vector<std::string>{"Atenção! Confirma o cancelamento?!"});
  EXPECT_EQ(titulo, "Integração Monioramento de Viagem - PathFind");
  EXPECT_EQ(motorista, "8281");
  EXPECT_EQ(aposEnvio, "2");
  EXPECT_EQ(aposResolve, "3");
  EXPECT_EQ(Texto("SELECT COALESCE(STATUS_MONITORAMENTO, '-') FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 8281"),
            "0");
  EXPECT_EQ(monitoramento, "Pendente");
  // One login for the three operations, its token kept; the loading sent both orders' POIs.
  const auto pedidos = fake_.Pedidos();
  // Counts logins over the whole run, send, resolve and cancel together, so an operation that
  // logged in again would raise the count to 2.
  EXPECT_EQ(std::count_if(pedidos.begin(), pedidos.end(),
                          [](const services::testing::PedidoRecebido& p) { return p.path == "/pathfind/login"; }),
            1);
  EXPECT_EQ(Texto("SELECT TOKEN FROM TALVO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 8201"), "pathfind-demo-token");
  const auto carga = std::find_if(pedidos.begin(), pedidos.end(),
                                  [](const services::testing::PedidoRecebido& p) { return p.path == "/pathfind/loading"; });
  ASSERT_NE(carga, pedidos.end());
  // The raw text is compared, not parsed JSON, so key order, spacing and the order of the two POIs
  // all count.
  EXPECT_EQ(carga->body, R"([{"idRoute":"82810","pois":["poi-82811","poi-82812"]}])");
  const std::string todas = Juntas(linhas);
  // Credentials must stay out of the log the clerk sees; the query below asks the same of the
  // stored requests and replies.
  EXPECT_EQ(todas.find("uuid-demo-pathfind"), std::string::npos) << todas;
  EXPECT_EQ(Texto("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG WHERE JSON_ENVIO LIKE '%uuid-demo%'"
                  " OR JSON_RETORNO LIKE '%pathfind-demo-token%'"),
            "0");
}

TEST_F(HostMonitoramento, AnApisulLogCompanysLoadListBecomesAnSmpAndIsCancelled) {
  ASSERT_NO_FATAL_FAILURE(Inicia(131));
  Desk desk;
  // Searching for "ancel" leaves out the first letter, so both "Cancela" and "cancelamento" match
  // whatever their capital.
  desk.Answers([](const std::string& texto) {
    return texto.find("ancel") != std::string::npos ? std::string("Sim") : std::string();
  });
  std::string monitoramento, titulo, aposEnvio;
  std::vector<std::string> linhas;
  desk.On("F_Faturamento", MonitoraNoFaturamento(8870, monitoramento));
  desk.On("F_IntegracaoMonitoramentoViagens", [&](QWidget* w) {
    auto& f = *dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return f.isActiveWindow(); });
    titulo = f.windowTitle().toStdString();
    const auto ultima = [&](const std::string& l) {
      return WaitFor([&] { return f.isActiveWindow() && !Linhas(f).empty() && Linhas(f).back() == l; });
    };
    Click(f.Find<ui::Button>("btn_Envia"));
    EXPECT_TRUE(ultima("SMP Inserido")) << Juntas(Linhas(f));
    // Has to be read before the cancel, which clears this column.
    aposEnvio = Texto("SELECT ID_INTEGRACAO_APISUL FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 8870");
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-monitoramento-apisul")));
    Click(f.Find<ui::Button>("btnCancela"));
    // Waits on the table instead of a log line: the cancel counts as done when the id is NULL,
    // which COALESCE turns into "-". The lines are copied only after that, so they include the
    // cancel's output.
    WaitFor([&] { return Texto("SELECT COALESCE(ID_INTEGRACAO_APISUL, '-') FROM TALVO_VEN.ROMANEIO"
                               " WHERE SEQUENCIAL_ROMANEIO = 8870") == "-"; });
    linhas = Linhas(f);
    f.windowHandle()->close();
  });
  ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Faturamento"));

  // rfind with position 0 can match only at the start, so this is a prefix test; the end of the
  // title is left open and printed on failure.
  EXPECT_EQ(titulo.rfind("Integração Monioramento de Viagem", 0), 0u) << titulo;
  // Only the part up to the slash is compared. substr from 0 does not throw on a shorter string,
  // so an empty id fails as a normal mismatch, with the log printed.
  EXPECT_EQ(aposEnvio.substr(0, 5), "5001/") << Juntas(linhas);
  EXPECT_EQ(Texto("SELECT COALESCE(ID_INTEGRACAO_APISUL, '-') || ' ' || STATUS_MONITORAMENTO FROM TALVO_VEN.ROMANEIO"
                  " WHERE SEQUENCIAL_ROMANEIO = 8870"),
            "- 0")
      << Juntas(linhas);
  // The service was called with the demo's token; no log row or line holds it.
  const auto pedidos = fake_.Pedidos();
  ASSERT_FALSE(pedidos.empty());
  // Looks at the first request of the run, so the insert also has to come before any other call.
  // The ASSERT above protects front() from an empty list.
  EXPECT_NE(pedidos.front().soapAction.find("ISMP/InsereSMP"), std::string::npos) << pedidos.front().soapAction;
  EXPECT_EQ(Juntas(linhas).find("48213"), std::string::npos) << Juntas(linhas);
}

TEST_F(HostMonitoramento, ARavexCompanysBilledLoadListGoesAsATripWithItsIdsWrittenBack) {
  ASSERT_NO_FATAL_FAILURE(Inicia(132));
  Desk desk;
  std::string monitoramento, titulo;
  std::vector<std::string> linhas;
  bool botoes = false;
  desk.On("F_Faturamento", MonitoraNoFaturamento(8970, monitoramento));
  desk.On("F_IntegracaoMonitoramentoViagens", [&](QWidget* w) {
    auto& f = *dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return f.isActiveWindow(); });
    titulo = f.windowTitle().toStdString();
    // Taken before the first click, while the form is still as it opened, and checked in the test
    // body once the run is over.
    botoes = f.Find<ui::Button>("btnEnviaCarga")->Visible() && !f.Find<ui::Button>("btnCorrige")->Visible();
    const auto ultima = [&](const std::string& l) {
      return WaitFor([&] { return f.isActiveWindow() && !Linhas(f).empty() && Linhas(f).back() == l; });
    };
    // This order is part of the test: the truck gets its id in this step, and the trip sent by the
    // next click has to carry it.
    Click(f.Find<ui::Button>("btnEnviaCarga"));
    EXPECT_TRUE(ultima("Veículo enviado com sucesso...")) << Juntas(Linhas(f));
    Click(f.Find<ui::Button>("btn_Envia"));
    EXPECT_TRUE(ultima("Notas Fiscal Concluída")) << Juntas(Linhas(f));
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-monitoramento-ravex")));
    linhas = Linhas(f);
    f.windowHandle()->close();
  });
  ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Faturamento"));

  EXPECT_EQ(titulo, "Integração Monioramento de Viagem - Ravex");
  EXPECT_TRUE(botoes) << "layout X shows the Ravex buttons and hides Resolve";
  // The truck was registered first, so the trip carries its id.
  const std::string veiculo = Texto("SELECT ID_INTEGRACAO_RAVEX FROM TALVO_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 8971");
  EXPECT_NE(veiculo, "<null>") << Juntas(linhas);
  const auto viagens = ravex_.Viagens();
  // Fatal because begin() is dereferenced below. Exactly one trip also means that the load list
  // was not sent twice.
  ASSERT_EQ(viagens.size(), 1u) << Juntas(linhas);
  EXPECT_EQ(viagens.begin()->second, "8970");
  // Compares the stored id with the key under which the fake holds the trip, so the value is
  // checked end to end without being written into the test.
  EXPECT_EQ(Texto("SELECT ID_VIAGEM_MONITORAMENTO FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 8970"),
            viagens.begin()->first);
  EXPECT_EQ(Texto("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 8970"
                  " AND ID_ENTREGA_MONITORAMENTO IS NOT NULL"),
            "2");
  // Counts by company, not by load list, so an id on any other invoice of company 132 would also
  // raise this number; the item count below works the same way through its join.
  EXPECT_EQ(Texto("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL WHERE CODIGO_EMPRESA = 132"
                  " AND ID_INTEGRACAO_MONITORAMENTO IS NOT NULL"),
            "2");
  EXPECT_EQ(Texto("SELECT COUNT(*) FROM TALVO_NFE.ITEM_NOTA_FISCAL I JOIN TALVO_NFE.NOTA_FISCAL N"
                  " ON N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL WHERE N.CODIGO_EMPRESA = 132"
                  " AND I.ID_INTEGRACAO_MONITORAMENTO IS NOT NULL"),
            "2");
  // The trip went with the vehicle's id and the first invoice with its CT-e.
  std::string viagem, comCte;
  for (const auto& p : fake_.Pedidos()) {
    // Later matches overwrite earlier ones, so both strings end up holding the last matching body,
    // or stay empty if there was none.
    if (p.method == "POST" && p.path == "/ravex/viagens-faturadas") viagem = p.body;
    // "/notas-fiscais" is 14 characters long. The size check comes first because size() is
    // unsigned: for a shorter path size() - 14 would wrap to a huge number and substr would throw.
    if (p.method == "POST" && p.path.size() > 14 && p.path.substr(p.path.size() - 14) == "/notas-fiscais" &&
        p.body.find("numeroCte") != std::string::npos)
      comCte = p.body;
  }
  // The comparison is with a JSON string, so the id has to be sent as text; the same digits as a
  // JSON number would not be equal. An empty body makes parse throw, which also fails the test.
  EXPECT_EQ(nlohmann::json::parse(viagem)["veiculoId"], veiculo) << viagem;
  EXPECT_NE(comCte.find("\"numeroCte\":\"13201\""), std::string::npos) << comCte;
  EXPECT_EQ(Juntas(linhas).find("demo-ravex"), std::string::npos);
  EXPECT_EQ(Texto("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG WHERE JSON_ENVIO LIKE '%demo-ravex%'"
                  " OR JSON_RETORNO LIKE '%rvx-1%'"),
            "0");
}
