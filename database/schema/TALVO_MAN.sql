-- Schema TALVO_MAN: industrial maintenance.

-- The industrial maintenance's service orders; a purchase item's cost line may name one.
CREATE TABLE TALVO_MAN.ORDEM_SERVICO (
  SEQUENCIAL_ORDEM_SERVICO     NUMBER(10) PRIMARY KEY,
  DESCRICAO_ORDEM_SERVICO      VARCHAR2(255),
  DATA_ABERTURA                DATE,
  DATA_ENCERRAMENTO            DATE,
  SEQUENCIAL_OBJETO_INDUSTRIA  NUMBER(10)
);

-- An industrial object (a machine) of the fixed-asset register.
CREATE TABLE TALVO_MAN.OBJETO_INDUSTRIA (
  SEQUENCIAL_OBJETO_INDUSTRIA  NUMBER(10) PRIMARY KEY,
  DESCRICAO                    VARCHAR2(100),
  ID_BEM                       NUMBER(10)
);
