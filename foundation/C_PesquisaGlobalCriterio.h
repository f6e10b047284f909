#pragma once
// The common part of the lookup dialogs that take the statement as an
// argument (TF_PesquisaGlobal2, TF_PesquisaGlobal5, TF_PesquisaGlobal5Report):
// tool bar, the criteria panel (column, operator, word, case mode), the
// query and its rewrite at the "/* Clausula WHERE */" marker.
#include <string>
#include <vector>

#include "foundation/PesquisaGlobalComum.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

class TF_PesquisaGlobalCriterio : public ui::Form {
public:
  TF_PesquisaGlobalCriterio(ui::Component* owner, std::string_view name, const std::vector<std::string>& operadores);

  ui::Panel* Panel_ToolBar;
  ui::Bevel* Bevel_Panel;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::SpeedButton* B_OK;
  ui::SpeedButton* B_Cancela;
  ui::SpeedButton* B_Tabela;
  ui::Panel* Panel1;
  ui::ComboBox* ComboBox1;
  ui::ComboBox* ComboBox2;
  ui::Edit* Word_Search;
  RadioButton* RadioMaiuscula;
  RadioButton* RadioMinuscula;
  RadioButton* RadioIdentico;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Pesquisar1;
  ui::MenuItem* OK1;
  ui::MenuItem* Cancela1;
  ui::PopupMenu* PopupMenu2;
  ui::MenuItem* Localizar1;
  db::Query Query;
  db::DataSource DataSource1{&Query};

  // Kept for callers; these dialogs take the result column as an argument.
  int ResultField = 1;
  bool WordSearch = false;
  ui::Form* TableForm = nullptr;

  // The search condition for an operator (the value as a quoted text literal).
  static std::string Predicado(const std::string& operador, const std::string& valor);

  void B_OKClick(ui::Component* sender);
  void B_CancelaClick(ui::Component* sender);
  void Pesquisar1Click(ui::Component* sender);
  void OK1Click(ui::Component* sender);
  void Cancela1Click(ui::Component* sender);
  void Localizar1Click(ui::Component* sender);
  void Word_SearchKeyDown(ui::Component* sender, int& key, int shift);

protected:
  // The search button of the dialog.
  virtual ui::ButtonBase* BotaoPesquisa() const = 0;
  // Focuses the dialog's grid.
  virtual void FocaGrade() = 0;

  ModoCaixa Modo() const;
  // Rewrites the condition from the criteria and opens the query.
  void AplicaPesquisa();
  // Opens on the library's database object.
  void AbreQuery();
  // Selects entry DefaultField - 1 of the columns and DefaultOperator - 1 of the operators.
  void SelecionaPadroes(int defaultField, int defaultOperator);
  // Removes the entries of the column list with this name (compared upper-cased).
  void RemoveColuna(const std::string& nome);
  // Column value (0-based) of the current row, null when there is none.
  db::Value ValorAtual(int coluna0) const;
};
