/*
 * Edits one follow-up comment and its optional next date in two bound controls. The check box is
 * not bound to a column: showing the form derives it from the date, and clicking it switches the
 * date edit on or off. LigaDados has to bind the controls before they can show a row.
 */
#include "finance/U_Acompanhamento_Titulo_Receber.h"

#include "platform/ui/FieldDataLink.h"

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_Acompanhamento_Titulo_Receber") {
  SetCaption("Acompanhamento de Cobrança");
  SetClientSize(560, 330);
  auto* corpo = new ui::Panel(this, "Panel1", this);
  corpo->SetAlign(ui::Align::Client);
  corpo->SetBevelOuter(ui::BevelKind::None);
  Label1 = new ui::Label(this, "Label1", corpo);
  Label1->SetCaption("Comentários");
  Label1->SetBounds(12, 8, 120, 14);
  DBRichEdit1 = new ui::DBMemo(this, "DBRichEdit1", corpo);
  DBRichEdit1->SetBounds(12, 24, 536, 200);
  DBRichEdit1->SetMaxLength(4000);
  cbProxAcompanhamento = new ui::CheckBox(this, "cbProxAcompanhamento", corpo);
  cbProxAcompanhamento->SetCaption("Próximo Acompanhamento em");
  cbProxAcompanhamento->SetBounds(12, 236, 190, 18);
  DBEDATA_PROX_OCORRENCIA = new ui::DBDateEdit(this, "DBEDATA_PROX_OCORRENCIA", corpo);
  DBEDATA_PROX_OCORRENCIA->SetBounds(208, 234, 100, 21);
  FirstTabField = DBRichEdit1;
  OnShow = ui::Handler(this, &TF_Acompanhamento_Titulo_Receber::FormShow);
  cbProxAcompanhamento->OnClick = ui::Handler(this, &TF_Acompanhamento_Titulo_Receber::cbProxAcompanhamentoClick);
}

void TF_Acompanhamento_Titulo_Receber::LigaDados(db::DataSource* fonte) {
  DBRichEdit1->SetField(ui::BindField(fonte, "COMENTARIO"));
  DBEDATA_PROX_OCORRENCIA->SetField(ui::BindField(fonte, "DATA_PROX_OCORRENCIA"));
}

// Grey marks the closed edit and white the open one; the field's value is not touched.
void TF_Acompanhamento_Titulo_Receber::HabilitaData(bool habilitada) {
  DBEDATA_PROX_OCORRENCIA->SetEnabled(habilitada);
  DBEDATA_PROX_OCORRENCIA->SetColor(habilitada ? QColor(Qt::white) : QColor(240, 240, 240));
}

void TF_Acompanhamento_Titulo_Receber::FormShow(ui::Component* sender) {
  TF_DetailGrid5::FormShow(sender);
  // A row with a next date opens with the box ticked and the edit enabled; a null date, or no
  // MainTable, opens with both off.
  const bool temData = MainTable && !MainTable->FieldByName("DATA_PROX_OCORRENCIA").IsNull();
  cbProxAcompanhamento->SetChecked(temData);
  HabilitaData(temData);
}

void TF_Acompanhamento_Titulo_Receber::cbProxAcompanhamentoClick(ui::Component*) {
  // The day itself stays in the row: the box only opens or closes the edit.
  HabilitaData(cbProxAcompanhamento->Checked());
}
