/*
 * Asks for the number of the first invoice form. FormShow loads the edit from v_numero_aux of
 * F_Nota_Faturada, and both buttons write the edit's text to v_aux, so a changed v_aux does not
 * prove confirmation: the caller has to test ok.
 */
#include "billing/U_Numero_Nota.h"

#include "billing/U_Nota_Faturada.h"

TF_Numero_Nota::TF_Numero_Nota(ui::Component* owner) : TFilter(owner, "F_Numero_Nota") {
  SetCaption("Formulário Inicial");
  SetClientSize(300, 130);

  Label1 = new ui::Label(this, "Label1");
  Label1->SetCaption("Número do formulário Inicial:");
  Label1->SetBounds(24, 60, 180, 16);

  // Whole numbers only, without thousands separators (display format "0").
  CurrencyEdit1 = new ui::NumberEdit(this, "CurrencyEdit1");
  CurrencyEdit1->SetDecimalPlaces(0);
  CurrencyEdit1->SetThousands(false);
  CurrencyEdit1->SetBounds(24, 80, 140, 22);

  OnShow = ui::Handler(this, &TF_Numero_Nota::FormShow);
  B_OK->OnClick = ui::Handler(this, &TF_Numero_Nota::B_OKClick);
  B_Cancela->OnClick = ui::Handler(this, &TF_Numero_Nota::B_CancelaClick);
}

std::string TF_Numero_Nota::Texto() const { return CurrencyEdit1->Text(); }

void TF_Numero_Nota::FormShow(ui::Component*) {
  if (F_Nota_Faturada) CurrencyEdit1->SetValue(F_Nota_Faturada->v_numero_aux);
  // Reset on each show, so an earlier confirmation does not carry over when the window is closed
  // without a button.
  ok = false;
  SetActiveControl(CurrencyEdit1);
}

void TF_Numero_Nota::B_OKClick(ui::Component* sender) {
  TFilter::B_OKClick(sender);
  if (F_Nota_Faturada) F_Nota_Faturada->v_aux = Texto();
  ok = true;
}

void TF_Numero_Nota::B_CancelaClick(ui::Component* sender) {
  TFilter::B_CancelaClick(sender);
  if (F_Nota_Faturada) F_Nota_Faturada->v_aux = Texto();
  ok = false;
}
