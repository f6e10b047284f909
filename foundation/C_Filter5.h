#pragma once
// TFilter5: the parameter dialog of the 5 family; its buttons set the modal
// result themselves.
#include "foundation/BaseFormParts.h"
#include "platform/ui/Form.h"

class TFilter5 : public ui::Form {
public:
  explicit TFilter5(ui::Component* owner, std::string_view name = "Filter5");

  // OK: the active control is left first (its text reaches its field).
  void SpeedButton2Click(ui::Component* sender);
  // Cancela: the active control is left first as well.
  void SpeedButton1Click(ui::Component* sender);
  void FormKeyPress(ui::Component* sender, char16_t& key);

  ui::Panel* Panel_ToolBar;
  ui::Bevel* Bevel_Panel;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::Panel* Panel_Separator_1;
  ui::SpeedButton* SpeedButton2;
  ui::SpeedButton* SpeedButton1;
};
