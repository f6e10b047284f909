#include "foundation/C_Consult_Form5.h"

#include "foundation/TitleClickSort.h"

TF_Consult_Form5::TF_Consult_Form5(ui::Component* owner, std::string_view name)
    : TF_Single_Form5(owner, name) {
  B_Localiza = AddToolButton(*this, ToolBar1, "B_Localiza", "&Localizar", "Localiza um registro", true);
  b_detalhe = AddToolButton(*this, ToolBar1, "b_detalhe", "&Detalhes",
                            "Exibir detalhes do item selecionado", true);
  b_imprime = AddToolButton(*this, ToolBar1, "b_imprime", "&Imprime", "Imprimir os dados da consulta", true);
  b_grafico = AddToolButton(*this, ToolBar1, "b_grafico", "&Gráfico", "Exibir o gráfico da consulta", true);
  b_grafico->SetVisible(false);
  for (ui::Control* c : std::initializer_list<ui::Control*>{B_Localiza, b_detalhe, b_imprime, b_grafico})
    PlaceBefore(c, B_Sair);
  B_Sair->SetHint("Fechar a janela");
  PrintDialog1 = new ui::PrintDialog(this, "PrintDialog1");
  B_Localiza->OnClick = ui::Handler(this, &TF_Consult_Form5::B_LocalizaClick);
}

void TF_Consult_Form5::B_LocalizaClick(ui::Component*) { SetActiveControl(nullptr); }

void TF_Consult_Form5::CliqueTitulo(db::Query& query, const std::string& fieldName) {
  ResortQuery(query, [&](db::SqlText& sql) { SortByMarkerLine(sql, fieldName); });
}
