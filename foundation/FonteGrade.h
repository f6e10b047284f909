#pragma once
// Grids and grid views as what the listings and spreadsheet exports read:
// the visible columns of a grid for a listing, and the rows a view holds
// (after its filter, in its order) as a row source.
#include <string>
#include <vector>

#include "foundation/U_Relatorio_Default.h"
#include "platform/report/FonteDeLinhas.h"
#include "platform/ui/Grid.h"

// The columns and dataset of a grid or view, for TF_Listagem/TF_Listagem5.
class GradeDoKit : public GradeListavel {
public:
  explicit GradeDoKit(const ui::ListingSource& grade) : grade_(grade) {}
  db::DataSet* DataSetDaGrade() const override { return grade_.ListingDataSet(); }
  std::vector<ColunaListagem> ColunasDaGrade() const override;

private:
  const ui::ListingSource& grade_;
};

// The rows a view holds, one column per visible column: numbers and dates as
// values of their field's kind, every other column as the text its cells
// show. Reading does not move the dataset's cursor.
class FonteGrade : public report::FonteDeLinhas {
public:
  explicit FonteGrade(const ui::GridView& grade);

  const std::vector<report::CampoFonte>& Campos() const override { return campos_; }
  void Reinicia() override { linha_ = -1; }
  bool Proxima() override;
  db::Value Valor(size_t indice) const override;

private:
  const ui::GridView& grade_;
  std::vector<ui::GridColumn*> colunas_;
  std::vector<report::CampoFonte> campos_;
  int linha_ = -1;
};

// The grid's rows to the spreadsheet file the user chooses (the save dialog,
// the question about replacing a file and the messages of the grid export).
void ExportaGridExcel(const ui::GridView& grade);
