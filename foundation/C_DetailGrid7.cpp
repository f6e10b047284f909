#include "foundation/C_DetailGrid7.h"

TCF_DetailGrid7::TCF_DetailGrid7(ui::Component* owner, std::string_view name)
    : TCF_Global_Form7(owner, name) {
  B_Novo = AddToolButton(*this, ToolBar1, "B_Novo", "&Novo", "Gravar e inserir um registro", true);
  B_Grava = AddToolButton(*this, ToolBar1, "B_Grava", "&Grava", "Gravar e fechar a tela", true);
  Template_Separator2 = AddToolDivider(*this, ToolBar1, "Template_Separator2");
  B_Sair = AddToolButton(*this, ToolBar1, "B_Sair", "&Sair", "Fechar a janela", true);

  Detail_PopupMenu = new ui::PopupMenu(this, "Detail_PopupMenu");
  Novo1 = AddMenuItem(*this, Detail_PopupMenu, "Novo1", "&Novo", "Ins");
  Grava1 = AddMenuItem(*this, Detail_PopupMenu, "Grava1", "&Grava", "Ctrl+S");
  N1 = AddMenuItem(*this, Detail_PopupMenu, "N1", "-");
  Sair1 = AddMenuItem(*this, Detail_PopupMenu, "Sair1", "&Sair", "Ctrl+F4");
  SetPopupMenu(Detail_PopupMenu);

  Child_PopupMenu = new ui::PopupMenu(this, "Child_PopupMenu");
  Adiciona1 = AddMenuItem(*this, Child_PopupMenu, "Adiciona1", "&Adiciona", "Ctrl+Ins");
  Modifica1 = AddMenuItem(*this, Child_PopupMenu, "Modifica1", "&Modifica", "Ctrl+Enter");
  Exclui1 = AddMenuItem(*this, Child_PopupMenu, "Exclui1", "&Exclui", "Ctrl+Del");

  B_Novo->OnClick = ui::Handler(this, &TCF_DetailGrid7::B_NovoClick);
  B_Sair->OnClick = ui::Handler(this, &TCF_DetailGrid7::B_SairClick);
  Novo1->OnClick = ui::Handler(this, &TCF_DetailGrid7::B_Novo2Click);
  Grava1->OnClick = ui::Handler(this, &TCF_DetailGrid7::B_Grava2Click);
  Sair1->OnClick = ui::Handler(this, &TCF_DetailGrid7::B_SairClick);
}

void TCF_DetailGrid7::B_NovoClick(ui::Component*) {
  if (OnShow) OnShow(this);
}

void TCF_DetailGrid7::B_SairClick(ui::Component*) { Close(); }

void TCF_DetailGrid7::B_Novo2Click(ui::Component*) { B_Novo->Click(); }

void TCF_DetailGrid7::B_Grava2Click(ui::Component*) { B_Grava->Click(); }
