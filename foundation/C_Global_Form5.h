#pragma once
// TF_Global_Form5: the tool-bar frame of the 5 family, with its separator line.
#include "foundation/BaseFormParts.h"
#include "platform/ui/Form.h"

class TF_Global_Form5 : public ui::Form {
public:
  explicit TF_Global_Form5(ui::Component* owner, std::string_view name = "F_Global_Form5");

  ui::Panel* Panel_ToolBar;
  ui::Bevel* Bevel_Panel;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::Panel* Panel_Separator_1;
};
