#pragma once
// A document whose item lines run over several pages of its form: the item
// area's first line and capacity on the first page and on the later ones,
// the running total, the "A TRANSPORTAR" close of a page that continues
// (with its boxes filled with asterisks), and the next page's header and
// "DE TRANSPORTE" opening. A line that finds its page full always starts a
// new page; a page is only closed as continued when another line follows.
//
// The page count for "Folha xx / yy" comes from a dry run: the layout
// composes the document once on a PaginasContinuadas without a printer (no
// callback runs, nothing prints), reads Paginas(), then composes it for real.
#include <functional>

#include "platform/print/ImpressoraMatricial.h"

namespace impressao {

struct Continuacao {
  int primeiraLinha = 1;      // first item line of the first page
  int capacidade = 1;         // item lines of the first page
  int primeiraLinhaSeguinte = 1;  // first line of the item area of a later page
  int capacidadeSeguinte = 1;     // its item lines, the "DE TRANSPORTE" line included
  bool linhaDeTransporte = true;  // a later page opens with the "DE TRANSPORTE" line
  // Callbacks of the real run, each with the page it is for (1-based):
  std::function<void(int pagina, double total)> aTransportar;  // closes a page that continues
  std::function<void(int pagina)> asteriscos;                  // fills that page's totals and carrier boxes
  std::function<void(int pagina)> cabecalho;                   // the header of a later page, after the page change
  std::function<void(int pagina, int linha, double total)> deTransporte;  // opens a later page at its first line
};

class PaginasContinuadas {
 public:
  // Without a printer: a dry run that only counts.
  PaginasContinuadas(print::ImpressoraMatricial* rd, Continuacao c);

  // The line of the next item line; on a full page the page is closed as
  // continued and the next one opened first.
  int ProximaLinha();
  // Closes the page as continued and opens the next one now: for a form whose
  // other area (services) is full while the item area still has room.
  void Continua();
  // The line the next item line would take on the current page (the line
  // under the last one used).
  int LinhaSeguinte() const;
  void Soma(double valor) { total_ += valor; }
  double Total() const { return total_; }
  int Pagina() const { return pagina_; }
  int Paginas() const { return pagina_; }  // after the document: how many pages it took

 private:
  print::ImpressoraMatricial* rd_;
  Continuacao c_;
  int pagina_ = 1;
  int usadas_ = 0;  // item lines used on the current page
  double total_ = 0;
};

}  // namespace impressao
