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
#include "platform/db/UpdateSQL.h"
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
  ui::SpeedButton* B_Campanha;
  ui::DBText* txtDescricaoCampanha;
  // --- page "Critério Faturamento" --------------------------------------------------------
  ui::DBEdit* DBEdit4;  // billing product code
  ui::SpeedButton* b_DescFaturamento;
  ui::DBText* DBText6;
  ui::DBEdit* DBEdit6;  // billing unit
  ui::SpeedButton* btnUnidade;
  ui::DBText* DBText7;
  ui::DBEdit* DBEdit7;  // billing quantity
  ui::DBEdit* DBEdit8;  // billing unit value
  ui::DBText* DBText8;  // billing total
  // --- page "Exportação" ------------------------------------------------------------------
  ui::DBText* txtProdutoExportacao;
  ui::Label* lbQuantidadeExportacao;
  ui::Label* lbUnidadeExportacao;
  ui::DBEdit* edtDrawnback;
  ui::GroupBox* gbNotaReferenciada;
  ui::Panel* Panel5expindireta;
  ui::SpeedButton* btnIncluiNotaReferenciada;
  ui::SpeedButton* btnAlteraNotaReferenciada;
  ui::SpeedButton* btnExcluiNotaReferenciada;
  ui::GridTableView* grdNotaReferenciada;
  // --- page "Critério Expedição": criteria, sales order, slaughter destination -------------
  ui::DBCheckBox* ckPermiteCarregarProducaoDia;
  ui::DBCheckBox* ckDesativarContrato;
  ui::DBEdit* edtOrdemVenda;
  ui::SpeedButton* btnOrdemVenda;
  ui::DBText* txtOrdemVenda;
  ui::Panel* pnlDestinoAbate;
  ui::DBEdit* edtDestinoAbate;
  ui::SpeedButton* btnDestinoAbate;
  ui::DBText* txtDestinoAbate;
  ui::GroupBox* gbCriterio;
  ui::RadioButton* RBDataProducao;
  ui::RadioButton* RbDataValidade;
  ui::SpeedButton* btnIncluiCriterio;
  ui::SpeedButton* btnAlteraCriterio;
  ui::SpeedButton* btnExcluiCriterio;
  ui::GridTableView* grdCriterio;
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
  db::Query Q_CriterioExpedicao;
  db::UpdateSQL UpdQ_CriterioExpedicao;
  db::DataSource DS_CriterioExpedicao{&Q_CriterioExpedicao};
  db::Query Q_ItemPedidoExportacao;
  db::UpdateSQL UpdQ_ItemPedidoExportacao;
  db::DataSource DS_ItemPedidoExportacao{&Q_ItemPedidoExportacao};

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
  // Expedition criteria: 0 adding, 1 altering; the altered criterion's quantity; the item's units
  // through the product's composition; set by the criteria dialog and a deletion.
  int situacao_alteracao = 0;
  double peso_anterior = 0;
  double quantidade_pedido = 0;
  int criterio = 0;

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
  // --- expedition criteria, sales order and slaughter destination -----------------------------
  // The item's units for its criteria: by composition for an item sold by units, 0 for kilos.
  double UnidadesCriterio();
  void AtualizaCriterioFifo();
  void AjustaColunasCriterio();
  void AtualizaCriterios();
  void btnIncluiCriterioClick(ui::Component* sender);
  void btnAlteraCriterioClick(ui::Component* sender);
  void btnExcluiCriterioClick(ui::Component* sender);
  void Q_CriterioExpedicaoBeforePost(db::DataSet& d);
  void ckDesativarContratoClick(ui::Component* sender);
  void btnOrdemVendaClick(ui::Component* sender);
  void edtOrdemVendaExit(ui::Component* sender);
  void btnDestinoAbateClick(ui::Component* sender);
  void edtDestinoAbateExit(ui::Component* sender);
  // --- FIFO campaign ---------------------------------------------------------------------------
  // The offer at the end of the product check: the panel for a product in a fitting campaign.
  void OfertaCampanha();
  void B_CampanhaClick(ui::Component* sender);
  void edtI_CamanhaFIFOExit(ui::Component* sender);
  // The item's campaign holds the product of that code and is valid at the order's issue date.
  bool CampanhaVigente(const std::string& codigoProduto);
  // --- billing criterion -----------------------------------------------------------------------
  void b_DescFaturamentoClick(ui::Component* sender);
  void DBEdit4Exit(ui::Component* sender);
  void btnUnidadeClick(ui::Component* sender);
  void DBEdit6Exit(ui::Component* sender);
  void ValorFaturamentoExit(ui::Component* sender);
  // --- export page and indirect-export references ---------------------------------------------
  void ConfiguraAbaExportacao();
  // Stops (after its message) while the references do not add up to the item's quantity.
  void validaQuantidadeExpIndireta();
  void AbreNotasReferenciadas();
  void btnIncluiNotaReferenciadaClick(ui::Component* sender);
  void btnAlteraNotaReferenciadaClick(ui::Component* sender);
  void btnExcluiNotaReferenciadaClick(ui::Component* sender);
  void PageControl1Change(ui::Component* sender);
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
  void MontaCriteriosFifo();
  void MontaCriterioFaturamento();
  void MontaExportacao();
  void MontaConsultasPaginas();
  // Saves an item being edited (post, apply, commit) and edits it again, before a child row.
  void GravaItemAntesDeFilho();
  // The average weight of one unit of the item (its own, the stored item's, the product's).
  double PesoMedioItem();
  bool ExportacaoIndireta() const;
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
  friend class TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao;
  friend class TF_DigitacaoPedidoDetalheProdutoExportacao;
};

extern TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto;
