// The document text of a point-of-sale coupon: header, totals, items,
// payment parts (YA, and YB for a sale through an intermediary), printer and
// e-mail lines. Every coupon statement runs on the point-of-sale connection.
#include "edoc/U_eDoc_NFCeTx2.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "edoc/U_eDoc_Categoria.h"
#include "edoc/U_eDoc_NFeTx2Partes.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/ui/Events.h"

namespace {

// One LIKE pattern and the code it yields. SqlBandeiraCartaoCupom pastes both between single
// quotes into SQL text, so neither may hold a quote, and the pattern has to be in capitals because
// the name is raised with UPPER before the comparison.
struct PadraoBandeira {
  const char* padrao;
  const char* codigo;
};

// The card brands of the layout (tBand) by the words of the operator's or the
// administrator's name; tried in code order, so "HIPERCARD" is 07 before "HIPER" 17.
const PadraoBandeira kPadroesBandeira[] = {
    {"%VISA%", "01"},       {"%MASTERCARD%", "02"}, {"%AMERICAN%EXPRESS%", "03"}, {"%SOROCRED%", "04"},
    {"%DINERS%CLUB%", "05"}, {"%ELO%", "06"},       {"%HIPERCARD%", "07"},        {"%AURA%", "08"},
    {"%CABAL%", "09"},      {"%ALELO%", "10"},      {"%BANES CARD%", "11"},       {"%CALCARD%", "12"},
    {"%CREDZ%", "13"},      {"%DISCOVER%", "14"},   {"%GOODCARD%", "15"},         {"%GREENCARD%", "16"},
    {"%HIPER%", "17"},      {"%JCB%", "18"},        {"%MAIS%", "19"},             {"%MAXVAN%", "20"},
    {"%POLICARD%", "21"},   {"%REDECOMPRAS%", "22"}, {"%SODEXO%", "23"},          {"%VALECARD%", "24"},
    {"%VEROCHEQUE%", "25"}, {"%VR%", "26"},         {"%TICKET%", "27"},
};

// The coupon's company, layouts, printing, e-mail and fiscal model, read once per text.
const char* const kSqlCupom =
    "SELECT C.CODIGO_EMPRESA, NVL(P.VERSAO_XML_NFCE, '4.00') VERSAO_XML_NFCE, NVL(P.VERSAO_XML, '4.00') VERSAO_XML,"
    "       V.FORMA_IMPRESSAO, V.NFCE_IMPRESSORA, C.EMAIL, M.CODIGO MODELO"
    "  FROM TALVO_PDV.CUPOM C"
    "  LEFT JOIN TALVO_PDV.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
    "  LEFT JOIN TALVO_PDV.PDV V ON V.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV"
    "  LEFT JOIN TALVO_PDV.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD"
    " WHERE C.ID_CUPOM = :CUPOM";

// The left join keeps a coupon whose model row is missing: it comes back as one row with a null
// CODIGO, which ModeloDe reads as "55".
const char* const kSqlModeloCupom =
    "SELECT M.CODIGO FROM TALVO_PDV.CUPOM C"
    "  LEFT JOIN TALVO_PDV.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD"
    " WHERE C.ID_CUPOM = :CUPOM";

// One date for one note and version, used by DataVigenciaNotaTecnicaPDV; a coupon build takes its
// four dates together from kSqlVigenciasCupom.
const char* const kSqlVigenciaPdv =
    "SELECT TALVO_PDV.DATAVIGENCIANOTATECNICA(:CODTECNICO, :EMPRESA, :MODELO_DOCUMENTO, :VERSAO, :AMBIENTE) "
    "AS DATA_VIGENCIA FROM DUAL";

// Every technical-note date a coupon text consults, in one statement.
const char* const kSqlVigenciasCupom =
    "SELECT TALVO_PDV.DATAVIGENCIANOTATECNICA('2020.006', :EMPRESA, :MODELO_DOCUMENTO, :V100, :AMBIENTE) NT100,"
    "       TALVO_PDV.DATAVIGENCIANOTATECNICA('2020.006', :EMPRESA, :MODELO_DOCUMENTO, :V110, :AMBIENTE) NT110,"
    "       TALVO_PDV.DATAVIGENCIANOTATECNICA('2020.006', :EMPRESA, :MODELO_DOCUMENTO, :V120, :AMBIENTE) NT120,"
    "       TALVO_PDV.DATAVIGENCIANOTATECNICA('2023.004', :EMPRESA, :MODELO_DOCUMENTO, :V111, :AMBIENTE) NT2023004"
    "  FROM DUAL";

// The operation nature whose items sum the largest total.
const char* const kSqlNaturezaCupom =
    "SELECT SUBSTR(I.CODIGO_NATUREZA_OPERACAO || ' ' || I.DESCRICAO_NATUREZA_OPERACAO, 1, 60) NATOP"
    "  FROM TALVO_PDV.CUPOM_ITEM I"
    " WHERE I.ID_CUPOM = :CUPOM AND NVL(I.CANCELADO, 0) = 0"
    " GROUP BY I.CODIGO_NATUREZA_OPERACAO, I.DESCRICAO_NATUREZA_OPERACAO"
    " ORDER BY SUM(I.VALOR_TOTAL) DESC, I.CODIGO_NATUREZA_OPERACAO";

// The header in one row. The column aliases serve as the keys of the text's lines, and
// MontaPagamentos later looks up indIntermed_b25c among them, so renaming that one breaks the
// payment part. C.CPF holds either kind of number and its digit count picks the column: 14 digits
// go to CNPJ_E02, 11 to CPF_E03. PTIPO_ENVIO picks the numbering: 'NFCE' takes SERIE and
// NUMERO_CUPOM, anything else SERIE_NFE and NUMERO_DOCUMENTO. DHEMI_B09 and DEMI_B09 have opposite
// conditions, so at most one of them has a value.
const char* const kSqlTagsNFCe = R"SQL(
SELECT :PTIPO_ENVIO || C.CHAVE_ACESSO ID_A03,
       CASE WHEN :PTIPO_ENVIO = 'NFE' THEN :PVERSAO_XML_NFE ELSE :PVERSAO_XML END VERSAO_A02,
       TALVO.CODIGO_UF_IBGE(E.UF) CUF_B02,
       NVL(C.SENHA_CHAVE_ACESSO, C.ID_CUPOM) CNF_B03,
       :NATOP NATOP_B04,
       CASE WHEN :PTIPO_ENVIO = 'NFE' AND :PVERSAO_XML_NFE = '3.10'
            THEN TALVO_PDV.RETORNA_FORMA_PGTO_NFCE(C.ID_CUPOM) END INDPAG_B05,
       C.CODIGO_MODELO_DOCUMENTO MOD_B06,
       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN C.SERIE ELSE C.SERIE_NFE END SERIE_B07,
       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN C.NUMERO_CUPOM ELSE C.NUMERO_DOCUMENTO END NNF_B08,
       CASE WHEN :PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00')
            THEN TALVO_PDV.FORMAT_DATE_NFCE(C.DATA_EMISSAO, E.FUSO_HORARIO) END DHEMI_B09,
       CASE WHEN NOT (:PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00'))
            THEN TO_CHAR(C.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(C.DATA_EMISSAO, 'HH24:MI:SS') END DEMI_B09,
       1 TPNF_B11,
       1 IDDEST_B11A,
       E.CODIGO_MUNICIPIO CMUNFG_B12,
       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN 4 ELSE 1 END TPIMP_B21,
       C.TIPO_EMISSAO_NFCE TPEMIS_B22,
       SUBSTR(C.CHAVE_ACESSO, 44, 1) CDV_B23,
       C.IDENTIFICACAO_AMBIENTE_NFCE TPAMB_B24,
       '1' FINNFE_B25,
       '1' INDFINAL_B25A,
       '1' INDPRES_B25B,
       CASE WHEN :NT110 = 1 THEN NVL(CP.UTILIZA_INTERMEDIADOR, 0) END indIntermed_b25c,
       0 PROCEMI_B26,
       0 VERPROC_B27,
       LPAD(TALVO.SO_NUMERO(E.CNPJ), 14, '0') CNPJ_C02,
       E.RAZAO_SOCIAL XNOME_C03,
       E.NOME_FANTASIA XFANT_C04,
       E.ENDERECO XLGR_C06,
       NVL(E.NUMERO, 'SN') NRO_C07,
       E.COMPLEMENTO XCPL_C08,
       E.BAIRRO XBAIRRO_C09,
       E.CODIGO_MUNICIPIO CMUN_C10,
       E.MUNICIPIO XMUN_C11,
       E.UF UF_C12,
       TALVO.SO_NUMERO(E.CEP) CEP_C13,
       '1058' CPAIS_C14,
       'BRASIL' XPAIS_C15,
       TALVO.SO_NUMERO(E.TELEFONE) FONE_C16,
       TALVO.SO_NUMERO(E.INSCRICAO_ESTADUAL) IE_C17,
       E.REGIME_TRIBUTARIO CRT_C21,
       CASE WHEN LENGTH(TALVO.SO_NUMERO(C.CPF)) = 14 THEN TALVO.SO_NUMERO(C.CPF) END CNPJ_E02,
       CASE WHEN LENGTH(TALVO.SO_NUMERO(C.CPF)) = 11 THEN TALVO.SO_NUMERO(C.CPF) END CPF_E03,
       CASE WHEN TALVO.SO_NUMERO(C.CPF) IS NOT NULL THEN C.NOME_CONSUMIDOR END XNOME_E04,
       CASE WHEN D.END_DEST = 1 THEN D.XLGR END XLGR_E06,
       CASE WHEN D.END_DEST = 1 THEN NVL(D.NRO, 'SN') END NRO_E07,
       CASE WHEN D.END_DEST = 1 THEN D.XCPL END XCPL_E08,
       CASE WHEN D.END_DEST = 1 THEN D.XBAIRRO END XBAIRRO_E09,
       CASE WHEN D.END_DEST = 1 THEN D.CMUN END CMUN_E10,
       CASE WHEN D.END_DEST = 1 THEN D.XMUN END XMUN_E11,
       CASE WHEN D.END_DEST = 1 THEN D.UF END UF_E12,
       CASE WHEN D.END_DEST = 1 THEN TALVO.SO_NUMERO(D.CEP) END CEP_E13,
       CASE WHEN D.END_DEST = 1 THEN '1058' END CPAIS_E14,
       CASE WHEN D.END_DEST = 1 THEN 'BRASIL' END XPAIS_E15,
       CASE WHEN D.END_DEST = 1 THEN TALVO.SO_NUMERO(D.FONE) END FONE_E16,
       CASE WHEN TALVO.SO_NUMERO(C.CPF) IS NULL THEN NULL
            WHEN :PTIPO_ENVIO = 'NFE' AND TALVO.SO_NUMERO(D.IE) IS NOT NULL THEN '1' ELSE '9' END INDIEDEST_E16A,
       CASE WHEN TALVO.SO_NUMERO(C.CPF) IS NOT NULL AND :PTIPO_ENVIO = 'NFE'
            THEN TALVO.SO_NUMERO(D.IE) END IE_E17,
       CASE WHEN TALVO.SO_NUMERO(C.CPF) IS NOT NULL THEN TRIM(D.SUFRAMA) END ISUF_E18,
       C.INFORMACAO_COMPLEMENTAR INFCPL_Z03,
       TALVO.SO_NUMERO(P.RESPONSAVEL_TECNICO_CNPJ) CNPJ_ZD02,
       P.RESPONSAVEL_TECNICO_CONTATO XCONTATO_ZD04,
       P.RESPONSAVEL_TECNICO_EMAIL EMAIL_ZD05,
       TALVO.SO_NUMERO(P.RESPONSAVEL_TECNICO_FONE) FONE_ZD06,
       C.ID_CUPOM
  FROM TALVO_PDV.CUPOM C
  LEFT JOIN TALVO_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  LEFT JOIN TALVO_PDV.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  LEFT JOIN TALVO_PDV.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO
  -- the identified recipient's address: the coupon's rural property, else its client; written
  -- whole or not at all (the layout's enderDest has no optional street, district or town)
  LEFT JOIN (SELECT C2.ID_CUPOM,
                    CASE WHEN TALVO.SO_NUMERO(C2.CPF) IS NOT NULL
                          AND NVL(PRU.ENDERECO, CLI.ENDERECO) IS NOT NULL AND NVL(PRU.BAIRRO, CLI.BAIRRO) IS NOT NULL
                          AND CID.CODIGO_MUNICIPIO IS NOT NULL THEN 1 ELSE 0 END END_DEST,
                    CASE WHEN PRU.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PRU.ENDERECO ELSE CLI.ENDERECO END XLGR,
                    CASE WHEN PRU.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PRU.NUMERO ELSE CLI.NUMERO END NRO,
                    CASE WHEN PRU.ID_PROPRIEDADE_RURAL IS NULL THEN CLI.COMPLEMENTO END XCPL,
                    CASE WHEN PRU.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PRU.BAIRRO ELSE CLI.BAIRRO END XBAIRRO,
                    CASE WHEN PRU.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PRU.CEP ELSE CLI.CEP END CEP,
                    CID.CODIGO_MUNICIPIO CMUN, CID.DESCRICAO XMUN, CID.UF,
                    CLI.TELEFONE FONE, CLI.INSCRICAO_ESTADUAL IE, CLI.SUFRAMA
               FROM TALVO_PDV.CUPOM C2
               LEFT JOIN TALVO_PDV.CLIENTE CLI ON CLI.CODIGO_CLIENTE = C2.CODIGO_CLIENTE
               LEFT JOIN TALVO_PDV.PROPRIEDADE_RURAL PRU ON PRU.ID_PROPRIEDADE_RURAL = C2.ID_PROPRIEDADE_RURAL
               LEFT JOIN TALVO_PDV.CEP CC ON CC.CEP = NVL(PRU.CEP, CLI.CEP)
               LEFT JOIN TALVO_PDV.CIDADE CID ON CID.ID_CIDADE = CC.ID_CIDADE
              WHERE C2.ID_CUPOM = :P_ID_CUPOM) D ON D.ID_CUPOM = C.ID_CUPOM
 WHERE C.ID_CUPOM = :P_ID_CUPOM
)SQL";

// An aggregate with no GROUP BY gives one row even for a coupon with no live item, and NVL turns
// its null sums into 0. VPROD_W07 is gross; the discount comes off in VNF_W16. Goods 100, discount
// 10, other charges 5, substitution ICMS 8, its poverty fund 1 and IPI 2 give 100 - 10 + 5 + 8 + 1
// + 2 = 106 in layout 4.00, and 105 in another layout, where the fund is left out.
const char* const kSqlTagsNFCeTotais = R"SQL(
SELECT TALVO_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.ICMS_BASE), 0), 2) VBC_W03,
       TALVO_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.ICMS_VALOR), 0), 2) VICMS_W04,
       TALVO_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.ICMS_DESONERADO_VALOR), 0), 2) vICMSDeson_W04a,
       CASE WHEN :PVERSAO_XML_NFE = '4.00' THEN TALVO_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.FCP_VALOR), 0), 2) END VFCP_W04H,
       TALVO_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.ICMS_ST_BASE), 0), 2) VBCST_W05,
       TALVO_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.ICMS_ST_VALOR), 0), 2) VST_W06,
       CASE WHEN :PVERSAO_XML_NFE = '4.00' THEN TALVO_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.FCP_ST_VALOR), 0), 2) END VFCPST_W06A,
       CASE WHEN :PVERSAO_XML_NFE = '4.00'
            THEN TALVO_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.FCP_ST_RET_VALOR), 0), 2) END VFCPSTRET_W06B,
       TALVO_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.VALOR_TOTAL), 0), 2) VPROD_W07,
       '0.00' VFRETE_W08,
       '0.00' VSEG_W09,
       TALVO_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.VALOR_DESCONTO), 0), 2) VDESC_W10,
       '0.00' VII_W11,
       TALVO_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.IPI_VALOR), 0), 2) VIPI_W12,
       CASE WHEN :PVERSAO_XML_NFE = '4.00' THEN '0.00' END VIPIDEVOL_W12A,
       TALVO_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.PIS_VALOR), 0), 2) VPIS_W13,
       TALVO_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.COFINS_VALOR), 0), 2) VCOFINS_W14,
       TALVO_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.VALOR_OUTROS), 0), 2) VOUTRO_W15,
       -- the exempted ICMS is not deducted: the coupon never says so of an item
       TALVO_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.VALOR_TOTAL), 0) - NVL(SUM(I.VALOR_DESCONTO), 0)
                                   + NVL(SUM(I.VALOR_OUTROS), 0) + NVL(SUM(I.ICMS_ST_VALOR), 0)
                                   + CASE WHEN :PVERSAO_XML_NFE = '4.00' THEN NVL(SUM(I.FCP_ST_VALOR), 0) ELSE 0 END
                                   + NVL(SUM(I.IPI_VALOR), 0), 2) VNF_W16,
       TALVO_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.VALOR_TRIBUTOS), 0), 2) vTotTrib_W16a,
       '9' MODFRETE_X02,
       MAX(I.ID_CUPOM) ID_CUPOM
  FROM TALVO_PDV.CUPOM_ITEM I
 WHERE I.ID_CUPOM = :P_ID_CUPOM AND NVL(I.CANCELADO, 0) = 0
)SQL";

// The change of a layout-3.10 coupon. Its key keeps the letter case the
// converter reads ("ValorTroco"), which a server reports in capitals, so the
// line is written from the value.
const char* const kSqlTagsNFCeExtra =
    "SELECT TALVO_PDV.FORMAT_VALOR_NFCE(NVL(C.VALOR_TROCO, 0), 2) VALOR_TROCO, C.ID_CUPOM"
    "  FROM TALVO_PDV.CUPOM C WHERE C.ID_CUPOM = :P_ID_CUPOM";

// The columns of an item's lines, in the text's order, and the decimals of
// those written as numbers (-1: the value as it reads). The server rounds
// them in its statement (FORMAT_VALOR_NFCE, exact in NUMERIC); the embedded
// back-end reads them bare and writes them with the routine that function
// runs there, sparing a call back out of the statement for each of them.
struct ColunaItemNFCe {
  const char* expressao;
  const char* nome;
  int casas;
};
// ICMS_CST holds two kinds of code, told apart by length: '20' fills CST_N12, '102' fills
// CSOSN_N12A. The code lists then decide which groups carry values, and a CASE with no match gives
// null. A list is repeated over the rows of its group, so a new code has to be considered in each
// of them, or the group comes out in part. With '60' and a retained value of 12, vBCSTRet_N26,
// pST_N26a and vICMSSTRet_N27 are filled, while VBC_N15, PICMS_N16 and VICMS_N17 stay null.
const ColunaItemNFCe kColunasItemNFCe[] = {
    {"I.NUMERO_ITEM", "NITEM_H02", -1},
    {"NVL(I.GTIN, 'SEM GTIN')", "CEAN_I03", -1},
    {"I.CODIGO_PRODUTO", "CPROD_I02", -1},
    {"TRIM(I.CODIGO_BARRAS)", "cBarra_I03a", -1},
    {"CASE WHEN :AMBIENTE = 'H' AND I.NUMERO_ITEM = 1"
     " THEN 'NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL' ELSE I.DESCRICAO END",
     "XPROD_I04", -1},
    {"I.NCM", "NCM_I05", -1},
    {"I.CEST", "CEST_I05c", -1},
    // the scale and its maker go with the CEST code, as the layout groups them
    {"CASE WHEN I.CEST IS NOT NULL THEN I.ESCALA_RELEVANTE END", "indEscala_I05d", -1},
    {"CASE WHEN I.CEST IS NOT NULL AND I.ESCALA_RELEVANTE = 'N' THEN TALVO.SO_NUMERO(I.CNPJ_FABRICANTE) END",
     "CNPJFab_I05e", -1},
    {"I.CODIGO_BENEFICIO_FISCAL", "cBenef_I05f", -1},
    {"TRIM(I.EXTIPI)", "EXTIPI_I06", -1},
    {"I.CFOP", "CFOP_I08", -1},
    {"I.UNIDADE", "UCOM_I09", -1},
    {"I.QUANTIDADE", "QCOM_I10", 4},
    {"I.VALOR_UNITARIO", "VUNCOM_I10A", 10},
    {"I.VALOR_TOTAL", "VPROD_I11", 2},
    {"NVL(I.GTIN, 'SEM GTIN')", "cEANTrib_I12", -1},
    {"TRIM(I.CODIGO_BARRAS)", "cBarraTrib_I71", -1},
    {"I.UNIDADE", "UTRIB_I13", -1},
    {"I.QUANTIDADE", "QTRIB_I14", 4},
    {"I.VALOR_UNITARIO", "VUNTRIB_I14A", 10},
    {"NVL(I.ICMS_ORIGEM, 0)", "ORIG_N11", -1},
    {"CASE WHEN LENGTH(I.ICMS_CST) <= 2 THEN I.ICMS_CST END", "CST_N12", -1},
    {"CASE WHEN I.ICMS_CST IN ('00', '10', '20', '70', '90', '900') THEN '3' END", "MODBC_N13", -1},
    {"CASE WHEN I.ICMS_CST IN ('20', '70') THEN I.ICMS_REDUCAO_BASE END", "PREDBC_N14", 2},
    {"CASE WHEN I.ICMS_CST IN ('00', '10', '20', '70', '90', '900') THEN NVL(I.ICMS_BASE, 0) END", "VBC_N15", 2},
    {"CASE WHEN I.ICMS_CST IN ('00', '10', '20', '70', '90', '900') THEN NVL(I.ICMS_ALIQUOTA, 0) END", "PICMS_N16", 2},
    {"CASE WHEN I.ICMS_CST IN ('00', '10', '20', '70', '90', '900') THEN NVL(I.ICMS_VALOR, 0) END", "VICMS_N17", 2},
    // the poverty fund of the item's own ICMS; a sale taxed in full carries no base of its own
    {"CASE WHEN I.ICMS_CST IN ('10', '20', '51', '70', '90') AND NVL(I.FCP_ALIQUOTA, 0) <> 0"
     " THEN NVL(I.FCP_BASE, I.ICMS_BASE) END",
     "vBCFCP_N17a", 2},
    {"CASE WHEN I.ICMS_CST IN ('00', '10', '20', '51', '70', '90') AND NVL(I.FCP_ALIQUOTA, 0) <> 0"
     " THEN I.FCP_ALIQUOTA END",
     "pFCP_N17b", 4},
    {"CASE WHEN I.ICMS_CST IN ('00', '10', '20', '51', '70', '90') AND NVL(I.FCP_ALIQUOTA, 0) <> 0"
     " THEN NVL(I.FCP_VALOR, 0) END",
     "vFCP_N17c", 2},
    // tax substitution charged on the sale, with its own poverty fund
    {"CASE WHEN I.ICMS_CST IN ('10', '30', '70', '90', '201', '202', '203', '900')"
     " AND I.ICMS_ST_VALOR IS NOT NULL THEN NVL(I.ICMS_ST_MODALIDADE, 4) END",
     "MODBCST_N18", -1},
    {"CASE WHEN I.ICMS_CST IN ('10', '30', '70', '90', '201', '202', '203', '900')"
     " AND I.ICMS_ST_VALOR IS NOT NULL AND NVL(I.ICMS_ST_MODALIDADE, 4) = 4"
     " AND I.ICMS_ST_MVA IS NOT NULL THEN I.ICMS_ST_MVA END",
     "PMVAST_N19", 4},
    {"CASE WHEN I.ICMS_CST IN ('10', '30', '70', '90', '201', '202', '203', '900')"
     " AND I.ICMS_ST_VALOR IS NOT NULL THEN NVL(I.ICMS_ST_BASE, 0) END",
     "VBCST_N21", 2},
    {"CASE WHEN I.ICMS_CST IN ('10', '30', '70', '90', '201', '202', '203', '900')"
     " AND I.ICMS_ST_VALOR IS NOT NULL THEN NVL(I.ICMS_ST_ALIQUOTA, 0) END",
     "PICMSST_N22", 4},
    {"CASE WHEN I.ICMS_CST IN ('10', '30', '70', '90', '201', '202', '203', '900')"
     " AND I.ICMS_ST_VALOR IS NOT NULL THEN I.ICMS_ST_VALOR END",
     "VICMSST_N23", 2},
    {"CASE WHEN I.ICMS_CST IN ('10', '30', '70', '90', '201', '202', '203', '900')"
     " AND I.ICMS_ST_VALOR IS NOT NULL AND NVL(I.FCP_ST_ALIQUOTA, 0) <> 0"
     " THEN NVL(I.FCP_ST_BASE, I.ICMS_ST_BASE) END",
     "vBCFCPST_N23a", 2},
    {"CASE WHEN I.ICMS_CST IN ('10', '30', '70', '90', '201', '202', '203', '900')"
     " AND I.ICMS_ST_VALOR IS NOT NULL AND NVL(I.FCP_ST_ALIQUOTA, 0) <> 0 THEN I.FCP_ST_ALIQUOTA END",
     "pFCPST_N23b", 4},
    {"CASE WHEN I.ICMS_CST IN ('10', '30', '70', '90', '201', '202', '203', '900')"
     " AND I.ICMS_ST_VALOR IS NOT NULL AND NVL(I.FCP_ST_ALIQUOTA, 0) <> 0 THEN NVL(I.FCP_ST_VALOR, 0) END",
     "vFCPST_N23d", 2},
    // tax substitution retained before; the layout takes its base, rate and value together
    {"CASE WHEN I.ICMS_CST IN ('60', '500') AND I.ICMS_ST_RET_VALOR IS NOT NULL"
     " THEN NVL(I.ICMS_ST_RET_BASE, 0) END",
     "vBCSTRet_N26", 2},
    {"CASE WHEN I.ICMS_CST IN ('60', '500') AND I.ICMS_ST_RET_VALOR IS NOT NULL"
     " THEN NVL(I.ICMS_ST_RET_ALIQUOTA, 0) END",
     "pST_N26a", 4},
    {"CASE WHEN I.ICMS_CST IN ('60', '500') AND I.ICMS_ST_RET_VALOR IS NOT NULL"
     " AND I.ICMS_SUBSTITUTO_VALOR IS NOT NULL THEN I.ICMS_SUBSTITUTO_VALOR END",
     "vICMSSubstituto_N26b", 2},
    {"CASE WHEN I.ICMS_CST IN ('60', '500') AND I.ICMS_ST_RET_VALOR IS NOT NULL THEN I.ICMS_ST_RET_VALOR END",
     "vICMSSTRet_N27", 2},
    {"CASE WHEN I.ICMS_CST IN ('60', '500') AND NVL(I.FCP_ST_RET_ALIQUOTA, 0) <> 0"
     " THEN NVL(I.FCP_ST_RET_BASE, 0) END",
     "vBCFCPSTRet_N27a", 2},
    {"CASE WHEN I.ICMS_CST IN ('60', '500') AND NVL(I.FCP_ST_RET_ALIQUOTA, 0) <> 0"
     " THEN I.FCP_ST_RET_ALIQUOTA END",
     "pFCPSTRet_N27b", 4},
    {"CASE WHEN I.ICMS_CST IN ('60', '500') AND NVL(I.FCP_ST_RET_ALIQUOTA, 0) <> 0"
     " THEN NVL(I.FCP_ST_RET_VALOR, 0) END",
     "vFCPSTRet_N27d", 2},
    // exempted ICMS: the value and its reason go together
    {"CASE WHEN I.ICMS_CST IN ('20', '30', '40', '41', '50', '70', '90')"
     " AND I.ICMS_DESONERADO_VALOR IS NOT NULL THEN I.ICMS_DESONERADO_VALOR END",
     "vICMSDeson_N28a", 2},
    {"CASE WHEN I.ICMS_CST IN ('20', '30', '40', '41', '50', '70', '90')"
     " AND I.ICMS_DESONERADO_VALOR IS NOT NULL THEN NVL(I.ICMS_MOTIVO_DESONERACAO, 9) END",
     "MOTDESICMS_N28", -1},
    {"CASE WHEN LENGTH(I.ICMS_CST) = 3 THEN I.ICMS_CST END", "CSOSN_N12A", -1},
    // the Simples Nacional credit: required of 101 and 201, optional of 900
    {"CASE WHEN I.ICMS_CST IN ('101', '201') OR (I.ICMS_CST = '900'"
     " AND I.SN_CREDITO_VALOR IS NOT NULL) THEN NVL(I.SN_CREDITO_ALIQUOTA, 0) END",
     "PCREDSN_N29", 4},
    {"CASE WHEN I.ICMS_CST IN ('101', '201') OR (I.ICMS_CST = '900'"
     " AND I.SN_CREDITO_VALOR IS NOT NULL) THEN NVL(I.SN_CREDITO_VALOR, 0) END",
     "VCREDICMSSN_N30", 2},
    {"CASE WHEN I.IPI_CST IS NOT NULL THEN LPAD(NVL(I.IPI_ENQUADRAMENTO, '999'), 3, '0') END", "CENQ_O06", -1},
    {"I.IPI_CST", "CST_O09", -1},
    {"CASE WHEN I.IPI_CST IN ('00', '49', '50', '99') THEN NVL(I.IPI_BASE, 0) END", "vBC_O10", 2},
    {"CASE WHEN I.IPI_CST IN ('00', '49', '50', '99') THEN NVL(I.IPI_ALIQUOTA, 0) END", "pIPI_O13", 4},
    {"CASE WHEN I.IPI_CST IN ('00', '49', '50', '99') THEN NVL(I.IPI_VALOR, 0) END", "vIPI_O14", 2},
    {"I.PIS_CST", "CST_Q06", -1},
    {"CASE WHEN I.PIS_CST IN ('01', '02') THEN NVL(I.PIS_BASE, 0) END", "VBC_Q07", 2},
    {"CASE WHEN I.PIS_CST IN ('01', '02') THEN NVL(I.PIS_ALIQUOTA, 0) END", "PPIS_Q08", 4},
    {"CASE WHEN I.PIS_CST IN ('01', '02', '03') THEN NVL(I.PIS_VALOR, 0) END", "VPIS_Q09", 2},
    {"CASE WHEN I.PIS_CST = '03' THEN NVL(I.PIS_QUANTIDADE_BASE, I.QUANTIDADE) END", "QBCPROD_Q10", 4},
    {"CASE WHEN I.PIS_CST = '03' THEN NVL(I.PIS_VALOR_UNIDADE, 0) END", "VALIQPROD_Q11", 4},
    {"I.COFINS_CST", "CST_S06", -1},
    {"CASE WHEN I.COFINS_CST IN ('01', '02') THEN NVL(I.COFINS_BASE, 0) END", "VBC_S07", 2},
    {"CASE WHEN I.COFINS_CST IN ('01', '02') THEN NVL(I.COFINS_ALIQUOTA, 0) END", "PCOFINS_S08", 4},
    {"CASE WHEN I.COFINS_CST IN ('01', '02', '03') THEN NVL(I.COFINS_VALOR, 0) END", "VCOFINS_S11", 2},
    {"CASE WHEN I.COFINS_CST = '03' THEN NVL(I.COFINS_QUANTIDADE_BASE, I.QUANTIDADE) END", "QBCPROD_S09", 4},
    {"CASE WHEN I.COFINS_CST = '03' THEN NVL(I.COFINS_VALOR_UNIDADE, 0) END", "VALIQPROD_S10", 4},
    {"CASE WHEN NVL(I.VALOR_DESCONTO, 0) > 0 THEN I.VALOR_DESCONTO END", "VDESC_I17", 2},
    {"CASE WHEN NVL(I.VALOR_OUTROS, 0) > 0 THEN I.VALOR_OUTROS END", "VOUTRO_I17A", 2},
    {"1", "INDTOT_I17B", -1},
    {"NVL(I.VALOR_TRIBUTOS, 0)", "vTotTrib_M02", 2},
};

// The items' statement; `formatado`: the numbers rounded by the statement itself.
std::string SqlItensNFCe(bool formatado) {
  // Both forms come from the same table, so they have the same columns in the same order and
  // differ in the rounding calls alone.
  std::string sql = "SELECT ";
  for (const ColunaItemNFCe& c : kColunasItemNFCe) {
    // With its 4 decimals the quantity becomes TALVO_PDV.FORMAT_VALOR_NFCE(I.QUANTIDADE, 4)
    // QCOM_I10 when formatado is set, and I.QUANTIDADE QCOM_I10 otherwise; a column marked -1 is
    // the same in both.
    if (c.casas >= 0 && formatado)
      sql += std::string("TALVO_PDV.FORMAT_VALOR_NFCE(") + c.expressao + ", " + std::to_string(c.casas) + ")";
    else
      sql += c.expressao;
    // The comma can follow the table's last entry too, because I.ID_CUPOM_ITEM is put after the
    // loop.
    sql += std::string(" ") + c.nome + ",\n       ";
  }
  // This closing column has no entry in the table, so the query has one column more than the
  // decimals list built in MontaItensNFCe. Cancelled items are left out here as they are in the
  // totals; if the two filters differed, the items would not add up to VPROD_W07.
  return sql + "I.ID_CUPOM_ITEM\n  FROM TALVO_PDV.CUPOM_ITEM I\n WHERE I.ID_CUPOM = :P_ID_CUPOM AND NVL(I.CANCELADO, 0) = 0"
               "\n ORDER BY I.NUMERO_ITEM";
}

// Card payments through the terminal (a sale "CRT" not undone by a "CNC"),
// then the payments typed by hand. Cash carries the change in its amount and
// its own line, except in the 3.xx layouts.
const char* const kSqlParteNFCe = R"SQL(
SELECT X.TPAG tPag_YA02, X.XPAG xPag_YA02a, X.VPAG vPag_YA03, X.TPINTEGRA tpIntegra_YA04a, X.CNPJ_CRED CNPJ_YA05,
       X.TBAND tBand_YA06, X.CAUT cAut_YA07, X.VTROCO vTroco_YA09, X.CNPJPAG CNPJPag_YA03c, X.UFPAG UFPag_YA03d,
       X.CNPJRECEB CNPJReceb_YA07a, X.ID_CUPOM
  FROM (SELECT 1 ORDEM, R.ID_CUPOM_RECEBIMENTO ID_RECEBIMENTO, F.CODIGO_FORMA_PGTO_SEFAZ TPAG,
               CASE WHEN F.CODIGO_FORMA_PGTO_SEFAZ = '99' AND :NT120 = 1 THEN NVL(R.DESCRICAO, F.DESCRICAO) END XPAG,
               TALVO_PDV.FORMAT_VALOR_NFCE(R.VALOR + CASE WHEN F.CODIGO_FORMA_PGTO_SEFAZ = '01'
                   AND SUBSTR(:PVERSAO_XML, 1, 1) <> '3' THEN NVL(C.VALOR_TROCO, 0) ELSE 0 END, 2) VPAG,
               '1' TPINTEGRA,
               CASE WHEN :NT110 = 1 AND :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED ELSE TALVO.SO_NUMERO(O.CPF_CNPJ) END CNPJ_CRED,
               %BANDEIRA% TBAND,
               T.CODIGO_AUTORIZACAO CAUT,
               CASE WHEN F.CODIGO_FORMA_PGTO_SEFAZ = '01' AND SUBSTR(:PVERSAO_XML, 1, 1) <> '3'
                    THEN TALVO_PDV.FORMAT_VALOR_NFCE(NVL(C.VALOR_TROCO, 0), 2) END VTROCO,
               CASE WHEN :NT2023004 = 1 THEN TALVO.SO_NUMERO(O.CPF_CNPJ) END CNPJPAG,
               CASE WHEN :NT2023004 = 1 THEN O.UF END UFPAG,
               CASE WHEN :NT2023004 = 1 AND LENGTH(TALVO.SO_NUMERO(E.CNPJ)) > 11
                    THEN LPAD(TALVO.SO_NUMERO(E.CNPJ), 14, '0') END CNPJRECEB,
               C.ID_CUPOM
          FROM TALVO_PDV.CUPOM_RECEBIMENTO R
          JOIN TALVO_PDV.CUPOM C ON C.ID_CUPOM = R.ID_CUPOM
          JOIN TALVO_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO
          LEFT JOIN TALVO_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA
          JOIN TALVO_PDV.TEF_OPERACAO T
            ON T.ID_TEF_OPERACAO = (SELECT MAX(T2.ID_TEF_OPERACAO)
                                               FROM TALVO_PDV.TEF_OPERACAO T2
                                              WHERE T2.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO
                                                AND T2.TIPO_OPERACAO = 'CRT')
          LEFT JOIN TALVO_PDV.OPERADORA_CARTAO O
            ON O.ID_OPERADORA_CARTAO = (SELECT MIN(O2.ID_OPERADORA_CARTAO) FROM TALVO_PDV.OPERADORA_CARTAO O2
                                         WHERE O2.ID_OPERADORA_CARTAO = R.ID_OPERADORA_CARTAO
                                            OR (R.ID_OPERADORA_CARTAO IS NULL AND O2.NOME_REDE = T.NOME_REDE
                                                AND O2.NOME_ADMINISTRADORA = T.NOME_ADMINISTRADORA))
         WHERE R.ID_CUPOM = :P_ID_CUPOM AND R.ORIGEM = 'T'
           AND NOT EXISTS (SELECT 1 FROM TALVO_PDV.TEF_OPERACAO T3
                            WHERE T3.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND T3.TIPO_OPERACAO = 'CNC')
        UNION ALL
        SELECT 2, R.ID_CUPOM_RECEBIMENTO, F.CODIGO_FORMA_PGTO_SEFAZ,
               CASE WHEN F.CODIGO_FORMA_PGTO_SEFAZ = '99' AND :NT120 = 1 THEN NVL(R.DESCRICAO, F.DESCRICAO) END,
               TALVO_PDV.FORMAT_VALOR_NFCE(R.VALOR + CASE WHEN F.CODIGO_FORMA_PGTO_SEFAZ = '01'
                   AND SUBSTR(:PVERSAO_XML, 1, 1) <> '3' THEN NVL(C.VALOR_TROCO, 0) ELSE 0 END, 2),
               CASE WHEN F.CODIGO_FORMA_PGTO_SEFAZ IN ('03', '04') THEN '2' END,
               CASE WHEN :NT110 = 1 AND :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED END,
               NULL, NULL,
               CASE WHEN F.CODIGO_FORMA_PGTO_SEFAZ = '01' AND SUBSTR(:PVERSAO_XML, 1, 1) <> '3'
                    THEN TALVO_PDV.FORMAT_VALOR_NFCE(NVL(C.VALOR_TROCO, 0), 2) END,
               NULL, NULL,
               CASE WHEN :NT2023004 = 1 AND LENGTH(TALVO.SO_NUMERO(E.CNPJ)) > 11
                    THEN LPAD(TALVO.SO_NUMERO(E.CNPJ), 14, '0') END,
               C.ID_CUPOM
          FROM TALVO_PDV.CUPOM_RECEBIMENTO R
          JOIN TALVO_PDV.CUPOM C ON C.ID_CUPOM = R.ID_CUPOM
          JOIN TALVO_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO
          LEFT JOIN TALVO_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA
         WHERE R.ID_CUPOM = :P_ID_CUPOM AND NVL(R.ORIGEM, 'M') = 'M') X
 ORDER BY X.ORDEM, X.ID_RECEBIMENTO
)SQL";

// The intermediary part, on the plug-in's session.
const char* const kSqlParteYB =
    "SELECT CASE WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED END CNPJ_YB02,"
    "       CASE WHEN :ENVIOU_B25C = '1' THEN :ID_PERFIL END idCadIntTran_YB03,"
    "       'FIXO' CHAVE FROM DUAL";

// The point-of-sale connection given in the options, or the library's own Database1 when there is
// none. The pointer is borrowed, so callers must not delete it.
db::Database* Conexao(const OpcoesTx2NFCe& opcoes) {
  return opcoes.pdv ? opcoes.pdv : &DataModule_Library->Database1;
}


// The key of `linha` (the text before its first "=") is `chave` (which has no "="), letter case
// ignored; compared in place, as the search runs over every line of a long text.
bool ChaveIgual(const std::string& linha, const std::string& chave) {
  // The length test comes first because it makes linha[chave.size()] a valid index. Demanding "="
  // at that spot rejects longer keys: for the key "VBC", the line "VBC_W03=0.00" has "_" there.
  if (linha.size() <= chave.size() || linha[chave.size()] != '=') return false;
  // The casts matter for accented letters: std::toupper is undefined for a negative char.
  for (size_t i = 0; i < chave.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(linha[i])) != std::toupper(static_cast<unsigned char>(chave[i])))
      return false;
  return true;
}

// The environment is cut to its first letter for the date function, with the letter case kept:
// "Homologacao" gives "H", an empty text gives "P".
std::string LetraAmbiente(const std::string& ambiente) { return ambiente.empty() ? "P" : ambiente.substr(0, 1); }

// Trims blanks, tabs and line ends on both sides. In " 55 " the first kept character is at 1 and
// the last at 2, so 2 - 1 + 1 = 2 characters remain.
std::string Apara(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  // An all-blank text has to leave here, as substr with npos as its start would throw.
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The fiscal model of a coupon from the CODIGO its model row gives: "55" when there is none.
std::string ModeloDe(const db::Field& codigo) {
  // A code made of blanks counts as no code, so a null and a blank both end as "55".
  const std::string modelo = codigo.IsNull() ? std::string() : Apara(codigo.AsString());
  return modelo.empty() ? "55" : modelo;
}

// What one build reads once about the coupon.
struct DadosCupom {
  int empresa = 0;
  // The two versions come from the statement with '4.00' as their default, also when the company
  // has no parameter row. The printing, printer and e-mail texts may be empty; modelo is not,
  // thanks to ModeloDe.
  std::string versaoNFCe, versaoNFe, formaImpressao, impressora, email, modelo;
};

// The technical-note dates of one coupon (its company, model and environment letter).
struct VigenciasCupom {
  // An empty optional means the date function gave no date. The first three belong to versions
  // 1.00, 1.10 and 1.20 of note 2020.006, the last to version 1.11 of note 2023.004. In
  // MontaPagamentos nt100 decides on the intermediary line and the restricted payment codes, while
  // the others become flags for the SQL.
  std::optional<db::TDateTime> nt100, nt110, nt120, nt2023004;
};

// Reads the coupon row once and throws if it does not exist, so the full text, the payments and
// the e-mail lines all fail on an unknown coupon. MontaItensNFCe does not pass through here and
// simply adds nothing for one.
DadosCupom LeCupom(double idCupom, db::Database* conexao) {
  db::Query q(conexao);
  q.SQL().SetText(kSqlCupom);
  q.ParamByName("CUPOM").SetAsFloat(idCupom);
  q.Open();
  FechaConsultaTx2 fecha(q);
  if (q.Eof()) throw std::runtime_error("O cupom " + db::FloatToStr(idCupom) + " não foi encontrado.");
  DadosCupom d;
  d.empresa = q.FieldByName("CODIGO_EMPRESA").IsNull() ? 0 : static_cast<int>(q.FieldByName("CODIGO_EMPRESA").AsFloat());
  d.versaoNFCe = q.FieldByName("VERSAO_XML_NFCE").AsString();
  d.versaoNFe = q.FieldByName("VERSAO_XML").AsString();
  d.formaImpressao = q.FieldByName("FORMA_IMPRESSAO").AsString();
  d.impressora = q.FieldByName("NFCE_IMPRESSORA").AsString();
  d.email = q.FieldByName("EMAIL").AsString();
  d.modelo = ModeloDe(q.FieldByName("MODELO"));
  return d;
}

// Keeps a missing date apart from a real one, so that callers test the optional and no default
// date takes part in a comparison.
std::optional<db::TDateTime> DataDe(const db::Field& f) {
  if (f.IsNull()) return std::nullopt;
  return f.AsDateTime();
}

// Needs the company and the model that LeCupom has read, so it runs after it. The environment
// comes in as one letter; both callers pass it through LetraAmbiente.
VigenciasCupom LeVigencias(const DadosCupom& cupom, const std::string& ambiente, db::Database* conexao) {
  db::Query q(conexao);
  q.SQL().SetText(kSqlVigenciasCupom);
  q.ParamByName("EMPRESA").SetAsInteger(cupom.empresa);
  q.ParamByName("MODELO_DOCUMENTO").SetAsString(cupom.modelo);
  q.ParamByName("AMBIENTE").SetAsString(ambiente);
  q.ParamByName("V100").SetAsFloat(1);
  q.ParamByName("V110").SetAsFloat(1.10);
  q.ParamByName("V120").SetAsFloat(1.20);
  q.ParamByName("V111").SetAsFloat(1.11);
  q.Open();
  FechaConsultaTx2 fecha(q);
  VigenciasCupom v;
  if (q.Eof()) return v;
  v.nt100 = DataDe(q.FieldByName("NT100"));
  v.nt110 = DataDe(q.FieldByName("NT110"));
  v.nt120 = DataDe(q.FieldByName("NT120"));
  v.nt2023004 = DataDe(q.FieldByName("NT2023004"));
  return v;
}

// The header takes one operation nature, though the items may have several. The statement sorts by
// summed total, so the first row is the answer: with 80 under one nature and 20 under another, the
// one with 80 is used. A tie goes to the code that sorts first, and a coupon with no live item
// gives an empty text.
std::string NaturezaCupom(double idCupom, db::Database* conexao) {
  db::Query q(conexao);
  q.SQL().SetText(kSqlNaturezaCupom);
  q.ParamByName("CUPOM").SetAsFloat(idCupom);
  q.Open();
  FechaConsultaTx2 fecha(q);
  return q.Eof() ? std::string() : q.Fields(0).AsString();
}

// The four codes are also spelled out in the message MontaPagamentos logs, so a change here has to
// be made there too.
bool CodigoRestrito(const std::string& tpag) { return tpag == "16" || tpag == "17" || tpag == "18" || tpag == "19"; }

// Declared ahead because MontaPagamentosNFCe, which is outside the unnamed namespace, calls it
// before the definition; the namespace reopened further down is the same one.
void MontaPagamentos(std::vector<std::string>& lista, double idCupom, const OpcoesTx2NFCe& opcoes,
                     const DadosCupom& cupom, const VigenciasCupom& vigencias);
void EscreveEmail(std::vector<std::string>& lista, const std::string& enderecos, TTipoEnvioNFCe tipoEnvio);

}  // namespace

// Writes the brand table as one CASE expression. SQL takes the first WHEN that matches, so the
// table's order is the priority. A name "Visa Electron" is raised to capitals, matches '%VISA%'
// and gives '01'; a null or unlisted name falls to '99'. coluna is pasted in as SQL, so it has to
// be an expression from the code and not a value.
std::string SqlBandeiraCartaoCupom(const std::string& coluna) {
  std::string sql = "CASE";
  for (const PadraoBandeira& b : kPadroesBandeira)
    sql += std::string(" WHEN UPPER(") + coluna + ") LIKE '" + b.padrao + "' THEN '" + b.codigo + "'";
  return sql + " ELSE '99' END";
}

// Character 35 of the access key, index 34, is the emission type the key was made with. The answer
// is true when that digit is 9 and tipoEmissao is something else: 9 in the key with type 1 gives
// true, 9 with 9 gives false, and 1 in the key gives false whatever the type.
bool IgnorarModoCupom(const std::string& chaveAcesso, int tipoEmissao) {
  // A key shorter than 35 characters, an empty one included, is read as '0', which the test below
  // turns into false.
  const char digito = chaveAcesso.size() >= 35 ? chaveAcesso[34] : '0';
  return digito == '9' && std::string(1, digito) != std::to_string(tipoEmissao);
}

// Unlike LeCupom, this does not treat an unknown coupon as an error: it gives "55", the same as a
// coupon with no model.
std::string ModeloDocumentoCupom(double idCupom, db::Database* pdv) {
  db::Query q(pdv ? pdv : &DataModule_Library->Database1);
  q.SQL().SetText(kSqlModeloCupom);
  q.ParamByName("CUPOM").SetAsFloat(idCupom);
  q.Open();
  FechaConsultaTx2 fecha(q);
  return q.Eof() ? "55" : ModeloDe(q.Fields(0));
}

// Asks for a single note's date, apart from the four a build reads. No row and a null date both
// give an empty optional; a null pdv means the library's Database1.
std::optional<db::TDateTime> DataVigenciaNotaTecnicaPDV(const std::string& codigo, int empresa,
                                                        const std::string& modelo, double versao,
                                                        const std::string& ambiente, db::Database* pdv) {
  db::Query q(pdv ? pdv : &DataModule_Library->Database1);
  q.SQL().SetText(kSqlVigenciaPdv);
  q.ParamByName("CODTECNICO").SetAsString(codigo);
  q.ParamByName("EMPRESA").SetAsInteger(empresa);
  q.ParamByName("MODELO_DOCUMENTO").SetAsString(modelo);
  q.ParamByName("VERSAO").SetAsFloat(versao);
  q.ParamByName("AMBIENTE").SetAsString(ambiente);
  q.Open();
  FechaConsultaTx2 fecha(q);
  if (q.Eof() || q.Fields(0).IsNull()) return std::nullopt;
  return q.Fields(0).AsDateTime();
}

// Adds the coupon's live items to the end of lista in item order, each between its opening and
// closing line; a coupon without such items adds nothing.
void MontaItensNFCe(std::vector<std::string>& lista, double idCupom, const OpcoesTx2NFCe& opcoes) {
  db::Database* conexao = Conexao(opcoes);
  // Picks the statement and the writer below as a pair: on a server the numbers arrive rounded, on
  // the embedded back-end the writer rounds them. Crossed over, they would be rounded twice or not
  // at all.
  const bool servidor = conexao->Session().Server() != nullptr;
  // Static, so the texts are built on the first call and shared by later ones; they depend on the
  // column table alone.
  static const std::string sqlServidor = SqlItensNFCe(true), sqlEmbutido = SqlItensNFCe(false);
  // Entry i goes with column i of the statement, which holds because both come from the same walk
  // over the table.
  static const std::vector<int> casas = [] {
    std::vector<int> v;
    for (const ColunaItemNFCe& c : kColunasItemNFCe) v.push_back(c.casas);
    return v;
  }();
  db::Query q(conexao);
  q.SQL().SetText(servidor ? sqlServidor : sqlEmbutido);
  q.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
  // The items are always written as in production.
  q.ParamByName("AMBIENTE").SetAsString("P");
  q.Open();
  FechaConsultaTx2 fecha(q);
  for (q.First(); !q.Eof(); q.Next()) {
    lista.push_back(kTx2IncluirItem);
    if (servidor) EscreveCamposTx2(lista, q);
    else EscreveCamposTx2(lista, q, casas);
    lista.push_back(kTx2SalvarItem);
  }
}

// Writes the payment part by itself, reading the coupon and the dates that MontaTx2NFCe would have
// at hand. lista should already hold the header lines: the intermediary is recognised by its line
// there, and without that line the sale is written as one with no intermediary.
void MontaPagamentosNFCe(std::vector<std::string>& lista, double idCupom, const OpcoesTx2NFCe& opcoes) {
  db::Database* conexao = Conexao(opcoes);
  const DadosCupom cupom = LeCupom(idCupom, conexao);
  MontaPagamentos(lista, idCupom, opcoes, cupom, LeVigencias(cupom, LetraAmbiente(opcoes.ambiente), conexao));
}

namespace {

// Decides first whether the sale counts as made through an intermediary, then writes the YA parts
// and, for such a sale, the YB part. It can also remove the header's intermediary line from lista,
// so it has to run after the header is written.
void MontaPagamentos(std::vector<std::string>& lista, double idCupom, const OpcoesTx2NFCe& opcoes,
                     const DadosCupom& cupom, const VigenciasCupom& vigencias) {
  db::Database* conexao = Conexao(opcoes);
  // Follows the intermediary line through the method: it goes into both statements and decides
  // whether YB is written. The value "1" sets it; "0", an empty value or a missing line leaves
  // "0".
  std::string flag = "0";
  auto linhaIntermed = std::find_if(lista.begin(), lista.end(),
                                    [](const std::string& l) { return ChaveIgual(l, "indIntermed_B25c"); });
  if (linhaIntermed != lista.end() && linhaIntermed->substr(linhaIntermed->find('=') + 1) == "1") flag = "1";

  const IntermediadorCategoria intermediador = IntermediadorCupom(idCupom);
  const auto& vigencia = vigencias.nt100;
  // While version 1.00 is not in force the line is taken out of the header and the flag goes back
  // to "0". erase invalidates linhaIntermed, which must not be used past this point.
  if (!NotaTecnicaVigente(vigencia) && linhaIntermed != lista.end()) {
    lista.erase(linhaIntermed);
    flag = "0";
  }
  const std::string& cnpjIntermed = intermediador.cnpj;

  std::string sql = kSqlParteNFCe;
  // The brand expression is SQL, which a parameter cannot carry, so it replaces the mark in the
  // text. 10 is the length of "%BANDEIRA%"; if the mark were missing, find would give npos and
  // replace would throw. The operator's description comes before the administrator name the
  // terminal gave.
  sql.replace(sql.find("%BANDEIRA%"), 10, SqlBandeiraCartaoCupom("NVL(O.DESCRICAO, T.NOME_ADMINISTRADORA)"));
  db::Query parte(conexao);
  parte.SQL().SetText(sql);
  parte.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
  // The first digit decides about change. For a sale of 80 paid with a note of 100, VALOR 80 and
  // VALOR_TROCO 20 give vPag_YA03 100 and vTroco_YA09 20 in layout 4.00; in 3.10 the amount stays
  // 80 and vTroco_YA09 is null.
  parte.ParamByName("PVERSAO_XML").SetAsString(cupom.versaoNFCe);
  parte.ParamByName("ENVIOU_B25C").SetAsString(flag);
  // With flag "1" and version 1.10 applicable, this replaces the card operator's number in
  // CNPJ_YA05, and typed payments get it too. Otherwise terminal payments keep the operator's
  // number and typed ones have none.
  parte.ParamByName("CNPJ_INTERMED").SetAsString(cnpjIntermed);
  // The dates become flags which the SQL compares with 1. NT120 adds a description to payments of
  // code '99'; NT2023004 opens CNPJPag_YA03c, UFPag_YA03d and CNPJReceb_YA07a.
  parte.ParamByName("NT110").SetAsInteger(NotaTecnicaAplicavel(vigencias.nt110));
  parte.ParamByName("NT120").SetAsInteger(NotaTecnicaAplicavel(vigencias.nt120));
  parte.ParamByName("NT2023004").SetAsInteger(NotaTecnicaAplicavel(vigencias.nt2023004));
  parte.Open();
  FechaConsultaTx2 fechaParte(parte);

  parte.First();
  // Eof is tested before the field is read, and the date before it is dereferenced. The server's
  // clock is asked last, so an unrestricted code does not cost that call.
  if (!parte.Eof() && vigencia && CodigoRestrito(parte.FieldByName("tPag_YA02").AsString()) &&
      DataHoraServidor() < *vigencia) {
    if (opcoes.logVermelho)
      opcoes.logVermelho("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do "
                         "dia " + db::FormatDateTime("dd/mm/yyyy hh:nn:ss", *vigencia) + " para o ambiente de " +
                         opcoes.ambiente + ".");
    // Stops before a YA line is written, whether or not there was a callback to log the reason. In
    // MontaTx2NFCe the list is a local one, so the coupon's own text stays as it was.
    ui::Abort();
  }

  EscrevePartesTx2(lista, parte, "YA");
  // The intermediary part only goes with the intermediary line.
  if (flag != "1") return;
  // This statement reads no coupon table, just the bound values over DUAL, so it does not need the
  // point-of-sale connection.
  db::Query yb(&DataModule_Library->Database1);
  yb.SQL().SetText(kSqlParteYB);
  yb.ParamByName("ENVIOU_B25C").SetAsString(flag);
  yb.ParamByName("CNPJ_INTERMED").SetAsString(cnpjIntermed);
  yb.ParamByName("ID_PERFIL").SetAsString(intermediador.perfil);
  yb.Open();
  FechaConsultaTx2 fechaYB(yb);
  if (!yb.Eof()) {
    yb.First();
    lista.push_back("INCLUIRPARTE=YB");
    EscreveCamposTx2(lista, yb);
    lista.push_back("SALVARPARTE=YB");
  }
}

// Without an address nothing is written, the subject and the PDF line included; blanks alone count
// as no address. A type other than teNFCE gets the NF-e wording.
void EscreveEmail(std::vector<std::string>& lista, const std::string& enderecos, TTipoEnvioNFCe tipoEnvio) {
  const std::string email = Apara(enderecos);
  if (email.empty()) return;
  lista.push_back("EmailDestinatario=" + email);
  if (tipoEnvio == teNFCE) {
    lista.push_back("Assunto= Você recebeu uma NFC-e!");
    lista.push_back("Texto=Segue em anexo o XML e o PDF da NFC-e");
  } else {
    lista.push_back("Assunto= Você recebeu uma NF-e!");
    lista.push_back("Texto=Segue em anexo o XML e o PDF da NF-e");
  }
  lista.push_back("AnexaPDF=1");
}

}  // namespace

void MontaEmailNFCe(std::vector<std::string>& lista, double idCupom, TTipoEnvioNFCe tipoEnvio,
                    const OpcoesTx2NFCe& opcoes) {
  EscreveEmail(lista, LeCupom(idCupom, Conexao(opcoes)).email, tipoEnvio);
}

// Builds the text in a local list. The steps depend on their order: the coupon row first, since
// the dates and the layout come from it; the header before the payments, which search its lines;
// the printer and e-mail lines before the closing line; and for layout 3.10 the change after it.
void MontaTx2NFCe(TNFCe& cupom, const OpcoesTx2NFCe& opcoes) {
  db::Database* conexao = Conexao(opcoes);
  const double id = cupom.id_NFCe;
  // Read once here and passed on, so the header and the payments see the same versions and dates.
  const DadosCupom dados = LeCupom(id, conexao);
  const VigenciasCupom vigencias = LeVigencias(dados, LetraAmbiente(opcoes.ambiente), conexao);
  const bool layout310 = dados.versaoNFe == "3.10";

  std::vector<std::string> lista;
  lista.push_back(kTx2Incluir);

  db::Query cabecalho(conexao);
  cabecalho.SQL().SetText(kSqlTagsNFCe);
  cabecalho.ParamByName("P_ID_CUPOM").SetAsFloat(id);
  cabecalho.ParamByName("PVERSAO_XML").SetAsString(dados.versaoNFCe);
  cabecalho.ParamByName("PVERSAO_XML_NFE").SetAsString(dados.versaoNFe);
  // Any type but teNFCE goes in as 'NFE'. The text is also put before the access key in ID_A03 and
  // selects the series, the number and TPIMP_B21.
  cabecalho.ParamByName("PTIPO_ENVIO").SetAsString(cupom.TipoEnvio == teNFCE ? "NFCE" : "NFE");
  cabecalho.ParamByName("NATOP").SetAsString(NaturezaCupom(id, conexao));
  cabecalho.ParamByName("NT110").SetAsInteger(NotaTecnicaAplicavel(vigencias.nt110));
  cabecalho.Open();
  FechaConsultaTx2 fechaCabecalho(cabecalho);

  db::Query totais(conexao);
  totais.SQL().SetText(kSqlTagsNFCeTotais);
  totais.ParamByName("P_ID_CUPOM").SetAsFloat(id);
  totais.ParamByName("PVERSAO_XML_NFE").SetAsString(dados.versaoNFe);
  totais.Open();
  FechaConsultaTx2 fechaTotais(totais);

  EscreveCamposTx2(lista, cabecalho);
  EscreveCamposTx2(lista, totais);
  MontaItensNFCe(lista, id, opcoes);

  // An NFCE has payment parts in any layout, an NFE in layout 4.00 alone. An NFE in 3.10 gets the
  // payment form in the header's INDPAG_B05 instead.
  const bool pagamentos = cupom.TipoEnvio == teNFCE || (cupom.TipoEnvio == TeNFE && dados.versaoNFe == "4.00");
  if (pagamentos) MontaPagamentos(lista, id, opcoes, dados, vigencias);

  // Needs three things together: form "E", an NFCE and a printer name that is not blank. The
  // trimmed name serves the test alone; the line carries the name as stored.
  if (dados.formaImpressao == "E" && cupom.TipoEnvio == teNFCE && !Apara(dados.impressora).empty())
    lista.push_back("Impressora=" + dados.impressora);
  EscreveEmail(lista, dados.email, cupom.TipoEnvio);
  lista.push_back(kTx2Salvar);

  if (layout310) {
    // The value is taken by position, so the reported column name plays no part. NVL reads a null
    // change as 0, so the line is written for a coupon without change as well.
    db::Query extra(conexao);
    extra.SQL().SetText(kSqlTagsNFCeExtra);
    extra.ParamByName("P_ID_CUPOM").SetAsFloat(id);
    extra.Open();
    FechaConsultaTx2 fechaExtra(extra);
    if (!extra.Eof()) lista.push_back("ValorTroco=" + extra.Fields(0).AsString());
  }
  // Done last, so that an exception or abort above leaves the coupon's previous text in place.
  cupom.NFCe = std::move(lista);
}
