-- Schema TALVO_FIN: receivables, banks and bank slips.

-- Which collection species may print bank slips on which current account.
CREATE TABLE TALVO_FIN.HOMOLOGACAO_BOLETO (
  ID_ESPECIE_COBRANCA        NUMBER(5) NOT NULL,
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10) NOT NULL,
  VERSAO_PATCH               VARCHAR2(30),
  HOMOLOGADO                 NUMBER(1) DEFAULT 0,
  CHAVE_BOLETO               VARCHAR2(200)
);
