// A clerk in talvo-host on the demo database works the DIFAL and the desonerated ICMS of purchase
// items ("Módulos" → "Notas Entrada" → "&Altera" → the items tab → "Modifica"): the plough of the
// draft 6131 bought for use from São Paulo has its destination share computed by "Calcular" on the
// "DIFAL" tab (single base, 60,00), and the cartons the SUFRAMA client 2 returns on draft 6132 get
// their desonerated ICMS with reason 7 when the rate is typed on the ICMS tab. Runs on a virtual X
// display (Xvfb) with the real billing plug-in, typing into the fields through the window system.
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

constexpr const char* kPassword = "Senha-Do-Difal-8c1f";
constexpr const char* kRolePassword = "ROLED1F4L";

using host_test::Click;
using host_test::Desk;
using host_test::ShotPath;
using host_test::WaitFor;

void Ativa(QWidget* w) {
  w = w->window();
  if (w->isActiveWindow()) return;
  w->activateWindow();
  WaitFor([w] { return w->isActiveWindow(); }, 5000);
}
QWidget* W(ui::Form& f, const char* nome) {
  auto* c = f.Find<ui::Control>(nome);
  EXPECT_NE(c, nullptr) << nome;
  return c ? c->Widget() : nullptr;
}
// A field clicked into, its text replaced by what is typed, and left with Tab.
void Digita(ui::Form& f, const char* nome, const std::string& texto) {
  QWidget* w = W(f, nome);
  if (!w) return;
  Ativa(w);
  Click(w);
  QTest::keyClick(w->window()->windowHandle(), Qt::Key_End);
  QTest::keyClick(w->window()->windowHandle(), Qt::Key_Home, Qt::ShiftModifier);
  QTest::keyClick(w->window()->windowHandle(), Qt::Key_Delete);
  host_test::Type(w, QString::fromStdString(texto));
  host_test::Key(&f, Qt::Key_Tab);
  host_test::Settle();
}
void Clica(ui::Form& f, const char* nome) {
  if (QWidget* w = W(f, nome)) {
    Ativa(w);
    Click(w);
  }
}
void Aba(ui::Form& f, const char* nome) {
  static_cast<QTabWidget*>(f.Find<ui::PageControl>("PageControl4")->Widget())
      ->setCurrentWidget(f.Find<ui::TabSheet>(nome)->Widget());
  host_test::Settle();
}
Desk::Screen NaTela(std::function<void(ui::Form&)> passo) {
  return [passo](QWidget* w) {
    if (auto* f = dynamic_cast<ui::Form*>(w)) passo(*f);
    else ADD_FAILURE() << "not a form: " << w->objectName().toStdString();
  };
}
std::string Todas(const Desk& desk) {
  std::string s;
  for (const auto& m : desk.Messages()) s += "  «" + m + "»\n";
  return s;
}

class HostNotaEntradaDifal : public host_test::nota_entrada::Balcao {
protected:
  HostNotaEntradaDifal() : Balcao("talvo-host-nota-entrada-difal", kPassword, kRolePassword) {}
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

// The plough from SP for use: the "DIFAL" tab is there for CFOP 2556; 18 % in MS against the 12 %
// interstate rate, "Calcular": the single base of the supplier gives 60,00 to MS, none to SP, and
// "&Grava" stores the shares and the form.
TEST_F(HostNotaEntradaDifal, TheDifalTabOfAPurchaseForUseFromAnotherStateShowsTheSingleBasesShare) {
  Desk balcao;
  std::string destino, inicio, partilha;
  bool aba = false;
  NoItem(balcao, 131301, [&](ui::Form& i) {
    aba = i.Find<ui::TabSheet>("tbDifal")->TabVisible();
    Aba(i, "tbDifal");
    Digita(i, "edtDifaAliquotaUFDestino", "18");
    Digita(i, "edtDifaAliquotaInterEstadual", "12");
    Clica(i, "btnCalculoDifal");
    host_test::Settle();
    destino = i.Find<ui::DBEdit>("edtDifaValorICMSDestino")->Text();
    inicio = i.Find<ui::DBEdit>("edtDifaValorICMSInicio")->Text();
    partilha = i.Find<ui::DBEdit>("edtDifaPercentualPartilha")->Text();
    EXPECT_TRUE(ui::GrabToPng(&i, ShotPath("host-nota-entrada-item-difal")));
  });
  EXPECT_TRUE(aba);
  EXPECT_EQ(destino, "60,00") << Todas(balcao);
  EXPECT_EQ(inicio, "0,00");
  EXPECT_NE(partilha.find("100"), std::string::npos) << partilha;
  auto c = Base();
  auto st = c->Prepare("SELECT DIFAL_VALOR_ICMS_DESTINO, DIFAL_BASE_ICMS_DESTINO, FORMA_CALCULO_DIFAL"
                       "  FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 131301");
  ASSERT_TRUE(st.Step()) << Todas(balcao);
  EXPECT_EQ(st.Column(0).AsFloat(), 60) << Todas(balcao);
  EXPECT_EQ(st.Column(1).AsFloat(), 1000);
  EXPECT_EQ(st.Column(2).AsString(), "U");
}

// On an installation that computes by method M, the SUFRAMA client's return: the desoneration rate
// 7 typed on the ICMS tab gives 70,00 with reason 7 (the free zone), stored with the item.
TEST_F(HostNotaEntradaDifal, TheSuframaClientsReturnShowsItsDesoneratedIcmsWithReasonSeven) {
  Base()->Execute("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = 'METODO_M'");
  Desk balcao;
  std::string valor, motivo;
  NoItem(balcao, 131302, [&](ui::Form& i) {
    Aba(i, "TabSheet10");
    Digita(i, "Edt_AliquotaDesoneracao", "7");
    valor = i.Find<ui::DBEdit>("Edt_ValorDesoneracao")->Text();
    motivo = i.Find<ui::DBEdit>("edtMotivoDesoneracao")->Text();
    EXPECT_TRUE(ui::GrabToPng(&i, ShotPath("host-nota-entrada-item-desoneracao")));
  });
  EXPECT_EQ(valor, "70,00") << Todas(balcao);
  EXPECT_EQ(motivo, "7");
  auto c = Base();
  auto st = c->Prepare("SELECT VALOR_DESONERACAO, MOTIVO_DESONERACAO_ICMS, ALIQUOTA_DESONERACAO"
                       "  FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 131302");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Column(0).AsFloat(), 70) << Todas(balcao);
  EXPECT_EQ(st.Column(1).AsString(), "7");
  EXPECT_EQ(st.Column(2).AsFloat(), 7);
}
