#pragma once
// TF_DigitacaoPedidoDetalheProduto ("Detalhe Itens"): the item detail of an
// order. It has no data of its own: MainTable is the order detail's item query
// Q_Item_Pedido (cached updates), every bound control edits that query, and
// the save is the base dialog's (post, apply, commit), which runs the order
// detail's item checks before the post and its after-post steps. The order
// detail creates it for the length of its add or alter handler.
#include <string>

#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_DigitacaoPedidoDetalhe;
class TF_DigitacaoPedido;

class TF_DigitacaoPedidoDetalheProduto : public TF_DetailGrid5 {
public:
  // The order detail whose item query the screen edits.
  TF_DigitacaoPedidoDetalheProduto(ui::Component* owner, TF_DigitacaoPedidoDetalhe* detalhe);

  // --- pages ------------------------------------------------------------------------------
  ui::PageControl* PageControl1;
  ui::TabSheet* tsGeral;
  ui::TabSheet* tsCriterioExpedicao;
  ui::TabSheet* tsCriterioFaturamento;
  ui::TabSheet* tsObservacao;
  ui::TabSheet* tsExportacao;
  // --- page "Geral" -----------------------------------------------------------------------
  ui::DBEdit* Codigo_Produto;
  ui::SpeedButton* B_Produto;
  ui::DBText* DBText1;  // product name
  ui::DBRadioGroup* dbRgTipoUnidadeMedida;
  ui::DBRadioGroup* DezeziDBRadioGroup2;  // shipping mode
  ui::DBEdit* DBEdit2;                    // quantity
  ui::DBText* txtDescUnidade;
  ui::Panel* pnlRefaturamento;
  ui::DBEdit* edtQtdeExpedido;
  ui::GroupBox* gbEstoqueVirtual;
  ui::Label* lbEstoqueVolumes;
  ui::Label* lbEstoqueQuantidade;
  ui::SpeedButton* btnAtualizaEstoque;
  ui::GroupBox* gbEstoqueDisponibilidade;
  ui::Label* lbDisponivelVolumes;
  ui::Label* lbDisponivelQuantidade;
  ui::SpeedButton* btnAtualizaDisponibilidade;
  ui::DBEdit* DBEdit3;  // unit price
  ui::Label* lbDesconto;
  ui::DBEdit* DBEdit5;  // discount
  ui::Label* lbComissao;
  ui::DBEdit* DBEdit1;  // commission
  ui::DBText* DBText3;  // item total
  ui::DBText* DBText4;  // order total
  ui::Label* lbDescMedia;
  ui::Label* lbMedia;
  ui::Label* lb_descricao_preco;
  ui::Panel* pnlItemPedidoQtdeAuxiliar;
  ui::DBEdit* DBEdit10;
  ui::Panel* PnlItemPedidoCampanhaFIFO;
  ui::DBEdit* edtI_CamanhaFIFO;
  ui::Panel* pnlProdutoCliente;
  ui::DBEdit* edtItemPedidoCliente;
  ui::DBEdit* edtCodigoProdutoCliente;
  ui::Panel* pnlTabelaPreco;
  ui::ComboBox* cmbTabelaPreco;
  ui::DBEdit* DBEdit6;  // billing unit (page "Critério Faturamento")
  // --- page "Critério Expedição": reservations ---------------------------------------------
  ui::Panel* pnlDesativarValidacao;
  ui::GroupBox* gbReservas;
  ui::SpeedButton* btnReservaCaixa;
  ui::SpeedButton* btnExcluiReservaCaixa;
  ui::SpeedButton* btnReservaPallet;
  ui::SpeedButton* btnExcluiReservaPallet;
  ui::GridTableView* grdReservaCaixa;
  ui::GridTableView* grdReservaPallet;
  ui::Label* lbTotalItem;
  ui::Label* lbFaltam;
  ui::DBMemo* mmObservacao;

  // --- queries ------------------------------------------------------------------------------
  db::DataSource DS_Item;
  db::Query Q_Estoque_venda;
  db::Query Q_Disponibilidade;
  db::Query Q_Parametro_Funcionario;
  db::Query Q_Comissao;
  db::Query Q_TabelaPreco;
  db::Query Q_ReservaCaixa;
  db::DataSource DS_ReservaCaixa{&Q_ReservaCaixa};
  db::Query Q_ReservaPallet;
  db::DataSource DS_ReservaPallet{&Q_ReservaPallet};
  db::Query Q_Reserva;

  // --- working state -------------------------------------------------------------------------
  bool vMultiTabelaAppPedido = false;
  double vSequencialTabelaPreco = 0;
  double Codigo_Almoxarifado = 0;
  std::string Old_produto, New_produto;
  double Old_quantidade = 0, New_quantidade = 0;
  double sequencial_produto = 0;
  bool AlteraPreco = true;
  bool Gravou = false;
  double xPeso = 0, MediaPeso = 0, MediaQuantidade = 0;
  double Quantidade = 0;
  double v_preco_tabela = 0;
  std::string vUnidadeMedida = "UN";
  int vVisualizaCriterioFat = 0;
  double OldComissao = 0;
  // Set once a product check has computed the commission of this showing.
  bool comissaoCalculada = false;

  // --- operations the order detail's item save uses ------------------------------------------
  // Refuses a quantity below the shipped one (an error the error dialog shows).
  void VerificaExpedicao();
  // False after its message when the user may not set this commission.
  bool ValidaPermissaoUsuario(double novaComissao);
  // The item's own price table fits the order (a silent abort after its message otherwise).
  bool validaTabelaPrecoItem();
  // Focus on the product code of a new item, on the quantity of a changed one.
  void FocaEditAposMensagem();

  // --- price, commission and value ----------------------------------------------------------------
  double BuscaPreco(const std::string& codigo);
  bool PermiteAlterarPreco(double tabela);
  void CalculaMedia();
  void Valor_Total();
  void Comissao();
  // --- product, unit type and shipping mode ----------------------------------------------------
  void B_ProdutoClick(ui::Component* sender);
  void Codigo_ProdutoEnter(ui::Component* sender);
  void Codigo_ProdutoExit(ui::Component* sender);
  void dbRgTipoUnidadeMedidaClick(ui::Component* sender);
  void dbRgTipoUnidadeMedidaExit(ui::Component* sender);
  void DezeziDBRadioGroup2Click(ui::Component* sender);
  void HabilitaFormaExpedicao();
  bool PermiteAlterarFormaExpedicao();
  // --- quantity, price, discount, commission edits ---------------------------------------------
  void DBEdit2Enter(ui::Component* sender);
  void DBEdit2Exit(ui::Component* sender);
  void DBEdit3Exit(ui::Component* sender);
  void DBEdit5Exit(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);
  void cmbTabelaPrecoChange(bool closeUp);
  // --- stock and reservations -----------------------------------------------------------------
  void Estoque_Vendas(const std::string& codigo);
  void AbreDisponibilidade();
  void AtualizaDadosReserva();
  void btnReservaCaixaClick(ui::Component* sender);
  void btnReservaPalletClick(ui::Component* sender);
  void btnExcluiReservaCaixaClick(ui::Component* sender);
  void btnExcluiReservaPalletClick(ui::Component* sender);
  // --- opening, saving, leaving ---------------------------------------------------------------
  void FormShow(ui::Component* sender);
  void HabilitaPorSituacaoPedido();
  void B_NovoClick(ui::Component* sender);
  void B_GravaClick(ui::Component* sender);
  void B_SairClick(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void AvancaProximoItem(bool avanca);

  TF_DigitacaoPedidoDetalhe* Detalhe() const { return detalhe_; }

private:
  void MontaGeral();
  void MontaCriterioExpedicao();
  void Abertura();
  void PreparaTabelasPreco();
  bool Inserindo() const;
  bool EmEdicao() const;
  db::Value Item(const char* campo) const;
  void PoeItem(const char* campo, const db::Value& valor);
  db::Value Pedido(const char* campo) const;
  TF_DigitacaoPedido* Lista() const;
  double DescontoLinha(double linha) const;
  TF_DigitacaoPedidoDetalhe* detalhe_;
};

extern TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto;
