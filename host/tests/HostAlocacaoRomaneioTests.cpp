// A clerk in talvo-host builds load lists from the order list through the loaded order plug-in, as
// user DEMO on the demo database: "Módulos" → "Digitação de pedidos", the period opened back to the
// demo's orders of two weeks ago, two closed orders ticked, "&Gerar Romaneio" lists them on
// "Adiciona Pedido ao Romaneio"; both go into a new load list, the second moved up, and
// "&Enviar Expedição" sends it; "Módulos" → "Faturamento" (the billing plug-in) lists it among
// company 1's load lists of the period. Company 2 loads by loading order: the same button opens the
// twin, where "Não" to a new load list opens "Selecione o Romaneio" and the demo user's pending load
// list takes the ticked order under one loading order after its own.
// Runs on the embedded database and on the server (a database of its own copied from the demo's
// template). Review pictures go to the review folder, or to docs/screens with TALVO_UPDATE_SCREENS=1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "database/Schema.h"
#include "database/demo/DemoBuilder.h"
#include "database/demo/DemoTemplate.h"
#include "host/HostWindow.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/DemoDoTeste.h"
#include "host/tests/VirtualDisplay.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/PgConnection.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Screenshot.h"

namespace fs = std::filesystem;
using namespace host_test;

namespace {

constexpr const char* kPassword = "Senha-Do-Romaneio-3b7e";
constexpr const char* kRolePassword = "ROLE3ROM8KQ1";

std::string Todas(const Desk& desk) {
  std::string s;
  for (const auto& m : desk.Messages()) s += "  «" + m + "»\n";
  return s;
}

// The view row of the record whose field holds the value, -1 when it is not shown.
int LinhaDe(ui::GridView& g, const char* campo, int64_t valor) {
  g.Flush();
  for (int r = 0; r < g.ViewRowCount(); ++r)
    if (g.RecordOfViewRow(r).Value(campo).AsInteger() == valor) return r;
  return -1;
}

// A click on a row's cell, with Ctrl held to add it to the marked rows as a clerk does.
void ClicaLinha(ui::GridView& g, int linha, const char* campo, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  const QRect cel = g.CellRect(linha, g.ColumnByFieldName(campo));
  ASSERT_FALSE(cel.isEmpty()) << campo << " of row " << linha << " is not in sight";
  QWidget* top = g.window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, mods, g.mapTo(top, cel.center()));
  QApplication::processEvents();
}

db::DataSet* Dados(ui::GridView& g) { return g.DataSource() ? g.DataSource()->GetDataSet() : nullptr; }

std::set<int64_t> Valores(ui::GridView& g, const char* campo) {
  std::set<int64_t> r;
  g.Flush();
  for (int i = 0; i < g.ViewRowCount(); ++i) r.insert(g.RecordOfViewRow(i).Value(campo).AsInteger());
  return r;
}

class HostAlocacaoRomaneio : public ::testing::Test {
protected:
  void SetUp() override {
    if (!VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-alocacao-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    admin_ = host_test::AbreDemoDoTeste(dir_, {"DEMO", kPassword, kRolePassword}, options_);
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    options_.pluginDir = TALVO_BIN_DIR;
  }
  void TearDown() override {
    host_.reset();
    admin_.reset();
    fs::remove_all(dir_);
  }

  void Inicia(int empresa) {
    options_.company = empresa;
    host_ = host::StartGraphical(options_, kPassword);
    ASSERT_NE(host_, nullptr);
  }
  bool Abre(const char* modulo) {
    return ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), QString::fromUtf8(modulo));
  }

  // The order list on the demo's orders: the period back to two weeks and more, "&Gerar Romaneio"
  // clicked (the orders the grid shows go); the list closed after the allocation.
  Desk::Screen ListaDePedidos(std::set<int64_t> esperados, bool* gerou) {
    return [esperados, gerou](QWidget* w) {
      auto* lista = dynamic_cast<ui::Form*>(w);
      WaitFor([&] { return lista->isActiveWindow(); });
      lista->resize(1400, 760);
      // "Periodo Personalizado" from twenty days back to today.
      auto* periodo = lista->Find<ui::ComboBox>("ComboPeriodo");
      periodo->SetItemIndex(6);
      if (periodo->OnSelect) periodo->OnSelect(periodo);
      auto* data = lista->Find<ui::DateEdit>("Data");
      data->SetDate(data->Date() - 20);
      Click(lista->Find<ui::SpeedButton>("B_Localiza"));
      auto* grade = lista->Find<ui::GridView>("view_Pedido");
      for (int64_t pedido : esperados)
        if (!WaitFor([&] { return LinhaDe(*grade, "SEQUENCIAL_PEDIDO", pedido) >= 0; }, 5000))
          ADD_FAILURE() << "order " << pedido << " is not on the order list";
      Click(lista->Find<ui::SpeedButton>("B_Carregamento"));
      *gerou = true;
      Settle();
      lista->Close();
    };
  }

  int64_t Conta(const std::string& sql) { return admin_->QueryValue(sql).AsInteger(); }
  // Order → loading order of a load list, "pedido:ordem " by order.
  std::string Ordens(int64_t romaneio) {
    std::string r;
    auto st = admin_->Prepare("SELECT SEQUENCIAL_PEDIDO, ORDEM_CARREGAMENTO FROM TALVO_VEN.PEDIDO WHERE "
                              "SEQUENCIAL_ROMANEIO = " + std::to_string(romaneio) + " ORDER BY SEQUENCIAL_PEDIDO");
    while (st.Step()) r += st.Column(0).AsString() + ":" + st.Column(1).AsString() + " ";
    return r;
  }

  fs::path dir_;
  host::Options options_;
  std::unique_ptr<db::Connection> admin_;
  std::unique_ptr<host::GraphicalHost> host_;
};

}  // namespace

TEST_F(HostAlocacaoRomaneio, TwoOfTheShownOrdersGoIntoANewLoadListThatIsSentAndBillingListsIt) {
  ASSERT_NO_FATAL_FAILURE(Inicia(1));
  const int64_t romaneios = Conta("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO");
  Desk desk;
  desk.Answers([](const std::string& t) {
    return t.rfind("Deseja gerar um novo romaneio?", 0) == 0 ? std::string("Sim") : std::string();
  });
  bool gerou = false, enviou = false, listado = false;
  int64_t romaneio = 0;
  std::set<int64_t> listados;
  std::string ordemAntes, ordemDepois;
  desk.On("F_DigitacaoPedido", ListaDePedidos({5101, 5103}, &gerou));
  desk.On("F_AdicionaPedidoRomaneio", [&](QWidget* w) {
    auto* a = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return a->isActiveWindow(); });
    a->resize(1280, 720);
    Settle();
    auto* pedidos = a->Find<ui::GridView>("DBGrid1");
    auto* carga = a->Find<ui::GridView>("DBGrid2");
    listados = Valores(*pedidos, "SEQUENCIAL_PEDIDO");
    // Both marked, then ">".
    const int primeira = LinhaDe(*pedidos, "SEQUENCIAL_PEDIDO", 5101), segunda = LinhaDe(*pedidos, "SEQUENCIAL_PEDIDO", 5103);
    if (primeira < 0 || segunda < 0) {
      ADD_FAILURE() << "orders 5101 and 5103 are not listed";
      a->Close();
      return;
    }
    ClicaLinha(*pedidos, primeira, "NUMERO_PEDIDO");
    ClicaLinha(*pedidos, segunda, "NUMERO_PEDIDO", Qt::ControlModifier);
    Click(a->Find<ui::SpeedButton>("b_Adiciona"));
    if (!WaitFor([&] { return Dados(*carga) && Dados(*carga)->Active() && Dados(*carga)->RecordCount() == 2; }, 5000)) {
      ADD_FAILURE() << "the load list does not hold the two orders" << Todas(desk);
      a->Close();
      return;
    }
    romaneio = Conta("SELECT NVL(SEQUENCIAL_ROMANEIO, 0) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5101");
    ordemAntes = Ordens(romaneio);
    // The second of the load list moved up.
    ClicaLinha(*carga, 1, "NUMERO_PEDIDO");
    Click(a->Find<ui::SpeedButton>("b_Sobe"));
    Settle();
    ordemDepois = Ordens(romaneio);
    EXPECT_TRUE(ui::GrabToPng(a, ShotPath("host-alocacao-romaneio-montado")));
    Click(a->Find<ui::SpeedButton>("b_enviar"));
    enviou = WaitFor([&] { return !a->Find<ui::SpeedButton>("b_enviar")->Enabled(); }, 5000);
    Click(a->Find<ui::SpeedButton>("B_Sair"));
  });
  ASSERT_TRUE(Abre("Digitação de pedidos"));
  ASSERT_TRUE(gerou) << Todas(desk);
  EXPECT_TRUE(listados.count(5101) && listados.count(5103)) << "the list hands over the orders it shows";
  ASSERT_GT(romaneio, 0) << "no load list" << Todas(desk);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO"), romaneios + 1) << "a new load list";
  EXPECT_EQ(ordemAntes, "5101:1 5103:2 ");
  EXPECT_EQ(ordemDepois, "5101:2 5103:1 ");
  ASSERT_TRUE(enviou) << Todas(desk);
  const std::string r = std::to_string(romaneio);
  EXPECT_EQ(Conta("SELECT EXPEDIDO FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + r), 1);
  EXPECT_EQ(Conta("SELECT CODIGO_EMPRESA FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + r), 1);

  // Billing, in the other plug-in, lists the sent load list among company 1's of the period.
  int empresa = 0, pedidosRomaneio = 0;
  desk.On("F_Faturamento", [&](QWidget* w) {
    auto* f = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return f->isActiveWindow(); });
    f->resize(1180, 720);
    for (const char* caixa : {"cbPendentes", "cbAptosFaturar", "cbFaturados", "cbAutorizados"})
      if (auto* c = f->Find<ui::CheckBox>(caixa); c && !c->Checked()) Click(c);
    Click(f->Find<ui::SpeedButton>("B_Localiza"));
    auto* grade = f->Find<ui::GridView>("viewRomaneios");
    int linha = -1;
    listado = WaitFor([&] { return (linha = LinhaDe(*grade, "SEQUENCIAL_ROMANEIO", romaneio)) >= 0; }, 5000);
    if (listado) {
      empresa = static_cast<int>(grade->RecordOfViewRow(linha).Value("CODIGO_EMPRESA").AsInteger());
      pedidosRomaneio = static_cast<int>(grade->RecordOfViewRow(linha).Value("PEDIDOS").AsInteger());
      EXPECT_TRUE(ui::GrabToPng(f, ShotPath("host-faturamento-romaneio-alocado")));
    }
    f->Close();
  });
  ASSERT_TRUE(Abre("Faturamento"));
  EXPECT_TRUE(listado) << "load list " << romaneio << " not listed" << Todas(desk);
  EXPECT_EQ(empresa, 1);
  EXPECT_EQ(pedidosRomaneio, 2);
  EXPECT_TRUE(host_->window->isVisible());
}

TEST_F(HostAlocacaoRomaneio, ByLoadingOrderTheTwinTakesThePendingLoadListChosenInTheSelectionDialog) {
  ASSERT_NO_FATAL_FAILURE(Inicia(2));
  const int64_t romaneios = Conta("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO");
  Desk desk;
  desk.Answers([](const std::string& t) {
    return t.rfind("Deseja gerar um novo romaneio?", 0) == 0 ? std::string("Não") : std::string();
  });
  bool gerou = false, escolheu = false, enviou = false;
  std::set<int64_t> listados, carga;
  desk.On("F_DigitacaoPedido", ListaDePedidos({5122}, &gerou));
  desk.On("F_AdicionaPedidoRomaneio", [&](QWidget*) { ADD_FAILURE() << "the plain screen opened for company 2"; });
  desk.On("F_DigitacaoPedidoSelecionaRomaneio", [&](QWidget* w) {
    auto* s = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return s->isActiveWindow(); });
    auto* numero = s->Find<ui::NumberEdit>("NumEdit1");
    // The box's "0" replaced by the number typed.
    Click(numero);
    QTest::keyClick(s->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    Type(numero, "5921");
    EXPECT_TRUE(ui::GrabToPng(s, ShotPath("host-seleciona-romaneio")));
    EXPECT_EQ(numero->Value(), 5921);
    const size_t antes = desk.Messages().size();
    Click(s->Find<ui::SpeedButton>("B_Sair"));  // "&Ok"
    Settle();
    // Refused, the dialog says so and stays open: it is left with "&Cancel".
    escolheu = desk.Messages().size() == antes;
    if (!escolheu) {
      ADD_FAILURE() << "load list 5921 refused" << Todas(desk);
      Click(s->Find<ui::SpeedButton>("SpeedButton3"));
    }
  });
  desk.On("F_AdicionaPedidoRomaneioCarregamento", [&](QWidget* w) {
    auto* a = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return a->isActiveWindow(); });
    a->resize(1280, 720);
    Settle();
    auto* pedidos = a->Find<ui::GridView>("DBGrid1");
    auto* grade = a->Find<ui::GridView>("DBGrid2");
    listados = Valores(*pedidos, "SEQUENCIAL_PEDIDO");
    const int linha = LinhaDe(*pedidos, "SEQUENCIAL_PEDIDO", 5122);
    if (linha < 0) {
      ADD_FAILURE() << "order 5122 is not listed";
      a->Close();
      return;
    }
    ClicaLinha(*pedidos, linha, "NUMERO_PEDIDO");
    Click(a->Find<ui::SpeedButton>("b_Adiciona"));
    if (!WaitFor([&] { return Dados(*grade) && Dados(*grade)->Active() && Dados(*grade)->RecordCount() == 3; }, 5000)) {
      ADD_FAILURE() << "load list 5921 does not hold three orders" << Todas(desk);
      a->Close();
      return;
    }
    carga = Valores(*grade, "SEQUENCIAL_PEDIDO");
    EXPECT_TRUE(ui::GrabToPng(a, ShotPath("host-alocacao-romaneio-carregamento")));
    Click(a->Find<ui::SpeedButton>("b_enviar"));
    enviou = WaitFor([&] { return !a->Find<ui::SpeedButton>("b_enviar")->Enabled(); }, 5000);
    Click(a->Find<ui::SpeedButton>("B_Sair"));
  });
  ASSERT_TRUE(Abre("Digitação de pedidos"));
  ASSERT_TRUE(gerou) << Todas(desk);
  EXPECT_TRUE(escolheu) << Todas(desk);
  EXPECT_TRUE(listados.count(5122)) << "the shown order is listed";
  EXPECT_EQ(carga, (std::set<int64_t>{5122, 5125, 5126}));
  ASSERT_TRUE(enviou) << Todas(desk);
  // The chosen order after the two of the pending load list; sending keeps the loading order.
  EXPECT_EQ(Ordens(5921), "5122:3 5125:1 5126:2 ");
  EXPECT_EQ(Conta("SELECT EXPEDIDO FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5921"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO"), romaneios) << "no new load list";
}
