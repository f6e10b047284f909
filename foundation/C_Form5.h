#pragma once
// TF_Single_Form5: the single screen of the 5 family. As TF_Single_Form, but
// Enter in a memo is a new line.
#include "foundation/C_Global_Form5.h"

class TF_Single_Form5 : public TF_Global_Form5 {
public:
  explicit TF_Single_Form5(ui::Component* owner, std::string_view name = "F_Single_Form5");

  void B_SairClick(ui::Component* sender);
  // Clicks B_Sair, so a screen that re-wires B_Sair changes what Esc does.
  void Sair1Click(ui::Component* sender);
  void FormCreate(ui::Component* sender);
  void FormKeyPress(ui::Component* sender, char16_t& key);
  void FormShow(ui::Component* sender);
  void FormDestroy(ui::Component* sender);

  ui::SpeedButton* B_Sair;
  ui::PopupMenu* PopupMenu3;
  ui::MenuItem* Sair1;
};
