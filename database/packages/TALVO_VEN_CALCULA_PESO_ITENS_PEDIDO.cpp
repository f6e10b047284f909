// TALVO_VEN.CALCULA_PESO_ITENS_PEDIDO(sequencial_pedido): the weight of an
// order's items in kilos: an item sold by weight (TIPO_UNIDADE_MEDIDA "P")
// weighs its quantity, any other its quantity times the product's gross
// weight; nulls count as 0, an order without items weighs 0. The load lists
// being built show it per order and summed over the load list.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

const char* const kCalculaPesoItensPedidoSql =
    "SELECT NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(I.QUANTIDADE, 0)"
    "                    ELSE NVL(P.PESO_BRUTO, 0) * NVL(I.QUANTIDADE, 0) END), 0)"
    "  FROM TALVO_VEN.ITEM_PEDIDO I"
    "  LEFT JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    " WHERE I.SEQUENCIAL_PEDIDO = :pedido";

void RegisterTalvoVenCalculaPesoItensPedido() {
  db::RegisterRoutine("TALVO_VEN.CALCULA_PESO_ITENS_PEDIDO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return c.QueryValue(kCalculaPesoItensPedidoSql,
                                            {{"pedido", a.empty() ? db::Value() : a[0]}});
                      });
}

}  // namespace database::packages
