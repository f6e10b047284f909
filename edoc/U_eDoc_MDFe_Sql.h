#pragma once
// The statements of the manager's MDF-e page: its work lists, the selection,
// the checks, the event rows and the e-mail recipients of a manifest.

namespace edoc_sql {

#define TALVO_MDFE_COLUNAS_PAGINA                                                                                 \
  "M.ID_MDFE, M.CODIGO_EMPRESA, M.MODELO_CODIGO_DOCUMENTO, 'MDF' ESPECIE, M.SERIE, M.NUMERO_MDFE, "               \
  "M.SITUACAO_MDFE, "                                                                                             \
  "SUBSTR(TALVO_FIS.PKG_MDFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE), 1, 100) DESCRICAO_SITUACAO, "                   \
  "SUBSTR(TALVO_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO(M.FORMA_EMISSAO), 1, 100) MODO, "                            \
  "SUBSTR(TALVO_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE(M.TIPO_EMITENTE), 1, 100) DESCRICAO_TIPO_EMITENTE, "         \
  "M.EMITENTE_ID_ENTIDADE, M.EMITENTE, M.EMITENTE_CNPJ, M.VEICULO1_PLACA, M.DATA_EMISSAO, "                       \
  "M.TOTAL_VALOR_MERCADORIA_TRANSP, M.TOTAL_PESO_BRUTO_CARGA, M.USUARIO_CRIACAO, "                                \
  "NVL(M.TOTAL_QUANTIDADE_CTE, 0) + NVL(M.TOTAL_QUANTIDADE_CT, 0) + NVL(M.TOTAL_QUANTIDADE_NFE, 0) + NVL(M.TOTAL_QUANTIDADE_NF, 0) "          \
  "TOTAL_QUANTIDADE_DOC, M.USUARIO_CANCELAMENTO, M.DATA_CANCELAMENTO, M.CHAVE_ACESSO, M.FORMA_EMISSAO, "          \
  "M.SEQUENCIAL_ROMANEIO, M.ID_CTE_VIAGEM, M.USUARIO_TRANSMISSAO, M.DATA_AUTORIZACAO, '' LINHA_DIGITAVEL "

// The manifests billing listed under scratch key 16, closed for issue, all ticked.
inline constexpr const char* kMDFe =
    "SELECT 1 SEL, " TALVO_MDFE_COLUNAS_PAGINA
    "FROM TALVO_FIS.MDFE M "
    "WHERE M.ID_MDFE IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 16) AND M.SITUACAO_FECHAMENTO = 'F' "
    "ORDER BY M.NUMERO_MDFE";

// The manifests of a load list (or of its master) and of a trip, none ticked.
inline constexpr const char* kMDFeRomaneioViagem =
    "SELECT 0 SEL, " TALVO_MDFE_COLUNAS_PAGINA
    "FROM TALVO_FIS.MDFE M "
    "WHERE M.SITUACAO_FECHAMENTO = 'F' AND ("
    "  (:SEQUENCIAL_ROMANEIO > 0 AND M.SEQUENCIAL_ROMANEIO = "
    "    NVL((SELECT R.SEQUENCIAL_ROMANEIO_MESTRE FROM TALVO_VEN.ROMANEIO R "
    "          WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO), :SEQUENCIAL_ROMANEIO)) "
    "  OR (:ID_CTE_VIAGEM > 0 AND M.ID_CTE_VIAGEM = :ID_CTE_VIAGEM)) "
    "ORDER BY M.NUMERO_MDFE";

// Whether a load list (its master) or a trip has manifests.
inline constexpr const char* kVerificaFatViaMDFe =
    "SELECT M.ID_MDFE FROM TALVO_FIS.MDFE M "
    "WHERE (:SEQUENCIAL_ROMANEIO > 0 AND M.SEQUENCIAL_ROMANEIO = "
    "    NVL((SELECT R.SEQUENCIAL_ROMANEIO_MESTRE FROM TALVO_VEN.ROMANEIO R "
    "          WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO), :SEQUENCIAL_ROMANEIO)) "
    "   OR (:ID_CTE_VIAGEM > 0 AND M.ID_CTE_VIAGEM = :ID_CTE_VIAGEM)";

// The ticked manifests (scratch key 1) with what the operations read.
inline constexpr const char* kMDFeSelecionado =
    "SELECT 1 SEL, " TALVO_MDFE_COLUNAS_PAGINA
    ", M.NUMERO_PROTOCOLO, "
    "REPLACE(TO_CHAR(M.DATA_AUTORIZACAO, 'YYYY-MM-DD HH24:MI:SS'), ' ', 'T') DATA_HORA_EVENTO, M.ARQUIVO_MDFE "
    "FROM TALVO_FIS.MDFE M "
    "WHERE M.ID_MDFE IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1) "
    "ORDER BY M.NUMERO_MDFE";

// The first invoice of the manifest's load list that blocks its send: not
// authorised, cancelled nor in contingency (typing in form 2 passes).
inline constexpr const char* kNotasBloqueiamMDFe =
    "SELECT M.NUMERO_MDFE, NF.NUMERO_DOCUMENTO FROM TALVO_FIS.MDFE M "
    "JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO "
    "JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
    "WHERE M.ID_MDFE = :ID_MDFE AND NVL(NF.SITUACAO, 'D') NOT IN ('A', 'T', 'C') "
    "  AND NOT (NVL(NF.SITUACAO, 'D') = 'D' AND NF.FORMA_EMISSAO = 2) "
    "ORDER BY M.NUMERO_MDFE, NF.NUMERO_DOCUMENTO";

// The ticked manifests not in the situation an operation needs ("E" send: D; "R" resolve: P).
inline constexpr const char* kMDFeForaDaOperacao =
    "SELECT COUNT(*) FROM TALVO_FIS.MDFE M "
    "WHERE M.ID_MDFE IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1) "
    "  AND NVL(M.SITUACAO_MDFE, 'D') <> CASE WHEN :OPERACAO = 'E' THEN 'D' ELSE 'P' END";

// One manifest's event row: key, protocol, the event's time with the state's offset, the closing place and date.
inline constexpr const char* kEventoMDFe =
    "SELECT M.ID_MDFE, M.NUMERO_MDFE, M.SITUACAO_MDFE, M.CHAVE_ACESSO, M.EMITENTE_CNPJ CNPJ, "
    "M.NUMERO_PROTOCOLO, M.JUSTIFICATIVA_CANCELAMENTO, "
    "M.DATA_CANCELAMENTO, M.DATA_ENCERRAMENTO, NVL(EST.FUSO_HORARIO, '-03:00') FUSO_HORARIO, "
    "NVL(EST.FUSO_HORARIO, '-03:00') FUSO, "
    "TO_CHAR(SYSDATE, 'YYYY-MM-DD') || 'T' || TO_CHAR(SYSDATE, 'HH24:MI:SS') DATA_HORA_EVENTO, "
    "TO_CHAR(NVL(M.DATA_ENCERRAMENTO, SYSDATE), 'YYYY-MM-DD') DATA_ENCERRAMENTO_MDFE, "
    "M.EMITENTE_UF_CODIGO_IBGE, M.EMITENTE_CODIGO_MUNICIPIO EMITENTE_MUNICIPIO_CODIGO "
    "FROM TALVO_FIS.MDFE M "
    "JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = M.CODIGO_EMPRESA "
    "LEFT JOIN TALVO_MAT.ESTADO EST ON EST.UF = E.UF "
    "WHERE M.ID_MDFE = :ID_MDFE";

// The billing addresses of the parties of a manifest: recipients of its CT-e,
// of its NF-e, of its other documents, and its issuer; with the company's mail server.
inline constexpr const char* kMDFeEmail =
    "SELECT DISTINCT EE.EMAIL email, P.SERVIDOR_SMTP, P.PORTA_SMTP, P.EMAIL_REMETENTE, P.USUARIO_AUT_SMTP, "
    "P.SENHA_EMAIL "
    "FROM TALVO_FIS.MDFE M "
    "JOIN TALVO_VEN.ENTIDADE_EMAIL EE ON EE.TIPO_MAIL = 'FA' AND EE.EMAIL IS NOT NULL AND ("
    "   EE.ID_ENTIDADE IN (SELECT C.DESTINATARIO_ID_ENTIDADE FROM TALVO_FIS.MDFE_DOCUMENTO D "
    "                        JOIN TALVO_FIS.CTE C ON C.ID_CTE = D.ID_CTE WHERE D.ID_MDFE = M.ID_MDFE) "
    "OR EE.ID_ENTIDADE IN (SELECT NF.ID_ENTIDADE_DEST FROM TALVO_FIS.MDFE_DOCUMENTO D "
    "                        JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL "
    "                       WHERE D.ID_MDFE = M.ID_MDFE) "
    "OR EE.ID_ENTIDADE IN (SELECT D.DESTINATARIO_ID_ENTIDADE FROM TALVO_FIS.MDFE_DOCUMENTO D "
    "                       WHERE D.ID_MDFE = M.ID_MDFE AND D.ID_CTE IS NULL AND D.ID_NOTA_FISCAL IS NULL) "
    "OR EE.ID_ENTIDADE = M.EMITENTE_ID_ENTIDADE) "
    "LEFT JOIN TALVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = M.CODIGO_EMPRESA "
    "WHERE M.ID_MDFE = :ID_MDFE "
    "ORDER BY 1";

// The drivers to choose from: employees of the configuration's driver function, by code.
inline constexpr const char* kPesquisaCondutor =
    "SELECT F.CODIGO_FUNCIONARIO \"Código\", E.CPF_CNPJ \"CPF\", F.NOME \"Nome\" "
    "FROM TALVO_RH.FUNCIONARIO F "
    "LEFT JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE "
    "WHERE F.CODIGO_FUNCAO = (SELECT MAX(C.CODIGO_FUNCAO_MOTORISTA) FROM TALVO.CONFIG_TALVO C) "
    "ORDER BY F.CODIGO_FUNCIONARIO";

// The chosen employee's person: its entity, CPF and name.
inline constexpr const char* kDadosCondutorMDFe =
    "SELECT F.ID_ENTIDADE, E.CPF_CNPJ, F.NOME FROM TALVO_RH.FUNCIONARIO F "
    "LEFT JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE WHERE F.CODIGO_FUNCIONARIO = :CODIGO";

#undef TALVO_MDFE_COLUNAS_PAGINA

}  // namespace edoc_sql
