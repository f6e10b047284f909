#pragma once
// The carrier instalment rule of an imported CT-e's issuer, read by the NF-e 3.10 load and by the
// titles' rebuild at each entry-category exit of both import screens.
#include "platform/db/Query.h"

namespace compras {

// Opens q with one row per instalment of the supplier's carrier rule, in instalment order:
// GERA_TITULO_FRETE_AUTO (1 when the category is a freight one, the carrier has a rule and the
// configuration closes freight financially), NUMERO, PERCENTUAL, DIAS_VENCIMENTO,
// CRITERIO_APROVACAO_PARCELAS, RAZAO_SOCIAL (the carrier's) and ULTIMA_PARCELA. A carrier without rule
// lines gives one row with empty instalment columns; a supplier that is no carrier gives none.
void AbreParcelasTransportadora(db::Query& q, double fornecedor, double categoria);

}  // namespace compras
