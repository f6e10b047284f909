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
  DATA_AUTORIZACAO       DATE,
  DATA_EMISSAO           DATE,
  ESPECIE                VARCHAR2(10),
  VALOR_TOTAL            NUMBER(15,2),
  ARQUIVO_NFE            VARCHAR2(255),
  ID_CTE                 NUMBER(10)
);
CREATE INDEX TALVO_NFE.IX_NOTA_FISCAL_SAIDA ON TALVO_NFE.NOTA_FISCAL (SEQUENCIAL_NOTA_SAIDA);

-- A company's electronic-document parameters: the engine switch MENSAGEIRO
-- ("M" the document-manager service, any other value the engine in process),
-- certificate, folders, and the service's address, group and credentials.
CREATE TABLE TALVO_NFE.PARAMETROS (
  CODIGO_EMPRESA              NUMBER(5) PRIMARY KEY,
  MENSAGEIRO                  VARCHAR2(1),
  ARQUIVO_SERVIDORES_HOM      VARCHAR2(255),
  ARQUIVO_SERVIDORES_PROD     VARCHAR2(255),
  DIRETORIO_ESQUEMAS          VARCHAR2(255),
  DIRETORIO_TEMPLATES         VARCHAR2(255),
  DIRETORIO_LOG               VARCHAR2(255),
  DIRETORIO_XML_DEST          VARCHAR2(255),
  TIPO_CERTIFICADO            VARCHAR2(10),
  CAMINHO_CERTIFICADO         VARCHAR2(255),
  SENHA_CERTIFICADO           VARCHAR2(100),
  IDENTIFICACAO_AMBIENTE_NFE  NUMBER(1),
  ARQUIVO_LOGO                VARCHAR2(255),
  EDOC_HOST                   VARCHAR2(100),
  EDOC_PORTA                  NUMBER(5),
  EDOC_GRUPO                  VARCHAR2(50),
  EDOC_USUARIO                VARCHAR2(50),
  EDOC_SENHA                  VARCHAR2(100),
  EDOC_DELIMITADOR            VARCHAR2(5)
);
