// The catalog view of the schemas' columns (ALL_TAB_COLUMNS), which screens ask whether a typed
// name is a column of a table; the same on both back-ends.
#include <gtest/gtest.h>

#include <string>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Params.h"
#include "platform/db/Value.h"

namespace {

int64_t Conta(db::Connection& c, const std::string& dono, const std::string& tabela, const std::string& coluna) {
  auto st = c.Prepare(
      "SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = :dono AND TABLE_NAME = :tabela AND COLUMN_NAME = :coluna");
  st.BindAll({{"dono", dono}, {"tabela", tabela}, {"coluna", coluna}});
  EXPECT_TRUE(st.Step());
  return st.Column(0).AsInteger();
}

TEST(CatalogoColunas, TheCatalogListsEachColumnOfTheSchemasTablesAndViewsOnce) {
  auto c = database::NewTestDatabase();
  struct Caso {
    const char* dono;
    const char* tabela;
    const char* coluna;
    int64_t linhas;
  };
  const Caso casos[] = {
      {"TALVO_FIN", "TITULO_PAGAR_MODALIDADE", "VALOR", 1},
      {"TALVO_FIN", "TITULO_PAGAR_MODALIDADE", "CODIGO_BARRA_BOLETO", 1},
      {"TALVO_FIN", "TITULO_PAGAR_MODALIDADE", "VALORR", 0},
      {"TALVO_FIN", "TITULO_PAGAR_MODALIDADE", "valor", 0},
      {"TALVO_FIN", "V_CONFIG_BOLETO", "DESCRICAO_TIPO", 1},
      {"TALVO_MAT", "TITULO_PAGAR_MODALIDADE", "VALOR", 0},
      {"TALVO_FIN", "BANCO", "NOME", 1},
  };
  for (const Caso& k : casos)
    EXPECT_EQ(Conta(*c, k.dono, k.tabela, k.coluna), k.linhas) << k.dono << "." << k.tabela << "." << k.coluna;
  // The catalog's own tables are not a schema's.
  auto st = c->Prepare("SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER IN ('SYS', 'TALVO_ORA', 'TALVO_SYS')");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Column(0).AsInteger(), 0);
}

}  // namespace
