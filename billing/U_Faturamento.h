#pragma once
// TF_Faturamento: the outbound billing desk. Per company and period it lists
// the load lists with their billing progress (" Faturamento "), the load
// lists ready for a cargo manifest (" MDFe ") and the issued invoices
// ("Consulta"); it holds the billing date with its open/closed control and the
// day's invoice counters, and refreshes the load lists every minute where the
// company asks for it. Every other billing action hangs on this screen.
#include <memory>
#include <string>
#include <vector>

#include "foundation/C_Form.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/Value.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Timer.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "billing/TransporteRomaneio.h"

class TF_Faturamento_Impressao_Parametros;

class TF_Faturamento : public TF_Single_Form {
public:
  explicit TF_Faturamento(ui::Component* owner);
  ~TF_Faturamento() override;

  // --- tool bar --------------------------------------------------------------
  ui::SpeedButton* B_Localiza;
  ui::SpeedButton* b_ordem_entrega;
  ui::SpeedButton* b_frete;
  ui::SpeedButton* b_distribuir;
  // The duplicates and the bank slips of a range of load lists, by the configured layouts.
  ui::SpeedButton* b_duplicatas;
  ui::SpeedButton* b_boletos;

  // --- header ----------------------------------------------------------------
  ui::Panel* pnlCabecalho;
  ui::Label* lblEmpresa;
  ui::ComboBox* combo_empresas;
  ui::Panel* pnl_dataFaturamentoOriginal;
  ui::Label* lblDataFaturamentoOriginal;
  ui::DateEdit* DezeziDateTimeEdit3;
  ui::Panel* pnl_DataFaturamento;
  ui::Label* lblDataFaturamento;
  ui::DateEdit* DezeziDateTimeEdit3_new;
  ui::Button* btn_abrir;
  ui::Button* btn_Fechar;
  ui::Button* btnAtualizar;
  ui::Label* pnl_EtiquetaSituacaoFat;
  ui::Label* DBTXT_UsuarioAbertura;
  ui::Label* DBTXT_UsuarioFechamento;
  ui::Panel* pnlDashBoard;

  // One tile of the status panel: its panel, caption and counter.
  struct Tile {
    std::string codigo;   // drill-down code ("F", "A", "DI" …)
    std::string campo;    // counter field of Q_Painel
    ui::Panel* painel = nullptr;
    ui::Label* titulo = nullptr;
    ui::Label* contador = nullptr;
  };
  std::vector<Tile> tiles;

  // --- tabs ------------------------------------------------------------------
  ui::PageControl* pgcPrincipal;
  ui::TabSheet* tbsExpedicao;
  ui::TabSheet* tbsRomaneio;
  ui::TabSheet* tbsFaturamento;
  ui::TabSheet* tbsMDFe;
  ui::TabSheet* tbsConsulta;

  // " Expedição "
  ui::Edit* edtPedidoExpedicao;
  ui::Button* btnLocalizaPedidos;
  ui::Button* btnConcluirExpedicao;
  ui::Button* btnEditarPedido;
  ui::GridBandedTableView* viewPedidoExpedicao;

  // " Romaneio "
  ui::Panel* pnlPedidosExpedidos;
  ui::GridTableView* viewPedidosExpedidos;
  ui::GridTableView* viewRomaneio;
  ui::Label* lblNumeroRomaneio;
  ui::ComboBox* ComboRomaneio;
  ui::Edit* edtRomaneio;
  ui::Button* btnSobe;
  ui::Button* btnDesce;
  ui::PageControl* pgcRomaneio;
  ui::TabSheet* tbsDadosRomaneio;
  ui::TabSheet* tbsTransporteRomaneio;

  // " Faturamento "
  ui::ComboBox* ComboPeriodo;
  ui::DateEdit* DataInicial;
  ui::DateEdit* DataFinal;
  ui::CheckBox* cbPendentes;
  ui::CheckBox* cbAptosFaturar;
  ui::CheckBox* cbFaturados;
  ui::CheckBox* cbAutorizados;
  ui::GridTableView* viewRomaneios;
  ui::GridColumn* colMultiCTe;
  ui::GridColumn* colMonitoramento;
  ui::Panel* pnlFuncoes;
  ui::Button* b_pedidos;
  ui::Button* b_fechamento;
  ui::Button* b_faturar;
  ui::Button* b_edoc;
  ui::Button* b_agrupar;
  ui::Button* b_multi_cte;
  ui::Button* b_monitoramento;
  ui::SpeedButton* b_SelecionarTodos;
  ui::SpeedButton* b_DesmarcarTodos;
  ui::SpeedButton* b_InverterSelecao;
  ui::GroupBox* grpObservacaoFaturamento;
  ui::GridTableView* viewObservacaoFaturamento;

  // " MDFe "
  ui::ComboBox* comboPeriodoMDfe;
  ui::DateEdit* DataInicialMDFe;
  ui::DateEdit* DataFinalMDFe;
  ui::CheckBox* chkSemMDFe;
  ui::CheckBox* chkAbertos;
  ui::CheckBox* chkEmitidos;
  ui::CheckBox* chkDenegados;
  ui::CheckBox* chkCancelados;
  ui::CheckBox* chkEncerrados;
  ui::GridTableView* viewMDFe;
  ui::Button* b_edoc_mdfe;
  ui::Button* b_gerar_mdfe;
  ui::SpeedButton* b_SelecionarTodosMDFe;
  ui::SpeedButton* b_DesmarcarTodosMDFe;
  ui::SpeedButton* b_InverterSelecaoMDFe;

  // "Consulta"
  ui::DateEdit* DataInicialConsulta;
  ui::DateEdit* DataFinalConsulta;
  ui::CheckBox* chkAutorizadas;
  ui::CheckBox* chkCanceladas;
  ui::CheckBox* chkDenegadas;
  ui::GridTableView* viewConsultaNFe;
  ui::Button* btnXMLConsulta;
  ui::Button* cxButton7;
  ui::SpeedButton* b_SelecionarTodosConsulta;
  ui::SpeedButton* b_DesmarcarTodosConsulta;
  ui::SpeedButton* b_InverterSelecaoConsulta;

  // --- menu ------------------------------------------------------------------
  ui::MenuItem* Faturar1;
  ui::MenuItem* Pedido1;
  ui::MenuItem* eDoc1;
  ui::MenuItem* Fechamento1;
  ui::MenuItem* Frete1;
  ui::MenuItem* ExecutaConsulta1;

  ui::Timer* Timer1;

  // The print-parameter dialog, created hidden with the screen and reused.
  TF_Faturamento_Impressao_Parametros* F_Faturamento_Impressao_Parametros = nullptr;

  // --- datasets ----------------------------------------------------------------
  db::Query Q_Empresa;
  db::Query Q_Parametros;
  db::Query Q_ControleDataFaturamento;
  db::Query Q_Painel;
  db::Query Q_Romaneio;
  db::UpdateSQL Upd_Romaneio;
  db::Query Q_ObservacaoFaturamento;
  db::Query Q_VerificaRomaneio;
  db::Query Q_MDFe;
  db::UpdateSQL UPD_MDFe;
  db::Query Q_ConsultaNFe;
  db::UpdateSQL Upd_ConsultaNFe;
  db::Query Q_RomaneiosNaoFaturados;
  db::Query Q_PedidosExpedidos;
  db::MemTable Q_Pedido_RomaneioTMP;
  db::Query Q_Impressao_Boleto;
  db::Query Q_Impressao_Boleto_Laser;
  // What the bank-slip layouts receive: the titles query and the dot-matrix printer.
  print::ImpressoraMatricial RDprint;
  db::Query* Q_Impressao_Boleto_Var = &Q_Impressao_Boleto;
  print::ImpressoraMatricial* RDprint_Var = &RDprint;
  db::Query Q_Imp_Boletos_Laser_Marchant;
  db::Query Q_Pesagem;
  db::Query Q_PesoRomaneios;
  db::Query Q_PesoTipoFrota;
  db::DataSource DS_Romaneio{&Q_Romaneio};
  db::DataSource DS_ObservacaoFaturamento{&Q_ObservacaoFaturamento};
  db::DataSource DS_MDFe{&Q_MDFe};
  db::DataSource DS_ConsultaNFe{&Q_ConsultaNFe};
  db::DataSource DS_PedidosExpedidos{&Q_PedidosExpedidos};
  db::DataSource DS_Pedido_RomaneioTMP{&Q_Pedido_RomaneioTMP};

  // --- state -----------------------------------------------------------------
  double empresa = 0;
  std::string vRamoAtividade;
  std::string calculo_faturamento, Metodo_Faturamento, Calculo_Mora, forma_faturamento;
  double Utiliza_Liberacao_Romaneio = 0, utiliza_pedido_balcao = 0;
  bool ProcessoSimplificadoExpedicaoManual = false;
  std::string sql_impressao_boleto, sql_impressao_boleto_laser, sql_imp_boleto_laser_marchant, PedidosExpedidosSQL;
  bool grava_romaneio = true, distribuido = false, frete = false, GravandoFreteRomaneio = false;
  double sequencial_romaneio = 0, codigo_empresa = 0, sequencial_pedido = 0, sequencial_conta = 0;
  std::string clausula_in, pedidoMarchant;
  double qtde_marchant = 0, ordem = 0, ordem_carregamento = 0, count = 0;
  std::string IdentMarchant, IdentPedido, sequencialPedidosIncluir, usuarioInclusaoRomaneio;
  double dataInclusaoRomaneio = 0, vCodigoVeiculoOld = 0, transp_conhecimento_tr = 0;
  std::string ObservacaoValorAbatimento;

  int parametroControleDataFaturamento() const { return FparametroControleDataFaturamento; }
  void SetparametroControleDataFaturamento(int v) { FparametroControleDataFaturamento = v; }
  int exibindoNotasPaineis() const { return FexibindoNotasPaineis; }
  void SetexibindoNotasPaineis(int v) { FexibindoNotasPaineis = v; }

  // --- operations other forms call ---------------------------------------------
  bool cobrarFreteCliente(double sequencialRomaneio);
  void AtualizaPainel();
  void AtualizaSituacaoDataFaturamento();
  void ExibeDocumentosPainel(const std::string& codigo);
  void b_executaClick(ui::Component* sender);
  int QuantidadeRomaneiosSelecionados();
  int QuantidadeNotasSelecionadas();
  int QuantidadeMDFeSelecionados();
  void AtualizaRomaneiosMantendoPosicao(double romaneio);
  void AtualizaBotoesRomaneio();
  // The bank slip's number-range check (no screen state).
  static bool AcabouFaixaNN(const db::Value& codigoBanco, const db::Value& seqContaCorrente);

  // --- the billing run (U_Faturamento_Faturar.cpp) ----------------------------------
  // Progress of the run (shown when INCLUIR_LINHA_DIGITAVEL_DANFE = 1).
  ui::Label* LblMensagem = nullptr;
  void MontaFaturamento();
  void b_faturarClick(ui::Component* sender);
  // Checks, confirmation and the one-transaction run; also called by the
  // order-selection dialog.
  void faturar();
  void faturamentoAntecipado();
  int UtilizaICMSSTRet(double ARomaneio);
  bool VerificaICMSRetido(double ASequencial);
  bool ExisteQtdSuficiente(double AQtd, double AMaterial, double AEmpresa);
  double RetornaMaterial(double ASequencial);
  bool GeraLogTalvo(double sequencial);
  void GeraArquivosExportacaoPedido(double romaneio);
  void LimpaEnvioArquivoFaturamento(double romaneio);
  // Records the difference on the weighing's load lists not yet released (own commit).
  void GravaDiferencaPeso(double diferenca, double pesagem);
  void GeraBoletosRomaneio(bool somenteLinhaDigitavel, double romaneio);
  bool BoletosHomologadosRomaneio();
  void EnviaReclassificacaoWebhook(const std::string& romaneio, const std::string& operacao);
  bool RomaneioPossuiReclassificacao(double romaneio);
  bool GeraMdfeAutomatico(double codigoEmpresa);
  void btn_abrirClick(ui::Component* sender);
  void btn_FecharClick(ui::Component* sender);

  // --- hand-overs to the document manager and transport (U_Faturamento_Edoc.cpp)
  db::Query Q_RomaneioMestre;
  db::Query Q_ParametrosNFe;
  ui::FolderDialog* siSelecionaPasta = nullptr;
  void MontaEntregasEdoc();
  void b_eDocClick(ui::Component* sender);
  void b_eDocMDFeClick(ui::Component* sender);
  void btnGerarMDFeClick(ui::Component* sender);
  void b_MultiCTeClick(ui::Component* sender);
  void b_MonitoramentoClick(ui::Component* sender);
  // The ticked invoices of "Consulta" into a chosen folder: 0 XML, 1 DANFE (PDF).
  void ExportaDocumentosConsulta(int tipo);

  // --- load-list detail, freight, distribution, orders (U_Faturamento_Fechamento.cpp)
  void b_fechamentoClick(ui::Component* sender);
  void b_freteClick(ui::Component* sender);
  void b_distribuirClick(ui::Component* sender);
  void b_PedidosClick(ui::Component* sender);
  // True, after its message, when a slaughter transfer order closed the load list.
  bool RomaneioOrdemTransferenciaAbate(double sequencialRomaneio);
  // The rules every post of a Q_Romaneio row passes (silent abort after the message).
  void Q_RomaneioBeforePost(db::DataSet& ds);
  // No company has the carrier's CNPJ; keeps its GERAR_CONHECIMENTO_TRANSPORTE in transp_conhecimento_tr.
  bool TransportadoraTerceira(double sequencialTransportadora);
  // Some item of the load list's group has a weight, an expedited quantity or a quantity to bill.
  bool GrupoTemItensExpedidos(double sequencialRomaneio);
  // The detail screen on the current row of Q_Romaneio, released afterwards.
  void AbreDetalheRomaneio();

  // The refresh timer's discipline: Timer1 off for the guard's life and, on
  // every way out (a silent abort included), on again when the company asks
  // for the automatic search (PESQUISA_AUTOMATICA_ROMANEIO = 1).
  class TimerDesligado {
  public:
    explicit TimerDesligado(TF_Faturamento& tela);
    ~TimerDesligado();
    TimerDesligado(const TimerDesligado&) = delete;
    TimerDesligado& operator=(const TimerDesligado&) = delete;

  private:
    TF_Faturamento& tela_;
  };
  // Timer1 on exactly when PESQUISA_AUTOMATICA_ROMANEIO = 1.
  void RearmaTimer();
  bool PesquisaAutomatica();

  // The two dates of a named period for the server day d (weeks from Monday).
  static void DatasPeriodo(const std::string& periodo, double d, double& de, double& ate);
  // The company's billing date (talvo_ven.pkg_nota_saida.data_faturamento).
  double DataFaturamentoEmpresa(double codigoEmpresa);
  // Key of the company combo's row (0 = "<Todas>").
  double EmpresaCombo() const;
  void SelecionaEmpresa(double codigo);

  // --- handlers ------------------------------------------------------------------
  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormDestroy(ui::Component* sender);
  void FormKeyDown(ui::Component* sender, int& key, int shift);
  void FormResize(ui::Component* sender);
  void Timer1Timer(ui::Component* sender);
  void b_ordem_entregaClick(ui::Component* sender);
  // U_Faturamento_Impressao.cpp: the prints of a range of load lists through the dispatch.
  void b_duplicatasClick(ui::Component* sender);
  void b_boletosClick(ui::Component* sender);
  // The slip run's titles of a bank still without a bank number or stored line.
  double TitulosSemNumero(double banco);
  double EmpresaDaTela() const;
  void combo_empresasCloseUp(ui::Component* sender);
  void Q_EmpresaAfterScroll();
  void DezeziDateTimeEdit3_newChange(ui::Component* sender);
  void DezeziDateTimeEdit3_newExit(ui::Component* sender);
  void btnAtualizarClick(ui::Component* sender);
  void pgcPrincipalChange(ui::Component* sender);
  void ComboPeriodoSelect(ui::Component* sender);
  void comboPeriodoMDfeSelect(ui::Component* sender);
  void SituacaoClick(ui::Component* sender);
  void b_SelecionarTodosClick(ui::Component* sender);
  void b_DesmarcarTodosClick(ui::Component* sender);
  void b_InverterSelecaoClick(ui::Component* sender);
  void MarcaMDFe(int modo);
  void MarcaConsulta(int modo);
  void MarcaPedidos(db::DataSet& ds, int modo);
  void btnSobeClick(ui::Component* sender);
  void btnDesceClick(ui::Component* sender);
  void ComboRomaneioEnter(ui::Component* sender);
  void ComboRomaneioCloseUp(ui::Component* sender);
  void AbreRomaneiosNaoFaturados();
  void viewRomaneiosFocusedRecordChanged(ui::Component* sender);
  void viewRomaneiosCustomDrawCell(ui::GridView* view, ui::CellDrawInfo& info);
  void viewMDFeCustomDrawCell(ui::GridView* view, ui::CellDrawInfo& info);
  // An action of a later version: says it is not available yet.
  void NaoDisponivel(ui::Component* sender);

  // --- load-list composition (U_Faturamento_Romaneio.cpp) ------------------------
  db::MemTable Q_RomaneioTMP;
  db::DataSource DS_RomaneioTMP{&Q_RomaneioTMP};
  db::Query Q_BuscaRomaneio;
  db::Query Q_BuscaPedidosRomaneio;
  db::Query Q_ModalidadePadrao;
  db::Query Q_AtualizaRomaneio;
  db::Query Q_Inverte_Ordem;
  db::Query Q_VerificaPermissao;
  db::MemTable Q_AgruparRomaneios;
  db::UpdateSQL Upd_PedidosExpedidos;  // the selection is edited on screen only
  std::unique_ptr<TTransporteRomaneio> transporteRomaneio;
  std::string sequencial_romaneio_composicao;  // the key of the load list being composed ("" none)
  ui::Button* btnAdicionar = nullptr;
  ui::Button* btnRemover = nullptr;
  ui::Button* btnGravaRomaneio = nullptr;
  ui::Button* btnCancelaRomaneio = nullptr;
  ui::SpeedButton* b_SelecionarTodosPedidos = nullptr;
  ui::SpeedButton* b_DesmarcarTodosPedidos = nullptr;
  ui::SpeedButton* b_InverterSelecaoPedidos = nullptr;
  ui::SpeedButton* b_SelecionarTodosRomaneio = nullptr;
  ui::SpeedButton* b_DesmarcarTodosRomaneio = nullptr;
  ui::SpeedButton* b_InverterSelecaoRomaneio = nullptr;
  ui::DBDateEdit* DBDataRomaneio = nullptr;
  ui::DBLookupComboBox* DBModalidadeFrete = nullptr;
  ui::DBDateEdit* DBDataSaida = nullptr;
  ui::DBEdit* DBLacre = nullptr;
  ui::DBEdit* DBHorarioLacre = nullptr;
  ui::DBMemo* DBObservacoes = nullptr;
  ui::DBEdit* DBPlaca = nullptr;
  ui::DBComboBox* DBUFPlaca = nullptr;
  ui::DBEdit* DBEdit2 = nullptr;  // carrier
  ui::DBEdit* DBEdit7 = nullptr;  // vehicle
  ui::DBEdit* DBEdit8 = nullptr;  // driver
  ui::DBEdit* DBEdit9 = nullptr;  // delivery man 1
  ui::DBEdit* DBE_Entregador2 = nullptr;
  ui::Label* lblNomeTransportadora = nullptr;
  ui::Label* lblNomeVeiculo = nullptr;
  ui::Label* lblNomeMotorista = nullptr;
  ui::Label* lblNomeEntregador = nullptr;
  ui::Label* lblNomeEntregador2 = nullptr;
  ui::SpeedButton* b_transportadora = nullptr;
  ui::SpeedButton* b_veiculo = nullptr;
  ui::SpeedButton* b_motorista = nullptr;
  ui::SpeedButton* b_entregador = nullptr;
  ui::SpeedButton* b_entregador2 = nullptr;

  void MontaComposicaoRomaneio();
  void btnAdicionarClick(ui::Component* sender);
  void btnRemoverClick(ui::Component* sender);
  void btnGravaRomaneioClick(ui::Component* sender);
  void btnCancelaRomaneioClick(ui::Component* sender);
  void b_AgruparClick(ui::Component* sender);
  void Q_RomaneioTMPNewRecord(db::DataSet& ds);
  void Q_RomaneioTMPAfterEdit(db::DataSet& ds);
  void CarregaRomaneioSelecionado();
  void AtualizaPedidosExpedidos();
  std::string ListaPedidosRomaneio();
  void RenumeraOrdemCarregamento();
  void RemovePedidosVazios();
  void HabilitaEdicaoRomaneio(bool habilita);
  int ContaPedidosSelecionados();
  int ContaPedidosRomaneioSelecionados();
  bool ValidaClienteInadimplente(double codigoEmpresa, double codigoCliente);
  bool ValidaModalidadeFreteRomaneio(double romaneio);
  std::string ObjetoCustoPedido(double sequencialPedido);
  void VerificaPermissaoUsuario();
  bool ComposicaoTemPedidos();
  void AbreModalidadePadrao();

  // --- order expedition (U_Faturamento_Expedicao.cpp) -------------------------------
  db::Query Q_Pedido;
  db::Query Q_Item_Pedido;
  db::UpdateSQL Upd_Item_Pedido;
  db::DataSource DS_Item_Pedido{&Q_Item_Pedido};

  void MontaExpedicao();
  void btnLocalizaPedidosClick(ui::Component* sender);
  void Q_Item_PedidoBeforePost(db::DataSet& ds);
  void Q_Item_PedidoAfterPost(db::DataSet& ds);
  void btnEditarPedidoClick(ui::Component* sender);
  void btnConcluirExpedicaoClick(ui::Component* sender);
  void LimpaPedidoExpedicao();
  void AbreItensPedido();

private:
  void PesquisaRomaneios();
  void PesquisaMDFe();
  void PesquisaConsulta();
  // Custom-period checks; warning, focus, query closed and a silent abort on failure.
  void ValidaDatas(ui::DateEdit* inicial, ui::DateEdit* final, db::Query& consulta);
  void AbreParametros(double codigoEmpresa);
  void AjustaMultiCTe();
  void ArrumaPainelFuncoes();
  void AjustaMonitoramento();
  void MoveOrdemCarregamento(int passo);
  double ParametroInteiro(const std::string& campo);
  void MarcaRomaneios(int modo);

  // The billing run's steps inside its transaction, and its helpers.
  void ExecutaFaturamento(double romaneio, double empresaRomaneio, const std::string& ramo);
  void AtualizaNumeroTitulos(double romaneio, bool marchant);
  double ParametroFaturamento(const std::string& campo);
  std::string ParametroTextoFaturamento(const std::string& campo);
  void MensagemFaturamento(const std::string& texto);

  int FparametroControleDataFaturamento = 0;
  int FexibindoNotasPaineis = 0;
  bool buscandoEmpresa_ = false;
};

extern TF_Faturamento* F_Faturamento;

// The optional blocks of the document query a status-panel tile switches on
// ("F", "A", "DI", "P", "CO", "COA", "D", "C"); none for another code.
std::vector<std::string> BlocosDocumentosPainel(const std::string& codigo);
