// billingpatch's form export of the billing screen: the modal clock check and
// the non-modal screens the global form variable names.
#include <gtest/gtest.h>

#include <QPointer>

#include "billing/U_Faturamento.h"
#include "database/Schema.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "frame/FaturamentoExportado.h"
#include "frame/Frame.h"
#include "platform/ui/Testing.h"
#include "platform/ui/testing/QtTestEnvironment.h"

namespace {

class FaturamentoExportado : public ::testing::Test {
protected:
  void SetUp() override {
    session = database::NewTestDatabase();
    session->CreateUser("faturista", "pw");
    session->Login("faturista", "pw");
    session->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) "
                     "VALUES (1, 'Frigorífico Serra Azul', 'FRIG')");
    session->Execute("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL");
    session->Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO) VALUES (1, 1)");
    session->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    previous = DataModule_Library;
    DataModule_Library = &module;
    module.Database1.AttachHandle(session.get());
    messages = std::make_shared<ui::testing::ScriptedMessages>();
    previousMessages = ui::SetMessageService(messages);
    dialogs = std::make_shared<ui::testing::ScriptedDialogs>();
    dialogs->On("TF_Faturamento", [](ui::Form& f) {
      EXPECT_EQ(f.Caption(), "Faturamento de Saída");
      return ui::mrOk;
    });
    previousRunner = ui::SetModalRunner(dialogs);
  }
  void TearDown() override {
    frame::LiberaAplicacao();
    messages->VerifyDone();
    ui::SetMessageService(previousMessages);
    ui::SetModalRunner(previousRunner);
    module.Database1.DetachHandle();
    DataModule_Library = previous;
  }
  std::unique_ptr<db::Connection> session;
  TDataModule_Library module;
  TDataModule_Library* previous = nullptr;
  std::shared_ptr<ui::testing::ScriptedMessages> messages;
  std::shared_ptr<ui::testing::ScriptedDialogs> dialogs;
  std::shared_ptr<ui::MessageService> previousMessages;
  std::shared_ptr<ui::ModalRunner> previousRunner;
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
