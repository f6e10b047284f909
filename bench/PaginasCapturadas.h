#pragma once
// The bare side of the print benchmarks: the texts of a captured page, with their places
// and fonts, put again on a bare page printer, so a layout's run is measured against
// printing the same texts and nothing else.
#include <string>
#include <vector>

#include "platform/print/ImpressoraMatricial.h"
#include "platform/print/Pagina.h"

namespace bench {

struct TextoCapturado {
  int linha, coluna;
  std::string texto;
  print::Fontes fontes;
};

// Every run of text on the page, line by line, blanks inside a run kept.
inline std::vector<TextoCapturado> TextosDaPagina(const print::Pagina& p) {
  std::vector<TextoCapturado> textos;
  for (int l = 1; l <= p.QteLinhas(); ++l)
    for (const print::Trecho& tr : p.Trechos(l)) {
      std::u32string s;
      for (int c = tr.inicio; c <= tr.fim; ++c) s += p.CelulaEm(l, c)->ch ? p.CelulaEm(l, c)->ch : U' ';
      textos.push_back({l, tr.inicio, print::ParaUtf8(s), tr.fontes});
    }
  return textos;
}

inline std::vector<std::vector<TextoCapturado>> TextosDasPaginas(const print::Trabalho& t) {
  std::vector<std::vector<TextoCapturado>> paginas;
  for (const print::Pagina& p : t.paginas) paginas.push_back(TextosDaPagina(p));
  return paginas;
}

// The texts of one page on the open job, each with its fonts.
inline void ImprimeTextos(print::ImpressoraMatricial& rd, const std::vector<TextoCapturado>& textos) {
  for (const TextoCapturado& t : textos) {
    if (t.fontes.Vazio())
      rd.Imp(t.linha, t.coluna, t.texto);
    else
      rd.ImpF(t.linha, t.coluna, t.texto, t.fontes);
  }
}

// The pages as one job, a new page before each but the first.
inline void ImprimePaginas(print::ImpressoraMatricial& rd, const std::vector<std::vector<TextoCapturado>>& paginas) {
  rd.Abrir();
  bool primeira = true;
  for (const auto& textos : paginas) {
    if (!primeira) rd.Novapagina();
    primeira = false;
    ImprimeTextos(rd, textos);
  }
  rd.Fechar();
}

}  // namespace bench
