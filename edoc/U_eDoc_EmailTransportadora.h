#pragma once
// The carrier e-mail after the invoices of load lists are sent (or their
// e-mail is sent again) from the manager's load-list page, and the load lists
// handed over to the trip-monitoring integration after a send: one message per
// load list and carrier e-mail address, at most ten invoices each, written
// from the carrier's template and queued in TALVO.NOTIFICACAO (ENVIADO 0) for
// the mailer outside the system. Both managers run it alike; the queue row
// is shared with the expedition files (U_eDoc_ArquivoExpedicao).
#include <functional>
#include <memory>
#include <string>

#include "platform/db/DataSet.h"

// A line of the manager's progress log and its colour (clLogPreto, clLogVermelho ...).
using LogManager = std::function<void(const std::string& texto, int cor)>;

// One queued e-mail of TALVO.NOTIFICACAO.
struct NotificacaoEmail {
  double idProcesso = 0;
  std::string remetente;
  std::string destinatario;
  std::string assunto;
  std::string mensagem;
  std::string chave;  // the invoice id, as text
  int empresa = 0;
};

// Inserts the row (TALVO.SQ_NOTIFICACAO, today, the database user, type "E",
// table "TALVO_NFE.NOTA_FISCAL") without committing; its id.
double InsereNotificacaoEmail(const NotificacaoEmail& n);

// The invoice lines of the carrier e-mail for one invoice (CR LF after each).
std::string LinhasNotaTransportadora(const std::string& pedido, const std::string& nota, const std::string& data,
                                     const std::string& chave, const std::string& peso, const std::string& valor);

// Every case-insensitive occurrence of `marca` in `texto` replaced by `valor`.
std::string SubstituiMarca(const std::string& texto, const std::string& marca, const std::string& valor);

// The carrier e-mails of the load lists holding an authorised invoice of the
// selection (rows with SITUACAO, ID_NOTA_FISCAL, CODIGO_EMPRESA). Every invoice
// of such a load list is listed. Query errors reach the caller.
void EnviarEmailTransportadora(db::DataSet& selecao, const LogManager& log);

// The trip-monitoring integration screen of the outside-service integrations
// (TF_IntegracaoMonitoramentoViagens), shown and sent without the user for a
// company and load list: whether it reports the trip billed, and its reply.
class IIntegracaoMonitoramentoViagens {
public:
  struct Resultado {
    bool viagemFaturada = false;
    std::string retorno;
  };
  virtual ~IIntegracaoMonitoramentoViagens() = default;
  virtual Resultado EnviaIntegracao(int empresa, int romaneio) = 0;
};
using FabricaIntegracaoMonitoramento = std::function<std::unique_ptr<IIntegracaoMonitoramentoViagens>()>;
// Empty in this version (each load list then logs that the function is not available); tests put fakes in.
FabricaIntegracaoMonitoramento& FabricaIntegracaoMonitoramentoEdoc();

// Hands the load lists under scratch key 14 whose company monitors its trips
// (UTILIZA_MONITORAMENTO_VIAGEM 1, LAYOUT_INTEGRACAO "T" or "A") to the
// integration for the screen's company: a transfer load list by its master,
// only without pending invoices and in monitoring status "P" (or 0; another
// status leaves it out). A load list's failure is logged and the next follows.
void EnviaIntegracaoMonitoramentoRomaneios(int empresa, const LogManager& log);
