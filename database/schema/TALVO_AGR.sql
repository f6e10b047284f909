-- Agribusiness: crops given as credit guarantee (average yield per hectare
-- in the crop's unit, kilograms per unit) and the price of a crop's unit by
-- date, which TALVO_AGR.PKG_CPR.CONVERTE_VALOR_UNIDADE turns values with.
CREATE TABLE TALVO_AGR.CULTURA (
  ID_CULTURA              NUMBER(10) PRIMARY KEY,
  CODIGO_CULTURA          NUMBER(10),
  DESCRICAO               VARCHAR2(100),
  CODIGO_UNIDADE_MEDIDA   VARCHAR2(6),
  MEDIA_PRODUTIVIDADE_HA  NUMBER(15,3) DEFAULT 0,
  FATOR_CONVERSAO_KG      NUMBER(15,6) DEFAULT 1
);
CREATE TABLE TALVO_AGR.COTACAO_CULTURA (
  ID_CULTURA     NUMBER(10) NOT NULL,
  DATA           DATE NOT NULL,
  VALOR_UNIDADE  NUMBER(15,4),
  PRIMARY KEY (ID_CULTURA, DATA)
);
