// TALVO_NFE.DESCRICAO_SITUACAO and TALVO_NFE.DESCRICAO_FORMA_EMISSAO: the
// texts the invoice lists show for a document's situation letter and emission
// form. An unknown or Null code gives Null.
//
// Situations: the electronic document's (D typing, P processing, A authorised,
// G denied, C cancelled, E rejected, I unusable) and the invoice's own
// (G generated, I printed, C cancelled, R denied) share the letters as below.
#include <map>
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

const std::map<std::string, std::string>& SituacoesDocumento() {
  static const std::map<std::string, std::string> m = {
      {"A", "Autorizada"},  {"C", "Cancelada"},     {"D", "Digitação"}, {"E", "Rejeitada"},
      {"G", "Denegada"},    {"I", "Impressa"},      {"N", "Inutilizada"}, {"P", "Processamento"},
      {"R", "Denegada"},
  };
  return m;
}

const std::map<int, std::string>& FormasEmissao() {
  static const std::map<int, std::string> m = {
      {1, "Normal"},          {2, "Contingência FS"},     {3, "Contingência SCAN"}, {4, "Contingência DPEC"},
      {5, "Contingência FS-DA"}, {6, "Contingência SVC-AN"}, {7, "Contingência SVC-RS"}, {9, "Contingência off-line"},
  };
  return m;
}

}  // namespace

void RegisterTalvoNfeDescricoes() {
  db::RegisterRoutine("TALVO_NFE.DESCRICAO_SITUACAO", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) {
                        if (a.empty() || a[0].IsNull()) return db::Value();
                        const auto it = SituacoesDocumento().find(a[0].AsString());
                        return it == SituacoesDocumento().end() ? db::Value() : db::Value(it->second);
                      });
  db::RegisterRoutine("TALVO_NFE.DESCRICAO_FORMA_EMISSAO", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) {
                        if (a.empty() || a[0].IsNull()) return db::Value();
                        const auto it = FormasEmissao().find(static_cast<int>(a[0].AsFloat()));
                        return it == FormasEmissao().end() ? db::Value() : db::Value(it->second);
                      });
}

}  // namespace database::packages
