/*
 * Builds the shared allocation screen with its loading-order flag set to true; the differences
 * then come from the base class, which asks for that flag, not from overrides here.
 */
#include "orders/U_Adiciona_Pedido_Romaneio_Carregamento.h"

TF_AdicionaPedidoRomaneioCarregamento* F_AdicionaPedidoRomaneioCarregamento = nullptr;

TF_AdicionaPedidoRomaneioCarregamento::TF_AdicionaPedidoRomaneioCarregamento(ui::Component* owner)
    : TF_AdicionaPedidoRomaneio(owner, "F_AdicionaPedidoRomaneioCarregamento", true) {
  vFiltro_digitacao_pedido = "R";
}

TF_AdicionaPedidoRomaneioCarregamento::~TF_AdicionaPedidoRomaneioCarregamento() {
  // Another instance may hold the global by now, so only this one's own pointer is cleared.
  if (F_AdicionaPedidoRomaneioCarregamento == this) F_AdicionaPedidoRomaneioCarregamento = nullptr;
}
