// The import screens' "% Redução" column check.
#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

void TelaImportacaoXml::LigaSituacoes() {}  // esboço

}  // namespace compras
