// TALVO_VEN.QUANTIDADE_NOTAS_ROMANEIO(romaneio) and
// TALVO_VEN.QUANTIDADE_PEDIDOS_ROMANEIO(romaneio): how many invoices (neither
// cancelled nor denied) and how many orders (not cancelled) the load list
// holds. Leaving the manual invoices compares the two.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

const char* const kSqlQuantidadeNotasRomaneio =
    "SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :romaneio"
    " AND NVL(SITUACAO, 'G') NOT IN ('C', 'R')";
const char* const kSqlQuantidadePedidosRomaneio =
    "SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :romaneio AND NVL(SITUACAO, 'A') <> 'C'";

void RegisterTalvoVenQuantidadesRomaneio() {
  db::RegisterRoutine("TALVO_VEN.QUANTIDADE_NOTAS_ROMANEIO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return c.QueryValue(kSqlQuantidadeNotasRomaneio,
                                            {{"romaneio", a.empty() ? db::Value() : a[0]}});
                      });
  db::RegisterRoutine("TALVO_VEN.QUANTIDADE_PEDIDOS_ROMANEIO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return c.QueryValue(kSqlQuantidadePedidosRomaneio,
                                            {{"romaneio", a.empty() ? db::Value() : a[0]}});
                      });
}

}  // namespace database::packages
