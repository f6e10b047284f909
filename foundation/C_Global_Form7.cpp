#include "foundation/C_Global_Form7.h"

#include <algorithm>

TCF_Global_Form7::TCF_Global_Form7(ui::Component* owner, std::string_view name) : Form(owner, name) {
  SetCaption(kCaptionPadrao);
  SetBorderStyle(ui::BorderStyle::Single);
  SetPosition(ui::Position::ScreenCenter);
  SetKeyPreview(true);
  SetClientSize(480, 320);
  const ToolBarFrame frame = BuildToolBarFrame(*this);
  Panel_ToolBar = frame.Panel_ToolBar;
  Bevel_Panel = frame.Bevel_Panel;
  Panel_TopToolBar = frame.Panel_TopToolBar;
  ToolBar1 = frame.ToolBar1;
  Template_Separator1 = AddToolDivider(*this, ToolBar1, "Template_Separator1");
  Panel_Separator_1 = BuildPanelSeparator(*this);
  OnKeyPress = ui::KeyHandler(this, &TCF_Global_Form7::FormKeyPress);
}

void TCF_Global_Form7::FormKeyPress(ui::Component*, char16_t& key) {
  HandleEnterKey(*this, key, EnterRule::MemoAdvances);
}

void TCF_Global_Form7::SetFlagField(db::DataSet& dataSet, const std::vector<std::string>& Field,
                                    db::ProviderFlags Flags) {
  for (const std::string& name : Field) {
    db::Field& f = dataSet.FieldByName(name);
    f.Flags = Flags;
    f.Required = false;
  }
}

void TCF_Global_Form7::SetFlagKey(db::DataSet& dataSet, const std::vector<std::string>& Keys) {
  for (int i = 0; i < dataSet.FieldCount(); ++i) {
    db::Field& f = dataSet.Fields(i);
    if (std::find(Keys.begin(), Keys.end(), f.FieldName()) != Keys.end())
      f.Flags = db::pfInUpdate | db::pfInWhere | db::pfInKey;
    else
      f.Flags &= ~static_cast<db::ProviderFlags>(db::pfInWhere);
  }
}
