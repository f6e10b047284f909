/*
 * Finds a supplier's carrier and its instalment rule with one fixed query and two parameters. The
 * carrier must share the supplier's entity; rule lines, category and configuration are optional
 * joins, so a missing category or configuration still leaves rows, with the flag 0.
 */
#include "purchases/U_ImportacaoXmlTransportadora.h"

namespace compras {

namespace {

// ULTIMA_PARCELA repeats on each row, so the last instalment is recognised without reading ahead.
const char* const kSqlParcelasTransportadora =
    "SELECT CASE WHEN NVL(C.FRETE, 0) = 1 AND NVL(T.ID_TRANSP_PARAMETROS, 0) > 0"
    "             AND NVL(G.UTILIZA_FECHAMENTO_FIN_FRETE, 0) = 1 THEN 1 ELSE 0 END GERA_TITULO_FRETE_AUTO,"
    "       P.NUMERO, P.PERCENTUAL, NVL(P.DIAS_VENCIMENTO, 0) DIAS_VENCIMENTO,"
    "       NVL(P.CRITERIO_APROVACAO_PARCELAS, 'T') CRITERIO_APROVACAO_PARCELAS, T.RAZAO_SOCIAL,"
    "       (SELECT MAX(U.NUMERO) FROM TALVO_VEN.TRANSP_PARAMETROS_PARCELAS U"
    "         WHERE U.ID_TRANSP_PARAMETROS = T.ID_TRANSP_PARAMETROS) ULTIMA_PARCELA"
    "  FROM TALVO_MAT.FORNECEDOR F"
    "  JOIN TALVO_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = F.ID_ENTIDADE"
    "  LEFT JOIN TALVO_VEN.TRANSP_PARAMETROS_PARCELAS P ON P.ID_TRANSP_PARAMETROS = T.ID_TRANSP_PARAMETROS"
    "  LEFT JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = :sequencial_categoria_entrada"
    "  LEFT JOIN TALVO.CONFIG_TALVO G ON 1 = 1"
    " WHERE F.CODIGO_FORNECEDOR = :codigo_fornecedor"
    " ORDER BY P.NUMERO";

}  // namespace

void AbreParcelasTransportadora(db::Query& q, double fornecedor, double categoria) {
  // The legacy screen passes the same query object each time, so it is closed before its text
  // changes.
  q.Close();
  q.SQL().SetText(kSqlParcelasTransportadora);
  q.ParamByName("codigo_fornecedor").SetAsFloat(fornecedor);
  q.ParamByName("sequencial_categoria_entrada").SetAsFloat(categoria);
  q.Open();
}

}  // namespace compras
