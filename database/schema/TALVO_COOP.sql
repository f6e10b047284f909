-- Schema TALVO_COOP: cooperative members.

CREATE TABLE TALVO_COOP.COOPERADO (
  ID_COOPERADO  NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE   NUMBER(10) NOT NULL,
  MATRICULA     VARCHAR2(20)
);

-- Rural properties of members: an invoice that names one (NOTA_SAIDA.
-- ID_PROPRIEDADE_RURAL) is addressed to the property rather than the client.
CREATE TABLE TALVO_COOP.PROPRIEDADE_RURAL (
  ID_PROPRIEDADE_RURAL  NUMBER(10) PRIMARY KEY,
  ID_COOPERADO          NUMBER(10),
  NOME                  VARCHAR2(100),
  ENDERECO              VARCHAR2(100),
  BAIRRO                VARCHAR2(60),
  CIDADE                VARCHAR2(60),
  CEP                   VARCHAR2(10),
  UF                    VARCHAR2(2),
  FONE                  VARCHAR2(20),
  CNPJ                  VARCHAR2(20),
  INSCRICAO_ESTADUAL    VARCHAR2(20),
  -- the producer's registration printed where the property stands for the client
  INSCRICAO_PRODUTOR    VARCHAR2(20)
);
