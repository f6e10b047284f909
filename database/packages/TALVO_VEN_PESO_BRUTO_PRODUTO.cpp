// TALVO_VEN.PESO_BRUTO_PRODUTO(sequencial_produto, peso, quantidade_peca,
// quantidade_caixa): the gross weight of a shipped quantity: the net weight
// plus the boxes times the weight of the product's packaging (none: nothing
// added). An unknown product gives the net weight.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Routines.h"

namespace database::packages {

void RegisterTalvoVenPesoBrutoProduto() {
  db::RegisterRoutine("TALVO_VEN.PESO_BRUTO_PRODUTO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        auto num = [&](size_t i) { return i < a.size() && !a[i].IsNull() ? a[i].AsFloat() : 0.0; };
                        const double peso = num(1);
                        if (a.empty() || a[0].IsNull()) return db::Value(peso);
                        const db::Value emb = c.QueryValue(
                            "SELECT NVL(E.PESO, 0) FROM TALVO_VEN.PRODUTO P"
                            "  JOIN TALVO_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = P.ID_EMBALAGEM"
                            " WHERE P.SEQUENCIAL_PRODUTO = :p",
                            {{"p", a[0]}});
                        const double caixas = num(3);
                        const double embalagem = emb.IsNull() ? 0.0 : emb.AsFloat();
                        return db::Value(db::RoundSignificant(peso + caixas * embalagem, 15));
                      });
}

}  // namespace database::packages
