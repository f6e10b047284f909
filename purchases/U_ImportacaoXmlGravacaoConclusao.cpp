// What follows the save's commit: the purchase-invoice list on the new invoice, its closing through
// the header's rules, the outcome and the review.
#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::ConcluiGravacao(double) {}  // esboço

}  // namespace compras
