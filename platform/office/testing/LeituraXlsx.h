#pragma once
// Reads an XLSX package back for tests: one part through the unzip tool, the
// cells of the first sheet with shared strings resolved, and the number
// format of each cell style.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace office::testing {

// One part of an XLSX package, through the unzip tool.
inline QString ParteXlsx(const QString& xlsx, const QString& parte) {
  QProcess p;
  p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, parte});
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << parte.toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

struct Celula {
  QString tipo, estilo, valor;
};

// Cells of a sheet by reference ("A1"), shared strings resolved.
inline std::map<QString, Celula> CelulasXlsx(const QString& xlsx) {
  QStringList compartilhadas;
  {
    QXmlStreamReader x(ParteXlsx(xlsx, QStringLiteral("xl/sharedStrings.xml")));
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.name() == QLatin1String("t")) compartilhadas << x.readElementText();
    }
  }
  std::map<QString, Celula> r;
  QXmlStreamReader x(ParteXlsx(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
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
      if (c.tipo == QLatin1String("s")) c.valor = compartilhadas.value(c.valor.toInt());
    }
  }
  return r;
}

// The number format code of each cell style index of the package.
inline std::vector<QString> FormatosXlsx(const QString& xlsx) {
  std::map<int, QString> codigos = {{0, QStringLiteral("General")}};
  std::vector<QString> r;
  QXmlStreamReader x(ParteXlsx(xlsx, QStringLiteral("xl/styles.xml")));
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

}  // namespace office::testing
