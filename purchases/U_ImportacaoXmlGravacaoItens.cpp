// The save's items: the item lines grouped into the invoice's items, then one item row each with
// its IPI, ICMS, ICMS-ST and PIS/COFINS values and credits.
#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::AgrupaItens() {}  // esboço

void ImportacaoXml::InsereItens(double) {}  // esboço

}  // namespace compras
