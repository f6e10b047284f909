#pragma once
// The document manager's screen, built once for both managers: the native
// one (TF_eDoc_Nativo, the fiscal engine in process) and the service one
// (TF_eDoc, the document-manager web API). Layout, the eight pages with their
// work lists, the entries that open it, ticking and the selection handed over
// through the scratch lists, the processing log, observations, printing
// preferences, the billing-date control and the small shared routines live
// here; the managers differ only in the virtual steps that reach the
// authority.
#include <memory>
#include <string>
#include <vector>

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDocConferencia.h"
#include "edoc/U_eDocDocumentos.h"
#include "edoc/U_eDoc_Modos.h"
#include "edoc/U_eDoc_NFCeTx2.h"
#include "edoc/U_eDoc_Servico.h"
#include "foundation/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/FonteDeLinhas.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Timer.h"

// An emission mode chosen on the screen: the tax authority's emission type
// (tpEmis), its name and the contingency reason.
struct TFormaEmissao {
  int16_t codigo = 0;
  std::string descricao;
  std::string MotivoContingencia;
};

struct OpcoesTx2NFe;
struct TCTe;
struct TDadosCancelamento;
class TF_eDocCancelamentoComum;

// Colours of the processing log.
constexpr int clLogPreto = 0;
constexpr int clLogVermelho = 255;
constexpr int clLogVerde = 0x8000;

class TF_eDoc_Frame : public TF_Single_Form5, public IImplementsEdoc {
public:
  TF_eDoc_Frame(ui::Component* owner, std::string_view name);
  ~TF_eDoc_Frame() override;

  // --- IImplementsEdoc -------------------------------------------------------------
  void parametroControleDataFaturamento(int pParametroDataFaturamento, const std::string& pDataFaturamento,
                                        int pCodigoEmpresa) override;
  void gerenciarRomaneio() override;
  void gerenciarCTe() override;
  void gerenciarMDFe() override;
  void gerenciarViagem() override;
  void gerenciarNFSe(int id_nota_fiscal) override;
  void gerenciarOrdemCompra(int id_ordem_compra) override;
  TNFe gerenciarNFe(int id_nota_fiscal) override;
  void fncSetIdentificador(const std::string& pIdentificador) override;
  void fncSetEmitenteCTe(double pEmitente) override;
  db::Query* selecionarNFe() override;
  db::Query* selecionarCTe() override;

  void parametroControleCTe(double vEmitente_CTe) { Emitente_CTe = vEmitente_CTe; }

  // --- layout -----------------------------------------------------------------------
  ui::Panel* pnlAlerta;
  ui::Label* lblTextoDocumentosPendentes;
  ui::SpeedButton* btnContingencia;
  ui::Panel* pnlVerificaCertificado;
  ui::Label* lblInfoCertificado;
  ui::PageControl* PageControl1;
  ui::TabSheet* TabSheetNFe;
  ui::TabSheet* TabSheetCTe;
  ui::TabSheet* TabSheetNFSe;
  ui::TabSheet* TabSheetRomaneio;
  ui::TabSheet* TabSheetOrdemCompra;
  ui::TabSheet* TabSheetViagem;
  ui::TabSheet* TabSheetMDFe;
  ui::TabSheet* TabSheetDFe;
  ui::Panel* Panel4;
  ui::SpeedButton* b_SelecionarTodos;
  ui::SpeedButton* b_DesmarcarTodos;
  ui::SpeedButton* b_InverterSelecao;
  ui::SpeedButton* btnExportaRomaneioExcel;
  ui::Panel* Panel1;
  ui::Label* lblOperacoes;
  ui::Label* LblDanfeDacte;
  ui::Label* lblExtras;
  ui::Button* btnEnvia;
  ui::Button* btnResolve;
  ui::Button* btnCancela;
  ui::Button* btnInutiliza;
  ui::Button* btnReenvia;
  ui::Button* btnExporta;
  ui::Button* btnImprime;
  ui::Button* btnPreview;
  ui::Button* BtnCertificados;
  ui::Button* btnDocumentos;
  ui::Button* btnComprovante;
  ui::Button* btnEncerra;
  ui::Button* BtnMonitoramento;
  ui::Button* btnTermoCompromisso;
  ui::Panel* pnlGerenciador;
  ui::GroupBox* GroupProgresso;
  ui::RichLog* RichProgresso;
  ui::GroupBox* GroupGerenciador;
  ui::Label* lblAmbiente;
  ui::Label* lblSefaz;
  ui::Label* lblScan;
  ui::Label* Label22;
  ui::ComboBox* comboModo;
  ui::Button* btnAtualizaStatus;
  ui::GroupBox* GroupBoxMotivoContingencia;
  ui::ComboBox* ComboBoxMotivoContingencia;
  ui::Panel* pnlStatusComunicacaoManager;
  ui::Memo* MemoMensagemFalhaComunicacao;
  ui::Panel* Pnl_Impressao;
  ui::Button* btnImprimeNota;
  ui::Button* BtnCancelaIntegral;
  ui::Button* BtnCancelaFormulario;
  ui::Button* btnComprovantePy;
  ui::Button* btnDocumentosPy;
  ui::Label* lblInfoDataCertificado;
  ui::PopupMenu* ppChaveAcesso;
  ui::MenuItem* CopiarChaveAcesso1;
  ui::Timer* TimerAtualizaStatus;
  ui::Timer* TimerStandBy;

  // pages
  ui::GroupBox* GroupCancelamento;
  ui::Panel* PnlProtocolo;  // the NF-e's authorisation protocol
  ui::DBText* DBText4;   // access key of the NF-e page
  ui::DBText* DBText18;  // access key of the DF-e page
  ui::GridTableView* DBTVRomaneio;
  ui::GridColumn* DBTVRomaneioID;
  ui::GridTableView* DBTVOrdemCompra;
  ui::GridColumn* DBTVOrdemCompraID_NOTA_FISCAL;
  ui::GridTableView* cxGridDBTCTeAvulso;
  ui::GridTableView* cxGridDBTViagem;
  ui::GridTableView* cxGridDBTVMDFe;
  ui::GridTableView* cxGridNFSeDBTb;
  ui::Button* btnDesfazer;
  ui::Button* btnObservacoesRomaneio;
  ui::Button* btnObservacoesCompraGado;
  ui::Button* btnDesfazerFaturamentoCTe;
  ui::Button* btnObservacoesViagem;
  ui::Button* btnAverbarSeguro;
  ui::Button* btnAverbarSeguroManual;
  ui::Button* btnObservacaoMDFe;

  // --- work lists and the queries the pages share -----------------------------------
  db::Query Q_NFe;
  db::Query Q_Romaneio;
  db::Query Q_OrdemCompra;
  db::Query Q_Cte;
  db::Query Q_Viagem;
  db::Query Q_NFSe;
  db::Query Q_MDFe;
  db::Query Q_NotasDestinadas;
  db::Query Q_Parametros;
  db::Query Q_ParametrosVendas;
  db::Query Q_NFeSelecionada;
  db::Query Q_CTeSelecionado;
  db::Query Q_Observacoes;
  db::Query Q_UsuarioPreferencias;
  db::Query Q_ParametrosPlugBoleto;
  db::DataSource DS_NFe{&Q_NFe};
  db::DataSource DS_Romaneio{&Q_Romaneio};
  db::DataSource DS_OrdemCompra{&Q_OrdemCompra};
  db::DataSource DS_Cte{&Q_Cte};
  db::DataSource DS_Viagem{&Q_Viagem};
  db::DataSource DS_NFSe{&Q_NFSe};
  db::DataSource DS_MDFe{&Q_MDFe};
  db::DataSource DS_NotasDestinadas{&Q_NotasDestinadas};
  db::DataSource DS_Observacoes{&Q_Observacoes};

  // The first work list with a row (the screen's company comes from it); null when none.
  db::Query* DocumentoCorrente();
  // The company of DocumentoCorrente, 0 when none.
  int EmpresaTela();

  // --- state -------------------------------------------------------------------------
  int vParametroDataFaturamento = 0;
  std::string vDataFaturamento;
  int vCodigoEmpresa = 0;
  std::string vIdentificador;
  double Emitente_CTe = 0;
  bool utilizaSistemaMonitoramento = false;
  bool utilizaIntegracaoSafeTrace = false;
  bool V_ValidaSigSifApuracaoFechamentoAbate = false;
  bool V_ExistGuiaRecolhimento = false;
  bool FSemControle = false;
  bool vPermiteContigenciaFSDA = false;
  int v_sequencial_romaneio_selecionado = 0;
  double v_id_viagem_romaneio = 0;
  double v_sequencial_romaneio_viagem = 0;
  int V_QtdeReentradaSelecionado = 0;
  std::string FSQLPlugBoleto;
  std::string delimitador;
  // The person whose printing preferences the screen keeps.
  double vEntidadePreferencias = 0;

  // --- handlers ----------------------------------------------------------------------
  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender);
  void PageControl1Change(ui::Component* sender);
  void b_SelecionarTodosClick(ui::Component* sender);
  void b_DesmarcarTodosClick(ui::Component* sender);
  void b_InverterSelecaoClick(ui::Component* sender);
  void btnObservacoesClick(ui::Component* sender);
  // "Observações" of the trip page: the selected CT-e, all in typing.
  void btnObservacoesViagemClick(ui::Component* sender);
  // "Desfazer Manifestação" of the trip page (U_eDoc_DesfaturaCTe.cpp): the billing of the
  // ticked CT-e undone by the database, each CT-e in its own committed block.
  void btnDesfazerFaturamentoCTeClick(ui::Component* sender);
  void verificaSelecaoFaturamentoCTe(db::Query& selecao);
  void DesfazFaturamentoCTe(int id_viagem, int id_cte);
  void CopiarChaveAcesso1Click(ui::Component* sender);
  void DBText4Click(ui::Component* sender);
  void TimerAtualizaStatusTimer(ui::Component* sender);
  void TimerStandByTimer(ui::Component* sender);
  void Q_NFeAfterOpen(db::DataSet& ds);
  void Q_RomaneioAfterOpen(db::DataSet& ds);
  void Q_RomaneioAfterScroll(db::DataSet& ds);
  // Buttons and pages of functions not in this version yet.
  void NaoDisponivelClick(ui::Component* sender);

  // --- routines the operations share ---------------------------------------------------
  void selecionarNFeRomaneio();
  void selecionarNFeOrdemCompra();
  void selecionarCTeAvulso();
  void selecionarCTeViagem();
  void exibirLog(const std::string& texto, int cor);
  void validaException(const std::string& retorno);
  static bool validaExceptionSemRetornarExcecao(const std::string& retorno);
  void observacoes();
  void verificaSelecaoObservacoes(db::Query& query);
  void VerificaSelecaoObservacaoCTe(db::Query& query);
  // The observation editor on Q_Observacoes, for the selection of its kind.
  void EditaObservacoes(const std::string& situacao);
  void carregaPreferenciasUsuario();
  // Stores them (the service manager on closing; the native one never writes them).
  virtual void gravaPreferenciasUsuario() {}
  // Every load-list note in normal emission against the billing date, when the control is on.
  void VerificaDataFaturamentoRomaneio();
  // One note's billing-date check (the service module's routine).
  void validaDataFaturamento(ui::Component* owner, const std::string& dataFaturamento, const std::string& dataNota,
                             double codigoEmpresa);
  db::TDateTime fDataServidor();
  db::TDateTime ServerDate();
  void setarFormaEmissaoNota(TNFe& nfe);
  double retornaTipoDocumentoNota(double idNota);
  static std::string extrairXmlProcessado(const std::string& retorno, bool conhecimento);
  void LeFormaEmissaoNFe(TFormaEmissao& forma);
  void LeFormaEmissaoCTe(TFormaEmissao& forma);
  void MotivoContingencia(std::string& motivo);
  void GravaFormaEmissaoNota(int id_nota, int forma_emissao);
  void HabilitaBotoes(bool habilita, bool consultas);
  void RemarcaNotasProcessadas(db::DataSet& selecao);
  std::string DescricaoSituacaoNFe(const std::string& situacao);
  void ExibeRetornoDocumento(const TRetornoManager& retorno, const std::string& tipo);
  void ExibeAvisoComunicacao(bool exibe, const std::string& texto);
  void habilitaEdoc_Nfe_Cte(int sequencial_romaneio);
  void VerificaViagemRomaneio(int sequencial_romaneio);
  void VerificaMDFeViagem(int sequencial_romaneio, int id_viagem);
  void CarregaMotivosContingencia(const std::string& texto);
  // The EPEC control: the timer armed at the company's interval, and the
  // alert of the company's NF-e sent in EPEC and not yet authorised.
  void HabilitarControleContingenciaEPEC(bool Habilitar);
  void TrataIndicadoresContingencia(const TFormaEmissao& Forma_Emissao);
  // Whether the company's sales parameters allow the FS-DA contingency (null: yes).
  bool PermiteContingenciaFSDA(int codigoEmpresa);
  // A status reply that reports an expired certificate opens the
  // communication-failure panel with it; any other reply closes the panel.
  bool VerificaCertificadoVencido(const std::string& retorno);
  // The FS-DA entry marked disabled (" (Desabilitado)", greyed) when the company does not allow it.
  void DesabilitaModoFSDA(int indice, bool aplica);
  // The mode box: a disabled entry puts the last accepted one back; the
  // close-up refuses FS-DA when disabled, asks and applies the mode of the page.
  void comboModoChange(ui::Component* sender);
  void comboModoCloseUp(ui::Component* sender);
  // The NF-e mode named, applied to the manager's authority; the MDF-e one on its page.
  virtual void AlteraModoNFe(const std::string& modo) = 0;
  virtual void AlteraModoMDFe(const std::string& /*modo*/) {}
  // "Transmitir" of the alert bar: the EPEC list, only in the normal mode.
  void btnContingenciaClick(ui::Component* sender);
  // The EPEC list dialog, owned by the screen, shown modally.
  void AbreContingenciaEPEC();
  // The entry the user picked last in the box (before a disabled one is put back).
  int escolhaModo_ = -1;

  // "Atualiza": the status query of the page shown (not for a company outside
  // Brazil); a failure goes to the log in red.
  void btnAtualizaStatusClick(ui::Component* sender);

  // --- sending NF-e (U_eDoc_NFeEnvio.cpp; the back-end steps in each manager) -----------
  // "Envia": the billing-date control, the refusal without process control,
  // then the send of the page shown with the buttons off meanwhile.
  void btnEnviaClick(ui::Component* sender);
  // The ticked NF-e of the page: checked, sent as one batch, the follow-ups
  // run; a failure re-ticks the rows and goes to the log in red.
  void EnviarNFeSelecionadas();
  // Operation "E" (send) or "R" (resolve): the selection's checks, each a warning.
  bool ValidaSelecaoNFe(const std::string& operacao);
  // Builds, sends and reads one batch of the selection; the last note's result.
  virtual void EnviarLoteNFe(db::Query& selecao, TRetornoManager& retorno) = 0;
  // Sends one note alone ("ignorarmodo=true"); an empty result when it was not received.
  virtual void EnviarNFeIndividual(const std::string& id_nota, const std::string& chave,
                                   TRetornoManager& retorno) = 0;
  // The note's situation at the authority by its access key, completed for the note.
  virtual void ConsultaNFeChave(const std::string& chave, TRetornoManager& retorno, double id_nota) = 0;
  // The service forgets the note (the native manager has nothing to forget).
  virtual void DescartaNFeManager(const std::string& /*chave*/) {}
  // The result's situation written to the note; "P" of an EPEC result sends
  // the note again at once when `podeReenviar`.
  void AplicaSituacaoNFe(const TRetornoManager& retorno, bool podeReenviar);
  // The reply's key parts, status code, situation letter and its description.
  void CompletaRetornoNFe(const TRetornoManager& retorno, TRetornoManager& resultado, double id_nota);
  // Whether a reply text tells a registration in the contingency mode named.
  static bool ContingenciaRegistrada(const std::string& modo, const std::string& texto);
  // The EPEC advice of code 468 and, with `contingencia`, the contingency result of the mode.
  static void AjustaResultadoContingencia(TRetornoManager& resultado, bool contingencia, const std::string& modo);
  // The note updates, each its own block and commit.
  void MarcaNFeProcessamento(double id_nota);
  void MarcaNFeAutorizada(double id_nota, const std::string& situacao, const std::string& protocolo,
                          const std::string& dataAutorizacao);
  void MarcaNFeDigitacao(double id_nota);
  // The authorisation protocol the note holds ("" when none). A note holding one stays
  // authorised until the authority accepts its cancellation, whatever a refused or
  // unanswered cancellation, a resolve or a send answers.
  std::string ProtocoloAutorizacaoNFe(double id_nota);
  // A note holding a protocol put back to "A", with the authority's answer and the reason
  // in red in the log; false (nothing done) for a note without one.
  bool MantemNFeAutorizada(double id_nota, const std::string& resposta);
  // Notes set in processing for a send that failed before anything left the desk
  // (text, schema, totals, certificate): each back in the situation it had.
  struct NotaAntesEnvio {
    double id_nota;
    std::string situacao;
  };
  NotaAntesEnvio SituacaoAntesEnvio(double id_nota);
  void VoltaNotasNaoEnviadas(const std::vector<NotaAntesEnvio>& notas, const std::string& motivo);
  void DenegaNFe(double id_nota);
  void GravaXmlNFe(double id_nota, const std::string& xml);
  void GravaReciboNFe(double id_nota, const std::string& recibo);
  void ValidaRegraTransportadora(double id_nota);
  // The note's document text; a failure to store it is logged in red and the send goes on.
  void MontaTextoNFe(TNFe& nfe);

  // --- cancelling, voiding and resolving NF-e (U_eDoc_NFeEventos.cpp) ------------------
  // "Cancela": the refusal without process control, the billing-date control, then cancelarFacade.
  void btnCancelaClick(ui::Component* sender);
  void cancelarFacade();
  // The selection's checks (notes with a return bulletin left out); false: refused.
  bool verificaSelecaoCancelamento(db::Query& selecao);
  // The dialog shown, each note cancelled; transfers of notes left uncancelled undone.
  void gerenciaCancelamento(db::Query& selecao, TF_eDocCancelamentoComum& dialogo);
  // One electronic note: checks, "P", database cancellation and the event in one transaction.
  void CancelarNFe(double id_nota, const std::string& chave);
  // The database cancellation (CANCELAR_NFE) with the dialog's answers.
  void CancelarNFeBanco(double id_nota, const db::Value& data_cancelamento);
  // The note recorded as cancelled; `bancoCancelado` tells the database
  // cancellation ran already (a cancellation), not when a send or resolve found it.
  // Both writes go in one transaction: the caller's when one is open (the caller
  // commits), else one of its own, so a failure leaves nothing cancelled.
  void setarSituacaoNFeCancelada(double id_nota, const std::string& protocoloCancelamento,
                                 const std::string& dataCancelamento, const std::string& xml, bool bancoCancelado);
  bool VerificaBO(double id_nota);
  // Whether an MDF-e neither typed nor cancelled carries the document; its description.
  bool MDFeAtivoDoDocumento(double id_cte, double id_nota, std::string& descricao);
  // Every receivable title of the invoices under scratch key 9 is settled.
  bool TitulosNotasBaixados();
  // "Resolve": process control, billing date, then the page's resolve.
  void btnResolveClick(ui::Component* sender);
  void resolverNFeFacade(db::DataSet& notas);
  // The resolve's check of the notes given, by their situation in the database now.
  bool ValidaResolve(db::DataSet& notas);
  // "Inutiliza": the voiding dialog of the page.
  void btnInutilizaClick(ui::Component* sender);
  // --- e-mail and XML export (U_eDoc_NFeEmail.cpp) ---------------------------------------
  // "Reenvia Email": the page's mailing, then on the load-list page the carrier's and expedition's.
  void btnReenviaClick(ui::Component* sender);
  void reenviarEmailFacade();
  // Only notes authorised or cancelled (no check after an authorisation); false: refused.
  bool verificaSelecaoReenviarEmail(db::DataSet& selecao, bool aposAutorizacao);
  // Each note mailed (after an authorisation only the authorised ones, silently).
  void gerenciaReenvioemails(db::DataSet& selecao, bool aposAutorizacao);
  // One note mailed to every "FA" address of its recipient; a failure is logged (verbose) and the next goes on.
  virtual void EnviaEmailNFe(const std::string& chave, bool verbose, const std::string& xml, int empresa,
                             const std::string& nomeDestinatario, const std::string& numero, double idEntidade) = 0;
  std::vector<std::string> EmailsDestinatario(double idEntidade);
  // "Exporta XML": the selection's XML files, named by their keys, in a folder the user picks.
  void btnExportaClick(ui::Component* sender);
  void exportarXmlFacade();
  // Only notes authorised or cancelled, at least one; false: refused with its warning.
  bool verificaSelecaoExportaXml(db::DataSet& selecao);
  // Each note of the selection exported into the folder.
  void gerenciaExportacao(db::DataSet& selecao, const std::string& pasta);
  void ExportaXmlNFe(const std::string& chave, const std::string& pasta, double id_nota);
  // The NFS-e page's note: the service's export of the note's own number, downloaded as <number>.xml.
  void ExportaXmlNFSe(const std::string& pasta, double id_nota);
  // The note's XML as kept (native) or as the service gives it.
  virtual std::string XmlNFeExportacao(const std::string& chave, double id_nota);
  // The received document of the DF-e page: "Exportar" saves its stored XML.
  void ProcessaDocumentoDestinado();
  // A coupon's returned XML (its character-data wrapper removed) and the reply, kept on the coupon's row;
  // on the point-of-sale connection given, else the shared database.
  void GravarXMLRetornoSefaz(const std::string& XMLEnvio_RetornadoSEFAZ, const std::string& RetornoSEFAZ,
                             double id_cupom, db::Connection* pdv = nullptr);
  // The reply XML without "<![CDATA[", the line-delimiter marker and "]]>".
  static std::string RetiraCDataXml(const std::string& xml);
  std::string vTipo;

  // --- CT-e: send, resolve, cancel, export, e-mail (U_eDoc_CTe.cpp; the back-end
  // steps in U_eDoc_NativoCTe.cpp and U_eDoc_ServicoCTe.cpp) ---------------------------
  // The CT-e list of the CT-e page (scratch key 15) and of the trip page (the trips of key 14).
  void AbreListaCTe();
  void AbreListaViagemCTe();
  // "Envia" on the CT-e or trip page: checks, the back-end's run, the endorsement hook.
  void enviarCTe();
  // Operation "E" (send) or "R" (resolve): the selection's checks, each a warning; false: refused.
  bool verificaSelecaoEnvioCTe(db::Query& selecao, const std::string& operacao);
  // The selected CT-e in the order the page's grid shows them (their ids).
  std::vector<double> OrdemGradeCTe(db::Query& selecao);
  // Sends the checked CT-e of the selection; an engine or service failure raises.
  virtual void EnviarLoteCTe(db::Query& selecao) = 0;
  // The page's list reopened with the processed CT-e ticked again.
  void remarcarSelecaoCTe(db::Query& selecao);
  // The mode chosen on the screen written to the CT-e row (and into the record's description).
  void AtualizaFormaEmissaoCTe(TCTe& cte);
  // A reply's situation written to its CT-e (r.id_documento).
  virtual void processarRetornoCTe(const TRetornoManager& r, bool resolvendo);
  void exibirResultadoCTe(const TRetornoManager& r);
  void gravarXmlCTe(const std::string& xml, double id_cte);
  // The reply evaluation shared with the NF-e, for a CT-e in the mode named.
  TRetornoManager AvaliaRetornoCTe(const TRetornoManager& lido, double id_cte, const std::string& modo);
  void setarSituacaoCTeProcessamento(double id_cte);
  void setarSituacaoCTeAutorizado(const TRetornoManager& r);
  void setarSituacaoCTeDigitacao(double id_cte);
  void setarSituacaoCTeDenegado(double id_cte);
  // Kind "R" also runs the database cancellation; an empty XML keeps the stored one.
  virtual void setarSituacaoCTeCancelado(const std::string& chave, const std::string& tipo,
                                         const std::string& dataCancelamento, const std::string& xml, double id_cte);
  // "Resolve" on the CT-e or trip page (normal mode only).
  void resolverSelecaoCTe();
  virtual void resolverCTe(double id_cte, const std::string& chave) = 0;
  // The mode list's choice applied to the back-end.
  virtual void alterarModoCTe(const std::string& modo) = 0;
  // Cancellation: checks, confirmation, the dialog, each CT-e.
  void cancelarFacadeCTe();
  bool verificaSelecaoCancelamentoCTe(db::Query& selecao);
  void cancelarSelecaoCTe(db::Query& selecao, TF_eDocCancelamentoComum& dialogo);
  void CancelarCTeNativo(double id_cte);
  // The database cancellation of the CT-e with the dialog's justification.
  void CancelarCTeBanco(double id_cte, const db::Value& data_cancelamento);
  // The cancellation at the authority for the CT-e of Q_CancelamentoCTe; the row updated, committed by the caller.
  virtual void EventoCancelamentoCTe(double id_cte) = 0;
  bool existeTituloRecebidoCTe(double id_cte);
  double documentoEmitidoForaSistema(double id_cte);
  void AbreCancelamentoCTe(double id_cte);
  db::Query Q_CancelamentoCTe;
  // Export and e-mail.
  void exportarXmlFacadeCTe();
  bool verificaSelecaoExportaXMLCTe(db::Query& selecao);
  virtual void exportarXmlCTe(const std::string& chave, const std::string& pasta, db::Query& selecao) = 0;
  void reenviarEmailFacadeCTe();
  bool verificaSelecaoReenviarEmailCTe(db::Query& selecao, bool aposAutorizacao);
  virtual void gerenciaReenvioEmailsCte(db::Query& selecao, bool aposAutorizacao) = 0;
  // The taker's registry id and name for the mail, by the CT-e's TOMADOR_PAPEL.
  std::vector<std::string> EmailsTomadorCTe(double idEntidade);
  // The cargo-insurance endorsement of the selection after send, resolve and cancel, and by
  // the "Averbar Seguro" buttons; then the pending cancellations (U_eDoc_FrameAverbacao.cpp).
  virtual void AverbaSeguroCTe(db::Query& selecao);
  void btnAverbarSeguroClick(ui::Component* sender);
  // A tick on the CT-e or trip grid (U_eDoc_CTeSelecao.cpp).
  void SelecaoCTeAlterada(ui::GridTableView* grade);
  // The entry steps of the CT-e and trip pages the managers do their own way.
  virtual void PreparaEntradaCTe(bool viagem) = 0;
  void MostraPaginaCTe(ui::TabSheet* pagina);
  void PreparaCompanhiaCTe(bool viagem);

  // The answers of the cancellation dialog, as the manager keeps them.
  virtual TDadosCancelamento& Cancelamento() = 0;
  // The message a cancellation step leaves for the log.
  std::string vMensagemRetorno;
  db::Query Q_cancelamento;
  db::Query Q_MDFeDocumentos;  // the manifests carrying a note or a CT-e
  db::Query Q_VerificaFat_NFe_CTe;  // the trips carrying the current load list's invoices

  // --- invoices printed on paper forms (U_eDocFormulario.cpp) ----------------------------
  // "Imprime" of the print-only panel: the ticked invoices on the category's template.
  void btnImprimeNotaClick(ui::Component* sender);
  void imprimeNotaLayout(db::Query& selecao);
  bool verificaSelecaoImpressaoLayout(db::Query& selecao);
  // The paper form "Custom" of 18 by 18 cm on the default printer.
  void AtribuiPropriedadesImpressora();
  void CriaNovoReport();
  // Q_NotaFiscal and Q_ItemNota of the invoice as the template's sources
  // "RBpp_NotaFiscal" and "RBpp_ItemNota"; RemovePipelinesNota lets them go.
  void CriaPipelinesNota(double id_nota);
  void RemovePipelinesNota();
  void MarcaNotaImpressa(double id_nota);
  // "Integral" (0) and "Formulário" (1): the printed invoices cancelled.
  void BtnCancelaIntegralClick(ui::Component* sender);
  void BtnCancelaFormularioClick(ui::Component* sender);
  void cancelarImpressao(int pImprime);
  void habilitaControlesImpressao(bool habilitar, bool habilitarCasoException);
  // One printed invoice cancelled in the database (the cancellation run, companies without NF-e).
  void CancelaNotaImpressa(double id_nota);
  db::Query Q_NotaFiscal;
  db::Query Q_ItemNota;
  db::Query ppQ_Reports;
  std::unique_ptr<report::Relatorio> CurrentReport;
  std::vector<std::unique_ptr<report::FonteDeLinhas>> pipelinesNota_;

  // --- documents and delivery receipts (U_eDocDocumentos.cpp, U_eDocComprovantes.cpp) ------
  void btnDocumentosClick(ui::Component* sender);
  void btnComprovanteClick(ui::Component* sender);
  // The receipts of the invoices in key 1, `linhas` item lines a break, two copies each.
  void imprimeComprovante(int linhas, bool visualiza);
  void imprimeRelacaoCanhotos(bool visualiza);
  bool BoletosHomologadosNotas();
  std::string sql_impressao_duplicata;
  // The receipt and stub-list reports as last laid out, with their rows.
  report::Relatorio ppComprovante;
  report::Relatorio ppCanhotos;
  // The company logo of the screen's conference reports, read the first time each report prints it.
  edocimpressao::LogosConferencia logosConferencia;
  std::vector<std::unique_ptr<report::FonteDeLinhas>> fontesComprovante_;

  // --- undoing billing on the load-list page (U_eDoc_Desfaturamento.cpp) ------------------
  // "Desfazer Faturamento": the check, the questions, then per ticked row in
  // one transaction the webhook, the database undo and the ICMS-ST control.
  void btnDesfazerClick(ui::Component* sender);
  // The undo check on a selection: each row still in typing ("D") unless its
  // invoice bills an order of another, it is a CT-e imported from a third
  // party or a redelivery; false after the page's warning.
  bool verificaSelecaoFaturamento(db::DataSet& selecao);
  // Posts the load list's reclassification (operation letter) when it has
  // orders that draw on a purchase's product account and the resource is
  // configured; true when it was posted. Errors raised as "Erro ao comunicar com o WebHooks".
  bool EnviaReclassificacaoWebhook(const std::string& romaneio, const std::string& operacao);
  bool RomaneioPossuiReclassificacao(double romaneio);
  // The units of the exit's purchase items still available, given back to
  // the first row of the other exits; in the caller's transaction.
  void RecalculaIcmsStRetido(const std::string& notaSaida);
  void ExcluiControleIcmsStRetido(double notaSaida);

  // --- trip monitoring, traceability, commitment term, export (U_eDoc_Monitoramento.cpp) ---
  void BtnMonitoramentoClick(ui::Component* sender);
  // The load lists of the invoices under key 1 (the master of a transfer):
  // announced while none is pending and the state is "P"; withdrawn while
  // none is pending or still authorised and the state is "A" or "M".
  virtual void EnviaViagemMonitoramentoRomaneios();
  virtual void CancelaViagemMonitoramentoRomaneios();
  // The traceability data of the authorised invoices' load lists whose client takes part.
  virtual void EnviaSafeTraceRomaneios();
  void btnTermoCompromissoClick(ui::Component* sender);
  void btnExportaRomaneioExcelClick(ui::Component* sender);

protected:
  virtual TF_eDocCancelamentoComum* CriaDialogoCancelamento() = 0;
  // The event at the authority for the note of Q_cancelamento: the reply read
  // (situation, cancellation protocol and date) and the event's XML.
  virtual TRetornoManager EventoCancelamentoNFe(double id_nota, const std::string& chave, std::string& xml) = 0;
  // Resolves every ticked note of the dataset (the managers differ: batch, service).
  virtual void ResolveNotas(db::DataSet& notas) = 0;
  virtual void InutilizarFacadeCTe();
  // The NF-e (0) or NFS-e (1) voiding dialog.
  virtual void InutilizarFacadeNFe(int tipo);
  void AbreCancelamento(double id_nota);
  // The cancellation document of a note recorded without one (the service keeps it).
  virtual std::string XmlCancelamentoNota(const std::string& /*chave*/) { return {}; }

public:

  // --- point-of-sale coupons through the document-manager service (U_eDoc_NFCe.cpp,
  // U_eDoc_NFCeModos.cpp, U_eDoc_NFCeSAT.cpp); called by the point-of-sale program ----
  // The manager's connection to the service.
  virtual TConexaoManagerEdoc& ConexaoManager() = 0;
  // The point-of-sale program's own database connection (not owned): with tcDBE the
  // coupon and terminal statements run on it; with tcBDE, or none given, on the shared database.
  void DefineConexaoPDV(db::Database* pdv) { FConexaoPDV = pdv; }
  db::Database& BancoPDV();
  db::Database& BancoConexao(TTipoConexao tipo);
  // The connection set up from the company's (tcBDE) or point of sale's (tcDBE) parameters.
  void setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                               TOrigemEnvio_Log Origem_Envio_log);
  // Set by a failed send or resolve: the service holds NFC-e in stand-by.
  bool exceptionStandBy = false;
  // The coupon log: the memo's line and, from the point of sale or for "Gravar", the coupon's log columns.
  void RegistrarLogNFCe(const std::string& Ocorrencia, ui::RichLog* mmFita, double idCupom);
  // The same line in bold and a colour (clLogVerde, clLogVermelho), the memo back to black afterwards.
  void RegistrarLogNFCeCor(const std::string& Ocorrencia, ui::RichLog* mmFita, double idCupom, int cor);
  bool EnviarNFCe(double idCupom, ui::RichLog* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                  TTipoEnvioNFCe TipoEnvio);
  bool ReenviarNFCe(double idCupom, ui::RichLog* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                    const std::string& UserName, TTipoEnvioNFCe TipoEnvio, int docPendente);
  std::string ResolverNFCe(double id_cupom, const std::string& chave_Acesso, ui::RichLog* mmFita,
                           TTipoEnvioNFCe TipoEnvio);
  TRetornoManager ConsultarNFCe(double id_Cupom, const std::string& chave_Acesso, ui::RichLog* mmFita,
                                TTipoEnvioNFCe TipoEnvio);
  void CancelarNFCe(double id_Cupom, const std::string& chave_Acesso, const std::string& Justificativa,
                    ui::RichLog* mmFita, const std::string& UserName, TTipoEnvioNFCe TipoEnvio);
  void ImprimirNFCe(const std::string& chave_acesso, ui::RichLog* mmFita);
  void PreviewNFCe(const std::string& chave_acesso, ui::RichLog* mmFita);
  // TipoImpressao "I" right after the send, "R" a reprint, by the point of sale's print form.
  std::string ImprimirNFe_NFCeManagerEdoc(const std::string& ID_CUPOM, const std::string& chave_acesso,
                                          TTipoEnvioNFCe TipoEnvio, const std::string& TipoImpressao);
  void EnviarEmailNFCe(double idCupom, const std::string& Emails, const std::string& Chave_Acesso,
                       ui::RichLog* mmFita, TTipoEnvioNFCe TipoEnvio);
  void RecuperarXMLNFCe(const std::string& chave_acesso, ui::RichLog* mmFita, double id_Cupom,
                        TTipoEnvioNFCe TipoEnvio);
  void DescartarNFCe(double id_cupom, const std::string& chave_Acesso, ui::RichLog* mmFita, TTipoEnvioNFCe TipoEnvio);
  TRetornoManager InutilizarNFCe(const std::string& Serie, const std::string& NotaIni, const std::string& NotaFin,
                                 const std::string& motivo, bool MostrarExcecao, TTipoEnvioNFCe TipoEnvio);
  TStatusNFCe ConsultarStatusNFCe(ui::RichLog* mmFita);
  TStatusNFCe ValidarStatusNFCe(const std::string& retorno);
  void CarregarMotivosContingenciaNFCe(ui::ComboBox* Combo);
  double GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio);
  void TratarRejeicaoManagerNFCe(const std::string& retorno, double idCupom);
  // The steps the operations share.
  TRetornoManager TransmitirNFCe(double idCupom, ui::RichLog* mmFita, const TFormaEmissao& forma);
  TRetornoManager LeRetornoConsultaManager(const std::string& retorno, double idCupom);
  TRetornoManager InterpretaRetornoNFCe(const std::string& retorno, const std::string& modo, TTipoEnvioNFCe TipoEnvio,
                                        double idCupom);
  TRetornoManager ConsultaDocumentoManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio, double idCupom);
  void AplicaSituacaoCupom(const TRetornoManager& retorno, double idCupom, ui::RichLog* mmFita,
                           TTipoEnvioNFCe TipoEnvio);
  void AtualizaCupomAutorizado(const TRetornoManager& retorno, double idCupom);
  // "G", "D", "P" or "B" (not transmitted), each committed.
  void SetaSituacaoCupom(double idCupom, const std::string& letra);
  void CancelaCupomBanco(const std::string& dataCancelamento, const std::string& motivo, const std::string& usuario,
                         double idCupom);
  bool FechamentoCaixaPosterior(double idCupom);
  std::string DescricaoSituacaoCupom(const std::string& letra);
  void AtualizaDataEmissaoCupom(double idCupom);
  // The send's ("E") or resolve's ("R") refusal of a coupon's situation, with its warning.
  bool ValidaSituacaoCupom(const std::string& situacao, const std::string& operacao, const TFormaEmissao& forma);
  // The coupon's document text kept in TXT2; a failure never stops the send.
  void GravaTx2Cupom(double idCupom, const std::string& texto);
  void GravaProtocoloCancelamentoCupom(double idCupom, const std::string& protocolo);
  // The service's requests of one document (the NF-e or NFC-e path by the send kind).
  std::string ResolveDocumentoManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio);
  std::string CancelaDocumentoManager(const std::string& chave, const std::string& justificativa,
                                      TTipoEnvioNFCe TipoEnvio);
  std::string DescartaDocumentoManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio);
  std::string EnviaEmailManager(const std::string& emails, const std::string& chave, TTipoEnvioNFCe TipoEnvio);
  std::string InutilizaNumeracaoManager(const std::string& Serie, const std::string& NotaIni,
                                        const std::string& NotaFin, const std::string& motivo,
                                        TTipoEnvioNFCe TipoEnvio);
  // The authorised XML of a key, without its character-data wrapper.
  std::string ConsultaXmlDestinatario(const std::string& chave, TTipoEnvioNFCe TipoEnvio);
  double empresaDoCupom(double idCupom);
  // The company of an invoice (TALVO_NFE.NOTA_FISCAL, on the shared database); 0 when none.
  double empresaDaNotaFiscal(double idNota);
  double categoriaCupom(double idCupom);
  std::string cnpjIntermediadorCategoriaPDV(double categoria);
  std::string perfilCategoriaPDV(double categoria);
  // Emission modes and status for the points of sale.
  bool verificarManagerAtivoNFCe();
  std::string ConsultaFormaEmissaoNFCE();
  std::string ConsultaFormaEmissaoNFE();
  void SetarModoManagerNFCe(const std::string& codigo);
  void AlterarModoNFeParametros(const std::string& modo);
  TStatusNFCe ConsultarStatusNFe(ui::RichLog* mmFita);
  std::string ConsultarStatusNFeParametros();
  // The emission type of the company's active terminals (date 0 clears it), and its log
  // for each online terminal; the values bound, the log's key from its sequence.
  void AtualizarTipoEmissaoPDVs(const std::string& TipoEmissao, TTipoConexao TipoConexao, double Codigo_Empresa,
                                const std::string& Motivo_Contingencia, db::TDateTime Data_Contingencia);
  void InserirLogTipoEmissao(double SequencialPDV, double TipoEmissao, double IdUsuario, double CodigoEmpresa,
                             const std::string& Motivo, const std::string& Usuario,
                             const std::string& ContingenciaForma, TTipoConexao TipoConexao);
  // The coupon sent as NF-e; an error's message in descricaoRetorno, nothing raised.
  TRetornoManager EnviarNFeCupom(double idCupom, ui::RichLog* mmFita, const TFormaEmissao& FormaEmissao,
                                 TTipoEnvioNFCe TipoEnvio);
  // Technical-note dates on the point-of-sale connection and of a manifest (01/01/2021 when not found).
  db::TDateTime DataVigenciaNotaTecnicaPDV(const std::string& codigo, int empresa, const std::string& modelo,
                                           double versao, const std::string& ambiente);
  // The environment the technical notes are read for: the screen's label, else the service's
  // status reply (empty when neither names one).
  std::string AmbienteNotaTecnica();
  db::TDateTime DataVigenciaNotaTecnicaMDFe(const std::string& codigo, double versao, double manifesto);
  bool NotaTecnicaVigente(const std::string& codigo, double versao, double manifesto);
  bool NotaTecnica2021001Vigente(double manifesto);
  // CF-e SAT coupons.
  TRetornoManager EnviarCFeSAT(double id_Cupom, ui::RichLog* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                               TTipoEnvioNFCe TipoEnvio);
  bool ReenviarCFe(double idCupom, ui::RichLog* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                   const std::string& UserName, TTipoEnvioNFCe TipoEnvio);
  void CancelarCFe(double id_Cupom, const std::string& chave_Acesso, const std::string& Justificativa,
                   ui::RichLog* mmFita, const std::string& UserName, TTipoEnvioNFCe TipoEnvio);
  db::Database* FConexaoPDV = nullptr;
  int FEmpresaPDV = 0;
  double FSequencialPDV = 0;

protected:
  // --- what the managers do their own way ----------------------------------------------
  // Reopens Q_Parametros for the screen's company (the service manager also
  // sets up its connection to the service).
  virtual void AtualizaParametrosEdoc();
  // The certificate expiry notice for the page's kind ("nfe", "cte", "nfse", "mdfe").
  virtual void VerificaVencimentoCertificado(const std::string& tipo) = 0;
  // The steps that need the authority at an entry: emission modes, the
  // service status, the contingency reason group, the environment.
  virtual void PreparaModosEntrada() = 0;
  // The page change's emission-mode list for the page ("Romaneio", "Viagem", "MDFe").
  virtual void PreparaModosPagina(const std::string& pagina) = 0;
  // Where "Imprime" goes on a page change, given the label's position.
  virtual void PosicionaBotoesImpressao(int esquerdaRotulo) = 0;
  // The show step's extra of the manager, right after the preferences are loaded.
  virtual void AposCarregarPreferencias() {}
  // The printing preferences' service part (check box and printer list).
  virtual void CarregaPreferenciasServico() {}
  // What gerenciarRomaneio does on the way out besides clearing key 14.
  virtual void AoSairRomaneio() {}
  // An imported purchase invoice of a company that sends NF-e: the native
  // manager checks its certificate and shows the notice; the service one does not.
  virtual void CertificadoNotaImportada() {
    VerificaVencimentoCertificado("nfe");
    pnlVerificaCertificado->SetVisible(true);
  }
  // The status query behind "Atualiza" for the page shown.
  virtual void AtualizaStatusPagina() = 0;

  // --- NFS-e (U_eDoc_NFSe.cpp) ----------------------------------------------------------------
public:
  // The page's list: the invoices of a scratch key, ticked in P or D.
  void AbreListaNFSe(int chave);
  // "Envia", "Resolve" and "Atualiza" on the NFS-e page; the e-mail of the selection.
  void EnviarNFSeFacade();
  void EnviarLoteNFSe(db::Query& selecao);
  void ResolverNFSeFacade();
  void ResolveNFSe(db::Query& selecao);
  void AtualizaStatusNFSe();
  void gerenciaReenvioemailsNFSe(db::Query& selecao);
  bool verificaSelecaoReenviarEmailNFSe(db::DataSet& selecao);
  // The RPS text of one invoice, stored as its document text.
  void gerarNFSe(TNFe& nfe);
  // A consult reply line read by the names of the fields asked for.
  TRetornoManager LeRetornoNFSe(const std::string& linha);
  // The result written to the invoice (A, G, C, P; D discards the RPS first).
  void AplicaRetornoNFSe(const TRetornoManager& retorno);
  // The manager forgets the invoice's RPS; errors raised as "Problemas ao descartar NFse …".
  void DescartaNFSe(double id_nota);
  // The service's consult by a filter ("handle=…", "idintegracao=…", "cnpj=…+and+…").
  std::string ConsultaNFSe(const std::string& filtro, const char* visao = "visao");
  std::string HandleNFSe(double id_nota);
  std::string CidadeNFSe();
  std::string CnpjNFSe();
  // The "IMPRESSORA=" value of the RPS text; the service screen also takes its printer list's choice.
  virtual std::string ImpressoraNFSe();
  // The service screen refreshes the status before sending and resolving.
  virtual void AntesOperacaoNFSe() {}
  // One invoice mailed through the manager to every billing address of its recipient.
  void EnviaEmailNFSe(double id_nota, const std::string& nome, const std::string& numero, double idEntidade);
  // The key dialog, shown modally for the RPS number `numero`.
  void MostraChaveNFSe(const std::string& numero);
protected:
  // What the manager adds to the document text's options (the service: its build and printer).
  virtual void OpcoesTextoNFe(OpcoesTx2NFe& /*opcoes*/) {}
  // Where the result of an authorised note brings its XML (the service fetches it).
  virtual void AposAutorizarNFe(const TRetornoManager& /*retorno*/) {}
  // The follow-ups around an NF-e send; they do nothing until their features come.
  virtual void ValePalletAposEnvio() {}
  // The load lists handed to the trip-monitoring integration (U_eDoc_EmailTransportadora.cpp).
  virtual void EnviaIntegracaoMonitoramento();
  // The carrier e-mail and the clients' expedition files of the ticked invoices
  // (U_eDoc_EmailTransportadora.cpp, U_eDoc_ArquivoExpedicao.cpp).
  virtual void EnviaEmailTransportadoraRomaneio();
  virtual void GeraArquivosExpedicaoRomaneio();
  virtual void EmailsAposAutorizacao(db::Query& /*selecao*/) {}
  // Whether the CT-e page is shown, or the trip page is visible and shown.
  bool PaginaCTeAtiva();
  bool PaginaMDFeAtiva();

  // Parameters block step 3: print-only mode or the operations panel.
  void ModoImpressaoOuOperacoes(int altura, const std::string& tipoCertificado);
  void AbreParametros();
  bool EmpresaUtilizaNFe();
  bool ModoNotaImportada();
  void MostraSomente(ui::TabSheet* pagina);
  void MarcaTodos(int valor);
  void MarcaGrade(ui::GridTableView* grade, db::Query& lista, const std::string& campoId, int valor,
                  bool inverte);
  void SelecionaGrade(ui::GridTableView* grade, const std::string& campoId, bool contaReentrega);
  void ReabreMarcavel(db::Query& q);
  int ChecaBotoesImpressao(int esquerdaRotulo);

public:
  // --- the MDF-e page (U_eDoc_MDFe.cpp; the authority's steps in each manager) -----------
  db::Query Q_MDFeSelecionado;
  // The MDF-e tab is visible and shown: the shared buttons work on this page.
  bool AbaMDFeAtiva() { return PaginaMDFeAtiva(); }
  // The ticked rows into scratch key 1; the selection reopened.
  db::Query& selecionarMDFe();
  // Select all / clear all reopen the list; invert does not. Rows found by their ID_MDFE.
  void marcarMDFes(int valor);
  void inverterSelecaoMDFes();
  // The page's mode: entry 1 "Contingência" code 2 "CONTINGENCIA", else code 1 "NORMAL".
  TFormaEmissao FormaEmissaoMDFe();
  // The trip list's row change: the MDF-e of the trip, unless the load-list tab is shown.
  void Q_ViagemAfterScroll(db::DataSet& ds);
  int v_sequencial_viagem_selecionada = 0;
  void habilitaEdocViagem(int sequencial_romaneio, int id_viagem);
  // Operation "E" (send) or "R" (resolve): the selection's checks, each a warning; false: refused.
  bool VerificaSelecaoMDFe(db::DataSet& selecao, const std::string& operacao);
  // The first selected manifest whose load list still has an invoice that blocks it: warned, false.
  bool VerificaNotasRomaneioMDFe(db::DataSet& selecao);
  // Manifest updates, each its own statement and commit.
  void SetarFormaEmissaoMDFe(int id_mdfe, const TFormaEmissao& forma);
  void SetarSituacaoMDFeProcessamento(int id_mdfe);
  void SetarSituacaoMDFeAutorizado(const TRetornoManager& retorno);
  void SetarSituacaoMDFeEncerrado(const TRetornoManager& retorno);
  void setarSituacaoMDFeDenegado(int id_mdfe);
  void setarSituacaoMDFeDigitacao(int id_mdfe);
  // "C" with the cancellation date the authority gives for the key, and the event's XML (the stored one when empty).
  void setarSituacaoMDFeCancelado(const std::string& chave, const std::string& xml, int id_mdfe);
  void GravaXmlMDFe(int id_mdfe, const std::string& xml);
  // The result's situation written (D only with `digitacao`).
  void AplicaSituacaoMDFe(const TRetornoManager& retorno, bool digitacao);
  // The result line in the log.
  void ExibeRetornoMDFe(const TRetornoManager& retorno);
  // The work list reopened and the processed manifests ticked again (by ID_MDFE).
  void RemarcaMDFeProcessados(db::DataSet& selecao);
  // The page's actions.
  void EnviarMDFeFacade();
  void ResolverMDFeFacade();
  void CancelarMDFeFacade();
  bool verificaSelecaoCancelamentoMDFe(db::DataSet& selecao);
  void btnEncerraClick(ui::Component* sender);
  void encerrarFacade();
  void reenviarEmailMDFeFacade();
  bool verificaSelecaoReenviarEmailMDFe(db::DataSet& selecao, bool aposAutorizacao);
  void gerenciaReenvioEmailsMDFe(db::DataSet& selecao, bool aposAutorizacao);
  bool verificaSelecaoExportaXMLMDFe(db::DataSet& selecao);
  void exportarXmlMDFeFacade();
  void previewMDFe();
  void btnObservacaoMDFeClick(ui::Component* sender);
  // What each manager does at the authority.
  virtual void EnviarLoteMDFe(db::Query& selecao) = 0;
  // The manifest's situation by its key, as a result of the manifest.
  virtual TRetornoManager ConsultaMDFe(const std::string& chave, int id_mdfe) = 0;
  virtual void ResolveMDFe(int id_mdfe, const std::string& chave) = 0;
  // One cancellation event with the dialog's justification (skipped with a warning unless "A").
  virtual void CancelaMDFe(int id_mdfe, const std::string& justificativa) = 0;
  virtual void EncerraMDFe(int id_mdfe) = 0;
  // One manifest mailed to each party of its documents.
  virtual void EnviaEmailMDFe(const std::string& chave, int id_mdfe, int empresa, const std::string& numero,
                              const std::string& xml, bool verbose) = 0;
  // The manifest's XML for the export.
  virtual std::string XmlMDFeExportacao(const std::string& chave, const std::string& xmlGuardado) = 0;
  // The DAMDFE of one manifest as a PDF in `arquivo`.
  virtual void PdfMDFe(const std::string& chave, const std::string& xml, const std::string& arquivo) = 0;
  // The driver inclusion of both managers, through the document-manager service: the employee
  // chosen in the lookup of drivers (its code, null when none), and the event for each ticked manifest.
  void btnInserirCondutorClick(ui::Component* sender);
  db::Value pesquisarCondutor();
  void inserirCondutorMDFe(const db::Value& codigo);
  ui::Button* btnInserirCondutor = nullptr;

  // --- bank slips and payment services after a send (U_eDoc_Boletos.cpp) ------------------
  // The invoices of the load lists of the page (key 13, master load lists too), and the
  // titles of the NF-e page's current invoice.
  db::Query Q_NotasPlugBoleto;
  db::Query Q_NotaSaidaPlugBoleto;
  // The titles of key 12 to fetch from the registration service; the slip observation of a title's account.
  db::Query Q_SolicitaPlugBoleto;
  db::Query Q_Obs_Bancos;
  // The remittance type of the first title's default account: "SM" (bank-slip form), "PM",
  // "PA" or, on the native screen, "PG" (an account of the registration service).
  std::string TipoRemessaContaPadrao();
  void ReabreNotasPlugBoleto();
  // The title query's text restored, its blocks set for the page shown, ordered and opened.
  void ReabreParametrosPlugBoleto();
  // The slips of the list just processed, by the remittance type.
  void BoletosAposEnvio(db::Query& lista);
  // The bank-slip form on the authorised invoices of the list.
  void GeraBoletosNotas(db::Query& lista, documentos::TOperacaoBoleto operacao);
  void RegistraBoletosPlugBoleto();
  void ConsultaImprimeBoletosPlugBoleto();
  // The title's nosso número in a transaction of its own; a failure rolls back and goes to the log in red.
  void GeraNossoNumeroTitulo(double sequencialTitulo);
  void FechaConsultasPlugBoleto();
  // Supplier Pay (TALVO_VEN.PKG_SUPPLIER_PAY) and the card pre-authorisations of payment-link orders.
  void ValidaPreAutorizacaoSupplierPay();
  void EnviaFaturamentoSupplierPay();
  void SolicitaBoletosSupplierPay();
  void CancelaFaturamentoSupplierPay(double id_nota);
  // Before the send: an invoice whose pre-authorisation does not hold goes back to "P" and out of the selection.
  void VerificaPagamentosCartao();
  void CapturaTransacoesCartao();

private:
  void PreparaConsultasBoletos();
  bool consultasBoletosProntas_ = false;
  void MontaPaginaMDFe();
  void MontaLayout();
  void MontaPaginas();
  void MontaConsultas();
};

// The system's temporary folder (with its separator; empty when none), and a text file written.
std::string GetNomeDiretorioTemp();
void GravaArquivoTexto(const std::string& caminho, const std::string& texto);

// The most recently created manager of each kind.
class TF_eDoc_Nativo;
class TF_eDoc;
extern TF_eDoc_Nativo* F_eDoc_Nativo;
extern TF_eDoc* F_eDoc;
