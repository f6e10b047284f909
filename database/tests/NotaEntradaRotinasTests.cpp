// The purchase invoices' session state, the situation boxes' captions and colours, and
// the numbers of the purchase invoices the company prints itself, on both back-ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/tests/OutraMesa.h"

namespace {

int64_t Estado(db::Connection& c) {
  return c.QueryValue("SELECT TALVO_MAT.PKG_NOTA_ENTRADA.GET_NOTA_SUPRIMENTO FROM DUAL").AsInteger();
}

}  // namespace

// The state is the connection's: setting it leaves the work the caller had open uncommitted
// (a rollback takes that work back and keeps the state), and the server's SQL reads it too.
TEST(NotaEntradaRotinas, SupplyStateIsTheSessionsAndCommitsNothing) {
  auto c = database::NewTestDatabase();
  EXPECT_EQ(Estado(*c), 0);
  c->StartTransaction();
  c->Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (1, 1)");
  c->Execute("BEGIN TALVO_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO(1); END;");
  EXPECT_TRUE(c->InTransaction());
  c->Rollback();
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA").AsInteger(), 0);
  EXPECT_EQ(Estado(*c), 1);
  c->Execute("BEGIN TALVO_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO(0); END;");
  EXPECT_EQ(Estado(*c), 0);
}

TEST(NotaEntradaRotinas, SituationBoxesTakeTheirCaptionAndColour) {
  auto c = database::NewTestDatabase();
  struct Caso {
    const char* letra;
    const char* texto;
    const char* cor;
  };
  const Caso casos[] = {
      {"D", "* Abertas", "clBlack"},    {"I", "* Divergentes", "clRed"}, {"V", "* Advertências", "clOlive"},
      {"O", "* Ag. Análise", "clPurple"}, {"L", "* Analisado", "clTeal"}, {"F", "* Fechadas", "clGreen"},
      {"C", "* Canceladas", "clGray"},  {"R", "* Denegadas", "clMaroon"}, {"Z", "Z", "clBlack"},
  };
  for (const Caso& k : casos) {
    db::Params p{{"s", db::Value(k.letra)}, {"c", db::Value()}};
    c->Execute("BEGIN TALVO_NFE.DESCRICAO_SITUACAO_TELAS(:s, :c); END;", p);
    EXPECT_EQ(p.at(0).value.AsString(), k.texto) << k.letra;
    EXPECT_EQ(p.at(1).value.AsString(), k.cor) << k.letra;
  }
}

// "NE", "DS" and "NEP" never give a number a purchase invoice printed by the company holds;
// the numbers of suppliers' invoices do not count, nor do other companies'.
TEST(NotaEntradaRotinas, OwnPrintedNumbersAreNeverGivenAgain) {
  auto c = database::NewTestDatabase();
  c->Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, "
             "IMPRIME_NOTA_DEVOLUCAO) VALUES (1, 'Compra', 0), (2, 'Devolução impressa', 1)");
  c->Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
             "SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (1, 1, 90000, 1), (2, 1, 41, 2), (3, 2, 700, 2)");
  auto numero = [&](const char* tipo) {
    return c->QueryValue("SELECT TALVO_MAT.GERAR_NUMERO_NFE(:e, :t) FROM DUAL", {{"e", 1}, {"t", tipo}}).AsInteger();
  };
  EXPECT_EQ(numero("DS"), 42);
  EXPECT_EQ(numero("DS"), 43);
  EXPECT_EQ(numero("NE"), 42);
  c->Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
             "SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (4, 1, 60, 2)");
  EXPECT_EQ(numero("NEP"), 61);
  EXPECT_EQ(numero("DS"), 61);
}

// Two desks saving printed returns at once on the server, as the header's save does: both invoice
// tables locked, the number taken, the invoice written, committed. No number is given twice.
TEST(NotaEntradaRotinas, TwoDesksNumberingReturnsAtOnceNeverShareANumber) {
  const char* backend = std::getenv("TALVO_TEST_BACKEND");
  if (!backend || std::string(backend) != "postgresql") GTEST_SKIP() << "a second session needs the server";
  auto a = database::NewTestDatabase();
  a->Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO, "
             "IMPRIME_NOTA_DEVOLUCAO) VALUES (2, 'Devolução impressa', 1, 1)");
  auto b = db::testing::OutraSessaoNoServidor(*a);
  constexpr int kEach = 25;
  std::vector<int64_t> numbers[2];
  std::string failure[2];
  auto run = [&](int desk, db::Connection& c) {
    try {
      for (int i = 0; i < kEach; ++i) {
        c.StartTransaction();
        c.Execute("LOCK TABLE TALVO_MAT.NOTA_SAIDA IN EXCLUSIVE MODE");
        c.Execute("LOCK TABLE TALVO_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE");
        const int64_t n = c.QueryValue("SELECT TALVO_MAT.GERAR_NUMERO_NFE(1, 'DS') FROM DUAL").AsInteger();
        c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                      "SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (:s, 1, :n, 2)",
                      {{"s", desk * 1000 + i + 1}, {"n", n}});
        c.Commit();
        numbers[desk].push_back(n);
      }
    } catch (const std::exception& e) {
      failure[desk] = e.what();
    }
  };
  std::thread first(run, 0, std::ref(*a)), second(run, 1, std::ref(*b));
  first.join();
  second.join();
  EXPECT_EQ(failure[0], "");
  EXPECT_EQ(failure[1], "");
  std::set<int64_t> all(numbers[0].begin(), numbers[0].end());
  all.insert(numbers[1].begin(), numbers[1].end());
  EXPECT_EQ(all.size(), 2u * kEach);
}
