#pragma once
// TCF_Global_Form7: the frame of the 7 family, with Enter as the
// field-advance key and the provider-flag helpers of its edit screens.
#include <string>
#include <vector>

#include "foundation/BaseFormParts.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class TCF_Global_Form7 : public ui::Form {
public:
  explicit TCF_Global_Form7(ui::Component* owner, std::string_view name = "CF_Global_Form7");

  void FormKeyPress(ui::Component* sender, char16_t& key);
  // Each named field gets exactly Flags and stops being required; a name the
  // data set lacks fails as FieldByName does.
  void SetFlagField(db::DataSet& dataSet, const std::vector<std::string>& Field, db::ProviderFlags Flags);
  // Fields named in Keys (compared exactly, letter case included) become
  // in-update, in-where and in-key; every other field leaves the where
  // clause and keeps its other flags.
  void SetFlagKey(db::DataSet& dataSet, const std::vector<std::string>& Keys);

  ui::Panel* Panel_ToolBar;
  ui::Bevel* Bevel_Panel;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::ToolSeparator* Template_Separator1;
  ui::Panel* Panel_Separator_1;
};
