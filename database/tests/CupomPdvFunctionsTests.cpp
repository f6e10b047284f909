// The functions the point-of-sale coupon texts call inside SQL, by value, on
// whichever database the tests run.
#include <gtest/gtest.h>

#include "database/Schema.h"
#include "platform/db/DelphiDate.h"

namespace {

// Seeds three payment methods, the payments of coupons 10 and 11 and one coupon row, then runs a
// table of SELECT statements and compares each result as text. The statements only read, so all
// cases share one database and their order does not matter. A new case needs its SQL, its
// parameters and the expected text, plus seed rows when it reads a table.
TEST(CupomPdvFunctions, ValuesDatesPaymentIndicatorAndSituationTexts) {
  auto c = database::NewTestDatabase();
  c->Execute("INSERT INTO TALVO_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ) VALUES "
             "(1, 'DINHEIRO', '01'), (2, 'BOLETO', '15'), (3, 'CREDITO', '03')");
  // Coupon 11 has a payment by method 2, SEFAZ code 15, and must give "1"; coupon 10, with codes
  // 01 and 03, gives "0"; coupon 12 has no payment and gives "2".
  c->Execute("INSERT INTO TALVO_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR) VALUES "
             "(1, 10, 1, 10), (2, 10, 3, 5), (3, 11, 1, 1), (4, 11, 2, 9)");
  c->Execute("INSERT INTO TALVO_PDV.CUPOM (ID_CUPOM) VALUES (10)");
  const db::Value nulo;
  // The amounts pin rounding on decimal digits: 1.005 is held in binary slightly below that value,
  // so rounding the raw double would give 1.00, not 1.01. An amount that rounds to zero loses its
  // sign, as -0.001 gives "0.00".
  struct Caso {
    const char* sql;
    db::Params params;
    const char* esperado;  // nullptr: Null
  } casos[] = {
      {"SELECT TALVO_PDV.FORMAT_VALOR_NFCE(:v, 2) FROM DUAL", {{"v", 1234.5}}, "1234.50"},
      {"SELECT TALVO_PDV.FORMAT_VALOR_NFCE(:v, 2) FROM DUAL", {{"v", 0.0}}, "0.00"},
      {"SELECT TALVO_PDV.FORMAT_VALOR_NFCE(:v, 2) FROM DUAL", {{"v", 2.125}}, "2.13"},
      {"SELECT TALVO_PDV.FORMAT_VALOR_NFCE(:v, 4) FROM DUAL", {{"v", 0.5}}, "0.5000"},
      {"SELECT TALVO_PDV.FORMAT_VALOR_NFCE(:v, 0) FROM DUAL", {{"v", 7.6}}, "8"},
      {"SELECT TALVO_PDV.FORMAT_VALOR_NFCE(:v, 2) FROM DUAL", {{"v", -3.5}}, "-3.50"},
      {"SELECT TALVO_PDV.FORMAT_VALOR_NFCE(:v, 2) FROM DUAL", {{"v", 1.005}}, "1.01"},
      {"SELECT TALVO_PDV.FORMAT_VALOR_NFCE(:v, 2) FROM DUAL", {{"v", -0.001}}, "0.00"},
      {"SELECT TALVO_PDV.FORMAT_VALOR_NFCE(:v, 10) FROM DUAL", {{"v", 64.9}}, "64.9000000000"},
      {"SELECT TALVO_PDV.FORMAT_VALOR_NFCE(:v, 2) FROM DUAL", {{"v", nulo}}, nullptr},
      {"SELECT TALVO_PDV.FORMAT_DATE_NFCE(:d, '-04:00') FROM DUAL",
       {{"d", db::EncodeDate(2026, 12, 10) + (10 * 60 + 30) / 1440.0, true}}, "2026-12-10T10:30:00-04:00"},
      {"SELECT TALVO_PDV.FORMAT_DATE_NFCE(:d) FROM DUAL", {{"d", db::EncodeDate(2026, 1, 2), true}},
       "2026-01-02T00:00:00-03:00"},
      {"SELECT TALVO_PDV.FORMAT_DATE_NFCE(DATA_EMISSAO, '-04:00') FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = 10", {}, nullptr},
      {"SELECT TALVO_PDV.RETORNA_FORMA_PGTO_NFCE(10) FROM DUAL", {}, "0"},
      {"SELECT TALVO_PDV.RETORNA_FORMA_PGTO_NFCE(11) FROM DUAL", {}, "1"},
      {"SELECT TALVO_PDV.RETORNA_FORMA_PGTO_NFCE(12) FROM DUAL", {}, "2"},
      {"SELECT TALVO_PDV.DESCRICAO_SITUACAO('B') FROM DUAL", {}, "Não Transmitido"},
      {"SELECT TALVO_PDV.DESCRICAO_SITUACAO('D') FROM DUAL", {}, "Digitação"},
      {"SELECT TALVO_PDV.DESCRICAO_SITUACAO('X') FROM DUAL", {}, nullptr},
  };
  for (Caso& k : casos) {
    const db::Value v = c->QueryValue(k.sql, k.params);
    // Null and empty text both count as no value.
    if (!k.esperado)
      EXPECT_TRUE(v.IsNull() || v.AsString().empty()) << k.sql << " gave " << v.AsString();
    else
      EXPECT_EQ(v.IsNull() ? "null" : v.AsString(), k.esperado) << k.sql;
  }
}

}  // namespace
