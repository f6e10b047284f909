-- Schema TALVO_PCP: production planning.

-- Slaughter transfer orders; TRANSF_ROMANEIO is the load list the order closed.
CREATE TABLE TALVO_PCP.ORDEM_TRANSFERENCIA (
  ID_ORDEM_TRANSFERENCIA  NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA          NUMBER(5),
  DATA                    DATE,
  TRANSF_ROMANEIO         NUMBER(10),
  -- boxes the receiving branch entered: ATUALIZA_QTDE_CX_NOTA_ENTRADA (database/packages)
  QTDE_CX_NOTA_ENTRADA    NUMBER(15,4),
  -- the sales order the transfer order generated
  TRANSF_SEQUENCIAL_PEDIDO NUMBER(10)
);

-- Peripherals of a workstation (ESTACAO, the name in upper case) of a
-- company: the cheque reader, TIPO_LEITOR "S" on a serial port with its
-- settings, "L" a reader that types like a keyboard.
CREATE TABLE TALVO_PCP.PARAMETRO_BALANCA (
  CODIGO_EMPRESA         NUMBER(5) NOT NULL,
  ESTACAO                VARCHAR2(60) NOT NULL,
  TIPO_LEITOR            VARCHAR2(1),
  PORTA_LEITOR           VARCHAR2(60),
  BITS_SEGUNDOS_LEITOR   NUMBER(6),
  BITS_DADOS_LEITOR      NUMBER(2),
  BITS_PARADA_LEITOR     NUMBER(3,1),
  PARIDADE_LEITOR        VARCHAR2(20),
  CONTROLE_FLUXO_LEITOR  VARCHAR2(20),
  PRIMARY KEY (CODIGO_EMPRESA, ESTACAO)
);

-- The slaughter appraisals of the inspection service (one per slaughter day;
-- FECHAMENTO_DATA set when closed, SITUACAO "A" open) and the lots each took.
CREATE TABLE TALVO_PCP.SIGSIF_APURACAO_ABATE (
  ID_SIGSIF_APURACAO_ABATE  NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA            NUMBER(5),
  DATA                      DATE,
  SITUACAO                  VARCHAR2(1),
  FECHAMENTO_DATA           DATE
);
CREATE TABLE TALVO_PCP.SIGSIF_APURACAO_ABATE_LOTE (
  ID_SIGSIF_APURACAO_ABATE_LOTE  NUMBER(10) PRIMARY KEY,
  ID_SIGSIF_APURACAO_ABATE       NUMBER(10) NOT NULL,
  ID_LOTE_ABATE                  NUMBER(10) NOT NULL
);

-- Export sales contracts; an order sold under one names it in
-- TALVO_VEN.PEDIDO.ID_CONTRATO, and the invoices of foreign clients print its
-- number (TALVO_PCP.NUMERO_CONTRATO).
CREATE TABLE TALVO_PCP.CONTRATO_EXPORTACAO (
  ID_CONTRATO      NUMBER(10) PRIMARY KEY,
  NUMERO_CONTRATO  VARCHAR2(30) NOT NULL,
  CODIGO_CLIENTE   NUMBER(10),
  DATA_CONTRATO    DATE
);

-- Production lots entered by box, and the production table rows they came
-- from; the inspection (SIF) number of a shipped box is read from them.
CREATE TABLE TALVO_PCP.ITEM_TABELA_PCP (
  ID_ITEM_TABELA_PCP   NUMBER(10) PRIMARY KEY,
  SIF                  VARCHAR2(20),
  ID_TABELA_PCP        NUMBER(10),
  -- the production order the row was made for and the product it made
  ID_ORDEM_PRODUCAO    NUMBER(10),
  SEQUENCIAL_PRODUTO   NUMBER(10)
);
-- The production lines, each of a plant (company) known by a factory code, and the label
-- parameters of a plant: a box's number ends with the three characters of its line's factory
-- code or of its plant's company code.
CREATE TABLE TALVO_PCP.LINHA_PRODUCAO (
  ID_LINHA_PRODUCAO  NUMBER(10) PRIMARY KEY,
  DESCRICAO          VARCHAR2(60),
  CODIGO_EMPRESA     NUMBER(5),
  CODIGO_FABRICA     VARCHAR2(3)
);
CREATE TABLE TALVO_PCP.PARAMETRO_NUMERO_ETIQUETA (
  ID_PARAMETRO_NUMERO_ETIQUETA  NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA                NUMBER(5)
);
-- A production table (a deboning run) and its cut family; the carcass
-- quarters that went into deboning, each of one slaughter record's side.
CREATE TABLE TALVO_PCP.FAMILIA (
  ID_FAMILIA   NUMBER(10) PRIMARY KEY,
  DESCRICAO    VARCHAR2(100)
);
CREATE TABLE TALVO_PCP.TABELA_PCP (
  ID_TABELA_PCP  NUMBER(10) PRIMARY KEY,
  ID_FAMILIA     NUMBER(10),
  DATA_PRODUCAO  DATE,
  -- its company, when it was made, and its operation ('C': a reclassification of produced goods)
  CODIGO_EMPRESA NUMBER(5),
  DATA_CRIACAO   DATE,
  OPERACAO       VARCHAR2(1)
);
-- The production orders of a table: the product each one makes (a product with a composition
-- is made of its components, which leave the stock under the table's number).
CREATE TABLE TALVO_PCP.ORDEM_PRODUCAO (
  ID_ORDEM_PRODUCAO   NUMBER(10) PRIMARY KEY,
  ID_TABELA_PCP       NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO  NUMBER(10)
);
CREATE INDEX TALVO_PCP.IX_ORDEM_PRODUCAO_TABELA ON TALVO_PCP.ORDEM_PRODUCAO (ID_TABELA_PCP);
CREATE TABLE TALVO_PCP.QUARTEIO (
  ID_QUARTEIO        NUMBER(10) PRIMARY KEY,
  ID_LOTE_ENTRADA    NUMBER(10) NOT NULL,
  ID_REGISTRO_ABATE  NUMBER(10) NOT NULL,
  BANDA              VARCHAR2(1)
);
CREATE INDEX TALVO_PCP.IX_QUARTEIO_LOTE ON TALVO_PCP.QUARTEIO (ID_LOTE_ENTRADA);
CREATE TABLE TALVO_PCP.LOTE_ENTRADA (
  ID_LOTE_ENTRADA      NUMBER(10) PRIMARY KEY,
  NUMERO_CAIXA         VARCHAR2(30),
  ID_ITEM_TABELA_PCP   NUMBER(10),
  CODIGO_SIF           VARCHAR2(20),
  -- finished-goods stock: the box's product, dates, state, pallet, address, quantity and weight
  SEQUENCIAL_PRODUTO NUMBER(10),
  PRINCIPAL NUMBER(1) DEFAULT 1,
  DATA_PRODUCAO DATE,
  DATA_IMPRESSA DATE,
  DATA_ETIQUETA DATE,
  DATA_VALIDADE DATE,
  EXPEDIDO NUMBER(1) DEFAULT 0,
  CANCELADO NUMBER(1) DEFAULT 0,
  ID_PALLET NUMBER(10),
  ID_ENDERECO NUMBER(10),
  QUANTIDADE NUMBER(15,3),
  PESO NUMBER(15,3),
  -- the order-item batch the box went out in, and the sanitary certificate
  -- ("C") or transit guide ("G") and its number that carried it
  ID_ITEM_PEDIDO_LOTE NUMBER(10),
  TIPO_DOCUMENTO VARCHAR2(1),
  NUMERO_DOCUMENTO NUMBER(10),
  -- the lot's packing tare (0: the product's packaging gives it)
  TARA_TOTAL NUMBER(15,3) DEFAULT 0,
  -- the slaughter date of the box's raw material
  DATA_ABATE DATE,
  -- the warehouse the box entered
  CODIGO_ALMOXARIFADO NUMBER(10)
);

-- Pallets of finished goods: SITUACAO "C" closed, "I" in stock (both may be sold).
CREATE TABLE TALVO_PCP.PALLET (
  ID_PALLET    NUMBER(10) PRIMARY KEY,
  SITUACAO     VARCHAR2(1),
  ID_ENDERECO  NUMBER(10)
);

-- A shipped order-item batch's boxes (the traceability XML reads them per order).
CREATE INDEX TALVO_PCP.IX_LOTE_ENTRADA_ITEM_PEDIDO ON TALVO_PCP.LOTE_ENTRADA (ID_ITEM_PEDIDO_LOTE);

-- Stock inventories of a company (SITUACAO 2 finished): the stock base date and the end of the
-- count; the products each counted in which warehouse; and the company's production parameters
-- (UTILIZA_DATA_BASE_INVENTARIO 1: an inventory's date is its stock base date).
CREATE TABLE TALVO_PCP.INVENTARIO (
  ID_INVENTARIO       NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA      NUMBER(5) NOT NULL,
  SITUACAO            NUMBER(1),
  DATA_BASE_ESTOQUE   DATE,
  DATA_FIM_CONTAGEM   DATE
);
CREATE TABLE TALVO_PCP.INVENTARIO_PRODUTO (
  ID_INVENTARIO_PRODUTO  NUMBER(10) PRIMARY KEY,
  ID_INVENTARIO          NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO     NUMBER(10) NOT NULL,
  CODIGO_ALMOXARIFADO    NUMBER(10)
);
CREATE INDEX TALVO_PCP.IX_INVENTARIO_PRODUTO ON TALVO_PCP.INVENTARIO_PRODUTO (SEQUENCIAL_PRODUTO);
CREATE TABLE TALVO_PCP.PARAMETROS (
  CODIGO_EMPRESA                NUMBER(5) PRIMARY KEY,
  UTILIZA_DATA_BASE_INVENTARIO  NUMBER(1) DEFAULT 0
);
