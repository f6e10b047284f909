#pragma once
// The outgoing-invoice layouts that print a whole selection in one job, one
// invoice after another with a page change between them (the Kalumbo and
// Bralmira forms).
//
// The numbers follow the frame's rules, adapted to one job: with
// `controla_formulario` 0 the first invoice of each company reads the
// company's next number under the sequence table's lock and the next
// invoices of that company take the following numbers; the lock and the
// numbering stay in one transaction until the job went out and every printed
// invoice was written back with `Q_Atualiza_Nota` and committed. A preview
// reads the numbers without the lock and writes nothing; an invoice printed
// before shows its stored number and is not written back.
#include <functional>
#include <string>

#include "printing/U_ImpressaoNotaSaida.h"

namespace nota_saida {

struct TrabalhoUnico {
  std::string marcaPrograma;
  // A number whose text is longer than six characters and whose last six
  // read 0 is skipped, so that the form never shows "000000".
  bool saltaSeisZeros = false;
  // With `controla_formulario` greater than 0: true, the invoices take the
  // entered number and the next ones and are written back; false, every
  // invoice shows the entered number and nothing is written.
  bool gravaComNumeroDigitado = true;
  // A failure while composing: true, the job goes out with what it holds and
  // the invoices composed before the failing one are written back; false, the
  // job is dropped and nothing is written. A failure while writing back: true,
  // the invoices before the failing one stay written back; false, none does.
  bool gravaAnterioresNaFalha = false;
  std::function<void(NotaAtual&)> compoe;
};

// Prints every row of the open print query `q` into the job the caller has
// opened on `rd` (after its dialog), closes the job and writes back.
void ImprimeEmUmTrabalho(TF_Nota_Faturada& f, print::ImpressoraMatricial& rd, db::Query& q, const TrabalhoUnico& t);

// The number as the Kalumbo and Bralmira forms print it: its last six
// characters when longer, else six digits.
std::string NumeroSeisDigitos(double numero);

}  // namespace nota_saida
