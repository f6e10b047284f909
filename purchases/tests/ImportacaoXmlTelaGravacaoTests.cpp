// "&Importar" on the import screen: a refused save leaves the screen open with what the clerk typed;
// the waiting panel over the middle of the NF-e 4.00 screen and at its fixed place on the NF-e 3.10 one.
#include <gtest/gtest.h>

#include "ImportacaoXmlCargaFixture.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace nota_entrada_teste {
namespace {

using compras::TelaImportacaoXml;

class ImportacaoXmlTelaGravacao : public carga::ImportacaoXmlCargaFixture {};

TEST_F(ImportacaoXmlTelaGravacao, ARefusedImportKeepsTheScreenOpenWithTheClerksData) {
  auto abertura = compras::AbreImportacaoXmlV3(app.get());
  abertura->CodigoEmpresa = 1;
  abertura->UfEmpresa = "MS";
  abertura->nChaveAcesso = "50260337370370000137550010000063711123456789";
  abertura->nEspecie = "NFE";
  abertura->CarregaXML(Arquivo("nfe400.xml"));
  abertura->ExecutaWS("NFE");
  abertura->codigo_fornecedor = 370;
  bool aberta = false;
  std::string painel;
  dialogs->On("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form& form) -> int {
    auto& f = dynamic_cast<TelaImportacaoXml&>(form);
    f.setWindowState(Qt::WindowNoState);
    f.resize(1280, 780);
    ui::Application::ProcessMessages();
    // The panel as the save shows it while it closes the invoice.
    f.modelo.MostraAguarde(true);
    ui::Application::ProcessMessages();
    EXPECT_TRUE(f.pnlGerandoNota->Visible());
    painel = std::to_string(f.pnlGerandoNota->Left()) + "," + std::to_string(f.pnlGerandoNota->Top());
    EXPECT_FALSE(ui::SaveReviewShot(&f, "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo_Gravacao").empty());
    f.modelo.MostraAguarde(false);
    EXPECT_FALSE(f.pnlGerandoNota->Visible());

    // No entry category: refused before anything is written; the screen and the date stay.
    const std::string hoje = db::FormatDateTime("dd/mm/yyyy", db::NowLocal());
    f.edt_Data->SetText(hoje);
    try {
      f.B_GravaClick(f.B_Grava);
    } catch (const std::exception&) {
      // The refusal reaches the error dialog or ends silently, as the save words it.
    }
    ui::Application::ProcessMessages();
    aberta = f.isVisible();
    EXPECT_EQ(f.edt_Data->Text(), hoje);
    return ui::mrCancel;
  });
  messages->Expect({ui::MessageKind::MessageBox, "Operação não realizada! Categoria de Entrada deve ser informada."});
  abertura->ShowModal();
  messages->VerifyDone();
  EXPECT_TRUE(aberta);
  EXPECT_EQ(painel, std::to_string(1280 / 2 - 320 / 2) + "," + std::to_string(780 / 2 - 60 / 2));
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE CODIGO_FORNECEDOR = 370"), 0);
}

}  // namespace
}  // namespace nota_entrada_teste
