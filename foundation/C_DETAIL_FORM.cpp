#include "foundation/C_DETAIL_FORM.h"

TDetail_Form::TDetail_Form(ui::Component* owner, std::string_view name) : Form(owner, name) {
  SetPosition(ui::Position::ScreenCenter);
  ApplyClassicFont(*this);
  SetClientSize(360, 180);
  const ToolBarFrame frame = BuildToolBarFrame(*this);
  Panel_ToolBar = frame.Panel_ToolBar;
  Bevel_Panel = frame.Bevel_Panel;
  Panel_TopToolBar = frame.Panel_TopToolBar;
  ToolBar1 = frame.ToolBar1;
  B_OK = AddToolButton(*this, ToolBar1, "B_OK", "&OK", "Grava e insere um novo registro");
  B_Sair = AddToolButton(*this, ToolBar1, "B_Sair", "&Cancela", "Fechar a tela");
  B_Sair->OnClick = ui::Handler(this, &TDetail_Form::B_SairClick);
}

void TDetail_Form::B_SairClick(ui::Component*) { Close(); }
