#include "platform/slip/BarrasI25.h"

#include <QPainter>
#include <algorithm>
#include <stdexcept>

#include "platform/slip/CodigoBarras.h"

#ifdef TALVO_HAVE_ZINT
#include <zint.h>
#endif

namespace slip {

namespace {

#ifdef TALVO_HAVE_ZINT
QVector<Barra> ComZint(const QString& digits) {
  struct Simbolo {
    zint_symbol* s = ZBarcode_Create();
    ~Simbolo() { ZBarcode_Delete(s); }
  } sym;
  if (!sym.s) throw SlipError(QStringLiteral("Não foi possível criar o código de barras."));
  sym.s->symbology = BARCODE_C25INTER;
  sym.s->show_hrt = 0;
  QByteArray data = digits.toLatin1();
  int rc = ZBarcode_Encode(sym.s, reinterpret_cast<const unsigned char*>(data.constData()),
                           data.size());
  if (rc >= ZINT_ERROR) throw SlipError(QStringLiteral("Código de barras recusado: %1").arg(QString::fromLatin1(sym.s->errtxt)));
  rc = ZBarcode_Buffer_Vector(sym.s, 0);
  if (rc >= ZINT_ERROR) throw SlipError(QStringLiteral("Código de barras recusado: %1").arg(QString::fromLatin1(sym.s->errtxt)));
  QVector<Barra> bars;
  for (zint_vector_rect* r = sym.s->vector->rectangles; r; r = r->next)
    bars.push_back({r->x, r->width});
  std::sort(bars.begin(), bars.end(), [](const Barra& a, const Barra& b) { return a.x < b.x; });
  if (bars.isEmpty()) return bars;
  // Zint's vector unit is not fixed across versions: bring the narrow bar
  // to 1 and the start to 0.
  double narrow = bars.front().largura, x0 = bars.front().x;
  for (const Barra& b : bars) narrow = std::min(narrow, b.largura);
  for (Barra& b : bars) {
    b.x = (b.x - x0) / narrow;
    b.largura /= narrow;
  }
  return bars;
}
#endif

}  // namespace

QVector<Barra> BarrasI25Proprio(const QString& digits) {
  static const char* padroes[10] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                    "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
  QVector<Barra> bars;
  double x = 0;
  auto largura = [](char c) { return c == 'w' ? 3.0 : 1.0; };
  // Start: narrow bar, narrow space, narrow bar, narrow space.
  bars.push_back({x, 1});
  x += 2;
  bars.push_back({x, 1});
  x += 2;
  for (int i = 0; i + 1 < digits.size(); i += 2) {
    const char* b = padroes[digits[i].digitValue()];
    const char* s = padroes[digits[i + 1].digitValue()];
    for (int k = 0; k < 5; ++k) {
      bars.push_back({x, largura(b[k])});
      x += largura(b[k]) + largura(s[k]);
    }
  }
  // Stop: wide bar, narrow space, narrow bar.
  bars.push_back({x, 3});
  x += 4;
  bars.push_back({x, 1});
  return bars;
}

QVector<Barra> BarrasI25(const QString& digits) {
  if (digits.isEmpty() || digits.size() % 2 != 0 || SomenteDigitos(digits) != digits)
    throw SlipError(QStringLiteral("Código de barras deve ter um número par de dígitos."));
#ifdef TALVO_HAVE_ZINT
  return ComZint(digits);
#else
  return BarrasI25Proprio(digits);
#endif
}

void DesenhaI25(QPainter& p, const QRectF& area, const QString& digits) {
  QVector<Barra> bars = BarrasI25(digits);
  if (bars.isEmpty()) return;
  double total = bars.back().x + bars.back().largura;
  double k = area.width() / total;
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  for (const Barra& b : bars)
    p.drawRect(QRectF(area.left() + b.x * k, area.top(), b.largura * k, area.height()));
  p.restore();
}

}  // namespace slip
