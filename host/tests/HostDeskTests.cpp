// A billing clerk in talvo-host on the demo database, on a virtual X display
// (Xvfb), driving it through the window system as a person does: the menu,
// clicks and double clicks. The issued-invoice list opened from billing comes up
// above it and takes the clicks. Review pictures go to the review folder, or to
// docs/screens with TALVO_UPDATE_SCREENS=1.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <set>

#include "database/demo/DemoBuilder.h"
#include "host/HostWindow.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/VirtualDisplay.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Screenshot.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Da-Mesa-8e42";
constexpr const char* kRolePassword = "ROLE3D5KM8";

using Display = host_test::VirtualDisplay;

// Runs the event loop until the condition holds; after five seconds the test fails at the
// caller's line with what it waited for.
bool WaitFor(const std::function<bool()>& done, const std::source_location at = std::source_location::current()) {
  return host_test::WaitFor(done, 5000, at);
}

std::string ShotPath(const std::string& name) {
  return qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1"
             ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + name + ".png"
             : ui::ReviewShotPath(name);
}

// Answers the modal windows as they come up, one step per window, in order; a step may open
// the next window. A step runs from its own timer event, so a window it opens runs its loop
// while the poll goes on.
class Clerk : public QObject {
public:
  using Step = std::function<void(QWidget*)>;
  explicit Clerk(std::vector<Step> steps) : steps_(std::move(steps)) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
  }
  size_t Done() const { return next_; }

private:
  void Poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || seen_.count(w) || !w->isVisible()) return;
    if (next_ >= steps_.size()) {
      ADD_FAILURE() << "unexpected window " << w->objectName().toStdString();
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
      return;
    }
    seen_.insert(w);
    Step step = steps_[next_++];
    QPointer<QWidget> janela(w);
    QTimer::singleShot(0, this, [step, janela] {
      if (janela) step(janela);
    });
  }
  std::vector<Step> steps_;
  size_t next_ = 0;
  std::set<QWidget*> seen_;
  QTimer timer_;
};

// A click or a double click where a person points: to the window, which drops
// the input of a window a modal one blocks, and hands the rest to the widget
// under the pointer.
void Mouse(QWidget* w, QPoint p, QEvent::Type type, Qt::MouseButtons held) {
  QWindow* win = w->window()->windowHandle();
  const QPoint local = w->mapTo(w->window(), p);
  QMouseEvent e(type, QPointF(local), QPointF(win->mapToGlobal(local)), Qt::LeftButton, held, Qt::NoModifier);
  QCoreApplication::sendEvent(win, &e);
  QApplication::processEvents();
}
void Click(QWidget* w, QPoint p) {
  Mouse(w, p, QEvent::MouseButtonPress, Qt::LeftButton);
  Mouse(w, p, QEvent::MouseButtonRelease, Qt::NoButton);
}
void Click(ui::Control* c) { Click(c->Widget(), c->Widget()->rect().center()); }
void DoubleClick(QWidget* w, QPoint p) {
  Click(w, p);
  Mouse(w, p, QEvent::MouseButtonDblClick, Qt::LeftButton);
  Mouse(w, p, QEvent::MouseButtonRelease, Qt::NoButton);
}
QAction* MenuEntry(host::HostWindow& window, const QString& title) {
  for (QAction* a : window.ModulesMenu()->actions())
    if (a->text() == title) return a;
  return nullptr;
}

class HostDesk : public ::testing::Test {
protected:
  void SetUp() override {
    if (!Display::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-mesa-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "talvo.db").string();
    database::BuildDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    options_.db = db_;
    options_.pluginDir = TALVO_BIN_DIR;
    host_ = host::StartGraphical(options_, kPassword);
    ASSERT_NE(host_, nullptr);
  }
  void TearDown() override {
    host_.reset();
    fs::remove_all(dir_);
  }

  fs::path dir_;
  std::string db_;
  host::Options options_;
  std::unique_ptr<host::GraphicalHost> host_;
};

}  // namespace

// "Faturamento" from the menu, "Localiza", a double click on a billed load list:
// its issued-invoice list comes up above the modal billing screen and takes the
// clerk's clicks; closing it gives billing back.
TEST_F(HostDesk, TheIssuedInvoiceListOpenedFromBillingComesUpAboveItAndTakesTheClicks) {
  QAction* faturamento = MenuEntry(*host_->window, "Faturamento");
  ASSERT_NE(faturamento, nullptr);
  std::string caption;
  int rowBefore = -1, rowAfter = -1;
  bool above = false;
  QPointer<ui::Form> billing;
  Clerk clerk({
      [&](QWidget* w) {
        billing = dynamic_cast<ui::Form*>(w);
        ASSERT_NE(billing, nullptr) << w->objectName().toStdString();
        billing->resize(1180, 720);
        WaitFor([&] { return billing->isActiveWindow(); });
        // Every situation ticked, then "Localiza".
        for (const char* caixa : {"cbPendentes", "cbAptosFaturar", "cbFaturados", "cbAutorizados"})
          if (auto* c = billing->Find<ui::CheckBox>(caixa); c && !c->Checked()) Click(c);
        Click(billing->Find<ui::SpeedButton>("B_Localiza"));
        auto* grid = billing->Find<ui::GridView>("viewRomaneios");
        int row = -1;
        const bool listed = grid && WaitFor([&] {
          grid->Flush();
          // The load list with the most invoices.
          int most = -1;
          for (int r = 0; r < grid->ViewRowCount(); ++r) {
            const int notas = static_cast<int>(grid->RecordOfViewRow(r).Value("NOTAS_FISCAIS").AsInteger());
            if (notas > most) {
              most = notas;
              row = r;
            }
          }
          return row >= 0;
        });
        const QRect cell = listed ? grid->CellRect(row, grid->Column(1)) : QRect();
        if (cell.isEmpty()) {
          ADD_FAILURE() << "no load list listed";
          billing->Close();
          return;
        }
        // Nothing comes up: the list would open behind; close billing after a while.
        QTimer::singleShot(8000, billing, [&] {
          if (billing && billing->isVisible()) billing->Close();
        });
        DoubleClick(grid, cell.center());
      },
      [&](QWidget* w) {
        auto* notas = dynamic_cast<ui::Form*>(w);
        ASSERT_NE(notas, nullptr) << w->objectName().toStdString();
        EXPECT_EQ(notas->Name(), "F_Nota_Faturada");
        caption = notas->Caption();
        above = notas->windowHandle()->transientParent() == billing->windowHandle();
        WaitFor([&] { return notas->isActiveWindow(); });
        auto* grid = notas->Find<ui::DBGrid>("DBGrid1");
        if (grid) grid->Flush();
        // A click on an invoice, where there are two, moves to it.
        rowBefore = grid ? grid->FocusedViewRow() : -1;
        rowAfter = rowBefore;
        if (grid && grid->ViewRowCount() > 1) {
          const int target = rowBefore == 0 ? 1 : 0;
          Click(grid, grid->CellRect(target, grid->Column(0)).center());
          WaitFor([&] { return grid->FocusedViewRow() == target; });
          rowAfter = grid->FocusedViewRow();
        } else {
          ADD_FAILURE() << "no load list with two invoices to click between";
        }
        EXPECT_TRUE(ui::GrabToPng(notas, ShotPath("host-notas-faturadas-do-faturamento")));
        // Its window's close button, as the window manager hands it over.
        notas->windowHandle()->close();
        WaitFor([&] { return !notas->isVisible(); });
        EXPECT_FALSE(notas->isVisible());
        if (notas->isVisible()) notas->Close();
        EXPECT_TRUE(WaitFor([&] { return QApplication::activeModalWidget() == billing; }))
            << "billing takes the input again";
        billing->Close();
      },
  });
  faturamento->trigger();
  EXPECT_EQ(clerk.Done(), 2u) << "the issued-invoice list never came up in front";
  EXPECT_EQ(caption.rfind("Notas Faturadas", 0), 0u) << caption;
  EXPECT_TRUE(above) << "kept above the billing screen";
  EXPECT_NE(rowAfter, rowBefore) << "the click reached the list";
}
