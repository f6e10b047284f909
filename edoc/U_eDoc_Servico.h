#pragma once
// What the manager screens share for the document-manager service: the
// screen's connection (set up from the company's or the point of sale's
// parameters, with the service's replies and errors), the protocol replies,
// and the service screen's own routines: its creation values, the
// billing-date control, the certificate-expiry warning, the return log and
// the closed slaughter appraisal of a cattle purchase order.
#include <string>

#include "edoc/U_ControleTipoDocumento.h"
#include "platform/net/ManagerEdoc.h"

namespace ui {
class Component;
}
namespace db {
class Database;
}

// Which database the point-of-sale statements run on: the plug-in's own
// session ("Data_Base") or the point-of-sale connection the point-of-sale
// program gives the manager (the shared database when it gives none).
enum class TTipoConexao { tcBDE, tcDBE };
// Where point-of-sale log lines come from.
enum class TOrigemEnvio_Log { oePDV, oeGerenciadoreDOC, oeThreadEnvio };

// The message of a request made for a company without service parameters.
std::string MensagemSemParametrosEdoc(double codigoEmpresa);

// The connection of one manager screen to the document-manager service.
class TConexaoManagerEdoc {
public:
  // The screen's HTTP client (time-outs from the deployment settings
  // TempoConexaoManagerEdoc and TempoEsperaManagerEdoc, in seconds).
  TConexaoManagerEdoc();

  net::ManagerEdocClient IdHTTP1;
  TTipoConexao FtipoConexao = TTipoConexao::tcBDE;
  TOrigemEnvio_Log fOrigemEnvioNota = TOrigemEnvio_Log::oeGerenciadoreDOC;

  const std::string& ServerURL() const { return IdHTTP1.ServerURL(); }
  const std::string& delimitador() const { return IdHTTP1.Delimitador(); }

  // Point-of-sale set-up: tcBDE reads the company's TALVO_NFE.PARAMETROS,
  // tcDBE the company's TALVO_PDV.PARAMETROS (a point of sale of 0 matches
  // any). The check messages are raised to the caller. A company without
  // parameters clears the connection: its requests are refused with
  // MensagemSemParametrosEdoc.
  // The tcDBE parameters are read on `pdv` when given.
  void setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                               TOrigemEnvio_Log Origem_Envio_log, db::Database* pdv = nullptr);

  // Service-screen set-up for the company of the page shown; `cnpj` empty
  // stands for the company's own number (the trip page passes its issuer's).
  // A failure is shown in an error box titled `titulo` ("Ocorreu um erro ao
  // configurar os Parâmetros do eDoc. …") and answered false; the screen goes
  // on. Without parameters the connection is cleared as above.
  bool ConfiguraConexaoManager(double codigoEmpresa, const std::string& cnpj, const std::string& titulo);

  // The service's requests (see net::ManagerEdocClient).
  std::string Consulta(const std::string& caminho, const std::string& textoConsulta = {}) {
    return IdHTTP1.Consulta(caminho, textoConsulta);
  }
  std::string Envia(const std::string& caminho, const std::vector<std::string>& linhas) {
    return IdHTTP1.Envia(caminho, linhas);
  }
};

// A protocol reply (protocol, code, description split on the delimiter) into
// the record's protocolo, codigoRetorno and descricaoRetorno.
void DivideRetornoProtocolo(const std::string& retorno, TRetornoManager& resultado, const std::string& delimitador);
// The same into protocoloCancelamento, codigoRetorno and descricaoRetorno of a new record.
TRetornoManager DivideRetornoCancelamento(const std::string& retorno, const std::string& delimitador);

// Whether the service numbers the documents of a kind itself: the value of
// NumeroAutomatico in its settings for "NFCE", "NFE", "MDFE" or "CTE" ("1"
// when it does); empty for another kind (nothing asked) or when the settings
// lack it. A transport failure raises.
std::string NumeracaoAutomaticaManager(TConexaoManagerEdoc& conexao, const std::string& tipo);

// --- the service screen's own values and checks ---------------------------------

// Whether a note leaving on `dataSaida` may be handled under the billing date
// `dataFaturamento` of the company (both dd/mm/yyyy): the date must be open in
// TALVO_FIS.CONTROLE_DATA_FATURAMENTO and equal to the note's. Otherwise an
// error box and a silent stop.
void validarDataFaturamento(ui::Component* owner, const std::string& dataFaturamento, const std::string& dataSaida,
                            int codigoEmpresa);

// The certificate warning of an opening: the text of lblInfoCertificado, the
// expiry shown beside "Data Certificado", and whether that date turns red.
struct TAvisoCertificado {
  std::string aviso;
  std::string dataCertificado;
  bool vermelho = false;
};
// Asks the service for the certificate expiry of the company's documents of
// `tipo` ("nfe", "cte", "mdfe", "nfse"; the NFS-e sends the company's town).
// Never stops the opening: a failure is shown in an error box and answered
// with an empty warning.
TAvisoCertificado VerificaVencimentoCertificado(TConexaoManagerEdoc& conexao, const std::string& tipo,
                                                double codigoEmpresa);

// One audit row in TALVO.LOG_TALVO (user, server time, form, action, text),
// committed; a database error of its own is swallowed.
void Registra_Log_Retorno(const std::string& form, const std::string& action, const std::string& obs);

// Whether a slaughter lot of the cattle purchase order's settlement belongs to
// a closed slaughter appraisal.
bool possuiApuracaoAbateFechada(int idOrdemCompra);

// Whether the company asks for ICMS collection guides of its cattle purchase
// orders (TALVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO) and the order has one.
bool possuiGuiaRecolhimento(int idOrdemCompra, int codigoEmpresa);
// The cattle purchase order whose settlement holds the entry note (0 when none).
int OrdemCompraDaNotaEntrada(int sequencialNota);
