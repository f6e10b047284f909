#include "platform/print/Pagina.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace print {

namespace {
const char* const kNomesFonte[] = {"negrito", "italico", "sublinhado", "expandido", "normal",
                                   "comp12",  "comp17",  "comp20",     "comp15"};
constexpr int kQteFontes = sizeof(kNomesFonte) / sizeof(kNomesFonte[0]);

bool Branco(char32_t c) { return c == U' ' || c < 0x20 || c == 0x7F || c == 0xA0; }
}  // namespace

std::string Fontes::Nome() const {
  std::string s;
  for (int i = 0; i < kQteFontes; ++i) {
    if (Contem(static_cast<TipoFonte>(i))) {
      if (!s.empty()) s += '+';
      s += kNomesFonte[i];
    }
  }
  return s;
}

double LinhasPorPolegada(TamanhoLPP lpp) { return lpp == TamanhoLPP::Oito ? 8.0 : 6.0; }

double CaracteresPorPolegada(FonteTamanho f) {
  switch (f) {
    case FonteTamanho::S05cpp: return 5.0;
    case FonteTamanho::S10cpp: return 10.0;
    case FonteTamanho::S12cpp: return 12.0;
    case FonteTamanho::S15cpp: return 15.0;
    case FonteTamanho::S17cpp: return 120.0 / 7.0;
    case FonteTamanho::S20cpp: return 20.0;
  }
  return 10.0;
}

const char* Nome(TamanhoLPP lpp) { return lpp == TamanhoLPP::Oito ? "Oito" : "Seis"; }

const char* Nome(FonteTamanho f) {
  switch (f) {
    case FonteTamanho::S05cpp: return "S05cpp";
    case FonteTamanho::S10cpp: return "S10cpp";
    case FonteTamanho::S12cpp: return "S12cpp";
    case FonteTamanho::S15cpp: return "S15cpp";
    case FonteTamanho::S17cpp: return "S17cpp";
    case FonteTamanho::S20cpp: return "S20cpp";
  }
  return "?";
}

Passo PassoDe(Fontes f, FonteTamanho padrao) {
  Passo p{0.0, f.Contem(expandido)};
  if (f.Contem(comp20)) p.cpi = 20.0;
  else if (f.Contem(comp17)) p.cpi = 120.0 / 7.0;
  else if (f.Contem(comp15)) p.cpi = 15.0;
  else if (f.Contem(comp12)) p.cpi = 12.0;
  else if (f.Contem(normal)) p.cpi = 10.0;
  else if (padrao == FonteTamanho::S05cpp) p = {10.0, true};  // the printer's 10 cpi, double width
  else p.cpi = CaracteresPorPolegada(padrao);
  return p;
}

namespace {
// A character's width in 1/120 inch: 10 cpi 12, 12 cpi 10, 15 cpi 8, 17 cpi 7,
// 20 cpi 6, doubled when expanded.
int Unidades(const Passo& p) { return static_cast<int>(std::lround(120.0 * p.Largura())); }
}  // namespace

int Pagina::QteColunas(int linha) const {
  if (linha < 1 || linha > QteLinhas()) return 0;
  return static_cast<int>(grade_[linha - 1].size());
}

const Celula* Pagina::CelulaEm(int linha, int coluna) const {
  if (coluna < 1 || coluna > QteColunas(linha)) return nullptr;
  return &grade_[linha - 1][coluna - 1];
}

const std::vector<Pagina::Caractere>& Pagina::Caracteres(int linha) const {
  static const std::vector<Caractere> kNenhum;
  if (linha < 1 || linha > QteLinhas()) return kNenhum;
  return linhas_[linha - 1];
}

void Pagina::Escreve(int linha, int coluna, const std::u32string& texto, Fontes f) {
  if (linha < 1 || linha > QteLinhas() || coluna < 1)
    throw ErroImpressao("Posição de impressão fora da página");
  // Only blanks between printed characters are claimed for the run.
  size_t primeiro = 0, ultimo = texto.size();
  while (primeiro < ultimo && Branco(texto[primeiro])) ++primeiro;
  while (ultimo > primeiro && Branco(texto[ultimo - 1])) --ultimo;
  if (primeiro == ultimo) return;
  auto& l = linhas_[linha - 1];
  const int coluna0 = Unidades(PassoDe(Fontes{}, padrao_));
  const int largura = Unidades(PassoDe(f, padrao_));
  const int inicio = (coluna - 1) * coluna0;
  const auto origem = static_cast<uint16_t>(coluna);
  for (size_t i = primeiro; i < ultimo; ++i) {
    const int x = inicio + static_cast<int>(i) * largura;
    const int col = coluna + static_cast<int>(i);
    char32_t ch = texto[i];
    // What was printed in the same column: a later character takes its place, except that a
    // character narrower than the page's columns and the other lie apart on paper (a condensed
    // field short of a later column): then both print, each where the printer puts it.
    const auto separados = [&](const Caractere& c) {
      const bool apartados = c.x + c.largura <= x || x + largura <= c.x;
      return apartados && (c.largura < coluna0 || largura < coluna0);
    };
    const auto mesmaColuna = [&](const Caractere& c) { return c.coluna == col && !separados(c); };
    if (Branco(ch)) {
      if (std::any_of(l.begin(), l.end(), mesmaColuna)) continue;  // a blank never erases
      ch = U' ';
    }
    l.erase(std::remove_if(l.begin(), l.end(), mesmaColuna), l.end());
    const Caractere novo{x, largura, col, ch, f, origem};
    l.insert(std::upper_bound(l.begin(), l.end(), x, [](int v, const Caractere& c) { return v < c.x; }), novo);
  }
  Grade(linha);
}

void Pagina::Grade(int linha) {
  // The line's pieces (consecutive columns of one text, by the column it started at), by their
  // first column; a piece
  // whose columns narrower characters before it already took follows them.
  std::vector<const Caractere*> cs;
  for (const Caractere& c : linhas_[linha - 1]) cs.push_back(&c);
  std::stable_sort(cs.begin(), cs.end(), [](const Caractere* a, const Caractere* b) {
    return a->origem != b->origem ? a->origem < b->origem : a->coluna < b->coluna;
  });
  std::vector<std::pair<size_t, size_t>> pecas;  // [begin, end) in cs
  for (size_t i = 0; i < cs.size(); ++i)
    if (i > 0 && cs[i]->origem == cs[i - 1]->origem && cs[i]->coluna == cs[i - 1]->coluna + 1)
      pecas.back().second = i + 1;
    else
      pecas.push_back({i, i + 1});
  std::stable_sort(pecas.begin(), pecas.end(), [&](const auto& a, const auto& b) {
    return cs[a.first]->coluna != cs[b.first]->coluna ? cs[a.first]->coluna < cs[b.first]->coluna
                                                      : cs[a.first]->x < cs[b.first]->x;
  });
  auto& g = grade_[linha - 1];
  g.clear();
  int ultima = 0;
  for (const auto& [de, ate] : pecas) {
    const int desvio = std::max(0, ultima + 1 - cs[de]->coluna);
    for (size_t i = de; i < ate; ++i) {
      const int col = cs[i]->coluna + desvio;
      if (g.size() < static_cast<size_t>(col)) g.resize(static_cast<size_t>(col));
      g[static_cast<size_t>(col - 1)] = Celula{cs[i]->ch, cs[i]->fontes, cs[i]->origem};
      ultima = std::max(ultima, col);
    }
  }
}

std::string Pagina::Texto(int linha) const {
  if (linha < 1 || linha > QteLinhas()) return {};
  const auto& l = grade_[linha - 1];
  std::u32string s;
  s.reserve(l.size());
  for (const Celula& c : l) s += c.Vazia() ? U' ' : c.ch;
  while (!s.empty() && s.back() == U' ') s.pop_back();
  return ParaUtf8(s);
}

std::vector<Trecho> Pagina::Trechos(int linha) const {
  std::vector<Trecho> r;
  if (linha < 1 || linha > QteLinhas()) return r;
  const auto& l = grade_[linha - 1];
  for (size_t i = 0; i < l.size(); ++i) {
    const Celula& c = l[i];
    if (c.Vazia()) continue;
    const int col = static_cast<int>(i) + 1;
    if (!r.empty() && r.back().fim == col - 1 && r.back().fontes == c.fontes)
      r.back().fim = col;
    else
      r.push_back({col, col, c.fontes});
  }
  return r;
}

TamanhoLPP Pagina::LPP(int linha) const {
  if (lpp_.empty()) return TamanhoLPP::Seis;
  return lpp_[static_cast<size_t>(std::clamp(linha, 1, QteLinhas()) - 1)];
}

void Pagina::MudaLPP(int linha, TamanhoLPP lpp) {
  for (int l = std::max(linha, 1); l <= QteLinhas(); ++l) lpp_[static_cast<size_t>(l - 1)] = lpp;
}

double Pagina::Topo(int linha) const {
  double topo = 0;
  for (int l = 1; l < linha; ++l) topo += 1.0 / LinhasPorPolegada(LPP(l));
  return topo;
}

bool Pagina::Vazia() const { return UltimaLinhaUsada() == 0; }

int Pagina::UltimaLinhaUsada() const {
  for (int i = QteLinhas(); i >= 1; --i)
    for (const Caractere& c : linhas_[i - 1])
      if (c.ch != U' ') return i;
  return 0;
}

std::string TextoGolden(const Pagina& p) {
  std::string s;
  char num[16];
  for (int i = 1; i <= p.QteLinhas(); ++i) {
    std::snprintf(num, sizeof num, "%3d|", i);
    s += num;
    s += p.Texto(i);
    s += '\n';
    std::string runs;
    for (const Trecho& t : p.Trechos(i)) {
      if (t.fontes.Vazio()) continue;
      if (!runs.empty()) runs += "; ";
      runs += std::to_string(t.inicio) + "-" + std::to_string(t.fim) + " " + t.fontes.Nome();
    }
    if (!runs.empty()) s += "   ^ " + runs + "\n";
  }
  return s;
}

std::string TextoGolden(const Trabalho& t) {
  const Geometria& g = t.geometria;
  std::string s = "trabalho \"" + t.titulo + "\": " + std::to_string(g.linhas) + " linhas x " +
                  std::to_string(g.colunas) + " colunas, " + Nome(g.lpp) + ", " + Nome(g.padrao) +
                  ", " + std::to_string(t.paginas.size()) + " página(s)\n";
  for (size_t i = 0; i < t.paginas.size(); ++i) {
    s += "=== página " + std::to_string(i + 1) + " ===\n";
    s += TextoGolden(t.paginas[i]);
  }
  return s;
}

std::vector<Segmento> Segmentos(const Pagina& p, int linha) {
  std::vector<Segmento> r;
  const Pagina::Caractere* anterior = nullptr;
  for (const Pagina::Caractere& c : p.Caracteres(linha)) {
    // One piece while the characters follow on in one font set.
    if (anterior && anterior->fontes == c.fontes && anterior->x + anterior->largura == c.x)
      r.back().texto += c.ch;
    else
      r.push_back({c.x / 120.0, c.fontes, PassoDe(c.fontes, p.Padrao()), std::u32string(1, c.ch)});
    anterior = &c;
  }
  return r;
}

double LarguraUtil(const Trabalho& t) {
  double largura = t.geometria.colunas * PassoDe(Fontes{}, t.geometria.padrao).Largura();
  for (const Pagina& p : t.paginas)
    for (int l = 1; l <= p.QteLinhas(); ++l)
      if (!p.Caracteres(l).empty()) largura = std::max(largura, (p.Caracteres(l).back().x + p.Caracteres(l).back().largura) / 120.0);
  return largura;
}

std::u32string SemAcentos(const std::u32string& s) {
  std::u32string r;
  r.reserve(s.size());
  for (char32_t c : s) {
    if (c < 0x80) {
      r += c;
      continue;
    }
    const QList<uint> d = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D).toUcs4();
    for (uint u : d)
      if (QChar::category(u) != QChar::Mark_NonSpacing) r += static_cast<char32_t>(u);
  }
  return r;
}

std::u32string ParaU32(const std::string& utf8) {
  const QList<uint> u = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4();
  return std::u32string(u.begin(), u.end());
}

std::string ParaUtf8(const std::u32string& s) {
  return QString::fromUcs4(s.data(), static_cast<qsizetype>(s.size())).toStdString();
}

}  // namespace print
