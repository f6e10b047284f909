// billingpatch's form export of the entity registry: the modal clock check and
// the non-modal screens the global form variable names.
#include <gtest/gtest.h>

#include <QPointer>

#include "database/Schema.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "frame/EntidadeExportada.h"
#include "frame/Frame.h"
#include "platform/ui/Testing.h"
#include "platform/ui/testing/QtTestEnvironment.h"
#include "registry/U_Entidade2.h"

namespace {

class EntidadeExportada : public ::testing::Test {
protected:
  void SetUp() override {
    session = database::NewTestDatabase();
    session->CreateUser("cadastro", "pw");
    session->Login("cadastro", "pw");
    session->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) "
                     "VALUES (1, 'Frigorífico Serra Azul', 'FRIG')");
    session->Execute("INSERT INTO TALVO.CONFIG_TALVO (CODIGO_PAIS_EMPRESA) VALUES (55)");
    session->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    previous = DataModule_Library;
    DataModule_Library = &module;
    module.Database1.AttachHandle(session.get());
    messages = std::make_shared<ui::testing::ScriptedMessages>();
    previousMessages = ui::SetMessageService(messages);
    dialogs = std::make_shared<ui::testing::ScriptedDialogs>();
    dialogs->On("TF_Entidade2", [](ui::Form& f) {
      EXPECT_EQ(f.Caption(), "Cadastro de Entidades");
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
