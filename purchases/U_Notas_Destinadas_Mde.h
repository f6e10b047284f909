#pragma once
// TF_Notas_Destinadas_Mde "Manifestação do Destinatário": the clerk reviews the access keys, picks
// the recipient's event, its date, time zone and justification before the intake page registers
// the events. The caller fills the keys and the zone and reads the choice after "Envia".
#include <string>
#include <vector>

#include "foundation/C_Filter5.h"
#include "platform/ui/Controls.h"

class TF_Notas_Destinadas_Mde : public TFilter5 {
public:
  explicit TF_Notas_Destinadas_Mde(ui::Component* owner);

  // The events in the order of the choice box.
  static const std::vector<std::string>& Eventos();

  ui::Memo* Memo1;          // "Chaves": one key a line, read only
  ui::Edit* cxDataEvento;   // "Data Evento": dd/mm/yyyy hh:nn:ss, now when created
  ui::Edit* edFuso;         // "Fuso"
  ui::ComboBox* ComboBox1;  // "Evento"
  ui::Memo* Memo2;          // "Justificativa"
};
