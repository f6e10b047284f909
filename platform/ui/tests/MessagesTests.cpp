#include "platform/ui/Messages.h"
#include "platform/ui/tests/TestSupport.h"

using namespace ui;

namespace uitest {
namespace {

using MessageScript = UiTest;

TEST_F(MessageScript, AnswersInOrderAndRecordsWhatWasShown) {
  messages->ExpectShowMessage("Registro gravado.")
      .ExpectDlg("Deseja excluir registro?", mtConfirmation, mbYesNo, mrNo)
      .ExpectBox("Confirma?", ".:: Advertência ::.", IDYES)
      .ExpectInput("Valor igual a", "", "42");
  ShowMessage("Registro gravado.");
  EXPECT_EQ(MessageDlg("Deseja excluir registro?", mtConfirmation, mbYes | mbNo), mrNo);
  EXPECT_EQ(app->MessageBox("Confirma?", ".:: Advertência ::.", MB_YESNO | MB_ICONQUESTION), IDYES);
  EXPECT_EQ(InputBox("Valor igual a", "", ""), "42");
  ASSERT_EQ(messages->Shown().size(), 4u);
  EXPECT_EQ(messages->Shown()[2].buttons, mbYes | mbNo);
  EXPECT_EQ(messages->Shown()[2].flags, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(messages->Shown()[1].Describe(),
            "MessageDlg \"Deseja excluir registro?\" mtConfirmation [mbYes,mbNo]");
  EXPECT_EQ(messages->Pending(), 0u);
}

TEST_F(MessageScript, CancelledInputGivesTheDefaultOrFalse) {
  messages->ExpectInput("Período", "Valor Inicial", "ignorado", false)
      .ExpectInput("Período", "Valor Final", "31/12/2026");
  EXPECT_EQ(InputBox("Período", "Valor Inicial", "padrão"), "padrão");
  std::string v = "01/01/2026";
  EXPECT_TRUE(InputQuery("Período", "Valor Final", v));
  EXPECT_EQ(v, "31/12/2026");
}

struct Mismatch {
  const char* name;
  std::function<void()> show;
  const char* failure;
};

TEST_F(MessageScript, AnythingElseThanTheScriptFails) {
  const std::vector<Mismatch> cases = {
      {"nothing expected", [] { ShowMessage("Oi"); },
       "Unexpected message: ShowMessage \"Oi\" (the script expected nothing more)"},
      {"other text",
       [this] {
         messages->ExpectShowMessage("Oi");
         ShowMessage("Olá");
       },
       "Unexpected message: ShowMessage \"Olá\" (expected text \"Oi\")"},
      {"other kind",
       [this] {
         messages->ExpectShowMessage("Oi");
         MessageDlg("Oi", mtWarning, mbOK);
       },
       "Unexpected message: MessageDlg \"Oi\" mtWarning [mbOK] (expected ShowMessage)"},
      {"other type",
       [this] {
         messages->ExpectDlg("Oi", mtError, mbOK);
         MessageDlg("Oi", mtWarning, mbOK);
       },
       "Unexpected message: MessageDlg \"Oi\" mtWarning [mbOK] (expected mtError)"},
      {"other buttons",
       [this] {
         messages->ExpectDlg("Oi", mtWarning, mbOK);
         MessageDlg("Oi", mtWarning, mbYesNo);
       },
       "Unexpected message: MessageDlg \"Oi\" mtWarning [mbYes,mbNo] (expected [mbOK])"},
      {"other caption",
       [this] {
         messages->ExpectBox("Oi", ".:Aviso:.");
         app->MessageBox("Oi", "Atenção", MB_OK);
       },
       "Unexpected message: MessageBox \"Oi\" caption \"Atenção\" [mbOK] (expected caption "
       "\".:Aviso:.\")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CapturedFailures captured;
    c.show();
    ASSERT_EQ(captured.failures.size(), 1u);
    EXPECT_EQ(captured.failures[0], c.failure);
  }
}

TEST_F(MessageScript, AnUnexpectedQuestionIsAnsweredWithTheSafeButton) {
  CapturedFailures captured;
  EXPECT_EQ(MessageDlg("Excluir?", mtConfirmation, mbYesNoCancel), mrCancel);
  EXPECT_EQ(MessageDlg("Excluir?", mtConfirmation, mbYesNo), mrNo);
  EXPECT_EQ(app->MessageBox("Excluir?", "", MB_YESNO), IDNO);
  EXPECT_EQ(captured.failures.size(), 3u);
}

TEST_F(MessageScript, AMessageThatNeverCameFails) {
  messages->ExpectShowMessage("Nunca");
  CapturedFailures captured;
  messages->VerifyDone();
  ASSERT_EQ(captured.failures.size(), 1u);
  EXPECT_EQ(captured.failures[0], "Expected message not shown: ShowMessage \"Nunca\"");
}

TEST(MessageBoxFlags, ButtonsFollowTheLowNibble) {
  EXPECT_EQ(MessageBoxButtons(MB_OK | MB_ICONERROR), mbOK);
  EXPECT_EQ(MessageBoxButtons(MB_OKCANCEL), mbOK | mbCancel);
  EXPECT_EQ(MessageBoxButtons(MB_YESNOCANCEL | MB_DEFBUTTON2), mbYes | mbNo | mbCancel);
  EXPECT_EQ(MessageBoxButtons(MB_YESNO | MB_ICONQUESTION), mbYes | mbNo);
  EXPECT_EQ(MessageBoxButtons(MB_RETRYCANCEL), mbRetry | mbCancel);
  EXPECT_EQ(MessageBoxButtons(MB_ABORTRETRYIGNORE), mbAbort | mbRetry | mbIgnore);
}

// The texts break their lines with a carriage return; the dialog shows each as a line break.
TEST(MessageText, ACarriageReturnAloneOrBeforeALineFeedBreaksTheLineOnce) {
  const std::pair<const char*, const char*> casos[] = {
      {"Atenção!\rInforme o Banco", "Atenção!\nInforme o Banco"},
      {"Favor\r\nverificar.", "Favor\nverificar."},
      {"a\r\rb\n\nc", "a\n\nb\n\nc"},
      {"sem quebra", "sem quebra"},
      {"fim\r", "fim\n"}};
  for (const auto& [texto, mostrado] : casos) EXPECT_EQ(MessageDisplayText(texto), mostrado) << texto;
}

}  // namespace
}  // namespace uitest
