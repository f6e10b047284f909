#pragma once
// TF_Nota_Fiscal_Cancela ("Cancelamento de Nota Fiscal de Saída"): cancels
// the invoice current in F_Nota_Faturada's list. The reason goes into the
// invoice's fiscal-book observation; on the package road (branch "FRIG",
// "SOAP", "AGRI" or billing method "METODO_B") TALVO_VEN.PKG_PEDIDO.
// CANCELAR_NOTA_SAIDA cancels the invoice and, without a reprint, a merchant
// or "C"-distribution load list gets its lots back; the order becomes "C"
// once it has no active invoice (at once off the package road). All of it in
// one transaction: a failure leaves nothing changed.
#include "foundation/C_Filter.h"
#include "platform/db/Value.h"
#include "platform/ui/Controls.h"

class TF_Nota_Fiscal_Cancela : public TFilter {
public:
  explicit TF_Nota_Fiscal_Cancela(ui::Component* owner);

  ui::Label* Label1;
  ui::Edit* Edit1;  // "Motivo do Cancelamento"
  ui::CheckBox* CheckBox1;

  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void B_OKClick(ui::Component* sender);

  // The cancellation itself, after the dialog closed with OK.
  void Cancela();

private:
  db::Value chave_, pedido_;
  double empresa_ = 0;
};

extern TF_Nota_Fiscal_Cancela* F_Nota_Fiscal_Cancela;
