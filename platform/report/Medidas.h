#pragma once
// Fonts and text measures shared by layout and painting. Layout measures in
// points at a fine resolution, so the same text breaks the same way on the
// preview, the printer and the PDF.
#include <QFont>
#include <QString>
#include <QStringList>

#include "platform/report/Modelo.h"

namespace report {

constexpr double kPontosPorMm = 72.0 / 25.4;

// The Qt font for a device of `dpi` dots per inch.
QFont FonteQt(const Fonte& f, double dpi);

double LarguraTexto(const Fonte& f, const QString& texto);  // points
double AlturaLinha(const Fonte& f);                         // points
// Breaks a text into lines no wider than `largura` points: at blanks when it
// can, inside a word when the word alone is too wide; line feeds are kept.
QStringList QuebraTexto(const Fonte& f, const QString& texto, double largura);
// The text cut with an ellipsis to fit `largura` points.
QString ReduzTexto(const Fonte& f, const QString& texto, double largura);

}  // namespace report
