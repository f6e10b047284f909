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

int Pagina::QteColunas(int linha) const {
  if (linha < 1 || linha > QteLinhas()) return 0;
  return static_cast<int>(linhas_[linha - 1].size());
}

const Celula* Pagina::CelulaEm(int linha, int coluna) const {
  if (coluna < 1 || coluna > QteColunas(linha)) return nullptr;
  return &linhas_[linha - 1][coluna - 1];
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
  size_t fim = static_cast<size_t>(coluna - 1) + ultimo;
  if (l.size() < fim) l.resize(fim);
  const auto origem = static_cast<uint16_t>(coluna);
  for (size_t i = primeiro; i < ultimo; ++i) {
    Celula& c = l[static_cast<size_t>(coluna - 1) + i];
    char32_t ch = texto[i];
    if (Branco(ch)) {
      if (!c.Vazia()) continue;
      ch = U' ';
    }
    c.ch = ch;
    c.fontes = f;
    c.origem = origem;
  }
}

std::string Pagina::Texto(int linha) const {
  if (linha < 1 || linha > QteLinhas()) return {};
  const auto& l = linhas_[linha - 1];
  std::u32string s;
  s.reserve(l.size());
  for (const Celula& c : l) s += c.Vazia() ? U' ' : c.ch;
  while (!s.empty() && s.back() == U' ') s.pop_back();
  return ParaUtf8(s);
}

std::vector<Trecho> Pagina::Trechos(int linha) const {
  std::vector<Trecho> r;
  if (linha < 1 || linha > QteLinhas()) return r;
  const auto& l = linhas_[linha - 1];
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

bool Pagina::Vazia() const { return UltimaLinhaUsada() == 0; }

int Pagina::UltimaLinhaUsada() const {
  for (int i = QteLinhas(); i >= 1; --i)
    for (const Celula& c : linhas_[i - 1])
      if (!c.Vazia() && c.ch != U' ') return i;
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

std::vector<Segmento> Segmentos(const Pagina& p, int linha, FonteTamanho padrao) {
  std::vector<Segmento> r;
  const double larguraPadrao = PassoDe(Fontes{}, padrao).Largura();
  int anterior = -1;
  for (int col = 1; col <= p.QteColunas(linha); ++col) {
    const Celula& c = *p.CelulaEm(linha, col);
    if (c.Vazia()) continue;
    const Passo passo = PassoDe(c.fontes, padrao);
    const double x = (c.origem - 1) * larguraPadrao + (col - c.origem) * passo.Largura();
    if (!r.empty() && anterior == col - 1 && r.back().fontes == c.fontes &&
        std::abs(r.back().Fim() - x) < 1e-9)
      r.back().texto += c.ch;
    else
      r.push_back({x, c.fontes, passo, std::u32string(1, c.ch)});
    anterior = col;
  }
  return r;
}

double LarguraUtil(const Trabalho& t) {
  const FonteTamanho padrao = t.geometria.padrao;
  double largura = t.geometria.colunas * PassoDe(Fontes{}, padrao).Largura();
  for (const Pagina& p : t.paginas)
    for (int l = 1; l <= p.QteLinhas(); ++l)
      if (p.QteColunas(l) > 0)
        for (const Segmento& s : Segmentos(p, l, padrao)) largura = std::max(largura, s.Fim());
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
