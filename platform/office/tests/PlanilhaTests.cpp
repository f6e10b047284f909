// Spreadsheet export read back from the XLSX package: sheet name, header row
// of display names, numbers as numbers, dates as date cells, texts as texts.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>

#include "platform/db/DelphiDate.h"
#include "platform/office/Pdf.h"
#include "platform/office/Planilha.h"

namespace office {
namespace {

// One part of the package, through the unzip tool.
QString Parte(const QString& xlsx, const QString& parte) {
  QProcess p;
  p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, parte});
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << parte.toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

struct Celula {
  QString tipo, estilo, valor;
};

// Cells of a sheet by reference ("A1"); shared strings resolved into valor.
std::map<QString, Celula> Celulas(const QString& folha, const QStringList& compartilhadas) {
  std::map<QString, Celula> r;
  QXmlStreamReader x(folha);
  QString ref;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement() && x.name() == QLatin1String("c")) {
      ref = x.attributes().value(QLatin1String("r")).toString();
      r[ref] = {x.attributes().value(QLatin1String("t")).toString(),
                x.attributes().value(QLatin1String("s")).toString(), {}};
    } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
      Celula& c = r[ref];
      c.valor = x.readElementText();
      if (c.tipo == QLatin1String("s")) c.valor = compartilhadas.at(c.valor.toInt());
    }
  }
  return r;
}

QStringList Compartilhadas(const QString& xml) {
  QStringList r;
  QXmlStreamReader x(xml);
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement() && x.name() == QLatin1String("t")) r << x.readElementText();
  }
  return r;
}

// The number format code of each cell style index.
std::vector<QString> FormatosDosEstilos(const QString& xml) {
  std::map<int, QString> codigos = {{0, QStringLiteral("General")}};
  std::vector<QString> r;
  QXmlStreamReader x(xml);
  bool emXfs = false;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
      codigos[x.attributes().value(QLatin1String("numFmtId")).toInt()] =
          x.attributes().value(QLatin1String("formatCode")).toString();
    if (x.name() == QLatin1String("cellXfs")) emXfs = x.isStartElement();
    if (emXfs && x.isStartElement() && x.name() == QLatin1String("xf"))
      r.push_back(codigos[x.attributes().value(QLatin1String("numFmtId")).toInt()]);
  }
  return r;
}

class Planilha : public ::testing::Test {
protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
      GTEST_SKIP() << "unzip is not installed (scripts/install-deps)";
  }
  QTemporaryDir dir_;
};

TEST_F(Planilha, TableToXlsxKeepsDisplayNamesAndKinds) {
  using report::TipoCampo;
  report::TabelaMemoria t({{"CODIGO", TipoCampo::Inteiro, "Código"},
                           {"NOME", TipoCampo::Texto, "Razão Social"},
                           {"EMISSAO", TipoCampo::Data, "Emissão"},
                           {"ALTERADO", TipoCampo::DataHora, "Alterado em"},
                           {"VALOR", TipoCampo::Numero},
                           {"CEP", TipoCampo::Texto, "CEP"}});
  const double emissao = db::EncodeDate(2026, 3, 15);
  const double alterado = db::EncodeDateTime({2026, 3, 16, 9, 45, 0, 0});
  t.Adiciona({int64_t{17}, "AÇOUGUE SÃO JOSÉ & FILHOS <LTDA>", emissao, alterado, 1234.56, "01310100"});
  t.Adiciona({int64_t{18}, db::Value(), db::Value(), db::Value(), db::Value(), "0"});
  const QString arquivo = dir_.filePath(QStringLiteral("grid.xlsx"));
  ExportaPlanilha(t, arquivo.toStdString());

  const QString livro = Parte(arquivo, QStringLiteral("xl/workbook.xml"));
  EXPECT_TRUE(livro.contains(QString::fromUtf8("<sheet name=\"Relatório\""))) << livro.toStdString();
  const auto c = Celulas(Parte(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")),
                         Compartilhadas(Parte(arquivo, QStringLiteral("xl/sharedStrings.xml"))));
  const auto formatos = FormatosDosEstilos(Parte(arquivo, QStringLiteral("xl/styles.xml")));
  auto formato = [&](const QString& ref) { return formatos.at(static_cast<size_t>(c.at(ref).estilo.toInt())); };

  const QStringList cabecalho = {QString::fromUtf8("Código"), QString::fromUtf8("Razão Social"),
                                 QString::fromUtf8("Emissão"), QStringLiteral("Alterado em"),
                                 QStringLiteral("VALOR"), QStringLiteral("CEP")};
  for (int i = 0; i < cabecalho.size(); ++i) {
    const QString ref = QChar('A' + i) + QStringLiteral("1");
    EXPECT_EQ(c.at(ref).tipo, QStringLiteral("s"));
    EXPECT_EQ(c.at(ref).valor, cabecalho[i]);
  }
  EXPECT_EQ(c.at(QStringLiteral("A2")).tipo, QString());  // a number
  EXPECT_EQ(c.at(QStringLiteral("A2")).valor, QStringLiteral("17"));
  EXPECT_EQ(c.at(QStringLiteral("B2")).valor, QString::fromUtf8("AÇOUGUE SÃO JOSÉ & FILHOS <LTDA>"));
  EXPECT_EQ(c.at(QStringLiteral("C2")).tipo, QString());
  EXPECT_EQ(c.at(QStringLiteral("C2")).valor.toDouble(), emissao);  // 46096 = 15/03/2026
  EXPECT_EQ(formato(QStringLiteral("C2")), QStringLiteral("dd/mm/yyyy"));
  EXPECT_NEAR(c.at(QStringLiteral("D2")).valor.toDouble(), alterado, 1e-9);
  EXPECT_EQ(formato(QStringLiteral("D2")), QStringLiteral("dd/mm/yyyy hh:mm:ss"));
  EXPECT_EQ(c.at(QStringLiteral("E2")).valor, QStringLiteral("1234.56"));
  EXPECT_EQ(c.at(QStringLiteral("F2")).tipo, QStringLiteral("s"));  // digits in a text column stay text
  EXPECT_EQ(c.at(QStringLiteral("F2")).valor, QStringLiteral("01310100"));
  // Nulls leave their cells empty.
  EXPECT_EQ(c.count(QStringLiteral("B3")), 0u);
  EXPECT_EQ(c.count(QStringLiteral("C3")), 0u);
  EXPECT_EQ(c.at(QStringLiteral("F3")).valor, QStringLiteral("0"));
}

TEST_F(Planilha, AFileThatCannotBeWrittenIsReportedNotLeftHalfDone) {
  report::TabelaMemoria t({{"A", report::TipoCampo::Texto}});
  t.Adiciona({"x"});
  const std::string caminho = dir_.filePath(QStringLiteral("nao/existe/grid.xlsx")).toStdString();
  try {
    ExportaPlanilha(t, caminho);
    ADD_FAILURE() << "wrote into a missing folder";
  } catch (const ErroArquivo& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Não foi possível gravar a planilha " + caminho + ": ", 0), 0u) << e.what();
  }
  const std::string nomeRuim = dir_.filePath(QStringLiteral("ruim.xlsx")).toStdString();
  EXPECT_THROW(ExportaPlanilha(t, nomeRuim, "Relatório [1]"), ErroArquivo);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(nomeRuim)));
}

}  // namespace
}  // namespace office
