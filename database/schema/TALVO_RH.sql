-- Schema TALVO_RH: staff, with the per-user release rights (1 = allowed).

CREATE TABLE TALVO_RH.FUNCIONARIO (
  ID_FUNCIONARIO                NUMBER(10) PRIMARY KEY,
  NOME                          VARCHAR2(100),
  USERNAME                      VARCHAR2(30),
  PERMITE_CLIENTE_DEV_ROMANEIO  NUMBER(1) DEFAULT 0,
  PERMITE_GERAR_ROM_TELA_PEDIDO NUMBER(1) DEFAULT 0, -- "&Gerar Romaneio" of the order list
  ID_ENTIDADE                   NUMBER(10), -- the employee's registry entity
  CTE_PERMITIR_FATURAR          NUMBER(1),  -- issuing CT-e; empty counts as allowed
  CODIGO_FUNCIONARIO            NUMBER(10),
  CODIGO_FUNCAO                 NUMBER(10), -- the employee's function (drivers: CONFIG_TALVO.CODIGO_FUNCAO_MOTORISTA)
  TIPO                          VARCHAR2(2),  -- PR own staff, TR third party
  DATA_NASCIMENTO               DATE,
  -- a driver's licence, its expiry and PIS number (the freight letters print them)
  CNH                           VARCHAR2(20),
  VALIDADE_CNH                  DATE,
  NUMERO_PIS                    VARCHAR2(20),
  DATA_DEMISSAO                 DATE,
  SITUACAO                      VARCHAR2(1),  -- D dismissed
  -- registry rights: make pre-registrations effective, (in)activate entities,
  -- maintain sales agents
  PERMITE_EFETIVAR_PRE_CAD_ENTID NUMBER(1) DEFAULT 0,
  PERMITE_BLOQUEAR_ENTIDADE     NUMBER(1) DEFAULT 0,
  PERMITE_DESBLOQUEAR_ENTIDADE  NUMBER(1) DEFAULT 0,
  PERMITE_INCLUIR_AGENTE        NUMBER(1) DEFAULT 0,
  MODO_EMISSAO_DOCUMENTO_EDOC   VARCHAR2(1),  -- "V" shows documents instead of printing
  -- order entry rights (1 = allowed): all regions, own orders only, change dispatched / approved orders, cancel, release prices, reopen
  VISUALIZAR_PEDIDOS NUMBER(1) DEFAULT 0,
  VISUALIZA_PEDIDOS_USUARIO NUMBER(1) DEFAULT 0,
  ALTERAR_PEDIDOS NUMBER(1) DEFAULT 0,
  ALTERA_PEDIDO_APROVADO NUMBER(1) DEFAULT 0,
  CANCELAR_PEDIDO NUMBER(1) DEFAULT 0,
  VISUALIZAR_REGIOES NUMBER(1) DEFAULT 0,
  PERMITE_LIBERAR_PRECO_VENDA NUMBER(1) DEFAULT 0,
  -- 1: may save a price release no band of the user covers
  PERMITE_PREC_FORA_FX_LIBERACAO NUMBER(1) DEFAULT 0,
  PERMITE_REABRIR_PEDIDO NUMBER(1) DEFAULT 0,
  -- the order detail's freight charge and value
  VISUALIZA_FRETE_PEDIDO NUMBER(1) DEFAULT 0,
  -- load-list detail rights: freight closing, hooks, pallets
  PERMITE_FECHAMENTO_FRETE_VENDA NUMBER(1) DEFAULT 0,
  PERMITE_INF_QTDE_GANCHOS_ROMAN NUMBER(1) DEFAULT 0,
  PERMITE_INF_QTDE_PALLET_ROMAN NUMBER(1) DEFAULT 0,
  ALTERAR_REGIAO_VENDA NUMBER(1) DEFAULT 0,
  -- titles to receive: see other users' titles, change existing titles ("1"),
  -- delete collection instructions
  VISUALIZAR_TITULO_RECEBER NUMBER(1) DEFAULT 0,
  -- titles to pay: see other users' titles (0 or no row: only one's own), delete and
  -- change the cost apportionment of approved titles
  VISUALIZAR_TITULO_PAGAR NUMBER(1) DEFAULT 0,
  PERMITE_EXCLUIR_DISTRIB_FIN NUMBER(1) DEFAULT 0,
  ALTERAR_DISTRIBUICAO NUMBER(1),
  ALTERAR_TITULO VARCHAR2(1),
  PERMITE_EXCLUIR_INSTRUCOES NUMBER(1) DEFAULT 1,
  -- titles to pay: delete occurrences
  PERMITE_EXCLUIR_OCORRENCIA NUMBER(1) DEFAULT 0,
  -- releasing load lists whose clients the tax authority could not check
  LIBERA_PEDIDO_SEM_SINTEGRA NUMBER(1) DEFAULT 0,
  -- releasing load lists whose truck weighing diverges from the shipped weight
  LIBERA_CARREGAMENTO_DIVERGENTE NUMBER(1) DEFAULT 0,
  -- cancelling settlements of titles to receive
  CANCELAR_LIQUIDACAO NUMBER(1) DEFAULT 0,
  -- issued-invoice form and its print layouts
  ALTERAR_NOTA_SAIDA NUMBER(1) DEFAULT 0,
  -- item detail: commission shown and how it may change (0 raise only, 1 lower only), sales-order switch, expedition-criteria page
  PERMITE_VISUALIZAR_COMISSAO NUMBER(1) DEFAULT 0,
  MODO_ALTERACAO_COMISSAO NUMBER(1),
  PERMITE_DESATIVAR_VALIDACAO NUMBER(1) DEFAULT 0,
  VISUALIZA_CRITERIO_EXPEDICAO NUMBER(1) DEFAULT 0
);

CREATE INDEX TALVO_RH.IX_FUNCIONARIO_ENTIDADE ON TALVO_RH.FUNCIONARIO (ID_ENTIDADE);

-- Who reports to whom: CODIGO_FUNCIONARIO is the superior of CODIGO_SUBORDINADO
-- (both FUNCIONARIO.CODIGO_FUNCIONARIO).
CREATE TABLE TALVO_RH.FUNCIONARIO_SUBORDINADO (
  CODIGO_FUNCIONARIO  NUMBER(10) NOT NULL,
  CODIGO_SUBORDINADO  NUMBER(10) NOT NULL,
  PRIMARY KEY (CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO)
);

-- Payment codes of the social-security payment slip (GPS) the payroll
-- registers: CODIGO is the code a clerk types on a tax payment modality.
CREATE TABLE TALVO_RH.PARAMETRO_PAGAMENTO_INSS (
  ID_PARAMETRO_PAGAMENTO_INSS  NUMBER(10) PRIMARY KEY,
  CODIGO                       NUMBER(6),
  DESCRICAO                    VARCHAR2(1000)
);
