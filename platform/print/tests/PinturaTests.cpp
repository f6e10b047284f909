// PDF and painted output: page count and size from the job's geometry; the
// text itself is checked through the captured pages, not pixels.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/print/ImpressoraMatricial.h"
#include "platform/print/Pintura.h"
#include "platform/print/tests/Exemplo.h"
#include "platform/print/tests/QtApp.h"

namespace print {
namespace {

class Pintura : public ::testing::Test {
protected:
  void SetUp() override { print_tests::GaranteApp(); }

  static Trabalho Exemplo() {
    Captura cap;
    ImpressoraMatricial rd;
    print_tests::PreparaExemplo(rd);
    rd.Abrir();
    print_tests::ImprimeExemplo(rd);
    rd.Fechar();
    return cap.Trabalhos().at(0);
  }

  static QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
  }

  // Page objects and their media boxes, read from the PDF's own structure.
  static int QtePaginasPdf(const QByteArray& pdf) {
    return static_cast<int>(
        QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
  }

  QTemporaryDir dir_;
};

TEST_F(Pintura, PdfHasAPagePerFormSizedByLinesAndPitch) {
  const Trabalho t = Exemplo();
  const QString arquivo = dir_.filePath(QStringLiteral("nota.pdf"));
  ASSERT_TRUE(GravaPdf(t, arquivo.toStdString()));
  const QByteArray pdf = Le(arquivo);
  EXPECT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_EQ(QtePaginasPdf(pdf), 2);
  // 66 lines at 6 lpi = 11 in; 136 columns at 12 cpi = 11.33 in.
  const QSizeF pol = TamanhoPagina(t);
  EXPECT_DOUBLE_EQ(pol.height(), 11.0);
  EXPECT_NEAR(pol.width(), 136.0 / 12.0, 1e-9);

  const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
  if (!pdfinfo.isEmpty()) {
    QProcess p;
    p.start(pdfinfo, {arquivo});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("816 x 792 pts"))) << info.toStdString();
  }
}

TEST_F(Pintura, TextPastTheDeclaredColumnsWidensThePage) {
  Captura cap;
  ImpressoraMatricial rd;
  rd.TamanhoQteLinhas = 68;
  rd.TamanhoQteColunas = 80;
  rd.TamanhoQteLPP = TamanhoLPP::Oito;
  rd.FonteTamanhoPadrao = FonteTamanho::S17cpp;
  rd.Abrir();
  rd.Imp(1, 130, "12345678");  // ends at column 137
  rd.Fechar();
  const QSizeF pol = TamanhoPagina(cap.Trabalhos().at(0));
  EXPECT_NEAR(pol.width(), 137.0 * 7.0 / 120.0, 1e-9);
  EXPECT_DOUBLE_EQ(pol.height(), 68.0 / 8.0);
}

TEST_F(Pintura, SystemPrinterPathPrintsEveryPage) {
  const Trabalho t = Exemplo();
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setOutputFormat(QPrinter::PdfFormat);  // stands in for a spooled printer
  const QString arquivo = dir_.filePath(QStringLiteral("impressora.pdf"));
  impressora.setOutputFileName(arquivo);
  ASSERT_TRUE(ImprimeEm(impressora, t));
  EXPECT_EQ(QtePaginasPdf(Le(arquivo)), 2);
}

TEST_F(Pintura, CancelledPdfLeavesNoFile) {
  const Trabalho t = Exemplo();
  const QString arquivo = dir_.filePath(QStringLiteral("parcial.pdf"));
  EXPECT_FALSE(GravaPdf(t, arquivo.toStdString(), [](int, int) { return false; }));
  EXPECT_FALSE(QFile::exists(arquivo));
  EXPECT_THROW(GravaPdf(t, dir_.filePath(QStringLiteral("no/dir/x.pdf")).toStdString()),
               ErroImpressao);
}

TEST_F(Pintura, PageImageInksWhereTextIs) {
  const Trabalho t = Exemplo();
  const QImage img = ImagemDaPagina(t, 0, 100);
  EXPECT_EQ(img.height(), 1100);
  auto tinta = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (qGray(img.pixel(x, y)) < 128) return true;
    return false;
  };
  // Line 5 ("VENDA..." from column 3) is inked; line 3 is not.
  EXPECT_TRUE(tinta(17, 4 * 100 / 6, 180, 5 * 100 / 6));
  EXPECT_FALSE(tinta(0, 2 * 100 / 6, img.width(), 3 * 100 / 6));
  if (const char* saida = std::getenv("TALVO_REVIEW_DIR"))
    img.save(QString::fromUtf8(saida) + QStringLiteral("/pagina_matricial.png"));
}

TEST_F(Pintura, EachLineIsPaintedBelowTheHeightsOfTheLinesAboveIt) {
  // Lines 3 to 5 at 8 lpi: line 7 starts 3/6 + 3/8 inch down, not 6/6.
  Captura cap;
  ImpressoraMatricial rd;
  rd.TamanhoQteLinhas = 12;
  rd.TamanhoQteColunas = 20;
  rd.Abrir();
  rd.MudaLPP(3, TamanhoLPP::Oito);
  rd.MudaLPP(6, TamanhoLPP::Seis);
  rd.Imp(7, 1, "MMMMMMMMMM");
  rd.Fechar();
  const Trabalho& t = cap.Trabalhos().at(0);
  EXPECT_DOUBLE_EQ(TamanhoPagina(t).height(), 2.0);  // the form keeps its length
  const QImage img = ImagemDaPagina(t, 0, 240);
  int primeira = -1, ultima = -1;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        if (primeira < 0) primeira = y;
        ultima = y;
        break;
      }
  const double topo = (3.0 / 6 + 3.0 / 8) * 240;  // 210 px
  EXPECT_GE(primeira, topo) << primeira;
  EXPECT_LE(ultima, topo + 240.0 / 6) << ultima;
}

}  // namespace
}  // namespace print
