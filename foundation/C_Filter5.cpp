#include "foundation/C_Filter5.h"

TFilter5::TFilter5(ui::Component* owner, std::string_view name) : Form(owner, name) {
  SetKeyPreview(true);
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(360, 220);
  const ToolBarFrame frame = BuildToolBarFrame(*this);
  Panel_ToolBar = frame.Panel_ToolBar;
  Bevel_Panel = frame.Bevel_Panel;
  Panel_TopToolBar = frame.Panel_TopToolBar;
  ToolBar1 = frame.ToolBar1;
  Panel_Separator_1 = BuildPanelSeparator(*this);
  SpeedButton2 = AddToolButton(*this, ToolBar1, "SpeedButton2", "&OK", {}, true);
  SpeedButton1 = AddToolButton(*this, ToolBar1, "SpeedButton1", "&Cancela", {}, true);

  SpeedButton2->OnClick = ui::Handler(this, &TFilter5::SpeedButton2Click);
  SpeedButton1->OnClick = ui::Handler(this, &TFilter5::SpeedButton1Click);
  OnKeyPress = ui::KeyHandler(this, &TFilter5::FormKeyPress);
}

void TFilter5::SpeedButton2Click(ui::Component*) {
  SetActiveControl(nullptr);
  SetModalResult(ui::mrOk);
}

void TFilter5::SpeedButton1Click(ui::Component*) {
  SetActiveControl(nullptr);
  SetModalResult(ui::mrCancel);
}

void TFilter5::FormKeyPress(ui::Component*, char16_t& key) {
  HandleEnterKey(*this, key, EnterRule::AdvanceWhenActive);
}
