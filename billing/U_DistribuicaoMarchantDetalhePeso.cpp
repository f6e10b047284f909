/*
 * Passes the base class its form name and the by-weight switch.
 */
#include "billing/U_DistribuicaoMarchantDetalhePeso.h"

TF_DistribuicaoMarchantDetalhePeso::TF_DistribuicaoMarchantDetalhePeso(ui::Component* owner)
    : TF_DistribuicaoMarchantDetalhe(owner, "F_DistribuicaoMarchantDetalhePeso", true) {}
