// A clerk in talvo-host on the demo database settles two purchase invoices on their financial tab
// ("Módulos" → "Notas Entrada" → "&Altera" → "Fin&anceiro" → "Adiciona registro"): invoice 6261 of
// Embalagens Serra Azul opens "Título Pagar Detalhe" on its new title, due as its purchase order
// pays, and "Grava" stores it; the carrier's freight bill 6260 gets its three instalments of
// 33,33, 33,33 and 33,34 without a dialog; "Módulos" → "Título a Pagar" then lists the new titles of
// both suppliers. Runs on a virtual X display with the real billing plug-in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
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

constexpr const char* kPassword = "Senha-Dos-Titulos-Da-Nota-7c41";
constexpr const char* kRolePassword = "ROLET1TUL0S";

using host_test::Click;
using host_test::Desk;
using host_test::Settle;
using host_test::ShotPath;
using host_test::WaitFor;
using host_test::nota_entrada::Todas;
using host_test::nota_entrada::Dados;

class HostNotaEntradaTitulos : public host_test::nota_entrada::Balcao {
protected:
  HostNotaEntradaTitulos() : Balcao("talvo-host-nota-entrada-titulos", kPassword, kRolePassword) {}

  // The invoice opened from the list, its financial tab chosen and "Adiciona registro" clicked.
  void AdicionaNa(Desk& balcao, int nota, const std::function<void(ui::Form&)>& depois = {}) {
    bool lista = false;
    balcao.On("F_Nota_Entrada_Detalhe_Novo", [&, depois](QWidget* w) {
      auto& f = *dynamic_cast<ui::Form*>(w);
      WaitFor([&] { return f.isActiveWindow(); });
      static_cast<QTabWidget*>(f.Find<ui::PageControl>("PageControl1"))
          ->setCurrentWidget(f.Find<ui::TabSheet>("TabSheetCusto"));
      Settle();
      cabecalho_ = true;
      auto* botao = f.Find<ui::Button>("b_add_vencimento");
      EXPECT_TRUE(botao && botao->Enabled()) << "add button off";
      EXPECT_TRUE(botao && botao->Widget()->isVisible()) << "add button hidden";
      if (botao) botao->Click();
      Settle();
      if (depois) depois(f);
      Click(f.Find<ui::SpeedButton>("B_Sair")->Widget());
    });
    balcao.On("F_Nota_Entrada_Novo", [&, nota](QWidget* w) {
      auto& l = *dynamic_cast<ui::Form*>(w);
      lista = true;
      WaitFor([&] { return l.isActiveWindow(); });
      db::DataSet* q = Dados(l, "view_NotasEntrada");
      ASSERT_NE(q, nullptr);
      ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(nota)));
      Click(l.Find<ui::SpeedButton>("B_Altera")->Widget());
      Click(l.Find<ui::SpeedButton>("B_Sair")->Widget());
    });
    ASSERT_TRUE(host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Notas Entrada"));
    WaitFor([&] { return lista && !QApplication::activeModalWidget(); });
    EXPECT_TRUE(cabecalho_) << "the invoice's form did not open";
    cabecalho_ = false;
  }
  bool cabecalho_ = false;
};

}  // namespace

TEST_F(HostNotaEntradaTitulos, TheInvoicesTitlesAreAddedOnTheFinancialTabAndListedAmongThePayables) {
  host_ = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host_, nullptr);
  db::Connection& sessao = host_->session->Connection();
  const double hoje = std::floor(sessao.SysDate());

  std::string legenda;
  double vencimento = 0, valor = 0;
  {
    Desk balcao;
    balcao.Answers([](const std::string& t) { return t.rfind("Dados alterados", 0) == 0 ? "Não" : ""; });
    balcao.On("F_Titulo_Pagar_Detalhe", [&](QWidget* w) {
      auto& d = *dynamic_cast<ui::Form*>(w);
      WaitFor([&] { return d.isActiveWindow(); });
      legenda = d.Caption();
      // The invoice's title: no "Novo", its origin fixed.
      EXPECT_FALSE(d.Find<ui::SpeedButton>("B_Novo")->Visible());
      EXPECT_TRUE(ui::GrabToPng(&d, ShotPath("host-nota-entrada-titulo-detalhe")));
      Click(d.Find<ui::SpeedButton>("B_Grava")->Widget());
    });
    AdicionaNa(balcao, 132602);
    EXPECT_EQ(legenda, "Título Pagar Detalhe") << Todas(balcao);
  }
  {
    auto st = sessao.Prepare("SELECT VALOR, DATA_VENCIMENTO, NUMERO_TITULO, CODIGO_FORNECEDOR FROM TALVO_FIN.TITULO_PAGAR"
                             " WHERE SEQUENCIAL_NOTA_ENTRADA = 132602");
    ASSERT_TRUE(st.Step()) << "no title stored";
    valor = st.Column(0).AsFloat();
    vencimento = std::floor(st.Column(1).AsFloat());
    EXPECT_EQ(st.Column(2).AsString(), "6261/1");
    EXPECT_EQ(st.Column(3).AsFloat(), 13262);
  }
  EXPECT_DOUBLE_EQ(valor, 1250);
  EXPECT_DOUBLE_EQ(vencimento, hoje + 28);  // the purchase order's term, later than the company's 10 days

  // The freight bill: three instalments, no dialog.
  std::vector<std::string> grade;
  {
    Desk frete;
    frete.Answers([](const std::string& t) { return t.rfind("Dados alterados", 0) == 0 ? "Não" : ""; });
    AdicionaNa(frete, 132601, [&](ui::Form& f) {
      db::DataSet* q = Dados(f, "view_Titulo_Pagar");
      ASSERT_NE(q, nullptr);
      for (q->First(); !q->Eof(); q->Next()) grade.push_back(q->FieldByName("VALOR_TITULO").DisplayText());
      EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-nota-entrada-parcelas-frete")));
    });
    EXPECT_EQ(grade, (std::vector<std::string>{"33,33", "33,33", "33,34"})) << Todas(frete);
  }

  // "Título a Pagar": the new titles of both suppliers among the payables.
  std::vector<std::string> listados;
  Desk modulo;
  modulo.On("F_Titulo_Pagar", [&](QWidget* w) {
    auto& l = *dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return l.isActiveWindow(); });
    db::DataSet* q = Dados(l, "DBGrid1");
    ASSERT_NE(q, nullptr);
    for (q->First(); !q->Eof(); q->Next())
      if (q->FieldByName("CODIGO_FORNECEDOR").AsFloat() == 13261 || q->FieldByName("CODIGO_FORNECEDOR").AsFloat() == 13262)
        listados.push_back(q->FieldByName("NUMERO_TITULO").AsString());
    l.Close();
  });
  ASSERT_TRUE(host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Título a Pagar"));
  WaitFor([&] { return !listados.empty() && !QApplication::activeModalWidget(); });
  std::sort(listados.begin(), listados.end());
  EXPECT_EQ(listados, (std::vector<std::string>{"6260/1", "6260/2", "6260/3", "6261/1"})) << Todas(modulo);
}
