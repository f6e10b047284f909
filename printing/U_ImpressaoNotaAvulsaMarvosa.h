#pragma once
// The Marvosa goods-and-services form (72 x 83, six lines an inch, 10 cpi):
// the preview proposed, then the printer's set-up, whose preview choice
// stands (the preview's print button inactive: a previewed run writes
// nothing). Ten product lines from line 25 and five service lines from 39 a
// page on the goods-and-services engine, the service total and ISS, the
// public-body ICMS discount or the reduced-base lines from line 59, the
// receipt stub; a page that continues is voided and numbered at its foot.
#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "platform/print/ImpressoraMatricial.h"
#include "printing/U_ImpressaoNotaAvulsaServicos.h"

namespace nota_avulsa {
class NotaAvulsa;
}

void ImprimeNotaAvulsaMarvosa(void* dono, void* impressora);

void RegistraLayoutNotaAvulsaMarvosa();

// What the Tronvale form, built on the same scheme, shares with this one.
namespace marvosa {

// The family's header query with the order category's VENDA_ORGAO_PUBLICO;
// an invoice whose company has no row prints too.
std::string SqlNota();
// The counting rules and the 27-character pieces of both forms, at the
// given first lines of the product and service blocks.
nota_avulsa_servicos::Blocos Blocos(int produtos, int servicos);
// A line's nature code as the form's number format shows it ("5101" is
// " 5101", "5101.5" is " 5101.5"); text that is no number as stored.
std::string NaturezaDaLinha(const std::string& codigo);
// The carrier's number: nothing for none, "." and other text without a
// digit as stored, any other masked as a company number.
std::string DocumentoTransportadora(const nota_avulsa::NotaAvulsa& n);

// The titles in due-date order, `porLinha` slots a row from `linha`: the due
// date at its column, the value right-aligned in 10 at its own.
struct Vaga {
  int data, valor;
};
void Titulos(nota_avulsa::NotaAvulsa& n, int linha, const std::vector<Vaga>& vagas);

}  // namespace marvosa
