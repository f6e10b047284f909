// TALVO_FIN.VALOR_INDICE(codigo_indice, data): the rate of a currency or index
// on a day, from TALVO_FIN.COTACAO_INDICE (the day's row, time of day
// ignored). The national currency (MOEDA_NACIONAL of TALVO.CONFIG_TALVO) is 1;
// a day without a rate gives 0, so callers can fall back on another day.
// Null with a Null argument.
//
// TALVO_FIN.VALOR_TITULO_LUCRO_PERDA(sequencial_titulo_receber, data): the
// title's amount in national currency with its exchange gain or loss: VALOR
// at the issue-date rate of its currency, rounded to cents, plus
// VALOR_LUCRO_PERDA. The day is accepted for the callers' sake; the gain or
// loss was fixed when it was recorded.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value ValorIndice(db::Connection& c, const db::Value& indice, const db::Value& data) {
  if (indice.IsNull() || data.IsNull()) return db::Value();
  // One statement for both reads: lists call this twice or more per row.
  db::Statement st = c.Prepare(
      "SELECT (SELECT MAX(MOEDA_NACIONAL) FROM TALVO.CONFIG_TALVO),"
      "       (SELECT MAX(VALOR) FROM TALVO_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = :indice AND DATA = TRUNC(:data))"
      "  FROM DUAL");
  st.BindAll({{"indice", indice}, {"data", data}});
  st.Step();
  const db::Value nacional = st.Column(0);
  if (!nacional.IsNull() && nacional.AsString() == indice.AsString()) return db::Value(int64_t{1});
  const db::Value v = st.Column(1);
  return v.IsNull() ? db::Value(int64_t{0}) : v;
}

}  // namespace

void RegisterTalvoFinValorIndice() {
  db::RegisterRoutine("TALVO_FIN.VALOR_INDICE", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return ValorIndice(c, a.size() > 0 ? a[0] : db::Value(), a.size() > 1 ? a[1] : db::Value());
                      });
  db::RegisterRoutine(
      "TALVO_FIN.VALOR_TITULO_LUCRO_PERDA", db::RoutineKind::Function, [](db::Connection& c, std::vector<db::Value>& a) {
        if (a.empty() || a[0].IsNull()) return db::Value();
        return c.QueryValue(
            "SELECT ROUND(NVL(T.VALOR, 0) * NVL(TALVO_FIN.VALOR_INDICE(T.CODIGO_INDICE, T.DATA_EMISSAO), 0), 2)"
            "       + NVL(T.VALOR_LUCRO_PERDA, 0)"
            "  FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :titulo",
            {{"titulo", a[0]}});
      });
}

}  // namespace database::packages
