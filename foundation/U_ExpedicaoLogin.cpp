#include "foundation/U_ExpedicaoLogin.h"

#include "foundation/LoginConfirmacao.h"
#include "foundation/U_TALVO.h"

#include <QString>
#include "platform/ui/Messages.h"

TF_ExpedicaoLogin::TF_ExpedicaoLogin(ui::Component* owner) : TFilter(owner, "F_ExpedicaoLogin") {
  SetCaption("Login");
  const CamposLogin campos = MontaCamposLogin(*this, "&Usuário", "&Senha");
  Image1 = campos.Image1;
  Label1 = campos.Label1;
  Label2 = campos.Label2;
  Label3 = campos.Label3;
  Usuario = campos.Usuario;
  Senha = campos.Senha;

  OnShow = ui::Handler(this, &TF_ExpedicaoLogin::FormShow);
  OnKeyDown = [this](ui::Component* s, int& k, int sh) { FormKeyDown(s, k, sh); };
  Usuario->OnExit = ui::Handler(this, &TF_ExpedicaoLogin::UsuarioExit);
  Senha->OnExit = ui::Handler(this, &TF_ExpedicaoLogin::SenhaExit);
  B_OK->OnClick = ui::Handler(this, &TF_ExpedicaoLogin::B_OKClick);
}

void TF_ExpedicaoLogin::FormShow(ui::Component*) {
  Usuario->SetText(UsuarioAtual());
  Senha->SetFocus();
  Conectou = false;
}

void TF_ExpedicaoLogin::UsuarioExit(ui::Component*) {
  Usuario->SetText(QString::fromStdString(Usuario->Text()).toUpper().toStdString());
}

void TF_ExpedicaoLogin::SenhaExit(ui::Component*) {
  if (!Senha->Text().empty()) B_OK->Click();
}

void TF_ExpedicaoLogin::FormKeyDown(ui::Component*, int& key, int) {
  if (key == Qt::Key_Escape) B_Cancela->Click();
}

void TF_ExpedicaoLogin::B_OKClick(ui::Component* sender) {
  TFilter::B_OKClick(sender);  // the dialog closes when this handler returns
  // Only the session's own user is confirmed, whatever the user edit holds: the password proves
  // the person at the desk, not someone else's account.
  const std::string usuario = UsuarioAtual();
  if (ConectaLoginConfirmacao(Database_Login, usuario, Senha->Text())) {
    Conectou = true;
    Current_User = usuario;
    Codigo_User = static_cast<int>(CodigoUsuarioAtual());
    Database_Login.Close();
    Close();
    return;
  }
  Conectou = false;
  ui::MessageDlg("Senha e usuário não combinam !", ui::MsgDlgType::mtError, ui::mbOK);
  Current_User.clear();
  Senha->SetFocus();
}

void TF_ExpedicaoLogin::BitBtn21Click(ui::Component*) { Close(); }
