// A clerk in talvo-host on the demo database types a tax withheld at source on a purchase invoice
// ("Módulos" → "Notas Entrada" → "&Altera" on draft 6250 of Agropecuária Boa Vista → "Imp&ostos" →
// " Outros Impostos " → "Adiciona registro "): the CSRF 13252 brings its fixed 4,65 % and asks for
// its retention code; 5952 is typed, the base 2.000,00, and the value is 93,00; "Grava" stores the
// line beside the IRRF already typed. Runs on a virtual X display (Xvfb) with the real billing
// plug-in, on the back-end the run chose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/HostWindow.h"
#include "database/Schema.h"
#include "host/tests/NotaEntradaClerk.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/DemoDoTeste.h"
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

constexpr const char* kPassword = "Senha-Das-Retencoes-6250";
constexpr const char* kRolePassword = "ROLER3T3NC";

using host_test::Desk;
using host_test::nota_entrada::Clica;
using host_test::nota_entrada::Digita;
using host_test::nota_entrada::NaTela;
using host_test::nota_entrada::Todas;
using host_test::ShotPath;
using host_test::WaitFor;

class HostNotaEntradaRetencao : public host_test::nota_entrada::Balcao {
protected:
  HostNotaEntradaRetencao() : Balcao("talvo-host-nota-entrada-retencao", kPassword, kRolePassword) {}
};


}  // namespace

TEST_F(HostNotaEntradaRetencao, AWithheldTaxTypedOnTheDraftIsStored) {
  Desk balcao;
  balcao.Answers([](const std::string& texto) { return texto.rfind("Dados alterados", 0) == 0 ? "Não" : ""; });
  int linhasAntes = -1, linhasDepois = -1;
  bool dialogo = false, painelCodigo = false, taxaTravada = false;
  std::string taxa, valor;
  balcao.On("F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", NaTela([&](ui::Form& d) {
    dialogo = true;
    WaitFor([&] { return d.isActiveWindow(); });
    Digita(d, "DBEdit4", "13252");
    painelCodigo = d.Find<ui::Panel>("PanelCodigoRetencao")->isVisible();
    taxa = d.Find<ui::DBEdit>("DBEdit2")->Text();
    taxaTravada = !d.Find<ui::DBEdit>("DBEdit2")->Enabled();
    Digita(d, "DBEdit5", "5952");
    Digita(d, "DBEdit1", "2000");
    valor = d.Find<ui::DBEdit>("DBEdit3")->Text();
    EXPECT_TRUE(ui::GrabToPng(&d, ShotPath("host-nota-entrada-retencao-dialogo")));
    Clica(d, "B_Grava");
  }));
  balcao.On("F_Nota_Entrada_Detalhe_Novo", NaTela([&](ui::Form& f) {
    WaitFor([&] { return f.isActiveWindow(); });
    auto* abas = f.Find<ui::PageControl>("PageControl1");
    ASSERT_NE(abas, nullptr);
    abas->SetActivePage(f.Find<ui::TabSheet>("TabSheetImpostos"));
    host_test::Settle();
    auto* grade = f.Find<ui::GridView>("view_OutrosImpostos");
    ASSERT_NE(grade, nullptr);
    db::DataSet* linhas = grade->DataSource() ? grade->DataSource()->GetDataSet() : nullptr;
    ASSERT_NE(linhas, nullptr);
    linhasAntes = linhas->RecordCount();
    Clica(f, "b_add_tributacao");
    host_test::Settle();
    linhasDepois = linhas->RecordCount();
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-nota-entrada-retencao")));
    Clica(f, "B_Sair");
  }));
  AbreNotas(balcao, {132501});

  EXPECT_TRUE(dialogo) << Todas(balcao);
  EXPECT_TRUE(painelCodigo);
  EXPECT_TRUE(taxaTravada);
  EXPECT_EQ(taxa, "4,6500");
  EXPECT_EQ(valor, "93") << Todas(balcao);  // 4,65 % of 2.000,00, as the edit shows it while typed
  EXPECT_EQ(linhasAntes, 1);
  EXPECT_EQ(linhasDepois, 2) << Todas(balcao);
  auto st = admin_->Prepare(
      "SELECT T.CODIGO_TIPO_IMPOSTO, ROUND(T.BASE_CALCULO * 100), ROUND(T.ALIQUOTA * 10000), ROUND(T.IMPOSTO_CREDITADO * 100),"
      " T.DESTACADO, R.CODIGO_RETENCAO, T.ORIGEM FROM TALVO_MAT.TRIBUTACAO_ENTRADA T"
      " LEFT JOIN TALVO_FIS.TIPO_RETENCAO_IRRF R ON R.ID_TIPO_RETENCAO_IRRF = T.ID_TIPO_RETENCAO_IRRF"
      " WHERE T.SEQUENCIAL_NOTA_ENTRADA = 132501 ORDER BY T.CODIGO_TIPO_IMPOSTO");
  std::string gravadas;
  while (st.Step())
    gravadas += std::to_string(st.Column(0).AsInteger()) + " " + std::to_string(st.Column(1).AsInteger()) + " " +
                std::to_string(st.Column(2).AsInteger()) + " " + std::to_string(st.Column(3).AsInteger()) + " " +
                std::to_string(st.Column(4).AsInteger()) + " " + std::to_string(st.Column(5).AsInteger()) + " " +
                st.Column(6).AsString() + ";";
  EXPECT_EQ(gravadas, "13251 200000 15000 3000 0 1708 M;13252 200000 46500 9300 0 5952 M;") << Todas(balcao);
}
