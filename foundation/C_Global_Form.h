#pragma once
// TF_Global_Form: the plain tool-bar frame under every classic screen.
#include "foundation/BaseFormParts.h"
#include "platform/ui/Form.h"

class TF_Global_Form : public ui::Form {
public:
  explicit TF_Global_Form(ui::Component* owner, std::string_view name = "F_Global_Form");

  void B_SairClick(ui::Component* sender);

  ui::Panel* Panel_ToolBar;
  ui::Bevel* Bevel_Panel;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
};
