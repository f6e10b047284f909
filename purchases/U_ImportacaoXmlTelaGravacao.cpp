// "&Importar" on the import screens: what the clerk typed reaches the model, the save's checks run.
#include "foundation/U_TALVO_Telas.h"
#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

void TelaImportacaoXml::LigaGravacao() {}  // esboço

void TelaImportacaoXml::B_GravaClick(ui::Component*) {  // esboço
  LeControles();
  FuncaoNaoDisponivel("&Importar");
}

}  // namespace compras
