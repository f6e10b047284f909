// The clerk's waits through the loaded plug-ins, on the back-end the run chose: "Títulos a
// Receber" opens its list of the demo's titles, and an order of thirty items typed one after
// another in the item detail ("Novo" after each, "Grava" after the last) saves every item. The
// time of each save goes to the test's output only: the limits are the benchmarks' (bench/).
// Runs on a virtual X display (Xvfb) with the real plug-ins.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <vector>

#include "database/Schema.h"
#include "host/HostWindow.h"
#include "host/tests/DemoDoTeste.h"
#include "host/tests/VirtualDisplay.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Das-Esperas-5d27";
constexpr const char* kRolePassword = "ROLE4W8ES1";
constexpr int kItens = 30;

using Display = host_test::VirtualDisplay;

void Settle() {
  for (int i = 0; i < 10; ++i) {
    QApplication::processEvents();
    QThread::msleep(10);
  }
}

// Answers the screens as they come up, one step per screen, in order (a step may open the
// next); a message box is answered (yes to a question) and its text kept, since how many
// stock notices come depends on the demo's stock.
class Clerk : public QObject {
public:
  using Step = std::function<void(QWidget*)>;
  explicit Clerk(std::vector<Step> steps) : steps_(std::move(steps)) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
  }
  size_t Done() const { return next_; }
  const std::vector<std::string>& Avisos() const { return avisos_; }

private:
  void Poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || seen_.count(w) || !w->isVisible()) return;
    seen_.insert(w);
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      avisos_.push_back(box->text().toStdString());
      QPointer<QMessageBox> b(box);
      // A question is answered yes (the order's header stored on leaving), a notice with its one button.
      QTimer::singleShot(0, this, [b] {
        if (!b) return;
        for (QAbstractButton* k : b->buttons())
          if (b->buttonRole(k) == QMessageBox::YesRole || k->text().contains("Sim")) return k->click();
        b->buttons().front()->click();
      });
      return;
    }
    if (next_ >= steps_.size()) {
      ADD_FAILURE() << "unexpected window " << w->objectName().toStdString();
      if (auto* f = dynamic_cast<ui::Form*>(w)) f->SetModalResult(ui::mrCancel);
      return;
    }
    // From its own timer event: a step that opens the next screen waits in that screen's loop,
    // where this poll goes on.
    Step step = steps_[next_++];
    QPointer<QWidget> janela(w);
    QTimer::singleShot(0, this, [step, janela] {
      if (janela) step(janela);
    });
  }
  std::vector<Step> steps_;
  size_t next_ = 0;
  std::set<QWidget*> seen_;
  std::vector<std::string> avisos_;
  QTimer timer_;
};

// Typed as the clerk types: the text, then the field is left.
void Digita(ui::Form& form, const char* edit, const std::string& texto) {
  auto* e = form.Find<ui::DBEdit>(edit);
  ASSERT_NE(e, nullptr) << edit;
  e->SetText(texto);
  e->SetModified(true);
  e->DoExit();
}

QAction* Entrada(QMenu* menu, const QString& titulo) {
  for (QAction* a : menu->actions())
    if (a->text().startsWith(titulo)) return a;
  return nullptr;
}

class HostEsperasBalcao : public ::testing::Test {
protected:
  void SetUp() override {
    if (!Display::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-esperas-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    admin_ = host_test::AbreDemoDoTeste(dir_, {"DEMO", kPassword, kRolePassword}, options_);
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    options_.pluginDir = TALVO_BIN_DIR;
  }
  void TearDown() override {
    admin_.reset();
    fs::remove_all(dir_);
  }

  fs::path dir_;
  std::unique_ptr<db::Connection> admin_;
  host::Options options_;
};

}  // namespace

TEST_F(HostEsperasBalcao, TheTitleListOpensAndThirtyItemsTypedOneAfterAnotherAreEachSaved) {
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  QMenu* modulos = host->window->ModulesMenu();
  QAction* titulos = Entrada(modulos, "Títulos a Receber");
  QAction* pedidos = Entrada(modulos, "Digitação de pedidos");
  ASSERT_NE(titulos, nullptr);
  ASSERT_NE(pedidos, nullptr);

  // The title list opens on the current company's titles.
  int titulosListados = -1;
  QElapsedTimer relogio;
  qint64 abertura = 0;
  {
    Clerk clerk({[&](QWidget* w) {
      auto* lista = dynamic_cast<ui::Form*>(w);
      ASSERT_NE(lista, nullptr) << w->objectName().toStdString();
      abertura = relogio.elapsed();
      EXPECT_EQ(lista->Caption(), "Títulos a Receber");
      auto* grade = lista->Find<ui::GridTableView>("cxGridTitulos");
      ASSERT_NE(grade, nullptr);
      titulosListados = grade->DataSet()->RecordCount();
      lista->Close();
    }});
    relogio.start();
    titulos->trigger();
    EXPECT_EQ(clerk.Done(), 1u);
    EXPECT_TRUE(clerk.Avisos().empty()) << clerk.Avisos().front();
  }
  EXPECT_GT(titulosListados, 0) << "the demo's open titles";
  std::cout << "Títulos a Receber: " << titulosListados << " titles listed, " << abertura << " ms to open\n";

  // Order 5001 of the demo: thirty items of picanha typed one after another, each saved by "Novo"
  // (the last by "Grava"); a stock notice, when the demo's stock runs short, is answered.
  const int antes = static_cast<int>(
      admin_->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001").AsInteger());
  std::vector<qint64> gravacoes;
  int itensNaGrade = -1;
  std::vector<std::string> avisos;
  size_t avisosNasGravacoes = 0;
  Clerk* balconista = nullptr;
  {
    Clerk clerk({
        [&](QWidget* w) {
          auto* lista = dynamic_cast<ui::Form*>(w);
          ASSERT_NE(lista, nullptr) << w->objectName().toStdString();
          EXPECT_EQ(lista->Name(), "F_DigitacaoPedido");
          lista->Find<ui::ComboBox>("ComboCampo")->SetItemIndex(0);
          lista->Find<ui::ComboBox>("ComboOperador")->SetText("=");
          lista->Find<ui::Edit>("Word_Search")->SetText("5001");
          lista->Find<ui::SpeedButton>("B_Localiza")->Click();
          lista->Find<ui::SpeedButton>("B_Altera")->Click();
          lista->Close();
        },
        [&](QWidget* w) {
          auto* d = dynamic_cast<ui::Form*>(w);
          ASSERT_NE(d, nullptr) << w->objectName().toStdString();
          EXPECT_EQ(d->Name(), "F_DigitacaoPedidoDetalhe");
          Settle();
          d->Find<ui::SpeedButton>("B_Adiciona")->Click();
          auto* grade = d->Find<ui::GridTableView>("cxGridItensDBTV");
          if (grade && grade->DataSet()) itensNaGrade = grade->DataSet()->RecordCount();
          d->Close();
        },
        [&](QWidget* w) {
          auto* item = dynamic_cast<ui::Form*>(w);
          ASSERT_NE(item, nullptr) << w->objectName().toStdString();
          EXPECT_EQ(item->Name(), "F_DigitacaoPedidoDetalheProduto");
          for (int i = 1; i <= kItens; ++i) {
            Digita(*item, "Codigo_Produto", "50001");
            Digita(*item, "DBEdit2", "1");
            QElapsedTimer t;
            t.start();
            item->Find<ui::SpeedButton>(i < kItens ? "B_Novo" : "B_Grava")->Click();
            gravacoes.push_back(t.elapsed());
            if (::testing::Test::HasFailure()) break;
          }
          avisosNasGravacoes = balconista->Avisos().size();
        },
    });
    balconista = &clerk;
    pedidos->trigger();
    EXPECT_EQ(clerk.Done(), 3u);
    avisos = clerk.Avisos();
  }
  ASSERT_LE(avisosNasGravacoes, avisos.size());
  for (size_t i = 0; i < avisosNasGravacoes; ++i)
    EXPECT_EQ(avisos[i], "Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de pedidos!")
        << "only the stock notice may come between the saves";
  // Leaving the detail asks to store the header its running total changed; nothing else.
  EXPECT_EQ(std::vector<std::string>(avisos.begin() + static_cast<std::ptrdiff_t>(avisosNasGravacoes), avisos.end()),
            std::vector<std::string>{"Dados alterados. Deseja gravar o registro?"});
  const int depois = static_cast<int>(
      admin_->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001").AsInteger());
  EXPECT_EQ(depois - antes, kItens) << "every item typed was saved";
  EXPECT_EQ(itensNaGrade, depois) << "the detail's grid shows them";
  ASSERT_EQ(gravacoes.size(), static_cast<size_t>(kItens));
  std::vector<qint64> ordenadas = gravacoes;
  std::sort(ordenadas.begin(), ordenadas.end());
  std::cout << "item saves (ms):";
  for (qint64 ms : gravacoes) std::cout << ' ' << ms;
  std::cout << "\nmedian " << ordenadas[ordenadas.size() / 2] << " ms, longest " << ordenadas.back() << " ms, "
            << avisosNasGravacoes << " stock notices\n";
}
