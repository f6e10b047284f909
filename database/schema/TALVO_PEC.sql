-- Schema TALVO_PEC: livestock and the truck scale (weighing tickets).

CREATE TABLE TALVO_PEC.CATEGORIA_PESAGEM (
  ID_CATEGORIA_PESAGEM  NUMBER(10) PRIMARY KEY,
  DESCRICAO             VARCHAR2(60),
  CONFERE_FATURAMENTO   NUMBER(1) DEFAULT 0
);

-- A weighing ticket of the truck scale: tare, gross and net weight of a plate.
CREATE TABLE TALVO_PEC.PESAGEM (
  ID_PESAGEM            NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA        NUMBER(5),
  ID_CATEGORIA_PESAGEM  NUMBER(10),
  PLACA                 VARCHAR2(10),
  UF_PLACA              VARCHAR2(2),
  DATA_CRIACAO          DATE,
  DATA_TARA             DATE,
  TARA                  NUMBER(12,3),
  DATA_PESO_BRUTO       DATE,
  PESO_BRUTO            NUMBER(12,3),
  PESO_LIQUIDO          NUMBER(12,3),
  CANCELADO             NUMBER(1) DEFAULT 0,
  OBSERVACAO            VARCHAR2(400)
);

-- Role rows of ranchers and livestock advisers.
CREATE TABLE TALVO_PEC.PECUARISTA (
  ID_PECUARISTA  NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE    NUMBER(10) NOT NULL,
  CPF_CNPJ       VARCHAR2(20),
  NOME           VARCHAR2(100)
);
CREATE TABLE TALVO_PEC.ASSESSOR_PECUARIO (
  ID_ASSESSOR_PECUARIO  NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE           NUMBER(10) NOT NULL,
  ID_TIPO_COMISSAO      NUMBER(10)
);

-- Rural properties of ranchers and clients: the delivery place of an invoice
-- that names one (COMPLEMENTO is the itinerary printed on the delivery order).
CREATE TABLE TALVO_PEC.PROPRIEDADE_RURAL (
  ID_PROPRIEDADE_RURAL  NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE           NUMBER(10),
  DESCRICAO             VARCHAR2(100),
  ENDERECO              VARCHAR2(100),
  COMPLEMENTO           VARCHAR2(200),
  CEP                   VARCHAR2(10),
  CIDADE                VARCHAR2(60),
  UF                    VARCHAR2(2),
  BAIRRO                VARCHAR2(60),
  FONE                  VARCHAR2(20),
  -- the producer's state registration the purchase invoices name
  INSCRICAO_PRODUTOR    VARCHAR2(20)
);

-- Settlements of cattle purchase orders; ENCERRADO 1 once closed. A
-- settlement that sent cattle back has its return exit note and the entry
-- note that takes the return in.
CREATE TABLE TALVO_PEC.ACERTO (
  ID_ACERTO              NUMBER(10) PRIMARY KEY,
  ID_ORDEM_COMPRA_GADO   NUMBER(10) NOT NULL,
  CODIGO_EMPRESA         NUMBER(5),
  ENCERRADO              NUMBER(1) DEFAULT 0,
  SEQUENCIAL_NOTA_SAIDA_DEVOLUCAO    NUMBER(10),
  SEQUENCIAL_NOTA_ENTRADA_DEVOLUCAO  NUMBER(10)
);

-- The entry notes of a settlement: TIPO "F" the producer's note, "P" our own.
CREATE TABLE TALVO_PEC.ACERTO_NOTA_FISCAL (
  ID_ACERTO_NOTA_FISCAL    NUMBER(10) PRIMARY KEY,
  ID_ACERTO                NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10),
  TIPO                     VARCHAR2(1)
);

-- The notes a settlement cancelled: the exit note and the entry note of each.
CREATE TABLE TALVO_PEC.ACERTO_NOTA_CANCELADA (
  ID_ACERTO_NOTA_CANCELADA  NUMBER(10) PRIMARY KEY,
  ID_ACERTO                 NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA     NUMBER(10),
  SEQUENCIAL_NOTA_ENTRADA   NUMBER(10)
);

-- The company's cattle-purchase parameters: INFORMAR_GUIA_RECOLHIMENTO 1 asks
-- for the ICMS collection guides of each purchase order.
CREATE TABLE TALVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO (
  CODIGO_EMPRESA              NUMBER(5) PRIMARY KEY,
  INFORMAR_GUIA_RECOLHIMENTO  NUMBER(1) DEFAULT 0
);
-- ICMS collection guides of a cattle purchase order.
CREATE TABLE TALVO_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (
  ID_ORDEM_COMPRA_GUIA_REC_ICMS  NUMBER(10) PRIMARY KEY,
  ID_ORDEM_COMPRA_GADO           NUMBER(10) NOT NULL,
  NUMERO_GUIA                    VARCHAR2(30)
);

-- Freight bills (CTRC) issued for outgoing invoices.
CREATE TABLE TALVO_PEC.FRETE_CTRC (
  ID_FRETE_CTRC          NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_SAIDA  NUMBER(10),
  NUMERO_CTRC            NUMBER(10)
);

-- Slaughter lots and the lots a cattle settlement took.
CREATE TABLE TALVO_PEC.LOTE_ABATE (
  ID_LOTE_ABATE   NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA  NUMBER(5),
  DATA_ABATE      DATE
);
CREATE TABLE TALVO_PEC.ACERTO_LOTE (
  ID_ACERTO_LOTE  NUMBER(10) PRIMARY KEY,
  ID_ACERTO       NUMBER(10) NOT NULL,
  ID_LOTE_ABATE   NUMBER(10) NOT NULL
);

-- Destination markets of slaughter products (an order item of a carcass product names one).
CREATE TABLE TALVO_PEC.DESTINO_ABATE (
  ID_DESTINO_ABATE  NUMBER(10) PRIMARY KEY,
  DESCRICAO         VARCHAR2(100),
  SIGLA             VARCHAR2(10),
  ATIVO             NUMBER(1) DEFAULT 1
);
