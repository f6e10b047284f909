#pragma once
// TF_DetailGrid5: the record-edit dialog of the later screens, with
// translated messages, a question-less delete and the line-marker title
// sort for child grids. Its Novo and Grava are not virtual.
#include "foundation/DetailGridBase.h"

class TF_DetailGrid5 : public TDetailGridBase {
public:
  explicit TF_DetailGrid5(ui::Component* owner, std::string_view name = "F_DetailGrid5");

  // Deletes the current record of MTable inside a transaction. Pergunta:
  // ask "Deseja excluir registro?" first; otherwise Retorno is the answer
  // (6 = Yes).
  void ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno);

  void Novo();
  void Grava();
  void ExecutaOnExit();

  void B_NovoClick(ui::Component* sender);
  void B_GravaClick(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormCreate(ui::Component* sender);
  // Title click of a child grid: ascending by the column's field.
  void CliqueTitulo(ui::GridColumn* column);

  ui::Panel* Panel_Separator_1;
  ui::ToolSeparator* Template_Separator1;
  ui::ToolSeparator* Template_Separator2;
  ui::LangStrings* siLang_F_DetailGrid5;

protected:
  void ChamaNovo() override { Novo(); }
  void ChamaGrava() override { Grava(); }
  std::string TextoDadosAlterados() const override { return siLang_F_DetailGrid5->GetText("IDS_1"); }
};
