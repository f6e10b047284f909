#pragma once
// What the printed documents (DANFE, DACTE, DAMDFE) share: their font, the painter in
// millimetres, the zint symbols and the way a document reaches a PDF or a printer.
// Internal to platform/fiscal.
#include <QByteArray>
#include <QFont>
#include <QLocale>
#include <QRectF>
#include <QString>

#include <functional>
#include <string>

#include <zint.h>

class QPainter;
class QPagedPaintDevice;

namespace fiscal {

QFont fonteDocumento(double pt, bool negrito = false);

// Formats of the printed documents.
const QLocale& localeBrasil();
// A decimal of the XML ("1234.5") as "1.234,50"; empty stays empty.
QString valorBrasil(const QString& v, int casas = 2);
// `digits` laid into `mask` ('#' takes a digit); digits left over go at the end.
QString mascara(const QString& digits, const QString& mask);
// CNPJ (14 digits) or CPF (11) with its punctuation; anything else as it stands.
QString cnpjCpf(const QString& d);
// The access key in groups of four.
QString chaveFormatada(const QString& k);

// Painting needs a QGuiApplication (fonts); `documento` ("DANFE") heads the refusal.
void exigeAplicacaoGrafica(const char* documento);

// An A4 portrait page without margins, measured in mm, and the painter begun on it.
void iniciarPaginaA4(const char* documento, QPagedPaintDevice& device, QPainter& painter);

// Paints into a PDF at `resolucao` dpi through a QSaveFile, so a failure leaves the
// previous file as it was. `conferir` runs before the file is touched.
void gravarPdfDocumento(const char* documento, const std::string& pdfFile, int resolucao,
                        const std::function<void(QPagedPaintDevice&)>& pintar,
                        const std::function<void()>& conferir = {});

// Paints on the named printer (empty: the default one).
void imprimirDocumento(const char* documento, const std::string& printerName,
                       const std::function<void(QPagedPaintDevice&)>& pintar);

// Draws in millimetres on a device of `unidadesPorMm` units per mm.
class PintorDocumento {
 public:
  PintorDocumento(QPainter& p, double unidadesPorMm) : p_(p), k_(unidadesPorMm) {}

  QRectF r(double x, double y, double w, double h) const {
    return QRectF(x * k_, y * k_, w * k_, h * k_);
  }
  void caixa(double x, double y, double w, double h);
  // Text in a box; the font shrinks (down to 4 pt) before the text is elided.
  void texto(const QRectF& mm, const QString& s, double pt, bool negrito,
             Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter);
  // Wrapped text filling a box; the font shrinks (down to 4 pt) until it fits.
  void paragrafo(const QRectF& mm, const QString& s, double pt, Qt::Alignment vertical);

  QPainter& p() { return p_; }
  double k() const { return k_; }

 protected:
  QPainter& p_;
  double k_;
};

// A zint symbol as rectangles in zint's units, with their bounds.
class SimboloZint {
 public:
  // `recusa` opens the message when zint refuses the data; `correcaoQr` (0: zint's) is
  // the error correction level of a QR code.
  SimboloZint(const char* documento, int tipo, const QByteArray& dados, const char* recusa,
              int correcaoQr = 0);
  ~SimboloZint();
  SimboloZint(const SimboloZint&) = delete;
  SimboloZint& operator=(const SimboloZint&) = delete;

  zint_vector_rect* retangulos() const { return s_->vector->rectangles; }
  // A linear code's bars stretched over the whole of `mm`.
  void pintarBarras(PintorDocumento& pt, const QRectF& mm) const;
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;

 private:
  zint_symbol* s_;
};

}  // namespace fiscal
