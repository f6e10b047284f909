#pragma once
// A listing built at run time from the columns a grid shows: company logo and
// title on top, the column captions, one row per record, the issue date and
// the page number at the foot. Portrait when the columns fit its width,
// landscape when they do not; columns that still do not fit continue on
// further lines of the same record, so none is ever left out.
#include <string>
#include <vector>

#include "platform/report/Modelo.h"

namespace report {

struct ColunaGrid {
  std::string titulo;  // the column's caption
  int largura = 64;    // the grid's width in screen pixels (96 per inch)
  Alinhamento alinhamento = Alinhamento::Esquerda;
  std::string campo;   // the field it shows
};

struct Listagem {
  Modelo modelo;
  int linhasPorRegistro = 1;                 // above 1: some columns went to further lines
  std::vector<std::string> colunasReduzidas; // wider than the page alone: printed at page width
};

// `dados` is the source name the listing reads; the logo is the run's picture
// named "logotipo" (none: the area stays empty).
Listagem MontaListagem(const std::string& titulo, const std::vector<ColunaGrid>& colunas,
                       const std::string& dados = "principal");

}  // namespace report
