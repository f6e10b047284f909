// TALVO.PKG_RPL: the session's replication mode, switched on around the
// writes another site must not replay (a document cancelled or denied, a
// receipt number) and off again after them, also when they fail.
// ENABLE_REPLICATION_MODE sets it to 1, DISABLE_REPLICATION_MODE to 0;
// REPLICATION_MODE reads it (Null before the session switched it).
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

void RegisterPkgRpl() {
  db::RegisterRoutine("TALVO.PKG_RPL.ENABLE_REPLICATION_MODE", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>&) {
                        c.SetPackageState("REPLICATION_MODE", db::Value(1));
                        return db::Value();
                      });
  db::RegisterRoutine("TALVO.PKG_RPL.DISABLE_REPLICATION_MODE", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>&) {
                        c.SetPackageState("REPLICATION_MODE", db::Value(0));
                        return db::Value();
                      });
  db::RegisterRoutine("TALVO.PKG_RPL.REPLICATION_MODE", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>&) { return c.PackageState("REPLICATION_MODE"); });
}

}  // namespace database::packages
