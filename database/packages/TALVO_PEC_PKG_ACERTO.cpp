// TALVO_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE(empresa, acerto, tipo): the
// number of the early-slaughter incentive map a cattle settlement of the
// company was registered under (null when it has none). The document text of
// an entry note of the settlement sends it as the taxpayer observation
// "Precoce_MS". Only kind 0 (the map as registered) is kept.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

const char* const kSqlNumeroMapaIncentivoPrecoce =
    "SELECT MAX(A.NUMERO_MAPA_PRECOCE) FROM TALVO_PEC.ACERTO A"
    " WHERE A.ID_ACERTO = :acerto AND A.CODIGO_EMPRESA = :empresa AND NVL(:tipo, 0) = 0";

void RegisterTalvoPecPkgAcerto() {
  db::RegisterRoutine("TALVO_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        auto arg = [&](size_t i) { return i < a.size() ? a[i] : db::Value(); };
                        return c.QueryValue(kSqlNumeroMapaIncentivoPrecoce,
                                            {{"empresa", arg(0)}, {"acerto", arg(1)}, {"tipo", arg(2)}});
                      });
}

}  // namespace database::packages
