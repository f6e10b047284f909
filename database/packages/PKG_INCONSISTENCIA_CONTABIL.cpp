// TALVO_FIS.PKG_INCONSISTENCIA_CONTABIL: the accounting integration records
// its inconsistencies into the session's list itself, so recording and
// clearing the package's own state have nothing more to do here.
#include "database/packages/Packages.h"
#include "platform/db/Routines.h"

namespace database::packages {

void RegisterPkgInconsistenciaContabil() {
  for (const char* name : {"TALVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
                           "TALVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"})
    db::RegisterRoutine(name, db::RoutineKind::Procedure, [](db::Connection&, std::vector<db::Value>&) { return db::Value(); });
}

}  // namespace database::packages
