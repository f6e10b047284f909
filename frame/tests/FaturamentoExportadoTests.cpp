// billingpatch's form export of the billing screen: the modal clock check and
// the non-modal screens the global form variable names.
#include <gtest/gtest.h>

#include <QPointer>

#include "billing/U_Faturamento.h"
#include "foundation/LibraryApplication.h"
#include "frame/FaturamentoExportado.h"
#include "frame/tests/TelaExportadaTeste.h"

namespace {

class FaturamentoExportado : public TelaExportadaTeste {
protected:
  void SetUp() override {
    TelaExportadaTeste::SetUp();
    EntraNaEmpresa("faturista", "FRIG");
    session->Execute("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL");
    session->Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO) VALUES (1, 1)");
    dialogs->On("TF_Faturamento", [](ui::Form& f) {
      EXPECT_EQ(f.Caption(), "Faturamento de Saída");
      return ui::mrOk;
    });
  }
};

TEST_F(FaturamentoExportado, ModalScreenShowsWithinThreeHoursAndIsRefusedPastThem) {
  session->SetClockOffset(2.0 / 24 + 59.0 / 1440);
  frame::executa_faturamento(true);
  EXPECT_EQ(dialogs->Count("TF_Faturamento"), 1);
  EXPECT_EQ(F_Faturamento, nullptr) << "freed after the modal show";
  session->SetClockOffset(-(3.0 / 24 + 1.0 / 1440));
  messages->ExpectDlg("Data/hora do servidor é muito diferente do computador local.", ui::mtWarning, ui::mbOK);
  frame::executa_faturamento(true);
  EXPECT_EQ(dialogs->Count("TF_Faturamento"), 1);
  EXPECT_EQ(F_Faturamento, nullptr);
}

TEST_F(FaturamentoExportado, TwoNonModalCallsLeaveTwoScreensTheGlobalOnTheSecond) {
  session->SetClockOffset(1);  // a day off decides nothing without the modal flag
  frame::executa_faturamento(false);
  QPointer<QWidget> primeira(F_Faturamento);
  frame::executa_faturamento(false);
  ASSERT_FALSE(primeira.isNull());
  EXPECT_NE(F_Faturamento, primeira.data());
  EXPECT_TRUE(primeira->isVisible());
  EXPECT_TRUE(F_Faturamento->isVisible());
  EXPECT_TRUE(F_Faturamento->Timer1->Enabled());
}

}  // namespace
