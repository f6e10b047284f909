#include "foundation/C_Consult_Form.h"

TF_Consult_Form::TF_Consult_Form(ui::Component* owner, std::string_view name)
    : TF_Single_Form(owner, name) {
  SetBorderIcons(ui::biSystemMenu | ui::biMinimize | ui::biMaximize);
  b_legenda = AddToolButton(*this, ToolBar1, "b_legenda", "&Legenda");
  b_legenda->SetVisible(false);
  b_grafico = AddToolButton(*this, ToolBar1, "b_grafico", "&Gráfico", "Exibe gráfico");
  b_grafico->SetVisible(false);
  b_detalhe = AddToolButton(*this, ToolBar1, "b_detalhe", "&Detalhes", "Exibe detalhes");
  b_imprime = AddToolButton(*this, ToolBar1, "b_imprime", "&Imprime", "Imprime os dados");
  ToolButton1 = AddToolDivider(*this, ToolBar1, "ToolButton1");
  for (ui::Control* c : std::initializer_list<ui::Control*>{b_legenda, b_grafico, b_detalhe, b_imprime, ToolButton1})
    PlaceBefore(c, B_Sair);
  PrintDialog1 = new ui::PrintDialog(this, "PrintDialog1");
}
