// A clerk in talvo-host on the demo database: "Digitação de pedidos" from the
// Modules menu, a new order, a representative and a client typed, and the
// header fills itself until the item entry opens. Runs on a virtual X display
// (Xvfb) with the real order plug-in; the review picture goes to the review
// folder, or to docs/screens with TALVO_UPDATE_SCREENS=1.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>

#include "database/demo/DemoTemplate.h"
#include "host/HostWindow.h"
#include "host/tests/VirtualDisplay.h"
#include "platform/db/Connection.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screenshot.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Do-Pedido-3c81";
constexpr const char* kRolePassword = "ROLE7K2PD4";

using Display = host_test::VirtualDisplay;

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

// Answers the modal windows as they come up, one step per window, in order; a step may open
// the next window.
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
    // A window comes back to the top when the one it opened closes: answered already. One that
    // stays on top long after its answer means a window the steps did not expect came and went:
    // say which and end the run rather than wait for ever.
    if (w && seen_.count(w) && w->isVisible() && !espera_.isValid()) espera_.start();
    if (!w || !seen_.count(w)) espera_.invalidate();
    if (espera_.isValid() && espera_.elapsed() > 60000) {
      std::cerr << "the window " << w->objectName().toStdString() << " stayed open after its step\n";
      std::_Exit(1);
    }
    if (!w || seen_.count(w) || !w->isVisible()) return;
    if (next_ >= steps_.size()) {
      ADD_FAILURE() << "unexpected window " << w->objectName().toStdString();
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
      return;
    }
    seen_.insert(w);
    // Run from its own timer event: a step that opens the next window waits in that window's
    // loop, where this poll must go on.
    Step step = steps_[next_++];
    QPointer<QWidget> janela(w);
    QTimer::singleShot(0, this, [step, janela] {
      if (janela) step(janela);
    });
  }
  std::vector<Step> steps_;
  size_t next_ = 0;
  std::set<QWidget*> seen_;
  QElapsedTimer espera_;
  QTimer timer_;
};

// Typed as the clerk types: the text, then the field is left.
void Digita(ui::Form& form, const char* edit, const std::string& texto) {
  auto* e = form.Find<ui::DBEdit>(edit);
  ASSERT_NE(e, nullptr) << edit;
  e->SetText(texto);
  e->SetModified(true);
  e->DoExit();
  Settle();
}

std::string Texto(ui::Form& form, const char* controle) {
  auto* t = form.Find<ui::Label>(controle);
  return t ? t->Caption() : std::string("<" + std::string(controle) + " not found>");
}

class HostOrderHeader : public ::testing::Test {
protected:
  void SetUp() override {
    if (!Display::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-pedido-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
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

TEST_F(HostOrderHeader, ARepresentativeAndAClientTypedFillTheHeaderUpToTheItemEntry) {
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  QAction* pedidos = nullptr;
  for (QAction* a : host->window->ModulesMenu()->actions())
    if (a->text().startsWith("Digitação de pedidos")) pedidos = a;
  ASSERT_NE(pedidos, nullptr) << "the order plug-in's screen is in the menu";

  std::map<std::string, std::string> cabecalho;
  std::string itens, saida;
  {
    Clerk clerk({
        // The order list: a new order.
        [&](QWidget* w) {
          auto* lista = dynamic_cast<ui::Form*>(w);
          ASSERT_NE(lista, nullptr) << w->objectName().toStdString();
          EXPECT_EQ(lista->Name(), "F_DigitacaoPedido");
          Settle();
          lista->Find<ui::SpeedButton>("B_Novo")->Click();
          lista->Close();
        },
        // The detail: representative 390 and client 1; the client's section brings the
        // price table, the condition and the kind complete the header.
        [&](QWidget* w) {
          auto* d = dynamic_cast<ui::Form*>(w);
          ASSERT_NE(d, nullptr) << w->objectName().toStdString();
          EXPECT_EQ(d->Name(), "F_DigitacaoPedidoDetalhe");
          d->resize(1120, 700);
          Settle();
          Digita(*d, "DBEdit1", "390");
          Digita(*d, "DBEdit4", "1");
          Digita(*d, "DBEdit9", "1");
          for (const char* t : {"txtRepresentante", "txtCliente", "txtCategoria", "txtTabelaPreco"})
            cabecalho[t] = Texto(*d, t);
          EXPECT_TRUE(ui::GrabToPng(d, ShotPath("host-digitacao-pedido-cabecalho")));
          Digita(*d, "DBEdit6", "28");
          Digita(*d, "DBEdit11", "501");
          d->Close();
        },
        // The item entry opens by itself: the item detail, or the not-available message where
        // the item detail is not in the plug-in; it is left without an item.
        [&](QWidget* w) {
          if (auto* box = qobject_cast<QMessageBox*>(w)) {
            itens = box->text().toStdString();
            box->buttons().front()->click();
            return;
          }
          auto* item = dynamic_cast<ui::Form*>(w);
          ASSERT_NE(item, nullptr) << w->objectName().toStdString();
          itens = item->Name();
          item->SetModalResult(ui::mrCancel);
        },
        // Leaving a new order unsaved asks first: not saved.
        [&](QWidget* w) {
          auto* box = qobject_cast<QMessageBox*>(w);
          ASSERT_NE(box, nullptr) << w->objectName().toStdString();
          saida = box->text().toStdString();
          for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QMessageBox::NoRole || b->text().contains("Não") || b->text().contains("No")) {
              b->click();
              return;
            }
          box->buttons().back()->click();
        },
    });
    pedidos->trigger();
    EXPECT_GE(clerk.Done(), 3u);
  }
  EXPECT_TRUE(itens.find("Inclui Itens Pedido") != std::string::npos ||
              itens.find("F_DigitacaoPedidoDetalheProduto") != std::string::npos)
      << itens;
  EXPECT_NE(cabecalho["txtRepresentante"], "");
  EXPECT_NE(cabecalho["txtCliente"], "");
  EXPECT_NE(cabecalho["txtCategoria"], "") << "the client's default category";
  EXPECT_NE(cabecalho["txtTabelaPreco"], "") << "the section's price table";
  EXPECT_TRUE(host->window->isVisible());
  std::cout << "closing the unsaved order asked: " << saida << "\n";
}
