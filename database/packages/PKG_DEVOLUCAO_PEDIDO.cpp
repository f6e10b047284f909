// Returns of goods.
//
// TALVO_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO(id_devolucao_pedido,
// sequencial_instrucao_receber): relates a collection instruction given to a
// title of the returned order with the return (TALVO_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO),
// in the caller's transaction; relating it twice keeps one row. A Null
// argument is refused (ORA-20001).
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

db::Value RelacionaInstrucao(db::Connection& c, const std::vector<db::Value>& a) {
  if (Arg(a, 0).IsNull() || Arg(a, 1).IsNull())
    db::RaiseApplicationError(20001, "Devolução e instrução de cobrança são obrigatórias para o relacionamento.");
  c.ExecuteWith(
      "INSERT INTO TALVO_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_INSTRUCAO_RECEBER)"
      " SELECT :d, :i FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO X"
      "  WHERE X.ID_DEVOLUCAO_PEDIDO = :d AND X.SEQUENCIAL_INSTRUCAO_RECEBER = :i)",
      {{"d", Arg(a, 0)}, {"i", Arg(a, 1)}});
  return db::Value();
}

}  // namespace

void RegisterPkgDevolucaoPedido() {
  db::RegisterRoutine("TALVO_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return RelacionaInstrucao(c, a); });
}

}  // namespace database::packages
