-- Schema TALVO_GER: management registries shared by finance and accounting.

-- Revenue and expense accounts ("empenhos") and their groups; a group of
-- TIPO "R" (revenue) or "I" (non-operating) takes titles to receive.
CREATE TABLE TALVO_GER.GRUPO_EMPENHO (
  CODIGO_GRUPO_EMPENHO  NUMBER(10) PRIMARY KEY,
  DESCRICAO             VARCHAR2(100),
  TIPO                  VARCHAR2(1)
);
CREATE TABLE TALVO_GER.EMPENHO (
  CODIGO_EMPENHO           NUMBER(10) PRIMARY KEY,
  DESCRICAO                VARCHAR2(100),
  CODIGO_GRUPO_EMPENHO     NUMBER(10),
  ATIVO                    NUMBER(1) DEFAULT 1,
  TIPO_EMPENHO_FINANCEIRO  NUMBER(1) DEFAULT 1
);

-- Cost objects.
-- Workflow groups by the table they follow (ID_TABELA_BASE 1: purchase invoices); ATIVO 1 in use.
CREATE TABLE TALVO_GER.GRUPO_WORKFLOW (
  ID_GRUPO_WORKFLOW  NUMBER(10) PRIMARY KEY,
  ID_TABELA_BASE     NUMBER(10),
  DESCRICAO          VARCHAR2(100),
  ATIVO              NUMBER(1) DEFAULT 0
);
CREATE TABLE TALVO_GER.OBJETO_CUSTO (
  CODIGO_OBJETO_CUSTO  NUMBER(10) PRIMARY KEY,
  DESCRICAO            VARCHAR2(100),
  ATIVO                NUMBER(1) DEFAULT 1
);

-- Invoice settlements waiting in the approval workflow (SITUACAO "P").
CREATE TABLE TALVO_GER.RECEBIMENTO_FATURA_WF (
  ID_RECEBIMENTO_FATURA_WF    NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_RECEBER   NUMBER(10) NOT NULL,
  CODIGO_TIPO_BAIXA           NUMBER(5),
  DATA                        DATE,
  USUARIO                     VARCHAR2(30),
  DATA_CRIACAO                DATE,
  CODIGO_BANCO                NUMBER(5),
  VALOR                       NUMBER(15,2),
  ACRESCIMOS                  NUMBER(15,2),
  DESCONTOS                   NUMBER(15,2),
  VALOR_LIQUIDO               NUMBER(15,2),
  VALOR_COTACAO               NUMBER(15,6),
  NUMERO_COMPROVANTE_RETENCAO VARCHAR2(30),
  DATA_PAGAMENTO              DATE,
  NUMERO_FATURA               VARCHAR2(30),
  OBSERVACAO                  VARCHAR2(2000),
  SITUACAO                    VARCHAR2(1)
);

-- Settlements of titles to pay by invoice waiting in the approval workflow
-- (SITUACAO "P" pending), as TALVO_FIN.PAGAMENTO_FATURA holds them once approved.
CREATE TABLE TALVO_GER.PAGAMENTO_FATURA_WF (
  ID_PAGAMENTO_FATURA_WF   NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR  NUMBER(10) NOT NULL,
  CODIGO_TIPO_BAIXA        NUMBER(5),
  DATA                     DATE,
  USUARIO                  VARCHAR2(30),
  DATA_CRIACAO             DATE,
  VALOR                    NUMBER(15,2),
  ACRESCIMOS               NUMBER(15,2) DEFAULT 0,
  DESCONTOS                NUMBER(15,2) DEFAULT 0,
  VALOR_LIQUIDO            NUMBER(15,2),
  VALOR_COTACAO            NUMBER(15,6),
  OBSERVACAO               VARCHAR2(400),
  SITUACAO                 VARCHAR2(1)
);

-- Approval levels (of price-table types among others).
CREATE TABLE TALVO_GER.TIPO_ALCADA (
  ID_TIPO_ALCADA  NUMBER(10) PRIMARY KEY,
  DESCRICAO       VARCHAR2(100)
);
