#pragma once
// The master data the Ravex REST API needs before a billed trip or an order
// (the trip-monitoring form's layout "X"): the vehicle's type, its carrier
// and the vehicle ("Envia Carga"); the client type as reference group, the
// state and city, the client as reference point and the products (per order).
// Each id is written back on its row, and a record with an id is not sent
// again.
#include <string>
#include <vector>

#include "services/RavexAutenticacao.h"

namespace ravex {

// The vehicle with its owner and fleet type (the greatest tare of that type's vehicles).
std::vector<Linha> TipoVeiculo(db::Connection& c, double codigoEquipamento);
// The vehicle with its owner's and type's ids, capacities and its axle class (2 or 3).
std::vector<Linha> Veiculo(db::Connection& c, double codigoEquipamento);
// The order with its client (the shipment client, else the client), and the
// place of delivery: the delivery place when it has a UF ("localEntrega"),
// else the client ("cliente"): UF, city, their Ravex ids, address data.
std::vector<Linha> PedidoRavex(db::Connection& c, int empresa, double sequencialPedido);
std::vector<Linha> ItensPedidoRavex(db::Connection& c, int empresa, double sequencialPedido);

// "F" for a person, "J" when the document is a CNPJ (14 digits).
std::string TipoPessoa(const std::string& documento);

// The eight operations of the sequences.
bool enviarTipoVeiculo(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                       const Linha& tipo);
// True also when nothing was found; `existe` says whether the carrier was.
bool localizarTransportadora(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                             const Linha& veiculo, bool& existe);
bool enviarVeiculoRavex(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                        const Linha& veiculo);
bool enviarGrupoReferencia(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                           const Linha& pedido);
bool ObterEstado(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso, const Linha& pedido);
bool ObterCidade(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso, const Linha& pedido);
bool enviarPontoReferencia(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                           const Linha& pedido);
bool enviarProdutos(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso, const Linha& item);
// The two updates no sequence runs (the vehicle and the client's reference point at Ravex, each by
// its stored Ravex id): a PUT to the resource's address followed by that id; the id answered is
// stored again; a refusal logs its failure and aborts, as the sends do.
bool alterarVeiculoRavex(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                         const Linha& veiculo);
bool alterarPontoReferencia(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                            const Linha& pedido);

// "Envia Carga": the type of the load list's vehicle when it has no id, the
// carrier looked up by the owner's CNPJ/CPF, and the vehicle when no carrier
// was found and it has no id. False when a step ended it.
bool EnviaCarga(TF_IntegracaoMonitoramentoViagens& t, double idApi);
// The master data of one order before it goes to the route planner: its
// client type, state and city, the client as reference point and the products
// without an id. False when a step ended it.
bool CadastraPedidoRavex(TF_IntegracaoMonitoramentoViagens& t, double idApi, double sequencialPedido);

}  // namespace ravex
