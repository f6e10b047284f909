#pragma once
// Pieces of the purchase-order statements that the purchase invoice's order link and the XML import's
// order lookup share (O is TALVO_MAT.ORDEM_COMPRA, F its TALVO_MAT.FORNECEDOR).

// The suppliers of the invoice supplier's group, given its document (:DOC): the same CNPJ, the
// branches of the document, and the head office of the document with its branches. Documents are
// compared by their digits: a file's CNPJ has no punctuation, the register may keep it formatted.
#define OC_GRUPO_FORNECEDOR                                                                                   \
  " (TALVO.SO_NUMERO(F.CGC) = TALVO.SO_NUMERO(:DOC) OR TALVO.SO_NUMERO(F.CGC_MATRIZ) = TALVO.SO_NUMERO(:DOC)"  \
  "  OR TALVO.SO_NUMERO(F.CGC) IN (SELECT TALVO.SO_NUMERO(G.CGC_MATRIZ) FROM TALVO_MAT.FORNECEDOR G"          \
  "                               WHERE TALVO.SO_NUMERO(G.CGC) = TALVO.SO_NUMERO(:DOC))"                      \
  "  OR TALVO.SO_NUMERO(F.CGC_MATRIZ) IN (SELECT TALVO.SO_NUMERO(G.CGC_MATRIZ) FROM TALVO_MAT.FORNECEDOR G"   \
  "                                      WHERE TALVO.SO_NUMERO(G.CGC) = TALVO.SO_NUMERO(:DOC)))"
// The order's currency rate on the day the parameter names (0 or none: 1).
#define OC_FATOR_INDICE(DIA) " NVL(NULLIF(TALVO_FIN.VALOR_INDICE(O.CODIGO_INDICE, " DIA "), 0), 1)"
// The payment condition of the order supplier's offer in its process's quotation, else the order's
// schedule, cut to 40 characters.
#define OC_PRAZO                                                                                              \
  " SUBSTR(NVL((SELECT MAX(CP.DESCRICAO) FROM TALVO_MAT.COTACAO_COMPRA CC"                                    \
  "               JOIN TALVO_MAT.COTACAO_COMPRA_FORNECEDOR CF ON CF.ID_COTACAO_COMPRA = CC.ID_COTACAO_COMPRA"   \
  "                                                         AND CF.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR"    \
  "               JOIN TALVO_MAT.CONDICAO_PAGAMENTO_COMPRA CP"                                               \
  "                 ON CP.ID_CONDICAO_PAGAMENTO_COMPRA = CF.ID_CONDICAO_PAGAMENTO_COMPRA"                      \
  "              WHERE CC.ANO_PROCESSO = O.ANO_PROCESSO AND CC.NUMERO_PROCESSO = O.NUMERO_PROCESSO),"          \
  "             TALVO_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(O.NUMERO_ORDEM_COMPRA, O.ANO_ORDEM_COMPRA)), 1, 40)"
// The order's purchase process as year "/" number (12 characters); null without one.
#define OC_PROCESSO                                                                                           \
  " CASE WHEN O.ANO_PROCESSO IS NOT NULL THEN SUBSTR(O.ANO_PROCESSO || '/' || O.NUMERO_PROCESSO, 1, 12) END"
