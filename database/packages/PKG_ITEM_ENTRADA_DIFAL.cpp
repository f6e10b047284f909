// TALVO_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA and CALCULA_VALOR_DIF_ALIQUOTA: the base and
// the value of the differential rate (DIFAL) of a purchase item, in cents.
//
// Form "U" (single base): the base is the value itself and the DIFAL is base x differential / 100.
// Any other form (double base, also an empty one): the origin ICMS (value x origin rate / 100) is
// taken out and the rest grossed up by the internal rate, base = (value - origin ICMS) /
// (1 - internal rate / 100), and the DIFAL is base x internal rate / 100 - origin ICMS; an internal
// rate of 100 or more has no such base (0). A base released for typing (release flag 1) is kept as
// typed. Each result is rounded to cents by the database's ROUND.
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

const char* const kSqlCalculaBaseDifAliquota =
    "SELECT CASE WHEN NVL(:p_libera_base_dif_aliquota, 0) = 1 THEN NVL(:p_base_diferencial_aliquota, 0)"
    "            WHEN :p_forma_calculo_difal = 'U' THEN ROUND(NVL(:p_valor_mercadoria, 0), 2)"
    "            WHEN NVL(:p_aliquota_icms_interno, 0) >= 100 THEN 0"
    "            ELSE ROUND((NVL(:p_valor_mercadoria, 0)"
    "                        - NVL(:p_valor_mercadoria, 0) * NVL(:p_aliquota_estado_origem, 0) / 100)"
    "                       / (1 - NVL(:p_aliquota_icms_interno, 0) / 100), 2) END FROM DUAL";

const char* const kSqlCalculaValorDifAliquota =
    "SELECT CASE WHEN :p_forma_calculo_difal = 'U'"
    "            THEN ROUND(NVL(:p_base_diferencial_aliquota, 0) * NVL(:p_diferencial_aliquota, 0) / 100, 2)"
    "            ELSE ROUND(NVL(:p_base_diferencial_aliquota, 0) * NVL(:p_aliquota_icms_interno, 0) / 100"
    "                       - NVL(:p_valor_mercadoria, 0) * NVL(:p_aliquota_estado_origem, 0) / 100, 2) END FROM DUAL";

namespace {

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

}  // namespace

void RegisterPkgItemEntradaDifal() {
  // (forma, valor, diferencial, aliquota_origem, aliquota_interno, libera_base, base_digitada)
  db::RegisterRoutine("TALVO_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return c.QueryValue(kSqlCalculaBaseDifAliquota,
                                            {{"p_forma_calculo_difal", Arg(a, 0)},
                                             {"p_valor_mercadoria", Arg(a, 1)},
                                             {"p_diferencial_aliquota", Arg(a, 2)},
                                             {"p_aliquota_estado_origem", Arg(a, 3)},
                                             {"p_aliquota_icms_interno", Arg(a, 4)},
                                             {"p_libera_base_dif_aliquota", Arg(a, 5)},
                                             {"p_base_diferencial_aliquota", Arg(a, 6)}});
                      });
  // (forma, valor, base, diferencial, aliquota_interno, aliquota_origem)
  db::RegisterRoutine("TALVO_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return c.QueryValue(kSqlCalculaValorDifAliquota,
                                            {{"p_forma_calculo_difal", Arg(a, 0)},
                                             {"p_valor_mercadoria", Arg(a, 1)},
                                             {"p_base_diferencial_aliquota", Arg(a, 2)},
                                             {"p_diferencial_aliquota", Arg(a, 3)},
                                             {"p_aliquota_icms_interno", Arg(a, 4)},
                                             {"p_aliquota_estado_origem", Arg(a, 5)}});
                      });
}

}  // namespace database::packages
