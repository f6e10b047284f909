#include "foundation/C_Global_Form.h"

TF_Global_Form::TF_Global_Form(ui::Component* owner, std::string_view name) : Form(owner, name) {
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
}

void TF_Global_Form::B_SairClick(ui::Component*) { Close(); }
