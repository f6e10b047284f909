// TALVO_VEN.PKG_NOTA_SAIDA: outgoing invoices.
//
// data_faturamento(codigo_empresa): the company's current billing date, as a
// day (no time). With the billing-date control on (ATIVAR_CONTROLE_DT_FATURAMENTO
// = 1 in TALVO_VEN.PARAMETROS) it is the latest date whose control row in
// TALVO_FIS.CONTROLE_DATA_FATURAMENTO is open ("A"), or, with none open, the
// latest prepared ("P") date not before the server's day; otherwise, and when
// no control row fits, the server's day.
#include <cmath>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value DataFaturamento(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value hoje = c.QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL");
  if (a.empty() || a[0].IsNull()) return hoje;
  const db::Value controle = c.QueryValue(
      "SELECT NVL(MAX(ATIVAR_CONTROLE_DT_FATURAMENTO), 0) FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa",
      {{"empresa", a[0]}});
  if (controle.AsInteger() != 1) return hoje;
  db::Value data = c.QueryValue(
      "SELECT MAX(TRUNC(DATA_FATURAMENTO)) FROM TALVO_FIS.CONTROLE_DATA_FATURAMENTO "
      " WHERE CODIGO_EMPRESA = :empresa AND SITUACAO = 'A'",
      {{"empresa", a[0]}});
  if (data.IsNull())
    data = c.QueryValue(
        "SELECT MAX(TRUNC(DATA_FATURAMENTO)) FROM TALVO_FIS.CONTROLE_DATA_FATURAMENTO "
        " WHERE CODIGO_EMPRESA = :empresa AND SITUACAO = 'P' AND DATA_FATURAMENTO >= TRUNC(SYSDATE)",
        {{"empresa", a[0]}});
  return data.IsNull() ? hoje : db::Value(std::floor(data.AsFloat()));
}

}  // namespace

void RegisterPkgNotaSaida() {
  db::RegisterRoutine("TALVO_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return DataFaturamento(c, a); });
}

}  // namespace database::packages
