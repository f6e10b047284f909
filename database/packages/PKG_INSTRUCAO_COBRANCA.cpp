// TALVO_FIN.PKG_INSTRUCAO_COBRANCA: collection instructions.
//
// permissao_usuario(codigo_instrucao_cobranca): 1 when the session user may
// give the instruction of that code: an instruction without rows in
// TALVO_FIN.INSTRUCAO_COBRANCA_USUARIO is open to everyone, else only to the
// users listed (letter case ignored). A null code gives 0.
//
// What an instruction does to its title is the database's own: the row
// triggers of TALVO_FIN.INSTRUCAO_TITULO (schema TALVO_FIN.sql) apply and undo
// the instructions whose ATUALIZA_TITULO is 1.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value PermissaoUsuario(db::Connection& c, const std::vector<db::Value>& a) {
  if (a.empty() || a[0].IsNull()) return db::Value(0);
  return c.QueryValue(
      "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_COBRANCA_USUARIO"
      "                              WHERE CODIGO_INSTRUCAO_COBRANCA = :codigo)"
      "              OR EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_COBRANCA_USUARIO WHERE CODIGO_INSTRUCAO_COBRANCA = :codigo"
      "                            AND UPPER(USERNAME) = UPPER(USER)) THEN 1 ELSE 0 END FROM DUAL",
      {{"codigo", a[0]}});
}

}  // namespace

void RegisterPkgInstrucaoCobranca() {
  db::RegisterRoutine("TALVO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return PermissaoUsuario(c, a); });
}

}  // namespace database::packages
