#pragma once
// The billed trip of a load list at the Ravex REST API (the trip-monitoring
// form's layout "X"): one trip per load list, one delivery per order, one
// invoice per authorised NF-e and one invoice item per NF-e item, each with
// the Ravex id written back on its row; the send sends only what has no id
// yet, the cancel clears the four kinds of id. Every step is a line of the
// form's log and, after a success, a row of the integration log.
#include <string>
#include <vector>

#include "services/RavexAutenticacao.h"

namespace ravex {

// The data sets that feed the bodies (a company of 0 matches any company).
// The trip: empty for a cancelled or transshipment load list and one whose
// orders have a returned invoice.
std::vector<Linha> ViagemFaturada(db::Connection& c, int empresa, double romaneio);
// One delivery per order, numbered from 1 from the last order loaded.
std::vector<Linha> Entregas(db::Connection& c, int empresa, double romaneio);
// One row per authorised NF-e, with the authorised CT-e that carries it when there is one.
std::vector<Linha> NotasFiscais(db::Connection& c, int empresa, double romaneio);
std::vector<Linha> ItensNotaFiscal(db::Connection& c, int empresa, double romaneio, double idNotaFiscal);

// The bodies (keys in the API's order; column values as strings, numbers with a point).
std::string CorpoViagemFaturada(const Linha& viagem, db::TDateTime agoraServidor);
std::string CorpoEntrega(const Linha& entrega);
std::string CorpoNotaFiscal(const Linha& nota);  // the CT-e's three keys only with a CT-e
std::string CorpoItemNotaFiscal(const Linha& item);

// The seven operations. The trip id is `id_monitoramento` of the trip row.
bool localizarViagemFaturadaIdentificador(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                                          const Linha& viagem);
bool enviarViagemFaturada(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                          const Linha& viagem);
bool localizarEntrega(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                      const Linha& viagem, const Linha& entrega);
bool enviarEntrega(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso, const Linha& viagem,
                   const Linha& entrega);
// Sends the invoice and then its items without an id.
bool enviarNotasFiscais(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                        const Linha& nota);
bool enviarItensNotasFiscais(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                             const Linha& nota, const Linha& item);
bool cancelarViagemFaturada(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso);

// "Envia": the trip unless it has an id, then the deliveries, invoices and
// items without one. A load list without a trip row is refused with a line.
// The form's vViagemFaturada is set when every invoice and item has its id.
void EnviaViagemFaturada(TF_IntegracaoMonitoramentoViagens& t, double idApi);

}  // namespace ravex
