// TALVO_FIS.PKG_CTE.DESCRICAO_SITUACAO(situacao) and
// TALVO_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO(forma): the texts the CT-e lists
// show for a CT-e's situation letter and emission form. An unknown or Null
// code gives Null.
//
// Emission forms of the CT-e: 1 normal, 3 the special regime (NFF), 4 prior
// registration (EPEC), 5 paper security form (FS-DA), 7 and 8 the two
// contingency authorities.
#include <map>
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

const std::map<std::string, std::string>& SituacoesCTe() {
  static const std::map<std::string, std::string> m = {
      {"A", "Autorizado"}, {"C", "Cancelado"},  {"D", "Digitação"},   {"E", "Rejeitado"},
      {"G", "Denegado"},   {"N", "Inutilizado"}, {"P", "Processamento"},
  };
  return m;
}

const std::map<int, std::string>& FormasEmissaoCTe() {
  static const std::map<int, std::string> m = {
      {1, "Normal"}, {3, "NFF"}, {4, "EPEC"}, {5, "FS-DA"}, {7, "SVC-RS"}, {8, "SVC-SP"},
  };
  return m;
}

// CANCELAR_CTE(id_cte, data, tipo): the CT-e recorded as cancelled ('C') or
// denied ('G') in the database: its letter, and for a cancellation the date
// when none is kept yet. An unknown CT-e is refused.
db::Value CancelarCTe(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value id = a.size() > 0 ? a[0] : db::Value();
  const db::Value data = a.size() > 1 ? a[1] : db::Value();
  const std::string tipo = a.size() > 2 && !a[2].IsNull() ? a[2].AsString() : std::string("C");
  if (tipo != "C" && tipo != "G") db::RaiseApplicationError(20001, "Tipo de cancelamento do CTe inválido: " + tipo);
  if (c.QueryValue("SELECT COUNT(*) FROM TALVO_FIS.CTE WHERE ID_CTE = :id", {{"id", id}}).AsInteger() == 0)
    db::RaiseApplicationError(20001, "CTe não encontrado!");
  c.ExecuteWith(
      "UPDATE TALVO_FIS.CTE SET SITUACAO = :tipo, DATA_CANCELAMENTO = CASE WHEN :tipo = 'C' "
      "THEN NVL(DATA_CANCELAMENTO, NVL(:data, SYSDATE)) ELSE DATA_CANCELAMENTO END WHERE ID_CTE = :id",
      {{"tipo", tipo}, {"data", data, true}, {"id", id}});
  return db::Value();
}

}  // namespace

void RegisterPkgCte() {
  db::RegisterRoutine("TALVO_FIS.PKG_CTE.CANCELAR_CTE", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return CancelarCTe(c, a); });
  db::RegisterRoutine("TALVO_FIS.PKG_CTE.DESCRICAO_SITUACAO", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) {
                        if (a.empty() || a[0].IsNull()) return db::Value();
                        const auto it = SituacoesCTe().find(a[0].AsString());
                        return it == SituacoesCTe().end() ? db::Value() : db::Value(it->second);
                      });
  db::RegisterRoutine("TALVO_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) {
                        if (a.empty() || a[0].IsNull()) return db::Value();
                        const auto it = FormasEmissaoCTe().find(static_cast<int>(a[0].AsFloat()));
                        return it == FormasEmissaoCTe().end() ? db::Value() : db::Value(it->second);
                      });
}

}  // namespace database::packages
