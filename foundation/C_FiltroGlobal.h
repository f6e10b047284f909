#pragma once
// TF_FiltroGlobal: the filter builder of the older browse screens. The user
// builds a criterion from the query's fields with operator buttons and picks
// a sort order; OK gives a statement that wraps the screen's initial
// statement. Typed values become literals of the field's type (quoted texts,
// TO_DATE dates, checked numbers), so what is typed cannot change the
// statement. The criterion itself is typed free-form: it is read before it is
// sent and must be an expression over the list's own columns
// (CriterioFiltro.h); the statement then runs under what the screen's
// statement reads.
#include <string>
#include <vector>

#include "foundation/BaseFormParts.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

// A parameter of the filtered query as the filter keeps it.
struct ParametroFiltro {
  db::Value Valor;
  std::string Nome;
  db::FieldType Tipo = db::FieldType::Unknown;
};

// What the clerk reads when a typed criterion fails, at the check or at the list's opening:
// the filter's and the layer's own refusals as they are; of any other database error only
// that the database refused, since its text may quote values of rows the screen does not show.
std::string MotivoDoCriterioParaOUsuario(const std::exception& e);
// The first lines of that message.
extern const char* const kErroNoFiltro;

class TF_FiltroGlobal : public ui::Form {
public:
  explicit TF_FiltroGlobal(ui::Component* owner, std::string_view name = "F_FiltroGlobal");

  // Prepares the dialog from the query and returns the statement to use: the
  // built one on OK (hidden: at once), else the query's SQL text unchanged.
  std::string Filtro(db::Query& MainTable, bool Oculto);
  // One comparison term (" "FIELD" op value"); "" when nothing is appended.
  std::string Expressao(const std::string& titulo, const std::string& operador);
  // One like term: 1 begins with, 2 contains, 3 ends with.
  std::string ExpressaoLike(int opcao);

  void SpeedButtonClick(ui::Component* sender);
  void B_OKClick(ui::Component* sender);
  void B_CancelaClick(ui::Component* sender);
  void B_adicionaClick(ui::Component* sender);
  void B_RemoveClick(ui::Component* sender);
  void ListFieldOrderDblClick(ui::Component* sender);
  void ListFieldOrderSelectDblClick(ui::Component* sender);
  void ListFieldWhereDblClick(ui::Component* sender);

  ui::Panel* Panel_ToolBar;
  ui::Bevel* Bevel_Panel;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::SpeedButton* B_OK;
  ui::SpeedButton* B_Cancela;
  ui::PageControl* PageControl1;
  ui::TabSheet* TabSheet1;
  ui::TabSheet* TabSheet2;
  ui::ListBox* ListFieldWhere;
  ui::Memo* MemoWhere;
  ui::GroupBox* GroupBox1;
  ui::SpeedButton* SpeedButton1;   // &Limpar
  ui::SpeedButton* SpeedButton2;   // &Restaurar
  ui::SpeedButton* SpeedButton3;   // =
  ui::SpeedButton* SpeedButton4;   // (
  ui::SpeedButton* SpeedButton5;   // )
  ui::SpeedButton* SpeedButton6;   // <>
  ui::SpeedButton* SpeedButton7;   // Iniciado por
  ui::SpeedButton* SpeedButton8;   // OU
  ui::SpeedButton* SpeedButton9;   // E
  ui::SpeedButton* SpeedButton10;  // Finalizado por
  ui::SpeedButton* SpeedButton11;  // Contendo
  ui::SpeedButton* SpeedButton12;  // Período
  ui::SpeedButton* SpeedButton13;  // <=
  ui::SpeedButton* SpeedButton14;  // <
  ui::SpeedButton* SpeedButton15;  // >=
  ui::SpeedButton* SpeedButton16;  // >
  ui::ListBox* ListFieldOrder;
  ui::ListBox* ListFieldOrderSelect;
  ui::Button* B_adiciona;
  ui::Button* B_Remove;
  ui::CheckBox* ckDesc;
  db::Query Query1;

  std::string SQLCommand;
  std::string ResultCommand;
  std::vector<ParametroFiltro> ParametersValues;
  int ParametersCount = 0;
  std::string Valor;
  std::string SQL_MAINTABLE;
  std::string CONDICAO_EXTRA;
  // What SQL_MAINTABLE reads and calls, set on OK: the criterion may do no
  // more, and the screen runs the built statement under it.
  db::ReadPolicy LeituraPermitida;

private:
  // The selected field of ListFieldWhere, "" when none.
  std::string CampoSelecionado() const;
  std::string Formata(const std::string& campo, const std::string& valor);
  void Acrescenta(const std::string& termo);

  db::Query* MTable = nullptr;
  std::string StrWhere;
};
