/*
 * Builds the SQL that finds a supplier's contracts and their open instalments, and tests whether
 * an invoice's return reports involve a card order. The two macros are pasted into the literals at
 * compile time, so the four statements share one definition of an open instalment and the
 * functions return static text that nobody frees. The caller binds the parameters, including
 * :NOTA, which may be null.
 */
#include "purchases/U_VinculosNotaEntrada.h"

#include "platform/db/Connection.h"

namespace compras {
namespace {

// Needs TITULO_PAGAR under the alias T. With :NOTA = 50, invoice 50 may name the title but invoice
// 51 closes it. With :NOTA null the title's own invoice takes that place, and if that is null too,
// -1 stands in so that the comparison is never against null, which would let every title through.
#define PARCELA_DISPONIVEL                                                                         \
  " T.DATA_BAIXA IS NULL AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA N"                   \
  "   WHERE N.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"                                 \
  "     AND N.SEQUENCIAL_NOTA_ENTRADA <> COALESCE(:NOTA, T.SEQUENCIAL_NOTA_ENTRADA, -1))"

// Needs CONTRATO under the alias C in the outer query. NVL turns the null sum of a contract
// without open instalments into 0.
#define VALOR_PENDENTE                                                                             \
  "NVL((SELECT SUM(T.VALOR) FROM TALVO_FIN.TITULO_PAGAR T WHERE T.ID_CONTRATO = C.ID_CONTRATO AND" \
  PARCELA_DISPONIVEL "), 0)"

}  // namespace

const char* SqlContratosFornecedor() {
  return "SELECT /*PRG #1754*/ C.ID_CONTRATO \"Contrato\", C.DESCRICAO \"Descrição\", C.ID_TIPO_CONTRATO \"Tipo\","
         "       TC.DESCRICAO \"Descrição Tipo\", TO_CHAR(" VALOR_PENDENTE ", 'FM999G999G990D90') \"Valor Pendente\""
         "  FROM TALVO_FIN.CONTRATO C LEFT JOIN TALVO_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO"
         " WHERE C.CODIGO_FORNECEDOR = :FORNECEDOR AND " VALOR_PENDENTE " > 0"
         " ORDER BY C.ID_CONTRATO";
}

// MAX without grouping returns one row even when nothing matches, with null as the description.
const char* SqlDescricaoContrato() {
  return "SELECT /*PRG #1754*/ MAX(C.DESCRICAO) FROM TALVO_FIN.CONTRATO C"
         " WHERE C.ID_CONTRATO = :CONTRATO AND " VALOR_PENDENTE " > 0";
}

const char* SqlParcelasContrato() {
  return "SELECT /*PRG #1754*/ T.SEQUENCIAL_TITULO_PAGAR \"Sequencial\", T.NUMERO_TITULO \"Número Título\","
         "       T.DATA_VENCIMENTO \"Data Vencimento\", TO_CHAR(T.VALOR, 'FM999G999G990D90') \"Valor\""
         "  FROM TALVO_FIN.TITULO_PAGAR T WHERE T.ID_CONTRATO = :CONTRATO AND" PARCELA_DISPONIVEL
         " ORDER BY T.DATA_VENCIMENTO DESC, T.SEQUENCIAL_TITULO_PAGAR DESC";
}

// A null :TITULO selects the second branch. A number can match several instalments there, so the
// earliest due date comes first.
const char* SqlParcelaContrato() {
  return "SELECT /*PRG #1754*/ T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR"
         "  FROM TALVO_FIN.TITULO_PAGAR T WHERE T.ID_CONTRATO IS NOT NULL AND" PARCELA_DISPONIVEL
         "   AND ((:TITULO IS NOT NULL AND T.SEQUENCIAL_TITULO_PAGAR = :TITULO)"
         "     OR (:TITULO IS NULL AND T.ID_CONTRATO = :CONTRATO AND TRIM(T.NUMERO_TITULO) = TRIM(:NUMERO)))"
         " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO DESC";
}

#undef VALOR_PENDENTE
#undef PARCELA_DISPONIVEL

bool BoletimPedidoCartao(db::Connection& base, double sequencialNotaEntrada) {
  // NVL keeps reports with a null OPERACAO in the count, since null <> 'R' would not be true.
  const db::Value n = base.QueryValue(
      "SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV B"
      "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO"
      "  JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"
      " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :N AND NVL(B.OPERACAO, ' ') <> 'R' AND E.TIPO = 'CT'",
      {{"N", sequencialNotaEntrada}});
  return !n.IsNull() && n.AsFloat() > 0;
}

}  // namespace compras
