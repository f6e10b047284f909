-- Schema TALVO_NFE: electronic fiscal documents.

-- One NF-e. SITUACAO "A" is authorised by the tax authority; FORMA_EMISSAO 1
-- is the normal emission, any other value a contingency mode.
CREATE TABLE TALVO_NFE.NOTA_FISCAL (
  ID_NOTA_FISCAL         NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA         NUMBER(5) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA  NUMBER(10),
  NUMERO_DOCUMENTO       NUMBER(10),
  SERIE_DOCUMENTO        VARCHAR2(3),
  MODELO_DOCUMENTO       VARCHAR2(2),
  SITUACAO               VARCHAR2(1),
  FORMA_EMISSAO          NUMBER(1) DEFAULT 1,
  -- 0: the company issued the document itself (a purchase invoice it prints names its NF-e)
  EMITENTE               NUMBER(1),
  CHAVE_ACESSO           VARCHAR2(44),
  PROTOCOLO              VARCHAR2(20),
  DATA_AUTORIZACAO       DATE,
  DATA_EMISSAO           DATE,
  ESPECIE                VARCHAR2(10),
  VALOR_TOTAL            NUMBER(15,2),
  -- the document text as the managers keep it (the authorised XML once authorised)
  ARQUIVO_NFE            CLOB,
  ID_CTE                 NUMBER(10),
  -- the digitable lines of the invoice's bank slips, printed on the DANFE
  LINHA_DIGITAVEL        VARCHAR2(4000),
  -- Supplier Pay: when the billing was sent, the slips asked for and the billing cancelled
  SUPPLIER_PAY_DATA_FATURAMENTO DATE,
  SUPPLIER_PAY_DATA_BOLETOS     DATE,
  SUPPLIER_PAY_DATA_CANCELADA   DATE,
  -- the authorised document as the tax authority keeps it
  XML_NFE                CLOB,
  -- 1 an outgoing document, 0 an entry
  TIPO_DOCUMENTO         NUMBER(1) DEFAULT 1,
  ID_ENTIDADE_DEST       NUMBER(10),
  NOME_DEST              VARCHAR2(100),
  -- the order category of the invoice (TALVO_VEN.CATEGORIA_PEDIDO)
  CATEGORIA              NUMBER(10),
  -- where the note comes from: "A" billing, "FE" a cattle purchase …
  ORIGEM                 VARCHAR2(2),
  -- the invoice in the billed trip at the Ravex service
  ID_INTEGRACAO_MONITORAMENTO VARCHAR2(30),
  -- the entry note of a cattle purchase (TALVO_PEC.ACERTO_NOTA_FISCAL)
  SEQUENCIAL_NOTA        NUMBER(10),
  PROTOCOLO_CANCELAMENTO VARCHAR2(20),
  DATA_CANCELAMENTO      DATE,
  USUARIO_CANCELAMENTO   VARCHAR2(30),
  USUARIO_CRIACAO        VARCHAR2(30),
  DATA_CRIACAO           DATE,
  NUMERO_RECIBO          VARCHAR2(20),
  ARQUIVO_TX2            CLOB,
  -- a contingency emission's reason and when it was entered (empty in the normal form)
  JUSTIFICATIVA_CONTINGENCIA VARCHAR2(256),
  DATA_CONTINGENCIA      DATE,
  -- the database user who set the note in processing to send it
  USUARIO_TRANSMISSAO    VARCHAR2(30),
  -- the document text's own values, as the NF-e was generated: operation,
  -- purpose (1 normal, 2 complementary, 3 adjustment, 4 return), recipient as
  -- it stood at issue, totals, transport, payment and shipment abroad
  NATUREZA_OPERACAO      VARCHAR2(60),
  FINALIDADE_EMISSAO     NUMBER(1) DEFAULT 1,
  DATA_SAIDA_ENTRADA     DATE,
  CNPJ_CPF_DEST          VARCHAR2(20),
  LOGRADOURO_DEST        VARCHAR2(100),
  NUMERO_DEST            VARCHAR2(20),
  BAIRRO_DEST            VARCHAR2(60),
  CODIGO_MUNICIPIO_DEST  NUMBER(7),
  MUNICIPIO_DEST         VARCHAR2(60),
  UF_DEST                VARCHAR2(2),
  CEP_DEST               VARCHAR2(10),
  CODIGO_PAIS_DEST       NUMBER(5),
  PAIS_DEST              VARCHAR2(60),
  TELEFONE_DEST          VARCHAR2(20),
  INSCRICAO_ESTADUAL_DEST VARCHAR2(20),
  IDENTIFICACAO_IE_DESTINATARIO NUMBER(1),
  EMAIL_DEST             VARCHAR2(200),
  TOTAL_PRODUTOS         NUMBER(15,2),
  BASE_CALCULO_ICMS      NUMBER(15,2),
  VALOR_ICMS             NUMBER(15,2),
  BASE_CALCULO_ICMS_ST   NUMBER(15,2),
  VALOR_ICMS_ST          NUMBER(15,2),
  VALOR_FRETE            NUMBER(15,2),
  VALOR_SEGURO           NUMBER(15,2),
  VALOR_DESCONTO         NUMBER(15,2),
  VALOR_IPI              NUMBER(15,2),
  VALOR_PIS              NUMBER(15,2),
  VALOR_COFINS           NUMBER(15,2),
  DESPESAS_ACESSORIAS    NUMBER(15,2),
  VALOR_TOTAL_IMPOSTOS   NUMBER(15,2),
  MODALIDADE_FRETE       NUMBER(1) DEFAULT 9,
  SEQUENCIAL_TRANSPORTADORA NUMBER(10),
  QUANTIDADE_VOLUMES     NUMBER(10),
  ESPECIE_VOLUMES        VARCHAR2(30),
  MARCA                  VARCHAR2(60),
  PESO_LIQUIDO           NUMBER(15,3),
  PESO_BRUTO             NUMBER(15,3),
  INFORMACOES_COMPLEMENTARES VARCHAR2(4000),
  INFORMACOES_ADICIONAIS_FISCO VARCHAR2(2000),
  -- the payment's code in the tax authority's table (tPag) and its description for code 99
  FORMA_PGTO_SEFAZ       VARCHAR2(2),
  DESC_MEIO_PAGAMENTO_SEFAZ VARCHAR2(60),
  UF_EMBARQUE            VARCHAR2(2),
  LOCAL_EMBARQUE         VARCHAR2(60),
  -- the insured value of the note's containers (a taxpayer observation when the company asks)
  VALOR_COBERTURA_CONTAINER NUMBER(15,2),
  -- a cancellation: its justification and motive ("D" withdrawal of the sale,
  -- "N" new billing) as CANCELAR_NFE stored them, and the event as registered
  JUSTIFICATIVA_CANCELAMENTO VARCHAR2(255),
  MOTIVO_CANCELAMENTO    VARCHAR2(1),
  XML_CANCELAMENTO       CLOB,
  -- totals beyond the plain ICMS: the poverty fund on tax substitution (charged
  -- and retained before), import tax and returned IPI
  VALOR_FCPST            NUMBER(15,2),
  VALOR_FCPSTRET         NUMBER(15,2),
  VALOR_IMPOSTO_IMPORTACAO NUMBER(15,2),
  VALOR_IPI_DEVOLVIDO    NUMBER(15,2),
  -- an interstate sale to a final consumer: the destination state's poverty
  -- fund, its share of the ICMS and the issuer state's share (the items' sums)
  VALOR_COMBATE_POBREZA  NUMBER(15,2),
  VALOR_ICMS_INTER_UF_DESTINO NUMBER(15,2),
  VALOR_ICMS_INTER_UF_REM NUMBER(15,2),
  -- monophasic fuel ICMS withheld and retained before (quantities and values)
  QBCMONORETEN           NUMBER(15,4),
  VICMSMONORETEN         NUMBER(15,2),
  QBCMONORET             NUMBER(15,4),
  VICMSMONORET           NUMBER(15,2),
  -- the ICMS the recipient withholds on the freight service
  TRANSP_VALOR_SERVICO_RETENCAO NUMBER(15,2),
  TRANSP_BASE_ICMS_RETENCAO NUMBER(15,2),
  TRANSP_ALIQUOTA_ICMS_RETENCAO NUMBER(7,4),
  TRANSP_VALOR_ICMS_RETENCAO NUMBER(15,2),
  TRANSP_CFOP_RETENCAO   VARCHAR2(4),
  -- the seal of the volumes
  NUMERO_LACRE           VARCHAR2(60)
);
CREATE INDEX TALVO_NFE.IX_NOTA_FISCAL_SAIDA ON TALVO_NFE.NOTA_FISCAL (SEQUENCIAL_NOTA_SAIDA);
CREATE SEQUENCE TALVO_NFE.SQ_NOTA_FISCAL START WITH 1;
-- A document the company issues, once per model, series and number.
CREATE UNIQUE INDEX TALVO_NFE.UK_NOTA_FISCAL_NUMERO ON TALVO_NFE.NOTA_FISCAL
  (CODIGO_EMPRESA, COALESCE(MODELO_DOCUMENTO, '-'), COALESCE(SERIE_DOCUMENTO, '-'),
   (CASE WHEN COALESCE(EMITENTE, 0) = 0 THEN NUMERO_DOCUMENTO END));
-- An access key once per company (the company's own documents and those it received).
CREATE UNIQUE INDEX TALVO_NFE.UK_NOTA_FISCAL_CHAVE ON TALVO_NFE.NOTA_FISCAL (CODIGO_EMPRESA, CHAVE_ACESSO);
-- The batch numbers of the NF-e sent to the document-manager service.
CREATE SEQUENCE TALVO_NFE.SQ_NUMERO_LOTE START WITH 1;

-- A company's electronic-document parameters: the engine switch MENSAGEIRO
-- ("M" the document-manager service, any other value the engine in process),
-- certificate, folders, and the service's address, group and credentials.
CREATE TABLE TALVO_NFE.PARAMETROS (
  CODIGO_EMPRESA              NUMBER(5) PRIMARY KEY,
  MENSAGEIRO                  VARCHAR2(5),
  ARQUIVO_SERVIDORES_HOM      VARCHAR2(255),
  ARQUIVO_SERVIDORES_PROD     VARCHAR2(255),
  DIRETORIO_ESQUEMAS          VARCHAR2(255),
  DIRETORIO_TEMPLATES         VARCHAR2(255),
  DIRETORIO_LOG               VARCHAR2(255),
  DIRETORIO_XML_DEST          VARCHAR2(255),
  TIPO_CERTIFICADO            VARCHAR2(10),
  CAMINHO_CERTIFICADO         VARCHAR2(255),
  SENHA_CERTIFICADO           VARCHAR2(100),
  IDENTIFICACAO_AMBIENTE_NFE  NUMBER(1),
  ARQUIVO_LOGO                VARCHAR2(255),
  EDOC_HOST                   VARCHAR2(100),
  EDOC_PORTA                  NUMBER(5),
  EDOC_GRUPO                  VARCHAR2(50),
  EDOC_USUARIO                VARCHAR2(50),
  EDOC_SENHA                  VARCHAR2(100),
  EDOC_DELIMITADOR            VARCHAR2(5),
  -- the same service as the purchase side reaches it (received documents, a key's XML and DANFE,
  -- the key check): host, port, group and user; its password is the deployment setting
  -- "xmlSenha", never kept here. The replies' delimiter is EDOC_DELIMITADOR above.
  XML_HOST                    VARCHAR2(100),
  XML_PORTA                   NUMBER(5),
  XML_GRUPO                   VARCHAR2(50),
  XML_USUARIO                 VARCHAR2(50),
  -- the DANFE template; empty: Danfe\retrato.rtm in the template folder
  ARQUIVO_RTM                 VARCHAR2(255),
  -- days before the certificate expires from which the managers warn (null: 50)
  QTD_DIAS_NOTIFICACAO        NUMBER(4),
  -- the manager screens: contingency series and reasons (";"-separated), the
  -- service's printers (";"-separated)
  EDOC_SERIE_SCAN             VARCHAR2(5),
  EDOC_MOTIVOS_CONTINGENCIA   VARCHAR2(2000),
  IMPRESSORAS_EDOC            VARCHAR2(2000),
  -- the EPEC control: 1 counts the notes sent in EPEC and not yet authorised
  -- every CONTROLE_EPEC_INTERVALO minutes
  ATIVA_CONTROLE_EPEC         NUMBER(1) DEFAULT 0,
  CONTROLE_EPEC_INTERVALO     NUMBER(4),
  -- the document text: layout version ("4.00"; "3.10" the old layout), the
  -- issuing program's version, and the technical responsible (1 sends the
  -- CSRT's identifier and hash; the CSRT itself is a deployment setting)
  VERSAO_XML                  VARCHAR2(5) DEFAULT '4.00',
  -- the CT-e layout the document-manager service is sent ("4.00": one CT-e a request)
  VERSAO_CTE_MODAL            VARCHAR2(5),
  VERSAO_PROCEDIMENTO         VARCHAR2(20),
  ENVIA_HASH_RESP_TECNICO     NUMBER(1) DEFAULT 0,
  ID_CSRT_RESP_TECNICO        VARCHAR2(2),
  CNPJ_RESP_TECNICO           VARCHAR2(14),
  NOME_RESP_TECNICO           VARCHAR2(60),
  EMAIL_RESP_TECNICO          VARCHAR2(60),
  FONE_RESP_TECNICO           VARCHAR2(14),
  -- the mail server the native manager mails the DANFE and XML through
  SERVIDOR_SMTP               VARCHAR2(100),
  PORTA_SMTP                  NUMBER(5),
  EMAIL_REMETENTE             VARCHAR2(100),
  USUARIO_AUT_SMTP            VARCHAR2(100),
  SENHA_EMAIL                 VARCHAR2(100)
);

-- Items of an NF-e, written from the outgoing invoice's items (by
-- TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE): the one item table of the notes,
-- which billing, the remittance screens and the document managers read.
CREATE TABLE TALVO_NFE.ITEM_NOTA_FISCAL (
  ID_ITEM_NOTA_FISCAL          NUMBER(10) PRIMARY KEY,
  ID_NOTA_FISCAL               NUMBER(10) NOT NULL,
  NUMERO_ITEM                  NUMBER(4),
  ID_ITEM_SAIDA_PRODUTO        NUMBER(10),
  CODIGO_PRODUTO               VARCHAR2(20),
  DESCRICAO                    VARCHAR2(120),
  NCM                          VARCHAR2(8),
  CFOP                         VARCHAR2(10),
  UNIDADE                      VARCHAR2(6),
  QUANTIDADE                   NUMBER(15,4),
  VALOR_UNITARIO               NUMBER(15,6),
  VALOR_TOTAL                  NUMBER(15,2),
  CODIGO_SITUACAO_TRIBUTARIA   VARCHAR2(3),
  BASE_CALCULO_ICMS            NUMBER(15,2),
  ALIQUOTA_ICMS                NUMBER(7,4),
  VALOR_ICMS                   NUMBER(15,2),
  -- the document text's item values: CODIGO_SITUACAO_TRIBUTARIA is the ICMS
  -- tag (the goods' origin and the two-digit CST, or the CSOSN)
  EAN                          VARCHAR2(14),
  -- the commercial DUN-14 of a unit not stated by the box, which the text gives before the EAN
  DUN14_COMERCIAL              VARCHAR2(14),
  CODIGO_CEST                  VARCHAR2(7),
  CODIGO_BENEFICIO_ICMS        VARCHAR2(10),
  UNIDADE_TRIBUTAVEL           VARCHAR2(6),
  QUANTIDADE_TRIBUTAVEL        NUMBER(15,4),
  VALOR_UNITARIO_TRIBUTAVEL    NUMBER(21,10),
  VALOR_FRETE                  NUMBER(15,2),
  VALOR_SEGURO                 NUMBER(15,2),
  VALOR_DESCONTO               NUMBER(15,2),
  DESPESAS_ACESSORIAS          NUMBER(15,2),
  -- "V" a return of value only: no quantity is sent
  TIPO_DEVOLUCAO               VARCHAR2(1),
  MODALIDADE_ICMS              NUMBER(1),
  ALIQUOTA_REDUCAO             NUMBER(7,4),
  PERC_FCP                     NUMBER(7,4),
  VALOR_FCP                    NUMBER(15,2),
  VALOR_DESONERACAO_ICMS       NUMBER(15,2),
  MOTIVO_DESONERACAO_ICMS      NUMBER(2),
  MODALIDADE_ICMS_ST           NUMBER(1),
  MARGEM_LUCRO                 NUMBER(7,4),
  BASE_CALCULO_ST              NUMBER(15,2),
  ALIQUOTA_ICMS_ST             NUMBER(7,4),
  VALOR_ICMS_ST                NUMBER(15,2),
  CODIGO_ENQUADRAMENTO         VARCHAR2(3),
  CST_IPI                      VARCHAR2(2),
  BASE_CALCULO_IPI             NUMBER(15,2),
  ALIQUOTA_IPI                 NUMBER(7,4),
  VALOR_IPI                    NUMBER(15,2),
  CST_PIS                      VARCHAR2(2),
  BASE_CALCULO_PIS             NUMBER(15,2),
  ALIQUOTA_PIS                 NUMBER(7,4),
  VALOR_PIS                    NUMBER(15,2),
  CST_COFINS                   VARCHAR2(2),
  BASE_CALCULO_COFINS          NUMBER(15,2),
  ALIQUOTA_COFINS              NUMBER(7,4),
  VALOR_COFINS                 NUMBER(15,2),
  VALOR_TOTAL_IMPOSTOS         NUMBER(15,2),
  INFORMACOES_ADICIONAIS       VARCHAR2(500),
  PEDIDO_CLIENTE               VARCHAR2(30),
  PEDIDO_CLIENTE_ITEM          NUMBER(6),
  -- fuel: the ANP product, its description, the state of consumption and the biodiesel share
  CODIGO_PRODUTO_ANP           VARCHAR2(9),
  DESCRICAO_PRODUTO_ANP        VARCHAR2(95),
  UF_CONSUMO                   VARCHAR2(2),
  INDICE_MISTURA               NUMBER(7,4),
  -- presumed ICMS credit
  COD_AJUSTE_PRESUMIDO_APURACAO VARCHAR2(10),
  ALIQUOTA_CREDITO_PRESUMIDO   NUMBER(7,4),
  VALOR_CREDITO_PRESUMIDO      NUMBER(15,2),
  -- import declaration of an entry item
  NUMERO_DI                    VARCHAR2(15),
  DATA_DESEMBARACO             DATE,
  LOCAL_DESEMBARACO            VARCHAR2(60),
  UF_DESEMBARACO               VARCHAR2(2),
  TPVIA_TRANSPORTE             NUMBER(2),
  DESPESAS_ADUANEIRAS          NUMBER(15,2),
  IMPORT_TIPO_INTERMEDIADOR    NUMBER(1),
  ID_ENTIDADE_EXPORTADOR       NUMBER(10),
  NUMERO_ACDRAW                VARCHAR2(20),
  -- the drawback act of an exported item
  NUMERO_DRAWBACK              VARCHAR2(20),
  -- the source line of a note not made by billing: a typed invoice's line
  -- (TALVO_MAT.ITEM_NOTA_SERVICO), a purchase invoice's item (TALVO_MAT.ITEM_ENTRADA)
  -- or a client's returned item (TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM)
  SEQUENCIAL_ITEM_NOTA_SERVICO NUMBER(10),
  SEQUENCIAL_ITEM_ENTRADA      NUMBER(10),
  ID_DEVOLUCAO_CLIENTE_ITEM    NUMBER(10),
  -- a service item's rates (NFS-e): ISS and the federal withholdings
  ALIQUOTA_ISS                 NUMBER(7,4),
  ALIQUOTA_CSLL                NUMBER(7,4),
  ALIQUOTA_IR                  NUMBER(7,4),
  ALIQUOTA_INSS                NUMBER(7,4),
  -- the item's barcode outside the GTIN system and the paper-control number (RECOPI)
  CODIGO_BARRAS                VARCHAR2(30),
  NUMERO_RECOPI                VARCHAR2(20),
  -- the client's own code of the product, written before the description
  PEDIDO_CLIENTE_ITEM_PRODUTO  VARCHAR2(30),
  -- tax substitution: the base's reduction, the poverty fund on it (charged,
  -- and retained before on CST 60 with the retained ICMS), the substitute's ICMS
  ALIQUOTA_REDUCAO_ST          NUMBER(7,4),
  BASE_FCPST                   NUMBER(15,2),
  PERC_FCPST                   NUMBER(7,4),
  VALOR_FCPST                  NUMBER(15,2),
  BASE_CALCULO_ICMS_ST_RETIDO  NUMBER(15,2),
  VALOR_ICMS_ST_RETIDO         NUMBER(15,2),
  ALIQUOTA_ICMS_ST_CF          NUMBER(7,4),
  VALOR_ICMS_SUBSTITUTO        NUMBER(15,2),
  BASE_FCPSTRET                NUMBER(15,2),
  PERC_FCPSTRET                NUMBER(7,4),
  VALOR_FCPSTRET               NUMBER(15,2),
  BASE_FCP                     NUMBER(15,2),
  -- deferred ICMS (CST 51)
  ICMS_DIFERIDO                NUMBER(7,4),
  VALOR_ICMS_OPERACAO          NUMBER(15,2),
  VALOR_ICMS_DIFERIDO          NUMBER(15,2),
  -- the benefit code of a deferral with a reduced base (8 or 10 characters)
  CODIGO_AJUSTE_APURACAO_DF    VARCHAR2(10),
  -- monophasic fuel ICMS (CST 02, 15, 53, 61)
  TRIBUTACAO_MONOFASICA        NUMBER(1),
  BASE_CALCULO_ICMS_MONOFASICA NUMBER(15,4),
  ALIQUOTA_ICMS_MONOFASICA     NUMBER(7,4),
  VALOR_ICMS_MONOFASICA        NUMBER(15,2),
  QBCMONORETEN                 NUMBER(15,4),
  ADREMICMSRETEN               NUMBER(7,4),
  VICMSMONORETEN               NUMBER(15,2),
  PREDADREM                    NUMBER(7,4),
  MOTREDADREM                  NUMBER(1),
  VICMSMONOOP                  NUMBER(15,2),
  PDIF                         NUMBER(7,4),
  VICMSMONODIF                 NUMBER(15,2),
  QBCMONORET                   NUMBER(15,4),
  ADREMICMSRET                 NUMBER(7,4),
  VICMSMONORET                 NUMBER(15,2),
  -- an interstate sale to a final consumer (the destination's share)
  BASE_CALCULO_ICMS_UF_DESTINO NUMBER(15,2),
  PERCENTUAL_COMBATE_POBREZA   NUMBER(7,4),
  ALIQ_ICMS_INTERNA_UF_DESTINO NUMBER(7,4),
  ALIQUOTA_ICMS_INTER          NUMBER(7,4),
  PERCENTUAL_ICMS_INTER_PART   NUMBER(7,4),
  VALOR_COMBATE_POBREZA        NUMBER(15,2),
  VALOR_ICMS_INTER_UF_DESTINO  NUMBER(15,2),
  VALOR_ICMS_INTER_UF_REM      NUMBER(15,2),
  -- import tax of an entry item
  BASE_CALCULO_IMPORTACAO      NUMBER(15,2),
  VALOR_IMPOSTO_IMPORTACAO     NUMBER(15,2),
  IOF                          NUMBER(15,2),
  -- a return: the share of the goods returned and the IPI returned with them
  PERC_MERCADORIA_DEVOLVIDA    NUMBER(7,2),
  VALOR_IPI_DEVOLVIDO          NUMBER(15,2),
  -- the item's box count, and the item in the billed trip at the Ravex service
  QUANTIDADE_VOLUMES           NUMBER(10),
  ID_INTEGRACAO_MONITORAMENTO  VARCHAR2(30)
);
CREATE SEQUENCE TALVO_NFE.SQ_ITEM_NOTA_FISCAL START WITH 1;
CREATE INDEX TALVO_NFE.IX_ITEM_NOTA_FISCAL ON TALVO_NFE.ITEM_NOTA_FISCAL (ID_NOTA_FISCAL);

-- The entities (accountant, carrier …) the tax authority lets fetch an NF-e's
-- XML: one autXML group of the note's document text per row.
CREATE TABLE TALVO_NFE.NOTA_FISCAL_AUTORIZA_XML (
  ID_NOTA_FISCAL_AUTORIZA_XML  NUMBER(10) PRIMARY KEY,
  ID_NOTA_FISCAL               NUMBER(10) NOT NULL,
  ID_ENTIDADE                  NUMBER(10) NOT NULL
);
CREATE INDEX TALVO_NFE.IX_NOTA_FISCAL_AUTORIZA_XML ON TALVO_NFE.NOTA_FISCAL_AUTORIZA_XML (ID_NOTA_FISCAL);

-- The notes as the document managers show them: type and situation in words,
-- the emission mode's name, authorisation and cancellation protocols with
-- their times. VISUALIZAR marks the electronic documents (models 55 and 65);
-- a company outside Brazil sees the others too.
CREATE VIEW TALVO_NFE.VW_NFE2 AS
  SELECT NF.ID_NOTA_FISCAL, NF.CODIGO_EMPRESA,
         DECODE(NVL(NF.TIPO_DOCUMENTO, 1), 1, 'Saída', 'Entrada') TIPO,
         NF.NUMERO_DOCUMENTO, NF.SERIE_DOCUMENTO SERIE, NF.MODELO_DOCUMENTO MODELO, NF.ESPECIE,
         NF.ID_ENTIDADE_DEST, NF.NOME_DEST, NF.DATA_EMISSAO, NF.VALOR_TOTAL, NF.CHAVE_ACESSO, NF.SITUACAO,
         DECODE(NF.SITUACAO, 'D', 'Em Digitação', 'P', 'Em Processamento', 'A', 'Autorizada', 'C', 'Cancelada',
                'G', 'Denegada', 'E', 'Encerrada', 'I', 'Inutilizada', 'R', 'Rejeitada', NF.SITUACAO) SITUACAO_NOTA,
         DECODE(NVL(NF.FORMA_EMISSAO, 1), 1, 'Normal', 2, 'Contingência', 3, 'SCAN', 4, 'EPEC', 5, 'FS-DA',
                6, 'SVC-AN', 7, 'SVC-RS', 'Normal') MODO,
         CASE WHEN NF.PROTOCOLO IS NULL THEN NULL
              ELSE NF.PROTOCOLO || ' - ' || TO_CHAR(NF.DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') END PROTOCOLO,
         CASE WHEN NF.PROTOCOLO_CANCELAMENTO IS NULL THEN NULL
              ELSE NF.PROTOCOLO_CANCELAMENTO || ' - ' || TO_CHAR(NF.DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')
         END PROTOCOLO_CANCELAMENTO,
         NF.USUARIO_CRIACAO, NF.USUARIO_CANCELAMENTO, NF.ORIGEM,
         CASE WHEN NVL(NF.MODELO_DOCUMENTO, '55') IN ('55', '65') THEN 1 ELSE 0 END VISUALIZAR,
         -- what the conference report prints: issuer, recipient, dates, totals, carrier, volumes, weights
         NF.NATUREZA_OPERACAO, NF.DATA_SAIDA_ENTRADA,
         E.RAZAO_SOCIAL EMITENTE, E.CGC CNPJ_EMITENTE, E.INSCRICAO_ESTADUAL IE_EMITENTE,
         E.ENDERECO || ' ' || E.NUMERO ENDERECO_EMITENTE, E.CIDADE || ' - ' || E.UF CIDADE_EMITENTE,
         NF.CNPJ_CPF_DEST, NF.INSCRICAO_ESTADUAL_DEST,
         NF.LOGRADOURO_DEST || ' ' || NF.NUMERO_DEST ENDERECO_DEST, NF.BAIRRO_DEST,
         NF.MUNICIPIO_DEST || ' - ' || NF.UF_DEST CIDADE_DEST,
         NVL(NF.BASE_CALCULO_ICMS, 0) BASE_CALCULO_ICMS, NVL(NF.VALOR_ICMS, 0) VALOR_ICMS,
         NVL(NF.BASE_CALCULO_ICMS_ST, 0) BASE_CALCULO_ICMS_ST, NVL(NF.VALOR_ICMS_ST, 0) VALOR_ICMS_ST,
         NVL(NF.TOTAL_PRODUTOS, 0) TOTAL_PRODUTOS, NVL(NF.VALOR_FRETE, 0) VALOR_FRETE,
         NVL(NF.VALOR_SEGURO, 0) VALOR_SEGURO, NVL(NF.VALOR_DESCONTO, 0) VALOR_DESCONTO,
         NVL(NF.VALOR_IPI, 0) VALOR_IPI, NVL(NF.DESPESAS_ACESSORIAS, 0) DESPESAS_ACESSORIAS,
         T.RAZAO_SOCIAL TRANSPORTADORA, T.CGC CNPJ_TRANSPORTADORA, T.CIDADE || ' - ' || T.UF CIDADE_TRANSPORTADORA,
         DECODE(NVL(NF.MODALIDADE_FRETE, 9), 0, '0 - Emitente', 1, '1 - Destinatário', 2, '2 - Terceiros',
                '9 - Sem frete') MODALIDADE_FRETE,
         NF.QUANTIDADE_VOLUMES, NF.ESPECIE_VOLUMES, NF.MARCA, NVL(NF.PESO_LIQUIDO, 0) PESO_LIQUIDO,
         NVL(NF.PESO_BRUTO, 0) PESO_BRUTO, NVL(NF.INFORMACOES_COMPLEMENTARES, ' ') INFORMACOES_COMPLEMENTARES,
         NVL(NF.TIPO_DOCUMENTO, 1) TIPO_DOCUMENTO, NVL(NF.MODALIDADE_FRETE, 9) CODIGO_MODALIDADE_FRETE,
         E.NOME_FANTASIA FANTASIA_EMITENTE, E.TELEFONE FONE
    FROM TALVO_NFE.NOTA_FISCAL NF
    LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
    LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NF.SEQUENCIAL_TRANSPORTADORA;

-- The notes an NF-e of purpose 4 (return) returns: one reference of its
-- document text each.
CREATE TABLE TALVO_NFE.NOTA_FISCAL_DEVOLUCAO (
  ID_NOTA_FISCAL_DEVOLUCAO  NUMBER(10) PRIMARY KEY,
  ID_NOTA_FISCAL            NUMBER(10) NOT NULL,
  ID_NOTA_FISCAL_DEVOLVIDA  NUMBER(10) NOT NULL
);
CREATE INDEX TALVO_NFE.IX_NOTA_FISCAL_DEVOLUCAO ON TALVO_NFE.NOTA_FISCAL_DEVOLUCAO (ID_NOTA_FISCAL);

-- The rural producer's notes an NF-e refers to (cattle and grain purchases):
-- by access key when the producer's note is electronic, else by its data.
CREATE TABLE TALVO_NFE.NOTA_FISCAL_PRODUTOR (
  ID_NOTA_FISCAL_PRODUTOR  NUMBER(10) PRIMARY KEY,
  ID_NOTA_FISCAL           NUMBER(10) NOT NULL,
  UF                       VARCHAR2(2),
  DATA_EMISSAO             DATE,
  CPF_CNPJ                 VARCHAR2(14),
  INSCRICAO_PRODUTOR       VARCHAR2(20),
  MODELO                   VARCHAR2(2),
  SERIE                    VARCHAR2(3),
  NUMERO                   NUMBER(10),
  CHAVE_ACESSO             VARCHAR2(44)
);
CREATE INDEX TALVO_NFE.IX_NOTA_FISCAL_PRODUTOR ON TALVO_NFE.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL);

CREATE VIEW TALVO_NFE.VW_NOTA_FISCAL_PRODUTOR2 AS
  SELECT P.ID_NOTA_FISCAL, P.ID_NOTA_FISCAL_PRODUTOR, P.UF, TO_CHAR(P.DATA_EMISSAO, 'YYMM') AAMM,
         P.CPF_CNPJ, P.INSCRICAO_PRODUTOR, NVL(P.MODELO, '04') MODELO, P.SERIE, P.NUMERO, P.CHAVE_ACESSO
    FROM TALVO_NFE.NOTA_FISCAL_PRODUTOR P;

-- The items as the document text reads them: amounts as text with a point
-- and two decimals, quantities with four, unit values with ten.
CREATE VIEW TALVO_NFE.VW_ITEM_NFE2 AS
  SELECT I.ID_NOTA_FISCAL, I.ID_ITEM_NOTA_FISCAL, I.NUMERO_ITEM, I.CODIGO_PRODUTO, I.DESCRICAO, I.NCM, I.CFOP,
         I.EAN, I.DUN14_COMERCIAL, I.CODIGO_CEST, I.CODIGO_BENEFICIO_ICMS,
         I.UNIDADE UNIDADE_MEDIDA, NVL(I.UNIDADE_TRIBUTAVEL, I.UNIDADE) UNIDADE_TRIBUTAVEL,
         TO_CHAR(I.QUANTIDADE, 'FM99999999990.0000') QUANTIDADE, I.QUANTIDADE QTD_SEMFORMATAR,
         TO_CHAR(NVL(I.QUANTIDADE_TRIBUTAVEL, I.QUANTIDADE), 'FM99999999990.0000') QUANTIDADE_TRIBUTAVEL,
         TO_CHAR(I.VALOR_UNITARIO, 'FM99999999990.0000000000') VALOR_UNITARIO, I.VALOR_UNITARIO VALOR_UNITSEMFORMATAR,
         TO_CHAR(NVL(I.VALOR_UNITARIO_TRIBUTAVEL, I.VALOR_UNITARIO), 'FM99999999990.0000000000')
           VALOR_UNITARIO_TRIBUTAVEL,
         TO_CHAR(I.VALOR_TOTAL, 'FM999999999999990.00') TOTAL_ITEM,
         TO_CHAR(NVL(I.VALOR_FRETE, 0), 'FM999999999999990.00') VALOR_FRETE,
         TO_CHAR(NULLIF(I.VALOR_SEGURO, 0), 'FM999999999999990.00') VALOR_SEGURO,
         TO_CHAR(NULLIF(I.VALOR_DESCONTO, 0), 'FM999999999999990.00') VALOR_DESCONTO,
         TO_CHAR(NULLIF(I.DESPESAS_ACESSORIAS, 0), 'FM999999999999990.00') DESPESAS_ACESSORIAS,
         I.TIPO_DEVOLUCAO, I.INFORMACOES_ADICIONAIS,
         NVL(SUBSTR(I.CODIGO_SITUACAO_TRIBUTARIA, 1, 1), '0') ORIGEM,
         SUBSTR(I.CODIGO_SITUACAO_TRIBUTARIA, 2, 2) CST_ICMS, I.CODIGO_SITUACAO_TRIBUTARIA TAG_ICMS,
         I.MODALIDADE_ICMS, TO_CHAR(NVL(I.ALIQUOTA_REDUCAO, 0), 'FM99990.00') ALIQUOTA_REDUCAO,
         TO_CHAR(NVL(I.BASE_CALCULO_ICMS, 0), 'FM999999999999990.00') BASE_CALCULO_ICMS,
         NVL(I.ALIQUOTA_ICMS, 0) ALIQUOTA_ICMS, NVL(I.VALOR_ICMS, 0) VALOR_ICMS,
         NVL(I.PERC_FCP, 0) PERC_FCP, NVL(I.VALOR_FCP, 0) VALOR_FCP,
         I.VALOR_DESONERACAO_ICMS, I.MOTIVO_DESONERACAO_ICMS,
         I.MODALIDADE_ICMS_ST, I.MARGEM_LUCRO, I.BASE_CALCULO_ST, I.ALIQUOTA_ICMS_ST, I.VALOR_ICMS_ST,
         I.CODIGO_ENQUADRAMENTO, I.CST_IPI, I.BASE_CALCULO_IPI, I.ALIQUOTA_IPI, I.VALOR_IPI,
         I.CST_PIS, I.BASE_CALCULO_PIS, I.ALIQUOTA_PIS, I.VALOR_PIS,
         I.CST_COFINS, I.BASE_CALCULO_COFINS, I.ALIQUOTA_COFINS, I.VALOR_COFINS,
         I.VALOR_TOTAL_IMPOSTOS, I.PEDIDO_CLIENTE, I.PEDIDO_CLIENTE_ITEM,
         I.CODIGO_PRODUTO_ANP, I.DESCRICAO_PRODUTO_ANP, I.UF_CONSUMO, I.INDICE_MISTURA,
         I.CODIGO_BARRAS, I.NUMERO_RECOPI, I.PEDIDO_CLIENTE_ITEM_PRODUTO,
         TO_CHAR(NVL(I.ALIQUOTA_REDUCAO_ST, 0), 'FM99990.00') ALIQUOTA_REDUCAO_ST,
         I.BASE_FCPST, NVL(I.PERC_FCPST, 0) PERC_FCPST, NVL(I.VALOR_FCPST, 0) VALOR_FCPST,
         I.BASE_CALCULO_ICMS_ST_RETIDO, I.VALOR_ICMS_ST_RETIDO, I.ALIQUOTA_ICMS_ST_CF, I.VALOR_ICMS_SUBSTITUTO,
         I.BASE_FCPSTRET, I.PERC_FCPSTRET, I.VALOR_FCPSTRET, NVL(I.BASE_FCP, I.BASE_CALCULO_ICMS) BASE_FCP,
         -- the item's value counts in the note's total (indTot)
         1 INDTOT,
         I.ICMS_DIFERIDO, I.VALOR_ICMS_OPERACAO, I.VALOR_ICMS_DIFERIDO, I.CODIGO_AJUSTE_APURACAO_DF,
         NVL(I.TRIBUTACAO_MONOFASICA, 0) TRIBUTACAO_MONOFASICA, I.BASE_CALCULO_ICMS_MONOFASICA,
         I.ALIQUOTA_ICMS_MONOFASICA, I.VALOR_ICMS_MONOFASICA, I.QBCMONORETEN, I.ADREMICMSRETEN, I.VICMSMONORETEN,
         I.PREDADREM, I.MOTREDADREM, I.VICMSMONOOP, I.PDIF, I.VICMSMONODIF, I.QBCMONORET, I.ADREMICMSRET,
         I.VICMSMONORET,
         TO_CHAR(I.BASE_CALCULO_ICMS_UF_DESTINO, 'FM999999999999990.00') BASE_CALCULO_ICMS_UF_DESTINO,
         TO_CHAR(I.PERCENTUAL_COMBATE_POBREZA, 'FM99990.0000') PERCENTUAL_COMBATE_POBREZA,
         NVL(I.ALIQ_ICMS_INTERNA_UF_DESTINO, 0) ALIQ_ICMS_INTERNA_UF_DESTINO,
         TO_CHAR(I.ALIQ_ICMS_INTERNA_UF_DESTINO, 'FM99990.0000') ALIQ_ICMS_INTERNA_UF_DESTINO_TX,
         TO_CHAR(I.ALIQUOTA_ICMS_INTER, 'FM99990.00') ALIQUOTA_ICMS_INTER,
         TO_CHAR(I.PERCENTUAL_ICMS_INTER_PART, 'FM99990.0000') PERCENTUAL_ICMS_INTER_PART,
         TO_CHAR(NVL(I.VALOR_COMBATE_POBREZA, 0), 'FM999999999999990.00') VALOR_COMBATE_POBREZA,
         TO_CHAR(NVL(I.VALOR_ICMS_INTER_UF_DESTINO, 0), 'FM999999999999990.00') VALOR_ICMS_INTER_UF_DESTINO,
         TO_CHAR(NVL(I.VALOR_ICMS_INTER_UF_REM, 0), 'FM999999999999990.00') VALOR_ICMS_INTER_UF_REM,
         TO_CHAR(I.BASE_CALCULO_IMPORTACAO, 'FM999999999999990.00') BASE_CALCULO_IMPORTACAO,
         TO_CHAR(I.VALOR_IMPOSTO_IMPORTACAO, 'FM999999999999990.00') VALOR_IMPOSTO_IMPORTACAO,
         TO_CHAR(NVL(I.DESPESAS_ADUANEIRAS, 0), 'FM999999999999990.00') DESPESAS_ADUANEIRAS_TX,
         TO_CHAR(NVL(I.IOF, 0), 'FM999999999999990.00') IOF,
         TO_CHAR(NVL(I.PERC_MERCADORIA_DEVOLVIDA, 0), 'FM990.00') PERC_MERCADORIA_DEVOLVIDA,
         TO_CHAR(NVL(I.VALOR_IPI_DEVOLVIDO, 0), 'FM999999999999990.00') VALOR_IPI_DEVOLVIDO
    FROM TALVO_NFE.ITEM_NOTA_FISCAL I;

-- The invoice and its duplicates: the note's receivable titles, numbered in
-- due-date order.
CREATE VIEW TALVO_NFE.VW_FATURA2 AS
  SELECT NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO,
         T.DATA_VENCIMENTO, TO_CHAR(T.DATA_VENCIMENTO, 'YYYY-MM-DD') DVENC,
         TO_CHAR(T.VALOR, 'FM999999999999990.00') VDUP, T.VALOR VALOR_DUPLICATA,
         -- the invoice: what the duplicates charge (net), the note's discount, and the two together
         TO_CHAR((SELECT SUM(T3.VALOR) FROM TALVO_FIN.TITULO_RECEBER T3
                   WHERE T3.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA AND T3.VALOR > 0)
                 + NVL(NF.VALOR_DESCONTO, 0), 'FM999999999999990.00') VORIG,
         TO_CHAR(NVL(NF.VALOR_DESCONTO, 0), 'FM999999999999990.00') VDESC,
         TO_CHAR((SELECT SUM(T3.VALOR) FROM TALVO_FIN.TITULO_RECEBER T3
                   WHERE T3.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA AND T3.VALOR > 0), 'FM999999999999990.00') VLIQ,
         (SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER T2
           WHERE T2.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA AND T2.VALOR > 0
             AND (T2.DATA_VENCIMENTO < T.DATA_VENCIMENTO
                  OR (T2.DATA_VENCIMENTO = T.DATA_VENCIMENTO
                      AND T2.SEQUENCIAL_TITULO_RECEBER <= T.SEQUENCIAL_TITULO_RECEBER))) POSICAO
    FROM TALVO_NFE.NOTA_FISCAL NF
    JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA;

-- The shipment abroad of an export note: state and place of shipment.
CREATE VIEW TALVO_NFE.VW_COMERCIO_EXTERIOR2 AS
  SELECT NF.ID_NOTA_FISCAL, NF.UF_EMBARQUE, NF.LOCAL_EMBARQUE
    FROM TALVO_NFE.NOTA_FISCAL NF
   WHERE NF.UF_EMBARQUE IS NOT NULL AND NF.LOCAL_EMBARQUE IS NOT NULL;

-- The plants whose outgoing NF-e states who produced the goods ("MERCADORIA PRODUZIDA POR ... SIF ...");
-- without a producer name the company's own name is written.
CREATE TABLE TALVO_NFE.PLANTA_PRODUTORA (
  CODIGO_EMPRESA  NUMBER(4) PRIMARY KEY,
  NOME_PRODUTOR   VARCHAR2(100)
);

-- The recipient's manifestation events on documents addressed to the company (by access key; the
-- highest id is the last): 1/CO confirmation, 2/CC awareness, 3/DO unknown, 4/OR not done, X dispute.
CREATE TABLE TALVO_NFE.HISTORICO_MANIFESTO (
  ID_HISTORICO_MANIFESTO  NUMBER(10) PRIMARY KEY,
  CHAVE_ACESSO            VARCHAR2(44) NOT NULL,
  EVENTO                  VARCHAR2(2),
  DATA_EVENTO             DATE,
  USUARIO                 VARCHAR2(30),
  PROTOCOLO               VARCHAR2(20),
  JUSTIFICATIVA           VARCHAR2(255),
  -- the tax authority's reply to the event, as the history dialog shows it
  WEBSERVICE_RETORNO      VARCHAR2(512)
);
CREATE INDEX TALVO_NFE.IX_HISTORICO_MANIFESTO_CHAVE ON TALVO_NFE.HISTORICO_MANIFESTO (CHAVE_ACESSO);
CREATE SEQUENCE TALVO_NFE.SQ_HISTORICO_MANIFESTO START WITH 1;
