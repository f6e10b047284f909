// The amounts of a supplier advance that are no longer free for purchase invoices:
// TALVO_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento(titulo): the part of the advance title
// settled by compensating other titles of the supplier (TALVO_FIN.COMPENSACAO_ADIANTAMENTO); Null
// when none.
// TALVO_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(adiantamento): the value of the titles
// to receive that reimburse the advance (TALVO_FIN.ADIANTAMENTO_RESARCIMENTO), received or not:
// what the supplier gives back is not used by an invoice. 0 when none, also for no advance.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

const char* const kSqlValorCompensacaoAdiantamento =
    "SELECT SUM(C.VALOR) FROM TALVO_FIN.COMPENSACAO_ADIANTAMENTO C WHERE C.SEQUENCIAL_TITULO_PAGAR = :titulo";
const char* const kSqlValorRessarcimento =
    "SELECT NVL(SUM(T.VALOR), 0) FROM TALVO_FIN.ADIANTAMENTO_RESARCIMENTO R"
    "  JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
    " WHERE R.ID_ADIANTAMENTO_FORNECEDOR = :adiantamento";

namespace {

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

}  // namespace

void RegisterPkgAdiantamentoFornecedor() {
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (Arg(a, 0).IsNull()) return db::Value();
                        return c.QueryValue(kSqlValorCompensacaoAdiantamento, {{"titulo", Arg(a, 0)}});
                      });
  db::RegisterRoutine("TALVO_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return c.QueryValue(kSqlValorRessarcimento, {{"adiantamento", Arg(a, 0)}});
                      });
}

}  // namespace database::packages
