// TALVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(codigo_empresa, data): the
// due date a payment may really be made on: the day itself when it is a
// business day, else the next one that is neither Saturday, Sunday nor a
// holiday of TALVO_FIN.FERIADO (of every company, CODIGO_EMPRESA empty, or of
// the given one). The time of day is dropped; Null stays Null.
#include <cmath>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

void RegisterPkgFinanceiro() {
  db::RegisterRoutine(
      "TALVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", db::RoutineKind::Function,
      [](db::Connection& c, std::vector<db::Value>& a) {
        const db::Value empresa = a.size() > 0 ? a[0] : db::Value();
        if (a.size() < 2 || a[1].IsNull()) return db::Value();
        double dia = std::floor(a[1].AsFloat());
        // Day 0 of the day numbers (30/12/1899) was a Saturday. A year of
        // holidays is the most a date can move.
        for (int i = 0; i < 366; ++i) {
          const int semana = static_cast<int>(static_cast<int64_t>(dia) % 7 + 7) % 7;  // 0 Saturday, 1 Sunday
          const bool feriado =
              semana > 1 && c.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.FERIADO WHERE TRUNC(DATA) = :dia"
                                         " AND (CODIGO_EMPRESA IS NULL OR CODIGO_EMPRESA = :empresa)",
                                         {{"dia", db::Value(dia)}, {"empresa", empresa}})
                                    .AsInteger() > 0;
          if (semana > 1 && !feriado) break;
          dia += 1;
        }
        return db::Value(dia);
      });
}

}  // namespace database::packages
