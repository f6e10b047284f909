// billingpatch's form export of the entity registry: the modal clock check and
// the non-modal screens the global form variable names.
#include <gtest/gtest.h>

#include <QPointer>

#include "foundation/LibraryApplication.h"
#include "frame/EntidadeExportada.h"
#include "frame/tests/TelaExportadaTeste.h"
#include "registry/U_Entidade2.h"

namespace {

class EntidadeExportada : public TelaExportadaTeste {
protected:
  void SetUp() override {
    TelaExportadaTeste::SetUp();
    EntraNaEmpresa("cadastro", "FRIG");
    session->Execute("INSERT INTO TALVO.CONFIG_TALVO (CODIGO_PAIS_EMPRESA) VALUES (55)");
    dialogs->On("TF_Entidade2", [](ui::Form& f) {
      EXPECT_EQ(f.Caption(), "Cadastro de Entidades");
      return ui::mrOk;
    });
  }
};

TEST_F(EntidadeExportada, ModalRegistryShowsWithinThreeHoursAndIsRefusedPastThem) {
  session->SetClockOffset(2.0 / 24 + 59.0 / 1440);
  frame::ex_entidade2(true);
  EXPECT_EQ(dialogs->Count("TF_Entidade2"), 1);
  EXPECT_EQ(F_Entidade2, nullptr) << "freed after the modal show";
  session->SetClockOffset(-(3.0 / 24 + 1.0 / 1440));
  messages->ExpectDlg("Data/hora do servidor é muito diferente do computador local.", ui::mtWarning, ui::mbOK);
  frame::ex_entidade2(true);
  EXPECT_EQ(dialogs->Count("TF_Entidade2"), 1);
  EXPECT_EQ(F_Entidade2, nullptr);
}

TEST_F(EntidadeExportada, TwoNonModalCallsLeaveTwoListsTheGlobalOnTheSecond) {
  frame::ex_entidade2(false);
  QPointer<QWidget> primeira(F_Entidade2);
  frame::ex_entidade2(false);
  ASSERT_FALSE(primeira.isNull());
  EXPECT_NE(F_Entidade2, primeira.data());
  EXPECT_TRUE(primeira->isVisible());
  EXPECT_TRUE(F_Entidade2->isVisible());
}

}  // namespace
