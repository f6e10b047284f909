// A clerk in talvo-host on the demo database works the divergences of two purchase invoices
// ("Módulos" → "Notas Entrada" → "&Altera" → "Conferência"): invoice 6310 of Insumos Vale do
// Ivinhema, in "DIVERGÊNCIAS" with its price divergence taken by the console, goes to analysis from
// "Divergências Compra" ("Enviar para Análise", confirmed) and its form locks but for its items and
// conference; the return 6314 shows its physical receipt two pieces and 51,6 kg short; closed invoice 6311 of Frigorífico Serra do Amambai (chosen in the list's company box,
// "* Fechadas" ticked, "Localiza") prints its payment protocol to the preview with its two titles. Runs on a virtual X display with the real billing plug-in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <string>
#include <vector>

#include "host/HostWindow.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/NotaEntradaClerk.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/report/JanelaPreview.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Screenshot.h"

namespace {

constexpr const char* kPassword = "Senha-Da-Conferencia-Da-Nota-3d95";
constexpr const char* kRolePassword = "ROLEC0NFER";

using host_test::Click;
using host_test::Desk;
using host_test::Settle;
using host_test::ShotPath;
using host_test::WaitFor;
using host_test::nota_entrada::Clica;
using host_test::nota_entrada::NaTela;
using host_test::nota_entrada::Todas;

class HostNotaEntradaConferencia : public host_test::nota_entrada::Balcao {
protected:
  HostNotaEntradaConferencia() : Balcao("talvo-host-nota-entrada-conferencia", kPassword, kRolePassword) {}

  static void Aba(ui::Form& f, const char* controle, const char* aba) {
    static_cast<QTabWidget*>(f.Find<ui::PageControl>(controle))->setCurrentWidget(f.Find<ui::TabSheet>(aba));
    Settle();
  }
  std::string Situacao(int nota) {
    return Base()
        ->QueryValue("SELECT SITUACAO FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", nota}})
        .AsString();
  }
};

TEST_F(HostNotaEntradaConferencia, TheDivergentInvoiceGoesToAnalysisAndTheClosedOnePrintsItsProtocol) {
  Desk balcao;
  balcao.Answers([](const std::string& t) {
    if (t.rfind("Confirma o envio", 0) == 0) return std::string("Sim");
    if (t.rfind("Dados alterados", 0) == 0) return std::string("Não");
    if (t.rfind("Ainda possue", 0) == 0) return std::string("Sim");
    return std::string();
  });
  int formularios = 0;
  bool enviado = false, travado = false, protocolo = false;
  std::string legendaPreview, recepcao;
  balcao.On("F_Nota_Entrada_Detalhe_Novo", NaTela([&](ui::Form& f) {
    WaitFor([&] { return f.isActiveWindow(); });
    ++formularios;
    if (formularios == 1) {
      Aba(f, "PageControl1", "TabSheetConferencia");
      Aba(f, "pgcConferencia", "tbsDivergenciaCompra");
      auto* enviar = f.Find<ui::Button>("b_EnviarAnalise");
      EXPECT_TRUE(enviar && enviar->Enabled());
      EXPECT_EQ(enviar ? enviar->Caption() : "", "Enviar para Análise");
      Clica(f, "b_EnviarAnalise");
      Settle();
      enviado = enviar && enviar->Caption() == "Desfazer Envio";
      travado = !f.Find<ui::SpeedButton>("B_Grava")->Enabled();
      EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-nota-entrada-conferencia-analise")));
    } else if (formularios == 2) {
      // The return short of its invoice: the physical receipt per material.
      Aba(f, "PageControl1", "TabSheetConferencia");
      auto* grade = f.Find<ui::GridView>("view_RecepcaoFisica");
      db::DataSet* r = grade && grade->DataSource() ? grade->DataSource()->GetDataSet() : nullptr;
      EXPECT_TRUE(f.Find<ui::GroupBox>("grpRecepcaoFisica")->Visible());
      if (r && r->Active() && !r->IsEmpty()) {
        recepcao = r->FieldByName("PRODUTO").AsString() + " " + r->FieldByName("DIFERENCA_QUANTIDADE").DisplayText() +
                   " " + r->FieldByName("DIFERENCA_PESO").DisplayText();
      }
      EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-nota-entrada-conferencia-recepcao")));
    } else {
      auto* botao = f.Find<ui::Button>("btnProtocolo");
      EXPECT_TRUE(botao && botao->Enabled());
      Clica(f, "btnProtocolo");
      Settle();
    }
    Click(f.Find<ui::SpeedButton>("B_Sair")->Widget());
  }));
  balcao.On("", [&](QWidget* w) {
    if (auto* janela = dynamic_cast<report::JanelaPreview*>(w)) {
      protocolo = true;
      legendaPreview = janela->windowTitle().toStdString();
      EXPECT_TRUE(ui::GrabToPng(janela, ShotPath("host-nota-entrada-protocolo")));
      janela->reject();
    } else {
      ADD_FAILURE() << "not the protocol's preview";
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    }
  });
  bool lista = false;
  balcao.On("F_Nota_Entrada_Novo", NaTela([&](ui::Form& l) {
    lista = true;
    WaitFor([&] { return l.isActiveWindow(); });
    auto* v = l.Find<ui::GridView>("view_NotasEntrada");
    db::DataSet* q = v && v->DataSource() ? v->DataSource()->GetDataSet() : nullptr;
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(133101)));
    Clica(l, "B_Altera");
    Settle();
    ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(133105)));
    Clica(l, "B_Altera");
    Settle();
    // Company 1331's closed invoices, listed on request.
    auto* empresas = l.Find<ui::ComboBox>("Combo_Empresa");
    ASSERT_NE(empresas, nullptr);
    const std::vector<std::string> nomes = empresas->Items();
    for (size_t i = 0; i < nomes.size(); ++i)
      if (nomes[i].find("Serra do Amambai") != std::string::npos) empresas->SetItemIndex(static_cast<int>(i));
    Clica(l, "CkbFechadas");
    Clica(l, "btnLocaliza");
    Settle();
    ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(133102)));
    Clica(l, "B_Altera");
    Settle();
    Clica(l, "B_Sair");
  }));
  host_ = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host_, nullptr);
  ASSERT_TRUE(host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Notas Entrada"));
  WaitFor([&] { return lista && !QApplication::activeModalWidget(); }, 60000);
  host_.reset();

  EXPECT_EQ(formularios, 3) << Todas(balcao);
  EXPECT_EQ(recepcao, "13311 - Dianteiro bovino resfriado 2,00 51,6000");
  EXPECT_TRUE(enviado) << Todas(balcao);
  EXPECT_TRUE(travado);
  EXPECT_EQ(Situacao(133101), "O");
  EXPECT_EQ(Base()->QueryValue("SELECT SITUACAO_ANTERIOR FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 133101")
                .AsString(),
            "D");
  EXPECT_TRUE(protocolo) << Todas(balcao);
  EXPECT_EQ(legendaPreview, "Visualização");
}

}  // namespace
