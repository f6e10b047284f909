#include "foundation/C_DetailGrid2.h"

TF_DetailGrid2::TF_DetailGrid2(ui::Component* owner, std::string_view name)
    : TDetailGridBase(owner, name, Familia::Dois) {
  siLang_F_DetailGrid2 = new ui::LangStrings(this, "siLang_F_DetailGrid2");
  B_Novo->OnClick = ui::Handler(this, &TF_DetailGrid2::B_NovoClick);
  B_Grava->OnClick = ui::Handler(this, &TF_DetailGrid2::B_GravaClick);
  OnShow = ui::Handler(this, &TF_DetailGrid2::FormShow);
  OnCreate = ui::Handler(this, &TF_DetailGrid2::FormCreate);
}

void TF_DetailGrid2::ExcluiRegistro(db::Query& MTable) {
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  ExcluiAtual(MTable);
}

void TF_DetailGrid2::Novo() { InsereRegistro(); }

void TF_DetailGrid2::Grava() { GravaRegistro(true); }

void TF_DetailGrid2::B_NovoClick(ui::Component*) {
  Grava();
  Novo();
  RodaShow();
}

void TF_DetailGrid2::B_GravaClick(ui::Component*) {
  Grava();
  Close();
}

void TF_DetailGrid2::FormShow(ui::Component*) {
  try {
    if (FirstTabField && FirstTabField->Enabled() && FirstTabField->CanFocus()) FirstTabField->SetFocus();
  } catch (...) {
    // a field that cannot take the focus leaves it where it is
  }
}

void TF_DetailGrid2::FormCreate(ui::Component*) {
  OnCommit = [](bool) {};
  OnCancel = [] {};
  SavedObjectsCount = 0;
}
