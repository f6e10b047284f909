// The production and expiry text a certificate prints under a product, called
// inside SQL and as the package's routine, on whichever database the tests run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/Schema.h"
#include "platform/db/Routines.h"

namespace {

TEST(DataProducaoValidadeCertf, TheOrdersBoxesOfTheProductGiveTheirDatesOrRanges) {
  auto c = database::NewTestDatabase();
  // Order 60: product 40 in two boxes of different days, 41 in two boxes of one day at different hours
  // (and an item of it without lots), 43 a lot without its box, 44 a box with an expiry only,
  // 42 no lot at all. Order 70 ships product 40 from later boxes.
  c->Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES "
             "(61, 60, 40), (62, 60, 41), (63, 60, 42), (64, 60, 43), (65, 60, 44), (66, 60, 41), (71, 70, 40)");
  c->Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO,"
             " DATA_PRODUCAO) VALUES (1, 61, 40, NULL), (2, 61, 40, NULL), (3, 62, 41, NULL), (4, 62, 41, NULL),"
             " (5, 64, 43, TO_DATE('05/03/2026', 'DD/MM/YYYY')), (6, 65, 44, NULL), (7, 71, 40, NULL)");
  c->Execute(
      "INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, DATA_PRODUCAO, DATA_VALIDADE) VALUES"
      " (1, 1, TO_DATE('04/03/2026', 'DD/MM/YYYY'), TO_DATE('02/06/2026', 'DD/MM/YYYY')),"
      " (2, 2, TO_DATE('02/03/2026', 'DD/MM/YYYY'), TO_DATE('31/05/2026', 'DD/MM/YYYY')),"
      " (3, 3, TO_DATE('02/03/2026 10:30', 'DD/MM/YYYY HH24:MI'), TO_DATE('31/05/2026', 'DD/MM/YYYY')),"
      " (4, 4, TO_DATE('02/03/2026 08:00', 'DD/MM/YYYY HH24:MI'), TO_DATE('31/05/2026 23:59', 'DD/MM/YYYY HH24:MI')),"
      " (6, 6, NULL, TO_DATE('30/06/2026', 'DD/MM/YYYY')),"
      " (7, 7, TO_DATE('10/03/2026', 'DD/MM/YYYY'), TO_DATE('08/06/2026', 'DD/MM/YYYY'))");
  const db::Value nulo;
  struct Caso {
    db::Value pedido, produto;
    const char* esperado;  // nullptr: Null
  } casos[] = {
      {60, 40, "PRODUÇÃO: 02/03/2026 A 04/03/2026 VALIDADE: 31/05/2026 A 02/06/2026"},
      {60, 41, "PRODUÇÃO: 02/03/2026 VALIDADE: 31/05/2026"},
      {60, 43, "PRODUÇÃO: 05/03/2026"},
      {60, 44, "VALIDADE: 30/06/2026"},
      {60, 42, nullptr},
      {70, 40, "PRODUÇÃO: 10/03/2026 VALIDADE: 08/06/2026"},
      {70, 41, nullptr},
      {nulo, 40, nullptr},
  };
  for (const Caso& k : casos) {
    const std::string onde = "order " + k.pedido.AsString() + ", product " + k.produto.AsString();
    const db::Value v =
        c->QueryValue("SELECT TALVO_VEN.PKG_PEDIDO.DATA_PRODUCAO_VALIDADE_CERTF(:p, :r) FROM DUAL",
                      {{"p", k.pedido}, {"r", k.produto}});
    std::vector<db::Value> args{k.pedido, k.produto};
    const db::Value rotina = db::FindRoutine("TALVO_VEN.PKG_PEDIDO.DATA_PRODUCAO_VALIDADE_CERTF")->fn(*c, args);
    if (k.esperado) {
      EXPECT_EQ(v.AsString(), k.esperado) << onde;
      EXPECT_EQ(rotina.AsString(), k.esperado) << onde;
    } else {
      EXPECT_TRUE(v.IsNull() || v.AsString().empty()) << onde << ": " << v.AsString();
      EXPECT_TRUE(rotina.IsNull() || rotina.AsString().empty()) << onde << ": " << rotina.AsString();
    }
  }
}

}  // namespace
