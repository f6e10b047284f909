// TALVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(id_especie_cobranca,
// sequencial_condicao_pagamento): 1 when the payment kind may be used with the
// payment condition, else 0. Our rule: the kind exists and is not retired
// (DATA_BAIXA empty), and the condition exists and has instalments
// (TALVO_VEN.PARCELA_CONDICAO). A Null argument gives 0.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

void RegisterPkgEspecieCobranca() {
  db::RegisterRoutine(
      "TALVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA", db::RoutineKind::Function,
      [](db::Connection& c, std::vector<db::Value>& a) {
        if (a.size() < 2 || a[0].IsNull() || a[1].IsNull()) return db::Value(int64_t{0});
        const db::Value n = c.QueryValue(
            "SELECT COUNT(*) FROM TALVO_FIN.ESPECIE_COBRANCA E"
            " WHERE E.ID_ESPECIE_COBRANCA = :especie AND E.DATA_BAIXA IS NULL"
            "   AND EXISTS (SELECT 1 FROM TALVO_VEN.PARCELA_CONDICAO P"
            "                WHERE P.SEQUENCIAL_CONDICAO_PAGAMENTO = :condicao)",
            {{"especie", a[0]}, {"condicao", a[1]}});
        return db::Value(int64_t{n.AsInteger() > 0 ? 1 : 0});
      });
}

}  // namespace database::packages
