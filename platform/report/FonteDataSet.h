#pragma once
// A dataset as a row source, so reports, listings and spreadsheet exports
// read the records a screen holds. Reading walks the dataset's cursor (the
// fields' display texts and events need a current record) with the bound
// controls switched off, and puts the cursor back on the record it stood on
// when the walk ends.
#include <string>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/report/FonteDeLinhas.h"

namespace report {

class FonteDataSet : public FonteDeLinhas {
public:
  enum class Modo {
    // Numbers, integers, dates and date-times as values of their kind (a
    // spreadsheet gets numbers and date cells); texts, flags and memos as
    // the field's display text; pictures as their bytes.
    Valores,
    // Every field as the text a grid shows for it (display format, edit
    // mask, OnGetText), pictures as their bytes: what a listing prints.
    TextosExibidos,
  };

  // `campos`: the fields to give, in this order; empty gives every field of
  // the dataset. A name the dataset lacks gives a column without values.
  // The dataset must outlive the source and be open when it is read.
  explicit FonteDataSet(db::DataSet& ds, Modo modo = Modo::Valores, std::vector<std::string> campos = {});
  ~FonteDataSet() override;
  FonteDataSet(const FonteDataSet&) = delete;
  FonteDataSet& operator=(const FonteDataSet&) = delete;

  const std::vector<CampoFonte>& Campos() const override;
  void Reinicia() override;
  bool Proxima() override;
  db::Value Valor(size_t indice) const override;

private:
  void Monta() const;
  void Restaura();

  db::DataSet& ds_;
  Modo modo_;
  std::vector<std::string> nomes_;
  mutable std::vector<CampoFonte> campos_;
  mutable std::vector<db::Field*> fields_;
  mutable bool montado_ = false;
  bool andando_ = false;   // the cursor is being walked; controls are off
  bool primeira_ = false;  // the next Proxima stays on the first record
  bool temLinha_ = false;
  db::Bookmark origem_;
};

}  // namespace report
