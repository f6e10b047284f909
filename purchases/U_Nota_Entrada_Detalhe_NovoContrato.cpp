// "Contrato Despesas" of the purchase-invoice form: the expense contract whose open instalment the
// invoice settles.
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"

void TF_Nota_Entrada_Detalhe_Novo::CriaContratoDespesa() {}

void TF_Nota_Entrada_Detalhe_Novo::AbreContratoDespesa() {}
