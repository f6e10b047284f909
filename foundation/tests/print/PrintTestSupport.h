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
#include "platform/office/testing/LeituraXlsx.h"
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

using office::testing::Celula;
using office::testing::CelulasXlsx;
using office::testing::FormatosXlsx;
using office::testing::ParteXlsx;

}  // namespace printtest
