// The billing clerk of company 1 exchanges the billed load list 8860 with the freight
// platform in talvo-host through the loaded plug-in, on a virtual X display, against the
// demo's fake platform (talvo-fake-plataforma): "Faturamento" → the load list ticked →
// "&Multi CTe" → "Envia" registers the load and stores its protocol, "Resolve" uploads the
// three NF-e and brings back the CT-e and the MDF-e, the CT-e print hands one merged PDF to
// the desktop, "Visualizar" shows their DACTE in the page preview, and "Cancela" with a reason of 20 characters ends in the platform's answer.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QDate>
#include <QFile>
#include <QTabWidget>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "database/demo/DemoTemplate.h"
#include "host/HostWindow.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/VirtualDisplay.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/office/Pdf.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

namespace fs = std::filesystem;
using namespace host_test;

namespace {

// Serves both as the password set in the copied database and as the one the host logs in with, so
// the two uses must not drift apart.
constexpr const char* kPassword = "Senha-Da-Plataforma-Fretes-61";
constexpr const char* kRolePassword = "ROLE6MC1TE";

// The freight platform runs here as a child process, not as an object in the test, so there are no
// received requests to inspect. What it answered is judged by the form's labels and log, the
// database, and the recorded desktop calls. SetUp goes strictly in order: database, platform, its
// address into the database, environment, desktop recorder, and the host last, since it depends on
// all of them.
class HostMultiCTe : public ::testing::Test {
protected:
  void SetUp() override {
    if (!VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-multicte-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
    // The wrapper is needed because the ASSERT inside IniciaPlataforma leaves only that function.
    // Without it SetUp would go on with an empty address and certificate.
    ASSERT_NO_FATAL_FAILURE(IniciaPlataforma());
    auto c = db::Connection::OpenFile(db_);
    c->ExecuteWith("UPDATE TALVO_MAT.INTEGRACAO_API SET URL = :u WHERE ID_INTEGRACAO_API = 1",
                   {{"u", endereco_ + "/SGT.WebService"}});
    // Closes this connection before the host opens the same file; Valor later opens its own for
    // each query.
    c.reset();
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    setenv("TALVO_CA_PLATAFORMA_FRETES", certificado_.c_str(), 1);
    // Stands in for the desktop, so that print and open requests land in shell_->calls instead of
    // starting programs. The pointer is shared because the test reads the calls while the scope
    // has the recorder installed.
    shell_ = std::make_shared<sys::ShellRecorder>();
    scope_ = std::make_unique<sys::ShellScope>(shell_);
    options_.db = db_;
    options_.pluginDir = TALVO_BIN_DIR;
    options_.company = 1;
    host_ = host::StartGraphical(options_, kPassword);
    ASSERT_NE(host_, nullptr);
  }
  // The host is taken down while the recorder and the platform are still there, and the directory
  // goes only when the child that writes its log in it has ended.
  void TearDown() override {
    host_.reset();
    scope_.reset();
    unsetenv("TALVO_CA_PLATAFORMA_FRETES");
    // The guard matters: plataforma_ is -1 when SetUp skipped or fork failed, and kill(-1, ...)
    // would signal every process this user is allowed to signal.
    if (plataforma_ > 0) {
      kill(plataforma_, SIGTERM);
      // Waits for the child to end, which also reaps it, so no zombie is left and its log is
      // closed before the directory is removed.
      waitpid(plataforma_, nullptr, 0);
    }
    fs::remove_all(dir_);
  }
  // The demo's fake platform on a free port of the loopback.
  void IniciaPlataforma() {
    const std::string log = (dir_ / "fake-plataforma.log").string();
    plataforma_ = fork();
    if (plataforma_ == 0) {
      const std::string programa = std::string(TALVO_BIN_DIR) + "/talvo-fake-plataforma";
      // The kernel then ends the platform if the test dies without reaching TearDown. The setting
      // survives the execl below, so it can be made here.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      // Order matters: stdout is reopened on the log first, and only then is descriptor 2 pointed
      // at the same file, so error messages also end up in the text printed on failure.
      if (freopen(log.c_str(), "w", stdout)) dup2(fileno(stdout), 2);
      // Port 0 asks the system for a free port, so the number is known only from the program's own
      // output. The cast gives the variadic call a real null pointer as its end mark.
      execl(programa.c_str(), programa.c_str(), "--port", "0", static_cast<char*>(nullptr));
      // Reached only when execl fails. _exit skips the exit handlers and buffered output that the
      // child inherited from the test process.
      _exit(127);
    }
    std::string saida;
    // At most 1500 rounds of 20 ms, about 30 seconds. The file may not exist in the first rounds;
    // opening it then fails, saida stays as it was and the loop goes on.
    for (int i = 0; i < 1500 && saida.find("(certificado ") == std::string::npos; ++i) {
      usleep(20000);
      QFile f(QString::fromStdString(log));
      if (f.open(QIODevice::ReadOnly)) saida = f.readAll().toStdString();
    }
    // "Plataforma de fretes de demonstração em https://127.0.0.1:PORT/SGT.WebService/Cargas.svc (certificado FILE)"
    const size_t e = saida.find("https://"), s = saida.find("/SGT.WebService"), c = saida.find("(certificado ");
    // All three positions must be found before they are used in substr below. On failure the
    // message prints whatever the platform wrote, such as an error at startup.
    ASSERT_TRUE(e != std::string::npos && s != std::string::npos && c != std::string::npos) << saida;
    // Takes the text from the scheme up to just before "/SGT.WebService", that is, with the port
    // but without the path; SetUp appends the path again.
    endereco_ = saida.substr(e, s - e);
    // "(certificado " is 13 characters long. With the marker at 80 and the closing bracket at 100,
    // the path starts at 93 and has 100 - 80 - 13 = 7 characters.
    certificado_ = saida.substr(c + 13, saida.find(')', c) - c - 13);
  }
  // Opens a new connection per query, so the test holds none on the file while the host works and
  // reads what has been stored by then. NULL and an empty string both come back as "", so a check
  // that must tell them apart cannot use this.
  std::string Valor(const std::string& sql) {
    auto c = db::Connection::OpenFile(db_);
    const db::Value v = c->QueryValue(sql);
    return v.IsNull() ? std::string() : v.AsString();
  }

  fs::path dir_;
  std::string db_, endereco_, certificado_;
  // -1 means no child was started, and TearDown relies on that. After fork it holds the child's id
  // in the parent.
  pid_t plataforma_ = -1;
  host::Options options_;
  std::shared_ptr<sys::ShellRecorder> shell_;
  std::unique_ptr<sys::ShellScope> scope_;
  std::unique_ptr<host::GraphicalHost> host_;
};

std::vector<std::string> Linhas(ui::Form& f) { return f.Find<ui::RichLog>("RichProgresso")->Lines(); }
// Looks for a whole, exact line anywhere in the log, not just at the end, because several messages
// are checked after one operation has written them all.
bool TemLinha(ui::Form& f, const std::string& l) {
  const auto v = Linhas(f);
  return std::find(v.begin(), v.end(), l) != v.end();
}

}  // namespace

TEST_F(HostMultiCTe, TheBilledLoadListGoesToTheFreightPlatformAndComesBackWithItsDocuments) {
  Desk desk;
  std::string situacaoEnvio, situacaoResolvida, situacaoResolve, mdfe, protocolo;
  // Collects the expected log lines that were not found. The screen function goes on to the end,
  // and one comparison with an empty list then names all of them at once.
  std::vector<std::string> faltando;
  desk.On("F_Faturamento", [&](QWidget* w) {
    auto* billing = dynamic_cast<ui::Form*>(w);
    billing->resize(1180, 720);
    WaitFor([&] { return billing->isActiveWindow(); });
    // Ticks all four boxes, so that the load list is found whatever its billing state; a box that
    // is already ticked is left alone, as a click would clear it.
    for (const char* caixa : {"cbPendentes", "cbAptosFaturar", "cbFaturados", "cbAutorizados"})
      if (auto* c = billing->Find<ui::CheckBox>(caixa); c && !c->Checked()) Click(c->Widget());
    Click(billing->Find<ui::SpeedButton>("B_Localiza")->Widget());
    auto* grid = billing->Find<ui::GridView>("viewRomaneios");
    int linha = -1;
    // Each poll flushes and scans again, and linha keeps the row found. It stays -1 when the wait
    // runs out, which the check below turns into a failure.
    WaitFor([&] {
      grid->Flush();
      for (int r = 0; r < grid->ViewRowCount(); ++r)
        if (grid->RecordOfViewRow(r).Value("SEQUENCIAL_ROMANEIO").AsInteger() == 8860) linha = r;
      return linha >= 0;
    });
    if (linha < 0) {
      ADD_FAILURE() << "load list 8860 is not listed";
      billing->Close();
      return;
    }
    Click(grid, grid->CellRect(linha, grid->ColumnByFieldName("SELECAO_EDOC")).center());
    EXPECT_TRUE(WaitFor([&] { return grid->RecordOfViewRow(linha).Value("SELECAO_EDOC").AsInteger() == 1; }, 3000));
    Shown multi("F_MultiCTe");
    Click(billing->Find<ui::Button>("b_multi_cte"));
    ASSERT_TRUE(WaitFor([&] { return multi.CameAndWent() && OnTop(billing); }));
    billing->Close();
  });
  desk.On("F_MultiCTe", [&](QWidget* w) {
    auto& f = *dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return f.isActiveWindow(); });
    EXPECT_EQ(f.Find<ui::Label>("DBTextRomaneio")->Caption(), "8860");
    Click(f.Find<ui::Button>("btnEnviarNFe"));
    // The button's own caption is the sign that the send has finished; status and log are read
    // only after it changes.
    WaitFor([&] { return f.Find<ui::Button>("btnEnviarNFe")->Caption() == "Reenvia"; });
    situacaoEnvio = f.Find<ui::Label>("DBTextSituacaoCarga")->Caption();
    // Only 4361 and 4363 are looked for after the send. Invoice 4362 appears in the list after
    // "Resolve", where its XML is uploaded.
    for (const char* l : {"NFe: 4361 adicionada a carga com sucesso!", "NFe: 4363 adicionada a carga com sucesso!"})
      if (!TemLinha(f, l)) faltando.push_back(l);
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-multicte-envio")));

    Click(f.Find<ui::Button>("btnResolveNFe"));
    // Waits for the MDF-e, and the load's status and the log are read only once it is authorised.
    WaitFor([&] { return f.Find<ui::Label>("DBTextMDFeSituacao")->Caption() == "Autorizada"; });
    mdfe = f.Find<ui::Label>("DBTextMDFeNumero")->Caption();
    situacaoResolvida = f.Find<ui::Label>("DBTextSituacaoCarga")->Caption();
    for (const char* l : {"Envio do XML da NFe: 4362 realizado com sucesso!", "Token NFe integrado com sucesso!",
                          "Busca de CTEs por Carga realizada com sucesso!",
                          "Busca de MDFes por Carga realizada com sucesso!"})
      if (!TemLinha(f, l)) faltando.push_back(l);
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-multicte-resolve")));

    // The CT-e of every invoice, one merged file on the printer.
    Click(f.Find<ui::SpeedButton>("b_SelecionarTodos"));
    Click(f.Find<ui::Button>("btnImprimeCTe"));
    WaitFor([&] { return !shell_->calls.empty(); }, 5000);
    // "Visualizar": the same merged file, opened by the desktop.
    Click(f.Find<ui::Button>("btnVisualizaCTe"));
    // The recorder keeps adding to the list, so the print stays at index 0 and this open is the
    // second entry. Waiting for the form to be on top as well keeps the cancel click from hitting
    // another window.
    ASSERT_TRUE(WaitFor([&] { return shell_->calls.size() == 2 && OnTop(&f); }, 10000));

    // The cancel with its reason.
    Click(f.Find<ui::Button>("btnCancelaNFe"));
    WaitFor([&] { return OnTop(&f) && TemLinha(f, "Consulta do Cancelamento de Carga realizada com sucesso!"); });
    situacaoResolve = f.Find<ui::Label>("DBTextSituacaoCarga")->Caption();
    f.windowHandle()->close();
  });
  desk.On("F_MultiCTeMotivoCancelamento", [&](QWidget* w) {
    auto& d = *dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return d.isActiveWindow(); });
    auto* motivo = d.Find<ui::Memo>("edtMotivo");
    // Puts the focus into the memo before typing. The same text is later expected in
    // MOTIVO_CANCELAMENTO.
    Click(motivo);
    Type(motivo, "Carga enviada errada");  // 20 characters
    EXPECT_TRUE(ui::GrabToPng(&d, ShotPath("host-multicte-motivo")));
    Click(d.Find<ui::SpeedButton>("B_Confirmar")->Widget());
  });
  ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Faturamento"));

  EXPECT_EQ(desk.Messages(), std::vector<std::string>{});
  EXPECT_EQ(faltando, std::vector<std::string>{});
  EXPECT_EQ(situacaoEnvio, "Aguardando NFe");
  // Once its invoices are tied the platform says the load waits for its documents to be printed.
  EXPECT_EQ(situacaoResolvida, "Aguardando Impressão dos Documentos");
  EXPECT_EQ(mdfe, "302 - 2");
  // Each order tied with its own protocol and given its own CT-e.
  EXPECT_EQ(Valor("SELECT COUNT(*) || ' ' || SUM(INTEGRADO) || ' ' || MIN(PROTOCOLO_INTEGRACAO_CARGA) || ' ' || "
                  "COUNT(DISTINCT PROTOCOLO_INTEGRACAO) || ' ' || COUNT(DISTINCT CTE_NUMERO) || ' ' || "
                  "MIN(CTE_SITUACAO) FROM TALVO_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 8860"),
            "3 3 90001 3 3 A");
  // Cancelled on the platform: the load's row leaves the screen, the items with it.
  EXPECT_EQ(Valor("SELECT SITUACAO_CANCELAMENTO || ' ' || MOTIVO_CANCELAMENTO FROM TALVO_VEN.ROMANEIO_MULTICTE "
                  "WHERE SEQUENCIAL_ROMANEIO = 8860"),
            "C Carga enviada errada");
  // Fatal because the two entries are indexed next.
  ASSERT_EQ(shell_->calls.size(), 2u);
  EXPECT_EQ(shell_->calls[0].action, "print");
  EXPECT_EQ(shell_->calls[1].action, "open");
  for (const auto& c : shell_->calls) EXPECT_EQ(fs::path(c.target).filename(), "Merge.pdf");
  EXPECT_EQ(office::QtePaginasPdf(shell_->calls[1].target), 3);  // the three CT-e of the load
  // Every call logged concluded, none with the token.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG WHERE RESOLVE_INTEGRACAO = 1"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG WHERE JSON_ENVIO LIKE '%demo-token-multicte%'"), "0");
}

// The CT-e "Resolve" brought back are purchase invoices to be: after "Envia" and "Resolve" of load
// list 8860 in "Faturamento", "Notas Entrada" → "Multi CTe" offers CT-e 4101 to 4103 beside the
// demo's complementary CT-e 4190; "Importar Multi CTe" on 4102 stops on its row with the reason (the
// demo keeps the automatic entry-tax rules off), and no purchase invoice is left behind.
TEST_F(HostMultiCTe, TheResolvedCteAreOfferedOnThePurchaseListsMultiCtePage) {
  Desk desk;
  bool resolvido = false;
  desk.On("F_Faturamento", [&](QWidget* w) {
    auto* billing = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return billing->isActiveWindow(); });
    for (const char* caixa : {"cbPendentes", "cbAptosFaturar", "cbFaturados", "cbAutorizados"})
      if (auto* c = billing->Find<ui::CheckBox>(caixa); c && !c->Checked()) Click(c->Widget());
    Click(billing->Find<ui::SpeedButton>("B_Localiza")->Widget());
    auto* grid = billing->Find<ui::GridView>("viewRomaneios");
    int linha = -1;
    WaitFor([&] {
      grid->Flush();
      for (int r = 0; r < grid->ViewRowCount(); ++r)
        if (grid->RecordOfViewRow(r).Value("SEQUENCIAL_ROMANEIO").AsInteger() == 8860) linha = r;
      return linha >= 0;
    });
    // Both branches lead to the same Close, so billing does not stay open when the load list is
    // not found.
    if (linha >= 0) {
      Click(grid, grid->CellRect(linha, grid->ColumnByFieldName("SELECAO_EDOC")).center());
      WaitFor([&] { return grid->RecordOfViewRow(linha).Value("SELECAO_EDOC").AsInteger() == 1; }, 3000);
      Shown multi("F_MultiCTe");
      Click(billing->Find<ui::Button>("b_multi_cte"));
      ASSERT_TRUE(WaitFor([&] { return multi.CameAndWent() && OnTop(billing); }));
    } else {
      ADD_FAILURE() << "load list 8860 is not listed";
    }
    billing->Close();
  });
  desk.On("F_MultiCTe", [&](QWidget* w) {
    auto& f = *dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return f.isActiveWindow(); });
    Click(f.Find<ui::Button>("btnEnviarNFe"));
    WaitFor([&] { return f.Find<ui::Button>("btnEnviarNFe")->Caption() == "Reenvia"; });
    Click(f.Find<ui::Button>("btnResolveNFe"));
    // Keeps the result of the wait rather than checking it here, since an ASSERT in this function
    // would return from it before the form is closed. The test body checks it afterwards.
    resolvido = WaitFor([&] { return f.Find<ui::Label>("DBTextMDFeSituacao")->Caption() == "Autorizada"; });
    f.windowHandle()->close();
  });
  ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Faturamento"));
  // The next menu choice needs the main window free, so the last modal form has to be gone first.
  WaitFor([&] { return !QApplication::activeModalWidget(); });
  ASSERT_TRUE(resolvido) << "the resolve did not bring the documents back";

  // Maps each CT-e number on the page to its error text. The map sorts its keys, so the numbers
  // can be compared below without regard to the grid's order.
  std::map<int, std::string> erros;
  std::string chave4102;
  bool abriu = false;
  desk.On("F_Nota_Entrada_Novo", [&](QWidget* w) {
    auto& l = *dynamic_cast<ui::Form*>(w);
    abriu = true;
    WaitFor([&] { return l.isActiveWindow(); });
    // The period from the platform's CT-e (issued on 30/12/2026) to today, then "&Localiza".
    const QDate d = QDate::currentDate();
    const double hoje = db::EncodeDate(d.year(), d.month(), d.day());
    static_cast<QTabWidget*>(l.Find<ui::PageControl>("pgPrincipal"))->setCurrentWidget(l.Find<ui::TabSheet>("tsMultiCTe"));
    Settle();
    // Takes the earlier of the two days, so the start cannot lie after the end: run before that
    // day, the period is just today; run after it, the period goes from that day to today.
    l.Find<ui::DateEdit>("cxDataInicialMultiCTe")->SetDate(std::min(hoje, db::EncodeDate(2026, 12, 30)));
    l.Find<ui::DateEdit>("cxDataFinalMultiCTe")->SetDate(hoje);
    Click(l.Find<ui::Button>("btnLocaliza"));
    auto* grade = l.Find<ui::GridView>("view_MultiCTE");
    int linha = -1;
    WaitFor([&] {
      grade->Flush();
      for (int r = 0; r < grade->ViewRowCount(); ++r)
        if (grade->RecordOfViewRow(r).Value("NNF").AsInteger() == 4102) linha = r;
      return linha >= 0;
    });
    if (linha < 0) {
      ADD_FAILURE() << "CT-e 4102 is not on the Multi CTe page";
    } else {
      // Read before the import, while linha still points at the row that was found.
      chave4102 = grade->RecordOfViewRow(linha).Value("CTE_CHAVE_ACESSO").AsString();
      // The import acts on the row in focus, so 4102 is clicked first.
      Click(grade, grade->CellRect(linha, grade->ColumnByFieldName("NNF")).center());
      Click(l.Find<ui::SpeedButton>("btnImportarMultiCTE")->Widget());
      Settle();
      grade->Flush();
      // All rows are read again after the import, not just 4102, because the list of offered
      // numbers is checked too. A NULL error text is stored as "".
      for (int r = 0; r < grade->ViewRowCount(); ++r) {
        const ui::GridRecord g = grade->RecordOfViewRow(r);
        erros[static_cast<int>(g.Value("NNF").AsInteger())] = g.Value("CTE_LOG_ERROS").IsNull() ? "" : g.Value("CTE_LOG_ERROS").AsString();
      }
      EXPECT_TRUE(ui::GrabToPng(&l, ShotPath("host-nota-entrada-multi-cte")));
    }
    Click(l.Find<ui::Control>("B_Sair")->Widget());
  });
  ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Notas Entrada"));
  // abriu is part of the condition because no modal window is also the state before the form
  // appears; on its own that would end the wait too early.
  WaitFor([&] { return abriu && !QApplication::activeModalWidget(); });
  ASSERT_TRUE(abriu) << "Notas Entrada did not open";

  const std::string regras = "Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático";
  std::vector<int> numeros;
  // The numbers are copied out before erros[4102] is used below, since operator[] on a map adds an
  // absent key and would falsify the list.
  for (const auto& [n, e] : erros) numeros.push_back(n);
  EXPECT_EQ(numeros, (std::vector<int>{4101, 4102, 4103, 4190}));
  EXPECT_EQ(erros[4102], regras);
  EXPECT_FALSE(chave4102.empty());
  // Looks for purchase invoices by the access keys of all the load's CT-e, not just 4102, so an
  // entry made for a neighbouring row would be counted as well.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE IN (SELECT CTE_CHAVE_ACESSO FROM "
                  "TALVO_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 8860)"),
            "0");
  EXPECT_EQ(desk.Messages(), std::vector<std::string>{});
}
