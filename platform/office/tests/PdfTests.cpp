// Merging PDFs: the pages of every input in list order, and a failure that
// names the file and leaves no half-written output.
#define POINTERHOLDER_TRANSITION 4
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "platform/office/Pdf.h"

namespace office {
namespace {

class Pdf : public ::testing::Test {
protected:
  void SetUp() override {
    if (!QCoreApplication::instance()) {
      static int argc = 1;
      static char nome[] = "talvo_office_tests";
      static char* argv[] = {nome, nullptr};
      new QGuiApplication(argc, argv);
    }
  }

  std::string Gera(const char* nome, int paginas, QPageSize::PageSizeId tamanho) {
    const QString caminho = dir_.filePath(QString::fromLatin1(nome));
    QPdfWriter w(caminho);
    w.setPageSize(QPageSize(tamanho));
    QPainter p(&w);
    for (int i = 0; i < paginas; ++i) {
      if (i) w.newPage();
      p.drawText(100, 100, QStringLiteral("%1 pagina %2").arg(QString::fromLatin1(nome)).arg(i + 1));
    }
    p.end();
    return caminho.toStdString();
  }

  // Widths of the pages' media boxes, in points, in page order.
  static std::vector<int> Larguras(const std::string& caminho) {
    QPDF q;
    q.processFile(caminho.c_str());
    std::vector<int> r;
    for (auto& p : QPDFPageDocumentHelper(q).getAllPages())
      r.push_back(static_cast<int>(p.getMediaBox().getArrayItem(2).getNumericValue() + 0.5));
    return r;
  }

  std::string Caminho(const char* nome) { return dir_.filePath(QString::fromLatin1(nome)).toStdString(); }

  QTemporaryDir dir_;
};

TEST_F(Pdf, MergeGivesTheSumOfPagesInListOrder) {
  const std::string a4 = Gera("a4.pdf", 2, QPageSize::A4);
  const std::string a5 = Gera("a5.pdf", 3, QPageSize::A5);
  const std::string saida = Caminho("junto.pdf");
  JuntaPdfs({a5, a4}, saida);
  EXPECT_EQ(QtePaginasPdf(saida), 5);
  EXPECT_EQ(Larguras(saida), (std::vector<int>{420, 420, 420, 595, 595}));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(saida + ".parcial")));

  // The output may be one of the inputs.
  JuntaPdfs({a4, a4}, a4);
  EXPECT_EQ(QtePaginasPdf(a4), 4);
}

TEST_F(Pdf, AnEmptyListGivesADocumentWithoutPages) {
  const std::string saida = Caminho("vazio.pdf");
  JuntaPdfs({}, saida);
  EXPECT_EQ(QtePaginasPdf(saida), 0);
}

TEST_F(Pdf, AFailedMergeNamesTheFileAndLeavesTheOutputAsItWas) {
  const std::string bom = Gera("bom.pdf", 1, QPageSize::A4);
  const std::string texto = Caminho("nota.pdf");
  {
    QFile f(QString::fromStdString(texto));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto nao e um PDF");
  }
  const std::string saida = Gera("saida.pdf", 2, QPageSize::A4);
  const struct {
    std::string entrada;
    std::string trecho;
  } casos[] = {
      {Caminho("nao-existe.pdf"), "Não foi possível ler o arquivo PDF " + Caminho("nao-existe.pdf") + ": "},
      {texto, "Não foi possível ler o arquivo PDF " + texto + ": "},
  };
  for (const auto& c : casos) {
    try {
      JuntaPdfs({bom, c.entrada}, saida);
      ADD_FAILURE() << "merged " << c.entrada;
    } catch (const ErroArquivo& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.trecho, 0), 0u) << e.what();
      EXPECT_GT(std::string(e.what()).size(), c.trecho.size());  // the library's reason follows
    }
    EXPECT_EQ(QtePaginasPdf(saida), 2);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(saida + ".parcial")));
  }
  try {
    JuntaPdfs({bom}, Caminho("pasta-que-nao-existe/saida.pdf"));
    ADD_FAILURE() << "wrote into a missing folder";
  } catch (const ErroArquivo& e) {
    EXPECT_NE(std::string(e.what()).find("Não foi possível gravar o arquivo PDF"), std::string::npos);
  }
}

}  // namespace
}  // namespace office
