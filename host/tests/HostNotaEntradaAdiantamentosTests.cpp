// A clerk in talvo-host on the demo database settles purchase invoices of Frigo Insumos Pantanal
// (supplier and client 13271) through the loaded plug-in ("Módulos" → "Notas Entrada" → "&Altera"):
// - draft 6271 of the expense-contract category: "Contrato" (F3 lookup) offers the supplier's contract
//   13271, "Parcela" its three open instalments and not the paid one; the chosen instalment gives the
//   header its number, value and due date;
// - draft 6270: its "Financeiro" tab shows the receivables compensated on it beside the payable titles
//   (company 1 compensates); "Adiciona registro" attaches the paid advance AD-6270 of its purchase
//   order by itself, saying so, lists what else is open of the supplier (its contract's titles)
//   and offers the partner's two open receivables for compensation.
// Runs on a virtual X display (Xvfb) with the real billing plug-in, on the back-end the run chose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include <QTabBar>
#include <QTabWidget>

#include "database/Schema.h"
#include "host/HostWindow.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/DemoDoTeste.h"
#include "host/tests/NotaEntradaClerk.h"
#include "host/tests/VirtualDisplay.h"
#include "foundation/C_PesquisaGlobalCriterio.h"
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

constexpr const char* kPassword = "Senha-Dos-Adiantamentos-7c1e";
constexpr const char* kRolePassword = "ROLE4D14NT";

using host_test::Click;
using host_test::Desk;
using host_test::ShotPath;
using host_test::WaitFor;
using host_test::nota_entrada::Clica;
using host_test::nota_entrada::NaTela;
using host_test::nota_entrada::Todas;

// The rows of the lookup's first column.
std::string Oferecidos(ui::Form& p) {
  auto& q = static_cast<TF_PesquisaGlobalCriterio&>(p).Query;
  std::string s;
  for (q.First(); !q.Eof(); q.Next()) s += q.Fields(0).AsString() + ",";
  q.First();
  return s;
}

class HostNotaEntradaAdiantamentos : public host_test::nota_entrada::Balcao {
protected:
  HostNotaEntradaAdiantamentos() : Balcao("talvo-host-nota-entrada-adiantamentos", kPassword, kRolePassword) {}
};

}  // namespace

TEST_F(HostNotaEntradaAdiantamentos, TheExpenseContractOffersOnlyOpenInstalments) {
  Desk balcao;
  balcao.Answers([](const std::string& texto) { return texto.rfind("Dados alterados", 0) == 0 ? "Não" : ""; });
  std::string contratos, parcelas, descricao, numero, valor;
  int pesquisa = 0;
  balcao.On("F_PesquisaGlobal5", NaTela([&](ui::Form& p) {
    WaitFor([&] { return p.isActiveWindow(); });
    auto& q = static_cast<TF_PesquisaGlobalCriterio&>(p).Query;
    if (pesquisa++ == 0) {
      contratos = Oferecidos(p);
    } else {
      parcelas = Oferecidos(p);
      EXPECT_TRUE(q.Locate("Sequencial", db::Value(132712)));
      EXPECT_TRUE(ui::GrabToPng(&p, ShotPath("host-nota-entrada-contrato-parcela")));
    }
    Clica(p, "B_OK");
  }));
  balcao.On("F_Nota_Entrada_Detalhe_Novo", NaTela([&](ui::Form& f) {
    WaitFor([&] { return f.isActiveWindow(); });
    EXPECT_TRUE(f.Find<ui::GroupBox>("grbContratoDespesas")->Visible());
    Clica(f, "btnContrato");
    host_test::Settle();
    Clica(f, "btnParcela");
    host_test::Settle();
    descricao = f.Find<ui::DBText>("txtContrato")->Caption();
    numero = f.Find<ui::DBEdit>("edtParcela")->Text();
    valor = f.Find<ui::DBText>("txtValor")->Caption();
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-nota-entrada-contrato")));
    Clica(f, "B_Sair");
    host_test::Settle();
  }));
  AbreNotas(balcao, {132702});

  EXPECT_EQ(contratos, "13271,") << Todas(balcao);
  // Newest due date first; the paid first instalment is not offered.
  EXPECT_EQ(parcelas, "132713,132712,132711,") << Todas(balcao);
  EXPECT_EQ(descricao, "Manutenção predial das câmaras frias");
  EXPECT_EQ(numero, "CT-13271-03");
  EXPECT_EQ(valor, "2.000,00");
}

TEST_F(HostNotaEntradaAdiantamentos, ThePaidAdvanceOfThePurchaseOrderIsAttachedWhenTitlesAreAdded) {
  // Without a title species for the clerk the add stops after the offers, before a title is made.
  admin_->Execute("DELETE FROM TALVO_FIN.ESPECIE_TITULO_USUARIO WHERE UPPER(USUARIO) = 'DEMO'");
  Desk balcao;
  balcao.Answers([](const std::string& texto) {
    if (texto.rfind("Dados alterados", 0) == 0) return std::string("Não");
    if (texto.rfind("Existem Títulos a Receber abertos", 0) == 0) return std::string("Sim");
    return std::string();
  });
  bool compensados = false, pagarNaPagina = false, adicionou = false;
  std::string oferecidos;
  // Still lacking 2.700,00 after the order's advance: the dialog offers what else is open of the
  // supplier, its contract's titles (only the paid one could be attached); nothing more is chosen.
  std::string adiantamentos;
  balcao.On("F_Nota_Entrada_Detalhe_Titulo_Adiantamento", NaTela([&](ui::Form& d) {
    WaitFor([&] { return d.isActiveWindow(); });
    auto* g = d.Find<ui::GridView>("DBGrid1");
    db::DataSet* q = g && g->DataSource() ? g->DataSource()->GetDataSet() : nullptr;
    ASSERT_NE(q, nullptr);
    for (q->First(); !q->Eof(); q->Next()) adiantamentos += q->FieldByName("NUMERO_TITULO").AsString() + ",";
    q->First();
    EXPECT_TRUE(ui::GrabToPng(&d, ShotPath("host-nota-entrada-adiantamentos")));
    Clica(d, "B_Sair");
  }));
  balcao.On("F_Nota_Entrada_Detalhe_Titulos_Compensacao", NaTela([&](ui::Form& d) {
    WaitFor([&] { return d.isActiveWindow(); });
    auto* g = d.Find<ui::GridView>("view_Titulo");
    db::DataSet* q = g && g->DataSource() ? g->DataSource()->GetDataSet() : nullptr;
    ASSERT_NE(q, nullptr);
    for (q->First(); !q->Eof(); q->Next()) oferecidos += q->FieldByName("NUMERO_TITULO").AsString() + ",";
    Clica(d, "b_MarcarTodos");
    host_test::Settle();
    Clica(d, "btnAdiciona");
  }));
  balcao.On("F_Nota_Entrada_Detalhe_Novo", NaTela([&](ui::Form& f) {
    WaitFor([&] { return f.isActiveWindow(); });
    auto* abas = f.Find<ui::PageControl>("PageControl1");
    ASSERT_NE(abas, nullptr);
    // The clerk clicks the tab: the header is saved and the tab's rows shown.
    auto* paginas = qobject_cast<QTabWidget*>(abas->Widget());
    ASSERT_NE(paginas, nullptr);
    QTabBar* barra = paginas->tabBar();
    Click(barra, barra->tabRect(paginas->indexOf(f.Find<ui::TabSheet>("TabSheetCusto")->Widget())).center());
    host_test::Settle();
    compensados = f.Find<ui::TabSheet>("tbsTituloReceber")->TabVisible();
    pagarNaPagina = f.Find<ui::GroupBox>("GrTitulo")->Widget()->parentWidget() ==
                    f.Find<ui::TabSheet>("tbsTituloPagar")->Widget();
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-nota-entrada-financeiro")));
    auto* adiciona = f.Find<ui::Button>("b_add_vencimento");
    ASSERT_NE(adiciona, nullptr);
    adicionou = static_cast<bool>(adiciona->OnClick);
    if (adicionou) {
      Clica(f, "b_add_vencimento");
      host_test::Settle();
    }
    Clica(f, "B_Sair");
    host_test::Settle();
  }));
  AbreNotas(balcao, {132701});

  EXPECT_TRUE(compensados) << Todas(balcao);
  EXPECT_TRUE(pagarNaPagina);
  ASSERT_TRUE(adicionou);
  // The order's year is the demo's (the day it was made), not today's.
  const std::string aviso = "Atenção! Adiantamento gerado a partir da Ordem de Compra " +
                            std::to_string(admin_->QueryValue("SELECT MAX(ANO_ORDEM_COMPRA) FROM TALVO_FIN.ADIANTAMENTO_FORNECEDOR"
                                                              " WHERE SEQUENCIAL_TITULO_PAGAR = 132701").AsInteger()) +
                            "/71 incluído automaticamente.\nTítulo: AD-6270 Valor Compensado: 1500,00";
  int avisos = 0;
  for (const auto& m : balcao.Messages()) avisos += m == aviso;
  EXPECT_EQ(avisos, 1) << Todas(balcao);
  EXPECT_EQ(admin_->QueryValue("SELECT SEQUENCIAL_NOTA_ENTRADA FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 132701")
                .AsInteger(),
            132701);
  EXPECT_EQ(admin_->QueryValue("SELECT SUM(VALOR_PAGO) FROM TALVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = 132701")
                .AsFloat(),
            1500);
  EXPECT_EQ(adiantamentos, "CT-13271-01,CT-13271-02,CT-13271-03,CT-13271-04,") << Todas(balcao);
  EXPECT_EQ(oferecidos, "NF-62701-01,NF-62701-02,") << Todas(balcao);
  EXPECT_EQ(admin_->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_COMPENSACAO WHERE SEQUENCIAL_NOTA_ENTRADA = 132701")
                .AsInteger(),
            2);
}
