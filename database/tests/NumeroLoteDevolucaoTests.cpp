// The lot numbers of a returned item as SQL reads them on either database:
// each number once, in order, lots without a number left out, Null for an
// item without lots.
#include <gtest/gtest.h>

#include "database/Schema.h"
#include "platform/db/Connection.h"

namespace {

TEST(NumeroLoteDevolucao, ListsTheItemsLotsOnceEachInOrder) {
  auto c = database::NewTestDatabase();
  const struct {
    int id, item;
    const char* numero;
  } lotes[] = {{1, 10, "L0413"}, {2, 10, "L0412"}, {3, 10, "L0413"}, {4, 10, nullptr}, {5, 11, nullptr}};
  for (const auto& l : lotes)
    c->ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (ID_DEVOLUCAO_CLIENTE_ITEM_LOTE,"
                   " ID_DEVOLUCAO_CLIENTE_ITEM, NUMERO_LOTE) VALUES (:i, :item, :n)",
                   {{"i", l.id}, {"item", l.item}, {"n", l.numero ? db::Value(l.numero) : db::Value()}});
  const auto lote = [&](const db::Value& item) {
    return c->QueryValue("SELECT TALVO_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE(:item) FROM DUAL", {{"item", item}});
  };
  EXPECT_EQ(lote(10).AsString(), "L0412, L0413");
  EXPECT_TRUE(lote(11).IsNull()) << "a lot without a number";
  EXPECT_TRUE(lote(12).IsNull()) << "no lot";
  EXPECT_TRUE(lote(db::Value()).IsNull());
}

}  // namespace
