#pragma once
// The PIS/COFINS credit a nature of operation (CFOP) gives, shared by the purchase item screen's list
// and the XML import's item rows: over the TALVO_MAT.NATUREZA_OPERACAO row of :CODIGO_NATUREZA_OPERACAO,
// the smallest credit base and the smallest credit type of the CFOP with their descriptions; no row
// when the CFOP has neither.
#define CFOP_CREDITO_PIS_COFINS                                                                          \
  " B.CODIGO_BASE_CREDITO, BC.DESCRICAO_BASE_CREDITO,"                                                   \
  "       T.CODIGO_TIPO_CREDITO, TC.DESCRICAO_TIPO_CREDITO"                                               \
  "  FROM TALVO_MAT.NATUREZA_OPERACAO N"                                                                  \
  "  LEFT JOIN (SELECT SEQUENCIAL_NATUREZA_OPERACAO, MIN(CODIGO_BASE_CREDITO) CODIGO_BASE_CREDITO"        \
  "               FROM TALVO_FIS.BASE_CREDITO_CFOP GROUP BY SEQUENCIAL_NATUREZA_OPERACAO) B"             \
  "         ON B.SEQUENCIAL_NATUREZA_OPERACAO = N.CODIGO_NATUREZA_OPERACAO"                               \
  "  LEFT JOIN (SELECT SEQUENCIAL_NATUREZA_OPERACAO, MIN(CODIGO_TIPO_CREDITO) CODIGO_TIPO_CREDITO"        \
  "               FROM TALVO_FIS.TIPO_CREDITO_CFOP GROUP BY SEQUENCIAL_NATUREZA_OPERACAO) T"             \
  "         ON T.SEQUENCIAL_NATUREZA_OPERACAO = N.CODIGO_NATUREZA_OPERACAO"                               \
  "  LEFT JOIN TALVO_FIS.BASE_CREDITO_PIS_COFINS BC ON BC.CODIGO_BASE_CREDITO = B.CODIGO_BASE_CREDITO"    \
  "  LEFT JOIN TALVO_FIS.TIPO_CREDITO_PIS_COFINS TC ON TC.CODIGO_TIPO_CREDITO = T.CODIGO_TIPO_CREDITO"    \
  " WHERE N.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO"                                         \
  "   AND (B.CODIGO_BASE_CREDITO IS NOT NULL OR T.CODIGO_TIPO_CREDITO IS NOT NULL)"
