// What the save learns for the next import (supplier product codes, unit conversions, DE-PARA
// pairs) and the rows it ties to the invoice's items: cost distribution, purchase orders delivered.
#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::AprendeMaterialFornecedor() {}  // esboço

void ImportacaoXml::AprendeConversoesEPares() {}  // esboço

void ImportacaoXml::InsereDistribuicaoCusto(double) {}  // esboço

void ImportacaoXml::InsereOrdensEntregues(double) {}  // esboço

}  // namespace compras
