#pragma once
// TF_DistribuicaoMarchantPeso ("Distribuição"): the merchant distribution by
// weight. Like TF_DistribuicaoMarchant, plus a collection species per
// distribution and a weight per item derived from the load list's weighed
// lots; the clients come from every agent of the order's client.
#include "billing/U_DistribuicaoMarchant.h"

class TF_DistribuicaoMarchantPeso : public TF_DistribuicaoMarchant {
public:
  explicit TF_DistribuicaoMarchantPeso(ui::Component* owner);
};
