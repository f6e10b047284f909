// TALVO_VEN.PKG_ITEM_PEDIDO_LOTE: weighed boxes of order items.
//
// volumes(sequencial_item_pedido, codigo_material): the boxes of the order item
// as printed on an invoice line, "<boxes> CX" followed by " - " and the box
// numbers in order, comma-separated ("3 CX - 101, 102, 107"); Null when the item
// has no box. The material argument is accepted and not used: a box belongs to
// one item.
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

}  // namespace

void RegisterPkgItemPedidoLote() {
  db::RegisterRoutine("TALVO_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return Volumes(c, a); });
}

}  // namespace database::packages
