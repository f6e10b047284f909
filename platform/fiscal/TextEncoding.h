#pragma once
#include <string>

namespace fiscal {

// The document text as UTF-8. The ERP's workstations write their texts in the Windows
// ANSI code page (Windows-1252): a text that is not valid UTF-8 is read as Windows-1252
// and converted. Throws FiscalError naming the line and the byte when the text is
// neither (a byte Windows-1252 leaves undefined), or carries a control character that
// no XML document may hold.
std::string documentTextAsUtf8(const std::string& text);

}  // namespace fiscal
