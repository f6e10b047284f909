#pragma once
// TF_EntryGrid2: the list screen of the older registry and finance screens.
// A grid over a main query, new/change/delete/filter/print/exit commands
// that follow the screen rights of the host's menu entry, the filter
// builder (TF_FiltroGlobal) wrapping the screen's initial statement, the
// toggling title-click sort and the re-read of one row.
#include <string>
#include <vector>

#include "foundation/BaseFormParts.h"
#include "foundation/C_FiltroGlobal.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"

class TF_EntryGrid2 : public ui::Form {
public:
  explicit TF_EntryGrid2(ui::Component* owner, std::string_view name = "F_EntryGrid2");

  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormDestroy(ui::Component* sender);
  void FormKeyPress(ui::Component* sender, char16_t& key);
  void B_SairClick(ui::Component* sender);
  void Novo1Click(ui::Component* sender);
  void Altera1Click(ui::Component* sender);
  void Exclui1Click(ui::Component* sender);
  void Filtro1Click(ui::Component* sender);
  void Imprime1Click(ui::Component* sender);
  void Sair1Click(ui::Component* sender);
  void B_FiltroClick(ui::Component* sender);
  void B_PrintClick(ui::Component* sender);
  // Empty: the screen wires its own and opens its record-edit dialog there.
  void B_AlteraClick(ui::Component* sender);
  void B_ExcluiClick(ui::Component* sender);

  // Title click: sorts by the column's field, ascending, then descending on
  // the next click of the same column.
  void OnCliqueTitulo(ui::GridColumn* column);
  void SetMaintableFiltro(db::Query* query);
  std::string GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
  std::string GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
  // Applies the kept criterion and sort together with Condicao, without
  // showing the filter dialog.
  void AplicaFiltro(const std::string& Condicao);
  // Reads the current row of MainTable again from the database (pChaveUnica
  // names the key column) and shows it as written; other pending changes
  // of MainTable stay pending.
  void AtualizaValueFields(const std::string& pChaveUnica);

  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Novo1;
  ui::MenuItem* Altera1;
  ui::MenuItem* Exclui1;
  ui::MenuItem* N1;
  ui::MenuItem* Filtro1;
  ui::MenuItem* Imprime1;
  ui::MenuItem* N2;
  ui::MenuItem* Sair1;
  ui::MenuItem* N3;
  ui::MenuItem* Permisses1;
  ui::Panel* Panel_ToolBar;
  ui::Bevel* Bevel_Panel;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::SpeedButton* B_Novo;
  ui::SpeedButton* B_Altera;
  ui::SpeedButton* B_Exclui;
  ui::ToolSeparator* ToolButton5;
  ui::SpeedButton* B_Filtro;
  ui::SpeedButton* B_Print;
  ui::ToolSeparator* ToolButton6;
  ui::SpeedButton* B_Sair;

  std::string SQL_INICIAL_Filtro;
  std::string ULTIMO_CRITERIO_Filtro;
  std::string ULTIMO_ORDER_BY_Filtro;
  std::string ULTIMA_CONDICAO_EXTRA;
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
  db::Query* MainTableFiltro = nullptr;
  ui::Component* Report = nullptr;
  ui::DBGrid* Grid = nullptr;
  ui::GridTableView* cxGridTV = nullptr;
  ui::GridBandedTableView* cxGridBandTV = nullptr;
  db::Query* MainTable = nullptr;
  std::vector<std::string> ReportFields;
  std::string Log_Talvo;

private:
  void Filtra(bool oculto, const std::string* condicao);
};

// Title-click sort for any query-backed grid of any screen: ascending by
// the column's field. On a TF_EntryGrid2 whose filtered query it sorts, the
// quoted field is kept as the sort the next filter starts with.
void OrdenaTabelaPrincipal(ui::GridView*& grid, ui::GridColumn* column);
