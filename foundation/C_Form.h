#pragma once
// TF_Single_Form: the classic single screen: the frame with its exit button,
// Esc through the pop-up menu, and Enter as the field-advance key.
#include "foundation/C_Global_Form.h"

class TF_Single_Form : public TF_Global_Form {
public:
  explicit TF_Single_Form(ui::Component* owner, std::string_view name = "F_Single_Form");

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
