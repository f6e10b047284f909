#pragma once
// Asks for a database user and password and proves them by opening a second
// connection with them (the host's session is not touched); then answers
// whether that user may include defaulting clients in a load list.
#include <memory>
#include <string>

#include "foundation/C_Filter.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"

class TF_Login_Confirmacao : public TFilter {
public:
  explicit TF_Login_Confirmacao(ui::Component* owner);

  ui::Image* Image1;
  ui::Label* Label1;
  ui::Label* Label2;
  ui::Label* Label3;
  ui::Edit* Usuario;
  ui::Edit* Senha;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Ok1;
  ui::MenuItem* Cancel1;
  std::unique_ptr<db::Query> Query1;
  db::Database Database_Login{"Database_Senha"};

  bool conectou = false;
  std::string current_user;
  int codigo_user = 0;

  void FormActivate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void UsuarioExit(ui::Component* sender);
  void UsuarioKeyDown(ui::Component* sender, int& key, int shift);
  void SenhaKeyDown(ui::Component* sender, int& key, int shift);
  void B_OKClick(ui::Component* sender);
  void B_CancelaClick(ui::Component* sender);
  void BitBtn2Click(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void FormKeyPress(ui::Component* sender, char16_t& key);

  // Whether the confirmed user may include clients in default in a load list.
  bool permiteClienteDevRomaneio();
};
