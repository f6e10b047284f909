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
