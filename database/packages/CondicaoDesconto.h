#pragma once
// The statements of TALVO_VEN.PKG_CONDICAO_DESCONTO, shared by the routine and
// its server version so both read the same agreement.
#include <string>

namespace database::packages {

// The discount functions by name and the agreement column each one reads.
struct FuncaoCondicaoDesconto {
  const char* nome;
  const char* coluna;
};
inline constexpr FuncaoCondicaoDesconto kFuncoesCondicaoDesconto[] = {
    {"TALVO_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL", "DESCONTO_PROMOCIONAL"},
    {"TALVO_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL_ATE", "DESCONTO_PROMOCIONAL_ATE"},
    {"TALVO_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_ESPECIAL", "DESCONTO_ESPECIAL"},
    {"TALVO_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_ESPECIAL_ATE", "DESCONTO_ESPECIAL_ATE"},
    {"TALVO_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO", "DESCONTO_FINANCEIRO"},
    {"TALVO_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO_ATE", "DESCONTO_FINANCEIRO_ATE"},
};

// The column of the one agreement that applies to (:empresa, :representante,
// :cliente, :especie, :condicao), 0 without one: each key of an agreement
// is the order's or empty ("any"); the client's own agreement wins, then the
// one that names more keys, then the older one.
inline std::string CondicaoDescontoSql(const std::string& coluna) {
  return "SELECT NVL(MAX(X.VALOR), 0) FROM (\n"
         "SELECT CD." + coluna + " VALOR FROM TALVO_VEN.CONDICAO_DESCONTO CD\n"
         " WHERE (CD.CODIGO_EMPRESA IS NULL OR CD.CODIGO_EMPRESA = :empresa)\n"
         "   AND (CD.CODIGO_REPRESENTANTE IS NULL OR CD.CODIGO_REPRESENTANTE = :representante)\n"
         "   AND (CD.CODIGO_CLIENTE IS NULL OR CD.CODIGO_CLIENTE = :cliente)\n"
         "   AND (CD.SEQ_ESPECIE_COBRANCA IS NULL OR CD.SEQ_ESPECIE_COBRANCA = :especie)\n"
         "   AND (CD.SEQ_CONDICAO_PAGAMENTO IS NULL OR CD.SEQ_CONDICAO_PAGAMENTO = :condicao)\n"
         " ORDER BY CASE WHEN CD.CODIGO_CLIENTE IS NULL THEN 1 ELSE 0 END,\n"
         "   CASE WHEN CD.CODIGO_REPRESENTANTE IS NULL THEN 1 ELSE 0 END +\n"
         "   CASE WHEN CD.SEQ_ESPECIE_COBRANCA IS NULL THEN 1 ELSE 0 END +\n"
         "   CASE WHEN CD.SEQ_CONDICAO_PAGAMENTO IS NULL THEN 1 ELSE 0 END +\n"
         "   CASE WHEN CD.CODIGO_EMPRESA IS NULL THEN 1 ELSE 0 END,\n"
         "   CD.ID_CONDICAO_DESCONTO\n"
         " LIMIT 1) X";
}

// TALVO_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA(:cliente, :local): the delivery
// place of the client as one line ("code - street, number - city/state");
// Null for no place or a place of another client.
inline constexpr const char* kRetornaLocalEntregaSql =
    "SELECT MAX(NVL(L.CODIGO_LOCAL, TO_CHAR(L.SEQUENCIAL_LOCAL_ENTREGA)) || ' - ' || NVL(L.ENDERECO, '') ||\n"
    "  CASE WHEN L.NUMERO IS NOT NULL THEN ', ' || L.NUMERO END ||\n"
    "  CASE WHEN L.CIDADE IS NOT NULL THEN ' - ' || L.CIDADE || '/' || NVL(L.UF, '') END)\n"
    "  FROM TALVO_FIN.LOCAL_ENTREGA L\n"
    " WHERE L.CODIGO_CLIENTE = :cliente AND L.SEQUENCIAL_LOCAL_ENTREGA = :local";

}  // namespace database::packages
