// A clerk in talvo-host on the demo database opens two carriers through the loaded plug-in:
// "Cadastro de entidades" → the entity → its "Transportadora" role. Pioneiro's series of a
// company open in their dialog and a new certificate proposes its validity; Pereira's card
// is looked up at the demo's fake card service (talvo-fake-plataforma), its status stored,
// and leaving the form then asks nothing. Runs on a virtual X display; the pictures go to
// the review folder, or to docs/screens with TALVO_UPDATE_SCREENS=1.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTabWidget>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "database/demo/DemoTemplate.h"
#include "host/HostWindow.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/VirtualDisplay.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Screenshot.h"

namespace fs = std::filesystem;
using namespace host_test;

namespace {

constexpr const char* kPassword = "Senha-Da-Transportadora-4d2";
constexpr const char* kRolePassword = "ROLE7TR4NSP";
constexpr const char* kNamespaceCartao = "http://webservice.pamcard.jee.pamcary.com.br";

// Gives each test its own database copy and its own fake platform process. The host runs inside
// the test process, so it is pointed at that platform through environment variables.
class HostTransportadora : public ::testing::Test {
protected:
  void SetUp() override {
    // TearDown runs even after this skip. It then finds plataforma_ still at -1 and an empty dir_,
    // so it has no process to stop.
    if (!VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-transportadora-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
    // An ASSERT inside a helper leaves only the helper. The macro carries its failure up and ends
    // SetUp here, before the address and certificate are used below.
    ASSERT_NO_FATAL_FAILURE(IniciaPlataforma());
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    // These values exist only once IniciaPlataforma has read them from the log, and they must be
    // in place before a test calls StartGraphical.
    setenv("TALVO_ENDERECO_PAM_CARD", (endereco_ + "/sistemapamcard/services/WSTransacional").c_str(), 1);
    setenv("TALVO_NAMESPACE_PAM_CARD", kNamespaceCartao, 1);
    setenv("TALVO_CA_PAM_CARD", certificado_.c_str(), 1);
    options_.db = db_;
    options_.pluginDir = TALVO_BIN_DIR;
  }
  void TearDown() override {
    for (const char* v : {"TALVO_ENDERECO_PAM_CARD", "TALVO_NAMESPACE_PAM_CARD", "TALVO_CA_PAM_CARD"}) unsetenv(v);
    // The check matters beyond tidiness: kill with -1 would signal every process this user may
    // signal. Waiting for the child afterwards reaps it and ensures it has ended before the folder
    // with its log is removed.
    if (plataforma_ > 0) {
      kill(plataforma_, SIGTERM);
      waitpid(plataforma_, nullptr, 0);
    }
    fs::remove_all(dir_);
  }
  // The demo's fake platform (it answers the card service too) on a free port of the loopback.
  void IniciaPlataforma() {
    const std::string log = (dir_ / "fake-plataforma.log").string();
    // The child becomes the fake platform and writes to the log, while the parent polls that log
    // for the address and the certificate path.
    plataforma_ = fork();
    if (plataforma_ == 0) {
      const std::string programa = std::string(TALVO_BIN_DIR) + "/talvo-fake-plataforma";
      // If the test process dies without reaching TearDown, the kernel sends the child SIGTERM, so
      // no server stays behind. The setting survives the execl below.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      // Stderr is joined to the log too, so a failed start can be read in the assertion's output.
      if (freopen(log.c_str(), "w", stdout)) dup2(fileno(stdout), 2);
      // Port 0 lets the system pick a free port, which is why the address has to be read back from
      // the log.
      execl(programa.c_str(), programa.c_str(), "--port", "0", static_cast<char*>(nullptr));
      // Reached only when execl fails. _exit skips the exit handlers and buffered output the child
      // inherited from the test process.
      _exit(127);
    }
    std::string saida;
    // At most 1500 rounds of 20 ms, about 30 seconds. The log is read whole each time, and the
    // loop ends once the certificate text appears.
    for (int i = 0; i < 1500 && saida.find("(certificado ") == std::string::npos; ++i) {
      usleep(20000);
      QFile f(QString::fromStdString(log));
      if (f.open(QIODevice::ReadOnly)) saida = f.readAll().toStdString();
    }
    const size_t e = saida.find("https://"), s = saida.find("/SGT.WebService"), c = saida.find("(certificado ");
    ASSERT_TRUE(e != std::string::npos && s != std::string::npos && c != std::string::npos) << saida;
    endereco_ = saida.substr(e, s - e);
    // 13 is the length of "(certificado ". With "(certificado /tmp/a.pem)" at position 40, the
    // closing bracket is at 63 and the path is 63 - 40 - 13 = 10 characters long.
    certificado_ = saida.substr(c + 13, saida.find(')', c) - c - 13);
  }

  fs::path dir_;
  std::string db_, endereco_, certificado_;
  pid_t plataforma_ = -1;
  host::Options options_;
};

// Returns -1 when the grid, its source or its dataset is missing, so a grid that is not wired up
// is told apart from one with no rows.
int Linhas(ui::Form* f, const char* grade) {
  auto* g = f->Find<ui::GridTableView>(grade);
  db::DataSet* q = g && g->DataSource() ? g->DataSource()->GetDataSet() : nullptr;
  return q ? q->RecordCount() : -1;
}

// A page chosen as the clerk's click does (a change the form hears).
void Aba(ui::Form* f, const char* paginas, const char* aba) {
  static_cast<QTabWidget*>(f->Find<ui::PageControl>(paginas))->setCurrentWidget(f->Find<ui::TabSheet>(aba));
  Settle();
}

}  // namespace

// The handlers are registered by form name first, then the menu entry is triggered and they run as
// the windows come up. They only collect values in the locals, and most checks follow once the
// list has closed. The carrier form comes up twice under one name, so its handler tells the visits
// apart by a counter.
TEST_F(HostTransportadora, SeriesAndCertificateDialogsOpenAndACardLookedUpLeavesNothingToSave) {
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  QAction* cadastro = nullptr;
  for (QAction* a : host->window->ModulesMenu()->actions())
    if (a->text() == "Cadastro de entidades") cadastro = a;
  ASSERT_NE(cadastro, nullptr);

  Desk desk;
  // Questions are answered "Não" (nothing typed is kept), information with its only button.
  desk.Answers([](const std::string& t) { return t.find('?') != std::string::npos ? std::string("Não") : std::string(); });
  // The order matters: the carrier handler treats its first visit as Pioneiro (14) and its second
  // as Pereira (9802).
  std::vector<int> entidades = {14, 9802};
  size_t carrier = 0, mensagensAntesDeSair = 0;
  int seriesListadas = -1;
  std::string serieEmpresa, serie, serieFora, validadeProposta, cartaoMensagem;
  std::vector<std::string> aposPioneiro;
  // Starts at true so that the later EXPECT_FALSE also fails when the handler never ran. The
  // counts start at -1 for the same reason.
  bool gravaAposAbas = true;
  desk.On("F_Entidade2", [&](QWidget* w) {
    auto* lista = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return lista->isActiveWindow(); });
    for (int id : entidades) {
      lista->Find<ui::Edit>("Word_Search")->SetText(id == 14 ? "Pioneiro" : "Pereira");
      lista->Find<ui::Button>("B_Pesquisa")->Click();
      auto* grade = lista->Find<ui::DBGrid>("ListaEntidades");
      db::DataSet* q = grade && grade->DataSource() ? grade->DataSource()->GetDataSet() : nullptr;
      // The search may list several entities, so the cursor is moved to the exact one before
      // B_Altera opens the current row.
      if (!q || !q->Locate("ID_ENTIDADE", db::Value(id))) {
        // Recorded without leaving the handler, because the list must still be closed below for
        // the menu action to return.
        ADD_FAILURE() << "entity " << id << " not listed";
        continue;
      }
      lista->Find<ui::SpeedButton>("B_Altera")->Click();
    }
    lista->Close();
  });
  desk.On("F_Entidade2_Detalhe", [&](QWidget* w) {
    auto* d = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return d->isActiveWindow(); });
    auto* papeis = d->Find<ui::RadioGroup>("rgTipos");
    const auto& itens = papeis->Items();
    // The role is found by its caption, so the test does not depend on its position in the group.
    const auto papel = std::find(itens.begin(), itens.end(), "Transportadora");
    if (papel == itens.end()) {
      ADD_FAILURE() << "no carrier role";
    } else {
      papeis->SetItemIndex(static_cast<int>(papel - itens.begin()));
      d->Find<ui::Button>("bbEditTipoEntidade")->Click();
    }
    d->Close();
  });
  desk.On("F_Entidade2_Transportadora", [&](QWidget* w) {
    auto* f = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return f->isActiveWindow(); });
    // Messages from the mark onward came up between Pioneiro's "Sair" and this second visit. With
    // the mark at 1 and two messages now, the one at index 1 is collected.
    if (carrier == 1)
      for (size_t i = mensagensAntesDeSair; i < desk.Messages().size(); ++i) aposPioneiro.push_back(desk.Messages()[i]);
    if (carrier++ == 0) {
      // Pioneiro: its series per company, one opened; a new certificate, left unsaved.
      Aba(f, "PageControl1", "tsManifesto");
      Aba(f, "PageControl1", "tsConhecimento");
      // Read before any dialog is opened or field changed, so an enabled button could only come
      // from moving through the tabs.
      gravaAposAbas = f->Find<ui::SpeedButton>("B_Grava")->Enabled();
      Aba(f, "PageControlGeral", "tsConfigEmpresa");
      seriesListadas = Linhas(f, "cxgConfigEmpresa");
      Click(f->Find<ui::SpeedButton>("btnAlterarconfempresa"));
      Aba(f, "PageControlCTe", "tsCND");
      Click(f->Find<ui::SpeedButton>("btnIncluirCND"));
    } else {
      // Pereira: his card looked up and its status stored.
      Aba(f, "PageControl1", "tsFreteVenda");
      Aba(f, "PageControlFrete", "tsSubcontratacao");
      // Counted before the click, so the wait below works whether the answer arrives during the
      // click or after it.
      const size_t antes = desk.Messages().size();
      Click(f->Find<ui::SpeedButton>("SpeedButton2"));
      WaitFor([&] { return desk.Messages().size() > antes; });
      // The wait can run out with no message at all, and back() on an empty list is undefined.
      cartaoMensagem = desk.Messages().empty() ? "" : desk.Messages().back();
      Settle();
      EXPECT_TRUE(ui::GrabToPng(f, ShotPath("host-transportadora-cartao-consultado")));
    }
    // The mark is set just before leaving, so whatever is shown after this index was caused by
    // "Sair". On the second visit it serves the check made after the menu action returns.
    mensagensAntesDeSair = desk.Messages().size();
    Click(f->Find<ui::SpeedButton>("B_Sair"));
  });
  desk.On("F_Entidade2_Transportadora_Serie", [&](QWidget* w) {
    auto* s = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return s->isActiveWindow(); });
    serieEmpresa = s->Find<ui::DBEdit>("edtEmpresa")->Text();
    serie = s->Find<ui::DBEdit>("edtSerie")->Text();
    serieFora = s->Find<ui::DBEdit>("edtSerieForaEstado")->Text();
    EXPECT_TRUE(ui::GrabToPng(s, ShotPath("host-transportadora-serie")));
    Click(s->Find<ui::SpeedButton>("B_Sair"));
  });
  desk.On("F_Entidade2_Transportadora_CND", [&](QWidget* w) {
    auto* c = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return c->isActiveWindow(); });
    // Read before anything is typed, so the text is what the form itself put there.
    validadeProposta = c->Find<ui::DBDateEdit>("edtDataValidade")->Text();
    EXPECT_TRUE(ui::GrabToPng(c, ShotPath("host-transportadora-cnd")));
    Click(c->Find<ui::SpeedButton>("B_Sair"));
  });
  cadastro->trigger();

  EXPECT_EQ(carrier, 2u) << "both carrier forms came up";
  // Going through Pioneiro's tabs changed nothing: "Grava" off, and "Sair" asked nothing.
  EXPECT_FALSE(gravaAposAbas);
  EXPECT_EQ(aposPioneiro, std::vector<std::string>{});
  EXPECT_EQ(seriesListadas, 2) << "Pioneiro's series of companies 1 and 2";
  EXPECT_EQ(serieEmpresa, "1");
  EXPECT_EQ(serie, "3");
  EXPECT_EQ(serieFora, "") << "Pioneiro uses no out-of-state series: the dialog shows none";
  // Only the length is checked: a date written as 31/12/2030 has 10 characters, an empty field has
  // none.
  EXPECT_EQ(validadeProposta.size(), 10u) << "a date proposed: " << validadeProposta;
  EXPECT_EQ(cartaoMensagem, "Cartão 5041 7700 1234 5678 encontrado e ativo");
  // Once the looked-up status is stored, "Sair" closes without a question.
  for (size_t i = mensagensAntesDeSair; i < desk.Messages().size(); ++i)
    ADD_FAILURE() << "after the card's status was stored: " << desk.Messages()[i];
  EXPECT_TRUE(host->window->isVisible());
  // The host and its session are closed first, so the separate connection below sees what was
  // really stored.
  host.reset();

  auto c = db::Connection::OpenFile(db_);
  // "ATIVO - " is exactly eight characters, so the comparison stops before whatever text follows
  // it in the column.
  EXPECT_EQ(c->QueryValue("SELECT SUBSTR(STATUS, 1, 8) FROM TALVO_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = 9802").AsString(),
            "ATIVO - ");
  // One row means that the lookup was logged once, not repeated by storing the status or by
  // leaving.
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'FindCard'").AsInteger(), 1);
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.TRANSPORTADORA_CND WHERE SEQUENCIAL_TRANSPORTADORA = 14")
                .AsInteger(),
            0)
      << "the certificate left unsaved";
}

// Carrier 1 as the demo guide walks it: its freight settings, then (the CT-e box ticked, which the
// list buttons wait for) a company's series in "Detalhes Configuração por Empresa", its policy in
// "Detalhes Transportadora Seguro" and its certificate; leaving without saving keeps the stored row.
TEST_F(HostTransportadora, RotaPantanalShowsItsFreightSeriesPolicyAndCertificate) {
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  QAction* cadastro = nullptr;
  for (QAction* a : host->window->ModulesMenu()->actions())
    if (a->text() == "Cadastro de entidades") cadastro = a;
  ASSERT_NE(cadastro, nullptr);

  Desk desk;
  // Declining every question is what keeps the database unchanged here: the edits made below raise
  // a save question on leaving.
  desk.Answers([](const std::string& t) { return t.find('?') != std::string::npos ? std::string("Não") : std::string(); });
  int formularios = 0, series = -1, seguros = -1, certidoes = -1;
  std::string serieDialogo, serieTitulo, apolice, seguroTitulo, certidao;
  desk.On("F_Entidade2", [&](QWidget* w) {
    auto* lista = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return lista->isActiveWindow(); });
    lista->Find<ui::Edit>("Word_Search")->SetText("Rota Pantanal");
    lista->Find<ui::Button>("B_Pesquisa")->Click();
    auto* grade = lista->Find<ui::DBGrid>("ListaEntidades");
    db::DataSet* q = grade && grade->DataSource() ? grade->DataSource()->GetDataSet() : nullptr;
    if (!q || !q->Locate("ID_ENTIDADE", db::Value(9801)))
      ADD_FAILURE() << "entity 9801 not listed";
    else
      lista->Find<ui::SpeedButton>("B_Altera")->Click();
    lista->Close();
  });
  desk.On("F_Entidade2_Detalhe", [&](QWidget* w) {
    auto* d = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return d->isActiveWindow(); });
    auto* papeis = d->Find<ui::RadioGroup>("rgTipos");
    const auto& itens = papeis->Items();
    const auto papel = std::find(itens.begin(), itens.end(), "Transportadora");
    if (papel == itens.end()) {
      ADD_FAILURE() << "no carrier role";
    } else {
      papeis->SetItemIndex(static_cast<int>(papel - itens.begin()));
      d->Find<ui::Button>("bbEditTipoEntidade")->Click();
    }
    d->Close();
  });
  desk.On("F_Entidade2_Transportadora", [&](QWidget* f_) {
    auto* f = dynamic_cast<ui::Form*>(f_);
    WaitFor([&] { return f->isActiveWindow(); });
    ++formularios;
    Aba(f, "PageControl1", "tsFreteCompra");
    Aba(f, "PageControl1", "tsFreteVenda");
    Aba(f, "PageControlFrete", "tsFrete");
    Aba(f, "PageControl1", "tsConhecimento");
    auto* cte = f->Find<ui::CheckBox>("chkGerarConhecimentoTransporte");
    // The click lands 8 pixels from the left edge at half height, so on a control 20 pixels high
    // it hits (8, 10), inside the box and not on the caption.
    Click(cte, QPoint(8, cte->height() / 2));  // on its box
    EXPECT_TRUE(cte->Checked());
    // Entering the tab with the box off cleared the series and tax situation: the clerk types them.
    for (auto [nome, texto] : {std::pair{"edtSerieTransporte", "1"}, std::pair{"edtSituacaoTributariaPisCofins", "01"}}) {
      // The text goes in as key presses, and Tab then leaves the field, so the form goes through
      // its normal exit handling as it would for a clerk.
      auto* e = f->Find<ui::DBEdit>(nome);
      Click(e);
      Type(e, texto);
      Key(e, Qt::Key_Tab);
    }
    Aba(f, "PageControlGeral", "tsConfigEmpresa");
    // Each grid is counted before its edit button is clicked, so the number is the stored rows and
    // not the effect of a dialog.
    series = Linhas(f, "cxgConfigEmpresa");
    Click(f->Find<ui::SpeedButton>("btnAlterarconfempresa"));
    Aba(f, "PageControlCTe", "tsSeguro");
    seguros = Linhas(f, "grdSeguro");
    Click(f->Find<ui::SpeedButton>("btnAlteraSeguro"));
    Aba(f, "PageControlCTe", "tsCND");
    certidoes = Linhas(f, "cxGridCND");
    Click(f->Find<ui::SpeedButton>("btnAlterarCND"));
    // The ticked box and the two typed fields are still unsaved here, so leaving may ask whether
    // to save, and the answer is "Não".
    Click(f->Find<ui::SpeedButton>("B_Sair"));
  });
  desk.On("F_Entidade2_Transportadora_Serie", [&](QWidget* w) {
    auto* s = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return s->isActiveWindow(); });
    serieTitulo = s->Caption();
    // Company and series are joined so that one comparison covers both: "1|1" is series 1 of
    // company 1.
    serieDialogo = s->Find<ui::DBEdit>("edtEmpresa")->Text() + "|" + s->Find<ui::DBEdit>("edtSerie")->Text();
    Click(s->Find<ui::SpeedButton>("B_Sair"));
  });
  desk.On("F_Entidade2_Transportadora_Seguro", [&](QWidget* w) {
    auto* s = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return s->isActiveWindow(); });
    seguroTitulo = s->Caption();
    apolice = s->Find<ui::DBEdit>("edtApolice")->Text();
    EXPECT_TRUE(ui::GrabToPng(s, ShotPath("host-transportadora-seguro")));
    Click(s->Find<ui::SpeedButton>("B_Sair"));
  });
  desk.On("F_Entidade2_Transportadora_CND", [&](QWidget* w) {
    auto* c = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return c->isActiveWindow(); });
    certidao = c->Find<ui::DBEdit>("edtNome")->Text();
    Click(c->Find<ui::SpeedButton>("B_Sair"));
  });
  cadastro->trigger();

  EXPECT_EQ(formularios, 1);
  // The save question is the only text allowed. Anything else shown on the way, such as a
  // validation message, is reported with its wording.
  for (const std::string& m : desk.Messages())
    if (m != "Deseja gravar os dados?") ADD_FAILURE() << "shown: " << m;
  EXPECT_EQ(series, 2) << "series of companies 1 and 2";
  EXPECT_EQ(serieTitulo, "Detalhes Configuração por Empresa");
  EXPECT_EQ(serieDialogo, "1|1");
  EXPECT_EQ(seguros, 1);
  EXPECT_EQ(seguroTitulo, "Detalhes Transportadora Seguro");
  EXPECT_EQ(apolice, "RCTR-C 2026/0415");
  EXPECT_EQ(certidoes, 1);
  EXPECT_EQ(certidao, "CND 0458.2219.8812.3340");
  host.reset();

  auto c = db::Connection::OpenFile(db_);
  // The box was seen ticked on screen, so a 0 here shows that the change stayed in the form and
  // never reached the table.
  EXPECT_EQ(c->QueryValue("SELECT GERAR_CONHECIMENTO_TRANSPORTE FROM TALVO_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 1")
                .AsInteger(),
            0)
      << "the ticked box was left unsaved";
}
