#pragma once
// Order entry's side of "&Editar Pedido" on the billing screen: the order
// list and the order detail over its main query, as the billing screen's
// contract (billing/EdicaoPedidoExpedicao.h) asks for them.
#include <memory>

#include "billing/EdicaoPedidoExpedicao.h"

std::unique_ptr<IEdicaoPedidoExpedicao> CriaEdicaoPedidoDigitacao(ui::Component* dono);
