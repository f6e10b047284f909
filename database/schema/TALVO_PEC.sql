-- Schema TALVO_PEC: livestock and the truck scale (weighing tickets).

CREATE TABLE TALVO_PEC.CATEGORIA_PESAGEM (
  ID_CATEGORIA_PESAGEM  NUMBER(10) PRIMARY KEY,
  DESCRICAO             VARCHAR2(60),
  CONFERE_FATURAMENTO   NUMBER(1) DEFAULT 0
);

-- A weighing ticket of the truck scale: tare, gross and net weight of a plate.
CREATE TABLE TALVO_PEC.PESAGEM (
  ID_PESAGEM            NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA        NUMBER(5),
  ID_CATEGORIA_PESAGEM  NUMBER(10),
  PLACA                 VARCHAR2(10),
  UF_PLACA              VARCHAR2(2),
  DATA_CRIACAO          DATE,
  DATA_TARA             DATE,
  TARA                  NUMBER(12,3),
  DATA_PESO_BRUTO       DATE,
  PESO_BRUTO            NUMBER(12,3),
  PESO_LIQUIDO          NUMBER(12,3),
  CANCELADO             NUMBER(1) DEFAULT 0,
  OBSERVACAO            VARCHAR2(400)
);

-- Role rows of ranchers and livestock advisers.
CREATE TABLE TALVO_PEC.PECUARISTA (
  ID_PECUARISTA  NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE    NUMBER(10) NOT NULL,
  CPF_CNPJ       VARCHAR2(20),
  NOME           VARCHAR2(100),
  -- a CNPJ of the rancher for the counter-invoice (POSSUI_CNPJ 1: used on it; UTILIZA_CNPJ_SEFAZ 1:
  -- used to check the access keys of cattle receipts)
  CNPJ                 VARCHAR2(20),
  POSSUI_CNPJ          NUMBER(1) DEFAULT 0,
  UTILIZA_CNPJ_SEFAZ   NUMBER(1) DEFAULT 0,
  -- A agribusiness company, C cooperative, F natural person, J company in general
  TIPO_PESSOA          VARCHAR2(1),
  -- the social-security indicator (TALVO_PEC.V_INDICADOR_AQUISICAO_PEC)
  PREVIDENCIA_CONTRIBUICAO VARCHAR2(2) DEFAULT '1',
  -- Funrural withheld (1), on the sales revenue (R) or the payroll (F) at the rate in percent
  DESTACA_FUNRURAL     NUMBER(1) DEFAULT 0,
  INCIDENCIA_FUNRURAL  VARCHAR2(1) DEFAULT 'R',
  ALIQUOTA_FUNRURAL    NUMBER(7,4) DEFAULT 0,
  -- the slaughter batches reserved for the rancher
  NR_LOTE_INICIAL      NUMBER(10) DEFAULT 0,
  NR_LOTE_FINAL        NUMBER(10) DEFAULT 0
);
CREATE SEQUENCE TALVO_PEC.SQ_PECUARISTA START WITH 100000;
-- A rancher's signature cards: the card in force has no DATA_VIGENCIA (the moment a newer one replaced it).
CREATE TABLE TALVO_PEC.PECUARISTA_ASSINATURA (
  ID_PECUARISTA_ASSINATURA   NUMBER(10) PRIMARY KEY,
  ID_PECUARISTA              NUMBER(10) NOT NULL,
  USUARIO                    VARCHAR2(30),
  DATA_INCLUSAO              DATE,
  DATA_VIGENCIA              DATE,
  CARTAO_ASSINATURA_NOME     VARCHAR2(200),
  CARTAO_ASSINATURA_ARQUIVO  BLOB
);
CREATE SEQUENCE TALVO_PEC.SQ_PECUARISTA_ASSINATURA START WITH 1;
-- A rancher's documents (types and results of the two views); one integrated with the outside
-- socio-environmental service (ID_INTEGRACAO not 0) is only marked EXCLUIDO when deleted.
CREATE TABLE TALVO_PEC.PECUARISTA_DOCUMENTOS (
  ID_PECUARISTA_DOCUMENTOS  NUMBER(10) PRIMARY KEY,
  ID_PECUARISTA             NUMBER(10) NOT NULL,
  DESCRICAO                 VARCHAR2(200),
  TIPO                      NUMBER(3),
  DATA_VALIDADE             DATE,
  RESULTADO                 NUMBER(3),
  DATA_EMISSAO_CERTIDAO     DATE,
  ARQUIVO                   BLOB,
  NOME_ARQUIVO              VARCHAR2(200),
  URL_RETORNO_NICEPLANET    VARCHAR2(500),
  ID_INTEGRACAO             NUMBER(10) DEFAULT 0,
  EXCLUIDO                  NUMBER(1) DEFAULT 0
);
CREATE SEQUENCE TALVO_PEC.SQ_PECUARISTA_DOCUMENTOS START WITH 1;
CREATE VIEW TALVO_PEC.V_TIPO_DOC_PECUARISTA_SMGEO AS
  SELECT 1 CODIGO, 'Certidão de embargos ambientais' DESCRICAO FROM DUAL
  UNION ALL SELECT 2, 'Cadastro Ambiental Rural (CAR)' FROM DUAL
  UNION ALL SELECT 3, 'Documento de identidade' FROM DUAL
  UNION ALL SELECT 4, 'Guia de trânsito animal (GTA)' FROM DUAL;
CREATE VIEW TALVO_PEC.V_RESULT_DOC_PECUARISTA_SMGEO AS
  SELECT 1 CODIGO, 'Negativa' DESCRICAO FROM DUAL
  UNION ALL SELECT 2, 'Positiva' FROM DUAL
  UNION ALL SELECT 3, 'Positiva com efeito de negativa' FROM DUAL;
-- The social-security indicators of a cattle purchase.
CREATE VIEW TALVO_PEC.V_INDICADOR_AQUISICAO_PEC AS
  SELECT '1' CODIGO, 'Aquisição de produtor rural pessoa física' DESCRICAO FROM DUAL
  UNION ALL SELECT '2', 'Aquisição de produtor rural pessoa física por entidade do PAA' FROM DUAL
  UNION ALL SELECT '3', 'Aquisição de produtor rural pessoa jurídica por entidade do PAA' FROM DUAL
  UNION ALL SELECT '4', 'Aquisição de produtor rural pessoa física sem contribuição (isenção)' FROM DUAL;
-- The processes that suspend a rancher's contribution (TALVO_FIS.REINF_PROCESSO).
CREATE TABLE TALVO_PEC.PECUARISTA_PROCESSO_JUDICIAL (
  ID_PECUARISTA_PROC_JUDICIAL  NUMBER(10) PRIMARY KEY,
  ID_PECUARISTA                NUMBER(10) NOT NULL,
  ID_REINF_PROCESSO            NUMBER(10) NOT NULL
);
CREATE SEQUENCE TALVO_PEC.SQ_PECUARISTA_PROC_JUDICIAL START WITH 1;
-- Livestock advisers of cattle buying and how their commission is computed and settled.
CREATE TABLE TALVO_PEC.ASSESSOR_PECUARIO (
  ID_ASSESSOR_PECUARIO         NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE                  NUMBER(10) NOT NULL,
  ID_TIPO_COMISSAO             NUMBER(10),
  ID_TIPO_FECHAMENTO_COMISSAO  NUMBER(10)
);
CREATE SEQUENCE TALVO_PEC.SQ_ASSESSOR_PECUARIO START WITH 1000;
CREATE TABLE TALVO_PEC.TIPO_COMISSAO (
  ID_TIPO_COMISSAO  NUMBER(10) PRIMARY KEY,
  DESCRICAO         VARCHAR2(60)
);

-- Rural properties of ranchers and clients: the delivery place of an invoice
-- that names one (COMPLEMENTO is the itinerary printed on the delivery order).
CREATE TABLE TALVO_PEC.PROPRIEDADE_RURAL (
  ID_PROPRIEDADE_RURAL  NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE           NUMBER(10),
  DESCRICAO             VARCHAR2(100),
  ENDERECO              VARCHAR2(100),
  NUMERO                VARCHAR2(10),
  COMPLEMENTO           VARCHAR2(200),
  CEP                   VARCHAR2(10),
  CIDADE                VARCHAR2(60),
  UF                    VARCHAR2(2),
  BAIRRO                VARCHAR2(60),
  FONE                  VARCHAR2(20),
  -- the producer's state registration the purchase invoices name
  INSCRICAO_PRODUTOR    VARCHAR2(20),
  -- the farm's own CNPJ, its land-tax (NIRF) and rural-environment (CAR) numbers
  CNPJ                  VARCHAR2(20),
  NIRF                  VARCHAR2(20),
  CAR                   VARCHAR2(60)
);

-- Settlements of cattle purchase orders; ENCERRADO 1 once closed. A
-- settlement that sent cattle back has its return exit note and the entry
-- note that takes the return in.
CREATE TABLE TALVO_PEC.ACERTO (
  ID_ACERTO              NUMBER(10) PRIMARY KEY,
  ID_ORDEM_COMPRA_GADO   NUMBER(10) NOT NULL,
  CODIGO_EMPRESA         NUMBER(5),
  ENCERRADO              NUMBER(1) DEFAULT 0,
  SEQUENCIAL_NOTA_SAIDA_DEVOLUCAO    NUMBER(10),
  SEQUENCIAL_NOTA_ENTRADA_DEVOLUCAO  NUMBER(10),
  -- the early-slaughter incentive map the settlement was registered under
  -- (read by PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE)
  NUMERO_MAPA_PRECOCE                VARCHAR2(20),
  -- the day of the settlement and the advance the producer had taken on the order
  DATA_ACERTO                        DATE,
  VALOR_ADIANTAMENTO                 NUMBER(15,2)
);

-- The entry notes of a settlement: TIPO "F" the producer's note, "P" our own.
CREATE TABLE TALVO_PEC.ACERTO_NOTA_FISCAL (
  ID_ACERTO_NOTA_FISCAL    NUMBER(10) PRIMARY KEY,
  ID_ACERTO                NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10),
  TIPO                     VARCHAR2(1)
);

-- The payable titles a settlement pays the producer with.
CREATE TABLE TALVO_PEC.ACERTO_FORMA_PAGAMENTO (
  ID_ACERTO_FORMA_PAGAMENTO  NUMBER(10) PRIMARY KEY,
  ID_ACERTO                  NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR    NUMBER(10)
);

-- The notes a settlement cancelled: the exit note and the entry note of each.
CREATE TABLE TALVO_PEC.ACERTO_NOTA_CANCELADA (
  ID_ACERTO_NOTA_CANCELADA  NUMBER(10) PRIMARY KEY,
  ID_ACERTO                 NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA     NUMBER(10),
  SEQUENCIAL_NOTA_ENTRADA   NUMBER(10)
);

-- The company's cattle-purchase parameters: INFORMAR_GUIA_RECOLHIMENTO 1 asks
-- for the ICMS collection guides of each purchase order.
CREATE TABLE TALVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO (
  CODIGO_EMPRESA              NUMBER(5) PRIMARY KEY,
  INFORMAR_GUIA_RECOLHIMENTO  NUMBER(1) DEFAULT 0
);
-- ICMS collection guides of a cattle purchase order.
CREATE TABLE TALVO_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (
  ID_ORDEM_COMPRA_GUIA_REC_ICMS  NUMBER(10) PRIMARY KEY,
  ID_ORDEM_COMPRA_GADO           NUMBER(10) NOT NULL,
  NUMERO_GUIA                    VARCHAR2(30)
);

-- Road freight bills (CTRC): the carriage of one load from a sender to a recipient.
-- SITUACAO "P" pending, "I" printed (its freight invoice generated), "C" cancelled;
-- SITUACAO_CTE "D" in entry, "A" authorized; LIBERADO 1 released for emission.
CREATE TABLE TALVO_PEC.FRETE_CTRC (
  ID_FRETE_CTRC                  NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA                 NUMBER(5),
  NUMERO_CTRC                    NUMBER(10),
  SERIE                          VARCHAR2(3),
  DATA_EMISSAO                   DATE,
  DATA_RETORNO                   DATE,
  DATA_PREVISAO_ENTREGA          DATE,
  SITUACAO                       VARCHAR2(1) DEFAULT 'P',
  SITUACAO_CTE                   VARCHAR2(1) DEFAULT 'D',
  LIBERADO                       NUMBER(1) DEFAULT 0,
  TIPO_CONHECIMENTO              VARCHAR2(1) DEFAULT 'N',
  TIPO_SERVICO                   NUMBER(1) DEFAULT 0,
  TIPO_FRETE                     VARCHAR2(1) DEFAULT 'P',
  TIPO_PRECO                     NUMBER(1),
  TIPO_VIAGEM                    VARCHAR2(1) DEFAULT 'I',
  QUEMPAGA                       NUMBER(1),
  ID_ENTIDADE_REMETENTE          NUMBER(10),
  ID_ENTIDADE_DESTINATARIO       NUMBER(10),
  ID_ENTIDADE_CONSIGNATARIO      NUMBER(10),
  PROPRIEDADE_RURAL_REMETENTE    NUMBER(1) DEFAULT 0,
  PROPRIEDADE_RURAL_DESTINATARIO NUMBER(1) DEFAULT 0,
  ID_PROPRIEDADE_REMETENTE       NUMBER(10),
  ID_PROPRIEDADE_DESTINATARIO    NUMBER(10),
  ENDERECO_DESTINATARIO          VARCHAR2(150),
  CIDADE_DESTINATARIO            VARCHAR2(60),
  UF_DESTINATARIO                VARCHAR2(2),
  ENDERECO_CONSIGNATARIO         VARCHAR2(150),
  CIDADE_CONSIGNATARIO           VARCHAR2(60),
  UF_CONSIGNATARIO               VARCHAR2(2),
  ID_CIDADE_COLETA               NUMBER(10),
  ID_CIDADE_ENTREGA              NUMBER(10),
  ID_NATUREZA_CARGA              NUMBER(10),
  QTDE_VOLUMES                   NUMBER(10),
  ESPECIE                        VARCHAR2(20),
  PESO_FATURA                    NUMBER(15,3),
  M3_LITROS                      NUMBER(15,3),
  TOTAL_FATURA                   NUMBER(15,2),
  UNIDADE_MEDIDA                 NUMBER(1),
  SEQUENCIAL_NOTA_SAIDA          NUMBER(10),
  NOTA_SAIDA_TRANSPORTADA        NUMBER(10),
  SERIE_NF_TRANSPORTADA          VARCHAR2(3),
  EMISSAO_NF_TRANSPORTADA        DATE,
  TOTAL_NF_TRANSPORTADA          NUMBER(15,2),
  MODELO_NF_TRANSPORTADA         VARCHAR2(2),
  NOTA_PROPRIA                   NUMBER(1) DEFAULT 1,
  MARCA_VEICULO                  VARCHAR2(60),
  PLACA                          VARCHAR2(10),
  PLACA_CARRETA                  VARCHAR2(10),
  UF_PLACA                       VARCHAR2(2),
  ID_CIDADE_PLACA                NUMBER(10),
  CODIGO_VEICULO                 NUMBER(10),
  TRANSPORTADORA                 NUMBER(10),
  CODIGO_MOTORISTA               NUMBER(10),
  ID_VIAGEM_TRANSPORTADORA       NUMBER(10),
  CODIGO_FRETE                   NUMBER(10) DEFAULT 0,
  ID_PRECO_FRETE                 NUMBER(10),
  EMPRESA_ORIGEM_FRETE           NUMBER(5),
  PESO_FRETE                     NUMBER(15,3),
  VALOR_SUBTOTAL                 NUMBER(15,2) DEFAULT 0,
  VALOR_SEC_CAT                  NUMBER(15,2) DEFAULT 0,
  VALOR_DESPESAS                 NUMBER(15,2) DEFAULT 0,
  VALOR_PEDAGIO                  NUMBER(15,2) DEFAULT 0,
  VALOR_OUTROS                   NUMBER(15,2) DEFAULT 0,
  VALOR_TOTAL                    NUMBER(15,2) DEFAULT 0,
  BASE_CALCULO                   NUMBER(15,2) DEFAULT 0,
  ALIQUOTA                       NUMBER(7,2) DEFAULT 0,
  VALOR_ICMS                     NUMBER(15,4) DEFAULT 0,
  ALIQUOTA_REDUCAO               NUMBER(7,2),
  SITUACAO_TRIBUTACAO_ICMS       NUMBER(3),
  CODIGO_NATUREZA_OPERACAO       NUMBER(6,1),
  OBSERVACAO                     VARCHAR2(400),
  NUMERO_RNTRC                   VARCHAR2(20),
  SEGURADORA                     VARCHAR2(60),
  NUMERO_APOLICE                 VARCHAR2(30),
  AVERBACAO                      VARCHAR2(30),
  RESPONSAVEL_SEGURO             NUMBER(1),
  USUARIO_CANCELAMENTO           VARCHAR2(30),
  DATA_CANCELAMENTO              DATE,
  ALTERADO                       NUMBER(1),
  USUARIO_ALTERACAO              VARCHAR2(30),
  DATA_INCLUSAO                  DATE,
  USUARIO_INCLUSAO               VARCHAR2(30),
  -- the purchase invoice and the outgoing invoice generated for the bill
  SEQUENCIAL_NOTA_ENTRADA        NUMBER(10),
  SEQUENCIAL_NOTA_SAIDA_FRETE    NUMBER(10),
  -- the numbers of the invoices carried, comma-separated (the cargo manifests read them)
  NOTAS_MANIFESTO                VARCHAR2(400)
);
CREATE SEQUENCE TALVO_PEC.SQ_FRETE_CTRC START WITH 1;
-- One bill a number in each company and series: the number is drawn when the bill is written.
-- A bill's number once per company and series; a bill without a series (a company in CT-e
-- production without a CT-e series) is of one series.
CREATE UNIQUE INDEX TALVO_PEC.UK_FRETE_CTRC_NUMERO ON TALVO_PEC.FRETE_CTRC (CODIGO_EMPRESA, COALESCE(SERIE, '-'), NUMERO_CTRC);

-- The invoices a freight bill carries: own NF-e (model 55) or others' invoices.
CREATE TABLE TALVO_PEC.FRETE_CTRC_NOTA (
  ID_FRETE_CTRC_NOTA        NUMBER(10) PRIMARY KEY,
  ID_FRETE_CTRC             NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA     NUMBER(10),
  NOTA_FISCAL_PROPRIA       NUMBER(1) DEFAULT 1,
  MODELO_NF                 VARCHAR2(2),
  SERIE                     VARCHAR2(3),
  NUMERO_DOCUMENTO          NUMBER(10),
  DATA_EMISSAO              DATE,
  BASE_CALCULO_ICMS         NUMBER(15,2),
  VALOR_ICMS                NUMBER(15,2),
  BASE_CALCULO_ICMS_ST      NUMBER(15,2),
  VALOR_ICMS_ST             NUMBER(15,2),
  VALOR_PRODUTOS            NUMBER(15,2),
  VALOR_TOTAL_NF            NUMBER(15,2),
  CODIGO_NATUREZA_OPERACAO  VARCHAR2(10),
  CHAVE_ACESSO_NFE          VARCHAR2(44)
);
CREATE SEQUENCE TALVO_PEC.SQ_FRETE_CTRC_NOTA START WITH 1;

-- The company's freight prices per town: value per tonne and toll; TIPO_FRETE 1 meat,
-- 2 meal, 3 tallow.
CREATE TABLE TALVO_PEC.PRECO_FRETE (
  ID_PRECO_FRETE      NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA      NUMBER(5),
  ID_CIDADE           NUMBER(10),
  COMPLEMENTO_CIDADE  VARCHAR2(100),
  TIPO_FRETE          NUMBER(1),
  VALOR_FRETE         NUMBER(15,2),
  VALOR_PEDAGIO       NUMBER(15,2)
);

-- Natures of the cargo a freight bill carries and the title codes they fix.
CREATE TABLE TALVO_PEC.NATUREZA_CARGA (
  ID_NATUREZA_CARGA       NUMBER(10) PRIMARY KEY,
  DESCRICAO               VARCHAR2(100),
  SITUACAO                VARCHAR2(1) DEFAULT 'A',
  INCLUI_TITULO_PAGAR     NUMBER(1) DEFAULT 0,
  CODIGO_EMPENHO_PAGAR    NUMBER(10),
  CODIGO_EMPENHO_RECEBER  NUMBER(10),
  OBJETO_CUSTO_PAGAR      NUMBER(10),
  OBJETO_CUSTO_RECEBER    NUMBER(10)
);

-- Cargo manifests: the invoices carried under one freight bill. SITUACAO "G" generated,
-- "I" printed, "C" cancelled.
CREATE TABLE TALVO_PEC.MANIFESTO_CARGA (
  ID_MANIFESTO_CARGA    NUMBER(10) PRIMARY KEY,
  NUMERO_MANIFESTO      NUMBER(10),
  DATA_EMISSAO          DATE,
  SITUACAO              VARCHAR2(1) DEFAULT 'G',
  USUARIO_EMISSAO       VARCHAR2(30),
  USUARIO_CANCELAMENTO  VARCHAR2(30),
  DATA_CANCELAMENTO     DATE,
  MOTIVO_CANCELAMENTO   VARCHAR2(200),
  USUARIO_REEMISSAO     VARCHAR2(30),
  OBSERVACAO            VARCHAR2(400),
  ID_FRETE_CTRC         NUMBER(10),
  CODIGO_EMPRESA        NUMBER(5)
);
CREATE SEQUENCE TALVO_PEC.SQ_MANIFESTO_CARGA START WITH 1;
CREATE UNIQUE INDEX TALVO_PEC.UK_MANIFESTO_CARGA_NUMERO ON TALVO_PEC.MANIFESTO_CARGA (CODIGO_EMPRESA, NUMERO_MANIFESTO);
CREATE TABLE TALVO_PEC.ITEM_MANIFESTO_CARGA (
  ID_ITEM_MANIFESTO_CARGA  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_SAIDA    NUMBER(10),
  VALOR_NOTA               NUMBER(15,2),
  ID_MANIFESTO_CARGA       NUMBER(10) NOT NULL
);
CREATE SEQUENCE TALVO_PEC.SQ_ITEM_MANIFESTO_CARGA START WITH 1;

-- Slaughter lots and the lots a cattle settlement took.
CREATE TABLE TALVO_PEC.LOTE_ABATE (
  ID_LOTE_ABATE   NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA  NUMBER(5),
  DATA_ABATE      DATE
);
CREATE TABLE TALVO_PEC.ACERTO_LOTE (
  ID_ACERTO_LOTE  NUMBER(10) PRIMARY KEY,
  ID_ACERTO       NUMBER(10) NOT NULL,
  ID_LOTE_ABATE   NUMBER(10) NOT NULL
);

-- Destination markets of slaughter products (an order item of a carcass product names one).
CREATE TABLE TALVO_PEC.DESTINO_ABATE (
  ID_DESTINO_ABATE  NUMBER(10) PRIMARY KEY,
  DESCRICAO         VARCHAR2(100),
  SIGLA             VARCHAR2(10),
  ATIVO             NUMBER(1) DEFAULT 1
);

-- The slaughter of one animal: its lot and sequence, sex, teeth, carcass finish,
-- the cattle purchase order and farm it came from and the slaughtering company;
-- the hot weights of its two sides; the deboning weighings of a production
-- table, each of one deboned batch (a quarter, or a batch an earlier table made).
CREATE TABLE TALVO_PEC.QUALIDADE_CARCACA (
  ID_QUALIDADE_CARCACA  NUMBER(10) PRIMARY KEY,
  DESCRICAO             VARCHAR2(60)
);
-- INCENTIVO_PRECOCE 1: the species group takes the early-slaughter incentive.
CREATE TABLE TALVO_PEC.GRUPO_ESPECIE (
  ID_GRUPO_ESPECIE  NUMBER(10) PRIMARY KEY,
  DESCRICAO         VARCHAR2(60),
  INCENTIVO_PRECOCE NUMBER(1) DEFAULT 0
);
CREATE TABLE TALVO_PEC.ORDEM_COMPRA_GADO (
  ID_ORDEM_COMPRA_GADO  NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE           NUMBER(10),
  ID_PROPRIEDADE_RURAL  NUMBER(10),
  -- the rancher the cattle are bought from, the order's day and its value
  ID_PECUARISTA         NUMBER(10),
  DATA_EMISSAO          DATE,
  VALOR_TOTAL           NUMBER(15,2),
  -- "C" the plant pays the freight of the cattle (its receipts carry it)
  TIPO_FRETE            VARCHAR2(1)
);
-- The cattle receptions of a purchase order: producer invoice, transit guide, species group.
CREATE TABLE TALVO_PEC.RECEPCAO_GADO (
  ID_RECEPCAO_GADO      NUMBER(10) PRIMARY KEY,
  ID_ORDEM_COMPRA_GADO  NUMBER(10) NOT NULL,
  NOTA_PRODUTOR         NUMBER(10),
  NUMERO_GTA            NUMBER(10),
  ID_GRUPO_ESPECIE      NUMBER(10)
);
CREATE TABLE TALVO_PEC.REGISTRO_ABATE (
  ID_REGISTRO_ABATE      NUMBER(10) PRIMARY KEY,
  ID_LOTE_ABATE          NUMBER(10) NOT NULL,
  SEQUENCIAL_ABATE_LOTE  NUMBER(10),
  SEXO                   VARCHAR2(1),
  QTDE_DENTES            NUMBER(2),
  ID_QUALIDADE_CARCACA   NUMBER(10),
  ID_ORDEM_COMPRA_GADO   NUMBER(10),
  ID_PROPRIEDADE_RURAL   NUMBER(10),
  CODIGO_EMPRESA         NUMBER(5)
);
CREATE TABLE TALVO_PEC.CARCACA_PESAGEM (
  ID_CARCACA_PESAGEM  NUMBER(10) PRIMARY KEY,
  ID_REGISTRO_ABATE   NUMBER(10) NOT NULL,
  PRIMEIRO_PESO       NUMBER(15,3),
  SEGUNDO_PESO        NUMBER(15,3)
);
CREATE TABLE TALVO_PEC.PESAGEM_DESOSSA (
  ID_PESAGEM_DESOSSA  NUMBER(10) PRIMARY KEY,
  ID_TABELA_PCP       NUMBER(10) NOT NULL,
  ID_LOTE_ENTRADA     NUMBER(10) NOT NULL,
  DATA_PESAGEM        DATE,
  -- the production order weighed for and the weight
  ID_ORDEM_PRODUCAO   NUMBER(10),
  PESO                NUMBER(15,3)
);
CREATE INDEX TALVO_PEC.IX_PESAGEM_DESOSSA_TABELA ON TALVO_PEC.PESAGEM_DESOSSA (ID_TABELA_PCP);

-- The cattle receipts of a purchase order (the cattle arriving at the plant) with the freight
-- paid for them; a purchase invoice may relate one with its producer invoice.
CREATE TABLE TALVO_PEC.RECEBIMENTO_GADO (
  ID_RECEBIMENTO_GADO   NUMBER(10) PRIMARY KEY,
  ID_ORDEM_COMPRA_GADO  NUMBER(10) NOT NULL,
  DATA_EMISSAO          DATE,
  VALOR_FRETE           NUMBER(15,2)
);
CREATE INDEX TALVO_PEC.IX_RECEBIMENTO_GADO_ORDEM ON TALVO_PEC.RECEBIMENTO_GADO (ID_ORDEM_COMPRA_GADO);
-- The producer invoices of a cattle purchase order, issued by the rancher's entity.
CREATE TABLE TALVO_PEC.NOTA_FISCAL_PRODUTOR (
  ID_NOTA_FISCAL_PRODUTOR  NUMBER(10) PRIMARY KEY,
  ID_ORDEM_COMPRA_GADO     NUMBER(10),
  ID_ENTIDADE              NUMBER(10),
  NUMERO_NOTA              NUMBER(10),
  SERIE                    VARCHAR2(3),
  ESPECIE                  VARCHAR2(5),
  DATA_EMISSAO             DATE,
  VALOR_TOTAL              NUMBER(15,2),
  -- the electronic producer invoice's key; empty for a printed one (model 4)
  CHAVE_ACESSO             VARCHAR2(44)
);
CREATE INDEX TALVO_PEC.IX_NOTA_FISCAL_PRODUTOR_ORDEM ON TALVO_PEC.NOTA_FISCAL_PRODUTOR (ID_ORDEM_COMPRA_GADO);
