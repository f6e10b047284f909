#pragma once
// Confirms a user's password (the session user's, shown in the user edit) by a
// second connection as that user (one attempt per showing); the host's
// session is not touched.
#include <string>

#include "foundation/C_Filter.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"

class TF_ExpedicaoLogin : public TFilter {
public:
  explicit TF_ExpedicaoLogin(ui::Component* owner);

  ui::Image* Image1;
  ui::Label* Label1;
  ui::Label* Label2;
  ui::Label* Label3;
  ui::Edit* Usuario;
  ui::Edit* Senha;
  db::Database Database_Login{"Database_Login"};

  bool Conectou = false;
  std::string Current_User;
  int Codigo_User = 0;

  void FormShow(ui::Component* sender);
  void UsuarioExit(ui::Component* sender);
  void SenhaExit(ui::Component* sender);
  void FormKeyDown(ui::Component* sender, int& key, int shift);
  void B_OKClick(ui::Component* sender);
  void BitBtn21Click(ui::Component* sender);
};
