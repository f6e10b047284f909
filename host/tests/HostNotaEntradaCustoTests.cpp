// A clerk in talvo-host on the demo database apportions draft 6240 ("Módulos" → "Notas Entrada" →
// "&Altera" → "Fin&anceiro"): while its 1.500,00 is not apportioned the payable buttons wait;
// "Adiciona registro " opens "Detalhes Distribuição Financeira" on the balance, where the
// commitment 6241 and the cost object Abate take 900,00, then Desossa the 600,00 the next row
// proposes; at 0,00 left the payable buttons are released. Runs on a virtual X display (Xvfb) with
// the real billing plug-in, typing into the fields through the window system.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTabWidget>
#include <filesystem>
#include <string>

#include "database/demo/DemoTemplate.h"
#include "host/HostWindow.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/NotaEntradaClerk.h"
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

constexpr const char* kPassword = "Senha-Do-Rateio-6240";
constexpr const char* kRolePassword = "ROLEC0ST6240";

using host_test::Desk;
using host_test::ShotPath;
using host_test::WaitFor;
using host_test::nota_entrada::Clica;
using host_test::nota_entrada::Digita;
using host_test::nota_entrada::NaTela;
using host_test::nota_entrada::Todas;

class HostNotaEntradaCusto : public host_test::nota_entrada::Balcao {
protected:
  HostNotaEntradaCusto() : Balcao("talvo-host-nota-entrada-custo", kPassword, kRolePassword) {}
};

}  // namespace

TEST_F(HostNotaEntradaCusto, TheInvoicesValueIsApportionedThroughTheDialogToABalanceOfZero) {
  Desk balcao;
  balcao.Answers([](const std::string& texto) { return texto.rfind("Dados alterados", 0) == 0 ? "Não" : ""; });
  std::vector<std::string> propostos;
  int linhas = 0;
  const char* objetos[] = {"7241", "7242"};
  balcao.On("F_Nota_Entrada_Detalhe_Custo_Novo", NaTela([&](ui::Form& c) {
    WaitFor([&] { return c.isActiveWindow(); });
    propostos.push_back(c.Find<ui::DBEdit>("DBEdit4")->Text());
    Digita(c, "DBEdit2", "6241");
    Digita(c, "DBEdit1", objetos[linhas % 2]);
    if (linhas == 0) {
      Digita(c, "DBEdit4", "900");
      EXPECT_TRUE(ui::GrabToPng(&c, ShotPath("host-nota-entrada-custo-linha")));
    }
    ++linhas;
    Clica(c, "B_Grava");
  }));
  bool antes = true, depois = false;
  std::string saldo;
  balcao.On("F_Nota_Entrada_Detalhe_Novo", NaTela([&](ui::Form& f) {
    WaitFor([&] { return f.isActiveWindow(); });
    static_cast<QTabWidget*>(f.Find<ui::PageControl>("PageControl1"))->setCurrentWidget(f.Find<ui::TabSheet>("TabSheetCusto"));
    host_test::Settle();
    EXPECT_TRUE(f.Find<ui::GroupBox>("GrCusto")->isVisible());
    antes = f.Find<ui::Button>("b_add_vencimento")->Enabled();
    for (int i = 0; i < 2; ++i) {
      Clica(f, "b_AdicionaCusto");
      host_test::Settle();
    }
    saldo = f.Find<ui::DBEdit>("edtADistribuirCusto")->Text();
    depois = f.Find<ui::Button>("b_add_vencimento")->Enabled();
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-nota-entrada-custo")));
    Clica(f, "B_Sair");
  }));
  AbreNotas(balcao, {132401});

  EXPECT_EQ(linhas, 2) << Todas(balcao);
  ASSERT_EQ(propostos.size(), 2u) << Todas(balcao);
  EXPECT_EQ(propostos[0], "1500");
  EXPECT_EQ(propostos[1], "600");
  EXPECT_FALSE(antes) << "the payables wait while something is left";
  EXPECT_EQ(saldo, "0,00");
  EXPECT_TRUE(depois) << Todas(balcao);
  auto c = Base();
  auto st = c->Prepare("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM"
                       "  FROM TALVO_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 132401"
                       " ORDER BY ID_NOTA_ENTRADA_CUSTO");
  const struct {
    int objeto;
    double valor;
  } esperadas[] = {{7241, 900}, {7242, 600}};
  for (const auto& e : esperadas) {
    ASSERT_TRUE(st.Step()) << Todas(balcao);
    EXPECT_EQ(st.Column(0).AsInteger(), 6241);
    EXPECT_EQ(st.Column(1).AsInteger(), e.objeto);
    EXPECT_EQ(st.Column(2).AsInteger(), 132402);
    EXPECT_EQ(st.Column(3).AsFloat(), e.valor);
    EXPECT_EQ(st.Column(4).AsString(), "M");
  }
  EXPECT_FALSE(st.Step());
}
