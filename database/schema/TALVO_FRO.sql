-- Schema TALVO_FRO: the fleet (vehicle owners).

CREATE TABLE TALVO_FRO.PROPRIETARIO (
  ID_PROPRIETARIO  NUMBER(10) PRIMARY KEY,
  CNPJ_CPF         VARCHAR2(20),
  NOME             VARCHAR2(100),
  -- the carrier's id at the Ravex service
  ID_INTEGRACAO_RAVEX VARCHAR2(30)
);

-- Vehicle brands.
CREATE TABLE TALVO_FRO.MARCA (
  CODIGO_MARCA  NUMBER(10) PRIMARY KEY,
  DESCRICAO     VARCHAR2(60)
);

-- Vehicles (equipment). ATIVO_INATIVO "A" active; CONDICAO_EQUIPAMENTO "P" own, else third party.
-- CODIGO_MARCA is the registered brand (TALVO_FRO.MARCA) the freight bill reads; MARCA the brand
-- as text the freight letter prints.
CREATE TABLE TALVO_FRO.EQUIPAMENTO (
  CODIGO_EQUIPAMENTO    NUMBER(10) PRIMARY KEY,
  DESCRICAO             VARCHAR2(100),
  MARCA                 VARCHAR2(60),
  CODIGO_MARCA          NUMBER(10),
  MODELO                VARCHAR2(60),
  NUMERO_PLACA          VARCHAR2(10),
  PLACA_CARRETA         VARCHAR2(10),
  UF_PLACA              VARCHAR2(2),
  CIDADE_PLACA          VARCHAR2(60),
  -- the fuel the vehicle takes (a material), as its fuelling orders print it
  CODIGO_MATERIAL_COMBUSTIVEL  NUMBER(10),
  RENAVAM               VARCHAR2(20),
  ID_PROPRIETARIO       NUMBER(10),
  CODIGO_TIPO           NUMBER(10),
  -- the fiscal codes of the wheel set and the body ('01' …) and the owner's RNTRC
  TIPO_RODADO VARCHAR2(2),
  TIPO_CARROCERIA VARCHAR2(2),
  RNTRC VARCHAR2(8),
  CAPACIDADE_CARGA      NUMBER(15,2),
  CONDICAO_EQUIPAMENTO  VARCHAR2(1),
  ATIVO_INATIVO         VARCHAR2(1) DEFAULT 'A',
  -- the vehicle's code at the Trafegus service
  ID_INTEGRACAO_TRAFEGUS VARCHAR2(30),
  -- the tare (kg), the asset number and the vehicle's id at the Ravex service
  TARA_KG NUMBER(15,3),
  NUMERO_PATRIMONIO VARCHAR2(20),
  ID_INTEGRACAO_RAVEX VARCHAR2(30),
  -- the vehicle in the fixed-asset register (TALVO_FIS.BEM)
  ID_BEM                NUMBER(10)
);
-- The equipment as the integrations read it.
CREATE VIEW TALVO_FRO.V_EQUIPAMENTO AS SELECT * FROM TALVO_FRO.EQUIPAMENTO;

-- Fleet types and their scale limits.
CREATE TABLE TALVO_FRO.TIPO_FROTA (
  CODIGO_TIPO                 NUMBER(10) PRIMARY KEY,
  DESCRICAO                   VARCHAR2(60),
  CAPACIDADE_KG               NUMBER(15,2),
  PESO_MAXIMO_FROTA_BALANCAO  NUMBER(15,3),
  PESO_MINIMO_FROTA_BALANCAO  NUMBER(15,3),
  -- the capacity in cubic metres and the vehicle type's id at the Ravex service
  CAPACIDADE_M3               NUMBER(15,3),
  ID_INTEGRACAO_RAVEX         VARCHAR2(30)
);

-- The fleet's service orders, on an equipment; a purchase item's cost line may name one.
CREATE TABLE TALVO_FRO.ORDEM_SERVICO (
  NUMERO_ORDEM_SERVICO  NUMBER(10) PRIMARY KEY,
  CODIGO_EQUIPAMENTO    NUMBER(10),
  DATA_ABERTURA         DATE,
  DATA_ENCERRAMENTO     DATE
);

-- A company's fleet settings: the material family and group of its fuels.
CREATE TABLE TALVO_FRO.PARAMETRO_EMPRESA (
  CODIGO_EMPRESA               NUMBER(5) PRIMARY KEY,
  CODIGO_FAMILIA_COMBUSTIVEL   NUMBER(5),
  CODIGO_GRUPO_COMBUSTIVEL     NUMBER(5)
);
