// TALVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO: the prices a price table gives
// an order item. The order detail reads three of them for each item row:
// PRECO_MINIMO (0 or less: none), PRECO_MINIMO_TABELA and
// PESO_MINIMO_NEGOCIADO. It is called as a procedure with the fifteen inputs
// (table, product, company, client, payment condition, date, product line,
// sales region, representative, payment kind, commercial section, weight,
// planned quantity, item key, FIFO campaign) followed by those three outputs.
//
// Our rule: the table's price of the product is its minimum, read by the
// table's price type: a table of type "CO" keeps one price per payment
// condition (TALVO_VEN.ITEM_PRECO), any other type one price per product
// (TALVO_VEN.ITEM_TABELA_PRECO). A cancelled table, or a product the table
// does not price, gives 0. The negotiated weight is the planned quantity.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

void RegisterPkgTabelaPreco() {
  db::RegisterRoutine(
      "TALVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO", db::RoutineKind::Procedure,
      [](db::Connection& c, std::vector<db::Value>& a) {
        a.resize(18);
        const db::Value preco = c.QueryValue(
            "SELECT CASE WHEN NVL(T.CANCELADO, 0) = 1 THEN NULL\n"
            "            WHEN T.TIPO_PRECO = 'CO' THEN\n"
            "              (SELECT MAX(I.PRECO) FROM TALVO_VEN.ITEM_PRECO I\n"
            "                WHERE I.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
            "                  AND I.SEQUENCIAL_PRODUTO = :PRODUTO\n"
            "                  AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)\n"
            "            ELSE (SELECT MAX(I.PRECO) FROM TALVO_VEN.ITEM_TABELA_PRECO I\n"
            "                   WHERE I.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
            "                     AND I.SEQUENCIAL_PRODUTO = :PRODUTO) END\n"
            "  FROM TALVO_VEN.TABELA_PRECO T\n"
            " WHERE T.SEQUENCIAL_TABELA_PRECO = :TABELA",
            {{"TABELA", a[0]}, {"PRODUTO", a[1]}, {"CONDICAO", a[4]}});
        const double minimo = preco.IsNull() ? 0.0 : preco.AsFloat();
        a[15] = db::Value(minimo);
        a[16] = db::Value(minimo);
        a[17] = a[12].IsNull() ? db::Value(0.0) : a[12];
        return db::Value();
      });
}

}  // namespace database::packages
