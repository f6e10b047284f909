-- Schema TALVO_VEN: entities (clients) of sales and billing.

CREATE TABLE TALVO_VEN.ENTIDADE (
  ID_ENTIDADE     NUMBER(10) PRIMARY KEY,
  NOME            VARCHAR2(100) NOT NULL,
  CPF_CNPJ        VARCHAR2(20),
  RG_INSCRICAO    VARCHAR2(20),
  CIDADE          VARCHAR2(60),
  UF              VARCHAR2(2),
  ATIVA           NUMBER(1) DEFAULT 1,
  CODIGO_ENTIDADE NUMBER(10),
  E_MAIL          VARCHAR2(200),
  -- registry data: J company, F person, E abroad
  TIPO_ENTIDADE   VARCHAR2(1),
  ID_SETUP_TIPO_CADASTRO NUMBER(10),
  FANTASIA        VARCHAR2(100),
  ENDERECO        VARCHAR2(100),
  NUMERO          VARCHAR2(20),
  COMPLEMENTO_ENDERECO VARCHAR2(100),
  BAIRRO          VARCHAR2(60),
  CEP             VARCHAR2(10),
  CAIXA_POSTAL    VARCHAR2(20),
  FONE            VARCHAR2(20),
  FAX             VARCHAR2(20),
  CELULAR         VARCHAR2(20),
  NUMERO_RG       VARCHAR2(20),
  INSCRICAO_MUNICIPAL VARCHAR2(20),
  IERG            VARCHAR2(20),
  APROVACAO       VARCHAR2(1),
  DATA_VALIDADE   DATE,
  OBSERVACAO      VARCHAR2(2000),
  DATA_NASCIMENTO DATE,
  CODIGO_ANTIGO   VARCHAR2(30),
  CONTATO         VARCHAR2(150),
  COMISSAO        NUMBER(7,4),
  SIMPLES_NACIONAL NUMBER(1) DEFAULT 0,
  DOCUMENTO_TEMPORARIO NUMBER(1) DEFAULT 0,
  NAO_CONTRIBUINTE_ICMS NUMBER(1) DEFAULT 0,
  PARTE_RELACIONADA NUMBER(1) DEFAULT 0,
  REGIME_ESPECIAL NUMBER(1) DEFAULT 0,
  CODIGO_CNAE     VARCHAR2(10),
  ID_PAIS         NUMBER(10),
  DATA_CADASTRO   DATE,
  USUARIO         VARCHAR2(30),
  -- last activation change and who made it
  DATA_BLOQUEIO_DESBLOQUEIO DATE,
  USUARIO_BLOQUEIO_DESBLOQUEIO VARCHAR2(30)
);
CREATE SEQUENCE TALVO_VEN.SQ_ENTIDADE START WITH 1000;  -- the demo company holds fixed ids below

-- Export layouts (labels, expedition files).
CREATE TABLE TALVO_VEN.LAYOUT_EXP (
  ID_LAYOUT_EXP  NUMBER(10) PRIMARY KEY,
  DESCRICAO      VARCHAR2(100),
  ATIVO          NUMBER(1),
  -- what the layout is for ("ET" labels)
  DESTINO        VARCHAR2(2)
);

-- Company parameters of sales and billing (one row per company).
CREATE TABLE TALVO_VEN.PARAMETROS (
  CODIGO_EMPRESA                 NUMBER(5) PRIMARY KEY,
  -- the weight a physical reception may miss of a return's invoice, in percent (0: not checked)
  LIMITE_QUEBRA_PESO             NUMBER(7,4) DEFAULT 0,
  -- certificates: 1 prints the company's own data lines; SOMA_FRETE_NOTA
  -- chooses the closing block of the Zembra and Ostreva transit guides
  IMPRIME_DADOS_CERTIFICADO      NUMBER(1) DEFAULT 0,
  SOMA_FRETE_NOTA                NUMBER(1) DEFAULT 0,
  -- the certificate dialog's defaults (series 1, 0 degrees, 3 copies when null) and
  -- whether the clerk types the SIF number (1)
  SERIE_CERTIFICADO              VARCHAR2(3),
  GRAUS_CERTIFICADO              NUMBER(5),
  VIAS_CERTIFICADO               NUMBER(3),
  INFORMAR_NUMERO_SIF            NUMBER(1),
  -- the freight letters of the carrier SEQUENCIAL_TRANSPORTADORA: 1 takes the issuer header
  -- off a letter without CIOT
  RETIRAR_CABECALHO_CARTA_FRETE  NUMBER(1) DEFAULT 0,
  -- the document managers: 1 (or null) allows the FS-DA contingency
  PERMITE_CONTIGENCIA_FSDA       NUMBER(1),
  PERMITE_PESAGEM_MULT_ROMANEIO  NUMBER(1) DEFAULT 0,
  DESABILITAR_PESAGEM_BALANCAO   NUMBER(1) DEFAULT 0,
  DISTRIBUICAO_MARCHANT          VARCHAR2(1),
  CONFERIR_PESAGEM               NUMBER(1),
  FECHAMENTO_EXPEDICAO           NUMBER(1),
  DESCONTO_ABATIMENTO_BOLETO     NUMBER(1),
  -- the code of the collection instruction that withdraws a title from the bank
  CODIGO_INSTRUCAO_CANCELAMENTO  NUMBER(10),
  VALOR_MINIMO_BOLETO            NUMBER(15,2),
  TAXA_ADICIONAL                 NUMBER(15,2),
  FECHAMENTO_FRETE_FATURAMENTO   NUMBER(1),
  CALCULA_FRETE_AUTOMATICO       NUMBER(1),
  PESO_MAXIMO_BALANCAO           NUMBER(15,3),
  PESO_MINIMO_BALANCAO           NUMBER(15,3),
  -- average weight of a hook and of a pallet, added to the shipped weight
  PESO_MEDIO_GANCHO              NUMBER(15,3),
  PESO_MEDIO_PALLET              NUMBER(15,3),
  IDENTIFICACAO_AMBIENTE_NFE     NUMBER(1),
  SOLICITA_PLACA_EXPEDICAO       NUMBER(1),
  PESQUISA_AUTOMATICA_ROMANEIO   NUMBER(1),
  INCLUIR_LINHA_DIGITAVEL_DANFE  NUMBER(1),
  ATIVAR_CONTROLE_DT_FATURAMENTO NUMBER(1),
  DATA_INICIO_CONTROLE_FAT       DATE,
  EXPEDICAO_MANUAL_SIMPLIFICADA  NUMBER(1),
  TIPO_NOME_CLIENTE              VARCHAR2(1),
  VERSAO_XML_NFE                 VARCHAR2(10),
  -- the NF-e text hand-over to an outside emitter: the folder of the text file,
  -- the web emitter's host and port, the conference print at the end of a run
  PASTA_DESTINO_NFE              VARCHAR2(255),
  IP_NFE                         VARCHAR2(60),
  PORTA_NFE                      VARCHAR2(10),
  IMPRIME_DANFE_CONFERENCIA      NUMBER(1) DEFAULT 0,
  VERSAO_PROCESSO_EMISSAO_NFE    VARCHAR2(20),
  FORMATO_IMPRESSAO_DANFE        NUMBER(1),
  EXIBE_VALOR_FRETE_NFE          NUMBER(1) DEFAULT 1,
  -- 1 writes the freight's ICMS base, value and rate into the NF-e's complementary text
  IMPRIME_ICMS_FRETE_NOTA        NUMBER(1) DEFAULT 0,
  EXIBE_PESO_NFE_SAIDA           NUMBER(1) DEFAULT 1,
  EXIBE_PESO_NFE_ENTRADA         NUMBER(1) DEFAULT 1,
  -- the managers' official print: 1 prints cancelled notes on the conference report
  -- with the word "Cancelado"; 1 prints through one merged PDF instead of the printer
  NFE_TARJA_CANCELADA            NUMBER(1) DEFAULT 0,
  IMPRIME_DOCUMENTO_PDF          NUMBER(1) DEFAULT 0,
  -- "Documentos" of the managers: 1 lists the load lists' clients' invoices without a stub
  -- that left CANHOTO_PENDENTE_DIAS days ago or more
  IMPRIME_CANHOTO_PENDENTE_FAT   NUMBER(1) DEFAULT 0,
  CANHOTO_PENDENTE_DIAS          NUMBER(5),
  VALIDAR_TIPO_FRETE_ROMANEIO    NUMBER(1),
  HORA_SAIDA_FATURAMENTO         NUMBER(1),
  TIPO_CARGA                     VARCHAR2(2),
  SEQ_PRODUTO_PREDOMINANTE       NUMBER(10),
  PREENCHER_CEP_AUTOMATICAMENTE  NUMBER(1),
  ATIVAR_INTEGRACAO_MULTI_CTE    NUMBER(1),
  -- the freight platform: the integration API (TALVO_MAT.INTEGRACAO_API) and
  -- the company's branch code there
  ID_INTEGRACAO_API_MULTI_CTE    NUMBER(10),
  CODIGO_FILIAL_INTEG_MULTI_CTE  NUMBER(10),
  -- the import of the platform's CT-e as purchase invoices: the entry
  -- category (and its complement), the accounting account and cost object
  MULTICTE_CATEGORIA             NUMBER(10),
  MULTICTE_COMP_CATEGORIA        NUMBER(10),
  MULTICTE_CONTA_CONTABIL        NUMBER(10),
  MULTICTE_OBJETO_CUSTO          NUMBER(10),
  -- "EN": purchase invoices of categories that move stock need the goods' reception
  FLUXO_ENTRADA                  VARCHAR2(2),
  CONSISTE_EXPED_PESO_LIQUIDO    NUMBER(1),
  -- cancelling a billed note: a closed physical reception is required for
  -- "Desistência da Venda"; receptions are made automatically
  EXIGE_RECEPCAO_CANCELAMENTO    NUMBER(1) DEFAULT 0,
  REALIZA_RECEPCAO_AUTO          NUMBER(1) DEFAULT 0,
  UTILIZA_MONITORAMENTO_VIAGEM   NUMBER(1),
  LAYOUT_INTEGRACAO              VARCHAR2(1),
  -- layout "R", the trip send to SiviraFull: the endpoint (also the namespace of the
  -- envelope copies), login, password (scrambled as the registry's), the cancellation's
  -- anomaly code; the trip's kind and temperature range
  WEB_SERVICE_URL                VARCHAR2(255),
  WEB_SERVICE_USUARIO            VARCHAR2(60),
  WEB_SERVICE_SENHA              VARCHAR2(200),
  CODIGO_CANCELAMENTO            VARCHAR2(20),
  -- kept with the endpoint; the trip send does not read them
  WEB_SERVICE_HOST               VARCHAR2(255),
  CAMINHO_EXPORTACAO_XML         VARCHAR2(255),
  TIPO_MONITORAMENTO             VARCHAR2(20),
  TEMPERATURA_MINIMA             NUMBER(5),
  TEMPERATURA_MAXIMA             NUMBER(5),
  -- the template of the expedition file's e-mail
  ID_AUTO_TEXTO_EXPED_FAT_EMAIL  NUMBER(10),
  ID_API_CARGA_PATHFIND          NUMBER(10),
  ID_API_CARGA_TRAFEGUS          NUMBER(10),
  ID_API_RAVEX                   NUMBER(10),
  -- the Trafegus risk-management plan sent with a trip; the ApisulLog API
  CODIGO_PGR_PADRAO              NUMBER(10),
  ID_API_APISUL                  NUMBER(10),
  ID_EMPRESA_RAVEX               NUMBER(10),
  ID_EMBARCADOR_RAVEX            NUMBER(10),
  CONSULTA_SIT_CLIENTE_SEFAZ     NUMBER(1),
  VALIDA_CLIENTE_DEV_ROMANEIO    NUMBER(1),
  UTILIZA_SELO_FISCAL            NUMBER(1),
  PERMITE_ANTECIPAR_ADIANTAMENTO NUMBER(1),
  ID_LAYOUT_INTEGRACAO_RET_FAT   NUMBER(10),
  -- order list: R by region, E by sales team; reminders; the taxpayer lookup login
  FILTRO_DIGITACAO_PEDIDO VARCHAR2(1),
  -- stock quotas segmented (the order detail reads it)
  COTA_ESTOQUE_SEGMENTAR VARCHAR2(1),
  CORTE_AUTOMATICO_PEDIDO NUMBER(1),
  EMITIR_ALERTA_PEDIDO_PENDENTE NUMBER(1),
  EMITIR_ALERT_PEDIDO_DT_FUTURA NUMBER(1),
  CANCELAR_AUT_PEDIDOS NUMBER(1),
  DIAS_CANCELAMENTO_PEDIDO NUMBER(5),
  FRETE_PADRAO NUMBER(2),
  USUARIO_SINTEGRA VARCHAR2(100),
  SENHA_SINTEGRA VARCHAR2(100),
  -- load-list detail
  IMPORTA_PESOS_PEDIDO NUMBER(1),
  UTILIZA_CONTROLE_CSN NUMBER(1),
  RETENCAO_ICMS_FRETE NUMBER(1),
  RETENCAO_ICMS_FRETE_ALIQUOTA NUMBER(7,4),
  RETENCAO_ICMS_FRETE_CFOP VARCHAR2(10),
  INF_NUMERO_LOTE_PRODUTO NUMBER(1),
  VALIDAR_FRETE_PREV_REALIZADO NUMBER(1),
  UTILIZA_LIMITE_CREDITO_RPL NUMBER(1),
  -- client role form: credit-analysis control, required commercial data and receiving time
  ATIVAR_CONTROLE_ANALI_CREDITO NUMBER(1) DEFAULT 0,
  OBRIG_INF_ADIC_PRE_CADASTRO NUMBER(1) DEFAULT 0,
  OBRIGA_INF_HORARIO_RECEBIMENTO NUMBER(1) DEFAULT 0,
  -- load lists: 1 loads in reverse order of entry
  UTILIZA_ORDEM_ENTREGA NUMBER(1),
  -- order detail: delivery limit in days (U business days), order sequence, duplicate check, export layout, payment kind found by the system, price tables per company, category filter (0 agent, 1 client, 2-3 both), freight and observation groups
  DIAS_MAXIMO_ENTREGA NUMBER(5),
  TIPO_DIAS_MAXIMO_ENTREGA VARCHAR2(1),
  SQ_PEDIDO VARCHAR2(60),
  VALIDAR_DUPLICIDADE_PEDIDO NUMBER(1),
  LAYOUT_EXPORTACAO_DADOS NUMBER(2),
  -- 1: a driver's employee record needs address, CNH and PIS
  OBRIGATORIO_MOTORISTA_CTE NUMBER(1) DEFAULT 0,
  BUSCA_ESPECIE_COBRANCA_VENDA NUMBER(1),
  -- the payment kind an order gets when neither the client nor its past orders give one
  ID_ESPECIE_COBRANCA_PADRAO NUMBER(5),
  TABELA_PRECO_DESCENTRALIZADA NUMBER(1),
  -- the release spreadsheet: 1 lets a release carry the minimum quantity negotiated
  LIBERAR_PRECO_ACORDO_QTDE_NEG NUMBER(1) DEFAULT 0,
  FILTRO_CATEGORIA_PEDIDO NUMBER(1),
  UTILIZA_FRETE_PEDIDO NUMBER(1),
  PED_EXIBIR_OBS_CORPO NUMBER(1),
  PED_EXIBIR_OBS_FATURAMENTO NUMBER(1),
  ALTERA_COMISSAO_ITEM_PEDIDO NUMBER(1),
  -- document manager: 1 the company sends electronic documents (else it only prints), cattle traceability
  UTILIZA_NFE NUMBER(1),
  INTEGRA_SAFE_TRACE NUMBER(1),
  -- the traceability service: address, login (the password rests scrambled), who is told of a
  -- failed send, and the auto-text of that notice
  URL_SAFE_TRACE VARCHAR2(200),
  USUARIO_SAFE_TRACE VARCHAR2(60),
  SENHA_SAFE_TRACE VARCHAR2(200),
  DESTINATARIO_SAFE_TRACE VARCHAR2(500),
  ID_AUTO_TEXTO_SAFE_TRACE NUMBER(10),
  -- the document template of the client's commitment term, printed from the load-list page
  ID_DOCUMENTO_TERMO_COMPROMISSO NUMBER(10),
  -- the document template of the service contract with a subcontracted carrier
  ID_MODELO_DOCUMENTO_CONTRATO   NUMBER(10),
  -- the series of the company's service invoices (NFS-e)
  SERIE_NFSE VARCHAR2(3),
  -- issued-invoice form and its print layouts
  TIPO_EMISSOR NUMBER(1) DEFAULT 0,
  IMPRIME_FRETE_NOTA NUMBER(1) DEFAULT 0,
  PERCENTUAL_BASE NUMBER(7,4),
  SERIE VARCHAR2(5),
  -- 1: the company's own series (SERIE) is written on a printed invoice, 0: series "1"
  CONTROLA_NUMERACAO_NOTA NUMBER(1) DEFAULT 0,
  -- the species and series of the purchase invoices the company prints: raw material, returns
  -- of sold goods, a rural producer's NF-e
  SERIE_MATERIA_PRIMA VARCHAR2(3),
  ESPECIE_MATERIA_PRIMA VARCHAR2(5),
  SERIE_DEVOLUCAO_SAIDA VARCHAR2(3),
  ESPECIE_DEVOLUCAO_SAIDA VARCHAR2(5),
  SERIE_NFE_ENT_PRODUTOR_RURAL VARCHAR2(3),
  ESPECIE_NFE_ENT_PRODUTOR_RURAL VARCHAR2(5),
  IMPRIME_TIPO_NOTA NUMBER(1) DEFAULT 0,
  IMPRIME_IPI_NOTA NUMBER(1) DEFAULT 0,
  DESCONTO_FRETE_ITEM NUMBER(1) DEFAULT 0,
  CFOP_FRETE_DE VARCHAR2(10),
  CFOP_FRETE_FE VARCHAR2(10),
  FORNECEDOR_FRETE NUMBER(10),
  TRAVAR_FAT_VALOR_DIVERGENTE NUMBER(1) DEFAULT 0,
  -- collection follow-up comments: 1 lets a user delete his own, 1 lets the
  -- users of PARAMETROS_USUARIO_COBRANCA delete anyone's
  BO_PERMITE_USUARIO_EXCLUIR NUMBER(1) DEFAULT 0,
  BO_PERMITE_OUTROS_EXCLUIR NUMBER(1) DEFAULT 0,
  -- the carrier a hand-made invoice of the company starts with
  SEQUENCIAL_TRANSPORTADORA NUMBER(10),
  -- manual invoices: 1 asks for the client's Sintegra consultation of the order; the species of electronic invoices
  CONSULTA_SINTEGRA_MARCHANT NUMBER(1) DEFAULT 0,
  ESPECIE VARCHAR2(10),
  -- the NF-e text: "F" an issuer that is a natural person (series 920 to 969
  -- only); 1 sends the vehicle only within the issuer's municipality
  TIPO_PESSOA VARCHAR2(1) DEFAULT 'J',
  NAO_ENVIAR_TRANSP_OP_INTERMUN NUMBER(1) DEFAULT 0,
  -- the delivery payment receipt printed with the documents
  IMPRIME_RECIBO_PGTO_ENTREGA NUMBER(1) DEFAULT 0,
  -- 1: the NF-e of an export carries its containers' insured value as a taxpayer observation
  INCLUI_VALOR_CONTAINER_XML NUMBER(1) DEFAULT 0,
  -- item detail: shipping-mode lock, default warehouse, billing-criterion page, separation chamber, reserved stock, pricing below the table
  BLOQUEIA_FORMA_EXPEDICAO NUMBER(1) DEFAULT 0,
  ALMOXARIFADO_PADRAO NUMBER(10),
  HABILITA_CRITERIO_FATURAMENTO NUMBER(1) DEFAULT 0,
  ID_CAMARA_SEPARACAO NUMBER(10),
  UTILIZA_ESTOQUE_RESERVADO NUMBER(1) DEFAULT 0,
  ITEM_PEDIDO_ABAIXO_TABELA NUMBER(1) DEFAULT 0,
  -- order list: "B" prints the orders in model B; 1 allocates load lists with a loading order
  MODELO_IMPRESSAO_PEDIDO VARCHAR2(1),
  UTILIZA_ORDEM_CARREGAMENTO NUMBER(1) DEFAULT 0,
  -- 1: the company bears IPI (with the configuration's RECUPERA_IPI the order print shows its rates)
  CONTRIBUINTE_IPI NUMBER(1) DEFAULT 0,
  -- road freight bills: the supplier of their purchase invoices and titles, the default note,
  -- ICMS borne by the payer (added to the total), the freight invoice's kind and series, the
  -- numbering per company, CT-e (1) and its environment (1 production, 2 homologation) and
  -- series, the order category of freight exits, titles to receive for outside payers
  FORNECEDOR_TITULO_FRETE NUMBER(10),
  OBSERVACAO_CTRC VARCHAR2(200),
  ICMS_PAGO_TOMADOR NUMBER(1) DEFAULT 0,
  ESPECIE_NOTA_FRETE VARCHAR2(10),
  SERIE_NOTA_FRETE VARCHAR2(3),
  CONTROLA_CTRC_EMPRESA NUMBER(1) DEFAULT 0,
  UTILIZA_CTE NUMBER(1) DEFAULT 0,
  IDENTIFICACAO_AMBIENTE_CTE NUMBER(1),
  SERIE_CTE VARCHAR2(3),
  CATEGORIA_FRETE_SAIDA NUMBER(10),
  GERAR_RECEBER_FRETE_TERCEIRO NUMBER(1) DEFAULT 0,
  -- the freight titles' defaults: cost object and collection kind to receive, the accounts
  -- to receive inside (DE) and outside (FE) the state's region, the account to pay
  OBJETO_CUSTO_RECEBER_FRETE NUMBER(10),
  ESPECIE_COBRANCA_FRETE NUMBER(5),
  EMPENHO_RECEBER_DE_FRETE NUMBER(10),
  EMPENHO_RECEBER_FE_FRETE NUMBER(10),
  EMPENHO_FRETE NUMBER(10),
  -- the agent screen's closing checks: an agent needs a sector/region, its wholesale/retail grouping
  REGIAO_VENDA_AGENTE            NUMBER(1) DEFAULT 0,
  AGRUPAMENTO_AGENTE             NUMBER(1) DEFAULT 0,
  -- the share (percent) a card pre-authorisation adds to the order's value
  PERCENTUAL_PRE_AUTORIZACAO NUMBER(5,2) DEFAULT 0
);
-- The credit-and-collection users of a company (may delete others' comments).
CREATE TABLE TALVO_VEN.PARAMETROS_USUARIO_COBRANCA (
  CODIGO_EMPRESA  NUMBER(5) NOT NULL,
  USUARIO         VARCHAR2(30) NOT NULL
);

-- Load lists; a load list may name the master of its group.
CREATE TABLE TALVO_VEN.ROMANEIO (
  SEQUENCIAL_ROMANEIO         NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ROMANEIO_MESTRE  NUMBER(10),
  CODIGO_EMPRESA              NUMBER(5),
  ID_PESAGEM                  NUMBER(10),
  DATA                        DATE,
  DATA_SAIDA                  DATE,
  SITUACAO                    VARCHAR2(1),
  OBSERVACOES                 VARCHAR2(4000),
  USUARIO_INCLUSAO            VARCHAR2(30),
  DATA_INCLUSAO               DATE,
  SEQUENCIAL_REGIAO_VENDA     NUMBER(10),
  -- transport
  SEQUENCIAL_TRANSPORTADORA   NUMBER(10),
  CODIGO_MODALIDADE_FRETE     NUMBER(2),
  TIPO_FRETE                  VARCHAR2(1),
  -- "PR" the firm's own carriage ("CARGA PROPRIA" on the Bralmira invoice)
  TIPO_TRANSPORTE             VARCHAR2(2),
  CODIGO_VEICULO              NUMBER(10),
  VEICULO_DESCRICAO           VARCHAR2(100),
  PLACA_VEICULO               VARCHAR2(8),
  UF_PLACA                    VARCHAR2(2),
  NUMERO_LACRE                VARCHAR2(200),
  HORARIO_LACRE               DATE,
  CODIGO_MOTORISTA            NUMBER(10),
  MOTORISTA_NOME              VARCHAR2(100),
  CODIGO_ENTREGADOR           NUMBER(10),
  ENTREGADOR_NOME             VARCHAR2(100),
  CODIGO_ENTREGADOR2          NUMBER(10),
  ENTREGADOR_NOME2            VARCHAR2(100),
  CODIGO_SETOR_ENTREGA        NUMBER(10),
  ID_SETOR_ENTREGA            NUMBER(10),
  DESCRICAO_SETOR_ENTREGA     VARCHAR2(100),
  ID_CTE_PEDIDO               NUMBER(10),
  ID_TIPO_OPERACAO_TRANSP     NUMBER(10),
  COMBINACAO_VEICULAR         VARCHAR2(10),
  TIPO_CARGA                  VARCHAR2(2),
  CODIGO_PRODUTO              VARCHAR2(20),
  SQ_PRODUTO_PREDOMINANTE     NUMBER(10),
  CEP_INICIAL                 VARCHAR2(8),
  CEP_FINAL                   VARCHAR2(8),
  MODO_EMBARQUE               VARCHAR2(1),
  LOCAL_EXPEDICAO             VARCHAR2(100),
  TRANSPORTE_ALTO_DESEMPENHO  NUMBER(1),
  HORA_SAIDA                  DATE,
  -- group, transshipment and export
  TRANSBORDO_CARGA            NUMBER(1) DEFAULT 0,
  POSSUI_ROMANEIO_TRANSBORDO  NUMBER(1),
  SEQUENCIAL_ROMANEIO_ANTERIOR NUMBER(10),
  TRANSF_ROMANEIO             NUMBER(10),
  ID_ARMAZEM_EXPORTACAO       NUMBER(10),
  SEQUENCIAL_NOTA_ENTRADA     NUMBER(10),
  ID_CONTAINER                NUMBER(10),
  NUMERO_CONTAINER            VARCHAR2(20),
  TIPO_REMESSA                VARCHAR2(1),
  CERTIFICADO_SANITARIO_NACIONAL VARCHAR2(60),
  -- billing release and distribution
  USUARIO_LIBERACAO_FATURAMENTO VARCHAR2(30),
  DATA_LIBERACAO_FATURAMENTO  DATE,
  DISTRIBUIR                  VARCHAR2(1),
  -- billing: departure time typed on the load list (and of the simple-remittance invoice), export load list
  HORARIO_SAIDA               VARCHAR2(10),
  HORARIO_SAIDA_REMESSA       VARCHAR2(10),
  EXPORTACAO                  NUMBER(1) DEFAULT 0,
  -- the warehouse's return file as imported (empty: nothing imported)
  ARQUIVO_IMPORTADO           BLOB,
  USUARIO_VISTO               VARCHAR2(30),
  -- weighing
  QUANTIDADE_GANCHO           NUMBER(10),
  QUANTIDADE_PALLET           NUMBER(10),
  PESO_MEDIO_GANCHO           NUMBER(15,3),
  PESO_MEDIO_PALLET           NUMBER(15,3),
  PESO_TOTAL_GANCHO           NUMBER(15,3),
  PESO_TOTAL_PALLET           NUMBER(15,3),
  PESO_LIQUIDO                NUMBER(15,3),
  PESO_BRUTO                  NUMBER(15,3),
  PESO_TOTAL_EXPEDIDO         NUMBER(15,3),
  DIFERENCA_PESO              NUMBER(15,3),
  DIFERENCA_PESO_CAIXARIA     NUMBER(15,3),
  DIFERENCA_PESO_TENDAL       NUMBER(15,3),
  QTDE_CAIXAS_ROMANEIO        NUMBER(10),
  PESAGEM_LOCAL_EMBARQUE      NUMBER(1),
  USUARIO_LIBERACAO_PESO      VARCHAR2(30),
  DATA_LIBERACAO_PESO         DATE,
  JUSTIFICATIVA_LIBERACAO_PESO VARCHAR2(1020),
  -- freight
  VALOR_FRETE                 NUMBER(15,4),
  VALOR_FRETE_TABELA          NUMBER(15,4),
  VALOR_FRETE_PAGAR           NUMBER(15,2),
  TOTAL_FRETE_PAGAR           NUMBER(15,2),
  VALOR_DESCARGA              NUMBER(15,2),
  VALOR_PEDAGIO               NUMBER(15,2),
  VALOR_SEGURO                NUMBER(15,2),
  DESPESA_ADICIONAL_FRETE     NUMBER(15,2),
  VALOR_ADIANTAMENTO          NUMBER(15,2),
  VALOR_BONUS_KM              NUMBER(15,2),
  BONUS_KM                    NUMBER(10),
  VALOR_CONTRATO              NUMBER(15,2),
  RATEIO_FRETE                VARCHAR2(1),
  PAGAR_ENTREGA               NUMBER(1),
  ID_CALCULO_FRETE            NUMBER(10),
  ID_CALCULO_TRANSBORDO       NUMBER(10),
  TIPO_CALCULO_FRETE          VARCHAR2(1),
  DISTANCIA_KM                NUMBER(10,2),
  KM_TOTAL_VIAGEM_ROTEIRIZACAO NUMBER(10,2),
  TOTAL_KM_VIAGEM_ROTEIRIZACAO NUMBER(10,2),
  POLYLINE_ROTEIRIZADOR       VARCHAR2(4000),
  JUSTIFICATIVA_ALTERACAO_FRETE VARCHAR2(500),
  DATA_FECHAMENTO_FRETE       DATE,
  USUARIO_FECHAMENTO_FRETE    VARCHAR2(30),
  -- trip monitoring
  -- layouts P and T: 0 to 3; layout A: the code of the risk-management service's success message
  STATUS_MONITORAMENTO        VARCHAR2(10),
  -- the trip's code at the Trafegus service
  ID_VIAGEM_TRAFEGUS          VARCHAR2(30),
  -- the SMP of the risk-management service (layout A): "number/year", null while there is none
  ID_INTEGRACAO_APISUL        VARCHAR2(30),
  -- layout "R" (SiviraFull): P pending, A accepted, C cancelled; the trip id the service gave
  PROTOCOLO_ENVIO_MONI        NUMBER(15),
  -- the envelope copies of the last send (the password never in them), who sent and cancelled
  XML_ENVIO_MONITORAMENTO     CLOB,
  XML_RETORNO_MONITORAMENTO   CLOB,
  DATA_ENVIO_MONITORAMENTO    DATE,
  USUARIO_ENVIO_MONITORAMENTO VARCHAR2(30),
  DATA_CANCELAMENTO_MONI      DATE,
  USUARIO_CANCELAMENTO_MONI   VARCHAR2(30),
  ID_INTEGRACAO_RAVEX         NUMBER(15),
  -- the route-planner return the load list was made from
  ID_RETORNO_ROTEIRIZADOR     NUMBER(10),
  -- load-list flags the route planner's load lists start from (0)
  VALE                        NUMBER(1) DEFAULT 0,
  SOBRA                       NUMBER(1) DEFAULT 0,
  EM_EXPEDICAO                NUMBER(1) DEFAULT 0,
  IMPRESSO_FATURAMENTO        NUMBER(1) DEFAULT 0,
  IMPRESSO_ESTOQUE            NUMBER(1) DEFAULT 0,
  NAO_POSSUI_BO               NUMBER(1) DEFAULT 0,
  NAO_POSSUI_CHEQUE           NUMBER(1) DEFAULT 0,
  PAGAR_DESCARGA              NUMBER(1) DEFAULT 0,
  EXPEDICAO_PALM              NUMBER(1) DEFAULT 0,
  ID_VIAGEM_MONITORAMENTO     NUMBER(15),
  -- order list: 1 once the load list is shipped
  EXPEDIDO NUMBER(1) DEFAULT 0,
  -- 1 released for billing (a re-invoicing load list is born released)
  LIBERADO NUMBER(1) DEFAULT 0,
  -- load-list detail: trailers, certificate, fiscal seal, container seals
  CARREGAMENTO VARCHAR2(60),
  PLACA_CARRETA VARCHAR2(8),
  PLACA_CARRETA2 VARCHAR2(8),
  -- the odometer at the load list's departure and return
  KM_INICIAL NUMBER(10),
  KM_FINAL NUMBER(10),
  NUMERO_CERTIFICADO VARCHAR2(60),
  SELO_FISCAL_NUMERO NUMBER(10),
  SELO_FISCAL_DIGITO VARCHAR2(2),
  SELO_FISCAL_SERIE VARCHAR2(5),
  NUMERO_LACRE_AGENCIA VARCHAR2(60),
  LACRE_NAVIO VARCHAR2(60),
  LACRE_INSPECAO VARCHAR2(60),
  -- composition: the freight text and the cost object of the order that started it
  FRETE VARCHAR2(10),
  CODIGO_OBJETO_CUSTO NUMBER(10),
  -- issued-invoice form and its print layouts
  MARCHANT NUMBER(10) DEFAULT 0
);
CREATE SEQUENCE TALVO_VEN.SQ_ROMANEIO START WITH 1;


-- An entity's e-mail addresses by purpose (TIPO_MAIL: FI financial, FA billing,
-- CO commercial, EX export, PE personal, CP purchasing, others file transfer).
CREATE TABLE TALVO_VEN.ENTIDADE_EMAIL (
  ID_ENTIDADE_EMAIL  NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE        NUMBER(10) NOT NULL,
  TIPO_MAIL          VARCHAR2(2),
  EMAIL              VARCHAR2(200)
);
CREATE SEQUENCE TALVO_VEN.SQ_ENTIDADE_EMAIL START WITH 1;

-- Order categories; an inactive category takes no new orders.
CREATE TABLE TALVO_VEN.CATEGORIA_PEDIDO (
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10) PRIMARY KEY,
  DESCRICAO                    VARCHAR2(60) NOT NULL,
  ATIVA                        NUMBER(1) DEFAULT 1,
  ESPECIE                      VARCHAR2(10),
  SERIE                        VARCHAR2(3),
  GERA_DOC_SEM_VALIDADE_FISCAL NUMBER(1) DEFAULT 0,
  -- the paper-form template of its invoices (TALVO_FIS.LAYOUT_NOTA_FISCAL), companies without NF-e
  ID_LAYOUT_NOTA_FISCAL        NUMBER(10),
  CONFERIR_PESAGEM             NUMBER(1) DEFAULT 0,
  GERA_NOTA_MARCHANT           NUMBER(1) DEFAULT 0,
  GERAR_NOTA_REMESSA           NUMBER(1) DEFAULT 0,
  -- 1: the orders send goods to be stored by the client (their invoices are returned on purchase invoices)
  REMESSA_ARMAZENAGEM          NUMBER(1) DEFAULT 0,
  VENDA_EXPORTACAO_LOTE        NUMBER(1) DEFAULT 0,
  CODIGO_NATUREZA_OPERACAO     VARCHAR2(10),
  -- order entry: S needs approval; blocks by credit limit; document model
  NECESSITA_APROVACAO VARCHAR2(1),
  BLOQUEIO_POR_LIMITE NUMBER(1) DEFAULT 0,
  MODELO_DOCUMENTO VARCHAR2(2),
  -- credit: tolerance over the limit (percent), indirect export sale
  TOLERANCIA NUMBER(7,2),
  VENDA_EXPORTACAO_INDIRETA NUMBER(1) DEFAULT 0,
  SUB_OPERACAO VARCHAR2(10),
  -- load lists: the clients' taxpayer check (empty counts as 1) and the cost object
  CONSULTA_SIT_CLIENTE_SEFAZ NUMBER(1),
  CODIGO_OBJETO_CUSTO NUMBER(10),
  -- order detail: the client's SUFRAMA registration must be valid
  VALIDA_SUFRAMA NUMBER(1) DEFAULT 0,
  -- order header: 1 allows the category only for the companies listed for it;
  -- a return of goods processed for their owner; whether shipping books an
  -- inbound consistency (fixed once the order is shipped); reserved invoice numbers
  PERMISSAO_EMPRESA NUMBER(1) DEFAULT 0,
  RETORNO_BENEF_TERCEIRO NUMBER(1) DEFAULT 0,
  GERA_CONSISTENCIA_ENTRADA NUMBER(1) DEFAULT 0,
  UTILIZA_NUMERACAO_NF_RESERVADA NUMBER(1) DEFAULT 0,
  -- issued-invoice form and its print layouts
  OPERACAO VARCHAR2(1),
  -- the NF-e payment group: the intermediary's CNPJ and its profile identification
  CNPJ_INTERMEDIADOR VARCHAR2(14),
  IDENTIFICACAO_PERFIL VARCHAR2(60),
  -- 1: the sale goes through an intermediary's platform (the NF-e's indIntermed)
  UTILIZA_INTERMEDIADOR NUMBER(1),
  -- outgoing-invoice editor: 1 adds the invoice's freight to the total of a "FRIG"/"SOAP" invoice
  FRETE_VALOR_FIXO NUMBER(1) DEFAULT 0,
  -- order entry: the category proposed first, one that bills missing products (a return
  -- invoice is then given), the auxiliary quantity and the commercial stock quota it asks for
  CATEGORIA_DEFAULT NUMBER(1) DEFAULT 0,
  FATURAMENTO_PRODUTO_FALTA NUMBER(1) DEFAULT 0,
  INFORMAR_QTDE_AUX_MOV_ESTOQUE NUMBER(1) DEFAULT 0,
  UTILIZA_COTA_ESTOQUE NUMBER(1) DEFAULT 0,
  -- A: the invoice's titles fall due on presentation ("C/APRES." on the invoice)
  VENCIMENTO_NOTA VARCHAR2(1),
  -- non-zero: a sale to a public body (its invoices show the ICMS discounted)
  VENDA_ORGAO_PUBLICO NUMBER(1) DEFAULT 0,
  -- the printed invoice: 1 shows the ICMS in its totals; 1 prints the freight and takes it into the
  -- ICMS base; 0 with the latter takes the freight out of the printed ICMS base again
  DESTACA_ICMS NUMBER(1) DEFAULT 1,
  CATEGORIA_SEROSA NUMBER(1) DEFAULT 0,
  CALCULA_ICMS_SOBRE_FRETE NUMBER(1) DEFAULT 1,
  -- 1: its freight exits go to the Sintegra file's record 70
  REGISTRO_70 NUMBER(1) DEFAULT 0,
  -- 1: offered as the category of a carrier's MDF-e
  MANIFESTO_ELETRONICO NUMBER(1) DEFAULT 0
);

-- The roles an entity may play; CODIGO_TIPO_ENTIDADE is fixed (1 client, 2 sales
-- agent, 3 supplier, 4 carrier, 5 rancher, 6 livestock adviser, 7 employee,
-- 9 cooperative member, 10 third party); ATIVADO 0 hides the role.
CREATE TABLE TALVO_VEN.TIPO_ENTIDADE (
  ID_TIPO_ENTIDADE      NUMBER(10) PRIMARY KEY,
  CODIGO_TIPO_ENTIDADE  NUMBER(5) NOT NULL,
  DESCRICAO             VARCHAR2(60),
  ATIVADO               NUMBER(1) DEFAULT 1
);

-- An entity has a role through one row here (and the role's own row).
CREATE TABLE TALVO_VEN.RELACIONAMENTO_ENTIDADE (
  ID_RELACIONAMENTO_ENTIDADE  NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE                 NUMBER(10) NOT NULL,
  ID_TIPO_ENTIDADE            NUMBER(10) NOT NULL
);
CREATE SEQUENCE TALVO_VEN.SQ_RELACIONAMENTO_ENTIDADE START WITH 1000;
CREATE INDEX TALVO_VEN.IX_RELACIONAMENTO_ENTIDADE ON TALVO_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_ENTIDADE);

-- Per-user registry permissions, one item per role.
CREATE TABLE TALVO_VEN.SETUP_ENTIDADE (
  ID_SETUP_ENTIDADE  NUMBER(10) PRIMARY KEY,
  USERNAME           VARCHAR2(30) NOT NULL
);
CREATE TABLE TALVO_VEN.ITEM_SETUP_ENTIDADE (
  ID_ITEM_SETUP_ENTIDADE  NUMBER(10) PRIMARY KEY,
  ID_SETUP_ENTIDADE       NUMBER(10) NOT NULL,
  ID_TIPO_ENTIDADE        NUMBER(10) NOT NULL,
  PERMISSAO_CADASTRO      NUMBER(1) DEFAULT 0,
  PERMISSAO_APROVACAO     NUMBER(1) DEFAULT 0,
  PERMISSAO_FULL          NUMBER(1) DEFAULT 0,
  ALTERA_CPF_CNPJ         NUMBER(1) DEFAULT 0,
  ALTERA_CNPJ_MATRIZ NUMBER(1) DEFAULT 0
);

-- An entity's phones (TIPO_TELEFONE: PR, CO, RS, CE, OU, RC, FX).
CREATE TABLE TALVO_VEN.TELEFONE_ENTIDADE (
  ID_TELEFONE_ENTIDADE  NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE           NUMBER(10) NOT NULL,
  TIPO_TELEFONE         VARCHAR2(2),
  DDI                   NUMBER(4),
  DDD                   NUMBER(4),
  NUMERO_TELEFONE       NUMBER(12)
);
CREATE SEQUENCE TALVO_VEN.SQ_TELEFONE_ENTIDADE START WITH 1000;

-- E-mail purposes (FA billing, FI financial, …) and the view screens read.
CREATE TABLE TALVO_VEN.TIPO_EMAIL (
  CODIGO     VARCHAR2(2) PRIMARY KEY,
  DESCRICAO  VARCHAR2(40)
);
CREATE VIEW TALVO_VEN.V_TIPO_EMAIL AS SELECT CODIGO, DESCRICAO FROM TALVO_VEN.TIPO_EMAIL;
-- The entities as the lookups of transport read them.
CREATE VIEW TALVO_VEN.V_ENTIDADE AS SELECT * FROM TALVO_VEN.ENTIDADE;

-- The billing relation of the load lists: one row per invoice that stands
-- (not cancelled) with its accounting total.
CREATE VIEW TALVO_VEN.V_RELACAO_FATURAMENTO AS
  SELECT N.SEQUENCIAL_ROMANEIO, N.SEQUENCIAL_NOTA_SAIDA, N.SEQUENCIAL_PEDIDO, N.VALOR_TOTAL AS VALOR_TOTAL_CONTABIL
    FROM TALVO_MAT.NOTA_SAIDA N
   WHERE NVL(N.SITUACAO, ' ') <> 'C';

-- Client pre-registrations typed by sales staff, made effective or cancelled
-- in the registry (SITUACAO: P pending, E effective, C cancelled).
CREATE TABLE TALVO_VEN.ENTIDADE_PRE_CADASTRO (
  ID_ENTIDADE_PRE_CADASTRO  NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE               NUMBER(10),
  RAZAO_SOCIAL              VARCHAR2(100),
  FANTASIA                  VARCHAR2(100),
  ENDERECO                  VARCHAR2(100),
  ENDERECO_NUMERO           VARCHAR2(20),
  ENDERECO_COMPLEMENTO      VARCHAR2(100),
  ENDERECO_BAIRRO           VARCHAR2(60),
  CIDADE                    VARCHAR2(60),
  CEP                       VARCHAR2(10),
  UF                        VARCHAR2(2),
  ID_PAIS                   NUMBER(10),
  E_MAIL                    VARCHAR2(200),
  CAIXA_POSTAL              VARCHAR2(20),
  FONE                      VARCHAR2(20),
  FAX                       VARCHAR2(20),
  CELULAR                   VARCHAR2(20),
  CONTATO                   VARCHAR2(150),
  TIPO_ENTIDADE             VARCHAR2(1),
  CPF_CNPJ                  VARCHAR2(20),
  RG_INSCRICAO              VARCHAR2(20),
  INSCRICAO_MUNICIPAL       VARCHAR2(20),
  DATA_CADASTRO             DATE,
  DATA_NASCIMENTO           DATE,
  DATA_EFETIVACAO           DATE,
  DATA_CANCELAMENTO         DATE,
  SITUACAO                  VARCHAR2(1) DEFAULT 'P',
  MOTIVO_CANCELAMENTO       VARCHAR2(400),
  SUGESTAO_LIMITE_CREDITO   NUMBER(15,2),
  SEQUENCIAL_REGIAO_VENDA   NUMBER(10),
  SEQUENCIAL_TABELA_PRECO   NUMBER(10),
  CODIGO_REPRESENTANTE      NUMBER(10),
  -- database user who entered it; user who made it effective
  USUARIO_CRIACAO           VARCHAR2(30),
  USUARIO_CRIACAO_EFETIVA   VARCHAR2(30),
  OBSERVACAO                VARCHAR2(2000)
);
CREATE SEQUENCE TALVO_VEN.SQ_ENTIDADE_PRE_CADASTRO START WITH 1000;

-- Carriers: the role row of an entity that carries goods.
CREATE TABLE TALVO_VEN.TRANSPORTADORA (
  SEQUENCIAL_TRANSPORTADORA  NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE                NUMBER(10),
  RAZAO_SOCIAL               VARCHAR2(100),
  ENDERECO                   VARCHAR2(100),
  NUMERO                     VARCHAR2(20),
  BAIRRO                     VARCHAR2(60),
  CIDADE                     VARCHAR2(60),
  CEP                        VARCHAR2(10),
  UF                         VARCHAR2(2),
  CGC                        VARCHAR2(20),
  -- "J" a firm, "F" a person: how the invoices mask CGC
  TIPO_PESSOA                VARCHAR2(1),
  INSCRICAO_ESTADUAL         VARCHAR2(20),
  TELEFONE                   VARCHAR2(20),
  FAX                        VARCHAR2(20),
  GERAR_CONHECIMENTO_TRANSPORTE  NUMBER(1) DEFAULT 0,
  MDFE_GERAR                     NUMBER(1) DEFAULT 0,
  GERA_MDFE_AUTOMATICO           NUMBER(1) DEFAULT 0,
  TIPO_TRANSPORTADOR             VARCHAR2(3),
  ALIQUOTA_FRETE                 NUMBER(7,4),
  -- after its load lists' invoices are sent the carrier is mailed from its template
  ENVIAR_EMAIL_TRANSPORTADORA    NUMBER(1) DEFAULT 0,
  ID_AUTO_TEXTO                  NUMBER(10),
  -- 1: the carrier's trips are announced to the trip-monitoring service
  UTILIZA_SISTEMA_MONITORAMENTO  NUMBER(1),
  -- 1: the freight platform releases the carrier's payment by itself
  LIBERACAO_PAGAMENTO NUMBER(1),
  -- the carrier's national road-freight registration (RNTRC)
  RNTRC                          VARCHAR2(20),
  -- the carrier's own vehicle, which the purchase invoices it brings name
  PLACA_VEICULO                  VARCHAR2(10),
  UF_PLACA                       VARCHAR2(2),
  -- 1: takes subcontracted carriage (the freight bills' transport observation)
  ACEITA_OBS_SUBCONTRATO         NUMBER(1) DEFAULT 0,
  -- the carrier form: load capacity in kg and m3, manager (a person entity), leaf accounting account
  CAPACIDADE_CARGA               NUMBER(15,3) DEFAULT 0,
  CAPACIDADE_M3                  NUMBER(15,3) DEFAULT 0,
  ID_ENTIDADE_GERENTE            NUMBER(10),
  CODIGO_CONTA_CONTABIL          NUMBER(10),
  ID_CALCULO_FRETE               NUMBER(10),
  -- purchase freight: its method and, with GERA_CTRC, the CTRC the freight closing generates
  ID_CALCULO_FRETE_COMPRA        NUMBER(10),
  GERA_CTRC                      NUMBER(1) DEFAULT 0,
  ESPECIE                        VARCHAR2(5),
  SERIE                          VARCHAR2(5),
  SEQUENCIAL_CATEGORIA_ENTRADA   NUMBER(10),
  NATUREZA_OPERACAO_DE           VARCHAR2(10),
  NATUREZA_OPERACAO_FE           VARCHAR2(10),
  -- the monitoring fee discounted (FORMA_DESCONTO R per load list, P per order) and its products
  DESCONTAR_TAXA_MONITORAMENTO   NUMBER(1) DEFAULT 0,
  TAXA_MONITORAMENTO             NUMBER(15,2),
  FORMA_DESCONTO                 VARCHAR2(1),
  TIPO_COMESTIVEL                NUMBER(1) DEFAULT 0,
  TIPO_NAO_COMESTIVEL            NUMBER(1) DEFAULT 0,
  -- CT-e: series, out-of-state series, PIS/COFINS situation and rates; the RNTRC is above
  SERIE_TRANSPORTE               VARCHAR2(3),
  UTILIZA_SERIE_TRAN_FORA_ESTADO NUMBER(1) DEFAULT 0,
  SERIE_TRANSPORTE_FORA_ESTADO   VARCHAR2(3),
  SITUACAO_TRIBUTARIA_PIS_COFINS VARCHAR2(3),
  ALIQUOTA_PIS                   NUMBER(7,4),
  ALIQUOTA_COFINS                NUMBER(7,4),
  RNTRC_DATA_VALIDADE            DATE,
  RNTRC_SITUACAO                 VARCHAR2(30),
  -- MDF-e: TIPO_EMITENTE 1 transport service, 2 not (NULL: none), its order category
  MDFE_SERIE                     VARCHAR2(3),
  TIPO_EMITENTE                  NUMBER(1),
  SEQUENCIAL_CATEGORIA_PEDIDO    NUMBER(10),
  -- subcontracting: CC current account, CF freight letter, CI manual CIOT, CA automatic CIOT; the payables
  SUBCONTRATADO                  NUMBER(1) DEFAULT 0,
  TIPO_SUBCONTRATACAO            VARCHAR2(2),
  EMPRESA_LOCAL_PAGAR            NUMBER(5),
  ESPECIE_TITULO_PAGAR           NUMBER(10),
  CODIGO_EMPENHO_PAGAR           NUMBER(10),
  -- the freight card and its holder (automatic CIOT); STATUS as the card provider last gave it
  CODIGO_BANCO                   NUMBER(5),
  NUMERO_CARTAO                  VARCHAR2(30),
  TIPO_CARTAO                    NUMBER(5),
  NUMERO_CONTROLE                VARCHAR2(30),
  STATUS                         VARCHAR2(200),
  PORTADOR_NOME                  VARCHAR2(100),
  PORTADOR_CPF                   VARCHAR2(20),
  PORTADOR_RG                    VARCHAR2(20),
  PORTADOR_DATA_NASCIMENTO       DATE,
  OPERADORA_CELULAR              NUMBER(5),
  TIPO_PROPRIEDADE               NUMBER(5),
  RESIDE_DESDE                   DATE
);

-- A carrier's purchase-freight value shared among the group's companies (two shares of title species).
CREATE TABLE TALVO_VEN.RATEIO_VALOR_FRETE_COMPRA (
  ID_RATEIO_VALOR_FRETE_COMPRA NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TRANSPORTADORA    NUMBER(10) NOT NULL,
  CODIGO_EMPRESA               NUMBER(5),
  PERCENTUAL1                  NUMBER(7,3),
  ESPECIE1                     NUMBER(10),
  PERCENTUAL2                  NUMBER(7,3),
  ESPECIE2                     NUMBER(10)
);
CREATE SEQUENCE TALVO_VEN.SQ_RATEIO_VALOR_FRETE_COMPRA START WITH 1;

-- A carrier's series per company: CT-e, out-of-state CT-e and MDF-e.
CREATE TABLE TALVO_VEN.TRANSPORTADORA_CTE (
  SEQUENCIAL_TRANSPORTADORA_CTE NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TRANSPORTADORA     NUMBER(10) NOT NULL,
  CODIGO_EMPRESA                NUMBER(5) NOT NULL,
  SERIE_TRANSPORTE              VARCHAR2(3),
  SERIE_TRANSPORTE_FORA_ESTADO  VARCHAR2(3),
  SERIE_MDFE                    VARCHAR2(3)
);
CREATE SEQUENCE TALVO_VEN.SQ_TRANSPORTADORA_CTE START WITH 1;

-- A carrier's cargo-insurance policies; the last save's server time and user.
CREATE TABLE TALVO_VEN.TRANSPORTADORA_SEGURO (
  ID_TRANSPORTADORA_SEGURO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TRANSPORTADORA NUMBER(10) NOT NULL,
  ID_SEGURADORA             NUMBER(10),
  NOME_SEGURADORA           VARCHAR2(60),
  NUMERO_APOLICE            VARCHAR2(30),
  DATA_CONTRATO             DATE,
  DATA_VALIDADE             DATE,
  VALOR_LIMITE_APOLICE      NUMBER(15,2),
  VALOR_LIMITE_FRACIONADO   NUMBER(15,2),
  DATA_CRIACAO              DATE,
  USUARIO_CRIACAO           VARCHAR2(30)
);
CREATE SEQUENCE TALVO_VEN.SQ_TRANSPORTADORA_SEGURO START WITH 1;

-- A carrier's debt-clearance certificates.
CREATE TABLE TALVO_VEN.TRANSPORTADORA_CND (
  ID_TRANSPORTADORA_CND     NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TRANSPORTADORA NUMBER(10) NOT NULL,
  NUMERO                    VARCHAR2(30),
  PROTOCOLO                 VARCHAR2(30),
  DATA_VALIDADE             DATE
);
CREATE SEQUENCE TALVO_VEN.SQ_TRANSPORTADORA_CND START WITH 1;

-- The phone operators the card provider knows (its ids).
CREATE VIEW TALVO_VEN.V_OPERADORA_CELULAR AS
  SELECT 1 ID, 'Vivo' DESCRICAO FROM DUAL
  UNION ALL SELECT 2, 'Claro' FROM DUAL
  UNION ALL SELECT 3, 'TIM' FROM DUAL
  UNION ALL SELECT 4, 'Oi' FROM DUAL
  UNION ALL SELECT 5, 'Nextel' FROM DUAL
  UNION ALL SELECT 6, 'Algar' FROM DUAL;

-- Products sold. TIPO_UNIDADE_MEDIDA "U" bills by quantity, anything else by weight.
CREATE TABLE TALVO_VEN.PRODUTO (
  SEQUENCIAL_PRODUTO        NUMBER(10) PRIMARY KEY,
  CODIGO_PRODUTO            VARCHAR2(20) NOT NULL,
  DESCRICAO                 VARCHAR2(120) NOT NULL,
  -- the product's note printed under its line on some stand-alone invoice forms
  OBSERVACAO                VARCHAR2(255),
  UNIDADE_MEDIDA            VARCHAR2(6),
  TIPO_UNIDADE_MEDIDA       VARCHAR2(1),
  -- how many units of its material a box of the product holds (1: the material's unit product)
  QUANTIDADE_CAIXA          NUMBER(15,4),
  -- 1: an edible product (its certificates print on the edible form)
  COMESTIVEL                NUMBER(1) DEFAULT 0,
  TIPO_CLASSIFICACAO        VARCHAR2(3),
  TIPO_VENDA                VARCHAR2(1),
  NCM                       VARCHAR2(8),
  ID_CLASSIFICACAO_FISCAL   NUMBER(10),
  CODIGO_EAN                VARCHAR2(14),
  CODIGO_BARRA              VARCHAR2(60),
  PADRAO_CODIGO_BARRA       VARCHAR2(60),
  LINHA                     VARCHAR2(60),
  MARCA                     VARCHAR2(60),
  ESPECIE_VOLUMES           VARCHAR2(30),
  SEQUENCIAL_GRUPO_ICMS     NUMBER(10),
  ID_EMBALAGEM      NUMBER(10),
  EMBALAGEM_INDIVIDUAL      NUMBER(15,4),
  QUANTIDADE_EMBALAGEM      NUMBER(15,4),
  METODO_CONVERSAO_UNIDADE  VARCHAR2(1),  -- E: the box quantity divides, else multiplies
  TARA_PRODUCAO             NUMBER(15,4),
  PESO_MEDIO_PRODUTO        NUMBER(15,4),
  MEDIA_PESO_UNIDADE        NUMBER(15,4),
  FAIXA_PRODUTO_INICIAL     NUMBER(15,3),
  FAIXA_PRODUTO_FINAL       NUMBER(15,3),
  OBSERVACOES_CORPO         VARCHAR2(2000),
  PESO_BRUTO                NUMBER(15,4),
  ROMANEIO_COMPOSICAO       NUMBER(1) DEFAULT 0,
  ATIVO                     NUMBER(1) DEFAULT 1,
  -- order entry: net weight and the unit prices are given in (KG)
  PESO_LIQUIDO NUMBER(15,4),
  UNIDADE_PESO VARCHAR2(6),
  -- load-list detail: gross weight typed at closing; the material of the bar code
  INF_PESO_BRUTO_FECHA_ROMANEIO NUMBER(1) DEFAULT 0,
  CODIGO_MATERIAL NUMBER(10),
  -- issued-invoice form and its print layouts
  TIPO_FRETE VARCHAR2(1),
  -- print data sets of the issued-invoice form
  DESCRICAO_FATURAMENTO VARCHAR2(120),
  DESCRICAO_EXPORTACAO VARCHAR2(120),
  SUBSTITUICAO_PIS_COFINS NUMBER(1) DEFAULT 0,
  SUBSTITUICAO_RETENCAO NUMBER(1) DEFAULT 0,
  -- the product line the price tables price by
  SEQUENCIAL_LINHA NUMBER(10),
  -- item detail: the unit it is shipped in (U/P), the default shipping mode (L/B), units, day production, incubation hours, moved by quantity (L)
  TIPO_UNIDADE_EXPEDICAO VARCHAR2(1),
  FORMA_EXPEDICAO_PADRAO VARCHAR2(1),
  CODIGO_UNIDADE_MEDIDA VARCHAR2(6),
  CODIGO_UNIDADE_PESO VARCHAR2(6),
  PERMITE_CARREGAR_PRODUCAO_DIA NUMBER(1) DEFAULT 0,
  TEMPO_INCUBACAO NUMBER(5),
  FORMA_MOVIMENTACAO VARCHAR2(1),
  -- 1: counted by the quantity shipped (boxes), which the invoices may state per box
  APURACAO_QUANTIDADE_EXPEDIDA NUMBER(1) DEFAULT 0,
  -- the collective packaging's weight per item (the tare of a purchase invoice's weights)
  EMBALAGEM_COLETIVA NUMBER(15,4),
  -- the product's text on sanitary certificates (the billing description without it)
  DESCRICAO_CERTIFICADO VARCHAR2(120),
  -- the inspection number of the plant that makes it
  SIF VARCHAR2(10),
  -- how it is kept on the road (TIPO_CONSERVACAO: chilled, frozen …), for the freight bills' notes
  ID_TIPO_CONSERVACAO NUMBER(10),
  -- the unit the Ravex service knows the product by, and its id there
  UNIDADE_MEDIDA_INDEA VARCHAR2(6),
  ID_INTEGRACAO_RAVEX VARCHAR2(30),
  -- the product this one is a component of (a cut of a carcass): the physical receipt of a
  -- purchase invoice shows what came back of each component under its parent
  SEQUENCIAL_PRODUTO_PAI NUMBER(10)
);
CREATE UNIQUE INDEX TALVO_VEN.UK_PRODUTO_CODIGO ON TALVO_VEN.PRODUTO (CODIGO_PRODUTO);

-- How products are kept while carried ("RESFRIADO", "CONGELADO" …).
CREATE TABLE TALVO_VEN.TIPO_CONSERVACAO (
  ID_TIPO_CONSERVACAO  NUMBER(10) PRIMARY KEY,
  DESCRICAO            VARCHAR2(60)
);

-- How a product is certified: its text on the certificate and, when set, the
-- quantity factor and weight percentage of each certified part.
CREATE TABLE TALVO_VEN.COMPOSICAO_CERTIFICADO (
  SEQUENCIAL_PRODUTO  NUMBER(10) NOT NULL,
  DESCRICAO           VARCHAR2(120),
  QUANTIDADE          NUMBER(15,4),
  PERCENTUAL          NUMBER(7,4)
);

-- The items typed on the stand-alone certificate screen, private to the session.
CREATE GLOBAL TEMPORARY TABLE TALVO_VEN.TEMP_CERTIFICADO_AVULSA (
  SEQUENCIAL_PRODUTO  NUMBER(10) NOT NULL,
  PESO                NUMBER(15,3),
  VOLUME              NUMBER(15,2),
  NATUREZA            VARCHAR2(30)
) ON COMMIT PRESERVE ROWS;

-- Composed products: one row per component (SEQUENCIAL_PRODUTO_FILHO).
CREATE TABLE TALVO_VEN.COMPOSICAO (
  SEQUENCIAL_PRODUTO        NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO_FILHO  NUMBER(10) NOT NULL,
  QUANTIDADE                NUMBER(15,4)
);
-- Substitutes of a product: a manual invoice item whose own lots weigh nothing
-- takes the free lots of its substitutes (PRODUTO_SUBSTITUIDO).
CREATE TABLE TALVO_VEN.GRUPO_PRODUTO (
  SEQUENCIAL_PRODUTO   NUMBER(10) NOT NULL,
  PRODUTO_SUBSTITUIDO  NUMBER(10) NOT NULL
);

-- Sales orders. SITUACAO: A approved, E, F billed, C cancelled. An order is in
-- a load list through SEQUENCIAL_ROMANEIO, at ORDEM_CARREGAMENTO.
CREATE TABLE TALVO_VEN.PEDIDO (
  SEQUENCIAL_PEDIDO             NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA                NUMBER(5) NOT NULL,
  NUMERO_PEDIDO                 NUMBER(10),
  CODIGO_CLIENTE                NUMBER(10),
  DATA_EMISSAO                  DATE,
  DATA_ENTREGA                  DATE,
  SITUACAO                      VARCHAR2(1),
  -- a cancelled order whose invoice is to be issued again for reprinting (1)
  REIMPRIMIR_NOTA               NUMBER(1) DEFAULT 0,
  EXPEDIDO                      NUMBER(1) DEFAULT 0,
  SEQUENCIAL_ROMANEIO           NUMBER(10),
  ORDEM_CARREGAMENTO            NUMBER(5),
  SEQUENCIAL_ROMANEIO_ANTERIOR  NUMBER(10),
  SEQUENCIAL_CATEGORIA_PEDIDO   NUMBER(10),
  ID_ESPECIE_COBRANCA           NUMBER(5),
  SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10),
  CODIGO_REPRESENTANTE          NUMBER(10),
  CODIGO_EQUIPE_VENDA           NUMBER(10),
  SEQUENCIAL_REGIAO_VENDA       NUMBER(10),
  SEQUENCIAL_TRANSPORTADORA     NUMBER(10),
  CODIGO_MODALIDADE_FRETE       NUMBER(2),
  TIPO_FRETE                    VARCHAR2(1),
  MERCADO                       VARCHAR2(1),
  CODIGO_NATUREZA_OPERACAO      VARCHAR2(10),
  CODIGO_OBJETO_CUSTO           NUMBER(10),
  REENTREGA                     NUMBER(1) DEFAULT 0,
  COBRAR_FRETE_VENDA            NUMBER(1) DEFAULT 0,
  DESPESA_ADICIONAL             NUMBER(15,2),
  VALOR_FRETE                   NUMBER(15,4),
  VALOR_FRETE_PAGAR             NUMBER(15,2),
  RATEIO_FRETE                  NUMBER(15,2),
  FRETE_CFOP_RETENCAO           VARCHAR2(10),
  FRETE_BASE_ICMS_RETENCAO      NUMBER(15,2),
  FRETE_ALIQUOTA_ICMS_RETENCAO  NUMBER(7,4),
  FRETE_VALOR_ICMS_RETENCAO     NUMBER(15,2),
  FRETE_VALOR_SERVICO_RETENCAO  NUMBER(15,2),
  VALOR_TOTAL                   NUMBER(15,2),
  PESO_LIQUIDO                  NUMBER(15,3),
  PESO_BRUTO                    NUMBER(15,3),
  QUANTIDADE_VOLUMES            NUMBER(10),
  OBSERVACAO                    VARCHAR2(4000),
  OBSERVACAO_NOTA               VARCHAR2(4000),
  OBSERVACAO_LOCAL_ENTREGA      VARCHAR2(2000),
  TITULO_ADIANTAMENTO           NUMBER(1) DEFAULT 0,
  DISTRIBUIDO                   NUMBER(1) DEFAULT 0,
  SITUACAO_SEFAZ_EXPEDICAO      VARCHAR2(1),
  SITUACAO_SEFAZ_FATURAMENTO    VARCHAR2(1),
  ID_INTEGRACAO_RAVEX           NUMBER(15),
  ID_ENTREGA_RAVEX              NUMBER(15),
  -- the order's delivery in the billed trip at the Ravex service
  ID_ENTREGA_MONITORAMENTO      VARCHAR2(30),
  USUARIO_INCLUSAO              VARCHAR2(30),
  DATA_INCLUSAO                 DATE,
  -- order entry: price table, sales team, closing, discounts, who and when, taxpayer status (H/B/N/F)
  SEQUENCIAL_TABELA_PRECO NUMBER(10),
  ID_EQUIPE_VENDA NUMBER(10),
  FECHADO NUMBER(1) DEFAULT 0,
  USUARIO_DIGITACAO VARCHAR2(30),
  DESCONTO_PROMOCIONAL NUMBER(7,4),
  DESCONTO_CONCEDIDO NUMBER(7,4),
  DESCONTO_ESPECIAL NUMBER(7,4),
  DESCONTO_DUPLICATA NUMBER(7,4),
  DATA_FATURAMENTO DATE,
  DATA_CANCELAMENTO DATE,
  USUARIO_CANCELAMENTO VARCHAR2(30),
  DATA_ALTERACAO DATE,
  USUARIO_ALTERACAO VARCHAR2(30),
  DATA_CRIACAO DATE,
  USUARIO_CRIACAO VARCHAR2(30),
  ID_CONTRATO NUMBER(10),
  QUANTIDADE_PREVISTA NUMBER(15,3),
  PEDIDO_PLATAFORMA NUMBER(1) DEFAULT 0,
  SITUACAO_SINTEGRA VARCHAR2(1),
  SITUACAO_SEFAZ_REMESSA VARCHAR2(1),
  CARTAO_SITUACAO VARCHAR2(1),
  -- Supplier Pay financing: the transaction, the pre-authorised amount and until when it holds
  SUPPLIER_CODIGO_TRANSACAO VARCHAR2(60),
  SUPPLIER_VALOR_AUTORIZADO NUMBER(15,2),
  SUPPLIER_VALIDADE_AUTORIZACAO DATE,
  ID_SECAO_COMERCIAL NUMBER(10),
  USUARIO_INCLUSAO_ROMANEIO VARCHAR2(30),
  DATA_INCLUSAO_ROMANEIO DATE,
  -- A from a warehouse
  LOCAL_EXPEDICAO VARCHAR2(1),
  -- order list: export port, client of the shipment invoice, return invoice
  -- (TALVO_MAT.NOTA_ENTRADA) and the observations the order detail edits
  SEQUENCIAL_PORTO NUMBER(10),
  CODIGO_CLIENTE_REMESSA NUMBER(10),
  NOTA_DEVOLUCAO NUMBER(10),
  OBSERVACAO_CORPO_NOTA VARCHAR2(4000),
  OBSERVACAO_CERTIFICADO VARCHAR2(4000),
  OBSERVACAO_FRETE VARCHAR2(4000),
  OBSERVACAO_PEDIDO VARCHAR2(4000),
  OBSERVACAO_NOTA_REMESSA VARCHAR2(4000),
  -- order detail: arrival and shipping dates, typing form, client's order number, origin, agreed discount, reserved invoice number, store network, delivery place
  DATA_CHEGADA DATE,
  FORMA_PEDIDO VARCHAR2(2),
  PEDIDO_CLIENTE VARCHAR2(30),
  ORIGEM VARCHAR2(1),
  CONDICAO_DESCONTO_VALOR NUMBER(7,4),
  CONDICAO_DESCONTO_ACRESCER NUMBER(1),
  DATA_EMBARQUE DATE,
  NUMERO_RESERVADO_NOTA NUMBER(10),
  SERIE_RESERVADO_NOTA VARCHAR2(3),
  OBS_CONT VARCHAR2(2000),
  DISTRIBUICAO_REDE NUMBER(1) DEFAULT 0,
  SEQUENCIAL_LOCAL_ENTREGA NUMBER(10),
  COMISSAO NUMBER(7,4),
  SEQUENCIAL_COTA NUMBER(10),
  SEQUENCIAL_REDESPACHO NUMBER(10),
  PREFERENCIA_FATURAMENTO VARCHAR2(1),
  CODIGO_NATUREZA_REMESSA VARCHAR2(10),
  -- issued-invoice form and its print layouts
  DATA_IMPRESSAO_NOTA DATE,
  -- the order a store-network order was generated from
  SEQUENCIAL_PEDIDO_ORIGEM NUMBER(10),
  -- item detail: the sales sector the quota of a product is counted by
  SEQUENCIAL_SETOR_VENDA NUMBER(10),
  -- order list: printed by the order report (1), the reason of a cancellation
  IMPRESSO NUMBER(1) DEFAULT 0,
  SEQUENCIAL_MOTIVO_CANCELAMENTO NUMBER(10),
  -- closing: 1 after a plain reopening (the database validates the order again);
  -- the card payment link of the order and the order number of its payment
  REVALIDAR_PEDIDO NUMBER(1) DEFAULT 0,
  ID_LINK VARCHAR2(60),
  ORDER_NUMBER_LINK VARCHAR2(60),
  -- the card payment link's address, and the share added to the order's value for its pre-authorisation
  URL_LINK VARCHAR2(500),
  PERC_PRE_AUTORIZACAO NUMBER(5,2),
  -- read by the order list and the screens after it
  VALOR NUMBER(15,2),
  DATA_APROVACAO DATE,
  PERCENTUAL_FATURAMENTO NUMBER(7,4),
  PERCENTUAL_RECEBIMENTO NUMBER(7,4),
  SEQUENCIAL_FATURA NUMBER(10),
  HORA_CHEGADA VARCHAR2(8),
  DATA_AGENDAMENTO DATE,
  USUARIO_AGENDAMENTO VARCHAR2(30),
  MOTIVO_AGENDAMENTO VARCHAR2(400),
  CODIGO_ERRO VARCHAR2(400),
  HORA_INICIAL VARCHAR2(8),
  HORA_FINAL VARCHAR2(8),
  MOTIVO_PENDENCIA VARCHAR2(400),
  USUARIO_APROVACAO VARCHAR2(30),
  SEQUENCIAL_PEDIDO_PRINCIPAL NUMBER(10),
  ID_MOVIMENTO_CHEQUE NUMBER(10),
  FORMATO_TROCA VARCHAR2(1),
  ID_CHEQUE_TROCA NUMBER(10),
  DATA_VENCIMENTO DATE,
  ID_SAFRA_CULTURA NUMBER(10),
  ID_TIPO_FATURAMENTO NUMBER(10),
  ID_PROPRIEDADE_RURAL NUMBER(10),
  QUANTIDADE_ITENS NUMBER(10),
  ENTREGA_IMEDIATA NUMBER(1),
  VALOR_NEGOCIADO NUMBER(15,2),
  CODIGO_EMPRESA_TRANSFERENCIA NUMBER(10),
  PERCENTUAL_FRETE NUMBER(7,4),
  MARGEM_PEDIDO NUMBER(7,4),
  BK_USUARIO_APROVACAO VARCHAR2(30),
  BK_USUARIO_CANCELAMENTO VARCHAR2(30),
  ABATIMENTO_TITULO NUMBER(15,2),
  ABATIMENTO_TITULO_DEVOLUCAO NUMBER(15,2),
  NUMERO_PEDIDO_AFV VARCHAR2(30),
  CAIXA_POSTAL VARCHAR2(20),
  ACEITA_PEDIDO_PARCIAL NUMBER(1),
  VALOR_SEGURO NUMBER(15,2),
  SEQUENCIAL_ROMANEIO_ANTECIPADO NUMBER(10),
  DESTACA_FRETE_SEGURO_NOTA_EXP NUMBER(1),
  CODIGO_EMPRESA_DESTINO NUMBER(10),
  DATA_DESTINO DATE,
  USUARIO_DESTINO VARCHAR2(30),
  TOLERANCIA NUMBER(7,4),
  UTILIZA_COTA_ESTOQUE NUMBER(1),
  BLOQUEIA_FORMA_EXPEDICAO NUMBER(1),
  -- the Pathfind route of the order and its point of interest on it
  ROTA_MONITORAMENTO_ID         NUMBER(15),
  ROTA_MONITORAMENTO_POI        VARCHAR2(60)
);
CREATE SEQUENCE TALVO_VEN.SQ_PEDIDO START WITH 1;
CREATE UNIQUE INDEX TALVO_VEN.UK_PEDIDO_NUMERO ON TALVO_VEN.PEDIDO (CODIGO_EMPRESA, NUMERO_PEDIDO);
CREATE INDEX TALVO_VEN.IX_PEDIDO_ROMANEIO ON TALVO_VEN.PEDIDO (SEQUENCIAL_ROMANEIO);
-- A client's orders: its pending orders weigh on its credit at every item saved.
CREATE INDEX TALVO_VEN.IX_PEDIDO_CLIENTE ON TALVO_VEN.PEDIDO (CODIGO_CLIENTE);

-- Order items. QUANTIDADE_FATURAR is what billing invoices; QUANTIDADE_ORIGINAL
-- restores it when an item missing at expedition comes back.
CREATE TABLE TALVO_VEN.ITEM_PEDIDO (
  -- the item's Ravex id once the route planner took it
  ID_INTEGRACAO_RAVEX NUMBER(15),
  SEQUENCIAL_ITEM_PEDIDO   NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_PEDIDO        NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO       NUMBER(10) NOT NULL,
  QUANTIDADE               NUMBER(15,4),
  QUANTIDADE_ORIGINAL      NUMBER(15,4),
  QUANTIDADE_FATURAR       NUMBER(15,4),
  QUANTIDADE_EXPEDIDO      NUMBER(15,4),
  QUANTIDADE_PESO          NUMBER(15,3),
  QUANTIDADE_PESO_BRUTO    NUMBER(15,3),
  VALOR_UNITARIO           NUMBER(15,6),
  DESCONTO                 NUMBER(7,4),
  -- the rate of a commercial agreement the client's titles are rebated by
  DESCONTO_CONTRATUAL      NUMBER(7,4),
  VALOR_TOTAL_PRODUTO      NUMBER(15,2),
  EXPEDIDO                 NUMBER(1) DEFAULT 0,
  CANCELADO                NUMBER(1) DEFAULT 0,
  ROTULO                   VARCHAR2(30),
  NUMERO_LOTE_PRODUTO      VARCHAR2(30),
  DATA_PRODUCAO            DATE,
  ID_CULTURA               NUMBER(10),
  -- the item's own billing text; the product's when empty (return invoices print it)
  DESCRICAO_FATURAMENTO    VARCHAR2(120),
  -- order entry: U sold by the unit; average stock weight; B shipped in bulk; 1 price below the table, not released yet
  TIPO_UNIDADE_MEDIDA VARCHAR2(1),
  PESO_MEDIO_ESTOQUE NUMBER(15,4),
  MODO_EMBARQUE VARCHAR2(1),
  AGUARDANDO_LIBERACAO NUMBER(1) DEFAULT 0,
  -- reclassification: the product current account the item enters
  SEQ_CONTA_CORRENTE_ENTRADA NUMBER(10),
  -- order detail: table and minimum prices, cost, loading rules, the client's available credit when saved
  VALOR_UNITARIO_TABELA NUMBER(15,6),
  VALOR_UNITARIO_MINIMO NUMBER(15,6),
  ACRESCIMO_FINANCEIRO NUMBER(15,4),
  PRECO_CUSTO NUMBER(15,4),
  PESO_MINIMO_EXPEDICAO NUMBER(15,3),
  PERMITE_CARREGAR_PRODUCAO_DIA NUMBER(1) DEFAULT 0,
  PESO_BRUTO NUMBER(15,3),
  COMISSAO NUMBER(7,4),
  DATA_VALIDADE DATE,
  DESATIVAR_CONTRATO NUMBER(1) DEFAULT 0,
  LIMITE_CREDITO_CLIENTE NUMBER(15,2),
  OBSERVACAO VARCHAR2(500),
  SEQUENCIAL_TABELA_PRECO NUMBER(10),
  -- the FIFO campaign the item was sold under (never held to the maximum price)
  ID_CAMPANHA_FIFO NUMBER(10),
  -- item detail: billing product and unit, client codes, auxiliary quantity, negotiated weight, sales order, slaughter destination
  CODIGO_PRODUTO_FATURAMENTO VARCHAR2(20),
  UNIDADE_MEDIDA_FATURAMENTO VARCHAR2(6),
  QUANTIDADE_FATURAMENTO NUMBER(15,3),
  VALOR_UNITARIO_FATURAMENTO NUMBER(15,4),
  SEQUENCIAL_PRODUTO_FATURAMENTO NUMBER(10),
  CODIGO_UNIDADE_MEDIDA VARCHAR2(6),
  QUANTIDADE_EMBALAGEM NUMBER(15,4),
  CODIGO_ITEM_PEDIDO_CLIENTE NUMBER(10),
  CODIGO_PRODUTO_CLIENTE VARCHAR2(60),
  QUANTIDADE_AUXILIAR NUMBER(15,3),
  PESO_MINIMO_NEGOCIADO NUMBER(15,3),
  ID_ORDEM_VENDA NUMBER(10),
  ID_DESTINO_ABATE NUMBER(10),
  TRAVA_QTDE_ITEM_REFATURADO NUMBER(1) DEFAULT 0,
  -- export: the item's drawback number
  NUMERO_DRAWNBACK VARCHAR2(20),
  -- product cuts: the quantity cut (the item's unit) and taken back into an order, the last cut,
  -- and the discard (both set: no longer pending)
  QUANTIDADE_CORTE NUMBER(15,4),
  QUANTIDADE_RESGATADA NUMBER(15,4),
  DATA_CORTE DATE,
  USUARIO_CORTE VARCHAR2(30),
  JUSTIFICATIVA_CORTE VARCHAR2(100),
  DATA_DESCARTE DATE,
  USUARIO_DESCARTE VARCHAR2(30),
  -- returns of goods (PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO): the quantity returned and the
  -- amount granted back over every return of the item, the last return's reason and kind letter
  -- (Q weight loss, B bonus, R re-invoicing, O abatement on another sale, D return)
  QUANTIDADE_DEVOLVIDA NUMBER(15,4),
  DESCONTO_DEVOLUCAO NUMBER(15,2),
  CODIGO_MOTIVO_DEVOLUCAO NUMBER(10),
  TIPO_DEVOLUCAO VARCHAR2(1)
);
CREATE SEQUENCE TALVO_VEN.SQ_ITEM_PEDIDO START WITH 1;
-- Expedition criteria of an order item: CRITERIO "P" production date, "V" validity date (FIFO/FEFO
-- between the two dates), "L" lot; AUTOMATICO 1 created by the database for campaign items.
CREATE TABLE TALVO_VEN.CRITERIO_EXPEDICAO (
  ID_CRITERIO_EXPEDICAO   NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ITEM_PEDIDO  NUMBER(10) NOT NULL,
  DATA_INICIAL            DATE,
  DATA_FINAL              DATE,
  QUANTIDADE              NUMBER(15,3),
  USUARIO_CRIACAO         VARCHAR2(30),
  AUTOMATICO              NUMBER(1) DEFAULT 0,
  NUMERO_LOTE             VARCHAR2(30),
  CRITERIO                VARCHAR2(1)
);
CREATE SEQUENCE TALVO_VEN.SQ_CRITERIO_EXPEDICAO START WITH 1;
CREATE INDEX TALVO_VEN.IX_ITEM_PEDIDO_PEDIDO ON TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_PEDIDO);

-- Weighed boxes of an order item: free while DISTRIBUIDO is 0 and
-- ID_ITEM_SAIDA_PRODUTO is empty, taken by that invoice item otherwise.
-- An order's exchange with the route planner: SITUACAO_INTEGRACAO "E" sent,
-- "R" routed (null counts as "P", pending).
CREATE TABLE TALVO_VEN.PEDIDO_INTEGRACAO (
  ID_PEDIDO_INTEGRACAO   NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_PEDIDO      NUMBER(10) NOT NULL,
  SITUACAO_INTEGRACAO    VARCHAR2(1),
  SITUACAO_PEDIDO        VARCHAR2(1),
  NOME_ARQUIVO           VARCHAR2(100)
);
CREATE SEQUENCE TALVO_VEN.SQ_PEDIDO_INTEGRACAO START WITH 1;
-- The items of a load list per invoice (what a hand-made invoice took off the list), with the
-- order each belongs to and its kind: the list-kind invoice forms print only the invoices of
-- items of kind "GE" or "EX".
CREATE TABLE TALVO_VEN.ITEM_ROMANEIO (
  ID_ITEM_ROMANEIO        NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ROMANEIO     NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA   NUMBER(10),
  SEQUENCIAL_PRODUTO      NUMBER(10),
  QUANTIDADE              NUMBER(15,4),
  PESO                    NUMBER(15,3),
  SEQUENCIAL_PEDIDO       NUMBER(10),
  TIPO_ITEM               VARCHAR2(2)
);
CREATE TABLE TALVO_VEN.ITEM_PEDIDO_LOTE (
  ID_ITEM_PEDIDO_LOTE      NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ITEM_PEDIDO   NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO        NUMBER(10),
  SEQUENCIAL_PRODUTO       NUMBER(10),
  ID_LOTE                  VARCHAR2(60),
  NUMERO_CAIXA             VARCHAR2(30),
  QUANTIDADE               NUMBER(15,4),
  PESO                     NUMBER(15,3),
  PESO_EMBALAGEM           NUMBER(15,3),
  DATA_PRODUCAO            DATE,
  ID_ITEM_RECEPCAO_PRODUTO NUMBER(10),
  DISTRIBUIDO              NUMBER(1) DEFAULT 0,
  ID_ITEM_SAIDA_PRODUTO    NUMBER(10),
  ID_ITEM_PEDIDO_EXPORTACAO NUMBER(10),
  DATA_MOVIMENTACAO        DATE,
  -- the load list whose warehouse return file brought the lot (its undo removes it)
  SEQUENCIAL_ROMANEIO_REMESSA NUMBER(10),
  -- what a transfer between orders copies or clears with the box
  ID_LOTE_VALIDADE         NUMBER(10),
  ID_ITEM_PRATELEIRA       NUMBER(10),
  CODIGO_ALMOXARIFADO      NUMBER(10),
  SEQUENCIAL_CONTA_CORRENTE NUMBER(10),
  DATA_DEVOLUCAO           DATE,
  CONTA_CORRENTE_CANCELADA NUMBER(1),
  LIBERADO                 NUMBER(1),
  USUARIO_CRIACAO          VARCHAR2(30)
);
CREATE SEQUENCE TALVO_VEN.SQ_ITEM_PEDIDO_LOTE START WITH 1;

-- Physical receptions of goods that came back (TIPO_RECEPCAO 'N' normal); a
-- reception is closed once DATA_ENCERRAMENTO is set. SEQUENCIAL_NOTA_SAIDA is
-- the outgoing invoice whose goods came back.
CREATE TABLE TALVO_VEN.RECEPCAO_PRODUTO (
  ID_RECEPCAO_PRODUTO     NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA          NUMBER(5) NOT NULL,
  TIPO_RECEPCAO           VARCHAR2(1),
  DATA_RECEPCAO           DATE,
  DATA_ENCERRAMENTO       DATE,
  SEQUENCIAL_NOTA_SAIDA   NUMBER(10),
  -- a reception of a supplier's goods: its invoice's number and series, the supplier's entity,
  -- the document kind (N an invoice)
  NUMERO_NOTA_ENTRADA     NUMBER(10),
  SERIE                   VARCHAR2(3),
  ID_ENTIDADE             NUMBER(10),
  TIPO_DOCUMENTO          VARCHAR2(1),
  -- when and by whom the reception's process ended (the purchase invoice's reopening clears it)
  DATA_FIM_PROCESSO       DATE,
  USUARIO_FIM_PROCESSO    VARCHAR2(30),
  -- a transfer from another unit of the firm: that unit (TALVO.UNIDADE)
  CODIGO_EMPRESA_ORIGEM   NUMBER(5)
);
CREATE SEQUENCE TALVO_VEN.SQ_RECEPCAO_PRODUTO START WITH 1;
-- The boxes a reception took in.
CREATE TABLE TALVO_VEN.ITEM_RECEPCAO_PRODUTO (
  ID_ITEM_RECEPCAO_PRODUTO  NUMBER(10) PRIMARY KEY,
  ID_RECEPCAO_PRODUTO       NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO        NUMBER(10),
  NUMERO_CAIXA              VARCHAR2(30),
  QUANTIDADE                NUMBER(15,4),
  PESO                      NUMBER(15,3),
  -- the warehouse the received goods went into
  CODIGO_ALMOXARIFADO       NUMBER(10),
  -- the slaughter date and inspection number of the received goods' raw material
  DATA_ABATE                DATE,
  SIF                       VARCHAR2(20)
);
CREATE SEQUENCE TALVO_VEN.SQ_ITEM_RECEPCAO_PRODUTO START WITH 1;
CREATE INDEX TALVO_VEN.IX_ITEM_RECEPCAO_PRODUTO ON TALVO_VEN.ITEM_RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO);
CREATE INDEX TALVO_VEN.IX_ITEM_PEDIDO_LOTE_ITEM ON TALVO_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO);
-- A shipped box checked against the order it was shipped on, for orders whose
-- category books an inbound consistency.
CREATE TABLE TALVO_VEN.CONSISTENCIA_ITEM_RECEPCAO (
  ID_CONSISTENCIA_ITEM_RECEPCAO NUMBER(10) PRIMARY KEY,
  ID_ITEM_RECEPCAO_PRODUTO  NUMBER(10),
  NUMERO_CAIXA              VARCHAR2(30) NOT NULL,
  SEQUENCIAL_PEDIDO         NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO        NUMBER(10),
  ID_ITEM_PEDIDO_LOTE       NUMBER(10),
  PESO                      NUMBER(15,3),
  DATA_CONSISTENCIA         DATE
);
CREATE SEQUENCE TALVO_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO START WITH 1;
-- Where each label box went when it was moved from one order to another.
CREATE TABLE TALVO_VEN.CONTROLE_ETIQUETA (
  ID_CONTROLE_ETIQUETA      NUMBER(10) PRIMARY KEY,
  NUMERO_CAIXA              VARCHAR2(30) NOT NULL,
  SEQUENCIAL_PEDIDO_ORIGEM  NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO_DESTINO NUMBER(10) NOT NULL,
  DATA_TRANSFERENCIA        DATE,
  USUARIO_TRANSFERENCIA     VARCHAR2(30)
);
CREATE SEQUENCE TALVO_VEN.SQ_CONTROLE_ETIQUETA START WITH 1;
CREATE INDEX TALVO_VEN.IX_CONTROLE_ETIQUETA_CAIXA ON TALVO_VEN.CONTROLE_ETIQUETA (NUMERO_CAIXA);

-- Items of outgoing invoices; an item's value is
-- ROUND(base * (price - price * discount / 100), 2).
CREATE TABLE TALVO_VEN.ITEM_SAIDA_PRODUTO (
  ID_ITEM_SAIDA_PRODUTO       NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_SAIDA       NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO          NUMBER(10),
  SEQUENCIAL_ITEM_PEDIDO      NUMBER(10),
  CODIGO_NATUREZA_OPERACAO    VARCHAR2(10),
  CODIGO_SITUACAO_TRIBUTARIA  VARCHAR2(3),
  TIPO_UNIDADE_MEDIDA         VARCHAR2(1),
  QUANTIDADE                  NUMBER(15,4),
  PESO                        NUMBER(15,3),
  PESO_BRUTO                  NUMBER(15,3),
  VALOR_UNITARIO              NUMBER(15,6),
  VALOR_UNITARIO_PAUTA        NUMBER(15,6),
  DESCONTO                    NUMBER(7,4),
  TOTAL_ITEM                  NUMBER(15,2),
  ID_MONITORAMENTO            NUMBER(15),
  -- ICMS of the item (TRIBUTACAO)
  BASE_CALCULO_ICMS           NUMBER(15,2),
  ALIQUOTA_ICMS               NUMBER(7,4),
  VALOR_ICMS                  NUMBER(15,2),
  -- issued-invoice form and its print layouts
  ALIQUOTA_IPI NUMBER(7,4),
  VALOR_IPI NUMBER(15,2),
  BASE_ICMS_SUBSTITUICAO NUMBER(15,2),
  VALOR_ICMS_SUBSTITUICAO NUMBER(15,2),
  -- print data sets of the issued-invoice form
  CODIGO_UNIDADE_MEDIDA VARCHAR2(6),
  CODIGO_UNIDADE_MEDIDA_FATURAM VARCHAR2(6),
  -- outgoing-invoice editor: the base reduction of the item's ICMS
  ALIQUOTA_REDUCAO NUMBER(7,4),
  -- a service line's own text (service invoices), printed instead of the product's description
  DESCRICAO_SERVICO VARCHAR2(400),
  -- the NF-e text hand-over: the item's IPI, PIS and COFINS (situation codes, bases, rates, values)
  CST_IPI VARCHAR2(2),
  BASE_CALCULO_IPI NUMBER(15,2),
  CST_PIS VARCHAR2(2),
  BASE_CALCULO_PIS NUMBER(15,2),
  ALIQUOTA_PIS NUMBER(7,4),
  VALOR_PIS NUMBER(15,2),
  CST_COFINS VARCHAR2(2),
  BASE_CALCULO_COFINS NUMBER(15,2),
  ALIQUOTA_COFINS NUMBER(7,4),
  VALOR_COFINS NUMBER(15,2),
  -- the NF-e modalities of the item's ICMS base and of its ST base (none: "3", and no ST fields),
  -- and the ST rate
  MODALIDADE_ICMS NUMBER(1),
  MODALIDADE_ICMS_ST NUMBER(1),
  ALIQUOTA_ICMS_SUBSTITUICAO NUMBER(7,4)
);
CREATE SEQUENCE TALVO_VEN.SQ_ITEM_SAIDA_PRODUTO START WITH 1;
CREATE INDEX TALVO_VEN.IX_ITEM_SAIDA_NOTA ON TALVO_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA);

-- Weighings of an invoice item.
CREATE TABLE TALVO_VEN.ITEM_SAIDA_PRODUTO_LOTE (
  ID_ITEM_SAIDA_PRODUTO_LOTE  NUMBER(10) PRIMARY KEY,
  ID_ITEM_SAIDA_PRODUTO       NUMBER(10) NOT NULL,
  ID_LOTE                     NUMBER(10),
  NUMERO_CAIXA                VARCHAR2(30),
  QUANTIDADE                  NUMBER(15,4),
  PESO                        NUMBER(15,3),
  PESO_EMBALAGEM              NUMBER(15,3),
  DATA_PRODUCAO               DATE
);
CREATE SEQUENCE TALVO_VEN.SQ_ITEM_SAIDA_PRODUTO_LOTE START WITH 1;

-- Deliveries of a redelivery order (REENTREGA <> 0), one per load list.
CREATE TABLE TALVO_VEN.CONTROLE_PEDIDO_ENTREGAS (
  ID_CONTROLE_PEDIDO_ENTREGAS NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_PEDIDO           NUMBER(10) NOT NULL,
  SEQUENCIAL_ROMANEIO         NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA       NUMBER(10),
  SITUACAO                    VARCHAR2(1),
  -- a re-delivery: the bulletin that sent the order out again, who and when
  ID_BOLETIM_OCORRENCIA_DEV   NUMBER(10),
  USUARIO                     VARCHAR2(30),
  DATA                        DATE
);


-- Sales regions and delivery sectors.
CREATE TABLE TALVO_VEN.REGIAO_VENDA (
  SEQUENCIAL_REGIAO_VENDA  NUMBER(10) PRIMARY KEY,
  DESCRICAO                VARCHAR2(100)
);
CREATE TABLE TALVO_VEN.SETOR_ENTREGA (
  ID_SETOR_ENTREGA      NUMBER(10) PRIMARY KEY,
  CODIGO_SETOR_ENTREGA  NUMBER(10),
  DESCRICAO             VARCHAR2(100),
  DISTANCIA_KM          NUMBER(10,2)
);

-- Default driver and delivery man of a vehicle.
CREATE TABLE TALVO_VEN.PARAMETRO_EQUIPAMENTO (
  CODIGO_EQUIPAMENTO  NUMBER(10) PRIMARY KEY,
  CODIGO_MOTORISTA    NUMBER(10),
  CODIGO_ENTREGADOR   NUMBER(10)
);

-- Export warehouses a load list may ship to.
CREATE TABLE TALVO_VEN.ARMAZEM_EXPORTACAO (
  ID_ARMAZEM_EXPORTACAO  NUMBER(10) PRIMARY KEY,
  NOME                   VARCHAR2(100),
  -- the warehouse's keeper (its return invoices come from this entity's supplier)
  ID_ENTIDADE            NUMBER(10),
  -- the layout of its physical-reception return file (TALVO_VEN.LAYOUT_IMP)
  ID_LAYOUT_INTEGRACAO_RET_FAT NUMBER(10)
);

-- Fixed-width import layouts: records and their fields (1-based start).
CREATE TABLE TALVO_VEN.LAYOUT_IMP (
  ID_LAYOUT_IMP  NUMBER(10) PRIMARY KEY,
  DESCRICAO      VARCHAR2(100)
);
CREATE TABLE TALVO_VEN.LAYOUT_IMP_REGISTRO (
  ID_LAYOUT_IMP_REGISTRO  NUMBER(10) PRIMARY KEY,
  ID_LAYOUT_IMP           NUMBER(10) NOT NULL,
  DESCRICAO               VARCHAR2(100)
);
CREATE TABLE TALVO_VEN.LAYOUT_IMP_CAMPO (
  ID_LAYOUT_IMP_CAMPO     NUMBER(10) PRIMARY KEY,
  ID_LAYOUT_IMP_REGISTRO  NUMBER(10) NOT NULL,
  NOME                    VARCHAR2(30) NOT NULL,
  POSICAO_INICIAL         NUMBER(5) NOT NULL,
  TAMANHO                 NUMBER(5) NOT NULL,
  TIPO                    VARCHAR2(1),
  DESCRICAO               VARCHAR2(100)
);

-- What the validation of a warehouse return file found ('O' blocks the import).
CREATE TABLE TALVO_VEN.ROMANEIO_DIVERGENCIA (
  ID_ROMANEIO_DIVERGENCIA  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ROMANEIO      NUMBER(10) NOT NULL,
  TIPO                     VARCHAR2(1),
  DESCRICAO                VARCHAR2(400)
);
CREATE SEQUENCE TALVO_VEN.SQ_ROMANEIO_DIVERGENCIA START WITH 1;
CREATE INDEX TALVO_VEN.IX_ROMANEIO_DIVERGENCIA ON TALVO_VEN.ROMANEIO_DIVERGENCIA (SEQUENCIAL_ROMANEIO);

-- The lines of the warehouse return file being imported, private to the
-- session's transaction.
CREATE GLOBAL TEMPORARY TABLE TALVO_VEN.TEMP_REMESSA_ARMAZENAGEM (
  CODIGO_PRODUTO     VARCHAR2(20),
  QUANTIDADE         NUMBER(15,4),
  UNIDADE            VARCHAR2(6),
  PESO               NUMBER(15,3),
  CODIGO_BARRAS      VARCHAR2(60),
  CARGA              VARCHAR2(30),
  SEQUENCIAL_PEDIDO  VARCHAR2(20),
  LINHA_ENTREGA      VARCHAR2(30)
) ON COMMIT DELETE ROWS;

-- Multi CT-e integration rows of a load list (CTE_SITUACAO 'A' authorised):
-- one per order sent to the freight platform, with the platform's order and
-- load protocols, the token of its uploaded NF-e (INTEGRADO 1 once tied) and
-- the CT-e the platform issued for it.
CREATE TABLE TALVO_VEN.ITEM_MULTICTE (
  ID_ITEM_MULTICTE     NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ROMANEIO  NUMBER(10) NOT NULL,
  INTEGRADO            NUMBER(1) DEFAULT 0,
  CTE_SITUACAO         VARCHAR2(1),
  SEQUENCIAL_PEDIDO    NUMBER(10),
  PROTOCOLO_INTEGRACAO NUMBER(15),
  PROTOCOLO_INTEGRACAO_CARGA NUMBER(15),
  TOKEN_NF             VARCHAR2(200),
  CTE_NUMERO           NUMBER(10),
  CTE_SERIE            VARCHAR2(5),
  CTE_CHAVE_ACESSO     VARCHAR2(44),
  CTE_DATA_EMISSAO     DATE,
  CTE_XML              CLOB,
  CTE_PDF              BLOB,
  CTE_LOG_ERROS        VARCHAR2(4000),
  CTE_FINALIZADO       NUMBER(1)
);
CREATE SEQUENCE TALVO_VEN.SQ_ITEM_MULTICTE START WITH 1;

-- The freight platform's complementary CT-e of a load's order, kept as its CT-e are: the
-- purchase-invoice list offers them for import beside the items' CT-e.
CREATE TABLE TALVO_VEN.MULTICTE_COMPLEMENTAR (
  ID_MULTICTE_COMPLEMENTAR NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ROMANEIO  NUMBER(10),
  PROTOCOLO_INTEGRACAO NUMBER(15),
  CTE_SITUACAO         VARCHAR2(1),
  CTE_NUMERO           NUMBER(10),
  CTE_SERIE            VARCHAR2(5),
  CTE_CHAVE_ACESSO     VARCHAR2(44),
  CTE_DATA_EMISSAO     DATE,
  CTE_XML              CLOB,
  CTE_LOG_ERROS        VARCHAR2(4000),
  CTE_FINALIZADO       NUMBER(1)
);

-- The platform loads of a load list: one live row (a cancelled load keeps
-- its row with SITUACAO_CANCELAMENTO 'C'; 'E' requested, 'R' rejected), the
-- load's situation on the platform by name, and its MDF-e.
CREATE TABLE TALVO_VEN.ROMANEIO_MULTICTE (
  ID_ROMANEIO_MULTICTE     NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ROMANEIO      NUMBER(10) NOT NULL,
  PROTOCOLO_INTEGRACAO     NUMBER(15),
  SITUACAO_CARGA_MULTICTE  VARCHAR2(40),
  MDFE_NUMERO              NUMBER(10),
  MDFE_SERIE               VARCHAR2(5),
  MDFE_CHAVE_ACESSO        VARCHAR2(44),
  MDFE_DATA_EMISSAO        DATE,
  MDFE_SITUACAO            VARCHAR2(1),
  MDFE_PDF                 BLOB,
  SITUACAO_CANCELAMENTO    VARCHAR2(1),
  DATA_CANCELAMENTO        DATE,
  MOTIVO_CANCELAMENTO      VARCHAR2(500),
  USUARIO_CANCELAMENTO     VARCHAR2(100),
  MOTIVO_REJEICAO_CANCELAMENTO VARCHAR2(500)
);
CREATE SEQUENCE TALVO_VEN.SQ_ROMANEIO_MULTICTE START WITH 1;

-- Containers of export orders.
CREATE TABLE TALVO_VEN.CONTAINER (
  ID_CONTAINER       NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_PEDIDO  NUMBER(10),
  NUMERO_CONTAINER   VARCHAR2(20),
  VALOR_FRETE        NUMBER(15,4),
  -- early billing: the container is billed against an invoice issued before
  FATURAMENTO_ANTECIPADO NUMBER(1) DEFAULT 0,
  SEQUENCIAL_NOTA_ANTECIPADA NUMBER(10),
  -- 1: the goods of the container were bought for an indirect export
  EXPORTACAO_INDIRETA NUMBER(1) DEFAULT 0
);
-- An order's containers: the title list reaches a billed title's invoice through them.
CREATE INDEX TALVO_VEN.IX_CONTAINER_PEDIDO ON TALVO_VEN.CONTAINER (SEQUENCIAL_PEDIDO);
-- The entry notes by which the goods of an indirect-export container came in,
-- per product, with the export registration: the exportInd groups of the NF-e.
CREATE TABLE TALVO_VEN.CONTAINER_EXPORT_INDIRETA (
  ID_CONTAINER_EXPORT_INDIRETA  NUMBER(10) PRIMARY KEY,
  ID_CONTAINER                  NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO            NUMBER(10),
  SEQUENCIAL_NOTA_ENTRADA       NUMBER(10),
  NUMERO_RE                     VARCHAR2(20)
);
-- The products of a container with their drawback act and export registration.
CREATE TABLE TALVO_VEN.CONTAINER_PRODUTO (
  ID_CONTAINER_PRODUTO  NUMBER(10) PRIMARY KEY,
  ID_CONTAINER          NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO    NUMBER(10),
  DRAWBACK              VARCHAR2(20),
  NUMERO_RE             VARCHAR2(20)
);
-- Where a fuel's production comes from: domestic or imported, the producer's
-- state and its share.
CREATE TABLE TALVO_VEN.PRODUTO_ORIGEM_COMBUSTIVEL (
  ID_PRODUTO_ORIGEM_COMBUSTIVEL  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_PRODUTO             NUMBER(10) NOT NULL,
  INDICADOR_EXPORTACAO           NUMBER(1),
  UF_ORIGEM_PRODUTOR             VARCHAR2(2),
  PERCENTUAL_ORIGEM_UF           NUMBER(7,4)
);
-- The card transactions of an order (the latest one pays the NF-e).
CREATE TABLE TALVO_VEN.HISTORICO_TRANSACAO_CARTAO (
  ID_HISTORICO_TRANSACAO_CARTAO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_PEDIDO              NUMBER(10) NOT NULL,
  BANDEIRA                       VARCHAR2(30),
  CODIGO_AUTORIZACAO             VARCHAR2(20),
  VALOR                          NUMBER(15,2),
  -- A pre-authorisation, C cancellation, P pre-authorisation query, F billing query, V capture
  OPERACAO                       VARCHAR2(1),
  DATA                           DATE,
  DATA_EVENTO                    DATE,
  VIGENCIA_AUTORIZACAO           DATE,
  -- 1 pending, 2 paid, 3 denied, 4 expired, 5 cancelled, 6 not finished, 7 authorised, else chargeback
  STATUS                         NUMBER(2),
  -- the service's reply code (TALVO_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO)
  MOTIVO                         VARCHAR2(10),
  -- the payment link's address of a link record
  LINK_PREAUTORIZACAO            VARCHAR2(500)
);
CREATE SEQUENCE TALVO_VEN.SQ_HISTORICO_TRANSACAO_CARTAO START WITH 1;
-- What the card payment service's reply codes mean.
CREATE TABLE TALVO_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO (
  CODIGO_RESPOSTA                VARCHAR2(10) PRIMARY KEY,
  SIGNIFICADO                    VARCHAR2(400)
);

-- Order entry: price tables (FATOR converts to the negotiated unit), payment
-- conditions, sales teams and their users, store-network distribution,
-- per-agent cancellation days, route-planning returns.
CREATE TABLE TALVO_VEN.TABELA_PRECO (
  SEQUENCIAL_TABELA_PRECO   NUMBER(10) PRIMARY KEY,
  NUMERO_TABELA             NUMBER(10),
  DESCRICAO                 VARCHAR2(100),
  -- CA: conditions listed per table, CO: a price per condition, UN: any condition
  TIPO_PRECO                VARCHAR2(2),
  TIPO_QTDE_NEGOCIADA       VARCHAR2(1),
  VARIACAO_UNIDADE_VENDIDA  NUMBER(1) DEFAULT 0,
  CODIGO_INDICE             VARCHAR2(10),
  CODIGO_EMPRESA NUMBER(5),
  -- 1: cancelled, offered to no client
  CANCELADO NUMBER(1) DEFAULT 0,
  -- the price list: the base table whose prices are a floor; the table's type (may the price be typed)
  SEQUENCIAL_TABELA_PRECO_BASE NUMBER(10),
  ID_TIPO_TABELA NUMBER(10)
);
CREATE TABLE TALVO_VEN.ITEM_TABELA_PRECO (
  SEQUENCIAL_TABELA_PRECO  NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO       NUMBER(10) NOT NULL,
  PRECO                    NUMBER(15,4),
  FATOR                    NUMBER(15,6),
  PRIMARY KEY (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO)
);
CREATE TABLE TALVO_VEN.CONDICAO_PAGAMENTO (
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER(10) PRIMARY KEY,
  CODIGO_CONDICAO_PAGAMENTO      VARCHAR2(10),
  DESCRICAO                      VARCHAR2(100)
);
CREATE TABLE TALVO_VEN.EQUIPE_VENDA (
  ID_EQUIPE_VENDA      NUMBER(10) PRIMARY KEY,
  CODIGO_EQUIPE_VENDA  NUMBER(10),
  DESCRICAO            VARCHAR2(100)
);
CREATE TABLE TALVO_VEN.EQUIPE_VENDA_USUARIO (
  ID_EQUIPE_VENDA          NUMBER(10) NOT NULL,
  USERNAME                 VARCHAR2(30) NOT NULL,
  VISUALIZA_PEDIDO_EQUIPE  NUMBER(1) DEFAULT 0,
  PRIMARY KEY (ID_EQUIPE_VENDA, USERNAME)
);
-- The representatives who sell for a sales team.
CREATE TABLE TALVO_VEN.EQUIPE_VENDA_MEMBRO (
  ID_EQUIPE_VENDA       NUMBER(10) NOT NULL,
  CODIGO_REPRESENTANTE  NUMBER(10) NOT NULL,
  PRIMARY KEY (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE)
);
-- Orders grouped into a distribution order: each row names a grouped order
-- (SEQUENCIAL_PEDIDO) and the distribution it went into.
CREATE TABLE TALVO_VEN.ITEM_DISTRIBUICAO_PEDIDO (
  ID_ITEM_DISTRIBUICAO_PEDIDO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_PEDIDO            NUMBER(10),
  ID_DISTRIBUICAO_PEDIDO       NUMBER(10)
);
-- The distribution order itself (SEQUENCIAL_PEDIDO) that the grouping created.
CREATE TABLE TALVO_VEN.DISTRIBUICAO_PEDIDO (
  ID_DISTRIBUICAO_PEDIDO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_PEDIDO       NUMBER(10),
  DATA_CRIACAO            DATE
);
CREATE TABLE TALVO_VEN.PARAMETROS_EXCECAO_AGENTE_CAN (
  CODIGO_EMPRESA        NUMBER(5) NOT NULL,
  CODIGO_REPRESENTANTE  NUMBER(10) NOT NULL,
  DIAS_CANCELAMENTO     NUMBER(5),
  PRIMARY KEY (CODIGO_EMPRESA, CODIGO_REPRESENTANTE)
);
-- Route-planner returns: one header per imported route, its orders, and the problems met.
CREATE TABLE TALVO_VEN.RETORNO_ROTEIRIZADOR (
  ID_RETORNO_ROTEIRIZADOR  NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA           NUMBER(5),
  DATA_IMPORTACAO          DATE,
  NOME_ARQUIVO             VARCHAR2(100),
  SITUACAO                 VARCHAR2(1)
);
CREATE SEQUENCE TALVO_VEN.SQ_RETORNO_ROTEIRIZADOR START WITH 1;
CREATE TABLE TALVO_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (
  ID_RETORNO_ROTEIRIZADOR_PEDIDO  NUMBER(10) PRIMARY KEY,
  ID_RETORNO_ROTEIRIZADOR         NUMBER(10),
  SEQUENCIAL_PEDIDO               NUMBER(10),
  CODIGO_EMPRESA                  NUMBER(5),
  PLACA                           VARCHAR2(10),
  ORDEM_CARREGAMENTO              NUMBER(5)
);
CREATE SEQUENCE TALVO_VEN.SQ_RETORNO_ROTEIRIZADOR_PEDIDO START WITH 1;
CREATE TABLE TALVO_VEN.RETORNO_ROTEIRIZADOR_INCONSIS (
  ID_INCONSISTENCIA         NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ROMANEIO       NUMBER(10),
  DESCRICAO_INCONSISTENCIA  VARCHAR2(500),
  CODIGO_EMPRESA            NUMBER(5),
  DATA_IMPORTACAO           DATE,
  SEQUENCIAL_PEDIDO         NUMBER(10),
  PLACA                     VARCHAR2(10)
);
CREATE SEQUENCE TALVO_VEN.SQ_RETORNO_ROTEIRIZADOR_INCON START WITH 1;

-- Sanitary certificates (CSN) of a load list.
CREATE TABLE TALVO_VEN.ROMANEIO_CERTIFICADO (
  ID_ROMANEIO_CERTIFICADO         NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ROMANEIO             NUMBER(10) NOT NULL,
  CERTIFICADO_SANITARIO_NACIONAL  VARCHAR2(60)
);
CREATE SEQUENCE TALVO_VEN.SQ_ROMANEIO_CERTIFICADO START WITH 1;

-- The client's replicated credit situation, refreshed by ATUALIZA_HIST_CREDITO_CLIENTE.
CREATE TABLE TALVO_VEN.HISTORICO_LIMITE_CREDITO_RPL (
  ID_HISTORICO_LIMITE_CREDITO     NUMBER(10) PRIMARY KEY,
  CODIGO_CLIENTE                  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA_LOCAL            NUMBER(5),
  DATA_ATUALIZACAO                DATE,
  VALOR_CREDITO_TOTAL             NUMBER(15,2),
  VALOR_DEBITO_FINANCEIRO         NUMBER(15,2),
  VALOR_DEBITO_PEDIDOS_PENDENTES  NUMBER(15,2),
  VALOR_DEBITO_TOTAL              NUMBER(15,2),
  VALOR_DISPONIVEL                NUMBER(15,2),
  OBSERVACAO_ATUALIZACAO          VARCHAR2(200),
  SITUACAO_ATUALIZACAO            NUMBER(1)
);
CREATE SEQUENCE TALVO_VEN.SQ_HISTORICO_LIMITE_CREDITO START WITH 1;

-- Packaging of a product (PRODUTO.ID_EMBALAGEM); PESO per unit shipped.
CREATE TABLE TALVO_VEN.EMBALAGEM (
  ID_EMBALAGEM  NUMBER(10) PRIMARY KEY,
  DESCRICAO             VARCHAR2(60),
  PESO                  NUMBER(15,4)
);

CREATE TABLE TALVO_VEN.PARAMETRO_EXPORTACAO (
  CODIGO_EMPRESA                 NUMBER(5) PRIMARY KEY,
  MASCARA_CERTIFICADO_SANITARIO  VARCHAR2(60),
  MASCARA_NUMERO_CONTAINER       VARCHAR2(60)
);

-- Transport operation types of the multi-CT-e integration.
CREATE TABLE TALVO_VEN.TIPO_OPERACAO_TRANSP (
  ID_TIPO_OPERACAO_TRANSP     NUMBER(10) PRIMARY KEY,
  CODIGO_INTEGRACAO_MULTICTE  VARCHAR2(20),
  DESCRICAO                   VARCHAR2(100)
);

-- EAN codes a company gives its products (NATUREZA P product, M material).
CREATE TABLE TALVO_VEN.PRODUTO_EAN (
  ID_PRODUTO_EAN       NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA       NUMBER(5),
  NATUREZA             VARCHAR2(1),
  CODIGO_PRODUTO       VARCHAR2(20),
  CODIGO_EAN           VARCHAR2(14),
  PADRAO_CODIGO_BARRA  VARCHAR2(10)
);

-- Order items already sent as an indirect export.
CREATE TABLE TALVO_VEN.ITEM_PEDIDO_EXPORTACAO (
  ID_ITEM_PEDIDO_EXPORTACAO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ITEM_PEDIDO     NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO          NUMBER(10),
  QUANTIDADE_EXPORTADA       NUMBER(15,3),
  -- the formation-lot remittance it draws on: material, note, export registration
  CODIGO_MATERIAL            NUMBER(10),
  SEQUENCIAL_NOTA_SAIDA      NUMBER(10),
  NUMERO_RE                  VARCHAR2(30),
  -- an indirect export: the supplier's entry invoice the item exports
  SEQUENCIAL_NOTA_ENTRADA    NUMBER(10)
);
-- Keys of the export records: the formation-lot remittance takes them from SQ_ITEM_PEDIDO_EXPEDIR,
-- the order entry's indirect-export references from SQ_ITEM_PEDIDO_EXPORTACAO; the two start far
-- apart so that their keys never meet.
CREATE SEQUENCE TALVO_VEN.SQ_ITEM_PEDIDO_EXPEDIR START WITH 1;
CREATE SEQUENCE TALVO_VEN.SQ_ITEM_PEDIDO_EXPORTACAO START WITH 1000000001;

-- Return bulletins of orders (an order with one no longer exports).
CREATE TABLE TALVO_VEN.BOLETIM_OCORRENCIA_DEV (
  ID_BOLETIM_OCORRENCIA_DEV  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_PEDIDO          NUMBER(10) NOT NULL,
  DATA                       DATE,
  -- R: the goods go out again (re-delivery); the reason told
  OPERACAO                   VARCHAR2(1),
  MOTIVO                     VARCHAR2(200),
  CODIGO_MOTIVO_DEVOLUCAO_VENDA NUMBER(10),
  OBSERVACAO                 VARCHAR2(500),
  -- re-invoicing: 1 the goods are sold again; pending while no re-invoicing order was closed
  REFATURAMENTO              NUMBER(1) DEFAULT 0,
  PENDENTE_REFATURAMENTO     NUMBER(1) DEFAULT 0,
  -- a return answered with a voucher (OPCAO_DEVOLUCAO "C"): the entry invoice and whether the voucher was used
  OPCAO_DEVOLUCAO            VARCHAR2(1),
  ID_NOTA_FISCAL_ENTRADA     NUMBER(10),
  VOUCHER_UTILIZADO          NUMBER(1) DEFAULT 0,
  -- I: its entry invoice was closed
  SITUACAO                   VARCHAR2(1),
  -- the purchase invoice the returned goods come back on; 1 once that invoice is not printed by the company
  SEQUENCIAL_NOTA_ENTRADA    NUMBER(10),
  NOTA_ENTRADA               NUMBER(1) DEFAULT 0,
  -- the client returning, the company, whether the goods physically come back (1) and the
  -- outgoing invoice of a voucher or credit return
  CODIGO_CLIENTE             NUMBER(10),
  CODIGO_EMPRESA             NUMBER(5),
  GERA_RECEPCAO_FISICA       NUMBER(1) DEFAULT 0,
  SEQUENCIAL_NOTA_SAIDA      NUMBER(10)
);
-- The products a return report brings back (an OPERACAO 'R' item goes out again).
CREATE TABLE TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (
  ID_BOLETIM_OCORRENCIA_DEV_ITEM  NUMBER(10) PRIMARY KEY,
  ID_BOLETIM_OCORRENCIA_DEV       NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO              NUMBER(10),
  VALOR_UNITARIO                  NUMBER(15,4),
  PESO                            NUMBER(15,3),
  QUANTIDADE                      NUMBER(15,3),
  CODIGO_UNIDADE_MEDIDA           VARCHAR2(6),
  OPERACAO                        VARCHAR2(1)
);
-- The lots a return report's goods came back in, the physical reception that took them, and when
-- and by whom the lot's process ended (the purchase invoice's closing stamps it).
CREATE TABLE TALVO_VEN.LOTE_DEVOLUCAO (
  ID_LOTE_DEVOLUCAO          NUMBER(10) PRIMARY KEY,
  ID_BOLETIM_OCORRENCIA_DEV  NUMBER(10) NOT NULL,
  ID_RECEPCAO_PRODUTO        NUMBER(10),
  DATA_FIM_PROCESSO          DATE,
  USUARIO_FIM_PROCESSO       VARCHAR2(30)
);
-- Orders whose pallets go under control: the pallets left with the client (the pallet voucher).
CREATE TABLE TALVO_VEN.CONTROLE_PALLET (
  ID_CONTROLE_PALLET  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_PEDIDO   NUMBER(10) NOT NULL,
  QUANTIDADE          NUMBER(10)
);

-- Reasons a sale comes back (return and re-delivery bulletins).
CREATE TABLE TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA (
  CODIGO_MOTIVO_DEVOLUCAO_VENDA NUMBER(10) PRIMARY KEY,
  DESCRICAO                     VARCHAR2(100),
  -- 1: the reason is a weight loss (kept once set); 1: confirmed at the physical reception
  QUEBRA_PESO                   NUMBER(1) DEFAULT 0,
  CONFIRMAR_MOTIVO              NUMBER(1) DEFAULT 1,
  ID_SETOR_OCORRENCIA_DEVOLUCAO NUMBER(10),
  ATIVO                         NUMBER(1) DEFAULT 1,
  GERA_ENTRADA_ESTOQUE          NUMBER(1) DEFAULT 0,
  EFETUA_ABATIMENTO_TITULO      NUMBER(1) DEFAULT 0,
  CODIGO_BAIXA_DEVOLUCAO        NUMBER(5),
  DEDUZIR_COTA_VENDA            NUMBER(1) DEFAULT 0,
  GERA_DEBITO_COMISSAO_AGENTE   NUMBER(1) DEFAULT 0,
  INSTRUCAO_COBRANCA_COM_ENVIO  NUMBER(5),
  INSTRUCAO_COBRANCA_SEM_ENVIO  NUMBER(5)
);
CREATE SEQUENCE TALVO_VEN.SQ_MOTIVO_DEVOLUCAO_VENDA START WITH 1000;
-- The sector an occurrence of a return is charged to.
CREATE TABLE TALVO_VEN.SETOR_OCORRENCIA_DEVOLUCAO (
  ID_SETOR_OCORRENCIA_DEVOLUCAO NUMBER(10) PRIMARY KEY,
  DESCRICAO                     VARCHAR2(100)
);

-- Who may ask for credit-limit changes from the client role form.
CREATE TABLE TALVO_VEN.PERMISSAO_ANALISE_CREDITO (
  USUARIO            VARCHAR2(30) PRIMARY KEY,
  SOLICITAR_CREDITO  NUMBER(1) DEFAULT 0
);
-- Commercial sections, export ports and the re-invoicing bulletins of orders.
CREATE TABLE TALVO_VEN.SECAO_COMERCIAL (
  ID_SECAO_COMERCIAL  NUMBER(10) PRIMARY KEY,
  DESCRICAO           VARCHAR2(100)
);
CREATE TABLE TALVO_VEN.PORTO (
  SEQUENCIAL_PORTO  NUMBER(10) PRIMARY KEY,
  DESCRICAO         VARCHAR2(100),
  UF                VARCHAR2(2)
);
CREATE TABLE TALVO_VEN.BOLETIM_PEDIDO_REFATURADO (
  ID_BOLETIM_PEDIDO_REFATURADO  NUMBER(10) PRIMARY KEY,
  ID_BOLETIM_OCORRENCIA_DEV     NUMBER(10),
  SEQUENCIAL_PEDIDO             NUMBER(10),
  -- the load list the bulletin's re-invoicing orders share
  SEQUENCIAL_ROMANEIO           NUMBER(10)
);
CREATE SEQUENCE TALVO_VEN.SQ_BOLETIM_PEDIDO_REFATURADO START WITH 1;
-- Reasons of an order cancellation; reason 1 is the system's own (a moved order).
CREATE TABLE TALVO_VEN.MOTIVO_CANCELAMENTO (
  SEQUENCIAL_MOTIVO_CANCELAMENTO  NUMBER(10) PRIMARY KEY,
  DESCRICAO                       VARCHAR2(100)
);
-- The day's stock offered for sale per company, its products and the
-- quantities each sales region or sales team was given and sold.
CREATE TABLE TALVO_VEN.DISPONIBILIDADE_VENDA (
  ID_DISPONIBILIDADE_VENDA  NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA            NUMBER(5) NOT NULL,
  DATA                      DATE NOT NULL
);
CREATE TABLE TALVO_VEN.DISPONIBILIDADE_PRODUTO (
  ID_DISPONIBILIDADE_PRODUTO  NUMBER(10) PRIMARY KEY,
  ID_DISPONIBILIDADE_VENDA    NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO          NUMBER(10) NOT NULL
);
CREATE TABLE TALVO_VEN.DISPONIBILIDADE_REGIAO (
  ID_DISPONIBILIDADE_REGIAO   NUMBER(10) PRIMARY KEY,
  ID_DISPONIBILIDADE_PRODUTO  NUMBER(10) NOT NULL,
  SEQUENCIAL_REGIAO_VENDA     NUMBER(10) NOT NULL,
  QUANTIDADE_INICIAL          NUMBER(15,3),
  QUANTIDADE_REALOCADA        NUMBER(15,3),
  QUANTIDADE_VENDIDA          NUMBER(15,3)
);
CREATE TABLE TALVO_VEN.DISPONIBILIDADE_EQUIPE_VENDA (
  ID_DISPONIBILIDADE_EQUIPE   NUMBER(10) PRIMARY KEY,
  ID_DISPONIBILIDADE_PRODUTO  NUMBER(10) NOT NULL,
  ID_EQUIPE_VENDA             NUMBER(10) NOT NULL,
  QUANTIDADE_INICIAL          NUMBER(15,3),
  QUANTIDADE_REALOCADA        NUMBER(15,3),
  QUANTIDADE_VENDIDA          NUMBER(15,3)
);

-- Export sales: the sales order with the plant's and the customer's
-- references, and the export invoice of a container.
CREATE TABLE TALVO_VEN.ORDEM_VENDA (
  SEQUENCIAL_ORDEM_VENDA         NUMBER(10) PRIMARY KEY,
  NUMERO_ORDEM_VENDA             NUMBER(10),
  NUMERO_REFERENCIA_FRIGORIFICO  VARCHAR2(30),
  NUMERO_REFERENCIA_CLIENTE      VARCHAR2(30),
  DESCRICAO                      VARCHAR2(100),
  -- the sale's currency (TALVO_FIN.INDICE) and its exchange rate to the real
  CODIGO_INDICE                  NUMBER(5),
  VALOR_TAXA_CAMBIO              NUMBER(15,6),
  -- the kind of sale; "FE": its containers' notes carry no shipment abroad of their own
  TIPO_ORDEM_VENDA               VARCHAR2(2),
  -- the company that sells
  CODIGO_EMPRESA                 NUMBER(5)
);
-- The products a sales order covers (an order item picks a sales order of its product).
CREATE TABLE TALVO_VEN.ORDEM_VENDA_ITEM (
  SEQUENCIAL_ORDEM_VENDA  NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO      NUMBER(10) NOT NULL
);
CREATE TABLE TALVO_VEN.INVOICE (
  ID_INVOICE              NUMBER(10) PRIMARY KEY,
  ID_CONTAINER            NUMBER(10),
  SEQUENCIAL_ORDEM_VENDA  NUMBER(10),
  NUMERO_INVOICE          VARCHAR2(30)
);
CREATE INDEX TALVO_VEN.IX_INVOICE_CONTAINER ON TALVO_VEN.INVOICE (ID_CONTAINER);

-- Service types of clients and the combinations of size, staff, level and
-- tray use each allows (BANDEJADO 0 no, 1 yes, 2 not applicable); sales channels.
CREATE TABLE TALVO_VEN.TIPO_ATENDIMENTO (
  ID_TIPO_ATENDIMENTO  NUMBER(10) PRIMARY KEY,
  DESCRICAO            VARCHAR2(60)
);
CREATE TABLE TALVO_VEN.TIPO_ATENDIMENTO_ITEM (
  ID_TIPO_ATENDIMENTO_ITEM  NUMBER(10) PRIMARY KEY,
  ID_TIPO_ATENDIMENTO       NUMBER(10) NOT NULL,
  ID_CLIENTE_METRAGEM       NUMBER(10),
  ID_CLIENTE_FUNCIONARIOS   NUMBER(10),
  ID_CLIENTE_NIVEIS         NUMBER(10),
  BANDEJADO                 NUMBER(1)
);
CREATE TABLE TALVO_VEN.CANAL_VENDAS (
  ID_CANAL_VENDAS  NUMBER(10) PRIMARY KEY,
  DESCRICAO        VARCHAR2(60)
);

-- Freight of sales (read by the load-list freight; maintained elsewhere). A
-- carrier's calculation per company, its expenses and destination table; the
-- table's items per delivery sector with their value type (F fixed, P per kg,
-- C combined, K weight band, M per km, V tariff of a km band, FB fixed with km
-- and weight bonus), fleet prices, km and kg bands; TIPO_CALCULO_FRETE 1 is a
-- km-band table whose bands are PRECO_FRETE_DESTINO_KM.
CREATE TABLE TALVO_VEN.TRANSPORTADORA_FRETE_VENDA (
  ID_TRANSPORTADORA_FRETE_VENDA NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TRANSPORTADORA     NUMBER(10) NOT NULL,
  CODIGO_EMPRESA                NUMBER(5) NOT NULL,
  ID_CALCULO_FRETE              NUMBER(10),
  ID_CALCULO_TRANSBORDO         NUMBER(10)
);
CREATE SEQUENCE TALVO_VEN.SQ_TRANSPORTADORA_FRETE_VENDA START WITH 1;
CREATE TABLE TALVO_VEN.CALCULO_FRETE (
  ID_CALCULO_FRETE             NUMBER(10) PRIMARY KEY,
  DESCRICAO                    VARCHAR2(100),
  ID_PRECO_FRETE_DESTINO       NUMBER(10),
  ID_TIPO_DESPESA              NUMBER(10),
  UTILIZA_DESPESAS_PEDAGIO     NUMBER(1) DEFAULT 0,
  UTILIZA_DESPESAS_SEGURO      NUMBER(1) DEFAULT 0,
  UTILIZA_DESPESAS_DESCARGA    NUMBER(1) DEFAULT 0,
  UTILIZA_DESPESAS_ADICIONAIS  NUMBER(1) DEFAULT 0,
  PERMITE_ALTERAR_PEDAGIO      NUMBER(1) DEFAULT 0,
  PERMITE_ALTERAR_SEGURO       NUMBER(1) DEFAULT 0,
  PERMITE_ALTERAR_DESCARGA     NUMBER(1) DEFAULT 0,
  PERMITE_ALTERAR_DESP_ADICIO  NUMBER(1) DEFAULT 0,
  VALOR_PEDAGIO                NUMBER(15,2),
  VALOR_SEGURO                 NUMBER(15,2),
  VALOR_DESPESAS_ADICIONAIS    NUMBER(15,2),
  VALOR_DESCARGA_TONELADA      NUMBER(15,2),
  VALOR_ENTREGA                NUMBER(15,2),
  QUANTIDADE_ENTREGA           NUMBER(5),
  DESCONSIDERAR_CAPACIDADE     NUMBER(1) DEFAULT 0,
  -- the commission species of the method (a carrier's CTRC needs operation D that generates titles)
  SEQUENCIAL_ESPECIE_COMISSAO  NUMBER(10)
);
CREATE TABLE TALVO_VEN.PRECO_FRETE_DESTINO (
  ID_PRECO_FRETE_DESTINO  NUMBER(10) PRIMARY KEY,
  DESCRICAO               VARCHAR2(100),
  TIPO_CALCULO_FRETE      NUMBER(1) DEFAULT 0
);
CREATE TABLE TALVO_VEN.PRECO_FRETE_DESTINO_ITEM (
  ID_PRECO_FRETE_DESTINO_ITEM  NUMBER(10) PRIMARY KEY,
  ID_PRECO_FRETE_DESTINO       NUMBER(10) NOT NULL,
  ID_SETOR_ENTREGA             NUMBER(10),
  TIPO_VALOR                   VARCHAR2(2)
);
CREATE TABLE TALVO_VEN.PRECO_FRETE_DESTINO_FROTA (
  ID_PRECO_FRETE_DESTINO_FROTA  NUMBER(10) PRIMARY KEY,
  ID_PRECO_FRETE_DESTINO_ITEM   NUMBER(10) NOT NULL,
  TIPO_FROTA                    NUMBER(10),
  VALOR                         NUMBER(15,4),
  PESO_MAXIMO                   NUMBER(15,3)
);
CREATE TABLE TALVO_VEN.PRECO_FRETE_FAIXA_KM (
  ID_PRECO_FRETE_FAIXA_KM       NUMBER(10) PRIMARY KEY,
  ID_PRECO_FRETE_DESTINO_FROTA  NUMBER(10) NOT NULL,
  FAIXA_KM_INICIAL              NUMBER(10,2),
  FAIXA_KM_FINAL                NUMBER(10,2),
  FATOR                         NUMBER(15,4),
  TIPO                          VARCHAR2(1),
  VALOR_BONUS_KM                NUMBER(15,4),
  VALOR_BONUS_KM_PESO           NUMBER(15,4)
);
CREATE TABLE TALVO_VEN.PRECO_FRETE_FAIXA_KG (
  ID_PRECO_FRETE_FAIXA_KG      NUMBER(10) PRIMARY KEY,
  ID_PRECO_FRETE_DESTINO_ITEM  NUMBER(10) NOT NULL,
  FAIXA_KG_INICIAL             NUMBER(15,3),
  FAIXA_KG_FINAL               NUMBER(15,3),
  VALOR                        NUMBER(15,4)
);
CREATE TABLE TALVO_VEN.PRECO_FRETE_DESTINO_KM (
  ID_PRECO_FRETE_DESTINO_KM  NUMBER(10) PRIMARY KEY,
  ID_PRECO_FRETE_DESTINO     NUMBER(10) NOT NULL,
  ID_SETOR_ENTREGA           NUMBER(10),
  TIPO_FROTA                 NUMBER(10),
  DISTANCIA_INICIAL          NUMBER(10,2),
  DISTANCIA_FINAL            NUMBER(10,2),
  VALOR_KM                   NUMBER(15,4),
  VALOR_TARIFA               NUMBER(15,2)
);
CREATE VIEW TALVO_VEN.V_FRETE_DESTINO_FAIXA_KM AS
SELECT K.ID_PRECO_FRETE_DESTINO_KM, K.ID_PRECO_FRETE_DESTINO, K.ID_SETOR_ENTREGA, K.TIPO_FROTA,
       K.DISTANCIA_INICIAL, K.DISTANCIA_FINAL DISTANCIA_KM_VIAGEM, K.VALOR_KM, K.VALOR_TARIFA,
       D.DESCRICAO
  FROM TALVO_VEN.PRECO_FRETE_DESTINO_KM K
  JOIN TALVO_VEN.PRECO_FRETE_DESTINO D ON D.ID_PRECO_FRETE_DESTINO = K.ID_PRECO_FRETE_DESTINO;

-- Instalments of a payment condition: days after the base date.
CREATE TABLE TALVO_VEN.PARCELA_CONDICAO (
  SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10) NOT NULL,
  NUMERO_PARCELA                NUMBER(3) NOT NULL,
  QUANTIDADE_DIAS               NUMBER(5),
  PRIMARY KEY (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA)
);

-- One row per new order where the configuration numbers orders centrally.
CREATE TABLE TALVO_VEN.OCORRENCIA_PEDIDO (
  ID_OCORRENCIA_PEDIDO    NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_PEDIDO       NUMBER(10),
  CODIGO_EMPRESA          NUMBER(5),
  DATA_ULT_ALTERACAO      DATE,
  STATUS_PEDIDO           NUMBER(2),
  USUARIO_ULT_ALT_PEDIDO  VARCHAR2(30),
  STATUS_FATURAMENTO      NUMBER(2),
  DATA_PEDIDO             DATE
);
CREATE SEQUENCE TALVO_VEN.SQ_OCORRENCIA_PEDIDO START WITH 1;

-- An order item spread over the stores of the client's network (one slot per store); one row
-- per item, keyed from SQ_PEDIDO_DISTRIBUICAO_REDE.
CREATE TABLE TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (
  ID_PEDIDO_DISTRIBUICAO_REDE NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ITEM_PEDIDO NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO      NUMBER(10),
  TOTAL_DISTRIBUIDO      NUMBER(15,3),
  CODIGO_CLIENTE_1 NUMBER(10),
  CODIGO_CLIENTE_2 NUMBER(10),
  CODIGO_CLIENTE_3 NUMBER(10),
  CODIGO_CLIENTE_4 NUMBER(10),
  CODIGO_CLIENTE_5 NUMBER(10),
  CODIGO_CLIENTE_6 NUMBER(10),
  CODIGO_CLIENTE_7 NUMBER(10),
  CODIGO_CLIENTE_8 NUMBER(10),
  CODIGO_CLIENTE_9 NUMBER(10),
  CODIGO_CLIENTE_10 NUMBER(10),
  CODIGO_CLIENTE_11 NUMBER(10),
  CODIGO_CLIENTE_12 NUMBER(10),
  CODIGO_CLIENTE_13 NUMBER(10),
  CODIGO_CLIENTE_14 NUMBER(10),
  CODIGO_CLIENTE_15 NUMBER(10),
  CODIGO_CLIENTE_16 NUMBER(10),
  CODIGO_CLIENTE_17 NUMBER(10),
  CODIGO_CLIENTE_18 NUMBER(10),
  CODIGO_CLIENTE_19 NUMBER(10),
  CODIGO_CLIENTE_20 NUMBER(10),
  CODIGO_CLIENTE_21 NUMBER(10),
  CODIGO_CLIENTE_22 NUMBER(10),
  CODIGO_CLIENTE_23 NUMBER(10),
  CODIGO_CLIENTE_24 NUMBER(10),
  CODIGO_CLIENTE_25 NUMBER(10),
  CODIGO_CLIENTE_26 NUMBER(10),
  CODIGO_CLIENTE_27 NUMBER(10),
  CODIGO_CLIENTE_28 NUMBER(10),
  CODIGO_CLIENTE_29 NUMBER(10),
  CODIGO_CLIENTE_30 NUMBER(10),
  CODIGO_CLIENTE_31 NUMBER(10),
  CODIGO_CLIENTE_32 NUMBER(10),
  CODIGO_CLIENTE_33 NUMBER(10),
  CODIGO_CLIENTE_34 NUMBER(10),
  CODIGO_CLIENTE_35 NUMBER(10),
  CODIGO_CLIENTE_36 NUMBER(10),
  CODIGO_CLIENTE_37 NUMBER(10),
  CODIGO_CLIENTE_38 NUMBER(10),
  CODIGO_CLIENTE_39 NUMBER(10),
  CODIGO_CLIENTE_40 NUMBER(10),
  CODIGO_CLIENTE_41 NUMBER(10),
  CODIGO_CLIENTE_42 NUMBER(10),
  CODIGO_CLIENTE_43 NUMBER(10),
  CODIGO_CLIENTE_44 NUMBER(10),
  CODIGO_CLIENTE_45 NUMBER(10),
  CODIGO_CLIENTE_46 NUMBER(10),
  CODIGO_CLIENTE_47 NUMBER(10),
  CODIGO_CLIENTE_48 NUMBER(10),
  CODIGO_CLIENTE_49 NUMBER(10),
  CODIGO_CLIENTE_50 NUMBER(10),
  QUANTIDADE_1 NUMBER(15,3),
  QUANTIDADE_2 NUMBER(15,3),
  QUANTIDADE_3 NUMBER(15,3),
  QUANTIDADE_4 NUMBER(15,3),
  QUANTIDADE_5 NUMBER(15,3),
  QUANTIDADE_6 NUMBER(15,3),
  QUANTIDADE_7 NUMBER(15,3),
  QUANTIDADE_8 NUMBER(15,3),
  QUANTIDADE_9 NUMBER(15,3),
  QUANTIDADE_10 NUMBER(15,3),
  QUANTIDADE_11 NUMBER(15,3),
  QUANTIDADE_12 NUMBER(15,3),
  QUANTIDADE_13 NUMBER(15,3),
  QUANTIDADE_14 NUMBER(15,3),
  QUANTIDADE_15 NUMBER(15,3),
  QUANTIDADE_16 NUMBER(15,3),
  QUANTIDADE_17 NUMBER(15,3),
  QUANTIDADE_18 NUMBER(15,3),
  QUANTIDADE_19 NUMBER(15,3),
  QUANTIDADE_20 NUMBER(15,3),
  QUANTIDADE_21 NUMBER(15,3),
  QUANTIDADE_22 NUMBER(15,3),
  QUANTIDADE_23 NUMBER(15,3),
  QUANTIDADE_24 NUMBER(15,3),
  QUANTIDADE_25 NUMBER(15,3),
  QUANTIDADE_26 NUMBER(15,3),
  QUANTIDADE_27 NUMBER(15,3),
  QUANTIDADE_28 NUMBER(15,3),
  QUANTIDADE_29 NUMBER(15,3),
  QUANTIDADE_30 NUMBER(15,3),
  QUANTIDADE_31 NUMBER(15,3),
  QUANTIDADE_32 NUMBER(15,3),
  QUANTIDADE_33 NUMBER(15,3),
  QUANTIDADE_34 NUMBER(15,3),
  QUANTIDADE_35 NUMBER(15,3),
  QUANTIDADE_36 NUMBER(15,3),
  QUANTIDADE_37 NUMBER(15,3),
  QUANTIDADE_38 NUMBER(15,3),
  QUANTIDADE_39 NUMBER(15,3),
  QUANTIDADE_40 NUMBER(15,3),
  QUANTIDADE_41 NUMBER(15,3),
  QUANTIDADE_42 NUMBER(15,3),
  QUANTIDADE_43 NUMBER(15,3),
  QUANTIDADE_44 NUMBER(15,3),
  QUANTIDADE_45 NUMBER(15,3),
  QUANTIDADE_46 NUMBER(15,3),
  QUANTIDADE_47 NUMBER(15,3),
  QUANTIDADE_48 NUMBER(15,3),
  QUANTIDADE_49 NUMBER(15,3),
  QUANTIDADE_50 NUMBER(15,3)
);
CREATE UNIQUE INDEX TALVO_VEN.UK_PED_DISTRIB_REDE_ITEM ON TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (SEQUENCIAL_ITEM_PEDIDO);
CREATE SEQUENCE TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE START WITH 1;

-- Commercial discount agreements: a client's own (or its head office's, INCLUIR_REDE 1),
-- each key empty for "any".
CREATE TABLE TALVO_VEN.CONDICAO_DESCONTO (
  ID_CONDICAO_DESCONTO          NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA                NUMBER(5),
  CODIGO_CLIENTE                NUMBER(10),
  CODIGO_REPRESENTANTE          NUMBER(10),
  SEQ_ESPECIE_COBRANCA          NUMBER(5),
  SEQ_CONDICAO_PAGAMENTO        NUMBER(10),
  ID_SECAO_COMERCIAL            NUMBER(10),
  INCLUIR_REDE                  NUMBER(1) DEFAULT 0,
  DESCONTO_FINANCEIRO           NUMBER(7,4),
  DESCONTO_FINANCEIRO_ACRESCIDO NUMBER(1),
  DESCONTO_INSTRUCAO            NUMBER(7,4),
  DESCONTO_INSTRUCAO_ACRESCIDO  NUMBER(1),
  -- the order header's discounts the agreement gives and the highest a clerk may type
  DESCONTO_PROMOCIONAL          NUMBER(7,4),
  DESCONTO_PROMOCIONAL_ATE      NUMBER(7,4),
  DESCONTO_ESPECIAL             NUMBER(7,4),
  DESCONTO_ESPECIAL_ATE         NUMBER(7,4),
  DESCONTO_FINANCEIRO_ATE       NUMBER(7,4)
);

-- Price-table types. PERMITIR_ALTERAR_PRECO is the order-entry flag the dialog
-- edits as "Desabilitar Visualização do Preço de Tabela na Digitação do Pedido".
CREATE TABLE TALVO_VEN.TIPO_TABELA (
  ID_TIPO_TABELA          NUMBER(10) PRIMARY KEY,
  DESCRICAO               VARCHAR2(100),
  NECESSITA_APROVACAO     NUMBER(1) DEFAULT 0,
  NECESSITA_PERMISSAO     NUMBER(1) DEFAULT 0,
  PERMITIR_ALTERAR_PRECO  NUMBER(1) DEFAULT 1,
  TABELA_CUSTO            NUMBER(1) DEFAULT 0,
  TABELA_VENDA            NUMBER(1) DEFAULT 1,
  CAMPANHA_VENDA          NUMBER(1) DEFAULT 0,
  ID_TIPO_ALCADA          NUMBER(10)
);
CREATE SEQUENCE TALVO_VEN.SQ_TIPO_TABELA START WITH 1;

-- Billing types and billing export files a client may be given.
CREATE TABLE TALVO_VEN.TIPO_FATURAMENTO (
  ID_TIPO_FATURAMENTO  NUMBER(10) PRIMARY KEY,
  DESCRICAO            VARCHAR2(100),
  -- the printer port the invoices of this billing type print on (dot-matrix forms)
  PORTA_IMPRESSORA     VARCHAR2(100)
);
CREATE TABLE TALVO_VEN.ARQUIVO_FATURAMENTO (
  ID_ARQUIVO_FATURAMENTO  NUMBER(10) PRIMARY KEY,
  DESCRICAO               VARCHAR2(100),
  -- the order-export routine billing runs for the client's billed orders
  COMANDO                 VARCHAR2(100)
);

-- File layouts sent at expedition (EXPEDICAO 1) or read at reception.
CREATE TABLE TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC (
  ID_LAYOUT_ARQUIVO_EXP_REC  NUMBER(10) PRIMARY KEY,
  DESCRICAO                  VARCHAR2(100),
  EXPEDICAO                  NUMBER(1) DEFAULT 0,
  RECEPCAO                   NUMBER(1) DEFAULT 0,
  ATIVO                      NUMBER(1) DEFAULT 1,
  -- the file: T ",", P ";", I "|" separated text, F fixed width, E CSV, J JSON
  FORMATO                    VARCHAR2(1)
);
-- Label models of third parties (suppliers' own labels read at reception): how many readings a label takes.
CREATE TABLE TALVO_VEN.LAYOUT_ETIQUETA_TERCEIROS (
  ID_LAYOUT_ETIQUETA_TERCEIROS  NUMBER(10) PRIMARY KEY,
  DESCRICAO                     VARCHAR2(100),
  LEITURAS                      NUMBER(3),
  ATIVO                         NUMBER(1) DEFAULT 1
);
-- A layout's fields in file order: a column of V_DADOS_LAYOUT_ARQUIVO_EXP_REC and
-- its format text (number or date mask, width template, fixed text or edit mask).
CREATE TABLE TALVO_VEN.LAYOUT_EXP_REC_CAMPOS (
  ID_LAYOUT_EXP_REC_CAMPOS   NUMBER(10) PRIMARY KEY,
  ID_LAYOUT_ARQUIVO_EXP_REC  NUMBER(10) NOT NULL,
  CAMPO                      VARCHAR2(60) NOT NULL,
  FORMATO                    VARCHAR2(200),
  ORDEM                      NUMBER(5)
);
CREATE SEQUENCE TALVO_VEN.SQ_LAYOUT_EXP_REC_CAMPOS START WITH 1;
CREATE INDEX TALVO_VEN.IX_LAYOUT_EXP_REC_CAMPOS ON TALVO_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_ARQUIVO_EXP_REC);
CREATE VIEW TALVO_VEN.V_ARQUIVO_EXPEDICAO AS
SELECT CAMPO, FORMATO, ORDEM, ID_LAYOUT_ARQUIVO_EXP_REC FROM TALVO_VEN.LAYOUT_EXP_REC_CAMPOS;
-- The fields a layout may use; the caption names the file's column and tells
-- its kind ("Texto Fixo...", "Data...", "...Hora...", "Zeros...").
CREATE VIEW TALVO_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP AS
SELECT 'NUMERO_NOTA' CAMPO, 'Número da Nota' DESCRICAO, 0 PERMITE_EDICAO FROM DUAL
UNION ALL SELECT 'SERIE_NOTA', 'Série da Nota', 0 FROM DUAL
UNION ALL SELECT 'EMISSAO_NOTA', 'Data de Emissão', 1 FROM DUAL
UNION ALL SELECT 'CNPJ_EMITENTE', 'CNPJ do Emitente', 1 FROM DUAL
UNION ALL SELECT 'CNPJ_DESTINATARIO', 'CNPJ do Destinatário', 1 FROM DUAL
UNION ALL SELECT 'SEQUENCIAL_PEDIDO', 'Pedido', 0 FROM DUAL
UNION ALL SELECT 'CODIGO_PRODUTO', 'Código do Produto', 1 FROM DUAL
UNION ALL SELECT 'DESCRICAO_PRODUTO', 'Descrição do Produto', 1 FROM DUAL
UNION ALL SELECT 'NUMERO_CAIXA', 'Número da Caixa', 1 FROM DUAL
UNION ALL SELECT 'LOTE', 'Lote', 1 FROM DUAL
UNION ALL SELECT 'PRODUCAO_CAIXA', 'Data de Produção', 1 FROM DUAL
UNION ALL SELECT 'HORA_EXPEDICAO', 'Hora da Expedição', 1 FROM DUAL
UNION ALL SELECT 'QUANTIDADE', 'Quantidade', 1 FROM DUAL
UNION ALL SELECT 'PESO_LIQUIDO', 'Peso Líquido', 1 FROM DUAL
UNION ALL SELECT 'PESO_BRUTO', 'Peso Bruto', 1 FROM DUAL
UNION ALL SELECT 'TEXTO_FIXO_1', 'Texto Fixo 1', 1 FROM DUAL
UNION ALL SELECT 'TEXTO_FIXO_2', 'Texto Fixo 2', 1 FROM DUAL
UNION ALL SELECT 'TEXTO_FIXO_3', 'Texto Fixo 3', 1 FROM DUAL
UNION ALL SELECT 'ZEROS', 'Zeros', 1 FROM DUAL;
-- The expedition of each invoice as the barcode readers recorded it: one row per box. Dates come
-- as text (dd/mm/yyyy, with hh24:mi:ss for the time), under names no DATE column has. A box
-- billing linked to an invoice item is that invoice's; one not linked, its order's invoices'.
CREATE VIEW TALVO_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC AS
SELECT NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO NUMERO_NOTA, NF.SERIE_DOCUMENTO SERIE_NOTA,
       TO_CHAR(NF.DATA_EMISSAO, 'DD/MM/YYYY') EMISSAO_NOTA, E.CGC CNPJ_EMITENTE, C.CGC CNPJ_DESTINATARIO,
       NS.SEQUENCIAL_PEDIDO, P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO, L.NUMERO_CAIXA, L.ID_LOTE LOTE,
       TO_CHAR(L.DATA_PRODUCAO, 'DD/MM/YYYY') PRODUCAO_CAIXA,
       TO_CHAR(L.DATA_MOVIMENTACAO, 'DD/MM/YYYY HH24:MI:SS') HORA_EXPEDICAO,
       L.QUANTIDADE, L.PESO PESO_LIQUIDO, L.PESO + NVL(L.PESO_EMBALAGEM, 0) PESO_BRUTO,
       NULL TEXTO_FIXO_1, NULL TEXTO_FIXO_2, NULL TEXTO_FIXO_3, NULL ZEROS, L.ID_ITEM_PEDIDO_LOTE
  FROM (SELECT I.SEQUENCIAL_NOTA_SAIDA, L1.ID_ITEM_PEDIDO_LOTE
          FROM TALVO_VEN.ITEM_PEDIDO_LOTE L1
          JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO I ON I.ID_ITEM_SAIDA_PRODUTO = L1.ID_ITEM_SAIDA_PRODUTO
        UNION ALL
        SELECT N.SEQUENCIAL_NOTA_SAIDA, L2.ID_ITEM_PEDIDO_LOTE
          FROM TALVO_VEN.ITEM_PEDIDO_LOTE L2
          JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = L2.SEQUENCIAL_PEDIDO
         WHERE L2.ID_ITEM_SAIDA_PRODUTO IS NULL) X
  JOIN TALVO_VEN.ITEM_PEDIDO_LOTE L ON L.ID_ITEM_PEDIDO_LOTE = X.ID_ITEM_PEDIDO_LOTE
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = X.SEQUENCIAL_NOTA_SAIDA
  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL
  LEFT JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA
  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE;

-- The order categories a client may use, one of them its default.
CREATE TABLE TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE (
  ID_CATEGORIA_PEDIDO_CLIENTE  NUMBER(10) PRIMARY KEY,
  CODIGO_CLIENTE               NUMBER(10) NOT NULL,
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10) NOT NULL,
  "DEFAULT"                    NUMBER(1) DEFAULT 0
);
CREATE SEQUENCE TALVO_VEN.SQ_CATEGORIA_PEDIDO_CLIENTE START WITH 1;

-- Product lines, a client's preferences per line (the oldest production it
-- accepts, in days) and the inspection establishments (SIF) whose goods of
-- that line it refuses.
CREATE TABLE TALVO_VEN.LINHA (
  SEQUENCIAL_LINHA  NUMBER(10) PRIMARY KEY,
  CODIGO_LINHA      NUMBER(10),
  DESCRICAO         VARCHAR2(100),
  SIGLA             VARCHAR2(10)
);
CREATE TABLE TALVO_VEN.LINHA_CLIENTE (
  ID_LINHA_CLIENTE      NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_LINHA      NUMBER(10),
  CODIGO_CLIENTE        NUMBER(10) NOT NULL,
  LIMITE_DATA_PRODUCAO  NUMBER(5)
);
CREATE SEQUENCE TALVO_VEN.SQ_LINHA_CLIENTE START WITH 1;
CREATE TABLE TALVO_VEN.RESTRICAO_SIF_CLIENTE (
  ID_RESTRICAO_SIF_CLIENTE  NUMBER(10) PRIMARY KEY,
  CODIGO_CLIENTE            NUMBER(10),
  CODIGO_SIF                NUMBER(10),
  ID_LINHA_CLIENTE          NUMBER(10) NOT NULL
);
CREATE SEQUENCE TALVO_VEN.SQ_RESTRICAO_SIF_CLIENTE START WITH 1;

-- Economic-activity codes (REVENDA 1: a resale activity) and a client's codes.
CREATE TABLE TALVO_VEN.CNAE (
  ID_CNAE      NUMBER(10) PRIMARY KEY,
  CODIGO_CNAE  VARCHAR2(10),
  DESCRICAO    VARCHAR2(400),
  REVENDA      NUMBER(1) DEFAULT 0
);
CREATE TABLE TALVO_VEN.CNAE_CLIENTE (
  ID_CNAE_CLIENTE  NUMBER(10) PRIMARY KEY,
  CODIGO_CLIENTE   NUMBER(10) NOT NULL,
  ID_CNAE          NUMBER(10) NOT NULL
);
CREATE SEQUENCE TALVO_VEN.SQ_CNAE_CLIENTE START WITH 1;

-- The account and accounting history a client's sales post to, per order
-- category and company (an empty company: any).
CREATE TABLE TALVO_VEN.CONTA_CATEGORIA (
  SEQUENCIAL_CONTA_CATEGORIA   NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10) NOT NULL,
  CODIGO_CLIENTE               NUMBER(10) NOT NULL,
  CODIGO_CONTA_CONTABIL        NUMBER(10),
  ID_HISTORICO                 NUMBER(10),
  CODIGO_EMPRESA               NUMBER(5)
);
CREATE SEQUENCE TALVO_VEN.SQ_CONTA_CATEGORIA START WITH 1;
-- One row per client, category and company ("any company" counts as one company too).
CREATE UNIQUE INDEX TALVO_VEN.VEN1755_0007 ON TALVO_VEN.CONTA_CATEGORIA
  (CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, COALESCE(CODIGO_EMPRESA, 0));

-- ICMS of a product's ICMS group per order category and destination region:
-- tax situation, operation code, rate and base reduction (percent); 1 in
-- CALCULA_ICMSST_RETIDO_ANT asks for ICMS-ST retained earlier on inbound invoices.
CREATE TABLE TALVO_VEN.ITEM_GRUPO_ICMS (
  ID_ITEM_GRUPO_ICMS           NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_GRUPO_ICMS        NUMBER(10) NOT NULL,
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10),
  CODIGO_REGIAO_UF             NUMBER(5),
  CODIGO_SITUACAO_TRIBUTARIA   VARCHAR2(3),
  CODIGO_NATUREZA_OPERACAO     VARCHAR2(10),
  ALIQUOTA_ICMS                NUMBER(7,4),
  PERCENTUAL_REDUCAO_BASE      NUMBER(7,4),
  CALCULA_ICMSST_RETIDO_ANT    NUMBER(1) DEFAULT 0,
  -- the ICMS discount a SUFRAMA client of the destination gets (percent)
  DESCONTO_SUFRAMA             NUMBER(7,4),
  -- print data sets of the issued-invoice form
  MARGEM_VALOR_AGREGADO NUMBER(7,4),
  PERCENTUAL_REDUCAO_ST NUMBER(7,4),
  PERCENTUAL_ANULACAO NUMBER(7,4),
  ALIQUOTA_ICMS_INTERNA NUMBER(7,4),
  -- the text an NF-e of the group carries in its complementary information
  OBSERVACAO VARCHAR2(400),
  -- the IPI rate (percent) the order print shows for a company that bears IPI
  ALIQUOTA_IPI NUMBER(7,4),
  -- 1: the note applies only to clients under the decree's regime (the client's flag of that name)
  REGIME_RICMS_DECRETO_49113 NUMBER(1) DEFAULT 0
);

-- Merchant distribution of an order: the merchants (clients) that take part
-- of its products, each with its payment condition and (by weight) collection
-- species, billed by GERA_NOTA_MARCHANT.
CREATE TABLE TALVO_VEN.DISTRIBUICAO_MARCHANT (
  ID_DISTRIBUICAO_MARCHANT       NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_PEDIDO              NUMBER(10) NOT NULL,
  CODIGO_CLIENTE                 NUMBER(10) NOT NULL,
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER(10),
  ID_ESPECIE_COBRANCA            NUMBER(5)
);
CREATE SEQUENCE TALVO_VEN.SQ_DISTRIBUICAO_MARCHANT START WITH 1;
-- The products a distribution's client takes: quantity, unit price and, by
-- weight, the weight given to the item.
CREATE TABLE TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM (
  ID_DISTRIBUICAO_MARCHANT_ITEM  NUMBER(10) PRIMARY KEY,
  ID_DISTRIBUICAO_MARCHANT       NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO             NUMBER(10) NOT NULL,
  QUANTIDADE                     NUMBER(15,4),
  VALOR_UNITARIO                 NUMBER(15,4),
  PESO_MARCHANT                  NUMBER(15,3) DEFAULT 0
);
CREATE SEQUENCE TALVO_VEN.SQ_DISTRIBUICAO_MARCHANT_ITEM START WITH 1;

-- Order export files waiting to be sent (SITUACAO_ENVIO 0 pending, 1 sent).
CREATE TABLE TALVO_VEN.ENVIO_ARQUIVO_FATURAMENTO (
  ID_ENVIO_ARQUIVO_FATURAMENTO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_PEDIDO             NUMBER(10) NOT NULL,
  ARQUIVO                       VARCHAR2(255),
  SITUACAO_ENVIO                NUMBER(1) DEFAULT 0
);
CREATE SEQUENCE TALVO_VEN.SQ_ENVIO_ARQUIVO_FATURAMENTO START WITH 1;

-- Product current accounts (stock held for third parties); an order item
-- entering one is reclassified when billed. A shipped lot names its own row
-- (ITEM_PEDIDO_LOTE.SEQUENCIAL_CONTA_CORRENTE), whose DOCUMENTO some invoice
-- forms stamp with the printed invoice's number.
CREATE TABLE TALVO_VEN.CONTA_CORRENTE_PRODUTO (
  SEQ_CONTA_CORRENTE  NUMBER(10) PRIMARY KEY,
  DESCRICAO           VARCHAR2(100),
  DOCUMENTO           NUMBER(10),
  -- the product moved, in ('E') or out ('S'), by a movement of which type, how many
  SEQUENCIAL_PRODUTO  NUMBER(10),
  ENTRADA_SAIDA       VARCHAR2(1),
  ID_TIPO_MOVIMENTO   NUMBER(10),
  QUANTIDADE          NUMBER(15,4)
);
-- The kinds of stock movement; CLASSIFICACAO 'R' a reclassification.
CREATE TABLE TALVO_VEN.TIPO_MOVIMENTO_PRODUTO (
  ID_TIPO_MOVIMENTO  NUMBER(10) PRIMARY KEY,
  DESCRICAO          VARCHAR2(60),
  CLASSIFICACAO      VARCHAR2(1)
);

-- Sales publics of clients; a client's commercial sections, each with the
-- price table that applies to it.
CREATE TABLE TALVO_VEN.PUBLICO_VENDAS (
  ID_PUBLICO_VENDAS  NUMBER(10) PRIMARY KEY,
  DESCRICAO          VARCHAR2(60)
);
CREATE TABLE TALVO_VEN.SECAO_COMERCIAL_CLIENTE (
  ID_SECAO_COMERCIAL_CLIENTE  NUMBER(10) PRIMARY KEY,
  ID_SECAO_COMERCIAL          NUMBER(10),
  CODIGO_CLIENTE              NUMBER(10) NOT NULL,
  SEQUENCIAL_TABELA_PRECO     NUMBER(10)
);
CREATE SEQUENCE TALVO_VEN.SQ_SECAO_COMERCIAL_CLIENTE START WITH 1;

-- Order header checks: a price table's situation history (the latest row
-- decides; SITUACAO B blocked), the tables a representative may sell by,
-- the conditions of a table of price type CA, the prices per condition of a
-- table of type CO, the order categories of a representative and the
-- companies of a category with PERMISSAO_EMPRESA 1.
CREATE TABLE TALVO_VEN.OCORRENCIA_TABELA_PRECO (
  ID_OCORRENCIA_TABELA_PRECO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TABELA_PRECO     NUMBER(10) NOT NULL,
  DATA                        DATE NOT NULL,
  SITUACAO                    VARCHAR2(1),
  MOTIVO                      VARCHAR2(200),
  USUARIO                     VARCHAR2(30)
);
CREATE SEQUENCE TALVO_VEN.SQ_OCORRENCIA_TABELA_PRECO START WITH 1;
CREATE TABLE TALVO_VEN.TABELA_PRECO_REPRESENTANTE (
  ID_TABELA_PRECO_REPRESENTANTE  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TABELA_PRECO        NUMBER(10) NOT NULL,
  CODIGO_REPRESENTANTE           NUMBER(10) NOT NULL
);
CREATE SEQUENCE TALVO_VEN.SQ_TABELA_PRECO_REPRESENTANTE START WITH 1;
-- The payment conditions an agent may sell on.
CREATE TABLE TALVO_VEN.CONDICAO_PAGAMENTO_REPRES (
  ID_CONDICAO_PAGAMENTO_REPRES   NUMBER(10) PRIMARY KEY,
  CODIGO_REPRESENTANTE           NUMBER(10) NOT NULL,
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER(10) NOT NULL
);
CREATE SEQUENCE TALVO_VEN.SQ_CONDICAO_PAGAMENTO_REPRES START WITH 1;
CREATE TABLE TALVO_VEN.TABELA_PRECO_CONDICAO (
  SEQUENCIAL_TABELA_PRECO        NUMBER(10) NOT NULL,
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER(10) NOT NULL,
  -- the condition's surcharge and discount limit (per cent of the price) and their decimals
  ACRESCIMO                      NUMBER(7,4),
  LIMITE_DESCONTO                NUMBER(7,4),
  PRECISAO                       NUMBER(2),
  PRIMARY KEY (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO)
);
CREATE TABLE TALVO_VEN.ITEM_PRECO (
  ID_ITEM_PRECO                  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TABELA_PRECO        NUMBER(10) NOT NULL,
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO             NUMBER(10),
  PRECO                          NUMBER(15,4),
  -- the price list: minimum and maximum price, 1 when the product may not be sold under the table
  PRECO_MINIMO NUMBER(15,4),
  PRECO_MAXIMO NUMBER(15,4),
  BLOQUEADO NUMBER(1) DEFAULT 0,
  -- the table price as the release screens read it (V_TABELA_PRECO_VARIACAO): a discount per cent
  -- the row allows, the cost price, and for tables varying with the quantity sold the six quantity
  -- steps with the value each adds
  DESCONTO NUMBER(7,4),
  PERMITE_DESCONTO NUMBER(1) DEFAULT 0,
  PRECO_CUSTO NUMBER(15,4),
  FAIXA1 NUMBER(15,3),
  FAIXA2 NUMBER(15,3),
  FAIXA3 NUMBER(15,3),
  FAIXA4 NUMBER(15,3),
  FAIXA5 NUMBER(15,3),
  FAIXA6 NUMBER(15,3),
  VLR_DESCONTO_FAIXA NUMBER(15,4),
  VLR_DESCONTO_FAIXA2 NUMBER(15,4),
  VLR_DESCONTO_FAIXA3 NUMBER(15,4),
  VLR_DESCONTO_FAIXA4 NUMBER(15,4),
  VLR_DESCONTO_FAIXA5 NUMBER(15,4),
  VLR_DESCONTO_FAIXA6 NUMBER(15,4)
);
-- An agent's grouping: TIPO_AGRUPAMENTO 0 wholesale, 1 retail.
CREATE TABLE TALVO_VEN.AGRUPAMENTO_AGENTE (
  ID_AGRUPAMENTO_AGENTE  NUMBER(10) PRIMARY KEY,
  CODIGO_REPRESENTANTE   NUMBER(10) NOT NULL,
  TIPO_AGRUPAMENTO       NUMBER(1)
);
CREATE SEQUENCE TALVO_VEN.SQ_AGRUPAMENTO_AGENTE START WITH 1;
CREATE TABLE TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (
  ID_CATEGORIA_PEDIDO_REPRESENT   NUMBER(10) PRIMARY KEY,
  CODIGO_REPRESENTANTE         NUMBER(10) NOT NULL,
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10) NOT NULL,
  "DEFAULT"                    NUMBER(1) DEFAULT 0
);
CREATE SEQUENCE TALVO_VEN.SQ_CATEGORIA_PEDIDO_REPRESENT START WITH 1;
CREATE TABLE TALVO_VEN.CATEGORIA_PEDIDO_EMPRESA (
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA               NUMBER(5) NOT NULL,
  PRIMARY KEY (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_EMPRESA)
);

-- ICMS groups of products: the observation printed on invoices of their items.
CREATE TABLE TALVO_VEN.GRUPO_ICMS (
  SEQUENCIAL_GRUPO_ICMS  NUMBER(10) PRIMARY KEY,
  DESCRICAO              VARCHAR2(60),
  OBSERVACAO             VARCHAR2(1000),
  -- print data sets of the issued-invoice form
  CODIGO_GRUPO VARCHAR2(10),
  REGIME_RICMS_DECRETO_49113 NUMBER(1) DEFAULT 0
);

-- Movements of an entity's current account; DOCUMENTO is the invoice number
-- as printed.
CREATE TABLE TALVO_VEN.CONTA_CORRENTE_ENTIDADE (
  ID_CONTA_CORRENTE_ENTIDADE  NUMBER(10) PRIMARY KEY,
  ID_ENTIDADE                 NUMBER(10),
  SEQUENCIAL_NOTA_SAIDA       NUMBER(10),
  DOCUMENTO                   VARCHAR2(20),
  DATA                        DATE,
  VALOR                       NUMBER(15,2),
  -- a closing of the entity's purchase commission (TIPO CG) or purchase freight (FG): its
  -- commission species, the title it made, when it was made, its history, ORIGEM E typed by hand
  TIPO                        VARCHAR2(2),
  SEQUENCIAL_ESPECIE_COMISSAO NUMBER(10),
  SEQUENCIAL_TITULO_PAGAR     NUMBER(10),
  DATA_CRIACAO                DATE,
  ID_HISTORICO_COMISSAO_ENTIDADE NUMBER(10),
  ORIGEM                      VARCHAR2(1)
);

-- The retained ICMS-ST control of an outgoing invoice: what was retained on
-- the goods it carried, by product; and by purchase (entry invoice and
-- material of TALVO_MAT.ITEM_ENTRADA) the units of the purchase item this
-- exit used and those still available to the other exits.
CREATE TABLE TALVO_VEN.CONTROLE_ICMSST_RETIDO (
  ID_CONTROLE_ICMSST_RETIDO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_SAIDA      NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO         NUMBER(10),
  QUANTIDADE                 NUMBER(15,4),
  VALOR_ICMSST_RETIDO        NUMBER(15,2),
  SEQUENCIAL_NOTA_ENTRADA    NUMBER(10),
  CODIGO_MATERIAL            NUMBER(10),
  UNIDADES_UTILIZADAS        NUMBER(15,4),
  UNIDADES_DISPONIVEIS       NUMBER(15,4)
);

-- The collection instructions a return of goods gave the titles of its order
-- (PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO).
CREATE TABLE TALVO_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO (
  ID_DEVOLUCAO_PEDIDO           NUMBER(10) NOT NULL,
  SEQUENCIAL_INSTRUCAO_RECEBER  NUMBER(10) NOT NULL,
  PRIMARY KEY (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_INSTRUCAO_RECEBER)
);

-- The orders as the billing screens read them.
CREATE VIEW TALVO_VEN.V_PEDIDO AS SELECT * FROM TALVO_VEN.PEDIDO;

-- Item detail and its price list (TALVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO).
-- A price released for one item (SEQUENCIAL_ITEM_PEDIDO) or for every order of
-- the table (empty), until DATA_VALIDADE (empty: no end).
CREATE TABLE TALVO_VEN.LIBERACAO_PRECO (
  ID_LIBERACAO_PRECO       NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TABELA_PRECO  NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO       NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_PEDIDO   NUMBER(10),
  PRECO_LIBERADO           NUMBER(15,4),
  PESO_MINIMO_NEGOCIADO    NUMBER(15,3),
  DATA_VALIDADE            DATE,
  USUARIO_LIBERACAO        VARCHAR2(30),
  DATA_LIBERACAO           DATE,
  -- the release list: a release of one company, client, representative and payment condition (empty
  -- for tables priced "UN") on the day DATA_VENCIMENTO, or the days up to DATA_VENCIMENTO_FINAL
  CODIGO_EMPRESA                 NUMBER(5),
  CODIGO_CLIENTE                 NUMBER(10),
  CODIGO_REPRESENTANTE           NUMBER(10),
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER(10),
  PRECO_ANTERIOR                 NUMBER(15,4),
  DATA_VENCIMENTO                DATE,
  DATA_VENCIMENTO_FINAL          DATE,
  COMISSAO                       NUMBER(7,4),
  ALTERA_COMISSAO                NUMBER(1) DEFAULT 0,
  PRECO_CUSTO_ANTERIOR           NUMBER(15,4),
  PRECO_CUSTO_LIBERADO           NUMBER(15,4),
  ALTERA_PRECO_CUSTO             NUMBER(1) DEFAULT 0,
  -- 1 (empty reads 1): the product may be sold even where the table blocks it
  VENDA_LIBERADA                 NUMBER(1),
  -- 1: saved outside the user's bands under the out-of-band permission
  LIBERADO_PRECO_FORA_ALCADA     NUMBER(1) DEFAULT 0,
  PESO_MINIMO_LIBERACAO          NUMBER(15,3),
  REDE                           NUMBER(1) DEFAULT 0,
  USUARIO                        VARCHAR2(30)
);
CREATE SEQUENCE TALVO_VEN.SQ_LIBERACAO_PRECO START WITH 1;
-- Authority bands of price releases: how far below the table a user may release, as a percentage
-- of the table price or, TIPO_FAIXA "V", as an amount; the users each band belongs to.
CREATE TABLE TALVO_VEN.FAIXA_LIBERACAO_PRECO (
  ID_FAIXA_LIBERACAO_PRECO  NUMBER(10) PRIMARY KEY,
  PERCENTUAL_MINIMO         NUMBER(15,4),
  PERCENTUAL_MAXIMO         NUMBER(15,4),
  TIPO_FAIXA                VARCHAR2(1)
);
CREATE TABLE TALVO_VEN.FAIXA_LIBERACAO_PRECO_USER (
  ID_FAIXA_LIBERACAO_PRECO  NUMBER(10) NOT NULL,
  USUARIO                   VARCHAR2(30) NOT NULL
);
-- The default products of the release spreadsheet, always listed there.
CREATE TABLE TALVO_VEN.LIBERACAO_PRECO_PRODUTO (
  ID_LIBERACAO_PRECO_PRODUTO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_PRODUTO          NUMBER(10) NOT NULL
);
CREATE SEQUENCE TALVO_VEN.SQ_LIBERACAO_PRECO_PRODUTO START WITH 1;
-- Agreed prices of a commercial agreement: every key empty or the order's.
CREATE TABLE TALVO_VEN.ACORDO_PRECO (
  ID_ACORDO_PRECO       NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA        NUMBER(5),
  CODIGO_CLIENTE        NUMBER(10),
  CODIGO_REPRESENTANTE  NUMBER(10),
  ID_SECAO_COMERCIAL    NUMBER(10),
  SEQUENCIAL_PRODUTO    NUMBER(10) NOT NULL,
  PRECO_ACORDO          NUMBER(15,4),
  DATA_INICIAL          DATE,
  DATA_FINAL            DATE
);
-- Promotional prices of a table, for a sales region (empty: every region), in a period.
CREATE TABLE TALVO_VEN.PROMOCAO_PRECO (
  ID_PROMOCAO_PRECO        NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_TABELA_PRECO  NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO       NUMBER(10) NOT NULL,
  SEQUENCIAL_REGIAO_VENDA  NUMBER(10),
  PRECO_PROMOCAO           NUMBER(15,4),
  DATA_INICIAL             DATE,
  DATA_FINAL               DATE
);
-- FIFO campaigns: older stock sold at a floor price per product.
-- DATA_VIGENCIA_INICIAL and DATA_VIGENCIA_FINAL bound its validity (both days included); a
-- campaign belongs to a company and is offered to its agents on its price tables.
CREATE TABLE TALVO_VEN.CAMPANHA_FIFO (
  ID_CAMPANHA_FIFO       NUMBER(10) PRIMARY KEY,
  DESCRICAO              VARCHAR2(100),
  DATA_VIGENCIA_INICIAL  DATE,
  DATA_VIGENCIA_FINAL    DATE,
  CODIGO_EMPRESA    NUMBER(5),
  ID_FAIXA_FIFO     NUMBER(10)
);
CREATE TABLE TALVO_VEN.CAMPANHA_FIFO_REPRESENTANTE (
  ID_CAMPANHA_FIFO      NUMBER(10) NOT NULL,
  CODIGO_REPRESENTANTE  NUMBER(10) NOT NULL
);
CREATE TABLE TALVO_VEN.CAMPANHA_FIFO_TABELA_PRECO (
  ID_CAMPANHA_FIFO         NUMBER(10) NOT NULL,
  SEQUENCIAL_TABELA_PRECO  NUMBER(10) NOT NULL
);
CREATE TABLE TALVO_VEN.CAMPANHA_FIFO_ITEM (
  ID_CAMPANHA_FIFO_ITEM  NUMBER(10) PRIMARY KEY,
  ID_CAMPANHA_FIFO       NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO     NUMBER(10) NOT NULL,
  PRECO_FIFO             NUMBER(15,4)
);
-- Product lines released to an agent, with the discount and surcharge allowed (per cent), the
-- commission and whether the agent is the line's main one (1, else null).
CREATE TABLE TALVO_VEN.LINHA_REPRESENTANTE (
  SEQUENCIAL_LINHA_REPRESENTANTE  NUMBER(10) PRIMARY KEY,
  CODIGO_REPRESENTANTE    NUMBER(10) NOT NULL,
  SEQUENCIAL_LINHA        NUMBER(10) NOT NULL,
  DESCONTO                NUMBER(7,4),
  COMISSAO                NUMBER(7,4),
  ACRESCIMO               NUMBER(7,4),
  PRINCIPAL               NUMBER(1)
);
CREATE SEQUENCE TALVO_VEN.SQ_LINHA_REPRESENTANTE START WITH 1000;
-- An agent's budget per line (the largest value is the current one).
CREATE TABLE TALVO_VEN.VERBA_LINHA (
  ID_VERBA_LINHA        NUMBER(10) PRIMARY KEY,
  CODIGO_REPRESENTANTE  NUMBER(10) NOT NULL,
  SEQUENCIAL_LINHA      NUMBER(10) NOT NULL,
  VALOR                 NUMBER(15,2)
);
-- Sales quotas (ESPECIE QT quantity sold, else value sold; VOLUME_GERAL 1 over the whole sales
-- volume) and the agents each one counts for.
CREATE TABLE TALVO_VEN.COTA_VENDA (
  ID_COTA_VENDA  NUMBER(10) PRIMARY KEY,
  CODIGO_COTA    VARCHAR2(20),
  DESCRICAO      VARCHAR2(100),
  ESPECIE        VARCHAR2(2),
  VOLUME_GERAL   NUMBER(1) DEFAULT 0
);
CREATE TABLE TALVO_VEN.COTA_VENDA_REPRESENTANTE (
  ID_COTA_VENDA_REPRESENTANTE  NUMBER(10) PRIMARY KEY,
  CODIGO_REPRESENTANTE         NUMBER(10) NOT NULL,
  ID_COTA_VENDA                NUMBER(10) NOT NULL
);
CREATE SEQUENCE TALVO_VEN.SQ_COTA_VENDA_REPRESENTANTE START WITH 1;
-- The numbering of an agent's orders (at most one row per agent): the batch, the value limit and
-- the last order number used.
CREATE TABLE TALVO_VEN.PEDIDO_CONTROLE_NUMERO (
  ID_PEDIDO_CONTROLE_NUMERO  NUMBER(10) PRIMARY KEY,
  CODIGO_REPRESENTANTE       NUMBER(10) NOT NULL,
  SEQUENCIAL_GRUPO           NUMBER(10),
  VALOR_LIMITE               NUMBER(15,2),
  ULTIMO_PEDIDO              NUMBER(10)
);
CREATE SEQUENCE TALVO_VEN.SQ_PEDIDO_CONTROLE_NUMERO START WITH 1;
-- Users who may change an item's shipping mode where the company locks it.
CREATE TABLE TALVO_VEN.USUARIO_FORMA_EXPEDICAO (
  USUARIO         VARCHAR2(30) NOT NULL,
  CODIGO_EMPRESA  NUMBER(5) NOT NULL
);
-- Sales quotas of a product per region and sector in a period (boxes).
CREATE TABLE TALVO_VEN.COTA_PRODUTO (
  ID_COTA_PRODUTO          NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA           NUMBER(5),
  SEQUENCIAL_PRODUTO       NUMBER(10) NOT NULL,
  SEQUENCIAL_REGIAO_VENDA  NUMBER(10),
  SEQUENCIAL_SETOR_VENDA   NUMBER(10),
  DATA_INICIAL             DATE,
  DATA_FINAL               DATE,
  QUANTIDADE               NUMBER(15,3)
);
-- Boxes and pallet quantities reserved for an order item.
CREATE TABLE TALVO_VEN.ITEM_RESERVA_CAIXA (
  ID_ITEM_RESERVA_CAIXA      NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ITEM_PEDIDO     NUMBER(10) NOT NULL,
  ID_LOTE_ENTRADA            NUMBER(10) NOT NULL,
  DATA_RESERVA               DATE,
  USUARIO_RESERVA            VARCHAR2(30),
  ID_LOTE_SEPARACAO_LEITURA  NUMBER(10),
  DATA_CANCELAMENTO          DATE,
  USUARIO_CANCELAMENTO       VARCHAR2(30)
);
CREATE SEQUENCE TALVO_VEN.SQ_ITEM_RESERVA_CAIXA START WITH 1;
CREATE TABLE TALVO_VEN.ITEM_RESERVA_PALLET (
  ID_ITEM_RESERVA_PALLET     NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ITEM_PEDIDO     NUMBER(10) NOT NULL,
  ID_PALLET                  NUMBER(10) NOT NULL,
  DATA_RESERVA               DATE,
  USUARIO_RESERVA            VARCHAR2(30),
  QUANTIDADE_RESERVADA       NUMBER(15,3),
  ID_LOTE_SEPARACAO_LEITURA  NUMBER(10),
  DATA_CANCELAMENTO          DATE,
  USUARIO_CANCELAMENTO       VARCHAR2(30)
);
CREATE SEQUENCE TALVO_VEN.SQ_ITEM_RESERVA_PALLET START WITH 1;
-- Open separation occurrences of a pallet (the pallet is not offered while one has no DATA_ESTORNO).
CREATE TABLE TALVO_VEN.LOTE_SEPARACAO_OCORRENCIA (
  ID_LOTE_SEPARACAO_OCORRENCIA  NUMBER(10) PRIMARY KEY,
  ID_PALLET                     NUMBER(10),
  DATA_ESTORNO                  DATE
);
-- Returns of an order (the bulletin's return) and the orders that bill a return again.
-- A return of goods (PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO): the returned order (also in
-- SEQUENCIAL_PEDIDO) and invoice, its reason, kind letter, the order whose titles take the
-- abatement of a kind "O" return, who and when; its items, one per returned order item.
CREATE TABLE TALVO_VEN.DEVOLUCAO_PEDIDO (
  ID_DEVOLUCAO_PEDIDO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_PEDIDO    NUMBER(10),
  SEQUENCIAL_PEDIDO_DEVOLVIDO  NUMBER(10),
  SEQUENCIAL_NOTA_SAIDA        NUMBER(10),
  CODIGO_MOTIVO_DEVOLUCAO      NUMBER(10),
  TIPO_DEVOLUCAO               VARCHAR2(1),
  SEQUENCIAL_PEDIDO_ABATIMENTO NUMBER(10),
  USUARIO                      VARCHAR2(30),
  DATA                         DATE
);
CREATE SEQUENCE TALVO_VEN.SQ_DEVOLUCAO_PEDIDO START WITH 1;
CREATE TABLE TALVO_VEN.ITEM_DEVOLUCAO_PEDIDO (
  ID_DEVOLUCAO_PEDIDO     NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_PEDIDO  NUMBER(10) NOT NULL,
  QUANTIDADE_DEVOLVIDA    NUMBER(15,4),
  DESCONTO                NUMBER(15,2),
  PRIMARY KEY (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_ITEM_PEDIDO)
);
-- The title to pay that pays a client back for a return.
CREATE TABLE TALVO_VEN.DEVOLUCAO_PEDIDO_PAGAR (
  ID_DEVOLUCAO_PEDIDO_PAGAR  NUMBER(10) PRIMARY KEY,
  ID_DEVOLUCAO_PEDIDO        NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR    NUMBER(10) NOT NULL
);
CREATE SEQUENCE TALVO_VEN.SQ_DEVOLUCAO_PEDIDO_PAGAR START WITH 1;
CREATE TABLE TALVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO (
  ID_DEVOLUCAO_PEDIDO_REFATURADO NUMBER(10),
  ID_DEVOLUCAO_PEDIDO  NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO    NUMBER(10) NOT NULL
);
CREATE SEQUENCE TALVO_VEN.SQ_DEVOLUCAO_PEDIDO_REFATURADO START WITH 1;

-- Customer returns: the goods a client sends back, booked as the plant's entry invoice
-- (SEQUENCIAL_NOTA_ENTRADA). SITUACAO "G" typed, "I" its entry invoice printed (with the number
-- it printed under, NUMERO_NOTA_ENTRADA), "C" cancelled.
CREATE TABLE TALVO_VEN.DEVOLUCAO_CLIENTE (
  ID_DEVOLUCAO_CLIENTE     NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10),
  DATA_DEVOLUCAO           DATE,
  SITUACAO                 VARCHAR2(1) DEFAULT 'G',
  NUMERO_NOTA_ENTRADA      NUMBER(10),
  -- "T" a return whose entry invoice keeps its stored number (not numbered at print time)
  TIPO_NOTA                VARCHAR2(1),
  OBSERVACAO               VARCHAR2(4000)
);
-- The outgoing invoices a return gives goods back from, and the goods returned of each.
CREATE TABLE TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA (
  ID_DEVOLUCAO_CLIENTE_NOTA  NUMBER(10) PRIMARY KEY,
  ID_DEVOLUCAO_CLIENTE       NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA      NUMBER(10) NOT NULL
);
CREATE INDEX TALVO_VEN.IX_DEVOLUCAO_CLIENTE_NOTA ON TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE);
CREATE TABLE TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (
  ID_DEVOLUCAO_CLIENTE_ITEM  NUMBER(10) PRIMARY KEY,
  ID_DEVOLUCAO_CLIENTE_NOTA  NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO         NUMBER(10) NOT NULL,
  QUANTIDADE                 NUMBER(15,4),
  PESO                       NUMBER(15,3),
  VALOR_UNITARIO             NUMBER(15,6),
  -- the store the item came back to and its stock-account entry, and the entry that cancels it
  CODIGO_ALMOXARIFADO        NUMBER(5),
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10),
  SEQUENCIAL_CONTA_CORRENTE_CANC NUMBER(10)
);
CREATE INDEX TALVO_VEN.IX_DEVOLUCAO_CLIENTE_ITEM ON TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_NOTA);
-- The lots of a returned item, each with its stock-account entry (CONTA_CORRENTE_PRODUTO).
CREATE TABLE TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (
  ID_DEVOLUCAO_CLIENTE_ITEM_LOTE  NUMBER(10) PRIMARY KEY,
  ID_DEVOLUCAO_CLIENTE_ITEM       NUMBER(10) NOT NULL,
  NUMERO_LOTE                     VARCHAR2(60),
  QUANTIDADE                      NUMBER(15,3),
  SEQUENCIAL_CONTA_CORRENTE       NUMBER(10)
);

-- The table price of a product as the release screens read it: one row per price row of a table,
-- with the table's variation by quantity sold and whether the product may be sold under it.
CREATE VIEW TALVO_VEN.V_TABELA_PRECO_VARIACAO AS
SELECT I.ID_ITEM_PRECO, I.SEQUENCIAL_TABELA_PRECO, I.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_CONDICAO_PAGAMENTO,
       I.PRECO, I.DESCONTO, I.PERMITE_DESCONTO, T.VARIACAO_UNIDADE_VENDIDA, I.PRECO_CUSTO,
       CASE WHEN NVL(I.BLOQUEADO, 0) = 0 THEN 1 ELSE 0 END VENDA_LIBERADA,
       I.FAIXA1, I.FAIXA2, I.FAIXA3, I.FAIXA4, I.FAIXA5, I.FAIXA6,
       I.VLR_DESCONTO_FAIXA, I.VLR_DESCONTO_FAIXA2, I.VLR_DESCONTO_FAIXA3,
       I.VLR_DESCONTO_FAIXA4, I.VLR_DESCONTO_FAIXA5, I.VLR_DESCONTO_FAIXA6
  FROM TALVO_VEN.ITEM_PRECO I
  JOIN TALVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = I.SEQUENCIAL_TABELA_PRECO;

-- The rural properties of the parties (ranchers, producers, clients) as purchase and sales
-- documents name them.
CREATE VIEW TALVO_VEN.V_PROPRIEDADE_RURAL AS
  SELECT PR.ID_PROPRIEDADE_RURAL, PR.ID_ENTIDADE, PR.INSCRICAO_PRODUTOR, PR.DESCRICAO, PR.ENDERECO,
         PR.COMPLEMENTO, PR.BAIRRO, PR.CEP, PR.CIDADE, PR.UF, PR.FONE
    FROM TALVO_PEC.PROPRIEDADE_RURAL PR;

-- The CFOP of a freight bill by the sender's and the recipient's states (shared by all
-- companies; CODIGO_EMPRESA only records who typed the rule).
CREATE TABLE TALVO_VEN.NATUREZA_OPERACAO_FRETE (
  ID_NATUREZA_OPERACAO_FRETE  NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA              NUMBER(5),
  UF_REMETENTE                VARCHAR2(2),
  UF_DESTINATARIO             VARCHAR2(2),
  CODIGO_NATUREZA_OPERACAO    VARCHAR2(10)
);

-- Trips of a carrier: vehicle, driver and the day its freight was closed.
CREATE TABLE TALVO_VEN.VIAGEM_TRANSPORTADORA (
  ID_VIAGEM_TRANSPORTADORA   NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA             NUMBER(5),
  SEQUENCIAL_TRANSPORTADORA  NUMBER(10),
  DATA_VIAGEM                DATE,
  PLACA_VEICULO              VARCHAR2(10),
  CODIGO_MOTORISTA           NUMBER(10),
  DATA_FECHAMENTO_FRETE      DATE
);
-- The payable advances of a trip: a trip advance is settled with the trip, not compensated.
CREATE TABLE TALVO_VEN.ADIANTAMENTO_VIAGEM (
  ID_ADIANTAMENTO_VIAGEM     NUMBER(10) PRIMARY KEY,
  ID_VIAGEM_TRANSPORTADORA   NUMBER(10),
  SEQUENCIAL_TITULO_PAGAR    NUMBER(10)
);

-- An agent's sales regions with their sector, as the agent screen lists and writes them:
-- the writes go to TALVO_FIN.REGIAO_REPRESENTANTE.
CREATE VIEW TALVO_VEN.V_REGIAO_REPRESENTANTE AS
  SELECT RR.SEQUENCIAL_REGIAO_REPRESENTANT, RR.SEQUENCIAL_REGIAO_VENDA, RR.CODIGO_REPRESENTANTE,
         RV.SEQUENCIAL_SETOR_VENDA, S.NOME NOME_SETOR, RV.NOME NOME_REGIAO
    FROM TALVO_FIN.REGIAO_REPRESENTANTE RR
    JOIN TALVO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA
    LEFT JOIN TALVO_FIN.SETOR_VENDA S ON S.SEQUENCIAL_SETOR_VENDA = RV.SEQUENCIAL_SETOR_VENDA
   WHERE RR.SEQUENCIAL_REGIAO_REPRESENTANT > 0;
CREATE TRIGGER TALVO_VEN.TG_V_REGIAO_REPRESENTANTE_I INSTEAD OF INSERT ON TALVO_VEN.V_REGIAO_REPRESENTANTE FOR EACH ROW
BEGIN
  INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT, SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE)
  VALUES (:NEW.SEQUENCIAL_REGIAO_REPRESENTANT, :NEW.SEQUENCIAL_REGIAO_VENDA, :NEW.CODIGO_REPRESENTANTE);
END;
CREATE TRIGGER TALVO_VEN.TG_V_REGIAO_REPRESENTANTE_U INSTEAD OF UPDATE ON TALVO_VEN.V_REGIAO_REPRESENTANTE FOR EACH ROW
BEGIN
  UPDATE TALVO_FIN.REGIAO_REPRESENTANTE SET SEQUENCIAL_REGIAO_REPRESENTANT = :NEW.SEQUENCIAL_REGIAO_REPRESENTANT,
         SEQUENCIAL_REGIAO_VENDA = :NEW.SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE = :NEW.CODIGO_REPRESENTANTE
   WHERE SEQUENCIAL_REGIAO_REPRESENTANT = :OLD.SEQUENCIAL_REGIAO_REPRESENTANT;
END;
CREATE TRIGGER TALVO_VEN.TG_V_REGIAO_REPRESENTANTE_D INSTEAD OF DELETE ON TALVO_VEN.V_REGIAO_REPRESENTANTE FOR EACH ROW
BEGIN
  DELETE FROM TALVO_FIN.REGIAO_REPRESENTANTE WHERE SEQUENCIAL_REGIAO_REPRESENTANT = :OLD.SEQUENCIAL_REGIAO_REPRESENTANT;
END;

-- The traceability XML of a load list (the last order's) and of each order, and
-- the send's state: E sent or generated, P pending after a failure.
CREATE TABLE TALVO_VEN.SAFETRACE (
  ID_SAFETRACE         NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_ROMANEIO  NUMBER(10) NOT NULL,
  XML_REMESSA          CLOB,
  DATA_GERACAO         DATE,
  USUARIO_GERACAO      VARCHAR2(30),
  SITUACAO             VARCHAR2(1),
  ENVIADO_MANUAL       NUMBER(1) DEFAULT 0,
  DATA_ENVIO           DATE,
  USUARIO_ENVIO        VARCHAR2(30)
);
CREATE SEQUENCE TALVO_VEN.SQ_SAFETRACE START WITH 1;
CREATE INDEX TALVO_VEN.IX_SAFETRACE_ROMANEIO ON TALVO_VEN.SAFETRACE (SEQUENCIAL_ROMANEIO);
CREATE TABLE TALVO_VEN.SAFETRACE_PEDIDO (
  ID_SAFETRACE_PEDIDO  NUMBER(10) PRIMARY KEY,
  SEQUENCIAL_PEDIDO    NUMBER(10) NOT NULL,
  XML_REMESSA          CLOB,
  DATA_GERACAO         DATE,
  USUARIO_GERACAO      VARCHAR2(30),
  SITUACAO             VARCHAR2(1),
  ENVIADO_MANUAL       NUMBER(1) DEFAULT 0
);
CREATE SEQUENCE TALVO_VEN.SQ_SAFETRACE_PEDIDO START WITH 1;
CREATE INDEX TALVO_VEN.IX_SAFETRACE_PEDIDO ON TALVO_VEN.SAFETRACE_PEDIDO (SEQUENCIAL_PEDIDO);

-- The declaration templates (TALVO.MODELO_DOCUMENTO) a company prints for a freight payer.
CREATE TABLE TALVO_VEN.DOCUMENTOS_TRANSPORTADORA (
  ID_DOCUMENTOS_TRANSPORTADORA NUMBER(10) PRIMARY KEY,
  CODIGO_EMPRESA               NUMBER(5) NOT NULL,
  ID_ENTIDADE                  NUMBER(10) NOT NULL,
  ID_MODELO_DOCUMENTO          NUMBER(10) NOT NULL
);

-- Purchase invoices' payable titles: a carrier's freight instalments and the contractual discount.
-- A carrier whose ID_TRANSP_PARAMETROS is above 0 has its freight bills paid in the instalments of
-- that rule set: NUMERO in order, PERCENTUAL of the bill, due DIAS_VENCIMENTO days after the entry;
-- CRITERIO_APROVACAO_PARCELAS 'S' stores the first of several instalments approved ('T' or empty: not).
ALTER TABLE TALVO_VEN.TRANSPORTADORA ADD COLUMN ID_TRANSP_PARAMETROS NUMBER(10);
CREATE TABLE TALVO_VEN.TRANSP_PARAMETROS_PARCELAS (
  ID_TRANSP_PARAMETROS         NUMBER(10) NOT NULL,
  NUMERO                       NUMBER(3) NOT NULL,
  PERCENTUAL                   NUMBER(7,4),
  DIAS_VENCIMENTO              NUMBER(5),
  CRITERIO_APROVACAO_PARCELAS  VARCHAR2(1) DEFAULT 'T',
  PRIMARY KEY (ID_TRANSP_PARAMETROS, NUMERO)
);
-- 1: a purchase invoice's title gets the contractual discount of the orders behind its occurrence reports.
ALTER TABLE TALVO_VEN.PARAMETROS ADD COLUMN GERA_DESC_TIT_ACORDO_COMERCIAL NUMBER(1) DEFAULT 0;
