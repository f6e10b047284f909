// TALVO.PERMISSAO_EMPRESA(codigo_empresa): 1 when the connected user may work
// in the company (a row of TALVO.EMPRESAS_PERMITIDAS), else 0; Null gives 0.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

void RegisterTalvoPermissaoEmpresa() {
  db::RegisterRoutine("TALVO.PERMISSAO_EMPRESA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (a.empty() || a[0].IsNull()) return db::Value(int64_t{0});
                        const db::Value n = c.QueryValue(
                            "SELECT COUNT(*) FROM TALVO.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :empresa",
                            {{"empresa", a[0]}});
                        return db::Value(int64_t{n.AsInteger() > 0 ? 1 : 0});
                      });
}

}  // namespace database::packages
