#include "foundation/U_Listagem5.h"

#include "foundation/FonteGrade.h"

namespace {

bool Numerico(const db::Field* f, TF_Listagem5::TipoGrade tipo) {
  if (!f) return false;
  switch (f->DataType()) {
    case db::FieldType::Integer:
    case db::FieldType::Float: return true;
    case db::FieldType::String:
    case db::FieldType::Date:
    case db::FieldType::DateTime: return tipo != TF_Listagem5::TipoGrade::GradeDados;
    default: return false;
  }
}

}  // namespace

void TF_Listagem5::CriaRelatorio(const GradeListavel* grade, TipoGrade tipo) {
  listagem::Monta(
      *this, grade,
      [tipo](const ColunaListagem&, const db::Field* f) {
        const auto a = Numerico(f, tipo) ? report::Alinhamento::Direita : report::Alinhamento::Esquerda;
        return listagem::Alinhamentos{a, a};
      },
      &linhasPorRegistro_);
}

void ExibeListagem5(const GradeListavel* grade, TF_Listagem5::TipoGrade tipo,
                    const std::string& tituloTela) {
  TF_Listagem5 listagem(nullptr);
  listagem.CriaRelatorio(grade, tipo);
  listagem.QRLabel1.Caption = "Listagem " + tituloTela;
  listagem.Preview();
}

void ExibeListagem(const GradeListavel* grade, const std::string& tituloTela) {
  TF_Listagem listagem(nullptr);
  listagem.CriaRelatorio(grade);
  listagem.QRLabel1.Caption = "Listagem " + tituloTela;
  listagem.Preview();
}

namespace {

TF_Listagem5::TipoGrade TipoDe(const ui::GridView& g) {
  if (dynamic_cast<const ui::GridBandedTableView*>(&g)) return TF_Listagem5::TipoGrade::VisaoBandas;
  if (dynamic_cast<const ui::GridTableView*>(&g)) return TF_Listagem5::TipoGrade::VisaoTabela;
  return TF_Listagem5::TipoGrade::GradeDados;
}

}  // namespace

void TF_Listagem5::CriaRelatorio(const ui::DBGrid* Grid) {
  if (!Grid) return;
  const GradeDoKit grade(*Grid);
  CriaRelatorio(&grade, TipoGrade::GradeDados);
}

void TF_Listagem5::CriaRelatorio(const ui::GridTableView* cxGridTV) {
  if (!cxGridTV) return;
  const GradeDoKit grade(*cxGridTV);
  CriaRelatorio(&grade, TipoGrade::VisaoTabela);
}

void TF_Listagem5::CriaRelatorio(const ui::GridBandedTableView* cxGridBDTV) {
  if (!cxGridBDTV) return;
  const GradeDoKit grade(*cxGridBDTV);
  CriaRelatorio(&grade, TipoGrade::VisaoBandas);
}

void ExibeListagem5(const ui::GridView* grade, const std::string& tituloTela) {
  ExibeListagemTitulada(grade, "Listagem " + tituloTela);
}

void ExibeListagemTitulada(const ui::GridView* grade, const std::string& titulo) {
  if (!grade) return;
  const GradeDoKit g(*grade);
  TF_Listagem5 listagem(nullptr);
  listagem.CriaRelatorio(&g, TipoDe(*grade));
  listagem.QRLabel1.Caption = titulo;
  listagem.Preview();
}
