#pragma once
// The lookup dialog with criteria: Open takes the statement, the result
// column, the column and operator selected at start and the style; the user
// narrows the rows by column, operator and word and picks one. It never
// closes by itself. One instance, created at load (F_PesquisaGlobal2).
#include "foundation/C_PesquisaGlobalCriterio.h"
#include "platform/ui/Grid.h"

class TF_PesquisaGlobal2 : public TF_PesquisaGlobalCriterio {
public:
  explicit TF_PesquisaGlobal2(ui::Component* owner);

  ui::Button* B_Pesquisa;
  ui::DBGrid* DBGrid1;

  // Column ResultField (1-based) of the chosen row, or null on cancel. Parametros are bound to the
  // statement's parameters of those names, so a caller's value never becomes statement text.
  db::Value Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                 const db::Params& Parametros = {});

  void FormShow(ui::Component* sender);
  void B_PesquisaClick(ui::Component* sender);
  void DBGrid1DblClick(ui::Component* sender);
  void DBGrid1TitleClick(ui::GridView* grid, ui::GridColumn* column);

protected:
  ui::ButtonBase* BotaoPesquisa() const override { return B_Pesquisa; }
  void FocaGrade() override { DBGrid1->SetFocus(); }
  void BeforeDestruction() override;
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
