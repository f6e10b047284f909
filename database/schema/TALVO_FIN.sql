-- Schema TALVO_FIN: receivables, payables, banks and bank slips.

-- Which collection species may print bank slips on which current account.
CREATE TABLE TALVO_FIN.HOMOLOGACAO_BOLETO (
  ID_ESPECIE_COBRANCA        NUMBER(5) NOT NULL,
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10) NOT NULL,
  VERSAO_PATCH               VARCHAR2(30),
  HOMOLOGADO                 NUMBER(1) DEFAULT 0,
  CHAVE_BOLETO               VARCHAR2(200)
);

-- Banks, with the default current account of each.
-- TIPO_NUMERACAO_BOLETO "B" (or empty): the nosso-número counter is the
-- bank's NUMERO_BOLETO and its payee code the bank's; "C": the account's.
-- NUMERO_DOCUMENTO_BOLETO: "P" order number, "N" invoice number, else the
-- title number goes on the slip.
CREATE TABLE TALVO_FIN.BANCO (
  CODIGO_BANCO               NUMBER(5) PRIMARY KEY,
  NOME                       VARCHAR2(60) NOT NULL,
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10),
  OBSERVACAO_BOLETO          VARCHAR2(2000),
  LOCAL_PAGAMENTO            VARCHAR2(200),
  NUMERO_DOCUMENTO_BOLETO    VARCHAR2(1),
  TIPO_NUMERACAO_BOLETO      VARCHAR2(1),
  NUMERO_BOLETO              NUMBER(15),
  CODIGO_EMPRESA_BANCO       VARCHAR2(20),
  DIGITO_EMPRESA_BANCO       VARCHAR2(2),
  BANCO_CORRESPONDENTE       NUMBER(5),
  HTML_BOLETO_COBREBEMX      CLOB,
  -- the print export of the bank's pre-printed dot-matrix slips
  PROCEDURE_IMPRIME_BOLETO   VARCHAR2(100),
  -- set (not null) when titles to pay may be paid through the bank's
  -- electronic payment file, and that file's layout ("CNAB 240" for
  -- Bradesco's newer one)
  REMESSA_PAGAMENTO_ELETRONICO NUMBER(1),
  LEIAUTE_PAGFOR             VARCHAR2(20),
  HOME_PAGE                  VARCHAR2(100),
  -- the electronic payments' return processing, the bank's ISPB and the file's settings
  RETORNO_PAGAMENTO_ELETRONICO NUMBER(1),
  CODIGO_ISPB                VARCHAR2(8),
  VERSAO_LEIAUTE_ARQUIVO_PAGFOR VARCHAR2(3),
  DENSIDADE_GRAVACAO_PAGFOR  VARCHAR2(5),
  NUMERO_INICIAL_REMESSA_PAGFOR NUMBER(5),
  TAXA                       NUMBER(15,4),
  ENDERECO                   VARCHAR2(100),
  CIDADE                     VARCHAR2(60),
  CEP                        VARCHAR2(10),
  SEQUENCIAL_CONTA_GARANTIDA NUMBER(10),
  INCIDE_FLUXO               NUMBER(1),
  SEQUENCIAL_CONTA_COBRANCA  NUMBER(10),
  -- where a cheque's items are printed (line and column of each; the second and third
  -- cheques of a sheet take their own columns), the sheet and the due-date text
  QUANTIDADE_LINHAS          NUMBER(5),
  LARGURA                    NUMBER(5),
  IMPRESSAO_OITAVOS          NUMBER(1),
  LINHA_VALOR                  NUMBER(5),
  COLUNA_VALOR                 NUMBER(5),
  LINHA_EXTENSO1               NUMBER(5),
  COLUNA_EXTENSO1              NUMBER(5),
  LINHA_EXTENSO2               NUMBER(5),
  COLUNA_EXTENSO2              NUMBER(5),
  LINHA_NOMINAL                NUMBER(5),
  COLUNA_NOMINAL               NUMBER(5),
  LINHA_DATA                   NUMBER(5),
  COLUNA_DATA                  NUMBER(5),
  LINHA_ANO                    NUMBER(5),
  COLUNA_ANO                   NUMBER(5),
  COLUNA_VALOR_CHEQUE2         NUMBER(5),
  COLUNA_EXTENSO1_CHEQUE2      NUMBER(5),
  COLUNA_EXTENSO2_CHEQUE2      NUMBER(5),
  COLUNA_NOMINAL_CHEQUE2       NUMBER(5),
  COLUNA_DATA_CHEQUE2          NUMBER(5),
  COLUNA_ANO_CHEQUE2           NUMBER(5),
  COLUNA_VALOR_CHEQUE3         NUMBER(5),
  COLUNA_EXTENSO1_CHEQUE3      NUMBER(5),
  COLUNA_EXTENSO2_CHEQUE3      NUMBER(5),
  COLUNA_NOMINAL_CHEQUE3       NUMBER(5),
  COLUNA_DATA_CHEQUE3          NUMBER(5),
  COLUNA_ANO_CHEQUE3           NUMBER(5),
  QUANTIDADE_CHEQUES         NUMBER(5),
  DIGITO_IMPRESSORA_CHEQUE   VARCHAR2(10),
  LINHA_VENCIMENTO           NUMBER(5),
  COLUNA_VENCIMENTO          NUMBER(5),
  DESCRICAO_VENCIMENTO       VARCHAR2(30),
  ANO_QUANTIDADE_CASAS       NUMBER(1)
);

-- The texts of a bank's statements and the bank histories their credits and debits take.
-- FORMA_BUSCA_HIST_BANCARIO 0: the text exactly, 1: a text starting with it.
CREATE TABLE TALVO_FIN.HISTORICO_CONCILIACAO_EXTRATO (
  ID_HISTOR_CONCILIACAO_EXTRATO NUMBER(10) PRIMARY KEY,
  CODIGO_BANCO                  NUMBER(5) NOT NULL,
  HISTORICO_CORRESPONDENTE      VARCHAR2(100) NOT NULL,
  CODIGO_HISTORICO_BANCARIO     NUMBER(5),
  CODIGO_HISTORICO_BANCARIO_DEB NUMBER(5),
  ATUALIZA_EXTRATO              NUMBER(1) DEFAULT 1,
  FORMA_BUSCA_HIST_BANCARIO     NUMBER(1) DEFAULT 0
);
CREATE SEQUENCE TALVO_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO START WITH 1;
-- The financial products a bank offers.
CREATE TABLE TALVO_FIN.BANCO_PRODUTO_FINANCEIRO (
  ID_BANCO_PRODUTO_FINANCEIRO NUMBER(10) PRIMARY KEY,
  ID_PRODUTO_FINANCEIRO       NUMBER(10) NOT NULL,
  CODIGO_BANCO                NUMBER(5) NOT NULL
);
CREATE SEQUENCE TALVO_FIN.SQ_BANCO_PRODUTO_FINANCEIRO START WITH 1;

CREATE TABLE TALVO_FIN.AGENCIA (
  SEQUENCIAL_AGENCIA  NUMBER(10) PRIMARY KEY,
  CODIGO_BANCO        NUMBER(5) NOT NULL,
  CODIGO_AGENCIA      VARCHAR2(10) NOT NULL,
  DIGITO_AGENCIA      VARCHAR2(2),
  NOME                VARCHAR2(60),
  -- the agency's own CNPJ and state (a slip paid there names them as the payment's place)
  CNPJ                VARCHAR2(20),
  UF                  VARCHAR2(2)
);

CREATE TABLE TALVO_FIN.CONTA_CORRENTE (
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10) PRIMARY KEY,
  CODIGO_BANCO               NUMBER(5) NOT NULL,
  CODIGO_EMPRESA             NUMBER(5),
  NUMERO_CONTA               VARCHAR2(20) NOT NULL,
  DIGITO                     VARCHAR2(2),
  NOME                       VARCHAR2(60),
  SEQUENCIAL_AGENCIA         NUMBER(10),
  ID_TIPO_CONTA              VARCHAR2(5),
  POSTO_AGENCIA              VARCHAR2(5),
  -- bank slips: TIPO_REMESSA "PM"/"PA" registers them with the registration
  -- service; the nosso-número counter, its range and the range-end warning
  ACEITE_COBRANCA            VARCHAR2(1),
  TIPO_REMESSA               VARCHAR2(2),
  -- the account's id at the registration service: the native manager registers its slips there
  ID_CONTA_PLUGBOLETO        VARCHAR2(60),
  TIPO_IMPRESSAO_PLUGBOLETO  NUMBER(2),
  OBSERVACAO_BOLETO          VARCHAR2(2000),
  UTILIZA_OBSERVACAO_BOLETO  NUMBER(1) DEFAULT 0,
  GERAR_OBS_PADRAO_VARIAVEIS NUMBER(1) DEFAULT 0,
  NUMERO_BOLETO              NUMBER(15),
  NOSSO_NUMERO_INI           NUMBER(15),
  NOSSO_NUMERO_FIM           NUMBER(15),
  QUANTIDADE_RESTA_MSG       NUMBER(10),
  FLAG_MENSAGEM              NUMBER(1) DEFAULT 0,
  UTILIZA_COBREBEMX          NUMBER(1) DEFAULT 0,
  SEQ_CONTA_CORRESPONDENTE   NUMBER(10),
  CODIGO_CEDENTE             VARCHAR2(20),
  DIGITO_CEDENTE             VARCHAR2(2),
  CODIGO_EMPRESA_BANCO       VARCHAR2(20),
  IDENTIFICACAO_EMPRESA_COBRANCA VARCHAR2(20),
  USO_BANCO_COBRANCA         VARCHAR2(20),
  IMPRIME_DIGITO_VERIFICADOR NUMBER(1) DEFAULT 0,
  NOSSO_NUMERO_REGRA_PADRAO  NUMBER(1) DEFAULT 0,
  LINHA_DIGITAVEL_RECIB_PAGADOR NUMBER(1) DEFAULT 0,
  NOME_BENEFICIARIO          VARCHAR2(100),
  -- the payee's name on the account's slips; none: the company's legal name
  NOME_CEDENTE               VARCHAR2(100),
  PREFIXO_BOLETO             VARCHAR2(10),
  CIP                        VARCHAR2(3),
  BOLETO_RESPONSABILIDADE    VARCHAR2(1),
  CODIGO_CONVENIO_PAGAMENTO  VARCHAR2(20),
  CODIGO_OPERACAO            VARCHAR2(20),
  -- payee address printed on the slip when IMPRIME_ENDERECO_CEDENTE is 1
  IMPRIME_ENDERECO_CEDENTE   NUMBER(1) DEFAULT 0,
  ENDERECO                   VARCHAR2(100),
  NUMERO                     VARCHAR2(20),
  BAIRRO                     VARCHAR2(60),
  CIDADE                     VARCHAR2(60),
  UF                         VARCHAR2(2),
  CEP                        VARCHAR2(10),
  -- guarantor (sacador/avalista) printed when IMPRIME_SACADOR_AVALISTA is 1
  IMPRIME_SACADOR_AVALISTA   NUMBER(1) DEFAULT 0,
  SACADOR_AVALISTA           VARCHAR2(100),
  CPF_CNPJ_AVALISTA          VARCHAR2(20),
  -- "S" an account in use
  ATIVA                      VARCHAR2(1) DEFAULT 'S'
);

-- Operation and payee codes of an account at banks that give them apart.
CREATE TABLE TALVO_FIN.PARAMETROS_COBRANCA (
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10) PRIMARY KEY,
  CODIGO_OPERACAO            VARCHAR2(20),
  CODIGO_CEDENTE             VARCHAR2(20),
  DIGITO_CEDENTE             VARCHAR2(2)
);

-- Collection species (TIPO "CO" collection prints slips) and their wallets.
CREATE TABLE TALVO_FIN.ESPECIE_COBRANCA (
  ID_ESPECIE_COBRANCA           NUMBER(5) PRIMARY KEY,
  TIPO                          VARCHAR2(2),
  CODIGO_BANCO                  NUMBER(5),
  DESCRICAO                     VARCHAR2(60),
  MULTA                         NUMBER(7,4),
  PERCENTUAL_MORA_DIARIA        NUMBER(9,6),
  IMPRESSAO_VENCIMENTO_FAT      VARCHAR2(1),
  VALOR_MINIMO                  NUMBER(15,2),
  TAXA_ADICIONAL                NUMBER(15,2),
  NAO_EMITE_BOLETO_FATURAMENTO  NUMBER(1) DEFAULT 0,
  CODIGO_CARTEIRA               VARCHAR2(5),
  PERMITE_PADRAO                NUMBER(1) DEFAULT 1,
  TIPO_IDENTIFICADOR_BOLETO     NUMBER(2),
  COBRANCA_REGISTRADA           NUMBER(1),
  DATA_BAIXA                    DATE,
  -- 1: the bank collects the slip electronically (the return instructions
  -- differ from those of a deposit)
  COBRANCA_ELETRONICA           NUMBER(1) DEFAULT 0,
  -- the title kind and revenue account a title of this collection kind gets
  SEQUENCIAL_ESPECIE_TITULO     NUMBER(10),
  CODIGO_EMPENHO                NUMBER(10),
  -- order entry: "1" when an instalment may not fall below VALOR_MINIMO_PARCELA
  VALIDA_MINIMO_PARCELAS        VARCHAR2(1),
  VALOR_MINIMO_PARCELA          NUMBER(15,2),
  -- a card species ("CT"): the acquirer that settles its payments; 1 when its
  -- payments go through the payment-link service
  ID_CREDENCIADORA_CARTAO       NUMBER(10),
  TIPO_INTEGRACAO_API           NUMBER(1) DEFAULT 0,
  -- the payment-link API of the outside-API registry (TALVO_MAT.INTEGRACAO_API)
  ID_INTEGRACAO_API             NUMBER(10),
  -- 1: titles of this kind are booked (the bookkeeping invoice layouts list only these)
  CONTABILIZAR                  NUMBER(1) DEFAULT 0
);
-- Card acquirers: the CNPJ the NF-e's card group names.
CREATE TABLE TALVO_FIN.CREDENCIADORA_CARTAO (
  ID_CREDENCIADORA_CARTAO  NUMBER(10) PRIMARY KEY,
  DESCRICAO                VARCHAR2(60),
  CNPJ                     VARCHAR2(14),
  UF                       VARCHAR2(2)
);
CREATE TABLE TALVO_FIN.CARTEIRA (
  CODIGO_BANCO        NUMBER(5) NOT NULL,
  CODIGO_CARTEIRA     VARCHAR2(5) NOT NULL,
  DESCRICAO           VARCHAR2(60),
  CARTEIRA_IMPRESSAO  VARCHAR2(10),
  ESPECIE_BOLETO      VARCHAR2(5),
  DIAS_PROTESTO       NUMBER(3),
  TIPO_COBRANCA       NUMBER(1),
  PRIMARY KEY (CODIGO_BANCO, CODIGO_CARTEIRA)
);

-- Per-company finance parameters. A title number is prefix, separator and
-- instalment (and "/" suffix); FORMATO_SUFIXO_PARCELA is the number format of
-- the instalment ("00" writes 2 as 02).
CREATE TABLE TALVO_FIN.PARAMETROS (
  CODIGO_EMPRESA            NUMBER(5) PRIMARY KEY,
  -- the titles of a purchase invoice: 1 approved when it closes; 1 their creator may approve them
  APROVA_TITULO_FECHAMENTO_NOTA NUMBER(1) DEFAULT 0,
  PERMITE_APROVACAO_CRIADOR NUMBER(1) DEFAULT 0,
  -- 1: a purchase invoice may offset the party's titles to receive
  UTILIZA_COMPENSACAO_FINANCEIRA NUMBER(1) DEFAULT 0,
  SEPARADOR_SUFIXO_PARCELA  VARCHAR2(3),
  FORMATO_SUFIXO_PARCELA    VARCHAR2(10),
  DIAS_MINIMO_VENCIMENTO    NUMBER(5),
  -- bank slips: e-mail each slip (template ID_AUTO_TEXTO), delivery receipt,
  -- image folder of the direct-print accounts
  ENVIAR_EMAIL_BOLETO          NUMBER(1) DEFAULT 0,
  ID_AUTO_TEXTO                NUMBER(10),
  IMPRIME_COMPROVANTE_ENTREGA  NUMBER(1) DEFAULT 0,
  CAMINHO_IMAGENS_COBREBEMX    VARCHAR2(255),
  -- 1: the invoiced notes' slips print on laser printers, else on the bank's dot-matrix form
  IMPRIME_BOLETO_LASER         NUMBER(1),
  -- titles to receive: the default collection species (0: "Movimento" and the
  -- locked profile keeps interest and species), approval of manual titles,
  -- cost object required
  CODIGO_ESPECIE_COBRANCA      NUMBER(5),
  JUROS_MORA                   NUMBER(9,6),
  OBRIG_APROV_RECEBER_MANUAIS  NUMBER(1) DEFAULT 0,
  OBRIGATORIO_OBJETO_CUSTO     NUMBER(1) DEFAULT 0,
  PERCENTUAL_MORA_DIARIA NUMBER(9,6),
  -- settlement: the accounts (TALVO_FIS.CONTA_CONTABIL) of the two surcharges
  -- and discounts, what each proposes (fine, interest, discount until the
  -- date, rebate: 1 = yes), whether the user may change its account or value,
  -- and the title species of post-dated cheques
  REC_ACRESCIMO1               NUMBER(10),
  REC_ACRESCIMO2               NUMBER(10),
  REC_DESCONTO1                NUMBER(10),
  REC_DESCONTO2                NUMBER(10),
  REC_ACRESCIMO1_MULTA         NUMBER(1) DEFAULT 0,
  REC_ACRESCIMO1_MORA          NUMBER(1) DEFAULT 0,
  REC_ACRESCIMO2_MULTA         NUMBER(1) DEFAULT 0,
  REC_ACRESCIMO2_MORA          NUMBER(1) DEFAULT 0,
  REC_DESCONTO1_DESCONTO_ATE   NUMBER(1) DEFAULT 0,
  REC_DESCONTO1_ABATIMENTO     NUMBER(1) DEFAULT 0,
  REC_DESCONTO2_DESCONTO_ATE   NUMBER(1) DEFAULT 0,
  REC_DESCONTO2_ABATIMENTO     NUMBER(1) DEFAULT 0,
  REC_ACRESCIMO1_PERMITE_CONTA NUMBER(1) DEFAULT 1,
  REC_ACRESCIMO2_PERMITE_CONTA NUMBER(1) DEFAULT 1,
  REC_DESCONTO1_PERMITE_CONTA  NUMBER(1) DEFAULT 1,
  REC_DESCONTO2_PERMITE_CONTA  NUMBER(1) DEFAULT 1,
  REC_ACRESCIMO1_PERMITE_VALOR NUMBER(1) DEFAULT 1,
  REC_ACRESCIMO2_PERMITE_VALOR NUMBER(1) DEFAULT 1,
  REC_DESCONTO1_PERMITE_VALOR  NUMBER(1) DEFAULT 1,
  REC_DESCONTO2_PERMITE_VALOR  NUMBER(1) DEFAULT 1,
  SEQUENCIAL_ESPECIE_CHEQUE    NUMBER(10),
  -- collection instructions: the highest code the bulk screen offers (0 or
  -- empty: any), and the codes a return of goods gives its titles by scope
  -- (partial, integral), by collection (electronic or by deposit), for a
  -- classification and for a return against another sale
  CODIGO_INSTRUCAO_COBRANCA     NUMBER(10),
  CODIGO_INSTRUCAO_PARCIAL      NUMBER(10),
  CODIGO_INSTRUCAO_INTEGRAL     NUMBER(10),
  INSTRUCAO_PARCIAL_DEPOSITO    NUMBER(10),
  INSTRUCAO_INTEGRAL_DEPOSITO   NUMBER(10),
  CLASSIFICACAO_SEM_ENVIO       NUMBER(10),
  -- the instruction of a bonus return
  CODIGO_BONIFICACAO            NUMBER(10),
  CLASSIFICACAO_COM_ENVIO       NUMBER(10),
  DEVOLUCAO_OUTRA_VENDA_C_ENVIO NUMBER(10),
  DEVOLUCAO_OUTRA_VENDA_S_ENVIO NUMBER(10),
  -- titles to pay: approved or visaed titles may still be changed (1), the
  -- collection place of a new title, the most days from issue to due date
  -- once the title has cost rows, the key of the commitment minimums
  -- (PARAMETROS_EMPENHO) and how many approvals a payment needs
  ALTERA_TITULO_PAGAR            NUMBER(1) DEFAULT 0,
  CODIGO_EMPRESA_LOCAL_TIT_PAGAR NUMBER(5),
  DIAS_VENCIMENTO_FUTURO_PAGAR   NUMBER(5),
  ID_PARAMETRO                   NUMBER(10),
  QTDE_APROVACAO_FINANCEIRA      NUMBER(2),
  -- the occurrence (TALVO_FIN.OCORRENCIA_PAGAR) that marks an advance as compensated: its
  -- value less what invoices' due dates used of it
  OCORRENCIA_ADIANTAMENTO        NUMBER(5)
);

-- Titles to receive. The slip goes through the correspondent account when the
-- title has one, else through its own account, else through its bank's default.
CREATE TABLE TALVO_FIN.TITULO_RECEBER (
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA             NUMBER(5) NOT NULL,
  NUMERO_TITULO              VARCHAR2(30) NOT NULL,
  CODIGO_CLIENTE             NUMBER(10),
  SEQUENCIAL_NOTA_SAIDA      NUMBER(10),
  ID_ESPECIE_COBRANCA        NUMBER(5),
  CODIGO_BANCO               NUMBER(5),
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10),
  BANCO_CORRESPONDENTE       NUMBER(5),
  SEQ_CONTA_CORRESPONDENTE   NUMBER(10),
  DATA_EMISSAO               DATE,
  DATA_VENCIMENTO            DATE,
  DATA_VENCIMENTO_ORIGINAL   DATE,
  VALOR                      NUMBER(15,2),
  DATA_BAIXA                 DATE,
  -- collection: discount % until DATA_DESCONTO, daily interest, fine %
  DESCONTO                   NUMBER(7,4),
  DATA_DESCONTO              DATE,
  MORA_DIARIA                NUMBER(15,4),
  MULTA                      NUMBER(7,4),
  CODIGO_INDICE              NUMBER(5),
  VALOR_BAIXADO              NUMBER(15,2) DEFAULT 0,
  VALOR_ICMSST_ANTECIPADO    NUMBER(15,2),
  SITUACAO_APROVACAO         VARCHAR2(1),
  CODIGO_EMPRESA_LOCAL       NUMBER(5),
  CODIGO_REPRESENTANTE       NUMBER(10),
  SUPPLIER_CODIGO_AUTORIZACAO VARCHAR2(60),
  -- the slip: nosso número given by PKG_TITULO_RECEBER.GERANOSSONUMERO and
  -- the digitable line of the newest stored slip
  NUMERO_TITULO_BANCO        VARCHAR2(30),
  LINHA_DIGITAVEL_BOLETO     VARCHAR2(60),
  -- the trade bill: "G" generated, "I" printed
  SITUACAO_DUPLICATA         VARCHAR2(1),
  -- the title record of the receivable screens: species, parties, revenue
  -- account and cost object, origin ("D" typed by hand, "P" forecast, "F"
  -- billing, "T" contract, "A" advance, "M" tuition, "O" conversion),
  -- settlement, exchange and approval. USUARIO_CRIACAO and DATA_CRIACAO are
  -- the database's.
  SEQUENCIAL_ESPECIE_TITULO  NUMBER(10),
  CODIGO_CLIENTE_EMITENTE    NUMBER(10),
  CODIGO_CEDENTE             NUMBER(10),
  CODIGO_EMPENHO             NUMBER(10),
  CODIGO_OBJETO_CUSTO        NUMBER(10),
  ABATIMENTO                 NUMBER(15,2),
  DESPESAS                   NUMBER(15,2),
  COMISSAO                   NUMBER(15,2),
  DATA_COMISSAO              DATE,
  TERMO_RESPONSABILIDADE     NUMBER(1),
  ORIGEM                     VARCHAR2(1),
  MANUAL                     NUMBER(1) DEFAULT 0,
  OBSERVACAO                 VARCHAR2(1024),
  VALOR_RECEBIDO             NUMBER(15,2),
  USUARIO_BAIXA              VARCHAR2(30),
  CODIGO_TIPO_BAIXA          NUMBER(5),
  CODIGO_REPRESENTANTE_BAIXA NUMBER(10),
  JUSTIFICATIVA              VARCHAR2(2000),
  SEQUENCIAL_BORDERO         NUMBER(10),
  SEQUENCIAL_TITULO_ANTERIOR NUMBER(10),
  USUARIO_REABERTURA         VARCHAR2(30),
  DATA_REABERTURA            DATE,
  SEQUENCIAL_COBRANCA        NUMBER(10),
  NUMERO_COBRANCA            NUMBER(10),
  SEQUENCIAL_TRANSPORTADORA  NUMBER(10),
  SEQUENCIAL_ROMANEIO        NUMBER(10),
  ID_CONTRATO                NUMBER(10),
  SEQUENCIAL_AD              NUMBER(10),
  NUMERO_RECNO_DATAFLEX      NUMBER(10),
  DATA_INTEGRACAO            DATE,
  DATA_LUCRO_PERDA           DATE,
  CODIGO_INDICE_LUCRO_PERDA  NUMBER(5),
  VALOR_LUCRO_PERDA          NUMBER(15,2),
  DATA_FECHAMENTO_CAMBIO     DATE,
  VALOR_FECHAMENTO_CAMBIO    NUMBER(15,4),
  VALOR_CAMBIO_FATURAMENTO   NUMBER(15,4),
  DATA_APROVACAO             DATE,
  USUARIO_APROVACAO          VARCHAR2(30),
  USUARIO_CRIACAO            VARCHAR2(30) DEFAULT USER,
  DATA_CRIACAO               DATE DEFAULT SYSDATE,
  RETORNADO_CARTEIRA_COBRANCA NUMBER(1),
  DATA_BAIXA_PERDA           DATE,
  NOSSO_NUMERO_BCOCORRESPONDENTE VARCHAR2(30),
  -- accounts whose TIPO_REMESSA is "PM"/"PA": the registration service's id
  -- of the title's slip and the account's kind when it was registered
  ID_INTEGRACAO_PLUGBOLETO   VARCHAR2(60),
  TIPO_REMESSA               VARCHAR2(2),
  -- new titles of a conversion: the company they came from, the interest
  -- terms and the situation as the conversion writes them
  CODIGO_EMPRESA_ORIGEM      NUMBER(5),
  JUROS                      NUMBER(15,2),
  JUROS_BANCO                NUMBER(15,2),
  JUROS_CHEQUE               NUMBER(15,2),
  JUROS_DINHEIRO             NUMBER(15,2),
  SITUACAO                   VARCHAR2(1),
  -- issued-invoice form and its print layouts
  TITULO_ADIANTAMENTO NUMBER(1) DEFAULT 0
);
CREATE INDEX TALVO_FIN.IX_TITULO_RECEBER_BORDERO ON TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_BORDERO);
CREATE SEQUENCE TALVO_FIN.SQ_TITULO_RECEBER START WITH 1;
-- A title's number (its instalment in it) once per company, species, customer and issue day, as
-- the instalment generation refuses; a billed title (origin "F") is left out: its number is its
-- invoice's, which the invoice's own key holds, and while the invoice waits for its print it is
-- the provisional number the print gives to the first invoice printed (both of one client and
-- day for a moment). A slip's "nosso número" once per bank account, compared as a number ("18" is
-- "00000000018"; "." is the screens' "none").
CREATE UNIQUE INDEX TALVO_FIN.UK_TITULO_RECEBER_NUMERO ON TALVO_FIN.TITULO_RECEBER
  (CODIGO_EMPRESA, (CASE WHEN COALESCE(ORIGEM, '-') <> 'F' THEN NUMERO_TITULO END),
   COALESCE(SEQUENCIAL_ESPECIE_TITULO, 0), COALESCE(CODIGO_CLIENTE, 0), DATA_EMISSAO);
CREATE UNIQUE INDEX TALVO_FIN.UK_TITULO_RECEBER_NOSSO_NUMERO ON TALVO_FIN.TITULO_RECEBER
  (SEQUENCIAL_CONTA_CORRENTE, NULLIF(NULLIF(LTRIM(NUMERO_TITULO_BANCO, '0'), '.'), ''));
CREATE INDEX TALVO_FIN.IX_TITULO_RECEBER_EMPRESA ON TALVO_FIN.TITULO_RECEBER (CODIGO_EMPRESA, DATA_VENCIMENTO);
-- A client's titles: its open debit (credit figures) and the title list's search by client.
CREATE INDEX TALVO_FIN.IX_TITULO_RECEBER_CLIENTE ON TALVO_FIN.TITULO_RECEBER (CODIGO_CLIENTE);

-- Species of titles (duplicate, promissory note …).
CREATE TABLE TALVO_FIN.ESPECIE_TITULO (
  SEQUENCIAL_ESPECIE_TITULO  NUMBER(10) PRIMARY KEY,
  CODIGO_ESPECIE             VARCHAR2(5) NOT NULL,
  -- 1: a title to pay of the species is approved by the approval level of ID_TIPO_ALCADA
  NECESSITA_APROVACAO        NUMBER(1) DEFAULT 0,
  ID_TIPO_ALCADA             NUMBER(10),
  DESCRICAO                  VARCHAR2(60),
  REMESSA_BANCARIA           NUMBER(1) DEFAULT 0,
  -- 1: a title to pay of the species must be apportioned to the cent
  OBRIGATORIO_RATEIO_CUSTO_PAGAR NUMBER(1) DEFAULT 0
);

-- Currencies and indexes, with their daily rates (TALVO_FIN.VALOR_INDICE reads them).
CREATE TABLE TALVO_FIN.INDICE (
  CODIGO_INDICE  NUMBER(5) PRIMARY KEY,
  DESCRICAO      VARCHAR2(60),
  CIFRA          VARCHAR2(5),
  MASCARA        VARCHAR2(30)
);
CREATE TABLE TALVO_FIN.COTACAO_INDICE (
  CODIGO_INDICE  NUMBER(5) NOT NULL,
  DATA           DATE NOT NULL,
  VALOR          NUMBER(15,6) NOT NULL,
  PRIMARY KEY (CODIGO_INDICE, DATA)
);
-- The payables list reads every currency's rate of one day.
CREATE INDEX TALVO_FIN.IX_COTACAO_INDICE_DATA ON TALVO_FIN.COTACAO_INDICE (DATA);

-- Bank holidays the due-date extension skips (besides weekends); CODIGO_EMPRESA
-- empty for a holiday of every company.
CREATE TABLE TALVO_FIN.FERIADO (
  DATA            DATE NOT NULL,
  CODIGO_EMPRESA  NUMBER(5),
  DESCRICAO       VARCHAR2(60)
);

-- Failed slip generations of a title (written by the bank's return process).
CREATE TABLE TALVO_FIN.TITULO_RECEB_INCONSISTENCIA (
  ID_TITULO_RECEB_INCONSISTENCIA  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_RECEBER       NUMBER(10) NOT NULL,
  MENSAGEM                        VARCHAR2(4000)
);
CREATE INDEX TALVO_FIN.IX_TITULO_RECEB_INCONSIST ON TALVO_FIN.TITULO_RECEB_INCONSISTENCIA (SEQUENCIAL_TITULO_RECEBER);
CREATE SEQUENCE TALVO_FIN.SQ_TITULO_RECEB_INCONSISTENCIA START WITH 1;

-- The approval report of a manual title, as a PDF.
CREATE TABLE TALVO_FIN.TITULO_RECEBER_ANEXO (
  ID_TITULO_RECEBER_ANEXO    NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10) NOT NULL,
  NOME_RELATORIO             VARCHAR2(255),
  RELATORIO_APROVACAO        BLOB
);
CREATE SEQUENCE TALVO_FIN.SQ_TITULO_RECEBER_ANEXO START WITH 1;

-- Supplier advances and the titles to receive that reimburse them.
CREATE TABLE TALVO_FIN.ADIANTAMENTO_FORNECEDOR (
  ID_ADIANTAMENTO_FORNECEDOR  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR     NUMBER(10),
  VALOR_ADIANTAMENTO          NUMBER(15,2),
  DATA_CRIACAO                DATE,
  -- the purchase order the advance was paid for (0 or empty: none)
  ANO_ORDEM_COMPRA            NUMBER(4),
  NUMERO_ORDEM_COMPRA         NUMBER(10)
);
CREATE TABLE TALVO_FIN.ADIANTAMENTO_RESARCIMENTO (
  ID_ADIANTAMENTO_FORNECEDOR  NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER   NUMBER(10) NOT NULL
);

-- Agents a client may be billed through (the agent lookup of a title).
CREATE TABLE TALVO_FIN.CLIENTE_REPRESENTANTE (
  CODIGO_CLIENTE        NUMBER(10) NOT NULL,
  CODIGO_REPRESENTANTE  NUMBER(10) NOT NULL,
  -- the client role form: a link with an exclusion date or user counts as deleted
  ID_CLIENTE_REPRESENTANTE  NUMBER(10),
  DATA_EXCLUSAO             DATE,
  USUARIO_EXCLUSAO          VARCHAR2(30),
  -- 1: the link is not yet on the agent's handheld device
  ATUALIZADO                NUMBER(1),
  -- the visit plan: periodicity S weekly, B twice a week, Q fortnightly, M monthly,
  -- D daily; week days 1 Sunday .. 7 Saturday, or the day of the month
  PERIODICIDADE_VISITA      VARCHAR2(1),
  ROTA_VISITA               NUMBER(10),
  SEQUENCIA_VISITA          NUMBER(10),
  MEDIA_COMPRA              NUMBER(15,2),
  LIMITE_PEDIDO             NUMBER(15,2),
  DIA_VISITA                NUMBER(1),
  DIA_VISITA2               NUMBER(1),
  DIA_MES_VISITA            NUMBER(2)
);
CREATE SEQUENCE TALVO_FIN.SQ_CLIENTE_REPRESENTANTE START WITH 1;
-- The agents of a sales region (a link counts with SEQUENCIAL_REGIAO_REPRESENTANT > 0)
-- and the block history of an agent (TIPO "B" blocked, "D" unblocked; the latest decides).
CREATE TABLE TALVO_FIN.REGIAO_REPRESENTANTE (
  SEQUENCIAL_REGIAO_REPRESENTANT  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_REGIAO_VENDA         NUMBER(10) NOT NULL,
  CODIGO_REPRESENTANTE            NUMBER(10) NOT NULL
);
CREATE SEQUENCE TALVO_FIN.SQ_REGIAO_REPRESENTANTE START WITH 1;
CREATE TABLE TALVO_FIN.HIST_BLOQUEIO_REPRESENTANTE (
  ID_HISTORICO_BLOQUEIO  NUMBER(10) PRIMARY KEY,
  CODIGO_REPRESENTANTE   NUMBER(10) NOT NULL,
  TIPO                   VARCHAR2(1),
  DATA                   DATE,
  MOTIVO                 VARCHAR2(200),
  USUARIO                VARCHAR2(30)
);

-- Settlement: types, bank movements, receipts by bank, by post-dated cheque
-- and by invoice settlement, and bordereaux of negotiated titles.
CREATE TABLE TALVO_FIN.TIPO_BAIXA (
  CODIGO_TIPO_BAIXA  NUMBER(5) PRIMARY KEY,
  DESCRICAO          VARCHAR2(60),
  TIPO               VARCHAR2(2),
  -- usable on the receiving side; its default bank account and bank history
  -- and whether the user may change them
  RECEBER                    NUMBER(1) DEFAULT 0,
  -- 1: usable on the paying side (the payment receipts count its payments)
  PAGAR                      NUMBER(1) DEFAULT 0,
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10),
  PERMITE_ALTERAR_CONTA      NUMBER(1) DEFAULT 1,
  CODIGO_HISTORICO_BANCARIO  NUMBER(5),
  PERMITE_ALTERAR_HISTORICO  NUMBER(1) DEFAULT 1,
  -- 2: a conversion of this type moves the commission of the origin titles
  -- to the new ones
  GERAR_ESTORNO_COMISSAO     NUMBER(1) DEFAULT 0
);
CREATE TABLE TALVO_FIN.MOVIMENTO_BANCARIO (
  SEQUENCIAL_MOVIMENTO_BANCARIO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_CONTA_CORRENTE      NUMBER(10),
  CODIGO_ESPECIE_MOVIMENTO       VARCHAR2(5),
  DOCUMENTO                      VARCHAR2(20),
  DATA                           DATE,
  -- ORIGEM "R": a settlement of titles to receive
  SEQUENCIAL_COBRANCA            NUMBER(10),
  CODIGO_OBJETO_CUSTO            NUMBER(10),
  CODIGO_EMPENHO                 NUMBER(10),
  CODIGO_HISTORICO               NUMBER(5),
  COMPLEMENTO                    VARCHAR2(200),
  NOMINAL                        VARCHAR2(100),
  VALOR                          NUMBER(15,2),
  DATA_CONCILIACAO               DATE,
  ORIGEM                         VARCHAR2(1),
  USUARIO_ESTORNO                VARCHAR2(30),
  JUSTIFICATIVA_ESTORNO          VARCHAR2(2000),
  DATA_ESTORNO                   DATE,
  CODIGO_EMPRESA                 NUMBER(5)
);
CREATE TABLE TALVO_FIN.RECEBIMENTO_TITULO (
  SEQUENCIAL_RECEBIMENTO         NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_RECEBER      NUMBER(10) NOT NULL,
  SEQUENCIAL_MOVIMENTO_BANCARIO  NUMBER(10),
  CODIGO_TIPO_BAIXA              NUMBER(5),
  DATA                           DATE,
  USUARIO                        VARCHAR2(30),
  DATA_CRIACAO                   DATE,
  VALOR_BRUTO                    NUMBER(15,2),
  ACRESCIMO1                     NUMBER(15,2),
  ACRESCIMO2                     NUMBER(15,2),
  DESCONTO1                      NUMBER(15,2),
  DESCONTO2                      NUMBER(15,2),
  VALOR_LIQUIDO                  NUMBER(15,2),
  MOEDA_RECEBIMENTO              NUMBER(5),
  VALOR_COTACAO                  NUMBER(15,6),
  CANCELADO                      NUMBER(1) DEFAULT 0,
  -- the accounts (TALVO_FIS.CONTA_CONTABIL) of the surcharges and discounts
  CONTA_ACRESCIMO1               NUMBER(10),
  CONTA_ACRESCIMO2               NUMBER(10),
  CONTA_DESCONTO1                NUMBER(10),
  CONTA_DESCONTO2                NUMBER(10),
  -- a cancelled receipt (CANCELADO 1): when and by whom
  DATA_CANCELAMENTO              DATE,
  USUARIO_CANCELAMENTO           VARCHAR2(30)
);
CREATE INDEX TALVO_FIN.IX_RECEBIMENTO_TITULO ON TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_TITULO_RECEBER);
-- The settlements cancelled by deleting their rows (the settlement screen's
-- cancellation), kept by TG_CANCELAMENTO_RT_DEL: when, by whom, and what was settled.
CREATE TABLE TALVO_FIN.RECEBIMENTO_TITULO_CANCELADO (
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10) NOT NULL,
  SEQUENCIAL_RECEBIMENTO     NUMBER(10),
  DATA_CANCELAMENTO          DATE,
  USUARIO_CANCELAMENTO       VARCHAR2(30),
  DATA_BAIXA                 DATE,
  VALOR                      NUMBER(15,2)
);
CREATE INDEX TALVO_FIN.IX_RECEBIMENTO_TITULO_CANCELADO ON TALVO_FIN.RECEBIMENTO_TITULO_CANCELADO (SEQUENCIAL_TITULO_RECEBER);
-- The cancelled settlements of the titles to receive: flagged rows and deleted ones.
CREATE VIEW TALVO_FIN.V_CANCELAMENTO_TIT_RECEBER AS
  SELECT R.SEQUENCIAL_TITULO_RECEBER, R.SEQUENCIAL_RECEBIMENTO, R.DATA_CANCELAMENTO, R.USUARIO_CANCELAMENTO,
         R.DATA DATA_BAIXA, R.VALOR_LIQUIDO VALOR
    FROM TALVO_FIN.RECEBIMENTO_TITULO R
   WHERE R.CANCELADO = 1
  UNION ALL
  SELECT C.SEQUENCIAL_TITULO_RECEBER, C.SEQUENCIAL_RECEBIMENTO, C.DATA_CANCELAMENTO, C.USUARIO_CANCELAMENTO,
         C.DATA_BAIXA, C.VALOR
    FROM TALVO_FIN.RECEBIMENTO_TITULO_CANCELADO C;
CREATE TABLE TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE (
  ID_RECEBIMENTO_TITULO_CHEQUE  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10) NOT NULL,
  CODIGO_TIPO_BAIXA          NUMBER(5),
  ID_TRANSACAO               NUMBER(10),
  DATA                       DATE,
  USUARIO                    VARCHAR2(30),
  DATA_CRIACAO               DATE,
  VALOR                      NUMBER(15,2),
  ACRESCIMOS                 NUMBER(15,2),
  DESCONTOS                  NUMBER(15,2),
  VALOR_LIQUIDO              NUMBER(15,2),
  MOEDA_RECEBIMENTO          NUMBER(5),
  -- the settlement of the title as the work row gave it
  VALOR_BRUTO                    NUMBER(15,2),
  ACRESCIMO1                     NUMBER(15,2),
  ACRESCIMO2                     NUMBER(15,2),
  DESCONTO1                      NUMBER(15,2),
  DESCONTO2                      NUMBER(15,2),
  CONTA_ACRESCIMO1               NUMBER(10),
  CONTA_ACRESCIMO2               NUMBER(10),
  CONTA_DESCONTO1                NUMBER(10),
  CONTA_DESCONTO2                NUMBER(10)
);
CREATE INDEX TALVO_FIN.IX_RECEBIMENTO_TITULO_CHEQUE ON TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE (SEQUENCIAL_TITULO_RECEBER);
CREATE TABLE TALVO_FIN.RECEBIMENTO_FATURA (
  ID_RECEBIMENTO_FATURA         NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_RECEBER     NUMBER(10) NOT NULL,
  CODIGO_TIPO_BAIXA             NUMBER(5),
  ID_MOVIMENTO_CONTRATO_CAMBIO  NUMBER(10),
  DATA                          DATE,
  USUARIO                       VARCHAR2(30),
  DATA_CRIACAO                  DATE,
  CODIGO_BANCO                  NUMBER(5),
  VALOR                         NUMBER(15,2),
  ACRESCIMOS                    NUMBER(15,2),
  DESCONTOS                     NUMBER(15,2),
  VALOR_LIQUIDO                 NUMBER(15,2),
  VALOR_COTACAO                 NUMBER(15,6),
  NUMERO_COMPROVANTE_RETENCAO   VARCHAR2(30),
  DATA_PAGAMENTO                DATE,
  NUMERO_FATURA                 VARCHAR2(30),
  OBSERVACAO                    VARCHAR2(2000),
  -- the settlement of the title as the work row gave it
  VALOR_BRUTO                    NUMBER(15,2),
  ACRESCIMO1                     NUMBER(15,2),
  ACRESCIMO2                     NUMBER(15,2),
  DESCONTO1                      NUMBER(15,2),
  DESCONTO2                      NUMBER(15,2),
  CONTA_ACRESCIMO1               NUMBER(10),
  CONTA_ACRESCIMO2               NUMBER(10),
  CONTA_DESCONTO1                NUMBER(10),
  CONTA_DESCONTO2                NUMBER(10)
);
CREATE INDEX TALVO_FIN.IX_RECEBIMENTO_FATURA ON TALVO_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER);
CREATE TABLE TALVO_FIN.MOVIMENTO_CONTRATO_CAMBIO (
  ID_MOVIMENTO_CONTRATO_CAMBIO  NUMBER(10) PRIMARY KEY,
  VALOR                         NUMBER(15,2),
  TAXA_CONVERSAO                NUMBER(15,6)
);
CREATE TABLE TALVO_FIN.BORDERO (
  SEQUENCIAL_BORDERO         NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA             NUMBER(5),
  CODIGO_BANCO               NUMBER(5),
  SEQUENCIAL_AGENCIA         NUMBER(10),
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10),
  CODIGO_EMPRESA_COLIGADA    NUMBER(5),
  CODIGO_FACTORING           NUMBER(10),
  CODIGO_REPRESENTANTE       NUMBER(10),
  DATA                       DATE,
  TAXA                       NUMBER(9,4),
  CUSTO_REGISTRO             NUMBER(15,2),
  VALOR_BRUTO                NUMBER(15,2),
  VALOR_JUROS                NUMBER(15,2),
  VALOR_TARIFA               NUMBER(15,2),
  RECOMPRA                   NUMBER(15,2),
  OUTRAS_TAXAS               NUMBER(15,2),
  VALOR_LIQUIDO              NUMBER(15,2),
  ID_PRODUTO_FINANCEIRO      NUMBER(10)
);

-- The financial products a bank offers for its bordereaux.
CREATE TABLE TALVO_FIN.PRODUTO_FINANCEIRO (
  ID_PRODUTO_FINANCEIRO  NUMBER(10) PRIMARY KEY,
  DESCRICAO              VARCHAR2(60)
);

-- Every title to receive, as other modules read it.
CREATE VIEW TALVO_FIN.V_TITULO_RECEBER AS SELECT * FROM TALVO_FIN.TITULO_RECEBER;

-- The portfolio a title is collected in now: its collection species' bank and wallet.
CREATE VIEW TALVO_FIN.CARTEIRA_ATUAL AS
SELECT T.SEQUENCIAL_TITULO_RECEBER, E.CODIGO_BANCO, E.CODIGO_CARTEIRA
  FROM TALVO_FIN.TITULO_RECEBER T
  JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA;

-- Which invoice (or, without one, which order) a title to receive came from.
CREATE TABLE TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (
  ID_RELACIONAMENTO_TITULO_RECEB NUMBER(10),
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA      NUMBER(10),
  SEQUENCIAL_PEDIDO          NUMBER(10)
);
CREATE SEQUENCE TALVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB START WITH 1;
CREATE INDEX TALVO_FIN.IX_RELACIONAMENTO_TITULO ON TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER);
-- The titles of an invoice or of an order: the document manager's list asks them per note.
CREATE INDEX TALVO_FIN.IX_REL_TITULO_RECEBER_NOTA ON TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_NOTA_SAIDA);
CREATE INDEX TALVO_FIN.IX_REL_TITULO_RECEBER_PEDIDO ON TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_PEDIDO);
-- The document a title came from: the invoice number, else the order number.
CREATE VIEW TALVO_FIN.V_RELACIONAMENTO_TITULO_RECEB AS
  SELECT R.ID_RELACIONAMENTO_TITULO_RECEB, R.SEQUENCIAL_TITULO_RECEBER, R.SEQUENCIAL_NOTA_SAIDA, R.SEQUENCIAL_PEDIDO,
         NVL(TO_CHAR(N.NOTA_SAIDA), TO_CHAR(P.NUMERO_PEDIDO)) NUMERO_DOCUMENTO
    FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R
    LEFT JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA
    LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO;

-- Stored bank-slip files of a title; the newest by DATA_CRIACAO is its slip.
CREATE TABLE TALVO_FIN.TITULO_RECEBER_BOLETO (
  ID_TITULO_RECEBER_BOLETO   NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10) NOT NULL,
  NOME_ARQUIVO               VARCHAR2(255),
  BOLETO_IMPRESSO            BLOB,
  USUARIO_CRIACAO            VARCHAR2(30),
  DATA_CRIACAO               DATE,
  ORIGEM                     VARCHAR2(1),
  VALOR_BOLETO               NUMBER(15,2),
  LINHA_INSTRUCAO_1          VARCHAR2(70),
  LINHA_INSTRUCAO_2          VARCHAR2(70),
  LINHA_INSTRUCAO_3          VARCHAR2(70),
  LINHA_INSTRUCAO_4          VARCHAR2(70),
  LINHA_INSTRUCAO_5          VARCHAR2(70),
  LINHA_INSTRUCAO_6          VARCHAR2(70),
  LINHA_INSTRUCAO_7          VARCHAR2(70),
  LINHA_INSTRUCAO_8          VARCHAR2(70),
  MENSAGEM_COMPLETA          VARCHAR2(4000),
  JUSTIFICATIVA              VARCHAR2(4000)
);
CREATE INDEX TALVO_FIN.IX_TITULO_RECEBER_BOLETO ON TALVO_FIN.TITULO_RECEBER_BOLETO (SEQUENCIAL_TITULO_RECEBER);
CREATE SEQUENCE TALVO_FIN.SQ_TITULO_RECEBER_BOLETO START WITH 1;

-- A conversion of titles to receive into new ones: its origin titles and its
-- new (destination) titles, one item each. ORIGEM "B": the new title carries
-- a complementary or substitute slip of the origin title.
CREATE TABLE TALVO_FIN.CONVERSAO_TITULO_RECEBER (
  SEQUENCIAL_CONVERSAO       NUMBER(10) PRIMARY KEY,
  DATA                       DATE,
  CODIGO_CLIENTE             NUMBER(10)
);
CREATE SEQUENCE TALVO_FIN.SQ_CONVERSAO_TITULO_RECEBER START WITH 1;
CREATE TABLE TALVO_FIN.ITEM_CONVERSAO_RECEBER (
  SEQUENCIAL_ITEM_CONVERSAO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_CONVERSAO       NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_ORIGEM   NUMBER(10),
  SEQUENCIAL_TITULO_DESTINO  NUMBER(10),
  ORIGEM                     VARCHAR2(1),
  -- an origin item of a complementary or substitute slip: the open value it
  -- moved to the new title (given back when the conversion is undone)
  VALOR                      NUMBER(15,2)
);
CREATE SEQUENCE TALVO_FIN.SQ_ITEM_CONVERSAO_RECEBER START WITH 1;
CREATE INDEX TALVO_FIN.IX_ITEM_CONVERSAO_ORIGEM ON TALVO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_TITULO_ORIGEM);
CREATE INDEX TALVO_FIN.IX_ITEM_CONVERSAO_DESTINO ON TALVO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_TITULO_DESTINO);

-- Collection instructions: CAMPO_MODIFICACAO "A" with TIPO_COMPLEMENTO "N"
-- carries a rebate amount in the title's COMPLEMENTO (TIPO_MODIFICACAO "S"
-- subtracts); INSTRUCAO_BANCO.NAO_ENVIAR keeps one from a bank.
CREATE TABLE TALVO_FIN.INSTRUCAO_COBRANCA (
  ID_INSTRUCAO_COBRANCA  NUMBER(10) PRIMARY KEY,
  CODIGO_INSTRUCAO_COBRANCA  NUMBER(10),
  DESCRICAO              VARCHAR2(100),
  CAMPO_MODIFICACAO      VARCHAR2(1),
  TIPO_COMPLEMENTO       VARCHAR2(1),
  TIPO_MODIFICACAO       VARCHAR2(1),
  -- 1: giving the instruction changes the title as CAMPO_MODIFICACAO says
  -- ("V" value, "A" rebate, "T" discount, "L" local company, "D" due date,
  -- each from the complement) and deleting it undoes the change
  ATUALIZA_TITULO        NUMBER(1) DEFAULT 0,
  -- 1: the instruction takes a complement (TIPO_COMPLEMENTO "D" date, "C"
  -- text, "N" number, "V" none of its own: ".")
  COMPLEMENTO            NUMBER(1) DEFAULT 0,
  -- 1: may be given on a title to receive
  VISIVEL_TITULO_RECEBER NUMBER(1) DEFAULT 1,
  -- 1: an approved instruction (SITUACAO_APROVACAO "A") may no longer change
  NECESSITA_APROVACAO    NUMBER(1) DEFAULT 0
);
-- One instruction given on a title (the screens call the key
-- SEQUENCIAL_INSTRUCAO_RECEBER and show the instruction's CODIGO). A
-- remittance (SEQUENCIAL_REMESSA) or a bank return (SEQUENCIAL_RETORNO) is
-- the database's business; an instruction of a financial return of goods
-- carries its ID_BOLETIM_OCORRENCIA_DEV. VALOR_ANTERIOR and DATA_ANTERIOR keep
-- what a title-updating instruction replaced, for the undo.
CREATE TABLE TALVO_FIN.INSTRUCAO_TITULO (
  ID_INSTRUCAO_TITULO        NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10) NOT NULL,
  ID_INSTRUCAO_COBRANCA      NUMBER(10) NOT NULL,
  COMPLEMENTO                VARCHAR2(100),
  DATA                       DATE,
  DATA_CRIACAO               DATE DEFAULT SYSDATE,
  USUARIO                    NUMBER(10),
  USUARIO_CRIACAO            VARCHAR2(30) DEFAULT USER,
  OBSERVACAO                 VARCHAR2(1024),
  SITUACAO_APROVACAO         VARCHAR2(1),
  ID_BOLETIM_OCORRENCIA_DEV  NUMBER(10),
  SEQUENCIAL_REMESSA         NUMBER(10),
  SEQUENCIAL_RETORNO         NUMBER(10),
  VALOR_ANTERIOR             NUMBER(15,4),
  DATA_ANTERIOR              DATE,
  -- a change of collection species (CAMPO_MODIFICACAO "I"): the bank account
  -- the title goes to
  SEQ_CONTA_CORRENTE         NUMBER(10)
);
CREATE INDEX TALVO_FIN.IX_INSTRUCAO_TITULO_TITULO ON TALVO_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER);
CREATE SEQUENCE TALVO_FIN.SQ_INSTRUCAO_TITULO START WITH 1;
CREATE TABLE TALVO_FIN.INSTRUCAO_BANCO (
  ID_INSTRUCAO_COBRANCA  NUMBER(10) NOT NULL,
  CODIGO_BANCO           NUMBER(5) NOT NULL,
  NAO_ENVIAR             NUMBER(1) DEFAULT 0
);
-- A client's standing collection instructions (CODIGO_INSTRUCAO_COBRANCA is
-- the code users type for an instruction).
CREATE TABLE TALVO_FIN.INSTRUCAO_CLIENTE (
  ID_INSTRUCAO_CLIENTE       NUMBER(10) PRIMARY KEY,
  CODIGO_CLIENTE             NUMBER(10) NOT NULL,
  CODIGO_INSTRUCAO_COBRANCA  NUMBER(10),
  COMPLEMENTO                VARCHAR2(200)
);
CREATE SEQUENCE TALVO_FIN.SQ_INSTRUCAO_CLIENTE START WITH 1;
-- Who may give an instruction (PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO): an
-- instruction without rows here is open to every user.
CREATE TABLE TALVO_FIN.INSTRUCAO_COBRANCA_USUARIO (
  CODIGO_INSTRUCAO_COBRANCA  NUMBER(10) NOT NULL,
  USERNAME                   VARCHAR2(30) NOT NULL
);
-- Remittances of instructions to the banks and the banks' returns (written
-- by the database's bank exchange, read by the title detail).
CREATE TABLE TALVO_FIN.REMESSA (
  SEQUENCIAL_REMESSA         NUMBER(10) PRIMARY KEY,
  NUMERO_REMESSA             NUMBER(10),
  DATA                       DATE,
  CODIGO_BANCO               NUMBER(5),
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10)
);
CREATE TABLE TALVO_FIN.RETORNO (
  SEQUENCIAL_RETORNO         NUMBER(10) PRIMARY KEY,
  DATA                       DATE,
  CODIGO_BANCO               NUMBER(5),
  NOME_ARQUIVO               VARCHAR2(255)
);
-- Sight ("V") and approval ("A") marks given to a title to pay or to an
-- instruction on a title to receive.
CREATE TABLE TALVO_FIN.TITULO_PAGAR_APROVACAO (
  ID_TITULO_PAGAR_APROVACAO     NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR       NUMBER(10),
  SEQUENCIAL_INSTRUCAO_RECEBER  NUMBER(10),
  TIPO                          VARCHAR2(1),
  USUARIO                       VARCHAR2(30),
  DATA                          DATE
);
-- Follow-up comments of a title's collection, with the day of the next one.
CREATE TABLE TALVO_FIN.COMENTARIO_TITULO_RECEBER (
  ID_COMENTARIO_TITULO_RECEBER  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_RECEBER     NUMBER(10) NOT NULL,
  DATA_OCORRENCIA               DATE,
  DATA_PROX_OCORRENCIA          DATE,
  COMENTARIO                    VARCHAR2(4000),
  USUARIO                       VARCHAR2(30),
  ID_OCORRENCIA_TITULO_RECEBER  NUMBER(10),
  SEQUENCIAL_CHEQUE_PRE         NUMBER(10)
);
CREATE SEQUENCE TALVO_FIN.SQ_COMENTARIO_TITULO_RECEBER START WITH 1;
CREATE INDEX TALVO_FIN.IX_COMENTARIO_TITULO_RECEBER ON TALVO_FIN.COMENTARIO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER);
-- Point-of-sale sales of cooperatives: the title a sale left and the rural
-- property it went to (its duplicate addresses the property).
CREATE TABLE TALVO_FIN.VENDA_PDV (
  ID_VENDA_PDV               NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA             NUMBER(5),
  DATA_VENDA                 DATE,
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10),
  ID_PROPRIEDADE_RURAL       NUMBER(10)
);
CREATE INDEX TALVO_FIN.IX_VENDA_PDV_TITULO ON TALVO_FIN.VENDA_PDV (SEQUENCIAL_TITULO_RECEBER);
-- Observation lines of a title (cooperatives): day, invoice, series, value.
CREATE TABLE TALVO_FIN.TITULO_RECEBER_OBSERVACAO (
  ID_TITULO_RECEBER_OBSERVACAO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_RECEBER     NUMBER(10) NOT NULL,
  DIA                           VARCHAR2(10),
  N_NOTA                        VARCHAR2(20),
  SERIE                         VARCHAR2(5),
  VALOR                         NUMBER(15,2)
);
CREATE SEQUENCE TALVO_FIN.SQ_TITULO_RECEBER_OBSERVACAO START WITH 1;
-- An instruction whose ATUALIZA_TITULO is 1 changes its title when it is given
-- with a complement, and gives the title back what it replaced when it is
-- deleted (see database/packages/README.md, "Collection instructions"). Each
-- instruction keeps what it replaced; deleting one that is not the newest of
-- its field hands that value on to the next newer one, so the title ends as it
-- was whatever the order of deletion (a rebate keeps its amount there). Numbers
-- are read with "." as the decimal point, dates as DD/MM/YYYY, from the stored
-- row rather than from :NEW/:OLD, and the values put back go through a
-- subquery: the server converts a trigger's constants to the column's type
-- while planning each statement, also where the field letter rules it out.
CREATE TRIGGER TALVO_FIN.TG_INSTRUCAO_TITULO_INS
  AFTER INSERT ON TALVO_FIN.INSTRUCAO_TITULO
  FOR EACH ROW
BEGIN
  UPDATE TALVO_FIN.INSTRUCAO_TITULO
     SET VALOR_ANTERIOR = (SELECT CASE UPPER(IC.CAMPO_MODIFICACAO) WHEN 'V' THEN T.VALOR WHEN 'T' THEN T.DESCONTO
                                  WHEN 'L' THEN T.CODIGO_EMPRESA_LOCAL
                                  WHEN 'A' THEN (SELECT TO_NUMBER(X.COMPLEMENTO) FROM TALVO_FIN.INSTRUCAO_TITULO X WHERE X.ID_INSTRUCAO_TITULO = :NEW.ID_INSTRUCAO_TITULO) END
                             FROM TALVO_FIN.TITULO_RECEBER T, TALVO_FIN.INSTRUCAO_COBRANCA IC
                            WHERE T.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER
                              AND IC.ID_INSTRUCAO_COBRANCA = :NEW.ID_INSTRUCAO_COBRANCA),
         DATA_ANTERIOR = (SELECT T.DATA_VENCIMENTO FROM TALVO_FIN.TITULO_RECEBER T
                           WHERE T.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER
                             AND NVL(TRIM(:NEW.COMPLEMENTO), '.') <> '.' AND EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_COBRANCA IC WHERE IC.ID_INSTRUCAO_COBRANCA = :NEW.ID_INSTRUCAO_COBRANCA AND IC.ATUALIZA_TITULO = 1 AND UPPER(IC.CAMPO_MODIFICACAO) = 'D'))
   WHERE ID_INSTRUCAO_TITULO = :NEW.ID_INSTRUCAO_TITULO AND NVL(TRIM(:NEW.COMPLEMENTO), '.') <> '.'
     AND EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_COBRANCA IC WHERE IC.ID_INSTRUCAO_COBRANCA = :NEW.ID_INSTRUCAO_COBRANCA AND IC.ATUALIZA_TITULO = 1);
  UPDATE TALVO_FIN.TITULO_RECEBER SET VALOR = (SELECT TO_NUMBER(X.COMPLEMENTO) FROM TALVO_FIN.INSTRUCAO_TITULO X WHERE X.ID_INSTRUCAO_TITULO = :NEW.ID_INSTRUCAO_TITULO)
   WHERE SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER
     AND NVL(TRIM(:NEW.COMPLEMENTO), '.') <> '.' AND EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_COBRANCA IC WHERE IC.ID_INSTRUCAO_COBRANCA = :NEW.ID_INSTRUCAO_COBRANCA AND IC.ATUALIZA_TITULO = 1 AND UPPER(IC.CAMPO_MODIFICACAO) = 'V');
  UPDATE TALVO_FIN.TITULO_RECEBER SET DESCONTO = (SELECT TO_NUMBER(X.COMPLEMENTO) FROM TALVO_FIN.INSTRUCAO_TITULO X WHERE X.ID_INSTRUCAO_TITULO = :NEW.ID_INSTRUCAO_TITULO)
   WHERE SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER
     AND NVL(TRIM(:NEW.COMPLEMENTO), '.') <> '.' AND EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_COBRANCA IC WHERE IC.ID_INSTRUCAO_COBRANCA = :NEW.ID_INSTRUCAO_COBRANCA AND IC.ATUALIZA_TITULO = 1 AND UPPER(IC.CAMPO_MODIFICACAO) = 'T');
  UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_EMPRESA_LOCAL = (SELECT TO_NUMBER(X.COMPLEMENTO) FROM TALVO_FIN.INSTRUCAO_TITULO X WHERE X.ID_INSTRUCAO_TITULO = :NEW.ID_INSTRUCAO_TITULO)
   WHERE SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER
     AND NVL(TRIM(:NEW.COMPLEMENTO), '.') <> '.' AND EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_COBRANCA IC WHERE IC.ID_INSTRUCAO_COBRANCA = :NEW.ID_INSTRUCAO_COBRANCA AND IC.ATUALIZA_TITULO = 1 AND UPPER(IC.CAMPO_MODIFICACAO) = 'L');
  UPDATE TALVO_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = (SELECT TO_DATE(X.COMPLEMENTO, 'DD/MM/YYYY') FROM TALVO_FIN.INSTRUCAO_TITULO X WHERE X.ID_INSTRUCAO_TITULO = :NEW.ID_INSTRUCAO_TITULO)
   WHERE SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER
     AND NVL(TRIM(:NEW.COMPLEMENTO), '.') <> '.' AND EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_COBRANCA IC WHERE IC.ID_INSTRUCAO_COBRANCA = :NEW.ID_INSTRUCAO_COBRANCA AND IC.ATUALIZA_TITULO = 1 AND UPPER(IC.CAMPO_MODIFICACAO) = 'D');
  UPDATE TALVO_FIN.TITULO_RECEBER
     SET ABATIMENTO = NVL(ABATIMENTO, 0) + (SELECT DECODE(IC.TIPO_MODIFICACAO, 'S', -1, 1) FROM TALVO_FIN.INSTRUCAO_COBRANCA IC
                                             WHERE IC.ID_INSTRUCAO_COBRANCA = :NEW.ID_INSTRUCAO_COBRANCA) * (SELECT TO_NUMBER(X.COMPLEMENTO) FROM TALVO_FIN.INSTRUCAO_TITULO X WHERE X.ID_INSTRUCAO_TITULO = :NEW.ID_INSTRUCAO_TITULO)
   WHERE SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER
     AND NVL(TRIM(:NEW.COMPLEMENTO), '.') <> '.' AND EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_COBRANCA IC WHERE IC.ID_INSTRUCAO_COBRANCA = :NEW.ID_INSTRUCAO_COBRANCA AND IC.ATUALIZA_TITULO = 1 AND UPPER(IC.CAMPO_MODIFICACAO) = 'A');
END;
CREATE TRIGGER TALVO_FIN.TG_INSTRUCAO_TITULO_DEL
  AFTER DELETE ON TALVO_FIN.INSTRUCAO_TITULO
  FOR EACH ROW
BEGIN
  UPDATE TALVO_FIN.INSTRUCAO_TITULO
     SET VALOR_ANTERIOR = :OLD.VALOR_ANTERIOR, DATA_ANTERIOR = :OLD.DATA_ANTERIOR
   WHERE ID_INSTRUCAO_TITULO = (SELECT MIN(N.ID_INSTRUCAO_TITULO) FROM TALVO_FIN.INSTRUCAO_TITULO N, TALVO_FIN.INSTRUCAO_COBRANCA NC, TALVO_FIN.INSTRUCAO_COBRANCA OC
                                 WHERE N.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER
                                   AND N.ID_INSTRUCAO_TITULO > :OLD.ID_INSTRUCAO_TITULO AND NVL(TRIM(N.COMPLEMENTO), '.') <> '.'
                                   AND NC.ID_INSTRUCAO_COBRANCA = N.ID_INSTRUCAO_COBRANCA AND NC.ATUALIZA_TITULO = 1
                                   AND OC.ID_INSTRUCAO_COBRANCA = :OLD.ID_INSTRUCAO_COBRANCA AND OC.ATUALIZA_TITULO = 1
                                   AND UPPER(NC.CAMPO_MODIFICACAO) = UPPER(OC.CAMPO_MODIFICACAO)
                                   AND UPPER(OC.CAMPO_MODIFICACAO) IN ('V', 'T', 'L', 'D'))
     AND NVL(TRIM(:OLD.COMPLEMENTO), '.') <> '.';
  UPDATE TALVO_FIN.TITULO_RECEBER SET VALOR = (SELECT :OLD.VALOR_ANTERIOR FROM DUAL)
   WHERE SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER
     AND NVL(TRIM(:OLD.COMPLEMENTO), '.') <> '.' AND EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_COBRANCA IC WHERE IC.ID_INSTRUCAO_COBRANCA = :OLD.ID_INSTRUCAO_COBRANCA AND IC.ATUALIZA_TITULO = 1 AND UPPER(IC.CAMPO_MODIFICACAO) = 'V')
     AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_TITULO N, TALVO_FIN.INSTRUCAO_COBRANCA NC WHERE N.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER AND N.ID_INSTRUCAO_TITULO > :OLD.ID_INSTRUCAO_TITULO AND NVL(TRIM(N.COMPLEMENTO), '.') <> '.' AND NC.ID_INSTRUCAO_COBRANCA = N.ID_INSTRUCAO_COBRANCA AND NC.ATUALIZA_TITULO = 1 AND UPPER(NC.CAMPO_MODIFICACAO) = 'V');
  UPDATE TALVO_FIN.TITULO_RECEBER SET DESCONTO = (SELECT :OLD.VALOR_ANTERIOR FROM DUAL)
   WHERE SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER
     AND NVL(TRIM(:OLD.COMPLEMENTO), '.') <> '.' AND EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_COBRANCA IC WHERE IC.ID_INSTRUCAO_COBRANCA = :OLD.ID_INSTRUCAO_COBRANCA AND IC.ATUALIZA_TITULO = 1 AND UPPER(IC.CAMPO_MODIFICACAO) = 'T')
     AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_TITULO N, TALVO_FIN.INSTRUCAO_COBRANCA NC WHERE N.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER AND N.ID_INSTRUCAO_TITULO > :OLD.ID_INSTRUCAO_TITULO AND NVL(TRIM(N.COMPLEMENTO), '.') <> '.' AND NC.ID_INSTRUCAO_COBRANCA = N.ID_INSTRUCAO_COBRANCA AND NC.ATUALIZA_TITULO = 1 AND UPPER(NC.CAMPO_MODIFICACAO) = 'T');
  UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_EMPRESA_LOCAL = (SELECT :OLD.VALOR_ANTERIOR FROM DUAL)
   WHERE SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER
     AND NVL(TRIM(:OLD.COMPLEMENTO), '.') <> '.' AND EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_COBRANCA IC WHERE IC.ID_INSTRUCAO_COBRANCA = :OLD.ID_INSTRUCAO_COBRANCA AND IC.ATUALIZA_TITULO = 1 AND UPPER(IC.CAMPO_MODIFICACAO) = 'L')
     AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_TITULO N, TALVO_FIN.INSTRUCAO_COBRANCA NC WHERE N.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER AND N.ID_INSTRUCAO_TITULO > :OLD.ID_INSTRUCAO_TITULO AND NVL(TRIM(N.COMPLEMENTO), '.') <> '.' AND NC.ID_INSTRUCAO_COBRANCA = N.ID_INSTRUCAO_COBRANCA AND NC.ATUALIZA_TITULO = 1 AND UPPER(NC.CAMPO_MODIFICACAO) = 'L');
  UPDATE TALVO_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = (SELECT :OLD.DATA_ANTERIOR FROM DUAL)
   WHERE SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER
     AND NVL(TRIM(:OLD.COMPLEMENTO), '.') <> '.' AND EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_COBRANCA IC WHERE IC.ID_INSTRUCAO_COBRANCA = :OLD.ID_INSTRUCAO_COBRANCA AND IC.ATUALIZA_TITULO = 1 AND UPPER(IC.CAMPO_MODIFICACAO) = 'D')
     AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_TITULO N, TALVO_FIN.INSTRUCAO_COBRANCA NC WHERE N.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER AND N.ID_INSTRUCAO_TITULO > :OLD.ID_INSTRUCAO_TITULO AND NVL(TRIM(N.COMPLEMENTO), '.') <> '.' AND NC.ID_INSTRUCAO_COBRANCA = N.ID_INSTRUCAO_COBRANCA AND NC.ATUALIZA_TITULO = 1 AND UPPER(NC.CAMPO_MODIFICACAO) = 'D');
  UPDATE TALVO_FIN.TITULO_RECEBER
     SET ABATIMENTO = NVL(ABATIMENTO, 0) - (SELECT DECODE(IC.TIPO_MODIFICACAO, 'S', -1, 1) FROM TALVO_FIN.INSTRUCAO_COBRANCA IC
                                             WHERE IC.ID_INSTRUCAO_COBRANCA = :OLD.ID_INSTRUCAO_COBRANCA) * :OLD.VALOR_ANTERIOR
   WHERE SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER
     AND NVL(TRIM(:OLD.COMPLEMENTO), '.') <> '.' AND EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_COBRANCA IC WHERE IC.ID_INSTRUCAO_COBRANCA = :OLD.ID_INSTRUCAO_COBRANCA AND IC.ATUALIZA_TITULO = 1 AND UPPER(IC.CAMPO_MODIFICACAO) = 'A');
END;

-- Credit-bureau (PEFIN) items; a slip made for one is kept on the item.
CREATE TABLE TALVO_FIN.SERASA_PEFIN_ITEM (
  ID_SERASA_PEFIN_ITEM       NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10),
  BOLETO_IMPRESSO            BLOB,
  NOME_ARQUIVO               VARCHAR2(255),
  LINHA_DIGITAVEL            VARCHAR2(60),
  LINHA_INSTRUCAO_1          VARCHAR2(70),
  LINHA_INSTRUCAO_2          VARCHAR2(70),
  LINHA_INSTRUCAO_3          VARCHAR2(70),
  LINHA_INSTRUCAO_4          VARCHAR2(70),
  LINHA_INSTRUCAO_5          VARCHAR2(70),
  LINHA_INSTRUCAO_6          VARCHAR2(70),
  LINHA_INSTRUCAO_7          VARCHAR2(70),
  LINHA_INSTRUCAO_8          VARCHAR2(70),
  LOCAL_PAGAMENTO            VARCHAR2(70),
  -- the item of a batch: its debt ("B" a slip replaces the titles), the slip's
  -- data, and the temporary title the slip routine makes while the slip is made
  ID_SERASA_PEFIN            NUMBER(10),
  INDICADOR_TIPO_COMUNICADO  VARCHAR2(1),
  CODIGO_EMPRESA             NUMBER(5),
  CODIGO_CLIENTE             NUMBER(10),
  DATA_EMISSAO               DATE,
  DATA_VENCIMENTO            DATE,
  DATA_BASE                  DATE,
  VALOR_BOLETO               NUMBER(15,2),
  ID_ESPECIE_COBRANCA        NUMBER(5),
  NUMERO_TITULO              VARCHAR2(30),
  NUMERO_TITULO_BANCO        VARCHAR2(30),
  SEQUENCIAL_TITULO_GERADO   NUMBER(10)
);
-- A credit-bureau batch: closed when it has a closing date or user.
CREATE TABLE TALVO_FIN.SERASA_PEFIN (
  ID_SERASA_PEFIN            NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA             NUMBER(5),
  NUMERO_REMESSA             NUMBER(10),
  DATA_CRIACAO               DATE,
  DATA_FECHAMENTO            DATE,
  USUARIO_FECHAMENTO         VARCHAR2(30)
);
-- The titles a credit-bureau item stands for.
CREATE TABLE TALVO_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (
  ID_SERASA_PEFIN_ITEM       NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10) NOT NULL
);

-- The agents' commission account: one row per commission a title, order or
-- instruction gave an agent, paid through a title to pay once released.
CREATE TABLE TALVO_FIN.CONTA_CORRENTE_AGENTE (
  ID_CONTA_CORRENTE_AGENTE   NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA             NUMBER(5),
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10),
  CODIGO_REPRESENTANTE       NUMBER(10),
  DATA_CRIACAO               DATE,
  DATA_LIBERACAO             DATE,
  STATUS                     VARCHAR2(20),
  CODIGO_ESPECIE_COMISSAO    VARCHAR2(5),
  DESCRICAO_ESPECIE_COMISSAO VARCHAR2(60),
  SEQUENCIAL_ESPECIE_COMISSAO NUMBER(10),
  DOCUMENTO                  VARCHAR2(30),
  VALOR_BASE                 NUMBER(15,2),
  ALIQUOTA                   NUMBER(7,4),
  VALOR_COMISSAO             NUMBER(15,2),
  ID_TIPO_COMISSAO           NUMBER(10),
  OPERACAO                   VARCHAR2(1),
  SEQUENCIAL_PEDIDO          NUMBER(10),
  CODIGO_INSTRUCAO_COBRANCA  NUMBER(10),
  SEQUENCIAL_TITULO_PAGAR    NUMBER(10),
  NUMERO_TITULO_PAGAR        VARCHAR2(30),
  DATA_EMISSAO_TITULO_PAGAR  DATE,
  DATA_VENCIMENTO_TITULO_PAGAR DATE,
  -- the commission calculation that closed it (a closing without one is not settled by an invoice)
  ID_HISTORICO_CALCULO_COMISSAO NUMBER(10)
);
CREATE SEQUENCE TALVO_FIN.SQ_CONTA_CORRENTE_AGENTE START WITH 1;

-- Kinds of commission an account row records: its name, its operation (C credit, D debit …)
-- and whether a released row becomes a title to pay.
CREATE TABLE TALVO_FIN.ESPECIE_COMISSAO (
  SEQUENCIAL_ESPECIE_COMISSAO NUMBER(10) PRIMARY KEY,
  NOME                        VARCHAR2(60),
  OPERACAO                    VARCHAR2(1),
  GERAR_TITULO                NUMBER(1) DEFAULT 0
);

-- Due dates of titles to pay released, for one user, below the company's
-- minimum term (read by PKG_TITULO_PAGAR.LiberacaoVencimentoPagar).
CREATE TABLE TALVO_FIN.LIBERACAO_VENCIMENTO_PAGAR (
  ID_LIBERACAO_VENCIMENTO  NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA           NUMBER(5) NOT NULL,
  CODIGO_FORNECEDOR        NUMBER(10) NOT NULL,
  NUMERO_TITULO            VARCHAR2(30) NOT NULL,
  USUARIO_LIBERADO         VARCHAR2(30) NOT NULL,
  DATA_VENCIMENTO          DATE NOT NULL,
  USUARIO_LIBERACAO        VARCHAR2(30),
  DATA_LIBERACAO           DATE
);
CREATE SEQUENCE TALVO_FIN.SQ_LIBERACAO_VENCIMENTO START WITH 1;

-- Clients: the client role row of an entity (CODIGO_CLIENTE is the entity's
-- code). ORIGEM "C" marks a client registered here, which alone may be removed.
CREATE TABLE TALVO_FIN.CLIENTE (
  CODIGO_CLIENTE      NUMBER(10) PRIMARY KEY,
  -- 1: the client takes part in cattle traceability (its load lists are sent after authorisation)
  ATIVO_SAFE_TRACE    NUMBER(1),
  ID_ENTIDADE         NUMBER(10),
  TIPO_PESSOA         VARCHAR2(1),
  CGC                 VARCHAR2(20),
  INSCRICAO_ESTADUAL  VARCHAR2(20),
  RAZAO_SOCIAL        VARCHAR2(100),
  NOME_FANTAZIA       VARCHAR2(100),
  CEP                 VARCHAR2(10),
  ENDERECO            VARCHAR2(100),
  NUMERO              VARCHAR2(20),
  BAIRRO              VARCHAR2(60),
  CIDADE              VARCHAR2(60),
  UF                  VARCHAR2(2),
  CAIXA_POSTAL        VARCHAR2(20),
  E_MAIL              VARCHAR2(200),
  FONE                VARCHAR2(20),
  FAX                 VARCHAR2(20),
  CODIGO_CIDADE       NUMBER(10),
  TIPO_TROCA          VARCHAR2(2),
  -- collection address and the client's own daily interest
  ENDERECO_COBRANCA   VARCHAR2(100),
  NUMERO_COBRANCA     VARCHAR2(20),
  BAIRRO_COBRANCA     VARCHAR2(60),
  CEP_COBRANCA        VARCHAR2(10),
  UTILIZA_MORA_DIARIA NUMBER(1) DEFAULT 0,
  PERCENTUAL_MORA_DIARIA NUMBER(9,6),
  ORIGEM              VARCHAR2(1) DEFAULT 'C',
  DATA_CADASTRO       DATE,
  -- credit: limits per order (P) or per day (D), blocking, head office
  LIMITE_CREDITO NUMBER(15,2),
  LIMITE_PEDIDO NUMBER(15,2),
  TIPO_LIMITE_PEDIDO VARCHAR2(1),
  BLOQUEIO_LIMITE NUMBER(1) DEFAULT 0,
  CGC_MATRIZ VARCHAR2(20),
  IGNORAR_LIMITE_CREDITO_MATRIZ NUMBER(1) DEFAULT 0,
  -- the client role form: main and billing address, coordinates
  PONTO_REFERENCIA               VARCHAR2(100),
  LATITUDE                       VARCHAR2(20),
  LONGITUDE                      VARCHAR2(20),
  CIDADE_COBRANCA                VARCHAR2(60),
  UF_COBRANCA                    VARCHAR2(2),
  CODIGO_CIDADE_COBRANCA         NUMBER(10),
  FONE_COBRANCA                  VARCHAR2(20),
  FAX_COBRANCA                   VARCHAR2(20),
  E_MAIL_COBRANCA                VARCHAR2(200),
  CAIXA_POSTAL_COBRANCA          VARCHAR2(20),
  CNPJ_COBRANCA                  VARCHAR2(20),
  LATITUDE_COBRANCA              VARCHAR2(20),
  LONGITUDE_COBRANCA             VARCHAR2(20),
  PONTO_REFERENCIA_COBRANCA      VARCHAR2(100),
  HORARIO_ENTREGA                VARCHAR2(100),
  -- personal data
  SEQUENCIAL_REGIAO_VENDA        NUMBER(10),
  SEQUENCIAL_SITUACAO_CLIENTE    NUMBER(10),
  ID_SETOR_ENTREGA               NUMBER(10),
  ID_CIDADE_REGIAO               NUMBER(10),
  ID_TIPO_CADASTRO               NUMBER(10),
  SUFRAMA                        VARCHAR2(20),
  DATA_VALIDADE_SUFRAMA          DATE,
  SEQUENCIA_ENTREGA              NUMBER(5),
  ORGAO_PUBLICO                  VARCHAR2(1),
  CONTATO                        VARCHAR2(100),
  CARGO_CONTATO                  VARCHAR2(60),
  INSCRICAO_MUNICIPAL            VARCHAR2(20),
  CODIGO_EAN                     VARCHAR2(20),
  -- credit: the first limit asked for, the request the limit in force came from
  LIMITE_CREDITO_SOLICITADO      NUMBER(15,2),
  ID_LIMITE_SOLICITACAO          NUMBER(10),
  FORMA_ANALISE_CREDITO          NUMBER(5),
  -- tax
  BENEFICIO_PIS_COFINS           VARCHAR2(1),
  ALIQUOTA_PIS                   NUMBER(7,4),
  ALIQUOTA_COFINS                NUMBER(7,4),
  OBS_PIS_COFINS_BENEFICIO       VARCHAR2(1),
  REGIME_RICMS_DECRETO_49113     NUMBER(1),
  ISENTO_SUBSTITUICAO_TRIBUTARIA NUMBER(1),
  ISENTA_PEPS                    NUMBER(1),
  CONSUMIDOR_FINAL               NUMBER(1),
  CALCULA_ICMSST_ANTECIPADO      NUMBER(1),
  MOTIVO_ICMSST_ANTECIPADO       NUMBER(2),
  LIMINAR_EXCLUIR_ICMS_BASE_PIS  NUMBER(1),
  DESCONTO_VENDA_ECF             NUMBER(5,2),
  EXPORTAR_MODULO_PDV            NUMBER(1),
  -- sales preferences
  SEQUENCIAL_MODELO_ROTULO       NUMBER(10),
  SEQUENCIAL_TIPO_CLIENTE        NUMBER(10),
  SEQUENCIAL_TABELA_PRECO        NUMBER(10),
  ID_TIPO_TABELA                 NUMBER(10),
  ID_TIPO_FATURAMENTO            NUMBER(10),
  ID_ARQUIVO_FATURAMENTO         NUMBER(10),
  QUEBRA_NOTA_ITENS              NUMBER(1),
  QUEBRA_NOTA_LINHA              NUMBER(1),
  TOTAL_ITENS_QUEBRA             NUMBER(5),
  ESPECIE_PAGAMENTO              VARCHAR2(2),
  QUANTIDADE_DIAS_BLOQUEIO       NUMBER(5),
  BLOQUEIO_AUTOMATICO            NUMBER(1),
  INCLUIR_TAXA_ADICIONAL         NUMBER(1),
  PERMITIR_DESCONTO_ESPECIAL     NUMBER(1),
  INCLUIR_TELEMARKETING          NUMBER(1),
  UTILIZA_PARAMETRO_EXPORTACAO   NUMBER(1),
  LIMITE_DATA_PRODUCAO           NUMBER(5),
  EXIGE_INF_PEDIDO_COMPRA_XML    NUMBER(1),
  PERMITE_EXPEDIR_PROD_VENCIDO   NUMBER(1),
  COBRAR_FRETE_VENDA             NUMBER(1),
  CODIGO_MODALIDADE_FRETE        NUMBER(1),
  LAYOUT_ETQ_CLIENTE_EXPEDICAO   NUMBER(10),
  HORARIO_RECEBIMENTO            VARCHAR2(50),
  ENVIAR_ARQUIVO_EXPEDICAO_EMAIL NUMBER(1),
  ID_LAYOUT_ARQUIVO_EXP_REC      NUMBER(10),
  DIAS_VENCIMENTO_PERMITIDOS     VARCHAR2(100),
  UTILIZA_DIAS_FIXOS_VENCIMENTO  NUMBER(1),
  TIPO_DIAS_PERMITIDOS           VARCHAR2(1),
  DIAS_SEMANA_PERMITIDOS         VARCHAR2(20),
  IMPRIMIR_PESO_PADRAO_DANFE     NUMBER(1),
  OBSERVACAO                     VARCHAR2(2000),
  CODIGO_CONTA_CONTABIL          NUMBER(10),
  -- commercial information
  ID_CLIENTE_TAMANHO             NUMBER(10),
  ID_TIPO_ATENDIMENTO            NUMBER(10),
  ID_CLIENTE_METRAGEM            NUMBER(10),
  ID_CLIENTE_FUNCIONARIOS        NUMBER(10),
  BANDEJADO                      NUMBER(1),
  ID_PUBLICO_VENDAS              NUMBER(10),
  ID_CANAL_VENDAS                NUMBER(10),
  ID_CLIENTE_NIVEIS              NUMBER(10),
  -- purchase habits: hour of each weekday as a fraction of a day
  COMPRA_SEG_HORARIO             NUMBER(17,15),
  COMPRA_TER_HORARIO             NUMBER(17,15),
  COMPRA_QUA_HORARIO             NUMBER(17,15),
  COMPRA_QUI_HORARIO             NUMBER(17,15),
  COMPRA_SEX_HORARIO             NUMBER(17,15),
  COMPRA_SAB_HORARIO             NUMBER(17,15),
  STATUS_COMPRA                  NUMBER(1),
  -- the client as reference point at the Ravex service, with its state and city there
  ID_INTEGRACAO_RAVEX            VARCHAR2(30),
  ID_UF_RAVEX                    VARCHAR2(30),
  ID_CIDADE_RAVEX                VARCHAR2(30),
  -- named as the database reports them (schema and name); a situation that the
  -- client's code does not find is stored as 0
  CONSTRAINT FIN0010_0051 CHECK (SEQUENCIAL_SITUACAO_CLIENTE IS NULL OR SEQUENCIAL_SITUACAO_CLIENTE > 0),
  CONSTRAINT FIN0010_0057 CHECK (ESPECIE_PAGAMENTO IS NULL OR NVL(LENGTH(TRIM(ESPECIE_PAGAMENTO)), 0) > 0),
  CONSTRAINT FIN0010_0060 CHECK (TIPO_TROCA IS NULL OR NVL(LENGTH(TRIM(TIPO_TROCA)), 0) > 0)
);
-- The client with the codes and descriptions of its classification keys.
CREATE VIEW TALVO_FIN.V_CLIENTE AS
SELECT C.*, RV.NOME DESCRICAO_REGIAO, SC.CODIGO_SITUACAO, SC.DESCRICAO DESCRICAO_SITUACAO,
       SE.CODIGO_SETOR_ENTREGA, SE.DESCRICAO DESCRICAO_SETOR_ENTREGA,
       CASE WHEN CR.ID_CIDADE_REGIAO IS NOT NULL THEN CD.DESCRICAO || ' - ' || CD.UF || ' - Km Rota ' || CR.KM_ROTA END
         DESCRICAO_CIDADE_REGIAO,
       TC.CODIGO_TIPO_CLIENTE
  FROM TALVO_FIN.CLIENTE C
  LEFT JOIN TALVO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA
  LEFT JOIN TALVO_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE
  LEFT JOIN TALVO_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = C.ID_SETOR_ENTREGA
  LEFT JOIN TALVO_FIN.CIDADE_REGIAO CR ON CR.ID_CIDADE_REGIAO = C.ID_CIDADE_REGIAO
  LEFT JOIN TALVO_FIN.CIDADE CD ON CD.ID_CIDADE = CR.ID_CIDADE
  LEFT JOIN TALVO_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE;

-- Client situations (CODIGO_SITUACAO is what users type), client types,
-- registration types with the users who hold them and the documents each
-- asks for (PRAZO_ENTREGA: days to deliver), routes (a city and its distance).
CREATE TABLE TALVO_FIN.SITUACAO_CLIENTE (
  SEQUENCIAL_SITUACAO_CLIENTE  NUMBER(10) PRIMARY KEY,
  CODIGO_SITUACAO              NUMBER(5),
  DESCRICAO                    VARCHAR2(60)
);
CREATE TABLE TALVO_FIN.TIPO_CLIENTE (
  SEQUENCIAL_TIPO_CLIENTE  NUMBER(10) PRIMARY KEY,
  CODIGO_TIPO_CLIENTE      NUMBER(5),
  DESCRICAO                VARCHAR2(60),
  ID_CANAL_VENDAS          NUMBER(10),
  -- 1: the type's price tables (TIPO_CLIENTE_TABELA_PRECO) are its clients' tables
  UTILIZA_TABELA_PRECO_PADRAO NUMBER(1) DEFAULT 0,
  -- the client form's commercial tab: the type's details and its standard table
  DETALHES                 VARCHAR2(200),
  SEQUENCIAL_TABELA_PRECO  NUMBER(10),
  -- the client type as reference group at the Ravex service
  ID_INTEGRACAO_RAVEX      VARCHAR2(30)
);
-- The sales channel of a client type for one service type (else the type's own).
CREATE TABLE TALVO_FIN.TIPO_CLIENTE_CANAL (
  SEQUENCIAL_TIPO_CLIENTE  NUMBER(10) NOT NULL,
  ID_TIPO_ATENDIMENTO      NUMBER(10) NOT NULL,
  ID_CANAL_VENDAS          NUMBER(10),
  PRIMARY KEY (SEQUENCIAL_TIPO_CLIENTE, ID_TIPO_ATENDIMENTO)
);
CREATE TABLE TALVO_FIN.TIPO_CADASTRO (
  ID_TIPO_CADASTRO  NUMBER(10) PRIMARY KEY,
  CODIGO            NUMBER(5),
  DESCRICAO         VARCHAR2(60),
  PROPRIETARIO      NUMBER(1) DEFAULT 0,
  AGENTE_VENDA      NUMBER(1) DEFAULT 0
);
CREATE TABLE TALVO_FIN.TIPO_CADASTRO_USUARIO (
  ID_TIPO_CADASTRO  NUMBER(10) NOT NULL,
  USUARIO           VARCHAR2(30) NOT NULL,
  PRIMARY KEY (ID_TIPO_CADASTRO, USUARIO)
);
CREATE TABLE TALVO_FIN.TIPO_CADASTRO_DOCUMENTO (
  ID_TIPO_CADASTRO_DOCUMENTO  NUMBER(10) PRIMARY KEY,
  ID_TIPO_CADASTRO            NUMBER(10) NOT NULL,
  DESCRICAO                   VARCHAR2(100),
  PRAZO_ENTREGA               NUMBER(5) DEFAULT 0
);
CREATE TABLE TALVO_FIN.CIDADE_REGIAO (
  ID_CIDADE_REGIAO  NUMBER(10) PRIMARY KEY,
  ID_CIDADE         NUMBER(10),
  KM_ROTA           NUMBER(7,1)
);

-- A client's delivery places (CODIGO_LOCAL is the key as text).
CREATE TABLE TALVO_FIN.LOCAL_ENTREGA (
  SEQUENCIAL_LOCAL_ENTREGA  NUMBER(10) PRIMARY KEY,
  CODIGO_CLIENTE            NUMBER(10) NOT NULL,
  CODIGO_LOCAL              VARCHAR2(10),
  CODIGO_CIDADE             NUMBER(10),
  UF                        VARCHAR2(2),
  ENDERECO                  VARCHAR2(100),
  NUMERO                    VARCHAR2(20),
  BAIRRO                    VARCHAR2(60),
  CIDADE                    VARCHAR2(60),
  CEP                       VARCHAR2(10),
  TELEFONE                  VARCHAR2(20),
  CNPJ_COBRANCA             VARCHAR2(20),
  INSCRICAO_ESTADUAL        VARCHAR2(20),
  NUMERO_MATRICULA          VARCHAR2(20),
  ITINERARIO                VARCHAR2(400),
  RAZAO_SOCIAL              VARCHAR2(100),
  LATITUDE                  VARCHAR2(20),
  LONGITUDE                 VARCHAR2(20),
  PONTO_REFERENCIA          VARCHAR2(100),
  -- the place's state and city at the Ravex service
  ID_UF_RAVEX               VARCHAR2(30),
  ID_CIDADE_RAVEX           VARCHAR2(30)
);
CREATE SEQUENCE TALVO_FIN.SQ_LOCAL_ENTREGA START WITH 1;

-- Credit-limit requests ("P" pending, "E" being assessed, "A" approved,
-- "C" refused; ORIGEM "EN" first limit of a new client, "ES" client form,
-- "PD" order) and the documents a client delivers for its credit analysis.
CREATE TABLE TALVO_FIN.LIMITE_SOLICITACAO (
  ID_LIMITE_SOLICITACAO        NUMBER(10) PRIMARY KEY,
  CODIGO_CLIENTE               NUMBER(10) NOT NULL,
  DATA                         DATE,
  USUARIO                      VARCHAR2(30),
  VALOR_SOLICITADO             NUMBER(15,2),
  VALOR_APROVADO               NUMBER(15,2),
  SITUACAO                     VARCHAR2(1),
  DATA_SITUACAO                DATE,
  VALOR_ANTERIOR               NUMBER(15,2),
  MOTIVO                       VARCHAR2(200),
  OBSERVACAO                   VARCHAR2(2000),
  SEQUENCIAL_SITUACAO_CLIENTE  NUMBER(10),
  ORIGEM                       VARCHAR2(2),
  -- filled by the credit analysis
  VALOR_RECOMENDADO            NUMBER(15,2),
  SITUACAO_APROVADA            VARCHAR2(1),
  DATA_APROVACAO               DATE,
  USUARIO_APROVACAO            VARCHAR2(30)
);
CREATE SEQUENCE TALVO_FIN.SQ_LIMITE_SOLICITACAO START WITH 1;
CREATE TABLE TALVO_FIN.CLIENTE_DOCUMENTOS (
  ID_CLIENTE_DOCUMENTO        NUMBER(10) PRIMARY KEY,
  CODIGO_CLIENTE              NUMBER(10) NOT NULL,
  ID_TIPO_CADASTRO_DOCUMENTO  NUMBER(10) NOT NULL,
  DATA_VENCIMENTO             DATE,
  DATA_ENTREGA                DATE,
  USUARIO                     VARCHAR2(30)
);
CREATE SEQUENCE TALVO_FIN.SQ_CLIENTE_DOCUMENTOS START WITH 1;

-- A client's owners (partners) and their share; its attachments (DATA and
-- USUARIO filled by the database).
CREATE TABLE TALVO_FIN.CLIENTE_PROPRIETARIO (
  ID_CLIENTE_PROPRIETARIO  NUMBER(10) PRIMARY KEY,
  CODIGO_CLIENTE           NUMBER(10) NOT NULL,
  NOME                     VARCHAR2(100),
  CPF                      VARCHAR2(14),
  PERCENTUAL               NUMBER(5,2),
  DATA_ENTRADA             DATE
);
CREATE SEQUENCE TALVO_FIN.SQ_CLIENTE_PROPRIETARIO START WITH 1;
CREATE TABLE TALVO_FIN.ANEXO_CLIENTE (
  ID_ANEXO        NUMBER(10) PRIMARY KEY,
  CODIGO_CLIENTE  NUMBER(10) NOT NULL,
  OBSERVACAO      VARCHAR2(80),
  NOME_ANEXO      VARCHAR2(255),
  ANEXO           BLOB,
  DATA            DATE DEFAULT SYSDATE,
  USUARIO         VARCHAR2(30) DEFAULT USER
);
CREATE SEQUENCE TALVO_FIN.SQ_ANEXO_CLIENTE START WITH 1;

-- Dependants of a client (GRAU_PARENTESCO 1 child … 8 other).
CREATE TABLE TALVO_FIN.DEPENDENTES (
  SEQUENCIAL_DEPENDENTES  NUMBER(10) PRIMARY KEY,
  CODIGO_CLIENTE          NUMBER(10) NOT NULL,
  NOME                    VARCHAR2(100),
  DATA_NASCIMENTO         DATE,
  SEXO                    VARCHAR2(1),
  GRAU_PARENTESCO         NUMBER(2),
  RG                      VARCHAR2(20),
  CPF                     VARCHAR2(14),
  INATIVO                 NUMBER(1) DEFAULT 0
);
CREATE SEQUENCE TALVO_FIN.SQ_DEPENDENTES START WITH 1;

-- Sales agents (role "Representante").
CREATE TABLE TALVO_FIN.REPRESENTANTE (
  CODIGO_REPRESENTANTE   NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE            NUMBER(10),
  TIPO_PESSOA            VARCHAR2(1),
  CGC_CPF                VARCHAR2(20),
  INSCRICAO_ESTADUAL_RG  VARCHAR2(20),
  RAZAO_SOCIAL           VARCHAR2(100),
  NOME_FANTASIA          VARCHAR2(100),
  CEP                    VARCHAR2(10),
  ENDERECO               VARCHAR2(100),
  NUMERO                 VARCHAR2(20),
  BAIRRO                 VARCHAR2(60),
  CIDADE                 VARCHAR2(60),
  UF                     VARCHAR2(2),
  CAIXA_POSTAL           VARCHAR2(20),
  E_MAIL                 VARCHAR2(200),
  FONE                   VARCHAR2(20),
  FAX                    VARCHAR2(20),
  FONE_CELULAR           VARCHAR2(20),
  ID_TIPO_COMISSAO       NUMBER(10),
  -- order entry: the agent's type (S supervisor, G manager) and the order form it types by default
  TIPO_AGENTE VARCHAR2(1),
  VENDA_PADRAO VARCHAR2(2),
  -- the discounts the agent may give on an order (1 = may): promotional, financial, special
  DESCONTO_PROMOCIONAL NUMBER(1) DEFAULT 0,
  DESCONTO_CONCEDIDO   NUMBER(1) DEFAULT 0,
  DESCONTO_ESPECIAL    NUMBER(1) DEFAULT 0,
  -- the agent's commission on lines without one of their own
  COMISSAO NUMBER(7,4),
  -- the agent screen: commission closing type, automatic client block, credit check, the team
  -- commission of a manager or supervisor (base C commission, L settlement) and the stamp of the
  -- last change of the commission type
  ID_TIPO_FECHAMENTO_COMISSAO   NUMBER(10),
  BLOQUEIO_AUTOMATICO           NUMBER(1) DEFAULT 1,
  VERIFICA_LIMITE_CREDITO       NUMBER(1) DEFAULT 1,
  RECEBE_COMISSAO_EQUIPE        NUMBER(1) DEFAULT 0,
  ID_TIPO_COMISSAO_EQUIPE       NUMBER(10),
  BASE_COMISSAO_SUPERVISOR      VARCHAR2(1),
  DATA_ALTERACAO_TIPO_COMISSAO  DATE,
  USUARIO_ALTERA_TIPO_COMISSAO  VARCHAR2(30),
  -- kinds of sale allowed (counter, telephone, visit; VENDA_PADRAO BA, TE or VI the default)
  VENDA_BALCAO                  NUMBER(1) DEFAULT 0,
  VENDA_TELEFONE                NUMBER(1) DEFAULT 0,
  VENDA_VISITA                  NUMBER(1) DEFAULT 0,
  PERCENTUAL_LIMITE_PEDIDO      NUMBER(7,2),
  CODIGO_CONTA_CONTABIL         NUMBER(10),
  CODIGO_OBJETO_CUSTO           NUMBER(10),
  -- the handheld order device reads the password as typed
  SENHA_POCKET                  VARCHAR2(20),
  ABATIMENTO_AUTOMATICO_TIT     NUMBER(1) DEFAULT 0,
  ACESSAR_COBRANCA              NUMBER(1) DEFAULT 0,
  PARTICIPA_CAMPANHA_VENDA      NUMBER(1) DEFAULT 0,
  CODIGO_GERENTE                NUMBER(10),
  PERCENTUAL_FATURAMENTO        NUMBER(7,4),
  PERCENTUAL_RECEBIMENTO        NUMBER(7,4),
  CODIGO_FUNCIONARIO            NUMBER(10),
  COMISSAO_AVISTA               NUMBER(7,4),
  COMISSAO_OUTROS               NUMBER(7,4)
);

-- Cities and postal codes (CODIGO equals ID_CIDADE; CODIGO_MUNICIPIO is IBGE's).
CREATE TABLE TALVO_FIN.CIDADE (
  ID_CIDADE         NUMBER(10) PRIMARY KEY,
  CODIGO            NUMBER(10),
  DESCRICAO         VARCHAR2(60) NOT NULL,
  UF                VARCHAR2(2),
  CODIGO_MUNICIPIO  NUMBER(7),
  CODIGO_MUNICIPIO_IBGE NUMBER(7),
  LATITUDE          VARCHAR2(20),
  LONGITUDE         VARCHAR2(20)
);
CREATE TABLE TALVO_FIN.CEP (
  CEP            VARCHAR2(10) PRIMARY KEY,
  LOGRADOURO     VARCHAR2(100),
  BAIRRO         VARCHAR2(60),
  CODIGO_CIDADE  NUMBER(10)
);
-- Towns the postal-code service finds that are not yet in TALVO_FIN.CIDADE
-- (above the hand-kept towns' numbers).
CREATE SEQUENCE TALVO_FIN.SQ_CIDADE START WITH 100000;

-- A client's occurrences (taxpayer lookups among them) and its block history.
CREATE TABLE TALVO_FIN.OCORRENCIA_CLIENTE (
  SEQUENCIAL_OCORRENCIA_CLIENTE  NUMBER(10) PRIMARY KEY,
  CODIGO_CLIENTE                 NUMBER(10),
  DATA                           DATE,
  TIPO_CONSULTA                  VARCHAR2(1),
  TIPO_OCORRENCIA                NUMBER(3),
  HISTORICO                      VARCHAR2(1024),
  DATA_CRIACAO                   DATE,
  USUARIO                        VARCHAR2(30),
  NOME_ARQUIVO                   VARCHAR2(100),
  ARQUIVO                        BLOB,
  DATA_AGENDA                    DATE,
  BV_MOTIVO_OCORRENCIA           NUMBER(5) DEFAULT 0,
  ARQUIVO_OCORRENCIA             BLOB
);
CREATE SEQUENCE TALVO_FIN.SQ_OCORRENCIA_CLIENTE START WITH 1;
-- Reasons of an SCPC Boa Vista occurrence.
CREATE TABLE TALVO_FIN.MOTIVO_OCORRENCIA_SCPC_BV (
  CODIGO_MOTIVO_OCORRENCIA     NUMBER(5) PRIMARY KEY,
  DESCRICAO_MOTIVO_OCORRENCIA  VARCHAR2(100)
);
CREATE VIEW TALVO_FIN.V_MOTIVO_OCORRENCIA_SCPC_BV AS
SELECT CODIGO_MOTIVO_OCORRENCIA, DESCRICAO_MOTIVO_OCORRENCIA FROM TALVO_FIN.MOTIVO_OCORRENCIA_SCPC_BV;
CREATE VIEW TALVO_FIN.V_OCORRENCIA_CLIENTE AS
SELECT O.SEQUENCIAL_OCORRENCIA_CLIENTE, O.CODIGO_CLIENTE, O.DATA, O.USUARIO, O.HISTORICO,
       SUBSTR(O.HISTORICO, 1, 250) HISTORICO_REDUZIDO, O.DATA_AGENDA, O.TIPO_OCORRENCIA, O.TIPO_CONSULTA,
       CASE O.TIPO_CONSULTA WHEN 'E' THEN 'Serasa' WHEN 'S' THEN 'SCI' WHEN 'P' THEN 'SPC' WHEN 'Z' THEN 'Sefaz'
         WHEN 'B' THEN 'SCPC Boa Vista' ELSE 'Outras' END DESC_TIPO_CONSULTA,
       O.BV_MOTIVO_OCORRENCIA, M.DESCRICAO_MOTIVO_OCORRENCIA, O.NOME_ARQUIVO, O.ARQUIVO
  FROM TALVO_FIN.OCORRENCIA_CLIENTE O
  LEFT JOIN TALVO_FIN.MOTIVO_OCORRENCIA_SCPC_BV M ON M.CODIGO_MOTIVO_OCORRENCIA = O.BV_MOTIVO_OCORRENCIA;
CREATE TABLE TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (
  ID_HISTORICO_BLOQUEIO  NUMBER(10) PRIMARY KEY,
  DATA                   DATE,
  MOTIVO                 VARCHAR2(200),
  TIPO                   VARCHAR2(1),
  CODIGO_CLIENTE         NUMBER(10),
  USUARIO                VARCHAR2(30),
  TIPO_MOTIVO            NUMBER(3)
);
CREATE SEQUENCE TALVO_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE START WITH 1;

-- Commission types of sales agents; COMPOSICAO "R" is the merchant's own
-- resale (an agent who is also the order's client).
CREATE TABLE TALVO_FIN.TIPO_COMISSAO (
  ID_TIPO_COMISSAO  NUMBER(10) PRIMARY KEY,
  DESCRICAO         VARCHAR2(60),
  COMPOSICAO        VARCHAR2(1),
  -- the fixed and variable shares and the billing/settlement split (per cent)
  COMISSAO_FIXA     NUMBER(7,4),
  COMISSAO_VARIAVEL NUMBER(7,4),
  FATURAMENTO       NUMBER(7,4),
  LIQUIDACAO        NUMBER(7,4)
);
-- The ranges of a commission type's variable share.
CREATE TABLE TALVO_FIN.TIPO_COMISSAO_VARIAVEL (
  ID_TIPO_COMISSAO_VARIAVEL  NUMBER(10) PRIMARY KEY,
  ID_TIPO_COMISSAO           NUMBER(10) NOT NULL,
  TIPO                       VARCHAR2(20),
  DESCRICAO                  VARCHAR2(60),
  FAIXA_INICIAL              NUMBER(7,2),
  FAIXA_FINAL                NUMBER(7,2),
  PREMIO                     NUMBER(7,2)
);
-- How an agent's commission is paid per company: shares among receiving suppliers by title species
-- (a company's shares add up to 100).
CREATE TABLE TALVO_FIN.CRITERIO_PAGAMENTO_COMISSAO (
  ID_CRITERIO_PAGAMENTO_COMISSAO  NUMBER(10) PRIMARY KEY,
  CODIGO_REPRESENTANTE            NUMBER(10) NOT NULL,
  SEQUENCIAL_ESPECIE_TITULO       NUMBER(10),
  PERCENTUAL_PAGAMENTO            NUMBER(7,2),
  ID_ENTIDADE                     NUMBER(10),
  CODIGO_EMPRESA                  NUMBER(5)
);
CREATE SEQUENCE TALVO_FIN.SQ_CRITERIO_PAGAMENTO_COMISSAO START WITH 1;
-- A manager's or supervisor's team, and the agents that substitute an agent in a period.
CREATE TABLE TALVO_FIN.AGENTE_VENDEDOR (
  ID_AGENTE_VENDEDOR    NUMBER(10) PRIMARY KEY,
  CODIGO_REPRESENTANTE  NUMBER(10) NOT NULL,
  CODIGO_VENDEDOR       NUMBER(10) NOT NULL
);
CREATE SEQUENCE TALVO_FIN.SQ_AGENTE_VENDEDOR START WITH 1;
CREATE TABLE TALVO_FIN.SUPLENTE (
  ID_SUPLENTE           NUMBER(10) PRIMARY KEY,
  CODIGO_REPRESENTANTE  NUMBER(10) NOT NULL,
  CODIGO_SUPLENTE       NUMBER(10) NOT NULL,
  DATA_INICIAL          DATE,
  DATA_FINAL            DATE
);
CREATE SEQUENCE TALVO_FIN.SQ_SUPLENTE START WITH 1;
-- How agents' and advisers' commissions are closed (settled).
CREATE TABLE TALVO_FIN.TIPO_FECHAMENTO_COMISSAO (
  ID_TIPO_FECHAMENTO_COMISSAO  NUMBER(10) PRIMARY KEY,
  DESCRICAO                    VARCHAR2(60)
);

-- Collection species of orders and titles (TIPO "CO" bank slip, "CA" duplicate): TALVO_FIN.ESPECIE_COBRANCA above.

-- Order entry: sales regions of the order list and the users who see them,
-- representatives' minimum order per payment kind, clients' payment kinds,
-- post-dated cheques and their returns.
CREATE TABLE TALVO_FIN.REGIAO_VENDA (
  SEQUENCIAL_REGIAO_VENDA  NUMBER(10) PRIMARY KEY,
  NOME                     VARCHAR2(100),
  SEQUENCIAL_SETOR_VENDA   NUMBER(10)
);
CREATE TABLE TALVO_FIN.REGIAO_USUARIO (
  SEQUENCIAL_REGIAO_VENDA  NUMBER(10) NOT NULL,
  USUARIO                  VARCHAR2(30) NOT NULL,
  PRIMARY KEY (SEQUENCIAL_REGIAO_VENDA, USUARIO)
);
CREATE TABLE TALVO_FIN.ESPECIE_COBRANCA_REPRES (
  ID_ESPECIE_COBRANCA_REPRES  NUMBER(10) PRIMARY KEY,
  CODIGO_REPRESENTANTE        NUMBER(10) NOT NULL,
  ID_ESPECIE_COBRANCA         NUMBER(5) NOT NULL,
  PEDIDO_MINIMO               NUMBER(15,2)
);
CREATE SEQUENCE TALVO_FIN.SQ_ESPECIE_COBRANCA_REPRES START WITH 1;
-- One link a kind of charge and agent.
CREATE UNIQUE INDEX TALVO_FIN.UK_ESPECIE_COBRANCA_REPRES ON TALVO_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA);
CREATE TABLE TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (
  CODIGO_CLIENTE       NUMBER(10) NOT NULL,
  ID_ESPECIE_COBRANCA  NUMBER(5) NOT NULL,
  ID_ESPECIE_COBRANCA_CLIENTE  NUMBER(10),
  PADRAO               NUMBER(1),
  PRIMARY KEY (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA)
);
CREATE SEQUENCE TALVO_FIN.SQ_ESPECIE_COBRANCA_CLIENTE START WITH 1;
CREATE TABLE TALVO_FIN.CHEQUE_PRE (
  SEQUENCIAL_CHEQUE_PRE  NUMBER(10) PRIMARY KEY,
  CODIGO_CLIENTE        NUMBER(10),
  CODIGO_EMPRESA_LOCAL  NUMBER(5),
  NUMERO_CHEQUE         NUMBER(10),
  VENCIMENTO            DATE,
  VALOR                 NUMBER(15,2),
  DATA_BAIXA            DATE,
  -- a post-dated cheque of a settlement: bank, agency, account and number
  -- (CODIGO_BARRA the CMC-7 line), the account that receives it
  SEQUENCIAL_COBRANCA        NUMBER(10),
  CODIGO_EMPENHO             NUMBER(10),
  CODIGO_TIPO_BAIXA          NUMBER(5),
  CODIGO_BANCO               NUMBER(5),
  CODIGO_AGENCIA             VARCHAR2(10),
  NUMERO_CONTA               VARCHAR2(20),
  TIPO_PESSOA                VARCHAR2(1),
  CPF                        VARCHAR2(20),
  DATA                       DATE,
  VENCIMENTO_ORIGINAL        DATE,
  DATA_DEVOLUCAO             DATE,
  NUMERO_COBRANCA            NUMBER(10),
  ACRESCIMO                  NUMBER(15,2),
  DESCONTO                   NUMBER(15,2),
  CODIGO_EMPRESA             NUMBER(5),
  SEQUENCIAL_AGENCIA         NUMBER(10),
  PORTADOR                   VARCHAR2(100),
  CODIGO_REPRESENTANTE       NUMBER(10),
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10),
  SEQUENCIAL_ESPECIE_TITULO  NUMBER(10),
  CODIGO_BARRA               VARCHAR2(40)
);
CREATE TABLE TALVO_FIN.MOTIVO_DEVOLUCAO (
  ID_MOTIVO_DEVOLUCAO  NUMBER(5) PRIMARY KEY,
  DESCRICAO            VARCHAR2(100)
);
CREATE TABLE TALVO_FIN.MOVIMENTO_CHEQUE_PRE (
  ID_MOVIMENTO_CHEQUE_PRE  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_CHEQUE_PRE    NUMBER(10),
  TIPO                     NUMBER(2),  -- 2 returned
  ID_MOTIVO_DEVOLUCAO      NUMBER(5),
  DATA                     DATE
);
-- Sales sectors: a region belongs to one (REGIAO_VENDA.SEQUENCIAL_SETOR_VENDA).
CREATE TABLE TALVO_FIN.SETOR_VENDA (
  SEQUENCIAL_SETOR_VENDA  NUMBER(10) PRIMARY KEY,
  NOME                    VARCHAR2(100)
);

-- Credit-analysis forms a client's credit is weighed by.
CREATE TABLE TALVO_FIN.TIPO_ANALISE_CREDITO (
  ID_TIPO_ANALISE_CREDITO  NUMBER(5) PRIMARY KEY,
  DESCRICAO                VARCHAR2(100),
  -- form 2 (Supplier Pay): 1 when an invoice issued in FS-DA is billed to Supplier Pay while in processing
  SUPPLIER_ENVIO_NFE_FSDA  NUMBER(1) DEFAULT 0,
  -- the service's logo, shown on the order detail for the clients it analyses
  SUPPLIER_LOGOTIPO        BLOB
);

-- The price tables a client may buy from, at most one its default; a client
-- type with a standard table set keeps its own list, copied to its clients.
CREATE TABLE TALVO_FIN.CLIENTE_TABELA_PRECO (
  ID_CLIENTE_TABELA_PRECO  NUMBER(10) PRIMARY KEY,
  CODIGO_CLIENTE           NUMBER(10) NOT NULL,
  SEQUENCIAL_TABELA_PRECO  NUMBER(10) NOT NULL,
  PADRAO                   NUMBER(1) DEFAULT 0
);
CREATE SEQUENCE TALVO_FIN.SQ_CLIENTE_TABELA_PRECO START WITH 1;
CREATE TABLE TALVO_FIN.TIPO_CLIENTE_TABELA_PRECO (
  SEQUENCIAL_TIPO_CLIENTE  NUMBER(10) NOT NULL,
  SEQUENCIAL_TABELA_PRECO  NUMBER(10) NOT NULL,
  PADRAO                   NUMBER(1) DEFAULT 0,
  PRIMARY KEY (SEQUENCIAL_TIPO_CLIENTE, SEQUENCIAL_TABELA_PRECO)
);

-- The label layouts printed for a client's shipments.
CREATE TABLE TALVO_FIN.CLIENTE_ETIQUETA (
  ID_CLIENTE_ETIQUETA  NUMBER(10) PRIMARY KEY,
  CODIGO_CLIENTE       NUMBER(10) NOT NULL,
  ID_LAYOUT_EXP        NUMBER(10) NOT NULL
);
CREATE SEQUENCE TALVO_FIN.SQ_CLIENTE_ETIQUETA START WITH 1;

-- Supplier-specific information about a client: a type and its value; a type
-- with RESTRICAO_VALOR 1 takes only the values listed for it.
CREATE TABLE TALVO_FIN.TIPO_INFORMACAO (
  ID_TIPO_INFORMACAO  NUMBER(10) PRIMARY KEY,
  DESCRICAO           VARCHAR2(100),
  RESTRICAO_VALOR     NUMBER(1) DEFAULT 0
);
CREATE TABLE TALVO_FIN.TIPO_INFORMACAO_VALOR (
  ID_TIPO_INFORMACAO  NUMBER(10) NOT NULL,
  VALOR               VARCHAR2(100) NOT NULL,
  DESCRICAO           VARCHAR2(100),
  PRIMARY KEY (ID_TIPO_INFORMACAO, VALOR)
);
CREATE TABLE TALVO_FIN.CLIENTE_FORNECEDOR (
  CODIGO_CLIENTE      NUMBER(10) NOT NULL,
  CODIGO_FORNECEDOR   NUMBER(10) NOT NULL,
  ID_TIPO_INFORMACAO  NUMBER(10) NOT NULL,
  VALOR               VARCHAR2(100),
  ID_CLIENTE_FORNECEDOR  NUMBER(10),
  PRIMARY KEY (CODIGO_CLIENTE, CODIGO_FORNECEDOR, ID_TIPO_INFORMACAO)
);
CREATE SEQUENCE TALVO_FIN.SQ_CLIENTE_FORNECEDOR START WITH 1;

-- The collection species a current account serves, per company.
CREATE TABLE TALVO_FIN.CONTA_CORRENTE_ESPECIE (
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10) NOT NULL,
  ID_ESPECIE_COBRANCA        NUMBER(5) NOT NULL,
  CODIGO_EMPRESA             NUMBER(5)
);

-- Settlement of titles to receive. A settlement type may be forbidden for a
-- collection species (one row each), kept to some users and to some bank
-- accounts (a type without rows in TIPO_BAIXA_USUARIO or
-- TIPO_BAIXA_CONTA_CORRENTE is open to every user or account; see
-- PKG_TIPO_BAIXA).
CREATE TABLE TALVO_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (
  CODIGO_TIPO_BAIXA    NUMBER(5) NOT NULL,
  ID_ESPECIE_COBRANCA  NUMBER(5) NOT NULL,
  PRIMARY KEY (CODIGO_TIPO_BAIXA, ID_ESPECIE_COBRANCA)
);
CREATE TABLE TALVO_FIN.TIPO_BAIXA_USUARIO (
  CODIGO_TIPO_BAIXA  NUMBER(5) NOT NULL,
  USERNAME           VARCHAR2(30) NOT NULL,
  PRIMARY KEY (CODIGO_TIPO_BAIXA, USERNAME)
);
CREATE TABLE TALVO_FIN.TIPO_BAIXA_CONTA_CORRENTE (
  CODIGO_TIPO_BAIXA          NUMBER(5) NOT NULL,
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10) NOT NULL,
  PRIMARY KEY (CODIGO_TIPO_BAIXA, SEQUENCIAL_CONTA_CORRENTE)
);
-- Bank histories and movement species (TIPO "C" credit, "D" debit).
CREATE TABLE TALVO_FIN.HISTORICO_BANCARIO (
  CODIGO_HISTORICO_BANCARIO  NUMBER(5) PRIMARY KEY,
  DESCRICAO                  VARCHAR2(60),
  CODIGO_ESPECIE_MOVIMENTO   VARCHAR2(5),
  PERMITE_ALTERAR_ESPECIE    NUMBER(1) DEFAULT 1
);
CREATE TABLE TALVO_FIN.ESPECIE_MOVIMENTO (
  CODIGO_ESPECIE_MOVIMENTO  VARCHAR2(5) PRIMARY KEY,
  DESCRICAO                 VARCHAR2(60),
  TIPO                      VARCHAR2(1)
);
CREATE SEQUENCE TALVO_FIN.SQ_MOVIMENTO_BANCARIO START WITH 1000;
CREATE SEQUENCE TALVO_FIN.SQ_RECEBIMENTO_TITULO START WITH 1000;
CREATE SEQUENCE TALVO_FIN.SQ_RECEBIMENTO_FATURA START WITH 1000;
CREATE SEQUENCE TALVO_FIN.SQ_RECEBIMENTO_TITULO_CHEQUE START WITH 1000;
CREATE SEQUENCE TALVO_FIN.SQ_CHEQUE_PRE START WITH 1000;
-- A cheque settlement: each title's RECEBIMENTO_TITULO_CHEQUE row linked to
-- every cheque of the settlement.
CREATE TABLE TALVO_FIN.LINK_RECEBIMENTO_CHEQUE (
  ID_LINK_RECEBIMENTO_CHEQUE    NUMBER(10) PRIMARY KEY,
  ID_RECEBIMENTO_TITULO_CHEQUE  NUMBER(10) NOT NULL,
  SEQUENCIAL_CHEQUE_PRE         NUMBER(10) NOT NULL
);
CREATE SEQUENCE TALVO_FIN.SQ_LINK_RECEBIMENTO_CHEQUE START WITH 1;
CREATE INDEX TALVO_FIN.IX_LINK_RECEBIMENTO_CHEQUE ON TALVO_FIN.LINK_RECEBIMENTO_CHEQUE (SEQUENCIAL_CHEQUE_PRE);
-- The settlements (RECEBIMENTO_TITULO.SEQUENCIAL_RECEBIMENTO) a promissory
-- note (the title SEQUENCIAL_TITULO_RECEBER) refers to.
CREATE TABLE TALVO_FIN.LINK_RECEBIMENTO_NOTA (
  ID_LINK_RECEBIMENTO_NOTA   NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10) NOT NULL,
  ID_RECEBIMENTO_TITULO      NUMBER(10) NOT NULL
);

-- The work rows of one settlement, private to the database session.
CREATE GLOBAL TEMPORARY TABLE TALVO_FIN.WORK_RECEBIMENTO (
  SEQUENCIAL_MOVIMENTO_BANCARIO  NUMBER,
  SEQUENCIAL_CHEQUE_PRE          NUMBER,
  SEQUENCIAL_TITULO_RECEBER      NUMBER,
  CONTA_ACRESCIMO1               NUMBER,
  CODIGO_TIPO_BAIXA              NUMBER(3),
  VALOR_BRUTO                    NUMBER(12,2),
  VALOR_LIQUIDO                  NUMBER(12,2),
  ACRESCIMO1                     NUMBER(8,2),
  ACRESCIMO2                     NUMBER(8,2),
  DESCONTO1                      NUMBER(8,2),
  DESCONTO2                      NUMBER(8,2),
  DATA                           DATE,
  CONTA_ACRESCIMO2               NUMBER,
  CONTA_DESCONTO1                NUMBER,
  CONTA_DESCONTO2                NUMBER,
  OBSERVACAO                     VARCHAR2(512)
) ON COMMIT PRESERVE ROWS;

-- What settles a title: its settlement rows by bank, by cheque and by
-- invoice (a conversion's are invoice rows of a type "V"); rows without a
-- settlement type are receipts kept for history and settle nothing.
CREATE VIEW TALVO_FIN.V_BAIXA_TITULO_RECEBER AS
  SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO
    FROM TALVO_FIN.RECEBIMENTO_TITULO WHERE CODIGO_TIPO_BAIXA IS NOT NULL AND NVL(CANCELADO, 0) = 0
  UNION ALL
  SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, NVL(VALOR_BRUTO, VALOR), VALOR_LIQUIDO
    FROM TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE CODIGO_TIPO_BAIXA IS NOT NULL
  UNION ALL
  SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, NVL(VALOR_BRUTO, VALOR), VALOR_LIQUIDO
    FROM TALVO_FIN.RECEBIMENTO_FATURA WHERE CODIGO_TIPO_BAIXA IS NOT NULL;

-- Open titles: not settled, with what is still open and the days overdue.
CREATE VIEW TALVO_FIN.V_TITULO_RECEBER_ABERTO AS
  SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, T.NUMERO_TITULO, T.CODIGO_CLIENTE,
         C.RAZAO_SOCIAL DESCRICAO, E.CODIGO_ESPECIE, T.SEQUENCIAL_ESPECIE_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO,
         T.VALOR, NVL(T.VALOR_BAIXADO, 0) VALOR_RECEBIDO,
         GREATEST(NVL(T.VALOR, 0) - NVL(T.VALOR_BAIXADO, 0), 0) VALOR_ABERTO,
         TRUNC(SYSDATE) - TRUNC(T.DATA_VENCIMENTO) DIAS_ATRASO, T.DATA_DESCONTO, NVL(T.DESCONTO, 0) DESCONTO,
         NVL(T.ABATIMENTO, 0) ABATIMENTO, T.MULTA, T.MORA_DIARIA, T.CODIGO_REPRESENTANTE, T.CODIGO_EMPENHO,
         T.CODIGO_INDICE, T.ID_ESPECIE_COBRANCA
    FROM TALVO_FIN.TITULO_RECEBER T
    LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
    LEFT JOIN TALVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
   WHERE T.DATA_BAIXA IS NULL;

-- Post-dated cheques with the names the settlement screens show.
CREATE VIEW TALVO_FIN.V_CHEQUE_PRE AS
  SELECT CH.SEQUENCIAL_CHEQUE_PRE, CH.SEQUENCIAL_COBRANCA, CH.CODIGO_CLIENTE, CL.RAZAO_SOCIAL CLIENTE,
         CH.CODIGO_EMPENHO, EP.DESCRICAO EMPENHO, CH.CODIGO_TIPO_BAIXA, CH.CODIGO_BANCO, B.NOME BANCO,
         CH.CODIGO_AGENCIA, CH.NUMERO_CONTA, CH.NUMERO_CHEQUE, CH.TIPO_PESSOA, CH.CPF, CH.VALOR, CH.DATA,
         CH.VENCIMENTO_ORIGINAL, CH.VENCIMENTO, CH.DATA_DEVOLUCAO, CH.NUMERO_COBRANCA, CH.ACRESCIMO, CH.DESCONTO,
         CH.CODIGO_EMPRESA, CH.SEQUENCIAL_AGENCIA, CH.PORTADOR, CH.CODIGO_REPRESENTANTE, CH.CODIGO_EMPRESA_LOCAL,
         CH.SEQUENCIAL_CONTA_CORRENTE, CH.SEQUENCIAL_ESPECIE_TITULO, ET.CODIGO_ESPECIE, ET.DESCRICAO DESCRICAO_ESPECIE,
         CH.CODIGO_BARRA, CH.DATA_BAIXA,
         CASE WHEN CH.DATA_BAIXA IS NULL THEN 0 ELSE CH.VALOR END VALOR_BAIXADO
    FROM TALVO_FIN.CHEQUE_PRE CH
    LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = CH.CODIGO_CLIENTE
    LEFT JOIN TALVO_GER.EMPENHO EP ON EP.CODIGO_EMPENHO = CH.CODIGO_EMPENHO
    LEFT JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = CH.CODIGO_BANCO
    LEFT JOIN TALVO_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = CH.SEQUENCIAL_ESPECIE_TITULO;

-- A title is settled when its settlement rows cover its value (DATA_BAIXA the
-- last row's day, its type and the user) and open again when they no longer
-- do; VALOR_BAIXADO is their gross sum and VALOR_RECEBIDO their net sum.
CREATE TRIGGER TALVO_FIN.TG_BAIXA_RT_INS
  AFTER INSERT ON TALVO_FIN.RECEBIMENTO_TITULO
  FOR EACH ROW
BEGIN
  UPDATE TALVO_FIN.TITULO_RECEBER
     SET VALOR_BAIXADO = (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER),
         VALOR_RECEBIDO = (SELECT NVL(SUM(B.VALOR_LIQUIDO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER),
         DATA_BAIXA = CASE WHEN (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER) >= NVL(VALOR, 0) THEN (SELECT MAX(B.DATA) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER) END,
         CODIGO_TIPO_BAIXA = CASE WHEN (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER) >= NVL(VALOR, 0) THEN (SELECT MAX(B.CODIGO_TIPO_BAIXA) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER) END,
         USUARIO_BAIXA = CASE WHEN (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER) >= NVL(VALOR, 0) THEN USER END
   WHERE SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER AND :NEW.CODIGO_TIPO_BAIXA IS NOT NULL;
END;
CREATE TRIGGER TALVO_FIN.TG_BAIXA_RT_DEL
  AFTER DELETE ON TALVO_FIN.RECEBIMENTO_TITULO
  FOR EACH ROW
BEGIN
  UPDATE TALVO_FIN.TITULO_RECEBER
     SET VALOR_BAIXADO = (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER),
         VALOR_RECEBIDO = (SELECT NVL(SUM(B.VALOR_LIQUIDO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER),
         DATA_BAIXA = CASE WHEN (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER) >= NVL(VALOR, 0) THEN (SELECT MAX(B.DATA) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER) END,
         CODIGO_TIPO_BAIXA = CASE WHEN (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER) >= NVL(VALOR, 0) THEN (SELECT MAX(B.CODIGO_TIPO_BAIXA) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER) END,
         USUARIO_BAIXA = CASE WHEN (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER) >= NVL(VALOR, 0) THEN USER END
   WHERE SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER AND :OLD.CODIGO_TIPO_BAIXA IS NOT NULL;
END;
-- A settlement row deleted while in force is a cancelled settlement.
CREATE TRIGGER TALVO_FIN.TG_CANCELAMENTO_RT_DEL
  AFTER DELETE ON TALVO_FIN.RECEBIMENTO_TITULO
  FOR EACH ROW
BEGIN
  INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO_CANCELADO (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_RECEBIMENTO,
         DATA_CANCELAMENTO, USUARIO_CANCELAMENTO, DATA_BAIXA, VALOR)
  SELECT :OLD.SEQUENCIAL_TITULO_RECEBER, :OLD.SEQUENCIAL_RECEBIMENTO, SYSDATE, USER, :OLD.DATA, :OLD.VALOR_LIQUIDO
    FROM DUAL
   WHERE :OLD.CODIGO_TIPO_BAIXA IS NOT NULL AND NVL(:OLD.CANCELADO, 0) = 0;
END;
CREATE TRIGGER TALVO_FIN.TG_BAIXA_RC_INS
  AFTER INSERT ON TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE
  FOR EACH ROW
BEGIN
  UPDATE TALVO_FIN.TITULO_RECEBER
     SET VALOR_BAIXADO = (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER),
         VALOR_RECEBIDO = (SELECT NVL(SUM(B.VALOR_LIQUIDO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER),
         DATA_BAIXA = CASE WHEN (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER) >= NVL(VALOR, 0) THEN (SELECT MAX(B.DATA) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER) END,
         CODIGO_TIPO_BAIXA = CASE WHEN (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER) >= NVL(VALOR, 0) THEN (SELECT MAX(B.CODIGO_TIPO_BAIXA) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER) END,
         USUARIO_BAIXA = CASE WHEN (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER) >= NVL(VALOR, 0) THEN USER END
   WHERE SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER AND :NEW.CODIGO_TIPO_BAIXA IS NOT NULL;
END;
CREATE TRIGGER TALVO_FIN.TG_BAIXA_RC_DEL
  AFTER DELETE ON TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE
  FOR EACH ROW
BEGIN
  UPDATE TALVO_FIN.TITULO_RECEBER
     SET VALOR_BAIXADO = (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER),
         VALOR_RECEBIDO = (SELECT NVL(SUM(B.VALOR_LIQUIDO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER),
         DATA_BAIXA = CASE WHEN (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER) >= NVL(VALOR, 0) THEN (SELECT MAX(B.DATA) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER) END,
         CODIGO_TIPO_BAIXA = CASE WHEN (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER) >= NVL(VALOR, 0) THEN (SELECT MAX(B.CODIGO_TIPO_BAIXA) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER) END,
         USUARIO_BAIXA = CASE WHEN (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER) >= NVL(VALOR, 0) THEN USER END
   WHERE SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER AND :OLD.CODIGO_TIPO_BAIXA IS NOT NULL;
END;
CREATE TRIGGER TALVO_FIN.TG_BAIXA_RF_INS
  AFTER INSERT ON TALVO_FIN.RECEBIMENTO_FATURA
  FOR EACH ROW
BEGIN
  UPDATE TALVO_FIN.TITULO_RECEBER
     SET VALOR_BAIXADO = (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER),
         VALOR_RECEBIDO = (SELECT NVL(SUM(B.VALOR_LIQUIDO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER),
         DATA_BAIXA = CASE WHEN (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER) >= NVL(VALOR, 0) THEN (SELECT MAX(B.DATA) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER) END,
         CODIGO_TIPO_BAIXA = CASE WHEN (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER) >= NVL(VALOR, 0) THEN (SELECT MAX(B.CODIGO_TIPO_BAIXA) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER) END,
         USUARIO_BAIXA = CASE WHEN (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER) >= NVL(VALOR, 0) THEN USER END
   WHERE SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_RECEBER AND :NEW.CODIGO_TIPO_BAIXA IS NOT NULL;
END;
CREATE TRIGGER TALVO_FIN.TG_BAIXA_RF_DEL
  AFTER DELETE ON TALVO_FIN.RECEBIMENTO_FATURA
  FOR EACH ROW
BEGIN
  UPDATE TALVO_FIN.TITULO_RECEBER
     SET VALOR_BAIXADO = (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER),
         VALOR_RECEBIDO = (SELECT NVL(SUM(B.VALOR_LIQUIDO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER),
         DATA_BAIXA = CASE WHEN (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER) >= NVL(VALOR, 0) THEN (SELECT MAX(B.DATA) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER) END,
         CODIGO_TIPO_BAIXA = CASE WHEN (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER) >= NVL(VALOR, 0) THEN (SELECT MAX(B.CODIGO_TIPO_BAIXA) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER) END,
         USUARIO_BAIXA = CASE WHEN (SELECT NVL(SUM(B.VALOR_BRUTO), 0) FROM TALVO_FIN.V_BAIXA_TITULO_RECEBER B WHERE B.SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER) >= NVL(VALOR, 0) THEN USER END
   WHERE SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_RECEBER AND :OLD.CODIGO_TIPO_BAIXA IS NOT NULL;
END;
-- A conversion settles each origin title with an invoice settlement of the
-- conversion type for what was open, and gives it back when its item goes.
CREATE TRIGGER TALVO_FIN.TG_CONVERSAO_ITEM_INS
  AFTER INSERT ON TALVO_FIN.ITEM_CONVERSAO_RECEBER
  FOR EACH ROW
BEGIN
  INSERT INTO TALVO_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA,
         USUARIO, DATA_CRIACAO, VALOR, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2)
  SELECT TALVO_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, T.SEQUENCIAL_TITULO_RECEBER,
         (SELECT MIN(TB.CODIGO_TIPO_BAIXA) FROM TALVO_FIN.TIPO_BAIXA TB WHERE TB.TIPO = 'V'), C.DATA, USER, SYSDATE,
         GREATEST(NVL(T.VALOR, 0) - NVL(T.VALOR_BAIXADO, 0), 0), GREATEST(NVL(T.VALOR, 0) - NVL(T.VALOR_BAIXADO, 0), 0),
         GREATEST(NVL(T.VALOR, 0) - NVL(T.VALOR_BAIXADO, 0), 0), 0, 0, 0, 0
    FROM TALVO_FIN.TITULO_RECEBER T, TALVO_FIN.CONVERSAO_TITULO_RECEBER C
   WHERE T.SEQUENCIAL_TITULO_RECEBER = :NEW.SEQUENCIAL_TITULO_ORIGEM AND C.SEQUENCIAL_CONVERSAO = :NEW.SEQUENCIAL_CONVERSAO;
END;
CREATE TRIGGER TALVO_FIN.TG_CONVERSAO_ITEM_DEL
  AFTER DELETE ON TALVO_FIN.ITEM_CONVERSAO_RECEBER
  FOR EACH ROW
BEGIN
  DELETE FROM TALVO_FIN.RECEBIMENTO_FATURA
   WHERE SEQUENCIAL_TITULO_RECEBER = :OLD.SEQUENCIAL_TITULO_ORIGEM
     AND CODIGO_TIPO_BAIXA IN (SELECT TB.CODIGO_TIPO_BAIXA FROM TALVO_FIN.TIPO_BAIXA TB WHERE TB.TIPO = 'V');
END;

-- The client form's commercial classifiers (size, floor area, staff, level),
-- its contact persons and its debt-clearance certificates.
CREATE TABLE TALVO_FIN.CLIENTE_TAMANHO (
  ID_CLIENTE_TAMANHO  NUMBER(10) PRIMARY KEY,
  DESCRICAO           VARCHAR2(60)
);
CREATE TABLE TALVO_FIN.CLIENTE_METRAGEM (
  ID_CLIENTE_METRAGEM  NUMBER(10) PRIMARY KEY,
  DESCRICAO            VARCHAR2(60)
);
CREATE TABLE TALVO_FIN.CLIENTE_FUNCIONARIOS (
  ID_CLIENTE_FUNCIONARIOS  NUMBER(10) PRIMARY KEY,
  DESCRICAO                VARCHAR2(60)
);
CREATE TABLE TALVO_FIN.CLIENTE_NIVEIS (
  ID_CLIENTE_NIVEIS  NUMBER(10) PRIMARY KEY,
  DESCRICAO          VARCHAR2(60)
);
CREATE TABLE TALVO_FIN.CLIENTE_CONTATO (
  ID_CLIENTE_CONTATO  NUMBER(10) PRIMARY KEY,
  CODIGO_CLIENTE      NUMBER(10) NOT NULL,
  NOME                VARCHAR2(100),
  TELEFONE            VARCHAR2(20),
  E_MAIL              VARCHAR2(200),
  DATA_ANIVERSARIO    DATE
);
CREATE SEQUENCE TALVO_FIN.SQ_CLIENTE_CONTATO START WITH 1;
CREATE TABLE TALVO_FIN.CLIENTE_CND (
  ID_CLIENTE_CND  NUMBER(10) PRIMARY KEY,
  CODIGO_CLIENTE  NUMBER(10) NOT NULL,
  NUMERO          VARCHAR2(60),
  PROTOCOLO       VARCHAR2(60),
  DATA_VALIDADE   DATE
);
CREATE SEQUENCE TALVO_FIN.SQ_CLIENTE_CND START WITH 1;

-- The payment conditions a client situation allows (an empty company: any;
-- PRINCIPAL 1 the one offered first) and the payment kinds a sales region
-- accepts (none listed: any).
CREATE TABLE TALVO_FIN.CONDICAO_SITUACAO (
  ID_CONDICAO_SITUACAO           NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_SITUACAO_CLIENTE    NUMBER(10) NOT NULL,
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA                 NUMBER(5),
  PRINCIPAL                      NUMBER(1) DEFAULT 0
);
CREATE SEQUENCE TALVO_FIN.SQ_CONDICAO_SITUACAO START WITH 1;
CREATE TABLE TALVO_FIN.REGIAO_ESPECIE_COBRANCA (
  SEQUENCIAL_REGIAO_VENDA  NUMBER(10) NOT NULL,
  ID_ESPECIE_COBRANCA      NUMBER(10) NOT NULL,
  PRIMARY KEY (SEQUENCIAL_REGIAO_VENDA, ID_ESPECIE_COBRANCA)
);

-- The commissions of the titles to receive, with their kind and instruction.
CREATE VIEW TALVO_FIN.V_TITULO_CONTA_CORRENTE_AGENTE AS
  SELECT A.ID_CONTA_CORRENTE_AGENTE, A.CODIGO_EMPRESA, A.SEQUENCIAL_TITULO_RECEBER, A.DATA_CRIACAO, A.DATA_LIBERACAO,
         A.STATUS, A.CODIGO_REPRESENTANTE, A.CODIGO_ESPECIE_COMISSAO, A.DESCRICAO_ESPECIE_COMISSAO, A.DOCUMENTO,
         A.VALOR_BASE, A.ALIQUOTA, A.VALOR_COMISSAO, A.ID_TIPO_COMISSAO, TC.DESCRICAO DESCRICAO_TIPO_COMISSAO,
         A.OPERACAO, A.SEQUENCIAL_PEDIDO, A.CODIGO_INSTRUCAO_COBRANCA,
         (SELECT MAX(IC.DESCRICAO) FROM TALVO_FIN.INSTRUCAO_COBRANCA IC
           WHERE IC.CODIGO_INSTRUCAO_COBRANCA = A.CODIGO_INSTRUCAO_COBRANCA) DESCRICAO_INSTRUCAO,
         A.NUMERO_TITULO_PAGAR, A.DATA_EMISSAO_TITULO_PAGAR, A.DATA_VENCIMENTO_TITULO_PAGAR
    FROM TALVO_FIN.CONTA_CORRENTE_AGENTE A
    LEFT JOIN TALVO_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = A.ID_TIPO_COMISSAO;

-- Titles to pay. ORIGEM: M purchase invoice, T contract, A advance, D typed by
-- hand, P forecast, C academic (DOCUMENTO the enrolment), O conversion, L
-- payroll. SITUACAO_APROVACAO: N pending, V visaed, A approved, R not
-- approved (the events are in TITULO_PAGAR_APROVACAO). TIPO_DESCONTO: P
-- percent, V value. The settlement columns (DATA_BAIXA, VALOR_PAGO,
-- USUARIO_BAIXA, CODIGO_TIPO_BAIXA) are the payments' (PAGAMENTO_TITULO).
CREATE TABLE TALVO_FIN.TITULO_PAGAR (
  SEQUENCIAL_TITULO_PAGAR      NUMBER(10) PRIMARY KEY,
  -- the materials of the purchase invoice the title pays, written while the invoice is closed
  OBSERVACAO_ITENS             VARCHAR2(1024),
  CODIGO_EMPRESA               NUMBER(5) NOT NULL,
  CODIGO_EMPRESA_LOCAL         NUMBER(5),
  SEQUENCIAL_ESPECIE_TITULO    NUMBER(10),
  NUMERO_TITULO                VARCHAR2(30) NOT NULL,
  CODIGO_FORNECEDOR            NUMBER(10),
  CODIGO_CLIENTE               NUMBER(10),
  CODIGO_FAVORECIDO            NUMBER(10),
  ID_CONTA_CORRENTE_ENTIDADE   NUMBER(10),
  ORIGEM                       VARCHAR2(1),
  DOCUMENTO                    VARCHAR2(30),
  ID_CONTRATO                  NUMBER(10),
  ID_CONTRATO_CAMBIO           NUMBER(10),
  CODIGO_USUARIO               NUMBER(10),
  USUARIO_CRIACAO              VARCHAR2(30) DEFAULT USER,
  DATA_CRIACAO                 DATE DEFAULT SYSDATE,
  DATA_EMISSAO                 DATE,
  DATA_VENCIMENTO_ORIGINAL     DATE,
  DATA_VENCIMENTO              DATE,
  DATA_DESCONTO                DATE,
  DATA_FECHAMENTO_CAMBIO       DATE,
  VALOR                        NUMBER(15,2),
  CODIGO_INDICE                NUMBER(5),
  MULTA                        NUMBER(15,2) DEFAULT 0,
  JUROS_MULTA                  NUMBER(9,4) DEFAULT 0,
  MORA_DIARIA                  NUMBER(15,4) DEFAULT 0,
  JUROS_MORA                   NUMBER(9,4) DEFAULT 0,
  VALOR_JUROS                  NUMBER(15,2) DEFAULT 0,
  DESCONTO                     NUMBER(15,4) DEFAULT 0,
  TIPO_DESCONTO                VARCHAR2(1) DEFAULT 'P',
  DESCONTO_DIARIO              NUMBER(15,4) DEFAULT 0,
  ABATIMENTO                   NUMBER(15,2) DEFAULT 0,
  DESPESAS                     NUMBER(15,2) DEFAULT 0,
  TAXA_BOLETO                  NUMBER(15,2) DEFAULT 0,
  VALOR_CARTEIRA               NUMBER(15,2) DEFAULT 0,
  VALOR_FECHAMENTO_CAMBIO      NUMBER(15,4) DEFAULT 0,
  VALOR_DOCUMENTO              NUMBER(15,2) DEFAULT 0,
  -- bearer bank and the electronic-payment data kept on the title
  CODIGO_BANCO                 NUMBER(5),
  NUMERO_TITULO_BANCO          VARCHAR2(30),
  MODALIDADE_PAGAMENTO         VARCHAR2(2) DEFAULT '00',
  CAMPO_LIVRE                  VARCHAR2(60),
  CODIGO_BANCO_FORNECEDOR      NUMBER(5),
  CODIGO_AGENCIA_FORNECEDOR    VARCHAR2(10),
  DIGITO_AGENCIA_FORNECEDOR    VARCHAR2(2),
  CONTA_CORRENTE_FORNECEDOR    VARCHAR2(20),
  DIGITO_CONTA_FORNECEDOR      VARCHAR2(2),
  TIPO_DOCUMENTO               VARCHAR2(2),
  FINALIDADE_DOC               VARCHAR2(2),
  TIPO_CONTA                   VARCHAR2(2),
  INSTRUCAO                    VARCHAR2(40),
  CARTEIRA                     VARCHAR2(5),
  FATOR_VENCIMENTO             VARCHAR2(4),
  DIGITO_CODIGO_BARRA          VARCHAR2(1),
  NOSSO_NUMERO                 VARCHAR2(30),
  RAZAO_SOCIAL_FAVORECIDO      VARCHAR2(100),
  TIPO_PESSOA_FAVORECIDO       VARCHAR2(1),
  CNPJ_CPF_FAVORECIDO          VARCHAR2(20),
  -- links
  SEQUENCIAL_NOTA_ENTRADA      NUMBER(10),
  SEQUENCIAL_TRIBUTACAO_ENTRADA NUMBER(10),
  CODIGO_OBJETO_CUSTO          NUMBER(10),
  CODIGO_EMPENHO               NUMBER(10),
  COMPRA_GADO_APROVADA         NUMBER(1),
  ID_BOLETIM_OCORRENCIA_DEV    NUMBER(10),
  ID_BOLETIM_OCORRENCIA_GNRE   NUMBER(10),
  ID_CTE_VIAGEM                NUMBER(10),
  ID_ADIANTAMENTO_FORNECEDOR   NUMBER(10),
  SEQUENCIAL_ROMANEIO          NUMBER(10),
  OBSERVACAO                   VARCHAR2(2000),
  OBSERVACAO_PAGFOR            VARCHAR2(40),
  -- written by payments, approvals and integrations
  DATA_BAIXA                   DATE,
  VALOR_PAGO                   NUMBER(15,2) DEFAULT 0,
  USUARIO_BAIXA                VARCHAR2(30),
  CODIGO_TIPO_BAIXA            NUMBER(5),
  SITUACAO_APROVACAO           VARCHAR2(1) DEFAULT 'N',
  PEDIDO_CHEQUE                NUMBER(1) DEFAULT 0,
  DATA_INTEGRACAO              DATE,
  NUMERO_RECNO_DATAFLEX        NUMBER(10),
  DATA_REDIRECIONAMENTO        DATE,
  USUARIO_REDIRECIONAMENTO     VARCHAR2(30)
);
-- A title to pay once per company, number, species and supplier (what the instalment
-- generation refuses); a title of no supplier (a client's, a favoured party's) is left free.
CREATE UNIQUE INDEX TALVO_FIN.UK_TITULO_PAGAR_NUMERO ON TALVO_FIN.TITULO_PAGAR
  (CODIGO_EMPRESA, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR);
CREATE SEQUENCE TALVO_FIN.SQ_TITULO_PAGAR START WITH 1;
CREATE INDEX TALVO_FIN.IX_TITULO_PAGAR_EMPRESA ON TALVO_FIN.TITULO_PAGAR (CODIGO_EMPRESA, DATA_VENCIMENTO);
CREATE INDEX TALVO_FIN.IX_TITULO_PAGAR_FORNECEDOR ON TALVO_FIN.TITULO_PAGAR (CODIGO_FORNECEDOR);
CREATE INDEX TALVO_FIN.IX_TITULO_PAGAR_NOTA ON TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_NOTA_ENTRADA);
CREATE INDEX TALVO_FIN.IX_TITULO_PAGAR_APROVACAO ON TALVO_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR);

-- Titles to pay with what paying them comes to on their day (the settlement
-- day, or today while open), in whole days: the fine once past the due date,
-- MORA_DIARIA per day past the issued due date, the fixed VALOR_JUROS; the
-- discount by its kind ("P" percent of VALOR, "V" the amount) while the day
-- is not after DATA_DESCONTO, the rebate, DESCONTO_DIARIO per day before the
-- issued due date. VALOR_LIQUIDO = VALOR + ACRESCIMOS - DESCONTOS.
CREATE VIEW TALVO_FIN.V_TITULO_PAGAR AS
  SELECT Y.*, Y.MULTA_DEVIDA + Y.MORA_DEVIDA + Y.VALOR_JUROS ACRESCIMOS,
         Y.DESCONTO_DEVIDO + Y.ABATIMENTO + Y.DESCONTO_DIA_DEVIDO DESCONTOS,
         Y.VALOR + Y.MULTA_DEVIDA + Y.MORA_DEVIDA + Y.VALOR_JUROS
           - Y.DESCONTO_DEVIDO - Y.ABATIMENTO - Y.DESCONTO_DIA_DEVIDO VALOR_LIQUIDO
    FROM (SELECT X.*,
                 CASE WHEN X.DIA > X.VENCIMENTO THEN X.MULTA ELSE 0 END MULTA_DEVIDA,
                 CASE WHEN X.DIA > X.VENCIMENTO_ORIGINAL
                      THEN ROUND((X.DIA - X.VENCIMENTO_ORIGINAL) * X.MORA_DIARIA, 2) ELSE 0 END MORA_DEVIDA,
                 CASE WHEN X.DESCONTO > 0 AND (X.DATA_DESCONTO IS NULL OR X.DIA <= X.DATA_DESCONTO)
                      THEN CASE WHEN X.TIPO_DESCONTO = 'V' THEN X.DESCONTO ELSE ROUND(X.DESCONTO * X.VALOR / 100, 2) END
                      ELSE 0 END DESCONTO_DEVIDO,
                 CASE WHEN X.VENCIMENTO_ORIGINAL > X.DIA
                      THEN ROUND((X.VENCIMENTO_ORIGINAL - X.DIA) * X.DESCONTO_DIARIO, 2) ELSE 0 END DESCONTO_DIA_DEVIDO
            FROM (SELECT T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, T.CODIGO_FORNECEDOR,
                         T.CODIGO_CLIENTE, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO,
                         T.DATA_VENCIMENTO_ORIGINAL, T.DATA_BAIXA, NVL(T.VALOR, 0) VALOR, NVL(T.MULTA, 0) MULTA,
                         NVL(T.MORA_DIARIA, 0) MORA_DIARIA, NVL(T.VALOR_JUROS, 0) VALOR_JUROS,
                         NVL(T.DESCONTO, 0) DESCONTO, NVL(T.TIPO_DESCONTO, 'P') TIPO_DESCONTO,
                         TRUNC(T.DATA_DESCONTO) DATA_DESCONTO, NVL(T.ABATIMENTO, 0) ABATIMENTO,
                         NVL(T.DESCONTO_DIARIO, 0) DESCONTO_DIARIO, TRUNC(NVL(T.DATA_BAIXA, SYSDATE)) DIA,
                         TRUNC(T.DATA_VENCIMENTO) VENCIMENTO,
                         TRUNC(NVL(T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO)) VENCIMENTO_ORIGINAL
                    FROM TALVO_FIN.TITULO_PAGAR T) X) Y;

-- The title species each user may use (USUARIO upper case).
CREATE TABLE TALVO_FIN.ESPECIE_TITULO_USUARIO (
  SEQUENCIAL_ESPECIE_TITULO  NUMBER(10) NOT NULL,
  USUARIO                    VARCHAR2(30) NOT NULL,
  PRIMARY KEY (SEQUENCIAL_ESPECIE_TITULO, USUARIO)
);

-- Payments of titles to pay: the face amount settled (VALOR_BRUTO, in the
-- title's currency), surcharges, discounts and what left the bank account
-- (VALOR_LIQUIDO, in the payment's currency CODIGO_INDICE at VALOR_COTACAO).
CREATE TABLE TALVO_FIN.PAGAMENTO_TITULO (
  ID_PAGAMENTO_TITULO            NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR        NUMBER(10) NOT NULL,
  SEQUENCIAL_MOVIMENTO_BANCARIO  NUMBER(10),
  DATA                           DATE,
  CODIGO_TIPO_BAIXA              NUMBER(5),
  USUARIO                        VARCHAR2(30),
  DATA_CRIACAO                   DATE DEFAULT SYSDATE,
  ACRESCIMO1                     NUMBER(15,2) DEFAULT 0,
  ACRESCIMO2                     NUMBER(15,2) DEFAULT 0,
  DESCONTO1                      NUMBER(15,2) DEFAULT 0,
  DESCONTO2                      NUMBER(15,2) DEFAULT 0,
  VALOR_BRUTO                    NUMBER(15,2),
  VALOR_LIQUIDO                  NUMBER(15,2),
  CODIGO_INDICE                  NUMBER(5),
  VALOR_COTACAO                  NUMBER(15,6),
  OBSERVACAO                     VARCHAR2(400),
  -- the modality row this payment settled (empty: a payment outside the modalities)
  ID_TITULO_PAGAR_MODALIDADE     NUMBER(10)
);
CREATE SEQUENCE TALVO_FIN.SQ_PAGAMENTO_TITULO START WITH 1;
CREATE INDEX TALVO_FIN.IX_PAGAMENTO_TITULO ON TALVO_FIN.PAGAMENTO_TITULO (SEQUENCIAL_TITULO_PAGAR);

-- Settlements of titles to pay by invoice (no bank movement): VALOR the face
-- amount, VALOR_LIQUIDO what was settled, in the title's currency. A
-- settlement that came from a goods return is named in
-- TALVO_MAT.NOTA_DEVOLUCAO_ABATIMENTO.
CREATE TABLE TALVO_FIN.PAGAMENTO_FATURA (
  ID_PAGAMENTO_FATURA      NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR  NUMBER(10) NOT NULL,
  CODIGO_TIPO_BAIXA        NUMBER(5),
  DATA                     DATE,
  USUARIO                  VARCHAR2(30),
  DATA_CRIACAO             DATE DEFAULT SYSDATE,
  VALOR                    NUMBER(15,2),
  ACRESCIMOS               NUMBER(15,2) DEFAULT 0,
  DESCONTOS                NUMBER(15,2) DEFAULT 0,
  VALOR_LIQUIDO            NUMBER(15,2),
  VALOR_COTACAO            NUMBER(15,6),
  OBSERVACAO               VARCHAR2(400)
);
CREATE SEQUENCE TALVO_FIN.SQ_PAGAMENTO_FATURA START WITH 1;
CREATE INDEX TALVO_FIN.IX_PAGAMENTO_FATURA ON TALVO_FIN.PAGAMENTO_FATURA (SEQUENCIAL_TITULO_PAGAR);

-- Reversals of payments of titles to pay: the bank movement reversed and the
-- one the reversal generated; ESTORNO_PAGAMENTO_TITULO holds, per title, the
-- payment that was reversed (amounts as in PAGAMENTO_TITULO).
CREATE TABLE TALVO_FIN.ESTORNO_PAGAMENTO (
  ID_ESTORNO_PAGAMENTO    NUMBER(10) PRIMARY KEY,
  DATA                    DATE,
  USUARIO                 VARCHAR2(30),
  DATA_CRIACAO            DATE DEFAULT SYSDATE,
  ID_MOVIMENTO_ESTORNADO  NUMBER(10),
  ID_MOVIMENTO_GERADO     NUMBER(10),
  OBSERVACAO              VARCHAR2(400)
);
CREATE SEQUENCE TALVO_FIN.SQ_ESTORNO_PAGAMENTO START WITH 1;
CREATE TABLE TALVO_FIN.ESTORNO_PAGAMENTO_TITULO (
  ID_ESTORNO_PAGAMENTO_TITULO  NUMBER(10) PRIMARY KEY,
  ID_ESTORNO_PAGAMENTO         NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR      NUMBER(10) NOT NULL,
  CODIGO_TIPO_BAIXA            NUMBER(5),
  ACRESCIMO1                   NUMBER(15,2) DEFAULT 0,
  ACRESCIMO2                   NUMBER(15,2) DEFAULT 0,
  DESCONTO1                    NUMBER(15,2) DEFAULT 0,
  DESCONTO2                    NUMBER(15,2) DEFAULT 0,
  VALOR_BRUTO                  NUMBER(15,2),
  VALOR_LIQUIDO                NUMBER(15,2),
  CODIGO_INDICE                NUMBER(5),
  VALOR_COTACAO                NUMBER(15,6)
);
CREATE INDEX TALVO_FIN.IX_ESTORNO_PAGAMENTO_TITULO ON TALVO_FIN.ESTORNO_PAGAMENTO_TITULO (SEQUENCIAL_TITULO_PAGAR);

-- Payment modalities of a title to pay: how each part of it is paid (kind,
-- paying bank, favoured account, slip, tax or PIX data).
CREATE TABLE TALVO_FIN.TITULO_PAGAR_MODALIDADE (
  ID_TITULO_PAGAR_MODALIDADE     NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR        NUMBER(10) NOT NULL,
  VALOR                          NUMBER(15,2),
  -- the kind: two digits as text (three for Citibank) and its caption
  MODALIDADE_PAGAMENTO           VARCHAR2(3),
  DESCRICAO_MODALIDADE           VARCHAR2(100),
  CODIGO_BANCO_MODALIDADE        NUMBER(5),
  CODIGO_INDICE                  NUMBER(5),
  MOEDA                          VARCHAR2(2),
  INDICATIVO_FORMA_PAGAMENTO     VARCHAR2(2),
  COMP_TIPO_SERVICO              VARCHAR2(5),
  FINALIDADE_TED                 VARCHAR2(5),
  FINALIDADE_DOC                 VARCHAR2(5),
  TIPO_DOCUMENTO                 VARCHAR2(2),
  CAMPO_LIVRE                    VARCHAR2(25),
  INSTRUCAO                      VARCHAR2(40),
  CARTEIRA                       VARCHAR2(3),
  CODIGO_EMPRESA_LOCAL           NUMBER(5),
  CODIGO_FILIAL                  VARCHAR2(3),
  HORA_CONSULTA_SALDO            DATE,
  CODIGO_COMPENSACAO             VARCHAR2(3),
  RAZAO_SOCIAL_FAVORECIDO        VARCHAR2(100),
  TIPO_PESSOA_FAVORECIDO         VARCHAR2(1),
  CNPJ_CPF_FAVORECIDO            VARCHAR2(20),
  CODIGO_BANCO_FORNECEDOR        NUMBER(5),
  CODIGO_AGENCIA_FORNECEDOR      VARCHAR2(10),
  DIGITO_AGENCIA_FORNECEDOR      VARCHAR2(2),
  CONTA_CORRENTE_FORNECEDOR      VARCHAR2(20),
  DIGITO_CONTA_FORNECEDOR        VARCHAR2(10),
  TIPO_CONTA                     VARCHAR2(2),
  -- 01 phone, 02 e-mail, 03 CPF/CNPJ, 04 random key, 05 bank data
  TIPO_CHAVE                     VARCHAR2(2),
  CHAVE_PIX                      VARCHAR2(77),
  PIX_QRCODE                     VARCHAR2(500),
  VALOR_DOCUMENTO                NUMBER(15,2),
  FATOR_VENCIMENTO               VARCHAR2(4),
  CODIGO_BANCO                   NUMBER(5),
  DIGITO_CODIGO_BARRA            VARCHAR2(1),
  NOSSO_NUMERO                   VARCHAR2(20),
  LINHA_DIGITAVEL_BOLETO         VARCHAR2(60),
  -- a utility or tax bill's line in its four blocks (11 digits and their check digit)
  LINHA_DIGITAVEL_BLOCO1         VARCHAR2(12),
  LINHA_DIGITAVEL_BLOCO2         VARCHAR2(12),
  LINHA_DIGITAVEL_BLOCO3         VARCHAR2(12),
  LINHA_DIGITAVEL_BLOCO4         VARCHAR2(12),
  CODIGO_BARRA_BOLETO            VARCHAR2(60),
  ID_TIPO_CODBAR                 NUMBER(10),
  DATA_VENCIMENTO_BOLETO         DATE,
  DATA_PAGAMENTO_BOLETO          DATE,
  RAZAO_SOCIAL_PAGADOR           VARCHAR2(100),
  TIPO_PESSOA_PAGADOR            VARCHAR2(1),
  CNPJ_CPF_PAGADOR               VARCHAR2(20),
  RAZAO_SOCIAL_SACADOR           VARCHAR2(100),
  TIPO_PESSOA_SACADOR            VARCHAR2(1),
  CNPJ_CPF_SACADOR               VARCHAR2(20),
  CODIGO_RASTREAMENTO            VARCHAR2(25),
  RECONHECIMENTO_DIVIDA          VARCHAR2(1),
  CODIGO_MOTIVO_ALEGACAO         VARCHAR2(2),
  ID_PARAMETRO_PAGAMENTO_INSS    NUMBER(10),
  TIPO_CONTRIBUINTE              VARCHAR2(1),
  ID_CONTRIBUINTE                VARCHAR2(20),
  NOME_CONTRIBUINTE              VARCHAR2(100),
  CODIGO_RECEITA_TRIBUTO         VARCHAR2(6),
  NUMERO_REFERENCIA_TRIBUTO      VARCHAR2(20),
  CODIGO_DIVIDA_ATIVA            VARCHAR2(20),
  INSCRICAO_ESTADUAL             VARCHAR2(20),
  NUMERO_PARCELA_NOTIFICACAO     VARCHAR2(20),
  EXERCICIO                      VARCHAR2(8),
  RENAVAM                        VARCHAR2(11),
  NOVO_RENAVAM                   VARCHAR2(11),
  UNIDADE_FEDERATIVA             VARCHAR2(2),
  CODIGO_MUNICIPIO               VARCHAR2(7),
  PLACA                          VARCHAR2(7),
  VALOR_RECEITA_BRUTA_ACUMULADA  NUMBER(15,2) DEFAULT 0,
  PAGAMENTO_FGTS                 NUMBER(1) DEFAULT 0,
  ID_FGTS                        VARCHAR2(16),
  NUMERO_LACRE_CONECT_SOCIAL     VARCHAR2(9),
  DIGITO_LACRE_CONECT_SOCIAL     VARCHAR2(2),
  VALOR_HONORARIO                NUMBER(15,2),
  VALOR_OUTRAS_ENTIDADES         NUMBER(15,2) DEFAULT 0
);
CREATE SEQUENCE TALVO_FIN.SQ_TITULO_PAGAR_MODALIDADE START WITH 1;

-- Bar-code types of a bank: named layouts of the pieces of a slip's bar code;
-- CODIGO_BARRA_PADRAO 1 marks the bank's default type.
CREATE TABLE TALVO_FIN.TIPO_CODBAR (
  ID_TIPO_CODBAR       NUMBER(10) PRIMARY KEY,
  CODIGO_BANCO         NUMBER(5) NOT NULL,
  DESCRICAO            VARCHAR2(100),
  CODIGO_BARRA_PADRAO  NUMBER(1) DEFAULT 0
);
CREATE SEQUENCE TALVO_FIN.SQ_TIPO_CODBAR START WITH 1;
CREATE INDEX TALVO_FIN.IX_TIPO_CODBAR_BANCO ON TALVO_FIN.TIPO_CODBAR (CODIGO_BANCO);
-- The pieces of a bar-code type: which characters (from POSICAO, TAMANHO of
-- them) of the bar code (TIPO 0) or of the typed line (TIPO 1) go into which
-- column NOME_CAMPO of a modality row; one column's pieces join in ORDEM.
CREATE TABLE TALVO_FIN.CONFIG_BOLETO (
  SEQUENCIAL_CONFIG_BOLETO  NUMBER(10) PRIMARY KEY,
  ID_TIPO_CODBAR            NUMBER(10),
  CODIGO_BANCO              NUMBER(5),
  TIPO                      NUMBER(1) DEFAULT 0,
  ORDEM                     NUMBER(5),
  NOME_CAMPO                VARCHAR2(30),
  DESCRICAO                 VARCHAR2(100),
  POSICAO                   NUMBER(5),
  TAMANHO                   NUMBER(5)
);
CREATE SEQUENCE TALVO_FIN.SQ_CONFIG_BOLETO START WITH 1;
CREATE INDEX TALVO_FIN.IX_CONFIG_BOLETO_TIPO ON TALVO_FIN.CONFIG_BOLETO (ID_TIPO_CODBAR);
CREATE VIEW TALVO_FIN.V_CONFIG_BOLETO AS
  SELECT C.*, CASE C.TIPO WHEN 0 THEN 'Código Barra' WHEN 1 THEN 'Linha Digitável' END DESCRICAO_TIPO
  FROM TALVO_FIN.CONFIG_BOLETO C;
CREATE INDEX TALVO_FIN.IX_TITULO_PAGAR_MODALIDADE ON TALVO_FIN.TITULO_PAGAR_MODALIDADE (SEQUENCIAL_TITULO_PAGAR);

-- The payment kinds a bank offers for its electronic payments (the modality
-- pages of Banrisul, Safra, Sofisa and SICOOB list them), with the bank's DOC
-- purposes, service-type complements and TED purposes; the pages read them
-- through the views below.
CREATE TABLE TALVO_FIN.MODALIDADE_PAGTO_BANCO (
  CODIGO_BANCO          NUMBER(5) NOT NULL,
  MODALIDADE_PAGAMENTO  VARCHAR2(3) NOT NULL,
  DESCRICAO_MODALIDADE  VARCHAR2(100),
  TIPO                  VARCHAR2(1),
  EVIAR_OBSERVACAO      VARCHAR2(1),
  PRIMARY KEY (CODIGO_BANCO, MODALIDADE_PAGAMENTO)
);
CREATE TABLE TALVO_FIN.FINALIDADE_DOC_PAGTO_BANCO (
  CODIGO_BANCO              NUMBER(5) NOT NULL,
  FINALIDADE_DOC            VARCHAR2(3) NOT NULL,
  DESCRICAO_FINALIDADE_DOC  VARCHAR2(100),
  PRIMARY KEY (CODIGO_BANCO, FINALIDADE_DOC)
);
CREATE TABLE TALVO_FIN.COMP_TIPO_SERVICO_PAGTO_BANCO (
  CODIGO_BANCO                 NUMBER(5) NOT NULL,
  COMP_TIPO_SERVICO            VARCHAR2(3) NOT NULL,
  DESCRICAO_COMP_TIPO_SERVICO  VARCHAR2(100),
  PRIMARY KEY (CODIGO_BANCO, COMP_TIPO_SERVICO)
);
CREATE TABLE TALVO_FIN.FINALIDADE_TED_PAGTO_BANCO (
  CODIGO_BANCO              NUMBER(5) NOT NULL,
  FINALIDADE_TED            VARCHAR2(5) NOT NULL,
  DESCRICAO_FINALIDADE_TED  VARCHAR2(100),
  PRIMARY KEY (CODIGO_BANCO, FINALIDADE_TED)
);
CREATE VIEW TALVO_FIN.V_DESCRICAO_MODALIDADE_PAGTO AS
  SELECT MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO, EVIAR_OBSERVACAO
  FROM TALVO_FIN.MODALIDADE_PAGTO_BANCO;
CREATE VIEW TALVO_FIN.V_FINALIDADE_DOC_PAGTO AS
  SELECT FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC, CODIGO_BANCO FROM TALVO_FIN.FINALIDADE_DOC_PAGTO_BANCO;
CREATE VIEW TALVO_FIN.V_COMP_TIPO_SERVICO_PAGTO AS
  SELECT COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO, CODIGO_BANCO FROM TALVO_FIN.COMP_TIPO_SERVICO_PAGTO_BANCO;
CREATE VIEW TALVO_FIN.V_FINALIDADE_TED_PAGTO AS
  SELECT FINALIDADE_TED, DESCRICAO_FINALIDADE_TED, CODIGO_BANCO FROM TALVO_FIN.FINALIDADE_TED_PAGTO_BANCO;

-- Items of the electronic payments (PagFor) sent to the bank; RETORNO empty
-- while the bank has not answered.
CREATE TABLE TALVO_FIN.ITEM_PAGAMENTO_ELETRONICO (
  ID_ITEM_PAGAMENTO_ELETRONICO  NUMBER(10) PRIMARY KEY,
  ID_PAGAMENTO_ELETRONICO       NUMBER(10),
  SEQUENCIAL_TITULO_PAGAR       NUMBER(10) NOT NULL,
  -- the modality row paid by this item; E sent, O paid, R rejected, F finished
  ID_TITULO_PAGAR_MODALIDADE    NUMBER(10),
  RETORNO                       VARCHAR2(1)
);
CREATE INDEX TALVO_FIN.IX_ITEM_PAGAMENTO_ELETRONICO ON TALVO_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_TITULO_PAGAR);
-- The electronic payments (PagFor files) and the cancelled ones of a title:
-- RETORNO "E" sent, "O" OK, "R" rejected, "F" finished when it was cancelled.
CREATE TABLE TALVO_FIN.PAGAMENTO_ELETRONICO (
  ID_PAGAMENTO_ELETRONICO  NUMBER(10) PRIMARY KEY,
  NUMERO_PAGAMENTO         NUMBER(10),
  DATA_PAGAMENTO           DATE
);
CREATE TABLE TALVO_FIN.HISTORICO_CANCELAMENTO_PAGFOR (
  ID_HISTORICO_CANCELAMENTO_PAGF  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR         NUMBER(10) NOT NULL,
  ID_PAGAMENTO_ELETRONICO         NUMBER(10),
  ID_TITULO_PAGAR_MODALIDADE      NUMBER(10),
  RETORNO                         VARCHAR2(1),
  USUARIO_CANCELAMENTO            VARCHAR2(30),
  DATA_CANCELAMENTO               DATE,
  DATA_BAIXA                      DATE
);
CREATE INDEX TALVO_FIN.IX_HIST_CANCELAMENTO_PAGFOR ON TALVO_FIN.HISTORICO_CANCELAMENTO_PAGFOR (SEQUENCIAL_TITULO_PAGAR);
-- Cancelled settlements of titles (TIPO "P" a title to pay, ID_DOCUMENTO its key).
CREATE TABLE TALVO_FIN.HISTORICO_CANCELAMENTO_LIQUIDA (
  ID_HISTORICO_CANCELAMENTO  NUMBER(10) PRIMARY KEY,
  TIPO                       VARCHAR2(1),
  ID_DOCUMENTO               NUMBER(10),
  DATA_CRIACAO               DATE DEFAULT SYSDATE,
  DATA                       DATE,
  USUARIO                    VARCHAR2(30),
  VALOR                      NUMBER(15,2)
);
-- Titles paid with an advance: the advance title used, the title paid, what it paid.
CREATE TABLE TALVO_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (
  ID_PAGAMENTO_TIT_COM_ADIANT   NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_ADIANTAMENTO  NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR       NUMBER(10) NOT NULL,
  DATA                          DATE,
  VALOR_PAGO                    NUMBER(15,2)
);

-- Bank accounts of an entity: the account of ID_ENTIDADE_FAVORECIDO that pays
-- what is owed to ID_ENTIDADE (a favoured party of the entity's titles).
CREATE TABLE TALVO_FIN.CONTA_CORRENTE_ENTIDADE (
  ID_CONTA_CORRENTE_ENTIDADE  NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE                 NUMBER(10) NOT NULL,
  ID_ENTIDADE_FAVORECIDO      NUMBER(10),
  CODIGO_BANCO                NUMBER(5),
  AGENCIA                     VARCHAR2(10),
  DIGITO_AGENCIA              VARCHAR2(2),
  CONTA                       VARCHAR2(20),
  DIGITO_CONTA                VARCHAR2(2),
  TIPO_PESSOA_FAVORECIDO      VARCHAR2(1),
  -- 1 current, 2 savings; 1 active; the holder's name and document; 1 when the account is a
  -- third party's (the payee, a supplier of the registry, ID_ENTIDADE_FAVORECIDO)
  TIPO_CONTA                  NUMBER(1) DEFAULT 1,
  ATIVA                       NUMBER(1) DEFAULT 1,
  NOME                        VARCHAR2(100),
  CNPJ_CPF_FAVORECIDO         VARCHAR2(20),
  BENEFICIARIO_TERCEIRO       NUMBER(1) DEFAULT 0
);
CREATE SEQUENCE TALVO_FIN.SQ_CONTA_CORRENTE_ENTIDADE START WITH 100000;

-- Contracts (TIPO of the contract type: FO supplier, DP expense, CG working
-- capital; CODIGO_FORNECEDOR_TIT the type's supplier for contracts without one)
-- and the exchange contracts that fix a title's rate.
CREATE TABLE TALVO_FIN.TIPO_CONTRATO (
  ID_TIPO_CONTRATO        NUMBER(10) PRIMARY KEY,
  DESCRICAO               VARCHAR2(60),
  TIPO                    VARCHAR2(2),
  CODIGO_FORNECEDOR_TIT   NUMBER(10)
);
CREATE TABLE TALVO_FIN.CONTRATO (
  ID_CONTRATO        NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA     NUMBER(5),
  ID_TIPO_CONTRATO   NUMBER(10),
  CODIGO_FORNECEDOR  NUMBER(10),
  DATA_EMISSAO       DATE,
  DATA_VENCIMENTO    DATE,
  VALOR              NUMBER(15,2),
  -- what the contract is, as the purchase invoices of an expense contract name it
  DESCRICAO          VARCHAR2(100)
);
CREATE TABLE TALVO_FIN.CONTRATO_CAMBIO (
  ID_CONTRATO_CAMBIO       NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR  NUMBER(10),
  NUMERO_CONTRATO          VARCHAR2(30),
  DATA                     DATE,
  VALOR_CAMBIO             NUMBER(15,6)
);
CREATE INDEX TALVO_FIN.IX_CONTRATO_CAMBIO_TITULO ON TALVO_FIN.CONTRATO_CAMBIO (SEQUENCIAL_TITULO_PAGAR);

-- Occurrence types of titles to pay. COMPLEMENTO 1: the type takes a
-- complement of TIPO_COMPLEMENTO "D" (a day, typed DDMMYYYY), "C" (a text;
-- CAMPO_MODIFICACAO "U" starts it from the title's number, "R" from its bank
-- number, "G" gives none), "N" (a number) or "V" (none of its own: ".").
-- ATUALIZA_TITULO 1: an instruction that changes its title when recorded and
-- gives the title back what it replaced when deleted, by CAMPO_MODIFICACAO:
-- "V" the due date (a "D" complement), "U" the number, "R" the bank number
-- (both "C"), "A" the rebate ("N" with TIPO_MODIFICACAO "A": the rebate is
-- the sum of those complements).
CREATE TABLE TALVO_FIN.OCORRENCIA_PAGAR (
  ID_OCORRENCIA_PAGAR  NUMBER(5) PRIMARY KEY,
  DESCRICAO            VARCHAR2(60),
  COMPLEMENTO          NUMBER(1) DEFAULT 0,
  TIPO_COMPLEMENTO     VARCHAR2(1),
  CAMPO_MODIFICACAO    VARCHAR2(1),
  TIPO_MODIFICACAO     VARCHAR2(1),
  ATUALIZA_TITULO      NUMBER(1) DEFAULT 0
);
-- Who may use an occurrence type (PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO): a
-- type without rows here is open to every user.
CREATE TABLE TALVO_FIN.OCORRENCIA_PAGAR_USUARIO (
  ID_OCORRENCIA_PAGAR  NUMBER(5) NOT NULL,
  USERNAME             VARCHAR2(30) NOT NULL
);
-- The occurrences recorded on a title. SEQUENCIAL_NOTA_ENTRADA and ORIGEM "A"
-- with an observation beginning "(CVF)": written by a purchase invoice's
-- fixed-days due-date rule. CONTEUDO_ANTERIOR keeps what a title-updating
-- occurrence replaced (a due date as DD/MM/YYYY), for the undo.
CREATE TABLE TALVO_FIN.HISTORICO_OCORRENCIA (
  ID_HISTORICO_OCORRENCIA  NUMBER(10) PRIMARY KEY,
  ID_OCORRENCIA_PAGAR      NUMBER(5),
  SEQUENCIAL_TITULO_PAGAR  NUMBER(10) NOT NULL,
  DATA                     DATE,
  USUARIO                  VARCHAR2(30),
  COMPLEMENTO              VARCHAR2(200),
  OBSERVACAO               VARCHAR2(1024),
  DATA_CRIACAO             DATE,
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10),
  ORIGEM                   VARCHAR2(1),
  CONTEUDO_ANTERIOR        VARCHAR2(200)
);
CREATE SEQUENCE TALVO_FIN.SQ_HISTORICO_OCORRENCIA START WITH 1;
CREATE INDEX TALVO_FIN.IX_HISTORICO_OCORRENCIA ON TALVO_FIN.HISTORICO_OCORRENCIA (SEQUENCIAL_TITULO_PAGAR);
-- Logistics occurrences and the title occurrence each one wrote (kept by
-- the logistics screens; the title detail only reads the link).
CREATE TABLE TALVO_FIN.OCORRENCIA_LOGISTICA (
  ID_OCORRENCIA_LOGISTICA  NUMBER(10) PRIMARY KEY,
  ID_HISTORICO_OCORRENCIA  NUMBER(10),
  DATA                     DATE,
  DESCRICAO                VARCHAR2(200)
);
CREATE INDEX TALVO_FIN.IX_OCORRENCIA_LOGISTICA_HIST ON TALVO_FIN.OCORRENCIA_LOGISTICA (ID_HISTORICO_OCORRENCIA);
-- Files attached to a title; ARQUIVO is written after the row, by its key.
CREATE TABLE TALVO_FIN.TITULO_PAGAR_ANEXOS (
  ID_TITULO_PAGAR_ANEXOS   NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR  NUMBER(10) NOT NULL,
  DESCRICAO                VARCHAR2(250),
  NOME_ARQUIVO             VARCHAR2(255),
  ARQUIVO                  BLOB
);
CREATE SEQUENCE TALVO_FIN.SQ_TITULO_PAGAR_ANEXOS START WITH 1;
CREATE INDEX TALVO_FIN.IX_TITULO_PAGAR_ANEXOS ON TALVO_FIN.TITULO_PAGAR_ANEXOS (SEQUENCIAL_TITULO_PAGAR);
-- A title-updating occurrence changes its title as it is recorded and gives
-- back what it replaced when deleted; deleting one that is not the newest of
-- its field hands what it replaced on to the next newer one, so the title
-- ends as it was whatever the order. The rebate is summed again each time.
-- Values are read from the stored row and put back through a subquery (the
-- server converts a trigger's constants while planning, as for INSTRUCAO_TITULO).
CREATE TRIGGER TALVO_FIN.TG_HISTORICO_OCORRENCIA_INS
  AFTER INSERT ON TALVO_FIN.HISTORICO_OCORRENCIA
  FOR EACH ROW
BEGIN
  UPDATE TALVO_FIN.HISTORICO_OCORRENCIA
     SET CONTEUDO_ANTERIOR = (SELECT CASE UPPER(O.CAMPO_MODIFICACAO) WHEN 'V' THEN TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY')
                                     WHEN 'U' THEN T.NUMERO_TITULO WHEN 'R' THEN T.NUMERO_TITULO_BANCO END
                                FROM TALVO_FIN.TITULO_PAGAR T, TALVO_FIN.OCORRENCIA_PAGAR O
                               WHERE T.SEQUENCIAL_TITULO_PAGAR = :NEW.SEQUENCIAL_TITULO_PAGAR
                                 AND O.ID_OCORRENCIA_PAGAR = :NEW.ID_OCORRENCIA_PAGAR)
   WHERE ID_HISTORICO_OCORRENCIA = :NEW.ID_HISTORICO_OCORRENCIA AND NVL(TRIM(:NEW.COMPLEMENTO), '.') <> '.'
     AND EXISTS (SELECT 1 FROM TALVO_FIN.OCORRENCIA_PAGAR O WHERE O.ID_OCORRENCIA_PAGAR = :NEW.ID_OCORRENCIA_PAGAR AND O.ATUALIZA_TITULO = 1 AND UPPER(O.CAMPO_MODIFICACAO) IN ('V', 'U', 'R'));
  UPDATE TALVO_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = (SELECT TO_DATE(REPLACE(X.COMPLEMENTO, '/', ''), 'DDMMYYYY') FROM TALVO_FIN.HISTORICO_OCORRENCIA X WHERE X.ID_HISTORICO_OCORRENCIA = :NEW.ID_HISTORICO_OCORRENCIA)
   WHERE SEQUENCIAL_TITULO_PAGAR = :NEW.SEQUENCIAL_TITULO_PAGAR AND NVL(TRIM(:NEW.COMPLEMENTO), '.') <> '.'
     AND EXISTS (SELECT 1 FROM TALVO_FIN.OCORRENCIA_PAGAR O WHERE O.ID_OCORRENCIA_PAGAR = :NEW.ID_OCORRENCIA_PAGAR AND O.ATUALIZA_TITULO = 1 AND UPPER(O.CAMPO_MODIFICACAO) = 'V');
  UPDATE TALVO_FIN.TITULO_PAGAR SET NUMERO_TITULO = (SELECT X.COMPLEMENTO FROM TALVO_FIN.HISTORICO_OCORRENCIA X WHERE X.ID_HISTORICO_OCORRENCIA = :NEW.ID_HISTORICO_OCORRENCIA)
   WHERE SEQUENCIAL_TITULO_PAGAR = :NEW.SEQUENCIAL_TITULO_PAGAR AND NVL(TRIM(:NEW.COMPLEMENTO), '.') <> '.'
     AND EXISTS (SELECT 1 FROM TALVO_FIN.OCORRENCIA_PAGAR O WHERE O.ID_OCORRENCIA_PAGAR = :NEW.ID_OCORRENCIA_PAGAR AND O.ATUALIZA_TITULO = 1 AND UPPER(O.CAMPO_MODIFICACAO) = 'U');
  UPDATE TALVO_FIN.TITULO_PAGAR SET NUMERO_TITULO_BANCO = (SELECT X.COMPLEMENTO FROM TALVO_FIN.HISTORICO_OCORRENCIA X WHERE X.ID_HISTORICO_OCORRENCIA = :NEW.ID_HISTORICO_OCORRENCIA)
   WHERE SEQUENCIAL_TITULO_PAGAR = :NEW.SEQUENCIAL_TITULO_PAGAR AND NVL(TRIM(:NEW.COMPLEMENTO), '.') <> '.'
     AND EXISTS (SELECT 1 FROM TALVO_FIN.OCORRENCIA_PAGAR O WHERE O.ID_OCORRENCIA_PAGAR = :NEW.ID_OCORRENCIA_PAGAR AND O.ATUALIZA_TITULO = 1 AND UPPER(O.CAMPO_MODIFICACAO) = 'R');
  UPDATE TALVO_FIN.TITULO_PAGAR
     SET ABATIMENTO = (SELECT NVL(SUM(TO_NUMBER(REPLACE(H.COMPLEMENTO, ',', '.'))), 0) FROM TALVO_FIN.HISTORICO_OCORRENCIA H, TALVO_FIN.OCORRENCIA_PAGAR O
                        WHERE H.SEQUENCIAL_TITULO_PAGAR = :NEW.SEQUENCIAL_TITULO_PAGAR AND O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR
                          AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A' AND O.TIPO_MODIFICACAO = 'A' AND O.ATUALIZA_TITULO = 1)
   WHERE SEQUENCIAL_TITULO_PAGAR = :NEW.SEQUENCIAL_TITULO_PAGAR
     AND EXISTS (SELECT 1 FROM TALVO_FIN.OCORRENCIA_PAGAR O WHERE O.ID_OCORRENCIA_PAGAR = :NEW.ID_OCORRENCIA_PAGAR AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A' AND O.TIPO_MODIFICACAO = 'A' AND O.ATUALIZA_TITULO = 1);
END;
CREATE TRIGGER TALVO_FIN.TG_HISTORICO_OCORRENCIA_DEL
  AFTER DELETE ON TALVO_FIN.HISTORICO_OCORRENCIA
  FOR EACH ROW
BEGIN
  UPDATE TALVO_FIN.HISTORICO_OCORRENCIA
     SET CONTEUDO_ANTERIOR = (SELECT :OLD.CONTEUDO_ANTERIOR FROM DUAL)
   WHERE ID_HISTORICO_OCORRENCIA = (SELECT MIN(N.ID_HISTORICO_OCORRENCIA) FROM TALVO_FIN.HISTORICO_OCORRENCIA N, TALVO_FIN.OCORRENCIA_PAGAR NO, TALVO_FIN.OCORRENCIA_PAGAR OO
                                     WHERE N.SEQUENCIAL_TITULO_PAGAR = :OLD.SEQUENCIAL_TITULO_PAGAR
                                       AND N.ID_HISTORICO_OCORRENCIA > :OLD.ID_HISTORICO_OCORRENCIA AND NVL(TRIM(N.COMPLEMENTO), '.') <> '.'
                                       AND NO.ID_OCORRENCIA_PAGAR = N.ID_OCORRENCIA_PAGAR AND NO.ATUALIZA_TITULO = 1
                                       AND OO.ID_OCORRENCIA_PAGAR = :OLD.ID_OCORRENCIA_PAGAR AND OO.ATUALIZA_TITULO = 1
                                       AND UPPER(NO.CAMPO_MODIFICACAO) = UPPER(OO.CAMPO_MODIFICACAO)
                                       AND UPPER(OO.CAMPO_MODIFICACAO) IN ('V', 'U', 'R'))
     AND NVL(TRIM(:OLD.COMPLEMENTO), '.') <> '.';
  UPDATE TALVO_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = (SELECT TO_DATE(:OLD.CONTEUDO_ANTERIOR, 'DD/MM/YYYY') FROM DUAL)
   WHERE SEQUENCIAL_TITULO_PAGAR = :OLD.SEQUENCIAL_TITULO_PAGAR AND NVL(TRIM(:OLD.COMPLEMENTO), '.') <> '.'
     AND EXISTS (SELECT 1 FROM TALVO_FIN.OCORRENCIA_PAGAR O WHERE O.ID_OCORRENCIA_PAGAR = :OLD.ID_OCORRENCIA_PAGAR AND O.ATUALIZA_TITULO = 1 AND UPPER(O.CAMPO_MODIFICACAO) = 'V')
     AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.HISTORICO_OCORRENCIA N, TALVO_FIN.OCORRENCIA_PAGAR NO WHERE N.SEQUENCIAL_TITULO_PAGAR = :OLD.SEQUENCIAL_TITULO_PAGAR AND N.ID_HISTORICO_OCORRENCIA > :OLD.ID_HISTORICO_OCORRENCIA AND NVL(TRIM(N.COMPLEMENTO), '.') <> '.' AND NO.ID_OCORRENCIA_PAGAR = N.ID_OCORRENCIA_PAGAR AND NO.ATUALIZA_TITULO = 1 AND UPPER(NO.CAMPO_MODIFICACAO) = 'V');
  UPDATE TALVO_FIN.TITULO_PAGAR SET NUMERO_TITULO = (SELECT :OLD.CONTEUDO_ANTERIOR FROM DUAL)
   WHERE SEQUENCIAL_TITULO_PAGAR = :OLD.SEQUENCIAL_TITULO_PAGAR AND NVL(TRIM(:OLD.COMPLEMENTO), '.') <> '.'
     AND EXISTS (SELECT 1 FROM TALVO_FIN.OCORRENCIA_PAGAR O WHERE O.ID_OCORRENCIA_PAGAR = :OLD.ID_OCORRENCIA_PAGAR AND O.ATUALIZA_TITULO = 1 AND UPPER(O.CAMPO_MODIFICACAO) = 'U')
     AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.HISTORICO_OCORRENCIA N, TALVO_FIN.OCORRENCIA_PAGAR NO WHERE N.SEQUENCIAL_TITULO_PAGAR = :OLD.SEQUENCIAL_TITULO_PAGAR AND N.ID_HISTORICO_OCORRENCIA > :OLD.ID_HISTORICO_OCORRENCIA AND NVL(TRIM(N.COMPLEMENTO), '.') <> '.' AND NO.ID_OCORRENCIA_PAGAR = N.ID_OCORRENCIA_PAGAR AND NO.ATUALIZA_TITULO = 1 AND UPPER(NO.CAMPO_MODIFICACAO) = 'U');
  UPDATE TALVO_FIN.TITULO_PAGAR SET NUMERO_TITULO_BANCO = (SELECT :OLD.CONTEUDO_ANTERIOR FROM DUAL)
   WHERE SEQUENCIAL_TITULO_PAGAR = :OLD.SEQUENCIAL_TITULO_PAGAR AND NVL(TRIM(:OLD.COMPLEMENTO), '.') <> '.'
     AND EXISTS (SELECT 1 FROM TALVO_FIN.OCORRENCIA_PAGAR O WHERE O.ID_OCORRENCIA_PAGAR = :OLD.ID_OCORRENCIA_PAGAR AND O.ATUALIZA_TITULO = 1 AND UPPER(O.CAMPO_MODIFICACAO) = 'R')
     AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.HISTORICO_OCORRENCIA N, TALVO_FIN.OCORRENCIA_PAGAR NO WHERE N.SEQUENCIAL_TITULO_PAGAR = :OLD.SEQUENCIAL_TITULO_PAGAR AND N.ID_HISTORICO_OCORRENCIA > :OLD.ID_HISTORICO_OCORRENCIA AND NVL(TRIM(N.COMPLEMENTO), '.') <> '.' AND NO.ID_OCORRENCIA_PAGAR = N.ID_OCORRENCIA_PAGAR AND NO.ATUALIZA_TITULO = 1 AND UPPER(NO.CAMPO_MODIFICACAO) = 'R');
  UPDATE TALVO_FIN.TITULO_PAGAR
     SET ABATIMENTO = (SELECT NVL(SUM(TO_NUMBER(REPLACE(H.COMPLEMENTO, ',', '.'))), 0) FROM TALVO_FIN.HISTORICO_OCORRENCIA H, TALVO_FIN.OCORRENCIA_PAGAR O
                        WHERE H.SEQUENCIAL_TITULO_PAGAR = :OLD.SEQUENCIAL_TITULO_PAGAR AND O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR
                          AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A' AND O.TIPO_MODIFICACAO = 'A' AND O.ATUALIZA_TITULO = 1)
   WHERE SEQUENCIAL_TITULO_PAGAR = :OLD.SEQUENCIAL_TITULO_PAGAR
     AND EXISTS (SELECT 1 FROM TALVO_FIN.OCORRENCIA_PAGAR O WHERE O.ID_OCORRENCIA_PAGAR = :OLD.ID_OCORRENCIA_PAGAR AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A' AND O.TIPO_MODIFICACAO = 'A' AND O.ATUALIZA_TITULO = 1);
END;

-- Cost apportionment of a title to pay by commitment, and the minimum due-date
-- terms of commitments (by the company's PARAMETROS.ID_PARAMETRO).
CREATE TABLE TALVO_FIN.CUSTO_TITULO_PAGAR (
  ID_CUSTO_TITULO_PAGAR    NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR  NUMBER(10) NOT NULL,
  CODIGO_EMPENHO           NUMBER(10),
  CODIGO_OBJETO_CUSTO      NUMBER(10),
  VALOR                    NUMBER(15,2),
  -- "A": commitment and cost object are locked in the row dialog
  ORIGEM                   VARCHAR2(1),
  OBSERVACAO               VARCHAR2(500),
  ID_HISTORICO             NUMBER(10)
);
CREATE SEQUENCE TALVO_FIN.SQ_CUSTO_TITULO_PAGAR START WITH 1;
CREATE INDEX TALVO_FIN.IX_CUSTO_TITULO_PAGAR ON TALVO_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR);
CREATE TABLE TALVO_FIN.PARAMETROS_EMPENHO (
  ID_PARAMETRO            NUMBER(10) NOT NULL,
  CODIGO_EMPENHO          NUMBER(10) NOT NULL,
  DIAS_MINIMO_VENCIMENTO  NUMBER(5),
  PRIMARY KEY (ID_PARAMETRO, CODIGO_EMPENHO)
);

-- Conversions of titles to pay: origin titles turned into destination titles.
CREATE TABLE TALVO_FIN.CONVERSAO_TITULO_PAGAR (
  SEQUENCIAL_CONVERSAO  NUMBER(10) PRIMARY KEY,
  DATA                  DATE,
  USUARIO               VARCHAR2(30)
);
CREATE TABLE TALVO_FIN.ITEM_CONVERSAO_PAGAR (
  ID_ITEM_CONVERSAO_PAGAR    NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_CONVERSAO       NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_ORIGEM   NUMBER(10),
  SEQUENCIAL_TITULO_DESTINO  NUMBER(10),
  VALOR                      NUMBER(15,2)
);

-- The collection place the titles of a company's invoices take for a user.
CREATE TABLE TALVO_FIN.PARAMETRO_LOCAL_COBRANCA (
  CODIGO_EMPRESA        NUMBER(5) NOT NULL,
  USUARIO               VARCHAR2(30) NOT NULL,
  CODIGO_EMPRESA_LOCAL  NUMBER(5) NOT NULL,
  PRIMARY KEY (CODIGO_EMPRESA, USUARIO)
);

-- The titles to pay of an outgoing invoice (merchant invoices) and of its order.
CREATE TABLE TALVO_FIN.RELACIONAMENTO_TITULO_PAGAR (
  ID_RELACIONAMENTO_TITULO_PAGAR  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR         NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO               NUMBER(10),
  SEQUENCIAL_NOTA_SAIDA           NUMBER(10)
);
CREATE SEQUENCE TALVO_FIN.SQ_RELACIONAMENTO_TITULO_PAGAR START WITH 1;
CREATE INDEX TALVO_FIN.IX_REL_TITULO_PAGAR_NOTA ON TALVO_FIN.RELACIONAMENTO_TITULO_PAGAR (SEQUENCIAL_NOTA_SAIDA);

-- Advances and compensations of purchase invoices: the part of an advance title to pay settled by
-- compensating other titles of the supplier outside the invoices (VALOR, in the advance's
-- currency), and the receipts of titles to receive that a liquidation transaction made
-- (the compensation of a purchase invoice names its transaction).
CREATE TABLE TALVO_FIN.COMPENSACAO_ADIANTAMENTO (
  ID_COMPENSACAO_ADIANTAMENTO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR      NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_COMPENSADO NUMBER(10),
  DATA                         DATE,
  VALOR                        NUMBER(15,2)
);
CREATE INDEX TALVO_FIN.IX_COMPENSACAO_ADIANTAMENTO ON TALVO_FIN.COMPENSACAO_ADIANTAMENTO (SEQUENCIAL_TITULO_PAGAR);
CREATE TABLE TALVO_FIN.TRANSACAO_BAIXAS_EFETUADAS (
  ID_TRANSACAO_LIQUIDACAO      NUMBER(10) NOT NULL,
  ID_RECEBIMENTO_FATURA        NUMBER(10) NOT NULL
);
CREATE INDEX TALVO_FIN.IX_TRANSACAO_BAIXAS_EFETUADAS ON TALVO_FIN.TRANSACAO_BAIXAS_EFETUADAS (ID_TRANSACAO_LIQUIDACAO);
