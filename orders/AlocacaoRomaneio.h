#pragma once
// The statements and writes behind the load-list allocation screens
// (TF_AdicionaPedidoRomaneio and its loading-order twin): the order lists of
// both screens, the load list being built, and the actions that change it.
// Every action runs its writes in one transaction of the session: a new load
// list, its orders and their renumbering together; an order is tied only
// while it is in no load list, so two desks allocating at once never put an
// order on two load lists (the one that comes second is told which orders
// were taken and writes nothing for them).
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/Value.h"

namespace alocacao_romaneio {

// A refusal of an action, with the clerk's text; nothing was written.
class Recusa : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The order list of a screen: the twin (`carregamento`) or the plain screen,
// by region or team, with the delivery-date filter or without. Parameters:
// CODIGO_EMPRESA, DATA, DATA_FINAL, CODIGO_EQUIPE_VENDA (team; 0 every team)
// or SEQUENCIAL_REGIAO_VENDA (region; 0 every region); the plain screen also
// FILTRAR_DATA (0: no emission-date condition) and VISUALIZA_PEDIDOS_USUARIO;
// the filter variants DATA_INICIAL_FILTRO and DATA_FINAL_FILTRO. The plain
// screen's queries without the filter carry the line /*FILTRO_PEDIDOS*/.
std::string SqlPedidos(bool carregamento, bool regiao, bool filtroData);
// The load list's orders (ROMANEIO, CODIGO_EMPRESA) with POSICAO and QDTE_EXPEDIDO.
std::string SqlPedidoRomaneio(bool carregamento);
// The candidates of the selection dialog by mode; `porNumero` adds the
// condition on :ROMANEIO.
std::string SqlRomaneiosSelecao(bool regiao, bool porNumero);
// The session user's pending load lists ("Romaneio", "Data").
extern const char* const kSqlRomaneiosPendentes;
// POSSUI_ROTEIRIZACAO and ROTEIRIZADOR of a load list (ROMANEIO, CODIGO_EMPRESA).
extern const char* const kSqlVerificaRoteirizacao;
// The load's weight in kilos (ROMANEIO).
extern const char* const kSqlPesoRomaneio;

// How the orders tied by an action are numbered.
enum class Numeracao {
  Seguida,     // after the load list's highest loading order, one by one in batch order
  Unica,       // every order of the batch: the highest plus the batch size
  Quantidade,  // every order of the batch: the number of orders in the load list
  Posicao,     // the whole load list 1..n in its list order
};

// The row of a load list created with its first orders.
struct NovoRomaneio {
  double empresa = 0;
  db::Value dataSaida, regiao, objetoCusto, modalidadeFrete;
  std::string usuario;
};

struct PedidoIncluido {
  double pedido = 0;
  std::string usuario;
  db::TDateTime data = 0;
};

struct Inclusao {
  double romaneio = 0;           // 0 when nothing was written
  std::vector<double> tomados;   // orders another desk put in a load list meanwhile
  int incluidos = 0;
};

// Ties the orders to `romaneio` (0 with `novo`: a new load list, created only
// when at least one order is tied) and numbers them; `carregamento` gives the
// twin's list order. Nothing is written when no order can be tied.
Inclusao IncluiPedidos(db::Connection& c, double romaneio, const NovoRomaneio* novo,
                       const std::vector<PedidoIncluido>& pedidos, Numeracao numeracao, bool carregamento);

// Checks of an action, before anything is written.
// The first order whose category's cost object is not the load list's (both
// null read as 0) refuses with the order's key.
void ValidaObjetoCusto(db::Connection& c, const std::vector<double>& pedidos, const db::Value& objetoCustoRomaneio);
// The cost object of an order's category; null when it has none.
db::Value ObjetoCustoPedido(db::Connection& c, double pedido);
// The first billed order refuses the removal with its key.
void ValidaRemocao(db::Connection& c, const std::vector<double>& pedidos);

struct Remocao {
  int restantes = 0;
  bool romaneioExcluido = false;
};
// Puts the orders back (in no load list, loading order 0), renumbers those
// left 1..n in list order and, when none is left, deletes the load list when
// `usuario` created it and no billed item refers to it. One transaction.
Remocao RemovePedidos(db::Connection& c, double romaneio, const std::vector<double>& pedidos, bool carregamento,
                      const std::string& usuario);

// Moves an order one place earlier (`adianta`) or later in the loading order.
void MoveOrdem(db::Connection& c, double romaneio, double pedido, bool adianta);

enum class Envio { Enviado, SemParametros };
// Marks the load list sent (EXPEDIDO 1, observations). The plain screen
// (`inverteConformeParametro`) reads the company's UTILIZA_ORDEM_ENTREGA first:
// no parameters row sends nothing; 1 reverses the loading order. One transaction.
Envio EnviaExpedicao(db::Connection& c, double romaneio, double empresa, const std::string& observacoes,
                     bool inverteConformeParametro);

}  // namespace alocacao_romaneio
