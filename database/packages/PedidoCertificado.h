#pragma once
// TALVO_VEN.PKG_PEDIDO.DATA_PRODUCAO_VALIDADE_CERTF(pedido, produto): the
// production and expiry dates of the boxes an order shipped of a product, as
// sanitary certificates print them under the product's line:
// "PRODUÇÃO: 02/03/2026 VALIDADE: 31/05/2026", each a range
// ("02/03/2026 A 04/03/2026") when the boxes differ; a date no box has is
// left out, and Null when the order shipped none of the product. A box's
// production date is its label's, else its lot's. One statement for both
// back-ends (the embedded routine runs it, the server defines it as its body).

namespace database::packages {

inline constexpr const char* kDataProducaoValidadeCertfSql =
    "SELECT TRIM(CASE WHEN MIN(D.PRODUCAO) IS NULL THEN NULL"
    "                 WHEN MIN(D.PRODUCAO) = MAX(D.PRODUCAO) THEN 'PRODUÇÃO: ' || TO_CHAR(MIN(D.PRODUCAO), 'DD/MM/YYYY')"
    "                 ELSE 'PRODUÇÃO: ' || TO_CHAR(MIN(D.PRODUCAO), 'DD/MM/YYYY') || ' A '"
    "                      || TO_CHAR(MAX(D.PRODUCAO), 'DD/MM/YYYY') END"
    "         || ' ' ||"
    "            CASE WHEN MIN(D.VALIDADE) IS NULL THEN NULL"
    "                 WHEN MIN(D.VALIDADE) = MAX(D.VALIDADE) THEN 'VALIDADE: ' || TO_CHAR(MIN(D.VALIDADE), 'DD/MM/YYYY')"
    "                 ELSE 'VALIDADE: ' || TO_CHAR(MIN(D.VALIDADE), 'DD/MM/YYYY') || ' A '"
    "                      || TO_CHAR(MAX(D.VALIDADE), 'DD/MM/YYYY') END)"
    "  FROM (SELECT TRUNC(NVL(LE.DATA_PRODUCAO, L.DATA_PRODUCAO)) PRODUCAO, TRUNC(LE.DATA_VALIDADE) VALIDADE"
    "          FROM TALVO_VEN.ITEM_PEDIDO_LOTE L"
    "          JOIN TALVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO"
    "          LEFT JOIN TALVO_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = L.ID_ITEM_PEDIDO_LOTE"
    "         WHERE I.SEQUENCIAL_PEDIDO = :pedido AND I.SEQUENCIAL_PRODUTO = :produto) D";

}  // namespace database::packages
