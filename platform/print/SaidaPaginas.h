#pragma once
// The page loop every paged output shares (PDF file, system printer): paint
// page by page, report progress, stop when asked; a stopped PDF leaves no file.
// Dot-matrix jobs and banded reports differ only in how a page is painted.
#include <QImage>
#include <QPageLayout>
#include <QSizeF>
#include <functional>
#include <string>

class QPainter;
class QPrinter;

namespace print {

using PintaPaginaFn = std::function<void(QPainter& painter, int pagina, int dpi)>;
using ProgressoPaginas = std::function<bool(int feitas, int total)>;
// Raises the caller's own error type with the message given.
using FalhaFn = std::function<void(const std::string& mensagem)>;

// Writes `total` pages to a PDF file at 1200 dpi. False when progress asked
// to stop (the partial file is removed).
bool GravaPaginasPdf(const std::string& caminho, const std::string& titulo, const QPageLayout& layout, int total,
                     const PintaPaginaFn& pinta, const ProgressoPaginas& progresso, const FalhaFn& falha);

// Prints `total` pages on a printer already set up. False when progress asked
// to stop (the job is aborted).
bool ImprimePaginas(QPrinter& impressora, int total, const PintaPaginaFn& pinta, const ProgressoPaginas& progresso,
                    const FalhaFn& falha);

// One page as a white image of `polegadas` (inches) at `dpi`, with the
// resolution set so that it prints at its real size.
QImage ImagemPagina(const QSizeF& polegadas, double dpi, const std::function<void(QPainter&)>& pinta);

}  // namespace print
