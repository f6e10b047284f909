// A clerk in talvo-host on the demo database follows the titles to receive:
// "Módulos" → "Títulos a Receber" (a screen the library's menu entry opens, not a
// form export of its own), a search by client, a title opened, a manual title
// typed with "&Novo" and sent for approval. Runs on a virtual X display (Xvfb)
// with the real plug-ins; every wait is on a condition. Review pictures go to
// the review folder, or to docs/screens with TALVO_UPDATE_SCREENS=1.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "database/demo/DemoTemplate.h"
#include "host/HostWindow.h"
#include "host/tests/VirtualDisplay.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Screenshot.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Dos-Titulos-8e13";
constexpr const char* kRolePassword = "ROLE3T9QW6";

using Display = host_test::VirtualDisplay;

// Runs the event loop until the condition holds (false after the time-out).
bool Until(const std::function<bool()>& cond, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!cond()) {
    if (t.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

std::string ShotPath(const std::string& name) {
  return qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1"
             ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + name + ".png"
             : ui::ReviewShotPath(name);
}

// Answers the modal windows as they come up, one step per window shown, in order; a
// step may open the next window, which the poll answers from inside its loop. A
// window shown again (a list's one detail) is a new window to answer.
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
    if (next_ >= steps_.size()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ADD_FAILURE() << "unexpected window " << w->objectName().toStdString()
                    << (box ? ": " + box->text().toStdString() : std::string());
      if (box) box->buttons().front()->click();
      else if (auto* f = dynamic_cast<ui::Form*>(w)) f->SetModalResult(ui::mrCancel);
      return;
    }
    Step step = steps_[next_++];
    QPointer<QWidget> janela(w);
    QTimer::singleShot(0, this, [step, janela] {
      if (janela) step(janela);
    });
  }
  std::vector<Step> steps_;
  size_t next_ = 0;
  std::map<QWidget*, int> shown_, answered_;
  QTimer timer_;
};

// Typed as the clerk types: the text, then the field is left.
template <class Edit>
void Digita(ui::Form& form, const char* nome, const std::string& texto) {
  auto* e = form.Find<Edit>(nome);
  ASSERT_NE(e, nullptr) << nome;
  e->SetText(texto);
  if constexpr (std::is_same_v<Edit, ui::DBEdit>) e->SetModified(true);
  e->DoExit();
}

// The button of a question box that says yes.
void Sim(QWidget* w, std::string* texto) {
  auto* box = qobject_cast<QMessageBox*>(w);
  ASSERT_NE(box, nullptr) << w->objectName().toStdString();
  *texto = box->text().toStdString();
  for (QAbstractButton* b : box->buttons())
    if (box->buttonRole(b) == QMessageBox::YesRole || b->text().contains("Sim") || b->text().contains("Yes")) {
      b->click();
      return;
    }
  ADD_FAILURE() << "no yes button in: " << *texto;
  box->buttons().front()->click();
}

class HostTitulos : public ::testing::Test {
protected:
  void SetUp() override {
    if (!Display::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-titulos-" + std::to_string(::getpid()));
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

QAction* Entrada(QMenu* menu, const QString& titulo) {
  for (QAction* a : menu->actions())
    if (a->text().startsWith(titulo)) return a;
  return nullptr;
}

}  // namespace

TEST_F(HostTitulos, TheTitleListOpensFromTheMenuAndAManualTitleTypedThereGoesForApproval) {
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  db::Connection& sessao = host->session->Connection();
  QMenu* modulos = host->window->ModulesMenu();
  // The screens of the menu entries stand beside the form exports, under their captions.
  QAction* titulos = Entrada(modulos, "Títulos a Receber");
  ASSERT_NE(titulos, nullptr) << "billingpatch's menu entry lists the title list";
  EXPECT_NE(Entrada(modulos, "Solicitação de Limite de Crédito"), nullptr) << "orderpatch's menu entry";
  for (const char* exportada : {"Faturamento", "Cadastro de entidades", "Digitação de pedidos"})
    EXPECT_NE(Entrada(modulos, QString::fromUtf8(exportada)), nullptr) << exportada;

  // The picture of the menu, pulled down as the clerk sees it.
  host->window->activateWindow();
  host->window->menuBar()->setActiveAction(modulos->menuAction());
  ASSERT_TRUE(Until([&] { return modulos->isVisible(); }));
  QApplication::processEvents();
  const QRect quadro = host->window->frameGeometry().united(modulos->geometry());
  const QPixmap menu = QGuiApplication::primaryScreen()->grabWindow(0, quadro.x(), quadro.y(), quadro.width(),
                                                                     quadro.height());
  EXPECT_TRUE(menu.save(QString::fromStdString(ShotPath("host-menu-modulos-demo"))));
  modulos->hide();

  // Client 1 of the demo, whose titles the search finds.
  const db::Value cliente = sessao.QueryValue("SELECT MIN(CODIGO_CLIENTE) FROM TALVO_FIN.CLIENTE");
  const std::string nome =
      sessao.QueryValue("SELECT RAZAO_SOCIAL FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c", {{"c", cliente}})
          .AsString();
  const std::string palavra = nome.substr(0, nome.find(' '));
  const db::TDateTime vencimento = std::floor(sessao.SysDate()) + 20;

  std::vector<std::string> empresasAbertas, favorecidos;
  std::string aberto, pergunta, legenda, situacao;
  {
    Clerk clerk({
        // The list, on the current company's open titles.
        [&](QWidget* w) {
          auto* lista = dynamic_cast<ui::Form*>(w);
          ASSERT_NE(lista, nullptr) << w->objectName().toStdString();
          EXPECT_EQ(lista->Name(), "F_Titulo_Receber_Novo");
          EXPECT_EQ(lista->Caption(), "Títulos a Receber");
          auto* grade = lista->Find<ui::GridTableView>("cxGridTitulos");
          ASSERT_NE(grade, nullptr);
          db::DataSet& ds = *grade->DataSet();
          for (ds.First(); !ds.Eof(); ds.Next()) {
            empresasAbertas.push_back(ds.FieldByName("CODIGO_EMPRESA").AsString());
            EXPECT_TRUE(ds.FieldByName("DATA_BAIXA").IsNull()) << ds.FieldByName("NUMERO_TITULO").AsString();
          }
          // Search by client: "Favorecido" containing the client's first name, as typed.
          lista->Find<ui::ComboBox>("ComboBox1")->SetItemIndex(4);
          lista->Find<ui::ComboBox>("ComboBox2")->SetItemIndex(0);
          lista->Find<ui::RadioButton>("RadioIdentico")->SetChecked(true);
          lista->Find<ui::Edit>("Word_Search")->SetText(palavra);
          lista->Find<ui::Button>("B_Pesquisa")->Click();
          for (ds.First(); !ds.Eof(); ds.Next()) favorecidos.push_back(ds.FieldByName("FAVORECIDO").AsString());
          lista->resize(1000, 560);
          EXPECT_TRUE(ui::GrabToPng(lista, ShotPath("TF_Titulo_Receber_Novo")));
          // The first title found opens in the detail; then a new one.
          ds.First();
          lista->Find<ui::SpeedButton>("B_Altera")->Click();
          lista->Find<ui::SpeedButton>("B_Novo")->Click();
          lista->Close();
        },
        // The title found: its number in the header; left unchanged.
        [&](QWidget* w) {
          auto* d = dynamic_cast<ui::Form*>(w);
          ASSERT_NE(d, nullptr) << w->objectName().toStdString();
          EXPECT_EQ(d->Name(), "F_Titulo_Receber_Novo_Detalhe");
          aberto = d->Find<ui::DBEdit>("DBEdit1")->Text();
          d->SetModalResult(ui::mrCancel);
        },
        // A manual title: number, client, revenue account, value and due date typed, then
        // "Enviar Aprovação", which saves it and asks.
        [&](QWidget* w) {
          auto* d = dynamic_cast<ui::Form*>(w);
          ASSERT_NE(d, nullptr) << w->objectName().toStdString();
          Digita<ui::DBEdit>(*d, "DBEdit1", "AV-0900");
          Digita<ui::DBEdit>(*d, "DBEdit2", cliente.AsString());
          Digita<ui::DBEdit>(*d, "DBEdit3", "3201");
          Digita<ui::DBEdit>(*d, "DBEdit4", "1275,40");
          auto* data = d->Find<ui::DBDateEdit>("DBDateEdit3");
          ASSERT_NE(data, nullptr);
          data->SetDate(vencimento);
          data->DoExit();
          auto* enviar = d->Find<ui::SpeedButton>("B_EnviarAprovacao");
          ASSERT_NE(enviar, nullptr);
          EXPECT_TRUE(enviar->Visible()) << "company 1 requires the approval of manual titles";
          EXPECT_EQ(enviar->Caption(), "Enviar Aprovação");
          enviar->Click();
          legenda = enviar->Caption();
          situacao = d->Find<ui::DBText>("DBText_DESCRICAO_SITUACAO")->Caption();
          d->SetModalResult(ui::mrCancel);
        },
        [&](QWidget* w) { Sim(w, &pergunta); },
        // Leaving the detail asks nothing: the row on screen holds the state just stored.
    });
    titulos->trigger();
    EXPECT_EQ(clerk.Done(), 4u);
  }
  ASSERT_FALSE(empresasAbertas.empty()) << "the list opens on the company's titles";
  for (const std::string& e : empresasAbertas) EXPECT_EQ(e, "1");
  ASSERT_FALSE(favorecidos.empty()) << palavra;
  for (const std::string& f : favorecidos) EXPECT_NE(f.find(palavra), std::string::npos) << f;
  EXPECT_NE(aberto, "");
  EXPECT_EQ(pergunta, "Deseja Enviar para Aprovação o Título à Receber?");
  EXPECT_EQ(legenda, "Retornar Edição");
  EXPECT_EQ(situacao, "Aguardando Aprovação");
  const db::Value chave =
      sessao.QueryValue("SELECT SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'AV-0900'");
  ASSERT_FALSE(chave.IsNull()) << "the manual title was saved";
  EXPECT_EQ(sessao
                .QueryValue("SELECT ORIGEM || '|' || MANUAL || '|' || SITUACAO_APROVACAO || '|' || CODIGO_EMPRESA"
                            " FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :k",
                            {{"k", chave}})
                .AsString(),
            "D|1|N|1")
      << "a manual title of the company, sent for approval";
  EXPECT_NEAR(sessao.QueryValue("SELECT VALOR FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :k",
                                {{"k", chave}})
                  .AsFloat(),
              1275.40, 0.001);
  EXPECT_EQ(sessao
                .QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = :k"
                            " AND RELATORIO_APROVACAO IS NOT NULL",
                            {{"k", chave}})
                .AsInteger(),
            1)
      << "its approval report is kept";
  EXPECT_TRUE(host->window->isVisible());
}

// "&Filtro" of the title list: a criterion typed to read another company's invoices is
// refused by the dialog with its reason and never reaches the list; a criterion over the
// list's own columns filters it, within the company's titles.
TEST_F(HostTitulos, TheListsFilterRefusesACriterionReachingPastTheListAndFiltersByItsColumns) {
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  QAction* titulos = Entrada(host->window->ModulesMenu(), "Títulos a Receber");
  ASSERT_NE(titulos, nullptr);
  std::string recusa;
  std::vector<std::pair<std::string, double>> linhas;  // company, value
  int antes = -1;
  {
    Clerk clerk({
        [&](QWidget* w) {
          auto* lista = dynamic_cast<ui::Form*>(w);
          ASSERT_NE(lista, nullptr) << w->objectName().toStdString();
          db::DataSet& ds = *lista->Find<ui::GridTableView>("cxGridTitulos")->DataSet();
          antes = ds.RecordCount();
          static_cast<QToolButton*>(lista->Find<ui::SpeedButton>("B_Filtro"))->click();
          for (ds.First(); !ds.Eof(); ds.Next())
            linhas.emplace_back(ds.FieldByName("CODIGO_EMPRESA").AsString(), ds.FieldByName("VALOR").AsFloat());
          lista->Close();
        },
        // The filter: first the criterion that reads past the list, then one over its columns.
        [&](QWidget* w) {
          auto* d = dynamic_cast<ui::Form*>(w);
          ASSERT_NE(d, nullptr) << w->objectName().toStdString();
          EXPECT_EQ(d->Name(), "F_FiltroGlobal");
          auto* memo = d->Find<ui::Memo>("MemoWhere");
          memo->SetText("TO_NUMBER((SELECT STRING_AGG(N2.NOTA_SAIDA||':'||N2.VALOR_TOTAL, ',') FROM "
                        "TALVO_MAT.NOTA_SAIDA N2 WHERE N2.CODIGO_EMPRESA = 2)) = 0");
          // Clicked as the mouse does: the refusal ends the click, and the dialog stays open.
          static_cast<QToolButton*>(d->Find<ui::SpeedButton>("B_OK"))->click();
          EXPECT_EQ(d->GetModalResult(), ui::mrNone);
          EXPECT_TRUE(ui::GrabToPng(d, ShotPath("TF_FiltroGlobal-recusa")));
          memo->SetText("\"VALOR\" > 1000");
          static_cast<QToolButton*>(d->Find<ui::SpeedButton>("B_OK"))->click();
        },
        [&](QWidget* w) {
          auto* box = qobject_cast<QMessageBox*>(w);
          ASSERT_NE(box, nullptr) << w->objectName().toStdString();
          recusa = box->text().toStdString();
          box->buttons().front()->click();
        },
    });
    titulos->trigger();
    EXPECT_EQ(clerk.Done(), 3u);
  }
  EXPECT_NE(recusa.find("sub-consultas e outras tabelas não são permitidas no critério"), std::string::npos) << recusa;
  EXPECT_EQ(recusa.find("ORA-"), std::string::npos) << "no database text: " << recusa;
  ASSERT_GT(antes, 0);
  ASSERT_FALSE(linhas.empty()) << "the demo has open titles over 1.000,00";
  EXPECT_LT(static_cast<int>(linhas.size()), antes);
  for (const auto& [empresa, valor] : linhas) {
    EXPECT_EQ(empresa, "1");
    EXPECT_GT(valor, 1000);
  }
}

// The settled title the demo paid with a post-dated cheque ("LQ-0004"): found among the settled
// titles of the list and opened, its receipt history shows the cheque it was paid with, by
// number and bank, on the day it was received.
TEST_F(HostTitulos, ATitlePaidByChequeShowsTheChequeInItsReceiptHistory) {
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  QAction* titulos = Entrada(host->window->ModulesMenu(), "Títulos a Receber");
  ASSERT_NE(titulos, nullptr);
  std::string especie, documento, banco, dia, aprovacao;
  bool ehData = false;
  {
    Clerk clerk({
        [&](QWidget* w) {
          auto* lista = dynamic_cast<ui::Form*>(w);
          ASSERT_NE(lista, nullptr) << w->objectName().toStdString();
          lista->Find<ui::CheckBox>("CheckBox1")->SetChecked(false);
          lista->Find<ui::CheckBox>("CheckBox2")->SetChecked(true);
          lista->Find<ui::ComboBox>("ComboBox1")->SetItemIndex(0);  // "Numero Titulo"
          lista->Find<ui::ComboBox>("ComboBox2")->SetItemIndex(0);  // "Contendo"
          lista->Find<ui::Edit>("Word_Search")->SetText("LQ-0004");
          lista->Find<ui::Button>("B_Pesquisa")->Click();
          auto* grade = lista->Find<ui::GridTableView>("cxGridTitulos");
          ASSERT_NE(grade, nullptr);
          ASSERT_EQ(grade->DataSet()->RecordCount(), 1);
          lista->Find<ui::SpeedButton>("B_Altera")->Click();
          lista->Close();
        },
        [&](QWidget* w) {
          auto* d = dynamic_cast<ui::Form*>(w);
          ASSERT_NE(d, nullptr) << w->objectName().toStdString();
          auto* abas = d->Find<ui::PageControl>("PageControl1");
          auto* historico = d->Find<ui::TabSheet>("TabSheet2");
          ASSERT_NE(abas, nullptr);
          ASSERT_NE(historico, nullptr);
          auto* aprova = d->Find<ui::DBText>("DBTextDataAprova");
          ASSERT_NE(aprova, nullptr);
          aprovacao = aprova->Caption();
          abas->SetActivePage(historico);
          auto* grade = d->Find<ui::GridTableView>("DBGrid1");
          ASSERT_NE(grade, nullptr);
          db::DataSet& b = *grade->DataSet();
          ASSERT_EQ(b.RecordCount(), 1);
          especie = b.FieldByName("ESPECIE").AsString();
          documento = b.FieldByName("DOCUMENTO").AsString();
          banco = b.FieldByName("BANCO").AsString();
          db::Field& data = b.FieldByName("DATA");
          ehData = data.DataType() == db::FieldType::Date || data.DataType() == db::FieldType::DateTime;
          dia = data.DisplayText();
          QApplication::processEvents();
          EXPECT_TRUE(ui::GrabToPng(d, ShotPath("TF_Titulo_Receber_Novo_Detalhe-Historico")));
          d->SetModalResult(ui::mrCancel);
        },
    });
    titulos->trigger();
    EXPECT_EQ(clerk.Done(), 2u);
  }
  EXPECT_EQ(especie, "PRE");
  EXPECT_EQ(documento, "1234") << "the cheque's number";
  EXPECT_EQ(banco, "237") << "the cheque's bank";
  EXPECT_TRUE(ehData);
  EXPECT_EQ(dia.size() >= 10 ? dia.substr(2, 1) + dia.substr(5, 1) : dia, "//") << dia;
  EXPECT_EQ(aprovacao.size() >= 10 ? aprovacao.substr(2, 1) + aprovacao.substr(5, 1) : aprovacao, "//")
      << "the approval day, a date: " << aprovacao;
}
