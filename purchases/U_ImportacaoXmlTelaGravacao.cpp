// "&Importar" on the import screens: what the clerk typed reaches the model, the save's checks run.
#include "foundation/U_TALVO_Telas.h"
#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

// B_Grava's click is wired where the screen builds its tool bar; the checks need nothing more.
void TelaImportacaoXml::LigaGravacao() {}

void TelaImportacaoXml::B_GravaClick(ui::Component*) {
  LeControles();
  // A refusal shows its own message (or reaches the error dialog) and ends here, nothing written.
  modelo.VerificaGravacao();
  // The writing of the invoice comes with the next version.
  FuncaoNaoDisponivel("&Importar");
}

}  // namespace compras
