#include "platform/report/Pintura.h"

#include "platform/print/SaidaPaginas.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>

#include "platform/report/Medidas.h"

namespace report {

namespace {

Qt::Alignment Alinha(Alinhamento a) {
  switch (a) {
    case Alinhamento::Esquerda: return Qt::AlignLeft;
    case Alinhamento::Centro: return Qt::AlignHCenter;
    case Alinhamento::Direita: return Qt::AlignRight;
  }
  return Qt::AlignLeft;
}

QRectF Escala(const QRectF& r, double k) {
  return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
}

// The page as the PDF and the printer take it: its size in points, portrait
// or landscape as laid out.
QPageLayout Layout(const Documento& d) {
  const bool paisagem = d.larguraPt > d.alturaPt;
  const QSizeF retrato = paisagem ? QSizeF(d.alturaPt, d.larguraPt) : QSizeF(d.larguraPt, d.alturaPt);
  return QPageLayout(QPageSize(retrato, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                     paisagem ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

void SemPaginas(const Documento& d) {
  if (d.paginas.empty()) throw ErroRelatorio("O relatório não tem páginas para imprimir.");
}

}  // namespace

void PintaPagina(QPainter& painter, const Documento& d, int indice, double dpi) {
  const PaginaGerada& p = d.paginas.at(static_cast<size_t>(indice));
  const double k = dpi / 72.0;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setBrush(Qt::NoBrush);
  const Fonte* ultima = nullptr;
  for (const Item& i : p.itens) {
    switch (i.tipo) {
      case Item::Tipo::Texto:
        if (!ultima || !(*ultima == i.fonte)) {
          painter.setFont(FonteQt(i.fonte, dpi));
          ultima = &i.fonte;
        }
        painter.setPen(i.fonte.cor.empty() ? QColor(Qt::black) : QColor(QString::fromStdString(i.fonte.cor)));
        painter.drawText(Escala(i.ret, k),
                         static_cast<int>(Alinha(i.alinhamento) | Qt::AlignVCenter) | Qt::TextSingleLine |
                             Qt::TextDontClip,
                         i.texto);
        break;
      case Item::Tipo::Linha:
        painter.setPen(QPen(Qt::black, i.espessura * k));
        painter.drawLine(QPointF(i.ret.left() * k, i.ret.top() * k),
                         QPointF(i.ret.right() * k, i.ret.bottom() * k));
        break;
      case Item::Tipo::Retangulo:
        if (!i.preenchimento.empty()) painter.fillRect(Escala(i.ret, k), QColor(QString::fromStdString(i.preenchimento)));
        if (i.espessura > 0) {
          painter.setPen(QPen(Qt::black, i.espessura * k));
          painter.drawRect(Escala(i.ret, k));
        }
        break;
      case Item::Tipo::Imagem: {
        // Stretched into its area keeping its proportions, centred.
        const QRectF area = Escala(i.ret, k);
        QSizeF tam = QSizeF(i.imagem.size()).scaled(area.size(), Qt::KeepAspectRatio);
        const QRectF alvo(area.x() + (area.width() - tam.width()) / 2,
                          area.y() + (area.height() - tam.height()) / 2, tam.width(), tam.height());
        painter.drawImage(alvo, i.imagem);
        break;
      }
    }
  }
  painter.restore();
}

QImage ImagemDaPagina(const Documento& d, int indice, double dpi) {
  return print::ImagemPagina(QSizeF(d.larguraPt / 72.0, d.alturaPt / 72.0), dpi,
                             [&](QPainter& p) { PintaPagina(p, d, indice, dpi); });
}

bool GravaPdf(const Documento& d, const std::string& caminho, const Progresso& progresso) {
  SemPaginas(d);
  return print::GravaPaginasPdf(
      caminho, d.titulo, Layout(d), d.QtePaginas(), [&](QPainter& p, int i, int dpi) { PintaPagina(p, d, i, dpi); },
      progresso, [](const std::string& m) { throw ErroRelatorio(m); });
}

bool ImprimeEm(QPrinter& impressora, const Documento& d, const Progresso& progresso) {
  SemPaginas(d);
  impressora.setDocName(QString::fromStdString(d.titulo));
  impressora.setFullPage(true);
  impressora.setPageLayout(Layout(d));
  return print::ImprimePaginas(
      impressora, d.QtePaginas(), [&](QPainter& p, int i, int dpi) { PintaPagina(p, d, i, dpi); }, progresso,
      [](const std::string& m) { throw ErroRelatorio(m); });
}

}  // namespace report
