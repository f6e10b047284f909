#pragma once
// The global lookup dialog whose caller writes the statement: the caller
// fills Query's SQL (its search condition on the parameter :WordSearch), sets
// ResultField and WordSearch, and calls Open, which returns the chosen row's
// column or null. One instance, created at load (F_PesquisaGlobal).
#include <string>
#include <vector>

#include "foundation/PesquisaGlobalComum.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

class TF_PesquisaGlobal : public ui::Form {
public:
  explicit TF_PesquisaGlobal(ui::Component* owner);

  ui::Panel* Panel_ToolBar;
  ui::Bevel* Bevel_Panel;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::SpeedButton* B_OK;
  ui::SpeedButton* B_Cancela;
  ui::SpeedButton* B_Tabela;
  ui::Panel* Panel1;
  ui::Edit* Word_Search;
  ui::Button* B_Pesquisa;
  ui::Label* Label1;
  RadioButton* RadioButton1;
  RadioButton* RadioButton2;
  RadioButton* RadioButton3;
  ui::DBGrid* DBGrid1;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Pesquisar1;
  ui::MenuItem* OK1;
  ui::MenuItem* Cancela1;
  ui::PopupMenu* PopupMenu2;
  ui::MenuItem* Pesquisar2;
  db::Query Query;
  db::DataSource DataSource1{&Query};

  // 1-based column of the result.
  int ResultField = 1;
  // The search panel is offered.
  bool WordSearch = false;
  // Kept for callers; the dialog does not use it.
  ui::Form* TableForm = nullptr;

  // The chosen row's column ResultField, or null when the user cancels.
  db::Value Open();
  // Column index (1-based) of the row chosen by the last successful Open.
  db::Value GetResults(int index) const;

  void FormShow(ui::Component* sender);
  void B_OKClick(ui::Component* sender);
  void B_CancelaClick(ui::Component* sender);
  void DBGrid1DblClick(ui::Component* sender);
  void B_PesquisaClick(ui::Component* sender);
  void Pesquisar1Click(ui::Component* sender);
  void Pesquisar2Click(ui::Component* sender);
  void OK1Click(ui::Component* sender);
  void Cancela1Click(ui::Component* sender);
  void Word_SearchKeyDown(ui::Component* sender, int& key, int shift);
  void DBGrid1TitleClick(ui::GridView* grid, ui::GridColumn* column);

protected:
  void BeforeDestruction() override;

private:
  void DefineParametroPalavra();
  void Reabre();
  std::vector<db::Value> Results;
};

// The title-click sort of a grid over a query: the query's text is cut at its
// first "where" and "order by" and a sort on the column's field is appended,
// ascending, or descending when it already sorts ascending on it. A failing
// reopen shows "Erro no filtro!", puts the former statement back and aborts.
// Grids over other datasets are left alone.
void OrdenaGradeConsulta(ui::GridView& grid, ui::GridColumn& column);
// The statement OrdenaGradeConsulta writes for a text and field.
std::string TextoOrdenadoConsulta(const std::string& texto, const std::string& campo);

extern TF_PesquisaGlobal* F_PesquisaGlobal;

// The word lookup over a caller's statement (its search condition on :WordSearch) in the
// load-time instance, made on first use: column `resultado` (1-based) of the chosen row, or null.
// `parametros` are bound to the statement's other parameters, so a caller's value never becomes
// statement text.
db::Value PesquisaPorPalavra(ui::Application* app, const std::string& sql, int resultado,
                             const db::Params& parametros = {});
