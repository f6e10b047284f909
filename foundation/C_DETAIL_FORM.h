#pragma once
// TDetail_Form: the small confirmation dialog; OK is wired by the screen
// that derives from it.
#include "foundation/BaseFormParts.h"
#include "platform/ui/Form.h"

class TDetail_Form : public ui::Form {
public:
  explicit TDetail_Form(ui::Component* owner, std::string_view name = "Detail_Form");

  void B_SairClick(ui::Component* sender);

  ui::Panel* Panel_ToolBar;
  ui::Bevel* Bevel_Panel;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::SpeedButton* B_OK;
  ui::SpeedButton* B_Sair;
};
