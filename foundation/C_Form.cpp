#include "foundation/C_Form.h"

#include "platform/ui/Application.h"

TF_Single_Form::TF_Single_Form(ui::Component* owner, std::string_view name)
    : TF_Global_Form(owner, name) {
  SetBorderStyle(ui::BorderStyle::Sizeable);
  SetBorderIcons(ui::biSystemMenu | ui::biMinimize);
  SetKeyPreview(true);

  B_Sair = AddToolButton(*this, ToolBar1, "B_Sair", "&Sair", "Cerra la pantalla");
  PopupMenu3 = new ui::PopupMenu(this, "PopupMenu3");
  Sair1 = AddMenuItem(*this, PopupMenu3, "Sair1", "&Salir", "Esc");
  SetPopupMenu(PopupMenu3);

  B_Sair->OnClick = ui::Handler(this, &TF_Single_Form::B_SairClick);
  Sair1->OnClick = ui::Handler(this, &TF_Single_Form::Sair1Click);
  OnCreate = ui::Handler(this, &TF_Single_Form::FormCreate);
  OnShow = ui::Handler(this, &TF_Single_Form::FormShow);
  OnDestroy = ui::Handler(this, &TF_Single_Form::FormDestroy);
  OnKeyPress = ui::KeyHandler(this, &TF_Single_Form::FormKeyPress);
}

void TF_Single_Form::B_SairClick(ui::Component*) { Close(); }

void TF_Single_Form::Sair1Click(ui::Component*) { B_Sair->Click(); }

void TF_Single_Form::FormCreate(ui::Component*) { ui::Application::ProcessMessages(); }

void TF_Single_Form::FormKeyPress(ui::Component*, char16_t& key) {
  HandleEnterKey(*this, key, EnterRule::MemoAdvances);
}

void TF_Single_Form::FormShow(ui::Component*) {}

void TF_Single_Form::FormDestroy(ui::Component*) {}
