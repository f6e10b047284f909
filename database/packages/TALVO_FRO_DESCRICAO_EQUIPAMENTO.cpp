// TALVO_FRO.DESCRICAO_EQUIPAMENTO(codigo_equipamento): the vehicle's text as
// lists show it: description, then " - " and the plate when it has one
// ("Volvo FH 540 - ABC1D23"); Null when the vehicle does not exist.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

void RegisterTalvoFroDescricaoEquipamento() {
  db::RegisterRoutine("TALVO_FRO.DESCRICAO_EQUIPAMENTO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (a.empty() || a[0].IsNull()) return db::Value();
                        return c.QueryValue(
                            "SELECT TRIM(DESCRICAO || DECODE(NUMERO_PLACA, NULL, NULL, ' - ' || NUMERO_PLACA)) "
                            "  FROM TALVO_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :codigo",
                            {{"codigo", a[0]}});
                      });
}

}  // namespace database::packages
