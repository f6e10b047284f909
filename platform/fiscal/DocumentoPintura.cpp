#include "platform/fiscal/DocumentoPintura.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <algorithm>

#include "platform/fiscal/FiscalError.h"

namespace fiscal {

QFont fonteDocumento(double pt, bool negrito) {
  QFont f;
  f.setFamilies({"DejaVu Sans", "Liberation Sans", "Arial", "Helvetica"});
  f.setStretch(QFont::SemiCondensed);
  f.setPointSizeF(pt);
  f.setBold(negrito);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

const QLocale& localeBrasil() {
  static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
  return l;
}

QString valorBrasil(const QString& v, int casas) {
  return v.isEmpty() ? QString() : localeBrasil().toString(v.toDouble(), 'f', casas);
}

QString mascara(const QString& digits, const QString& mask) {
  QString r;
  int i = 0;
  for (QChar c : mask) {
    if (i >= digits.size()) break;
    r += c == '#' ? digits[i++] : c;
  }
  return r + digits.mid(i);
}

QString cnpjCpf(const QString& d) {
  if (d.size() == 14) return mascara(d, "##.###.###/####-##");
  if (d.size() == 11) return mascara(d, "###.###.###-##");
  return d;
}

QString chaveFormatada(const QString& k) {
  QString r;
  for (int i = 0; i < k.size(); i += 4) r += (i ? " " : "") + k.mid(i, 4);
  return r;
}

void exigeAplicacaoGrafica(const char* documento) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    throw FiscalError(std::string(documento) +
                      ": a aplicação gráfica não foi iniciada (QGuiApplication)");
}

void iniciarPaginaA4(const char* documento, QPagedPaintDevice& device, QPainter& painter) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  if (!painter.begin(&device))
    throw FiscalError(std::string(documento) +
                      ": não foi possível iniciar a impressão ou o arquivo de destino");
}

void gravarPdfDocumento(const char* documento, const std::string& pdfFile, int resolucao,
                        const std::function<void(QPagedPaintDevice&)>& pintar,
                        const std::function<void()>& conferir) {
  const std::string doc = documento;
  exigeAplicacaoGrafica(documento);
  if (pdfFile.empty()) throw FiscalError(doc + ": arquivo de destino não informado");
  if (conferir) conferir();
  QSaveFile arquivo(QString::fromStdString(pdfFile));
  if (!arquivo.open(QIODevice::WriteOnly))
    throw FiscalError(doc + ": não foi possível gravar " + pdfFile + ": " +
                      arquivo.errorString().toStdString());
  {
    QPdfWriter pdf(&arquivo);
    pdf.setResolution(resolucao);
    pdf.setCreator(QStringLiteral("Talvo"));
    pdf.setTitle(QString::fromLatin1(documento));
    pintar(pdf);
  }
  if (!arquivo.commit())
    throw FiscalError(doc + ": não foi possível gravar " + pdfFile + ": " +
                      arquivo.errorString().toStdString());
}

void imprimirDocumento(const char* documento, const std::string& printerName,
                       const std::function<void(QPagedPaintDevice&)>& pintar) {
  const std::string doc = documento;
  exigeAplicacaoGrafica(documento);
  QPrinterInfo info = printerName.empty()
                          ? QPrinterInfo::defaultPrinter()
                          : QPrinterInfo::printerInfo(QString::fromStdString(printerName));
  if (info.isNull())
    throw FiscalError(printerName.empty() ? doc + ": nenhuma impressora padrão configurada"
                                          : doc + ": impressora não encontrada: " + printerName);
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setFullPage(true);
  printer.setDocName(QString::fromLatin1(documento));
  pintar(printer);
}

void PintorDocumento::caixa(double x, double y, double w, double h) {
  p_.setPen(QPen(Qt::black, 0.2 * k_));
  p_.setBrush(Qt::NoBrush);
  p_.drawRect(r(x, y, w, h));
}

void PintorDocumento::texto(const QRectF& mm, const QString& s, double pt, bool negrito,
                            Qt::Alignment a) {
  const QRectF area = r(mm.x(), mm.y(), mm.width(), mm.height());
  QFont f = fonteDocumento(pt, negrito);
  QFontMetricsF fm(f, p_.device());
  while (fm.horizontalAdvance(s) > area.width() && f.pointSizeF() > 4.0) {
    f.setPointSizeF(f.pointSizeF() - 0.25);
    fm = QFontMetricsF(f, p_.device());
  }
  p_.setFont(f);
  p_.setPen(Qt::black);
  p_.drawText(area, a | Qt::TextSingleLine, fm.elidedText(s, Qt::ElideRight, area.width()));
}

void PintorDocumento::paragrafo(const QRectF& mm, const QString& s, double pt,
                                Qt::Alignment vertical) {
  const QRectF area = r(mm.x(), mm.y(), mm.width(), mm.height());
  QFont f = fonteDocumento(pt);
  const int flags = Qt::AlignLeft | vertical | Qt::TextWordWrap;
  while (f.pointSizeF() > 4.0 &&
         QFontMetricsF(f, p_.device()).boundingRect(area, flags, s).height() > area.height())
    f.setPointSizeF(f.pointSizeF() - 0.25);
  p_.setFont(f);
  p_.setPen(Qt::black);
  p_.drawText(area, flags, s);
}

SimboloZint::SimboloZint(const char* documento, int tipo, const QByteArray& dados,
                         const char* recusa, int correcaoQr)
    : s_(ZBarcode_Create()) {
  if (!s_)
    throw FiscalError(std::string(documento) + ": não foi possível criar o código de barras");
  s_->symbology = tipo;
  s_->show_hrt = 0;
  if (correcaoQr) s_->option_1 = correcaoQr;
  int rc = ZBarcode_Encode(s_, reinterpret_cast<const unsigned char*>(dados.constData()),
                           dados.size());
  if (rc < ZINT_ERROR) rc = ZBarcode_Buffer_Vector(s_, 0);
  if (rc >= ZINT_ERROR) {
    const std::string msg = std::string(documento) + ": " + recusa + ": " + s_->errtxt;
    ZBarcode_Delete(s_);
    throw FiscalError(msg);
  }
  for (zint_vector_rect* b = s_->vector->rectangles; b; b = b->next) {
    x0 = std::min<double>(x0, b->x);
    x1 = std::max<double>(x1, b->x + b->width);
    y0 = std::min<double>(y0, b->y);
    y1 = std::max<double>(y1, b->y + b->height);
  }
}

void SimboloZint::pintarBarras(PintorDocumento& pt, const QRectF& mm) const {
  if (x1 <= x0) return;
  const double escala = mm.width() / (x1 - x0);
  pt.p().setPen(Qt::NoPen);
  pt.p().setBrush(Qt::black);
  for (zint_vector_rect* b = retangulos(); b; b = b->next)
    pt.p().drawRect(pt.r(mm.x() + (b->x - x0) * escala, mm.y(), b->width * escala, mm.height()));
  pt.p().setBrush(Qt::NoBrush);
}

SimboloZint::~SimboloZint() { ZBarcode_Delete(s_); }

}  // namespace fiscal
