#pragma once
// Number and date formatting the way the screens' display formats and edit
// masks expect it (Delphi's FormatFloat, FloatToStr, FormatDateTime and
// FormatMaskText), with the decimal and thousands separators of the
// library's format settings.
#include <string>
#include <string_view>

#include "platform/db/DelphiDate.h"

namespace db {

struct FormatSettings {
  char DecimalSeparator = ',';
  char ThousandSeparator = '.';
  char DateSeparator = '/';
  char TimeSeparator = ':';
  std::string ShortDateFormat = "dd/mm/yyyy";
  std::string LongTimeFormat = "hh:nn:ss";
};

// The process-wide settings the datasets format and parse with. Brazilian
// by default: "1.234,50", "31/12/2024".
FormatSettings& DefaultFormatSettings();

// Sections "positive;negative;zero"; '0' and '#' digit placeholders, the first
// '.' places the decimal separator, a ',' in the integer part groups thousands,
// "E+00" scientific, text in quotes and other characters are copied. An empty
// mask gives FloatToStr.
std::string FormatFloat(const std::string& mask, double value, const FormatSettings& fs = DefaultFormatSettings());
// Shortest text with up to 15 significant digits ("1,5", "100", "0,25").
std::string FloatToStr(double value, const FormatSettings& fs = DefaultFormatSettings());
// Which thousands separators a number's text may carry.
enum class NumberGrouping {
  None,      // none: "1234,56" or "1234.56"
  Settings,  // the settings' thousands separator between groups of three: "1.234,56", "1.500"
  Either,    // the text's own punctuation decides: also "1,234.56" (the last mark of two kinds is the decimal one);
             // how a clerk's typed number is read (Field::SetText, the number edits): the form the
             // fields show ("1.234,56", "12,5", "1.500" = 1500) and the C form ("1234.56", "1,234.56")
};

// The one reading of a number from text, the same under every process locale
// (never the C library's LC_NUMERIC, which a Qt program takes from the
// workstation): blanks around, an optional sign, digits with the settings'
// decimal separator or '.', an optional exponent, thousands separators as
// grouping allows. False, out untouched, for anything else ("", "abc", "12a",
// "1,2,3", "1.2.3,4", "nan", "0x10", out of range).
bool TryStrToFloat(std::string_view text, double& out, NumberGrouping grouping = NumberGrouping::None,
                   const FormatSettings& fs = DefaultFormatSettings());
// As TryStrToFloat without grouping; raises ConversionError on what is not a number.
double StrToFloat(const std::string& text, const FormatSettings& fs = DefaultFormatSettings());
// As TryStrToFloat; raises ConversionError on what is not a number.
double StrToFloat(const std::string& text, NumberGrouping grouping, const FormatSettings& fs = DefaultFormatSettings());
// A whole number ("12", " -3 ", "1.500" with grouping); false for fractions and anything else.
bool TryStrToInt(std::string_view text, long long& out, NumberGrouping grouping = NumberGrouping::None,
                 const FormatSettings& fs = DefaultFormatSettings());

// d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz am/pm, '/' and ':'
// as the settings' separators, quoted text copied; "m" right after an hour is minutes.
std::string FormatDateTime(const std::string& mask, TDateTime value, const FormatSettings& fs = DefaultFormatSettings());
std::string DateToStr(TDateTime value, const FormatSettings& fs = DefaultFormatSettings());
// The date, then the time when it is not midnight.
std::string DateTimeToStr(TDateTime value, const FormatSettings& fs = DefaultFormatSettings());
// Reads "dd/mm/yyyy" with an optional " hh:nn[:ss]"; raises ConversionError.
TDateTime StrToDateTime(const std::string& text, const FormatSettings& fs = DefaultFormatSettings());

// Applies an edit mask ("00.000.000/0000-00;0;_", "lll 9a99") to raw text:
// with the save-literals flag 0 the literals are inserted between the
// characters of the text; with 1 the text already carries them.
std::string FormatMaskText(const std::string& editMask, const std::string& value);

}  // namespace db
