#pragma once
// A small invoice-like job used by several tests: 66 lines by 136 columns at
// 12 cpi, with condensed and bold runs over two pages.
#include "platform/print/ImpressoraMatricial.h"

namespace print_tests {

inline void PreparaExemplo(print::ImpressoraMatricial& rd) {
  rd.TamanhoQteLinhas = 66;
  rd.TamanhoQteColunas = 136;
  rd.TamanhoQteLPP = print::TamanhoLPP::Seis;
  rd.FonteTamanhoPadrao = print::FonteTamanho::S12cpp;
  rd.Titulo = "Nota fiscal";
}

// Prints the two pages on an open job.
inline void ImprimeExemplo(print::ImpressoraMatricial& rd) {
  using namespace print;
  rd.Imp(2, 100, "XX");
  rd.Imp(2, 120, "000123");
  rd.ImpF(5, 3, "VENDA DE MERCADORIAS", {negrito});
  rd.ImpF(5, 60, "5.102", {comp17});
  rd.Imp(8, 3, "FRIGORIFICO EXEMPLO LTDA");
  rd.ImpF(8, 90, "12.345.678/0001-90", {negrito, comp12});
  rd.Imp(9, 3, "Rua das Flores, 100 - Centro");
  rd.ImpF(21, 3, "0001  CARNE BOVINA DIANTEIRO     KG    1.250,000     18,90    23.625,00",
          {comp17});
  rd.ImpF(22, 3, "0002  CARNE BOVINA TRASEIRO      KG      980,500     24,10    23.630,05",
          {comp17});
  rd.ImpF(40, 110, "A TRANSPORTAR", {expandido});
  rd.Novapagina();
  rd.Imp(2, 100, "XX");
  rd.Imp(2, 120, "000123");
  rd.ImpF(21, 3, "DE TRANSPORTE", {comp17});
  rd.ImpF(22, 3, "0003  MIUDOS BOVINOS             KG      300,000      7,50     2.250,00",
          {comp17});
  rd.ImpF(60, 100, "TOTAL DA NOTA:      49.505,05", {negrito});
}

}  // namespace print_tests
