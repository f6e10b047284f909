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

}  // namespace

void RegisterPkgCte() {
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
