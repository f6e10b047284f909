#include "foundation/U_Listagem.h"

#include "foundation/FonteGrade.h"
#include "platform/report/Listagem.h"

namespace listagem {

report::Alinhamento DeQt(Qt::Alignment a) {
  if (a & Qt::AlignRight) return report::Alinhamento::Direita;
  if (a & Qt::AlignHCenter) return report::Alinhamento::Centro;
  return report::Alinhamento::Esquerda;
}

bool Monta(TF_Relatorio_Default& r, const GradeListavel* grade, const RegraAlinhamento& regra,
           int* linhasPorRegistro) {
  if (!grade) return false;
  db::DataSet* ds = grade->DataSetDaGrade();
  if (!ds) return false;

  std::vector<report::ColunaGrid> colunas;
  std::vector<report::Alinhamento> titulos;
  std::vector<std::string> campos;
  for (const ColunaListagem& c : grade->ColunasDaGrade()) {
    if (!c.Visivel) continue;
    const Alinhamentos al = regra(c, ds->FindField(c.Campo));
    colunas.push_back({c.Titulo, c.Largura, al.celula, c.Campo});
    titulos.push_back(al.titulo);
    campos.push_back(c.Campo);
  }
  report::Listagem l = report::MontaListagem(r.QRLabel1.Caption, colunas);
  // The column captions come first in the header band, one per column.
  for (size_t i = 0; i < titulos.size() && i < l.modelo.cabecalhoColunas.elementos.size(); ++i)
    l.modelo.cabecalhoColunas.elementos[i].alinhamento = titulos[i];
  r.Relatorio.modelo = l.modelo;
  r.DataSet = ds;
  r.CamposDados = campos;
  if (linhasPorRegistro) *linhasPorRegistro = l.linhasPorRegistro;
  return true;
}

}  // namespace listagem

void TF_Listagem::CriaRelatorio(const GradeListavel* Grid) {
  listagem::Monta(
      *this, Grid,
      [](const ColunaListagem& c, const db::Field*) {
        return listagem::Alinhamentos{listagem::DeQt(c.AlinhamentoTitulo), listagem::DeQt(c.Alinhamento)};
      },
      &linhasPorRegistro_);
}

void TF_Listagem::CriaRelatorio(const ui::DBGrid* Grid) {
  if (!Grid) return;
  const GradeDoKit grade(*Grid);
  CriaRelatorio(&grade);
}
