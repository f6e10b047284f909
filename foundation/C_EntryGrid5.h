#pragma once
// TF_EntryGrid5: the later list screen. Its main query (cached updates, data
// source and update object) belongs to the base; the screen fills in SQL,
// update statements and columns. The filter command opens the criteria grid
// (TF_FiltroGlobal2) and keeps its rows between filters; the buttons follow
// the rights of the host's menu entry and whether the list has a record.
#include <string>
#include <vector>

#include "foundation/BaseFormParts.h"
#include "foundation/C_FiltroGlobal2.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Language.h"

class TF_EntryGrid5 : public ui::Form {
public:
  explicit TF_EntryGrid5(ui::Component* owner, std::string_view name = "F_EntryGrid5");

  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void FormDestroy(ui::Component* sender);
  void FormKeyPress(ui::Component* sender, char16_t& key);
  void B_SairClick(ui::Component* sender);
  void Novo1Click(ui::Component* sender);
  void Altera1Click(ui::Component* sender);
  void Exclui1Click(ui::Component* sender);
  void Filtro1Click(ui::Component* sender);
  void Imprime1Click(ui::Component* sender);
  void Sair1Click(ui::Component* sender);
  // Takes the focus from the active control, so an edit posts its text.
  void B_LocalizaClick(ui::Component* sender);
  void B_FiltroClick(ui::Component* sender);
  void B_PrintClick(ui::Component* sender);
  void B_AlteraClick(ui::Component* sender);
  void B_ExcluiClick(ui::Component* sender);
  void MainTableAfterOpen(db::DataSet& dataSet);
  void MainTableAfterPost(db::DataSet& dataSet);
  void MainTableAfterDelete(db::DataSet& dataSet);
  // Title clicks: ascending by the column's field; the grid-pack variant
  // takes the direction from the column's own sort order after the click.
  void CliqueTitulo(ui::GridColumn* column);
  void CliqueTituloCxGrid(ui::GridView* view, ui::GridColumn* column);
  void Ativa_Desativa_Botoes();

  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Novo1;
  ui::MenuItem* Altera1;
  ui::MenuItem* Exclui1;
  ui::MenuItem* N1;
  ui::MenuItem* Filtro1;
  ui::MenuItem* Imprime1;
  ui::MenuItem* N2;
  ui::MenuItem* Sair1;
  db::Query MainTable;
  db::DataSource DS_MainTable{&MainTable};
  db::UpdateSQL UPD_MainTable;
  db::MemTable Q_Criterio_Filtro2;
  ui::Panel* Template_Panel1;
  ui::Panel* Panel_ToolBar;
  ui::Bevel* Bevel_Panel;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::ToolSeparator* Template_Separator1;
  ui::SpeedButton* B_Novo;
  ui::SpeedButton* B_Altera;
  ui::SpeedButton* B_Exclui;
  ui::ToolSeparator* Template_Separator2;
  ui::SpeedButton* B_Localiza;
  ui::SpeedButton* B_Pesquisa_Principal;
  ui::SpeedButton* B_Filtro;
  ui::SpeedButton* B_Print;
  ui::ToolSeparator* Template_Separator3;
  ui::SpeedButton* B_Sair;
  ui::LangStrings* siLang_F_EntryGrid5;

  ui::Component* Report = nullptr;
  ui::DBGrid* Grid = nullptr;
  ui::GridTableView* cxGridTV = nullptr;
  ui::GridBandedTableView* cxGridBandTV = nullptr;
  std::vector<std::string> ReportFields;
  std::string Log_Talvo;

  bool NoInsert() const { return NO_Insert; }
  bool NoUpdate() const { return NO_Update; }
  bool NoDelete() const { return NO_Delete; }

private:
  TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
};
