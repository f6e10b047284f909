/*
 * Builds a detail form for one owner record: name, CPF/CNPJ, percentage and entry date. The
 * constructor only lays out the controls; they show no data until Liga ties them to a query
 * through DS_Proprietario. Leaving the percentage box then copies that column into percentual.
 */
#include "registry/U_Entidade2_Cliente_Proprietario.h"

#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"

TF_Entidade2_Cliente_Proprietario::TF_Entidade2_Cliente_Proprietario(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Cliente_Proprietario") {
  SetCaption("Cliente Proprietário");
  SetClientSize(440, 170);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto rotulo = [&](const char* nome, const char* texto, int x, int y) {
    return new ui::Label(this, nome, corpo, texto, {x, y, 120, 14});
  };
  rotulo("lbNome", "Nome", 8, 8);
  DBEdit3 = new ui::DBEdit(this, "DBEdit3", corpo);
  DBEdit3->SetBounds(8, 24, 420, 21);
  DBEdit3->SetCharCase(ui::CharCase::Upper);
  rotulo("lbCPF", "CPF/CNPJ", 8, 50);
  DBEdit4 = new ui::DBEdit(this, "DBEdit4", corpo);
  DBEdit4->SetBounds(8, 66, 150, 21);
  DBEdit4->SetMaxLength(14);
  DBEdit4->SetHint("Não usar Formatação");
  // Codes below the space character pass, so Backspace (8) still works; from space upward only 0
  // to 9 survive, so '.' or '-' becomes 0. The limit of 14 fits a bare CNPJ, and a CPF needs 11.
  DBEdit4->OnKeyPress = [](ui::Component*, char16_t& key) {
    if (key >= u' ' && (key < u'0' || key > u'9')) key = 0;
  };
  rotulo("lbPercentual", "Percentual", 166, 50);
  DBEdit1 = new ui::DBEdit(this, "DBEdit1", corpo);
  DBEdit1->SetBounds(166, 66, 80, 21);
  rotulo("lbDataEntrada", "Data Entrada", 254, 50);
  DBDateEdit1 = new ui::DBDateEdit(this, "DBDateEdit1", corpo);
  DBDateEdit1->SetBounds(254, 66, 110, 21);
  FirstTabField = DBEdit3;
  DBEdit1->OnExit = ui::Handler(this, &TF_Entidade2_Cliente_Proprietario::DBEdit1Exit);
}

void TF_Entidade2_Cliente_Proprietario::Liga(db::Query& q) {
  // Calling again with the same query changes nothing; a different one replaces the dataset and
  // rebinds all four fields.
  if (DS_Proprietario.GetDataSet() == &q) return;
  DS_Proprietario.SetDataSet(&q);
  DBEdit3->SetField(ui::BindField(&DS_Proprietario, "NOME"));
  DBEdit4->SetField(ui::BindField(&DS_Proprietario, "CPF"));
  DBEdit1->SetField(ui::BindField(&DS_Proprietario, "PERCENTUAL"));
  DBDateEdit1->SetField(ui::BindField(&DS_Proprietario, "DATA_ENTRADA"));
}

void TF_Entidade2_Cliente_Proprietario::DBEdit1Exit(ui::Component*) {
  // With no dataset attached, percentual keeps its previous value.
  if (DS_Proprietario.GetDataSet()) percentual = DS_Proprietario.GetDataSet()->FieldByName("PERCENTUAL").AsFloat();
}
