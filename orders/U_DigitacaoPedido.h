#pragma once
// TF_DigitacaoPedido: the sales-order list of order entry ("Digitação Pedido
// Venda"). One company's orders of a period, filtered by situation and by one
// search column, coloured by situation, marked for printing, with the items
// of the orders under the list. Other screens reach the open list through
// F_DigitacaoPedido (the load-list forms call its four checks and values).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/C_EntryGrid5.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

class TF_SEFAZ;

struct TRetornoPedido {
  int idRoteirizador = 0;
  int idRoteirizadorPedido = 0;
};

// The search period for an entry of ComboPeriodo (0 "Hoje" … 6 "Periodo
// Personalizado") on the server's day; the custom period takes the two edits.
std::pair<db::TDateTime, db::TDateTime> PeriodoPesquisa(int periodo, db::TDateTime hoje, db::TDateTime data,
                                                        db::TDateTime dataFinal);

class TF_DigitacaoPedido : public TF_EntryGrid5 {
public:
  explicit TF_DigitacaoPedido(ui::Component* owner);
  ~TF_DigitacaoPedido() override;

  // --- top panel -------------------------------------------------------------------
  ui::Panel* pnTop;
  ui::Label* lbEmpresa;
  ui::ComboBox* ComboEmpresa;
  ui::Label* lbPeriodo;
  ui::ComboBox* ComboTipoData;
  ui::ComboBox* ComboPeriodo;
  ui::Panel* pnData;
  ui::DateEdit* Data;
  ui::Label* lb1;
  ui::DateEdit* DataFinal;
  ui::Label* lbPesquisa;
  ui::ComboBox* ComboCampo;
  ui::ComboBox* ComboOperador;
  ui::Edit* Word_Search;
  ui::Panel* pnPesqCliente;
  ui::SpeedButton* btnPesquisaCliente;
  ui::Label* lbCliente;
  ui::Panel* pnPesqEquipeVendas;
  ui::SpeedButton* btnPesqEquipeVendas;
  ui::Label* lbEquipeVendas;
  ui::Panel* pnPesqRegiaoVenda;
  ui::SpeedButton* btnPesqRegiaoVenda;
  ui::Label* lbRegiaoVenda;
  ui::Panel* pnl_aguardando_liberacao_preco;
  ui::CheckBox* cb_somente_aguardando_liberacao;
  ui::GroupBox* gbSituacoes;
  ui::CheckBox* cbSituacoes;
  ui::CheckBox* cbIncompletos;
  ui::CheckBox* cbPendentes;
  ui::CheckBox* cbAprovados;
  ui::CheckBox* cbEmExpedicao;
  ui::CheckBox* cbFaturados;
  ui::CheckBox* cbCancelados;
  ui::CheckBox* cbReprovados;
  ui::CheckBox* cbExpedidos;
  // --- bottom -------------------------------------------------------------------------
  ui::Panel* Panel1;
  ui::SpeedButton* B_Carregamento;
  ui::SpeedButton* B_Cancela;
  ui::SpeedButton* B_MoverPedido;
  ui::Panel* pnlBottom;
  ui::SpeedButton* b_SelecionarTodos;
  ui::SpeedButton* b_DesmarcarTodos;
  ui::SpeedButton* b_InverterSelecao;
  ui::SpeedButton* btnExportaExcel;
  ui::SpeedButton* b_Expandir;
  ui::SpeedButton* b_Retrair;
  // --- grids ---------------------------------------------------------------------------
  ui::GridBandedTableView* view_Pedido;
  ui::GridColumn* view_PedidoNOME_CLIENTE;
  ui::GridColumn* view_PedidoSELECIONA;

  // --- queries ---------------------------------------------------------------------------
  db::Query Q_Empresa;
  db::Query Q_VerificaPermissao;
  db::Query Q_Funcionario;
  db::Query Q_Parametros;
  db::Query Q_ItemPedido;
  db::DataSource DS_ItemPedido{&Q_ItemPedido};
  db::Query Q_Observacoes;
  db::DataSource DS_Observacoes{&Q_Observacoes};
  db::UpdateSQL UPD_Observacoes;

  // --- fields ------------------------------------------------------------------------------
  std::string SqlItemPedido;
  std::string vFiltro_digitacao_pedido;
  int v_controla_numeracao_pedido = 0;
  bool vSelecao = false;
  bool novo = false;
  bool altera = false;
  int vGerarRomaneioPedido = 0;
  std::string origem;
  std::string MainTableOriginal;
  std::string usuarioInclusaoRomaneio;
  db::TDateTime dataInclusaoRomaneio = 0;
  std::string vCalculoFaturamento;
  bool ProcessoSimplificadoExpedicaoManual = false;
  // The order's price table negotiates one quantity for the whole order (mix)
  // or per item; set by the order detail when it shows an order.
  bool vExibirQtdeNegociadaMixProduto = false;
  bool vQtdeNegociadaPorItem = false;
  bool ChamadaTelaDetalhe = false;
  // Orders are opened to be looked at only (the unit-wide flag the detail's show reads).
  static void visualizaPedido(bool visualiza);
  static bool PedidoSomenteVisualizacao();

  // The company key chosen in ComboEmpresa (0 when none).
  int64_t EmpresaEscolhida() const;
  void EscolheEmpresa(int64_t codigo);
  // The taxpayer-lookup password of the chosen company, read when the lookup
  // needs it: the company query never carries it.
  std::string SenhaSintegra() const;
  // The list's taxpayer-lookup form, made with the list and freed with it.
  TF_SEFAZ* SEFAZ() const { return sefaz_; }

  // --- handlers -------------------------------------------------------------------------
  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void FormDestroy(ui::Component* sender);
  void B_LocalizaClick(ui::Component* sender);
  void BuscaPermissaoUsuario();
  void ComboCampoCloseUp(ui::Component* sender);
  void ComboEmpresaCloseUp(ui::Component* sender);
  void ComboPeriodoCloseUp(ui::Component* sender);
  void btnPesquisaClienteClick(ui::Component* sender);
  void btnPesqEquipeVendasClick(ui::Component* sender);
  void btnPesqRegiaoVendaClick(ui::Component* sender);
  void B_NovoClick(ui::Component* sender);
  void B_AlteraClick(ui::Component* sender);
  void B_MoverPedidoClick(ui::Component* sender);
  // Cancelling the current order, the list reopened on it afterwards.
  void B_CancelaClick(ui::Component* sender);
  void Cancela_Pedido(double pedido);
  void ReabreLista();
  // Prints the marked orders (the current one when none is marked).
  void B_PrintClick(ui::Component* sender);
  // Hands the orders the grid shows to a load-list allocation form ("&Gerar Romaneio").
  void B_CarregamentoClick(ui::Component* sender);
  // The stock dialog (button "Est&oque").
  void B_Pesquisa_PrincipalClick(ui::Component* sender);
  void b_ExpandirClick(ui::Component* sender);
  void b_RetrairClick(ui::Component* sender);
  // One handler for the eight situation boxes.
  void cbSituacaoClick(ui::Component* sender);
  void verificaTodasSituacoes();
  void cbSituacoesClick(ui::Component* sender);
  void HabilitaFiltrosPeriodoSituacao(bool habilita);
  void view_PedidoFocusedRecordChanged(ui::Component* sender);
  void view_PedidoCellDblClick(ui::Component* sender);
  void view_PedidoCustomDrawCell(ui::GridView* view, ui::CellDrawInfo& info);
  void Word_SearchChange(ui::Component* sender);
  void Word_SearchEnter(ui::Component* sender);
  void Word_SearchExit(ui::Component* sender);
  void Word_SearchKeyDown(ui::Component* sender, int& key, int shift);
  // The order detail edits the observations through Q_Observacoes: a post is
  // stored at once, a cancelled order edit discards them.
  void Q_ObservacoesAfterPost(db::DataSet& dataSet);
  // Posts the observations being edited and writes those kept for the order
  // until it was stored; the order detail calls it once the order is written.
  void GravaObservacoes();
  void MainTableAfterCancel(db::DataSet& dataSet);

  // --- marks and items ------------------------------------------------------------------
  void MarcaTodos(int valor);
  void InverteMarcas();
  int QuantidadeMarcados() const;
  void CarregaItensPedidos();
  // Opens Q_ItemPedido on one order's items (its number, company and index).
  void AbreItensPedido(const ui::GridRecord& pedido);
  // The footer texts: the first item and the order count.
  std::string TextoRodapeQuantidade() const;
  std::string TextoRodapePedidos() const;

  // --- called by the load-list forms ---------------------------------------------------
  bool ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio);
  bool validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa);
  std::string EqpVenda() const;
  std::string RegVenda() const;

  // --- reminders, routing ------------------------------------------------------------------
  void verificaPedidoPedentes();
  void verificaPedidoEntregaFutura();
  TRetornoPedido verificaPedidoTemRoteirizador(int codigoEmpresa, int pedido);

  // The colour of a situation (the text colour of its box); invalid when none.
  QColor CorSituacao(const std::string& situacao) const;

  // --- the order row: new-order defaults, header checks, storing -------------------------
  db::Query Q_AcordoComercial;
  void MainTableAfterInsert(db::DataSet& dataSet);
  void MainTableNewRecord(db::DataSet& dataSet);
  void MainTableBeforePost(db::DataSet& dataSet);
  void MainTableAfterPost(db::DataSet& dataSet);
  // The last delivery day allowed for an order of `empresa` emitted on `emissao`
  // (the company's dias_maximo_entrega, in calendar or business days).
  db::TDateTime LimiteEntrega(double empresa, db::TDateTime emissao);
  // The client's taxpayer status at the tax authority: "H", "B" or "N".
  std::string SituacaoSefazCliente(double codigoCliente, double codigoEmpresa);
  void ConsultaClienteNotaRemessaSituacaoSEFAZ();
  void geraRegistroNumeroReservado();
  // The taxpayer lookup: the code of TF_SEFAZ::ConsultaCNPJ and its reply XML.
  // The list's own lookup form by default; tests replace it.
  std::function<int(const std::string& cnpj, const std::string& uf, double empresa, std::string& xml)> ConsultaCNPJ;
  // Reads the chosen company's order parameters again.
  void ReabreParametros();

protected:
  void BeforeDestruction() override;

private:
  void AbreEmpresas();
  int PermissaoUsuario(const char* coluna);
  void AjustaBotoesLinha();
  // Opens the order detail over the current row (new or existing) and finds
  // the order again in the list afterwards.
  void AbreDetalhe(bool novoRegistro);
  // The move dialog over the current order; the list reopened after a move.
  void AbreMoverPedido();
  std::vector<ui::CheckBox*> CaixasSituacao() const;
  bool Cancelado() const;
  std::vector<int64_t> chavesEmpresa_;
  TF_SEFAZ* sefaz_ = nullptr;
  bool trocandoSituacao_ = false;
};

extern TF_DigitacaoPedido* F_DigitacaoPedido;
// The confirmation dialog while an overdue client's inclusion is confirmed.
class TF_Login_Confirmacao;
extern TF_Login_Confirmacao* F_Login_Confirmacao;
