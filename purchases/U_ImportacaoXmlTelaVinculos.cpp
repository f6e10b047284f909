// Occurrence reports, cattle orders and the expense contract on the NF-e 4.00 import screen: the
// groups' buttons, the contract and instalment boxes with their lookups and F3.
#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

void TelaImportacaoXml::LigaVinculos() {}  // esboço

void TelaImportacaoXml::MostraVinculos() {}  // esboço

}  // namespace compras
