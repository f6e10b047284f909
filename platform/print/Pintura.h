#pragma once
// Painting the character pages with Qt: the same routine draws a page into a
// PDF, onto a system printer and into the preview window. Each text is drawn
// in a monospaced font stretched to its pitch, so positions match the
// printer's grid whatever font the system offers.
#include <QImage>
#include <QSizeF>
#include <string>

#include "platform/print/Pagina.h"

class QPainter;
class QPrinter;

namespace print {

// Size of a page of the job in inches: the form's length from its lines and
// spacing; its width from the declared columns, or wider when text passes
// them.
QSizeF TamanhoPagina(const Trabalho& t);

// Draws page `indice` (0-based) with the form's top-left corner at the
// painter's origin; `dpi` is the painter's device units per inch.
void PintaPagina(QPainter& painter, const Trabalho& t, int indice, double dpi);

// A picture of one page on white, for the preview and for review.
QImage ImagemDaPagina(const Trabalho& t, int indice, double dpi);

// Writes the job as a PDF, a page per form. False when the progress callback
// stopped it (the file is then removed); ErroImpressao when it cannot be
// written.
bool GravaPdf(const Trabalho& t, const std::string& caminho, const Progresso& progresso = {});

// Prints the job on a printer set up by the caller (name, output format);
// copies and page size come from the job. False when stopped by progress.
bool ImprimeEm(QPrinter& impressora, const Trabalho& t, const Progresso& progresso = {});

}  // namespace print
