#pragma once
// The Tronvale outgoing invoice: 96 x 175 at eight lines an inch and 20 cpi,
// one job per invoice with the preview proposed, 20 body rows a page with the
// carried total, asterisks in the totals boxes of a page that continues and
// "pp / tt" on every page of a longer invoice. Takes the export's argument,
// the address of the caller's issued-invoice form variable.
#include <string>

#include "printing/ExecucaoImpressao.h"

namespace db {
class Query;
}

void ImprimeNotaSaidaTronvale(void* formulario);

// Registers the layout under its routine name.
void RegistraLayoutNotaSaidaTronvale();

namespace nota_saida {

// The write-back of the forms that print the stored number (Tronvale,
// Marvosa): an invoice not yet printed becomes "I" with the company's series
// (its SERIE when CONTROLA_NUMERACAO_NOTA is on, else "1") and its order gets
// the print date. Read now, for the ledger to run once the job went out;
// empty for a reprint.
impressao::Gravacao GravacaoSerieImpressa(db::Query& nota, const std::string& marcaPrograma);

// The carrier's number by the carrier's kind: "J" as a company number, "F"
// as a person's; any other kind, ".", and numbers without digits as stored.
std::string DocumentoTransportadoraPorTipo(const std::string& tipo, const std::string& cgc);

}  // namespace nota_saida
