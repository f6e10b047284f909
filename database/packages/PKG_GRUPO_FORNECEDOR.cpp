// TALVO_MAT.PKG_GRUPO_FORNECEDOR: the families and groups a supplier serves.
//
// INCLUIR(p_codigo_familia, p_codigo_fornecedor, p_codigo_grupo): adds the
// supplier's TALVO_MAT.GRUPO_FORNECEDOR lines. A family and a group above 0
// add that group (active or not, as the clerk named it); a family with group 0
// every active group of the family; 0 for both every active group of every
// family. Lines the supplier already has are kept as they are, so a second
// call adds nothing. An unknown supplier, or a group that does not exist, is
// refused with ORA-20001 and nothing is added. Runs in the caller's
// transaction and never commits.
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

int64_t Numero(const db::Value& v) { return v.IsNull() ? 0 : static_cast<int64_t>(v.AsFloat()); }

db::Value Incluir(db::Connection& c, const std::vector<db::Value>& a) {
  const int64_t familia = Numero(Arg(a, 0)), grupo = Numero(Arg(a, 2));
  const db::Value fornecedor = Arg(a, 1);
  if (fornecedor.IsNull() ||
      c.QueryValue("SELECT COUNT(*) FROM TALVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :f", {{"f", fornecedor}})
              .AsInteger() == 0)
    db::RaiseApplicationError(20001, "Fornecedor " + (fornecedor.IsNull() ? std::string() : fornecedor.AsString()) +
                                         " não cadastrado.");
  const db::Params p = {{"f", fornecedor}, {"familia", db::Value(familia)}, {"grupo", db::Value(grupo)}};
  if (familia > 0 && grupo > 0 &&
      c.QueryValue("SELECT COUNT(*) FROM TALVO_MAT.GRUPO WHERE CODIGO_FAMILIA = :familia AND CODIGO_GRUPO = :grupo",
                   {{"familia", db::Value(familia)}, {"grupo", db::Value(grupo)}})
              .AsInteger() == 0)
    db::RaiseApplicationError(20001, "Grupo " + std::to_string(grupo) + " da família " + std::to_string(familia) +
                                         " não cadastrado.");
  c.ExecuteWith(
      "INSERT INTO TALVO_MAT.GRUPO_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_FAMILIA, CODIGO_GRUPO)"
      " SELECT :f, G.CODIGO_FAMILIA, G.CODIGO_GRUPO FROM TALVO_MAT.GRUPO G"
      " WHERE (:familia = 0 OR G.CODIGO_FAMILIA = :familia) AND (:grupo = 0 OR G.CODIGO_GRUPO = :grupo)"
      "   AND (:grupo <> 0 OR NVL(G.ATIVO, 0) = 1)"
      "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.GRUPO_FORNECEDOR X WHERE X.CODIGO_FORNECEDOR = :f"
      "                      AND X.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND X.CODIGO_GRUPO = G.CODIGO_GRUPO)",
      p);
  return db::Value();
}

}  // namespace

void RegisterPkgGrupoFornecedor() {
  db::RegisterRoutine("TALVO_MAT.PKG_GRUPO_FORNECEDOR.INCLUIR", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return Incluir(c, a); });
}

}  // namespace database::packages
