// The amounts of titles to pay as SQL reads them (updated, settled and open
// value), the title's party name and the supplier's situation, on both back-ends.
#include <gtest/gtest.h>

#include <string>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"

namespace {

// 30/12/2026 is a Wednesday; 28/12 the Monday before, 26/12 and 27/12 its weekend.
db::Value Dia(int d, int m = 12, int a = 2026) { return db::Value(db::EncodeDate(a, m, d)); }

class TituloPagarRotinas : public ::testing::Test {
protected:
  void SetUp() override { c = database::NewTestDatabase(); }
  // One title of 1000.00; `colunas` and `valores` add its other columns.
  void Titulo(int chave, const std::string& colunas = "", const std::string& valores = "") {
    c->Execute("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR" +
               colunas + ") VALUES (" + std::to_string(chave) + ", 1, 'T" + std::to_string(chave) + "', 1000" +
               valores + ")");
  }
  double Rotina(const std::string& nome, int chave, const db::Value& dia) {
    return c->QueryValue("SELECT TALVO_FIN.PKG_TITULO_PAGAR." + nome + "(:t, :d) FROM DUAL",
                         {{"t", db::Value(chave)}, {"d", dia, true}})
        .AsFloat();
  }
  std::unique_ptr<db::Connection> c;
};

}  // namespace

// The net value a title costs on a day: fine and interest past the issued due date (a
// weekend due date waits for the Monday), fixed interest, the discounts, the rebate that
// allows only one of them, the slip fee; a settled title and one without issued due date.
TEST_F(TituloPagarRotinas, UpdatedValueFollowsTheNetValueRule) {
  struct Caso {
    const char* caso;
    const char* colunas;
    const char* valores;
    int dia;
    double esperado;
  };
  const char* venc = ", DATA_VENCIMENTO_ORIGINAL, MULTA, MORA_DIARIA";
  const Caso casos[] = {
      {"ten days late on a Wednesday", venc, ", TO_DATE('20/12/2026', 'DD/MM/YYYY'), 20, 1", 30, 1030.00},
      {"due on Saturday, paid on Monday", venc, ", TO_DATE('26/12/2026', 'DD/MM/YYYY'), 20, 1", 28, 1000.00},
      {"due on Sunday, paid on Monday", venc, ", TO_DATE('27/12/2026', 'DD/MM/YYYY'), 20, 1", 28, 1000.00},
      {"due on Saturday, paid on Tuesday", venc, ", TO_DATE('26/12/2026', 'DD/MM/YYYY'), 20, 1", 29, 1023.00},
      {"due today", venc, ", TO_DATE('30/12/2026', 'DD/MM/YYYY'), 20, 1", 30, 1000.00},
      {"5 % discount until today", ", DESCONTO, TIPO_DESCONTO, DATA_DESCONTO",
       ", 5, 'P', TO_DATE('30/12/2026', 'DD/MM/YYYY')", 30, 950.00},
      {"5 % discount until yesterday", ", DESCONTO, TIPO_DESCONTO, DATA_DESCONTO",
       ", 5, 'P', TO_DATE('29/12/2026', 'DD/MM/YYYY')", 30, 1000.00},
      {"rebate takes the discount only",
       ", ABATIMENTO, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO, DESCONTO_DIARIO, DATA_VENCIMENTO_ORIGINAL",
       ", 100, 50, 'V', TO_DATE('31/12/2026', 'DD/MM/YYYY'), 2, TO_DATE('09/01/2027', 'DD/MM/YYYY')", 30, 850.00},
      {"without rebate both discounts", ", DESCONTO, TIPO_DESCONTO, DATA_DESCONTO, DESCONTO_DIARIO, DATA_VENCIMENTO_ORIGINAL",
       ", 50, 'V', TO_DATE('31/12/2026', 'DD/MM/YYYY'), 2, TO_DATE('09/01/2027', 'DD/MM/YYYY')", 30, 930.00},
      {"rebate without discount takes the daily one", ", ABATIMENTO, DESCONTO_DIARIO, DATA_VENCIMENTO_ORIGINAL",
       ", 100, 2, TO_DATE('09/01/2027', 'DD/MM/YYYY')", 30, 880.00},
      {"fixed interest and slip fee", ", VALOR_JUROS, TAXA_BOLETO", ", 10, 5", 30, 1015.00},
      {"settled", ", DATA_BAIXA, MULTA, VALOR_JUROS", ", TO_DATE('01/12/2026', 'DD/MM/YYYY'), 20, 10", 30, 0.00},
      {"no issued due date", ", MULTA, MORA_DIARIA, DESCONTO_DIARIO", ", 20, 1, 2", 30, 1000.00},
  };
  int chave = 0;
  for (const Caso& k : casos) {
    Titulo(++chave, k.colunas, k.valores);
    EXPECT_DOUBLE_EQ(Rotina("VALOR_ATUALIZADO", chave, Dia(k.dia)), k.esperado) << k.caso;
  }
  // Without a day the server's today counts: a title due in a year has no charge yet.
  Titulo(++chave, venc, ", ADD_MONTHS(TRUNC(SYSDATE), 12), 20, 1");
  EXPECT_DOUBLE_EQ(Rotina("VALOR_ATUALIZADO", chave, db::Value()), 1000.00);
}

// Payments count from their day on; a title settled without payment rows counts what it
// recorded as paid; the open value never goes below 0 and is 0 once settled.
TEST_F(TituloPagarRotinas, SettledAndOpenValuesFollowThePayments) {
  Titulo(1);
  c->Execute(
      "INSERT INTO TALVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO,"
      " VALOR_LIQUIDO) VALUES (1, 1, TO_DATE('10/12/2026', 'DD/MM/YYYY'), 300, 310)");
  c->Execute(
      "INSERT INTO TALVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO,"
      " VALOR_LIQUIDO) VALUES (2, 1, TO_DATE('20/12/2026 15:30', 'DD/MM/YYYY HH24:MI'), 200.50, 200.50)");
  Titulo(2, ", DATA_BAIXA, VALOR_PAGO", ", TO_DATE('15/12/2026', 'DD/MM/YYYY'), 1000");
  Titulo(3);
  c->Execute(
      "INSERT INTO TALVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO)"
      " VALUES (3, 3, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 1200)");
  struct Caso {
    int chave, dia;
    double liquidado, aberto;
  };
  const Caso casos[] = {{1, 9, 0, 1000}, {1, 10, 300, 700}, {1, 20, 500.50, 499.50}, {2, 14, 0, 1000},
                        {2, 15, 1000, 0},  {3, 30, 1200, 0}};
  for (const Caso& k : casos) {
    EXPECT_DOUBLE_EQ(Rotina("VALOR_LIQUIDADO", k.chave, Dia(k.dia)), k.liquidado) << k.chave << " " << k.dia;
    EXPECT_DOUBLE_EQ(Rotina("VALOR_ABERTO", k.chave, Dia(k.dia)), k.aberto) << k.chave << " " << k.dia;
  }
  EXPECT_TRUE(c->QueryValue("SELECT TALVO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(99) FROM DUAL").IsNull());
}

TEST_F(TituloPagarRotinas, PartyNameAndSupplierSituation) {
  c->Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO) VALUES (7, 'FRIGO SUL', 'A')");
  c->Execute(
      "INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO, BLOQUEADO)"
      " VALUES (8, 'CORTES NORTE', 'A', 1)");
  c->Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO) VALUES (9, 'VELHA', 'I')");
  c->Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (40, 'CLIENTE DEVOLUCAO')");
  Titulo(1, ", CODIGO_FORNECEDOR", ", 7");
  Titulo(2, ", CODIGO_CLIENTE", ", 40");
  Titulo(3);
  auto nome = [this](int t) {
    return c->QueryValue("SELECT TALVO_FIN.DESCRICAO_TITULO(:t) FROM DUAL", {{"t", db::Value(t)}});
  };
  EXPECT_EQ(nome(1).AsString(), "FRIGO SUL");
  EXPECT_EQ(nome(2).AsString(), "CLIENTE DEVOLUCAO");
  EXPECT_TRUE(nome(3).IsNull());
  auto situacao = [this](int f) {
    return c->QueryValue("SELECT TALVO_MAT.SITUACAO_FORNECEDOR(:f) FROM DUAL", {{"f", db::Value(f)}});
  };
  EXPECT_EQ(situacao(7).AsString(), "A");
  EXPECT_EQ(situacao(8).AsString(), "B");
  EXPECT_EQ(situacao(9).AsString(), "I");
  EXPECT_TRUE(situacao(10).IsNull());
}

// What paying a settled title came to on its settlement day, in the view and in the
// function: the fine once, interest per whole day, the discount by its kind while its
// date holds, the rebate and the daily discount; the lines add up to the net.
TEST_F(TituloPagarRotinas, NetValueOfTheTitleViewAddsUp) {
  struct Caso {
    const char* caso;
    const char* colunas;
    const char* valores;
    double acrescimos, descontos;
  };
  const Caso casos[] = {
      {"ten days late", ", DATA_BAIXA, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, MULTA, MORA_DIARIA, VALOR_JUROS,"
       " DESCONTO, TIPO_DESCONTO, ABATIMENTO",
       ", TO_DATE('30/12/2026 17:45', 'DD/MM/YYYY HH24:MI'), TO_DATE('20/12/2026', 'DD/MM/YYYY'),"
       " TO_DATE('20/12/2026', 'DD/MM/YYYY'), 20, 1.5, 5, 2, 'P', 10",
       20 + 10 * 1.5 + 5, 20 + 10},
      {"five days early", ", DATA_BAIXA, DATA_VENCIMENTO, DESCONTO_DIARIO, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO",
       ", TO_DATE('25/12/2026', 'DD/MM/YYYY'), TO_DATE('30/12/2026', 'DD/MM/YYYY'), 0.5, 12, 'V',"
       " TO_DATE('26/12/2026', 'DD/MM/YYYY')",
       0, 12 + 5 * 0.5},
      {"the discount's date passed", ", DATA_BAIXA, DATA_VENCIMENTO, MULTA, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO",
       ", TO_DATE('30/12/2026', 'DD/MM/YYYY'), TO_DATE('20/12/2026', 'DD/MM/YYYY'), 20, 5, 'P',"
       " TO_DATE('15/12/2026', 'DD/MM/YYYY')",
       20, 0},
      {"paid on its day", ", DATA_BAIXA, DATA_VENCIMENTO, MULTA, MORA_DIARIA",
       ", TO_DATE('20/12/2026', 'DD/MM/YYYY'), TO_DATE('20/12/2026', 'DD/MM/YYYY'), 20, 1", 0, 0},
  };
  int chave = 0;
  for (const Caso& k : casos) {
    Titulo(++chave, k.colunas, k.valores);
    const db::Value t(chave);
    EXPECT_DOUBLE_EQ(c->QueryValue("SELECT ACRESCIMOS FROM TALVO_FIN.V_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t",
                                   {{"t", t}}).AsFloat(), k.acrescimos) << k.caso;
    EXPECT_DOUBLE_EQ(c->QueryValue("SELECT DESCONTOS FROM TALVO_FIN.V_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t",
                                   {{"t", t}}).AsFloat(), k.descontos) << k.caso;
    EXPECT_DOUBLE_EQ(c->QueryValue("SELECT TALVO_FIN.VALOR_LIQUIDO_PAGAR(:t) FROM DUAL", {{"t", t}}).AsFloat(),
                     1000 + k.acrescimos - k.descontos) << k.caso;
  }
  EXPECT_TRUE(c->QueryValue("SELECT TALVO_FIN.VALOR_LIQUIDO_PAGAR(99) FROM DUAL").IsNull());
}
