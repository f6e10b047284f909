#pragma once
// Re-invoicing of returned goods: the operations that put a new order for goods of an occurrence
// bulletin on the bulletin's load list (creating it from the returned order's transport), link it
// to the bulletin, or undo it. The bulletin screens are not part of this system: what they would
// hand over is the context below.
#include <string>

#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"

// The open occurrence bulletin as its screen hands it over.
class IContextoBoletimOcorrencia {
public:
  virtual ~IContextoBoletimOcorrencia() = default;
  // The bulletin row (ID_BOLETIM_OCORRENCIA_DEV ...).
  virtual db::Value Boletim(const std::string& campo) const = 0;
  // The re-invoicing order's row (CODIGO_EMPRESA, DATA_EMISSAO, SEQUENCIAL_REGIAO_VENDA).
  virtual db::Value Pedido(const std::string& campo) const = 0;
  // The returned order's load list (UF_PLACA, CODIGO_VEICULO, PLACA_VEICULO, PLACA_CARRETA ...).
  virtual db::Value Romaneio(const std::string& campo) const = 0;
  // The screen keeps the bulletin pending when an order is undone.
  virtual bool MantemPendente() const = 0;
  // The bulletin row being edited takes the stored re-invoicing state.
  virtual void AtualizaBoletim(const db::Value& pendente, const std::string& descricao) = 0;
  // The order detail hands over its order row, which Pedido() then reads.
  virtual void UsaPedido(db::DataSet& pedido) = 0;
  // Adds the bulletin's returned products to the order, once it is on the bulletin's load list.
  virtual void IncluiProdutos(double pedido) = 0;
};

// The bulletin open on a bulletin screen, which sets it while it is open; none in this system, so
// the order detail's "Inclui Produto do Boletim de Ocorrência" refuses. Tests put a context in.
IContextoBoletimOcorrencia*& BoletimOcorrenciaAberto();

namespace refaturamento {

// A plate of 7 characters gets a blank after its third; any other is written as read.
std::string FormataPlaca(const db::Value& placa);
// The load list the bulletin's re-invoicing orders share while none of them is invoiced, or 0.
double buscarRomaneioRefaturamento(db::Database& banco, double boletim);
// Puts the order on the bulletin's load list (a new one when needed), links it and closes it: all in
// one transaction, so a failure leaves nothing behind.
void incluirPedidoRomaneioRefaturamento(db::Database& banco, IContextoBoletimOcorrencia& contexto, double pedido,
                                        double boletim);
void relacionarPedidoBoletim(db::Database& banco, double romaneio, double pedido, double boletim);
// Removes the order, its items and its link; the bulletin is no longer pending unless kept.
void desfazerPedidoRefaturamento(db::Database& banco, IContextoBoletimOcorrencia& contexto, double pedido);
void atualizarSituacaoRefaturamento(db::Database& banco, IContextoBoletimOcorrencia& contexto);

}  // namespace refaturamento
