#pragma once
// Painting a laid-out report: the same routine draws a page into a PDF, onto
// a system printer and into the preview window.
#include <QImage>
#include <functional>
#include <string>

#include "platform/report/Documento.h"

class QPainter;
class QPrinter;

namespace report {

// Told after each page put out (pages done, pages in all); false stops.
using Progresso = std::function<bool(int feitas, int total)>;

// Draws page `indice` (0-based) with its top-left corner at the painter's
// origin; `dpi` is the painter's device units per inch.
void PintaPagina(QPainter& painter, const Documento& d, int indice, double dpi);

// A picture of one page on white, for the preview and for review.
QImage ImagemDaPagina(const Documento& d, int indice, double dpi);

// Writes the report as a PDF, a page per page. False when the progress
// callback stopped it (the file is then removed); ErroRelatorio when the
// report has no pages or the file cannot be written.
bool GravaPdf(const Documento& d, const std::string& caminho, const Progresso& progresso = {});

// Prints on a printer set up by the caller (name, copies); page size and
// orientation come from the report. False when stopped by progress.
bool ImprimeEm(QPrinter& impressora, const Documento& d, const Progresso& progresso = {});

}  // namespace report
