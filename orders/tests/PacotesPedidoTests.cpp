// The database functions the order list calls inside its SQL.
#include <gtest/gtest.h>

#include "database/Schema.h"
#include "platform/db/Connection.h"

namespace {

// Calls the database's package functions by selecting them from DUAL and compares the value each
// returns, with no form involved. Every test starts from a new test database holding two clients
// and the naming parameters of two companies, and adds the further rows its functions read.
class PacotesPedido : public ::testing::Test {
protected:
  void SetUp() override {
    c = database::NewTestDatabase();
    c->Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA) VALUES (1, 'RAZAO', 'FANTASIA')");
    // Client 2 has no NOME_FANTAZIA, which the fallback case of the name test needs.
    c->Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (2, 'SO RAZAO')");
    // Company 1 names clients by RAZAO_SOCIAL ('R') and company 2 by NOME_FANTAZIA ('F').
    c->Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE) VALUES (1, 'R')");
    c->Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE) VALUES (2, 'F')");
  }
  // A null comes back as a visible marker, so a table of expected texts can hold it like any other
  // result.
  std::string Texto(const std::string& sql) {
    db::Value v = c->QueryValue(sql);
    return v.IsNull() ? "<null>" : v.AsString();
  }
  std::unique_ptr<db::Connection> c;
};

}  // namespace

TEST_F(PacotesPedido, ClientNameFollowsTheCompanysNaming) {
  // The arguments are client, then company. Company 2 wants the trade name, so client 1 gives
  // FANTASIA while client 2 falls back to SO RAZAO. Company 9 has no parameter row and behaves
  // like 'F'; client 7 does not exist and gives null.
  struct Caso {
    const char* chamada;
    const char* nome;
  } casos[] = {
      {"RETORNA_NOME_CLIENTE(1, 1)", "RAZAO"},
      {"RETORNA_NOME_CLIENTE(1, 2)", "FANTASIA"},
      {"RETORNA_NOME_CLIENTE(2, 2)", "SO RAZAO"},  // no trade name: the corporate one
      {"RETORNA_NOME_CLIENTE(1, 9)", "FANTASIA"},  // a company without parameters
      {"RETORNA_NOME_CLIENTE(7, 1)", "<null>"},
  };
  for (const Caso& k : casos)
    EXPECT_EQ(Texto(std::string("SELECT TALVO_FIN.PKG_CLIENTE.") + k.chamada + " FROM DUAL"), k.nome) << k.chamada;
}

TEST_F(PacotesPedido, ItemValueFactorAndItemsWaitingForARelease) {
  EXPECT_EQ(c->QueryValue("SELECT TALVO_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(1, 'U', 0, 10, 0, 2, NULL, NULL, "
                          "'KG', 5, 1058, NULL, 'USD', 2) FROM DUAL")
                .AsFloat(),
            100);
  // The factor belongs to a pair of price table and product: for product 1, 30 * 0.5 = 15, while
  // product 2 has no row and gets its 30 back.
  c->Execute("INSERT INTO TALVO_VEN.ITEM_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, FATOR) VALUES (1, 1, 0.5)");
  EXPECT_EQ(c->QueryValue("SELECT TALVO_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(1, 1, 30) FROM DUAL").AsFloat(), 15);
  EXPECT_EQ(c->QueryValue("SELECT TALVO_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(1, 2, 30) FROM DUAL").AsFloat(), 30)
      << "no factor: one for one";
  // Order 9 gets three items, of which 1 and 3 are waiting and 2 is not, so the function called
  // below has to count 2. Without item 2 a plain count of the order's items would pass as well.
  for (int i : {1, 2, 3})
    c->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                   "AGUARDANDO_LIBERACAO) VALUES (:i, 9, 1, :a)",
                   {{"i", db::Value(i)}, {"a", db::Value(i == 2 ? 0 : 1)}});
  EXPECT_EQ(c->QueryValue("SELECT TALVO_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO(9, 1, 1, 1, 1, SYSDATE, 1, 1, "
                          "1, NULL, 0) FROM DUAL")
                .AsInteger(),
            2);
}

TEST_F(PacotesPedido, PaymentKindAllowedWithACondition) {
  c->Execute("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'BOLETO')");
  // A filled DATA_BAIXA is what makes kind 2 a retired one.
  c->Execute("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, DATA_BAIXA) VALUES (2, 'OLD', SYSDATE)");
  // Condition 10 has a single instalment at zero days, which is enough for it to count as having
  // instalments; condition 11 gets no row.
  c->Execute("INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES (10, 1, 0)");
  // Just the first pair has both a current kind and a condition with instalments. The others each
  // break one of the two, so a failure points at the check that went wrong.
  struct Caso {
    const char* chamada;
    int64_t permitida;
  } casos[] = {
      {"(1, 10)", 1},
      {"(2, 10)", 0},     // a retired kind
      {"(1, 11)", 0},     // a condition without instalments
      {"(9, 10)", 0},     // no such kind
      {"(NULL, 10)", 0},
      {"(1, NULL)", 0},
  };
  // The text of a case is the whole argument list with its parentheses, appended directly to the
  // function's name.
  for (const Caso& k : casos)
    EXPECT_EQ(c->QueryValue(std::string("SELECT TALVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA") + k.chamada +
                            " FROM DUAL")
                  .AsInteger(),
              k.permitida)
        << k.chamada;
  EXPECT_EQ(Texto("SELECT TALVO_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(NULL, NULL, 1) FROM DUAL"), "<null>")
      << "no condition: no due dates";
}
