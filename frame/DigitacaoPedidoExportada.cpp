#include "frame/DigitacaoPedidoExportada.h"

#include "foundation/LibraryApplication.h"
#include "frame/ExibeTelaExportada.h"
#include "orders/U_DigitacaoPedido.h"

namespace frame {

void Ex_F_DigitacaoPedido(bool modal) {
  F_DigitacaoPedido = LibraryApplication().CreateForm<TF_DigitacaoPedido>();
  ExibeTelaExportada(F_DigitacaoPedido, modal);
}

}  // namespace frame
