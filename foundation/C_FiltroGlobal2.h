#pragma once
// TF_FiltroGlobal2: the criteria grid of TF_EntryGrid5. Each row is a
// connector, a field, an operator and one or two values; OK rewrites the
// WHERE part of the query between the "/* Clausula WHERE */" and
// "/* Clausula ORDER BY */" markers and reopens it. Values become literals
// of the field's type (quoted texts, TO_DATE dates, checked numbers), so
// what is typed cannot change the statement.
#include <string>
#include <vector>

#include "foundation/BaseFormParts.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"

// The criteria rows: an in-memory table of CONECTOR (2), CAMPO (30),
// OPERADOR (15), VALOR1 (40) and VALOR2 (40).
void PreparaTabelaCriterios(db::MemTable& tabela);
// Replaces the rows of destino by those of origem, column by position.
void CopiaCriterios(db::DataSet& origem, db::MemTable& destino);

// One criteria row as the line of the WHERE part it gives (connector, two
// blanks, the quoted field, the SQL operator, the value). Raises
// ValorFiltroInvalido for a value that is no date or number of its field.
std::string LinhaCriterio(bool primeira, const std::string& conector, const std::string& campo,
                          const std::string& operador, const std::string& valor1, const std::string& valor2,
                          db::FieldType tipoCampo);

class TF_FiltroGlobal2 : public ui::Form {
public:
  explicit TF_FiltroGlobal2(ui::Component* owner, std::string_view name = "F_FiltroGlobal2");

  // Shows the dialog and applies its criteria to the query. OK tells
  // whether a filter was applied; otherwise the query is as it was.
  void Filtro(db::Query& MTable);

  void B_OK1Click(ui::Component* sender);
  void B_Cancela1Click(ui::Component* sender);
  void Q_CriterioAfterInsert(db::DataSet& dataSet);
  void DBEdit1Click(ui::Component* sender);
  void DBEdit2Click(ui::Component* sender);
  void DBComboBox2Change(ui::Component* sender);

  ui::Panel* Panel_ToolBar;
  ui::Bevel* Bevel_Panel;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::SpeedButton* B_OK;
  ui::SpeedButton* B_Cancela;
  ui::Panel* Panel1;
  ui::DBCtrlGrid* DBCtrlGrid1;
  ui::DBComboBox* DBComboBox3;  // CONECTOR
  ui::DBComboBox* DBComboBox1;  // CAMPO
  ui::DBComboBox* DBComboBox2;  // OPERADOR
  ui::DBEdit* DBEdit1;          // VALOR1
  ui::DBEdit* DBEdit2;          // VALOR2
  ui::Panel* Panel2;
  ui::DBNavigator* DBNavigator1;
  db::MemTable Q_Criterio;
  db::DataSource DS_Criterio{&Q_Criterio};
  db::Query QryTeste;

  bool OK = false;

private:
  std::vector<db::QueryParam> ParametersValues;
  std::string CampoDefault;
};
