// Every sequence of the schema hands out numbers above the rows a database holds: a sequence is
// moved forward, never back, on either back-end, and on the demo (whose rows carry keys of their
// own) the next number of every sequence, slip counter and printed-invoice counter is above every
// number its rows hold.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "database/Schema.h"
#include "database/Sequences.h"
#include "database/demo/DemoTemplate.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace {

TEST(Sequencias, ASequenceIsMovedForwardAboveAValueAndNeverBack) {
  auto c = database::NewTestDatabase();
  const auto proximo = [&] { return c->QueryValue("SELECT TALVO_MAT.SQ_NOTA_SAIDA.NEXTVAL FROM DUAL").AsInteger(); };
  const int64_t antes = proximo();
  c->RaiseSequence("TALVO_MAT.SQ_NOTA_SAIDA", antes + 5000);
  const int64_t depois = proximo();
  EXPECT_GT(depois, antes + 5000);
  EXPECT_LE(depois, antes + 5002) << "a gap of one number at most (the server's move takes one)";
  c->RaiseSequence("talvo_mat.sq_nota_saida", 10);
  const int64_t seguinte = proximo();
  EXPECT_GT(seguinte, depois) << "never moved back";
  EXPECT_LE(seguinte, depois + 2);
  try {
    c->RaiseSequence("TALVO_MAT.SQ_NADA", 10);
    ADD_FAILURE() << "an unknown sequence was taken";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.Code(), db::ora::SequenceNotFound);
  }
}

TEST(Sequencias, TheSchemasSequencesAreMatchedToTheKeysTheyFill) {
  const auto& pares = database::SequenceColumns();
  const auto tem = [&](const char* s, const char* t, const char* col) {
    for (const auto& p : pares)
      if (p.sequence == s && p.table == t && p.column == col) return true;
    return false;
  };
  EXPECT_TRUE(tem("TALVO_MAT.SQ_NOTA_SAIDA", "TALVO_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA"));
  EXPECT_TRUE(tem("TALVO_FIN.SQ_TITULO_PAGAR", "TALVO_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR"));
  EXPECT_TRUE(tem("TALVO_FIN.SQ_TITULO_RECEBER", "TALVO_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER"));
  EXPECT_TRUE(tem("TALVO_VEN.SQ_PEDIDO", "TALVO_VEN.PEDIDO", "SEQUENCIAL_PEDIDO"));
  EXPECT_TRUE(tem("TALVO_FIN.SQ_CIDADE", "TALVO_FIN.CIDADE", "ID_CIDADE"));
}

// The walk over every sequence of the schema on a fresh demo.
TEST(Sequencias, EverySequenceOfTheDemoStartsAboveTheKeysItsColumnsHold) {
  std::unique_ptr<db::Connection> c;
  if (database::TestsOnServer()) {
    c = database::NewServerDemoDatabase({"DEMO", "Senha-Sequencias-7b2", "PAPEL7SEQ", {}, {}});
  } else {
    const std::string arquivo = ::testing::TempDir() + "sequencias-demo.db";
    std::remove(arquivo.c_str());
    std::remove((arquivo + "-seq").c_str());
    database::CopyDemoDatabase(arquivo, {"DEMO", "Senha-Sequencias-7b2", "PAPEL7SEQ", {}, {}});
    c = db::Connection::OpenFile(arquivo);
  }
  int comLinhas = 0;
  for (const auto& p : database::SequenceColumns()) {
    SCOPED_TRACE(p.sequence + " / " + p.table + "." + p.column);
    const db::Value maior = c->QueryValue("SELECT MAX(" + p.column + ") FROM " + p.table);
    if (maior.IsNull()) continue;
    ++comLinhas;
    EXPECT_GT(c->NextVal(p.sequence), maior.AsInteger());
  }
  EXPECT_GT(comLinhas, 50) << "the demo fills the keys of many sequences";
  // The slip counters: an account's next "nosso número" (its counter plus one, at least its
  // first number) is above every one its titles hold ("00000000018" is 18).
  db::Statement contas = c->Prepare(
      "SELECT C.SEQUENCIAL_CONTA_CORRENTE, GREATEST(NVL(C.NUMERO_BOLETO, 0) + 1, NVL(C.NOSSO_NUMERO_INI, 0)),"
      "       B.NUMERO_BOLETO, T.NUMERO_TITULO_BANCO"
      "  FROM TALVO_FIN.CONTA_CORRENTE C JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO"
      "  JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE"
      " WHERE T.NUMERO_TITULO_BANCO IS NOT NULL AND T.NUMERO_TITULO_BANCO <> '.'");
  int slips = 0;
  while (contas.Step()) {
    SCOPED_TRACE("account " + contas.Column(0).AsString() + ", slip " + contas.Column(3).AsString());
    ++slips;
    const std::string texto = contas.Column(3).AsString();
    int64_t guardado = 0;
    ASSERT_EQ(std::from_chars(texto.data(), texto.data() + texto.size(), guardado).ec, std::errc()) << texto;
    EXPECT_GT(contas.Column(1).AsInteger(), guardado);
    EXPECT_GE(contas.Column(2).IsNull() ? 0 : contas.Column(2).AsInteger(), guardado) << "the bank's counter";
  }
  EXPECT_GT(slips, 0) << "the demo holds slips with their numbers";
  // The printed-invoice counters: each company's next paper number (its counter plus one) is
  // above every number its printed, cancelled or denied paper invoices hold, and a company with
  // such invoices has a counter.
  db::Statement notas = c->Prepare(
      "SELECT N.CODIGO_EMPRESA, MAX(N.NOTA_SAIDA), MAX(S.SEQUENCIA_NOTA) FROM TALVO_MAT.NOTA_SAIDA N"
      "  LEFT JOIN TALVO_MAT.NOTA_SAIDA_SEQUENCIA S ON S.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
      " WHERE N.ESPECIE = 'NF' AND NVL(N.SITUACAO, '-') <> 'G' AND N.NOTA_SAIDA IS NOT NULL"
      " GROUP BY N.CODIGO_EMPRESA");
  int empresas = 0;
  while (notas.Step()) {
    SCOPED_TRACE("company " + notas.Column(0).AsString());
    ++empresas;
    ASSERT_FALSE(notas.Column(2).IsNull()) << "no counter";
    EXPECT_GE(notas.Column(2).AsInteger(), notas.Column(1).AsInteger());
  }
  EXPECT_GT(empresas, 5) << "the demo holds printed invoices of many companies";
}

}  // namespace
