#pragma once
// Interleaved 2 of 5 bars of a slip's 44-digit code, drawn into a rectangle
// of the page (zint encodes them; a plain encoder stands in when the build
// has no zint).
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

namespace slip {

// Bar rectangles in module units (narrow = 1, wide = 3), left to right;
// x and width only, each bar spans the full height.
struct Barra {
  double x, largura;
};
QVector<Barra> BarrasI25(const QString& digits);
// The plain encoder, used without zint and to cross-check it.
QVector<Barra> BarrasI25Proprio(const QString& digits);

// Paints the bars filling area (device coordinates) in black.
void DesenhaI25(QPainter& p, const QRectF& area, const QString& digits);

}  // namespace slip
