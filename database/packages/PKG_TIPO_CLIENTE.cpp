// TALVO_FIN.PKG_TIPO_CLIENTE.ATUALIZAR_TABELA_PRECO_CLIENTE(sequencial_tipo_cliente,
// codigo_cliente): a client whose type keeps a standard price-table list gets
// exactly that list: its own rows of TALVO_FIN.CLIENTE_TABELA_PRECO are
// replaced by the type's rows of TALVO_FIN.TIPO_CLIENTE_TABELA_PRECO, each with
// the type's default flag. A Null client changes nothing.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

void RegisterPkgTipoCliente() {
  db::RegisterRoutine(
      "TALVO_FIN.PKG_TIPO_CLIENTE.ATUALIZAR_TABELA_PRECO_CLIENTE", db::RoutineKind::Procedure,
      [](db::Connection& c, std::vector<db::Value>& a) {
        const db::Value tipo = a.size() > 0 ? a[0] : db::Value();
        const db::Value cliente = a.size() > 1 ? a[1] : db::Value();
        if (cliente.IsNull()) return db::Value();
        // Both steps or neither.
        db::Connection::StatementScope escopo(c);
        c.ExecuteWith("DELETE FROM TALVO_FIN.CLIENTE_TABELA_PRECO WHERE CODIGO_CLIENTE = :cliente", {{"cliente", cliente}});
        c.ExecuteWith(
            "INSERT INTO TALVO_FIN.CLIENTE_TABELA_PRECO (ID_CLIENTE_TABELA_PRECO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO,"
            " PADRAO) SELECT TALVO_FIN.SQ_CLIENTE_TABELA_PRECO.NEXTVAL, :cliente, T.SEQUENCIAL_TABELA_PRECO,"
            " NVL(T.PADRAO, 0) FROM TALVO_FIN.TIPO_CLIENTE_TABELA_PRECO T WHERE T.SEQUENCIAL_TIPO_CLIENTE = :tipo",
            {{"cliente", cliente}, {"tipo", tipo}});
        escopo.Release();
        return db::Value();
      });
}

}  // namespace database::packages
