/*
 * Builds the dialog in which an event is chosen for a set of invoice keys. The constructor lays
 * out the controls in code and presets date, zone and event, so only the keys and the
 * justification start empty. No handler is connected here: the entries stay as text or index in
 * the public controls, to be read from there.
 */
#include "purchases/U_Notas_Destinadas_Mde.h"

#include <QDateTime>

TF_Notas_Destinadas_Mde::TF_Notas_Destinadas_Mde(ui::Component* owner) : TFilter5(owner, "TF_Notas_Destinadas_Mde") {
  SetCaption("Manifestação do Destinatário");
  SetClientSize(560, 360);
  SetBorderStyle(ui::BorderStyle::Single);
  SetPosition(ui::Position::ScreenCenter);
  SpeedButton2->SetCaption("Envia");
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  new ui::Label(this, "lblChaves", corpo, "Chaves", QRect(8, 6, 80, 14));
  Memo1 = new ui::Memo(this, "Memo1", corpo);
  Memo1->SetBounds(8, 22, 544, 110);
  Memo1->SetReadOnly(true);
  new ui::Label(this, "lblDataEvento", corpo, "Data Evento", QRect(8, 140, 100, 14));
  cxDataEvento = new ui::Edit(this, "cxDataEvento", corpo);
  cxDataEvento->SetBounds(8, 156, 150, 22);
  // In this Qt pattern MM is the month and mm the minutes: 5 March at 14:07:09 gives 05/03 and
  // 14:07:09.
  cxDataEvento->SetText(QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm:ss").toStdString());
  new ui::Label(this, "lblFuso", corpo, "Fuso", QRect(166, 140, 60, 14));
  edFuso = new ui::Edit(this, "edFuso", corpo);
  edFuso->SetBounds(166, 156, 60, 22);
  edFuso->SetText("-03:00");
  new ui::Label(this, "lblEvento", corpo, "Evento", QRect(234, 140, 60, 14));
  ComboBox1 = new ui::ComboBox(this, "ComboBox1", corpo);
  ComboBox1->SetBounds(234, 156, 318, 22);
  // The drop-down list style rules out free text, so the selected index matches a position in
  // Eventos().
  ComboBox1->SetStyle(ui::ComboStyle::DropDownList);
  ComboBox1->SetItems(Eventos());
  ComboBox1->SetItemIndex(0);
  new ui::Label(this, "lblJustificativa", corpo, "Justificativa", QRect(8, 186, 100, 14));
  Memo2 = new ui::Memo(this, "Memo2", corpo);
  Memo2->SetBounds(8, 202, 544, 110);
}

// Built on the first call and then shared by reference; inserting or reordering names shifts the
// index the choice box reports.
const std::vector<std::string>& TF_Notas_Destinadas_Mde::Eventos() {
  static const std::vector<std::string> eventos = {"Conhecimento da Operação", "Confirmação da Operação",
                                                   "Desconhecimento da Operação", "Operação não realizada",
                                                   "Desacordo"};
  return eventos;
}
