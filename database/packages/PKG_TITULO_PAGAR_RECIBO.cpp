// The texts of a payment receipt of titles to pay, in
// TALVO_FIN.PKG_TITULO_PAGAR: CONCATENA_NUMERO_TITULO, CONCATENA_DATA_EMISSAO,
// CONCATENA_DATA_VENCIMENTO and CONCATENA_OBS_TITULO_RECIBO (payee, date);
// and TALVO_FIN.VALOR_LIQUIDO_PAGAR(seq), the net value of the view
// TALVO_FIN.V_TITULO_PAGAR.
//
// Each text joins, in key order, one text of the titles the caller listed
// under key 0 of TALVO.CLAUSULA_IN whose payee is the code given (the
// title's client, else its supplier) and whose company the user may see:
// the numbers and the issue and due dates ("DD/MM/YYYY") with ", ", the
// observations that are not blank, trimmed, with "; ". With a date, the
// payee's titles paid (TALVO_FIN.PAGAMENTO_TITULO) on that day when some
// were, else all of them. Null when the payee has no such title.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

#define TP_RECIBO_PAGO(alias)                                                                                      \
  "EXISTS (SELECT 1 FROM TALVO_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR = " alias                    \
  ".SEQUENCIAL_TITULO_PAGAR AND TRUNC(P.DATA) = TRUNC(:data))"
#define TP_RECIBO_DO_FAVORECIDO(alias)                                                                             \
  alias ".SEQUENCIAL_TITULO_PAGAR IN (SELECT C.NUMERO FROM TALVO.CLAUSULA_IN C WHERE C.CHAVE = 0)"                 \
  " AND NVL(" alias ".CODIGO_CLIENTE, " alias ".CODIGO_FORNECEDOR) = :fornecedor"                              \
  " AND " alias ".CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM TALVO.EMPRESAS_PERMITIDAS E)"
#define TP_RECIBO_TEXTO(expressao, separador)                                                                      \
  "SELECT LISTAGG(X.TEXTO, '" separador "') FROM (SELECT " expressao " TEXTO FROM TALVO_FIN.TITULO_PAGAR T"        \
  " WHERE " TP_RECIBO_DO_FAVORECIDO("T")                                                                          \
  "   AND (:data IS NULL OR " TP_RECIBO_PAGO("T")                                                                 \
  "        OR NOT EXISTS (SELECT 1 FROM TALVO_FIN.TITULO_PAGAR U WHERE " TP_RECIBO_DO_FAVORECIDO("U")             \
  "                       AND " TP_RECIBO_PAGO("U") "))"                                                          \
  " ORDER BY T.SEQUENCIAL_TITULO_PAGAR) X WHERE X.TEXTO IS NOT NULL"

}  // namespace

const char* const kSqlConcatenaNumeroTitulo = TP_RECIBO_TEXTO("T.NUMERO_TITULO", ", ");
const char* const kSqlConcatenaDataEmissao = TP_RECIBO_TEXTO("TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY')", ", ");
const char* const kSqlConcatenaDataVencimento = TP_RECIBO_TEXTO("TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY')", ", ");
const char* const kSqlConcatenaObsTituloRecibo =
    TP_RECIBO_TEXTO("CASE WHEN TRIM(T.OBSERVACAO) IS NOT NULL THEN TRIM(T.OBSERVACAO) END", "; ");

const char* const kSqlValorLiquidoPagar =
    "SELECT V.VALOR_LIQUIDO FROM TALVO_FIN.V_TITULO_PAGAR V WHERE V.SEQUENCIAL_TITULO_PAGAR = :titulo";

void RegisterPkgTituloPagarRecibo() {
  db::RegisterRoutine("TALVO_FIN.VALOR_LIQUIDO_PAGAR", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (a.empty() || a[0].IsNull()) return db::Value();
                        return c.QueryValue(kSqlValorLiquidoPagar, {{"titulo", a[0]}});
                      });
  struct R {
    const char* nome;
    const char* sql;
  };
  for (const R& r : {R{"TALVO_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO", kSqlConcatenaNumeroTitulo},
                     R{"TALVO_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO", kSqlConcatenaDataEmissao},
                     R{"TALVO_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO", kSqlConcatenaDataVencimento},
                     R{"TALVO_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO", kSqlConcatenaObsTituloRecibo}}) {
    const char* sql = r.sql;
    db::RegisterRoutine(r.nome, db::RoutineKind::Function, [sql](db::Connection& c, std::vector<db::Value>& a) {
      const db::Value fornecedor = a.size() > 0 ? a[0] : db::Value();
      const db::Value data = a.size() > 1 ? a[1] : db::Value();
      if (fornecedor.IsNull()) return db::Value();
      return c.QueryValue(sql, {{"fornecedor", fornecedor}, {"data", data}});
    });
  }
}

}  // namespace database::packages
