// TALVO_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE(id_devolucao_cliente_item):
// the lot numbers of a returned item, each once, in order, joined by ", "
// ("L0412, L0413"); Null when the item has no lot with a number.
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

void RegisterPkgDevolucaoClienteItem() {
  db::RegisterRoutine("TALVO_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (a.empty() || a[0].IsNull()) return db::Value();
                        auto st = c.Prepare(
                            "SELECT DISTINCT L.NUMERO_LOTE FROM TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE L"
                            " WHERE L.ID_DEVOLUCAO_CLIENTE_ITEM = :item AND L.NUMERO_LOTE IS NOT NULL"
                            " ORDER BY L.NUMERO_LOTE");
                        st.Bind("item", a[0]);
                        std::string lotes;
                        while (st.Step()) lotes += (lotes.empty() ? "" : ", ") + st.Column(0).AsString();
                        return lotes.empty() ? db::Value() : db::Value(lotes);
                      });
}

}  // namespace database::packages
