#pragma once
// Where a report (or a spreadsheet export) reads its rows: column names with
// their display names and kinds, then one row at a time. Datasets and grids
// are adapted to this interface; TabelaMemoria holds rows built in code.
#include <string>
#include <vector>

#include "platform/db/Value.h"

namespace report {

// What a column holds. Dates are db::Value floats in the Delphi convention,
// so the kind, not the value, tells a date from a number.
enum class TipoCampo { Texto, Inteiro, Numero, Data, DataHora, Memo, Imagem };

struct CampoFonte {
  CampoFonte(std::string n, TipoCampo t = TipoCampo::Texto, std::string r = {})
      : nome(std::move(n)), tipo(t), rotulo(std::move(r)) {}
  std::string nome;    // the field name the designs refer to
  TipoCampo tipo = TipoCampo::Texto;
  std::string rotulo;  // display name; the name when empty
  const std::string& Rotulo() const { return rotulo.empty() ? nome : rotulo; }
};

class FonteDeLinhas {
public:
  virtual ~FonteDeLinhas() = default;
  virtual const std::vector<CampoFonte>& Campos() const = 0;
  // Goes back to before the first row; a report reads its sources from the
  // start every time it runs.
  virtual void Reinicia() = 0;
  // Moves to the next row (the first one after Reinicia); false past the last.
  virtual bool Proxima() = 0;
  // Column `indice` of the current row.
  virtual db::Value Valor(size_t indice) const = 0;

  // Index of a column by name, ignoring letter case; -1 when absent.
  int IndiceDe(const std::string& nome) const;
};

// Rows kept in memory, for code-built reports and tests.
class TabelaMemoria : public FonteDeLinhas {
public:
  explicit TabelaMemoria(std::vector<CampoFonte> campos) : campos_(std::move(campos)) {}

  // A row with one value per column; a wrong count raises std::invalid_argument.
  void Adiciona(std::vector<db::Value> linha);
  size_t QteLinhas() const { return linhas_.size(); }

  const std::vector<CampoFonte>& Campos() const override { return campos_; }
  void Reinicia() override { atual_ = -1; }
  bool Proxima() override;
  db::Value Valor(size_t indice) const override;

private:
  std::vector<CampoFonte> campos_;
  std::vector<std::vector<db::Value>> linhas_;
  long atual_ = -1;
};

}  // namespace report
