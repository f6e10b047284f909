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
  -- the document text as the managers keep it (the authorised XML once authorised)
  ARQUIVO_NFE            CLOB,
  ID_CTE                 NUMBER(10),
  -- the digitable lines of the invoice's bank slips, printed on the DANFE
  LINHA_DIGITAVEL        VARCHAR2(4000),
  -- the authorised document as the tax authority keeps it
  XML_NFE                CLOB
);
CREATE INDEX TALVO_NFE.IX_NOTA_FISCAL_SAIDA ON TALVO_NFE.NOTA_FISCAL (SEQUENCIAL_NOTA_SAIDA);
CREATE SEQUENCE TALVO_NFE.SQ_NOTA_FISCAL START WITH 1;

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
  EDOC_DELIMITADOR            VARCHAR2(5),
  -- the DANFE template; empty: Danfe\retrato.rtm in the template folder
  ARQUIVO_RTM                 VARCHAR2(255)
);

-- Items of an NF-e, written from the outgoing invoice's items.
CREATE TABLE TALVO_NFE.ITEM_NOTA_FISCAL (
  ID_ITEM_NOTA_FISCAL          NUMBER(10) PRIMARY KEY,
  ID_NOTA_FISCAL               NUMBER(10) NOT NULL,
  NUMERO_ITEM                  NUMBER(4),
  ID_ITEM_SAIDA_PRODUTO        NUMBER(10),
  CODIGO_PRODUTO               VARCHAR2(20),
  DESCRICAO                    VARCHAR2(120),
  NCM                          VARCHAR2(8),
  CFOP                         VARCHAR2(10),
  UNIDADE                      VARCHAR2(6),
  QUANTIDADE                   NUMBER(15,4),
  VALOR_UNITARIO               NUMBER(15,6),
  VALOR_TOTAL                  NUMBER(15,2),
  CODIGO_SITUACAO_TRIBUTARIA   VARCHAR2(3),
  BASE_CALCULO_ICMS            NUMBER(15,2),
  ALIQUOTA_ICMS                NUMBER(7,4),
  VALOR_ICMS                   NUMBER(15,2)
);
CREATE SEQUENCE TALVO_NFE.SQ_ITEM_NOTA_FISCAL START WITH 1;
CREATE INDEX TALVO_NFE.IX_ITEM_NOTA_FISCAL ON TALVO_NFE.ITEM_NOTA_FISCAL (ID_NOTA_FISCAL);
