// The purchase orders on the import screens: the order group's buttons of the NF-e 4.00 screen and
// the buttons beside the order memo of the NF-e 3.10 screen.
#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

void TelaImportacaoXml::LigaOrdens() {  // esboço
  if (B_LimpaOC)
    B_LimpaOC->OnClick = [this](ui::Component*) {
      modelo.LimpaOrdemCompra();
      MostraModelo();
    };
}

void TelaImportacaoXml::MostraOrdens() {}  // esboço

}  // namespace compras
