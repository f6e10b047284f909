// TALVO_FIN.PKG_TITULO_PAGAR: releases of due dates of titles to pay.
//
// LiberacaoVencimentoPagar(codigo_empresa, codigo_fornecedor, numero_titulo,
// usuario_liberado, data_vencimento) is 1 when TALVO_FIN.LIBERACAO_VENCIMENTO_PAGAR
// holds a release of that due date (the day; the time is ignored) of that
// title (blanks around it ignored) of that supplier in that company for that
// user (letter case and blanks ignored), else 0. A Null argument matches
// nothing, as in an Oracle comparison.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

db::Value LiberacaoVencimentoPagar(db::Connection& c, const std::vector<db::Value>& a) {
  for (size_t i = 0; i < 5; ++i)
    if (Arg(a, i).IsNull()) return db::Value(int64_t{0});
  const db::Value liberacoes = c.QueryValue(
      "select count(*) from talvo_fin.liberacao_vencimento_pagar "
      " where codigo_empresa = :codigo_empresa "
      "   and codigo_fornecedor = :codigo_fornecedor "
      "   and TRIM(numero_titulo) = TRIM(:numero_titulo) "
      "   and UPPER(TRIM(usuario_liberado)) = UPPER(TRIM(:usuario_liberado)) "
      "   and TRUNC(data_vencimento) = TRUNC(:data_vencimento)",
      {{"codigo_empresa", Arg(a, 0)},
       {"codigo_fornecedor", Arg(a, 1)},
       {"numero_titulo", db::Value(Arg(a, 2).AsString())},
       {"usuario_liberado", db::Value(Arg(a, 3).AsString())},
       {"data_vencimento", Arg(a, 4)}});
  return db::Value(int64_t{liberacoes.AsInteger() > 0 ? 1 : 0});
}

}  // namespace

void RegisterPkgTituloPagar() {
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return LiberacaoVencimentoPagar(c, a); });
}

}  // namespace database::packages
