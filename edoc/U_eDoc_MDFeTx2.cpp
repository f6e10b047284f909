#include "edoc/U_eDoc_MDFeTx2.h"

#include <QString>
#include <stdexcept>

#include "edoc/U_eDoc_NFeTx2.h"
#include "edoc/U_eDoc_NFeTx2Partes.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace {

std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// Decimal values of the text always carry a point, whatever the session's separator.
#define DECIMAL2(x) "REPLACE(TO_CHAR(" x ", 'FM999999990.00'), ',', '.')"

// The header (every query keeps its row key, or a constant, last: it is never written).
const char* const kSqlTagsMDFe = R"SQL(
SELECT '3.00' versao_2,
       'MDFe' || M.CHAVE_ACESSO id_3,
       LPAD(TO_CHAR(M.EMITENTE_UF_CODIGO_IBGE), 2, '0') cUF_5,
       M.TIPO_AMBIENTE tpAmb_6,
       M.TIPO_EMITENTE tpEmit_7,
       CASE M.TIPO_TRANSPORTADOR WHEN 'ETC' THEN '1' WHEN 'TAC' THEN '2' WHEN 'CTC' THEN '3' END tpTransp_20,
       LPAD(M.MODELO_CODIGO_DOCUMENTO, 2, '0') mod_8,
       M.SERIE serie_9,
       M.NUMERO_MDFE nMDF_10,
       LPAD(TO_CHAR(M.ID_MDFE), 8, '0') cMDF_11,
       M.CHAVE_ACESSO_DIGITO cDV_12,
       M.MODALIDADE_TRANSPORTE modal_13,
       CASE WHEN M.DATA_EMISSAO IS NOT NULL THEN
         TO_CHAR(M.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(M.DATA_EMISSAO, 'HH24:MI:SS') ||
         NVL(EST.FUSO_HORARIO, '-03:00')
       END dhEmi_14,
       M.FORMA_EMISSAO tpEmis_15,
       M.PROCESSO_EMISSAO procEmi_16,
       M.PROCESSO_EMISSAO_VERSAO verProc_17,
       M.UF_CARREGAMENTO_INICIAL UFIni_18,
       M.UF_DESCARREGAMENTO_FINAL UFFim_19,
       TALVO.SO_NUMERO(M.EMITENTE_CNPJ) CNPJ_26,
       TALVO.SO_NUMERO(M.EMITENTE_IE) IE_27,
       M.EMITENTE xNome_28,
       M.EMITENTE_FANTASIA xFant_29,
       M.EMITENTE_LOGRADOURO xLgr_31,
       M.EMITENTE_NUMERO nro_32,
       M.EMITENTE_COMPLEMENTO xCpl_33,
       M.EMITENTE_BAIRRO xBairro_34,
       LPAD(TO_CHAR(M.EMITENTE_CODIGO_MUNICIPIO), 7, '0') cMun_35,
       M.EMITENTE_MUNICIPIO xMun_36,
       TALVO.SO_NUMERO(M.EMITENTE_CEP) CEP_37,
       M.EMITENTE_UF UF_38,
       TALVO.SO_NUMERO(M.EMITENTE_FONE) fone_39,
       M.EMITENTE_EMAIL email_40,
       M.PROCESSO_EMISSAO_VERSAO versaoModal_42,
       CASE WHEN NVL(M.TOTAL_QUANTIDADE_CTE, 0) <> 0 THEN REPLACE(TO_CHAR(M.TOTAL_QUANTIDADE_CTE), ',', '.') END qCTe_69,
       CASE WHEN NVL(M.TOTAL_QUANTIDADE_CT, 0) <> 0 THEN REPLACE(TO_CHAR(M.TOTAL_QUANTIDADE_CT), ',', '.') END qCT_70,
       CASE WHEN NVL(M.TOTAL_QUANTIDADE_NFE, 0) <> 0 THEN REPLACE(TO_CHAR(M.TOTAL_QUANTIDADE_NFE), ',', '.') END qNFe_71,
       CASE WHEN NVL(M.TOTAL_QUANTIDADE_NF, 0) <> 0 THEN REPLACE(TO_CHAR(M.TOTAL_QUANTIDADE_NF), ',', '.') END qNF_72,
       )SQL" DECIMAL2("M.TOTAL_VALOR_MERCADORIA_TRANSP") R"SQL( vCarga_73,
       M.TOTAL_UNIDADE_MEDIDA_CARGA cUnid_74,
       REPLACE(TO_CHAR(M.TOTAL_PESO_BRUTO_CARGA + 0.0001, 'FM999999990.0000'), ',', '.') qCarga_75,
       M.INFORMACAO_FISCO infAdFisco_79,
       M.INFORMACAO_COMPLEMENTAR infCpl_80,
       LPAD(M.TIPO_CARGA, 2, '0') tpCarga_200,
       M.PRODUTO_PREDOMINANTE xProd_201,
       M.CEAN cEAN_202,
       TALVO.SO_NUMERO(CF.CODIGO_NCM) NCM_203,
       TALVO.SO_NUMERO(M.CEP_INICIAL) CEP_204,
       TALVO.SO_NUMERO(M.CEP_FINAL) CEP_207,
       P.CNPJ_RESP_TECNICO CNPJ_179,
       P.NOME_RESP_TECNICO XCONTATO_180,
       P.EMAIL_RESP_TECNICO EMAIL_181,
       P.FONE_RESP_TECNICO FONE_182,
       CASE WHEN NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 THEN LPAD(P.ID_CSRT_RESP_TECNICO, 3, '0') END idCSRT_183,
       CASE WHEN NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 THEN :hashCSRT END hashCSRT_184,
       M.ID_MDFE
  FROM TALVO_FIS.V_MDFE M
  LEFT JOIN TALVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL
  LEFT JOIN TALVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = M.CODIGO_EMPRESA
  LEFT JOIN TALVO_MAT.ESTADO EST ON EST.UF = M.EMITENTE_UF
 WHERE M.ID_MDFE = :ID_MDFE
)SQL";

const char* const kSqlDadosMDFe =
    "SELECT M.CODIGO_EMPRESA, NVL(M.MODELO_CODIGO_DOCUMENTO, '58') MODELO, M.CHAVE_ACESSO, NVL(M.TIPO_AMBIENTE, 2) TIPO_AMBIENTE,"
    "       NVL(P.ENVIA_HASH_RESP_TECNICO, 0) ENVIA_HASH"
    "  FROM TALVO_FIS.MDFE M"
    "  LEFT JOIN TALVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = M.CODIGO_EMPRESA"
    " WHERE M.ID_MDFE = :ID_MDFE";

const char* const kSqlMunicipioCarregamento = R"SQL(
SELECT DISTINCT LPAD(TO_CHAR(L.CODIGO_MUNICIPIO), 7, '0') cMunCarrega_21,
       SUBSTR(L.DESCRICAO_MUNICIPIO, 1, 60) xMunCarrega_22, 0 CHAVE
  FROM TALVO_FIS.MDFE_LOCAL_CARREGAMENTO L
 WHERE L.ID_MDFE = :ID_MDFE
 ORDER BY 1, 2
)SQL";

const char* const kSqlPercurso = R"SQL(
SELECT U.UF UFPer_24, U.ID_MDFE_UF_PERCURSO
  FROM TALVO_FIS.MDFE_UF_PERCURSO U
 WHERE U.ID_MDFE = :ID_MDFE
 ORDER BY U.ID_MDFE_UF_PERCURSO
)SQL";

const char* const kSqlMunicipioDescarga = R"SQL(
SELECT DISTINCT LPAD(TO_CHAR(C.CODIGO_MUNICIPIO_IBGE), 7, '0') cMunDescarga_46, C.DESCRICAO xMunDescarga_47,
       C.CODIGO_MUNICIPIO_IBGE CODIGO_MUNICIPIO_IBGE
  FROM TALVO_FIS.MDFE_DOCUMENTO D
  JOIN TALVO_FIN.CIDADE C ON C.ID_CIDADE = D.MUNICIPIO_DESCARREGAMENTO_ID
 WHERE D.ID_MDFE = :ID_MDFE
 ORDER BY 3
)SQL";

// The documents of one unloading town, by kind (%MODELO%).
const char* const kSqlDocumentosMunicipio = R"SQL(
  FROM TALVO_FIS.MDFE_DOCUMENTO D
  JOIN TALVO_FIN.CIDADE CI ON CI.ID_CIDADE = D.MUNICIPIO_DESCARREGAMENTO_ID
  LEFT JOIN TALVO_FIS.CTE C ON C.ID_CTE = D.ID_CTE
  LEFT JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL
 WHERE D.ID_MDFE = :ID_MDFE AND CI.CODIGO_MUNICIPIO_IBGE = :CODIGO_MUNICIPIO_IBGE AND D.MODELO_TIPO = %MODELO%
 ORDER BY D.ID_MDFE_DOCUMENTO
)SQL";

const char* const kCamposCTe = "SELECT NVL(C.CHAVE_ACESSO, D.CHAVE_ACESSO) chCTe_49, D.ID_MDFE_DOCUMENTO";
const char* const kCamposCT =
    "SELECT D.NUMERO_DOCUMENTO nCT_52, D.SERIE serie_53, TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') dEmi_55, "
    DECIMAL2("D.VALOR_TOTAL_CARGA") " vCarga_56, D.ID_MDFE_DOCUMENTO";
// An NF-e issued on a security form (emission form 5) goes with its second bar code.
const char* const kCamposNFe =
    "SELECT NVL(NF.CHAVE_ACESSO, D.CHAVE_ACESSO) chNFe_58, "
    "CASE WHEN NF.FORMA_EMISSAO = 5 THEN TALVO_NFE.CHAVE_ACESSO_CONTINGENCIA(NF.ID_NOTA_FISCAL) END SegCodBarra_59, "
    "D.ID_MDFE_DOCUMENTO";
const char* const kCamposNF =
    "SELECT TALVO.SO_NUMERO(D.EMITENTE_CNPJ) CNPJ_61, CI.UF UF_62, D.NUMERO_DOCUMENTO nNF_63, D.SERIE serie_64, "
    "TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') dEmi_65, " DECIMAL2("D.VALOR_TOTAL_CARGA") " vNF_66, "
    "D.EMITENTE_PIN_SUFRAMA PIN_67, D.ID_MDFE_DOCUMENTO";

const char* const kSqlLacre = R"SQL(
SELECT L.LACRE nLacre_77, L.ID_MDFE_LACRE
  FROM TALVO_FIS.MDFE_LACRE L
 WHERE L.ID_MDFE = :ID_MDFE
 ORDER BY L.ID_MDFE_LACRE
)SQL";

// The owner fields of vehicle %N% when it is someone else's.
std::string Proprietario(const std::string& n, const char* cpf, const char* cnpj, const char* rntrc, const char* nome,
                         const char* ie, const char* uf, const char* tpProp) {
  const std::string v = "M.VEICULO" + n + "_";
  const std::string outro = "NVL(" + v + "OUTRO_PROPRIETARIO, 0) <> 0";
  return "CASE WHEN " + outro + " AND " + v + "PROPRIETARIO_TIPO = 'F' THEN TALVO.SO_NUMERO(" + v +
         "PROPRIETARIO_CPF_CNPJ) END " + cpf + ",\n" +
         "CASE WHEN " + outro + " AND " + v + "PROPRIETARIO_TIPO = 'J' THEN TALVO.SO_NUMERO(" + v +
         "PROPRIETARIO_CPF_CNPJ) END " + cnpj + ",\n" +
         "CASE WHEN " + outro + " THEN LPAD(" + v + "PROPRIETARIO_RNTRC, 8, '0') END " + rntrc + ",\n" +
         "CASE WHEN " + outro + " THEN " + v + "PROPRIETARIO_NOME END " + nome + ",\n" +
         "CASE WHEN " + outro + " THEN TALVO.SO_NUMERO(" + v + "PROPRIETARIO_IE) END " + ie + ",\n" +
         "CASE WHEN " + outro + " THEN " + v + "PROPRIETARIO_UF END " + uf + ",\n" +
         "CASE WHEN " + outro + " THEN '2' END " + tpProp + ",\n";
}

std::string SqlRodo() {
  return "SELECT LPAD(M.RNTRC, 8, '0') RNTRC_rodo_2,\n"
         "M.VEICULO1_CODIGO cInt_rodo_5, UPPER(M.VEICULO1_PLACA) placa_rodo_6, M.VEICULO1_TARA tara_rodo_7,\n"
         "M.VEICULO1_CAPACIDADE_KG capKG_rodo_8, M.VEICULO1_CAPACIDADE_M3 capM3_rodo_9,\n" +
         Proprietario("1", "CPF_rodo_28", "CNPJ_rodo_29", "RNTRC_rodo_11", "xNome_rodo_30", "IE_rodo_31",
                      "UF_rodo_32", "tpProp_33") +
         "M.VEICULO1_TIPO_RODADO tpRod_rodo_34, M.VEICULO1_TIPO_CARROCERIA tpCar_rodo_35, M.VEICULO1_UF UF_rodo_36,\n"
         "CASE WHEN :NT_2021_001 = 1 THEN (SELECT LPAD(MAX(V.COMBINACAO_VEICULAR), 2, '0')\n"
         "  FROM TALVO_FIS.MDFE_VALE_PEDAGIO V WHERE V.ID_MDFE = M.ID_MDFE) END CATEGCOMBVEIC_RODO_213,\n"
         "M.ID_MDFE\n"
         "  FROM TALVO_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE";
}

// Trailers: vehicles 2, 3 and 4 that have a code, in that order.
std::string SqlReboque() {
  std::string sql;
  for (const std::string n : {"2", "3", "4"}) {
    const std::string v = "M.VEICULO" + n + "_";
    if (!sql.empty()) sql += "\nUNION ALL\n";
    sql += "SELECT " + v + "CODIGO cInt_rodo_16, UPPER(" + v + "PLACA) placa_rodo_17, " + v + "TARA tara_rodo_18,\n" +
           v + "CAPACIDADE_KG capKG_rodo_19, " + v + "CAPACIDADE_M3 capM3_rodo_20,\n" +
           Proprietario(n, "CPF_rodo_37", "CNPJ_rodo_38", "RNTRC_rodo_22", "xNome_rodo_39", "IE_rodo_40",
                        "UF_rodo_41", "tpProp_42") +
           v + "TIPO_CARROCERIA tpCar_rodo_43, " + v + "UF UF_rodo_44, " + n + " ORDEM\n" +
           "  FROM TALVO_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE AND " + v + "CODIGO IS NOT NULL";
  }
  return sql + "\n ORDER BY ORDEM";
}

const char* const kSqlCiot = R"SQL(
SELECT LPAD(C.REGISTRO_CIOT, 12, '0') CIOT_rodo_3, TALVO.SO_NUMERO(C.RESPONSAVEL_CNPJ) CNPJ_rodo_161, C.ID_MDFE_CIOT
  FROM TALVO_FIS.MDFE_CIOT C
 WHERE C.ID_MDFE = :ID_MDFE AND LENGTH(TRIM(C.REGISTRO_CIOT)) > 0 AND LENGTH(TRIM(C.RESPONSAVEL_CNPJ)) > 0
 ORDER BY C.ID_MDFE_CIOT
)SQL";

const char* const kSqlCondutor = R"SQL(
SELECT C.NOME xNome_rodo_13, TALVO.SO_NUMERO(C.CPF) CPF_rodo_14, C.ID_MDFE_MOTORISTA
  FROM TALVO_FIS.MDFE_MOTORISTA C
 WHERE C.ID_MDFE = :ID_MDFE
 ORDER BY C.ID_MDFE_MOTORISTA
)SQL";

const char* const kSqlValePedagio = R"SQL(
SELECT TALVO.SO_NUMERO(V.FORNECEDOR_CNPJ) CNPJForn_rodo_25, TALVO.SO_NUMERO(V.RESPONSAVEL_CNPJ) CNPJPg_rodo_26,
       V.NUM_COMPROVANTE nCompra_rodo_27, )SQL" DECIMAL2("V.VALOR") R"SQL( vValePed_rodo_71,
       CASE WHEN :NT_2021_001 = 1 THEN V.TIPO END tpValePed_rodo_212,
       V.ID_MDFE_VALE_PEDAGIO
  FROM TALVO_FIS.MDFE_VALE_PEDAGIO V
 WHERE V.ID_MDFE = :ID_MDFE
 ORDER BY V.ID_MDFE_VALE_PEDAGIO
)SQL";

// Contractors only when the manifest has neither a complete CIOT nor a toll voucher.
const char* const kSqlContratante = R"SQL(
SELECT TALVO.SO_NUMERO(C.CPF) CPF_rodo_172, TALVO.SO_NUMERO(C.CNPJ) CNPJ_rodo_173, C.NOME xNome_210,
       C.ID_ESTRANGEIRO idEstrangeiro_211,
       CASE WHEN :NT_2022_001 = 1 THEN C.NUMERO_CONTRATO END NroContrato_219,
       CASE WHEN :NT_2022_001 = 1 THEN
         REPLACE(TO_CHAR(C.VALOR_CONTRATO_GLOBAL, 'FM99999999990.00'), ',', '.')
       END vContratoGlobal_220,
       C.ID_MDFE_CONTRATANTE
  FROM TALVO_FIS.MDFE_CONTRATANTE C
 WHERE C.ID_MDFE = :ID_MDFE
   AND NOT EXISTS (SELECT 1 FROM TALVO_FIS.MDFE_CIOT CI
                    WHERE CI.ID_MDFE = C.ID_MDFE AND LENGTH(TRIM(CI.REGISTRO_CIOT)) > 0
                      AND LENGTH(TRIM(CI.RESPONSAVEL_CNPJ)) > 0)
   AND NOT EXISTS (SELECT 1 FROM TALVO_FIS.MDFE_VALE_PEDAGIO V WHERE V.ID_MDFE = C.ID_MDFE)
 ORDER BY C.ID_MDFE_CONTRATANTE
)SQL";

const char* const kSqlSeguro = R"SQL(
SELECT CASE S.RESPONSAVEL_SEGURO WHEN 4 THEN 1 WHEN 5 THEN 2 ELSE S.RESPONSAVEL_SEGURO END respSeg_153,
       TALVO.SO_NUMERO(S.RESPONSAVEL_CNPJ) CNPJ_154, S.SEGURADORA_NOME xSeg_156,
       TALVO.SO_NUMERO(S.SEGURADORA_CNPJ) CNPJ_157, S.NUMERO_APOLICE nApol_158, S.ID_MDFE_SEGURO
  FROM TALVO_FIS.MDFE_SEGURO S
 WHERE S.ID_MDFE = :ID_MDFE
 ORDER BY S.ID_MDFE_SEGURO
)SQL";

const char* const kSqlAverbacao = R"SQL(
SELECT TRIM(A.NUMERO_AVERBACAO) nAver_159, A.ID_MDFE_SEGURO_AVERBACAO
  FROM TALVO_FIS.MDFE_SEGURO_AVERBACAO A
 WHERE A.ID_MDFE_SEGURO = :ID_MDFE_SEGURO AND LENGTH(TRIM(A.NUMERO_AVERBACAO)) > 0
 ORDER BY A.ID_MDFE_SEGURO_AVERBACAO
)SQL";

// The bank lines give way to a PIX key only once the note 2021.001 is in force.
const char* const kSqlInfPag = R"SQL(
SELECT E.NOME xnome_185,
       CASE WHEN E.TIPO_ENTIDADE = 'F' THEN TALVO.SO_NUMERO(E.CPF_CNPJ) END CPF_186,
       CASE WHEN E.TIPO_ENTIDADE = 'J' THEN TALVO.SO_NUMERO(E.CPF_CNPJ) END CNPJ_187,
       CASE WHEN E.TIPO_ENTIDADE = 'E' THEN E.CPF_CNPJ END idEstrangeiro_188,
       )SQL" DECIMAL2("NVL(P.VALOR_CONTRATO, 0)") R"SQL( vContrato_189,
       CASE WHEN :NT_2021_001 = 1 AND NVL(P.TRANSPORTE_ALTO_DESEMPENHO, 0) = 1 THEN '1' END indAltoDesemp_214,
       P.TIPO_PAGAMENTO indPag_190,
       CASE WHEN :NT_2021_001 = 1 THEN P.CHAVE_PIX END PIX_215,
       CASE WHEN :NT_2021_001 = 1 AND NVL(LENGTH(TRIM(P.CHAVE_PIX)), 0) > 0 THEN NULL
            ELSE LPAD(TO_CHAR(P.CODIGO_BANCO), 3, '0') END codBanco_191,
       CASE WHEN :NT_2021_001 = 1 AND NVL(LENGTH(TRIM(P.CHAVE_PIX)), 0) > 0 THEN NULL
            ELSE P.AGENCIA || P.DIGITO_AGENCIA END codAgencia_192,
       CASE WHEN :NT_2021_001 = 1 AND NVL(LENGTH(TRIM(P.CHAVE_PIX)), 0) > 0 THEN NULL
            ELSE TALVO.SO_NUMERO(P.CNPJ_EPEF) END CNPJIPEF_193,
       CASE WHEN :NT_2021_002 = 1 AND P.TIPO_PAGAMENTO = 1 THEN
         )SQL" DECIMAL2("P.VALOR_ADIANTAMENTO") R"SQL(
       END vAdiant_216,
       CASE WHEN :NT_2022_001 = 1 AND NVL(P.PERMITE_ANTECIPAR_ADIANTAMENTO, 0) > 0
            THEN P.PERMITE_ANTECIPAR_ADIANTAMENTO END indAntecipaAdiant_217,
       CASE WHEN :NT_2022_001 = 1 THEN NVL(P.TIPO_ANTECIPACAO, 0) END tpAntecip_218,
       P.ID_MDFE_PAGAMENTO_FRETE
  FROM TALVO_FIS.MDFE_PAGAMENTO_FRETE P
  LEFT JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_RESPONSAVEL_PAGAMENTO
 WHERE P.ID_MDFE = :ID_MDFE
 ORDER BY P.ID_MDFE_PAGAMENTO_FRETE
)SQL";

const char* const kSqlComp = R"SQL(
SELECT LPAD(C.TIPO_COMPONENTE, 2, '0') tpComp_194, )SQL" DECIMAL2("C.VALOR_COMPONENTE") R"SQL( vComp_195,
       SUBSTR(C.DESCRICAO, 1, 60) xComp_196, C.ID_MDFE_COMPONENTES_PAG_FRETE
  FROM TALVO_FIS.MDFE_COMPONENTES_PAG_FRETE C
  JOIN TALVO_FIS.MDFE_PAGAMENTO_FRETE P ON P.ID_MDFE_PAGAMENTO_FRETE = C.ID_MDFE_PAGAMENTO_FRETE
 WHERE P.ID_MDFE = :ID_MDFE
 ORDER BY P.ID_MDFE_PAGAMENTO_FRETE, C.ID_MDFE_COMPONENTES_PAG_FRETE
)SQL";

const char* const kSqlInfPrazo = R"SQL(
SELECT LPAD(TO_CHAR(ROW_NUMBER() OVER (ORDER BY PR.DATA_VENCIMENTO, PR.ID_MDFE_PAGAMENTO_PRAZO)), 3, '0')
         nParcela_197,
       TO_CHAR(PR.DATA_VENCIMENTO, 'YYYY-MM-DD') dVenc_198,
       )SQL" DECIMAL2("PR.VALOR_PARCELA") R"SQL( vParcela_199,
       PR.ID_MDFE_PAGAMENTO_PRAZO
  FROM TALVO_FIS.MDFE_PAGAMENTO_PRAZO PR
  JOIN TALVO_FIS.MDFE_PAGAMENTO_FRETE P ON P.ID_MDFE_PAGAMENTO_FRETE = PR.ID_MDFE_PAGAMENTO_FRETE
 WHERE P.ID_MDFE = :ID_MDFE AND P.TIPO_PAGAMENTO = 1
 ORDER BY PR.DATA_VENCIMENTO, PR.ID_MDFE_PAGAMENTO_PRAZO
)SQL";

const char* const kSqlGravaTx2 = "UPDATE TALVO_FIS.MDFE SET ARQUIVO_TX2 = :tx2 WHERE ID_MDFE = :ID_MDFE";

std::string ComModelo(const char* campos, int modelo) {
  std::string sql = std::string(campos) + kSqlDocumentosMunicipio;
  sql.replace(sql.find("%MODELO%"), 8, std::to_string(modelo));
  return sql;
}

// What every group writer of one manifest's text shares.
struct ContextoTx2MDFe {
  int id_mdfe = 0;
  NotasTecnicasMDFe notas;
};

void Parametros(db::Query& q, const ContextoTx2MDFe& ctx) {
  q.ParamByName("ID_MDFE").SetAsInteger(ctx.id_mdfe);
  const std::string& sql = q.SQL().Text();
  const auto liga = [&](const char* nome, bool valor) {
    if (sql.find(std::string(":") + nome) != std::string::npos) q.ParamByName(nome).SetAsInteger(valor ? 1 : 0);
  };
  liga("NT_2021_001", ctx.notas.nt2021001);
  liga("NT_2021_002", ctx.notas.nt2021002);
  liga("NT_2022_001", ctx.notas.nt2022001);
}

// One block "incluir<grupo>" ... "salvar<grupo>" per row of the query;
// `dentro` writes what stands inside the block after the row's keys.
void Grupo(std::vector<std::string>& lista, const ContextoTx2MDFe& ctx, const std::string& sql,
           const std::string& incluir, const std::string& salvar,
           const std::function<void(db::Query&)>& antes = {},
           const std::function<void(db::Query&)>& dentro = {}) {
  db::Query q(&DataModule_Library->Database1);
  FechaConsultaTx2 fecha(q);
  q.Close();
  q.SQL().SetText(sql);
  Parametros(q, ctx);
  if (antes) antes(q);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    lista.push_back(incluir);
    EscreveCamposTx2(lista, q);
    if (dentro) dentro(q);
    lista.push_back(salvar);
  }
}

// The value of the query's last column (the row key the block's inner groups take).
db::Field& UltimaColuna(db::Query& q) { return q.Fields(q.FieldCount() - 1); }

}  // namespace

EmpresaModeloDoMDFe EmpresaModeloMDFe(int id_mdfe) {
  EmpresaModeloDoMDFe r;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT CODIGO_EMPRESA, NVL(MODELO_CODIGO_DOCUMENTO, '58') MODELO FROM TALVO_FIS.MDFE WHERE ID_MDFE = :ID_MDFE");
  q.ParamByName("ID_MDFE").SetAsInteger(id_mdfe);
  q.Open();
  FechaConsultaTx2 fecha(q);
  if (q.Eof()) return r;
  r.existe = true;
  r.empresa = static_cast<int>(q.FieldByName("CODIGO_EMPRESA").AsInteger());
  const std::string modelo = Apara(q.FieldByName("MODELO").AsString());
  if (!modelo.empty()) r.modelo = modelo;
  return r;
}

NotasTecnicasMDFe NotasTecnicasDoMDFe(int id_mdfe, const OpcoesTx2MDFe& opcoes) {
  NotasTecnicasMDFe notas;
  const EmpresaModeloDoMDFe em = EmpresaModeloMDFe(id_mdfe);
  if (!em.existe) return notas;
  std::string ambiente = QString::fromStdString(opcoes.ambiente).trimmed().left(1).toUpper().toStdString();
  if (ambiente.empty()) {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText("SELECT NVL(TIPO_AMBIENTE, 2) FROM TALVO_FIS.MDFE WHERE ID_MDFE = :ID_MDFE");
    q.ParamByName("ID_MDFE").SetAsInteger(id_mdfe);
    q.Open();
    FechaConsultaTx2 fecha(q);
    ambiente = (!q.Eof() && q.Fields(0).AsInteger() == 1) ? "P" : "H";
  }
  const auto vigente = [&](const char* codigo, double versao) {
    return NotaTecnicaVigente(DataVigenciaNotaTecnica(codigo, em.modelo, ambiente, versao, em.empresa));
  };
  notas.nt2021001 = vigente("2021.001", 1.01);
  notas.nt2021002 = vigente("2021.002", 1.02);
  notas.nt2022001 = vigente("2022.001", 1);
  return notas;
}

long long ProximoLoteMDFe() { return static_cast<long long>(ProximaSequencia("TALVO_FIS.SQ_MDFE_NUMERO_LOTE")); }

void MontaTx2MDFe(TMDFe& mdfe, long long lote, const OpcoesTx2MDFe& opcoes) {
  ContextoTx2MDFe ctx;
  ctx.id_mdfe = mdfe.id_mdfe;

  // The technical responsible's hash is over the manifest's own key.
  std::string chaveDoRegistro;
  int enviaHash = 0;
  {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(kSqlDadosMDFe);
    q.ParamByName("ID_MDFE").SetAsInteger(mdfe.id_mdfe);
    q.Open();
    FechaConsultaTx2 fecha(q);
    if (!q.Eof()) {
      chaveDoRegistro = Apara(q.FieldByName("CHAVE_ACESSO").AsString());
      enviaHash = static_cast<int>(q.FieldByName("ENVIA_HASH").AsInteger());
    }
  }
  ctx.notas = NotasTecnicasDoMDFe(mdfe.id_mdfe, opcoes);

  std::vector<std::string> lista;
  {
    db::Query q(&DataModule_Library->Database1);
    FechaConsultaTx2 fecha(q);
    q.SQL().SetText(kSqlTagsMDFe);
    q.ParamByName("ID_MDFE").SetAsInteger(mdfe.id_mdfe);
    q.ParamByName("hashCSRT").SetAsString(chaveDoRegistro.empty() ? std::string()
                                                                   : HashCSRTDaNota(enviaHash, chaveDoRegistro));
    q.Open();
    std::string id = q.Eof() ? std::string() : Apara(q.FieldByName("ID_3").AsString());
    const std::string chave = id.size() > 4 ? Apara(id.substr(4, 44)) : std::string();
    if (chave.empty()) throw std::runtime_error("Atenção! A Chave de acesso não foi gerada corretamente!");
    mdfe.chave_acesso = chave;
    lista.push_back("incluirenviMDFe");
    lista.push_back("idLote=" + std::to_string(lote));
    lista.push_back("versao=3.00");
    EscreveCamposTx2(lista, q);
    lista.push_back("salvarenviMDFe");
  }

  Grupo(lista, ctx, kSqlMunicipioCarregamento, "incluirinfMunCarrega", "salvarinfMunCarrega");
  Grupo(lista, ctx, kSqlPercurso, "incluirinfPercurso", "salvarinfPercurso");
  Grupo(lista, ctx, kSqlMunicipioDescarga, "incluirinfMunDescarga", "salvarinfMunDescarga", {}, [&](db::Query& mun) {
    const int64_t codigo = UltimaColuna(mun).AsInteger();
    const auto doMunicipio = [codigo](db::Query& q) { q.ParamByName("CODIGO_MUNICIPIO_IBGE").SetAsInteger(codigo); };
    Grupo(lista, ctx, ComModelo(kCamposCTe, 1), "incluirinfCTe", "salvarinfCTe", doMunicipio);
    Grupo(lista, ctx, ComModelo(kCamposCT, 2), "incluirinfCT", "salvarinfCT", doMunicipio);
    Grupo(lista, ctx, ComModelo(kCamposNFe, 3), "incluirinfNFe", "salvarinfNFe", doMunicipio);
    Grupo(lista, ctx, ComModelo(kCamposNF, 4), "incluirinfNF", "salvarinfNF", doMunicipio);
  });
  Grupo(lista, ctx, kSqlLacre, "incluirlacres", "salvarlacres");
  Grupo(lista, ctx, SqlRodo(), "incluirRodo", "salvarRodo");
  Grupo(lista, ctx, kSqlCiot, "INCLUIRINFCIOT", "SALVARINFCIOT");
  Grupo(lista, ctx, kSqlCondutor, "incluircondutor", "salvarcondutor");
  Grupo(lista, ctx, SqlReboque(), "incluirveicReboque", "salvarveicReboque");
  Grupo(lista, ctx, kSqlValePedagio, "incluirdisp", "salvardisp");
  Grupo(lista, ctx, kSqlContratante, "INCLUIRINFCONTRATANTE", "SALVARINFCONTRATANTE");
  Grupo(lista, ctx, kSqlSeguro, "incluirseg", "salvarseg", {}, [&](db::Query& seg) {
    const int64_t idSeguro = UltimaColuna(seg).AsInteger();
    db::Query q(&DataModule_Library->Database1);
    FechaConsultaTx2 fecha(q);
    q.SQL().SetText(kSqlAverbacao);
    q.ParamByName("ID_MDFE_SEGURO").SetAsInteger(idSeguro);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      lista.push_back("INCLUIRNAVER");
      EscreveCamposTx2(lista, q);
      lista.push_back("SALVARNAVER");
    }
  });
  Grupo(lista, ctx, kSqlInfPag, "incluirinfPag", "salvarinfPag");
  Grupo(lista, ctx, kSqlComp, "incluirComp", "salvarComp");
  Grupo(lista, ctx, kSqlInfPrazo, "incluirinfPrazo", "salvarinfPrazo");

  mdfe.MDFe = std::move(lista);
  GravaTx2MDFe(mdfe, opcoes);
}

bool GravaTx2MDFe(const TMDFe& mdfe, const OpcoesTx2MDFe& opcoes) {
  try {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(kSqlGravaTx2);
    q.ParamByName("tx2").SetAsMemo(TextoTx2(mdfe.MDFe));
    q.ParamByName("ID_MDFE").SetAsInteger(mdfe.id_mdfe);
    q.ExecSQL();
    return true;
  } catch (const std::exception& e) {
    if (opcoes.logVermelho)
      opcoes.logVermelho("Falha ao gravar o arquivo TX2 do MDF-e " + std::to_string(mdfe.id_mdfe) + ": " + e.what());
    return false;
  }
}

std::vector<std::string> TextoLoteMDFe(const std::vector<TMDFe>& lote) {
  std::vector<std::string> texto{"Formato=tx2"};
  for (const TMDFe& m : lote) texto.insert(texto.end(), m.MDFe.begin(), m.MDFe.end());
  return texto;
}
