#pragma once
// What every outgoing-invoice layout shares: the export's argument, the page
// set-up on one of the issued-invoice form's printers, the print query over
// the selection (scratch key 0) in ascending stored number, one job per
// invoice with the set-up dialog, the number taken at print time, the
// write-back once the job went out, and the text routines the layouts place
// their blocks with.
//
// Numbering and write-back. With `controla_formulario` 0 the invoice takes
// the company's next number from TALVO_MAT.NOTA_SAIDA_SEQUENCIA under the
// table's exclusive lock; the lock is held (one transaction) from reading the
// number until the invoice and its titles are written back and committed, so
// no other workstation reads the same number meanwhile. The write-back runs
// only after the invoice's job went out, never in preview, never for an
// invoice printed before (it shows its stored number and changes nothing).
// A failure leaves the invoices already written back as they are and nothing
// of the current one; its job is closed and the failure passes on.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "platform/print/ImpressoraMatricial.h"

class TF_Nota_Faturada;
namespace db {
class Connection;
}

namespace nota_saida {

// The issued-invoice form behind an export's argument (the address of the
// caller's form variable).
TF_Nota_Faturada& FormDoArgumento(void* argumento);

// One invoice being composed.
struct NotaAtual {
  TF_Nota_Faturada& f;
  print::ImpressoraMatricial& rd;
  db::Query& nota;          // the print query on the invoice's row
  double numero = 0;        // the number the page shows
  bool preview = false;
  bool reimpressao = false;  // printed before: shows its stored number, nothing written

  std::string Texto(const char* coluna) const;
  double Valor(const char* coluna) const;
  bool Nulo(const char* coluna) const;
  // A date column as dd/mm/yyyy; empty when null.
  std::string Data(const char* coluna) const;
  // A title number as the titles read once the invoice is written back: the
  // invoice number followed by the old number's part from its first "-".
  std::string NumeroTitulo(const std::string& guardado) const;
};

// A layout's choices of the frame.
struct Moldura {
  print::ImpressoraMatricial TF_Nota_Faturada::*impressora = nullptr;
  int linhas = 66;
  int colunas = 80;
  print::TamanhoLPP lpp = print::TamanhoLPP::Seis;
  print::FonteTamanho fonte = print::FonteTamanho::S20cpp;
  // Program mark of the numbering statements ("" or "/*PRG#7926*/").
  std::string marcaPrograma;
  std::function<void(NotaAtual&)> compoe;
};

// Prints the selected invoices with the layout (the frame's steps 1 to 4).
void ImprimeNotas(TF_Nota_Faturada& f, const Moldura& m);

// The company's next invoice number from the sequence table; with `trava`
// under the table's exclusive lock, which the caller's open transaction holds
// until it ends. No row yet: 1.
double ProximoNumeroNota(db::Connection& c, double empresa, bool trava, const std::string& marcaPrograma = "");

// A layout's refusal while it composes a document ("A nota possui mais itens
// que o permitido!"): the run frames end the job and release their locks
// first, then show it (information, OK) and end with a silent abort.
class RecusaLayout : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
[[noreturn]] void Recusa(const std::string& mensagem);

// Called inside a handler, while a run that another failure stopped is being
// ended: tells the clerk (error, OK) that it was not possible to `oque` (close
// the job, write back what went out) and why; the caller then passes the first
// failure on. A silent abort stays silent.
void AvisaFalhaAoEncerrar(const std::string& oque) noexcept;

// --- text routines -----------------------------------------------------------------
// Characters (not bytes) of a UTF-8 text: `quantos` from `inicio` (1-based).
std::string Copia(const std::string& texto, int inicio, int quantos);
int Comprimento(const std::string& texto);
// Blanks in front up to the width; a longer text whole (the form's RetRec).
std::string RetRec(const std::string& texto, int largura);
std::string Mascara(const std::string& mascara, double valor);
// The client's tax number as the forms print it: "E" (foreign) the empty
// company mask, "J" 99.999.999/9999-99, others 999.999.999-99, its digits
// placed by position (a short number leaves the mask's tail short). A number
// without any digit (empty, ".") prints as stored.
std::string DocumentoCliente(const std::string& tipoPessoa, const std::string& cgc);
// "5101" -> "5.101": first character, ".", characters 2 to 16 of the trimmed code.
std::string CodigoOperacao(const std::string& codigo);
// The category checks SUFRAMA, the client has a registration and the issue
// date is not past its validity.
bool SuframaValida(const NotaAtual& n);

// The pieces a form prints of a long text: characters (k-1)*largura+1 to
// k*largura for piece k, only while the text is longer than (k-1)*largura,
// at most `maximo` pieces (0: no limit); the rest is not printed.
std::vector<std::string> Pecas(const std::string& texto, int largura, int maximo);
// Blanks up to the width in front of the text (side "D") or behind it (any
// other side); never cut.
std::string AlinhaTexto(const std::string& texto, int largura, const std::string& lado);
// The text in a field of exactly `largura`: blanks behind it, cut to the width.
std::string CompletaBrancos(const std::string& texto, int largura);
// A certificate's observation lines: the text joined into one line and, when
// not empty, prefixed "OBS: ", in pieces of the width, each filled with "*"
// to the width. An empty text gives no line.
std::vector<std::string> LinhasObservacao(const std::string& texto, int largura);
// Each piece on the current row at `coluna`, row and counter advancing after
// each one.
void ImprimePecas(print::ImpressoraMatricial& rd, int& linha, int& contador, const std::vector<std::string>& pecas,
                  int coluna);

// Up to three blocks of `tamanho` characters of the text (lines joined), each
// non-empty one on the current row at `coluna`; row and counter advance per block.
void ImprimeTextoEmBlocos(print::ImpressoraMatricial& rd, int& linha, int& contador, const std::string& texto,
                          int tamanho, int coluna);
// The text without accents and symbols, line by line: each piece up to a
// carriage return on the current row, row and counter advancing before the
// next piece (after `antesDaProxima`, the page-break check of the continuous
// forms); the last piece leaves the row where it is.
void ImprimeTextoLinhas(print::ImpressoraMatricial& rd, int& linha, int& contador, const std::string& texto,
                        int coluna, const std::function<void()>& antesDaProxima = {});

}  // namespace nota_saida
