-- Schema TALVO_MAT: products, invoices and integrations.

CREATE TABLE TALVO_MAT.PRODUTO (
  CODIGO_PRODUTO  NUMBER(10) PRIMARY KEY,
  DESCRICAO       VARCHAR2(120) NOT NULL,
  UNIDADE         VARCHAR2(6),
  TIPO_VENDA      VARCHAR2(1),
  NCM             VARCHAR2(8),
  ATIVO           NUMBER(1) DEFAULT 1
);

-- Registry of outside APIs and their resources: an integration is on when
-- its API row has a URL and the resource row exists.
CREATE TABLE TALVO_MAT.INTEGRACAO_API (
  ID_INTEGRACAO_API  NUMBER(10) PRIMARY KEY,
  NOME               VARCHAR2(100) NOT NULL,
  URL                VARCHAR2(500),
  USUARIO            VARCHAR2(100),
  SENHA              VARCHAR2(100),
  TOKEN              VARCHAR2(500),
  VALIDADE_TOKEN     DATE,
  -- the operator code some logins carry besides user and password
  DOMINIO            VARCHAR2(100)
);
-- A resource's path (STORED_PROCEDURE, after the API's URL) and the outcome
-- of its last exchange that resolved nothing (PONTEIRO_INTEGRACAO, text
-- "DD/MM/YYYY HH24:MI:SS", and ULTIMA_MENSAGEM).
CREATE TABLE TALVO_MAT.INTEGRACAO_RECURSO (
  ID_INTEGRACAO_API  NUMBER(10) NOT NULL,
  NOME_RECURSO       VARCHAR2(100) NOT NULL,
  ID_INTEGRACAO_RECURSO NUMBER(10),
  STORED_PROCEDURE   VARCHAR2(200),
  FREQUENCIA         NUMBER(10),
  ID_JOB             NUMBER(10),
  PONTEIRO_INTEGRACAO VARCHAR2(30),
  ULTIMA_MENSAGEM    VARCHAR2(200),
  RESOLVE_AUTOMATICO NUMBER(1)
);
-- The calls made to an API's resources: at most one pending entry
-- (RESOLVE_INTEGRACAO 1) per key and resource. The requests are kept
-- without the API's token.
CREATE TABLE TALVO_MAT.INTEGRACAO_LOG (
  ID_INTEGRACAO_LOG      NUMBER(15) PRIMARY KEY,
  ID_INTEGRACAO_RECURSO  NUMBER(10),
  TIMESTAMP_LOG          DATE,
  IDENTIFICADOR          VARCHAR2(500),
  SITUACAO               VARCHAR2(60),
  CAMPO1                 VARCHAR2(200),
  ID_RESOLVE_INTEGRACAO  NUMBER(15),
  JSON_RETORNO           CLOB,
  MENSAGEM_RETORNO       VARCHAR2(4000),
  RESOLVE_INTEGRACAO     NUMBER(1),
  JSON_ENVIO             CLOB,
  CHAVE                  VARCHAR2(100),
  DATA_CRIACAO_LOG       DATE
);
CREATE SEQUENCE TALVO_MAT.SQ_INTEGRACAO_LOG START WITH 1;

-- Inbound (purchase) invoices and their items.
CREATE TABLE TALVO_MAT.NOTA_ENTRADA (
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA           NUMBER(5),
  -- the freight letter this invoice was made from (TALVO_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE)
  SEQUENCIAL_CARTA_FRETE   NUMBER(10),
  NOTA_ENTRADA             NUMBER(10),
  DATA_EMISSAO             DATE,
  TOTAL_PRODUTOS           NUMBER(15,2),
  VALOR_SERVICO            NUMBER(15,2),
  DESCONTOS                NUMBER(15,2),
  DESPESAS_ACESSORIAS      NUMBER(15,2),
  CODIGO_INDICE            VARCHAR2(10),
  SERIE                    VARCHAR2(3),
  CODIGO_FORNECEDOR        NUMBER(10),
  -- the purchase invoice as the document manager shows it: its NF-e, kind
  -- (NFE, CTE …), key, situation (A open, F closed, C cancelled …), whether
  -- it was imported from the supplier's XML, who typed it
  ID_NOTA_FISCAL           NUMBER(10),
  ESPECIE                  VARCHAR2(5),
  CHAVE_ACESSO_NFE         VARCHAR2(44),
  SITUACAO                 VARCHAR2(1),
  IMPORTADA                NUMBER(1) DEFAULT 0,
  VALOR_TOTAL              NUMBER(15,2),
  USUARIO                  VARCHAR2(30),
  OBSERVACOES_ADICIONAIS   VARCHAR2(4000),
  -- a complementary note: the number and series of the note it complements
  NOTA_COMPLEMENTO         NUMBER(10),
  SERIE_COMPLEMENTO        VARCHAR2(3),
  -- a client's return: the client, the entry category and the day it came in
  CODIGO_CLIENTE           NUMBER(10),
  SEQUENCIAL_CATEGORIA_ENTRADA NUMBER(10),
  DATA_ENTRADA             DATE,
  -- the fiscal model of a paper invoice ("01", "1A", "04" …); an NF-e has its key
  MODELO_DOCUMENTO         VARCHAR2(2),
  -- what the NF-e text of an invoice the company writes itself carries: freight,
  -- observations, the producer's rural property, the carrier and plate, the volumes' kind
  -- and the weights
  FRETE                    NUMBER(15,2),
  OBSERVACOES              VARCHAR2(4000),
  ID_PROPRIEDADE_RURAL     NUMBER(10),
  SEQUENCIAL_TRANSPORTADORA NUMBER(10),
  -- "C" freight paid by the company, any other by the sender
  TIPO_FRETE               VARCHAR2(1),
  PLACA_VEICULO            VARCHAR2(10),
  UF_PLACA                 VARCHAR2(2),
  ESPECIE_VOLUMES          VARCHAR2(30),
  PESO_LIQUIDO             NUMBER(15,3),
  PESO_BRUTO               NUMBER(15,3),
  -- the purchase-invoice header: the invoice's number is NOTA_ENTRADA above;
  -- A open, D divergences, V warnings, O awaiting analysis (the former letter kept), L analysed,
  -- F closed, C cancelled, R denied; who cleared the divergences, when and why
  SITUACAO_ANTERIOR        VARCHAR2(1),
  USUARIO_BAIXA_DIVERGENCIA VARCHAR2(30),
  DATA_BAIXA_DIVERGENCIA   DATE,
  JUSTIFICATIVA_BAIXA_DIVERGEN VARCHAR2(4000),
  -- M typed, D a return the company printed, R and A from outside
  ORIGEM                   VARCHAR2(1),
  CONFERIDA                VARCHAR2(1),
  NOTA_SAIDA               NUMBER(10),
  VALOR_IPI                NUMBER(15,2),
  SUBSTITUICAO_ICMS        NUMBER(15,2),
  VALOR_IMPOSTO_IMPORTACAO NUMBER(15,2),
  CODIGO_OBJETO_CUSTO      NUMBER(10),
  CODIGO_EMPENHO           NUMBER(10),
  -- two further numbers shown after the document number ("DOCUMENTO a NUMERO_COMPLEMENTO")
  DOCUMENTO                NUMBER(10),
  NUMERO_COMPLEMENTO       NUMBER(10),
  UF_DESTINO               VARCHAR2(2),
  CODIGO_FUNCIONARIO       NUMBER(10),
  ID_BOLETIM_OCORRENCIA_DEV NUMBER(10),
  ID_RECEPCAO_PRODUTO      NUMBER(10),
  ID_MODALIDADE_TRANSPORTE NUMBER(10),
  ID_CONTA_CORRENTE_AGENTE NUMBER(10),
  ID_CONTA_CORRENTE_ENTIDADE NUMBER(10),
  ID_ORDEM_COMPRA_ANIMAL   NUMBER(10),
  ID_MODELO_DOCUMENTO_EFD  NUMBER(10),
  QUANTIDADE_VOLUMES       NUMBER(15,3),
  ID_CONTROLE_TIMBRADO     NUMBER(10),
  FORMA_PAGAMENTO          VARCHAR2(2),
  -- NE the related documents are purchase invoices
  TIPO_DOCUMENTOS_RELACIONADOS VARCHAR2(2),
  RATEIO_MANUAL            NUMBER(1) DEFAULT 0,
  -- an expense contract's instalment: its title to pay and due date
  ID_CONTRATO              NUMBER(10),
  SEQUENCIAL_TITULO_PAGAR  NUMBER(10),
  VENCIMENTO_PARCELA       DATE,
  -- electricity invoices
  CODIGO_TIPO_LIGACAO      VARCHAR2(2),
  CODIGO_GRUPO_TENSAO      VARCHAR2(2),
  -- freight origin and destination towns (CT-e)
  ORIGEM_FRETE             NUMBER(10),
  DESTINO_FRETE            NUMBER(10),
  REGRA_FINANCEIRA_DEVOLUCAO VARCHAR2(2),
  INFORMACOES_ADICIONAIS_FISCO VARCHAR2(4000),
  SENHA                    NUMBER(10),
  VOUCHER                  NUMBER(1) DEFAULT 0,
  VOUCHER_UTILIZADO        NUMBER(1) DEFAULT 0,
  -- set by the accounting API: such an invoice is kept by its own maintenance screen
  -- when the invoice was first stored (the reopening compares it with an inventory's count)
  DATA_CRIACAO             DATE DEFAULT SYSDATE,
  IMPORTACAO_VELMORRA_API  VARCHAR2(30),
  -- the accounting entry the invoice was posted under, which the return forms read by name
  SEQUENCIAL_LANCAMENTO    NUMBER(10)
);
CREATE INDEX TALVO_MAT.IX_NOTA_ENTRADA_ENTRADA ON TALVO_MAT.NOTA_ENTRADA (CODIGO_EMPRESA, DATA_ENTRADA);
CREATE INDEX TALVO_MAT.IX_NOTA_ENTRADA_CHAVE ON TALVO_MAT.NOTA_ENTRADA (CHAVE_ACESSO_NFE);
-- The ticket number of a purchase invoice.
CREATE SEQUENCE TALVO_MAT.SQ_SENHA_NOTA START WITH 1;
-- Keys of the incoming invoices the database makes itself (freight letters), the ones typed
-- or imported keep theirs below it.
-- A purchase invoice once per company, party (a supplier's, or a client's when it has no
-- supplier), number, series, kind, origin and rural property, the kind as typed: the save asks
-- before it stores one whose kind differs only in upper and lower case. A row of no party or no
-- number yet is left free. And an NF-e key once per company.
CREATE UNIQUE INDEX TALVO_MAT.UK_NOTA_ENTRADA_NUMERO ON TALVO_MAT.NOTA_ENTRADA
  (CODIGO_EMPRESA, (CASE WHEN CODIGO_FORNECEDOR IS NULL THEN 'C' ELSE 'F' END),
   COALESCE(CODIGO_FORNECEDOR, CODIGO_CLIENTE), NOTA_ENTRADA, COALESCE(SERIE, '-'),
   COALESCE(ESPECIE, '-'), COALESCE(ORIGEM, '-'), COALESCE(ID_PROPRIEDADE_RURAL, 0));
CREATE UNIQUE INDEX TALVO_MAT.UK_NOTA_ENTRADA_CHAVE ON TALVO_MAT.NOTA_ENTRADA (CODIGO_EMPRESA, CHAVE_ACESSO_NFE);
CREATE SEQUENCE TALVO_MAT.SQ_NOTA_ENTRADA START WITH 500000;
-- The documents listed with an incoming invoice: an outgoing invoice it
-- relates to (NOTA_SAIDA_RELACIONADA, the outgoing invoice's sequence), another
-- purchase invoice (NOTA_ENTRADA_RELACIONADA; TIPO 'E'), a producer invoice with
-- its cattle receipt, a producer invoice typed in (the NP_ columns), a CT-e, the
-- value apportioned to it; MODELO ... CHAVE_ACESSO as the supplier's XML gave them.
CREATE TABLE TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS (
  ID_NOTA_ENTRADA_DOCUMENTOS  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA     NUMBER(10) NOT NULL,
  TIPO                        VARCHAR2(1),
  NOTA_SAIDA_RELACIONADA      NUMBER(10),
  NOTA_ENTRADA_RELACIONADA    NUMBER(10),
  ID_NOTA_FISCAL_PRODUTOR     NUMBER(10),
  ID_RECEBIMENTO_GADO         NUMBER(10),
  VALOR_RATEIO                NUMBER(15,2),
  SEQUENCIAL_ROMANEIO         NUMBER(10),
  NP_MODELO_DOCUMENTO_FISCAL  VARCHAR2(2),
  NP_ESPECIE                  VARCHAR2(5),
  NP_CHAVE_ACESSO             VARCHAR2(44),
  NP_NUMERO_NOTA_FISCAL_PRODUTOR NUMBER(10),
  NP_SERIE                    VARCHAR2(3),
  NP_ID_PROPRIEDADE_RURAL     NUMBER(10),
  NP_ID_ENTIDADE              NUMBER(10),
  NP_DATA_EMISSAO             DATE,
  ID_CTE                      NUMBER(10),
  -- NFE, NF (model 1/01) or NFP (producer's model 4/04)
  MODELO                      VARCHAR2(3),
  SERIE                       VARCHAR2(3),
  NUMERO_DOCUMENTO            NUMBER(10),
  DATA_EMISSAO                DATE,
  CHAVE_ACESSO                VARCHAR2(44)
);
CREATE INDEX TALVO_MAT.IX_NOTA_ENTRADA_DOCUMENTOS ON TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS (SEQUENCIAL_NOTA_ENTRADA);
-- The access keys of the documents an outgoing invoice refers to.
CREATE TABLE TALVO_MAT.NOTA_SAIDA_DOCUMENTOS (
  ID_NOTA_SAIDA_DOCUMENTOS  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_SAIDA     NUMBER(10) NOT NULL,
  CHAVE_ACESSO              VARCHAR2(44)
);

-- The EFD adjustment codes of an entry category in a state, by purpose ("ID": the benefit code that
-- goes with an ICMS desonerated for reason 9 on a purchase item).
CREATE TABLE TALVO_MAT.CATEGORIA_AJUSTES_EFD (
  ID_CATEGORIA_AJUSTES_EFD      NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_CATEGORIA_ENTRADA  NUMBER(10) NOT NULL,
  UF                            VARCHAR2(2),
  FINALIDADE                    VARCHAR2(2),
  CODIGO_AJUSTE                 VARCHAR2(10),
  ID_HISTORICO_ICMS             NUMBER(10)
);

-- Categories of incoming invoices; a return that asks for an occurrence bulletin may be billed again.
CREATE TABLE TALVO_MAT.CATEGORIA_NOTA_ENTRADA (
  SEQUENCIAL_CATEGORIA_ENTRADA  NUMBER(10) PRIMARY KEY,
  DESCRICAO                     VARCHAR2(100),
  SOLICITAR_BOLETIM_OCORRENCIA  NUMBER(1) DEFAULT 0,
  -- 1: each item's value is distributed over cost objects (the item's financial distribution)
  OBJETO_CUSTO_ITEM_NOTA_ENTRADA NUMBER(1) DEFAULT 0,
  -- 1: the items are fixed assets kept by the asset control; what the entry does with them:
  -- A acquisition, T transfer, R return (of an asset already registered)
  CONTROLE_PATRIMONIAL          NUMBER(1) DEFAULT 0,
  OPERACAO_CONTROLE_PATRIMONIAL VARCHAR2(1),
  -- 1: the entries are under a special ICMS regime (desoneration rate open, CST 090 keeps its rate)
  POSSUI_REGIME_ESPECIAL        NUMBER(1) DEFAULT 0,
  -- "N": the entry does not move stock; its reversal then needs a movement type
  ATUALIZA_ESTOQUE_ENTRADA      VARCHAR2(1),
  TIPO_MOVIMENTACAO_CANCELAMENTO NUMBER(10),
  -- the document model its invoices are written in (TALVO_FIS.MODELO_DOCUMENTO_EFD; none: 55)
  ID_MODELO_DOCUMENTO_EFD       NUMBER(10),
  -- what the category makes of a purchase invoice (flags 1/0): a return (the party is a client),
  -- printed by the company (IMPRIME_NOTA_DEVOLUCAO, numbered by GERAR_NUMERO_NFE), freight,
  -- a complement of another invoice, an import; payables required; fiscal and accounting books
  ATIVA                         NUMBER(1) DEFAULT 1,
  DEVOLUCAO                     NUMBER(1) DEFAULT 0,
  IMPRIME_NOTA_DEVOLUCAO        NUMBER(1) DEFAULT 0,
  FRETE                         NUMBER(1) DEFAULT 0,
  NOTA_COMPLEMENTO              NUMBER(1) DEFAULT 0,
  IMPORTACAO                    NUMBER(1) DEFAULT 0,
  OBRIGATORIO_TITULO_PAGAR      NUMBER(1) DEFAULT 0,
  REGISTRO_88_GRF               NUMBER(1) DEFAULT 0,
  CREDITO_CIAP                  NUMBER(1) DEFAULT 0,
  -- ST refunded on the invoice's items: their ICMS may be 0
  RESSARCIMENTO_ST              NUMBER(1) DEFAULT 0,
  LIVRO_FISCAL                  NUMBER(1) DEFAULT 1,
  CONTABILIZAR                  NUMBER(1) DEFAULT 1,
  EXIGE_ORDEM_COMPRA_ANIMAIS    NUMBER(1) DEFAULT 0,
  EXIGE_OS_MNT_APLICACAO_DIRETA NUMBER(1) DEFAULT 0,
  -- the service order a direct application asks for: M industrial maintenance, F fleet
  TIPO_OS_APLICACAO_DIRETA      VARCHAR2(1),
  REALIZAR_APONTAMENTO_RET_REM  NUMBER(1) DEFAULT 0,
  -- 1: only the users of CATEGORIA_ENTRADA_USUARIO may use it
  UTILIZA_PERMISSAO_USUARIO     NUMBER(1) DEFAULT 0,
  -- goods reception: a reception number asked for, a physical reception whose date counts
  SOLICITA_NUMERO_RECEPCAO      NUMBER(1) DEFAULT 0,
  POSSUI_RECEPCAO_FISICA        NUMBER(1) DEFAULT 0,
  VALIDAR_EMISSAO_ORDEM_COMPRA  NUMBER(1) DEFAULT 0,
  -- expense contracts and fixed-asset control
  CONTRATO_DESPESA              NUMBER(1) DEFAULT 0,
  CONTROLE_ATIVO                NUMBER(1) DEFAULT 0,
  -- the title species of the invoices' titles to pay
  SEQUENCIAL_ESPECIE_TITULO     NUMBER(10),
  -- purchase orders required (null as 1); the sales commission, purchase commission or purchase
  -- freight closing the invoice names; related documents typed by hand ('1')
  OBRIGATORIO_ORDEM_COMPRA      NUMBER(1),
  VALIDA_COMISSAO               NUMBER(1) DEFAULT 0,
  VALIDA_COMISSAO_COMPRA        NUMBER(1) DEFAULT 0,
  VALIDA_FECHAMENTO_FRETE_COMPRA NUMBER(1) DEFAULT 0,
  PERMITIR_DIGITACAO_MANUAL     VARCHAR2(1),
  -- the shape of the header form: ICMS transfer, reversal NF-e, a rural producer's NF-e, import
  -- under CAT 108/2013, stock invoices, the books (PIS/COFINS, other taxes), fixed-asset ICMS
  -- credit (header values zero and locked), material receipt, supply orders, the invoices,
  -- equipment-history and related-documents tabs, quantities in boxes and auxiliary quantities
  NOTA_TRANSFERENCIA_ICMS       NUMBER(1) DEFAULT 0,
  NFE_ESTORNO                   NUMBER(1) DEFAULT 0,
  NFE_PRODUTOR_RURAL            NUMBER(1) DEFAULT 0,
  PORTARIA_CAT108_2013          NUMBER(1) DEFAULT 0,
  ESTOQUE                       NUMBER(1) DEFAULT 0,
  -- the credits a new item of the category starts with
  CREDITA_ICMS                  NUMBER(1),
  CREDITA_IPI                   NUMBER(1),
  CREDITA_DIFERENCIAL_ALIQUOTA  NUMBER(1),
  INCLUIR_ESC_PIS_COFINS        NUMBER(1) DEFAULT 0,
  CONTA_DEBITO                  NUMBER(1) DEFAULT 0,
  CREDITO_ICMS_ATIVO_PERMANENTE NUMBER(1) DEFAULT 0,
  POSSUI_RECEPCAO_MATERIAL      NUMBER(1) DEFAULT 0,
  EXIGE_ORDEM_ABASTECIMENTO     NUMBER(1) DEFAULT 0,
  UTILIZA_INVOICE               NUMBER(1) DEFAULT 0,
  INFORMAR_EQUIPAMENTO_ITEM     NUMBER(1) DEFAULT 0,
  RELACIONAR_DOCUMENTOS         NUMBER(1) DEFAULT 0,
  UTILIZA_QUANTIDADE_CAIXA      NUMBER(1) DEFAULT 0,
  -- a category of services; the freight's account and cost object in the cost distribution; carriers
  -- from other states allowed; the account taken from the referenced document
  SERVICOS                      NUMBER(1) DEFAULT 0,
  EMPENHO_FRETE                 NUMBER(10),
  OBJETO_CUSTO_FRETE            NUMBER(10),
  PERMITIR_TRANSP_INTERESTADUAL NUMBER(1) DEFAULT 0,
  OBTER_CONTA_DOC_REFERENCIADO  NUMBER(1) DEFAULT 0,
  INFORMAR_QTDE_AUX_MOV_ESTOQUE NUMBER(1) DEFAULT 0,
  -- the freight modality ("C", "F", "2" …) and transport modality its invoices start with
  TIPO_FRETE                    VARCHAR2(1),
  ID_MODALIDADE_TRANSPORTE      NUMBER(10)
);
-- The users a category of UTILIZA_PERMISSAO_USUARIO 1 is granted to.
CREATE TABLE TALVO_MAT.CATEGORIA_ENTRADA_USUARIO (
  SEQUENCIAL_CATEGORIA_ENTRADA  NUMBER(10) NOT NULL,
  USUARIO                       VARCHAR2(30) NOT NULL,
  PRIMARY KEY (SEQUENCIAL_CATEGORIA_ENTRADA, USUARIO)
);
-- Purchase-invoice parameters per company: the number's mask (country 5860), whether an
-- invoice may take several purchase orders, the divergence console.
CREATE TABLE TALVO_MAT.NOTA_ENTRADA_PARAMETROS (
  CODIGO_EMPRESA                NUMBER(5) PRIMARY KEY,
  MASCARA_NUMERO_DOCUMENTO      VARCHAR2(30),
  PERMITE_VARIAS_ORDENS_COMPRA  NUMBER(1) DEFAULT 0,
  UTILIZA_CONSOLE_DIVERGENCIA   NUMBER(1) DEFAULT 0,
  -- above 0: a new NF-e's access key may be checked with the tax authority on the header form
  CONSULTA_CHAVE_ACESSO_SEFAZ   NUMBER(1) DEFAULT 0
);
-- Materials parameters per company (stock and purchase rules).
CREATE TABLE TALVO_MAT.PARAMETRO_MATERIAIS (
  CODIGO_EMPRESA                NUMBER(5) PRIMARY KEY,
  PLANO_CONTAS_UNIFICADO        NUMBER(1) DEFAULT 0,
  VALIDA_ORDEM_COMPRA_ANIMAIS   NUMBER(1) DEFAULT 0,
  DATA_SISTEMA_CUSTO_NE         DATE,
  -- the electricity bills' connection type and voltage group a new bill takes
  CODIGO_TIPO_LIGACAO           VARCHAR2(2),
  CODIGO_GRUPO_TENSAO           VARCHAR2(2),
  -- the title species of the invoices' titles to pay when the category has none
  SEQUENCIAL_ESPECIE_DEFAULT    NUMBER(10),
  -- 1: a purchase item with a differential rate gets "DIF (+)" ticked by itself
  MARCAR_AUTO_NOTA_ENTRADA_DIFAL NUMBER(1) DEFAULT 0,
  -- 1: the company pays the DIFAL of its purchases by titles of their DIFAL tax lines
  GERAR_TITULO_PAGAR_DIFAL      NUMBER(1) DEFAULT 0,
  -- 1: an ICMS desoneration needs its fiscal benefit (the rate is open on return reports' invoices)
  EXIGE_BENEFICIO_FISCAL_ICMS    NUMBER(1) DEFAULT 0,
  -- 1: a purchase item takes PERCENTUAL_DESCONTO_CUSTO off its cost (not for a product under PIS/COFINS substitution)
  DESCONTO_AUTOMATICO_CUSTO      NUMBER(1) DEFAULT 0,
  PERCENTUAL_DESCONTO_CUSTO      NUMBER(7,4),
  -- 1: a purchase order's discount is carried into the invoice's header with its totals
  CONSIDERA_DESC_OC_NE           NUMBER(1) DEFAULT 0
);
-- Purchase orders and the invoices that delivered them.
CREATE TABLE TALVO_MAT.ORDEM_COMPRA (
  ID_ORDEM_COMPRA     NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA      NUMBER(5),
  CODIGO_FORNECEDOR   NUMBER(10),
  DATA_EMISSAO        DATE,
  SITUACAO            VARCHAR2(1),
  -- the freight the order pays (the related-documents tab sums it over the orders delivered)
  FRETE               NUMBER(15,2),
  -- the order's number within its year, as the items name it
  NUMERO_ORDEM_COMPRA NUMBER(10),
  ANO_ORDEM_COMPRA    NUMBER(4),
  ID_PROCESSO_COMPRA  NUMBER(10),
  -- the approval level the order went through (TALVO_MAT.SEQUENCIAL_ALCADA) and its kind
  -- (TALVO_MAT.TIPO_ALCADA): 'N' a normal level, 'E' a special one
  SEQUENCIAL_ALCADA   NUMBER(10),
  TIPO_ALCADA         VARCHAR2(1),
  -- the document number the buyer gave the order (what the clerk types on an invoice), the
  -- process it came from by year and number, the purchasing platform's id, the commitment
  NUMERO_ORDEM        VARCHAR2(30),
  ANO_PROCESSO        NUMBER(4),
  NUMERO_PROCESSO     NUMBER(10),
  ID_INTEGRACAO       VARCHAR2(30),
  CODIGO_EMPENHO      NUMBER(10),
  -- ENVIADA 1: sent to the supplier; APROVADO 'S': approved; DATA_BAIXA: closed by hand
  ENVIADA             NUMBER(1) DEFAULT 0,
  APROVADO            VARCHAR2(1) DEFAULT 'N',
  DATA_BAIXA          DATE,
  DATA_PREVISAO_ENTREGA DATE,
  -- the currency the order is priced in and its totals in that currency
  CODIGO_INDICE       NUMBER(5),
  VALOR_TOTAL         NUMBER(15,2),
  VALOR_DESCONTOS     NUMBER(15,2),
  VALOR_ACRESCIMOS    NUMBER(15,2),
  VALOR_IPI           NUMBER(15,2)
);
-- The users who approve the orders of an approval level, normal and special.
CREATE TABLE TALVO_MAT.USUARIO_ALCADA (
  SEQUENCIAL_ALCADA  NUMBER(10) NOT NULL,
  USUARIO            VARCHAR2(30) NOT NULL,
  PRIMARY KEY (SEQUENCIAL_ALCADA, USUARIO)
);
CREATE TABLE TALVO_MAT.USUARIO_ALCADA_ESPECIAL (
  SEQUENCIAL_ALCADA  NUMBER(10) NOT NULL,
  USUARIO            VARCHAR2(30) NOT NULL,
  PRIMARY KEY (SEQUENCIAL_ALCADA, USUARIO)
);
-- The purchase process an order comes from, and its purchase requests (a request may be for an
-- industrial maintenance service order).
CREATE TABLE TALVO_MAT.PROCESSO_COMPRA (
  ID_PROCESSO_COMPRA  NUMBER(10) PRIMARY KEY
);
CREATE TABLE TALVO_MAT.SOLICITACAO_COMPRA (
  ID_SOLICITACAO_COMPRA     NUMBER(10) PRIMARY KEY,
  ID_PROCESSO_COMPRA        NUMBER(10),
  SEQUENCIAL_ORDEM_SERVICO  NUMBER(10)
);
-- The materials an order buys; APROVADO 1: the item was approved.
CREATE TABLE TALVO_MAT.ITEM_COMPRA (
  ID_ITEM_COMPRA      NUMBER(10) PRIMARY KEY,
  NUMERO_ORDEM_COMPRA NUMBER(10) NOT NULL,
  ANO_ORDEM_COMPRA    NUMBER(4) NOT NULL,
  CODIGO_MATERIAL     NUMBER(10) NOT NULL,
  APROVADO            NUMBER(1) DEFAULT 0,
  -- the buyer who placed the item
  USUARIO             VARCHAR2(30),
  CODIGO_UNIDADE_MEDIDA VARCHAR2(6),
  -- bought and received so far (the invoices' closing adds to it), the price and the item's
  -- freight, taxes, discount and addition, and its total
  QUANTIDADE          NUMBER(15,4),
  QUANTIDADE_RECEBIDA NUMBER(15,4) DEFAULT 0,
  VALOR_UNITARIO      NUMBER(15,6),
  FRETE               NUMBER(15,2),
  VALOR_ICMS_ST       NUMBER(15,2),
  VALOR_IPI           NUMBER(15,2),
  DESCONTO_VALOR      NUMBER(15,2),
  ACRESCIMO_VALOR     NUMBER(15,2),
  VALOR_TOTAL         NUMBER(15,2)
);
CREATE INDEX TALVO_MAT.IX_ITEM_COMPRA_ORDEM ON TALVO_MAT.ITEM_COMPRA (NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA);
-- XML import: how an order item is applied (TIPO_APLICACAO 'A' directly, 'E' to stock, else as the
-- material), a direct order (DIRETA 1: its items carry their own cost lines) and what a purchase request
-- asks for: TIPO 2 a direct application, the item that buys it, its account, cost object and warehouse,
-- and the purchase process (year and number) its orders come from.
ALTER TABLE TALVO_MAT.ITEM_COMPRA ADD COLUMN TIPO_APLICACAO VARCHAR2(1);
ALTER TABLE TALVO_MAT.ORDEM_COMPRA ADD COLUMN DIRETA NUMBER(1) DEFAULT 0;
ALTER TABLE TALVO_MAT.SOLICITACAO_COMPRA ADD COLUMN TIPO NUMBER(2);
ALTER TABLE TALVO_MAT.SOLICITACAO_COMPRA ADD COLUMN ID_ITEM_COMPRA NUMBER(10);
ALTER TABLE TALVO_MAT.SOLICITACAO_COMPRA ADD COLUMN CODIGO_MATERIAL NUMBER(10);
ALTER TABLE TALVO_MAT.SOLICITACAO_COMPRA ADD COLUMN CODIGO_EMPENHO NUMBER(10);
ALTER TABLE TALVO_MAT.SOLICITACAO_COMPRA ADD COLUMN CODIGO_OBJETO_CUSTO NUMBER(10);
ALTER TABLE TALVO_MAT.SOLICITACAO_COMPRA ADD COLUMN CODIGO_ALMOXARIFADO NUMBER(10);
ALTER TABLE TALVO_MAT.SOLICITACAO_COMPRA ADD COLUMN NUMERO_PROCESSO NUMBER(10);
ALTER TABLE TALVO_MAT.SOLICITACAO_COMPRA ADD COLUMN ANO_PROCESSO NUMBER(4);
-- The cost lines of a direct order's item: the share (VALOR) of the item charged to an account and a
-- cost object; the XML import spreads a direct-application item's cost by them.
CREATE TABLE TALVO_MAT.ITEM_COMPRA_CUSTO (
  ID_ITEM_COMPRA_CUSTO  NUMBER(10) PRIMARY KEY,
  ID_ITEM_COMPRA        NUMBER(10) NOT NULL,
  CODIGO_EMPENHO        NUMBER(10),
  CODIGO_OBJETO_CUSTO   NUMBER(10),
  VALOR                 NUMBER(15,2)
);
CREATE INDEX TALVO_MAT.IX_ITEM_COMPRA_CUSTO_ITEM ON TALVO_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA);
CREATE TABLE TALVO_MAT.ORDEM_COMPRA_ENTREGUE (
  ID_ORDEM_COMPRA_ENTREGUE  NUMBER(10) PRIMARY KEY,
  ID_ORDEM_COMPRA           NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA   NUMBER(10) NOT NULL,
  QUANTIDADE                NUMBER(15,4)
);
CREATE INDEX TALVO_MAT.IX_ORDEM_COMPRA_ENTREGUE_NOTA ON TALVO_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA);
CREATE SEQUENCE TALVO_MAT.SQ_ORDEM_COMPRA_ENTREGUE START WITH 1000000;
-- The quotation of a purchase process and the suppliers' offers in it, with the payment
-- condition each offered; and an order's payment schedule by payment form (days after delivery).
CREATE TABLE TALVO_MAT.CONDICAO_PAGAMENTO_COMPRA (
  ID_CONDICAO_PAGAMENTO_COMPRA  NUMBER(10) PRIMARY KEY,
  DESCRICAO                     VARCHAR2(60)
);
CREATE TABLE TALVO_MAT.COTACAO_COMPRA (
  ID_COTACAO_COMPRA  NUMBER(10) PRIMARY KEY,
  ANO_PROCESSO       NUMBER(4),
  NUMERO_PROCESSO    NUMBER(10)
);
CREATE TABLE TALVO_MAT.COTACAO_COMPRA_FORNECEDOR (
  ID_COTACAO_COMPRA_FORNECEDOR  NUMBER(10) PRIMARY KEY,
  ID_COTACAO_COMPRA             NUMBER(10) NOT NULL,
  CODIGO_FORNECEDOR             NUMBER(10),
  ID_CONDICAO_PAGAMENTO_COMPRA  NUMBER(10)
);
CREATE TABLE TALVO_MAT.FORMA_PAGAMENTO (
  ID_FORMA_PAGAMENTO  NUMBER(10) PRIMARY KEY,
  DESCRICAO           VARCHAR2(60),
  DIAS                NUMBER(5)
);
CREATE TABLE TALVO_MAT.PAGAMENTO_COMPRA (
  ID_PAGAMENTO_COMPRA  NUMBER(10) PRIMARY KEY,
  NUMERO_ORDEM_COMPRA  NUMBER(10) NOT NULL,
  ANO_ORDEM_COMPRA     NUMBER(4) NOT NULL,
  ID_FORMA_PAGAMENTO   NUMBER(10) NOT NULL,
  PERCENTUAL           NUMBER(7,4)
);
CREATE VIEW TALVO_MAT.V_ORDEM_COMPRA_ENTREGUE AS
  SELECT E.ID_ORDEM_COMPRA_ENTREGUE, E.ID_ORDEM_COMPRA, E.SEQUENCIAL_NOTA_ENTRADA, E.QUANTIDADE,
         O.CODIGO_EMPRESA, O.CODIGO_FORNECEDOR, O.DATA_EMISSAO, O.NUMERO_ORDEM_COMPRA, O.ANO_ORDEM_COMPRA
    FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE E JOIN TALVO_MAT.ORDEM_COMPRA O ON O.ID_ORDEM_COMPRA = E.ID_ORDEM_COMPRA;
-- Transfers between the company's branches entered by a purchase invoice.
CREATE TABLE TALVO_MAT.ENTRADA_TRANSFERENCIA (
  ID_ENTRADA_TRANSFERENCIA  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA   NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA     NUMBER(10)
);
-- Transport modes of purchase invoices (UTILIZA_PLACA 0: no plate asked).
CREATE TABLE TALVO_MAT.MODALIDADE_TRANSPORTE (
  ID_MODALIDADE_TRANSPORTE      NUMBER(10) PRIMARY KEY,
  CODIGO_MODALIDADE_TRANSPORTE  VARCHAR2(2),
  DESCRICAO                     VARCHAR2(60),
  UTILIZA_PLACA                 NUMBER(1) DEFAULT 1
);
-- The additions of an imported item's import declaration: by the item's NF-e row, or by the purchase
-- item (typed on its import tab).
CREATE TABLE TALVO_MAT.ITEM_ENTRADA_ADICAO (
  ID_ITEM_ENTRADA_ADICAO  NUMBER(10) PRIMARY KEY,
  ID_ITEM_NOTA_FISCAL     NUMBER(10),
  SEQUENCIAL_ITEM_ENTRADA NUMBER(10),
  NUMERO_ADICAO           NUMBER(3),
  CODIGO_FABRICANTE       VARCHAR2(60),
  DESCONTO                NUMBER(15,2)
);

CREATE TABLE TALVO_MAT.ITEM_ENTRADA (
  SEQUENCIAL_ITEM_ENTRADA  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10) NOT NULL,
  VALOR_MERCADORIA         NUMBER(15,2),
  VALOR_TOTAL              NUMBER(15,2),
  DESPESAS_ACESSORIAS      NUMBER(15,2),
  DESCONTO_NOTA            NUMBER(15,2),
  -- ICMS-ST retained earlier on the material bought
  CODIGO_MATERIAL          NUMBER(10),
  QUANTIDADE               NUMBER(15,4),
  VALOR_ICMS_ST_RETIDO     NUMBER(15,2),
  BASE_CALCULO_ICMS_ST_RETIDO NUMBER(15,2),
  -- the item as its NF-e carries it: entry unit, typed unit value, details
  -- (the description when given), NCM digits, CFOP and ICMS
  UNIDADE_ENTRADA          VARCHAR2(6),
  VALOR_UNITARIO_ITEM      NUMBER(15,6),
  DETALHES                 VARCHAR2(4000),
  NCM                      VARCHAR2(8),
  CODIGO_NATUREZA_OPERACAO VARCHAR2(10),
  CODIGO_SITUACAO_TRIBUTARIA VARCHAR2(3),
  BASE_CALCULO_ICMS        NUMBER(15,2),
  ICMS                     NUMBER(15,2),
  REDUCAO_ICMS             NUMBER(7,4),
  ALIQUOTA_ICMS            NUMBER(7,4),
  -- packages counted for the volumes of the note
  QUANTIDADE_UND           NUMBER(15,4),
  -- tax substitution, IPI, PIS and COFINS of the item
  ALIQUOTA_REDUCAO_ICMS_ST NUMBER(7,4),
  BASE_CALCULO_ICMS_ST     NUMBER(15,2),
  ALIQUOTA_ICMS_ST         NUMBER(7,4),
  VALOR_ICMS_ST            NUMBER(15,2),
  CST_IPI                  VARCHAR2(2),
  BASE_CALCULO_IPI         NUMBER(15,2),
  ALIQUOTA_IPI             NUMBER(7,4),
  VALOR_IPI                NUMBER(15,2),
  CST_PIS                  VARCHAR2(2),
  BASE_CALCULO_PIS         NUMBER(15,2),
  ALIQUOTA_PIS             NUMBER(7,4),
  VALOR_PIS                NUMBER(15,2),
  CST_COFINS               VARCHAR2(2),
  BASE_CALCULO_COFINS      NUMBER(15,2),
  ALIQUOTA_COFINS          NUMBER(7,4),
  VALOR_COFINS             NUMBER(15,2),
  -- the item's material, warehouse and use (C when empty)
  SEQUENCIAL_MATERIAL            NUMBER(10),
  CODIGO_ALMOXARIFADO            NUMBER(10),
  UTILIZACAO                     VARCHAR2(1),
  -- quantities: converted, checked, boxes or pieces, auxiliary; the entry unit's code
  QUANTIDADE_CONVERSAO           NUMBER(15,4),
  QUANTIDADE_CONFERIDA           NUMBER(15,4),
  QUANTIDADE_CAIXA               NUMBER(15,4),
  QUANTIDADE_AUXILIAR            NUMBER(15,4),
  CODIGO_UNIDADE_MEDIDA          VARCHAR2(6),
  -- values: average unit cost, discounts and additions (the item's and its share of the invoice's), freight
  VALOR_UNITARIO                 NUMBER(15,6),
  PERCENTUAL_DESCONTO            NUMBER(7,4),
  VALOR_DESCONTO                 NUMBER(15,2),
  PERCENTUAL_DESCONTO_ITEM       NUMBER(7,4),
  VALOR_DESCONTO_ITEM            NUMBER(15,2),
  PERCENTUAL_ACRESCIMO           NUMBER(7,4),
  VALOR_ACRESCIMO                NUMBER(15,2),
  ACRESCIMO_NOTA                 NUMBER(15,2),
  VALOR_FRETE                    NUMBER(15,2),
  NAO_CONSIDERA_DESCONTO         NUMBER(1) DEFAULT 0,
  -- ICMS as the NF-e gives it, credit, deferral, desoneration and the tax rule applied
  SITUACAO_TRIBUTARIA_ICMS       VARCHAR2(3),
  ALIQUOTA_ICMS_NFE              NUMBER(7,4),
  VALOR_ICMS_NFE                 NUMBER(15,2),
  VALOR_ICMS_DESTACADO_NFE       NUMBER(15,2),
  CREDITA_ICMS                   NUMBER(1) DEFAULT 0,
  ICMS_DIFERIDO                  NUMBER(7,4),
  DESTACA_IPI_BASE_CALCULO_ICMS  NUMBER(1) DEFAULT 0,
  OPERACAO_ST_DIEF               VARCHAR2(2),
  ALIQUOTA_DESONERACAO           NUMBER(7,4) DEFAULT 0,
  VALOR_DESONERACAO              NUMBER(15,2) DEFAULT 0,
  LIBERA_VALOR_DESONERACAO       NUMBER(1) DEFAULT 0,
  MOTIVO_DESONERACAO_ICMS        VARCHAR2(2),
  COD_AJUSTE_ICMS_DESONERADO     VARCHAR2(10),
  ID_PARAMETRO_IMP_ENT_ICMS      NUMBER(10),
  -- ICMS substitution credited; the ST withheld earlier (format 1 or 2)
  CREDITA_ICMS_ST                NUMBER(1) DEFAULT 0,
  FORMATO_ICMS_ST_RETIDO         NUMBER(1),
  ALIQUOTA_ICMS_ST_RETIDO        NUMBER(7,4),
  ALIQUOTA_RED_ICMS_ST_RETIDO    NUMBER(7,4),
  -- IPI: situation, rate, the NF-e's figures, credit, the tax rule applied
  SITUACAO_TRIBUTARIA_IPI        VARCHAR2(3),
  IPI                            NUMBER(7,4),
  ALIQUOTA_IPI_NFE               NUMBER(7,4),
  VALOR_IPI_NFE                  NUMBER(15,2),
  CREDITA_IPI                    NUMBER(1) DEFAULT 0,
  ID_PARAMETRO_IMP_ENT_IPI       NUMBER(10),
  -- PIS and COFINS: situations, credits, percentage rates, the NF-e's values, credit type and base
  SITUACAO_TRIBUTARIA_PIS        VARCHAR2(3),
  SITUACAO_TRIBUTARIA_COFINS     VARCHAR2(3),
  CREDITA_PIS                    NUMBER(1) DEFAULT 0,
  CREDITA_COFINS                 NUMBER(1) DEFAULT 0,
  ALIQUOTA_PERCENTUAL_PIS        NUMBER(7,4),
  ALIQUOTA_PERCENTUAL_COFINS     NUMBER(7,4),
  VALOR_PIS_NFE                  NUMBER(15,2),
  VALOR_COFINS_NFE               NUMBER(15,2),
  CREDITO_PRESUMIDO_PIS_COFINS   NUMBER(1) DEFAULT 0,
  CODIGO_TIPO_CREDITO            VARCHAR2(3),
  CODIGO_BASE_CREDITO            VARCHAR2(3),
  ID_PARAMETRO_IMP_ENT_PISCOFINS NUMBER(10),
  -- ISS of a service item
  ALIQUOTA_ISS                   NUMBER(7,4),
  BASE_CALCULO_ISS               NUMBER(15,2),
  VALOR_ISS                      NUMBER(15,2),
  -- the differential rate (DIFAL) and its destination share
  DIFERENCIAL_ALIQUOTA           NUMBER(7,4),
  ALIQUOTA_ICMS_INTERNO          NUMBER(7,4),
  ALIQUOTA_ESTADO_ORIGEM         NUMBER(7,4),
  CREDITA_DIFERENCIAL_ALIQUOTA   NUMBER(1) DEFAULT 0,
  BASE_DIFERENCIAL_ALIQUOTA      NUMBER(15,2),
  LIBERA_BASE_DIF_ALIQUOTA       NUMBER(1) DEFAULT 0,
  VALOR_DIFERENCIAL_ALIQUOTA     NUMBER(15,2),
  FORMA_CALCULO_DIFAL            VARCHAR2(1),
  DIFAL_BASE_ICMS_DESTINO        NUMBER(15,2),
  DIFAL_ALIQUOTA_ICMS_DESTINO    NUMBER(7,4),
  DIFAL_VALOR_ICMS_DESTINO       NUMBER(15,2),
  DIFAL_ALIQUOTA_REDUCAO_DESTINO NUMBER(7,4),
  DIFAL_PERCENTUAL_PARTILHA      NUMBER(7,4),
  DIFAL_PERCENTUAL_POBREZA       NUMBER(7,4),
  DIFAL_VALOR_COMBATE_POBREZA    NUMBER(15,2),
  DIFAL_VALOR_ICMS_INICIO        NUMBER(15,2),
  DIFAL_ALIQUOTA_INTERESTADUAL   NUMBER(7,4),
  -- the import declaration, clearance, exporter and intermediary
  NUMERO_DI                      VARCHAR2(20),
  DATA_REGISTRO_DI               DATE,
  TIPO_DI                        VARCHAR2(2),
  ID_ENTIDADE_EXPORTADOR         NUMBER(10),
  NUMERO_ACDRAW                  VARCHAR2(20),
  LOCAL_DESEMBARACO              VARCHAR2(60),
  UF_DESEMBARACO                 VARCHAR2(2),
  DATA_DESEMBARACO               DATE,
  BASE_CALCULO_IMPORTACAO        NUMBER(15,2),
  DESPESAS_ADUANEIRAS            NUMBER(15,2),
  VALOR_IMPOSTO_IMPORTACAO       NUMBER(15,2),
  IOF                            NUMBER(15,2),
  TPVIA_TRANSPORTE_INTERMEDIARIO NUMBER(2),
  IMPORT_VALOR_ADICIONAL_RENOV   NUMBER(15,2),
  IMPORT_TIPO_INTERMEDIADOR      NUMBER(1),
  IMPORT_ID_ENTIDADE_INTER       NUMBER(10),
  -- the fixed asset the item is (TALVO_FIS.BEM), its depreciation, location and CIAP credit
  ID_BEM                         NUMBER(10),
  DESCRICAO_BEM                  VARCHAR2(100),
  COMPLEMENTO_BEM                VARCHAR2(200),
  ID_CATEGORIA_BEM               NUMBER(10),
  ID_MARCA_BEM                   NUMBER(10),
  ID_MODELO_BEM                  NUMBER(10),
  NUMERO_SERIE_BEM               VARCHAR2(60),
  VALOR_BASE_DEPRECIACAO_BEM     NUMBER(15,2),
  VIDA_UTIL_BEM                  NUMBER(5),
  TAXA_DEPRECIACAO_BEM           NUMBER(7,4),
  VALOR_DEPRECIACAO_ACUMULADA    NUMBER(15,2),
  CODIGO_OBJETO_CUSTO_BEM        NUMBER(10),
  ID_LOCAL_BEM                   NUMBER(10),
  RESPONSAVEL_BEM                VARCHAR2(100),
  OBSERVACAO_LOCAL_BEM           VARCHAR2(255),
  CODIGO_BEM_INICIAL             NUMBER(10),
  ID_AGREGADO                    NUMBER(10),
  NUMERO_PLACA_REGISTRO          VARCHAR2(20),
  GERAR_CIAP_BEM                 NUMBER(1) DEFAULT 0,
  VALOR_BASE_CIAP_BEM            NUMBER(15,2),
  VALOR_ORIGINAL_CIAP_BEM        NUMBER(15,2),
  NUMERO_PARCELA_CIAP_BEM        NUMBER(3),
  -- the supplier's ICMS figures the fiscal books print
  IMPRIME_OBS_LIVROS             NUMBER(1) DEFAULT 0,
  IMPRIME_OBS_CST_ICMS_NOTA      VARCHAR2(3),
  IMPRIME_OBS_ALIQUOTA_ICMS      NUMBER(7,4),
  IMPRIME_OBS_ALIQUOTA_REDUCAO   NUMBER(7,4),
  IMPRIME_OBS_BASE_CALCULO_ICMS  NUMBER(15,2),
  IMPRIME_OBS_VALOR_ICMS         NUMBER(15,2),
  -- social-security withholding of a service item: tax type, service class, releases
  PREV_POSSUI_CONTRIBUICAO       NUMBER(1) DEFAULT 0,
  CODIGO_TIPO_IMPOSTO            NUMBER(5),
  CODIGO_TIPO_SERVICO            VARCHAR2(10),
  LIBERA_RETENCAO_PRINCIPAL      NUMBER(1) DEFAULT 0,
  LIBERA_RETENCAO_ADICIONAL      NUMBER(1) DEFAULT 0,
  -- its bases, rates and withholdings: principal, less the subcontractors' share, and additional
  -- on the bases of special retirement after 15, 20 and 25 years
  PREV_BASE_CALCULO              NUMBER(15,2),
  PREV_ALIQUOTA                  NUMBER(7,4),
  PREV_RETENCAO_PRINCIPAL        NUMBER(15,2),
  PREV_RETENCAO_SUBCONTRATADO    NUMBER(15,2),
  PREV_BASE_15_ANOS              NUMBER(15,2),
  PREV_BASE_20_ANOS              NUMBER(15,2),
  PREV_BASE_25_ANOS              NUMBER(15,2),
  PREV_ALIQUOTA_15_ANOS          NUMBER(7,4),
  PREV_ALIQUOTA_20_ANOS          NUMBER(7,4),
  PREV_ALIQUOTA_25_ANOS          NUMBER(7,4),
  PREV_RETENCAO_ADICIONAL        NUMBER(15,2),
  -- direct application (no stock), IVA, the remittance returned, taxes changed by hand, the values released for editing
  APLICACAO_DIRETA               NUMBER(1) DEFAULT 0,
  IVA_INCISO                     VARCHAR2(10),
  IVA_CAIXA                      NUMBER(15,2),
  SEQUENCIAL_NOTA_SAIDA          NUMBER(10),
  TRIBUTACAO_ALTERADA_MANUAL     NUMBER(1) DEFAULT 0,
  LIBERADO_VALOR_ICMS_NFE        NUMBER(1) DEFAULT 0,
  LIBERADO_VALOR_IPI_NFE         NUMBER(1) DEFAULT 0,
  LIBERADO_VALOR_PIS_NFE         NUMBER(1) DEFAULT 0,
  LIBERADO_VALOR_COFINS_NFE      NUMBER(1) DEFAULT 0,
  LIBERADO_VALOR_ISS             NUMBER(1) DEFAULT 0,
  -- the kind of taxation of the item's ICMS (1 taxed, 2 exempt, 3 other)
  CODIGO_TIPO_TRIBUTACAO         NUMBER(1),
  -- the material's fiscal classification (the entry-tax rules' key) and the supplier's own code of it
  ID_CLASSIFICACAO_FISCAL        NUMBER(10),
  CODIGO_MATERIAL_FORNECEDOR     VARCHAR2(60)
);
CREATE SEQUENCE TALVO_MAT.SQ_ITEM_ENTRADA START WITH 1;
-- The components an item of a composite material is reclassified into: the component material,
-- its stock account (CONTA_CORRENTE_ESTOQUE.SEQUENCIAL_ESTOQUE), quantity and value.
CREATE TABLE TALVO_MAT.ITEM_ENTRADA_COMPOSTO (
  ID_ITEM_ENTRADA_COMPOSTO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA   NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_ENTRADA   NUMBER(10) NOT NULL,
  CODIGO_MATERIAL           NUMBER(10) NOT NULL,
  SEQUENCIAL_MATERIAL       NUMBER(10),
  QUANTIDADE                NUMBER(15,4),
  VALOR                     NUMBER(15,2)
);
CREATE SEQUENCE TALVO_MAT.SQ_ITEM_ENTRADA_COMPOSTO START WITH 1;
CREATE INDEX TALVO_MAT.IX_ITEM_ENTRADA_COMPOSTO_NOTA ON TALVO_MAT.ITEM_ENTRADA_COMPOSTO (SEQUENCIAL_NOTA_ENTRADA);
-- The cattle purchase orders an invoice takes in.
CREATE TABLE TALVO_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO (
  ID_NOTA_ENTRADA_ORD_COMP_GADO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA        NUMBER(10) NOT NULL,
  ID_ORDEM_COMPRA_GADO           NUMBER(10) NOT NULL
);
CREATE SEQUENCE TALVO_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO START WITH 1;
CREATE INDEX TALVO_MAT.IX_NOTA_ENTRADA_ORD_COMP_GADO ON TALVO_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO (SEQUENCIAL_NOTA_ENTRADA);
CREATE INDEX TALVO_MAT.IX_ITEM_ENTRADA_NOTA ON TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_NOTA_ENTRADA);

-- The cost lines of an invoice's items: tied to the items by invoice, material and warehouse
-- (every item of the invoice with that material and warehouse), an account, an optional cost
-- object and asset, fuel and odometer, and the maintenance orders it serves.
CREATE TABLE TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (
  ID_OBJETO_CUSTO_ITEM_ENTRADA  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA       NUMBER(10) NOT NULL,
  CODIGO_MATERIAL               NUMBER(10),
  CODIGO_ALMOXARIFADO           NUMBER(10),
  CODIGO_EMPENHO                NUMBER(10),
  CODIGO_OBJETO_CUSTO           NUMBER(10),
  VALOR                         NUMBER(15,2),
  ID_BEM                        NUMBER(10),
  QUANTIDADE_COMBUSTIVEL        NUMBER(15,3),
  KM_ATUAL                      NUMBER(10),
  NUM_OS_MANUTENCAO_INDUSTRIAL  NUMBER(10),
  NUM_OS_FROTAS                 NUMBER(10),
  QUANTIDADE_OS_MANUTENCAO      NUMBER(15,4)
);
CREATE SEQUENCE TALVO_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA START WITH 1;
CREATE INDEX TALVO_MAT.IX_OBJETO_CUSTO_ITEM_NOTA ON TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (SEQUENCIAL_NOTA_ENTRADA);

-- The batches of an item with their validity (a sales product of the material's packaging), and
-- the batches transferred to another item.
CREATE TABLE TALVO_MAT.LOTE_VALIDADE (
  ID_LOTE_VALIDADE         NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ITEM_ENTRADA  NUMBER(10),
  SEQUENCIAL_PRODUTO       NUMBER(10),
  QUANTIDADE               NUMBER(15,3),
  DATA_VALIDADE            DATE,
  NUMERO_LOTE_FABRICA      VARCHAR2(60),
  DOCUMENTO                VARCHAR2(60),
  REFERENCIA               VARCHAR2(60),
  REFERENCIA2              VARCHAR2(60),
  -- the purchase-order item and the client-return item the batch came with, when any
  ID_ITEM_COMPRA           NUMBER(10),
  ID_DEVOLUCAO_CLIENTE_ITEM NUMBER(10),
  -- 1: the batch's labels were printed (deleting its item asks first)
  ETIQUETA_IMPRESSA        NUMBER(1) DEFAULT 0
);
CREATE SEQUENCE TALVO_MAT.SQ_LOTE_VALIDADE START WITH 1;
-- The stock accounts of the materials: a material kept in a warehouse. A composite item of a
-- purchase invoice (ITEM_ENTRADA_COMPOSTO.SEQUENCIAL_MATERIAL) names the account it enters.
CREATE TABLE TALVO_MAT.CONTA_CORRENTE_ESTOQUE (
  SEQUENCIAL_ESTOQUE   NUMBER(10) PRIMARY KEY,
  CODIGO_MATERIAL      NUMBER(10) NOT NULL,
  CODIGO_ALMOXARIFADO  NUMBER(10)
);
-- Stock adjustments of a physical reception: a material's quantity counted on an invoice against
-- what the invoice says (deleting the item deletes them too).
CREATE TABLE TALVO_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (
  ID_AJUSTE                         NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA           NUMBER(10) NOT NULL,
  CODIGO_MATERIAL                   NUMBER(10) NOT NULL,
  QUANTIDADE                        NUMBER(15,4)
);
CREATE TABLE TALVO_MAT.LOTE_VALIDADE_TRANSFERENCIA (
  ID_LOTE_VALIDADE_TRANSFERENCIA  NUMBER(10) PRIMARY KEY,
  ID_LOTE_VALIDADE                NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_ENTRADA         NUMBER(10),
  QUANTIDADE                      NUMBER(15,3)
);

-- The series and registration plate of each unit of an asset item, and the CIAP instalments of
-- its ICMS credit.
CREATE TABLE TALVO_MAT.ITEM_ENTRADA_BEM (
  ID_ITEM_ENTRADA_BEM      NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ITEM_ENTRADA  NUMBER(10) NOT NULL,
  ID_BEM                   NUMBER(10),
  NUMERO_SERIE             VARCHAR2(60),
  NUMERO_PLACA_REGISTRO    VARCHAR2(20)
);
CREATE TABLE TALVO_MAT.ITEM_ENTRADA_BEM_CIAP (
  ID_ITEM_ENTRADA_BEM_CIAP  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ITEM_ENTRADA   NUMBER(10) NOT NULL,
  NUMERO_PARCELA            NUMBER(3),
  DATA_PARCELA              DATE,
  VALOR                     NUMBER(15,3)
);
CREATE SEQUENCE TALVO_MAT.SQ_ITEM_ENTRADA_BEM START WITH 1;
CREATE SEQUENCE TALVO_MAT.SQ_ITEM_ENTRADA_BEM_CIAP START WITH 1;
CREATE INDEX TALVO_MAT.IX_ITEM_ENTRADA_BEM_ITEM ON TALVO_MAT.ITEM_ENTRADA_BEM (SEQUENCIAL_ITEM_ENTRADA);
CREATE INDEX TALVO_MAT.IX_ITEM_ENTRADA_BEM_CIAP_ITEM ON TALVO_MAT.ITEM_ENTRADA_BEM_CIAP (SEQUENCIAL_ITEM_ENTRADA);

-- The legal processes that suspend a service item's social-security withholding ("P" principal,
-- "A" additional) and the amount not withheld.
CREATE TABLE TALVO_MAT.ITEM_ENTRADA_PROCESSO (
  ID_ITEM_ENTRADA_PROCESSO     NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ITEM_ENTRADA      NUMBER(10) NOT NULL,
  TIPO                         VARCHAR2(1),
  ID_REINF_PROCESSO_SUSPENSAO  NUMBER(10),
  VALOR                        NUMBER(15,2)
);
CREATE SEQUENCE TALVO_MAT.SQ_ITEM_ENTRADA_PROCESSO START WITH 1;
CREATE SEQUENCE TALVO_MAT.SQ_ITEM_ENTRADA_ADICAO START WITH 1;

-- The invoices a freight bill carries (its freight apportioned to them).
CREATE TABLE TALVO_MAT.FRETE_NOTA_ENTRADA (
  SEQUENCIAL_FRETE_NOTA_ENTRADA  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_FRETE          NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA        NUMBER(10) NOT NULL
);
CREATE SEQUENCE TALVO_MAT.SQ_FRETE_NOTA_ENTRADA START WITH 1;


-- The expense destinations of an invoice: commitment (the account number in the unified chart),
-- cost object, ledger account and value; origin M typed, A from the items' cost lines.
CREATE TABLE TALVO_MAT.NOTA_ENTRADA_CUSTO (
  ID_NOTA_ENTRADA_CUSTO    NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10) NOT NULL,
  CODIGO_EMPENHO           NUMBER(10),
  CODIGO_OBJETO_CUSTO      NUMBER(10),
  CODIGO_CONTA_CONTABIL    NUMBER(10),
  VALOR                    NUMBER(15,2),
  ORIGEM                   VARCHAR2(1) DEFAULT 'M'
);
CREATE SEQUENCE TALVO_MAT.SQ_NOTA_ENTRADA_CUSTO START WITH 1;
CREATE INDEX TALVO_MAT.IX_NOTA_ENTRADA_CUSTO_NOTA ON TALVO_MAT.NOTA_ENTRADA_CUSTO (SEQUENCIAL_NOTA_ENTRADA);

-- The partner's open receivables offset by the invoice's payable title (financial compensation).
-- Rows are inserted without a key: the trigger gives each its number (a key given is kept), so
-- the key column cannot be declared NOT NULL; the unique index keeps it a key.
CREATE TABLE TALVO_MAT.NOTA_ENTRADA_COMPENSACAO (
  ID_NOTA_ENTRADA_COMPENSACAO  NUMBER(10),
  SEQUENCIAL_NOTA_ENTRADA      NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER    NUMBER(10),
  SEQUENCIAL_TITULO_PAGAR      NUMBER(10),
  ID_TRANSACAO_LIQUIDACAO      NUMBER(10)
);
CREATE SEQUENCE TALVO_MAT.SQ_NOTA_ENTRADA_COMPENSACAO START WITH 1;
CREATE UNIQUE INDEX TALVO_MAT.UK_NOTA_ENTRADA_COMPENSACAO ON TALVO_MAT.NOTA_ENTRADA_COMPENSACAO (ID_NOTA_ENTRADA_COMPENSACAO);
CREATE INDEX TALVO_MAT.IX_NOTA_ENTRADA_COMPENSACAO ON TALVO_MAT.NOTA_ENTRADA_COMPENSACAO (SEQUENCIAL_NOTA_ENTRADA);
CREATE TRIGGER TALVO_MAT.TG_NOTA_ENTRADA_COMPENSACAO
  AFTER INSERT ON TALVO_MAT.NOTA_ENTRADA_COMPENSACAO
  FOR EACH ROW
BEGIN
  UPDATE TALVO_MAT.NOTA_ENTRADA_COMPENSACAO SET ID_NOTA_ENTRADA_COMPENSACAO = TALVO_MAT.SQ_NOTA_ENTRADA_COMPENSACAO.NEXTVAL
   WHERE ID_NOTA_ENTRADA_COMPENSACAO IS NULL AND SEQUENCIAL_NOTA_ENTRADA = :NEW.SEQUENCIAL_NOTA_ENTRADA;
END;

-- Attachments of an invoice and the history of the equipment (assets) it served.
CREATE TABLE TALVO_MAT.NOTA_ENTRADA_ANEXOS (
  ID_NOTA_ENTRADA_ANEXOS   NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10) NOT NULL,
  DESCRICAO                VARCHAR2(250),
  NOME_ARQUIVO             VARCHAR2(255),
  ARQUIVO                  BLOB
);
CREATE SEQUENCE TALVO_MAT.SQ_NOTA_ENTRADA_ANEXOS START WITH 1;
CREATE TABLE TALVO_MAT.HISTORICO_NOTA_EQUIPAMENTO (
  ID_HISTORICO_NOTA_EQUIPAMENTO  NUMBER(10) PRIMARY KEY,
  ID_BEM                         NUMBER(10),
  SEQUENCIAL_NOTA_ENTRADA        NUMBER(10) NOT NULL,
  OBSERVACOES                    VARCHAR2(512)
);
CREATE SEQUENCE TALVO_MAT.SQ_HISTORICO_NOTA_EQUIPAMENTO START WITH 1;

-- The divergences the invoice's validation found (O obligatory, A warning; R resolved, P
-- pending; RF a physical receipt), the occurrences the divergence console opened on them with
-- their items, the kinds of occurrence, and the requests to clear the divergences (P pending; A
-- approved, V seen, R rejected by the approvers).
CREATE TABLE TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA (
  ID_NOTA_ENTRADA_DIVERGENCIA  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA      NUMBER(10) NOT NULL,
  TIPO                         VARCHAR2(1),
  SITUACAO                     VARCHAR2(1),
  TIPO_DIVERGENCIA             VARCHAR2(2),
  DESCRICAO                    VARCHAR2(4000),
  VALOR_A                      VARCHAR2(255),
  VALOR_B                      VARCHAR2(255)
);
CREATE INDEX TALVO_MAT.IX_NOTA_ENTRADA_DIVERGENCIA ON TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA (SEQUENCIAL_NOTA_ENTRADA);
CREATE SEQUENCE TALVO_MAT.SQ_NOTA_ENTRADA_DIVERGENCIA START WITH 1;
CREATE TABLE TALVO_MAT.OCORRENCIAS_COMPRAS (
  ID_OCORRENCIAS_COMPRAS   NUMBER(10) PRIMARY KEY,
  DESCRICAO                VARCHAR2(100),
  NECESSITA_JUSTIFICATIVA  NUMBER(1) DEFAULT 0,
  NECESSITA_APROVACAO      NUMBER(1) DEFAULT 0,
  OPERACAO                 VARCHAR2(2)
);
CREATE TABLE TALVO_MAT.NOTA_ENTRADA_OCORRENCIA (
  ID_NOTA_ENTRADA_OCORRENCIA  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA     NUMBER(10) NOT NULL,
  SITUACAO                    VARCHAR2(1),
  USUARIO_CRIACAO             VARCHAR2(30),
  DATA_CRIACAO                DATE
);
CREATE TABLE TALVO_MAT.NOTA_ENTRADA_OCORR_ITEM (
  ID_NOTA_ENTRADA_OCORR_ITEM    NUMBER(10) PRIMARY KEY,
  ID_NOTA_ENTRADA_OCORRENCIA    NUMBER(10) NOT NULL,
  ID_NOTA_ENTRADA_DIVERGENCIA   NUMBER(10),
  TIPO_DIVERGENCIA              VARCHAR2(2),
  ID_OCORRENCIAS_COMPRAS        NUMBER(10),
  JUSTIFICATIVA                 VARCHAR2(4000),
  NECESSITA_DEVOLUCAO_INTEGRAL  NUMBER(1) DEFAULT 0,
  NECESSITA_AJUSTES             NUMBER(1) DEFAULT 0,
  NECESSITA_COMPLEMENTO         NUMBER(1) DEFAULT 0,
  NECESSITA_DEVOLUCAO_PARCIAL   NUMBER(1) DEFAULT 0,
  ACEITA_ENTREGA_PARCIAL        NUMBER(1) DEFAULT 0,
  SITUACAO                      VARCHAR2(1),
  USUARIO_CRIACAO               VARCHAR2(30),
  DATA_CRIACAO                  DATE
);
CREATE TABLE TALVO_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (
  ID_APROVACAO_DIVERG_WORKFLOW  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA       NUMBER(10) NOT NULL,
  DATA                          DATE,
  USUARIO                       VARCHAR2(30),
  SITUACAO                      VARCHAR2(1),
  JUSTIFICATIVA                 VARCHAR2(4000)
);
CREATE SEQUENCE TALVO_MAT.SQ_APROVACAO_DIVERG_WORKFLOW START WITH 1;

-- Sequences of the related documents and the tax lines of an invoice.
CREATE SEQUENCE TALVO_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS START WITH 1;
CREATE SEQUENCE TALVO_MAT.SQ_TRIBUTACAO_ENTRADA START WITH 1;

-- The tax rows of an incoming invoice, one per tax type (1 ICMS, 2 IPI, 3 PIS, 4 COFINS, 5 ICMS
-- substitution) and operation; the kind of taxation as on outgoing invoices (1 taxed, 2 exempt, 3 other).
CREATE TABLE TALVO_MAT.TRIBUTACAO_ENTRADA (
  SEQUENCIAL_TRIBUTACAO_ENTRADA  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA   NUMBER(10) NOT NULL,
  CODIGO_TIPO_IMPOSTO       NUMBER(5) NOT NULL,
  CODIGO_NATUREZA_OPERACAO  VARCHAR2(10),
  BASE_CALCULO              NUMBER(15,2),
  ALIQUOTA                  NUMBER(9,4),
  IMPOSTO_CREDITADO         NUMBER(15,2),
  CODIGO_TIPO_TRIBUTACAO    NUMBER(1),
  OBSERVACOES               VARCHAR2(200),
  -- base reduction, the tax computed, the corresponding ICMS rate, the line a withheld tax
  -- was computed on; ORIGEM 'A' (or null) generated from the items, 'M' typed by hand
  REDUCAO_BASE_ICMS         NUMBER(7,4),
  IMPOSTO_CALCULADO         NUMBER(15,2),
  ALIQUOTA_ICMS_CORRESP     NUMBER(9,4),
  ID_TRIBUTACAO_BASE        NUMBER(10),
  ORIGEM                    VARCHAR2(1),
  -- the other taxes: 1 when the tax is printed on the invoice (0 for one withheld at source), the
  -- retention code, and 1 when the clerk typed the value instead of base × rate
  DESTACADO                 NUMBER(1) DEFAULT 1,
  ID_TIPO_RETENCAO_IRRF     NUMBER(10),
  LIBERADO_IMPOSTO_CREDITADO NUMBER(1) DEFAULT 0,
  -- the differential rate of a DIFAL line (taxation kind 4 of the ICMS)
  DIFERENCIAL_ALIQUOTA      NUMBER(9,4)
);
CREATE INDEX TALVO_MAT.IX_TRIBUTACAO_ENTRADA_NOTA ON TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_NOTA_ENTRADA);
-- The tax lines with the name of their nature of operation and of their kind of taxation.
CREATE VIEW TALVO_MAT.V_TRIBUTACAO_ENTRADA AS
  SELECT T.*, NO.NOME DESCRICAO_NATUREZA_OPERACAO,
         DECODE(T.CODIGO_TIPO_TRIBUTACAO, 1, 'Tributado', 2, 'Isentas', 3, 'Outras', 4, 'Diferença',
                5, 'Substituição Tributária') TRIBUTACAO
    FROM TALVO_MAT.TRIBUTACAO_ENTRADA T
    LEFT JOIN TALVO_MAT.NATUREZA_OPERACAO NO ON NO.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO;

-- Natures of operation (CFOP) with their ST/DIEF operation codes.
CREATE TABLE TALVO_MAT.NATUREZA_OPERACAO (
  CODIGO_NATUREZA_OPERACAO  VARCHAR2(10) PRIMARY KEY,
  NOME                      VARCHAR2(120),
  TIPO_NATUREZA             VARCHAR2(4),
  OPERACAO_ST_DIEF          VARCHAR2(10),
  OPERACAO_ST_DIEF_SEM      VARCHAR2(10),
  -- remittance for the formation of an export lot
  REMESSA_FORMACAO_LOTE     NUMBER(1) DEFAULT 0,
  -- the nature a return of goods sold under this one enters under (1202 for 5101; 1202.1 with a decimal)
  CODIGO_NATUREZA_REVERSA   NUMBER(5,1),
  -- "S" an outgoing operation (the freight bills' CFOP), "E" an incoming one
  OPERACAO VARCHAR2(1)
);

-- Outgoing invoices; ID_NOTA_FISCAL is the electronic document issued for one.
-- SITUACAO: G generated, I printed, C cancelled, R denied; ORIGEM "A" billing,
-- "M" typed by hand. The order is SQ_PEDIDO_REMESSA_CONTA_ORDEM when set.
CREATE TABLE TALVO_MAT.NOTA_SAIDA (
  SEQUENCIAL_NOTA_SAIDA        NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA               NUMBER(5) NOT NULL,
  NOTA_SAIDA                   NUMBER(10),
  SERIE                        VARCHAR2(3),
  ESPECIE                      VARCHAR2(10),
  DATA_EMISSAO                 DATE,
  DATA_SAIDA                   DATE,
  HORA_SAIDA                   DATE,
  CODIGO_CLIENTE               NUMBER(10),
  SEQUENCIAL_ROMANEIO          NUMBER(10),
  SEQUENCIAL_PEDIDO            NUMBER(10),
  SEQUENCIAL_PEDIDO_FATURADO   NUMBER(10),
  SQ_PEDIDO_REMESSA_CONTA_ORDEM NUMBER(10),
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10),
  SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10),
  SEQUENCIAL_TRANSPORTADORA    NUMBER(10),
  ID_PROPRIEDADE_RURAL         NUMBER(10),
  CODIGO_NATUREZA_OPERACAO     VARCHAR2(10),
  TIPO_FRETE                   VARCHAR2(1),
  SITUACAO                     VARCHAR2(1),
  ORIGEM                       VARCHAR2(1),
  TOTAL_PRODUTOS               NUMBER(15,2),
  VALOR_FRETE                  NUMBER(15,2),
  VALOR_TOTAL                  NUMBER(15,2),
  PESO_LIQUIDO                 NUMBER(15,3),
  PESO_BRUTO                   NUMBER(15,3),
  QUANTIDADE_VOLUMES           NUMBER(10),
  ESPECIE_VOLUMES              VARCHAR2(30),
  MARCA                        VARCHAR2(60),
  SELO_FISCAL_SERIE            VARCHAR2(10),
  SELO_FISCAL_NUMERO           VARCHAR2(20),
  SELO_FISCAL_DIGITO           VARCHAR2(2),
  OBSERVACAO                   VARCHAR2(4000),
  ID_MONITORAMENTO             NUMBER(15),
  ID_NOTA_FISCAL               NUMBER(10),
  USUARIO_CRIACAO              VARCHAR2(30),
  DATA_CRIACAO                 DATE,
  DATA_IMPRESSAO_NOTA          DATE,
  -- ICMS totals of the items
  BASE_CALCULO_ICMS            NUMBER(15,2),
  VALOR_ICMS                   NUMBER(15,2),
  -- the observations printed in the document's body
  OBSERVACOES_CORPO            VARCHAR2(4000),
  -- issued-invoice form and its print layouts
  SELO_FISCAL VARCHAR2(20),
  ALIQUOTA_FRETE NUMBER(15,4),
  -- the cancellation reason, for the fiscal books
  OBSERVACOES_LIVROS_FISCAIS VARCHAR2(400),
  -- a service invoice's municipal activity code (NFS-e)
  CODIGO_ATIVIDADE_SERVICO VARCHAR2(20),
  -- what an invoice typed by hand (ORIGEM "M") carries for its printed form
  DESPESAS_ACESSORIAS      NUMBER(15,2),
  VALOR_IPI                NUMBER(15,2),
  PLACA_VEICULO            VARCHAR2(10),
  OBSERVACOES_ADICIONAIS   VARCHAR2(4000),
  -- the client's state the invoice was printed for (stored by the forms that number it)
  UF                       VARCHAR2(2),
  -- the further invoice columns the stand-alone print layouts read by name
  CODIGO_FORNECEDOR        NUMBER(10),
  DESCONTO                 NUMBER(15,2),
  DESCONTO_VALOR           NUMBER(15,2),
  PRORROGACAO_VENCIMENTO   NUMBER(5),
  SEQUENCIAL_LANCAMENTO    NUMBER(10)
);
-- An invoice number once per company, species and series. An invoice still "G" (generated)
-- carries the provisional number billing gave it, which its print replaces: it holds none.
CREATE UNIQUE INDEX TALVO_MAT.UK_NOTA_SAIDA_NUMERO ON TALVO_MAT.NOTA_SAIDA
  (CODIGO_EMPRESA, COALESCE(ESPECIE, '-'), COALESCE(SERIE, '-'),
   (CASE WHEN COALESCE(SITUACAO, '-') <> 'G' THEN NOTA_SAIDA END));
CREATE SEQUENCE TALVO_MAT.SQ_NOTA_SAIDA START WITH 1;
CREATE SEQUENCE TALVO_MAT.SQ_NOTA_SAIDA_DESCONTO START WITH 1;
CREATE INDEX TALVO_MAT.IX_NOTA_SAIDA_PEDIDO ON TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_PEDIDO);
-- An order's invoices as billing counts them: a third-party remittance's under the order it is for.
CREATE INDEX TALVO_MAT.IX_NOTA_SAIDA_PEDIDO_REMESSA ON TALVO_MAT.NOTA_SAIDA
  (NVL(SQ_PEDIDO_REMESSA_CONTA_ORDEM, SEQUENCIAL_PEDIDO));
-- The signed stubs of outgoing invoices received back.
CREATE TABLE TALVO_MAT.NOTA_SAIDA_CANHOTO (
  ID_NOTA_SAIDA_CANHOTO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_SAIDA  NUMBER(10) NOT NULL,
  DATA_RECEBIMENTO       DATE
);

-- Returns of outgoing invoices.
CREATE TABLE TALVO_MAT.NOTA_DEVOLUCAO (
  ID_NOTA_DEVOLUCAO      NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_SAIDA  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA         NUMBER(5),
  NOTA_DEVOLUCAO         NUMBER(10),
  SERIE                  VARCHAR2(3),
  DATA_EMISSAO           DATE,
  VALOR_TOTAL            NUMBER(15,2),
  ID_NOTA_FISCAL         NUMBER(10)
);
-- The outgoing returns a purchase invoice brought back goods of (a live one keeps the purchase
-- invoice closed).
CREATE TABLE TALVO_MAT.ENTRADA_NOTA_DEVOLUCAO (
  ID_ENTRADA_NOTA_DEVOLUCAO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA    NUMBER(10) NOT NULL,
  ID_NOTA_DEVOLUCAO          NUMBER(10) NOT NULL
);

-- What a goods return abated from titles to pay: the return and the invoice
-- settlement (TALVO_FIN.PAGAMENTO_FATURA) it became.
CREATE TABLE TALVO_MAT.NOTA_DEVOLUCAO_ABATIMENTO (
  ID_NOTA_DEVOLUCAO_ABATIMENTO  NUMBER(10) PRIMARY KEY,
  ID_NOTA_DEVOLUCAO             NUMBER(10) NOT NULL,
  ID_PAGAMENTO_FATURA           NUMBER(10),
  VALOR                         NUMBER(15,2)
);

-- The lines of an invoice typed by hand (NOTA_SAIDA.ORIGEM "M"): TIPO "P" a
-- product, "S" a service; ICMS and IPI are the line's rates, IPI_VALOR the
-- IPI amount; CODIGO_UNIDADE_MEDIDA '0' a line of value only.
CREATE TABLE TALVO_MAT.ITEM_NOTA_SERVICO (
  SEQUENCIAL_ITEM_NOTA_SERVICO NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_SAIDA        NUMBER(10) NOT NULL,
  TIPO                         VARCHAR2(1) DEFAULT 'P',
  CODIGO_PRODUTO               VARCHAR2(20),
  -- a text line typed on the invoice may run over several printed lines
  DESCRICAO                    VARCHAR2(2000),
  CODIGO_UNIDADE_MEDIDA        VARCHAR2(6),
  QUANTIDADE                   NUMBER(15,4),
  PESO                         NUMBER(15,3),
  VALOR_UNITARIO               NUMBER(15,6),
  VALOR_TOTAL                  NUMBER(15,2),
  CODIGO_NATUREZA_OPERACAO     VARCHAR2(10),
  CODIGO_SITUACAO_TRIBUTARIA   VARCHAR2(3),
  ICMS                         NUMBER(7,4),
  IPI                          NUMBER(7,4),
  IPI_VALOR                    NUMBER(15,2),
  INSS                         NUMBER(15,2),
  IRRF                         NUMBER(15,2),
  -- the line's ISS rate in percent (service lines)
  ISS                          NUMBER(7,4),
  NUMERO_DRAWNBACK             VARCHAR2(20),
  -- the ICMS base reduction of the line in percent
  REDUCAO_BASE_ICMS            NUMBER(7,4)
);
CREATE INDEX TALVO_MAT.IX_ITEM_NOTA_SERVICO_NOTA ON TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_NOTA_SAIDA);

-- Export data of a service-invoice item: the supplier's entry invoice whose goods it exports
-- (indirect export), the quantity and the export registration.
CREATE TABLE TALVO_MAT.ITEM_NOTA_EXPORTACAO (
  ID_ITEM_NOTA_EXPORTACAO       NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ITEM_NOTA_SERVICO  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA       NUMBER(10),
  -- a batch export: the outgoing (formation-lot) invoice the line exports
  SEQUENCIAL_NOTA_SAIDA         NUMBER(10),
  CODIGO_MATERIAL               NUMBER(10),
  QUANTIDADE_EXPORTADA          NUMBER(15,3),
  NUMERO_RE                     VARCHAR2(30)
);

-- Divergences found on an invoice before its document was issued.
CREATE TABLE TALVO_MAT.NOTA_SAIDA_DIVERGENCIA (
  ID_NOTA_SAIDA_DIVERGENCIA  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_SAIDA      NUMBER(10) NOT NULL,
  DESCRICAO                  VARCHAR2(400)
);

-- Discounts of an outgoing invoice.
CREATE TABLE TALVO_MAT.NOTA_SAIDA_DESCONTO (
  ID_NOTA_SAIDA_DESCONTO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_SAIDA   NUMBER(10) NOT NULL,
  DESCRICAO               VARCHAR2(100),
  VALOR                   NUMBER(15,2),
  -- issued-invoice form and its print layouts
  TIPO_DESCONTO VARCHAR2(2),
  PERCENTUAL NUMBER(7,4)
);

-- Suppliers: the supplier role row of an entity.
CREATE TABLE TALVO_MAT.FORNECEDOR (
  CODIGO_FORNECEDOR   NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE         NUMBER(10),
  TIPO_PESSOA         VARCHAR2(1),
  CGC                 VARCHAR2(20),
  INSCRICAO_ESTADUAL  VARCHAR2(20),
  RAZAO_SOCIAL        VARCHAR2(100),
  NOME_FANTASIA       VARCHAR2(100),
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
  -- A active, I inactive; how the DIFAL is worked out for it (U one base, D two); the CNPJ of its
  -- head office; a court order that keeps ICMS out of the PIS base
  SITUACAO            VARCHAR2(1) DEFAULT 'A',
  FORMA_CALCULO_DIFAL VARCHAR2(1),
  CGC_MATRIZ          VARCHAR2(20),
  NATUREZA_ESTABELECIMENTO VARCHAR2(2),
  LIMINAR_EXCLUIR_ICMS_BASE_PIS NUMBER(1) DEFAULT 0,
  -- 1: no payment may be made to it (TALVO_MAT.SITUACAO_FORNECEDOR gives "B")
  BLOQUEADO           NUMBER(1) DEFAULT 0,
  -- the bank account its titles to pay are paid into
  CODIGO_BANCO          NUMBER(5),
  CODIGO_AGENCIA        VARCHAR2(10),
  DIGITO_AGENCIA        VARCHAR2(2),
  CONTA_CORRENTE        VARCHAR2(20),
  DIGITO_CONTA_CORRENTE VARCHAR2(10),
  -- the supplier role screen: its own deposit account (1 current, 2 savings), the payment form
  -- of its payables (D deposit, B bank slip, P PIX) with the PIX key kind (01 phone, 02 e-mail,
  -- 03 CPF/CNPJ, 04 random) and key, how quotations go to it (F printed, M e-mail, W web)
  CONTA_CORRENTE_FORNECEDOR VARCHAR2(20),
  TIPO_CONTA            NUMBER(1),
  FORMA_LANCAMENTO      VARCHAR2(1),
  TIPO_CHAVE            VARCHAR2(2),
  CHAVE_PIX             VARCHAR2(77),
  FORMA_ENVIO_COTACAO   VARCHAR2(1),
  NOME_VENDEDOR         VARCHAR2(60),
  ID_TIPO_FORNECEDOR    NUMBER(10),
  ID_LAYOUT_ORDEM_COMPRA NUMBER(10),
  CBO                   VARCHAR2(10),
  ORGAO_EMISSOR_RG      VARCHAR2(20),
  NUMERO_INSCRICAO_INSS VARCHAR2(20),
  -- M material, P raw material (with its sanitary inspection number and body)
  TIPO_FORNECEDOR       VARCHAR2(1),
  SIF                   VARCHAR2(6),
  ORGAO_SANITARIO       VARCHAR2(10),
  SUJEITO_PRAZO_FIXO_VECTO NUMBER(1) DEFAULT 0,
  SUJEITO_RETENCAO_IVA  NUMBER(1) DEFAULT 0,
  PREVIDENCIA_SOBRE_RECEITA_BRU NUMBER(1) DEFAULT 0,
  -- how its goods are received (empty: no rule; 0 to 4) and the file and label models used
  FORMA_RECEPCAO_PROD_MAT VARCHAR2(1),
  ID_LAYOUT_ARQUIVO_EXP_REC NUMBER(10),
  ID_LAYOUT_ETIQUETA_TERCEIROS NUMBER(10),
  -- performance marks and their total, credit flags, balance-sheet grades (B good, R bad, O great)
  PRECO_JUSTO           NUMBER(5,2),
  QUALIDADE             NUMBER(5,2),
  PONTUALIDADE          NUMBER(5,2),
  ATENDIMENTO           NUMBER(5,2),
  INDICE_DESEMPENHO     NUMBER(6,2),
  CHEQUE_DEVOLVIDO      NUMBER(1) DEFAULT 0,
  CHEQUE_ROUBADO        NUMBER(1) DEFAULT 0,
  PROTESTO              NUMBER(1) DEFAULT 0,
  ACAO_JUDICIAL         NUMBER(1) DEFAULT 0,
  PONTUALIDADE_PAGTOS   NUMBER(1) DEFAULT 0,
  BALANCO_ATUAL         VARCHAR2(1),
  BALANCO_ULTIMO        VARCHAR2(1),
  BALANCO_PENULTIMO     VARCHAR2(1),
  -- its general accounting account and entry history
  CODIGO_CONTA_CONTABIL NUMBER(10),
  ID_HISTORICO          NUMBER(10),
  CODIGO_EMPENHO        NUMBER(10)
);

-- A supplier's own storage places (agribusiness companies): capacity in the unit UNIDADE_MEDIDA.
CREATE TABLE TALVO_MAT.ARMAZEM (
  ID_ARMAZEM                NUMBER(10) PRIMARY KEY,
  CODIGO_FORNECEDOR         NUMBER(10) NOT NULL,
  NOME                      VARCHAR2(100),
  ENDERECO                  VARCHAR2(100),
  BAIRRO                    VARCHAR2(60),
  CEP                       VARCHAR2(10),
  CIDADE                    VARCHAR2(60),
  ESTADO                    VARCHAR2(2),
  FONE                      VARCHAR2(20),
  CAPACIDADE_ARMAZENAMENTO  NUMBER(15,3),
  UNIDADE_MEDIDA            VARCHAR2(6),
  OBSERVACAO                VARCHAR2(1000)
);
CREATE SEQUENCE TALVO_MAT.SQ_ID_ARMAZEM START WITH 1;

-- Supplier types.
CREATE TABLE TALVO_MAT.TIPO_FORNECEDOR (
  ID_TIPO_FORNECEDOR      NUMBER(10) PRIMARY KEY,
  CODIGO_TIPO_FORNECEDOR  NUMBER(10),
  DESCRICAO               VARCHAR2(100)
);
-- Purchase-order layouts.
CREATE TABLE TALVO_MAT.LAYOUT_ORDEM_COMPRA (
  ID_LAYOUT_ORDEM_COMPRA  NUMBER(10) PRIMARY KEY,
  DESCRICAO               VARCHAR2(100)
);
-- The sanitary bodies a raw-material supplier's inspection number may belong to.
CREATE VIEW TALVO_MAT.V_ORGAO_SANITARIO AS
  SELECT 'SIF' CODIGO FROM DUAL
  UNION ALL SELECT 'SIE' FROM DUAL
  UNION ALL SELECT 'SIM' FROM DUAL
  UNION ALL SELECT 'SISBI' FROM DUAL;
-- Purchases blocked (TIPO B) and unblocked (D) for a supplier: the latest row decides.
CREATE TABLE TALVO_MAT.HISTORICO_BLOQUEIO_FORNECEDOR (
  SEQUENCIAL_HISTORICO_BLOQUEIO  NUMBER(10) PRIMARY KEY,
  CODIGO_FORNECEDOR              NUMBER(10) NOT NULL,
  DATA                           DATE DEFAULT SYSDATE,
  MOTIVO                         VARCHAR2(200),
  TIPO                           VARCHAR2(1),
  USUARIO                        VARCHAR2(30) DEFAULT USER
);
CREATE SEQUENCE TALVO_MAT.SQ_HISTORICO_BLOQUEIO_FORNEC START WITH 1;
-- Dated notes about a supplier; a note someone took notice of carries who and when.
CREATE TABLE TALVO_MAT.OCORRENCIA_FORNECEDOR (
  ID_OCORRENCIA_FORNECEDOR  NUMBER(10) PRIMARY KEY,
  CODIGO_FORNECEDOR         NUMBER(10) NOT NULL,
  USUARIO                   VARCHAR2(30),
  DATA_CRIACAO              DATE,
  USUARIO_LEITURA           VARCHAR2(30),
  DATA_LEITURA              DATE,
  HISTORICO                 VARCHAR2(2000)
);
CREATE SEQUENCE TALVO_MAT.SQ_OCORRENCIA_FORNECEDOR START WITH 1;

CREATE TABLE TALVO_MAT.ESTADO (
  UF         VARCHAR2(2) PRIMARY KEY,
  NOME       VARCHAR2(60),
  -- the destination region the ICMS groups are kept by
  CODIGO_REGIAO_UF  NUMBER(5),
  -- the state's offset from UTC as the CT-e texts give it ("-04:00")
  FUSO_HORARIO      VARCHAR2(6),
  -- the state's tax-office code, the first two digits of an access key (IBGE)
  CODIGO_ORGAO_SEFAZ NUMBER(2)
);

CREATE TABLE TALVO_MAT.MATERIAL (
  CODIGO_MATERIAL      NUMBER(10) PRIMARY KEY,
  DESCRICAO            VARCHAR2(120),
  TIPO_MATERIAL        VARCHAR2(1),
  CODIGO_BARRA         VARCHAR2(60),
  PADRAO_CODIGO_BARRA  VARCHAR2(10),
  CODIGO_TIPO_ITEM_EFD VARCHAR2(2),
  -- "S": stocked by lot and validity (agricultural inputs with a packaging return)
  UTILIZA_LOTE_VALIDADE VARCHAR2(1) DEFAULT 'N',
  -- the purchasing classification: family, group of the family, the name buyers know and the stock unit
  CODIGO_FAMILIA        NUMBER(5),
  CODIGO_GRUPO          NUMBER(5),
  NOME                  VARCHAR2(120),
  CODIGO_UNIDADE_MEDIDA VARCHAR2(6),
  -- the warehouse the material is received in by default; 1: bought for direct application (no stock)
  CODIGO_ALMOXARIFADO   NUMBER(10),
  APLICACAO_DIRETA      NUMBER(1) DEFAULT 0,
  -- "B": blocked (a purchase item may still take it, with a warning), "D": free
  SITUACAO              VARCHAR2(1) DEFAULT 'D',
  ID_CLASSIFICACAO_FISCAL NUMBER(10),
  DESTACA_IPI_BASE_CALCULO_ICMS NUMBER(1) DEFAULT 0,
  -- the unit it is bought in when no purchase order delivered on the invoice says otherwise
  CODIGO_UNIDADE_COMPRA VARCHAR2(6),
  -- a company abroad: the CFOP, item (rubro), clause, box and rate of its IVA
  IVA_CODIGO_CFOP       VARCHAR2(10),
  IVA_RUBRO             VARCHAR2(10),
  IVA_INCISO            VARCHAR2(10),
  IVA_CAIXA             NUMBER(15,2),
  IVA_ALIQUOTA          NUMBER(7,4),
  -- XML import: the code the lookups of the import screens show beside the material's own
  CODIGO_PRODUTO_IMPORTACAO VARCHAR2(60)
);
-- UNIDADE_MEDIDA_PRINCIPAL: the stock unit under the name the XML import reads.
CREATE VIEW TALVO_MAT.V_MATERIAL AS
  SELECT M.*, M.CODIGO_UNIDADE_MEDIDA UNIDADE_MEDIDA_PRINCIPAL FROM TALVO_MAT.MATERIAL M;
CREATE INDEX TALVO_MAT.IX_MATERIAL_FAMILIA_GRUPO ON TALVO_MAT.MATERIAL (CODIGO_FAMILIA, CODIGO_GRUPO);

-- Material families and their groups (a group is known by its family and its code).
CREATE TABLE TALVO_MAT.FAMILIA (
  CODIGO_FAMILIA  NUMBER(5) PRIMARY KEY,
  NOME            VARCHAR2(60)
);
CREATE TABLE TALVO_MAT.GRUPO (
  CODIGO_FAMILIA  NUMBER(5) NOT NULL,
  CODIGO_GRUPO    NUMBER(5) NOT NULL,
  NOME            VARCHAR2(60),
  ATIVO           NUMBER(1) DEFAULT 1,
  -- the consumption account of a direct application of the group's materials, or any account
  CODIGO_EMPENHO                NUMBER(10),
  PERMITE_TODAS_CONTAS_CONSUMO  NUMBER(1) DEFAULT 0,
  PRIMARY KEY (CODIGO_FAMILIA, CODIGO_GRUPO)
);
-- The consumption accounts of a group without its own account.
CREATE TABLE TALVO_MAT.GRUPO_OBJETO_EMPENHO (
  CODIGO_FAMILIA  NUMBER(5) NOT NULL,
  CODIGO_GRUPO    NUMBER(5) NOT NULL,
  CODIGO_EMPENHO  NUMBER(10) NOT NULL
);
-- A group's stock-expense ledger account per company.
CREATE TABLE TALVO_MAT.GRUPO_CONTA_CONTABIL (
  CODIGO_FAMILIA         NUMBER(5) NOT NULL,
  CODIGO_GRUPO           NUMBER(5) NOT NULL,
  CODIGO_EMPRESA         NUMBER(5) NOT NULL,
  CONTA_DESPESA_ESTOQUE  NUMBER(10)
);
-- The group's stock account (TALVO_FIS.CONTA_CONTABIL): a freight CT-e's cost follows the goods it carried.
ALTER TABLE TALVO_MAT.GRUPO_CONTA_CONTABIL ADD COLUMN CONTA_ESTOQUE NUMBER(10);

-- The families and groups a supplier serves, one line each.
CREATE TABLE TALVO_MAT.GRUPO_FORNECEDOR (
  CODIGO_FORNECEDOR  NUMBER(10) NOT NULL,
  CODIGO_FAMILIA     NUMBER(5) NOT NULL,
  CODIGO_GRUPO       NUMBER(5) NOT NULL
);
CREATE UNIQUE INDEX TALVO_MAT.MAT0148_0005 ON TALVO_MAT.GRUPO_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_FAMILIA, CODIGO_GRUPO);

-- The own materials a supplier supplies, under the supplier's code, description, unit and
-- classification (the purchase-invoice import maps the supplier's items through them).
CREATE TABLE TALVO_MAT.MATERIAL_FORNECEDOR (
  SEQUENCIAL_MATERIAL_FORNECEDOR  NUMBER(10) PRIMARY KEY,
  CODIGO_FORNECEDOR               NUMBER(10) NOT NULL,
  CODIGO_MATERIAL                 NUMBER(10) NOT NULL,
  CODIGO_UNIDADE_MEDIDA           VARCHAR2(6),
  CODIGO_MATERIAL_FORNECEDOR      VARCHAR2(60),
  DESCRICAO                       VARCHAR2(40),
  CATEGORIA                       VARCHAR2(60),
  SUBCATEGORIA                    VARCHAR2(60),
  GRUPO                           VARCHAR2(60),
  SUBGRUPO                        VARCHAR2(60)
);
CREATE SEQUENCE TALVO_MAT.SQ_MATERIAL_FORNECEDOR START WITH 1;
CREATE UNIQUE INDEX TALVO_MAT.MAT0166_0001 ON TALVO_MAT.MATERIAL_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_MATERIAL);
-- The pairs the XML import learns per entry category: the supplier's CFOP and ICMS, IPI and
-- PIS/COFINS situation codes (DE) beside the firm's (PARA), one PARA per category and DE. The IPI
-- DE is kept in three digits ("049" for a document without an IPI code), the PIS/COFINS DE is the
-- COFINS code.
CREATE TABLE TALVO_MAT.DEPARA_NATUREZA_OPERACAO (
  ID_DEPARA_NATUREZA_OPERACAO    NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_CATEGORIA_ENTRADA   NUMBER(10) NOT NULL,
  CODIGO_NATUREZA_OPERACAO_DE    VARCHAR2(10) NOT NULL,
  CODIGO_NATUREZA_OPERACAO_PARA  VARCHAR2(10)
);
CREATE SEQUENCE TALVO_MAT.SQ_DEPARA_NATUREZA_OPERACAO START WITH 1;
CREATE UNIQUE INDEX TALVO_MAT.UK_DEPARA_NATUREZA_OPERACAO ON TALVO_MAT.DEPARA_NATUREZA_OPERACAO (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_NATUREZA_OPERACAO_DE);
CREATE TABLE TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA (
  ID_DEPARA_ST                   NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_CATEGORIA_ENTRADA   NUMBER(10) NOT NULL,
  CODIGO_ST_DE                   VARCHAR2(4) NOT NULL,
  CODIGO_ST_PARA                 VARCHAR2(4)
);
CREATE SEQUENCE TALVO_MAT.SQ_DEPARA_SITUACAO_TRIBUTARIA START WITH 1;
CREATE UNIQUE INDEX TALVO_MAT.UK_DEPARA_SITUACAO_TRIBUTARIA ON TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE);
CREATE TABLE TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (
  ID_DEPARA_ST_IPI               NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_CATEGORIA_ENTRADA   NUMBER(10) NOT NULL,
  CODIGO_SITUACAO_IPI_DE         VARCHAR2(3) NOT NULL,
  CODIGO_SITUACAO_IPI_PARA       VARCHAR2(3)
);
CREATE SEQUENCE TALVO_MAT.SQ_DEPARA_ST_IPI START WITH 1;
CREATE UNIQUE INDEX TALVO_MAT.UK_DEPARA_ST_IPI ON TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_IPI_DE);
CREATE TABLE TALVO_MAT.DEPARA_ST_PIS_COFINS (
  ID_DEPARA_ST_PIS_COFINS        NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_CATEGORIA_ENTRADA   NUMBER(10) NOT NULL,
  CODIGO_ST_PIS_COFINS_DE        VARCHAR2(3) NOT NULL,
  CODIGO_ST_PIS_COFINS_PARA      VARCHAR2(3)
);
CREATE SEQUENCE TALVO_MAT.SQ_DEPARA_ST_PIS_COFINS START WITH 1;
CREATE UNIQUE INDEX TALVO_MAT.UK_DEPARA_ST_PIS_COFINS ON TALVO_MAT.DEPARA_ST_PIS_COFINS (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_PIS_COFINS_DE);
-- A CT-e's service mapped per entry category by the item's name (MATERIAL_DESCRICAO_DE, upper
-- case, "FRETE" for the whole service): the material, its unit and the situations and rates to
-- use with learned pairs (CST_PIS_COFINS for both PIS and COFINS).
CREATE TABLE TALVO_MAT.PARAMETRO_IMPORT_XML_CTE (
  ID_PARAMETRO_IMPORT_XML_CTE    NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_CATEGORIA_ENTRADA   NUMBER(10) NOT NULL,
  MATERIAL_DESCRICAO_DE          VARCHAR2(60) NOT NULL,
  CODIGO_MATERIAL                NUMBER(10) NOT NULL,
  UNIDADE_MEDIDA                 VARCHAR2(6),
  CST_ICMS                       VARCHAR2(4),
  ALIQUOTA_ICMS                  NUMBER(7,4),
  CST_IPI                        VARCHAR2(3),
  ALIQUOTA_IPI                   NUMBER(7,4),
  CST_PIS_COFINS                 VARCHAR2(3),
  ALIQUOTA_PIS                   NUMBER(7,4),
  ALIQUOTA_COFINS                NUMBER(7,4)
);
CREATE SEQUENCE TALVO_MAT.SQ_PARAMETRO_IMPORT_XML_CTE START WITH 1;
CREATE INDEX TALVO_MAT.IX_PARAMETRO_IMPORT_XML_CTE ON TALVO_MAT.PARAMETRO_IMPORT_XML_CTE (SEQUENCIAL_CATEGORIA_ENTRADA);

CREATE VIEW TALVO_MAT.V_MATERIAL_FORNECEDOR AS
  SELECT MF.SEQUENCIAL_MATERIAL_FORNECEDOR, MF.CODIGO_FORNECEDOR, MF.CODIGO_MATERIAL, MF.CODIGO_UNIDADE_MEDIDA,
         MF.CODIGO_MATERIAL_FORNECEDOR, MF.DESCRICAO, MF.CATEGORIA, MF.SUBCATEGORIA, MF.GRUPO, MF.SUBGRUPO,
         M.NOME NOME_MATERIAL, M.CODIGO_FAMILIA CODIGO_FAMILIA_MATERIAL, M.CODIGO_GRUPO CODIGO_GRUPO_MATERIAL
    FROM TALVO_MAT.MATERIAL_FORNECEDOR MF JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL;

-- The account and accounting history a supplier's purchase invoices of one
-- entry category post to, for a company or (no company) for any.
CREATE TABLE TALVO_MAT.CONTA_CATEGORIA (
  SEQUENCIAL_CONTA_CATEGORIA    NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_CATEGORIA_ENTRADA  NUMBER(10) NOT NULL,
  CODIGO_FORNECEDOR             NUMBER(10) NOT NULL,
  CODIGO_CONTA_CONTABIL         NUMBER(10),
  ID_HISTORICO                  NUMBER(10),
  CODIGO_EMPRESA                NUMBER(5)
);
CREATE SEQUENCE TALVO_MAT.SQ_CONTA_CATEGORIA START WITH 1;
-- A supplier has a category and an account once.
CREATE UNIQUE INDEX TALVO_MAT.MAT0135_0001 ON TALVO_MAT.CONTA_CATEGORIA
  (CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_CONTA_CONTABIL);

-- EAN ranges a company has registered: CONTRATO is the prefix, the product
-- codes FAIXA_PRODUTO_INICIAL..FINAL follow it; PADRAO is the EAN length.
CREATE TABLE TALVO_MAT.EAN_HOMOLOGADO (
  ID_EAN_HOMOLOGADO      NUMBER(10) PRIMARY KEY,
  CONTRATO               VARCHAR2(14),
  FAIXA_PRODUTO_INICIAL  NUMBER(10),
  FAIXA_PRODUTO_FINAL    NUMBER(10),
  PADRAO                 NUMBER(2),
  PADRAO_CODIGO_BARRA    VARCHAR2(10)
);

-- Amounts of purchase-invoice instalments paid against a payable title
-- (offsets of a supplier advance).
CREATE TABLE TALVO_MAT.VENCIMENTOS_NOTA (
  SEQUENCIAL_TITULO_PAGAR  NUMBER(10),
  VALOR_PAGO               NUMBER(15,2),
  -- the purchase invoice the title covers and its supplier
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10),
  CODIGO_FORNECEDOR        NUMBER(10)
);
CREATE INDEX TALVO_MAT.IX_VENCIMENTOS_NOTA_NOTA ON TALVO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA);
CREATE INDEX TALVO_MAT.IX_VENCIMENTOS_NOTA_TITULO ON TALVO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_TITULO_PAGAR);

-- The titles that cover a purchase invoice are written here, for every screen and routine alike: a
-- title gets its row when it is stored with the invoice or attached to it later, and loses it when
-- it is detached or deleted. An invoice's own title (its withheld-tax titles too) counts its value and
-- follows it; an attached advance or contract title ('A', 'T') counts what is still open of it, at
-- most what the invoice still lacks.
CREATE TRIGGER TALVO_MAT.TG_VENCIMENTOS_NOTA_INS
  AFTER INSERT ON TALVO_FIN.TITULO_PAGAR
  FOR EACH ROW
BEGIN
  INSERT INTO TALVO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR)
  SELECT :NEW.SEQUENCIAL_TITULO_PAGAR,
         CASE WHEN NVL(:NEW.ORIGEM, 'M') IN ('A', 'T')
              THEN GREATEST(0, LEAST(NVL(:NEW.VALOR, 0) - (SELECT NVL(SUM(V.VALOR_PAGO), 0) FROM TALVO_MAT.VENCIMENTOS_NOTA V
                                                             WHERE V.SEQUENCIAL_TITULO_PAGAR = :NEW.SEQUENCIAL_TITULO_PAGAR),
                                     (SELECT NVL(MAX(N.VALOR_TOTAL), 0) FROM TALVO_MAT.NOTA_ENTRADA N
                                       WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NEW.SEQUENCIAL_NOTA_ENTRADA)
                                     - (SELECT NVL(SUM(V.VALOR_PAGO), 0) FROM TALVO_MAT.VENCIMENTOS_NOTA V
                                         WHERE V.SEQUENCIAL_NOTA_ENTRADA = :NEW.SEQUENCIAL_NOTA_ENTRADA)))
              ELSE NVL(:NEW.VALOR, 0) END,
         :NEW.SEQUENCIAL_NOTA_ENTRADA, :NEW.CODIGO_FORNECEDOR
    FROM DUAL
   WHERE :NEW.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL;
END;
CREATE TRIGGER TALVO_MAT.TG_VENCIMENTOS_NOTA_VINCULO
  AFTER UPDATE OF SEQUENCIAL_NOTA_ENTRADA ON TALVO_FIN.TITULO_PAGAR
  FOR EACH ROW
BEGIN
  DELETE FROM TALVO_MAT.VENCIMENTOS_NOTA
   WHERE SEQUENCIAL_TITULO_PAGAR = :OLD.SEQUENCIAL_TITULO_PAGAR AND SEQUENCIAL_NOTA_ENTRADA = :OLD.SEQUENCIAL_NOTA_ENTRADA
     AND NVL(:NEW.SEQUENCIAL_NOTA_ENTRADA, -1) <> :OLD.SEQUENCIAL_NOTA_ENTRADA;
  INSERT INTO TALVO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR)
  SELECT :NEW.SEQUENCIAL_TITULO_PAGAR,
         CASE WHEN NVL(:NEW.ORIGEM, 'M') IN ('A', 'T')
              THEN GREATEST(0, LEAST(NVL(:NEW.VALOR, 0) - (SELECT NVL(SUM(V.VALOR_PAGO), 0) FROM TALVO_MAT.VENCIMENTOS_NOTA V
                                                             WHERE V.SEQUENCIAL_TITULO_PAGAR = :NEW.SEQUENCIAL_TITULO_PAGAR),
                                     (SELECT NVL(MAX(N.VALOR_TOTAL), 0) FROM TALVO_MAT.NOTA_ENTRADA N
                                       WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NEW.SEQUENCIAL_NOTA_ENTRADA)
                                     - (SELECT NVL(SUM(V.VALOR_PAGO), 0) FROM TALVO_MAT.VENCIMENTOS_NOTA V
                                         WHERE V.SEQUENCIAL_NOTA_ENTRADA = :NEW.SEQUENCIAL_NOTA_ENTRADA)))
              ELSE NVL(:NEW.VALOR, 0) END,
         :NEW.SEQUENCIAL_NOTA_ENTRADA, :NEW.CODIGO_FORNECEDOR
    FROM DUAL
   WHERE :NEW.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL AND NVL(:OLD.SEQUENCIAL_NOTA_ENTRADA, -1) <> :NEW.SEQUENCIAL_NOTA_ENTRADA
     AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = :NEW.SEQUENCIAL_TITULO_PAGAR
                        AND V.SEQUENCIAL_NOTA_ENTRADA = :NEW.SEQUENCIAL_NOTA_ENTRADA);
END;
CREATE TRIGGER TALVO_MAT.TG_VENCIMENTOS_NOTA_VALOR
  AFTER UPDATE OF VALOR ON TALVO_FIN.TITULO_PAGAR
  FOR EACH ROW
BEGIN
  UPDATE TALVO_MAT.VENCIMENTOS_NOTA SET VALOR_PAGO = NVL(:NEW.VALOR, 0)
   WHERE SEQUENCIAL_TITULO_PAGAR = :NEW.SEQUENCIAL_TITULO_PAGAR AND SEQUENCIAL_NOTA_ENTRADA = :NEW.SEQUENCIAL_NOTA_ENTRADA
     AND NVL(:NEW.ORIGEM, 'M') NOT IN ('A', 'T');
END;
CREATE TRIGGER TALVO_MAT.TG_VENCIMENTOS_NOTA_DEL
  AFTER DELETE ON TALVO_FIN.TITULO_PAGAR
  FOR EACH ROW
BEGIN
  DELETE FROM TALVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :OLD.SEQUENCIAL_TITULO_PAGAR;
END;

-- The export invoices (TALVO_VEN.INVOICE) a purchase invoice is bound to, each link with its key
-- and the share of the invoice's expenses apportioned to that export invoice.
CREATE TABLE TALVO_MAT.NOTA_ENTRADA_INVOICE (
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10) NOT NULL,
  ID_INVOICE               NUMBER(10) NOT NULL,
  ID_NOTA_ENTRADA_INVOICE  NUMBER(10),
  VALOR                    NUMBER(15,2),
  PRIMARY KEY (SEQUENCIAL_NOTA_ENTRADA, ID_INVOICE)
);
CREATE SEQUENCE TALVO_MAT.SQ_NOTA_ENTRADA_INVOICE START WITH 1;

-- Voided invoice numbers, and numbers reserved for an order (SEQUENCIAL_PEDIDO set).
CREATE TABLE TALVO_MAT.INUTILIZACAO_NFE (
  ID_INUTILIZACAO_NFE NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA      NUMBER(5),
  SERIE               VARCHAR2(3),
  NUMERO_INICIAL      NUMBER(10),
  NUMERO_FINAL        NUMBER(10),
  MOTIVO              VARCHAR2(255),
  USUARIO_CRIACAO     VARCHAR2(30),
  DATA_CRIACAO        DATE,
  SEQUENCIAL_PEDIDO   NUMBER(10),
  -- a range voided at the tax authority: its protocol, 0 inbound / 1 outbound
  -- numbering, and the authority's reply document (native route)
  NUMERO_PROTOCOLO    VARCHAR2(20),
  INDICADOR_OPERACAO  NUMBER(1),
  XML                 CLOB
);
CREATE SEQUENCE TALVO_MAT.SQ_INUTILIZACAO_NFE START WITH 1;

-- The document text (TX2) of an invoice once its NF-e was generated; an
-- invoice with one keeps its title numbers.
CREATE TABLE TALVO_MAT.ARQUIVO_TEXTO_NFE (
  ID_ARQUIVO_TEXTO_NFE   NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_SAIDA  NUMBER(10) NOT NULL,
  ARQUIVO                CLOB,
  -- the pipe-delimited text of the hand-over to an outside emitter
  NFE                    CLOB,
  DATA_CRIACAO           DATE,
  USUARIO_CRIACAO        VARCHAR2(30)
);
CREATE SEQUENCE TALVO_MAT.SQ_ARQUIVO_TEXTO_NFE START WITH 1;
-- The same text of an incoming invoice the company writes itself (one row per invoice).
CREATE TABLE TALVO_MAT.ARQUIVO_TEXTO_NFE_ENTRADA (
  ID_ARQUIVO_TEXTO_NFE_ENTRADA  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA       NUMBER(10) NOT NULL,
  NFE                           CLOB,
  DATA_CRIACAO                  DATE,
  USUARIO_CRIACAO               VARCHAR2(30)
);
CREATE SEQUENCE TALVO_MAT.SQ_ARQUIVO_TEXTO_NFE_ENTRADA START WITH 1;

-- The last invoice number given per company and series (GERAR_NUMERO_NFE).
CREATE TABLE TALVO_MAT.NUMERACAO_NFE (
  CODIGO_EMPRESA  NUMBER(5) NOT NULL,
  SERIE           VARCHAR2(3) NOT NULL,
  ULTIMO_NUMERO   NUMBER(10) DEFAULT 0,
  PRIMARY KEY (CODIGO_EMPRESA, SERIE)
);

-- Units of measure (areas, yields): FATOR I whole quantities, D decimal; the CT-e unit
-- (TALVO_FIS.V_CTE_UNIDADE_MEDIDA) it stands for, at most one unit per CT-e unit.
CREATE TABLE TALVO_MAT.UNIDADE_MEDIDA (
  CODIGO_UNIDADE_MEDIDA  VARCHAR2(6) PRIMARY KEY,
  DESCRICAO              VARCHAR2(60),
  FATOR                  VARCHAR2(1) DEFAULT 'D',
  UNIDADE_MEDIDA_CTE     VARCHAR2(2)
);

-- Stock rooms; TIPO T holds a third party's goods, the entity named in
-- ID_ENTIDADE_RELACIONADA (its entity code).
CREATE TABLE TALVO_MAT.ALMOXARIFADO (
  CODIGO_ALMOXARIFADO      NUMBER(10) PRIMARY KEY,
  NOME                     VARCHAR2(100),
  TIPO                     VARCHAR2(1),
  ID_ENTIDADE_RELACIONADA  NUMBER(10),
  ATIVO                    NUMBER(1) DEFAULT 1,
  -- the company the warehouse belongs to
  CODIGO_EMPRESA NUMBER(5)
);
-- The warehouses a material is stocked in; ATIVO 0: the material may no longer enter that warehouse.
CREATE TABLE TALVO_MAT.ESTOQUE (
  CODIGO_ALMOXARIFADO  NUMBER(10) NOT NULL,
  CODIGO_MATERIAL      NUMBER(10) NOT NULL,
  ATIVO                NUMBER(1) DEFAULT 1,
  PRIMARY KEY (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL)
);
CREATE VIEW TALVO_MAT.V_ALMOXARIFADO AS
  SELECT CODIGO_ALMOXARIFADO, NOME, TIPO, ID_ENTIDADE_RELACIONADA, CODIGO_EMPRESA FROM TALVO_MAT.ALMOXARIFADO WHERE NVL(ATIVO, 1) = 1;

-- The last number printed on a pre-printed invoice form, per company.
CREATE TABLE TALVO_MAT.NOTA_SAIDA_SEQUENCIA (
  CODIGO_EMPRESA  NUMBER(10) PRIMARY KEY,
  SEQUENCIA_NOTA  NUMBER(10)
);

-- Materials whose product is put together on the load list from its parts.
CREATE TABLE TALVO_MAT.COMPOSICAO_VIRTUAL (
  CODIGO_MATERIAL      NUMBER(10) PRIMARY KEY,
  COMPOSICAO_VIRTUAL   NUMBER(1) DEFAULT 0
);

-- Item detail: blocks and releases of a material (TIPO "B" blocked; the latest entry counts),
-- unit conversions of a material, cold chambers and their addresses.
CREATE TABLE TALVO_MAT.HISTORICO_BLOQUEIO_MATERIAL (
  ID_HISTORICO_BLOQUEIO_MATERIAL  NUMBER(10) PRIMARY KEY,
  CODIGO_MATERIAL                 NUMBER(10) NOT NULL,
  DATA                            DATE,
  TIPO                            VARCHAR2(1)
);
CREATE TABLE TALVO_MAT.CONVERSAO_UNIDADE (
  ID_CONVERSAO_UNIDADE      NUMBER(10) PRIMARY KEY,
  CODIGO_MATERIAL           NUMBER(10) NOT NULL,
  UNIDADE_MEDIDA_CONVERSAO  VARCHAR2(6) NOT NULL,
  -- how many stock units one unit of this kind holds (a purchase in it enters stock multiplied)
  FATOR_CONVERSAO           NUMBER(15,6)
);
-- A material's conversion units with their names (the XML import reads the factor here).
CREATE VIEW TALVO_MAT.V_CONVERSAO_UNIDADE AS
  SELECT C.ID_CONVERSAO_UNIDADE, C.CODIGO_MATERIAL, C.UNIDADE_MEDIDA_CONVERSAO, C.FATOR_CONVERSAO,
         U.DESCRICAO DESCRICAO_UNIDADE
    FROM TALVO_MAT.CONVERSAO_UNIDADE C
    LEFT JOIN TALVO_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO;
-- 1: the material's default unit, whose factor the XML import never rewrites.
ALTER TABLE TALVO_MAT.CONVERSAO_UNIDADE ADD COLUMN UNIDADE_DEFAULT NUMBER(1) DEFAULT 0;
-- Conversions the NF-e 3.10 import adds for a unit the material lacks.
CREATE SEQUENCE TALVO_MAT.SQ_CONVERSAO_UNIDADE START WITH 1000000;
CREATE TABLE TALVO_MAT.CAMARA (
  ID_CAMARA             NUMBER(10) PRIMARY KEY,
  DESCRICAO             VARCHAR2(60),
  ID_ALMOXARIFADO       NUMBER(10),
  NAO_DISPONIVEL_VENDA  NUMBER(1) DEFAULT 0
);
CREATE TABLE TALVO_MAT.ENDERECO_CAMARA (
  ID_ENDERECO  NUMBER(10) PRIMARY KEY,
  ID_CAMARA    NUMBER(10) NOT NULL,
  DESCRICAO    VARCHAR2(60)
);
-- Tax observations printed for a nature of operation (its code) and tax kind.
CREATE TABLE TALVO_MAT.OBSERVACAO_IMPOSTO (
  ID_OBSERVACAO_IMPOSTO         NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NATUREZA_OPERACAO  VARCHAR2(10) NOT NULL,
  CODIGO_TIPO_IMPOSTO           NUMBER(5) NOT NULL,
  OBSERVACAO                    VARCHAR2(4000),
  -- the credit rate of the tax for the CFOP (3 PIS, 4 COFINS); a row without company serves all
  ALIQUOTA                      NUMBER(7,4),
  CODIGO_EMPRESA                NUMBER(5),
  -- the kind of taxation the text is for (1 taxed, 2 exempt, 3 others, 4 difference, 5 ST)
  CODIGO_TIPO_TRIBUTACAO        NUMBER(1)
);

-- Purchase invoices' payable titles: 1 numbers an invoice's titles "number/1", "number/2" … (TALVO_FIN.COMPLEMENTO_TITULO).
ALTER TABLE TALVO_MAT.PARAMETRO_MATERIAIS ADD COLUMN COMPLEMENTO_TITULO NUMBER(1) DEFAULT 0;

-- XML import: the states a category admits a carrier of another state for (every entry CFOP is
-- then allowed).
CREATE TABLE TALVO_MAT.CATEGORIA_EXCECAO_UF_CFOP (
  SEQUENCIAL_CATEGORIA_ENTRADA  NUMBER(10) NOT NULL,
  UF                            VARCHAR2(2) NOT NULL,
  PRIMARY KEY (SEQUENCIAL_CATEGORIA_ENTRADA, UF)
);

-- An invoice taken from a supplier's XML keeps the document exactly as it was received.
ALTER TABLE TALVO_MAT.NOTA_ENTRADA ADD COLUMN ARQUIVO_XML CLOB;
-- what an imported invoice's header row carries besides: the book date, the header's own tax
-- totals (0 on import: the items carry them), the issuer's state and the import's fixed flags
ALTER TABLE TALVO_MAT.NOTA_ENTRADA ADD COLUMN DATA_LIVRO DATE;
ALTER TABLE TALVO_MAT.NOTA_ENTRADA ADD COLUMN BASE_ICMS NUMBER(15,2);
ALTER TABLE TALVO_MAT.NOTA_ENTRADA ADD COLUMN ALIQUOTA_ICMS NUMBER(7,4);
ALTER TABLE TALVO_MAT.NOTA_ENTRADA ADD COLUMN VALOR_ICMS NUMBER(15,2);
ALTER TABLE TALVO_MAT.NOTA_ENTRADA ADD COLUMN ISENTOS_ICMS NUMBER(15,2);
ALTER TABLE TALVO_MAT.NOTA_ENTRADA ADD COLUMN OUTRAS_ICMS NUMBER(15,2);
ALTER TABLE TALVO_MAT.NOTA_ENTRADA ADD COLUMN BASE_IPI NUMBER(15,2);
ALTER TABLE TALVO_MAT.NOTA_ENTRADA ADD COLUMN ALIQUOTA_IPI NUMBER(7,4);
ALTER TABLE TALVO_MAT.NOTA_ENTRADA ADD COLUMN ISENTOS_IPI NUMBER(15,2);
ALTER TABLE TALVO_MAT.NOTA_ENTRADA ADD COLUMN OUTRAS_IPI NUMBER(15,2);
ALTER TABLE TALVO_MAT.NOTA_ENTRADA ADD COLUMN VALOR_TRANSFERIDO NUMBER(15,2);
ALTER TABLE TALVO_MAT.NOTA_ENTRADA ADD COLUMN UF VARCHAR2(2);
ALTER TABLE TALVO_MAT.NOTA_ENTRADA ADD COLUMN COMPLEMENTO NUMBER(1) DEFAULT 0;
ALTER TABLE TALVO_MAT.NOTA_ENTRADA ADD COLUMN IMPRESSAO_BASE_ICMS NUMBER(1) DEFAULT 0;
ALTER TABLE TALVO_MAT.NOTA_ENTRADA ADD COLUMN NECESSITA_AJUSTE_MANUAL NUMBER(1) DEFAULT 0;
ALTER TABLE TALVO_MAT.NOTA_ENTRADA ADD COLUMN ACERTO_PESSOA_JURIDICA NUMBER(1) DEFAULT 0;
ALTER TABLE TALVO_MAT.NOTA_ENTRADA ADD COLUMN SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10);

-- Clearing a purchase invoice's divergences: 0 directly, anything else through the approval
-- workflow; 1 asks for a confirmed login of a user listed in PARAMETRO_MATERIAIS_USUARIO_CP.
ALTER TABLE TALVO_MAT.NOTA_ENTRADA_PARAMETROS ADD COLUMN FORMA_BAIXAR_DIVERGENCIA NUMBER(1) DEFAULT 0;
ALTER TABLE TALVO_MAT.PARAMETRO_MATERIAIS ADD COLUMN PERMITE_BAIXAR_DIVERGENCIA_NE NUMBER(1) DEFAULT 0;
-- The users of a company allowed to clear a purchase invoice's divergences (user names in upper case).
CREATE TABLE TALVO_MAT.PARAMETRO_MATERIAIS_USUARIO_CP (
  CODIGO_EMPRESA  NUMBER(5) NOT NULL,
  USUARIO         VARCHAR2(30) NOT NULL,
  PRIMARY KEY (CODIGO_EMPRESA, USUARIO)
);

-- XML imports' divergences with the tax authority, stored by the programs that check the received
-- documents; the import screens list the day's in their divergence report. The return codes named.
CREATE TABLE TALVO_MAT.DIVERGENCIAS_SEFAZ (
  CODIGO_RETORNO_SEFAZ  NUMBER(5) PRIMARY KEY,
  DESCRICAO_SEFAZ       VARCHAR2(255)
);
CREATE TABLE TALVO_MAT.DIVERGENCIA_XML (
  DATA_IMPORTACAO       DATE NOT NULL,
  USUARIO_IMPORTACAO    VARCHAR2(30),
  CHAVE_NFE             VARCHAR2(44),
  CODIGO_EMPRESA        NUMBER(5) NOT NULL,
  CODIGO_RETORNO_SEFAZ  NUMBER(5)
);
CREATE INDEX TALVO_MAT.IX_DIVERGENCIA_XML ON TALVO_MAT.DIVERGENCIA_XML (CODIGO_EMPRESA, DATA_IMPORTACAO);

-- The IPI situation an entry under this nature takes by default (the legacy import's CFOP check).
ALTER TABLE TALVO_MAT.NATUREZA_OPERACAO ADD COLUMN CST_PADRAO_IPI VARCHAR2(3);
