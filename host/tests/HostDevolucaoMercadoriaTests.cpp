// A clerk in talvo-host on the demo database returns goods of the butcher's invoiced order:
// "Módulos" → "Devolução de Produtos", invoice 7170, two items marked, "&Assistente": the
// reason, the order updated, the bulk instructions opened on the order's open titles. A first
// return cancelled after the order update leaves the tables as they were; a second one,
// concluded, stays. Runs on a virtual X display (Xvfb) with the real plug-ins; every wait is
// on a condition.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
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

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Da-Devolucao-3c41";
constexpr const char* kRolePassword = "ROLE8D2VM5";

using Display = host_test::VirtualDisplay;

bool Until(const std::function<bool()>& cond, int ms = 5000) { return host_test::WaitFor(cond, ms); }

// Answers the modal windows as they come up: the screens one step each, in order (a step may
// open the next screen, answered from inside its loop); every message box is read, kept and
// answered yes (or with its only button).
class Clerk : public QObject {
public:
  using Step = std::function<void(QWidget*)>;
  explicit Clerk(std::vector<Step> steps) : steps_(std::move(steps)) {
    qApp->installEventFilter(this);
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
  }
  ~Clerk() override { qApp->removeEventFilter(this); }
  size_t Done() const { return next_; }
  const std::vector<std::string>& Messages() const { return messages_; }

protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
      ++shown_[static_cast<QWidget*>(o)];
    return false;
  }

private:
  void Poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible() || answered_[w] >= shown_[w]) return;
    answered_[w] = shown_[w];
    QPointer<QWidget> janela(w);
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      messages_.push_back(box->text().toStdString());
      QTimer::singleShot(0, this, [janela] {
        auto* b = qobject_cast<QMessageBox*>(janela.data());
        if (!b) return;
        for (QAbstractButton* botao : b->buttons())
          if (b->buttonRole(botao) == QMessageBox::YesRole || botao->text().remove('&') == "Sim") {
            botao->click();
            return;
          }
        b->buttons().front()->click();
      });
      return;
    }
    if (next_ >= steps_.size()) {
      ADD_FAILURE() << "unexpected window " << w->objectName().toStdString();
      if (auto* f = dynamic_cast<ui::Form*>(w)) f->SetModalResult(ui::mrCancel);
      return;
    }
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

ui::Form* Tela(QWidget* w, const char* nome) {
  auto* f = dynamic_cast<ui::Form*>(w);
  EXPECT_NE(f, nullptr) << w->objectName().toStdString();
  if (f) {
    EXPECT_EQ(f->Name(), nome);
  }
  return f && f->Name() == nome ? f : nullptr;
}

class HostDevolucaoMercadoria : public ::testing::Test {
protected:
  void SetUp() override {
    if (!Display::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-devolucao-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    options_.db = db_;
    options_.pluginDir = TALVO_BIN_DIR;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // What a return writes: the order's items, the return records, the titles' instructions.
  std::string Estado() {
    auto c = db::Connection::OpenFile(db_);
    std::string out;
    for (int item : {717001, 717002, 717003})
      out += c->QueryValue("SELECT SEQUENCIAL_ITEM_PEDIDO || ':' || NVL(QUANTIDADE_DEVOLVIDA, 0) || ':' ||"
                           " NVL(TIPO_DEVOLUCAO, '-') || ':' || NVL(CODIGO_MOTIVO_DEVOLUCAO, 0)"
                           " FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :i",
                           {{"i", item}})
                 .AsString() +
             " ";
    out += "| " + c->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.DEVOLUCAO_PEDIDO").AsString();
    out += " | " + c->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.INSTRUCAO_TITULO").AsString();
    return out;
  }

  fs::path dir_;
  std::string db_;
  host::Options options_;
};

}  // namespace

TEST_F(HostDevolucaoMercadoria, AReturnCancelledAfterTheOrderUpdateLeavesNothingAndAConcludedOneStays) {
  const std::string antes = Estado();
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  QAction* devolucao = nullptr;
  for (QAction* a : host->window->ModulesMenu()->actions())
    if (a->text() == "Devolução de Produtos") devolucao = a;
  ASSERT_NE(devolucao, nullptr) << "the returns screen is in the menu";

  for (bool conclui : {false, true}) {
    std::string instrucao;
    int titulos = -1;
    Clerk clerk({
        // The returns screen: the invoice, two items marked, the wizard.
        [&](QWidget* w) {
          ui::Form* t = Tela(w, "F_DevolucaoMercadoria");
          if (!t) return;
          Until([&] { return t->isActiveWindow(); });
          auto* nota = t->Find<ui::Edit>("Edit_Nota");
          nota->SetText("7170");
          nota->DoExit();
          auto* grade = t->Find<ui::GridTableView>("GridItens");
          db::DataSet* q = grade && grade->DataSource() ? grade->DataSource()->GetDataSet() : nullptr;
          for (int item : {717001, 717002}) {
            if (!q || !q->Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item))) {
              ADD_FAILURE() << "item " << item << " of invoice 7170 not listed";
              t->Close();
              return;
            }
            t->Find<ui::SpeedButton>("b_adiciona")->Click();
          }
          t->Find<ui::SpeedButton>("b_assistente")->Click();
          t->Close();
        },
        // The wizard: reason 1, the order updated, the instructions; cancelled or concluded.
        [&](QWidget* w) {
          ui::Form* a = Tela(w, "F_DevolucaoMercadoriaAssistente");
          if (!a) return;
          Until([&] { return a->isActiveWindow(); });
          auto* motivo = a->Find<ui::NumberEdit>("CurrencyEdit1");
          motivo->SetValue(1);
          motivo->DoExit();
          a->Find<ui::Button>("B_Avancar6")->Click();
          a->Find<ui::Button>("B_GerarPedido")->Click();
          a->Find<ui::Button>("B_Avancar0")->Click();
          a->Find<ui::Button>("B_Instrucao")->Click();
          if (conclui) {
            auto* avancar = a->Find<ui::Button>("B_Avancar1");
            EXPECT_TRUE(avancar->Enabled()) << "usable once the instruction ran";
            avancar->Click();
          } else {
            a->Find<ui::Button>("B_Cancelar1")->Click();
          }
        },
        // The bulk instructions on the order's open titles, left without giving one.
        [&](QWidget* w) {
          ui::Form* i = Tela(w, "F_Instrucao_Titulo");
          if (!i) return;
          Until([&] { return i->isActiveWindow(); });
          instrucao = i->Find<ui::Edit>("Edit_Instrucao")->Text();
          auto* grade = i->Find<ui::DBGrid>("DBGrid1");
          if (grade && grade->DataSource() && grade->DataSource()->GetDataSet())
            titulos = grade->DataSource()->GetDataSet()->RecordCount();
          i->SetModalResult(ui::mrCancel);
        },
    });
    devolucao->trigger();
    EXPECT_EQ(clerk.Done(), 3u) << "the bulk instructions never came up";
    EXPECT_EQ(instrucao, "61") << "the partial instruction of the demo";
    EXPECT_EQ(titulos, 2) << "the order's two open titles";
    std::vector<std::string> esperadas = {"Confirma atualização do pedido? ", "Processamento Concluído!"};
    esperadas.push_back(conclui ? "Devolução concluída!"
                                : "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ");
    EXPECT_EQ(clerk.Messages(), esperadas) << conclui;
    if (!conclui) {
      EXPECT_EQ(Estado(), antes) << "cancelled after the order update";
    }
  }
  EXPECT_TRUE(host->window->isVisible()) << "the host is still up";
  host.reset();
  const std::string depois = Estado();
  EXPECT_EQ(depois.substr(0, depois.rfind('|')), "717001:24:D:1 717002:18:D:1 717003:0:-:0 | 1 ");
}
