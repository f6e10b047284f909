// The data sets, write-back statements, printers and reports that the issued-
// invoice form publishes for its own screen and for the print layouts.
#include <stdexcept>

#include "billing/RP_Ordem_Carregamento.h"
#include "billing/U_Receituarios.h"
#include "billing/U_Nota_Faturada.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "platform/report/Modelo.h"
#include "platform/ui/Events.h"

namespace {

// --- the list and its totals ------------------------------------------------------------

// The invoices of one load list, stand-alone ones (ORIGEM "M") left out.
const char* kSqlNotaFiscal = R"(SELECT /*PRG#4492*/ N.SEQUENCIAL_NOTA_SAIDA, N.CODIGO_EMPRESA, N.NOTA_SAIDA, N.SERIE,
       N.ESPECIE, N.DATA_EMISSAO, N.DATA_SAIDA, N.HORA_SAIDA, N.CODIGO_CLIENTE, N.SEQUENCIAL_ROMANEIO,
       N.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_CATEGORIA_PEDIDO, N.SEQUENCIAL_CONDICAO_PAGAMENTO,
       N.SEQUENCIAL_TRANSPORTADORA, N.ID_PROPRIEDADE_RURAL, N.TIPO_FRETE, N.SITUACAO, N.ORIGEM,
       N.TOTAL_PRODUTOS, N.VALOR_FRETE FRETE, N.VALOR_TOTAL, N.PESO_LIQUIDO, N.PESO_BRUTO, N.QUANTIDADE_VOLUMES,
       N.ESPECIE_VOLUMES, N.MARCA, N.SELO_FISCAL, N.SELO_FISCAL_SERIE, N.SELO_FISCAL_NUMERO, N.SELO_FISCAL_DIGITO,
       N.OBSERVACAO, N.OBSERVACOES_CORPO, N.BASE_CALCULO_ICMS, N.VALOR_ICMS, N.ID_NOTA_FISCAL,
       N.DATA_IMPRESSAO_NOTA, N.ALIQUOTA_FRETE,
       P.NUMERO_PEDIDO, NVL(P.MERCADO, 'I') TIPO_MERCADO,
       SUBSTR(TALVO_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA), 1, 20) CODIGO_NATUREZA_OPERACAO,
       SUBSTR(TALVO_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA), 1, 20) DESCRICAO_NATUREZA_OPERACAO,
       C.DESCRICAO DESCRICAO_CATEGORIA, C.OPERACAO OPERACAO_PEDIDO, C.SERIE SERIE_CATEGORIA,
       C.ESPECIE ESPECIE_CATEGORIA, NVL(C.GERA_DOC_SEM_VALIDADE_FISCAL, 0) GERA_DOC_SEM_VALIDADE_FISCAL,
       T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, CL.RAZAO_SOCIAL, CL.NOME_FANTAZIA,
       DECODE(N.SITUACAO, 'G', 'Gerada', 'I', 'Impressa', 'C', 'Cancelada', 'R', 'Denegada') DESCRICAO_SITUACAO,
       DECODE(EC.TIPO, 'CO', 'Sim', 'Não') BOLETO,
       DECODE(EC.TIPO, 'CA', 'Sim', 'Não') DUPLICATA,
       (SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA X
         WHERE X.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO AND X.SEQUENCIAL_NOTA_SAIDA > 0
           AND NVL(X.ORIGEM, ' ') <> 'M') LINHA,
       (SELECT MAX(X.NOTA_SAIDA) FROM TALVO_MAT.NOTA_SAIDA X
         WHERE X.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO AND X.SEQUENCIAL_NOTA_SAIDA > 0
           AND NVL(X.ORIGEM, ' ') <> 'M') MAIOR_NOTA,
       (SELECT NVL(MAX(F.ALTERAR_NOTA_SAIDA), 0) FROM TALVO_RH.FUNCIONARIO F
         WHERE F.USERNAME = TRIM(USER)) ALTERAR_NOTA_SAIDA,
       E.CODIGO_PAIS, TALVO.SO_NUMERO(E.CNPJ) CNPJ, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.SIF,
       (SELECT COUNT(*) FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT
         WHERE RT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
           AND RT.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO) EXISTE_TITULO
  FROM TALVO_MAT.NOTA_SAIDA N
  LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
  LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO C
         ON C.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(N.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO)
  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE
  LEFT JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
  LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
 WHERE N.SEQUENCIAL_ROMANEIO = :romaneio
   AND N.SEQUENCIAL_NOTA_SAIDA > 0
   AND N.SEQUENCIAL_ROMANEIO > 0
   AND NVL(N.ORIGEM, ' ') <> 'M'
 ORDER BY N.NOTA_SAIDA)";

const char* kColunasGravadas[] = {
    "SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA", "ESPECIE", "SERIE", "QUANTIDADE_VOLUMES", "ESPECIE_VOLUMES", "MARCA",
    "SITUACAO", "SEQUENCIAL_ROMANEIO", "PESO_BRUTO", "PESO_LIQUIDO", "CODIGO_CLIENTE", "SEQUENCIAL_TRANSPORTADORA",
    "TIPO_FRETE", "OBSERVACAO", "SEQUENCIAL_CATEGORIA_PEDIDO", "OBSERVACOES_CORPO", "SELO_FISCAL",
    "SELO_FISCAL_NUMERO", "SELO_FISCAL_DIGITO", "SELO_FISCAL_SERIE", "SEQUENCIAL_CONDICAO_PAGAMENTO", "ALIQUOTA_FRETE",
    "NOTA_SAIDA", "TOTAL_PRODUTOS", "VALOR_TOTAL"};

// Builds the SET list of the list's UPDATE: "SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO,
// CODIGO_EMPRESA = :CODIGO_EMPRESA, ..." and then the three special columns. The key is left out
// on purpose, because MontaDados puts it in the WHERE clause under its OLD_ name.
std::string ListaUpdate() {
  std::string s;
  // The separator depends on whether anything was written yet, so the first pair gets no comma and
  // each later one does.
  for (const char* c : kColunasGravadas) s += std::string(s.empty() ? "" : ", ") + c + " = :" + c;
  // The list publishes VALOR_FRETE under the alias FRETE, so the parameter must carry the alias
  // while the column keeps its own name. TRUNC drops the time of day, so that both dates are
  // stored at midnight and compare cleanly with plain dates.
  s += ", VALOR_FRETE = :FRETE, DATA_EMISSAO = TRUNC(:DATA_EMISSAO), DATA_SAIDA = TRUNC(:DATA_SAIDA)";
  return s;
}

// Gives one half of the INSERT per call: the column names with false, the matching parameters with
// true. SQL pairs the two halves by position alone, so both have to walk key, kColunasGravadas and
// tail in the same order. Keeping them in one function is what holds them together: a new entry in
// the array reaches both halves at once.
std::string ListaInsert(bool valores) {
  // The key leads the list here, unlike in ListaUpdate, because a new row has to be given its key.
  std::string s = valores ? ":SEQUENCIAL_NOTA_SAIDA" : "SEQUENCIAL_NOTA_SAIDA";
  // The key is already in the string, so each column can bring its comma in front without the
  // empty test ListaUpdate needs.
  for (const char* c : kColunasGravadas) s += std::string(", ") + (valores ? ":" : "") + c;
  // The tail's three entries must stay in step between the two strings: freight, issue date,
  // departure date. FRETE in the values stands opposite VALOR_FRETE in the columns.
  s += valores ? ", :FRETE, TRUNC(:DATA_EMISSAO), TRUNC(:DATA_SAIDA)" : ", VALOR_FRETE, DATA_EMISSAO, DATA_SAIDA";
  return s;
}

// Invoices of a load list that count: not cancelled (C) nor denied (R).
const char* kSqlTotal =
    "SELECT /*PRG#4492*/ NVL(SUM(VALOR_TOTAL), 0) VALOR_TOTAL FROM TALVO_MAT.NOTA_SAIDA"
    " WHERE SEQUENCIAL_ROMANEIO = :romaneio AND SITUACAO NOT IN ('C', 'R')";

// Adds up the weight written on the items of a load list's invoices. NVL sits around the SUM, so a
// list without items still gives one row with 0 instead of null. The situations left out are those
// of kSqlTotal, which keeps the weight and the money on the same set of invoices; an invoice whose
// SITUACAO is null fails the NOT IN test and is left out too.
const char* kSqlPesoRomaneio =
    "SELECT /*PRG#4492*/ NVL(SUM(I.PESO), 0) PESO FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I, TALVO_MAT.NOTA_SAIDA N"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND N.SEQUENCIAL_ROMANEIO = :sequencial_romaneio"
    "   AND N.SITUACAO NOT IN ('C', 'R')";

// Billing switches kept per company. A company without a line in PARAMETROS gives no row at all,
// not a row of defaults.
const char* kSqlParametros =
    "SELECT /*PRG#4492*/ IMPRIME_FRETE_NOTA, UTILIZA_SELO_FISCAL, PERCENTUAL_BASE, SERIE, IMPRIME_TIPO_NOTA,"
    " IMPRIME_IPI_NOTA, DESCONTO_FRETE_ITEM, CFOP_FRETE_DE, CFOP_FRETE_FE, FORNECEDOR_FRETE, TRAVAR_FAT_VALOR_DIVERGENTE"
    "  FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa";

// --- the print header -------------------------------------------------------------------------
// The printed client: where billing works by methods C and F the client is
// kept in the entity registry, so its name, documents, address and type come
// from its entity; the billing address, SUFRAMA and credit stay the client's.
#define ENTIDADE_OU_CLIENTE(e, c) "CASE WHEN E.ID_ENTIDADE IS NULL THEN C0." c " ELSE E." e " END " c ", "
// A derived table that kSqlImprimeNota joins as CL, with the client's column names whichever
// source is used. The method test stands in the ON clause of the left join: under another billing
// method E stays null, each CASE falls to the client's column and the client is still printed.
// Moved to a WHERE, the test would drop such clients. The choice hangs on the entity's key, not on
// each column, so an entity with an empty FANTASIA prints an empty one rather than the client's.
// Each ENTIDADE_OU_CLIENTE ends in a comma, so a plain column must follow the last.
#define CLIENTE_IMPRESSAO                                                                                     \
  "SELECT C0.CODIGO_CLIENTE, " ENTIDADE_OU_CLIENTE("NOME", "RAZAO_SOCIAL")                                  \
  ENTIDADE_OU_CLIENTE("FANTASIA", "NOME_FANTAZIA") ENTIDADE_OU_CLIENTE("CPF_CNPJ", "CGC")                    \
  ENTIDADE_OU_CLIENTE("RG_INSCRICAO", "INSCRICAO_ESTADUAL") ENTIDADE_OU_CLIENTE("ENDERECO", "ENDERECO")      \
  ENTIDADE_OU_CLIENTE("NUMERO", "NUMERO") ENTIDADE_OU_CLIENTE("BAIRRO", "BAIRRO")                            \
  ENTIDADE_OU_CLIENTE("CIDADE", "CIDADE") ENTIDADE_OU_CLIENTE("UF", "UF") ENTIDADE_OU_CLIENTE("CEP", "CEP")  \
  ENTIDADE_OU_CLIENTE("FONE", "FONE") ENTIDADE_OU_CLIENTE("TIPO_ENTIDADE", "TIPO_PESSOA")                    \
  " C0.SUFRAMA, C0.DATA_VALIDADE_SUFRAMA, C0.LIMITE_CREDITO, C0.ENDERECO_COBRANCA, C0.NUMERO_COBRANCA,"      \
  " C0.BAIRRO_COBRANCA, C0.CEP_COBRANCA, C0.CIDADE_COBRANCA, C0.UF_COBRANCA, TC.DESCRICAO RAMO_ATIVIDADE"    \
  "  FROM TALVO_FIN.CLIENTE C0"                                                                              \
  "  LEFT JOIN TALVO_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C0.SEQUENCIAL_TIPO_CLIENTE"          \
  "  LEFT JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C0.ID_ENTIDADE"                                      \
  "       AND EXISTS (SELECT 1 FROM TALVO.CONFIG_TALVO CT"                                                   \
  "                    WHERE CT.CALCULO_FATURAMENTO IN ('METODO_C', 'METODO_F'))"

// The layouts append their selection ("AND N.SEQUENCIAL_NOTA_SAIDA IN (...)") and an order.
const char* kSqlImprimeNota = R"(SELECT /*PRG#4492*/ N.SEQUENCIAL_NOTA_SAIDA, N.CODIGO_EMPRESA, N.NOTA_SAIDA,
       N.SEQUENCIAL_PEDIDO, N.ESPECIE, N.SERIE, N.DATA_EMISSAO, N.DATA_SAIDA,
       TO_CHAR(SYSDATE, 'HH24:MI:SS') HORA_SAIDA, N.TOTAL_PRODUTOS, N.VALOR_FRETE, N.VALOR_TOTAL,
       N.OBSERVACAO, N.OBSERVACOES_CORPO, N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES, N.MARCA, N.SITUACAO,
       N.SEQUENCIAL_ROMANEIO, N.PESO_BRUTO, N.PESO_LIQUIDO, DECODE(N.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,
       N.SELO_FISCAL, N.SELO_FISCAL_SERIE, N.SELO_FISCAL_NUMERO, N.SELO_FISCAL_DIGITO,
       CP.DESCRICAO CONDICAO_PAGAMENTO,
       (SELECT NVL(SUM(PC.QUANTIDADE_DIAS), 0) FROM TALVO_VEN.PARCELA_CONDICAO PC
         WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = N.SEQUENCIAL_CONDICAO_PAGAMENTO) DIAS,
       CL.CODIGO_CLIENTE, CL.RAZAO_SOCIAL, CL.NOME_FANTAZIA,
       DECODE(CL.UF, 'EX', '', CL.CGC) CGC, DECODE(CL.UF, 'EX', '', CL.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL,
       CL.ENDERECO, CL.NUMERO, CL.BAIRRO, CL.CIDADE, DECODE(CL.UF, 'EX', '', CL.UF) UF,
       DECODE(CL.UF, 'EX', '', CL.CEP) CEP, DECODE(CL.UF, 'EX', '', CL.FONE) FONE, CL.TIPO_PESSOA, CL.SUFRAMA,
       CL.LIMITE_CREDITO, CL.ENDERECO_COBRANCA, CL.NUMERO_COBRANCA, CL.BAIRRO_COBRANCA, CL.CEP_COBRANCA,
       CL.CIDADE_COBRANCA, CL.UF_COBRANCA, CL.RAMO_ATIVIDADE,
       NVL(T.RAZAO_SOCIAL, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA, T.ENDERECO ENDERECO_TRANSPORTADORA,
       T.CIDADE CIDADE_TRANSPORTADORA, T.UF UF_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA,
       T.INSCRICAO_ESTADUAL INSCRICAO_TRANSPORTADORA,
       R.PLACA_VEICULO, R.UF_PLACA, R.NUMERO_LACRE, R.TIPO_TRANSPORTE,
       P.NUMERO_PEDIDO, P.PEDIDO_CLIENTE, P.CODIGO_REPRESENTANTE, P.OBSERVACAO OBSERVACAO_PEDIDO,
       P.OBSERVACAO_NOTA, P.DESCONTO_PROMOCIONAL, P.DESCONTO_CONCEDIDO, P.DESCONTO_ESPECIAL, P.SEQUENCIAL_REDESPACHO,
       P.VALOR_FRETE FRETE_PEDIDO, P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_REGIAO_VENDA, P.DATA_EMISSAO DATA_PEDIDO,
       (SELECT MIN(X.ORDEM_CARREGAMENTO) FROM TALVO_VEN.PEDIDO X
         WHERE X.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO) MENOR_ORDEM_CARREGAMENTO,
       TALVO_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,
       TALVO_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,
       TALVO_FIS.BASE_ICMS(N.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,
       TALVO_FIS.VALOR_ICMS(N.SEQUENCIAL_NOTA_SAIDA) VALOR_ICMS,
       TALVO_FIS.VALOR_IPI(N.SEQUENCIAL_NOTA_SAIDA) VALOR_IPI,
       TALVO_FIS.BASE_ICMS_SUBSTITUICAO(N.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO,
       TALVO_FIS.VALOR_ICMS_SUBSTITUICAO(N.SEQUENCIAL_NOTA_SAIDA) VALOR_ICMS_SUBSTITUICAO,
       C.SERIE SERIE_CATEGORIA, C.ESPECIE ESPECIE_CATEGORIA, C.VALIDA_SUFRAMA, C.DESTACA_ICMS, C.CATEGORIA_SEROSA,
       C.CALCULA_ICMS_SOBRE_FRETE, C.VENDA_ORGAO_PUBLICO,
       EC.TIPO TIPO_COBRANCA,
       CL.CODIGO_CLIENTE || ' - ' || CL.RAZAO_SOCIAL NOME_CLIENTE, DECODE(CL.UF, 'EX', '', CL.CGC) CGC_CLIENTE,
       DECODE(CL.UF, 'EX', '', CL.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,
       CL.ENDERECO || DECODE(CL.NUMERO, NULL, '', ', ' || CL.NUMERO) ENDERECO_CLIENTE, CL.BAIRRO BAIRRO_CLIENTE,
       DECODE(CL.UF, 'EX', '', CL.CEP) CEP_CLIENTE, CL.CIDADE CIDADE_CLIENTE,
       DECODE(CL.UF, 'EX', '', CL.FONE) FONE_CLIENTE, DECODE(CL.UF, 'EX', '', CL.UF) UF_CLIENTE,
       CL.DATA_VALIDADE_SUFRAMA, N.VALOR_FRETE FRETE, 0 DESPESAS_ACESSORIAS,
       TALVO_FIS.VALOR_ICMS(N.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,
       TALVO_FIS.VALOR_ICMS_SUBSTITUICAO(N.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS_SUBSTITUICAO,
       TALVO_FIS.VALOR_IPI(N.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI,
       T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP, T.TIPO_PESSOA TIPO_PESSOA_TRANSP,
       CL.RAZAO_SOCIAL NOME_ENTIDADE_CLIENTE, C.SEQUENCIAL_CATEGORIA_PEDIDO CATEGORIA_PEDIDO_NOTA,
       N.OBSERVACAO OBSERVACOES, LE.RAZAO_SOCIAL FILIAL_LOCAL_ENTREGA,
       RP.NOME_FANTASIA NOME_FANTASIA_REPRESENTANTE, RP.FONE FONE_REPRESENTANTE
  FROM TALVO_MAT.NOTA_SAIDA N
  LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
  LEFT JOIN TALVO_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA
  LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO C
         ON C.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(N.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO)
  LEFT JOIN TALVO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = N.SEQUENCIAL_CONDICAO_PAGAMENTO
  LEFT JOIN ()" CLIENTE_IMPRESSAO R"() CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE
  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO
  LEFT JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
  LEFT JOIN TALVO_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
 WHERE N.SEQUENCIAL_NOTA_SAIDA > 0
)";

// --- items --------------------------------------------------------------------------------------
// The line total: unit items, and items with a billing unit of their own, by
// quantity; the others by weight; at the net price.
#define TOTAL_LINHA                                                                                            \
  "ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' OR I.CODIGO_UNIDADE_MEDIDA_FATURAM IS NOT NULL"                 \
  " THEN NVL(I.QUANTIDADE, 0) ELSE NVL(I.PESO, NVL(I.QUANTIDADE, 0)) END"                                      \
  " * (NVL(I.VALOR_UNITARIO, 0) - NVL(I.VALOR_UNITARIO, 0) * NVL(I.DESCONTO, 0) / 100), 2)"

// The printed description: the export one for a client abroad (state "EX"),
// else the billing one, each falling back to the next when empty.
#define DESCRICAO_PRODUTO                                                                                        \
  "SUBSTR(DECODE(CL.UF, 'EX', NVL(PR.DESCRICAO_EXPORTACAO, NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO)),"       \
  " NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO)), 1, 50)"

// A discount's rate as the layouts print it, with a decimal comma whatever the
// session's number settings.
#define PERCENTUAL_DESCONTO "REPLACE(TO_CHAR(NVL(D.PERCENTUAL, 0), 'FM990.00'), '.', ',')"

// An item's unit: its own, else the product's weight unit, else its unit.
#define UNIDADE_ITEM "NVL(I.CODIGO_UNIDADE_MEDIDA, NVL(PR.UNIDADE_PESO, PR.UNIDADE_MEDIDA))"

// Weight and total come from the lots tied to each item, not from the item's own weight. Lots of
// 10.5 and 9.5 at a price of 3.00 give PESO 20 and TOTAL_ITEM 60.00; an item without lots gives 0
// in both. The discount plays no part in this total, which sets it apart from TOTAL_LINHA.
// TIPO_FRETE turns the product's letter into a number: C is 1, F is 2, S is 3, and an empty or
// other letter counts as 1. The same mapping is repeated in the other item queries and must stay
// equal in all of them.
const char* kSqlItemNota =
    "SELECT /*PRG#4492*/ PR.CODIGO_PRODUTO, SUBSTR(PR.DESCRICAO, 1, 50) DESCRICAO, I.TIPO_UNIDADE_MEDIDA,"
    " I.QUANTIDADE, I.VALOR_UNITARIO,"
    " (SELECT NVL(SUM(L.PESO), 0) FROM TALVO_VEN.ITEM_PEDIDO_LOTE L WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO) PESO,"
    " ROUND((SELECT NVL(SUM(L.PESO), 0) FROM TALVO_VEN.ITEM_PEDIDO_LOTE L"
    "         WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO) * NVL(I.VALOR_UNITARIO, 0), 2) TOTAL_ITEM,"
    " I.ALIQUOTA_ICMS, I.CODIGO_SITUACAO_TRIBUTARIA, I.VALOR_IPI, I.ALIQUOTA_IPI,"
    " (SELECT NVL(SUM(L.PESO), 0) FROM TALVO_VEN.ITEM_PEDIDO_LOTE L WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)"
    " PESO_LIQUIDO, " UNIDADE_ITEM " CODIGO_UNIDADE_MEDIDA,"
    " DECODE(NVL(PR.TIPO_FRETE, 'C'), 'C', 1, 'F', 2, 'S', 3, 1) TIPO_FRETE"
    "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I, TALVO_VEN.PRODUTO PR"
    " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"
    "   AND EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA)"
    " ORDER BY PR.CODIGO_PRODUTO";

const char* kSqlItemNotaMetodoC =
    "SELECT /*PRG#4492*/ PR.CODIGO_PRODUTO, SUBSTR(PR.DESCRICAO, 1, 50) DESCRICAO, I.TIPO_UNIDADE_MEDIDA, I.QUANTIDADE,"
    " I.PESO, I.VALOR_UNITARIO, I.DESCONTO, " TOTAL_LINHA " TOTAL_ITEM, I.ALIQUOTA_ICMS, I.CODIGO_SITUACAO_TRIBUTARIA,"
    " I.VALOR_IPI, I.ALIQUOTA_IPI, NVL(I.PESO, 0) PESO_LIQUIDO, " UNIDADE_ITEM " CODIGO_UNIDADE_MEDIDA,"
    " DECODE(NVL(PR.TIPO_FRETE, 'C'), 'C', 1, 'F', 2, 'S', 3, 1) TIPO_FRETE,"
    " COUNT(*) OVER () QUANTIDADE_REGISTROS, SUM(" TOTAL_LINHA ") OVER () TOTAL_PRODUTOS"
    "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I, TALVO_VEN.PRODUTO PR"
    " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"
    " ORDER BY PR.CODIGO_PRODUTO";

// The typed rows of the three item data sets. Every row has the same columns:
// product rows (1) carry the item, the others a text in DESCRICAO and, for the
// text rows the layouts print as observations (4 to 13), in OBSERVACAO_CORPO,
// with an amount in TOTAL_ITEM (discounts, 2) or DESCONTO_SUFRAMA (10 to 13).
enum class ItensTipados { Frig, Geral, Marvosa };

// The invoice's own freight type, as the product rows give theirs, carried by
// the text rows: the layouts take the freight type of the last row, and the
// observations come last.
#define TIPO_FRETE_NOTA                                                              \
  "(SELECT DECODE(NF.TIPO_FRETE, 'C', 1, 2) FROM TALVO_MAT.NOTA_SAIDA NF"            \
  " WHERE NF.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA)"

// Writes one UNION ALL branch for a row that is no product. A union matches columns by position
// and takes names from its first branch, so the 25 values here must follow the product row of
// SqlItensTipados exactly; a column added there needs its place here too. The arguments are SQL,
// not plain text: `texto` and `valor` are expressions, with literals already quoted by the caller,
// and `resto` starts at FROM and carries the WHERE.
std::string LinhaDeTexto(int tipo, const std::string& texto, const std::string& valor, const std::string& resto) {
  // `texto` is written twice, as DESCRICAO and as OBSERVACAO_CORPO. `valor` lands in
  // DESCONTO_SUFRAMA while TOTAL_ITEM gets 0, which keeps these rows out of the invoice total
  // summed by the outer query. The leading blanks matter, as the branch is glued straight to the
  // end of the previous one.
  return "        UNION ALL"
         "        SELECT " +
         std::to_string(tipo) + ", NULL, " + texto +
         ", NULL, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, " TIPO_FRETE_NOTA ", " + texto +
         ", " + valor + ", NULL, NULL, NULL " + resto;
}

// Assembles one query whose rows print in order as the body of an invoice: products first, then
// discounts, the seal number, up to three slices of the body text, delivery notes and the SUFRAMA
// lines. Only Frig takes a path of its own; Geral and Marvosa get the same text, each for its own
// data set. All branches share the single parameter :SEQUENCIAL_NOTA_SAIDA, so it is set once by
// name.
std::string SqlItensTipados(ItensTipados variante) {
  // This flag decides three things that belong together: which discount kinds are kept out of the
  // type 2 rows, the wording of row 10, and whether rows 11 to 13 show discounts or row 11 shows
  // the registration number.
  const bool frig = variante == ItensTipados::Frig;
  // The invoice with the order's category and the client, for the SUFRAMA rows.
  const std::string notaSuframa =
      "          FROM TALVO_MAT.NOTA_SAIDA N"
      "          LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
      "          JOIN TALVO_VEN.CATEGORIA_PEDIDO C"
      "            ON C.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(N.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO)"
      "          JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE";
  // A client whose SUFRAMA registration is valid on the invoice's date, for a category that checks it.
  const std::string suframaValido =
      "           AND NVL(C.VALIDA_SUFRAMA, 0) = 1 AND CL.SUFRAMA IS NOT NULL"
      "           AND N.DATA_EMISSAO <= CL.DATA_VALIDADE_SUFRAMA";
  // The source of a row for one discount kind. The kind is pasted into the text between quotes, so
  // only fixed codes from this function belong here. Rows built on it appear whenever the invoice
  // has that discount; the client's registration and its validity are tested only for the rows
  // built on notaSuframa.
  auto desconto = [](const char* tipo) {
    return std::string(
               "          FROM TALVO_MAT.NOTA_SAIDA_DESCONTO D"
               "         WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND D.TIPO_DESCONTO = '") +
           tipo + "'";
  };
  // Held as a std::string so that it can be added between plain literals. A rate of 7 prints as
  // "7,00" and 0.5 as "0,50"; the format has three places before the decimal point, so a rate of
  // 1000 or more would print as number signs.
  const std::string percentual = PERCENTUAL_DESCONTO;

  // The outer SELECT counts all rows, texts included, and sums TOTAL_ITEM. Type 2 discounts carry
  // their amount negative, so items of 100.00 and 50.00 with a discount of 10.00 give
  // TOTAL_PRODUTOS 140.00, while SUFRAMA amounts sit in their own column and are not taken off.
  // The body text is cut in pieces of 130: with 300 characters rows 4, 5 and 6 hold 1 to 130, 131
  // to 260 and 261 to 300; with 200 row 6 is missing; what lies beyond 390 is not printed. An
  // empty text has a null length and gives no row.
  std::string sql =
      "SELECT /*PRG#4492*/ X.*, COUNT(*) OVER () QUANTIDADE_REGISTROS, NVL(SUM(X.TOTAL_ITEM) OVER (), 0) TOTAL_PRODUTOS"
      "  FROM (SELECT 1 TIPO, PR.CODIGO_PRODUTO, " DESCRICAO_PRODUTO " DESCRICAO, I.TIPO_UNIDADE_MEDIDA,"
      "               I.QUANTIDADE, I.PESO, I.VALOR_UNITARIO, " TOTAL_LINHA " TOTAL_ITEM, NVL(I.ALIQUOTA_ICMS, 0) ALIQUOTA_ICMS,"
      "               I.ALIQUOTA_IPI, I.VALOR_IPI, I.CODIGO_SITUACAO_TRIBUTARIA, I.CODIGO_NATUREZA_OPERACAO,"
      "               N.OBSERVACOES_CORPO, " UNIDADE_ITEM " CODIGO_UNIDADE_MEDIDA,"
      // Unit items print their quantity where the others print their weight.
      "               NVL(I.CODIGO_UNIDADE_MEDIDA_FATURAM, DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', PR.UNIDADE_MEDIDA, NULL))"
      "               CODIGO_UNIDADE_MEDIDA_FATURAM,"
      "               NVL(I.PESO, 0) PESO_LIQUIDO, CF.CODIGO_CLASSIFICACAO, I.SEQUENCIAL_PRODUTO,"
      "               DECODE(NVL(PR.TIPO_FRETE, 'C'), 'C', 1, 'F', 2, 'S', 3, 1) TIPO_FRETE,"
      "               CAST(NULL AS VARCHAR2(130)) OBSERVACAO_CORPO, 0 DESCONTO_SUFRAMA,"
      "               P.CODIGO_REPRESENTANTE, CF.CODIGO_NCM CLASSIFICACAO_FISCAL, I.ID_ITEM_SAIDA_PRODUTO"
      "          FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
      "          JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
      "          JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
      "          LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
      "          LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
      "          LEFT JOIN TALVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL"
      "         WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"
      "        UNION ALL"
      "        SELECT 2, NULL, DECODE(D.TIPO_DESCONTO, 'PR', 'DESCONTO PROMOCIONAL.....: ',"
      "               'DESCONTO CONCEDIDO.......: ') || TO_CHAR(NVL(D.PERCENTUAL, 0), '990.00') || '%',"
      "               NULL, 0, 0, 0, -D.VALOR, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, " TIPO_FRETE_NOTA ","
      "               NULL, 0, NULL, NULL, NULL"
      "          FROM TALVO_MAT.NOTA_SAIDA_DESCONTO D"
      "         WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"
      "           AND NVL(D.TIPO_DESCONTO, ' ') NOT IN ('ES', 'SF'" +
      std::string(frig ? ", 'IC', 'SP', 'SC'" : "") +
      ")"
      "        UNION ALL"
      "        SELECT 3, NULL, 'NUMERO DO LACRE..........: ' || R.NUMERO_LACRE, NULL, 0, 0, 0, 0, 0, 0, 0,"
      "               NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, " TIPO_FRETE_NOTA ", NULL, 0, NULL, NULL, NULL"
      "          FROM TALVO_MAT.NOTA_SAIDA N JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO"
      "         WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND R.NUMERO_LACRE IS NOT NULL"
      "           AND R.NUMERO_LACRE <> '0'"
      "        UNION ALL"
      "        SELECT K.TIPO, NULL, SUBSTR(N.OBSERVACOES_CORPO, K.INICIO, 130), NULL, 0, 0, 0, 0, 0, 0, 0,"
      "               NULL, NULL, N.OBSERVACOES_CORPO, NULL, NULL, 0, NULL, NULL, " TIPO_FRETE_NOTA ","
      "               SUBSTR(N.OBSERVACOES_CORPO, K.INICIO, 130), 0, NULL, NULL, NULL"
      "          FROM TALVO_MAT.NOTA_SAIDA N,"
      "               (SELECT 4 TIPO, 1 INICIO FROM DUAL UNION ALL SELECT 5, 131 FROM DUAL"
      "                UNION ALL SELECT 6, 261 FROM DUAL) K"
      "         WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND LENGTH(N.OBSERVACOES_CORPO) >= K.INICIO" +
      LinhaDeTexto(7, "SUBSTR(E.OBSERVACAO_LOCAL_ENTREGA, 1, 80)", "0",
                   "          FROM TALVO_MAT.NOTA_SAIDA N"
                   "          JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
                   "          JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
                   "         WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"
                   "           AND P.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL") +
      // The order's delivery place: name and street, then district, town, postal code and state.
      LinhaDeTexto(8,
                   "SUBSTR('Local de Entrega: ' || LE.RAZAO_SOCIAL || ' Endereco: ' || LE.ENDERECO"
                   " || DECODE(LE.NUMERO, NULL, '', ', ' || LE.NUMERO), 1, 130)",
                   "0",
                   "          FROM TALVO_MAT.NOTA_SAIDA N"
                   "          JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
                   "          JOIN TALVO_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA"
                   "         WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA") +
      LinhaDeTexto(9,
                   "SUBSTR('Bairro: ' || LE.BAIRRO || ' Cidade: ' || LE.CIDADE || ' Cep: ' || LE.CEP"
                   " || ' UF: ' || LE.UF, 1, 130)",
                   "0",
                   "          FROM TALVO_MAT.NOTA_SAIDA N"
                   "          JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
                   "          JOIN TALVO_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA"
                   "         WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA") +
      // The SUFRAMA discount ("SF").
      LinhaDeTexto(10,
                   frig ? std::string("'Desconto Referente ICMS Suframa'")
                        : "'Desconto de ' || " + percentual + " || '% (Art. 84 do anexo I do RICMS)'",
                   "NVL(D.VALOR, 0)",
                   notaSuframa +
                       "          JOIN TALVO_MAT.NOTA_SAIDA_DESCONTO D"
                       "            ON D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND D.TIPO_DESCONTO = 'SF'"
                       "         WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA" +
                       suframaValido);
  // The kinds IC, SP and SC were excluded from the type 2 branch above for this variant, so each
  // shows once, here, with its amount in DESCONTO_SUFRAMA and without lowering TOTAL_PRODUTOS. In
  // the other variants they stay among the type 2 rows and do lower it. Changing one of the two
  // places without the other would print a discount twice or not at all.
  if (frig) {
    sql += LinhaDeTexto(11, "'ICMS DISPENSADO'", "NVL(D.VALOR, 0)", desconto("IC")) +
           LinhaDeTexto(12, "'Desconto Referente PIS Suframa: ' || " + percentual + " || '%'", "NVL(D.VALOR, 0)",
                        desconto("SP")) +
           LinhaDeTexto(13, "'Desconto Referente Cofins Suframa: ' || " + percentual + " || '%'", "NVL(D.VALOR, 0)",
                        desconto("SC"));
  } else {
    // Prints the client's registration number under the same validity test as row 10, but without
    // joining the discount, so it also appears on an invoice that has no SF discount. Its amount
    // is 0 because the line is only a text.
    sql += LinhaDeTexto(11, "'Cod. Suframa: ' || CL.SUFRAMA", "0",
                        notaSuframa + "         WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA" + suframaValido);
  }
  // The item key last, so items of one product come in the order they were written on every back-end.
  return sql + ") X ORDER BY DECODE(X.TIPO, 1, 0, 1), X.CODIGO_PRODUTO, X.TIPO, X.ID_ITEM_SAIDA_PRODUTO";
}

// Gross weight is the net weight plus the product's package weight for each unit of quantity: an
// item of 200 with quantity 10 and a package of 0.5 gives 200 net and 205 gross. The left join
// keeps products without a package, which add nothing, and the outer NVL turns an invoice without
// items into a row of zeros.
const char* kSqlPesoNota =
    "SELECT /*PRG#4492*/ NVL(SUM(I.PESO), 0) PESO_LIQUIDO,"
    " NVL(SUM(NVL(I.PESO, 0) + NVL(EM.PESO, 0) * NVL(I.QUANTIDADE, 0)), 0) PESO_BRUTO"
    "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
    "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "  LEFT JOIN TALVO_VEN.EMBALAGEM EM ON EM.ID_EMBALAGEM = PR.ID_EMBALAGEM"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA";

// The text stops inside its WHERE clause, with a line break, so that a condition beginning with
// AND can be added behind it. Run as it stands it would sum the items of all invoices.
const char* kSqlSomaPesoNotas =
    "SELECT /*PRG#4492*/ NVL(SUM(I.PESO), 0) SOMA_PESO_LIQUIDO FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I, TALVO_MAT.NOTA_SAIDA N"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n";

// Reads its invoices from TALVO.CLAUSULA_IN under key 1, so the numbers have to be stored there
// before the query is opened; with none stored it returns nothing. DISTINCT works on the mapped
// number, not the letter: a product with C and one with no letter give a single row with 1. More
// than one row means the selection mixes kinds of freight.
const char* kSqlTipoFrete =
    "SELECT /*PRG#4492*/ DISTINCT DECODE(NVL(PR.TIPO_FRETE, 'C'), 'C', 1, 'F', 2, 'S', 3, 1) TIPO_FRETE"
    "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = 1)";

// --- observations and taxes ------------------------------------------------------------------------

const char* kSqlObservacao =
    "SELECT /*PRG#4492*/ DISTINCT SUBSTR(REPLACE(REPLACE(G.OBSERVACAO, CHR(13), ''), CHR(10), ' '), 1, 145) OBSERVACAO, 1 ORDEM"
    "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
    "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "  JOIN TALVO_VEN.GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND G.OBSERVACAO IS NOT NULL"
    " UNION ALL"
    " SELECT SUBSTR(N.OBSERVACAO, 1, 145), 2 FROM TALVO_MAT.NOTA_SAIDA N"
    "  WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND N.OBSERVACAO IS NOT NULL"
    " ORDER BY 2";

// Tax summaries from the tax rows the billing run writes on the items.
// The ICMS lines by operation code; the layouts' tax summary reads the
// columns CODIGO_NATUREZA_OPERACAO, BASE_CALCULO and IMPOSTO_DEBITADO too.
// (Its OBSERVACAO has no source here yet and prints blank.)
// The invoice's taxed ICMS rows (tax 1, kind 1) and its IPI rows (tax 2), as
// its taxation wrote them: operation, base, rate, tax, the row's observation.
#define TALVO_SQL_RESUMO_IMPOSTO(imposto)                                                                    \
  "SELECT /*PRG#4492*/ T.CODIGO_NATUREZA_OPERACAO NATUREZA_OPERACAO, T.CODIGO_NATUREZA_OPERACAO,"            \
  " NVL(T.BASE_CALCULO, 0) BASE, NVL(T.BASE_CALCULO, 0) BASE_CALCULO, NVL(T.ALIQUOTA, 0) ALIQUOTA,"          \
  " NVL(T.IMPOSTO_DEBITADO, 0) IMPOSTO, NVL(T.IMPOSTO_DEBITADO, 0) IMPOSTO_DEBITADO,"                         \
  " SUBSTR(T.OBSERVACOES, 1, 20) OBSERVACAO, COUNT(*) OVER () QUANTIDADE_REGISTROS"                          \
  "  FROM TALVO_FIS.TRIBUTACAO_SAIDA T"                                                                      \
  " WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND T.CODIGO_TIPO_IMPOSTO = " imposto              \
  "   AND T.CODIGO_TIPO_TRIBUTACAO = 1"                                                                      \
  " ORDER BY T.CODIGO_NATUREZA_OPERACAO, T.ALIQUOTA, T.ID_TRIBUTACAO_SAIDA"

// The macro glues its argument in as an adjacent string literal, so it must be passed in quotes; a
// variable would not compile. The whole text is fixed at build time and only the invoice is a
// parameter.
const char* kSqlResumo = TALVO_SQL_RESUMO_IMPOSTO("1");
// The result has the same columns as kSqlResumo, so code that reads one summary can read the
// other. Both repeat the number of rows on each row, and an invoice without such tax rows returns
// nothing.
const char* kSqlIpi = TALVO_SQL_RESUMO_IMPOSTO("2");

// --- titles and duplicates ----------------------------------------------------------------------------

const char* kSqlFatura =
    "SELECT /*PRG#4492*/ T.NUMERO_TITULO,"
    " DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', NVL(T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO), T.DATA_VENCIMENTO)"
    " DATA_VENCIMENTO, T.VALOR"
    "  FROM TALVO_FIN.TITULO_RECEBER T"
    "  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
    "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO"
    "  LEFT JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"
    "   AND (R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA OR R.SEQUENCIAL_NOTA_SAIDA IS NULL)"
    " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO";

// Limited to titles whose collection kind is CA, the same test the list uses to show DUPLICATA as
// "Sim"; a title without a collection kind drops out through the inner join. The invoice is found
// by the number stored on the title itself, not through the order link that kSqlFatura follows.
// The trailing line break leaves the WHERE open for a selection, as Q_Impressao_Duplicata_Pastrilo
// adds one.
const char* kSqlImpressaoDuplicata =
    "SELECT /*PRG#4492*/ T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR,"
    " N.NOTA_SAIDA, N.VALOR_TOTAL, CL.RAZAO_SOCIAL, CL.CGC, CL.INSCRICAO_ESTADUAL, CL.ENDERECO, CL.NUMERO, CL.BAIRRO,"
    " CL.CIDADE, CL.UF, CL.CEP, CL.ENDERECO_COBRANCA, CL.CIDADE_COBRANCA, CL.UF_COBRANCA"
    "  FROM TALVO_FIN.TITULO_RECEBER T"
    "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA"
    "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
    "  JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
    " WHERE EC.TIPO = 'CA'\n";

// Differs from kSqlImpressaoDuplicata in three ways: it takes titles of all collection kinds, it
// reads the client from the title instead of the invoice, and it has no billing address columns.
// WHERE 1 = 1 filters nothing; it is there so that an added condition can always begin with AND.
const char* kSqlImpressaoDuplicataMetodoC =
    "SELECT /*PRG#4492*/ T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR,"
    " N.NOTA_SAIDA, N.VALOR_TOTAL, CL.RAZAO_SOCIAL, CL.CGC, CL.INSCRICAO_ESTADUAL, CL.ENDERECO, CL.NUMERO, CL.BAIRRO,"
    " CL.CIDADE, CL.UF, CL.CEP"
    "  FROM TALVO_FIN.TITULO_RECEBER T"
    "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA"
    "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
    " WHERE 1 = 1\n";

// Builds the duplicate from the invoice alone, without looking at any title. Invoice 5678 gives
// number "5678-1" over its full value, due on its issue date. As the text ends in an open WHERE,
// the selection of invoices has to be added before use, or each invoice in the table is returned.
const char* kSqlDuplicataMarchant =
    "SELECT /*PRG#4492*/ N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA || '-1' NUMERO_TITULO, N.DATA_EMISSAO,"
    " N.DATA_EMISSAO DATA_VENCIMENTO, N.VALOR_TOTAL VALOR, N.NOTA_SAIDA, N.VALOR_TOTAL, CL.RAZAO_SOCIAL, CL.CGC,"
    " CL.INSCRICAO_ESTADUAL, CL.ENDERECO, CL.NUMERO, CL.BAIRRO, CL.CIDADE, CL.UF, CL.CEP"
    "  FROM TALVO_MAT.NOTA_SAIDA N JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
    " WHERE 1 = 1\n";

// Covers just the invoices for which no title points back at them, so it and the title-based
// queries do not return the same invoice. The due date is the issue date plus the days of the
// payment condition's instalments added up: one instalment of 30 days on an invoice of 1 March
// gives 31 March, and no condition or no instalments adds 0. The number is the bare invoice
// number, with no suffix. Further conditions may follow the line break.
const char* kSqlDuplicataSemTitulo =
    "SELECT /*PRG#4492*/ N.SEQUENCIAL_NOTA_SAIDA, TO_CHAR(N.NOTA_SAIDA) NUMERO_TITULO, N.DATA_EMISSAO,"
    " N.DATA_EMISSAO + (SELECT NVL(SUM(PC.QUANTIDADE_DIAS), 0) FROM TALVO_VEN.PARCELA_CONDICAO PC"
    "                    WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = N.SEQUENCIAL_CONDICAO_PAGAMENTO) DATA_VENCIMENTO,"
    " N.VALOR_TOTAL VALOR, N.NOTA_SAIDA, N.VALOR_TOTAL, CL.RAZAO_SOCIAL, CL.CGC, CL.INSCRICAO_ESTADUAL, CL.ENDERECO,"
    " CL.NUMERO, CL.BAIRRO, CL.CIDADE, CL.UF, CL.CEP"
    "  FROM TALVO_MAT.NOTA_SAIDA N JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
    " WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)\n";

// --- the document without fiscal validity --------------------------------------------------------------

const char* kSqlDoc =
    "SELECT /*PRG#4492*/ N.SEQUENCIAL_NOTA_SAIDA, TO_CHAR(N.NOTA_SAIDA, 'FM00000000') NUMERO, N.DATA_EMISSAO,"
    " E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CNPJ CNPJ_EMPRESA, E.INSCRICAO_ESTADUAL INSCRICAO_EMPRESA,"
    " E.ENDERECO || ' ' || E.NUMERO ENDERECO_EMPRESA, E.CIDADE CIDADE_EMPRESA, E.UF UF_EMPRESA,"
    " CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CL.CGC CNPJ_CLIENTE, CL.INSCRICAO_ESTADUAL INSCRICAO_CLIENTE,"
    " CL.ENDERECO || ' ' || CL.NUMERO ENDERECO_CLIENTE, CL.CIDADE CIDADE_CLIENTE, CL.UF UF_CLIENTE,"
    " NVL(T.RAZAO_SOCIAL, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA, R.PLACA_VEICULO, N.QUANTIDADE_VOLUMES,"
    " N.PESO_LIQUIDO, N.PESO_BRUTO, N.TOTAL_PRODUTOS, N.VALOR_FRETE, N.VALOR_TOTAL"
    "  FROM TALVO_MAT.NOTA_SAIDA N"
    "  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
    "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
    "  LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
    "  JOIN TALVO_VEN.CATEGORIA_PEDIDO C"
    "    ON C.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(N.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO)"
    "  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA"
    "  LEFT JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO"
    " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = 0)"
    "   AND NVL(C.GERA_DOC_SEM_VALIDADE_FISCAL, 0) = 1"
    " ORDER BY N.NOTA_SAIDA";

// A title kept in an index is converted with the factor of its issue date, not of its due date or
// of today: 100.00 at a factor of 5.25 prints 525.00. A title without an index, or an index with
// no factor for that day, is multiplied by 1. Rounding comes after the multiplication.
const char* kSqlTit =
    "SELECT /*PRG#4492*/ T.NUMERO_TITULO, T.DATA_VENCIMENTO,"
    " ROUND(T.VALOR * CASE WHEN T.CODIGO_INDICE IS NULL THEN 1"
    "                      ELSE NVL(TALVO_FIN.VALOR_INDICE(T.CODIGO_INDICE, T.DATA_EMISSAO), 1) END, 2) VALOR"
    "  FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota"
    " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO";

// For products measured in m2 or lt the weight column shows the quantity instead; LOWER makes the
// test accept "M2" as well. The total is not touched by this and still follows TOTAL_LINHA. Its
// parameter has the same name as that of kSqlTit, so the two data sets can be set to one invoice
// in the same way.
const char* kSqlItem =
    "SELECT /*PRG#4492*/ PR.CODIGO_PRODUTO, PR.DESCRICAO, I.QUANTIDADE, PR.UNIDADE_MEDIDA,"
    " CASE WHEN LOWER(PR.UNIDADE_MEDIDA) IN ('m2', 'lt') THEN I.QUANTIDADE ELSE I.PESO END PESO,"
    " I.VALOR_UNITARIO, I.CODIGO_SITUACAO_TRIBUTARIA, I.ALIQUOTA_ICMS, " TOTAL_LINHA " TOTAL_ITEM"
    "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota ORDER BY PR.CODIGO_PRODUTO";

// A4 portrait: the document's header, its titles and its items.
const char* kModeloDoc = R"({
  "titulo": "Documento sem Validade Fiscal",
  "dados": "doc",
  "imprimeSeVazio": false,
  "fonte": {"familia": "DejaVu Sans", "tamanho": 8},
  "pagina": {"tamanho": "A4", "orientacao": "retrato",
             "margens": {"esquerda": 8, "direita": 8, "topo": 8, "base": 12}},
  "bandas": {
    "cabecalhoPagina": {"altura": 30, "elementos": [
      {"tipo": "imagem", "x": 0, "y": 0, "largura": 30, "altura": 20, "imagem": "logotipo"},
      {"tipo": "texto", "x": 32, "y": 0, "largura": 120, "altura": 7, "texto": "DOCUMENTO SEM VALIDADE FISCAL",
       "alinhamento": "centro", "fonte": {"tamanho": 12, "negrito": true}},
      {"tipo": "campo", "x": 32, "y": 9, "largura": 120, "altura": 5, "campo": "RAZAO_SOCIAL_EMPRESA",
       "fonte": {"negrito": true}},
      {"tipo": "campo", "x": 32, "y": 14, "largura": 120, "altura": 4, "campo": "ENDERECO_EMPRESA"},
      {"tipo": "campo", "x": 32, "y": 18, "largura": 60, "altura": 4, "campo": "CIDADE_EMPRESA"},
      {"tipo": "campo", "x": 94, "y": 18, "largura": 10, "altura": 4, "campo": "UF_EMPRESA"},
      {"tipo": "texto", "x": 156, "y": 0, "largura": 12, "altura": 5, "texto": "Nº", "fonte": {"negrito": true}},
      {"tipo": "campo", "x": 168, "y": 0, "largura": 26, "altura": 5, "campo": "NUMERO", "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 156, "y": 6, "largura": 12, "altura": 4, "texto": "Emissão"},
      {"tipo": "campo", "x": 168, "y": 6, "largura": 26, "altura": 4, "campo": "DATA_EMISSAO", "formato": "dd/mm/yyyy"},
      {"tipo": "linha", "x": 0, "y": 28, "largura": 194, "altura": 0}]},
    "detalhe": {"altura": 40, "elementos": [
      {"tipo": "texto", "x": 0, "y": 1, "largura": 20, "altura": 4, "texto": "Cliente:", "fonte": {"negrito": true}},
      {"tipo": "campo", "x": 20, "y": 1, "largura": 120, "altura": 4, "campo": "RAZAO_SOCIAL_CLIENTE"},
      {"tipo": "texto", "x": 142, "y": 1, "largura": 12, "altura": 4, "texto": "CNPJ:"},
      {"tipo": "campo", "x": 154, "y": 1, "largura": 40, "altura": 4, "campo": "CNPJ_CLIENTE"},
      {"tipo": "campo", "x": 20, "y": 6, "largura": 120, "altura": 4, "campo": "ENDERECO_CLIENTE"},
      {"tipo": "campo", "x": 20, "y": 11, "largura": 60, "altura": 4, "campo": "CIDADE_CLIENTE"},
      {"tipo": "campo", "x": 82, "y": 11, "largura": 10, "altura": 4, "campo": "UF_CLIENTE"},
      {"tipo": "texto", "x": 0, "y": 17, "largura": 26, "altura": 4, "texto": "Transportador:", "fonte": {"negrito": true}},
      {"tipo": "campo", "x": 26, "y": 17, "largura": 100, "altura": 4, "campo": "RAZAO_SOCIAL_TRANSPORTADORA"},
      {"tipo": "texto", "x": 130, "y": 17, "largura": 12, "altura": 4, "texto": "Placa:"},
      {"tipo": "campo", "x": 142, "y": 17, "largura": 30, "altura": 4, "campo": "PLACA_VEICULO"},
      {"tipo": "texto", "x": 0, "y": 23, "largura": 20, "altura": 4, "texto": "Volumes:"},
      {"tipo": "campo", "x": 20, "y": 23, "largura": 20, "altura": 4, "campo": "QUANTIDADE_VOLUMES", "formato": "#,0"},
      {"tipo": "texto", "x": 44, "y": 23, "largura": 22, "altura": 4, "texto": "Peso Líquido:"},
      {"tipo": "campo", "x": 66, "y": 23, "largura": 24, "altura": 4, "campo": "PESO_LIQUIDO", "formato": "#,0.000"},
      {"tipo": "texto", "x": 94, "y": 23, "largura": 22, "altura": 4, "texto": "Peso Bruto:"},
      {"tipo": "campo", "x": 116, "y": 23, "largura": 24, "altura": 4, "campo": "PESO_BRUTO", "formato": "#,0.000"},
      {"tipo": "texto", "x": 0, "y": 29, "largura": 30, "altura": 4, "texto": "Total Produtos:"},
      {"tipo": "campo", "x": 30, "y": 29, "largura": 30, "altura": 4, "campo": "TOTAL_PRODUTOS", "formato": "#,0.00"},
      {"tipo": "texto", "x": 64, "y": 29, "largura": 14, "altura": 4, "texto": "Frete:"},
      {"tipo": "campo", "x": 78, "y": 29, "largura": 26, "altura": 4, "campo": "VALOR_FRETE", "formato": "#,0.00"},
      {"tipo": "texto", "x": 108, "y": 29, "largura": 24, "altura": 4, "texto": "Valor Total:", "fonte": {"negrito": true}},
      {"tipo": "campo", "x": 132, "y": 29, "largura": 30, "altura": 4, "campo": "VALOR_TOTAL", "formato": "#,0.00",
       "fonte": {"negrito": true}},
      {"tipo": "linha", "x": 0, "y": 38, "largura": 194, "altura": 0}]},
    "rodapePagina": {"altura": 6, "elementos": [
      {"tipo": "texto", "x": 0, "y": 1, "largura": 80, "altura": 4, "texto": "Emissão: [Data] [Hora]"},
      {"tipo": "texto", "x": 114, "y": 1, "largura": 80, "altura": 4, "texto": "Página: [Pagina]",
       "alinhamento": "direita"}]}
  },
  "subdetalhes": [
    {"dados": "item", "ligacao": [],
     "cabecalho": {"altura": 6, "elementos": [
       {"tipo": "texto", "x": 0, "y": 1, "largura": 20, "altura": 4, "texto": "Código", "fonte": {"negrito": true}},
       {"tipo": "texto", "x": 22, "y": 1, "largura": 70, "altura": 4, "texto": "Produto", "fonte": {"negrito": true}},
       {"tipo": "texto", "x": 94, "y": 1, "largura": 18, "altura": 4, "texto": "Qtde.", "alinhamento": "direita",
        "fonte": {"negrito": true}},
       {"tipo": "texto", "x": 114, "y": 1, "largura": 10, "altura": 4, "texto": "Un.", "fonte": {"negrito": true}},
       {"tipo": "texto", "x": 126, "y": 1, "largura": 20, "altura": 4, "texto": "Peso", "alinhamento": "direita",
        "fonte": {"negrito": true}},
       {"tipo": "texto", "x": 148, "y": 1, "largura": 20, "altura": 4, "texto": "Unitário", "alinhamento": "direita",
        "fonte": {"negrito": true}},
       {"tipo": "texto", "x": 170, "y": 1, "largura": 24, "altura": 4, "texto": "Total", "alinhamento": "direita",
        "fonte": {"negrito": true}}]},
     "detalhe": {"altura": 5, "elementos": [
       {"tipo": "campo", "x": 0, "y": 0.5, "largura": 20, "altura": 4, "campo": "CODIGO_PRODUTO"},
       {"tipo": "campo", "x": 22, "y": 0.5, "largura": 70, "altura": 4, "campo": "DESCRICAO"},
       {"tipo": "campo", "x": 94, "y": 0.5, "largura": 18, "altura": 4, "campo": "QUANTIDADE", "formato": "#,0.###",
        "alinhamento": "direita"},
       {"tipo": "campo", "x": 114, "y": 0.5, "largura": 10, "altura": 4, "campo": "UNIDADE_MEDIDA"},
       {"tipo": "campo", "x": 126, "y": 0.5, "largura": 20, "altura": 4, "campo": "PESO", "formato": "#,0.000",
        "alinhamento": "direita"},
       {"tipo": "campo", "x": 148, "y": 0.5, "largura": 20, "altura": 4, "campo": "VALOR_UNITARIO", "formato": "#,0.00",
        "alinhamento": "direita"},
       {"tipo": "campo", "x": 170, "y": 0.5, "largura": 24, "altura": 4, "campo": "TOTAL_ITEM", "formato": "#,0.00",
        "alinhamento": "direita"}]},
     "rodape": {"altura": 2, "elementos": []}},
    {"dados": "tit", "ligacao": [],
     "cabecalho": {"altura": 6, "elementos": [
       {"tipo": "texto", "x": 0, "y": 1, "largura": 40, "altura": 4, "texto": "Título", "fonte": {"negrito": true}},
       {"tipo": "texto", "x": 42, "y": 1, "largura": 30, "altura": 4, "texto": "Vencimento", "fonte": {"negrito": true}},
       {"tipo": "texto", "x": 74, "y": 1, "largura": 30, "altura": 4, "texto": "Valor", "alinhamento": "direita",
        "fonte": {"negrito": true}}]},
     "detalhe": {"altura": 5, "elementos": [
       {"tipo": "campo", "x": 0, "y": 0.5, "largura": 40, "altura": 4, "campo": "NUMERO_TITULO"},
       {"tipo": "campo", "x": 42, "y": 0.5, "largura": 30, "altura": 4, "campo": "DATA_VENCIMENTO",
        "formato": "dd/mm/yyyy"},
       {"tipo": "campo", "x": 74, "y": 0.5, "largura": 30, "altura": 4, "campo": "VALOR", "formato": "#,0.00",
        "alinhamento": "direita"}]},
     "rodape": {"altura": 4, "elementos": [{"tipo": "linha", "x": 0, "y": 2, "largura": 194, "altura": 0}]}}
  ]
})";

// --- item and observation data sets of single layouts ---------------------------------------------------

// The invoice's items with what the ICMS group of each gives for the order's
// category and the destination's region: the client's state, or the rural
// property's when the invoice names one and `propriedade` is set.
std::string ItensComGrupo(bool propriedade) {
  // Returns the tail of a SELECT, from FROM up to an open WHERE, so callers write their columns in
  // front and may add conditions starting with AND behind. The macros CODIGO_GRUPO,
  // OBSERVACAO_GRUPO, UNIDADE_ITEM and VALOR_SUBSTITUICAO_QZD count on the aliases I, PR, GI and
  // IG set here. Left joins keep an item whose product has no group, or whose group has no line
  // for the category and region; its GI or IG columns are then null. Callers that need such a line
  // test IG.ID_ITEM_GRUPO_ICMS themselves. Note the parameter :SEQ_NOTA.
  return std::string(
             "          FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
             "          JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
             "          JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
             "          LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
             "          LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
             "          LEFT JOIN TALVO_PEC.PROPRIEDADE_RURAL PRP ON PRP.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL"
             "          LEFT JOIN TALVO_MAT.ESTADO ES ON ES.UF = ") +
         (propriedade ? "NVL(PRP.UF, CL.UF)" : "CL.UF") +
         "          LEFT JOIN TALVO_VEN.GRUPO_ICMS GI ON GI.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS"
         "          LEFT JOIN TALVO_VEN.ITEM_GRUPO_ICMS IG ON IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS"
         "               AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(N.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO)"
         "               AND IG.CODIGO_REGIAO_UF = ES.CODIGO_REGIAO_UF"
         "          LEFT JOIN TALVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL"
         "         WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA";
}

// An ICMS group's code as the layouts print it in parentheses.
#define CODIGO_GRUPO "NVL(TRIM(GI.CODIGO_GRUPO), TO_CHAR(GI.SEQUENCIAL_GRUPO_ICMS))"
// The notes of the ICMS groups that apply to the invoice's items, as "(code) note".
#define OBSERVACAO_GRUPO "'(' || " CODIGO_GRUPO " || ') ' || GI.OBSERVACAO"
// A substitution-retention line of a product (ST base and retained ICMS of its items).
#define LINHA_RETENCAO                                                                                        \
  "'PRODUTO ' || PR.CODIGO_PRODUTO || RPAD('(' || NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO) || ')', 35)"   \
  " || '  B.C.S.T.: ' || REPLACE(TO_CHAR(SUM(NVL(I.BASE_ICMS_SUBSTITUICAO, 0)), '99990.99'), '.', ',')"                       \
  " || '    ICMS ST RETIDO: ' || REPLACE(TO_CHAR(SUM(NVL(I.VALOR_ICMS_SUBSTITUICAO, 0)), '99990.99'), '.', ',')"
// A discount row's text by its kind.
#define NOME_DESCONTO(especial)                                                                               \
  "DECODE(D.TIPO_DESCONTO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', '" especial "', 'CO', 'DESCONTO CONCEDIDO',"    \
  " 'TR', 'DESCONTO PROMOCIONAL **', D.DESCRICAO)"

// The items' substitution tax, for situations with substitution (x10, x30, x70):
// the total raised by the added-value margin, reduced and proportionally
// annulled, at the internal rate, less the item's own ICMS.
#define TOTAL_QZD "ROUND(NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0), 2)"
// The code is padded to three places and its last two are tested, so "10", "010" and "110" all
// count as 10, while "060" gives 0. Worked through: quantity 10 at 100.00 is 1000.00; a margin of
// 40 raises it to 1400.00; a reduction of 10 lowers it to 1260.00; at an internal rate of 18 that
// is 226.80; less the item's own ICMS at 12, which is 120.00, it leaves 106.80. The own ICMS is
// taken on the plain total, before margin and reduction.
#define VALOR_SUBSTITUICAO_QZD                                                                                 \
  "CASE WHEN SUBSTR(LPAD(I.CODIGO_SITUACAO_TRIBUTARIA, 3, '0'), 2, 2) IN ('10', '30', '70') THEN"              \
  " ROUND(((" TOTAL_QZD " * (1 + NVL(IG.MARGEM_VALOR_AGREGADO, 0) / 100))"                                     \
  " * (1 - NVL(IG.PERCENTUAL_REDUCAO_ST, 0) / 100) * (1 - NVL(IG.PERCENTUAL_ANULACAO, 0) / 100))"              \
  " * NVL(IG.ALIQUOTA_ICMS_INTERNA, 0) / 100 - " TOTAL_QZD " * NVL(I.ALIQUOTA_ICMS, 0) / 100, 2) ELSE 0 END"

// Items (1), discounts (2, the substitution discounts "SF", "SP" and "SC"
// with their rates) and the groups' tax observations (3); ID_ITEM_SAIDA_PRODUTO
// is 0 on the rows that are no item.
std::string SqlItemNotaQZD() {
  // The first branch names the 22 columns and the other two must fill them by position. A product
  // reads "(code) name", with " *" behind it when SUBSTITUICAO_PIS_COFINS is 1. Discounts reuse
  // the price columns: the rate stands in VALOR_UNITARIO and the amount in VALOR_TOTAL_PRODUTO,
  // with the sign it is stored with, unlike the negated amounts of SqlItensTipados. Passing false
  // makes the client's state decide the region even when the invoice names a rural property.
  // DISTINCT prints a group's note once however many items share it.
  return std::string(
             "SELECT /*PRG#4492*/ X.* FROM ("
             "        SELECT 1 ORDEM, I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO,"
             "               DECODE(GI.SEQUENCIAL_GRUPO_ICMS, NULL, '', '(' || " CODIGO_GRUPO " || ') ')"
             "               || NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO)"
             "               || DECODE(NVL(PR.SUBSTITUICAO_PIS_COFINS, 0), 1, ' *', '') NOME_PRODUTO,"
             "               DECODE(GI.SEQUENCIAL_GRUPO_ICMS, NULL, NULL, '(' || " CODIGO_GRUPO " || ')') CODIGO_GRUPO,"
             "               " UNIDADE_ITEM " CODIGO_UNIDADE_MEDIDA,"
             "               I.CODIGO_SITUACAO_TRIBUTARIA, CF.CODIGO_NCM CLASSIFICACAO_FISCAL, I.QUANTIDADE,"
             "               I.VALOR_UNITARIO, " TOTAL_QZD " VALOR_TOTAL_PRODUTO, NVL(I.ALIQUOTA_ICMS, 0) ALIQUOTA_ICMS,"
             "               NVL(I.ALIQUOTA_IPI, 0) ALIQUOTA_IPI, NVL(I.VALOR_IPI, 0) VALOR_IPI,"
             "               IG.MARGEM_VALOR_AGREGADO, IG.PERCENTUAL_REDUCAO_ST, IG.PERCENTUAL_ANULACAO,"
             "               IG.ALIQUOTA_ICMS_INTERNA, NVL(I.BASE_ICMS_SUBSTITUICAO, 0) BASE_ICMS_SUBSTITUICAO,"
             "               " VALOR_SUBSTITUICAO_QZD " VALOR_SUBSTITUICAO, CAST(NULL AS VARCHAR2(1000)) OBSERVACAO") +
         ItensComGrupo(false) +
         "        UNION ALL"
         "        SELECT 2, 0, NULL, NULL,"
         "               DECODE(D.TIPO_DESCONTO, 'SF', 'DESCONTO ' || " PERCENTUAL_DESCONTO " || ' % de ICMS: ',"
         "                      'SP', 'VALOR PIS ' || " PERCENTUAL_DESCONTO " || ' %: ',"
         "                      'SC', 'VALOR COFINS ' || " PERCENTUAL_DESCONTO " || ' %: ',"
         "                      " NOME_DESCONTO("DESCONTO ESPECIAL") "),"
         "               NULL, NULL, NULL, NULL, 0, D.PERCENTUAL, D.VALOR, 0, 0, 0, NULL, NULL, NULL, NULL, 0, 0, NULL"
         "          FROM TALVO_MAT.NOTA_SAIDA_DESCONTO D WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA"
         "        UNION ALL"
         "        SELECT 3, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL,"
         "               NULL, 0, 0, G.OBSERVACAO"
         "          FROM (SELECT DISTINCT " OBSERVACAO_GRUPO " OBSERVACAO"
         "                  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
         "                  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
         "                  JOIN TALVO_VEN.GRUPO_ICMS GI ON GI.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS"
         "                 WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND GI.OBSERVACAO IS NOT NULL) G"
         ") X ORDER BY X.ORDEM, X.CODIGO_PRODUTO, X.ID_ITEM_SAIDA_PRODUTO, X.NOME_PRODUTO, X.OBSERVACAO";
}

// One row per product and ICMS group (1) ordered by unit, product line and
// code; then, with ID_ITEM_SAIDA_PRODUTO 0, the discounts (2), the notes of
// the groups for the destination's region and the category (3), the
// invoice's observation (4) and the substitution-retention lines (5).
std::string SqlItemPedido() {
  // The inner query Y gives one line per item, already rounded and net of discount; the outer one
  // adds them up, so a product's total is the sum of rounded lines. Two items of one product with
  // quantities 3 and 5 at 10.00 become one row with 8 and 80.00. Price, rate and tax situation are
  // not in the grouping and are taken with MAX. The smallest item key stands for the group.
  // Passing true lets the rural property's state decide the region, in the product rows and in the
  // notes alike, so both look at the same group lines.
  return std::string(
             "SELECT /*PRG#4492*/ X.* FROM ("
             "        SELECT 1 ORDEM, MIN(Y.ID_ITEM_SAIDA_PRODUTO) ID_ITEM_SAIDA_PRODUTO, Y.SEQUENCIAL_PRODUTO,"
             "               Y.CODIGO_PRODUTO, Y.NOME_PRODUTO, Y.NOME_LINHA, Y.CODIGO_GRUPO, Y.CLASSIFICACAO_FISCAL,"
             "               MAX(Y.CODIGO_SITUACAO_TRIBUTARIA) CODIGO_SITUACAO_TRIBUTARIA, Y.CODIGO_UNIDADE_MEDIDA,"
             "               Y.DESCRICAO_UNIDADE, SUM(Y.QUANTIDADE) QUANTIDADE, MAX(Y.VALOR_UNITARIO) VALOR_UNITARIO,"
             "               SUM(Y.VALOR_TOTAL_PRODUTO) VALOR_TOTAL_PRODUTO, MAX(Y.ALIQUOTA_ICMS) ALIQUOTA_ICMS,"
             "               Y.UF_DESTINO, Y.OBSERVACAO_PRODUTO, CAST(NULL AS VARCHAR2(1000)) OBSERVACAO"
             "          FROM (SELECT I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO,"
             "                       NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO) NOME_PRODUTO, PR.LINHA NOME_LINHA,"
             "                       " CODIGO_GRUPO " CODIGO_GRUPO, CF.CODIGO_NCM CLASSIFICACAO_FISCAL,"
             "                       I.CODIGO_SITUACAO_TRIBUTARIA, " UNIDADE_ITEM " CODIGO_UNIDADE_MEDIDA,"
             "                       (SELECT U.DESCRICAO FROM TALVO_MAT.UNIDADE_MEDIDA U"
             "                         WHERE U.CODIGO_UNIDADE_MEDIDA = " UNIDADE_ITEM ") DESCRICAO_UNIDADE,"
             "                       NVL(I.QUANTIDADE, 0) QUANTIDADE, NVL(I.VALOR_UNITARIO, 0) VALOR_UNITARIO,"
             "                       ROUND(NVL(I.QUANTIDADE, 0) * (NVL(I.VALOR_UNITARIO, 0)"
             "                             - NVL(I.VALOR_UNITARIO, 0) * NVL(I.DESCONTO, 0) / 100), 2) VALOR_TOTAL_PRODUTO,"
             "                       NVL(I.ALIQUOTA_ICMS, 0) ALIQUOTA_ICMS, ES.UF UF_DESTINO,"
             "                       PR.OBSERVACOES_CORPO OBSERVACAO_PRODUTO") +
         ItensComGrupo(true) +
         "               ) Y"
         "         GROUP BY Y.SEQUENCIAL_PRODUTO, Y.CODIGO_PRODUTO, Y.NOME_PRODUTO, Y.NOME_LINHA, Y.CODIGO_GRUPO,"
         "                  Y.CLASSIFICACAO_FISCAL, Y.CODIGO_UNIDADE_MEDIDA, Y.DESCRICAO_UNIDADE, Y.UF_DESTINO,"
         "                  Y.OBSERVACAO_PRODUTO"
         "        UNION ALL"
         "        SELECT 2, 0, NULL, NULL, " NOME_DESCONTO("(#) DESCONTO ESPECIAL") ", NULL, NULL, NULL, NULL, NULL,"
         "               NULL, 0, D.PERCENTUAL, D.VALOR, 0, NULL, NULL, NULL"
         "          FROM TALVO_MAT.NOTA_SAIDA_DESCONTO D"
         "         WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND D.TIPO_DESCONTO IN ('PR', 'ES', 'CO', 'TR')"
         "        UNION ALL"
         "        SELECT 3, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 0, NULL, NULL, G.OBSERVACAO"
         "          FROM (SELECT DISTINCT " OBSERVACAO_GRUPO " OBSERVACAO" +
         ItensComGrupo(true) +
         "           AND GI.OBSERVACAO IS NOT NULL AND IG.ID_ITEM_GRUPO_ICMS IS NOT NULL) G"
         "        UNION ALL"
         "        SELECT 4, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 0, NULL, NULL, N.OBSERVACAO"
         "          FROM TALVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND N.OBSERVACAO IS NOT NULL"
         "        UNION ALL"
         "        SELECT 5, 0, NULL, PR.CODIGO_PRODUTO, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 0, NULL, NULL,"
         "               " LINHA_RETENCAO
         "          FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
         "          JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
         "         WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND NVL(PR.SUBSTITUICAO_RETENCAO, 0) = 1"
         "         GROUP BY PR.CODIGO_PRODUTO, PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO"
         ") X ORDER BY X.ORDEM, X.DESCRICAO_UNIDADE, X.NOME_LINHA, X.CODIGO_PRODUTO, X.NOME_PRODUTO, X.OBSERVACAO";
}

// Items in the order's item order with the net price (1), the discounts (2)
// and the groups' tax observations (3): a group under the decree-49113 regime
// only for a client under it too.
std::string SqlItemNotaBralmira() {
  // The lot weight is worked out once per item in the derived table L and used for both the weight
  // and the total. Because L starts from the items and sums lots in a subselect, an item without
  // lots keeps its row with weight 0. A price of 10.00 with discount 5 becomes 9.50, and lots of
  // 20 give 190.00. In the notes, a group whose decree flag is 0 or empty passes for any client;
  // one with 1 passes only when the client's flag is 1, and an empty client flag counts as 0.
  return std::string(
             "SELECT /*PRG#4492*/ X.* FROM ("
             "        SELECT 1 ORDEM, I.SEQUENCIAL_ITEM_PEDIDO, CAST(NULL AS VARCHAR2(1000)) OBSERVACAO,"
             "               I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE,"
             "               NVL(I.VALOR_UNITARIO, 0) - NVL(I.VALOR_UNITARIO, 0) * NVL(I.DESCONTO, 0) / 100 VALOR_UNITARIO,"
             "               NVL(I.DESCONTO, 0) DESCONTO, PR.CODIGO_PRODUTO,"
             "               DECODE(GI.OBSERVACAO, NULL, NULL, '(' || " CODIGO_GRUPO " || ')') CODIGO_GRUPO,"
             "               NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO) NOME_PRODUTO, " UNIDADE_ITEM " CODIGO_UNIDADE_MEDIDA,"
             "               NVL(I.ALIQUOTA_ICMS, 0) ALIQUOTA_ICMS, NVL(I.ALIQUOTA_IPI, 0) ALIQUOTA_IPI,"
             "               NVL(I.VALOR_IPI, 0) VALOR_IPI, L.PESO PESO_LIQUIDO, I.CODIGO_SITUACAO_TRIBUTARIA,"
             "               ROUND(L.PESO * (NVL(I.VALOR_UNITARIO, 0) - NVL(I.VALOR_UNITARIO, 0) * NVL(I.DESCONTO, 0) / 100), 2)"
             "               VALOR_TOTAL_PRODUTO"
             "          FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
             "          JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
             "          LEFT JOIN TALVO_VEN.GRUPO_ICMS GI ON GI.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS"
             "          JOIN (SELECT I2.ID_ITEM_SAIDA_PRODUTO,"
             "                       (SELECT NVL(SUM(LT.PESO), 0) FROM TALVO_VEN.ITEM_PEDIDO_LOTE LT"
             "                         WHERE LT.ID_ITEM_SAIDA_PRODUTO = I2.ID_ITEM_SAIDA_PRODUTO) PESO"
             "                  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I2 WHERE I2.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA) L"
             "            ON L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO"
             "         WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA"
             "        UNION ALL"
             "        SELECT 2, NULL, NULL, 0, NULL, NULL, D.PERCENTUAL, 0, NULL, NULL, " NOME_DESCONTO("DESCONTO ESPECIAL") ","
             "               NULL, 0, 0, 0, 0, NULL, D.VALOR"
             "          FROM TALVO_MAT.NOTA_SAIDA_DESCONTO D"
             "         WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND D.TIPO_DESCONTO IN ('PR', 'ES', 'CO', 'TR')"
             "        UNION ALL"
             "        SELECT 3, NULL, G.OBSERVACAO, 0, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL, 0, 0, 0, 0, NULL, 0"
             "          FROM (SELECT DISTINCT " OBSERVACAO_GRUPO " OBSERVACAO"
             "          FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
             "          JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
             "          JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
             "          JOIN TALVO_VEN.GRUPO_ICMS GI ON GI.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS"
             "          LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
             "         WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND GI.OBSERVACAO IS NOT NULL"
             "           AND (NVL(GI.REGIME_RICMS_DECRETO_49113, 0) = 0 OR NVL(CL.REGIME_RICMS_DECRETO_49113, 0) = 1)) G"
             ") X ORDER BY X.ORDEM, X.SEQUENCIAL_ITEM_PEDIDO, X.ID_ITEM_SAIDA_PRODUTO, X.NOME_PRODUTO, X.OBSERVACAO");
}

// The distinct observations of one layout: the groups' notes for the
// destination's region and the category (1), the invoice's observation (2),
// the early PIS/COFINS collection (3) and the substitution-retention lines (4).
std::string SqlObsPastri() {
  // UNION without ALL removes repeated lines inside each block. ORDEM belongs to the compared row,
  // so the same text in two blocks is kept in both, and the blocks stay in sequence; the outer
  // SELECT then hides it. The PIS/COFINS line comes from DUAL under an EXISTS, so it appears once
  // at most, however many items qualify. The retention lines are summed per product by their GROUP
  // BY before the union sees them.
  return "SELECT /*PRG#4492*/ X.OBSERVACAO FROM ("
         "        SELECT DISTINCT 1 ORDEM, " OBSERVACAO_GRUPO " OBSERVACAO" +
         ItensComGrupo(true) +
         "           AND GI.OBSERVACAO IS NOT NULL AND IG.ID_ITEM_GRUPO_ICMS IS NOT NULL"
         "        UNION"
         "        SELECT 2, N.OBSERVACAO FROM TALVO_MAT.NOTA_SAIDA N"
         "         WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND N.OBSERVACAO IS NOT NULL"
         "        UNION"
         "        SELECT 3, '* Pis e Cofins recolhido antecipado conf. Lei 10.147/00' FROM DUAL"
         "         WHERE EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
         "                         JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
         "                        WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND NVL(PR.SUBSTITUICAO_PIS_COFINS, 0) = 1)"
         "        UNION"
         "        SELECT 4, " LINHA_RETENCAO
         "          FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
         "          JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
         "         WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND NVL(PR.SUBSTITUICAO_RETENCAO, 0) = 1"
         "         GROUP BY PR.CODIGO_PRODUTO, PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO"
         ") X ORDER BY X.ORDEM, X.OBSERVACAO";
}

// Common set-up of the form's queries: connection, name, text. It neither opens the query nor sets
// a parameter, so that is left to whoever uses the data set. DataModule_Library is dereferenced
// here and must exist before MontaDados runs.
void Prepara(db::Query& q, const std::string& nome, const std::string& sql) {
  q.SetDatabase(&DataModule_Library->Database1);
  q.Name = nome;
  q.SQL().SetText(sql);
}

}  // namespace

// --- write-back statements ---------------------------------------------------------------------

TAtualizacaoNota::TAtualizacaoNota(db::Database* database, Tipo tipo) : database_(database), tipo_(tipo) {
  // Only this kind lets the caller choose series and species; ExecSQL asks for these two
  // parameters solely in its NotaC branches. For the other kinds they do not exist, so a caller
  // must not set them.
  if (tipo == Tipo::NotaC) {
    params_.CreateParam(db::FieldType::String, "serie");
    params_.CreateParam(db::FieldType::String, "especie");
  }
  // These three are common to all kinds: the number to be given, the invoice that gets it and the
  // order whose titles follow it. They are created at construction so that the caller can fill
  // them by name before ExecSQL.
  params_.CreateParam(db::FieldType::Float, "nota");
  params_.CreateParam(db::FieldType::Float, "sequencial_nota_saida");
  params_.CreateParam(db::FieldType::Float, "sequencial_pedido");
  // Titulo renumbers titles only and never reaches the duplicate check or the company's last
  // number, the two places that need the company.
  if (tipo != Tipo::Titulo) params_.CreateParam(db::FieldType::Float, "empresa");
}

// Gives a printed invoice its definitive number and carries that number to what refers to it. For
// the invoice kinds the order is: lock, look for another invoice with the number, write the
// invoice, stamp the order, rename the titles, advance the company's last number. NotaC also
// updates the account entries, and Titulo does nothing but rename titles. Each failure is reported
// by an exception, and its message is worded for the clerk.
void TAtualizacaoNota::ExecSQL() {
  db::Connection& c = database_->Session();
  const db::Value nota(params_.ParamByName("nota").AsFloat());
  // Titles and account entries hold the number as text. The format "0" gives plain digits without
  // decimals or thousands marks, so 5678 becomes "5678" and can stand in front of a suffix.
  const std::string texto = db::FormatFloat("0", nota.AsFloat());
  // Key and order are bound as parameters in several statements below. A comparison with null
  // matches nothing in SQL, so for an invoice without an order the updates keyed on the order
  // change no row and raise no error.
  const db::Value chave = params_.ParamByName("sequencial_nota_saida").BindValue();
  const db::Value pedido = params_.ParamByName("sequencial_pedido").BindValue();
  // Refuses a missing, zero or negative number before the scope opens, so a typing mistake takes
  // no lock and leaves nothing to undo.
  if (params_.ParamByName("nota").IsNull() || nota.AsFloat() <= 0) throw std::runtime_error("Número Inválido!");

  // One statement: the number check and every write together, or nothing.
  db::Connection::StatementScope escopo(c);
  // Everything that concerns the invoice row itself. Titulo skips it and goes straight to the
  // titles, so it neither checks the number nor changes the invoice's situation.
  if (tipo_ != Tipo::Titulo) {
    // Oracle's exclusive table lock keeps other sessions from changing invoices until the
    // transaction ends, though they can still read. It has to come before the count: without it
    // two clerks could each count no other invoice with a number and then both write it.
    c.Execute("LOCK TABLE TALVO_MAT.NOTA_SAIDA IN EXCLUSIVE MODE");
    const db::Value empresa = params_.ParamByName("empresa").BindValue();
    // Kinds other than NotaC always print under series "1". The check has to search the series
    // that the UPDATE further down writes, so this literal and the SERIE = '1' there must change
    // together.
    db::Value serie("1"), especie;
    // With NotaC the caller's series and species are both searched and stored, so the check covers
    // the invoice as it will be, not as it was.
    if (tipo_ == Tipo::NotaC) {
      serie = params_.ParamByName("serie").BindValue();
      especie = params_.ParamByName("especie").BindValue();
    } else {
      // The other kinds leave the species as it is, so it is read from the invoice itself. A null
      // species is no obstacle, as the count below compares both sides through NVL.
      especie = c.QueryValue("SELECT ESPECIE FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :chave",
                             {{"chave", chave}});
    }
    // Only printed invoices hold their number. One still 'G' carries the
    // provisional number the billing run gave it, which its own print replaces;
    // counting it would refuse the very numbers the clerk is about to print
    // those invoices under.
    const int64_t outras =
        c.QueryValue(
             "SELECT /*PRG#4492*/ COUNT(*) FROM TALVO_MAT.NOTA_SAIDA"
             " WHERE CODIGO_EMPRESA = :empresa AND NVL(SERIE, ' ') = NVL(:serie, ' ')"
             "   AND NVL(ESPECIE, ' ') = NVL(:especie, ' ') AND NOTA_SAIDA = :nota"
             "   AND SEQUENCIAL_NOTA_SAIDA <> :chave AND SITUACAO <> 'G'",
             {{"empresa", empresa}, {"serie", serie}, {"especie", especie}, {"nota", nota}, {"chave", chave}})
            .AsInteger();
    // The invoice itself is left out of the count, so printing it again under its own number is
    // allowed. Cancelled and denied invoices do count: their situation is not G, and their number
    // stays taken. Leaving by exception skips Release, so nothing of this statement is kept.
    if (outras > 0) throw std::runtime_error(" Já existe uma Nota impressa com este mesmo número!");

    // Both branches set the situation to I, and from then on this invoice counts against later
    // uses of its number. They differ in what else is written: NotaC stores the caller's series
    // and species, the others fix the series and do not touch the species.
    if (tipo_ == Tipo::NotaC)
      c.ExecuteWith(
          "UPDATE /*PRG#4492*/ TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = :serie, ESPECIE = :especie,"
          " NOTA_SAIDA = :nota WHERE SEQUENCIAL_NOTA_SAIDA = :chave",
          {{"serie", serie}, {"especie", especie}, {"nota", nota}, {"chave", chave}});
    else
      c.ExecuteWith(
          "UPDATE /*PRG#4492*/ TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = '1', NOTA_SAIDA = :nota"
          " WHERE SEQUENCIAL_NOTA_SAIDA = :chave",
          {{"nota", nota}, {"chave", chave}});
    // Stamped with SYSDATE, the database server's clock, so the times of different workstations
    // can be compared. The date goes on the order, not the invoice, and each further print
    // overwrites it.
    c.ExecuteWith(
        "UPDATE /*PRG#4492*/ TALVO_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE WHERE SEQUENCIAL_PEDIDO = :pedido",
        {{"pedido", pedido}});
  }

  // Titles of the order linked to this invoice or to none take the number in
  // front of their instalment suffix ("1234-2" printed as 5678 is "5678-2").
  c.ExecuteWith(std::string("UPDATE /*PRG#4492*/ TALVO_FIN.TITULO_RECEBER T"
                            "   SET NUMERO_TITULO = :texto || CASE WHEN INSTR(NUMERO_TITULO, '-') > 0"
                            "                       THEN SUBSTR(NUMERO_TITULO, INSTR(NUMERO_TITULO, '-')) END"
                            " WHERE T.SEQUENCIAL_TITULO_RECEBER IN"
                            "       (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
                            "         WHERE R.SEQUENCIAL_PEDIDO = :pedido"
                            "           AND (R.SEQUENCIAL_NOTA_SAIDA = :chave OR R.SEQUENCIAL_NOTA_SAIDA IS NULL))") +
                    (tipo_ == Tipo::NotaC ? "" : "   AND NVL(T.TITULO_ADIANTAMENTO, 0) = 0"),
                {{"texto", texto}, {"pedido", pedido}, {"chave", chave}});

  // An update that changes no row can mean two things. With last number 5678 and an invoice
  // printed as 5600 the row exists but is higher already; the INSERT is then tried and its NOT
  // EXISTS stops it. With no row for the company yet, the INSERT creates it with this number. A
  // row whose number is null is filled by the UPDATE. Dropping the NOT EXISTS would add a second
  // row in the first case.
  if (tipo_ != Tipo::Titulo) {
    const db::Value empresa = params_.ParamByName("empresa").BindValue();
    // Forwards only: an invoice printed under an older form number leaves the company's last number
    // where it is, or the next proposals would be numbers printed already.
    if (c.ExecuteWith("UPDATE /*PRG#4492*/ TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota"
                      " WHERE CODIGO_EMPRESA = :empresa AND (SEQUENCIA_NOTA IS NULL OR SEQUENCIA_NOTA < :nota)",
                      {{"nota", nota}, {"empresa", empresa}}) == 0)
      c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA)"
                    " SELECT :empresa, :nota FROM DUAL WHERE NOT EXISTS"
                    " (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :empresa)",
                    {{"nota", nota}, {"empresa", empresa}});
  }
  // Account entries of this invoice take the number as their document. Comparing through NVL makes
  // an empty document count as different, while entries that already hold the number are not
  // written again.
  if (tipo_ == Tipo::NotaC)
    c.ExecuteWith(
        "UPDATE /*PRG#4492*/ TALVO_VEN.CONTA_CORRENTE_ENTIDADE SET DOCUMENTO = :texto"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :chave AND NVL(DOCUMENTO, ' ') <> :texto",
        {{"texto", texto}, {"chave", chave}});
  // Must stay the last step: reaching it is what marks the whole set of writes as good. A write
  // placed after it would no longer share the fate of the others.
  escopo.Release();
}

// --- the form without its screen --------------------------------------------------------------

void TF_Nota_Faturada::PreparaRomaneio(double romaneio) {
  // The load list is stored first because FormShow receives only the sender and has no argument
  // through which the list could reach it.
  romaneio_ = romaneio;
  // Calls the same handler that showing the form uses, so data prepared without a screen goes
  // through the same steps as data prepared for one.
  FormShow(this);
}

// --- the form's data sets --------------------------------------------------------------------

void TF_Nota_Faturada::MontaDados() {
  // Gives each data set, report and printer its fixed part once; nothing is opened and no
  // parameter is set here. The list is a join with computed columns, which the database cannot
  // update by itself, so it gets explicit statements through Upd_Nota_Fiscal.
  Prepara(Q_Nota_Fiscal, "Q_Nota_Fiscal", kSqlNotaFiscal);
  // Edits are collected in the data set and sent only when the updates are applied, through the
  // three statements below. Without this, the update object would have no pending rows to work on.
  Q_Nota_Fiscal.SetCachedUpdates(true);
  Q_Nota_Fiscal.SetUpdateObject(&Upd_Nota_Fiscal);
  // The OLD_ parameter stands for the key as it was read, so the statement finds its row whatever
  // the edited record holds. As the key is not in the SET list, it cannot be changed from the
  // list.
  Upd_Nota_Fiscal.ModifySQL.SetText("UPDATE /*PRG#4492*/ TALVO_MAT.NOTA_SAIDA SET " + ListaUpdate() +
                                    " WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA");
  // Both halves come from the same builder, called once for names and once for parameters, so they
  // cannot drift apart in number or order.
  Upd_Nota_Fiscal.InsertSQL.SetText("INSERT /*PRG#4492*/ INTO TALVO_MAT.NOTA_SAIDA (" + ListaInsert(false) +
                                    ") VALUES (" + ListaInsert(true) + ")");
  // Removes the invoice row only; items, titles and links are not touched by this statement.
  Upd_Nota_Fiscal.DeleteSQL.SetText(
      "DELETE /*PRG#4492*/ FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA");
  // The handlers just pass on to the form's methods. They capture `this`, so the data set must not
  // fire events after the form is gone; they are attached before the first opening, so that
  // opening already reaches them.
  Q_Nota_Fiscal.AfterOpen = [this](db::DataSet& ds) { Q_Nota_FiscalAfterOpen(ds); };
  Q_Nota_Fiscal.AfterScroll = [this](db::DataSet& ds) { Q_Nota_FiscalAfterScroll(ds); };

  // The parameter names are not uniform: Q_Total wants :romaneio, Q_Peso_Romaneio
  // :sequencial_romaneio and Q_Parametros :codigo_empresa. Each has to be set by its own name.
  Prepara(Q_Total, "Q_Total", kSqlTotal);
  Prepara(Q_Parametros, "Q_Parametros", kSqlParametros);
  Prepara(Q_Peso_Romaneio, "Q_Peso_Romaneio", kSqlPesoRomaneio);

  // Takes the bare text, which ends behind its first condition and a line break. A layout that
  // adds its selection should start again from that text each time, or the conditions of earlier
  // prints pile up.
  Prepara(Q_Imprime_Nota, "Q_Imprime_Nota", kSqlImprimeNota);
  // Takes no parameter and lists each company with branch FRIG, so it may return none or several
  // rows.
  Prepara(Q_Empresa, "Q_Empresa",
          "SELECT /*PRG#4492*/ CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ FROM TALVO_FIS.EMPRESA WHERE RAMO_ATIVIDADE = 'FRIG'");
  // Puts the company's state and the state of the invoice's client in one row, so the two can be
  // compared directly. The client's state comes from a subselect: if the invoice or its client is
  // not found, UF_NOTA is null but the company's row is still there.
  Prepara(Q_PesquisaEmpresa, "Q_PesquisaEmpresa",
          "SELECT /*PRG#4492*/ E.UF UF_EMPRESA, (SELECT CL.UF FROM TALVO_MAT.NOTA_SAIDA N"
          "   JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
          "  WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) UF_NOTA"
          "  FROM TALVO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :codigo_empresa");
  // Returns the load list only if its carrier has the same tax number as one of the companies
  // registered with branch TRAN. Both numbers go through SO_NUMERO, so they are compared in the
  // same form. No row means another carrier or none.
  Prepara(Q_Romaneio, "Q_Romaneio",
          "SELECT /*PRG#4492*/ R.SEQUENCIAL_ROMANEIO FROM TALVO_VEN.ROMANEIO R"
          "  JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA"
          " WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio"
          "   AND EXISTS (SELECT 1 FROM TALVO_FIS.EMPRESA E WHERE E.RAMO_ATIVIDADE = 'TRAN'"
          "                  AND TALVO.SO_NUMERO(E.CNPJ) = TALVO.SO_NUMERO(T.CGC))");
  // Lists the invoices of the load list that still have no line in FRETE_CTRC, cancelled and
  // denied ones aside. An empty result is therefore the good case.
  Prepara(Q_VerificaFreteCTRC, "Q_VerificaFreteCTRC",
          "SELECT /*PRG#4492*/ N.SEQUENCIAL_NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA N"
          " WHERE N.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND N.SITUACAO NOT IN ('C', 'R')"
          "   AND NOT EXISTS (SELECT 1 FROM TALVO_PEC.FRETE_CTRC F WHERE F.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)");

  Prepara(Q_Item_Nota, "Q_Item_Nota", kSqlItemNota);
  Prepara(Q_Item_Nota_MetodoC, "Q_Item_Nota_MetodoC", kSqlItemNotaMetodoC);
  // The typed queries are assembled once, here, and stay unchanged afterwards; only the invoice
  // number varies between prints. Each layout has its own data set, so opening one does not
  // disturb the position in another.
  Prepara(Q_Item_Nota_Frig, "Q_Item_Nota_Frig", SqlItensTipados(ItensTipados::Frig));
  Prepara(Q_Item_Nota_Geral, "Q_Item_Nota_Geral", SqlItensTipados(ItensTipados::Geral));
  Prepara(Q_Item_Nota_Marvosa, "Q_Item_Nota_Marvosa", SqlItensTipados(ItensTipados::Marvosa));
  // From here three item data sets take the invoice as :SEQ_NOTA, whereas the ones above take
  // :SEQUENCIAL_NOTA_SAIDA. Q_Obs_Pastri below follows :SEQ_NOTA too.
  Prepara(Q_Item_Nota_QZD, "Q_Item_Nota_QZD", SqlItemNotaQZD());
  Prepara(Q_Item_Pedido, "Q_Item_Pedido", SqlItemPedido());
  Prepara(Q_Item_Nota_Bralmira, "Q_Item_Nota_Bralmira", SqlItemNotaBralmira());
  Prepara(Q_PesoNota, "Q_PesoNota", kSqlPesoNota);
  // Freight of one order by gross weight: a rate of 0.20 on lots that weigh 1000 with packaging,
  // plus an extra charge of 50.00, gives 250.00. The join repeats the order's values for each lot,
  // hence MAX for them and SUM for the weights; a SUM of the rate would multiply it by the number
  // of lots. There is no GROUP BY, so one row always comes back, all zeros when order and load
  // list do not belong together.
  Prepara(Q_PesoFrigorifico, "Q_PesoFrigorifico",
          "SELECT /*PRG#4492*/ NVL(SUM(L.PESO + NVL(L.PESO_EMBALAGEM, 0)), 0) PESO_BRUTO, NVL(MAX(P.VALOR_FRETE), 0) FRETE,"
          " NVL(MAX(P.DESPESA_ADICIONAL), 0) DESPESA,"
          " ROUND(NVL(MAX(P.VALOR_FRETE), 0) * NVL(SUM(L.PESO + NVL(L.PESO_EMBALAGEM, 0)), 0)"
          "       + NVL(MAX(P.DESPESA_ADICIONAL), 0), 2) TOTAL_FRETE"
          "  FROM TALVO_VEN.PEDIDO P LEFT JOIN TALVO_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
          " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO");
  // Splits an invoice by the product's kind of freight, one row per kind, with the value and the
  // number of items of each. The value is price times weight, neither rounded nor reduced by the
  // discount. GROUP BY must repeat the DECODE in full, as Oracle does not accept the alias there.
  Prepara(Q_Nota_Farinha, "Q_Nota_Farinha",
          "SELECT /*PRG#4492*/ N.ALIQUOTA_FRETE, DECODE(NVL(PR.TIPO_FRETE, 'C'), 'C', 1, 'F', 2, 'S', 3, 1) TIPO_FRETE,"
          " SUM(NVL(I.VALOR_UNITARIO, 0) * NVL(I.PESO, 0)) VALOR, COUNT(*) QUANTIDADE"
          "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
          "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
          "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
          " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"
          " GROUP BY N.ALIQUOTA_FRETE, DECODE(NVL(PR.TIPO_FRETE, 'C'), 'C', 1, 'F', 2, 'S', 3, 1)");
  // Only a starting text: the invoices to be summed are added to its open WHERE before it is
  // opened.
  Prepara(Q_SomaPesoNotas, "Q_SomaPesoNotas", kSqlSomaPesoNotas);
  Prepara(Q_TipoFrete, "Q_TipoFrete", kSqlTipoFrete);
  // The answer lies in whether a row comes back. A price of zero is filtered out, so a product
  // entered without a price looks the same as one that is not in the table.
  Prepara(Q_VerificaPauta, "Q_VerificaPauta",
          "SELECT /*PRG#4492*/ I.PRECO FROM TALVO_VEN.ITEM_TABELA_PRECO I"
          " WHERE I.SEQUENCIAL_PRODUTO = :sequencial_produto AND I.SEQUENCIAL_TABELA_PRECO = :sequencial_tabela_preco"
          "   AND I.PRECO > 0");
  // The order supplies the category and the parameter the product; together they pick the group's
  // line with its rate and base reduction. There is no row if the order has no category or the
  // product no group.
  Prepara(Q_VerificaReducao, "Q_VerificaReducao",
          "SELECT /*PRG#4492*/ G.ALIQUOTA_ICMS, G.PERCENTUAL_REDUCAO_BASE REDUCAO"
          "  FROM TALVO_VEN.PEDIDO P"
          "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = :sequencial_produto"
          "  JOIN TALVO_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS"
          "       AND G.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
          " WHERE P.SEQUENCIAL_PEDIDO = :sequencial_pedido");
  // The freight is published twice, as VALOR_FRETE and FRETE, to serve readers of either name, and
  // the invoice's freight rate appears as ALIQUOTA_ICMS. :tipo_frete is not a filter: it comes
  // back unchanged as a column, and the row is returned whatever its value.
  Prepara(Q_Frete, "Q_Frete",
          "SELECT /*PRG#4492*/ N.CODIGO_CLIENTE, N.VALOR_FRETE, N.VALOR_FRETE FRETE,"
          // the kind asked (the item rows' last): the layouts print the freight of kind 1 only
          " NVL(N.ALIQUOTA_FRETE, 0) ALIQUOTA_ICMS, :tipo_frete TIPO_FRETE"
          "  FROM TALVO_MAT.NOTA_SAIDA N"
          " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA");

  // Notes of the products' ICMS groups come first and the invoice's own observation last, sorted
  // by the constant in ORDEM. Group notes lose their carriage returns, have line feeds turned into
  // blanks and are cut at 145 characters, so that each fits one printed line.
  Prepara(Q_Observacao, "Q_Observacao", kSqlObservacao);
  // Keeps up to 450 characters and removes only the carriage returns, so line feeds inside a note
  // survive and whoever prints it has to break the lines. The invoice's own observation is not
  // included.
  Prepara(Q_Observacao_MetodoC, "Q_Observacao_MetodoC",
          "SELECT /*PRG#4492*/ DISTINCT SUBSTR(REPLACE(G.OBSERVACAO, CHR(13), ''), 1, 450) OBSERVACAO"
          "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
          "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
          "  JOIN TALVO_VEN.GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS"
          " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND G.OBSERVACAO IS NOT NULL");
  // The same one-line form of the group notes as in Q_Observacao, but without the invoice's own
  // observation. DISTINCT compares the cut text, so notes that are equal in their first 145
  // characters print once.
  Prepara(Q_ObservacaoMarchant, "Q_ObservacaoMarchant",
          "SELECT /*PRG#4492*/ DISTINCT SUBSTR(REPLACE(REPLACE(G.OBSERVACAO, CHR(13), ''), CHR(10), ' '), 1, 145) OBSERVACAO"
          "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
          "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
          "  JOIN TALVO_VEN.GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS"
          " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND G.OBSERVACAO IS NOT NULL");
  // Its only column is OBSERVACAO, already in printing order.
  Prepara(Q_Obs_Pastri, "Q_Obs_Pastri", SqlObsPastri());
  Prepara(Q_Resumo, "Q_Resumo", kSqlResumo);
  Prepara(Q_Ipi, "Q_Ipi", kSqlIpi);

  // Reaches titles through the order, since a link may name the order and no invoice yet; such
  // titles show on each invoice of that order. A collection kind marked O prints the original due
  // date when there is one. The next data set is made from this same text by inserting a condition
  // in front of its first " ORDER BY", so kSqlFatura must keep that clause in this spelling and
  // have none earlier; if it were not found, the insertion would throw.
  Prepara(Q_Fatura, "Q_Fatura", kSqlFatura);
  // Only the titles of a kind that is booked.
  Prepara(Q_Fatura_QZD, "Q_Fatura_QZD",
          std::string(kSqlFatura).replace(std::string(kSqlFatura).find(" ORDER BY"), 0, "   AND EC.CONTABILIZAR = 1"));
  // Finds titles by their number, not by a link: the last two characters are cut off and the rest
  // must equal the invoice number, so "5678-2" belongs to invoice 5678. The company is compared as
  // well, because two companies may use the same number. VENCIMENTO is text, not a date, as it may
  // read "C/APRES." when the category says so; sorting therefore uses the title's date column.
  // Count and total are repeated on each row.
  Prepara(Q_TituloNota, "Q_TituloNota",
          "SELECT /*PRG#4492*/ COUNT(*) OVER () QUANTIDADE, T.NUMERO_TITULO, T.VALOR,"
          " SUM(T.VALOR) OVER () TOTAL,"
          " CASE WHEN C.VENCIMENTO_NOTA = 'A' THEN 'C/APRES.' ELSE TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') END VENCIMENTO"
          "  FROM TALVO_FIN.TITULO_RECEBER T JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"
          "  LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
          "  LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO C"
          "         ON C.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(N.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO)"
          " WHERE SUBSTR(T.NUMERO_TITULO, 1, LENGTH(T.NUMERO_TITULO) - 2) = TO_CHAR(N.NOTA_SAIDA)"
          "   AND T.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
          " ORDER BY T.DATA_VENCIMENTO");
  // Set with the open text; the selection of invoices or titles is added before printing. The same
  // goes for the two data sets after it, and for Q_DuplicataSemTitulo.
  Prepara(Q_Impressao_Duplicata, "Q_Impressao_Duplicata", kSqlImpressaoDuplicata);
  Prepara(Q_Impressao_Duplicata_MetodoC, "Q_Impressao_Duplicata_MetodoC", kSqlImpressaoDuplicataMetodoC);
  Prepara(Q_Duplicata_Marchant, "Q_Duplicata_Marchant", kSqlDuplicataMarchant);
  Prepara(Q_DuplicataSemTitulo, "Q_DuplicataSemTitulo", kSqlDuplicataSemTitulo);
  // Here the open WHERE of kSqlImpressaoDuplicata is closed at once with the invoices stored under
  // key 1. Those must be in TALVO.CLAUSULA_IN before the data set is opened, and the text needs no
  // further change.
  Prepara(Q_Impressao_Duplicata_Pastrilo, "Q_Impressao_Duplicata_Pastrilo",
          std::string(kSqlImpressaoDuplicata) +
              "   AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = 1)");
  // These two get a connection and a name but no SQL, so Prepara is not used. A text has to be set
  // before either is opened.
  Q_Impressao_Duplicatas_Notas.SetDatabase(&DataModule_Library->Database1);
  Q_Impressao_Duplicatas_Notas.Name = "Q_Impressao_Duplicatas_Notas";
  Q_Titulo_Observacao.SetDatabase(&DataModule_Library->Database1);
  Q_Titulo_Observacao.Name = "Q_Titulo_Observacao";

  // A count without GROUP BY always returns one row, so callers test QUANTIDADE and not whether
  // the data set is empty. The same holds for the two checks that follow and for
  // Q_VerificaBExcluir.
  Prepara(Q_VerificaMarchant, "Q_VerificaMarchant",
          "SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE FROM TALVO_VEN.PEDIDO P"
          "  JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
          " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND R.ID_TIPO_COMISSAO = 3");
  Prepara(Q_VerificaDistribuicao, "Q_VerificaDistribuicao",
          "SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE FROM TALVO_VEN.ROMANEIO"
          " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND DISTRIBUIR = 'C'");
  // Counts only lots that are marked as distributed and already tied to an invoice item; a
  // distributed lot that is not invoiced yet does not count.
  Prepara(Q_Distribuido, "Q_Distribuido",
          "SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE FROM TALVO_VEN.ITEM_PEDIDO_LOTE L"
          "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = L.SEQUENCIAL_PEDIDO"
          " WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND L.DISTRIBUIDO = 1"
          "   AND L.ID_ITEM_SAIDA_PRODUTO IS NOT NULL");
  // Takes the columns of the lot only; the order is joined just to reach the load list, and its
  // columns stay out of the result.
  Prepara(Q_ItemPedidoLote, "Q_ItemPedidoLote",
          "SELECT /*PRG#4492*/ L.* FROM TALVO_VEN.ITEM_PEDIDO_LOTE L"
          "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = L.SEQUENCIAL_PEDIDO"
          " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
  // Looks at the order, not at one invoice, and counts just the cancelled and denied ones, the
  // exact opposite of the filter in Q_ConferePedido.
  Prepara(Q_VerificaBExcluir, "Q_VerificaBExcluir",
          "SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE FROM TALVO_MAT.NOTA_SAIDA"
          " WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido AND SITUACAO IN ('C', 'R')");
  // Gives one row per valid invoice of the order, not a sum. The alias VALOR_1 matches the exact
  // column of Q_ConfereTitulo, so the two sides of the check have the same name.
  Prepara(Q_ConferePedido, "Q_ConferePedido",
          "SELECT /*PRG#4492*/ SEQUENCIAL_NOTA_SAIDA, VALOR_TOTAL VALOR_1 FROM TALVO_MAT.NOTA_SAIDA"
          " WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido AND SITUACAO NOT IN ('C', 'R')");
  // Titles of 1234.56 in all give VALOR 1234 and VALOR_1 1234.56: one for a comparison that
  // ignores cents, one for an exact one. TRUNC is applied to the sum, so the cents of several
  // titles add up before they are dropped. The titles are picked with IN rather than a join, so a
  // title linked twice to the order is summed once. An order without titles gives zeros.
  Prepara(Q_ConfereTitulo, "Q_ConfereTitulo",
          "SELECT /*PRG#4492*/ TRUNC(NVL(SUM(T.VALOR), 0)) VALOR, NVL(SUM(T.VALOR), 0) VALOR_1"
          "  FROM TALVO_FIN.TITULO_RECEBER T"
          " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER"
          "        FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_PEDIDO = :sequencial_pedido)");
  // Just reads back the numbers stored under key 1, the selection that Q_TipoFrete and
  // Q_Impressao_Duplicata_Pastrilo use as a filter.
  Prepara(Q_ManifestoCarga, "Q_ManifestoCarga",
          "SELECT /*PRG#4492*/ K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = 1");

  // The three SOMA_ columns are totals over all rows returned, repeated on each. Window sums are
  // worked out after the WHERE clause, so they follow whatever selection is added behind WHERE 1 =
  // 1. For a client abroad tax number, state and phone are blank.
  Prepara(Q_Exportacao_Frete_Ostreva, "Q_Exportacao_Frete_Ostreva",
          "SELECT /*PRG#4492*/ N.CODIGO_EMPRESA, N.NOTA_SAIDA, N.DATA_EMISSAO, N.TOTAL_PRODUTOS, CL.RAZAO_SOCIAL,"
          " DECODE(CL.UF, 'EX', '', CL.CGC) CGC, DECODE(CL.UF, 'EX', '', CL.UF) UF, DECODE(CL.UF, 'EX', '', CL.FONE) FONE,"
          " CL.CIDADE, T.CIDADE CIDADE_TRANSPORTADORA, T.UF UF_TRANSPORTADORA, R.PLACA_VEICULO,"
          " SUM(N.VALOR_TOTAL) OVER () SOMA_VALOR_TOTAL, SUM(N.QUANTIDADE_VOLUMES) OVER () SOMA_QUANTIDADE_VOLUMES,"
          " SUM(N.PESO_LIQUIDO) OVER () SOMA_PESO_LIQUIDO"
          "  FROM TALVO_MAT.NOTA_SAIDA N"
          "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
          "  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA"
          "  LEFT JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO"
          " WHERE 1 = 1\n");
  // The prescriptions' rows, as the prescription list reads them, for the emissions under key 0.
  Prepara(Q_Receituario, "Q_Receituario", SqlReceituario(false));

  Prepara(Q_Ordem_Carregamento, "Q_Ordem_Carregamento", SqlOrdemCarregamento());
  // The layout is parsed from its JSON text once, at this point, and kept on the report, so
  // printing again does not parse it again.
  RP_Ordem_Carregamento.modelo = report::Modelo::DeJson(ModeloOrdemCarregamento());
  // Ties the report's rows to a name. The layout refers to its data by that name, so a change has
  // to be made in both places.
  RP_Ordem_Carregamento.dados.Tabela("ordem", BD_Ordem_Carregamento);

  // Takes its invoices from TALVO.CLAUSULA_IN under key 0, not 1 as most selections here. An
  // invoice whose category does not have GERA_DOC_SEM_VALIDADE_FISCAL set to 1 is passed over
  // without a message, so the result can be shorter than the selection.
  Prepara(Q_Doc, "Q_Doc", kSqlDoc);
  // Titles and items hang on the parameter :sequencial_nota, and the layout declares no link
  // fields for them. They must be set to the invoice in hand for each document, or the lines of
  // another one would print.
  Prepara(Q_Tit, "Q_Tit", kSqlTit);
  Prepara(Q_Item, "Q_Item", kSqlItem);
  ppReport_Doc.modelo = report::Modelo::DeJson(kModeloDoc);
  // "doc" is the name that kModeloDoc gives in its top-level "dados" entry; the page header and
  // detail bands take their fields from these rows.
  ppReport_Doc.dados.Tabela("doc", ppBDEPipeline_Doc);

  // The dot-matrix printers' geometry; the layouts change it before a job.
  struct Geometria {
    // Points at a printer that is a member of the form; the table owns nothing and is gone after
    // the loop.
    print::ImpressoraMatricial* p;
    int linhas, colunas;
    print::TamanhoLPP lpp;
    print::FonteTamanho pitch;
  };
  // Each line fills Geometria by position: printer, lines, columns, line spacing, pitch. Lines and
  // columns are both plain integers, so swapping them would still compile. RDprint is the wide
  // one, with 170 columns at the narrowest pitch of the table, and RDPrintDup has a short form of
  // 36 lines.
  for (const Geometria& g : std::initializer_list<Geometria>{
           {&RDprint, 72, 170, print::TamanhoLPP::Seis, print::FonteTamanho::S20cpp},
           {&RDprint1, 64, 80, print::TamanhoLPP::Oito, print::FonteTamanho::S17cpp},
           {&RDprint2, 66, 80, print::TamanhoLPP::Seis, print::FonteTamanho::S12cpp},
           {&RDprint3, 66, 80, print::TamanhoLPP::Seis, print::FonteTamanho::S12cpp},
           {&RDprint4, 66, 80, print::TamanhoLPP::Seis, print::FonteTamanho::S10cpp},
           {&RDPrintDup, 36, 80, print::TamanhoLPP::Seis, print::FonteTamanho::S10cpp},
           {&RDReceituario, 66, 80, print::TamanhoLPP::Seis, print::FonteTamanho::S12cpp}}) {
    // The loop gives all seven printers the same kind of start, so no layout depends on what a
    // printer happened to hold before. Form length and width come from the table line.
    g.p->TamanhoQteLinhas = g.linhas;
    g.p->TamanhoQteColunas = g.colunas;
    g.p->TamanhoQteLPP = g.lpp;
    g.p->FonteTamanhoPadrao = g.pitch;
    g.p->Acentuacao = print::TipoAcentuacao::Transliterate;
    // The first parallel port is the default for all of them; a workstation whose printer hangs
    // elsewhere needs this set before the job.
    g.p->PortaComunicacao = "LPT1";
    // Preview starts switched off, so a job goes to the port unless it is switched on for it.
    g.p->OpcoesPreview.Preview = false;
  }
  // A cancelled job of the main printer ends the layout quietly.
  RDprint.OnCancel = [](print::ImpressoraMatricial&) { ui::Abort(); };
}
