#pragma once
// Widens one line to a width by adding blanks between its words, so that the
// observation lines of the transit guides end flush at the right margin.
#include <string>

// A text of the width or longer comes back cut to the width; a text without
// a blank comes back as it is. Otherwise each gap gets one more blank, left to
// right, and whatever is still missing goes into the last gap. Widths count
// characters (UTF-8 letters are one each).
std::string JustificaTexto(const std::string& texto, int largura);
