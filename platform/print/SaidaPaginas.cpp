#include "platform/print/SaidaPaginas.h"

#include <cmath>

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace print {

bool GravaPaginasPdf(const std::string& caminho, const std::string& titulo, const QPageLayout& layout, int total,
                     const PintaPaginaFn& pinta, const ProgressoPaginas& progresso, const FalhaFn& falha) {
  const QString nome = QString::fromStdString(caminho);
  bool completo = true;
  {
    QPdfWriter pdf(nome);
    pdf.setResolution(1200);
    pdf.setTitle(QString::fromStdString(titulo));
    pdf.setCreator(QStringLiteral("Talvo"));
    pdf.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&pdf)) falha("Não foi possível gravar o arquivo PDF " + caminho);
    for (int i = 0; i < total; ++i) {
      if (i > 0) pdf.newPage();
      pinta(painter, i, pdf.resolution());
      if (progresso && !progresso(i + 1, total)) {
        completo = false;
        break;
      }
    }
    painter.end();
  }
  if (!completo) {
    QFile::remove(nome);
    return false;
  }
  if (!QFile::exists(nome)) falha("Não foi possível gravar o arquivo PDF " + caminho);
  return true;
}

bool ImprimePaginas(QPrinter& impressora, int total, const PintaPaginaFn& pinta, const ProgressoPaginas& progresso,
                    const FalhaFn& falha) {
  QPainter painter;
  if (!painter.begin(&impressora))
    falha("Não foi possível iniciar a impressão em " + impressora.printerName().toStdString());
  for (int i = 0; i < total; ++i) {
    if (i > 0) impressora.newPage();
    pinta(painter, i, impressora.resolution());
    if (progresso && !progresso(i + 1, total)) {
      impressora.abort();
      painter.end();
      return false;
    }
  }
  painter.end();
  return true;
}

QImage ImagemPagina(const QSizeF& polegadas, double dpi, const std::function<void(QPainter&)>& pinta) {
  QImage img(static_cast<int>(std::ceil(polegadas.width() * dpi)),
             static_cast<int>(std::ceil(polegadas.height() * dpi)), QImage::Format_RGB32);
  img.fill(Qt::white);
  const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
  img.setDotsPerMeterX(dpm);
  img.setDotsPerMeterY(dpm);
  QPainter painter(&img);
  painter.setRenderHint(QPainter::TextAntialiasing);
  pinta(painter);
  return img;
}

}  // namespace print
