#pragma once
// TF_Listagem: a listing of what a data grid shows — a column caption and a
// field per visible column, in column order, with the column's width and
// alignments. Portrait when the columns fit, landscape when they do not;
// columns that do not fit a landscape page either continue on a second line
// of each record, never left out.
#include "foundation/U_Relatorio_Default.h"

namespace ui {
class DBGrid;
class GridView;
}

class TF_Listagem : public TF_Relatorio_Default {
public:
  explicit TF_Listagem(ui::Component* owner, std::string_view name = "F_Listagem")
      : TF_Relatorio_Default(owner, name) {}

  // Caption alignment from the column's title, cell alignment from the
  // column. Without a grid or a dataset nothing is built.
  void CriaRelatorio(const GradeListavel* Grid);
  void CriaRelatorio(const ui::DBGrid* Grid);

  // The listing as built: lines per record above 1 when columns wrapped.
  int LinhasPorRegistro() const { return linhasPorRegistro_; }

private:
  int linhasPorRegistro_ = 1;
};

namespace listagem {

// The alignment rule of a listing column: caption and cells.
struct Alinhamentos {
  report::Alinhamento titulo;
  report::Alinhamento celula;
};
using RegraAlinhamento = std::function<Alinhamentos(const ColunaListagem&, const db::Field*)>;

// Builds the listing's design and data from the grid's visible columns into
// the report; false when the grid has no dataset. Returns the lines per record.
bool Monta(TF_Relatorio_Default& r, const GradeListavel* grade, const RegraAlinhamento& regra,
           int* linhasPorRegistro);

report::Alinhamento DeQt(Qt::Alignment a);

}  // namespace listagem
