// The database routines the billing screen's SQL calls: text filters, the
// company permission, the billing date, the document texts, the vehicle text
// and the boxes of an order item.
#include <gtest/gtest.h>

#include <cmath>

#include "database/Schema.h"
#include "platform/db/Connection.h"

namespace {

// Calls the stored database routines directly through SQL and compares their results, with no
// screen involved. Every test gets a new database and logs in as an ordinary user created for it,
// so routines that depend on the connected user have a known one. Valor reads a single value and
// Sql writes the rows a routine will look at, both over the same connection.
class RotinasFaturamento : public ::testing::Test {
protected:
  void SetUp() override {
    c = database::NewTestDatabase();
    c->CreateUser("faturista", "pw");
    c->Login("faturista", "pw");
  }
  db::Value Valor(const std::string& sql, const db::Params& p = {}) { return c->QueryValue(sql, p); }
  void Sql(const std::string& sql, const db::Params& p = {}) { c->ExecuteWith(sql, p); }
  std::unique_ptr<db::Connection> c;
};

// SO_NUMERO keeps the digits and SO_CARACTER drops them; when no character is left the result is
// null, not an empty string. POS takes the searched text first and counts from 1, so '-' in
// '123-02' is at 4. Zero means not found, while a null search text gives null.
TEST_F(RotinasFaturamento, TextFiltersAndPosition) {
  struct Caso {
    const char* sql;
    db::Value esperado;
  } casos[] = {
      {"SELECT TALVO.SO_NUMERO('11.222.333/0001-81') FROM DUAL", "11222333000181"},
      {"SELECT TALVO.SO_NUMERO('NF-') FROM DUAL", db::Value()},
      {"SELECT TALVO.SO_NUMERO(NULL) FROM DUAL", db::Value()},
      {"SELECT TALVO.SO_NUMERO(123) FROM DUAL", "123"},
      {"SELECT TALVO.SO_CARACTER('NF-123/A') FROM DUAL", "NF-/A"},
      {"SELECT TALVO.SO_CARACTER('2024') FROM DUAL", db::Value()},
      {"SELECT TALVO.POS('-', '123-02') FROM DUAL", db::Value(int64_t{4})},
      {"SELECT TALVO.POS('x', '123-02') FROM DUAL", db::Value(int64_t{0})},
      {"SELECT TALVO.POS('1', '123') FROM DUAL", db::Value(int64_t{1})},
      {"SELECT TALVO.POS(NULL, '123') FROM DUAL", db::Value()},
  };
  // The statement is added to the failure message because all cases share this one line.
  for (const auto& k : casos) EXPECT_EQ(Valor(k.sql), k.esperado) << k.sql;
  // Inside a statement over a table, as the carrier check uses it.
  Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ) VALUES (1, 'A', '11222333000181')");
  // Both sides are reduced to digits, so the punctuated parameter matches the plain stored number.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_FIS.EMPRESA WHERE TALVO.SO_NUMERO(CNPJ) = TALVO.SO_NUMERO(:c)",
                  {{"c", "11.222.333/0001-81"}})
                .AsInteger(),
            1);
}

TEST_F(RotinasFaturamento, CompanyPermissionOfTheConnectedUser) {
  // The name is taken from USER on the server, so the row holds it exactly as the database reports
  // it, whatever its letter case.
  Sql("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL");
  Sql("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) VALUES ('OUTRO', 2)");
  EXPECT_EQ(Valor("SELECT TALVO.PERMISSAO_EMPRESA(1) FROM DUAL").AsInteger(), 1);
  // Company 2 does have a row, but for another user, so a check by company alone would fail here.
  EXPECT_EQ(Valor("SELECT TALVO.PERMISSAO_EMPRESA(2) FROM DUAL").AsInteger(), 0);
  EXPECT_EQ(Valor("SELECT TALVO.PERMISSAO_EMPRESA(NULL) FROM DUAL").AsInteger(), 0);
}

TEST_F(RotinasFaturamento, BillingDateByTheControlRows) {
  // Dates are numbers of days, so floor removes the time and whole days can be added or
  // subtracted.
  const double hoje = std::floor(c->SysDate());
  auto data = [&](int empresa) {
    return Valor("SELECT talvo_ven.pkg_nota_saida.data_faturamento(:e) FROM dual", {{"e", empresa}}).AsFloat();
  };
  // Rows are written for company 1 and stay in place, so each step below builds on the earlier
  // ones and their order matters.
  auto controle = [&](int id, double dia, const char* situacao) {
    Sql("INSERT INTO TALVO_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
        "DATA_FATURAMENTO, SITUACAO) VALUES (:i, 1, :d, :s)",
        {{"i", id}, {"d", dia}, {"s", situacao}});
  };
  EXPECT_DOUBLE_EQ(data(1), hoje) << "no parameters: the server's day";
  Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, ATIVAR_CONTROLE_DT_FATURAMENTO) VALUES (1, 1)");
  EXPECT_DOUBLE_EQ(data(1), hoje) << "control on, no row";
  controle(1, hoje - 3, "F");
  EXPECT_DOUBLE_EQ(data(1), hoje) << "a closed date is never the billing date";
  controle(2, hoje + 1, "P");
  EXPECT_DOUBLE_EQ(data(1), hoje + 1) << "the prepared date ahead";
  // The prepared row for tomorrow still exists, so this shows that 'A' takes precedence over 'P'.
  // The added 0.4 is a time of day that the result must drop: hoje - 0.6 becomes hoje - 1.
  controle(3, hoje - 1 + 0.4, "A");
  EXPECT_DOUBLE_EQ(data(1), hoje - 1) << "the open date wins, as a day";
  // All three control rows remain, so only the switch can bring back the server's day.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 0");
  EXPECT_DOUBLE_EQ(data(1), hoje) << "control off";
}

// An unknown code and a null form both give null, not an error or a default text.
TEST_F(RotinasFaturamento, DocumentTexts) {
  struct Caso {
    const char* sql;
    db::Value esperado;
  } casos[] = {
      {"SELECT TALVO_NFE.DESCRICAO_SITUACAO('A') FROM DUAL", "Autorizada"},
      {"SELECT TALVO_NFE.DESCRICAO_SITUACAO('C') FROM DUAL", "Cancelada"},
      {"SELECT TALVO_NFE.DESCRICAO_SITUACAO('G') FROM DUAL", "Denegada"},
      {"SELECT TALVO_NFE.DESCRICAO_SITUACAO('I') FROM DUAL", "Impressa"},
      {"SELECT TALVO_NFE.DESCRICAO_SITUACAO('Z') FROM DUAL", db::Value()},
      {"SELECT TALVO_NFE.DESCRICAO_FORMA_EMISSAO(1) FROM DUAL", "Normal"},
      {"SELECT TALVO_NFE.DESCRICAO_FORMA_EMISSAO(5) FROM DUAL", "Contingência FS-DA"},
      {"SELECT TALVO_NFE.DESCRICAO_FORMA_EMISSAO(NULL) FROM DUAL", db::Value()},
  };
  for (const auto& k : casos) EXPECT_EQ(Valor(k.sql), k.esperado) << k.sql;
}

TEST_F(RotinasFaturamento, VehicleTextAndOrderItemBoxes) {
  Sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA) VALUES (7, 'Volvo FH 540', 'ABC1D23')");
  Sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO) VALUES (8, 'Carreta baú')");
  EXPECT_EQ(Valor("SELECT TALVO_FRO.DESCRICAO_EQUIPAMENTO(7) FROM DUAL").AsString(), "Volvo FH 540 - ABC1D23");
  // Without a plate the description stands alone, with no trailing separator. Code 9 has no row
  // and gives null.
  EXPECT_EQ(Valor("SELECT TALVO_FRO.DESCRICAO_EQUIPAMENTO(8) FROM DUAL").AsString(), "Carreta baú");
  EXPECT_TRUE(Valor("SELECT TALVO_FRO.DESCRICAO_EQUIPAMENTO(9) FROM DUAL").IsNull());

  // Box 107 goes in first and has the lowest id, so the expected order 101, 102, 107 can come
  // neither from insertion nor from the id.
  for (auto [id, caixa] : std::vector<std::pair<int, const char*>>{{1, "107"}, {2, "101"}, {3, "102"}})
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, PESO) "
        "VALUES (:i, 50, :c, 20)",
        {{"i", id}, {"c", caixa}});
  EXPECT_EQ(Valor("SELECT TALVO_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES(50, NULL) FROM DUAL").AsString(), "3 CX - 101, 102, 107");
  // An item without boxes gives null, not a text with a count of zero.
  EXPECT_TRUE(Valor("SELECT TALVO_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES(51, NULL) FROM DUAL").IsNull());
}

}  // namespace
