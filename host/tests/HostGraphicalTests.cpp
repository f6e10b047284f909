// The graphical start as a clerk meets it, on a virtual X display (Xvfb): the
// login dialog and the failure box driven as a person would, the main window
// and its menu. Review pictures go to the review folder, or to docs/screens
// with TALVO_UPDATE_SCREENS=1.
#include <gtest/gtest.h>
#include <algorithm>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <QThread>
#include <QPointer>
#include <QTimer>
#include <cstdlib>
#include <dlfcn.h>
#include <libpq-fe.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <map>
#include <regex>

#include "database/Schema.h"
#include "database/demo/DemoTemplate.h"
#include "host/HostWindow.h"
#include "host/tests/VirtualDisplay.h"
#include "platform/print/DialogoSetup.h"
#include "platform/print/JanelaPreview.h"
#include "platform/db/PgConnection.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screenshot.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Da-Tela-5d21";
constexpr const char* kRolePassword = "ROLE4M8TX1";

// Lets the display catch up (windows mapped, menus painted).
void Settle() {
  for (int i = 0; i < 20; ++i) {
    QApplication::processEvents();
    QThread::msleep(15);
  }
}

std::string ShotPath(const std::string& name) {
  return qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1"
             ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + name + ".png"
             : ui::ReviewShotPath(name);
}

// Answers the modal windows as they come up, one handler per window, in order.
class Clerk : public QObject {
public:
  using Step = std::function<void(QWidget*)>;
  explicit Clerk(std::vector<Step> steps) : steps_(std::move(steps)) {
    timer_.setInterval(30);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
  }
  size_t Done() const { return next_; }

private:
  void Poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w == last_.data() || !w->isVisible()) return;
    if (next_ >= steps_.size()) {
      ADD_FAILURE() << "unexpected window " << w->objectName().toStdString();
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
      return;
    }
    last_ = w;
    steps_[next_++](w);
  }
  std::vector<Step> steps_;
  size_t next_ = 0;
  // Guarded: the next window may be made at the address of the one just
  // closed, and must not be taken for it.
  QPointer<QWidget> last_;
  QTimer timer_;
};

// The entry of the "Imprimir" menu whose tooltip names the export and its
// library ("ex_… (billingpatch)"); null when the menu has none.
QAction* PrintEntry(host::HostWindow& window, const std::string& tooltip) {
  for (QAction* kind : window.PrintMenu()->actions())
    if (kind->menu())
      for (QAction* a : kind->menu()->actions())
        if (a->toolTip().toStdString() == tooltip) return a;
  return nullptr;
}

void TypeLogin(QWidget* w, const char* password, std::string* userShown = nullptr) {
  ASSERT_EQ(w->objectName(), "TalvoLogin");
  std::vector<std::string> buttons;
  for (auto* b : w->findChildren<QPushButton*>()) buttons.push_back(b->text().toStdString());
  EXPECT_EQ(buttons, (std::vector<std::string>{"OK", "Cancela"})) << "Portuguese, as the other screens";
  EXPECT_EQ(w->windowTitle(), "Talvo ERP - Acesso");
  if (userShown) *userShown = w->findChild<QLineEdit*>("usuario")->text().toStdString();
  w->findChild<QLineEdit*>("senha")->setText(password);
  static_cast<QDialog*>(w)->accept();
}

class HostGraphical : public ::testing::Test {
protected:
  void SetUp() override {
    // The process's one application, on the tests' X display: a second QApplication would take
    // the focus signals and events from the one the screens' hooks listen to.
    if (!host_test::VirtualDisplay::Get().Usable())
      GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
    dir_ = fs::temp_directory_path() / ("talvo-host-gui-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
    database::RegisterPackages();
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    options_.db = db_;
    options_.pluginDir = TALVO_BIN_DIR;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::string db_;
  host::Options options_;
};

}  // namespace

TEST_F(HostGraphical, AWrongPasswordIsShownAndTheSecondTryOpensTheHost) {
  std::string boxText, userOnRetry;
  Clerk clerk({
      [](QWidget* w) { TypeLogin(w, "senha-errada"); },
      [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr) << w->objectName().toStdString();
        boxText = box->text().toStdString();
        Settle();
        EXPECT_TRUE(ui::GrabToPng(box, ShotPath("host-senha-invalida")));
        box->buttons().front()->click();
      },
      [&](QWidget* w) { TypeLogin(w, kPassword, &userOnRetry); },
  });
  auto host = host::StartGraphical(options_, "");
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(clerk.Done(), 3u);
  EXPECT_EQ(boxText, "Usuário ou senha inválidos (ORA-01017). Tentativa 1 de 3; tente novamente.");
  EXPECT_EQ(userOnRetry, "DEMO") << "the user stays typed";
  ASSERT_TRUE(host->window->isVisible());
  EXPECT_EQ(host->session->Company(), 1);
  EXPECT_NE(host->window->StatusText().toStdString().find("Usuário: DEMO   Empresa: 1 - Serra Azul"), std::string::npos)
      << host->window->StatusText().toStdString();

  // The menu says why it is empty, and the window's text says the same; a
  // library that exports screens gets them listed (below).
  std::vector<std::string> entries;
  for (QAction* a : host->window->ModulesMenu()->actions())
    if (!a->isSeparator()) entries.push_back(a->text().toStdString());
  if (host::FindFormExports(host->plugins).empty()) {
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(QString::fromStdString(entries[0]), host->window->CentralText());
    EXPECT_NE(entries[0].find("billingpatch, orderpatch"), std::string::npos) << entries[0];
  }
  EXPECT_EQ(entries.back(), "&Sair");
  Settle();
  EXPECT_TRUE(ui::GrabToPng(host->window.get(), ShotPath("host-janela")));
}

// The demo company built on a server database (the cluster scripts/test starts) and the host
// started on it as on a file: the login, the application role, the company, both libraries.
TEST_F(HostGraphical, TheDemoOnTheServerOpensAndTheStatusBarNamesTheServer) {
  const char* admin = std::getenv("TALVO_PG");
  if (!admin || !*admin) GTEST_SKIP() << "TALVO_PG is not set";
  std::smatch host, port;
  const std::string conninfo = admin;
  ASSERT_TRUE(std::regex_search(conninfo, host, std::regex("host=(\\S+)")) &&
              std::regex_search(conninfo, port, std::regex("port=(\\d+)")))
      << "TALVO_PG names no host and port";
  const std::string name = "talvo_host_gui_" + std::to_string(::getpid());
  // The demo's logins are the cluster's, not a database's. This test drops only the ones it made
  // (each marked with the comment "talvo_host_gui ..."), also those an earlier run left when it
  // stopped half-way; a cluster that holds a demo's logins of its own is left alone.
  const char* const roles[] = {"demo", "talvo_user", "talvo_user_app"};
  const std::string marca = "talvo_host_gui";
  // No row: the role is not there; 1: it is one this test made; 0: another's.
  auto ours = [&](auto& a, const char* role) {
    const db::Value v = a.QueryValue(
        "SELECT CASE WHEN shobj_description(oid, 'pg_authid') LIKE '" + marca + " %' THEN 1 ELSE 0 END"
        "  FROM pg_roles WHERE rolname = :r",
        {{"r", std::string(role)}});
    return v.IsNull() ? std::optional<bool>() : std::optional<bool>(v.AsInteger() == 1);
  };
  auto dropOwn = [&] {
    auto a = db::PgConnection::Open(conninfo);
    a->Execute("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    for (const char* role : roles) {
      if (ours(*a, role) != std::optional<bool>(true)) continue;
      // A leftover's own database went with its run; what it owns here goes with it.
      a->Execute(std::string("DROP OWNED BY ") + role + " CASCADE");
      a->Execute(std::string("DROP ROLE ") + role);
    }
    if (a->InTransaction()) a->Commit();
  };
  dropOwn();
  {
    auto a = db::PgConnection::Open(conninfo);
    for (const char* role : roles)
      if (ours(*a, role)) GTEST_SKIP() << "the cluster holds the login " << role << " of a demo of its own";
  }
  struct Cleanup {
    std::function<void()> f;
    ~Cleanup() {
      try {
        f();
      } catch (const std::exception&) {
        // what the test asserted is its result
      }
    }
  } cleanup{dropOwn};
  db::PgConnection::Open(conninfo)->Execute("CREATE DATABASE " + name);
  database::BuildDemoServerDatabase(conninfo + " dbname=" + name, {"DEMO", kPassword, kRolePassword});
  {
    auto a = db::PgConnection::Open(conninfo);
    for (const char* role : roles)
      if (ours(*a, role)) a->Execute(std::string("COMMENT ON ROLE ") + role + " IS '" + marca + " " + name + "'");
    if (a->InTransaction()) a->Commit();
  }

  options_.db = "postgresql://" + host[1].str() + ":" + port[1].str() + "/" + name;
  {
    auto started = host::StartGraphical(options_, kPassword);
    ASSERT_NE(started, nullptr);
    ASSERT_TRUE(started->window->isVisible());
    EXPECT_EQ(started->session->Company(), 1);
    EXPECT_EQ(started->plugins.size(), 2u);
    EXPECT_NE(started->window->StatusText().toStdString().find("Banco: " + options_.db +
                                                                 "   Usuário: DEMO   Empresa: 1 - Serra Azul"),
              std::string::npos)
        << started->window->StatusText().toStdString();
    Settle();
    EXPECT_TRUE(ui::GrabToPng(started->window->statusBar(), ShotPath("host-servidor")));
  }
  // The same clerk's login typed into another client of the server (psql) reads and writes
  // none of the system's tables, with or without SET ROLE.
  {
    auto clerk = db::PgConnection::Open(conninfo + " dbname=" + name, "demo", kPassword);
    auto outcome = [&](const std::string& sql) {
      PGresult* r = PQexec(clerk->Raw(), sql.c_str());
      const auto st = PQresultStatus(r);
      std::string out = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK ? "ok" : PQresultErrorField(r, PG_DIAG_SQLSTATE);
      PQclear(r);
      return out;
    };
    for (const char* sql : {"SELECT COUNT(*) FROM talvo_mat.nota_saida", "UPDATE talvo_mat.nota_saida SET codigo_empresa = 2",
                            "SELECT * FROM talvo.empresa_usuario", "SET ROLE talvo_user_app"})
      EXPECT_EQ(outcome(sql), "42501") << sql;
    EXPECT_EQ(outcome("SET ROLE talvo_user"), "ok");
    for (const char* sql : {"SELECT COUNT(*) FROM talvo_mat.nota_saida", "DELETE FROM talvo_fin.cliente"})
      EXPECT_EQ(outcome(sql), "42501") << sql;
  }
}

TEST_F(HostGraphical, ThreeWrongPasswordsEndTheStartWithTheLoginCode) {
  int boxes = 0;
  std::string last;
  std::vector<Clerk::Step> steps;
  for (int i = 0; i < host::kLoginTries; ++i) {
    steps.push_back([](QWidget* w) { TypeLogin(w, "errada"); });
    steps.push_back([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      ++boxes;
      last = box->text().toStdString();
      box->buttons().front()->click();
    });
  }
  Clerk clerk(steps);
  try {
    host::StartGraphical(options_, "");
    ADD_FAILURE() << "the start went on";
  } catch (const host::HostError& e) {
    EXPECT_EQ(e.ExitCode(), 4);
  }
  EXPECT_EQ(boxes, 3);
  EXPECT_EQ(last, "Usuário ou senha inválidos (ORA-01017). Três tentativas sem sucesso; o programa será encerrado.");
}

TEST_F(HostGraphical, AMissingDatabaseIsShownBeforeAnyLogin) {
  options_.db = (dir_ / "nao-existe.db").string();
  std::string boxText;
  Clerk clerk({[&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr) << "no login before the database is checked";
    boxText = box->text().toStdString();
    box->buttons().front()->click();
  }});
  try {
    host::StartGraphical(options_, "");
    ADD_FAILURE() << "the start went on";
  } catch (const host::HostError& e) {
    EXPECT_EQ(e.ExitCode(), 3);
  }
  EXPECT_EQ(boxText, "Não foi possível abrir o banco de dados " + options_.db + ": o arquivo não existe.");
}

TEST_F(HostGraphical, TheMenuListsTheExportsFoundAndOpensThemModalInTheCompany) {
  options_.pluginDir = TALVO_TEST_PLUGIN_DIR;
  options_.plugins = {"telasdeteste"};
  Clerk clerk({});
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  QMenu* menu = host->window->ModulesMenu();
  std::vector<std::string> entries;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) entries.push_back(a->text().toStdString());
  // The screens' titles; which library and export stays in the tooltip.
  EXPECT_EQ(entries, (std::vector<std::string>{"Faturamento", "Digitação de pedidos", "&Sair"}));
  EXPECT_EQ(menu->actions()[0]->toolTip().toStdString(), "telasdeteste: executa_faturamento");
  EXPECT_EQ(menu->actions()[1]->toolTip().toStdString(), "telasdeteste: Ex_F_DigitacaoPedido");
  EXPECT_EQ(host->window->CentralText(), "Escolha uma tela no menu Módulos.");

  // The picture: the window with the menu pulled down, as the screen shows it.
  host->window->activateWindow();
  Settle();
  host->window->menuBar()->setActiveAction(menu->menuAction());
  Settle();
  const QRect frame = host->window->frameGeometry();
  QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  EXPECT_TRUE(shot.save(QString::fromStdString(ShotPath("host-menu-modulos"))));
  menu->hide();

  // Whatever changed the session meanwhile, the screen opens in the company chosen.
  host->session->Connection().SetPackageState("EMPRESA", db::Value(7));
  menu->actions()[0]->trigger();
  auto diagnostic = reinterpret_cast<const char* (*)(const char*)>(host->plugins[0]->Find("TalvoDiagnostico"));
  ASSERT_NE(diagnostic, nullptr);
  EXPECT_EQ(std::string(diagnostic("")), "executa_faturamento modal=1 empresa=1\n");
}

TEST_F(HostGraphical, ThePrintMenuListsThePrintExportsAndPreviewsWhatTheLayoutPrinted) {
  options_.pluginDir = TALVO_TEST_PLUGIN_DIR;
  options_.plugins = {"impressoesdeteste"};
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  QMenu* menu = host->window->PrintMenu();
  ASSERT_NE(menu, nullptr);
  // One submenu per kind, with the exports the library has, in the plug-ins' order.
  std::vector<std::string> entries;
  std::map<std::string, QAction*> byName;
  for (QAction* kind : menu->actions()) {
    if (!kind->menu()) continue;
    entries.push_back(kind->text().toStdString());
    for (QAction* a : kind->menu()->actions()) {
      entries.push_back("  " + a->text().toStdString());
      byName[a->toolTip().toStdString()] = a;
    }
  }
  // Each export under its firm and document; its name in the tooltip.
  EXPECT_EQ(entries, (std::vector<std::string>{"Notas fiscais de saída", "  Kalumbo - Nota fiscal de saída",
                                               "  Vessaro - Nota fiscal de saída", "Duplicatas",
                                               "  Ostreva - Duplicata", "Boletos por banco",
                                               "  Bradesco - Boletos do banco"}));
  EXPECT_EQ(byName.count("ex_impressao_nota_saida_vessaro (impressoesdeteste)"), 1u);

  // The picture: the menu pulled down with its first kind open.
  host->window->activateWindow();
  Settle();
  host->window->menuBar()->setActiveAction(menu->menuAction());
  Settle();
  QMenu* invoices = menu->actions().front()->menu();
  menu->setActiveAction(menu->actions().front());
  invoices->popup(menu->mapToGlobal(menu->actionGeometry(menu->actions().front()).topRight()));
  Settle();
  const QRect frame = host->window->frameGeometry();
  QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  EXPECT_TRUE(shot.save(QString::fromStdString(ShotPath("host-menu-imprimir"))));
  invoices->hide();
  menu->hide();

  // Vessaro on the first two invoices of the list: the layout's page in the preview.
  int rows = 0;
  std::string pageLabel;
  {
    Clerk clerk({
        [&](QWidget* w) {
          ASSERT_EQ(w->objectName(), "TalvoNotas");
          auto* table = w->findChild<QTableWidget*>("notas");
          ASSERT_NE(table, nullptr);
          rows = table->rowCount();
          for (int r = 0; r < 2 && r < rows; ++r)
            table->selectionModel()->select(table->model()->index(r, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
          Settle();
          EXPECT_TRUE(ui::GrabToPng(w, ShotPath("host-imprimir-notas")));
          static_cast<QDialog*>(w)->accept();
        },
        [&](QWidget* w) {
          EXPECT_EQ(w->objectName(), "TalvoVisualizacao");
          Settle();
          EXPECT_TRUE(ui::GrabToPng(w, ShotPath("host-visualizacao-impressao")));
          static_cast<QDialog*>(w)->reject();
        },
    });
    byName.at("ex_impressao_nota_saida_vessaro (impressoesdeteste)")->trigger();
    EXPECT_EQ(clerk.Done(), 2u);
  }
  EXPECT_GT(rows, 2) << "the company's invoices are listed";

  // An export whose layout is not there: its message, and the host goes on.
  std::string shown;
  {
    Clerk clerk({
        [&](QWidget* w) {
          auto* table = w->findChild<QTableWidget*>("notas");
          ASSERT_NE(table, nullptr);
          table->selectRow(0);
          static_cast<QDialog*>(w)->accept();
        },
        [&](QWidget* w) {
          auto* box = qobject_cast<QMessageBox*>(w);
          ASSERT_NE(box, nullptr) << w->objectName().toStdString();
          shown = box->text().toStdString();
          box->buttons().front()->click();
        },
    });
    byName.at("ex_impressao_nota_saida_kalumbo (impressoesdeteste)")->trigger();
    EXPECT_EQ(clerk.Done(), 2u);
  }
  EXPECT_EQ(shown,
            "impressoesdeteste: ex_impressao_nota_saida_kalumbo: A impressão ImprimeNotaSaidaKalumbo ainda não está "
            "disponível nesta versão do sistema.");
  EXPECT_TRUE(host->window->isVisible());
}

// The stand-in customer-return screen: the company's returns, several at once
// with the current one first, the rural property of the print; the Vessaro
// form in the preview, closed unprinted, writes nothing back.
TEST_F(HostGraphical, TheReturnScreenListsTheCompanysReturnsAndPreviewsTheForm) {
  options_.plugins = {"billingpatch"};
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  QAction* vessaro = PrintEntry(*host->window, "ex_impressao_nota_devolucao_vessaro (billingpatch)");
  ASSERT_NE(vessaro, nullptr);
  int rows = 0;
  std::string page;
  {
    Clerk clerk({
        [&](QWidget* w) {
          ASSERT_EQ(w->objectName(), "TalvoDevolucoes");
          auto* table = w->findChild<QTableWidget*>("devolucoes");
          ASSERT_NE(table, nullptr);
          rows = table->rowCount();
          // The Vessaro form's two demo returns: 5, and 1 to the rural property (current).
          const auto linha = [&](const char* id) {
            for (int r = 0; r < table->rowCount(); ++r)
              if (table->item(r, 0)->text() == id) return r;
            return -1;
          };
          const int cinco = linha("5"), um = linha("1");
          ASSERT_TRUE(cinco >= 0 && um >= 0);
          table->setCurrentCell(um, 0);
          table->selectionModel()->select(table->model()->index(um, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
          table->selectionModel()->select(table->model()->index(cinco, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
          auto* property = w->findChild<QComboBox*>("propriedade");
          ASSERT_NE(property, nullptr);
          EXPECT_GE(property->count(), 3);
          Settle();
          EXPECT_TRUE(ui::GrabToPng(w, ShotPath("TF_Devolucao_Nota_Saida")));
          static_cast<QDialog*>(w)->accept();
        },
        // The printer's set-up the form asks after opening its job.
        [&](QWidget* w) {
          EXPECT_NE(w->objectName(), "TalvoVisualizacao");
          static_cast<QDialog*>(w)->accept();
        },
        [&](QWidget* w) {
          EXPECT_EQ(w->objectName(), "TalvoVisualizacao");
          Settle();
          EXPECT_TRUE(ui::GrabToPng(w, ShotPath("nota-devolucao-vessaro")));
          static_cast<QDialog*>(w)->reject();
        },
    });
    vessaro->trigger();
    EXPECT_EQ(clerk.Done(), 3u);
  }
  EXPECT_EQ(rows, 3) << "the returns of company 1 (the Ostrelia form's long return among them)";
  EXPECT_EQ(host->session->Connection()
                .QueryValue("SELECT COUNT(*) FROM TALVO_VEN.DEVOLUCAO_CLIENTE WHERE SITUACAO = 'I'")
                .AsInteger(),
            0);
}

// The print menu's stand-alone invoices: every plant's invoices typed by hand
// to choose from; the demo's Vessaro invoice on its form in the preview, which
// writes nothing back.
TEST_F(HostGraphical, ThePrintMenuPreviewsTheDemoStandAloneInvoiceOnTheVessaroForm) {
  options_.plugins = {"billingpatch"};
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  QAction* vessaro = PrintEntry(*host->window, "ex_impressao_nota_avulsa_vessaro (billingpatch)");
  ASSERT_NE(vessaro, nullptr);
  std::vector<std::string> listed;
  {
    Clerk clerk({
        [&](QWidget* w) {
          ASSERT_EQ(w->objectName(), "TalvoNotas");
          auto* table = w->findChild<QTableWidget*>("notas");
          ASSERT_NE(table, nullptr);
          for (int r = 0; r < table->rowCount(); ++r) listed.push_back(table->item(r, 0)->text().toStdString());
          for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, 0)->text() == "870001") {
              table->setCurrentCell(r, 0);
              table->selectRow(r);
            }
          Settle();
          EXPECT_TRUE(ui::GrabToPng(w, ShotPath("TF_Nota_Avulsa")));
          static_cast<QDialog*>(w)->accept();
        },
        [&](QWidget* w) {
          EXPECT_NE(w->objectName(), "TalvoVisualizacao");
          static_cast<QDialog*>(w)->accept();
        },
        [&](QWidget* w) {
          EXPECT_EQ(w->objectName(), "TalvoVisualizacao");
          Settle();
          EXPECT_TRUE(ui::GrabToPng(w, ShotPath("nota-avulsa-vessaro")));
          static_cast<QDialog*>(w)->reject();
        },
    });
    vessaro->trigger();
    EXPECT_EQ(clerk.Done(), 3u);
  }
  for (const char* key : {"870001", "870002", "870003", "870004", "870005", "870006"})
    EXPECT_NE(std::find(listed.begin(), listed.end(), key), listed.end()) << key;
  EXPECT_EQ(host->session->Connection()
                .QueryValue("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 870001")
                .AsString(),
            "G");
}

// A stand-alone invoice to a member's farm: the screen offers the rural
// properties of the chosen invoice's client, and the Bralmira form prints the
// chosen property's address and registration in the client's place.
TEST_F(HostGraphical, TheStandAloneInvoiceScreenPrintsToTheClientsRuralPropertyChosen) {
  options_.plugins = {"billingpatch"};
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  QAction* bralmira = PrintEntry(*host->window, "ex_impressao_nota_avulsa_bralmira (billingpatch)");
  ASSERT_NE(bralmira, nullptr);
  std::vector<std::string> offered;
  std::string page;
  auto answer = [&](QWidget* w) {
    if (w->objectName() != "TalvoVisualizacao") return static_cast<QDialog*>(w)->accept();
    page = print::TextoGolden(static_cast<print::JanelaPreview*>(w)->TrabalhoMostrado());
    Settle();
    EXPECT_TRUE(ui::GrabToPng(w, ShotPath("nota-avulsa-bralmira-propriedade")));
    static_cast<QDialog*>(w)->reject();
  };
  {
    Clerk clerk({
        [&](QWidget* w) {
          ASSERT_EQ(w->objectName(), "TalvoNotas");
          auto* table = w->findChild<QTableWidget*>("notas");
          auto* property = w->findChild<QComboBox*>("propriedade");
          ASSERT_NE(table, nullptr);
          ASSERT_NE(property, nullptr);
          for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, 0)->text() == "870012") {
              table->setCurrentCell(r, 0);
              table->selectRow(r);
            }
          for (int i = 0; i < property->count(); ++i) offered.push_back(property->itemText(i).toStdString());
          property->setCurrentIndex(property->findText("Fazenda Santa Clara - Ribas do Rio Pardo"));
          Settle();
          EXPECT_TRUE(ui::GrabToPng(w, ShotPath("TF_Nota_Avulsa_propriedade")));
          static_cast<QDialog*>(w)->accept();
        },
        answer, answer, answer,
    });
    bralmira->trigger();
    for (int i = 0; i < 200 && page.empty(); ++i) Settle();
  }
  EXPECT_EQ(offered, (std::vector<std::string>{"(nenhuma)", "Fazenda Santa Clara - Ribas do Rio Pardo"}));
  ASSERT_FALSE(page.empty()) << "the form was not previewed";
  for (const char* dado : {"Rodovia MS-040 km 18", "283456789"})
    EXPECT_NE(page.find(dado), std::string::npos) << dado << "\n" << page;
}

// The stand-in certificate screen: the company's invoiced orders, several at
// once; the Vessaro certificate in the preview, on its long page.
TEST_F(HostGraphical, TheCertificateScreenListsTheInvoicedOrdersAndPreviewsTheCertificate) {
  options_.plugins = {"orderpatch"};
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  QAction* vessaro = PrintEntry(*host->window, "ex_impressao_certificado_sanitario_vessaro (orderpatch)");
  ASSERT_NE(vessaro, nullptr);
  int rows = 0;
  std::string first;
  {
    Clerk clerk({
        [&](QWidget* w) {
          ASSERT_EQ(w->objectName(), "TalvoCertificadoInspecao");
          auto* table = w->findChild<QTableWidget*>("pedidos");
          ASSERT_NE(table, nullptr);
          rows = table->rowCount();
          ASSERT_GT(rows, 0);
          table->selectRow(0);
          Settle();
          EXPECT_TRUE(ui::GrabToPng(w, ShotPath("host-certificado-pedidos")));
          static_cast<QDialog*>(w)->accept();
        },
        [&](QWidget* w) {
          EXPECT_EQ(w->objectName(), "TalvoVisualizacao");
          Settle();
          EXPECT_TRUE(ui::GrabToPng(w, ShotPath("host-certificado-pedido-vessaro")));
          static_cast<QDialog*>(w)->reject();
        },
    });
    vessaro->trigger();
    EXPECT_EQ(clerk.Done(), 2u);
  }
  EXPECT_GT(rows, 0) << "the demo's invoiced orders of company 1";
}

// A billingpatch form as a clerk prints it: "Imprimir", the firm's form, the
// demo document of its company in the list (invoices or returns), the
// screen's print dialog and the printer's set-up answered (the set-up with
// "Visualizar antes de imprimir" ticked), and the pages in the preview;
// closed unprinted, the document stays as it was.
struct DocumentoDoMenu {
  int empresa;
  const char *exportacao, *chave;
  bool devolucao;
};

static void PreviewsDocumentFromTheMenu(host::Options options, const DocumentoDoMenu& c) {
  SCOPED_TRACE(c.exportacao);
  options.plugins = {"billingpatch"};
  options.company = c.empresa;
  auto host = host::StartGraphical(options, kPassword);
  ASSERT_NE(host, nullptr);
  QAction* forma = PrintEntry(*host->window, std::string(c.exportacao) + " (billingpatch)");
  ASSERT_NE(forma, nullptr);
  bool achou = false, previa = false;
  std::vector<std::string> mensagens;
  auto situacaoAtual = [&] {
    return host->session->Connection()
        .QueryValue(c.devolucao ? "SELECT SITUACAO FROM TALVO_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = :k"
                                : "SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                    {{"k", db::Value(std::string(c.chave))}})
        .AsString();
  };
  const std::string antes = situacaoAtual();
  auto responde = [&](QWidget* w) {
    if (auto* m = qobject_cast<QMessageBox*>(w)) {
      mensagens.push_back(m->text().toStdString());
      return static_cast<void>(m->accept());
    }
    if (w->objectName() == "TalvoVisualizacao") {
      previa = true;
      Settle();
      EXPECT_TRUE(ui::GrabToPng(w, ShotPath(std::string("host-menu-") + c.exportacao)));
      return static_cast<void>(static_cast<QDialog*>(w)->reject());
    }
    // billingpatch's certificates: the certificate and guide dialog, as the ERP shows it, previews
    // its export, then "Sair".
    if (w->objectName() == "F_Rel_Nota_Avulsa_Certificado_Inspecao") {
      auto* f = dynamic_cast<ui::Form*>(w);
      ui::SpeedButton* b = f ? f->Find<ui::SpeedButton>(previa ? "B_Sair" : "B_Visualiza") : nullptr;
      if (b) QTimer::singleShot(0, b, [b] { b->Click(); });
      return;
    }
    if (auto* setup = dynamic_cast<print::DialogoSetup*>(w)) setup->findChild<QCheckBox*>()->setChecked(true);
    static_cast<QDialog*>(w)->accept();
  };
  {
    Clerk clerk({[&](QWidget* w) {
                   ASSERT_EQ(w->objectName(), c.devolucao ? "TalvoDevolucoes" : "TalvoNotas");
                   auto* table = w->findChild<QTableWidget*>(c.devolucao ? "devolucoes" : "notas");
                   ASSERT_NE(table, nullptr);
                   for (int r = 0; r < table->rowCount(); ++r)
                     if (table->item(r, 0)->text() == c.chave) {
                       achou = true;
                       table->setCurrentCell(r, 0);
                       table->selectRow(r);
                     }
                   static_cast<QDialog*>(w)->accept();
                 },
                 responde, responde, responde, responde, responde});
    forma->trigger();
    EXPECT_GE(clerk.Done(), 2u);
  }
  EXPECT_TRUE(achou) << "the company's list holds the demo document";
  EXPECT_TRUE(previa) << "the pages reached the preview";
  EXPECT_EQ(mensagens, std::vector<std::string>{});
  EXPECT_EQ(situacaoAtual(), antes) << "closed unprinted, nothing is written";
}

// A stand-alone invoice printed from the menu as a clerk does: the invoice chosen in the list, the
// screen's print dialog answered with a file, the preview's "Imprimir": the page goes out and the
// invoice is marked printed under its number; closing the preview again prints nothing more.
TEST_F(HostGraphical, AStandAloneInvoicePrintedFromThePreviewIsMarkedPrinted) {
  options_.plugins = {"billingpatch"};
  options_.company = 73;
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  QAction* kalumbo = PrintEntry(*host->window, "ex_impressao_nota_avulsa_kalumbo (billingpatch)");
  ASSERT_NE(kalumbo, nullptr);
  const std::string pdf = (std::filesystem::temp_directory_path() /
                           ("talvo-kalumbo-" + std::to_string(::getpid()) + ".pdf")).string();
  std::filesystem::remove(pdf);
  bool previa = false;
  auto responde = [&](QWidget* w) {
    if (auto* d = qobject_cast<QPrintDialog*>(w)) {
      // The dialog's own "output file" field, as the clerk types it (accept copies it to the printer).
      for (QLineEdit* e : d->findChildren<QLineEdit*>())
        if (e->text().endsWith(".pdf")) e->setText(QString::fromStdString(pdf));
      return static_cast<void>(d->accept());
    }
    if (w->objectName() == "TalvoVisualizacao") {
      previa = true;
      for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == "&Imprimir") b->click();
      return static_cast<void>(static_cast<QDialog*>(w)->accept());
    }
    static_cast<QDialog*>(w)->accept();
  };
  {
    Clerk clerk({[&](QWidget* w) {
                   ASSERT_EQ(w->objectName(), "TalvoNotas");
                   auto* table = w->findChild<QTableWidget*>("notas");
                   ASSERT_NE(table, nullptr);
                   for (int r = 0; r < table->rowCount(); ++r)
                     if (table->item(r, 0)->text() == "871103") {
                       table->setCurrentCell(r, 0);
                       table->selectRow(r);
                     }
                   static_cast<QDialog*>(w)->accept();
                 },
                 responde, responde, responde});
    kalumbo->trigger();
    EXPECT_GE(clerk.Done(), 3u);
  }
  EXPECT_TRUE(previa);
  EXPECT_TRUE(std::filesystem::exists(pdf)) << "the page went to the file the dialog chose";
  std::filesystem::remove(pdf);
  EXPECT_EQ(host->session->Connection()
                .QueryValue("SELECT SITUACAO || '|' || NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 871103")
                .AsString(),
            "I|73003");
}

// billingpatch's certificates and guides from the menu: the company's invoice chosen in the list,
// the certificate and guide dialog shown, its "Visualiza" printing on the dialog's job into the
// preview.
TEST_F(HostGraphical, TheKalumboFamilyOfTheCertificateDialogPrintsTheChosenInvoiceFromTheMenu) {
  for (const DocumentoDoMenu& c : std::initializer_list<DocumentoDoMenu>{
           {1, "ex_impressao_certificado_sanitario_kalumbo", "874340", false},
           {1, "ex_impressao_guia_transito_kalumbo", "874346", false}})
    PreviewsDocumentFromTheMenu(options_, c);
}

// The stand-alone invoice forms over several pages.
TEST_F(HostGraphical, TheStandAloneFormsOverSeveralPagesPrintFromTheMenuIntoThePreview) {
  for (const DocumentoDoMenu& c : std::initializer_list<DocumentoDoMenu>{
           {4, "ex_impressao_nota_avulsa_bralmira", "870011", false},
           {1, "ex_impressao_nota_avulsa_ostrelia", "870013", false},
           {7, "ex_impressao_nota_avulsa_abrenta", "870101", false},
           {8, "ex_impressao_nota_avulsa_calvestra", "870104", false},
           {11, "ex_impressao_nota_avulsa_pastrilo", "870151", false},
           {60, "ex_impressao_nota_avulsa_ostreva", "870154", false}})
    PreviewsDocumentFromTheMenu(options_, c);
}

// A certificate or guide of orderpatch as a clerk prints it: "Imprimir", the
// form, the load list chosen on the certificate screen with its orders
// marked, and the pages in the preview.
static void PreviewsLoadListFromTheMenu(host::GraphicalHost& host, const std::string& exportacao, const std::string& romaneio) {
  SCOPED_TRACE(exportacao);
  QAction* forma = PrintEntry(*host.window, exportacao + " (orderpatch)");
  ASSERT_NE(forma, nullptr);
  bool achou = false, previa = false;
  Clerk clerk({
      [&](QWidget* w) {
        ASSERT_EQ(w->objectName(), "TalvoCertificadoInspecao");
        auto* romaneios = w->findChild<QTableWidget*>("romaneios");
        ASSERT_NE(romaneios, nullptr);
        for (int r = 0; r < romaneios->rowCount(); ++r)
          if (romaneios->item(r, 0)->text().toStdString() == romaneio) {
            achou = true;
            romaneios->setCurrentCell(r, 0);
          }
        Settle();
        static_cast<QDialog*>(w)->accept();
      },
      [&](QWidget* w) {
        EXPECT_EQ(w->objectName(), "TalvoVisualizacao");
        previa = true;
        Settle();
        EXPECT_TRUE(ui::GrabToPng(w, ShotPath("host-menu-" + exportacao)));
        static_cast<QDialog*>(w)->reject();
      },
  });
  forma->trigger();
  EXPECT_EQ(clerk.Done(), 2u);
  EXPECT_TRUE(achou) << "load list " << romaneio << " is listed";
  EXPECT_TRUE(previa);
}

// The memo-line certificates and guides print load list 32 of company 1.
TEST_F(HostGraphical, TheMemoLineCertificatesPrintTheChosenLoadListFromTheMenu) {
  options_.plugins = {"orderpatch"};
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  for (const char* exportacao : {"ex_impressao_certificado_sanitario_abrenta", "ex_impressao_guia_transito_lusterna"})
    PreviewsLoadListFromTheMenu(*host, exportacao, "32");
}

// The last firms' stand-alone and return forms.
TEST_F(HostGraphical, TheLastFirmsStandAloneAndReturnFormsPrintFromTheMenuIntoThePreview) {
  for (const DocumentoDoMenu& c : std::initializer_list<DocumentoDoMenu>{
           {71, "ex_impressao_nota_avulsa_marvosa", "871001", false},
           {72, "ex_impressao_nota_avulsa_tronvale", "871004", false},
           {73, "ex_impressao_nota_avulsa_zapella", "871101", false},
           {1, "ex_impressao_nota_devolucao_ostrelia", "872001", true},
           {2, "ex_impressao_nota_devolucao_vessaro_talpeda", "872002", true},
           {2, "ex_impressao_nota_devolucao_vessaro_morvilo", "872003", true},
           {71, "ex_impressao_nota_devolucao_marvosa", "872101", true},
           {72, "ex_impressao_nota_devolucao_tronvale", "872111", true},
           {11, "ex_impressao_nota_devolucao_pastrilo", "872401", true}})
    PreviewsDocumentFromTheMenu(options_, c);
}

// The Kalumbo, KalumboNorte and Dranvik transit guides print load list 2350 of company 1.
TEST_F(HostGraphical, TheKalumboAndDranvikGuidesPrintTheChosenLoadListFromTheMenu) {
  options_.plugins = {"orderpatch"};
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  for (const char* exportacao : {"ex_impressao_guia_transito_kalumbo", "ex_impressao_guia_transito_kalumbonorte",
                                 "ex_impressao_guia_transito_dranvikbeef"})
    PreviewsLoadListFromTheMenu(*host, exportacao, "2350");
}

// With both libraries loaded, a layout each exports is offered twice: each entry names its library,
// so no submenu holds two entries of one text.
TEST_F(HostGraphical, APrintLayoutBothLibrariesExportNamesItsLibraryInTheMenu) {
  options_.plugins = {"billingpatch", "orderpatch"};
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  std::string repetidas;
  for (QAction* kind : host->window->PrintMenu()->actions()) {
    if (!kind->menu()) continue;
    std::map<std::string, int> textos;
    for (QAction* a : kind->menu()->actions())
      if (++textos[a->text().toStdString()] == 2) repetidas += kind->text().toStdString() + " → " + a->text().toStdString() + "\n";
  }
  EXPECT_EQ(repetidas, "");
  QAction* orderpatch = PrintEntry(*host->window, "ex_impressao_certificado_sanitario_vessaro (orderpatch)");
  QAction* billingpatch = PrintEntry(*host->window, "ex_impressao_certificado_sanitario_vessaro (billingpatch)");
  ASSERT_NE(orderpatch, nullptr);
  ASSERT_NE(billingpatch, nullptr);
  EXPECT_EQ(orderpatch->text().toStdString(), "Vessaro - Certificado sanitário (Pedidos)");
  EXPECT_EQ(billingpatch->text().toStdString(), "Vessaro - Certificado sanitário (Faturamento)");
}
