#pragma once
// TF_DigitacaoPedidoDetalhe: the order detail ("Detalhe Pedido"). It has no
// header dataset of its own: MainTable is the order list's main query, and
// the header controls are bound to the list's DS_MainTable, so the detail
// edits the list's current row in place and the list's update object and
// header checks store it. Below the header: the items (Q_Item_Pedido), the
// client's credit situation and taxpayer status, and the tabs of the order.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/C_DetailGrid5.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

class TF_DigitacaoPedido;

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
  ui::DBEdit* DBEdit1;  // representative (entity code)
  ui::SpeedButton* b_representante;
  ui::DBText* txtRepresentante;
  ui::DBEdit* DBEdit4;  // client (entity code)
  ui::SpeedButton* B_Cliente;
  ui::DBText* txtCliente;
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
  ui::Label* dbObservacaoAtualizacao;
  ui::SpeedButton* btnAtualizaLimiteCredito;
  ui::SpeedButton* B_SolicitaCredito;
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
  ui::DBMemo* mmObservacaoPedido;
  ui::DBMemo* mmObservacaoCorpoNota;
  ui::DBEdit* DBEdit14;  // export port
  // Delivery: the client's main address or another delivery place, and the
  // re-delivery history of the order.
  ui::PageControl* pcEntrega;
  ui::TabSheet* tabLocal;
  ui::TabSheet* tabHistoricoReentrega;
  ui::CheckBox* check_enderecoprincipal;
  ui::CheckBox* check_outro;
  ui::DBLookupComboBox* DBLookupComboBox2;
  ui::Label* lbBairroLocalEntrega;
  ui::Label* lbCidadeLocalEntrega;
  ui::Label* lbCepLocalEntrega;
  ui::Label* lbUfLocalEntrega;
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
  ui::GroupBox* gbQuantidadeMix;
  ui::DBEdit* edtQuantidadePrevista;
  ui::SpeedButton* btnCalcularMix;
  ui::Panel* pnlOrdem;
  ui::GridTableView* grdDistribuicaoRede;

  // --- queries ----------------------------------------------------------------------------------
  db::Query Q_Cliente;
  db::Query Q_Credito_Cliente;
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

  // --- state ------------------------------------------------------------------------------------
  bool Agente_OK = false, Cliente_OK = false, Secao_OK = false, Categoria_OK = false, TabelaPreco_OK = false,
       CondicaoPagamento_OK = false, EspeciePagamento_OK = false, NotaDevolucao_Ok = true, DataEntrega_OK = true,
       QuantidadePrevista_OK = true;
  std::string vFiltro_digitacao_pedido;
  int vFiltroCategoriaVenda = 0;
  int limite_itens_pedido = 0;
  int vUtilizaLimiteCreditoRpl = 0;
  std::string v_UF_Cliente;
  double vcodClienteAntigo = 0;
  bool vRepresentanteDigitando = false;
  double vCodigoRepresentanteConectado = 0;
  std::string vTipoRepresentante;
  bool vPERMITE_LIBERAR_PRECO_VENDA = false;
  int vExigeInfPedidoCompraXML = 0;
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
  void FormCloseQuery(ui::Component* sender, bool& canClose);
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
  // key and description of the order row and accepts (or not) its part.
  void DBEdit1Exit(ui::Component* sender);
  void DBEdit4Exit(ui::Component* sender);
  void DBEdit3Exit(ui::Component* sender);
  void DBEdit5Exit(ui::Component* sender);
  void DBEdit6Exit(ui::Component* sender);
  void DBEdit11Exit(ui::Component* sender);
  // A new item row: refused for a blocked client or a mix order without its
  // planned quantity; its defaults.
  void Q_Item_PedidoBeforeInsert(db::DataSet& dataSet);
  void Q_Item_PedidoAfterInsert(db::DataSet& dataSet);
  // The credit request button by the company's credit-analysis control and the user's right.
  void ValidaBotaoSolicitaCredito();
  // The commit hook of the base form's save: posts the list's observations.
  void gravarObservacoesPedido(bool exclusao);

  // --- credit and limits ------------------------------------------------------------------
  void atualizarCreditoCliente();
  void exibirCreditoRede();
  void ajustarPainelSituacaoCliente();
  // The credit figures in the panel, in their display formats (blank while closed).
  void MostraCredito();
  bool UltrapassouLimiteCredito(double valorPendente, bool atualizaItem);
  bool UltrapassouLimitePedido(double valorPendente);
  bool UltrapassouLimiteDia(double valorPendente);
  void validarPedidoMinimoEspecie();
  double QuantidadeItensPedido(double seqPedido);
  void HabilitaCondicaoPagamento();
  void GravaOcorrenciaCliente(const std::string& historico, double codigoCliente);

  // --- other routines ------------------------------------------------------------------------
  void habilitarDataEntrega();
  // The header-complete rule: a new order whose header parts are all
  // accepted opens the item entry by itself.
  void AplicaRegraCabecalhoCompleto();
  bool ativaConsultaSEFAZ(double categoria);
  void VerificaOrdemTransferencia(double sequencialPedido);
  void BloqueiaPedidoOrdemTransferencia();
  // The tabs and panels the category, the company and the order decide.
  void configurarAbasCategoria();
  void CarregaLocalEntrega();
  void exibirNumeroReservado();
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
  void AbreCreditoCliente();
  void AtualizaHistoricoCredito(const db::Value& cliente, const db::Value& empresa);
  bool Editando() const;
  void HabilitaPartes(bool habilita);
  db::Value Campo(const char* nome) const;
  TF_DigitacaoPedido* lista_ = nullptr;
  // The header-complete rule opened the item entry for this row already.
  bool itensAbertos_ = false;
  std::vector<std::pair<ui::Label*, std::string>> camposCredito_;
};

extern TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe;
