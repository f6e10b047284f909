// A clerk in talvo-host on the demo database charges the fleet's diesel of draft 6210 ("Módulos" →
// "Notas Entrada" → "&Altera" → the items tab → "Modifica" → "Distribuição Financeira"): "Adiciona"
// opens the cost-line dialog, where the account, the truck (its cost object comes with it), the
// value, the litres and the odometer are typed; "Despesa" lists the filling station's trip expenses,
// all ticked and imported for the rest of the item's value. Runs on a virtual X display (Xvfb) with
// the real billing plug-in, typing into the fields through the window system.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTabWidget>
#include <filesystem>
#include <functional>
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

constexpr const char* kPassword = "Senha-Da-Distribuicao-5e2a";
constexpr const char* kRolePassword = "ROLED15TR1B";

using host_test::Desk;
using host_test::ShotPath;
using host_test::WaitFor;
using host_test::nota_entrada::Clica;
using host_test::nota_entrada::Digita;
using host_test::nota_entrada::NaTela;
using host_test::nota_entrada::Todas;

class HostNotaEntradaDistribuicao : public host_test::nota_entrada::Balcao {
protected:
  HostNotaEntradaDistribuicao() : Balcao("talvo-host-nota-entrada-distribuicao", kPassword, kRolePassword) {}
  // "Módulos" → "Notas Entrada" → "&Altera" on the invoice → "Modifica" on its item: the item
  // screen's step, then "&Grava".
  void NoItem(Desk& balcao, int nota, std::function<void(ui::Form&)> passo) {
    balcao.Answers([](const std::string& texto) { return texto.rfind("Dados alterados", 0) == 0 ? "Não" : ""; });
    balcao.On("F_Nota_Entrada_Detalhe_Novo", NaTela([&](ui::Form& f) {
      WaitFor([&] { return f.isActiveWindow(); });
      Clica(f, "b_modifica_item");
      host_test::Settle();
      Clica(f, "B_Sair");
    }));
    balcao.On("F_Nota_Entrada_Detalhe_Item_Novo", NaTela([&, passo](ui::Form& i) {
      abriu_ = true;
      WaitFor([&] { return i.isActiveWindow(); });
      passo(i);
      Clica(i, "B_Grava");

    }));
    bool lista = false;
    balcao.On("F_Nota_Entrada_Novo", NaTela([&](ui::Form& l) {
      lista = true;
      WaitFor([&] { return l.isActiveWindow(); });
      auto* v = l.Find<ui::GridView>("view_NotasEntrada");
      db::DataSet* q = v && v->DataSource() ? v->DataSource()->GetDataSet() : nullptr;
      ASSERT_NE(q, nullptr);
      ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(nota)));
      Clica(l, "B_Altera");
      Clica(l, "B_Sair");
    }));
    host_ = host::StartGraphical(options_, kPassword);
    ASSERT_NE(host_, nullptr);
    ASSERT_TRUE(host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Notas Entrada"));
    WaitFor([&] { return lista && !QApplication::activeModalWidget(); });
    EXPECT_TRUE(abriu_) << "the item screen did not open" << Todas(balcao);
    host_.reset();
  }

  bool abriu_ = false;
};

}  // namespace

// The diesel item: 900,00 to the account 13161 with the truck 13161, its litres and odometer, and
// the station's three trip expenses (2.100,00) imported: the item is fully distributed and each
// expense is tied to its line.
TEST_F(HostNotaEntradaDistribuicao, TheFuelItemIsChargedToTheTruckAndTheTripExpensesAreImported) {
  Desk balcao;
  bool linha = false, despesas = false;
  std::string objeto, aDistribuir;
  balcao.On("F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", NaTela([&](ui::Form& c) {
    linha = true;
    WaitFor([&] { return c.isActiveWindow(); });
    Digita(c, "DBEdit2", "13161");
    Digita(c, "DBEdit4", "13161");
    objeto = c.Find<ui::DBEdit>("DBEdit1")->Text();
    Digita(c, "DBEdit3", "900");
    Digita(c, "edtQuantidadeComb", "150");
    Digita(c, "edtKMAtual", "182340");
    EXPECT_TRUE(ui::GrabToPng(&c, ShotPath("host-nota-entrada-item-linha-custo")));
    Clica(c, "B_Grava");
  }));
  balcao.On("F_Nota_Entrada_Detalhe_Item_Despesa_Novo", NaTela([&](ui::Form& d) {
    despesas = true;
    WaitFor([&] { return d.isActiveWindow(); });
    Clica(d, "btnMarcarTodosImportar");
    host_test::Settle();
    EXPECT_TRUE(ui::GrabToPng(&d, ShotPath("host-nota-entrada-item-despesas")));
    Clica(d, "btnGravar");
  }));
  NoItem(balcao, 131621, [&](ui::Form& i) {
    EXPECT_TRUE(i.Find<ui::TabSheet>("TabSheet2")->TabVisible());
    Clica(i, "b_add_obj_custo_empenho");
    host_test::Settle();
    Clica(i, "btnDespesa");
    host_test::Settle();
    EXPECT_TRUE(ui::GrabToPng(&i, ShotPath("host-nota-entrada-item-distribuicao")));
  });
  EXPECT_TRUE(linha) << Todas(balcao);
  EXPECT_TRUE(despesas) << Todas(balcao);
  EXPECT_EQ(objeto, "13161");
  auto c = Base();
  auto st = c->Prepare("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, ID_BEM, VALOR, QUANTIDADE_COMBUSTIVEL, KM_ATUAL"
                       "  FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 131621"
                       "   AND KM_ATUAL IS NOT NULL");
  ASSERT_TRUE(st.Step()) << Todas(balcao);
  EXPECT_EQ(st.Column(0).AsFloat(), 13161);
  EXPECT_EQ(st.Column(1).AsFloat(), 13161);
  EXPECT_EQ(st.Column(2).AsFloat(), 13161);
  EXPECT_EQ(st.Column(3).AsFloat(), 900);
  EXPECT_EQ(st.Column(4).AsFloat(), 150);
  EXPECT_EQ(st.Column(5).AsFloat(), 182340);
  EXPECT_EQ(c->QueryValue("SELECT SUM(VALOR) FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
                          " WHERE SEQUENCIAL_NOTA_ENTRADA = 131621").AsFloat(), 3000) << Todas(balcao);
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_FIS.CTE_VIAGEM_DESPESA D"
                          "  JOIN TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA O"
                          "    ON O.ID_OBJETO_CUSTO_ITEM_ENTRADA = D.ID_OBJETO_CUSTO_ITEM_ENTRADA"
                          " WHERE D.CODIGO_FORNECEDOR = 13161 AND O.SEQUENCIAL_NOTA_ENTRADA = 131621").AsInteger(), 3);
}
