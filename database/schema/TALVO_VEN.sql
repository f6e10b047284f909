-- Schema TALVO_VEN: entities (clients) of sales and billing.

CREATE TABLE TALVO_VEN.ENTIDADE (
  ID_ENTIDADE     NUMBER(10) PRIMARY KEY,
  NOME            VARCHAR2(100) NOT NULL,
  CNPJ_CPF        VARCHAR2(14),
  INSCRICAO_ESTADUAL VARCHAR2(20),
  CIDADE          VARCHAR2(60),
  UF              VARCHAR2(2),
  ATIVA           NUMBER(1) DEFAULT 1,
  CODIGO_ENTIDADE NUMBER(10),
  E_MAIL          VARCHAR2(200)
);
CREATE SEQUENCE TALVO_VEN.SQ_ENTIDADE START WITH 1;

-- Export layouts (labels, expedition files).
CREATE TABLE TALVO_VEN.LAYOUT_EXP (
  ID_LAYOUT_EXP  NUMBER(10) PRIMARY KEY,
  DESCRICAO      VARCHAR2(100),
  ATIVO          NUMBER(1)
);

-- Company parameters of sales and billing (one row per company).
CREATE TABLE TALVO_VEN.PARAMETROS (
  CODIGO_EMPRESA                 NUMBER(5) PRIMARY KEY,
  PERMITE_PESAGEM_MULT_ROMANEIO  NUMBER(1) DEFAULT 0,
  DESABILITAR_PESAGEM_BALANCAO   NUMBER(1) DEFAULT 0
);

-- Load lists; a load list may name the master of its group.
CREATE TABLE TALVO_VEN.ROMANEIO (
  SEQUENCIAL_ROMANEIO         NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ROMANEIO_MESTRE  NUMBER(10),
  CODIGO_EMPRESA              NUMBER(5),
  ID_PESAGEM                  NUMBER(10)
);


-- An entity's e-mail addresses by purpose (TIPO_MAIL: FI financial, FA billing,
-- CO commercial, EX export, PE personal, CP purchasing, others file transfer).
CREATE TABLE TALVO_VEN.ENTIDADE_EMAIL (
  ID_ENTIDADE_EMAIL  NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE        NUMBER(10) NOT NULL,
  TIPO_MAIL          VARCHAR2(2),
  EMAIL              VARCHAR2(200)
);
CREATE SEQUENCE TALVO_VEN.SQ_ENTIDADE_EMAIL START WITH 1;

-- Order categories; an inactive category takes no new orders.
CREATE TABLE TALVO_VEN.CATEGORIA_PEDIDO (
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10) PRIMARY KEY,
  DESCRICAO                    VARCHAR2(60) NOT NULL,
  ATIVA                        NUMBER(1) DEFAULT 1
);
