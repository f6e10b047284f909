#pragma once
// TCieloCheckout: the card payment links of one order at a time over the
// checkout API (TVelmorraCheckoutConn): creating, updating, reading and
// deleting the link, reading its payment by link or by checkout order
// number, capturing and voiding the transaction. Every operation renews the
// API's bearer token when it has lapsed, sends one request and stores the
// outcome on the order (TALVO_VEN.PEDIDO) and in its card history
// (TALVO_VEN.HISTORICO_TRANSACAO_CARTAO); it returns "OK" or the message, never
// raises. Only orders whose charging kind is of integration type 1 take part.
#include <string>

namespace db {
class Connection;
class OwnConnection;
}  // namespace db
class TVelmorraCheckoutConn;
struct CheckoutPedido;

class TCieloCheckout {
public:
  // On the host's session; the API's certificate authorities are the deployment setting caCheckout.
  TCieloCheckout();
  explicit TCieloCheckout(db::Connection& sessao) : sessao_(&sessao) {}

  std::string CriarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
  std::string AtualizarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
  std::string ConsultarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
  std::string ExcluirLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
  std::string ConsultarPagamentoIDLink(const std::string& AIdPedido, std::string& AJsonRetorno);
  std::string ConsultarPagamentoCheckoutOrderNumber(const std::string& AIdPedido, std::string& AJsonRetorno);
  std::string CapturarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno);
  std::string CancelarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno);

  // 1 pending ... 8 chargeback, by the status word (ASCII letters in upper case); 0 for any other.
  static int StatusTransacao(const std::string& status);
  // The order has a link record ('A') whose latest authorisation end (its
  // delivery date when none has one) is not before the database's clock.
  bool AutorizacaoVigente(const std::string& AIdPedido);

  std::string caFile;  // the API's certificate authorities (empty: the system's)

private:
  enum class Operacao { Criar, Atualizar, Consultar, Excluir, PagamentoIdLink, PagamentoOrderNumber, Capturar, Cancelar };
  std::string Executa(Operacao op, const std::string& AIdPedido, std::string& AJsonRetorno);
  void ValidaToken(TVelmorraCheckoutConn& conn, const std::string& api, const std::string& pedido);
  void Grava(Operacao op, const CheckoutPedido& p, const std::string& retorno, db::OwnConnection& propria);
  db::Connection* sessao_ = nullptr;
};
