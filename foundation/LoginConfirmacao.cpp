#include "foundation/LoginConfirmacao.h"

#include "foundation/U_Datamodule_Library.h"

#include <QApplication>
#include <QStyle>

bool ConectaLoginConfirmacao(db::Database& login, const std::string& usuario, const std::string& senha) {
  bool ok = false;
  try {
    login.Close();
    const db::Database& main = DataModule_Library->Database1;
    std::vector<std::string> params;
    for (const auto& line : main.Params()) {
      const std::string name = line.substr(0, line.find('='));
      if (name != "SERVER NAME" && name != "USER NAME" && name != "PASSWORD") params.push_back(line);
    }
    params.push_back("SERVER NAME=" + main.ParamValue("SERVER NAME"));
    params.push_back("USER NAME=" + usuario);
    params.push_back("PASSWORD=" + senha);
    login.SetParams(std::move(params));
    login.Session();
    ok = true;
  } catch (const std::exception&) {
    ok = false;
  }
  // The typed password is only for the connection attempt: nothing keeps it.
  auto params = login.Params();
  for (auto& line : params)
    if (line.rfind("PASSWORD=", 0) == 0) line = "PASSWORD=";
  login.SetParams(std::move(params));
  return ok;
}

CamposLogin MontaCamposLogin(ui::Form& form, const std::string& rotuloUsuario, const std::string& rotuloSenha) {
  CamposLogin c;
  c.Image1 = new ui::Image(&form, "Image1", &form);
  c.Image1->SetBounds(12, 52, 48, 48);
  c.Image1->SetPicture(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
  c.Label3 = new ui::Label(&form, "Label3", &form);
  c.Label3->SetCaption("Digite o nome do usuário e a senha");
  c.Label3->SetBounds(72, 52, 260, 16);
  c.Label1 = new ui::Label(&form, "Label1", &form);
  c.Label1->SetCaption(rotuloUsuario);
  c.Label1->SetBounds(72, 80, 60, 16);
  c.Usuario = new ui::Edit(&form, "Usuario", &form);
  c.Usuario->SetCharCase(ui::CharCase::Upper);
  c.Usuario->SetBounds(140, 78, 180, 22);
  c.Label2 = new ui::Label(&form, "Label2", &form);
  c.Label2->SetCaption(rotuloSenha);
  c.Label2->SetBounds(72, 112, 60, 16);
  c.Senha = new ui::Edit(&form, "Senha", &form);
  // The password goes as typed: passwords are case-sensitive.
  c.Senha->SetPasswordChar(u'*');
  c.Senha->SetBounds(140, 110, 180, 22);
  return c;
}
