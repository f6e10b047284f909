#include "platform/report/Listagem.h"

#include <algorithm>

namespace report {

namespace {

constexpr double kMmPorPixel = 25.4 / 96.0;
constexpr double kAlturaLinha = 4.5;  // mm per printed line of a record
constexpr double kRecuo = 0.6;        // mm of air on each side of a cell

Elemento TextoEm(TipoElemento tipo, double x, double y, double l, double a, const std::string& v,
                 Alinhamento al) {
  Elemento e;
  e.tipo = tipo;
  e.x = x;
  e.y = y;
  e.largura = l;
  e.altura = a;
  (tipo == TipoElemento::Campo ? e.campo : e.texto) = v;
  e.alinhamento = al;
  return e;
}

Elemento LinhaEm(double y, double largura) {
  Elemento e;
  e.tipo = TipoElemento::Linha;
  e.y = y;
  e.largura = largura;
  return e;
}

}  // namespace

Listagem MontaListagem(const std::string& titulo, const std::vector<ColunaGrid>& colunas,
                       const std::string& dados) {
  Listagem r;
  Modelo& m = r.modelo;
  m.titulo = titulo;
  m.dados = dados;
  m.imprimeSeVazio = false;
  m.fonte.tamanho = 8;

  double total = 0;
  for (const ColunaGrid& c : colunas) total += std::max(0, c.largura) * kMmPorPixel;
  m.pagina.paisagem = total > m.LarguraUtilMm();
  const double util = m.LarguraUtilMm();

  // Columns left to right; one that would pass the edge starts a new line.
  struct Posicao {
    double x, largura;
    int linha;
  };
  std::vector<Posicao> pos;
  double x = 0;
  int linha = 0;
  for (const ColunaGrid& c : colunas) {
    double w = std::max(0, c.largura) * kMmPorPixel;
    if (w > util) {
      w = util;
      r.colunasReduzidas.push_back(c.titulo);
    }
    if (x > 0 && x + w > util + 1e-6) {
      ++linha;
      x = 0;
    }
    pos.push_back({x, w, linha});
    x += w;
  }
  r.linhasPorRegistro = linha + 1;
  const double alturaRegistro = r.linhasPorRegistro * kAlturaLinha;

  Fonte negrito = m.fonte;
  negrito.negrito = true;
  Fonte fonteTitulo = negrito;
  fonteTitulo.tamanho = 12;

  Elemento logo;
  logo.tipo = TipoElemento::Imagem;
  logo.imagem = "logotipo";
  logo.largura = 35;
  logo.altura = 12;
  Elemento tit = TextoEm(TipoElemento::Texto, 40, 0, util - 40, 12, "[Titulo]", Alinhamento::Direita);
  tit.fonte = fonteTitulo;
  m.cabecalhoPagina.altura = 15;
  m.cabecalhoPagina.elementos = {logo, tit, LinhaEm(13, util)};

  m.cabecalhoColunas.altura = alturaRegistro + 1.5;
  m.detalhe.altura = alturaRegistro;
  for (size_t i = 0; i < colunas.size(); ++i) {
    const ColunaGrid& c = colunas[i];
    const Posicao& p = pos[i];
    const double y = p.linha * kAlturaLinha;
    const double w = std::max(0.0, p.largura - 2 * kRecuo);
    Elemento rotulo = TextoEm(TipoElemento::Texto, p.x + kRecuo, y, w, kAlturaLinha, c.titulo, c.alinhamento);
    rotulo.fonte = negrito;
    m.cabecalhoColunas.elementos.push_back(rotulo);
    m.detalhe.elementos.push_back(TextoEm(TipoElemento::Campo, p.x + kRecuo, y, w, kAlturaLinha, c.campo,
                                          c.alinhamento));
  }
  m.cabecalhoColunas.elementos.push_back(LinhaEm(alturaRegistro + 0.5, util));
  if (r.linhasPorRegistro > 1) {
    // A hairline between records of several lines tells them apart.
    Elemento separador = LinhaEm(alturaRegistro - 0.2, util);
    separador.espessura = 0.1;
    m.detalhe.elementos.push_back(separador);
  }

  m.rodapePagina.altura = 6;
  m.rodapePagina.elementos = {
      LinhaEm(0.5, util),
      TextoEm(TipoElemento::Texto, 0, 1, 60, 5, "Talvo", Alinhamento::Esquerda),
      TextoEm(TipoElemento::Texto, util / 2 - 40, 1, 80, 5, "Emissão: [Data] [Hora]", Alinhamento::Centro),
      TextoEm(TipoElemento::Texto, util - 50, 1, 50, 5, "Página: [Pagina] de [TotalPaginas]",
              Alinhamento::Direita)};
  return r;
}

}  // namespace report
