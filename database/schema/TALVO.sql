-- Schema TALVO: session hand-off, configuration, scratch lists, audit, preferences.

-- Connection parameters the host leaves for a library before DBSync. Private to
-- the session, so the rows (which carry the password) never reach the file.
CREATE GLOBAL TEMPORARY TABLE TALVO.TALVO_SESSION (
  NAME     VARCHAR2(100) NOT NULL,
  N_VALUE  NUMBER,
  C_VALUE  VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;

-- The ERP's own one-row table, as some of its SQL names it.
CREATE VIEW TALVO.DUAL AS SELECT DUMMY FROM DUAL;

-- The one-row configuration table; each column is one configuration item.
CREATE TABLE TALVO.CONFIG_TALVO (
  -- the automatic entry-tax rules of purchase invoices are in force from this date (empty: off)
  INICIO_IMPOSTO_ENTRADA_AUTO   DATE,
  -- 1: the material lookup of a purchase item lists the supplier's own codes of the materials
  UTILIZA_MATERIAL_FORNECEDOR   NUMBER(1) DEFAULT 0,
  -- the start of the sales-commission and of the purchase commission/freight closings a purchase
  -- invoice may settle (their time counts)
  INICIO_FECHAMENTO_COMISSAO    DATE,
  INI_FECHAMENTO_COMISSAO_COMPRA DATE,
  -- the account a new supplier starts with (TALVO_FIS.CONTA_CONTABIL)
  CONTA_CONTABIL_DEFAULT_FORNEC NUMBER(10),
  -- 1: a rancher has a range of slaughter batches reserved
  LOTES_ABATE_MANUAL_RESERVADOS NUMBER(1) DEFAULT 0,
  -- 0: the purchase-invoice list refuses to open (any other value or empty: it opens)
  ATIVA_NOTA_ENTRADA_UNIFICADA  NUMBER(1),
  IMPRIME_NOTA_SAIDA            VARCHAR2(100),
  IMPRIME_DUPLICATA             VARCHAR2(100),
  -- 1: the NF-e text hand-over writes the items' IPI records (O)
  RECUPERA_IPI                  NUMBER(1) DEFAULT 0,
  -- the employees' function of drivers (the MDF-e driver lookup)
  CODIGO_FUNCAO_MOTORISTA       NUMBER(10),
  -- how an employee record's registration number is drawn: E its key, R the company's next, else a sequence
  CODIGO_RE_FUNCIONARIO         VARCHAR2(1),
  IMPRIME_CERTIFICADO_INSPECAO  VARCHAR2(100),
  IMPRIME_GUIA_TRANSITO         VARCHAR2(100),
  -- the federal inspection numbers the Lusterna and Bralmira plants print on their transit guides
  SIF_LUSTERNA                  VARCHAR2(10),
  SIF_BRALMIRA                  VARCHAR2(10),
  -- and those the closing blocks of the Ostreva certificate, the Cordeva and the Zembra forms print
  SIF_OSTREVA                   VARCHAR2(10),
  SIF_CORDEVA                   VARCHAR2(10),
  SIF_ZEMBRA                    VARCHAR2(10),
  -- and those the Tarumbo and Pelundo certificates print where the document has no brand
  SIF_TARUMBO                   VARCHAR2(10),
  SIF_PELUNDO                   VARCHAR2(10),
  IMPRIME_NOTA_ENTRADA          VARCHAR2(100),
  IMPRIME_CTRC                  VARCHAR2(100),
  -- the title line of the Bralmira invoices: 'O' the original due date
  IMPRESSAO_VENCIMENTO_FAT      VARCHAR2(1),
  ATIVA_LOG_AUDITORIA           NUMBER(1),
  CODIGO_PAIS_EMPRESA           NUMBER(5),
  MOEDA_NACIONAL                VARCHAR2(10),
  MOEDA_ESTRANGEIRA1            VARCHAR2(10),
  CALCULO_FATURAMENTO           VARCHAR2(10),
  FORMA_FATURAMENTO             VARCHAR2(10),
  UTILIZA_LIBERACAO_ROMANEIO    NUMBER(1),
  UTILIZA_PEDIDO_BALCAO         NUMBER(1),
  INICIO_BAIXA_OC_FECHAMENTO    DATE,
  -- interest and fine of slips: "METODO_C" interest is a daily percentage,
  -- "METODO_A" the fine is a percentage
  CALCULO_MORA                  VARCHAR2(20),
  CALCULO_MULTA                 VARCHAR2(20),
  -- entity registry
  NOMENCLATURA_REGISTRO_EXTERIOR VARCHAR2(30),
  VALIDA_RUC_REGISTRO_EXTERIOR  NUMBER(1) DEFAULT 0,
  EXTERIOR_NOMENCLATURA_FISICA  VARCHAR2(30),
  EXTERIOR_MASCARA_PESSOA_FISICA VARCHAR2(40),
  EXTERIOR_MASCARA_PESSOA_JURID VARCHAR2(40),
  MASCARA_CNPJ                  VARCHAR2(40),
  MASCARA_CPF                   VARCHAR2(40),
  UTILIZA_WEBSERVICE_CEP        NUMBER(1) DEFAULT 0,
  UTILIZA_TELEMARKETING         NUMBER(1) DEFAULT 0,
  OBRIGATORIEDADE_TELEFONE      NUMBER(1) DEFAULT 0,
  ENTIDADE_INICIO_VALIDA_EMAIL  DATE,
  ANALISE_CREDITO_TERCEIROS     NUMBER(1) DEFAULT 0,
  VALIDAR_CNPJ_CPF              NUMBER(1) DEFAULT 1,
  UTILIZA_CONTROLE_CNPJ_TEMP    NUMBER(1) DEFAULT 0,
  VALIDAR_INSCRICAO_ESTADUAL    NUMBER(1) DEFAULT 1,
  APROVACAO_LIMITE_CREDITO      NUMBER(1) DEFAULT 0,
  VALIDAR_ENDERECO_CLIENTE      NUMBER(1) DEFAULT 0,
  UTILIZA_FOLHA_PAGAMENTO       NUMBER(1) DEFAULT 0,
  -- order list
  GERAR_ROMANEIO_PEDIDO NUMBER(1) DEFAULT 0,
  CONTROLA_NUMERACAO_PEDIDO NUMBER(1) DEFAULT 0,
  -- load-list detail
  METODO_EXPEDICAO VARCHAR2(10),
  UTILIZA_REPLICACAO_DADOS NUMBER(1),
  -- client role form
  CONTROLA_DEPENDENTE VARCHAR2(1) DEFAULT '0',
  CLIENTE_FORNECEDOR VARCHAR2(1) DEFAULT '0',
  ATUALIZA_CONSUMIDOR_FINAL NUMBER(1) DEFAULT 0,
  TOTAL_ITENS_NOTA NUMBER(5),
  -- titles to receive (MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1/2 hold index codes
  -- of TALVO_FIN.INDICE)
  MOEDA_ESTRANGEIRA2            VARCHAR2(10),
  CONTA_MOEDA_INTERNACIONAL     NUMBER(1) DEFAULT 0,
  PLANO_CONTAS_UNIFICADO        NUMBER(1) DEFAULT 0,
  -- 1: purchases are typed by grade (a stored purchase item's material and supplier lookup stay locked)
  COMPRA_GRADE                  NUMBER(1) DEFAULT 0,
  -- purchase invoices: items generated when the items tab of an invoice without them is chosen;
  -- the complement and document numbers shown; the accounting page; from which date the cost
  -- apportionment of the financial tab is in use
  GERAR_ITEM_ENTRADA            NUMBER(1) DEFAULT 0,
  VISUALIZA_NUMERO_COMPLEMENTO  NUMBER(1) DEFAULT 0,
  DOCUMENTO_NOTA_ENTRADA        NUMBER(1) DEFAULT 0,
  UTILIZA_OBJETO_CUSTO_ENTRADA  NUMBER(1) DEFAULT 0,
  DATA_SISTEMA_CUSTO_NE         DATE,
  -- from which entry date a client's return has its financial rule (refund or credit)
  INICIO_NOVA_DEV_FINANCEIRA    DATE,
  UTILIZA_EMPRESA_LOCAL         NUMBER(1) DEFAULT 0,
  UTILIZA_ACADEMICO             NUMBER(1) DEFAULT 0,
  CODIGO_COOPERATIVA            NUMBER(5) DEFAULT 0,
  CONTROLA_LUCRO_PERDA          NUMBER(1) DEFAULT 0,
  UTILIZA_EMITENTE_TITULO       NUMBER(1) DEFAULT 0,
  CONTA_CORRENTE_TITULO_RECEBER NUMBER(1) DEFAULT 0,
  FILTRA_AGENTE_TITULO_RECEBER  NUMBER(1) DEFAULT 0,
  APROVACAO_PAGAMENTO           NUMBER(1) DEFAULT 0,
  -- 1: a purchase NF-e closes only while the tax authority says its key is authorised
  VALIDA_SITUACAO_NE_FECHAMENTO NUMBER(1) DEFAULT 0,
  -- 1: the list of titles to pay offers the payment receipt
  RECIBO_TITULO_PAGAR           NUMBER(1) DEFAULT 0,
  -- its layout: LAYOUT_B .. LAYOUT_F, anything else layout A
  IMPRIME_RECIBO_PAGAR          VARCHAR2(20),
  -- order detail: most items per order, price table per item
  LIMITE_ITENS_PEDIDO NUMBER(5),
  MULTI_TABELA_APP_PEDIDO NUMBER(1),
  -- "1": orders from the sales platform, grouped into distribution orders
  UTILIZA_PEDIDO_PLATAFORMA VARCHAR2(1),
  -- settlement of titles to receive: the bank movement's key is its document
  -- number; post-dated cheques are read by a cheque reader
  GERA_DOC_SEQUENCIAL_BANCARIO  NUMBER(1) DEFAULT 0,
  UTILIZA_LEITOR_CHEQUE         NUMBER(1) DEFAULT 0,
  -- issued-invoice form and its print layouts
  CONTROLA_FORMULARIO NUMBER(1) DEFAULT 0,
  FATURAMENTO_MANUAL NUMBER(1) DEFAULT 0,
  EXPORTACAO_FRETE NUMBER(1) DEFAULT 0,
  -- the price table whose prices the outgoing invoices list as the fiscal price list
  TABELA_PAUTA NUMBER(10),
  -- item detail: commercial-stock version (1 production, 2 commercial), order commission, table price source, price tables in use
  VERSAO_ESTOQUE_COMERCIAL NUMBER(1) DEFAULT 1,
  UTILIZA_COMISSAO_PEDIDO NUMBER(1) DEFAULT 0,
  -- not 0: the item detail never shows its export page
  UTILIZA_EXPORTACAO NUMBER(1) DEFAULT 0,
  VALOR_UNITARIO_TABELA_PRECO VARCHAR2(1),
  UTILIZA_TABELA_PRECO VARCHAR2(1),
  -- the cash payment condition a table priced per condition (CA, CO) is checked on
  CONDICAO_PAGAMENTO_VISTA NUMBER(10),
  -- 1: the freight bills' invoices give titles to pay and to receive
  GERAR_TITULO_FRETE_CTRC NUMBER(1) DEFAULT 0,
  -- carriers as subcontractors: 1 proposes a type and restricts the types by person kind;
  -- the commitment, paying company and title species proposed for "Carta Frete" (CF) and "CIOT Manual"
  CTE_VALIDA_CAD_SUBCONTRATADO NUMBER(1) DEFAULT 0,
  CTE_CODIGO_EMPENHO_CF NUMBER(10),
  CTE_CODIGO_EMPENHO_CIOT NUMBER(10),
  CTE_EMPRESA_TITULO_CF NUMBER(5),
  CTE_ESPECIE_TITULO_CF NUMBER(10),
  CTE_EMPRESA_TITULO_CIOT NUMBER(5),
  CTE_ESPECIE_TITULO_CIOT NUMBER(10),
  -- 0: the agent screen shows the empty panel beside the team commission's base
  UTILIZA_COMISSAO_VARIAVEL NUMBER(1) DEFAULT 0
);

-- Scratch lists: sets of record keys passed from one screen to another's SQL.
CREATE GLOBAL TEMPORARY TABLE TALVO.CLAUSULA_IN (
  CHAVE     NUMBER(5) NOT NULL,
  NUMERO    NUMBER,
  DATA      DATE,
  CARACTER  VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;

CREATE TABLE TALVO.LOG_TALVO (
  USUARIO     VARCHAR2(30),
  DATA        DATE,
  FORM        VARCHAR2(100),
  ACTION      VARCHAR2(30),
  OBSERVACAO  VARCHAR2(4000)
);

-- The companies each database user may work in; EMPRESAS_PERMITIDAS lists the
-- connected user's, which is what screens and the host check.
CREATE TABLE TALVO.EMPRESA_USUARIO (
  USERNAME        VARCHAR2(30) NOT NULL,
  CODIGO_EMPRESA  NUMBER(5) NOT NULL,
  PRIMARY KEY (USERNAME, CODIGO_EMPRESA)
);
CREATE VIEW TALVO.EMPRESAS_PERMITIDAS AS
  SELECT CODIGO_EMPRESA FROM TALVO.EMPRESA_USUARIO WHERE USERNAME = USER;

CREATE TABLE TALVO.PREFERENCIA_USUARIO (
  ID_PREFERENCIA_USUARIO  NUMBER(10) PRIMARY KEY,
  USERNAME                VARCHAR2(30) NOT NULL,
  FORM                    VARCHAR2(100) NOT NULL,
  PREFERENCIA             BLOB
);
CREATE SEQUENCE TALVO.SQ_PREFERENCIA_USUARIO START WITH 1;

-- A person's printing preferences in the document manager: print through the
-- document-manager service (UTILIZA_IMPRESSAO_EDOC 1) on its printer IMPRESSORA.
CREATE TABLE TALVO.USUARIO_PREFERENCIAS (
  ID_USUARIO_PREFERENCIAS  NUMBER(10) PRIMARY KEY,
  UTILIZA_IMPRESSAO_EDOC   NUMBER(1) DEFAULT 0,
  IMPRESSORA               VARCHAR2(200),
  ID_ENTIDADE              NUMBER(10)
);
CREATE SEQUENCE TALVO.SQ_USUARIO_PREFERENCIAS START WITH 1;

CREATE TABLE TALVO.PARAMETERS (
  NAME  VARCHAR2(100)
);

-- E-mail notifications: the processes that send them, text templates, and the
-- queue a mailer outside the system reads (rows with ENVIADO = 0).
CREATE TABLE TALVO.PROCESSO_NOTIFICACAO (
  ID_PROCESSO_NOTIFICACAO  NUMBER(10) PRIMARY KEY,
  DESCRICAO                VARCHAR2(100),
  REMETENTE_DEFAULT        VARCHAR2(200)
);

CREATE TABLE TALVO.AUTO_TEXTO (
  ID_AUTO_TEXTO            NUMBER(10) PRIMARY KEY,
  -- the name the lookups show
  NOME                     VARCHAR2(100),
  ID_PROCESSO_NOTIFICACAO  NUMBER(10),
  ASSUNTO                  VARCHAR2(200),
  MENSAGEM                 VARCHAR2(4000)
);

CREATE TABLE TALVO.NOTIFICACAO (
  ID_NOTIFICACAO           NUMBER(10) PRIMARY KEY,
  ID_PROCESSO_NOTIFICACAO  NUMBER(10),
  DATA_CRIACAO             DATE,
  USUARIO_CRIACAO          VARCHAR2(30),
  TIPO                     VARCHAR2(1),
  REMETENTE                VARCHAR2(200),
  DESTINATARIO             VARCHAR2(4000),
  ASSUNTO                  VARCHAR2(200),
  MENSAGEM                 CLOB,
  ENVIADO                  NUMBER(1) DEFAULT 0,
  TABELA                   VARCHAR2(100),
  CHAVE                    VARCHAR2(100),
  CODIGO_EMPRESA           NUMBER(10)
);
CREATE SEQUENCE TALVO.SQ_NOTIFICACAO START WITH 1;

CREATE TABLE TALVO.NOTIFICACAO_ANEXO (
  ID_NOTIFICACAO_ANEXO  NUMBER(10) PRIMARY KEY,
  ID_NOTIFICACAO        NUMBER(10) NOT NULL,
  ANEXO                 BLOB,
  NOME_ARQUIVO          VARCHAR2(255)
);
CREATE SEQUENCE TALVO.SQ_NOTIFICACAO_ANEXO START WITH 1;

-- Field-level change log of registry tables: one row per changed column.
CREATE TABLE TALVO.PARAMETRO_LOG (
  ID_PARAMETRO_LOG  NUMBER(12) PRIMARY KEY,
  NOME_TABELA       VARCHAR2(60) NOT NULL,
  CHAVE_TABELA      VARCHAR2(60),
  NOME_CAMPO        VARCHAR2(60),
  VALOR_ANTERIOR    VARCHAR2(4000),
  VALOR_ATUAL       VARCHAR2(4000),
  OPERACAO          VARCHAR2(1),
  USUARIO           VARCHAR2(30),
  DATA_ALTERACAO    DATE
);
CREATE SEQUENCE TALVO.SQ_PARAMETRO_LOG START WITH 1;

-- Replies of the tax authority's taxpayer-registry query, served again for a
-- day; DATA is set by the database when the row is inserted.
CREATE TABLE TALVO.CACHE_CADASTRO (
  CNPJ  VARCHAR2(20) NOT NULL,
  UF    VARCHAR2(2) NOT NULL,
  XML   VARCHAR2(4000),
  DATA  DATE DEFAULT SYSDATE
);
CREATE INDEX TALVO.IX_CACHE_CADASTRO ON TALVO.CACHE_CADASTRO (CNPJ, UF);

-- The firm's units; DBLINK names the database link through which a unit's
-- slaughter records are read (the link maps to a database by deployment setting).
CREATE TABLE TALVO.UNIDADE (
  CODIGO_EMPRESA  NUMBER(5) PRIMARY KEY,
  DESCRICAO       VARCHAR2(100),
  DBLINK          VARCHAR2(30)
);

-- Document templates: a report design ("R", JSON) or an office file (ODT, DOCX, DOC) kept whole,
-- the folder of the document group whose users may choose it, its parameters and named queries.
CREATE TABLE TALVO.MODELO_DOCUMENTO (
  ID_MODELO_DOCUMENTO       NUMBER(10) PRIMARY KEY,
  DESCRICAO                 VARCHAR2(100),
  TIPO                      VARCHAR2(1),
  NOME_ARQUIVO              VARCHAR2(200),
  MODELO                    BLOB,
  ID_GRUPO_DOCUMENTO_PASTA  NUMBER(10)
);

CREATE TABLE TALVO.GRUPO_DOCUMENTO_PASTA (
  ID_GRUPO_DOCUMENTO_PASTA  NUMBER(10) PRIMARY KEY,
  ID_GRUPO_DOCUMENTO        NUMBER(10)
);

CREATE TABLE TALVO.GRUPO_DOCUMENTO_USUARIO (
  ID_GRUPO_DOCUMENTO        NUMBER(10) NOT NULL,
  USUARIO                   VARCHAR2(30) NOT NULL
);

CREATE TABLE TALVO.MODELO_DOCUMENTO_PARAMETRO (
  ID_MODELO_DOCUMENTO_PARAMETRO NUMBER(10) PRIMARY KEY,
  ID_MODELO_DOCUMENTO       NUMBER(10) NOT NULL,
  NOME                      VARCHAR2(60),
  LABEL                     VARCHAR2(60),
  -- "Caracter", "Numérico", "Data" or "Lista de Valores"
  TIPO                      VARCHAR2(30),
  VALOR_DEFAULT             VARCHAR2(200),
  TAMANHO                   NUMBER(5),
  ORDEM                     NUMBER(5),
  PESQUISA_DESCRICAO        NUMBER(1),
  PARAMETRO_INTERNO         NUMBER(1),
  ID_MODELO_DOCUMENTO_QUERY NUMBER(10)
);

CREATE TABLE TALVO.MODELO_DOCUMENTO_QUERY (
  ID_MODELO_DOCUMENTO_QUERY NUMBER(10) PRIMARY KEY,
  ID_MODELO_DOCUMENTO       NUMBER(10) NOT NULL,
  NOME                      VARCHAR2(60),
  COMANDO_SQL               VARCHAR2(4000),
  ID_QUERY_MASTER           NUMBER(10),
  PESQUISA                  NUMBER(1)
);

-- Purchase invoices' payable titles: 1 stores a title added on an invoice before its detail opens;
-- 1 pays freight bills of carriers with instalment rules in those instalments.
ALTER TABLE TALVO.CONFIG_TALVO ADD COLUMN INSERE_TITULO_AUTOMATICO_NF NUMBER(1) DEFAULT 0;
ALTER TABLE TALVO.CONFIG_TALVO ADD COLUMN UTILIZA_FECHAMENTO_FIN_FRETE NUMBER(1) DEFAULT 0;

-- Stock control version: 2 keeps physical-receipt divergences of purchase invoices from being cleared.
ALTER TABLE TALVO.CONFIG_TALVO ADD COLUMN VERSAO_CONTROLE_ESTOQUE NUMBER(2) DEFAULT 1;
