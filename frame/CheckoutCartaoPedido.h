#pragma once
// The card payment links (TCieloCheckout) as order entry and the document
// managers ask for them: filled into both plug-ins' hooks.
#include <memory>
#include <string>

#include "edoc/U_eDoc_Boletos.h"
#include "orders/ServicosPedido.h"
#include "services/Cielo_API_Checkout.h"

namespace frame {

// "&Fechar" makes the link, "Cancelar Transação do Cartão" reads, voids and deletes it.
class CheckoutPedido : public ICieloCheckout {
public:
  std::string CriarLinkPagamento(const std::string& pedido, std::string& resposta) override {
    return c_.CriarLinkPagamento(pedido, resposta);
  }
  std::string ExcluirLinkPagamento(const std::string& pedido, std::string& resposta) override {
    return c_.ExcluirLinkPagamento(pedido, resposta);
  }
  std::string ConsultarPagamentoIDLink(const std::string& pedido, std::string& resposta) override {
    return c_.ConsultarPagamentoIDLink(pedido, resposta);
  }
  std::string CancelarTransacao(const std::string& pedido, std::string& resposta) override {
    return c_.CancelarTransacao(pedido, resposta);
  }

private:
  TCieloCheckout c_;
};

// The managers read the payment before sending and capture it after.
class CheckoutDocumentos : public boletos::CheckoutCartao {
public:
  std::string ConsultarPagamentoCheckoutOrderNumber(const std::string& pedido, std::string& resposta) override {
    return c_.ConsultarPagamentoCheckoutOrderNumber(pedido, resposta);
  }
  std::string CapturarTransacao(const std::string& pedido, std::string& resposta) override {
    return c_.CapturarTransacao(pedido, resposta);
  }

private:
  TCieloCheckout c_;
};

inline bool RegistraCheckoutCartao() {
  FabricaCieloCheckout() = [] { return std::make_unique<CheckoutPedido>(); };
  boletos::DefineCheckoutCartao([] { return std::make_unique<CheckoutDocumentos>(); });
  return true;
}

}  // namespace frame
