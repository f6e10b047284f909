// TALVO_PCP.NUMERO_CONTRATO(sequencial_nota_saida): the number of the export
// contract the invoice's order was sold under (TALVO_VEN.PEDIDO.ID_CONTRATO);
// Null when the invoice, its order or the contract does not exist.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

void RegisterTalvoPcpNumeroContrato() {
  db::RegisterRoutine("TALVO_PCP.NUMERO_CONTRATO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (a.empty() || a[0].IsNull()) return db::Value();
                        return c.QueryValue(
                            "SELECT C.NUMERO_CONTRATO "
                            "  FROM TALVO_MAT.NOTA_SAIDA N "
                            "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
                            "  JOIN TALVO_PCP.CONTRATO_EXPORTACAO C ON C.ID_CONTRATO = P.ID_CONTRATO "
                            " WHERE N.SEQUENCIAL_NOTA_SAIDA = :nota",
                            {{"nota", a[0]}});
                      });
}

}  // namespace database::packages
