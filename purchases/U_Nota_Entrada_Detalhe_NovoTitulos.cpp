// " Títulos a Pagar " of the purchase-invoice form: the titles that pay the supplier, added through
// the payables list (or as a carrier's freight instalments), changed and removed.
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"

void TF_Nota_Entrada_Detalhe_Novo::CriaTitulosPagar() {}

void TF_Nota_Entrada_Detalhe_Novo::controlaBotoesTitulosPagar() {}
