#pragma once
// TF_Consult_Form5: the query screen of the 5 family, with the title-click
// sort of its grids.
#include "foundation/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

class TF_Consult_Form5 : public TF_Single_Form5 {
public:
  explicit TF_Consult_Form5(ui::Component* owner, std::string_view name = "F_Consult_Form5");

  // Takes the focus away from the active control, so a data-aware edit
  // writes its text into its field.
  void B_LocalizaClick(ui::Component* sender);
  // Title click of a grid over query: sorts ascending by the clicked
  // column's field (the line-marker variant) and reopens the query.
  void CliqueTitulo(db::Query& query, const std::string& fieldName);

  ui::SpeedButton* B_Localiza;
  ui::SpeedButton* b_detalhe;
  ui::SpeedButton* b_imprime;
  ui::SpeedButton* b_grafico;
  // Stands in for the printer dialog until the print kit provides one.
  ui::PrintDialog* PrintDialog1;
};
