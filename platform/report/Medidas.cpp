#include "platform/report/Medidas.h"

#include <QFontMetricsF>
#include <cmath>
#include <memory>
#include <vector>

namespace report {

namespace {

constexpr double kDpiMedida = 1200.0;
constexpr double kEscala = kDpiMedida / 72.0;

// Metrics per font, built once: measuring is the hot path of a long report.
const QFontMetricsF& Metricas(const Fonte& f) {
  static std::vector<std::pair<Fonte, std::unique_ptr<QFontMetricsF>>> cache;
  for (const auto& [fonte, m] : cache)
    if (fonte == f) return *m;
  cache.emplace_back(f, std::make_unique<QFontMetricsF>(FonteQt(f, kDpiMedida)));
  return *cache.back().second;
}

}  // namespace

QFont FonteQt(const Fonte& f, double dpi) {
  QFont q(QString::fromStdString(f.familia));
  q.setPixelSize(std::max(1, static_cast<int>(std::lround(f.tamanho * dpi / 72.0))));
  q.setBold(f.negrito);
  q.setItalic(f.italico);
  q.setUnderline(f.sublinhado);
  return q;
}

double LarguraTexto(const Fonte& f, const QString& texto) {
  return Metricas(f).horizontalAdvance(texto) / kEscala;
}

double AlturaLinha(const Fonte& f) { return Metricas(f).lineSpacing() / kEscala; }

QStringList QuebraTexto(const Fonte& f, const QString& texto, double largura) {
  QStringList linhas;
  const QFontMetricsF& m = Metricas(f);
  const double limite = largura * kEscala;
  QString normalizado = texto;
  normalizado.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  for (const QString& paragrafo : normalizado.split(QLatin1Char('\n'))) {
    QString linha;
    for (const QString& palavra : paragrafo.split(QLatin1Char(' '))) {
      QString candidata = linha.isEmpty() ? palavra : linha + QLatin1Char(' ') + palavra;
      if (m.horizontalAdvance(candidata) <= limite) {
        linha = candidata;
        continue;
      }
      if (!linha.isEmpty()) linhas << linha;
      // A word wider than the line is cut where it stops fitting.
      QString resto = palavra;
      while (m.horizontalAdvance(resto) > limite && resto.size() > 1) {
        qsizetype n = 1;
        while (n < resto.size() && m.horizontalAdvance(resto.left(n + 1)) <= limite) ++n;
        linhas << resto.left(n);
        resto = resto.mid(n);
      }
      linha = resto;
    }
    linhas << linha;
  }
  return linhas;
}

QString ReduzTexto(const Fonte& f, const QString& texto, double largura) {
  return Metricas(f).elidedText(texto, Qt::ElideRight, largura * kEscala);
}

}  // namespace report
