#include "foundation/NumeroDigitado.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

std::string MensagemNumeroInvalido(const std::string& texto, const std::string& campo) {
  return "\"" + texto + "\" não é um número válido para o campo \"" + campo + "\".";
}

double NumeroOuPadrao(const std::string& texto, double padrao, db::NumberGrouping agrupamento) {
  double v = 0;
  return db::TryStrToFloat(texto, v, agrupamento) ? v : padrao;
}

double NumeroCampo(const std::string& texto, const std::string& campo, db::NumberGrouping agrupamento,
                   ui::Edit* edit) {
  double v = 0;
  if (db::TryStrToFloat(texto, v, agrupamento)) return v;
  ui::MessageDlg(MensagemNumeroInvalido(texto, campo), ui::mtWarning, ui::mbOK);
  if (edit && edit->CanFocus()) edit->SetFocus();
  ui::Abort();
}
