// The number of a purchase invoice's next payable title (TALVO_FIN.COMPLEMENTO_TITULO), on both
// back-ends.
#include <gtest/gtest.h>

#include <string>

#include "database/Schema.h"
#include "platform/db/Connection.h"

namespace {

TEST(ComplementoTitulo, TheNumberFollowsTheInvoiceAndItsOwnTitles) {
  auto c = database::NewTestDatabase();
  c->Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA) VALUES (1, 1, 6261)");
  // Of the invoice's titles only its own count: not an advance, a contract title or a tax line's.
  c->Execute("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, ORIGEM,"
             " SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TRIBUTACAO_ENTRADA) VALUES"
             " (1, 1, '6261/1', 10, 'M', 1, NULL), (2, 1, 'AD', 10, 'A', 1, NULL), (3, 1, 'CT', 10, 'T', 1, NULL),"
             " (4, 1, 'IR', 10, 'M', 1, 7)");
  const auto numero = [&](const db::Value& nota, const db::Value& numera, const db::Value& complemento) {
    db::Params p{{"n", nota}, {"c", numera}, {"r", db::Value()}, {"x", complemento}};
    c->Execute("BEGIN TALVO_FIN.COMPLEMENTO_TITULO(:n, :c, :r, :x); END;", p);
    return p[2].value;
  };
  const struct {
    db::Value numera, complemento;
    const char* esperado;
  } casos[] = {{db::Value(1), db::Value(), "6261/2"},
               {db::Value(0), db::Value(), "6261"},
               {db::Value(), db::Value(0), "6261"},
               {db::Value(0), db::Value(3), "6261-3"},
               {db::Value(1), db::Value(3), "6261-3/2"}};
  for (const auto& k : casos) EXPECT_EQ(numero(db::Value(1), k.numera, k.complemento).AsString(), k.esperado) << k.esperado;
  EXPECT_TRUE(numero(db::Value(99), db::Value(1), db::Value()).IsNull());  // no such invoice
}

}  // namespace
