// The item blocks of the NF-e document text: the item's field lines, its
// import declaration with the additions, presumed credit, export lines and
// export detail, and the fuel origins.
#include <string>
#include <vector>

#include "edoc/U_eDoc_NFeTx2Monta.h"
#include "edoc/U_eDoc_NFeTx2Partes.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Query.h"

namespace {

// One row per item of the note, in item order. X carries the item with what
// its rules read: the ICMS tag split into origin and CST (the CSOSN under the
// simple national regime), the note's origin and type, the company's regime,
// the product's packing and the interstate share. A CST-60 item carries the
// retained ST and FCP-ST and the destination's ST pair (the engine puts an item
// with that pair in the layout's group of ST repassed to the destination state).
// Every exempted ICMS value goes with its reason: the layout requires the pair.
const char* const kSqlTagsNFeItem = R"SQL(
SELECT X.POSICAO nItem_H02,
       X.CODIGO_PRODUTO cProd_I02,
       CASE WHEN :LAYOUT310 = 1 THEN NVL(TRIM(X.EAN), ' ')
            WHEN X.CAIXA = 1 AND TALVO.VALIDA_GTIN(X.EAN14) = 1 THEN X.EAN14
            WHEN X.CAIXA = 1 THEN NVL(TRIM(X.EAN), 'SEM GTIN')
            ELSE NVL(TRIM(X.DUN14_COMERCIAL), NVL(TRIM(X.EAN), 'SEM GTIN'))
       END cEAN_I03,
       CASE WHEN :LAYOUT310 = 0 AND :NT2020005 = 1 THEN TRIM(X.CODIGO_BARRAS) END cBarra_I03a,
       CASE WHEN TRIM(X.PEDIDO_CLIENTE_ITEM_PRODUTO) IS NOT NULL
            THEN TRIM(X.PEDIDO_CLIENTE_ITEM_PRODUTO) || ' - ' || X.DESCRICAO ELSE X.DESCRICAO END xProd_I04,
       X.NCM NCM_I05,
       X.CODIGO_CEST CEST_I05c,
       CASE WHEN :LAYOUT310 = 0 AND X.CODIGO_CEST IS NOT NULL THEN 'S' END indEscala_I05d,
       CASE WHEN :LAYOUT310 = 0 THEN X.CODIGO_BENEFICIO_ICMS END cBenef_I05f,
       X.CFOP CFOP_I08,
       CASE WHEN :LAYOUT310 = 0 AND X.CAIXA = 1 THEN 'CX' ELSE X.UNIDADE_MEDIDA END uCom_I09,
       CASE WHEN X.TIPO_DEVOLUCAO = 'V' THEN '0'
            WHEN :LAYOUT310 = 0 AND X.CAIXA = 1
            THEN TO_CHAR(X.QTD_SEMFORMATAR / X.QUANTIDADE_EMBALAGEM, 'FM99999999990.0000')
            ELSE X.QUANTIDADE END qCom_I10,
       CASE WHEN :LAYOUT310 = 0 AND X.CAIXA = 1
            THEN TO_CHAR(X.VALOR_UNITSEMFORMATAR * X.QUANTIDADE_EMBALAGEM, 'FM99999999990.0000000000')
            ELSE X.VALOR_UNITARIO END vUnCom_I10a,
       CASE WHEN X.ORIGEM_NOTA = 'A' AND NVL(X.DESCONTO_NUM, 0) > 0
            THEN TO_CHAR(ROUND(X.QTD_SEMFORMATAR * X.VALOR_UNITSEMFORMATAR, 2), 'FM999999999999990.00')
            ELSE X.TOTAL_ITEM END vProd_I11,
       NVL(TRIM(X.EAN), CASE WHEN :LAYOUT310 = 1 THEN ' ' ELSE 'SEM GTIN' END) cEANTrib_I12,
       CASE WHEN :LAYOUT310 = 0 AND :NT2020005 = 1 THEN TRIM(X.CODIGO_BARRAS) END cBarraTrib_I71,
       X.UNIDADE_TRIBUTAVEL uTrib_I13,
       CASE WHEN X.TIPO_DEVOLUCAO = 'V' THEN '0' ELSE X.QUANTIDADE_TRIBUTAVEL END qTrib_I14,
       X.VALOR_UNITARIO_TRIBUTAVEL vUnTrib_I14a,
       CASE WHEN X.VALOR_FRETE <> '0.00' THEN X.VALOR_FRETE END vFrete_I15,
       X.VALOR_SEGURO vSeg_I16,
       X.VALOR_DESCONTO vDesc_I17,
       X.DESPESAS_ACESSORIAS vOutro_I17a,
       X.INDTOT indTot_I17b,
       CASE WHEN X.PERC_MERCADORIA_DEVOLVIDA <> '0.00' THEN X.PERC_MERCADORIA_DEVOLVIDA END pDevol_UA02,
       CASE WHEN X.PERC_MERCADORIA_DEVOLVIDA <> '0.00' AND X.VALOR_IPI_DEVOLVIDO <> '0.00'
            THEN X.VALOR_IPI_DEVOLVIDO END vIPIDevol_UA04,
       X.INFORMACOES_ADICIONAIS infAdProd_V01,
       CASE WHEN X.SN = 1 THEN '0' WHEN X.ORIGEM = '9' THEN '0' ELSE X.ORIGEM END orig_N11,
       CASE WHEN X.SN = 0 THEN X.CST END CST_N12,
       CASE WHEN (X.SN = 0 AND X.CST IN ('00', '10', '20', '51', '70', '90')) OR (X.SN = 1 AND X.TAG = '900')
            THEN NVL(X.MODALIDADE_ICMS, 3) END modBC_N13,
       CASE WHEN (X.SN = 0 AND X.CST IN ('00', '10', '20', '70', '90'))
              OR (X.SN = 0 AND X.CST = '51' AND X.BASE_CALCULO_ICMS <> '0.00')
              OR (X.SN = 1 AND X.TAG = '900') THEN X.BASE_CALCULO_ICMS END vBC_N15,
       CASE WHEN (X.SN = 0 AND X.CST IN ('00', '10', '20', '70', '90'))
              OR (X.SN = 0 AND X.CST = '51' AND X.BASE_CALCULO_ICMS <> '0.00')
              OR (X.SN = 1 AND X.TAG = '900')
            THEN TO_CHAR(X.ALIQUOTA_ICMS - CASE WHEN :LAYOUT310 = 1 THEN 0 ELSE X.PERC_FCP END, 'FM99990.0000')
       END pICMS_N16,
       CASE WHEN (X.SN = 0 AND X.CST IN ('00', '10', '20', '70', '90'))
              OR (X.SN = 0 AND X.CST = '51' AND X.BASE_CALCULO_ICMS <> '0.00')
              OR (X.SN = 1 AND X.TAG = '900')
            THEN TO_CHAR(X.VALOR_ICMS - CASE WHEN :LAYOUT310 = 1 THEN 0 ELSE X.VALOR_FCP END, 'FM999999999999990.00')
       END vICMS_N17,
       CASE WHEN :LAYOUT310 = 0 AND X.EXCLUSAO_INTERESTADUAL = 0 AND X.SN = 0
             AND X.CST IN ('10', '20', '51', '70', '90') AND X.PERC_FCP <> 0
            THEN TO_CHAR(X.BASE_FCP, 'FM999999999999990.00') END vBCFCP_N17a,
       CASE WHEN :LAYOUT310 = 0 AND X.EXCLUSAO_INTERESTADUAL = 0 AND X.SN = 0
             AND X.CST IN ('00', '10', '20', '51', '70', '90') AND X.PERC_FCP <> 0
            THEN TO_CHAR(X.PERC_FCP, 'FM99990.0000') END pFCP_N17b,
       CASE WHEN :LAYOUT310 = 0 AND X.EXCLUSAO_INTERESTADUAL = 0 AND X.SN = 0
             AND X.CST IN ('00', '10', '20', '51', '70', '90') AND X.PERC_FCP <> 0
            THEN TO_CHAR(X.VALOR_FCP, 'FM999999999999990.00') END vFCP_N17c,
       CASE WHEN X.SN = 0 AND X.CST = '60' THEN
         TO_CHAR(NVL(CASE WHEN :LAYOUT310 = 1 THEN X.BASE_CALCULO_ST ELSE X.BASE_CALCULO_ICMS_ST_RETIDO END, 0),
                 'FM999999999999990.00')
       END vBCSTRet_N26,
       CASE WHEN :LAYOUT310 = 0 AND X.SN = 0 AND X.CST = '60'
            THEN TO_CHAR(NVL(X.ALIQUOTA_ICMS_ST_CF, 0), 'FM99990.0000') END pST_N26a,
       CASE WHEN :LAYOUT310 = 0 AND X.SN = 0 AND X.CST = '60'
            THEN TO_CHAR(NVL(X.VALOR_ICMS_SUBSTITUTO, 0), 'FM999999999999990.00') END vICMSSubstituto_N26b,
       CASE WHEN X.SN = 0 AND X.CST = '60' THEN
         TO_CHAR(NVL(CASE WHEN :LAYOUT310 = 1 THEN X.VALOR_ICMS_ST ELSE X.VALOR_ICMS_ST_RETIDO END, 0),
                 'FM999999999999990.00')
       END vICMSSTRet_N27,
       CASE WHEN X.SN = 0 AND X.CST = '60' THEN
         CASE WHEN :LAYOUT310 = 1 THEN '0.00' ELSE TO_CHAR(NVL(X.BASE_CALCULO_ST, 0), 'FM999999999999990.00') END
       END vBCSTDest_N31,
       CASE WHEN X.SN = 0 AND X.CST = '60' THEN
         CASE WHEN :LAYOUT310 = 1 THEN '0.00' ELSE TO_CHAR(NVL(X.VALOR_ICMS_ST, 0), 'FM999999999999990.00') END
       END vICMSSTDest_N32,
       CASE WHEN :LAYOUT310 = 1 THEN TO_CHAR(X.VALOR_DESONERACAO_ICMS, 'FM999999999999990.00') END vICMSDeson_N27a,
       CASE WHEN :LAYOUT310 = 0 AND X.SN = 0 AND X.CST = '60' AND NVL(X.PERC_FCPSTRET, 0) <> 0
            THEN TO_CHAR(NVL(X.BASE_FCPSTRET, 0), 'FM999999999999990.00') END vBCFCPSTRet_N27a,
       CASE WHEN :LAYOUT310 = 0 AND X.SN = 0 AND X.CST = '60' AND NVL(X.PERC_FCPSTRET, 0) <> 0
            THEN TO_CHAR(X.PERC_FCPSTRET, 'FM99990.0000') END pFCPSTRet_N27b,
       CASE WHEN :LAYOUT310 = 0 AND X.SN = 0 AND X.CST = '60' AND NVL(X.PERC_FCPSTRET, 0) <> 0
            THEN TO_CHAR(NVL(X.VALOR_FCPSTRET, 0), 'FM999999999999990.00') END vFCPSTRet_N27d,
       CASE WHEN :LAYOUT310 = 0 AND X.SN = 0 AND X.TAG = '051' AND NVL(X.ICMS_DIFERIDO, 0) > 0
            THEN TO_CHAR(NVL(X.VALOR_ICMS_OPERACAO, 0), 'FM999999999999990.00') END vICMSOp_N16a,
       CASE WHEN :LAYOUT310 = 0 AND X.SN = 0 AND X.TAG = '051' AND NVL(X.ICMS_DIFERIDO, 0) > 0
            THEN TO_CHAR(X.ICMS_DIFERIDO, 'FM99990.0000') END pDif_N16b,
       CASE WHEN :LAYOUT310 = 0 AND X.SN = 0 AND X.TAG = '051' AND NVL(X.ICMS_DIFERIDO, 0) > 0
            THEN TO_CHAR(NVL(X.VALOR_ICMS_DIFERIDO, 0), 'FM999999999999990.00') END vICMSDif_N16c,
       CASE WHEN X.MONO IN ('002', '015', '053') AND X.VALOR_ICMS_MONOFASICA IS NOT NULL
            THEN TO_CHAR(NVL(X.BASE_CALCULO_ICMS_MONOFASICA, 0), 'FM99999999990.0000') END qBCMono_N37a,
       CASE WHEN X.MONO IN ('002', '015', '053') AND X.VALOR_ICMS_MONOFASICA IS NOT NULL
            THEN TO_CHAR(NVL(X.ALIQUOTA_ICMS_MONOFASICA, 0), 'FM99990.0000') END adRemICMS_N38,
       CASE WHEN X.MONO = '053' THEN TO_CHAR(X.VICMSMONOOP, 'FM999999999999990.00') END vICMSMonoOp_N41a,
       CASE WHEN X.MONO = '053' THEN TO_CHAR(X.PDIF, 'FM99990.0000') END pDif_N42,
       CASE WHEN X.MONO = '053' THEN TO_CHAR(X.VICMSMONODIF, 'FM999999999999990.00') END vICMSMonoDif_N43,
       CASE WHEN X.MONO IN ('002', '015', '053') AND X.VALOR_ICMS_MONOFASICA IS NOT NULL
            THEN TO_CHAR(X.VALOR_ICMS_MONOFASICA, 'FM999999999999990.00') END vICMSMono_N39,
       CASE WHEN X.MONO = '015' AND X.VICMSMONORETEN IS NOT NULL
            THEN TO_CHAR(NVL(X.QBCMONORETEN, 0), 'FM99999999990.0000') END qBCMonoReten_N39a,
       CASE WHEN X.MONO = '015' AND X.VICMSMONORETEN IS NOT NULL
            THEN TO_CHAR(NVL(X.ADREMICMSRETEN, 0), 'FM99990.0000') END adRemICMSReten_N40,
       CASE WHEN X.MONO = '015' AND X.VICMSMONORETEN IS NOT NULL
            THEN TO_CHAR(X.VICMSMONORETEN, 'FM999999999999990.00') END vICMSMonoReten_N41,
       CASE WHEN X.MONO = '015' AND X.VICMSMONORETEN IS NOT NULL
            THEN TO_CHAR(X.PREDADREM, 'FM99990.00') END pRedAdRem_N47,
       CASE WHEN X.MONO = '015' AND X.VICMSMONORETEN IS NOT NULL AND X.PREDADREM IS NOT NULL
            THEN X.MOTREDADREM END motRedAdRem_N48,
       CASE WHEN X.MONO = '061' THEN TO_CHAR(X.QBCMONORET, 'FM99999999990.0000') END qBCMonoRet_N43a,
       CASE WHEN X.MONO = '061' THEN TO_CHAR(X.ADREMICMSRET, 'FM99990.0000') END adRemICMSRet_N44,
       CASE WHEN X.MONO = '061' THEN TO_CHAR(X.VICMSMONORET, 'FM999999999999990.00') END vICMSMonoRet_N45,
       CASE WHEN :LAYOUT310 = 0 AND X.SN = 0 AND X.CST IN ('20', '30', '40', '41', '50', '70', '90')
            THEN TO_CHAR(X.VALOR_DESONERACAO_ICMS, 'FM999999999999990.00') END vICMSDeson_N28a,
       CASE WHEN X.ST = 1 THEN X.MODALIDADE_ICMS_ST END modBCST_N18,
       CASE WHEN :LAYOUT310 = 0 AND X.ST = 1 AND X.MODALIDADE_ICMS_ST = 4
            THEN TO_CHAR(X.MARGEM_LUCRO, 'FM99990.0000') END pMVAST_N19,
       CASE WHEN X.ST = 1 AND X.VALOR_ICMS_ST IS NOT NULL
            THEN TO_CHAR(X.BASE_CALCULO_ST, 'FM999999999999990.00') END vBCST_N21,
       CASE WHEN X.ST = 1 AND X.VALOR_ICMS_ST IS NOT NULL
            THEN TO_CHAR(X.ALIQUOTA_ICMS_ST - CASE WHEN :LAYOUT310 = 1 THEN 0 ELSE X.PERC_FCPST END, 'FM99990.0000')
       END pICMSST_N22,
       CASE WHEN X.ST = 1
            THEN TO_CHAR(X.VALOR_ICMS_ST - CASE WHEN :LAYOUT310 = 1 THEN 0 ELSE X.VALOR_FCPST END,
                         'FM999999999999990.00') END vICMSST_N23,
       CASE WHEN :LAYOUT310 = 0 AND X.SN = 0 AND X.CST IN ('10', '30', '70', '90') AND X.PERC_FCPST <> 0
            THEN TO_CHAR(NVL(X.BASE_FCPST, X.BASE_CALCULO_ST), 'FM999999999999990.00') END vBCFCPST_N23a,
       CASE WHEN :LAYOUT310 = 0 AND X.SN = 0 AND X.CST IN ('10', '30', '70', '90') AND X.PERC_FCPST <> 0
            THEN TO_CHAR(X.PERC_FCPST, 'FM99990.0000') END pFCPST_N23b,
       CASE WHEN :LAYOUT310 = 0 AND X.SN = 0 AND X.CST IN ('10', '30', '70', '90') AND X.PERC_FCPST <> 0
            THEN TO_CHAR(X.VALOR_FCPST, 'FM999999999999990.00') END vFCPST_N23d,
       CASE WHEN ((X.SN = 0 AND X.CST IN ('30', '70', '90')) OR (X.SN = 1 AND X.TAG = '900'))
             AND X.ALIQUOTA_REDUCAO_ST <> '0.00' THEN X.ALIQUOTA_REDUCAO_ST END pRedBCST_N20,
       CASE WHEN ((X.SN = 0 AND X.CST IN ('20', '51', '70', '90')) OR (X.SN = 1 AND X.TAG = '900'))
             AND X.ALIQUOTA_REDUCAO <> '0.00' THEN X.ALIQUOTA_REDUCAO END pRedBC_N14,
       -- the benefit code of a deferral with a reduced base; the layout takes 8 or 10 characters, so no
       -- code gives no line (not the "0" the layout would refuse)
       CASE WHEN :LAYOUT310 = 0 AND :NT2019001 = 1 AND X.SN = 0 AND X.TAG = '051' AND NVL(X.ICMS_DIFERIDO, 0) > 0
             AND X.ALIQUOTA_REDUCAO <> '0.00' THEN TRIM(X.CODIGO_AJUSTE_APURACAO_DF) END cBenefRBC_N14a,
       CASE WHEN X.SN = 0 AND X.CST IN ('20', '30', '40', '41', '50', '51', '70', '90')
             AND X.VALOR_DESONERACAO_ICMS IS NOT NULL THEN X.MOTIVO_DESONERACAO_ICMS END motDesICMS_N28,
       CASE WHEN :NT2023004 = 1 AND X.SN = 0 AND X.CST IN ('20', '30', '40', '41', '50', '51', '70', '90')
             AND X.VALOR_DESONERACAO_ICMS IS NOT NULL
            THEN CASE WHEN X.MOTIVO_DESONERACAO_ICMS = 7 THEN 1 ELSE 0 END END indDeduzDeson_N28b,
       CASE WHEN X.SN = 1 THEN X.TAG END CSOSN_N12a,
       CASE WHEN X.SN = 1 AND X.TAG IN ('101', '201', '900') AND X.ALIQUOTA_ICMS <> 0
            THEN TO_CHAR(X.ALIQUOTA_ICMS, 'FM99990.0000') END pCredSN_N29,
       CASE WHEN X.SN = 1 AND X.TAG IN ('101', '201', '900') AND X.VALOR_ICMS <> 0
            THEN TO_CHAR(X.VALOR_ICMS, 'FM999999999999990.00') END vCredICMSSN_N30,
       CASE WHEN X.CST_IPI IS NOT NULL THEN LPAD(NVL(X.CODIGO_ENQUADRAMENTO, '999'), 3, '0') END cEnq_O06,
       X.CST_IPI CST_O09,
       CASE WHEN X.CST_IPI IN ('00', '49', '50', '99')
            THEN TO_CHAR(NVL(X.BASE_CALCULO_IPI, 0), 'FM999999999999990.00') END vBC_O10,
       CASE WHEN X.CST_IPI IN ('00', '49', '50', '99') THEN TO_CHAR(NVL(X.ALIQUOTA_IPI, 0), 'FM99990.0000') END pIPI_O13,
       CASE WHEN X.CST_IPI IN ('00', '49', '50', '99')
            THEN TO_CHAR(NVL(X.VALOR_IPI, 0), 'FM999999999999990.00') END vIPI_O14,
       X.CST_PIS CST_Q06,
       CASE WHEN X.CST_PIS IN ('01', '02') OR X.CST_PIS NOT IN ('01', '02', '03', '04', '06', '07', '08', '09')
            THEN TO_CHAR(NVL(X.BASE_CALCULO_PIS, 0), 'FM999999999999990.00') END vBC_Q07,
       CASE WHEN X.CST_PIS IN ('01', '02') OR X.CST_PIS NOT IN ('01', '02', '03', '04', '06', '07', '08', '09')
            THEN TO_CHAR(NVL(X.ALIQUOTA_PIS, 0), 'FM99990.0000') END pPis_Q08,
       CASE WHEN X.CST_PIS IN ('01', '02', '03') OR X.CST_PIS NOT IN ('01', '02', '03', '04', '06', '07', '08', '09')
            THEN TO_CHAR(NVL(X.VALOR_PIS, 0), 'FM999999999999990.00') END vPIS_Q09,
       CASE WHEN X.CST_PIS = '03' THEN X.QUANTIDADE END qBCProd_Q10,
       CASE WHEN X.CST_PIS = '03' THEN TO_CHAR(NVL(X.VALOR_PIS, 0), 'FM99999999990.0000') END vAliqProd_Q11,
       X.CST_COFINS CST_S06,
       CASE WHEN X.CST_COFINS IN ('01', '02') OR X.CST_COFINS NOT IN ('01', '02', '03', '04', '06', '07', '08', '09')
            THEN TO_CHAR(NVL(X.BASE_CALCULO_COFINS, 0), 'FM999999999999990.00') END vBC_S07,
       CASE WHEN X.CST_COFINS IN ('01', '02') OR X.CST_COFINS NOT IN ('01', '02', '03', '04', '06', '07', '08', '09')
            THEN TO_CHAR(NVL(X.ALIQUOTA_COFINS, 0), 'FM99990.0000') END pCOFINS_S08,
       CASE WHEN X.CST_COFINS IN ('01', '02', '03')
              OR X.CST_COFINS NOT IN ('01', '02', '03', '04', '06', '07', '08', '09')
            THEN TO_CHAR(NVL(X.VALOR_COFINS, 0), 'FM999999999999990.00') END vCOFINS_S11,
       CASE WHEN X.CST_COFINS = '03' THEN X.QUANTIDADE END qBCProd_S09,
       CASE WHEN X.CST_COFINS = '03' THEN TO_CHAR(NVL(X.VALOR_COFINS, 0), 'FM99999999990.0000') END vAliqProd_S10,
       CASE WHEN X.VALOR_IMPOSTO_IMPORTACAO IS NOT NULL AND X.VALOR_IMPOSTO_IMPORTACAO <> '0.00'
            THEN NVL(X.BASE_CALCULO_IMPORTACAO, '0.00') END vBC_P02,
       CASE WHEN X.VALOR_IMPOSTO_IMPORTACAO IS NOT NULL AND X.VALOR_IMPOSTO_IMPORTACAO <> '0.00'
            THEN X.DESPESAS_ADUANEIRAS_TX END vDespAdu_P03,
       CASE WHEN X.VALOR_IMPOSTO_IMPORTACAO IS NOT NULL AND X.VALOR_IMPOSTO_IMPORTACAO <> '0.00'
            THEN X.VALOR_IMPOSTO_IMPORTACAO END vII_P04,
       CASE WHEN X.VALOR_IMPOSTO_IMPORTACAO IS NOT NULL AND X.VALOR_IMPOSTO_IMPORTACAO <> '0.00'
            THEN X.IOF END vIOF_P05,
       TO_CHAR(NVL(X.VALOR_TOTAL_IMPOSTOS, 0), 'FM999999999999990.00') vTotTrib_M02,
       CASE WHEN X.COMBUSTIVEL = 1 THEN NVL(X.UF_CONSUMO, X.UF_DEST) END UFCons_LA06,
       CASE WHEN X.COMBUSTIVEL = 1 THEN X.CODIGO_PRODUTO_ANP END cProdANP_LA02,
       CASE WHEN X.COMBUSTIVEL = 1 THEN X.DESCRICAO_PRODUTO_ANP END descANP_LA03,
       CASE WHEN X.COMBUSTIVEL = 1 THEN TO_CHAR(X.INDICE_MISTURA, 'FM99990.0000') END pBio_LA17,
       SUBSTR(TRIM(X.PEDIDO_CLIENTE), 1, 15) xPED_I60,
       LPAD(TO_CHAR(NVL(X.PEDIDO_CLIENTE_ITEM, X.POSICAO)), 6, '0') nItemPed_I61,
       X.NUMERO_RECOPI nRECOPI_LB01,
       CASE WHEN X.PARTILHA = 1 THEN X.BASE_CALCULO_ICMS_UF_DESTINO END vBCUFDest_NA03,
       CASE WHEN X.PARTILHA = 1 AND :LAYOUT310 = 0 AND X.VALOR_COMBATE_POBREZA <> '0.00'
            THEN X.BASE_CALCULO_ICMS_UF_DESTINO END vBCFCPUFDest_NA04,
       CASE WHEN X.PARTILHA = 1 THEN X.PERCENTUAL_COMBATE_POBREZA END pFCPUFDest_NA05,
       CASE WHEN X.PARTILHA = 1 THEN X.ALIQ_ICMS_INTERNA_UF_DESTINO_TX END pICMSUFDest_NA07,
       CASE WHEN X.PARTILHA = 1 THEN X.ALIQUOTA_ICMS_INTER END pICMSInter_NA09,
       CASE WHEN X.PARTILHA = 1 THEN X.PERCENTUAL_ICMS_INTER_PART END pICMSInterPart_NA11,
       CASE WHEN X.PARTILHA = 1 THEN X.VALOR_COMBATE_POBREZA END vFCPUFDest_NA13,
       CASE WHEN X.PARTILHA = 1 THEN X.VALOR_ICMS_INTER_UF_DESTINO END vICMSUFDest_NA15,
       CASE WHEN X.PARTILHA = 1 THEN X.VALOR_ICMS_INTER_UF_REM END vICMSUFRemet_NA17,
       X.ID_ITEM_NOTA_FISCAL id_item_nota
  FROM (SELECT I.*,
               (SELECT COUNT(*) FROM TALVO_NFE.ITEM_NOTA_FISCAL I2
                 WHERE I2.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL
                   AND (NVL(I2.NUMERO_ITEM, 0) < NVL(I.NUMERO_ITEM, 0)
                        OR (NVL(I2.NUMERO_ITEM, 0) = NVL(I.NUMERO_ITEM, 0)
                            AND I2.ID_ITEM_NOTA_FISCAL <= I.ID_ITEM_NOTA_FISCAL))) POSICAO,
               IT.VALOR_DESCONTO DESCONTO_NUM,
               CASE WHEN NVL(E.REGIME_TRIBUTARIO, 3) = 1 THEN 1 ELSE 0 END SN,
               I.TAG_ICMS TAG,
               CASE WHEN NVL(E.REGIME_TRIBUTARIO, 3) = 1 AND I.TAG_ICMS IN ('203', '900') THEN 1
                    WHEN NVL(E.REGIME_TRIBUTARIO, 3) <> 1 AND I.CST_ICMS IN ('10', '30', '70', '90') THEN 1
                    ELSE 0 END ST,
               CASE WHEN I.CODIGO_PRODUTO_ANP IS NOT NULL AND I.CODIGO_PRODUTO_ANP <> '0' THEN 1 ELSE 0 END COMBUSTIVEL,
               NF.ORIGEM ORIGEM_NOTA, NF.UF_DEST,
               CASE WHEN (NF.INSCRICAO_ESTADUAL_DEST IS NULL OR NVL(NF.IDENTIFICACAO_IE_DESTINATARIO, 1) IN (9, 2))
                     AND NVL(NF.IDENTIFICACAO_IE_DESTINATARIO, 1) = 9
                     AND NVL(NF.UF_DEST, ' ') <> 'EX' AND NF.UF_DEST <> E.UF THEN 1 ELSE 0 END EXCLUSAO_INTERESTADUAL,
               I.CST_ICMS CST,
               -- the monophasic tags (origin 0) when the item is taxed so
               CASE WHEN I.TRIBUTACAO_MONOFASICA = 1 AND I.TAG_ICMS IN ('002', '015', '053', '061')
                    THEN I.TAG_ICMS END MONO,
               -- the destination state's share of an interstate sale to a final consumer: never to an
               -- interstate recipient that has a registration (layout 3.10: only the rate decides)
               CASE WHEN I.ALIQ_ICMS_INTERNA_UF_DESTINO <= 0 THEN 0
                    WHEN :LAYOUT310 = 1 THEN 1
                    WHEN NVL(NF.UF_DEST, ' ') <> 'EX' AND NF.UF_DEST <> E.UF
                         AND NVL(NF.IDENTIFICACAO_IE_DESTINATARIO, 1) <> 9 THEN 0
                    ELSE 1 END PARTILHA,
               -- the box rule: a product counted by the boxes shipped is stated per box, with its EAN-14
               CASE WHEN EXISTS (SELECT 1 FROM TALVO_VEN.PRODUTO PR
                                  WHERE PR.CODIGO_PRODUTO = I.CODIGO_PRODUTO AND PR.APURACAO_QUANTIDADE_EXPEDIDA > 0
                                    AND PR.QUANTIDADE_EMBALAGEM > 1)
                         AND EXISTS (SELECT 1 FROM TALVO.PARAMETERS PA WHERE PA.NAME = 'KXTBEEF')
                    THEN 1 ELSE 0 END CAIXA,
               (SELECT MAX(PR.QUANTIDADE_EMBALAGEM) FROM TALVO_VEN.PRODUTO PR
                 WHERE PR.CODIGO_PRODUTO = I.CODIGO_PRODUTO) QUANTIDADE_EMBALAGEM,
               (SELECT MAX(TRIM(PE.CODIGO_EAN)) FROM TALVO_VEN.PRODUTO_EAN PE
                 WHERE PE.CODIGO_PRODUTO = I.CODIGO_PRODUTO AND PE.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
                   AND PE.PADRAO_CODIGO_BARRA = '14') EAN14
          FROM TALVO_NFE.VW_ITEM_NFE2 I
          JOIN TALVO_NFE.ITEM_NOTA_FISCAL IT ON IT.ID_ITEM_NOTA_FISCAL = I.ID_ITEM_NOTA_FISCAL
          JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL
          JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
         WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal) X
 ORDER BY X.POSICAO
)SQL";

// The import declaration of an entry item.
const char* const kSqlTagsNFeItemDI = R"SQL(
SELECT I.NUMERO_DI nDI_I19,
       TO_CHAR(I.DATA_DESEMBARACO, 'YYYY-MM-DD') dDI_I20,
       I.LOCAL_DESEMBARACO xLocDesemb_I21,
       I.UF_DESEMBARACO UFDesemb_I22,
       TO_CHAR(I.DATA_DESEMBARACO, 'YYYY-MM-DD') dDesemb_I23,
       CASE WHEN NVL(I.IMPORT_TIPO_INTERMEDIADOR, 1) <> 1
             AND NOT (:NT2023004 = 1 AND NVL(EX.UF, ' ') = 'EX') THEN EX.UF END ufTerceiro_I23e,
       I.TPVIA_TRANSPORTE tpViaTransp_I23a,
       CASE WHEN I.TPVIA_TRANSPORTE = 1 THEN TO_CHAR(NVL(I.DESPESAS_ADUANEIRAS, 0), 'FM99990.00') END vAFRMM_I23b,
       I.IMPORT_TIPO_INTERMEDIADOR tpIntermedio_I23c,
       CASE WHEN NVL(I.IMPORT_TIPO_INTERMEDIADOR, 1) <> 1
             AND (:NT2023004 = 0 OR NVL(EX.TIPO_ENTIDADE, 'J') = 'J') THEN TALVO.SO_NUMERO(EX.CPF_CNPJ) END cnpj_I23d,
       CASE WHEN :NT2023004 = 1 AND :SERVICO = 0 AND NVL(I.IMPORT_TIPO_INTERMEDIADOR, 1) <> 1
             AND EX.TIPO_ENTIDADE = 'F' THEN TALVO.SO_NUMERO(EX.CPF_CNPJ) END CPF_I23d1,
       I.ID_ENTIDADE_EXPORTADOR cExportador_I24,
       I.ID_ITEM_NOTA_FISCAL id_item_nota
  FROM TALVO_NFE.ITEM_NOTA_FISCAL I
  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL
  LEFT JOIN TALVO_VEN.ENTIDADE EX ON EX.ID_ENTIDADE = I.ID_ENTIDADE_EXPORTADOR
 WHERE I.ID_ITEM_NOTA_FISCAL = :id_item_nota AND NVL(NF.TIPO_DOCUMENTO, 1) = 0 AND I.NUMERO_DI IS NOT NULL
)SQL";

// nSeqAdic_I27 is worked out in the query: it counts the item's additions whose key is not above
// this row's, so keys 40, 45 and 52 give 1, 2 and 3. The ORDER BY uses the same key, which keeps
// the parts in the order of that number; change one and the other has to follow. A zero or null
// discount leaves vDescDI_I29 null. nDraw_I29a comes from the item and not from the addition, so
// all additions of one item repeat the same value.
const char* const kSqlAdicoes = R"SQL(
SELECT A.NUMERO_ADICAO nAdicao_I26,
       (SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA_ADICAO A2
         WHERE A2.ID_ITEM_NOTA_FISCAL = A.ID_ITEM_NOTA_FISCAL
           AND A2.ID_ITEM_ENTRADA_ADICAO <= A.ID_ITEM_ENTRADA_ADICAO) nSeqAdic_I27,
       A.CODIGO_FABRICANTE cFabricante_I28,
       CASE WHEN NVL(A.DESCONTO, 0) <> 0 THEN TO_CHAR(A.DESCONTO, 'FM999999999999990.00') END vDescDI_I29,
       I.NUMERO_ACDRAW nDraw_I29a,
       0 CHAVE
  FROM TALVO_MAT.ITEM_ENTRADA_ADICAO A
  JOIN TALVO_NFE.ITEM_NOTA_FISCAL I ON I.ID_ITEM_NOTA_FISCAL = A.ID_ITEM_NOTA_FISCAL
 WHERE A.ID_ITEM_NOTA_FISCAL = :id_item_nota
 ORDER BY A.ID_ITEM_ENTRADA_ADICAO
)SQL";

// The test VALOR_CREDITO_PRESUMIDO > 0 also drops a null amount, because a comparison with null is
// not true, so an item without presumed credit gives no row at all. A null rate beside a positive
// amount is written as 0.0000 instead of being left out. With a rate of 12.5 and an amount of 30
// the row holds 12.5000 and 30.00.
const char* const kSqlCreditoPresumido = R"SQL(
SELECT I.COD_AJUSTE_PRESUMIDO_APURACAO cCredPresumido_I05h,
       TO_CHAR(NVL(I.ALIQUOTA_CREDITO_PRESUMIDO, 0), 'FM990.0000') pCredPresumido_I05i,
       TO_CHAR(I.VALOR_CREDITO_PRESUMIDO, 'FM9999999999990.00') vCredPresumido_I05j,
       I.ID_ITEM_NOTA_FISCAL
  FROM TALVO_NFE.ITEM_NOTA_FISCAL I
 WHERE I.ID_ITEM_NOTA_FISCAL = :id_item_nota AND I.VALOR_CREDITO_PRESUMIDO > 0
)SQL";

// The container product of the item's product in the order of the note.
const char* const kSqlItemExportacao = R"SQL(
SELECT CP.DRAWBACK nDraw_I51, CP.NUMERO_RE nRE_I53, I.ID_ITEM_NOTA_FISCAL
  FROM TALVO_NFE.ITEM_NOTA_FISCAL I
  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  JOIN TALVO_VEN.CONTAINER C ON C.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  JOIN TALVO_VEN.CONTAINER_PRODUTO CP ON CP.ID_CONTAINER = C.ID_CONTAINER
  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = CP.SEQUENCIAL_PRODUTO
 WHERE I.ID_ITEM_NOTA_FISCAL = :id_item_nota AND PR.CODIGO_PRODUTO = I.CODIGO_PRODUTO
 ORDER BY CP.ID_CONTAINER_PRODUTO
)SQL";

// The item's drawback act: its service-note item's, else its billed order item's.
const char* const kSqlDrawback = R"SQL(
SELECT D.NUMERO_DRAWNBACK
  FROM (SELECT 1 ORDEM, S.NUMERO_DRAWNBACK
          FROM TALVO_NFE.ITEM_NOTA_FISCAL I
          JOIN TALVO_MAT.ITEM_NOTA_SERVICO S ON S.SEQUENCIAL_ITEM_NOTA_SERVICO = I.SEQUENCIAL_ITEM_NOTA_SERVICO
         WHERE I.ID_ITEM_NOTA_FISCAL = :id_item_nota AND S.NUMERO_DRAWNBACK IS NOT NULL
        UNION ALL
        SELECT 2 ORDEM, IP.NUMERO_DRAWNBACK
          FROM TALVO_NFE.ITEM_NOTA_FISCAL I
          JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO SP ON SP.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO
          JOIN TALVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = SP.SEQUENCIAL_ITEM_PEDIDO
         WHERE I.ID_ITEM_NOTA_FISCAL = :id_item_nota AND IP.NUMERO_DRAWNBACK IS NOT NULL) D
 ORDER BY D.ORDEM
)SQL";

// The notes the exported goods of an export note came in or went out by, with the quantity:
// the export lines of a stand-alone note's item (origin "A") or of a billed order's item
// (origin "F") name the entry notes (indirect export) or the outgoing notes (batch export);
// the order's indirect-export containers name their entry notes, the item's quantity shared
// evenly, truncated to four decimals, the first row taking what the truncation left over.
#define TALVO_NOTA_EXPORTACAO                                                                      \
  "  FROM TALVO_NFE.ITEM_NOTA_FISCAL I\n"                                                          \
  "  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL\n"                      \
  "  JOIN TALVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"                        \
  "  JOIN TALVO_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = NF.CATEGORIA\n"
// Shared filter of the first two branches of the export query. It opens the WHERE, so it must come
// after the branch's last join, and what a branch adds must begin with AND. It relies on the
// aliases I, NF, P and CAT from the joins above. A null document type counts as 1 and a null XML
// version as 4, so only a version that starts with 2 is shut out. The third branch writes its own
// sub-operation and version tests, so a change to those has to be made in both places.
#define TALVO_NOTA_EXPORTACAO_CONDICAO                                                             \
  " WHERE I.ID_ITEM_NOTA_FISCAL = :id_item_nota AND NVL(NF.TIPO_DOCUMENTO, 1) = 1\n"               \
  "   AND CAT.SUB_OPERACAO = 'EXP' AND SUBSTR(NVL(P.VERSAO_XML, '4'), 1, 1) <> '2'\n"
// Correlated subquery that reads alias E, so it fits only a branch that joins its export lines
// under that name. MAX reduces the matches to one value: a scalar subquery that returned two rows
// would make the whole statement fail. With no matching note it gives null.
#define TALVO_CHAVE_SAIDA                                                                          \
  "(SELECT MAX(NS2.CHAVE_ACESSO) FROM TALVO_NFE.NOTA_FISCAL NS2"                                   \
  " WHERE NS2.SEQUENCIAL_NOTA_SAIDA = E.SEQUENCIAL_NOTA_SAIDA)"
// UNION ALL keeps equal rows, and CASO sorts the sources before CHAVE_LINHA, since keys from
// different tables have no common order. VENDA_EXPORTACAO_LOTE = 1 selects the outgoing note's key
// even if the indirect flag is set as well. In the container branch a quantity of 10 over three
// rows gives TRUNC(10 / 3, 4) = 3.3333 each, 9.9999 together; the row with the lowest key adds
// 0.0001, giving 3.3334, 3.3333 and 3.3333. The window functions run after the WHERE, so rows of
// other products do not enter the count.
const char* const kSqlDetExportIndireta =
    "SELECT Y.NRE_I53, Y.CHNFE_I54, Y.QEXPORT_I55, Y.CHAVE_LINHA\n"
    "  FROM (\n"
    // a stand-alone note's export lines
    "SELECT SUBSTR(E.NUMERO_RE, 1, 12) NRE_I53,\n"
    "       CASE WHEN CAT.VENDA_EXPORTACAO_LOTE = 1 THEN " TALVO_CHAVE_SAIDA " ELSE NE.CHAVE_ACESSO_NFE END CHNFE_I54,\n"
    "       TO_CHAR(E.QUANTIDADE_EXPORTADA, 'FM99999999990.0000') QEXPORT_I55, 1 CASO,\n"
    "       E.ID_ITEM_NOTA_EXPORTACAO CHAVE_LINHA\n" TALVO_NOTA_EXPORTACAO
    "  JOIN TALVO_MAT.ITEM_NOTA_EXPORTACAO E ON E.SEQUENCIAL_ITEM_NOTA_SERVICO = I.SEQUENCIAL_ITEM_NOTA_SERVICO\n"
    "  LEFT JOIN TALVO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA\n"
    TALVO_NOTA_EXPORTACAO_CONDICAO
    "   AND NF.ORIGEM = 'A' AND (CAT.VENDA_EXPORTACAO_INDIRETA = 1 OR CAT.VENDA_EXPORTACAO_LOTE = 1)\n"
    "UNION ALL\n"
    // a billed order's export lines
    "SELECT SUBSTR(E.NUMERO_RE, 1, 12) NRE_I53,\n"
    "       CASE WHEN CAT.VENDA_EXPORTACAO_LOTE = 1 THEN " TALVO_CHAVE_SAIDA " ELSE NE.CHAVE_ACESSO_NFE END CHNFE_I54,\n"
    "       TO_CHAR(E.QUANTIDADE_EXPORTADA, 'FM99999999990.0000') QEXPORT_I55, 2 CASO,\n"
    "       E.ID_ITEM_PEDIDO_EXPORTACAO CHAVE_LINHA\n" TALVO_NOTA_EXPORTACAO
    "  JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO SP ON SP.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO\n"
    "  JOIN TALVO_VEN.ITEM_PEDIDO_EXPORTACAO E ON E.SEQUENCIAL_ITEM_PEDIDO = SP.SEQUENCIAL_ITEM_PEDIDO\n"
    "  LEFT JOIN TALVO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA\n"
    TALVO_NOTA_EXPORTACAO_CONDICAO
    "   AND NF.ORIGEM = 'F' AND (CAT.VENDA_EXPORTACAO_INDIRETA = 1 OR CAT.VENDA_EXPORTACAO_LOTE = 1)\n"
    "UNION ALL\n"
    // the order's indirect-export containers
    "SELECT LPAD(SUBSTR(NVL(X.NUMERO_RE, '0'), 1, 12), 12, '0') NRE_I53,\n"
    "       X.CHAVE_ACESSO_NFE CHNFE_I54,\n"
    "       TO_CHAR(TRUNC(X.QUANTIDADE / X.LINHAS, 4)\n"
    "               + CASE WHEN X.ID_CONTAINER_EXPORT_INDIRETA = X.PRIMEIRA\n"
    "                      THEN X.QUANTIDADE - TRUNC(X.QUANTIDADE / X.LINHAS, 4) * X.LINHAS ELSE 0 END,\n"
    "               'FM99999999990.0000') QEXPORT_I55,\n"
    "       3 CASO, X.ID_CONTAINER_EXPORT_INDIRETA CHAVE_LINHA\n"
    "  FROM (SELECT CE.ID_CONTAINER_EXPORT_INDIRETA, CE.NUMERO_RE, NE.CHAVE_ACESSO_NFE, I.QUANTIDADE,\n"
    "               COUNT(*) OVER () LINHAS, MIN(CE.ID_CONTAINER_EXPORT_INDIRETA) OVER () PRIMEIRA\n"
    "          FROM TALVO_NFE.ITEM_NOTA_FISCAL I\n"
    "          JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL\n"
    "          JOIN TALVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"
    "          JOIN TALVO_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = NF.CATEGORIA\n"
    "          JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA\n"
    "          JOIN TALVO_VEN.CONTAINER C ON C.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO AND C.EXPORTACAO_INDIRETA = 1\n"
    "          JOIN TALVO_VEN.CONTAINER_EXPORT_INDIRETA CE ON CE.ID_CONTAINER = C.ID_CONTAINER\n"
    "          JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = CE.SEQUENCIAL_PRODUTO\n"
    "          LEFT JOIN TALVO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = CE.SEQUENCIAL_NOTA_ENTRADA\n"
    "         WHERE I.ID_ITEM_NOTA_FISCAL = :id_item_nota AND PR.CODIGO_PRODUTO = I.CODIGO_PRODUTO\n"
    "           AND CAT.SUB_OPERACAO = 'EXP' AND CAT.VENDA_EXPORTACAO_INDIRETA = 1\n"
    "           AND SUBSTR(NVL(P.VERSAO_XML, '4'), 1, 1) <> '2') X\n"
    ") Y\n"
    " ORDER BY Y.CASO, Y.CHAVE_LINHA";
#undef TALVO_NOTA_EXPORTACAO
#undef TALVO_NOTA_EXPORTACAO_CONDICAO
#undef TALVO_CHAVE_SAIDA

// One row for each origin recorded for the item's product: shares of 60 and 40 give two rows with
// 60.0000 and 40.0000. The joins are inner, so a product without origins gives no row and the item
// gets no such part. With SERVICO = 1 only notes of document type 1 pass, a null type counting as
// 1; with SERVICO = 0 the type does not matter. A null export indicator is written as 0.
const char* const kSqlOrigemCombustivel = R"SQL(
SELECT NVL(O.INDICADOR_EXPORTACAO, 0) INDIMPORT_LA19,
       TALVO.CODIGO_UF_IBGE(O.UF_ORIGEM_PRODUTOR) CUFORIG_LA20,
       TO_CHAR(O.PERCENTUAL_ORIGEM_UF, 'FM9990.0000') PORIG_LA21,
       I.ID_ITEM_NOTA_FISCAL
  FROM TALVO_NFE.ITEM_NOTA_FISCAL I
  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL
  JOIN TALVO_VEN.PRODUTO PR ON PR.CODIGO_PRODUTO = I.CODIGO_PRODUTO
  JOIN TALVO_VEN.PRODUTO_ORIGEM_COMBUSTIVEL O ON O.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO
 WHERE I.ID_ITEM_NOTA_FISCAL = :id_item_nota AND (:SERVICO = 0 OR NVL(NF.TIPO_DOCUMENTO, 1) = 1)
 ORDER BY O.ID_PRODUTO_ORIGEM_COMBUSTIVEL
)SQL";

// Despite its name this does not open the query: it sets the text and binds the item, and the
// caller calls Open. That gap is needed, because some statements have more parameters, such as
// NT2023004 and SERVICO, which must be bound before Open. Each statement passed here has to name
// its item parameter id_item_nota. The drawback statement uses that name twice and relies on this
// single call for both places.
void AbreComItem(db::Query& q, const char* sql, int id_item) {
  // The text goes in first because the parameter bound next exists only in that text.
  q.SQL().SetText(sql);
  q.ParamByName("id_item_nota").SetAsInteger(id_item);
}

// Kept in one place so that the item query and the import declaration query ask about technical
// note 2023.004 with the same arguments. The answer depends on the document model, the company and
// the environment passed in. Callers hand over AmbienteItens(ctx) and not ctx.ambiente, which
// matters for the service screen, where the two may differ.
bool Vigente2023004(const ContextoTx2NFe& ctx, const std::string& ambiente) {
  return NotaTecnicaAplicavel(DataVigenciaNotaTecnica("2023.004", ctx.modelo, ambiente, 1.11, ctx.empresa));
}

// The service screen's items always take the production environment.
std::string AmbienteItens(const ContextoTx2NFe& ctx) { return ctx.servico ? "P" : ctx.ambiente; }

}  // namespace

// One "ADI" part per addition of the item's import declaration.
void MontaAdicoesImportacao(std::vector<std::string>& lista, int id_item) {
  // Has its own query object because the caller's import declaration query is still open at this
  // point. Reusing that one would replace its text and its current row.
  db::Query adicoes(&DataModule_Library->Database1);
  AbreComItem(adicoes, kSqlAdicoes, id_item);
  adicoes.Open();
  // The guard needs a name: an unnamed temporary would be destroyed at the end of this statement,
  // before the rows are read. Declared after the query, it is also destroyed before it, so the
  // reference it was given is still valid then, on an early return or an exception too.
  FechaConsultaTx2 fechaAdicoes(adicoes);
  EscrevePartesTx2(lista, adicoes, "ADI");
}

// Writes the DI part of one item, with the additions nested inside it. The query decides whether
// there is anything to write: the note must have document type 0 and the item a declaration
// number. A null document type counts as 1, so such a note gets no part. The item loop can
// therefore call this for every item without testing the kind of note first.
void MontaImportacaoItem(std::vector<std::string>& lista, int id_item, const ContextoTx2NFe& ctx) {
  db::Query q(&DataModule_Library->Database1);
  AbreComItem(q, kSqlTagsNFeItemDI, id_item);
  // The flag moves the exporter's number between two tags. At 0, cnpj_I23d takes it whatever the
  // entity type; at 1, an entity of type F goes to CPF_I23d1 and cnpj_I23d keeps type J or a null
  // type. At 1 the state EX is also left out of ufTerceiro_I23e. All this applies only when the
  // intermediary type is neither null nor 1. For the service screen the flag is 0, and the short
  // circuit skips the date lookup.
  q.ParamByName("NT2023004").SetAsInteger(!ctx.servico && Vigente2023004(ctx, AmbienteItens(ctx)) ? 1 : 0);
  q.ParamByName("SERVICO").SetAsInteger(ctx.servico ? 1 : 0);
  q.Open();
  FechaConsultaTx2 fecha(q);
  // Leaving before the first push keeps an empty DI part out of the text, since the opening and
  // closing lines are written by hand here.
  if (q.Eof()) return;
  lista.push_back("INCLUIRPARTE=DI");
  EscreveCamposTx2(lista, q);
  // The additions must go in before SALVARPARTE=DI. Written after it, the ADI parts would stand
  // outside the declaration they belong to. An item with a declaration but no additions still gets
  // its DI part.
  MontaAdicoesImportacao(lista, id_item);
  lista.push_back("SALVARPARTE=DI");
}

void MontaCreditoPresumidoItem(std::vector<std::string>& lista, int id_item, const ContextoTx2NFe& ctx) {
  // Both flags are already in the context, so these cases end before the technical note lookup and
  // before a query is created.
  if (ctx.servico || ctx.layout310) return;
  // The NT2019001 flag of the item query is set from the same call with the same arguments. A
  // change to the note or its version here has to be made there too, or the I05G part and the
  // cBenefRBC_N14a line would begin to apply under different conditions.
  if (!NotaTecnicaAplicavel(DataVigenciaNotaTecnica("2019.001", ctx.modelo, AmbienteItens(ctx), 1.62, ctx.empresa)))
    return;
  db::Query q(&DataModule_Library->Database1);
  AbreComItem(q, kSqlCreditoPresumido, id_item);
  q.Open();
  FechaConsultaTx2 fecha(q);
  // No row means no positive presumed credit. The return comes before the part is opened, so such
  // an item adds nothing to the list.
  if (q.Eof()) return;
  // The part is written once, from the current row, without a loop: the query selects by the
  // item's own key and joins nothing that could multiply the row.
  lista.push_back("INCLUIRPARTE=I05G");
  EscreveCamposTx2(lista, q);
  lista.push_back("SALVARPARTE=I05G");
}

// Combines two independent lookups, the item's drawback act and its export rows. With export rows,
// each gets a detExport part holding an ExportInd part, and the act, if there is one, is repeated
// in each. With an act but no rows, a single detExport part carries the act alone. With neither,
// nothing is written. The act is read first because its line comes before the nested ExportInd
// part.
void MontaExportacaoItem(std::vector<std::string>& lista, int id_item) {
  // These two outlive the block below: the act is copied out of the row because the query that
  // supplied it is gone when the parts are written.
  std::string drawback;
  bool temDrawback = false;
  {
    // The inner block ends this query before the export query starts. Both are named q, and the
    // block also keeps the two names apart.
    db::Query q(&DataModule_Library->Database1);
    AbreComItem(q, kSqlDrawback, id_item);
    q.Open();
    FechaConsultaTx2 fecha(q);
    // Only the first row is looked at. The statement sorts the service-note act ahead of the
    // order's, so when an item has both, the service note's is used. Eof has to be tested first,
    // because without a row there is no field to read. A null or empty act counts as none, which
    // avoids an nDraw_I51 line with nothing after the equals sign.
    if (!q.Eof() && !q.Fields(0).IsNull() && !q.Fields(0).AsString().empty()) {
      temDrawback = true;
      drawback = q.Fields(0).AsString();  // as stored, not trimmed
    }
  }
  db::Query q(&DataModule_Library->Database1);
  AbreComItem(q, kSqlDetExportIndireta, id_item);
  q.Open();
  FechaConsultaTx2 fecha(q);
  // An item without export rows can still owe its act to the text, so an empty result is not yet
  // the end. This branch has to return by itself, because the loop below would write nothing for
  // it.
  if (q.Eof()) {
    if (temDrawback) {
      lista.push_back("INCLUIRPARTE=detExport");
      lista.push_back("nDraw_I51=" + drawback);
      lista.push_back("SALVARPARTE=detExport");
    }
    return;
  }
  // For an act 123 and two export rows the list receives, twice over: the detExport opening,
  // nDraw_I51=123, the ExportInd opening, the row's fields, and then the two closings in reverse
  // order. The inner part must close before the outer one.
  for (q.First(); !q.Eof(); q.Next()) {
    lista.push_back("INCLUIRPARTE=detExport");
    // Written inside the loop because each detExport part stands on its own; an act written once
    // before the loop would belong to no part.
    if (temDrawback) lista.push_back("nDraw_I51=" + drawback);
    lista.push_back("INCLUIRPARTE=ExportInd");
    EscreveCamposTx2(lista, q);
    lista.push_back("SALVARPARTE=ExportInd");
    lista.push_back("SALVARPARTE=detExport");
  }
}

// Adds the item's fuel origins. No flag from the item query is consulted: what counts is whether
// the product has origin rows, so for other products the call simply leaves the list as it was.
void MontaOrigemCombustivelItem(std::vector<std::string>& lista, int id_item, const ContextoTx2NFe& ctx) {
  db::Query q(&DataModule_Library->Database1);
  AbreComItem(q, kSqlOrigemCombustivel, id_item);
  // This statement has a second parameter besides the item, so it is bound between AbreComItem and
  // Open. At 1 it limits the origins to notes of document type 1.
  q.ParamByName("SERVICO").SetAsInteger(ctx.servico ? 1 : 0);
  q.Open();
  FechaConsultaTx2 fecha(q);
  EscrevePartesTx2(lista, q, "LA18");
}

// Writes the note's items one after another. Each item opens with kTx2IncluirItem and its own
// fields, followed by the import declaration, the presumed credit, the container product lines,
// the export detail and the fuel origins, and ends with kTx2SalvarItem. The outer query stays open
// during all this, so each block works with a query object of its own; using q for one of them
// would lose the current item. A note without items leaves the list unchanged.
void MontaItensNFe(std::vector<std::string>& lista, const ContextoTx2NFe& ctx) {
  db::Query q(&DataModule_Library->Database1);
  // A null column gives no line, so the CASE expressions choose which tags an item gets as well as
  // their values. Under the box rule, outside layout 3.10, 120 units at 2.50 in boxes of 12 become
  // uCom_I09 = CX, qCom_I10 = 10.0000 and vUnCom_I10a = 30.0000000000. The total in vProd_I11 does
  // not depend on that rule. A return of type V sets the quantity to 0 before the box rule is
  // considered.
  q.SQL().SetText(kSqlTagsNFeItem);
  q.ParamByName("id_nota_fiscal").SetAsInteger(ctx.id_nota);
  // Decides, among other things, whether the FCP stays inside the ICMS. Take CST 00, rate 20 with
  // FCP 2, ICMS 200 with FCP 20. At 1 the item shows pICMS_N16 = 20.0000 and vICMS_N17 = 200.00.
  // At 0 it shows 18.0000 and 180.00, and the FCP goes to its own tags as 2.0000 and 20.00. Those
  // tags also need EXCLUSAO_INTERESTADUAL = 0, but the subtraction does not look at it. The ST
  // rate and value are reduced by PERC_FCPST and VALOR_FCPST in the same way.
  q.ParamByName("LAYOUT310").SetAsInteger(ctx.layout310 ? 1 : 0);
  // The layout test belongs here because indDeduzDeson_N28b checks only this flag and not
  // LAYOUT310 in the SQL; without it the tag could appear in a layout 3.10 text. When the flag is
  // 1 and the item has an exempted value under a listed CST, reason 7 gives 1 and any other
  // reason, or none, gives 0. Unlike the import declaration, service notes are not excluded: they
  // are judged by the production environment.
  q.ParamByName("NT2023004").SetAsInteger(!ctx.layout310 && Vigente2023004(ctx, AmbienteItens(ctx)) ? 1 : 0);
  // Controls cBenefRBC_N14a, which also requires tag 051, a deferral above zero and a reduced
  // base. No layout test is needed on this side, because the SQL expression already asks for
  // LAYOUT310 = 0 next to the flag.
  q.ParamByName("NT2019001").SetAsInteger(
      NotaTecnicaAplicavel(DataVigenciaNotaTecnica("2019.001", ctx.modelo, AmbienteItens(ctx), 1.62, ctx.empresa)) ? 1
                                                                                                                 : 0);
  // Switches on the two bar code tags, cBarra_I03a and cBarraTrib_I71, which both take the trimmed
  // CODIGO_BARRAS. Here too the SQL tests the layout itself. All parameters must be bound before
  // the Open that follows.
  q.ParamByName("NT2020005").SetAsInteger(
      NotaTecnicaAplicavel(DataVigenciaNotaTecnica("2020.005", ctx.modelo, AmbienteItens(ctx), 1.00, ctx.empresa)) ? 1
                                                                                                                 : 0);
  q.Open();
  FechaConsultaTx2 fecha(q);
  // Rows come in the order of POSICAO, which the query counts anew from item number and then key,
  // a null number counting as 0. Items with numbers 2, 2 and 5 and keys 11, 10 and 12 get the
  // positions 2, 1 and 3. The numbering written to nItem_H02 therefore has no gaps or repeats,
  // even when the stored numbers do.
  for (q.First(); !q.Eof(); q.Next()) {
    // The last column of the item query is not a layout tag but the key that links the blocks
    // below to this item. Removing or renaming it in the SQL would leave them without their
    // parameter. It is the item's key and not its position in the note.
    const int idItem = static_cast<int>(q.FieldByName("ID_ITEM_NOTA").AsInteger());
    lista.push_back(kTx2IncluirItem);
    // Writes the item's own fields while q stands on its row, ahead of the nested parts, so those
    // follow the item's plain lines.
    EscreveCamposTx2(lista, q);
    // The blocks from here on append to the same list, so the order of the calls is the order of
    // the text. Each one looks up its own rows and adds nothing when there are none, which is why
    // no condition on the kind of note or product is needed here.
    MontaImportacaoItem(lista, idItem, ctx);
    MontaCreditoPresumidoItem(lista, idItem, ctx);
    {
      // The inner block ends this query before the export detail opens its own queries. An item
      // may match several container products when its order has more than one container; the
      // statement sorts them by ID_CONTAINER_PRODUTO, and that key settles which row comes first.
      db::Query exportacao(&DataModule_Library->Database1);
      AbreComItem(exportacao, kSqlItemExportacao, idItem);
      exportacao.Open();
      FechaConsultaTx2 fechaExportacao(exportacao);
      // These nDraw_I51 and nRE_I53 values go directly among the item's lines, with no
      // INCLUIRPARTE around them. The detExport parts of the next call are separate from them and
      // take their act from another source.
      EscrevePrimeiraLinhaTx2(lista, exportacao);
    }
    MontaExportacaoItem(lista, idItem);
    MontaOrigemCombustivelItem(lista, idItem, ctx);
    // Must remain the last line for the item: whatever is pushed after it would fall outside the
    // item, between this one and the next.
    lista.push_back(kTx2SalvarItem);
  }
}
