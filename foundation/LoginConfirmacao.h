#pragma once
// The second connection the login dialogs use to prove a user and password.
#include <string>

#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

// Connects login with the main database object's parameters and the given
// user and password; any failure counts as a wrong password. The password is
// removed from login's parameters afterwards either way.
bool ConectaLoginConfirmacao(db::Database& login, const std::string& usuario, const std::string& senha);

// The fields both login dialogs show: picture, prompt, user (upper case) and
// password (as typed, shown as "*").
struct CamposLogin {
  ui::Image* Image1;
  ui::Label* Label1;
  ui::Label* Label2;
  ui::Label* Label3;
  ui::Edit* Usuario;
  ui::Edit* Senha;
};
CamposLogin MontaCamposLogin(ui::Form& form, const std::string& rotuloUsuario, const std::string& rotuloSenha);
