#pragma once
// What the expedition tab of the billing screen needs of order entry to let
// the clerk change an order: the order list TF_DigitacaoPedido (its origin
// and its main query, which carries the markers "/*FILTRO_DATA*/" and
// "/*FILTRO_PEDIDO*/" and the list's parameters) and the order detail
// TF_DigitacaoPedidoDetalhe over that query, shown modally in load-list mode
// (FEdicaoDoRomaneio). Both are created owned by the caller and freed by it.
//
// Until order entry's detail screen is in the system the factory is empty and
// "&Editar Pedido" says the function is not available.
#include <functional>
#include <memory>
#include <string>

#include "platform/db/Query.h"
#include "platform/ui/Component.h"

class IEdicaoPedidoExpedicao {
public:
  virtual ~IEdicaoPedidoExpedicao() = default;
  // TF_DigitacaoPedido.origem ("CA": called from billing).
  virtual void SetOrigem(const std::string& origem) = 0;
  // TF_DigitacaoPedido.MainTable.
  virtual db::Query& MainTable() = 0;
  // TF_DigitacaoPedidoDetalhe: MainTable := the list's main query, opened and
  // in edit, FEdicaoDoRomaneio := true, shown modally; it saves or cancels itself.
  virtual void EditaPedido() = 0;
};

// Creates the pair owned by `dono`; empty while order entry's detail is not built.
std::function<std::unique_ptr<IEdicaoPedidoExpedicao>(ui::Component* dono)>& CriaEdicaoPedidoExpedicao();
