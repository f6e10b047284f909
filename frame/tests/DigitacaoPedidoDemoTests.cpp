// The order list as the host opens it on the demo database: the real host
// process, and the export driven in-process for what the list then shows.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QPointer>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "database/demo/DemoTemplate.h"
#include "foundation/U_Datamodule_Library.h"
#include "frame/DigitacaoPedidoExportada.h"
#include "frame/Frame.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/db/Connection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/Testing.h"
#include "platform/ui/testing/QtTestEnvironment.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Dos-Pedidos-3c9e";
constexpr const char* kRolePassword = "ROLE7PEDIDO2";

class ListaPedidosDemo : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("talvo-pedidos-demo-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    database::CopyDemoDatabase((dir_ / "demo.db").string(), {"DEMO", kPassword, kRolePassword});
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  static std::string Banco() { return (dir_ / "demo.db").string(); }
  static fs::path dir_;
};
fs::path ListaPedidosDemo::dir_;

}  // namespace

TEST_F(ListaPedidosDemo, TheHostOpensTheListOnTheDemo) {
  const std::string cmd = "env TALVO_PASSWORD='" + std::string(kPassword) + "' TALVO_ROLE_PASSWORD='" + kRolePassword +
                          "' '" + TALVO_BIN_DIR + "/talvo-host' --headless --db '" + Banco() +
                          "' --plugins orderpatch --call Ex_F_DigitacaoPedido 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  const int status = pclose(p);
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  EXPECT_EQ(out, "carregado: orderpatch\norderpatch Ex_F_DigitacaoPedido:\nok\n");
}

TEST_F(ListaPedidosDemo, TheExportedListShowsTheDemoOrdersInEverySituation) {
  auto session = db::Connection::OpenFile(Banco());
  session->Login("DEMO", kPassword);
  session->Execute("BEGIN TALVO.SET_NLS_PARAMETERS; END;");
  session->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  session->Execute("BEGIN TALVO.PKG_TALVO.SET_DIREITOS(0, 0, 0); END;");
  TDataModule_Library module;
  TDataModule_Library* previous = DataModule_Library;
  DataModule_Library = &module;
  module.Database1.AttachHandle(session.get());
  auto messages = std::make_shared<ui::testing::ScriptedMessages>();
  auto previousMessages = ui::SetMessageService(messages);
  auto dialogs = std::make_shared<ui::testing::ScriptedDialogs>();
  auto previousRunner = ui::SetModalRunner(dialogs);

  frame::Ex_F_DigitacaoPedido(false);
  TF_DigitacaoPedido* f = F_DigitacaoPedido;
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->MainTable.RecordCount(), 0) << "empty until the first search";
  EXPECT_EQ(f->EmpresaEscolhida(), 1);

  // The last ten days: every demo order, each once in the footer.
  const double hoje = session->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat();
  f->ComboPeriodo->SetItemIndex(6);
  f->Data->SetDate(hoje - 10);
  f->DataFinal->SetDate(hoje);
  f->B_Localiza->Click();
  std::set<int64_t> pedidos;
  std::set<std::string> situacoes;
  for (int i = 0; i < f->view_Pedido->ViewRecordCount(); ++i) {
    pedidos.insert(f->view_Pedido->ViewRecord(i).Value("SEQUENCIAL_PEDIDO").AsInteger());
    situacoes.insert(f->view_Pedido->ViewRecord(i).Value("SITUACAO_PED").AsString());
  }
  // Orders 5001 to 5030 and the card-paid order 19103.
  EXPECT_EQ(pedidos.size(), 31u);
  EXPECT_EQ(f->view_Pedido->ViewRecordCount(), 32) << "order 5011 went out on two invoices";
  EXPECT_EQ(f->TextoRodapePedidos(), "31 Pedidos");
  EXPECT_EQ(situacoes, (std::set<std::string>{"Aprovado", "Cancelado", "Em Expedição", "Expedido", "Faturado",
                                              "Incompleto", "Pendente", "Reprovado"}));

  // One order opened with its items and their totals under it.
  ui::GridRecord pedido;
  for (int i = 0; i < f->view_Pedido->ViewRecordCount() && !pedido.IsValid(); ++i)
    if (f->view_Pedido->ViewRecord(i).Value("NUMERO_PEDIDO").AsInteger() == 5030) pedido = f->view_Pedido->ViewRecord(i);
  ASSERT_TRUE(pedido.IsValid());
  f->MainTable.SetRecNo(pedido.Row() + 1);
  f->view_Pedido->SetMasterExpanded(pedido, true);
  EXPECT_EQ(f->view_Pedido->DetailRowsOf(pedido).size(), 3u);
  EXPECT_FALSE(f->view_Pedido->DetailFooterOf(pedido)[6].empty());
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(f, "TF_DigitacaoPedido-demo").empty());

  frame::LiberaAplicacao();
  messages->VerifyDone();
  ui::SetMessageService(previousMessages);
  ui::SetModalRunner(previousRunner);
  module.Database1.DetachHandle();
  DataModule_Library = previous;
}
