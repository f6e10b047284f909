// TALVO_VEN.PKG_ITEM_PEDIDO_LOTE: weighed boxes of order items.
//
// volumes(sequencial_item_pedido, codigo_material): the boxes of the order item
// as printed on an invoice line, "<boxes> CX" followed by " - " and the box
// numbers in order, comma-separated ("3 CX - 101, 102, 107"); Null when the item
// has no box. The material argument is accepted and not used: a box belongs to
// one item.
//
// atualiza_item_pedido(sequencial_item_pedido): the item's weight, units,
// gross weight and quantity to bill from its lots.
//
// atualiza_consist_item_recepcao(id_item_pedido_lote): after a box changed
// order item, the inbound-consistency rows of that box take the lot's product
// and weight again; which order they belong to is the caller's (the transfer
// deletes the source order's rows when its category books consistencies).
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value Volumes(db::Connection& c, const std::vector<db::Value>& a) {
  if (a.empty() || a[0].IsNull()) return db::Value();
  auto st = c.Prepare(
      "SELECT NUMERO_CAIXA FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = :item "
      " ORDER BY NUMERO_CAIXA, ID_ITEM_PEDIDO_LOTE");
  st.Bind("item", a[0]);
  int caixas = 0;
  std::string numeros;
  while (st.Step()) {
    ++caixas;
    const db::Value n = st.Column(0);
    if (n.IsNull()) continue;
    if (!numeros.empty()) numeros += ", ";
    numeros += n.AsString();
  }
  if (caixas == 0) return db::Value();
  return db::Value(std::to_string(caixas) + " CX" + (numeros.empty() ? "" : " - " + numeros));
}

// The item's quantities from its lots: weight, units, gross weight (weight
// plus packaging) and the quantity to bill (units for an item sold by the
// unit, else the weight). An item without lots keeps what it has.
db::Value AtualizaItemPedido(db::Connection& c, const std::vector<db::Value>& a) {
  if (a.empty() || a[0].IsNull()) return {};
  auto st = c.Prepare(
      "SELECT COUNT(*), SUM(NVL(PESO, 0)), SUM(NVL(QUANTIDADE, 0)), SUM(NVL(PESO, 0) + NVL(PESO_EMBALAGEM, 0))"
      "  FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = :item");
  st.Bind("item", a[0]);
  if (!st.Step() || st.Column(0).AsInteger() == 0) return {};
  c.ExecuteWith(
      "UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = :peso, QUANTIDADE_EXPEDIDO = :unidades,"
      " QUANTIDADE_PESO_BRUTO = :bruto,"
      " QUANTIDADE_FATURAR = CASE WHEN TIPO_UNIDADE_MEDIDA = 'U' THEN :unidades ELSE :peso END"
      " WHERE SEQUENCIAL_ITEM_PEDIDO = :item",
      {{"peso", st.Column(1)}, {"unidades", st.Column(2)}, {"bruto", st.Column(3)}, {"item", a[0]}});
  return {};
}

db::Value AtualizaConsistItemRecepcao(db::Connection& c, const std::vector<db::Value>& a) {
  if (a.empty() || a[0].IsNull()) return {};
  c.ExecuteWith(
      "UPDATE TALVO_VEN.CONSISTENCIA_ITEM_RECEPCAO"
      "   SET SEQUENCIAL_PRODUTO = (SELECT L.SEQUENCIAL_PRODUTO FROM TALVO_VEN.ITEM_PEDIDO_LOTE L"
      "                              WHERE L.ID_ITEM_PEDIDO_LOTE = :lote),"
      "       PESO = (SELECT L.PESO FROM TALVO_VEN.ITEM_PEDIDO_LOTE L WHERE L.ID_ITEM_PEDIDO_LOTE = :lote)"
      " WHERE ID_ITEM_PEDIDO_LOTE = :lote",
      {{"lote", a[0]}});
  return {};
}

}  // namespace

void RegisterPkgItemPedidoLote() {
  db::RegisterRoutine("TALVO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return AtualizaConsistItemRecepcao(c, a); });
  db::RegisterRoutine("TALVO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return AtualizaItemPedido(c, a); });
  db::RegisterRoutine("TALVO_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return Volumes(c, a); });
}

}  // namespace database::packages
