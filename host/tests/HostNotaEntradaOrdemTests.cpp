// A clerk in talvo-host on the demo database links a purchase order to a purchase invoice ("Módulos" →
// "Notas Entrada" → "&Altera" on draft 6140 of Agropecuária Boa Vista → "+" of "Ordem Compra"): the
// lookup of the order dialog offers the supplier's open order OC-2026-041 but not OC-2026-042, which
// draft 6141 holds, nor the other supplier's; "Grava" generates the invoice's items from the order:
// the header's products, IPI, freight, ST and total follow and the taxes tab shows the generated tax
// lines. A header discount of 100,00 typed in "Descontos" then spreads over the items in cents. Runs on a virtual X display (Xvfb) with the real
// billing plug-in, on the back-end the run chose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "host/HostWindow.h"
#include "database/Schema.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/DemoDoTeste.h"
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
#include "foundation/C_PesquisaGlobal.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Das-Ordens-51d2";
constexpr const char* kRolePassword = "ROLE0RD3M";

using host_test::Click;
using host_test::Desk;
using host_test::ShotPath;
using host_test::WaitFor;

void Clica(ui::Form& f, const char* nome) {
  auto* c = f.Find<ui::Control>(nome);
  ASSERT_NE(c, nullptr) << nome;
  QWidget* w = c->Widget();
  if (!w->window()->isActiveWindow()) {
    w->window()->activateWindow();
    WaitFor([w] { return w->window()->isActiveWindow(); }, 5000);
  }
  Click(w);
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

class HostNotaEntradaOrdem : public host_test::nota_entrada::Balcao {
protected:
  HostNotaEntradaOrdem() : Balcao("talvo-host-nota-entrada-ordem", kPassword, kRolePassword) {}
};

}  // namespace

TEST_F(HostNotaEntradaOrdem, AnOpenOrderOfTheSupplierGivesTheDraftItsItemsAndTotals) {
  Desk balcao;
  balcao.Answers([](const std::string& texto) { return texto.rfind("Dados alterados", 0) == 0 ? "Não" : ""; });
  std::set<std::string> oferecidas;
  std::string produtos, ipi, total, frete, icmsSt, descontos, totalComDesconto;
  int linhasImpostos = -1;
  int itens = -1;
  bool pesquisou = false, dialogo = false;
  balcao.On("F_PesquisaGlobal", NaTela([&](ui::Form& p) {
    pesquisou = true;
    auto& pesquisa = static_cast<TF_PesquisaGlobal&>(p);
    WaitFor([&] { return p.isActiveWindow(); });
    for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
      oferecidas.insert(pesquisa.Query.FieldByName("Documento").AsString());
    EXPECT_TRUE(pesquisa.Query.Locate("Documento", db::Value("OC-2026-041")));
    EXPECT_TRUE(ui::GrabToPng(&p, ShotPath("host-nota-entrada-ordem-pesquisa")));
    Clica(p, "B_OK");
  }));
  balcao.On("F_Nota_Entrada_Detalhe_Ordem_Novo", NaTela([&](ui::Form& o) {
    dialogo = true;
    WaitFor([&] { return o.isActiveWindow(); });
    Clica(o, "b_pesquisa");
    host_test::Settle();
    EXPECT_TRUE(ui::GrabToPng(&o, ShotPath("host-nota-entrada-ordem")));
    Clica(o, "B_Grava");
  }));
  // Every save gives the draft its closing verdict: its divergences are shown and left.
  int divergencias = 0;
  balcao.On("F_Consulta_Divergencia_Detalhe_Novo", NaTela([&](ui::Form& d) {
    ++divergencias;
    // Shown again in the same click (the verdict, then the close it leads to), the dialog may not be
    // made the active window: its "Sair" is clicked on the dialog itself.
    host_test::Settle();
    host_test::Click(d.Find<ui::Control>("B_Sair")->Widget());
  }));
  balcao.On("F_Nota_Entrada_Detalhe_Novo", NaTela([&](ui::Form& f) {
    WaitFor([&] { return f.isActiveWindow(); });
    Clica(f, "b_add_ordem");
    host_test::Settle();
    produtos = f.Find<ui::DBEdit>("DBEdit7")->Text();
    ipi = f.Find<ui::DBEdit>("DBEdit27")->Text();
    frete = f.Find<ui::DBEdit>("DBEdit6")->Text();
    icmsSt = f.Find<ui::DBEdit>("DBEdit26")->Text();
    total = f.Find<ui::DBEdit>("DBEdit10")->Text();
    auto* grade = f.Find<ui::GridView>("grd_Itens");
    itens = grade && grade->DataSource() ? grade->DataSource()->GetDataSet()->RecordCount() : -1;
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-nota-entrada-ordem-itens")));
    // The taxes tab: the lines generated from the items.
    auto* abas = f.Find<ui::PageControl>("PageControl1");
    ASSERT_NE(abas, nullptr);
    abas->SetActivePage(f.Find<ui::TabSheet>("TabSheetImpostos"));
    host_test::Settle();
    auto* impostos = f.Find<ui::GridView>("view_Tributacao");
    linhasImpostos = impostos && impostos->DataSource() ? impostos->DataSource()->GetDataSet()->RecordCount() : -1;
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-nota-entrada-ordem-impostos")));
    abas->SetActivePage(f.Find<ui::TabSheet>("TabSheetItens"));
    host_test::Settle();
    // A header discount of 100,00 typed and left: it spreads over the items.
    auto* desconto = f.Find<ui::DBEdit>("DBEdit8");
    Clica(f, "DBEdit8");
    host_test::Key(desconto->Widget(), Qt::Key_End);
    for (int k = 0; k < 12; ++k) host_test::Key(desconto->Widget(), Qt::Key_Backspace);
    host_test::Type(desconto->Widget(), "100,00");
    host_test::Key(desconto->Widget(), Qt::Key_Tab);
    host_test::Settle();
    descontos = desconto->Text();
    totalComDesconto = f.Find<ui::DBEdit>("DBEdit10")->Text();
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-nota-entrada-ordem-desconto")));
    Clica(f, "B_Grava");
    host_test::Settle();
    Clica(f, "B_Sair");
  }));
  AbreNotas(balcao, {131401});

  EXPECT_TRUE(dialogo && pesquisou) << Todas(balcao);
  EXPECT_EQ(oferecidas, (std::set<std::string>{"OC-2026-041"})) << Todas(balcao);
  EXPECT_EQ(itens, 2) << Todas(balcao);
  EXPECT_EQ(produtos, "1.020,00");
  EXPECT_EQ(ipi, "16,00");
  EXPECT_EQ(frete, "40,00");
  EXPECT_EQ(icmsSt, "0,00");
  EXPECT_EQ(total, "1.076,00");
  EXPECT_EQ(descontos, "100,00") << Todas(balcao);
  EXPECT_EQ(totalComDesconto, "976,00") << Todas(balcao);
  db::Connection* c = admin_.get();
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = 131401")
                .AsInteger(),
            1);
  auto st = c->Prepare("SELECT CODIGO_MATERIAL, QUANTIDADE, VALOR_MERCADORIA, VALOR_FRETE, VALOR_IPI FROM TALVO_MAT.ITEM_ENTRADA"
                       " WHERE SEQUENCIAL_NOTA_ENTRADA = 131401 ORDER BY CODIGO_MATERIAL");
  std::string linhas;
  while (st.Step())
    linhas += std::to_string(st.Column(0).AsInteger()) + " " + std::to_string(st.Column(1).AsInteger()) + " " +
              std::to_string(static_cast<int>(st.Column(2).AsFloat())) + " " +
              std::to_string(static_cast<int>(st.Column(3).AsFloat())) + " " +
              std::to_string(static_cast<int>(st.Column(4).AsFloat())) + ";";
  EXPECT_EQ(linhas, "7101 200 700 40 0;7141 50 320 0 16;") << Todas(balcao);
  EXPECT_EQ(c->QueryValue("SELECT TOTAL_PRODUTOS FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 131401").AsFloat(),
            1020);
  // The discount over the items by their share of the products, in cents: 700/1020 and 320/1020 of 100,00.
  auto d = c->Prepare("SELECT CODIGO_MATERIAL, ROUND(DESCONTO_NOTA * 100) FROM TALVO_MAT.ITEM_ENTRADA"
                      " WHERE SEQUENCIAL_NOTA_ENTRADA = 131401 ORDER BY CODIGO_MATERIAL");
  std::string rateio;
  while (d.Step()) rateio += std::to_string(d.Column(0).AsInteger()) + " " + std::to_string(d.Column(1).AsInteger()) + ";";
  EXPECT_EQ(rateio, "7101 6863;7141 3137;") << Todas(balcao);
  // The generated tax lines: one per tax, CFOP and kind, origin 'A', with the items' bases and values.
  auto t = c->Prepare("SELECT CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_TRIBUTACAO,"
                      " ROUND(BASE_CALCULO * 100), ROUND(IMPOSTO_CREDITADO * 100), ORIGEM FROM TALVO_MAT.TRIBUTACAO_ENTRADA"
                      " WHERE SEQUENCIAL_NOTA_ENTRADA = 131401 ORDER BY CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO");
  std::string tributos;
  int n = 0;
  while (t.Step()) {
    ++n;
    tributos += std::to_string(t.Column(0).AsInteger()) + " " + t.Column(1).AsString() + " " +
                std::to_string(t.Column(2).AsInteger()) + " " + std::to_string(t.Column(3).AsInteger()) + " " +
                std::to_string(t.Column(4).AsInteger()) + " " + t.Column(5).AsString() + ";";
  }
  EXPECT_EQ(linhasImpostos, n) << tributos;
  // The order's items carry no CFOP nor ICMS: one ICMS line "Outras" on their totals, one IPI line of the tape's IPI.
  EXPECT_EQ(tributos, "1  3 103600 0 A;2  1 0 1600 A;") << Todas(balcao);
}
