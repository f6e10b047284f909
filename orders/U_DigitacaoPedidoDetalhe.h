#pragma once
// TF_DigitacaoPedidoDetalhe: the order detail ("Detalhe Pedido"). It has no
// header dataset of its own: MainTable is the order list's main query, and
// the header controls are bound to the list's DS_MainTable, so the detail
// edits the list's current row in place and the list's update object and
// header checks store it. Below the header: the items (Q_Item_Pedido), the
// client's credit situation and taxpayer status, and the tabs of the order.
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/C_DetailGrid5.h"
#include "orders/PrecoTabelaItem.h"
#include "orders/ServicosPedido.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

class TF_DigitacaoPedido;

// The value at 2 or 4 decimal places, halves to the even neighbour, decided
// on the decimal value the double stands for (1.005 is 1.00, 2.675 is 2.68).
double ArredondaCasas(int casas, double valor);
// The value cut toward zero at that many decimal places, on the decimal value.
double TruncaCasas(int casas, double valor);

class TF_DigitacaoPedidoDetalhe : public TF_DetailGrid5 {
public:
  explicit TF_DigitacaoPedidoDetalhe(ui::Component* owner);
  ~TF_DigitacaoPedidoDetalhe() override;

  // --- header -----------------------------------------------------------------------------
  ui::Panel* Panel_Cabecalho;
  ui::Panel* Panel_AgenteCliente;
  ui::Label* lbNumeroPedido;
  ui::DBText* txtNumeroPedido;
  ui::Label* lbEmissao;
  ui::DBText* txtEmissao;
  ui::Label* txtSituacaoPedido;
  ui::Panel* Panel_EquipeVenda;
  ui::DBEdit* dbEquipeVenda;
  ui::SpeedButton* b_EquipeVenda;
  ui::DBEdit* DBEdit1;  // representative (entity code)
  ui::SpeedButton* b_representante;
  ui::DBText* txtRepresentante;
  ui::DBEdit* DBEdit4;  // client (entity code)
  ui::SpeedButton* B_Cliente;
  ui::DBText* txtCliente;
  // The commercial section of a client that buys through sections (it fixes the price table).
  ui::Panel* Panel_Secao;
  ui::DBEdit* DBEdit9;
  ui::SpeedButton* b_secao;
  ui::DBText* txtSecao;
  ui::DBEdit* DBEdit3;  // category
  ui::SpeedButton* B_Categoria;
  ui::DBText* txtCategoria;
  ui::DBEdit* DBEdit5;  // price table number
  ui::SpeedButton* B_TabelaPreco;
  ui::DBText* txtTabelaPreco;
  ui::DBEdit* DBEdit6;  // payment condition
  ui::SpeedButton* B_CondicaoPagamento;
  ui::DBText* txtCondicaoPagamento;
  ui::DBEdit* DBEdit11;  // payment kind
  ui::SpeedButton* B_EspeciePagamento;
  ui::DBText* txtEspeciePagamento;
  // The species' minimum instalment ("Não há" when it asks for none).
  ui::DBText* txtMinimoParcela = nullptr;
  ui::CheckBox* CheckBox1;  // "Data Entrega"
  ui::DBDateEdit* TolvakDBDateTimeEdit1;
  ui::Panel* pnlNumeroReservado;
  ui::Panel* pnlNotaDevolucao;
  ui::DBEdit* DBNotaDevolucao;
  ui::CheckBox* ckbDistribuicaoRede;
  ui::SpeedButton* B_FecharPedido;
  ui::SpeedButton* btnLiberarPrecoVenda;
  // --- client situation -------------------------------------------------------------------
  ui::GroupBox* gbSituacaoCliente;
  ui::Label* lbCliente;
  ui::Label* lbRede;
  ui::Label* lbLimiteCredito;
  ui::Label* lbTolerancia;
  ui::Label* lbDebito;
  ui::Label* lbPedidosPendentes;
  ui::Label* lbSaldo;
  ui::Label* Label20;  // "Limite p/ Pedido" or "Limite p/ Dia"
  ui::Label* dbLimiteCreditoC;
  ui::Label* dbTolLimiteCreditoC;
  ui::Label* dbDebitoC;
  ui::Label* dbPedPendenteC;
  ui::Label* dbSaldoC;
  ui::Label* dbLimitePedidoC;
  ui::Label* dbLimiteCreditoR;
  ui::Label* dbTolLimiteCreditoR;
  ui::Label* dbDebitoR;
  ui::Label* dbPedPendenteR;
  ui::Label* dbSaldoR;
  ui::Label* dbLimitePedidoR;
  ui::Label* lbVencimentos;
  ui::Label* dbVencimentos;
  ui::Label* dbObsAtualizacaoLimiteCredito;
  ui::SpeedButton* btnAtualizaLimiteCredito;
  ui::SpeedButton* B_SolicitaCredito;
  ui::Panel* pnlVencimentos;  // the due-date panel: the credit request button
  ui::Panel* pnlLogoAnaliseCredito;  // the credit-analysis service's logo, for clients it analyses
  ui::Image* imgFoto;
  ui::GroupBox* gbConsultaSefaz;
  ui::Label* txtSituacaoConsultaSefaz;
  ui::SpeedButton* btnHabilitaPedido;
  // --- pages --------------------------------------------------------------------------------
  ui::PageControl* PageControl1;
  ui::TabSheet* Tab_Produto;
  ui::TabSheet* TabSheet1;
  ui::TabSheet* Tab_LocalEntrega;
  ui::TabSheet* TabFretes;
  ui::TabSheet* Tab_Exp;
  ui::TabSheet* tabRemessaContaOrdem;
  ui::TabSheet* tabDistribuicaoRede;
  ui::TabSheet* tabComissao;
  ui::Panel* tabRemessaContaOrdemPanelSituacaoSEFAZ;
  ui::Panel* pnlItens;
  ui::SpeedButton* B_Adiciona;
  ui::SpeedButton* B_Altera;
  ui::SpeedButton* B_Exclui;
  ui::GridTableView* cxGridItensDBTV;
  ui::DBEdit* dbDescontoPromocional;
  ui::DBEdit* dbDescontoConcedido;
  ui::DBEdit* dbDescontoEspecial;
  ui::DBEdit* dbDescontoDuplicata;
  ui::DBEdit* DBEdit12;  // client's order number
  // The observation groups share the width of their panel.
  ui::Panel* pnlObservacoes;
  ui::GroupBox* gbObservacaoPedido;
  ui::GroupBox* gbObservacaoExpedicao;
  ui::GroupBox* gbObservacaoCorpoNota;
  ui::GroupBox* gbObservacaoFaturamento;
  ui::DBMemo* mmObservacaoPedido;
  ui::DBMemo* mmObservacaoExpedicao;
  ui::DBMemo* mmObservacaoCorpoNota;
  ui::DBMemo* mmObservacaoFaturamento;
  ui::DBMemo* mmObservacaoNotaRemessa = nullptr;
  ui::DBEdit* DBEdit14;  // export port
  // Delivery: the client's main address or another delivery place, and the
  // re-delivery history of the order.
  ui::PageControl* PgC_LocalEntrega;
  ui::TabSheet* TbS_Local;
  ui::TabSheet* TbS_HistoricoReentrega;
  ui::CheckBox* check_enderecoprincipal;
  ui::CheckBox* check_outro;
  ui::DBLookupComboBox* DBLookupComboBox2;
  ui::Label* lb_bairro_local_entrega;
  ui::Label* lb_cidade_local_entrega;
  ui::Label* lb_cep_local_entrega;
  ui::Label* lb_uf_local_entrega;
  ui::Label* lbEnderecoCliente;
  ui::Label* lbBairroCliente;
  ui::Label* lbCidadeCliente;
  ui::Label* lbCepCliente;
  ui::Label* lbUfCliente;
  ui::GridTableView* grdHistoricoReentrega;
  // Freight charged to the client (shown by the company's and the user's setting).
  ui::DBCheckBox* chkCobrarFrete;
  ui::Label* lbValorFrete;
  ui::DBEdit* dbValorFrete;
  // Product cuts, re-invoicing items of a return bulletin, the planned mix quantity.
  ui::SpeedButton* btnListaCortesProdutos;
  ui::SpeedButton* btnCortarProdutoPedido;
  ui::MenuItem* mnuListaCortes;
  ui::MenuItem* mnuCortarProduto;
  ui::GroupBox* gbAdicionaItensBO;
  ui::SpeedButton* B_AdicionaItens;
  ui::MenuItem* mnuAdicionaItensBO;
  ui::MenuItem* mnuBoletimOcorrencia;
  ui::GroupBox* gbQtdeNegociadaMixProduto;
  ui::DBEdit* edtQuantidadePrevista;
  ui::SpeedButton* btnCalcular;
  ui::Panel* pnlOrdem;
  ui::GridBandedTableView* cxGridDistribuicaoRedeDBBTV;
  ui::Panel* pnlTopDistribuicaoRede = nullptr;
  ui::SpeedButton* btnDestinos = nullptr;
  ui::GridTableView* cxGridComissao = nullptr;

  // Export port, shipment client, return invoice, delivery-place lookup and the freight modality.
  ui::SpeedButton* b_porto;
  ui::DBText* txtPorto;
  ui::DBEdit* DBEdit15;  // client of the shipment invoice
  ui::SpeedButton* SpeedButton4;
  ui::DBText* txtClienteRemessa;
  ui::SpeedButton* b_nota_dev;
  ui::DBText* txtNotaDevolucao;
  ui::SpeedButton* B_Local_Entrega;
  ui::DBLookupComboBox* dblkModalidadeFrete;
  // The card payment's situation (a payment kind of type "CT") and its transaction history.
  ui::Panel* pnlSituacaoPagamento;
  ui::DBText* txtSituacaoPagamento;
  ui::SpeedButton* btnSituacaoPagamento;

  // --- queries ----------------------------------------------------------------------------------
  db::Query Q_Cliente;
  db::Query Q_Credito_Cliente;
  db::Query Q_LogoAnaliseCredito;
  db::DataSource DS_Credito_Cliente{&Q_Credito_Cliente};
  db::Query Q_Categoria;
  db::Query Q_Pedidos_Dia;
  db::Query Q_Item_Pedido;
  db::DataSource DSQ_Item_Pedido{&Q_Item_Pedido};
  db::UpdateSQL UpdQ_Item_Pedido;
  db::Query Q_Peso;
  db::StoredProc prcAtualizaHistCreditoCliente;
  db::Query Q_LocalEntrega;
  db::Query Q_HistoricoReentrega;
  db::DataSource DS_HistoricoReentrega{&Q_HistoricoReentrega};
  db::Query Q_ItemDistribuicaoRede;
  db::DataSource DS_ItemDistribuicaoRede{&Q_ItemDistribuicaoRede};
  db::UpdateSQL UpdQ_ItemDistribuicaoRede;
  db::Query Q_ItemComissao;
  db::DataSource DS_ItemComissao{&Q_ItemComissao};
  // The price table's prices for one item (TALVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO).
  db::StoredProc Q_PPL_TABELA_PRECO;

  // --- state ------------------------------------------------------------------------------------
  bool Agente_OK = false, Cliente_OK = false, Secao_OK = false, Categoria_OK = false, TabelaPreco_OK = false,
       CondicaoPagamento_OK = false, EspeciePagamento_OK = false, NotaDevolucao_Ok = true, DataEntrega_OK = true,
       QuantidadePrevista_OK = true;
  // The client, kind and representative whose kind the last activation refused: closing that
  // message activates the form again, which must not ask again for the same kind.
  std::string especieRecusadaNaAtivacao_;
  // The condition code and client whose condition was last refused as not authorised, so a
  // second leave of the unchanged field refuses without the message again.
  std::string condicaoRecusada_;
  std::string vFiltro_digitacao_pedido;
  std::string vCota_Estoque_Segmentar;  // the company's COTA_ESTOQUE_SEGMENTAR
  int vFiltroCategoriaVenda = 0;
  int limite_itens_pedido = 0;
  int vUtilizaLimiteCreditoRpl = 0;
  std::string v_UF_Cliente;
  double vcodClienteAntigo = 0;
  double vcodClienteNovo = 0;
  int especie_pagamento_cliente_padrao = 0;
  bool vRepresentanteDigitando = false;
  double vCodigoRepresentanteConectado = 0;
  std::string vTipoRepresentante;
  bool vPERMITE_LIBERAR_PRECO_VENDA = false;
  int vExigeInfPedidoCompraXML = 0;
  // The category's flags for the item entry: the auxiliary stock quantity (billing method
  // "METODO_M" only) and the commercial stock quota.
  int vExigeInfQtdeAuxiliar = 0;
  bool vValidarCotaEstoqueComercial = false;
  // The client's state as the show read it for a stored order ("" for a new one; "EX" abroad).
  std::string vUf_Cliente;
  int especie_pagamento_cliente = 0;
  double promocional_ate = 0, especial_ate = 0, financeiro_ate = 0;
  bool GravandoPedido = false, FechandoPedido = false, permiteFechar = true, exibeMensagem = true, sair = false,
       modifica_item = false, inseriu = false, vExecutouAtualizacaoLimiteCredCliente = false;
  int realiza_consulta = 0;
  bool FEdicaoDoRomaneio = false;
  bool FConsultaRomaneio = false;
  bool v_gerado_automatico_ordem_transferencia = false;
  double old_sequencial_produto = 0;
  // The price index of the order's table, kept for a company in Paraguay.
  std::string vIndiceDolar;

  // The pause between tries of the credit-history procedure (milliseconds);
  // tests replace it so that no test waits.
  std::function<void(int)> Espera;

  // --- handlers -------------------------------------------------------------------------------
  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  // Each activation checks that the order's payment kind is still authorised for its client.
  void FormActivate(ui::Component* sender);
  void FormCloseQuery(ui::Component* sender, bool& canClose);
  // A client that asks for its order number in the invoice XML: an order with items needs it
  // (empty or "S/N" is refused with a silent abort).
  void ValidaPedidoCliente();
  // A credit request for the order's client (refused without a client).
  void B_SolicitaCreditoClick(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void B_NovoClick(ui::Component* sender);
  void B_GravaClick(ui::Component* sender);
  void B_SairClick(ui::Component* sender);
  void B_AdicionaClick(ui::Component* sender);
  void B_AlteraClick(ui::Component* sender);
  void B_ExcluiClick(ui::Component* sender);
  void CheckBox1Click(ui::Component* sender);
  void TolvakDBDateTimeEdit1Enter(ui::Component* sender);
  void TolvakDBDateTimeEdit1Exit(ui::Component* sender);
  void btnAtualizaLimiteCreditoClick(ui::Component* sender);
  void btnHabilitaPedidoClick(ui::Component* sender);
  void PageControl1Change(ui::Component* sender);
  // The header codes typed by the user: each exit finds its row, fills the
  // key and description of the order row and accepts (or not) its part;
  // each lookup button picks a code and runs its exit.
  void b_representanteClick(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);
  void b_EquipeVendaClick(ui::Component* sender);
  void B_ClienteClick(ui::Component* sender);
  void DBEdit4Enter(ui::Component* sender);
  void DBEdit4Exit(ui::Component* sender);
  void b_secaoClick(ui::Component* sender);
  void DBEdit9Exit(ui::Component* sender);
  void B_CategoriaClick(ui::Component* sender);
  void DBEdit3Exit(ui::Component* sender);
  void B_TabelaPrecoClick(ui::Component* sender);
  void DBEdit5Exit(ui::Component* sender);
  void B_CondicaoPagamentoClick(ui::Component* sender);
  void DBEdit6Exit(ui::Component* sender);
  void B_EspeciePagamentoClick(ui::Component* sender);
  void DBEdit11Exit(ui::Component* sender);
  // The client's data and region, and its only representative there (true when that ran the client exit).
  bool CarregaDadosCliente();
  void Q_ClienteAfterOpen();
  // The payment kind a new order gets: the client's first allowed (defaults first), its
  // latest invoiced order's of the category, else the company's.
  double buscaEspecieCobrancaPadrao(double condicao, double categoria, double cliente, double empresa);
  // The text of the price-table lookup: "L" for the header, "P" for the item entry.
  std::string alimentaSqlTabelaPreco(const std::string& tipo);
  // The freight modality of a new order (the client's, else the company's default).
  void BuscaModalidadeFretePadrao();
  // The control the header-complete rule focused last (its name).
  std::string focoCabecalho_;
  // A new item row: refused for a blocked client or a mix order without its
  // planned quantity; its defaults.
  void Q_Item_PedidoBeforeInsert(db::DataSet& dataSet);
  void Q_Item_PedidoAfterInsert(db::DataSet& dataSet);
  // The credit request button by the company's credit-analysis control and the user's right.
  void ValidaBotaoSolicitaCredito();
  // Drops what the detail keeps for the open order's life (the installation's
  // configuration, the credit-request permission, the category's row): the
  // next step reads them again, as an opening of the order does.
  void EsqueceLeiturasDoPedido();
  // The commit hook of the base form's save: posts the list's observations.
  void gravarObservacoesPedido(bool exclusao);

  // --- credit and limits ------------------------------------------------------------------
  void atualizarCreditoCliente();
  void exibirCreditoRede();
  void ajustarPainelSituacaoCliente();
  // The credit figures in the panel, in their display formats (blank while closed).
  void MostraCredito();
  // What follows the opening of the credit query: colours, the logo panel and the buttons.
  void Q_Credito_ClienteAfterOpen();
  bool UltrapassouLimiteCredito(double valorPendente, bool atualizaItem);
  bool UltrapassouLimitePedido(double valorPendente);
  bool UltrapassouLimiteDia(double valorPendente);
  void validarPedidoMinimoEspecie();
  double QuantidadeItensPedido(double seqPedido);
  void HabilitaCondicaoPagamento();
  // With livre known (an item of the order has just been written: not livre).
  void HabilitaCondicaoPagamento(bool livre);
  // The site prices by tables: the configuration's UTILIZA_TABELA_PRECO is 1 (false when it cannot be read).
  bool ValidaTabelaPreco();
  void GravaOcorrenciaCliente(const std::string& historico, double codigoCliente);

  // --- minimum prices, situation, client order number -------------------------------------
  // Runs the price table's function for one item (the fifteen values in the function's order).
  void AbrePrecoTabela(const db::Value& tabela, const db::Value& produto, const db::Value& empresa,
                       const db::Value& cliente, const db::Value& condicao, const db::Value& data,
                       const db::Value& linha, const db::Value& regiao, const db::Value& representante,
                       const db::Value& especie, const db::Value& secao, double peso, double quantidadePrevista,
                       const db::Value& item, const db::Value& campanhaFifo);
  // The "Preço Mínimo" column of an open order's items (display only).
  void AtualizaPrecoMinimoItens();
  struct ItemPrecoMinimo {
    double chave;
    std::vector<db::Value> argumentos;  // the price list's, without the weight
  };
  void LePrecosMinimos(std::vector<ItemPrecoMinimo>& itens);
  // The minimum price shown for an item row ("" when none was computed).
  std::string PrecoMinimoItem(double sequencialItemPedido) const;
  // Applies the order's state (open, closed, invoiced, cancelled, generated) to the controls.
  void AplicaSituacaoPedido();
  // The situation text in the colour of its situation.
  void atualizaCorSituacaoPedido();
  // A generated order whose invoice is not an authorised NF-e still takes the client's order number.
  bool PermiteAlterarPedidoCliente();
  bool pedidoOrigemSemNotaAutorizada() { return PermiteAlterarPedidoCliente(); }
  // Item buttons by the order's state and the billing method.
  void Q_Item_PedidoAfterScroll();
  // The order's items may still change.
  bool alterarPedido();
  // Store orders were generated from this one (a distribution order not itself generated).
  std::function<bool()> PossuiPedidosDistribuicao = [] { return false; };
  // The maximum-price check of an item save; a silent abort refuses the item.
  void ValidaPrecoMaximo(double precoMaximo, double precoLiberado, double valorUnitario);
  bool necessitaAprovacao = false;
  void DBEdit12Exit(ui::Component* sender);
  // The category query opened: the category's flags for the item entry.
  void Q_CategoriaAfterOpen();
  // The delivery date of a generated order whose close button is off is stored at once.
  void TolvakDBDateTimeEdit1PropertiesChange(ui::Component* sender);
  // The header's rows stacked by the panels that show (sales team, section, return
  // invoice, reserved number, card payment); the header's height follows.
  void AjustaPaineisCabecalho();
  // What the header's layout was last made from and left (AjustaPaineisCabecalho).
  std::optional<std::array<int, 8>> cabecalhoAjustado_;
  // A cut needs the item out of shipment (a message and false otherwise).
  bool PermiteCortarItem(double sequencialItemPedido);
  void btnListaCortesProdutosClick(ui::Component* sender);
  void btnCortarProdutoPedidoClick(ui::Component* sender);
  void btnSituacaoPagamentoClick(ui::Component* sender);
  // The card payment's panel for a payment kind of type "CT" (a new card order waits for its link).
  void MostraSituacaoPagamento();
  // The observation groups' widths by the company's two observation parameters.
  void ajustarObservacoes(int exibeCorpo, int exibeFaturamento);

  // --- delivery place, port, shipment client, return invoice, freight ----------------------
  void check_enderecoprincipalClick(ui::Component* sender);
  void check_outroClick(ui::Component* sender);
  // A place chosen in the list or the list left: its four texts in the labels.
  void DBLookupComboBox2Exit(ui::Component* sender);
  void B_Local_EntregaClick(ui::Component* sender);
  void b_portoClick(ui::Component* sender);
  void DBEdit14Exit(ui::Component* sender);
  void SpeedButton4Click(ui::Component* sender);
  void DBEdit15Exit(ui::Component* sender);
  void b_nota_devClick(ui::Component* sender);
  void DBNotaDevolucaoExit(ui::Component* sender);
  // The modalities of the freight combo: 3 and 4 only for an NF-e layout from 4.
  void CarregaModalidadesFrete();
  void dblkModalidadeFreteCloseUp(ui::Component* sender);
  void cxDBCheckBox1PropertiesChange(ui::Component* sender);
  // The shipment client's taxpayer status: the owning order list's refresh.
  std::function<void()> ConsultaClienteNotaRemessaSituacaoSEFAZ;

  // --- other routines ------------------------------------------------------------------------
  void habilitarDataEntrega();
  // The header-complete rule: a new order whose header parts are all
  // accepted opens the item entry by itself.
  void AplicaRegraCabecalhoCompleto();
  // Otherwise the edit of the first part still missing takes the focus (focoCabecalho_).
  void FocaPrimeiraParteFaltante();
  bool ativaConsultaSEFAZ(double categoria);
  void VerificaOrdemTransferencia(double sequencialPedido);
  void BloqueiaPedidoOrdemTransferencia();
  // The tabs and panels the category, the company and the order decide.
  void ConfiguraAbasCategoria();
  void CarregaLocalEntrega();
  void ExibeNumeroReservado();
  void ValidaIndiceDolar();
  void Visualiza_Descontos();
  void configurarQuantidadeMix();
  void atualizarGradeDistribuicao();
  void AbreHistoricoReentrega();
  void ConfiguraFrete();
  void ConfiguraCortes();
  void ConfiguraRefaturamento(bool editavel);
  // The one sales team of the representative (0: any) that lists the session user; "" when not exactly one.
  std::string buscarEquipeVendaAgente(double representante);
  void dbEquipeVendaExit(ui::Component* sender);
  // Reopens the item and weight queries for the header's order.
  void ReabreItens();
  // ReabreItens after an item was added or deleted: a failure reaches the clerk as a message and is not thrown.
  void ReabreItensAvisando() noexcept;
  // A mix order's "Restante": the foreseen quantity less what the items hold, never below 0.
  void AtualizaRestanteMix();

  // --- closing, reopening, mix and price release (U_DigitacaoPedidoDetalheFechamento.cpp) -------
  // "&Fechar" closes the order, "&Reabrir" reopens it.
  void B_FecharPedidoClick(ui::Component* sender);
  // The checks before closing, the database's validation, the card link of an accepted
  // order, then validation, closed mark and store orders in one transaction.
  void FechaPedido();
  void ReabrePedido();
  // An open order on a load list closes by itself.
  void ValidaFecharAutomatico();
  // The situation re-read by the list's rule, coloured and applied to the controls.
  void atualizaSituacao();
  std::pair<std::string, std::string> SituacaoDoBanco();
  void AtualizaPainelMix();
  // The card payment link of an integrated card kind (the payment-link service's).
  void GeraSuperLinkCartao();
  static bool EspecieComLinkCartao(const db::Value& especie);
  // TALVO_VEN.PKG_PEDIDO.VALIDAR_PEDIDO: null when the order may close, else why not.
  static db::Value ValidaPedidoBanco(const db::Value& pedido);
  void edtQuantidadePrevistaExit(ui::Component* sender);
  // Every item at the table's minimum price for the items total, in one transaction.
  void btnCalcularClick(ui::Component* sender);
  void btnLiberarPrecoVendaClick(ui::Component* sender);
  // The price-release list kept hidden from the creation on (FabricaLiberacaoPreco); null without one.
  std::unique_ptr<ILiberacaoPreco> LiberacaoPreco;
  void cxGridItensDBTVCustomDrawCell(ui::CellDrawInfo& info);
  ui::Label* pnlMensagemGrid = nullptr;
  void LigaFechamento();
  // The distribution order has store orders generated from it.
  bool TemPedidosDistribuicao();
  void PerguntaFecharPedido();

  // --- store-network distribution and commission (U_DigitacaoPedidoDetalheDistribuicao.cpp) ----
  void MontaDistribuicao();
  void ckbDistribuicaoRedeClick(ui::Component* sender);
  // Saves the order, lets the user choose the stores, rebuilds the grid.
  void btnDestinosClick(ui::Component* sender);
  // "Inclui Produto do Boletim de Ocorrência": puts the order on the open bulletin's load list and
  // adds the bulletin's products; refuses while no bulletin is open.
  void B_AdicionaItensClick(ui::Component* sender);
  // A row for every item, the order's stores copied to every row (not for a cancelled order).
  void AtualizaDestinosDistribuicao();
  void MontaGradeDistribuicao();
  // The current row's distributed total with store column `coluna` taken from the text.
  double calculaTotalDistribuido(const std::string& novoValor, int coluna);
  void Q_ItemDistribuicaoRedeBeforePost();
  void AbreComissao();

  // --- item entry (U_DigitacaoPedidoDetalheItem.cpp) --------------------------------------------
  // Opens the item detail on a new item or on the current one.
  void AbreDetalheItem(bool novo);
  // The checks and derived values of an item row before it is posted; a failing one ends in a
  // silent abort (or the error dialog) and the row stays in edit.
  void Q_Item_PedidoBeforePost(db::DataSet& dataSet);
  // Writes the posted row, refreshes weight and credit, the stock-cut notice, the network row.
  void Q_Item_PedidoAfterPost(db::DataSet& dataSet);
  // The price rules of an item save (quantity factor, price list, release, FIFO floor, price
  // mode, maximum, table price) and its final unit price.
  void RegrasPrecoItem(class TF_DigitacaoPedidoDetalheProduto* tela);
  // The price list's statement of an item save: the planned quantity's text in the call, the
  // columns the later rules ask for, the values; the tables it names.
  struct ConsultaPrecoItem {
    std::string quantidadePrevista, outras;
    db::Params params;
    bool abaixoNaLista = false;
    db::Value tabela, tabelaDaVerificacao;
  };
  ConsultaPrecoItem MontaConsultaPrecoItem(class TF_DigitacaoPedidoDetalheProduto* tela);
  // The price row the product's statement of a save read with it, for the price rules.
  struct PrecoLido {
    ConsultaPrecoItem consulta;
    TPrecoTabelaItem preco;
    std::map<std::string, db::Value> respostas;
  };
  std::optional<PrecoLido> precoLido_;
  void PrecoFinalItem();
  // The product line the item detail stored when the product was chosen.
  double sequencial_linha = 0;
  // The FIFO price the last save read (0 without one) and the value change it added to the running total.
  double fifoItem_ = 0;
  double valorPendenteItem_ = 0;
  // One item save reads the client row once: while reusaLeiturasGravacao_ is
  // set (the save's limit checks and the refresh after its write) a refresh
  // keeps the Q_Cliente row the save read for the same keys. Nothing of it
  // outlives the save: the next save reads it again.
  bool reusaLeiturasGravacao_ = false;
  bool clienteLidoNaGravacao_ = false;
  // Set when an item save's refresh after its write has read the credit
  // figures; the next new item row shows them instead of reading them again
  // (its save reads them fresh before its checks). A failed save, or a new row
  // that used them, clears it.
  bool creditoLidoAposGravacao_ = false;
  // Set when an item save's limit checks read the credit figures fresh for an
  // order that is not pending: its item counts in none of them (only pending
  // orders' items do), so the refresh after the write keeps them.
  bool creditoValeAposGravacao_ = false;
  bool CreditoAbertoParaCabecalho();
  bool ClienteAbertoPara(const db::Value& entidade, const db::Value& empresa);
  // The configuration the item steps read (their new rows, their saves): the
  // installation's row, which does not change while an order is open, read in
  // one statement by the order's opening (or its first step) and kept for that order; a column
  // asked before, for an order without key, or when that read failed, is read alone.
  db::Value ConfiguracaoItem(const char* coluna);
  void LeConfiguracaoDoPasso(std::initializer_list<const char*> colunas);
  void EncerraConfiguracaoDoPasso();
  std::map<std::string, db::Value> configuracaoDoPasso_;
  db::Value configuracaoDoPedido_;
  // The company's credit-analysis parameter and the user's right to ask for
  // credit, which do not change while an order is open: read once per order
  // and company.
  struct PermissaoCredito {
    db::Value pedido, empresa;
    bool achada = false, ativa = false, habilitada = false;
  };
  std::optional<PermissaoCredito> permissaoCredito_;
  // Set when the credit check has read the category's row for the open order.
  bool categoriaLidaNoPedido_ = false;
  // The due dates the credit box shows for the order's delivery date,
  // condition and company on the day they were read: read once per key (the
  // instalments and the holidays that move them) instead of in every read of
  // the credit figures, and read again when the order is opened again.
  struct VencimentosLidos {
    db::Value entrega, condicao, empresa;
    double dia = 0;
    db::Value texto;
  };
  std::optional<VencimentosLidos> vencimentos_;
  db::Value Vencimentos();
  // The save's price statement also counts the product's rows in the table
  // the save's table check looks at, for that product and table.
  struct ProdutoNaTabela {
    db::Value produto, tabela;
    double linhas = 0;
  };
  std::optional<ProdutoNaTabela> produtoNaTabela_;
  // A save that failed after the running total was raised lowers it again.
  void DesfazValorPendenteItem();
  // The order list this detail edits (its owner).
  TF_DigitacaoPedido* Lista() const { return lista_; }

protected:
  void BeforeDestruction() override;

private:
  void MontaCabecalho();
  void MontaSituacaoCliente();
  void MontaPaginas();
  void MontaEntrega();
  void MontaExtras();
  void MontaEntregaExportacao();
  // Reopens the place query for the order's client (place 0 = all of them) and fills the list.
  void ReabreLocalEntrega(double local, int localEntrega);
  void PreencheRotulosLocal();
  void LimpaRotulosLocal();
  bool carregandoLocal_ = false;
  void LigaTeclasCabecalho();
  bool HeaderAlterado() const;
  void Atribui(const char* campo, const db::Value& valor);
  db::Value Parametro(const char* coluna) const;
  bool VePedidosDeTodasRegioes() const;
  void PreparaRegioesRepresentante();
  bool ClienteDoRepresentante(bool porRegiaoDoPedido);
  void AssumeCliente(bool regiaoDoPedido);
  void EscreveEspecie(const db::Value& especie);
  void VerificaDadosPostais();
  void AplicaMarcasTabela(const std::string& tipoQtde, double variacao);
  std::string SqlEspeciesPermitidas() const;
  void AbreCreditoCliente();
  void AtualizaHistoricoCredito(const db::Value& cliente, const db::Value& empresa);
  bool Editando() const;
  void HabilitaPartes(bool habilita);
  db::Value Campo(const char* nome) const;
  TF_DigitacaoPedido* lista_ = nullptr;
  // The header-complete rule opened the item entry for this row already.
  bool itensAbertos_ = false;
  // The situation locked the detail (a closed order); an open state unlocks it again.
  bool travadoPorSituacao_ = false;
  bool mostrando_ = false;
  std::vector<std::pair<ui::Label*, std::string>> camposCredito_;
  std::map<double, std::string> precosMinimos_;
  // While the show runs, the minimum prices it read, by item, with the price-list
  // arguments they were read for: the show's second pass reuses an unchanged
  // item's price instead of asking the price list again (nothing of it outlives the show).
  struct PrecoMinimoLido {
    std::vector<db::Value> argumentos;
    std::string texto;
  };
  std::map<double, PrecoMinimoLido> precosLidosNaMostra_;
  bool guardaPrecosDaMostra_ = false;
  // The statement Q_Credito_Cliente holds (the plain or the replicated credit).
  const char* sqlCreditoPosto_ = nullptr;
  // While the credit figures are read again the box keeps its texts: closing
  // would blank every label only for the new opening to fill it again. The box is
  // blanked when the new reading fails (ReleituraCredito).
  bool relendoCredito_ = false;
  struct ReleituraCredito {
    explicit ReleituraCredito(TF_DigitacaoPedidoDetalhe& f);
    ~ReleituraCredito();
    TF_DigitacaoPedidoDetalhe& f;
    bool fora;
  };
};

extern TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe;
