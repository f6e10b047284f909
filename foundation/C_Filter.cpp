#include "foundation/C_Filter.h"

TFilter::TFilter(ui::Component* owner, std::string_view name) : Form(owner, name) {
  SetBorderStyle(ui::BorderStyle::Single);
  SetPosition(ui::Position::ScreenCenter);
  SetKeyPreview(true);
  ApplyClassicFont(*this);
  SetClientSize(360, 220);
  const ToolBarFrame frame = BuildToolBarFrame(*this);
  Panel_ToolBar = frame.Panel_ToolBar;
  Bevel_Panel = frame.Bevel_Panel;
  Panel_TopToolBar = frame.Panel_TopToolBar;
  ToolBar1 = frame.ToolBar1;
  B_OK = AddToolButton(*this, ToolBar1, "B_OK", "&OK");
  B_Cancela = AddToolButton(*this, ToolBar1, "B_Cancela", "&Cancela");

  B_OK->OnClick = ui::Handler(this, &TFilter::B_OKClick);
  B_Cancela->OnClick = ui::Handler(this, &TFilter::B_CancelaClick);
  OnKeyPress = ui::KeyHandler(this, &TFilter::FormKeyPress);
}

void TFilter::B_OKClick(ui::Component*) { Close(); }

void TFilter::B_CancelaClick(ui::Component*) { Close(); }

void TFilter::FormKeyPress(ui::Component*, char16_t& key) {
  HandleEnterKey(*this, key, EnterRule::MemoKeepsEnter);
}
