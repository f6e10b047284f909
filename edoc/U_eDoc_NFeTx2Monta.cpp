/*
 * Assembles the Tx2 text of one NF-e as a list of strings, read from an Oracle database, and
 * leaves it in nfe.NFe for GravaTx2NFe. The SQL constants do much of the work: their column
 * aliases join a tag name with its layout id, as in nNF_B08, and the Escreve helpers receive the
 * open query together with the shared list. MontaTx2NFe first reads the company, layout version,
 * model and item tax situations, because these supply the parameters of the header query. It then
 * adds the header, references, billing, export data, observations, items, payments and e-mail
 * addresses, so the order of the calls is the order of the text. The checks on entry category and
 * series run before nfe.NFe is replaced, so an exception from them leaves the earlier list in
 * place.
 */
#include "edoc/U_eDoc_NFeTx2Monta.h"

#include <QString>
#include <stdexcept>

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_NFeTx2.h"
#include "edoc/U_eDoc_NFeTx2Partes.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Query.h"

namespace {

// Strips white space at both ends and keeps it inside the text: " 4.00 " becomes "4.00" and a text
// of blanks becomes empty. That lets callers treat blank and empty database values alike with a
// single empty() test.
std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// The header of the note (layout 4.00, or 3.10 with :LAYOUT310 = 1). X holds
// the note's values with the two derived ones, final consumer and destination.
const char* const kSqlTagsNFe = R"SQL(
SELECT X.VERSAO_XML versao_A02,
       'NFe' || X.CHAVE_ACESSO ID_A03,
       TALVO.CODIGO_UF_IBGE(X.UF_EMIT) cUF_B02,
       NVL(SUBSTR(X.CHAVE_ACESSO, 36, 8), TO_CHAR(X.ID_NOTA_FISCAL)) cNF_B03,
       X.NATUREZA_OPERACAO natOp_B04,
       CASE WHEN :LAYOUT310 = 1 THEN DECODE(X.FORMA_PGTO_SEFAZ, '01', '0', '1') END indPag_B05,
       NVL(X.MODELO_DOCUMENTO, '55') mod_B06,
       X.SERIE_DOCUMENTO serie_B07,
       X.NUMERO_DOCUMENTO nNF_B08,
       TO_CHAR(X.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(X.DATA_EMISSAO, 'HH24:MI:SS') || X.FUSO dhEmi_B09,
       CASE WHEN X.DATA_SAIDA_ENTRADA IS NOT NULL THEN
         TO_CHAR(X.DATA_SAIDA_ENTRADA, 'YYYY-MM-DD') || 'T' || TO_CHAR(X.DATA_SAIDA_ENTRADA, 'HH24:MI:SS') || X.FUSO
       END dhSaiEnt_B10,
       X.TIPO_DOCUMENTO tpNF_B11,
       X.MUNICIPIO_EMIT cMunFG_B12,
       1 tpImp_B21,
       X.FORMA_EMISSAO tpEmis_B22,
       SUBSTR(X.CHAVE_ACESSO, 44, 1) cDV_B23,
       X.AMBIENTE_NFE tpAmb_B24,
       X.FINALIDADE finNFe_B25,
       X.CONSUMIDOR_FINAL indFinal_B25a,
       CASE WHEN X.FINALIDADE IN (2, 3) THEN 0 ELSE 9 END indPres_B25b,
       CASE WHEN :NT2020006 = 1 AND X.FINALIDADE NOT IN (2, 3) THEN
         CASE WHEN X.TIPO_DOCUMENTO = 1 THEN NVL(X.UTILIZA_INTERMEDIADOR, 0) ELSE 0 END
       END indIntermed_B25c,
       0 procEmi_B26,
       X.VERSAO_PROCEDIMENTO verProc_B27,
       CASE WHEN X.DATA_CONTINGENCIA IS NOT NULL THEN
         TO_CHAR(X.DATA_CONTINGENCIA, 'YYYY-MM-DD') || 'T' || TO_CHAR(X.DATA_CONTINGENCIA, 'HH24:MI:SS') || X.FUSO
       END dhCont_B28,
       X.JUSTIFICATIVA_CONTINGENCIA xJust_B29,
       CASE WHEN X.TIPO_PESSOA <> 'F' THEN X.CNPJ_EMIT END CNPJ_C02,
       CASE WHEN X.TIPO_PESSOA = 'F' THEN X.CNPJ_EMIT END CPF_C02a,
       X.RAZAO_SOCIAL xNome_C03,
       X.NOME_FANTASIA xFant_C04,
       X.ENDERECO_EMIT xLgr_C06,
       X.NUMERO_EMIT nro_C07,
       X.BAIRRO_EMIT xBairro_C09,
       X.MUNICIPIO_EMIT cMun_C10,
       X.CIDADE_EMIT xMun_C11,
       X.UF_EMIT UF_C12,
       TALVO.SO_NUMERO(X.CEP_EMIT) CEP_C13,
       1058 cPais_C14,
       'BRASIL' xPais_C15,
       TALVO.SO_NUMERO(X.FONE_EMIT) fone_C16,
       TALVO.SO_NUMERO(X.IE_EMIT) IE_C17,
       X.REGIME CRT_C21,
       CASE WHEN X.DOC_DEST IS NULL OR X.UF_DEST = 'EX' THEN ' '
            WHEN LENGTH(X.DOC_DEST) = 14 THEN X.DOC_DEST END CNPJ_E02,
       CASE WHEN LENGTH(X.DOC_DEST) < 14 AND X.UF_DEST <> 'EX' THEN X.DOC_DEST END CPF_E03,
       CASE WHEN X.UF_DEST = 'EX' THEN X.DOC_DEST END idEstrangeiro_E03a,
       CASE WHEN X.AMBIENTE_NFE = 2 THEN 'NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'
            ELSE X.NOME_DEST END xNome_E04,
       X.INDICADOR_IE indIEDest_E16a,
       X.LOGRADOURO_DEST xLgr_E06,
       X.NUMERO_DEST nro_E07,
       X.BAIRRO_DEST xBairro_E09,
       X.CODIGO_MUNICIPIO_DEST cMun_E10,
       X.MUNICIPIO_DEST xMun_E11,
       X.UF_DEST UF_E12,
       TALVO.SO_NUMERO(X.CEP_DEST) CEP_E13,
       X.CODIGO_PAIS_DEST cPais_E14,
       X.PAIS_DEST xPais_E15,
       TALVO.SO_NUMERO(X.TELEFONE_DEST) fone_E16,
       CASE WHEN X.INDICADOR_IE NOT IN (9, 2) THEN TALVO.SO_NUMERO(X.INSCRICAO_ESTADUAL_DEST) END IE_E17,
       SUBSTR(TRIM(X.EMAIL_DEST), 1, 60) email_E19,
       CASE WHEN X.BASE_CALCULO_ICMS IS NULL OR (X.REGIME = 1 AND :existeCST900 = 0) OR :existeCSTMonofasica = 1
            THEN '0' ELSE TO_CHAR(X.BASE_CALCULO_ICMS, 'FM999999999999990.00') END vBC_W03,
       CASE WHEN X.VALOR_ICMS IS NULL OR (X.REGIME = 1 AND :existeCST900 = 0) OR :existeCSTMonofasica = 1 THEN '0'
            WHEN :LAYOUT310 = 1 THEN TO_CHAR(X.VALOR_ICMS, 'FM999999999999990.00')
            ELSE TO_CHAR(X.VALOR_ICMS - X.VALOR_FCP, 'FM999999999999990.00') END vICMS_W04,
       TO_CHAR(X.VALOR_DESONERACAO, 'FM999999999999990.00') vICMSDeson_W04a,
       CASE WHEN :LAYOUT310 = 0 THEN
         CASE WHEN X.CONSUMIDOR_FINAL = 1 AND X.INDICADOR_IE = 9 AND X.DESTINO = 2 THEN '0'
              ELSE TO_CHAR(X.VALOR_FCP, 'FM999999999999990.00') END
       END vFCP_W04h,
       CASE WHEN X.BASE_CALCULO_ICMS_ST IS NULL THEN '0'
            ELSE TO_CHAR(X.BASE_CALCULO_ICMS_ST, 'FM999999999999990.00') END vBCST_W05,
       CASE WHEN X.VALOR_ICMS_ST IS NULL THEN '0'
            ELSE TO_CHAR(X.VALOR_ICMS_ST, 'FM999999999999990.00') END vST_W06,
       CASE WHEN :LAYOUT310 = 0 THEN '0.00' END vFCPST_W06a,
       CASE WHEN :LAYOUT310 = 0 THEN '0.00' END vFCPSTRet_W06b,
       TO_CHAR(NVL(X.TOTAL_PRODUTOS, 0), 'FM999999999999990.00') vProd_W07,
       TO_CHAR(NVL(X.VALOR_FRETE, 0), 'FM999999999999990.00') vFrete_W08,
       TO_CHAR(NVL(X.VALOR_SEGURO, 0), 'FM999999999999990.00') vSeg_W09,
       TO_CHAR(NVL(X.VALOR_DESCONTO, 0), 'FM999999999999990.00') vDesc_W10,
       '0.00' vII_W11,
       TO_CHAR(NVL(X.VALOR_IPI, 0), 'FM999999999999990.00') vIPI_W12,
       '0.00' vIPIDevol_W12a,
       TO_CHAR(NVL(X.VALOR_PIS, 0), 'FM999999999999990.00') vPIS_W13,
       TO_CHAR(NVL(X.VALOR_COFINS, 0), 'FM999999999999990.00') vCOFINS_W14,
       TO_CHAR(NVL(X.DESPESAS_ACESSORIAS, 0), 'FM999999999999990.00') vOutro_W15,
       TO_CHAR(NVL(X.VALOR_TOTAL, 0), 'FM999999999999990.00') vNF_W16,
       TO_CHAR(NVL(X.VALOR_TOTAL_IMPOSTOS, 0), 'FM999999999999990.00') vTotTrib_W16a,
       X.MODALIDADE_FRETE modFrete_X02,
       CASE WHEN X.UF_TRANS <> 'EX' AND LENGTH(X.DOC_TRANS) = 14 THEN X.DOC_TRANS END CNPJ_X04,
       CASE WHEN X.UF_TRANS <> 'EX' AND LENGTH(X.DOC_TRANS) < 14 THEN X.DOC_TRANS END CPF_X05,
       CASE WHEN X.DOC_TRANS IS NOT NULL OR X.UF_TRANS = 'EX' THEN X.NOME_TRANS END xNome_X06,
       CASE WHEN X.DOC_TRANS IS NOT NULL OR X.UF_TRANS = 'EX' THEN X.IE_TRANS END IE_X07,
       CASE WHEN X.DOC_TRANS IS NOT NULL OR X.UF_TRANS = 'EX' THEN X.ENDER_TRANS END xEnder_X08,
       CASE WHEN X.DOC_TRANS IS NOT NULL OR X.UF_TRANS = 'EX' THEN X.MUN_TRANS END xMun_X09,
       CASE WHEN X.DOC_TRANS IS NOT NULL OR X.UF_TRANS = 'EX' THEN X.UF_TRANS END UF_X10,
       CASE WHEN X.ENVIA_VEICULO = 1 THEN X.PLACA END placa_X19,
       CASE WHEN X.ENVIA_VEICULO = 1 AND X.PLACA IS NOT NULL THEN X.UF_PLACA END UF_X20,
       X.QUANTIDADE_VOLUMES qVol_X27,
       X.ESPECIE_VOLUMES esp_X28,
       X.MARCA marca_X29,
       TO_CHAR(X.PESO_LIQUIDO, 'FM999999999990.000') pesoL_X31,
       TO_CHAR(X.PESO_BRUTO, 'FM999999999990.000') pesoB_X32,
       X.INFORMACOES_ADICIONAIS_FISCO infAdFisco_Z02,
       X.INFORMACOES_COMPLEMENTARES infCpl_Z03,
       :impressora_edoc impressora,
       X.DESTINO idDest_B11a,
       CASE WHEN :LAYOUT310 = 0 THEN X.RESPONSAVEL_TECNICO_CNPJ END CNPJ_ZD02,
       CASE WHEN :LAYOUT310 = 0 THEN X.RESPONSAVEL_TECNICO_CONTATO END xContato_ZD04,
       CASE WHEN :LAYOUT310 = 0 THEN X.RESPONSAVEL_TECNICO_EMAIL END email_ZD05,
       CASE WHEN :LAYOUT310 = 0 THEN X.RESPONSAVEL_TECNICO_FONE END fone_ZD06,
       CASE WHEN :LAYOUT310 = 0 AND X.ENVIA_HASH_RESP_TECNICO = 1 AND :NT2020005 = 1
            THEN X.ID_CSRT_RESP_TECNICO END idCSRT_ZD08,
       CASE WHEN :LAYOUT310 = 0 AND X.ENVIA_HASH_RESP_TECNICO = 1 AND :NT2020005 = 1
            THEN :hashCSRT END hashCSRT_ZD09,
       X.ID_NOTA_FISCAL id_nota
  FROM (SELECT NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO, NF.NATUREZA_OPERACAO, NF.FORMA_PGTO_SEFAZ, NF.MODELO_DOCUMENTO,
               NF.SERIE_DOCUMENTO, NF.NUMERO_DOCUMENTO, NF.DATA_EMISSAO, NF.DATA_SAIDA_ENTRADA,
               NVL(NF.TIPO_DOCUMENTO, 1) TIPO_DOCUMENTO, NVL(NF.FORMA_EMISSAO, 1) FORMA_EMISSAO,
               NVL(NF.FINALIDADE_EMISSAO, 1) FINALIDADE, NF.DATA_CONTINGENCIA, NF.JUSTIFICATIVA_CONTINGENCIA,
               NF.NOME_DEST, TALVO.SO_NUMERO(NF.CNPJ_CPF_DEST) DOC_DEST, NVL(NF.IDENTIFICACAO_IE_DESTINATARIO, 1) INDICADOR_IE,
               NF.LOGRADOURO_DEST, NF.NUMERO_DEST, NF.BAIRRO_DEST, NF.CODIGO_MUNICIPIO_DEST, NF.MUNICIPIO_DEST,
               NVL(NF.UF_DEST, ' ') UF_DEST, NF.CEP_DEST, NF.CODIGO_PAIS_DEST, NF.PAIS_DEST, NF.TELEFONE_DEST,
               NF.INSCRICAO_ESTADUAL_DEST, NF.EMAIL_DEST,
               NF.BASE_CALCULO_ICMS, NF.VALOR_ICMS, NF.BASE_CALCULO_ICMS_ST, NF.VALOR_ICMS_ST, NF.TOTAL_PRODUTOS,
               NF.VALOR_FRETE, NF.VALOR_SEGURO, NF.VALOR_DESCONTO, NF.VALOR_IPI, NF.VALOR_PIS, NF.VALOR_COFINS,
               NF.DESPESAS_ACESSORIAS, NF.VALOR_TOTAL, NF.VALOR_TOTAL_IMPOSTOS,
               (SELECT NVL(SUM(I.VALOR_FCP), 0) FROM TALVO_NFE.ITEM_NOTA_FISCAL I
                 WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL) VALOR_FCP,
               (SELECT NVL(SUM(I.VALOR_DESONERACAO_ICMS), 0) FROM TALVO_NFE.ITEM_NOTA_FISCAL I
                 WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL) VALOR_DESONERACAO,
               NVL(NF.MODALIDADE_FRETE, 9) MODALIDADE_FRETE, NF.QUANTIDADE_VOLUMES, NF.ESPECIE_VOLUMES, NF.MARCA,
               NF.PESO_LIQUIDO, NF.PESO_BRUTO, NF.INFORMACOES_ADICIONAIS_FISCO, NF.INFORMACOES_COMPLEMENTARES,
               P.VERSAO_XML, P.VERSAO_PROCEDIMENTO, NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) AMBIENTE_NFE,
               NVL(P.ENVIA_HASH_RESP_TECNICO, 0) ENVIA_HASH_RESP_TECNICO, P.ID_CSRT_RESP_TECNICO,
               P.RESPONSAVEL_TECNICO_CNPJ, P.RESPONSAVEL_TECNICO_CONTATO, P.RESPONSAVEL_TECNICO_EMAIL,
               P.RESPONSAVEL_TECNICO_FONE,
               E.RAZAO_SOCIAL, E.NOME_FANTASIA, TALVO.SO_NUMERO(NVL(E.CNPJ, E.CGC)) CNPJ_EMIT, E.ENDERECO ENDERECO_EMIT,
               E.NUMERO NUMERO_EMIT, E.BAIRRO BAIRRO_EMIT, E.CODIGO_MUNICIPIO MUNICIPIO_EMIT, E.CIDADE CIDADE_EMIT,
               E.UF UF_EMIT, E.CEP CEP_EMIT, E.TELEFONE FONE_EMIT, E.INSCRICAO_ESTADUAL IE_EMIT,
               NVL(E.REGIME_TRIBUTARIO, 3) REGIME, NVL(EST.FUSO_HORARIO, '-03:00') FUSO,
               NVL(VP.TIPO_PESSOA, 'J') TIPO_PESSOA, CAT.UTILIZA_INTERMEDIADOR,
               TALVO.SO_NUMERO(T.CGC) DOC_TRANS, NVL(T.UF, ' ') UF_TRANS, T.RAZAO_SOCIAL NOME_TRANS,
               TALVO.SO_NUMERO(T.INSCRICAO_ESTADUAL) IE_TRANS,
               CASE WHEN T.ENDERECO IS NOT NULL THEN T.ENDERECO || DECODE(T.NUMERO, NULL, NULL, ', ' || T.NUMERO) END
                 ENDER_TRANS,
               T.CIDADE MUN_TRANS,
               UPPER(REPLACE(REPLACE(REPLACE(R.PLACA_VEICULO, '-', ''), ' ', ''), '.', '')) PLACA, R.UF_PLACA,
               CASE WHEN NVL(NF.UF_DEST, ' ') = 'EX' THEN 3 WHEN NF.UF_DEST = E.UF THEN 1 ELSE 2 END DESTINO,
               CASE WHEN NVL(CL.CONSUMIDOR_FINAL, 0) = 1 OR NF.INSCRICAO_ESTADUAL_DEST IS NULL
                         OR NVL(NF.IDENTIFICACAO_IE_DESTINATARIO, 1) IN (9, 2) THEN 1 ELSE 0 END CONSUMIDOR_FINAL,
               CASE WHEN :LAYOUT310 = 1 AND :NAO_ENVIA_TRANSP = 0 THEN 1
                    WHEN :NAO_ENVIA_TRANSP = 0 AND (NF.UF_DEST = 'EX' OR NF.UF_DEST = E.UF) THEN 1
                    WHEN :NAO_ENVIA_TRANSP <> 0 AND NF.UF_DEST = E.UF AND UPPER(NF.MUNICIPIO_DEST) = UPPER(E.CIDADE)
                    THEN 1 ELSE 0 END ENVIA_VEICULO
          FROM TALVO_NFE.VW_NFE2 V
          JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = V.ID_NOTA_FISCAL
          JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
          LEFT JOIN TALVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
          LEFT JOIN TALVO_VEN.PARAMETROS VP ON VP.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
          LEFT JOIN TALVO_MAT.ESTADO EST ON EST.UF = E.UF
          LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NF.ID_ENTIDADE_DEST
          LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = NF.CATEGORIA
          LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NF.SEQUENCIAL_TRANSPORTADORA
          LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
          LEFT JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO
         WHERE V.ID_NOTA_FISCAL = :id_nota AND V.VISUALIZAR = 1) X
)SQL";

// The tax situations of the note's items that change the header's totals.
const char* const kSqlExisteCst =
    "SELECT MAX(CASE WHEN SUBSTR(CODIGO_SITUACAO_TRIBUTARIA, 2, 2) = '90' OR CODIGO_SITUACAO_TRIBUTARIA = '900'"
    "                THEN ID_NOTA_FISCAL END) EXISTE_900,"
    "       MAX(CASE WHEN CODIGO_SITUACAO_TRIBUTARIA IN ('051', '151', '251') THEN ID_NOTA_FISCAL END) EXISTE_51,"
    "       MAX(CASE WHEN CODIGO_SITUACAO_TRIBUTARIA IN ('002', '015', '053') THEN ID_NOTA_FISCAL END) EXISTE_MONO"
    "  FROM TALVO_NFE.ITEM_NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id_nota";

// Read before the header query, because its values become that query's parameters or choose its
// branches. Both parameter tables are outer-joined, so a company without a row there still gets
// defaults: version 4.00, no hash, person type J and transport data allowed. No row at all
// therefore means that the note itself does not exist. A null TIPO_DOCUMENTO counts as 1, an
// outgoing note, the same default the other statements use.
const char* const kSqlDadosNota =
    "SELECT NF.CODIGO_EMPRESA, NVL(NF.TIPO_DOCUMENTO, 1) TIPO_DOCUMENTO, NF.CHAVE_ACESSO,"
    "       NVL(P.VERSAO_XML, '4.00') VERSAO_XML, NVL(P.ENVIA_HASH_RESP_TECNICO, 0) ENVIA_HASH,"
    "       NVL(VP.TIPO_PESSOA, 'J') TIPO_PESSOA, NVL(VP.NAO_ENVIAR_TRANSP_OP_INTERMUN, 0) NAO_ENVIA_TRANSP,"
    "       NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) AMBIENTE_NFE"
    "  FROM TALVO_NFE.NOTA_FISCAL NF"
    "  LEFT JOIN TALVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA"
    "  LEFT JOIN TALVO_VEN.PARAMETROS VP ON VP.CODIGO_EMPRESA = NF.CODIGO_EMPRESA"
    " WHERE NF.ID_NOTA_FISCAL = :id_nota";

// A null model reads as 55, the same default that mod_B06 has in the header query; the two must
// stay equal, since this value picks the technical notes applied to the header.
const char* const kSqlModeloNota =
    "SELECT NVL(MODELO_DOCUMENTO, '55') FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id_nota";

// Both joins are inner, so a note without a linked entry note, or whose entry note has no
// category, returns no row, and ValidaCategoriaNotaEntrada then has nothing to check.
const char* const kSqlCategoriaEntrada =
    "SELECT C.SEQUENCIAL_CATEGORIA_ENTRADA, C.DESCRICAO, C.ATUALIZA_ESTOQUE_ENTRADA, C.TIPO_MOVIMENTACAO_CANCELAMENTO,"
    "       NF.ORIGEM"
    "  FROM TALVO_NFE.NOTA_FISCAL NF"
    "  JOIN TALVO_MAT.NOTA_ENTRADA NE ON NE.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL"
    "  JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA"
    " WHERE NF.ID_NOTA_FISCAL = :id_nota";

// References: the notes a return note returns (their keys, or their model-1
// data when they have none; point-of-sale notes below), then the producer's notes.
const char* const kSqlRefDevolucao = R"SQL(
SELECT CASE WHEN :LAYOUT200 = 0 AND D.CHAVE_ACESSO IS NOT NULL AND NVL(D.MODELO_DOCUMENTO, '55') <> '57'
            THEN D.CHAVE_ACESSO END refNFe_BA02,
       CASE WHEN :LAYOUT200 = 0 AND D.CHAVE_ACESSO IS NOT NULL AND D.MODELO_DOCUMENTO = '57'
            THEN D.CHAVE_ACESSO END refCTe_BA19,
       CASE WHEN :LAYOUT200 = 1 THEN D.CHAVE_ACESSO END refNFe_B13,
       CASE WHEN D.CHAVE_ACESSO IS NULL THEN TALVO.CODIGO_UF_IBGE(NVL(D.UF_DEST, E.UF)) END cUF_BA04,
       CASE WHEN D.CHAVE_ACESSO IS NULL THEN TO_CHAR(D.DATA_EMISSAO, 'YYMM') END AAMM_BA05,
       CASE WHEN D.CHAVE_ACESSO IS NULL THEN TALVO.SO_NUMERO(NVL(E.CNPJ, E.CGC)) END CNPJ_BA06,
       CASE WHEN D.CHAVE_ACESSO IS NULL THEN '01' END mod_BA07,
       CASE WHEN D.CHAVE_ACESSO IS NULL THEN NVL(TALVO.SO_NUMERO(D.SERIE_DOCUMENTO), '0') END serie_BA08,
       CASE WHEN D.CHAVE_ACESSO IS NULL THEN D.NUMERO_DOCUMENTO END nNF_BA09,
       R.ID_NOTA_FISCAL_DEVOLUCAO
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_NFE.NOTA_FISCAL_DEVOLUCAO R ON R.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL
  JOIN TALVO_NFE.NOTA_FISCAL D ON D.ID_NOTA_FISCAL = R.ID_NOTA_FISCAL_DEVOLVIDA
  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = D.CODIGO_EMPRESA
 WHERE NF.ID_NOTA_FISCAL = :id_nota AND NVL(NF.FINALIDADE_EMISSAO, 1) = 4
   AND NVL(D.SITUACAO, 'D') NOT IN ('C', 'R') AND NVL(D.MODELO_DOCUMENTO, '55') NOT IN ('2D', '2B', '59', '65')
 ORDER BY R.ID_NOTA_FISCAL_DEVOLUCAO
)SQL";

// The entry note a complementary (2) or adjustment (3) entry note completes,
// of the same supplier: by its key (layout 3.10: only when its NF-e is
// authorised); without a key, a complementary note names a paper invoice
// (model 01) and an adjustment names the supplier's producer note; layout
// 3.10 names a paper invoice of a supplier with a company number.
const char* const kSqlRefComplementoEntrada = R"SQL(
SELECT CASE WHEN X.PELA_CHAVE = 1 THEN X.CHAVE END refNFe_BA02,
       CASE WHEN X.MODELO1 = 1 THEN TALVO.CODIGO_UF_IBGE(X.UF) END cUF_BA04,
       CASE WHEN X.MODELO1 = 1 THEN TO_CHAR(X.DATA_EMISSAO, 'YYMM') END AAMM_BA05,
       CASE WHEN X.MODELO1 = 1 THEN X.DOCUMENTO END CNPJ_BA06,
       CASE WHEN X.MODELO1 = 1 THEN '01' END mod_BA07,
       CASE WHEN X.MODELO1 = 1 THEN X.SERIE END serie_BA08,
       CASE WHEN X.MODELO1 = 1 THEN X.NUMERO_NOTA END nNF_BA09,
       CASE WHEN X.PRODUTOR = 1 THEN TALVO.CODIGO_UF_IBGE(X.UF) END cUF_BA11,
       CASE WHEN X.PRODUTOR = 1 THEN TO_CHAR(X.DATA_EMISSAO, 'YYMM') END AAMM_BA12,
       CASE WHEN X.PRODUTOR = 1 AND LENGTH(X.DOCUMENTO) > 11 THEN X.DOCUMENTO END CNPJ_BA13,
       CASE WHEN X.PRODUTOR = 1 AND LENGTH(X.DOCUMENTO) <= 11 THEN X.DOCUMENTO END CPF_BA14,
       CASE WHEN X.PRODUTOR = 1 THEN NVL(X.IE, 'ISENTO') END IE_BA15,
       CASE WHEN X.PRODUTOR = 1 THEN '04' END mod_BA16,
       CASE WHEN X.PRODUTOR = 1 THEN X.SERIE END serie_BA17,
       CASE WHEN X.PRODUTOR = 1 THEN X.NUMERO_NOTA END nNF_BA18,
       X.SEQUENCIAL_NOTA_ENTRADA
  FROM (SELECT C.SEQUENCIAL_NOTA_ENTRADA, C.CHAVE_ACESSO_NFE CHAVE, C.DATA_EMISSAO, C.NUMERO_NOTA,
               NVL(TALVO.SO_NUMERO(C.SERIE), '0') SERIE, F.UF, TALVO.SO_NUMERO(F.CGC) DOCUMENTO,
               TALVO.SO_NUMERO(F.INSCRICAO_ESTADUAL) IE,
               CASE WHEN C.CHAVE_ACESSO_NFE IS NOT NULL AND (:LAYOUT310 = 0 OR NFC.SITUACAO = 'A') THEN 1 ELSE 0 END
                 PELA_CHAVE,
               CASE WHEN :LAYOUT310 = 1 THEN
                      CASE WHEN (C.CHAVE_ACESSO_NFE IS NULL OR NVL(NFC.SITUACAO, 'D') <> 'A')
                             AND LENGTH(TALVO.SO_NUMERO(F.CGC)) = 14 THEN 1 ELSE 0 END
                    WHEN NF.FINALIDADE_EMISSAO = 2 AND C.CHAVE_ACESSO_NFE IS NULL
                     AND C.MODELO_DOCUMENTO IN ('01', '1A', '1') THEN 1 ELSE 0 END MODELO1,
               CASE WHEN :LAYOUT310 = 0 AND NF.FINALIDADE_EMISSAO = 3 AND C.CHAVE_ACESSO_NFE IS NULL THEN 1 ELSE 0 END
                 PRODUTOR
          FROM TALVO_NFE.NOTA_FISCAL NF
          JOIN TALVO_MAT.NOTA_ENTRADA NE ON NE.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL
          JOIN TALVO_MAT.NOTA_ENTRADA C ON C.NUMERO_NOTA = NE.NOTA_COMPLEMENTO
                                       AND NVL(C.SERIE, '0') = NVL(NE.SERIE_COMPLEMENTO, '0')
                                       AND C.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR
                                       AND C.SEQUENCIAL_NOTA_ENTRADA <> NE.SEQUENCIAL_NOTA_ENTRADA
          LEFT JOIN TALVO_NFE.NOTA_FISCAL NFC ON NFC.ID_NOTA_FISCAL = C.ID_NOTA_FISCAL
          LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = C.CODIGO_FORNECEDOR
         WHERE NF.ID_NOTA_FISCAL = :id_nota AND NVL(NF.TIPO_DOCUMENTO, 1) = 0) X
 WHERE X.PELA_CHAVE = 1 OR X.MODELO1 = 1 OR X.PRODUTOR = 1
 ORDER BY X.SEQUENCIAL_NOTA_ENTRADA
)SQL";

// The entry notes by which the goods of an indirect export came in, through the
// order's containers: closed, or with their NF-e authorised; each key once.
const char* const kSqlRefExportacaoIndireta = R"SQL(
SELECT DISTINCT NE.CHAVE_ACESSO_NFE refNFe_BA02, 0 ID_REFERENCIA
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  JOIN TALVO_VEN.CONTAINER C ON C.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  JOIN TALVO_VEN.CONTAINER_EXPORT_INDIRETA CE ON CE.ID_CONTAINER = C.ID_CONTAINER
  JOIN TALVO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = CE.SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN TALVO_NFE.NOTA_FISCAL NFE ON NFE.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL
 WHERE NF.ID_NOTA_FISCAL = :id_nota AND :LAYOUT200 = 0
   AND NVL(NF.FINALIDADE_EMISSAO, 1) = 1 AND NVL(NF.TIPO_DOCUMENTO, 1) = 1
   AND NE.CHAVE_ACESSO_NFE IS NOT NULL AND (NE.SITUACAO = 'F' OR NFE.SITUACAO = 'A')
 ORDER BY 1
)SQL";

// The outgoing notes listed with an entry note (model 55, neither cancelled nor
// refused), unless the entry note returns them already.
const char* const kSqlRefEntradaDocumentos = R"SQL(
SELECT S.CHAVE_ACESSO refNFe_BA02, D.ID_NOTA_ENTRADA_DOCUMENTOS
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_MAT.NOTA_ENTRADA NE ON NE.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL
  JOIN TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS D ON D.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA
  JOIN TALVO_NFE.NOTA_FISCAL S ON S.SEQUENCIAL_NOTA_SAIDA = D.NOTA_SAIDA_RELACIONADA
 WHERE NF.ID_NOTA_FISCAL = :id_nota AND NVL(NF.TIPO_DOCUMENTO, 1) = 0
   AND NVL(S.MODELO_DOCUMENTO, '55') = '55' AND NVL(S.SITUACAO, 'D') NOT IN ('C', 'R') AND S.CHAVE_ACESSO IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM TALVO_NFE.NOTA_FISCAL_DEVOLUCAO R
                    WHERE R.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND R.ID_NOTA_FISCAL_DEVOLVIDA = S.ID_NOTA_FISCAL)
 ORDER BY D.ID_NOTA_ENTRADA_DOCUMENTOS
)SQL";

// The keys listed with an outgoing note, then, for a note of an export-lot
// category, the notes its order's export lines draw on (each key once).
const char* const kSqlRefSaidaDocumentos = R"SQL(
SELECT TRIM(D.CHAVE_ACESSO) refNFe_BA02, D.ID_NOTA_SAIDA_DOCUMENTOS
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_MAT.NOTA_SAIDA_DOCUMENTOS D ON D.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
 WHERE NF.ID_NOTA_FISCAL = :id_nota AND NVL(NF.TIPO_DOCUMENTO, 1) = 1 AND :LAYOUT200 = 0
   AND LENGTH(TRIM(D.CHAVE_ACESSO)) > 0
 ORDER BY D.ID_NOTA_SAIDA_DOCUMENTOS
)SQL";

// DISTINCT works on the whole row, which is why a constant 0 stands where other reference queries
// select a row id. With the id of the export line selected, three lines drawing on one note would
// give its key three times; with the constant they give it once.
const char* const kSqlRefSaidaExportacaoLote = R"SQL(
SELECT DISTINCT RN.CHAVE_ACESSO refNFe_BA02, 0 ID_REFERENCIA
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO
  JOIN TALVO_VEN.ITEM_PEDIDO_EXPORTACAO X ON X.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  JOIN TALVO_NFE.NOTA_FISCAL RN ON RN.SEQUENCIAL_NOTA_SAIDA = X.SEQUENCIAL_NOTA_SAIDA
 WHERE NF.ID_NOTA_FISCAL = :id_nota AND NVL(NF.TIPO_DOCUMENTO, 1) = 1 AND :LAYOUT200 = 0
   AND NVL(CP.VENDA_EXPORTACAO_LOTE, 0) = 1 AND RN.CHAVE_ACESSO IS NOT NULL
 ORDER BY 1
)SQL";

// A return entry note: the entry notes by which the goods of the indirect
// exports it returns came in, through the containers of the orders of the
// outgoing notes listed with it; each key once.
const char* const kSqlRefDevolucaoExportIndireta = R"SQL(
SELECT DISTINCT NI.CHAVE_ACESSO_NFE refNFe_BA02, 0 ID_REFERENCIA
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_MAT.NOTA_ENTRADA NE ON NE.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL
  JOIN TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS D ON D.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = D.NOTA_SAIDA_RELACIONADA
  JOIN TALVO_VEN.CONTAINER C ON C.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  JOIN TALVO_VEN.CONTAINER_EXPORT_INDIRETA CE ON CE.ID_CONTAINER = C.ID_CONTAINER
  JOIN TALVO_MAT.NOTA_ENTRADA NI ON NI.SEQUENCIAL_NOTA_ENTRADA = CE.SEQUENCIAL_NOTA_ENTRADA
 WHERE NF.ID_NOTA_FISCAL = :id_nota AND NVL(NF.TIPO_DOCUMENTO, 1) = 0 AND NVL(NF.FINALIDADE_EMISSAO, 1) = 4
   AND NI.CHAVE_ACESSO_NFE IS NOT NULL
 ORDER BY 1
)SQL";

// The point-of-sale notes a return note returns: fiscal-coupon notes (models
// 2D and 2B) by printer and coupon number, electronic coupons (59, 65) by key.
const char* const kSqlRefECF = R"SQL(
SELECT D.MODELO_DOCUMENTO mod_BA21, LPAD(NVL(TALVO.SO_NUMERO(D.SERIE_DOCUMENTO), '0'), 3, '0') nECF_BA22,
       D.NUMERO_DOCUMENTO nCOO_BA23, R.ID_NOTA_FISCAL_DEVOLUCAO
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_NFE.NOTA_FISCAL_DEVOLUCAO R ON R.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL
  JOIN TALVO_NFE.NOTA_FISCAL D ON D.ID_NOTA_FISCAL = R.ID_NOTA_FISCAL_DEVOLVIDA
 WHERE NF.ID_NOTA_FISCAL = :id_nota AND :LAYOUT200 = 0 AND NVL(NF.FINALIDADE_EMISSAO, 1) = 4
   AND D.MODELO_DOCUMENTO IN ('2D', '2B') AND NVL(D.SITUACAO, 'D') NOT IN ('C', 'R')
 ORDER BY R.ID_NOTA_FISCAL_DEVOLUCAO
)SQL";

// Complements two other queries on the same return links: kSqlRefDevolucao leaves out models 2D,
// 2B, 59 and 65, kSqlRefECF takes the first two and this one the last two. A returned note thus
// falls under one of the three by its model. Moving a model from one list to another has to be
// done in both places, or the note is referenced twice or not at all.
const char* const kSqlRefCupom = R"SQL(
SELECT D.CHAVE_ACESSO refNFe_BA02, R.ID_NOTA_FISCAL_DEVOLUCAO
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_NFE.NOTA_FISCAL_DEVOLUCAO R ON R.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL
  JOIN TALVO_NFE.NOTA_FISCAL D ON D.ID_NOTA_FISCAL = R.ID_NOTA_FISCAL_DEVOLVIDA
 WHERE NF.ID_NOTA_FISCAL = :id_nota AND NVL(NF.FINALIDADE_EMISSAO, 1) = 4
   AND D.MODELO_DOCUMENTO IN ('59', '65') AND NVL(D.SITUACAO, 'D') NOT IN ('C', 'R')
   AND D.CHAVE_ACESSO IS NOT NULL
 ORDER BY R.ID_NOTA_FISCAL_DEVOLUCAO
)SQL";

// A row takes one of two shapes. With an access key, REFNFE_BA02 alone among the tags is filled;
// without one, the columns BA11 to BA18 describe the producer's note. The length of the document
// number picks its tag: 14 characters go to CNPJ_BA13, 11 go to CPF_BA14, and a null number fills
// neither, because LENGTH of null is null. A missing registration is written as ISENTO and a
// missing series as 0.
const char* const kSqlRefProdutor = R"SQL(
SELECT CASE WHEN P.CHAVE_ACESSO IS NULL THEN TALVO.CODIGO_UF_IBGE(P.UF) END cUF_BA11,
       CASE WHEN P.CHAVE_ACESSO IS NULL THEN P.AAMM END AAMM_BA12,
       CASE WHEN P.CHAVE_ACESSO IS NULL AND LENGTH(TALVO.SO_NUMERO(P.CPF_CNPJ)) = 14
            THEN TALVO.SO_NUMERO(P.CPF_CNPJ) END CNPJ_BA13,
       CASE WHEN P.CHAVE_ACESSO IS NULL AND LENGTH(TALVO.SO_NUMERO(P.CPF_CNPJ)) < 14
            THEN TALVO.SO_NUMERO(P.CPF_CNPJ) END CPF_BA14,
       CASE WHEN P.CHAVE_ACESSO IS NULL THEN NVL(TALVO.SO_NUMERO(P.INSCRICAO_PRODUTOR), 'ISENTO') END IE_BA15,
       CASE WHEN P.CHAVE_ACESSO IS NULL THEN P.MODELO END mod_BA16,
       CASE WHEN P.CHAVE_ACESSO IS NULL THEN NVL(TALVO.SO_NUMERO(P.SERIE), '0') END serie_BA17,
       CASE WHEN P.CHAVE_ACESSO IS NULL THEN P.NUMERO END nNF_BA18,
       P.CHAVE_ACESSO REFNFE_BA02,
       P.ID_NOTA_FISCAL_PRODUTOR
  FROM TALVO_NFE.VW_NOTA_FISCAL_PRODUTOR2 P
 WHERE P.ID_NOTA_FISCAL = :id_nota
 ORDER BY P.ID_NOTA_FISCAL_PRODUTOR
)SQL";

// Billing: the invoice when the note has duplicates of value, then each duplicate.
const char* const kSqlFatura = R"SQL(
SELECT TO_CHAR(MAX(F.NUMERO_DOCUMENTO)) nFat_Y03,
       TO_CHAR(SUM(F.VALOR_DUPLICATA), 'FM999999999999990.00') vOrig_Y04,
       '0.00' vDesc_Y05,
       TO_CHAR(SUM(F.VALOR_DUPLICATA), 'FM999999999999990.00') vLiq_Y06,
       F.ID_NOTA_FISCAL
  FROM TALVO_NFE.VW_FATURA2 F
 WHERE F.ID_NOTA_FISCAL = :id_nota AND F.VALOR_DUPLICATA > 0
 GROUP BY F.ID_NOTA_FISCAL
)SQL";

// The filter must stay the same as in kSqlFatura, or the invoice total would no longer be the sum
// of the duplicates written after it. Position 1 is written as 001. Due date and value only break
// ties between rows of equal position, which keeps the order of the text stable.
const char* const kSqlDuplicatas = R"SQL(
SELECT LPAD(TO_CHAR(F.POSICAO), 3, '0') nDup_Y08, F.DVENC dVenc_Y09, F.VDUP vDup_Y10, F.SEQUENCIAL_TITULO_RECEBER
  FROM TALVO_NFE.VW_FATURA2 F
 WHERE F.ID_NOTA_FISCAL = :id_nota AND F.VALOR_DUPLICATA > 0
 ORDER BY F.POSICAO, F.DATA_VENCIMENTO, F.VALOR_DUPLICATA
)SQL";

// Has no condition on document type or destination; whether the view returns a row for the note
// decides whether there is export data.
const char* const kSqlExportacao = R"SQL(
SELECT C.UF_EMBARQUE UFSaidaPais_ZA02, C.LOCAL_EMBARQUE xLocExporta_ZA03, C.ID_NOTA_FISCAL
  FROM TALVO_NFE.VW_COMERCIO_EXTERIOR2 C
 WHERE C.ID_NOTA_FISCAL = :id_nota
)SQL";

// The taxpayer's observations, by field name, the first one written: the
// order's own observation for the branch, the containers' insured value when
// the company includes it.
const char* const kSqlObsCont = R"SQL(
SELECT 'Filial' xCampo_Z05, TRIM(P.OBSERVACAO_NOTA) xTexto_Z06, NF.ID_NOTA_FISCAL
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
 WHERE NF.ID_NOTA_FISCAL = :id_nota AND NVL(NF.TIPO_DOCUMENTO, 1) = 1 AND LENGTH(TRIM(P.OBSERVACAO_NOTA)) > 0
UNION
SELECT 'ValorContainer' xCampo_Z05, TO_CHAR(NF.VALOR_COBERTURA_CONTAINER, 'FM9999999999990.00') xTexto_Z06,
       NF.ID_NOTA_FISCAL
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  JOIN TALVO_VEN.PARAMETROS V ON V.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
 WHERE NF.ID_NOTA_FISCAL = :id_nota AND NVL(NF.TIPO_DOCUMENTO, 1) = 1
   AND NVL(V.INCLUI_VALOR_CONTAINER_XML, 0) = 1 AND NF.VALOR_COBERTURA_CONTAINER > 0
 ORDER BY 1
)SQL";

// The recipient's ('D') and the carrier's ('T') addresses for invoices ('FA').
const char* const kSqlEmails = R"SQL(
SELECT 'D' TIPO, EE.EMAIL, NF.NUMERO_DOCUMENTO, EE.ID_ENTIDADE_EMAIL
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = NF.ID_ENTIDADE_DEST
 WHERE NF.ID_NOTA_FISCAL = :id_nota AND EE.TIPO_MAIL = 'FA'
UNION ALL
SELECT 'T' TIPO, EE.EMAIL, NF.NUMERO_DOCUMENTO, EE.ID_ENTIDADE_EMAIL
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NF.SEQUENCIAL_TRANSPORTADORA
  JOIN TALVO_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = T.ID_ENTIDADE
 WHERE NF.ID_NOTA_FISCAL = :id_nota AND EE.TIPO_MAIL = 'FA'
 ORDER BY 1, 4
)SQL";

// Serves the statements whose one parameter is :id_nota; those with further parameters are set up
// by hand, since all of them must be bound before Open. In kSqlObsCont and kSqlEmails the name
// occurs in both halves of the union, and this single assignment has to serve both. The query is
// left open, so callers pass it to a FechaConsultaTx2 straight afterwards.
void AbreComNota(db::Query& q, const char* sql, int id_nota) {
  q.SQL().SetText(sql);
  q.ParamByName("id_nota").SetAsInteger(id_nota);
  q.Open();
}

// The first letter of the environment label, "P" when it is empty.
std::string LetraAmbiente(const std::string& texto) {
  // Taking the letter from a QString rather than from the bytes of the std::string keeps an
  // accented first letter whole, as it takes two bytes in UTF-8. Trimming comes first, so "
  // homologacao" gives "H" and a label made of blanks gives "P" just as an empty one does.
  const QString t = QString::fromStdString(texto).trimmed();
  return t.isEmpty() ? "P" : t.left(1).toUpper().toStdString();
}

}  // namespace

// Runs ten reference queries one after another and adds their rows to the list. They are kept
// apart because each follows its own path from the note, and the conditions on purpose, document
// type and layout inside the SQL decide which of them return rows. A query without rows is a
// normal case, so nothing here tests the note's type beforehand.
void MontaReferenciasNFe(std::vector<std::string>& lista, const ContextoTx2NFe& ctx) {
  // The sequence of this list is the sequence of the references in the text. A new query added
  // here also needs a look at the parameter choice below, which goes by the statement's address.
  for (const char* sql : {kSqlRefComplementoEntrada, kSqlRefExportacaoIndireta, kSqlRefDevolucao, kSqlRefEntradaDocumentos, kSqlRefSaidaDocumentos,
                          kSqlRefSaidaExportacaoLote, kSqlRefECF, kSqlRefCupom, kSqlRefProdutor,
                          kSqlRefDevolucaoExportIndireta}) {
    // A new query object for each statement keeps the parameters of one from carrying over to the
    // next, whose set may differ.
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(sql);
    q.ParamByName("id_nota").SetAsInteger(ctx.id_nota);
    // The comparisons are between pointers, which works because the loop copies the addresses of
    // these same constants. A parameter is bound just where the SQL names it: LAYOUT310 in the
    // complement query, LAYOUT200 in five others, and neither in the four excluded below. In the
    // complement query under layout 3, an entry note that has a key but no authorised NF-e is
    // referenced as model 01 when the supplier's document has 14 digits, and is dropped otherwise.
    if (sql == kSqlRefComplementoEntrada)
      q.ParamByName("LAYOUT310").SetAsInteger(ctx.layout310 ? 1 : 0);
    else if (sql != kSqlRefCupom && sql != kSqlRefProdutor && sql != kSqlRefEntradaDocumentos &&
             sql != kSqlRefDevolucaoExportIndireta)
      q.ParamByName("LAYOUT200").SetAsInteger(ctx.layout200 ? 1 : 0);
    q.Open();
    FechaConsultaTx2 fecha(q);
    // The CASE columns leave null whatever does not belong to the row's kind of reference. In
    // kSqlRefDevolucao, for example, a returned note with a key fills refNFe_B13 under layout 2;
    // otherwise it fills refCTe_BA19 for model 57 and refNFe_BA02 for other models. Without a key
    // it fills cUF_BA04 to nNF_BA09, with 01 as the model.
    EscrevePartesTx2(lista, q, "Nref");
  }
}

// Writes one block for the invoice and then one for each duplicate, all between the same pair of
// marks. Duplicates of 100.00, 150.00 and 0.00 give three blocks: an invoice with vOrig and vLiq
// of 250.00, then the two duplicates that have a value. The last parameter is ignored, and the
// caller here passes 0.
void MontaCobrancaNFe(std::vector<std::string>& lista, int id_nota, int /*identificacaoAmbiente*/) {
  // vDesc_Y05 is written always: the date from which it is due lies in the past.
  db::Query fatura(&DataModule_Library->Database1);
  AbreComNota(fatura, kSqlFatura, id_nota);
  FechaConsultaTx2 fechaFatura(fatura);
  // The GROUP BY in kSqlFatura makes this test work: without it, SUM and MAX over no rows would
  // still return one row of nulls, and an empty invoice would be written. With it, a note that has
  // no duplicate above zero returns no row and gets no billing at all.
  if (fatura.Eof()) return;
  lista.push_back(kTx2IncluirCobranca);
  EscreveCamposTx2(lista, fatura);
  lista.push_back(kTx2SalvarCobranca);

  // Opened after the invoice block is complete, because the invoice has to precede its duplicates
  // in the list.
  db::Query dups(&DataModule_Library->Database1);
  AbreComNota(dups, kSqlDuplicatas, id_nota);
  FechaConsultaTx2 fechaDups(dups);
  for (dups.First(); !dups.Eof(); dups.Next()) {
    // The marks go around each row, not around the loop, so every duplicate stands as its own
    // block with its number, due date and value.
    lista.push_back(kTx2IncluirCobranca);
    EscreveCamposTx2(lista, dups);
    lista.push_back(kTx2SalvarCobranca);
  }
}

// Passes the query on without testing for Eof, so a note without foreign-trade data is left to
// EscrevePrimeiraLinhaTx2, as in the observations below.
void MontaExportacaoNFe(std::vector<std::string>& lista, int id_nota) {
  db::Query q(&DataModule_Library->Database1);
  AbreComNota(q, kSqlExportacao, id_nota);
  FechaConsultaTx2 fecha(q);
  EscrevePrimeiraLinhaTx2(lista, q);
}

// Picks between two possible observations through the sort order of the query rather than through
// code here.
void MontaObsContribuinteNFe(std::vector<std::string>& lista, int id_nota) {
  db::Query q(&DataModule_Library->Database1);
  AbreComNota(q, kSqlObsCont, id_nota);
  FechaConsultaTx2 fecha(q);
  // The query sorts by xCampo_Z05, and 'Filial' comes before 'ValorContainer'. When the order has
  // an observation and the company also includes the insured value, the first row is the order's
  // observation; the container value comes first only when that observation is blank. Renaming a
  // field or adding one to the union can therefore change which of them is written.
  EscrevePrimeiraLinhaTx2(lista, q);
}

// Stops the assembly when an entry note's category cannot support its later reversal. Outgoing
// notes return at once, without a query.
void ValidaCategoriaNotaEntrada(int tipoDocumento, int id_nota) {
  if (tipoDocumento != 0) return;
  db::Query q(&DataModule_Library->Database1);
  AbreComNota(q, kSqlCategoriaEntrada, id_nota);
  FechaConsultaTx2 fecha(q);
  // No linked entry note or no category means there is no setting to check, so the note goes on.
  if (q.Eof()) return;
  // All three conditions must hold: the category does not update stock, it names no movement type
  // for cancellation, and the note's origin is ES. One of them alone is accepted; a category with
  // N and a movement type filled in passes, for example. The exception carries the category's
  // number and description, so that the user knows which record to complete.
  if (q.FieldByName("ATUALIZA_ESTOQUE_ENTRADA").AsString() == "N" &&
      q.FieldByName("TIPO_MOVIMENTACAO_CANCELAMENTO").IsNull() && q.FieldByName("ORIGEM").AsString() == "ES")
    throw std::runtime_error(
        "Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de Estorno(Saída) na "
        "Categoria da Nota!\nCategoria de Entrada: " +
        q.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").AsString() + "-" + q.FieldByName("DESCRICAO").AsString());
}

// Collects the invoice addresses into two comma-separated lists, one for the recipient and one for
// the carrier, together with the note's number. The outputs are cleared first, so values from an
// earlier call do not remain when the query returns nothing. The number comes from the same rows,
// and stays empty for a note without any address of type FA.
void EmailsDaNota(int id_nota, std::string& destinatarios, std::string& numeroNota, std::string& transportadora) {
  destinatarios.clear();
  numeroNota.clear();
  transportadora.clear();
  db::Query q(&DataModule_Library->Database1);
  AbreComNota(q, kSqlEmails, id_nota);
  FechaConsultaTx2 fecha(q);
  for (q.First(); !q.Eof(); q.Next()) {
    const std::string email = Apara(q.FieldByName("EMAIL").AsString());
    // Taken before the blank-address test, so a row with an empty address still supplies the
    // number.
    numeroNota = q.FieldByName("NUMERO_DOCUMENTO").AsString();
    if (email.empty()) continue;
    // The reference lets one append serve both lists. The query yields just the types D and T, so
    // whatever is not D belongs to the carrier; a third type added to the SQL would end up there
    // as well.
    std::string& alvo = q.FieldByName("TIPO").AsString() == "D" ? destinatarios : transportadora;
    // The comma is written ahead of an address when the list already has one. Three addresses thus
    // give two commas, with none at either end, and skipped blank rows leave no gap.
    alvo += (alvo.empty() ? "" : ",") + email;
  }
}

// The default options are a temporary that lives until the call returns, long enough for the
// pointer to them that the other overload keeps in its context.
void MontaTx2NFe(TNFe& nfe) { MontaTx2NFe(nfe, OpcoesTx2NFe{}); }

// Builds the whole text in a local list and replaces nfe.NFe at the end. The early queries must
// come first: the version sets the layout flags, the model and environment select the technical
// notes, and the access key goes into the hash, all of which the header query needs as parameters.
// nfe.id_nota has to identify an existing note. Exceptions are not caught here.
void MontaTx2NFe(TNFe& nfe, const OpcoesTx2NFe& opcoes) {
  std::vector<std::string> lista;
  // The matching kTx2Salvar is pushed last, so everything appended in between belongs to this one
  // note.
  lista.push_back(kTx2Incluir);

  ContextoTx2NFe ctx;
  ctx.id_nota = nfe.id_nota;
  ctx.servico = opcoes.servico;
  // The context borrows the caller's options instead of owning a copy; it must not be kept beyond
  // this call.
  ctx.opcoes = &opcoes;
  // Two forms of the same label: the trimmed text as a whole, and below it the single letter used
  // to look up the technical notes.
  ctx.ambienteTexto = Apara(opcoes.ambiente);
  ctx.ambiente = LetraAmbiente(opcoes.ambiente);

  std::string chaveInicial, tipoPessoa;
  int enviaHash = 0, naoEnviaTransp = 0;
  {
    db::Query q(&DataModule_Library->Database1);
    AbreComNota(q, kSqlDadosNota, nfe.id_nota);
    FechaConsultaTx2 fecha(q);
    // Reached when NOTA_FISCAL has no row with this id, since the other tables are outer-joined. A
    // note that exists with an empty key gets past this point.
    if (q.Eof()) throw std::runtime_error("Atenção! A Chave de acesso não foi gerada corretamente!");
    ctx.empresa = static_cast<int>(q.FieldByName("CODIGO_EMPRESA").AsInteger());
    ctx.tipoDocumento = static_cast<int>(q.FieldByName("TIPO_DOCUMENTO").AsInteger());
    const std::string versao = Apara(q.FieldByName("VERSAO_XML").AsString());
    // With position 0, rfind looks at the first character alone, so this is a "starts with" test.
    // "3.10" sets layout310, "2.00" sets layout200, and "4.00" leaves both false. Layout 4 has no
    // flag of its own: it is the case where neither is set.
    ctx.layout310 = versao.rfind('3', 0) == 0;
    ctx.layout200 = versao.rfind('2', 0) == 0;
    chaveInicial = Apara(q.FieldByName("CHAVE_ACESSO").AsString());
    enviaHash = static_cast<int>(q.FieldByName("ENVIA_HASH").AsInteger());
    tipoPessoa = q.FieldByName("TIPO_PESSOA").AsString();
    naoEnviaTransp = static_cast<int>(q.FieldByName("NAO_ENVIA_TRANSP").AsInteger());
  }
  {
    db::Query q(&DataModule_Library->Database1);
    AbreComNota(q, kSqlModeloNota, nfe.id_nota);
    FechaConsultaTx2 fecha(q);
    // NVL in the SQL replaces just a null model. A model made of blanks comes through, is trimmed
    // to empty here and then also becomes 55.
    const std::string modelo = q.Eof() ? "" : Apara(q.Fields(0).AsString());
    ctx.modelo = modelo.empty() ? "55" : modelo;
  }

  int existe900 = 0, existe51 = 0, existeMono = 0;
  {
    db::Query q(&DataModule_Library->Database1);
    AbreComNota(q, kSqlExisteCst, nfe.id_nota);
    FechaConsultaTx2 fecha(q);
    // Read without an Eof test because an aggregate without GROUP BY returns exactly one row, even
    // for a note without items; a null column means that no item matched. Situation 090 matches
    // through its second and third characters, and 900 through the full comparison. For an issuer
    // of regime 1 the result matters in the header: without such an item, vBC_W03 and vICMS_W04
    // are written as 0.
    existe900 = q.FieldByName("EXISTE_900").IsNull() ? 0 : 1;
    existe51 = q.FieldByName("EXISTE_51").IsNull() ? 0 : 1;
    // One item with situation 002, 015 or 053 is enough to make the header write 0 for the ICMS
    // base and value, whatever the regime and the other items.
    existeMono = q.FieldByName("EXISTE_MONO").IsNull() ? 0 : 1;
  }
  (void)existe51;

  // Technical note 2020.006 version 1.10, or failing that 1.00, brings the
  // intermediary indicator; 2020.005 version 1.20 the technical responsible's CSRT.
  auto vigencia = DataVigenciaNotaTecnica("2020.006", ctx.modelo, ctx.ambiente, 1.10, ctx.empresa);
  // The fallback runs just when the newer version yields no date at all; a date found for 1.10 is
  // kept, even if it turns out not to apply yet.
  if (!vigencia) vigencia = DataVigenciaNotaTecnica("2020.006", ctx.modelo, ctx.ambiente, 1.00, ctx.empresa);
  const bool nt2020006 = NotaTecnicaAplicavel(vigencia);
  const bool nt2020005 =
      NotaTecnicaAplicavel(DataVigenciaNotaTecnica("2020.005", ctx.modelo, ctx.ambiente, 1.20, ctx.empresa));
  // Needs the access key from the first query and must precede the header query, which takes the
  // hash as a parameter. When the technical note does not apply, 0 is passed in place of the
  // company's setting. The header repeats both conditions for idCSRT_ZD08 and hashCSRT_ZD09, so
  // the identifier and the hash are governed by the same flags.
  const std::string hash = HashCSRTDaNota(nt2020005 ? enviaHash : 0, chaveInicial);

  {
    db::Query q(&DataModule_Library->Database1);
    // The key also supplies parts of the header: characters 36 to 43 become cNF_B03 and character
    // 44 becomes cDV_B23. Without a key, cNF_B03 falls back to the note's id. The view's
    // VISUALIZAR flag must be 1 for the note to return a row.
    q.SQL().SetText(kSqlTagsNFe);
    q.ParamByName("id_nota").SetAsInteger(nfe.id_nota);
    q.ParamByName("existeCST900").SetAsInteger(existe900);
    q.ParamByName("existeCSTMonofasica").SetAsInteger(existeMono);
    q.ParamByName("impressora_edoc").SetAsString(opcoes.impressora);
    // Decides, with the layout, whether the vehicle's plate is sent. At 0, layout 3 sends it for
    // any destination, while the others send it within the issuer's state or abroad, so a note
    // from SP to RJ carries none. At any other value the plate is sent just when state and city
    // are the issuer's own, in every layout.
    q.ParamByName("NAO_ENVIA_TRANSP").SetAsInteger(naoEnviaTransp);
    q.ParamByName("hashCSRT").SetAsString(hash);
    // Changes amounts as well as tags. With an ICMS of 180.00 of which 20.00 is FCP, layout 3
    // writes vICMS_W04 as 180.00; the other layouts write 160.00 and give the FCP a total of its
    // own in vFCP_W04h. That total is 0 for an interstate sale to a final consumer with indicator
    // 9.
    q.ParamByName("LAYOUT310").SetAsInteger(ctx.layout310 ? 1 : 0);
    q.ParamByName("NT2020006").SetAsInteger(nt2020006 ? 1 : 0);
    q.ParamByName("NT2020005").SetAsInteger(nt2020005 ? 1 : 0);
    q.Open();
    FechaConsultaTx2 fecha(q);
    // ID_A03 is the text NFe followed by the access key. It is read from the first row before the
    // loop starts; when the header query returns nothing, an empty string is passed instead. This
    // field of nfe is set well before nfe.NFe, so a later exception leaves it already changed.
    nfe.chave_acesso = ChaveAcessoDoIdNFe(q.Eof() ? std::string() : q.FieldByName("ID_A03").AsString());
    // The parts that hang on the header are added inside the loop, directly after it, and so
    // depend on the query returning a row.
    for (q.First(); !q.Eof(); q.Next()) {
      // Both checks come before the header is written. TIPO_DOCUMENTO is null-proofed to 1 in the
      // SQL, so a note without a type is not checked as an entry.
      if (q.FieldByName("TPNF_B11").AsInteger() == 0) ValidaCategoriaNotaEntrada(0, nfe.id_nota);
      // The person type comes from the first query, where a missing setting reads as J and
      // therefore counts as not F. The header uses the same setting to put the issuer's number
      // under CPF_C02a instead of CNPJ_C02.
      ValidaSerieEmitentePessoaFisica(static_cast<int>(q.FieldByName("SERIE_B07").AsInteger()), tipoPessoa == "F");
      EscreveCamposTx2(lista, q);
      MontaReferenciasNFe(lista, ctx);
      MontaCobrancaNFe(lista, nfe.id_nota, 0);
      MontaExportacaoNFe(lista, nfe.id_nota);
      MontaObsContribuinteNFe(lista, nfe.id_nota);
      MontaAutorizadosXmlNFe(lista, nfe.id_nota);
    }
  }

  // Items and payments take the whole context rather than the id, so ctx must be complete by now.
  // They run after the header query has gone out of scope.
  MontaItensNFe(lista, ctx);
  MontaPagamentosNFe(lista, ctx);

  std::string destinatarios, numeroNota, transportadora;
  EmailsDaNota(nfe.id_nota, destinatarios, numeroNota, transportadora);
  // Mind the order of the arguments: here the carrier comes before the number, while EmailsDaNota
  // takes the number before the carrier. All are strings, so the compiler would accept a swap
  // without a word.
  MontaEmailTx2NFe(lista, destinatarios, transportadora, numeroNota);
  lista.push_back(kTx2Salvar);

  // The list is moved, not copied, and lista must not be used after this. The move has to come
  // before GravaTx2NFe, which receives nothing but nfe.
  nfe.NFe = std::move(lista);
  GravaTx2NFe(nfe);
}
