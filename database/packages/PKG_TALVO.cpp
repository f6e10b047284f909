// TALVO.PKG_TALVO: the session's current company and the rights of the screen
// the host opened, kept as per-session package state; and the session's NLS set-up.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {
db::Value Arg(std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

void RightGetter(const char* name, const char* state) {
  db::RegisterRoutine(std::string("TALVO.PKG_TALVO.") + name, db::RoutineKind::Function,
                      [state](db::Connection& c, std::vector<db::Value>&) { return c.PackageState(state); });
}
}  // namespace

void RegisterPkgTalvo() {
  using db::RoutineKind;
  db::RegisterRoutine("TALVO.PKG_TALVO.SET_EMPRESA", RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        db::Value v = Arg(a, 0);
                        c.SetPackageState("EMPRESA", v.IsNull() ? db::Value() : db::Value(v.AsInteger()));
                        return db::Value();
                      });
  db::RegisterRoutine("TALVO.PKG_TALVO.GET_EMPRESA", RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>&) { return c.PackageState("EMPRESA"); });
  // The host sets the rights of the menu entry before it opens a screen (1 = denied).
  db::RegisterRoutine("TALVO.PKG_TALVO.SET_DIREITOS", RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        c.SetPackageState("NO_INSERT", Arg(a, 0));
                        c.SetPackageState("NO_UPDATE", Arg(a, 1));
                        c.SetPackageState("NO_DELETE", Arg(a, 2));
                        return db::Value();
                      });
  RightGetter("GET_NO_INSERT", "NO_INSERT");
  RightGetter("GET_NO_UPDATE", "NO_UPDATE");
  RightGetter("GET_NO_DELETE", "NO_DELETE");

  db::RegisterRoutine("TALVO.SET_NLS_PARAMETERS", RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>&) {
                        auto& nls = c.Nls();
                        nls.decimalSeparator = ',';
                        nls.groupSeparator = '.';
                        nls.dateFormat = "DD/MM/YYYY";
                        return db::Value();
                      });
}

}  // namespace database::packages
