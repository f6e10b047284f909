#pragma once
// The library's format settings: how dates and numbers become text when the
// code converts them (the load step sets the short date format).
#include <string>

struct TFormatSettings {
  std::string ShortDateFormat = "dd/mm/yyyy";
  char DateSeparator = '/';
  char DecimalSeparator = ',';
  char ThousandSeparator = '.';
};

extern TFormatSettings FormatSettings;
