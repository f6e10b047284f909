#include "platform/print/Pintura.h"

#include "platform/print/SaidaPaginas.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <array>
#include <cmath>

namespace print {

namespace {

// Fonts of one painting session, by style, with the natural advance of a
// character on that device (the pitch stretch is taken against it).
class CacheFontes {
public:
  CacheFontes(QPainter& p, double alturaPx) : painter_(p), altura_(alturaPx) {}

  const QFont& Fonte(bool negrito, bool italico, bool sublinhado, double* avanco) {
    const int i = (negrito ? 1 : 0) | (italico ? 2 : 0) | (sublinhado ? 4 : 0);
    if (!prontas_[static_cast<size_t>(i)]) {
      QFont f;
      f.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                     QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
      f.setStyleHint(QFont::TypeWriter);
      f.setFixedPitch(true);
      f.setPixelSize(std::max(1, static_cast<int>(std::lround(altura_))));
      f.setBold(negrito);
      f.setItalic(italico);
      f.setUnderline(sublinhado);
      fontes_[static_cast<size_t>(i)] = f;
      avancos_[static_cast<size_t>(i)] =
          QFontMetricsF(f, painter_.device()).horizontalAdvance(QLatin1Char('M'));
      prontas_[static_cast<size_t>(i)] = true;
    }
    *avanco = avancos_[static_cast<size_t>(i)];
    return fontes_[static_cast<size_t>(i)];
  }

private:
  QPainter& painter_;
  double altura_;
  std::array<QFont, 8> fontes_;
  std::array<double, 8> avancos_{};
  std::array<bool, 8> prontas_{};
};

QPageSize PaginaQt(const Trabalho& t) {
  const QSizeF pol = TamanhoPagina(t);
  return QPageSize(QSizeF(pol.width() * 72.0, pol.height() * 72.0), QPageSize::Point, QString(),
                   QPageSize::ExactMatch);
}

}  // namespace

QSizeF TamanhoPagina(const Trabalho& t) {
  return QSizeF(LarguraUtil(t), t.geometria.linhas / LinhasPorPolegada(t.geometria.lpp));
}

void PintaPagina(QPainter& painter, const Trabalho& t, int indice, double dpi) {
  const Pagina& p = t.paginas.at(static_cast<size_t>(indice));
  // The type a line is drawn in fits its height: one set for each line pitch.
  CacheFontes seis(painter, dpi / LinhasPorPolegada(TamanhoLPP::Seis) * 0.9);
  CacheFontes oito(painter, dpi / LinhasPorPolegada(TamanhoLPP::Oito) * 0.9);
  painter.save();
  painter.setPen(Qt::black);
  for (int l = 1; l <= p.QteLinhas(); ++l) {
    if (p.QteColunas(l) == 0) continue;
    // Each line lies below the ones before it, at their own heights.
    const double linhaPx = dpi / LinhasPorPolegada(p.LPP(l));
    const double base = p.Topo(l) * dpi + linhaPx * 0.78;
    CacheFontes& fontes = p.LPP(l) == TamanhoLPP::Oito ? oito : seis;
    for (const Segmento& s : Segmentos(p, l)) {
      double avanco = 0;
      painter.setFont(fontes.Fonte(s.fontes.Contem(negrito), s.fontes.Contem(italico),
                                   s.fontes.Contem(sublinhado), &avanco));
      const double escala = s.passo.Largura() * dpi / avanco;
      painter.save();
      painter.translate(s.x * dpi, base);
      painter.scale(escala, 1.0);
      painter.drawText(QPointF(0, 0), QString::fromUcs4(s.texto.data(),
                                                        static_cast<qsizetype>(s.texto.size())));
      painter.restore();
    }
  }
  painter.restore();
}

QImage ImagemDaPagina(const Trabalho& t, int indice, double dpi) {
  return ImagemPagina(TamanhoPagina(t), dpi, [&](QPainter& p) { PintaPagina(p, t, indice, dpi); });
}

bool GravaPdf(const Trabalho& t, const std::string& caminho, const Progresso& progresso) {
  return GravaPaginasPdf(
      caminho, t.titulo, QPageLayout(PaginaQt(t), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)),
      static_cast<int>(t.paginas.size()), [&](QPainter& p, int i, int dpi) { PintaPagina(p, t, i, dpi); }, progresso,
      [](const std::string& m) { throw ErroImpressao(m); });
}

bool ImprimeEm(QPrinter& impressora, const Trabalho& t, const Progresso& progresso) {
  impressora.setDocName(QString::fromStdString(t.titulo));
  impressora.setPageSize(PaginaQt(t));
  impressora.setPageOrientation(QPageLayout::Portrait);
  impressora.setCopyCount(t.copias);
  return ImprimePaginas(
      impressora, static_cast<int>(t.paginas.size()), [&](QPainter& p, int i, int dpi) { PintaPagina(p, t, i, dpi); },
      progresso, [](const std::string& m) { throw ErroImpressao(m); });
}

}  // namespace print
