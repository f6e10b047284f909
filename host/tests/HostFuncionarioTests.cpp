// A clerk in talvo-host on the demo database, as user DEMO (an administrator of the ERP's rights):
// "Cadastro de entidades" → Paulo Roberto Nogueira → his "Funcionário" role lists his companies
// (the payroll is in use), "Altera" of company 1 opens his record with its permissions tab, where
// "Permite gerar Romaneio através das telas de Digitação de Pedido" is unticked and saved; then
// "Digitação de pedidos" → "&Gerar Romaneio" refuses the user. Ticked again and saved, the same
// button opens the load-list allocation. Runs on a virtual X display; the picture goes to the
// review folder, or to docs/screens with TALVO_UPDATE_SCREENS=1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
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

constexpr const char* kPassword = "Senha-Do-Funcionario-7c1";
constexpr const char* kRolePassword = "ROLE5FUNC10";
constexpr const char* kSemPermissao = "Atenção! Usuário sem permissão para gerar romaneio! Verifique!";

class HostFuncionario : public ::testing::Test {
protected:
  void SetUp() override {
    if (!VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-funcionario-" + std::to_string(::getpid()));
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

QAction* Modulo(host::GraphicalHost& host, const char* inicio) {
  for (QAction* a : host.window->ModulesMenu()->actions())
    if (a->text().startsWith(QString::fromUtf8(inicio))) return a;
  return nullptr;
}

// A page chosen as the clerk's click does (a change the form hears).
void Aba(ui::Form* f, const char* paginas, const char* aba) {
  static_cast<QTabWidget*>(f->Find<ui::PageControl>(paginas))->setCurrentWidget(f->Find<ui::TabSheet>(aba));
  Settle();
}

db::DataSet* Dados(ui::Form* f, const char* grade) {
  auto* g = f->Find<ui::GridTableView>(grade);
  return g && g->DataSource() ? g->DataSource()->GetDataSet() : nullptr;
}

}  // namespace

TEST_F(HostFuncionario, ThePermissionUntickedOnTheEmployeeRecordStopsTheOrderListsLoadListAndTickedAgainLetsItThrough) {
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  QAction* cadastro = Modulo(*host, "Cadastro de entidades");
  QAction* pedidos = Modulo(*host, "Digitação de pedidos");
  ASSERT_NE(cadastro, nullptr);
  ASSERT_NE(pedidos, nullptr);

  Desk desk;
  // Questions are answered "Não" (a screen closed after its save keeps nothing else), information
  // with its only button.
  desk.Answers([](const std::string& t) { return t.find('?') != std::string::npos ? std::string("Não") : std::string(); });
  bool permitir = false;  // the state the clerk leaves the box in
  int empresasListadas = -1, registros = 0, alocacoes = 0;
  bool abaPermissoes = false, botaoVisivel = false;
  std::string usuarioDoRegistro;
  desk.On("F_Entidade2", [&](QWidget* w) {
    auto* lista = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return lista->isActiveWindow(); });
    lista->Find<ui::Edit>("Word_Search")->SetText("Nogueira");
    lista->Find<ui::Button>("B_Pesquisa")->Click();
    auto* grade = lista->Find<ui::DBGrid>("ListaEntidades");
    db::DataSet* q = grade && grade->DataSource() ? grade->DataSource()->GetDataSet() : nullptr;
    if (!q || !q->Locate("ID_ENTIDADE", db::Value(21)))
      ADD_FAILURE() << "entity 21 not listed";
    else
      lista->Find<ui::SpeedButton>("B_Altera")->Click();
    lista->Close();
  });
  desk.On("F_Entidade2_Detalhe", [&](QWidget* w) {
    auto* d = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return d->isActiveWindow(); });
    auto* papeis = d->Find<ui::RadioGroup>("rgTipos");
    const auto& itens = papeis->Items();
    const auto papel = std::find(itens.begin(), itens.end(), "Funcionário");
    if (papel == itens.end()) {
      ADD_FAILURE() << "no employee role";
    } else {
      papeis->SetItemIndex(static_cast<int>(papel - itens.begin()));
      d->Find<ui::Button>("bbEditTipoEntidade")->Click();
    }
    d->Close();
  });
  desk.On("F_Entidade2_Detalhe_Funcionario_Empresa", [&](QWidget* w) {
    auto* l = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return l->isActiveWindow(); });
    db::DataSet* q = Dados(l, "cxGridTV");
    empresasListadas = q ? q->RecordCount() : -1;
    if (!q || !q->Locate("CODIGO_EMPRESA", db::Value(1)))
      ADD_FAILURE() << "no record of company 1";
    else
      Click(l->Find<ui::SpeedButton>("B_Altera"));
    Click(l->Find<ui::SpeedButton>("B_Sair"));
  });
  desk.On("F_Entidade2_Funcionario", [&](QWidget* w) {
    auto* f = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return f->isActiveWindow(); });
    ++registros;
    usuarioDoRegistro = f->Find<ui::DBEdit>("dbeUserName")->Text();
    abaPermissoes = f->Find<ui::TabSheet>("tbsPermissoes")->TabVisible();
    Aba(f, "PageControl1", "tbsPermissoes");
    Aba(f, "PageControl2", "tbsVendas");
    auto* caixa = f->Find<ui::DBCheckBox>("ckbPermiteGerarRomaneioPedido");
    if (caixa->Checked() != permitir) Click(caixa, QPoint(8, caixa->height() / 2));  // on its box
    EXPECT_EQ(caixa->Checked(), permitir);
    if (!permitir) { EXPECT_TRUE(ui::GrabToPng(f, ShotPath("host-funcionario-permissoes-romaneio"))); }
    // "&Grava" saves and closes (the form's modal loop ends once this handler returns).
    Click(f->Find<ui::SpeedButton>("B_Grava"));
  });
  desk.On("F_DigitacaoPedido", [&](QWidget* w) {
    auto* lista = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return lista->isActiveWindow(); });
    auto* botao = lista->Find<ui::SpeedButton>("B_Carregamento");
    botaoVisivel = botao && botao->isVisible();
    if (botaoVisivel) Click(botao);
    Settle();
    lista->Close();
  });
  auto alocacao = [&](QWidget* w) {
    ++alocacoes;
    auto* a = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return a->isActiveWindow(); });
    a->Close();
  };
  desk.On("F_AdicionaPedidoRomaneio", alocacao);
  desk.On("F_AdicionaPedidoRomaneioCarregamento", alocacao);

  auto permissaoGravada = [&] {
    auto c = db::Connection::OpenFile(db_);
    return c->QueryValue("SELECT PERMITE_GERAR_ROM_TELA_PEDIDO FROM TALVO_RH.FUNCIONARIO WHERE USERNAME = 'DEMO'").AsInteger();
  };

  // Unticked: the order list's button refuses the user.
  cadastro->trigger();
  EXPECT_EQ(registros, 1);
  EXPECT_EQ(empresasListadas, 2) << "Paulo's records of companies 1 and 2";
  EXPECT_EQ(usuarioDoRegistro, "DEMO");
  EXPECT_TRUE(abaPermissoes) << "DEMO holds TALVO_ADMIN";
  EXPECT_EQ(permissaoGravada(), 0);
  const size_t antes = desk.Messages().size();
  pedidos->trigger();
  EXPECT_TRUE(botaoVisivel) << "the demo generates load lists from the order list";
  ASSERT_GT(desk.Messages().size(), antes);
  EXPECT_EQ(desk.Messages()[antes], kSemPermissao);
  EXPECT_EQ(alocacoes, 0);

  // Ticked again: the allocation of the listed orders opens, with no refusal.
  permitir = true;
  cadastro->trigger();
  EXPECT_EQ(registros, 2);
  EXPECT_EQ(permissaoGravada(), 1);
  const size_t depois = desk.Messages().size();
  pedidos->trigger();
  EXPECT_EQ(alocacoes, 1);
  for (size_t i = depois; i < desk.Messages().size(); ++i) EXPECT_NE(desk.Messages()[i], kSemPermissao);
  EXPECT_TRUE(host->window->isVisible());
}

// Rogério Alves da Costa (23), dismissed from company 2, is readmitted from his record's payroll tab
// ("Demissão" lists his earlier dismissal, then both): the new record is shown, stored with TIPO PR
// and no dismissal. Then the driver Valdir Souza Lima (20) on his "Terceiro" role shows his three
// pictures, two references and two transport blocks; his father's name typed and "&Grava" store the
// record, and the screen opened again shows it.
TEST_F(HostFuncionario, ADismissedEmployeeIsReadmittedAndTheContractorsTabsAreSavedAndReopened) {
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  QAction* cadastro = Modulo(*host, "Cadastro de entidades");
  ASSERT_NE(cadastro, nullptr);
  Desk desk;
  desk.Answers([](const std::string& t) { return t.find('?') != std::string::npos ? std::string("Não") : std::string(); });
  int entidade = 23;
  const char* busca = "Costa";
  const char* papel = "Funcionário";
  desk.On("F_Entidade2", [&](QWidget* w) {
    auto* lista = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return lista->isActiveWindow(); });
    lista->Find<ui::Edit>("Word_Search")->SetText(busca);
    lista->Find<ui::Button>("B_Pesquisa")->Click();
    auto* grade = lista->Find<ui::DBGrid>("ListaEntidades");
    db::DataSet* q = grade && grade->DataSource() ? grade->DataSource()->GetDataSet() : nullptr;
    if (!q || !q->Locate("ID_ENTIDADE", db::Value(entidade)))
      ADD_FAILURE() << "entity " << entidade << " not listed";
    else
      lista->Find<ui::SpeedButton>("B_Altera")->Click();
    lista->Close();
  });
  desk.On("F_Entidade2_Detalhe", [&](QWidget* w) {
    auto* d = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return d->isActiveWindow(); });
    auto* papeis = d->Find<ui::RadioGroup>("rgTipos");
    const auto& itens = papeis->Items();
    const auto p = std::find(itens.begin(), itens.end(), papel);
    if (p == itens.end()) {
      ADD_FAILURE() << "no role " << papel;
    } else {
      papeis->SetItemIndex(static_cast<int>(p - itens.begin()));
      d->Find<ui::Button>("bbEditTipoEntidade")->Click();
    }
    d->Close();
  });
  desk.On("F_Entidade2_Detalhe_Funcionario_Empresa", [&](QWidget* w) {
    auto* l = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return l->isActiveWindow(); });
    db::DataSet* q = Dados(l, "cxGridTV");
    if (!q || !q->Locate("CODIGO_EMPRESA", db::Value(2)))
      ADD_FAILURE() << "no record of company 2";
    else
      Click(l->Find<ui::SpeedButton>("B_Altera"));
    Click(l->Find<ui::SpeedButton>("B_Sair"));
  });
  int demitidosAntes = -1, demitidosDepois = -1;
  std::string demissaoMostrada = "?", demissaoNova = "?";
  desk.On("F_Entidade2_Funcionario", [&](QWidget* w) {
    auto* f = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return f->isActiveWindow(); });
    Aba(f, "PageControl1", "tbsFolhaPagamento");
    Aba(f, "PageControl3", "tsDemissao");
    demissaoMostrada = f->Find<ui::DBEdit>("dbeDataDemissao")->Text();
    db::DataSet* lista = Dados(f, "cxGrid2");
    demitidosAntes = lista ? lista->RecordCount() : -1;
    Click(f->Find<ui::SpeedButton>("sbReadimitirFuncionario"));
    Settle();
    Aba(f, "PageControl1", "tbsFolhaPagamento");
    Aba(f, "PageControl3", "tsDemissao");
    demissaoNova = f->Find<ui::DBEdit>("dbeDataDemissao")->Text();
    demitidosDepois = lista ? lista->RecordCount() : -1;
    EXPECT_TRUE(ui::GrabToPng(f, ShotPath("host-funcionario-readmissao")));
    Click(f->Find<ui::SpeedButton>("B_Sair"));
  });
  int fotos = -1, referencias = -1, bloqueios = -1, aberturas = 0;
  std::string paiLido;
  desk.On("F_Entidade2_Terceiro", [&](QWidget* w) {
    auto* t = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return t->isActiveWindow(); });
    ++aberturas;
    paiLido = t->Find<ui::DBEdit>("dbeNomePai")->Text();
    Aba(t, "PageControl3", "tsFotos");
    // The panels that show a picture (the demo's three fit on the first page).
    fotos = 0;
    for (const char* painel : {"imgFoto1", "imgFoto2", "imgFoto3", "imgFoto4"})
      if (auto* q = t->Find<ui::Image>(painel); q && !static_cast<QLabel*>(q->Widget())->pixmap().isNull()) ++fotos;
    if (aberturas == 1) { EXPECT_TRUE(ui::GrabToPng(t, ShotPath("host-terceiro-fotos"))); }
    Aba(t, "PageControl3", "tsReferencias");
    referencias = Dados(t, "dbgReferencias") ? Dados(t, "dbgReferencias")->RecordCount() : -1;
    Aba(t, "PageControl3", "tsHistorico");
    bloqueios = Dados(t, "dbgHistorico") ? Dados(t, "dbgHistorico")->RecordCount() : -1;
    Aba(t, "PageControl3", "tsDadosPessoais");
    if (aberturas == 1) {
      auto* pai = t->Find<ui::DBEdit>("dbeNomePai");
      Click(pai);
      Type(pai, "ANTONIO LIMA");
      Key(pai, Qt::Key_Tab);
      Click(t->Find<ui::SpeedButton>("B_Grava"));
    } else {
      Click(t->Find<ui::SpeedButton>("B_Sair"));
    }
  });

  cadastro->trigger();
  EXPECT_FALSE(demissaoMostrada.empty()) << "the latest dismissal is shown";
  EXPECT_EQ(demitidosAntes, 1) << "the earlier dismissal of 2022";
  EXPECT_TRUE(demissaoNova.empty()) << "the readmitted record is shown";
  EXPECT_EQ(demitidosDepois, 2);
  {
    auto c = db::Connection::OpenFile(db_);
    EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 23 AND TIPO = 'PR'"
                            " AND CODIGO_EMPRESA = 2 AND DATA_DEMISSAO IS NULL AND SITUACAO = 'A'")
                  .AsInteger(),
              1);
  }

  entidade = 20;
  busca = "Valdir";
  papel = "Terceiro";
  cadastro->trigger();
  EXPECT_EQ(aberturas, 1);
  EXPECT_EQ(fotos, 3);
  EXPECT_EQ(referencias, 2);
  EXPECT_EQ(bloqueios, 2);
  {
    auto c = db::Connection::OpenFile(db_);
    EXPECT_EQ(c->QueryValue("SELECT NOME_PAI FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 20 AND TIPO = 'TR'").AsString(),
              "ANTONIO LIMA");
  }
  cadastro->trigger();
  EXPECT_EQ(aberturas, 2);
  EXPECT_EQ(paiLido, "ANTONIO LIMA") << "reopened as stored";
  EXPECT_EQ(fotos, 3);
  for (const std::string& m : desk.Messages()) EXPECT_EQ(m.find("Não foi possível"), std::string::npos) << m;
  EXPECT_TRUE(host->window->isVisible());
}
