#pragma once
// TF_Consult_Form: the classic query screen. Its buttons are wired by the
// screen that derives from it.
#include "foundation/C_Form.h"
#include "platform/ui/Dialogs.h"

class TF_Consult_Form : public TF_Single_Form {
public:
  explicit TF_Consult_Form(ui::Component* owner, std::string_view name = "F_Consult_Form");

  ui::ToolSeparator* ToolButton1;
  ui::SpeedButton* b_legenda;
  ui::SpeedButton* b_grafico;
  ui::SpeedButton* b_detalhe;
  ui::SpeedButton* b_imprime;
  // Stands in for the printer dialog until the print kit provides one.
  ui::PrintDialog* PrintDialog1;
};
