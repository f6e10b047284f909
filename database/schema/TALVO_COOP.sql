-- Schema TALVO_COOP: cooperative members.

-- FORMA_PAGAMENTO: B bank deposit, C cheque, D cash, N NPR (B and N carry the bank data);
-- TIPO_PESSOA: A agricultural company, C cooperative, F natural person, J company.
CREATE TABLE TALVO_COOP.COOPERADO (
  ID_COOPERADO               NUMBER(10) PRIMARY KEY,
  CODIGO_COOPERADO           NUMBER(10),
  ID_ENTIDADE                NUMBER(10) NOT NULL,
  DATA_ADMISSAO              DATE,
  DATA_DESLIGAMENTO          DATE,
  CODIGO_ANTIGO              VARCHAR2(20),
  FORNECEDOR_NAO_COOPERADO   NUMBER(1) DEFAULT 0,
  FORMA_PAGAMENTO            VARCHAR2(1),
  CODIGO_BANCO               NUMBER(5),
  CODIGO_AGENCIA             VARCHAR2(10),
  AGENCIA                    VARCHAR2(60),
  CONTA_CORRENTE             VARCHAR2(20),
  CODIGO_CONTA_CONTABIL      NUMBER(10),
  FAVORECIDO                 VARCHAR2(100),
  NUMERO_MATRICULA           VARCHAR2(20),
  NUMERO_LIVRO               VARCHAR2(20),
  NUMERO_FOLHA               VARCHAR2(20),
  VALOR_COTA_CAPITAL_SOCIAL  NUMBER(15,2),
  OBSERVACAO                 VARCHAR2(2000),
  TIPO_PESSOA                VARCHAR2(1),
  SEQUENCIAL_TRANSPORTADORA  NUMBER(10),
  TIPO_CARRETO               VARCHAR2(1)
);
CREATE SEQUENCE TALVO_COOP.SQ_COOPERADO START WITH 1000;

-- Rural properties of members: an invoice that names one (NOTA_SAIDA.
-- ID_PROPRIEDADE_RURAL) is addressed to the property rather than the client.
CREATE TABLE TALVO_COOP.PROPRIEDADE_RURAL (
  ID_PROPRIEDADE_RURAL  NUMBER(10) PRIMARY KEY,
  ID_COOPERADO          NUMBER(10),
  -- the registry entity that owns the property
  ID_ENTIDADE           NUMBER(10),
  NOME                  VARCHAR2(100),
  ENDERECO              VARCHAR2(100),
  BAIRRO                VARCHAR2(60),
  CIDADE                VARCHAR2(60),
  CEP                   VARCHAR2(10),
  UF                    VARCHAR2(2),
  TELEFONE              VARCHAR2(20),
  CNPJ                  VARCHAR2(20),
  INSCRICAO_ESTADUAL    VARCHAR2(20),
  -- the producer's registration printed where the property stands for the client
  INSCRICAO_PRODUTOR    VARCHAR2(20)
);
