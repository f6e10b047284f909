// TALVO_VEN.PKG_CONDICAO_DESCONTO: the order header's discounts a commercial
// agreement (TALVO_VEN.CONDICAO_DESCONTO) gives and the highest ones a clerk
// may type, each a function of (company, representative, client, payment
// kind, payment condition). The rule is in CondicaoDesconto.h; a Null key of
// the order matches only the agreements that leave that key empty.
#include "database/packages/CondicaoDesconto.h"
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

void RegisterPkgCondicaoDesconto() {
  for (const FuncaoCondicaoDesconto& f : kFuncoesCondicaoDesconto) {
    db::RegisterRoutine(f.nome, db::RoutineKind::Function,
                        [sql = CondicaoDescontoSql(f.coluna)](db::Connection& c, std::vector<db::Value>& a) {
                          a.resize(5);
                          return c.QueryValue(sql, {{"empresa", a[0]},
                                                    {"representante", a[1]},
                                                    {"cliente", a[2]},
                                                    {"especie", a[3]},
                                                    {"condicao", a[4]}});
                        });
  }
}

void RegisterPkgClienteLocalEntrega() {
  db::RegisterRoutine("TALVO_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        a.resize(2);
                        return c.QueryValue(kRetornaLocalEntregaSql, {{"cliente", a[0]}, {"local", a[1]}});
                      });
}

}  // namespace database::packages
