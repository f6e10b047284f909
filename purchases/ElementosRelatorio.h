#pragma once
// The pieces the purchase-invoice reports lay out: a text (4.5 mm high, bold when asked), a field of
// the band's row on its first line, a rule across the page.
#include <string>

#include "platform/report/Modelo.h"

namespace elementos_relatorio {

inline report::Elemento Texto(double x, double y, double largura, const std::string& texto, bool negrito = false,
                              report::Alinhamento a = report::Alinhamento::Esquerda) {
  report::Elemento e;
  e.tipo = report::TipoElemento::Texto;
  e.x = x;
  e.y = y;
  e.largura = largura;
  e.altura = 4.5;
  e.texto = texto;
  e.alinhamento = a;
  if (negrito) {
    report::Fonte f;
    f.negrito = true;
    e.fonte = f;
  }
  return e;
}

inline report::Elemento Campo(double x, double largura, const std::string& campo,
                              report::Alinhamento a = report::Alinhamento::Esquerda) {
  report::Elemento e = Texto(x, 0.5, largura, "", false, a);
  e.tipo = report::TipoElemento::Campo;
  e.campo = campo;
  return e;
}

inline report::Elemento Linha(double y, double largura) {
  report::Elemento e;
  e.tipo = report::TipoElemento::Linha;
  e.y = y;
  e.largura = largura;
  return e;
}

}  // namespace elementos_relatorio
