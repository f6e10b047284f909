#include "foundation/FonteGrade.h"

#include "foundation/U_TALVO_Arquivos.h"

std::vector<ColunaListagem> GradeDoKit::ColunasDaGrade() const {
  std::vector<ColunaListagem> r;
  for (const ui::ListingColumn& c : grade_.ListingColumns())
    r.push_back({c.Caption, c.Width, c.Alignment, c.TitleAlignment, c.FieldName, c.Visible});
  return r;
}

namespace {

report::TipoCampo TipoDaColuna(const ui::GridColumn& c) {
  const db::Field* f = c.Field();
  if (!f || c.OnGetDisplayText || c.Kind() == ui::ColumnKind::CheckBox) return report::TipoCampo::Texto;
  switch (f->DataType()) {
    case db::FieldType::Integer: return report::TipoCampo::Inteiro;
    case db::FieldType::Float: return report::TipoCampo::Numero;
    case db::FieldType::Date: return report::TipoCampo::Data;
    case db::FieldType::DateTime: return report::TipoCampo::DataHora;
    case db::FieldType::Blob: return report::TipoCampo::Imagem;
    default: return report::TipoCampo::Texto;
  }
}

}  // namespace

FonteGrade::FonteGrade(const ui::GridView& grade) : grade_(grade) {
  for (ui::GridColumn* c : grade.Columns()) {
    if (!c->Visible()) continue;
    colunas_.push_back(c);
    campos_.emplace_back(c->FieldName().empty() ? c->Name() : c->FieldName(), TipoDaColuna(*c), c->Caption());
  }
}

bool FonteGrade::Proxima() {
  if (linha_ < grade_.ViewRecordCount()) ++linha_;
  return linha_ < grade_.ViewRecordCount();
}

db::Value FonteGrade::Valor(size_t indice) const {
  const ui::GridColumn& c = *colunas_.at(indice);
  const ui::GridRecord r = grade_.ViewRecord(linha_);
  if (campos_[indice].tipo != report::TipoCampo::Texto) return c.Field() ? r.Value(*c.Field()) : db::Value();
  const std::string texto = c.CellText(r);
  return texto.empty() ? db::Value() : db::Value(texto);
}

void ExportaGridExcel(const ui::GridView& grade) {
  FonteGrade fonte(grade);
  ExportaGridExcel(static_cast<report::FonteDeLinhas&>(fonte));
}
