#include "foundation/U_ExpedicaoLogin.h"

#include <QApplication>
#include <QStyle>

#include "foundation/LoginConfirmacao.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Messages.h"

TF_ExpedicaoLogin::TF_ExpedicaoLogin(ui::Component* owner) : TFilter(owner, "F_ExpedicaoLogin") {
  SetCaption("Login");
  Image1 = new ui::Image(this, "Image1", this);
  Image1->SetBounds(12, 52, 48, 48);
  Image1->SetPicture(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
  Label3 = new ui::Label(this, "Label3", this);
  Label3->SetCaption("Digite o nome do usuário e a senha");
  Label3->SetBounds(72, 52, 260, 16);
  Label1 = new ui::Label(this, "Label1", this);
  Label1->SetCaption("&Usuário");
  Label1->SetBounds(72, 80, 60, 16);
  Usuario = new ui::Edit(this, "Usuario", this);
  Usuario->SetCharCase(ui::CharCase::Upper);
  Usuario->SetBounds(140, 78, 180, 22);
  Label2 = new ui::Label(this, "Label2", this);
  Label2->SetCaption("&Senha");
  Label2->SetBounds(72, 112, 60, 16);
  Senha = new ui::Edit(this, "Senha", this);
  Senha->SetCharCase(ui::CharCase::Lower);
  Senha->SetPasswordChar(u'*');
  Senha->SetBounds(140, 110, 180, 22);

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
  // The user and server are the session's own; only the password is typed.
  if (ConectaLoginConfirmacao(Database_Login, UsuarioAtual(), Senha->Text())) {
    Conectou = true;
    Current_User = UsuarioAtual();
    Codigo_User = static_cast<int>(CodigoUsuarioAtual());
    Close();
    return;
  }
  Conectou = false;
  ui::MessageDlg("Senha e usuário não combinam !", ui::MsgDlgType::mtError, ui::mbOK);
  Current_User.clear();
  Senha->SetFocus();
}

void TF_ExpedicaoLogin::BitBtn21Click(ui::Component*) { Close(); }
