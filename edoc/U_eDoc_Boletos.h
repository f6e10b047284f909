#pragma once
// The money side of a send, shared by both managers (U_eDoc_Boletos.cpp):
// the bank slips of the invoices just processed — generated and mailed by
// receivables' bank-slip form (documentos::CriaBoletos) when the default
// account's remittance type is "SM", registered at the slip-registration
// service when it is "PM", "PA" or (native screen) "PG" —, the four Supplier
// Pay steps of TALVO_VEN.PKG_SUPPLIER_PAY and the checks and capture of card
// pre-authorisations of payment-link orders.
//
// The registration client belongs to receivables and the payment-link
// checkout to the outside-service integrations: the managers reach them
// through the contracts below. Receivables installs the registration client
// when the plug-in loads (finance/BoletosEdoc); the checkout has no installer
// yet, so the card steps say it is not available and keep card orders out of
// the send.
#include <functional>
#include <memory>
#include <string>

namespace db {
class DataSet;
}
namespace ui {
class Component;
class RichLog;
}  // namespace ui

namespace boletos {

// The slip-registration client over the manager's title query (the columns
// of Q_ParametrosPlugBoleto).
class RegistroBoletos {
public:
  virtual ~RegistroBoletos() = default;
  // Registers the slips of the titles; its own failures go to the log.
  virtual void IncluirBoletos(db::DataSet& titulos, db::DataSet& observacao, ui::RichLog* log) = 0;
  // Fetches the registered slips of the titles (module "GESTAO_VENDAS", origin "E-DOC") and stores them.
  virtual void ConsultarBoletos(db::DataSet& titulos, const std::string& modulo, const std::string& origem) = 0;
  // The registered slips of the titles through the service's print batch ("Print").
  virtual void ImprimirBoletos(db::DataSet& titulos, const std::string& acao) = 0;
};
using CriaRegistroFn = std::function<std::unique_ptr<RegistroBoletos>()>;
// Installs the client (empty: not available); returns the one it replaces.
CriaRegistroFn DefineRegistroBoletos(CriaRegistroFn fn);
std::unique_ptr<RegistroBoletos> CriaRegistroBoletos();

// The payment-link checkout (TCieloCheckout): each call takes the order
// number as text, gives the JSON reply in `resposta` and returns "OK" or the
// error text.
class CheckoutCartao {
public:
  virtual ~CheckoutCartao() = default;
  // Reads the order's payment and updates its card situation and history.
  virtual std::string ConsultarPagamentoCheckoutOrderNumber(const std::string& pedido, std::string& resposta) = 0;
  // Captures the pre-authorised amount of the order.
  virtual std::string CapturarTransacao(const std::string& pedido, std::string& resposta) = 0;
};
using CriaCheckoutFn = std::function<std::unique_ptr<CheckoutCartao>()>;
CriaCheckoutFn DefineCheckoutCartao(CriaCheckoutFn fn);
std::unique_ptr<CheckoutCartao> CriaCheckoutCartao();

// "Integração Vendas Cartão": the caption the card steps name when the checkout is missing.
extern const char* const kCaptionVendasCartao;

}  // namespace boletos

namespace edoc_sql {

// The open titles of collection species "CO" with what the slip registration
// reads ("/*PRG# 9070*/"); optional blocks CRITERIO-00 (titles of key 10) and
// CRITERIO-01 (invoices of key 9, in the invoice join and the outer filter).
extern const char* const kParametrosPlugBoleto;
// The ordering every opening appends to the restored text.
extern const char* const kOrdemPlugBoleto;

}  // namespace edoc_sql
