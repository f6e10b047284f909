// A clerk in talvo-host on the demo database reaches a client's delivery place the way
// the desk does: "Cadastro de entidades" from the Modules menu, the registry list, the
// entity opened, its client role, the addresses tab, a delivery place changed. A postal
// code registered without a city is typed there: the dialog must not look for the
// registry list's own queries (the list has none of the kind), and the place keeps
// the city and state of the client's entity. Runs on a virtual X display (Xvfb) with
// the real billing plug-in; the review picture goes to the review folder, or to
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

constexpr const char* kPassword = "Senha-Do-Local-5b27";
constexpr const char* kRolePassword = "ROLE6L4EN2";
// Registered in the postal-code table without a city.
constexpr const char* kCepSemCidade = "79108-500";

using Display = host_test::VirtualDisplay;

using host_test::ShotPath;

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
        if (auto* b = qobject_cast<QMessageBox*>(janela.data())) b->buttons().front()->click();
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

class HostLocalEntrega : public ::testing::Test {
protected:
  void SetUp() override {
    if (!Display::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-local-" + std::to_string(::getpid()));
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

// Without the credit-approval setting a place being changed keeps the entity's city when
// its new code has none (with the setting, city and state are emptied instead).
TEST_F(HostLocalEntrega, APostalCodeWithoutACityTypedOnAPlaceOfTheRegistrysClientKeepsTheEntitysCity) {
  int64_t lugar = 0;
  {
    auto c = db::Connection::OpenFile(db_);
    c->Execute("UPDATE TALVO.CONFIG_TALVO SET APROVACAO_LIMITE_CREDITO = 0");
    c->ExecuteWith("INSERT INTO TALVO_FIN.CEP (CEP, LOGRADOURO, BAIRRO) VALUES (:c, 'Rua Projetada', 'Jardim')",
                   {{"c", std::string(kCepSemCidade)}});
    // The demo client's place in Dourados; its entity is in Campo Grande.
    lugar = c->QueryValue("SELECT SEQUENCIAL_LOCAL_ENTREGA FROM TALVO_FIN.LOCAL_ENTREGA WHERE CODIGO_CLIENTE = 1"
                          " AND CIDADE = 'Dourados'")
                .AsInteger();
    ASSERT_GT(lugar, 0) << "the demo's place of client 1 in Dourados";
  }
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  QAction* cadastro = nullptr;
  for (QAction* a : host->window->ModulesMenu()->actions())
    if (a->text() == "Cadastro de entidades") cadastro = a;
  ASSERT_NE(cadastro, nullptr) << "the registry is in the menu";

  std::string noDialogo, naGrade;
  {
    Clerk clerk({
        // The registry list: the client found by its name and opened.
        [&](QWidget* w) {
          ui::Form* lista = Tela(w, "F_Entidade2");
          if (!lista) return;
          Until([&] { return lista->isActiveWindow(); });
          lista->Find<ui::Edit>("Word_Search")->SetText("Boa Compra");
          lista->Find<ui::Button>("B_Pesquisa")->Click();
          auto* grade = lista->Find<ui::DBGrid>("ListaEntidades");
          db::DataSet* q = grade && grade->DataSource() ? grade->DataSource()->GetDataSet() : nullptr;
          if (!q || !q->Locate("ID_ENTIDADE", db::Value(1))) {
            ADD_FAILURE() << "client 1 not listed";
          } else {
            lista->Find<ui::SpeedButton>("B_Altera")->Click();
          }
          lista->Close();
        },
        // The entity: its client role, with the role button.
        [&](QWidget* w) {
          ui::Form* d = Tela(w, "F_Entidade2_Detalhe");
          if (!d) return;
          Until([&] { return d->isActiveWindow(); });
          auto* papeis = d->Find<ui::RadioGroup>("rgTipos");
          ASSERT_NE(papeis, nullptr);
          const auto& itens = papeis->Items();
          const auto cliente = std::find(itens.begin(), itens.end(), "Cliente");
          ASSERT_NE(cliente, itens.end()) << "the client role among the roles";
          papeis->SetItemIndex(static_cast<int>(cliente - itens.begin()));
          d->Find<ui::Button>("bbEditTipoEntidade")->Click();
          d->Close();
        },
        // The client role: the addresses tab, the place in Dourados changed.
        [&](QWidget* w) {
          ui::Form* c = Tela(w, "F_Entidade2_Cliente");
          if (!c) return;
          Until([&] { return c->isActiveWindow(); });
          auto* paginas = c->Find<ui::PageControl>("PageControl1");
          paginas->SetActivePage(c->Find<ui::TabSheet>("tsEnderecos"));
          auto* grade = c->Find<ui::GridTableView>("grd_LocalEntrega");
          db::DataSet* q = grade && grade->DataSource() ? grade->DataSource()->GetDataSet() : nullptr;
          if (!q || !q->Locate("SEQUENCIAL_LOCAL_ENTREGA", db::Value(lugar))) {
            ADD_FAILURE() << "the place in Dourados is not on the tab";
          } else {
            c->Find<ui::SpeedButton>("sbEditLocalEntrega")->Click();
            naGrade = q->FieldByName("CIDADE").AsString() + "/" + q->FieldByName("UF").AsString();
          }
          c->Find<ui::SpeedButton>("B_Sair")->Click();
        },
        // The delivery place: the code typed and left, then saved.
        [&](QWidget* w) {
          ui::Form* l = Tela(w, "F_Entidade2_Cliente_Local_Entrega");
          if (!l) return;
          Until([&] { return l->isActiveWindow(); });
          auto* cep = l->Find<ui::DBEdit>("dbeCEP");
          cep->SetText(kCepSemCidade);
          cep->SetModified(true);
          cep->DoExit();
          noDialogo = l->Find<ui::DBEdit>("dbeCidade")->Text() + "/" + l->Find<ui::DBEdit>("dbeUF")->Text();
          EXPECT_TRUE(ui::GrabToPng(l, ShotPath("host-local-entrega-cep-sem-cidade")));
          l->Find<ui::SpeedButton>("B_Grava")->Click();
        },
    });
    cadastro->trigger();
    EXPECT_EQ(clerk.Done(), 4u) << "the delivery-place dialog never came up";
    // Once on leaving the code and once more when the save checks the fields.
    std::vector<std::string> invalido;
    for (const auto& m : clerk.Messages())
      if (m == "CEP Inválido!!") invalido.push_back(m);
      else ADD_FAILURE() << "message: " << m;
    EXPECT_EQ(invalido.size(), 2u);
  }
  EXPECT_TRUE(host->window->isVisible()) << "the host is still up";
  EXPECT_EQ(noDialogo, "CAMPO GRANDE/MS") << "the entity's city and state, as the edits show them";
  EXPECT_EQ(naGrade, "Campo Grande/MS");
  host.reset();
  auto c = db::Connection::OpenFile(db_);
  EXPECT_EQ(c->QueryValue("SELECT CEP || '|' || CIDADE || '|' || UF FROM TALVO_FIN.LOCAL_ENTREGA"
                          " WHERE SEQUENCIAL_LOCAL_ENTREGA = :s",
                          {{"s", lugar}})
                .AsString(),
            std::string(kCepSemCidade) + "|Campo Grande|MS");
}
