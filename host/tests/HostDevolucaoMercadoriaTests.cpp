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

bool Until(const std::function<bool()>& cond, int ms = 5000,
           const std::source_location at = std::source_location::current()) {
  return host_test::WaitFor(cond, ms, at);
}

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
    if (next_ >= steps_.size() || w->objectName() == "F_Erro") {
      std::string textos;
      for (QObject* o : w->findChildren<QObject*>()) {
        const QVariant t = o->property("text");
        if (t.isValid() && !t.toString().isEmpty()) textos += " [" + t.toString().toStdString() + "]";
        const QVariant p = o->property("plainText");
        if (p.isValid() && !p.toString().isEmpty()) textos += " [" + p.toString().toStdString() + "]";
      }
      ADD_FAILURE() << "unexpected window " << w->objectName().toStdString() << " after step " << next_ << textos;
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

namespace {

// Typed as the clerk types: the text, then the field is left.
void Digita(ui::Form& form, const char* edit, const std::string& texto) {
  auto* e = form.Find<ui::DBEdit>(edit);
  ASSERT_NE(e, nullptr) << edit;
  e->SetText(texto);
  e->SetModified(true);
  e->DoExit();
}

// The returns screen on invoice 7170 with these items marked, the kind and scope chosen, then the wizard.
void MarcaEAbreAssistente(QWidget* w, std::initializer_list<int> itens, int tipo, int abrangencia) {
  ui::Form* t = Tela(w, "F_DevolucaoMercadoria");
  if (!t) return;
  Until([&] { return t->isActiveWindow(); });
  auto* nota = t->Find<ui::Edit>("Edit_Nota");
  nota->SetText("7170");
  nota->DoExit();
  auto* grade = t->Find<ui::GridTableView>("GridItens");
  db::DataSet* q = grade && grade->DataSource() ? grade->DataSource()->GetDataSet() : nullptr;
  for (int item : itens) {
    if (!q || !q->Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item))) {
      ADD_FAILURE() << "item " << item << " of invoice 7170 not listed";
      t->Close();
      return;
    }
    t->Find<ui::SpeedButton>("b_adiciona")->Click();
  }
  t->Find<ui::RadioGroup>("DezeziRadioGroup1")->SetItemIndex(tipo);
  t->Find<ui::RadioGroup>("DezeziRadioGroup2")->SetItemIndex(abrangencia);
  t->Find<ui::SpeedButton>("b_assistente")->Click();
  t->Close();
}

}  // namespace

// A re-invoicing of the butcher's two cuts: the reason, the order updated, the re-invoicing order typed
// with the returned items, every box of the returned order moved to it, the integral instruction given
// to the order's open titles, concluded. A second return, cancelled after its order update, leaves the
// titles' instructions and the orders as the first one left them.
TEST_F(HostDevolucaoMercadoria, AReInvoicingMovesTheItemsAndBoxesToTheNewOrderAndInstructsTheTitles) {
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  QAction* devolucao = nullptr;
  for (QAction* a : host->window->ModulesMenu()->actions())
    if (a->text() == "Devolução de Produtos") devolucao = a;
  ASSERT_NE(devolucao, nullptr);
  const auto pedidos = [this] {
    auto c = db::Connection::OpenFile(db_);
    return c->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO").AsString();
  };
  const std::string pedidosAntes = pedidos();

  std::string instrucao;
  int titulos = -1;
  {
    Clerk clerk({
        [&](QWidget* w) { MarcaEAbreAssistente(w, {717001, 717002}, 1, 1); },
        // The wizard: reason, the order updated, the re-invoicing order, the boxes, the instruction, concluded.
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
          a->Find<ui::Button>("b_Pedido")->Click();
          a->Find<ui::Button>("B_Avancar4")->Click();
          a->Find<ui::Button>("SpeedButton22")->Click();
          a->Find<ui::Button>("B_Avancar8")->Click();
          a->Find<ui::RadioGroup>("cxRadioGroup1")->SetItemIndex(0);  // the difference by instruction
          a->Find<ui::Button>("B_Avancar11")->Click();
          a->Find<ui::Button>("B_Instrucao")->Click();
          auto* concluir = a->Find<ui::Button>("B_Avancar1");
          EXPECT_TRUE(concluir->Enabled()) << "usable once the instruction ran";
          concluir->Click();
        },
        // The re-invoicing order: the header typed, the returned items added, saved.
        [&](QWidget* w) {
          ui::Form* d = Tela(w, "F_DevolucaoDigitacaoPedido");
          if (!d) return;
          Until([&] { return d->isActiveWindow(); });
          Digita(*d, "DBEditRepresentante", "390");
          Digita(*d, "DBEditCliente", "7170");
          Digita(*d, "DBEditCategoria", "1");
          Digita(*d, "DBEditTabela", "1");
          Digita(*d, "DBEditCondicao", "28");
          Digita(*d, "DBEditEspecie", "501");
          d->Find<ui::SpeedButton>("b_adiciona")->Click();
          d->Find<ui::SpeedButton>("B_Grava")->Click();
        },
        // The integral instruction on the order's open titles: all marked, added, confirmed.
        [&](QWidget* w) {
          ui::Form* i = Tela(w, "F_Instrucao_Titulo");
          if (!i) return;
          Until([&] { return i->isActiveWindow(); });
          instrucao = i->Find<ui::Edit>("Edit_Instrucao")->Text();
          auto* grade = i->Find<ui::DBGrid>("DBGrid1");
          if (grade && grade->DataSource() && grade->DataSource()->GetDataSet())
            titulos = grade->DataSource()->GetDataSet()->RecordCount();
          i->Find<ui::Button>("b_seleciona")->Click();
          i->Find<ui::Button>("b_adiciona")->Click();
          i->Find<ui::Button>("b_confirmar")->Click();
          i->SetModalResult(ui::mrOk);
        },
        // The complement and observation of the instructions being added.
        [&](QWidget* w) {
          ui::Form* d = Tela(w, "F_Instrucao_Titulo_Detalhe");
          if (!d) return;
          d->Find<ui::SpeedButton>("B_OK")->Click();
        },
    });
    devolucao->trigger();
    EXPECT_EQ(clerk.Done(), 5u);
    EXPECT_EQ(instrucao, "71") << "the integral instruction of the demo";
    EXPECT_EQ(titulos, 2) << "the order's two open titles";
    const std::vector<std::string> esperadas = {
        "Confirma atualização do pedido? ", "Processamento Concluído!",
        "Deseja exportar todas as caixas do pedido origem (71700) para o pedido destino (" +
            [&] {
              auto c = db::Connection::OpenFile(db_);
              return c->QueryValue("SELECT NVL(MAX(SEQUENCIAL_PEDIDO), 0) FROM TALVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO")
                  .AsString();
            }() +
            ") gerado?",
        "Operação confirmada !", "Devolução concluída!"};
    EXPECT_EQ(clerk.Messages(), esperadas);
  }
  // What the lists show: the order's titles carry the integral instruction, the new order its items and boxes.
  const auto estado = [this] {
    auto c = db::Connection::OpenFile(db_);
    std::string out =
        c->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.INSTRUCAO_TITULO I JOIN TALVO_FIN.INSTRUCAO_COBRANCA C"
                      " ON C.ID_INSTRUCAO_COBRANCA = I.ID_INSTRUCAO_COBRANCA JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
                      " ON R.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER"
                      " WHERE R.SEQUENCIAL_PEDIDO = 71700 AND C.CODIGO_INSTRUCAO_COBRANCA = 71")
            .AsString();
    const std::string novo =
        c->QueryValue("SELECT NVL(MAX(SEQUENCIAL_PEDIDO), 0) FROM TALVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO").AsString();
    out += " | " + c->QueryValue("SELECT CODIGO_CLIENTE || ':' || CODIGO_REPRESENTANTE || ':' ||"
                                 " CASE WHEN SEQUENCIAL_ROMANEIO > 0 THEN 'romaneio' ELSE '-' END"
                                 " FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + novo)
                       .AsString();
    auto st = c->Prepare("SELECT I.SEQUENCIAL_PRODUTO || ':' || I.QUANTIDADE || ':' || I.VALOR_UNITARIO || ':' ||"
                         " (SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO ="
                         " I.SEQUENCIAL_ITEM_PEDIDO) FROM TALVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = " + novo +
                         " ORDER BY I.SEQUENCIAL_PRODUTO");
    while (st.Step()) out += " " + st.Column(0).AsString();
    out += " | " + c->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE L JOIN TALVO_VEN.ITEM_PEDIDO I"
                                 " ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = 71700")
                       .AsString();
    return out;
  };
  // both titles instructed; the order of client 7170 by agent 390 in a load list, its two items at the
  // returned prices with three boxes each; none left on the returned order
  const std::string depois = estado();
  EXPECT_EQ(depois, "2 | 7170:390:romaneio 5001:24:42.9:3 5002:18:43.9:3 | 0");
  EXPECT_EQ(std::to_string(std::stoi(pedidos()) - 1), pedidosAntes) << "one order more";

  // A second return, of the unit item, cancelled after its order update: nothing changes.
  {
    Clerk clerk({
        [&](QWidget* w) { MarcaEAbreAssistente(w, {717003}, 1, 0); },
        [&](QWidget* w) {
          ui::Form* a = Tela(w, "F_DevolucaoMercadoriaAssistente");
          if (!a) return;
          Until([&] { return a->isActiveWindow(); });
          auto* motivo = a->Find<ui::NumberEdit>("CurrencyEdit1");
          motivo->SetValue(3);
          motivo->DoExit();
          a->Find<ui::Button>("B_Avancar6")->Click();
          a->Find<ui::Button>("B_GerarPedido")->Click();
          a->Find<ui::Button>("B_Cancelar0")->Click();
        },
    });
    devolucao->trigger();
    EXPECT_EQ(clerk.Done(), 2u);
    EXPECT_EQ(clerk.Messages().back(), "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ");
  }
  EXPECT_EQ(estado(), depois);
  EXPECT_EQ(std::to_string(std::stoi(pedidos()) - 1), pedidosAntes);
  EXPECT_TRUE(host->window->isVisible());
}
