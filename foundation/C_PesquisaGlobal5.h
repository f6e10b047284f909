#pragma once
// The lookup dialog with criteria of the newer screens: as TF_PesquisaGlobal2,
// plus a first sort column; a search that finds exactly one row picks it at
// once, and ROWID columns are hidden so callers may select the row id.
// One instance, created at load (F_PesquisaGlobal5).
#include "foundation/C_PesquisaGlobalCriterio.h"
#include "platform/ui/Grid.h"

class TF_PesquisaGlobal5 : public TF_PesquisaGlobalCriterio {
public:
  explicit TF_PesquisaGlobal5(ui::Component* owner);

  ui::SpeedButton* B_Localiza;
  ui::DBGrid* DBGrid1;

  // Column ResultField (1-based) of the chosen row, or null on cancel.
  // OrderField (may be empty) is the column the rows are first sorted by.
  // Parametros are bound to the statement's parameters of those names (a date one as a date), so a
  // caller's value never becomes statement text.
  db::Value Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                 const std::string& OrderField, const db::Params& Parametros = {});

  void FormShow(ui::Component* sender);
  void B_LocalizaClick(ui::Component* sender);
  void Word_SearchChange(ui::Component* sender);
  void DBGrid1DblClick(ui::Component* sender);
  void DBGrid1TitleClick(ui::GridView* grid, ui::GridColumn* column);
  void QueryAfterOpen(db::DataSet& dataSet);

protected:
  ui::ButtonBase* BotaoPesquisa() const override { return B_Localiza; }
  void FocaGrade() override { DBGrid1->SetFocus(); }
  void BeforeDestruction() override;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
// The load-time instance, made on first use (owned by the application) where
// no frame loaded it, as when a role form opens on its own.
TF_PesquisaGlobal5& PesquisaGlobal5(ui::Application* app);
