#pragma once
// Values as a report prints them. Number masks follow the Delphi FormatFloat
// shape ("#,##0.00", "0.000", "R$ #,##0.00"); date masks use dd, mm, yyyy,
// yy, hh, nn (minutes) and ss. Without a mask a value prints by its kind.
#include <string>

#include "platform/db/Value.h"
#include "platform/report/FonteDeLinhas.h"

namespace report {

struct Separadores {
  std::string decimal = ",";
  std::string milhar = ".";
};

// A number through a mask; half away from zero at the mask's decimals.
std::string FormataNumero(double v, const std::string& mascara, const Separadores& sep);
// A date (Delphi day number) through a mask.
std::string FormataData(double dia, const std::string& mascara);
// A value of a column of the given kind; null prints as nothing. Without a
// mask: dates "dd/mm/yyyy", date-times "dd/mm/yyyy hh:nn:ss", floats with
// the decimal separator and no trailing zeros, integers as they are.
std::string FormataValor(const db::Value& v, TipoCampo tipo, const std::string& mascara,
                         const Separadores& sep);

}  // namespace report
