// The import screens' view of the entry-tax rules applied to the current item.
#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

void TelaImportacaoXml::btnVisualizaRegrasImpostosClick(ui::Component*) {}  // esboço
void TelaImportacaoXml::LigaRegras() {}                                     // esboço

}  // namespace compras
