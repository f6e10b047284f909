// The mapping search: every item of the document beside the firm's material, units, CFOP and tax
// codes, from learned pairs, the CT-e import parameters or the automatic entry-tax rules.
#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::buscaDeParaCategoria() {}  // esboço

}  // namespace compras
