/*
 * Turns one CT-e from the database into its TX2 text and checks a few of its fields. The build
 * first decides whether a hash is needed, then runs the query of header tags, then a fixed series
 * of block queries whose rows become lines between an "incluir" and a "salvar" line. The layout
 * rules live mostly in the SQL: a column that does not belong to the CT-e's layout or type comes
 * back NULL, and a block that does not belong gives no row. The finished lines and the key go into
 * the caller's TCTe, and a replaceable writer then stores the text on the CT-e's row. Validation
 * reruns the vehicle and tag queries and reads the same column aliases, so renaming an alias
 * affects both paths.
 */
#include "edoc/U_eDoc_CTeTx2.h"

#include <QString>
#include <stdexcept>

#include "edoc/U_eDoc_NFeTx2.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Query.h"

namespace {

// Goes with the one validation message that leaves the result unchanged, the missing vehicle.
constexpr int kLogPreto = 0;
// Goes with the messages of failed checks and with a text that could not be stored.
constexpr int kLogVermelho = 255;

// Trims white space at both ends, line breaks and tabs included, so a value of blanks alone
// becomes empty. The key and tag checks below depend on that to treat blank as missing.
std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// The CT-e row with its layout branch VER (4 for "4.00", 3 for "3.00", 2 for
// any other value) and NS (1 for a normal or substitute CT-e). A CT-e without
// VERSAO_MODAL matches no branch and gives no row.
#define CTE_VERSAO                                                                                              \
  "(SELECT C.*, CASE C.VERSAO_MODAL WHEN '4.00' THEN 4 WHEN '3.00' THEN 3 ELSE 2 END VER,"                     \
  "        CASE WHEN NVL(C.TIPO_CTE, 0) IN (0, 3) THEN 1 ELSE 0 END NS"                                          \
  "   FROM TALVO_FIS.V_CTE C WHERE C.ID_CTE = :id_cte AND C.VERSAO_MODAL IS NOT NULL)"

// Two decimals with a literal dot, whatever decimal separator the session uses; FM drops the
// leading blanks. 1234.5 gives "1234.50" and 0 gives "0.00", while NULL stays NULL. A missing
// amount therefore stays distinguishable from a zero one, which ValidaCamposCTe counts on.
#define VALOR(x) "TO_CHAR(" x ", 'FM999999999999990.00')"
// Date without its time of day; NULL stays NULL.
#define DATA(x) "TO_CHAR(" x ", 'YYYY-MM-DD')"

// A party's name in the text: its own in production; in homologation the
// fixed text in 2.00 and 3.00 and the sender's name in 4.00.
#define NOME_AMBIENTE(x)                                                                                         \
  "CASE WHEN X.TIPO_AMBIENTE = 1 THEN " x " WHEN X.VER = 4 THEN X.REMETENTE_RAZAO_SOCIAL"                       \
  "     ELSE 'CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL' END"

// The ICMS keys of one CST (only when the company is not in the Simples Nacional).
#define ICMS(cst) "X.ICMS_SIMPLES_NACIONAL <> 1 AND X.ICMS_CST " cst
// The relief columns exist from 3.00 on, hence the test on VER before the ICMS condition. Both
// macros expand to terms joined by AND alone, so a caller may append another AND without
// parentheses, as the CST 90 columns do with UF_INI_EMITENTE.
#define DESON(cst) "X.VER > 2 AND " ICMS(cst)

// One row with the single-valued tags. The inner select X works out flags once for many columns:
// IE_TOMADOR and NAO_CONTRIBUINTE follow the payer's role, UF_INI_EMITENTE tells whether the trip
// starts in the emitter's state. With role 3, toma_36 is 3, the registration comes from the
// addressee and the role 4 columns stay NULL; with role 4, toma_38 and the payer's own address are
// filled instead. CST 90 fills columns 624 to 628 when the start state is the emitter's and 630 to
// 634 when it differs. The LEFT JOIN keeps the row for a company without parameters.
const char* const kSqlTagsCTe =
    "SELECT CASE WHEN X.VER = 2 THEN '2.00' ELSE X.VERSAO_MODAL END versao_2,"
    "       'CTe' || X.CHAVE_ACESSO id_3,"
    "       TALVO.CODIGO_UF_IBGE(X.EMITENTE_UF) cUF_5,"
    "       X.CCT cCT_6,"
    "       X.CFOP CFOP_7,"
    "       X.CFOP_DESCRICAO natOp_8,"
    "       CASE WHEN X.VER = 2 THEN X.FORMA_PAGAMENTO END forpag_9,"
    "       X.MODELO_DOCUMENTO_FISCAL mod_10,"
    "       X.SERIE serie_11,"
    "       X.NUMERO_DOCUMENTO nCT_12,"
    "       CASE WHEN X.VER = 2 THEN X.DATA_EMISSAO_FORMATADA"
    "            ELSE X.DATA_EMISSAO_FORMATADA || NVL(X.FUSO_HORARIO, '-03:00') END dhEmi_13,"
    "       X.TIPO_IMPRESSAO tpImp_14,"
    "       X.FORMA_EMISSAO tpEmis_15,"
    "       X.CHAVE_ACESSO_DV cDV_16,"
    "       X.TIPO_AMBIENTE tpAmb_17,"
    "       X.TIPO_CTE tpCTE_18,"
    "       CASE WHEN X.VER = 3 AND X.TIPO_CTE = 1 THEN X.CHAVE_ACESSO_COMPLEMENTO END chCTE_1414,"
    "       X.PROCESSO_EMISSAO_CTE procEmi_19,"
    "       X.PROCESSO_EMISSAO_CTE_VERSAO verProc_20,"
    "       CASE WHEN X.VER = 2 THEN X.CHAVE_ACESSO_REFERENCIADO END RefCTE_21,"
    "       X.EMITENTE_CIDADE_CODIGO_IBGE cMunEnv_672, X.EMITENTE_CIDADE xMunEnv_673, X.EMITENTE_UF UFEnv_674,"
    "       X.MODAL modal_25,"
    "       X.TIPO_SERVICO tpServ_26,"
    "       X.CIDADE_INI_CMUN cMunIni_27, X.CIDADE_INI_XMUN xMunIni_28, X.CIDADE_INI_UF UFini_29,"
    "       X.CIDADE_FIM_CMUN cMunFim_30, X.CIDADE_FIM_XMUN xMunFim_31, X.CIDADE_FIM_UF UFFim_32,"
    "       X.RETIRA retira_33,"
    "       CASE WHEN X.VER > 2 THEN"
    "         CASE WHEN X.NAO_CONTRIBUINTE = 1 THEN 9"
    "              WHEN X.NAO_CONTRIBUINTE = 0 AND UPPER(TRIM(X.IE_TOMADOR)) = 'ISENTO' THEN 2"
    "              WHEN X.NAO_CONTRIBUINTE = 0 AND TRIM(X.IE_TOMADOR) IS NOT NULL THEN 1 END"
    "       END indIEToma_1406,"
    "       CASE WHEN X.TOMADOR_PAPEL IN (0, 1, 2, 3) THEN X.TOMADOR_PAPEL END toma_36,"
    "       CASE WHEN X.TOMADOR_PAPEL = 4 THEN X.TOMADOR_PAPEL END toma_38,"
    "       CASE WHEN X.TOMADOR_PAPEL = 4 THEN X.TOMADOR_CNPJ END cnpj_39,"
    "       CASE WHEN X.TOMADOR_PAPEL = 4 THEN X.TOMADOR_CPF END cpf_40,"
    "       CASE WHEN X.TOMADOR_PAPEL = 4 THEN X.TOMADOR_INSCRICAO_ESTADUAL END IE_41,"
    "       CASE WHEN X.TOMADOR_PAPEL = 4 THEN X.TOMADOR_RAZAO_SOCIAL END xNome_42,"
    "       CASE WHEN X.TOMADOR_PAPEL = 4 THEN X.TOMADOR_NOME_FANTASIA END xFant_43,"
    "       CASE WHEN X.TOMADOR_PAPEL = 4 THEN X.TOMADOR_TELEFONE END fone_44,"
    "       CASE WHEN X.TOMADOR_PAPEL = 4 THEN X.TOMADOR_LOGRADOURO END xlgr_46,"
    "       CASE WHEN X.TOMADOR_PAPEL = 4 THEN X.TOMADOR_NUMERO END nro_47,"
    "       CASE WHEN X.TOMADOR_PAPEL = 4 THEN X.TOMADOR_COMPLEMENTO END xcpl_48,"
    "       CASE WHEN X.TOMADOR_PAPEL = 4 THEN X.TOMADOR_BAIRRO END xBairro_49,"
    "       CASE WHEN X.TOMADOR_PAPEL = 4 THEN X.TOMADOR_CIDADE_CODIGO_IBGE END cMun_50,"
    "       CASE WHEN X.TOMADOR_PAPEL = 4 THEN X.TOMADOR_CIDADE END xMun_51,"
    "       CASE WHEN X.TOMADOR_PAPEL = 4 THEN X.TOMADOR_CEP END cep_52,"
    "       CASE WHEN X.TOMADOR_PAPEL = 4 THEN X.TOMADOR_UF END uf_53,"
    "       CASE WHEN X.TOMADOR_PAPEL = 4 THEN X.TOMADOR_PAIS_CODIGO_IBGE END cPais_54,"
    "       CASE WHEN X.TOMADOR_PAPEL = 4 THEN X.TOMADOR_PAIS END xPais_55,"
    "       CASE WHEN X.TOMADOR_PAPEL = 4 THEN X.TOMADOR_EMAIL END Email_601,"
    "       CASE WHEN X.CONTINGENCIA_DATA IS NOT NULL THEN"
    "         TO_CHAR(X.CONTINGENCIA_DATA, 'YYYY-MM-DD') || 'T' || TO_CHAR(X.CONTINGENCIA_DATA, 'HH24:MI:SS')"
    "         || CASE WHEN X.VER > 2 THEN NVL(X.FUSO_HORARIO, '-03:00') END"
    "       END dhCont_602,"
    "       X.CONTINGENCIA_JUSTIFICATIVA xJust_603,"
    "       X.OBSERVACOES_GERAIS xObs_87,"
    // emitter
    "       X.EMITENTE_CNPJ cnpj_95, X.EMITENTE_INSCRICAO_ESTADUAL ie_96,"
    "       " NOME_AMBIENTE("X.EMITENTE_RAZAO_SOCIAL") " xNome_97,"
    "       X.EMITENTE_NOME_FANTASIA xFant_98, X.EMITENTE_LOGRADOURO xLgr_100, X.EMITENTE_NUMERO nro_101,"
    "       X.EMITENTE_COMPLEMENTO xCpl_102, X.EMITENTE_BAIRRO xBairro_103, X.EMITENTE_CIDADE_CODIGO_IBGE cMun_104,"
    "       X.EMITENTE_CIDADE xMun_105, X.EMITENTE_CEP cep_106, X.EMITENTE_UF uf_107, X.EMITENTE_FONE fone_110,"
    "       CASE WHEN X.VER = 4 THEN X.REGIME_TRIBUTARIO END CRT_1573,"
    // sender
    "       X.REMETENTE_CNPJ cnpj_112, X.REMETENTE_CPF cpf_113, X.REMETENTE_INSCRICAO_ESTADUAL ie_114,"
    "       " NOME_AMBIENTE("X.REMETENTE_RAZAO_SOCIAL") " xNome_115,"
    "       X.REMETENTE_NOME_FANTASIA xFant_116, X.REMETENTE_FONE fone_117, X.REMETENTE_LOGRADOURO xLgr_119,"
    "       X.REMETENTE_NUMERO nro_120, X.REMETENTE_COMPLEMENTO xCpl_121, X.REMETENTE_BAIRRO xBairro_122,"
    "       X.REMETENTE_CIDADE_CODIGO_IBGE cMun_123, X.REMETENTE_CIDADE xMun_124, X.REMETENTE_CEP cep_125,"
    "       X.REMETENTE_UF uf_126, X.REMETENTE_PAIS_CODIGO_IBGE cPais_127, X.REMETENTE_PAIS xPais_128,"
    "       X.REMETENTE_EMAIL email_604,"
    // dispatcher
    "       X.EXPEDIDOR_CNPJ cnpj_165, X.EXPEDIDOR_CPF cpf_166, X.EXPEDIDOR_INSCRICAO_ESTADUAL ie_167,"
    "       CASE WHEN X.EXPEDIDOR_CNPJ IS NOT NULL OR X.EXPEDIDOR_CPF IS NOT NULL THEN "
    NOME_AMBIENTE("X.EXPEDIDOR_RAZAO_SOCIAL") " END xNome_168,"
    "       X.EXPEDIDOR_FONE fone_169, X.EXPEDIDOR_ENDERECO xLgr_171, X.EXPEDIDOR_NUMERO nro_172,"
    "       X.EXPEDIDOR_COMPLEMENTO xCpl_173, X.EXPEDIDOR_BAIRRO xBairro_174, X.EXPEDIDOR_CIDADE_CODIGO_IBGE cMun_175,"
    "       X.EXPEDIDOR_CIDADE xMun_176, X.EXPEDIDOR_CEP CEP_177, X.EXPEDIDOR_UF UF_178,"
    "       X.EXPEDIDOR_PAIS_CODIGO_IBGE cpais_179, X.EXPEDIDOR_PAIS xPais_180,"
    // receiver
    "       X.RECEBEDOR_CNPJ cnpj_182, X.RECEBEDOR_CPF cpf_183, X.RECEBEDOR_INSCRICAO_ESTADUAL ie_184,"
    "       CASE WHEN X.RECEBEDOR_CNPJ IS NOT NULL OR X.RECEBEDOR_CPF IS NOT NULL THEN "
    NOME_AMBIENTE("X.RECEBEDOR_RAZAO_SOCIAL") " END xNome_185,"
    "       X.RECEBEDOR_FONE fone_186, X.RECEBEDOR_ENDERECO xLgr_188, X.RECEBEDOR_NUMERO nro_189,"
    "       X.RECEBEDOR_COMPLEMENTO xCpl_190, X.RECEBEDOR_BAIRRO xBairro_191, X.RECEBEDOR_CIDADE_CODIGO_IBGE cMun_192,"
    "       X.RECEBEDOR_CIDADE xMun_193, X.RECEBEDOR_CEP CEP_194, X.RECEBEDOR_UF UF_195,"
    "       X.RECEBEDOR_PAIS_CODIGO_IBGE cpais_196, X.RECEBEDOR_PAIS xPais_197,"
    // addressee
    "       X.DESTINATARIO_CNPJ cnpj_199, X.DESTINATARIO_CPF cpf_200, X.DESTINATARIO_INSCRI_ESTADUAL ie_201,"
    "       " NOME_AMBIENTE("X.DESTINATARIO_RAZAO_SOCIAL") " xNome_202,"
    "       X.DESTINATARIO_FONE fone_203, X.DESTINATARIO_ISUF isuf_204, X.DESTINATARIO_LOGRADOURO xLgr_206,"
    "       X.DESTINATARIO_NUMERO nro_207, X.DESTINATARIO_COMPLEMENTO xCpl_208, X.DESTINATARIO_BAIRRO xBairro_209,"
    "       X.DESTINATARIO_CIDADE_COD_IBGE cMun_210, X.DESTINATARIO_CIDADE xMun_211, X.DESTINATARIO_CEP cep_212,"
    "       X.DESTINATARIO_UF uf_213, X.DESTINATARIO_PAIS_CODIGO_IBGE cPais_214, X.DESTINATARIO_PAIS xPais_215,"
    "       X.DESTINATARIO_EMAIL email_608,"
    // pick-up place (2.00)
    "       CASE WHEN X.VER = 2 AND X.RETIRADA_DIFERENTE = 1 THEN X.RETIRADA_CNPJ END cnpj_217,"
    "       CASE WHEN X.VER = 2 AND X.RETIRADA_DIFERENTE = 1 THEN X.RETIRADA_RAZAO_SOCIAL END xNome_219,"
    "       CASE WHEN X.VER = 2 AND X.RETIRADA_DIFERENTE = 1 THEN X.RETIRADA_ENDERECO END xLgr_220,"
    "       CASE WHEN X.VER = 2 AND X.RETIRADA_DIFERENTE = 1 THEN X.RETIRADA_NUMERO END nro_221,"
    "       CASE WHEN X.VER = 2 AND X.RETIRADA_DIFERENTE = 1 THEN X.RETIRADA_BAIRRO END xBairro_223,"
    "       CASE WHEN X.VER = 2 AND X.RETIRADA_DIFERENTE = 1 THEN X.RETIRADA_CIDADE_COD_IBGE END cMun_224,"
    "       CASE WHEN X.VER = 2 AND X.RETIRADA_DIFERENTE = 1 THEN X.RETIRADA_CIDADE END xMun_225,"
    "       CASE WHEN X.VER = 2 AND X.RETIRADA_DIFERENTE = 1 THEN X.RETIRADA_UF END uf_226,"
    // values of the service
    "       " VALOR("X.VALOR_PRESTACAO_SERVICO_TOTAL") " vTPrest_228,"
    "       " VALOR("X.VALOR_PRESTACAO_SERV_RECEBER") " vRec_229,"
    // ICMS
    "       CASE WHEN " ICMS("= '00'") " THEN X.ICMS_CST END cst_609,"
    "       CASE WHEN " ICMS("= '00'") " THEN " VALOR("X.ICMS_BASE_CALCULO") " END vBC_610,"
    "       CASE WHEN " ICMS("= '00'") " THEN " VALOR("X.ICMS_ALIQUOTA") " END pICMS_611,"
    "       CASE WHEN " ICMS("= '00'") " THEN " VALOR("X.ICMS_VALOR") " END vICMS_612,"
    "       CASE WHEN " ICMS("= '20'") " THEN X.ICMS_CST END cst_613,"
    "       CASE WHEN " ICMS("= '20'") " THEN " VALOR("X.ICMS_ALIQUOTA_REDUCAO") " END pRedBC_614,"
    "       CASE WHEN " ICMS("= '20'") " THEN " VALOR("X.ICMS_BASE_CALCULO") " END vBC_615,"
    "       CASE WHEN " ICMS("= '20'") " THEN " VALOR("X.ICMS_ALIQUOTA") " END pICMS_616,"
    "       CASE WHEN " ICMS("= '20'") " THEN " VALOR("X.ICMS_VALOR") " END vICMS_617,"
    "       CASE WHEN " DESON("= '20'") " THEN " VALOR("X.VALOR_DESONERACAO_ICMS") " END vICMSDeson_522,"
    "       CASE WHEN " DESON("= '20'") " THEN X.CODIGO_BENEFICIO_ICMS END cBenef_523,"
    "       CASE WHEN " ICMS("IN ('40', '41', '51')") " THEN X.ICMS_CST END cst_618,"
    "       CASE WHEN " DESON("IN ('40', '41', '51', '45')") " THEN " VALOR("X.VALOR_DESONERACAO_ICMS") " END vICMSDeson_524,"
    "       CASE WHEN " DESON("IN ('40', '41', '51', '45')") " THEN X.CODIGO_BENEFICIO_ICMS END cBenef_525,"
    "       CASE WHEN " ICMS("= '60'") " THEN X.ICMS_CST END cst_619,"
    "       CASE WHEN " ICMS("= '60'") " THEN " VALOR("X.ICMS_BASE_CALCULO") " END vBCSTRet_620,"
    "       CASE WHEN " ICMS("= '60'") " THEN " VALOR("X.ICMS_VALOR") " END vICMSSTRet_621,"
    "       CASE WHEN " ICMS("= '60'") " THEN " VALOR("X.ICMS_ALIQUOTA") " END pICMSSTRet_622,"
    "       CASE WHEN " DESON("= '60'") " THEN " VALOR("X.VALOR_DESONERACAO_ICMS") " END vICMSDeson_526,"
    "       CASE WHEN " DESON("= '60'") " THEN X.CODIGO_BENEFICIO_ICMS END cBenef_527,"
    "       CASE WHEN " ICMS("= '90'") " AND X.UF_INI_EMITENTE = 1 THEN X.ICMS_CST END cst_624,"
    "       CASE WHEN " ICMS("= '90'") " AND X.UF_INI_EMITENTE = 1 THEN " VALOR("X.ICMS_ALIQUOTA_REDUCAO") " END pRedBC_625,"
    "       CASE WHEN " ICMS("= '90'") " AND X.UF_INI_EMITENTE = 1 THEN " VALOR("X.ICMS_BASE_CALCULO") " END vBC_626,"
    "       CASE WHEN " ICMS("= '90'") " AND X.UF_INI_EMITENTE = 1 THEN " VALOR("X.ICMS_ALIQUOTA") " END pICMS_627,"
    "       CASE WHEN " ICMS("= '90'") " AND X.UF_INI_EMITENTE = 1 THEN " VALOR("X.ICMS_VALOR") " END vICMS_628,"
    "       CASE WHEN " DESON("= '90'") " AND X.UF_INI_EMITENTE = 1 THEN " VALOR("X.VALOR_DESONERACAO_ICMS") " END vICMSDeson_528,"
    "       CASE WHEN " DESON("= '90'") " AND X.UF_INI_EMITENTE = 1 THEN X.CODIGO_BENEFICIO_ICMS END cBenef_529,"
    "       CASE WHEN " ICMS("= '90'") " AND X.UF_INI_EMITENTE = 0 THEN X.ICMS_CST END cst_630,"
    "       CASE WHEN " ICMS("= '90'") " AND X.UF_INI_EMITENTE = 0 THEN " VALOR("X.ICMS_ALIQUOTA_REDUCAO") " END pRedBCOutraUF_631,"
    "       CASE WHEN " ICMS("= '90'") " AND X.UF_INI_EMITENTE = 0 THEN " VALOR("X.ICMS_BASE_CALCULO") " END vBCOutraUF_632,"
    "       CASE WHEN " ICMS("= '90'") " AND X.UF_INI_EMITENTE = 0 THEN " VALOR("X.ICMS_ALIQUOTA") " END pICMSOutraUF_633,"
    "       CASE WHEN " ICMS("= '90'") " AND X.UF_INI_EMITENTE = 0 THEN " VALOR("X.ICMS_VALOR") " END vICMSOutraUF_634,"
    "       CASE WHEN " DESON("= '90'") " AND X.UF_INI_EMITENTE = 0 THEN " VALOR("X.VALOR_DESONERACAO_ICMS") " END vICMSDeson_530,"
    "       CASE WHEN " DESON("= '90'") " AND X.UF_INI_EMITENTE = 0 THEN X.CODIGO_BENEFICIO_ICMS END cBenef_531,"
    "       CASE WHEN X.ICMS_SIMPLES_NACIONAL = 1 THEN 1 END indSN_635,"
    "       X.OBSERVACOES_FISCO infAdFisco_267,"
    // cargo and billing
    "       CASE WHEN X.NS = 1 THEN " VALOR("X.VALOR_TOTAL_CARGA") " END vCarga_671,"
    "       CASE WHEN X.NS = 1 THEN X.PRODUTO_PREDOMINANTE END proPred_271,"
    "       CASE WHEN X.NS = 1 THEN X.VERSAO_MODAL END versaoModal_636,"
    "       CASE WHEN X.NS = 1 THEN X.NUMERO_DOCUMENTO END nfat_637,"
    "       CASE WHEN X.NS = 1 THEN " VALOR("X.VALOR_PRESTACAO_SERVICO_TOTAL") " END vOrig_638,"
    "       NULL vDesc_639,"
    "       CASE WHEN X.NS = 1 THEN " VALOR("X.VALOR_PRESTACAO_SERVICO_TOTAL") " END vLiq_640,"
    // substitute
    "       CASE WHEN X.TIPO_CTE = 3 THEN X.CTESUB_CH_ACESSO_CTE_ORIGINAL END chcte_452,"
    "       CASE WHEN X.TIPO_CTE = 3 AND X.VER = 4 AND X.ALTERA_TOMADOR = 1 THEN 1 END indAlteraToma_1412,"
    "       CASE WHEN X.TIPO_CTE = 3 AND X.CTESUB_TOMADOR_ICMS = 1 AND X.CTESUB_CHV_NFE_EMITIDO_TOMADOR = 1"
    "            THEN X.CTESUB_CH_ACESSO_NFE END refNFe_454,"
    "       CASE WHEN X.TIPO_CTE = 3 AND X.VER < 4 AND X.CTESUB_TOMADOR_ICMS = 1 AND X.CTESUB_CHV_CTE_EMITIDO_TOMADOR = 1"
    "            THEN X.CTESUB_CH_ACESSO_CTE END refCTe_463,"
    "       CASE WHEN X.TIPO_CTE = 3 AND X.SUB_DOC_TOMADOR = 1 THEN X.CTESUB_CNPJ END cnpj_456,"
    "       CASE WHEN X.TIPO_CTE = 3 AND X.SUB_DOC_TOMADOR = 1 THEN X.CTESUB_MODELO_DOCUMENTO END mod_457,"
    "       CASE WHEN X.TIPO_CTE = 3 AND X.SUB_DOC_TOMADOR = 1 THEN X.CTESUB_SERIE END serie_458,"
    "       CASE WHEN X.TIPO_CTE = 3 AND X.SUB_DOC_TOMADOR = 1 THEN X.CTESUB_NUMERO_DOCUMENTO END nro_460,"
    "       CASE WHEN X.TIPO_CTE = 3 AND X.SUB_DOC_TOMADOR = 1 THEN " VALOR("X.CTESUB_VALOR_DOCUMENTO") " END valor_461,"
    "       CASE WHEN X.TIPO_CTE = 3 AND X.SUB_DOC_TOMADOR = 1 THEN " DATA("X.CTESUB_DATA_EMISSAO") " END dEmi_462,"
    "       CASE WHEN X.TIPO_CTE = 3 AND X.VER = 2 AND X.CTESUB_TOMADOR_ICMS = 0"
    "            THEN X.CTESUB_CH_ACESSO_ANULACAO END refCTeAnu_465,"
    // annulment
    "       CASE WHEN X.TIPO_CTE = 2 AND X.VER < 4 THEN X.CTEANU_CH_ACESSO_ANULADA END chCTe_509,"
    "       CASE WHEN X.TIPO_CTE = 2 AND X.VER < 4 THEN " DATA("X.CTEANU_DATA_DECLARA_NAO_ICMS") " END dEmi_510,"
    // road modal
    "       CASE WHEN X.NS = 1 THEN X.MRODO_RNTRC END rntrc_305,"
    "       CASE WHEN X.NS = 1 AND X.VER = 2 THEN " DATA("X.MRODO_DATA_PREVISAO_ENTREGA") " END dPrev_306,"
    "       CASE WHEN X.NS = 1 AND X.VER = 2 THEN X.MRODO_LOTACAO END lota_307,"
    "       CASE WHEN X.VER = 2 THEN X.REGISTRO_CIOT END CIOT_1001,"
    "       X.MRODO_MOTORISTA_NOME xNome_354,"
    "       X.MRODO_CPF cpf_355,"
    "       CASE WHEN X.VER = 2 THEN X.CHAVE_ACESSO_COMPLEMENTO END chave_467,"
    // ICMS split between states
    "       CASE WHEN X.DIFAL = 1 THEN " VALOR("X.DIFA_BASE_CALC_UF_DESTINO") " END vBCUFFim_676,"
    "       CASE WHEN X.DIFAL = 1 THEN " VALOR("X.DIFA_ALIQUOTA_UF_DESTINO") " END pICMSUFFim_677,"
    "       CASE WHEN X.DIFAL = 1 THEN " VALOR("X.DIFA_ALIQUOTA_INTERESTADUAL") " END pICMSInter_678,"
    "       CASE WHEN X.DIFAL = 1 THEN " VALOR("X.DIFA_PERCENTUAL_PARTILHA") " END pICMSInterPart_679,"
    "       CASE WHEN X.DIFAL = 1 THEN " VALOR("X.DIFA_VALOR_ICMS_UF_DESTINO") " END vICMSUFFim_680,"
    "       CASE WHEN X.DIFAL = 1 THEN " VALOR("X.DIFA_VALOR_ICMS_UF_INICIO") " END vICMSUFIni_681,"
    "       CASE WHEN X.DIFAL = 1 THEN " VALOR("X.DIFA_PERCENTUAL_COMBATE_POBRE") " END pFCPUFFim_682,"
    "       CASE WHEN X.DIFAL = 1 THEN " VALOR("X.DIFA_VALOR_COMBATE_POBREZA") " END vFCPUFFim_683,"
    // technical responsible
    "       X.CNPJ_RESP_TECNICO CNPJ_471,"
    "       X.NOME_RESP_TECNICO xContato_472,"
    "       X.EMAIL_RESP_TECNICO email_473,"
    "       X.FONE_RESP_TECNICO fone_474,"
    "       CASE WHEN X.ENVIA_HASH = 1 THEN X.ID_CSRT_RESP_TECNICO END idCSRT_475,"
    "       CASE WHEN X.ENVIA_HASH = 1 THEN :hashCSRT END hashCSRT_476,"
    "       X.ID_CTE"
    "  FROM (SELECT C.*,"
    "               CASE C.TOMADOR_PAPEL WHEN 0 THEN C.REM_NAOCONTRIBUINTE_ICMS WHEN 1 THEN C.EXP_NAOCONTRIBUINTE_ICMS"
    "                 WHEN 2 THEN C.REC_NAOCONTRIBUINTE_ICMS WHEN 3 THEN C.DEST_NAOCONTRIBUINTE_ICMS"
    "                 WHEN 4 THEN C.TOM_NAOCONTRIBUINTE_ICMS END NAO_CONTRIBUINTE,"
    "               CASE C.TOMADOR_PAPEL WHEN 0 THEN C.REMETENTE_INSCRICAO_ESTADUAL"
    "                 WHEN 1 THEN C.EXPEDIDOR_INSCRICAO_ESTADUAL WHEN 2 THEN C.RECEBEDOR_INSCRICAO_ESTADUAL"
    "                 WHEN 3 THEN C.DESTINATARIO_INSCRI_ESTADUAL WHEN 4 THEN C.TOMADOR_INSCRICAO_ESTADUAL END IE_TOMADOR,"
    "               CASE WHEN C.CIDADE_INI_UF = C.EMITENTE_UF THEN 1 ELSE 0 END UF_INI_EMITENTE,"
    "               CASE WHEN NVL(C.DIFA_ALIQUOTA_UF_DESTINO, 0) > 0 THEN 1 ELSE 0 END DIFAL,"
    "               CASE WHEN C.CTESUB_TOMADOR_ICMS = 1 AND C.CTESUB_INF_NFE_CTE_TOMADOR = 1 THEN 1 ELSE 0 END"
    "                 SUB_DOC_TOMADOR,"
    "               CASE WHEN EXISTS (SELECT 1 FROM TALVO_FIS.CTE S WHERE S.ID_CTE = C.ID_CTE_SUBSTITUIDO"
    "                                    AND (NVL(S.TOMADOR_PAPEL, 0) <> NVL(C.TOMADOR_PAPEL, 0)"
    "                                     OR NVL(S.TOMADOR_ID_ENTIDADE, 0) <> NVL(C.TOMADOR_ID_ENTIDADE, 0)))"
    "                    THEN 1 ELSE 0 END ALTERA_TOMADOR,"
    "               NVL(P.ENVIA_HASH_RESP_TECNICO, 0) ENVIA_HASH, P.ID_CSRT_RESP_TECNICO,"
    "               P.CNPJ_RESP_TECNICO, P.NOME_RESP_TECNICO, P.EMAIL_RESP_TECNICO,"
    "               P.FONE_RESP_TECNICO"
    "          FROM " CTE_VERSAO " C"
    "          LEFT JOIN TALVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA) X";

// Transported documents: invoices on paper (models 1 and 4) and NF-e (55).
const char* const kSqlDocumentos =
    "SELECT CASE WHEN D.MODELO <> 55 THEN LPAD(TO_CHAR(D.MODELO), 2, '0') END mod_605,"
    "       CASE WHEN D.MODELO <> 55 THEN D.SERIE END serie_132,"
    "       CASE WHEN D.MODELO <> 55 THEN D.NUMERO END nDoc_133,"
    "       CASE WHEN D.MODELO <> 55 THEN " DATA("D.DATA_EMISSAO") " END dEmi_134,"
    "       CASE WHEN D.MODELO <> 55 THEN " VALOR("D.BASE_CALCULO_ICMS") " END vBC_135,"
    "       CASE WHEN D.MODELO <> 55 THEN " VALOR("D.VALOR_ICMS") " END vICMS_136,"
    "       CASE WHEN D.MODELO <> 55 THEN " VALOR("D.BASE_CALCULO_ICMS_ST") " END vBCST_137,"
    "       CASE WHEN D.MODELO <> 55 THEN " VALOR("D.VALOR_ICMS_ST") " END vST_138,"
    "       CASE WHEN D.MODELO <> 55 THEN " VALOR("D.VALOR_TOTAL_PRODUTOS") " END vProd_139,"
    "       CASE WHEN D.MODELO <> 55 THEN " VALOR("D.VALOR_TOTAL") " END vNF_140,"
    "       CASE WHEN D.MODELO <> 55 THEN D.CODIGO_NATUREZA_OPERACAO END nCFOP_141,"
    "       CASE WHEN C.VER = 2 AND D.MODELO <> 55 AND D.RETIRADA_DIFERENTE = 1 THEN D.RETIRADA_CNPJ END cnpj_145,"
    "       CASE WHEN C.VER = 2 AND D.MODELO <> 55 AND D.RETIRADA_DIFERENTE = 1 THEN D.RETIRADA_RAZAO_SOCIAL END xNome_147,"
    "       CASE WHEN C.VER = 2 AND D.MODELO <> 55 AND D.RETIRADA_DIFERENTE = 1 THEN D.RETIRADA_ENDERECO END xLgr_148,"
    "       CASE WHEN C.VER = 2 AND D.MODELO <> 55 AND D.RETIRADA_DIFERENTE = 1 THEN D.RETIRADA_NUMERO END nro_149,"
    "       CASE WHEN C.VER = 2 AND D.MODELO <> 55 AND D.RETIRADA_DIFERENTE = 1 THEN D.RETIRADA_BAIRRO END xBairro_151,"
    "       CASE WHEN C.VER = 2 AND D.MODELO <> 55 AND D.RETIRADA_DIFERENTE = 1 THEN D.RETIRADA_CIDADE_COD_IBGE END cMun_152,"
    "       CASE WHEN C.VER = 2 AND D.MODELO <> 55 AND D.RETIRADA_DIFERENTE = 1 THEN D.RETIRADA_CIDADE END xMun_153,"
    "       CASE WHEN C.VER = 2 AND D.MODELO <> 55 AND D.RETIRADA_DIFERENTE = 1 THEN D.RETIRADA_UF END uf_154,"
    "       CASE WHEN D.MODELO = 55 THEN D.NFE_CHAVE_ACESSO END chave_156,"
    "       CASE WHEN D.MODELO = 55 THEN D.NFE_PIN END pin_157,"
    "       D.ID_CTE_DOCUMENTO"
    "  FROM TALVO_FIS.CTE_DOCUMENTO D"
    "  JOIN " CTE_VERSAO " C ON C.ID_CTE = D.ID_CTE"
    " WHERE D.MODELO IN (1, 4, 55) AND NVL(C.TIPO_CTE, 0) NOT IN (1, 2) AND NVL(C.TIPO_SERVICO, 0) NOT IN (3, 4)"
    " ORDER BY D.ID_CTE_DOCUMENTO";

// Takes models 0, 10 and 99, none of which kSqlDocumentos selects, so a document cannot appear in
// both blocks. LPAD turns model 0 into "00". An annulment (type 2) still lists its documents here,
// whereas the invoice query leaves it out. The NVL calls matter: a NULL type or service would make
// the comparison unknown and drop the row.
const char* const kSqlOutrosDocumentos =
    "SELECT LPAD(TO_CHAR(D.MODELO), 2, '0') tpDoc_159,"
    "       CASE WHEN D.MODELO = 99 THEN 'Outros' END descOutros_160,"
    "       D.NUMERO nDoc_161,"
    "       " DATA("D.DATA_EMISSAO") " dEmi_162,"
    "       " VALOR("D.VALOR_TOTAL") " vDocFisc_163,"
    "       " DATA("D.DATA_PREVISAO_ENTREGA") " dPrev_801,"
    "       D.ID_CTE_DOCUMENTO"
    "  FROM TALVO_FIS.CTE_DOCUMENTO D"
    "  JOIN " CTE_VERSAO " C ON C.ID_CTE = D.ID_CTE"
    " WHERE D.MODELO IN (0, 10, 99) AND NVL(C.TIPO_CTE, 0) <> 1 AND NVL(C.TIPO_SERVICO, 0) NOT IN (3, 4)"
    " ORDER BY D.ID_CTE_DOCUMENTO";

// The LEFT JOIN keeps a component whose material is not found, with a NULL name; a component
// without its CTE_COMPONENTE_TRANSPORTE row drops out. The name is cut to 15 characters here,
// unlike in kSqlComponentesComplemento. A complement (type 1) gives no rows, since its components
// come from its own tables.
const char* const kSqlComponentes =
    "SELECT SUBSTR(M.DESCRICAO, 1, 15) xNome_231, " VALOR("S.VALOR") " vComp_232, S.ID_CTE_SERVICO_COMPONENTE"
    "  FROM TALVO_FIS.CTE_SERVICO_COMPONENTE S"
    "  JOIN " CTE_VERSAO " C ON C.ID_CTE = S.ID_CTE"
    "  JOIN TALVO_FIS.CTE_COMPONENTE_TRANSPORTE T ON T.ID_CTE_COMPONENTE_TRANSPORTE = S.ID_CTE_COMPONENTE_TRANSPORTE"
    "  LEFT JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = T.CODIGO_MATERIAL"
    " WHERE NVL(C.TIPO_CTE, 0) <> 1"
    " ORDER BY S.ID_CTE_SERVICO_COMPONENTE";

// The measure type registered for the unit wins, and the one on the cargo row is the fallback. The
// view has to hold one row per unit code, because a second would repeat the cargo row. Quantities
// carry four decimals, so 2.5 becomes "2.5000".
const char* const kSqlCarga =
    "SELECT Q.CODIGO_UNIDADE_MEDIDA cUnid_274, NVL(TM.TIPO_MEDIDA, Q.TIPO_MEDIDA) tpMed_275,"
    "       TO_CHAR(Q.QUANTIDADE, 'FM99999999990.0000') qCarga_276, Q.ID_CTE_CARGA"
    "  FROM TALVO_FIS.CTE_CARGA Q"
    "  JOIN " CTE_VERSAO " C ON C.ID_CTE = Q.ID_CTE"
    "  LEFT JOIN TALVO_FIS.V_CTE_TIPO_MEDIDA TM ON TM.CODIGO_UNIDADE_MEDIDA = Q.CODIGO_UNIDADE_MEDIDA"
    " WHERE C.NS = 1"
    " ORDER BY Q.ID_CTE_CARGA";

// Insurance rows exist for layout 2.00 alone. The endorsement number is filled for type 0 and
// stays NULL for a substitute, although both pass the NS filter. A cargo value of zero or NULL
// also comes back NULL, so no "0.00" is produced for it.
const char* const kSqlSeguro =
    "SELECT S.RESPONSAVEL_SEGURO respSeg_299, S.NOME_SEGURADORA xSeg_300, S.NUMERO_APOLICE nApol_301,"
    "       CASE WHEN C.TIPO_CTE = 0 THEN S.NUMERO_AVERBACAO END nAver_302,"
    "       CASE WHEN S.VALOR_CARGA <> 0 THEN " VALOR("S.VALOR_CARGA") " END vCarga_675, S.ID_CTE_SEGURO"
    "  FROM TALVO_FIS.CTE_SEGURO S"
    "  JOIN " CTE_VERSAO " C ON C.ID_CTE = S.ID_CTE"
    " WHERE C.VER = 2 AND C.NS = 1"
    " ORDER BY S.ID_CTE_SEGURO";

// The previous documents with an access key: the trip order's, or the CT-e's
// own for a CT-e without one; with the role that names their emitter.
#define DOCUMENTOS_ANTERIORES                                                                                   \
  "(SELECT VD.CHAVE_ACESSO, VD.ID_VIAGEM_PEDIDO_DOCANTERIOR ID_DOC, VP.EMISSOR_DOC_ANTERIOR_PAPEL PAPEL"           \
  "   FROM TALVO_FIS.VIAGEM_PEDIDO_DOCANTERIOR VD"                                                              \
  "   JOIN TALVO_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM_PEDIDO = VD.ID_CTE_VIAGEM_PEDIDO"                   \
  "   JOIN TALVO_FIS.CTE C0 ON C0.ID_CTE_VIAGEM_PEDIDO = VD.ID_CTE_VIAGEM_PEDIDO"                                 \
  "  WHERE C0.ID_CTE = :id_cte AND VD.CHAVE_ACESSO IS NOT NULL"                                                 \
  " UNION ALL"                                                                                                  \
  " SELECT DA.CHAVE_ACESSO, DA.ID_CTE_DOCANTERIOR, C0.EMISSOR_DOC_ANTERIOR_PAPEL"                               \
  "   FROM TALVO_FIS.CTE_DOCANTERIOR DA"                                                                        \
  "   JOIN TALVO_FIS.CTE C0 ON C0.ID_CTE = DA.ID_CTE"                                                           \
  "  WHERE C0.ID_CTE = :id_cte AND C0.ID_CTE_VIAGEM_PEDIDO IS NULL AND DA.CHAVE_ACESSO IS NOT NULL)"

// Picks one attribute of the previous emitter by role. The first five arguments are bare column
// names that get the prefix C., while the last is a whole SQL expression used when the role is
// NULL or outside 0 to 4. Role 2 with "RECEBEDOR_CNPJ" gives C.RECEBEDOR_CNPJ. The arguments must
// be string literals, as they are joined at compile time, and the query around it must supply the
// aliases A and C.
#define PAPEL_ANTERIOR(rem, exp, rec, dest, tom, ent)                                                             \
  "CASE A.PAPEL WHEN 0 THEN C." rem " WHEN 1 THEN C." exp " WHEN 2 THEN C." rec " WHEN 3 THEN C." dest          \
  " WHEN 4 THEN C." tom " ELSE " ent " END"

// One row per distinct emitter, ordered by its lowest document id. Without a role, the CNPJ is
// read from the access key, 14 characters starting at the 7th, and ENTIDADE supplies the rest; an
// emitter not registered there still gives a row with its CNPJ. The test on PAPEL inside the join
// keeps ENTIDADE out when a role is given, so it cannot multiply those rows. The join ON 1 = 1
// attaches the CT-e's row to each document and yields nothing for a CT-e without a layout.
const char* const kSqlEmissorAnterior =
    "SELECT Y.CNPJ_284, Y.IE_286, Y.UF_287, Y.xNome_288, 0 ID_EMISSOR"
    "  FROM (SELECT " PAPEL_ANTERIOR("REMETENTE_CNPJ", "EXPEDIDOR_CNPJ", "RECEBEDOR_CNPJ", "DESTINATARIO_CNPJ",
                                     "TOMADOR_CNPJ", "SUBSTR(A.CHAVE_ACESSO, 7, 14)") " CNPJ_284,"
    "               " PAPEL_ANTERIOR("REMETENTE_INSCRICAO_ESTADUAL", "EXPEDIDOR_INSCRICAO_ESTADUAL",
                                     "RECEBEDOR_INSCRICAO_ESTADUAL", "DESTINATARIO_INSCRI_ESTADUAL",
                                     "TOMADOR_INSCRICAO_ESTADUAL", "E.RG_INSCRICAO") " IE_286,"
    "               " PAPEL_ANTERIOR("REMETENTE_UF", "EXPEDIDOR_UF", "RECEBEDOR_UF", "DESTINATARIO_UF", "TOMADOR_UF",
                                     "E.UF") " UF_287,"
    "               " PAPEL_ANTERIOR("REMETENTE_RAZAO_SOCIAL", "EXPEDIDOR_RAZAO_SOCIAL", "RECEBEDOR_RAZAO_SOCIAL",
                                     "DESTINATARIO_RAZAO_SOCIAL", "TOMADOR_RAZAO_SOCIAL", "E.NOME") " xNome_288,"
    "               A.ID_DOC"
    "          FROM " DOCUMENTOS_ANTERIORES " A"
    "          JOIN " CTE_VERSAO " C ON 1 = 1"
    "          LEFT JOIN TALVO_VEN.ENTIDADE E ON A.PAPEL IS NULL"
    "                AND TALVO.SO_NUMERO(E.CPF_CNPJ) = SUBSTR(A.CHAVE_ACESSO, 7, 14)"
    "         WHERE NVL(C.TIPO_SERVICO, 0) NOT IN (3, 4)) Y"
    " GROUP BY Y.CNPJ_284, Y.IE_286, Y.UF_287, Y.xNome_288"
    " ORDER BY MIN(Y.ID_DOC)";

// Repeats the service filter of kSqlEmissorAnterior, and the two must stay alike: the documents
// are written inside the block that the emitter query opens. The two halves of
// DOCUMENTOS_ANTERIORES exclude each other, one needing a trip order and the other its absence, so
// UNION ALL brings no key twice through them.
const char* const kSqlDocumentosAnteriores =
    "SELECT A.CHAVE_ACESSO chCTe_1410, A.ID_DOC"
    "  FROM " DOCUMENTOS_ANTERIORES " A"
    "  JOIN " CTE_VERSAO " C ON 1 = 1"
    " WHERE NVL(C.TIPO_SERVICO, 0) NOT IN (3, 4)"
    " ORDER BY A.ID_DOC";

// Counterpart of the two queries above, over the same documents. Service type 4 puts the keys here
// and types 3 and 4 are barred there, so a CT-e gets one kind of block or the other; type 3 gets
// neither. A NULL service type counts as 0 there and fails the test here.
const char* const kSqlMultimodal =
    "SELECT A.CHAVE_ACESSO ChCTeMultimodal_1415, A.ID_DOC"
    "  FROM " DOCUMENTOS_ANTERIORES " A"
    "  JOIN " CTE_VERSAO " C ON 1 = 1"
    " WHERE C.TIPO_SERVICO = 4"
    " ORDER BY A.ID_DOC";

// The complemented CT-e; from 4.00 on one more block with the key the CT-e
// complements and no components.
const char* const kSqlComplementos =
    "SELECT Z.chave_467, Z.chCTE_1414, Z.ID_CTE_COMPLEMENTO"
    "  FROM (SELECT CC.CHAVE_ACESSO_COMPLEMENTO chave_467, NULL chCTE_1414,"
    "               CC.ID_CTE_COMPLEMENTO, 0 ORDEM"
    "          FROM TALVO_FIS.CTE_COMPLEMENTO CC"
    "          JOIN " CTE_VERSAO " C ON C.ID_CTE = CC.ID_CTE"
    "         WHERE C.TIPO_CTE = 1"
    "        UNION"
    "        SELECT NULL, C.CHAVE_ACESSO_COMPLEMENTO, 0, 1"
    "          FROM " CTE_VERSAO " C"
    "         WHERE C.TIPO_CTE = 1 AND C.VER >= 4) Z"
    " ORDER BY Z.ORDEM, Z.ID_CTE_COMPLEMENTO";

// Bound by the complement's id and not by the CT-e's, so it cannot be opened with AbreComCTe. It
// does not test the CT-e's type, because kSqlComplementos has already limited the ids to those of
// a complement.
const char* const kSqlComponentesComplemento =
    "SELECT M.DESCRICAO xNome_471, " VALOR("CP.VALOR") " vComp_472, CP.ID_CTE_COMPLEMENTO_COMPONENTE"
    "  FROM TALVO_FIS.CTE_COMPLEMENTO_COMPONENTE CP"
    "  JOIN TALVO_FIS.CTE_COMPONENTE_TRANSPORTE T ON T.ID_CTE_COMPONENTE_TRANSPORTE = CP.ID_CTE_COMPONENTE_TRANSPORTE"
    "  LEFT JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = T.CODIGO_MATERIAL"
    " WHERE CP.ID_CTE_COMPLEMENTO = :id_cte_complemento"
    " ORDER BY CP.ID_CTE_COMPLEMENTO_COMPONENTE";

// Toll vouchers belong to layout 2.00 of a normal or substitute CT-e. LPAD brings both CNPJ
// columns to exactly 14 characters, with blanks on the left of a shorter value and a cut on a
// longer one; NULL stays NULL.
const char* const kSqlValePedagio =
    "SELECT LPAD(TALVO.SO_NUMERO(VP.CNPJ_FORNECEDOR), 14, ' ') CNPJForn_1002, VP.NUMERO_COMPROVANTE nCompra_1003,"
    "       LPAD(TALVO.SO_NUMERO(VP.CNPJ_PAGAMENTO), 14, ' ') CNPJPg_1004, VP.ID_CTE_VALE_PEDAGIO"
    "  FROM TALVO_FIS.CTE_VALE_PEDAGIO VP"
    "  JOIN " CTE_VERSAO " C ON C.ID_CTE = VP.ID_CTE"
    " WHERE C.VER = 2 AND C.NS = 1"
    " ORDER BY VP.ID_CTE_VALE_PEDAGIO";

// The first four vehicles, traction vehicles first. In 3.00 and 4.00 a
// vehicle is an observation with its plate.
#define VEIC2(x) "CASE WHEN C.VER = 2 THEN " x " END"
#define TERCEIRO(x) "CASE WHEN C.VER = 2 AND V.TIPO_PROPRIEDADE_VEICULO = 'T' THEN " x " END"
// The limit of four counts the vehicles of the CT-e with a lower id and is independent of the
// sort. With ids 10, 20, 30, 40 and 50, the last has four before it, 4 < 4 fails, and it is left
// out whatever its type. XCAMPO_89 is not NULL exactly when VER is above 2, and
// VeiculoOuObservacao chooses the block name by it.
const char* const kSqlVeiculos =
    "SELECT " VEIC2("V.CODIGO_EQUIPAMENTO") " cInt_332,"
    "       " VEIC2("LPAD(V.RENAVAM, 9, '0')") " renavam_333,"
    "       " VEIC2("V.PLACA_VEICULO") " placa_334,"
    "       " VEIC2("NVL(V.TARA_KG, 0)") " tara_335,"
    "       " VEIC2("NVL(V.CAPACIDADE_KG, 0)") " capKG_336,"
    "       " VEIC2("NVL(V.CAPACIDADE_M3, 0)") " capM3_337,"
    "       " VEIC2("V.TIPO_PROPRIEDADE_VEICULO") " tpProp_338,"
    "       " VEIC2("CASE WHEN NVL(V.TIPO_RODADO, '00') = '00' THEN 1 ELSE 0 END") " tpVeic_339,"
    "       " VEIC2("NVL(V.TIPO_RODADO, '00')") " tpRod_340,"
    "       " VEIC2("NVL(V.TIPO_CARROCERIA, '00')") " tpCar_341,"
    "       " VEIC2("V.UF") " uf_342,"
    "       " TERCEIRO("CASE WHEN V.TIPO_PROPRIETARIO = 'F' THEN LPAD(TALVO.SO_NUMERO(V.CNPJ_CPF_PROPRIETARIO), 11, '0') END")
    " CPF_344,"
    "       " TERCEIRO("CASE WHEN V.TIPO_PROPRIETARIO = 'J' THEN LPAD(TALVO.SO_NUMERO(V.CNPJ_CPF_PROPRIETARIO), 14, '0') END")
    " CNPJ_345,"
    "       " TERCEIRO("LPAD(V.RNTRC_PROPRIETARIO, 8, '0')") " RNTRC_346,"
    "       " TERCEIRO("V.RAZAO_SOCIAL_PROPRIETARIO") " xNome_347,"
    "       " TERCEIRO("CASE WHEN UPPER(V.INSCRICAO_PROPRIETARIO) = 'ISENTO' THEN 'ISENTO'"
                       " ELSE TALVO.SO_NUMERO(V.INSCRICAO_PROPRIETARIO) END") " IE_348,"
    "       " TERCEIRO("V.UF_PROPRIETARIO") " UF_349,"
    "       " TERCEIRO("2") " tpProp_350,"
    "       CASE WHEN C.VER > 2 THEN 'PLACA' END xCampo_89,"
    "       CASE WHEN C.VER > 2 THEN V.PLACA_VEICULO END xTexto_90,"
    "       V.ID_CTE_VEICULO"
    "  FROM TALVO_FIS.CTE_VEICULO V"
    "  JOIN " CTE_VERSAO " C ON C.ID_CTE = V.ID_CTE"
    " WHERE C.NS = 1"
    "   AND (SELECT COUNT(*) FROM TALVO_FIS.CTE_VEICULO V2"
    "         WHERE V2.ID_CTE = V.ID_CTE AND V2.ID_CTE_VEICULO < V.ID_CTE_VEICULO) < 4"
    " ORDER BY CASE WHEN NVL(V.TIPO_RODADO, '00') = '00' THEN 1 ELSE 0 END DESC, V.ID_CTE_VEICULO";

// Same two shapes as the vehicles: name and CPF in 2.00, a 'MOTORISTA' observation with the name
// afterwards. The aliases xCampo_89 and xTexto_90 must match those of kSqlVeiculos, because both
// queries go through VeiculoOuObservacao. There is no limit on the number of drivers.
const char* const kSqlMotoristas =
    "SELECT CASE WHEN C.VER = 2 THEN M.NOME END xNome_354,"
    "       CASE WHEN C.VER = 2 THEN LPAD(TALVO.SO_NUMERO(M.CPF), 11, '0') END CPF_355,"
    "       CASE WHEN C.VER > 2 THEN 'MOTORISTA' END xCampo_89,"
    "       CASE WHEN C.VER > 2 THEN M.NOME END xTexto_90,"
    "       M.ID_CTE_MOTORISTA"
    "  FROM TALVO_FIS.CTE_MOTORISTA M"
    "  JOIN " CTE_VERSAO " C ON C.ID_CTE = M.ID_CTE"
    " WHERE C.NS = 1"
    " ORDER BY M.ID_CTE_MOTORISTA";

// Fallback for a caller that did not fill in the key, read when a hash has to be made from it.
const char* const kSqlChaveCTe = "SELECT CHAVE_ACESSO FROM TALVO_FIS.CTE WHERE ID_CTE = :id_cte";
// The inner join gives no row for a company without parameters; MontaTx2CTe then keeps its 0, the
// same result as the NVL gives for an unset flag.
const char* const kSqlEnviaHash =
    "SELECT NVL(P.ENVIA_HASH_RESP_TECNICO, 0) FROM TALVO_FIS.CTE C"
    "  JOIN TALVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA WHERE C.ID_CTE = :id_cte";
// Replaces the whole stored text, so building a CT-e again leaves just the latest one. An id
// without a row updates nothing and raises no SQL error.
const char* const kSqlGravaTx2 = "UPDATE TALVO_FIS.CTE SET ARQUIVO_TX2 = :tx2 WHERE ID_CTE = :id_cte";

// The SQL must contain :id_cte. Several texts repeat that name through their macros, and it is set
// here once for all its places. The query is left open, so callers follow this with a
// FechaConsultaTx2 on the same query.
void AbreComCTe(db::Query& q, const char* sql, int id_cte) {
  q.SQL().SetText(sql);
  q.ParamByName("id_cte").SetAsInteger(id_cte);
  q.Open();
}

// Every row of `sql` as one block "incluir<bloco>" ... "salvar<bloco>"; the
// block name of a row may depend on the row.
void EscreveBlocos(std::vector<std::string>& lista, const char* sql, int id_cte,
                   const std::function<std::string(db::Query&)>& bloco) {
  // Each call has its own query, so it can run while the caller is still holding another one open,
  // as EscreveDocumentosAnteriores does.
  db::Query q(&DataModule_Library->Database1);
  AbreComCTe(q, sql, id_cte);
  FechaConsultaTx2 fecha(q);
  // A query without rows adds no lines at all, not even an empty block. MontaTx2CTe can therefore
  // call this for each kind of block and leave the decision to the SQL's filters.
  for (q.First(); !q.Eof(); q.Next()) {
    // Asked once per row and used for both the opening and the closing line, so the pair cannot
    // differ.
    const std::string nome = bloco(q);
    lista.push_back("incluir" + nome);
    EscreveCamposTx2(lista, q);
    lista.push_back("salvar" + nome);
  }
}

// Block name that ignores the row. The name is captured by value because the returned function
// outlives the argument, which is usually a temporary.
std::function<std::string(db::Query&)> Fixo(const std::string& nome) {
  return [nome](db::Query&) { return nome; };
}

// Chooses by the row's layout: a 4.00 vehicle has 'PLACA' in XCAMPO_89 and becomes
// "incluirObsCont", while a 2.00 vehicle has NULL there and becomes "incluirveic". The query must
// select XCAMPO_89.
std::function<std::string(db::Query&)> VeiculoOuObservacao(const std::string& nome) {
  return [nome](db::Query& q) { return q.FieldByName("XCAMPO_89").IsNull() ? nome : std::string("ObsCont"); };
}

// Writes a nested block: the emitter's opening line and fields, then an idDocAntEle block per
// document, and the emitter's closing line last. This differs from EscreveComplementos, where the
// inner blocks come after the outer one has been closed.
void EscreveDocumentosAnteriores(std::vector<std::string>& lista, int id_cte) {
  db::Query emissor(&DataModule_Library->Database1);
  AbreComCTe(emissor, kSqlEmissorAnterior, id_cte);
  FechaConsultaTx2 fecha(emissor);
  // Leaves before the opening line is written, so a CT-e without previous documents gets no empty
  // emiDocAnt block.
  if (emissor.Eof()) return;
  lista.push_back("incluiremiDocAnt");
  EscrevePrimeiraLinhaTx2(lista, emissor);
  // Has to stay between the two emiDocAnt lines, since its position is what places the documents
  // under the emitter.
  EscreveBlocos(lista, kSqlDocumentosAnteriores, id_cte, Fixo("idDocAntEle"));
  lista.push_back("salvaremiDocAnt");
}

// Each complemented CT-e gives an infCTeComp block, followed by one compComp block per component.
// The components follow the "salvar" line of their complement, so only their position ties them to
// it, and the two loops cannot be split into separate passes.
void EscreveComplementos(std::vector<std::string>& lista, int id_cte) {
  db::Query q(&DataModule_Library->Database1);
  AbreComCTe(q, kSqlComplementos, id_cte);
  FechaConsultaTx2 fecha(q);
  for (q.First(); !q.Eof(); q.Next()) {
    lista.push_back("incluirinfCTeComp");
    EscreveCamposTx2(lista, q);
    lista.push_back("salvarinfCTeComp");
    const int id = static_cast<int>(q.FieldByName("ID_CTE_COMPLEMENTO").AsInteger());
    // The extra row that kSqlComplementos adds from 4.00 on carries id 0 and has no components to
    // look up.
    if (id <= 0) continue;
    // A second query is needed because q is still in the middle of its rows.
    db::Query c(&DataModule_Library->Database1);
    c.SQL().SetText(kSqlComponentesComplemento);
    c.ParamByName("id_cte_complemento").SetAsInteger(id);
    c.Open();
    // Declared after c and so destroyed before it, which means the query still exists when this
    // guard ends. The same order is kept wherever the two are paired.
    FechaConsultaTx2 fechaComponentes(c);
    for (c.First(); !c.Eof(); c.Next()) {
      lista.push_back("incluircompComp");
      EscreveCamposTx2(lista, c);
      lista.push_back("salvarcompComp");
    }
  }
}

// Separate from AbreComCTe because this SQL has a second parameter, which must be set even when
// there is no hash. The text shows up in hashCSRT_476 when the company's parameter asks for it, so
// an empty hash is fine for a caller that does not read that column.
void AbreTagsCTe(db::Query& q, int id_cte, const std::string& hash) {
  q.SQL().SetText(kSqlTagsCTe);
  q.ParamByName("id_cte").SetAsInteger(id_cte);
  q.ParamByName("hashCSRT").SetAsString(hash);
  q.Open();
}

}  // namespace

// Stores the lines of cte.CTe, joined by TextoTx2, on the row of cte.id_cte. Both must be filled
// beforehand, which is why MontaTx2CTe assigns the lines before it calls the writer. Database
// errors are left to the caller.
void GravaTx2CTe(const TCTe& cte) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(kSqlGravaTx2);
  q.ParamByName("tx2").SetAsMemo(TextoTx2(cte.CTe));
  q.ParamByName("id_cte").SetAsInteger(cte.id_cte);
  q.ExecSQL();
}

// Returns a reference to one function shared by the whole process, set to GravaTx2CTe on the first
// call. Assigning to the result replaces the writer for all later builds. Nothing here locks it,
// so replace it while no other thread is building. An empty function put here would throw when
// called, and MontaTx2CTe would log that as a failed save.
std::function<void(const TCTe&)>& GravadorTx2CTe() {
  static std::function<void(const TCTe&)> gravador = GravaTx2CTe;
  return gravador;
}

// Needs cte.id_cte; cte.chave_acesso may be empty on entry and holds the key of the text on
// return. Lines are collected in a local list, so an exception from a missing key or a failing
// block query leaves cte as it was. A failed save is treated differently: it is logged and the
// built text stays available to the caller.
void MontaTx2CTe(TCTe& cte, const LogCTe& log) {
  std::vector<std::string> lista;

  int enviaHash = 0;
  std::string chaveSelecionada = Apara(cte.chave_acesso);
  {
    db::Query q(&DataModule_Library->Database1);
    AbreComCTe(q, kSqlEnviaHash, cte.id_cte);
    FechaConsultaTx2 fecha(q);
    if (!q.Eof() && !q.Fields(0).IsNull()) enviaHash = static_cast<int>(q.Fields(0).AsInteger());
  }
  // The extra read is made only when a hash is wanted and the caller gave no key. If the row has
  // none either, the key stays empty and the check further down stops the build.
  if (enviaHash == 1 && chaveSelecionada.empty()) {
    db::Query q(&DataModule_Library->Database1);
    AbreComCTe(q, kSqlChaveCTe, cte.id_cte);
    FechaConsultaTx2 fecha(q);
    if (!q.Eof()) chaveSelecionada = Apara(q.Fields(0).AsString());
  }
  // Worked out before the tag query opens because it is bound into that query as a parameter.
  const std::string hash = HashCSRTDaNota(enviaHash, chaveSelecionada);

  // Lives outside the block below because the key is still needed after the tag query has gone out
  // of scope.
  std::string chave;
  {
    db::Query q(&DataModule_Library->Database1);
    AbreTagsCTe(q, cte.id_cte, hash);
    FechaConsultaTx2 fecha(q);
    // ID_3 is 'CTe' joined to the key. In Oracle, joining a NULL key still gives "CTe", so testing
    // this column for NULL or empty would not reveal a missing key.
    const std::string id = q.Eof() ? std::string() : Apara(q.FieldByName("ID_3").AsString());
    // Skips the three letters of the prefix: "CTe" plus 44 digits has 47 characters and yields the
    // 44 digits, while a bare "CTe" has 3 and yields an empty key. The size test also keeps substr
    // from throwing when there is no row and the text is empty.
    chave = id.size() > 3 ? Apara(id.substr(3, 44)) : std::string();
    // Also reached when the query has no row, for instance for a CT-e without VERSAO_MODAL. It
    // comes before the first line is collected and before anything is stored.
    if (chave.empty()) throw std::runtime_error("Atenção! A Chave de acesso não foi gerada corretamente!");
    lista.push_back("incluirCTe");
    EscreveCamposTx2(lista, q);
    lista.push_back("salvarCTe");
  }

  // MOD_605 is NULL for model 55 and filled for the paper models: model 1 arrives as "01" and
  // becomes an InfNF block, an NF-e becomes InfNFe.
  EscreveBlocos(lista, kSqlDocumentos, cte.id_cte,
                [](db::Query& q) { return q.FieldByName("MOD_605").IsNull() ? "InfNFe" : "InfNF"; });
  EscreveBlocos(lista, kSqlOutrosDocumentos, cte.id_cte, Fixo("InfOutros"));
  EscreveBlocos(lista, kSqlComponentes, cte.id_cte, Fixo("Comp"));
  EscreveBlocos(lista, kSqlCarga, cte.id_cte, Fixo("infQ"));
  EscreveBlocos(lista, kSqlSeguro, cte.id_cte, Fixo("seg"));
  EscreveDocumentosAnteriores(lista, cte.id_cte);
  EscreveBlocos(lista, kSqlMultimodal, cte.id_cte, Fixo("infCTeMultimodal"));
  EscreveComplementos(lista, cte.id_cte);
  EscreveBlocos(lista, kSqlValePedagio, cte.id_cte, Fixo("valePed"));
  // From 3.00 on, vehicles and drivers both come out as ObsCont blocks, the vehicles' plates ahead
  // of the drivers' names.
  EscreveBlocos(lista, kSqlVeiculos, cte.id_cte, VeiculoOuObservacao("veic"));
  EscreveBlocos(lista, kSqlMotoristas, cte.id_cte, VeiculoOuObservacao("moto"));

  // From here on the caller's record changes. This comes after the last block query, so cte does
  // not end up with half a text.
  cte.CTe = std::move(lista);
  // Replaces whatever key the caller passed with the one the text was built with, so that the
  // record and its text agree.
  cte.chave_acesso = chave;
  // The writer reads cte.CTe, so it runs after the assignment. Its failure does not undo the
  // build; the message goes to the log if there is one.
  try {
    GravadorTx2CTe()(cte);
  } catch (const std::exception& e) {
    if (log) log("Não foi possível gravar o arquivo TX2 do CT-e " + chave + ": " + e.what(), kLogVermelho);
  }
}

// An empty state counts as valid because the vehicle query returns NULL for the columns that do
// not apply, such as the owner's state of a vehicle that is not third-party. Case does not matter.
bool UFValida(const std::string& uf) {
  if (uf.empty()) return true;
  // Two-letter codes run together without separators. A new one must be added as a whole pair, or
  // the codes after it move to odd positions and are refused.
  static const std::string kUFs = "SPMGRJRSSCPRESDFMTMSGOTOBASEALPBPEMARNCEPIPAAMAPFNACRRRO";
  const std::string sigla = QString::fromStdString(uf).toUpper().toStdString();
  // An even position means the match starts on a code and not across two of them. "sc" becomes
  // "SC", is found at 8 and passes; "PM" is found at 1, between SP and MG, and is refused.
  const size_t pos = kUFs.find(sigla);
  return pos != std::string::npos && pos % 2 == 0;
}

// Reads the CT-e's current rows and not a text built earlier, and changes neither the database nor
// the caller's data. It carries on after a failed check, so one run reports as many problems as it
// can. The result is false as soon as one check has failed, with or without a log.
bool ValidaCamposCTe(const std::string& chave, int id_cte, const LogCTe& log) {
  bool valido = true;
  // The blank line is logged ahead of the first error only, which is why valido is tested before
  // it is cleared. The log may be an empty function, so it is tested before each call; the result
  // is cleared regardless.
  auto erro = [&](const std::string& texto) {
    if (valido && log) log("", kLogVermelho);
    if (log) log("ERRO TAG CTe " + chave + texto, kLogVermelho);
    valido = false;
  };
  // A database error or an unknown column becomes one more logged error and a false result, so
  // standard exceptions raised by the checks do not reach the caller.
  try {
    {
      db::Query q(&DataModule_Library->Database1);
      AbreComCTe(q, kSqlVeiculos, id_cte);
      FechaConsultaTx2 fecha(q);
      // Logged without going through erro, so a CT-e with no vehicle can still be valid. The
      // vehicle query filters on NS = 1, so a complement or an annulment also arrives here without
      // rows.
      if (q.Eof() && log) log("ERRO CTE: " + chave + ". É necessário informar um veículo.", kLogPreto);
      for (q.First(); !q.Eof(); q.Next()) {
        const std::string placa = q.FieldByName("PLACA_334").AsString();
        // Counts the characters of the number: 999999 passes and 1000000 is reported. The column
        // is NULL outside 2.00, so later layouts are not limited here.
        if (q.FieldByName("CAPKG_336").AsString().size() > 6)
          erro(".O campo Capacidade (KG) do Veículo " + placa + " ultrapassou 6 caracteres.");
        if (!UFValida(Apara(q.FieldByName("UF_342").AsString())))
          erro(".O campo UF Placa do Veículo " + placa + " está incorreto.");
        if (!UFValida(Apara(q.FieldByName("UF_349").AsString())))
          erro(".O campo UF do Proprietário do Veículo " + placa + " está incorreto.");
      }
    }
    db::Query q(&DataModule_Library->Database1);
    // None of the checks below reads the hash column, so no hash is worked out.
    AbreTagsCTe(q, id_cte, std::string());
    FechaConsultaTx2 fecha(q);
    // Without a tag row there is nothing more to check, and the verdict of the vehicle checks
    // stands.
    if (q.Eof()) return valido;
    // Missing means NULL or blank. An amount of zero arrives as "0.00" and counts as filled, so
    // the reduction check has to test for it separately.
    auto vazio = [&](const char* campo) { return Apara(q.FieldByName(campo).AsString()).empty(); };
    const std::string base = ".O campo Base de Cálculo ICMS deverá ser preenchido.";
    const std::string aliquota = ".O campo Alíquota ICMS deverá ser preenchido.";
    const std::string valor = ".O campo Valor Imposto ICMS deverá ser preenchido.";
    // CST_609, CST_613 and CST_619 are filled for CST 00, 20 and 60 respectively, so at most one
    // of the three groups applies to a CT-e. For a company in the Simples Nacional all three are
    // NULL and no ICMS field is checked.
    if (!vazio("CST_609")) {
      if (vazio("VBC_610")) erro(base);
      if (vazio("PICMS_611")) erro(aliquota);
      if (vazio("VICMS_612")) erro(valor);
    }
    if (!vazio("CST_613")) {
      // CST 20 means a reduced base, so a zero reduction is reported as well. The comparison is on
      // the formatted text, so a rate that rounds to zero, such as 0.004, is reported too.
      if (vazio("PREDBC_614") || Apara(q.FieldByName("PREDBC_614").AsString()) == "0.00")
        erro(".O campo Alíquota Redução ICMS deverá ser preenchido.");
      if (vazio("VBC_615")) erro(base);
      if (vazio("PICMS_616")) erro(aliquota);
      if (vazio("VICMS_617")) erro(valor);
    }
    // CST 60 has its own columns for base, value and rate, but the messages are the same as for
    // the other two groups.
    if (!vazio("CST_619")) {
      if (vazio("VBCSTRET_620")) erro(base);
      if (vazio("VICMSSTRET_621")) erro(valor);
      if (vazio("PICMSSTRET_622")) erro(aliquota);
    }
  } catch (const std::exception& e) {
    erro(std::string(": ") + e.what());
  }
  return valido;
}
