// TALVO_VEN.PKG_FRETE_DESTINO_FAIXA_KM: the km-band freight tables.
//
// tipo_calculo_tabela_frete(romaneio): TIPO_CALCULO_FRETE of the destination
// table of the load list's carrier calculation for its company (the
// transshipment calculation for a transshipment load list); 1 is a km-band
// table, 0 when the carrier has none.
// valor_frete_romaneio(romaneio): the tariff of the band of that table that
// holds the trip distance (routed, else the sector's), for the load list's
// sector and the vehicle's fleet type (a band without them serves all); 0 when
// the table is not a km-band one or no band holds the distance.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

// The carrier's first calculation row for the load list :romaneio.
#define CALCULO_FRETE                                                                                              \
  "(SELECT NVL(D.TIPO_CALCULO_FRETE, 0) TIPO_CALCULO_FRETE, D.ID_PRECO_FRETE_DESTINO, R.ID_SETOR_ENTREGA,"       \
  "        NVL(EQ.CODIGO_TIPO, 0) TIPO_FROTA,"                                                                      \
  "        DECODE(NVL(R.KM_TOTAL_VIAGEM_ROTEIRIZACAO, 0), 0, NVL(S.DISTANCIA_KM, 0), R.KM_TOTAL_VIAGEM_ROTEIRIZACAO) KM" \
  "   FROM TALVO_VEN.ROMANEIO R"                                                                                    \
  "   JOIN TALVO_VEN.TRANSPORTADORA_FRETE_VENDA TF"                                                                 \
  "     ON TF.CODIGO_EMPRESA = R.CODIGO_EMPRESA AND TF.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA"     \
  "   JOIN TALVO_VEN.CALCULO_FRETE CF"                                                                              \
  "     ON CF.ID_CALCULO_FRETE = DECODE(NVL(R.TRANSBORDO_CARGA, 0), 1, TF.ID_CALCULO_TRANSBORDO, TF.ID_CALCULO_FRETE)" \
  "   JOIN TALVO_VEN.PRECO_FRETE_DESTINO D ON D.ID_PRECO_FRETE_DESTINO = CF.ID_PRECO_FRETE_DESTINO"                 \
  "   LEFT JOIN TALVO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO"                               \
  "   LEFT JOIN TALVO_VEN.SETOR_ENTREGA S ON S.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA"                               \
  "  WHERE R.SEQUENCIAL_ROMANEIO = :romaneio"                                                                       \
  "  ORDER BY TF.ID_TRANSPORTADORA_FRETE_VENDA LIMIT 1) K"

}  // namespace

const char* const kSqlTipoCalculoFrete = "SELECT NVL((SELECT K.TIPO_CALCULO_FRETE FROM " CALCULO_FRETE "), 0) FROM DUAL";

// A band without sector or fleet type serves all.
const char* const kSqlValorFreteRomaneio =
    "SELECT NVL((SELECT MAX(V.VALOR_TARIFA) FROM " CALCULO_FRETE
    "  JOIN TALVO_VEN.V_FRETE_DESTINO_FAIXA_KM V ON V.ID_PRECO_FRETE_DESTINO = K.ID_PRECO_FRETE_DESTINO"
    " WHERE K.TIPO_CALCULO_FRETE = 1 AND (V.ID_SETOR_ENTREGA IS NULL OR V.ID_SETOR_ENTREGA = K.ID_SETOR_ENTREGA)"
    "   AND (V.TIPO_FROTA IS NULL OR V.TIPO_FROTA = K.TIPO_FROTA)"
    "   AND K.KM BETWEEN NVL(V.DISTANCIA_INICIAL, 0) AND NVL(V.DISTANCIA_KM_VIAGEM, 0)), 0) FROM DUAL";

namespace {

db::Value Frete(db::Connection& c, std::vector<db::Value>& a, const char* sql) {
  if (a.empty() || a[0].IsNull()) return db::Value(0);
  const db::Value v = c.QueryValue(sql, {{"romaneio", a[0]}});
  return v.IsNull() ? db::Value(0) : v;
}

}  // namespace

void RegisterPkgFreteDestinoFaixaKm() {
  db::RegisterRoutine("TALVO_VEN.PKG_FRETE_DESTINO_FAIXA_KM.TIPO_CALCULO_TABELA_FRETE", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return Frete(c, a, kSqlTipoCalculoFrete); });
  db::RegisterRoutine("TALVO_VEN.PKG_FRETE_DESTINO_FAIXA_KM.VALOR_FRETE_ROMANEIO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return Frete(c, a, kSqlValorFreteRomaneio); });
}

}  // namespace database::packages
