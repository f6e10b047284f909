-- Schema TALVO_PCP: production planning.

-- Slaughter transfer orders; TRANSF_ROMANEIO is the load list the order closed.
CREATE TABLE TALVO_PCP.ORDEM_TRANSFERENCIA (
  ID_ORDEM_TRANSFERENCIA  NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA          NUMBER(5),
  DATA                    DATE,
  TRANSF_ROMANEIO         NUMBER(10)
);
