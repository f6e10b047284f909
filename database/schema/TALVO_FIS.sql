-- Schema TALVO_FIS: companies and fiscal registries.

CREATE TABLE TALVO_FIS.EMPRESA (
  CODIGO_EMPRESA  NUMBER(5) PRIMARY KEY,
  RAZAO_SOCIAL    VARCHAR2(100) NOT NULL,
  NOME_FANTASIA   VARCHAR2(100),
  CNPJ            VARCHAR2(14),
  INSCRICAO_ESTADUAL VARCHAR2(20),
  CIDADE          VARCHAR2(60),
  UF              VARCHAR2(2),
  RAMO_ATIVIDADE  VARCHAR2(10),
  LOGOTIPO        BLOB
);

-- Inconsistencies the online accounting integration recorded for this
-- session's last failure; private to the session, so clearing them after the
-- list was shown never touches another user's.
CREATE GLOBAL TEMPORARY TABLE TALVO_FIS.INCONSISTENCIA_CONTABILIZACAO (
  CODIGO_EMPRESA  NUMBER(5),
  DATA            DATE,
  CHAVE           VARCHAR2(100),
  ESPECIE         VARCHAR2(30),
  DOCUMENTO       VARCHAR2(60),
  DESCRICAO_ERRO  VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;

-- Tax situations (CST) and whether they allow deferral of ICMS.
CREATE TABLE TALVO_FIS.SITUACAO_TRIBUTARIA (
  CODIGO_SITUACAO_TRIBUTARIA  VARCHAR2(3) PRIMARY KEY,
  DESCRICAO                   VARCHAR2(100),
  DIFERIMENTO                 NUMBER(1)
);
