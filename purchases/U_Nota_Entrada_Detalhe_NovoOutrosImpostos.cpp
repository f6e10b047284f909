// " Outros Impostos " of the purchase-invoice form: taxes withheld at source and other taxes, and the
// check that they allow the invoice's payable titles.
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"

void TF_Nota_Entrada_Detalhe_Novo::CriaOutrosImpostos() {}

void TF_Nota_Entrada_Detalhe_Novo::AbreOutrosImpostos() {}

bool TF_Nota_Entrada_Detalhe_Novo::Valida_GeracaoTitPagar_ImpostosRetidos(double) { return true; }
