#include "foundation/C_Global_Form5.h"

TF_Global_Form5::TF_Global_Form5(ui::Component* owner, std::string_view name) : Form(owner, name) {
  SetCaption(kCaptionPadrao);
  SetBorderStyle(ui::BorderStyle::Single);
  SetPosition(ui::Position::ScreenCenter);
  ApplyClassicFont(*this);
  SetClientSize(480, 320);
  const ToolBarFrame frame = BuildToolBarFrame(*this);
  Panel_ToolBar = frame.Panel_ToolBar;
  Bevel_Panel = frame.Bevel_Panel;
  Panel_TopToolBar = frame.Panel_TopToolBar;
  ToolBar1 = frame.ToolBar1;
  Panel_Separator_1 = BuildPanelSeparator(*this);
}
