#pragma once
// Shared pieces of the print-dialog tests: a small client table, a report
// over it and a reader of XLSX parts.
#include <QProcess>
#include <QString>
#include <QXmlStreamReader>
#include <map>

#include "platform/db/DataSet.h"
#include "platform/db/DelphiDate.h"
#include "foundation/U_Relatorio_Default.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/testing/ScreenTest.h"

namespace printtest {

using ScreenTest = ui::testing::ScreenTest;

// Clients: code, name, credit limit, registration date, tax number (text of
// digits with a leading zero), last visit (date and time).
inline void PreencheClientes(db::MemTable& t, int linhas = 3) {
  t.Name = "Q_Clientes";
  t.AddFieldDef("CODIGO", db::FieldType::Integer);
  t.AddFieldDef("NOME", db::FieldType::String, 60);
  t.AddFieldDef("LIMITE", db::FieldType::Float);
  t.AddFieldDef("CADASTRO", db::FieldType::Date);
  t.AddFieldDef("CNPJ", db::FieldType::String, 14);
  t.AddFieldDef("VISITA", db::FieldType::DateTime);
  t.Open();
  for (int i = 1; i <= linhas; ++i) {
    t.Append();
    t.FieldByName("CODIGO").SetAsInteger(i);
    t.FieldByName("NOME").SetAsString("CLIENTE " + std::to_string(i) + " CARNES LTDA");
    t.FieldByName("LIMITE").SetAsFloat(1000.5 * i);
    t.FieldByName("CADASTRO").SetAsDateTime(db::EncodeDate(2026, 3, i));
    t.FieldByName("CNPJ").SetAsString("0123456700019" + std::to_string(i % 10));
    t.FieldByName("VISITA").SetAsDateTime(db::EncodeDate(2026, 4, i) + 0.5);
    t.Post();
  }
  t.FieldByName("CODIGO").SetDisplayLabel("Código");
  t.FieldByName("NOME").SetDisplayLabel("Razão social");
  t.FieldByName("LIMITE").SetDisplayLabel("Limite de crédito");
  t.FieldByName("LIMITE").DisplayFormat = "#,##0.00";
  t.First();
}

// A report over the "principal" source: one line per row, `porPagina` rows a page.
inline report::Modelo ModeloSimples(double alturaDetalhe = 5) {
  report::Modelo m;
  m.titulo = "Clientes";
  m.detalhe.altura = alturaDetalhe;
  report::Elemento e;
  e.tipo = report::TipoElemento::Campo;
  e.campo = "NOME";
  e.largura = 100;
  e.altura = 5;
  m.detalhe.elementos.push_back(e);
  return m;
}

// A grid as a listing sees it: a dataset and columns.
class GradeFalsa : public GradeListavel {
public:
  explicit GradeFalsa(db::DataSet* ds = nullptr) : ds_(ds) {}
  GradeFalsa& Coluna(std::string titulo, std::string campo, int largura = 100, bool visivel = true,
                     Qt::Alignment celula = Qt::AlignLeft, Qt::Alignment titulo_ = Qt::AlignLeft) {
    colunas.push_back({std::move(titulo), largura, celula, titulo_, std::move(campo), visivel});
    return *this;
  }
  db::DataSet* DataSetDaGrade() const override { return ds_; }
  std::vector<ColunaListagem> ColunasDaGrade() const override { return colunas; }
  std::vector<ColunaListagem> colunas;

private:
  db::DataSet* ds_;
};

// One part of an XLSX package, through the unzip tool.
inline QString ParteXlsx(const QString& xlsx, const QString& parte) {
  QProcess p;
  p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, parte});
  p.waitForFinished(30000);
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

}  // namespace printtest
