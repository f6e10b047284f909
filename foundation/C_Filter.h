#pragma once
// TFilter: the classic parameter dialog. OK and Cancela only close it; the
// screen that derives from it sets the modal result the caller reads.
#include "foundation/BaseFormParts.h"
#include "platform/ui/Form.h"

class TFilter : public ui::Form {
public:
  explicit TFilter(ui::Component* owner, std::string_view name = "Filter");

  void B_OKClick(ui::Component* sender);
  void B_CancelaClick(ui::Component* sender);
  void FormKeyPress(ui::Component* sender, char16_t& key);

  ui::Panel* Panel_ToolBar;
  ui::Bevel* Bevel_Panel;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::SpeedButton* B_OK;
  ui::SpeedButton* B_Cancela;
};
