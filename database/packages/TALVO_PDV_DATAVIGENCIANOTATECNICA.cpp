// TALVO_PDV.DATAVIGENCIANOTATECNICA(codigo, empresa, modelo, versao,
// ambiente): from when a technical note's version applies, read from
// TALVO_PDV.NOTA_TECNICA_VIGENCIA: the company's own row, else the row for
// every company; Null when the note is not listed (never in force). A Null
// model is "55".
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

const char* const kSqlVigencia =
    "SELECT DATA_VIGENCIA FROM TALVO_PDV.NOTA_TECNICA_VIGENCIA"
    " WHERE CODIGO_NOTA_TECNICA = :codigo AND VERSAO = :versao AND MODELO_DOCUMENTO = NVL(:modelo, '55')"
    "   AND AMBIENTE = :ambiente AND (CODIGO_EMPRESA = :empresa OR CODIGO_EMPRESA IS NULL)"
    " ORDER BY CASE WHEN CODIGO_EMPRESA IS NULL THEN 1 ELSE 0 END";

}  // namespace

void RegisterTalvoPdvDataVigenciaNotaTecnica() {
  db::RegisterRoutine("TALVO_PDV.DATAVIGENCIANOTATECNICA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        a.resize(5);
                        return c.QueryValue(kSqlVigencia, {{"codigo", a[0]},
                                                           {"empresa", a[1]},
                                                           {"modelo", a[2]},
                                                           {"versao", a[3]},
                                                           {"ambiente", a[4]}});
                      });
}

}  // namespace database::packages
