#pragma once
// A report after layout: its pages as lists of things to draw, in points
// (1/72 inch) from the page's top-left corner. Preview, printer and PDF all
// paint from this, and tests read its texts.
#include <QImage>
#include <QRectF>
#include <QString>
#include <string>
#include <vector>

#include "platform/report/Modelo.h"

namespace report {

struct Item {
  enum class Tipo { Texto, Linha, Retangulo, Imagem };
  Tipo tipo = Tipo::Texto;
  QRectF ret;               // Linha: from topLeft to bottomRight
  QString texto;            // one line of text
  Fonte fonte;
  Alinhamento alinhamento = Alinhamento::Esquerda;
  double espessura = 0.3;   // points; 0: no outline
  std::string preenchimento;  // Retangulo: "#RRGGBB" fill; empty: none
  QImage imagem;
};

struct PaginaGerada {
  std::vector<Item> itens;
};

struct Documento {
  std::string titulo;
  double larguraPt = 0, alturaPt = 0;
  bool paisagem = false;
  std::vector<PaginaGerada> paginas;

  int QtePaginas() const { return static_cast<int>(paginas.size()); }
  // The texts of a page (0-based) top to bottom, then left to right.
  std::vector<std::string> Textos(int pagina) const;
  // True when some text of the page contains `trecho`.
  bool PaginaContem(int pagina, const std::string& trecho) const;
};

}  // namespace report
