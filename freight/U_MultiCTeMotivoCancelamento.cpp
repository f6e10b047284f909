/*
 * Asks for the reason a load is being cancelled and lets the dialog end with OK only once that
 * text is long enough. Each showing starts from an empty memo, and confirming measures the same
 * text that Motivo returns to the caller, so the length checked is the length handed over.
 */
#include "freight/U_MultiCTeMotivoCancelamento.h"

#include "foundation/BaseFormParts.h"
#include "platform/ui/Messages.h"

TF_MultiCTeMotivoCancelamento::TF_MultiCTeMotivoCancelamento(ui::Component* owner)
    : TF_Single_Form5(owner, "F_MultiCTeMotivoCancelamento") {
  SetCaption("Motivo Cancelamento Carga MultiCTe");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(460, 210);
  B_Confirmar = AddToolButton(*this, ToolBar1, "B_Confirmar", "&Confirmar", "Fechar a tela", true);
  PlaceBefore(B_Confirmar, B_Sair);
  auto* painel = new ui::Panel(this, "pnlMotivo", this);
  painel->SetAlign(ui::Align::Client);
  auto* rotulo = new ui::Label(this, "Label1", painel);
  rotulo->SetCaption("Motivo Cancelamento");
  rotulo->SetBounds(8, 8, 200, 16);
  edtMotivo = new ui::Memo(this, "edtMotivo", painel);
  edtMotivo->SetBounds(8, 26, 444, 120);
  OnShow = ui::Handler(this, &TF_MultiCTeMotivoCancelamento::FormShow);
  B_Confirmar->OnClick = ui::Handler(this, &TF_MultiCTeMotivoCancelamento::B_ConfirmarClick);
}

void TF_MultiCTeMotivoCancelamento::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  edtMotivo->Clear();
}

std::string TF_MultiCTeMotivoCancelamento::Motivo() const {
  std::string texto;
  // CR is dropped and put back before each LF, so line breaks already typed as CR LF are not
  // doubled: "a\nb" and "a\r\nb" both give four characters.
  for (const char c : edtMotivo->Text()) {
    if (c == '\n') texto += '\r';
    if (c != '\r') texto += c;
  }
  return texto;
}

void TF_MultiCTeMotivoCancelamento::B_ConfirmarClick(ui::Component*) {
  // Characters, not bytes: an accented letter is one.
  const std::string m = Motivo();
  size_t caracteres = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped: "ação" has six bytes
  // and counts four.
  for (const char c : m)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++caracteres;
  if (caracteres < 20) {
    ui::MessageDlg("O Motivo cancelamento da Carga MultiCTe deverá possir ao menos 20 caracteres.", ui::mtError,
                   ui::mbOK);
    return;
  }
  SetModalResult(ui::mrOk);
}
