// TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(codigo_conta_contabil): how many
// accounts of TALVO_FIS.CONTA_CONTABIL have the account as parent (0 for an
// account of the last level, Null with a Null argument).
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

void RegisterTalvoFisPkgContaContabil() {
  db::RegisterRoutine("TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (a.empty() || a[0].IsNull()) return db::Value();
                        return c.QueryValue("SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_PAI = :conta",
                                            {{"conta", a[0]}});
                      });
}

}  // namespace database::packages
