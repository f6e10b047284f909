/*
 * Makes the user prove which note comes next before going on. SpeedButton2Click replaces the base
 * handler in the constructor and calls it only once the typed number equals v_numero_nota, so the
 * caller must set that field before showing the form.
 */
#include "edoc/U_eDocValidaNumeroNota.h"

#include "platform/db/FormatFloat.h"
#include "platform/ui/Messages.h"

TF_eDocValidaNumeroNota* F_eDocValidaNumeroNota = nullptr;

TF_eDocValidaNumeroNota::TF_eDocValidaNumeroNota(ui::Component* owner)
    : TFilter5(owner, "F_eDocValidaNumeroNota") {
  SetCaption("Formulário de Confirmação");
  SetClientSize(300, 130);
  GroupBox1 = new ui::GroupBox(this, "GroupBox1", this);
  GroupBox1->SetCaption("Informe o Número da Nota");
  GroupBox1->SetAlign(ui::Align::Client);
  Label1 = new ui::Label(this, "Label1", GroupBox1, "Número", QRect(16, 30, 60, 16));
  Edit1 = new ui::Edit(this, "Edit1", GroupBox1);
  Edit1->SetBounds(80, 26, 160, 22);
  TFilter5::SpeedButton2->OnClick = ui::Handler(this, &TF_eDocValidaNumeroNota::SpeedButton2Click);
}

void TF_eDocValidaNumeroNota::SpeedButton2Click(ui::Component* sender) {
  const std::string texto = Edit1->Text();
  if (texto.empty()) {
    ui::MessageDlg("É necessário informar o número da Nota!", ui::mtError, ui::mbOK);
    Edit1->SetFocus();
    return;
  }
  // Comparing numbers rather than text lets 00123 match an expected 123.
  const double numero = db::StrToFloat(texto);  // a conversion error reaches the error dialog
  if (numero != v_numero_nota) {
    ui::MessageDlg("O Número de Documento informado (" + texto +
                       ") não corresponde com a Sequencia correta de Numeração das Notas (" +
                       db::FloatToStr(v_numero_nota) + "). Por favor, verifique!",
                   ui::mtError, ui::mbOK);
    return;
  }
  // The base handler is reached only by a matching number; the earlier returns leave the form as
  // it is.
  TFilter5::SpeedButton2Click(sender);
}
