#pragma once
// Registration of each replacement package with the database layer.

#include <map>
#include <string>
#include <vector>

namespace database::packages {

void RegisterPkgTalvo();  // TALVO.PKG_TALVO, TALVO.SET_NLS_PARAMETERS
void RegisterTalvoSoNumero();          // TALVO.SO_NUMERO, TALVO.SO_CARACTER, TALVO.POS
void RegisterTalvoPermissaoEmpresa();  // TALVO.PERMISSAO_EMPRESA
void RegisterPkgNotaSaida();           // TALVO_VEN.PKG_NOTA_SAIDA
void RegisterTalvoNfeDescricoes();     // TALVO_NFE.DESCRICAO_SITUACAO, DESCRICAO_FORMA_EMISSAO
void RegisterTalvoFroDescricaoEquipamento();  // TALVO_FRO.DESCRICAO_EQUIPAMENTO
void RegisterTalvoPcpNumeroContrato();  // TALVO_PCP.NUMERO_CONTRATO
void RegisterPkgItemPedidoLote();      // TALVO_VEN.PKG_ITEM_PEDIDO_LOTE
void RegisterPkgDevolucaoClienteItem();  // TALVO_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM
void RegisterPkgErro();   // TALVO.PKG_ERRO
// PKG_ERRO's refusal of a number taken again, by unique key ("TALVO_MAT.UK_NOTA_SAIDA_NUMERO"),
// which the server's translation holds too.
const std::map<std::string, std::string>& RecusasDeChave();
// The refusal of any other key taken again.
inline constexpr const char kRegistroRepetido[] = "Já existe um registro com esta chave.";
void RegisterPkgInconsistenciaContabil();  // TALVO_FIS.PKG_INCONSISTENCIA_CONTABIL
void RegisterTalvoMatCnpj();  // TALVO_MAT.CNPJ
void RegisterPkgTituloReceber();  // TALVO_FIN.PKG_TITULO_RECEBER
void RegisterTalvoFinValorIndice();  // TALVO_FIN.VALOR_INDICE, TALVO_FIN.VALOR_TITULO_LUCRO_PERDA
void RegisterPkgFinanceiro();        // TALVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO
void RegisterTalvoTexto();        // TALVO.RETIRA_ESPACOS, TALVO.EXTENSO
void RegisterTalvoFinCobranca();  // TALVO_FIN.PARCELA, TALVO_FIN.PKG_REMESSA
void RegisterPkgTituloPagar();    // TALVO_FIN.PKG_TITULO_PAGAR
void RegisterPkgTituloPagarRecibo();  // PKG_TITULO_PAGAR.CONCATENA_*, TALVO_FIN.VALOR_LIQUIDO_PAGAR
void RegisterPkgAdiantamentoFornecedor();  // PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento, PKG_ADIANTAMENTO_FORNECEDOR
void RegisterTalvoFormata();      // TALVO.FORMATA_CNPJ, TALVO.FORMATA_CPF, TALVO.FORMATA_RG_INSCRICAO
void RegisterPkgItemPedido();     // TALVO_VEN.PKG_ITEM_PEDIDO
void RegisterPkgItemPreco();      // TALVO_VEN.PKG_ITEM_PRECO
void RegisterPkgCliente();        // TALVO_FIN.PKG_CLIENTE
void RegisterPkgEntidade();       // TALVO_VEN.PKG_ENTIDADE
void RegisterTalvoAgrPkgCpr();    // TALVO_AGR.PKG_CPR.CONVERTE_VALOR_UNIDADE
void RegisterTalvoFisPkgContaContabil();  // TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS
void RegisterTalvoValidaPis();            // TALVO.VALIDA_PIS
void RegisterPkgObjetoCustoFuncionario();  // TALVO_GER.PKG_OBJETO_CUSTO_FUNCIONARIO.NIVEL
void RegisterPkgFuncionario();  // TALVO_RH.PKG_FUNCIONARIO.COPIAR_DADOS_FUNCIONARIO
// The PIS/PASEP check of TALVO.VALIDA_PIS.
bool PisCorreto(const std::string& texto);
// The cost rows of titles to pay: GERA_CUSTO_TITULO_PAGAR, INCLUIR_CUSTO_TITULO_PAGAR, PROCURA_CONTA_EMPENHO
void RegisterCustoTituloPagar();
// The payable titles of a purchase invoice's withheld taxes: ATUALIZAIMPOSTOTITULODATAPGTO
void RegisterImpostoTituloPagar();
void RegisterComplementoTitulo();  // TALVO_FIN.COMPLEMENTO_TITULO (the number of an invoice's next title)
void RegisterPkgClienteCredito();  // TALVO_FIN.PKG_CLIENTE credit figures, TALVO_VEN.ATUALIZA_HIST_CREDITO_CLIENTE
void RegisterPkgCtePedido();       // TALVO_FIS.PKG_CTE_PEDIDO
void RegisterPkgCte();             // TALVO_FIS.PKG_CTE (descriptions)
void RegisterPkgCteCartaFrete();   // TALVO_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE
void RegisterPkgFreteCtrc();       // TALVO_PEC.PKG_FRETE_CTRC, TALVO_MAT.GERAR_NUMERO_CTE
void RegisterPkgCteDesfaturar();    // TALVO_FIS.PKG_CTE.DESFATURAR_CTE, DESFATURAR_CTE_ROMANEIO
void RegisterTalvoVenPesoBrutoProduto();  // TALVO_VEN.PESO_BRUTO_PRODUTO
void RegisterTalvoVenCalculaPesoItensPedido();  // TALVO_VEN.CALCULA_PESO_ITENS_PEDIDO
extern const char* const kCalculaPesoItensPedidoSql;
void RegisterPkgClienteSif();       // TALVO_FIN.PKG_CLIENTE.SIF_BLOQUEADO
void RegisterPkgTipoCliente();      // TALVO_FIN.PKG_TIPO_CLIENTE
void RegisterPkgParametroCliente();  // TALVO_FIS.PKG_PARAMETRO_CLIENTE
void RegisterPkgGrupoFornecedor();  // TALVO_MAT.PKG_GRUPO_FORNECEDOR
void RegisterPkgParametroFornecedor();  // TALVO_FIS.PKG_PARAMETRO_FORNECEDOR
void RegisterPkgRomaneio();               // TALVO_VEN.PKG_ROMANEIO
void RegisterPkgFreteDestinoFaixaKm();    // TALVO_VEN.PKG_FRETE_DESTINO_FAIXA_KM
void RegisterPkgPedido();          // TALVO_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS, CANCELAR_NOTA_SAIDA, DATA_PRODUCAO_VALIDADE_CERTF,
                                   // ADIANTA_ORDEM_CARREGAMENTO, RETARDA_ORDEM_CARREGAMENTO, ATUALIZA_PERC_PRE_AUTORIZACAO,
                                   // BUSCA_VALOR_PRE_AUTORIZACAO, INSERIR_NOTIFICACAO_LINK_PGTO
void RegisterPkgPedidoSituacao();  // TALVO_VEN.PKG_PEDIDO.VALIDAR_PEDIDO, CANCELAR, MOVER_PEDIDO_EMPRESA
void RegisterPkgEmissaoReceituario();  // TALVO_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO
void RegisterPkgEspecieCobranca();  // TALVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA
void RegisterPkgTabelaPreco();      // TALVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO (table), VALOR_UNITARIO_TABELA, PRECO_MINIMO
void RegisterPkgSaldoEstoque();     // TALVO_MAT.PKG_SALDO_ESTOQUE (tables), ESTOQUE_DISPONIVEL_COTA, PESO_MEDIO, PKG_PEDIDO.COMISSAO
void RegisterPkgCondicaoDesconto();  // TALVO_VEN.PKG_CONDICAO_DESCONTO
void RegisterPkgClienteLocalEntrega();  // TALVO_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA
void RegisterPkgInstrucaoCobranca();  // TALVO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO
void RegisterPkgOcorrenciaPagar();    // TALVO_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO
extern const char* const kSqlPermissaoOcorrenciaPagar;  // (:tipo), on either database
void RegisterPkgTipoBaixa();       // TALVO_FIN.PKG_TIPO_BAIXA, PKG_CHEQUE_PRE, settlement amounts and names
void RegisterTalvoMatGerarNumeroNfe();  // TALVO_MAT.GERAR_NUMERO_NFE
void RegisterPkgTributacaoEntrada();  // TALVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM
void RegisterPkgNotaEntrada();  // TALVO_MAT.PKG_NOTA_ENTRADA session state, TALVO_NFE.DESCRICAO_SITUACAO_TELAS
void RegisterPkgNotaEntradaOrdens();  // PKG_NOTA_ENTRADA.AtualizaOrdemCompra, PKG_ORDEM_TRANSFERENCIA.ATUALIZA_QTDE_CX_NOTA_ENTRADA
void RegisterPkgNotaEntradaValidar();  // TALVO_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA, PPL_DIVERGENCIA_NOTA (table)
const std::vector<std::string>& ArgumentosDivergenciaNota();  // PPL_DIVERGENCIA_NOTA's argument,
const std::vector<std::string>& ColunasDivergenciaNota();     // columns
const std::string& SqlPplDivergenciaNota();                   // and query
extern const char* const kSqlVerificaNotaReferenciada;  // TALVO_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA
extern const char* const kSqlFatorConversaoCompra;      // TALVO_MAT.F_FATOR_CONVERSAO_COMPRA
extern const char* const kSqlUnidadeCompra;             // TALVO_MAT.F_UNIDADE_COMPRA
extern const char* const kSqlVerificaBloqueio;          // TALVO.VERIFICA_BLOQUEIO
extern const char* const kSqlCalculaDifalCte;           // TALVO_MAT.PKG_ITEM_ENTRADA.CALCULA_DIFAL_CTE
extern const char* const kSqlCustoMedio;                // TALVO_MAT.CUSTO_MEDIO
void RegisterPkgOrdemCompra();  // TALVO_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA, PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO,
                                // PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA
extern const char* const kSqlConcatenaFormaPagamento;  // (:numero, :ano), on either database
extern const char* const kSqlConcatenaOrdemCompra;  // (:nota), on either database
void RegisterPkgItemEntradaCusto();  // QUANTIDADE_CONVERTIDA, CALCULA_VALOR_UNITARIO, ATUALIZAR_DISTRIBUICAO_FINANC
void RegisterPkgItemEntradaBem();  // GERA_ITEM_ENTRADA_BEM, EXCLUIR_BEM, INCLUIR_BEM, ATUALIZAR_BEM_ITEM, GERAR_PARCELA_ITEM_ENTRADA
extern const char* const kSqlQuantidadeConvertida;  // TALVO_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA
extern const char* const kSqlCalculaValorUnitario;  // TALVO_MAT.CALCULA_VALOR_UNITARIO
void RegisterPkgItemEntradaPrevidencia();  // PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA, PKG_CONTA_CORRENTE_PRODUTO
extern const char* const kSqlQuantidadeConvertidaProduto;  // TALVO_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA
void RegisterPkgItemEntradaDifal();  // TALVO_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA, CALCULA_VALOR_DIF_ALIQUOTA
extern const char* const kSqlCalculaBaseDifAliquota;
extern const char* const kSqlCalculaValorDifAliquota;
extern const char* const kSqlSequencialAlcada;          // TALVO_MAT.SEQUENCIAL_ALCADA
extern const char* const kSqlTipoAlcada;                // TALVO_MAT.TIPO_ALCADA
void RegisterPkgNotaFiscal();           // TALVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE, ATUALIZA_LINHA_DIGITAVEL,
                                        // LINHA_DIGITAVEL_NOTA, SETARFORMAEMISSAO, DENEGAR_NFE_FACADE
void RegisterPkgRpl();                  // TALVO.PKG_RPL (the session's replication mode)
void RegisterPkgNotaFiscalCancelamento();  // TALVO_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE, TALVO.PKG_TALVO.SET_USUARIO
void RegisterPkgItemNota();             // TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE
void RegisterTalvoMatPkgNotaSaida();    // TALVO_MAT.PKG_NOTA_SAIDA (billing-date control)
void RegisterPkgMde();                  // TALVO_FIS.PKG_MDE (documents received: CT-e fields, situation, events, XML request)
void RegisterPkgMdfe();                 // TALVO_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO
void RegisterPkgSupplierPay();         // TALVO_VEN.PKG_SUPPLIER_PAY (Supplier Pay financing of invoices)
void RegisterTalvoVenRomaneiosPesagem();  // TALVO_VEN.ROMANEIOS_PESAGEM
void RegisterTalvoPecPkgAcerto();  // TALVO_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE
void RegisterTalvoVenQuantidadesRomaneio();  // TALVO_VEN.QUANTIDADE_NOTAS_ROMANEIO, QUANTIDADE_PEDIDOS_ROMANEIO
void RegisterTalvoFisImpostosNota();    // TALVO_FIS.BASE_ICMS, ALIQUOTA_ICMS ... and TALVO_VEN.CODIGO_NATUREZA, DESCRICAO_NATUREZA
void RegisterPkgSerasaPefinItem();     // TALVO_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN
void RegisterPkgDevolucaoPedido();     // TALVO_VEN.PKG_DEVOLUCAO_PEDIDO, TALVO_VEN.NOTAS_PEDIDO
// TALVO_VEN.NOTAS_PEDIDO(:pedido) and TALVO_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(:cheque, :data), on both back-ends.
const char* SqlNotasPedido();
const char* SqlValorAbertoChequePre();
void RegisterTalvoFusoHorarioUf();     // TALVO.FUSO_HORARIO_UF
const char* SqlFusoHorarioUfServidor();  // its body on the server back-end
// TALVO_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(pedido): the query of its value, on both back-ends.
const char* SqlValorPreAutorizacao();
void RegisterTalvoCodigoUfIbge();      // TALVO.CODIGO_UF_IBGE, TALVO.VALIDA_GTIN
void RegisterTalvoPdvDataVigenciaNotaTecnica();  // TALVO_PDV.DATAVIGENCIANOTATECNICA
void RegisterTalvoNfeChaveAcessoContingencia();  // TALVO_NFE.CHAVE_ACESSO_CONTINGENCIA
void RegisterTalvoPdvCupom();  // TALVO_PDV.FORMAT_VALOR_NFCE, FORMAT_DATE_NFCE, RETORNA_FORMA_PGTO_NFCE, DESCRICAO_SITUACAO

// What TALVO_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL values an item from.
struct ItemValor {
  int expedido = 0;
  std::string tipoUnidade{};  // "U" sold by the unit, otherwise by weight
  double quantidadePeso = 0, valorUnitario = 0, quantidadeExpedido = 0, quantidade = 0, pesoMedioEstoque = 0;
  std::string unidadePeso{}, unidade{};  // the product's weight unit and sales unit
  double pesoLiquido = 0;            // the product's net weight
  int codigoPais = 0;
  std::string codigoIndice{}, moedaEstrangeira{};
  int casas = 2;
};
double ValorItemPedido(const ItemValor& item);

// What TALVO_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO answers (:titulo, :data), on either database.
extern const char* const kSqlValorLiquidado;
extern const char* const kSqlCodigoTransacao;
// What TALVO_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO, VALOR_ABERTO and VALOR_ATUALIZADO answer
// (:titulo, :data), TALVO_FIN.DESCRICAO_TITULO (:titulo) and TALVO_MAT.SITUACAO_FORNECEDOR
// (:fornecedor), on either database.
extern const char* const kSqlValorLiquidadoPagar;
// What TALVO_FIN.PROCURA_CONTA_EMPENHO answers (:empenho, :empresa, :objeto).
extern const char* const kSqlProcuraContaEmpenho;
extern const char* const kSqlValorAbertoPagar;
extern const char* const kSqlValorAtualizadoPagar;
// What PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento (:titulo) and PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO
// (:adiantamento) answer, on either database.
extern const char* const kSqlValorCompensacaoAdiantamento;
extern const char* const kSqlValorRessarcimento;
extern const char* const kSqlDescricaoTitulo;
// The receipt texts of TALVO_FIN.PKG_TITULO_PAGAR.CONCATENA_* (:fornecedor, :data), on either database.
extern const char* const kSqlConcatenaNumeroTitulo;
extern const char* const kSqlConcatenaDataEmissao;
extern const char* const kSqlConcatenaDataVencimento;
extern const char* const kSqlConcatenaObsTituloRecibo;
extern const char* const kSqlValorLiquidoPagar;  // TALVO_FIN.VALOR_LIQUIDO_PAGAR(:titulo)
extern const char* const kSqlSituacaoFornecedor;  // PKG_TITULO_RECEBER.CODIGO_TRANSACAO(titulo, tipo)
// What TALVO_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES answers (:cliente), on either database.
extern const char* const kSqlPedidosPendentes;
// What TALVO_VEN.PKG_FRETE_DESTINO_FAIXA_KM.TIPO_CALCULO_TABELA_FRETE and VALOR_FRETE_ROMANEIO
// answer (:romaneio), on either database.
extern const char* const kSqlTipoCalculoFrete;
extern const char* const kSqlNumeroMapaIncentivoPrecoce;
extern const char* const kSqlQuantidadeNotasRomaneio;
extern const char* const kSqlQuantidadePedidosRomaneio;
extern const char* const kSqlValorFreteRomaneio;

}  // namespace database::packages
