// A clerk in talvo-host on the demo database opens a supplier the way the desk does:
// "Cadastro de entidades" from the Modules menu, the registry list, the entity opened,
// its "Fornecedor" role; the supplier form shows its tabs, a PIX key is typed and
// saved, and the form opened again shows it kept. Runs on a virtual X display (Xvfb)
// with the real billing plug-in; the review pictures go to the review folder, or to
// docs/screens with TALVO_UPDATE_SCREENS=1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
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

namespace {

// Used twice in each test: the demo copy is made with it and StartGraphical then logs on with it,
// so both calls have to take the same constant.
constexpr const char* kPassword = "Senha-Do-Fornecedor-7c31";
constexpr const char* kRolePassword = "ROLE8F0RN3";

using Display = host_test::VirtualDisplay;

using host_test::ShotPath;

// Default argument `at` is evaluated where Until is called, so WaitFor receives the place of the
// waiting step and not of this wrapper. A call that gives no time passes 5000 ms.
bool Until(const std::function<bool()>& cond, int ms = 5000,
           const std::source_location at = std::source_location::current()) {
  return host_test::WaitFor(cond, ms, at);
}

// Answers the modal windows as they come up: the screens one step each, in order (a step
// may open the next screen, answered from inside its loop); the message boxes, whenever
// they come, are read, kept and answered with their first button.
class Clerk : public QObject {
public:
  using Step = std::function<void(QWidget*)>;
  // The event filter goes on the application, so the Clerk has to exist before the action that
  // opens the first window: a Show that happens earlier is not counted and that window is never
  // answered.
  explicit Clerk(std::vector<Step> steps) : steps_(std::move(steps)) {
    qApp->installEventFilter(this);
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
  }
  ~Clerk() override { qApp->removeEventFilter(this); }
  // Counts the steps handed out, not the ones finished: next_ moves on before its step runs.
  size_t Done() const { return next_; }
  const std::vector<std::string>& Messages() const { return messages_; }

protected:
  // Counts how often each top-level window is shown. The filter only watches: returning false lets
  // the event go on to its receiver.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
      ++shown_[static_cast<QWidget*>(o)];
    return false;
  }

private:
  // Looks at the active modal window every 20 ms and answers each showing once. A window shown for
  // the first time has shown 1 and answered 0, so it is taken and answered becomes 1; later polls
  // see 1 >= 1 and leave it alone. Shown again, or a new window at the same address, it has 2
  // against 1 and is taken again. A plain "already seen" set would miss the second opening of the
  // supplier form.
  void Poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible() || answered_[w] >= shown_[w]) return;
    answered_[w] = shown_[w];
    // The answer runs later from the event loop, when the window may already be gone; the QPointer
    // then reads null and nothing is touched.
    QPointer<QWidget> janela(w);
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      messages_.push_back(box->text().toStdString());
      // Clicked from a fresh event and not from inside Poll, so the poll has returned before the
      // box closes. Boxes use up no step, so they may come between two screens without shifting
      // the order.
      QTimer::singleShot(0, this, [janela] {
        if (auto* b = qobject_cast<QMessageBox*>(janela.data())) b->buttons().front()->click();
      });
      return;
    }
    // More screens than steps is a failure; a form is cancelled as well, so that its modal loop
    // ends and the test can go on to its checks.
    if (next_ >= steps_.size()) {
      ADD_FAILURE() << "unexpected window " << w->objectName().toStdString();
      if (auto* f = dynamic_cast<ui::Form*>(w)) f->SetModalResult(ui::mrCancel);
      return;
    }
    // next_ advances before the step runs because a step may open the next screen: while step 0 is
    // still waiting in its click, Poll must already hand out step 1. The zero-delay shot matters
    // for the same reason: Qt does not fire a timer again while its own timeout is still being
    // handled, so a step run directly here would stop the polling for the nested window.
    Step step = steps_[next_++];
    QTimer::singleShot(0, this, [step, janela] {
      if (janela) step(janela);
    });
  }
  std::vector<Step> steps_;
  size_t next_ = 0;
  std::map<QWidget*, int> shown_, answered_;
  std::vector<std::string> messages_;
  QTimer timer_;
};

// Gives the window as a form only when it is one and bears the expected name; otherwise the
// mismatch is recorded as a failure and null comes back, which the steps test before they touch a
// control.
ui::Form* Tela(QWidget* w, const char* nome) {
  auto* f = dynamic_cast<ui::Form*>(w);
  EXPECT_NE(f, nullptr) << w->objectName().toStdString();
  if (f) {
    EXPECT_EQ(f->Name(), nome);
  }
  return f && f->Name() == nome ? f : nullptr;
}

class HostFornecedor : public ::testing::Test {
protected:
  // Builds a private database per process: the pid in the folder name keeps parallel runs apart,
  // and remove_all clears what a former process with the same pid left. When the display is not
  // usable the test is skipped before dir_ is set, and TearDown then removes an empty path, which
  // does nothing.
  void SetUp() override {
    if (!Display::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-fornecedor-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
    // Set before the test body starts the host, with the same role password the demo copy was made
    // with.
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    options_.db = db_;
    options_.pluginDir = TALVO_BIN_DIR;
  }
  // The host is a local of each test body, so it is destroyed before its database folder is
  // removed here.
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::string db_;
  host::Options options_;
};

// The entity of the list opened on its supplier role.
void AbrePapelFornecedor(ui::Form* d) {
  // The role is chosen by its label and not by a fixed position, so reordering the group does not
  // break the test. With "Fornecedor" as the third item, the iterator difference gives index 2.
  auto* papeis = d->Find<ui::RadioGroup>("rgTipos");
  ASSERT_NE(papeis, nullptr);
  const auto& itens = papeis->Items();
  const auto fornecedor = std::find(itens.begin(), itens.end(), "Fornecedor");
  ASSERT_NE(fornecedor, itens.end()) << "the supplier role among the roles";
  papeis->SetItemIndex(static_cast<int>(fornecedor - itens.begin()));
  d->Find<ui::Button>("bbEditTipoEntidade")->Click();
}

}  // namespace

TEST_F(HostFornecedor, ADemoSuppliersPixKeyTypedOnItsRoleFormIsSavedAndShownAgain) {
  // Four windows nest or follow each other inside one menu action: list, entity, supplier form,
  // supplier form again. The steps only collect values into the locals below; most comparisons
  // wait until the windows have closed.
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  QAction* cadastro = nullptr;
  for (QAction* a : host->window->ModulesMenu()->actions())
    if (a->text() == "Cadastro de entidades") cadastro = a;
  ASSERT_NE(cadastro, nullptr) << "the registry is in the menu";

  std::string vendedor, chave, forma;
  std::pair<int, int> materiais;
  std::string contaGeral;
  // Starts at -1 so that a form that never came up is not mistaken for an empty grid, which counts
  // 0.
  int contasCategoria = -1;
  std::pair<bool, bool> painel;
  {
    Clerk clerk({
        // The registry list: the demo supplier Embalaplast found by its name and opened.
        [&](QWidget* w) {
          ui::Form* lista = Tela(w, "F_Entidade2");
          if (!lista) return;
          Until([&] { return lista->isActiveWindow(); });
          lista->Find<ui::Edit>("Word_Search")->SetText("Embalagens");
          lista->Find<ui::Button>("B_Pesquisa")->Click();
          auto* grade = lista->Find<ui::DBGrid>("ListaEntidades");
          db::DataSet* q = grade && grade->DataSource() ? grade->DataSource()->GetDataSet() : nullptr;
          // Locate also moves the data set to entity 11, the record B_Altera is then meant to
          // open. The search text alone could leave another row current.
          if (!q || !q->Locate("ID_ENTIDADE", db::Value(11))) {
            ADD_FAILURE() << "supplier 11 not listed";
          } else {
            lista->Find<ui::SpeedButton>("B_Altera")->Click();
          }
          // Reached when the entity window is done with, or at once when the supplier was not
          // listed. Either way the list must close, or the menu action would not come back.
          lista->Close();
        },
        // The entity: its supplier role, opened twice (the second time to see what was kept).
        [&](QWidget* w) {
          ui::Form* d = Tela(w, "F_Entidade2_Detalhe");
          if (!d) return;
          Until([&] { return d->isActiveWindow(); });
          // The first call is answered by the third step, which saves, and the second call by the
          // fourth, which reads. Both happen before the entity window closes.
          AbrePapelFornecedor(d);
          AbrePapelFornecedor(d);
          d->Close();
        },
        // The supplier form: every tab pictured, then the PIX key typed and saved.
        [&](QWidget* w) {
          ui::Form* f = Tela(w, "F_Entidade2_Fornecedor");
          if (!f) return;
          Until([&] { return f->isActiveWindow(); });
          auto* paginas = f->Find<ui::PageControl>("PageControl1");
          for (const char* aba : {"tsInformacoes", "tbsRecebimento", "TabFiscal", "tsDesenpenho", "tsFornecimento",
                                  "tsContabilidade", "tsHistBloqueio", "tsOcorrencia", "TabSheet1"}) {
            paginas->SetActivePage(f->Find<ui::TabSheet>(aba));
            // Lets the page change be worked off before the picture is taken; the tab's name ends
            // the picture's name, as in "host-fornecedor-TabFiscal".
            host_test::Settle();
            EXPECT_TRUE(ui::GrabToPng(f, ShotPath(std::string("host-fornecedor-") + aba)));
          }
          // What Embalaplast supplies: boxes and films, the two boxes under the first line.
          auto linhas = [f](const char* grade) {
            auto* g = f->Find<ui::GridView>(grade);
            db::DataSet* q = g && g->DataSource() ? g->DataSource()->GetDataSet() : nullptr;
            return q ? q->RecordCount() : -1;
          };
          materiais = {linhas("dbgGrupoFornecedor"), linhas("DBGrid5")};
          // Its accounts: the general one, one per entry category, the automatic panel shown but locked.
          // As the clerk's click on the tab does (a change the form hears, unlike SetActivePage).
          static_cast<QTabWidget*>(paginas)->setCurrentWidget(f->Find<ui::TabSheet>("tsInformacoes"));
          // QTabWidget signals a change only when the current page really changes. Passing through
          // tsInformacoes first makes the arrival at tsContabilidade a change whatever page was
          // showing.
          static_cast<QTabWidget*>(paginas)->setCurrentWidget(f->Find<ui::TabSheet>("tsContabilidade"));
          host_test::Settle();
          // Same name as the picture from the loop, so this later one, with the accounts filled,
          // takes its place.
          EXPECT_TRUE(ui::GrabToPng(f, ShotPath("host-fornecedor-tsContabilidade")));
          contaGeral = f->Find<ui::DBEdit>("dbeContaContabil")->Text();
          contasCategoria = linhas("dbeContabilidade");
          painel = {f->Find<ui::Panel>("Pnl_ContaAnaliticaAutomatica")->Visible(),
                    f->Find<ui::Edit>("Edt_ContaSintetica")->Enabled()};
          paginas->SetActivePage(f->Find<ui::TabSheet>("tsInformacoes"));
          // Indexes count from 0: item 2 here reads back as "PIX" and is stored as P, and item 1
          // of the key types is stored as 02.
          f->Find<ui::DBRadioGroup>("rgFormaLancamento")->SetItemIndex(2);
          f->Find<ui::DBRadioGroup>("rdgTipoChavePix")->SetItemIndex(1);
          host_test::Settle();
          auto* memo = f->Find<ui::DBMemo>("memChavePix");
          memo->SetText("financeiro@embalaplast.com.br");
          // Setting the text from code does not move the focus, so the exit is run by hand, as
          // when the clerk leaves the field before saving.
          memo->DoExit();
          // No exit button is pressed in this step: the save is what has to end this opening, so
          // that the second one can follow.
          f->Find<ui::SpeedButton>("B_Grava")->Click();
        },
        [&](QWidget* w) {
          ui::Form* f = Tela(w, "F_Entidade2_Fornecedor");
          if (!f) return;
          Until([&] { return f->isActiveWindow(); });
          vendedor = f->Find<ui::DBEdit>("dbeVendedor")->Text();
          chave = f->Find<ui::DBMemo>("memChavePix")->Text();
          const auto* pagamento = f->Find<ui::DBRadioGroup>("rgFormaLancamento");
          // An index of -1 means no choice; the guard gives an empty text instead of reading
          // before the first item, and the later comparison with "PIX" then fails plainly.
          forma = pagamento->ItemIndex() >= 0 ? pagamento->Items()[pagamento->ItemIndex()] : "";
          EXPECT_TRUE(ui::GrabToPng(f, ShotPath("host-fornecedor-pix-gravado")));
          f->Find<ui::SpeedButton>("B_Sair")->Click();
        },
    });
    // Comes back once the list has closed, so the steps have run by the time Done and the messages
    // are looked at.
    cadastro->trigger();
    EXPECT_EQ(clerk.Done(), 4u) << "the supplier form did not come up twice";
    for (const auto& m : clerk.Messages()) ADD_FAILURE() << "message: " << m;
  }
  EXPECT_TRUE(host->window->isVisible()) << "the host is still up";
  EXPECT_EQ(vendedor, "MARCOS PEREIRA");
  EXPECT_EQ(chave, "financeiro@embalaplast.com.br");
  EXPECT_EQ(forma, "PIX");
  EXPECT_EQ(materiais, std::pair(2, 2)) << "family/group lines, materials of the first";
  EXPECT_EQ(contaGeral, "2.1.1.01.0001");
  EXPECT_EQ(contasCategoria, 1);
  EXPECT_EQ(painel, std::pair(true, false)) << "the automatic account's panel, locked by the general account";
  // The host goes first, so the query below reads what is left in the database file and not
  // something a form still holds.
  host.reset();
  auto c = db::Connection::OpenFile(db_);
  // In SQL a null joined with || makes the whole text null, so this one comparison also proves
  // that the three columns are filled.
  EXPECT_EQ(c->QueryValue("SELECT FORMA_LANCAMENTO || '|' || TIPO_CHAVE || '|' || CHAVE_PIX FROM TALVO_MAT.FORNECEDOR"
                          " WHERE ID_ENTIDADE = 11")
                .AsString(),
            "P|02|financeiro@embalaplast.com.br");
  // Opening the role twice and saving once must leave a single relationship row for the entity,
  // not one for each opening.
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 11").AsInteger(), 1);
}

// A demo rancher on its role form: Funrural withheld, its two signature cards, three documents
// (the CAR integrated) and, pictured page by page; closing asks to save, the clerk says yes.
TEST_F(HostFornecedor, ADemoRanchersRoleFormShowsItsCardsDocumentsAndProcesses) {
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  QAction* cadastro = nullptr;
  for (QAction* a : host->window->ModulesMenu()->actions())
    if (a->text() == "Cadastro de entidades") cadastro = a;
  ASSERT_NE(cadastro, nullptr);
  int cartoes = -1, documentos = -1;
  bool destaca = false;
  {
    // Three steps for three windows; the question asked on leaving is a message box and takes none
    // of them.
    Clerk clerk({
        [&](QWidget* w) {
          ui::Form* lista = Tela(w, "F_Entidade2");
          if (!lista) return;
          Until([&] { return lista->isActiveWindow(); });
          lista->Find<ui::Edit>("Word_Search")->SetText("Aparecido");
          lista->Find<ui::Button>("B_Pesquisa")->Click();
          auto* grade = lista->Find<ui::DBGrid>("ListaEntidades");
          db::DataSet* q = grade && grade->DataSource() ? grade->DataSource()->GetDataSet() : nullptr;
          if (!q || !q->Locate("ID_ENTIDADE", db::Value(16))) {
            ADD_FAILURE() << "rancher 16 not listed";
          } else {
            lista->Find<ui::SpeedButton>("B_Altera")->Click();
          }
          lista->Close();
        },
        [&](QWidget* w) {
          ui::Form* d = Tela(w, "F_Entidade2_Detalhe");
          if (!d) return;
          Until([&] { return d->isActiveWindow(); });
          auto* papeis = d->Find<ui::RadioGroup>("rgTipos");
          const auto& itens = papeis->Items();
          const auto pecuarista = std::find(itens.begin(), itens.end(), "Pecuarista");
          // A failed ASSERT inside a step leaves only that lambda, not the test.
          ASSERT_NE(pecuarista, itens.end());
          papeis->SetItemIndex(static_cast<int>(pecuarista - itens.begin()));
          d->Find<ui::Button>("bbEditTipoEntidade")->Click();
          d->Close();
        },
        [&](QWidget* w) {
          ui::Form* p = Tela(w, "F_Entidade2_Pecuarista");
          if (!p) return;
          Until([&] { return p->isActiveWindow(); });
          destaca = p->Find<ui::DBCheckBox>("cbDestacaFunrural")->Checked();
          auto* paginas = p->Find<ui::PageControl>("PageControl1");
          for (const char* aba : {"tsDados", "tsCartao", "tsDocumentos", "tsProcessos"}) {
            paginas->SetActivePage(p->Find<ui::TabSheet>(aba));
            host_test::Settle();
            EXPECT_TRUE(ui::GrabToPng(p, ShotPath(std::string("host-pecuarista-") + aba)));
          }
          // Same reading as for the supplier, but these grids are found as GridTableView; -1 again
          // stands for a missing grid or source.
          auto dados = [&](const char* grade) {
            auto* g = p->Find<ui::GridTableView>(grade);
            db::DataSet* q = g && g->DataSource() ? g->DataSource()->GetDataSet() : nullptr;
            return q ? q->RecordCount() : -1;
          };
          cartoes = dados("grdCartoes");
          documentos = dados("grdDocumentos");
          // Leaving brings up the question about saving, which the Clerk answers with the box's
          // first button.
          p->Find<ui::SpeedButton>("B_Sair")->Click();
        },
    });
    cadastro->trigger();
    EXPECT_EQ(clerk.Done(), 3u) << "the rancher form did not come up";
    // The save question is tolerated here but not demanded; a message with different text fails
    // the test and is quoted.
    for (const auto& m : clerk.Messages())
      if (m != "Deseja gravar os dados?") ADD_FAILURE() << "message: " << m;
  }
  EXPECT_TRUE(destaca);
  EXPECT_EQ(cartoes, 2);
  EXPECT_EQ(documentos, 3);
  host.reset();
}
