#pragma once
// TF_Faturamento_Detalhe_Romaneio: the expedition completes one load list of
// the billing screen before it is billed: carrier, vehicle and crew, delivery
// sector, CT-e order, plates, weighing ticket, seals, sanitary certificates,
// hooks and pallets, container, the manifest's transport data, and the items
// of its orders with their weights, the client's credit checked as they change.
//
// The screen edits the current row of F_Faturamento->Q_Romaneio in place (its
// header controls are bound to F_Faturamento->DS_Romaneio); its own queries
// only read, except the certificates and the order items, which are written
// one row at a time as they are posted.
#include <functional>
#include <memory>
#include <string>

#include "billing/TransporteRomaneio.h"
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/Value.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"

class TF_Faturamento;
class TPedidoFrete;

class TF_Faturamento_Detalhe_Romaneio : public TF_DetailGrid2 {
public:
  explicit TF_Faturamento_Detalhe_Romaneio(ui::Component* owner);
  ~TF_Faturamento_Detalhe_Romaneio() override;

  // --- tool bar ------------------------------------------------------------------
  ui::SpeedButton* b_ImportaPesos;
  ui::SpeedButton* b_CalcularFrete;
  ui::SpeedButton* b_FecharFrete;
  ui::SpeedButton* btnEncerrar;

  // --- pages -----------------------------------------------------------------------
  ui::PageControl* pgc_dados_gerais;
  ui::TabSheet* TBS_dados_gerais;
  ui::TabSheet* TBS_frete;

  // Header: the carrier panel, the sector panel and the rest of Panel1.
  ui::Panel* Panel1;
  ui::Panel* PanelNumeroRomaneio;
  ui::Panel* PanelSetorEntrega;
  ui::DBEdit* DBEdit1;  // "Romaneio"
  ui::DBEdit* DBEdit2;  // carrier code
  ui::SpeedButton* b_transportadora;
  ui::DBText* DBText_Transportadora;
  ui::DBLookupComboBox* cmbModalidadeFrete;
  ui::Label* lblTipoOperacao;
  ui::DBLookupComboBox* cmbTipoOperacao;
  ui::Label* lblPedidoCTe;
  ui::DBEdit* edtPedidoCTe;
  ui::SpeedButton* btnPesquisaPedidoCTe;
  ui::Label* lblCarregamento;
  ui::DBEdit* dbeCarregamento;
  ui::DBEdit* DBEdit7;  // vehicle
  ui::SpeedButton* b_veiculo;
  ui::DBText* DBText_Veiculo;
  ui::DBText* DBText_Capacidade;
  ui::DBEdit* DBEdit8;  // driver
  ui::SpeedButton* b_motorista;
  ui::DBText* DBText_Motorista;
  ui::DBEdit* DBEdit9;  // delivery man 1
  ui::SpeedButton* b_entregador;
  ui::DBText* DBText_Entregador;
  ui::DBEdit* DBE_Entregador2;
  ui::SpeedButton* b_entregador2;
  ui::DBText* DBText_Entregador2;
  ui::DBEdit* DBEdit15;  // delivery sector
  ui::SpeedButton* b_setor_entrega;
  ui::DBText* DBText_Setor;
  ui::DBEdit* dbePlacaVeiculo;
  ui::DBComboBox* cmbUF;
  ui::DBEdit* dbePlacaCarreta;
  ui::DBEdit* dbePlacaCarreta2;
  ui::DBEdit* DBEdit13;  // weighing ticket
  ui::SpeedButton* btn_pesagem;
  ui::DBEdit* dbeLacre;
  ui::DBEdit* dbeHorarioLacre;
  ui::DBEdit* dbeNumeroCertificado;
  ui::Label* lblSeloFiscal;
  ui::DBEdit* dbeSeloFiscalNumero;
  ui::DBEdit* dbeSeloFiscalDigito;
  ui::Label* lblSerie;
  ui::DBEdit* dbeSeloFiscalSerie;
  ui::CheckBox* CheckBox1;  // "Importar Pesos"

  ui::Panel* Panel2;
  ui::DBEdit* dbeQuantidadeGancho;
  ui::DBEdit* dbeQuantidadePallet;
  ui::Label* Label3;

  // Client situation.
  ui::GroupBox* GroupBox4;
  ui::Label* lblLimitePedido;
  ui::Label* lblColunaCliente;
  ui::Label* lblColunaRede;
  ui::Label* txtLimitePedidoCliente;
  ui::Label* txtLimitePedidoRede;
  // Rows "Limite Crédito" … "Saldo", client and network column.
  ui::Label* txtCliente[5];
  ui::Label* txtRede[5];
  ui::Label* lblSituacaoAtualizacao;

  ui::PageControl* PageControl1;
  ui::TabSheet* TabPedidoSemLeitor;
  ui::Button* btnObterPeso;
  ui::GridTableView* grdFamiliaGrupoDBTableView1;
  ui::GridColumn* colPedido;
  ui::GridColumn* colProduto;
  ui::GridColumn* colDescricao;
  ui::GridColumn* colEmFalta;
  ui::GridColumn* colNrLote;
  ui::GridColumn* colQuantidade;
  ui::GridColumn* colPeso;
  ui::GridColumn* colUnidade;
  ui::GridColumn* colPesoBruto;
  ui::Label* txtValorTotal = nullptr;
  ui::TabSheet* TabPedidoSemLeitorBralmira;
  ui::GridTableView* grdBralmira;
  ui::Label* txtTotalPedidoUnidade;
  ui::Label* txtTotalPedidoPeso;
  ui::Label* txtTotalExpedidoUnidade;
  ui::Label* txtTotalExpedidoPeso;
  ui::TabSheet* TabSheet2;
  ui::TabSheet* TabFreteAutomatico;
  ui::TabSheet* TabSheet3;
  ui::GridTableView* DBGrid2;
  ui::Button* btn_Adiciona;
  ui::Button* btn_excluir;
  ui::TabSheet* TabExpedicaoArmazem;
  ui::Button* B_importar;
  ui::TabSheet* tbsTransporte;
  ui::PageControl* pgcTransporte;
  ui::TabSheet* TBS_ProdPredominante;
  ui::TabSheet* tbsValePedagio;
  ui::TabSheet* tbsPagamentoFrete;
  ui::DBEdit* DBEProdPredominante;
  ui::SpeedButton* B_ProdPredominante;
  ui::DBText* DBText_ProdPredominante;
  ui::Label* lblNCM;
  ui::Label* lblGTIN;
  ui::DBLookupComboBox* cmbTipoCarga;
  ui::DBEdit* DBE_CEPInicial;
  ui::SpeedButton* B_CEPInicial;
  ui::DBEdit* DBE_CEPFinal;
  ui::SpeedButton* B_CEPFinal;
  ui::TabSheet* tabRemessaFormacaoLote;

  ui::Panel* Panel5;  // container and its seals
  ui::DBEdit* dbeNumeroContainer;
  ui::DBEdit* dbeLacreAgencia;
  ui::DBEdit* dbeLacreNavio;
  ui::DBEdit* dbeLacreInspecao;

  // --- queries ---------------------------------------------------------------------
  db::Query Q_Parametros;
  db::Query Q_ParametrosExportacao;
  db::Query Q_Funcionario;
  db::Query Q_PermissaoFuncionario;
  db::Query Q_Certificado;
  db::UpdateSQL UpdateSQLCertificado;
  db::DataSource DS_Certificado{&Q_Certificado};
  db::Query Q_Cliente;
  db::Query Q_Container;
  db::Query Q_Pesagem;
  db::Query Q_UF;
  db::Query Q_ModalidadePadrao;
  db::Query Q_TIpoOperacaoTransportadora;
  db::Query Q_TipoCarga;
  db::Query Q_Romaneio;
  db::Query Q_ImportaItensPedido;
  db::Query Q_Item_Pedido;
  db::UpdateSQL Upd_Item_Pedido;
  db::DataSource DS_Item_Pedido{&Q_Item_Pedido};
  db::Query Q_TotalItem;
  db::DataSource DS_TotalItem{&Q_TotalItem};
  db::Query Q_Credito_Cliente;
  db::DataSource DS_Credito_Cliente{&Q_Credito_Cliente};
  db::Query Q_Categoria;
  db::Query Q_Pedidos_Dia;
  db::StoredProc SP_AtualizaHistCredito;
  db::Query Q_ItensSemLeitorBralmira;
  db::UpdateSQL Upd_ItensSemLeitorBralmira;  // editable rows; the post writes the item itself
  db::DataSource DS_ItensSemLeitorBralmira{&Q_ItensSemLeitorBralmira};
  db::Query Q_VerificaItensSemLeitorBralmira;
  db::Query Q_TotalItensBralmira;
  db::DataSource DS_TotalItensBralmira{&Q_TotalItensBralmira};
  db::Query Q_Pedido;
  db::UpdateSQL Upd_Pedido;

  // --- public state ----------------------------------------------------------------
  bool v_pedido_exportacao = false;
  db::Value vUtilizaReplicacaoDados;
  db::Value vUtilizaLimiteCreditoRpl;
  bool vReterICMSFrete = false;
  db::Value oldRateioFreteManual;
  std::string MASK_CNPJ;
  bool vExecutouAtualizacaoLimiteCredCliente = false;
  std::string vRamoAtividade;
  std::string vMetodoExpedicao;
  std::string usuario;
  double vCodigoVeiculoOld = 0;
  int vCodigoModalidadeFrete = 0;
  bool vPermiteAlterarPedagio = false, vPermiteAlterarSeguro = false, vPermiteAlterarDescarga = false,
       vPermiteAlterarDespAdic = false;
  // The pause between two tries of the credit-history refresh (tests replace it).
  std::function<void(int ms)> Espera;

  // The billing screen whose load list is edited.
  TF_Faturamento& Faturamento() const;
  // The load list's row (F_Faturamento->Q_Romaneio).
  db::Query& Romaneio() const;

  // --- routines ------------------------------------------------------------------------
  // "lll 9a99" for one of the 27 Brazilian states, "lll9a99" for anything else.
  std::string MascaraPlaca(const std::string& uf);
  void ConfiguraTipoOperacaoTransportadora();
  void BloqueiaControlesFaturados();
  void ExibePedidoCTe(bool exibe);
  void AjustaAlturaTela();
  void PreencheDadosTransporte();
  std::string CodigoNcmProduto(const std::string& codigoProduto);
  std::string CodigoGtinProduto(const std::string& codigoProduto, double codigoEmpresa);
  void ObtemPesoPesagem();
  bool TransportadoraGeraMdfe(double codigoEmpresa, double transportadora);
  // Items and credit.
  bool UltrapassouLimitePedido(double valorPendente);
  bool UltrapassouLimiteDia(double valorPendente);
  bool UltrapassouLimiteCreditoCliente(double valorPendente);
  void CarregaCreditoCliente();
  void ExibeCreditoRede();
  void AtualizaTotalItens();
  void AtualizaTotalPedido();
  void CalculaPesoBrutoItem();
  static double ArredondaCasas(int casas, double valor);
  void AtualizaItensSemLeitorBralmira();
  void ReabreItensSemLeitorBralmira();
  static std::string TextoQuantidadePedido(const std::string& tipoUnidade, double quantidade);
  void AbreItens();
  // The credit box and the totals, in their display formats.
  void MostraValores();
  // --- the warehouse's return file ("Expedição Armazém") -------------------------------------
  ui::Label* txtArmazem;
  ui::DBEdit* DBEditNotaRetorno;  // SEQUENCIAL_NOTA_ENTRADA of the load list
  ui::SpeedButton* SpeedButton1;
  ui::Label* txtNotaRetornoNumero;
  ui::Label* txtNotaRetornoEmissao;
  ui::Button* B_Detalhes;
  ui::PageControl* pgcArmazem;
  ui::TabSheet* tbsArmazemPedidos;
  ui::TabSheet* tbsInconsistencias;
  ui::GridTableView* grdArmazemPedidos;
  ui::GridTableView* grdInconsistencias;
  ui::Label* txtArmazemPesoTotal;
  ui::Label* txtArmazemValorTotal;
  ui::OpenDialog* OpenDialog1;
  db::Query Q_LayoutRetornoArmazenagem;
  db::Query Q_TempRemessaArmazem;
  db::Query Q_Inconsistencias;
  db::DataSource DS_Inconsistencias{&Q_Inconsistencias};
  db::Query Q_InconsistenciasObrigatorias;
  // The tab as the stored file leaves it: nothing imported, or imported with
  // or without findings.
  void AplicaEstadoImportacao();
  void SpeedButton1Click(ui::Component* sender);
  void DBEditNotaRetornoExit(ui::Component* sender);
  void B_importarClick(ui::Component* sender);
  void B_DetalhesClick(ui::Component* sender);

  // --- the formation-lot remittance ("Remessa Formação Lote") ---------------------------------
  ui::GridTableView* grdRemessaFormacaoLote;
  ui::Button* btnInserirRemessaFormacaoLote;
  ui::Button* btnExcluirRemessaFormacaoLote;
  db::Query Q_ItemPedidoExportacao;
  db::UpdateSQL Upd_ItemPedidoExportacao;
  db::DataSource DS_ItemPedidoExportacao{&Q_ItemPedidoExportacao};
  void AtualizaRemessaFormacaoLote();
  void btnInserirRemessaFormacaoLoteClick(ui::Component* sender);
  void btnExcluirRemessaFormacaoLoteClick(ui::Component* sender);

  // --- freight (opened through the billing screen's freight button) ---------------------------
  // "Frete" tab: the table value with its caption, the expenses, the delivery
  // fee, the price-table box, distance and total, and "Alterar".
  ui::Panel* pnlFreteTopo;
  ui::Label* lblValorFreteTabela;
  ui::DBEdit* dbeValorFreteTabela;
  ui::DBEdit* dbeValorDescarga;
  ui::DBEdit* dbeValorPedagio;
  ui::DBEdit* dbeValorSeguro;
  ui::DBEdit* dbeDespesaAdicionalFrete;
  ui::CheckBox* chkPagarEntrega;  // "Pagar Taxa No. Entregas"
  ui::Label* txtValorEntrega;
  ui::Label* txtDistanciaKm;
  ui::Label* txtTotalFrete;
  ui::GroupBox* gbTabelaFrete;
  ui::Label* txtDescricaoTabela;
  ui::Label* txtTipoValor;
  ui::Label* txtValorTabela;
  ui::Label* lblFatorKm;
  ui::Label* lblFaixaKm;
  ui::Label* txtCapacidade;
  ui::Panel* pnlBonus;
  ui::Label* txtValorFechado;
  ui::Label* txtBonusKm;
  ui::Label* txtBonusPeso;
  ui::Label* txtTotalFreteBonus;
  ui::Label* lblPesoAcima;
  ui::Panel* pnlAlterarFrete;
  ui::Button* b_AlterarFrete;
  // Per-order grids: manual (TabSheet2) and automatic (TabFreteAutomatico).
  ui::GridTableView* grdFreteManual;
  ui::GridColumn* colManFreteCliente;
  ui::GridColumn* colManRateio;
  ui::GridColumn* colManFretePagar;
  ui::GridColumn* colManBaseRetencao;
  ui::GridColumn* colManAliquotaRetencao;
  ui::GridColumn* colManIcmsRetido;
  ui::GridColumn* colManCfopRetencao;
  ui::GridTableView* grdFreteAutomatico;
  ui::GridColumn* colAutoFreteCliente;
  ui::GridColumn* colAutoRateio;
  ui::GridColumn* colAutoFretePagar;

  db::Query Q_PedidoFrete;
  db::UpdateSQL Upd_PedidoFrete;
  db::DataSource DS_PedidoFrete{&Q_PedidoFrete};
  db::Query Q_FretePedidoAutomatico;
  db::UpdateSQL Upd_FretePedidoAutomatico;
  db::DataSource DS_FretePedidoAutomatico{&Q_FretePedidoAutomatico};
  db::Query Qr_TipoTabelaFrete;
  db::Query Q_Distancia_km;
  db::Query Q_ValorFrete;
  db::Query Q_VerificaTipoTabelaFrete;
  db::Query Q_ValoresTelaAutomatico;
  db::Query Q_TabelaPreco;
  db::Query Q_PesoBruto;
  std::unique_ptr<TPedidoFrete> cPedidoFrete;

  // The freight mode's set-up, run when the screen is shown.
  void ConfiguraFrete();
  void HabilitaBotoesFrete();
  void AtualizaValoresTela();
  void RecalculaFreteRomaneio();
  void validarFreteContainer();
  void b_CalcularFreteClick(ui::Component* sender);
  void b_FecharFreteClick(ui::Component* sender);
  void b_AlterarFreteClick(ui::Component* sender);
  // The table value left on the "Frete" tab.
  void dbeValorFreteTabelaExit(ui::Component* sender);
  void Q_PedidoFreteBeforePost(db::DataSet& ds);
  void Q_PedidoFreteAfterPost(db::DataSet& ds);
  void Q_FretePedidoAutomaticoAfterPost(db::DataSet& ds);
  // The company's freight parameter (0 when empty).
  double ParametroFrete(const char* campo) const;
  bool FreteFechado() const;

  // --- closing: the seal releases the load list for billing ------------------------------------
  // Locks (a seal given) or unlocks the header, the freight and the tabs of
  // the closed load list; the caption of btnEncerrar records the state.
  void AplicaEstadoEncerramento(const std::string& lacre);
  void btnEncerrarClick(ui::Component* sender);

  // --- freight payment and toll vouchers ("Transporte") -----------------------------------------
  ui::GridTableView* grdValePedagio;
  ui::Button* btnIncluiValePedagio;
  ui::Button* btnAlteraValePedagio;
  ui::Button* btnExcluiValePedagio;
  ui::GridTableView* grdPagamentoFrete;
  ui::Button* btnIncluiPagamentoFrete;
  ui::Button* btnAlteraPagamentoFrete;
  ui::Button* btnExcluiPagamentoFrete;
  db::Query Q_CteValePedagio;
  db::UpdateSQL Upd_CteValePedagio;
  db::DataSource DS_CteValePedagio{&Q_CteValePedagio};
  db::Query Q_PagamentoFrete;
  db::UpdateSQL Upd_PagamentoFrete;
  db::DataSource DS_PagamentoFrete{&Q_PagamentoFrete};
  void AbrePagamentoFrete();
  void IncluiValePedagio();
  void AlteraValePedagio();
  void ExcluiValePedagio();
  void IncluiPagamentoFrete();
  void AlteraPagamentoFrete();
  void ExcluiPagamentoFrete();

  // --- box weights of the weighing station -------------------------------------------------------
  void CheckBox1Click(ui::Component* sender);
  void b_ImportaPesosClick(ui::Component* sender);

  // --- handlers --------------------------------------------------------------------------
  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void FormKeyPress(ui::Component* sender, char16_t& key);
  void PageControl1Change(ui::Component* sender);
  void DBEdit2Exit(ui::Component* sender);
  void DBEdit7Exit(ui::Component* sender);
  void DBEdit8Exit(ui::Component* sender);
  void DBEdit9Exit(ui::Component* sender);
  void DBE_Entregador2Exit(ui::Component* sender);
  void DBEdit15Exit(ui::Component* sender);
  void DBEdit13Exit(ui::Component* sender);
  void cmbUFExit(ui::Component* sender);
  void edtPedidoCTeExit(ui::Component* sender);
  void btnObterPesoClick(ui::Component* sender);
  void DBEProdPredominanteExit(ui::Component* sender);
  void DBE_CEPInicialExit(ui::Component* sender);
  void DBE_CEPFinalExit(ui::Component* sender);
  void b_transportadoraClick(ui::Component* sender);
  void b_veiculoClick(ui::Component* sender);
  void b_motoristaClick(ui::Component* sender);
  void b_entregadorClick(ui::Component* sender);
  void b_entregador2Click(ui::Component* sender);
  void b_setor_entregaClick(ui::Component* sender);
  void btn_pesagemClick(ui::Component* sender);
  void btnPesquisaPedidoCTeClick(ui::Component* sender);
  void B_ProdPredominanteClick(ui::Component* sender);
  void B_CEPInicialClick(ui::Component* sender);
  void B_CEPFinalClick(ui::Component* sender);
  void btn_AdicionaClick(ui::Component* sender);
  void btn_excluirClick(ui::Component* sender);
  void DBGrid2ColExit(ui::Component* sender);
  void B_GravaClick(ui::Component* sender);
  void Q_CertificadoAfterInsert(db::DataSet& ds);
  void Q_CertificadoBeforePost(db::DataSet& ds);
  void Q_CertificadoAfterPost(db::DataSet& ds);
  void Q_Item_PedidoAfterOpen(db::DataSet& ds);
  void Q_Item_PedidoAfterScroll(db::DataSet& ds);
  void Q_Item_PedidoBeforePost(db::DataSet& ds);
  void Q_Item_PedidoAfterPost(db::DataSet& ds);
  // "Em Falta" changed to the value given (1 missing, 0 not).
  void EmFaltaAlterado(const db::Value& cancelado);
  void Q_ItensSemLeitorBralmiraBeforePost(db::DataSet& ds);
  void Q_ItensSemLeitorBralmiraAfterPost(db::DataSet& ds);

private:
  void MontaTela();
  void MontaConsultas();
  void MontaConsultasFrete();
  void MontaTelaFrete();
  void MontaPagamentoFrete();
  void MontaArmazem();
  void MontaRemessaFormacaoLote();
  void MostraValoresFrete();
  void LayoutTabelaFrete();
  // Saves the load list when it is being edited and puts it back into edit.
  void SalvaRomaneio();
  // The manual per-order freight grid entered and left.
  void cxGrid1Enter(ui::Component* sender);
  void cxGrid1Exit(ui::Component* sender);
  // The load list's carrier freight takes the orders' sum; one that already holds it (an empty
  // freight holds 0) is left as it is, so a detail opened and left unchanged has nothing to save.
  void AtualizaFreteRomaneio(const db::Value& soma);
  void ReabreFrete(db::Query& q);
  void GravaLiberacao();
  void GravaLinhaFrete(db::DataSet& d);
  void ImportaPesosPedido();
  void EditaRomaneio();
  // Refreshes what an action changed (`oque` names it for the clerk: "a lista de …"); a failure is
  // shown as a message and never thrown, so an action's own error, when there is one, goes on.
  void AtualizaAposAcao(const std::string& oque, const std::function<void()>& atualiza) noexcept;
  void PosicionaTransporte();
  bool EscreveCertificado(db::UpdateKind tipo);
  void SaidaCep(const char* campo, ui::DBEdit* edit);
  void PesquisaCep(const char* campo, ui::DBEdit* edit);
  void HabilitaColunasItem();
  db::Value Valor(const char* campo) const;

  std::unique_ptr<TTransporteRomaneio> transporte_;
  std::string sqlItensBralmira_;
  bool certificadoGravando_ = false;
};

extern TF_Faturamento_Detalhe_Romaneio* F_Faturamento_Detalhe_Romaneio;

// One order's ICMS withheld on the freight service (interstate orders of a
// load list whose freight the issuer pays, manual mode).
class TPedidoFrete {
public:
  double FSeqPedido = 0;
  double FBase = 0;
  double FAliquota = 0;  // percent
  double FCFOP = 0;
  int FIndexGrid = 0;
  // The withheld value, FAliquota / 100 × FBase to the cent (halves to
  // even); with pGravar it is also stored on the order.
  db::Value CalcularManualRetencaoICMSFrete(bool pGravar);
};

// A CT-e order's checks against the load list's carrier, in order; the text of
// the first that fails ("" when the order passes), and whether it is one of
// the three whose box asks for confirmation on the header.
struct TVerificacaoPedidoCTe {
  std::string mensagem;
  bool confirmacao = false;
};
TVerificacaoPedidoCTe VerificaPedidoCTe(const db::Value& idCtePedido, const db::Value& transportadora);
