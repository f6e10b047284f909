#pragma once
// Numbers a clerk typed or a screen stored as text, read by the platform's one
// parser (db::TryStrToFloat): the same on a Brazilian workstation as in the C
// locale, and text that is no number is refused, never read as 0.
#include <string>

#include "platform/db/FormatFloat.h"

namespace ui {
class Edit;
}

// "\"abc\" não é um número válido para o campo \"Romaneio\"."
std::string MensagemNumeroInvalido(const std::string& texto, const std::string& campo);

// The number in the text, or the default when it is blank or no number
// (stored codes, keys of a list, reply fields).
double NumeroOuPadrao(const std::string& texto, double padrao,
                      db::NumberGrouping agrupamento = db::NumberGrouping::None);

// The number typed in a field: when it is no number (blank included), the
// warning naming the field, the focus back on the edit when one is given, and Abort.
double NumeroCampo(const std::string& texto, const std::string& campo,
                   db::NumberGrouping agrupamento = db::NumberGrouping::None, ui::Edit* edit = nullptr);
