// The supplier's advances and the partner's receivables that cover part of a purchase invoice, and
// the receivables compensated on it (" Título a Receber Compensados ").
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"

void TF_Nota_Entrada_Detalhe_Novo::CriaTitulosCompensados() {}

void TF_Nota_Entrada_Detalhe_Novo::AbreTitulosCompensados() {}

void TF_Nota_Entrada_Detalhe_Novo::OfereceAdiantamentos(double) {}

void TF_Nota_Entrada_Detalhe_Novo::OfereceCompensacao() {}

void TF_Nota_Entrada_Detalhe_Novo::VinculaCompensacao(double) {}
