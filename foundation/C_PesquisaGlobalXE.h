#pragma once
// orderpatch's own lookup dialog: the contract of TF_PesquisaGlobal5 (the
// caller's SELECT in a grid, narrowed by one column and operator, one column
// of the chosen row returned) over the library's database object. A search
// that finds one row takes it at once; several go back to the first row.
// One instance, created when orderpatch loads (F_PesquisaGlobalXE).
#include "foundation/C_PesquisaGlobalCriterio.h"
#include "platform/ui/Grid.h"

class TF_PesquisaGlobalXE : public TF_PesquisaGlobalCriterio {
public:
  explicit TF_PesquisaGlobalXE(ui::Component* owner);

  ui::SpeedButton* B_Localiza;
  ui::DBGrid* DBGrid1;

  // Column ResultField (1-based) of the chosen row, or null on cancel.
  // The preset column is chosen before a ROWID column leaves the list, so the
  // entry number is kept and may name the column after it.
  db::Value Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                 const std::string& OrderField);

  void FormShow(ui::Component* sender);
  void B_LocalizaClick(ui::Component* sender);
  void Word_SearchChange(ui::Component* sender);
  void DBGrid1DblClick(ui::Component* sender);
  void DBGrid1TitleClick(ui::GridView* grid, ui::GridColumn* column);
  void cdsMainAfterOpen(db::DataSet& dataSet);

protected:
  ui::ButtonBase* BotaoPesquisa() const override { return B_Localiza; }
  void FocaGrade() override { DBGrid1->SetFocus(); }
  void BeforeDestruction() override;
};

extern TF_PesquisaGlobalXE* F_PesquisaGlobalXE;
