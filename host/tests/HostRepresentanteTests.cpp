// A clerk in talvo-host on the demo database on the sales-agent road: "Cadastro de entidades",
// Carlos Vendas (390) opened on its "Agente" role shows its scope lists, commission criteria and
// order numbering, adds the free clients of region 502 and is saved; the client form of client 1
// opens the same agent read-only from its agents list; the demo cooperative member and livestock
// adviser open their forms. Runs on a virtual X display (Xvfb) with the real plug-ins; the review
// pictures go to the review folder, or to docs/screens with TALVO_UPDATE_SCREENS=1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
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
// Used twice, for the database copy and for StartGraphical, so the host is started with the
// password the copy was made with.
constexpr const char* kPassword = "Senha-Do-Agente-3e91";
constexpr const char* kRolePassword = "ROLE4G3NT7";

class HostRepresentante : public ::testing::Test {
protected:
  void SetUp() override {
    // The skip leaves SetUp before dir_ is set. TearDown still runs after it: resetting a null
    // host_ does nothing, and remove_all is given an empty path, which names no directory.
    if (!VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    // The process id keeps test programs running at the same time apart; remove_all then clears
    // what an earlier process with the same id may have left.
    dir_ = fs::temp_directory_path() / ("talvo-host-agente-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
    // The environment belongs to the whole process, so this is set before the host starts; the
    // final 1 replaces a value inherited from the shell.
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    options_.db = db_;
    options_.pluginDir = TALVO_BIN_DIR;
    host_ = host::StartGraphical(options_, kPassword);
    // A fatal failure here keeps the test body from running, which is why the tests use
    // host_->window without checking it.
    ASSERT_NE(host_, nullptr);
  }
  void TearDown() override {
    // The host goes first, so that its database is no longer in use when the directory is removed.
    host_.reset();
    fs::remove_all(dir_);
  }
  // Opens the file anew for each query, so it needs no running host and reads what has reached the
  // file, not what a form still holds.
  int64_t Conta(const std::string& sql) { return db::Connection::OpenFile(db_)->QueryValue(sql).AsInteger(); }

  fs::path dir_;
  std::string db_;
  host::Options options_;
  std::unique_ptr<host::GraphicalHost> host_;
};

ui::Form* Tela(QWidget* w) {
  // Gives null when the widget is not a ui::Form. The wait's result is not used: a form that does
  // not become active is still returned, after Settle.
  auto* f = dynamic_cast<ui::Form*>(w);
  if (f) WaitFor([&] { return f->isActiveWindow(); });
  Settle();
  return f;
}

// The registry list: the entity searched by its name and opened with "Altera"; the list closes after.
void AbreEntidade(QWidget* w, const char* nome, int id) {
  ui::Form* lista = Tela(w);
  // The assertion returns from this helper only; the handler that called it goes on.
  ASSERT_NE(lista, nullptr);
  lista->Find<ui::Edit>("Word_Search")->SetText(nome);
  lista->Find<ui::Button>("B_Pesquisa")->Click();
  auto* grade = lista->Find<ui::DBGrid>("ListaEntidades");
  // A missing grid or data source ends as a null q, which is then reported in the same way as an
  // entity that is not found.
  db::DataSet* q = grade && grade->DataSource() ? grade->DataSource()->GetDataSet() : nullptr;
  // The search goes by name but the row is chosen by id, so another entity with a similar name in
  // the list does no harm. Locate also leaves the data set on that row for B_Altera.
  if (!q || !q->Locate("ID_ENTIDADE", db::Value(id)))
    ADD_FAILURE() << "entity " << id << " not listed";
  else
    Click(lista->Find<ui::SpeedButton>("B_Altera"));
  // Reached after a failure too, since ADD_FAILURE does not return; an open list would keep the
  // test waiting on a modal window.
  lista->Close();
}

// The entity detail: the role chosen in "Tipos" and its form opened; the detail closes after.
void AbrePapel(QWidget* w, const std::string& papel) {
  ui::Form* d = Tela(w);
  ASSERT_NE(d, nullptr);
  auto* papeis = d->Find<ui::RadioGroup>("rgTipos");
  ASSERT_NE(papeis, nullptr);
  const auto& itens = papeis->Items();
  // The role is looked up by its caption, so the order of the radio items may change: if "Agente"
  // were the third item, the distance from begin() would give index 2.
  const auto it = std::find(itens.begin(), itens.end(), papel);
  ASSERT_NE(it, itens.end()) << papel;
  papeis->SetItemIndex(static_cast<int>(it - itens.begin()));
  d->Find<ui::Button>("bbEditTipoEntidade")->Click();
  d->Close();
}

int Linhas(ui::Form* f, const char* grade) {
  // Counts the records of the data set behind the grid, whichever page is showing. -1 means no
  // grid or no data set, while 0 is a list that is there but empty.
  auto* g = f->Find<ui::GridView>(grade);
  db::DataSet* q = g && g->DataSource() ? g->DataSource()->GetDataSet() : nullptr;
  return q ? q->RecordCount() : -1;
}

}  // namespace

TEST_F(HostRepresentante, CarlosVendasShowsItsScopeAddsRegionClientsIsSavedAndOpensReadOnlyFromTheClient) {
  // Taken before the host changes anything, so the last check depends only on the difference: 4
  // clients before would have to be 6 after.
  const int64_t clientesAntes =
      Conta("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 390");
  Desk desk;
  int fase = 0;  // 0 the agent's own road, 1 the client form's
  // fase is held by reference and read when the question comes, so the agent's save is confirmed
  // in the first pass and nothing is stored in the second. Any other text gets an empty string.
  desk.Answers([&](const std::string& texto) {
    if (texto == "Deseja gravar os dados?") return std::string(fase == 0 ? "Sim" : "Não");
    return std::string();
  });
  // Filled in by the handlers and checked once the forms are gone. The counts start at -1, so a
  // form that was never reached fails even the check that accepts zero.
  struct {
    int categorias = -1, tabelas = -1, linhas = -1, condicoes = -1, especies = -1, criterios = -1;
    std::string lote, regiao;
    bool gravavel = false, fechou = false;
  } agente;
  // Each value starts as the opposite of what is expected at the end, so a form that never opened
  // cannot pass: grava starts true and must become false, sair starts false and must become true.
  struct {
    bool grava = true, adicionaCliente = true, adicionaLinha = true, tipoComissao = true, sair = false;  // tipoComissao: typed into
    bool aberto = false;
  } leitura;
  desk.On("F_Entidade2", [&](QWidget* w) {
    if (fase == 0)
      AbreEntidade(w, "Carlos Vendas", 390);
    else
      AbreEntidade(w, "Boa Compra", 1);
  });
  desk.On("F_Entidade2_Detalhe", [&](QWidget* w) { AbrePapel(w, fase == 0 ? "Agente" : "Cliente"); });
  desk.On("F_Entidade2_Representante", [&](QWidget* w) {
    ui::Form* f = Tela(w);
    ASSERT_NE(f, nullptr);
    // The second pass only reads the state of the controls and leaves; it returns before the steps
    // below that change the agent.
    if (fase == 1) {
      // From the client form: every control off but "&Sair".
      leitura.aberto = true;
      leitura.grava = f->Find<ui::SpeedButton>("B_Grava")->Enabled();
      leitura.adicionaCliente = f->Find<ui::SpeedButton>("b_add_cliente")->Enabled();
      leitura.adicionaLinha = f->Find<ui::SpeedButton>("b_AdicionaLinha")->Enabled();
      // ReadOnly is turned round so that true means "can be changed", as with the buttons'
      // Enabled.
      leitura.tipoComissao = !f->Find<ui::DBEdit>("DBEdit1")->ReadOnly();
      leitura.sair = f->Find<ui::SpeedButton>("B_Sair")->Enabled();
      EXPECT_TRUE(ui::GrabToPng(f, ShotPath("host-agente-somente-leitura")));
      Click(f->Find<ui::SpeedButton>("B_Sair"));
      return;
    }
    auto* paginas = f->Find<ui::PageControl>("PageControl1");
    for (const char* aba : {"tsComissoes", "TbsCliente", "Preferencias"}) {
      // The page has to be the active one and settled before the picture is taken; its component
      // name also ends the picture's name, as in host-agente-TbsCliente.
      paginas->SetActivePage(f->Find<ui::TabSheet>(aba));
      Settle();
      EXPECT_TRUE(ui::GrabToPng(f, ShotPath(std::string("host-agente-") + aba)));
    }
    agente.categorias = Linhas(f, "grdCategoria");
    agente.tabelas = Linhas(f, "grdTabela");
    agente.linhas = Linhas(f, "grdLinha");
    agente.condicoes = Linhas(f, "grdCondicao");
    agente.especies = Linhas(f, "grdEspecie");
    agente.criterios = Linhas(f, "DBGrid14");
    agente.lote = f->Find<ui::DBEdit>("dbeLote")->Text();
    // "Adiciona Cliente" by region 502.
    paginas->SetActivePage(f->Find<ui::TabSheet>("TbsCliente"));
    Settle();
    // Created before the click, so that it is already watching when the dialog opens and closes;
    // the dialog itself is worked by its own handler further down.
    Shown adiciona("F_Entidade2_Representante_Adiciona_Cliente");
    Click(f->Find<ui::SpeedButton>("b_add_cliente"));
    // Both conditions matter: the dialog must be gone and this form on top again, or the next
    // clicks could meet a covered window.
    ASSERT_TRUE(WaitFor([&] { return adiciona.CameAndWent() && OnTop(f); }));
    paginas->SetActivePage(f->Find<ui::TabSheet>("tsComissoes"));
    Settle();
    auto* grava = f->Find<ui::SpeedButton>("B_Grava");
    // Read after the clients were added and before the click, as saving may change the button's
    // state.
    agente.gravavel = grava->Enabled();
    // The form's loop ends once this step returns; should it stay open, "Sair" leaves it.
    QPointer<ui::Form> tela(f);
    // Assumed true until the timer finds otherwise. A form that closes after one second leaves it
    // true; one still visible after 4000 ms sets it to false and is left by "Sair", so the test
    // can end.
    agente.fechou = true;
    // Started before the save is clicked, because this is the handler's last chance to act. tela
    // is copied in, since the local is gone by then, and it turns null if the form is deleted
    // meanwhile.
    QTimer::singleShot(4000, [&agente, tela] {
      if (!tela || !tela->isVisible()) return;
      agente.fechou = false;
      Click(tela->Find<ui::SpeedButton>("B_Sair"));
    });
    Click(grava);
  });
  desk.On("F_Entidade2_Representante_Adiciona_Cliente", [&](QWidget* w) {
    ui::Form* a = Tela(w);
    ASSERT_NE(a, nullptr);
    a->Find<ui::RadioButton>("RadioButton1")->SetChecked(true);
    auto* regiao = a->Find<ui::NumberEdit>("NumEdit1");
    regiao->SetValue(502);
    // SetValue is followed by an explicit exit from the field, as when a clerk tabs out of it; the
    // region's name is read from lb1 only after that.
    regiao->DoExit();
    Settle();
    agente.regiao = a->Find<ui::Label>("lb1")->Caption();
    EXPECT_TRUE(ui::GrabToPng(a, ShotPath("host-agente-adiciona-cliente")));
    Click(a->Find<ui::SpeedButton>("B_OK"));
    Settle();
    // A dialog that stays open after OK is closed here, or the agent form's wait for it to go
    // would fail.
    if (a->isVisible()) a->Close();
  });
  desk.On("F_Entidade2_Cliente", [&](QWidget* w) {
    ui::Form* c = Tela(w);
    ASSERT_NE(c, nullptr);
    c->Find<ui::PageControl>("PageControl1")->SetActivePage(c->Find<ui::TabSheet>("tsAgentes"));
    Settle();
    auto* grade = c->Find<ui::GridView>("DBGrid1");
    db::DataSet* q = grade && grade->DataSource() ? grade->DataSource()->GetDataSet() : nullptr;
    // Agent 390 must be the current row before the button is clicked; its form then opens with
    // fase at 1 and takes the read-only branch.
    if (!q || !q->Locate("CODIGO_REPRESENTANTE", db::Value(390)))
      ADD_FAILURE() << "agent 390 not among client 1's agents";
    else
      Click(c->Find<ui::SpeedButton>("SpeedButton17"));
    Settle();
    Click(c->Find<ui::SpeedButton>("B_Sair"));
  });
  ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Cadastro de entidades"));
  // The first pass must be over before fase changes: a handler still at work would otherwise read
  // 1 and follow the client's road.
  WaitFor([&] { return QApplication::activeModalWidget() == nullptr; });
  fase = 1;
  ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Cadastro de entidades"));
  WaitFor([&] { return QApplication::activeModalWidget() == nullptr; });

  EXPECT_GE(agente.categorias, 1);
  EXPECT_GE(agente.tabelas, 1);
  EXPECT_GE(agente.linhas, 1);
  EXPECT_GE(agente.especies, 1);
  // An empty list is accepted here; only a grid without data (-1) or a form never reached fails.
  EXPECT_GE(agente.condicoes, 0);
  EXPECT_GE(agente.criterios, 2) << "criteria of two companies";
  EXPECT_EQ(agente.lote, "1");
  EXPECT_EQ(agente.regiao, "Dourados");
  EXPECT_TRUE(agente.gravavel) << "the added clients left the agent to save";
  EXPECT_TRUE(agente.fechou) << "the save passed the closing checks; messages: "
                             << ::testing::PrintToString(desk.Messages());
  EXPECT_TRUE(leitura.aberto) << ::testing::PrintToString(desk.Screens());
  EXPECT_FALSE(leitura.grava);
  EXPECT_FALSE(leitura.adicionaCliente);
  EXPECT_FALSE(leitura.adicionaLinha);
  EXPECT_FALSE(leitura.tipoComissao);
  EXPECT_TRUE(leitura.sair);
  // Closed before counting, so the result cannot rest on anything the running host still holds.
  host_.reset();
  // The two free clients of region 502 (the blocked one not), kept after the host closed.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 390"),
            clientesAntes + 2);
}

TEST_F(HostRepresentante, TheDemoMemberAndAdviserOpenTheirForms) {
  Desk desk;
  int fase = 0;  // 0 the member, 1 the adviser
  // Declines to save, so opening the two forms leaves the demo entities as they were.
  desk.Answers([](const std::string& texto) {
    return texto == "Deseja gravar os dados?" ? std::string("Não") : std::string();
  });
  std::vector<std::string> abertos;
  desk.On("F_Entidade2", [&](QWidget* w) {
    if (fase == 0)
      AbreEntidade(w, "Sebastião", 26);
    else
      AbreEntidade(w, "Luciana", 19);
  });
  desk.On("F_Entidade2_Detalhe", [&](QWidget* w) { AbrePapel(w, fase == 0 ? "Cooperado" : "Assessor Pecuário"); });
  for (const char* nome : {"F_Entidade2_Cooperado", "F_Entidade2_AssessorPecuario"})
    desk.On(nome, [&, nome](QWidget* w) {
      ui::Form* f = Tela(w);
      ASSERT_NE(f, nullptr);
      abertos.push_back(nome);
      EXPECT_TRUE(ui::GrabToPng(f, ShotPath(std::string("host-") + nome)));
      Click(f->Find<ui::SpeedButton>("B_Sair"));
    });
  // fase is the loop counter itself, so the handlers follow it. The wait ends each pass before the
  // counter moves on.
  for (fase = 0; fase < 2; ++fase) {
    ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Cadastro de entidades"));
    WaitFor([&] { return QApplication::activeModalWidget() == nullptr; });
  }
  // The whole list is compared, so a form that is missing, opened twice or opened in the wrong
  // order fails.
  EXPECT_EQ(abertos, (std::vector<std::string>{"F_Entidade2_Cooperado", "F_Entidade2_AssessorPecuario"}))
      << ::testing::PrintToString(desk.Screens()) << ::testing::PrintToString(desk.Messages());
}
