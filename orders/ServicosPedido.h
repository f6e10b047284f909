#pragma once
// The outside services order entry reaches by their contracts: the card
// payment links of the payment-link service (TCieloCheckout), the price
// release list (TF_LiberacaoPreco) and the load-list allocation forms of the
// order follow-ups. Each is asked of
// a factory; an empty factory (the service is not in this version) gives
// null and order entry tells the user. Tests put fakes in.
#include <functional>
#include <memory>
#include <string>

#include "foundation/CamposJson.h"
#include "platform/db/Value.h"

// The payment-link client: every call takes the order key as text, gives the
// service's JSON reply in `resposta` and returns a status, "OK" on success,
// else the error text.
class ICieloCheckout {
public:
  virtual ~ICieloCheckout() = default;
  virtual std::string CriarLinkPagamento(const std::string& pedido, std::string& resposta) = 0;
  virtual std::string ExcluirLinkPagamento(const std::string& pedido, std::string& resposta) = 0;
  virtual std::string ConsultarPagamentoIDLink(const std::string& pedido, std::string& resposta) = 0;
  virtual std::string CancelarTransacao(const std::string& pedido, std::string& resposta) = 0;
};


// What order entry hands the price-release detail for one order item.
struct TLiberacaoTelaPedido {
  double CODIGO_CLIENTE = 0, CODIGO_EMPRESA = 0, CODIGO_REPRESENTANTE = 0, SEQUENCIAL_TABELA_PRECO = 0;
  std::string NUMERO_TABELA;
  double CODIGO_PRODUTO = 0, PRECO_ANTERIOR = 0, PRECO_LIBERADO = 0;
  double DATA = 0;
  double COMISSAO = 0, ALTERA_COMISSAO = 0, PRECO_CUSTO_ANTERIOR = 0, PRECO_CUSTO_LIBERADO = 0,
         ALTERA_PRECO_CUSTO = 0, VENDA_LIBERADA = 0, LIBERADO_PRECO_FORA_ALCADA = 0, PESO_MINIMO_LIBERACAO = 0,
         SEQUENCIAL_CONDICAO_PAGAMENTO = 0;
  std::string CODIGO_CONDICAO_PAGAMENTO;
  double SEQUENCIAL_ITEM_PEDIDO = 0;
};

// The price-release list: searches the company's releases and opens the
// release detail, on an existing release (`liberacao` its key; the element's
// PRECO_LIBERADO becomes the released price) or on a new one (`liberacao`
// null; every field of the element is taken).
class ILiberacaoPreco {
public:
  virtual ~ILiberacaoPreco() = default;
  virtual void AbreLiberacao(double empresa, const db::Value& liberacao, const TLiberacaoTelaPedido& dados) = 0;
};

// The load-list allocation forms of the order follow-ups: shows
// TF_AdicionaPedidoRomaneioCarregamento (`comOrdemCarregamento`) or
// TF_AdicionaPedidoRomaneio modally, with the order list's
// vFiltro_digitacao_pedido and, when the list handed orders over under key 2
// of TALVO.CLAUSULA_IN, the condition for the marker /*FILTRO_PEDIDOS*/ of
// its queries Q_PedidosRegiao and Q_PedidosEquipe (empty: its queries stay as
// they are). The form calls back into the open list (F_DigitacaoPedido) for
// its load-list checks.
class IAlocacaoRomaneio {
public:
  virtual ~IAlocacaoRomaneio() = default;
  virtual void Mostra(bool comOrdemCarregamento, const std::string& vFiltro_digitacao_pedido,
                      const std::string& filtroPedidos) = 0;
};

using FabricaCielo = std::function<std::unique_ptr<ICieloCheckout>()>;
using FabricaLiberacao = std::function<std::unique_ptr<ILiberacaoPreco>()>;
FabricaCielo& FabricaCieloCheckout();
FabricaLiberacao& FabricaLiberacaoPreco();
using FabricaRomaneio = std::function<std::unique_ptr<IAlocacaoRomaneio>()>;
FabricaRomaneio& FabricaAlocacaoRomaneio();
