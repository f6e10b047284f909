-- Schema TALVO_RH: staff, with the per-user release rights (1 = allowed).

CREATE TABLE TALVO_RH.FUNCIONARIO (
  ID_FUNCIONARIO                NUMBER(10) PRIMARY KEY,
  NOME                          VARCHAR2(100),
  USERNAME                      VARCHAR2(30),
  PERMITE_CLIENTE_DEV_ROMANEIO  NUMBER(1) DEFAULT 0,
  ID_ENTIDADE                   NUMBER(10), -- the employee's registry entity
  CTE_PERMITIR_FATURAR          NUMBER(1)   -- issuing CT-e; empty counts as allowed
);

