-- Schema TALVO_PDV: the point-of-sale module's export queue. A row of
-- TABELA_EXPORTAR names a row (CHAVE) of a base table to send; each point of
-- sale has its own row, pending while DATA_CANCELAMENTO is null and
-- integrated when SITUACAO_INTEGRACAO is "I". PARAMETRO_EMPRESA has a row for
-- each company that runs the module.
CREATE TABLE TALVO_PDV.PARAMETRO_EMPRESA (
  CODIGO_EMPRESA  NUMBER(5) PRIMARY KEY
);
CREATE TABLE TALVO_PDV.TABELA_BASE (
  ID_TABELA_BASE        NUMBER(10) PRIMARY KEY,
  TABLE_OWNER_VELMORRA  VARCHAR2(30),
  TABLE_NAME_VELMORRA   VARCHAR2(30)
);
CREATE TABLE TALVO_PDV.TABELA_EXPORTAR (
  ID_TABELA_EXPORTAR  NUMBER(10) PRIMARY KEY,
  ID_TABELA_BASE      NUMBER(10) NOT NULL,
  CHAVE               VARCHAR2(100)
);
CREATE TABLE TALVO_PDV.TABELA_EXPORTAR_PONTO_VENDA (
  ID_TABELA_EXPORTAR_PONTO_VENDA  NUMBER(10) PRIMARY KEY,
  ID_TABELA_EXPORTAR              NUMBER(10) NOT NULL,
  SITUACAO_INTEGRACAO             VARCHAR2(1),
  DATA_CANCELAMENTO               DATE,
  USUARIO_CANCELAMENTO            VARCHAR2(30)
);

-- The point-of-sale module's own e-document parameters (per company) for the
-- document-manager service, its points of sale, order categories and coupons.
CREATE TABLE TALVO_PDV.PARAMETROS (
  CODIGO_EMPRESA    NUMBER(5) PRIMARY KEY,
  EDOC_HOST         VARCHAR2(100),
  EDOC_PORTA        VARCHAR2(10),
  EDOC_GRUPO        VARCHAR2(50),
  EDOC_USUARIO      VARCHAR2(50),
  EDOC_SENHA        VARCHAR2(100),
  EDOC_DELIMITADOR  VARCHAR2(5),
  -- the layouts of the coupon as NFC-e and as NF-e, and the contingency
  -- reasons the terminals offer (one per line)
  VERSAO_XML_NFCE   VARCHAR2(5),
  VERSAO_XML        VARCHAR2(5),
  EDOC_MOTIVOS_CONTINGENCIA VARCHAR2(2000),
  RESPONSAVEL_TECNICO_CNPJ     VARCHAR2(14),
  RESPONSAVEL_TECNICO_CONTATO  VARCHAR2(60),
  RESPONSAVEL_TECNICO_EMAIL    VARCHAR2(60),
  RESPONSAVEL_TECNICO_FONE     VARCHAR2(14),
  -- the field delimiter of the SAT's replies and the software house of its coupons
  SAT_DELIMITADOR              VARCHAR2(5),
  CNPJ_SOFTWARE_HOUSE          VARCHAR2(14),
  -- 1 production, 2 homologation (the SAT's fixed test numbers)
  IDENTIFICACAO_AMBIENTE_NFCE  NUMBER(1)
);
CREATE TABLE TALVO_PDV.PDV (
  SEQUENCIAL_PDV  NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA  NUMBER(5) NOT NULL,
  DESCRICAO       VARCHAR2(60),
  -- the terminal's emission type and, in contingency, since when and why
  ATIVO           NUMBER(1) DEFAULT 1,
  MODO_INTEGRACAO VARCHAR2(10),
  TIPO_EMISSAO    VARCHAR2(2),
  CONTINGENCIA_DATA DATE,
  CONTINGENCIA_MOTIVO VARCHAR2(256),
  -- "E" the service prints the NFC-e on NFCE_IMPRESSORA
  FORMA_IMPRESSAO VARCHAR2(1),
  NFCE_IMPRESSORA VARCHAR2(100),
  -- the service that drives the terminal's SAT device, and the device's series
  SAT_IP          VARCHAR2(100),
  SAT_PORTA       VARCHAR2(10),
  SAT_SERIE       VARCHAR2(10),
  SAT_VERSAO      VARCHAR2(10),
  SAT_ID_MODELO_DOCUMENTO NUMBER(10),
  SAT_SIGN_AC     VARCHAR2(400)
);
-- Every change of a terminal's emission type, one row per online terminal.
CREATE TABLE TALVO_PDV.PDV_LOG_TIPO_EMISSAO (
  ID_PDV_LOG_TIPO_EMISSAO NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_PDV     NUMBER(10),
  DATA               DATE,
  MOTIVO             VARCHAR2(256),
  TIPO_EMISSAO       NUMBER(2),
  USUARIO            VARCHAR2(30),
  ID_USUARIO         NUMBER(10),
  CONTINGENCIA_FORMA VARCHAR2(20)
);
CREATE SEQUENCE TALVO_PDV.SQ_PDV_LOG_TIPO_EMISSAO START WITH 1;
CREATE TABLE TALVO_PDV.CATEGORIA_PEDIDO (
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10) PRIMARY KEY,
  DESCRICAO                    VARCHAR2(60),
  CNPJ_INTERMEDIADOR           VARCHAR2(14),
  IDENTIFICACAO_PERFIL         VARCHAR2(60),
  UTILIZA_INTERMEDIADOR        NUMBER(1)
);
CREATE TABLE TALVO_PDV.CUPOM (
  ID_CUPOM                     NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA               NUMBER(5),
  SEQUENCIAL_PDV               NUMBER(10),
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10),
  -- D typing, P processing, A authorised, G denied, C cancelled, B not
  -- transmitted, I ignored by the terminal
  SITUACAO                     VARCHAR2(1) DEFAULT 'D',
  CHAVE_ACESSO                 VARCHAR2(50),  -- a CF-e key carries the prefix "CFe"
  SENHA_CHAVE_ACESSO           NUMBER(8),
  CODIGO_MODELO_DOCUMENTO      VARCHAR2(2) DEFAULT '65',
  ID_MODELO_DOCUMENTO_EFD      NUMBER(10),
  SERIE                        VARCHAR2(3),
  NUMERO_CUPOM                 NUMBER(10),
  SERIE_NFE                    VARCHAR2(10),  -- or the SAT device's series
  NUMERO_DOCUMENTO             NUMBER(10),
  DATA_EMISSAO                 DATE,
  DATA_AUTORIZACAO             DATE,
  TIPO_EMISSAO_NFCE            NUMBER(1) DEFAULT 1,
  IDENTIFICACAO_AMBIENTE_NFCE  NUMBER(1) DEFAULT 2,
  ID_TRANSMITIDO               NUMBER(1),
  NUMERO_PROTOCOLO             VARCHAR2(20),
  CRIACAO_USER                 VARCHAR2(30),
  CRIACAO_DATA                 DATE,
  CANCELAMENTO_DATA            DATE,
  CANCELAMENTO_MOTIVO          VARCHAR2(256),
  CANCELAMENTO_USER            VARCHAR2(30),
  CANCELAMENTO_PROTOCOLO       VARCHAR2(20),
  SITUACAO_WS_OFFLINE          VARCHAR2(1),
  RESOLVER_CONTINGENCIA_OFFLINE VARCHAR2(1),
  SITUACAO_CUPOM_IGNORADO      VARCHAR2(1),
  -- the consumer (CPF or CNPJ digits) and where the document is mailed
  CPF                          VARCHAR2(18),
  NOME_CONSUMIDOR              VARCHAR2(60),
  EMAIL                        VARCHAR2(200),
  INFORMACAO_COMPLEMENTAR      VARCHAR2(2000),
  VALOR_TROCO                  NUMBER(15,2),
  -- the client or rural property of a coupon with a document, and the approximate taxes
  CODIGO_CLIENTE               NUMBER(10),
  ID_PROPRIEDADE_RURAL         NUMBER(10),
  VALOR_APROXIMADO_TRIBUTOS    NUMBER(15,2),
  VALOR_TOTAL_TRIBUTOS         NUMBER(15,2),
  TXT2                         CLOB,
  XML_SEFAZ                    CLOB,
  RETORNO_SEFAZ                CLOB,
  LOG_OPERACAO_VENDA           CLOB,
  LOG_OPERACAO_ENVIO           CLOB
);
-- The coupon's items, each with its own fiscal data as sold.
CREATE TABLE TALVO_PDV.CUPOM_ITEM (
  ID_CUPOM_ITEM           NUMBER(10) PRIMARY KEY,
  ID_CUPOM                NUMBER(10) NOT NULL,
  NUMERO_ITEM             NUMBER(5) NOT NULL,
  CODIGO_PRODUTO          VARCHAR2(30),
  DESCRICAO               VARCHAR2(120),
  GTIN                    VARCHAR2(14),
  NCM                     VARCHAR2(8),
  CEST                    VARCHAR2(7),
  CFOP                    VARCHAR2(4),
  CODIGO_NATUREZA_OPERACAO VARCHAR2(10),
  DESCRICAO_NATUREZA_OPERACAO VARCHAR2(60),
  UNIDADE                 VARCHAR2(6),
  QUANTIDADE              NUMBER(15,4),
  VALOR_UNITARIO          NUMBER(21,10),
  VALOR_TOTAL             NUMBER(15,2),
  VALOR_DESCONTO          NUMBER(15,2),
  VALOR_OUTROS            NUMBER(15,2),
  ICMS_ORIGEM             NUMBER(1) DEFAULT 0,
  ICMS_CST                VARCHAR2(3),
  ICMS_BASE               NUMBER(15,2),
  ICMS_ALIQUOTA           NUMBER(7,4),
  ICMS_VALOR              NUMBER(15,2),
  ICMS_REDUCAO_BASE       NUMBER(7,4),
  PIS_CST                 VARCHAR2(2),
  PIS_BASE                NUMBER(15,2),
  PIS_ALIQUOTA            NUMBER(7,4),
  PIS_VALOR               NUMBER(15,2),
  COFINS_CST              VARCHAR2(2),
  COFINS_BASE             NUMBER(15,2),
  COFINS_ALIQUOTA         NUMBER(7,4),
  COFINS_VALOR            NUMBER(15,2),
  VALOR_TRIBUTOS          NUMBER(15,2),
  CANCELADO               NUMBER(1) DEFAULT 0,
  -- for the CF-e: the order typed, the product, the sale's own discounts and
  -- additions, the three-digit ICMS situation and the approximate taxes
  SEQUENCIAL_INS          NUMBER(10),
  SEQUENCIAL_PRODUTO      NUMBER(10),
  VALOR_DESCONTO_VENDA    NUMBER(15,2),
  VALOR_ACRESCIMO         NUMBER(15,2),
  VALOR_ACRESCIMO_VENDA   NUMBER(15,2),
  SITUACAO_TRIBUTARIA     VARCHAR2(3),
  VALOR_APROXIMADO_TRIBUTOS NUMBER(15,2),
  VALOR_TOTAL_TRIBUTOS    NUMBER(15,2),
  -- the coupon text's rarer item groups: scale and benefit codes, the poverty
  -- fund, tax substitution charged or retained before, exempted ICMS, the
  -- Simples Nacional credit, IPI and PIS/COFINS charged per quantity
  ESCALA_RELEVANTE        VARCHAR2(1),
  CNPJ_FABRICANTE         VARCHAR2(18),
  CODIGO_BENEFICIO_FISCAL VARCHAR2(10),
  -- the barcode outside the GTIN system and the exception of the IPI table
  CODIGO_BARRAS           VARCHAR2(30),
  EXTIPI                  VARCHAR2(3),
  FCP_BASE                NUMBER(15,2),
  FCP_ALIQUOTA            NUMBER(7,4),
  FCP_VALOR               NUMBER(15,2),
  ICMS_ST_MODALIDADE      NUMBER(1),
  ICMS_ST_MVA             NUMBER(7,4),
  ICMS_ST_BASE            NUMBER(15,2),
  ICMS_ST_ALIQUOTA        NUMBER(7,4),
  ICMS_ST_VALOR           NUMBER(15,2),
  FCP_ST_BASE             NUMBER(15,2),
  FCP_ST_ALIQUOTA         NUMBER(7,4),
  FCP_ST_VALOR            NUMBER(15,2),
  ICMS_ST_RET_BASE        NUMBER(15,2),
  ICMS_ST_RET_ALIQUOTA    NUMBER(7,4),
  ICMS_SUBSTITUTO_VALOR   NUMBER(15,2),
  ICMS_ST_RET_VALOR       NUMBER(15,2),
  FCP_ST_RET_BASE         NUMBER(15,2),
  FCP_ST_RET_ALIQUOTA     NUMBER(7,4),
  FCP_ST_RET_VALOR        NUMBER(15,2),
  ICMS_DESONERADO_VALOR   NUMBER(15,2),
  ICMS_MOTIVO_DESONERACAO NUMBER(2),
  SN_CREDITO_ALIQUOTA     NUMBER(7,4),
  SN_CREDITO_VALOR        NUMBER(15,2),
  IPI_ENQUADRAMENTO       VARCHAR2(3),
  IPI_CST                 VARCHAR2(2),
  IPI_BASE                NUMBER(15,2),
  IPI_ALIQUOTA            NUMBER(7,4),
  IPI_VALOR               NUMBER(15,2),
  PIS_QUANTIDADE_BASE     NUMBER(16,4),
  PIS_VALOR_UNIDADE       NUMBER(15,4),
  COFINS_QUANTIDADE_BASE  NUMBER(16,4),
  COFINS_VALOR_UNIDADE    NUMBER(15,4)
);
-- A coupon's items in their order: the coupon text and its totals reach them by key, not by reading
-- the items of every coupon the store ever issued, and take them in order without sorting.
CREATE INDEX TALVO_PDV.IX_CUPOM_ITEM_NUMERO ON TALVO_PDV.CUPOM_ITEM (ID_CUPOM, NUMERO_ITEM);
CREATE TABLE TALVO_PDV.CLASSIFICACAO_FISCAL (
  ID_CLASSIFICACAO_FISCAL  NUMBER(10) PRIMARY KEY,
  CODIGO_NCM               VARCHAR2(12),
  CODIGO_CEST              VARCHAR2(10)
);
CREATE TABLE TALVO_PDV.PRODUTO (
  SEQUENCIAL_PRODUTO       NUMBER(10) PRIMARY KEY,
  CODIGO_PRODUTO           VARCHAR2(30),
  DESCRICAO                VARCHAR2(120),
  CODIGO_UNIDADE_MEDIDA    VARCHAR2(6),
  ID_CLASSIFICACAO_FISCAL  NUMBER(10)
);
-- Clients and rural properties of the coupons, with their postal codes and cities.
CREATE TABLE TALVO_PDV.CIDADE (
  ID_CIDADE  NUMBER(10) PRIMARY KEY,
  DESCRICAO  VARCHAR2(60),
  UF         VARCHAR2(2),
  -- the IBGE code a coupon's recipient address carries
  CODIGO_MUNICIPIO NUMBER(7)
);
CREATE TABLE TALVO_PDV.CEP (
  CEP        VARCHAR2(9) PRIMARY KEY,
  ID_CIDADE  NUMBER(10)
);
CREATE TABLE TALVO_PDV.CLIENTE (
  CODIGO_CLIENTE  NUMBER(10) PRIMARY KEY,
  RAZAO_SOCIAL    VARCHAR2(60),
  ENDERECO        VARCHAR2(60),
  NUMERO          VARCHAR2(10),
  BAIRRO          VARCHAR2(60),
  CEP             VARCHAR2(9),
  -- what a coupon sent as NF-e to the client names of it
  COMPLEMENTO     VARCHAR2(60),
  TELEFONE        VARCHAR2(20),
  INSCRICAO_ESTADUAL VARCHAR2(20),
  SUFRAMA         VARCHAR2(20)
);
CREATE TABLE TALVO_PDV.PROPRIEDADE_RURAL (
  ID_PROPRIEDADE_RURAL  NUMBER(10) PRIMARY KEY,
  CNPJ                  VARCHAR2(18),
  ENDERECO              VARCHAR2(60),
  NUMERO                VARCHAR2(10),
  BAIRRO                VARCHAR2(60),
  CEP                   VARCHAR2(9)
);
-- The kinds of payment a terminal takes and their code in the fiscal layout.
CREATE TABLE TALVO_PDV.FORMA_PAGAMENTO (
  ID_FORMA_PAGAMENTO       NUMBER(10) PRIMARY KEY,
  DESCRICAO                VARCHAR2(60),
  CODIGO_FORMA_PGTO_SEFAZ  VARCHAR2(2),
  ATIVO                    NUMBER(1) DEFAULT 1
);
-- Card operators, with the entity (CPF/CNPJ, state) that takes the payment.
CREATE TABLE TALVO_PDV.OPERADORA_CARTAO (
  ID_OPERADORA_CARTAO  NUMBER(10) PRIMARY KEY,
  DESCRICAO            VARCHAR2(60),
  NOME_REDE            VARCHAR2(60),
  NOME_ADMINISTRADORA  VARCHAR2(60),
  CPF_CNPJ             VARCHAR2(18),
  UF                   VARCHAR2(2)
);
-- The coupon's payments: ORIGEM "T" made through the card terminal (its
-- operations in TEF_OPERACAO), "M" or null typed by hand.
CREATE TABLE TALVO_PDV.CUPOM_RECEBIMENTO (
  ID_CUPOM_RECEBIMENTO  NUMBER(10) PRIMARY KEY,
  ID_CUPOM              NUMBER(10) NOT NULL,
  ID_FORMA_PAGAMENTO    NUMBER(10) NOT NULL,
  ID_OPERADORA_CARTAO   NUMBER(10),
  DESCRICAO             VARCHAR2(60),
  VALOR                 NUMBER(15,2),
  ORIGEM                VARCHAR2(1),
  RECEBIMENTO_ENVIADO   NUMBER(1) DEFAULT 0
);
-- A card-terminal operation of a payment: "CRT" the sale, "CNC" its undoing.
CREATE TABLE TALVO_PDV.TEF_OPERACAO (
  ID_TEF_OPERACAO  NUMBER(10) PRIMARY KEY,
  ID_CUPOM_RECEBIMENTO      NUMBER(10) NOT NULL,
  TIPO_OPERACAO             VARCHAR2(3),
  NOME_REDE                 VARCHAR2(60),
  NOME_ADMINISTRADORA       VARCHAR2(60),
  CODIGO_AUTORIZACAO        VARCHAR2(20)
);
-- The cash closings of each terminal.
CREATE TABLE TALVO_PDV.FECHAMENTO (
  ID_FECHAMENTO    NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_PDV   NUMBER(10) NOT NULL,
  DATA_FECHAMENTO  DATE
);
-- The issuing company as the terminals know it.
CREATE TABLE TALVO_PDV.EMPRESA (
  CODIGO_EMPRESA      NUMBER(5) PRIMARY KEY,
  CNPJ                VARCHAR2(18),
  RAZAO_SOCIAL        VARCHAR2(60),
  NOME_FANTASIA       VARCHAR2(60),
  ENDERECO            VARCHAR2(60),
  NUMERO              VARCHAR2(10),
  COMPLEMENTO         VARCHAR2(60),
  BAIRRO              VARCHAR2(60),
  CODIGO_MUNICIPIO    NUMBER(7),
  MUNICIPIO           VARCHAR2(60),
  UF                  VARCHAR2(2),
  CEP                 VARCHAR2(9),
  TELEFONE            VARCHAR2(20),
  INSCRICAO_ESTADUAL  VARCHAR2(20),
  REGIME_TRIBUTARIO   NUMBER(1),
  -- the offset of its local time ("-04:00"); Brasília's when empty
  FUSO_HORARIO        VARCHAR2(6)
);
-- The fiscal models of the coupons ("65" NFC-e, "55" NF-e, "59" CF-e).
CREATE TABLE TALVO_PDV.MODELO_DOCUMENTO_EFD (
  ID_MODELO_DOCUMENTO_EFD  NUMBER(10) PRIMARY KEY,
  CODIGO                   VARCHAR2(2),
  DESCRICAO                VARCHAR2(60)
);
CREATE SEQUENCE TALVO_PDV.SQ_NUMERO_LOTE_NFCE START WITH 1;
CREATE SEQUENCE TALVO_PDV.SQ_NUMERO_LOTE_NFE START WITH 1;

-- From when a technical note's version of the electronic documents applies,
-- per model ("55", "58", "65") and environment ("P" production, "H"
-- homologation); a row without company holds for every company.
-- TALVO_PDV.DATAVIGENCIANOTATECNICA reads it.
CREATE TABLE TALVO_PDV.NOTA_TECNICA_VIGENCIA (
  ID_NOTA_TECNICA_VIGENCIA  NUMBER(10) PRIMARY KEY,
  CODIGO_NOTA_TECNICA       VARCHAR2(10) NOT NULL,
  VERSAO                    NUMBER(5,2) NOT NULL,
  MODELO_DOCUMENTO          VARCHAR2(2) NOT NULL,
  AMBIENTE                  VARCHAR2(1) NOT NULL,
  CODIGO_EMPRESA            NUMBER(5),
  DATA_VIGENCIA             DATE NOT NULL
);
