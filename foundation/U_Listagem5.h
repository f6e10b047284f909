#pragma once
// TF_Listagem5: the listing of the 5 family, for the data grid and for the
// table and banded views. Captions and cells are right-aligned for numeric
// fields and left-aligned otherwise; for the views, text and date-time
// fields count as numeric too, as those listings always printed them.
#include "foundation/U_Listagem.h"
#include "foundation/U_Relatorio_Default5.h"

namespace ui {
class GridTableView;
class GridBandedTableView;
}

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
  explicit TF_Listagem5(ui::Component* owner, std::string_view name = "F_Listagem5")
      : TF_Relatorio_Default5(owner, name) {}

  enum class TipoGrade { GradeDados, VisaoTabela, VisaoBandas };

  // Without a grid or a dataset nothing is built. Only the visible columns
  // are listed.
  void CriaRelatorio(const GradeListavel* grade, TipoGrade tipo = TipoGrade::GradeDados);
  void CriaRelatorio(const ui::DBGrid* Grid);
  void CriaRelatorio(const ui::GridTableView* cxGridTV);
  void CriaRelatorio(const ui::GridBandedTableView* cxGridBDTV);

  int LinhasPorRegistro() const { return linhasPorRegistro_; }

private:
  int linhasPorRegistro_ = 1;
};

// What the browse screens do for their print button: a listing of the grid
// titled "Listagem " + the screen's caption, in the preview; nothing without
// a grid.
void ExibeListagem5(const GradeListavel* grade, TF_Listagem5::TipoGrade tipo,
                    const std::string& tituloTela);
void ExibeListagem(const GradeListavel* grade, const std::string& tituloTela);
// The same for a grid of the grid kit: the data grid and the views as
// TF_Listagem5 treats them (none: nothing).
void ExibeListagem5(const ui::GridView* grade, const std::string& tituloTela);
// The same with the listing's whole title given (the browse screens' print).
void ExibeListagemTitulada(const ui::GridView* grade, const std::string& titulo);
