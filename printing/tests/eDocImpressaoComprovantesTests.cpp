// The receipt options of the document managers: what each button answers for
// each choice of receipts.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"
#include "printing/U_eDoc_Impressao_Comprovantes.h"

namespace {

using F = TF_eDoc_Impressao_Comprovantes;

class ImpressaoComprovantes : public ui::testing::ScreenTest {};

TEST_F(ImpressaoComprovantes, EachButtonAnswersTheChoiceOrKeepsTheDialogOpen) {
  enum Botao { Visualiza, Imprime, Sair };
  struct Caso {
    bool entrega, canhotos;
    Botao botao;
    int resultado;  // 0: still open after the warning
    bool visualiza;
  } casos[] = {
      {true, true, Imprime, ui::mrOk, false},
      {false, true, Visualiza, ui::mrOk, true},
      {true, false, Imprime, ui::mrOk, false},
      {false, false, Imprime, 0, false},
      {false, false, Visualiza, 0, false},
      {true, true, Sair, ui::mrCancel, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.entrega) + std::to_string(c.canhotos) + std::to_string(c.botao));
    // A new dialog for each case, because both boxes must start checked and vVisualiza must not
    // remember an earlier button.
    std::unique_ptr<F> f(ui::Form::Create<F>(nullptr));
    EXPECT_TRUE(f->cbxComprovanteEntrega->Checked());
    EXPECT_TRUE(f->cbxRelacaoCanhotos->Checked());
    if (c.resultado == 0)
      messages->ExpectDlg("Não foi selecionado uma opção para impressão!", ui::mtWarning, ui::mbOK);
    // Starts at -1 to tell a handler that never ran from a result of 0, which means the dialog
    // stayed open.
    int aberto = -1;
    // Runs in place of the user while ShowModal is active: it sets the boxes, presses the button
    // and notes the result.
    dialogs->On("TF_eDoc_Impressao_Comprovantes", [&](ui::Form&) {
      f->cbxComprovanteEntrega->SetChecked(c.entrega);
      f->cbxRelacaoCanhotos->SetChecked(c.canhotos);
      (c.botao == Visualiza ? f->B_Visualiza : c.botao == Imprime ? f->B_Imprime : f->B_Sair)->Click();
      aberto = f->GetModalResult();
      // A dialog still open has no result to return, so mrCancel is given to end ShowModal. This
      // is why r is mrCancel in the two cases with nothing selected.
      return aberto == 0 ? ui::mrCancel : aberto;
    });
    const int r = f->ShowModal();
    EXPECT_EQ(aberto, c.resultado);
    EXPECT_EQ(r, c.resultado == 0 ? ui::mrCancel : c.resultado);
    EXPECT_EQ(f->vVisualiza, c.visualiza);
  }
}

TEST_F(ImpressaoComprovantes, Picture) {
  std::unique_ptr<F> f(ui::Form::Create<F>(nullptr));
  ui::Application::ProcessMessages();
  // With the variable set, the picture in the source tree is overwritten; otherwise it goes to a
  // separate path and the tree stays untouched.
  const std::string path = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                               ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/TF_eDoc_Impressao_Comprovantes.png"
                               : ui::ReviewShotPath("TF_eDoc_Impressao_Comprovantes");
  EXPECT_TRUE(ui::GrabToPng(f.get(), path));
}

}  // namespace
