// TALVO_FIN.PKG_OCORRENCIA_PAGAR: occurrences of titles to pay.
//
// permissao_usuario(id_ocorrencia_pagar): 1 when the session user may use the
// occurrence type: a type without rows in TALVO_FIN.OCORRENCIA_PAGAR_USUARIO
// is open to everyone, else only to the users listed (letter case ignored).
// A null type gives 0.
//
// What a title-updating occurrence does to its title is the database's own:
// the row triggers of TALVO_FIN.HISTORICO_OCORRENCIA (schema TALVO_FIN.sql).
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

const char* const kSqlPermissaoOcorrenciaPagar =
    "SELECT CASE WHEN :tipo IS NULL THEN 0"
    "            WHEN NOT EXISTS (SELECT 1 FROM TALVO_FIN.OCORRENCIA_PAGAR_USUARIO WHERE ID_OCORRENCIA_PAGAR = :tipo)"
    "              OR EXISTS (SELECT 1 FROM TALVO_FIN.OCORRENCIA_PAGAR_USUARIO WHERE ID_OCORRENCIA_PAGAR = :tipo"
    "                            AND UPPER(USERNAME) = UPPER(USER)) THEN 1 ELSE 0 END FROM DUAL";

void RegisterPkgOcorrenciaPagar() {
  db::RegisterRoutine("TALVO_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return c.QueryValue(kSqlPermissaoOcorrenciaPagar,
                                            {{"tipo", a.empty() ? db::Value() : a[0]}});
                      });
}

}  // namespace database::packages
