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
  XML_NFE                CLOB,
  -- 1 an outgoing document, 0 an entry
  TIPO_DOCUMENTO         NUMBER(1) DEFAULT 1,
  ID_ENTIDADE_DEST       NUMBER(10),
  NOME_DEST              VARCHAR2(100),
  -- the order category of the invoice (TALVO_VEN.CATEGORIA_PEDIDO)
  CATEGORIA              NUMBER(10),
  -- where the note comes from: "A" billing, "FE" a cattle purchase …
  ORIGEM                 VARCHAR2(2),
  -- the entry note of a cattle purchase (TALVO_PEC.ACERTO_NOTA_FISCAL)
  SEQUENCIAL_NOTA        NUMBER(10),
  PROTOCOLO_CANCELAMENTO VARCHAR2(20),
  DATA_CANCELAMENTO      DATE,
  USUARIO_CANCELAMENTO   VARCHAR2(30),
  USUARIO_CRIACAO        VARCHAR2(30),
  DATA_CRIACAO           DATE,
  NUMERO_RECIBO          VARCHAR2(20),
  ARQUIVO_TX2            CLOB,
  -- a contingency emission's reason and when it was entered (empty in the normal form)
  JUSTIFICATIVA_CONTINGENCIA VARCHAR2(256),
  DATA_CONTINGENCIA      DATE
);
CREATE INDEX TALVO_NFE.IX_NOTA_FISCAL_SAIDA ON TALVO_NFE.NOTA_FISCAL (SEQUENCIAL_NOTA_SAIDA);
CREATE SEQUENCE TALVO_NFE.SQ_NOTA_FISCAL START WITH 1;

-- A company's electronic-document parameters: the engine switch MENSAGEIRO
-- ("M" the document-manager service, any other value the engine in process),
-- certificate, folders, and the service's address, group and credentials.
CREATE TABLE TALVO_NFE.PARAMETROS (
  CODIGO_EMPRESA              NUMBER(5) PRIMARY KEY,
  MENSAGEIRO                  VARCHAR2(5),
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
  ARQUIVO_RTM                 VARCHAR2(255),
  -- days before the certificate expires from which the managers warn (null: 50)
  QTD_DIAS_NOTIFICACAO        NUMBER(4),
  -- the manager screens: contingency series and reasons (";"-separated), the
  -- service's printers (";"-separated)
  EDOC_SERIE_SCAN             VARCHAR2(5),
  EDOC_MOTIVOS_CONTINGENCIA   VARCHAR2(2000),
  IMPRESSORAS_EDOC            VARCHAR2(2000),
  -- the EPEC control: 1 counts the notes sent in EPEC and not yet authorised
  -- every CONTROLE_EPEC_INTERVALO minutes
  ATIVA_CONTROLE_EPEC         NUMBER(1) DEFAULT 0,
  CONTROLE_EPEC_INTERVALO     NUMBER(4)
);

-- Items of an NF-e, written from the outgoing invoice's items (by
-- TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE): the one item table of the notes,
-- which billing, the remittance screens and the document managers read.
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

-- The entities (accountant, carrier …) the tax authority lets fetch an NF-e's
-- XML: one autXML group of the note's document text per row.
CREATE TABLE TALVO_NFE.NOTA_FISCAL_AUTORIZA_XML (
  ID_NOTA_FISCAL_AUTORIZA_XML  NUMBER(10) PRIMARY KEY,
  ID_NOTA_FISCAL               NUMBER(10) NOT NULL,
  ID_ENTIDADE                  NUMBER(10) NOT NULL
);
CREATE INDEX TALVO_NFE.IX_NOTA_FISCAL_AUTORIZA_XML ON TALVO_NFE.NOTA_FISCAL_AUTORIZA_XML (ID_NOTA_FISCAL);

-- The notes as the document managers show them: type and situation in words,
-- the emission mode's name, authorisation and cancellation protocols with
-- their times. VISUALIZAR marks the electronic documents (models 55 and 65);
-- a company outside Brazil sees the others too.
CREATE VIEW TALVO_NFE.VW_NFE2 AS
  SELECT NF.ID_NOTA_FISCAL, NF.CODIGO_EMPRESA,
         DECODE(NVL(NF.TIPO_DOCUMENTO, 1), 1, 'Saída', 'Entrada') TIPO,
         NF.NUMERO_DOCUMENTO, NF.SERIE_DOCUMENTO SERIE, NF.MODELO_DOCUMENTO MODELO, NF.ESPECIE,
         NF.ID_ENTIDADE_DEST, NF.NOME_DEST, NF.DATA_EMISSAO, NF.VALOR_TOTAL, NF.CHAVE_ACESSO, NF.SITUACAO,
         DECODE(NF.SITUACAO, 'D', 'Em Digitação', 'P', 'Em Processamento', 'A', 'Autorizada', 'C', 'Cancelada',
                'G', 'Denegada', 'E', 'Encerrada', 'I', 'Inutilizada', 'R', 'Rejeitada', NF.SITUACAO) SITUACAO_NOTA,
         DECODE(NVL(NF.FORMA_EMISSAO, 1), 1, 'Normal', 2, 'Contingência', 3, 'SCAN', 4, 'EPEC', 5, 'FS-DA',
                6, 'SVC-AN', 7, 'SVC-RS', 'Normal') MODO,
         CASE WHEN NF.PROTOCOLO IS NULL THEN NULL
              ELSE NF.PROTOCOLO || ' - ' || TO_CHAR(NF.DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') END PROTOCOLO,
         CASE WHEN NF.PROTOCOLO_CANCELAMENTO IS NULL THEN NULL
              ELSE NF.PROTOCOLO_CANCELAMENTO || ' - ' || TO_CHAR(NF.DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')
         END PROTOCOLO_CANCELAMENTO,
         NF.USUARIO_CRIACAO, NF.USUARIO_CANCELAMENTO, NF.ORIGEM,
         CASE WHEN NVL(NF.MODELO_DOCUMENTO, '55') IN ('55', '65') THEN 1 ELSE 0 END VISUALIZAR
    FROM TALVO_NFE.NOTA_FISCAL NF;
