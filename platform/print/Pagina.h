#pragma once
// The pages of a character-mode print job: each line holds its characters at
// the physical positions the printer gives them (a column of the default
// pitch starts a text; its characters advance at their own pitch), with the
// font set each was printed in. Every back-end (printer commands, PDF, system
// printer, preview) draws from those positions, and layout tests compare the
// page, rendered as text, with golden files.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace print {

// A failure of the printer object itself (job not open, bad position, output
// that could not be written). The message is the one shown to the user.
class ErroImpressao : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Members of a font set, as the layouts name them.
enum TipoFonte : uint8_t {
  negrito,
  italico,
  sublinhado,
  expandido,
  normal,   // 10 characters per inch, whatever the default pitch
  comp12,
  comp17,
  comp20,
  comp15,
};

class Fontes {
public:
  Fontes() = default;
  Fontes(std::initializer_list<TipoFonte> l) {
    for (TipoFonte f : l) bits_ |= bit(f);
  }
  bool Contem(TipoFonte f) const { return (bits_ & bit(f)) != 0; }
  bool Vazio() const { return bits_ == 0; }
  Fontes& operator+=(TipoFonte f) { bits_ |= bit(f); return *this; }
  bool operator==(const Fontes& o) const { return bits_ == o.bits_; }
  bool operator!=(const Fontes& o) const { return bits_ != o.bits_; }
  uint16_t Bits() const { return bits_; }
  // "negrito+comp12", in the order of TipoFonte; "" for the default font.
  std::string Nome() const;

private:
  static uint16_t bit(TipoFonte f) { return static_cast<uint16_t>(1u << f); }
  uint16_t bits_ = 0;
};

enum class TamanhoLPP { Seis, Oito };
enum class FonteTamanho { S05cpp, S10cpp, S12cpp, S15cpp, S17cpp, S20cpp };

// Lines per inch and characters per inch as the printer applies them
// (condensed 17 is the printer's 120/7 cpi).
double LinhasPorPolegada(TamanhoLPP lpp);
double CaracteresPorPolegada(FonteTamanho f);
const char* Nome(TamanhoLPP lpp);
const char* Nome(FonteTamanho f);

// The pitch a font set prints in, given the job's default pitch: the most
// condensed pitch member wins; with none, the default pitch. Expanded doubles
// the width of whatever pitch results.
struct Passo {
  double cpi;       // characters per inch before expansion
  bool expandido;
  double Largura() const { return (expandido ? 2.0 : 1.0) / cpi; }  // inches
};
Passo PassoDe(Fontes f, FonteTamanho padrao);

// Page geometry, fixed when the job is opened (`lpp` is the pitch the form's
// length is set in; a page's lines may be advanced at another, see Pagina).
struct Geometria {
  int linhas = 66;
  int colunas = 80;
  TamanhoLPP lpp = TamanhoLPP::Seis;
  FonteTamanho padrao = FonteTamanho::S10cpp;
};

// A column of the page's text rendering.
struct Celula {
  char32_t ch = 0;      // 0: nothing printed here
  Fontes fontes;        // empty: the default font
  uint16_t origem = 0;  // column the text of this cell started at
  bool Vazia() const { return ch == 0; }
};

// A run of consecutive printed cells in one font set (columns 1-based,
// inclusive).
struct Trecho {
  int inicio;
  int fim;
  Fontes fontes;
};

class Pagina {
public:
  explicit Pagina(int linhas = 0, FonteTamanho padrao = FonteTamanho::S10cpp,
                  TamanhoLPP lpp = TamanhoLPP::Seis)
      : padrao_(padrao), linhas_(static_cast<size_t>(linhas)), grade_(static_cast<size_t>(linhas)),
        lpp_(static_cast<size_t>(linhas), lpp) {}

  int QteLinhas() const { return static_cast<int>(linhas_.size()); }
  FonteTamanho Padrao() const { return padrao_; }
  // The line pitch each line is advanced at (the height it takes on paper),
  // as the printer's line spacing stood when it got there; MudaLPP sets it
  // for `linha` and every line after it on the page.
  TamanhoLPP LPP(int linha) const;
  void MudaLPP(int linha, TamanhoLPP lpp);
  // Inches from the top of the form to the top of the line: the heights of
  // the lines above it added up.
  double Topo(int linha) const;
  // The text rendering of a line: each character in the column its text gave
  // it, or, where narrower characters before it took that column, in the
  // column after them, so that every character printed shows.
  // Columns in use on a line (it may pass the declared column count).
  int QteColunas(int linha) const;
  const Celula* CelulaEm(int linha, int coluna) const;

  // Places text from (linha, coluna). A character replaces the one printed in
  // its column before, unless one of them is narrower than the page's columns
  // and the two lie apart on paper (both print then); blanks and control
  // characters leave the cells below them as they are, except that a blank
  // over an empty cell takes the run's font so a run prints as one piece.
  void Escreve(int linha, int coluna, const std::u32string& texto, Fontes f);

  // The line as UTF-8, trailing blanks removed.
  std::string Texto(int linha) const;
  std::vector<Trecho> Trechos(int linha) const;
  bool Vazia() const;
  int UltimaLinhaUsada() const;  // 0 when the page is empty

  // A character as the printer places it: from `x` for `largura`, in
  // 1/120 inch (every pitch's width is a whole number of them).
  struct Caractere {
    int x;
    int largura;
    int coluna;  // the column of the default pitch it would take on a plain grid
    char32_t ch;
    Fontes fontes;
    uint16_t origem;  // column its text started at
  };
  const std::vector<Caractere>& Caracteres(int linha) const;

private:
  void Grade(int linha);

  FonteTamanho padrao_;
  std::vector<std::vector<Caractere>> linhas_;  // each line in order of position
  std::vector<std::vector<Celula>> grade_;      // the text rendering of each line
  std::vector<TamanhoLPP> lpp_;                 // the pitch of each line
};

// What becomes of accented letters: kept and sent in the printer's
// multilingual code page (Transliterate), kept and sent as Latin-1 bytes
// (Normal), or taken off before the text reaches the page (SemAcento).
enum class TipoAcentuacao { Normal, Transliterate, SemAcento };

// One closed job as it was delivered.
struct Trabalho {
  Geometria geometria;
  std::string titulo;
  std::vector<Pagina> paginas;
  int copias = 1;
  TipoAcentuacao acentuacao = TipoAcentuacao::Transliterate;
  bool preview = false;        // shown in the preview window instead of printed
  bool botaoImprimir = true;   // the preview window offers its print button
};

// The page as golden text: one numbered line per page line, and under each
// line that has text in a named font, its runs ("   ^ 5-20 comp12").
std::string TextoGolden(const Pagina& p);
// The whole job: a geometry header, then every page.
std::string TextoGolden(const Trabalho& t);

// A piece of a line as it lands on paper: where it starts (inches from the
// left edge of the form), its fonts and pitch, and its characters. The column
// grid is in the default pitch; a text in another pitch starts at its column
// and advances at its own pitch.
struct Segmento {
  double x;
  Fontes fontes;
  Passo passo;
  std::u32string texto;
  double Fim() const { return x + passo.Largura() * static_cast<double>(texto.size()); }
};
std::vector<Segmento> Segmentos(const Pagina& p, int linha);
// Width (inches) the job's pages need: the declared columns, or more when
// some text passes them.
double LarguraUtil(const Trabalho& t);

// Told after each page a back-end has put out (pages done, pages in all);
// returning false stops the output, which then counts as cancelled.
using Progresso = std::function<bool(int feitas, int total)>;

// Accents and cedilla taken off ("ação" -> "acao"); other characters kept.
std::u32string SemAcentos(const std::u32string& s);

std::u32string ParaU32(const std::string& utf8);
std::string ParaUtf8(const std::u32string& s);

}  // namespace print
