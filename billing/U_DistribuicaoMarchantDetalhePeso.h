#pragma once
// TF_DistribuicaoMarchantDetalhePeso ("Detalhes Distribuição"): the item
// dialog of the distribution by weight: the unit price may be changed and the
// item gets a weight, typed for the first item of a product in the order and
// taken from the chosen average for the later ones.
#include "billing/U_DistribuicaoMarchantDetalhe.h"

class TF_DistribuicaoMarchantDetalhePeso : public TF_DistribuicaoMarchantDetalhe {
public:
  explicit TF_DistribuicaoMarchantDetalhePeso(ui::Component* owner);
};
