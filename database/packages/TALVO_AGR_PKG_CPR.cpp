// TALVO_AGR.PKG_CPR.CONVERTE_VALOR_UNIDADE(id_cultura, valor, data): how many
// units of the crop's product the value buys at the base date, by the latest
// unit price of TALVO_AGR.COTACAO_CULTURA on or before that day, to four
// decimals. 0 when the crop has no price by then, Null with a Null argument.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

void RegisterTalvoAgrPkgCpr() {
  db::RegisterRoutine("TALVO_AGR.PKG_CPR.CONVERTE_VALOR_UNIDADE", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (a.size() < 3 || a[0].IsNull() || a[1].IsNull() || a[2].IsNull()) return db::Value();
                        const db::Value q = c.QueryValue(
                            "SELECT ROUND(:valor / VALOR_UNIDADE, 4) FROM TALVO_AGR.COTACAO_CULTURA"
                            " WHERE ID_CULTURA = :cultura AND DATA <= :data AND VALOR_UNIDADE > 0"
                            " ORDER BY DATA DESC LIMIT 1",
                            {{"valor", a[1]}, {"cultura", a[0]}, {"data", a[2]}});
                        return q.IsNull() ? db::Value(int64_t{0}) : q;
                      });
}

}  // namespace database::packages
