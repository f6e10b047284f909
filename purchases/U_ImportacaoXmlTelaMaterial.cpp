// The import screens' material column check and distribution panel.
#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

void TelaImportacaoXml::LigaMaterial() {}  // esboço

}  // namespace compras
