-- Schema TALVO_FIS: companies and fiscal registries.

CREATE TABLE TALVO_FIS.EMPRESA (
  CODIGO_EMPRESA  NUMBER(5) PRIMARY KEY,
  RAZAO_SOCIAL    VARCHAR2(100) NOT NULL,
  NOME_FANTASIA   VARCHAR2(100),
  CNPJ            VARCHAR2(14),
  CGC             VARCHAR2(18),   -- the company number as the e-document parameters read it
  INSCRICAO_ESTADUAL VARCHAR2(20),
  CIDADE          VARCHAR2(60),
  UF              VARCHAR2(2),
  RAMO_ATIVIDADE  VARCHAR2(10),
  LOGOTIPO        BLOB,
  -- address, phone and financial e-mail of slips and trade bills
  ENDERECO        VARCHAR2(100),
  NUMERO          VARCHAR2(20),
  BAIRRO          VARCHAR2(60),
  CEP             VARCHAR2(10),
  TELEFONE        VARCHAR2(20),
  FAX             VARCHAR2(20),
  EMAIL_FINANCEIRO VARCHAR2(200),
  CODIGO_PAIS NUMBER(5),
  -- the currency of the company's titles (TALVO_FIN.INDICE)
  CODIGO_INDICE   NUMBER(5)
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

-- Countries (CODIGO_PAIS 55 Brazil in the registry's numbering).
CREATE TABLE TALVO_FIS.PAIS (
  ID_PAIS      NUMBER(10) PRIMARY KEY,
  CODIGO_PAIS  NUMBER(5) NOT NULL,
  DESCRICAO    VARCHAR2(60)
);

-- The billing-date control: one row per company and billing date
-- (SITUACAO P prepared, A open, F closed).
CREATE TABLE TALVO_FIS.CONTROLE_DATA_FATURAMENTO (
  ID_CONTROLE_DATA_FATURAMENTO  NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA                NUMBER(5) NOT NULL,
  DATA_FATURAMENTO              DATE NOT NULL,
  SITUACAO                      VARCHAR2(1),
  USUARIO_ABERTURA              VARCHAR2(30),
  DATA_ABERTURA                 DATE,
  USUARIO_FECHAMENTO            VARCHAR2(30),
  DATA_FECHAMENTO               DATE
);
CREATE SEQUENCE TALVO_FIS.SQ_CONTROLE_DATA_FATURAMENTO START WITH 1;

-- Freight modalities of the NF-e (0 issuer, 1 recipient, 2 third party, 9 none …).
CREATE TABLE TALVO_FIS.MODALIDADE_FRETE_NFE (
  CODIGO_MODALIDADE_FRETE  NUMBER(2) PRIMARY KEY,
  DESCRICAO                VARCHAR2(200)
);

-- Cargo manifests (MDF-e) of load lists. SITUACAO_MDFE: D typing, P processing,
-- A authorised, G denied, C cancelled, E closed.
CREATE TABLE TALVO_FIS.MDFE (
  ID_MDFE              NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA       NUMBER(5) NOT NULL,
  SEQUENCIAL_ROMANEIO  NUMBER(10),
  NUMERO_MDFE          NUMBER(10),
  SERIE_MDFE           VARCHAR2(3),
  MODELO               VARCHAR2(2) DEFAULT '58',
  SITUACAO_MDFE        VARCHAR2(1),
  FORMA_EMISSAO        NUMBER(1) DEFAULT 1,
  DATA_EMISSAO         DATE,
  EMITENTE             VARCHAR2(100),
  VALOR_TOTAL          NUMBER(15,2),
  PESO_TOTAL           NUMBER(15,3),
  TIPO_TRANSPORTADOR   VARCHAR2(3),
  TIPO_CARGA           VARCHAR2(2),
  CEP_CARREGAMENTO     VARCHAR2(8),
  CEP_DESCARREGAMENTO  VARCHAR2(8),
  CHAVE_ACESSO         VARCHAR2(44),
  PROTOCOLO            VARCHAR2(20)
);
CREATE SEQUENCE TALVO_FIS.SQ_MDFE START WITH 1;

-- The manifest of each load list, as the billing screen reads it.
CREATE VIEW TALVO_FIS.V_MDFE AS
  SELECT M.ID_MDFE, M.CODIGO_EMPRESA, M.SEQUENCIAL_ROMANEIO, M.NUMERO_MDFE, M.SERIE_MDFE, M.MODELO,
         M.SITUACAO_MDFE, M.FORMA_EMISSAO, M.DATA_EMISSAO, M.EMITENTE, M.VALOR_TOTAL, M.PESO_TOTAL,
         M.TIPO_TRANSPORTADOR, M.TIPO_CARGA, M.CEP_CARREGAMENTO, M.CEP_DESCARREGAMENTO, M.CHAVE_ACESSO
    FROM TALVO_FIS.MDFE M;

-- CT-e orders: a carrier's (ID_REMETENTE, its entity) order covering QUANTIDADE_VIAGENS
-- trips; SITUACAO P pending, A open, F closed, C cancelled.
CREATE TABLE TALVO_FIS.CTE_PEDIDO (
  ID_CTE_PEDIDO       NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA      NUMBER(5),
  ID_REMETENTE        NUMBER(10),
  DATA_EMISSAO        DATE,
  SITUACAO            VARCHAR2(1),
  QUANTIDADE_VIAGENS  NUMBER(10),
  OBSERVACAO          VARCHAR2(400)
);

CREATE TABLE TALVO_FIS.CLASSIFICACAO_FISCAL (
  ID_CLASSIFICACAO_FISCAL  NUMBER(10) PRIMARY KEY,
  CODIGO_NCM               VARCHAR2(10),
  DESCRICAO                VARCHAR2(200)
);

-- Cargo types of the electronic manifest.
CREATE VIEW TALVO_FIS.V_TIPO_CARGA AS
  SELECT '01' CODIGO, 'Granel sólido' DESCRICAO FROM DUAL
  UNION ALL SELECT '02', 'Granel líquido' FROM DUAL
  UNION ALL SELECT '03', 'Frigorificada' FROM DUAL
  UNION ALL SELECT '04', 'Conteinerizada' FROM DUAL
  UNION ALL SELECT '05', 'Carga Geral' FROM DUAL
  UNION ALL SELECT '06', 'Neogranel' FROM DUAL
  UNION ALL SELECT '07', 'Perigosa (granel sólido)' FROM DUAL
  UNION ALL SELECT '08', 'Perigosa (granel líquido)' FROM DUAL
  UNION ALL SELECT '09', 'Perigosa (carga frigorificada)' FROM DUAL
  UNION ALL SELECT '10', 'Perigosa (conteinerizada)' FROM DUAL
  UNION ALL SELECT '11', 'Perigosa (carga geral)' FROM DUAL;

-- Chart of accounts: an account is of the last level when no account has it
-- as parent (TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS).
CREATE TABLE TALVO_FIS.CONTA_CONTABIL (
  CODIGO_CONTA_CONTABIL  NUMBER(10) PRIMARY KEY,
  CONTA                  VARCHAR2(30),
  DESCRICAO_CONTA        VARCHAR2(100),
  ATIVA                  NUMBER(1) DEFAULT 1,
  CODIGO_CONTA_PAI       NUMBER(10),
  -- the company the account belongs to (its branches use it too, TALVO_FIS.FILIAL)
  -- and whether it is apportioned to cost objects
  CODIGO_EMPRESA         NUMBER(5),
  POSSUI_CENTRO_CUSTO    NUMBER(1) DEFAULT 0
);

-- Branches: CODIGO_EMPRESA_FILIAL is a branch of CODIGO_EMPRESA.
CREATE TABLE TALVO_FIS.FILIAL (
  CODIGO_EMPRESA         NUMBER(5) NOT NULL,
  CODIGO_EMPRESA_FILIAL  NUMBER(5) NOT NULL
);

-- The cost objects an accounting account may be apportioned to.
CREATE TABLE TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO (
  CODIGO_CONTA_CONTABIL  NUMBER(10) NOT NULL,
  CODIGO_OBJETO_CUSTO    NUMBER(10) NOT NULL
);

-- Accounting parameters by name ("p$dias_emissao_titulo_avulso": how many
-- days back a manual title may be issued).
CREATE TABLE TALVO_FIS.PARAMETRO_CONTABIL (
  NOME     VARCHAR2(60) NOT NULL,
  VALOR_N  NUMBER(15,4),
  VALOR_C  VARCHAR2(200)
);
