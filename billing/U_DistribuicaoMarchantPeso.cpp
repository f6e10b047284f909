/*
 * Builds the shared distribution screen under its own name, by weight.
 */
#include "billing/U_DistribuicaoMarchantPeso.h"

TF_DistribuicaoMarchantPeso::TF_DistribuicaoMarchantPeso(ui::Component* owner)
    : TF_DistribuicaoMarchant(owner, "F_DistribuicaoMarchantPeso", true) {}
