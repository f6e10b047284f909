#pragma once
// TF_IntegracaoMonitoramentoViagens ("Integração Monioramento de Viagem"): one
// load list of one company handed to the trip-monitoring service its
// commercial parameters name (LAYOUT_INTEGRACAO): Trafegus ("T", REST with
// basic authentication), Pathfind ("P", REST with a bearer token from a JSON
// login), Ravex ("X", REST with a bearer token from an OAuth2 password grant:
// services/RavexViagem and RavexCadastros for billed trips and master data,
// RavexRoteirizador for the route planner) or ApisulLog ("A", SOAP, through
// IMonitoramentoApisul). The clerk sends, resolves and cancels; each step is
// a line of the log panel (or of the service e-document manager's log while
// it is on screen) and a row of the integration log (TALVO_MAT.INTEGRACAO_LOG).
// Everything runs on the host's session, inside whatever transaction the
// caller has open. No credential, token or application code reaches a log
// row, a line or a message.
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "services/MonitoramentoApisul.h"

namespace db {
class Connection;
}

// The fields the opener sets before showing the form.
struct TMonitoramentoViagens {
  int vCodigoEmpresa = 0;
  double vSequencialRomaneio = 0;
  std::string vForm;          // "Faturamento" for the layout "X"
  bool btnCorrigeVisivel = true;
  int btnCancelaLeft = -1;    // -1: where the form puts it
};

// The billing screen's opener: shows the form modally for the fields and
// releases it. The product fills it (frame/billingpatch.cpp); tests put a
// recorder in.
using AberturaMonitoramentoViagens = std::function<void(const TMonitoramentoViagens& campos)>;
inline AberturaMonitoramentoViagens& AbreMonitoramentoViagens() {
  static AberturaMonitoramentoViagens abre;
  return abre;
}

// Where a progress line goes while the service e-document manager is on
// screen: true when the manager took it (the product fills it).
using LogGerenciadorMonitoramento = std::function<bool(const std::string& texto, int cor)>;
inline LogGerenciadorMonitoramento& LogGerenciadorEdocMonitoramento() {
  static LogGerenciadorMonitoramento log;
  return log;
}

// One entry of the outside-API registry as a step finds it (the API of an id
// and its resource of a name, letter case ignored).
struct TParametrosIntegracao {
  bool existe = false;
  double id_integracao_api = 0;
  std::string integracao;  // the API's NOME
  std::string operador;    // DOMINIO, trimmed
  std::string usuario;     // trimmed; empty when null
  std::string senha;       // restored from its stored form; empty when null or damaged
  std::string token;       // trimmed
  std::string nome_recurso;  // upper case
  std::string recurso;       // URL (one trailing "/" stripped) + STORED_PROCEDURE
  std::string url;           // the API's URL (one trailing "/" stripped)
  std::string caminho;       // the resource's path (STORED_PROCEDURE)
  double id_integracao_recurso = 0;
  std::string dataInicial;   // PONTEIRO_INTEGRACAO
};

class TF_IntegracaoMonitoramentoViagens : public ui::Form {
public:
  // sessao: the database the form works on (null: the host's session).
  explicit TF_IntegracaoMonitoramentoViagens(ui::Component* owner, db::Connection* sessao = nullptr);
  ~TF_IntegracaoMonitoramentoViagens() override;

  // Set by the opener.
  int vCodigoEmpresa = 0;
  double vSequencialRomaneio = 0;
  std::string vForm;
  // Set by the form.
  double vIdApi = 0;
  std::string actionButton;
  std::string vLayout;  // LAYOUT_INTEGRACAO of the company
  // The failure record (cleared when an operation starts), the error mark and
  // the outcome word of the last Trafegus step.
  long vStatusCode = 0;
  std::string vRecurso, vJsonEnvio, vJsonRetorno, vIdentificador;
  bool vErro = false;
  std::string vMsgRetorno;
  std::string accessToken;
  // True once a Trafegus trip insert of the current send succeeded.
  bool vViagemFaturada = false;

  // Deployment settings: the authority the services' certificates are checked
  // against ("caMonitoramento", empty: the system's) and the Trafegus
  // application code ("appTrafegus", sent as "X-App-Trafegus").
  std::string caFile;
  std::string codigoAppTrafegus;
  // The workstation's clock (tests move it).
  std::function<std::time_t()> agora;

  // Header.
  ui::Panel* pnlCabecalho;
  ui::Label* lblRomaneio;
  ui::Label* sequencial_romaneio;
  ui::Label* lblTransportador;
  ui::Label* id_entidade_motorista;
  ui::Label* nome;
  ui::Label* lblPlaca;
  ui::Label* placa_veiculo;
  // Progress.
  ui::GroupBox* gbProgresso;
  ui::RichLog* memoRetorno;
  ui::Memo* mmRequest;  // hidden: the text of the SOAP requests
  // Operations.
  ui::Panel* pnlOperacoes;
  ui::Button* btn_Envia;
  ui::Button* btnCorrige;
  ui::Button* btnCancela;
  ui::Button* btnEnviaCarga;
  ui::Button* btnEnviaPedidos;
  ui::Button* btnProcessaRetorno;
  ui::Button* btnCancelaRota;
  ui::Button* btnApisulEnvia;
  ui::Button* btnApisulCancela;
  ui::Button* btnApisulBusca;

  void FormShow(ui::Component* sender);
  void CarregaDadosRomaneio();
  bool ValidaParametrizacao(double AIdAPI, const std::string& AIntegracao);
  std::string OperacaoEnvia(double AIdAPI, const std::string& AIntegracao);
  std::string OperacaoResolve(double AIdAPI, const std::string& AIntegracao);
  std::string OperacaoCancela(double AIdAPI, const std::string& AIntegracao);
  // Layout "X" route planning: the orders under scratch key 1, the routes' return, the cancel.
  std::string OperacaoEnviaPedido(double AIdAPI, const std::string& AIntegracao);
  std::string OperacaoRoteirizadorRetorno(double AIdAPI, const std::string& AIntegracao);
  std::string OperacaoRoteirizadorCancelaRotas(double AIdAPI, const std::string& AIntegracao);

  void btn_EnviaClick(ui::Component* sender);
  void btnCorrigeClick(ui::Component* sender);
  void btnCancelaClick(ui::Component* sender);
  void btnApisulEnviaClick(ui::Component* sender);
  void btnApisulBuscaClick(ui::Component* sender);
  void btnApisulCancelaClick(ui::Component* sender);
  void btnEnviaPedidosClick(ui::Component* sender);
  void btnProcessaRetornoClick(ui::Component* sender);
  void btnCancelaRotaClick(ui::Component* sender);

  // Order checks of the route-planner return: true (with the red line) when the order fails.
  bool PedidoForaDaEmpresa(int empresa, double pedido);
  bool PedidoVinculadoRomaneio(int empresa, double pedido);
  bool PedidoCancelado(int empresa, double pedido, double romaneio);

  // The shared frame of the steps.
  bool Autenticacao(double AIdAPI, const std::string& ARecurso);
  void exibirLog(const std::string& texto, int cor);
  // kind: 0 INCLUSÃO, 1 ALTERAÇÃO, 2 CONSULTA, 3 EXCLUSÃO, 4 PATCH.
  void GravaLogIntegracao(const std::string& recurso, int kind, const std::string& identificador,
                          const std::string& jsonRetorno, const std::string& jsonEnvio, const std::string& chave,
                          long status, double idApi);
  // Raises the user's message for a status from 400 to 499.
  static void TrataStatusHttp(long status);
  double Sequence(const std::string& ANome_Sequence);
  // The registry entry of a resource of an API (the open "Q_ParametrosIntegracao").
  TParametrosIntegracao ParametrosIntegracao(double AIdAPI, const std::string& ARecurso);
  // The registry check of a step's resource: a failure records the step's name and aborts.
  TParametrosIntegracao RecursoDoPasso(double AIdAPI, const std::string& ARecurso, const std::string& passo,
                                       const std::string& envio = {});
  // The failure record the button handler logs after an abort.
  void Falha(long status, const std::string& recurso, const std::string& envio, const std::string& identificador);

  // Pathfind.
  bool ConfirmarCarregamento(double AIdAPI, const std::string& ARecurso);
  bool LiberarViagem(double AIdAPI, const std::string& ARecurso);
  bool ConsultarLiberacaoViagem(double AIdAPI, const std::string& ARecurso);
  bool ReverterLiberacaoViagem(double AIdAPI, const std::string& ARecurso);

  // Trafegus.
  bool BuscarVeiculoTrafegus(double AIdAPI, const std::string& ARecurso);
  bool EnviarVeiculoTrafegus(double AIdAPI, const std::string& ARecurso);
  bool BuscarMotorista(double AIdAPI, const std::string& ARecurso);
  bool EnviarMotorista(double AIdAPI, const std::string& ARecurso);
  bool BuscarAjudante(double AIdAPI, const std::string& ARecurso);
  bool EnviarAjudante(double AIdAPI, const std::string& ARecurso);
  bool BuscarTransportador(double AIdAPI, const std::string& ARecurso);
  bool EnviarTransportador(double AIdAPI, const std::string& ARecurso);
  bool InserirViagem(double AIdAPI, const std::string& ARecurso);
  bool AtualizarViagem(double AIdAPI, const std::string& ARecurso);
  bool CancelarViagem(double AIdAPI, const std::string& ARecurso);
  // The trip body of the load list (the insert sends it).
  std::string CorpoViagemTrafegus();

  // The monitoring status the last validation read ("0" when null).
  std::string StatusValidado() const { return statusValidado_; }

  // Layout "X" (services/RavexViagem, RavexCadastros): the vehicle registration of "Envia Carga".
  std::string OperacaoEnviaCarga(double AIdAPI, const std::string& AIntegracao);
  void btnEnviaCargaClick(ui::Component* sender);

  // The request frame the steps of the service units share (the Ravex steps).
  struct Resposta {
    long status = 0;
    std::string texto;
  };
  db::Connection& Sessao();
  std::string Romaneio() const;  // the load-list number as a whole number
  // One call after the reset: 30 s, redirects followed, the authenticator of
  // the run, a status of 500 or above raised (net::HttpError).
  Resposta Executa(const std::string& metodo, const std::string& url, const std::string& corpo,
                   const std::string& contentType = "application/json");
  // The text of the last reply (also of one that raised).
  const std::string& UltimaResposta() const { return ultimaResposta_; }

private:
  enum class Autenticador { Nenhum, Basico, Portador };
  // A search's GET (the body "{}"): its reply; its status and text are kept in the caller's
  // variables, a failing call's too, for the step's message before the failure goes on.
  Resposta Busca(const std::string& url, long& status, std::string& texto);
  // A party's insert (POST of the body): its reply; an HTTP failure records the step's failure, logs
  // `falha` with the reply's error text (the reply's error of that index) and aborts the run.
  Resposta Envia(const std::string& url, const std::string& corpo, const std::string& passo, const std::string& ident,
                 const std::string& falha, int indiceErro);
  std::string AgoraTexto() const;  // "dd/mm/yyyy hh:mm:ss"
  bool PrimeiroRomaneio(const char* coluna, std::string& valor);
  void AtualizaStatus(const std::string& status);
  void OperacaoApisul(const char* operacao);
  void TrataErroBotao(const std::exception& e, bool traduz, bool vermelho, bool recursoDoErro, bool traduz404 = true);

  db::Connection* sessao_;
  std::unique_ptr<IMonitoramentoApisul> apisul_;
  Autenticador autenticador_ = Autenticador::Nenhum;
  std::string authUsuario_, authSenha_;
  std::string recursoAberto_;   // the resource last looked up or logged
  std::string statusValidado_ = "0";
  std::string ultimaResposta_;  // the text of the last reply
  TParametrosIntegracao integracaoApisul_;
};
