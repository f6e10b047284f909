#pragma once
// Ravex as the route planner of layout "X" of the trip-monitoring form: orders
// and their items go to Ravex ("Envia Pedidos"), the routes it planned come
// back as new load lists with the orders linked to them ("Processa Retorno"),
// and the route planning a load list came from is cancelled again ("Cancelar
// Rotas"). Each step is one REST request of the form's pattern (the registry's
// resource, a progress line, an integration-log row), made with the bearer
// token and the API address it is given.
//
// A route is imported in one transaction of its own (return header, load list,
// order rows and the orders' links together, a savepoint when the caller has a
// transaction open); the log rows of a route are written after its end, so a
// route undone keeps them. The retrieval asks for the day that starts at the
// resource's pointer and moves the pointer to that day's end (at most now), so
// days left behind are asked for by the following retrievals; a route whose
// Ravex id already made a load list is not imported again.
#include <string>
#include <vector>

class TF_IntegracaoMonitoramentoViagens;
struct TParametrosIntegracao;

namespace db {
class Connection;
}

class TRavexRoteirizador {
public:
  // tela: the form (company, load list, API, log and failure record);
  // token: the bearer token of the run; urlBase: the API's address, to which
  // each resource's path is appended.
  TRavexRoteirizador(TF_IntegracaoMonitoramentoViagens& tela, std::string token, std::string urlBase);

  // "Envia Pedidos": every order under key 1 of TALVO.CLAUSULA_IN (its
  // SEQUENCIAL_PEDIDO), the order and then each item without a Ravex id; an
  // order whose items are all integrated is marked "E" in
  // TALVO_VEN.PEDIDO_INTEGRACAO. A false step ends the run.
  bool EnviaPedidos();
  bool enviarPedido(double sequencialPedido);
  bool enviarItensPedido(double sequencialPedido, double sequencialItemPedido);

  // "Processa Retorno": the routes of the next window, each made a load list.
  // A failure (reply, unknown plate, a route's items) aborts after its red lines.
  bool obterRotas();

  // "Cancelar Rotas": the route planning of the form's load list
  // (ID_RETORNO_ROTEIRIZADOR), then its orders. No row changes.
  bool cancelarRota();
  bool cancelarPedido(const std::string& idRetorno);

  // The active equipment whose plate equals `placa` once hyphens and blanks
  // are left out on both sides; -1 when there is none.
  int CodigoVeiculoPorPlaca(const std::string& placa);

private:
  struct Resposta {
    long status = 0;
    std::string texto;
    bool sucesso = false;  // 200 with "success" "true"
  };
  struct LogPendente {
    std::string recurso, identificador, retorno, chave;
    long status = 0;
  };
  db::Connection& Banco();
  std::string Url(const TParametrosIntegracao& p) const;
  Resposta Executa(const std::string& metodo, const std::string& url, const std::string& corpo);
  // One route: true when every order was taken or left out as cancelled.
  bool ImportaRota(const std::string& idRota, const std::string& placa, double km, const std::string& frete);
  bool obterItensRota(const std::string& idRota, const std::string& placa, double idRetorno, double romaneio,
                      std::vector<LogPendente>& logs);
  void Grava(const std::vector<LogPendente>& logs);

  TF_IntegracaoMonitoramentoViagens& tela_;
  std::string token_;
  std::string urlBase_;
  std::string ultimaResposta_;
};

// The three buttons' runs after the form's checks: the login of the form's
// API, then the steps with its token and address. A refused login ends the run
// (the form has shown why).
void RavexEnviaPedidos(TF_IntegracaoMonitoramentoViagens& tela);
void RavexProcessaRetorno(TF_IntegracaoMonitoramentoViagens& tela);
void RavexCancelaRotas(TF_IntegracaoMonitoramentoViagens& tela);
