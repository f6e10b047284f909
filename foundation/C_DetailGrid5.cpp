#include "foundation/C_DetailGrid5.h"

#include "foundation/TitleClickSort.h"
#include "foundation/U_TALVO_Telas.h"

TF_DetailGrid5::TF_DetailGrid5(ui::Component* owner, std::string_view name)
    : TDetailGridBase(owner, name, Familia::Cinco) {
  Panel_Separator_1 = BuildPanelSeparator(*this);
  Template_Separator1 = AddToolDivider(*this, ToolBar1, "Template_Separator1");
  PlaceBefore(Template_Separator1, B_Novo);
  Template_Separator2 = AddToolDivider(*this, ToolBar1, "Template_Separator2");
  PlaceBefore(Template_Separator2, B_Sair);
  siLang_F_DetailGrid5 = new ui::LangStrings(this, "siLang_F_DetailGrid5");
  siLang_F_DetailGrid5->AddString("IDS_0", {"Deseja excluir registro?", "¿Desea borrar el registro?",
                                            "Do you want to delete the record?"});
  siLang_F_DetailGrid5->AddString("IDS_1", {"Dados alterados. Deseja gravar o registro?",
                                            "Datos modificados. ¿Desea grabar el registro?",
                                            "Data changed. Do you want to save the record?"});
  B_Novo->OnClick = ui::Handler(this, &TF_DetailGrid5::B_NovoClick);
  B_Grava->OnClick = ui::Handler(this, &TF_DetailGrid5::B_GravaClick);
  OnShow = ui::Handler(this, &TF_DetailGrid5::FormShow);
  OnCreate = ui::Handler(this, &TF_DetailGrid5::FormCreate);
}

void TF_DetailGrid5::ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno) {
  const int resposta =
      Pergunta ? ui::MessageDlg(siLang_F_DetailGrid5->GetText("IDS_0"), ui::mtConfirmation, ui::mbYesNo) : Retorno;
  if (resposta != ui::mrYes) return;
  ExcluiAtual(MTable);
}

void TF_DetailGrid5::Novo() { InsereRegistro(); }

void TF_DetailGrid5::Grava() { GravaRegistro(false); }

void TF_DetailGrid5::ExecutaOnExit() { ::ExecutaOnExit(*this, false); }

void TF_DetailGrid5::B_NovoClick(ui::Component*) {
  ExecutaOnExit();
  Grava();
  Novo();
  RodaShow();
}

void TF_DetailGrid5::B_GravaClick(ui::Component*) {
  ExecutaOnExit();
  Grava();
  Close();
}

void TF_DetailGrid5::FormShow(ui::Component*) {
  if (FirstTabField && FirstTabField->CanFocus()) FirstTabField->SetFocus();
}

void TF_DetailGrid5::FormCreate(ui::Component*) {
  OnCommit = [](bool) {};
  OnCancel = [] {};
  if (!FirstTabField) FirstTabField = ActiveControl();
}

void TF_DetailGrid5::CliqueTitulo(ui::GridColumn* column) {
  auto* q = column && column->View() ? dynamic_cast<db::Query*>(column->View()->DataSet()) : nullptr;
  if (!q) return;
  const std::string campo = column->FieldName();
  ResortQuery(*q, [&](db::SqlText& sql) { SortByMarkerLine(sql, campo); });
}
