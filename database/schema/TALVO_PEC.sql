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
  UF                    VARCHAR2(2)
);
