#pragma once
// The first-number dialog of invoice printing ("Formulário Inicial"): shows
// the proposed number of the first pre-printed form (v_numero_aux of
// F_Nota_Faturada) and hands the number the clerk confirmed back as text
// (v_aux). `ok` tells whether the clerk confirmed.
#include "foundation/C_Filter.h"
#include "platform/ui/Controls.h"

class TF_Numero_Nota : public TFilter {
public:
  explicit TF_Numero_Nota(ui::Component* owner);

  ui::Label* Label1;
  ui::NumberEdit* CurrencyEdit1;

  bool ok = false;

  void FormShow(ui::Component* sender);
  void B_OKClick(ui::Component* sender);
  void B_CancelaClick(ui::Component* sender);

private:
  // The edit's value as the text v_aux receives ("" when the edit is empty).
  std::string Texto() const;
};
