#include "foundation/LibraryApplication.h"
#include "foundation/tests/TestSession.h"
#include "frame/ExibeTelaExportada.h"
#include "platform/ui/Form.h"
#include "platform/ui/Testing.h"
#include "platform/ui/testing/QtTestEnvironment.h"

namespace {

class TF_Exportada : public ui::Form {
public:
  explicit TF_Exportada(ui::Component* owner) : Form(owner, "F_Exportada") {
    OnDestroy = [](ui::Component*) { ++destruidas; };
  }
  static int destruidas;
};
int TF_Exportada::destruidas = 0;

}  // namespace

class ExibeTela : public TestSession {
protected:
  void SetUp() override {
    TestSession::SetUp();
    TF_Exportada::destruidas = 0;
    messages = std::make_shared<ui::testing::ScriptedMessages>();
    previousMessages = ui::SetMessageService(messages);
    dialogs = std::make_shared<ui::testing::ScriptedDialogs>();
    dialogs->On("TF_Exportada", [](ui::Form&) { return ui::mrOk; });
    previousRunner = ui::SetModalRunner(dialogs);
  }
  void TearDown() override {
    messages->VerifyDone();
    ui::SetMessageService(previousMessages);
    ui::SetModalRunner(previousRunner);
    TestSession::TearDown();
  }
  ui::Application app;
  std::shared_ptr<ui::testing::ScriptedMessages> messages;
  std::shared_ptr<ui::testing::ScriptedDialogs> dialogs;
  std::shared_ptr<ui::MessageService> previousMessages;
  std::shared_ptr<ui::ModalRunner> previousRunner;
};

TEST_F(ExibeTela, ModalShowsWithinThreeHoursAndRefusesBeyondFreeingTheScreenEitherWay) {
  session->SetClockOffset((2 * 60 + 59) / 1440.0);
  ExibeTelaExportada(app.CreateForm<TF_Exportada>(), true);
  EXPECT_EQ(dialogs->Count("TF_Exportada"), 1);
  EXPECT_EQ(TF_Exportada::destruidas, 1);

  session->SetClockOffset(-(3 * 60 + 1) / 1440.0);
  messages->ExpectDlg("Data/hora do servidor é muito diferente do computador local.", ui::MsgDlgType::mtWarning,
                      ui::mbOK);
  ExibeTelaExportada(app.CreateForm<TF_Exportada>(), true);
  EXPECT_EQ(dialogs->Count("TF_Exportada"), 1) << "not shown";
  EXPECT_EQ(TF_Exportada::destruidas, 2);
}

TEST_F(ExibeTela, NonModalNeverChecksTheClockAndStaysWithTheApplication) {
  session->SetClockOffset(1.0);
  auto* primeira = app.CreateForm<TF_Exportada>();
  auto* segunda = app.CreateForm<TF_Exportada>();
  ExibeTelaExportada(primeira, false);
  ExibeTelaExportada(segunda, false);
  EXPECT_TRUE(primeira->isVisible());
  EXPECT_TRUE(segunda->isVisible());
  EXPECT_EQ(TF_Exportada::destruidas, 0);
  EXPECT_TRUE(sent.empty()) << "no clock query";
}
