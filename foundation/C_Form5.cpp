#include "foundation/C_Form5.h"

#include "platform/ui/Application.h"

TF_Single_Form5::TF_Single_Form5(ui::Component* owner, std::string_view name)
    : TF_Global_Form5(owner, name) {
  SetBorderStyle(ui::BorderStyle::Sizeable);
  SetBorderIcons(ui::biSystemMenu | ui::biMinimize);
  SetKeyPreview(true);

  B_Sair = AddToolButton(*this, ToolBar1, "B_Sair", "&Sair", "Fechar a tela", true);
  PopupMenu3 = new ui::PopupMenu(this, "PopupMenu3");
  Sair1 = AddMenuItem(*this, PopupMenu3, "Sair1", "&Sair", "Esc");
  SetPopupMenu(PopupMenu3);

  B_Sair->OnClick = ui::Handler(this, &TF_Single_Form5::B_SairClick);
  Sair1->OnClick = ui::Handler(this, &TF_Single_Form5::Sair1Click);
  OnCreate = ui::Handler(this, &TF_Single_Form5::FormCreate);
  OnShow = ui::Handler(this, &TF_Single_Form5::FormShow);
  OnDestroy = ui::Handler(this, &TF_Single_Form5::FormDestroy);
  OnKeyPress = ui::KeyHandler(this, &TF_Single_Form5::FormKeyPress);
}

void TF_Single_Form5::B_SairClick(ui::Component*) { Close(); }

void TF_Single_Form5::Sair1Click(ui::Component*) { B_Sair->Click(); }

void TF_Single_Form5::FormCreate(ui::Component*) { ui::Application::ProcessMessages(); }

void TF_Single_Form5::FormKeyPress(ui::Component*, char16_t& key) {
  HandleEnterKey(*this, key, EnterRule::MemoKeepsEnter);
}

void TF_Single_Form5::FormShow(ui::Component*) {}

void TF_Single_Form5::FormDestroy(ui::Component*) {}
