-- Schema TALVO_NFE: electronic fiscal documents.

-- One NF-e. SITUACAO "A" is authorised by the tax authority; FORMA_EMISSAO 1
-- is the normal emission, any other value a contingency mode.
CREATE TABLE TALVO_NFE.NOTA_FISCAL (
  ID_NOTA_FISCAL         NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA         NUMBER(5) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA  NUMBER(10),
  NUMERO_DOCUMENTO       NUMBER(10),
  SERIE_DOCUMENTO        VARCHAR2(3),
  MODELO_DOCUMENTO       VARCHAR2(2),
  SITUACAO               VARCHAR2(1),
  FORMA_EMISSAO          NUMBER(1) DEFAULT 1,
  CHAVE_ACESSO           VARCHAR2(44),
  PROTOCOLO              VARCHAR2(20),
  DATA_AUTORIZACAO       DATE
);
