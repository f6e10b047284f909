#pragma once
// TF_AdicionaPedidoRomaneioCarregamento: the allocation screen of companies
// that load by loading order (UTILIZA_ORDEM_CARREGAMENTO). As
// TF_AdicionaPedidoRomaneio, but it lists every order of the period that is
// not cancelled (closed or not, whatever the list handed over), keeps a load
// list's orders under one cost object, gives the orders of one addition one
// loading order, keeps orders with picked lots when all are removed, and
// cannot be closed while its load list holds orders.
#include "orders/U_Adiciona_Pedido_Romaneio.h"

class TF_AdicionaPedidoRomaneioCarregamento : public TF_AdicionaPedidoRomaneio {
public:
  explicit TF_AdicionaPedidoRomaneioCarregamento(ui::Component* owner);
  ~TF_AdicionaPedidoRomaneioCarregamento() override;
};

extern TF_AdicionaPedidoRomaneioCarregamento* F_AdicionaPedidoRomaneioCarregamento;
