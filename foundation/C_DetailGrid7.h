#pragma once
// TCF_DetailGrid7: the edit screen of the 7 family: save-and-new, save and
// exit on the tool bar and in the pop-up menu, and a pop-up menu for a child
// grid that the screen wires.
#include "foundation/C_Global_Form7.h"

class TCF_DetailGrid7 : public TCF_Global_Form7 {
public:
  explicit TCF_DetailGrid7(ui::Component* owner, std::string_view name = "CF_DetailGrid7");

  // Runs the form's show handler again (the screen prepares a new record there).
  void B_NovoClick(ui::Component* sender);
  void B_SairClick(ui::Component* sender);
  void B_Novo2Click(ui::Component* sender);
  void B_Grava2Click(ui::Component* sender);

  ui::SpeedButton* B_Novo;
  ui::SpeedButton* B_Grava;
  ui::ToolSeparator* Template_Separator2;
  ui::SpeedButton* B_Sair;
  ui::PopupMenu* Detail_PopupMenu;
  ui::MenuItem* Novo1;
  ui::MenuItem* Grava1;
  ui::MenuItem* N1;
  ui::MenuItem* Sair1;
  ui::PopupMenu* Child_PopupMenu;
  ui::MenuItem* Adiciona1;
  ui::MenuItem* Modifica1;
  ui::MenuItem* Exclui1;
};
