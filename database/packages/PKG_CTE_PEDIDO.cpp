// TALVO_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(id_cte_pedido): the trips a CT-e
// order still covers: its QUANTIDADE_VIAGENS less the load lists naming it
// whose freight was closed (the closing uses the trip). Null for an unknown order.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

void RegisterPkgCtePedido() {
  db::RegisterRoutine("TALVO_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (a.empty() || a[0].IsNull()) return db::Value();
                        return c.QueryValue(
                            "SELECT NVL(P.QUANTIDADE_VIAGENS, 0) - "
                            "       (SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO R"
                            "         WHERE R.ID_CTE_PEDIDO = P.ID_CTE_PEDIDO AND NVL(R.SITUACAO, 'A') <> 'C'"
                            "           AND R.DATA_FECHAMENTO_FRETE IS NOT NULL)"
                            "  FROM TALVO_FIS.CTE_PEDIDO P WHERE P.ID_CTE_PEDIDO = :id",
                            {{"id", a[0]}});
                      });
}

}  // namespace database::packages
