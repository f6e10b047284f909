#include "foundation/U_Listagem5.h"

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
