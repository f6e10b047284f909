// The login-confirmation dialogs prove a typed password with a second
// connection to the same database file.
#include <unistd.h>

#include <filesystem>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_ExpedicaoLogin.h"
#include "foundation/U_Login_Confirmacao.h"
#include "platform/ui/testing/QtTestEnvironment.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"

namespace fs = std::filesystem;

namespace {

class LoginConfirmacao : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    path_ = fs::temp_directory_path() / ("talvo-login-" + std::to_string(::getpid()) + ".db");
    for (const char* s : {"", "-wal", "-shm"}) fs::remove(path_.string() + s);
    {
      auto c = database::NewTestDatabaseFile(path_.string());
      c->CreateUser("clerk", "pw");
      c->CreateUser("gerente", "SeGredo");
      c->CreateUser("outro", "pw2");
      c->Execute("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO) VALUES (1, 'GERENTE', 1)");
      c->Execute("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO) VALUES (2, 'CLERK', 0)");
    }
    session_ = db::Connection::OpenFile(path_.string());
    session_->Login("clerk", "pw");
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.SetParams({"SERVER NAME=" + path_.string(), "USER NAME=CLERK", "PASSWORD=pw"});
    module_.Database1.AttachHandle(session_.get());
  }
  void TearDown() override {
    ScreenTest::TearDown();
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
    session_.reset();
    for (const char* s : {"", "-wal", "-shm"}) fs::remove(path_.string() + s);
  }
  static void Type(TF_Login_Confirmacao& f, const std::string& user, const std::string& password) {
    f.Usuario->SetText(user);
    f.Senha->SetText(password);
  }

  fs::path path_;
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
};

}  // namespace

TEST_F(LoginConfirmacao, AWrongPasswordKeepsTheDialogOpenAndARightOneConfirmsTheUser) {
  messages->ExpectDlg("Senha e usuário não combinam !", ui::MsgDlgType::mtError, ui::mbOK);
  bool stillOpenAfterWrong = false;
  dialogs->On("TF_Login_Confirmacao", [&](ui::Form& form) {
    auto& f = static_cast<TF_Login_Confirmacao&>(form);
    EXPECT_EQ(f.Usuario->Text(), "CLERK") << "starts with the current user";
    EXPECT_FALSE(ui::SaveReviewShot(&f, "TF_Login_Confirmacao").empty());
    Type(f, "gerente", "segredo");  // passwords are case-sensitive: this one is wrong
    f.B_OK->Click();
    stillOpenAfterWrong = !f.conectou && f.GetModalResult() == ui::mrNone;
    Type(f, "gerente", "SeGredo");  // sent as typed
    f.B_OK->Click();
    return f.GetModalResult();
  });
  auto* f = app->CreateForm<TF_Login_Confirmacao>();
  f->ShowModal();  // callers read the flag, not the modal result
  EXPECT_TRUE(stillOpenAfterWrong);
  EXPECT_TRUE(f->conectou);
  EXPECT_EQ(f->current_user, "GERENTE");
  EXPECT_TRUE(f->permiteClienteDevRomaneio());
  for (const auto& line : f->Database_Login.Params()) EXPECT_NE(line, "PASSWORD=SeGredo") << "the password is not kept";
  EXPECT_EQ(session_->SessionUser(), "CLERK") << "the host's session is untouched";
  ui::Free(f);
}

TEST_F(LoginConfirmacao, CancelOrEscEndWithoutConfirmation) {
  for (bool viaMenu : {false, true}) {
    dialogs->On("TF_Login_Confirmacao", [&](ui::Form& form) {
      auto& f = static_cast<TF_Login_Confirmacao&>(form);
      Type(f, "gerente", "SeGredo");
      if (viaMenu) f.Cancel1->Click();
      else f.B_Cancela->Click();
      return f.GetModalResult();
    });
    auto* f = app->CreateForm<TF_Login_Confirmacao>();
    f->ShowModal();
    EXPECT_FALSE(f->conectou);
    ui::Free(f);
  }
}

TEST_F(LoginConfirmacao, AConfirmedUserWithoutTheRightIsNotAllowed) {
  dialogs->On("TF_Login_Confirmacao", [&](ui::Form& form) {
    auto& f = static_cast<TF_Login_Confirmacao&>(form);
    Type(f, "clerk", "pw");
    f.B_OK->Click();
    return f.GetModalResult();
  });
  auto* f = app->CreateForm<TF_Login_Confirmacao>();
  f->ShowModal();
  EXPECT_TRUE(f->conectou);
  EXPECT_FALSE(f->permiteClienteDevRomaneio());
  ui::Free(f);
}

TEST_F(LoginConfirmacao, ExpedicaoLoginConfirmsTheCurrentUserOnceAndEndsOnAWrongPassword) {
  dialogs->On("TF_ExpedicaoLogin", [&](ui::Form& form) {
    auto& f = static_cast<TF_ExpedicaoLogin&>(form);
    EXPECT_EQ(f.Usuario->Text(), "CLERK");
    f.Senha->SetText("pw");
    f.B_OK->Click();
    return f.GetModalResult();
  });
  auto* ok = app->CreateForm<TF_ExpedicaoLogin>();
  ok->ShowModal();
  EXPECT_TRUE(ok->Conectou);
  EXPECT_EQ(ok->Current_User, "CLERK");
  const int clerk = ok->Codigo_User;
  EXPECT_GT(clerk, 0);
  ui::Free(ok);

  // Another user typed in the user edit changes nothing: the session's user is the one confirmed
  // (with its own password), and the other's password confirms no one.
  for (const char* senha : {"pw", "pw2"}) {
    SCOPED_TRACE(senha);
    const bool certa = std::string(senha) == "pw";
    if (!certa) messages->ExpectDlg("Senha e usuário não combinam !", ui::MsgDlgType::mtError, ui::mbOK);
    dialogs->On("TF_ExpedicaoLogin", [&](ui::Form& form) {
      auto& f = static_cast<TF_ExpedicaoLogin&>(form);
      f.Usuario->SetText("outro");
      f.Senha->SetText(senha);
      f.B_OK->Click();
      return f.GetModalResult();
    });
    auto* other = app->CreateForm<TF_ExpedicaoLogin>();
    other->ShowModal();
    messages->VerifyDone();
    EXPECT_EQ(other->Conectou, certa);
    EXPECT_EQ(other->Current_User, certa ? "CLERK" : "");
    if (certa) {
      EXPECT_EQ(other->Codigo_User, clerk);
    }
    EXPECT_EQ(session_->SessionUser(), "CLERK");
    ui::Free(other);
  }

  messages->ExpectDlg("Senha e usuário não combinam !", ui::MsgDlgType::mtError, ui::mbOK);
  dialogs->On("TF_ExpedicaoLogin", [&](ui::Form& form) {
    auto& f = static_cast<TF_ExpedicaoLogin&>(form);
    f.Senha->SetText("errada");
    f.B_OK->Click();
    return f.GetModalResult();
  });
  auto* wrong = app->CreateForm<TF_ExpedicaoLogin>();
  wrong->ShowModal();
  EXPECT_FALSE(wrong->Conectou);
  EXPECT_EQ(wrong->Current_User, "");
  ui::Free(wrong);
}
