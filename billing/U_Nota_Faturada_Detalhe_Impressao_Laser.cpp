// The laser route of the bank-slip dialog.
#include "billing/U_Nota_Faturada_Detalhe_Impressao.h"

#include "foundation/U_TALVO_Telas.h"

void TF_Nota_Faturada_Detalhe_Impressao::B_ImpressaoLaserClick(ui::Component*) {
  FuncaoNaoDisponivel("Impressão a Laser");
}
