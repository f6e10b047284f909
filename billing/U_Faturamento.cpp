/*
 * Runs the outgoing-billing screen, which searches load lists, MDF-e and issued invoices by
 * company, period and situation and lets the user tick rows. FormCreate opens the company list;
 * FormShow picks the company, reads its parameters and chooses the tab. After that b_executaClick
 * sends a search to the query of the active tab. Handlers share the current row of Q_Empresa, the
 * row of Q_Parametros and the field empresa, so a company change refreshes these before it
 * searches. Under billing-date control, tiles count the day's documents and open a list of them.
 */
#include "billing/U_Faturamento.h"

#include <QColor>
#include <QEvent>
#include <QMouseEvent>
#include <QString>
#include <array>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "billing/RP_Ordem_Carregamento.h"
#include "billing/U_Faturamento_Impressao_Parametros.h"
#include "billing/U_DocumentosInconsistentes.h"
#include "billing/U_MensagemNossoNumero.h"
#include "foundation/BaseFormParts.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/U_TALVO_Texto.h"
#include "platform/ui/Messages.h"

// The destructor sets this back to null when it still points to the form being destroyed, so it
// does not dangle.
TF_Faturamento* F_Faturamento = nullptr;

namespace {

// The billing screen's statements; "/*PRG# 4405*/" is its program number.

const char* const kSqlEmpresa = R"(SELECT /*PRG# 4405*/ 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL, 55 CODIGO_PAIS, 0 ORDEM
  FROM DUAL
UNION ALL
SELECT EMPRESA.CODIGO_EMPRESA,
       '( ' || CASE WHEN EMPRESA.CODIGO_EMPRESA < 100 THEN LPAD(TO_CHAR(EMPRESA.CODIGO_EMPRESA), 2, '0')
                    ELSE TO_CHAR(EMPRESA.CODIGO_EMPRESA) END || ') ' || EMPRESA.RAZAO_SOCIAL,
       55, 1
  FROM TALVO_FIS.EMPRESA EMPRESA
 WHERE TALVO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1
 ORDER BY 4, 2)";

// One company's settings. ParametroInteiro reads them by column name and gives 0 for a name that
// is not selected, so a new setting has to be added here as well, or it reads as switched off
// without any error. Columns without NVL may be null, which ParametroInteiro also turns into 0.
const char* const kSqlParametros = R"(SELECT /*PRG# 4405*/ P.DISTRIBUICAO_MARCHANT, P.CONFERIR_PESAGEM, P.FECHAMENTO_EXPEDICAO,
       P.DESCONTO_ABATIMENTO_BOLETO, P.FECHAMENTO_FRETE_FATURAMENTO, P.CALCULA_FRETE_AUTOMATICO,
       P.PESO_MAXIMO_BALANCAO, P.PESO_MINIMO_BALANCAO, P.SOLICITA_PLACA_EXPEDICAO,
       P.DESABILITAR_PESAGEM_BALANCAO, P.PESQUISA_AUTOMATICA_ROMANEIO, P.INCLUIR_LINHA_DIGITAVEL_DANFE,
       P.ATIVAR_CONTROLE_DT_FATURAMENTO, P.DATA_INICIO_CONTROLE_FAT,
       NVL(P.EXPEDICAO_MANUAL_SIMPLIFICADA, 0) EXPEDICAO_MANUAL_SIMPLIFICADA,
       P.TIPO_NOME_CLIENTE, DECODE(P.TIPO_NOME_CLIENTE, 'R', 'Razão Social', 'Nome Fantasia') DESC_NOME_CLIENTE,
       NVL(P.VERSAO_XML_NFE, '3.10') VERSAO_XML_NFE, P.VALIDAR_TIPO_FRETE_ROMANEIO,
       NVL(P.HORA_SAIDA_FATURAMENTO, 0) HORA_SAIDA_FATURAMENTO, P.TIPO_CARGA, P.SEQ_PRODUTO_PREDOMINANTE,
       NVL(P.PREENCHER_CEP_AUTOMATICAMENTE, 0) PREENCHER_CEP_AUTOMATICAMENTE,
       NVL(P.ATIVAR_INTEGRACAO_MULTI_CTE, 0) ATIVAR_INTEGRACAO_MULTI_CTE, P.CONSISTE_EXPED_PESO_LIQUIDO,
       NVL(P.UTILIZA_MONITORAMENTO_VIAGEM, 0) UTILIZA_MONITORAMENTO_VIAGEM, P.LAYOUT_INTEGRACAO,
       P.ID_API_CARGA_PATHFIND, P.ID_API_CARGA_TRAFEGUS, P.ID_API_RAVEX, P.ID_EMPRESA_RAVEX, P.ID_EMBARCADOR_RAVEX
  FROM TALVO_VEN.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Both dates are truncated, so the time of day in the date editor does not matter. A day with no
// record returns no row, and AtualizaSituacaoDataFaturamento treats that as a state of its own.
const char* const kSqlControleDataFaturamento = R"(SELECT /*PRG# 4405*/ C.ID_CONTROLE_DATA_FATURAMENTO, C.CODIGO_EMPRESA,
       C.DATA_FATURAMENTO, C.USUARIO_ABERTURA, C.DATA_ABERTURA, C.USUARIO_FECHAMENTO, C.DATA_FECHAMENTO, C.SITUACAO,
       C.USUARIO_ABERTURA || ' ' || TO_CHAR(C.DATA_ABERTURA, 'DD/MM/YYYY HH24:MI:SS') DESC_ABERTURA,
       C.USUARIO_FECHAMENTO || ' ' || TO_CHAR(C.DATA_FECHAMENTO, 'DD/MM/YYYY HH24:MI:SS') DESC_FECHAMENTO
  FROM TALVO_FIS.CONTROLE_DATA_FATURAMENTO C
 WHERE TRUNC(C.DATA_FATURAMENTO) = TRUNC(:DATA_FATURAMENTO)
   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Aggregates without GROUP BY return exactly one row, and NVL turns the null sum of an empty set
// into 0, so AtualizaPainel can read the columns without testing for an empty result. The counters
// overlap: an authorised invoice of a billed order, normal emission, counts in both QTD_FATURADA
// and QTD_AUTORIZADA. The column names are repeated in the tile table of the constructor and have
// to match it.
const char* const kSqlPainel = R"(SELECT /*PRG# 4405*/
       NVL(SUM(CASE WHEN P.SITUACAO = 'F' AND NF.FORMA_EMISSAO = 1 AND TRUNC(NS.DATA_SAIDA) = TRUNC(:DATA_FATURAMENTO) THEN 1 END), 0) QTD_FATURADA,
       NVL(SUM(CASE WHEN NF.SITUACAO = 'A' AND NF.FORMA_EMISSAO = 1 AND TRUNC(NS.DATA_SAIDA) = TRUNC(:DATA_FATURAMENTO) THEN 1 END), 0) QTD_AUTORIZADA,
       NVL(SUM(CASE WHEN NF.SITUACAO = 'D' AND NF.FORMA_EMISSAO = 1 AND TRUNC(NS.DATA_SAIDA) = TRUNC(:DATA_FATURAMENTO) THEN 1 END), 0) QTD_DIGITACAO,
       NVL(SUM(CASE WHEN NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO = 1 AND TRUNC(NS.DATA_SAIDA) = TRUNC(:DATA_FATURAMENTO) THEN 1 END), 0) QTD_PROCESSAMENTO,
       NVL(SUM(CASE WHEN NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO IN (2, 3, 4, 5) AND TRUNC(NS.DATA_SAIDA) = TRUNC(:DATA_FATURAMENTO) THEN 1 END), 0) QTD_CONTINGENCIA,
       NVL(SUM(CASE WHEN NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO IN (2, 3, 4, 5) AND TRUNC(NS.DATA_SAIDA) < TRUNC(:DATA_FATURAMENTO) THEN 1 END), 0) QTD_ANTERIORES,
       NVL(SUM(CASE WHEN NF.SITUACAO = 'G' AND NF.FORMA_EMISSAO = 1 AND TRUNC(NS.DATA_SAIDA) = TRUNC(:DATA_FATURAMENTO) THEN 1 END), 0) QTD_DENEGADA,
       NVL(SUM(CASE WHEN NF.SITUACAO = 'C' AND TRUNC(NS.DATA_SAIDA) = TRUNC(:DATA_FATURAMENTO) THEN 1 END), 0) QTD_CANCELADA,
       USER USUARIO_CONECTADO
  FROM TALVO_MAT.NOTA_SAIDA NS
  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL
  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
 WHERE NS.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND NS.ORIGEM = 'A')";


// Order aggregates per master load list over the load lists dated in the
// period; an order counts only with an item to bill. NOTAS_IMPRESSAS are the
// invoices already issued (authorised, printed, cancelled or denied).
const char* const kSqlAgregados = R"(SELECT NVL(RR.SEQUENCIAL_ROMANEIO_MESTRE, RR.SEQUENCIAL_ROMANEIO) SEQ_MESTRE,
              SUM(CASE WHEN EC.TIPO = 'CA' THEN 1 ELSE 0 END) QUANTIDADE_DUPLICATAS,
              SUM(CASE WHEN EC.TIPO = 'CO' THEN 1 ELSE 0 END) QUANTIDADE_BOLETOS,
              SUM(CASE WHEN NVL(P.REENTREGA, 0) <> 0 THEN
                         (SELECT COUNT(*) FROM TALVO_VEN.CONTROLE_PEDIDO_ENTREGAS CE
                           WHERE CE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                             AND CE.SEQUENCIAL_ROMANEIO = RR.SEQUENCIAL_ROMANEIO AND CE.SITUACAO = 'F')
                       WHEN P.SITUACAO = 'F' THEN 1 ELSE 0 END) PEDIDOS_FATURADOS,
              SUM(CASE WHEN P.SITUACAO <> 'C' THEN 1 ELSE 0 END) PEDIDOS,
              SUM(NVL(P.DESPESA_ADICIONAL, 0)) DESPESA_ADICIONAL_PEDIDO,
              SUM(CASE WHEN NVL(P.REENTREGA, 0) <> 0 THEN
                         (SELECT COUNT(*) FROM TALVO_VEN.CONTROLE_PEDIDO_ENTREGAS CE
                           WHERE CE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                             AND CE.SEQUENCIAL_ROMANEIO = RR.SEQUENCIAL_ROMANEIO AND CE.SITUACAO = 'F')
                       ELSE (SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA NS
                              WHERE NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO
                                AND NVL(NS.ORIGEM, 'A') <> 'M') END) NOTAS_FISCAIS,
              SUM(CASE WHEN NVL(P.REENTREGA, 0) <> 0 THEN
                         (SELECT COUNT(*) FROM TALVO_VEN.CONTROLE_PEDIDO_ENTREGAS CE
                           WHERE CE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                             AND CE.SEQUENCIAL_ROMANEIO = RR.SEQUENCIAL_ROMANEIO AND CE.SITUACAO = 'F')
                       ELSE (SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA NS
                              WHERE NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO
                                AND NVL(NS.ORIGEM, 'A') <> 'M'
                                AND (NS.SITUACAO IN ('C', 'R', 'I')
                                     OR (NS.SITUACAO = 'G' AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) <> 0))) END) NOTAS_IMPRESSAS,
              MAX(NVL(CP.CONFERIR_PESAGEM, 0)) OBRIGA_CONFERENCIA_PESAGEM,
              SUM(CASE WHEN EXISTS (SELECT 1 FROM TALVO_FIN.REPRESENTANTE RP
                                      JOIN TALVO_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO
                                      JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE
                                     WHERE RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
                                       AND RP.ID_ENTIDADE = CL.ID_ENTIDADE AND TC.COMPOSICAO = 'R')
                       THEN 1 ELSE 0 END) MARCHANT
         FROM TALVO_VEN.ROMANEIO RR
         JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = RR.SEQUENCIAL_ROMANEIO
         LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
         LEFT JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
        WHERE TRUNC(RR.DATA) BETWEEN TRUNC(:DATA_INICIAL) AND TRUNC(:DATA_FINAL)
          AND (:CODIGO_EMPRESA = 0 OR RR.CODIGO_EMPRESA = :CODIGO_EMPRESA)
          AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO IP
                       WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND IP.QUANTIDADE_FATURAR > 0)
        GROUP BY NVL(RR.SEQUENCIAL_ROMANEIO_MESTRE, RR.SEQUENCIAL_ROMANEIO))";

// The situation of a load list (first rule that holds).
const char* const kSqlTipoRomaneio = R"(CASE
         WHEN (A.PEDIDOS_FATURADOS < A.PEDIDOS AND R.PLACA_VEICULO IS NOT NULL AND R.UF_PLACA IS NOT NULL
               AND R.NUMERO_LACRE IS NOT NULL)
              OR (R.USUARIO_LIBERACAO_FATURAMENTO IS NOT NULL AND NF_DATA.DATA_FATURAMENTO IS NULL) THEN 'A'
         WHEN A.PEDIDOS_FATURADOS < A.PEDIDOS AND R.CODIGO_MODALIDADE_FRETE = 9 AND R.NUMERO_LACRE IS NOT NULL THEN 'A'
         WHEN A.PEDIDOS_FATURADOS < A.PEDIDOS
              AND (R.PLACA_VEICULO IS NULL OR R.UF_PLACA IS NULL OR R.NUMERO_LACRE IS NULL) THEN 'P'
         WHEN A.NOTAS_IMPRESSAS < A.NOTAS_FISCAIS THEN 'F'
         WHEN A.NOTAS_IMPRESSAS > 0 AND A.NOTAS_IMPRESSAS >= A.NOTAS_FISCAIS THEN 'I'
         WHEN A.PEDIDOS_FATURADOS >= A.PEDIDOS THEN 'F'
         ELSE 'P' END)";

// Load lists of the period with their situation letter. The aggregates are joined by master, so a
// list grouped under another gives no row of its own: master 10 with lists 11 and 12 shows as one
// row 10 that sums the orders of those dated in the period. Example of the letter, for 3 orders
// and no release: 1 billed with plate, state and seal filled gives A; the same without a seal
// gives P; all billed with 1 of 3 invoices printed gives F; with 3 of 3 it gives I.
std::string SqlRomaneio() {
  // The text is glued from raw literals. In "JOIN ()" the first bracket is SQL and the second
  // closes the literal, and the next literal opens with the bracket that ends the subquery. The
  // outer select X is needed because TIPO_ROMANEIO is an alias, and its WHERE can only test it one
  // level up.
  return std::string(R"(SELECT /*PRG# 4405*/ X.* FROM (
SELECT R.*,
       TRUNC(R.DATA) DATA_ROMANEIO,
       )") + kSqlTipoRomaneio + R"( TIPO_ROMANEIO,
       A.QUANTIDADE_DUPLICATAS, A.QUANTIDADE_BOLETOS, A.PEDIDOS_FATURADOS, A.PEDIDOS, A.DESPESA_ADICIONAL_PEDIDO,
       A.NOTAS_FISCAIS, A.NOTAS_IMPRESSAS, A.OBRIGA_CONFERENCIA_PESAGEM, A.MARCHANT,
       TRIM(PES.PLACA) || ' - ' || TO_CHAR(PES.DATA_TARA, 'DD/MM/YYYY HH24:mi:ss') DESCRICAO_PESAGEM,
       CASE WHEN UPPER(E.RAMO_ATIVIDADE) = 'AGRI' THEN
              (SELECT MAX(CL.RAZAO_SOCIAL) FROM TALVO_VEN.PEDIDO PC
                 JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = PC.CODIGO_CLIENTE
                WHERE PC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)
            ELSE SUBSTR(R.OBSERVACOES, 1, 1024) END OBSERVACOES_ROMANEIO,
       RV.DESCRICAO DESCRICAO_REGIAO_VENDA,
       CASE WHEN NOT EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_MULTICTE MC WHERE MC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) THEN 'P'
            WHEN EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_MULTICTE MC
                          WHERE MC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND NVL(MC.INTEGRADO, 0) = 0) THEN 'P'
            ELSE 'I' END MULTI_CTE,
       CASE WHEN NOT EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_MULTICTE MC WHERE MC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) THEN 'Pendente'
            WHEN EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_MULTICTE MC
                          WHERE MC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND NVL(MC.INTEGRADO, 0) = 0) THEN 'Pendente'
            ELSE 'Integrado' END SITUACAO_MULTI_CTE,
       NVL(EQ.CAPACIDADE_CARGA, 0) CAPACIDADE_CARGA,
       T.RAZAO_SOCIAL, E.RAMO_ATIVIDADE,
       SUBSTR(TALVO_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO), 1, 100) DESCRICAO_VEICULO,
       AE.ID_ARMAZEM_EXPORTACAO || ' - ' || AE.NOME ARMAZEM_EXPORTACAO,
       NE.NUMERO_NOTA NUMERO_NOTA_ENTRADA, NE.DATA_EMISSAO DATA_NOTA_ENTRADA,
       (SELECT FORMA_FATURAMENTO FROM TALVO.CONFIG_TALVO) FORMA_FATURAMENTO,
       TRIM(PP.CODIGO_PRODUTO) CODIGO_PRODUTO_PREDOMINANTE, TRIM(PP.DESCRICAO) DESCRICAO_PRODUTO_PREDOMINANTE,
       CASE WHEN NVL(PAR.ATIVAR_INTEGRACAO_MULTI_CTE, 0) = 1 THEN
              (SELECT COUNT(*) FROM TALVO_VEN.ITEM_MULTICTE MC
                WHERE MC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND MC.CHAVE_ACESSO IS NOT NULL)
            ELSE 0 END QTD_CTE,
       CASE WHEN NVL(PAR.ATIVAR_INTEGRACAO_MULTI_CTE, 0) = 1 THEN
              (SELECT COUNT(*) FROM TALVO_VEN.ITEM_MULTICTE MC
                WHERE MC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND MC.CHAVE_ACESSO IS NOT NULL
                  AND MC.CTE_SITUACAO = 'A')
            ELSE 0 END QTD_CTE_AUTORIZADOS,
       NF_DATA.DATA_FATURAMENTO,
       CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN NULL
            WHEN NVL(T.GERA_MDFE_AUTOMATICO, 0) = 1 THEN 'Sim' ELSE 'Não' END GERA_MDFE_AUTOMATICO,
       (SELECT MAX(M.ID_MDFE) FROM TALVO_FIS.V_MDFE M WHERE M.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) ID_MDFE,
       CASE WHEN EXISTS (SELECT 1 FROM TALVO_VEN.ROMANEIO F
                          WHERE F.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO) THEN 1 ELSE 0 END RM,
       CASE PAR.LAYOUT_INTEGRACAO
         WHEN 'P' THEN DECODE(R.STATUS_MONITORAMENTO, '1', 'Carregamento Confirmado', '2', 'Viagem em Liberacao',
                                                      '3', 'Viagem Liberada', 'Pendente')
         WHEN 'T' THEN DECODE(R.STATUS_MONITORAMENTO, '1', 'Agendada', '2', 'Efetivada', '3', 'Cancelada', 'Pendente')
         WHEN 'X' THEN
           CASE WHEN NVL(R.ID_INTEGRACAO_RAVEX, 0) = 0 THEN 'Pendente'
                WHEN NVL(R.ID_VIAGEM_MONITORAMENTO, 0) > 0
                     AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.PEDIDO PX
                                      WHERE PX.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                        AND PX.ID_INTEGRACAO_RAVEX IS NULL AND PX.ID_ENTREGA_RAVEX IS NULL)
                     AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.PEDIDO PX
                                       JOIN TALVO_MAT.NOTA_SAIDA NX ON NX.SEQUENCIAL_PEDIDO = PX.SEQUENCIAL_PEDIDO
                                       LEFT JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO IX ON IX.SEQUENCIAL_NOTA_SAIDA = NX.SEQUENCIAL_NOTA_SAIDA
                                      WHERE PX.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                        AND (NX.ID_MONITORAMENTO IS NULL
                                             OR (IX.ID_ITEM_SAIDA_PRODUTO IS NOT NULL AND IX.ID_MONITORAMENTO IS NULL)))
                THEN 'Enviada' ELSE 'Pendente' END
         WHEN 'A' THEN DECODE(R.STATUS_MONITORAMENTO, '1', 'SMP inserida com sucesso', '7', 'SMP em processamento',
                                                      'Pendente de envio')
         ELSE NULL END MONITORAMENTO,
       NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) POSSUI_TRANSBORDO,
       0 SELECAO_EDOC,
       NVL(R.VALOR_FRETE, 0) * NVL(EQ.CAPACIDADE_CARGA, 0) + NVL(A.DESPESA_ADICIONAL_PEDIDO, 0) TOTAL_FRETE_ROMANEIO
  FROM TALVO_VEN.ROMANEIO R
  JOIN ()" + kSqlAgregados + R"() A ON A.SEQ_MESTRE = R.SEQUENCIAL_ROMANEIO
  LEFT JOIN (SELECT PN.SEQUENCIAL_ROMANEIO, MAX(NN.DATA_SAIDA) DATA_FATURAMENTO
               FROM TALVO_VEN.PEDIDO PN JOIN TALVO_MAT.NOTA_SAIDA NN ON NN.SEQUENCIAL_PEDIDO = PN.SEQUENCIAL_PEDIDO
              GROUP BY PN.SEQUENCIAL_ROMANEIO) NF_DATA ON NF_DATA.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
  LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  LEFT JOIN TALVO_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  LEFT JOIN TALVO_PEC.PESAGEM PES ON PES.ID_PESAGEM = R.ID_PESAGEM
  LEFT JOIN TALVO_VEN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA
  LEFT JOIN TALVO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO
  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN TALVO_VEN.ARMAZEM_EXPORTACAO AE ON AE.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO
  LEFT JOIN TALVO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = R.SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN TALVO_VEN.PRODUTO PP ON PP.SEQUENCIAL_PRODUTO = R.SQ_PRODUTO_PREDOMINANTE
 WHERE R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND (:CODIGO_EMPRESA = 0 OR R.CODIGO_EMPRESA = :CODIGO_EMPRESA)
   AND NVL(R.SITUACAO, 'A') <> 'C'
   AND NVL(R.TRANSBORDO_CARGA, 0) = 0
   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.PEDIDO PD
                     JOIN TALVO_MAT.NOTA_SAIDA ND ON NVL(ND.SQ_PEDIDO_REMESSA_CONTA_ORDEM, ND.SEQUENCIAL_PEDIDO) = PD.SEQUENCIAL_PEDIDO
                     JOIN TALVO_MAT.NOTA_DEVOLUCAO DV ON DV.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA
                    WHERE PD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)
   AND A.PEDIDOS > 0
) X
 WHERE (X.TIPO_ROMANEIO = 'P' AND :PENDENTES = 1)
    OR (X.TIPO_ROMANEIO = 'A' AND :APTOS = 1)
    OR (X.TIPO_ROMANEIO = 'F' AND :FATURADOS = 1)
    OR (X.TIPO_ROMANEIO = 'I' AND :AURORIZADOS = 1)
 ORDER BY X.DATA, X.SEQUENCIAL_ROMANEIO DESC)";
}

// Load lists whose invoices are all printed, with their MDF-e if there is one; a list with two
// MDF-e gives two rows. The carrier is an inner join, so a load list without a carrier is left
// out. A row without NUMERO_MDFE falls under SEM_MDFE whatever its letter; with a number, a null
// letter counts as D and is listed as open together with P. The shared aggregates use the same
// period and company parameters.
std::string SqlMDFe() {
  return std::string(R"(SELECT /*PRG# 4405*/ 0 SELECAO, ROM.SEQUENCIAL_ROMANEIO, TRUNC(ROM.DATA) DATA,
       SUBSTR(ROM.OBSERVACOES, 1, 1024) OBSERVACOES, ROM.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL, ROM.PLACA_VEICULO,
       ROM.CODIGO_EMPRESA, M.ID_MDFE, M.SITUACAO_MDFE,
       CASE WHEN M.ID_MDFE IS NULL THEN NULL
            ELSE DECODE(M.SITUACAO_MDFE, 'D', 'Aberto', 'A', 'Emitido', 'G', 'Denegado', 'C', 'Cancelado',
                        'E', 'Encerrado', 'Aberto') END SITUACAO_DESCRICAO,
       M.MODELO, CASE WHEN M.ID_MDFE IS NULL THEN NULL ELSE 'MDF' END ESPECIE, M.NUMERO_MDFE, M.SERIE_MDFE,
       CASE WHEN M.ID_MDFE IS NULL THEN NULL WHEN NVL(M.FORMA_EMISSAO, 1) = 1 THEN 'Normal' ELSE 'Contingência' END MODO,
       M.DATA_EMISSAO, M.EMITENTE, M.VALOR_TOTAL, M.PESO_TOTAL,
       NVL(M.TIPO_TRANSPORTADOR, 'SC') TIPO_TRANSPORTADOR, M.TIPO_CARGA, M.CEP_CARREGAMENTO, M.CEP_DESCARREGAMENTO,
       ROM.CODIGO_VEICULO, SUBSTR(TALVO_FRO.DESCRICAO_EQUIPAMENTO(ROM.CODIGO_VEICULO), 1, 100) DESCRICAO_VEICULO,
       EQ.NUMERO_PLACA PLACA_VEICULO_1, EQ.RENAVAM RENAVAM_VEICULO_1,
       ROM.CODIGO_PRODUTO, ROM.SQ_PRODUTO_PREDOMINANTE, TRIM(PP.DESCRICAO) DESCRICAO_PRODUTO_PREDOMINANTE, PP.NCM,
       T.GERAR_CONHECIMENTO_TRANSPORTE
  FROM TALVO_VEN.ROMANEIO ROM
  JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = ROM.SEQUENCIAL_TRANSPORTADORA
  JOIN ()") + kSqlAgregados + R"() A ON A.SEQ_MESTRE = ROM.SEQUENCIAL_ROMANEIO
  LEFT JOIN TALVO_FIS.V_MDFE M ON M.SEQUENCIAL_ROMANEIO = ROM.SEQUENCIAL_ROMANEIO
  LEFT JOIN TALVO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = ROM.CODIGO_VEICULO
  LEFT JOIN TALVO_VEN.PRODUTO PP ON PP.SEQUENCIAL_PRODUTO = ROM.SQ_PRODUTO_PREDOMINANTE
 WHERE TRUNC(ROM.DATA) BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND (:CODIGO_EMPRESA = 0 OR ROM.CODIGO_EMPRESA = :CODIGO_EMPRESA)
   AND A.NOTAS_IMPRESSAS >= A.NOTAS_FISCAIS
   AND ((:ABERTO = 1 AND NVL(M.SITUACAO_MDFE, 'D') IN ('D', 'P') AND M.NUMERO_MDFE IS NOT NULL)
     OR (:EMITIDO = 1 AND M.SITUACAO_MDFE = 'A' AND M.NUMERO_MDFE IS NOT NULL)
     OR (:DENEGADO = 1 AND M.SITUACAO_MDFE = 'G' AND M.NUMERO_MDFE IS NOT NULL)
     OR (:CANCELADO = 1 AND M.SITUACAO_MDFE = 'C' AND M.NUMERO_MDFE IS NOT NULL)
     OR (:ENCERRADO = 1 AND M.SITUACAO_MDFE = 'E' AND M.NUMERO_MDFE IS NOT NULL)
     OR (:SEM_MDFE = 1 AND M.NUMERO_MDFE IS NULL))
 ORDER BY ROM.DATA, ROM.SEQUENCIAL_ROMANEIO DESC)";
}

// Issued invoices and returns of one company; the situation letters wanted
// are in scratch list 0.
const char* const kSqlConsultaNFe = R"(SELECT /*PRG# 4405*/ X.* FROM (
SELECT 0 SELECAO_EDOC, DECODE(NS.ORIGEM, 'M', 'Avulsa', 'Faturamento') ORIGEM_DOC, NS.SEQUENCIAL_ROMANEIO,
       NF.MODELO_DOCUMENTO MODELO, NS.ESPECIE, NS.SERIE, NS.NOTA_SAIDA DOCUMENTO,
       CASE WHEN NS.SITUACAO IS NOT NULL THEN NS.SITUACAO
            WHEN EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA_DIVERGENCIA DG
                          WHERE DG.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) THEN 'D'
            ELSE 'P' END SITUACAO_LETRA,
       TALVO_NFE.DESCRICAO_SITUACAO(NVL(NF.SITUACAO, NS.SITUACAO)) SITUACAO,
       TALVO_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO) MODO,
       TRIM(CP.DESCRICAO) CATEGORIA, NS.CODIGO_CLIENTE DESTINATARIO, CL.RAZAO_SOCIAL,
       NS.DATA_EMISSAO EMISSAO, NS.DATA_SAIDA SAIDA, NS.VALOR_TOTAL, P.CODIGO_REPRESENTANTE AGENTE, RP.RAZAO_SOCIAL NOME,
       NS.USUARIO_CRIACAO || ' ' || TO_CHAR(NS.DATA_CRIACAO, 'DD/MM/YYYY hh24:mi') CRIACAO,
       NS.SEQUENCIAL_NOTA_SAIDA, NF.CHAVE_ACESSO
  FROM TALVO_MAT.NOTA_SAIDA NS
  LEFT JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL
  LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO
  LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  LEFT JOIN TALVO_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
 WHERE NS.CODIGO_EMPRESA = :EMPRESA
   AND TRUNC(NS.DATA_EMISSAO) BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_DEVOLUCAO DV WHERE DV.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)
UNION ALL
SELECT 0, 'Devolução', NS.SEQUENCIAL_ROMANEIO, NF.MODELO_DOCUMENTO, NS.ESPECIE, DV.SERIE, DV.NOTA_DEVOLUCAO,
       DECODE(NF.SITUACAO, 'A', 'I', 'C', 'C', 'G', 'R', 'P'),
       TALVO_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), TALVO_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO),
       TRIM(CP.DESCRICAO), NS.CODIGO_CLIENTE, CL.RAZAO_SOCIAL, DV.DATA_EMISSAO, DV.DATA_EMISSAO, DV.VALOR_TOTAL,
       NULL, NULL, NULL, NS.SEQUENCIAL_NOTA_SAIDA, NF.CHAVE_ACESSO
  FROM TALVO_MAT.NOTA_DEVOLUCAO DV
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = DV.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = DV.ID_NOTA_FISCAL
  LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO
  LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
 WHERE NVL(DV.CODIGO_EMPRESA, NS.CODIGO_EMPRESA) = :EMPRESA
   AND TRUNC(DV.DATA_EMISSAO) BETWEEN :DATA_INICIAL AND :DATA_FINAL
) X
 WHERE X.SITUACAO_LETRA IN (SELECT CARACTER FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)
   AND X.CHAVE_ACESSO IS NOT NULL
 ORDER BY X.EMISSAO DESC, X.DOCUMENTO DESC)";

// Invoice notes of the load list's orders, cut to 1024 characters. Bound to null, the comparison
// holds for no row, so the result is empty and the notes box is hidden.
const char* const kSqlObservacaoFaturamento = R"(SELECT /*PRG# 4405*/ P.NUMERO_PEDIDO, SUBSTR(P.OBSERVACAO_NOTA, 1, 1024) OBSERVACAO_NOTA
  FROM TALVO_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND P.OBSERVACAO_NOTA IS NOT NULL
 ORDER BY P.NUMERO_PEDIDO)";

// Adds up the orders of the load list and of those grouped under it, because the condition
// compares the master when there is one. Redelivered orders are counted by their finished
// deliveries on each list, not by the order's own letter, which is why the two FATURADOS columns
// are separate. The load-list parameter occurs twice in the text.
const char* const kSqlVerificaRomaneio = R"(SELECT /*PRG# 4405*/
       SUM(CASE WHEN P.SITUACAO = 'F' AND NVL(P.REENTREGA, 0) = 0 THEN 1 ELSE 0 END) FATURADOS,
       SUM(CASE WHEN NVL(P.REENTREGA, 0) <> 0 THEN
                  (SELECT COUNT(*) FROM TALVO_VEN.CONTROLE_PEDIDO_ENTREGAS CE
                    WHERE CE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND CE.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                      AND CE.SITUACAO = 'F') ELSE 0 END) FATURADOS_REENTREGAS,
       SUM(CASE WHEN P.SITUACAO <> 'C' THEN 1 ELSE 0 END) PEDIDOS,
       MAX(NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0)) GERAR_CONHECIMENTO_TRANSPORTE,
       (SELECT COUNT(*) FROM TALVO_VEN.ITEM_MULTICTE MC WHERE MC.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) QTD_CTE
  FROM TALVO_VEN.ROMANEIO R
  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
 WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :SEQUENCIAL_ROMANEIO)";

// Load lists still being composed: same row conditions as the search, no
// period, with this list's own situation rules; "Novo" first.
const char* const kSqlRomaneiosNaoFaturados = R"(SELECT /*PRG# 4405*/ 'Novo' SEQUENCIAL_ROMANEIO, NULL CODIGO_EMPRESA, 0 ORDEM,
       NULL DATA, NULL NUMERO
  FROM DUAL
UNION ALL
SELECT TO_CHAR(Y.SEQUENCIAL_ROMANEIO), Y.CODIGO_EMPRESA, 1, Y.DATA, Y.SEQUENCIAL_ROMANEIO FROM (
SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA, R.DATA,
       CASE WHEN A.PEDIDOS_FATURADOS < A.PEDIDOS AND R.PLACA_VEICULO IS NOT NULL AND R.UF_PLACA IS NOT NULL
                 AND R.NUMERO_LACRE IS NOT NULL THEN 'A'
            WHEN (A.PEDIDOS_FATURADOS < A.PEDIDOS AND R.PLACA_VEICULO IS NULL) OR R.UF_PLACA IS NULL
                 OR R.NUMERO_LACRE IS NULL THEN 'P'
            WHEN A.NOTAS_IMPRESSAS < A.NOTAS_FISCAIS THEN 'F'
            WHEN A.NOTAS_IMPRESSAS > 0 AND A.NOTAS_IMPRESSAS >= A.NOTAS_FISCAIS THEN 'I'
            WHEN A.PEDIDOS_FATURADOS >= A.PEDIDOS THEN 'F'
            ELSE 'P' END SITUACAO_COMPOSICAO
  FROM TALVO_VEN.ROMANEIO R
  JOIN (SELECT NVL(RR.SEQUENCIAL_ROMANEIO_MESTRE, RR.SEQUENCIAL_ROMANEIO) SEQ_MESTRE,
               SUM(CASE WHEN P.SITUACAO = 'F' THEN 1 ELSE 0 END) PEDIDOS_FATURADOS,
               SUM(CASE WHEN P.SITUACAO <> 'C' THEN 1 ELSE 0 END) PEDIDOS,
               SUM((SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA NS
                     WHERE NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO
                       AND NVL(NS.ORIGEM, 'A') <> 'M')) NOTAS_FISCAIS,
               SUM((SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA NS
                     WHERE NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO
                       AND NVL(NS.ORIGEM, 'A') <> 'M' AND NS.SITUACAO IN ('C', 'R', 'I'))) NOTAS_IMPRESSAS
          FROM TALVO_VEN.ROMANEIO RR
          JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = RR.SEQUENCIAL_ROMANEIO
         WHERE (:CODIGO_EMPRESA = 0 OR RR.CODIGO_EMPRESA = :CODIGO_EMPRESA)
           AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO IP
                        WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND IP.QUANTIDADE_FATURAR > 0)
         GROUP BY NVL(RR.SEQUENCIAL_ROMANEIO_MESTRE, RR.SEQUENCIAL_ROMANEIO)) A ON A.SEQ_MESTRE = R.SEQUENCIAL_ROMANEIO
 WHERE (:CODIGO_EMPRESA = 0 OR R.CODIGO_EMPRESA = :CODIGO_EMPRESA)
   AND NVL(R.SITUACAO, 'A') <> 'C'
   AND NVL(R.TRANSBORDO_CARGA, 0) = 0
   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.PEDIDO PD
                     JOIN TALVO_MAT.NOTA_SAIDA ND ON NVL(ND.SQ_PEDIDO_REMESSA_CONTA_ORDEM, ND.SEQUENCIAL_PEDIDO) = PD.SEQUENCIAL_PEDIDO
                     JOIN TALVO_MAT.NOTA_DEVOLUCAO DV ON DV.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA
                    WHERE PD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)
   AND A.PEDIDOS > 0
) Y
 WHERE Y.SITUACAO_COMPOSICAO IN ('P', 'A')
 ORDER BY 3, 4 DESC, 5 DESC)";

// Shipped orders that are not on a load list yet. The two counts have to agree, so every item must
// be shipped: 3 items with 3 shipped pass, 3 with 2 do not, and an order without items passes as 0
// = 0. SELECIONA is a constant 0, there to be ticked on screen.
const char* const kSqlPedidosExpedidos = R"(SELECT /*PRG# 4405*/ 0 SELECIONA, P.CODIGO_EMPRESA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO,
       P.DATA_EMISSAO, P.DATA_ENTREGA, P.PESO_BRUTO, P.VALOR_TOTAL, CL.RAZAO_SOCIAL, CL.NOME_FANTAZIA, CL.CIDADE,
       P.CODIGO_MODALIDADE_FRETE, P.ORDEM_CARREGAMENTO
  FROM TALVO_VEN.PEDIDO P
  LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE
 WHERE P.SITUACAO = 'A' AND P.EXPEDIDO = 1 AND P.SEQUENCIAL_ROMANEIO IS NULL
   AND (:CODIGO_EMPRESA = 0 OR P.CODIGO_EMPRESA = :CODIGO_EMPRESA)
   AND (SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)
     = (SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.EXPEDIDO = 1)
 ORDER BY P.SEQUENCIAL_PEDIDO DESC)";

// Receivables of the load list's invoices. Three queries start from this same text, and FormCreate
// keeps a copy of each one's text.
const char* const kSqlImpressaoBoleto = R"(SELECT /*PRG# 4405*/ T.* FROM TALVO_FIN.TITULO_RECEBER T
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA
 WHERE NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";


// Used both for the check box "Aptos a Faturar" and for the rows of type A, so the filter serves
// as the colour key of the grid.
const QColor kCorAptos(62, 158, 255);
const QColor kCorSelecionado(10, 36, 106);

// Goes through QString so that accented UTF-8 letters are raised too; a byte-wise conversion would
// leave them as they are or damage them.
std::string EmMaiusculas(const std::string& s) {
  return QString::fromStdString(s).toUpper().toStdString();
}

// Compares without regard to case. Screen-wide choices pass the company's branch in
// vRamoAtividade, while AtualizaBotoesRomaneio passes the branch of the row's own company.
bool EhFrigOuSoap(const std::string& ramo) {
  const std::string r = EmMaiusculas(ramo);
  return r == "FRIG" || r == "SOAP";
}

// A click on a tile of the status panel, on its caption or on its counter.
class CliqueTile : public QObject {
public:
  // The filter becomes a QObject child of pai, which deletes it, so the caller keeps no pointer.
  CliqueTile(QObject* pai, std::function<void()> acao) : QObject(pai), acao_(std::move(acao)) {}
  // Reacts to the release of the left button and swallows that event; returning false lets all
  // other events go on to the widget.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      acao_();
      return true;
    }
    return false;
  }

private:
  std::function<void()> acao_;
};

}  // namespace

// Turns a tile code into the query blocks that restrict the document list. The blocks are joined
// by AND, so DATA-SAIDA (date equal) and CONTINGENCIA-ANTERIORES (date earlier) must not be on
// together; that is why COA replaces the first by the second. Every known code brings exactly one
// date block. An unknown code gives an empty list and so no restriction beyond company and origin.
std::vector<std::string> BlocosDocumentosPainel(const std::string& codigo) {
  if (codigo == "F") return {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL"};
  if (codigo == "A") return {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-AUTORIZADO"};
  if (codigo == "DI") return {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-DIGITACAO"};
  if (codigo == "P") return {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-PROCESSAMENTO"};
  if (codigo == "CO")
    return {"CRITERIO-DATA-SAIDA", "CRITERIO-CONTINGENCIA", "CRITERIO-EMISSAO-CONTINGENCIA", "CRITERIO-PROCESSAMENTO"};
  if (codigo == "COA")
    return {"CRITERIO-CONTINGENCIA-ANTERIORES", "CRITERIO-CONTINGENCIA", "CRITERIO-EMISSAO-CONTINGENCIA",
            "CRITERIO-PROCESSAMENTO"};
  if (codigo == "D") return {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-DENEGADO"};
  if (codigo == "C") return {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-CANCELADA"};
  return {};
}

// --- timer discipline -----------------------------------------------------------

TF_Faturamento::TimerDesligado::TimerDesligado(TF_Faturamento& tela) : tela_(tela) {
  // Stops the search timer for the life of the guard, so a tick cannot reopen Q_Romaneio under a
  // running action.
  tela_.Timer1->SetEnabled(false);
}

// Runs on a normal return and when an exception or an abort leaves the scope. It does not restore
// the earlier timer state but sets the one the company's parameter asks for. The catch is
// required: an exception that left a destructor would end the program.
TF_Faturamento::TimerDesligado::~TimerDesligado() {
  try {
    tela_.RearmaTimer();
  } catch (...) {
    // A failure to read the parameter leaves the timer off; the action's own
    // outcome is what the user sees.
  }
}

// Decides from the parameters row open at the moment, so the answer changes with each
// AbreParametros.
bool TF_Faturamento::PesquisaAutomatica() { return ParametroInteiro("PESQUISA_AUTOMATICA_ROMANEIO") == 1; }

// Also switches the timer off when the parameter is not 1, so it may be called in any state.
void TF_Faturamento::RearmaTimer() { Timer1->SetEnabled(PesquisaAutomatica()); }

// Reads a setting as a number and gives 0 for a closed or empty query, an unknown column or a
// null. Callers compare with 1, so a setting that cannot be read counts as off.
double TF_Faturamento::ParametroInteiro(const std::string& campo) {
  if (!Q_Parametros.Active() || Q_Parametros.IsEmpty()) return 0;
  const db::Field* f = Q_Parametros.FindField(campo);
  if (!f || f->IsNull()) return 0;
  return f->AsFloat();
}

// --- construction ------------------------------------------------------------------

TF_Faturamento::TF_Faturamento(ui::Component* owner) : TF_Single_Form(owner, "F_Faturamento") {
  SetCaption("Faturamento de Saída");
  SetMaximized(true);
  SetClientSize(1180, 720);
  SetKeyPreview(true);
  // All the database queries share one connection. Q_Pedido_RomaneioTMP is not in the list: it
  // gets field definitions below and is filled in memory.
  auto& db = BaseDadosBiblioteca();
  for (db::DataSet* ds : std::initializer_list<db::DataSet*>{
           &Q_Empresa, &Q_Parametros, &Q_ControleDataFaturamento, &Q_Painel, &Q_Romaneio, &Q_ObservacaoFaturamento,
           &Q_VerificaRomaneio, &Q_MDFe, &Q_ConsultaNFe, &Q_RomaneiosNaoFaturados, &Q_PedidosExpedidos,
           &Q_Impressao_Boleto, &Q_Impressao_Boleto_Laser, &Q_Imp_Boletos_Laser_Marchant, &Q_Pesagem,
           &Q_PesoRomaneios, &Q_PesoTipoFrota})
    ds->SetDatabase(&db);
  Q_Empresa.Name = "Q_Empresa";
  Q_Empresa.SQL().SetText(kSqlEmpresa);
  Q_Parametros.Name = "Q_Parametros";
  Q_Parametros.SQL().SetText(kSqlParametros);
  Q_ControleDataFaturamento.Name = "Q_ControleDataFaturamento";
  Q_ControleDataFaturamento.SQL().SetText(kSqlControleDataFaturamento);
  Q_ControleDataFaturamento.SetCachedUpdates(true);
  Q_Painel.Name = "Q_Painel";
  Q_Painel.SQL().SetText(kSqlPainel);
  Q_Romaneio.Name = "Q_Romaneio";
  Q_Romaneio.SQL().SetText(SqlRomaneio());
  // Cached updates allow a tick in SELECAO_EDOC, a column the select makes up, to be edited and
  // posted without going to the table at once.
  Q_Romaneio.SetCachedUpdates(true);
  // Writes back the transport, freight, seal and weighing columns. SELECAO_EDOC is not among them,
  // so ticks are not stored. The row is found by its OLD_ key, by the Delphi convention the value
  // it was fetched with. A new editable column has to be added here to be saved.
  Upd_Romaneio.ModifySQL.SetText(
      "UPDATE /*PRG# 4405*/ TALVO_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA, "
      "CODIGO_MODALIDADE_FRETE = :CODIGO_MODALIDADE_FRETE, CODIGO_VEICULO = :CODIGO_VEICULO, "
      "VEICULO_DESCRICAO = :VEICULO_DESCRICAO, PLACA_VEICULO = :PLACA_VEICULO, UF_PLACA = :UF_PLACA, "
      "CODIGO_MOTORISTA = :CODIGO_MOTORISTA, MOTORISTA_NOME = :MOTORISTA_NOME, "
      "CODIGO_ENTREGADOR = :CODIGO_ENTREGADOR, ENTREGADOR_NOME = :ENTREGADOR_NOME, "
      "CODIGO_ENTREGADOR2 = :CODIGO_ENTREGADOR2, ENTREGADOR_NOME2 = :ENTREGADOR_NOME2, "
      "NUMERO_LACRE = :NUMERO_LACRE, HORARIO_LACRE = :HORARIO_LACRE, VALOR_FRETE = :VALOR_FRETE, "
      "VALOR_FRETE_TABELA = :VALOR_FRETE_TABELA, VALOR_FRETE_PAGAR = :VALOR_FRETE_PAGAR, "
      "TOTAL_FRETE_PAGAR = :TOTAL_FRETE_PAGAR, VALOR_DESCARGA = :VALOR_DESCARGA, VALOR_PEDAGIO = :VALOR_PEDAGIO, "
      "VALOR_SEGURO = :VALOR_SEGURO, DESPESA_ADICIONAL_FRETE = :DESPESA_ADICIONAL_FRETE, "
      "DATA_FECHAMENTO_FRETE = :DATA_FECHAMENTO_FRETE, USUARIO_FECHAMENTO_FRETE = :USUARIO_FECHAMENTO_FRETE, "
      "ID_PESAGEM = :ID_PESAGEM, QUANTIDADE_GANCHO = :QUANTIDADE_GANCHO, QUANTIDADE_PALLET = :QUANTIDADE_PALLET, "
      "PESO_LIQUIDO = :PESO_LIQUIDO, PESO_BRUTO = :PESO_BRUTO, DIFERENCA_PESO = :DIFERENCA_PESO "
      "WHERE SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO");
  Q_Romaneio.SetUpdateObject(&Upd_Romaneio);
  Q_ObservacaoFaturamento.Name = "Q_ObservacaoFaturamento";
  Q_ObservacaoFaturamento.SQL().SetText(kSqlObservacaoFaturamento);
  Q_VerificaRomaneio.Name = "Q_VerificaRomaneio";
  Q_VerificaRomaneio.SQL().SetText(kSqlVerificaRomaneio);
  Q_MDFe.Name = "Q_MDFe";
  Q_MDFe.SQL().SetText(SqlMDFe());
  Q_MDFe.SetCachedUpdates(true);
  // The query reads the view V_MDFE, but the update goes to the MDFE table and changes nothing
  // except the situation letter.
  UPD_MDFe.ModifySQL.SetText("UPDATE /*PRG# 4405*/ TALVO_FIS.MDFE SET SITUACAO_MDFE = :SITUACAO_MDFE "
                             "WHERE ID_MDFE = :OLD_ID_MDFE");
  Q_MDFe.SetUpdateObject(&UPD_MDFe);
  Q_ConsultaNFe.Name = "Q_ConsultaNFe";
  Q_ConsultaNFe.SQL().SetText(kSqlConsultaNFe);
  Q_ConsultaNFe.SetCachedUpdates(true);  // the selection is edited on screen only, never applied
  Q_ConsultaNFe.SetUpdateObject(&Upd_ConsultaNFe);
  Q_RomaneiosNaoFaturados.Name = "Q_RomaneiosNaoFaturados";
  Q_RomaneiosNaoFaturados.SQL().SetText(kSqlRomaneiosNaoFaturados);
  Q_PedidosExpedidos.Name = "Q_PedidosExpedidos";
  Q_PedidosExpedidos.SQL().SetText(kSqlPedidosExpedidos);
  Q_PedidosExpedidos.SetCachedUpdates(true);
  Q_Impressao_Boleto.SQL().SetText(kSqlImpressaoBoleto);
  Q_Impressao_Boleto_Laser.SQL().SetText(kSqlImpressaoBoleto);
  Q_Imp_Boletos_Laser_Marchant.SQL().SetText(kSqlImpressaoBoleto);
  // In-memory list of the orders in the load list being composed. MoveOrdemCarregamento takes
  // ORDEM_CARREGAMENTO as a sequence from 1 to the number of rows, without gaps.
  Q_Pedido_RomaneioTMP.Name = "Q_Pedido_RomaneioTMP";
  Q_Pedido_RomaneioTMP.AddFieldDef("SELECIONA", db::FieldType::Integer);
  Q_Pedido_RomaneioTMP.AddFieldDef("SEQUENCIAL_PEDIDO", db::FieldType::Float);
  Q_Pedido_RomaneioTMP.AddFieldDef("NUMERO_PEDIDO", db::FieldType::Float);
  Q_Pedido_RomaneioTMP.AddFieldDef("RAZAO_SOCIAL", db::FieldType::String, 100);
  Q_Pedido_RomaneioTMP.AddFieldDef("PESO_BRUTO", db::FieldType::Float);
  Q_Pedido_RomaneioTMP.AddFieldDef("ORDEM_CARREGAMENTO", db::FieldType::Integer);

  // Tool bar.
  B_Localiza = AddToolButton(*this, ToolBar1, "B_Localiza", "&Localiza", "Localizar Romaneio", true);
  b_ordem_entrega = AddToolButton(*this, ToolBar1, "b_ordem_entrega", "&Ordem Entrega", "Imprime Ordem de Entrega", true);
  b_frete = AddToolButton(*this, ToolBar1, "b_frete", "Fre&te", "", true);
  b_distribuir = AddToolButton(*this, ToolBar1, "b_distribuir", "Dis&tribuir", "", true);
  // The tags number the buttons from left to right; FormShow passes the bar to
  // OrganizaBotoesPorTag, and B_Sair has the highest tag.
  B_Localiza->Tag = 0;
  b_ordem_entrega->Tag = 1;
  b_frete->Tag = 2;
  b_distribuir->Tag = 3;
  B_Sair->Tag = 4;
  for (ui::Control* b : {static_cast<ui::Control*>(B_Localiza), static_cast<ui::Control*>(b_ordem_entrega),
                         static_cast<ui::Control*>(b_frete), static_cast<ui::Control*>(b_distribuir)})
    PlaceBefore(b, B_Sair);
  // Both start hidden. AtualizaBotoesRomaneio shows b_distribuir for a fitting row and keeps
  // b_frete hidden.
  b_frete->SetVisible(false);
  b_distribuir->SetVisible(false);

  // Header.
  pnlCabecalho = new ui::Panel(this, "pnlCabecalho", this);
  pnlCabecalho->SetAlign(ui::Align::Top);
  pnlCabecalho->SetHeight(130);
  lblEmpresa = new ui::Label(this, "lblEmpresa", pnlCabecalho);
  lblEmpresa->SetCaption("Empresa");
  lblEmpresa->SetBounds(8, 6, 120, 16);
  combo_empresas = new ui::ComboBox(this, "combo_empresas", pnlCabecalho);
  combo_empresas->SetStyle(ui::ComboStyle::DropDownList);
  combo_empresas->SetBounds(8, 22, 360, 24);
  // This panel and pnl_DataFaturamento start at the same place in the header. FormShow makes
  // exactly one of them visible, depending on the billing-date control.
  pnl_dataFaturamentoOriginal = new ui::Panel(this, "pnl_dataFaturamentoOriginal", pnlCabecalho);
  pnl_dataFaturamentoOriginal->SetBounds(376, 0, 150, 60);
  lblDataFaturamentoOriginal = new ui::Label(this, "lblDataFaturamentoOriginal", pnl_dataFaturamentoOriginal);
  lblDataFaturamentoOriginal->SetCaption("Data Faturamento");
  lblDataFaturamentoOriginal->SetBounds(4, 6, 140, 16);
  DezeziDateTimeEdit3 = new ui::DateEdit(this, "DezeziDateTimeEdit3", pnl_dataFaturamentoOriginal);
  DezeziDateTimeEdit3->SetBounds(4, 22, 110, 24);

  pnl_DataFaturamento = new ui::Panel(this, "pnl_DataFaturamento", pnlCabecalho);
  pnl_DataFaturamento->SetBounds(376, 0, 800, 128);
  lblDataFaturamento = new ui::Label(this, "lblDataFaturamento", pnl_DataFaturamento);
  lblDataFaturamento->SetCaption("Data Faturamento");
  lblDataFaturamento->SetBounds(4, 6, 140, 16);
  DezeziDateTimeEdit3_new = new ui::DateEdit(this, "DezeziDateTimeEdit3_new", pnl_DataFaturamento);
  DezeziDateTimeEdit3_new->SetBounds(4, 22, 110, 24);
  btn_abrir = new ui::Button(this, "btn_abrir", pnl_DataFaturamento);
  btn_abrir->SetCaption("Abrir");
  btn_abrir->SetBounds(120, 21, 70, 26);
  btn_Fechar = new ui::Button(this, "btn_Fechar", pnl_DataFaturamento);
  btn_Fechar->SetCaption("Fechar");
  btn_Fechar->SetBounds(194, 21, 70, 26);
  btnAtualizar = new ui::Button(this, "btnAtualizar", pnl_DataFaturamento);
  btnAtualizar->SetCaption("Atualizar");
  btnAtualizar->SetBounds(268, 21, 80, 26);
  pnl_EtiquetaSituacaoFat = new ui::Label(this, "pnl_EtiquetaSituacaoFat", pnl_DataFaturamento);
  pnl_EtiquetaSituacaoFat->SetBounds(356, 22, 90, 24);
  DBTXT_UsuarioAbertura = new ui::Label(this, "DBTXT_UsuarioAbertura", pnl_DataFaturamento);
  DBTXT_UsuarioAbertura->SetBounds(456, 6, 340, 16);
  DBTXT_UsuarioFechamento = new ui::Label(this, "DBTXT_UsuarioFechamento", pnl_DataFaturamento);
  DBTXT_UsuarioFechamento->SetBounds(456, 28, 340, 16);
  pnlDashBoard = new ui::Panel(this, "pnlDashBoard", pnl_DataFaturamento);
  pnlDashBoard->SetBounds(4, 54, 792, 70);
  // codigo goes to BlocosDocumentosPainel when the tile is clicked, and campo names the column of
  // kSqlPainel that fills the counter. vermelho marks the documents still under way, whose
  // counters are painted red.
  struct TileDef { const char* nome; const char* titulo; const char* codigo; const char* campo; bool vermelho; };
  const TileDef defs[] = {
      {"pnlFaturadas", "Faturadas", "F", "QTD_FATURADA", false},
      {"pnlAutorizadas", "Autorizadas", "A", "QTD_AUTORIZADA", false},
      {"pnlDigitacao", "Digitação", "DI", "QTD_DIGITACAO", true},
      {"pnlProcessamento", "Processamento", "P", "QTD_PROCESSAMENTO", true},
      {"pnlContingencias", "Contingências", "CO", "QTD_CONTINGENCIA", true},
      {"pnlAnteriores", "Anteriores", "COA", "QTD_ANTERIORES", true},
      {"pnlDenegadas", "Denegadas", "D", "QTD_DENEGADA", false},
      {"pnlCanceladas", "Canceladas", "C", "QTD_CANCELADA", false},
  };
  // Each tile is 96 wide and the step is 99, which leaves a gap of 3. The eighth tile starts at
  // 693 and ends at 789, just inside the 792 of pnlDashBoard; a ninth would not fit.
  int x = 0;
  for (const auto& d : defs) {
    Tile t;
    t.codigo = d.codigo;
    t.campo = d.campo;
    t.painel = new ui::Panel(this, d.nome, pnlDashBoard);
    t.painel->SetBounds(x, 2, 96, 64);
    t.titulo = new ui::Label(this, std::string(d.nome) + "Titulo", t.painel);
    t.titulo->SetCaption(d.titulo);
    t.titulo->SetBounds(4, 4, 88, 16);
    t.contador = new ui::Label(this, std::string(d.nome) + "Qtd", t.painel);
    t.contador->SetCaption("0");
    t.contador->SetBounds(4, 24, 88, 32);
    t.contador->SetFontColor(d.vermelho ? QColor(Qt::red) : QColor(Qt::black));
    QFont fonte = t.contador->font();
    fonte.setPointSize(16);
    fonte.setBold(true);
    t.contador->setFont(fonte);
    // A Tile holds pointers and texts, so it is copied here; the widgets themselves were created
    // with the form as owner.
    tiles.push_back(t);
    x += 99;
  }

  // Tabs.
  pgcPrincipal = new ui::PageControl(this, "pgcPrincipal", this);
  pgcPrincipal->SetAlign(ui::Align::Client);
  tbsExpedicao = new ui::TabSheet(this, "tbsExpedicao", pgcPrincipal);
  tbsExpedicao->SetCaption(" Expedição ");
  tbsRomaneio = new ui::TabSheet(this, "tbsRomaneio", pgcPrincipal);
  tbsRomaneio->SetCaption(" Romaneio ");
  tbsFaturamento = new ui::TabSheet(this, "tbsFaturamento", pgcPrincipal);
  tbsFaturamento->SetCaption(" Faturamento ");
  tbsMDFe = new ui::TabSheet(this, "tbsMDFe", pgcPrincipal);
  tbsMDFe->SetCaption(" MDFe ");
  tbsConsulta = new ui::TabSheet(this, "tbsConsulta", pgcPrincipal);
  tbsConsulta->SetCaption("Consulta");

  // These helpers create controls with the form as owner and pai as visual parent, so the form
  // manages their lifetime whatever panel they sit on.
  auto label = [&](const char* nome, const char* texto, QWidget* pai, int px, int py, int w) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(px, py, w, 16);
    return l;
  };
  auto botao = [&](const char* nome, const char* texto, const char* dica, QWidget* pai) {
    auto* b = new ui::Button(this, nome, pai);
    b->SetCaption(texto);
    b->SetHint(dica);
    return b;
  };
  // The width of 130 suits the wider groups; the MDF-e tab narrows its boxes afterwards.
  auto check = [&](const char* nome, const char* texto, QWidget* pai, int px, int py, bool marcado) {
    auto* c = new ui::CheckBox(this, nome, pai);
    c->SetCaption(texto);
    c->SetBounds(px, py, 130, 20);
    c->SetChecked(marcado);
    return c;
  };
  // Builds the three selection buttons of a tab. The suffix keeps the control names apart ("",
  // "MDFe", "Consulta"), and the array has a fixed order of select, clear and invert, on which the
  // callers rely when they take sel[0] to sel[2].
  auto selecao = [&](const std::string& sufixo, QWidget* pai, int px) {
    auto* s = new ui::SpeedButton(this, "b_SelecionarTodos" + sufixo, pai);
    s->SetHint("Selecionar Todos");
    s->SetCaption("☑");
    s->SetBounds(px, 2, 26, 24);
    auto* d = new ui::SpeedButton(this, "b_DesmarcarTodos" + sufixo, pai);
    d->SetHint("Desmarcar Todos");
    d->SetCaption("☐");
    d->SetBounds(px + 28, 2, 26, 24);
    auto* i = new ui::SpeedButton(this, "b_InverterSelecao" + sufixo, pai);
    i->SetHint("Inverter Seleção");
    i->SetCaption("⇄");
    i->SetBounds(px + 56, 2, 26, 24);
    return std::array<ui::SpeedButton*, 3>{s, d, i};
  };
  // The name is prefix plus field, so the same field may appear in several grids as long as the
  // prefixes differ. Columns made here are read-only.
  auto coluna = [&](ui::GridView* v, const std::string& prefixo, const char* campo, const char* titulo, int largura) {
    auto* c = new ui::GridColumn(this, prefixo + campo, v, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    c->SetReadOnly(true);
    return c;
  };
  // A tab's bottom bar of function buttons, and its list with the selection box first.
  auto painelFuncoes = [&](const char* nome, ui::TabSheet* aba) {
    auto* p = new ui::Panel(this, nome, aba);
    p->SetAlign(ui::Align::Bottom);
    p->SetHeight(36);
    return p;
  };
  // Creates a tab's grid with a check-box column in front. That column is not set read-only,
  // unlike those added by coluna, because the user ticks rows in it.
  auto lista = [&](const char* nome, ui::TabSheet* aba, db::DataSource* fonte, const std::string& prefixo,
                   const char* campoSelecao) {
    auto* v = new ui::GridTableView(this, nome, aba);
    v->SetAlign(ui::Align::Client);
    v->SetDataSource(fonte);
    auto* selecionado = new ui::GridColumn(this, prefixo + campoSelecao, v, campoSelecao);
    selecionado->SetCaption("");
    selecionado->SetWidth(24);
    selecionado->SetKind(ui::ColumnKind::CheckBox);
    return v;
  };
  // The texts are also keys: DatasPeriodo and the two period handlers compare them letter by
  // letter, including "Periodo" without an accent in the last one. A changed text that is not
  // changed there too would leave the period at its starting value of 0.
  const std::vector<std::string> periodos = {"Hoje",     "Ontem",       "Esta Semana",          "Semana Passada",
                                             "Este Mês", "Mês Passado", "Periodo Personalizado"};

  // " Expedição ".
  {
    auto* topo = new ui::Panel(this, "pnlExpedicao", tbsExpedicao);
    topo->SetAlign(ui::Align::Top);
    topo->SetHeight(40);
    label("lblPedidoExpedicao", "Pedido", topo, 8, 12, 50);
    edtPedidoExpedicao = new ui::Edit(this, "edtPedidoExpedicao", topo);
    edtPedidoExpedicao->SetBounds(60, 8, 100, 24);
    btnLocalizaPedidos = botao("btnLocalizaPedidos", "Localizar", "Localizar Pedido", topo);
    btnLocalizaPedidos->SetBounds(166, 7, 90, 26);
    btnConcluirExpedicao = botao("btnConcluirExpedicao", "&Concluir Expedição", "", topo);
    btnConcluirExpedicao->SetBounds(262, 7, 150, 26);
    btnEditarPedido = botao("btnEditarPedido", "&Editar Pedido", "", topo);
    btnEditarPedido->SetBounds(418, 7, 120, 26);
    viewPedidoExpedicao = new ui::GridTableView(this, "viewPedidoExpedicao", tbsExpedicao);
    viewPedidoExpedicao->SetAlign(ui::Align::Client);
  }

  // " Romaneio ".
  {
    auto* topo = new ui::Panel(this, "pnlRomaneioTopo", tbsRomaneio);
    topo->SetAlign(ui::Align::Top);
    topo->SetHeight(40);
    lblRomaneio = label("lblRomaneio", "&Romaneio", topo, 8, 12, 70);
    ComboRomaneio = new ui::ComboBox(this, "ComboRomaneio", topo);
    ComboRomaneio->SetStyle(ui::ComboStyle::DropDownList);
    ComboRomaneio->SetBounds(80, 8, 120, 24);
    edtNumeroRomaneio = new ui::Edit(this, "edtNumeroRomaneio", topo);
    edtNumeroRomaneio->SetBounds(206, 8, 90, 24);
    edtNumeroRomaneio->SetText("Novo");
    btnSobe = botao("btnSobe", "▲", "Subir na ordem de carregamento", topo);
    btnSobe->SetBounds(302, 7, 30, 26);
    btnDesce = botao("btnDesce", "▼", "Descer na ordem de carregamento", topo);
    btnDesce->SetBounds(336, 7, 30, 26);
    pgcRomaneio = new ui::PageControl(this, "pgcRomaneio", tbsRomaneio);
    pgcRomaneio->SetAlign(ui::Align::Bottom);
    pgcRomaneio->SetHeight(120);
    tbsDadosRomaneio = new ui::TabSheet(this, "tbsDadosRomaneio", pgcRomaneio);
    tbsDadosRomaneio->SetCaption("Dados do Romaneio");
    tbsTransporteRomaneio = new ui::TabSheet(this, "tbsTransporteRomaneio", pgcRomaneio);
    tbsTransporteRomaneio->SetCaption("Transporte");
    // The width is provisional; pgcPrincipalChange and FormResize set it to half of the tab.
    pnlPedidosExpedidos = new ui::Panel(this, "pnlPedidosExpedidos", tbsRomaneio);
    pnlPedidosExpedidos->SetAlign(ui::Align::Left);
    pnlPedidosExpedidos->SetWidth(500);
    viewPedidosExpedidos = new ui::GridTableView(this, "viewPedidosExpedidos", pnlPedidosExpedidos);
    viewPedidosExpedidos->SetAlign(ui::Align::Client);
    viewPedidosExpedidos->SetDataSource(&DS_PedidosExpedidos);
    viewRomaneio = new ui::GridTableView(this, "viewRomaneio", tbsRomaneio);
    viewRomaneio->SetAlign(ui::Align::Client);
    viewRomaneio->SetDataSource(&DS_Pedido_RomaneioTMP);
  }

  // " Faturamento ".
  {
    auto* filtros = new ui::Panel(this, "pnlFiltrosFaturamento", tbsFaturamento);
    filtros->SetAlign(ui::Align::Top);
    filtros->SetHeight(58);
    label("lblPeriodo", "Período", filtros, 8, 4, 60);
    ComboPeriodo = new ui::ComboBox(this, "ComboPeriodo", filtros);
    ComboPeriodo->SetStyle(ui::ComboStyle::DropDownList);
    ComboPeriodo->SetItems(periodos);
    ComboPeriodo->SetItemIndex(0);
    ComboPeriodo->SetBounds(8, 22, 170, 24);
    DataInicial = new ui::DateEdit(this, "DataInicial", filtros);
    DataInicial->SetBounds(184, 22, 100, 24);
    DataFinal = new ui::DateEdit(this, "DataFinal", filtros);
    DataFinal->SetBounds(290, 22, 100, 24);
    // The date editors are shown for "Periodo Personalizado" only. For the other periods they are
    // hidden but still filled by the search.
    DataInicial->SetVisible(false);
    DataFinal->SetVisible(false);
    auto* situacao = new ui::GroupBox(this, "grpSituacaoRomaneio", filtros);
    situacao->SetCaption("Situação");
    situacao->SetBounds(400, 0, 560, 54);
    // Only the pending ones are ticked at the start, so the first search lists load lists of type
    // P. With no box ticked the query returns nothing, as each type needs its own flag.
    chkPendentes = check("chkPendentes", "Pendentes", situacao, 8, 24, true);
    chkAptos = check("chkAptos", "Aptos a Faturar", situacao, 140, 24, false);
    chkAptos->SetFontColor(kCorAptos);
    chkFaturados = check("chkFaturados", "Faturados", situacao, 280, 24, false);
    chkFaturados->SetFontColor(QColor(0, 0, 128));
    chkAutorizados = check("chkAutorizados", "Autorizados", situacao, 420, 24, false);
    chkAutorizados->SetFontColor(QColor(0, 128, 0));
    auto sel = selecao("", filtros, 970);
    b_SelecionarTodos = sel[0];
    b_DesmarcarTodos = sel[1];
    b_InverterSelecao = sel[2];

    pnlFuncoes = painelFuncoes("pnlFuncoes", tbsFaturamento);
    b_pedidos = botao("b_pedidos", "Pe&didos", "Exibir Pedidos do Romaneio", pnlFuncoes);
    b_fechamento = botao("b_fechamento", "F&echamento", "Fechar Romaneio", pnlFuncoes);
    b_faturar = botao("b_faturar", "&Faturar", "Gerar Notas Fiscais para os Pedidos do Romaneio", pnlFuncoes);
    b_edoc = botao("b_edoc", "&eDoc", "Abrir gerenciador eDoc", pnlFuncoes);
    b_agrupar = botao("b_agrupar", "&Agrupar", "Agrupar romaneios faturados em único romaneio", pnlFuncoes);
    b_monitoramento = botao("b_monitoramento", "Monitoramento", "", pnlFuncoes);
    b_multi_cte = botao("b_multi_cte", "&Multi CTe", "Abrir Gerenciador Multi CTe", pnlFuncoes);
    // Six buttons at a step of 114 leave bx at 4 + 6 * 114 = 688 for b_multi_cte, which
    // AjustaMultiCTe later moves to the right edge.
    int bx = 4;
    for (ui::Button* b : {b_pedidos, b_fechamento, b_faturar, b_edoc, b_agrupar, b_monitoramento}) {
      b->SetBounds(bx, 5, 110, 26);
      bx += 114;
    }
    b_multi_cte->SetBounds(bx, 5, 110, 26);

    grpObservacaoFaturamento = new ui::GroupBox(this, "grpObservacaoFaturamento", tbsFaturamento);
    grpObservacaoFaturamento->SetCaption("Observações p/ faturamento");
    grpObservacaoFaturamento->SetAlign(ui::Align::Bottom);
    grpObservacaoFaturamento->SetHeight(110);
    viewObservacaoFaturamento = new ui::GridTableView(this, "viewObservacaoFaturamento", grpObservacaoFaturamento);
    viewObservacaoFaturamento->SetAlign(ui::Align::Client);
    viewObservacaoFaturamento->SetDataSource(&DS_ObservacaoFaturamento);
    coluna(viewObservacaoFaturamento, "colObs", "NUMERO_PEDIDO", "Pedido", 80);
    coluna(viewObservacaoFaturamento, "colObs", "OBSERVACAO_NOTA", "Observação", 700);
    // Shown only when the current load list has orders with invoice notes.
    grpObservacaoFaturamento->SetVisible(false);

    viewRomaneios = lista("viewRomaneios", tbsFaturamento, &DS_Romaneio, "colRom", "SELECAO_EDOC");
    coluna(viewRomaneios, "colRom", "SEQUENCIAL_ROMANEIO", "Romaneio", 70);
    coluna(viewRomaneios, "colRom", "DATA", "Data", 80);
    coluna(viewRomaneios, "colRom", "CODIGO_EMPRESA", "Empresa", 56);
    coluna(viewRomaneios, "colRom", "TIPO_ROMANEIO", "Sit.", 36);
    coluna(viewRomaneios, "colRom", "PEDIDOS", "Pedidos", 56);
    coluna(viewRomaneios, "colRom", "PEDIDOS_FATURADOS", "Faturados", 64);
    coluna(viewRomaneios, "colRom", "NOTAS_FISCAIS", "Notas", 50);
    coluna(viewRomaneios, "colRom", "NOTAS_IMPRESSAS", "Autorizadas", 74);
    coluna(viewRomaneios, "colRom", "PLACA_VEICULO", "Placa", 70);
    coluna(viewRomaneios, "colRom", "UF_PLACA", "UF", 30);
    coluna(viewRomaneios, "colRom", "NUMERO_LACRE", "Lacre", 80);
    coluna(viewRomaneios, "colRom", "RAZAO_SOCIAL", "Transportadora", 160);
    coluna(viewRomaneios, "colRom", "MOTORISTA_NOME", "Motorista", 120);
    coluna(viewRomaneios, "colRom", "TOTAL_FRETE_ROMANEIO", "Total Frete", 80);
    coluna(viewRomaneios, "colRom", "OBSERVACOES_ROMANEIO", "Observações", 200);
    // These two columns are kept in fields because their visibility depends on the company's
    // settings.
    colMultiCTe = coluna(viewRomaneios, "colRom", "SITUACAO_MULTI_CTE", "Multi CTe", 70);
    colMonitoramento = coluna(viewRomaneios, "colRom", "MONITORAMENTO", "Monitoramento", 140);
  }

  // " MDFe ".
  {
    auto* filtros = new ui::Panel(this, "pnlFiltrosMDFe", tbsMDFe);
    filtros->SetAlign(ui::Align::Top);
    filtros->SetHeight(58);
    label("lblPeriodoMDFe", "Período", filtros, 8, 4, 60);
    comboPeriodoMDfe = new ui::ComboBox(this, "comboPeriodoMDfe", filtros);
    comboPeriodoMDfe->SetStyle(ui::ComboStyle::DropDownList);
    comboPeriodoMDfe->SetItems(periodos);
    comboPeriodoMDfe->SetItemIndex(0);
    comboPeriodoMDfe->SetBounds(8, 22, 170, 24);
    DataInicialMDFe = new ui::DateEdit(this, "DataInicialMDFe", filtros);
    DataInicialMDFe->SetBounds(184, 22, 100, 24);
    DataFinalMDFe = new ui::DateEdit(this, "DataFinalMDFe", filtros);
    DataFinalMDFe->SetBounds(290, 22, 100, 24);
    DataInicialMDFe->SetVisible(false);
    DataFinalMDFe->SetVisible(false);
    auto* situacao = new ui::GroupBox(this, "grpSituacaoMDFe", filtros);
    situacao->SetCaption("Situação MDFe");
    situacao->SetBounds(400, 0, 560, 54);
    // Only "Sem MDFe" is ticked at the start, so the tab first shows the load lists that still
    // have no numbered MDF-e.
    chkSemMDFe = check("chkSemMDFe", "Sem MDFe", situacao, 8, 24, true);
    chkSemMDFe->SetFontColor(Qt::red);
    chkAbertos = check("chkAbertos", "Abertos", situacao, 100, 24, false);
    chkEmitidos = check("chkEmitidos", "Emitidos", situacao, 190, 24, false);
    chkDenegados = check("chkDenegados", "Denegados", situacao, 280, 24, false);
    chkDenegados->SetFontColor(Qt::gray);
    chkCancelados = check("chkCancelados", "Cancelados", situacao, 370, 24, false);
    chkCancelados->SetFontColor(QColor(255, 146, 36));
    chkEncerrados = check("chkEncerrados", "Encerrados", situacao, 460, 24, false);
    chkEncerrados->SetFontColor(QColor(0, 128, 0));
    // The boxes stand 90 to 92 apart; at the 130 given by check they would cover each other.
    for (ui::CheckBox* c : {chkSemMDFe, chkAbertos, chkEmitidos, chkDenegados, chkCancelados, chkEncerrados})
      c->SetWidth(88);
    auto sel = selecao("MDFe", filtros, 970);
    b_SelecionarTodosMDFe = sel[0];
    b_DesmarcarTodosMDFe = sel[1];
    b_InverterSelecaoMDFe = sel[2];
    auto* funcoes = painelFuncoes("pnlFuncoesMDFe", tbsMDFe);
    b_edoc_mdfe = botao("b_edoc_mdfe", "e&Doc", "", funcoes);
    b_edoc_mdfe->SetBounds(4, 5, 110, 26);
    b_gerar_mdfe = botao("b_gerar_mdfe", "&Gerar MDFe", "", funcoes);
    b_gerar_mdfe->SetBounds(118, 5, 110, 26);
    viewMDFe = lista("viewMDFe", tbsMDFe, &DS_MDFe, "colMDFe", "SELECAO");
    coluna(viewMDFe, "colMDFe", "SEQUENCIAL_ROMANEIO", "Romaneio", 70);
    coluna(viewMDFe, "colMDFe", "DATA", "Data", 80);
    coluna(viewMDFe, "colMDFe", "OBSERVACOES", "Observações", 140);
    coluna(viewMDFe, "colMDFe", "SEQUENCIAL_TRANSPORTADORA", "Transportadora", 90);
    coluna(viewMDFe, "colMDFe", "RAZAO_SOCIAL", "Razão Social", 160);
    coluna(viewMDFe, "colMDFe", "PLACA_VEICULO", "Placa", 70);
    coluna(viewMDFe, "colMDFe", "SITUACAO_DESCRICAO", "Situação MDFe", 90);
    coluna(viewMDFe, "colMDFe", "MODELO", "Mod.", 40);
    coluna(viewMDFe, "colMDFe", "ESPECIE", "Esp.", 40);
    coluna(viewMDFe, "colMDFe", "NUMERO_MDFE", "Documento", 70);
    coluna(viewMDFe, "colMDFe", "SERIE_MDFE", "Série", 40);
    coluna(viewMDFe, "colMDFe", "MODO", "Modo", 80);
    coluna(viewMDFe, "colMDFe", "DATA_EMISSAO", "Emissão", 80);
    coluna(viewMDFe, "colMDFe", "EMITENTE", "Emitente", 120);
    coluna(viewMDFe, "colMDFe", "VALOR_TOTAL", "Valor Total", 80);
    coluna(viewMDFe, "colMDFe", "PESO_TOTAL", "Peso Total", 80);
    // Hidden but present in the grid: viewMDFeCustomDrawCell chooses the row colour from ID_MDFE
    // and SITUACAO_MDFE.
    coluna(viewMDFe, "colMDFe", "ID_MDFE", "", 10)->SetVisible(false);
    coluna(viewMDFe, "colMDFe", "SITUACAO_MDFE", "", 10)->SetVisible(false);
  }

  // "Consulta".
  {
    auto* filtros = new ui::Panel(this, "pnlFiltrosConsulta", tbsConsulta);
    filtros->SetAlign(ui::Align::Top);
    filtros->SetHeight(58);
    label("lblDatasConsulta", "Emissão", filtros, 8, 4, 60);
    DataInicialConsulta = new ui::DateEdit(this, "DataInicialConsulta", filtros);
    DataInicialConsulta->SetBounds(8, 22, 100, 24);
    DataFinalConsulta = new ui::DateEdit(this, "DataFinalConsulta", filtros);
    DataFinalConsulta->SetBounds(114, 22, 100, 24);
    auto* situacao = new ui::GroupBox(this, "grpSituacaoConsulta", filtros);
    situacao->SetCaption("Situação");
    situacao->SetBounds(230, 0, 420, 54);
    // All three start unticked. The query lists only letters put into scratch list 0, so the tab
    // stays empty until the user ticks a situation.
    chkAutorizadas = check("chkAutorizadas", "Autorizadas", situacao, 8, 24, false);
    chkCanceladas = check("chkCanceladas", "Canceladas", situacao, 140, 24, false);
    chkDenegadas = check("chkDenegadas", "Denegadas", situacao, 272, 24, false);
    auto sel = selecao("Consulta", filtros, 970);
    b_SelecionarTodosConsulta = sel[0];
    b_DesmarcarTodosConsulta = sel[1];
    b_InverterSelecaoConsulta = sel[2];
    auto* funcoes = painelFuncoes("pnlFuncoesConsulta", tbsConsulta);
    b_xml = botao("b_xml", "XML", "", funcoes);
    b_xml->SetBounds(4, 5, 110, 26);
    b_danfe = botao("b_danfe", "Danfe", "", funcoes);
    b_danfe->SetBounds(118, 5, 110, 26);
    viewConsultaNFe = lista("viewConsultaNFe", tbsConsulta, &DS_ConsultaNFe, "colNFe", "SELECAO_EDOC");
    coluna(viewConsultaNFe, "colNFe", "ORIGEM_DOC", "Origem Doc.", 90);
    coluna(viewConsultaNFe, "colNFe", "SEQUENCIAL_ROMANEIO", "Romaneio", 70);
    coluna(viewConsultaNFe, "colNFe", "MODELO", "Modelo", 50);
    coluna(viewConsultaNFe, "colNFe", "ESPECIE", "Espécie", 56);
    coluna(viewConsultaNFe, "colNFe", "SERIE", "Série", 40);
    coluna(viewConsultaNFe, "colNFe", "DOCUMENTO", "Documento", 70);
    coluna(viewConsultaNFe, "colNFe", "SITUACAO", "Situação", 90);
    coluna(viewConsultaNFe, "colNFe", "MODO", "Modo", 80);
    coluna(viewConsultaNFe, "colNFe", "CATEGORIA", "Categoria", 120);
    coluna(viewConsultaNFe, "colNFe", "DESTINATARIO", "Destinatário", 80);
    coluna(viewConsultaNFe, "colNFe", "RAZAO_SOCIAL", "Razão Social", 160);
    coluna(viewConsultaNFe, "colNFe", "EMISSAO", "Emissão", 80);
    coluna(viewConsultaNFe, "colNFe", "SAIDA", "Saída", 80);
    coluna(viewConsultaNFe, "colNFe", "VALOR_TOTAL", "Valor Total", 80);
    coluna(viewConsultaNFe, "colNFe", "AGENTE", "Agente", 56);
    coluna(viewConsultaNFe, "colNFe", "NOME", "Nome", 120);
    coluna(viewConsultaNFe, "colNFe", "CRIACAO", "Criação", 140);
    coluna(viewConsultaNFe, "colNFe", "SEQUENCIAL_NOTA_SAIDA", "", 10)->SetVisible(false);
  }

  // Menu: the inherited context menu gets the screen's entries before "Sair".
  Faturar1 = AddMenuItem(*this, PopupMenu3, "Faturar1", "&Faturar", "Ctrl+F");
  Pedido1 = AddMenuItem(*this, PopupMenu3, "Pedido1", "&Pedidos", "Ctrl+P");
  eDoc1 = AddMenuItem(*this, PopupMenu3, "eDoc1", "e&Doc", "Ctrl+D");
  Fechamento1 = AddMenuItem(*this, PopupMenu3, "Fechamento1", "F&echamento", "Ctrl+E");
  Frete1 = AddMenuItem(*this, PopupMenu3, "Frete1", "Fre&te", "Ctrl+T");
  Frete1->Visible = false;
  ExecutaConsulta1 = AddMenuItem(*this, PopupMenu3, "ExecutaConsulta1", "Executa Consulta", "F9");
  // Taking the inherited entry out and adding it again moves it behind the new ones.
  PopupMenu3->Items().Remove(Sair1);
  PopupMenu3->Add(Sair1);

  Timer1 = new ui::Timer(this, "Timer1");
  // One tick a minute. The timer stays off until FormShow has read the parameter that allows it.
  Timer1->SetInterval(60000);
  Timer1->SetEnabled(false);

  // Events.
  OnCreate = ui::Handler(this, &TF_Faturamento::FormCreate);
  OnShow = ui::Handler(this, &TF_Faturamento::FormShow);
  OnDestroy = ui::Handler(this, &TF_Faturamento::FormDestroy);
  OnKeyDown = [this](ui::Component* s, int& k, int sh) { FormKeyDown(s, k, sh); };
  Timer1->OnTimer = ui::Handler(this, &TF_Faturamento::Timer1Timer);
  // SelecionaEmpresa also changes this combo, and buscandoEmpresa_ keeps the handler quiet
  // meanwhile.
  combo_empresas->OnSelect = ui::Handler(this, &TF_Faturamento::combo_empresasCloseUp);
  DezeziDateTimeEdit3_new->OnChange = ui::Handler(this, &TF_Faturamento::DezeziDateTimeEdit3_newChange);
  DezeziDateTimeEdit3_new->OnExit = ui::Handler(this, &TF_Faturamento::DezeziDateTimeEdit3_newExit);
  btnAtualizar->OnClick = ui::Handler(this, &TF_Faturamento::btnAtualizarClick);
  B_Localiza->OnClick = ui::Handler(this, &TF_Faturamento::b_executaClick);
  // The menu entry with F9 and the tool button share one handler, and FormKeyDown calls it for the
  // same key.
  ExecutaConsulta1->OnClick = ui::Handler(this, &TF_Faturamento::b_executaClick);
  pgcPrincipal->OnChange = ui::Handler(this, &TF_Faturamento::pgcPrincipalChange);
  ComboPeriodo->OnSelect = ui::Handler(this, &TF_Faturamento::ComboPeriodoSelect);
  comboPeriodoMDfe->OnSelect = ui::Handler(this, &TF_Faturamento::comboPeriodoMDfeSelect);
  for (ui::CheckBox* c : {chkPendentes, chkAptos, chkFaturados, chkAutorizados, chkSemMDFe, chkAbertos, chkEmitidos,
                          chkDenegados, chkCancelados, chkEncerrados, chkAutorizadas, chkCanceladas, chkDenegadas})
    c->OnClick = ui::Handler(this, &TF_Faturamento::SituacaoClick);
  b_SelecionarTodos->OnClick = ui::Handler(this, &TF_Faturamento::b_SelecionarTodosClick);
  b_DesmarcarTodos->OnClick = ui::Handler(this, &TF_Faturamento::b_DesmarcarTodosClick);
  b_InverterSelecao->OnClick = ui::Handler(this, &TF_Faturamento::b_InverterSelecaoClick);
  // The modes are those of MarcaPedidos: 1 ticks, 0 clears and -1 inverts.
  b_SelecionarTodosMDFe->OnClick = [this](ui::Component*) { MarcaMDFe(1); };
  b_DesmarcarTodosMDFe->OnClick = [this](ui::Component*) { MarcaMDFe(0); };
  b_InverterSelecaoMDFe->OnClick = [this](ui::Component*) { MarcaMDFe(-1); };
  b_SelecionarTodosConsulta->OnClick = [this](ui::Component*) { MarcaConsulta(1); };
  b_DesmarcarTodosConsulta->OnClick = [this](ui::Component*) { MarcaConsulta(0); };
  b_InverterSelecaoConsulta->OnClick = [this](ui::Component*) { MarcaConsulta(-1); };
  btnSobe->OnClick = ui::Handler(this, &TF_Faturamento::btnSobeClick);
  btnDesce->OnClick = ui::Handler(this, &TF_Faturamento::btnDesceClick);
  ComboRomaneio->OnEnter = ui::Handler(this, &TF_Faturamento::ComboRomaneioEnter);
  ComboRomaneio->OnSelect = ui::Handler(this, &TF_Faturamento::ComboRomaneioCloseUp);
  viewRomaneios->OnFocusedRecordChanged = ui::Handler(this, &TF_Faturamento::viewRomaneiosFocusedRecordChanged);
  viewRomaneios->OnCustomDrawCell = [this](ui::GridView* v, ui::CellDrawInfo& i) { viewRomaneiosCustomDrawCell(v, i); };
  viewMDFe->OnCustomDrawCell = [this](ui::GridView* v, ui::CellDrawInfo& i) { viewMDFeCustomDrawCell(v, i); };
  for (const auto& t : tiles) {
    // The code is copied into the lambda because t refers to the loop's element.
    // ExibeDocumentosPainel may end in ui::Abort, and Qt does not support exceptions leaving an
    // event handler, so the call is handed to ui::Dispatch and not made from the event filter
    // itself.
    auto* filtro = new CliqueTile(t.painel, [this, codigo = t.codigo] {
      ui::Dispatch(this, [this, codigo] { ExibeDocumentosPainel(codigo); });
    });
    // Qt delivers a mouse event to the widget under the pointer, so the caption and the counter
    // need the filter as well as the panel behind them.
    for (QWidget* w : {static_cast<QWidget*>(t.painel), static_cast<QWidget*>(t.titulo),
                       static_cast<QWidget*>(t.contador)})
      w->installEventFilter(filtro);
  }
  // Actions of later versions: each says it is not available yet.
  for (ui::Button* b : {b_pedidos, b_fechamento, b_faturar, b_edoc, b_agrupar, b_multi_cte, b_monitoramento,
                        btn_abrir, btn_Fechar, b_edoc_mdfe, b_gerar_mdfe, b_xml, b_danfe, btnLocalizaPedidos,
                        btnConcluirExpedicao, btnEditarPedido})
    b->OnClick = ui::Handler(this, &TF_Faturamento::NaoDisponivel);
  b_frete->OnClick = ui::Handler(this, &TF_Faturamento::NaoDisponivel);
  b_distribuir->OnClick = ui::Handler(this, &TF_Faturamento::NaoDisponivel);
  b_ordem_entrega->OnClick = ui::Handler(this, &TF_Faturamento::b_ordem_entregaClick);
  // The menu entries press the buttons, so a handler changed on a button holds for its menu entry
  // too.
  Faturar1->OnClick = [this](ui::Component*) { b_faturar->Click(); };
  Pedido1->OnClick = [this](ui::Component*) { b_pedidos->Click(); };
  eDoc1->OnClick = [this](ui::Component*) { b_edoc->Click(); };
  Fechamento1->OnClick = [this](ui::Component*) { b_fechamento->Click(); };
  Frete1->OnClick = [this](ui::Component*) { b_frete->Click(); };
}

// Another instance may have taken over the global pointer, so it is cleared only when it points to
// this one.
TF_Faturamento::~TF_Faturamento() {
  if (F_Faturamento == this) F_Faturamento = nullptr;
}

// Common handler of the actions that are not available yet. It tells the user which one by the
// caption of the button pressed; for a sender that is not a button the name stays empty.
void TF_Faturamento::NaoDisponivel(ui::Component* sender) {
  std::string caption;
  if (auto* b = dynamic_cast<ui::ButtonBase*>(sender)) caption = b->Caption();
  // Removes the accelerator marks, so "F&echamento" is reported as "Fechamento".
  caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
  FuncaoNaoDisponivel(caption);
}

// The leading :: calls the free function of the same name; without it the method would call itself
// without end.
bool TF_Faturamento::AcabouFaixaNN(const db::Value& codigoBanco, const db::Value& seqContaCorrente) {
  return ::AcabouFaixaNN(codigoBanco, seqContaCorrente);
}

// --- creation, show, destruction ---------------------------------------------------

void TF_Faturamento::FormCreate(ui::Component* sender) {
  TF_Single_Form::FormCreate(sender);
  Timer1->SetEnabled(false);
  // FormShow looks for the current company in these rows, so they have to be open before the form
  // is shown.
  Q_Empresa.Open();
  // The issued-invoice form (TF_Nota_Faturada) joins here when it lands.
  F_Faturamento_Impressao_Parametros = ui::Form::Create<TF_Faturamento_Impressao_Parametros>(this);
  // Keeps the texts as they were at creation, so that they are at hand after a query's SQL has
  // been altered.
  sql_impressao_boleto = Q_Impressao_Boleto.SQL().Text();
  sql_imp_boleto_laser_marchant = Q_Imp_Boletos_Laser_Marchant.SQL().Text();
  sql_impressao_boleto_laser = Q_Impressao_Boleto_Laser.SQL().Text();
  PedidosExpedidosSQL = Q_PedidosExpedidos.SQL().Text();
  SetexibindoNotasPaineis(0);
  // primaryScreen is null when no screen is connected, and then the form stays where it is.
  if (const QScreen* tela = QGuiApplication::primaryScreen()) {
    const QRect r = tela->geometry();
    move((r.width() - width()) / 2, (r.height() - height()) / 2);
  }
}

void TF_Faturamento::FormDestroy(ui::Component* sender) { TF_Single_Form::FormDestroy(sender); }

void TF_Faturamento::FormShow(ui::Component* sender) {
  TF_Single_Form::FormShow(sender);
  calculo_faturamento = LeConfiguracao("calculo_faturamento").AsString();
  Metodo_Faturamento = LeConfiguracao("Calculo_Faturamento").AsString();
  Calculo_Mora = LeConfiguracao("calculo_mora").AsString();
  forma_faturamento = LeConfiguracao("forma_faturamento").AsString();
  Utiliza_Liberacao_Romaneio = LeConfiguracao("Utiliza_Liberacao_Romaneio").AsFloat();
  utiliza_pedido_balcao = LeConfiguracao("utiliza_pedido_balcao").AsFloat();

  // The server's date without its time. The two dates are only a start: a search with a preset
  // period writes that period's bounds over them.
  const double hoje = std::floor(DataHoraServidor());
  DataInicial->SetDate(hoje - 1);
  DataFinal->SetDate(hoje);

  // The order matters from here on: the company is selected first because the parameters, the
  // branch and the billing date are all read for the current row of Q_Empresa.
  SelecionaEmpresa(static_cast<double>(EmpresaAtual()));
  AbreParametros(Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat());
  ProcessoSimplificadoExpedicaoManual = ParametroInteiro("EXPEDICAO_MANUAL_SIMPLIFICADA") == 1;
  // The two tabs for manual shipping exist only for companies with the simplified process; the
  // others start on the billing tab.
  tbsExpedicao->SetTabVisible(ProcessoSimplificadoExpedicaoManual);
  tbsRomaneio->SetTabVisible(ProcessoSimplificadoExpedicaoManual);
  pgcRomaneio->SetActivePageIndex(0);
  // The entry "<Todas>" has code 0. For actions that need one company, the current company of the
  // session takes its place.
  empresa = EmpresaCombo() == 0 ? static_cast<double>(EmpresaAtual()) : EmpresaCombo();
  b_ordem_entrega->SetVisible(EmMaiusculas(vRamoAtividade) == "AGRI");

  // Stored once here and not read again on a company change, so the choice between the two date
  // panels holds while the form is shown.
  SetparametroControleDataFaturamento(static_cast<int>(ParametroInteiro("ATIVAR_CONTROLE_DT_FATURAMENTO")));
  const bool controle = parametroControleDataFaturamento() == 1;
  pnl_dataFaturamentoOriginal->SetVisible(!controle);
  pnl_DataFaturamento->SetVisible(controle);
  // The header only needs its full height when the tiles are visible.
  pnlCabecalho->SetHeight(controle ? 130 : 68);
  const double dataFaturamento = DataFaturamentoEmpresa(Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat());
  if (controle) {
    DezeziDateTimeEdit3_new->SetDate(dataFaturamento);
    // The tiles and the open or closed state both depend on the date just set, so they come after
    // it.
    AtualizaPainel();
    AtualizaSituacaoDataFaturamento();
  } else {
    DezeziDateTimeEdit3->SetDate(dataFaturamento);
  }
  AjustaMultiCTe();
  // Comes after the visibility of the buttons is settled above.
  OrganizaBotoesPorTag(ToolBar1);

  // The simplified process starts with the order number and without a timer. The other branch
  // starts with the period and leaves the timer to the parameter.
  if (ProcessoSimplificadoExpedicaoManual) {
    Timer1->SetEnabled(false);
    pgcPrincipal->SetActivePage(tbsExpedicao);
    if (edtPedidoExpedicao->CanFocus()) edtPedidoExpedicao->SetFocus();
  } else {
    pgcPrincipal->SetActivePage(tbsFaturamento);
    if (ComboPeriodo->CanFocus()) ComboPeriodo->SetFocus();
    if (PesquisaAutomatica())
      Timer1->SetEnabled(true);  // the first search comes with the first tick
    else
      b_executaClick(this);
  }
  // The search may already have reopened the parameters; they are opened here only if they are
  // closed, since AjustaMonitoramento needs them.
  if (!Q_Parametros.Active()) AbreParametros(Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat());
  AjustaMonitoramento();
}

// --- company -----------------------------------------------------------------------

double TF_Faturamento::EmpresaCombo() const {
  // Gives 0 for a closed or empty list as well as for "<Todas>", and callers treat these alike.
  // Most queries of the screen take 0 as no restriction by company.
  if (!Q_Empresa.Active() || Q_Empresa.IsEmpty()) return 0;
  return Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat();
}

// Fills the combo from Q_Empresa and puts combo and query on the given company. The combo index
// and the record number have to stay in step, because combo_empresasCloseUp finds the record by
// index. A code that is not listed, for instance one the user has no permission for, falls back to
// index 0, the entry "<Todas>".
void TF_Faturamento::SelecionaEmpresa(double codigo) {
  std::vector<std::string> nomes;
  int indice = 0, i = 0;
  const int atual = Q_Empresa.RecNo();
  for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next(), ++i) {
    nomes.push_back(Q_Empresa.FieldByName("RAZAO_SOCIAL").AsString());
    if (Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat() == codigo) indice = i;
  }
  (void)atual;
  // While the flag is set combo_empresasCloseUp returns at once. Without it, filling the combo
  // could start a company change while Q_Empresa still stands at its end.
  buscandoEmpresa_ = true;
  combo_empresas->SetItems(nomes);
  combo_empresas->SetItemIndex(indice);
  buscandoEmpresa_ = false;
  // Record numbers start at 1 and combo indexes at 0: with the rows 0, 1 and 5, code 5 gives index
  // 2 and record 3.
  Q_Empresa.SetRecNo(indice + 1);
  // Called by hand after the move, so that vRamoAtividade follows the new row.
  Q_EmpresaAfterScroll();
}

void TF_Faturamento::Q_EmpresaAfterScroll() {
  const double codigo = EmpresaCombo();
  // For "<Todas>" the branch is that of the session's current company, as there is no single
  // company to ask for.
  vRamoAtividade = RamoAtividadeEmpresa(codigo == 0 ? static_cast<double>(EmpresaAtual()) : codigo);
}

// Asks the database package for the billing date, so the rule behind it stays on the server. The
// query is local and ends with the method.
double TF_Faturamento::DataFaturamentoEmpresa(double codigoEmpresa) {
  db::Query q(&BaseDadosBiblioteca());
  q.SQL().Add(" SELECT /*PRG# 4405*/ talvo_ven.pkg_nota_saida.data_faturamento(:codigo_empresa) data_faturamento FROM dual");
  q.ParamByName("codigo_empresa").SetAsFloat(codigoEmpresa);
  q.Open();
  return q.FieldByName("data_faturamento").AsFloat();
}

// Replaces the parameters row. Everything that goes through ParametroInteiro sees the new company
// from here on, so this has to run before the settings are evaluated.
void TF_Faturamento::AbreParametros(double codigoEmpresa) {
  Q_Parametros.Close();
  Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
  Q_Parametros.Open();
}

// Shows or hides the Multi CTe button and its column together. The left edge is worked out anew
// from the current panel width, so the button sits at the right border.
void TF_Faturamento::AjustaMultiCTe() {
  const bool multi = ParametroInteiro("ATIVAR_INTEGRACAO_MULTI_CTE") == 1;
  b_multi_cte->SetVisible(multi);
  b_multi_cte->SetLeft(pnlFuncoes->Width() - b_multi_cte->Width());
  colMultiCTe->SetVisible(multi);
}

// Needs an open parameters row; without one the layout is empty and both controls are hidden. The
// setting and a known layout letter are both required, so a company that monitors trips but has
// another letter, or none, does not see them.
void TF_Faturamento::AjustaMonitoramento() {
  const std::string layout = Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                                 ? Q_Parametros.FieldByName("LAYOUT_INTEGRACAO").AsString()
                                 : std::string();
  const bool monitora = ParametroInteiro("UTILIZA_MONITORAMENTO_VIAGEM") == 1 &&
                        (layout == "P" || layout == "T" || layout == "R" || layout == "X" || layout == "A");
  b_monitoramento->SetVisible(monitora);
  colMonitoramento->SetVisible(monitora);
}

// Follows a new choice in the combo through the whole screen: record, branch, company, billing
// date, parameters, then the start tab and a search. Later steps read what earlier ones set, so
// the order has to be kept.
void TF_Faturamento::combo_empresasCloseUp(ui::Component*) {
  // Set while SelecionaEmpresa fills the combo; that is not a choice of the user.
  if (buscandoEmpresa_) return;
  Q_Empresa.SetRecNo(combo_empresas->ItemIndex() + 1);
  Q_EmpresaAfterScroll();
  empresa = EmpresaCombo() == 0 ? static_cast<double>(EmpresaAtual()) : EmpresaCombo();
  const double data = DataFaturamentoEmpresa(EmpresaCombo());
  if (parametroControleDataFaturamento() == 1)
    DezeziDateTimeEdit3_new->SetDate(data);  // its change refreshes the panel and the control state
  else
    DezeziDateTimeEdit3->SetDate(data);
  // Has to come before the lines below, which take the process and the Multi CTe setting from the
  // new row.
  AbreParametros(empresa);
  ProcessoSimplificadoExpedicaoManual = ParametroInteiro("EXPEDICAO_MANUAL_SIMPLIFICADA") == 1;
  AjustaMultiCTe();
  if (ProcessoSimplificadoExpedicaoManual) {
    Timer1->SetEnabled(false);
    pgcPrincipal->SetActivePage(tbsExpedicao);
    if (edtPedidoExpedicao->CanFocus()) edtPedidoExpedicao->SetFocus();
  } else {
    pgcPrincipal->SetActivePage(tbsFaturamento);
    if (ComboPeriodo->CanFocus()) ComboPeriodo->SetFocus();
    // Here the search runs at once, whether or not the timer is used; the timer is started only
    // afterwards.
    b_executaClick(this);
    if (PesquisaAutomatica()) Timer1->SetEnabled(true);
  }
  if (!Q_Parametros.Active()) AbreParametros(Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat());
  AjustaMonitoramento();
}

// --- billing-date control and status panel ------------------------------------------

void TF_Faturamento::DezeziDateTimeEdit3_newChange(ui::Component*) {
  // Without the date control the panel is hidden, so there is nothing to query for.
  if (parametroControleDataFaturamento() != 1) return;
  AtualizaPainel();
  AtualizaSituacaoDataFaturamento();
}

// Leaving the editor repeats the refresh of a change, so the tiles also follow a typed date that
// is completed on exit.
void TF_Faturamento::DezeziDateTimeEdit3_newExit(ui::Component* sender) { DezeziDateTimeEdit3_newChange(sender); }

void TF_Faturamento::btnAtualizarClick(ui::Component*) { AtualizaPainel(); }

// Counts again for the date in the editor and the company in the combo. The tiles carry their own
// column names, so a new tile needs no change here as long as kSqlPainel delivers its column.
void TF_Faturamento::AtualizaPainel() {
  Q_Painel.Close();
  Q_Painel.ParamByName("DATA_FATURAMENTO").SetAsDateTime(DezeziDateTimeEdit3_new->Date());
  Q_Painel.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
  Q_Painel.Open();
  for (auto& t : tiles) t.contador->SetCaption(Q_Painel.FieldByName(t.campo).AsString());
}

// Reads the control record of the day and sets label and buttons. A means open, so only closing is
// offered; F means closed, and the day may be opened again; with no record there is no label and
// only opening is offered. In each case exactly one of the two buttons is enabled.
void TF_Faturamento::AtualizaSituacaoDataFaturamento() {
  Q_ControleDataFaturamento.Close();
  Q_ControleDataFaturamento.ParamByName("DATA_FATURAMENTO").SetAsDateTime(DezeziDateTimeEdit3_new->Date());
  Q_ControleDataFaturamento.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
  Q_ControleDataFaturamento.Open();
  // A day without a record becomes an empty letter and so falls into the last branch.
  const std::string situacao =
      Q_ControleDataFaturamento.IsEmpty() ? std::string() : Q_ControleDataFaturamento.FieldByName("SITUACAO").AsString();
  if (situacao == "A") {
    pnl_EtiquetaSituacaoFat->SetCaption("ABERTO");
    pnl_EtiquetaSituacaoFat->SetFontColor(QColor(0, 128, 0));
    pnl_EtiquetaSituacaoFat->SetVisible(true);
    btn_abrir->SetEnabled(false);
    btn_Fechar->SetEnabled(true);
  } else if (situacao == "F") {
    pnl_EtiquetaSituacaoFat->SetCaption("FECHADO");
    pnl_EtiquetaSituacaoFat->SetFontColor(QColor(128, 128, 128));
    pnl_EtiquetaSituacaoFat->SetVisible(true);
    btn_abrir->SetEnabled(true);
    btn_Fechar->SetEnabled(false);
  } else {
    pnl_EtiquetaSituacaoFat->SetVisible(false);
    btn_abrir->SetEnabled(true);
    btn_Fechar->SetEnabled(false);
  }
  // Without a record the captions keep their prefix and show no user or time.
  const bool linha = !Q_ControleDataFaturamento.IsEmpty();
  DBTXT_UsuarioAbertura->SetCaption(
      "Abertura: " + (linha ? Q_ControleDataFaturamento.FieldByName("DESC_ABERTURA").AsString() : std::string()));
  DBTXT_UsuarioFechamento->SetCaption(
      "Fechamento: " + (linha ? Q_ControleDataFaturamento.FieldByName("DESC_FECHAMENTO").AsString() : std::string()));
}

void TF_Faturamento::ExibeDocumentosPainel(const std::string& codigo) {
  // The dialog owns the query; it is created with no owner and freed on every way out.
  auto* f = ui::Form::Create<TF_DocumentosInconsistentes>(nullptr);
  // Frees the dialog when the method is left, be it after closing, by the abort for an empty
  // result or by a database error in between.
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{f};
  db::Query& documentos = *f->Q_DocumentosInconsistentes;
  documentos.Close();
  // All blocks are switched off before the tile's own go on, so the filter depends on the code
  // alone and not on the state the text was in.
  AlternaBlocosSql(documentos, TF_DocumentosInconsistentes::BlocosCriterio(), false);
  AlternaBlocosSql(documentos, BlocosDocumentosPainel(codigo), true);
  // The date parameter exists only while a date block is on; with an unknown code none is, and
  // binding it blindly would ask for a missing parameter.
  if (documentos.Params().FindParam("DATA_FATURAMENTO"))
    documentos.ParamByName("DATA_FATURAMENTO").SetAsDateTime(DezeziDateTimeEdit3_new->Date());
  documentos.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
  documentos.Open();
  // The dialog is not shown without rows. The abort ends the click after the message, and the
  // guard above still frees the form.
  if (documentos.IsEmpty()) {
    ui::MessageDlg("Sem dados para exibir!", ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
  // Runs from the dialog's button while the dialog is still open. It captures only this screen,
  // which outlives the modal call.
  f->ExibeNotasNaTela = [this](db::TDateTime menorData, db::TDateTime maiorData) {
    // The four boxes cover the letters P, A, F and I, so the search that follows holds back no
    // load list because of its situation.
    for (ui::CheckBox* c : {chkPendentes, chkAptos, chkFaturados, chkAutorizados}) c->SetChecked(true);
    FexibindoNotasPaineis = 1;
    B_Localiza->Click();
    FexibindoNotasPaineis = 1;
    // Set after the search on purpose: PesquisaRomaneios writes the bounds of a preset period into
    // these editors and would overwrite the dates.
    DataInicial->SetDate(menorData);
    DataFinal->SetDate(maiorData);
  };
  f->ShowModal();
}

// One order of the load list with the flag is enough, since MAX over the orders is then above 0; a
// null flag counts as 0.
bool TF_Faturamento::cobrarFreteCliente(double sequencialRomaneio) {
  const db::Value v = BuscaCampo("TALVO_VEN.PEDIDO", "MAX(NVL(COBRAR_FRETE_VENDA, 0))", "SEQUENCIAL_ROMANEIO",
                                 db::Value(sequencialRomaneio));
  return v.AsFloat() > 0;
}

// --- timer -------------------------------------------------------------------------

void TF_Faturamento::Timer1Timer(ui::Component*) {
  // The company of the current load list goes before the one in the combo, so with "<Todas>" the
  // field empresa follows the row the user is on.
  if (Q_Romaneio.Active() && !Q_Romaneio.IsEmpty())
    empresa = Q_Romaneio.FieldByName("CODIGO_EMPRESA").AsFloat();
  else
    empresa = EmpresaCombo() == 0 ? static_cast<double>(EmpresaAtual()) : EmpresaCombo();
  // A tick repeats the search only for companies of the two branches, and not while the screen
  // shows the documents of a tile, whose list it would replace.
  if (EhFrigOuSoap(vRamoAtividade) && exibindoNotasPaineis() == 0) b_executaClick(this);
  // The billing date may move on at the server, so it is fetched with each tick.
  DezeziDateTimeEdit3->SetDate(DataFaturamentoEmpresa(EmpresaCombo()));
}

// The delivery order: the timer rests while the dialog and the preview are up
// and comes back on by the company's parameter, also after a cancel.
void TF_Faturamento::b_ordem_entregaClick(ui::Component*) {
  // The guard has to be a named variable: an unnamed one would be destroyed at the end of this
  // line and start the timer again before the dialog opens.
  TimerDesligado guarda(*this);
  if (!ImprimeOrdemEntrega(*F_Faturamento_Impressao_Parametros)) ui::Abort();
}

// --- keys and tabs -------------------------------------------------------------------

void TF_Faturamento::FormKeyDown(ui::Component*, int& key, int) {
  // Setting key to 0 marks it as used, by the Delphi convention, so the focused control does not
  // handle it again.
  if (key == Qt::Key_F9) {
    key = 0;
    b_executaClick(this);
  } else if (key == Qt::Key_F5) {
    key = 0;
    btnConcluirExpedicao->Click();
  }
}

void TF_Faturamento::FormResize(ui::Component*) {
  // The two lists of the tab share its width equally; on other tabs there is nothing to adjust.
  if (pgcPrincipal->ActivePage() == tbsRomaneio) pnlPedidosExpedidos->SetWidth(tbsRomaneio->Width() / 2);
}

void TF_Faturamento::pgcPrincipalChange(ui::Component*) {
  ui::TabSheet* ativa = pgcPrincipal->ActivePage();
  // A visit to one of these tabs searches again, so the rows are current even if they were changed
  // elsewhere.
  if (ativa == tbsFaturamento || ativa == tbsMDFe || ativa == tbsConsulta) {
    b_executaClick(this);
  } else if (ativa == tbsRomaneio) {
    // Entering the composition tab starts a new load list: the number goes back to "Novo" and
    // closing and opening the in-memory list discards the orders gathered before. Then the shipped
    // orders and the open load lists are read.
    pnlPedidosExpedidos->SetWidth(tbsRomaneio->Width() / 2);
    edtNumeroRomaneio->SetText("Novo");
    Q_Pedido_RomaneioTMP.Close();
    Q_Pedido_RomaneioTMP.Open();
    b_executaClick(this);
    AbreRomaneiosNaoFaturados();
  }
}

// --- periods -------------------------------------------------------------------------

void TF_Faturamento::DatasPeriodo(const std::string& periodo, double d, double& de, double& ate) {
  // Works out the first and last day of a named period from day d, as whole day numbers. A text
  // that matches none leaves de and ate as the caller set them.
  d = std::floor(d);
  // Delphi day 2 (01/01/1900) was a Monday.
  const int diaSemana = static_cast<int>(std::fmod(std::fmod(d - 2, 7) + 7, 7));  // 0 Monday … 6 Sunday
  // With d = 45296 the Monday is 45292, so "Esta Semana" runs from 45292 to 45296 and "Semana
  // Passada" from 45285 to 45291. On a Monday the current week is that one day.
  const double segunda = d - diaSemana;
  if (periodo == "Hoje") {
    de = ate = d;
  } else if (periodo == "Ontem") {
    de = ate = d - 1;
  } else if (periodo == "Esta Semana") {
    de = segunda;
    ate = d;
  } else if (periodo == "Semana Passada") {
    ate = segunda - 1;
    de = segunda - 7;
  } else if (periodo == "Este Mês") {
    de = PrimeiroDiaMes(d);
    ate = d;
  } else if (periodo == "Mês Passado") {
    const double primeiro = PrimeiroDiaMes(d);
    // The day before the first of this month lies in the previous month, whatever its length. With
    // 45292 as the first, the period ends on 45291 and starts on the first of the month that day
    // belongs to.
    de = PrimeiroDiaMes(primeiro - 1);
    ate = primeiro - 1;
  }
}

// Checks a typed period and stops the calling search by an abort when it is empty or reversed;
// equal dates are valid. Callers therefore need no result to test, but code after the call runs
// only with good dates.
void TF_Faturamento::ValidaDatas(ui::DateEdit* inicial, ui::DateEdit* final, db::Query& consulta) {
  std::string erro;
  if (inicial->IsEmpty() || final->IsEmpty())
    erro = "Data Inicial e Data Final não podem ser nulas !";
  else if (final->Date() < inicial->Date())
    erro = "Data inicial não pode ser maior que a final !";
  if (erro.empty()) return;
  ui::MessageDlg(erro, ui::mtWarning, ui::mbOK);
  if (inicial->CanFocus()) inicial->SetFocus();
  // Closing the query takes the old rows off the grid, so they are not mistaken for the result of
  // the rejected period.
  consulta.Close();
  ui::Abort();
}

// A preset period is searched at once. For the custom one the editors appear and get the focus,
// and the search waits until the user asks for it, as the dates still have to be typed.
void TF_Faturamento::ComboPeriodoSelect(ui::Component*) {
  const bool personalizado = ComboPeriodo->Text() == "Periodo Personalizado";
  DataInicial->SetVisible(personalizado);
  DataFinal->SetVisible(personalizado);
  if (personalizado) {
    if (DataInicial->CanFocus()) DataInicial->SetFocus();
    return;
  }
  if (ComboPeriodo->CanFocus()) ComboPeriodo->SetFocus();
  b_executaClick(this);
}

// Same steps as ComboPeriodoSelect, with the MDF-e tab's own combo and editors, so the periods of
// the two tabs are independent.
void TF_Faturamento::comboPeriodoMDfeSelect(ui::Component*) {
  const bool personalizado = comboPeriodoMDfe->Text() == "Periodo Personalizado";
  DataInicialMDFe->SetVisible(personalizado);
  DataFinalMDFe->SetVisible(personalizado);
  if (personalizado) {
    if (DataInicialMDFe->CanFocus()) DataInicialMDFe->SetFocus();
    return;
  }
  if (comboPeriodoMDfe->CanFocus()) comboPeriodoMDfe->SetFocus();
  b_executaClick(this);
}

// Every situation box on the three search tabs leads here, so a tick is followed by a new search
// of the active tab.
void TF_Faturamento::SituacaoClick(ui::Component*) { b_executaClick(this); }

// --- searches -------------------------------------------------------------------------

void TF_Faturamento::b_executaClick(ui::Component*) {
  // One entry point for button, menu, F9, timer and filters. The active tab decides what is
  // searched; on the shipping tab nothing happens.
  ui::TabSheet* ativa = pgcPrincipal->ActivePage();
  if (ativa == tbsFaturamento) {
    PesquisaRomaneios();
  } else if (ativa == tbsMDFe) {
    PesquisaMDFe();
  } else if (ativa == tbsConsulta) {
    PesquisaConsulta();
  } else if (ativa == tbsRomaneio) {
    // The parameter can only take effect on the next open, so the query is closed before it is
    // set.
    Q_PedidosExpedidos.Close();
    Q_PedidosExpedidos.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
    Q_PedidosExpedidos.Open();
  }
}

void TF_Faturamento::PesquisaRomaneios() {
  // The key of the current row is read before the query is closed, because afterwards there is no
  // row to read it from.
  db::Value lembrado;
  if (Q_Romaneio.Active() && !Q_Romaneio.IsEmpty()) lembrado = Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").Value();
  // Stands before the close below: a bad period aborts here and nothing further is changed.
  if (ComboPeriodo->Text() == "Periodo Personalizado") ValidaDatas(DataInicial, DataFinal, Q_Romaneio);
  empresa = EmpresaCombo() == 0 ? static_cast<double>(EmpresaAtual()) : EmpresaCombo();
  Q_Romaneio.Close();
  double de = 0, ate = 0;
  if (ComboPeriodo->Text() == "Periodo Personalizado") {
    de = DataInicial->Date();
    ate = DataFinal->Date();
  } else {
    // Uses the server's clock, so a wrong date on the workstation does not shift the period.
    DatasPeriodo(ComboPeriodo->Text(), DataHoraServidor(), de, ate);
    // Shows the computed bounds in the editors as well, so a change to the custom period starts
    // from the dates last searched.
    DataInicial->SetDate(de);
    DataFinal->SetDate(ate);
  }
  Q_Romaneio.ParamByName("DATA_INICIAL").SetAsDateTime(std::floor(de));
  // The query compares R.DATA with its time, so the last day has to reach 23:59:59, which is 86399
  // of 86400 seconds. An end of 45296.6 becomes 45296 plus 0.99998; with the bare day, load lists
  // entered later that day would be missing.
  Q_Romaneio.ParamByName("DATA_FINAL").SetAsDateTime(std::floor(ate) + 86399.0 / 86400.0);
  Q_Romaneio.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
  Q_Romaneio.ParamByName("PENDENTES").SetAsInteger(chkPendentes->Checked() ? 1 : 0);
  Q_Romaneio.ParamByName("APTOS").SetAsInteger(chkAptos->Checked() ? 1 : 0);
  Q_Romaneio.ParamByName("FATURADOS").SetAsInteger(chkFaturados->Checked() ? 1 : 0);
  // The parameter is spelled the same way in the text of SqlRomaneio; the two have to be changed
  // together.
  Q_Romaneio.ParamByName("AURORIZADOS").SetAsInteger(chkAutorizados->Checked() ? 1 : 0);
  Q_Romaneio.Open();
  // Formats are set after the open, on the fields of the result just read.
  for (const char* campo : {"QUANTIDADE_GANCHO", "QUANTIDADE_PALLET"})
    Q_Romaneio.FieldByName(campo).DisplayFormat = "##,##0";
  for (const char* campo : {"VALOR_FRETE", "VALOR_FRETE_TABELA"}) Q_Romaneio.FieldByName(campo).DisplayFormat = "##,##0.0000";
  for (const char* campo : {"DESPESA_ADICIONAL_PEDIDO", "TOTAL_FRETE_ROMANEIO", "VALOR_DESCARGA", "VALOR_PEDAGIO",
                            "VALOR_SEGURO", "CAPACIDADE_CARGA"})
    Q_Romaneio.FieldByName(campo).DisplayFormat = "##,##0.00";
  Q_Romaneio.FieldByName("DESPESA_ADICIONAL_FRETE").DisplayFormat = ",0.00";
  Q_Romaneio.FieldByName("DATA").DisplayFormat = "dd/mm/yyyy";

  // After the open: the parameters of the listed company and the delivery order.
  AbreParametros(Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat());
  if (!Q_Romaneio.IsEmpty()) {
    b_ordem_entrega->SetEnabled(true);
    // A load list without invoices makes its own company the current one; once there are invoices,
    // empresa keeps the company chosen in the combo.
    if (Q_Romaneio.FieldByName("NOTAS_FISCAIS").AsFloat() <= 0) empresa = Q_Romaneio.FieldByName("CODIGO_EMPRESA").AsFloat();
  } else {
    b_ordem_entrega->SetEnabled(false);
  }
  // For the two branches whose list the timer refreshes, the cursor returns to the load list the
  // user was on. If it has dropped out of the result, the search simply finds no match.
  if (EhFrigOuSoap(vRamoAtividade) && !lembrado.IsNull()) Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", lembrado);

  Q_ObservacaoFaturamento.Close();
  // With no load list the parameter is null, so the notes come back empty and the box below is
  // hidden.
  Q_ObservacaoFaturamento.ParamByName("SEQUENCIAL_ROMANEIO")
      .SetValue(Q_Romaneio.IsEmpty() ? db::Value() : Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").Value());
  Q_ObservacaoFaturamento.Open();
  grpObservacaoFaturamento->SetVisible(!Q_ObservacaoFaturamento.IsEmpty());
  AtualizaBotoesRomaneio();
  // Billing may have changed the counts since the last look, so the tiles are refreshed with the
  // list when they are in use.
  if (parametroControleDataFaturamento() == 1) AtualizaPainel();
}

// Follows PesquisaRomaneios with the MDF-e tab's controls: check, close, work out the period,
// bind, open. The six flags match the OR branches of SqlMDFe, so without a tick the list is empty.
void TF_Faturamento::PesquisaMDFe() {
  if (comboPeriodoMDfe->Text() == "Periodo Personalizado") ValidaDatas(DataInicialMDFe, DataFinalMDFe, Q_MDFe);
  empresa = EmpresaCombo() == 0 ? static_cast<double>(EmpresaAtual()) : EmpresaCombo();
  Q_MDFe.Close();
  double de = 0, ate = 0;
  if (comboPeriodoMDfe->Text() == "Periodo Personalizado") {
    de = DataInicialMDFe->Date();
    ate = DataFinalMDFe->Date();
  } else {
    DatasPeriodo(comboPeriodoMDfe->Text(), DataHoraServidor(), de, ate);
    DataInicialMDFe->SetDate(de);
    DataFinalMDFe->SetDate(ate);
  }
  Q_MDFe.ParamByName("DATA_INICIAL").SetAsDateTime(std::floor(de));
  // No end-of-day time is needed here, because this query and its aggregates truncate the dates
  // before comparing them.
  Q_MDFe.ParamByName("DATA_FINAL").SetAsDateTime(std::floor(ate));
  Q_MDFe.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
  Q_MDFe.ParamByName("SEM_MDFE").SetAsInteger(chkSemMDFe->Checked() ? 1 : 0);
  Q_MDFe.ParamByName("ABERTO").SetAsInteger(chkAbertos->Checked() ? 1 : 0);
  Q_MDFe.ParamByName("EMITIDO").SetAsInteger(chkEmitidos->Checked() ? 1 : 0);
  Q_MDFe.ParamByName("DENEGADO").SetAsInteger(chkDenegados->Checked() ? 1 : 0);
  Q_MDFe.ParamByName("CANCELADO").SetAsInteger(chkCancelados->Checked() ? 1 : 0);
  Q_MDFe.ParamByName("ENCERRADO").SetAsInteger(chkEncerrados->Checked() ? 1 : 0);
  Q_MDFe.Open();
}

void TF_Faturamento::PesquisaConsulta() {
  // Empty editors are filled with today before the check, so the first visit to the tab does not
  // end in the warning about missing dates.
  const double hoje = std::floor(DataHoraServidor());
  if (DataInicialConsulta->IsEmpty()) DataInicialConsulta->SetDate(hoje);
  if (DataFinalConsulta->IsEmpty()) DataFinalConsulta->SetDate(hoje);
  ValidaDatas(DataInicialConsulta, DataFinalConsulta, Q_ConsultaNFe);
  empresa = EmpresaCombo() == 0 ? static_cast<double>(EmpresaAtual()) : EmpresaCombo();
  Q_ConsultaNFe.Close();
  // The wanted letters go through scratch list 0, which the query reads as a subselect. It is
  // cleared first, otherwise letters from an earlier search would still count.
  LimpaClausulaIn(0);
  // I, C and R are the letters of the invoices; returns are mapped onto the same ones in the
  // query, so a denied return with G appears as R under "Denegadas".
  if (chkAutorizadas->Checked()) InsereClausulaIn(0, TVariant::Str("I"));
  if (chkCanceladas->Checked()) InsereClausulaIn(0, TVariant::Str("C"));
  if (chkDenegadas->Checked()) InsereClausulaIn(0, TVariant::Str("R"));
  Q_ConsultaNFe.ParamByName("DATA_INICIAL").SetAsDateTime(std::floor(DataInicialConsulta->Date()));
  Q_ConsultaNFe.ParamByName("DATA_FINAL").SetAsDateTime(std::floor(DataFinalConsulta->Date()));
  Q_ConsultaNFe.ParamByName("EMPRESA").SetAsFloat(EmpresaCombo());
  Q_ConsultaNFe.Open();
}

// Reads the list again with the parameters of the last search and goes back to a load list: the
// one given, or with 0 the current one. If that one no longer fits the filters, it is not found.
void TF_Faturamento::AtualizaRomaneiosMantendoPosicao(double romaneio) {
  if (romaneio == 0 && Q_Romaneio.Active() && !Q_Romaneio.IsEmpty())
    romaneio = Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
  // Keeps the grid from following each step of the reload. The controls have to be enabled again
  // on every way out, which is why the catch does so before passing the error on.
  Q_Romaneio.DisableControls();
  try {
    Q_Romaneio.Close();
    Q_Romaneio.Open();
    Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(romaneio));
  } catch (...) {
    Q_Romaneio.EnableControls();
    throw;
  }
  Q_Romaneio.EnableControls();
}

// Sets the buttons for the current load list. It runs after each search and each change of row, so
// it first puts captions and visibility back to their defaults and then applies what the row asks
// for.
void TF_Faturamento::AtualizaBotoesRomaneio() {
  b_frete->SetVisible(false);
  Frete1->Visible = false;
  const bool temLinha = Q_Romaneio.Active() && !Q_Romaneio.IsEmpty();
  Q_VerificaRomaneio.Close();
  // Without a row the parameter is null, and the open query then refers to no load list instead of
  // to the previous one.
  Q_VerificaRomaneio.ParamByName("SEQUENCIAL_ROMANEIO")
      .SetValue(temLinha ? Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").Value() : db::Value());
  Q_VerificaRomaneio.Open();
  b_faturar->SetCaption("&Faturar");
  b_faturar->SetHint("Gerar Notas Fiscais para os Pedidos do Romaneio");
  if (!temLinha) return;
  // Takes the branch from the row, not from the combo, because with "<Todas>" the listed load
  // lists may belong to companies of different branches.
  if (!EhFrigOuSoap(Q_Romaneio.FieldByName("RAMO_ATIVIDADE").AsString())) return;
  // Distribution applies when at least one order belongs to a merchant agent or the load list
  // itself is marked C, and only as long as it is pending.
  const bool marchant = Q_Romaneio.FieldByName("MARCHANT").AsFloat() > 0 ||
                        Q_Romaneio.FieldByName("DISTRIBUIR").AsString() == "C";
  b_distribuir->SetVisible(marchant && Q_Romaneio.FieldByName("TIPO_ROMANEIO").AsString() == "P");
}

void TF_Faturamento::viewRomaneiosFocusedRecordChanged(ui::Component*) {
  AtualizaBotoesRomaneio();
  // The notes query is opened by the first search. Until then a focus event, such as the grid
  // sends while it is being filled, leaves it alone.
  if (!Q_ObservacaoFaturamento.Active()) return;
  Q_ObservacaoFaturamento.Close();
  Q_ObservacaoFaturamento.ParamByName("SEQUENCIAL_ROMANEIO")
      .SetValue(Q_Romaneio.IsEmpty() ? db::Value() : Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").Value());
  Q_ObservacaoFaturamento.Open();
  grpObservacaoFaturamento->SetVisible(!Q_ObservacaoFaturamento.IsEmpty());
}

// --- grid colours ---------------------------------------------------------------------

void TF_Faturamento::viewRomaneiosCustomDrawCell(ui::GridView*, ui::CellDrawInfo& info) {
  // The selected row has its own colours, so it is dealt with first and its type no longer
  // matters.
  if (info.Selected) {
    info.FontColor = Qt::white;
    info.Background = kCorSelecionado;
    return;
  }
  // The colours repeat those of the situation boxes above the grid. Pending rows take theirs from
  // the check box itself, so they follow the theme.
  const std::string tipo = info.Record.Value("TIPO_ROMANEIO").AsString();
  if (tipo == "A")
    info.FontColor = kCorAptos;
  else if (tipo == "P")
    info.FontColor = chkPendentes->palette().color(QPalette::WindowText);
  else if (tipo == "F")
    info.FontColor = QColor(0, 0, 128);
  else if (tipo == "I")
    info.FontColor = QColor(0, 128, 0);
  else
    info.FontColor = Qt::black;
}

void TF_Faturamento::viewMDFeCustomDrawCell(ui::GridView*, ui::CellDrawInfo& info) {
  if (info.Selected) {
    info.FontColor = Qt::white;
    info.Background = kCorSelecionado;
    return;
  }
  // A row without an MDF-e is red like the box "Sem MDFe". It has no situation letter, so it is
  // handled before the letters.
  if (info.Record.Value("ID_MDFE").IsNull()) {
    info.FontColor = Qt::red;
    return;
  }
  const std::string s = info.Record.Value("SITUACAO_MDFE").AsString();
  // D and P share a colour because the filter for open documents admits both. A letter outside
  // this list keeps the grid's own colour.
  if (s == "D" || s == "P")
    info.FontColor = chkAbertos->palette().color(QPalette::WindowText);
  else if (s == "A")
    info.FontColor = palette().color(QPalette::Highlight);
  else if (s == "G")
    info.FontColor = Qt::gray;
  else if (s == "C")
    info.FontColor = QColor(255, 146, 36);
  else if (s == "E")
    info.FontColor = QColor(0, 128, 0);
}

// --- selection and counting -------------------------------------------------------------

namespace {

// The keys of the rows the view holds, in its order.
std::vector<db::Value> ChavesDaGrade(ui::GridView* view, const std::string& chave) {
  // Copies the keys first, so the caller can move and edit the data set without depending on view
  // positions that may shift meanwhile.
  std::vector<db::Value> chaves;
  for (int i = 0; i < view->ViewRecordCount(); ++i) chaves.push_back(view->ViewRecord(i).Value(chave));
  return chaves;
}

// A ticked selection cell: 1 (or the text "True" a check column may write).
bool Marcado(const db::Value& v) {
  // A number other than 0 counts as ticked, so the integer written by the selection buttons is
  // understood as well as the text form.
  if (v.IsNumber()) return v.AsFloat() != 0;
  const std::string s = v.AsString();
  return s == "1" || s == "True";
}

}  // namespace

// Ticks (1), clears (0) or inverts (-1) the load lists held by the grid. SELECAO_EDOC is a
// constant 0 in the select, so a reload drops all ticks; inverting therefore has to work on the
// open rows and must not reload.
void TF_Faturamento::MarcaRomaneios(int modo) {
  if (modo != -1) {
    // Load lists that changed situation since the last search drop out or come in first.
    Q_Romaneio.Close();
    Q_Romaneio.Open();
    Q_Romaneio.First();
  } else if (!Q_Romaneio.Active() || Q_Romaneio.IsEmpty()) {
    return;
  }
  const db::Value atual = Q_Romaneio.IsEmpty() ? db::Value() : Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").Value();
  Q_Romaneio.DisableControls();
  try {
    // Goes by the rows of the view, so the ticks match what the user sees, and finds each again by
    // key.
    for (const db::Value& chave : ChavesDaGrade(viewRomaneios, "SEQUENCIAL_ROMANEIO")) {
      if (!Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", chave)) continue;
      // Inverting reads the row's own tick: of three rows ticked 1, 0, 1 the result is 0, 1, 0.
      // The other modes ignore the old value.
      const bool marcar = modo == -1 ? !Marcado(Q_Romaneio.FieldByName("SELECAO_EDOC").Value()) : modo == 1;
      // Held false just for this edit and post, to tell a tick from a real change of the load
      // list. The catch sets it back to true as well, so an error cannot leave it off.
      grava_romaneio = false;
      Q_Romaneio.Edit();
      Q_Romaneio.FieldByName("SELECAO_EDOC").SetAsInteger(marcar ? 1 : 0);
      Q_Romaneio.Post();
      grava_romaneio = true;
    }
    // Only inverting puts the cursor back on the row it started from; the other two modes reloaded
    // the list and leave it on the last row handled.
    if (modo == -1 && !atual.IsNull()) Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", atual);
  } catch (...) {
    grava_romaneio = true;
    Q_Romaneio.EnableControls();
    throw;
  }
  Q_Romaneio.EnableControls();
}

void TF_Faturamento::b_SelecionarTodosClick(ui::Component*) { MarcaRomaneios(1); }
void TF_Faturamento::b_DesmarcarTodosClick(ui::Component*) { MarcaRomaneios(0); }
void TF_Faturamento::b_InverterSelecaoClick(ui::Component*) { MarcaRomaneios(-1); }

// Ticks, clears or inverts all rows of any data set with a SELECIONA or SELECAO column, with the
// same modes as MarcaRomaneios. It walks the data set and not a grid.
void TF_Faturamento::MarcaPedidos(db::DataSet& ds, int modo) {
  if (!ds.Active() || ds.IsEmpty()) return;
  const int posicao = ds.RecNo();
  ds.DisableControls();
  try {
    for (ds.First(); !ds.Eof(); ds.Next()) {
      const bool marcado = Marcado(ds.FieldByName(ds.FindField("SELECIONA") ? "SELECIONA" : "SELECAO").Value());
      const bool marcar = modo == -1 ? !marcado : modo == 1;
      // Rows that already have the wanted value are not posted, which saves needless edits in the
      // cache.
      if (marcar == marcado) continue;
      db::Field& f = ds.FieldByName(ds.FindField("SELECIONA") ? "SELECIONA" : "SELECAO");
      ds.Edit();
      f.SetAsInteger(marcar ? 1 : 0);
      ds.Post();
    }
    // No row is added or removed, so the old record number still means the same row.
    ds.SetRecNo(posicao);
  } catch (...) {
    ds.EnableControls();
    throw;
  }
  ds.EnableControls();
}

void TF_Faturamento::MarcaMDFe(int modo) { MarcaPedidos(Q_MDFe, modo); }

// Goes through the rows of the grid and uses their record numbers to reach the data set. Unlike
// MarcaPedidos it leaves alone any row the grid does not hold.
void TF_Faturamento::MarcaConsulta(int modo) {
  if (!Q_ConsultaNFe.Active() || Q_ConsultaNFe.IsEmpty()) return;
  const int posicao = Q_ConsultaNFe.RecNo();
  for (int i = 0; i < viewConsultaNFe->ViewRecordCount(); ++i) {
    Q_ConsultaNFe.SetRecNo(viewConsultaNFe->ViewRecord(i).RecNo());
    const bool marcado = Marcado(Q_ConsultaNFe.FieldByName("SELECAO_EDOC").Value());
    const bool marcar = modo == -1 ? !marcado : modo == 1;
    Q_ConsultaNFe.Edit();
    Q_ConsultaNFe.FieldByName("SELECAO_EDOC").SetAsInteger(marcar ? 1 : 0);
    Q_ConsultaNFe.Post();
  }
  Q_ConsultaNFe.SetRecNo(posicao);
}

// The three counters look at the rows in the grid, not at the data set, and use the same test for
// a tick as the selection buttons. The column differs: SELECAO_EDOC here and for invoices, SELECAO
// for MDF-e.
int TF_Faturamento::QuantidadeRomaneiosSelecionados() {
  int n = 0;
  for (int i = 0; i < viewRomaneios->ViewRecordCount(); ++i)
    if (Marcado(viewRomaneios->ViewRecord(i).Value("SELECAO_EDOC"))) ++n;
  return n;
}

int TF_Faturamento::QuantidadeNotasSelecionadas() {
  int n = 0;
  for (int i = 0; i < viewConsultaNFe->ViewRecordCount(); ++i)
    if (Marcado(viewConsultaNFe->ViewRecord(i).Value("SELECAO_EDOC"))) ++n;
  return n;
}

int TF_Faturamento::QuantidadeMDFeSelecionados() {
  int n = 0;
  for (int i = 0; i < viewMDFe->ViewRecordCount(); ++i)
    if (Marcado(viewMDFe->ViewRecord(i).Value("SELECAO"))) ++n;
  return n;
}

// --- composition tab ----------------------------------------------------------------

void TF_Faturamento::AbreRomaneiosNaoFaturados() {
  // Reads the load lists that can still be composed and puts their numbers into the combo in query
  // order. The query sorts "Novo" to the front, so it is always item 0.
  Q_RomaneiosNaoFaturados.Close();
  Q_RomaneiosNaoFaturados.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
  Q_RomaneiosNaoFaturados.Open();
  std::vector<std::string> itens;
  for (Q_RomaneiosNaoFaturados.First(); !Q_RomaneiosNaoFaturados.Eof(); Q_RomaneiosNaoFaturados.Next())
    itens.push_back(Q_RomaneiosNaoFaturados.FieldByName("SEQUENCIAL_ROMANEIO").AsString());
  ComboRomaneio->SetItems(itens);
  // The fill left the cursor at the end; back on the first row it stands on "Novo".
  Q_RomaneiosNaoFaturados.First();
}

// Opens the list as soon as the combo gets the focus, so that the keyboard user sees the load
// lists without a further key.
void TF_Faturamento::ComboRomaneioEnter(ui::Component*) { ComboRomaneio->showPopup(); }

void TF_Faturamento::ComboRomaneioCloseUp(ui::Component*) {
  lblRomaneio->SetCaption("&Romaneio");
  // Items and records are in the same order, but indexes start at 0 and records at 1: item 0,
  // "Novo", is record 1.
  if (Q_RomaneiosNaoFaturados.Active()) Q_RomaneiosNaoFaturados.SetRecNo(ComboRomaneio->ItemIndex() + 1);
  edtNumeroRomaneio->SetText(ComboRomaneio->Text());
  // Loading the chosen load list's orders belongs to the composition actions.
  FuncaoNaoDisponivel("Romaneio");
}

// Moves the current order one place up (-1) or down (1) by swapping numbers with its neighbour.
// Example: the order at 3 moved by -1 has destino 2; the order at 2 gets 3, then the moved one
// gets 2.
void TF_Faturamento::MoveOrdemCarregamento(int passo) {
  auto& q = Q_Pedido_RomaneioTMP;
  if (!q.Active() || q.IsEmpty()) return;
  const int total = q.RecordCount();
  const int posicao = static_cast<int>(q.FieldByName("ORDEM_CARREGAMENTO").AsInteger());
  const int destino = posicao + passo;
  // The first order cannot go up, and the next line keeps the last one from going down, so the
  // numbers stay within 1 and the row count.
  if (passo < 0 && (total <= 1 || posicao <= 1)) return;
  if (passo > 0 && posicao >= total) return;
  // Remembered by its own key, because after the neighbour's edit two rows have the same
  // ORDEM_CARREGAMENTO and the number no longer tells them apart.
  const db::Value movido = q.FieldByName("SEQUENCIAL_PEDIDO").Value();
  // The neighbour has to be changed first: once the moved order had the number destino, this
  // search could find that order instead.
  if (q.Locate("ORDEM_CARREGAMENTO", db::Value(destino))) {
    q.Edit();
    q.FieldByName("ORDEM_CARREGAMENTO").SetAsInteger(posicao);
    q.Post();
  }
  q.Locate("SEQUENCIAL_PEDIDO", movido);
  q.Edit();
  q.FieldByName("ORDEM_CARREGAMENTO").SetAsInteger(destino);
  q.Post();
  // A change of the loading order may move the row in the list, so the cursor is put on it again
  // and repeated clicks keep moving the same order.
  q.Locate("SEQUENCIAL_PEDIDO", movido);
}

void TF_Faturamento::btnSobeClick(ui::Component*) { MoveOrdemCarregamento(-1); }
void TF_Faturamento::btnDesceClick(ui::Component*) { MoveOrdemCarregamento(1); }
