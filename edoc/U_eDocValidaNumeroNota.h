#pragma once
// TF_eDocValidaNumeroNota ("Formulário de Confirmação"): before invoices are
// printed on numbered paper forms, the user types the number of the note
// about to be printed; OK closes the dialog only when it equals, as a number,
// the number the caller expects (v_numero_nota).
#include "foundation/C_Filter5.h"
#include "platform/ui/Controls.h"

class TF_eDocValidaNumeroNota : public TFilter5 {
public:
  explicit TF_eDocValidaNumeroNota(ui::Component* owner);

  ui::GroupBox* GroupBox1;
  ui::Label* Label1;
  ui::Edit* Edit1;

  // The number the next printed note must carry.
  double v_numero_nota = 0;

  // OK: empty, not a number (conversion error) or another number keep the dialog open.
  void SpeedButton2Click(ui::Component* sender);
};

extern TF_eDocValidaNumeroNota* F_eDocValidaNumeroNota;
