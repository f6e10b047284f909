#pragma once
// A report design as data: page, bands, groups and detail sources, kept as a
// small JSON text (so designs live in the database like the system's other
// templates). Positions and sizes are millimetres from the band's top-left
// corner; font sizes are points.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace report {

// A design that cannot be read, or a report that cannot be produced. The
// message is the one shown to the user.
class ErroRelatorio : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct Fonte {
  std::string familia = "DejaVu Sans";
  double tamanho = 9;  // points
  bool negrito = false;
  bool italico = false;
  bool sublinhado = false;
  std::string cor;  // "#RRGGBB"; empty: black
  bool operator==(const Fonte&) const = default;
};

enum class Alinhamento { Esquerda, Centro, Direita };

enum class TipoElemento {
  Texto,     // fixed text; [FIELD], [Pagina], [TotalPaginas], [Data], [Hora], [Titulo] are replaced
  Campo,     // a field of the current row, formatted by its kind or `formato`
  Agregado,  // soma/contagem/media/minimo/maximo over a footer's group or sub-detail, or the summary's report
  Linha,     // from (x, y) to (x + largura, y + altura)
  Retangulo,
  Imagem,    // a picture field, a named picture of the run, or a file
};

struct Elemento {
  TipoElemento tipo = TipoElemento::Texto;
  double x = 0, y = 0, largura = 0, altura = 0;
  std::string texto;
  std::string campo;
  std::string formato;       // "#,##0.00", "dd/mm/yyyy" ...; empty: by the field's kind
  std::string funcao;        // Agregado
  std::string dados;         // Agregado: the source it counts; empty: the band's own rows
  std::string imagem;        // Imagem: a picture named by the run (the company logo ...)
  std::string arquivo;       // Imagem: a picture file
  Alinhamento alinhamento = Alinhamento::Esquerda;
  std::optional<Fonte> fonte;  // the report's font when absent
  bool quebraLinha = false;  // memo: wraps within its width and grows the band
  bool borda = false;
  double espessura = 0.3;    // lines and borders, points; 0: a rectangle without outline
  // Retangulo: fill colours ("#RRGGBB") the main rows take in turn ("#DBDBDB", "#FFFFFF":
  // alternating lines); empty: not filled.
  std::vector<std::string> preenchimentos;
};

struct Banda {
  double altura = 0;  // 0 with no elements: the band is not printed
  std::vector<Elemento> elementos;
  bool Vazia() const { return altura <= 0 && elementos.empty(); }
};

// A group over the main rows (which come sorted by its field): a header when
// the value changes, a footer when it ends.
struct Grupo {
  std::string campo;
  bool novaPagina = false;  // each group starts on a page of its own
  int porPagina = 0;        // above 0: a new page before every porPagina-th group (2: two per page)
  bool repeteCabecalho = false;  // its header again on every page the group runs over
  Banda cabecalho;
  Banda rodape;
};

// Rows of another source printed under each main row (master-detail). The
// rows are those the source gives for the master row (see Dados), or, for a
// plain source, its rows whose linked fields equal the master's.
struct SubDetalhe {
  std::string dados;
  std::vector<std::pair<std::string, std::string>> ligacao;  // master field, detail field
  Banda cabecalho;
  Banda detalhe;
  Banda rodape;
  bool cabecalhoSemLinhas = false;  // the header also under a main row that has no rows here
};

struct PaginaModelo {
  std::string tamanho = "A4";  // A4, A3, A5, Letter, Legal
  // A page of its own size, in millimetres (both above 0); the name is then
  // not used. The printed forms (promissory notes) have such pages.
  double largura = 0, altura = 0;
  bool paisagem = false;
  double margemEsquerda = 10, margemDireita = 10, margemTopo = 10, margemBase = 10;
};

struct Modelo {
  std::string titulo;
  PaginaModelo pagina;
  Fonte fonte;
  std::string dados = "principal";  // the main source
  std::string separadorDecimal = ",";
  std::string separadorMilhar = ".";
  bool imprimeSeVazio = true;       // false: no rows, no pages

  Banda bandaTitulo;        // first page, under the page header
  Banda cabecalhoPagina;    // top of every page
  Banda cabecalhoColunas;   // every page, under the header (and the title)
  std::vector<Grupo> grupos;  // outermost first
  Banda detalhe;            // once per main row
  std::vector<SubDetalhe> subdetalhes;
  Banda resumo;             // after the last row
  Banda rodapePagina;       // bottom of every page

  // Size of the page in millimetres, turned for landscape.
  std::pair<double, double> TamanhoMm() const;
  double LarguraUtilMm() const;

  // ErroRelatorio naming what is wrong when the text is not a valid design.
  static Modelo DeJson(const std::string& texto);
  std::string ParaJson() const;
};

}  // namespace report
