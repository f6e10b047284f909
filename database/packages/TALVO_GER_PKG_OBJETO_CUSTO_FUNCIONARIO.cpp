// TALVO_GER.PKG_OBJETO_CUSTO_FUNCIONARIO.NIVEL(classificacao): the level of a
// cost object in its tree, read from its classification: one more than the
// dots it holds ("1" is 1, "1.02.003" is 3); Null for a Null classification.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

void RegisterPkgObjetoCustoFuncionario() {
  db::RegisterRoutine("TALVO_GER.PKG_OBJETO_CUSTO_FUNCIONARIO.NIVEL", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) {
                        if (a.empty() || a[0].IsNull()) return db::Value();
                        const std::string c = a[0].AsString();
                        int64_t nivel = 1;
                        for (char ch : c) nivel += ch == '.';
                        return db::Value(nivel);
                      });
}

}  // namespace database::packages
