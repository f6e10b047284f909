#pragma once
// The trip send of a billed load list to SiviraFull, Ravex's trip-monitoring
// service, for the companies whose commercial parameters switch trip
// monitoring on with the layout "R": the trip built from the load list
// (MontaViagemMonitoramento), ImportarViagem and CancelarViagem, a text copy of
// request and reply in envelope form, and the outcome recorded on the load
// list (STATUS_MONITORAMENTO "P", "A" or "C"). The document managers call it
// per load list. Everything runs on the host's session inside whatever
// transaction the caller has open. The password (WEB_SERVICE_SENHA, kept
// scrambled) goes only into the call: never into a copy, a line or a message.
// Numbers go on the wire and into the copies with a point; the plug-in's
// number formatting is never touched.
#include <memory>
#include <stdexcept>
#include <string>

#include "services/sivirafull/WSIntegracaoRavex.h"

namespace db {
class Connection;
}
namespace ui {
class RichLog;
}

// The operations named in the envelope copies.
enum class TServico { ImportarViagem, CancelarViagem };

// A load list that cannot go as a trip (no approved invoice, an invoice with
// more lines than the trip's items can number): nothing is sent.
class ViagemRecusada : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

namespace sivirafull = services::sivirafull::WSIntegracaoRavex;

// Fills `viagem` from the load list: one stop per delivery point (an order
// without one: per client), one invoice per approved invoice of the stop's
// orders (a load list with transshipment children: the children's), one item
// per product line. Raises ViagemRecusada, or the database's error.
void MontaViagemMonitoramento(sivirafull::Viagem& viagem, double sequencialRomaneio, db::Connection& sessao);

// The envelope copy of a request (the user in "Login", "Senha" always empty)
// or of a reply, in the namespace `ns` (the company's WEB_SERVICE_URL): every
// member of the contract in order, assigned or not.
std::string GeraXmlEnvelopeMonitoramento(const net::contract::Record& objeto, const std::string& usuario,
                                         const std::string& ns, bool requisicao, TServico servico);

class TIntegracaoMonitoramento {
public:
  // The host's session and the deployment's authority for the monitoring
  // services ("caMonitoramento", empty: the system's).
  TIntegracaoMonitoramento();
  TIntegracaoMonitoramento(db::Connection& sessao, std::string caFile);

  // Sends the load list as a trip. protocolo: the reply's Id, or -1 when no
  // reply came; below 1 the message tells why.
  void EnviaViagemMonitoramento(std::string& xmlEnvio, std::string& xmlRetorno, int& protocolo, std::string& mensagem,
                                bool gravar, double sequencialRomaneio, int codigoEmpresa);
  // Cancels the trip `idViagem`; `identificador` is the load list's number,
  // the one recorded. A refusal changes nothing on the load list.
  void CancelaViagemMonitoramento(int idViagem, const std::string& identificador, const std::string& cnpj,
                                  std::string& mensagem, bool gravar, int& protocolo, std::string& xmlRetorno,
                                  int codigoEmpresa);

private:
  struct Parametros;
  bool LeParametros(int codigoEmpresa, Parametros& p, std::string& mensagem);
  std::unique_ptr<sivirafull::SiviraFullWebServiceSoap> Porta(const std::string& url) const;
  void GravaEnvioMonitoramento(const std::string& xmlEnvio, const std::string& xmlRetorno, int id, double romaneio);
  void GravaCancelamentoMonitoramento(int id, double romaneio);

  db::Connection* sessao_;
  std::string caFile_;
};

// Appends a line to a rich-text log in a colour (a Windows RGB value: 0 black
// and regular, any other bold), focuses the log when it can and lets the
// window paint.
void ExibeLogMonitoramento(ui::RichLog& log, const std::string& texto, int cor);
